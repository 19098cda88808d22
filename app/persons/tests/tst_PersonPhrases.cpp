#include <Vell_PersonPhrases.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// The search key of a person's name and the grouping of a phone's digits.
class TestPersonPhrases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameKey_data();
    void nameKey();
    void naturalKeyIsCutBeforeNormalising();
    void companyNameIsNotCut();
    void phoneDigits_data();
    void phoneDigits();
};

void TestPersonPhrases::nameKey_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<bool>("natural");
    QTest::addColumn<QString>("key");
    QTest::newRow("guillemets and curly double quotes")
        << u"«Παπαδόπουλος»"_s << u"“Γιώργος”"_s << true << u"ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"_s;
    QTest::newRow("straight and curly single quotes")
        << u"\"Οικονόμου\""_s << u"‘Σταυρούλα’ 'Ρ'"_s << true << u"ΟΙΚΟΝΟΜΟΥ ΣΤΑΥΡΟΥΛΑ Ρ"_s;
    QTest::newRow("Latin look-alikes made Greek") << u"Kαρρά"_s << u"Ioάννα"_s << true << u"ΚΑΡΡΑ ΙΟΑΝΝΑ"_s;
    QTest::newRow("no first name: the blank is trimmed") << u"Λαμπράκης"_s << QString() << true << u"ΛΑΜΠΡΑΚΗΣ"_s;
    QTest::newRow("a company ignores the first name")
        << u"«Αφοί Κωνσταντίνου» Α.Ε."_s << u"Μαρία"_s << false << u"ΑΦΟΙ ΚΩΝΣΤΑΝΤΙΝΟΥ Α.Ε."_s;
}

void TestPersonPhrases::nameKey()
{
    QFETCH(QString, surname);
    QFETCH(QString, firstName);
    QFETCH(bool, natural);
    QString key = u"old"_s;
    Create_Zeph_NameKey(surname, firstName, natural, key);
    QTEST(key, "key");
}

// 40 + 1 + 29 characters: the key keeps the first 65, ending in the middle of
// the first name, and only then drops the accents.
void TestPersonPhrases::naturalKeyIsCutBeforeNormalising()
{
    const QString surname = u"Αβγδεζηθικ"_s.repeated(4);
    const QString firstName = u"ώώώώώώώώώώώώώώώώώώώώώώώώώώώώώ"_s;
    QCOMPARE(surname.size() + 1 + firstName.size(), 70);
    QString key;
    Create_Zeph_NameKey(surname, firstName, true, key);
    QCOMPARE(key.size(), 65);
    QCOMPARE(key, u"ΑΒΓΔΕΖΗΘΙΚ"_s.repeated(4) + u' ' + u"Ω"_s.repeated(24));
}

void TestPersonPhrases::companyNameIsNotCut()
{
    const QString name = u"Ναυτιλιακή Εταιρεία Αιγαίου "_s.repeated(3) + u"Ν.Ε."_s;
    QVERIFY(name.size() > 65);
    QString key;
    Create_Zeph_NameKey(name, QString(), false, key);
    QCOMPARE(key, u"ΝΑΥΤΙΛΙΑΚΗ ΕΤΑΙΡΕΙΑ ΑΙΓΑΙΟΥ "_s.repeated(3) + u"Ν.Ε."_s);
}

void TestPersonPhrases::phoneDigits_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("Athens") << u"2103456789"_s << u"210 3456 789"_s;
    QTest::newRow("mobile") << u"6944123456"_s << u"694 4123 456"_s;
    QTest::newRow("longer: the rest is not shown") << u"00302103456789"_s << u"003 0210 345"_s;
    QTest::newRow("short") << u"21034"_s << u"210 34 "_s;
}

void TestPersonPhrases::phoneDigits()
{
    QFETCH(QString, number);
    QString text;
    Vell_GroupPhoneDigits(number, text);
    QTEST(text, "text");
}

QTEST_MAIN(TestPersonPhrases)
#include "tst_PersonPhrases.moc"
