/*
 * Checks the requests, replies and messages that travel in frames, and the values replies carry:
 * lines of text, lock objects and table images. The round-trip tests turn a payload into a CBOR
 * map, pass it through a frame, plain or deflated, and compare what comes back. Requests and
 * replies have a second path, in which the arguments or the value stay as encoded bytes; its tests
 * hold the frames and the fields read against those of the map. Requests and replies of the wrong
 * shape must be refused on both paths.
 */
#include "Oxal_Frame.h"
#include "Oxal_ProtocolNames.h"
#include "Oxal_ReplyForms.h"
#include "Oxal_TableImage.h"
#include "Oxal_WireForms.h"

#include <QCborMap>
#include <QCborStreamReader>
#include <QtTest>

// Every payload travels through a real frame, with and without compression,
// and must come back with its values and their CBOR types intact.
class TestWireForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void requestRoundTrip_data();
    void requestRoundTrip();
    void requestKeepsItsArgsEncoded_data();
    void requestKeepsItsArgsEncoded();
    void repeatedRawKeysAreLeftToTheWholeMap();
    void replyRoundTrip_data();
    void replyRoundTrip();
    void replyKeepsItsValueEncoded_data();
    void replyKeepsItsValueEncoded();
    void messageRoundTrip_data();
    void messageRoundTrip();
    void payloadKinds();
    void malformedPayloadsAreRefused_data();
    void malformedPayloadsAreRefused();
    void linesLookup();
    void lockObjectRoundTrip();
    void lockObjectRefusesOtherShapes_data();
    void lockObjectRefusesOtherShapes();
    void imagesRoundTrip();

private:
    // Encodes and decodes one frame; checks that it went deflated when asked.
    QCborMap throughFrame(const QCborMap &payload, bool compress);
};

namespace {

// The body of the one frame in `frame`, ready to read; empty when it does
// not cut or unpack.
QByteArray unpackedBody(const QByteArray &frame)
{
    TOxalFrameReader reader;
    reader.append(frame);
    QByteArray body;
    // nextBody cuts out the frame and gives its flags, by which Oxal_UnpackFrameBody then unpacks
    // the body in place, up to OxalMaxFrameSize. The order matters: a deflated body is no readable
    // CBOR until it is unpacked.
    quint8 flags = 0;
    if (reader.nextBody(body, flags) != TOxalFrameReader::Frame
        || Oxal_UnpackFrameBody(flags, body, OxalMaxFrameSize) != TOxalFrameReader::Frame)
        return {};
    return body;
}

} // namespace

QCborMap TestWireForms::throughFrame(const QCborMap &payload, bool compress)
{
    TOxalFrameReader reader;
    reader.append(Oxal_EncodeFrame(payload, compress));
    QCborMap back;
    bool compressed = false;
    QString error;
    const auto result = reader.next(back, &compressed, &error);
    if (result != TOxalFrameReader::Frame)
        qWarning("frame refused: %s", qPrintable(error));
    if (compressed != compress)
        qWarning("the frame's compression flag is not the one asked for");
    // The warnings alone do not fail a test. An empty map does, since the caller cannot read its
    // payload from it, so a frame that ignored the wish for compression counts as a failure.
    return compressed == compress ? back : QCborMap();
}

void TestWireForms::requestRoundTrip_data()
{
    QTest::addColumn<bool>("compress");
    QTest::newRow("plain") << false;
    QTest::newRow("zipped") << true;
}

void TestWireForms::requestRoundTrip()
{
    QFETCH(bool, compress);
    TOxalRequest request;
    request.id = 7;
    request.kind = OxalCallKind::Wait;
    request.service = QStringLiteral("ADVFSERVICE");
    request.function = OxalFunction::Login;
    // Arguments of several CBOR types, among them an empty text, a negative integer and 255, which
    // takes a byte of its own after the head.
    request.args = {QStringLiteral("0A1B2C3D4E"), QStringLiteral(""), qint64(-12), qint64(255), true,
                    QStringLiteral("ΔΙΑΧΕΙΡΙΣΤΗΣ")};
    request.session = QStringLiteral("token");

    TOxalRequest back;
    QVERIFY(TOxalRequest::fromCbor(throughFrame(request.toCbor(), compress), back));
    QCOMPARE(back, request);
    // the frame written by a stream is the frame of the map, with a session and without
    QCOMPARE(Oxal_EncodeRequestFrame(request, false), Oxal_EncodeFrame(request.toCbor(), false));
    TOxalRequest sessionless = request;
    sessionless.session.clear();
    QCOMPARE(Oxal_EncodeRequestFrame(sessionless, false), Oxal_EncodeFrame(sessionless.toCbor(), false));
    // The types are asked for by themselves: -12 must still be an integer, true a boolean and not
    // 1, and the empty text a text and not null.
    QVERIFY(back.args.at(2).isInteger());
    QVERIFY(back.args.at(4).isBool());
    QVERIFY(back.args.at(1).isString());
}

