/*
 * Shows the user when a stored record was inserted and last changed, and by whom.
 * DorecInfoLExecute reads the four columns from RQ, turns user IDs into names and times into text,
 * and hands them in a fixed order to Vell_RecordHistoryText, which fills a layout string by
 * position. The two free functions use nothing of the card, so other code can word a history in
 * the same way.
 */
#include "Vell_OneRecF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>

#include <QDateTime>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Each "%s" of the format in turn takes the next value; a value's own text is
// never read as a format.
QString recHistoryFill(const QString &format, const QStringList &values)
{
    QString text;
    qsizetype from = 0;
    for (const QString &value : values) {
        // The search starts at from, behind the last "%s" replaced, and not in text. With "A %s B
        // %s" and the values x and y, from goes 0, 4, 9 and the result is "A x B y". Values left
        // over are dropped.
        const qsizetype at = format.indexOf(u"%s"_s, from);
        if (at < 0)
            break;
        text += format.mid(from, at - from) + value;
        from = at + 2;
    }
    // The tail is copied as it stands, so a "%s" without a value stays visible.
    return text + format.mid(from);
}

QString recHistoryWhen(const TOxalField &field)
{
    return Vell_RecordHistoryTime(Oxal_FromQDateTime(field.asDateTime()));
}

} // namespace

QString Vell_RecordHistoryText(const QStringList &Values)
{
    return recHistoryFill(Oxal_Texts.common.recordHistoryFullLayout, Values);
}

QString Vell_RecordHistoryTime(TDateTime When)
{
    // Without Appl_Info the pattern is just the weekday and a comma.
    const QString pattern = u"ddd, "_s + (Appl_Info ? Appl_Info->WhenFormat : QString());
    return Oxal_FormatDateTime(pattern, When);
}

// The application's own last-change time is not shown: "-".
void TVell_OneRecF::DorecInfoLExecute()
{
    if (rec_id.toInt() < 0) {
        OxalMessageDlg(Oxal_Texts.tree.recordNotYetStored, mkInformation, {OxalCap_Cancel}, 1);
        return;
    }
    // Comes before the first use of the Fld names below, as in Read_ServerSetColumns.
    Make_UserWhen_Fld();
    const QString insertedBy = Get_UserName(RQ->fieldByName(FldUserInsID).asInteger());
    const QString updatedBy = Get_UserName(RQ->fieldByName(FldUserUpdID).asInteger());
    const QString insertedOn = recHistoryWhen(RQ->fieldByName(FldWhenIns));
    const QString updatedOn = recHistoryWhen(RQ->fieldByName(FldWhenUpd));
    // The order of the list is the contract with the layout: swapping two values would put them
    // under each other's wording.
    const QString text = Oxal_Texts.common.recordId + u": "_s + QString::number(rec_id.toInt()) + u"<hr><br>"_s
        + Vell_RecordHistoryText({insertedOn, insertedBy, updatedOn, u"-"_s, updatedBy});
    OxalMessageDlgNoEsc(text, mkInformation, {OxalCap_Ok});
}
