#include "ShellTestEnv.h"

#include <Tavrion_RouteRecorder.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <OxalGlobals.h>
#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplMain.h>
#include <Vell_ApplMainActions.h>
#include <Vell_CompanionPrograms.h>
#include <Vell_FeatureNotReady.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_RuqMain.h>
#include <Vell_Registry.h>

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// What a file holds now; empty while it is missing.
QByteArray applMainFileText(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ApplMainCall {
    QString routine;
    QVariantList args;
};

// Takes the URLs that the program hands to the desktop.
class TApplMainDesktop : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

QList<QAction *> applMainItemsOf(const QList<QAction *> &actions)
{
    QList<QAction *> items;
    for (QAction *action : actions) {
        if (action->menu())
            items << applMainItemsOf(action->menu()->actions());
        else if (!action->isSeparator() && !action->objectName().isEmpty())
            items << action;
    }
    return items;
}

// The actions whose effect is the window's own and leave the test's ground
// (closing, logging in again, the server's help tables).
const QStringList applMainLeavingActions = {u"DoExitL"_s, u"DoReconnectL"_s, u"DoReloadHelpTablesL"_s};
// The actions that open the holiday and deadline windows.
const QHash<QString, int> applMainDiaryWindows = {{u"DoHolDefL"_s, 624}, {u"DoHoliDaysL"_s, 625},
                                                  {u"DoCalcLimDatesL"_s, 628}, {u"DoSeiresDefL"_s, 626}};
const QStringList applMainFolderActions = {u"DoDispApplPathL"_s, u"DoDispLocalSettFolderL"_s, u"DoDispTempFolderL"_s,
                                           u"DoDispTemplateRTF"_s, u"DoDispTemplateXLSL"_s};

} // namespace

class TestApplMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void topLevelMenus();
    void captions_data();
    void captions();
    void shortcutOpensTheCaseCard();
    void actionCallsItsRoutine_data();
    void actionCallsItsRoutine();
    void everyActionIsWired();
    void diaryActionsOpenTheirWindows_data();
    void diaryActionsOpenTheirWindows();
    void categoryMenus_data();
    void categoryMenus();
    void casesCategoryMenu();
    void companionItems();
    void companionProgramRunsWithItsArguments();
    void companionNumbersOutsideTheListStartNothing();
    void companionDocumentOpensThroughTheDesktop();
    void remoteSupportWithoutItsProgramSaysSo();

private:
    void record(const QString &routine);
    void recordAll();
    QMenu *topMenu(int index) const;
    void addLabel(int id, const QString &used, const QString &name);
    QString writeRecordingProgram();

    std::unique_ptr<TShellTestEnv> m_env;
    TRuqMainF *m_main = nullptr;
    QList<ApplMainCall> m_calls;
    TApplMainDesktop m_desktop;
};

void TestApplMain::init()
{
    m_env = std::make_unique<TShellTestEnv>();
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    Appl_Info->FilesInfo->Appl_Path = m_env->programFolder() + u"/"_s;
    Vell_ApplInfo->Holders_Info.Get_CollCreditor_Descr_Holder = [](qint32 code) {
        return code == 142 ? u"Τράπεζα Πειραιώς"_s : u"Πιστωτής %1"_s.arg(code);
    };
    QDesktopServices::setUrlHandler(u"file"_s, &m_desktop, "open");
    // The start-up made the program's main window; its captions follow the
    // stand-in creditor names.
    m_main = qobject_cast<TRuqMainF *>(Appl_Info->MainForm);
    QVERIFY(m_main);
    m_main->Set_Actions_Descr();
    m_main->show();
}

void TestApplMain::cleanup()
{
    QDesktopServices::unsetUrlHandler(u"file"_s);
    m_main = nullptr;
    m_calls.clear();
    m_desktop.opened.clear();
    m_env.reset();
}

void TestApplMain::record(const QString &routine)
{
    TVell_RouteSlot *route = Tavrion_RouteNamed(Vell_ApplInfo->Registry->Routes, routine);
    QVERIFY2(route, qPrintable(routine));
    route->FillWithRecorder([this](const QString &name, const QVariantList &args) { m_calls << ApplMainCall{name, args}; });
}

