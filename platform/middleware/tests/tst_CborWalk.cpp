/*
 * Checks the walk that finds where an encoded CBOR item ends without decoding it, and the
 * measuring of its nesting. Well-formed items are placed between two others so that the end found
 * can be compared with the known sizes, while broken ones must give -1. The two helpers build the
 * nested and the open-ended input that several tests share.
 */
#include "Oxal_CborWalk.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QtTest>

namespace {

// Arrays nested `depth` deep around one integer.
QByteArray nestedArrays(int depth)
{
    // The integer adds no level of its own: depth 32 passes a limit of 32 and depth 33 does not.
    QCborValue value(1);
    for (int i = 0; i < depth; ++i)
        value = QCborArray{value};
    return value.toCbor();
}

QByteArray openContainers()
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    writer.startMap(); // of unknown length, closed with a break
    writer.append(QLatin1StringView("rows"));
    writer.startArray();
    writer.append(QStringLiteral("Παπαδόπουλος"));
    writer.appendByteString("\x01\x02", 2);
    writer.endArray();
    writer.endMap();
    return bytes;
}

} // namespace

class TestCborWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void itemEndsWhereItsBytesDo_data();
    void itemEndsWhereItsBytesDo();
    void brokenItemsHaveNoEnd_data();
    void brokenItemsHaveNoEnd();
    void nestingIsMeasured();
};

void TestCborWalk::itemEndsWhereItsBytesDo_data()
{
    QTest::addColumn<QByteArray>("item");
    const QCborMap map{{QStringLiteral("a"), QCborArray{1, -70000, 2.5, QCborValue::Null}},
                       {QStringLiteral("b"), QByteArray(300, 'x')}};
    QTest::newRow("small integer") << QCborValue(7).toCbor();
    // 2 to the power 40 needs more than 32 bits, so the head is followed by an eight-byte number.
    QTest::newRow("64-bit integer") << QCborValue(qint64(1) << 40).toCbor();
    QTest::newRow("double") << QCborValue(0.1).toCbor();
    // The head counts UTF-8 bytes, not characters: 400 letters of two bytes make a length of 800.
    QTest::newRow("long text") << QCborValue(QString(400, u'α')).toCbor();
    QTest::newRow("empty array") << QCborValue(QCborArray()).toCbor();
    QTest::newRow("map of arrays and bytes") << QCborValue(map).toCbor();
    QTest::newRow("tagged") << QCborValue(QCborKnownTags::DateTimeString, QStringLiteral("2026-12-17")).toCbor();
    QTest::newRow("open containers") << openContainers();
    QTest::newRow("nested to the limit") << nestedArrays(32);
}

// Jumping over an item, the walk lands on the next one, whatever follows.
void TestCborWalk::itemEndsWhereItsBytesDo()
{
    QFETCH(QByteArray, item);
    const QByteArray prefix = QCborValue(QStringLiteral("key")).toCbor();
    const QByteArray bytes = prefix + item + QCborValue(5).toCbor();
    // The result is an offset into the whole buffer. The prefix takes 4 bytes, so the item 7, one
    // byte long, must end at 5.
    QCOMPARE(Oxal_CborItemEnd(bytes, prefix.size(), 32), prefix.size() + item.size());
    QCOMPARE(Oxal_CborItemEnd(item, 0, 32), item.size());
}

void TestCborWalk::brokenItemsHaveNoEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray text = QCborValue(QStringLiteral("κείμενο")).toCbor();
    const QByteArray array = QCborValue(QCborArray{1, 2, 3}).toCbor();
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("text cut short") << text.left(text.size() - 1);
    QTest::newRow("array cut short") << array.left(array.size() - 1);
    QTest::newRow("open array without its break") << QByteArray::fromHex("9f0102");
    QTest::newRow("a lone break") << QByteArray::fromHex("ff");
    QTest::newRow("reserved head") << QByteArray::fromHex("1c");
    // The head announces 2147483647 elements and one follows, so the count must not be believed
    // before the bytes are there.
    QTest::newRow("count beyond the bytes") << QByteArray::fromHex("9a7fffffff01");
    QTest::newRow("deeper than the limit") << nestedArrays(33);
}

void TestCborWalk::brokenItemsHaveNoEnd()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(Oxal_CborItemEnd(bytes, 0, 32), qsizetype(-1));
}

void TestCborWalk::nestingIsMeasured()
{
    QVERIFY(Oxal_CborNestingWithin(nestedArrays(32), 32));
    QVERIFY(!Oxal_CborNestingWithin(nestedArrays(33), 32));
    // An array within a map makes two levels, one more than the limit given here.
    QVERIFY(!Oxal_CborNestingWithin(openContainers(), 1));
    QVERIFY(Oxal_CborNestingWithin(QByteArray::fromHex("9f01"), 32)); // malformed: the decoder reports it
}

QTEST_GUILESS_MAIN(TestCborWalk)
#include "tst_CborWalk.moc"
