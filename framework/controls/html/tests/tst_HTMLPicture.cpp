/*
 * Checks how THTMLPicture decodes, describes, copies and draws image data, and how the container
 * and the cache look pictures up. The input is built in memory by two helpers, one that assembles
 * an animated GIF byte by byte and one that encodes a plain image in a named format. Each test
 * makes its own pictures, loads them from bytes, a file or an address, and then reads back size,
 * frame data, identifier or pixels. No state is shared between tests.
 */
#include "Oxal_HTMLPicture.h"
#include "Oxal_PictureContainer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// GIF stores 16-bit numbers with the low byte first, so 10 becomes 0A 00. Values must lie in 0 to
// 65535, since higher bits are dropped.
void appendWord(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8 & 0xFF));
}

// A GIF89a of a 10 x 8 logical screen with one 1 x 1 black frame at each of
// the given places, each behind its graphic control block.
QByteArray gifWithFrames(const QList<QPoint> &places)
{
    QByteArray gif("GIF89a");
    // The logical screen width comes before the height. These are the values GetMaxWidth and
    // GetMaxHeight must report, whatever the size of the frames.
    appendWord(gif, 10);
    appendWord(gif, 8);
    gif.append(char(0xF0)); // global colour table of 2 colours
    gif.append(char(0));    // background colour index
    gif.append(char(0));    // pixel aspect ratio
    gif.append(QByteArray::fromHex("000000FFFFFF"));
    for (const QPoint &place : places) {
        gif.append(QByteArray::fromHex("21F904000A000000")); // graphic control: 0.1 s
        gif.append(char(0x2C));
        // The frame's left and top come first, then its width and height of 1 each. FrameXPos,
        // FrameYPos and FrameXSize read these fields back.
        appendWord(gif, place.x());
        appendWord(gif, place.y());
        appendWord(gif, 1);
        appendWord(gif, 1);
        gif.append(char(0));
        gif.append(QByteArray::fromHex("0202440100")); // LZW: clear, 0, end
    }
    gif.append(char(0x3B));
    return gif;
}

QByteArray encoded(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A failed write only warns and returns what was written so far. The caller's own check then
    // fails, and the log names the format.
    if (!writer.write(image))
        qWarning() << "cannot write" << format << writer.errorString();
    return bytes;
}

} // namespace

class TestHTMLPicture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsEveryImageFormat_data();
    void readsEveryImageFormat();
    void gifCountsItsFrames();
    void gifFrameChangeDecodesTheFrame();
    void jpegIsNoGif();
    void notAPictureStaysEmpty();
    void metafilesCannotBeRead();
    void loadFromUrl_data();
    void loadFromUrl();
    void assignCopiesThePicture();
    void drawUsesTheCanvasResolution();
    void containerFindsNamesWithoutCase();
    void cacheFindsIdentifiersWithCase();
};

void TestHTMLPicture::readsEveryImageFormat_data()
{
    // The names are passed to QImageWriter as format keys, so each needs a matching image plugin
    // in the Qt installation.
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bitmap") << QByteArray("bmp");
    QTest::newRow("JPEG") << QByteArray("jpg");
    QTest::newRow("PNG") << QByteArray("png");
    QTest::newRow("icon") << QByteArray("ico");
}

void TestHTMLPicture::readsEveryImageFormat()
{
    QFETCH(QByteArray, format);
    THTMLPicture picture;
    // The spy must be connected before the load, or the signal it counts would be missed.
    QSignalSpy changed(&picture, &THTMLPicture::OnChange);
    QVERIFY(picture.LoadFromData(encoded(QSize(24, 16), format.constData())));
    QVERIFY(!picture.Empty());
    QCOMPARE(picture.Width(), 24);
    QCOMPARE(picture.Height(), 16);
    // One load gives exactly one change signal, so a listener repaints once.
    QCOMPARE(changed.count(), 1);
}

void TestHTMLPicture::gifCountsItsFrames()
{
    THTMLPicture picture;
    QVERIFY(picture.LoadFromData(gifWithFrames({QPoint(0, 0), QPoint(3, 2), QPoint(5, 4)})));
    QVERIFY(picture.IsGIF());
    QCOMPARE(picture.FrameCount(), 3);
    // The maximum size is the logical screen of 10 x 8, not the 1 x 1 of the single frames.
    QCOMPARE(picture.GetMaxWidth(), 10);
    QCOMPARE(picture.GetMaxHeight(), 8);
}

