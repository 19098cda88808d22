/*
 * Tests the colour, geometry, gradient, bitmap and text helpers by comparing returned values or by
 * drawing on a small image and reading pixels back. Tests with a _data partner run once for each
 * row it adds. Two colour forms meet here: TOxalColor has red in its lowest byte, so 0x0000FF is
 * red, while the pixels read from images are QRgb values built with qRgb(red, green, blue). Text
 * tests avoid exact glyph shapes and compare the bounds of the ink instead.
 */
#include "Oxal_CalcProvider.h"
#include "Oxal_ColorMix.h"
#include "Oxal_DrawProvider.h"
#include "Oxal_GraphicsProvider.h"
#include "Oxal_MaskProvider.h"
#include "Oxal_NextLib.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

constexpr TOxalColor kWhite = 0xFFFFFF;
constexpr TOxalColor kBlack = 0x000000;

// The white margin around what a test draws lets it check that neighbouring pixels were left
// alone.
QImage whiteCanvas(int width = 40, int height = 40)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Qt Test runs the slots in the order declared here. The palette set by
// systemColourMixesAsItsCurrentValue therefore holds for the later tests, which ask for system
// colours at run time instead of writing their values down.
class tst_DrawingProviders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mixColors_data();
    void mixColors();
    void mixColorsRejectsWeightOutsideByteRange_data();
    void mixColorsRejectsWeightOutsideByteRange();
    void mixKeepsChannelsApart();
    void systemColourMixesAsItsCurrentValue();
    void blendRatio();
    void colorLevel_data();
    void colorLevel();
    void rectanglesSharingAnEdgeOverlap_data();
    void rectanglesSharingAnEdgeOverlap();
    void posInRect_data();
    void posInRect();
    void gradientOfOneRowIsFromColour();
    void gradientOfNoHeightDrawsNothing();
    void gradientRunsTopToBottom();
    void maskedImageOfOtherSizeIsRefused();
    void maskShowsImageOnWhiteAndCanvasOnBlack();
    void applyBitmapBlendsByOpacity();
    void drawBitmapMixesWithBackgroundColour();
    void grayscaleOf24BitPictureChangesItInPlace();
    void shiftColorKeepsChannelsInRange();
    void mirrorPointsAboutMiddleLine();
    void checkBoxDrawsTickOnlyWhenChecked();
    void disabledTextIsEngraved();
    void singleLineTextEndsInEllipsis();
    void ampersandIsShownUnlessPrefixAsked();
    void wrappedTextAlignsToBottom();
    void buttonFrameHasLitAndShadedSides();
    void focusFrameInXPStyleIsHighlight();
    void clippingPolygonLimitsDrawing();
    void missingResourceRaises();
};

void tst_DrawingProviders::mixColors_data()
{
    QTest::addColumn<TOxalColor>("first");
    QTest::addColumn<TOxalColor>("second");
    QTest::addColumn<int>("weight");
    QTest::addColumn<TOxalColor>("expected");
    // The sum is divided by 256, so a full weight falls one short.
    QTest::newRow("white over black, full weight") << kWhite << kBlack << 255 << TOxalColor(0xFEFEFE);
    QTest::newRow("white over black, no weight") << kWhite << kBlack << 0 << TOxalColor(0x000000);
    // The second colour gets 255 - weight, so it too falls one short: 255 * 255 / 256 is 254, or
    // 0xFE.
    QTest::newRow("black over white, no weight") << kBlack << kWhite << 0 << TOxalColor(0xFEFEFE);
    // Red is 255 * 128 / 256 = 127 (0x7F) and blue is 255 * 127 / 256 = 126 (0x7E), both cut to
    // whole numbers.
    QTest::newRow("half") << TOxalColor(0x0000FF) << TOxalColor(0xFF0000) << 128 << TOxalColor(0x7E007F);
}

