/*
 * Qt Test cases that pin down how TOxalIniFile turns typed values into ini text and back, and what
 * it does with missing, empty or malformed entries. Most cases put raw text into the file or write
 * through the class, then compare both the value read and the text left behind. That second check
 * separates the plain readers, which leave the file alone, from the ReadDef ones, which write the
 * default back. Raw access goes through short-lived TOxalBaseIniFile objects on the same path, so
 * the cases also depend on separate objects seeing each other's writes at once. Each case starts
 * in a new temporary folder.
 */
#include "Oxal_Colors.h"
#include "Oxal_DateTime.h"
#include "Oxal_IniFiles.h"
#include "Oxal_MessageRecorder.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

const QString S = QStringLiteral("SETS");

// Swaps the process-wide default QLocale for the length of a block. The member initialiser runs
// before the constructor body, so m_previous holds the default from before the change, and the
// destructor puts it back even when a failed QCOMPARE returns early from the test.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

} // namespace

// Qt Test runs the private slots as cases, and a slot named like another plus _data fills the
// table for it. Because init() runs again before each table row, rows can reuse the same key
// without seeing each other's values.
class TestIniFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void floatWhateverTheLocale_data();
    void floatWhateverTheLocale();
    void floatReaders();
    void readDefString();
    void readDefInteger_data();
    void readDefInteger();
    void readDefboolean_data();
    void readDefboolean();
    void dates();
    void readDefDateTime();
    void readDateTimeFallsBack();
    void times();
    void datePair_data();
    void datePair();
    void dateFromTo_data();
    void dateFromTo();
    void colorAndFont();
    void sectionList();
    void shorterListRemovesStaleKeys();
    void readDefStringsWithoutDefaults();
    void readDefStringsWithDefaults();
    void keyedLists();
    void intArrays();
    void sectionValues();
    void windowPositions();
    void malformedWindowTextShowsMessage();
    void currentSectionTwins();
    void writeBackOnReadOnlyFileKeepsDefault();
    void twoObjectsShareTheFile();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("settings.ini")); }
    // Returns the text in the file rather than a converted value. The mark "<absent>" keeps a
    // missing key apart from a key stored with empty text, a difference that several cases check.
    QString stored(const QString &ident, const QString &section = S) const
    {
        return TOxalBaseIniFile(path()).ReadString(section, ident, QStringLiteral("<absent>"));
    }
    // Writes through a temporary object while the test's own TOxalIniFile may already exist, so
    // the reads that follow also prove that the existing object picks up outside changes.
    void store(const QString &ident, const QString &value) const { TOxalBaseIniFile(path()).WriteString(S, ident, value); }

    // Replacing the pointer in init() destroys the previous QTemporaryDir, which by default
    // deletes its folder and the settings file in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestIniFiles::floatWhateverTheLocale_data()
{
    QTest::addColumn<QLocale>("writer");
    QTest::addColumn<QLocale>("reader");
    // The pairs mix locales with a decimal comma and a decimal point, so text that followed the
    // writer's locale would be misread under the reader's.
    QTest::newRow("greek to C") << QLocale(QLocale::Greek, QLocale::Greece) << QLocale::c();
    QTest::newRow("C to greek") << QLocale::c() << QLocale(QLocale::Greek, QLocale::Greece);
    QTest::newRow("german to english") << QLocale(QLocale::German, QLocale::Germany) << QLocale(QLocale::English, QLocale::UnitedStates);
}

void TestIniFiles::floatWhateverTheLocale()
{
    QFETCH(QLocale, writer);
    QFETCH(QLocale, reader);
    {
        // This inner block ends before the reader's locale is set, so the writer's scope has
        // already restored the default and the two never overlap.
        LocaleScope scope(writer);
        TOxalIniFile ini(path());
        ini.WriteFloat(S, QStringLiteral("Amount"), 1234.5);
        ini.WriteFloat(S, QStringLiteral("Rate"), 0.25);
    }
    // The decimal mark in the file is an underscore whatever the locale, there is no thousands
    // separator, and a zero before the mark is dropped: 1234.5 becomes 1234_5 and 0.25 becomes
    // _25.
    QCOMPARE(stored(QStringLiteral("Amount")), QStringLiteral("1234_5"));
    QCOMPARE(stored(QStringLiteral("Rate")), QStringLiteral("_25"));
    LocaleScope scope(reader);
    TOxalIniFile ini(path());
    QCOMPARE(ini.ReadFloat(S, QStringLiteral("Amount"), 0), 1234.5);
    QCOMPARE(ini.ReadDefFloat(S, QStringLiteral("Rate"), 0), 0.25);
}

