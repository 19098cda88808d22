/*
 * Exercises the helpers that set fields to a value or null, write sign flags, copy one record into
 * another and lift the required rule. Each test builds its own datasets in code through
 * openWithFields, appends a row, calls one helper and reads the fields back. No state is shared
 * between tests, so they can run in any order.
 */
#include "Oxal_DateTime.h"
#include "Oxal_FieldLib.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QtTest>

class TestFieldLib : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void floatAndDateZeroMeanNull_data();
    void floatAndDateZeroMeanNull();
    void signFlags_data();
    void signFlags();
    void copyRecordFieldsByTargetNames();
    void copyRecordFieldsRaisesForMissingSourceField();
    void notRequiredAcceptsEmptyRows();
};

namespace {

// Gives a dataset the four EN_ fields and opens it. EN_ID is declared with a final true, which
// makes it required: notRequiredAcceptsEmptyRows depends on an empty row being refused for it.
void openWithFields(TOxalDataSet &ds)
{
    ds.addField(QStringLiteral("EN_ID"), TOxalFieldType::Integer, 0, true);
    ds.addField(QStringLiteral("EN_AMOUNT"), TOxalFieldType::Float);
    ds.addField(QStringLiteral("EN_DATE"), TOxalFieldType::DateTime);
    ds.addField(QStringLiteral("EN_FLAG"), TOxalFieldType::String, 1);
    ds.open();
}

} // namespace

void TestFieldLib::floatAndDateZeroMeanNull_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("isNull");
    QTest::newRow("zero") << 0.0 << true;
    // Only zero turns into null. A negative amount is a real value and must be stored.
    QTest::newRow("negative") << -0.5 << false;
    QTest::newRow("positive") << 1234.5 << false;
}

void TestFieldLib::floatAndDateZeroMeanNull()
{
    QFETCH(double, value);
    QFETCH(bool, isNull);
    TOxalDataSet ds;
    openWithFields(ds);
    QVERIFY(ds.append());
    // A field in a fresh row may already be null, so it gets a 7 first. Null afterwards then
    // proves that the helper cleared it.
    ds.fieldByName(QStringLiteral("EN_AMOUNT")).setFloat(7);
    // The lower-case name must reach EN_AMOUNT, so this lookup ignores letter case, unlike the
    // skip list of Oxal_CopyRecordFields.
    Oxal_SetFieldFloatOrNull(ds, QStringLiteral("en_amount"), value);
    QCOMPARE(ds.fieldByName(QStringLiteral("EN_AMOUNT")).isNull(), isNull);
    if (!isNull)
        QCOMPARE(ds.fieldByName(QStringLiteral("EN_AMOUNT")).asFloat(), value);

    // A TDateTime counts days, so adding 0.5 to the date means noon, which is the QTime(12, 0)
    // expected below. The zero row passes 0 to get null.
    const TDateTime when = value == 0 ? 0 : Oxal_EncodeDate(2017, 1, 31) + 0.5;
    Oxal_SetFieldDateOrNull(ds.fieldByName(QStringLiteral("EN_DATE")), when);
    QCOMPARE(ds.fieldByName(QStringLiteral("EN_DATE")).isNull(), isNull);
    if (!isNull)
        QCOMPARE(ds.fieldByName(QStringLiteral("EN_DATE")).asDateTime(), QDateTime(QDate(2017, 1, 31), QTime(12, 0)));
}

void TestFieldLib::signFlags_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("minus") << 0 << QStringLiteral("-");
    QTest::newRow("plus") << 1 << QStringLiteral("+");
    QTest::newRow("star") << 2 << QStringLiteral("*");
    QTest::newRow("other kind leaves it") << 3 << QStringLiteral("x");
    QTest::newRow("negative kind leaves it") << -1 << QStringLiteral("x");
}

void TestFieldLib::signFlags()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    TOxalDataSet ds;
    openWithFields(ds);
    QVERIFY(ds.append());
    TOxalField &flag = ds.fieldByName(QStringLiteral("EN_FLAG"));
    // A starting value that no kind writes, so the rows for 3 and -1 can tell an untouched field
    // from a written one.
    flag.setString(QStringLiteral("x"));
    Oxal_SetFieldSignFlag(flag, kind);
    QCOMPARE(flag.asString(), expected);
}

void TestFieldLib::copyRecordFieldsByTargetNames()
{
    TOxalDataSet source;
    openWithFields(source);
    // The target has no such field. The copy walks the target's fields, so this one must be passed
    // over without an error.
    source.addField(QStringLiteral("ONLY_IN_SOURCE"), TOxalFieldType::Integer);
    QVERIFY(source.append());
    source.fieldByName(QStringLiteral("EN_ID")).setInteger(5);
    source.fieldByName(QStringLiteral("EN_AMOUNT")).setFloat(2.5);
    source.fieldByName(QStringLiteral("EN_FLAG")).setString(QStringLiteral("+"));
    QVERIFY(source.post());

    TOxalDataSet target;
    openWithFields(target);
    QVERIFY(target.append());
    target.fieldByName(QStringLiteral("EN_ID")).setInteger(-100);
    Oxal_CopyRecordFields(source, target, {QStringLiteral("EN_ID"), QStringLiteral("en_flag")});
    // EN_ID is on the skip list, so the target keeps its own -100 and does not take the source's
    // 5.
    QCOMPARE(target.fieldByName(QStringLiteral("EN_ID")).asInteger(), -100);
    QCOMPARE(target.fieldByName(QStringLiteral("EN_AMOUNT")).asFloat(), 2.5);
    // The skip list compares exactly: "en_flag" does not skip EN_FLAG.
    QCOMPARE(target.fieldByName(QStringLiteral("EN_FLAG")).asString(), QStringLiteral("+"));
    // The copy only fills the row. The target is still inserting, and posting is left to the
    // caller.
    QCOMPARE(target.state(), TOxalDataSetState::Insert);
}

void TestFieldLib::copyRecordFieldsRaisesForMissingSourceField()
{
    TOxalDataSet source;
    source.addField(QStringLiteral("EN_ID"), TOxalFieldType::Integer);
    source.open();
    QVERIFY(source.append());
    TOxalDataSet target;
    openWithFields(target);
    QVERIFY(target.append());
    // The source has only EN_ID, while the target also asks for EN_AMOUNT, EN_DATE and EN_FLAG.
    // With an empty skip list, a field the source lacks raises an error and is not silently left
    // blank.
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, Oxal_CopyRecordFields(source, target, {}));
}

void TestFieldLib::notRequiredAcceptsEmptyRows()
{
    TOxalDataSet ds;
    openWithFields(ds);
    QVERIFY(ds.append());
    QVERIFY(!ds.post());
    // A refused post reports false and leaves the row pending, so it is cancelled before the next
    // append. The final count of 1 shows that it was not kept.
    ds.cancel();
    Oxal_SetFieldsNotRequired(ds);
    QVERIFY(ds.append());
    QVERIFY2(ds.post(), qPrintable(ds.lastError()));
    QCOMPARE(ds.recordCount(), 1);
}

QTEST_GUILESS_MAIN(TestFieldLib)
#include "tst_FieldLib.moc"
