/*
 * Collects the fields of one mail and turns them into the message text and the SMTP receiver list.
 * The setters only store; problem() judges the stored values, and bytes() runs it first, so a
 * refused field stops the message before GMime is used. The body comes ready encoded from the
 * content object, which may be shared with other messages, while the headers are written here for
 * each message and put in front of it. envelope() works from the stored addresses alone, without
 * that check.
 */
#include "Oxal_MailComposer.h"

#include "Oxal_MailAddress.h"
#include "Oxal_MailContentParts.h"
#include "Oxal_MailLibraries.h"

namespace {

bool hasLineBreak(const QString &value)
{
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

// Accepts printable ASCII without blank or colon. A byte from 0x80 up is refused whether char is
// signed or not: it is either negative, and so below the blank, or above 0x7f.
bool isAcceptableHeaderName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        if (c <= ' ' || c >= 0x7f || c == ':')
            return false;
    }
    return true;
}

QString lineBreakProblem(const QString &field)
{
    return QStringLiteral("Το πεδίο «%1» δεν επιτρέπεται να περιέχει αλλαγή γραμμής").arg(field);
}

QString addressProblem(const QString &field, const QString &address)
{
    return QStringLiteral("Η διεύθυνση «%1» του πεδίου «%2» περιέχει κενό, «<», «>» ή χαρακτήρα ελέγχου")
        .arg(address, field);
}

// Turns the scale round, since X-Priority counts 1 as highest: 2 gives 1, 0 gives 3 and -2 gives
// 5.
QByteArray xPriority(int priority)
{
    return QByteArray::number(3 - priority);
}

QByteArray importance(int priority)
{
    return priority < 0 ? "low" : priority > 0 ? "high" : "normal";
}

QByteArray domainOf(const QString &address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const QString domain = at < 0 ? QString() : address.mid(at + 1);
    return domain.isEmpty() ? QByteArrayLiteral("localhost") : domain.toUtf8();
}

// The caller owns the result and must release it with g_date_time_unref. An invalid date, as when
// none was set, becomes the current time.
GDateTime *gDateTime(const QDateTime &date)
{
    return g_date_time_new_from_unix_local(date.isValid() ? date.toSecsSinceEpoch()
                                                          : QDateTime::currentSecsSinceEpoch());
}

} // namespace

void TOxalMailComposer::setFrom(const QString &name, const QString &address)
{
    m_from = {name, address};
}

void TOxalMailComposer::setReplyTo(const QString &name, const QString &address)
{
    m_replyTo = {name, address};
}

void TOxalMailComposer::addTo(const QString &address, const QString &name)
{
    m_to.append({name, address});
}

void TOxalMailComposer::addCc(const QString &address, const QString &name)
{
    m_cc.append({name, address});
}

void TOxalMailComposer::addBcc(const QString &address, const QString &name)
{
    m_bcc.append({name, address});
}

void TOxalMailComposer::setSubject(const QString &subject)
{
    m_subject = subject;
}

void TOxalMailComposer::setTextGrouping(const QString &multipartSubtype)
{
    m_textGrouping = multipartSubtype;
}

void TOxalMailComposer::setAlwaysMultipart(bool always)
{
    m_alwaysMultipart = always;
}

void TOxalMailComposer::addTextPart(const QString &contentType, const QString &text)
{
    m_content.addTextPart(contentType, text);
}

void TOxalMailComposer::addAttachment(const QString &fileName)
{
    m_content.addAttachment(fileName);
}

// Replaces whatever addTextPart and addAttachment gathered before. The copy shares the encoded
// form, so a body encoded for one message serves the next.
void TOxalMailComposer::setContent(const TOxalMailContent &content)
{
    m_content = content;
}

void TOxalMailComposer::setReadReceiptTo(const QString &address)
{
    m_readReceiptTo = address;
}

void TOxalMailComposer::setPriority(int priority)
{
    m_priority = priority;
}

void TOxalMailComposer::setDate(const QDateTime &date)
{
    m_date = date;
}

void TOxalMailComposer::addHeader(const QByteArray &name, const QString &value)
{
    m_headers.append({name, value});
}

