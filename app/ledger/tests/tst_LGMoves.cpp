// The ledger move search on the offscreen platform over the demo office on a
// real server: the criteria and the moves they find, the balance and the
// colours of the rows, the criteria kept between openings, and the list's
// actions on the focused row.

#include <Tavrion_TestWindows.h>

#include <Oxal_BitBtn.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Vell_AllLGMovesF.h>
#include <Vell_GetLGMovesF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LGCustCreditG.h>
#include <Vell_LGMoveRows.h>
#include <Vell_Lookups.h>
#include <Vell_OneLGMovesF.h>
#include <Vell_Routes.h>
#include <Vell_WiDoT1F.h>

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int lmCustomers = 2; // "Πελάτες", a group account
constexpr int lmRent = 102;    // "Πληρωμή ενοικίου", kind 1011
constexpr int lmNotaryClaim = 9001;
// This ID lies inside the 31000 to 31999 range that init deletes, so a document left by one test
// is gone before the next. The criteria data also spells 31001 inside a where text, so the two
// must change together.
constexpr int lmOwnDoc = 31001;
// The joins let a where text name columns of documents, moves and accounts alike. Because they are
// inner joins, a document without moves is left out, just as it has no row in the list. The
// distinct folds a document with several moves into one ID.
const QString lmMovesOf = u"select distinct LD_ID from T_LGMOVES join T_LGDOCS on LD_ID = LM_DOC "
                          "join T_LGACCOUNTS on LG_ID = LM_ACCOUNT"_s;

} // namespace

// One server and one desk serve the whole class, while init and cleanup give each test fresh rows,
// periods, windows and recorded messages. A typical test opens the criteria, clicks the search,
// reads the document IDs from the list and compares them with the same question put to the
// database in plain SQL.
class TestLGMoves : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void noUserChosenReadsNotSet();
    void escapeClosesTheCriteria_data();
    void escapeClosesTheCriteria();

    void criteriaFindTheirMoves_data();
    void criteriaFindTheirMoves();
    void balanceIsCreditLessDebit();
    void rowColoursByKind_data();
    void rowColoursByKind();
    void criteriaAreKeptBetweenOpenings();
    void invalidFocusedDateStopsTheSearch();
    void documentOpensInItsWindow_data();
    void documentOpensInItsWindow();
    void caseActionsNeedACase();
    void rowActionsReachTheirRoutes();
    void groupFootersAreKept();
    void ownJournalOpensEmpty();
    void groupJournalHoldsEveryAccountBelow();
    void changedCriterionWaitsForANewSearch();

private:
    TGetLGMovesF *openCriteria();
    TAll_LGMovesF *search(TGetLGMovesF *criteria);
    QSet<int> found(TVell_LGMovesGridF *list);
    TOneLGMovesF *journal(int account);
    QSet<int> expected(const QString &where);
    // With the default caseID of 0 the move belongs to no case.
    void ownDocument(const QString &description, int account, int debit, int caseID = 0);
    int value(const QString &sql, const QVariantList &params = {});

    // Declared before the desk that is built on it, so the office is destroyed after the desk.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // What the routes of the row actions were asked last.
    QVariantList m_asked;
};

void TestLGMoves::initTestCase()
{
    // Set before the desk opens, so that its windows are created under the Greek locale.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600;
}

// The desk is closed here, while the server it talks to is still running.
void TestLGMoves::cleanupTestCase()
{
    m_desk.reset();
}

