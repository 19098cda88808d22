#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TOxalFbTransaction;

// Server-side record sets in T_RECSETS (header) and T_RECSET_DET (members),
// made inside the caller's transaction. Set IDs come from the client as
// numbers and every value is bound, so no client text reaches the SQL
// except the statement that selects a new set's members, which is run as
// sent like every client query.
class TTavrionRecSets
{
public:
    struct Header
    {
        qint64 owner = 0;
        qint64 recType = 0;
        qint64 attr = 0;   // the request's visibility level
        qint64 categ = 0;
        QString descr;
        QString sql;
    };
    struct Counts
    {
        qint64 setId = -1;
        qint64 recs = 0;
        qint64 active = 0;
        qint64 recType = 0;
    };
    // A member: its record type (0 takes the set's) and record ID.
    using Member = QPair<qint64, qint64>;

    explicit TTavrionRecSets(TOxalFbTransaction &transaction) : m_transaction(transaction) {}

    // The first column of each row of `selectSql` becomes a member (once).
    // With `membersReader` the statement runs in that transaction instead
    // (a read-only one, so that it can change nothing).
    Counts make(const Header &header, const QString &selectSql, TOxalFbTransaction *membersReader = nullptr);
    // A set of exactly the listed record IDs (each once, in list order).
    Counts makeOfIds(const Header &header, const QList<qint64> &ids);
    // Each non-empty statement selects actions of the sub-table whose code
    // goes with it; the set's type is the sum of the codes that gave rows.
    Counts makeActions(Header header, const QList<QPair<qint64, QString>> &selects);
    // The copy keeps the source's record type; set ID -1 when there is no source.
    Counts copy(Header header, qint64 sourceSet, bool onlyActive);
    // The active members of any, of all, of the first but not the second set.
    Counts unite(const Header &header, const QList<qint64> &sets);
    Counts intersect(const Header &header, const QList<qint64> &sets);
    Counts subtract(const Header &header, qint64 setA, qint64 setB);
    // Gives the listed members the attribute; false when the set is unknown.
    bool setAttribute(qint64 setId, qint64 attr, const QList<Member> &members, Counts &counts);

    // Set IDs or record IDs from a client's list text: decimal numbers
    // separated by commas, blanks or line breaks, with /* comments */
    // allowed; false on anything else.
    static bool parseIds(const QString &text, QList<qint64> &ids);
    // "type:id" items, separated as in parseIds.
    static bool parseMembers(const QString &text, QList<Member> &members);
    // Whether a make statement is a bracketed list "( ... )" rather than a
    // select: the client sends typed record IDs that way.
    static bool isBracketedList(const QString &text);

private:
    qint64 insertHeader(const Header &header);
    Counts finish(qint64 setId);
    void addMembers(qint64 setId, qint64 recType, const QString &selectSql, TOxalFbTransaction *reader = nullptr);

    TOxalFbTransaction &m_transaction;
};
