/*
 * Pins the exact text that the duration, chronometer and greeting functions return for chosen
 * inputs. Qt Test calls each _data slot to fill a table, then runs the slot of the same name once
 * per row, which fetches the columns by name and compares. The functions take different units:
 * fractional minutes, whole seconds, or days as a fraction. Grouping of thousands follows the
 * default locale, so init sets a known one before each row and cleanup puts the system locale
 * back.
 */
#include "Oxal_Durations.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestDurations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void formDuration_data();
    void formDuration();
    void formDurationGroupsThousandsByLocale_data();
    void formDurationGroupsThousandsByLocale();
    void durationInWords_data();
    void durationInWords();
    void minutesToMinSec_data();
    void minutesToMinSec();
    void secondsToDuration_data();
    void secondsToDuration();
    void chronoText_data();
    void chronoText();
    void chronoTextMs_data();
    void chronoTextMs();
    void greetings_data();
    void greetings();
};

namespace {
// The chronometer functions take days, so a row writes its length as a number of seconds times
// this. Half an hour is 1800 * Second, the same as the 1.0 / 48 used below.
constexpr double Second = 1.0 / 86400;
}

void TestDurations::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Runs after a row even when its comparison failed and left the test early, so a locale set inside
// a test cannot leak into the next one.
void TestDurations::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestDurations::formDuration_data()
{
    QTest::addColumn<bool>("withDays");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QString>("expected");
    // 0.05 minutes is 3 seconds, too little to show, and the next row expects the same of a small
    // negative value, with no minus sign.
    QTest::newRow("below a tenth") << true << 0.05 << u"00:00"_s;
    QTest::newRow("negative below a tenth") << false << -0.09 << u"00:00"_s;
    // Rounding to whole minutes comes before the split into hours: 59.6 becomes 60, which carries
    // to 01:00. Splitting first would give 00:60.
    QTest::newRow("rounded up to an hour, days") << true << 59.6 << u"01:00"_s;
    QTest::newRow("rounded up to an hour") << false << 59.6 << u"01:00"_s;
    // A tie goes to the even minute, so 2.5 gives 2. Rounding halves upwards would give 00:03.
    QTest::newRow("half rounds to even") << true << 2.5 << u"00:02"_s;
    // 1500 minutes is 1440 + 60. With days on, the day goes into brackets and one hour is left;
    // with days off, the same value is 1500 / 60 = 25 hours.
    QTest::newRow("a day and an hour") << true << 1500.0 << u"[1]01:00"_s;
    QTest::newRow("days as hours") << false << 1500.0 << u"25:00"_s;
    QTest::newRow("just below a day") << true << 1439.0 << u"23:59"_s;
}

void TestDurations::formDuration()
{
    QFETCH(bool, withDays);
    QFETCH(double, minutes);
    QFETCH(QString, expected);
    QCOMPARE(Get_FormDuration(withDays, minutes), expected);
}

void TestDurations::formDurationGroupsThousandsByLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // The test passes 90000 minutes, which is 1500 hours, just enough to need a group separator: a
    // comma in English, a point in Greek.
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << u"1,500:00"_s;
    QTest::newRow("Greek") << QLocale(QLocale::Greek, QLocale::Greece) << u"1.500:00"_s;
}

void TestDurations::formDurationGroupsThousandsByLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // Replaces the locale that init has just set, and must come before the call, which reads the
    // default locale.
    QLocale::setDefault(locale);
    QCOMPARE(Get_FormDuration(false, 90000), expected);
}