void TestLGMoves::init()
{
    // The documents go before the cases, because the test's own move may name case 31001.
    m_office.execute(u"delete from T_LGDOCS where LD_ID >= 31000 and LD_ID < 32000"_s);
    m_office.execute(u"delete from T_YPOTHES where YP_ID >= 31000 and YP_ID < 32000"_s);
    Init_GlWindArray();
    m_desk->makeCurrent();
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    // Set after the reload, so the tests start with period 2 as current and 1 as previous whatever
    // the reload left there. ownDocument books into period 2 as well.
    m_desk->info.LG_Info->LG_Curr_Period = 2;
    m_desk->info.LG_Info->LG_Prev_Period = 1;
    // A new recorder starts counting from zero, which the tests that compare an exact message
    // count rely on.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestLGMoves::cleanup()
{
    // The windows go while the recorder is still in place, so a message raised by closing them is
    // still caught. A test that opens another kind of window has to add its kind to this list.
    Test_DiscardWindowsOfKinds({TGetLGMovesF::WindowKind, TAll_LGMovesF::WindowKind, TOneLGMovesF::WindowKind, int(VellKind_LGDoc), TWiDoT1F::WindowKind,
                     TLGCustCreditG::WindowKind});
    m_messages.reset();
}

// Gives the first column of the first row as a number, or -1 when the query finds no row. A null
// or non-numeric value reads as 0, so a caller that needs a real ID checks for more than 0.
int TestLGMoves::value(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.at(0).at(0).toInt();
}

// With no user chosen the user button says so, as every other button of the
// criteria does, instead of an unknown user's "???".
void TestLGMoves::noUserChosenReadsNotSet()
{
    TGetLGMovesF *criteria = openCriteria();
    QVERIFY(criteria);
    QCOMPARE(criteria->UserB->IntValue, 0);
    QCOMPARE(criteria->UserB->text(), u"Μ.Ο."_s);
}

void TestLGMoves::escapeClosesTheCriteria_data()
{
    // An empty "focused" leaves the focus wherever opening the window or changing the page has put
    // it; otherwise it is the object name of the edit to click.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focused");
    QTest::newRow("as it opens") << 0 << QString();
    QTest::newRow("a text criterion") << 0 << u"ParastE"_s;
    QTest::newRow("the second page's first box") << 1 << QString();
}

// Wherever the focus stands in the criteria, Escape closes them.
void TestLGMoves::escapeClosesTheCriteria()
{
    QFETCH(int, page);
    QFETCH(QString, focused);
    TGetLGMovesF *criteria = openCriteria();
    QVERIFY(criteria);
    // Mouse clicks and focus changes need a window that is really on the screen, so nothing is
    // sent before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(criteria, 60000));
    QTest::mouseClick(criteria->Pages->tabBar(), Qt::LeftButton, {},
                      criteria->Pages->tabBar()->tabRect(page).center());
    QTRY_COMPARE_WITH_TIMEOUT(criteria->Pages->currentIndex(), page, 60000);
    if (!focused.isEmpty()) {
        auto *edit = criteria->findChild<QLineEdit *>(focused);
        QVERIFY(edit);
        // ParastE is the one edit that the data names, so its box is ticked here by name. A data
        // row for another edit would need its own box ticked.
        criteria->ParastOn->setChecked(true);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 60000);
    }
    // The key goes to the widget that really has the focus and not to the window itself. A child
    // that kept Escape to itself would therefore fail the test.
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Find_WindowForm(TGetLGMovesF::WindowKind, 0), 60000);
}

// The criteria as the last test left them are forgotten.
TGetLGMovesF *TestLGMoves::openCriteria()
{
    Vell_ShowGetLGMoves();
    auto *criteria = qobject_cast<TGetLGMovesF *>(Find_WindowForm(TGetLGMovesF::WindowKind, 0));
    if (!criteria)
        return nullptr;
    // This clears the ticks and leaves the texts, the account and the chosen periods of an earlier
    // opening as they are. A test that ticks a box must therefore also set the value that goes
    // with it.
    for (QCheckBox *box : criteria->findChildren<QCheckBox *>())
        box->setChecked(false);
    return criteria;
}

// Clicks the button as a user would and looks for the list at once, without waiting, so the search
// has to be finished when click returns. The result is null when no list was opened, which is how
// a refused search shows.
TAll_LGMovesF *TestLGMoves::search(TGetLGMovesF *criteria)
{
    criteria->SearchB->click();
    return qobject_cast<TAll_LGMovesF *>(Find_WindowForm(TAll_LGMovesF::WindowKind, 0));
}

