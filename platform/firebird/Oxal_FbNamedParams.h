#pragma once

#include <QString>
#include <QStringList>

// A statement written with ":NAME" parameters, turned into the positional
// `?` form that TOxalFbStatement takes. `names` holds, for each `?` in order,
// the name it stands for, as written; a name used twice appears twice, so
// that one value binds both places.
struct TOxalFbNamedSql
{
    QString sql;
    QStringList names;
};

// Only parameters in the statement's own text are turned: a ":" inside
// quotes, comments, or the body of a PSQL block (the statements after AS of
// an `execute block`, where ":x" names the block's own variable) stays as
// written, and so does the whole text of a statement that defines a
// procedure, trigger, function or package.
TOxalFbNamedSql Oxal_FbNamedParams(const QString &sql);
