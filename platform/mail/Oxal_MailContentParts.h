#pragma once

// The encoded form of a message's content, for the composer alone: it
// includes GMime, whose headers the library keeps to itself.

#include "Oxal_GObjectRef.h"
#include "Oxal_MailContent.h"

#include <QByteArray>

#include <gmime/gmime.h>

#include <vector>

// The object as it travels, with CRLF line ends.
QByteArray Oxal_WrittenMime(GMimeObject *object);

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
    qint64 fileModifiedNs = 0;
};

struct TOxalMailContent::Encoded
{
    // The message's body as it travels: its MIME headers, then the text parts
    // and the attachments in the message's order, grouped as asked. The body
    // of a run is written once and kept while its grouping and files stay
    // the same, so that each message only writes its own headers. Empty, with
    // the reason, when an attachment cannot be read.
    QByteArray body(const TOxalMailContent &content, const QString &textGrouping, bool alwaysMultipart,
                    QString *error);

private:
    // Encodes what is not encoded yet or whose file has changed; says
    // whether anything was, or false with the reason.
    bool refreshParts(const TOxalMailContent &content, bool *changed, QString *error);
    bool isCurrent(qsizetype index, const QString &fileName) const;
    // GMime writes the body around a placeholder of each part, which the
    // part's encoded form then replaces: a part is not filtered again.
    QByteArray filledIn(const QByteArray &written) const;

    QList<TOxalMailEncodedPart> m_parts;
    QByteArray m_body;
    QString m_bodyGrouping;
    bool m_bodyAlwaysMultipart = false;
};
