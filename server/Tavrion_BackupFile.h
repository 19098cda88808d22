#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Where a backup that a client names may be written: only a plain file name
// (no folder separators, no "..", not the name of an unfinished backup) that
// stays inside the server's backup folder. The full path, or empty with the
// reason in `error`.
QString Tavrion_BackupFilePath(const QString &backupFolder, const QString &fileName, QString *error);

// A backup is written into a hidden file of the same folder and renamed over
// the named file only once it has succeeded, so that a failed or interrupted
// backup leaves the earlier file of that name as it was.
QString Tavrion_UnfinishedBackupPath(const QString &path);

// On a Firebird server the engine writes the backup on its own host, where
// this process can neither rename a file nor always see which names are
// taken; so each backup there gets a new name, the one asked for with the
// time it started ("office.fbk" at 17:52:03 becomes
// "office_20261225_175203.fbk"), and the earlier file of the asked name stays
// whole whatever becomes of the new one. `isTaken` says whether a name is
// known to be in use; a counter follows the time until it is not.
QString Tavrion_StampedBackupPath(const QString &path, const QDateTime &start,
                                  const std::function<bool(const QString &)> &isTaken);

// Whether `path` may become the backup: missing, or a plain file (an earlier
// backup), never a symbolic link or anything else. False with the reason in
// `error`.
bool Tavrion_BackupTargetAccepted(const QString &path, QString *error);

// Makes `partial` an empty file that only the server's user may read (mode
// 0600), in its folder (made 0700 when missing), for the engine to write the
// backup into; whatever was there goes first. False with the reason in `error`.
bool Tavrion_CreateUnfinishedBackup(const QString &partial, QString *error);

// The finished backup in `partial` becomes `path`: made 0600 again (in case
// it was replaced meanwhile, by a plain file only), flushed to the disk and
// renamed over the earlier file. False with the reason in `error`.
bool Tavrion_FinishBackup(const QString &partial, const QString &path, QString *error);

// Removes the files that unfinished backups left in the folder (the server
// was stopped while one ran). The names removed.
QStringList Tavrion_ClearUnfinishedBackups(const QString &backupFolder);

// The backup tool switches that a client may send: the services manager
// always makes a full, transportable backup, so only the switches that ask
// for exactly that are accepted. False with the offending switch in `error`.
bool Tavrion_BackupSwitchesAccepted(const QString &switches, QString *error);
