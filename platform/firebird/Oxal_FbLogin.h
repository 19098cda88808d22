#pragma once

#include <QString>

// Who attaches. The embedded engine takes the user name as given and checks
// no password; a Firebird server (`host:path`) checks both.
struct TOxalFbLogin
{
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
};
