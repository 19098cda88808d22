/*
 * Gives the cards a fixed date, a deletion and a prepared procedure call. Vell_DeletePropertyRow
 * runs its statement at once and shows the outcome, whereas Vell_PrepareKeepInStep only sets up
 * the caller's query and leaves running it to the caller.
 */
#include "Vell_PropertyCardSupport.h"

#include <Vell_OneRecF.h>

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

using namespace Qt::StringLiterals;

QDateTime Vell_PropertyEmptyDate()
{
    return QDateTime(QDate(1900, 10, 1), QTime(0, 0));
}

int Vell_DeletePropertyRow(TOxal_ClientKbm_DM &dm, const QString &statement)
{
    // Only a server error turns into -1; other exceptions pass on to the caller.
    try {
        TOxalKbmClientQuery deletion;
        dm.Assign_Queries({&deletion});
        deletion.setSQL(statement);
        deletion.ExecSQL();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(Vell_DeletionRefusedText(Oxal_Texts.common.deleteFailed, error), mkWarning,
                       {Oxal_MsgOKCaption()}, 1);
        return -1;
    }
    OxalInfoMessage(Oxal_Texts.common.deleteSucceeded);
    return 1;
}

void Vell_PrepareKeepInStep(TOxalKbmClientQuery &statement, int id, int mode)
{
    // The caller's query may still be open from an earlier use.
    statement.close();
    statement.setSQL(u"execute procedure PR_REAS_PROP(%1,%2)"_s.arg(id).arg(mode));
    statement.setTransactionOperation(TOxalKbmClientQuery::TTransactionOperation::Execute);
}
