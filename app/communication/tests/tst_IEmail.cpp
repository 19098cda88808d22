// The internal e-mail card and its recipient picker against the test office,
// offscreen, with the demo user writing and Γιώργος receiving at a second
// workstation: storing, sending once, the recipient rows, the first reading,
// deletion and its refusal, the captions, and the picker's users.

#include "CommunicationTestSupport.h"

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_GetUser4IEmail.h>
#include <Vell_OneIEmail.h>
#include <Vell_UserRights.h>

#include <QKeySequence>
#include <QLineEdit>
#include <QToolBar>
#include <QPointer>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Reads the first column of the first row, so the query has to return at least one row. Counts and
// max() do so even on an empty table, and a null there turns into 0.
int officeInt(TTestOffice &office, const QString &sql, const QList<QVariant> &parameters = {})
{
    return office.query(sql, parameters).rows.at(0).at(0).toInt();
}

} // namespace

// Two workstations share one office and one process: the demo user at m_desk and Γιώργος at
// m_giorgos. Rows written by one test stay for the next, so tests compare against a count taken
// beforehand or ask by e-mail id instead of expecting empty tables. QtTest runs the private slots
// in the order of declaration, and a slot ending in _data feeds the one of the same name.
class TestIEmail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void listHeight_data();
    void listHeight();
    void newCardIsReadyToWrite();
    void sendingStoresAnnouncesOnceAndCloses();
    void savingTwiceLeavesOneRow();
    void recipientRowsFollowTheLists();
    void missingSubjectOrRecipientWritesNothing_data();
    void missingSubjectOrRecipientWritesNothing();
    void firstReadingIsRecordedOnce();
    void authorAmongRecipientsMarksHisRow();
    void captionsAndDeleteFollowTheState_data();
    void captionsAndDeleteFollowTheState();
    void unsentEmailIsDeletedWithItsRecipients();
    void readEmailRefusesDeletion();
    void failedDeletionKeepsTheCardOpen();
    void pickerOffersActiveUsersAndTheUserHimself();
    void pickerRefusesAnEmptyChoice();
    void recipientsComeFromThePicker();

private:
    TIEmailF *newCard(const QString &subject, const QString &main, const QString &copies = {});
    TIEmailF *openCard(TTestDesk &desk, int id);
    TIEmailF *openOwnCard(int id);
    int insertEmail(int sender, bool sent, const QList<int> &recipients);
    int announced() const;
    QString ids(const QList<int> &users) const;

    // Declared before the desks built on it, so it is also destroyed after them.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TTestDesk> m_giorgos;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Folder numbers of the refresh requests, in order of arrival and with repeats, emptied before
    // each test.
    QList<int> m_refreshed;
    // The user ids are 0 until initTestCase has logged both users in, and stay fixed from then on.
    int m_demoId = 0;
    int m_giorgosId = 0;
    int m_sofiaId = 0;
};

// The order matters: the office has to run before a desk can be built on it, and the user ids
// exist only after the logins. A failed check here makes QtTest skip the test functions.
void TestIEmail::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The lambda registered under this window kind takes the folder refresh requests, so tests can
    // see which folder a card asked to refresh and how often.
    m_desk->info.Registry->AddWindow(VellShow_RefreshIEmailsFolder,
                                     [this](const QVariant &folder) { m_refreshed.append(folder.toInt()); });
    m_giorgos = std::make_unique<TTestDesk>(m_office, u"PC-02"_s);
    QVERIFY(m_giorgos->logIn(u"giorgos"_s, TTestOffice::demoPassword()));
    // Γιώργος's desk has no main window of its own and borrows the demo desk's. The pointer is a
    // plain one, which fixes the order of teardown in cleanupTestCase.
    m_giorgos->client.info.MainForm = m_desk->main.get();
    // The unread query is built for one user id, so each client gets its own text, and only once
    // its user is logged in.
    m_giorgos->client.dm.UnReadenIEmailsQ->setSQL(Vell_UnreadIEmailsSql(m_giorgos->client.user.User_id));
    m_desk->client.dm.UnReadenIEmailsQ->setSQL(Vell_UnreadIEmailsSql(m_desk->client.user.User_id));
    m_demoId = m_desk->client.user.User_id;
    m_giorgosId = m_giorgos->client.user.User_id;
    // Sofia never logs in at a desk here; she serves as a recipient only, so her id comes from the
    // table.
    m_sofiaId = officeInt(m_office, u"select USR_ID from T_USERS where USR_EMAIL = 'sofia@example.com'"_s);
}

