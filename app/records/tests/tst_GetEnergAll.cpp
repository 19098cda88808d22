// The complex action search on the offscreen platform against a real server
// of the test office: what the hits open and the question for very many,
// the criteria handed to the builder, the type list, the department check,
// keeping the hits as a set, the criteria files and free text in the
// thread-number row.
#include <Tavrion_LayoutCheck.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <OxalCrGrid.h>
#include <OxalGlobals.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_AllEnerg.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_GetEnergAll.h>
#include <Vell_GetEnergClass.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Lookups.h>
#include <Vell_Registry.h>
#include <Vell_SetupRecords.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>
#include <VellGlobals.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QMenu>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int geFirstAction = 890000;
constexpr int geProgressType = 1001;
constexpr int geOtherType = 1007;
constexpr int geFreeType = 981;
constexpr int geCaseBoolField = 10102;
constexpr int geDeptOne = 9831, geDeptOneChild = 9832, geDeptTwo = 9833;
// A date far from the demo office's actions, so that a search finds only the tests' own.
const QDate geTestDate(2031, 3, 14);

void geWhenBoxShown(std::function<void(TOxalAlertF *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto *box = qobject_cast<TOxalAlertF *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(box);
    });
    timer->start();
}

TDateTime geDayOf(const QDate &date)
{
    return Oxal_FromQDate(date);
}

} // namespace

class TestGetEnergAll : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void gridsOfferTheMainWindowsPeriods();

    void optionsShowTheirCaptionsWhole();
    void criteriaShowTheirValuesWhole();
    void decisionRule_data();
    void decisionRule();
    void criteriaValues_data();
    void criteriaValues();
    void caseStatusCondition_data();
    void caseStatusCondition();
    void typeListLimitsAndClearing();
    void typeFromThePickerTicksTheSwitch();
    void departmentOutsideTheSubtree_data();
    void departmentOutsideTheSubtree();
    void keepingTheHitsAsASet_data();
    void keepingTheHitsAsASet();
    void dateAndHandlerFindTheActions();
    void criteriaFileRoundTrip();
    void missingFileAndBadTypeLines();
    void threadNumberTextCannotWidenTheSearch();
    void statusBarCounts();

private:
    TVell_GetEnergAllF *openSearch();
    void addAction(int id, int type, const QDate &date);
    TCritElemCtl &row(TOxalCrGrid *grid, const QString &key);
    void setDateRow(TVell_GetEnergAllF *w, const QDate &date);
    QList<int> members(int setID);
    int setAttr(int setID);

    TTestOffice m_server;
    std::unique_ptr<TVell_DM> m_dm;
    TOxal_UserInfo m_user;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    QList<QVariantList> m_shown;
    int m_case = 0;
};

void TestGetEnergAll::initTestCase()
{
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    const QString dept = u"insert into T_VARCATEG (VC_ID, VC_CATEG, VC_KOD, VC_PERIG) values (?, 7, ?, ?)"_s;
    m_server.execute(dept, {geDeptOne, u"F70000000000"_s, u"Αστικό"_s});
    m_server.execute(dept, {geDeptOneChild, u"F70100000000"_s, u"Αστικό - Μισθώσεις"_s});
    m_server.execute(dept, {geDeptTwo, u"F80000000000"_s, u"Ποινικό"_s});
    m_info.Init_Info();
    m_info.HostName = u"127.0.0.1"_s;
    m_info.Port = m_server.port();
    m_info.PCName = u"PC-89"_s;
    m_info.LockApplIDStr = u"VARESHv4_CLIENT"_s;
    m_info.Appl_DisplayLang = 1;
    m_info.Appl_Level = 600;
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_user;
    m_dm = std::make_unique<TVell_DM>(m_info, m_user);
    m_info.Appl_DataModule = m_dm.get();
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    QVERIFY(m_dm->Apply_Settings_and_LowLevelConnect());
    m_user.User_id = m_dm->Try_Login(u"DEMO"_s, TTestOffice::demoPassword());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_user.User_id));
    Vell_ReLoad_CurrUser(*m_globals, *m_dm, m_user, false, false);
    Vell_Load_HelpTables(*m_globals, *m_dm, 255, u"04.107"_s);
    Vell_InitEnTypeRoots();
    m_main = Test_ShowMainForm(1200, 900);
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, *m_dm);
    Vell_SetupRecords(*m_info.Registry);
    // Later windows: what they were asked to show.
    TVell_Routes &routes = m_info.Registry->Routes;
    Tavrion_RecordRoutes({&routes.Documents.Vell_ShowPrExEnerg, &routes.Persons.Vell_SelectUser},
                         [this](const QString &route, const QVariantList &args) {
                             m_shown.append(QVariantList{route} + args);
                         });
    routes.Cases.Vell_ShowEnTypePicker.Fill([this](const TGetEnTypeParams &params) {
        m_shown.append({u"Vell_ShowEnTypePicker"_s, params.Branches, params.Reason, QVariant(), params.AMess,
                        params.OldValue});
    });
    const auto cases = m_server.query(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 1);
    m_case = cases.at(0).at(0).toInt();
}

