/*
 * Exercises TOxalFormF windows as MDI children and as stand-alone forms: opening, captions, the
 * windows menu, stretching, and above all closing. A test first builds a TFormsTestEnv, which
 * supplies the main window with its MDI area and menu, then creates forms in it and acts through
 * keys, clicks or CloseWindow. Find_WindowForm, given the two numbers used at creation, tells
 * whether a child is still open. Messages go either to a TOxalMessageRecorder, which answers at
 * once, or to the real alert box, for which a callback must be registered before the call that
 * blocks.
 */
#include "FormsTestEnv.h"

#include "Oxal_FrameworkTexts.h"
#include "Oxal_MessageRecorder.h"
#include "ModalDriver.h"
#include <Oxal_LongRun.h>
#include <QMdiArea>

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QMouseEvent>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_FormF : public QObject
{
    Q_OBJECT

private:
    // Leaves a form with three typed characters that count as a change. Trap_changes has to be on
    // before the typing, or is_changed stays false, as withoutTrapNoMark shows.
    static TTestForm *openChanged(const QString &caption)
    {
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->SetBasCaption(caption);
        form->Trap_changes = true;
        form->show();
        QTest::keyClicks(form->Edit, u"abc"_s);
        return form;
    }

private Q_SLOTS:
    void temporaryIdsPerWindow()
    {
        TFormsTestEnv env;
        auto *first = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        auto *second = TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        QCOMPARE(first->HelpContext, 300);
        QCOMPARE(first->Get_NextNegRecID_ByForm(), -100);
        // Each form counts down from -100 on its own: the second has already taken -100 and -101
        // when the first gets its -101.
        QCOMPARE(second->Get_NextNegRecID_ByForm(), -100);
        QCOMPARE(second->Get_NextNegRecID_ByForm(), -101);
        QCOMPARE(first->Get_NextNegRecID_ByForm(), -101);
    }

    // A creator that never shows its MDI child still leaves it on the screen.
    void mdiChildIsShownAtCreation()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        QVERIFY(form->MdiFrame());
        QVERIFY(form->MdiFrame()->isVisible());
        QVERIFY(form->isVisible());
    }

    // Ctrl+F4 closes the active child; Ctrl+W stays free for the main window.
    void ctrlF4ClosesTheChild()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->immed_exit = true;
        QApplication::setActiveWindow(form->window());
        form->Edit->setFocus();
        QTRY_VERIFY(form->Edit->hasFocus());
        // Qt gives the frame's own Close entry the platform's standard close keys, which can
        // include Ctrl+W, so the entry has to be stripped of that one.
        for (QAction *action : form->MdiFrame()->systemMenu()->actions())
            QVERIFY(!action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
        QTest::keyClick(form->Edit, Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(!Find_WindowForm(300, 1));
    }

    // A window whose fields are all read-only still takes its own keys.
    void closeButtonOfAnInactiveChildClosesIt()
    {
        TFormsTestEnv env;
        auto *behind = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        auto *front = TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        QMdiSubWindow *frame = behind->MdiFrame();
        frame->mdiArea()->setActiveSubWindow(front->MdiFrame());
        // The style places the title bar buttons, so the test asks it with an option filled in for
        // the frame: its flags decide which buttons exist, and the rectangle covers the title bar
        // alone, not the full frame.
        QStyleOptionTitleBar option;
        option.initFrom(frame);
        option.subControls = QStyle::SC_All;
        option.titleBarFlags = frame->windowFlags();
        option.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
        const QRect close =
            frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, frame);
        QVERIFY(!close.isEmpty());
        QTest::mouseClick(frame, Qt::LeftButton, {}, close.center());
        QCOMPARE(Find_WindowForm(300, 1), nullptr);
        QCOMPARE(Find_WindowForm(300, 2), front);
    }

    void closingAWindowReturnsToTheOneBeforeIt()
    {
        TFormsTestEnv env;
        auto *list = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        auto *search = TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        QMdiArea *area = list->MdiFrame()->mdiArea();
        // Activating both in turn fixes the history as list, search, card. Closing the card must
        // give search, not the list that was created first.
        area->setActiveSubWindow(list->MdiFrame());
        area->setActiveSubWindow(search->MdiFrame());
        auto *card = TOxalFormF::CreateMDI<TTestForm>(300, 3, true, false);
        area->setActiveSubWindow(card->MdiFrame());
        QVERIFY(card->CloseWindow());
        QCOMPARE(area->activeSubWindow(), search->MdiFrame());
    }

    // Placed while small near the bottom, the child then takes its size.
    void aChildGrowingPastTheAreaMovesBackInside()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        QMdiSubWindow *frame = form->MdiFrame();
        const QSize room = frame->mdiArea()->viewport()->size();
        frame->move(room.width() - 100, room.height() - 50);
        // In an area of 1000 by 700 the frame stands at 900, 650 and would reach 1300, 950; it has
        // to move to 600, 400. QRect's bottom right is the last pixel inside, hence the minus
        // ones.
        frame->resize(400, 300);
        QCOMPARE(frame->geometry().bottomRight(), QPoint(room.width() - 1, room.height() - 1));
        // A move alone is left as it is, so a window can still be pushed partly out of the area.
        frame->move(room.width() - 100, room.height() - 50);
        QCOMPARE(frame->pos(), QPoint(room.width() - 100, room.height() - 50));
    }

    // The automatic window of the start opens before the main window shows.
    void aChildOpenedBeforeTheMainWindowFitsWhenItShows()
    {
        TFormsTestEnv env;
        env.main->hide();
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        QMdiSubWindow *frame = form->MdiFrame();
        // Too wide but not too tall: the fit on showing may change the width and position, while
        // the height of 300 has to survive.
        frame->setGeometry(50, 50, 2000, 300);
        env.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(env.main.get(), 60000));
        const QSize room = frame->mdiArea()->viewport()->size();
        QTRY_VERIFY(frame->x() >= 0 && frame->geometry().right() < room.width());
        QCOMPARE(frame->height(), 300);
    }

    void readOnlyWindowHoldsTheFocus()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        // With the field disabled, the form has to hold the focus itself, or its key presses would
        // go elsewhere.
        form->Edit->setEnabled(false);
        auto *other = TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        QApplication::setActiveWindow(form->window());
        form->window()->activateWindow();
        // Going to the other child and back makes sure that the form is activated anew, which is
        // the moment it has to take the focus.
        form->MdiFrame()->mdiArea()->setActiveSubWindow(other->MdiFrame());
        form->MdiFrame()->mdiArea()->setActiveSubWindow(form->MdiFrame());
        QTRY_VERIFY(form->hasFocus());
    }

    void changedCaption()
    {
        TFormsTestEnv env;
        TTestForm *form = openChanged(u"Υπόθεση"_s);
        QVERIFY(form->is_changed);
        // The caption gets a space in front, and a changed form also gets [*], the placeholder Qt
        // uses in window titles for its modified mark.
        QCOMPARE(form->Caption(), u" Υπόθεση [*]"_s);
    }

    void withoutTrapNoMark()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->SetBasCaption(u"Λίστα"_s);
        form->show();
        QTest::keyClicks(form->Edit, u"abc"_s);
        QVERIFY(!form->is_changed);
        QCOMPARE(form->Caption(), u" Λίστα"_s);
    }

    void closingAChangedWindowAsks_data()
    {
        // Answers count the buttons from 1: 1 is OxalCap_DefCancel and 2 is OxalCap_Yes, in the
        // order checked below.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("cancel keeps it") << 1 << false;
        QTest::newRow("yes closes it") << 2 << true;
    }

    void closingAChangedWindowAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        TFormsTestEnv env;
        TOxalMessageRecorder recorder;
        recorder.queueAnswer(answer);
        TTestForm *form = openChanged(u"Υπόθεση"_s);
        QCOMPARE(form->CloseWindow(), closed);
        QCOMPARE(recorder.count(), 1);
        const TOxalMessageRequest &question = recorder.last();
        QCOMPARE(question.text, u"«<b>Υπόθεση</b>»\r"_s + Oxal_Texts.common.changesLostOnClose);
        QCOMPARE(question.kind, int(mtaWarning));
        QCOMPARE(question.buttons, (QStringList{OxalCap_DefCancel, OxalCap_Yes}));
        QCOMPARE(question.escButton, 1);
        QCOMPARE(Find_WindowForm(300, 1) == form, !closed);
    }

    void escapeOnTheQuestionKeepsTheWindow()
    {
        TFormsTestEnv env;
        Oxal_InstallAlertBox();
        TTestForm *form = openChanged(u"Υπόθεση"_s);
        Oxal_WhenModalShown<TOxalAlertF>([](TOxalAlertF *box) { QTest::keyClick(box, Qt::Key_Escape); });
        QVERIFY(!form->CloseWindow());
        QVERIFY(form->isVisible());
        // An empty handler takes the alert box out again, so that it does not stay in place for
        // the tests that follow.
        Oxal_SetMessageHandler({});
    }

    void closedBoxGivesBackTheActiveWindow_data()
    {
        QTest::addColumn<bool>("afterLongRun"); // the box ends a run with its busy window
        QTest::newRow("a plain box") << false;
        QTest::newRow("the box that ends a long run") << true;
    }

    // The box a window opens hands the activation back to that window when
    // it closes, never to another MDI child.
    void closedBoxGivesBackTheActiveWindow()
    {
        QFETCH(bool, afterLongRun);
        TFormsTestEnv env;
        Oxal_InstallAlertBox();
        env.main->show();
        QVERIFY(QTest::qWaitForWindowActive(env.main.get(), 60000));
        // A second child is needed as the wrong choice: with the opener alone, the activation
        // could not go astray.
        auto *older = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        older->show();
        auto *opener = TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        opener->show();
        QMdiArea *area = env.main->MdiArea();
        QTest::mouseClick(opener->Edit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(area->activeSubWindow(), opener->MdiFrame(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(opener->Edit->hasFocus(), 60000);
        bool answered = false;
        Oxal_WhenModalShown<TOxalAlertF>([&answered](TOxalAlertF *box) {
            QTest::keyClick(box, Qt::Key_Return);
            answered = true;
        });
        if (afterLongRun) {
            // The run ends with this block, before the box opens; the wait gives the event loop
            // time to show its busy window.
            TOxalLongRun run(opener);
            QTest::qWait(50);
        }
        OxalMessageDlg(u"Τά Set δημιουργήθηκαν με επιτυχία"_s, mkInformation, {Oxal_MsgOKCaption()}, 1);
        QVERIFY(answered);
        // The window system hands the activation back in its own time, so these checks poll. The
        // main window comes first, as nothing in it has the focus while it is inactive.
        QTRY_VERIFY_WITH_TIMEOUT(env.main->isActiveWindow(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(area->activeSubWindow(), opener->MdiFrame(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(opener->Edit->hasFocus(), 60000);
        Oxal_SetMessageHandler({});
    }

    void immediateExitDoesNotAsk()
    {
        TFormsTestEnv env;
        TOxalMessageRecorder recorder;
        TTestForm *form = openChanged(u"Υπόθεση"_s);
        // Outranks is_changed: the same typing makes closingAChangedWindowAsks expect a question,
        // and here none may be recorded.
        form->immed_exit = true;
        QVERIFY(form->CloseWindow());
        QCOMPARE(recorder.count(), 0);
    }

    void busyWindowRefuses()
    {
        TFormsTestEnv env;
        TOxalMessageRecorder recorder;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        // A busy form refuses outright. The message has a single cancel button, so no answer to it
        // can lead to closing.
        form->Form_Is_Busy = true;
        QVERIFY(!form->CloseWindow());
        QCOMPARE(recorder.last().text, Oxal_Texts.common.windowBusyCannotClose);
        QCOMPARE(recorder.last().kind, int(mtaInformation));
        QCOMPARE(recorder.last().buttons, QStringList{OxalCap_Cancel});
        QCOMPARE(recorder.last().escButton, 0);
        QCOMPARE(Find_WindowForm(300, 1), form);
    }

    void doubleClickCountsOnItsFirstButton_data()
    {
        QTest::addColumn<bool>("firstHides");
        QTest::addColumn<int>("firstRuns");
        QTest::addColumn<int>("nextRuns");
        QTest::newRow("the first button goes: the one moving under stays idle") << true << 1 << 0;
        QTest::newRow("the first button stays: it takes both presses") << false << 2 << 0;
    }

    // A double click on a tool bar button whose command hides it: the second
    // press lands on the button that moved under the pointer and runs nothing.
    void doubleClickCountsOnItsFirstButton()
    {
        QFETCH(bool, firstHides);
        QFETCH(int, firstRuns);
        QFETCH(int, nextRuns);
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->immed_exit = true;
        auto *bar = new QToolBar(form);
        bar->setGeometry(0, 0, 400, 40);
        int first = 0;
        int next = 0;
        QAction *store = bar->addAction(u"Καταχώρηση"_s);
        QAction *other = bar->addAction(u"Έξοδος"_s);
        connect(store, &QAction::triggered, form, [&first, store, firstHides] {
            ++first;
            store->setVisible(!firstHides);
        });
        connect(other, &QAction::triggered, form, [&next] { ++next; });
        form->show();
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(form, 60000));
        QWidget *button = bar->widgetForAction(store);
        QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 60000);
        // Kept in the tool bar's coordinates, because the button may vanish while the pointer
        // stays where it was.
        const QPoint inBar = button->geometry().center();
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(first, 1);
        // The tool bar lays itself out later, in the event loop, so the second press has to wait
        // until the other button has moved under the point.
        if (firstHides)
            QTRY_VERIFY_WITH_TIMEOUT(bar->childAt(inBar) == bar->widgetForAction(other), 60000);
        QWidget *under = bar->childAt(inBar);
        QVERIFY(under);
        const QPoint at = under->mapFrom(bar, inBar);
        // Qt turns the second press of a double click into this event. It is sent by hand, since
        // the two presses may go to different widgets and QTest::mouseDClick aims at one.
        QMouseEvent second(QEvent::MouseButtonDblClick, at, under->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(under, &second);
        QTest::mouseRelease(under, Qt::LeftButton, {}, at);
        // If the first button stayed, it runs twice, because Qt's buttons take a double click as
        // another press.
        QCOMPARE(first, firstRuns);
        QCOMPARE(next, nextRuns);
    }

    void escapeClosesFromAnyControl()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->show();
        QPointer<QMdiSubWindow> frame = form->MdiFrame();
        QTest::keyClick(form->Edit, Qt::Key_Escape);
        QCOMPARE(Find_WindowForm(300, 1), nullptr);
        // Deletions asked for with deleteLater wait for the event loop, so they are carried out
        // here; only then does the QPointer turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.isNull());
    }

    void closingTheFormItselfTakesItsFrame()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->show();
        QPointer<QMdiSubWindow> frame = form->MdiFrame();
        // close() is called on the form and not through CloseWindow; if the frame survived it, an
        // empty child would remain in the area.
        QVERIFY(form->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.isNull());
        QCOMPARE(env.main->MdiArea()->subWindowList().size(), 0);
    }

    void windowsMenuEntry()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        QVERIFY(env.windowsMenu->isVisible());
        // 81 characters, 82 with the space in front. The entry keeps the first 75 and doubles the
        // ampersand afterwards, giving 76, so the cut cannot split a pair; a single one would mark
        // a shortcut letter in the menu.
        const QString caption = u"Α&Β"_s + QString(78, u'x');
        form->SetBasCaption(caption);
        QCOMPARE(form->MenuEntry()->text(), (u" "_s + caption).left(75).replace(u"&"_s, u"&&"_s));
        QVERIFY(env.windowsMenu->Get_Items().contains(form->MenuEntry()));
    }

    void modalWindowKeepsItsMenuCaption()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->SetBasCaption(u"Πρώτο"_s);
        form->is_modal = true;
        // While is_modal is set, a new caption no longer reaches the menu entry, which keeps the
        // first one.
        form->SetBasCaption(u"Δεύτερο"_s);
        QCOMPARE(form->MenuEntry()->text(), u" Πρώτο"_s);
    }

    void menuEntryBringsTheWindowForward()
    {
        TFormsTestEnv env;
        auto *first = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        auto *second = TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        first->show();
        second->show();
        first->MdiFrame()->showMinimized();
        first->MenuEntry()->trigger();
        QCOMPARE(env.main->MdiArea()->activeSubWindow(), first->MdiFrame());
        QVERIFY(!first->MdiFrame()->isMinimized());
    }

    void lastWindowHidesTheWindowsMenu()
    {
        TFormsTestEnv env;
        auto *first = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        auto *second = TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        QVERIFY(first->CloseWindow());
        QVERIFY(env.windowsMenu->isVisible());
        QVERIFY(second->CloseWindow());
        QVERIFY(!env.windowsMenu->isVisible());
    }

    void stretchKeys()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->show();
        QMdiSubWindow *frame = form->MdiFrame();
        frame->setGeometry(40, 30, 320, 240);
        form->can_be_maxed = true;
        // Ctrl+Minus stretches the width: x becomes 1 and the width 12 less than the viewport's,
        // 788 for 800. Pressed again it restores the geometry from before the first press.
        QTest::keyClick(form->Edit, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(frame->x(), 1);
        QCOMPARE(frame->width(), env.main->MdiArea()->viewport()->width() - 12);
        QTest::keyClick(form->Edit, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(frame->geometry(), QRect(40, 30, 320, 240));

        // Ctrl+Equal does the same for the height, with 40 taken off, 560 for 600, and sets
        // my_h_maxed. The form must then close while still stretched.
        QTest::keyClick(form->Edit, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(frame->y(), 1);
        QCOMPARE(frame->height(), env.main->MdiArea()->viewport()->height() - 40);
        QVERIFY(form->my_h_maxed);
        QVERIFY(form->CloseWindow());
    }

    void stretchNeedsExactlyCtrl()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->show();
        form->MdiFrame()->setGeometry(40, 30, 320, 240);
        form->can_be_maxed = true;
        // A further modifier makes it another key, so the stretch must not react, even with
        // can_be_maxed on.
        QTest::keyClick(form->Edit, Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(form->Edit, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->MdiFrame()->geometry(), QRect(40, 30, 320, 240));
        form->can_be_maxed = false;
        QTest::keyClick(form->Edit, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form->MdiFrame()->geometry(), QRect(40, 30, 320, 240));
    }

    void closingUndoesTheStretchFirst()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->show();
        form->MdiFrame()->setGeometry(40, 30, 320, 240);
        form->can_be_maxed = true;
        QTest::keyClick(form->Edit, Qt::Key_Minus, Qt::ControlModifier);
        // Starts as false, so that the true checked below comes from FormCloseQuery. Only the
        // query is called, so the form is still there to show its restored geometry.
        bool canClose = false;
        form->FormCloseQuery(canClose);
        QVERIFY(canClose);
        QCOMPARE(form->MdiFrame()->geometry(), QRect(40, 30, 320, 240));
    }

    void standAloneWindowShownModally()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateSDI<TTestForm>(10000, 0, false);
        QVERIFY(form->isSDI);
        QVERIFY(form->bool_FreeAfterUse);
        // Unlike an MDI child, a stand-alone form is not shown at creation; ShowModal does that.
        QVERIFY(!form->isVisible());
        QPointer<TTestForm> guard(form);
        // Set before ShowModal, which blocks until the form closes. ModalResult has to be set
        // ahead of CloseWindow, as it becomes ShowModal's return value.
        QTimer::singleShot(20, form, [form] {
            form->ModalResult = 7;
            form->CloseWindow();
        });
        QCOMPARE(form->ShowModal(), 7);
        // bool_FreeAfterUse has the form deleted once it is done, so after this the pointer form
        // is dead and only the guard may be asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QCOMPARE(FindOpenWindow(10000, 0), -1);
    }

    void otherClassesKeepTheirColourOnFocus()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        auto *edit = new QLineEdit(form);
        const QColor before = edit->palette().color(QPalette::Base);
        form->OnICEnter(edit);
        QCOMPARE(edit->palette().color(QPalette::Base), before);
    }
};

QTEST_MAIN(tst_FormF)
#include "tst_FormF.moc"
