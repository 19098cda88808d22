/*
 * Checks that a table delta keeps its contents through CBOR, whether it is written as a tree of
 * values or straight to a stream. The tests start from one sample delta with an inserted, a
 * modified and a deleted row: some compare the bytes of the two writers, some read them back,
 * others spoil one entry and expect a refusal. A slot ending in _data fills the table from which
 * QFETCH takes the arguments of the slot it is named after, so names and column types must stay in
 * step.
 */
#include "Oxal_IsoDateTime.h"
#include "Oxal_ResolveDelta.h"
#include "Oxal_TableImage.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QtTest>

namespace {

TOxalImageField field(const char *name, const char *type)
{
    TOxalImageField f;
    f.name = QString::fromLatin1(name);
    f.type = QString::fromLatin1(type);
    f.table = QStringLiteral("T_CASES");
    f.origin = QStringLiteral("T_CASES.") + f.name;
    return f;
}

// A delta of each change kind over fields of every value form: an inserted
// row (all NULL before), a modified one and a deleted one.
TOxalResolveDelta sampleDelta()
{
    TOxalResolveDelta delta;
    delta.name = QStringLiteral("CasesQ");
    delta.table = QStringLiteral("T_CASES");
    delta.keyFields = {QStringLiteral("C_ID")};
    delta.executeSql = QStringLiteral("update T_CASES set C_SEEN = ? where C_ID = ?");
    delta.executeParameters = {QDate(2026, 12, 17), 7};
    delta.after.fields = {field("C_ID", "integer"), field("C_TITLE", "varchar"), field("C_FEE", "numeric"),
                          field("C_RATE", "float"), field("C_OPENED", "date"), field("C_AT", "time"),
                          field("C_WHEN", "timestamp"), field("C_DONE", "boolean"), field("C_FILE", "blob")};
    delta.before.fields = delta.after.fields;
    const QDateTime when(QDate(2026, 3, 28), QTime(17, 30, 15, 250));
    // Values stand in the order of the fields. The numeric is a text, which keeps its last zero,
    // and the blob gives its length of 2 because it begins with a zero byte, at which a plain C
    // string would end.
    const QList<QVariant> row{qint64(1), QStringLiteral("Αγωγή Παπαδόπουλου"), QStringLiteral("1250.50"), 0.25,
                              QDate(2026, 1, 5), QTime(9, 45, 0, 5), when, true, QByteArray("\x00\xff", 2)};
    QList<QVariant> changed = row;
    changed[1] = QStringLiteral("Αγωγή κατά Παπαδόπουλου");
    // Index 6 is C_WHEN: the modified row goes from a timestamp to NULL, the reverse of what the
    // inserted row does.
    changed[6] = QVariant();
    // The three lists run in parallel: entry i of the kinds, the after rows and the before rows
    // tells of the same change. Here 1 is the insert, 2 the modification and 4 the deletion, whose
    // after row repeats its before row.
    delta.kinds = {1, 2, 4};
    delta.after.rows = {row, changed, row};
    // A list made from a size alone holds that many invalid variants, so the inserted row has nine
    // NULLs before it, not an empty row.
    delta.before.rows = {QList<QVariant>(row.size()), row, row};
    return delta;
}

// The image as a delta reads it back: its timestamps as their texts.
TOxalTableImage withTimestampTexts(TOxalTableImage image)
{
    for (QList<QVariant> &row : image.rows)
        for (QVariant &value : row)
            if (value.typeId() == QMetaType::QDateTime)
                value = Oxal_IsoDateTimeText(value.toDateTime());
    return image;
}

QByteArray bytesOf(const TOxalResolveDelta &delta, const TOxalResolveDelta::RowWriter &rows)
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    delta.write(writer, rows);
    return bytes;
}

} // namespace

class TestResolveDelta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsFromTheirWriterAreTheTreeForm();
    void readBackWhatWasWritten();
    void keysItDoesNotKnowArePassedOver();
    void malformedDeltasAreRefused_data();
    void malformedDeltasAreRefused();
    void changeKindsKeepTheirNumber_data();
    void changeKindsKeepTheirNumber();
};