// Walks the list's own query from its first row to its end and leaves it there. A caller that
// needs a focused row must locate it afterwards. The set folds the moves of one document into one
// entry, matching the distinct in the SQL of expected.
QSet<int> TestLGMoves::found(TVell_LGMovesGridF *list)
{
    QSet<int> documents;
    for (list->VQ->first(); !list->VQ->eof(); list->VQ->next())
        documents << list->VQ->fieldByName(u"LD_ID"_s).asInteger();
    return documents;
}

// An empty where asks for every document that has a move. Otherwise the text is appended as it
// stands, so "LD_PERIOD = 1" becomes "... where LD_PERIOD = 1"; it has to be a complete condition
// with its values written in.
QSet<int> TestLGMoves::expected(const QString &where)
{
    QSet<int> documents;
    for (const QVariantList &row : m_office.query(lmMovesOf + (where.isEmpty() ? QString() : u" where "_s + where)).rows)
        documents << row.at(0).toInt();
    return documents;
}

void TestLGMoves::ownDocument(const QString &description, int account, int debit, int caseID)
{
    // The description goes in twice: once as typed and once through the server's F_SEARCH_FORM,
    // which fills the column that the description criteria are compared with. Category, period and
    // user are fixed, so a test varies just the text, the account, the debit and the case.
    m_office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_CATEG, LD_PERIOD, "
                     "LD_USER_INS, LD_USER_UPD) values (?, '2026-04-01', ?, F_SEARCH_FORM(?), 1011, 2, 1, 1)"_s,
                     {lmOwnDoc, description, description});
    // The move reuses the document's ID as its own, which lets a test locate the row by LM_ID with
    // the same constant. Its credit is always 0.
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_YPOTH) "
                     "values (?, ?, ?, ?, 0, ?)"_s,
                     {lmOwnDoc, lmOwnDoc, account, debit, caseID});
}

void TestLGMoves::criteriaFindTheirMoves_data()
{
    // "where" states in SQL what the criterion ought to find. "mustFind" names a document that has
    // to be among the results, so that two empty sets cannot pass as equal; 0 asks for none.
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("mustFind");
    QTest::newRow("every period is no condition") << u"all periods"_s << QString() << QString() << lmRent;
    QTest::newRow("one period") << u"period 1"_s << QString() << u"LD_PERIOD = 1"_s << 0;
    // The criterion names account 2, while the own document is booked on account 21. Finding it
    // shows that the search reaches the accounts below the chosen one.
    QTest::newRow("a group account and all below it")
        << u"account"_s << QString() << u"LG_TREEKOD starting with '30'"_s << lmOwnDoc;
    QTest::newRow("a word and an asterisk") << u"description"_s << u"πληρ*"_s << u"LD_UDOCDESCR like 'ΠΛΗΡ%'"_s << lmRent;
    QTest::newRow("in capitals and with an accent")
        << u"description"_s << u"ΠΛΉΡ*"_s << u"LD_UDOCDESCR like 'ΠΛΗΡ%'"_s << lmRent;
    QTest::newRow("an apostrophe left out") << u"description"_s << u"Ο'Κόνορ*"_s << u"LD_UDOCDESCR like 'ΟΚΟΝΟΡ%'"_s << 0;
    // The question mark stands for exactly one character, here the apostrophe of "Ο'Κόνορ αμοιβή",
    // and the asterisk for the rest. The result must be the own document and nothing else.
    QTest::newRow("one character for the apostrophe")
        << u"description"_s << u"Ο?Κόνορ*"_s << u"LD_ID = 31001"_s << lmOwnDoc;
    QTest::newRow("the demo lines' notes") << u"notes"_s << u"ενοίκιο*"_s << u"LM_UNOTES like 'ΕΝΟΙΚΙΟ%'"_s << 103;
}