void TestApplMain::recordAll()
{
    TVell_Routes &routes = Vell_ApplInfo->Registry->Routes;
    for (const TVellActionDef &def : Vell_ApplMainActionDefs())
        if (def.route.slot)
            record(def.route.slot(routes).Name());
    for (const QString &routine : {u"Vell_ShowFreeSQL"_s, u"Vell_ShowAbout"_s, u"Vell_ShowChangePassw"_s})
        record(routine);
    Appl_Info->HoldersInfo->Appl_DisplayNetworkInfo_Holder = [this](qint32 page) {
        m_calls.append({u"Appl_DisplayNetworkInfo_Holder"_s, {page}});
    };
}

QMenu *TestApplMain::topMenu(int index) const
{
    return m_main->MM->actions().at(index)->menu();
}

void TestApplMain::topLevelMenus()
{
    QStringList captions;
    for (QAction *menu : m_main->MM->actions())
        captions << menu->text();
    QCOMPARE(captions, (QStringList{u"Συναλλασσόμενοι"_s, u"Υποθέσεις κ Ενέργειες"_s, u"Βοηθητικοί Πίνακες"_s,
                                    u"Collection"_s, u"Επεκτάσεις"_s, u"Λοιπά"_s, u"Θέση Εργασίας"_s, u"Διαχείριση"_s,
                                    u"Παράθυρα"_s}));
    const QList<QAction *> persons = topMenu(0)->actions();
    QVERIFY(persons.first()->isSeparator());
    QCOMPARE(persons.first()->text(), u"Πελάτες"_s);
    QCOMPARE(persons.at(1), m_main->Action(u"NewCustL"_s));
    QCOMPARE(persons.last(), m_main->DoExitL);
    QCOMPARE(m_main->LastPM->actions().size(), 5);
    QCOMPARE(m_main->LastPM->actions().at(1)->text(), u"Συναλλασσόμενοι"_s);
    QCOMPARE(m_main->LastPM->actions().last()->text(), u"Κινήσεις Λογιστικής"_s);
}

void TestApplMain::captions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("new case") << u"NewCaseL"_s << u"Υποθέσεις (Νέα Εγγραφή)"_s << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("all persons") << u"GetSynallAllL"_s << u"Συναλλασσόμενοι (Ανεξάρτητα Είδους) (Εύρεση)"_s
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R);
    QTest::newRow("creditor") << u"DefCollCodes142L"_s << u"Τράπεζα Πειραιώς"_s << QKeySequence();
    QTest::newRow("diary") << u"DisplayDiaryL"_s << u"Ημερολόγιο"_s << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("collection") << u"DoAllYpCollectionL"_s << u"Κατάλογος Υποθέσεων Collection (Set)"_s
                                << QKeySequence(Qt::Key_F10);
    QTest::newRow("special moves") << u"DoDispColl_SpecMovesL"_s << u"Έλεγχος Κινήσεων Υποθέσεων Collection"_s
                                   << QKeySequence(Qt::CTRL | Qt::Key_F10);
    QTest::newRow("help") << u"DoHelpL"_s << u"Βοήθεια"_s << QKeySequence(Qt::Key_F1);
    QTest::newRow("ledger prints") << u"PrLGMovesL"_s << u"Εκτυπώσεις Λογιστικής"_s
                                   << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_9);
}

void TestApplMain::captions()
{
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, key);
    QAction *item = m_main->Action(action);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), key);
}

