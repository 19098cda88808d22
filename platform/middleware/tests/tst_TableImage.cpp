/*
 * Checks that a table image keeps its fields, values and NULLs through CBOR, and that three ways
 * of reading it agree: from a tree of values, from a stream and straight from the bytes. A helper
 * hides the three behind a name, so a test can run the same input through each. Sound images must
 * come back equal; malformed ones must be refused with an error text and an emptied image. The
 * last test holds the bytes reader against the stream reader, encoding by encoding, without
 * stating the expected result.
 */
#include "Oxal_ImageBytes.h"
#include "Oxal_ReplyForms.h"
#include "Oxal_TableImage.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QtTest>

namespace {

// An image read back by one of the three readers: the tree of QCborValues,
// the stream, or its bytes as they stand, which large replies take.
bool readBack(const QString &reader, const QByteArray &cbor, TOxalTableImage &image, QString *error)
{
    if (reader == QLatin1StringView("tree"))
        return Oxal_TableImageFromCbor(QCborValue::fromCbor(cbor), image, error);
    if (reader == QLatin1StringView("bytes")) {
        // Whatever the builder holds after a refusal is dropped, and the caller gets an empty
        // image.
        TOxalTableImageBuilder builder;
        const bool read = Oxal_ReadTableImageBytes(cbor, builder, error);
        image = read ? builder.image : TOxalTableImage();
        return read;
    }
    // A true result from the stream reader is not enough here: the stream must also be free of
    // errors and stand at the very end, so bytes left over after the image count as a failure.
    QCborStreamReader stream(cbor);
    return Oxal_TableImageFromStream(stream, image, error) && stream.lastError() == QCborError::NoError
        && stream.currentOffset() == cbor.size();
}

// The image as a server writes it while its rows come: rows of unknown count.
QByteArray streamedImage(const TOxalTableImage &image)
{
    // The rows are taken from the tree form, so their values are encoded alike and the difference
    // lies in how the image is opened and closed.
    const QCborArray rows = Oxal_TableImageToCbor(image).toMap().value(QStringLiteral("rows")).toArray();
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    // No row count is given, so the end of the rows has to be marked by Oxal_EndImage after the
    // last one.
    Oxal_StartImage(writer, image.fields);
    for (const QCborValue &row : rows)
        row.toCbor(writer);
    Oxal_EndImage(writer);
    return bytes;
}

} // namespace

class TestTableImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsTypes_data();
    void roundTripKeepsTypes();
    void malformedImagesAreRefused_data();
    void malformedImagesAreRefused();
    void rowsBeforeFieldsAndOtherKeys_data();
    void rowsBeforeFieldsAndOtherKeys();
    void imageArraysFromTheirBytes();
    void bytesReadAsTheStreamReadsThem_data();
    void bytesReadAsTheStreamReadsThem();
};

void TestTableImage::roundTripKeepsTypes_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("streamedRows");
    QTest::newRow("tree") << QStringLiteral("tree") << false;
    QTest::newRow("stream") << QStringLiteral("stream") << false;
    QTest::newRow("stream, rows of unknown count") << QStringLiteral("stream") << true;
    QTest::newRow("bytes") << QStringLiteral("bytes") << false;
    QTest::newRow("bytes, rows of unknown count") << QStringLiteral("bytes") << true;
}

