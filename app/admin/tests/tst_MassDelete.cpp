// The mass deletions on the offscreen platform against a real server of the
// demo office: nothing without a type, the table each type's actions live
// in, the demo's telephone actions of 2019 with their history row, the
// second warning that keeps everything, a failing history that takes the
// deletion back, the economic move of a ledger document kept, a period's
// ledger documents with the accounts' reset, the period a ledger deletion
// needs, and a secretary refused by the database.

#include <Tavrion_DateTyping.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_MassDelF.h>
#include <Vell_SetupAdmin.h>

#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int MdTelephone = 1007;  // "Τηλεφωνική επικοινωνία"
// The branch above the single fee: a deletion asked for 42 also takes actions stored under 43.
constexpr int MdFees = 42;         // "Αμοιβές"
constexpr int MdFee = 43;
constexpr int MdRelated = 71;      // "Σχετικά Έγγραφα"
constexpr int MdWord = 72;
constexpr int MdExcel = 73;
// The documents take 32501 to 32510, the single economic moves 32511 and 32512, and the added
// accounts start at 32600, so the tests' rows do not collide.
constexpr int MdFirstDoc = 32501;  // the tests' own ledger documents
constexpr int MdOfficeAccounts = 250;
// Only the beginning of the message. The server's own text can follow it, so the tests compare
// with startsWith().
const QString MdFailed = u"Σφάλμα κατά τη Διαγραφή των Ενεργειών!"_s;

} // namespace

class TestMassDelete : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in the order of their declaration, and they share one database. The
    // tests that expect the three telephone calls of 2019 to be there must stay above
    // telephoneActionsOf2019(), which deletes them.
    void noTypeSendsNothing();
    void typeChoosesTheTable_data();
    void typeChoosesTheTable();
    void cancelAtTheSecondWarningKeepsAll();
    void typedEndOfThePeriod_data();
    void typedEndOfThePeriod();
    void telephoneActionsOf2019();
    void failedHistoryKeepsTheActions();
    void ledgerDocumentMoveSurvives();
    void ledgerDocumentsOfAPeriod();
    void ledgerNeedsAPeriod();
    void secretaryIsRefusedByTheDatabase();

private:
    TMassDelF *open();
    void choose(TMassDelF *window, int type);
    void setPeriod(TOxalDateFromTo *range, QDate from, QDate to);
    // The type's actions of the period deleted, both warnings answered "&Ναί".
    bool deleteActions(int type, QDate from, QDate to);
    int count(const QString &sql, const QVariantList &params = {});
    int telephoneCallsOf(int year);
    QList<QVariant> lastHistory();

    // Declared first and so destroyed last: the desk is connected to this office and has to go
    // before it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // The id of the user the desk is logged in with. The history rows are to carry it.
    int m_demoUser = 0;
};

// The office has to be running before the desk connects to it, and the user's id is known only
// after the desk has logged in.
void TestMassDelete::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupAdmin(*m_desk->info.Registry);
    m_demoUser = m_desk->client.user.User_id;
}

// The recorder is new for each test and each data row, so the message counts start from 0 and no
// queued answer is carried over.
void TestMassDelete::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Runs after a failed test as well. The window is discarded here, so the next open() starts with a
// new one and not with the type and period of the last.
void TestMassDelete::cleanup()
{
    Test_DiscardWindowsOfKinds({TMassDelF::WindowKind});
    m_messages.reset();
}

// Goes through the registered route, as the program's menu would, and then finds the window by its
// kind. Null when there is none of this class.
TMassDelF *TestMassDelete::open()
{
    m_desk->info.Registry->Routes.Administration.Vell_ShowMassDelete.Run(QString());
    return qobject_cast<TMassDelF *>(Find_WindowForm(TMassDelF::WindowKind, 0));
}

// As the type picker answers.
void TestMassDelete::choose(TMassDelF *window, int type)
{
    Appl_Info->Var_Arr[0] = type;
    window->CallBack(nullptr, TMassDelF::EnTypePickerKind, nullptr);
}

