/*
 * Cuts a script into statements in one pass over its characters, then runs them one by one. The
 * splitter copies text into m_current until it meets the terminator outside quotes and comments;
 * finishStatement then keeps the text, drops it, or takes a new terminator from it. The line noted
 * at a statement's first character goes with it, so that a failure while running can name its
 * place in the file.
 */
#include "Oxal_FbScript.h"

#include "Oxal_FbError.h"
#include "Oxal_FbQuery.h"
#include "Oxal_FbTransaction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// An empty m_current means that no statement has begun: take and skipUntil then move on and count
// lines without keeping spaces or comments. The script is held by reference and must outlive the
// splitter.
class ScriptSplitter
{
public:
    explicit ScriptSplitter(const QString &script) : m_script(script) {}

    QList<TOxalFbScriptStatement> split()
    {
        while (m_at < m_script.size()) {
            if (startsWith(m_terminator))
                endStatement();
            else if (startsWith(u"--"))
                skipUntil(u"\n", false);
            else if (startsWith(u"/*"))
                skipUntil(u"*/", true);
            else if (startsWith(u"'") || startsWith(u"\""))
                takeQuoted(m_script.at(m_at));
            else
                take(1);
        }
        // The last statement may end with the script instead of a terminator.
        finishStatement();
        return m_statements;
    }

private:
    bool startsWith(QStringView text) const { return QStringView(m_script).mid(m_at).startsWith(text); }

    // Text before the first real character of a statement (spaces, comments)
    // is left out, so the line number points at the statement itself.
    void take(qsizetype count)
    {
        for (qsizetype end = m_at + count; m_at < end && m_at < m_script.size(); ++m_at) {
            const QChar c = m_script.at(m_at);
            if (m_current.isEmpty() && c.isSpace()) {
                countLine(c);
                continue;
            }
            // Noted before countLine, which may move m_line on.
            if (m_current.isEmpty())
                m_currentLine = m_line;
            countLine(c);
            m_current.append(c);
        }
    }

    void countLine(QChar c)
    {
        if (c == u'\n')
            ++m_line;
    }

    void skipUntil(QStringView end, bool includeEnd)
    {
        qsizetype stop = m_script.indexOf(end, m_at + 2);
        stop = stop < 0 ? m_script.size() : stop + (includeEnd ? end.size() : 0);
        if (m_current.isEmpty()) {
            for (; m_at < stop; ++m_at)
                countLine(m_script.at(m_at));
        } else {
            // A comment inside a statement stays in its text, and a terminator within it is copied
            // like any other character.
            take(stop - m_at);
        }
    }

    void takeQuoted(QChar quote)
    {
        take(1);
        while (m_at < m_script.size()) {
            const bool closes = m_script.at(m_at) == quote;
            take(1);
            // In 'it''s' the quote after "it" is followed by another, so both are taken and the
            // text goes on; the one after "s" closes it. A quote never closed takes the rest of
            // the script.
            if (closes && !(m_at < m_script.size() && m_script.at(m_at) == quote))
                return;
            if (closes)
                take(1); // a doubled quote stands for itself
        }
    }

    void endStatement()
    {
        // The terminator is left out of the statement. It holds no line break, being ";" or a run
        // of non-space characters from SET TERM, so no line is counted here.
        m_at += m_terminator.size();
        finishStatement();
    }

    void finishStatement()
    {
        const QString sql = m_current.trimmed();
        m_current.clear();
        // Nothing is left between two terminators in a row, or after the last one.
        if (sql.isEmpty())
            return;
        // With ";" in force, "SET TERM ^ ;" arrives here as "SET TERM ^" and makes "^" the
        // terminator; "SET TERM ; ^" later arrives as "SET TERM ;" and restores it.
        static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        // The whole text must match: "COMMIT WORK" is dropped, while a statement that only begins
        // with COMMIT, such as "COMMIT RETAIN", is kept.
        static const QRegularExpression isqlOnly(
            QStringLiteral(R"(^(COMMIT(\s+WORK)?|SET\s+(SQL\s+DIALECT|NAMES|AUTODDL)\s.*)$)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        if (const QRegularExpressionMatch term = setTerm.match(sql); term.hasMatch())
            m_terminator = term.captured(1);
        else if (!isqlOnly.match(sql).hasMatch())
            m_statements.append({sql, m_currentLine});
    }

    const QString &m_script;
    qsizetype m_at = 0;
    int m_line = 1;
    int m_currentLine = 1;
    QString m_terminator = QStringLiteral(";");
    QString m_current;
    QList<TOxalFbScriptStatement> m_statements;
};

} // namespace

QList<TOxalFbScriptStatement> Oxal_FbSplitScript(const QString &script)
{
    return ScriptSplitter(script).split();
}

void Oxal_FbRunScript(const TOxalFbAttachment &attachment, const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EOxalFbError(QStringLiteral("cannot read the script %1: %2").arg(filePath, file.errorString()));
    const QString script = QString::fromUtf8(file.readAll());
    for (const TOxalFbScriptStatement &statement : Oxal_FbSplitScript(script)) {
        // Covers the commit as well as the execution, so that an error raised only at commit also
        // gets its file and line. The statements before it stay committed.
        try {
            TOxalFbTransaction transaction(attachment);
            Oxal_FbExecute(transaction, statement.sql);
            transaction.commit();
        } catch (const EOxalFbError &error) {
            // The error code is passed on, so that callers can still tell failures apart by it.
            throw EOxalFbError(QStringLiteral("%1, line %2: %3").arg(filePath).arg(statement.line).arg(error.message()),
                               error.gdsCode());
        }
    }
}

void Oxal_FbRunScriptFolder(const TOxalFbAttachment &attachment, const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw EOxalFbError(QStringLiteral("no script folder %1").arg(folder));
    // Names sort as text, so "10.sql" runs before "2.sql"; numbered scripts need leading zeros. A
    // failure in one script keeps the later ones from running.
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        Oxal_FbRunScript(attachment, dir.filePath(name));
}
