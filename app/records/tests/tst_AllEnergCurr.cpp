// The actions of a period on the offscreen platform against a real server of
// the test office, with actions of its three users: the date, deadline and
// pending rules, the automatic form, whose actions, the department, the row
// limit and saving the search set.
#include <Oxal_TableImage.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridHeader.h>
#include <Oxal_GridModel.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MCTextListBox.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_Strings.h>
#include <Oxal_BitBtn.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_AllEnergCurr.h>
#include <Vell_ApplInfo.h>
#include <Vell_CategButton.h>
#include <Vell_DataMod.h>
#include <Vell_EnergFieldChooser.h>
#include <Vell_Fields.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_MainLooks.h>
#include <Vell_Registry.h>
#include <Vell_SetupRecords.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Action IDs of the tests' own rows, far above the demo office's.
constexpr int currFirstAction = 873000;
constexpr int currStatusType = 1001;   // Δικάσιμος: carries a status
constexpr int currPlainType = 1007; // Τηλεφωνική επικοινωνία: carries none
// The tests' period lies years ahead of every demo action.
constexpr int currPeriodStart = 1000;
constexpr int currPeriodEnd = 1010;
constexpr int currLimitStart = 2000;
constexpr int currLimitEnd = 2010;
constexpr int currLongAgo = -3000;
constexpr int currNoDeadline = 99999;

struct TPeriodAction
{
    int id;
    int type;
    int dateOffset;
    int limDateOffset = currNoDeadline;
    QString status = u"+"_s;
};

} // namespace

class TestAllEnergCurr : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void periodRules_data();
    void periodRules();
    void automaticFormSearchesToday();
    void inactiveUsersByTheOnlyActiveBox();
    void chosenUsers_data();
    void chosenUsers();
    void departmentComesBackAndDatesCloseTheList();
    void rowLimit_data();
    void rowLimit();
    void savingTheSearchSet();
    void exportToTheCalendarOverTheList();
    void typeListRestrictsAndHoldsFifty();
    void chosenCaseFieldComesBackNextRun();
    void pendingShowsAsAPictureInANarrowColumn();

private:
    void addAction(const TPeriodAction &action, int user = 0);
    TCurrEnergF *openManual();
    // The window's dates set to the tests' period and deadline range.
    void setTestPeriod(TCurrEnergF &list);
    QList<int> listedTestActions(TCurrEnergF &list);
    int userID(const QString &login);
    void setKind(TCurrEnergF &list, int kind);
    QList<int> usedCaseFields();
    // The manual form searching the tests' period.
    TCurrEnergF *searchPeriod();

    TTestOffice m_server;
    std::unique_ptr<TTestProductDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QList<QVariantList> m_pickers;
    int m_case = 0;
};

void TestAllEnergCurr::initTestCase()
{
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_desk = std::make_unique<TTestProductDesk>(m_server.port(), u"PC-90"_s);
    m_desk->info.Appl_Level = 900;
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_desk->logIn()));
    m_desk->loadCaches();
    Vell_InitEnTypeRoots();
    m_desk->main = Test_ShowMainForm(1200, 900);
    Vell_FillMainLooks(*m_desk->main);
    Vell_SetupRecords(m_desk->addRegistry());
    // The action-type picker: what it was asked to show.
    m_desk->info.Registry->Routes.Cases.Vell_ShowEnTypePicker.Fill([this](const TGetEnTypeParams &params) {
        m_pickers << QVariantList{params.Branches, params.Reason, QVariant(), params.AMess, params.OldValue};
    });
    const auto cases = m_server.query(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 1);
    m_case = cases.at(0).at(0).toInt();
}

void TestAllEnergCurr::cleanupTestCase()
{
    m_desk.reset();
}

void TestAllEnergCurr::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_pickers.clear();
    m_desk->info.MaxRR.MaxYpEnergCurr = 10000;
    QFile::remove(m_desk->info.FilesInfo->Local_IniFName);
}

