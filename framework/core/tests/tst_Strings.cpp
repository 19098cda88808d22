/*
 * Pins down the text format in which TOxalStrings keeps typed values, one name=value line per
 * entry, and what comes back when a value is read. The usual path is to write a value, compare the
 * raw line with the stored text, then read it again with a default that differs, so that a default
 * returned by mistake shows up. The ReadDef calls are also checked for storing their default when
 * the name is absent. The last tests turn to the integer ids that travel with the lines. Each test
 * builds its own list, so no entries pass from one to another.
 */
#include "Oxal_Colors.h"
#include "Oxal_DateTime.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_Strings.h"

#include <QLocale>
#include <QtTest>

class TestStrings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs the slots in the order declared here. A slot whose name ends in _data is not a
    // test itself: it fills the table for the slot of the same name, which then runs once per row.
    void firstWriteWins();
    void integers_data();
    void integers();
    void floats();
    void floatsWhateverTheLocale();
    void booleans();
    void datesAndTimes();
    void datePair();
    void lists();
    void readDefLists();
    void intArrays();
    void colourFontAndRectangle();
    void sectionPrefix();
    void objectIds();
    void objectIdRows_data();
    void objectIdRows();
    void noTargetListShowsMessage();
    void makeItWhereSQLKeepsIds();
};

// Writing a name twice appends a second line instead of replacing the first, and a read stops at
// the first match. The lower-case "a" finds "A", so names are matched without regard to case.
void TestStrings::firstWriteWins()
{
    TOxalStrings list;
    list.WriteInteger(QStringLiteral("A"), 1);
    list.WriteInteger(QStringLiteral("A"), 2);
    QCOMPARE(list.ReadInteger(QStringLiteral("a"), 0), 1);
    QCOMPARE(list.Lines(), (QStringList{QStringLiteral("A=1"), QStringLiteral("A=2")}));
}

// Both reads are given the default 5, so the rows show when it is used: for an empty or absent
// value, but not for text that is no number, which reads as 0.
void TestStrings::integers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("readDef");
    QTest::newRow("number") << "42" << 42 << 42;
    QTest::newRow("not a number reads 0") << "x" << 0 << 0;
    QTest::newRow("empty") << "" << 5 << 5;
    // The text "<absent>" is a marker for integers(), which then writes no line at all. That keeps
    // a missing name apart from a name with an empty value.
    QTest::newRow("absent") << "<absent>" << 5 << 5;
}

void TestStrings::integers()
{
    QFETCH(QString, stored);
    QFETCH(int, read);
    QFETCH(int, readDef);
    TOxalStrings list;
    if (stored != QLatin1String("<absent>"))
        list.WriteString(QStringLiteral("N"), stored);
    QCOMPARE(list.ReadInteger(QStringLiteral("N"), 5), read);
    QCOMPARE(list.ReadDefInteger(QStringLiteral("N"), 5), readDef);
}

// The decimal sign is stored as "_", so -12.125 becomes "-12_125". A zero is stored as plain "0"
// and must come back as 0, not as the default 5.
void TestStrings::floats()
{
    TOxalStrings list;
    list.WriteFloat(QStringLiteral("Zero"), 0);
    QCOMPARE(list.Lines().constLast(), QStringLiteral("Zero=0"));
    QCOMPARE(list.ReadFloat(QStringLiteral("Zero"), 5), 0.0);
    list.WriteFloat(QStringLiteral("Rate"), -12.125);
    QCOMPARE(list.Lines().constLast(), QStringLiteral("Rate=-12_125"));
    QCOMPARE(list.ReadFloat(QStringLiteral("Rate"), 5), -12.125);
    // Text that does not convert gives the default, unlike ReadInteger, which turns such text into
    // 0.
    list.WriteString(QStringLiteral("Grave"), QStringLiteral("1`5"));
    QCOMPARE(list.ReadFloat(QStringLiteral("Grave"), 5), 5.0); // the list reads "_" only
    QCOMPARE(list.ReadFloat(QStringLiteral("Absent"), 2.5), 2.5);
}