void TestDurations::durationInWords_data()
{
    QTest::addColumn<bool>("inWords");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QString>("expected");
    // 61 minutes is one hour and one minute. The hour word has a singular form, while the minute
    // word is the same for 1 as for 5.
    QTest::newRow("one hour") << true << false << 61.0 << u"1 ώρα, 1 λεπτά"_s;
    QTest::newRow("hours") << true << false << 125.0 << u"2 ώρες, 5 λεπτά"_s;
    QTest::newRow("minutes only") << true << false << 45.0 << u"45 λεπτά"_s;
    // 2 * 1440 + 3 minutes has no whole hours, so the hour part is left out and no comma stands
    // between days and minutes, unlike between hours and minutes.
    QTest::newRow("days and minutes") << true << false << 2.0 * 1440 + 3 << u"2 ημέρες 3 λεπτά"_s;
    QTest::newRow("zero in bold") << true << true << 0.0 << u"<b>Μηδενική Διάρκεια</b>"_s;
    // A duration that counts as zero gives the zero phrase even with inWords off, so this case is
    // decided before the choice between words and digits.
    QTest::newRow("zero plain") << false << false << 0.05 << u"Μηδενική Διάρκεια"_s;
    // Bold wraps only the numbers here, but the whole phrase in the zero case above. Without words
    // it has no effect, as the next row shows.
    QTest::newRow("bold numbers") << true << true << 61.0 << u"<b>1</b> ώρα, <b>1</b> λεπτά"_s;
    QTest::newRow("without words") << false << true << 125.0 << u"02:05"_s;
    QTest::newRow("without words, days as hours") << false << false << 1500.0 << u"25:00"_s;
}

void TestDurations::durationInWords()
{
    QFETCH(bool, inWords);
    QFETCH(bool, bold);
    QFETCH(double, minutes);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_DurationInWords(inWords, bold, minutes), expected);
}

void TestDurations::minutesToMinSec_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QString>("expected");
    // 0.019 minutes is 1.14 seconds, which rounding alone would show as 00:01. The expected 00:00
    // means that a lower limit applies first.
    QTest::newRow("below the limit") << 0.019 << u"00:00"_s;
    QTest::newRow("a second and a half rounds to even") << 2.5 / 60 << u"00:02"_s;
    QTest::newRow("minutes and seconds") << 1.25 << u"01:15"_s;
    // There is no hour part, so the minutes may pass 59 and take three digits.
    QTest::newRow("hours stay minutes") << 150.0 << u"150:00"_s;
}

void TestDurations::minutesToMinSec()
{
    QFETCH(double, minutes);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_MinutesToMinSec(minutes), expected);
}

void TestDurations::secondsToDuration_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");
    // Zero is a case of its own, without the 0h: that every other length under an hour carries in
    // this table.
    QTest::newRow("zero") << qint64(0) << u"00:00"_s;
    QTest::newRow("seconds") << qint64(59) << u"0h:00:59"_s;
    QTest::newRow("a minute and more") << qint64(75) << u"0h:01:15"_s;
    // 90061 is 86400 + 3600 + 60 + 1, so each part comes out as 1 and a mix-up between units would
    // show.
    QTest::newRow("a day and more") << qint64(90061) << u"{1}1h:01:01"_s;
    QTest::newRow("exactly a day") << qint64(86400) << u"{1}0h:00:00"_s;
}

void TestDurations::secondsToDuration()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_SecondsToDuration(seconds), expected);
}

void TestDurations::chronoText_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << u"00:00"_s;
    QTest::newRow("below half a second") << 0.4 * Second << u"00:00"_s;
    QTest::newRow("half an hour") << 1.0 / 48 << u"30:00"_s;
    // 3629 seconds is one hour, no minutes and 29 seconds, and the 29 snaps to 30.
    QTest::newRow("an hour and 29 seconds") << (3600 + 29) * Second << u"1h:00:30"_s;
    // The hour part is dropped when it is zero, even after a day prefix. Oxal_SecondsToDuration
    // differs and keeps it, as {1}0h:00:00.
    QTest::newRow("a whole day") << 1.0 << u"{1}00:00"_s;
    // Seconds near certain marks are moved onto them, but not by one common distance: 43 moves two
    // up to 45, while 8 stays although it is two below 10. The 01 in the last row stays as well.
    QTest::newRow("9 snaps to 10") << 9 * Second << u"00:10"_s;
    QTest::newRow("16 snaps to 15") << 16 * Second << u"00:15"_s;
    QTest::newRow("43 snaps to 45") << 43 * Second << u"00:45"_s;
    QTest::newRow("47 snaps to 45") << 47 * Second << u"00:45"_s;
    QTest::newRow("8 stays") << 8 * Second << u"00:08"_s;
    QTest::newRow("33 stays") << 33 * Second << u"00:33"_s;
    QTest::newRow("days and hours") << 1 + (2 * 3600 + 5 * 60 + 1) * Second << u"{1}2h:05:01"_s;
}

