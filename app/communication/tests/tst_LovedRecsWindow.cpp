// The favourites window of the demo user against the test office, offscreen,
// behind a recording proxy: only the user's own rows, a case saved twice
// listed once, a case without a main opponent left out, the removal of
// ticked rows in statements of at most 100 IDs that never reach another
// user's rows, the records the rows open, the colours of the person kinds,
// the guard against closing, the tab that comes back and the status-bar
// holder that opens one window.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_LovedRecs.h>
#include <Vell_LovedRecsF.h>
#include <Vell_Routes.h>
#include <Vell_SetupCommunication.h>

#include <QAction>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The filler persons take the IDs 34100 to 34249. The ticking loop tells them from the demo user's
// own persons by SY_ID alone, so the office's favourites must stay below 34100. With 150 of them
// the removal needs more than one statement of 100 IDs.
constexpr int FirstTickPerson = 34100;
constexpr int TickPersons = 150;
// An ID the test inserts itself and deletes again by number, so it must not belong to a case the
// test office brings along.
constexpr int CaseWithoutOpponent = 34010;
// The table ID under which cases are saved as favourites. The SQL texts below spell 34 out, so a
// change here has to be made there too.
constexpr int CasesTable = 34;

// Reads by row number through a const reference instead of stepping with first and next, so the
// window's current record stays where it was while a test looks at a whole column.
QList<int> columnOf(const TOxalDataSet &rows, const QString &field)
{
    QList<int> values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values << rows.valueAt(row, rows.fieldIndex(field)).toInt();
    return values;
}

} // namespace

// The tests share one office, one desk and the demo user's favourites. They open the window
// through the program's own entry, drive its actions and then compare three things: the window's
// data sets, the rows left in T_LOVEDRECS, and the openings noted in m_opened. Many expectations
// are fixed counts, 4 persons and 2 cases for the demo user, so a test that adds rows takes them
// out again before it ends.
class TestLovedRecsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void onlyTheUsersOwnRows();
    void theOtherUserSeesHisOwn();
    void aCaseSavedTwiceIsListedOnce();
    void aCaseWithoutMainOpponentIsLeftOut();
    void removesTickedRowsInStatementsOfAHundred();
    void nothingTickedOrCancelledRemovesNothing_data();
    void nothingTickedOrCancelledRemovesNothing();
    void anotherUsersRowIsNeverRemoved();
    void typingALetterOpensThePersonCard();
    void caseActionsOpenTheirRecords();
    void kindColours_data();
    void kindColours();
    void guardKeepsTheWindowOnEsc();
    void tabComesBackAtReopening();
    void panelHolderOpensOneWindow();

private:
    TLoved1F *open();
    int lovedCount(int user, int tableId = 0);
    int userID(const QString &name);

    // Members are destroyed in reverse order of declaration, so the desk goes before the proxy
    // whose port it was opened on, and the proxy before the office it was built for. Keep the
    // three in this order.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // What the routes were asked to open and for which ID, in the order of the calls. Tests
    // compare the whole list, so an extra opening or a swapped order fails as well as a missing
    // one.
    QList<std::pair<QString, int>> m_opened;
    int m_demo = 0;
    int m_giorgos = 0;
};

// The name is upper-cased first because USR_DIAKR is compared for equality. An unknown name gives
// 0, which initTestCase refuses with its check for an ID above 0.
int TestLovedRecsWindow::userID(const QString &name)
{
    const TOxalTableImage rows = m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(name)});
    return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
}

// The table ID is bound twice: the first question mark switches the filter off when it is 0, the
// second compares. So lovedCount(user) counts the rows of every table and lovedCount(user, 1) only
// those with table ID 1. A count(*) without grouping gives one row, so the first row is there even
// when nothing matches.
int TestLovedRecsWindow::lovedCount(int user, int tableId)
{
    return m_office
        .query(u"select count(*) from T_LOVEDRECS where LOV_USER = ? and (? = 0 or LOV_TABLEID = ?)"_s,
               {user, tableId, tableId})
        .rows.at(0)
        .at(0)
        .toInt();
}

