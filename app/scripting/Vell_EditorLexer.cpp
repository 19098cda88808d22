/*
 * Ties each lexer to its display name, its file extensions and its highlighter, so a new lexer
 * needs an entry in each of these functions.
 */
#include "Vell_EditorLexer.h"

#include "Vell_PascalHighlighter.h"
#include "Vell_SqlHighlighter.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString Vell_EditorLexerName(TEditorLexer lexer)
{
    switch (lexer) {
    case TEditorLexer::PascalScript:
        return u"Pascal Script"_s;
    case TEditorLexer::Sql:
        return u"SQL"_s;
    // With no default label, the compiler can warn when a new lexer has no case here.
    case TEditorLexer::PlainText:
        break;
    }
    return u"Plain Text"_s;
}

QList<TEditorLexer> Vell_EditorLexers()
{
    return {TEditorLexer::PascalScript, TEditorLexer::Sql, TEditorLexer::PlainText};
}

TEditorLexer Vell_EditorLexerForFile(const QString &name)
{
    // Only the part after the last dot counts, in any case: "Report.v2.PAS" gives "pas".
    const QString extension = QFileInfo(name).suffix().toLower();
    if (extension == "ipas"_L1 || extension == "pas"_L1)
        return TEditorLexer::PascalScript;
    if (extension == "sql"_L1)
        return TEditorLexer::Sql;
    return TEditorLexer::PlainText;
}

TCodeHighlighter *Vell_NewEditorHighlighter(TEditorLexer lexer, QTextDocument *document)
{
    switch (lexer) {
    case TEditorLexer::PascalScript:
        return new TPascalHighlighter(document);
    case TEditorLexer::Sql:
        return new TSqlHighlighter(document);
    case TEditorLexer::PlainText:
        break;
    }
    // Callers must expect null: plain text has no highlighter.
    return nullptr;
}
