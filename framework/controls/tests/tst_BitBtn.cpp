/*
 * Checks an image-and-caption push button together with the colour and bitmap routines used around
 * it. Colour results are compared with fixed numbers, so a change in rounding or clamping shows up
 * as a differing channel value. Table-driven slots take their rows from the _data slot of the same
 * name, and the others build a fresh button and read back what its setters stored. Layout is
 * tested through computed positions without painting, while focus, pressing and dialog closing
 * need a shown window and real events.
 */
#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_ImageList.h"

#include <QDialog>
#include <QImage>

using namespace Qt::StringLiterals;

class TestBitBtn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void colourArithmetic_data();
    void colourArithmetic();
    void setColorsShadesTwentyPerCent();
    void roundPixelsAndGlyphCountAreBounded();
    void glyphCellsFromTheBitmapShape_data();
    void glyphCellsFromTheBitmapShape();
    void blankCaptionUsesNoSpacing();
    void imageAndCaptionStandTogether();
    void hotUnderTheMouseAndWithTheFocus();
    void disabledImageIsGreyAndLight();
    void kindGivesModalResultThatClosesTheDialog();
};

// The argument column means something different for each routine. Darken takes it off the channels
// and stops at 0, so 10 less 50 gives 0. Grey uses it as a level that lifts black to 10, while
// white ends at 240. Lighten reads it as a percentage, and 150 gives the same white as 100.
void TestBitBtn::colourArithmetic_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<int>("argument");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("darken 10 by 50") << u"darken"_s << Oxal_RGB(10, 10, 10) << 50 << Oxal_RGB(0, 0, 0);
    QTest::newRow("darken 100 by 50") << u"darken"_s << Oxal_RGB(100, 100, 100) << 50 << Oxal_RGB(50, 52, 50);
    QTest::newRow("grey of white") << u"grey"_s << Oxal_RGB(255, 255, 255) << 10 << Oxal_RGB(240, 240, 240);
    QTest::newRow("grey of black") << u"grey"_s << Oxal_RGB(0, 0, 0) << 10 << Oxal_RGB(10, 10, 10);
    QTest::newRow("lighten 100") << u"lighten"_s << Oxal_RGB(0, 100, 200) << 100 << Oxal_RGB(255, 255, 255);
    QTest::newRow("lighten over 100") << u"lighten"_s << Oxal_RGB(0, 100, 200) << 150 << Oxal_RGB(255, 255, 255);
    // Half of 5 is 2.5 and half of 255 is 127.5. Rounding each half to the even neighbour gives 2
    // + 128 = 130, while rounding halves up would give 3 + 128 = 131.
    QTest::newRow("lighten half to even") << u"lighten"_s << Oxal_RGB(5, 5, 5) << 50 << Oxal_RGB(130, 130, 130);
}

void TestBitBtn::colourArithmetic()
{
    QFETCH(QString, routine);
    QFETCH(quint32, colour);
    QFETCH(int, argument);
    QFETCH(quint32, expected);
    // A name other than darken or grey falls through to lighten, so a further routine in the table
    // needs its own branch here.
    const TColor result = routine == u"darken" ? Oxal_DarkenColor(colour, argument)
                          : routine == u"grey" ? Oxal_GrayColor(colour, argument)
                                               : Oxal_LightenColor(colour, argument);
    QCOMPARE(result, expected);
}

void TestBitBtn::setColorsShadesTwentyPerCent()
{
    TOxalBitBtn button;
    // With -1 as the second colour both ends come from the first one. The channels move a fifth of
    // the way to 255, by 11, 31 and 43, which gives 211, 131 and 83. The gradient end goes down by
    // the same steps, and blue stops at 0 because 40 - 43 is negative.
    button.SetColors(Oxal_RGB(200, 100, 40), -1, true);
    QCOMPARE(button.Color(), Oxal_RGB(211, 131, 83));
    QCOMPARE(button.ColorGradTo(), Oxal_RGB(189, 69, 0));
    QVERIFY(button.ColorUseGradient());
    // With a real second colour and false as the last argument, both colours are kept unshaded.
    button.SetColors(clRed, clBlue, false);
    QCOMPARE(button.Color(), clRed);
    QCOMPARE(button.ColorGradTo(), clBlue);
}

// Values out of range are pulled to the nearest bound instead of being refused: the corner size
// stops at 0, the glyph count at 4 and the grey level at 255.
void TestBitBtn::roundPixelsAndGlyphCountAreBounded()
{
    TOxalBitBtn button;
    button.SetRoundPixels(-5);
    QCOMPARE(button.RoundPixels(), 0);
    button.SetNumGlyphs(7);
    QCOMPARE(button.NumGlyphs(), 4);
    button.SetGrayLevel(300);
    QCOMPARE(button.GrayLevel(), 255);
}

