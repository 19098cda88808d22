#include "Vell_OneRecF.h"

#include <Oxal_Alert.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_ServerErrorText.h>
#include <Oxal_SqlCursor.h>

using namespace Qt::StringLiterals;

namespace {

// The server's code of a key violation: the concrete card has already
// dealt with it, so it is not shown again.
const QString OneRecDeleteSilentCode = u"335544665"_s;

} // namespace

void TVell_OneRecF::DoDeleteLExecute()
{
    if (rec_id.toInt() < 0) {
        OxalMessageDlg(Oxal_Texts.common.cannotDeleteUnsavedRecord, mkWarning, {OxalCap_Cancel}, 1);
        return;
    }
    if (!askDeletion())
        return;
    if (!IsDeletionPermitted())
        return;
    if (!LockWritten && !EnterEditMode())
        return;
    deleteRecord();
}

// The first button, the default and the Esc answer, declines.
bool TVell_OneRecF::askDeletion()
{
    const QStringList buttons{OxalCap_DefCancel, OxalCap_Yes};
    bool confirmed = OxalMessageDlg(Confirm_DelRec, mkQuestion, buttons, 1) == 2;
    if (confirmed && DoubleConfirm_for_Delete)
        confirmed = OxalMessageDlg(Oxal_Texts.common.secondFinalConfirmation + Confirm_DelRec, mkQuestion, buttons, 1) == 2;
    if (!confirmed)
        Deleted = false;
    return confirmed;
}

// The card closes, unasked, only when the record is gone: a deletion the
// server refused has been told and leaves the card open with what it shows.
void TVell_OneRecF::deleteRecord()
{
    {
        const TOxalSqlCursor cursor;
        try {
            if (TryDeletion() != 1)
                return;
        } catch (const EOxalServerError &error) {
            if (!error.message().contains(OneRecDeleteSilentCode))
                OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
            return;
        }
    }
    immed_exit = true;
    DoExitL->trigger();
}

QString Vell_DeletionRefusedText(const QString &Refusal, const std::exception &Error)
{
    return Refusal + u"<br>"_s + OxalHTMLEscape(Oxal_ServerErrorForUser(QString::fromUtf8(Error.what())));
}