void TestTableImage::roundTripKeepsTypes()
{
    QFETCH(QString, reader);
    QFETCH(bool, streamedRows);
    TOxalTableImage image;
    // One field for each type the rows below use. The first also names its table and origin, the
    // others leave both empty, so both forms are read back.
    image.fields = {
        {QStringLiteral("YP_ID"), QStringLiteral("integer"), 4, 0, true, QStringLiteral("T_YPOTH"), QStringLiteral("T_YPOTH.YP_ID")},
        {QStringLiteral("YP_AMOUNT"), QStringLiteral("numeric"), 18, 2, false, {}, {}},
        {QStringLiteral("YP_RATE"), QStringLiteral("float"), 8, 0, false, {}, {}},
        {QStringLiteral("YP_TITLE"), QStringLiteral("varchar"), 100, 0, false, {}, {}},
        {QStringLiteral("YP_DATE"), QStringLiteral("date"), 4, 0, false, {}, {}},
        {QStringLiteral("YP_AT"), QStringLiteral("timestamp"), 8, 0, false, {}, {}},
        {QStringLiteral("YP_HOUR"), QStringLiteral("time"), 4, 0, false, {}, {}},
        {QStringLiteral("YP_DOC"), QStringLiteral("blob"), 0, 0, false, {}, {}},
        {QStringLiteral("YP_OK"), QStringLiteral("boolean"), 1, 0, false, {}, {}},
    };
    // A value for each field, in field order. The numeric is held as text, which keeps the zero of
    // 1234.50, and the blob gives its length because it begins with a zero byte.
    image.rows.append({QVariant(qint64(42)), QVariant(QStringLiteral("1234.50")), QVariant(0.25),
                       QVariant(QStringLiteral("Παπαδόπουλος")), QVariant(QDate(2017, 1, 31)),
                       QVariant(QDateTime(QDate(2017, 1, 31), QTime(13, 5, 7, 120))),
                       QVariant(QTime(9, 30)), QVariant(QByteArray("\x00\x01", 2)), QVariant(true)});
    // As many invalid variants as fields: a row in which each type must come back as NULL.
    image.rows.append(QList<QVariant>(image.fields.size()));

    TOxalTableImage back;
    QString error;
    const QByteArray cbor = streamedRows ? streamedImage(image) : Oxal_TableImageToCbor(image).toCbor();
    QVERIFY2(readBack(reader, cbor, back, &error), qPrintable(error));
    QCOMPARE(back.fields, image.fields);
    QCOMPARE(back.rows.size(), 2);
    // The NULL row is tested by isNull and not by comparing, so it does not matter what kind of
    // null variant the reader puts there.
    for (int i = 0; i < image.fields.size(); ++i) {
        QCOMPARE(back.rows[0][i], image.rows[0][i]);
        QVERIFY(back.rows[1][i].isNull());
    }
    // Field lookup ignores case: yp_title finds YP_TITLE at index 3, counted from 0. A name not
    // found gives -1.
    QCOMPARE(back.fieldIndex(QStringLiteral("yp_title")), 3);
    QCOMPARE(back.fieldIndex(QStringLiteral("none")), -1);
}

void TestTableImage::malformedImagesAreRefused_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("json");
    // Each input departs from a sound image in its shape, in the length of a row, or in a value
    // that does not suit the type of its field. They are written as JSON and turned into CBOR by
    // the test.
    const QList<std::pair<const char *, QByteArray>> cases = {
        {"not a map", QByteArray("[1,2]")},
        {"no rows", QByteArray(R"({"fields":[]})")},
        {"short row", QByteArray(R"({"fields":[{"name":"A","type":"integer"}],"rows":[[]]})")},
        {"long row", QByteArray(R"({"fields":[{"name":"A","type":"integer"}],"rows":[[1,2]]})")},
        {"row not an array", QByteArray(R"({"fields":[{"name":"A","type":"integer"}],"rows":[1]})")},
        {"text in integer", QByteArray(R"({"fields":[{"name":"A","type":"integer"}],"rows":[["x"]]})")},
        {"number in text", QByteArray(R"({"fields":[{"name":"A","type":"varchar"}],"rows":[[1]]})")},
        {"bad date", QByteArray(R"({"fields":[{"name":"A","type":"date"}],"rows":[["2017-13-40"]]})")},
        {"nameless field", QByteArray(R"({"fields":[{"type":"date"}],"rows":[]})")},
    };
    for (const char *reader : {"tree", "stream", "bytes"})
        for (const auto &[name, json] : cases)
            QTest::addRow("%s: %s", reader, name) << QString::fromLatin1(reader) << json;
}

