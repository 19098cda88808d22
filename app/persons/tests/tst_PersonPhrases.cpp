#include <Vell_PersonPhrases.h>

#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniSettings.h>

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int PhraseWoman = 3;
constexpr int PhraseMan = 7;
constexpr int PhraseCompany = 8;
constexpr int PhraseUnknownPerson = 999;

// The persons the phrases name, with their home (1) and work (2) columns.
std::unique_ptr<TOxalDataSet> phrasePersons()
{
    auto persons = std::make_unique<TOxalDataSet>();
    for (const QString &column : {u"SY_ADDR1"_s, u"SY_CITY1"_s, u"SY_ZIP1"_s, u"SY_ADDR2"_s, u"SY_CITY2"_s,
                                  u"SY_ZIP2"_s, u"SY_TAYT"_s, u"SY_IDENT_ISSUE"_s})
        persons->addField(column, TOxalFieldType::String, 100);
    persons->addField(u"SY_ID"_s, TOxalFieldType::Integer);
    persons->open();
    const QList<QStringList> rows{
        {u"3"_s, u"Ερμού 8"_s, u"Πειραιάς"_s, u"18531"_s, {}, {}, {}, u"ΑΒ335172"_s, u"Τ.Α. Πειραιά"_s},
        {u"7"_s, u"Γρηγορίου Λαμπράκη 140"_s, u"Πειραιάς"_s, u"18533"_s, u"Ακτή Μιαούλη 25"_s, u"Πειραιάς"_s,
         u"18535"_s, u"ΑΙ902366"_s, u"Τ.Α. Νίκαιας"_s},
        {u"8"_s, u"Ακτή Ποσειδώνος 14"_s, u"Πειραιάς"_s, u"18531"_s, {}, {}, {}, {}, {}},
    };
    for (const QStringList &row : rows) {
        persons->append();
        persons->fieldByName(u"SY_ID"_s).setInteger(row.at(0).toInt());
        for (int column = 1; column < row.size(); ++column)
            persons->field(column - 1)->setString(row.at(column));
        persons->post();
    }
    return persons;
}

// The caller's filtered collection records: one row, or none.
std::unique_ptr<TOxalDataSet> phraseRecords(const QStringList &row)
{
    auto records = std::make_unique<TOxalDataSet>();
    for (const QString &column : {u"SCO_STR1"_s, u"SCO_MSTR1"_s, u"SCO_SSTR1"_s})
        records->addField(column, TOxalFieldType::String, 100);
    records->open();
    if (!row.isEmpty()) {
        records->append();
        for (int column = 0; column < row.size(); ++column)
            records->field(column)->setString(row.at(column));
        records->post();
    }
    return records;
}

// The office's settings rows as T_DBINI holds them.
std::unique_ptr<TOxalDataSet> phraseSettingsRows()
{
    auto rows = std::make_unique<TOxalDataSet>();
    rows->addField(u"INI_ID"_s, TOxalFieldType::Integer);
    for (const QString &column : {u"INI_SECTION"_s, u"INI_VAR"_s, u"INI_VALUE"_s, u"INI_TYPE"_s})
        rows->addField(column, TOxalFieldType::String, 200);
    for (const QString &column : {u"INI_ATTR"_s, u"INI_USER_INS"_s, u"INI_USER_UPD"_s})
        rows->addField(column, TOxalFieldType::Integer);
    rows->open();
    return rows;
}

} // namespace

// The search key of a person's name, the phrases with which documents name
// a person, and the grouping of a phone's digits.
class TestPersonPhrases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void namePhrase_data();
    void namePhrase();
    void motherWordFromTheSettings();
    void addressPhrase_data();
    void addressPhrase();
    void identityPhrase_data();
    void identityPhrase();
    void nameKey_data();
    void nameKey();
    void naturalKeyIsCutBeforeNormalising();
    void companyNameIsNotCut();
    void phoneDigits_data();
    void phoneDigits();

private:
    // The connecting words of `rows` (their defaults when it has none).
    void applySettings(TOxalDataSet &rows);

    TVell_ApplInfo m_info;
    std::unique_ptr<TOxalDataSet> m_persons = phrasePersons();
};

void TestPersonPhrases::initTestCase()
{
    m_info.Init_Info();
    Vell_ApplInfo = &m_info;
    applySettings(*phraseSettingsRows());
}

void TestPersonPhrases::cleanupTestCase()
{
    Vell_ApplInfo = nullptr;
}

void TestPersonPhrases::applySettings(TOxalDataSet &rows)
{
    Vell_Apply_DbIniSettings(m_info, rows);
}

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

