/*
 * Finds one value in a memo's lines and converts it to the requested kind. The text overload
 * splits the memo at any style of line break and hands over to the list overload, which searches,
 * strips braces and then converts.
 */
#include "Vell_CIMemo.h"

#include <Oxal_SafeConvert.h>
#include <Oxal_Types.h>

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxValueLength = 255;

// A line with the right prefix but no key or marker is skipped and the search goes on. An empty
// prefix finds nothing, as it would otherwise match every line.
QString valueText(const QStringList &lines, const QString &prefix, const QString &key, const QString &marker)
{
    if (prefix.isEmpty())
        return {};
    for (const QString &line : lines) {
        if (!line.startsWith(prefix))
            continue;
        const qsizetype keyAt = line.indexOf(key);
        if (keyAt < 0)
            continue;
        const QString afterKey = line.mid(keyAt + key.size(), MaxValueLength);
        // With marker ":" the rest "a: b: {5}" yields "{5}". Only the 255 characters after the key
        // are searched.
        const qsizetype markerAt = afterKey.lastIndexOf(marker);
        if (markerAt < 0)
            continue;
        return afterKey.mid(markerAt + marker.size(), MaxValueLength).trimmed();
    }
    return {};
}

// A closing brace is dropped only together with an opening one: "{5}" becomes "5", but "5}" stays.
QString withoutBraces(QString text)
{
    if (text.startsWith(u'{')) {
        text = text.mid(1, MaxValueLength);
        if (text.endsWith(u'}'))
            text.chop(1);
    }
    return text;
}

// Empty text counts as 0, while "12.5" or a number too large for int raises the error.
int wholeNumber(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw EOxalConvertError(u"'%1' is not a valid integer value"_s.arg(text));
    return number;
}

} // namespace

QVariant Vell_GetFromCIMemo(const QString &text, const QString &prefix, const QString &key, const QString &marker,
                            const QString &kind, const QVariant &value)
{
    return Vell_GetFromCIMemo(text.split(QRegularExpression(u"\r\n|\r|\n"_s)), prefix, key, marker, kind, value);
}

QVariant Vell_GetFromCIMemo(const QStringList &lines, const QString &prefix, const QString &key, const QString &marker,
                            const QString &kind, const QVariant &value)
{
    const QString found = withoutBraces(valueText(lines, prefix, key, marker));
    const QString upperKind = kind.toUpper();
    if (upperKind == u"STR"_s)
        return found;
    if (upperKind == u"STRNUM"_s)
        return QString(found).remove(u' ');
    if (upperKind == u"FLOAT"_s)
        return found.isEmpty() ? QVariant(0) : QVariant(Oxal_SafeVarToFloat(found));
    if (upperKind == u"INT"_s)
        return wholeNumber(found);
    if (upperKind == u"DATE"_s)
        return Oxal_Safe_StrToDate(found);
    return value;
}