void TestIniFiles::floatReaders()
{
    TOxalIniFile ini(path());
    // The reader takes a grave accent as a decimal mark too, although WriteFloat produces an
    // underscore.
    store(QStringLiteral("Grave"), QStringLiteral("1234`5"));
    QCOMPARE(ini.ReadFloat(S, QStringLiteral("Grave"), 0), 1234.5);
    store(QStringLiteral("Bad"), QStringLiteral("lots"));
    // ReadFloat returns 7.5 for unreadable text and leaves "lots" in place, while ReadDefFloat
    // returns the same value and replaces the text with 7_5. The absent key below follows the same
    // split.
    QCOMPARE(ini.ReadFloat(S, QStringLiteral("Bad"), 7.5), 7.5);
    QCOMPARE(stored(QStringLiteral("Bad")), QStringLiteral("lots"));
    QCOMPARE(ini.ReadDefFloat(S, QStringLiteral("Bad"), 7.5), 7.5);
    QCOMPARE(stored(QStringLiteral("Bad")), QStringLiteral("7_5"));
    QCOMPARE(ini.ReadFloat(S, QStringLiteral("Absent"), 2.5), 2.5);
    QCOMPARE(stored(QStringLiteral("Absent")), QStringLiteral("<absent>"));
    QCOMPARE(ini.ReadDefFloat(S, QStringLiteral("Absent"), 2.5), 2.5);
    QCOMPARE(stored(QStringLiteral("Absent")), QStringLiteral("2_5"));
    // Zero is stored as a real "0", unlike zero dates and times, which are stored as empty text.
    // Reading it with default 5 must therefore give 0.
    ini.WriteFloat(S, QStringLiteral("Zero"), 0);
    QCOMPARE(stored(QStringLiteral("Zero")), QStringLiteral("0"));
    QCOMPARE(ini.ReadFloat(S, QStringLiteral("Zero"), 5), 0.0);
}