void TestLovedRecsWindow::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The proxy is built from the port of the started office and the desk is opened on the proxy's
    // port. That order puts the window's requests through the proxy, where the removal test counts
    // them.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-DEMO"_s);
    QVERIFY(m_desk->open(1366, 768));
    // The level the program sets: the columns of every field.
    m_desk->info.Appl_Level = 600;
    // Read only after the desk has opened, because User_Info describes the user of the session in
    // use.
    m_demo = User_Info->User_id;
    m_giorgos = userID(u"giorgos"_s);
    QVERIFY(m_giorgos > 0);
    TVell_Routes &routes = m_desk->info.Registry->Routes;
    // The inner lambda keeps its own copy of the word, because the parameter of the outer one is
    // gone once it has returned. The routes are filled with recorders, so an action that would
    // show another window only leaves a pair in m_opened.
    const auto record = [this](const QString &what) {
        return [this, what](int id) { m_opened.append({what, id}); };
    };
    routes.Persons.Vell_OpenPersonCard.Fill(record(u"person"_s));
    routes.Cases.Vell_ShowCaseCard.Fill(record(u"case"_s));
    // This route passes a second argument, so the common recorder with its single int does not
    // fit. The flag is dropped and only the case ID is compared.
    routes.Cases.Vell_ShowCaseActions.Fill([this](int caseId, bool) { m_opened.append({u"actions"_s, caseId}); });
}

void TestLovedRecsWindow::init()
{
    m_opened.clear();
    // Settings that one test's window wrote would otherwise reach the next one. The first test
    // expects the window to start at the persons tab, while another shows that the last tab comes
    // back.
    QFile::remove(Appl_Info->FilesInfo->Local_IniFName);
}

void TestLovedRecsWindow::cleanup()
{
    if (auto *window = qobject_cast<TLoved1F *>(Find_WindowForm(TLoved1F::WindowKind, 0))) {
        // The lock is taken off first: with it checked CloseWindow asks a question and may refuse,
        // as guardKeepsTheWindowOnEsc shows, and that very test leaves its window locked.
        window->LockWindL->setChecked(false);
        window->CloseWindow();
    }
    // Deletions posted with deleteLater are carried out here at once, so that the closed window is
    // gone before the next test opens its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Goes through the program's own entry and then looks the window up by kind and record 0. The cast
// gives null when nothing opened or the window is of another class, so callers verify the pointer
// before use.
TLoved1F *TestLovedRecsWindow::open()
{
    Vell_ShowLovedRecs();
    return qobject_cast<TLoved1F *>(Find_WindowForm(TLoved1F::WindowKind, 0));
}

void TestLovedRecsWindow::onlyTheUsersOwnRows()
{
    TLoved1F *window = open();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->minimumSizeHint().height() <= 620 && window->width() <= 1366);
    // The focus is required only where the window is active, since the offscreen platform need not
    // activate it.
    QVERIFY(window->View1->table()->hasFocus() || !window->isActiveWindow());
    QCOMPARE(window->BasCaption(), u"ΕΓΓΡΑΦΕΣ σε 1η ΖΗΤΗΣΗ"_s);
    QCOMPARE(window->TB->currentIndex(), int(TLoved1F::PersonsTab));
    QCOMPARE(window->SyQ->recordCount(), 4);
    QVERIFY(window->ToPersonL->isVisible() && !window->MasterL->isVisible() && !window->GoToAntiL->isEnabled());
    // If the selection column is in the view, the window must also hold it in
    // Temp_Selection_Column. With no such column the check passes.
    QVERIFY(!window->View1->columnByFieldName(u"TEMP_SEL"_s) || window->Temp_Selection_Column);
    TOxalGridColumn *id = window->View1->columnByFieldName(u"LOV_ID"_s);
    QVERIFY(id && id->hidden && !id->visibleForCustomization && id->caption == u"ID"_s);
    QCOMPARE(window->View1->columnByFieldName(u"SY_KIND"_s)->caption, u"Είδος"_s);
    window->TB->setCurrentIndex(TLoved1F::CasesTab);
    QVERIFY(window->MasterL->isVisible() && !window->ToPersonL->isVisible());
    QCOMPARE(window->TableID, TLoved1F::CasesTableID);
    const QList<int> cases = columnOf(*window->CaseQ, u"YP_ID"_s);
    // The other user's case is read from the table itself, past the window. There must be exactly
    // one, otherwise the check that it is not in the demo user's list would prove little.
    const TOxalTableImage giorgos = m_office.query(
        u"select LOV_REC from T_LOVEDRECS where LOV_USER = ? and LOV_TABLEID = 34"_s, {m_giorgos});
    QCOMPARE(giorgos.rows.size(), 1);
    QCOMPARE(cases.size(), 2);
    QVERIFY(!cases.contains(giorgos.rows.at(0).at(0).toInt()));
}

