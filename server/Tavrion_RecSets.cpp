/*
 * Builds record sets as one T_RECSETS row plus T_RECSET_DET rows, inside the transaction handed to
 * the constructor, which nothing here commits. The set builders follow one path: insertHeader
 * takes a new ID and writes the header, the members go in under that ID, and finish counts them
 * and stores the totals. Members come from a client select, from a list of IDs, or from other sets
 * through a single insert-select. RSD_ATTR = 1 marks a member as active. The static parsers touch
 * no database and only turn text into numbers.
 */
#include "Tavrion_RecSets.h"

#include "Tavrion_ClientStatements.h"

#include <Oxal_FbMetadata.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbStatement.h>
#include <Oxal_TableImage.h>

#include <QRegularExpression>
#include <QSet>

namespace {

// A count of 3 gives "?,?,?". The count must equal the number of values bound for the list, and
// must not be 0, since "in ()" is no valid SQL.
QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(u',');
}

QList<QVariant> asValues(const QList<qint64> &ids)
{
    QList<QVariant> values;
    values.reserve(ids.size());
    for (qint64 id : ids)
        values.append(id);
    return values;
}

QStringList listItems(const QString &text)
{
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return QString(text).remove(comments).split(separators, Qt::SkipEmptyParts);
}

} // namespace

TTavrionRecSets::Counts TTavrionRecSets::make(const Header &header, const QString &selectSql,
                                              TOxalFbTransaction *membersReader)
{
    const qint64 setId = insertHeader(header);
    addMembers(setId, header.recType, selectSql, membersReader);
    return finish(setId);
}

TTavrionRecSets::Counts TTavrionRecSets::makeOfIds(const Header &header, const QList<qint64> &ids)
{
    const qint64 setId = insertHeader(header);
    TOxalFbStatement insert(m_transaction, QStringLiteral(
        "insert into T_RECSET_DET (RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) values (?, ?, ?, 1)"));
    // Duplicates are dropped here, before the insert, so "5, 7, 5" stores 5 and 7 and is counted
    // as 2 records.
    QSet<qint64> seen;
    for (qint64 rec : ids) {
        if (!seen.contains(rec)) {
            seen.insert(rec);
            insert.execute({setId, rec, header.recType});
        }
    }
    return finish(setId);
}

TTavrionRecSets::Counts TTavrionRecSets::makeActions(Header header, const QList<QPair<qint64, QString>> &selects)
{
    // The type is known only after the selects have run, so the header starts with 0 and is
    // updated below.
    header.recType = 0;
    const qint64 setId = insertHeader(header);
    qint64 recType = 0;
    for (const auto &[code, sql] : selects) {
        if (sql.trimmed().isEmpty())
            continue;
        // Comparing the count before and after shows whether this select added members; one that
        // returns only nulls adds none. If 1024 and 4096 add members and 2048 does not, the type
        // becomes 5120.
        const qint64 before = finish(setId).recs;
        addMembers(setId, code, sql);
        if (finish(setId).recs > before)
            recType += code;
    }
    Oxal_FbExecute(m_transaction, QStringLiteral("update T_RECSETS set RST_RECTYPE = ? where RST_ID = ?"), {recType, setId});
    // finish leaves recType at 0, so the sum is put into the answer by hand.
    Counts counts = finish(setId);
    counts.recType = recType;
    return counts;
}