void TestAllEnergCurr::cleanup()
{
    Test_DiscardWindowOfKind(TCurrEnergF::WindowKind);
    m_messages.reset();
    m_server.execute(u"delete from T_ENERG where EN_ID >= ?"_s, {currFirstAction});
}

int TestAllEnergCurr::userID(const QString &login)
{
    // Login names are kept in the normalised upper case.
    const auto rows = m_server.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)}).rows;
    return rows.isEmpty() ? 0 : rows.at(0).at(0).toInt();
}

void TestAllEnergCurr::addAction(const TPeriodAction &a, int user)
{
    const QDate today = QDate::currentDate();
    m_server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO) "
                     "values (?, ?, ?, ?, ?, ?, 'Ενέργεια περιόδου')"_s,
                     {a.id, a.type, m_case, user > 0 ? user : m_desk->user.User_id, today.addDays(a.dateOffset),
                      a.status});
    if (a.limDateOffset != currNoDeadline)
        m_server.execute(u"update T_ENERG set EN_LIMDATE = ? where EN_ID = ?"_s, {today.addDays(a.limDateOffset), a.id});
}

TCurrEnergF *TestAllEnergCurr::openManual()
{
    Vell_ShowCurrEnerg();
    return qobject_cast<TCurrEnergF *>(Find_WindowForm(TCurrEnergF::WindowKind, 0));
}

void TestAllEnergCurr::setTestPeriod(TCurrEnergF &list)
{
    const TDateTime today = Oxal_Today();
    list.ADate->SetDateFrom(today + currPeriodStart);
    list.ADate->SetDateTo(today + currPeriodEnd);
    list.ALimDate->SetDateFrom(today + currLimitStart);
    list.ALimDate->SetDateTo(today + currLimitEnd);
}

QList<int> TestAllEnergCurr::listedTestActions(TCurrEnergF &list)
{
    QList<int> ids;
    TOxalDataSet &data = *list.GAllEnQ;
    if (!data.isActive())
        return ids;
    for (data.first(); !data.eof(); data.next())
        if (const int id = data.fieldByName(u"EN_ID"_s).asInteger(); id >= currFirstAction)
            ids << id;
    std::sort(ids.begin(), ids.end());
    return ids;
}

void TestAllEnergCurr::setKind(TCurrEnergF &list, int kind)
{
    list.KindCB->SelectByObjAsInt(kind, false);
    list.KindCBChange();
}

void TestAllEnergCurr::periodRules_data()
{
    QTest::addColumn<bool>("limUse");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("orJoint");
    QTest::addColumn<QList<int>>("listed");
    // +0 pending of a type with status, long ago; +1 pending of a type
    // without status, long ago; +2 dated in the period; +3 deadline in the
    // range only; +4 both.
    const int a = currFirstAction;
    QTest::newRow("action date only") << false << false << false << QList<int>{a + 2, a + 4};
    QTest::newRow("pending without deadline") << false << true << false << QList<int>{a, a + 2, a + 4};
    QTest::newRow("deadline and date") << true << false << false << QList<int>{a + 4};
    QTest::newRow("deadline or date") << true << false << true << QList<int>{a + 2, a + 3, a + 4};
    QTest::newRow("deadline and date, pending") << true << true << false << QList<int>{a, a + 4};
    QTest::newRow("deadline or date, pending") << true << true << true << QList<int>{a, a + 2, a + 3, a + 4};
}

