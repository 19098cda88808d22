#pragma once

// The set-up that the tests of the product's windows share: the main window
// they open in, the product's application information they read, a fresh
// table of open windows for each test, and closing what a test left open.
// Header-only, like the test desk it works with.

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_FormF.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridTableView.h>
#include <Oxal_MainFormF.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Registry.h>
#include <Vell_UserRightsLoad.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>

#include <initializer_list>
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
        (void)QTest::qWaitForWindowExposed(form, 60000);
    return form;
}

// Before each test: no window open yet, the desk current, in the main window.
// The shown columns of a grid whose heading is still the database column's
// name: what a user can't read.
inline QStringList Test_RawColumnHeadings(const TOxalGridTableView &view)
{
    QStringList raw;
    for (int i = 0; i < view.columnCount(); ++i) {
        const TOxalGridColumn *column = view.column(i);
        if (column->visible && (column->caption.isEmpty() || column->caption == column->fieldName)
            && column->fieldName.contains(u'_'))
            raw << column->fieldName;
    }
    return raw;
}

// Clicks a grid's data row as a user would, near the left edge of its line.
inline void Test_ClickGridRow(const TOxalGridTableView &view, int row)
{
    QTableView *table = view.table();
    const int shown = view.shownRowOfData(row);
    const int middle = table->rowViewportPosition(shown) + table->rowHeight(shown) / 2;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(5, middle));
}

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

