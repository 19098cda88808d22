// The debug form on the offscreen platform: one window however often it is
// asked for, the grid and the editor over the SQL history as texts are
// added, the highlighting of the shown text, the report template handed to
// the designer, and the position and size kept in "DEBUG_HELP".

#include "HighlightedDocument.h"

#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_DebugFormF.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>
#include <Vell_ReportHooks.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>
#include <Vell_ScriptingSetup.h>
#include <Vell_SqlHighlighter.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

// QTest keeps the cells of a data table by metatype, so the enum is declared to the metatype
// system before the highlighting test uses it as a column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(TSqlTokenKind)

namespace {

// Compared whole with the recorded message when a report is chosen and no designer is set, so a
// change of the form's wording shows up in loadFRReport.
const QString debugFormNotImplemented = u"not implemented in Zeph v.3 and 4!"_s;

// The number makes each text unique, so a test can tell by equality which entries are still in the
// history; 2 gives a text ending in "YP_ID = 2".
QString debugFormText(int number)
{
    return u"select YP_ID from T_YPOTHES where YP_ID = %1"_s.arg(number);
}

// The product's application information with its folders in a temporary
// folder, and a shown main window.
class TDebugFormTestEnv
{
public:
    // The order matters: the folders are filled in after Init_Info, and the info is made current
    // before the main window is shown, so the window already finds both globals set.
    TDebugFormTestEnv()
    {
        Init_GlWindArray();
        OxalAlert_Init_Language(1);
        info.Init_Info();
        // filePath only joins names; nothing in this constructor creates the Appl or Private
        // folders.
        info.FilesInfo->Appl_Path = dir.filePath(u"Appl/"_s);
        info.FilesInfo->Report_path = dir.filePath(u"Appl/Reports/"_s);
        info.FilesInfo->Private_Path = dir.filePath(u"Private/"_s);
        info.FilesInfo->Local_IniFName = dir.filePath(u"Private/User_Tavrion.ini"_s);
        info.FilesInfo->IniFName = dir.filePath(u"Tavrion.ini"_s);
        makeCurrent();
        // The tests look for forms as children of this window and inside its QMdiArea, so it has
        // to be there before a form is asked for.
        main = Test_ShowMainForm(1000, 700);
    }

    // The form goes first, while its main window and the application information still exist. The
    // globals are cleared last, because they point into the info member, which is destroyed right
    // after this body.
    ~TDebugFormTestEnv()
    {
        Test_DiscardWindowOfKind(TOxalDebugFormF::WindowKind);
        main.reset();
        Appl_Info = nullptr;
        Vell_ApplInfo = nullptr;
        Init_GlWindArray();
    }

    // A separate method because tableNamesOfTheFieldDictionary calls it again after working with
    // its own desk. Both globals receive the address of a member, so they hold only as long as
    // this object lives.
    void makeCurrent()
    {
        Appl_Info = &info;
        Vell_ApplInfo = &info;
    }

    TVell_ApplInfo info;
    // Deleted with its contents together with the environment, so ini files written under it by
    // one test are not there for the next.
    QTemporaryDir dir;
    std::unique_ptr<TOxalMainFormF> main;
};

} // namespace

// QTest runs init and cleanup around each test function and around each row of a data table, so
// every run starts with an empty window list and its own application information. The tests put
// texts in through SQLDInfo and read them back from the form's grid (View1) and editor (SQLEd).
class TestDebugForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void openedTwiceIsOneWindow_data();
    void openedTwiceIsOneWindow();
    void gridFollowsTheHistory();
    void columnsAndTheReadOnlyEditor();
    void highlightingOfTheShownText_data();
    void highlightingOfTheShownText();
    void tableNamesOfTheFieldDictionary();
    void loadFRReport_data();
    void loadFRReport();
    void escClosesAndTheFrameComesBack();