void TestAllEnergCurr::periodRules()
{
    QFETCH(bool, limUse);
    QFETCH(bool, pending);
    QFETCH(bool, orJoint);
    QFETCH(QList<int>, listed);
    const int a = currFirstAction;
    addAction({a, currStatusType, currLongAgo, currNoDeadline, u"-"_s});
    addAction({a + 1, currPlainType, currLongAgo, currNoDeadline, u"-"_s});
    addAction({a + 2, currStatusType, currPeriodStart + 1});
    addAction({a + 3, currStatusType, currLongAgo, currLimitStart + 1});
    addAction({a + 4, currPlainType, currPeriodStart + 2, currLimitStart + 2});
    TCurrEnergF *list = openManual();
    QVERIFY(list);
    QVERIFY(!list->GAllEnQ->isActive());
    setTestPeriod(*list);
    list->LimUseOn->SetChecked(limUse);
    list->EkkrOn->SetChecked(pending);
    list->EnLimDateOrOn->SetChecked(orJoint);
    list->DoFindL->trigger();
    QCOMPARE(listedTestActions(*list), listed);
    QVERIFY(list->RecSetID > 0);
    QCOMPARE(list->DispSet.SetID, list->RecSetID);
    QVERIFY(list->DoReloadL->isEnabled());
}

void TestAllEnergCurr::automaticFormSearchesToday()
{
    const int a = currFirstAction;
    addAction({a, currPlainType, -1});
    addAction({a + 1, currPlainType, 0});
    addAction({a + 2, currPlainType, 1});
    m_desk->info.AutoTimer_Info = TAutoTimerInfo();
    Vell_AutoShowCurrEnerg();
    auto *list = qobject_cast<TCurrEnergF *>(Find_WindowForm(TCurrEnergF::WindowKind, 0));
    QVERIFY(list);
    QVERIFY(list->IsAutoMode);
    // Ready for the keys: the first listed action current, the list focused.
    QCOMPARE(list->View1->focusedRow(), 0);
    QTRY_VERIFY(list->View1->table()->hasFocus());
    QCOMPARE(listedTestActions(*list), QList<int>{a + 1});
    QCOMPARE(list->ADate->DateFrom(), Oxal_Today());
    QCOMPARE(list->ADate->DateTo(), Oxal_Today());
    QVERIFY(list->BasCaption().startsWith(u"[Αυτόματη] Εμφάνιση Καταλόγου Ενεργειών Περιόδου "_s));

    // The manual form finds the automatic one open and leaves it as it is.
    const QString caption = list->BasCaption();
    const int set = list->DispSet.SetID;
    Vell_ShowCurrEnerg();
    QCOMPARE(Find_WindowForm(TCurrEnergF::WindowKind, 0), list);
    QVERIFY(list->IsAutoMode);
    QCOMPARE(list->BasCaption(), caption);
    QCOMPARE(list->DispSet.SetID, set);
    QCOMPARE(listedTestActions(*list), QList<int>{a + 1});
}

void TestAllEnergCurr::inactiveUsersByTheOnlyActiveBox()
{
    const int sofia = userID(u"SOFIA"_s);
    TOxalDataSet &users = *m_desk->globals->UserT;
    QVERIFY(users.locate(u"USR_ID"_s, sofia));
    const QString name = users.fieldByName(u"USR_NAME"_s).asString();
    users.edit();
    users.fieldByName(u"USR_ACT"_s).setValue(u"-"_s);
    users.post();
    const auto restore = qScopeGuard([&users, sofia] {
        if (users.locate(u"USR_ID"_s, sofia)) {
            users.edit();
            users.fieldByName(u"USR_ACT"_s).setValue(u"+"_s);
            users.post();
        }
    });
    TCurrEnergF *list = openManual();
    QVERIFY(list);
    setKind(*list, TCurrEnergF::ChosenUsers);
    QVERIFY(list->OnlyActOn->Checked());
    const auto captions = [list] {
        QStringList all;
        for (int i = 0; i < list->UserCB->ItemCount(); ++i)
            all << list->UserCB->ItemCaption(i);
        return all;
    };
    QVERIFY(!captions().contains(name));
    QVERIFY(!captions().contains(u"* "_s + name));
    QVERIFY(captions().contains(Get_UserName(m_desk->user.User_id)));
    list->OnlyActOn->SetChecked(false);
    list->OnlyActOnClick();
    QVERIFY(captions().contains(u"* "_s + name));
    list->OnlyActOn->SetChecked(true);
    list->OnlyActOnClick();
    QVERIFY(!captions().contains(u"* "_s + name));
}

