#include "Tavrion_Handlers.h"

#include "Tavrion_RequestContext.h"

#include <Oxal_FbMetadata.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <QStringList>

namespace {

constexpr qint64 NoBlockDrawn = -1;
// Firebird names have at most 31 characters; a longer one names nothing.
constexpr qsizetype MaxGeneratorName = 31;

// The generator as stored, found by its name as given or in capitals; asked
// through the worker's kept query, so that each look-up costs one fetch.
std::optional<QString> storedGenerator(TTavrionRequestContext &context, const QString &name)
{
    if (name.size() > MaxGeneratorName)
        return std::nullopt;
    const QString sql = QStringLiteral("select rdb$generator_name from rdb$generators where rdb$generator_name = ?");
    for (const QString &candidate : {name, name.toUpper()}) {
        const QList<QVariant> row = context.ownRow(sql, {candidate});
        if (!row.isEmpty())
            return row.first().toString().trimmed();
    }
    return std::nullopt;
}

// A request for a block: the generator's name and how many values.
struct TIdBlock
{
    QString name;
    qint64 count = 0;
};

// Reserves each block's consecutive values (so that two callers never share
// one) and answers the firsts; -1 for a generator the database does not have
// or a count below 1. One statement draws every generator's values once, so
// that the blocks of a generator named twice follow each other in the pairs'
// order whatever order the database evaluates the draws in.
QList<qint64> drawBlocks(TTavrionRequestContext &context, const QList<TIdBlock> &blocks)
{
    QList<qint64> firsts(blocks.size(), NoBlockDrawn);
    QStringList generators;        // as stored, each once
    QList<qint64> totals;          // by generator
    QList<qsizetype> generatorOf(blocks.size(), -1);
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const std::optional<QString> generator =
            blocks.at(i).count < 1 ? std::nullopt : storedGenerator(context, blocks.at(i).name);
        if (!generator)
            continue;
        qsizetype at = generators.indexOf(*generator);
        if (at < 0) {
            at = generators.size();
            generators << *generator;
            totals << 0;
        }
        generatorOf[i] = at;
        totals[at] += blocks.at(i).count;
    }
    if (generators.isEmpty())
        return firsts;
    QStringList draws;
    for (const QString &generator : std::as_const(generators))
        draws << QStringLiteral("gen_id(%1, cast(? as bigint))").arg(Oxal_FbQuoteIdentifier(generator));
    TOxalFbTransaction transaction(context.database());
    const TOxalTableImage last = Oxal_FbQueryImage(
        transaction, QStringLiteral("select %1 from rdb$database").arg(draws.join(QStringLiteral(", "))),
        QList<QVariant>(totals.cbegin(), totals.cend()));
    transaction.commit();
    QList<qint64> next;
    for (qsizetype g = 0; g < generators.size(); ++g)
        next << last.rows.first().at(g).toLongLong() - totals.at(g) + 1;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (generatorOf.at(i) < 0)
            continue;
        firsts[i] = next[generatorOf.at(i)];
        next[generatorOf.at(i)] += blocks.at(i).count;
    }
    return firsts;
}

} // namespace

// REQUEST_NEWID_BYSEQ: generator name, count; the block's first value.
TTavrionHandlerResult Tavrion_HandleNewId(TTavrionRequestContext &context, const QCborArray &args)
{
    const QList<qint64> first = drawBlocks(context, {{args.at(0).toString(), args.at(1).toInteger()}});
    return {QCborValue(first.first()), {}};
}

// REQUEST_NEWIDS_BYSEQS: an array of [generator name, count] pairs; the first
// value of each block, in the pairs' order, each failed pair -1 on its own.
// A generator's values stand outside transactions, so a block drawn beside a
// failed pair only leaves unused numbers, never shared ones.
TTavrionHandlerResult Tavrion_HandleNewIds(TTavrionRequestContext &context, const QCborArray &args)
{
    QList<TIdBlock> blocks;
    for (const QCborValue &pair : args.at(0).toArray()) {
        const QCborArray block = pair.toArray();
        const bool wellFormed = block.size() == 2 && block.at(0).isString() && block.at(1).isInteger();
        blocks.append(wellFormed ? TIdBlock{block.at(0).toString(), block.at(1).toInteger()} : TIdBlock{});
    }
    QCborArray firsts;
    for (const qint64 first : drawBlocks(context, blocks))
        firsts.append(first);
    return {QCborValue(firsts), {}};
}
