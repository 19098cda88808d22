// The store of a case's actions window and the action record's exchange with
// it, on the offscreen platform against a real server of the test office
// behind a recording proxy: the checks and their messages, the ID blocks of
// one store, what is written and what never is, a write the database
// refuses and the store after it, the row states an action card leaves in
// the window, the handler of a new action from the window and from the
// diary, and the information box.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Lookups.h>
#include <Vell_NewTaskEventForm.h>
#include <Vell_OneEnClass.h>
#include <Vell_ProductScriptModule.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpEnF.h>

#include <QCborArray>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int Hearing = 1001;   // a progress type under "01"
constexpr int Expenses = 52;    // an economic type under "04004"
constexpr int Document = 72;    // a related document under "08"
constexpr int StampType = 2;

// Returns the first cell of the first row, or an invalid QVariant when the query finds nothing.
// Callers chain toInt(), so a missing row reads as 0; a comparison with 0 therefore can't tell a
// stored 0 from no row.
QVariant storeCell(TTestOffice &office, const QString &sql, const QVariantList &params = {})
{
    const TOxalTableImage rows = office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

// Reads the current row, so callers first put the data set on the row they mean. In these tests 1
// is a new row, 2 a row as stored, 4 one to be deleted and 8 a changed one.
int storeState(TOxalDataSet &rows)
{
    return rows.fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger();
}

// The diary's new task or event window, as far as an action record sees it.
class TTestNewTaskEventF : public TOxalFormF, public TVell_NewTaskEventForm
{
public:
    // The window kind is what tells an action record that it was opened from the diary.
    // diaryHandler finds it again in BaseForm_IntWindKind, as 187.
    TTestNewTaskEventF() { internWindKind = TVell_NewTaskEventForm::WindowKind; }
    TVell_NewTaskEventCase NewTaskEventCase() const override { return chosen; }
    // Filled directly by diaryHandler before the action record asks for it through
    // NewTaskEventCase.
    TVell_NewTaskEventCase chosen;
};

} // namespace

// One server, proxy, login and main window serve the whole run, while the tests share no case:
// each makes its own under a new archive number. What a test finds in the proxy or the recorder is
// limited by the clearing in init and store. The store is checked from three sides: the requests
// that passed the proxy, the rows in the database and the row states left in the window.
class TestYpEnStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void actionNeedsADate_data();
    void actionNeedsADate();
    void deletedEconomicNeedsNormalInvoicing_data();
    void deletedEconomicNeedsNormalInvoicing();
    void newRowsDrawOneBlockPerTable();
    void onlyTheTablesColumnsAreWritten();
    void changedRowKeepsTheColumnsNotCopied();
    void invoicingSinceTheReadRefuses();
    void refusedWriteMarksNothingAndTheNextStoreWritesOnce();
    void rowMissingFromItsQueryStopsTheStoreUndone();
    void deletedStampMoveLeavesTheDatabase();
    void sentActionRowStates();
    void newStampMoveDeletedAgainIsGone();
    void newActionHandler_data();
    void newActionHandler();
    void diaryHandler_data();
    void diaryHandler();
    void missingActionIsReported();
    void scriptSendsItsActionToTheWindow_data();
    void scriptSendsItsActionToTheWindow();
    void informationBox();

private:
    TYpEnF *open(int caseId);
    int makeCase(const QString &arc1);
    std::unique_ptr<TOneEnClass> newAction(TYpEnF &window, int type, TDateTime date, TDateTime deadline,
                                           const QString &memo);
    std::unique_ptr<TOneEnClass> loaded(TYpEnF &window, int table, int id);
    int storedAction(const QString &table, int caseId, int type, const QString &memo);
    void markRow(TYpEnF &window, int table, int id, int state);
    void store(TYpEnF &window);
    int rowsOf(int caseId, const QString &memo);
    QList<TOxalResolveDelta> resolveDeltas() const;
    QStringList texts() const;

    // Declared before the proxy and the station, and so destroyed after them: neither outlives the
    // server it talks to.
    TTestOffice m_office;
    QTemporaryDir m_dir;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // The global Appl_Info and Vell_ApplInfo point at this member, which is why cleanupTestCase
    // sets them to null before the object goes away.
    TVell_ApplInfo m_info;
    // Guarded pointers, because the windows are destroyed by their own closing and not by this
    // class; cleanup waits for each pointer to turn null.
    QList<QPointer<TYpEnF>> m_windows;
    // Raised before each makeCase call and put into YP_ARC1. It runs on through data rows too,
    // because makeCase finds its new case again by that value alone.
    int m_cases = 0;
};

// The order matters. The server must run before the proxy can take its port, and the proxy must
// exist before the workstation connects to it, or requests would pass unrecorded. The user and the
// help tables are read through the station's data module, so they come after the login and after
// the globals form that receives them.
void TestYpEnStore::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // What the cases' setup entry registers for every script.
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-01"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    // The private folder and both ini files lie in the temporary directory, so a run neither reads
    // nor changes settings on the machine and leaves no file of them behind.
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->IniFName = m_dir.filePath(u"Private/Tavrion.ini"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
}

// Qt Test calls this before each data row as well as before each plain test, so a row can't
// inherit settings, messages or requests from the one before.
void TestYpEnStore::init()
{
    Init_GlWindArray();
    m_info.LocalInfo.Local_EnshmaEn_On = true;
    // Undoes NewEnerg_DefUser and NewEnerg_AutoDate, which the handler tests set. Left in place,
    // they would change the handler and date that later new actions start with.
    m_info.DefUV = TDefValues();
    m_info.Enshma_Info.EnshEnerg_User_Same = false;
    m_info.UserLogInfo.User_DbLog_Enabled = true;
    m_info.UserLogInfo.Last_CaseEnergLog = true;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_proxy->clear();
}

void TestYpEnStore::cleanup()
{
    for (const QPointer<TYpEnF> &window : std::as_const(m_windows))
        if (window) {
            // Several tests end with is_changed still true, for example after a refused store, so
            // the flag is raised before the window is asked to close.
            window->immed_exit = true;
            window->CloseWindow();
        }
    // The windows go away through the event loop, which this macro keeps running while it polls.
    // If one stays, the macro fails and returns, and the lines below are skipped. The recorder is
    // released only afterwards, so messages shown during closing still have somewhere to go.
    QTRY_VERIFY(std::all_of(m_windows.cbegin(), m_windows.cend(), [](const auto &window) { return window.isNull(); }));
    m_windows.clear();
    m_messages.reset();
    Init_GlWindArray();
}

