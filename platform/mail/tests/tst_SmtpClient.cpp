// The SMTP client against a local server of its own for every case: the
// three TLS modes, logins, the password that never goes without TLS, a
// certificate it must not trust, refused receivers, one connection for a
// run, the progress hook during a slow send and a port nobody listens on.

#include "Oxal_SmtpClient.h"
#include "Tavrion_MailRead.h"
#include "Tavrion_SmtpSink.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The body holds a line with a lone dot, which would end the message early in the SMTP dialogue if
// it were sent unescaped.
TOxalMailComposer smtpTestMessage(const QStringList &receivers)
{
    TOxalMailComposer composer;
    composer.setFrom(u"Γραμματεία"_s, u"grammateia@office.gr"_s);
    for (const QString &receiver : receivers)
        composer.addTo(receiver);
    composer.setSubject(u"Υπενθύμιση δικασίμου 12/03"_s);
    composer.addTextPart(u"text/plain"_s, u"Κείμενο\n.\nμε τελεία μόνη της σε γραμμή\n"_s);
    return composer;
}

// With trustSink false the sink's CA file is left out, so its certificate cannot be verified.
// Without TLS there is no certificate to check and the file is not set either.
TOxalSmtpClient::Settings settingsFor(const TTestSmtpSink &sink, TOxalSmtpTls tls, bool trustSink = true)
{
    TOxalSmtpClient::Settings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = sink.port();
    settings.tls = tls;
    if (trustSink && tls != TOxalSmtpTls::None)
        settings.caFile = sink.caFile();
    return settings;
}

// Envelope and bytes come from the same composer, so the receivers given to the server match those
// in the headers.
TOxalSmtpSendResult sendOne(TOxalSmtpClient &client, const QStringList &receivers)
{
    const TOxalMailComposer composer = smtpTestMessage(receivers);
    return client.send(composer.envelope(), composer.bytes());
}

// Empty when the sink runs and the client connected to it, else why not.
QString connectedTo(TOxalSmtpClient &client, const TTestSmtpSink &sink, TOxalSmtpTls tls)
{
    // A sink that did not start is reported with its own error, before a connection attempt could
    // hide the cause.
    if (!sink.isRunning())
        return sink.error();
    // The settings must be in place before connect(), which uses them. Callers compare the result
    // with an empty string, so a failed test prints the reason.
    client.setSettings(settingsFor(sink, tls));
    QString error;
    return client.connect(&error) ? QString() : error;
}

// The sink has its own enum for the TLS mode. The mapping keeps server and client in the same
// mode, and anything but the two TLS modes becomes None.
TTestSmtpTls sinkTls(TOxalSmtpTls tls)
{
    return tls == TOxalSmtpTls::StartTls ? TTestSmtpTls::StartTls
           : tls == TOxalSmtpTls::Implicit ? TTestSmtpTls::Implicit
                                           : TTestSmtpTls::None;
}

} // namespace

// Test rows carry their values through Qt's meta-type system, which this registers the enum with.
// It specialises a Qt template, so it must stand outside the unnamed namespace and before the
// first use of the type.
Q_DECLARE_METATYPE(TOxalSmtpTls)

class TestSmtpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deliversInEachTlsMode_data();
    void deliversInEachTlsMode();
    void login_data();
    void login();
    void noPasswordWithoutTls();
    void untrustedCertificateFailsAtConnect_data();
    void untrustedCertificateFailsAtConnect();
    void tlsModeForPort_data();
    void tlsModeForPort();
    void refusedReceiversAreSkipped();
    void everyReceiverRefusedFails();
    void oneConnectionForARun();
    void progressHookDuringASlowSend();
    void unreachablePortFails();
    void envelopeWithACommandIsRefused();
};

void TestSmtpClient::deliversInEachTlsMode_data()
{
    QTest::addColumn<TOxalSmtpTls>("tls");
    QTest::newRow("no TLS") << TOxalSmtpTls::None;
    QTest::newRow("STARTTLS") << TOxalSmtpTls::StartTls;
    QTest::newRow("implicit TLS") << TOxalSmtpTls::Implicit;
}

