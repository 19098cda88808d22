#pragma once

#include <QString>

// Where a backup that a client names may be written: only a plain file name
// (no folder separators, no "..") that stays inside the server's backup
// folder. The full path, or empty with the reason in `error`.
QString Tavrion_BackupFilePath(const QString &backupFolder, const QString &fileName, QString *error);

// The backup tool switches that a client may send: the services manager
// always makes a full, transportable backup, so only the switches that ask
// for exactly that are accepted. False with the offending switch in `error`.
bool Tavrion_BackupSwitchesAccepted(const QString &switches, QString *error);