void TestApplMain::shortcutOpensTheCaseCard()
{
    record(u"Vell_ShowCaseCard"_s);
    QApplication::setActiveWindow(m_main);
    QVERIFY(QTest::qWaitForWindowActive(m_main, 60000));
    const int messages = m_env->recorder->count();
    QTest::keyClick(m_main, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(m_calls.first().routine, u"Vell_ShowCaseCard"_s);
    QCOMPARE(m_calls.first().args, QVariantList{-1});
    QCOMPARE(m_env->recorder->count(), messages);
}

void TestApplMain::actionCallsItsRoutine_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QVariantList>("args");
    const QVariant noCaller = Vell_RecordedPointer<TOxalFormF>(nullptr);
    QTest::newRow("all persons") << u"GetSynallAllL"_s << u"Vell_ShowPersonSearch"_s
                                 << QVariantList{1275, QString(), 518, noCaller};
    QTest::newRow("notaries") << u"AdminNotatorsL"_s << u"Vell_ShowLspPicker"_s
                              << QVariantList{QString(), 14, 153, noCaller};
    QTest::newRow("creditor 142") << u"DefCollCodes142L"_s << u"Vell_ShowCollCustEnTypes"_s << QVariantList{142};
    QTest::newRow("collection settings") << u"CollSettingsL"_s << u"Vell_ShowCollSettings"_s << QVariantList{};
    QTest::newRow("case set to handler") << u"AssignCaseSet2UserL"_s << u"Vell_ShowCaseSetToUser"_s << QVariantList{};
    QTest::newRow("collection progress") << u"DoDisplayCollProcessL"_s << u"Vell_ShowCollProcess"_s << QVariantList{};
    QTest::newRow("case set statistics") << u"CollCaseSetDispL"_s << u"Vell_ShowCollCaseSetDisp"_s << QVariantList{};
    QTest::newRow("cases to handlers") << u"DoCasesPartL"_s << u"Vell_ShowCasesPart2Users"_s << QVariantList{-1};
    QTest::newRow("special moves") << u"DoDispColl_SpecMovesL"_s << u"Vell_ShowCollCasesSpecMoves"_s
                                   << QVariantList{-1};
    QTest::newRow("set of actions") << u"SetOfEnergL"_s << u"Vell_ShowEnergListOfSet"_s << QVariantList{-1};
    QTest::newRow("run script only") << u"RunOnlyScriptL"_s << u"Vell_ShowApplScript"_s << QVariantList{0};
    QTest::newRow("court levels") << u"DoCourtLevelL"_s << u"Vell_DefineVarCateg"_s << QVariantList{6};
    QTest::newRow("action types") << u"Def_EnTypesL"_s << u"Vell_DefineEnTypes"_s << QVariantList{};
    QTest::newRow("workstation settings") << u"DoLocalSettingsL"_s << u"Vell_ShowLocSettings"_s << QVariantList{};
}

void TestApplMain::actionCallsItsRoutine()
{
    QFETCH(QString, action);
    QFETCH(QString, routine);
    QFETCH(QVariantList, args);
    record(routine);
    m_main->Action(action)->trigger();
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(m_calls.first().routine, routine);
    QCOMPARE(m_calls.first().args, args);
}

void TestApplMain::everyActionIsWired()
{
    const QList<QAction *> items = applMainItemsOf(m_main->MM->actions()) + applMainItemsOf(m_main->LastPM->actions());
    QVERIFY(items.size() > 100);
    // First as the program starts: each action whose feature is not built
    // yet answers with its own caption.
    QSet<QString> built;
    for (const TVellActionDef &def : Vell_ApplMainActionDefs())
        if (def.route.slot && def.route.slot(Vell_ApplInfo->Registry->Routes).IsFilled())
            built << def.name;
    for (QAction *item : items) {
        const QString name = item->objectName();
        if (applMainLeavingActions.contains(name) || applMainFolderActions.contains(name) ||
            name == u"DoRecycleWindowsL"_s || name.startsWith(u"ExtAppl"_s) || name == u"DoAboutL"_s ||
            name == u"DoChangePasswL"_s || name == u"DefineApplL"_s || name == u"DoNetwInfoL"_s || name == u"DoFreeSQLL"_s ||
            name == u"DoHelpL"_s || built.contains(name))
            continue;
        const int before = m_env->recorder->count();
        item->trigger();
        QVERIFY2(m_env->recorder->count() == before + 1, qPrintable(name));
        QCOMPARE(m_env->recorder->last().text, Vell_FeatureNotReadyText(item->text()));
    }
    // Then with every route recorded: each action that has a route takes it.
    recordAll();
    const int messages = m_env->recorder->count();
    for (QAction *item : items) {
        const QString name = item->objectName();
        if (applMainLeavingActions.contains(name) || name.startsWith(u"ExtAppl"_s) || name == u"DoHelpL"_s ||
            name.startsWith(u"DoExtRemote"_s))
            continue;
        const int calls = int(m_calls.size()), opened = int(m_desktop.opened.size());
        item->trigger();
        const bool ownEffect = applMainFolderActions.contains(name) || name == u"DoRecycleWindowsL"_s;
        if (applMainFolderActions.contains(name))
            QVERIFY2(m_desktop.opened.size() == opened + 1, qPrintable(name));
        else if (!ownEffect)
            QVERIFY2(m_calls.size() == calls + 1, qPrintable(name));
    }
    QCOMPARE(m_env->recorder->count(), messages);
    for (const QString &name : applMainLeavingActions)
        QVERIFY(items.contains(m_main->findChild<QAction *>(name)));
}

