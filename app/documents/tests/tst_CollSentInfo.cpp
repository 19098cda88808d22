// The sent information of an action against the test office, opened from
// the action card: the two marks and the mass re-sending shown, the potential
// action code with the thread's or the case's opponent, and a mark removed in
// the database and on the open actions window's row while the card is edited.

#include "OneEnCardDesk.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Vell_CollSentInfo.h>
#include <Vell_StampsSetup.h>
#include <Vell_YpRecCreditors.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Drives the sent information window over action cards that the base desk opens. Each test stores
// an action of table 1024, opens its card with openStored and hands the card's action object to
// the window through openSentInfo. Results are read back from the window's controls, the recorded
// messages and T_ENERG, so the screen and the database are checked against each other. Where a
// question is expected, its answer must be queued before the button is pressed.
class TestCollSentInfo : public TOneEnCardDesk
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { initDesk(); }
    void cleanup();
    void cleanupTestCase() { stopDesk(); }
    void neverSentShowsNothingToRemove();
    void potentialActionCodeTakesTheOpponent_data();
    void potentialActionCodeTakesTheOpponent();
    void removalOutsideEditIsRefused();
    void removalClearsTheDatabaseAndTheCaseRow_data();
    void removalClearsTheDatabaseAndTheCaseRow();
    void massResendingOnlyForItsCreditor_data();
    void massResendingOnlyForItsCreditor();

private:
    // A progress action of the demo case with every mark set.
    int sentAction();
    TSentInfoF *openSentInfo(TOneEnCustomF *card);
};

void TestCollSentInfo::initTestCase()
{
    startDesk();
    Vell_SetupStamps(m_info.Registry->Routes.Documents);
}

void TestCollSentInfo::cleanup()
{
    // The sent information window goes before the desk's own cleanup, because it was set up from
    // the BaseEnClass object of a card.
    closeWindows({TSentInfoF::WindowKind});
    cleanupDesk();
}

int TestCollSentInfo::sentAction()
{
    // The marks are written straight to T_ENERG, so no window code takes part in the starting
    // state. The creditor and the external partner get a '+' and a date, the mass re-sending just
    // a date. The dates lie 3, 2 and 1 days back, so no two columns hold the same value.
    const int id = insertAction(1024, CardHearing);
    m_office.execute(u"update T_ENERG set EN_COLL_SENT = '+', EN_COLL_SENTDATE = current_date - 3, "
                     "EN_EXTERNAL_SENT = '+', EN_EXTERNAL_SENTDATE = current_date - 2, "
                     "EN_MGR_SENTDATE = current_date - 1 where EN_ID = ?"_s,
                     {id});
    return id;
}

// The window as the card's route opens it, but not modally, so that the
// test can press its buttons.
TSentInfoF *TestCollSentInfo::openSentInfo(TOneEnCustomF *card)
{
    auto *window = TOxalFormF::CreateSDI<TSentInfoF>(TSentInfoF::WindowKind, 0, false);
    // The window gets the card's own action object, not an id. What a test sets on
    // card->BaseEnClass must therefore be set before this call.
    window->init_form(*card->BaseEnClass);
    window->show();
    return window;
}

void TestCollSentInfo::neverSentShowsNothingToRemove()
{
    // insertAction alone, without the update of sentAction, leaves the marks unset; hence the
    // empty dates and the three disabled buttons below.
    TOneEnCustomF *card = openStored(1024, insertAction(1024, CardHearing));
    QVERIFY(card);
    TSentInfoF *window = openSentInfo(card);
    QCOMPARE(window->BasCaption(), u"Πληροφορίες Αποστολής Ενέργειας"_s);
    QCOMPARE(window->tableDescr, u"Ενεργειες Εξέλιξης && Λοιπές Ενέργειες"_s);
    QVERIFY(!window->CollOn->isChecked());
    QVERIFY(!window->ExtOn->isChecked());
    QVERIFY(window->CollDate->text().isEmpty());
    QVERIFY(window->ExtDate->text().isEmpty());
    QVERIFY(!window->CollSentDelB->isEnabled());
    QVERIFY(!window->ExtSentDelB->isEnabled());
    QVERIFY(!window->CollMgrSentDelB->isEnabled());
}

