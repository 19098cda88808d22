#include "Tavrion_Handlers.h"

#include "Tavrion_ClientStatements.h"
#include "Tavrion_RecSets.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"

#include <Oxal_FbError.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>

#include <optional>

// The record-set functions of SET_SERVICE. The first argument, the user, is
// the session's: a set belongs to whom the login accepted. Each function
// runs in one transaction and answers NAME=VALUE lines; when the database
// refuses the work (a bad member statement, say), nothing is kept and the
// answer is a negative set ID or done flag, which every caller checks. The
// member statements are the client's: the work runs on the client
// attachment, with the user's privileges.
namespace {

constexpr qint64 Done = 1;
constexpr qint64 Failed = -1;
constexpr qint64 SetUpdateFailed = -21;

QString text(const QCborArray &args, qsizetype at) { return args.at(at).toString(); }
qint64 number(const QCborArray &args, qsizetype at) { return args.at(at).toInteger(); }

TTavrionRecSets::Header header(const TTavrionRequestContext &context, const QString &descr, qint64 recType,
                               qint64 attr, qint64 categ, const QString &sql = {})
{
    return {context.session()->userId, recType, attr, categ, descr, sql};
}

QList<qint64> setIds(const QString &list)
{
    QList<qint64> ids;
    if (!TTavrionRecSets::parseIds(list, ids) || ids.isEmpty())
        throw ETavrionRequestError(QStringLiteral("not a list of set IDs: %1").arg(list));
    return ids;
}

QString countLines(const TTavrionRecSets::Counts &counts)
{
    return Oxal_MakeLines({{QStringLiteral("SET_ID"), QString::number(counts.setId)},
                           {QStringLiteral("SET_RECS"), QString::number(counts.recs)},
                           {QStringLiteral("SET_RECS_ACT"), QString::number(counts.active)}});
}

QString failedSetLines()
{
    return countLines({Failed, 0, 0, 0});
}

template<typename Work>
TTavrionHandlerResult inTransaction(TTavrionRequestContext &context, Work work, const QString &failure = failedSetLines())
{
    TOxalFbTransaction transaction(context.clientDatabase());
    try {
        TTavrionRecSets sets(transaction);
        const QString lines = work(sets);
        transaction.commit();
        return {QCborValue(lines), {}};
    } catch (const EOxalFbError &error) {
        if (error.isConnectionLost())
            throw;
        return {QCborValue(failure), {}}; // the transaction rolls back
    }
}

TTavrionHandlerResult setAttribute(TTavrionRequestContext &context, const QCborArray &args, bool multiKeys)
{
    // user; set; 0; new attribute; description; the members
    QList<TTavrionRecSets::Member> members;
    bool parsed = true;
    if (multiKeys) {
        parsed = TTavrionRecSets::parseMembers(text(args, 5), members);
    } else {
        QList<qint64> ids;
        parsed = TTavrionRecSets::parseIds(text(args, 5), ids);
        for (qint64 id : ids)
            members.append({0, id});
    }
    if (!parsed)
        throw ETavrionRequestError(QStringLiteral("not a list of records: %1").arg(text(args, 5)));
    return inTransaction(context, [&](TTavrionRecSets &sets) {
        TTavrionRecSets::Counts counts;
        const bool done = sets.setAttribute(number(args, 1), number(args, 3), members, counts);
        return Oxal_MakeLines({{QStringLiteral("IS_DONE"), QString::number(done ? Done : SetUpdateFailed)},
                               {QStringLiteral("SET_RECS"), QString::number(counts.recs)},
                               {QStringLiteral("SET_RECS_ACT"), QString::number(counts.active)}});
    }, Oxal_MakeLines({{QStringLiteral("IS_DONE"), QString::number(Failed)},
                       {QStringLiteral("SET_RECS"), QStringLiteral("0")},
                       {QStringLiteral("SET_RECS_ACT"), QStringLiteral("0")}}));
}

QString makeLines(const TTavrionRecSets::Counts &counts)
{
    return Oxal_MakeLines({{QStringLiteral("SET_ID"), QString::number(counts.setId)},
                           {QStringLiteral("SET_RECS"), QString::number(counts.recs)}});
}

// Record IDs that a user typed come as "(1, 2, ...)" in place of a select.
// They never run as SQL: the set holds exactly the listed numbers, and a
// bracketed text that is anything else makes no set.
TTavrionHandlerResult makeOfTypedIds(TTavrionRequestContext &context, const QCborArray &args)
{
    const QString typed = text(args, 3).trimmed();
    QList<qint64> ids;
    if (!TTavrionRecSets::parseIds(typed.mid(1, typed.size() - 2), ids) || ids.isEmpty())
        return {QCborValue(makeLines({Failed, 0, 0, 0})), {}};
    return inTransaction(context, [&](TTavrionRecSets &sets) {
        return makeLines(sets.makeOfIds(header(context, text(args, 4), number(args, 1), number(args, 2),
                                               number(args, 6), typed), ids));
    });
}

} // namespace