void TestHTMLPicture::gifFrameChangeDecodesTheFrame()
{
    THTMLPicture picture;
    picture.LoadFromData(gifWithFrames({QPoint(0, 0), QPoint(3, 2), QPoint(5, 4)}));
    // Created after the load, so only signals from SetFrame are counted.
    QSignalSpy frameChanged(&picture, &THTMLPicture::OnFrameChange);
    // Frames are counted from 1, so 3 is the last of the three.
    picture.SetFrame(3);
    QCOMPARE(frameChanged.count(), 1);
    QVERIFY(!picture.Empty());
    QCOMPARE(picture.Frame(), 3);
    QCOMPARE(picture.FrameXPos(), 5);
    QCOMPARE(picture.FrameYPos(), 4);
    QCOMPARE(picture.FrameXSize(), 1);
    // The decoded picture starts with the third frame: black at its place.
    QCOMPARE(picture.Image().pixelColor(5, 4), QColor(Qt::black));
    // Although the decoded picture now begins at the third frame, the count still covers the whole
    // GIF.
    QCOMPARE(picture.FrameCount(), 3);
}

void TestHTMLPicture::jpegIsNoGif()
{
    THTMLPicture picture;
    QVERIFY(picture.LoadFromData(encoded(QSize(30, 20), "jpg")));
    QVERIFY(!picture.IsGIF());
    // For anything but a GIF the count is -1, not 1 or 0, so callers can't use it directly as a
    // loop bound or divisor.
    QCOMPARE(picture.FrameCount(), -1);
    QCOMPARE(picture.GetMaxWidth(), picture.Width());
    QCOMPARE(picture.GetMaxWidth(), 30);
}

void TestHTMLPicture::notAPictureStaysEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("σημείωση.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just some text, no picture");
    file.close();
    THTMLPicture picture;
    // The file exists and can be opened, so it is the content that is rejected. The missing file
    // below takes the other failure path, and both leave the picture empty.
    picture.LoadFromFile(path);
    QVERIFY(picture.Empty());
    QCOMPARE(picture.Width(), 0);
    QCOMPARE(picture.GetMaxWidth(), 0);
    picture.LoadFromFile(dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(picture.Empty());
}

void TestHTMLPicture::metafilesCannotBeRead()
{
    // A placeable Windows metafile header: there is no reader for it here.
    THTMLPicture picture;
    // Data that no reader accepts and data without any bytes fail in the same way, but with
    // different messages. The texts are compared literally.
    QVERIFY(!picture.LoadFromData(QByteArray::fromHex("D7CDC69A0000000000000010001000600000") + QByteArray(64, '\0')));
    QVERIFY(picture.Empty());
    QCOMPARE(picture.LastError(), QStringLiteral("Could not load image. Invalid format"));
    QVERIFY(!picture.LoadFromData(QByteArray()));
    QCOMPARE(picture.LastError(), QStringLiteral("Empty image stream created"));
}

void TestHTMLPicture::loadFromUrl_data()
{
    QTest::addColumn<bool>("asynch");
    QTest::addColumn<QString>("id");
    // A synchronous load from a web address records the address as the identifier, while an
    // asynchronous one leaves the identifier empty.
    QTest::newRow("not asynchronous") << false << QStringLiteral("http://example.com/logo.png");
    QTest::newRow("asynchronous") << true << QString();
}

void TestHTMLPicture::loadFromUrl()
{
    QFETCH(bool, asynch);
    QFETCH(QString, id);
    THTMLPicture picture;
    picture.SetAsynch(asynch);
    picture.LoadFromURL(QStringLiteral("http://example.com/logo.png"));
    // In both modes no picture arrives from a web address, but the address itself is kept.
    QVERIFY(picture.Empty());
    QCOMPARE(picture.URL(), QStringLiteral("http://example.com/logo.png"));
    QCOMPARE(picture.ID(), id);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encoded(QSize(7, 5), "png"));
    file.close();
    THTMLPicture fromFile;
    // The scheme is put in front of the plain path, and the identifier keeps this full address
    // instead of the path alone.
    fromFile.LoadFromURL(QStringLiteral("file://") + path);
    QVERIFY(!fromFile.Empty());
    QCOMPARE(fromFile.Width(), 7);
    QCOMPARE(fromFile.ID(), QStringLiteral("file://") + path);

    THTMLPicture fromResource;
    fromResource.LoadFromURL(QStringLiteral("RES://NO_SUCH_RESOURCE"));
    QVERIFY(fromResource.Empty());
    // The identifier is set even when the resource isn't found, so an empty picture can still be
    // recognised by its address.
    QCOMPARE(fromResource.ID(), QStringLiteral("RES://NO_SUCH_RESOURCE"));
}

