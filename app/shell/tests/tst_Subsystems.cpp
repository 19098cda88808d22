/*
 * Tests the shell at three depths: plain functions over window kinds, a set-up without a server,
 * and a program logged in to a test server. The last needs a fixed order: startServer, knowServer,
 * the prepared login answer, then startUp, during which the dialog is answered. From there
 * findEveryonesPeriodActions works the windows with keys and clicks until the list of actions is
 * filled, and the tests of legibility measure colours in pictures grabbed from the widgets. The
 * tests reach the program's windows and tables mostly through the global Appl_Info and
 * Vell_ApplInfo, which is why each of them builds its own environment first.
 */
#include "ShellTestEnv.h"
#include <Oxal_DataSet.h>

#include <Oxal_ClientKbm_DM.h>
#include <QPushButton>
#include <Oxal_FormF.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindowKind.h>
#include <Tavrion_TestWorkstation.h>
#include <Oxal_ImageList.h>
#include <VellGlobals.h>
#include <Oxal_ApplImages.h>
#include <Vell_FeatureKinds.h>
#include <Vell_DataMod.h>
#include <Vell_LoginF.h>
#include <Vell_Registry.h>
#include <Vell_RuqMain.h>
#include <Vell_SetupEntries.h>
#include <Vell_ShellKinds.h>
#include <Vell_AllEnergCurr.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_StdCtrls.h>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <Oxal_DateFromTo.h>
#include <Vell_PlatformTheme.h>

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// An upper limit and not a delay: the waits end as soon as their condition holds, so only a
// failing test takes the full minute.
constexpr int NoticeWaitMs = 60000;

// A record window with what the user typed into it.
class TTypedForm : public TOxalFormF
{
public:
    // The form is the edit's Qt parent and deletes it, so the public pointer is valid only as long
    // as the form lives.
    TTypedForm() : edit(new QLineEdit(this)) { edit->setObjectName(u"NameEd"_s); }
    QLineEdit *edit;
};

// Logs in as the administrator through the login dialog.
void answerLogin()
{
    // This only prepares the answer and returns; it has to be called before the start that opens
    // the dialog, because the test cannot go on by itself while the dialog waits.
    TTestWindowDriver::answer<TVellLoginF>(VellKind_Login, [](TVellLoginF *dialog) {
        dialog->NameEd->setText(TTestOffice::adminUser());
        dialog->PasswEd->setText(TTestOffice::adminPassword());
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
}

int rowsOf(const TOxalDataSet &table)
{
    return table.recordCount();
}

} // namespace

// The subsystems' setup entries, the registry they fill, the window kinds,
// and the error boundary of the running program.
class TestSubsystems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpHandsOutTheLargeImages();
    void startUpFillsTheTemplateFunctions();
    void noTwoWindowKindsShareANumber();
    void sharedNumbersAreFound_data();
    void sharedNumbersAreFound();
    void aKindTakesOneShowRoutine();
    void everyRegisteredActionIsOnTheMainWindow();
    void failedReloadKeepsTheProgramAndTheEdits();
    void periodActionsNameTheirGroupAtFirstOpening();
    void readOnlyActionFieldsReadWell();
    void rowChosenInAListLeftReadsWell();

private:
    // The program's start-up in the environment; its globals form.
    static TVellGlobF *startUp(TShellTestEnv &env)
    {
        // Gives null if the globals form is missing or of another class, so callers check the
        // result before using it.
        Vell_InstallApplInfo(env.newApplInfo());
        env.recorder = std::make_unique<TOxalMessageRecorder>();
        Vell_Setup_ApplInfo();
        return qobject_cast<TVellGlobF *>(Appl_Info->Appl_GlobalsForm);
    }
};

void TestSubsystems::noTwoWindowKindsShareANumber()
{
    const QList<TOxalWindowKind> kinds = Vell_AllWindowKinds();
    // An empty list would share no numbers either and pass; the lower bound rules that out.
    QVERIFY(kinds.size() >= 12);
    const QStringList shared = Oxal_SharedKindNumbers(kinds);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u", "_s)));
}