void TestSmtpClient::deliversInEachTlsMode()
{
    QFETCH(TOxalSmtpTls, tls);
    TTestSmtpSinkOptions options;
    options.tls = sinkTls(tls);
    // Declared before the client in every test here, so that the client is destroyed while its
    // server still exists.
    const TTestSmtpSink sink(options);
    TOxalSmtpClient client;
    QCOMPARE(connectedTo(client, sink, tls), QString());
    const TOxalSmtpSendResult result = sendOne(client, {u"maria@example.gr"_s});
    QVERIFY2(result.sent, qPrintable(result.error));
    QCOMPARE(result.accepted, QStringList{u"maria@example.gr"_s});
    // Ends the session before the sink's records are read.
    client.disconnect();

    const QList<TTestSmtpMessage> messages = sink.waitForMessages(1);
    QCOMPARE(messages.size(), 1);
    // This is what the server saw. A client that quietly went on in plain text after a failed
    // STARTTLS would be caught here, though its own result says sent.
    QCOMPARE(messages.first().record.value(u"tls"_s).toBool(), tls != TOxalSmtpTls::None);
    // The envelope sender is the bare address, without the display name set in the composer.
    QCOMPARE(messages.first().record.value(u"mail_from"_s).toString(), u"grammateia@office.gr"_s);
    // Reads back the file the sink stored, so subject and text are checked after the whole way
    // through composer, client and server. Carriage returns are removed below because the expected
    // text uses bare line feeds.
    const QJsonObject read = Tavrion_ReadMailFile(messages.first().emlFile);
    QCOMPARE(read.value(u"subject"_s).toString(), u"Υπενθύμιση δικασίμου 12/03"_s);
    // The lone dot survives the dialogue's dot-stuffing.
    QCOMPARE(read.value(u"parts"_s).toArray().at(0)[u"text"_s].toString().remove(u'\r'),
             u"Κείμενο\n.\nμε τελεία μόνη της σε γραμμή\n"_s);
}

// There is no row without TLS, as that case must fail before any login and has its own test. The
// passwords are Greek, so a client that damaged non-ASCII text would fail the accepted rows.
void TestSmtpClient::login_data()
{
    QTest::addColumn<TOxalSmtpTls>("tls");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("STARTTLS, right password") << TOxalSmtpTls::StartTls << u"σωστός-κωδικός"_s << true;
    QTest::newRow("implicit TLS, right password") << TOxalSmtpTls::Implicit << u"σωστός-κωδικός"_s << true;
    QTest::newRow("STARTTLS, wrong password") << TOxalSmtpTls::StartTls << u"λάθος"_s << false;
}

void TestSmtpClient::login()
{
    QFETCH(TOxalSmtpTls, tls);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    TTestSmtpSinkOptions options;
    options.tls = sinkTls(tls);
    options.user = u"grammateia"_s;
    options.password = u"σωστός-κωδικός"_s;
    const TTestSmtpSink sink(options);
    // connectedTo() knows nothing of logins, so this test checks the sink and fills in the
    // settings itself.
    QVERIFY2(sink.isRunning(), qPrintable(sink.error()));
    TOxalSmtpClient client;
    TOxalSmtpClient::Settings settings = settingsFor(sink, tls);
    settings.userName = u"grammateia"_s;
    settings.password = password;
    client.setSettings(settings);
    QString error;
    // The login is part of connect(), so a wrong password already fails here and not at the first
    // send.
    QCOMPARE(client.connect(&error), accepted);
    if (!accepted) {
        // 535 is the SMTP reply for a failed login. The error has to begin with the server's own
        // reply code.
        QVERIFY2(error.startsWith(u"535"_s), qPrintable(error));
        QVERIFY(sink.messages().isEmpty());
        return;
    }
    const TOxalSmtpSendResult result = sendOne(client, {u"maria@example.gr"_s});
    QVERIFY2(result.sent, qPrintable(result.error));
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(1);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().record.value(u"tls"_s).toBool(), true);
    // The sink records who logged in, which shows that the client did log in and did not just send
    // without it.
    QCOMPARE(messages.first().record.value(u"login"_s).toString(), u"grammateia"_s);
}

void TestSmtpClient::noPasswordWithoutTls()
{
    const TTestSmtpSink sink;
    QVERIFY2(sink.isRunning(), qPrintable(sink.error()));
    TOxalSmtpClient client;
    // User name and password together with TLS off are the combination that must be refused.
    TOxalSmtpClient::Settings settings = settingsFor(sink, TOxalSmtpTls::None);
    settings.userName = u"grammateia"_s;
    settings.password = u"μυστικό"_s;
    client.setSettings(settings);
    QString error;
    QVERIFY(!client.connect(&error));
    // The text is compared word for word, so a change to this message in the client needs the same
    // change here.
    QCOMPARE(error, u"Δεν επιτρέπεται η αποστολή κωδικού χωρίς κρυπτογράφηση (TLS)"_s);
    // Sending after the failed connect must not get round the refusal by connecting on its own.
    QVERIFY(!sendOne(client, {u"maria@example.gr"_s}).sent);
    // The refusal has to come before a socket is opened. An error raised only after the greeting
    // would leave a count of one.
    QCOMPARE(sink.connectionCount(), 0);
}

