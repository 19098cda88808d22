#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct _GMimeMessage;

struct TOxalMailAddress
{
    QString name;
    QString address;
};

struct TOxalMailTextPart
{
    QString contentType;
    QString charset;
    QString text;
};

struct TOxalMailAttachment
{
    QString name;
    QString contentType;
    QByteArray data;
};

// One RFC 822 message read with GMime: the subject and display names with
// their RFC 2047 words decoded, the dates, headers by name, and the leaf parts
// as text parts (converted to Unicode from their charset) and attachments
// (decoded bytes with their RFC 2231 or RFC 2047 names). Copies share the
// parsed message.
class TOxalMailReader
{
public:
    explicit TOxalMailReader(const QByteArray &bytes);
    static TOxalMailReader fromFile(const QString &fileName);

    // Whether the bytes held a message with at least one header.
    bool isValid() const { return m_message != nullptr; }

    QString subject() const;
    QList<TOxalMailAddress> from() const;
    QList<TOxalMailAddress> to() const;
    QList<TOxalMailAddress> cc() const;
    QList<TOxalMailAddress> replyTo() const;
    // "Date": when it was sent. Invalid when absent or unreadable.
    QDateTime date() const;
    // The newest "Received" (the top one) with a readable date: when it
    // reached its mailbox. Invalid when none has one.
    QDateTime receivedTime() const;
    // The first value of a header, unfolded and decoded; empty when absent.
    QString header(const QByteArray &name) const;
    // Every value of the name, top first.
    QStringList headers(const QByteArray &name) const;

    QList<TOxalMailTextPart> textParts() const;
    QList<TOxalMailAttachment> attachments() const;

private:
    TOxalMailReader() = default;
    QList<TOxalMailAddress> addresses(int type) const;

    std::shared_ptr<_GMimeMessage> m_message;
};
