// The notices of internal e-mail against the test office, offscreen, with
// Γιώργος's 2-second timer running: one notice per new e-mail addressed to
// the user, none for others' e-mail, the subject shown as typed, the links
// and the start-up notice of unread e-mails.

#include <Oxal_KbmClientQuery.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NoticeHooks.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_IEmailNotices.h>
#include <Vell_OneIEmail.h>
#include <Vell_UserRights.h>

#include <QApplication>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Returns its own list of the notices found among the top-level widgets, so a caller may delete
// them while walking through it.
QList<TVellPopupWind *> openNotices()
{
    QList<TVellPopupWind *> notices;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *notice = qobject_cast<TVellPopupWind *>(widget))
            notices.append(notice);
    return notices;
}

// Deletes at once instead of through deleteLater, so the next openNotices() no longer finds them
// and a count starts from zero.
void closeNotices()
{
    for (TVellPopupWind *notice : openNotices())
        delete notice;
}

} // namespace

class TestIEmailNotices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newEmailGivesOneNoticeToItsRecipient();
    void noNoticeForAnotherUsersEmail();
    void subjectShowsAsTyped();
    void linksOpenWhatTheyName_data();
    void linksOpenWhatTheyName();
    void unreadNoticeLinksToTheReceivedFolder();

private:
    int insertEmail(const QString &subject, const QList<int> &recipients);

    // Declared before the desks built on it, so it is destroyed after them.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TTestDesk> m_giorgos;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // The lists handed to the hook of m_giorgos, added after the notices are made.
    QStringList m_handed;
    // Folder numbers that a clicked link asked m_desk to show.
    QList<int> m_folders;
};

void TestIEmailNotices::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // Records the requested folder instead of showing it, which lets linksOpenWhatTheyName compare
    // numbers.
    m_desk->info.Holders_Info.ShowIEmails_Holder = [this](int folder) { m_folders.append(folder); };
    m_giorgos = std::make_unique<TTestDesk>(m_office, u"PC-02"_s);
    QVERIFY(m_giorgos->logIn(u"giorgos"_s, TTestOffice::demoPassword()));
    m_giorgos->client.handNoticesSoon();
    // A bare pointer: m_desk keeps ownership of the main form.
    m_giorgos->client.info.MainForm = m_desk->main.get();
    m_giorgos->client.dm.UnReadenIEmailsQ->setSQL(Vell_UnreadIEmailsSql(m_giorgos->client.user.User_id));
    // The timer can fire while m_desk is current, so the hook switches desks first. It appends to
    // m_handed last: once that list is filled, the notices of that list are already open.
    // Afterwards m_giorgos stays current, and init() switches back for the next case.
    m_giorgos->client.dm.NoticeHooks.NewIEmails = [this](const QString &list) {
        m_giorgos->makeCurrent();
        Vell_NotifyNewIEmails(list);
        m_handed.append(list);
    };
}

void TestIEmailNotices::cleanupTestCase()
{
    closeNotices();
    // Reset before m_desk, whose main form this client points to.
    m_giorgos.reset();
    m_desk.reset();
}

void TestIEmailNotices::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_handed.clear();
    m_folders.clear();
    closeNotices();
}

void TestIEmailNotices::cleanup()
{
    closeNotices();
    // The "an e-mail" row of linksOpenWhatTheyName opens a card, which must not stay for the next
    // row.
    Test_DiscardWindowOfKind(TIEmailF::WindowKind);
    m_messages.reset();
}

// Writes the e-mail as sent by the user of m_desk, then one row for each recipient, straight into
// the database. Nothing is announced here; the caller either sends the announcement or hands the
// returned ID to the notices itself.
int TestIEmailNotices::insertEmail(const QString &subject, const QList<int> &recipients)
{
    // The generator gives a new number at each call, so the ID is known before the insert and can
    // go into the recipient rows too.
    const int id = m_office.query(u"select gen_id(GEN_IEMAIL_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENDER, IEMAIL_DESCR, IEMAIL_SENT) "
                     "values (?, ?, ?, 1)"_s,
                     {id, m_desk->client.user.User_id, subject});
    for (int user : recipients)
        m_office.execute(u"insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER) "
                         "values (0, ?, ?)"_s, {id, user});
    return id;
}

