// The messages the composer writes, read back by Python's email package (not
// by our own reader): Greek subject and names, text parts in order as UTF-8,
// a Greek attachment name, reply and receipt addresses, priorities, Bcc kept
// out of the headers; and the values it refuses before writing anything.

#include "Oxal_MailComposer.h"
#include "Tavrion_MailRead.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString ComposerSubject = u"Υπενθύμιση δικασίμου 12/03"_s;
const QString ComposerHtml = u"<p>Αγαπητή κυρία Παπαδοπούλου,</p><p>η αμοιβή είναι 150 €.</p>"_s;
// Ends in a line feed and has one inside, which lets the tests see what becomes of line ends on
// the way.
const QString ComposerPlain = u"Αγαπητή κυρία Παπαδοπούλου,\nη αμοιβή είναι 150 €.\n"_s;

// The parts of a message without what differs between any two of them: the
// boundaries and the Message-ID.
QByteArray withoutUniqueValues(QByteArray bytes)
{
    // Each boundary is found at its declaration and then replaced wherever it occurs: with "abc"
    // declared, the lines "--abc" and "--abc--" change too. Nested multiparts each declare their
    // own, hence the loop.
    const QRegularExpression boundary(u"boundary=\"([^\"]+)\""_s);
    for (const QRegularExpressionMatch &match : boundary.globalMatch(QString::fromLatin1(bytes)))
        bytes.replace(match.captured(1).toLatin1(), "BOUNDARY");
    const QRegularExpression id(u"Message-Id: <[^>]*>"_s, QRegularExpression::CaseInsensitiveOption);
    return QString::fromLatin1(bytes).replace(id, u"Message-Id: <ID>"_s).toLatin1();
}

// A short write counts as failure as well. The file is closed on return, so its size and time can
// be relied on by the next step.
bool writeFile(const QString &fileName, const QByteArray &data)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Gives 9 + 2048 = 2057 bytes. As 7 and 256 share no factor, each byte value turns up 8 times
// after the first line, among them zero, CR and LF, which a faulty encoding would damage.
QByteArray pdfBytes()
{
    QByteArray data = "%PDF-1.4\n"_ba;
    for (int i = 0; i < 2048; ++i)
        data += char(i * 7 % 256);
    return data;
}

// The headers come as pairs of name and value; the first match wins, whatever its case. A missing
// header gives an empty string, which the tests also use to check that a header was not written.
QString headerValue(const QJsonObject &read, const QString &name)
{
    for (const QJsonValue &header : read.value(u"headers"_s).toArray()) {
        if (header.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return header.toArray().at(1).toString();
    }
    return {};
}

// Each call overwrites the same file in dir, so read one message before writing the next. An empty
// object means that the file could not be written.
QJsonObject readBack(const QByteArray &bytes, const QTemporaryDir &dir)
{
    QFile file(dir.filePath(u"message.eml"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    // Closing flushes the bytes to disk before the other reader opens the file by its name.
    file.close();
    return Tavrion_ReadMailFile(file.fileName());
}

} // namespace

// Qt Test runs each slot whose name ends in _data first, then the slot of the same name once for
// each row it added. The slots share no state: each builds its own composer, and its own folder
// where it needs files.
class TestMailComposer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readBackByAnotherReader_data();
    void readBackByAnotherReader();
    void namesWithSpecialsComeBackWhole_data();
    void namesWithSpecialsComeBackWhole();
    void refusesValuesThatWouldAddLines_data();
    void refusesValuesThatWouldAddLines();
    void unreadableAttachmentIsNamed();
    void sharedContentWritesTheSameMessage_data();
    void sharedContentWritesTheSameMessage();
    void sharedContentFollowsItsFiles_data();
    void sharedContentFollowsItsFiles();
    void sharedContentFollowsEachMessagesGrouping();
};

void TestMailComposer::readBackByAnotherReader_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("xPriority");
    QTest::addColumn<QString>("importance");
    // The numbers expected in the valid rows fit 3 - priority: -2 gives 5, 0 gives 3 and 2 gives
    // 1.
    QTest::newRow("lowest, mixed") << -2 << u"mixed"_s << u"5"_s << u"low"_s;
    QTest::newRow("normal, alternative") << 0 << u"alternative"_s << u"3"_s << u"normal"_s;
    QTest::newRow("highest, mixed") << 2 << u"mixed"_s << u"1"_s << u"high"_s;
    // The empty strings match what headerValue() returns for a missing header, so this row checks
    // that neither header is there.
    QTest::newRow("out of range writes neither") << 3 << u"alternative"_s << QString() << QString();
}

