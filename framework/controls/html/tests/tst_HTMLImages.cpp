/*
 * Runs small HTML snippets with images and body backgrounds through HTMLTestCanvas and checks the
 * measured size, the hit result or the pixels painted. Pictures come from a shared container by
 * name, from a shared image list by index, from a cache by address, or from file-type icons. Each
 * test fills a TOxalHTMLDrawParams with just the source it needs, calls run or draw, and compares
 * the outcome. The container and the list are filled once before the tests and are only pointed to
 * afterwards, so the tests don't depend on each other's order.
 */
#include "HTMLTestCanvas.h"

#include "Oxal_HTMLPicture.h"
#include "Oxal_ImageList.h"
#include "Oxal_PictureContainer.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Encodes in memory, because the container's pictures are loaded from encoded bytes. PNG is
// lossless and RGB32 carries no alpha, so a decoded pixel has exactly the given colour, which the
// pixel counts below rely on.
QByteArray pngBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A QPixmap needs the running GUI application, so this may be called from a test function but not
// from a static initialiser.
QPixmap filled(const QSize &size, const QColor &color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

class TestHTMLImages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tallImageRaisesTheLine_data();
    void tallImageRaisesTheLine();
    void alignTopLiftsTheText();
    void imageMovesTheNextWordRight();
    void imageWiderThanTheLineStandsAlone();
    void imageListPictureScalesWithResolution_data();
    void imageListPictureScalesWithResolution();
    void imageListIndexPastTheEndTakesNoRoom();
    void widthAndHeightStretchThePicture();
    void imageInsideAnAnchorIsHit();
    void webAddressTakesNoRoomButIsCached();
    void fileSourceIsLoadedOnce();
    void bodyGradientFillsVerticalBands();
    void bodyColorFillsTheRectangle();
    void bodyBackgroundTilesThePicture();
    void iconSourcesGiveFileTypeIcons();

private:
    TOxalPictureContainer m_container;
    // After initTestCase index 0 is red and index 1 is blue, so index 2 is the first one past the
    // end.
    TOxalImageList m_images{16, 16};
};

// Qt Test calls this once before the first test. Each item must get its name before its picture is
// loaded, because the loading line finds the picture by that name.
void TestHTMLImages::initTestCase()
{
    m_container.Items().Add()->Name = QStringLiteral("Tall");
    // At 40 pixels this is meant to be taller than a text line. Its width of 10 is used again to
    // find the text in alignTopLiftsTheText.
    m_container.FindPicture(QStringLiteral("Tall"))->LoadFromData(pngBytes(QSize(10, 40), Qt::green));
    m_container.Items().Add()->Name = QStringLiteral("Wide");
    // Wider than the 200 pixel rectangle it is tested in, yet only 10 high, so it forces a line
    // break without raising a line.
    m_container.FindPicture(QStringLiteral("Wide"))->LoadFromData(pngBytes(QSize(500, 10), Qt::green));
    m_container.Items().Add()->Name = QStringLiteral("Tile");
    m_container.FindPicture(QStringLiteral("Tile"))->LoadFromData(pngBytes(QSize(30, 20), Qt::magenta));
    m_images.Add(filled(QSize(16, 16), Qt::red));
    m_images.Add(filled(QSize(16, 16), Qt::blue));
}

void TestHTMLImages::tallImageRaisesTheLine_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("96 dpi") << 96;
    QTest::newRow("192 dpi") << 192;
}

void TestHTMLImages::tallImageRaisesTheLine()
{
    QFETCH(int, dpi);
    HTMLTestCanvas canvas(dpi);
    TOxalHTMLDrawParams params;
    params.measureOnly = true;
    params.pictureContainer = &m_container;
    TOxalHTMLDrawResult result;
    canvas.run(QStringLiteral("ab<IMG src=\"Tall\">cd"), QRect(0, 0, 400, 300), params, result);
    // The picture grows with the resolution: 40 * 96 / 96 = 40 pixels, and 40 * 192 / 96 = 80
    // pixels.
    QCOMPARE(result.height, 40 * dpi / 96);
    TOxalHTMLDrawResult wrapped;
    canvas.run(QStringLiteral("ab<IMG src=\"Tall\" WRAP>cd"), QRect(0, 0, 400, 300), params, wrapped);
    // With WRAP the same picture no longer raises the line, so only the text height remains.
    QCOMPARE(wrapped.height, canvas.lineHeight());
}

