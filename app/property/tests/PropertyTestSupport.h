#pragma once

#include <QString>

// One element of a tagged text as the creditor classes write it.
inline QString Property_Tagged(const QString &tag, const QString &value)
{
    return QStringLiteral("<%1>%2</%1>").arg(tag, value);
}