void TestIEmail::cleanupTestCase()
{
    // Γιώργος's desk goes first because it still points at the main window that m_desk owns.
    m_giorgos.reset();
    m_desk.reset();
}

void TestIEmail::init()
{
    Test_BeginWindowTest(*m_giorgos, *m_desk->main);
    // Each test starts at the demo user's desk, even when the one before it ended at Γιώργος's.
    m_desk->makeCurrent();
    // A fresh recorder for each test lets the tests use absolute positions and counts, such as
    // messages().at(0) or count() equal to 2.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_refreshed.clear();
}

void TestIEmail::cleanup()
{
    // A test may end with Γιώργος's desk current, so the demo desk is put back before its cards
    // are closed.
    m_desk->makeCurrent();
    // findChildren hands back a finished list, so closing cards inside the loop does not disturb
    // the iteration.
    for (TIEmailF *card : m_desk->main->findChildren<TIEmailF *>()) {
        card->immed_exit = true;
        card->CloseWindow();
    }
    Test_DiscardWindowOfKind(TGetUser4IEmailF::WindowKind);
    // Deferred deletions normally wait for the event loop. Carrying them out here keeps a closed
    // card from turning up in the next test's findChildren search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Dropped last, so a message shown while the windows close can still reach the recorder.
    m_messages.reset();
}

// Builds the comma-separated form that SetRecipients and Load_Users take: users 3 and 7 give
// "3,7", and an empty list gives an empty string.
QString TestIEmail::ids(const QList<int> &users) const
{
    QStringList texts;
    for (int user : users)
        texts << QString::number(user);
    return texts.join(u',');
}

// Opens a new card through Vell_ShowIEmail(-1), which hands back no pointer, so the card is
// searched for among the main window's children. With new cards keyed -1 and -2 open, the lower
// key, -2, is the one just made. Returns null when there is none, which callers have to check.
TIEmailF *TestIEmail::newCard(const QString &subject, const QString &main, const QString &copies)
{
    m_desk->makeCurrent();
    Vell_ShowIEmail(-1);
    TIEmailF *card = nullptr;
    // The newest one: temporary keys count down.
    for (TIEmailF *open : m_desk->main->findChildren<TIEmailF *>())
        if (open->open_mode == TVell_OneRecF::ModeNew
            && (!card || open->OxalFormKeyVariant.toInt() < card->OxalFormKeyVariant.toInt()))
            card = open;
    if (!card)
        return nullptr;
    card->DescrEd->setText(subject);
    // The same body for every new card; sendingStoresAnnouncesOnceAndCloses compares the stored
    // text with it.
    card->rve->setPlainText(u"Παρακαλώ δείτε το συνημμένο σχέδιο."_s);
    // An empty string means the list is not touched at all, which is how a test gets a card
    // without main recipients.
    if (!main.isEmpty())
        card->SetRecipients(*card->ProsLB, main);
    if (!copies.isEmpty())
        card->SetRecipients(*card->CCLB, copies);
    return card;
}

// Leaves the given desk current, so whatever follows runs as that user until another makeCurrent.
// The card is looked up by window kind and e-mail id, and the result is null when no such card is
// open.
TIEmailF *TestIEmail::openCard(TTestDesk &desk, int id)
{
    desk.makeCurrent();
    Vell_ShowIEmail(id);
    return qobject_cast<TIEmailF *>(Find_WindowForm(TIEmailF::WindowKind, id));
}

// The card as the demo user opens it.
TIEmailF *TestIEmail::openOwnCard(int id)
{
    m_desk->makeCurrent();
    Vell_ShowIEmail(id);
    return qobject_cast<TIEmailF *>(Find_WindowForm(TIEmailF::WindowKind, id));
}