void TestLGMoves::criteriaFindTheirMoves()
{
    QFETCH(QString, criterion);
    QFETCH(QString, typed);
    QFETCH(QString, where);
    QFETCH(int, mustFind);
    // Inserted for each data row, also where it is not asked for by name, so the other criteria
    // have to sort it correctly too.
    ownDocument(u"Ο'Κόνορ αμοιβή"_s, 21, 100);
    TGetLGMovesF *criteria = openCriteria();
    QVERIFY(criteria);
    if (criterion.startsWith(u"period"_s) || criterion == u"all periods"_s) {
        criteria->PeriodOn->setChecked(true);
        // Every item is set one way or the other, because the periods chosen in an earlier opening
        // are still remembered.
        for (int i = 0; i < criteria->PeriodsCB->ItemCount(); ++i)
            criteria->PeriodsCB->SetChecked(i, criterion == u"all periods"_s || criteria->PeriodsCB->ItemID(i) == 1);
    } else if (criterion == u"account"_s) {
        // Plays the reply of the account chooser: the ID goes into the shared array first, then
        // the callback fetches it. The callback has to tick the account box by itself, as the test
        // does not.
        Appl_Info->Var_Arr[0] = lmCustomers;
        criteria->CallBack(nullptr, TGetLGMovesF::AccountAnswer, nullptr);
        QVERIFY(criteria->AccountOn->isChecked());
    } else if (criterion == u"notes"_s) {
        criteria->NotesOn->setChecked(true);
        criteria->NotesE->setText(typed);
    } else {
        criteria->DocDescrOn->setChecked(true);
        criteria->DocReasonE->setText(typed);
    }
    TAll_LGMovesF *list = search(criteria);
    QVERIFY(list);
    QCOMPARE(list->BasCaption(), u"Κινήσεις Λογιστικής"_s);
    // The criteria stay open behind the list after a search.
    QVERIFY(Find_WindowForm(TGetLGMovesF::WindowKind, 0));
    const QString sql = list->VQ->SqlText();
    // With one period chosen the SQL must carry a period condition. With all of them chosen the
    // condition has to be absent, not merely list every ID.
    QCOMPARE(sql.contains(u"LD_PERIOD in"_s), criterion == u"period 1"_s);
    QCOMPARE(found(list), expected(where));
    if (mustFind != 0)
        QVERIFY(found(list).contains(mustFind));
}

void TestLGMoves::balanceIsCreditLessDebit()
{
    // A debit of 100 and a credit of 0 give 0 - 100 = -100, so a reversed sign would show at once.
    ownDocument(u"Χρέωση"_s, 16, 100);
    TGetLGMovesF *criteria = openCriteria();
    QVERIFY(criteria);
    TAll_LGMovesF *list = search(criteria);
    QVERIFY(list);
    QVERIFY(list->VQ->locate(u"LM_ID"_s, lmOwnDoc));
    QCOMPARE(list->VQ->fieldByName(u"LM_BALANCE"_s).asFloat(), -100.0);
    for (const QString &hidden : Vell_LGMoveHiddenColumns()) {
        // A hidden column may be missing from the view altogether or be there and invisible; both
        // count as hidden.
        const TOxalGridColumn *column = list->View1->columnByFieldName(hidden);
        QVERIFY2(!column || !column->visible, qPrintable(hidden));
    }
    QVERIFY(list->View1->columnByFieldName(u"LD_DOCDESCR"_s)->visible);
}

void TestLGMoves::rowColoursByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("journal");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("opening transfer") << 1001 << false << QColor(0xEB, 0xFB, 0xFE);
    QTest::newRow("transfer 1002") << 1002 << false << QColor(0xCE, 0xCE, 0xFF);
    QTest::newRow("transfer 1003") << 1003 << false << QColor(0xCE, 0xCE, 0xFF);
    QTest::newRow("general debit") << 1011 << false << QColor(0xFF, 0xCE, 0xCE);
    QTest::newRow("general credit") << 1012 << false << QColor(0xFF, 0xCE, 0xCE);
    // An invalid QColor means that the row has no colour of its own. Kind 1013 appears twice
    // because the answer depends on the journal flag: none in the list, red in the journal.
    QTest::newRow("VAT debit in the list") << 1013 << false << QColor();
    QTest::newRow("VAT debit in the journal") << 1013 << true << QColor(0xFF, 0xCE, 0xCE);
    QTest::newRow("VAT credit in the journal") << 1014 << true << QColor(0xFF, 0xCE, 0xCE);
    QTest::newRow("a claim") << 3002 << true << QColor();
}

