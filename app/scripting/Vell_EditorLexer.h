#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;
class TCodeHighlighter;

// The lexers that an editor tab may show its text with.
enum class TEditorLexer { PascalScript, Sql, PlainText };

// The lexer's name, as the lexer button and the "Available Syntaxes" menu show it.
QString Vell_EditorLexerName(TEditorLexer lexer);
// Every lexer, in the menu's order.
QList<TEditorLexer> Vell_EditorLexers();
// The lexer of a file by its extension: "ipas" and "pas" Pascal Script,
// "sql" SQL, anything else plain text.
TEditorLexer Vell_EditorLexerForFile(const QString &name);
// The lexer's highlighter on `document` (owned by it); none for plain text.
TCodeHighlighter *Vell_NewEditorHighlighter(TEditorLexer lexer, QTextDocument *document);
