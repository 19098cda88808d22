#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One RFC 822 message as a mail program handed it over: its bytes, what its
// headers say of it, and the folder it came from when the source named one.
class TOxalMailMessage
{
public:
    explicit TOxalMailMessage(const QByteArray &raw, const QString &folder = {});

    const QByteArray &Raw() const { return m_raw; }
    QString Folder() const { return m_folder; }
    // "Subject", decoded and with its blanks simplified; empty when absent.
    QString Subject() const { return m_subject; }
    // "Date": when it was sent. Invalid when absent or unreadable.
    QDateTime SentTime() const { return m_sentTime; }
    // The newest "Received" (the top one) with a readable date: when it
    // reached its mailbox. Invalid when none has one.
    QDateTime ReceivedTime() const { return m_receivedTime; }

    // Writes the bytes unchanged into a new file of that name; an existing
    // file is never overwritten. False, with the reason, when it fails.
    bool SaveAs(const QString &fileName, QString *error) const;

private:
    QByteArray m_raw;
    QString m_folder;
    QString m_subject;
    QDateTime m_sentTime;
    QDateTime m_receivedTime;
};
