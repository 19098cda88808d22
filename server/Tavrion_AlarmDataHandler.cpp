#include "Tavrion_Handlers.h"

#include "Tavrion_ClientStatements.h"
#include "Tavrion_RequestContext.h"

#include <Oxal_FbQuery.h>
#include <Oxal_FbResultBudget.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

// ALARM_DATA (asynchronous): the SQL text of the reminders' query, run as
// sent with the user's privileges, and only as a read. Answers an array whose element 1 is the image of the due actions;
// element 0 is empty lines, kept so that the reminders read the rows where
// they expect them.
TTavrionHandlerResult Tavrion_HandleAlarmData(TTavrionRequestContext &context, const QCborArray &args)
{
    TOxalFbTransaction transaction(context.clientDatabase(), Tavrion_ClientReadOptions());
    TOxalFbResultBudget budget = context.replyBudget();
    const TOxalTableImage dueActions = Oxal_FbQueryImage(transaction, args.at(0).toString(), {}, &budget);
    transaction.commit();
    return {QCborArray{QString(), Oxal_TableImageToCbor(dueActions)}, {}};
}
