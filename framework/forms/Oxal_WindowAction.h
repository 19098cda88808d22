#pragma once

#include <QString>

class QAction;
class QWidget;

// A named action of a window, its caption also its tip, whose shortcut
// answers only inside that window.
QAction *Oxal_NewWindowAction(QWidget *owner, const char *name, const QString &caption);
