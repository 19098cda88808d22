#pragma once

#include <functional>

class QString;
class QUrl;

// Mini-HTML controls hand web and mail links, and the grids their exported
// files, to the desktop through this hook; tests install their own opener to
// see what would be opened.
using TOxalLinkOpener = std::function<void(const QUrl &)>;
// An opener that also tells whether a program took the address.
using TOxalCheckedLinkOpener = std::function<bool(const QUrl &)>;

// Installs the opener and returns the one it replaces (the desktop's at start;
// an empty opener restores the desktop's).
TOxalLinkOpener Oxal_SetLinkOpener(TOxalLinkOpener opener);
// The same for a checked opener, through which a test plays a desktop that
// has no program for a file.
TOxalCheckedLinkOpener Oxal_SetCheckedLinkOpener(TOxalCheckedLinkOpener opener);

// True for the anchor targets that the desktop opens: http://, https:// and
// mailto: addresses. Every other target, file:// and other schemes included,
// is the program's own and goes to the control's OnAnchorClick.
bool Oxal_IsDesktopLink(const QString &target);

// Opens a desktop link through the installed opener; false, opening nothing,
// for any other target.
bool Oxal_OpenDesktopLink(const QString &target);

// Opens any address through the installed opener, whatever its scheme: for
// controls whose address is their own setting, not a document's anchor;
// false when no program took it.
bool Oxal_OpenLink(const QUrl &url);

// Hands a local file to the installed opener, which opens it with the
// program the desktop associates with it (no shell involved); false when no
// program took it.
bool Oxal_OpenLocalFile(const QString &fileName);
