#pragma once

#include <QByteArray>
#include <QString>

// A header text with its RFC 2047 encoded words ("=?charset?B?...?=" and
// "=?charset?Q?...?=") decoded; the blanks between two adjacent encoded
// words go, as the standard says. Plain 8-bit text is read as UTF-8, or as
// Latin-1 when it is not valid UTF-8. A word in an unknown charset or with a
// broken encoding stays as written.
QString Oxal_DecodeMailWords(const QByteArray &text);
