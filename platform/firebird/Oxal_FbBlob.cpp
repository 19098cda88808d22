#include "Oxal_FbBlob.h"

namespace OxalFb {

// The largest segment a segmented blob takes in one call.
constexpr unsigned segmentSize = 65535;

static void closeBlob(Ref<Firebird::IBlob> &blob)
{
    blob.finish([](Firebird::IBlob *b) { Status status; b->close(&status); });
}

QByteArray readBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                    ISC_QUAD id)
{
    Status status;
    Ref<Firebird::IBlob> blob(attachment->openBlob(&status, transaction, &id, 0, nullptr));
    QByteArray content;
    char segment[segmentSize];
    for (;;) {
        unsigned length = 0;
        const int result = blob->getSegment(&status, sizeof segment, segment, &length);
        if (result == Firebird::IStatus::RESULT_NO_DATA)
            break;
        content.append(segment, length);
    }
    closeBlob(blob);
    return content;
}

ISC_QUAD writeBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                   const QByteArray &content)
{
    Status status;
    ISC_QUAD id{};
    Ref<Firebird::IBlob> blob(attachment->createBlob(&status, transaction, &id, 0, nullptr));
    for (qsizetype at = 0; at < content.size(); at += segmentSize) {
        const unsigned length = unsigned(std::min<qsizetype>(segmentSize, content.size() - at));
        blob->putSegment(&status, length, content.constData() + at);
    }
    closeBlob(blob);
    return id;
}

} // namespace OxalFb