void TestIniFiles::readDefString()
{
    TOxalIniFile ini(path());
    QCOMPARE(ini.ReadDefString(S, QStringLiteral("Host"), QStringLiteral("server1")), QStringLiteral("server1"));
    QCOMPARE(stored(QStringLiteral("Host")), QStringLiteral("server1"));
    // A key that exists with empty text counts as missing for ReadDefString: the default is
    // returned and also written over the empty value.
    store(QStringLiteral("Empty"), QString());
    QCOMPARE(ini.ReadDefString(S, QStringLiteral("Empty"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(stored(QStringLiteral("Empty")), QStringLiteral("x"));
    store(QStringLiteral("Set"), QStringLiteral("mine"));
    // The key was stored as "Set" and is asked for as "set", so key lookup must ignore case;
    // otherwise the default "x" would come back.
    QCOMPARE(ini.ReadDefString(S, QStringLiteral("set"), QStringLiteral("x")), QStringLiteral("mine"));
}

void TestIniFiles::readDefInteger_data()
{
    QTest::addColumn<QString>("value"); // "<absent>": no key
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("absent") << "<absent>" << 9000 << "9000";
    QTest::newRow("not a number") << "abc" << 9000 << "9000";
    QTest::newRow("empty") << "" << 9000 << "9000";
    QTest::newRow("number") << "10021" << 10021 << "10021";
    // Hexadecimal text is accepted, and since the read succeeds the file keeps "0x10" instead of
    // being rewritten as 16.
    QTest::newRow("hexadecimal") << "0x10" << 16 << "0x10";
    // This one number is treated as no value even though it parses as an integer, so the default
    // 9000 is returned and stored over it. A setting can't hold it through ReadDefInteger.
    QTest::newRow("the absence mark") << "-314159265" << 9000 << "9000";
}

void TestIniFiles::readDefInteger()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    QFETCH(QString, storedAfter);
    // Skipping the store leaves the key truly missing, because the folder is new for this row.
    if (value != QLatin1String("<absent>"))
        store(QStringLiteral("Port"), value);
    TOxalIniFile ini(path());
    QCOMPARE(ini.ReadDefInteger(S, QStringLiteral("Port"), 9000), expected);
    QCOMPARE(stored(QStringLiteral("Port")), storedAfter);
}

void TestIniFiles::readDefboolean_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("absent true") << "<absent>" << true << true << "1";
    QTest::newRow("absent false") << "<absent>" << false << false << "0";
    QTest::newRow("one") << "1" << false << true << "1";
    // A number other than 1 gives false even when the default is true, and the file keeps it. Text
    // that isn't a number takes the default instead and is overwritten with 1 or 0, as in the next
    // row.
    QTest::newRow("two is false, not written") << "2" << true << false << "2";
    QTest::newRow("text is absent") << "yes" << true << true << "1";
}

void TestIniFiles::readDefboolean()
{
    QFETCH(QString, value);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    QFETCH(QString, storedAfter);
    if (value != QLatin1String("<absent>"))
        store(QStringLiteral("Flag"), value);
    TOxalIniFile ini(path());
    QCOMPARE(ini.ReadDefboolean(S, QStringLiteral("Flag"), def), expected);
    QCOMPARE(stored(QStringLiteral("Flag")), storedAfter);
}

void TestIniFiles::dates()
{
    TOxalIniFile ini(path());
    const TDateTime day = Oxal_EncodeDate(2017, 10, 5);
    const TDateTime fallback = Oxal_EncodeDate(2000, 1, 1);
    ini.WriteDate(S, QStringLiteral("Day"), day);
    QCOMPARE(stored(QStringLiteral("Day")), QStringLiteral("2017.10.05"));
    QCOMPARE(ini.ReadDate(S, QStringLiteral("Day"), fallback), day);
    // Date 0 stands for no date and is written as empty text. ReadDate then returns the fallback
    // without touching the file, while ReadDefDate stores the fallback as 2000.01.01.
    ini.WriteDate(S, QStringLiteral("None"), 0);
    QCOMPARE(stored(QStringLiteral("None")), QString());
    QCOMPARE(ini.ReadDate(S, QStringLiteral("None"), fallback), fallback);
    QCOMPARE(stored(QStringLiteral("None")), QString());
    QCOMPARE(ini.ReadDefDate(S, QStringLiteral("None"), fallback), fallback);
    QCOMPARE(stored(QStringLiteral("None")), QStringLiteral("2000.01.01"));
    // 30 February has the right shape but isn't a real date. Both date readers throw on it rather
    // than use the fallback, so callers must expect EOxalConvertError; ReadDateTime behaves
    // differently and falls back.
    store(QStringLiteral("Bad"), QStringLiteral("2017.02.30"));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, ini.ReadDate(S, QStringLiteral("Bad"), fallback));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, ini.ReadDefDate(S, QStringLiteral("Bad"), fallback));
}

void TestIniFiles::readDefDateTime()
{
    TOxalIniFile ini(path());
    store(QStringLiteral("When"), QStringLiteral("2017.03.05 14:07:00"));
    // A date-time is a floating-point sum of a date and a time of day, so the expected value is
    // built by adding the two encoded parts.
    QCOMPARE(ini.ReadDefDateTime(S, QStringLiteral("When"), 0), Oxal_EncodeDate(2017, 3, 5) + Oxal_EncodeTime(14, 7, 0, 0));
    const TDateTime fallback = Oxal_EncodeDate(2001, 2, 3) + Oxal_EncodeTime(4, 5, 6, 0);
    QCOMPARE(ini.ReadDefDateTime(S, QStringLiteral("Absent"), fallback), fallback);
    QCOMPARE(stored(QStringLiteral("Absent")), QStringLiteral("2001.02.03 04:05:06"));
    ini.WriteDateTime(S, QStringLiteral("Zero"), 0);
    QCOMPARE(stored(QStringLiteral("Zero")), QString());
}

void TestIniFiles::readDateTimeFallsBack()
{
    TOxalIniFile ini(path());
    const TDateTime fallback = Oxal_EncodeDate(2001, 2, 3);
    // The date half is valid, but the bad time makes the whole value fall back; the result is
    // 2001-02-03, not 2017-03-05. A date with no time at all is accepted and means the start of
    // that day.
    store(QStringLiteral("Bad"), QStringLiteral("2017.03.05 25:99"));
    QCOMPARE(ini.ReadDateTime(S, QStringLiteral("Bad"), fallback), fallback);
    store(QStringLiteral("DateOnly"), QStringLiteral("2017.03.05"));
    QCOMPARE(ini.ReadDateTime(S, QStringLiteral("DateOnly"), fallback), Oxal_EncodeDate(2017, 3, 5));
    QCOMPARE(ini.ReadDateTime(S, QStringLiteral("Absent"), fallback), fallback);
}