void TestHTMLImages::alignTopLiftsTheText()
{
    // Full blocks give a solid shape with a clear lowest row. The placeholder takes the align
    // attribute, so the text is the same in all three measurements.
    const QString base = QStringLiteral("<IMG src=\"Tall\"%1>███");
    auto lowestTextRow = [&](const QString &attributes) {
        HTMLTestCanvas canvas;
        TOxalHTMLDrawParams params;
        params.pictureContainer = &m_container;
        canvas.draw(base.arg(attributes), QRect(0, 0, 400, 300), params);
        // Content starts at x = 1 and the picture is 10 wide. Two more columns keep the scan off
        // the green picture, which would otherwise count as ink: 1 + 10 + 2 = 13.
        const int textLeft = 1 + 10 + 2;
        // Scans upwards, so the first inked row found is the lowest one. A result of -1 means that
        // no text was painted.
        for (int y = 299; y >= 0; --y) {
            if (canvas.inked(QRect(textLeft, y, 30, 1)))
                return y;
        }
        return -1;
    };
    const int bottom = lowestTextRow(QString());
    HTMLTestCanvas canvas;
    // Makes sure that text without an align attribute sits low in the raised line. Otherwise the
    // two differences below would say nothing.
    QVERIFY(bottom > canvas.lineHeight());
    // The lift is the height the picture has over the text. With a line height of 16, top lifts
    // the text by 40 - 16 = 24 rows and middle by half of that, 12.
    QCOMPARE(lowestTextRow(QStringLiteral(" align=\"top\"")), bottom - (40 - canvas.lineHeight()));
    QCOMPARE(lowestTextRow(QStringLiteral(" align=\"middle\"")), bottom - (40 - canvas.lineHeight()) / 2);
}

void TestHTMLImages::imageMovesTheNextWordRight()
{
    HTMLTestCanvas canvas;
    TOxalHTMLDrawParams params;
    params.measureOnly = true;
    params.imageList = &m_images;
    TOxalHTMLDrawResult result;
    canvas.run(QStringLiteral("ab<IMG src=\"IDX:0\">cd"), QRect(0, 0, 400, 300), params, result);
    // The picture adds exactly its own 16 pixels between the words. The 2 at the end is a constant
    // part of the measured width and appears in the other width checks too.
    QCOMPARE(result.width, canvas.width(QStringLiteral("ab")) + 16 + canvas.width(QStringLiteral("cd")) + 2);
}

void TestHTMLImages::imageWiderThanTheLineStandsAlone()
{
    HTMLTestCanvas canvas;
    TOxalHTMLDrawParams params;
    params.measureOnly = true;
    params.pictureContainer = &m_container;
    TOxalHTMLDrawResult result;
    canvas.run(QStringLiteral("ab <IMG src=\"Wide\"> cd"), QRect(0, 0, 200, 300), params, result);
    // "ab", the image with the blank behind it, "cd".
    QCOMPARE(result.height, canvas.lineHeight() * 3);
    // The width is that of the widest line. It is not cut to the 200 pixel rectangle, so callers
    // can get a result wider than the area they passed.
    QCOMPARE(result.width, 500 + 2);
    TOxalHTMLDrawResult alone;
    canvas.run(QStringLiteral("<IMG src=\"Wide\">"), QRect(0, 0, 200, 300), params, alone);
    // Without text around it no empty line appears before or after the picture, and the 10 pixel
    // picture still takes a full text line.
    QCOMPARE(alone.height, canvas.lineHeight());
    QCOMPARE(alone.width, 500 + 2);
}

void TestHTMLImages::imageListPictureScalesWithResolution_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("size");
    QTest::newRow("96 dpi") << 96 << 16;
    QTest::newRow("192 dpi") << 192 << 32;
}

void TestHTMLImages::imageListPictureScalesWithResolution()
{
    QFETCH(int, dpi);
    QFETCH(int, size);
    HTMLTestCanvas canvas(dpi);
    TOxalHTMLDrawParams params;
    params.measureOnly = true;
    params.imageList = &m_images;
    params.lineSpacing = 0;
    TOxalHTMLDrawResult result;
    canvas.run(QStringLiteral("<IMG src=\"idx:1\">"), QRect(0, 0, 400, 300), params, result);
    QCOMPARE(result.width, size + 2);
    // The icon raises the line only when it is taller than the text. At 96 dpi the text height may
    // win over 16.
    QCOMPARE(result.height, qMax(size, canvas.lineHeight()));

    params.measureOnly = false;
    // The prefix is written in lower case above and in upper case here, and both must find the
    // same entry.
    canvas.run(QStringLiteral("<IMG src=\"IDX:1\">"), QRect(0, 0, 400, 300), params, result);
    // The icon starts at x = 1, so (9, 8) is its centre at 96 dpi. At 192 dpi it spans 32 pixels
    // and the same point still lies inside.
    QCOMPARE(canvas.image().pixelColor(1 + 8, 8), QColor(Qt::blue));
}

