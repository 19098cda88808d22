/*
 * Turns one named parameter of a query into positional ones. bindName scans the statement once,
 * counting the "?" and noting which positions the name takes; the values then go in at those
 * positions, and text and values are stored back together. Names can be bound in any order,
 * because each insertion shifts the later values along. A bound name is gone from the text, so a
 * second call for it returns false.
 */
#include "Oxal_ClientParamByName.h"

#include "Oxal_KbmClientQuery.h"

#include <QList>

namespace {

bool paramNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

struct BoundStatement {
    QString sql;
    QList<int> places; // the positions among all "?" that take the value
};

// The statement with the name's places turned into "?".
BoundStatement bindName(const QString &sql, const QString &name)
{
    BoundStatement bound;
    int slot = 0;
    qsizetype i = 0;
    const qsizetype size = sql.size();
    // Copies up to and including the end mark, or the whole rest when it is missing, so an
    // unclosed quote or comment runs to the end of the statement.
    const auto copyUntil = [&](const QString &end) {
        const qsizetype found = sql.indexOf(end, i);
        const qsizetype stop = found < 0 ? size : found + end.size();
        bound.sql += QStringView(sql).mid(i, stop - i);
        i = stop;
    };
    while (i < size) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // The opening quote is copied first, otherwise the search would find it as its own
            // end. A doubled quote closes the literal and at once opens the next, so 'it''s :A'
            // stays untouched.
            bound.sql += c;
            ++i;
            copyUntil(QString(c));
        } else if (c == u'-' && i + 1 < size && sql.at(i + 1) == u'-') {
            copyUntil(QStringLiteral("\n"));
        } else if (c == u'/' && i + 1 < size && sql.at(i + 1) == u'*') {
            copyUntil(QStringLiteral("*/"));
        } else if (c == u'?') {
            bound.sql += c;
            ++slot;
            ++i;
        } else if (c == u':' && i + 1 < size && paramNameChar(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < size && paramNameChar(sql.at(end)))
                ++end;
            const QStringView word = QStringView(sql).mid(i + 1, end - i - 1);
            // The whole word is compared, so ID does not match :ID2. Another name is copied
            // without counting a slot, since it is no "?" yet.
            if (word.compare(name, Qt::CaseInsensitive) == 0) {
                bound.sql += u'?';
                bound.places.append(slot++);
            } else {
                bound.sql += QStringView(sql).mid(i, end - i);
            }
            i = end;
        } else {
            bound.sql += c;
            ++i;
        }
    }
    return bound;
}

} // namespace

bool Oxal_SetClientParamByName(TOxalKbmClientQuery &query, const QString &name, const QVariant &value)
{
    const BoundStatement bound = bindName(query.SqlText(), name);
    if (bound.places.isEmpty())
        return false;
    QVariantList params = query.Params();
    // The places ascend, so each insertion leaves the earlier ones right. For "a = ? and b = :X
    // and c = :x" with values [5], binding X to 7 gives places 1 and 2 and values [5, 7, 7].
    for (const int slot : bound.places) {
        // Earlier "?" without a value are filled with empty QVariants, so that the new value lands
        // on its own position.
        while (params.size() < slot)
            params.append(QVariant());
        params.insert(slot, value);
    }
    query.setSQL(bound.sql);
    query.setParams(params);
    return true;
}