void TestCollSentInfo::potentialActionCodeTakesTheOpponent_data()
{
    QTest::addColumn<bool>("onThread");
    QTest::newRow("thread with opponent 8") << true;
    QTest::newRow("no thread: the case's main opponent") << false;
}

void TestCollSentInfo::potentialActionCodeTakesTheOpponent()
{
    QFETCH(bool, onThread);
    const int id = insertAction(1024, CardHearing);
    // Gives 7701 for the row with a thread and 7700 for the other, so the two data rows never
    // insert the same THR_ID.
    const int thread = 7700 + int(onThread);
    // The thread is stored in both cases. Without the update below the action isn't tied to it, so
    // the second case also shows that a thread of the same case isn't picked up by itself.
    m_office.execute(u"insert into T_THREADS (THR_ID, THR_CASE, THR_DESCR, THR_CASENUM, THR_ANTI) "
                     "values (?, ?, 'Νήμα', 9, 8)"_s,
                     {thread, m_case});
    if (onThread)
        m_office.execute(u"update T_ENERG set EN_THREAD = ? where EN_ID = ?"_s, {thread, id});
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    const int mainOpponent = cell(u"select YP_ANTI from T_YPOTHES where YP_ID = ?"_s, {m_case}).toInt();
    // Guards the test's meaning: were the main opponent also 8, the last part of the code would
    // not tell which source it came from.
    QVERIFY(mainOpponent != 8);
    // The parts are case, action, thread and opponent. With the thread the code ends in "|7701|8";
    // without it the thread part is 0 and the opponent is YP_ANTI of the case.
    const QString expected = onThread ? u"%1|%2|%3|8"_s.arg(m_case).arg(id).arg(thread)
                                      : u"%1|%2|0|%3"_s.arg(m_case).arg(id).arg(mainOpponent);
    QCOMPARE(openSentInfo(card)->ACEd->text(), expected);
}

void TestCollSentInfo::removalOutsideEditIsRefused()
{
    const int id = sentAction();
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    TSentInfoF *window = openSentInfo(card);
    QVERIFY(window->CollOn->isChecked());
    window->CollSentDelB->click();
    // The whole list is compared, so a second message would fail the test as well as a wrong one.
    QCOMPARE(messageTexts(), QStringList{u"Η αλλαγή μπορεί να γίνει μόνο εφόσον η φόρμα ενέργειας (απόπου ήρθατε "
                                         "εδώ)<br>είναι σε φάση μεταβολής!(πατώντας το μολύβι ή F4)"_s});
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY(window->CollOn->isChecked());
    // The refusal must leave the stored flag alone too, not just the check box.
    QCOMPARE(cell(u"select EN_COLL_SENT from T_ENERG where EN_ID = ?"_s, {id}).toString(), u"+"_s);
}

void TestCollSentInfo::removalClearsTheDatabaseAndTheCaseRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("listFlag");
    QTest::addColumn<QString>("listDate");
    // The list's fields have names of their own: EN_EXTERNAL_SENT of the table, for example, is
    // EXT_SENT in the actions window. Both sets are therefore given for each button.
    QTest::newRow("creditor") << u"CollSentDelB"_s << u"Αποστολής σε Αναθέτη;"_s << u"EN_COLL_SENT"_s
                              << u"EN_COLL_SENTDATE"_s << u"COLL_SENT"_s << u"COLL_SENTDATE"_s;
    QTest::newRow("external partner") << u"ExtSentDelB"_s << u"Αποστολής σε Εξωτ.Συνεργάτη;"_s
                                      << u"EN_EXTERNAL_SENT"_s << u"EN_EXTERNAL_SENTDATE"_s << u"EXT_SENT"_s
                                      << u"EXT_SENTDATE"_s;
    // This mark has no flag, just a date, so both flag columns stay empty and the test body treats
    // them apart.
    QTest::newRow("mass re-sending") << u"CollMgrSentDelB"_s << u"(MGR) σε Αναθέτη;"_s << QString()
                                     << u"EN_MGR_SENTDATE"_s << QString() << u"MGR_SENTDATE"_s;
}