void tst_DrawingProviders::mixColors()
{
    QFETCH(TOxalColor, first);
    QFETCH(TOxalColor, second);
    QFETCH(int, weight);
    QFETCH(TOxalColor, expected);
    QCOMPARE(TOxalMaskProvider::MixColors(first, second, weight), expected);
    // An int third argument selects the weight form of BlendColor; a double, as in blendRatio,
    // selects the ratio form with a different meaning.
    QCOMPARE(TOxalGraphicsProvider::BlendColor(first, second, weight), expected);
    QCOMPARE(Oxal_BlendColors(first, second, weight), expected);
}

void tst_DrawingProviders::mixColorsRejectsWeightOutsideByteRange_data()
{
    QTest::addColumn<int>("weight");
    // 256 and -1 are the nearest values outside the accepted range 0..255.
    QTest::newRow("256") << 256;
    QTest::newRow("-1") << -1;
}

void tst_DrawingProviders::mixColorsRejectsWeightOutsideByteRange()
{
    QFETCH(int, weight);
    // The written-out try block lets the message be compared as well as the type; the macro
    // further down checks the type alone.
    try {
        TOxalMaskProvider::MixColors(kWhite, kBlack, weight);
        QFAIL("no assertion failure");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Assertion failure"));
    }
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Oxal_BlendColors(kWhite, kBlack, weight));
}

void tst_DrawingProviders::mixKeepsChannelsApart()
{
    // Full red and blue with an empty green in between: no carry may reach green.
    QCOMPARE(TOxalMaskProvider::MixColors(0xFF00FF, 0xFF00FF, 255), TOxalColor(0xFE00FE));
    // The products are added before the division: (25500 + 39525) / 256 is 254. Dividing each one
    // first would give 99 + 154 = 253.
    QCOMPARE(TOxalMaskProvider::MixColors(0x00FF00, 0x00FF00, 100), TOxalColor(0x00FE00));
}

void tst_DrawingProviders::systemColourMixesAsItsCurrentValue()
{
    QPalette palette = QGuiApplication::palette();
    // The three channels differ so that swapped bytes show up: red 0x10 must land in the lowest
    // byte of 0x302010.
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0x10, 0x20, 0x30));
    QGuiApplication::setPalette(palette);
    const TOxalColor face = OxalSystemColor(scBtnFace);
    QCOMPARE(Oxal_ResolveMixColor(face), TOxalColor(0x302010));
    // The two zeros mean opposite things. A weight of 0 drops the first colour and leaves black,
    // while a ratio of 0.0 keeps the first colour whole.
    QCOMPARE(TOxalMaskProvider::MixColors(face, kBlack, 0), TOxalColor(0));
    QCOMPARE(TOxalGraphicsProvider::BlendColor(face, kBlack, 0.0), TOxalColor(0x302010));
    int red = 0, green = 0, blue = 0;
    TOxalMaskProvider::GetRGB(face, red, green, blue);
    QCOMPARE(red, 0x10);
    QCOMPARE(green, 0x20);
    QCOMPARE(blue, 0x30);
}

void tst_DrawingProviders::blendRatio()
{
    QCOMPARE(TOxalGraphicsProvider::BlendColor(kWhite, kBlack, 0.0), kWhite);
    QCOMPARE(TOxalGraphicsProvider::BlendColor(kWhite, kBlack, 1.0), kBlack);
    // 127.5 rounds to the even 128.
    QCOMPARE(TOxalGraphicsProvider::BlendColor(kWhite, kBlack, 0.5), TOxalColor(0x808080));
    // Red runs from 100 to 200, and a quarter of the way is 125, or 0x7D.
    QCOMPARE(Oxal_BlendColorsRatio(0x000064, 0x0000C8, 0.25), TOxalColor(0x00007D));
}