void TestDurations::chronoText()
{
    QFETCH(double, days);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_ChronoText(days), expected);
}

void TestDurations::chronoTextMs_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << u"00:00:000"_s;
    QTest::newRow("one millisecond") << Second / 1000 << u"00:00:001"_s;
    QTest::newRow("a second and a half") << 1.5 * Second << u"00:01:500"_s;
    QTest::newRow("an hour") << 3600 * Second << u"1h:00:00:000"_s;
    // 30 days is 2,592,000,000 milliseconds, more than the 2,147,483,647 a signed 32-bit integer
    // can hold, so the total needs a wider type.
    QTest::newRow("beyond 2^31 milliseconds") << 30.0 << u"{30}00:00:000"_s;
}

void TestDurations::chronoTextMs()
{
    QFETCH(double, days);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_ChronoTextMs(days), expected);
}

void TestDurations::greetings_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("greek");
    QTest::addColumn<QString>("english");
    // Rows come in pairs at the first and last hour of each greeting: 6 to 11, 12 to 15, 16 to 19,
    // 20 to 23, and 0 to 5.
    QTest::newRow("hour 6") << 6 << u"Καλημέρα"_s << u"Good Morning"_s;
    QTest::newRow("hour 11") << 11 << u"Καλημέρα"_s << u"Good Morning"_s;
    QTest::newRow("hour 12") << 12 << u"Kαλό Μεσημέρι"_s << u"Good Midday"_s;
    QTest::newRow("hour 15") << 15 << u"Kαλό Μεσημέρι"_s << u"Good Midday"_s;
    QTest::newRow("hour 16") << 16 << u"Καλό Απόγευμα"_s << u"Good Afternoon"_s;
    QTest::newRow("hour 19") << 19 << u"Καλό Απόγευμα"_s << u"Good Afternoon"_s;
    QTest::newRow("hour 20") << 20 << u"Καλό Βράδυ"_s << u"Good Night"_s;
    QTest::newRow("hour 23") << 23 << u"Καλό Βράδυ"_s << u"Good Night"_s;
    QTest::newRow("hour 0") << 0 << u"Καλό Ξενύχτι"_s << u"Good OverNight"_s;
    QTest::newRow("hour 5") << 5 << u"Καλό Ξενύχτι"_s << u"Good OverNight"_s;
    // Hours outside 0 to 23 are not an error; 24 and -1 fall through to the same greeting as the
    // small hours.
    QTest::newRow("hour 24") << 24 << u"Καλό Ξενύχτι"_s << u"Good OverNight"_s;
    QTest::newRow("hour -1") << -1 << u"Καλό Ξενύχτι"_s << u"Good OverNight"_s;
}

void TestDurations::greetings()
{
    QFETCH(int, hour);
    QFETCH(QString, greek);
    QFETCH(QString, english);
    QCOMPARE(Oxal_GreetingGr(hour), greek);
    QCOMPARE(Oxal_GreetingEn(hour), english);
}

// Supplies main with a QCoreApplication and no GUI. The class is declared in a .cpp file, so the
// moc output has to be included after it.
QTEST_GUILESS_MAIN(TestDurations)
#include "tst_Durations.moc"
