#pragma once

#include <QCursor>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QAction;
class QActionGroup;
class QWidget;

// The one road of every run that lasts longer than a moment: a mass e-mail,
// an export, a posting, a print, a list that loads in passes. For as long as
// the object lives:
// - the window is marked busy and every command of it (its actions and
//   buttons) is disabled, but for the run's own Stop and what the caller keeps
//   usable; the end gives back each command's own state;
// - the pending events run at each Step, so that the window keeps its picture
//   and its progress control moves, but no user input reaches the window
//   except Stop: a second click on the start command, a key or a pop-up menu
//   is dropped, not kept for later;
// - closing the window asks whether to break the run off; a yes ends the run
//   at its next Step and closes the window after it;
// - the data it reads from another window is watched: when that goes away
//   the run ends at its next Step, before the run touches it again.
// Other windows stay usable. Objects are destroyed only while events run, so
// between two Steps that returned true every watched object is alive.
//
// Main thread only. Runs nest: a run started from another window while the
// first one lets its events in finishes before the first goes on.
class TOxalLongRun : public QObject
{
    Q_OBJECT
public:
    // `stop` is the run's Stop command, a QAction or a button, or none.
    explicit TOxalLongRun(QWidget *window, QObject *stop = nullptr);
    // For a window whose own rules refuse to close while it works: the
    // refusal, as SetCloseRefusal, holds from the run's first step on.
    TOxalLongRun(QWidget *window, QObject *stop, const QString &closeRefusal);
    ~TOxalLongRun() override;
    TOxalLongRun(const TOxalLongRun &) = delete;
    TOxalLongRun &operator=(const TOxalLongRun &) = delete;

    // A command the run leaves usable (an action or a widget with its
    // children), as the window's own rules say.
    void KeepUsable(QObject *command);
    // The run ends at its next Step once `source` is destroyed.
    void Watch(QObject *source);
    // The text of the question asked when the user closes the window.
    void SetCloseQuestion(const QString &question);
    // Where the window's own rules refuse to close while it works: the
    // message shown instead of the question.
    void SetCloseRefusal(const QString &message);

    // Lets the pending events in, as above; true while the run may go on.
    bool Step();
    // As Step, but when nothing is pending it first waits for the next
    // event: for a run whose work is a reply that arrives as an event, so
    // that the wait costs no processor time.
    bool StepWaiting();
    // The run goes on: neither broken off by closing nor short of a source.
    bool Going() const;
    // Breaks the run off at its next Step.
    void RequestStop();

    // Whether `window` is in the middle of a run.
    static bool Holds(const QWidget *window);
    // Whether any run is going on.
    static bool AnyRunning();
    // What framework code that waits calls between two slices of its wait:
    // inside a run, the events as the runs let them in; outside one, only
    // what repaints, and a close of a window is refused meanwhile.
    static void DeliverPending();
    // Paints what is waiting to be painted, without input; a close of a
    // window is refused meanwhile. For a window just shown before a step that
    // blocks.
    static void PaintPending();

private:
    class Filter;
    friend class Filter;
    // A button held disabled, with the state its own rules give it.
    struct HeldButton {
        QPointer<QAbstractButton> button;
        bool enabled = true;
    };
    struct HeldGroup {
        QPointer<QActionGroup> group;
        bool enabled = true;
    };

    static void letEventsIn(QEventLoop::ProcessEventsFlags flags);
    bool allows(const QObject *receiver) const;
    bool concerns(const QObject *receiver) const;
    void disableCommands();
    void holdAction(QAction *action);
    void holdButton(QAbstractButton *button);
    // A held button that the window's code enabled: that is its state now.
    void noteButtonEnabled(QAbstractButton *button);
    void restoreCommands();
    void showStop();
    void onClose(class QCloseEvent *event);
    void start();
    void finish();

    QPointer<QWidget> m_window;
    QPointer<QObject> m_stop;
    QList<QPointer<QObject>> m_usable;
    // The window's actions are held in a disabled group of the run's own:
    // what the window's code sets meanwhile stays their own state, which
    // they take back at the end. Actions of a group of the window's own are
    // held by disabling that group.
    QActionGroup *m_heldActions;
    QList<QPointer<QAction>> m_actionsInHold;
    QList<HeldGroup> m_heldGroups;
    QList<HeldButton> m_heldButtons;
    QString m_closeQuestion;
    QString m_closeRefusal;
    QCursor m_cursor;
    bool m_ownCursor = false;
    bool m_stopVisible = false;
    bool m_stopEnabled = false;
    bool m_stopRequested = false;
    bool m_sourceGone = false;
    bool m_finishing = false;
    bool m_closeAfter = false;
    bool m_asking = false;
};