private:
    TOxalDebugFormF *open();
    // Makes the grid's row of the text current, as a click would.
    void showText(TOxalDebugFormF *form, const QString &text);
    int historyRows() const;

    // Declared before the recorder, so the recorder is destroyed first even without cleanup, which
    // keeps the same order.
    std::unique_ptr<TDebugFormTestEnv> m_env;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestDebugForm::init()
{
    m_env = std::make_unique<TDebugFormTestEnv>();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestDebugForm::cleanup()
{
    // The runner set by loadFRReport captures that test's locals by reference. They are gone once
    // the test returns, also after a failed check, so the runner is removed here and not at the
    // end of the test.
    Oxal_SetFileDialogRunner({});
    m_messages.reset();
    m_env.reset();
}

// Goes through the program's own show routine and then looks the window up, so a form that was
// made but never shown is not found. The callers check the result before using it.
TOxalDebugFormF *TestDebugForm::open()
{
    Oxal_ShowDebugForm();
    return Test_ShownWindow<TOxalDebugFormF>();
}

void TestDebugForm::showText(TOxalDebugFormF *form, const QString &text)
{
    TOxalDataSet &rows = *form->View1->dataSet();
    for (int row = 0; row < form->View1->rowCount(); ++row) {
        // The row number serves both the data set and the view, so this relies on the two listing
        // the rows in the same order. The first row whose whole text matches wins.
        if (rows.stringAt(row, rows.fieldIndex(u"SQLCode"_s)) == text) {
            form->View1->setFocusedRow(row);
            return;
        }
    }
    // QFAIL records the failure and returns from this helper only; the calling test carries on to
    // its own checks.
    QFAIL(qPrintable(u"not in the history: "_s + text));
}

int TestDebugForm::historyRows() const
{
    return Appl_Info->SQLDInfo->SQLCodeMT().recordCount();
}

void TestDebugForm::openedTwiceIsOneWindow_data()
{
    QTest::addColumn<int>("opener");
    // The number picks the branch inside the test's loop; anything but 0 and 1 goes by the window
    // kind.
    QTest::newRow("the show routine") << 0;
    QTest::newRow("the main window's routine by name") << 1;
    QTest::newRow("the window kind") << 2;
}

// However the program asks for it, the second request brings the first
// window forward.
void TestDebugForm::openedTwiceIsOneWindow()
{
    QFETCH(int, opener);
    TOxal_UserInfo user;
    TVell_DM dm(m_env->info, user);
    TVell_Registry registry(m_env->info, dm);
    // The second and third rows reach the form through this registry, so it is set up before the
    // loop. The first row calls the routine directly.
    Vell_ScriptingSetup(registry);
    for (int time = 0; time < 2; ++time) {
        if (opener == 0)
            Oxal_ShowDebugForm();
        else if (opener == 1)
            registry.Routes.Scripting.Oxal_ShowDebugForm.Run(u"Debug"_s);
        else
            QVERIFY(registry.ShowWindow(TOxalDebugFormF::WindowKind, 0));
    }
    TOxalArrayOfForm forms;
    // Counted in two ways, in the list of open windows and among the main window's children, so a
    // second form missing from the list would still be noticed.
    QCOMPARE(Get_OpenWindowsByKind(TOxalDebugFormF::WindowKind, forms), 1);
    QCOMPARE(m_env->main->findChildren<TOxalDebugFormF *>().size(), 1);
    auto *form = Test_ShownWindow<TOxalDebugFormF>();
    QVERIFY(form);
    QCOMPARE(form->BasCaption(), u"Debug Help Form..."_s);
    QVERIFY(form->MdiFrame());
    QCOMPARE(form->TitleLabel->text(), u" Ιστορικό Καταγραφόμενων SQL Queries"_s);
    QCOMPARE(form->PageControl->tabText(0), u"SQL"_s);
    QCOMPARE(form->PageControl->tabText(1), u"Various"_s);
}

void TestDebugForm::gridFollowsTheHistory()
{
    // Added before the form opens, to show that the grid also takes in what the history already
    // holds. The later texts arrive while the form is open.
    Appl_Info->SQLDInfo->Add_SQL(debugFormText(1));
    TOxalDebugFormF *form = open();
    QVERIFY(form);
    QCOMPARE(form->View1->rowCount(), 1);
    for (int number = 2; number <= 3; ++number)
        Appl_Info->SQLDInfo->Add_SQL(debugFormText(number));
    QCOMPARE(form->View1->rowCount(), 3);
    // These 18 texts make 21 in all, one more than the 20 entries the history keeps.
    for (int number = 4; number <= 21; ++number)
        Appl_Info->SQLDInfo->Add_SQL(debugFormText(number));
    QCOMPARE(historyRows(), 20);
    QCOMPARE(form->View1->rowCount(), 20);
    QStringList shown;
    const TOxalDataSet &rows = *form->View1->dataSet();
    for (int row = 0; row < form->View1->rowCount(); ++row)
        shown << rows.stringAt(row, rows.fieldIndex(u"SQLCode"_s));
    // Only the oldest text has fallen out: 1 is gone, while 2 and 21 are both still listed.
    QVERIFY(!shown.contains(debugFormText(1)));
    QVERIFY(shown.contains(debugFormText(2)));
    QVERIFY(shown.contains(debugFormText(21)));
}

void TestDebugForm::columnsAndTheReadOnlyEditor()
{
    for (int number = 1; number <= 3; ++number)
        Appl_Info->SQLDInfo->Add_SQL(debugFormText(number));
    TOxalDebugFormF *form = open();
    QVERIFY(form);
    TOxalGridDBTableView *view = form->View1;
    TOxalGridColumn *when = view->columnByFieldName(u"SQLWHEN"_s);
    TOxalGridColumn *id = view->columnByFieldName(u"SQLID"_s);
    QVERIFY(when && id);
    QCOMPARE(when->caption, u"Πότε"_s);
    QVERIFY(when->visible);
    QCOMPARE(id->caption, u"AA"_s);
    QVERIFY(!id->visible);
    const TOxalDataSet &rows = *view->dataSet();
    const int whenColumn = view->indexOfColumn(when);
    for (int row = 0; row < view->rowCount(); ++row) {
        // The column was looked up as SQLWHEN and the field is asked for as SQLWhen; both
        // spellings have to lead to the same data.
        const QDateTime stored = rows.valueAt(row, rows.fieldIndex(u"SQLWhen"_s)).toDateTime();
        QCOMPARE(view->displayText(row, whenColumn), stored.toString(u"HH:mm:ss"_s));
    }
    // The loop above would also pass with no rows, or with an invalid time that gives an empty
    // text on both sides. This makes sure that a real time of day is shown.
    QVERIFY(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_s).match(view->displayText(0, whenColumn)).hasMatch());

    view->table()->setFocus();
    // Row 0 holds the first text added, so the grid lists the history oldest first, and each Down
    // key brings the next text into the editor.
    view->setFocusedRow(0);
    QCOMPARE(form->SQLEd->toPlainText(), debugFormText(1));
    QTest::keyClick(view->table(), Qt::Key_Down);
    QCOMPARE(form->SQLEd->toPlainText(), debugFormText(2));
    QTest::keyClick(view->table(), Qt::Key_Down);
    QCOMPARE(form->SQLEd->toPlainText(), debugFormText(3));

    form->SQLEd->setFocus();
    // Printable keys, Backspace and Return are tried separately, since each could change the text
    // in its own way. Afterwards the editor, the row behind it and the form's changed flag must
    // all be untouched.
    QTest::keyClicks(form->SQLEd, u"delete from T_USERS"_s);
    QTest::keyClick(form->SQLEd, Qt::Key_Backspace);
    QTest::keyClick(form->SQLEd, Qt::Key_Return);
    QCOMPARE(form->SQLEd->toPlainText(), debugFormText(3));
    QCOMPARE(view->dataSet()->fieldByName(u"SQLCode"_s).asString(), debugFormText(3));
    QVERIFY(!form->is_changed);
}