void TestTableImage::malformedImagesAreRefused()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, json);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QCborValue value = QCborValue::fromJsonValue(
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    TOxalTableImage image;
    // The target starts with a row, so the last check shows that a refusal empties it and does not
    // just leave it unfilled.
    image.rows.append({QVariant(1)});
    QString error;
    QVERIFY(!readBack(reader, value.toCbor(), image, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(image.rows.isEmpty());
}

// What the tree reader takes, the stream reader takes too: rows written
// before the fields, and keys it does not know.
void TestTableImage::rowsBeforeFieldsAndOtherKeys_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("rows first") << QByteArray(R"({"rows":[[5],[null]],"fields":[{"name":"A","type":"integer"}]})");
    QTest::newRow("other key") << QByteArray(R"({"note":{"x":[1]},"fields":[{"name":"A","type":"integer"}],"rows":[[5],[null]]})");
}

void TestTableImage::rowsBeforeFieldsAndOtherKeys()
{
    QFETCH(QByteArray, json);
    const QByteArray cbor = QCborValue::fromJsonValue(QJsonDocument::fromJson(json).object()).toCbor();
    TOxalTableImage fromTree;
    TOxalTableImage fromStream;
    TOxalTableImage fromBytes;
    QString error;
    QVERIFY2(readBack(QStringLiteral("tree"), cbor, fromTree, &error), qPrintable(error));
    QVERIFY2(readBack(QStringLiteral("stream"), cbor, fromStream, &error), qPrintable(error));
    QVERIFY2(readBack(QStringLiteral("bytes"), cbor, fromBytes, &error), qPrintable(error));
    // The tree reader is the measure for the other two. The checks after it pin the row count and
    // the first value, so agreement alone is not enough to pass.
    QCOMPARE(fromStream, fromTree);
    QCOMPARE(fromBytes, fromTree);
    QCOMPARE(fromStream.rows.size(), 2);
    QCOMPARE(fromStream.rows[0][0], QVariant(qint64(5)));
}

// An array of images from its bytes, as a multi-query reply brings it; a cut
// or trailing byte is refused.
void TestTableImage::imageArraysFromTheirBytes()
{
    TOxalTableImage one;
    one.fields = {{QStringLiteral("A"), QStringLiteral("varchar"), 10, 0, false, {}, {}}};
    // The first image has a text and a NULL; the second has a field but no rows, and must keep
    // that field and its place in the array.
    one.rows = {{QVariant(QStringLiteral("Αθήνα"))}, {QVariant()}};
    TOxalTableImage empty;
    empty.fields = {{QStringLiteral("B"), QStringLiteral("integer"), 4, 0, true, {}, {}}};
    const QByteArray cbor = Oxal_ImagesToCbor({one, empty}).toCbor();
    QList<TOxalTableImage> images;
    QString error;
    QVERIFY2(Oxal_ImagesFromEncoded(cbor, images, &error), qPrintable(error));
    QCOMPARE(images, (QList<TOxalTableImage>{one, empty}));

    // The list still holds the two images of the read before, so its being empty afterwards shows
    // that a refusal clears it.
    QVERIFY(!Oxal_ImagesFromEncoded(cbor.left(cbor.size() - 1), images, &error));
    QVERIFY(images.isEmpty());
    // The zero byte is by itself a complete CBOR integer, yet it is refused, because the array
    // must be all there is in the bytes.
    QVERIFY(!Oxal_ImagesFromEncoded(cbor + char(0), images, &error));
    QVERIFY(!Oxal_ImagesFromEncoded(QCborValue(7).toCbor(), images, &error));
    QVERIFY(!error.isEmpty());
}

// The bytes reader decodes the common forms itself and leaves the rest to
// the stream reader: over the edges of every kind, both take and refuse the
// same values, in a row of known length and in one that ends with a break.
void TestTableImage::bytesReadAsTheStreamReadsThem_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("value");
    // Type of the column, name of the case, and the encoded value in hex. Nothing here says
    // whether a value is to be accepted; the test only asks that both readers decide alike. The
    // integer cases stand on both sides of the qint64 limits, 2^63 - 1 and -2^63.
    const QList<std::tuple<const char *, const char *, const char *>> cases = {
        {"integer", "0", "00"},
        {"integer", "largest", "1b7fffffffffffffff"},
        {"integer", "beyond the largest", "1b8000000000000000"},
        {"integer", "smallest", "3b7fffffffffffffff"},
        {"integer", "below the smallest", "3b8000000000000000"},
        {"integer", "tagged", "c100"},
        {"integer", "a half float", "f93e00"},
        {"integer", "undefined", "f7"},
        {"integer", "null", "f6"},
        {"float", "double", "fb3fd0000000000000"},
        {"float", "single", "fa3fc00000"},
        {"float", "half", "f93e00"},
        {"float", "negative integer", "20"},
        {"float", "huge unsigned", "1bffffffffffffffff"},
        {"float", "text", "6131"},
        {"varchar", "ascii", "63616263"},
        {"varchar", "greek", "68ce91cea8cebbceb1"},
        {"varchar", "empty", "60"},
        {"varchar", "in chunks", "7f61616162ff"},
        {"varchar", "bad UTF-8", "62c328"},
        {"varchar", "bytes", "4161"},
        {"numeric", "decimal text", "67313233342e3530"},
        {"blob", "bytes", "420001"},
        {"blob", "in chunks", "5f41004101ff"},
        {"blob", "text", "6161"},
        {"boolean", "false", "f4"},
        {"boolean", "true", "f5"},
        {"boolean", "integer", "01"},
        {"date", "plain", "6a323031372d30312d3331"},
        {"date", "impossible", "6a323031372d31332d3430"},
        {"time", "with ms", "6c30393a33303a30302e303030"},
        {"timestamp", "plain", "77323031372d30312d33315431333a30353a30372e313230"},
        {"timestamp", "with a zone", "74323031372d30312d33315431333a30353a30375a"},
        {"timestamp", "not a time", "6378797a"},
        {"xml", "unknown type, a map", "a1616101"},
    };
    for (const auto &[type, name, hex] : cases)
        QTest::addRow("%s: %s", type, name) << QString::fromLatin1(type) << QByteArray::fromHex(hex);
}