void TestApplMain::diaryActionsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::newRow("holiday calendar") << u"DoHoliDaysL"_s << u"Ημερολόγιο Αργιών"_s;
    QTest::newRow("deadline calculator") << u"DoCalcLimDatesL"_s << u"Υπολογισμός Χρονικών Προθεσμιών"_s;
    QTest::newRow("action series") << u"DoSeiresDefL"_s << u"Ακολουθίες Ενεργειών"_s;
}

// The definitions editor reads its list on opening, which needs a login: its
// route is checked filled; the two others open here.
void TestApplMain::diaryActionsOpenTheirWindows()
{
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QVERIFY(Vell_ApplInfo->Registry->Routes.Diary.Vell_ShowHolDef.IsFilled());
    const int messages = m_env->recorder->count();
    m_main->Action(action)->trigger();
    TOxalFormF *window = Find_WindowForm(applMainDiaryWindows.value(action), 0);
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), caption);
    QCOMPARE(m_env->recorder->count(), messages);
    m_main->Action(action)->trigger();
    QCOMPARE(Find_WindowForm(applMainDiaryWindows.value(action), 0), window);
    window->immed_exit = true;
    window->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestApplMain::addLabel(int id, const QString &used, const QString &name)
{
    TOxalDataSet &labels = *Vell_GlobalsForm()->UsrLekT;
    labels.append();
    labels.fieldByName(u"UL_ID"_s).setInteger(id);
    labels.fieldByName(u"UL_NAME"_s).setString(u"F%1"_s.arg(id));
    labels.fieldByName(u"UL_USED"_s).setString(used);
    labels.fieldByName(u"UL_DESCR"_s).setString(name);
    labels.fieldByName(u"UL_RESTRICTED"_s).setInteger(0);
    labels.post();
}

void TestApplMain::categoryMenus_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("used");
    QTest::addColumn<bool>("shown");
    QTest::newRow("own category of customers") << 1305 << u"+"_s << true;
    QTest::newRow("not a category") << 1405 << u"+"_s << false;
    QTest::newRow("not used") << 1305 << u"-"_s << false;
}

void TestApplMain::categoryMenus()
{
    QFETCH(int, id);
    QFETCH(QString, used);
    QFETCH(bool, shown);
    addLabel(id, used, u"Κλάδος"_s);
    Vell_Apply_UsrLektRestrictions(*Vell_GlobalsForm(), QString(), QString());
    QCOMPARE(m_main->MSubCustCateg->menuAction()->isVisible(), shown);
    QCOMPARE(m_main->MSECTION_PERSONCATEG->isVisible(), shown);
    QVERIFY(!m_main->MSubAntiCateg->menuAction()->isVisible());
    const QList<QAction *> items = m_main->MSubCustCateg->actions();
    if (!shown) {
        QVERIFY(std::none_of(items.begin(), items.end(), [](QAction *item) { return item->isVisible(); }));
        return;
    }
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->data().toInt(), 1305);
    QCOMPARE(items.first()->text(), u"Κλάδος"_s);
    record(u"Vell_DefineVarCateg"_s);
    items.first()->trigger();
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(m_calls.first().args, QVariantList{1305});
}

