// The collection-address lookups of documents against the test office: the
// one-line variant by the row's further text, the two-line variant by the
// address types of a list, and the busy cursor that the list variant shows
// and always takes away again.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ServerError.h>
#include <Vell_DocLookups.h>

#include <QGuiApplication>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int DemoOpponent = 3;
// Persons whose rows lookupAddressRows makes up, each a small set built for particular rules of
// the lookups. DemoOpponent instead relies on rows the demo office already has.
constexpr int NoCityPerson = 901;
constexpr int RepeatedCityPerson = 902;
constexpr int ManyTypesPerson = 903;
constexpr int QuotedPerson = 904;
constexpr int ManyRowsPerson = 905;

struct TAddressRow
{
    int person;
    // Rows of type 9 are expected to be passed over by both lookups; the other rows here use 21 to
    // 29.
    int type;
    // What the two-line lookup compares with the alternatives of its list, such as Δ7.
    QString typeText;
    QString street;
    // The one-line lookup searches for its text inside this value: ΟΙΚΙΑ finds [ΟΙΚΙΑ]. Left
    // empty, it is stored as null, and so is an empty city.
    QString further;
    QString city;
    QString postCode;
    // Decides which of several matching rows counts, the newest being looked at first.
    QString inserted;
};

// Rows beside the demo office's, each with its own insertion time.
QList<TAddressRow> lookupAddressRows()
{
    QList<TAddressRow> rows{
        {NoCityPerson, 21, u"Δ0"_s, u"Πατησίων 112"_s, u"[ΟΙΚΙΑ]"_s, {}, u"11257"_s, u"2025-03-01 10:00:00"_s},
        {NoCityPerson, 22, u"Δ0"_s, u"Σταδίου 24"_s, u"[ΕΡΓ.]"_s, {}, u"10564"_s, u"2025-02-01 10:00:00"_s},
        {RepeatedCityPerson, 21, u"Δ1"_s, u"Εγνατίας 88"_s, {}, u"Εγνατίας 88"_s, u"54630"_s,
         u"2025-03-01 10:00:00"_s},
        {RepeatedCityPerson, 21, u"Δ1"_s, u" Τσιμισκή 10 "_s, u"[ΠΑΛΙΑ]"_s, u" Θεσσαλονίκη"_s, u" 54623 "_s,
         u"2025-02-01 10:00:00"_s},
        {ManyTypesPerson, 23, u"Δ3"_s, u"Βασ. Όλγας 5"_s, {}, u"Θεσσαλονίκη"_s, u"54640"_s, u"2025-05-01 10:00:00"_s},
        {ManyTypesPerson, 27, u"Δ7"_s, u"Μοναστηρίου 120"_s, {}, u"Θεσσαλονίκη"_s, u"54627"_s,
         u"2025-02-01 10:00:00"_s},
        {ManyTypesPerson, 28, u"Δ8"_s, u"Λαγκαδά 40"_s, {}, u"Θεσσαλονίκη"_s, u"56430"_s, u"2025-04-01 10:00:00"_s},
        {ManyTypesPerson, 29, u"Δ9"_s, u"Ολύμπου 3"_s, {}, u"Κατερίνη"_s, {}, u"2025-01-01 10:00:00"_s},
        {ManyTypesPerson, 9, u"Δ6"_s, u"Παραλία 1"_s, {}, u"Κατερίνη"_s, u"60100"_s, u"2025-06-01 10:00:00"_s},
        {QuotedPerson, 21, u"Δ0"_s, u"Κολοκοτρώνη 99"_s, u"c/o O'Brien"_s, u"Πειραιάς"_s, u"18535"_s,
         u"2025-01-01 10:00:00"_s},
        {QuotedPerson, 22, u"Δ0"_s, u"Ηρώων Πολυτεχνείου 7"_s, u"[ΕΡΓ.] O'Brien & Co"_s, u"Πειραιάς"_s,
         u"18536"_s, u"2025-03-01 10:00:00"_s},
        {QuotedPerson, 9, u"ΚΙΝΗΤΟ"_s, u"6900000000"_s, u"O'Brien"_s, u"Πειραιάς"_s, {}, u"2025-05-01 10:00:00"_s},
    };
    // Six rows of one type, only the oldest complete: beyond the five read.
    for (int day = 1; day <= 6; ++day)
        rows.append({ManyRowsPerson, 24, u"Δ4"_s, u"Ερμού %1"_s.arg(day), {}, day == 1 ? u"Αθήνα"_s : QString(),
                     u"10563"_s, u"2025-01-0%1 10:00:00"_s.arg(day)});
    return rows;
}

} // namespace

