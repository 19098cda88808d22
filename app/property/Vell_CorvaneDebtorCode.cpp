/*
 * Reads a person's debtor code from a column of T_SYNALL that the settings name. A column name
 * cannot be bound as a parameter, so it has to pass a plain identifier pattern and a lookup in the
 * field dictionary before it is put into the SQL. A check that fails ends in an empty name, and
 * that in code 0.
 */
#include "Vell_CorvaneDebtorCode.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Vell_ApplInfo.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString Vell_CorvaneDebtorCodeColumn()
{
    const QString column = Vell_ApplInfo ? Vell_ApplInfo->CollCust.Corvane_QAntiID_UsrFldName.trimmed()
                                         : TVell_CollCust().Corvane_QAntiID_UsrFldName;
    static const QRegularExpression plainName(u"^[A-Za-z][A-Za-z0-9_]*$"_s);
    if (!plainName.match(column).hasMatch())
        return {};
    TOxalGlobF *form = Oxal_GlobalsForm();
    if (!form || !form->FieldsM->isActive())
        return {};
    const QVariant known = form->FieldsM->lookup(u"FID_NAME;FID_TABLE"_s, {column, u"T_SYNALL"_s}, u"FID_NAME"_s,
                                                 TOxalLocateOption::CaseInsensitive);
    return known.isNull() ? QString() : column.toUpper();
}

int Vell_PersonDebtorCode(int personID)
{
    const QString column = Vell_CorvaneDebtorCodeColumn();
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (column.isEmpty() || !dm || personID <= 0)
        return 0;
    TOxalKbmClientQuery query;
    dm->Assign_Queries({&query});
    query.setSQL(u"select %1 from T_SYNALL where SY_ID=?"_s.arg(column));
    query.setParams({personID});
    query.OxalOpen();
    // A missing row and a null column both read 0; a fraction is cut off, so 12.7 gives 12.
    return query.isEmpty() || query.field(0)->isNull() ? 0 : int(query.field(0)->asFloat());
}