void TestIEmailNotices::newEmailGivesOneNoticeToItsRecipient()
{
    const int id = insertEmail(u"Εκκρεμότητα υπόθεσης Α-101/2026"_s, {m_giorgos->client.user.User_id});
    // The sender's client announces the e-mail; from here on it has to travel to the other client
    // and be picked up by its timer.
    QVERIFY(m_desk->client.dm.Send_Peer2Peer_IEmail(TIEmailF::TableID, id));
    // Runs the event loop while waiting, so the timer can work. The 60 seconds are a limit, not a
    // fixed delay.
    QTRY_VERIFY_WITH_TIMEOUT(!m_handed.isEmpty(), 60000);
    const QList<TVellPopupWind *> notices = openNotices();
    // A mismatch leaves the test here, which keeps the at(0) calls below within the list.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0)->Text(),
             u"Έχετε <A href=\"ID_%1\">Νέο Μήνυμα</A> από: <b>Ελένη Δημητρίου</b> με Θέμα: "
             "Εκκρεμότητα υπόθεσης Α-101/2026"_s.arg(id));
    QVERIFY(notices.at(0)->Caption().endsWith(u":  Ηλεκτρονικό Ταχυδρομείο"_s));
    QCOMPARE(notices.at(0)->CloseDelay(), 10000);
    QCOMPARE(notices.at(0)->height(), TVellPopupWind::NewEmailHeight);
}

void TestIEmailNotices::noNoticeForAnotherUsersEmail()
{
    const int sofia =
        m_office.query(u"select USR_ID from T_USERS where USR_EMAIL = 'sofia@example.com'"_s).rows.at(0).at(0).toInt();
    const int id = insertEmail(u"Για τη Σοφία"_s, {sofia});
    m_giorgos->makeCurrent();
    // Called directly with a list such as "(12", without a closing parenthesis. As nothing is
    // awaited, an empty result means that no notice was made, not that it is still on its way.
    Vell_NotifyNewIEmails(u"(%1"_s.arg(id));
    QVERIFY(openNotices().isEmpty());
}

void TestIEmailNotices::subjectShowsAsTyped()
{
    // The subject is itself a link to PENDING, so showing it unescaped would put a second working
    // link into the notice.
    const int id = insertEmail(u"<a href=\"PENDING\">Άνοιγμα</a>"_s, {m_giorgos->client.user.User_id});
    m_giorgos->makeCurrent();
    Vell_NotifyNewIEmails(u"(%1"_s.arg(id));
    const QList<TVellPopupWind *> notices = openNotices();
    QCOMPARE(notices.size(), 1);
    const QString text = notices.at(0)->Text();
    QVERIFY(text.contains(u"με Θέμα: &lt;a href="_s));
    // One href belongs to the notice's own link and one to the subject, where it is plain text.
    // Escaping turns the subject's "<a" into "&lt;a", so "<a" is found once. Case is ignored
    // because the notice writes its tag as "<A".
    QCOMPARE(text.count(u"href"_s, Qt::CaseInsensitive), 2);
    QCOMPARE(text.count(u"<a"_s, Qt::CaseInsensitive), 1);
}

void TestIEmailNotices::linksOpenWhatTheyName_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opensCard");
    QTest::addColumn<QList<int>>("folders");
    // The placeholder is filled with the ID of the e-mail that the test inserts, unknown while the
    // rows are built.
    QTest::newRow("an e-mail") << u"ID_%1"_s << true << QList<int>{};
    QTest::newRow("the received folder") << u"PENDING"_s << false << QList<int>{TVellPopupWind::ReceivedFolder};
    // The right prefix without a number must open neither a card nor a folder.
    QTest::newRow("no number") << u"ID_x"_s << false << QList<int>{};
    QTest::newRow("something else") << u"https://example.com"_s << false << QList<int>{};
}

void TestIEmailNotices::linksOpenWhatTheyName()
{
    QFETCH(QString, link);
    QFETCH(bool, opensCard);
    QFETCH(QList<int>, folders);
    const int id = insertEmail(u"Σύσκεψη"_s, {m_desk->client.user.User_id});
    m_desk->makeCurrent();
    // A local object, gone before cleanup() runs; closeNotices() would otherwise delete something
    // that lives on the stack.
    TVellPopupWind notice(u"Έχετε"_s, TVellPopupWind::NewEmailHeight);
    // Calls the click handler directly. The ID goes in only where the link has a placeholder,
    // since QString::arg warns when there is none.
    notice.When_EnIEmail_Clicked(&notice, link.contains(u"%1"_s) ? link.arg(id) : link);
    // The card is looked up under the e-mail's own ID, so a card opened for another e-mail would
    // not pass.
    QCOMPARE(Find_WindowForm(TIEmailF::WindowKind, id) != nullptr, opensCard);
    QCOMPARE(m_folders, folders);
}

void TestIEmailNotices::unreadNoticeLinksToTheReceivedFolder()
{
    // The count is passed in, so no unread e-mails need to exist in the database.
    Vell_NotifyUnreadIEmails(3);
    const QList<TVellPopupWind *> notices = openNotices();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0)->Text(), u"Έχετε <A href=\"PENDING\">3 αδιάβαστα μηνύματα!...</A>"_s);
    QCOMPARE(notices.at(0)->height(), TVellPopupWind::UnreadHeight);
}

QTEST_MAIN(TestIEmailNotices)
#include "tst_IEmailNotices.moc"
