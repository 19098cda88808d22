/*
 * Renders self-drawn controls into images and checks chosen pixels against the colours that were
 * set. Each test sets size and colours first, then calls pixelsOf, so the image shows the final
 * state. Flat areas are compared exactly at one point, while gradients and text are matched by
 * colour ranges or by a search over an area. Most controls are never shown; only the hot button
 * needs an active window, because it must take the focus.
 */
#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_Calendar.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateTime.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_NumEdit.h"
#include "Oxal_Shape.h"
#include "Oxal_TimeEdit.h"

#include <QImage>

#include <functional>

// What the self-drawn controls put on the screen, read back from their pixels.
class TestPainting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void flatButtonFaceHasItsColour();
    void shadedButtonRunsFromTopToBottomColour();
    void hotButtonFaceIsLighter();
    void disabledButtonDrawsWithoutEdge();
    void calendarDrawsEveryStyle_data();
    void calendarDrawsEveryStyle();
    void calendarTitleInTitleColour();
    void numberViewIsDrawnWithoutFocus();
    void readOnlyTimeViewFillsWithTheReadOnlyColour();
    void shapeFillsWithItsBrush();
    void flatDateEditHasAFlatFrame();
};

namespace {

QImage pixelsOf(QWidget &widget)
{
    // The callers index the image with widget coordinates, which fits as long as the device pixel
    // ratio is 1.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor colourAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// The area must lie within the image, as the coordinates go to pixel() unchecked. Both ends are
// included, which matches how QRect defines right() and bottom().
bool anyPixel(const QImage &image, const QRect &area, const std::function<bool(const QColor &)> &test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(QColor(image.pixel(x, y))))
                return true;
    return false;
}

// Needs an exact match, so a pixel blended by smoothing with its neighbours doesn't count.
bool containsColour(const QImage &image, const QColor &colour)
{
    return anyPixel(image, image.rect(), [&colour](const QColor &c) { return c == colour; });
}

} // namespace

// Runs once before the other tests. The locale is pinned before the framework texts are set up.
void TestPainting::initTestCase()
{
    pinGreekLocale();
    Oxal_InitFrameworkTexts();
}

void TestPainting::flatButtonFaceHasItsColour()
{
    TOxalBitBtn button;
    button.resize(60, 24);
    button.SetColor(Oxal_RGB(10, 200, 30));
    const QImage image = pixelsOf(button);
    QCOMPARE(colourAt(image, 30, 12), QColor(10, 200, 30));
}

void TestPainting::shadedButtonRunsFromTopToBottomColour()
{
    TOxalBitBtn button;
    button.resize(60, 40);
    button.SetColors(Oxal_RGB(255, 0, 0), Oxal_RGB(0, 0, 255), true);
    const QImage image = pixelsOf(button);
    const QColor top = colourAt(image, 30, 1);
    const QColor bottom = colourAt(image, 30, 37);
    // Ranges are used because neither row is at the very end of the blend: a linear one over 40
    // rows would give red near 249 at row 1 and blue near 236 at row 37.
    QVERIFY(top.red() > 200 && top.blue() < 30);
    QVERIFY(bottom.blue() > 200 && bottom.red() < 30);
}

void TestPainting::hotButtonFaceIsLighter()
{
    QWidget window;
    auto *button = new TOxalBitBtn(&window);
    button->resize(60, 24);
    button->SetColor(Oxal_RGB(100, 100, 100));
    QVERIFY(showAndActivate(window));
    // Focus is what makes the button hot here. A widget gets the focus only in an active window,
    // so the window has to be shown first.
    button->setFocus();
    QVERIFY(button->IsHot());
    const QImage image = pixelsOf(*button);
    // 100 + 155 x 0.6
    QCOMPARE(colourAt(image, 30, 12), QColor(193, 193, 193));
}

void TestPainting::disabledButtonDrawsWithoutEdge()
{
    TOxalBitBtn button;
    button.resize(60, 24);
    // With no rounding the edge runs straight, so its pixels can carry the exact colour that
    // containsColour looks for.
    button.SetRoundPixels(0);
    button.SetColor(Oxal_RGB(200, 200, 200));
    // Worked out with the colour routine rather than written as a number; it has to differ from
    // the face colour of 200 for the search to mean anything.
    const QColor edge = Oxal_ToQColor(Oxal_DarkenColor(0x808080, 50));
    QVERIFY(containsColour(pixelsOf(button), edge));
    button.setEnabled(false);
    QVERIFY(!containsColour(pixelsOf(button), edge));
}

