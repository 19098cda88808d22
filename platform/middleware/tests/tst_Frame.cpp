/*
 * Checks the wire frame from both ends: Oxal_EncodeFrame builds good frames and rawFrame builds
 * them by hand, broken ones included, while TOxalFrameReader takes the bytes through append and
 * gives maps back through next. A frame is a four-byte big-endian length, a flags byte and a CBOR
 * map that may be deflated. next answers NeedMore, Frame or Error, so the tests append first and
 * then ask. Oxal_DecodeFrameBody, which turns a cut body into a map, is also called directly,
 * without a reader.
 */
#include "Oxal_Compression.h"
#include "Oxal_Frame.h"

#include <QCborMap>
#include <QCborValue>
#include <QtEndian>
#include <QtTest>

// QtTest runs the private slots as tests. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row.
class TestFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void framesArriveInPieces();
    void severalFramesInOneChunk();
    void largePayloadCompresses();
    void badFramesAreRefused_data();
    void badFramesAreRefused();
    void inflateStopsAtTheLimit();
    void nestingIsCapped_data();
    void nestingIsCapped();
    void nestingCountsEveryForm_data();
    void nestingCountsEveryForm();
    void readerLimitHoldsBeforeAndAfterInflating();
    void readerLetsGoOfALargeFrame_data();
    void readerLetsGoOfALargeFrame();
    void bodyIsCutThenDecoded();
};

namespace {

QByteArray rawFrame(quint8 flags, const QByteArray &body)
{
    QByteArray frame(4, Qt::Uninitialized);
    // The length counts the flags byte as well as the body, but not its own four bytes: a body of
    // 3 bytes gives length 4 and a frame of 8 bytes.
    qToBigEndian(quint32(body.size() + 1), frame.data());
    frame.append(char(flags));
    frame.append(body);
    return frame;
}

// A map whose one value is `depth` arrays, one inside the other.
QByteArray nested(int depth)
{
    // 0xa1 opens a map of one pair and 0x61 a text of one letter, the key x. Each 0x81 after it is
    // an array of one item, so depth 6 makes seven levels with the map.
    QByteArray cbor("\xa1\x61x", 3);
    cbor.append(QByteArray(depth, '\x81'));
    cbor.append('\x01');
    return cbor;
}

// `levels` arrays one inside the other around `inner`, each head from `head`
// (an array of one item, an open array, a tagged array ...), and the bytes
// that close the open ones.
QByteArray levels(int count, const QByteArray &head, const QByteArray &inner, const QByteArray &close = {})
{
    // Heads that state their item count need no closing bytes; open ones need one close for each
    // level.
    return head.repeated(count) + inner + close.repeated(count);
}

QCborMap sample(int n)
{
    QCborMap map;
    map.insert(QStringLiteral("id"), n);
    // The repeats make the text worth compressing, and n makes each sample differ, so a frame read
    // out of turn shows up.
    map.insert(QStringLiteral("text"), QStringLiteral("Αίτηση %1 ").arg(n).repeated(50));
    return map;
}

} // namespace

void TestFrame::framesArriveInPieces()
{
    const QByteArray frame = Oxal_EncodeFrame(sample(1), true);
    TOxalFrameReader reader;
    QCborMap out;
    // Each proper prefix must give NeedMore, also those of one to three bytes, where not even the
    // length is complete.
    for (int i = 0; i < frame.size() - 1; ++i) {
        reader.append(frame.mid(i, 1));
        QCOMPARE(reader.next(out), TOxalFrameReader::NeedMore);
    }
    reader.append(frame.right(1));
    QCOMPARE(reader.next(out), TOxalFrameReader::Frame);
    QCOMPARE(out, sample(1));
    // Nothing may stay behind, or the next frame would be read from the wrong place.
    QCOMPARE(reader.buffered(), 0);
}

