#pragma once

// A local SMTP server for one test: testing/smtp_sink.py started with
// Debian's Python and its aiosmtpd on 127.0.0.1 and a free port, stopped
// when the fixture goes. Header-only and Qt Core alone, so that platform
// tests use it without the test office. For TLS the fixture makes a key and
// a self-signed certificate for 127.0.0.1 and localhost into its own
// temporary folder; caFile() names the certificate for a client to trust.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

// Tests find the source tree in the environment that CTest gives them; a
// benchmark, run by hand, is told it when it is built.
#ifndef TAVRION_SOURCE_DIR_DEFAULT
#define TAVRION_SOURCE_DIR_DEFAULT ""
#endif

enum class TTestSmtpTls { None, StartTls, Implicit };

struct TTestSmtpSinkOptions
{
    TTestSmtpTls tls = TTestSmtpTls::None;
    // A login is required, and accepted only over TLS, when a user is set.
    QString user;
    QString password;
    // Receivers that the sink refuses with 550.
    QStringList refuse;
    // Messages are taken and thrown away: nothing is written.
    bool discard = false;
    // Seconds the sink waits before it accepts each message.
    double delaySeconds = 0;
};

// One message the sink took: its bytes as received and its record
// (mail_from, rcpt_tos, tls, login, connection).
struct TTestSmtpMessage
{
    QString emlFile;
    QByteArray bytes;
    QJsonObject record;
};

inline QString Tavrion_TestSourceFile(const QString &relative)
{
    return QDir(qEnvironmentVariable("TAVRION_SOURCE_DIR", QStringLiteral(TAVRION_SOURCE_DIR_DEFAULT)))
        .filePath(relative);
}

class TTestSmtpSink
{
public:
    explicit TTestSmtpSink(const TTestSmtpSinkOptions &options = {})
    {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        if (options.tls != TTestSmtpTls::None && !makeCertificate())
            return;
        start(options);
    }

    ~TTestSmtpSink()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }

    TTestSmtpSink(const TTestSmtpSink &) = delete;
    TTestSmtpSink &operator=(const TTestSmtpSink &) = delete;

    bool isRunning() const { return m_port != 0; }
    // Why the sink did not start.
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    QString caFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString folder() const { return m_dir.path(); }

    // The connections the sink accepted so far.
    int connectionCount() const
    {
        QFile log(m_dir.filePath(QStringLiteral("connections.log")));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        return int(log.readAll().count('\n'));
    }

    // The messages taken so far, in the order they came.
    QList<TTestSmtpMessage> messages() const
    {
        QList<TTestSmtpMessage> found;
        const QDir dir(m_dir.path());
        for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            TTestSmtpMessage message;
            message.emlFile = dir.filePath(QString(name).replace(QStringLiteral(".json"), QStringLiteral(".eml")));
            message.bytes = readFile(message.emlFile);
            message.record = QJsonDocument::fromJson(readFile(dir.filePath(name))).object();
            found.append(message);
        }
        return found;
    }

    // Waits up to the time given for the count of messages to be reached.
    QList<TTestSmtpMessage> waitForMessages(int count, int timeoutMs = 60000) const
    {
        QElapsedTimer timer;
        timer.start();
        QList<TTestSmtpMessage> found = messages();
        while (found.size() < count && timer.elapsed() < timeoutMs) {
            QThread::msleep(20);
            found = messages();
        }
        return found;
    }

private:
    static QByteArray readFile(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
            return false;
        }
        return true;
    }

    bool makeCertificate()
    {
        return run(QStringLiteral("openssl"),
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                    QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
                    QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                    caFile()});
    }

    static QString tlsName(TTestSmtpTls tls)
    {
        switch (tls) {
        case TTestSmtpTls::StartTls:
            return QStringLiteral("starttls");
        case TTestSmtpTls::Implicit:
            return QStringLiteral("implicit");
        case TTestSmtpTls::None:
            break;
        }
        return QStringLiteral("none");
    }

    QStringList arguments(const TTestSmtpSinkOptions &options) const
    {
        QStringList arguments{Tavrion_TestSourceFile(QStringLiteral("testing/smtp_sink.py")),
                              QStringLiteral("--folder"), m_dir.path(), QStringLiteral("--tls"), tlsName(options.tls)};
        if (options.tls != TTestSmtpTls::None)
            arguments << QStringLiteral("--cert") << caFile() << QStringLiteral("--key")
                      << m_dir.filePath(QStringLiteral("key.pem"));
        if (!options.user.isEmpty())
            arguments << QStringLiteral("--user") << options.user << QStringLiteral("--password") << options.password;
        for (const QString &address : options.refuse)
            arguments << QStringLiteral("--refuse") << address;
        if (options.discard)
            arguments << QStringLiteral("--discard");
        if (options.delaySeconds > 0)
            arguments << QStringLiteral("--delay") << QString::number(options.delaySeconds);
        return arguments;
    }

    void start(const TTestSmtpSinkOptions &options)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), arguments(options));
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            output += m_process.readAllStandardOutput();
            const qsizetype at = output.indexOf("listening on ");
            const qsizetype end = output.indexOf('\n', at);
            if (at >= 0 && end > at) {
                m_port = quint16(output.mid(at + 13, end - at - 13).trimmed().toUInt());
                return;
            }
        }
        m_error = QStringLiteral("the SMTP sink did not start: ") + QString::fromLocal8Bit(output);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