void tst_DrawingProviders::colorLevel_data()
{
    QTest::addColumn<TOxalColor>("color");
    QTest::addColumn<int>("level");
    QTest::newRow("white") << kWhite << 255;
    QTest::newRow("black") << kBlack << 0;
    // Each channel alone is cut down by the shift: 255 times 77, 151 and 28 give 76, 150 and 27.
    // They add up to 253, although white as a whole gives 255.
    QTest::newRow("red") << TOxalColor(0x0000FF) << 76;
    QTest::newRow("green") << TOxalColor(0x00FF00) << 150;
    QTest::newRow("blue") << TOxalColor(0xFF0000) << 27;
}

void tst_DrawingProviders::colorLevel()
{
    QFETCH(TOxalColor, color);
    QFETCH(int, level);
    QCOMPARE(TOxalMaskProvider::GetColorLevel(color), level);
}

void tst_DrawingProviders::rectanglesSharingAnEdgeOverlap_data()
{
    QTest::addColumn<QRect>("guest");
    QTest::addColumn<QRect>("host");
    QTest::addColumn<bool>("overlap");
    // Edges are taken as left + width and top + height, so the host reaches from 10 to 20 both
    // ways. A guest whose edge equals one of these counts as overlapping even though the two share
    // no pixel; one step further away and it does not.
    const QRect host(10, 10, 10, 10);
    QTest::newRow("shares the left edge") << QRect(0, 10, 10, 10) << host << true;
    QTest::newRow("shares the bottom edge") << QRect(10, 20, 5, 5) << host << true;
    QTest::newRow("inside") << QRect(12, 12, 2, 2) << host << true;
    QTest::newRow("wholly left") << QRect(0, 10, 9, 10) << host << false;
    QTest::newRow("wholly below") << QRect(10, 21, 5, 5) << host << false;
}

void tst_DrawingProviders::rectanglesSharingAnEdgeOverlap()
{
    QFETCH(QRect, guest);
    QFETCH(QRect, host);
    QFETCH(bool, overlap);
    QCOMPARE(TOxalCalcProvider::IsRectInRect(guest, host), overlap);
}

void tst_DrawingProviders::posInRect_data()
{
    // The enums travel as int, so the columns need no metatype for them, and are cast back in the
    // test.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("verticalAlignment");
    QTest::addColumn<QPoint>("expected");
    // An 11 x 11 object with margin 2 in (0, 0)-(100, 50).
    QTest::newRow("left top") << int(taLeftJustify) << int(taAlignTop) << QPoint(2, 2);
    // 100 - 11 - 2 = 87 across and 50 - 11 - 2 = 37 down.
    QTest::newRow("right bottom") << int(taRightJustify) << int(taAlignBottom) << QPoint(87, 37);
    // The exact middles would be 44.5 and 19.5; both are expected at the next whole pixel up.
    QTest::newRow("centre") << int(taCenter) << int(taVerticalCenter) << QPoint(45, 20);
}

void tst_DrawingProviders::posInRect()
{
    QFETCH(int, alignment);
    QFETCH(int, verticalAlignment);
    QFETCH(QPoint, expected);
    QCOMPARE(TOxalCalcProvider::PosInRect(11, 11, 2, QRect(0, 0, 100, 50), TOxalAlignment(alignment),
                                          TVerticalAlignment(verticalAlignment)),
             expected);
    // The four numbers move the left, top, right and bottom edges: the right edge goes from 100 to
    // 97, which leaves a width of 96, and the bottom from 50 to 46, which leaves a height of 44.
    // This check and the next do not depend on the row and repeat for each.
    QCOMPARE(TOxalCalcProvider::ResizeRect(QRect(0, 0, 100, 50), 1, 2, -3, -4), QRect(1, 2, 96, 44));
    QCOMPARE(TOxalCalcProvider::GetRatio(25, 200), 12.5);
}