void TestFrame::severalFramesInOneChunk()
{
    TOxalFrameReader reader;
    // Two whole frames and three bytes of a third, less than its length field. The reader must
    // hand out one frame per call and keep the rest.
    reader.append(Oxal_EncodeFrame(sample(1), false) + Oxal_EncodeFrame(sample(2), true)
                  + Oxal_EncodeFrame(sample(3), false).left(3));
    QCborMap out;
    // Starts as true so that the check after the first, plain frame proves that next writes the
    // flag.
    bool compressed = true;
    QCOMPARE(reader.next(out, &compressed), TOxalFrameReader::Frame);
    QCOMPARE(out, sample(1));
    QVERIFY(!compressed);
    QCOMPARE(reader.next(out, &compressed), TOxalFrameReader::Frame);
    QCOMPARE(out, sample(2));
    QVERIFY(compressed);
    QCOMPARE(reader.next(out), TOxalFrameReader::NeedMore);
}

void TestFrame::largePayloadCompresses()
{
    QCborMap map;
    map.insert(QStringLiteral("text"), QString(100000, QLatin1Char('a')));
    const QByteArray zipped = Oxal_EncodeFrame(map, true);
    QVERIFY(zipped.size() < Oxal_EncodeFrame(map, false).size() / 10);
    TOxalFrameReader reader;
    reader.append(zipped);
    QCborMap out;
    QCOMPARE(reader.next(out), TOxalFrameReader::Frame);
    QCOMPARE(out, map);
}

void TestFrame::badFramesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray cbor = QCborValue(sample(1)).toCbor();
    // Just the length field, with no body after it: the refusal must come from the number alone,
    // before the reader waits for or stores the bytes it announces.
    QByteArray overLimit(4, Qt::Uninitialized);
    qToBigEndian(quint32(OxalMaxFrameSize + 1), overLimit.data());
    QTest::newRow("over 256 MiB") << overLimit;
    // The flags byte is counted, so the smallest valid length is 1. Zero must be an error, not an
    // empty frame.
    QTest::newRow("zero length") << QByteArray(4, '\0');
    // The body is good CBOR, so the flag bit is the one reason to refuse it.
    QTest::newRow("unknown flag bit") << rawFrame(0x02, cbor);
    QTest::newRow("not CBOR") << rawFrame(0, QByteArray("\xff\xfe\xfd", 3));
    // rawFrame counts the shortened body, so the frame itself is complete. The answer must be
    // Error, as waiting for more bytes would never help.
    QTest::newRow("truncated CBOR") << rawFrame(0, cbor.left(cbor.size() - 2));
    // 0x01 is a valid CBOR integer by itself, so this fails just because the map must fill the
    // whole body.
    QTest::newRow("bytes after the map") << rawFrame(0, cbor + QByteArray("\x01", 1));
    QTest::newRow("not a map") << rawFrame(0, QCborValue(QCborArray{1, 2}).toCbor());
    QTest::newRow("flag says zipped, data is not") << rawFrame(OxalFrameCompressed, cbor);
}

void TestFrame::badFramesAreRefused()
{
    QFETCH(QByteArray, bytes);
    TOxalFrameReader reader;
    reader.append(bytes);
    QCborMap out;
    QString error;
    QCOMPARE(reader.next(out, nullptr, &error), TOxalFrameReader::Error);
    QVERIFY(!error.isEmpty());
}

void TestFrame::inflateStopsAtTheLimit()
{
    const QByteArray zeros(1 << 20, '\0');
    const QByteArray zipped = Oxal_Deflate(zeros);
    QByteArray out;
    // The limit is inclusive: 1,048,576 zeros pass with that very limit and fail with one byte
    // less.
    QVERIFY(Oxal_Inflate(zipped, zeros.size(), out));
    QCOMPARE(out, zeros);
    QVERIFY(!Oxal_Inflate(zipped, zeros.size() - 1, out));
    // out still held the zeros of the successful call, so this shows that a failed call clears it.
    QVERIFY(out.isEmpty());
    // Here the limit is large enough; the stream ends too early.
    QVERIFY(!Oxal_Inflate(zipped.left(zipped.size() / 2), zeros.size(), out));
}

