#pragma once

#include "Oxal_ImageBytes.h"
#include "Oxal_TableImage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// An array of table images read from CBOR bytes that come in pieces: each
// complete row goes to its image's receiver as soon as its bytes are there,
// so that a client reads the start of a large result while the server still
// sends the rest. Images of our servers' form (the fields first, then the
// rows) stream; any other image is read once all its bytes came.
class TOxalImagesFeed
{
public:
    // The receiver of the image at `index`; nullptr skips the image.
    using ReceiverFor = std::function<TOxalImageReceiver *(int index)>;

    explicit TOxalImagesFeed(ReceiverFor receiverFor);

    // False, with the reason, when the bytes so far are refused.
    bool add(QByteArrayView piece, QString *error = nullptr);
    // All bytes came: false, with the reason, when the array is incomplete or
    // followed by more.
    bool finish(QString *error = nullptr);
    int imageCount() const { return m_index; }

private:
    enum class Step { ArrayHead, Image, Rows, Done };
    enum class Progress { Advanced, NeedMore, Failed };

    Progress step(QString *error);
    Progress readArrayHead(QString *error);
    Progress startImage(QString *error);
    Progress readWholeImage(TOxalImageReceiver *receiver, QString *error);
    Progress readRows(QString *error);
    bool startRows(QByteArrayView fieldBytes, QString *error);
    void endImage();
    void dropReadBytes();

    ReceiverFor m_receiverFor;
    TOxalImageReceiver *m_receiver = nullptr;
    QByteArray m_bytes;
    qsizetype m_at = 0;
    Step m_step = Step::ArrayHead;
    int m_index = 0;
    int m_askedFor = -1; // the image whose receiver was asked for
    qint64 m_imagesLeft = 0; // -1 while the array's length is open
    qint64 m_rowsLeft = 0;   // likewise, of the image's rows
    std::optional<TOxalImageRowsReader> m_rows; // of the image being read
};