void TestMailComposer::readBackByAnotherReader()
{
    QFETCH(int, priority);
    QFETCH(QString, grouping);
    QFETCH(QString, xPriority);
    QFETCH(QString, importance);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The Greek letters and the blank in the name mean it can't stand in a header as it is, which
    // the check for the RFC 2231 form below depends on.
    const QString pdfName = dir.filePath(u"Εξώδικο Παπαδόπουλου.pdf"_s);
    QFile pdf(pdfName);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write(pdfBytes());
    // Closed before the composer is used, so that it finds the complete file.
    pdf.close();

    TOxalMailComposer composer;
    composer.setFrom(u"Γραμματεία Γεωργίου"_s, u"grammateia@office.gr"_s);
    composer.setReplyTo(u"Δικηγορικό Γραφείο"_s, u"reply@office.gr"_s);
    composer.setReadReceiptTo(u"reply@office.gr"_s);
    composer.addTo(u"maria@example.gr"_s, u"Μαρία Παπαδοπούλου"_s);
    composer.addCc(u"nikos@example.gr"_s, u"Νίκος Οικονόμου"_s);
    // The address that must show up in the envelope and nowhere in the message; both are checked
    // below.
    composer.addBcc(u"archive@office.gr"_s, u"Αρχείο"_s);
    composer.setSubject(ComposerSubject);
    composer.setTextGrouping(grouping);
    composer.addTextPart(u"text/html"_s, ComposerHtml);
    composer.addTextPart(u"text/plain"_s, ComposerPlain);
    composer.addAttachment(pdfName);
    composer.setPriority(priority);
    composer.addHeader("X-Unsent", u"1"_s);
    // A header of our own with Greek in it, beside the plain ASCII one above: both must come back
    // as they were set.
    composer.addHeader("X-Tavrion-Job", u"Εξώδικα 2024"_s);
    QString error;
    const QByteArray bytes = composer.bytes(&error);
    // An empty result is how bytes() reports failure; the error text then becomes the test's
    // message.
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));

    // Every non-ASCII value travels encoded: the message is 7-bit throughout.
    QVERIFY(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }));
    // The "*0" numbers the first piece of a value split over several, the second "*" marks it as
    // percent-encoded, and the two quotes enclose an empty language.
    QVERIFY2(bytes.contains("filename*0*=UTF-8''"), "the attachment's name in RFC 2231 form");
    const QJsonObject read = readBack(bytes, dir);
    QVERIFY(!read.isEmpty());
    // Lines of a mail end in CRLF, so no line feed may stand alone.
    QCOMPARE(read.value(u"bare_line_feeds"_s).toInt(), 0);
    QCOMPARE(read.value(u"subject"_s).toString(), ComposerSubject);
    // Takes the first mailbox of a list. When the list is missing this gives an empty object, so
    // the comparison fails with a clear message instead of the test crashing.
    const auto mailbox = [&read](const QString &list) { return read.value(list).toArray().at(0).toObject(); };
    QCOMPARE(mailbox(u"from"_s).value(u"name"_s).toString(), u"Γραμματεία Γεωργίου"_s);
    QCOMPARE(mailbox(u"from"_s).value(u"address"_s).toString(), u"grammateia@office.gr"_s);
    QCOMPARE(mailbox(u"to"_s).value(u"name"_s).toString(), u"Μαρία Παπαδοπούλου"_s);
    QCOMPARE(mailbox(u"cc"_s).value(u"name"_s).toString(), u"Νίκος Οικονόμου"_s);
    QCOMPARE(mailbox(u"reply_to"_s).value(u"address"_s).toString(), u"reply@office.gr"_s);
    QCOMPARE(mailbox(u"reply_to"_s).value(u"name"_s).toString(), u"Δικηγορικό Γραφείο"_s);
    QCOMPARE(headerValue(read, u"Disposition-Notification-To"_s), u"reply@office.gr"_s);
    QCOMPARE(headerValue(read, u"X-Priority"_s), xPriority);
    QCOMPARE(headerValue(read, u"Importance"_s), importance);
    QCOMPARE(headerValue(read, u"X-Unsent"_s), u"1"_s);
    QCOMPARE(headerValue(read, u"X-Tavrion-Job"_s), u"Εξώδικα 2024"_s);
    // The identifier must end in the domain of the sender's address, office.gr.
    QVERIFY(headerValue(read, u"Message-ID"_s).endsWith(u"@office.gr>"_s));
    QVERIFY(!headerValue(read, u"Date"_s).isEmpty());
    // Two checks in each round: no header is called Bcc, and the hidden address hasn't slipped
    // into the value of another one either.
    for (const QJsonValue &header : read.value(u"headers"_s).toArray()) {
        QVERIFY(header.toArray().at(0).toString().compare(u"Bcc"_s, Qt::CaseInsensitive) != 0);
        QVERIFY(!header.toArray().at(1).toString().contains(u"archive@office.gr"_s));
    }

    const QJsonArray parts = read.value(u"parts"_s).toArray();
    // Two texts and the PDF. Their order is part of the test: HTML was added first and must stay
    // first.
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.at(0)[u"type"_s].toString(), u"text/html"_s);
    QCOMPARE(parts.at(0)[u"charset"_s].toString(), u"utf-8"_s);
    // The trim allows for a line break at the end of the part, which the constant doesn't have.
    QCOMPARE(parts.at(0)[u"text"_s].toString().trimmed(), ComposerHtml);
    QCOMPARE(parts.at(1)[u"type"_s].toString(), u"text/plain"_s);
    QCOMPARE(parts.at(1)[u"charset"_s].toString(), u"utf-8"_s);
    // The text comes back with CRLF line ends while the constant has bare line feeds, so the
    // carriage returns are taken out first.
    QCOMPARE(parts.at(1)[u"text"_s].toString().remove(u'\r'), ComposerPlain);
    QCOMPARE(parts.at(2)[u"type"_s].toString(), u"application/pdf"_s);
    QCOMPARE(parts.at(2)[u"filename"_s].toString(), u"Εξώδικο Παπαδόπουλου.pdf"_s);
    QCOMPARE(parts.at(2)[u"disposition"_s].toString(), u"attachment"_s);
    // The reader hands the file over as base64 inside its JSON; decoded, it must equal the
    // original byte for byte.
    QCOMPARE(QByteArray::fromBase64(parts.at(2)[u"data"_s].toString().toLatin1()), pdfBytes());
    // The outermost type is mixed even in the rows with alternative texts: the grouping concerns
    // the texts, and the attachment is no alternative to them.
    QCOMPARE(read.value(u"type"_s).toString(), u"multipart/mixed"_s);

    const TOxalMailEnvelope envelope = composer.envelope();
    QCOMPARE(envelope.sender, u"grammateia@office.gr"_s);
    // The envelope lists bare addresses in the order To, Cc, Bcc, and it is the one place where
    // the Bcc receiver appears.
    QCOMPARE(envelope.receivers, (QStringList{u"maria@example.gr"_s, u"nikos@example.gr"_s, u"archive@office.gr"_s}));
}