// Writes an e-mail straight into the tables, past the card, so a test can start from any sender
// and state. Every recipient gets attribute 1, a main recipient. The sending time is filled in for
// unsent e-mails too, so only IEMAIL_SENT tells the two apart.
int TestIEmail::insertEmail(int sender, bool sent, const QList<int> &recipients)
{
    // The key is drawn from the Firebird generator beforehand, because the recipient rows need it
    // as well; rdb$database is the system table with exactly one row, used here to select a single
    // value.
    const int id = officeInt(m_office, u"select gen_id(GEN_IEMAIL_ID, 1) from rdb$database"_s);
    m_office.execute(u"insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENDER, IEMAIL_DESCR, IEMAIL_SENT, "
                     "IEMAIL_WHEN_SENT) values (?, ?, 'Υπόμνημα Α-101/2026', ?, current_timestamp)"_s,
                     {id, sender, sent ? 1 : 0});
    for (int user : recipients)
        m_office.execute(u"insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, "
                         "IEMAILDET_USER_ATTR) values (0, ?, ?, 1)"_s,
                         {id, user});
    return id;
}

// Counts the e-mail announcements that reached Γιώργος's client. Nothing resets the total between
// tests, so it only means something as a difference from an earlier reading.
int TestIEmail::announced() const
{
    int count = 0;
    for (const QString &subject : m_giorgos->client.dm.messageSubjects())
        if (subject.endsWith(u".IEMAIL"_s))
            ++count;
    return count;
}

// The expected heights fit rows times item height plus 2, held between 21 and 86. Three entries in
// two columns make 2 rows, 2 * 17 + 2 = 36; eight make 4 rows, 4 * 21 + 2 = 86. Twenty entries
// would need 10 * 17 + 2 = 172 and stop at 86, while an empty list keeps the lower bound of 21.
void TestIEmail::listHeight_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("height");
    QTest::newRow("empty") << 0 << 2 << 17 << 21;
    QTest::newRow("one") << 1 << 2 << 17 << 21;
    QTest::newRow("three in two columns") << 3 << 2 << 17 << 36;
    QTest::newRow("four rows") << 8 << 2 << 21 << 86;
    QTest::newRow("beyond four rows") << 20 << 2 << 17 << 86;
    QTest::newRow("no columns counts as one") << 2 << 0 << 17 << 36;
}

void TestIEmail::listHeight()
{
    QFETCH(int, entries);
    QFETCH(int, columns);
    QFETCH(int, itemHeight);
    QFETCH(int, height);
    QCOMPARE(Vell_IEmailListHeight(entries, columns, itemHeight), height);
    // The column counts do not depend on the data row; a narrow list still gets one column.
    QCOMPARE(Vell_IEmailListColumns(449), 2);
    QCOMPARE(Vell_IEmailListColumns(100), 1);
}