// Made once, the office and the logged-in station serve all the tests, which just read the rows
// inserted at the start. The lookups take no connection as an argument, so initTestCase points the
// global Appl_Info at the station before any of them is called.
class TestDocLookups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void oneLineAddress_data();
    void oneLineAddress();
    void twoLineAddress_data();
    void twoLineAddress();
    void cursorIsRestoredAfterAServerError();

private:
    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_station;
};

void TestDocLookups::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // Raised before use, so the first row gets SCO_ID 5001.
    int id = 5000;
    for (const TAddressRow &row : lookupAddressRows())
        m_office.execute(u"insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2,"
                         " SCO_MSTR1, SCO_SSTR1, SCO_WHEN_INS) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                         {++id, row.person, row.type, row.typeText, row.street,
                          row.further.isEmpty() ? QVariant() : QVariant(row.further),
                          row.city.isEmpty() ? QVariant() : QVariant(row.city), row.postCode, row.inserted});
    m_station = std::make_unique<TTestWorkstation>(m_office);
    QVERIFY(m_station->logInAsAdmin());
    Appl_Info = &m_station->info;
    Appl_Info->Appl_DataModule = &m_station->dm;
}

void TestDocLookups::cleanupTestCase()
{
    // Cleared before the station goes, because it points into the station object.
    Appl_Info = nullptr;
    m_station.reset();
}

void TestDocLookups::oneLineAddress_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    // The format is street, comma, post code, space, city. Without a city the space after the post
    // code stays, so the expected text ends in one.
    QTest::newRow("a row without a city") << NoCityPerson << u"ΟΙΚΙΑ"_s << u"Πατησίων 112, 11257 "_s;
    // The bracket occurs in both rows of this person; the one of March wins over the one of
    // February.
    QTest::newRow("the newest of the matching rows") << NoCityPerson << u"["_s << u"Πατησίων 112, 11257 "_s;
    // The parts are joined as stored: " 54623 ", the joining space and " Θεσσαλονίκη" give three
    // spaces in a row. The two-line lookup trims the same row.
    QTest::newRow("untrimmed parts") << RepeatedCityPerson << u"ΠΑΛΙΑ"_s << u" Τσιμισκή 10 ,  54623   Θεσσαλονίκη"_s;
    // The newest row has a null further text, which even an empty search text doesn't match, so
    // the older row is returned.
    QTest::newRow("an empty text passes over a row without a further text")
        << RepeatedCityPerson << QString() << u" Τσιμισκή 10 ,  54623   Θεσσαλονίκη"_s;
    QTest::newRow("a quote is only data") << QuotedPerson << u"c/o O'Brien"_s << u"Κολοκοτρώνη 99, 18535 Πειραιάς"_s;
    // Three rows contain O'Brien. The newest, of May, has type 9 and is passed over, which leaves
    // the one of March.
    QTest::newRow("a phone row is no address")
        << QuotedPerson << u"O'Brien"_s << u"Ηρώων Πολυτεχνείου 7, 18536 Πειραιάς"_s;
    QTest::newRow("the demo opponent's home") << DemoOpponent << u"ΟΙΚΙΑ"_s << u"Ερμού 8, 18531 Πειραιάς"_s;
    // A failed lookup returns this text as its result, so callers receive it where an address
    // would be.
    QTest::newRow("no row holds the text") << DemoOpponent << u"ΕΔΡΑ"_s << u"Not Found..."_s;
    QTest::newRow("a quote that matches nothing") << DemoOpponent << u"' or 1=1 --"_s << u"Not Found..."_s;
}

void TestDocLookups::oneLineAddress()
{
    QFETCH(int, person);
    QFETCH(QString, text);
    QTEST(Get_Coll_Addr_ByTypeStr(person, text), "address");
}

