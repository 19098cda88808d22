#include "Vell_SqlHighlighter.h"

#include "Vell_EditorStyles.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Firebird identifiers may hold "$" after their first letter (RDB$DATABASE).
constexpr QStringView sqlIdentifierExtra = u"$";

void sqlAddUpper(QSet<QString> &set, const QStringList &words)
{
    for (const QString &word : words) {
        if (!word.isEmpty())
            set.insert(word.toUpper());
    }
}

} // namespace

TSqlHighlighter::TSqlHighlighter(QTextDocument *document)
    : TCodeHighlighter(document, TEditorLexer::Sql)
{
}

const QTextCharFormat &TSqlHighlighter::TokenFormat(TSqlTokenKind kind)
{
    return TEditorStyles::Shared().Format(TEditorLexer::Sql, kind);
}

bool TSqlHighlighter::IsKeyword(const QString &word)
{
    static const QSet<QString> words = {
        u"ACTIVE"_s, u"ADD"_s, u"AFTER"_s, u"ALL"_s, u"ALTER"_s, u"AND"_s, u"ANY"_s, u"AS"_s, u"ASC"_s,
        u"ASCENDING"_s, u"AT"_s, u"AUTONOMOUS"_s, u"BEFORE"_s, u"BEGIN"_s, u"BETWEEN"_s, u"BIGINT"_s, u"BLOB"_s,
        u"BLOCK"_s, u"BOOLEAN"_s, u"BOTH"_s, u"BY"_s, u"CASCADE"_s, u"CASE"_s, u"CHAR"_s, u"CHARACTER"_s,
        u"CHECK"_s, u"COLLATE"_s, u"COLUMN"_s, u"COMMIT"_s, u"COMPUTED"_s, u"CONSTRAINT"_s, u"CONTAINING"_s,
        u"CREATE"_s, u"CROSS"_s, u"CURRENT_DATE"_s, u"CURRENT_TIME"_s, u"CURRENT_TIMESTAMP"_s,
        u"CURRENT_USER"_s, u"CURSOR"_s, u"DATE"_s, u"DECIMAL"_s, u"DECLARE"_s, u"DEFAULT"_s, u"DELETE"_s,
        u"DESC"_s, u"DESCENDING"_s, u"DISTINCT"_s, u"DO"_s, u"DOMAIN"_s, u"DOUBLE"_s, u"DROP"_s, u"ELSE"_s,
        u"END"_s, u"ESCAPE"_s, u"EXCEPTION"_s, u"EXECUTE"_s, u"EXISTS"_s, u"EXIT"_s, u"FETCH"_s, u"FIRST"_s,
        u"FLOAT"_s, u"FOR"_s, u"FOREIGN"_s, u"FROM"_s, u"FULL"_s, u"FUNCTION"_s, u"GENERATOR"_s, u"GRANT"_s,
        u"GROUP"_s, u"HAVING"_s, u"IF"_s, u"IN"_s, u"INACTIVE"_s, u"INDEX"_s, u"INNER"_s, u"INSERT"_s,
        u"INTEGER"_s, u"INTO"_s, u"IS"_s, u"JOIN"_s, u"KEY"_s, u"LAST"_s, u"LEADING"_s, u"LEFT"_s, u"LIKE"_s,
        u"MATCHING"_s, u"MERGE"_s, u"NATURAL"_s, u"NOT"_s, u"NULL"_s, u"NULLS"_s, u"NUMERIC"_s, u"OF"_s,
        u"ON"_s, u"OR"_s, u"ORDER"_s, u"OUTER"_s, u"OVER"_s, u"PARTITION"_s, u"PLAN"_s, u"POSITION"_s,
        u"PRECISION"_s, u"PRIMARY"_s, u"PROCEDURE"_s, u"REFERENCES"_s, u"RETURNING"_s, u"RETURNS"_s,
        u"REVOKE"_s, u"RIGHT"_s, u"ROLLBACK"_s, u"ROWS"_s, u"SELECT"_s, u"SEQUENCE"_s, u"SET"_s,
        u"SIMILAR"_s, u"SKIP"_s, u"SMALLINT"_s, u"SOME"_s, u"STARTING"_s, u"SUSPEND"_s, u"TABLE"_s,
        u"THEN"_s, u"TIME"_s, u"TIMESTAMP"_s, u"TO"_s, u"TRAILING"_s, u"TRIGGER"_s, u"UNION"_s, u"UNIQUE"_s,
        u"UPDATE"_s, u"USER"_s, u"USING"_s, u"VALUES"_s, u"VARCHAR"_s, u"VARIABLE"_s, u"VIEW"_s, u"WHEN"_s,
        u"WHERE"_s, u"WHILE"_s, u"WITH"_s,
    };
    return words.contains(word.toUpper());
}

