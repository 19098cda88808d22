#pragma once

#include "Vell_CodeHighlighter.h"

#include <QSet>
#include <QStringList>

class QTextDocument;

// The token kinds of the SQL lexer, each with its own format.
enum TSqlTokenKind {
    stPlain,
    stKeyword,
    stComment,
    stString,
    stNumber,
    stTableName,
    stFunction,
    stQuotedName,
    stTokenKinds
};

// Colours Firebird SQL for an editor's white background: reserved words,
// "--" comments to the end of the line and "/* */" comments across lines,
// quoted strings and quoted names with doubled quotes, numbers, the
// database's table names and the functions, built-in and added. Words are
// matched without regard to case.
class TSqlHighlighter : public TCodeHighlighter
{
    Q_OBJECT
public:
    explicit TSqlHighlighter(QTextDocument *document);

    static const QTextCharFormat &TokenFormat(TSqlTokenKind kind);
    static bool IsKeyword(const QString &word);
    static bool IsBuiltInFunction(const QString &word);

    // Each change colours the document again.
    void SetTableNames(const QStringList &names);
    void AddFunctionNames(const QStringList &names);
    bool IsTableName(const QString &word) const;
    bool IsFunction(const QString &word) const;

protected:
    void highlightBlock(const QString &text) override;

private:
    // Block state: a "/* */" comment still open at the end of a line.
    enum { OpenBlockComment = 1 };

    TSqlTokenKind wordKind(const QString &word) const;
    int scanWord(const QString &text, int from);

    QSet<QString> m_tableNames;
    QSet<QString> m_functionNames;
};