// An invalid QDate stands for an open end and becomes 0, the value both ends have when the window
// opens.
void TestMassDelete::setPeriod(TOxalDateFromTo *range, QDate from, QDate to)
{
    range->SetDateFrom(from.isValid() ? Oxal_FromQDate(from) : 0);
    range->SetDateTo(to.isValid() ? Oxal_FromQDate(to) : 0);
}

// The answers are queued before the call, because the warnings come up inside ClearBClick(), which
// returns only when the deletion is done, cancelled or failed. The result is that of
// ClearBClick(); the message to look at afterwards is the recorder's last one.
bool TestMassDelete::deleteActions(int type, QDate from, QDate to)
{
    TMassDelF *window = open();
    choose(window, type);
    setPeriod(window->ActionsRange, from, to);
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
    return window->ClearBClick();
}

// The first cell of the first row, or -1 when no row came back, so that a missing row is not taken
// for a count of 0.
int TestMassDelete::count(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.first().first().toInt();
}

// Counts by the year of EN_DATE in the database itself, independently of how the window builds its
// period.
int TestMassDelete::telephoneCallsOf(int year)
{
    return count(u"select count(*) from T_ENERG where EN_CATEG = ? and extract(year from EN_DATE) = ?"_s,
                 {MdTelephone, year});
}

// Category, sub-category, data, the three users, the program's time.
QList<QVariant> TestMassDelete::lastHistory()
{
    const TOxalTableImage rows = m_office.query(
        u"select first 1 HACT_CATEG_STR, HACT_SUBCATEG_STR, HACT_DATA, HACT_USER, HACT_USER_INS, HACT_USER_UPD, "
        "HACT_WHEN_LUPD from T_HIST_ACTIONS order by HACT_ID desc"_s);
    return rows.rows.isEmpty() ? QList<QVariant>() : rows.rows.first();
}

void TestMassDelete::noTypeSendsNothing()
{
    TMassDelF *window = open();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Μαζικές Διαγραφές Κινήσεων"_s);
    QCOMPARE(window->Pages->tabText(0), u"ΕΝΕΡΓΕΙΕΣ"_s);
    QCOMPARE(window->Pages->tabText(1), u"ΛΟΓΙΣΤΙΚΗ"_s);
    QCOMPARE(window->Pages->tabPosition(), QTabWidget::West);
    QCOMPARE(window->ActionsRange->DateFrom(), TDateTime(0));
    QCOMPARE(window->LedgerRange->DateTo(), TDateTime(0));
    QCOMPARE(window->Prefix, TMassDelF::NoPrefix);
    // Counted before the attempt and again after it: equal figures show that nothing was written.
    const int history = count(u"select count(*) from T_HIST_ACTIONS"_s);
    QVERIFY(!window->ClearBClick());
    // A single message and no answer queued: the missing type is reported before either warning is
    // reached.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει κατηγορία!"_s);
    QCOMPARE(m_messages->last().kind, int(mkNoIcon));
    QCOMPARE(count(u"select count(*) from T_HIST_ACTIONS"_s), history);
}

// Covers a type from each of the three tables, and for the fees both a single type and the branch
// above it.
void TestMassDelete::typeChoosesTheTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("table");
    QTest::newRow("telephone calls") << MdTelephone << u"T_ENERG"_s;
    QTest::newRow("a fee") << MdFee << u"T_ECONOM"_s;
    QTest::newRow("the fees' branch") << MdFees << u"T_ECONOM"_s;
    QTest::newRow("related documents") << MdRelated << u"T_RELFILES"_s;
    QTest::newRow("Word documents") << MdWord << u"T_RELFILES"_s;
    // Every related file is a row of T_RELFILES, not only the Word ones.
    QTest::newRow("Excel documents") << MdExcel << u"T_RELFILES"_s;
}

void TestMassDelete::typeChoosesTheTable()
{
    QFETCH(int, type);
    QFETCH(QString, table);
    TMassDelF *window = open();
    choose(window, type);
    QCOMPARE(window->ActionTable(), table);
    QCOMPARE(window->TypeID, type);
    // Only that a prefix has been set is checked here. Its value shows later, in the procedure
    // call of the telephone deletion.
    QVERIFY(window->Prefix != TMassDelF::NoPrefix);
    QCOMPARE(window->TypeBtn->IntValue, type);
}

