#pragma once

#include <QList>
#include <QString>

class TOxalFbAttachment;

// DDL scripts as isql reads them: statements end with the terminator (";"
// until a `SET TERM` changes it, as PSQL bodies need), a terminator inside a
// string, a quoted name or a comment does not count, and the isql commands
// `COMMIT`, `SET SQL DIALECT`, `SET NAMES` and `SET AUTODDL` are dropped
// (every statement is committed on its own anyway).
struct TOxalFbScriptStatement
{
    QString sql;
    int line = 0;  // where the statement starts, from 1

    bool operator==(const TOxalFbScriptStatement &) const = default;
};

QList<TOxalFbScriptStatement> Oxal_FbSplitScript(const QString &script);

// Runs each statement of a script file in a transaction of its own, so that a
// later statement sees the tables an earlier one made. Stops at the first
// failure with an EOxalFbError naming the file and line.
void Oxal_FbRunScript(const TOxalFbAttachment &attachment, const QString &filePath);
// Every *.sql file of a folder, in the order of their names.
void Oxal_FbRunScriptFolder(const TOxalFbAttachment &attachment, const QString &folder);