void TestLGMoves::rowColoursByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, journal);
    QTEST(Vell_LGMoveRowColour(kind, journal), "colour");
}

void TestLGMoves::criteriaAreKeptBetweenOpenings()
{
    TGetLGMovesF *criteria = openCriteria();
    QVERIFY(criteria);
    criteria->PeriodOn->setChecked(true);
    for (int i = 0; i < criteria->PeriodsCB->ItemCount(); ++i)
        criteria->PeriodsCB->SetChecked(i, criteria->PeriodsCB->ItemID(i) == 2);
    Appl_Info->Var_Arr[0] = lmCustomers;
    criteria->CallBack(nullptr, TGetLGMovesF::AccountAnswer, nullptr);
    criteria->ParastOn->setChecked(true);
    criteria->ParastE->setText(u"ΑΠ-*"_s);
    criteria->NotesOn->setChecked(true);
    criteria->NotesE->setText(u"ενοίκιο"_s);
    criteria->CaseUDefOn->setChecked(true);
    // Set before CloseWindow, so that the window leaves at once.
    criteria->immed_exit = true;
    criteria->CloseWindow();
    // Runs the pending deletion now; otherwise the lookup below could still meet the old window
    // instead of a newly opened one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Opened directly and not through openCriteria, which would untick the very boxes that are to
    // be checked.
    Vell_ShowGetLGMoves();
    criteria = qobject_cast<TGetLGMovesF *>(Find_WindowForm(TGetLGMovesF::WindowKind, 0));
    QVERIFY(criteria);
    QVERIFY(criteria->PeriodOn->isChecked() && criteria->AccountOn->isChecked() && criteria->ParastOn->isChecked()
            && criteria->NotesOn->isChecked() && criteria->CaseUDefOn->isChecked());
    // Boxes that were not ticked must come back unticked, so restoring does more than switch
    // things on.
    QVERIFY(!criteria->DocDescrOn->isChecked() && !criteria->UserUpdOn->isChecked());
    QCOMPARE(criteria->account_id, lmCustomers);
    QCOMPARE(criteria->ParastE->text(), u"ΑΠ-*"_s);
    QCOMPARE(criteria->NotesE->text(), u"ενοίκιο"_s);
    // The remembered choice is read through the condition it produces, which covers both the
    // ticked item and its ID.
    QCOMPARE(Vell_LGPeriodsCondition(*criteria->PeriodsCB), u"LD_PERIOD in (2)"_s);
}

void TestLGMoves::invalidFocusedDateStopsTheSearch()
{
    TGetLGMovesF *criteria = openCriteria();
    QVERIFY(criteria);
    criteria->DateOn->setChecked(true);
    TOxalDateEdit *from = criteria->DateE->FromEdit();
    // The focus stays in the edit, so its text has not yet been through the check of leaving the
    // field when the search starts. The 31st of February does not exist, and the search itself has
    // to notice that.
    from->setFocus();
    QCOMPARE(criteria->focusWidget(), from);
    from->setText(u"31.02.2026"_s);
    QVERIFY(!criteria->DoSearchExecute());
    QVERIFY(!Find_WindowForm(TAll_LGMovesF::WindowKind, 0));
}

void TestLGMoves::documentOpensInItsWindow_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<int>("windowKind");
    QTest::newRow("a notary's claim") << lmNotaryClaim << int(TWiDoT1F::WindowKind);
    QTest::newRow("a general debit") << lmRent << int(VellKind_LGDoc);
    // The -1 is a marker: the test then looks up a document of category 10001 when it runs, since
    // its ID is not fixed here.
    QTest::newRow("a customer's payment") << -1 << int(TLGCustCreditG::WindowKind);
}