void TestPersonPhrases::namePhrase_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("grammaticalCase");
    QTest::addColumn<QStringList>("names"); // surname, first name, father, mother, spouse
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("phrase");
    const QStringList woman{u"Γεωργίου"_s, u"Αικατερίνη"_s, u"Ιωάννης"_s, u"Ελένη"_s, u"Ανδρέας"_s};
    const QStringList man{u"Μαυρίδης"_s, u"Κωνσταντίνος"_s, u"Αθανάσιος"_s, u"Μαρία"_s, QString()};
    const QStringList onlyMother{u"Μαυρίδης"_s, u"Κωνσταντίνος"_s, QString(), u"Μαρία"_s, QString()};
    QTest::newRow("first name first, undeclined") << 1 << 1 << man << 2 << u"Κωνσταντίνος Μαυρίδης"_s;
    QTest::newRow("everyone in the genitive")
        << 2 << 2 << woman << 1 + 4 + 8 + 16 << u"Γεωργίου Αικατερίνης του Ιωάννη και της Ελένης, συζ. Ανδρέα"_s;
    QTest::newRow("a man in the genitive with his parents")
        << 1 << 2 << man << 1 + 4 + 8 << u"Μαυρίδη Κωνσταντίνου του Αθανάσιου και της Μαρίας"_s;
    QTest::newRow("only the mother asked for") << 1 << 1 << onlyMother << 1 + 8
                                               << u"Μαυρίδης Κωνσταντίνος της Μαρίας"_s;
    QTest::newRow("both parents asked for, only the mother known")
        << 1 << 1 << onlyMother << 1 + 4 + 8 << u"Μαυρίδης Κωνσταντίνος της Μαρίας"_s;
    QTest::newRow("only the father asked for") << 1 << 1 << man << 2 + 4
                                               << u"Κωνσταντίνος Μαυρίδης του Αθανάσιου"_s;
    QTest::newRow("the spouse alone") << 2 << 1 << woman << 2 + 16 << u"Αικατερίνη Γεωργίου συζ. Ανδρέα"_s;
    QTest::newRow("names not asked for are left out") << 2 << 1 << woman << 1 << u"Γεωργίου Αικατερίνη"_s;
    QTest::newRow("the accusative") << 1 << 4 << man << 2 << u"Κωνσταντίνο Μαυρίδη"_s;
    QTest::newRow("a woman's accusative") << 2 << 4 << woman << 2 << u"Αικατερίνη Γεωργίου"_s;
    QTest::newRow("sex code 5 takes masculine forms")
        << 5 << 2 << QStringList{u"Παπαδάκης"_s, u"Γιάννης"_s} << 2 << u"Γιάννη Παπαδάκη"_s;
    QTest::newRow("no sex code takes masculine forms")
        << 0 << 2 << QStringList{u"Παπαδάκης"_s, u"Γιάννης"_s} << 1 << u"Παπαδάκη Γιάννη"_s;
    QTest::newRow("a company keeps its name") << 11 << 2 << QStringList{u"Τράπεζα Πειραιώς"_s, QString()} << 1
                                              << u"Τράπεζα Πειραιώς"_s;
    QTest::newRow("blanks around the names")
        << 2 << 2 << QStringList{u" Γεωργίου "_s, u"Αικατερίνη  "_s, u"  Ιωάννης"_s} << 2 + 4
        << u"Αικατερίνης Γεωργίου του Ιωάννη"_s;
}

void TestPersonPhrases::namePhrase()
{
    QFETCH(int, sex);
    QFETCH(int, grammaticalCase);
    QFETCH(QStringList, names);
    QFETCH(int, flags);
    QString phrase = u"old"_s;
    Vell_PersonNamePhrase(sex, grammaticalCase, names.value(0), phrase, names.value(4), names.value(3), names.value(2),
                          flags, names.value(1));
    QTEST(phrase, "phrase");
}

void TestPersonPhrases::motherWordFromTheSettings()
{
    const std::unique_ptr<TOxalDataSet> rows = phraseSettingsRows();
    DbWriteString(*rows, u"DIKOGR_MAIN"_s, u"KAI_THS_STR"_s, u"και της κ."_s);
    applySettings(*rows);
    QString phrase;
    Vell_PersonNamePhrase(2, 1, u"Γεωργίου"_s, phrase, {}, u"Ελένη"_s, u"Ιωάννης"_s, 1 + 4 + 8, u"Αικατερίνη"_s);
    applySettings(*phraseSettingsRows());
    QCOMPARE(phrase, u"Γεωργίου Αικατερίνη του Ιωάννη και της κ. Ελένης"_s);
}