void TestPainting::calendarDrawsEveryStyle_data()
{
    QTest::addColumn<int>("trackStyle");
    QTest::addColumn<bool>("weeks");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("button") << int(TOxalCalendar::tsButton) << false << true;
    QTest::newRow("ellipse with weeks") << int(TOxalCalendar::tsEllipse) << true << true;
    QTest::newRow("owner-drawn") << int(TOxalCalendar::tsOwnerDraw) << false << true;
    // Disabled with week numbers on, so this row also covers the week column in the disabled look.
    QTest::newRow("disabled") << int(TOxalCalendar::tsButton) << true << false;
}

void TestPainting::calendarDrawsEveryStyle()
{
    QFETCH(int, trackStyle);
    QFETCH(bool, weeks);
    QFETCH(bool, enabled);
    TOxalCalendar calendar;
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 10));
    calendar.SetTrackStyle(TOxalCalendar::TTrackStyle(trackStyle));
    calendar.SetShowNumWeek(weeks);
    calendar.setEnabled(enabled);
    int ownerDrawn = 0;
    // The counter is captured by reference and outlives the grab below, during which the signal is
    // raised. The track cell must be the current cell, and passing must be false as no mouse is
    // over it.
    connect(&calendar, &TOxalCalendar::OnDrawTrack, this, [&](QPainter *, const QRect &cell, bool passing) {
        QCOMPARE(cell, calendar.CellRect(calendar.CurrentCell()));
        QVERIFY(!passing);
        ++ownerDrawn;
    });
    const QImage image = pixelsOf(calendar);
    QCOMPARE(image.size(), calendar.size());
    // The count is compared only with zero, so the control is free to draw the track more than
    // once. Styles other than tsOwnerDraw, and a disabled calendar, must not raise the signal.
    QCOMPARE(ownerDrawn > 0, trackStyle == TOxalCalendar::tsOwnerDraw && enabled);
}

void TestPainting::calendarTitleInTitleColour()
{
    TOxalCalendar calendar;
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 10));
    calendar.Colors()->SetColor(TCalendarColors::ColorTitle, Oxal_RGB(0, 200, 0));
    const QImage title = pixelsOf(calendar).copy(calendar.TitleRect());
    // The limits leave room for smoothed glyph edges: pure title colour (0, 200, 0) passes, while
    // greys and white fail on red and blue.
    QVERIFY(anyPixel(title, title.rect(),
                     [](const QColor &c) { return c.green() > 120 && c.red() < 80 && c.blue() < 80; }));
}

void TestPainting::numberViewIsDrawnWithoutFocus()
{
    TOxalNumEdit edit;
    edit.resize(100, 24);
    edit.SetThousands(true);
    edit.SetAlignment(Qt::AlignLeft);
    edit.SetValue(1234.5);
    const QImage image = pixelsOf(edit);
    // For the 100 by 24 image this covers x 70 to 96 and y 3 to 20, which keeps the outer 3
    // pixels, and so a dark frame, out of the search. Dark pixels are expected here although the
    // alignment is set to left.
    const QRect rightPart(70, 3, image.width() - 73, image.height() - 6);
    QVERIFY(anyPixel(image, rightPart, [](const QColor &c) { return c.lightness() < 100; }));
}

void TestPainting::readOnlyTimeViewFillsWithTheReadOnlyColour()
{
    TOxalTimeEdit edit;
    edit.resize(60, 24);
    edit.setReadOnly(true);
    edit.SetReadOnlyColor(Oxal_RGB(0, 0, 200));
    const QImage image = pixelsOf(edit);
    // The point lies near the left edge but inside the frame, at half the height.
    QCOMPARE(colourAt(image, 4, 12), QColor(0, 0, 200));
}

void TestPainting::shapeFillsWithItsBrush()
{
    TOxalShape shape;
    shape.resize(10, 10);
    shape.SetBrushColor(clRed);
    shape.SetPenColor(clBlack);
    const QImage image = pixelsOf(shape);
    QCOMPARE(colourAt(image, 5, 5), QColor(255, 0, 0));
    // The corner belongs to the pen outline and the centre to the brush, so the two colours can't
    // be mistaken for each other.
    QCOMPARE(colourAt(image, 0, 0), QColor(0, 0, 0));
}

void TestPainting::flatDateEditHasAFlatFrame()
{
    TOxalDateEdit edit;
    edit.resize(120, 24);
    edit.SetFlatStyle(true);
    const QImage image = pixelsOf(edit);
    QCOMPARE(colourAt(image, 0, 12), edit.palette().color(QPalette::Button));
    // Column 0 holds the frame and column 1 already the field, so the flat frame is exactly one
    // pixel wide on this side.
    QCOMPARE(colourAt(image, 1, 12), edit.palette().color(QPalette::Base));
}

QTEST_MAIN(TestPainting)
#include "tst_Painting.moc"
