#pragma once

#include <QStringList>

#include <functional>

// What scripts open and start never passes through a shell: documents,
// folders and addresses go to the desktop opener (Oxal_SetLinkOpener's hook),
// executable files are started with an argument list of their own through
// the program starter, which tests replace.
using TOxalProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;

// Installs the starter and returns the one it replaces (at start, and after
// an empty one, the detached start of the process).
TOxalProgramStarter Oxal_SetProgramStarter(TOxalProgramStarter starter);

// Opens `target`: an address (a scheme of two letters or more) as it is, an
// executable file or a program of the search path started with `params`
// split as a command line would be (quotes keep spaces), anything else as
// the file URL of its full path.
void Oxal_ScriptShellOpen(const QString &target, const QString &params);