void TestIniFiles::times()
{
    TOxalIniFile ini(path());
    ini.WriteTime(S, QStringLiteral("At"), Oxal_EncodeTime(9, 30, 15, 0));
    QCOMPARE(stored(QStringLiteral("At")), QStringLiteral("09:30:15"));
    QCOMPARE(ini.ReadTime(S, QStringLiteral("At"), 0), Oxal_EncodeTime(9, 30, 15, 0));
    // Midnight is the value 0, so it is written as empty text and a later ReadTime returns its
    // default, here 0.5, instead of 0.
    ini.WriteTime(S, QStringLiteral("Zero"), 0);
    QCOMPARE(stored(QStringLiteral("Zero")), QString());
    QCOMPARE(ini.ReadTime(S, QStringLiteral("Zero"), 0.5), 0.5);
    store(QStringLiteral("Bad"), QStringLiteral("late"));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, ini.ReadTime(S, QStringLiteral("Bad"), 0));
}

void TestIniFiles::datePair_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    const double d1 = Oxal_EncodeDate(1999, 1, 1);
    const double d2 = Oxal_EncodeDate(1999, 12, 31);
    // An empty side is an open end and reads as 0, not as the default. A malformed side takes just
    // its own default, and without the two bars both defaults apply, even if the text is a valid
    // date.
    QTest::newRow("open start") << "||2017.05.31" << 0.0 << Oxal_EncodeDate(2017, 5, 31);
    QTest::newRow("malformed start") << "2017.13.01||2017.05.31" << d1 << Oxal_EncodeDate(2017, 5, 31);
    QTest::newRow("no bars") << "2017.05.31" << d1 << d2;
    QTest::newRow("absent") << "" << d1 << d2;
    QTest::newRow("both") << "2017.01.01||2017.05.31" << Oxal_EncodeDate(2017, 1, 1) << Oxal_EncodeDate(2017, 5, 31);
    QTest::newRow("malformed end") << "2017.01.01||soon" << Oxal_EncodeDate(2017, 1, 1) << d2;
}

void TestIniFiles::datePair()
{
    QFETCH(QString, value);
    QFETCH(double, first);
    QFETCH(double, second);
    store(QStringLiteral("Pair"), value);
    TOxalIniFile ini(path());
    // The start value -1 matches no expected result, so an output that ReadDatePair failed to set
    // would be noticed.
    TDateTime readFirst = -1, readSecond = -1;
    ini.ReadDatePair(S, QStringLiteral("Pair"), Oxal_EncodeDate(1999, 1, 1), Oxal_EncodeDate(1999, 12, 31), readFirst, readSecond);
    QCOMPARE(readFirst, first);
    QCOMPARE(readSecond, second);
    // The pair is written and read again with the defaults 1 and 2, which no row expects. A side
    // that fell back instead of surviving the round trip, including an open start of 0, would fail
    // the comparison.
    ini.WriteDatePair(S, QStringLiteral("Again"), readFirst, readSecond);
    ini.ReadDatePair(S, QStringLiteral("Again"), 1, 2, readFirst, readSecond);
    QCOMPARE(readFirst, first);
    QCOMPARE(readSecond, second);
}

void TestIniFiles::dateFromTo_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("mode");
    const double defFrom = Oxal_EncodeDate(2000, 1, 1);
    const double defTo = Oxal_EncodeDate(2000, 12, 31);
    const double from = Oxal_EncodeDate(2017, 1, 1);
    const double to = Oxal_EncodeDate(2017, 12, 31);
    // The number in parentheses is the mode, stored as the enum's integer value: (1) reads as
    // oxalptNotBetween. With no number, or one that can't be read, the mode is the default passed
    // in, oxalptIsNull here.
    QTest::newRow("not between") << "2017.01.01||2017.12.31(1)" << from << to << int(oxalptNotBetween);
    QTest::newRow("no mode") << "2017.01.01||2017.12.31" << from << to << int(oxalptIsNull);
    QTest::newRow("no dates") << "||(2)" << 0.0 << 0.0 << int(oxalptIsNull);
    QTest::newRow("mode not a number") << "2017.01.01||2017.12.31(x)" << from << to << int(oxalptIsNull);
    // The mode isn't checked against the named enum values: 7 is kept and must survive being
    // written again, so code that switches on HowUseRange can meet values without a name.
    QTest::newRow("mode kept outside range") << "2017.01.01||2017.12.31(7)" << from << to << 7;
    QTest::newRow("no bars") << "2017.01.01" << defFrom << defTo << int(oxalptIsNull);
    // Dates and mode are judged separately. Both dates fall back here, yet the (0) is still read
    // as oxalptBetween.
    QTest::newRow("malformed sides") << "2017.99.01||later(0)" << defFrom << defTo << int(oxalptBetween);
}

