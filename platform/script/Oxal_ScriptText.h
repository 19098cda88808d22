#pragma once

#include <QString>
#include <QStringView>

// The text operations the runtime library runs in scripts' loops, where
// Qt's general forms cost more than the work: a search for a short
// needle, and a one-character text.
namespace OxalScriptText {

// Where `needle` first starts in `haystack` at or after `from`, or -1; an
// empty needle is found at `from`.
qsizetype find(QStringView haystack, QStringView needle, qsizetype from = 0);

// The text of one character. Those of Latin-1 share static storage, so
// that s[i] and Chr take no allocation and their copies no reference count.
QString character(char16_t code);

} // namespace OxalScriptText
