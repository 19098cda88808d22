/*
 * Reads the headers once on construction and keeps the results beside the raw bytes, which
 * SaveAs() writes out unchanged.
 */
#include "Oxal_MailMessage.h"

#include "Oxal_MailReader.h"

#include <QFile>

TOxalMailMessage::TOxalMailMessage(const QByteArray &raw, const QString &folder)
    : m_raw(raw), m_folder(folder)
{
    const TOxalMailReader reader(raw);
    m_subject = reader.subject().simplified();
    m_sentTime = reader.date();
    m_receivedTime = reader.receivedTime();
}

bool TOxalMailMessage::SaveAs(const QString &fileName, QString *error) const
{
    QFile file(fileName);
    // NewOnly makes the opening itself fail on an existing file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = file.exists() ? QStringLiteral("the file exists already") : file.errorString();
        return false;
    }
    // Flushed here because a full disk may show only when the buffer is written out. The reason is
    // taken before the incomplete file, created by this call, is removed.
    if (file.write(m_raw) != m_raw.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        file.close();
        file.remove();
        return false;
    }
    return true;
}