void TestGetEnergAll::cleanupTestCase()
{
    m_main.reset();
    m_info.Registry.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
    m_globals.reset();
    m_dm.reset();
}

void TestGetEnergAll::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_shown.clear();
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    m_user.User_DeptID = 0;
    m_info.MaxRR.MaxYpEnergGen = 10000;
    QFile::remove(m_info.FilesInfo->Private_Path + u"Select_Transact.dat"_s);
}

void TestGetEnergAll::cleanup()
{
    Test_DiscardWindowOfKind(TVell_AllEnergF::WindowKind);
    if (TOxalFormF *search = Find_WindowForm(TVell_GetEnergAllF::WindowKind, 0))
        search->close();
    Test_DiscardWindowOfKind(TVell_GetEnergAllF::WindowKind);
    m_messages.reset();
    m_server.execute(u"delete from T_ENERG where EN_ID >= ?"_s, {geFirstAction});
}

TVell_GetEnergAllF *TestGetEnergAll::openSearch()
{
    Vell_ShowGetEnergAll();
    return qobject_cast<TVell_GetEnergAllF *>(Find_WindowForm(TVell_GetEnergAllF::WindowKind, 0));
}

void TestGetEnergAll::addAction(int id, int type, const QDate &date)
{
    m_server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO) "
                     "values (?, ?, ?, ?, ?, '-', 'Ενέργεια δοκιμής')"_s,
                     {id, type, m_case, User_Info->User_id, date});
}

void TestGetEnergAll::gridsOfferTheMainWindowsPeriods()
{
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    QVERIFY(m_main->DatesPopup && !m_main->DatesPopup->actions().isEmpty());
    for (TOxalCrGrid *grid : w->Grids())
        QCOMPARE(grid->PeriodPopupMenu, m_main->DatesPopup);
}

TCritElemCtl &TestGetEnergAll::row(TOxalCrGrid *grid, const QString &key)
{
    const int idx = grid->GetIndexByStrID(key);
    if (idx < 0)
        qFatal("no row %s", qPrintable(key));
    return grid->CritArr[idx];
}

// The two long options under the list of types, at the window's own size.
void TestGetEnergAll::optionsShowTheirCaptionsWhole()
{
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w, 60000));
    for (QCheckBox *option : {w->SmartUseEkkrOn, w->EnLimDateOrOn}) {
        QVERIFY(option->isVisible());
        QVERIFY2(option->width() >= option->sizeHint().width(), qPrintable(option->text()));
    }
    const QStringList cut = Tavrion_CutControls(*w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

// Opened for the first time, every criterion's value reads whole on every
// page, as the dates' "έως: « Μέχρι Τέλους »" at the end of the longest.
void TestGetEnergAll::criteriaShowTheirValuesWhole()
{
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w, 60000));
    auto *pages = w->findChild<QTabWidget *>();
    QVERIFY(pages);
    for (int page = 0; page < pages->count(); ++page) {
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
        auto *grid = qobject_cast<TOxalCrGrid *>(pages->currentWidget()->findChild<TOxalCrGrid *>());
        QVERIFY(grid);
        QTRY_VERIFY_WITH_TIMEOUT(grid->isVisible(), 60000);
        const QFontMetrics metrics(grid->font());
        for (int idx = 0; idx < grid->CritArrUsedCount(); ++idx) {
            QTextDocument text;
            text.setHtml(grid->CritArr.at(idx).ValDescr);
            const QString shown = text.toPlainText().trimmed();
            QVERIFY2(metrics.horizontalAdvance(shown) < grid->columnWidth(2), qPrintable(shown));
        }
    }
}