// Commas, quotes and brackets in a name would split or end it if quoted by hand.
void TestMailComposer::namesWithSpecialsComeBackWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Greek with a comma") << u"Παπαδόπουλος, Γιώργος"_s;
    // Pure ASCII, so this name needs no encoded word and depends on correct quoting alone, unlike
    // the Greek rows.
    QTest::newRow("Latin with a comma") << u"Smith, John"_s;
    QTest::newRow("quotes") << u"Ο \"Δικηγόρος\" Αθηνών"_s;
    // Parentheses enclose a comment in an address header and the at sign belongs to the address,
    // so both have a meaning of their own outside quotes.
    QTest::newRow("brackets and an at sign") << u"Γραφείο (Αθήνα) @ 2024"_s;
}

void TestMailComposer::namesWithSpecialsComeBackWhole()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TOxalMailComposer composer;
    composer.setFrom(name, u"grammateia@office.gr"_s);
    composer.addTo(u"maria@example.gr"_s, name);
    composer.addTextPart(u"text/plain"_s, u"Κείμενο"_s);
    const QJsonObject read = readBack(composer.bytes(), dir);
    for (const QString &list : {u"from"_s, u"to"_s}) {
        const QJsonArray mailboxes = read.value(list).toArray();
        // A comma that got through unprotected would split "Smith, John" into two mailboxes, so
        // the count is checked before the name.
        QCOMPARE(mailboxes.size(), 1);
        // Python's address parser keeps the folding blank between two encoded
        // words of a name, which RFC 2047 drops: blanks are compared simplified.
        QCOMPARE(mailboxes.at(0)[u"name"_s].toString().simplified(), name);
    }
}