void TestDocLookups::twoLineAddress_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("address");
    // Here a row without a city is not accepted, though the one-line lookup takes the same rows.
    QTest::newRow("rows without a city") << NoCityPerson << u"Δ0"_s << 0 << u"Not Found..."_s;
    QTest::newRow("flag 1: empty when not found") << NoCityPerson << u"Δ0"_s << 1 << QString();
    // The newest row has its street repeated as the city, so the older one is used. Its parts are
    // trimmed and the two lines are joined by a carriage return.
    QTest::newRow("a city that repeats the street is passed over")
        << RepeatedCityPerson << u"Δ1"_s << 0 << u"Τσιμισκή 10\r54623 Θεσσαλονίκη"_s;
    QTest::newRow("an empty alternative is skipped")
        << ManyTypesPerson << u"Δ5||Δ7"_s << 0 << u"Μοναστηρίου 120\r54627 Θεσσαλονίκη"_s;
    // The list's order outranks the time: Δ7 was inserted in February and Δ8 in April, yet Δ7 is
    // returned because it comes first.
    QTest::newRow("the first alternative that gives an address")
        << ManyTypesPerson << u"Δ7|Δ8"_s << 0 << u"Μοναστηρίου 120\r54627 Θεσσαλονίκη"_s;
    QTest::newRow("in the list's order") << ManyTypesPerson << u"Δ8|Δ7"_s << 0 << u"Λαγκαδά 40\r56430 Θεσσαλονίκη"_s;
    // Without a post code the second line is the city alone, with no leading space.
    QTest::newRow("no post code") << ManyTypesPerson << u"Δ9"_s << 0 << u"Ολύμπου 3\rΚατερίνη"_s;
    QTest::newRow("only address rows") << ManyTypesPerson << u"Δ6"_s << 0 << u"Not Found..."_s;
    // Δ7 has a usable row but stands sixth, so it is never tried. In the next case it stands fifth
    // and is found.
    QTest::newRow("five alternatives at most") << ManyTypesPerson << u"Α|Β|Γ|Ε|Ζ|Δ7"_s << 0 << u"Not Found..."_s;
    QTest::newRow("the fifth alternative") << ManyTypesPerson << u"Α|Β|Γ|Ε|Δ7"_s << 0
                                           << u"Μοναστηρίου 120\r54627 Θεσσαλονίκη"_s;
    // The rows of 6 down to 2 January are read and have no city. The complete one, of 1 January,
    // would be the sixth.
    QTest::newRow("five rows at most") << ManyRowsPerson << u"Δ4"_s << 0 << u"Not Found..."_s;
    QTest::newRow("a quote is only data") << ManyTypesPerson << u"Δ'7"_s << 0 << u"Not Found..."_s;
    QTest::newRow("the demo opponent's Δ0 address") << DemoOpponent << u"Δ0"_s << 0 << u"Ερμού 8\r18531 Πειραιάς"_s;
    QTest::newRow("the demo opponent's Δ9 address")
        << DemoOpponent << u"Δ5|Δ9"_s << 0 << u"Θερμοπυλών 17\r20300 Λουτράκι"_s;
}

void TestDocLookups::twoLineAddress()
{
    QFETCH(int, person);
    QFETCH(QString, types);
    QFETCH(int, flags);
    // Starts with a text of its own, so that a lookup which never sets its result can't pass,
    // above all where an empty one is expected.
    QString address = u"old"_s;
    Get_Coll_Addr_ByTypeStrList(person, types, flags, address);
    QTEST(address, "address");
    // Holds for found and not found alike: no override cursor may be left behind.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestDocLookups::cursorIsRestoredAfterAServerError()
{
    QString address = u"old"_s;
    // A type text of 200 characters is expected to make the server raise an error, which leaves
    // the lookup as an exception. Neither the cursor nor the caller's text may show traces of the
    // failed call.
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, Get_Coll_Addr_ByTypeStrList(DemoOpponent, u"Δ"_s.repeated(200), 0,
                                                                           address));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(address, u"old"_s);
}

QTEST_MAIN(TestDocLookups)
#include "tst_DocLookups.moc"
