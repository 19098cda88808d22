/*
 * Runs the helpers that turn typed text into LIKE patterns and ID lists into SQL conditions
 * against tables of input and expected output. Each _data slot fills the rows, and the slot of the
 * same name runs once per row. The three pattern helpers treat quotes, stars and empty input
 * differently, so each has its own table. For ID lists the message raised is checked too, through
 * TOxalMessageRecorder.
 */
#include "Oxal_LangLib.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_SearchPatterns.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestSearchPatterns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void likePattern_data();
    void likePattern();
    void likePatternUpper_data();
    void likePatternUpper();
    void searchPatternUpper_data();
    void searchPatternUpper();
    void idListToSql_data();
    void idListToSql();
    void idListTakesEveryPart();
};

void TestSearchPatterns::likePattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quote left out, blanks trimmed") << u"  o'brien*  "_s << u"obrien%"_s;
    // Blank text gives an empty pattern, but a lone quote, though nothing is left of it, still
    // gives %.
    QTest::newRow("only a quote") << u"'"_s << u"%"_s;
    QTest::newRow("one character") << u"ab?c"_s << u"ab_c%"_s;
    // A % is added at the end just where the converted text lacks one: ab* gives ab%, not ab%%.
    QTest::newRow("already ends with %") << u"ab*"_s << u"ab%"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only blanks") << u"   "_s << QString();
    QTest::newRow("case kept") << u"Παπ"_s << u"Παπ%"_s;
}

void TestSearchPatterns::likePattern()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_LikePattern(text), expected);
}

void TestSearchPatterns::likePatternUpper_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Unlike Oxal_LikePattern, which returns an empty pattern here, this helper turns empty text
    // into a bare %.
    QTest::newRow("empty") << QString() << u"%"_s;
    QTest::newRow("Greek prefix") << u"παπ*"_s << u"ΠΑΠ%"_s;
    QTest::newRow("one character") << u"π?π"_s << u"Π_Π%"_s;
    QTest::newRow("apostrophe left out") << u"o'brien"_s << Uni_UpperCase(u"obrien") + u'%';
    // With the quotes dropped the text stays inside the literal, so its "or" is searched for and
    // not run.
    QTest::newRow("a quote that would end the literal") << u"x' or 'a'='a"_s << Uni_UpperCase(u"x or a=a") + u'%';
    QTest::newRow("only an apostrophe") << u"'"_s << u"%"_s;
}

void TestSearchPatterns::likePatternUpper()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_LikePatternUpper(text), expected);
}

void TestSearchPatterns::searchPatternUpper_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A whole number gets no %, so 12345 does not also find 123456.
    QTest::newRow("whole number matched exactly") << u"12345"_s << u"12345"_s;
    QTest::newRow("negative number") << u"-12"_s << u"-12"_s;
    QTest::newRow("name from its start") << u"παπ"_s << u"ΠΑΠ%"_s;
    QTest::newRow("lone star") << u"*"_s << u"*%"_s;
    // The first star becomes %, the second stays a plain star, and a % is added because the text
    // does not end with one: π*κ* gives Π%Κ*%.
    QTest::newRow("first star only") << u"π*κ*"_s << u"Π%Κ*%"_s;
    QTest::newRow("star at the end") << u"παπ*"_s << u"ΠΑΠ%"_s;
    // Here the quote is doubled and not dropped, so a name is searched with its apostrophe.
    QTest::newRow("quote doubled") << u"o'brien"_s << Uni_UpperCase(u"o''brien") + u'%';
    QTest::newRow("empty") << QString() << QString();
}

void TestSearchPatterns::searchPatternUpper()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_SearchPatternUpper(text), expected);
}