void TestTableImage::bytesReadAsTheStreamReadsThem()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, value);
    QByteArray fields;
    {
        QCborStreamWriter writer(&fields);
        TOxalImageField field;
        field.name = QStringLiteral("A");
        field.type = type;
        // The head announces one row and stops there. The row is appended below as raw bytes, so
        // that it can also be one with the wrong number of values.
        Oxal_StartImage(writer, {field}, 1);
    }
    // In CBOR 0x9f opens an array of unknown length and 0xff ends it, while 0x81 and 0x82 open
    // arrays of exactly one and two values.
    const QByteArray open("\x9f");
    const QByteArray close(1, char(0xff));
    // a row of one value, of known length or ended by a break; rows with a
    // value too few or too many
    const QList<std::pair<QByteArray, bool>> rows = {
        {QByteArray("\x81") + value, true}, {open + value + close, true},
        {open + close, false}, {open + value + value + close, false}, {QByteArray("\x82") + value + value, false},
    };
    for (const auto &[row, ofOneValue] : rows) {
        const QByteArray image = fields + row;
        TOxalTableImage fromStream;
        TOxalTableImage fromBytes;
        QString streamError;
        QString bytesError;
        const bool streamRead = readBack(QStringLiteral("stream"), image, fromStream, &streamError);
        const bool bytesRead = readBack(QStringLiteral("bytes"), image, fromBytes, &bytesError);
        QCOMPARE(bytesRead, streamRead);
        // This holds after a refusal too: readBack hands out an empty image for the bytes, so the
        // stream reader must leave one as well.
        QCOMPARE(fromBytes, fromStream);
        if (ofOneValue) // a bad value in a row too long is named by one, the row by the other
            QCOMPARE(bytesError, streamError);
    }
}

QTEST_GUILESS_MAIN(TestTableImage)
#include "tst_TableImage.moc"
