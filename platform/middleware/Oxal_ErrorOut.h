#pragma once

#include <QString>

// The routines that answer true or false say why through an optional text:
// this sets it, when the caller asked for it, and answers false.
inline bool Oxal_Fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
