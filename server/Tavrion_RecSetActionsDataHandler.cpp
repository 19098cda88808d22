#include "Tavrion_Handlers.h"

#include "Tavrion_RecSets.h"
#include "Tavrion_RequestContext.h"

#include <Oxal_FbError.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbResultBudget.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_TableImage.h>

// RECSET_ENERG_DATA (asynchronous): the action set of RECSET_ENERG_MAKE, then
// the client's load statement over it, with THE__SET__ID standing for the
// new set, both in one transaction. The user is the session's. When the
// database refuses either statement nothing is kept and the lines answer
// set ID -1 with no rows.
namespace {

constexpr qint64 FailedSetId = -1;
const QString SetIdMarker = QStringLiteral("THE__SET__ID");

QString argText(const QCborArray &args, qsizetype at) { return args.at(at).toString(); }

QString actionSetLines(const TTavrionRecSets::Counts &counts)
{
    return Oxal_MakeLines({{QStringLiteral("SET_ID"), QString::number(counts.setId)},
                           {QStringLiteral("SET_RECS"), QString::number(counts.recs)},
                           {QStringLiteral("SET_RECTYPE"), QString::number(counts.recType)}});
}

} // namespace

TTavrionHandlerResult Tavrion_HandleRecSetActionsData(TTavrionRequestContext &context, const QCborArray &args)
{
    // user; 0; description; category; SQL of 1024, 2048 and 4096; the load SQL,
    // all of them the client's: run with the user's privileges
    TOxalFbTransaction transaction(context.clientDatabase());
    try {
        TTavrionRecSets sets(transaction);
        const TTavrionRecSets::Header header{context.session()->userId, 0, 0, args.at(3).toInteger(), argText(args, 2), {}};
        const TTavrionRecSets::Counts counts =
            sets.makeActions(header, {{1024, argText(args, 4)}, {2048, argText(args, 5)}, {4096, argText(args, 6)}});
        const QString load = argText(args, 7).replace(SetIdMarker, QString::number(counts.setId));
        TOxalFbResultBudget budget = context.replyBudget();
        const TOxalTableImage rows = Oxal_FbQueryImage(transaction, load, {}, &budget);
        transaction.commit();
        return {QCborArray{actionSetLines(counts), Oxal_TableImageToCbor(rows)}, {}};
    } catch (const EOxalFbError &error) {
        if (error.isConnectionLost())
            throw;
        return {QCborArray{actionSetLines({FailedSetId, 0, 0, 0}), Oxal_TableImageToCbor(TOxalTableImage())}, {}};
    }
}