// A client writes each change's row from its own store; the bytes must be
// those of the delta built whole, so that the server cannot tell them apart.
void TestResolveDelta::rowsFromTheirWriterAreTheTreeForm()
{
    const TOxalResolveDelta delta = sampleDelta();
    const QCborArray after = Oxal_TableImageToCbor(delta.after).toMap().value(QStringLiteral("rows")).toArray();
    const QCborArray before = Oxal_TableImageToCbor(delta.before).toMap().value(QStringLiteral("rows")).toArray();
    TOxalResolveDelta headOnly = delta;
    // The kinds and fields stay, so the three changes are still announced, but row bytes can now
    // come only from the callback.
    headOnly.after.rows.clear();
    headOnly.before.rows.clear();
    QList<std::pair<qsizetype, bool>> asked;
    const QByteArray streamed = bytesOf(headOnly, [&](QCborStreamWriter &writer, qsizetype change, bool isBefore) {
        asked.append({change, isBefore});
        (isBefore ? before : after).at(change).toCbor(writer);
    });
    QCOMPARE(streamed, delta.toCbor().toCbor());
    QCOMPARE(streamed, bytesOf(delta, {}));
    // The after image is written in full ahead of the before image, so the callback meets each
    // change twice: a store must still be able to give change 0 after it has given change 2.
    const QList<std::pair<qsizetype, bool>> inOrder{{0, false}, {1, false}, {2, false}, {0, true}, {1, true}, {2, true}};
    QCOMPARE(asked, inOrder);
}

void TestResolveDelta::readBackWhatWasWritten()
{
    const TOxalResolveDelta delta = sampleDelta();
    const QByteArray bytes = bytesOf(delta, {});
    TOxalResolveDelta back;
    QString error;
    QVERIFY2(TOxalResolveDelta::fromBytes(bytes, back, &error), qPrintable(error));
    QCOMPARE(back.name, delta.name);
    QCOMPARE(back.table, delta.table);
    QCOMPARE(back.keyFields, delta.keyFields);
    QCOMPARE(back.executeSql, delta.executeSql);
    QCOMPARE(back.executeParameters.size(), 2);
    // toDate takes a date as well as its ISO text, so this does not fix the form in which a
    // parameter comes back.
    QCOMPARE(back.executeParameters.at(0).toDate(), QDate(2026, 12, 17));
    QCOMPARE(back.kinds, delta.kinds);
    QCOMPARE(back.after, withTimestampTexts(delta.after));
    QCOMPARE(back.before, withTimestampTexts(delta.before));
    TOxalResolveDelta fromTree;
    QVERIFY(TOxalResolveDelta::fromCbor(delta.toCbor(), fromTree));
    QCOMPARE(fromTree.after, back.after);
}

void TestResolveDelta::keysItDoesNotKnowArePassedOver()
{
    QCborMap map = sampleDelta().toCbor().toMap();
    map.insert(QStringLiteral("comment"), QCborMap{{QStringLiteral("x"), QCborArray{1, 2}}});
    TOxalResolveDelta back;
    QString error;
    QVERIFY2(TOxalResolveDelta::fromCbor(map, back, &error), qPrintable(error));
    QCOMPARE(back.kinds, sampleDelta().kinds);
}

