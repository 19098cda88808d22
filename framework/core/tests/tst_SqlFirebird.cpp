/*
 * Proves by running them that the texts written by the SQL helpers mean what the callers expect.
 * initTestCase creates a database in a temporary folder, and acceptedByFirebird_data then builds
 * conditions in which constants stand where a field name would be. acceptedByFirebird puts each
 * condition into a query on a table of one row, so the count is 1 when the condition holds and 0
 * when it does not. runIsql carries both the creation and the queries to the tool.
 */
#include "Oxal_LangLib.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_SearchPatterns.h"
#include "Oxal_SqlDateCondition.h"
#include "Oxal_SqlQuote.h"
#include "TestDates.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Every SQL text that the helpers write is run by a real Firebird engine
// (embedded, through its command-line tool) on a database of its own.
class TestSqlFirebird : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void acceptedByFirebird_data();
    void acceptedByFirebird();

private:
    bool runIsql(const QStringList &arguments, const QString &script, QString &output);

    // The folder, with the database in it, is deleted when this member is destroyed.
    QTemporaryDir m_folder;
    QString m_isql;
    QString m_database;
};

namespace {

QString dates(const QString &field, bool include, int kind, TDateTime from, TDateTime to, bool subQuery)
{
    return SqlDateCondition(diFirebird, field, include, kind, from, to, subQuery);
}

// The field may be a number: ids("1,2,5-9,12", "7") gives (7 in (1,2)) or (7 between 5 and 9) or
// (7 in (12)), which the engine can evaluate without a table of data.
QString ids(const QString &list, const QString &field)
{
    TOxalMessageRecorder recorder;
    return Oxal_IDListToSQL(list, field);
}

// The value is quoted here but the pattern is put in as it is, because the pattern helpers must
// already have dropped or doubled its quotes; a single one left over would end the literal early.
// Joining with + also keeps a % in the pattern from being read as a placeholder of arg().
QString likes(const QString &value, const QString &pattern)
{
    return Oxal_SqlStringLiteral(value) + u" like '"_s + pattern + u'\'';
}

} // namespace

// Returns false when the tool does not start, does not end within 60 seconds, crashes or reports
// an error. In the first two cases output is left untouched.
bool TestSqlFirebird::runIsql(const QStringList &arguments, const QString &script, QString &output)
{
    QProcess isql;
    // With -b the tool stops at the first error and ends with a non-zero code, which the return
    // value relies on. The character set has to agree with toUtf8 and fromUtf8 below, or Greek
    // text would arrive damaged.
    isql.start(m_isql, QStringList{u"-q"_s, u"-b"_s, u"-ch"_s, u"UTF8"_s} + arguments);
    if (!isql.waitForStarted())
        return false;
    isql.write(script.toUtf8());
    // The end of the input is what makes the tool finish; with the channel left open it would wait
    // for more until the time runs out.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000))
        return false;
    output = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    return isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0;
}

// Qt Test calls this slot before the others and runs none of them if it fails, so a missing tool
// is reported once and not for each row.
void TestSqlFirebird::initTestCase()
{
    m_isql = QStandardPaths::findExecutable(u"isql-fb"_s);
    QVERIFY2(!m_isql.isEmpty(), "isql-fb (package firebird3.0-utils) is needed");
    QVERIFY(m_folder.isValid());
    m_database = m_folder.filePath(u"literals.fdb"_s);
    QString output;
    const QString create = u"create database '%1' user 'SYSDBA' default character set UTF8;\n"_s.arg(m_database);
    QVERIFY2(runIsql({}, create, output), qPrintable(output));
}

