#include "Tavrion_Handlers.h"

#include "Tavrion_RequestContext.h"

#include <Oxal_FbMetadata.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

// WRITE_LAST_ASYNC: record type; record ID; user ID; how many to keep;
// edited. The session's user's entry for the record moves to the top of the
// list (a record changed once stays marked as changed), and the oldest
// entries of that record type beyond the count are dropped.
TTavrionHandlerResult Tavrion_HandleWriteLast(TTavrionRequestContext &context, const QCborArray &args)
{
    const qint64 recType = args.at(0).toInteger();
    const qint64 recId = args.at(1).toInteger();
    const qint64 keep = args.at(3).toInteger();
    const qint64 user = context.session()->userId;
    TOxalFbTransaction transaction(context.database());

    bool edited = args.at(4).toBool();
    TOxalFbStatement earlier(transaction, QStringLiteral(
        "select LASTACC_UPDATED from T_LAST_ACCESSED where LASTACC_USER = ? and LASTACC_TABLE = ? and LASTACC_REC = ?"));
    earlier.execute({user, recType, recId});
    QList<QVariant> row;
    while (earlier.fetch(row))
        edited = edited || row.at(0).toInt() == 1;
    TOxalFbStatement(transaction, QStringLiteral(
        "delete from T_LAST_ACCESSED where LASTACC_USER = ? and LASTACC_TABLE = ? and LASTACC_REC = ?"))
        .execute({user, recType, recId});
    const qint64 id = Oxal_FbNextGeneratorValue(transaction, QStringLiteral("GEN_LASTACC_ID")).value_or(0);
    TOxalFbStatement(transaction, QStringLiteral(
        "insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_UPDATED) "
        "values (?, ?, ?, ?, ?)"))
        .execute({id, user, recType, recId, edited ? 1 : 0});

    TOxalFbStatement newest(transaction, QStringLiteral(
        "select LASTACC_ID from T_LAST_ACCESSED where LASTACC_USER = ? and LASTACC_TABLE = ? order by LASTACC_ID desc"));
    TOxalFbStatement drop(transaction, QStringLiteral("delete from T_LAST_ACCESSED where LASTACC_ID = ?"));
    newest.execute({user, recType});
    QList<qint64> beyond;
    for (qint64 seen = 0; newest.fetch(row); ++seen)
        if (seen >= keep)
            beyond.append(row.at(0).toLongLong());
    for (qint64 old : beyond)
        drop.execute({old});
    transaction.commit();
    return {};
}