void TestAllEnergCurr::chosenUsers_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nobody") << QStringList() << true;
    QTest::newRow("one of three") << QStringList{u"GIORGOS"_s} << false;
    QTest::newRow("every listed user") << QStringList{u"*"_s} << false;
}

void TestAllEnergCurr::chosenUsers()
{
    QFETCH(QStringList, ticked);
    QFETCH(bool, refused);
    const QStringList logins = {u"DEMO"_s, u"GIORGOS"_s, u"SOFIA"_s};
    for (int i = 0; i < logins.size(); ++i) {
        QVERIFY(userID(logins.at(i)) > 0);
        addAction({currFirstAction + i, currPlainType, currPeriodStart + 1}, userID(logins.at(i)));
    }
    TCurrEnergF *list = openManual();
    QVERIFY(list);
    setTestPeriod(*list);
    setKind(*list, TCurrEnergF::ChosenUsers);
    QVERIFY(list->UserCB->isVisibleTo(list));
    QList<int> expected;
    QStringList storedIDs;
    if (ticked == QStringList{u"*"_s}) {
        list->UserCB->SetCheckedAll();
        expected = {currFirstAction, currFirstAction + 1, currFirstAction + 2};
        for (int i = 0; i < list->UserCB->ItemCount(); ++i)
            storedIDs << QString::number(list->UserCB->ItemID(i));
    } else {
        for (const QString &login : ticked) {
            const int id = userID(login);
            for (int i = 0; i < list->UserCB->ItemCount(); ++i)
                if (list->UserCB->ItemID(i) == id)
                    list->UserCB->SetChecked(i, true);
            expected << currFirstAction + int(logins.indexOf(login));
            storedIDs << QString::number(id);
        }
    }
    list->DoFindL->trigger();
    if (refused) {
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει κανέναν Χειριστή!"_s);
        QVERIFY(!list->GAllEnQ->isActive());
        QCOMPARE(list->RecSetID, -1);
    } else {
        QCOMPARE(m_messages->count(), 0);
        QCOMPARE(listedTestActions(*list), expected);
    }
    const QString settings = list->SettingsFileName();
    Test_DiscardWindowOfKind(TCurrEnergF::WindowKind);
    TOxalIniFile ini(settings);
    QCOMPARE(ini.ReadString(u"CURRENT_EN_CATALOG"_s, u"SomeUsersID"_s, u"?"_s), storedIDs.join(u','));
    QCOMPARE(ini.ReadInteger(u"CURRENT_EN_CATALOG"_s, u"Who_Concern"_s, 0), int(TCurrEnergF::ChosenUsers));
}

void TestAllEnergCurr::departmentComesBackAndDatesCloseTheList()
{
    const int department =
        m_server.query(u"select first 1 VC_ID from T_VARCATEG where VC_CATEG = 7 order by VC_ID desc"_s).rows.at(0).at(0).toInt();
    addAction({currFirstAction, currPlainType, currPeriodStart + 1});
    TCurrEnergF *list = openManual();
    QVERIFY(list);
    setKind(*list, TCurrEnergF::CaseDept);
    QVERIFY(list->CaseDeptB->isVisibleTo(list));
    QVERIFY(!list->UserCB->isVisibleTo(list));
    Appl_Info->Var_Arr[0] = department;
    Appl_Info->Var_Arr[1] = u"Τμήμα δοκιμής"_s;
    list->CallBack(nullptr, list->CaseDeptB->PickerReason(), nullptr);
    QCOMPARE(list->CaseDeptB->Value(), department);
    QVERIFY(list->BasCaption().contains(u"Τμήματος: Τμήμα δοκιμής"_s));
    Test_DiscardWindowOfKind(TCurrEnergF::WindowKind);

    list = openManual();
    QVERIFY(list);
    QCOMPARE(list->WhoConcern(), TCurrEnergF::CaseDept);
    QCOMPARE(list->CaseDeptB->Value(), department);
    QVERIFY(list->BasCaption().contains(u"Τμήματος: "_s + list->CaseDeptB->text()));

    // A search shows rows; a changed range closes them at once.
    setKind(*list, TCurrEnergF::OnlyMe);
    setTestPeriod(*list);
    list->DoFindL->trigger();
    QCOMPARE(listedTestActions(*list), QList<int>{currFirstAction});
    list->ADate->SetDateTo(Oxal_Today() + currPeriodEnd + 5);
    QVERIFY(!list->GAllEnQ->isActive());
    QVERIFY(list->DoFindL->isEnabled());
    QVERIFY(!list->DoReloadL->isEnabled());
}