// A request read with its arguments left as bytes agrees with the request
// decoded whole, and a request written from such bytes has the frame of
// its map.
void TestWireForms::requestKeepsItsArgsEncoded_data()
{
    QTest::addColumn<bool>("compress");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QCborArray>("args");
    // Nested values with a NULL and a fraction, so the raw arguments cover more than a flat list.
    const QCborArray rows{QCborArray{qint64(1), QStringLiteral("Παπαδόπουλος"), QCborValue(QCborValue::Null)},
                          QCborMap{{QStringLiteral("k"), 2.5}}};
    for (bool compress : {false, true}) {
        const char *mode = compress ? "zipped" : "plain";
        QTest::addRow("texts with session, %s", mode) << compress << QStringLiteral("token")
                                                      << QCborArray{QStringLiteral("α"), true, qint64(-3)};
        QTest::addRow("rows without session, %s", mode) << compress << QString() << QCborArray{rows};
        QTest::addRow("no arguments, %s", mode) << compress << QString() << QCborArray();
    }
}

void TestWireForms::requestKeepsItsArgsEncoded()
{
    QFETCH(bool, compress);
    QFETCH(QString, session);
    QFETCH(QCborArray, args);
    TOxalRequest request;
    request.id = 41;
    request.kind = OxalCallKind::Async;
    request.service = QString(); // the transport's own service is the empty text
    request.version = QStringLiteral("2");
    request.function = OxalFunction::Subscribe;
    request.args = args;
    request.session = session;
    // The same request in its other form: args empty, and the encoding of the whole array in
    // encodedArgs.
    TOxalRequest written = request;
    written.args = {};
    written.encodedArgs = QCborValue(args).toCbor();
    QCOMPARE(Oxal_EncodeRequestFrame(written, false), Oxal_EncodeFrame(request.toCbor(), false));
    // The map of a request that holds bytes has the arguments decoded into it, so both forms give
    // the same map.
    QCOMPARE(written.toCbor(), request.toCbor());
    for (const TOxalRequest &sent : {request, written}) {
        const QByteArray body = unpackedBody(Oxal_EncodeRequestFrame(sent, compress));
        QVERIFY(!body.isEmpty());
        TOxalRequest back;
        QVERIFY(TOxalRequest::fromEncoded(body, back));
        QCOMPARE(back.encodedArgs, written.encodedArgs);
        // The arguments come back only as bytes; decodedArgs turns them into an array when they
        // are wanted.
        QVERIFY(back.args.isEmpty());
        QCborArray decoded;
        QVERIFY(back.decodedArgs(decoded));
        QCOMPARE(decoded, args);
        // Puts the request back into the form with decoded arguments, so that the comparison
        // covers its other fields as well.
        back.args = decoded;
        back.encodedArgs.clear();
        QCOMPARE(back, request);
    }
}

// A map that names its arguments or its value twice is left to the reader
// of whole maps, which takes the last; read as bytes, each repeat would cost
// another copy of the rest of the frame.
void TestWireForms::repeatedRawKeysAreLeftToTheWholeMap()
{
    QByteArray request = QCborValue(QCborMap{{QStringLiteral("id"), 1}, {QStringLiteral("kind"), OxalCallKind::Wait},
                                              {QStringLiteral("service"), QString()},
                                              {QStringLiteral("function"), QStringLiteral("F")}})
                             .toCbor();
    // A CBOR map of up to 23 entries has its count in the first byte, 0xa0 plus the count. The map
    // above has four, 0xa4, so the byte can be replaced without moving the rest, and 0xa6 makes
    // room for the two entries appended below.
    request[0] = char(0xa6); // two entries more, both "args"
    for (int i = 0; i < 2; ++i)
        request += QCborValue(QStringLiteral("args")).toCbor() + QCborValue(QCborArray{i}).toCbor();
    TOxalRequest back;
    QVERIFY(!TOxalRequest::fromEncoded(request, back));
    QCborStreamReader reader(request);
    // The same bytes decoded whole are accepted, so the refusal above concerns the repeat and not
    // the request.
    QVERIFY(TOxalRequest::fromCbor(QCborValue::fromCbor(reader).toMap(), back));

    QByteArray reply = QCborValue(QCborMap{{QStringLiteral("id"), 1}}).toCbor();
    // One entry and two more: 0xa1 becomes 0xa3.
    reply[0] = char(0xa3);
    for (int i = 0; i < 2; ++i)
        reply += QCborValue(QStringLiteral("value")).toCbor() + QCborValue(i).toCbor();
    TOxalReply encoded;
    QVERIFY(!TOxalReply::fromEncoded(reply, encoded));
}