// The stored text must not depend on the locale: what a list made under Greek settings writes has
// to be readable by a list made under the C locale.
void TestStrings::floatsWhateverTheLocale()
{
    // A default-constructed QLocale copies the current default, so this must come before
    // setDefault to have something to go back to.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    TOxalStrings greek;
    greek.WriteFloat(QStringLiteral("X"), 1234.5);
    QLocale::setDefault(QLocale::c());
    TOxalStrings plain;
    plain.WriteString(QStringLiteral("X"), greek.ReadString(QStringLiteral("X"), QString()));
    // The default is restored before the comparisons, because a failing QCOMPARE returns from the
    // function at once and would leave the changed locale to the tests that follow.
    QLocale::setDefault(previous);
    // The separator is still the Greek comma although the default locale has changed since, so the
    // list keeps the one it was created with.
    QCOMPARE(greek.SysDecimalSep(), QLatin1Char(','));
    QCOMPARE(greek.Lines().constFirst(), QStringLiteral("X=1234_5"));
    QCOMPARE(greek.ReadFloat(QStringLiteral("X"), 0), 1234.5);
    QCOMPARE(plain.ReadFloat(QStringLiteral("X"), 0), 1234.5);
}

// A stored text that is not a recognised boolean reads as false even when the default is true; the
// default is for absent names. ReadDefboolean also appends its default, here as "New=0".
void TestStrings::booleans()
{
    TOxalStrings list;
    list.WriteBool(QStringLiteral("T"), true);
    list.WriteString(QStringLiteral("Text"), QStringLiteral("yes"));
    QVERIFY(list.ReadBool(QStringLiteral("T"), false));
    QVERIFY(!list.ReadBool(QStringLiteral("Text"), true));
    QVERIFY(!list.ReadDefboolean(QStringLiteral("New"), false));
    QCOMPARE(list.Lines().constLast(), QStringLiteral("New=0"));
}

void TestStrings::datesAndTimes()
{
    TOxalStrings list;
    const TDateTime fallback = Oxal_EncodeDate(2000, 1, 1);
    list.WriteDate(QStringLiteral("D"), Oxal_EncodeDate(2017, 10, 5));
    QCOMPARE(list.ReadDate(QStringLiteral("D"), 0), Oxal_EncodeDate(2017, 10, 5));
    // Date 0 stands for no date: after it is written, a read returns the fallback and not 0.
    list.WriteDate(QStringLiteral("None"), 0);
    QCOMPARE(list.ReadDate(QStringLiteral("None"), fallback), fallback);
    // Month 13 cannot be converted. ReadDate and ReadDefDate raise on it, while ReadDateTime
    // quietly returns the fallback, so the two families are not interchangeable for doubtful text.
    list.WriteString(QStringLiteral("Bad"), QStringLiteral("2017.13.13"));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, list.ReadDate(QStringLiteral("Bad"), fallback));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, list.ReadDefDate(QStringLiteral("Bad"), fallback));
    QCOMPARE(list.ReadDateTime(QStringLiteral("Bad"), fallback), fallback);
    QCOMPARE(list.ReadDefDateTime(QStringLiteral("New"), fallback), fallback);
    QCOMPARE(list.Lines().constLast(), QStringLiteral("New=2000.01.01 00:00:00"));
    list.WriteTime(QStringLiteral("T"), Oxal_EncodeTime(23, 1, 2, 0));
    QCOMPARE(list.Lines().constLast(), QStringLiteral("T=23:01:02"));
    QCOMPARE(list.ReadTime(QStringLiteral("T"), 0), Oxal_EncodeTime(23, 1, 2, 0));
    QCOMPARE(list.ReadTime(QStringLiteral("Absent"), 0.25), 0.25);
}

