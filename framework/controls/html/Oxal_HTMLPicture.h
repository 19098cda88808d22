#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

class QIODevice;
class QPainter;
class QRect;

// One picture of the mini-HTML controls: the encoded bytes as loaded (bitmap,
// JPEG, GIF, icon or PNG, whatever Qt's image readers read) and the decoded
// image. Of a GIF only the current frame is decoded. Metafiles have no reader
// here and stay empty like any other unreadable data.
class THTMLPicture : public QObject
{
    Q_OBJECT
public:
    explicit THTMLPicture(QObject *parent = nullptr);

    // Empties the picture, then copies stretch, frame, identifier and bytes of
    // source (none: stays empty).
    void Assign(const THTMLPicture *source);

    // Any failure leaves the picture empty, without an error.
    void LoadFromFile(const QString &fileName);
    // Reads the whole device. False, with LastError(), when it holds no
    // picture; the picture is then empty.
    bool LoadFromStream(QIODevice *stream);
    bool LoadFromData(const QByteArray &data);
    // A resource of the program (":/" + name); nothing when there is none.
    bool LoadFromResourceName(const QString &name);
    // The resource named by the number.
    bool LoadFromResourceID(int id);
    // "RES://" + resource name or "FILE://" + path; any other address is only
    // kept as URL (nothing is downloaded) and the picture stays empty.
    void LoadFromURL(const QString &url);
    void SaveToStream(QIODevice *stream) const;

    bool Empty() const { return m_isEmpty; }
    int Width() const;
    int Height() const;
    // The GIF logical screen size when one was read, else the picture's size.
    int GetMaxWidth() const;
    int GetMaxHeight() const;
    bool IsGIF() const;
    // -1 for a picture that is not a GIF, else the number of its frames.
    int FrameCount() const;
    int Frame() const { return m_frame; }
    void SetFrame(int frame);
    int FrameXPos() const { return m_frameXPos; }
    int FrameYPos() const { return m_frameYPos; }
    int FrameXSize() const { return m_frameXSize; }
    int FrameYSize() const { return m_frameYSize; }

    // Stretched into the rectangle, or at its top-left corner at the
    // picture's own size for the painter's resolution.
    void Draw(QPainter &painter, const QRect &rect) const;

    bool Stretch() const { return m_stretched; }
    void SetStretch(bool stretched) { m_stretched = stretched; }
    QString ID() const { return m_id; }
    void SetID(const QString &id) { m_id = id; }
    QString URL() const { return m_url; }
    bool Asynch() const { return m_asynch; }
    void SetAsynch(bool asynch) { m_asynch = asynch; }
    QString LastError() const { return m_lastError; }
    const QImage &Image() const { return m_image; }

Q_SIGNALS:
    void OnChange();
    void OnFrameChange();

private:
    void clear();
    bool decode();
    QByteArray frameBytes();

    QByteArray m_data;
    QImage m_image;
    QString m_url;
    QString m_id;
    QString m_lastError;
    bool m_isEmpty = true;
    bool m_stretched = false;
    bool m_asynch = true;
    int m_frame = 1;
    mutable int m_frameCount = -1;
    mutable bool m_frameCountKnown = false;
    int m_frameXPos = 0;
    int m_frameYPos = 0;
    int m_frameXSize = 0;
    int m_frameYSize = 0;
    int m_animMaxX = 0;
    int m_animMaxY = 0;
};