void TestWireForms::replyRoundTrip_data()
{
    QTest::addColumn<bool>("compress");
    QTest::addColumn<TOxalReply>("reply");
    for (bool compress : {false, true}) {
        const char *mode = compress ? "zipped" : "plain";
        TOxalReply login = TOxalReply::success(3, qint64(1));
        login.session = QStringLiteral("abc");
        const TOxalReply lines = TOxalReply::success(4, Oxal_MakeLines({{QStringLiteral("AS_BITS"), QStringLiteral("64")}}));
        const TOxalReply error = TOxalReply::failure(5, QStringLiteral("not logged in"));
        const TOxalReply array = TOxalReply::success(6, QCborArray{qint64(1), QStringLiteral("x")});
        QTest::addRow("integer with session, %s", mode) << compress << login;
        QTest::addRow("lines, %s", mode) << compress << lines;
        QTest::addRow("error, %s", mode) << compress << error;
        QTest::addRow("array, %s", mode) << compress << array;
        // the parts of a large value: pieces of its bytes, not values of their own
        const QByteArray bytes = QCborValue(QCborArray{QStringLiteral("ΑΒΓ"), qint64(7)}).toCbor();
        // The cut at 3 leaves the head of the array, the head of the text and the first byte of
        // its first letter, a Greek letter of two bytes, so a part is no value to decode by
        // itself.
        QTest::addRow("a part, %s", mode) << compress << TOxalReply::part(7, bytes.first(3), false);
        QTest::addRow("the last part, %s", mode) << compress << TOxalReply::part(7, bytes.sliced(3), true);
    }
}

void TestWireForms::replyRoundTrip()
{
    QFETCH(bool, compress);
    QFETCH(TOxalReply, reply);
    TOxalReply back;
    QVERIFY(TOxalReply::fromCbor(throughFrame(reply.toCbor(), compress), back));
    QCOMPARE(back, reply);
    QCOMPARE(back.value.type(), reply.value.type());
}

// A reply read with its value left as bytes agrees with the reply decoded
// whole, whether the value was built as a tree or written by a stream.
void TestWireForms::replyKeepsItsValueEncoded_data()
{
    // The same replies serve both tests, so a kind of reply added there is also read with its
    // value left encoded.
    replyRoundTrip_data();
}

void TestWireForms::replyKeepsItsValueEncoded()
{
    QFETCH(bool, compress);
    QFETCH(TOxalReply, reply);
    QCOMPARE(Oxal_EncodeReplyFrame(reply, false), Oxal_EncodeFrame(reply.toCbor(), false));
    TOxalReply streamed = reply;
    // An error has no value to encode, and a part already carries bytes, so both are left as they
    // are.
    if (!reply.isError() && !reply.isPart)
        streamed.encodedValue = reply.value.toCbor();
    // One frame is made from the map and one by the stream writer; from here on the reader must
    // not be able to tell them apart.
    for (const QByteArray &frame : {Oxal_EncodeFrame(reply.toCbor(), compress), Oxal_EncodeReplyFrame(streamed, compress)}) {
        const QByteArray body = unpackedBody(frame);
        QVERIFY(!body.isEmpty());
        TOxalReply back;
        QVERIFY(TOxalReply::fromEncoded(body, back));
        QCOMPARE(back.id, reply.id);
        QCOMPARE(back.error, reply.error);
        QCOMPARE(back.session, reply.session);
        // Undefined means that the value was not decoded; its bytes stand in encodedValue, which
        // for an error stays as in the reply sent.
        QVERIFY(back.value.isUndefined());
        QCOMPARE(back.encodedValue, streamed.encodedValue);
        QCOMPARE(back.isPart, reply.isPart);
        QCOMPARE(back.lastPart, reply.lastPart);
    }
}