void TestLGMoves::documentOpensInItsWindow()
{
    QFETCH(int, document);
    QFETCH(int, windowKind);
    if (document < 0)
        document = value(u"select LD_ID from T_LGDOCS where LD_CATEG = 10001"_s);
    // With no criterion ticked the list holds every move, so any document with a move can be
    // located in it.
    TAll_LGMovesF *list = search(openCriteria());
    QVERIFY(list);
    QVERIFY(list->VQ->locate(u"LD_ID"_s, document));
    list->ShowDocL->trigger();
    // The window is looked up by kind and document ID together, so the right kind opened on
    // another document would fail.
    QVERIFY(Find_WindowForm(windowKind, document));
}

// A row without a case offers no case action; a case without opponent says so.
void TestLGMoves::caseActionsNeedACase()
{
    // Inside the range of cases that init deletes. The case below gets 0 as its YP_ANTI, which is
    // what having no opponent means here.
    const int noOpponent = 31001;
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_ARC1, YP_STATUS, YP_CUST, YP_ANTI, YP_BEGDATE) "
                     "values (?, 'Χωρίς αντίδικο', 'ΧΑ-1', 1910, 1, 0, current_date)"_s, {noOpponent});
    ownDocument(u"Χωρίς αντίδικο"_s, 16, 100, noOpponent);
    TAll_LGMovesF *list = search(openCriteria());
    QVERIFY(list);
    // Locating a row moves the focus, and the actions have to follow it: off on the row without a
    // case, on again once a row with a case is located.
    QVERIFY(list->VQ->locate(u"LD_ID"_s, lmRent));
    QVERIFY(!list->CaseCardL->isEnabled());
    QVERIFY(!list->CaseActionsL->isEnabled());
    QVERIFY(list->VQ->locate(u"LD_ID"_s, lmOwnDoc));
    QVERIFY(list->CaseCardL->isEnabled());
    // The action still runs without an opponent, but must answer with a message. The count of 1
    // also shows that the steps before it were silent.
    list->AntiCardL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχει ορισθεί Αντίδικος στην Υπόθεση αυτή!"_s);
}