void TestApplMain::casesCategoryMenu()
{
    addLabel(10301, u"+"_s, u"Αντικείμενο"_s);
    addLabel(10302, u"+"_s, u"Δικαστήριο"_s);
    Vell_Apply_UsrLektRestrictions(*Vell_GlobalsForm(), QString(), QString());
    QCOMPARE(m_main->MSubCaseCateg->actions().size(), 2);
    QVERIFY(m_main->MSubCaseCateg->menuAction()->isVisible());
    // A case label is no person's: the person section stays hidden.
    QVERIFY(!m_main->MSECTION_PERSONCATEG->isVisible());
    // A reload with one label fewer hides the item it no longer needs.
    Vell_GlobalsForm()->UsrLekT->last();
    Vell_GlobalsForm()->UsrLekT->deleteRecord();
    Vell_Apply_UsrLektRestrictions(*Vell_GlobalsForm(), QString(), QString());
    QCOMPARE(m_main->MSubCaseCateg->actions().size(), 2);
    QVERIFY(m_main->MSubCaseCateg->actions().at(0)->isVisible());
    QVERIFY(!m_main->MSubCaseCateg->actions().at(1)->isVisible());
}

void TestApplMain::companionItems()
{
    const QList<QAction *> items = m_main->MENUREST->actions().mid(m_main->MENUREST->actions().size() - 10);
    QVERIFY(!m_main->MSECTION_EXTAPPL->isVisible());
    for (QAction *item : items)
        QVERIFY(!item->isVisible());
    Appl_Info->ProgramsList = {u"Επεξεργαστής|||/usr/bin/editor|||"_s, u"Αριθμομηχανή|||calc|||"_s, u"χωρίς διαχωριστικό"_s};
    m_main->SetProgMItems_Holder();
    QVERIFY(m_main->MSECTION_EXTAPPL->isVisible());
    QCOMPARE(items.at(0)->data().toInt(), 1);
    QCOMPARE(items.at(0)->text(), u"Επεξεργαστής"_s);
    QCOMPARE(items.at(1)->text(), u"Αριθμομηχανή"_s);
    QCOMPARE(items.at(2)->text(), u"γ"_s);
    for (int index = 0; index < 10; ++index)
        QCOMPARE(items.at(index)->isVisible(), index < 3);
}

QString TestApplMain::writeRecordingProgram()
{
    const QString program = m_env->dir.filePath(u"recorder.sh"_s);
    QFile file(program);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

void TestApplMain::companionProgramRunsWithItsArguments()
{
    const QString program = writeRecordingProgram();
    const QString marker = m_env->dir.filePath(u"ran"_s);
    Appl_Info->ProgramsList = {u"Πρόγραμμα|||"_s + program + u"|||--new-window a.txt"_s,
                               u"Τίτλος; touch "_s + marker + u"|||"_s + program + u"|||\"ένα όρισμα\" ; touch "_s + marker};
    Vell_RunCompanionProgram(1);
    const QString args = program + u".args"_s;
    QTRY_COMPARE(applMainFileText(args), QByteArray("--new-window\na.txt\n"));
    QFile::remove(args);
    Vell_RunCompanionProgram(2);
    QTRY_COMPARE(QString::fromUtf8(applMainFileText(args)), u"ένα όρισμα\n;\ntouch\n"_s + marker + u"\n"_s);
    QVERIFY(!QFile::exists(marker));
}

void TestApplMain::companionNumbersOutsideTheListStartNothing()
{
    const QString program = writeRecordingProgram();
    Appl_Info->ProgramsList = QStringList(3, u"Π|||"_s + program + u"|||x"_s);
    Vell_RunCompanionProgram(0);
    Vell_RunCompanionProgram(4);
    QTest::qWait(300);
    QVERIFY(!QFile::exists(program + u".args"_s));
    QVERIFY(m_desktop.opened.isEmpty());
}

void TestApplMain::companionDocumentOpensThroughTheDesktop()
{
    const QString document = m_env->dir.filePath(u"σημείωμα.txt"_s);
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Appl_Info->ProgramsList = {u"Σημείωμα|||"_s + document + u"|||"_s};
    Vell_RunCompanionProgram(1);
    QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(document)});
}

void TestApplMain::remoteSupportWithoutItsProgramSaysSo()
{
    QAction *remote = m_main->Action(u"DoExtRemote2L"_s);
    QCOMPARE(remote->text(), u"Εκτέλεση AnyDesk"_s);
    const int messages = m_env->recorder->count();
    remote->trigger();
    QCOMPARE(m_env->recorder->count(), messages + 1);
    QCOMPARE(m_env->recorder->last().text, Vell_FeatureNotReadyText(u"Εκτέλεση AnyDesk"_s));
}

QTEST_MAIN(TestApplMain)
#include "tst_ApplMain.moc"
