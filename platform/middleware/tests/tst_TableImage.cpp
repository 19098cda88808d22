#include "Oxal_TableImage.h"

#include <QCborValue>
#include <QtTest>

class TestTableImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsTypes();
    void malformedImagesAreRefused_data();
    void malformedImagesAreRefused();
};

void TestTableImage::roundTripKeepsTypes()
{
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
    QVERIFY2(Oxal_TableImageFromCbor(QCborValue::fromCbor(Oxal_TableImageToCbor(image).toCbor()), back, &error),
             qPrintable(error));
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
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not a map") << QByteArray("[1,2]");
    QTest::newRow("no rows") << QByteArray(R"({"fields":[]})");
    QTest::newRow("short row") << QByteArray(R"({"fields":[{"name":"A","type":"integer"}],"rows":[[]]})");
    QTest::newRow("text in integer") << QByteArray(R"({"fields":[{"name":"A","type":"integer"}],"rows":[["x"]]})");
    QTest::newRow("bad date") << QByteArray(R"({"fields":[{"name":"A","type":"date"}],"rows":[["2017-13-40"]]})");
    QTest::newRow("nameless field") << QByteArray(R"({"fields":[{"type":"date"}],"rows":[]})");
}

void TestTableImage::malformedImagesAreRefused()
{
    QFETCH(QByteArray, json);
    const QCborValue value = QCborValue::fromJsonValue(QJsonDocument::fromJson(json).isArray()
        ? QJsonValue(QJsonDocument::fromJson(json).array()) : QJsonValue(QJsonDocument::fromJson(json).object()));
    TOxalTableImage image;
    image.rows.append({QVariant(1)});
    QString error;
    QVERIFY(!Oxal_TableImageFromCbor(value, image, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(image.rows.isEmpty());
}

QTEST_GUILESS_MAIN(TestTableImage)
#include "tst_TableImage.moc"