// Takes things down in the reverse order of initTestCase: the main window, then the globals, then
// the station whose data module they were given. User_Info pointed into the station, so it must
// not be used once the station is gone.
void TestYpEnStore::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// Windows are noted in m_windows here so that cleanup can close them even when a test returns
// early on a failed check. A null result is passed on, and callers verify it.
TYpEnF *TestYpEnStore::open(int caseId)
{
    TYpEnF *window = Vell_ShowCaseActions(caseId);
    if (window) {
        m_windows.append(window);
        window->show();
    }
    return window;
}

// A case of its own for each test, handled by "giorgos".
int TestYpEnStore::makeCase(const QString &arc1)
{
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, "
                     "YP_PLACE, YP_DIKAST, YP_CUSTST) values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where "
                     "SY_AFM = '045123787'), 0, 'Υπόθεση ελέγχου καταχώρησης', 1910, ?, 'ΦΑΚ', (select USR_ID from "
                     "T_USERS where USR_NAME = 'Γιώργος Αντωνίου'), 0, 1, 0)"_s,
                     {arc1});
    return storeCell(m_office, u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {arc1}).toInt();
}

// Puts a new action into the window without storing it. Null means the type could not be set up or
// the window did not answer 1. The row belongs to the window from then on: a caller may drop the
// returned record at once, as onlyTheTablesColumnsAreWritten does. Keep it when the temporary ID
// in EData.En_ID is needed later.
std::unique_ptr<TOneEnClass> TestYpEnStore::newAction(TYpEnF &window, int type, TDateTime date, TDateTime deadline,
                                                      const QString &memo)
{
    auto action = std::make_unique<TOneEnClass>(m_station->dm);
    if (!action->Init_OneEnClass_ByEnCateg(type))
        return nullptr;
    action->AddNew_FromBaseForm(&window, window.DispAllEnT);
    // Set after AddNew_FromBaseForm, so that defaults it fills in, such as the automatic date,
    // don't decide the test. A date of 0 means that none is given.
    action->EData.En_Date = date;
    action->EData.En_LimDate = deadline;
    action->EData.En_Memo = memo;
    if (action->Send_EnClass_2_OneCaseEnerg_Form(&window) != 1)
        return nullptr;
    return action;
}

// Fills a record from the row the display set stands on, hence the locate first. The key needs
// both parts: 1024 is T_ENERG and 2048 is T_ECONOM, and each draws its IDs from its own generator,
// so the same EN_ID can occur in both.
std::unique_ptr<TOneEnClass> TestYpEnStore::loaded(TYpEnF &window, int table, int id)
{
    if (!window.DispAllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{table, id}))
        return nullptr;
    auto action = std::make_unique<TOneEnClass>(m_station->dm);
    action->FillClass_FromBaseForm(&window, window.DispAllEnT);
    return action;
}

// Writes an action straight into the database, past the window and the proxy. Tests call it before
// opening the window, so that the window reads the row. The row is found again by case and memo,
// so the memo must be unique within the case and table.
int TestYpEnStore::storedAction(const QString &table, int caseId, int type, const QString &memo)
{
    const QString generator = table == u"T_ECONOM"_s ? u"GEN_ECONOM_ID"_s : u"GEN_ENERG_ID"_s;
    // Tests rely on these values: EN_DATE three days back appears in the refusal of
    // deletedEconomicNeedsNormalInvoicing, and EN_DATE2 thirty days back and EN_COLL_SENT '+' must
    // survive the store in changedRowKeepsTheColumnsNotCopied. User 1 is the one the information
    // box names for the insertion.
    m_office.execute(u"insert into %1 (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_DATE2, "
                     "EN_STATUS, EN_MEMO, EN_COLL_SENT) values (gen_id(%2, 1), 1, 1, ?, ?, 1, current_date - 3, "
                     "current_date - 30, '+', ?, '+')"_s.arg(table, generator),
                     {type, caseId, memo});
    return storeCell(m_office, u"select EN_ID from %1 where EN_YPOTH = ? and EN_MEMO = ?"_s.arg(table), {caseId, memo})
        .toInt();
}

// The deletion of the window's tools comes later; the row state is what the
// store reads.
void TestYpEnStore::markRow(TYpEnF &window, int table, int id, int state)
{
    QVERIFY(window.AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{table, id}));
    window.AllEnT->edit();
    window.AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).setInteger(state);
    QVERIFY(window.AllEnT->post());
    window.Field_Edited(nullptr);
}

// Clears the recordings first, so that the requests and texts a test looks at afterwards come from
// this store and not from opening the window or from an earlier store.
void TestYpEnStore::store(TYpEnF &window)
{
    m_proxy->clear();
    m_messages->clear();
    window.DoStoreRecL->trigger();
}

// Adds up the matches in both action tables, so a test needn't name the table and also notices a
// row that landed in the wrong one. rdb$database has exactly one row and so yields one sum; case
// and memo are bound twice, once for each subquery.
int TestYpEnStore::rowsOf(int caseId, const QString &memo)
{
    return storeCell(m_office, u"select (select count(*) from T_ENERG where EN_YPOTH = ? and EN_MEMO = ?) + (select "
                               "count(*) from T_ECONOM where EN_YPOTH = ? and EN_MEMO = ?) from rdb$database"_s,
                     {caseId, memo, caseId, memo})
        .toInt();
}

// Collects the deltas of the recorded write requests in the order they were sent. Arguments that
// are not arrays give an empty array and drop out of the inner loop, and items that don't decode
// as a delta are passed over, so the position of the deltas among the arguments doesn't matter.
QList<TOxalResolveDelta> TestYpEnStore::resolveDeltas() const
{
    QList<TOxalResolveDelta> deltas;
    for (const TOxalRequest &request : m_proxy->requests(OxalFunction::Resolve))
        for (const QCborValue &arg : request.args)
            for (const QCborValue &item : arg.toArray()) {
                TOxalResolveDelta delta;
                if (TOxalResolveDelta::fromCbor(item, delta))
                    deltas.append(delta);
            }
    return deltas;
}

// The texts since the last clearing, in the order shown. Comparing the whole list with an empty
// one proves that no message came up at all.
QStringList TestYpEnStore::texts() const
{
    QStringList shown;
    for (const TOxalMessageRequest &message : m_messages->messages())
        shown.append(message.text);
    return shown;
}

