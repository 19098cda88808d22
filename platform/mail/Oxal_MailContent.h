#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The text parts and attachments of a message, apart from its headers. The
// encoded form is made when a message is first written and shared by every
// copy, so that a run of messages with the same texts and files encodes them
// once and each message only writes its own headers. A file whose size or
// time has changed since is read again.
class TOxalMailContent
{
public:
    struct TextPart
    {
        QString contentType;
        QString text;

        bool operator==(const TextPart &) const = default;
    };

    TOxalMailContent();

    // contentType as "text/html" or "text/plain".
    void addTextPart(const QString &contentType, const QString &text);
    // The file is read when the message is written; its name without folder
    // becomes the attachment's name.
    void addAttachment(const QString &fileName);

    const QList<TextPart> &textParts() const { return m_textParts; }
    // The same texts and files, whether encoded or not.
    bool operator==(const TOxalMailContent &other) const
    {
        return m_textParts == other.m_textParts && m_attachments == other.m_attachments;
    }

private:
    friend class TOxalMailComposer;
    struct Encoded;

    QList<TextPart> m_textParts;
    QStringList m_attachments;
    std::shared_ptr<Encoded> m_encoded;
};