void TestAllEnergCurr::rowLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("warned");
    QTest::newRow("cut at five") << 5 << 5 << true;
    QTest::newRow("room for ten") << 10 << 8 << false;
    QTest::newRow("exactly eight") << 8 << 8 << true;
}

void TestAllEnergCurr::rowLimit()
{
    QFETCH(int, limit);
    QFETCH(int, shown);
    QFETCH(bool, warned);
    for (int i = 0; i < 8; ++i)
        addAction({currFirstAction + i, currPlainType, currPeriodStart + 1});
    // The general lists' limit plays no part here.
    m_desk->info.MaxRR.MaxgetEnCurrRec = 3;
    m_desk->info.MaxRR.MaxYpEnergCurr = limit;
    TCurrEnergF *list = openManual();
    QVERIFY(list);
    setTestPeriod(*list);
    list->DoFindL->trigger();
    QCOMPARE(list->GAllEnQ->recordCount(), shown);
    QCOMPARE(m_messages->count(), warned ? 1 : 0);
    if (warned)
        QVERIFY(m_messages->last().text.contains(u"(<b>%1</b>)"_s.arg(shown)));
    m_desk->info.MaxRR.MaxgetEnCurrRec = 500;
}

void TestAllEnergCurr::savingTheSearchSet()
{
    addAction({currFirstAction, currPlainType, currPeriodStart + 1});
    addAction({currFirstAction + 1, currStatusType, currPeriodStart + 2});
    TCurrEnergF *list = openManual();
    QVERIFY(list);
    setTestPeriod(*list);
    list->DoFindL->trigger();
    QCOMPARE(listedTestActions(*list), (QList<int>{currFirstAction, currFirstAction + 1}));
    const int set = list->DispSet.SetID;
    QCOMPARE(m_server.query(u"select RST_ATTR from T_RECSETS where RST_ID = ?"_s, {set}).rows.at(0).at(0).toInt(), 0);
    TTestModalStep<TOxalAlertF> describe([](TOxalAlertF &box) {
        TTestWindowDriver::typeText(box.Memo(), u"Δικάσιμοι περιόδου"_s);
        box.Button(1)->click();
    });
    list->DoSaveSetL->trigger();
    QVERIFY(describe.seen);
    const auto header = m_server.query(u"select RST_DESCR, RST_ATTR from T_RECSETS where RST_ID = ?"_s, {set}).rows;
    QCOMPARE(header.at(0).at(0).toString(), u"Δικάσιμοι περιόδου"_s);
    QCOMPARE(header.at(0).at(1).toInt(), 1);
    QCOMPARE(m_messages->count(), 1);
}