TTavrionRecSets::Counts TTavrionRecSets::copy(Header header, qint64 sourceSet, bool onlyActive)
{
    const TOxalTableImage source = Oxal_FbQueryImage(
        m_transaction, QStringLiteral("select RST_RECTYPE from T_RECSETS where RST_ID = ?"), {sourceSet});
    // Returning before insertHeader means an unknown source leaves no empty set behind; the
    // default Counts carry set ID -1.
    if (source.rows.isEmpty())
        return {};
    header.recType = source.rows.at(0).at(0).toLongLong();
    const qint64 setId = insertHeader(header);
    // RSD_ATTR is copied as it stands, so without onlyActive the inactive members stay inactive in
    // the copy.
    Oxal_FbExecute(m_transaction,
                   QStringLiteral("insert into T_RECSET_DET (RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                                  "select ?, RSD_REC, RSD_RECTYPE, RSD_ATTR from T_RECSET_DET where RSD_RECSET = ?")
                       + (onlyActive ? QStringLiteral(" and RSD_ATTR = 1") : QString())
                       + QStringLiteral(" order by RSD_ID"),
                   {setId, sourceSet});
    return finish(setId);
}

TTavrionRecSets::Counts TTavrionRecSets::unite(const Header &header, const QList<qint64> &sets)
{
    const qint64 setId = insertHeader(header);
    QList<QVariant> values{setId};
    values += asValues(sets);
    // The grouping stores a record found in several sets once. The same ID under two record types
    // stays two members.
    Oxal_FbExecute(m_transaction,
                   QStringLiteral("insert into T_RECSET_DET (RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                                  "select ?, RSD_REC, RSD_RECTYPE, 1 from T_RECSET_DET "
                                  "where RSD_ATTR = 1 and RSD_RECSET in (%1) group by RSD_REC, RSD_RECTYPE")
                       .arg(placeholders(sets.size())),
                   values);
    return finish(setId);
}

TTavrionRecSets::Counts TTavrionRecSets::intersect(const Header &header, const QList<qint64> &sets)
{
    const qint64 setId = insertHeader(header);
    // Repeated set IDs must go before counting: for "5, 5, 7" the having clause compares with 2,
    // whereas 3 could never be reached and the result would be empty.
    const QList<qint64> distinct = QSet<qint64>(sets.begin(), sets.end()).values();
    QList<QVariant> values{setId};
    values += asValues(distinct);
    // Bound last because the having clause holds the last placeholder.
    values.append(qint64(distinct.size()));
    Oxal_FbExecute(m_transaction,
                   QStringLiteral("insert into T_RECSET_DET (RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                                  "select ?, RSD_REC, RSD_RECTYPE, 1 from T_RECSET_DET "
                                  "where RSD_ATTR = 1 and RSD_RECSET in (%1) group by RSD_REC, RSD_RECTYPE "
                                  "having count(distinct RSD_RECSET) = ?")
                       .arg(placeholders(distinct.size())),
                   values);
    return finish(setId);
}

TTavrionRecSets::Counts TTavrionRecSets::subtract(const Header &header, qint64 setA, qint64 setB)
{
    const qint64 setId = insertHeader(header);
    // Only an active member of B removes one from A, and only when both ID and record type agree.
    // The values are bound in the order new set, A, B.
    Oxal_FbExecute(m_transaction,
                   QStringLiteral("insert into T_RECSET_DET (RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                                  "select ?, A.RSD_REC, A.RSD_RECTYPE, 1 from T_RECSET_DET A "
                                  "where A.RSD_ATTR = 1 and A.RSD_RECSET = ? and not exists ("
                                  "select 1 from T_RECSET_DET B where B.RSD_RECSET = ? and B.RSD_ATTR = 1 "
                                  "and B.RSD_REC = A.RSD_REC and B.RSD_RECTYPE = A.RSD_RECTYPE) "
                                  "group by A.RSD_REC, A.RSD_RECTYPE"),
                   {setId, setA, setB});
    return finish(setId);
}

bool TTavrionRecSets::setAttribute(qint64 setId, qint64 attr, const QList<Member> &members, Counts &counts)
{
    // An unknown set is reported before anything is updated, and counts keeps the caller's values.
    if (Oxal_FbQueryImage(m_transaction, QStringLiteral("select 1 from T_RECSETS where RST_ID = ?"), {setId}).rows.isEmpty())
        return false;
    TOxalFbStatement byId(m_transaction, QStringLiteral(
        "update T_RECSET_DET set RSD_ATTR = ? where RSD_RECSET = ? and RSD_REC = ?"));
    TOxalFbStatement byTypeAndId(m_transaction, QStringLiteral(
        "update T_RECSET_DET set RSD_ATTR = ? where RSD_RECSET = ? and RSD_REC = ? and RSD_RECTYPE = ?"));
    // Type 0 updates the ID under whatever record type it has in the set. A member not in the set
    // matches no row and is passed over without an error.
    for (const Member &member : members) {
        if (member.first == 0)
            byId.execute({attr, setId, member.second});
        else
            byTypeAndId.execute({attr, setId, member.second, member.first});
    }
    // The changed attributes alter the number of active members, so the stored totals are renewed.
    counts = finish(setId);
    return true;
}

bool TTavrionRecSets::parseIds(const QString &text, QList<qint64> &ids)
{
    // Empty text succeeds with an empty list, so callers that need an ID test for that themselves.
    // After a failure the list may hold the items read before the bad one, which includes a number
    // too large for 64 bits.
    ids.clear();
    for (const QString &item : listItems(text)) {
        bool ok = false;
        const qint64 id = item.toLongLong(&ok);
        if (!ok)
            return false;
        ids.append(id);
    }
    return true;
}

bool TTavrionRecSets::isBracketedList(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(u'(') && trimmed.endsWith(u')');
}

bool TTavrionRecSets::parseMembers(const QString &text, QList<Member> &members)
{
    members.clear();
    for (const QString &item : listItems(text)) {
        const QStringList parts = item.split(u':');
        bool typeOk = false;
        bool idOk = false;
        // "3:25" gives type 3 and ID 25. With one part or more than two, both flags stay false and
        // the item is refused.
        const qint64 type = parts.size() == 2 ? parts.at(0).toLongLong(&typeOk) : 0;
        const qint64 id = parts.size() == 2 ? parts.at(1).toLongLong(&idOk) : 0;
        if (!typeOk || !idOk)
            return false;
        members.append({type, id});
    }
    return true;
}

qint64 TTavrionRecSets::insertHeader(const Header &header)
{
    const qint64 setId = Oxal_FbNextGeneratorValue(m_transaction, QStringLiteral("GEN_RST_ID")).value_or(-1);
    Oxal_FbExecute(m_transaction,
                   QStringLiteral("insert into T_RECSETS (RST_ID, RST_DESCR, RST_USER, RST_USER_INS, RST_USER_UPD, "
                                  "RST_RECTYPE, RST_ATTR, RST_CATEG, RST_SQL) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {setId, header.descr, header.owner, header.owner, header.owner, header.recType, header.attr,
                    header.categ, header.sql});
    return setId;
}

TTavrionRecSets::Counts TTavrionRecSets::finish(qint64 setId)
{
    // An aggregate without grouping returns one row even for an empty set, so row 0 exists;
    // coalesce turns the null sum of that case into 0.
    const TOxalTableImage counts = Oxal_FbQueryImage(m_transaction, QStringLiteral(
        "select count(*), coalesce(sum(iif(RSD_ATTR = 1, 1, 0)), 0) from T_RECSET_DET where RSD_RECSET = ?"), {setId});
    const Counts result{setId, counts.rows.at(0).at(0).toLongLong(), counts.rows.at(0).at(1).toLongLong()};
    Oxal_FbExecute(m_transaction,
                   QStringLiteral("update T_RECSETS set RST_NUMOFRECS = ?, RST_NUMOFRECS_ACT = ?, RST_RECS = ?, "
                                  "RST_RECS_ACT = ? where RST_ID = ?"),
                   {result.recs, result.active, result.recs, result.active, setId});
    return result;
}

void TTavrionRecSets::addMembers(qint64 setId, qint64 recType, const QString &selectSql, TOxalFbTransaction *reader)
{
    // Only the select runs in the reader's transaction; the inserts below go through
    // m_transaction, since the reader may be read-only.
    const std::unique_ptr<TOxalFbStatement> select =
        Tavrion_PrepareClientStatement(reader ? *reader : m_transaction, selectSql);
    // A statement without result columns can supply no members and is left unexecuted.
    if (select->columns().isEmpty())
        return;
    TOxalFbStatement insert(m_transaction, QStringLiteral(
        "insert into T_RECSET_DET (RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) values (?, ?, ?, 1)"));
    // Duplicates are tracked per call, so in makeActions the same record ID can be stored once
    // under each code.
    QSet<qint64> seen;
    QList<QVariant> row;
    select->execute();
    while (select->fetch(row)) {
        if (row.at(0).isNull())
            continue;
        const qint64 rec = row.at(0).toLongLong();
        if (!seen.contains(rec)) {
            seen.insert(rec);
            insert.execute({setId, rec, recType});
        }
    }
}
