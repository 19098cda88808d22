#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QTextDocument;

// The formatted texts the product keeps as RTF in its columns (internal
// e-mails, instant messages, the free text of composed documents) read into
// and written from a QTextDocument. The subset: bold, italic, underline,
// font and size, text colour and background, paragraph alignment, left
// indent and paragraph background, Unicode and code page 1253 characters.
//
// Character formats carry a font family and a point size always, and bold,
// italic, underline and the colours only when they are on, so that a format
// switched on and off again is equal to the one it started as. A paragraph's
// left indent is kept in pixels (15 twips each).

// RTF comes from other users: nesting deeper than this is refused.
inline constexpr int EkRichTextMaxGroupDepth = 256;
// A paragraph's left indent in pixels, as RTF twips.
inline constexpr int EkRichTextTwipsPerPixel = 15;
// The largest RTF read when the caller names no size of its own.
inline constexpr qsizetype EkRichTextDefaultMaxBytes = 16 * 1024 * 1024;

// Replaces the document's content with the RTF. Pictures, embedded objects
// and field instructions are skipped (a field shows its last result only).
// False, with the document empty and the reason in `error`, for bytes that
// are not RTF, longer than `maxBytes` or nested too deep.
bool Ek_RtfToDocument(const QByteArray &rtf, QTextDocument &document, QString *error = nullptr,
                      qsizetype maxBytes = EkRichTextDefaultMaxBytes);

// The document as RTF in code page 1253 (other characters as \uN), with each
// font and colour in use written once.
QByteArray Ek_DocumentToRtf(const QTextDocument &document);

// The document's text, one line per paragraph joined by "\n", without the
// places of pictures.
QString Ek_DocumentPlainText(const QTextDocument &document);
