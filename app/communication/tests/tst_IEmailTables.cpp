// What the database keeps of the internal e-mails whatever a client writes:
// lasting IDs for recipient rows written with temporary ones, the counts of
// recipients and readers, and no recipient rows left without their e-mail.

#include <Tavrion_TestOffice.h>

#include <Ek_RichText.h>
#include <Oxal_TableImage.h>
#include <Vell_UserRights.h>

#include <QTextDocument>

#include <QtTest>

using namespace Qt::StringLiterals;

class TestIEmailTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Before the other cases add e-mails of their own.
    void demoOfficeHasItsEmails();
    void countsFollowTheRecipientRows_data();
    void countsFollowTheRecipientRows();
    void temporaryRecipientIdsBecomeLasting();
    void deletingAnEmailTakesItsRecipients();

private:
    int newEmail();
    QList<int> counts(int email);

    TTestOffice m_office;
};

void TestIEmailTables::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

// Writes an e-mail with three recipients, users 2, 3 and 4, and returns its ID. Each call makes a
// separate e-mail, so cases that change or delete one do not disturb another.
int TestIEmailTables::newEmail()
{
    const int id = m_office.query(u"select gen_id(GEN_IEMAIL_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    // The recipient count is written as 9 on purpose; three rows follow, so a count of 3
    // afterwards shows that the database worked it out itself.
    m_office.execute(u"insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_DESCR, IEMAIL_SENT, IEMAIL_RECCNT) "
                     "values (?, 'Δοκιμή', 1, 9)"_s, {id});
    // All three rows carry the same ID, -1. temporaryRecipientIdsBecomeLasting relies on this to
    // see them replaced by different ones.
    for (int user : {2, 3, 4})
        m_office.execute(u"insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER) "
                         "values (-1, ?, ?)"_s, {id, user});
    return id;
}

// Returns the number of recipients first and of readers second, the order used in the expected
// lists. The e-mail must exist, as the first row is taken unchecked.
QList<int> TestIEmailTables::counts(int email)
{
    const QList<QVariant> row = m_office.query(
        u"select IEMAIL_RECCNT, IEMAIL_READENCNT from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s, {email}).rows.at(0);
    return {row.at(0).toInt(), row.at(1).toInt()};
}

void TestIEmailTables::countsFollowTheRecipientRows_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("expected");
    // No statement to run: the 9 written by newEmail must already have become 3, with no reader
    // yet.
    QTest::newRow("as written") << QString() << QList<int>{3, 0};
    // A recipient counts as a reader once the time of reading is set; the number of recipients
    // stays 3.
    QTest::newRow("one reads it")
        << u"update T_INTEMAILS_DET set IEMAILDET_WHEN_READEN = current_timestamp where IEMAILDET_IEMAIL = ? "
           "and IEMAILDET_USER = 2"_s
        << QList<int>{3, 1};
    QTest::newRow("one taken out") << u"delete from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ? and IEMAILDET_USER = 4"_s
                                   << QList<int>{2, 0};
    // Writing 40 and 30 straight into the e-mail must not last: the three unread rows still give 3
    // and 0.
    QTest::newRow("counts written by a client")
        << u"update T_INTERNAL_EMAILS set IEMAIL_RECCNT = 40, IEMAIL_READENCNT = 30 where IEMAIL_ID = ?"_s
        << QList<int>{3, 0};
    // Changing the e-mail of a row must lower the count of the one it leaves, 3 to 2, just as
    // deleting the row would.
    QTest::newRow("a row moved to another e-mail")
        << u"update T_INTEMAILS_DET set IEMAILDET_IEMAIL = -7 where IEMAILDET_IEMAIL = ? and IEMAILDET_USER = 3"_s
        << QList<int>{2, 0};
}

void TestIEmailTables::countsFollowTheRecipientRows()
{
    QFETCH(QString, change);
    QFETCH(QList<int>, expected);
    const int email = newEmail();
    // Each statement has one parameter, the ID of the e-mail made for this row of data, so the
    // rows do not build on one another.
    if (!change.isEmpty())
        m_office.execute(change, {email});
    QCOMPARE(counts(email), expected);
}

void TestIEmailTables::temporaryRecipientIdsBecomeLasting()
{
    const int email = newEmail();
    const TOxalTableImage ids =
        m_office.query(u"select IEMAILDET_ID from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ?"_s, {email});
    QCOMPARE(ids.rows.size(), 3);
    // Positive IDs alone would also fit one number given three times; three different values in
    // the set rule that out.
    QSet<int> distinct;
    for (const QList<QVariant> &row : ids.rows) {
        QVERIFY(row.at(0).toInt() > 0);
        distinct.insert(row.at(0).toInt());
    }
    QCOMPARE(distinct.size(), 3);
}

void TestIEmailTables::deletingAnEmailTakesItsRecipients()
{
    const int email = newEmail();
    // A second e-mail with its own three recipients shows that the deletion takes the rows of the
    // deleted e-mail and no others.
    const int other = newEmail();
    m_office.execute(u"delete from T_INTERNAL_EMAILS where IEMAIL_ID = ?"_s, {email});
    const QString recipients = u"select count(*) from T_INTEMAILS_DET where IEMAILDET_IEMAIL = ?"_s;
    QCOMPARE(m_office.query(recipients, {email}).rows.at(0).at(0).toInt(), 0);
    QCOMPARE(m_office.query(recipients, {other}).rows.at(0).at(0).toInt(), 3);
}

// One unread by the demo user, and every body readable as formatted text.
void TestIEmailTables::demoOfficeHasItsEmails()
{
    const int demo = m_office.query(u"select USR_ID from T_USERS where USR_EMAIL = 'eleni@example.com'"_s)
                         .rows.at(0).at(0).toInt();
    QCOMPARE(m_office.query(Vell_UnreadIEmailsSql(demo)).rows.at(0).at(0).toInt(), 1);
    // The other two users must have none unread, so the single one is not counted for everybody.
    for (const QString &other : {u"giorgos@example.com"_s, u"sofia@example.com"_s}) {
        const int user = m_office.query(u"select USR_ID from T_USERS where USR_EMAIL = ?"_s, {other}).rows.at(0).at(0)
                             .toInt();
        QCOMPARE(m_office.query(Vell_UnreadIEmailsSql(user)).rows.at(0).at(0).toInt(), 0);
    }
    // Vell_UnreadIEmailsSql yields a number, so the conditions are spelled out here to read which
    // e-mail it is: sent, addressed to the user and without a time of reading.
    const TOxalTableImage unread = m_office.query(
        u"select IEMAIL_DESCR from T_INTERNAL_EMAILS join T_INTEMAILS_DET on IEMAILDET_IEMAIL = IEMAIL_ID "
        "where IEMAILDET_USER = ? and IEMAILDET_WHEN_READEN is null and IEMAIL_SENT = 1"_s, {demo});
    QCOMPARE(unread.rows.at(0).at(0).toString(), u"Εκκρεμότητα υπόθεσης Α-101/2026"_s);
    // In SQL a comparison with null is not true, so e-mails without a sender stay out.
    const TOxalTableImage bodies =
        m_office.query(u"select IEMAIL_DOC, IEMAIL_TEXT, IEMAIL_SENDER from T_INTERNAL_EMAILS where IEMAIL_SENDER > 0"_s);
    // Without a minimum, an empty result would let the loop below pass without checking a single
    // body.
    QVERIFY(bodies.rows.size() >= 4);
    for (const QList<QVariant> &row : bodies.rows) {
        QTextDocument document;
        QVERIFY(Ek_RtfToDocument(row.at(0).toByteArray(), document));
        // The formatted body and the plain text are stored side by side and must say the same. The
        // document is new for each row, so nothing of the previous body can remain in it.
        QCOMPARE(document.toPlainText(), row.at(1).toString());
    }
}

QTEST_MAIN(TestIEmailTables)
#include "tst_IEmailTables.moc"
