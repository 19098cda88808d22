#pragma once

class QAction;
class QString;
class QWidget;

// A named action of a window, its caption also its hint, whose key works
// anywhere inside that window.
QAction *Vell_WindowAction(QWidget *owner, const char *name, const QString &caption);
