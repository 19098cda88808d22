// Every long run of the administration against a real server of the demo
// office, behind a recording proxy: in the middle of the run the user
// presses its start again and another command of the window, asks for the
// window again and tries to close it (answering "Ά&κυρο"). Each row checks
// that the run's request went out once, that it wrote what one run writes,
// and that the window came back with its commands as before.

#include <Tavrion_LongRunProbe.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Oxal_WireForms.h>
#include <Vell_Backup.h>
#include <Vell_MassDelF.h>
#include <Vell_MergeDoyDikastF.h>
#include <Vell_MergeEnF.h>
#include <Vell_MergePeF.h>
#include <Vell_MergeTools.h>
#include <Vell_MergeYpothF.h>
#include <Vell_SetPCByThemF.h>
#include <Vell_SetupAdmin.h>
#include <Vell_UserToEdikF.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Compared letter for letter with the recorded messages at the end of the test, so it has to
// follow the window's wording exactly.
const QString CloseQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;
// An answer is the number of a button in its question, counted from 1. Where "Ά&κυρο" stands first
// and "&Ναί" second, 2 agrees and 1 keeps things as they are. The numbers depend on the button
// order of each question, so another dialog may need another number.
constexpr int AnswerYes = 2;
constexpr int AnswerCancel = 1;
constexpr int LrTelephone = 1007;  // "Τηλεφωνική επικοινωνία"
constexpr int LrAthensCourt = 1;   // "Πρωτοδικείο Αθηνών"
constexpr int LrLawyer = 12;       // "Βασιλείου Αθανάσιος", an external lawyer
// The rows share one office for the whole program, so their ids must not meet: the customers
// merged are 93001 and 93002, the customer of the merged cases is 93011, the cases are 93101 and
// 93102.
constexpr int LrFirstCustomer = 93001;
constexpr int LrFirstCase = 93101;
constexpr int LrUser = 9301;
const QString LrCivil = u"010000000000"_s;

// A run as the user meets it: the window ready for it, the button that
// starts it and another of its commands, the route that opens the window,
// the server function the run calls once, and what one run leaves in the
// office.
struct TLongRunCase
{
    // A QPointer turns null when the window is destroyed, which lets the test tell after the run
    // whether the attempt to close it went through.
    QPointer<TOxalFormF> window;
    QAbstractButton *start = nullptr;
    QAbstractButton *other = nullptr;
    // Called a first time by open() and again by the probe in the middle of the run.
    void (*route)() = nullptr;
    // The proxy's requests are counted by this name alone, so whatever else the window sends under
    // other names does not disturb the count.
    QString function;
    // Asks the office when it is called, not when the case is prepared, because the answer is
    // wanted after the run.
    std::function<int()> written;
    // The value of written() after exactly one run. It is a final figure and not a difference, so
    // a preparation that counts rows which were there before adds them in.
    int expectedWritten = 0;
    // The answers to the questions the run asks before it starts, in the order they are asked.
    // They are queued ahead of the answer to the closing question, so one too many or too few
    // would shift that answer to the wrong question.
    QList<int> answersBefore;
};

} // namespace

class TestLongRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void runGoesOnceAndGivesTheWindowBack_data();
    void runGoesOnceAndGivesTheWindowBack();

private:
    using Preparation = TLongRunCase (TestLongRuns::*)();
    // One table holds the name and the preparation of each row. The data function passes only the
    // index into it, and the test looks the preparation up by that index.
    static const QList<std::pair<const char *, Preparation>> &runs();

    TLongRunCase mergeOfCustomers();
    TLongRunCase mergeOfCourts();
    TLongRunCase mergeOfCases();
    TLongRunCase mergeOfActionTypes();
    TLongRunCase massDeletionOfActions();
    TLongRunCase massDeletionOfLedger();
    TLongRunCase backup();
    TLongRunCase outcomePercentage();
    TLongRunCase handlerToLawyer();

    template <class Form> Form *open(void (*route)());
    int count(const QString &sql, const QVariantList &params = {});
    std::function<int()> counter(const QString &sql, const QVariantList &params = {});
    void addCustomer(int id);
    void addCase(int id, int customer, const QString &fileCode);

    TTestOffice m_office;
    // Members are destroyed from the last to the first: the recorder and the desk go before the
    // proxy the desk talks through, and the proxy before the office it stands in front of.
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

