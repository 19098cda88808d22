#pragma once

#include <QString>

class QPlainTextEdit;

// The editor's text as a page of HTML with the colours and weights that its
// lexer gives the tokens, on the editor's own background: one <pre>, a
// <span style="color:#rrggbb"> for each coloured run.
QString Vell_EditorTextAsHtml(const QPlainTextEdit &editor, const QString &title);