// The customer's card by kind and natural-person flag, the case's card and
// its actions, each for the focused row's case.
void TestLGMoves::rowActionsReachTheirRoutes()
{
    TVell_Routes &routes = m_desk->info.Registry->Routes;
    QVariantList &asked = m_asked;
    // These handlers stay in the desk's registry after the test has returned. They therefore write
    // to a member and not to a local variable that would be gone by then.
    routes.Persons.Vell_OpenPersonCardByKind.Fill(
        [this](int person, int kind, bool natural) { m_asked = {u"person"_s, person, kind, natural}; });
    routes.Cases.Vell_ShowCaseCard.Fill([this](int caseID) { m_asked = {u"card"_s, caseID}; });
    routes.Cases.Vell_ShowCaseActions.Fill([this](int caseID, bool) { m_asked = {u"actions"_s, caseID}; });
    const int caseID = value(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'"_s);
    // The expected customer and flag are read from the database, so the check does not depend on
    // the demo data. A "+" in SY_ISFP must reach the route as true.
    const TOxalTableImage customer =
        m_office.query(u"select YP_CUST, SY_ISFP from T_YPOTHES join T_SYNALL on SY_ID = YP_CUST where YP_ID = ?"_s, {caseID});
    TAll_LGMovesF *list = search(openCriteria());
    QVERIFY(list);
    QVERIFY(list->VQ->locate(u"LM_YPOTH"_s, caseID));
    list->CustCardL->trigger();
    QCOMPARE(asked, (QVariantList{u"person"_s, customer.rows[0][0].toInt(), 1, customer.rows[0][1].toString() == u"+"_s}));
    list->CaseCardL->trigger();
    QCOMPARE(asked, (QVariantList{u"card"_s, caseID}));
    list->CaseActionsL->trigger();
    QCOMPARE(asked, (QVariantList{u"actions"_s, caseID}));
    list->DoNewSearchL->trigger();
    QVERIFY(Find_WindowForm(TGetLGMovesF::WindowKind, 0));
}

void TestLGMoves::groupFootersAreKept()
{
    TAll_LGMovesF *list = search(openCriteria());
    QVERIFY(list);
    // The footers are expected to be on at the start, and the test depends on that: the trigger
    // below is a toggle and would otherwise switch them on.
    QVERIFY(list->ShowSubTotalsL->isChecked());
    list->ShowSubTotalsL->trigger();
    list->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    list = search(openCriteria());
    QVERIFY(list);
    QVERIFY(!list->ShowSubTotalsL->isChecked());
    // Switches the footers back on, since the setting outlives the window and would greet the next
    // opening.
    list->ShowSubTotalsL->trigger();
}

// A journal is registered under its account, so each account has its own window. The result is
// null when none was opened.
TOneLGMovesF *TestLGMoves::journal(int account)
{
    Vell_ShowOneLGMoves(account);
    return qobject_cast<TOneLGMovesF *>(Find_WindowForm(TOneLGMovesF::WindowKind, account));
}

void TestLGMoves::ownJournalOpensEmpty()
{
    const int own = value(u"select USR_LGACC from T_USERS where USR_ID = ?"_s, {m_desk->client.user.User_id});
    QVERIFY(own > 0);
    TOneLGMovesF *window = journal(own);
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Ημερολόγιο Λογιστικών Κινήσεων ( %1 )"_s.arg(Get_LGA_Descr(own)));
    // Opening runs no query; the user starts the first one with the reload action.
    QVERIFY(!window->VQ->isActive());
    QVERIFY(window->DoReloadL->isEnabled());
    QVERIFY(!window->DoNewSearchL->isEnabled());
    // Asking again for the same account must bring back the open window, so the count stays at 1.
    // Account 0 opens nothing and leaves a message instead.
    Vell_ShowOneLGMoves(own);
    TOxalArrayOfForm open;
    QCOMPARE(Get_OpenWindowsByKind(TOneLGMovesF::WindowKind, open), 1);
    Vell_ShowOneLGMoves(0);
    QCOMPARE(Get_OpenWindowsByKind(TOneLGMovesF::WindowKind, open), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχει ορισθεί Λογαριασμός Λογιστικής (Ταμείου) για τον Χειριστή!"_s);
}

void TestLGMoves::groupJournalHoldsEveryAccountBelow()
{
    constexpr int cashAndBanks = 4; // "Ταμείο και Τράπεζες"
    TOneLGMovesF *window = journal(cashAndBanks);
    QVERIFY(window);
    window->DoReloadL->trigger();
    QVERIFY(window->VQ->isActive());
    QCOMPARE(found(window), expected(u"LG_TREEKOD starting with '20'"_s));
    // Two empty sets would also be equal, so more than one document is required.
    QVERIFY(found(window).size() > 1);
    QVERIFY(window->VQ->fieldIndex(u"YP_ID"_s) < 0);
}

void TestLGMoves::changedCriterionWaitsForANewSearch()
{
    TOneLGMovesF *window = journal(4);
    QVERIFY(window);
    window->DoReloadL->trigger();
    // Toggled rather than set, so the criterion changes whatever its state was. From then on the
    // rows no longer match the criteria: reload is off and a new search is needed, after which the
    // two actions change places again.
    window->PeriodOn->setChecked(!window->PeriodOn->isChecked());
    QVERIFY(window->DoNewSearchL->isEnabled());
    QVERIFY(!window->DoReloadL->isEnabled());
    window->DoNewSearchL->trigger();
    QVERIFY(!window->DoNewSearchL->isEnabled());
    QVERIFY(window->DoReloadL->isEnabled());
}

QTEST_MAIN(TestLGMoves)
#include "tst_LGMoves.moc"
