#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// A typed value kept in a free-text memo as a line "<prefix>…<key>…<marker><value>":
// the first line that begins with the prefix and holds the key, the text after
// the last marker that follows the key, without enclosing braces, converted
// by the kind ("STR", "STRNUM", "FLOAT", "INT", "DATE"). Any other kind
// answers `value` as it came. "INT" with a text that is no whole number
// raises EOxalConvertError; the caller decides what that means.
QVariant Vell_GetFromCIMemo(const QString &text, const QString &prefix, const QString &key, const QString &marker,
                            const QString &kind, const QVariant &value = {});
// The same over a memo already split into lines, as the document engine
// passes the lines of the memo it chose.
QVariant Vell_GetFromCIMemo(const QStringList &lines, const QString &prefix, const QString &key, const QString &marker,
                            const QString &kind, const QVariant &value = {});