// The second user at a workstation of his own, whose session the window's
// queries take.
void TestLovedRecsWindow::theOtherUserSeesHisOwn()
{
    TTestWorkstation giorgos(m_office, u"PC-GIORGOS"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(giorgos.logIn(u"GIORGOS"_s, TTestOffice::demoPassword())));
    // Both globals are changed together, since the window takes the user from one and the
    // connection from the other. The demo user's values are kept for the guard below.
    TOxal_UserInfo *demoUser = User_Info;
    QObject *demoModule = m_desk->info.Appl_DataModule;
    User_Info = &giorgos.user;
    m_desk->info.Appl_DataModule = &giorgos.dm;
    // The guard also runs when a failed check returns early. It closes the window while the second
    // session is still the current one, then puts the globals back. As it is declared after the
    // workstation it runs before that is destroyed, so no global is left pointing at it.
    const auto restore = qScopeGuard([&] {
        cleanup();
        User_Info = demoUser;
        m_desk->info.Appl_DataModule = demoModule;
    });
    TLoved1F *window = open();
    QVERIFY(window);
    QCOMPARE(window->SyQ->recordCount(), 0);
    window->TB->setCurrentIndex(TLoved1F::CasesTab);
    QCOMPARE(window->CaseQ->recordCount(), 1);
    QCOMPARE(window->CaseQ->fieldByName(u"YP_ARC1"_s).asString(), u"Π-201/2026"_s);
}

void TestLovedRecsWindow::aCaseSavedTwiceIsListedOnce()
{
    // A case that has a main opponent, since one without would not be listed, and that nobody has
    // saved yet. The delete at the end goes by case alone and so touches only the rows added here.
    const int caseId = m_office
                           .query(u"select first 1 YP_ID from T_YPOTHES where YP_ANTI > 0 and YP_ID not in "
                                  "(select LOV_REC from T_LOVEDRECS where LOV_TABLEID = 34) order by YP_ID"_s)
                           .rows.at(0)
                           .at(0)
                           .toInt();
    for (int time = 0; time < 2; ++time)
        Vell_SaveLovedRec(*Oxal_ApplDataModule(), CasesTable, caseId, m_demo);
    TLoved1F *window = open();
    QVERIFY(window);
    window->TB->setCurrentIndex(TLoved1F::CasesTab);
    QCOMPARE(columnOf(*window->CaseQ, u"YP_ID"_s).count(caseId), 1);
    m_office.execute(u"delete from T_LOVEDRECS where LOV_TABLEID = 34 and LOV_REC = ?"_s, {caseId});
}

void TestLovedRecsWindow::aCaseWithoutMainOpponentIsLeftOut()
{
    // The 0 in YP_ANTI is what makes this a case without a main opponent. The customer is any
    // person of kind 1.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) "
                     "values (?, (select first 1 SY_ID from T_SYNALL where SY_KIND = 1), 0, 'Χ-1', 'Χωρίς αντίδικο')"_s,
                     {CaseWithoutOpponent});
    Vell_SaveLovedRec(*Oxal_ApplDataModule(), CasesTable, CaseWithoutOpponent, m_demo);
    TLoved1F *window = open();
    QVERIFY(window);
    window->TB->setCurrentIndex(TLoved1F::CasesTab);
    // The IDs are copied out before the rows are deleted and are checked only after that, so a
    // failing check on the list does not leave the extra case behind for the later tests.
    const QList<int> cases = columnOf(*window->CaseQ, u"YP_ID"_s);
    m_office.execute(u"delete from T_LOVEDRECS where LOV_REC = ? and LOV_TABLEID = 34"_s, {CaseWithoutOpponent});
    m_office.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {CaseWithoutOpponent});
    QCOMPARE(cases.size(), 2);
    QVERIFY(!cases.contains(CaseWithoutOpponent));
}

