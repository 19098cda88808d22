/*
 * Sends mail over SMTP through one libcurl handle, held in a TOxalSmtpRun from connect() to
 * disconnect(). The settings must be in place before connect(), which puts them on the handle and
 * opens the connection; send() then changes just the envelope and body options and performs again.
 * During each perform libcurl calls back with the dialogue, the progress clock and requests for
 * body bytes, and the callbacks keep what they learn in that same TOxalSmtpRun. Once perform
 * returns, send() sorts the gathered replies into accepted and refused receivers.
 */
#include "Oxal_SmtpClient.h"

#include "Oxal_MailAddress.h"
#include "Oxal_MailLibraries.h"

#include <QElapsedTimer>

#include <curl/curl.h>

TOxalSmtpTls Oxal_SmtpTlsModeFor(int port, bool wantTls)
{
    // The wish for TLS is tested before the port: 465 without it gives None, 587 with it gives
    // StartTls.
    if (!wantTls)
        return TOxalSmtpTls::None;
    return port == 465 ? TOxalSmtpTls::Implicit : TOxalSmtpTls::StartTls;
}

// One run's handle with what its callbacks follow: the replies of the
// dialogue (libcurl's debug stream), the bytes of the message being sent and
// the progress clock.
struct TOxalSmtpRun
{
    CURL *curl = nullptr;
    // libcurl writes into this buffer for as long as the handle lives, so it has to live in the
    // same object.
    char errorText[CURL_ERROR_SIZE] = {};
    // The receivers whose RCPT TO awaits its reply, then each one's reply.
    QStringList awaitingReply;
    // Holds the positive replies as well, whatever the type's name suggests; send() tells them
    // apart by their first digit.
    QList<TOxalSmtpRefusal> replies;
    QByteArray replyLines;
    // The last reply that said no: libcurl may still end the session after it.
    QString lastRefusal;
    QByteArray upload;
    qsizetype uploaded = 0;
    QElapsedTimer sinceProgress;
    // Points at the client's own hook, so a hook set after connect() takes effect at once.
    const std::function<bool()> *progress = nullptr;

    // The handle goes in the destructor's body, while the other members still exist: the closing
    // QUIT may reach the debug callback, which writes to them.
    ~TOxalSmtpRun()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }

    // Must run before each perform, or replies and errors of the previous message would be counted
    // for the next one.
    void startRequest()
    {
        errorText[0] = '\0';
        awaitingReply.clear();
        replies.clear();
        replyLines.clear();
        lastRefusal.clear();
        sinceProgress.start();
    }

    void commandSent(const QByteArray &command)
    {
        if (!command.startsWith("RCPT TO:"))
            return;
        const qsizetype open = command.indexOf('<');
        const qsizetype close = command.indexOf('>', open);
        awaitingReply.append(QString::fromUtf8(command.mid(open + 1, close - open - 1)));
    }

    // A reply may come in several lines ("250-...") before its last ("250 ...").
    void replyReceived(const QByteArray &lines)
    {
        for (const QByteArray &line : lines.split('\n')) {
            const QByteArray text = line.trimmed();
            if (text.isEmpty())
                continue;
            // The lines of one reply are joined with a blank: "250-a" and "250 b" become "250-a
            // 250 b". What is gathered here outlives the call, so a reply may arrive over several
            // calls.
            replyLines += (replyLines.isEmpty() ? "" : " ") + text;
            if (text.size() > 3 && text.at(3) == '-')
                continue;
            const QString reply = QString::fromUtf8(replyLines);
            replyLines.clear();
            if (reply.startsWith(QLatin1Char('4')) || reply.startsWith(QLatin1Char('5')))
                lastRefusal = reply;
            // Replies come in the order of the commands, so the oldest waiting receiver gets this
            // one. Replies to other commands, such as MAIL FROM, find the queue empty and are not
            // recorded.
            if (!awaitingReply.isEmpty())
                replies.append({awaitingReply.takeFirst(), reply});
        }
    }

    // The server's own words when it said no, else libcurl's.
    QString failure(CURLcode code) const
    {
        const QString library = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
        // A refusal "535 bad login" with the library text "Login denied" reads "535 bad login
        // (Login denied)".
        return lastRefusal.isEmpty() ? library : lastRefusal + QStringLiteral(" (") + library + QLatin1Char(')');
    }
};

namespace {

int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *run = static_cast<TOxalSmtpRun *>(user);
    // For SMTP the commands sent come as outgoing headers and the server's replies as incoming
    // ones; the message body and TLS data have types of their own and are ignored.
    if (type == CURLINFO_HEADER_OUT)
        run->commandSent(QByteArray(data, qsizetype(size)));
    else if (type == CURLINFO_HEADER_IN)
        run->replyReceived(QByteArray(data, qsizetype(size)));
    return 0;
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *run = static_cast<TOxalSmtpRun *>(user);
    if (!run->progress || !*run->progress || run->sinceProgress.elapsed() < 250)
        return 0;
    run->sinceProgress.restart();
    // Any value but 0 makes libcurl abort the transfer, so the hook's false is turned into 1.
    return (*run->progress)() ? 0 : 1;
}

size_t onRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *run = static_cast<TOxalSmtpRun *>(user);
    // A body of 40000 bytes read through a 16384-byte buffer goes out as 16384, 16384 and 7232;
    // the next call returns 0, which tells libcurl the body has ended.
    const qsizetype chunk = qMin(qsizetype(size * count), run->upload.size() - run->uploaded);
    memcpy(buffer, run->upload.constData() + run->uploaded, size_t(chunk));
    run->uploaded += chunk;
    return size_t(chunk);
}

