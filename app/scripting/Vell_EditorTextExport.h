#pragma once

#include <QByteArray>
#include <QString>

class QPlainTextEdit;

// The editor's text with the colours and weights that its lexer gives the
// tokens, on the editor's own background, for the exports.

// A page of HTML: one <pre>, a <span style="color:#rrggbb"> for each coloured run.
QString Vell_EditorTextAsHtml(const QPlainTextEdit &editor, const QString &title);
// An RTF document in the editor's font: a colour table, a \cf run for each
// coloured one, the page's background as the editor's; letters beyond ASCII
// as \u escapes, so that any reader keeps the Greek.
QByteArray Vell_EditorTextAsRtf(const QPlainTextEdit &editor);
