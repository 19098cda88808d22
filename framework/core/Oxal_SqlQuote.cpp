/*
 * Doubles each apostrophe in a copy of the value; the literal function then adds the outer quotes.
 */
#include "Oxal_SqlQuote.h"

#include <QString>

QString Oxal_SqlDoubleQuotes(QStringView value)
{
    QString result = value.toString();
    result.replace(QStringLiteral("'"), QStringLiteral("''"));
    return result;
}

QString Oxal_SqlStringLiteral(QStringView value)
{
    return u'\'' + Oxal_SqlDoubleQuotes(value) + u'\'';
}