void TestSmtpClient::untrustedCertificateFailsAtConnect_data()
{
    QTest::addColumn<TOxalSmtpTls>("tls");
    QTest::newRow("STARTTLS") << TOxalSmtpTls::StartTls;
    QTest::newRow("implicit TLS") << TOxalSmtpTls::Implicit;
}

void TestSmtpClient::untrustedCertificateFailsAtConnect()
{
    QFETCH(TOxalSmtpTls, tls);
    TTestSmtpSinkOptions options;
    options.tls = sinkTls(tls);
    const TTestSmtpSink sink(options);
    QVERIFY2(sink.isRunning(), qPrintable(sink.error()));
    TOxalSmtpClient client;
    // The only change from the working TLS cases is the missing CA file, so a failure can be put
    // down to the certificate.
    client.setSettings(settingsFor(sink, tls, false));
    QString error;
    QVERIFY(!client.connect(&error));
    // Only the one word is looked for, in either case, which leaves the rest of the wording free.
    QVERIFY2(error.contains(u"certificate"_s, Qt::CaseInsensitive), qPrintable(error));
    // The failed check must hold for a later send as well, which may not fall back to an
    // unverified connection.
    QVERIFY(!sendOne(client, {u"maria@example.gr"_s}).sent);
    QVERIFY(sink.messages().isEmpty());
}

// The port matters only when TLS is wanted: 465 then means TLS from the first byte, while 25 and
// 587 start plain and upgrade. With wantTls false even 465 gives None.
void TestSmtpClient::tlsModeForPort_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("wantTls");
    QTest::addColumn<TOxalSmtpTls>("expected");
    QTest::newRow("465 is implicit") << 465 << true << TOxalSmtpTls::Implicit;
    QTest::newRow("25 asks STARTTLS") << 25 << true << TOxalSmtpTls::StartTls;
    QTest::newRow("587 asks STARTTLS") << 587 << true << TOxalSmtpTls::StartTls;
    QTest::newRow("TLS off on 465") << 465 << false << TOxalSmtpTls::None;
    QTest::newRow("TLS off on 25") << 25 << false << TOxalSmtpTls::None;
}

void TestSmtpClient::tlsModeForPort()
{
    QFETCH(int, port);
    QFETCH(bool, wantTls);
    QFETCH(TOxalSmtpTls, expected);
    QCOMPARE(Oxal_SmtpTlsModeFor(port, wantTls), expected);
}

void TestSmtpClient::refusedReceiversAreSkipped()
{
    TTestSmtpSinkOptions options;
    // The refused receiver is the middle one of three, so the test also shows that the client goes
    // on to the next after a refusal.
    options.refuse = {u"nikos@example.gr"_s};
    const TTestSmtpSink sink(options);
    TOxalSmtpClient client;
    QCOMPARE(connectedTo(client, sink, TOxalSmtpTls::None), QString());
    const TOxalSmtpSendResult result =
        sendOne(client, {u"maria@example.gr"_s, u"nikos@example.gr"_s, u"eleni@example.gr"_s});
    // One accepted receiver is enough for the message to count as sent. Callers must look at the
    // refused list to learn who did not get it.
    QVERIFY2(result.sent, qPrintable(result.error));
    // The extra parentheses keep the comma inside the braces from being read by the preprocessor
    // as another macro argument.
    QCOMPARE(result.accepted, (QStringList{u"maria@example.gr"_s, u"eleni@example.gr"_s}));
    QCOMPARE(result.refused.size(), 1);
    QCOMPARE(result.refused.first().receiver, u"nikos@example.gr"_s);
    // Each refused entry keeps the server's reply, here one that starts with 550, so that a reason
    // can be shown for that address.
    QVERIFY2(result.refused.first().reply.startsWith(u"550"_s), qPrintable(result.refused.first().reply));
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(1);
    QCOMPARE(messages.size(), 1);
    // The server's list must match the accepted list of the result, in the same order.
    QCOMPARE(messages.first().record.value(u"rcpt_tos"_s).toArray().toVariantList(),
             (QVariantList{u"maria@example.gr"_s, u"eleni@example.gr"_s}));
}