void TestSubsystems::sharedNumbersAreFound_data()
{
    QTest::addColumn<QList<TOxalWindowKind>>("kinds");
    QTest::addColumn<QStringList>("shared");
    QTest::newRow("none") << QList<TOxalWindowKind>{{"A", 1}, {"B", 2}} << QStringList();
    // The later kind is reported against the first holder of its number. B's 2 occurs once and is
    // not mentioned.
    QTest::newRow("two") << QList<TOxalWindowKind>{{"A", 1}, {"B", 2}, {"C", 1}} << QStringList{u"C = A (1)"_s};
    // Each further holder is paired with the first one and not with its neighbour: C = A, not C =
    // B.
    QTest::newRow("three") << QList<TOxalWindowKind>{{"A", 7}, {"B", 7}, {"C", 7}}
                           << QStringList{u"B = A (7)"_s, u"C = A (7)"_s};
    // The program's real list plus one clash at its end has to give exactly one line, so this row
    // also fails if the real kinds share a number among themselves.
    QTest::newRow("a planted shell kind") << (Vell_AllWindowKinds() << TOxalWindowKind{"VellKind_New", VellKind_Login})
                                          << QStringList{u"VellKind_New = VellKind_Login (103)"_s};
}

void TestSubsystems::sharedNumbersAreFound()
{
    QFETCH(QList<TOxalWindowKind>, kinds);
    QFETCH(QStringList, shared);
    QCOMPARE(Oxal_SharedKindNumbers(kinds), shared);
}

void TestSubsystems::aKindTakesOneShowRoutine()
{
    TShellTestEnv env;
    Vell_InstallApplInfo(env.newApplInfo());
    // Declared before the registry that is given it, the data module is destroyed after it.
    TVell_DM dm(*Vell_ApplInfo, *User_Info);
    TVell_Registry registry(*Vell_ApplInfo, dm);
    QStringList shown;
    QVERIFY(registry.AddWindow(5001, [&shown](const QVariant &key) { shown.append(u"first "_s + key.toString()); }));
    // A second routine for a taken kind is refused with false and the first stays in force, as the
    // single entry in shown proves at the end.
    QVERIFY(!registry.AddWindow(5001, [&shown](const QVariant &) { shown.append(u"second"_s); }));
    QVERIFY(registry.ShowWindow(5001, 42));
    // An unknown kind is answered with false and runs no routine.
    QVERIFY(!registry.ShowWindow(5002, 42));
    QCOMPARE(shown, QStringList{u"first 42"_s});
}

// Buttons, notices and scripts take their large pictures from the globals
// form's list, which the start-up hands to the application information.
void TestSubsystems::startUpHandsOutTheLargeImages()
{
    TShellTestEnv env;
    TVellGlobF *globals = startUp(env);
    QVERIFY(globals);
    // Compares pointers: the application information has to hold the form's own list, not a copy.
    QCOMPARE(Appl_Info->Appl_BigImageList, globals->BigImList);
    QCOMPARE(globals->BigImList->ImageSize(), QSize(32, 32));
    QVERIFY(!globals->BigImList->Image(OxalImages::BigReminder).isNull());
}

// Every RTF document of the program reaches its template functions.
void TestSubsystems::startUpFillsTheTemplateFunctions()
{
    TShellTestEnv env;
    TVellGlobF *globals = startUp(env);
    QVERIFY(globals);
    // The count is exact, so whoever adds or removes a template function has to change it here
    // too.
    QCOMPARE(globals->RTF_LIB.Count(), 50);
    QVERIFY(globals->RTF_LIB.FindFunction(u"GET_USERNAME"_s) >= 0);
}