// Both dates share one line, each followed by "|", and a date of 0 is stored as nothing between
// the bars.
void TestStrings::datePair()
{
    TOxalStrings list;
    list.WriteDatePair(QStringLiteral("P"), Oxal_EncodeDate(2017, 1, 1), 0);
    QCOMPARE(list.Lines().constLast(), QStringLiteral("P=2017.01.01||"));
    // The start value -1 is neither a stored date nor a default, so a variable that the call
    // forgets to set makes the comparison fail.
    TDateTime first = -1, second = -1;
    list.ReadDatePair(QStringLiteral("P"), 7, 8, first, second);
    QCOMPARE(first, Oxal_EncodeDate(2017, 1, 1));
    // The second date reads as 0 and not as its default 8, because the name exists. The defaults 7
    // and 8 apply when the whole pair is absent.
    QCOMPARE(second, 0.0);
    list.ReadDatePair(QStringLiteral("Absent"), 7, 8, first, second);
    QCOMPARE(first, 7.0);
    QCOMPARE(second, 8.0);
}

// A list is stored as a count line followed by numbered lines from 1, so index 2 of Lines() holds
// item 2. The item "b = c" shows that a line is split at its first "=", and the empty last item
// survives because the count includes it.
void TestStrings::lists()
{
    TOxalStrings list;
    const QStringList lines{QStringLiteral("a"), QStringLiteral("b = c"), QString()};
    list.WriteStrings(QStringLiteral("L"), lines);
    QCOMPARE(list.Lines().constFirst(), QStringLiteral("L__Cnt=3"));
    QCOMPARE(list.Lines().at(2), QStringLiteral("L__2=b = c"));
    QStringList read;
    list.ReadStrings(QStringLiteral("L"), read);
    QCOMPARE(read, lines);
}

void TestStrings::readDefLists()
{
    TOxalStrings list;
    QStringList read;
    list.ReadDefStrings(QStringLiteral("L"), read, {QStringLiteral("d")});
    QCOMPARE(read, QStringList{QStringLiteral("d")});
    QCOMPARE(list.Lines(), (QStringList{QStringLiteral("L__Cnt=1"), QStringLiteral("L__1=d")}));
    // The first call stored its default, so the second finds a list of one item and ignores
    // "other".
    list.ReadDefStrings(QStringLiteral("L"), read, {QStringLiteral("other")});
    QCOMPARE(read, QStringList{QStringLiteral("d")});
}

void TestStrings::intArrays()
{
    TOxalStrings list;
    list.WriteIntArray(QStringLiteral("IDS"), {4, -5});
    TOxalIntegerArray read;
    list.ReadIntArray(QStringLiteral("IDS"), read);
    QCOMPARE(read, (TOxalIntegerArray{4, -5}));
    // The array still holds the two numbers of the previous read; they must be replaced by the
    // three defaults, not added to.
    list.ReadDefIntArray(QStringLiteral("Other"), read, {1, 2, 3});
    QCOMPARE(read, (TOxalIntegerArray{1, 2, 3}));
    QCOMPARE(list.ReadInteger(QStringLiteral("Other__Cnt"), 0), 3);
}

void TestStrings::colourFontAndRectangle()
{
    TOxalStrings list;
    list.WriteColor(QStringLiteral("C"), clInfoBk);
    QCOMPARE(list.ReadColor(QStringLiteral("C"), clRed), clInfoBk);
    list.WriteString(QStringLiteral("BadC"), QStringLiteral("pink"));
    QCOMPARE(list.ReadColor(QStringLiteral("BadC"), clRed), clRed);
    const TOxalFont font{QStringLiteral("DejaVu Sans"), 9, fsUnderline, clNavy};
    list.WriteFont(QStringLiteral("F"), font);
    TOxalFont read;
    list.ReadFont(QStringLiteral("F"), read);
    QCOMPARE(read, font);
    // The arguments go in as top, left, width, height, but the line holds left before top: 20, 10
    // is stored as "10,20".
    list.WriteRectPosSize(QStringLiteral("R"), 20, 10, 300, 200);
    QCOMPARE(list.Lines().constLast(), QStringLiteral("R=10,20,300,200"));
    int t = 0, l = 0, cw = 0, ch = 0;
    list.ReadRectPosSizeIntoVars(QStringLiteral("R"), QStringLiteral("0,0,0,0"), t, l, cw, ch);
    QCOMPARE((QList<int>{t, l, cw, ch}), (QList<int>{20, 10, 300, 200}));
    // "pink" is no rectangle, so the default text is parsed instead. It too has left first, hence
    // "1,2,3,4" gives top 2 and left 1.
    list.ReadRectPosSizeIntoVars(QStringLiteral("BadC"), QStringLiteral("1,2,3,4"), t, l, cw, ch);
    QCOMPARE((QList<int>{t, l, cw, ch}), (QList<int>{2, 1, 3, 4}));
}