void TestGetEnergAll::setDateRow(TVell_GetEnergAllF *w, const QDate &date)
{
    TCritElemCtl &c = row(w->EnergGr, u"EN_DATE"_s);
    c.Date1 = geDayOf(date);
    c.Date2 = geDayOf(date);
    c.IsAct = true;
}

QList<int> TestGetEnergAll::members(int setID)
{
    QList<int> ids;
    for (const auto &r : m_server.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ? order by RSD_REC"_s,
                                        {setID})
                             .rows)
        ids << r.at(0).toInt();
    return ids;
}

int TestGetEnergAll::setAttr(int setID)
{
    return m_server.query(u"select RST_ATTR from T_RECSETS where RST_ID = ?"_s, {setID}).rows.value(0).value(0).toInt();
}

void TestGetEnergAll::decisionRule_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    QTest::newRow("150,000 open directly") << 150000 << 0 << false << true;
    QTest::newRow("150,001 asked, shown") << 150001 << 2 << true << true;
    QTest::newRow("150,001 asked, cancelled") << 150001 << 1 << true << false;
}

void TestGetEnergAll::decisionRule()
{
    QFETCH(int, count);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    addAction(geFirstAction, geProgressType, geTestDate);
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    setDateRow(w, geTestDate);
    w->Create_RecSet();
    QVERIFY(w->RecSetID > 0);
    QCOMPARE(w->RecSetCount, 1);
    // The count the server would give for a very large office.
    w->RecSetCount = count;
    if (answer)
        m_messages->queueAnswer(answer);
    w->ShowFound(w->DoFindL);
    QCOMPARE(m_messages->count(), asked ? 1 : 0);
    if (asked) {
        QVERIFY(m_messages->last().text.startsWith(u"Οι ενέργειες που έχετε επιλέξει είναι: <b>150.001</b>!"_s));
        QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"Να εμφανισθούν"_s}));
        QCOMPARE(m_messages->last().escButton, 1);
    }
    auto *list = qobject_cast<TVell_AllEnergF *>(Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
    QCOMPARE(list != nullptr, opened);
    if (list)
        QCOMPARE(list->DispSet.SetID, w->RecSetID);
    QCOMPARE(setAttr(w->RecSetID), 0);
}

void TestGetEnergAll::criteriaValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("int1");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("low");
    QTest::newRow("pending") << u"EN_STATUS"_s << 1 << 6 << u"-"_s;
    QTest::newRow("not pending") << u"EN_STATUS"_s << 0 << 6 << u"+"_s;
    QTest::newRow("sent yes") << u"EN_COLL_SENT"_s << 1 << 38 << u"+"_s;
    QTest::newRow("user field yes") << QString::number(geCaseBoolField) << 1 << geCaseBoolField << u"+"_s;
    QTest::newRow("user field no") << QString::number(geCaseBoolField) << 0 << geCaseBoolField << u"-"_s;
    QTest::newRow("user field not filled") << QString::number(geCaseBoolField) << 2 << geCaseBoolField << u"*"_s;
}

void TestGetEnergAll::criteriaValues()
{
    QFETCH(QString, key);
    QFETCH(int, int1);
    QFETCH(int, number);
    QFETCH(QString, low);
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    TOxalCrGrid *grid = w->EnergGr->GetIndexByStrID(key) >= 0 ? w->EnergGr : w->CaseGr;
    TCritElemCtl &c = row(grid, key);
    c.Int1 = int1;
    c.IsAct = true;
    w->Create_RecSet();
    QCOMPARE(w->EXCriteria.size(), 1);
    QCOMPARE(w->EXCriteria[0].ID, number);
    QCOMPARE(w->EXCriteria[0].VLow.toString(), low);
    QVERIFY(w->EXCriteria[0].ToBeUSed);
}

void TestGetEnergAll::caseStatusCondition_data()
{
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<bool>("condition");
    QTest::newRow("none ticked") << QString() << false;
    QTest::newRow("all ticked") << u"0,1910,1960,1980"_s << false;
    QTest::newRow("one ticked") << u"1910"_s << true;
}