void TestMailComposer::refusesValuesThatWouldAddLines_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // The first word of the field is also the name the error must mention; a second word "address"
    // makes the test put the value into the address and not the name.
    QTest::newRow("subject with LF") << u"Subject"_s << u"Θέμα\nBcc: x@evil.gr"_s;
    QTest::newRow("subject with CR") << u"Subject"_s << u"Θέμα\rX: y"_s;
    QTest::newRow("sender name with CRLF") << u"From"_s << u"Γραμματεία\r\nX: y"_s;
    QTest::newRow("receiver name with LF") << u"To"_s << u"Μαρία\nX: y"_s;
    QTest::newRow("receiver address with a blank") << u"To address"_s << u"a b@x.gr"_s;
    QTest::newRow("copy address with angle brackets") << u"Cc address"_s << u"<a@x.gr>"_s;
    QTest::newRow("hidden address with a command") << u"Bcc address"_s << u"a@x.gr>\r\nRCPT TO:<b@x.gr"_s;
    QTest::newRow("reply address with a control character") << u"Reply-To address"_s << u"a\x01@x.gr"_s;
    // A field the test has no branch for is taken as a header name and goes to addHeader().
    QTest::newRow("header of ours with LF") << u"X-Marker"_s << u"1\nBcc: x@evil.gr"_s;
}

void TestMailComposer::refusesValuesThatWouldAddLines()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    TOxalMailComposer composer;
    // Starts from a message that has nothing wrong with it, so that a refusal can come only from
    // the row's value.
    composer.setFrom(u"Γραμματεία"_s, u"grammateia@office.gr"_s);
    composer.addTo(u"maria@example.gr"_s, u"Μαρία"_s);
    composer.setSubject(u"Θέμα"_s);
    composer.addTextPart(u"text/plain"_s, u"Κείμενο"_s);
    if (field == u"Subject")
        composer.setSubject(value);
    else if (field == u"From")
        composer.setFrom(value, u"grammateia@office.gr"_s);
    else if (field == u"To")
        composer.addTo(u"nikos@example.gr"_s, value);
    else if (field == u"To address")
        composer.addTo(value);
    else if (field == u"Cc address")
        composer.addCc(value);
    else if (field == u"Bcc address")
        composer.addBcc(value);
    else if (field == u"Reply-To address")
        composer.setReplyTo(u"Γραφείο"_s, value);
    else
        composer.addHeader(field.toLatin1(), value);
    QString error;
    QVERIFY(composer.bytes(&error).isEmpty());
    // Cuts the field at the first blank: "Reply-To address" becomes "Reply-To", while "X-Marker"
    // stays whole.
    const QString named = field.section(u' ', 0, 0);
    // The name is looked for with its quotation marks, so that a chance occurrence of the word in
    // the message isn't enough.
    QVERIFY2(error.contains(u"«"_s + named + u"»"_s), qPrintable(error));
    // problem() must give the same text as bytes(), so a caller can ask it for the reason without
    // an error string of its own.
    QCOMPARE(composer.problem(), error);
}

void TestMailComposer::unreadableAttachmentIsNamed()
{
    TOxalMailComposer composer;
    composer.setFrom({}, u"grammateia@office.gr"_s);
    composer.addAttachment(u"/no/such/folder/Εξώδικο.pdf"_s);
    QString error;
    // A missing file fails the whole message; it is not sent without its attachment. The error has
    // to name the file so that the user can find it.
    QVERIFY(composer.bytes(&error).isEmpty());
    QVERIFY2(error.contains(u"Εξώδικο.pdf"_s), qPrintable(error));
}