bool TSqlHighlighter::IsBuiltInFunction(const QString &word)
{
    static const QSet<QString> functions = {
        u"ABS"_s, u"AVG"_s, u"CAST"_s, u"CEILING"_s, u"CHAR_LENGTH"_s, u"COALESCE"_s, u"COUNT"_s,
        u"DATEADD"_s, u"DATEDIFF"_s, u"DECODE"_s, u"EXTRACT"_s, u"FLOOR"_s, u"GEN_ID"_s, u"IIF"_s,
        u"LIST"_s, u"LOWER"_s, u"LPAD"_s, u"MAX"_s, u"MIN"_s, u"MOD"_s, u"NULLIF"_s, u"OVERLAY"_s,
        u"REPLACE"_s, u"ROUND"_s, u"RPAD"_s, u"SUBSTRING"_s, u"SUM"_s, u"TRIM"_s, u"TRUNC"_s, u"UPPER"_s,
    };
    return functions.contains(word.toUpper());
}

void TSqlHighlighter::SetTableNames(const QStringList &names)
{
    m_tableNames.clear();
    sqlAddUpper(m_tableNames, names);
    rehighlight();
}

void TSqlHighlighter::AddFunctionNames(const QStringList &names)
{
    sqlAddUpper(m_functionNames, names);
    rehighlight();
}

bool TSqlHighlighter::IsTableName(const QString &word) const
{
    return m_tableNames.contains(word.toUpper());
}

bool TSqlHighlighter::IsFunction(const QString &word) const
{
    return IsBuiltInFunction(word) || m_functionNames.contains(word.toUpper());
}

void TSqlHighlighter::highlightBlock(const QString &text)
{
    setCurrentBlockState(-1);
    const QString blockEnd = u"*/"_s;
    int pos = 0;
    if (previousBlockState() == OpenBlockComment)
        pos = FinishBlockComment(text, 0, 0, blockEnd, OpenBlockComment, TokenFormat(stComment));
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        const QChar next = pos + 1 < text.size() ? text.at(pos + 1) : QChar();
        if (c == u'-' && next == u'-')
            pos = ScanToLineEnd(text, pos, TokenFormat(stComment));
        else if (c == u'/' && next == u'*')
            pos = FinishBlockComment(text, pos, pos + 2, blockEnd, OpenBlockComment, TokenFormat(stComment));
        else if (c == u'\'')
            pos = ScanQuoted(text, pos, c, TokenFormat(stString));
        else if (c == u'"')
            pos = ScanQuoted(text, pos, c, TokenFormat(stQuotedName));
        else if (c.isDigit())
            pos = ScanDecimal(text, pos, TokenFormat(stNumber));
        else if (IsWordStart(c))
            pos = scanWord(text, pos);
        else
            setFormat(pos++, 1, TokenFormat(stPlain));
    }
}

// The dictionary's table names before everything else, so that no table
// reads as a word of the language.
TSqlTokenKind TSqlHighlighter::wordKind(const QString &word) const
{
    if (IsTableName(word))
        return stTableName;
    if (IsFunction(word))
        return stFunction;
    return IsKeyword(word) ? stKeyword : stPlain;
}

int TSqlHighlighter::scanWord(const QString &text, int from)
{
    const int pos = WordEnd(text, from, sqlIdentifierExtra);
    setFormat(from, pos - from, TokenFormat(wordKind(text.mid(from, pos - from))));
    return pos;
}
