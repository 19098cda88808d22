#include "Tavrion_Handlers.h"

#include "Tavrion_ClientStatements.h"
#include "Tavrion_ReplyParts.h"
#include "Tavrion_RequestContext.h"

#include <Oxal_FbQuery.h>
#include <Oxal_FbResultBudget.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

#include <QCborStreamWriter>

// MULTI_PLAINSQL: node ID, pass text, node ID, user ID, then one SQL text per
// query. All of them are read in one snapshot, so that a header and its
// details loaded together agree with each other; none of them may write.
// Their statements are the attachment's kept ones, as a single query's: a
// card read again, or the help tables refreshed, are not prepared anew.
TTavrionHandlerResult Tavrion_HandleMultiSql(TTavrionRequestContext &context, const QCborArray &args)
{
    constexpr qsizetype FirstSql = 4;
    TOxalFbTransaction transaction(context.clientDatabase(), Tavrion_ClientReadOptions(true));
    const std::unique_ptr<TTavrionReplyParts> images = context.replyParts();
    TOxalFbResultBudget budget = context.replyBudget(images.get());
    QCborStreamWriter writer(images.get());
    writer.startArray(quint64(args.size() - FirstSql));
    for (qsizetype i = FirstSql; i < args.size(); ++i)
        context.withClientStatement(transaction, args.at(i).toString(), [&](TOxalFbStatement &statement) {
            Oxal_FbWriteQueryImage(writer, statement, {}, &budget);
        });
    writer.endArray();
    transaction.commit();
    return {{}, {}, images->takeRest()};
}