void TestResolveDelta::malformedDeltasAreRefused_data()
{
    QTest::addColumn<QCborValue>("value");
    // Each case copies the sound map and replaces one entry by inserting under its key, so a
    // refusal points to that entry.
    const QCborMap whole = sampleDelta().toCbor().toMap();
    QCborMap shortKinds = whole;
    shortKinds.insert(QStringLiteral("kinds"), QCborArray{1, 2});
    QCborMap otherFields = whole;
    // The last field goes together with its value in each row, so the image is consistent by
    // itself with 8 fields and clashes only with the 9 of the after image.
    TOxalTableImage narrower = sampleDelta().before;
    narrower.fields.removeLast();
    for (QList<QVariant> &row : narrower.rows)
        row.removeLast();
    otherFields.insert(QStringLiteral("before"), Oxal_TableImageToCbor(narrower));
    QCborMap badName = whole;
    badName.insert(QStringLiteral("name"), 5);
    QCborMap badRows = whole;
    badRows.insert(QStringLiteral("after"), QCborArray{});
    QCborMap badKeys = whole;
    badKeys.insert(QStringLiteral("keys"), QCborArray{1});
    QTest::newRow("not a map") << QCborValue(QCborArray{});
    QTest::newRow("fewer kinds than rows") << QCborValue(shortKinds);
    QTest::newRow("before of other fields") << QCborValue(otherFields);
    QTest::newRow("a name that is no text") << QCborValue(badName);
    QTest::newRow("rows that are no image") << QCborValue(badRows);
    QTest::newRow("a key field that is no text") << QCborValue(badKeys);
}

void TestResolveDelta::malformedDeltasAreRefused()
{
    QFETCH(QCborValue, value);
    TOxalResolveDelta back;
    // A refused delta must leave the target alone; this name shows whether anything was written to
    // it.
    back.name = QStringLiteral("kept");
    QString error;
    QVERIFY(!TOxalResolveDelta::fromCbor(value, back, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(back.name, QStringLiteral("kept"));
}

void TestResolveDelta::changeKindsKeepTheirNumber_data()
{
    // Size and sign are kept apart because two of the numbers, 2^64 - 1 and -(2^63 + 1), fit no
    // qint64.
    QTest::addColumn<quint64>("magnitude");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("error"); // empty: read, with the very number
    QTest::newRow("2^40") << (quint64(1) << 40) << false << QString();
    QTest::newRow("-2^63") << (quint64(1) << 63) << true << QString();
    QTest::newRow("2^64 - 1") << ~quint64(0) << false << QStringLiteral("unknown change kind 18446744073709551615");
    QTest::newRow("-(2^63 + 1)") << (quint64(1) << 63) + 1 << true << QStringLiteral("unknown change kind -9223372036854775809");
}

// The second of three changes has the kind of the row; everything else of
// the delta as written.
void TestResolveDelta::changeKindsKeepTheirNumber()
{
    QFETCH(quint64, magnitude);
    QFETCH(bool, negative);
    QFETCH(QString, error);
    const QCborMap whole = sampleDelta().toCbor().toMap();
    QByteArray bytes;
    {
        QCborStreamWriter writer(&bytes);
        // The map is written entry by entry because a QCborValue holds integers as qint64 and
        // could not carry the two kinds beyond that range.
        writer.startMap(quint64(whole.size()));
        for (auto entry = whole.constBegin(); entry != whole.constEnd(); ++entry) {
            entry.key().toCbor(writer);
            if (entry.key().toString() != QLatin1String("kinds")) {
                entry.value().toCbor(writer);
                continue;
            }
            writer.startArray(3);
            writer.append(1);
            // QCborNegativeInteger takes the absolute value, so 2^63 is written as -2^63.
            if (negative)
                writer.append(QCborNegativeInteger(magnitude));
            else
                writer.append(magnitude);
            writer.append(4);
            writer.endArray();
        }
        writer.endMap();
    }
    TOxalResolveDelta back;
    QString readError;
    const bool read = TOxalResolveDelta::fromBytes(bytes, back, &readError);
    if (!error.isEmpty()) {
        QVERIFY(!read);
        QCOMPARE(readError, QStringLiteral("delta CasesQ: ") + error);
        return;
    }
    QVERIFY2(read, qPrintable(readError));
    // The minus works on an unsigned number, modulo 2^64: 2^63 negated is again 2^63, which as
    // qint64 is -2^63, without a signed overflow.
    QCOMPARE(back.kinds.at(1), negative ? qint64(-magnitude) : qint64(magnitude));
}

QTEST_GUILESS_MAIN(TestResolveDelta)
#include "tst_ResolveDelta.moc"