// Without a write function libcurl prints what it receives to standard output. The full size must
// be returned, as less counts as a write error.
size_t onWrite(char *, size_t size, size_t count, void *)
{
    return size * count;
}

QByteArray urlOf(const TOxalSmtpClient::Settings &settings)
{
    // StartTls uses plain "smtp" too, since that connection starts unencrypted and is upgraded
    // later.
    const QByteArray scheme = settings.tls == TOxalSmtpTls::Implicit ? "smtps" : "smtp";
    return scheme + "://" + settings.host.toUtf8() + ':' + QByteArray::number(settings.port);
}

QString refusedAddressProblem(const QString &address)
{
    return QStringLiteral("Μη αποδεκτή διεύθυνση «%1»").arg(address);
}

} // namespace

TOxalSmtpClient::TOxalSmtpClient() = default;

// Defined here and not in the header because unique_ptr needs the complete TOxalSmtpRun to delete
// it.
TOxalSmtpClient::~TOxalSmtpClient() = default;

void TOxalSmtpClient::setSettings(const Settings &settings)
{
    m_settings = settings;
}

void TOxalSmtpClient::setProgressHook(std::function<bool()> hook)
{
    m_progress = std::move(hook);
}

bool TOxalSmtpClient::connect(QString *error)
{
    disconnect();
    // Checked before a handle exists, so nothing reaches the network. No TLS is still allowed when
    // the password is empty.
    if (m_settings.tls == TOxalSmtpTls::None && !m_settings.password.isEmpty()) {
        *error = QStringLiteral("Δεν επιτρέπεται η αποστολή κωδικού χωρίς κρυπτογράφηση (TLS)");
        return false;
    }
    Oxal_InitMailLibraries();
    m_run = std::make_unique<TOxalSmtpRun>();
    m_run->progress = &m_progress;
    CURL *curl = m_run->curl = curl_easy_init();
    // libcurl copies string options, so the temporary byte arrays here may die at the end of each
    // line.
    curl_easy_setopt(curl, CURLOPT_URL, urlOf(m_settings).constData());
    // CURLUSESSL_ALL fails the connection when TLS can't be had; a weaker level would go on in
    // plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(m_settings.tls == TOxalSmtpTls::StartTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_settings.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_settings.caFile.toUtf8().constData());
    if (!m_settings.userName.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_settings.userName.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_settings.password.toUtf8().constData());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_settings.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_settings.stallTimeoutS));
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_run->errorText);
    // The dialogue is followed through the debug stream: it alone pairs each
    // RCPT TO with the server's reply to it.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, m_run.get());
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, m_run.get());
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, m_run.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);

    // A NOOP on the handle opens the connection the later messages reuse.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    m_run->startRequest();
    const CURLcode code = curl_easy_perform(curl);
    // The option stays on the handle until cleared, and send() needs an ordinary mail transaction.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    // The reason is read from the run, so it must be taken before the run is dropped. With no run
    // left, send() reports a missing connection.
    if (code != CURLE_OK) {
        *error = m_run->failure(code);
        m_run.reset();
        return false;
    }
    return true;
}

TOxalSmtpSendResult TOxalSmtpClient::send(const TOxalMailEnvelope &envelope, const QByteArray &bytes)
{
    TOxalSmtpSendResult result;
    if (!m_run) {
        result.error = QStringLiteral("Δεν υπάρχει σύνδεση με τον διακομιστή αλληλογραφίας");
        return result;
    }
    // The sender is checked with the receivers before any option is set: a line break in an
    // address would add a command to the dialogue. One bad address stops the whole message.
    QStringList addresses = envelope.receivers;
    addresses.append(envelope.sender);
    for (const QString &address : std::as_const(addresses)) {
        if (!Oxal_IsAcceptableMailAddress(address)) {
            result.error = refusedAddressProblem(address);
            return result;
        }
    }
    // libcurl keeps just the pointer to this list, so it must last until perform has returned.
    curl_slist *receivers = nullptr;
    for (const QString &receiver : envelope.receivers)
        receivers = curl_slist_append(receivers, ('<' + receiver.toUtf8() + '>').constData());
    CURL *curl = m_run->curl;
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ('<' + envelope.sender.toUtf8() + '>').constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, receivers);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(bytes.size()));
    m_run->upload = bytes;
    m_run->uploaded = 0;
    m_run->startRequest();
    const CURLcode code = curl_easy_perform(curl);
    // Cleared before the list is freed, so the handle is not left pointing at freed memory.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_slist_free_all(receivers);
    m_run->upload.clear();

    // Replies "250", "550" and "250" to three receivers give two accepted and one refused.
    // Temporary 4xx replies count as refused too.
    for (const TOxalSmtpRefusal &reply : m_run->replies) {
        if (reply.reply.startsWith(QLatin1Char('2')))
            result.accepted.append(reply.receiver);
        else
            result.refused.append(reply);
    }
    // Receivers can be accepted and the message still fail, for instance when the server turns the
    // body down, so a caller must look at sent before accepted.
    result.sent = code == CURLE_OK;
    if (!result.sent)
        result.error = m_run->failure(code);
    return result;
}

void TOxalSmtpClient::disconnect()
{
    // Cleaning the handle up ends its connection with QUIT.
    m_run.reset();
}