void TestPersonPhrases::addressPhrase_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("grammaticalCase");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QString>("phrase");
    const int all = 1 + 2 + 4 + 32;
    QTest::newRow("the record in the nominative")
        << 2 << PhraseWoman << 1 << all << true << 0 << u"κάτοικος 20300 Λουτράκι, Θερμοπυλών 17"_s;
    QTest::newRow("case 0 is the nominative too")
        << 2 << PhraseWoman << 0 << all << true << 0 << u"κάτοικος 20300 Λουτράκι, Θερμοπυλών 17"_s;
    QTest::newRow("the genitive") << 1 << PhraseMan << 2 << all << true << 0
                                  << u"κατοίκου 20300 Λουτράκι, Θερμοπυλών 17"_s;
    QTest::newRow("another case has no leading word")
        << 1 << PhraseMan << 3 << all << true << 0 << u"20300 Λουτράκι, Θερμοπυλών 17"_s;
    QTest::newRow("flags 0 count as 7") << 2 << PhraseWoman << 1 << 0 << true << 0
                                        << u"20300 Λουτράκι, Θερμοπυλών 17"_s;
    QTest::newRow("the street word") << 2 << PhraseWoman << 1 << 1 + 2 + 64 << true << 0
                                     << u"Λουτράκι, οδός Θερμοπυλών 17"_s;
    QTest::newRow("the street alone") << 2 << PhraseWoman << 1 << 1 << true << 0 << u"Θερμοπυλών 17"_s;
    QTest::newRow("post code and city") << 2 << PhraseWoman << 1 << 2 + 4 << true << 0 << u"20300 Λουτράκι"_s;
    QTest::newRow("post code and street") << 2 << PhraseWoman << 1 << 1 + 4 << true << 0
                                          << u"20300 Θερμοπυλών 17"_s;
    QTest::newRow("a company in the genitive")
        << 11 << PhraseCompany << 2 << all << false << 8 + 1 << u"με έδρα 18531 Πειραιάς, Ακτή Ποσειδώνος 14"_s;
    QTest::newRow("a company in the nominative")
        << 11 << PhraseCompany << 1 << all << false << 8 + 1 << u"με έδρα 18531 Πειραιάς, Ακτή Ποσειδώνος 14"_s;
    QTest::newRow("no record: the home address")
        << 2 << PhraseWoman << 1 << all << false << 8 + 1 << u"κάτοικος 18531 Πειραιάς, Ερμού 8"_s;
    QTest::newRow("no record: the work address")
        << 1 << PhraseMan << 1 << all << false << 8 + 2 << u"κάτοικος 18535 Πειραιάς, Ακτή Μιαούλη 25"_s;
    QTest::newRow("no record: home before work")
        << 1 << PhraseMan << 1 << all << false << 8 + 2 + 1 << u"κάτοικος 18533 Πειραιάς, Γρηγορίου Λαμπράκη 140"_s;
    QTest::newRow("no record and no fallback") << 2 << PhraseWoman << 1 << all << false << 1 << u"Δεν βρέθηκε!"_s;
    QTest::newRow("an unknown person") << 1 << PhraseUnknownPerson << 1 << all << true << 8 + 1
                                       << u"Δεν βρέθηκε το Ατομο!"_s;
}

void TestPersonPhrases::addressPhrase()
{
    QFETCH(int, sex);
    QFETCH(int, person);
    QFETCH(int, grammaticalCase);
    QFETCH(int, flags);
    QFETCH(bool, withRecord);
    QFETCH(int, fallback);
    const std::unique_ptr<TOxalDataSet> records =
        phraseRecords(withRecord ? QStringList{u"Θερμοπυλών 17"_s, u"Λουτράκι"_s, u"20300"_s} : QStringList());
    QString phrase;
    Vell_PersonAddressPhrase(sex, person, grammaticalCase, phrase, flags, *records, *m_persons, u"Δ9"_s, fallback);
    QTEST(phrase, "phrase");
}

void TestPersonPhrases::identityPhrase_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("the record of the type") << 2 << PhraseWoman << u"ΑΔΤ"_s << true
                                            << u"ΑΝ112233 εκδόσεως Α.Τ. Πειραιά"_s;
    QTest::newRow("no record: the card columns") << 2 << PhraseWoman << u"ΑΔΤ"_s << false
                                                 << u"ΑΒ335172 εκδόσεως Τ.Α. Πειραιά"_s;
    QTest::newRow("DEFAULT: the card columns") << 1 << PhraseMan << u" DEFAULT "_s << true
                                               << u"ΑΙ902366 εκδόσεως Τ.Α. Νίκαιας"_s;
    QTest::newRow("a company has none") << 11 << PhraseCompany << u"ΑΔΤ"_s << true << QString();
    QTest::newRow("an unknown person") << 1 << PhraseUnknownPerson << u"ΑΔΤ"_s << true
                                       << u"Δεν βρέθηκε το Ατομο!"_s;
}

void TestPersonPhrases::identityPhrase()
{
    QFETCH(int, sex);
    QFETCH(int, person);
    QFETCH(QString, type);
    QFETCH(bool, withRecord);
    const std::unique_ptr<TOxalDataSet> records =
        phraseRecords(withRecord ? QStringList{u"ΑΝ112233 εκδόσεως Α.Τ. Πειραιά"_s} : QStringList());
    QString phrase = u"old"_s;
    Vell_PersonIdentityPhrase(sex, person, type, phrase, *records, *m_persons);
    QTEST(phrase, "phrase");
}

QTEST_MAIN(TestPersonPhrases)
#include "tst_PersonPhrases.moc"