void tst_DrawingProviders::gradientOfOneRowIsFromColour()
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    TOxalGraphicsProvider::DrawGradient(painter, QRect(0, 5, 20, 1), 0x0000FF, 0xFF0000);
    painter.end();
    // The rectangle covers columns 0 to 19 of row 5, so both ends are tested and then the first
    // pixel below and the first to the right.
    QCOMPARE(image.pixel(0, 5), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(19, 5), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(0, 6), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(20, 5), qRgb(255, 255, 255));
}

void tst_DrawingProviders::gradientOfNoHeightDrawsNothing()
{
    QImage image = whiteCanvas();
    // The copy shares its pixels with image until something writes to image, which then gets its
    // own, so before keeps the blank state.
    const QImage before = image;
    QPainter painter(&image);
    TOxalGraphicsProvider::DrawGradient(painter, QRect(0, 5, 20, 0), 0x0000FF, 0xFF0000);
    painter.end();
    QCOMPARE(image, before);
}

void tst_DrawingProviders::gradientRunsTopToBottom()
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    TOxalGraphicsProvider::DrawGradient(painter, QRect(0, 0, 10, 4), kBlack, kWhite);
    TOxalGraphicsProvider::DrawVertGradient(painter, QRect(0, 10, 4, 10), kBlack, kWhite);
    painter.end();
    // Row y gets the mix at y / height: 0, 64, 128 (127.5 to even), 191.
    QCOMPARE(qRed(image.pixel(3, 0)), 0);
    QCOMPARE(qRed(image.pixel(3, 1)), 64);
    QCOMPARE(qRed(image.pixel(3, 2)), 128);
    // The last row stops short of the end colour, because the mix is taken at 3/4 and not at 1.
    QCOMPARE(qRed(image.pixel(3, 3)), 191);
    // Row 15 is the sixth of ten rows from 10, so its mix is at 5/10, again 127.5 rounded to 128.
    QCOMPARE(qRed(image.pixel(2, 15)), 128);
}

void tst_DrawingProviders::maskedImageOfOtherSizeIsRefused()
{
    QImage canvas = whiteCanvas();
    const QImage before = canvas;
    // Neither picture needs filling, since the sizes are compared before any pixel is read.
    QImage picture(4, 4, QImage::Format_RGB32);
    QImage mask(5, 4, QImage::Format_RGB32);
    QPainter painter(&canvas);
    try {
        TOxalMaskProvider::DrawMaskedImage(painter, 0, 0, picture, mask);
        QFAIL("no exception");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Image and Mask size differ"));
    }
    painter.end();
    QCOMPARE(canvas, before);
}

void tst_DrawingProviders::maskShowsImageOnWhiteAndCanvasOnBlack()
{
    QImage canvas = whiteCanvas();
    canvas.fill(QColor(0, 0, 200));
    // The picture starts with an alpha channel on purpose, so that the last check can show it was
    // converted.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.fill(QColor(200, 0, 0));
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    QPainter painter(&canvas);
    TOxalMaskProvider::DrawMaskedImage(painter, 3, 3, picture, mask);
    painter.end();
    // Both results are 199 and not 200, because the winning side has weight 255 out of 256.
    QCOMPARE(canvas.pixel(3, 3), qRgb(199, 0, 0));
    QCOMPARE(canvas.pixel(4, 3), qRgb(0, 0, 199));
    // The caller's pictures are left as 24-bit pictures.
    QVERIFY(!picture.hasAlphaChannel());
}

void tst_DrawingProviders::applyBitmapBlendsByOpacity()
{
    QImage canvas = whiteCanvas();
    canvas.fill(QColor(0, 0, 0));
    QImage bitmap(1, 1, QImage::Format_ARGB32);
    bitmap.setPixel(0, 0, qRgba(255, 100, 0, 51));
    QPainter painter(&canvas);
    // The two routines draw at separate points, so each result is read on its own.
    TOxalDrawProvider::ApplyBitmap(painter, 2, 2, bitmap);
    Draw_BitmapBlended(painter, 4, 4, bitmap);
    painter.end();
    // 51 / 255 of 255 is 51; of 100 is 20.
    QCOMPARE(canvas.pixel(2, 2), qRgb(51, 20, 0));
    // Draw_BitmapBlended divides by 256: 255 * 51 / 256 gives 50 and 100 * 51 / 256 gives 19, one
    // less than ApplyBitmap in both channels.
    QCOMPARE(canvas.pixel(4, 4), qRgb(50, 19, 0));
}

