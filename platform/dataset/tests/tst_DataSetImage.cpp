#include "Oxal_DataSet.h"
#include "Oxal_DataSetImage.h"
#include "Oxal_Field.h"
#include "Oxal_TableImage.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QDate>
#include <QTest>

namespace {

TOxalImageField imageField(const char *name, const char *type, int size = 0, int scale = 0, bool required = false)
{
    TOxalImageField f;
    f.name = QString::fromLatin1(name);
    f.type = QString::fromLatin1(type);
    f.size = size;
    f.scale = scale;
    f.required = required;
    f.table = QStringLiteral("T_DBINI");
    f.origin = QStringLiteral("T_DBINI.") + f.name;
    return f;
}

// Every image type once, with a row of values and a row of NULLs.
TOxalTableImage everyType()
{
    TOxalTableImage image;
    image.fields = {imageField("S", "smallint"),       imageField("I", "integer", 0, 0, true),
                    imageField("B", "bigint"),         imageField("F", "float"),
                    imageField("N", "numeric", 18, 4), imageField("C", "char", 3),
                    imageField("V", "varchar", 300),   imageField("M", "memo"),
                    imageField("BL", "blob"),          imageField("D", "date"),
                    imageField("T", "time"),           imageField("TS", "timestamp"),
                    imageField("BO", "boolean")};
    image.rows.append({qint64(-7), qint64(2147483647), qint64(1) << 50, 0.1, QStringLiteral("-123456.7890"),
                       QStringLiteral("ΑΒΓ"), QStringLiteral("Καλημέρα"), QStringLiteral("γραμμή 1\r\nγραμμή 2"),
                       QByteArray("\x00\xff\x10", 3), QDate(1900, 1, 1), QTime(23, 59, 59, 999),
                       QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0, 5)), true});
    QList<QVariant> nulls(image.fields.size());
    image.rows.append(nulls);
    return image;
}

// The CBOR bytes of an image's map, its rows written before its fields when asked.
QByteArray encoded(const TOxalTableImage &image, bool rowsFirst = false)
{
    const QCborMap map = Oxal_TableImageToCbor(image).toMap();
    if (!rowsFirst)
        return QCborValue(map).toCbor();
    QCborMap reordered;
    reordered.insert(QStringLiteral("rows"), map.value(QStringLiteral("rows")));
    reordered.insert(QStringLiteral("fields"), map.value(QStringLiteral("fields")));
    return QCborValue(reordered).toCbor();
}

bool loadStreamed(TOxalDataSet &ds, const QByteArray &bytes, QString *error = nullptr)
{
    return Oxal_LoadDataSetFromBytes(ds, bytes, error);
}

} // namespace

class TestDataSetImage : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsTypesAndValues();
    void roundTripThroughCbor();
    void loadedRowsAreStoredAndLogIsEmpty();
    void unknownTypeIsRefused();
    void designedTableTakesMatchingColumns();
    void valueThatDoesNotFitIsReported();
    void exportLeavesOutCalculatedFieldsAndFollowsTheView();
    void streamedLoadMatchesTheImageLoad_data();
    void streamedLoadMatchesTheImageLoad();
    void streamedLoadReportsWhatDoesNotFit();
    void streamedLoadRefusesBadStreams_data();
    void streamedLoadRefusesBadStreams();
    void cellsWriteTheirImageForm();
};

void TestDataSetImage::roundTripKeepsTypesAndValues()
{
    const TOxalTableImage image = everyType();
    TOxalDataSet ds;
    QString error;
    QVERIFY2(Oxal_LoadDataSetFromImage(ds, image, &error), qPrintable(error));
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.fieldByName(QStringLiteral("N")).type(), TOxalFieldType::Decimal);
    QCOMPARE(ds.fieldByName(QStringLiteral("N")).scale(), 4);
    QCOMPARE(ds.fieldByName(QStringLiteral("C")).type(), TOxalFieldType::FixedChar);
    QCOMPARE(ds.fieldByName(QStringLiteral("I")).isRequired(), true);
    QCOMPARE(ds.fieldByName(QStringLiteral("V")).origin(), QStringLiteral("T_DBINI.V"));
    QCOMPARE(Oxal_DataSetToImage(ds), image);
}

void TestDataSetImage::roundTripThroughCbor()
{
    const TOxalTableImage image = everyType();
    TOxalTableImage decoded;
    QVERIFY(Oxal_TableImageFromCbor(Oxal_TableImageToCbor(image), decoded));
    TOxalDataSet ds;
    QVERIFY(Oxal_LoadDataSetFromImage(ds, decoded));
    TOxalTableImage again;
    QVERIFY(Oxal_TableImageFromCbor(Oxal_TableImageToCbor(Oxal_DataSetToImage(ds)), again));
    QCOMPARE(again, decoded);
}

