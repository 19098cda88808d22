#include "Vell_DbIniSave.h"

#include <Oxal_SectionsCondition.h>

#include "VellGlobals.h"
#include "Vell_DbIniCache.h"
#include "Vell_HelpTableReloads.h"

#include "Oxal_ClientKbm_DM.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_KbmClientQuery.h"
#include "Oxal_ServerError.h"

namespace {

constexpr int SettingsSectionsTable = 1000;
const QString IdColumn = QStringLiteral("INI_ID");

QList<TOxalBookmark> rowsWithTemporaryIds(TOxalDataSet &editing)
{
    QList<TOxalBookmark> rows;
    for (const TOxalChange &change : editing.changes()) {
        if (change.kind == TOxalChangeKind::Inserted && editing.gotoBookmark(change.row) &&
            editing.fieldByName(IdColumn).asInteger() < 0)
            rows.append(change.row);
    }
    return rows;
}

void giveRealIds(TOxal_ClientKbm_DM &dm, TOxalDataSet &editing)
{
    const QList<TOxalBookmark> rows = rowsWithTemporaryIds(editing);
    if (rows.isEmpty())
        return;
    const int first = dm.Get_NewRec_ID(QStringLiteral("GEN_INI_ID"), int(rows.size()));
    if (first < 0)
        throw EOxalServerError(QStringLiteral("no new IDs for T_DBINI"));
    int id = first;
    for (const TOxalBookmark &row : rows) {
        editing.gotoBookmark(row);
        editing.edit();
        editing.fieldByName(IdColumn).setInteger(id++);
        if (!editing.post())
            throw TOxalDataSetError(editing.lastError());
    }
}

} // namespace

bool Vell_DbIni_SaveSections(TVellGlobF &form, TOxal_ClientKbm_DM &dm, const QStringList &names,
                             TOxalKbmClientQuery &editing)
{
    editing.setTableName(QStringLiteral("T_DBINI"));
    editing.setKeyFields(IdColumn);
    giveRealIds(dm, editing);
    if (!dm.SmartResolve({&editing}))
        return false;
    const QString condition = Oxal_SectionsCondition(names);
    dm.Publish_NeedUpdMsg_Sections(SettingsSectionsTable, condition);
    Vell_DbIni_DeleteSections(*form.DbIniT, names);
    Vell_DbIni_ReadRows(form, dm, condition);
    return true;
}