void tst_DrawingProviders::drawBitmapMixesWithBackgroundColour()
{
    QImage canvas = whiteCanvas();
    QImage bitmap(1, 1, QImage::Format_ARGB32);
    bitmap.setPixel(0, 0, qRgba(0, 0, 0, 0));
    QPainter painter(&canvas);
    TOxalDrawProvider::DrawBitmap(painter, 1, 1, bitmap, 0x0000FF);
    painter.end();
    // A fully transparent pixel shows the colour passed in, not the white canvas, and at weight
    // 255 its red of 255 becomes 254.
    QCOMPARE(canvas.pixel(1, 1), qRgb(254, 0, 0));
}

void tst_DrawingProviders::grayscaleOf24BitPictureChangesItInPlace()
{
    QImage canvas = whiteCanvas();
    const QImage before = canvas;
    QImage bitmap(1, 1, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, qRgb(30, 60, 91));
    QPainter painter(&canvas);
    TOxalDrawProvider::GrayscaleBitmap(painter, 0, 0, bitmap, kWhite);
    painter.end();
    // The mean of 30, 60 and 91 is 60 when cut to a whole number. The weighted GetColorLevel would
    // give 54, so this row tells the two kinds of grey apart.
    QCOMPARE(bitmap.pixel(0, 0), qRgb(60, 60, 60));
    // For a picture of this format the call changes the bitmap alone and leaves the canvas as it
    // was.
    QCOMPARE(canvas, before);
}

void tst_DrawingProviders::shiftColorKeepsChannelsInRange()
{
    // The green channel reaches the upper limit here, 0xF0 + 0x20 becoming 0xFF; in the next line
    // blue reaches the lower one, 0x10 - 0x20 becoming 0.
    QCOMPARE(Oxal_ShiftColor(0x10F080, 0x20), TOxalColor(0x30FFA0));
    QCOMPARE(Oxal_ShiftColor(0x10F080, -0x20), TOxalColor(0x00D060));
}

void tst_DrawingProviders::mirrorPointsAboutMiddleLine()
{
    QPoint points[] = {QPoint(0, 10), QPoint(5, 12), QPoint(9, 30)};
    // The 1 is the last index to mirror, so the third point must keep its place. The middle line
    // is 10 + 20 / 2 = 20, which takes 10 to 30 and 12 to 28.
    Mirror_PointsVert(points, 1, QRect(0, 10, 20, 20));
    QCOMPARE(points[0], QPoint(0, 30));
    QCOMPARE(points[1], QPoint(5, 28));
    QCOMPARE(points[2], QPoint(9, 30));
}

void tst_DrawingProviders::checkBoxDrawsTickOnlyWhenChecked()
{
    QImage empty = whiteCanvas(30, 30);
    QImage ticked = whiteCanvas(30, 30);
    QPainter emptyPainter(&empty);
    TOxalGraphicsProvider::DrawCheckBox(emptyPainter, QRect(0, 0, 30, 30), taLeftJustify, taAlignTop, false, false);
    emptyPainter.end();
    QPainter tickedPainter(&ticked);
    TOxalGraphicsProvider::DrawCheckBox(tickedPainter, QRect(0, 0, 30, 30), taLeftJustify, taAlignTop, true, false);
    tickedPainter.end();
    const QRgb text = OxalToQColor(OxalSystemColor(8)).rgb();
    // The box's corner is (2, 2); the tick's first stroke starts at (2, 4) of the box.
    QCOMPARE(ticked.pixel(4, 6), text);
    QVERIFY(empty.pixel(4, 6) != text);
    // The corner pixel must match in both pictures, so the tick is added to the same box.
    QVERIFY(empty.pixel(2, 2) == ticked.pixel(2, 2));
    QCOMPARE(empty.pixel(14, 14), qRgb(255, 255, 255));
}

