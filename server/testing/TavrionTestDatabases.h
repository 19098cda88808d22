#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Fresh test databases made once and copied: making one from the schema
// scripts (and filling the demo office) takes seconds, and the test programs
// make hundreds of them. A made database is kept under its key in the
// build's cache folder, so that every later test program with the same
// scripts copies it; the key must change whenever what made it changes.
//
// `build` makes the database at the path it is given (a temporary name in
// the cache) and answers false with the reason in `error`. Two programs that
// build the same key at once both succeed; one copy is kept.
bool Tavrion_CopyTestDatabase(const QString &key, const QString &target,
                              const std::function<bool(const QString &path, QString *error)> &build, QString *error);

// A key from the names and contents of the files, in the order given, and
// the texts that also shaped the database.
QString Tavrion_TestDatabaseKey(const QStringList &files, const QStringList &texts);