void TestLovedRecsWindow::removesTickedRowsInStatementsOfAHundred()
{
    // The numbers are put into the text by arg, which replaces each place of a marker, so both %2
    // take the first ID. Each turn adds a person and the favourite pointing at it under the same
    // ID: i runs from 0 to 149, giving 34100 to 34249.
    m_office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                     "insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME) values (%2 + :i, 1, 'Αγαπημένος ' || :i, 'Ο'); "
                     "insert into T_LOVEDRECS (LOV_USER, LOV_TABLEID, LOV_REC) values (%3, 1, %2 + :i); "
                     "i = i + 1; end end"_s.arg(TickPersons).arg(FirstTickPerson).arg(m_demo));
    TLoved1F *window = open();
    QVERIFY(window);
    QCOMPARE(window->SyQ->recordCount(), TickPersons + 4);
    // The selection column has to be made before the loop, which writes its ticks into the field
    // TEMP_SEL.
    window->TempSel_CreateColumn(window->View1);
    TOxalDataSet &rows = *window->SyQ;
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(u"SY_ID"_s).asInteger() >= FirstTickPerson) {
            rows.edit();
            rows.fieldByName(u"TEMP_SEL"_s).setInteger(1);
            rows.post();
        }
    TOxalMessageRecorder messages;
    // The answer is queued before the action runs, because the question is asked inside the
    // trigger. In this question 2 goes on with the removal, while 1 cancels, as the next test uses
    // it.
    messages.queueAnswer(2);
    // Forgets what opening the window sent, so that only the requests of the removal are counted.
    m_proxy->clear();
    window->RemoveNotedL->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text,
             u"Θέλετε να αφαιρέσετε τις <b>150</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>154</b>)"_s);
    // 150 IDs at 100 a statement make two: one with 100 and one with the remaining 50.
    QCOMPARE(m_proxy->requests(OxalFunction::QueryExecute).size(), 2);
    // Two rows with table ID 1 are left although the window lists four persons, so the list of
    // persons is not fed from that table ID alone.
    QCOMPARE(lovedCount(m_demo, 1), 2);
    QCOMPARE(window->SyQ->recordCount(), 4);
    // The window has removed only the favourites. The persons behind them are still in T_SYNALL
    // and go here, with 34250 as the excluded upper end.
    m_office.execute(u"delete from T_SYNALL where SY_ID >= ? and SY_ID < ?"_s,
                     {FirstTickPerson, FirstTickPerson + TickPersons});
}

void TestLovedRecsWindow::nothingTickedOrCancelledRemovesNothing_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing ticked") << false << u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s;
    QTest::newRow("cancelled") << true << u"Θέλετε να αφαιρέσετε τις <b>1</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>4</b>)"_s;
}

void TestLovedRecsWindow::nothingTickedOrCancelledRemovesNothing()
{
    QFETCH(bool, tick);
    QFETCH(QString, message);
    TLoved1F *window = open();
    QVERIFY(window);
    window->TempSel_CreateColumn(window->View1);
    if (tick) {
        window->SyQ->first();
        window->SyQ->edit();
        window->SyQ->fieldByName(u"TEMP_SEL"_s).setInteger(1);
        window->SyQ->post();
    }
    const int before = lovedCount(m_demo);
    TOxalMessageRecorder messages;
    // Answer 1 serves both rows of data: it dismisses the notice that nothing is ticked and
    // cancels the question about the one ticked row. Either way exactly one message may appear and
    // the count in the table must stay as it was.
    messages.queueAnswer(1);
    window->RemoveNotedL->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(lovedCount(m_demo), before);
}

// The table is open to every user: a planted ID of another user's row
// deletes nothing, and the IDs travel only as numbers.
void TestLovedRecsWindow::anotherUsersRowIsNeverRemoved()
{
    const int giorgosRow = m_office.query(u"select LOV_ID from T_LOVEDRECS where LOV_USER = ?"_s, {m_giorgos})
                               .rows.at(0)
                               .at(0)
                               .toInt();
    TLoved1F *window = open();
    QVERIFY(window);
    // The argument is no plain number: pasted as it is into a list of IDs it would close the
    // bracket and add a condition true for every row. The result 1 is not a number of deleted
    // rows, since afterwards the other user still has his 1 row and the demo user his 6, 4 persons
    // and 2 cases.
    QCOMPARE(window->Remove_LovedRecs({u"/* 00001 */ %1, 0) or (1=1"_s.arg(giorgosRow)}), 1);
    QCOMPARE(lovedCount(m_giorgos), 1);
    QCOMPARE(lovedCount(m_demo), 6);
}

void TestLovedRecsWindow::typingALetterOpensThePersonCard()
{
    TLoved1F *window = open();
    QVERIFY(window);
    // The data set is moved, not the grid, so the key must act on the data set's current record.
    window->SyQ->last();
    const int person = window->SyQ->fieldByName(u"SY_ID"_s).asInteger();
    QTest::keyClick(window->View1->table(), Qt::Key_A);
    QCOMPARE(m_opened, (QList<std::pair<QString, int>>{{u"person"_s, person}}));
}

