#pragma once

#include <QString>

// Text helpers of the mini-HTML format.

// The plain text: "<BR>" and "<HR>" become line breaks, hidden "<Z>" parts go,
// every other tag goes; a "<" without a ">" behind it stays. Entities stay.
QString OxalHTMLStrip(const QString &html);

// Drops every line feed; a carriage return becomes "<BR>" when breaksToTags is
// set and is dropped otherwise.
QString OxalCRToBR(const QString &text, bool breaksToTags);

// Wraps every occurrence of the plain text hiText in the text outside tags in
// "<tag>" and "</tag>", without breaking the tags around it.
QString OxalHTMLWrapPlainText(const QString &html, const QString &hiText, const QString &tag,
                              Qt::CaseSensitivity caseSensitivity);

// Removes every "<tag>" and "</tag>", without regard to case.
QString OxalHTMLRemoveTag(const QString &html, const QString &tag);
