// Speed of the SMTP client over one run of messages, against the least any
// client must do: the same prepared bytes written as the whole SMTP dialogue
// over a plain QTcpSocket (without TLS) and a QSslSocket (STARTTLS), to the
// same discarding local server, in the same run. A ratio near 1 says the
// client reuses its connection and adds little of its own. Then the e-mail
// job, which composes every message's headers anew around the text and the
// attachment it encoded once, against the client alone sending the message
// composed once: a ratio near 1 says the job adds composing, not round trips.

#include "Oxal_EmailLib.h"
#include "Oxal_SmtpClient.h"
#include "Tavrion_SmtpSink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int Messages = 1000;
constexpr int Rounds = 5;
// Each round sends its messages in slices, the two contenders taking turns
// slice by slice: the local server is a Python process sharing the machine,
// and its pace drifts over seconds, so whole runs one after the other
// compared the drift more than the contenders.
constexpr int Slices = 10;
constexpr int SliceMessages = Messages / Slices;
constexpr int WaitMs = 30000;

struct Prepared
{
    TOxalMailEnvelope envelope;
    QByteArray bytes;
    QString html;
    QString attachment;
};

Prepared preparedMessage(const QTemporaryDir &dir)
{
    QFile attachment(dir.filePath(u"Εξώδικο Παπαδόπουλου.pdf"_s));
    attachment.open(QIODevice::WriteOnly);
    std::mt19937 random(20261219);
    QByteArray data(20 * 1024, Qt::Uninitialized);
    std::generate(data.begin(), data.end(), [&random] { return char(random()); });
    attachment.write(data);
    attachment.close();
    QString html = u"<html><body>"_s;
    while (html.size() < 3 * 1024)
        html += u"<p>Σας υπενθυμίζουμε τη δικάσιμο της 12/03 στο Πρωτοδικείο Αθηνών.</p>"_s;
    html += u"</body></html>"_s;
    TOxalMailComposer composer;
    composer.setFrom(u"Γραμματεία Γεωργίου"_s, u"grammateia@office.gr"_s);
    composer.addTo(u"maria@example.gr"_s, u"Μαρία Παπαδοπούλου"_s);
    composer.setSubject(u"Υπενθύμιση δικασίμου 12/03"_s);
    composer.addTextPart(u"text/html"_s, html);
    composer.addAttachment(attachment.fileName());
    return {composer.envelope(), composer.bytes(), html, attachment.fileName()};
}

// The DATA form: a line that begins with "." gets a second one.
QByteArray dotStuffed(const QByteArray &bytes)
{
    QByteArray stuffed = bytes.startsWith('.') ? "." + bytes : bytes;
    stuffed.replace("\r\n.", "\r\n..");
    if (!stuffed.endsWith("\r\n"))
        stuffed += "\r\n";
    return stuffed + ".\r\n";
}

// One reply, its last line being "NNN text"; false on an error reply.
bool awaitReply(QSslSocket &socket)
{
    for (;;) {
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(WaitMs))
                return false;
        }
        const QByteArray line = socket.readLine();
        if (line.size() >= 4 && line.at(3) != '-')
            return line.at(0) == '2' || line.at(0) == '3';
    }
}

bool command(QSslSocket &socket, const QByteArray &text)
{
    socket.write(text + "\r\n");
    return awaitReply(socket);
}

// The peer: the whole dialogue by hand on one connection.
bool sendByHand(const TTestSmtpSink &sink, bool startTls, const Prepared &message, int messages)
{
    QSslSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, sink.port());
    if (!socket.waitForConnected(WaitMs) || !awaitReply(socket) || !command(socket, "EHLO bench.localhost"))
        return false;
    if (startTls) {
        if (!command(socket, "STARTTLS"))
            return false;
        QSslConfiguration configuration = socket.sslConfiguration();
        configuration.setCaCertificates(QSslCertificate::fromPath(sink.caFile()));
        configuration.setProtocol(QSsl::TlsV1_2OrLater);
        socket.setSslConfiguration(configuration);
        socket.startClientEncryption();
        if (!socket.waitForEncrypted(WaitMs) || !command(socket, "EHLO bench.localhost"))
            return false;
    }
    const QByteArray data = dotStuffed(message.bytes);
    const QByteArray from = "MAIL FROM:<" + message.envelope.sender.toUtf8() + ">";
    const QByteArray to = "RCPT TO:<" + message.envelope.receivers.first().toUtf8() + ">";
    for (int i = 0; i < messages; ++i) {
        if (!command(socket, from) || !command(socket, to) || !command(socket, "DATA"))
            return false;
        socket.write(data);
        if (!awaitReply(socket))
            return false;
    }
    command(socket, "QUIT");
    return true;
}