void TestSmtpClient::everyReceiverRefusedFails()
{
    const QStringList receivers{u"maria@example.gr"_s, u"nikos@example.gr"_s, u"eleni@example.gr"_s};
    TTestSmtpSinkOptions options;
    options.refuse = receivers;
    const TTestSmtpSink sink(options);
    TOxalSmtpClient client;
    QCOMPARE(connectedTo(client, sink, TOxalSmtpTls::None), QString());
    const TOxalSmtpSendResult result = sendOne(client, receivers);
    // With no receiver left there is nobody to deliver to, so the send fails and the error carries
    // a server reply.
    QVERIFY(!result.sent);
    QVERIFY2(result.error.startsWith(u"550"_s), qPrintable(result.error));
    QCOMPARE(result.refused.size(), 3);
    QVERIFY(sink.messages().isEmpty());
    // The run goes on with the next message.
    const TOxalSmtpSendResult next = sendOne(client, {u"office@example.gr"_s});
    // The same client sends again without another call to connect(), so a fully refused message
    // must leave it usable.
    QVERIFY2(next.sent, qPrintable(next.error));
    QCOMPARE(sink.waitForMessages(1).size(), 1);
}

// Five sends share one connect() call. Each record must name connection 1, and the final count
// also catches an extra connection that carried no message.
void TestSmtpClient::oneConnectionForARun()
{
    const TTestSmtpSink sink;
    TOxalSmtpClient client;
    QCOMPARE(connectedTo(client, sink, TOxalSmtpTls::None), QString());
    for (int i = 0; i < 5; ++i) {
        const TOxalSmtpSendResult result = sendOne(client, {u"maria@example.gr"_s});
        QVERIFY2(result.sent, qPrintable(result.error));
    }
    client.disconnect();
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(5);
    QCOMPARE(messages.size(), 5);
    for (const TTestSmtpMessage &message : messages)
        QCOMPARE(message.record.value(u"connection"_s).toInt(), 1);
    QCOMPARE(sink.connectionCount(), 1);
}

void TestSmtpClient::progressHookDuringASlowSend()
{
    TTestSmtpSinkOptions options;
    // The server holds back for two seconds, long enough for the progress hook to be called while
    // the client waits.
    options.delaySeconds = 2;
    const TTestSmtpSink sink(options);
    TOxalSmtpClient client;
    QCOMPARE(connectedTo(client, sink, TOxalSmtpTls::None), QString());
    QList<qint64> calls;
    QElapsedTimer clock;
    // Set only after connecting, so the calls recorded are those made during the send. The clock
    // is started right after this, before anything can call the hook, because an unstarted
    // QElapsedTimer has no defined elapsed time.
    client.setProgressHook([&] {
        calls.append(clock.elapsed());
        return true;
    });
    clock.start();
    const TOxalSmtpSendResult result = sendOne(client, {u"maria@example.gr"_s});
    QVERIFY2(result.sent, qPrintable(result.error));
    // Confirms that the delay really took place, as otherwise the checks on the hook would say
    // little.
    QVERIFY(clock.elapsed() >= 2000);
    QVERIFY(!calls.isEmpty());
    // Calls may not come closer together than 250 ms. There is no check for a longest gap, and
    // with a single call the loop has nothing to compare.
    for (qsizetype i = 1; i < calls.size(); ++i)
        QVERIFY(calls.at(i) - calls.at(i - 1) >= 250);
}

void TestSmtpClient::unreachablePortFails()
{
    QTcpServer probe;
    // No port is given, so the system picks a free one. Closing the server afterwards leaves a
    // port number on which nothing listens.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    TOxalSmtpClient client;
    TOxalSmtpClient::Settings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = port;
    client.setSettings(settings);
    QElapsedTimer clock;
    clock.start();
    QString error;
    QVERIFY(!client.connect(&error));
    QVERIFY(!error.isEmpty());
    // The connection must be refused promptly. Running into the timeout would also give an error,
    // but only after connectTimeoutMs had passed.
    QVERIFY(clock.elapsed() < settings.connectTimeoutMs);
}

// An address from elsewhere than the composer is checked once more.
void TestSmtpClient::envelopeWithACommandIsRefused()
{
    const TTestSmtpSink sink;
    TOxalSmtpClient client;
    QCOMPARE(connectedTo(client, sink, TOxalSmtpTls::None), QString());
    // The message itself is built with a proper receiver, so only the envelope below can be the
    // reason for the refusal.
    const QByteArray bytes = smtpTestMessage({u"maria@example.gr"_s}).bytes();
    const TOxalSmtpSendResult result =
        client.send({u"grammateia@office.gr"_s, {u"maria@example.gr>\r\nRSET\r\nRCPT TO:<x@evil.gr"_s}}, bytes);
    QVERIFY(!result.sent);
    // The error names the address, so that the entry at fault can be found.
    QVERIFY2(result.error.contains(u"maria@example.gr"_s), qPrintable(result.error));
    client.disconnect();
    // Checked after the session has ended, so a message that slipped through would show.
    QVERIFY(sink.messages().isEmpty());
}

QTEST_GUILESS_MAIN(TestSmtpClient)
#include "tst_SmtpClient.moc"