// Puts the mailboxes in one labelled list so that the same two checks cover them all, and reports
// the first problem found. Fields left unset are empty and pass both checks.
QString TOxalMailComposer::problem() const
{
    struct Field
    {
        QString label;
        Mailbox mailbox;
    };
    QList<Field> fields{{QStringLiteral("From"), m_from}, {QStringLiteral("Reply-To"), m_replyTo}};
    for (const Mailbox &to : m_to)
        fields.append({QStringLiteral("To"), to});
    for (const Mailbox &cc : m_cc)
        fields.append({QStringLiteral("Cc"), cc});
    for (const Mailbox &bcc : m_bcc)
        fields.append({QStringLiteral("Bcc"), bcc});
    fields.append({QStringLiteral("Disposition-Notification-To"), {{}, m_readReceiptTo}});
    for (const Field &field : fields) {
        if (hasLineBreak(field.mailbox.name))
            return lineBreakProblem(field.label);
        if (!Oxal_IsAcceptableMailAddress(field.mailbox.address))
            return addressProblem(field.label, field.mailbox.address);
    }
    if (hasLineBreak(m_subject))
        return lineBreakProblem(QStringLiteral("Subject"));
    for (const Header &header : m_headers) {
        if (!isAcceptableHeaderName(header.name))
            return QStringLiteral("Μη αποδεκτό όνομα επικεφαλίδας «%1»").arg(QString::fromLatin1(header.name));
        if (hasLineBreak(header.value))
            return lineBreakProblem(QString::fromLatin1(header.name));
    }
    return {};
}

QByteArray TOxalMailComposer::bytes(QString *error) const
{
    QString wrong = problem();
    if (!wrong.isEmpty()) {
        if (error)
            *error = wrong;
        return {};
    }
    Oxal_InitMailLibraries();
    // Encoded before any header is written, because this is the step that can fail on an
    // unreadable attachment. An empty result counts as failure; even a message without texts has
    // part headers here.
    const QByteArray body = m_content.m_encoded->body(m_content, m_textGrouping, m_alwaysMultipart, &wrong);
    if (body.isEmpty()) {
        if (error)
            *error = wrong;
        return {};
    }

    TOxalGObjectRef<GMimeMessage> message(g_mime_message_new(TRUE));
    const auto addMailbox = [&message](GMimeAddressType type, const Mailbox &mailbox) {
        g_mime_message_add_mailbox(message.get(), type, mailbox.name.trimmed().toUtf8().constData(),
                                   mailbox.address.toUtf8().constData());
    };
    addMailbox(GMIME_ADDRESS_TYPE_FROM, m_from);
    // Only the address decides: a reply name without an address writes no header.
    if (!m_replyTo.address.isEmpty())
        addMailbox(GMIME_ADDRESS_TYPE_REPLY_TO, m_replyTo);
    for (const Mailbox &to : m_to)
        addMailbox(GMIME_ADDRESS_TYPE_TO, to);
    for (const Mailbox &cc : m_cc)
        addMailbox(GMIME_ADDRESS_TYPE_CC, cc);
    g_mime_message_set_subject(message.get(), m_subject.toUtf8().constData(), "utf-8");
    GDateTime *date = gDateTime(m_date);
    g_mime_message_set_date(message.get(), date);
    // GMime holds its own reference to the date, so ours is dropped here; likewise it copies the
    // ID below.
    g_date_time_unref(date);
    char *id = g_mime_utils_generate_message_id(domainOf(m_from.address).constData());
    g_mime_message_set_message_id(message.get(), id);
    g_free(id);

    GMimeObject *top = GMIME_OBJECT(message.get());
    const auto setHeader = [top](const QByteArray &name, const QByteArray &value) {
        g_mime_object_set_header(top, name.constData(), value.constData(), "utf-8");
    };
    if (!m_readReceiptTo.isEmpty())
        setHeader("Disposition-Notification-To", m_readReceiptTo.toUtf8());
    // Outside -2 to 2 both headers stay away, so 3 is a way to ask for none; the default 0 writes
    // "3" and "normal".
    if (m_priority >= -2 && m_priority <= 2) {
        setHeader("X-Priority", xPriority(m_priority));
        setHeader("Importance", importance(m_priority));
    }
    // Setting a header replaces one of the same name, so a value given here wins over those
    // written above.
    for (const Header &header : m_headers)
        setHeader(header.name, header.value.toUtf8());

    // Set last, so that no added header changes it. The body is written as a part on its own, so
    // the message itself must state the MIME version.
    setHeader("MIME-Version", "1.0");
    // Without a body GMime ends the headers with the blank line that the
    // body's own headers are still to come before.
    QByteArray headers = Oxal_WrittenMime(top);
    // Drops one of the two line ends: the last header keeps its own, and the body's Content-Type
    // line follows directly. With the blank line left in, the body's headers would be read as
    // text.
    if (headers.endsWith("\r\n\r\n"))
        headers.chop(2);
    return headers + body;
}

TOxalMailEnvelope TOxalMailComposer::envelope() const
{
    TOxalMailEnvelope envelope{m_from.address, {}};
    // Goes through To, Cc and Bcc in that order. An address given in two of the lists is listed
    // twice.
    for (const QList<Mailbox> *list : {&m_to, &m_cc, &m_bcc}) {
        for (const Mailbox &receiver : *list)
            envelope.receivers.append(receiver.address);
    }
    return envelope;
}
