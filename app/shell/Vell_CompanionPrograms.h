#pragma once

#include <QString>

// Parts of an entry of the companion programs: title, program, parameters.
inline const QString Vell_CompanionSeparator = QStringLiteral("|||");

// Starts entry `number` (1-based) of the application's companion programs;
// nothing happens for a number outside the list. A program runs with its
// parameters split like a command line and never through a shell; a
// document or shortcut opens through the desktop.
void Vell_RunCompanionProgram(int number);
// Starts the remote-support program "Vell_" + `name` of the application
// folder; false when it is not there.
bool Vell_StartRemoteSupport(const QString &name);