void TestAllEnergCurr::exportToTheCalendarOverTheList()
{
    addAction({currFirstAction, currStatusType, currPeriodStart + 1});
    TCurrEnergF *list = openManual();
    QVERIFY(list);
    setTestPeriod(*list);
    list->DoFindL->trigger();
    QVERIFY(list->ToolBar1->actions().contains(list->SendToOutLookL));
    QCOMPARE(list->SendToOutLookL->text(), u"=> MsOutlook"_s);
    QList<std::pair<TOxalFormF *, TOxalDataSet *>> opened;
    auto &route = m_desk->info.Registry->Routes.Communication.Vell_ShowDiaryToOutlook;
    route.Fill([&opened](TOxalFormF *caller, TOxalDataSet *query) { opened.append({caller, query}); });
    list->SendToOutLookL->trigger();
    route.Clear();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).first, list);
    QCOMPARE(opened.at(0).second, list->GAllEnQ);
    // The rows it exports carry every column the export reads.
    for (const QString &column : {u"EN_CATEG"_s, u"ET_KODID"_s, u"EN_DATE"_s, u"EN_TIME"_s, u"EN_DURATION"_s,
                                  u"EN_MEMO"_s, u"EN_USER"_s, u"EN_DIKAST"_s, u"EN_STATUS"_s, u"ET_HASSTATUS"_s,
                                  u"CUST_NAME"_s, u"ANTI_NAME"_s, u"YP_ARC1"_s, u"YP_THEMA"_s})
        QVERIFY2(list->GAllEnQ->findField(column), qPrintable(column));
}

void TestAllEnergCurr::typeListRestrictsAndHoldsFifty()
{
    addAction({currFirstAction, currPlainType, currPeriodStart + 1});
    addAction({currFirstAction + 1, currStatusType, currPeriodStart + 1});
    TCurrEnergF *list = openManual();
    QVERIFY(list);
    list->EnListL->BtnAdd()->click();
    QCOMPARE(m_pickers.size(), 1);
    QCOMPARE(m_pickers.at(0).value(3).toString(), u"Επιλογή Είδους Ενέργειας"_s);
    // The picker answers with the type.
    Appl_Info->Var_Arr[0] = currStatusType;
    list->CallBack(nullptr, TCurrEnergF::EnTypePickerReason, nullptr);
    QCOMPARE(list->LastEncateg, currStatusType);
    QCOMPARE(list->EnListL->ListBox()->count(), 1);
    setTestPeriod(*list);
    list->DoFindL->trigger();
    QCOMPARE(listedTestActions(*list), QList<int>{currFirstAction + 1});
    Test_DiscardWindowOfKind(TCurrEnergF::WindowKind);

    // The list comes back, and holds at most fifty types.
    list = openManual();
    QVERIFY(list);
    QCOMPARE(list->EnListL->ListBox()->count(), 1);
    QCOMPARE(list->EnListL->ListBox()->ItemObject(0), currStatusType);
    for (int i = 1; list->EnListL->ListBox()->count() < TCurrEnergF::MaxEnTypes; ++i)
        list->EnListL->ListBox()->AddItem(u"Είδος %1"_s.arg(i), currStatusType + i);
    list->EnListL->BtnAdd()->click();
    QCOMPARE(m_pickers.size(), 1);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
}

QList<int> TestAllEnergCurr::usedCaseFields()
{
    QList<int> ids;
    for (const QVariantList &row : m_server.query(u"select UL_ID from T_USRLEKT where UL_ID between 10001 and 10900 "
                                                  "and UL_USED = '+' order by UL_ID"_s)
                                       .rows)
        ids << row.at(0).toInt();
    return ids;
}

TCurrEnergF *TestAllEnergCurr::searchPeriod()
{
    TCurrEnergF *list = openManual();
    if (!list)
        return nullptr;
    setTestPeriod(*list);
    list->DoFindL->trigger();
    return list;
}