void TestYpEnStore::actionNeedsADate_data()
{
    QTest::addColumn<bool>("withDate");
    QTest::addColumn<bool>("withDeadline");
    QTest::addColumn<bool>("stored");
    // Either date is enough by itself: a deadline without a date passes the check just as a date
    // without a deadline does.
    QTest::newRow("no date") << false << false << false;
    QTest::newRow("deadline only") << false << true << true;
    QTest::newRow("date only") << true << false << true;
}

void TestYpEnStore::actionNeedsADate()
{
    QFETCH(bool, withDate);
    QFETCH(bool, withDeadline);
    QFETCH(bool, stored);
    const int caseId = makeCase(u"ΗΜ-%1"_s.arg(++m_cases));
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    const TDateTime today = Oxal_Today();
    auto action = newAction(*window, Hearing, withDate ? today : 0, withDeadline ? today + 10 : 0, u"Συζήτηση"_s);
    QVERIFY(action);
    QVERIFY(window->is_changed);
    // A refused store must leave the window as it was, still changed and with its store command
    // visible, so that the user can fill in the date and try again. A successful one reverses
    // both.
    store(*window);
    QCOMPARE(rowsOf(caseId, u"Συζήτηση"_s), stored ? 1 : 0);
    QCOMPARE(window->is_changed, !stored);
    QCOMPARE(window->DoStoreRecL->isVisible(), !stored);
    if (stored) {
        QCOMPARE(texts(), QStringList());
        return;
    }
    QCOMPARE(texts(), QStringList{u"H ενέργεια:<br>"_s + Get_ET_FullDescr(Hearing)
                                  + u"<br>δεν έχει συμπληρωμένη καμμία ημερομηνία!"_s});
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_messages->last().escButton, 0);
    // Nothing was asked of the server but the last-opened entry.
    QCOMPARE(m_proxy->requests(OxalFunction::NewId).size(), 0);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 0);
    // Polls, because the entry may reach the table after the store command has returned. It is
    // expected even though the store itself was refused.
    QTRY_COMPARE(storeCell(m_office, u"select LASTACC_UPDATED from T_LAST_ACCESSED where LASTACC_TABLE = 9 and LASTACC_REC = ?"_s,
                           {caseId})
                     .toInt(),
                 1);
    // The refused action is still in the window under its temporary ID and still counts as new.
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, action->EData.En_ID}));
    QCOMPARE(storeState(*window->AllEnT), 1);
}

void TestYpEnStore::deletedEconomicNeedsNormalInvoicing_data()
{
    QTest::addColumn<int>("availability");
    // 30 is written to T_EXT_ALLEN_INFO as the action's invoicing state. For 0 the test inserts no
    // row there, so the normal case is an action without such an entry.
    QTest::newRow("exempt for now") << 30;
    QTest::newRow("normal") << 0;
}

void TestYpEnStore::deletedEconomicNeedsNormalInvoicing()
{
    QFETCH(int, availability);
    const int caseId = makeCase(u"ΤΙΜ-%1"_s.arg(++m_cases));
    const int id = storedAction(u"T_ECONOM"_s, caseId, Expenses, u"Παράβολο"_s);
    if (availability)
        m_office.execute(u"insert into T_EXT_ALLEN_INFO (EXTAEI_ENID, EXTAEI_SUBTABLE, EXTAEI_INVSTATE) values (?, 2048, ?)"_s,
                         {id, availability});
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    // State 4 asks the store to delete the row. With normal invoicing it must vanish from both
    // T_ECONOM and the window; otherwise the check stops the store and the row stays in both.
    markRow(*window, 2048, id, 4);
    store(*window);
    if (!availability) {
        QCOMPARE(texts(), QStringList());
        QCOMPARE(rowsOf(caseId, u"Παράβολο"_s), 0);
        QVERIFY(!window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{2048, id}));
        return;
    }
    // Matches the current_date - 3 that storedAction gave the row, written the way the message
    // shows it.
    const QString date = Oxal_FormatDateTime(u"dd.mm.yyyy"_s, Oxal_Today() - 3);
    QCOMPARE(texts(), QStringList{u"H ενέργεια:<br>"_s + Get_ET_FullDescr(Expenses) + u"<br>με Ημερ: "_s + date
                                  + u"<br>προκειμένου να διαγραφεί πρέπει να έχει Διαθεσιμότητα για Εξωτ.Τιμολ/ση: "
                                    "ΚΑΝΟΝΙΚΗ !"_s});
    QCOMPARE(rowsOf(caseId, u"Παράβολο"_s), 1);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{2048, id}));
    // The refusal doesn't take the deletion back: the row keeps state 4, so a later store would
    // try it again.
    QCOMPARE(storeState(*window->AllEnT), 4);
}

