#pragma once

#include <QList>
#include <QtGlobal>

class QAction;
class QString;
class QWidget;
class TOxalImageList;

// Routines over whole groups of controls, actions or menu items. The
// recursive ones visit each control and then, for a container, its child
// widgets in their own order. The framework's edits and buttons are recognised
// with their subclasses; the plain Qt edit and combo box only as themselves.

// Every "<br>", in any letter case, becomes a carriage return.
QString Conv_BrToCR(const QString &Text);

// The application's colours and button look (Appl_Info), as every new window gets them.
void Init_CtrlsLook(const QList<QWidget *> &Controls);
// Whole-text selection on entry for the framework edits (time edits never).
void Set_CtrlsAutoSelect(const QList<QWidget *> &Controls, bool Value);
// Empties edits (numbers to 0, dates to none) and shows "-" on value buttons.
void Clear_CtrlsValues(const QList<QWidget *> &Controls);
// Gives the image list to the framework's buttons and edits with buttons.
void Set_CtrlsImages(const QList<QWidget *> &Controls, TOxalImageList *Images);
void Set_CtrlsEnabled(const QList<QWidget *> &Controls, bool Value);
void Set_CtrlsVisible(const QList<QWidget *> &Controls, bool Value);
void Set_ActionsEnabled(const QList<QAction *> &Actions, bool Value);
void Set_ActionsVisible(const QList<QAction *> &Actions, bool Value);
void Set_ActionsEnabledVisible(const QList<QAction *> &Actions, bool Value);
// Skips null entries; sub-menus are not touched.
void Set_MenuItemsVisible(const QList<QAction *> &Items, bool Value);

// Stacks the controls in one column ending at pixel column Right, from Top over
// Height pixels, neighbours sharing one pixel row; Percents[i] is the height
// share of control i (the last one takes what is left).
void Arrange_BtnsColumn(const QList<QWidget *> &Controls, const QList<int> &Percents, int Width, int Top, int Right,
                        int Height);