void TestAllEnergCurr::chosenCaseFieldComesBackNextRun()
{
    const QList<int> fields = usedCaseFields();
    QVERIFY(fields.size() >= 2);
    const int chosen = fields.at(0);
    const QString chosenName = Vell_UsrFieldName(chosen, 0);
    const QString notChosen = Vell_UsrFieldName(fields.at(1), 0);
    addAction({currFirstAction, currPlainType, currPeriodStart + 1});
    TVell_OnTheFly &run = m_desk->info.OnTheFly;
    run.CurrEnerg_AskedFlds = {};
    run.CurrEnerg_AskedFlds_Loaded = false;
    run.AllEnerg_AskedFlds = {};
    run.AllEnerg_AskedFlds.Case_UDF_IDs = u"NONE"_s;
    run.AllEnerg_AskedFlds_Loaded = true;
    TCurrEnergF *list = searchPeriod();
    QVERIFY(list);
    QCOMPARE(listedTestActions(*list), QList<int>{currFirstAction});
    // Every case field is a column until the user says otherwise.
    QVERIFY(list->GAllEnQ->findField(notChosen));

    // The window's own page first, the chooser beside it in the same panel.
    list->DispSettingsL->trigger();
    QVERIFY(list->SettPanel->isVisible());
    QCOMPARE(list->SettPages->count(), 2);
    QCOMPARE(list->SettPages->tabText(0), u"Εμφανιζόμενες Ενέργειες"_s);
    QCOMPARE(list->SettPages->tabText(1), u"Διαθέσιμα Πεδία"_s);
    QCOMPARE(list->SettPages->widget(1), list->FieldChooser);
    QCOMPARE(list->SettPages->currentIndex(), 0);
    TOxalMCTextListBox &caseFields = *list->FieldChooser->Case_FldCLB;
    for (int row = 0; row < caseFields.Count(); ++row) {
        const int id = caseFields.ListBox()->ItemObject(row);
        if (id >= 10000 && id <= 10900 && (caseFields.State(row) == cbChecked) != (id == chosen))
            caseFields.ToggleRow(row);
    }
    QTest::mouseClick(list->FldInfoLab, Qt::LeftButton);
    QCOMPARE(run.CurrEnerg_AskedFlds.Case_UDF_IDs, QString::number(chosen));
    // The list of a set keeps a choice of its own.
    QCOMPARE(run.AllEnerg_AskedFlds.Case_UDF_IDs, u"NONE"_s);
    QVERIFY2(list->View1->columnByFieldName(chosenName), qPrintable(chosenName));
    QVERIFY(!list->GAllEnQ->findField(notChosen));
    QCOMPARE(listedTestActions(*list), QList<int>{currFirstAction});
    const QString settings = list->SettingsFileName();
    Test_CloseWindowOfKind(TCurrEnergF::WindowKind);
    QVERIFY(!Find_WindowForm(TCurrEnergF::WindowKind, 0));
    TOxalIniFile ini(settings);
    QCOMPARE(ini.ReadString(u"CURR_EN_FIELDS"_s, u"CASE_UDF_IDS"_s, u"?"_s), QString::number(chosen));
    QCOMPARE(ini.ReadString(u"CURRENT_EN_CATALOG"_s, u"CASE_UDF_IDS"_s, u"?"_s), u"?"_s);
    // Only the touched list is written.
    QCOMPARE(ini.ReadString(u"CURR_EN_FIELDS"_s, u"CUST_UDF_IDS"_s, u"?"_s), u"?"_s);

    // The next run reads the choice from the settings.
    run.CurrEnerg_AskedFlds = {};
    run.CurrEnerg_AskedFlds_Loaded = false;
    list = searchPeriod();
    QVERIFY(list);
    QCOMPARE(run.CurrEnerg_AskedFlds.Case_UDF_IDs, QString::number(chosen));
    QCOMPARE(listedTestActions(*list), QList<int>{currFirstAction});
    QVERIFY(list->View1->columnByFieldName(chosenName));
    QVERIFY(!list->GAllEnQ->findField(notChosen));
    list->DispSettingsL->trigger();
    QCOMPARE(list->FieldChooser->Case_FldCLB->Get_Checked_IDS(10000, 10900), QString::number(chosen));

    // Applying the choice at once never brings back a list that changed
    // criteria closed.
    list->ADate->SetDateTo(Oxal_Today() + currPeriodEnd + 1);
    QVERIFY(!list->GAllEnQ->isActive());
    QTest::mouseClick(list->FldInfoLab, Qt::LeftButton);
    QVERIFY(!list->GAllEnQ->isActive());
    QVERIFY(list->DoFindL->isEnabled());
}

