/*
 * Turns one case row into a short HTML summary and puts it in a label. The row must offer the case
 * columns and the joined customer and opponent names; the category and the amount's caption come
 * from lookups.
 */
#include "Vell_CaseInfoHTML.h"

#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The caption must belong to the field whose amount is shown: 10201 is the first number field,
// stored in YP_USRNUM1.
constexpr int CaseInfoUserNumberField = 10201;

// Stored text is escaped, so that a "<" or "&" in a name shows as typed and does not act as
// markup.
QString caseInfoText(const TOxalDataSet &row, const QString &field)
{
    return OxalHTMLEscape(row.fieldByName(field).asString());
}

QString caseInfoDate(const TOxalDataSet &row)
{
    const TOxalField &field = row.fieldByName(u"YP_BEGDATE"_s);
    // A case without a start date shows an empty place.
    return field.isNull() ? QString() : Oxal_FormatDateTime(u"dd.mm.yyyy"_s, Oxal_FromQDateTime(field.asDateTime()));
}

} // namespace

QString Vell_CaseInfoHTMLText(const TOxalDataSet &caseRow)
{
    const QString amount = Oxal_FormatFloat(u"###,##0.00 €"_s, caseRow.fieldByName(u"YP_USRNUM1"_s).asFloat(),
                                            TOxalNumberSeparators());
    // The texts are filled in by one arg call, so a "%3" inside an archive number is not replaced
    // by the next value.
    return QStringList{
        u"<IND x=\"10\">ID: <b>%1</b>    Κ.Φακ.Α: <b>%2</b>    Κ.Φακ.Β: <b>%3</b><br><IND x=\"10\">Βασ.Πελάτης: "
        "<IND x=\"110\"><b>%4</b>"_s.arg(caseRow.fieldByName(u"YP_ID"_s).asInteger())
            .arg(caseInfoText(caseRow, u"YP_ARC1"_s), caseInfoText(caseRow, u"YP_ARC2"_s),
                 caseInfoText(caseRow, u"CUST_NAME"_s)),
        u"<br><IND x=\"10\">Βασ.Αντίδικος: <IND x=\"110\"><b>%1</B> <br><IND x=\"10\">Ημερ.Έναρξης: "
        "<IND x=\"110\"><b>%2</b>"_s.arg(caseInfoText(caseRow, u"ANTI_NAME"_s), caseInfoDate(caseRow)),
        u"<br><IND x=\"10\">%1: <IND x=\"110\"><b>%2</b>"_s.arg(
            OxalHTMLEscape(Get_UserDefName(CaseInfoUserNumberField)), amount),
        u"<br><IND x=\"10\">Βασ.Κατηγορ/ση: <IND x=\"110\"><b>%1</b>"_s.arg(
            OxalHTMLEscape(Get_VC_FullDescr(caseRow.fieldByName(u"YP_CATEG"_s).asInteger())))}
        .join(QString());
}

void Vell_Fill_CaseInfoHTML(const TOxalDataSet &caseRow, TOxalHTMLabel &label)
{
    label.SetHTMLText({Vell_CaseInfoHTMLText(caseRow)});
}