void TestGetEnergAll::caseStatusCondition()
{
    QFETCH(QString, ticked);
    QFETCH(bool, condition);
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    setDateRow(w, geTestDate);
    TCritElemCtl &status = row(w->CaseGr, u"YP_STATUS"_s);
    status.Str1 = ticked;
    status.IsAct = true;
    w->Create_RecSet();
    QCOMPARE(w->The_GetEnergClass->SearchLog().contains(u"YP_STATUS"_s, Qt::CaseInsensitive), condition);
}

void TestGetEnergAll::typeListLimitsAndClearing()
{
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    for (int i = 0; i < TVell_BaseGetEnergAllF::MaxEnTypes; ++i)
        w->AddEnType(geProgressType);
    w->EnListL->BtnAdd()->click();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(w->EnTypesCount(), 50);

    // Many entries: the question, and cancelling keeps them.
    m_messages->queueAnswer(1);
    w->EnListL->BtnRemAll()->click();
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(w->EnTypesCount(), 50);
    w->EnListL->ListBox()->clear();

    w->AddEnType(geOtherType);
    w->UseEnergOn->setChecked(true);
    w->EnListL->BtnRemAll()->click();
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(w->EnTypesCount(), 0);
    QVERIFY(w->UseEnergOn->isChecked());
    m_info.MainWindow_Hooks.GetEnergAll_DisplayActivated_Holder();
    QVERIFY(!w->UseEnergOn->isChecked());
}

void TestGetEnergAll::typeFromThePickerTicksTheSwitch()
{
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    w->EnListL->BtnAdd()->click();
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).value(0).toString(), u"Vell_ShowEnTypePicker"_s);
    QCOMPARE(m_shown.at(0).value(4).toString(), u"Επιλογή Είδους Ενέργειας"_s);
    auto *picker = TOxalFormF::CreateMDI<TVell_FormF>(9001, 0, false, false);
    QVERIFY(picker);
    Appl_Info->Var_Arr[0] = geOtherType;
    w->CallBack(picker, 293, nullptr);
    QCOMPARE(w->EnTypesCount(), 1);
    QCOMPARE(w->EnListL->ListBox()->ItemObject(0), geOtherType);
    QCOMPARE(w->EnListL->ListBox()->item(0)->text(), Get_ET_FullDescr(geOtherType));
    QVERIFY(w->UseEnergOn->isChecked());
    QTRY_VERIFY(!Find_WindowForm(9001, 0));
}

void TestGetEnergAll::departmentOutsideTheSubtree_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("told");
    QTest::newRow("outside, restricted") << true << geDeptTwo << geDeptOne << true;
    QTest::newRow("below, restricted") << true << geDeptOneChild << geDeptOneChild << false;
    QTest::newRow("outside, not restricted") << false << geDeptTwo << geDeptOne << false;
}

void TestGetEnergAll::departmentOutsideTheSubtree()
{
    QFETCH(bool, restricted);
    QFETCH(int, picked);
    QFETCH(int, kept);
    QFETCH(bool, told);
    m_user.User_DeptID = geDeptOne;
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 1;
    m_info.Vell_DeptAccessSettings.CasesByDept = restricted ? 1 : 0;
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    QCOMPARE(w->Criterio_Dept, restricted);
    Appl_Info->Var_Arr[0] = picked;
    w->CallBack(nullptr, 20007, nullptr);
    const TCritElemCtl &c = row(w->CaseGr, u"YP_PLACE"_s);
    QCOMPARE(c.Int1, kept);
    QVERIFY(c.IsAct);
    QCOMPARE(c.DispValStr, Get_VC_FullDescr(kept));
    QCOMPARE(m_messages->count(), told ? 1 : 0);
    if (told)
        QCOMPARE(m_messages->last().text, u"H επιλογή σας σχετικά με το Κριτήριο Αναζήτησης «Τμήμα»\rδιορθώθηκε ώστε "
                                          "να αντανακλά τα δικαιώματα πρόσβασής σας!"_s);
}

void TestGetEnergAll::keepingTheHitsAsASet_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("attr");
    QTest::addColumn<bool>("listed");
    QTest::newRow("create set") << 3 << 1 << false;
    QTest::newRow("cancel") << 0 << 0 << false;
    QTest::newRow("show") << 2 << 0 << true;
}

