#pragma once

#include <QString>
#include <QVariant>

class TOxalKbmClientQuery;

// Client queries run with positional "?" parameters. A statement written
// with ":NAME" parameters is bound here one name at a time: every place of
// the name (outside quotes and comments, compared without regard to case)
// becomes "?", and the value goes into the query's parameters at those
// positions among the "?" already there; other names stay as written for
// their own call. False, changing nothing, when the statement names no such
// parameter.
bool Oxal_SetClientParamByName(TOxalKbmClientQuery &query, const QString &name, const QVariant &value);
