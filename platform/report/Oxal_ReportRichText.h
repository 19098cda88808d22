#pragma once

#include <QString>

class QTextDocument;

// The rich texts of templates: RTF with "[…]" expressions in it, read with
// the platform's RTF reader into a text document for layout.
namespace OxalReportRichText {

// A value as RTF text: its braces and backslashes escaped, its line breaks
// as paragraph marks.
QString quoted(const QString &value);
// True when the text begins as RTF does.
bool looksLikeRtf(const QString &text);
// Letters beyond ASCII are read as their Unicode numbers, so that a Greek
// name reads the same whatever code page the RTF declares. False, with the
// reader's reason in `error`, for a text that is no RTF.
bool read(const QString &rtf, QTextDocument &document, QString *error = nullptr);
QString plainText(const QString &rtf);

} // namespace OxalReportRichText