void TestLovedRecsWindow::caseActionsOpenTheirRecords()
{
    TLoved1F *window = open();
    QVERIFY(window);
    window->TB->setCurrentIndex(TLoved1F::CasesTab);
    TOxalDataSet &cases = *window->CaseQ;
    cases.first();
    const int caseId = cases.fieldByName(u"YP_ID"_s).asInteger();
    const int customer = cases.fieldByName(u"YP_CUST"_s).asInteger();
    const int opponent = cases.fieldByName(u"YP_ANTI"_s).asInteger();
    // The order of the actions is the order of the expected list below: the case's actions, its
    // card, the customer, the opponent.
    for (QAction *action : {window->GoToYpEnL, window->MasterL, window->GoToCustL, window->GoToAntiL})
        action->trigger();
    QCOMPARE(m_opened, (QList<std::pair<QString, int>>{
                           {u"actions"_s, caseId}, {u"case"_s, caseId}, {u"person"_s, customer}, {u"person"_s, opponent}}));
    m_opened.clear();
    // With the opponent set to 0 in the current record the same action must open nothing. After
    // that the data set is closed, to show that the case action copes with having no record at
    // all.
    cases.edit();
    cases.fieldByName(u"YP_ANTI"_s).setInteger(0);
    cases.post();
    window->GoToAntiL->trigger();
    QVERIFY(m_opened.isEmpty());
    window->CaseQ->close();
    window->MasterL->trigger();
    QVERIFY(m_opened.isEmpty());
}

void TestLovedRecsWindow::kindColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("fill");
    // An invalid QColor as the fill means that the cell's background is left unset. Only the text
    // colour then tells the kind.
    QTest::newRow("an opponent's row") << false << QColor(128, 0, 0) << QColor();
    QTest::newRow("selected in an inactive window") << true << QColor(128, 0, 0) << QColor(226, 226, 226);
}

void TestLovedRecsWindow::kindColours()
{
    QFETCH(bool, selected);
    QFETCH(QColor, text);
    QFETCH(QColor, fill);
    TLoved1F *window = open();
    QVERIFY(window);
    const int kindColumn = window->View1->indexOfColumn(window->Kind_Col);
    int opponentRow = -1;
    // Stops at the first row whose kind is 2, an opponent. The kind is read through the grid's
    // column, the same one whose drawing handler is called below.
    for (int row = 0; row < window->SyQ->recordCount() && opponentRow < 0; ++row)
        if (window->View1->value(row, kindColumn).toInt() == 2)
            opponentRow = row;
    QVERIFY(opponentRow >= 0);
    // The grey fill of the second row of data belongs to a selected row in an inactive window, so
    // the window must really be inactive for the comparison to mean anything.
    QVERIFY(!window->isActiveWindow());
    TOxalGridCellDraw cell;
    cell.row = opponentRow;
    cell.selected = selected;
    // The handler is called directly with a hand-made cell, so no painting is needed. It returns
    // false and leaves its result in the colours of the cell.
    QVERIFY(!window->Kind_Col->onCustomDrawCell(*window->Kind_Col, cell));
    QCOMPARE(cell.textColor, text);
    QCOMPARE(cell.background, fill);
}

void TestLovedRecsWindow::guardKeepsTheWindowOnEsc()
{
    TLoved1F *window = open();
    QVERIFY(window);
    window->LockWindL->setChecked(true);
    TOxalMessageRecorder messages;
    // Here 2 keeps the window open, whereas in the removal question it meant going on. An answer
    // has its meaning only within its own question.
    messages.queueAnswer(2);
    QVERIFY(!window->CloseWindow());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Θέλετε όντως να κλείσει ο Κατάλογος;"_s);
    QCOMPARE(Find_WindowForm(TLoved1F::WindowKind, 0), window);
}

void TestLovedRecsWindow::tabComesBackAtReopening()
{
    TLoved1F *window = open();
    QVERIFY(window);
    window->TB->setCurrentIndex(TLoved1F::CasesTab);
    window->ExitL->trigger();
    // Without this the closed window would still wait for its deletion, and the next lines have to
    // show that a new one is built and finds its tab again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TLoved1F::WindowKind, 0));
    TLoved1F *again = open();
    QVERIFY(again);
    QCOMPARE(again->TB->currentIndex(), int(TLoved1F::CasesTab));
    QCOMPARE(again->CaseQ->recordCount(), 2);
    QVERIFY(again->View1->columnByFieldName(u"YP_ARC1"_s));
}

void TestLovedRecsWindow::panelHolderOpensOneWindow()
{
    // The setup fills the holder, which is called here as the status bar would call it. The second
    // call must lead to the same window, so the pointers are compared and not just the presence of
    // a window.
    Vell_SetupCommunication(*m_desk->info.Registry);
    const auto &holder = m_desk->info.Holders_Info.ShowLovedRecs_Holder;
    QVERIFY(holder);
    holder();
    TOxalFormF *first = Find_WindowForm(TLoved1F::WindowKind, 0);
    QVERIFY(first);
    holder();
    QCOMPARE(Find_WindowForm(TLoved1F::WindowKind, 0), first);
}

// The generated main makes the application object and runs the private slots. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestLovedRecsWindow)
#include "tst_LovedRecsWindow.moc"