void TestSearchPatterns::idListToSql_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const QString noIds = u"Δεν έχετε συμπληρώσει κανένα ID!"_s;
    const QString badChars = u"Μη αποδεκτοί χαρακτήρες στα IDs!<br>(επιτρέπονται μόνο αριθμοί,κενά,κόμμα και η παύλα...)"_s;
    const QString idError = u"Σφάλμα στα IDs<br>"_s;
    // Neighbouring single IDs share one "in", and a range closes that group: 1,2 then 5-9 then 12
    // gives three conditions joined by "or", in the order typed.
    QTest::newRow("lists and a range")
        << u"1,2,5-9,12"_s << u"(YP_ID in (1,2)) or (YP_ID between 5 and 9) or (YP_ID in (12))"_s << QString();
    QTest::newRow("one ID") << u"7"_s << u"(YP_ID in (7))"_s << QString();
    QTest::newRow("trailing comma") << u"1, 2,"_s << u"(YP_ID in (1, 2))"_s << QString();
    QTest::newRow("range written high-low") << u"3-1"_s << u"(YP_ID between 1 and 3)"_s << QString();
    QTest::newRow("blanks around a range") << u" 5 - 9 "_s << u"(YP_ID between 5 and 9)"_s << QString();
    QTest::newRow("two ranges")
        << u"1-3,5-7"_s << u"(YP_ID between 1 and 3) or (YP_ID between 5 and 7)"_s << QString();
    QTest::newRow("range between lists")
        << u"1,2-4,5"_s << u"(YP_ID in (1)) or (YP_ID between 2 and 4) or (YP_ID in (5))"_s << QString();
    // A comma alone is not taken as empty input: the result is empty, yet no message is raised.
    QTest::newRow("a lone comma") << u","_s << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << noIds;
    QTest::newRow("only blanks") << u"   "_s << QString() << noIds;
    QTest::newRow("semicolon") << u"1;2"_s << QString() << badChars;
    QTest::newRow("letters") << u"1,a"_s << QString() << badChars;
    QTest::newRow("dash at the start") << u"-5"_s << QString() << idError;
    QTest::newRow("open range") << u"5-"_s << QString() << idError;
    QTest::newRow("two dashes") << u"1-2-3"_s << QString() << idError;
    QTest::newRow("IDs without a comma") << u"1 2"_s << QString() << idError;
    QTest::newRow("empty ID between commas") << u"1,,2"_s << QString() << idError;
    // Eleven digits go past 2147483647, the largest 32-bit integer.
    QTest::newRow("ID too large") << u"99999999999"_s << QString() << idError;
}

void TestSearchPatterns::idListToSql()
{
    QFETCH(QString, list);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    TOxalMessageRecorder recorder;
    QCOMPARE(Oxal_IDListToSQL(list, u"YP_ID"_s), expected);
    if (message.isEmpty()) {
        QCOMPARE(recorder.count(), 0);
        return;
    }
    QCOMPARE(recorder.count(), 1);
    // Just the start is compared, so the text may go on after the part given in the row.
    QVERIFY2(recorder.last().text.startsWith(message), qPrintable(recorder.last().text));
    QCOMPARE(recorder.last().kind, int(mkStop));
    QCOMPARE(recorder.last().buttons, QStringList{Oxal_MsgCancelCaption()});
    QCOMPARE(recorder.last().escButton, 0);
}

void TestSearchPatterns::idListTakesEveryPart()
{
    QStringList ranges;
    QStringList conditions;
    // Sixty ranges, 10-15 up to 600-605, must all come out in order, so a limit on the number of
    // parts would show here.
    for (int i = 1; i <= 60; ++i) {
        ranges += u"%1-%2"_s.arg(i * 10).arg(i * 10 + 5);
        conditions += u"(F between %1 and %2)"_s.arg(i * 10).arg(i * 10 + 5);
    }
    QCOMPARE(Oxal_IDListToSQL(ranges.join(u','), u"F"_s), conditions.join(u" or "_s));
}

QTEST_GUILESS_MAIN(TestSearchPatterns)
#include "tst_SearchPatterns.moc"
