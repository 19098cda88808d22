#include "Oxal_LongRun.h"

#include <Oxal_MessageHook.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString DefaultCloseQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;
constexpr int AnswerYes = 2;

QList<TOxalLongRun *> &activeRuns()
{
    static QList<TOxalLongRun *> runs;
    return runs;
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// A close of any window is refused while only the repaints run: the code
// that waits still holds its window.
class CloseRefusal : public QObject
{
public:
    CloseRefusal() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

bool widgetWithin(const QWidget *outer, const QWidget *widget)
{
    return widget && (outer == widget || outer->isAncestorOf(widget));
}

// The window's own commands: its push buttons and the tool buttons that no
// action drives (those follow their action). The buttons a tab bar or a
// tool bar keeps for itself are left alone.
bool isOwnCommandButton(const QAbstractButton *button)
{
    if (button->objectName().startsWith(u"qt_"_s) || qobject_cast<const QTabBar *>(button->parentWidget()))
        return false;
    if (qobject_cast<const QPushButton *>(button))
        return true;
    const auto *tool = qobject_cast<const QToolButton *>(button);
    return tool && !tool->defaultAction();
}

// What a button's own rules say of it, whatever its parents say.
bool ownEnabled(const QAbstractButton *button)
{
    return !button->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

class TOxalLongRun::Filter : public QObject
{
public:
    static void attach()
    {
        static Filter *filter = nullptr;
        if (!filter)
            filter = new Filter(QCoreApplication::instance());
        QCoreApplication::instance()->removeEventFilter(filter);
        QCoreApplication::instance()->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QList<TOxalLongRun *> &runs = activeRuns();
        if (runs.isEmpty())
            return false;
        if (event->type() == QEvent::EnabledChange) {
            if (auto *button = qobject_cast<QAbstractButton *>(receiver))
                for (TOxalLongRun *run : runs)
                    run->noteButtonEnabled(button);
            return false;
        }
        if (event->type() == QEvent::Close) {
            for (TOxalLongRun *run : runs)
                if (run->m_window == receiver) {
                    run->onClose(static_cast<QCloseEvent *>(event));
                    return true;
                }
            return false;
        }
        if (!isUserInput(event->type()))
            return false;
        for (const TOxalLongRun *run : runs)
            if (run->concerns(receiver) && !run->allows(receiver))
                return true;
        return false;
    }

private:
    using QObject::QObject;
};

TOxalLongRun::TOxalLongRun(QWidget *window, QObject *stop)
    : m_window(window), m_stop(stop), m_heldActions(new QActionGroup(this)), m_closeQuestion(DefaultCloseQuestion)
{
    start();
}

TOxalLongRun::TOxalLongRun(QWidget *window, QObject *stop, const QString &closeRefusal)
    : m_window(window)
    , m_stop(stop)
    , m_heldActions(new QActionGroup(this))
    , m_closeQuestion(DefaultCloseQuestion)
    , m_closeRefusal(closeRefusal)
{
    start();
}

void TOxalLongRun::start()
{
    m_heldActions->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    m_heldActions->setEnabled(false);
    activeRuns().append(this);
    Filter::attach();
    disableCommands();
    showStop();
    if (m_window) {
        m_ownCursor = m_window->testAttribute(Qt::WA_SetCursor);
        m_cursor = m_window->cursor();
        m_window->setCursor(Qt::BusyCursor);
    }
    // The window shows itself busy before the first step of the work.
    Step();
}

TOxalLongRun::~TOxalLongRun()
{
    finish();
}

void TOxalLongRun::KeepUsable(QObject *command)
{
    m_usable.append(command);
    if (auto *action = qobject_cast<QAction *>(command); action && m_actionsInHold.removeAll(action)) {
        // Let go while the group is enabled, the action keeps its own state.
        m_heldActions->setEnabled(true);
        m_heldActions->removeAction(action);
        m_heldActions->setEnabled(false);
    }
    for (qsizetype i = m_heldButtons.size() - 1; i >= 0; --i)
        if (m_heldButtons[i].button == command) {
            const HeldButton held = m_heldButtons.takeAt(i);
            held.button->setEnabled(held.enabled);
        }
}

void TOxalLongRun::Watch(QObject *source)
{
    if (!source) {
        m_sourceGone = true;
        return;
    }
    connect(source, &QObject::destroyed, this, [this] { m_sourceGone = true; });
}

void TOxalLongRun::SetCloseQuestion(const QString &question)
{
    m_closeQuestion = question;
}

void TOxalLongRun::SetCloseRefusal(const QString &message)
{
    m_closeRefusal = message;
}

void TOxalLongRun::letEventsIn(QEventLoop::ProcessEventsFlags flags)
{
    // Inside a run only the filter above decides which input gets through.
    // The application's filters run latest first: a window made since the
    // last step has put its key preview ahead of the filter, which goes
    // first again.
    Filter::attach();
    QCoreApplication::processEvents(flags);
}

bool TOxalLongRun::Step()
{
    letEventsIn(QEventLoop::AllEvents);
    return Going();
}

bool TOxalLongRun::StepWaiting()
{
    // The thread sleeps until an event comes.
    letEventsIn(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return Going();
}

bool TOxalLongRun::Going() const
{
    return m_window && !m_stopRequested && !m_sourceGone;
}

void TOxalLongRun::RequestStop()
{
    m_stopRequested = true;
}

bool TOxalLongRun::Holds(const QWidget *window)
{
    const QList<TOxalLongRun *> &runs = activeRuns();
    return window && std::any_of(runs.cbegin(), runs.cend(), [window](const TOxalLongRun *run) {
               return run->m_window == window && !run->m_finishing;
           });
}

bool TOxalLongRun::AnyRunning()
{
    return !activeRuns().isEmpty();
}

void TOxalLongRun::DeliverPending()
{
    if (AnyRunning())
        letEventsIn(QEventLoop::AllEvents);
    else
        PaintPending();
}

void TOxalLongRun::PaintPending()
{
    // No run holds a window: no input at all gets in, and no window closes
    // under the code that waits.
    const CloseRefusal refusal;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TOxalLongRun::concerns(const QObject *receiver) const
{
    if (!m_window)
        return false;
    if (const auto *widget = qobject_cast<const QWidget *>(receiver))
        return widgetWithin(m_window, widget);
    if (const auto *action = qobject_cast<const QAction *>(receiver)) {
        if (widgetWithin(m_window, qobject_cast<const QWidget *>(action->parent())))
            return true;
        const QList<QObject *> users = action->associatedObjects();
        return std::any_of(users.cbegin(), users.cend(),
                           [this](const QObject *user) { return widgetWithin(m_window, qobject_cast<const QWidget *>(user)); });
    }
    // A short-cut object belongs to the widget it is made on.
    return receiver && widgetWithin(m_window, qobject_cast<const QWidget *>(receiver->parent()));
}

bool TOxalLongRun::allows(const QObject *receiver) const
{
    QList<const QObject *> allowed{m_stop.data()};
    for (const QPointer<QObject> &usable : m_usable)
        allowed.append(usable.data());
    for (const QObject *command : allowed) {
        if (!command)
            continue;
        if (command == receiver)
            return true;
        const auto *widget = qobject_cast<const QWidget *>(receiver);
        if (const auto *commandWidget = qobject_cast<const QWidget *>(command)) {
            if (widgetWithin(commandWidget, widget))
                return true;
        } else if (const auto *action = qobject_cast<const QAction *>(command)) {
            const QList<QObject *> users = action->associatedObjects();
            if (widget && users.contains(const_cast<QWidget *>(widget)))
                return true;
        }
    }
    return false;
}

void TOxalLongRun::disableCommands()
{
    if (!m_window)
        return;
    QList<QObject *> commands;
    for (QAction *action : m_window->actions())
        commands.append(action);
    for (QAction *action : m_window->findChildren<QAction *>())
        if (!commands.contains(action))
            commands.append(action);
    for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        if (isOwnCommandButton(button))
            commands.append(button);
    for (QObject *command : std::as_const(commands)) {
        if (allows(command) || command == m_stop)
            continue;
        if (auto *action = qobject_cast<QAction *>(command))
            holdAction(action);
        else
            holdButton(static_cast<QAbstractButton *>(command));
    }
}

void TOxalLongRun::holdAction(QAction *action)
{
    QActionGroup *own = action->actionGroup();
    if (!own) {
        m_heldActions->addAction(action);
        m_actionsInHold.append(action);
        return;
    }
    const bool held = std::any_of(m_heldGroups.cbegin(), m_heldGroups.cend(),
                                  [own](const HeldGroup &group) { return group.group == own; });
    if (held)
        return;
    m_heldGroups.append({own, own->isEnabled()});
    own->setEnabled(false);
}

void TOxalLongRun::holdButton(QAbstractButton *button)
{
    m_heldButtons.append({button, ownEnabled(button)});
    button->setEnabled(false);
}

void TOxalLongRun::noteButtonEnabled(QAbstractButton *button)
{
    if (m_finishing || !ownEnabled(button))
        return;
    for (HeldButton &held : m_heldButtons)
        if (held.button == button) {
            held.enabled = true;
            button->setEnabled(false);
        }
}

void TOxalLongRun::restoreCommands()
{
    // The group enabled gives each action the state its own rules set last.
    m_heldActions->setEnabled(true);
    for (const QPointer<QAction> &action : std::as_const(m_actionsInHold))
        if (action)
            m_heldActions->removeAction(action);
    m_actionsInHold.clear();
    // Backwards, so that a group or button held twice by nested runs gets
    // the state of before the first.
    for (qsizetype i = m_heldGroups.size() - 1; i >= 0; --i)
        if (QActionGroup *group = m_heldGroups[i].group)
            group->setEnabled(m_heldGroups[i].enabled);
    m_heldGroups.clear();
    for (qsizetype i = m_heldButtons.size() - 1; i >= 0; --i)
        if (QAbstractButton *button = m_heldButtons[i].button)
            button->setEnabled(m_heldButtons[i].enabled);
    m_heldButtons.clear();
}

void TOxalLongRun::showStop()
{
    if (auto *action = qobject_cast<QAction *>(m_stop.data())) {
        m_stopVisible = action->isVisible();
        m_stopEnabled = action->isEnabled();
        action->setVisible(true);
        action->setEnabled(true);
    } else if (auto *widget = qobject_cast<QWidget *>(m_stop.data())) {
        m_stopVisible = widget->isVisibleTo(widget->parentWidget());
        m_stopEnabled = widget->isEnabled();
        widget->setVisible(true);
        widget->setEnabled(true);
    }
}

void TOxalLongRun::onClose(QCloseEvent *event)
{
    event->ignore();
    if (m_finishing) {
        m_closeAfter = true;
        return;
    }
    if (m_asking)
        return;
    m_asking = true;
    if (!m_closeRefusal.isEmpty()) {
        OxalMessageDlg(m_closeRefusal, mkInformation, {Oxal_MsgCancelCaption()}, 1);
        m_asking = false;
        return;
    }
    const bool breakOff =
        OxalMessageDlg(m_closeQuestion, mkQuestion, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1) == AnswerYes;
    m_asking = false;
    if (!breakOff)
        return;
    // Every run of the window stops; the outermost one closes it at its end.
    TOxalLongRun *outermost = nullptr;
    for (TOxalLongRun *run : activeRuns())
        if (run->m_window == m_window) {
            run->m_stopRequested = true;
            if (!outermost)
                outermost = run;
        }
    if (outermost)
        outermost->m_closeAfter = true;
}

void TOxalLongRun::finish()
{
    m_finishing = true;
    // What the user pressed in the window while the work held the thread
    // arrives now, and is dropped as it would have been during a step.
    letEventsIn(QEventLoop::AllEvents);
    activeRuns().removeOne(this);
    restoreCommands();
    if (auto *action = qobject_cast<QAction *>(m_stop.data())) {
        action->setEnabled(m_stopEnabled);
        action->setVisible(m_stopVisible);
    } else if (auto *widget = qobject_cast<QWidget *>(m_stop.data())) {
        widget->setEnabled(m_stopEnabled);
        widget->setVisible(m_stopVisible);
    }
    if (!m_window)
        return;
    if (m_ownCursor)
        m_window->setCursor(m_cursor);
    else
        m_window->unsetCursor();
    if (m_closeAfter) {
        // An inner run hands the close to the run that still holds the window.
        for (TOxalLongRun *run : activeRuns())
            if (run->m_window == m_window) {
                run->m_closeAfter = true;
                return;
            }
        QMetaObject::invokeMethod(m_window.data(), &QWidget::close, Qt::QueuedConnection);
    }
}