// The action of the case's open actions window, its card in edit mode.
void TestCollSentInfo::removalClearsTheDatabaseAndTheCaseRow()
{
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QString, flag);
    QFETCH(QString, date);
    QFETCH(QString, listFlag);
    QFETCH(QString, listDate);
    const int id = sentAction();
    // Opened before the removal, so that its dataset already holds the marked row and has to be
    // changed while open.
    TYpEnF *caseWindow = Vell_ShowCaseActions(m_case);
    QVERIFY(caseWindow);
    TOxalDataSet &list = *caseWindow->AllEnT;
    QVERIFY(list.locate(u"PHYS_TABLEID;EN_ID"_s, {1024, id}));
    // Shows that the row starts with a date; otherwise the null check at the end would prove
    // nothing.
    QVERIFY(!list.fieldByName(listDate).isNull());
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    card->EditL->trigger();
    QVERIFY(card->IsInEdit);
    // The action as the case's window hands it to its card.
    card->BaseEnClass->BaseForm_IntWindKind = TYpEnF::WindowKind;
    TSentInfoF *window = openSentInfo(card);
    // Answers count from 1: with the buttons Cancel and Yes, 2 is Yes. It is queued first because
    // the click itself raises the question.
    m_messages->queueAnswer(2);
    window->findChild<QPushButton *>(button)->click();
    QVERIFY(m_messages->last().text.endsWith(question));
    QCOMPARE(m_messages->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"&Ναί"_s}));
    QVERIFY(!window->findChild<QPushButton *>(button)->isEnabled());
    // For the mass re-sending the empty flag becomes the literal '-', giving "select '-',
    // EN_MGR_SENTDATE ...", so one pair of checks serves the three buttons.
    const TOxalTableImage row = m_office.query(
        u"select %1, %2 from T_ENERG where EN_ID = ?"_s.arg(flag.isEmpty() ? u"'-'"_s : flag, date), {id});
    QCOMPARE(row.rows.at(0).at(0).toString(), u"-"_s);
    QVERIFY(row.rows.at(0).at(1).isNull());
    // The row is looked up afresh, as the removal may have moved the list's position. The test
    // itself never reloads the list.
    QVERIFY(list.locate(u"PHYS_TABLEID;EN_ID"_s, {1024, id}));
    if (!listFlag.isEmpty())
        QCOMPARE(list.fieldByName(listFlag).asString(), u"-"_s);
    QVERIFY(list.fieldByName(listDate).isNull());
}

void TestCollSentInfo::massResendingOnlyForItsCreditor_data()
{
    QTest::addColumn<bool>("creditorsCase");
    QTest::newRow("the creditor's customer") << true;
    QTest::newRow("another customer") << false;
}

void TestCollSentInfo::massResendingOnlyForItsCreditor()
{
    QFETCH(bool, creditorsCase);
    TOneEnCustomF *card = openStored(1024, sentAction());
    QVERIFY(card);
    const int customer = card->BaseEnClass->EDisp.CaseCustID;
    // Must be set before the window opens. Adding 1000 gives an id that differs from the case's
    // customer, which is the case where the box has to stay hidden.
    m_info.CollCust.CustomerIDs[YpRecCreditor::Corvane] = creditorsCase ? customer : customer + 1000;
    TSentInfoF *window = openSentInfo(card);
    QCOMPARE(window->CollBox2->isVisible(), creditorsCase);
    // Takes the entry out again so that the creditor isn't left configured for what runs next.
    m_info.CollCust.CustomerIDs.remove(YpRecCreditor::Corvane);
}

// The Q_OBJECT class lives in this .cpp, so its moc output is included below; without it the
// meta-object code would be missing at link time.
QTEST_MAIN(TestCollSentInfo)
#include "tst_CollSentInfo.moc"