// Stamp moves of a new action are added in its card before it is sent.
void TestYpEnStore::newRowsDrawOneBlockPerTable()
{
    const int caseId = makeCase(u"ΜΠΛ-%1"_s.arg(++m_cases));
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    const TDateTime today = Oxal_Today();
    auto first = newAction(*window, Hearing, today, 0, u"Πρώτη συζήτηση"_s);
    auto fee = newAction(*window, Expenses, today, 0, u"Έξοδα φακέλου"_s);
    QVERIFY(first && fee);
    auto second = std::make_unique<TOneEnClass>(m_station->dm);
    QVERIFY(second->Init_OneEnClass_ByEnCateg(Hearing));
    second->AddNew_FromBaseForm(window, window->DispAllEnT);
    second->EData.En_Date = today + 1;
    second->EData.En_Memo = u"Δεύτερη συζήτηση"_s;
    TOxalDataSet &moves = second->EnshmaMT();
    QVERIFY(moves.isActive());
    // Both moves carry a temporary negative ID of their own and the temporary ID of their action.
    // The store has to replace both, and the action's new ID must be known before it can be put
    // into the moves.
    for (int pieces : {2, 3}) {
        moves.append();
        moves.fieldByName(u"ENSHMOVECALC_STATUS"_s).setInteger(1);
        moves.fieldByName(u"ENSHMOVE_ID"_s).setInteger(m_info.Appl_NextNeg_ID());
        moves.fieldByName(u"ENSHMOVE_ENID"_s).setInteger(second->EData.En_ID);
        moves.fieldByName(u"ENSHMOVE_ENTABLE"_s).setInteger(1024);
        moves.fieldByName(u"ENSHMOVE_ENSHTYPE"_s).setInteger(StampType);
        moves.fieldByName(u"ENSHMOVE_PIECES"_s).setInteger(pieces);
        QVERIFY(moves.post());
    }
    QCOMPARE(second->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    store(*window);
    QCOMPARE(texts(), QStringList());
    QList<std::pair<QString, int>> blocks;
    for (const TOxalRequest &request : m_proxy->requests(OxalFunction::NewId))
        blocks.append({request.args.at(0).toString(), int(request.args.at(1).toInteger())});
    // Two hearings, one expense and two stamp moves are five new rows but cost three ID requests:
    // a block of 2, a block of 1 and a block of 2. One request for each row would show up here as
    // more entries. The order of the requests is compared too.
    QCOMPARE(blocks, (QList<std::pair<QString, int>>{{u"GEN_ENERG_ID"_s, 2}, {u"GEN_ECONOM_ID"_s, 1},
                                                      {u"GEN_ENSHMOVE_ID"_s, 2}}));
    // The actions of both tables and the stamp moves travel in a single write, so the database
    // takes them together or not at all.
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    const int firstId = storeCell(m_office, u"select EN_ID from T_ENERG where EN_YPOTH = ? and EN_MEMO = ?"_s,
                                  {caseId, u"Πρώτη συζήτηση"_s})
                            .toInt();
    const int secondId = storeCell(m_office, u"select EN_ID from T_ENERG where EN_YPOTH = ? and EN_MEMO = ?"_s,
                                   {caseId, u"Δεύτερη συζήτηση"_s})
                             .toInt();
    QVERIFY(firstId > 0);
    // A block is handed out in the order the rows were added. If the block for T_ENERG starts at
    // 41, the first hearing becomes 41 and the second 42.
    QCOMPARE(secondId, firstId + 1);
    QCOMPARE(rowsOf(caseId, u"Έξοδα φακέλου"_s), 1);
    const TOxalTableImage stamps = m_office.query(u"select ENSHMOVE_ID, ENSHMOVE_PIECES from T_ENSH_MOVES where "
                                                  "ENSHMOVE_ENID = ? and ENSHMOVE_ENTABLE = 1024 order by ENSHMOVE_ID"_s,
                                                  {secondId});
    QCOMPARE(stamps.rows.size(), 2);
    // The same holds for the stamp moves: sorted by ID, the first is the one with 2 pieces, and
    // the next ID belongs to the one with 3.
    QCOMPARE(stamps.rows.at(1).at(0).toInt(), stamps.rows.at(0).at(0).toInt() + 1);
    QCOMPARE(stamps.rows.at(0).at(1).toInt(), 2);
    // The window holds what the database holds, every row stored.
    for (int i = 0; i < window->AllEnT->recordCount(); ++i)
        QCOMPARE(window->AllEnT->valueAt(i, window->AllEnT->fieldIndex(u"ENCALC_MEMSTATUS"_s)).toInt(), 2);
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, secondId}));
    QCOMPARE(window->CaseEnshmaQ->recordCount(), 2);
    for (int i = 0; i < window->CaseEnshmaQ->recordCount(); ++i) {
        // The moves in the window must follow their action from its temporary ID to the stored
        // one, or they would belong to no row there.
        QCOMPARE(window->CaseEnshmaQ->valueAt(i, window->CaseEnshmaQ->fieldIndex(u"ENSHMOVE_ENID"_s)).toInt(), secondId);
        QCOMPARE(window->CaseEnshmaQ->valueAt(i, window->CaseEnshmaQ->fieldIndex(u"ENSHMOVECALC_STATUS"_s)).toInt(), 2);
    }
    QVERIFY(!window->is_changed);
    QVERIFY(!window->DoStoreRecL->isVisible());
    // Nothing may stay pending in the update queries; a leftover change would be sent again with
    // the next store.
    QVERIFY(!window->RQ->hasChanges());
    QVERIFY(!window->CaseEnshmaQ->hasChanges());
}

void TestYpEnStore::onlyTheTablesColumnsAreWritten()
{
    const int caseId = makeCase(u"ΣΤΗ-%1"_s.arg(++m_cases));
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    QVERIFY(newAction(*window, Hearing, Oxal_Today(), 0, u"Στήλες"_s));
    QVERIFY(newAction(*window, Document, Oxal_Today(), 0, u"Έγγραφο"_s));
    store(*window);
    QCOMPARE(texts(), QStringList());
    const QList<TOxalResolveDelta> deltas = resolveDeltas();
    QStringList written;
    for (const TOxalResolveDelta &delta : deltas)
        for (const TOxalImageField &field : delta.after.fields)
            if (!field.origin.isEmpty())
                written.append(delta.name + u':' + field.origin);
    // These are fields for display, columns of another table, or columns the client must leave to
    // the database. One of them with an origin in the written table would make it part of the
    // write.
    for (const QString &never : {u"RQ:T_ENERG.ENCALC_DISPSTATUS"_s, u"RQ:T_ENERG.LEV2CATEG"_s, u"RQ:T_ENERG.CR_DATE"_s,
                                 u"RQ:T_ENERG.UPD_DATE"_s, u"RQ:T_ENERG.EN_BALANCE"_s, u"RQ:T_ENERG.EN_FNAME"_s,
                                 u"RQ:T_ENERG.ET_KODID"_s, u"RQ:T_ENERG.THR_ANTI"_s, u"RelQ:T_RELFILES.EN_CREDIT"_s})
        QVERIFY2(!written.contains(never), qPrintable(never));
    for (const QString &always : {u"RQ:T_ENERG.EN_MEMO"_s, u"RQ:T_ENERG.CR_USER"_s, u"RQ:T_ENERG.UPD_USER"_s,
                                  u"RelQ:T_RELFILES.EN_FNAME"_s, u"CaseEnshmaQ:T_ENSH_MOVES.ENSHMOVE_ENID"_s,
                                  u"ThreadQ:T_THREADS.THR_DESCR"_s})
        QVERIFY2(written.contains(always), qPrintable(always));
    const TOxalTableImage row = m_office.query(u"select CR_DATE, UPD_DATE, CR_USER, UPD_USER, EN_WHEN_LUPD from T_ENERG "
                                               "where EN_YPOTH = ? and EN_MEMO = ?"_s,
                                               {caseId, u"Στήλες"_s});
    QCOMPARE(row.rows.size(), 1);
    // CR_DATE and UPD_DATE are among the columns never written above and must still have values,
    // so they are filled on the database side. The two user columns come from the client and hold
    // the logged-in user.
    QVERIFY(!row.rows.at(0).at(0).isNull());
    QVERIFY(!row.rows.at(0).at(1).isNull());
    QCOMPARE(row.rows.at(0).at(2).toInt(), m_station->user.User_id);
    QCOMPARE(row.rows.at(0).at(3).toInt(), m_station->user.User_id);
    QVERIFY(!row.rows.at(0).at(4).isNull());
}