void TestGetEnergAll::keepingTheHitsAsASet()
{
    QFETCH(int, button);
    QFETCH(int, attr);
    QFETCH(bool, listed);
    addAction(geFirstAction, geProgressType, geTestDate);
    addAction(geFirstAction + 1, geOtherType, geTestDate);
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    setDateRow(w, geTestDate);
    geWhenBoxShown([button](TOxalAlertF *box) {
        TTestWindowDriver::typeText(box->Memo(), u"Δικάσιμοι Μαρτίου"_s);
        box->Button(button)->click();
    });
    w->DoCreateRecSetL->trigger();
    QVERIFY(w->RecSetID > 0);
    QCOMPARE(members(w->RecSetID), (QList<int>{geFirstAction, geFirstAction + 1}));
    const auto header =
        m_server.query(u"select RST_DESCR, RST_ATTR from T_RECSETS where RST_ID = ?"_s, {w->RecSetID}).rows;
    QCOMPARE(header.at(0).at(1).toInt(), attr);
    if (attr == 1)
        QCOMPARE(header.at(0).at(0).toString(), u"Δικάσιμοι Μαρτίου"_s);
    auto *list = qobject_cast<TVell_AllEnergF *>(Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
    QCOMPARE(list != nullptr, listed);
    if (list)
        QCOMPARE(list->DispSet.SetID, w->RecSetID);
}

void TestGetEnergAll::dateAndHandlerFindTheActions()
{
    addAction(geFirstAction, geProgressType, geTestDate);
    addAction(geFirstAction + 1, geOtherType, geTestDate.addDays(1));
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    setDateRow(w, geTestDate);
    Appl_Info->Var_Arr[0] = User_Info->User_id;
    Appl_Info->Var_Arr[1] = User_Info->User_Name;
    w->EnergGr->CritArr[w->EnergGr->GetIndexByStrID(u"EN_USER"_s)].OnCriterioBtnClick(nullptr);
    QCOMPARE(m_shown.value(0).value(0).toString(), u"Vell_SelectUser"_s);
    QCOMPARE(w->LastUserSelName, u"EN_USER"_s);
    w->CallBack(nullptr, 111, nullptr);
    QVERIFY(row(w->EnergGr, u"EN_USER"_s).IsAct);
    QCOMPARE(row(w->EnergGr, u"EN_USER"_s).DispValStr, User_Info->User_Name);
    w->DoFindL->trigger();
    QCOMPARE(m_messages->count(), 0);
    auto *list = qobject_cast<TVell_AllEnergF *>(Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
    QVERIFY(list);
    QCOMPARE(members(list->DispSet.SetID), QList<int>{geFirstAction});

    // Nothing on a day without actions.
    setDateRow(w, geTestDate.addDays(5));
    w->DoFindL->trigger();
    QCOMPARE(m_messages->last().text, u"Δεν βρέθηκε καμμία Εγγραφή!"_s);

    // The print goes to the print window of actions with the set.
    setDateRow(w, geTestDate);
    w->PrintL->trigger();
    QCOMPARE(m_shown.size(), 2);
    QCOMPARE(m_shown.at(1), (QVariantList{u"Vell_ShowPrExEnerg"_s, w->RecSetID, true}));
}

void TestGetEnergAll::criteriaFileRoundTrip()
{
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    const QList<int> types{geOtherType, geProgressType, geFreeType};
    for (int type : types)
        w->AddEnType(type);
    w->UseEnergOn->setChecked(true);
    w->SmartUseEkkrOn->setChecked(true);
    w->EnLimDateOrOn->setChecked(true);
    TCritElemCtl &memo = row(w->EnergGr, u"EN_MEMO"_s);
    memo.Str1 = u"Δικάσιμος"_s;
    memo.IsAct = true;
    const QString file = m_dir.filePath(u"Private/Δικάσιμοι.ecr"_s);
    w->Store_Criteria(file);
    w->ClearSelLExecute();
    QCOMPARE(w->EnTypesCount(), 0);
    QVERIFY(!w->SmartUseEkkrOn->isChecked());

    w->Restore_Criteria(file);
    QCOMPARE(w->EnTypesCount(), 3);
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(w->EnListL->ListBox()->ItemObject(i), types.at(i));
    QVERIFY(w->UseEnergOn->isChecked());
    QVERIFY(w->SmartUseEkkrOn->isChecked());
    QVERIFY(w->EnLimDateOrOn->isChecked());
    QCOMPARE(row(w->EnergGr, u"EN_MEMO"_s).Str1, u"Δικάσιμος"_s);
    QVERIFY(row(w->EnergGr, u"EN_MEMO"_s).IsAct);

    // Greek single-byte text behind the fixed prefixes.
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.contains("EEE-"));
    QVERIFY(bytes.contains("EEL-$$$UseEnergOn=1"));
    QVERIFY(bytes.contains("EEL-WANTED+|1007\r\nEEL-WANTED+|1001\r\nEEL-WANTED+|981"));
    QVERIFY(bytes.contains("\xc4\xe9\xea\xdc\xf3\xe9\xec\xef\xf2")); // Δικάσιμος in code page 1253

    // Closing keeps the criteria for the next opening.
    w->close();
    w = openSearch();
    QVERIFY(w);
    QCOMPARE(w->EnTypesCount(), 3);
    QVERIFY(w->EnLimDateOrOn->isChecked());
}

void TestGetEnergAll::missingFileAndBadTypeLines()
{
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    w->AddEnType(geOtherType);
    w->SmartUseEkkrOn->setChecked(true);
    w->Restore_Criteria(m_dir.filePath(u"Private/none.ecr"_s));
    QCOMPARE(w->EnTypesCount(), 0);
    QVERIFY(!w->UseEnergOn->isChecked());
    QVERIFY(!w->SmartUseEkkrOn->isChecked());
    QVERIFY(!w->EnLimDateOrOn->isChecked());

    const QString file = m_dir.filePath(u"Private/bad.ecr"_s);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("EEL-$$$UseEnergOn=2\r\nEEL-$$$SmartUseEkkrOn=1\r\nEEL-WANTED+|x\r\nEEL-WANTED+|0\r\n"
              "XXX-WANTED+|1001\r\nEEL-WANTED+|1007\r\n");
    out.close();
    w->Restore_Criteria(file);
    QCOMPARE(w->EnTypesCount(), 1);
    QCOMPARE(w->EnListL->ListBox()->ItemObject(0), geOtherType);
    QVERIFY(!w->UseEnergOn->isChecked());
    QVERIFY(w->SmartUseEkkrOn->isChecked());
}

void TestGetEnergAll::threadNumberTextCannotWidenTheSearch()
{
    addAction(geFirstAction, geProgressType, geTestDate);
    addAction(geFirstAction + 1, geProgressType, geTestDate.addDays(1));
    const int actionsBefore = m_server.query(u"select count(*) from T_ENERG"_s).rows.at(0).at(0).toInt();
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    setDateRow(w, geTestDate);
    TCritElemCtl &thread = row(w->EnergGr, u"EN_THREAD_NUM"_s);
    thread.Str1 = u"1,2) or (1=1"_s;
    thread.IsAct = true;
    w->Create_RecSet();
    QVERIFY(w->RecSetID > 0);
    QCOMPARE(members(w->RecSetID), QList<int>{geFirstAction});
    QVERIFY(!w->EXCriteria[1].ToBeUSed);
    QVERIFY(!w->The_GetEnergClass->SearchLog().contains(u"1=1"_s));
    QCOMPARE(m_server.query(u"select count(*) from T_ENERG"_s).rows.at(0).at(0).toInt(), actionsBefore);
}

void TestGetEnergAll::statusBarCounts()
{
    TVell_GetEnergAllF *w = openSearch();
    QVERIFY(w);
    QCOMPARE(w->StatusPanelText(0), u" Ενεργειών"_s);
    QCOMPARE(w->StatusPanelText(3), u" Αντιδίκων:"_s);
    setDateRow(w, geTestDate);
    row(w->EnergGr, u"EN_MEMO"_s).IsAct = true;
    row(w->AntiGr, u"ANTI__PLACE"_s).IsAct = true;
    w->Display_Activated();
    QCOMPARE(w->StatusPanelText(0), u" Ενεργειών: <FONT color=\"clred\"><b>2</b></FONT>"_s);
    QCOMPARE(w->StatusPanelText(1), u" Υποθέσεων"_s);
    QCOMPARE(w->StatusPanelText(3), u" Αντιδίκων: <FONT color=\"clred\"><b>1</b></FONT>"_s);
    w->DoUncheckLExecute();
    QCOMPARE(w->StatusPanelText(0), u" Ενεργειών"_s);
    QVERIFY(!row(w->EnergGr, u"EN_MEMO"_s).IsAct);
}

QTEST_MAIN(TestGetEnergAll)
#include "tst_GetEnergAll.moc"
