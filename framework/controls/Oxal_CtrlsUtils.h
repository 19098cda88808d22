#pragma once

#include <QList>
#include <QtGlobal>

class QAbstractButton;
class QAction;
class QIcon;
class QLabel;
class QString;
class QWidget;
class TOxalBitBtn;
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
// The picture of the application's small shared list at the index
// (Oxal_ApplImages.h), for an action of a menu or tool bar; none while the
// program has no list.
QIcon Oxal_MainImageIcon(int index);
// The button shows that picture of the application's small shared list
// beside its caption, so that it says what it does while it has no caption.
void Oxal_GiveMainImage(TOxalBitBtn &button, int index);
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

// Gives every caption of one column the width of the widest of them, and at
// least Width: the editors beside them start on one line and no caption is cut
// whatever the font.
void Align_CaptionsColumn(const QList<QLabel *> &Captions, int Width);

// Widens, on a holder whose children stand at designed places, every caption,
// check box or editor too narrow for its text in the running font, and moves
// what stands to the right of it by as much: the columns keep their order and
// nothing is cut. Returns the holder's new content size.
QSize Widen_PlacedControls(QWidget *Holder);

// The action that pops up a window's tools menu has a hint and no caption: its
// tool bar button reads "...", and a menu listing it (the tool bar's overflow
// among them) shows the hint.
void Set_ToolsMenuCaption(QAction *Action);

// Breaks the caption of a check box or button into lines at word ends, each
// no wider than Width in the button's font: a long caption stays whole in a
// narrow column.
void Set_WrappedCaption(QAbstractButton *Button, const QString &Caption, int Width);
