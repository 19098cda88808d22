#pragma once

#include <QString>
#include <QStringList>

// A statement whose ":NAME" parameters became "?" ones, with the names in
// the order they stand (a name used twice is listed twice, upper-cased).
// Colons inside quoted texts, quoted names and comments are left alone.
struct TOxalKbmDbStatement
{
    QString sql;
    QStringList names;
};

TOxalKbmDbStatement Oxal_KbmDbPositional(const QString &sql);
// The distinct names, in the order they first stand.
QStringList Oxal_KbmDbParamNames(const QString &sql);