void tst_DrawingProviders::disabledTextIsEngraved()
{
    QImage canvas = whiteCanvas(120, 30);
    QPainter painter(&canvas);
    painter.setPen(Qt::black);
    Draw_TextRectEx(painter, QRect(0, 0, 120, 30), QStringLiteral("ΑΒΓ"), taLeftJustify, taVerticalCenter, 0, false,
                    true);
    // The pen is read before painter.end(). It keeps the shadow colour after the call, and a
    // caller that goes on drawing has to set its own.
    QCOMPARE(painter.pen().color(), OxalToQColor(OxalSystemColor(scBtnShadow)));
    painter.end();
    bool hasShadow = false;
    for (int y = 0; y < canvas.height(); ++y) {
        // One pixel of the pure shadow colour is enough; smoothed glyph edges hold blends that do
        // not match it.
        for (int x = 0; x < canvas.width(); ++x)
            hasShadow |= canvas.pixel(x, y) == OxalToQColor(OxalSystemColor(scBtnShadow)).rgb();
    }
    QVERIFY(hasShadow);
}

namespace {

// Gives each text test the same canvas, font, size and pen, so two results can be compared pixel
// by pixel. The width of 200 and height of 40 are the limits that the checks below refer to.
QImage textImage(const std::function<void(QPainter &)> &draw)
{
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

// The columns and rows that hold ink.
QRect inkBounds(const QImage &image)
{
    // A null rectangle united with another yields that other one, so the first inked pixel starts
    // the bounds.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Whatever is not pure white counts as ink, including the pale edges of smoothed
            // glyphs.
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

void tst_DrawingProviders::singleLineTextEndsInEllipsis()
{
    const QString text = QStringLiteral("Πολύ μεγάλο κείμενο που δεν χωράει");
    const QImage cut = textImage([&](QPainter &painter) {
        TOxalGraphicsProvider::DrawTextRect(painter, QRect(0, 0, 80, 40), taLeftJustify, text, bdLeftToRight);
    });
    QVERIFY(inkBounds(cut).right() < 80);
    const QImage right = textImage([&](QPainter &painter) {
        Draw_SingleLineText(painter, QRect(0, 0, 200, 40), taRightJustify, QStringLiteral("ΑΒ"), false);
    });
    // Right-justified text must leave ink in the last five columns of 200.
    QVERIFY(inkBounds(right).right() >= 195);
    // A first inked row below 5 shows that the line is not set against the top edge.
    QVERIFY(inkBounds(right).top() > 5);
}

void tst_DrawingProviders::ampersandIsShownUnlessPrefixAsked()
{
    const auto draw = [](bool noPrefix) {
        return textImage([noPrefix](QPainter &painter) {
            Draw_SingleLineText2(painter, QRect(0, 0, 200, 40), taLeftJustify, QStringLiteral("Α&Β"), noPrefix);
        });
    };
    const QImage shown = draw(true);
    const QImage underlined = draw(false);
    // With noPrefix the "&" takes up room as a character of its own; otherwise it vanishes into
    // the underline and the text is narrower.
    QVERIFY(inkBounds(shown).width() > inkBounds(underlined).width());
    const QImage plain = textImage([](QPainter &painter) {
        TOxalGraphicsProvider::DrawTextRect(painter, QRect(0, 0, 200, 40), taLeftJustify, QStringLiteral("Α&Β"),
                                            bdLeftToRight);
    });
    // DrawTextRect has no prefix argument and must give exactly the picture of the noPrefix case.
    QCOMPARE(plain, shown);
}

void tst_DrawingProviders::wrappedTextAlignsToBottom()
{
    const QString text = QStringLiteral("ένα δύο τρία τέσσερα πέντε έξι");
    const QImage top = textImage([&](QPainter &painter) {
        TOxalGraphicsProvider::DrawWrapedTextRect(painter, QRect(0, 0, 80, 40), taLeftJustify, taAlignTop, true, text,
                                                  bdLeftToRight);
    });
    const QImage bottom = textImage([&](QPainter &painter) {
        TOxalGraphicsProvider::DrawWrapedTextRect(painter, QRect(0, 0, 80, 40), taLeftJustify, taAlignBottom, true,
                                                  text, bdLeftToRight);
    });
    // More than 20 rows of ink cannot come from a single line at 10 points, so the text did wrap.
    QVERIFY(inkBounds(top).height() > 20);
    QVERIFY(inkBounds(top).top() < 4);
    // The canvas has rows 0 to 39, so the last line must end within the bottom five.
    QVERIFY(inkBounds(bottom).bottom() > 34);
}

void tst_DrawingProviders::buttonFrameHasLitAndShadedSides()
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    TOxalGraphicsProvider::DrawButton(painter, QRect(0, 0, 10, 10), false);
    painter.end();
    const QRgb light = OxalToQColor(OxalSystemColor(scBtnHighlight)).rgb();
    const QRgb dark = OxalToQColor(OxalSystemColor(scBtnShadow)).rgb();
    // The 10 x 10 button fills pixels 0 to 9. The samples are taken halfway along each side, away
    // from the corners where light and dark meet.
    QCOMPARE(image.pixel(0, 5), light);
    QCOMPARE(image.pixel(5, 0), light);
    QCOMPARE(image.pixel(9, 5), dark);
    QCOMPARE(image.pixel(5, 9), dark);
    QCOMPARE(image.pixel(5, 5), OxalToQColor(OxalSystemColor(scBtnFace)).rgb());
    QCOMPARE(image.pixel(10, 5), qRgb(255, 255, 255));
}

void tst_DrawingProviders::focusFrameInXPStyleIsHighlight()
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    TOxalGraphicsProvider::DrawFocused(painter, QRect(2, 2, 10, 10), true);
    painter.end();
    const QRgb highlight = OxalToQColor(OxalSystemColor(scHighlight)).rgb();
    QCOMPARE(image.pixel(2, 2), highlight);
    // The rectangle starts at 2 and is 10 wide, so its last pixel is 11. Highlight on both corners
    // and white in the middle show an outline without a fill.
    QCOMPARE(image.pixel(11, 11), highlight);
    QCOMPARE(image.pixel(6, 6), qRgb(255, 255, 255));
}

void tst_DrawingProviders::clippingPolygonLimitsDrawing()
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    const QPoint triangle[] = {QPoint(0, 0), QPoint(40, 0), QPoint(0, 40)};
    // The 3 is the number of points, whereas Mirror_PointsVert takes the last index.
    TOxalGraphicsProvider::SetClipingPolygon(painter, triangle, 3);
    painter.fillRect(image.rect(), Qt::black);
    painter.end();
    // The slanted side runs where x + y = 40, so (5, 5) lies inside the triangle and (35, 35)
    // beyond it, although the fill covers the whole image.
    QCOMPARE(image.pixel(5, 5), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(35, 35), qRgb(255, 255, 255));
}

void tst_DrawingProviders::missingResourceRaises()
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    // A std::runtime_error is expected here, not the std::invalid_argument of the wrong-size and
    // wrong-weight tests; neither type derives from the other, so a handler for one does not catch
    // the other.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             TOxalGraphicsProvider::DrawImageFromRes(painter, 0, 0, QStringLiteral("NO_SUCH_PICTURE")));
}

// The macro supplies main with an application object, which the palette and the fonts need before
// a test runs. The .moc include follows because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_DrawingProviders)
#include "tst_DrawingProviders.moc"