// The steps build on each other: the proxy needs the port of a started office, the desk needs the
// port of the proxy, and the cluster's name is set before the desk opens.
void TestLongRuns::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The program's cluster, whose replies of asynchronous requests the data
    // module subscribes to.
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    // The desk is given the proxy's port and not the office's, so the requests of its windows are
    // recorded. The tests' own SQL goes through m_office, which knows nothing of the proxy.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-LONGRUNS"_s);
    // The administrator: the hand-over deletes a user.
    QVERIFY(m_desk->open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()));
    Vell_SetupAdmin(*m_desk->info.Registry);
}

// A new recorder for each row, so that answers left unused and messages of an earlier row cannot
// reach this one.
void TestLongRuns::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Qt Test calls this after a failed row too, so no window is left for the next row to find. The
// list has to hold the kind of each window that a preparation opens. The windows go first, while
// the recorder still stands to take a message they may show.
void TestLongRuns::cleanup()
{
    Test_DiscardWindowsOfKinds({TMergePeF::WindowKind, TMergeDoyDikastF::WindowKind, TMergeYpothF::WindowKind,
                                TMergeEnF::WindowKind, TMassDelF::WindowKind, TbackupF::WindowKind,
                                TSetPCByThemF::WindowKind, TUserToEdikF::WindowKind});
    m_messages.reset();
}

const QList<std::pair<const char *, TestLongRuns::Preparation>> &TestLongRuns::runs()
{
    // Built once, at the first call, and never changed after, so the indexes handed out by the
    // data function stay valid and the reference may be kept.
    static const QList<std::pair<const char *, Preparation>> all = {
        {"merge of customers", &TestLongRuns::mergeOfCustomers},
        {"merge of courts", &TestLongRuns::mergeOfCourts},
        {"merge of cases", &TestLongRuns::mergeOfCases},
        {"merge of action types", &TestLongRuns::mergeOfActionTypes},
        {"mass deletion of actions", &TestLongRuns::massDeletionOfActions},
        {"mass deletion of ledger documents", &TestLongRuns::massDeletionOfLedger},
        {"backup", &TestLongRuns::backup},
        {"outcome percentage", &TestLongRuns::outcomePercentage},
        {"handler to external lawyer", &TestLongRuns::handlerToLawyer},
    };
    return all;
}

// The routes return nothing, so the window is looked up by its kind after the route has run. The
// cast gives null when no window is found or when it is of another class.
template <class Form> Form *TestLongRuns::open(void (*route)())
{
    route();
    return qobject_cast<Form *>(Find_WindowForm(Form::WindowKind, 0));
}

// Reads the first cell of the first row, so it serves for a single id as well as for a count. -1
// means that no row came back, which a real count of 0 cannot be mistaken for.
int TestLongRuns::count(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.first().first().toInt();
}

std::function<int()> TestLongRuns::counter(const QString &sql, const QVariantList &params)
{
    // The SQL and its parameters are captured by value, because the function is called long after
    // the preparation and its arguments have gone.
    return [this, sql, params] { return count(sql, params); };
}

// Each customer gets the same name and differs only in the id, as duplicates to be merged do. The
// kind is 1, the one the merge window is set to.
void TestLongRuns::addCustomer(int id)
{
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SNAME) "
                     "values (?, 1, '+', 'Μακρύς', 'Δρόμος', F_SEARCH_FORM('Μακρύς Δρόμος'))"_s, {id});
}

// The file code goes to YP_ARC1, the field by which the merge of cases finds its rows.
void TestLongRuns::addCase(int id, int customer, const QString &fileCode)
{
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ADIK, YP_EDIK, YP_USER, YP_DIKAST, YP_ARC1, "
                     "YP_ARC2, YP_THEMA, YP_BEGDATE) values (?, ?, 0, 0, 0, 1, 0, ?, '', 'Δοκιμή', current_date)"_s,
                     {id, customer, fileCode});
}

