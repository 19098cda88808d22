#pragma once

#include "Oxal_UCSet.h"

class QObject;
class QWidget;

// Which widgets the flat-look painter takes, after its control and container
// tables, and which painter draws a taken one.

enum TOxalXPPainterKind { xpkOwnLook, xpkCombo, xpkButton, xpkEditBorder, xpkPanel };

// The Tag a window gave a control, a menu or a menu item.
int Oxal_XPTagOf(const QObject *component);
// A panel of the framework's own or a plain frame used as one.
bool Oxal_XPIsPanel(const QObject *widget);
// A window of its own or a framework window.
bool Oxal_XPIsForm(const QObject *widget);
// The parent as the window's design sees it: the plain widgets that only lay
// out or stack others are looked through.
QWidget *Oxal_XPParentOf(const QWidget *control);
bool Oxal_XPControlTaken(const QWidget *control, TOxalXPControls controls);
bool Oxal_XPContainerTaken(const QWidget *control, TOxalXPContainers containers);
// Whether the walk goes on into the widget's own children.
bool Oxal_XPDescends(const QWidget *widget);
TOxalXPPainterKind Oxal_XPPainterOf(const QWidget *control);