void TestSubsystems::everyRegisteredActionIsOnTheMainWindow()
{
    TShellTestEnv env;
    Vell_InstallApplInfo(env.newApplInfo());
    env.recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    TVell_Registry &registry = *Vell_ApplInfo->Registry;
    QVERIFY(registry.HasWindow(VellKind_InfoBox));
    QVERIFY(registry.HasWindow(VellKind_ChangePassword));
    QVERIFY(Appl_Info->Appl_GlobalsForm); // the help-table cache's entry ran too
    QVERIFY(registry.HasWindow(VellKind_EnTypesPicker)); // and the cases' entry
    QVERIFY(registry.Routes.Cases.Vell_ShowEnTypePicker.IsFilled());
    // The persons' entry: the other persons' card and the routes that open a person's card.
    QVERIFY(registry.HasWindow(410));
    QVERIFY(registry.Routes.Persons.Vell_OpenPersonCard.IsFilled());
    QVERIFY(registry.Routes.Persons.Vell_NewOtherPerson.IsFilled());
    QVERIFY(registry.Notices().HasTable(16));
    QVERIFY(registry.Notices().HasTable(905));
    // The counter-check: a table nobody registered has to be denied, or the answers above would
    // mean nothing.
    QVERIFY(!registry.Notices().HasTable(918));
    QVERIFY(registry.Notices().HasRecord(200));

    // A second main window, apart from the one the set-up built, is connected to the same
    // registry; triggering its action below shows that the connection really opens a window.
    TRuqMainF otherMain;
    QCOMPARE(registry.ConnectActions(otherMain), QStringList());
    otherMain.findChild<QAction *>(u"DoAboutL"_s)->trigger();
    TOxalFormF *box = Find_WindowForm(VellKind_InfoBox, 0);
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->windowTitle().trimmed(), Oxal_Texts.common.about);
    box->CloseWindow();
    QCOMPARE(env.driver.open(5999), nullptr); // no subsystem has that kind
    box = env.driver.open(VellKind_InfoBox);
    QVERIFY(box && box->isVisible());
    box->CloseWindow();
}