void TestYpEnStore::changedRowKeepsTheColumnsNotCopied()
{
    const int caseId = makeCase(u"ΑΛΛ-%1"_s.arg(++m_cases));
    const int id = storedAction(u"T_ENERG"_s, caseId, Hearing, u"Αρχική"_s);
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    auto action = loaded(*window, 1024, id);
    QVERIFY(action);
    action->EData.En_Memo = u"Μεταβλημένη"_s;
    // Changed in the record on purpose, to show that sending the record does not carry this value
    // into the window's row.
    action->EData.En_Date2 = Oxal_Today();
    QCOMPARE(action->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    // A stored row that a card sends back becomes 8, changed, while a new one stays at 1;
    // sentActionRowStates checks the latter.
    QCOMPARE(storeState(*window->DispAllEnT), 8);
    store(*window);
    QCOMPARE(texts(), QStringList());
    const TOxalTableImage row = m_office.query(u"select EN_MEMO, EN_DATE2, EN_COLL_SENT from T_ENERG where EN_ID = ?"_s,
                                               {id});
    QCOMPARE(row.rows.at(0).at(0).toString(), u"Μεταβλημένη"_s);
    // The record said today, but the database still holds the thirty days back from storedAction.
    // EN_COLL_SENT likewise keeps its '+': a changed row must not blank or overwrite columns that
    // the record doesn't hand over.
    QCOMPARE(row.rows.at(0).at(1).toDate(), QDate::currentDate().addDays(-30));
    QCOMPARE(row.rows.at(0).at(2).toString(), u"+"_s);
}

void TestYpEnStore::invoicingSinceTheReadRefuses()
{
    const int caseId = makeCase(u"ΠΑΡ-%1"_s.arg(++m_cases));
    const int id = storedAction(u"T_ECONOM"_s, caseId, Expenses, u"Προς τιμολόγηση"_s);
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    auto action = loaded(*window, 2048, id);
    QVERIFY(action);
    action->EData.En_Memo = u"Αλλαγμένη"_s;
    QCOMPARE(action->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    // Another client passes it into invoicing meanwhile.
    m_office.execute(u"insert into T_EXT_INVOICES (EINV_ID, EINV_LAWENID, EINV_STATUS) values (gen_id(GEN_EINV_ID, 1), ?, 2)"_s,
                     {id});
    store(*window);
    QCOMPARE(texts(), QStringList{u"Δεν επιτρέπεται η καταχώρηση!<br>Στο μεσοδιάστημα από το άνοιγμα του παραθύρου "
                                  "Ενεργειών<br>1 οικονομική/ές ενέργεια/ες από όσες μεταβάλατε, έχουν περάσει σε "
                                  "διαδικασία τιμολόγησης!"_s});
    // The list of the economic actions that were changed or deleted here; with one such action it
    // is the bare ID, without a separator.
    QCOMPARE(window->Econom_IDs_UdpDel, QString::number(id));
    // The check comes before the write, so one action that has passed into invoicing holds back
    // the whole store. The old memo is still in the database and the change is still in the
    // window.
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 0);
    QCOMPARE(rowsOf(caseId, u"Προς τιμολόγηση"_s), 1);
    QVERIFY(window->is_changed);
}

// The block drawn first meets a row written by someone else under its first
// ID: the database refuses the whole write.
void TestYpEnStore::refusedWriteMarksNothingAndTheNextStoreWritesOnce()
{
    const int caseId = makeCase(u"ΑΠΟ-%1"_s.arg(++m_cases));
    const int other = makeCase(u"ΑΠΟ-%1"_s.arg(++m_cases));
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    const TDateTime today = Oxal_Today();
    auto first = newAction(*window, Hearing, today, 0, u"Διπλή"_s);
    auto second = newAction(*window, Hearing, today + 1, 0, u"Διπλή"_s);
    QVERIFY(first && second);
    // gen_id with 0 reads the generator without moving it, so adding 1 gives the first ID of the
    // block the store will draw. With the generator at 40, the obstacle takes 41, the store draws
    // 41 and 42, and the first of its two rows collides.
    const int next = storeCell(m_office, u"select gen_id(GEN_ENERG_ID, 0) from rdb$database"_s).toInt() + 1;
    // Placed in another case, so the obstacle can't be mistaken for one of the window's own rows.
    m_office.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_MEMO) values (?, ?, ?, current_date, "
                     "'Εμπόδιο')"_s,
                     {next, Hearing, other});
    // Removes the entry that opening the window may have left, so that the one found further down
    // must come from this store. The same is done before the second store.
    m_office.execute(u"delete from T_LAST_ACCESSED"_s);
    store(*window);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    QVERIFY(!texts().isEmpty());
    // The second hearing had a free ID, but it must not be stored without the first: the write
    // succeeds or fails as a whole.
    QCOMPARE(rowsOf(caseId, u"Διπλή"_s), 0);
    QVERIFY(window->is_changed);
    QVERIFY(window->DoStoreRecL->isVisible());
    // The rows are as they were: new, under their temporary IDs.
    for (const auto *action : {first.get(), second.get()}) {
        QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, action->EData.En_ID}));
        QCOMPARE(storeState(*window->AllEnT), 1);
    }
    // The rows that had been copied into the update query are taken out again. If they stayed, the
    // next store would add them a second time.
    QVERIFY(!window->RQ->hasChanges());
    QTRY_COMPARE(storeCell(m_office, u"select LASTACC_UPDATED from T_LAST_ACCESSED where LASTACC_TABLE = 9 and LASTACC_REC = ?"_s,
                           {caseId})
                     .toInt(),
                 1);
    // An action card may still send the action under its temporary ID.
    first->EData.En_Memo = u"Διπλή"_s;
    // This updates the row already there instead of adding one, which is why the count after the
    // second store is 2 and not 3.
    QCOMPARE(first->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    m_office.execute(u"delete from T_ENERG where EN_ID = ?"_s, {next});
    m_office.execute(u"delete from T_LAST_ACCESSED"_s);
    store(*window);
    QCOMPARE(texts(), QStringList());
    QCOMPARE(rowsOf(caseId, u"Διπλή"_s), 2);
    QVERIFY(!window->is_changed);
    QTRY_COMPARE(storeCell(m_office, u"select LASTACC_UPDATED from T_LAST_ACCESSED where LASTACC_TABLE = 9 and LASTACC_REC = ?"_s,
                           {caseId})
                     .toInt(),
                 1);
}

