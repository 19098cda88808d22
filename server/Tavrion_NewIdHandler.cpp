#include "Tavrion_Handlers.h"

#include "Tavrion_RequestContext.h"

#include <Oxal_FbMetadata.h>
#include <Oxal_FbTransaction.h>

// REQUEST_NEWID_BYSEQ: generator name, count. Reserves that many consecutive
// values in one step (so that two callers never share one) and answers the
// first; -1 for a generator the database does not have or a count below 1.
TTavrionHandlerResult Tavrion_HandleNewId(TTavrionRequestContext &context, const QCborArray &args)
{
    constexpr qint64 Failed = -1;
    const qint64 count = args.at(1).toInteger();
    if (count < 1)
        return {QCborValue(Failed), {}};
    TOxalFbTransaction transaction(context.database());
    const std::optional<QString> generator = Oxal_FbFindGenerator(transaction, args.at(0).toString());
    if (!generator)
        return {QCborValue(Failed), {}};
    const std::optional<qint64> last = Oxal_FbNextGeneratorValue(transaction, *generator, count);
    transaction.commit();
    return {QCborValue(last ? *last - count + 1 : Failed), {}};
}
