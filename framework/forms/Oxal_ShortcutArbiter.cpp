/*
 * Listens to the application's focus changes and switches main window actions out of the
 * application-wide context while a focused widget, or a holder above it, has an action with the
 * same key. Each change first restores what the last one altered, then works out the clashes
 * afresh.
 */
#include "Oxal_ShortcutArbiter.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QSet>
#include <QWidget>

namespace {

bool hasKey(const QAction *action)
{
    return !action->shortcuts().isEmpty();
}

// Whether a key of the action answers with the focus on `focused`, the action
// being one of `holder`'s.
bool reaches(const QAction *action, const QWidget *holder, const QWidget *focused)
{
    // The walk in WindowActionsReaching never leaves the focused window, so a window-wide action
    // found there always answers. An application-wide one is not counted.
    switch (action->shortcutContext()) {
    case Qt::WidgetShortcut: return holder == focused;
    case Qt::WidgetWithChildrenShortcut:
    case Qt::WindowShortcut: return true;
    default: return false;
    }
}

} // namespace

TOxalShortcutArbiter::TOxalShortcutArbiter(QWidget &mainWindow)
    : QObject(&mainWindow)
    , m_main(mainWindow)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

QList<QAction *> TOxalShortcutArbiter::WindowActionsReaching(const QWidget *focused, const QWidget *mainWindow)
{
    QList<QAction *> found;
    // Climbs from the focused widget and stops short of the main window, or after the first window
    // reached, so a dialog's parent is not searched. An action held by several widgets on the way
    // is listed once.
    for (const QWidget *holder = focused; holder && holder != mainWindow; holder = holder->parentWidget()) {
        for (QAction *action : holder->actions())
            if (hasKey(action) && reaches(action, holder, focused) && !found.contains(action))
                found.append(action);
        if (holder->isWindow())
            break;
    }
    return found;
}

void TOxalShortcutArbiter::focusMoved(QWidget *now)
{
    // Must come first: the search below considers only application-wide actions, so one still
    // standing aside would be skipped.
    giveBackAll();
    if (!now)
        return;
    QSet<QKeySequence> taken;
    for (const QAction *action : WindowActionsReaching(now, &m_main))
        for (const QKeySequence &key : action->shortcuts())
            taken.insert(key);
    if (taken.isEmpty())
        return;
    for (QAction *action : m_main.actions()) {
        if (action->shortcutContext() != Qt::ApplicationShortcut)
            continue;
        const QList<QKeySequence> keys = action->shortcuts();
        // One shared key is enough for the whole action to stand aside: if it has F2 and Ctrl+E
        // and the focused window takes F2, Ctrl+E rests too.
        if (std::any_of(keys.begin(), keys.end(), [&taken](const QKeySequence &key) { return taken.contains(key); })) {
            action->setShortcutContext(Qt::WidgetShortcut);
            m_standingAside.append(action);
        }
    }
}

void TOxalShortcutArbiter::giveBackAll()
{
    // An action deleted in the meantime has become null here. The others can all return to
    // ApplicationShortcut, as only actions with that context were recorded.
    for (const QPointer<QAction> &action : std::as_const(m_standingAside))
        if (action)
            action->setShortcutContext(Qt::ApplicationShortcut);
    m_standingAside.clear();
}