// The cell count is width over height when that gives a count within the limit: 64 / 16 = 4 and 32
// / 16 = 2. For 80 x 16 it would be 5, over the maximum of 4, so the bitmap counts as a single
// wide picture.
void TestBitBtn::glyphCellsFromTheBitmapShape_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("cells");
    QTest::newRow("64x16") << QSize(64, 16) << 4;
    QTest::newRow("80x16") << QSize(80, 16) << 1;
    QTest::newRow("32x16") << QSize(32, 16) << 2;
}

void TestBitBtn::glyphCellsFromTheBitmapShape()
{
    QFETCH(QSize, size);
    QFETCH(int, cells);
    TOxalBitBtn button;
    QPixmap bitmap(size);
    bitmap.fill(Qt::red);
    button.SetGlyph(bitmap);
    QCOMPARE(button.NumGlyphs(), cells);
    // The current image is one cell and not the whole strip: 64 / 4 = 16 pixels wide, but the full
    // 80 when there is one cell.
    QCOMPARE(button.CurrentImage().width(), size.width() / cells);
}

void TestBitBtn::blankCaptionUsesNoSpacing()
{
    TOxalBitBtn button;
    QPixmap bitmap(16, 16);
    bitmap.fill(Qt::red);
    button.SetGlyph(bitmap);
    // A caption of spaces counts as no caption, so no gap is added and the picture is not pushed
    // off centre. Real text brings the spacing of 4 back.
    button.setText(u"   "_s);
    QCOMPARE(button.EffectiveSpacing(), 0);
    button.setText(u"Εντάξει"_s);
    QCOMPARE(button.EffectiveSpacing(), 4);
}

void TestBitBtn::imageAndCaptionStandTogether()
{
    TOxalBitBtn button;
    QPixmap bitmap(16, 16);
    bitmap.fill(Qt::red);
    button.SetGlyph(bitmap);
    button.setText(u"Α"_s);
    const QSize face(100, 30), caption(20, 12);
    const TOxalBitBtn::TFaceLayout layout = button.ComputeLayout(face, caption);
    // (W - w - 2 - tw - s) / 2 = (100 - 16 - 2 - 20 - 4) / 2
    QCOMPARE(layout.imagePos, QPoint(29, 7));
    // The picture starts at 29 and ends at 45. The caption is centred in its rectangle and must
    // start at 51, so that the gap is the spacing of 4 plus the 2 pixels of margin.
    QCOMPARE(layout.captionRect.left(), 16 + 2 + 4);
    const int captionStart = layout.captionRect.left() + (layout.captionRect.width() - caption.width()) / 2;
    QCOMPARE(captionStart - (layout.imagePos.x() + 16), 4 + 2);
}

void TestBitBtn::hotUnderTheMouseAndWithTheFocus()
{
    QWidget window;
    window.resize(300, 300);
    auto *button = new TOxalBitBtn(&window);
    button->move(150, 150);
    auto *other = new QPushButton(&window);
    other->move(0, 250);
    QVERIFY(showAndActivate(window));
    // The other button takes the focus first, because activating the window may already have given
    // it to the button under test.
    other->setFocus();
    QVERIFY(!button->IsHot());
    button->setFocus();
    QVERIFY(button->IsHot());
    other->setFocus();
    QVERIFY(!button->IsHot());
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(button->IsPressed());
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!button->IsPressed());
}

void TestBitBtn::disabledImageIsGreyAndLight()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(200, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    // The greyed pixel values fit the mean of the channels plus the level: 200 / 3 = 66, plus 10
    // is 76. Lightening then works on the greyed image, so black has become 10 and moves 40 per
    // cent of the way to 255: 10 + 98 = 108.
    Oxal_GrayBitmap(image, 10);
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(76, 76, 76));
    QCOMPARE(QColor(image.pixel(1, 0)), QColor(10, 10, 10));
    Oxal_LightenBitmap(image, 40);
    QCOMPARE(QColor(image.pixel(1, 0)), QColor(108, 108, 108));
}

void TestBitBtn::kindGivesModalResultThatClosesTheDialog()
{
    QDialog dialog;
    auto *button = new TOxalBitBtn(&dialog);
    button->SetKind(TOxalBitBtn::bkCancel);
    QCOMPARE(button->ModalResult, 2);
    QCOMPARE(button->Kind(), TOxalBitBtn::bkCancel);
    dialog.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(dialog.result(), 2);
    QVERIFY(!dialog.isVisible());
    // The kind has to follow a modal result written directly: 1 no longer matches the cancel kind,
    // so the button reports a custom one.
    button->ModalResult = 1;
    QCOMPARE(button->Kind(), TOxalBitBtn::bkCustom);
}

QTEST_MAIN(TestBitBtn)
#include "tst_BitBtn.moc"