void TestMassDelete::cancelAtTheSecondWarningKeepsAll()
{
    TMassDelF *window = open();
    choose(window, MdTelephone);
    setPeriod(window->ActionsRange, QDate(2019, 1, 1), QDate(2019, 12, 31));
    const int history = count(u"select count(*) from T_HIST_ACTIONS"_s);
    // Agrees to the first warning and cancels the second, so the test reaches the last point at
    // which the user can still turn back.
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(1);
    QVERIFY(!window->ClearBClick());
    QCOMPARE(m_messages->count(), 2);
    QVERIFY(m_messages->messages().at(0).text.startsWith(u"<b><font color=\"clRed\">1η ΠΡΟΕΙΔΟΠΟΙΗΣΗ:</b></font><br>"
                                                          "Πρόκειται να διαγράψετε όλες τις ενέργειες"_s));
    QVERIFY(m_messages->last().text.contains(u"ΟΡΙΣΤΙΚΑ όλες τις ενέργειες"_s));
    // This order is what gives the answers their numbers: 1 is "Cancel" and 2 is "Yes". Esc is
    // tied to button 1 and so keeps the actions.
    QCOMPARE(m_messages->last().buttons, (QStringList{OxalCap_Cancel, OxalCap_Yes}));
    QCOMPARE(m_messages->last().escButton, 1);
    // The demo office has three telephone calls in 2019, and they must still be there for the
    // tests that follow.
    QCOMPARE(telephoneCallsOf(2019), 3);
    QCOMPARE(count(u"select count(*) from T_HIST_ACTIONS"_s), history);
}

void TestMassDelete::typedEndOfThePeriod_data()
{
    // The columns and rows come from the shared date tests: the text typed, whether the field is
    // left afterwards, and the date it should give, which is invalid for a text that is no date.
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The end of the actions' period typed over another and the deletion asked
// for (and cancelled at the first warning): the warning names the typed
// period, or the message comes with the focus back on the end and no
// warning is shown.
void TestMassDelete::typedEndOfThePeriod()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    TMassDelF *window = open();
    QVERIFY(window);
    choose(window, MdTelephone);
    // Both ends lie in 2019, so a 2026 found in the warning below can only have come from the
    // typed end.
    setPeriod(window->ActionsRange, QDate(2019, 1, 1), QDate(2019, 12, 31));
    TOxalDateEdit *end = window->ActionsRange->ToEdit();
    QVERIFY(Test_TypeDate(end, typed, leave));
    // Cancels at the first warning, so no data row deletes anything, whatever period the typed
    // text gives.
    m_messages->queueAnswer(1);
    // A real click and not a call of ClearBClick(), so that the focus and the field's own check
    // take part as they do for the user.
    QTest::mouseClick(window->ClearB, Qt::LeftButton);
    // The message may come only after further events have been handled, so it is waited for. The
    // count is then compared exactly, because a warning on top of the date message would be wrong.
    QTRY_VERIFY(m_messages->count() > 0);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(telephoneCallsOf(2019), 3);
    const QString text = m_messages->last().text;
    // An emptied field is allowed and leaves the end open: the warning comes, but without 2026. A
    // valid date brings the warning with 2026 in it. Any other text goes on to the checks below.
    if (date.isValid() || typed.isEmpty()) {
        QVERIFY2(text.startsWith(u"<b><font color=\"clRed\">1η ΠΡΟΕΙΔΟΠΟΙΗΣΗ:</b></font><br>"_s), qPrintable(text));
        QCOMPARE(text.contains(u"2026"_s), date.isValid());
        return;
    }
    QCOMPARE(text, u"Μη αποδεκτή ημερομηνία"_s);
    // The focus goes back through the event loop, so this is waited for too. The rejected text
    // stays in the field for the user to correct.
    QTRY_VERIFY(end->hasFocus());
    QCOMPARE(end->text(), typed);
}