// Two customers go in and one is to remain: the count over 93001 and 93002 falls from 2 to 1.
TLongRunCase TestLongRuns::mergeOfCustomers()
{
    for (int id : {LrFirstCustomer, LrFirstCustomer + 1})
        addCustomer(id);
    auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
    window->SetPersonKind(1);
    for (int id : {LrFirstCustomer, LrFirstCustomer + 1}) {
        window->IDEd->setText(QString::number(id));
        // The person is added only if the id was read, otherwise there is no current person of
        // that id to add.
        if (window->Get_Synall(true))
            window->AddCurrentPerson();
    }
    return {window, window->MergeB, window->RemoveB, &Vell_ShowMergePersons, OxalFunction::QueryExecute,
            counter(u"select count(*) from T_SYNALL where SY_ID in (?, ?)"_s, {LrFirstCustomer, LrFirstCustomer + 1}),
            1, {AnswerYes, AnswerYes}};
}

TLongRunCase TestLongRuns::mergeOfCourts()
{
    // The second court's id is not fixed, so it is looked up by its name in capitals. Of the two
    // ids one is to remain after the merge.
    const int duplicate = count(u"select MPL_ID from T_MPL where MPL_NAME = 'ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ'"_s);
    auto *window = open<TMergeDoyDikastF>(&Vell_ShowMergeDoyDikast);
    // The kind is set before the list is read. locate() then moves the list to the row that
    // AddCurrentPlace() takes.
    window->SetPlaceKind(TMergeDoyDikastF::Courts);
    window->Read_MPL();
    for (int id : {LrAthensCourt, duplicate})
        if (window->MplQ->locate(u"MPL_ID"_s, id))
            window->AddCurrentPlace();
    return {window, window->MergeB, window->RemoveB, &Vell_ShowMergeDoyDikast, OxalFunction::QueryExecute,
            counter(u"select count(*) from T_MPL where MPL_ID in (?, ?)"_s, {LrAthensCourt, duplicate}), 1,
            {AnswerYes, AnswerYes}};
}

TLongRunCase TestLongRuns::mergeOfCases()
{
    addCustomer(LrFirstCustomer + 10);
    // Gives case 93101 the code "ΜΔ-0" and case 93102 the code "ΜΔ-1". The criterion below is
    // their common beginning "ΜΔ-", which brings both into the list.
    for (int i = 0; i < 2; ++i)
        addCase(LrFirstCase + i, LrFirstCustomer + 10, u"ΜΔ-%1"_s.arg(i));
    auto *window = open<TMergeYpothF>(&Vell_ShowMergeCases);
    window->CriterionCB[TMergeYpothF::ByArc1]->setChecked(true);
    window->Arc1Ed->setText(u"ΜΔ-"_s);
    window->GetYpothBClick();
    // Case 93102 is added first and 93101 second. The check counts only how many of the two
    // remain, so it does not depend on which one is kept.
    for (int i : {1, 0})
        if (window->YpQ->locate(u"YP_ID"_s, LrFirstCase + i))
            window->View1DblClick();
    return {window, window->MergeB, window->RemoveB, &Vell_ShowMergeCases, OxalFunction::QueryExecute,
            counter(u"select count(*) from T_YPOTHES where YP_ID in (?, ?)"_s, {LrFirstCase, LrFirstCase + 1}), 1,
            {AnswerYes, AnswerYes}};
}

TLongRunCase TestLongRuns::mergeOfActionTypes()
{
    const int calls = count(u"select ET_ID from T_ENTYPES where ET_LEKT = 'Τηλεφωνήματα'"_s);
    auto *window = open<TMergeEnF>(&Vell_ShowMergeEnTypes);
    window->ReadBClick();
    // The search is recursive because types lie at several depths of the tree, and it goes by the
    // id column.
    for (QTreeWidgetItem *node :
         window->TypesTree->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive, TMergeEnF::IDColumn)) {
        // A text that is no number gives 0, which is neither of the two ids.
        const int id = node->text(TMergeEnF::IDColumn).toInt();
        if (id == LrTelephone || id == calls)
            window->AddType(node);
    }
    // The current row of the list is the type that stays: after the run no action may be left
    // under the other one, hence the expected 0.
    for (int row = 0; row < window->MergeList->count(); ++row)
        if (window->MergeList->EntryID(row) == LrTelephone)
            window->MergeList->setCurrentRow(row);
    return {window, window->MergeB, window->RemoveB, &Vell_ShowMergeEnTypes, OxalFunction::QueryExecute,
            counter(u"select count(*) from T_ENERG where EN_CATEG = ?"_s, {calls}), 0, {AnswerYes, AnswerYes}};
}

