#include "Tavrion_ClientSqlText.h"

namespace {

class TSqlWords
{
public:
    explicit TSqlWords(const QString &sql) : m_sql(sql) {}

    // The next keyword or plain name, upper-cased; a quoted name reads as
    // "\"" so that it never matches a keyword; empty at the end.
    QString next()
    {
        while (m_at < m_sql.size()) {
            const QChar c = m_sql.at(m_at);
            if (c.isSpace())
                ++m_at;
            else if (startsWith(u"--"))
                skipTo(u"\n", 2);
            else if (startsWith(u"/*"))
                skipTo(u"*/", 2);
            else if ((c == u'q' || c == u'Q') && peek(1) == u'\'' && m_at + 2 < m_sql.size())
                skipAlternativeString();
            else if (c == u'\'')
                skipQuoted(u'\'');
            else if (c == u'"') {
                skipQuoted(u'"');
                return QStringLiteral("\"");
            } else if (isWordChar(c))
                return word();
            else
                ++m_at;
        }
        return {};
    }

private:
    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

    QChar peek(qsizetype ahead) const
    {
        return m_at + ahead < m_sql.size() ? m_sql.at(m_at + ahead) : QChar();
    }

    bool startsWith(QStringView text) const { return QStringView(m_sql).mid(m_at).startsWith(text); }

    void skipTo(QStringView end, qsizetype opening)
    {
        const qsizetype found = m_sql.indexOf(end, m_at + opening);
        m_at = found < 0 ? m_sql.size() : found + end.size();
    }

    // A doubled quote stands for itself inside the literal or name.
    void skipQuoted(QChar quote)
    {
        ++m_at;
        while (m_at < m_sql.size()) {
            if (m_sql.at(m_at) == quote && peek(1) != quote) {
                ++m_at;
                return;
            }
            m_at += m_sql.at(m_at) == quote ? 2 : 1;
        }
    }

    void skipAlternativeString()
    {
        const QChar open = m_sql.at(m_at + 2);
        const QChar close = open == u'(' ? u')' : open == u'[' ? u']' : open == u'{' ? u'}' : open == u'<' ? u'>' : open;
        const qsizetype found = m_sql.indexOf(QString(close) + u'\'', m_at + 3);
        m_at = found < 0 ? m_sql.size() : found + 2;
    }

    QString word()
    {
        const qsizetype start = m_at;
        while (m_at < m_sql.size() && isWordChar(m_sql.at(m_at)))
            ++m_at;
        return m_sql.mid(start, m_at - start).toUpper();
    }

    const QString &m_sql;
    qsizetype m_at = 0;
};

} // namespace

bool Tavrion_RunsDynamicStatement(const QString &sql)
{
    TSqlWords words(sql);
    QString previous;
    for (QString word = words.next(); !word.isEmpty(); word = words.next()) {
        if (previous == u"EXECUTE" && word == u"STATEMENT")
            return true;
        previous = word;
    }
    return false;
}