void TestMassDelete::telephoneActionsOf2019()
{
    // The telephone calls of the other years: all of them less the three of 2019. The same number
    // has to remain after the deletion, which shows that the period was kept to.
    const int later = count(u"select count(*) from T_ENERG where EN_CATEG = ?"_s, {MdTelephone}) - telephoneCallsOf(2019);
    QVERIFY(deleteActions(MdTelephone, QDate(2019, 1, 1), QDate(2019, 12, 31)));
    QCOMPARE(m_messages->last().text, u"Διαγράφηκαν οριστικά 3 εγγραφές ενεργειών!"_s);
    QCOMPARE(telephoneCallsOf(2019), 0);
    QCOMPARE(count(u"select count(*) from T_ENERG where EN_CATEG = ?"_s, {MdTelephone}), later);
    const QList<QVariant> history = lastHistory();
    // Checked first, because reading by position from a shorter list would stop the whole program.
    QCOMPARE(history.size(), 7);
    QCOMPARE(history.at(0).toString(), u"MASS_DEL"_s);
    QCOMPARE(history.at(1).toString(), u"CASE_MOVES"_s);
    const QString data = history.at(2).toString();
    // The data is a row of tagged parts joined by a carriage return: ID, Descr, Period, Recs. The
    // comparison is exact to the character, including "<</ID>" with its single closing bracket.
    QVERIFY2(data.startsWith(u"<<ID>>1007<</ID>\r<<Descr>>"_s), qPrintable(data));
    QVERIFY(data.contains(u"Τηλεφωνική επικοινωνία"_s));
    QVERIFY(data.contains(u"<</Descr>>\r<<Period>>"_s));
    QVERIFY(data.endsWith(u"<</Period>>\r<<Recs>>3<</Recs>>"_s));
    // Positions 3, 4 and 5 of the row are the acting, the inserting and the updating user, and
    // here they are the same person.
    for (int user = 3; user <= 5; ++user)
        QCOMPARE(history.at(user).toInt(), m_demoUser);
    QCOMPARE(history.at(6).toDateTime().date(), QDate(1900, 10, 1));
    // The program's own SQL log is searched cell by cell, so the test does not depend on which row
    // or column holds the call. The text looked for proves that the prefix of the chosen type went
    // to the procedure.
    const TOxalDataSet &log = Appl_Info->SQLDInfo->SQLCodeMT();
    QVERIFY(log.recordCount() > 0);
    bool logged = false;
    for (int row = 0; row < log.recordCount(); ++row)
        for (int field = 0; field < log.fieldCount(); ++field)
            logged = logged || log.valueAt(row, field).toString().contains(u"SP_MASS_DEL_ACTIONS (0, '10001'"_s);
    QVERIFY(logged);
}

void TestMassDelete::failedHistoryKeepsTheActions()
{
    // Two calls, on 1 and 2 March 2018. The check at the end expects exactly these two in that
    // year.
    for (int day = 1; day <= 2; ++day)
        m_office.execute(u"insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS) "
                         "values (gen_id(GEN_ENERG_ID, 1), 1, 1, ?, (select min(YP_ID) from T_YPOTHES where YP_ID > 0), "
                         "1, ?, '+')"_s, {MdTelephone, QDate(2018, 3, day)});
    // The exception comes first, since the trigger names it. The trigger then makes every insert
    // into the history fail, which is how the deletion is broken off at its last step.
    m_office.execute(u"create exception E_TEST_HISTORY 'Το ιστορικό δεν γράφεται'"_s);
    m_office.execute(u"create trigger TRG_TEST_HISTORY for T_HIST_ACTIONS active before insert position 9 as "
                     "begin exception E_TEST_HISTORY; end"_s);
    m_office.execute(u"grant usage on exception E_TEST_HISTORY to trigger TRG_TEST_HISTORY"_s);
    // Runs however the test ends, also when a check returns early. Otherwise the trigger would go
    // on refusing the history rows of the later tests. The trigger is dropped before the exception
    // it uses.
    const auto drop = qScopeGuard([this] {
        m_office.execute(u"drop trigger TRG_TEST_HISTORY"_s);
        m_office.execute(u"drop exception E_TEST_HISTORY"_s);
    });
    QVERIFY(!deleteActions(MdTelephone, QDate(2018, 1, 1), QDate(2018, 12, 31)));
    QVERIFY(m_messages->last().text.startsWith(MdFailed));
    QVERIFY2(m_messages->last().text.contains(u"Το ιστορικό δεν γράφεται"_s), qPrintable(m_messages->last().text));
    // Both calls are still there although their deletion came before the failure: deletion and
    // history stand or fall together.
    QCOMPARE(telephoneCallsOf(2018), 2);
}