// A section is just a prefix, "REMIND$$$", put before the name on both writing and reading. Once
// the section is cleared, the bare name "Days" no longer matches the line and the default comes
// back.
void TestStrings::sectionPrefix()
{
    TOxalStrings list;
    list.SetSection(QStringLiteral("REMIND"));
    list.WriteInteger(QStringLiteral("Days"), 3);
    QCOMPARE(list.Lines().constFirst(), QStringLiteral("REMIND$$$Days=3"));
    QCOMPARE(list.ReadInteger(QStringLiteral("Days"), 0), 3);
    list.SetSection(QString());
    QCOMPARE(list.ReadInteger(QStringLiteral("Days"), 0), 0);
}

// The ids come out in line order, joined by commas. A line added without an id counts as 0 and
// still takes its place, so positions match the lines.
void TestStrings::objectIds()
{
    TOxalStrings list;
    QCOMPARE(list.Get_Objects_IDS(), QString());
    list.AddObject(QStringLiteral("one"), 10);
    list.AddObject(QStringLiteral("two"), -101);
    list.Add(QStringLiteral("none"));
    QCOMPARE(list.Get_Objects_IDS(), QStringLiteral("10,-101,0"));
}

void TestStrings::objectIdRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("five by two") << 5 << 2 << QStringList{"1,2", "3,4", "5"};
    QTest::newRow("even split") << 4 << 2 << QStringList{"1,2", "3,4"};
    QTest::newRow("all in one") << 3 << 10 << QStringList{"1,2,3"};
    // A row size of 0 is taken as 1, so two ids give two rows.
    QTest::newRow("zero per row means one") << 2 << 0 << QStringList{"1", "2"};
    QTest::newRow("empty") << 0 << 3 << QStringList{};
}

void TestStrings::objectIdRows()
{
    QFETCH(int, count);
    QFETCH(int, perRow);
    QFETCH(QStringList, rows);
    TOxalStrings list;
    for (int i = 1; i <= count; ++i)
        list.AddObject(QString::number(i), i);
    // The target starts with a leftover line to prove that it is emptied first, also when there
    // are no ids to write.
    QStringList result{QStringLiteral("old")};
    list.Get_Objects_IDs_Strings(&result, perRow);
    QCOMPARE(result, rows);
}

// A null target is reported with one message instead of being written to. The recorder must exist
// before the call, so that it can catch the message.
void TestStrings::noTargetListShowsMessage()
{
    TOxalMessageRecorder recorder;
    TOxalStrings list;
    list.Get_Objects_IDs_Strings(nullptr, 2);
    QCOMPARE(recorder.count(), 1);
    QCOMPARE(recorder.last().text, QStringLiteral("Nil AStrings in TOxalStrings.Get_Objects_IDs_Strings!"));
}

// The blank line is dropped together with its id 12. The new "where" line gets id 0, and "and " is
// put before each condition after the first, while 11, 13 and 14 stay with their own lines.
void TestStrings::makeItWhereSQLKeepsIds()
{
    TOxalStrings list;
    list.AddObject(QStringLiteral("A=1"), 11);
    list.AddObject(QStringLiteral(" "), 12);
    list.AddObject(QStringLiteral("B=2"), 13);
    list.AddObject(QStringLiteral("C=3"), 14);
    list.MakeItWhereSQL();
    QCOMPARE(list.Lines(), (QStringList{QStringLiteral("where"), QStringLiteral("A=1"), QStringLiteral("and B=2"), QStringLiteral("and C=3")}));
    QCOMPARE(list.Get_Objects_IDS(), QStringLiteral("0,11,13,14"));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStrings)
#include "tst_Strings.moc"
