#pragma once

// The encoded form of a message's content, for the composer alone: it
// includes GMime, whose headers the library keeps to itself.

#include "Oxal_GObjectRef.h"
#include "Oxal_MailContent.h"

#include <QByteArray>
#include <QDateTime>

#include <gmime/gmime.h>

#include <vector>

// One part as it travels: its type, its parameters and its body already
// in the transfer encoding, with LF line ends as GMime writes it and with
// CRLF as it goes out. GMime writes a message around a placeholder of each
// body, which the body then replaces: a body is not filtered again for every
// message.
struct TOxalMailEncodedPart
{
    QByteArray contentType;
    QByteArray fileName;
    GMimeContentEncoding encoding = GMIME_CONTENT_ENCODING_DEFAULT;
    QByteArray bytes;
    QByteArray travelling;
    // The placeholder given to GMime, ending as the body ends, and as GMime
    // writes it.
    QByteArray placeholder;
    QByteArray placeholderWritten;
    // The file as it was read; a text part has none.
    qint64 fileSize = -1;
    QDateTime fileModified;
};

struct TOxalMailContent::Encoded
{
    // The text parts then the attachments of the content, in the message's
    // order, each encoded at most once while its file stays the same. Empty,
    // with the reason, when an attachment cannot be read.
    std::vector<TOxalGObjectRef<GMimeObject>> parts(const TOxalMailContent &content, QString *error);
    // The message GMime wrote around those parts with each placeholder
    // replaced by its body.
    QByteArray filledIn(const QByteArray &message) const;

private:
    bool isCurrent(qsizetype index, const QString &fileName) const;

    QList<TOxalMailEncodedPart> m_parts;
};