void TestDebugForm::highlightingOfTheShownText_data()
{
    QTest::addColumn<QString>("text");
    // Counted from 0. In the first text T_USERS takes columns 14 to 20 and the comment starts at
    // 22, so 16 and 25 fall inside their tokens.
    QTest::addColumn<int>("column");
    QTest::addColumn<TSqlTokenKind>("kind");

    const QString users = u"select * from T_USERS -- όλοι"_s;
    QTest::newRow("keyword") << users << 2 << stKeyword;
    QTest::newRow("a table every office has") << users << 16 << stTableName;
    QTest::newRow("comment") << users << 25 << stComment;
    QTest::newRow("the last of those tables") << u"from T_USER_SELECTIONS"_s << 8 << stTableName;
    // Known only because the test passes this name to AddTblName; the next row shows that a name
    // after "from" stays plain when nobody registered it.
    QTest::newRow("a table the history met") << u"from T_COLL_SAME"_s << 8 << stTableName;
    QTest::newRow("a table nobody named") << u"from T_NOWHERE"_s << 8 << stPlain;
    QTest::newRow("a database function") << u"select FKESH_ANSI_GR_UPPERCASE(SY_NAME) from T"_s << 10 << stFunction;
    QTest::newRow("its argument") << u"select FKESH_ANSI_GR_UPPERCASE(SY_NAME) from T"_s << 33 << stPlain;
    QTest::newRow("another database function") << u"select FKESH_ANSI_BREAK_MULTI_TEL(X)"_s << 10 << stFunction;
}