// Messages of a run share their texts and files, encoded once: each must
// still be the message a composer of its own would write.
void TestMailComposer::sharedContentWritesTheSameMessage_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("HTML and plain, mixed") << u"mixed"_s << QStringList{u"text/html"_s, u"text/plain"_s};
    QTest::newRow("HTML and plain, alternative") << u"alternative"_s << QStringList{u"text/html"_s, u"text/plain"_s};
    // Without texts the file is the only content, so sharing must work with an empty list of texts
    // too.
    QTest::newRow("attachment without text") << u"mixed"_s << QStringList{};
}

void TestMailComposer::sharedContentWritesTheSameMessage()
{
    QFETCH(QString, grouping);
    QFETCH(QStringList, types);
    QTemporaryDir dir;
    const QString pdfName = dir.filePath(u"Εξώδικο Παπαδόπουλου.pdf"_s);
    QVERIFY(writeFile(pdfName, pdfBytes()));
    TOxalMailContent shared;
    // The plain text gets a CRLF after its bare line feeds, so it mixes both kinds of line end;
    // the shared and the separate way must treat them alike.
    for (const QString &type : types)
        shared.addTextPart(type, type == u"text/html" ? ComposerHtml : ComposerPlain + u"\r\nΤέλος."_s);
    shared.addAttachment(pdfName);
    const auto message = [&grouping](const QString &to) {
        TOxalMailComposer composer;
        composer.setFrom(u"Γραμματεία"_s, u"grammateia@office.gr"_s);
        composer.addTo(to, u"Μαρία Παπαδοπούλου"_s);
        composer.setSubject(ComposerSubject);
        composer.setTextGrouping(grouping);
        // A fixed date, since messages written a second apart would otherwise differ in their Date
        // header.
        composer.setDate(QDateTime(QDate(2026, 3, 12), QTime(9, 30)));
        return composer;
    };
    QByteArray own;
    QList<QByteArray> sharing;
    // Three messages from one content: the first may find nothing encoded yet, the later ones can
    // reuse what it left. All three must come out right.
    for (int i = 0; i < 3; ++i) {
        TOxalMailComposer composer = message(u"maria@example.gr"_s);
        composer.setContent(shared);
        sharing.append(withoutUniqueValues(composer.bytes()));
    }
    TOxalMailComposer alone = message(u"maria@example.gr"_s);
    // Built from the same texts but given to the composer directly, so this message can't profit
    // from anything the shared content has kept.
    for (const TOxalMailContent::TextPart &part : shared.textParts())
        alone.addTextPart(part.contentType, part.text);
    alone.addAttachment(pdfName);
    own = withoutUniqueValues(alone.bytes());
    // Without this check, empty results on both sides would compare as equal and the test would
    // pass on a failure.
    QVERIFY(!own.isEmpty());
    for (const QByteArray &bytes : std::as_const(sharing))
        QCOMPARE(bytes, own);
}

void TestMailComposer::sharedContentFollowsItsFiles_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("sameTime");
    QTest::addColumn<bool>("removed");
    // The first content has 14 bytes and this one 15, with the old time restored, so the size
    // alone gives the change away.
    QTest::newRow("another size") << "%PDF-1.4 second"_ba << true << false;
    // The word is shortened on purpose to keep the 14 bytes of the first content, which leaves the
    // time as the only sign of a change.
    QTest::newRow("same size, another time") << "%PDF-1.4 secnd"_ba << false << false;
    QTest::newRow("removed") << QByteArray() << false << true;
}