void TestFrame::nestingIsCapped_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a delta's depth") << 6 << true;
    // The map around the arrays is a level too, so cap - 1 arrays reach the cap exactly and one
    // more passes it.
    QTest::newRow("at the cap") << OxalMaxCborNesting - 1 << true;
    QTest::newRow("past the cap") << OxalMaxCborNesting << false;
    // The body is just 100,004 bytes, far below the size limit, so the nesting check has to catch
    // it.
    QTest::newRow("a hundred thousand levels") << 100000 << false;
}

void TestFrame::nestingIsCapped()
{
    QFETCH(int, depth);
    QFETCH(bool, taken);
    TOxalFrameReader reader;
    reader.append(rawFrame(0, nested(depth)));
    QCborMap out;
    QString error;
    QCOMPARE(reader.next(out, nullptr, &error) == TOxalFrameReader::Frame, taken);
    if (!taken)
        QVERIFY2(error.contains(QStringLiteral("nested")), qPrintable(error));
}

// The levels are those of arrays and maps, however the items around them are
// written: byte strings whose bytes look like array heads, a map whose second
// value nests, open arrays, tags, and levels that end before the next begin.
void TestFrame::nestingCountsEveryForm_data()
{
    QTest::addColumn<QByteArray>("cbor");
    QTest::addColumn<bool>("taken");
    constexpr int Cap = OxalMaxCborNesting;
    const QByteArray map("\xa1\x61x", 3);                 // {"x": ...}
    // The literals are split because a letter such as a or b straight after \x61 would be read as
    // another hex digit of the escape.
    const QByteArray twoEntries("\xa2\x61" "a\x01\x61" "b", 6); // {"a": 1, "b": ...}
    const QByteArray array("\x81", 1);
    // 0x58 0xc8 heads a byte string of 200 bytes. A check that looked at bytes instead of items
    // would count 200 more levels here.
    const QByteArray bytesLikeArrays = QByteArray("\x58\xc8", 2) + QByteArray(200, '\x81');
    QTest::newRow("bytes that look like levels") << map + levels(Cap - 1, array, bytesLikeArrays) << true;
    QTest::newRow("a map's second value at the cap") << twoEntries + levels(Cap - 1, array, "\x01") << true;
    QTest::newRow("a map's second value past the cap") << twoEntries + levels(Cap, array, "\x01") << false;
    // 0x9f opens an array without a count and 0xff ends it, so levels repeats the break once for
    // each open array.
    const QByteArray open("\x9f", 1), brk("\xff", 1);
    QTest::newRow("open arrays at the cap") << map + levels(Cap - 1, open, "\x01", brk) << true;
    QTest::newRow("open arrays past the cap") << map + levels(Cap, open, "\x01", brk) << false;
    const QByteArray tagged("\xd9\x10\x00\x81", 4); // tag 4096 on an array of one
    QTest::newRow("tags are no levels") << map + levels(Cap - 1, tagged, "\x01") << true;
    const QByteArray twoItems("\x82", 1);
    // The map, the array of two and cap - 2 arrays make exactly the cap. If the count did not fall
    // when the first sibling ends, the second would reach 2 * cap - 2.
    const QByteArray sibling = levels(Cap - 2, array, "\x01");
    QTest::newRow("levels end with their items") << map + twoItems + sibling + sibling << true;
}