void TestSqlFirebird::acceptedByFirebird_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("expected");

    const TDateTime jan1 = date(2017, 1, 1);
    const TDateTime jan31 = date(2017, 1, 31);
    const TDateTime nine = timeOfDay(9, 0, 0);
    const TDateTime five = timeOfDay(17, 0, 0);
    const QString mid = u"date '2017-01-15'"_s;
    // One second before and one second after the midnight that ends 31 January: a limit by days up
    // to that date has to take in the first and leave out the second.
    const QString lastInstant = u"timestamp '2017-01-31 23:59:59'"_s;
    const QString nextDay = u"timestamp '2017-02-01 00:00:01'"_s;
    const QString ten = u"time '10:00:00'"_s;

    // The cast proves that Firebird reads the form with slashes as year, month, day: 2017/10/05 is
    // 5 October and not 10 May.
    QTest::newRow("date literal")
        << u"cast(%1 as date) = date '2017-10-05'"_s.arg(Oxal_SQLDateLiteral(diFirebird, date(2017, 10, 5))) << 1;
    QTest::newRow("time literal")
        << u"cast(%1 as time) = time '14:03:07'"_s.arg(Oxal_SQLTimeLiteral(diFirebird, timeOfDay(14, 3, 7))) << 1;
    QTest::newRow("dates between") << dates(mid, true, 1, jan1, jan31, false) << 1;
    QTest::newRow("dates outside") << dates(mid, false, 1, jan1, jan31, false) << 0;
    QTest::newRow("dates to only") << dates(u"date '2017-01-31'"_s, true, 1, 0, jan31, false) << 1;
    QTest::newRow("dates, sub-query, outside") << dates(mid, false, 1, jan1, jan31, true) << 0;
    QTest::newRow("by days, to only") << dates(lastInstant, true, 2, 0, jan31, false) << 1;
    QTest::newRow("by days between") << dates(lastInstant, true, 2, jan1, jan31, false) << 1;
    QTest::newRow("by days, sub-query") << dates(lastInstant, true, 2, jan1, jan31, true) << 1;
    QTest::newRow("by days, sub-query, next day") << dates(nextDay, true, 2, jan1, jan31, true) << 0;
    QTest::newRow("date-time from") << dates(lastInstant, true, 3, at(2017, 1, 31, 23, 59, 59), 0, false) << 1;
    QTest::newRow("date-time between")
        << dates(lastInstant, true, 3, at(2017, 1, 31, 8, 0, 0), at(2017, 1, 31, 23, 59, 59), false) << 1;
    // As a date-time, jan31 is midnight at the start of that day, so 23:59:59 lies outside the
    // range and the negated condition holds.
    QTest::newRow("date-time, sub-query, outside") << dates(lastInstant, false, 3, jan1, jan31, true) << 1;
    QTest::newRow("times between") << dates(ten, true, 4, nine, five, false) << 1;
    QTest::newRow("times, sub-query") << dates(ten, true, 4, nine, five, true) << 1;
    QTest::newRow("times, sub-query, outside") << dates(ten, false, 4, nine, five, true) << 0;
    QTest::newRow("times to only") << dates(ten, true, 4, 0, nine, false) << 0;
    QTest::newRow("amount") << u"%1 = 1234.5"_s.arg(Oxal_AmountToSQLStr(diFirebird, 1234.5)) << 1;
    QTest::newRow("negative amount") << u"%1 = -0.13"_s.arg(Oxal_AmountToSQLStr(diFirebird, -0.125)) << 1;
    QTest::newRow("number with decimals")
        << u"%1 = 2.7183"_s.arg(Oxal_FloatToSQLStrDec(4, diFirebird, 2.718281828)) << 1;
    // The text has 12 characters when the doubled quote is read back as one; another count would
    // mean that the literal was changed or cut.
    QTest::newRow("string literal with quotes")
        << u"char_length(%1) = 12"_s.arg(Oxal_SqlStringLiteral(u"x' or 1=1 --"_s)) << 1;
    QTest::newRow("like pattern leaves a quote out") << likes(u"OBrien"_s, Oxal_LikePattern(u" O'Bri* "_s)) << 1;
    // The pattern is x or 1=1 --% and the value lacks the final dashes, so there is no match. A
    // count of 1 would mean that the "or" had been run as SQL.
    QTest::newRow("like pattern, a quote that would end the literal")
        << likes(u"x or 1=1"_s, Oxal_LikePattern(u"x' or 1=1 --"_s)) << 0;
    // The ? becomes _, which stands for exactly one character, here the apostrophe in the value.
    QTest::newRow("like pattern, one character") << likes(u"O'Brien"_s, Oxal_LikePattern(u"O?Brien"_s)) << 1;
    QTest::newRow("upper-case like pattern drops a typed quote")
        << likes(Uni_UpperCase(u"OBrien"), Oxal_LikePatternUpper(u"o'br*"_s)) << 1;
    QTest::newRow("upper-case like pattern, a quote that would end the literal")
        << likes(Uni_UpperCase(u"X OR 1=1"), Oxal_LikePatternUpper(u"x' or 1=1 --"_s)) << 0;
    QTest::newRow("upper-case Greek like pattern")
        << likes(Uni_UpperCase(u"Παπαδόπουλος"), Oxal_LikePatternUpper(u"παπα?όπ*"_s)) << 1;
    QTest::newRow("search pattern with a quote")
        << likes(Uni_UpperCase(u"O'Brien"), Oxal_SearchPatternUpper(u"o'brien"_s)) << 1;
    // The pattern of a number is 123 without a %, so 1234 is not found.
    QTest::newRow("search pattern of a number") << likes(u"1234"_s, Oxal_SearchPatternUpper(u"123"_s)) << 0;
    QTest::newRow("ID list, in a range") << ids(u"1,2,5-9,12"_s, u"7"_s) << 1;
    QTest::newRow("ID list, in a list") << ids(u"1,2,5-9,12"_s, u"12"_s) << 1;
    QTest::newRow("ID list, outside") << ids(u"1,2,5-9,12"_s, u"4"_s) << 0;
    QTest::newRow("ID list, high-low range") << ids(u"3-1"_s, u"2"_s) << 1;
    QTest::newRow("ID list with blanks") << ids(u" 1, 2, "_s, u"2"_s) << 1;
}

void TestSqlFirebird::acceptedByFirebird()
{
    QFETCH(QString, condition);
    QFETCH(int, expected);
    QString output;
    // The condition goes in through a single arg() call, whose inserted text is not scanned again,
    // so a % inside a LIKE pattern stays as it is. The table rdb$database holds exactly one row.
    const QString script = u"set list on;\nselect count(*) as HITS from rdb$database where %1;\n"_s.arg(condition);
    QVERIFY2(runIsql({u"-user"_s, u"SYSDBA"_s, m_database}, script, output),
             qPrintable(condition + u"\n"_s + output));
    // In list mode the tool prints the column name and then its value, so the words are HITS and
    // the count. The name has to be checked first: with no output toInt would give 0, and a row
    // that expects 0 would pass.
    const QStringList words = output.simplified().split(u' ');
    QCOMPARE(words.value(0), u"HITS"_s);
    QCOMPARE(words.value(1).toInt(), expected);
}

QTEST_GUILESS_MAIN(TestSqlFirebird)
#include "tst_SqlFirebird.moc"