void TestMassDelete::ledgerDocumentMoveSurvives()
{
    m_office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_CATEG, LD_PERIOD) "
                     "values (?, '2018-05-05', 'Πράξη με κίνηση', 3001, 1)"_s, {MdFirstDoc});
    // Two moves alike except for EN_INT1: 32511 points to the ledger document 32501 and 32512 has
    // 0, so it belongs to none. Only the second may be deleted.
    for (const auto &[id, document] : {std::pair{32511, MdFirstDoc}, std::pair{32512, 0}})
        m_office.execute(u"insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, "
                         "EN_STATUS, EN_DEBIT, EN_CREDIT, EN_INT1) values (?, 1, 1, ?, (select min(YP_ID) from T_YPOTHES "
                         "where YP_ID > 0), 1, '2018-05-05', '+', 10, 0, ?)"_s, {id, MdFee, document});
    // Asked for the branch 42, while the moves are stored under 43, so this also shows that a
    // branch takes in the types below it.
    QVERIFY(deleteActions(MdFees, QDate(2018, 5, 1), QDate(2018, 5, 31)));
    QCOMPARE(m_messages->last().text, u"Διαγράφηκαν οριστικά 1 εγγραφές ενεργειών!"_s);
    QCOMPARE(count(u"select count(*) from T_ECONOM where EN_ID = 32511"_s), 1);
    QCOMPARE(count(u"select count(*) from T_ECONOM where EN_ID = 32512"_s), 0);
    // The test of the ledger period inserts a document with this same id again, so it must not be
    // left here.
    m_office.execute(u"delete from T_LGDOCS where LD_ID = ?"_s, {MdFirstDoc});
}

// Ten documents of 2017, each with a line and a case move, in an office of
// 250 accounts whose balances were carried.
void TestMassDelete::ledgerDocumentsOfAPeriod()
{
    // Tops the accounts up to 250, however many the office has. If it had 30, the loop would add
    // 220, with the ids 32600 to 32819. Each tree code has 12 digits: number 7 gives 900700000000.
    const int accounts = count(u"select count(*) from T_LGACCOUNTS"_s);
    m_office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                     "insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR) values "
                     "(32600 + :i, 'Λογαριασμός ' || :i, '9' || lpad(:i, 3, '0') || '00000000', 1, '-', 0); "
                     "i = i + 1; end end"_s.arg(MdOfficeAccounts - accounts));
    // Documents 32501 to 32510 are dated 1 to 10 March 2017. Each has one ledger line and one
    // economic move whose EN_INT1 is the document's id, so the deletion has something to take
    // along in both tables.
    m_office.execute(u"execute block as declare i integer = 0; begin while (i < 10) do begin "
                     "insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_CATEG, LD_PERIOD) values "
                     "(%1 + :i, dateadd(:i day to date '2017-03-01'), 'Πράξη 2017', 1011, 1); "
                     "insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT) values "
                     "(%1 + :i, %1 + :i, 1, 10, 0); "
                     "insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, "
                     "EN_DEBIT, EN_CREDIT, EN_INT1) values (%1 + :i, 1, 1, %2, (select min(YP_ID) from T_YPOTHES "
                     "where YP_ID > 0), 1, '2017-03-01', '+', 10, 0, %1 + :i); i = i + 1; end end"_s.arg(MdFirstDoc)
                         .arg(MdFee));
    // Gives one account a balance and a move count, otherwise the check for zeroes at the end
    // would prove nothing about the reset.
    m_office.execute(u"update T_LGACCOUNTS set LG_BALANCE = 12.5, LG_MOVE_CNT = 3 where LG_ID = 1"_s);
    TMassDelF *window = open();
    setPeriod(window->LedgerRange, QDate(2017, 1, 1), QDate(2017, 12, 31));
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
    QVERIFY(window->DeLGBClick());
    // Two warnings, then the report of the deletion and the report of the reset accounts. The last
    // two need no queued answer.
    QCOMPARE(m_messages->count(), 4);
    QVERIFY(m_messages->messages().at(0).text.contains(u"όλες τις Λογιστικές Κινήσεις"_s));
    QCOMPARE(m_messages->messages().at(2).text, u"Διαγράφηκαν οριστικά 10 εγγραφές ενεργειών!"_s);
    QCOMPARE(m_messages->last().text, u"Μηδενίσθηκαν τα Υπόλοιπα Λογ/σμών!"_s);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where extract(year from LD_DATE) = 2017"_s), 0);
    // The lines and the moves carry the same ids as their documents, so one range covers either
    // table.
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_ID between ? and ?"_s, {MdFirstDoc, MdFirstDoc + 9}), 0);
    QCOMPARE(count(u"select count(*) from T_ECONOM where EN_ID between ? and ?"_s, {MdFirstDoc, MdFirstDoc + 9}), 0);
    QCOMPARE(count(u"select count(*) from T_LGACCOUNTS where LG_BALANCE <> 0 or LG_MOVE_CNT <> 0"_s), 0);
    QVERIFY(count(u"select count(*) from T_LGDOCS"_s) > 0); // the other years' documents stay
    const QList<QVariant> history = lastHistory();
    QCOMPARE(history.at(1).toString(), u"LG_DOCS"_s);
    QVERIFY2(history.at(2).toString().startsWith(u"<<Period>>"_s), qPrintable(history.at(2).toString()));
    // The row read is the newest, and its number is 250, the accounts topped up above, not the 10
    // documents. It begins with the period, since a ledger deletion has no type to name.
    QVERIFY(history.at(2).toString().endsWith(u"<</Period>>\r<<Recs>>250<</Recs>>"_s));
}

