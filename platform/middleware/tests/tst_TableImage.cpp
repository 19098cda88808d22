#include "Oxal_ReplyForms.h"
#include "Oxal_TableImage.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QtTest>

namespace {

// An image read back by one of the two readers: the tree of QCborValues or
// the stream, which large replies take.
bool readBack(const QString &reader, const QByteArray &cbor, TOxalTableImage &image, QString *error)
{
    if (reader == QLatin1StringView("tree"))
        return Oxal_TableImageFromCbor(QCborValue::fromCbor(cbor), image, error);
    QCborStreamReader stream(cbor);
    return Oxal_TableImageFromStream(stream, image, error) && stream.lastError() == QCborError::NoError
        && stream.currentOffset() == cbor.size();
}

// The image as a server writes it while its rows come: rows of unknown count.
QByteArray streamedImage(const TOxalTableImage &image)
{
    const QCborArray rows = Oxal_TableImageToCbor(image).toMap().value(QStringLiteral("rows")).toArray();
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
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
};

void TestTableImage::roundTripKeepsTypes_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("streamedRows");
    QTest::newRow("tree") << QStringLiteral("tree") << false;
    QTest::newRow("stream") << QStringLiteral("stream") << false;
    QTest::newRow("stream, rows of unknown count") << QStringLiteral("stream") << true;
}

void TestTableImage::roundTripKeepsTypes()
{
    QFETCH(QString, reader);
    QFETCH(bool, streamedRows);
    TOxalTableImage image;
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
    image.rows.append({QVariant(qint64(42)), QVariant(QStringLiteral("1234.50")), QVariant(0.25),
                       QVariant(QStringLiteral("Παπαδόπουλος")), QVariant(QDate(2017, 1, 31)),
                       QVariant(QDateTime(QDate(2017, 1, 31), QTime(13, 5, 7, 120))),
                       QVariant(QTime(9, 30)), QVariant(QByteArray("\x00\x01", 2)), QVariant(true)});
    image.rows.append(QList<QVariant>(image.fields.size()));

    TOxalTableImage back;
    QString error;
    const QByteArray cbor = streamedRows ? streamedImage(image) : Oxal_TableImageToCbor(image).toCbor();
    QVERIFY2(readBack(reader, cbor, back, &error), qPrintable(error));
    QCOMPARE(back.fields, image.fields);
    QCOMPARE(back.rows.size(), 2);
    for (int i = 0; i < image.fields.size(); ++i) {
        QCOMPARE(back.rows[0][i], image.rows[0][i]);
        QVERIFY(back.rows[1][i].isNull());
    }
    QCOMPARE(back.fieldIndex(QStringLiteral("yp_title")), 3);
    QCOMPARE(back.fieldIndex(QStringLiteral("none")), -1);
}

void TestTableImage::malformedImagesAreRefused_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("json");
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
    for (const char *reader : {"tree", "stream"})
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
    QString error;
    QVERIFY2(readBack(QStringLiteral("tree"), cbor, fromTree, &error), qPrintable(error));
    QVERIFY2(readBack(QStringLiteral("stream"), cbor, fromStream, &error), qPrintable(error));
    QCOMPARE(fromStream, fromTree);
    QCOMPARE(fromStream.rows.size(), 2);
    QCOMPARE(fromStream.rows[0][0], QVariant(qint64(5)));
}

// An array of images from its bytes, as a multi-query reply brings it; a cut
// or trailing byte is refused.
void TestTableImage::imageArraysFromTheirBytes()
{
    TOxalTableImage one;
    one.fields = {{QStringLiteral("A"), QStringLiteral("varchar"), 10, 0, false, {}, {}}};
    one.rows = {{QVariant(QStringLiteral("Αθήνα"))}, {QVariant()}};
    TOxalTableImage empty;
    empty.fields = {{QStringLiteral("B"), QStringLiteral("integer"), 4, 0, true, {}, {}}};
    const QByteArray cbor = Oxal_ImagesToCbor({one, empty}).toCbor();
    QList<TOxalTableImage> images;
    QString error;
    QVERIFY2(Oxal_ImagesFromEncoded(cbor, images, &error), qPrintable(error));
    QCOMPARE(images, (QList<TOxalTableImage>{one, empty}));

    QVERIFY(!Oxal_ImagesFromEncoded(cbor.left(cbor.size() - 1), images, &error));
    QVERIFY(images.isEmpty());
    QVERIFY(!Oxal_ImagesFromEncoded(cbor + char(0), images, &error));
    QVERIFY(!Oxal_ImagesFromEncoded(QCborValue(7).toCbor(), images, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestTableImage)
#include "tst_TableImage.moc"
