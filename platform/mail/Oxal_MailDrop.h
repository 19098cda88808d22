#pragma once

#include "Oxal_MailMessage.h"

#include <QList>
#include <QStringList>

class QMimeData;

// The messages that a mail program drops: "message/rfc822" data holding one
// message, or several in mailbox form (each after a "From " line, lines of
// the body that begin with ">From " unquoted once). The folder they come
// from is the last part of the folder address that a source gives in its
// "x-uid-list" data (the address, then the messages' IDs, each closed by a
// zero byte); without it the messages have no folder.
class TOxalMailDrop
{
public:
    explicit TOxalMailDrop(const QMimeData &data);

    // Whether the data holds messages at all, before reading them.
    static bool Carries(const QMimeData &data);

    int Count() const { return int(m_messages.size()); }
    const QList<TOxalMailMessage> &Messages() const { return m_messages; }

private:
    QList<TOxalMailMessage> m_messages;
};