void TestHTMLImages::imageListIndexPastTheEndTakesNoRoom()
{
    HTMLTestCanvas canvas;
    TOxalHTMLDrawParams params;
    params.imageList = &m_images;
    TOxalHTMLDrawResult result;
    canvas.run(QStringLiteral("<IMG src=\"IDX:2\">x"), QRect(0, 0, 400, 300), params, result);
    QCOMPARE(result.width, canvas.width(QStringLiteral("x")) + 2);
    // Blue is the last entry of the list. Finding none of it shows that a too large index is not
    // clamped to the last picture.
    QCOMPARE(canvas.countPixels(canvas.image().rect(), qRgb(0, 0, 255)), 0);
    TOxalHTMLDrawResult noList;
    // Without an image list even index 0 takes no room, and the text is still laid out.
    canvas.run(QStringLiteral("<IMG src=\"IDX:0\">x"), QRect(0, 0, 400, 300), {}, noList);
    QCOMPARE(noList.width, canvas.width(QStringLiteral("x")) + 2);
}

void TestHTMLImages::widthAndHeightStretchThePicture()
{
    HTMLTestCanvas canvas;
    TOxalHTMLDrawParams params;
    params.pictureContainer = &m_container;
    TOxalHTMLDrawResult result;
    // The picture is 30 x 20, so it is stretched by 2 across and by 2.5 down. The name also
    // differs in case from the container's "Tile".
    canvas.run(QStringLiteral("<IMG src=\"tile\" width=\"60\" height=\"50\">"), QRect(0, 0, 400, 300), params, result);
    QCOMPARE(result.width, 60 + 2);
    QCOMPARE(result.height, 50);
    // Every one of the 3000 pixels must be pure magenta, so the stretched picture has no gaps and
    // no blended edges.
    QCOMPARE(canvas.countPixels(canvas.image().rect(), qRgb(255, 0, 255)), 60 * 50);
}

void TestHTMLImages::imageInsideAnAnchorIsHit()
{
    HTMLTestCanvas canvas;
    TOxalHTMLDrawParams params;
    params.hitTest = true;
    params.imageList = &m_images;
    const QString text = QStringLiteral("<A href=\"SY_ID|3\"><IMG src=\"IDX:0\"></A>");
    params.point = QPoint(1 + 8, 8);
    TOxalHTMLDrawResult inside;
    QVERIFY(canvas.run(text, QRect(0, 0, 400, 300), params, inside));
    QCOMPARE(inside.anchor, QStringLiteral("SY_ID|3"));
    params.point = QPoint(1, 8); // the image's left edge
    TOxalHTMLDrawResult edge;
    // The hit area begins behind the edge column: x = 1 misses while x = 9 hits. A miss returns
    // false and leaves the anchor empty.
    QVERIFY(!canvas.run(text, QRect(0, 0, 400, 300), params, edge));
    QVERIFY(edge.anchor.isEmpty());
}

void TestHTMLImages::webAddressTakesNoRoomButIsCached()
{
    HTMLTestCanvas canvas;
    THTMLPictureCache cache;
    TOxalHTMLDrawParams params;
    params.pictureCache = &cache;
    TOxalHTMLDrawResult result;
    const QString text = QStringLiteral("<IMG src=\"http://example.com/logo.png\">x");
    canvas.run(text, QRect(0, 0, 400, 300), params, result);
    QCOMPARE(result.width, canvas.width(QStringLiteral("x")) + 2);
    QCOMPARE(cache.Count(), 1);
    // The entry is created with its address but holds no picture, which is why only the "x" counts
    // in the width.
    QVERIFY(cache.GetPicture(0)->Empty());
    QCOMPARE(cache.GetPicture(0)->ID(), QStringLiteral("http://example.com/logo.png"));
    // The second run must find the entry by its address. Otherwise every repaint would add another
    // one.
    canvas.run(text, QRect(0, 0, 400, 300), params, result);
    QCOMPARE(cache.Count(), 1);
}