bool sendWithClient(const TTestSmtpSink &sink, bool startTls, const Prepared &message, int messages)
{
    TOxalSmtpClient client;
    TOxalSmtpClient::Settings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = sink.port();
    settings.tls = startTls ? TOxalSmtpTls::StartTls : TOxalSmtpTls::None;
    settings.caFile = startTls ? sink.caFile() : QString();
    client.setSettings(settings);
    QString error;
    if (!client.connect(&error)) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(error));
        return false;
    }
    for (int i = 0; i < messages; ++i) {
        const TOxalSmtpSendResult result = client.send(message.envelope, message.bytes);
        if (!result.sent) {
            std::fprintf(stderr, "send: %s\n", qPrintable(result.error));
            return false;
        }
    }
    client.disconnect();
    return true;
}

bool sendWithJob(const TTestSmtpSink &sink, const Prepared &message, int messages)
{
    TOxalEmailInfo job;
    job.Host = u"127.0.0.1"_s;
    job.Port = sink.port();
    job.WeWantTLS = false;
    job.OurSendName = u"Γραμματεία Γεωργίου"_s;
    job.OurSendEmail = message.envelope.sender;
    job.Subject = u"Υπενθύμιση δικασίμου 12/03"_s;
    job.FileList = {message.attachment};
    job.UseEmailLib = 1;
    job.Indy_Create();
    job.Indy_CommonInit_Once();
    try {
        job.Connect();
        for (int i = 0; i < messages; ++i) {
            job.AMsg_CommonInit();
            job.ApplyMsgBodyAsString(message.html, {});
            job.AddReceiver(message.envelope.receivers.first(), u"Μαρία Παπαδοπούλου"_s, 1);
            job.ApplyReceivers();
            job.ApplyAttach();
            job.SendSave();
            job.Receivers.clear();
        }
        job.Disconnect();
    } catch (const EOxalEmailError &error) {
        std::fprintf(stderr, "job: %s\n", qPrintable(error.Text()));
        return false;
    }
    return true;
}

// Nanoseconds of one slice; -1 when it failed.
qint64 sliceTime(const std::function<bool(int)> &run)
{
    QElapsedTimer timer;
    timer.start();
    return run(SliceMessages) ? timer.nsecsElapsed() : -1;
}

struct Contender
{
    const char *name;
    std::function<bool(const TTestSmtpSink &, int)> run;
};

int measure(const char *name, bool startTls, const Contender &ours, const Contender &peer, double goal)
{
    TTestSmtpSinkOptions options;
    options.discard = true;
    options.tls = startTls ? TTestSmtpTls::StartTls : TTestSmtpTls::None;
    const TTestSmtpSink sink(options);
    if (!sink.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(sink.error()));
        return 1;
    }
    const std::function<bool(int)> runOurs = [&](int messages) { return ours.run(sink, messages); };
    const std::function<bool(int)> runPeer = [&](int messages) { return peer.run(sink, messages); };
    QList<double> ratios;
    for (int round = 1; round <= Rounds; ++round) {
        qint64 ourTime = 0;
        qint64 peerTime = 0;
        for (int slice = 0; slice < Slices; ++slice) {
            // The two take turns going first, so that neither always meets
            // the server fresh.
            const bool oursFirst = (round + slice) % 2 == 1;
            const qint64 first = sliceTime(oursFirst ? runOurs : runPeer);
            const qint64 second = sliceTime(oursFirst ? runPeer : runOurs);
            if (first < 0 || second < 0) {
                std::fprintf(stderr, "%s: a run failed\n", name);
                return 1;
            }
            ourTime += oursFirst ? first : second;
            peerTime += oursFirst ? second : first;
        }
        const double ourRate = Messages / (ourTime / 1e9);
        const double peerRate = Messages / (peerTime / 1e9);
        std::printf("%s, round %d: %s %.0f messages/s, %s %.0f messages/s, ratio %.2f (goal at least %.1f)\n", name,
                    round, ours.name, ourRate, peer.name, peerRate, ourRate / peerRate, goal);
        std::fflush(stdout);
        ratios.append(ourRate / peerRate);
    }
    // The server is shared with the machine's other work: the median round.
    std::sort(ratios.begin(), ratios.end());
    std::printf("%s: ratio min %.2f, median %.2f, max %.2f\n", name, ratios.first(), ratios.at(Rounds / 2),
                ratios.last());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const Prepared message = preparedMessage(dir);
    std::printf("%d messages of %lld bytes each (Greek subject, 3 KB HTML, 20 KB attachment)\n", Messages,
                qlonglong(message.bytes.size()));
    const auto client = [&message](bool startTls) {
        return Contender{"TOxalSmtpClient",
                         [&message, startTls](const TTestSmtpSink &sink, int messages) {
                             return sendWithClient(sink, startTls, message, messages);
                         }};
    };
    const auto byHand = [&message](bool startTls) {
        return Contender{"by hand",
                         [&message, startTls](const TTestSmtpSink &sink, int messages) {
                             return sendByHand(sink, startTls, message, messages);
                         }};
    };
    const Contender job{"TOxalEmailInfo", [&message](const TTestSmtpSink &sink, int messages) {
                            return sendWithJob(sink, message, messages);
                        }};
    return measure("without TLS", false, client(false), byHand(false), 0.8)
           || measure("STARTTLS", true, client(true), byHand(true), 0.8)
           || measure("e-mail job, without TLS", false, job, client(false), 0.9);
}