// Closes every open window of the kinds, whatever its key, unasked, and lets
// Qt delete them: no lock or picker outlives the test that opened it.
inline void Test_DiscardWindowsOfKinds(std::initializer_list<int> kinds)
{
    for (int kind : kinds) {
        TOxalArrayOfForm open;
        Get_OpenWindowsByKind(kind, open);
        for (TOxalFormF *window : open) {
            window->immed_exit = true;
            window->CloseWindow();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// No desk is the program's current one any more.
inline void Test_ForgetCurrentDesk()
{
    Appl_Info = nullptr;
    User_Info = nullptr;
}

// The demo user at a workstation of the test office, under the product's own
// application information as the program fills it at start-up (the user's
// rights, every help table, a private folder), with a shown main window and
// the feature registry, whose own data module stands beside the
// workstation's. What the tests of the product's main windows open in; a
// test fills the routes it answers itself.
class TTestWindowDesk
{
public:
    explicit TTestWindowDesk(TTestOffice &office) : client(office) {}
    // Through another port: a recording proxy in front of the office's server.
    TTestWindowDesk(quint16 port, const QString &station) : client(port, station) {}

    ~TTestWindowDesk()
    {
        main.reset();
        info.Registry.reset();
        registryDM.reset();
        Test_ForgetCurrentDesk();
        Vell_ApplInfo = nullptr;
        globals.reset();
    }

    // Logs the demo user (or another) in and sets the program up; false when
    // the login failed or the private folder could not be made.
    bool open(int mainWidth, int mainHeight, const QString &user = QStringLiteral("DEMO"),
              const QString &password = TTestOffice::demoPassword())
    {
        Oxal_InitFrameworkTexts();
        OxalAlert_Init_Language(1);
        if (!TOxal_ClientKbm_DM::IsUserID(client.logIn(user, password)))
            return false;
        info.Init_Info();
        makeCurrent();
        info.Appl_DisplayLang = 1;
        info.FilesInfo->Private_Path = dir.filePath(QStringLiteral("Private/"));
        info.FilesInfo->Local_IniFName = dir.filePath(QStringLiteral("Private/User_Tavrion.ini"));
        if (!QDir().mkpath(dir.filePath(QStringLiteral("Private"))))
            return false;
        Vell_ReLoad_CurrUser(*globals, client.dm, client.user, false, false);
        Vell_Load_HelpTables(*globals, client.dm, 255, QStringLiteral("04.107"));
        main = Test_ShowMainForm(mainWidth, mainHeight);
        registryDM = std::make_unique<TVell_DM>(info, client.user);
        info.Registry = std::make_unique<TVell_Registry>(info, *registryDM);
        return true;
    }

    // This desk becomes the one the program's routines reach.
    void makeCurrent()
    {
        Appl_Info = &info;
        Vell_ApplInfo = &info;
        User_Info = &client.user;
        info.Appl_DataModule = &client.dm;
        info.Appl_GlobalsForm = globals.get();
        if (main)
            info.MainForm = main.get();
    }

    // Outlives the workstation, whose data module it names.
    TVell_ApplInfo info;
    TTestWorkstation client;
    std::unique_ptr<TVellGlobF> globals = std::make_unique<TVellGlobF>();
    std::unique_ptr<TOxalMainFormF> main;
    std::unique_ptr<TVell_DM> registryDM;
    QTemporaryDir dir;
};

// The demo user logged in through the product's own data module, the way the
// program connects (to the test office, or to a recording proxy in front of
// it), under the product's application information with a private folder:
// what the diary's windows, which wait for the server's replies, open in. The
// test fills in what its windows read before it logs in, and adds the
// registry and the main window where its windows need them.
class TTestProductDesk
{
public:
    TTestProductDesk(quint16 port, const QString &station)
    {
        info.Init_Info();
        info.HostName = QStringLiteral("127.0.0.1");
        info.Port = port;
        info.PCName = station;
        info.LockApplIDStr = QStringLiteral("VARESHv4_CLIENT");
        info.BuildStr = QStringLiteral("2026.12");
        info.Appl_Kind = 10101;
        info.Appl_DisplayLang = 1;
        info.FilesInfo->Private_Path = dir.filePath(QStringLiteral("Private/"));
        info.FilesInfo->IniFName = dir.filePath(QStringLiteral("Private/Tavrion.ini"));
        info.FilesInfo->Local_IniFName = dir.filePath(QStringLiteral("Private/User_Tavrion.ini"));
        makeCurrent();
    }

    ~TTestProductDesk()
    {
        main.reset();
        info.Registry.reset();
        dm.reset();
        globals.reset();
        Test_ForgetCurrentDesk();
        Vell_ApplInfo = nullptr;
    }

    // Connects and logs the demo user in; the user's ID, or 0 when the
    // private folder or the connection could not be made.
    int logIn()
    {
        if (!dir.isValid() || !QDir().mkpath(dir.filePath(QStringLiteral("Private"))))
            return 0;
        if (!dm->Apply_Settings_and_LowLevelConnect())
            return 0;
        user.User_id = dm->Try_Login(QStringLiteral("DEMO"), TTestOffice::demoPassword());
        return user.User_id;
    }

    // The user's rights and every help table, as at start-up.
    void loadCaches()
    {
        Vell_ReLoad_CurrUser(*globals, *dm, user, false, false);
        Vell_Load_HelpTables(*globals, *dm, 255, QStringLiteral("04.107"));
    }

    // A feature registry over the desk's data module.
    TVell_Registry &addRegistry()
    {
        info.Registry = std::make_unique<TVell_Registry>(info, *dm);
        return *info.Registry;
    }

    // This desk becomes the one the program's routines reach.
    void makeCurrent()
    {
        Appl_Info = &info;
        Vell_ApplInfo = &info;
        User_Info = &user;
        info.Appl_DataModule = dm.get();
        info.Appl_GlobalsForm = globals.get();
        if (main)
            info.MainForm = main.get();
    }

    QTemporaryDir dir;
    TVell_ApplInfo info;
    TOxal_UserInfo user;
    std::unique_ptr<TVell_DM> dm = std::make_unique<TVell_DM>(info, user);
    std::unique_ptr<TVellGlobF> globals = std::make_unique<TVellGlobF>();
    std::unique_ptr<TOxalMainFormF> main;
};