void TestDataSetImage::loadedRowsAreStoredAndLogIsEmpty()
{
    TOxalDataSet ds;
    QVERIFY(Oxal_LoadDataSetFromImage(ds, everyType()));
    QVERIFY(!ds.hasChanges());
    QCOMPARE(ds.position(), 0);
    QCOMPARE(ds.rowState(), TOxalRowState::Stored);
    // Loading again replaces structure and rows.
    TOxalTableImage small;
    small.fields = {imageField("ONLY", "integer")};
    small.rows = {{qint64(5)}};
    QVERIFY(Oxal_LoadDataSetFromImage(ds, small));
    QCOMPARE(ds.fieldCount(), 1);
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.field(0)->asInteger(), 5);
}

void TestDataSetImage::unknownTypeIsRefused()
{
    TOxalTableImage image;
    image.fields = {imageField("X", "geometry")};
    TOxalDataSet ds;
    QString error;
    QVERIFY(!Oxal_LoadDataSetFromImage(ds, image, &error));
    QVERIFY(error.contains(QStringLiteral("geometry")));
    QVERIFY(!ds.isActive());
    QCOMPARE(ds.fieldCount(), 0);
}

void TestDataSetImage::designedTableTakesMatchingColumns()
{
    TOxalDataSet ds;
    ds.addField(QStringLiteral("v"), TOxalFieldType::WideString, 300);
    ds.addField(QStringLiteral("I"), TOxalFieldType::Integer);
    ds.addField(QStringLiteral("MINE"), TOxalFieldType::Integer);
    ds.open();
    QVERIFY(Oxal_AppendImageRows(ds, everyType()));
    QCOMPARE(ds.fieldCount(), 3);
    QCOMPARE(ds.recordCount(), 2);
    ds.first();
    QCOMPARE(ds.field(0)->asString(), QStringLiteral("Καλημέρα"));
    QCOMPARE(ds.field(1)->asInteger(), 2147483647);
    QVERIFY(ds.field(2)->isNull());
}

void TestDataSetImage::valueThatDoesNotFitIsReported()
{
    TOxalDataSet ds;
    ds.addField(QStringLiteral("V"), TOxalFieldType::Integer); // the image holds text here
    ds.open();
    QString error;
    QVERIFY(!Oxal_AppendImageRows(ds, everyType(), &error));
    QVERIFY(error.contains(QStringLiteral("V")));
    QCOMPARE(ds.recordCount(), 2);
    ds.first();
    QVERIFY(ds.field(0)->isNull());
}

void TestDataSetImage::exportLeavesOutCalculatedFieldsAndFollowsTheView()
{
    TOxalDataSet ds;
    ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
    ds.addField(TOxalFieldDef{QStringLiteral("TWICE"), TOxalFieldType::Integer, 0, 0, false, TOxalFieldKind::Calculated});
    ds.open();
    ds.onCalcFields = [](TOxalDataSet &d) { d.field(1)->setInteger(d.field(0)->asInteger() * 2); };
    for (int id : {3, 1, 2}) {
        ds.append();
        ds.field(0)->setInteger(id);
        ds.post();
    }
    QCOMPARE(ds.field(1)->asInteger(), 4);
    ds.sortOn(QStringLiteral("ID"));
    const TOxalTableImage image = Oxal_DataSetToImage(ds);
    QCOMPARE(image.fields.size(), 1);
    QCOMPARE(image.fields.first().type, QStringLiteral("integer"));
    QCOMPARE(image.rows, QList<QList<QVariant>>({{qint64(1)}, {qint64(2)}, {qint64(3)}}));
}


void TestDataSetImage::streamedLoadMatchesTheImageLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TOxalTableImage>("image");
    const TOxalTableImage all = everyType();
    QTest::newRow("every type") << encoded(all) << all;
    QTest::newRow("rows before fields") << encoded(all, true) << all;
    // A timestamp in another form than the plain one keeps its wall-clock
    // date and time, as the image load keeps them.
    TOxalTableImage zoned;
    zoned.fields = {imageField("TS", "timestamp"), imageField("D", "date")};
    zoned.rows = {{QDateTime::fromString(QStringLiteral("2024-03-31T03:30:00.000+02:00"), Qt::ISODateWithMs),
                   QDate(2024, 3, 31)},
                  {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)), QVariant()}};
    QTest::newRow("timestamp with an offset") << encoded(zoned) << zoned;
    TOxalTableImage empty;
    empty.fields = {imageField("ID", "integer"), imageField("NAME", "varchar", 40)};
    QTest::newRow("no rows") << encoded(empty) << empty;
}

