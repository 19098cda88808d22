#pragma once

#include <QString>

// Where a backup that a client names may be written: only a plain file name
// (no folder separators, no "..") that stays inside the server's backup
// folder. The full path, or empty with the reason in `error`.
QString Tavrion_BackupFilePath(const QString &backupFolder, const QString &fileName, QString *error);

// Makes `path` a plain file that only the server's user may read (mode 0600),
// creating it (and its folder, 0700) when missing, and never through a
// symbolic link: a link, or anything but a plain file, in its place is
// refused. Called before the engine writes the backup into the file, and
// after, in case it was replaced meanwhile. False with the reason in `error`.
bool Tavrion_SecureBackupFile(const QString &path, QString *error);

// The backup tool switches that a client may send: the services manager
// always makes a full, transportable backup, so only the switches that ask
// for exactly that are accepted. False with the offending switch in `error`.
bool Tavrion_BackupSwitchesAccepted(const QString &switches, QString *error);