void TestMassDelete::ledgerNeedsAPeriod()
{
    const int documents = count(u"select count(*) from T_LGDOCS"_s);
    const int history = count(u"select count(*) from T_HIST_ACTIONS"_s);
    // No period is set, so both ends are still 0. Both warnings are answered with yes, which means
    // the refusal comes after them, as a failed deletion and not as a check beforehand.
    TMassDelF *window = open();
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
    QVERIFY(!window->DeLGBClick());
    QVERIFY(m_messages->last().text.startsWith(MdFailed));
    QCOMPARE(count(u"select count(*) from T_LGDOCS"_s), documents);
    QCOMPARE(count(u"select count(*) from T_HIST_ACTIONS"_s), history);
}

// The procedure runs with the caller's rights: the secretaries may not
// delete actions, so the database refuses and nothing goes.
void TestMassDelete::secretaryIsRefusedByTheDatabase()
{
    const int calls = count(u"select count(*) from T_ENERG where EN_CATEG = ?"_s, {MdTelephone});
    const int history = count(u"select count(*) from T_HIST_ACTIONS"_s);
    // A second workstation with its own login. The procedure is called directly and not through
    // the window, so it can only be the database that refuses.
    TTestWorkstation sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(sofia.logInDrainingByHand(u"sofia"_s, TTestOffice::demoPassword()));
    TOxalKbmClientSP procedure;
    sofia.dm.Assign_SP({&procedure});
    procedure.setProcedureName(u"SP_MASS_DEL_ACTIONS"_s);
    // "10001" is the same second argument that the log shows for the telephone deletion, so the
    // call is aimed at actions that exist.
    procedure.setParams({0, u"10001"_s, QVariant(), QVariant(), u"<<ID>>1007<</ID>"_s, 0});
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, procedure.ExecProc());
    // The other workstation logged in after init() had made the desk current, so the desk is made
    // current again.
    m_desk->makeCurrent();
    // Compared with the counts from before the call: neither an action gone nor a history row
    // written.
    QCOMPARE(count(u"select count(*) from T_ENERG where EN_CATEG = ?"_s, {MdTelephone}), calls);
    QCOMPARE(count(u"select count(*) from T_HIST_ACTIONS"_s), history);
}

// Supplies main() with a GUI application. The moc code is included after the class because the
// class is defined in this .cpp file.
QTEST_MAIN(TestMassDelete)
#include "tst_MassDelete.moc"