// One table is made unreadable by a computed column that divides by zero, which fails when the
// column is read. Another workstation then announces a change to that table and to a sound one,
// and the program has to report the first, reload the second and leave the open window alone.
void TestSubsystems::failedReloadKeepsTheProgramAndTheEdits()
{
    TShellTestEnv env;
    QVERIFY(env.startServer());
    env.knowServer();
    answerLogin();
    QVERIFY(env.startUp());
    auto *form = TOxalFormF::CreateMDI<TTypedForm>(5000, 0, false, false);
    form->show();
    // Greek letters have no key code of their own: they arrive as text.
    for (const QChar letter : u"Παπαδόπουλος"_s)
        QTest::sendKeyEvent(QTest::Click, form->edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    auto *globals = qobject_cast<TVellGlobF *>(Appl_Info->Appl_GlobalsForm);
    QVERIFY(globals);
    // Counted before the insert below, so that the one added row shows that the reload took place.
    const int actionTypes = rowsOf(*globals->ETypesT);

    // The collection aggregates can no longer be read; the action types can.
    env.server.execute(u"alter table T_COLL_CASEAGGR add CCA_BROKEN computed by (1 / 0)"_s);
    env.server.execute(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_KODID) values (990001, 'Νέο είδος', '99')"_s);
    // Messages from the login and the start are dropped, so that the count below covers the
    // notices alone.
    env.recorder->clear();
    TTestWorkstation other(env.server, u"PC-B"_s);
    QVERIFY(other.logInAsAdmin());
    // The broken table is announced first on purpose. If its failure stopped the handling of
    // notices, the action types announced after it would not reload and the wait below would run
    // out.
    QVERIFY(other.dm.Publish_NeedUpdMsg_ATable(201));
    QVERIFY(other.dm.Publish_NeedUpdMsg_ATable(16));

    // The macro keeps the event loop running between its attempts, which lets the notices be
    // handled while the test waits.
    QTRY_COMPARE_WITH_TIMEOUT(rowsOf(*globals->ETypesT), actionTypes + 1, NoticeWaitMs);
    // Exactly one message: the failure is reported once and the sound reload stays silent.
    QCOMPARE(env.recorder->count(), 1);
    QVERIFY2(env.recorder->last().text.contains(u"notice of table 201"_s), qPrintable(env.recorder->last().text));
    QCOMPARE(env.recorder->last().kind, int(mkStop));
    QVERIFY(Appl_Info->MainForm->isVisible());
    QVERIFY(!Appl_Info->Terminate_Immediately);
    QCOMPARE(form->edit->text(), u"Παπαδόπουλος"_s);
    QVERIFY(form->isVisible());
}

namespace {

// The period's actions of everyone, found through the window as a user
// finds them after the program's start: the administrator holds none of the
// demo office's.
TCurrEnergF *findEveryonesPeriodActions(TShellTestEnv &env)
{
    env.knowServer();
    answerLogin();
    if (!env.startUp())
        return nullptr;
    QWidget *main = Appl_Info->MainForm;
    // The shortcut below is meant for the active window, so the main window has to be active
    // before the key is sent.
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main, NoticeWaitMs))
        return nullptr;
    QTest::keyClick(main, Qt::Key_H, Qt::ControlModifier);
    TCurrEnergF *list = nullptr;
    if (!QTest::qWaitFor([&] {
            list = qobject_cast<TCurrEnergF *>(Find_WindowForm(TCurrEnergF::WindowKind, 0));
            return list && list->isVisible();
        }, NoticeWaitMs))
        return nullptr;
    list->KindCB->setFocus();
    // The comparison with count ends the loop at the last entry, so a missing Όλων cannot keep it
    // running; the group test checks the chosen text again.
    while (list->KindCB->currentText() != u"Όλων"_s && list->KindCB->currentIndex() + 1 < list->KindCB->count())
        QTest::keyClick(list->KindCB, Qt::Key_Down);
    QTest::mouseClick(list->ToolBar1->widgetForAction(list->DoFindL), Qt::LeftButton);
    // Waits for the open query and for a first row in the view, so callers may rely on at least
    // one row. An empty result runs into the time limit and gives null.
    if (!QTest::qWaitFor([&] { return list->GAllEnQ->isActive() && list->View1->rowCount() > 0; }, NoticeWaitMs))
        return nullptr;
    return list;
}

// The darkest and the lightest colour of a picture.
std::pair<QColor, QColor> extremeColours(const QImage &shown)
{
    // Each search starts from the opposite end, so that real pixels replace the start values. A
    // picture without pixels would return white as the darkest and black as the lightest.
    QColor darkest = Qt::white;
    QColor lightest = Qt::black;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor colour = shown.pixelColor(x, y);
            if (colour.lightness() < darkest.lightness())
                darkest = colour;
            if (colour.lightness() > lightest.lightness())
                lightest = colour;
        }
    return {darkest, lightest};
}

} // namespace

// The period's actions as the first window of a fresh run, before any case
// window: every listed action names the group of its type.
void TestSubsystems::periodActionsNameTheirGroupAtFirstOpening()
{
    TShellTestEnv env;
    QVERIFY(env.startServer());
    TCurrEnergF *list = findEveryonesPeriodActions(env);
    QVERIFY(list);
    QCOMPARE(list->KindCB->currentText(), u"Όλων"_s);
    TOxalGridColumn *group = list->View1->columnByFieldName(u"LEV2CATEG"_s);
    QVERIFY(group);
    QCOMPARE(group->caption, u"Κατηγορία"_s);
    const int column = list->View1->indexOfColumn(group);
    // Characters 6 to 12 of the twelve have to be zeros, which picks the groups: 123450000000
    // would count, 123450000001 would not.
    const auto descriptions = env.server.query(u"select ET_LEKT from T_ENTYPES where char_length(ET_KODID) = 12 "
                                               "and substring(ET_KODID from 6 for 7) = '0000000'"_s).rows;
    QStringList groups;
    for (const auto &row : descriptions)
        groups << row.at(0).toString();
    // The helper returned a list with at least one row, so this loop cannot pass by checking
    // nothing.
    for (int row = 0; row < list->View1->rowCount(); ++row) {
        const QString text = list->View1->displayText(row, column);
        QVERIFY2(groups.contains(text), qPrintable(u"row %1: \"%2\""_s.arg(row).arg(text)));
    }
    list->CloseWindow();
}

