#pragma once

#include "Oxal_MailComposer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct TOxalSmtpRun;

enum class TOxalSmtpTls {
    None,
    // STARTTLS after the greeting; the run fails when the server refuses it.
    StartTls,
    // The connection starts encrypted ("smtps://").
    Implicit,
};

// Port 465 speaks TLS from the start; every other port is asked for STARTTLS.
TOxalSmtpTls Oxal_SmtpTlsModeFor(int port, bool wantTls);

struct TOxalSmtpRefusal
{
    QString receiver;
    // The server's reply to that receiver's RCPT TO, such as "550 5.1.1 ...".
    QString reply;
};

struct TOxalSmtpSendResult
{
    bool sent = false;
    // Why the message was not sent, with the server's last reply if any.
    QString error;
    QStringList accepted;
    QList<TOxalSmtpRefusal> refused;
};

// An SMTP client for one run of messages: one libcurl handle whose
// connection every message of the run reuses, from connect() to
// disconnect(). TLS 1.2 or later with the server's certificate and host
// name verified against the system's store, or against a CA file the caller
// names; verification is never switched off. A password is never sent
// without TLS. Everything runs on the calling thread and blocks; the
// progress hook is called at most every 250 ms meanwhile.
class TOxalSmtpClient
{
public:
    struct Settings
    {
        QString host;
        int port = 25;
        QString userName;
        QString password;
        TOxalSmtpTls tls = TOxalSmtpTls::None;
        // The certificates to trust instead of the system's store.
        QString caFile;
        int connectTimeoutMs = 30000;
        // A transfer slower than one byte a second for this long has stalled.
        int stallTimeoutS = 60;
    };

    TOxalSmtpClient();
    ~TOxalSmtpClient();
    TOxalSmtpClient(const TOxalSmtpClient &) = delete;
    TOxalSmtpClient &operator=(const TOxalSmtpClient &) = delete;

    void setSettings(const Settings &settings);
    const Settings &settings() const { return m_settings; }
    // Called while the client waits on the server; returning false stops the
    // connect or send under way, which then fails.
    void setProgressHook(std::function<bool()> hook);

    // Greeting, EHLO, STARTTLS and the login, so that a refused login or an
    // untrusted certificate fails here. False with the reason.
    bool connect(QString *error);
    // One message on the open connection. Refused receivers are skipped; it
    // fails when the server refuses every receiver.
    TOxalSmtpSendResult send(const TOxalMailEnvelope &envelope, const QByteArray &bytes);
    // QUIT, and the connection closed.
    void disconnect();

private:
    std::unique_ptr<TOxalSmtpRun> m_run;
    Settings m_settings;
    std::function<bool()> m_progress;
};
