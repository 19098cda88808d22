/*
 * Checks TOxalLongRun, the guard that holds a window while a long job runs, from the outside: by
 * clicks, keys, closes and posted events. A test builds a RunWindow, makes a run over it, mostly
 * in an inner scope so that the run's destructor is part of what is tested, and then reads the
 * window's counters. In most tests runWithPoke drives the run and fires one user action from
 * inside it. TOxalMessageRecorder takes the place of the message boxes: it gives queued answers
 * and counts what was shown.
 */
#include "Oxal_LongRun.h"
#include "Oxal_MessageRecorder.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window with the commands of a typical run: a start and another command
// on a tool bar, one command its own rules keep disabled, a hidden Stop, a
// push button and a text field.
struct RunWindow {
    // Must stay the first member: the initialisers below take its address as parent, and the
    // children are deleted with it.
    QWidget window;
    QToolBar *bar = new QToolBar(&window);
    QAction *start = bar->addAction(u"Αποστολή"_s);
    QAction *other = bar->addAction(u"Ρυθμίσεις"_s);
    QAction *offByRule = bar->addAction(u"Αποθήκευση"_s);
    QAction *stop = bar->addAction(u"Διακοπή"_s);
    QPushButton *push = new QPushButton(u"Μεταφορά"_s, &window);
    QLineEdit *edit = new QLineEdit(&window);
    int starts = 0;
    int others = 0;
    int pushes = 0;
    // Read by runWithPoke as a second reason to end its loop, beside a Step that gives false.
    bool stopPressed = false;

    RunWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(bar);
        layout->addWidget(push);
        layout->addWidget(edit);
        offByRule->setEnabled(false);
        stop->setVisible(false);
        // The handlers capture this, so a RunWindow has to stay at the address where it was made.
        QObject::connect(start, &QAction::triggered, [this] { ++starts; });
        QObject::connect(other, &QAction::triggered, [this] { ++others; });
        QObject::connect(push, &QPushButton::clicked, [this] { ++pushes; });
        QObject::connect(stop, &QAction::triggered, [this] { stopPressed = true; });
        window.resize(400, 200);
        window.show();
        // A click sent to a window not yet on screen may get lost, so each test starts from an
        // exposed one.
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    }

    // Clicks go to the button, not to QAction::trigger, so that they take the way of real mouse
    // events and meet the run's filter.
    QToolButton *button(QAction *action) const { return qobject_cast<QToolButton *>(bar->widgetForAction(action)); }
};

// Runs `steps` steps (or until the run ends), doing `midRun` once, at the
// first step; gives the number of steps that ran.
int runWithPoke(TOxalLongRun &run, RunWindow &w, const std::function<void()> &midRun, int steps = 50)
{
    // The timer can fire only once events are processed, and the loop below does nothing but call
    // Step, so midRun happens inside the run.
    QTimer::singleShot(0, midRun);
    int done = 0;
    // The step in which Stop is pressed is not counted: pressed at the first step, the result is
    // 0. A run that nothing ends gives exactly `steps`, so the tests read a result below 50 as an
    // early end.
    while (done < steps && run.Step() && !w.stopPressed)
        ++done;
    return done;
}

} // namespace

class TestLongRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inputToTheWindowIsDroppedMidRun_data()
    {
        QTest::addColumn<QString>("poke");
        QTest::newRow("start again") << u"start"_s;
        QTest::newRow("another command") << u"other"_s;
        QTest::newRow("push button") << u"push"_s;
        QTest::newRow("typing") << u"type"_s;
    }
    // The inner scope ends the run before the counters are compared, so input that was only put
    // off and delivered by the run's end would show up as well. Holds must follow the run's
    // lifetime: true within the scope, false after it.
    void inputToTheWindowIsDroppedMidRun()
    {
        QFETCH(QString, poke);
        RunWindow w;
        {
            TOxalLongRun run(&w.window, w.stop);
            QVERIFY(TOxalLongRun::Holds(&w.window));
            runWithPoke(run, w, [&] {
                if (poke == u"start"_s)
                    QTest::mouseClick(w.button(w.start), Qt::LeftButton);
                else if (poke == u"other"_s)
                    QTest::mouseClick(w.button(w.other), Qt::LeftButton);
                else if (poke == u"push"_s)
                    QTest::mouseClick(w.push, Qt::LeftButton);
                else
                    QTest::keyClicks(w.edit, u"abc"_s);
            });
        }
        QCOMPARE(w.starts, 0);
        QCOMPARE(w.others, 0);
        QCOMPARE(w.pushes, 0);
        QCOMPARE(w.edit->text(), QString());
        QVERIFY(!TOxalLongRun::Holds(&w.window));
    }

    // Being held is not the same as being disabled by a rule: offByRule was off before the run and
    // has to be off after it, while the others come back. The last click proves that start not
    // only looks enabled but also reacts.
    void commandsComeBackByTheirOwnState()
    {
        RunWindow w;
        {
            TOxalLongRun run(&w.window, w.stop);
            QVERIFY(!w.start->isEnabled());
            QVERIFY(!w.other->isEnabled());
            QVERIFY(!w.push->isEnabled());
            QVERIFY(w.stop->isVisible());
            QVERIFY(w.stop->isEnabled());
        }
        QVERIFY(w.start->isEnabled());
        QVERIFY(w.other->isEnabled());
        QVERIFY(w.push->isEnabled());
        QVERIFY(!w.offByRule->isEnabled());
        QVERIFY(!w.stop->isVisible());
        QTest::mouseClick(w.button(w.start), Qt::LeftButton);
        QCOMPARE(w.starts, 1);
    }

    // What the window's own code sets during the run is the command's state
    // at the end, not the state of before.
    void commandsTakeTheStateTheirRulesSetMeanwhile()
    {
        RunWindow w;
        // A command that is hidden for the whole run must not be left disabled by it; this shows
        // only when it is made visible afterwards.
        QAction *hiddenSave = w.bar->addAction(u"Καταχώρηση"_s);
        hiddenSave->setVisible(false);
        {
            TOxalLongRun run(&w.window, w.stop);
            // The two calls ask for the opposite of the state before the run. While the run lasts
            // the request is only remembered, so offByRule still reads as disabled; it takes
            // effect when the scope ends.
            w.offByRule->setEnabled(true);
            w.other->setEnabled(false);
            QVERIFY(!w.offByRule->isEnabled());
        }
        QVERIFY(w.offByRule->isEnabled());
        QVERIFY(!w.other->isEnabled());
        QVERIFY(w.start->isEnabled());
        hiddenSave->setVisible(true);
        QVERIFY(hiddenSave->isEnabled());
    }

    // The same rule for a plain widget instead of an action: the button starts disabled, is
    // enabled during the run, stays off until the run ends and then has the newer state.
    void aButtonEnabledMeanwhileComesBackEnabled()
    {
        RunWindow w;
        w.push->setEnabled(false);
        {
            TOxalLongRun run(&w.window, w.stop);
            w.push->setEnabled(true);
            QVERIFY(!w.push->isEnabled());
        }
        QVERIFY(w.push->isEnabled());
    }

    // KeepUsable exempts one widget from the hold. Both clicks happen in the same poke; the one on
    // Stop sets stopPressed, which ends the loop long before 50 steps.
    void stopAndWhatIsKeptUsableAnswer()
    {
        RunWindow w;
        TOxalLongRun run(&w.window, w.stop);
        run.KeepUsable(w.push);
        QVERIFY(w.push->isEnabled());
        const int steps = runWithPoke(run, w, [&] {
            QTest::mouseClick(w.push, Qt::LeftButton);
            QTest::mouseClick(w.button(w.stop), Qt::LeftButton);
        });
        QCOMPARE(w.pushes, 1);
        QVERIFY(w.stopPressed);
        QVERIFY(steps < 50);
    }

    // A window made during the run installs its key preview on the whole
    // program after the run began: the run's filter still comes first.
    void aKeyPreviewMadeMidRunDoesNotGetAhead()
    {
        struct EscapeCloses : QObject {
            QWidget *window = nullptr;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                // Closing the window is the visible trace of the key: during a run a close brings
                // up a message, which the recorder would count.
                if (event->type() == QEvent::KeyPress && watched == window
                    && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                    window->close();
                return false;
            }
        };
        TOxalMessageRecorder messages;
        RunWindow w;
        EscapeCloses preview;
        preview.window = &w.window;
        TOxalLongRun run(&w.window, w.stop);
        // Qt calls the application's event filters from the newest to the oldest, so this one
        // would see the key before a run's filter that was installed once at the start.
        qApp->installEventFilter(&preview);
        runWithPoke(run, w, [&] { QTest::keyClick(&w.window, Qt::Key_Escape); }, 5);
        qApp->removeEventFilter(&preview);
        // No message means that no close was tried, so Escape never reached the preview.
        QCOMPARE(messages.count(), 0);
        QVERIFY(run.Going());
    }

    void otherWindowsStayUsable()
    {
        RunWindow w;
        // It has no parent and so is a window of its own, outside the one the run holds.
        QPushButton elsewhere(u"Άλλο παράθυρο"_s);
        int clicks = 0;
        connect(&elsewhere, &QPushButton::clicked, [&clicks] { ++clicks; });
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere, 60000));
        TOxalLongRun run(&w.window, w.stop);
        runWithPoke(run, w, [&] { QTest::mouseClick(&elsewhere, Qt::LeftButton); }, 5);
        QCOMPARE(clicks, 1);
    }

    void closingAsksAndAYesEndsTheRunThenCloses_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // The answer is the button's number counted from 1: 1 is the cancel, 2 the yes.
        QTest::newRow("cancel") << 1 << false;
        QTest::newRow("yes") << 2 << true;
    }
    // Either answer refuses the close itself, so close() gives false both times. A yes ends the
    // run, yet the window stays visible as long as the run object exists and closes only after it
    // is gone. With a cancel all 50 steps pass.
    void closingAsksAndAYesEndsTheRunThenCloses()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        TOxalMessageRecorder messages;
        messages.queueAnswer(answer);
        RunWindow w;
        int steps = 0;
        {
            TOxalLongRun run(&w.window, w.stop);
            steps = runWithPoke(run, w, [&] { QVERIFY(!w.window.close()); });
            QCOMPARE(run.Going(), !closes);
            QVERIFY(w.window.isVisible());
        }
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s);
        QCOMPARE(steps < 50, closes);
        // The close may need the event loop to come through, so this check polls instead of
        // looking once.
        if (closes)
            QTRY_VERIFY(!w.window.isVisible());
        else
            QVERIFY(w.window.isVisible());
    }

    // A close that comes at the run's first step, where the window shows
    // itself busy, meets the refusal given with the run: no question that a
    // yes would end the run with.
    void aCloseAtTheFirstStepMeetsTheRefusalGivenWithTheRun()
    {
        const QString refusal = u"Δεν μπορείτε να κλείσετε το παράθυρο κατά την εκτέλεση."_s;
        TOxalMessageRecorder messages;
        // A yes lies ready, so if the close did bring up a question, the run would end and the
        // Step below would give false.
        messages.queueAnswer(2);
        RunWindow w;
        // Set before the run is made, because the message is expected right after the constructor:
        // the run handles events already while it is being built.
        QTimer::singleShot(0, [&] { QVERIFY(!w.window.close()); });
        {
            TOxalLongRun run(&w.window, w.stop, refusal);
            QCOMPARE(messages.count(), 1);
            QVERIFY(run.Step());
        }
        QCOMPARE(messages.last().text, refusal);
        // Gives a close that was wrongly kept for later its chance to arrive before the window is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(w.window.isVisible());
    }

    void aWatchedSourceThatGoesEndsTheRun()
    {
        RunWindow w;
        // Has no parent; the poke below is what deletes it, while the run is watching it.
        auto *source = new QObject;
        TOxalLongRun run(&w.window, w.stop);
        run.Watch(source);
        const int steps = runWithPoke(run, w, [source] { delete source; });
        QVERIFY(steps < 50);
        QVERIFY(!run.Going());
    }

    // A run that holds the thread without a step: what the user pressed in
    // the meantime is still dropped when the run ends, not run after it.
    void inputOfABlockingStepIsDroppedAtTheEnd()
    {
        RunWindow w;
        {
            TOxalLongRun run(&w.window, w.stop);
            w.push->setEnabled(true);
            const QPoint centre = w.push->rect().center();
            // Posted events wait in the queue, which no Step empties here, as when the thread is
            // blocked. QTest::mouseClick would deliver them at once and so miss the case. The
            // queue takes ownership of the events.
            QCoreApplication::postEvent(w.push, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                                w.push->mapToGlobal(centre), Qt::LeftButton,
                                                                Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(w.push, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                                w.push->mapToGlobal(centre), Qt::LeftButton,
                                                                Qt::NoButton, Qt::NoModifier));
            QCoreApplication::postEvent(w.edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s));
        }
        QCoreApplication::processEvents();
        QCOMPARE(w.pushes, 0);
        QCOMPARE(w.edit->text(), QString());
    }

    // Unlike clicks and keys, a close that waits in the queue is not dropped: the window outlives
    // the run and closes once events are handled again.
    void aCloseDuringTheBlockingStepClosesAfterTheRun()
    {
        RunWindow w;
        {
            TOxalLongRun run(&w.window, w.stop);
            QCoreApplication::postEvent(&w.window, new QCloseEvent);
        }
        QVERIFY(w.window.isVisible());
        QTRY_VERIFY(!w.window.isVisible());
    }

    // A run that waits on a reply from another thread sleeps between
    // events: the reply ends the wait, and so does a close answered yes
    // while no reply comes; what the user pressed meanwhile stays dropped.
    void aWaitingStepWakesForTheReplyOrTheClose_data()
    {
        QTest::addColumn<bool>("replyComes");
        QTest::newRow("the reply") << true;
        QTest::newRow("a close answered yes") << false;
    }
    void aWaitingStepWakesForTheReplyOrTheClose()
    {
        QFETCH(bool, replyComes);
        TOxalMessageRecorder messages;
        messages.queueAnswer(2);
        RunWindow w;
        QObject receiver;
        bool replied = false;
        // The lambda runs on the server thread but sets nothing itself: the queued call is
        // executed on the thread of receiver, the main one, so replied needs no lock. Its arrival
        // is also the event that wakes the waiting step.
        std::unique_ptr<QThread> server(QThread::create([&] {
            QMetaObject::invokeMethod(&receiver, [&replied] { replied = true; }, Qt::QueuedConnection);
        }));
        {
            TOxalLongRun run(&w.window, w.stop);
            QTimer::singleShot(0, [&] {
                QTest::mouseClick(w.button(w.start), Qt::LeftButton);
                if (replyComes)
                    server->start();
                else
                    w.window.close();
            });
            // Two ways out: the reply sets replied while the run is still going, or the close
            // answered yes makes StepWaiting give false. The Going check after the loop tells
            // which one it was.
            while (!replied && run.StepWaiting()) {
            }
            QCOMPARE(run.Going(), replyComes);
        }
        // A QThread must not be destroyed while running. For the thread that was never started, in
        // the close case, wait returns at once.
        server->wait();
        QCOMPARE(replied, replyComes);
        QCOMPARE(w.starts, 0);
        QCOMPARE(messages.count(), replyComes ? 0 : 1);
        if (!replyComes)
            QTRY_VERIFY(!w.window.isVisible());
    }
};

// Makes the QApplication that the widgets need and runs the slots; the moc include below is needed
// because the class is declared in a .cpp.
QTEST_MAIN(TestLongRun)
#include "tst_LongRun.moc"
