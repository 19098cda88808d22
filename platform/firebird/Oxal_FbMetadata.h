#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TOxalFbTransaction;

// Names from outside (a client, a settings file) are looked up in the
// database's own metadata before they reach any SQL text. A name matches as
// given or, as Firebird stores unquoted names, in upper case; each function
// answers the name as the database stores it. Failures throw EOxalFbError.

std::optional<QString> Oxal_FbFindTable(TOxalFbTransaction &transaction, const QString &name);
// The columns of a table (use a name Oxal_FbFindTable gave), in their order.
QStringList Oxal_FbTableColumns(TOxalFbTransaction &transaction, const QString &table);
std::optional<QString> Oxal_FbFindGenerator(TOxalFbTransaction &transaction, const QString &name);

// Advances generator `name` by `step` and answers its new value: the last of
// the `step` values reserved, the first being value - step + 1. Nothing
// (and nothing changed) when the database has no such generator. A generator
// is outside transactions: a rollback does not give the values back.
std::optional<qint64> Oxal_FbNextGeneratorValue(TOxalFbTransaction &transaction, const QString &name,
                                                qint64 step = 1);

// `name` as a quoted identifier, for a name the metadata gave.
QString Oxal_FbQuoteIdentifier(const QString &name);