void TestFrame::nestingCountsEveryForm()
{
    QFETCH(QByteArray, cbor);
    QFETCH(bool, taken);
    QCborMap out;
    QString error;
    QCOMPARE(Oxal_DecodeFrameBody(0, cbor, OxalMaxFrameSize, out, &error) == TOxalFrameReader::Frame, taken);
    if (!taken)
        QVERIFY2(error.contains(QStringLiteral("nested")), qPrintable(error));
    else
        QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestFrame::readerLetsGoOfALargeFrame_data()
{
    QTest::addColumn<int>("following"); // bytes of the next frame that came with it
    QTest::newRow("alone") << 0;
    // These three bytes belong to the next frame and must survive when the reader gives up its
    // large buffer.
    QTest::newRow("with the start of the next") << 3;
}

// After a large frame the reader does not keep its memory for the rest of
// the connection.
void TestFrame::readerLetsGoOfALargeFrame()
{
    QFETCH(int, following);
    QCborMap large;
    large.insert(QStringLiteral("text"), QString(4 * 1024 * 1024, QLatin1Char('a')));
    const QByteArray bytes = Oxal_EncodeFrame(large, false) + Oxal_EncodeFrame(sample(1), false).left(following);
    TOxalFrameReader reader;
    for (qsizetype at = 0; at < bytes.size(); at += 65536)
        reader.append(bytes.mid(at, 65536));
    // Shows that the reader really held the memory; without this the last check could pass for no
    // reason.
    QVERIFY(reader.capacity() > 4 * 1024 * 1024);
    QCborMap out;
    QCOMPARE(reader.next(out), TOxalFrameReader::Frame);
    QCOMPARE(out, large);
    QCOMPARE(reader.buffered(), following);
    QVERIFY2(reader.capacity() < 65536, qPrintable(QString::number(reader.capacity())));
}

void TestFrame::bodyIsCutThenDecoded()
{
    TOxalFrameReader reader;
    reader.append(Oxal_EncodeFrame(sample(4), true));
    QByteArray body;
    quint8 flags = 0;
    // nextBody just cuts the frame out. Inflating and decoding need no more than the flags and the
    // body, so they can be done later without the reader.
    QCOMPARE(reader.nextBody(body, flags), TOxalFrameReader::Frame);
    QCOMPARE(flags, OxalFrameCompressed);
    QCOMPARE(reader.buffered(), 0);
    QCborMap out;
    QCOMPARE(Oxal_DecodeFrameBody(flags, body, OxalMaxFrameSize, out), TOxalFrameReader::Frame);
    QCOMPARE(out, sample(4));
    QString error;
    // The limit applies to the inflated bytes: the text of sample(4) alone is 450 characters, well
    // over 100.
    QCOMPARE(Oxal_DecodeFrameBody(flags, body, 100, out, &error), TOxalFrameReader::Error);
    QVERIFY(error.contains(QStringLiteral("inflate")));
}

void TestFrame::readerLimitHoldsBeforeAndAfterInflating()
{
    // The text alone is 65,536 letters, so with the map around it the content is over the limit.
    // The plain frame is too long as sent; the zipped one is under 1024 bytes and can be refused
    // only when inflated.
    constexpr qsizetype Limit = 64 * 1024;
    QCborMap big;
    big.insert(QStringLiteral("text"), QString(Limit, u'x'));
    const QByteArray plain = Oxal_EncodeFrame(big, false);
    const QByteArray zipped = Oxal_EncodeFrame(big, true);
    QVERIFY(zipped.size() < 1024);
    for (const QByteArray &frame : {plain, zipped}) {
        TOxalFrameReader reader;
        reader.setMaxFrameSize(Limit);
        reader.append(frame);
        QCborMap out;
        QCOMPARE(reader.next(out), TOxalFrameReader::Error);
    }
    // This reader keeps the default limit. It takes the same bytes, so the refusals above come
    // from setMaxFrameSize and not from a bad frame.
    TOxalFrameReader unlimited;
    unlimited.append(zipped);
    QCborMap out;
    QCOMPARE(unlimited.next(out), TOxalFrameReader::Frame);
    QCOMPARE(out, big);
}

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_Frame.moc"
