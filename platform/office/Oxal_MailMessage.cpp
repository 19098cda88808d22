/*
 * Holds one message as raw bytes with its folder name, and reads the subject and dates from its
 * headers on request. The headers are parsed once, in the constructor, while the raw bytes are
 * kept so that saving writes the message unchanged.
 */
#include "Oxal_MailMessage.h"

#include "Oxal_MailDate.h"
#include "Oxal_MailWords.h"

#include <QFile>

TOxalMailMessage::TOxalMailMessage(const QByteArray &raw, const QString &folder)
    : m_raw(raw), m_folder(folder), m_headers(raw)
{
}

QString TOxalMailMessage::Subject() const
{
    return Oxal_DecodeMailWords(m_headers.value("Subject")).simplified();
}

QDateTime TOxalMailMessage::SentTime() const
{
    return Oxal_MailDate(m_headers.value("Date"));
}

// A relay writes its date after the last ";" of the trace line it adds.
QDateTime TOxalMailMessage::ReceivedTime() const
{
    for (const QByteArray &trace : m_headers.values("Received")) {
        const qsizetype semicolon = trace.lastIndexOf(';');
        if (semicolon < 0)
            continue;
        // A trace whose date cannot be read is passed over, so the topmost readable date wins.
        const QDateTime when = Oxal_MailDate(trace.mid(semicolon + 1));
        if (when.isValid())
            return when;
    }
    return {};
}

bool TOxalMailMessage::SaveAs(const QString &fileName, QString *error) const
{
    QFile file(fileName);
    // NewOnly makes the open fail on an existing file, so nothing is overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = file.exists() ? QStringLiteral("the file exists already") : file.errorString();
        return false;
    }
    // A short write or a failed flush removes the file, so no partial message stays behind. The
    // error text is read before close and remove can change it.
    if (file.write(m_raw) != m_raw.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        file.close();
        file.remove();
        return false;
    }
    return true;
}