void TestWireForms::messageRoundTrip_data()
{
    requestRoundTrip_data();
}

void TestWireForms::messageRoundTrip()
{
    QFETCH(bool, compress);
    TOxalMessage message{QStringLiteral("MSG.VELL_CLUSTER.0A1B2C3D4E.NEED_UPD"),
                         {qint64(9), qint64(-9999), qint64(0)}};
    const QCborMap map = throughFrame(message.toCbor(), compress);
    // The kind is found from the map alone, so a receiver can ask for it before it chooses a
    // fromCbor.
    QCOMPARE(Oxal_PayloadKind(map), TOxalPayloadKind::Message);
    TOxalMessage back;
    QVERIFY(TOxalMessage::fromCbor(map, back));
    QCOMPARE(back, message);
}

void TestWireForms::payloadKinds()
{
    TOxalRequest request;
    request.kind = OxalCallKind::OneWay;
    request.function = QStringLiteral("F");
    QCOMPARE(Oxal_PayloadKind(request.toCbor()), TOxalPayloadKind::Request);
    QCOMPARE(Oxal_PayloadKind(TOxalReply::success(1, 1).toCbor()), TOxalPayloadKind::Reply);
}

void TestWireForms::malformedPayloadsAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("kind");
    const int request = 0, reply = 1, message = 2;
    // The request rows leave out or spoil one entry each. An empty service is in order, as it
    // names the transport's own; only its absence is refused.
    QTest::newRow("request without id") << QByteArray(R"({"kind":"wait","service":"","function":"F"})") << request;
    QTest::newRow("request with text id") << QByteArray(R"({"id":"1","kind":"wait","service":"","function":"F"})") << request;
    QTest::newRow("request of unknown kind") << QByteArray(R"({"id":1,"kind":"later","service":"","function":"F"})") << request;
    QTest::newRow("request args not array") << QByteArray(R"({"id":1,"kind":"wait","service":"","function":"F","args":3})") << request;
    QTest::newRow("request function not text") << QByteArray(R"({"id":1,"kind":"wait","service":"","function":5})") << request;
    QTest::newRow("request without service") << QByteArray(R"({"id":1,"kind":"wait","function":"F"})") << request;
    // A reply needs a value or an error, and an error has to have a text.
    QTest::newRow("reply without value or error") << QByteArray(R"({"id":1})") << reply;
    QTest::newRow("reply with empty error") << QByteArray(R"({"id":1,"error":""})") << reply;
    QTest::newRow("message without subject") << QByteArray(R"({"values":[]})") << message;
    QTest::newRow("message values not array") << QByteArray(R"({"subject":"A","values":{}})") << message;
}

void TestWireForms::malformedPayloadsAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(int, kind);
    const QCborMap map = QCborValue::fromJsonValue(QJsonDocument::fromJson(json).object()).toMap();
    QString error;
    bool ok = true;
    if (kind == 0) {
        TOxalRequest r;
        ok = TOxalRequest::fromCbor(map, r, &error);
    } else if (kind == 1) {
        TOxalReply r;
        ok = TOxalReply::fromCbor(map, r, &error);
    } else {
        TOxalMessage m;
        ok = TOxalMessage::fromCbor(map, m, &error);
    }
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    // The byte readers must refuse each of these maps as well, whichever payload it was meant to
    // be: a message, for one, has no id and is neither a reply nor a request.
    TOxalReply encoded;
    QVERIFY(!TOxalReply::fromEncoded(QCborValue(map).toCbor(), encoded));
    TOxalRequest encodedRequest;
    QVERIFY(!TOxalRequest::fromEncoded(QCborValue(map).toCbor(), encodedRequest));
}