// An action opened from the list shows its fields read-only until the user
// asks to change them: their texts stay grey, yet read well.
void TestSubsystems::readOnlyActionFieldsReadWell()
{
    TShellTestEnv env;
    QVERIFY(env.startServer());
    TCurrEnergF *list = findEveryonesPeriodActions(env);
    QVERIFY(list);
    list->View1->table()->setFocus();
    QTest::keyClick(list->View1->table(), Qt::Key_Return);
    QPlainTextEdit *memo = nullptr;
    // The memo is looked up anew at each attempt, because the window opens and fills only after
    // the key press; a memo that is still empty would have no text colour to measure.
    QTRY_VERIFY_WITH_TIMEOUT((memo = Appl_Info->MainForm->findChild<QPlainTextEdit *>(u"EnMemoEd"_s))
                                 && memo->isVisible() && !memo->toPlainText().isEmpty(),
                             NoticeWaitMs);
    QVERIFY(!memo->isEnabled());
    // Only the viewport is grabbed, which keeps the frame's colours out. The darkest pixel is
    // taken as the text and the lightest as the ground, which holds for dark text on a light
    // ground.
    const auto [text, ground] = extremeColours(memo->viewport()->grab().toImage());
    QVERIFY2(Vell_ColourContrast(text, ground) >= 4.5,
             qPrintable(u"%1 on %2"_s.arg(text.name(), ground.name())));
    QVERIFY2(text != QColor(Qt::black), "a disabled text still looks disabled");
    list->CloseWindow();
}

// The list keeps its chosen row marked while the user works in the criteria
// above it: the row's texts still read on the mark.
void TestSubsystems::rowChosenInAListLeftReadsWell()
{
    TShellTestEnv env;
    QVERIFY(env.startServer());
    TCurrEnergF *list = findEveryonesPeriodActions(env);
    QVERIFY(list);
    QTableView *table = list->View1->table();
    // The list has to own the focus first; otherwise the later check that it lost the focus would
    // prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(table->hasFocus(), NoticeWaitMs);
    // The date control is made of several widgets, and the click has to land on the line edit
    // inside it to take the focus.
    auto *dateEdit = list->ADate->findChild<QLineEdit *>();
    QVERIFY(dateEdit);
    QTest::mouseClick(dateEdit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!table->hasFocus(), NoticeWaitMs);
    const int row = table->currentIndex().row();
    QVERIFY(row >= 0);
    const QModelIndex cell = table->model()->index(row, list->View1->indexOfColumn(
                                                            list->View1->columnByFieldName(u"EN_ID"_s)));
    const QRect rect = table->visualRect(cell);
    // An empty rectangle would give a picture without pixels, and the start colours of
    // extremeColours would then be judged instead of the cell's.
    QVERIFY(!rect.isEmpty());
    const auto [darkest, lightest] = extremeColours(table->viewport()->grab(rect).toImage());
    const QColor mark(215, 215, 215);
    // The text may be darker or lighter than the mark, and the other extreme may be the mark
    // itself, so it is enough that one of the two stands out.
    QVERIFY2(Vell_ColourContrast(darkest, mark) >= 4.5 || Vell_ColourContrast(lightest, mark) >= 4.5,
             qPrintable(u"%1 and %2 on the mark"_s.arg(darkest.name(), lightest.name())));
    list->CloseWindow();
}

QTEST_MAIN(TestSubsystems)
#include "tst_Subsystems.moc"