TLongRunCase TestLongRuns::massDeletionOfActions()
{
    auto *window = open<TMassDelF>(&Vell_ShowMassDelete);
    // Stands in for the type picker: the chosen id is left in Var_Arr[0] and the window is called
    // back with the picker's kind.
    Appl_Info->Var_Arr[0] = LrTelephone;
    window->CallBack(nullptr, TMassDelF::EnTypePickerKind, nullptr);
    window->Pages->setCurrentIndex(0);
    // Taken before the run. A single deletion adds one history row, so a second one that slipped
    // through would show as history + 2.
    const int history = count(u"select count(*) from T_HIST_ACTIONS"_s);
    return {window, window->ClearB, window->TypeBtn, &Vell_ShowMassDelete, OxalFunction::StoredProc,
            counter(u"select count(*) from T_HIST_ACTIONS"_s), history + 1, {AnswerYes, AnswerYes}};
}

TLongRunCase TestLongRuns::massDeletionOfLedger()
{
    auto *window = open<TMassDelF>(&Vell_ShowMassDelete);
    window->Pages->setCurrentIndex(1);
    // A ledger deletion without a period is refused, so this row sets one, while the deletion of
    // actions above sets none.
    window->LedgerRange->SetDateFrom(Oxal_FromQDate(QDate(2001, 1, 1)));
    window->LedgerRange->SetDateTo(Oxal_FromQDate(QDate(2001, 12, 31)));
    const int history = count(u"select count(*) from T_HIST_ACTIONS"_s);
    return {window, window->DeLGB, window->TypeBtn, &Vell_ShowMassDelete, OxalFunction::StoredProc,
            counter(u"select count(*) from T_HIST_ACTIONS"_s), history + 1, {AnswerYes, AnswerYes}};
}

TLongRunCase TestLongRuns::backup()
{
    auto *window = open<TbackupF>(&Vell_ShowBackup);
    window->BaseNameEd->setText(u"LongRun"_s);
    window->AutoBckNameRB->setChecked(true);
    // With neither date nor time in the name, the file is found by the fixed beginning "LongRun".
    window->DateCB->setChecked(false);
    window->TimeCB->setChecked(false);
    const QString folder = m_office.backupFolder();
    // The backup asks nothing before it starts, so its list of answers is empty and the first
    // answer queued is the one for the closing question.
    return {window, window->StartB, window->ExitB, &Vell_ShowBackup, OxalFunction::Backup,
            [folder] { return int(QDir(folder).entryList({u"LongRun*"_s}, QDir::Files).size()); }, 1, {}};
}

TLongRunCase TestLongRuns::outcomePercentage()
{
    const int civil = count(u"select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = ?"_s, {LrCivil});
    // With the theme key cleared and the restriction to zero percentages off, the run is to reach
    // each case of the branch, so the expected figure is their whole number.
    const int cases = count(u"select count(*) from T_YPOTHES where YP_PLACE = ? and YP_ID > 0"_s, {civil});
    auto *window = open<TSetPCByThemF>(&Vell_ShowSetPCByTheme);
    window->ShowBranch(civil);
    window->ThemeKeyEd->clear();
    window->PCentEd->SetValue(37);
    window->OnlyInZeroOn->setChecked(false);
    return {window, window->DoItB, window->DeptBtn, &Vell_ShowSetPCByTheme, OxalFunction::QueryExecute,
            counter(u"select count(*) from T_YPOTHES where YP_PLACE = ? and YP_USRNUM2 = 37"_s, {civil}), cases,
            {AnswerYes}};
}