void TestHTMLPicture::assignCopiesThePicture()
{
    THTMLPicture source;
    source.LoadFromData(gifWithFrames({QPoint(0, 0), QPoint(1, 1)}));
    source.SetStretch(true);
    source.SetID(QStringLiteral("FILE://a.gif"));
    THTMLPicture copy;
    copy.Assign(&source);
    QVERIFY(!copy.Empty());
    QVERIFY(copy.Stretch());
    QCOMPARE(copy.ID(), source.ID());
    QCOMPARE(copy.FrameCount(), 2);
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    copy.SaveToStream(&saved);
    // Saving gives back the original bytes with both frames. The copy therefore carries the
    // encoded data and not just one decoded image.
    QCOMPARE(saved.data(), gifWithFrames({QPoint(0, 0), QPoint(1, 1)}));
    // Assigning null is allowed and clears a picture that was filled before.
    copy.Assign(nullptr);
    QVERIFY(copy.Empty());
}

void TestHTMLPicture::drawUsesTheCanvasResolution()
{
    THTMLPicture picture;
    picture.LoadFromData(encoded(QSize(10, 10), "png"));
    QImage canvas(50, 50, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 192 / 0.0254 is rounded to 7559.
    canvas.setDotsPerMeterX(qRound(192 / 0.0254));
    canvas.setDotsPerMeterY(qRound(192 / 0.0254));
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // At 192 dpi the 10 pixel picture doubles to 20 and covers 5 to 24 in both directions. Pixel
    // 24 is therefore painted while 26 stays white, and the larger rectangle doesn't stretch it.
    picture.Draw(painter, QRect(5, 5, 40, 40));
    painter.end();
    QCOMPARE(canvas.pixelColor(24, 24), QColor(Qt::darkCyan));
    QCOMPARE(canvas.pixelColor(26, 26), QColor(Qt::white));
}

void TestHTMLPicture::containerFindsNamesWithoutCase()
{
    TOxalPictureContainer container;
    TPictureItem *other = container.Items().Add();
    other->Name = QStringLiteral("Other");
    // Inserting at 0 moves "Other" to index 1, the index that SetItem uses further down.
    TPictureItem *logo = container.Items().Insert(0);
    logo->Name = QStringLiteral("Logo");
    QCOMPARE(container.Items().Count(), 2);
    QCOMPARE(container.Items().GetItem(0), logo);
    QCOMPARE(container.FindPicture(QStringLiteral("LOGO")), logo->Picture());
    QCOMPARE(container.FindPicture(QStringLiteral("other")), other->Picture());
    QCOMPARE(container.FindPicture(QStringLiteral("none")), nullptr);

    TPictureItem replacement;
    replacement.Name = QStringLiteral("Σφραγίδα");
    replacement.Tag = 7;
    replacement.Picture()->LoadFromData(encoded(QSize(3, 4), "png"));
    // The content is copied into the existing item, so the pointer "other" stays valid and shows
    // the new name, tag and picture.
    container.Items().SetItem(1, replacement);
    QCOMPARE(other->Name, QStringLiteral("Σφραγίδα"));
    QCOMPARE(other->Tag, 7);
    // Ignoring case must also work for Greek letters, not just for ASCII.
    QCOMPARE(container.FindPicture(QStringLiteral("σφραγίδα"))->Width(), 3);
}

void TestHTMLPicture::cacheFindsIdentifiersWithCase()
{
    THTMLPictureCache cache;
    THTMLPicture *picture = cache.AddPicture();
    picture->SetID(QStringLiteral("FILE://Logo.png"));
    QCOMPARE(cache.FindPicture(QStringLiteral("FILE://Logo.png")), picture);
    // Unlike the container's names, cache identifiers are compared with case, since file names and
    // addresses may differ by case alone.
    QCOMPARE(cache.FindPicture(QStringLiteral("FILE://LOGO.PNG")), nullptr);
    QCOMPARE(cache.GetPicture(0), picture);
    THTMLPicture source;
    source.LoadFromData(encoded(QSize(5, 6), "bmp"));
    source.SetID(QStringLiteral("RES://SEAL"));
    // The slot keeps its object and takes over the source's content, so the pointer from
    // AddPicture now answers to the new identifier.
    cache.SetPicture(0, &source);
    QCOMPARE(cache.FindPicture(QStringLiteral("RES://SEAL")), picture);
    QCOMPARE(picture->Height(), 6);
    cache.ClearPictures();
    QCOMPARE(cache.Count(), 0);
}

QTEST_MAIN(TestHTMLPicture)
#include "tst_HTMLPicture.moc"