// A row that claims to be changed but is missing from its update query stops
// the store after an earlier new row got its ID; nothing of it stays.
void TestYpEnStore::rowMissingFromItsQueryStopsTheStoreUndone()
{
    const int caseId = makeCase(u"ΕΛΛ-%1"_s.arg(++m_cases));
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    auto good = newAction(*window, Hearing, Oxal_Today(), 0, u"Σωστή"_s);
    auto bad = newAction(*window, Hearing, Oxal_Today(), 0, u"Λανθασμένη"_s);
    QVERIFY(good && bad);
    // Declares an unstored action to be a changed one. The store then looks for it in its update
    // query, where it can't be, since the row never came from the database.
    markRow(*window, 1024, bad->EData.En_ID, 8);
    store(*window);
    QCOMPARE(texts().size(), 1);
    QVERIFY2(texts().at(0).contains(u"Edited Record [%1] not found in ClientDataset"_s.arg(bad->EData.En_ID)),
             qPrintable(texts().at(0)));
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 0);
    // The good row precedes the bad one and already had an ID when the store stopped. Finding it
    // under its temporary ID, still new, shows that this step was undone.
    QVERIFY(window->AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, good->EData.En_ID}));
    QCOMPARE(storeState(*window->AllEnT), 1);
    QVERIFY(!window->RQ->hasChanges());
    // With the state put right, the same rows must go through, which also proves that the failed
    // attempt left nothing behind that gets in the way.
    markRow(*window, 1024, bad->EData.En_ID, 1);
    store(*window);
    QCOMPARE(texts(), QStringList());
    QCOMPARE(rowsOf(caseId, u"Σωστή"_s), 1);
    QCOMPARE(rowsOf(caseId, u"Λανθασμένη"_s), 1);
}

void TestYpEnStore::deletedStampMoveLeavesTheDatabase()
{
    const int caseId = makeCase(u"ΕΝΣ-%1"_s.arg(++m_cases));
    const int id = storedAction(u"T_ENERG"_s, caseId, Hearing, u"Με ένσημα"_s);
    m_office.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, "
                     "ENSHMOVE_PIECES, ENSHMOVE_USER) values (gen_id(GEN_ENSHMOVE_ID, 1), ?, 1024, ?, 4, 1)"_s,
                     {id, StampType});
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    auto action = loaded(*window, 1024, id);
    QVERIFY(action);
    TOxalDataSet &moves = action->EnshmaMT();
    QCOMPARE(moves.recordCount(), 1);
    moves.first();
    moves.edit();
    moves.fieldByName(u"ENSHMOVECALC_STATUS"_s).setInteger(4);
    QVERIFY(moves.post());
    QCOMPARE(action->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    // A stored move stays in the window with state 4 after the card is sent, because the store
    // still needs the row to delete it from the database. Only the store removes it. A move that
    // was never stored is dropped at once, as newStampMoveDeletedAgainIsGone shows.
    QCOMPARE(window->CaseEnshmaQ->fieldByName(u"ENSHMOVECALC_STATUS"_s).asInteger(), 4);
    store(*window);
    QCOMPARE(texts(), QStringList());
    QCOMPARE(storeCell(m_office, u"select count(*) from T_ENSH_MOVES where ENSHMOVE_ENID = ? and ENSHMOVE_ENTABLE = 1024"_s,
                       {id})
                 .toInt(),
             0);
    QCOMPARE(window->CaseEnshmaQ->recordCount(), 0);
}

void TestYpEnStore::sentActionRowStates()
{
    const int caseId = makeCase(u"ΚΑΤ-%1"_s.arg(++m_cases));
    const int id = storedAction(u"T_ENERG"_s, caseId, Hearing, u"Αποθηκευμένη"_s);
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    const int rows = window->AllEnT->recordCount();
    auto action = newAction(*window, Hearing, Oxal_Today(), 0, u"Νέα"_s);
    QVERIFY(action);
    // Sending a record can move the data set to another row, so the test locates its row again
    // before reading it.
    TOxalDataSet &row = *window->DispAllEnT;
    QVERIFY(row.locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, action->EData.En_ID}));
    QVERIFY(action->EData.En_ID < 0);
    QCOMPARE(storeState(row), 1);
    QCOMPARE(row.fieldByName(u"EN_LG"_s).asInteger(), 0);
    QCOMPARE(row.fieldByName(u"ENCALC_EXTINVID"_s).asString(), u"0"_s);
    QCOMPARE(row.fieldByName(u"ET_KODID"_s).asString(), action->EData.En_TreeCode);
    // The second-level category keeps the first five characters of the tree code and fills up with
    // seven zeros: a code beginning with 04004 gives 040040000000.
    QCOMPARE(row.fieldByName(u"LEV2CATEG"_s).asString(), action->EData.En_TreeCode.left(5) + u"0000000"_s);
    QCOMPARE(row.fieldByName(u"ENCALC_DISPSTATUS"_s).asString(), action->EData.En_Status);
    QCOMPARE(window->AllEnT->recordCount(), rows + 1);
    action->EData.En_Memo = u"Νέα, διορθωμένη"_s;
    // Sending the same record twice must update its row: the count stays at one more than before,
    // and the state stays 1. With 8, the store would look for a row the database has never seen.
    QCOMPARE(action->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    QCOMPARE(window->AllEnT->recordCount(), rows + 1);
    QVERIFY(row.locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, action->EData.En_ID}));
    QCOMPARE(storeState(row), 1);
    QCOMPARE(row.fieldByName(u"EN_MEMO"_s).asString(), u"Νέα, διορθωμένη"_s);
    markRow(*window, 1024, id, 4);
    auto stored = loaded(*window, 1024, id);
    QVERIFY(stored);
    // The row was marked for deletion, but sending it from a card turns 4 into 8, so the store
    // will write the action instead of deleting it.
    QCOMPARE(stored->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    QVERIFY(row.locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, id}));
    QCOMPARE(storeState(row), 8);
}