void TestDataSetImage::streamedLoadMatchesTheImageLoad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TOxalTableImage, image);
    TOxalDataSet expected;
    QVERIFY(Oxal_LoadDataSetFromImage(expected, image));
    TOxalDataSet ds;
    ds.addField(QStringLiteral("OLD"), TOxalFieldType::Integer); // replaced by the image's fields
    QString error;
    QVERIFY2(loadStreamed(ds, bytes, &error), qPrintable(error));
    QCOMPARE(ds.fieldCount(), expected.fieldCount());
    for (int i = 0; i < ds.fieldCount(); ++i) {
        QCOMPARE(ds.field(i)->name(), expected.field(i)->name());
        QCOMPARE(ds.field(i)->type(), expected.field(i)->type());
        QCOMPARE(ds.field(i)->size(), expected.field(i)->size());
        QCOMPARE(ds.field(i)->scale(), expected.field(i)->scale());
        QCOMPARE(ds.field(i)->isRequired(), expected.field(i)->isRequired());
        QCOMPARE(ds.field(i)->origin(), expected.field(i)->origin());
    }
    QCOMPARE(Oxal_DataSetToImage(ds), Oxal_DataSetToImage(expected));
    QVERIFY(!ds.hasChanges());
    QCOMPARE(ds.position(), ds.isEmpty() ? -1 : 0);
}

void TestDataSetImage::streamedLoadReportsWhatDoesNotFit()
{
    TOxalTableImage image;
    image.fields = {imageField("ID", "integer"), imageField("AMOUNT", "numeric", 18, 2)};
    image.rows = {{qint64(1), QStringLiteral("12.50")}, {qint64(2), QStringLiteral("δώδεκα")}};
    TOxalDataSet ds;
    QString error;
    QVERIFY(!loadStreamed(ds, encoded(image), &error));
    QVERIFY2(error.contains(QStringLiteral("AMOUNT")), qPrintable(error));
    QCOMPARE(ds.recordCount(), 2);
    ds.last();
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    QVERIFY(ds.fieldByName(QStringLiteral("AMOUNT")).isNull());
    ds.first();
    QCOMPARE(ds.fieldByName(QStringLiteral("AMOUNT")).asString(), QStringLiteral("12.50"));
}

void TestDataSetImage::streamedLoadRefusesBadStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray all = encoded(everyType());
    QTest::newRow("cut short") << all.left(all.size() - 3) << QString();
    TOxalTableImage unknown;
    unknown.fields = {imageField("X", "geometry")};
    QTest::newRow("unknown type") << encoded(unknown) << QStringLiteral("geometry");
    TOxalTableImage integers;
    integers.fields = {imageField("ID", "integer")};
    QCborMap wrong = Oxal_TableImageToCbor(integers).toMap();
    wrong.insert(QStringLiteral("rows"), QCborArray{QCborArray{QStringLiteral("ένα")}});
    QTest::newRow("text for an integer") << QCborValue(wrong).toCbor() << QStringLiteral("ID");
    QTest::newRow("not a map") << QCborValue(7).toCbor() << QString();
}

void TestDataSetImage::streamedLoadRefusesBadStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TOxalDataSet ds;
    QString error;
    QVERIFY(!loadStreamed(ds, bytes, &error));
    QVERIFY2(!error.isEmpty(), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(!ds.isActive(), qPrintable(error));
}


// What a write-back sends straight from the cells is, value for value, what
// the image of the same rows holds.
void TestDataSetImage::cellsWriteTheirImageForm()
{
    const TOxalTableImage image = everyType();
    TOxalDataSet ds;
    QVERIFY(Oxal_LoadDataSetFromImage(ds, image));
    for (ds.first(); !ds.eof(); ds.next()) {
        ds.edit();
        ds.fieldByName(QStringLiteral("I")).setInteger(5);
        ds.post();
    }
    const QCborArray expected = Oxal_TableImageToCbor(image).toMap().value(QStringLiteral("rows")).toArray();
    const QList<TOxalChangeSlots> changes = ds.changeSlots();
    QCOMPARE(changes.size(), expected.size());
    for (qsizetype row = 0; row < changes.size(); ++row) {
        for (int f = 0; f < ds.fieldCount(); ++f) {
            QByteArray written;
            QCborStreamWriter writer(&written);
            ds.field(f)->column().writeImageValue(writer, changes.at(row).originalSlot);
            QCOMPARE(written, expected.at(row).toArray().at(f).toCbor());
        }
    }
}

QTEST_GUILESS_MAIN(TestDataSetImage)
#include "tst_DataSetImage.moc"
