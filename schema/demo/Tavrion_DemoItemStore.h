#pragma once

#include <QString>

// On the first start, points the workstation's per-user settings file at
// the demo's item store under `root` and gives that store a second one, the
// office's archive "Αρχείο Γραφείου" with the calendar folder "Δικάσιμοι"
// and the contacts folder "Πελάτες Γραφείου", so that the folder picker
// shows two stores. A settings file that names a store already is left as
// it is. False, with the reason, when the store or the file cannot be made.
bool Tavrion_AddDemoItemStore(const QString &iniFile, const QString &root, QString *error);