void TestYpEnStore::newStampMoveDeletedAgainIsGone()
{
    const int caseId = makeCase(u"ΝΕΝ-%1"_s.arg(++m_cases));
    const int id = storedAction(u"T_ENERG"_s, caseId, Hearing, u"Ένσημο"_s);
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    auto action = loaded(*window, 1024, id);
    QVERIFY(action);
    TOxalDataSet &moves = action->EnshmaMT();
    const int stamp = m_info.Appl_NextNeg_ID();
    moves.append();
    moves.fieldByName(u"ENSHMOVECALC_STATUS"_s).setInteger(1);
    moves.fieldByName(u"ENSHMOVE_ID"_s).setInteger(stamp);
    moves.fieldByName(u"ENSHMOVE_ENID"_s).setInteger(id);
    moves.fieldByName(u"ENSHMOVE_ENTABLE"_s).setInteger(1024);
    moves.fieldByName(u"ENSHMOVE_PIECES"_s).setInteger(1);
    QVERIFY(moves.post());
    QCOMPARE(action->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    QVERIFY(window->CaseEnshmaQ->locate(u"ENSHMOVE_ID"_s, stamp));
    // A second record, filled from the window, must receive the move that so far exists only
    // there; otherwise a user who opens the card again could not delete it.
    auto again = loaded(*window, 1024, id);
    QVERIFY(again);
    TOxalDataSet &card = again->EnshmaMT();
    QVERIFY(card.locate(u"ENSHMOVE_ID"_s, stamp));
    card.edit();
    card.fieldByName(u"ENSHMOVECALC_STATUS"_s).setInteger(4);
    QVERIFY(card.post());
    QCOMPARE(again->Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    // State 4 on a move that was never stored leaves nothing to delete in the database, so sending
    // the card removes the row at once, without a store.
    QVERIFY(!window->CaseEnshmaQ->locate(u"ENSHMOVE_ID"_s, stamp));
    QCOMPARE(texts(), QStringList());
}

void TestYpEnStore::newActionHandler_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("expected");
    // The negative rules name a role and not a user: -101 takes the case's handler and -102 the
    // logged-in user. With 0 the action starts without a handler.
    QTest::newRow("case handler") << -101 << u"case"_s;
    QTest::newRow("logged-in user") << -102 << u"user"_s;
    QTest::newRow("none") << 0 << u"none"_s;
}

void TestYpEnStore::newActionHandler()
{
    QFETCH(int, rule);
    QFETCH(QString, expected);
    m_info.DefUV.NewEnerg_DefUser = rule;
    m_info.DefUV.NewEnerg_AutoDate = true;
    const int caseId = makeCase(u"ΧΕΙ-%1"_s.arg(++m_cases));
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    QVERIFY(window->Case_MainUser > 0);
    // The two users must differ, or the first two data rows would expect the same ID and could not
    // tell the rules apart.
    QVERIFY(window->Case_MainUser != m_station->user.User_id);
    TOneEnClass action(m_station->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(Hearing));
    action.AddNew_FromBaseForm(window, nullptr);
    const int handler = expected == u"case"_s ? window->Case_MainUser : expected == u"user"_s ? m_station->user.User_id : 0;
    QCOMPARE(action.EData.En_User, handler);
    // The original values get the default handler too, so the default alone doesn't make the two
    // copies differ.
    QCOMPARE(action.OrgEData.En_User, handler);
    QVERIFY(action.NewInsertedRec);
    // An action from the actions window waits there for the window's store; one from the diary is
    // flagged for direct writing instead, as diaryHandler checks.
    QVERIFY(!action.DirectDbUpd);
    QVERIFY(action.EData.En_ID < 0);
    QCOMPARE(action.EData.En_Ypoth, caseId);
    QCOMPARE(action.EData.En_Dikast, 1);
    QCOMPARE(action.EData.En_Date, Oxal_Today());
    QCOMPARE(action.EDisp.CaseCustID, window->yp_custid);
    QCOMPARE(action.BaseForm_IntWindKind, 301);
    QCOMPARE(action.BaseForm.data(), window);
}

void TestYpEnStore::diaryHandler_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("replaced");
    // The rule for the case's handler is in force in both rows. It replaces a handler that the
    // diary column supplied, here 3 by 2, but leaves 0 alone, so an action without a handler stays
    // that way.
    QTest::newRow("handler of the diary column") << 3 << true;
    QTest::newRow("no handler") << 0 << false;
}

void TestYpEnStore::diaryHandler()
{
    QFETCH(int, given);
    QFETCH(bool, replaced);
    m_info.DefUV.NewEnerg_DefUser = -101;
    const int caseId = makeCase(u"ΗΜΕ-%1"_s.arg(++m_cases));
    // Declared before the action record, and so destroyed after it: the record never outlives the
    // form it was started from.
    TTestNewTaskEventF diary;
    diary.chosen.yp_id = caseId;
    diary.chosen.Case_User_ID = 2;
    diary.chosen.Case_Dikast_ID = 1;
    diary.chosen.Case_EDIK_ID = 7;
    diary.chosen.edik_name = u"Παπαδόπουλος Νίκος"_s;
    diary.chosen.cust_id = 11;
    diary.chosen.cust_name = u"Πελάτης Α.Ε."_s;
    diary.chosen.yp_arc1 = u"ΗΜΕ"_s;
    TOneEnClass action(m_station->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(Hearing));
    // Handler and date are set before AddNew_FromBaseForm, the reverse of newAction, because here
    // they come from the chosen spot in the diary. The date must survive the call; the handler may
    // be replaced.
    action.EData.En_User = given;
    action.EData.En_Date = Oxal_Today() + 2;
    action.AddNew_FromBaseForm(&diary, nullptr);
    QCOMPARE(action.EData.En_User, replaced ? 2 : 0);
    QVERIFY(action.DirectDbUpd);
    QVERIFY(action.NewInsertedRec);
    QCOMPARE(action.BaseForm_IntWindKind, 187);
    QCOMPARE(action.EData.En_Date, Oxal_Today() + 2);
    QCOMPARE(action.EData.En_Ypoth, caseId);
    QCOMPARE(action.EData.En_Edik, 7);
    QCOMPARE(action.EDisp.EDIKName, u"Παπαδόπουλος Νίκος"_s);
    QCOMPARE(action.EDisp.CaseCustName, u"Πελάτης Α.Ε."_s);
    QCOMPARE(action.EDisp.En_Has_Enshma, u"-"_s);
    QVERIFY(action.EData.En_ID < 0);
}

void TestYpEnStore::missingActionIsReported()
{
    const int caseId = makeCase(u"ΛΕΙ-%1"_s.arg(++m_cases));
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    const int rows = window->AllEnT->recordCount();
    TOneEnClass action(m_station->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(Hearing));
    // A positive ID together with NewInsertedRec false claims a stored action, but the new case
    // has no action with this ID. The window must answer -1 and report it; adding the row instead
    // would make up an action.
    action.EData.En_ID = 77;
    action.NewInsertedRec = false;
    QCOMPARE(action.Send_EnClass_2_OneCaseEnerg_Form(window), -1);
    QCOMPARE(texts(), QStringList{u"Σφάλμα στην Ενημέρωση του Πίνακα Ενεργειών AllEnT!<br>Η ενέργεια με TblID/ID: 1024 / "
                                  "77 δεν βρέθηκε για ενημέρωση!"_s});
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QCOMPARE(window->AllEnT->recordCount(), rows);
    QVERIFY(!window->is_changed);
}

