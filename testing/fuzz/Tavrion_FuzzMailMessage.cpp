// The mail message reader: an ".eml" file, or the messages a mail program
// drops (one message, or several in mailbox form), read whole.

#include "Tavrion_FuzzSupport.h"

#include <Oxal_MailDrop.h>
#include <Oxal_MailMessage.h>
#include <Oxal_MailReader.h>

#include <QCoreApplication>
#include <QMimeData>

namespace {

void readWhole(const TOxalMailReader &reader)
{
    if (!reader.isValid())
        return;
    reader.subject();
    reader.from();
    reader.to();
    reader.cc();
    reader.replyTo();
    reader.date();
    reader.receivedTime();
    reader.headers(QByteArrayLiteral("Received"));
    reader.header(QByteArrayLiteral("Message-ID"));
    reader.textParts();
    reader.attachments();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Tavrion_FuzzBytes(data, size);
    readWhole(TOxalMailReader(bytes));
    QMimeData dropped;
    dropped.setData(QStringLiteral("message/rfc822"), bytes);
    // The folder's address and one message's ID, each closed by a zero byte.
    static const char folderList[] = "imap://office@mail.example/INBOX\0" "1";
    dropped.setData(QStringLiteral("x-uid-list"), QByteArray(folderList, sizeof(folderList)));
    const TOxalMailDrop drop(dropped);
    for (const TOxalMailMessage &message : drop.Messages())
        readWhole(TOxalMailReader(message.Raw()));
    return 0;
}