void TestIniFiles::dateFromTo()
{
    QFETCH(QString, value);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, mode);
    store(QStringLiteral("Range"), value);
    TOxalIniFile ini(path());
    TOxalDateRangeValues range;
    ini.ReadDateFromTo(S, QStringLiteral("Range"), range, Oxal_EncodeDate(2000, 1, 1), Oxal_EncodeDate(2000, 12, 31), oxalptIsNull);
    QCOMPARE(range.DateFrom, from);
    QCOMPARE(range.DateTo, to);
    QCOMPARE(int(range.HowUseRange), mode);
    ini.WriteDateFromTo(S, QStringLiteral("Copy"), range);
    TOxalDateRangeValues copy;
    // The defaults differ from those of the first read, so dates that fell back would show up as 1
    // or 2.
    ini.ReadDateFromTo(S, QStringLiteral("Copy"), copy, 1, 2, oxalptBetween);
    QCOMPARE(copy.DateFrom, from);
    QCOMPARE(copy.DateTo, to);
    QCOMPARE(int(copy.HowUseRange), mode);
}

void TestIniFiles::colorAndFont()
{
    TOxalIniFile ini(path());
    // Colours are written as a dollar sign and eight hexadecimal digits, so 0xE8FFFF is padded to
    // $00E8FFFF. Text that isn't a colour, like a missing key, yields the caller's default.
    ini.WriteColor(S, QStringLiteral("Back"), 0xE8FFFF);
    QCOMPARE(stored(QStringLiteral("Back")), QStringLiteral("$00E8FFFF"));
    QCOMPARE(ini.ReadColor(S, QStringLiteral("Back"), clRed), TColor(0xE8FFFF));
    store(QStringLiteral("Bad"), QStringLiteral("reddish"));
    QCOMPARE(ini.ReadColor(S, QStringLiteral("Bad"), clRed), clRed);
    QCOMPARE(ini.ReadColor(S, QStringLiteral("Absent"), clBtnFace), clBtnFace);

    const TOxalFont bold{QStringLiteral("Tahoma"), 8, fsBold, clWindowText};
    ini.WriteFont(S, QStringLiteral("Font"), bold);
    // The font text is name, size, four style digits and colour. Bold sets the first digit, and a
    // system colour is written by name rather than number.
    QCOMPARE(stored(QStringLiteral("Font")), QStringLiteral("Tahoma,8,1000,clWindowText"));
    TOxalFont font;
    ini.ReadFont(S, QStringLiteral("Font"), font);
    QCOMPARE(font, bold);
    // The style part has three digits instead of four. The whole text is rejected, so the font
    // keeps all its earlier fields, though the name, size and colour could be read on their own.
    store(QStringLiteral("BadFont"), QStringLiteral("Tahoma,8,100,clRed"));
    const TOxalFont before{QStringLiteral("Courier"), 10, fsItalic, clBlue};
    font = before;
    ini.ReadFont(S, QStringLiteral("BadFont"), font);
    QCOMPARE(font, before);
}

void TestIniFiles::sectionList()
{
    TOxalIniFile ini(path());
    // The empty middle line, the Greek letters and the equals sign inside a value must all survive
    // the round trip. Lines are numbered from 1 under STR_ keys, and ItemsCount holds how many
    // there are.
    const QStringList lines{QStringLiteral("πρώτη"), QString(), QStringLiteral("τρίτη = με ίσον")};
    ini.WriteStrings(S, lines);
    QCOMPARE(stored(QStringLiteral("ItemsCount")), QStringLiteral("3"));
    QCOMPARE(stored(QStringLiteral("STR_1")), QStringLiteral("πρώτη"));
    QStringList read{QStringLiteral("old")};
    ini.ReadStrings(S, read);
    QCOMPARE(read, lines);
    // Reading replaces the list rather than adding to it, so a section that doesn't exist leaves
    // it empty.
    ini.ReadStrings(QStringLiteral("Nothing"), read);
    QVERIFY(read.isEmpty());
}

