#pragma once

#include "Oxal_FbLogin.h"

#include <QString>

// Backup and restore through the services manager of the engine that holds
// the database: the embedded one for a path, the server's for `host:path`
// (whose backup file names are then on that host). Each call returns when the
// work is done; a failure throws EOxalFbError with Firebird's text.

void Oxal_FbBackup(const QString &database, const QString &backupFile, const TOxalFbLogin &login = {});

enum class EOxalFbRestoreMode { CreateOnly, Replace };
// A new database from a backup; CreateOnly refuses to overwrite an existing file.
void Oxal_FbRestore(const QString &backupFile, const QString &database,
                    EOxalFbRestoreMode mode = EOxalFbRestoreMode::CreateOnly, const TOxalFbLogin &login = {});
