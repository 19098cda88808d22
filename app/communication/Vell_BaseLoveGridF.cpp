/*
 * Builds the frame of the favourites window: a tool bar, four actions with their keys, and a guard
 * on closing. Escape or the exit action runs ExitLExecute, which calls CloseWindow; FormCloseQuery
 * then asks the user while the lock action is checked.
 */
#include "Vell_BaseLoveGridF.h"

#include <Oxal_Alert.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

QAction *loveAction(QObject *parent, const QString &name, const QString &caption, const QString &hint = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    return action;
}

} // namespace

TBaseLoveGridF::TBaseLoveGridF(QWidget *parent)
    : TVell_FormF(parent)
    , ToolBar1(new TOxalWrappingToolBar(this))
    , refreshL(loveAction(this, u"refreshL"_s, u"Ανανέωση"_s, u"Ανανέωση από τη Βάση"_s))
    , ExitL(loveAction(this, u"ExitL"_s, u"Έξοδος"_s))
    , LockWindL(loveAction(this, u"LockWindL"_s, u"Κλείδωμα"_s, u"Προστασία του Καταλόγου από κλείσιμο"_s))
    , DeleteL(loveAction(this, u"DeleteL"_s, u"Διαγραφή"_s))
{
    ToolBar1->setObjectName(u"ToolBar1"_s);
    refreshL->setShortcut(QKeySequence(Qt::Key_F5));
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    LockWindL->setCheckable(true);
    for (QAction *action : {refreshL, ExitL, LockWindL, DeleteL}) {
        // With this context F5 and Escape work only while the focus is inside this window, which
        // needs the action added to the window itself.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(ExitL, &QAction::triggered, this, &TBaseLoveGridF::ExitLExecute);
}

void TBaseLoveGridF::FormCloseQuery(bool &CanClose)
{
    // The base class decides first, and its refusal stands without a question.
    TVell_FormF::FormCloseQuery(CanClose);
    if (!CanClose || !LockWindL->isChecked())
        return;
    constexpr int yes = 1;
    // Only result 1, the first button, lets the window close.
    CanClose = OxalMessageDlg(u"Θέλετε όντως να κλείσει ο Κατάλογος;"_s, mtaConfirmation,
                              {u"&Ναί"_s, u"^Ά&κυρο"_s}, 2) == yes;
}

void TBaseLoveGridF::ExitLExecute()
{
    CloseWindow();
}