void TestDebugForm::highlightingOfTheShownText()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(TSqlTokenKind, kind);
    Appl_Info->SQLDInfo->AddTblName(u"T_COLL_SAME"_s);
    // A second entry, so that showText has to find the right row instead of relying on the only
    // one there is.
    Appl_Info->SQLDInfo->Add_SQL(u"select 1 from RDB$DATABASE"_s);
    Appl_Info->SQLDInfo->Add_SQL(text);
    TOxalDebugFormF *form = open();
    QVERIFY(form);
    showText(form, text);
    QCOMPARE(form->SQLEd->toPlainText(), text);
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's arguments.
    QCOMPARE((Test_HighlightedKindAt<TSqlHighlighter, TSqlTokenKind, stTokenKinds>(*form->SQLEd->document(), 0, column)),
             int(kind));
}

// The names the field dictionary gives at login are the history's table
// names, and the form colours them as tables.
void TestDebugForm::tableNamesOfTheFieldDictionary()
{
    TTestOffice office;
    QVERIFY2(office.start(), qPrintable(office.errorText()));
    TTestDesk desk(office, u"PC-DEBUG"_s);
    QVERIFY(desk.logIn(u"demo"_s, TTestOffice::demoPassword()));
    // Declared after the office and the desk, so it runs before they are destroyed, also when a
    // check below fails. The form is discarded first and only then do the globals return to this
    // test's environment.
    const auto restore = qScopeGuard([this] {
        Test_DiscardWindowOfKind(TOxalDebugFormF::WindowKind);
        m_env->makeCurrent();
    });
    QVERIFY(Appl_Info->SQLDInfo->TblNames().contains(u"T_YPOTHES"_s));
    // The information current after the login is given this test's main window and an ini file in
    // the temporary folder before the form opens.
    Appl_Info->MainForm = m_env->main.get();
    Appl_Info->FilesInfo->IniFName = m_env->dir.filePath(u"Desk.ini"_s);
    const QString text = u"select YP_KOD from T_YPOTHES"_s;
    Appl_Info->SQLDInfo->Add_SQL(text);
    TOxalDebugFormF *form = open();
    QVERIFY(form);
    showText(form, text);
    // Column 22 lies inside T_YPOTHES, which starts at 19. No AddTblName is called here, so the
    // colour has to come from the names loaded at login.
    QCOMPARE((Test_HighlightedKindAt<TSqlHighlighter, TSqlTokenKind, stTokenKinds>(*form->SQLEd->document(), 0, 22)),
             int(stTableName));
}

void TestDebugForm::loadFRReport_data()
{
    // The four rows cover every pairing of the two flags. Only a chosen file without a designer
    // gives a message, and only a chosen file with one is handed on.
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("designer");
    QTest::newRow("no designer yet") << true << false;
    QTest::newRow("cancelled") << false << false;
    QTest::newRow("to the designer") << true << true;
    QTest::newRow("cancelled with a designer") << false << true;
}