void TestYpEnStore::scriptSendsItsActionToTheWindow_data()
{
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("added");
    // Each row supplies the statements that prepare the record. The first starts it from the
    // window, so one row is added; the second claims a stored action that the window doesn't hold,
    // so the answer is -1 and the row count stays the same.
    QTest::newRow("a new action of the window")
        << u"E.AddNew_EnClass_From_OneCaseEnerg_Form(W);"_s << 1 << 1;
    QTest::newRow("an action the window does not hold")
        << u"E.EData.En_ID := 77; E.NewInsertedRec := False;"_s << -1 << 0;
}

// A script makes an action record, types and fills it through its values and
// hands it to a case's actions window.
void TestYpEnStore::scriptSendsItsActionToTheWindow()
{
    QFETCH(QString, fill);
    QFETCH(int, answer);
    QFETCH(int, added);
    const int caseId = makeCase(u"ΣΕΝ-%1"_s.arg(++m_cases));
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    const int rows = window->DispAllEnT->recordCount();
    TOxalScript script;
    Oxal_AddRegisteredModules(script);
    // The variables are declared before compiling because the source uses W and Answer without
    // declaring them. W holds a wrapped pointer to the window, which has to stay open until the
    // script has run.
    script.addVariable(u"W"_s, u"TYpEnF"_s);
    script.addVariable(u"Answer"_s, u"Integer"_s);
    script.setVariable(u"W"_s, TOxalScriptObjects::of(script)->wrap(window));
    // The type number is put in first and the statements second, each into the lowest marker still
    // left. The memo is set after those statements and before sending, so the row can be found by
    // it.
    script.setSource(u"var E: TOneEnClass;\n"
                     "begin\n"
                     "  E := TOneEnClass.Create;\n"
                     "  E.INIT_ONEENCLASS_BYENCATEG(%1);\n"
                     "  %2\n"
                     "  E.EData.En_Memo := 'Από σενάριο';\n"
                     "  Answer := E.Send_EnClass_2_OneCaseEnerg_Form(W);\n"
                     "end."_s.arg(Hearing)
                         .arg(fill));
    QVERIFY2(script.compile(), qPrintable(script.error().message));
    QVERIFY2(script.execute(), qPrintable(script.error().message));
    QCOMPARE(script.variable(u"Answer"_s).toInteger(), answer);
    QCOMPARE(window->DispAllEnT->recordCount(), rows + added);
    if (added)
        QVERIFY(window->DispAllEnT->locate(u"EN_MEMO"_s, QVariant(u"Από σενάριο"_s)));
}

void TestYpEnStore::informationBox()
{
    const int caseId = makeCase(u"ΠΛΗ-%1"_s.arg(++m_cases));
    const int progress = storedAction(u"T_ENERG"_s, caseId, Hearing, u"Πληροφορίες"_s);
    const int economic = storedAction(u"T_ECONOM"_s, caseId, Expenses, u"Τιμολογημένη"_s);
    m_office.execute(u"insert into T_EXT_INVOICES (EINV_ID, EINV_LAWENID, EINV_STATUS, EINV_EXT_TYPENUM, EINV_EXT_DATE, "
                     "EINV_DESCR) values (gen_id(GEN_EINV_ID, 1), ?, 1, 'ΤΠΥ 118', '2026-03-02', 'Έξοδα φακέλου')"_s,
                     {economic});
    TYpEnF *window = open(caseId);
    QVERIFY(window);
    TOneEnClass unstored(m_station->dm);
    QVERIFY(unstored.Init_OneEnClass_ByEnCateg(Hearing));
    unstored.AddNew_FromBaseForm(window, nullptr);
    // A record that is not stored has no data to show, so the box must not appear; the count of 1
    // further down then belongs to the hearing alone.
    unstored.Show_En_RecInfo();
    QCOMPARE(m_messages->count(), 0);
    auto hearing = loaded(*window, 1024, progress);
    QVERIFY(hearing);
    hearing->Show_En_RecInfo();
    QCOMPARE(m_messages->count(), 1);
    const QString text = m_messages->last().text;
    // IDs in thousands, as the office reads them.
    const QLocale greek(QLocale::Greek);
    QVERIFY2(text.startsWith(u"Πίνακας: <b>T_ENERG</b> ● ID Εγγραφής: <b>%1</b><hr><br>ID Υπόθεσης / Νήματος<br>όπου "
                             "ανήκει<IND x=\"120\">: <b>%2</b> / <b>0</b><br><br>Εισαγωγή "_s
                                 .arg(greek.toString(progress), greek.toString(caseId))),
             qPrintable(text));
    QVERIFY2(text.contains(u"ID Είδους Ενέργειας <IND x=\"120\">:  <b>1.001</b><br>Ιεραρχ.Κωδ.Ενέργειας <IND "
                           "x=\"120\">:  "_s + Vell_TreeCodeDisplay(hearing->EData.En_TreeCode)),
             qPrintable(text));
    QVERIFY(text.contains(u"Χειριστής Εισαγωγής<IND x:=\"120\">: <b>"_s + Get_UserName(1) + u"</b>"_s));
    // The invoice belongs to the economic action, so the section about it must be missing from the
    // box of the hearing.
    QVERIFY(!text.contains(u"Στοιχεία"_s));
    QCOMPARE(m_messages->last().buttons, QStringList{u"&ΟΚ"_s});
    auto fee = loaded(*window, 2048, economic);
    QVERIFY(fee);
    // The invoice section closes the text, with its number, its description and its date in day
    // order: 2026-03-02 from the insert becomes 02.03.2026.
    QVERIFY(fee->En_RecInfoText().endsWith(u"<br><hr><br><b>Στοιχεία Αναφοράς σε Λογ/ριο:</b><br><br>Νο: <b>ΤΠΥ 118</b> "
                                           "Ημερ: <b>02.03.2026</b><br><u>Περιγραφή:</u><br>  Έξοδα φακέλου"_s));
}

QTEST_MAIN(TestYpEnStore)
#include "tst_YpEnStore.moc"