// The window that opens at login shows at a glance which actions are
// pending: a picture in a narrow first column, the rest of the row on screen.
void TestAllEnergCurr::pendingShowsAsAPictureInANarrowColumn()
{
    const int a = currFirstAction;
    addAction({a, currStatusType, 0, currNoDeadline, u"-"_s});
    addAction({a + 1, currStatusType, 0});
    addAction({a + 2, currPlainType, 0});
    m_desk->info.AutoTimer_Info = TAutoTimerInfo();
    Vell_AutoShowCurrEnerg();
    auto *list = Test_ShownWindow<TCurrEnergF>();
    QVERIFY(list);
    QCOMPARE(listedTestActions(*list), (QList<int>{a, a + 1, a + 2}));
    QWidget *frame = qobject_cast<QMdiSubWindow *>(list->parentWidget()) ? list->parentWidget() : list;
    frame->resize(1366, frame->height());
    TOxalGridTableView &view = *list->View1;
    QAbstractItemModel &model = *view.table()->model();
    const auto sectionOf = [&view](const QString &field) {
        return view.gridModel()->modelColumn(view.indexOfColumn(view.columnByFieldName(field)));
    };
    const int status = sectionOf(u"ENCALC_DISPSTATUS"_s);
    QVERIFY(status >= 0);
    QHash<int, QModelIndex> cellOf;
    for (int row = 0; row < model.rowCount(); ++row)
        cellOf[view.value(row, view.indexOfColumn(view.columnByFieldName(u"EN_ID"_s))).toInt()] = model.index(row, status);
    const QIcon pending = model.data(cellOf[a], Qt::DecorationRole).value<QIcon>();
    const QIcon done = model.data(cellOf[a + 1], Qt::DecorationRole).value<QIcon>();
    QVERIFY(!pending.isNull());
    QVERIFY(!done.isNull());
    QVERIFY(pending.pixmap(16).toImage() != done.pixmap(16).toImage());
    QVERIFY(!model.data(cellOf[a + 2], Qt::DecorationRole).isValid());
    QCOMPARE(model.data(cellOf[a], Qt::ToolTipRole).toString(), u"Εκκρεμμεί"_s);
    QCOMPARE(model.data(cellOf[a + 1], Qt::ToolTipRole).toString(), u"Δεν Εκκρεμμεί"_s);
    // No external invoice and no availability row: empty cells, not a column of zeros.
    for (const QString &field : {u"ENCALC_EXTINVID"_s, u"EXTAEI_INVSTATE"_s}) {
        const QModelIndex cell = model.index(cellOf[a].row(), sectionOf(field));
        QVERIFY2(cell.isValid(), qPrintable(field));
        QCOMPARE(cell.data(Qt::EditRole).toInt(), 0);
        QCOMPARE(cell.data().toString(), QString());
        QVERIFY(!model.headerData(cell.column(), Qt::Horizontal, Oxal_GridCompactHeadingRole).toBool());
    }

    QHeaderView &header = *view.table()->horizontalHeader();
    QVERIFY2(header.sectionSize(status) <= 32, qPrintable(QString::number(header.sectionSize(status))));
    QCOMPARE(model.headerData(status, Qt::Horizontal, Qt::ToolTipRole).toString(), u"Εκκρεμεί ή Όχι"_s);
    int date = -1;
    for (int section = 0; section < model.columnCount(); ++section)
        if (model.headerData(section, Qt::Horizontal).toString() == u"Ημερομηνία"_s)
            date = section;
    QVERIFY(date >= 0);
    QTRY_VERIFY2(header.sectionViewportPosition(date) + header.sectionSize(date) <= view.table()->viewport()->width(),
                 qPrintable(u"%1 + %2 > %3"_s.arg(header.sectionViewportPosition(date))
                                .arg(header.sectionSize(date))
                                .arg(view.table()->viewport()->width())));
}

QTEST_MAIN(TestAllEnergCurr)

#include "tst_AllEnergCurr.moc"