void TestMailComposer::sharedContentFollowsItsFiles()
{
    QFETCH(QByteArray, second);
    QFETCH(bool, sameTime);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString pdfName = dir.filePath(u"Αγωγή.pdf"_s);
    QVERIFY(writeFile(pdfName, "%PDF-1.4 first"_ba));
    TOxalMailContent shared;
    shared.addTextPart(u"text/plain"_s, u"Κείμενο"_s);
    shared.addAttachment(pdfName);
    // Writes a message with the shared content and returns the attachment as another reader sees
    // it. The text is part 0 and the file part 1; an empty result means that the message was
    // refused.
    const auto attached = [&shared, &dir](QString *error) {
        TOxalMailComposer composer;
        composer.setFrom({}, u"grammateia@office.gr"_s);
        composer.setContent(shared);
        const QByteArray bytes = composer.bytes(error);
        if (bytes.isEmpty())
            return QByteArray();
        const QJsonArray parts = readBack(bytes, dir).value(u"parts"_s).toArray();
        return QByteArray::fromBase64(parts.at(1)[u"data"_s].toString().toLatin1());
    };
    QString error;
    // This first message must be written before the file changes, as it gives the shared content
    // the chance to keep an encoded copy that the next one must not reuse blindly.
    QCOMPARE(attached(&error), "%PDF-1.4 first"_ba);
    // Taken before the file is rewritten, because writing moves the modification time.
    const QDateTime firstTime = QFileInfo(pdfName).lastModified();
    if (removed) {
        QVERIFY(QFile::remove(pdfName));
        // A copy kept from the first message must not hide that the file is gone: the second
        // message has to fail and name it.
        QVERIFY(attached(&error).isEmpty());
        QVERIFY2(error.contains(u"Αγωγή.pdf"_s), qPrintable(error));
        return;
    }
    QVERIFY(writeFile(pdfName, second));
    QFile file(pdfName);
    // ReadWrite opens the file without emptying it; WriteOnly alone would cut it to nothing.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The time is set by hand in both cases. Left to the system, two quick writes could get the
    // same time or different ones, and the row would test something else.
    QVERIFY(file.setFileTime(sameTime ? firstTime : firstTime.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(attached(&error), second);
}

// The body a run keeps is written for one grouping: a message of the same
// content grouped otherwise gets its own.
void TestMailComposer::sharedContentFollowsEachMessagesGrouping()
{
    struct Grouping
    {
        QString textGrouping;
        bool alwaysMultipart;
    };
    // Each entry differs from the one before it in a single setting, so a body kept for the wrong
    // grouping shows up. The last repeats the first, to check the way back after other groupings
    // were written.
    const QList<Grouping> groupings{
        {u"mixed"_s, false}, {u"alternative"_s, false}, {u"alternative"_s, true}, {u"mixed"_s, true}, {u"mixed"_s, false}};
    TOxalMailContent shared;
    shared.addTextPart(u"text/html"_s, ComposerHtml);
    shared.addTextPart(u"text/plain"_s, ComposerPlain);
    // With one text there is nothing to group, so here the alwaysMultipart setting is the one that
    // can change the form of the body.
    TOxalMailContent singleText;
    singleText.addTextPart(u"text/plain"_s, ComposerPlain);
    for (const TOxalMailContent &content : {shared, singleText}) {
        for (const Grouping &grouping : groupings) {
            // Everything but the content is fixed, the date included, so two results can differ
            // only through what the content has kept.
            const auto written = [&grouping](const TOxalMailContent &withContent) {
                TOxalMailComposer composer;
                composer.setFrom({}, u"grammateia@office.gr"_s);
                composer.addTo(u"maria@example.gr"_s);
                composer.setDate(QDateTime(QDate(2026, 3, 12), QTime(9, 30)));
                composer.setTextGrouping(grouping.textGrouping);
                composer.setAlwaysMultipart(grouping.alwaysMultipart);
                composer.setContent(withContent);
                return withoutUniqueValues(composer.bytes());
            };
            // Made anew in each round and used once, so no body from an earlier grouping can be in
            // it; the message written from it is the measure for the shared one.
            TOxalMailContent own;
            for (const TOxalMailContent::TextPart &part : content.textParts())
                own.addTextPart(part.contentType, part.text);
            const QByteArray expected = written(own);
            QVERIFY(!expected.isEmpty());
            // The same content object goes through all five groupings, so from the second round on
            // it may hold a body written for another one.
            QCOMPARE(written(content), expected);
        }
    }
}

// Runs the tests without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestMailComposer)
#include "tst_MailComposer.moc"
