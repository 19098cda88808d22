#pragma once

#include <QString>

// Gives the workstation's private folder (the folder of its per-user
// settings file `iniFile`) the demo's stored property-search criteria, the
// town "Λάρισα" ticked, unless the user already keeps criteria there. False,
// with the reason, when the file cannot be written.
bool Tavrion_AddDemoPropertyCriteria(const QString &iniFile, QString *error);

// The demo's parameter file of the collection progress, "Αιγαίου ανά θέμα.pro":
// the collection cases by subject, each batch split by its subject, unless
// the folder already has one of that name.
bool Tavrion_AddDemoCollProgressParams(const QString &iniFile, QString *error);
