/*
 * Answers, from a widget's class and place, whether the flat-look painter takes it and which
 * painter draws it. Whether a control qualifies by itself and whether its container qualifies are
 * separate questions, each checked against a set the caller passes in. Container tests use the
 * design parent, found by climbing past plain layout widgets, so that a wrapper does not hide the
 * group box around it. Nothing is stored here, so the functions can be called in any order.
 */
#include "Oxal_XPTables.h"

#include "Oxal_BitBtn.h"
#include "Oxal_ButEditPanel.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_DbEdit.h"
#include "Oxal_DigitsEdit.h"
#include "Oxal_Edit.h"
#include "Oxal_FormF.h"
#include "Oxal_StdCtrls.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>

namespace {

template <class T> bool xpIs(const QObject *object)
{
    return dynamic_cast<const T *>(object) != nullptr;
}

// An exact match, unlike xpIs: a subclass with a meta object of its own fails. The object must not
// be null.
bool xpExactly(const QObject *object, const QMetaObject &meta)
{
    return object->metaObject() == &meta;
}

// Widgets that only hold others, which the window's design does not see.
bool xpIsPlumbing(const QWidget *widget)
{
    // A bare QWidget shown as a window counts as a form, so the climb in Oxal_XPParentOf has to
    // stop at it.
    if (widget->isWindow())
        return false;
    return xpExactly(widget, QWidget::staticMetaObject) || xpIs<QStackedWidget>(widget) || xpIs<QSplitter>(widget);
}

bool xpIsSpeedButton(const QWidget *control)
{
    // The direct parent counts here, not the design parent. A button without a parent passes,
    // since xpIs gives false for null.
    return xpIs<QToolButton>(control) && !xpIs<QToolBar>(control->parentWidget());
}

bool xpIsMemo(const QWidget *control)
{
    return xpIs<QPlainTextEdit>(control) || xpIs<QTextEdit>(control);
}

bool xpNeeds(quint32 set, int member)
{
    return Oxal_InXPSet(set, member);
}

} // namespace

int Oxal_XPTagOf(const QObject *component)
{
    // An action keeps its tag in data(), a widget in a property; in both cases a missing value
    // reads as 0.
    if (const auto *action = qobject_cast<const QAction *>(component))
        return action->data().toInt();
    return component->property("Tag").toInt();
}

bool Oxal_XPIsPanel(const QObject *widget)
{
    // QFrame is matched exactly because labels, splitters and scroll areas derive from it and are
    // not panels.
    return xpExactly(widget, QFrame::staticMetaObject) || xpIs<TOxalPanel>(widget) ||
           xpIs<TOxalButEditPanel>(widget) || xpIs<TOxalDateFromTo>(widget) || xpIs<TOxalCheckedComboBox>(widget);
}

bool Oxal_XPIsForm(const QObject *widget)
{
    const auto *asWidget = qobject_cast<const QWidget *>(widget);
    return asWidget && (asWidget->isWindow() || xpIs<TOxalFormF>(widget) || xpIs<QDialog>(widget) ||
                        xpIs<QMainWindow>(widget));
}

QWidget *Oxal_XPParentOf(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    // A button on a bare page of a stacked widget inside a group box climbs past both and gets the
    // group box. The result is null when nothing but plumbing lies above.
    while (parent && xpIsPlumbing(parent))
        parent = parent->parentWidget();
    return parent;
}

bool Oxal_XPControlTaken(const QWidget *control, TOxalXPControls controls)
{
    if (xpIs<TOxalCustomEdit>(control) || xpIs<TOxalButEditPanel>(control))
        return true;
    // One matching row is enough: a QTextEdit is taken with either xcOxalMemo or xcRichEdit in the
    // set.
    return (xpIsMemo(control) && xpNeeds(controls, xcOxalMemo)) ||
           (xpIs<QComboBox>(control) && xpNeeds(controls, xcCombo)) ||
           (xpIs<QTextEdit>(control) && xpNeeds(controls, xcRichEdit)) ||
           (xpIs<QCheckBox>(control) && xpNeeds(controls, xcCheckBox)) ||
           (xpIs<QRadioButton>(control) && xpNeeds(controls, xcRadioButton)) ||
           (xpIs<TOxalButton>(control) && xpNeeds(controls, xcButton)) ||
           (xpIsSpeedButton(control) && xpNeeds(controls, xcSpeedButton)) ||
           (Oxal_XPIsPanel(control) && xpNeeds(controls, xcPanel)) ||
           (xpIs<QGroupBox>(control) && xpNeeds(controls, xcGroupBox));
}

bool Oxal_XPContainerTaken(const QWidget *control, TOxalXPContainers containers)
{
    const QWidget *parent = Oxal_XPParentOf(control);
    if (!parent)
        return false;
    // A checked combo box qualifies as a container whatever the set holds; every other row needs
    // its member.
    return (xpIs<QToolBar>(parent) && xpNeeds(containers, xccToolbar)) ||
           (xpIs<QGroupBox>(parent) && xpNeeds(containers, xccGroupBox)) ||
           (Oxal_XPIsPanel(parent) && xpNeeds(containers, xccPanel)) ||
           (xpIs<QScrollArea>(parent) && xpNeeds(containers, xccScrollBox)) ||
           ((xpIs<TOxalTabSheet>(parent) || xpIs<QTabWidget>(parent)) && xpNeeds(containers, xccTabSheet)) ||
           xpIs<TOxalCheckedComboBox>(parent) || (Oxal_XPIsForm(parent) && xpNeeds(containers, xccForm));
}

bool Oxal_XPDescends(const QWidget *widget)
{
    // The framework's composite controls own their parts.
    if (xpIs<TOxalButEditPanel>(widget) || xpIs<TOxalCustomDateEdit>(widget) || xpIs<TOxalDateFromTo>(widget) ||
        xpIs<TOxalDbEdit>(widget) || xpIs<TOxalCheckedComboBox>(widget) || xpIs<TOxalTabSheet>(widget) ||
        xpIs<TOxalScrollBox>(widget))
        return true;
    // What the design places on containers belongs to the window as well.
    return Oxal_XPIsForm(widget) || xpIsPlumbing(widget) || Oxal_XPIsPanel(widget) || xpIs<QGroupBox>(widget) ||
           xpIs<QScrollArea>(widget) || xpIs<QTabWidget>(widget) || xpIs<QToolBar>(widget);
}

TOxalXPPainterKind Oxal_XPPainterOf(const QWidget *control)
{
    if (xpIs<QComboBox>(control))
        return xpkCombo;
    if (xpIs<QPushButton>(control) && !xpIs<TOxalBitBtn>(control))
        return xpkButton;
    // Digits edits are edits too, but they fall through to their own look, as bit buttons do
    // above.
    if ((xpIs<TOxalCustomEdit>(control) && !xpIs<TOxalCustomDigitsEdit>(control)) || xpIsMemo(control))
        return xpkEditBorder;
    if (Oxal_XPIsPanel(control))
        return xpkPanel;
    return xpkOwnLook;
}