void TestIEmail::newCardIsReadyToWrite()
{
    TIEmailF *card = newCard(QString(), QString());
    QVERIFY(card);
    // A card that has not been stored carries a negative temporary key, and StoredID turns
    // positive only after a save.
    QVERIFY(card->OxalFormKeyVariant.toInt() < 0);
    QCOMPARE(card->Editor->BaseFormat().fontFamilies().toStringList(), QStringList{u"Tahoma"_s});
    QCOMPARE(card->Editor->BaseFormat().fontPointSize(), 10.0);
    QVERIFY(!card->DescrEd->isReadOnly());
    QVERIFY(card->OxalBitBtn1->isEnabled());
    QVERIFY(!card->DoDeleteL->isVisible());
    QVERIFY(!card->DoEnterEditL->isVisible());
    // Separators are left out, so only the order of the real actions counts. The first five and
    // the last are pinned down; those between them may change without failing the test.
    QStringList tools;
    for (const QAction *action : card->RecToolBar->actions())
        if (!action->isSeparator())
            tools << action->objectName();
    QCOMPARE(tools.mid(0, 5), (QStringList{u"DorecInfoL"_s, u"DoDeleteL"_s, u"DoEnterEditL"_s, u"DoSendL"_s,
                                           u"DoSaveL"_s}));
    QCOMPARE(tools.last(), u"DoExitL"_s);
    QCOMPARE(card->DoSendL->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(card->DoSendL->toolTip(), u"Αποστολή"_s);
    QCOMPARE(card->DoSaveL->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(!card->DoStoreRecL->isVisible());
    // Each new e-mail is a card of its own; a stored one only comes forward.
    TIEmailF *second = newCard(QString(), QString());
    QVERIFY(second && second != card);
    const int id = insertEmail(m_demoId, false, {m_giorgosId});
    TIEmailF *stored = openOwnCard(id);
    QVERIFY(stored);
    // Opening the same id again has to give the very same card, otherwise two cards could edit one
    // e-mail.
    QCOMPARE(openOwnCard(id), stored);
    QCOMPARE(stored->LockRec_Descr, u"Εσωτερικό Email με ID: %1"_s.arg(id));
}

void TestIEmail::sendingStoresAnnouncesOnceAndCloses()
{
    // Taken before sending, since announcements from earlier tests are still in the total.
    const int before = announced();
    // The card is deleted after sending, and QPointer then turns null where a plain pointer would
    // dangle. The blanks around the subject are deliberate: the stored subject is expected without
    // them.
    QPointer<TIEmailF> card = newCard(u"  Κατάθεση προτάσεων  "_s, ids({m_giorgosId, m_sofiaId}));
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Δημιουργία Νέου Μηνύματος"_s);
    QVERIFY(card->IsInEdit);
    card->DoSendL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Tests the pointer first, as the card may already be gone; a card that is merely hidden
    // counts as closed too.
    QTRY_VERIFY(!card || card->isHidden());
    // With the card gone its id cannot be asked for, so the highest key is taken as that of the
    // row just written.
    const int id = officeInt(m_office, u"select max(IEMAIL_ID) from T_INTERNAL_EMAILS"_s);
    QVERIFY(id > 0);
    const TOxalTableImage row = m_office.query(
        u"select IEMAIL_DESCR, IEMAIL_SENT, IEMAIL_SENDER, IEMAIL_RECCNT, IEMAIL_WHEN_SENT, IEMAIL_TEXT "
        "from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s, {id});
    QCOMPARE(row.rows.at(0).at(0).toString(), u"Κατάθεση προτάσεων"_s);
    QCOMPARE(row.rows.at(0).at(1).toInt(), 1);
    QCOMPARE(row.rows.at(0).at(2).toInt(), m_demoId);
    QCOMPARE(row.rows.at(0).at(3).toInt(), 2);
    QVERIFY(!row.rows.at(0).at(4).isNull());
    QCOMPARE(row.rows.at(0).at(5).toString(), u"Παρακαλώ δείτε το συνημμένο σχέδιο."_s);
    QCOMPARE(officeInt(m_office, u"select count(*) from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ? "
                                 "and IEMAILDET_ID > 0 and IEMAILDET_USER_ATTR = 1"_s, {id}),
             2);
    // The announcement reaches the other client asynchronously, so the comparison is repeated
    // until it holds, for at most 60 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(announced(), before + 1, 60000);
    // And no second announcement after it.
    QTest::qWait(300);
    QCOMPARE(announced(), before + 1);
    QCOMPARE(m_refreshed, QList<int>{TIEmailF::SentFolder});
}

// The second save has to update the row of the first. The card therefore must take over the stored
// id after the first save, or the count would rise by two.
void TestIEmail::savingTwiceLeavesOneRow()
{
    const int before = officeInt(m_office, u"select count(*) from T_INTERNAL_EMAILS"_s);
    const int announcedBefore = announced();
    TIEmailF *card = newCard(u"Σχέδιο εξώδικου"_s, ids({m_giorgosId}));
    QVERIFY(card);
    card->DoSaveL->trigger();
    const int id = card->StoredID();
    QVERIFY(id > 0);
    QCOMPARE(card->BasCaption(), u"[%1] Μήνυμα στά Πρόχειρα"_s.arg(id));
    card->DescrEd->setText(u"Σχέδιο εξώδικου, δεύτερη μορφή"_s);
    card->DoSaveL->trigger();
    QCOMPARE(officeInt(m_office, u"select count(*) from T_INTERNAL_EMAILS"_s), before + 1);
    QCOMPARE(m_office.query(u"select IEMAIL_DESCR, IEMAIL_SENT from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s, {id})
                 .rows.at(0),
             (QList<QVariant>{u"Σχέδιο εξώδικου, δεύτερη μορφή"_s, 0}));
    QCOMPARE(officeInt(m_office, u"select count(*) from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ?"_s, {id}), 1);
    // One refresh for each save, both for the drafts folder, since the e-mail was never sent.
    QCOMPARE(m_refreshed, (QList<int>{TIEmailF::UnsentFolder, TIEmailF::UnsentFolder}));
    // Leaves time for a wrong announcement to arrive; comparing at once would pass even if one
    // were under way.
    QTest::qWait(300);
    QCOMPARE(announced(), announcedBefore);
}

// Three saves of one card check that the recipient rows are brought in line with the lists each
// time: rows added, removed and changed in kind. A user gets one row per e-mail, and the main list
// wins over the copy list.
void TestIEmail::recipientRowsFollowTheLists()
{
    TIEmailF *card = newCard(u"Κατανομή υποθέσεων"_s, ids({m_giorgosId, m_sofiaId}), ids({m_sofiaId, m_demoId}));
    QVERIFY(card);
    card->DoSaveL->trigger();
    const int id = card->StoredID();
    const QString attributes =
        u"select IEMAILDET_USER, IEMAILDET_USER_ATTR from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ? "
        "order by IEMAILDET_USER"_s;
    // Sofia is in both lists and is expected once, with attribute 1; the demo user, in the copy
    // list only, gets 2.
    QList<QList<QVariant>> expected{{m_demoId, 2}, {m_giorgosId, 1}, {m_sofiaId, 1}};
    // Sorted by user id like the query, as the test does not assume which of the three ids is
    // lowest.
    std::sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) { return a.at(0).toInt() < b.at(0).toInt(); });
    QCOMPARE(m_office.query(attributes, {id}).rows, expected);
    // Sofia out of both lists, and the copy list chosen again.
    card->SetRecipients(*card->ProsLB, ids({m_giorgosId}));
    // SetRecipients replaces the list and does not add to it, so Sofia and the demo user lose
    // their rows. Γιώργος is now in both lists but keeps a single row, and the recipient count is
    // 1, not 2.
    card->SetRecipients(*card->CCLB, ids({m_giorgosId}));
    QCOMPARE(card->Recipients(*card->CCLB), QList<int>{m_giorgosId});
    card->DoSaveL->trigger();
    QCOMPARE(m_office.query(attributes, {id}).rows, (QList<QList<QVariant>>{{m_giorgosId, 1}}));
    QCOMPARE(officeInt(m_office, u"select IEMAIL_RECCNT from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s, {id}), 1);
    // A main recipient moved to the copy list alone becomes a copy recipient.
    card->SetRecipients(*card->ProsLB, ids({m_sofiaId}));
    card->SetRecipients(*card->CCLB, ids({m_giorgosId}));
    card->DoSaveL->trigger();
    // His row held attribute 1 after the previous save, so this shows that an existing row changes
    // its kind.
    QCOMPARE(officeInt(m_office, u"select IEMAILDET_USER_ATTR from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ? "
                                 "and IEMAILDET_USER = ?"_s, {id, m_giorgosId}),
             TIEmailF::CopyRecipient);
}

void TestIEmail::missingSubjectOrRecipientWritesNothing_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("withRecipient");
    QTest::addColumn<QString>("refusal");
    // Three blanks, not an empty string: a subject of blanks alone counts as missing.
    QTest::newRow("no subject") << u"   "_s << true << u"Δεν έχετε συμπληρώσει την περιγραφή!"_s;
    QTest::newRow("no main recipient") << u"Ενημέρωση"_s << false << u"Δεν έχετε έχετε ορίσει παραλήπτες!"_s;
}

void TestIEmail::missingSubjectOrRecipientWritesNothing()
{
    QFETCH(QString, subject);
    QFETCH(bool, withRecipient);
    QFETCH(QString, refusal);
    const int before = officeInt(m_office, u"select count(*) from T_INTERNAL_EMAILS"_s);
    // In the second case Γιώργος goes to the copy list instead, so the test also shows that a copy
    // recipient alone is not enough.
    TIEmailF *card = newCard(subject, withRecipient ? ids({m_giorgosId}) : QString(), withRecipient ? QString() : ids({m_giorgosId}));
    QVERIFY(card);
    // A failed check inside the helper returns from the helper only, hence the test for failure
    // right after it.
    Test_EachShowsTheRefusal(*m_messages, {card->DoSaveL, card->DoSendL}, refusal);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(card->isVisible());
    QVERIFY(card->IsInEdit);
    QCOMPARE(officeInt(m_office, u"select count(*) from T_INTERNAL_EMAILS"_s), before);
}

// Opening a received e-mail stamps the reader's own row and no other, and a second opening leaves
// the stamp as it was.
void TestIEmail::firstReadingIsRecordedOnce()
{
    const int id = insertEmail(m_demoId, true, {m_giorgosId, m_sofiaId});
    const QString readTime = u"select IEMAILDET_WHEN_READEN from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ? "
                             "and IEMAILDET_USER = ?"_s;
    m_giorgos->makeCurrent();
    // Brings the counter up to date with the e-mail just inserted, so that opening it can be seen
    // to lower the number by exactly one.
    m_giorgos->client.dm.Check_for_New_IEmails();
    const int unread = m_giorgos->client.info.IMessEmailInfo->UnReaden_IEmailsCnt;
    TIEmailF *card = openCard(*m_giorgos, id);
    QVERIFY(card);
    QVERIFY(card->IsInBox);
    QCOMPARE(card->BasCaption(), u"[%1] Εισερχόμενο Μήνυμα"_s.arg(id));
    QVERIFY(card->FromHM->isVisible());
    QVERIFY(card->FromHM->GetFullHTMLText().contains(u"<b>Ελένη Δημητρίου</b>"_s));
    // No copy recipients: no copy panel on a received e-mail.
    QVERIFY(card->RecPanel2->isHidden());
    QCOMPARE(m_giorgos->client.info.IMessEmailInfo->UnReaden_IEmailsCnt, unread - 1);
    const QVariant first = m_office.query(readTime, {id, m_giorgosId}).rows.at(0).at(0);
    QVERIFY(!first.isNull());
    QVERIFY(m_office.query(readTime, {id, m_sofiaId}).rows.at(0).at(0).isNull());
    // The card has to be really gone before the second opening, because an open one would only
    // come forward and nothing would be read again.
    card->immed_exit = true;
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // More than a second apart, so that a second stamp would differ visibly from the first.
    QTest::qWait(1100);
    QVERIFY(openCard(*m_giorgos, id));
    QCOMPARE(m_office.query(readTime, {id, m_giorgosId}).rows.at(0).at(0), first);
    // Two recipients and one reader, though the e-mail was opened twice.
    QCOMPARE(m_office.query(u"select IEMAIL_RECCNT, IEMAIL_READENCNT from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s,
                            {id}).rows.at(0),
             (QList<QVariant>{2, 1}));
}

// In the first e-mail the author is also a recipient, so Γιώργος's reading and then the author's
// own make 2. In the second he is only the sender, and his opening it leaves the count at 0.
void TestIEmail::authorAmongRecipientsMarksHisRow()
{
    const int own = insertEmail(m_demoId, true, {m_demoId, m_giorgosId});
    const int others = insertEmail(m_demoId, true, {m_giorgosId});
    const QString readers = u"select IEMAIL_READENCNT from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s;
    TIEmailF *card = openCard(*m_giorgos, own);
    QVERIFY(card);
    // One process holds both workstations' windows: Γιώργος's card goes first.
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_desk->makeCurrent();
    Vell_ShowIEmail(own);
    Vell_ShowIEmail(others);
    QCOMPARE(officeInt(m_office, readers, {own}), 2);
    QCOMPARE(officeInt(m_office, readers, {others}), 0);
}

// A sent e-mail of one's own still offers deletion; whether somebody has read it is only checked
// when deletion is asked for, as readEmailRefusesDeletion shows.
void TestIEmail::captionsAndDeleteFollowTheState_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("deletable");
    QTest::addColumn<bool>("editable");
    QTest::newRow("own sent") << true << true << u"[%1] Αποσταλέν Μήνυμα"_s << true << false;
    QTest::newRow("own unsent") << true << false << u"[%1] Μήνυμα στά Πρόχειρα"_s << true << true;
    QTest::newRow("another user's") << false << true << u"[%1] Εισερχόμενο Μήνυμα"_s << false << false;
}

void TestIEmail::captionsAndDeleteFollowTheState()
{
    QFETCH(bool, own);
    QFETCH(bool, sent);
    QFETCH(QString, caption);
    QFETCH(bool, deletable);
    QFETCH(bool, editable);
    // Sofia is the recipient in every case, so the state of the card depends on the sender and the
    // sent flag alone.
    const int id = insertEmail(own ? m_demoId : m_giorgosId, sent, {m_sofiaId});
    TIEmailF *card = openOwnCard(id);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), caption.arg(id));
    QCOMPARE(card->DoDeleteL->isVisible(), deletable);
    QCOMPARE(card->DoEnterEditL->isVisible(), editable);
    QCOMPARE(card->DoSendL->isVisible(), !sent);
    QCOMPARE(card->DoReplyL->isVisible(), !own && sent);
    // Stored e-mails open read-only, drafts included; a draft becomes writable only through
    // DoEnterEditL, which then hides itself.
    QVERIFY(card->DescrEd->isReadOnly());
    if (editable) {
        card->DoEnterEditL->trigger();
        QVERIFY(!card->DescrEd->isReadOnly());
        QVERIFY(!card->DoEnterEditL->isVisible());
    }
}

