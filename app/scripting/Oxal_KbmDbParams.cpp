#include "Oxal_KbmDbParams.h"

namespace {

bool kbmDbParamsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The end of what starts at `at` and is passed over as it stands: a quoted
// text or name, or a comment; `at` itself when none starts there.
qsizetype kbmDbParamsSkip(const QString &sql, qsizetype at)
{
    const QChar c = sql[at];
    const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        const qsizetype close = sql.indexOf(c, at + 1);
        return close < 0 ? sql.size() : close + 1; // a doubled quote is two quoted runs
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), at);
        return end < 0 ? sql.size() : end;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), at + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return at;
}

} // namespace

TOxalKbmDbStatement Oxal_KbmDbPositional(const QString &sql)
{
    TOxalKbmDbStatement statement;
    qsizetype at = 0;
    while (at < sql.size()) {
        const qsizetype skipped = kbmDbParamsSkip(sql, at);
        if (skipped > at) {
            statement.sql += QStringView(sql).mid(at, skipped - at);
            at = skipped;
            continue;
        }
        if (sql[at] == QLatin1Char(':') && at + 1 < sql.size() && kbmDbParamsNameChar(sql[at + 1])) {
            qsizetype end = at + 1;
            while (end < sql.size() && kbmDbParamsNameChar(sql[end]))
                ++end;
            statement.names << sql.mid(at + 1, end - at - 1).toUpper();
            statement.sql += QLatin1Char('?');
            at = end;
            continue;
        }
        statement.sql += sql[at++];
    }
    return statement;
}

QStringList Oxal_KbmDbParamNames(const QString &sql)
{
    QStringList names = Oxal_KbmDbPositional(sql).names;
    names.removeDuplicates();
    return names;
}