TLongRunCase TestLongRuns::handlerToLawyer()
{
    // The user is inserted before the window reads its lists, otherwise locate() would not find
    // the row. The run deletes this user, so the count goes from 1 to 0.
    m_office.execute(u"insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_ACT, USR_USER_INS, "
                     "USR_USER_UPD) values (?, 'Μακρύς Χειριστής', 'LONGRUN', (select ROLE_ID from T_ROLES where "
                     "ROLE_NAME = 'Δικηγόροι'), 'lr', '+', 1, 1)"_s, {LrUser});
    auto *window = open<TUserToEdikF>(&Vell_ShowUserToEdik);
    window->ReadBClick();
    window->UsersQ->locate(u"USR_ID"_s, LrUser);
    window->LawyersQ->locate(u"SY_ID"_s, LrLawyer);
    // "&Ναί" is the first button of its question.
    return {window, window->AllaxeB, window->ReadB, &Vell_ShowUserToEdik, OxalFunction::QueryExecute,
            counter(u"select count(*) from T_USERS where USR_ID = ?"_s, {LrUser}), 0, {1}};
}

void TestLongRuns::runGoesOnceAndGivesTheWindowBack_data()
{
    QTest::addColumn<int>("run");
    for (qsizetype row = 0; row < runs().size(); ++row)
        QTest::newRow(runs().at(row).first) << int(row);
}

void TestLongRuns::runGoesOnceAndGivesTheWindowBack()
{
    QFETCH(int, run);
    // The preparation is called through its member pointer and returns with the window ready but
    // the run not started.
    const TLongRunCase tried = (this->*runs().at(run).second)();
    QVERIFY(tried.window);
    // Taken after the preparation, so that only changes left behind by the run count as
    // differences.
    const TTestCommandStates before(tried.window);
    for (int answer : tried.answersBefore)
        m_messages->queueAnswer(answer);
    // Queued last, for the attempt to close. A merge thus has the answers 2, 2, 1 and the backup
    // only 1.
    m_messages->queueAnswer(AnswerCancel);
    // The preparation has sent requests of its own, some perhaps under the same function name.
    // They must not count as the run's.
    m_proxy->clear();
    TOxalFormF *window = tried.window;
    // The probe has to exist before the start button is pressed, since its four actions belong
    // inside the run. They refer to local variables by reference, which outlive the probe.
    TTestLongRunProbe probe(window, {{u"start again"_s, [&] { TTestLongRunProbe::pressButton(tried.start); }},
                                     {u"another command"_s, [&] { TTestLongRunProbe::pressButton(tried.other); }},
                                     {u"the window asked for again"_s, [&] { tried.route(); }},
                                     {u"close"_s, [&] { window->close(); }}});
    TTestLongRunProbe::pressButton(tried.start);
    // Without this the later checks could pass on a run that was over before the probe had tried
    // anything.
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    // The database and the commands may be looked at only when the window is no longer held. The
    // wait keeps handling events, which the reply needs to arrive.
    QTRY_VERIFY(!TOxalLongRun::Holds(window));
    QVERIFY(tried.window);
    QVERIFY(tried.window->isVisible());
    // 0 would mean that the run never went out, 2 that the second press of the start button got
    // through.
    QCOMPARE(m_proxy->requests(tried.function).size(), 1);
    QCOMPARE(tried.written(), tried.expectedWritten);
    QStringList questions;
    // The run's own warnings and reports are recorded too, so only the closing question is picked
    // out. One means that the close asked once and that no other attempt asked it.
    for (const TOxalMessageRequest &message : m_messages->messages())
        if (message.text == CloseQuestion)
            questions << message.text;
    QCOMPARE(questions.size(), 1);
    // Compared with an empty list instead of tested for emptiness, so that a failure prints what
    // has changed.
    QCOMPARE(before.changedIn(tried.window), QStringList());
}

// The test class is defined in a .cpp file, so the code moc makes for it is included below, after
// the class.
QTEST_MAIN(TestLongRuns)
#include "tst_LongRuns.moc"