void TestIEmail::unsentEmailIsDeletedWithItsRecipients()
{
    const int id = insertEmail(m_demoId, false, {m_giorgosId, m_sofiaId});
    TIEmailF *card = openOwnCard(id);
    QVERIFY(card);
    // Queued before the trigger, because the question is put and answered while trigger() runs.
    // With answer 2 the deletion goes ahead.
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->messages().at(0).text, u"Είσθε σίγουροι για την διαγραφή του επιλεγμένου email;"_s);
    QCOMPARE(officeInt(m_office, u"select count(*) from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s, {id}), 0);
    QCOMPARE(officeInt(m_office, u"select count(*) from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ?"_s, {id}), 0);
    QCOMPARE(m_refreshed, QList<int>{TIEmailF::UnsentFolder});
}

void TestIEmail::readEmailRefusesDeletion()
{
    const int id = insertEmail(m_demoId, true, {m_giorgosId, m_sofiaId});
    // Marks the reading directly in the table, so no card has to be opened at Γιώργος's desk.
    m_office.execute(u"update T_INTEMAILS_DET set IEMAILDET_WHEN_READEN = current_timestamp "
                     "where IEMAILDET_IEMAIL = ? and IEMAILDET_USER = ?"_s, {id, m_giorgosId});
    TIEmailF *card = openOwnCard(id);
    QVERIFY(card);
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    // The question comes first and the refusal second, so the readers are checked after the user
    // has confirmed.
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().text,
             u"Δεν μπορεί να διαγραφεί το μήνυμα αυτό<br>μιας και έχει ήδη αναγνωστεί από <b>1</b> χειριστή/ές..."_s);
    QCOMPARE(m_messages->last().kind, int(mkInformation));
    QCOMPARE(m_messages->last().escButton, 0);
    QCOMPARE(officeInt(m_office, u"select count(*) from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s, {id}), 1);
}

// A database trigger makes the delete fail after the user has agreed. The card must then stay open
// with its contents, the row must survive, and no folder may be refreshed.
void TestIEmail::failedDeletionKeepsTheCardOpen()
{
    const int id = insertEmail(m_demoId, false, {m_giorgosId});
    // The exception has to exist before the trigger that names it, and for the same reason the
    // trigger is dropped first below.
    m_office.execute(u"create exception EXC_IEMAIL_TEST 'Η διαγραφή δεν επιτρέπεται'"_s);
    m_office.execute(u"create trigger TRG_IEMAIL_TEST for T_INTERNAL_EMAILS active before delete position 0 as "
                     "begin exception EXC_IEMAIL_TEST; end"_s);
    TIEmailF *card = openOwnCard(id);
    QVERIFY(card);
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    // Carries out any pending deletion of the card, so that one which had closed could not still
    // pass for open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Removed before the checks that follow, since a failing check leaves the function and the
    // trigger would then block deletions in later tests.
    m_office.execute(u"drop trigger TRG_IEMAIL_TEST"_s);
    m_office.execute(u"drop exception EXC_IEMAIL_TEST"_s);
    // The question and at least one message about the failure; its wording is not checked.
    QVERIFY(m_messages->count() >= 2);
    QCOMPARE(qobject_cast<TIEmailF *>(Find_WindowForm(TIEmailF::WindowKind, id)), card);
    QVERIFY(card->isVisible());
    QCOMPARE(card->DescrEd->text(), u"Υπόμνημα Α-101/2026"_s);
    QCOMPARE(officeInt(m_office, u"select count(*) from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s, {id}), 1);
    QVERIFY(m_refreshed.isEmpty());
}

// Sofia and the demo user are both made inactive while the picker loads. She has to disappear from
// the offer, but he stays, because the logged-in user is offered whatever his state.
void TestIEmail::pickerOffersActiveUsersAndTheUserHimself()
{
    TOxalDataSet &users = *m_desk->globals->UserT;
    // The check inside the lambda leaves only the lambda when it fails; the test function itself
    // runs on.
    const auto setActive = [&users](int id, const QString &active) {
        QVERIFY(users.locate(u"USR_ID"_s, id));
        users.edit();
        users.fieldByName(u"USR_ACT"_s).setString(active);
        users.post();
    };
    setActive(m_sofiaId, u"-"_s);
    setActive(m_demoId, u"-"_s);
    auto *picker = TOxalFormF::CreateSDI<TGetUser4IEmailF>(TGetUser4IEmailF::WindowKind, 0, false);
    QVERIFY(picker);
    picker->Load_Users(ids({m_giorgosId}));
    // Set back right after loading, so later tests find both users active. The picker keeps the
    // list it has loaded, so Sofia is still absent below.
    setActive(m_sofiaId, u"+"_s);
    setActive(m_demoId, u"+"_s);
    QSet<int> offered;
    for (int row = 0; row < picker->AllActUserT->recordCount(); ++row)
        offered.insert(picker->AllActUserT->valueAt(row, 0).toInt());
    QVERIFY(offered.contains(m_demoId));
    QVERIFY(offered.contains(m_giorgosId));
    QVERIFY(!offered.contains(m_sofiaId));
    QCOMPARE(picker->ChosenIds(), QString::number(m_giorgosId));
    // MoveFocused(false) takes the focused user out of the choice, and MoveFocused(true) puts him
    // in. Γιώργος was the only one chosen, so nothing is left.
    picker->MoveFocused(false);
    QCOMPARE(picker->ChosenIds(), QString());
    // Typed in small letters and without the accent, yet it has to find "Γιώργος": the search
    // ignores both differences.
    picker->LocateTyped(u"γιω"_s);
    QCOMPARE(picker->UsrMT->fieldByName(u"USR_NAME"_s).asString(), u"Γιώργος Αντωνίου"_s);
    picker->MoveFocused(true);
    picker->LocateTyped(u"ελ"_s);
    picker->MoveFocused(true);
    QStringList chosen = picker->ChosenIds().split(u',');
    // Both sides are sorted as text, since the order in which the users were chosen is not what is
    // tested.
    chosen.sort();
    QStringList expected{QString::number(m_demoId), QString::number(m_giorgosId)};
    expected.sort();
    QCOMPARE(chosen, expected);
    QCOMPARE(Vell_GetUsers4IEmail(QString(), QString(), nullptr), 0);
}

void TestIEmail::pickerRefusesAnEmptyChoice()
{
    auto *picker = TOxalFormF::CreateSDI<TGetUser4IEmailF>(TGetUser4IEmailF::WindowKind, 0, false);
    QVERIFY(picker);
    picker->Load_Users(QString());
    // Shown explicitly, so that the last check can tell a refusal, which leaves the picker open,
    // from an accepted choice.
    picker->show();
    picker->DoItBClick();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει αποδέκτες!"_s);
    QVERIFY(picker->isVisible());
}

void TestIEmail::recipientsComeFromThePicker()
{
    TIEmailF *card = newCard(u"Νέα ανάθεση"_s, QString());
    QVERIFY(card);
    QString caption;
    // The answer is set up before the click, because the picker opens and is dealt with while
    // click() runs. The caption is copied out for checking once the picker is finished.
    TTestWindowDriver::answer<TGetUser4IEmailF>(TGetUser4IEmailF::WindowKind, [&caption, this](TGetUser4IEmailF *picker) {
        caption = picker->BasCaption();
        picker->LocateTyped(u"γιω"_s);
        picker->MoveFocused(true);
        picker->DoItBClick();
        // If the choice was not accepted the picker is still open; closing it lets the click
        // return, and the test fails at its checks instead of hanging.
        if (picker->isVisible())
            picker->ExitBClick();
        return false;
    });
    card->OxalBitBtn1->click();
    QCOMPARE(caption, u"για Αποστολή Μηνύματος"_s);
    QCOMPARE(card->Recipients(*card->ProsLB), QList<int>{m_giorgosId});
    QCOMPARE(card->ProsLB->item(0)->text(), u"Γιώργος Αντωνίου"_s);
    // Recipients chosen in the picker count as a change to the card, just like typed text.
    QVERIFY(card->is_changed);
}

// Supplies main() with the application object that the widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestIEmail)
#include "tst_IEmail.moc"