TTavrionHandlerResult Tavrion_HandleRecSetMake(TTavrionRequestContext &context, const QCborArray &args)
{
    // user; set type; visibility; SQL; description; ""; category; ""; and,
    // when given, whether the SQL may only read
    const bool readOnly = args.size() > 8 && args.at(8).toBool();
    if (TTavrionRecSets::isBracketedList(text(args, 3)))
        return makeOfTypedIds(context, args);
    return inTransaction(context, [&](TTavrionRecSets &sets) {
        std::optional<TOxalFbTransaction> reader;
        if (readOnly)
            reader.emplace(context.clientDatabase(), Tavrion_ClientReadOptions());
        const auto counts = sets.make(header(context, text(args, 4), number(args, 1), number(args, 2),
                                             number(args, 6), text(args, 3)),
                                      text(args, 3), reader ? &*reader : nullptr);
        return makeLines(counts);
    });
}

TTavrionHandlerResult Tavrion_HandleRecSetCopy(TTavrionRequestContext &context, const QCborArray &args)
{
    // user; source set; description; only active (0/1); category; visibility
    return inTransaction(context, [&](TTavrionRecSets &sets) {
        return countLines(sets.copy(header(context, text(args, 2), 0, number(args, 5), number(args, 4)),
                                    number(args, 1), number(args, 3) != 0));
    });
}

TTavrionHandlerResult Tavrion_HandleRecSetAttr(TTavrionRequestContext &context, const QCborArray &args)
{
    return setAttribute(context, args, false);
}

TTavrionHandlerResult Tavrion_HandleRecSetMultiKeysAttr(TTavrionRequestContext &context, const QCborArray &args)
{
    return setAttribute(context, args, true);
}

TTavrionHandlerResult Tavrion_HandleRecSetUnion(TTavrionRequestContext &context, const QCborArray &args)
{
    // user; sets; description; record type; 1; ""; category; visibility
    const QList<qint64> ids = setIds(text(args, 1));
    return inTransaction(context, [&](TTavrionRecSets &sets) {
        return countLines(sets.unite(header(context, text(args, 2), number(args, 3), number(args, 7), number(args, 6)), ids));
    });
}

TTavrionHandlerResult Tavrion_HandleRecSetIntersect(TTavrionRequestContext &context, const QCborArray &args)
{
    const QList<qint64> ids = setIds(text(args, 1));
    return inTransaction(context, [&](TTavrionRecSets &sets) {
        return countLines(sets.intersect(header(context, text(args, 2), number(args, 3), number(args, 7), number(args, 6)), ids));
    });
}

TTavrionHandlerResult Tavrion_HandleRecSetMinus(TTavrionRequestContext &context, const QCborArray &args)
{
    // user; set A; set B; description; record type; 1; ""; category; visibility
    return inTransaction(context, [&](TTavrionRecSets &sets) {
        return countLines(sets.subtract(header(context, text(args, 3), number(args, 4), number(args, 8), number(args, 7)),
                                        number(args, 1), number(args, 2)));
    });
}

TTavrionHandlerResult Tavrion_HandleRecSetActionsMake(TTavrionRequestContext &context, const QCborArray &args)
{
    // user; 0; description; category; SQL of 1024, 2048 and 4096
    return inTransaction(context, [&](TTavrionRecSets &sets) {
        const auto counts = sets.makeActions(header(context, text(args, 2), 0, 0, number(args, 3)),
                                             {{1024, text(args, 4)}, {2048, text(args, 5)}, {4096, text(args, 6)}});
        return Oxal_MakeLines({{QStringLiteral("SET_ID"), QString::number(counts.setId)},
                               {QStringLiteral("SET_RECS"), QString::number(counts.recs)},
                               {QStringLiteral("SET_RECTYPE"), QString::number(counts.recType)}});
    }, Oxal_MakeLines({{QStringLiteral("SET_ID"), QString::number(Failed)},
                       {QStringLiteral("SET_RECS"), QStringLiteral("0")},
                       {QStringLiteral("SET_RECTYPE"), QStringLiteral("0")}}));
}
