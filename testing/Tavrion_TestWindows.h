#pragma once

// The set-up that the tests of the product's windows share: the main window
// they open in, a fresh table of open windows for each test, and closing what
// a test left open. Header-only, like the test desk it works with.

#include <Tavrion_TestDesk.h>

#include <Oxal_FormF.h>
#include <Oxal_MainFormF.h>
#include <Oxal_WindLib.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <memory>

// A shown main window of the given size, made the current desk's.
inline std::unique_ptr<TOxalMainFormF> Test_ShowMainForm(int width, int height)
{
    auto main = std::make_unique<TOxalMainFormF>();
    Appl_Info->MainForm = main.get();
    main->resize(width, height);
    main->show();
    return main;
}

// The open window of the form's kind once it shows; null when none opened.
template <class Form>
Form *Test_ShownWindow()
{
    auto *form = qobject_cast<Form *>(Find_WindowForm(Form::WindowKind, 0));
    if (form)
        (void)QTest::qWaitForWindowExposed(form);
    return form;
}

// Before each test: no window open yet, the desk current, in the main window.
inline void Test_BeginWindowTest(TTestDesk &desk, TOxalMainFormF &main)
{
    Init_GlWindArray();
    desk.makeCurrent();
    Appl_Info->MainForm = &main;
}

namespace TestWindowsDetail {
inline void closeWindowOfKind(int kind, bool unasked)
{
    if (TOxalFormF *form = Find_WindowForm(kind, 0)) {
        if (unasked)
            form->immed_exit = true;
        form->CloseWindow();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace TestWindowsDetail

// Closes the open window of the kind, if any, as a user would (asking what
// it asks), and lets Qt delete it.
inline void Test_CloseWindowOfKind(int kind)
{
    TestWindowsDetail::closeWindowOfKind(kind, false);
}

// Closes the open window of the kind, if any, without the questions it would
// ask about unsaved work, and lets Qt delete it.
inline void Test_DiscardWindowOfKind(int kind)
{
    TestWindowsDetail::closeWindowOfKind(kind, true);
}

// No desk is the program's current one any more.
inline void Test_ForgetCurrentDesk()
{
    Appl_Info = nullptr;
    User_Info = nullptr;
}