void TestDebugForm::loadFRReport()
{
    QFETCH(bool, chosen);
    QFETCH(bool, designer);
    const QString file = m_env->dir.filePath(u"Appl/Reports/Πελάτες.fr3"_s);
    QList<TOxalFileDialog> dialogs;
    // Takes the place of the real dialog and keeps a copy of the request. The file name is filled
    // in even when the answer is false, so a form that ignored the cancel would pass the name on
    // and be noticed.
    Oxal_SetFileDialogRunner([&](TOxalFileDialog &dialog, QWidget *) {
        dialogs.append(dialog);
        dialog.FileName = file;
        return chosen;
    });
    QStringList designed;
    if (designer)
        m_env->info.Holders_Info.DesignReport_Holder = [&](const TVell_ReportRequest &request) {
            designed << request.ReportFile;
        };
    TOxalDebugFormF *form = open();
    QVERIFY(form);
    // Both counts are taken after the form is open, so they measure only what the click brings up,
    // which must be no window at all.
    const QList<QMdiSubWindow *> windowsBefore = m_env->main->findChild<QMdiArea *>()->subWindowList();
    const int shownBefore = TTestWindowDriver::visibleWindows();
    // The button sits on this page, so the page has to be the current one for the click to reach
    // it.
    form->PageControl->setCurrentWidget(form->VariousTab);
    QCOMPARE(form->LoadFRReportB->text(), u"LOAD FR REPORT"_s);
    QTest::mouseClick(form->LoadFRReportB, Qt::LeftButton);

    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0].Kind, dkOpen);
    QCOMPARE(dialogs[0].DefaultExt, u"fr3"_s);
    QCOMPARE(Oxal_FileDialogNameFilters(dialogs[0].Filter), QStringList{u"Πρότυπα Εκτυπώσεων (*.fr3)"_s});
    QCOMPARE(dialogs[0].InitialDir, m_env->info.FilesInfo->Report_path);
    const bool toldNotImplemented = chosen && !designer;
    QCOMPARE(m_messages->count(), toldNotImplemented ? 1 : 0);
    if (toldNotImplemented)
        QCOMPARE(m_messages->last().text, debugFormNotImplemented);
    QCOMPARE(designed, chosen && designer ? QStringList{file} : QStringList{});
    QCOMPARE(m_env->main->findChild<QMdiArea *>()->subWindowList(), windowsBefore);
    QCOMPARE(TTestWindowDriver::visibleWindows(), shownBefore);
}

void TestDebugForm::escClosesAndTheFrameComesBack()
{
    // A QPointer turns null when the form is deleted, which is how the test sees that Esc destroys
    // the form and does not merely hide it.
    QPointer<TOxalDebugFormF> form = open();
    QVERIFY(form);
    // The position belongs to the frame inside the main window and the size to the form itself, so
    // each is set and later checked on its own object.
    form->MdiFrame()->move(37, 23);
    form->SetClientSize(610, 390);
    // Asked for now, because the form no longer exists when the ini file is read.
    const QString settings = form->SettingsFileName();
    form->View1->table()->setFocus();
    QTest::keyClick(form->View1->table(), Qt::Key_Escape);
    // Deletions made with deleteLater wait in the event queue, and this call carries them out at
    // once; the check that follows waits for anything still left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(form.isNull());
    QVERIFY(!Find_WindowForm(TOxalDebugFormF::WindowKind, 0));
    TOxalIniFile ini(settings);
    QVERIFY(ini.ValueExists(u"DEBUG_HELP"_s, u"WRECT"_s));

    form = open();
    QVERIFY(form);
    QCOMPARE(form->MdiFrame()->pos(), QPoint(37, 23));
    QCOMPARE(form->size(), QSize(610, 390));
}

// The class has Q_OBJECT inside a source file, so its moc output is included at the end, after the
// class is complete.
QTEST_MAIN(TestDebugForm)
#include "tst_DebugForm.moc"
