#include "Oxal_FbNamedParams.h"

namespace {

bool namedParamsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The scanner walks the text once; quotes and comments are copied whole.
class TNamedParamsScanner
{
public:
    explicit TNamedParamsScanner(const QString &sql) : m_sql(sql) {}

    TOxalFbNamedSql run();

private:
    bool atEnd() const { return m_pos >= m_sql.size(); }
    QChar at(qsizetype offset = 0) const
    {
        return m_pos + offset < m_sql.size() ? m_sql.at(m_pos + offset) : QChar();
    }
    bool copySkipped();
    void copyQuoted(QChar quote);
    void copyUntil(const QString &end);
    QString readWord();
    bool definesPsql();

    const QString &m_sql;
    qsizetype m_pos = 0;
    TOxalFbNamedSql m_out;
};

// Quotes and comments go through unchanged; true when one was copied.
bool TNamedParamsScanner::copySkipped()
{
    const QChar c = at();
    if (c == u'\'' || c == u'"') {
        copyQuoted(c);
        return true;
    }
    if (c == u'-' && at(1) == u'-') {
        copyUntil(QStringLiteral("\n"));
        return true;
    }
    if (c == u'/' && at(1) == u'*') {
        m_out.sql += QStringLiteral("/*");
        m_pos += 2;
        copyUntil(QStringLiteral("*/"));
        return true;
    }
    return false;
}

// A doubled quote inside stands for the quote itself.
void TNamedParamsScanner::copyQuoted(QChar quote)
{
    m_out.sql += quote;
    ++m_pos;
    while (!atEnd()) {
        const QChar c = at();
        m_out.sql += c;
        ++m_pos;
        if (c != quote)
            continue;
        if (at() != quote)
            return;
        m_out.sql += c;
        ++m_pos;
    }
}

void TNamedParamsScanner::copyUntil(const QString &end)
{
    const qsizetype found = m_sql.indexOf(end, m_pos);
    const qsizetype stop = found < 0 ? m_sql.size() : found + end.size();
    m_out.sql += QStringView(m_sql).mid(m_pos, stop - m_pos);
    m_pos = stop;
}

QString TNamedParamsScanner::readWord()
{
    const qsizetype start = m_pos;
    while (!atEnd() && namedParamsWordChar(at()))
        ++m_pos;
    return m_sql.mid(start, m_pos - start);
}

// The leading words of a statement that defines a PSQL module, whose text
// holds no parameters of its own.
bool TNamedParamsScanner::definesPsql()
{
    static const QStringList starters = {QStringLiteral("CREATE"), QStringLiteral("ALTER"),
                                         QStringLiteral("RECREATE")};
    static const QStringList modules = {QStringLiteral("PROCEDURE"), QStringLiteral("TRIGGER"),
                                        QStringLiteral("FUNCTION"), QStringLiteral("PACKAGE")};
    const QStringList words = m_sql.simplified().section(u' ', 0, 3).toUpper().split(u' ');
    if (words.isEmpty() || !starters.contains(words.first()))
        return false;
    for (const QString &word : words.mid(1))
        if (modules.contains(word))
            return true;
    return false;
}

TOxalFbNamedSql TNamedParamsScanner::run()
{
    if (definesPsql())
        return {m_sql, {}};
    bool inBlock = false;
    int depth = 0;
    QString previousWord;
    while (!atEnd()) {
        if (copySkipped())
            continue;
        const QChar c = at();
        if (namedParamsWordChar(c)) {
            const QString word = readWord();
            m_out.sql += word;
            const QString upper = word.toUpper();
            if (previousWord == QStringLiteral("EXECUTE") && upper == QStringLiteral("BLOCK"))
                inBlock = true;
            else if (inBlock && depth == 0 && upper == QStringLiteral("AS")) {
                m_out.sql += QStringView(m_sql).mid(m_pos);
                break;
            }
            previousWord = upper;
            continue;
        }
        ++m_pos;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u':' && namedParamsWordChar(at())) {
            m_out.names.append(readWord());
            m_out.sql += u'?';
            continue;
        }
        m_out.sql += c;
    }
    return m_out;
}

} // namespace

TOxalFbNamedSql Oxal_FbNamedParams(const QString &sql)
{
    return TNamedParamsScanner(sql).run();
}
