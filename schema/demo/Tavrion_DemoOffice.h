#pragma once

#include <QString>

class TOxalFbAttachment;

// Fills a new database with the demo office: runs every *.sql file of
// `sqlFolder` in name order, then upper-cases the login names as the client
// sends them and gives every user without a password `demoPassword` (stored
// as its hash). False, with the reason in `error`, when anything fails.
bool Tavrion_ApplyDemoOffice(const TOxalFbAttachment &database, const QString &sqlFolder,
                             const QString &demoPassword, QString *error);
// The login name of the telephony service's user, as the demo office's SQL
// writes it; it takes the login's form with its password.
inline const QString Tavrion_DemoTelephonyUser = QStringLiteral("telsim");
// Gives the telephony service's user `password` (stored as its hash). False,
// with the reason, when it fails or the password is shorter than 8.
bool Tavrion_SetDemoTelephonyPassword(const TOxalFbAttachment &database, const QString &password, QString *error);
// Points the demo office's document folder (the folder list and the folder
// of new documents) at `folder`. False, with the reason, when it fails.
bool Tavrion_SetDemoDocumentsFolder(const TOxalFbAttachment &database, const QString &folder, QString *error);
// Points the folder where court documents are produced at `folder`. False,
// with the reason, when it fails.
bool Tavrion_SetDemoAutoDocsFolder(const TOxalFbAttachment &database, const QString &folder, QString *error);
// Points the demo office's folder of document templates (the default
// template folder and the templates of its document-template types) at
// `folder`. False, with the reason, when it fails.
bool Tavrion_SetDemoTemplatesFolder(const TOxalFbAttachment &database, const QString &folder, QString *error);
// Points the demo office's e-mail folder (where messages dropped on a case's
// actions are saved) at `folder`. False, with the reason, when it fails.
bool Tavrion_SetDemoEmailFolder(const TOxalFbAttachment &database, const QString &folder, QString *error);
// Points the office's telephony settings at the port its own stand-in listens
// on at this start, while they name the local stand-in (127.0.0.1); settings
// the user pointed at another server stay. False, with the reason, when it
// fails.
bool Tavrion_SetDemoTelephonyPort(const TOxalFbAttachment &database, int port, QString *error);
// Writes the templates of new documents into `folder` (a Word template in
// RTF and a workbook template), keeping any the user changed there, and
// declares the folder as the office's second document folder. False, with
// the reason, when it fails.
bool Tavrion_AddDemoNewDocTemplates(const TOxalFbAttachment &database, const QString &folder, QString *error);
// Gives the workstation's per-user settings file each demo setting it lacks:
// the address of the demo's server on `port`, the actions of the period at
// every start, reminders of due actions on, and the folder of the templates
// of new documents when one is given. A setting the file holds already is
// kept, so a user's own choice outlives the next start. False, with the
// reason, when the file cannot be written.
bool Tavrion_AddDemoWorkstationSettings(const QString &iniFile, int port, QString *error,
                                        const QString &newDocTemplates = QString());
// Gives the application settings file, when it has no section "EMAIL", the
// demo's mail settings: the local demo mailbox on 127.0.0.1 and `mailPort`
// without TLS and without a login, the office as sender, its reply and test
// addresses, groups of 15. A section there already keeps the user's keys; one
// that still names the local mailbox takes `mailPort`, the port the mailbox
// of this start listens on. False, with the reason, when the file cannot be
// written.
bool Tavrion_AddDemoMailSettings(const QString &iniFile, int mailPort, QString *error);