void TestHTMLImages::fileSourceIsLoadedOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Σήμα.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(QSize(20, 30), Qt::green));
    // Closing flushes the bytes to disk before the file is read through its path.
    file.close();
    HTMLTestCanvas canvas;
    THTMLPictureCache cache;
    TOxalHTMLDrawParams params;
    params.pictureCache = &cache;
    TOxalHTMLDrawResult result;
    const QString text = QStringLiteral("<IMG src=\"FILE://%1\">").arg(path);
    canvas.run(text, QRect(0, 0, 400, 300), params, result);
    QCOMPARE(result.width, 20 + 2);
    QCOMPARE(result.height, 30);
    // With the file gone, the second run can get its width of 20 only from the cached picture.
    QFile::remove(path);
    canvas.run(text, QRect(0, 0, 400, 300), params, result);
    QCOMPARE(result.width, 20 + 2);
    QCOMPARE(cache.Count(), 1);
}

void TestHTMLImages::bodyGradientFillsVerticalBands()
{
    HTMLTestCanvas canvas(96, QSize(100, 128));
    // The 128 rows form bands of two rows. Row 2 starts the second band with 255 / 64, rounded to
    // 4, and row 127 is in the last with 63 * 255 / 64, about 251, so full blue is never reached.
    canvas.draw(QStringLiteral("<BODY BGCOLOR=\"#000000\" BGCOLORTO=\"#0000FF\" DIR=\"V\">"), QRect(0, 0, 100, 128));
    const QImage &image = canvas.image();
    QCOMPARE(image.pixelColor(50, 0), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(50, 2), QColor(0, 0, 4));
    QCOMPARE(image.pixelColor(50, 127), QColor(0, 0, 251));
    for (int x = 0; x < 100; ++x)
        QCOMPARE(image.pixelColor(x, 64), image.pixelColor(0, 64));
    // Without DIR the colour runs from left to right, so here each column has one colour from top
    // to bottom.
    HTMLTestCanvas horizontal(96, QSize(128, 20));
    horizontal.draw(QStringLiteral("<BODY BGCOLOR=\"#000000\" BGCOLORTO=\"#0000FF\">"), QRect(0, 0, 128, 20));
    QCOMPARE(horizontal.image().pixelColor(127, 10), QColor(0, 0, 251));
    QCOMPARE(horizontal.image().pixelColor(127, 0), horizontal.image().pixelColor(127, 19));
}

void TestHTMLImages::bodyColorFillsTheRectangle()
{
    HTMLTestCanvas canvas(96, QSize(100, 60));
    canvas.draw(QStringLiteral("<BODY BGCOLOR=\"clyellow\">"), QRect(10, 10, 50, 30));
    // The fill is two pixels wider than the rectangle of 50, while its height is exactly 30.
    QCOMPARE(canvas.countPixels(canvas.image().rect(), qRgb(255, 255, 0)), 52 * 30);
    HTMLTestCanvas selected(96, QSize(100, 60));
    TOxalHTMLDrawParams params;
    params.selected = true;
    selected.draw(QStringLiteral("<BODY BGCOLOR=\"clyellow\">"), QRect(10, 10, 50, 30), params);
    // When selected is set the body colour is left out, and nothing at all may be painted.
    QVERIFY(!selected.inked(selected.image().rect()));
}

void TestHTMLImages::bodyBackgroundTilesThePicture()
{
    HTMLTestCanvas canvas(96, QSize(100, 60));
    TOxalHTMLDrawParams params;
    params.pictureContainer = &m_container;
    canvas.draw(QStringLiteral("<BODY BACKGROUND=\"tile\">"), QRect(5, 5, 70, 45), params);
    // Tiles of 30 x 20 don't divide 70 x 45 evenly, so the third column is cut to 10 pixels and
    // the third row to 5. Counting over the whole image also shows that nothing spills outside.
    QCOMPARE(canvas.countPixels(canvas.image().rect(), qRgb(255, 0, 255)), 70 * 45);
}

void TestHTMLImages::iconSourcesGiveFileTypeIcons()
{
    HTMLTestCanvas canvas;
    TOxalHTMLDrawParams params;
    params.measureOnly = true;
    TOxalHTMLDrawResult small;
    canvas.run(QStringLiteral("<IMG src=\"SSYS:5\">"), QRect(0, 0, 400, 300), params, small);
    TOxalHTMLDrawResult large;
    canvas.run(QStringLiteral("<IMG src=\"LSYS:/no/such/file.txt\">"), QRect(0, 0, 400, 300), params, large);
    // A width of zero means the platform has no icon to give. That depends on the machine, so the
    // test is skipped instead of failing.
    if (small.width == 0)
        QSKIP("no file-type icons in this environment");
    QCOMPARE(small.width, 16 + 2);
    QCOMPARE(large.width, 32 + 2);
}

// Creates the application object that fonts and pixmaps need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestHTMLImages)
#include "tst_HTMLImages.moc"