void TestWireForms::linesLookup()
{
    // The lines end in CR LF, LF and a lone CR, one key stands twice in different case, one value
    // has an equals sign in it and one is no whole number.
    const QString text = QStringLiteral("AS_BUILDSTR=1.2=beta\r\nas_bits=64\nAS_BITS=32\rAS_SQLPORT= 3050 \nAS_BAD=12x\n");
    // Keys are compared without case, and only the first equals sign divides, so the value is
    // 1.2=beta.
    QCOMPARE(Oxal_LineValue(text, QStringLiteral("as_buildstr")).value(), QStringLiteral("1.2=beta"));
    // Of the two lines with this key the first counts: 64, not 32.
    QCOMPARE(Oxal_LineInteger(text, QStringLiteral("AS_BITS")).value(), 64);
    QVERIFY(!Oxal_LineValue(text, QStringLiteral("AS_NOW")).has_value());
    // 12x is refused as a whole, not read as 12.
    QVERIFY(!Oxal_LineInteger(text, QStringLiteral("AS_BAD")).has_value());
    QVERIFY(!Oxal_LineInteger(text, QStringLiteral("AS_NOW")).has_value());

    // No milliseconds here: the text ends at the seconds, so they would be lost on the way back.
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 5, 7));
    QCOMPARE(Oxal_LinesDateTime(when), QStringLiteral("2026.12.15 09:05:07"));
    QCOMPARE(Oxal_ParseLinesDateTime(Oxal_LinesDateTime(when)), when);
    QCOMPARE(Oxal_ParseLinesDate(QStringLiteral("2026.02.28")), QDate(2026, 2, 28));
    // The form is right but the day does not exist, and the result is an invalid date.
    QVERIFY(!Oxal_ParseLinesDate(QStringLiteral("2026.02.30")).isValid());
}

void TestWireForms::lockObjectRoundTrip()
{
    for (bool compress : {false, true}) {
        const TOxalLockInfo lock{1, 4, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QStringLiteral("Παπαδόπουλος"),
                                 QStringLiteral("PC-01"), QStringLiteral("VELL"),
                                 QStringLiteral("0A1B2C3D4E"), QStringLiteral("10.0.0.5")};
        TOxalReply reply = TOxalReply::success(1, lock.toCbor());
        TOxalReply back;
        QVERIFY(TOxalReply::fromCbor(throughFrame(reply.toCbor(), compress), back));
        TOxalLockInfo lockBack;
        QVERIFY(TOxalLockInfo::fromCbor(back.value, lockBack));
        QCOMPARE(lockBack, lock);
    }
}

void TestWireForms::lockObjectRefusesOtherShapes_data()
{
    QTest::addColumn<QCborValue>("value");
    // A default lock already writes the entries spoiled below, so each of the two maps differs
    // from its form by a single entry.
    TOxalLockInfo lock;
    QCborMap missing = lock.toCbor().toMap();
    missing.remove(QStringLiteral("IP"));
    QCborMap textCode = lock.toCbor().toMap();
    // The text reads as a number, yet a text is not taken for the integer.
    textCode.insert(QStringLiteral("RETCODE"), QStringLiteral("1"));
    QTest::newRow("integer") << QCborValue(1);
    QTest::newRow("missing IP") << QCborValue(missing);
    QTest::newRow("text RETCODE") << QCborValue(textCode);
}

void TestWireForms::lockObjectRefusesOtherShapes()
{
    QFETCH(QCborValue, value);
    TOxalLockInfo lock;
    QVERIFY(!TOxalLockInfo::fromCbor(value, lock));
}

void TestWireForms::imagesRoundTrip()
{
    TOxalTableImage first;
    first.fields = {{QStringLiteral("USR_ID"), QStringLiteral("integer"), 4, 0, true, QStringLiteral("T_USERS"), QStringLiteral("T_USERS.USR_ID")},
                    {QStringLiteral("USR_NAME"), QStringLiteral("varchar"), 32, 0, false, {}, {}}};
    // An image without fields and rows must keep its place as the second of the list.
    const TOxalTableImage empty;
    for (bool compress : {false, true}) {
        first.rows = {{qint64(1), QStringLiteral("Διαχειριστής")}, {qint64(2), QVariant()}};
        TOxalReply back;
        QVERIFY(TOxalReply::fromCbor(throughFrame(TOxalReply::success(2, Oxal_ImagesToCbor({first, empty})).toCbor(), compress), back));
        QList<TOxalTableImage> images;
        QVERIFY(Oxal_ImagesFromCbor(back.value, images));
        QCOMPARE(images.size(), 2);
        QCOMPARE(images.at(0), first);
        QCOMPARE(images.at(1), empty);
    }
    QList<TOxalTableImage> images;
    QVERIFY(!Oxal_ImagesFromCbor(QCborValue(1), images));
}

QTEST_GUILESS_MAIN(TestWireForms)
#include "tst_WireForms.moc"