void TestIniFiles::shorterListRemovesStaleKeys()
{
    TOxalIniFile ini(path());
    // Going from five lines to two must delete STR_3 to STR_5 and nothing else; the unrelated key
    // in the same section stays.
    ini.WriteStrings(S, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    store(QStringLiteral("Other"), QStringLiteral("kept"));
    ini.WriteStrings(S, {QStringLiteral("a"), QStringLiteral("b")});
    for (const char *stale : {"STR_3", "STR_4", "STR_5"})
        QCOMPARE(stored(QLatin1String(stale)), QStringLiteral("<absent>"));
    QCOMPARE(stored(QStringLiteral("Other")), QStringLiteral("kept"));
    QStringList read;
    ini.ReadStrings(S, read);
    QCOMPARE(read, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The four keys left are ItemsCount, STR_1, STR_2 and Other.
    QCOMPARE(TOxalBaseIniFile(path()).ReadSection(S).size(), 4);
}

void TestIniFiles::readDefStringsWithoutDefaults()
{
    TOxalIniFile ini(path());
    QStringList list{QStringLiteral("old")};
    // With no defaults given, the caller gets an empty list while the file receives a one-line
    // sample entry. The returned list and the stored one therefore differ after this first call.
    ini.ReadDefStrings(S, list);
    QVERIFY(list.isEmpty());
    QCOMPARE(stored(QStringLiteral("ItemsCount")), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("STR_1")), QStringLiteral("Data Of Line1"));
}

void TestIniFiles::readDefStringsWithDefaults()
{
    TOxalIniFile ini(path());
    const QStringList defaults{QStringLiteral("x"), QStringLiteral("y")};
    QStringList list;
    ini.ReadDefStrings(S, list, &defaults);
    QCOMPARE(list, defaults);
    QCOMPARE(stored(QStringLiteral("STR_2")), QStringLiteral("y"));
    // Once the section holds a list, the defaults are ignored: one stored line wins over two
    // default lines.
    ini.WriteStrings(S, {QStringLiteral("z")});
    ini.ReadDefStrings(S, list, &defaults);
    QCOMPARE(list, QStringList{QStringLiteral("z")});
}

void TestIniFiles::keyedLists()
{
    TOxalIniFile ini(path());
    // The keyed form puts the key name in front of the count and line keys (Cols_cnt, Cols_lin_1),
    // so several lists can share a section. Shrinking Cols below removes its own surplus lines and
    // leaves Rows readable.
    ini.WriteStrings(S, QStringLiteral("Cols"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ini.WriteStrings(S, QStringLiteral("Rows"), {QStringLiteral("r")});
    QCOMPARE(stored(QStringLiteral("Cols_cnt")), QStringLiteral("3"));
    QCOMPARE(stored(QStringLiteral("Cols_lin_3")), QStringLiteral("c"));
    ini.WriteStrings(S, QStringLiteral("Cols"), {QStringLiteral("a")});
    QCOMPARE(stored(QStringLiteral("Cols_lin_2")), QStringLiteral("<absent>"));
    QStringList list;
    ini.ReadStrings(S, QStringLiteral("cols"), list);
    QCOMPARE(list, QStringList{QStringLiteral("a")});
    ini.ReadStrings(S, QStringLiteral("Rows"), list);
    QCOMPARE(list, QStringList{QStringLiteral("r")});
    // Unlike the section-wide form, the keyed form without defaults stores a count of 0 and no
    // sample line.
    ini.ReadDefStrings(S, QStringLiteral("New"), list);
    QVERIFY(list.isEmpty());
    QCOMPARE(stored(QStringLiteral("New_cnt")), QStringLiteral("0"));
    const QStringList defaults{QStringLiteral("d")};
    // The count of 0 stored by the call above doesn't block later defaults: an empty stored list
    // is treated as missing, so "d" is returned and written.
    ini.ReadDefStrings(S, QStringLiteral("New"), list, &defaults);
    QCOMPARE(list, defaults);
    QCOMPARE(stored(QStringLiteral("New_lin_1")), QStringLiteral("d"));
}

void TestIniFiles::intArrays()
{
    TOxalIniFile ini(path());
    // A negative number and the largest 32-bit signed integer check that sign and full range
    // survive. Writing a shorter array afterwards must remove the surplus INT_ keys, as with the
    // string lists.
    ini.WriteIntArray(S, {5, -3, 0x7FFFFFFF});
    QCOMPARE(stored(QStringLiteral("INT_2")), QStringLiteral("-3"));
    TOxalIntegerArray read{1};
    ini.ReadIntArray(S, read);
    QCOMPARE(read, (TOxalIntegerArray{5, -3, 0x7FFFFFFF}));
    ini.WriteIntArray(S, {9});
    QCOMPARE(stored(QStringLiteral("INT_2")), QStringLiteral("<absent>"));
    const QString other = QStringLiteral("Other");
    ini.ReadDefIntArray(other, read, {4, 2});
    QCOMPARE(read, (TOxalIntegerArray{4, 2}));
    QCOMPARE(stored(QStringLiteral("INT_2"), other), QStringLiteral("2"));
    // An element that can't be read becomes 0 and keeps its place, so {4, 2} reads as {4, 0} and
    // the later indexes don't shift.
    TOxalBaseIniFile(path()).WriteString(other, QStringLiteral("INT_2"), QStringLiteral("x"));
    ini.ReadDefIntArray(other, read, {});
    QCOMPARE(read, (TOxalIntegerArray{4, 0}));
}

void TestIniFiles::sectionValues()
{
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is written by hand to fix its exact layout, and closed before the ini object reads
    // it so that no bytes remain in QFile's buffer.
    file.write("[Progs]\nCount=2\nP1=word\nP2=excel\n");
    file.close();
    TOxalIniFile ini(path());
    QStringList values{QStringLiteral("old")};
    // The result holds values without their keys, in file order, and the section name matches
    // regardless of case. ReadSectionClearAnsiValues differs by leaving out the value of the Count
    // line.
    ini.ReadSectionValuesAnsi(QStringLiteral("progs"), values);
    QCOMPARE(values, (QStringList{QStringLiteral("2"), QStringLiteral("word"), QStringLiteral("excel")}));
    ini.ReadSectionClearAnsiValues(QStringLiteral("Progs"), values);
    QCOMPARE(values, (QStringList{QStringLiteral("word"), QStringLiteral("excel")}));
    ini.ReadSectionClearAnsiValues(QStringLiteral("None"), values);
    QVERIFY(values.isEmpty());
}

void TestIniFiles::windowPositions()
{
    TOxalIniFile ini(path());
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    ini.WriteWinPosSize(S, QStringLiteral("Win"), &window);
    // The text is left, top, client width, client height. Left and top are taken from the window
    // itself, since x() and y() include a window frame if there is one.
    QCOMPARE(stored(QStringLiteral("Win")), QStringLiteral("%1,%2,300,200").arg(window.x()).arg(window.y()));

    store(QStringLiteral("Other"), QStringLiteral("50,60,640,0"));
    ini.ReadWinPosSize(S, QStringLiteral("Other"), &window);
    QCOMPARE(window.pos(), QPoint(50, 60));
    QCOMPARE(window.size(), QSize(640, 200)); // a client height of 0 leaves the height

    // The overload with a default text uses it for a missing key and also for a malformed one.
    // With "1,2" stored, the full default 7,8,110,95 applies and the two readable numbers are not
    // mixed in.
    ini.ReadWinPosSize(S, QStringLiteral("Absent"), QStringLiteral("5,6,100,90"), &window);
    QCOMPARE(window.geometry(), QRect(5, 6, 100, 90));
    store(QStringLiteral("Bad"), QStringLiteral("1,2"));
    ini.ReadWinPosSize(S, QStringLiteral("Bad"), QStringLiteral("7,8,110,95"), &window);
    QCOMPARE(window.geometry(), QRect(7, 8, 110, 95));

    // ReadWinSize ignores the position, so 900,900 has no effect and the window stays at 7,8. The
    // height of -1 leaves the current 95, as 0 does above.
    store(QStringLiteral("Size"), QStringLiteral("900,900,320,-1"));
    ini.ReadWinSize(S, QStringLiteral("Size"), &window);
    QCOMPARE(window.geometry(), QRect(7, 8, 320, 95));

    int t = 0, l = 0, cw = 0, ch = 0;
    store(QStringLiteral("Vars"), QStringLiteral("1,2,3,4"));
    // The output arguments are top before left, while the text has left first: "1,2,3,4" gives l =
    // 1 and t = 2. Swapping them in a call compiles without complaint.
    ini.ReadWinPosSizeIntoVars(S, QStringLiteral("Vars"), QStringLiteral("9,9,9,9"), t, l, cw, ch);
    QCOMPARE((QList<int>{l, t, cw, ch}), (QList<int>{1, 2, 3, 4}));
    ini.ReadWinPosSizeIntoVars(S, QStringLiteral("Bad"), QStringLiteral("5,6,7,8"), t, l, cw, ch);
    QCOMPARE((QList<int>{l, t, cw, ch}), (QList<int>{5, 6, 7, 8}));
    // When both the stored text and the default are malformed there is nothing left to use, so the
    // call throws.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, ini.ReadWinPosSizeIntoVars(S, QStringLiteral("Bad"), QStringLiteral("5"), t, l, cw, ch));
}

void TestIniFiles::malformedWindowTextShowsMessage()
{
    // The recorder has to exist before the reads, because it captures the messages they show.
    // Without a default text, these readers report malformed input by message instead of throwing.
    TOxalMessageRecorder recorder;
    TOxalIniFile ini(path());
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    store(QStringLiteral("Bad"), QStringLiteral("70,80"));
    ini.ReadWinPosSize(S, QStringLiteral("Bad"), &window);
    QCOMPARE(recorder.count(), 1);
    QCOMPARE(recorder.last().text, QStringLiteral("EConvertError in ReadWinPosSize function!"));
    QCOMPARE(window.pos(), QPoint(70, 20)); // left had its comma and is applied; top had none
    QCOMPARE(window.size(), QSize(300, 200));
    store(QStringLiteral("BadSize"), QStringLiteral("wide"));
    ini.ReadWinSize(S, QStringLiteral("BadSize"), &window);
    QCOMPARE(recorder.last().text, QStringLiteral("EConvertError in ReadWinSize function!"));
    QCOMPARE(window.size(), QSize(300, 200));
}

void TestIniFiles::currentSectionTwins()
{
    TOxalIniFile ini(path());
    // The methods with an S prefix take no section argument and use the one set here, so it must
    // be set first. Reading back through the ordinary methods shows that both forms share the same
    // keys.
    ini.SetCurrentIniSection(S);
    QCOMPARE(ini.SReadDefInteger(QStringLiteral("Count"), 3), 3);
    QCOMPARE(stored(QStringLiteral("Count")), QStringLiteral("3"));
    ini.SWriteFloat(QStringLiteral("X"), 1.5);
    QCOMPARE(ini.ReadFloat(S, QStringLiteral("X"), 0), 1.5);
    ini.SWriteStrings({QStringLiteral("one")});
    QStringList list;
    ini.ReadStrings(S, list);
    QCOMPARE(list, QStringList{QStringLiteral("one")});
}

void TestIniFiles::writeBackOnReadOnlyFileKeepsDefault()
{
    // The parent folders don't exist, so nothing can be written at this path. The ReadDef methods
    // must still return their defaults when the write-back fails, whereas the direct WriteInteger
    // call reports the failure by throwing.
    TOxalIniFile ini(m_dir->filePath(QStringLiteral("missing/folder/app.ini")));
    QCOMPARE(ini.ReadDefString(S, QStringLiteral("AS_HOST"), QStringLiteral("srv")), QStringLiteral("srv"));
    QCOMPARE(ini.ReadDefInteger(S, QStringLiteral("AS_PORT"), 9000), 9000);
    QCOMPARE(ini.ReadDefFloat(S, QStringLiteral("F"), 1.5), 1.5);
    QStringList list;
    ini.ReadDefStrings(S, list);
    QVERIFY(list.isEmpty());
    QVERIFY_THROWS_EXCEPTION(EOxalIniFileError, ini.WriteInteger(S, QStringLiteral("AS_PORT"), 1));
}

void TestIniFiles::twoObjectsShareTheFile()
{
    // Both objects are created before anything is written, so each later read by the other one
    // would fail if an object kept a private copy of the file from its construction.
    TOxalIniFile first(path());
    TOxalIniFile second(path());
    QCOMPARE(first.ReadDefInteger(S, QStringLiteral("Port"), 10021), 10021);
    QCOMPARE(second.ReadInteger(S, QStringLiteral("port"), 0), 10021);
    second.WriteStrings(S, QStringLiteral("Hosts"), {QStringLiteral("a"), QStringLiteral("b")});
    QStringList hosts;
    first.ReadStrings(S, QStringLiteral("Hosts"), hosts);
    QCOMPARE(hosts, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    first.WriteFloat(S, QStringLiteral("Rate"), 2.5);
    QCOMPARE(second.ReadFloat(S, QStringLiteral("Rate"), 0), 2.5);
}

// QTEST_MAIN supplies main() with the application object that the QWidget cases need. The moc
// output is included below because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestIniFiles)
#include "tst_IniFiles.moc"
