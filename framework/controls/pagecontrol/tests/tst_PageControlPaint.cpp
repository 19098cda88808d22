/*
 * Renders the page control into an image and checks single pixels, colour counts and the order in
 * which tabs are drawn. PaintWindow builds a control of fixed size with tabs of fixed width, so
 * the coordinates in the tests can be worked out by hand. Its control is a subclass that records
 * each DrawTab call before passing it on to the real drawing. A test changes properties, calls
 * image() for a fresh picture and record, and compares colours through paintRgb. Anything changed
 * after image() needs another call to be seen.
 */
#include "OxalPageControlPlus.h"
#include "OxalTabSheetPlus.h"
#include "Oxal_NextLib.h"

#include "../../htmlctrls/tests/ControlPixels.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A page control that notes which tabs it drew and where.
class PaintRecordingControl : public TOxalPageControlPlus
{
public:
    using TOxalPageControlPlus::TOxalPageControlPlus;

    // Filled in step with drawnRects, so an index found in one list is valid in the other.
    QStringList drawn;
    QList<QRect> drawnRects;

protected:
    void DrawTab(QPainter &canvas, const QRect &rect, TOxalTabSheetPlus *page, bool first, bool active) override
    {
        // Recorded before the base class draws. The rectangle is the one handed in, which may
        // already be cut at the edge of the tabs.
        drawn << page->Caption();
        drawnRects << rect;
        TOxalPageControlPlus::DrawTab(canvas, rect, page, first, active);
    }
};

// A shown window with a control 400 x 200 and pages of fixed width whose
// captions are "0", "1", ...
class PaintWindow
{
public:
    explicit PaintWindow(int pages, int tabWidth = 60)
    {
        m_window.resize(420, 220);
        m_control = new PaintRecordingControl(&m_window);
        m_control->setGeometry(10, 10, 400, 200);
        // Yellow marks the bare tab row, so a yellow pixel in a test means that no tab or button
        // covered it.
        m_control->SetBackgroundColor(clYellow);
        for (int i = 0; i < pages; ++i) {
            auto *page = new TOxalTabSheetPlus(m_control);
            page->SetCaption(QString::number(i));
            // A set width keeps tab positions independent of the font and the caption.
            page->SetTabWidth(tabWidth);
        }
        m_control->SetActivePageIndex(0);
        m_window.show();
    }

    PaintRecordingControl &control() { return *m_control; }
    QWidget &window() { return m_window; }
    TOxalTabSheetPlus *page(int index) { return m_control->GetPages(index); }

    QImage image()
    {
        // Showing the window and moving the mouse can paint the control too, so the record is
        // emptied to hold just the tabs drawn by this grab.
        m_control->drawn.clear();
        m_control->drawnRects.clear();
        // grab() paints at once, without waiting for the event loop. RGB32 makes every pixel
        // opaque, so pixel() can be compared directly with qRgb values. Image and widget
        // coordinates agree at a device pixel ratio of 1.
        return m_control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    QWidget m_window;
    // Created with m_window as its parent and deleted along with it, so nothing here deletes it.
    PaintRecordingControl *m_control;
};

// Resolves a colour constant the way the control does, so expected values for system colours
// follow the palette in use.
QRgb paintRgb(TColor color) { return TOxalPageControlPlus::PaintColor(color).rgb(); }

// Channels within a few steps of each other: gradients round.
bool nearColour(QRgb a, QRgb b)
{
    // Alpha is not compared. A channel may differ by 3 but not by 4.
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

} // namespace

// Positions used throughout: the tab row is 20 high, with tabs from y = 3 to 19 and the first tab
// at x = 2. A probe at y = 1 therefore sees the row's background above the tabs. Whidbey tabs
// overlap by 10, so tabs 60 wide start at 2, 52, 102 and so on, while classic tabs start at 2, 62
// and 122.
class TestPageControlPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void whidbeyActiveTabIsDrawnLastOverItsNeighbours();
    void whidbeyInactiveTabBeginsAfterItsNeighbour();
    void tabScrolledOffTheLeftIsNotDrawn();
    void lastTabCutAtTheEdgeOnlyWithPartialTabs();
    void scrollLeftArrowHollowAtTheStart();
    void noPagesPaintOnlyTheColourUnlessAsked();
    void classicShapeOnlyForTheActiveTab();
    void tabsAtTheBottomAreMirrored_data();
    void tabsAtTheBottomAreMirrored();
    void hoveredButtonShowsItsFrame();
    void tabPicturePlacedByAlignment_data();
    void tabPicturePlacedByAlignment();
    void horizontalGradientRunsAcrossTheRow();
    void transparentRowShowsTheParent();
    void customBackgroundGetsTheRow();
    void sheetPaintsItsPageStyle();
};

void TestPageControlPaint::whidbeyActiveTabIsDrawnLastOverItsNeighbours()
{
    PaintWindow fixture(3);
    TOxalPageControlPlus &control = fixture.control();
    control.SetAdaptiveColors(false);
    fixture.page(0)->SetTabColor(clRed);
    fixture.page(2)->SetTabColor(clRed);
    control.SetActivePageIndex(1);
    const QImage image = fixture.image();
    // The active tab comes last so that it covers both neighbours. The others keep their page
    // order.
    QCOMPARE(fixture.control().drawn, QStringList({u"0"_s, u"2"_s, u"1"_s}));
    // Tab 0 spans 2..61, the active tab 1 52..111 with its slant from (52, 19) up to (66, 5).
    QCOMPARE(image.pixel(57, 17), paintRgb(clWindow));
    // Along the slant x + y is 71. The probe at (57, 17) sums to 74 and lies inside the active
    // tab, while (54, 6) sums to 60 and still shows tab 0.
    QCOMPARE(image.pixel(54, 6), paintRgb(clRed));
    QCOMPARE(image.pixel(22, 15), paintRgb(clRed));
    // Tab 2 spans 102..161; the active tab shows over its slanted left part.
    QCOMPARE(countColour(image, QRect(102, 4, 10, 16), paintRgb(clRed)), 0);
    // The block covers x 102 to 110 and y 8 to 19, all inside the active tab. Its right edge is
    // the grey column at 111 checked next.
    QCOMPARE(countColour(image, QRect(102, 8, 9, 12), paintRgb(clWindow)), 9 * 12);
    QCOMPARE(image.pixel(111, 15), paintRgb(clGrayText));
    QCOMPARE(image.pixel(115, 15), paintRgb(clRed));
}

void TestPageControlPaint::whidbeyInactiveTabBeginsAfterItsNeighbour()
{
    PaintWindow fixture(3);
    TOxalPageControlPlus &control = fixture.control();
    control.SetAdaptiveColors(false);
    fixture.page(1)->SetTabColor(clRed);
    fixture.page(2)->SetTabColor(clRed);
    const QImage image = fixture.image();
    // Tab 1 (52..111) is clipped to begin at 62, just right of tab 0's edge.
    QCOMPARE(countColour(image, QRect(52, 4, 10, 15), paintRgb(clRed)), 0);
    QCOMPARE(image.pixel(64, 15), paintRgb(clRed));
    // Tab 2 begins at 112, after tab 1's right edge at 111.
    QCOMPARE(image.pixel(111, 15), paintRgb(clGrayText));
    QCOMPARE(image.pixel(113, 15), paintRgb(clRed));
}

void TestPageControlPaint::tabScrolledOffTheLeftIsNotDrawn()
{
    PaintWindow fixture(8);
    TOxalPageControlPlus &control = fixture.control();
    control.SetActivePageIndex(7);
    // Scrolled by 80, tab 0 moves from 2..61 to -78..-19 and is out of sight. Tab 1 moves from
    // 52..111 to -28..31 and is still partly visible, so it is the first one drawn.
    control.ScrollTabs(80);
    fixture.image();
    QVERIFY(!fixture.control().drawn.contains(u"0"_s));
    QCOMPARE(fixture.control().drawn.first(), u"1"_s);
}

void TestPageControlPaint::lastTabCutAtTheEdgeOnlyWithPartialTabs()
{
    PaintWindow fixture(8);
    TOxalPageControlPlus &control = fixture.control();
    control.SetAdaptiveColors(false);
    fixture.page(6)->SetTabColor(clRed);
    // Tab 6 spans 302..361, across the tabs edge at 329.
    QImage image = fixture.image();
    // Without partial tabs, a tab that does not fit is left out altogether, although 27 of its 60
    // columns would have had room.
    QVERIFY(!fixture.control().drawn.contains(u"6"_s));
    QCOMPARE(countColour(image, QRect(302, 3, 60, 17), paintRgb(clRed)), 0);
    control.SetPartialTabs(true);
    image = fixture.image();
    const qsizetype at = fixture.control().drawn.indexOf(u"6"_s);
    QVERIFY(at >= 0);
    // The width is cut to 329 - 302 = 27. Tab 7 would start at 352, beyond the edge, and is not
    // drawn in either mode.
    QCOMPARE(fixture.control().drawnRects.at(at), QRect(302, 3, 27, 17));
    // The count starts at 314 to leave out most of the slanted left part. The threshold is well
    // below the 255 pixels of the block because the edge and caption take some of them.
    QVERIFY(countColour(image, QRect(314, 3, 15, 17), paintRgb(clRed)) > 100);
    QCOMPARE(countColour(image, QRect(329, 3, 40, 17), paintRgb(clRed)), 0);
    QVERIFY(!fixture.control().drawn.contains(u"7"_s));
}

void TestPageControlPaint::scrollLeftArrowHollowAtTheStart()
{
    PaintWindow fixture(8);
    TOxalPageControlPlus &control = fixture.control();
    const QRect left = control.GetButtonRect(pbScrollLeft);
    // One point inside the arrow and one on its outline. A hollow arrow shows the background
    // inside a black outline, a filled one is black in both places.
    const QPoint inside(left.left() + 8, left.top() + 7);
    const QPoint outline(left.left() + 9, left.top() + 3);
    QImage image = fixture.image();
    QCOMPARE(image.pixel(inside), paintRgb(clYellow));
    QCOMPARE(image.pixel(outline), qRgb(0, 0, 0));
    // Eight tabs reach to x = 411 while the room ends at 329, so after a scroll of 10 there is
    // more to see on both sides and both arrows are filled.
    control.ScrollTabs(10);
    image = fixture.image();
    QCOMPARE(image.pixel(inside), qRgb(0, 0, 0));
    const QRect right = control.GetButtonRect(pbScrollRight);
    QCOMPARE(image.pixel(right.left() + 6, right.top() + 7), qRgb(0, 0, 0));
    // Far more than the tabs can scroll, which takes them to the end, where the right arrow turns
    // hollow.
    control.ScrollTabs(1000);
    image = fixture.image();
    QCOMPARE(image.pixel(right.left() + 6, right.top() + 7), paintRgb(clYellow));
}

void TestPageControlPaint::noPagesPaintOnlyTheColourUnlessAsked()
{
    PaintWindow fixture(0);
    TOxalPageControlPlus &control = fixture.control();
    QImage image = fixture.image();
    // Without pages neither the row nor its buttons are painted: no pixel may differ from the
    // control's own colour.
    QCOMPARE(countNot(image, image.rect(), paintRgb(control.Color())), 0);
    control.SetOptions(control.Options() | pgAlwaysShowTabsRect);
    image = fixture.image();
    QCOMPARE(image.pixel(200, 10), paintRgb(clYellow));
    QCOMPARE(image.pixel(200, 0), paintRgb(clGrayText));
    const QRect close = control.GetButtonRect(pbClose);
    // An exact count, so any change to the shape of the close mark needs a new number here.
    QCOMPARE(countColour(image, close, qRgb(0, 0, 0)), 40);
    const QRect left = control.GetButtonRect(pbScrollLeft);
    QVERIFY(countColour(image, left, qRgb(0, 0, 0)) > 10);
    QCOMPARE(image.pixel(200, 100), paintRgb(clBtnFace));
}

void TestPageControlPaint::classicShapeOnlyForTheActiveTab()
{
    PaintWindow fixture(3);
    TOxalPageControlPlus &control = fixture.control();
    control.SetTabStyle(tsClassic);
    control.SetActivePageIndex(1);
    const QImage image = fixture.image();
    // Tabs at 2, 62 and 122, 60 wide, without overlap.
    QCOMPARE(image.pixel(5, 5), paintRgb(clYellow));
    QCOMPARE(image.pixel(125, 5), paintRgb(clYellow));
    QCOMPARE(image.pixel(65, 5), paintRgb(clBtnFace));
    QCOMPARE(image.pixel(62, 10), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(121, 10), qRgb(0, 0, 0));
    // The first row below the 20 pixel tab row holds the white line between tabs and page. It is
    // broken under the active tab from 63 to 121, which joins that tab to its page. At 62 the
    // tab's white left edge runs on through it.
    const int line = 20;
    QCOMPARE(image.pixel(10, line), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(62, line), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(63, line), paintRgb(clBtnFace));
    QCOMPARE(image.pixel(121, line), paintRgb(clBtnFace));
    QCOMPARE(image.pixel(122, line), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(399, line), qRgb(255, 255, 255));
}

void TestPageControlPaint::tabsAtTheBottomAreMirrored_data()
{
    QTest::addColumn<TTabStyle>("style");
    QTest::newRow("classic") << tsClassic;
    QTest::newRow("flat") << tsFlat;
    QTest::newRow("one note") << tsOneNote;
    QTest::newRow("whidbey") << tsWhidbey;
    QTest::newRow("dexter") << tsDexter;
}

void TestPageControlPaint::tabsAtTheBottomAreMirrored()
{
    QFETCH(TTabStyle, style);
    PaintWindow fixture(3);
    TOxalPageControlPlus &control = fixture.control();
    control.SetTabStyle(style);
    for (int i = 0; i < 3; ++i)
        fixture.page(i)->SetCaption(QString());
    control.SetActivePageIndex(1);
    const QImage top = fixture.image();
    control.SetTabPosition(tpBottom);
    const QImage bottom = fixture.image();
    const int topRow = 3;
    // The bottom row's tabs begin at y = 179. With dy = 0, top row 3 is compared with row 195, and
    // with dy = 15, row 18 with row 180.
    const int bottomRow = 200 - 17 - 3 - 1;
    const QRgb background = paintRgb(clYellow);
    int drawn = 0;
    int mirrored = 0;
    int straight = 0;
    // The top tabs row by row against the bottom tabs' rows counted from the
    // other end, over the three tabs; the row next to the page carries the
    // line between tabs and page and is left out.
    for (int dy = 0; dy < 16; ++dy) {
        for (int x = 0; x < 190; ++x) {
            const QRgb atTop = top.pixel(x, topRow + dy);
            drawn += atTop != background;
            mirrored += atTop != bottom.pixel(x, bottomRow + 16 - dy);
            straight += atTop != bottom.pixel(x, bottomRow + dy);
        }
    }
    // Guards against an empty result: two images without tabs would also show no mirror
    // differences.
    QVERIFY(drawn > 100);
    QCOMPARE(mirrored, 0);
    // The unmirrored comparison must differ, otherwise the shape would be the same either way up
    // and the mirror check would prove nothing.
    QVERIFY2(straight > 20, qPrintable(u"%1 of %2"_s.arg(straight).arg(drawn)));
}

void TestPageControlPaint::hoveredButtonShowsItsFrame()
{
    PaintWindow fixture(3);
    TOxalPageControlPlus &control = fixture.control();
    const QRect close = control.GetButtonRect(pbClose);
    QImage image = fixture.image();
    QCOMPARE(countColour(image, close, paintRgb(clHighlight)), 0);
    QCOMPARE(image.pixel(close.topLeft()), paintRgb(clYellow));
    QTest::mouseMove(&control, close.center());
    // The hover state has to be in place before the next picture is taken, because image() paints
    // whatever state the control has at that moment.
    QTRY_COMPARE(control.HoverButton(), pbClose);
    image = fixture.image();
    QCOMPARE(image.pixel(close.topLeft()), paintRgb(clHighlight));
    // The frame is checked at two opposite corners, 15 pixels apart. The point 2 pixels in lies on
    // the blended fill instead.
    QCOMPARE(image.pixel(close.left() + 15, close.top() + 15), paintRgb(clHighlight));
    QCOMPARE(image.pixel(close.left() + 2, close.top() + 2),
             paintRgb(Oxal_BlendColors(clHighlight, clWindow, 80)));
    const QRect left = control.GetButtonRect(pbScrollLeft);
    // Only the button under the mouse is highlighted, its neighbour in the same picture is not.
    QCOMPARE(countColour(image, left, paintRgb(clHighlight)), 0);
}

void TestPageControlPaint::tabPicturePlacedByAlignment_data()
{
    QTest::addColumn<TOxalAlignment>("alignment");
    QTest::addColumn<int>("activeX");
    QTest::addColumn<int>("inactiveX");
    // Classic tabs at 2 and 62, 60 wide; the caption's rectangle begins 6 in.
    QTest::newRow("left") << taLeftJustify << 2 + 6 + 2 + 4 << 62 + 6 + 2 + 4 + 4;
    // Counted back from the tab's right end: 62 - 2 - 8 - 2 = 50, where 8 is the width of the
    // picture.
    QTest::newRow("right") << taRightJustify << 62 - 2 - 8 - 2 << 122 - 2 - 8 - 2 + 4;
    QTest::newRow("centre") << taCenter << 2 + 6 + 4 << 62 + 6 + 4 + 4;
}

void TestPageControlPaint::tabPicturePlacedByAlignment()
{
    QFETCH(TOxalAlignment, alignment);
    QFETCH(int, activeX);
    QFETCH(int, inactiveX);
    PaintWindow fixture(2);
    TOxalPageControlPlus &control = fixture.control();
    control.SetTabStyle(tsClassic);
    control.SetTabAlignment(alignment);
    // A green that the tab drawing does not otherwise use, so every matching pixel belongs to the
    // picture.
    const QRgb green = qRgb(10, 200, 30);
    QImage glyph(8, 8, QImage::Format_ARGB32);
    glyph.fill(green);
    for (int i = 0; i < 2; ++i) {
        fixture.page(i)->SetCaption(QString());
        fixture.page(i)->SetGlyph(glyph);
    }
    const QImage image = fixture.image();
    // Top: the tab's top 3 + half its height 8 - half the picture 4 + 1.
    const int top = 8;
    QCOMPARE(countColour(image, QRect(activeX, top, 8, 8), green), 64);
    // The small square proves the picture is complete at its place, 8 x 8 = 64 pixels. The same
    // count over the whole tab proves that none of it lies elsewhere.
    QCOMPARE(countColour(image, QRect(2, 3, 60, 17), green), 64);
    QCOMPARE(countColour(image, QRect(inactiveX, top, 8, 8), green), 64);
    QCOMPARE(countColour(image, QRect(62, 3, 60, 17), green), 64);
}

void TestPageControlPaint::horizontalGradientRunsAcrossTheRow()
{
    PaintWindow fixture(1);
    TOxalPageControlPlus &control = fixture.control();
    control.SetColor(clBlue);
    control.SetBackgroundColor(clRed);
    control.SetBackgroundKind(bkHorzGradient);
    const QImage image = fixture.image();
    // The gradient runs from the background colour on the left to the control's own colour on the
    // right. Halfway, at x = 200 of 400, both channels are near 127.
    QCOMPARE(image.pixel(0, 1), qRgb(255, 0, 0));
    QVERIFY(nearColour(image.pixel(399, 1), qRgb(0, 0, 255)));
    QVERIFY(nearColour(image.pixel(200, 1), qRgb(127, 0, 128)));
    QVERIFY(qRed(image.pixel(100, 1)) > qRed(image.pixel(300, 1)));
}

void TestPageControlPaint::transparentRowShowsTheParent()
{
    PaintWindow fixture(1);
    QPalette palette = fixture.window().palette();
    palette.setColor(QPalette::Window, Qt::green);
    fixture.window().setPalette(palette);
    fixture.window().setAutoFillBackground(true);
    fixture.control().SetBackgroundKind(bkTransparent);
    const QImage image = fixture.image();
    // The fixture's yellow would show here if the row were still filled with the background
    // colour.
    QCOMPARE(image.pixel(200, 1), QColor(Qt::green).rgb());
}

void TestPageControlPaint::customBackgroundGetsTheRow()
{
    PaintWindow fixture(1);
    TOxalPageControlPlus &control = fixture.control();
    QRect asked;
    control.OnCustomDrawBackground = [&asked](QObject *, QPainter &canvas, const QRect &rect) {
        asked = rect;
        canvas.fillRect(rect, Qt::magenta);
    };
    control.SetBackgroundKind(bkCustom);
    const QImage image = fixture.image();
    // The handler gets the full width and the whole 20 pixel row, including the 3 pixels above the
    // tabs, but nothing of the page below.
    QCOMPARE(asked, QRect(0, 0, 400, 20));
    QCOMPARE(image.pixel(200, 1), QColor(Qt::magenta).rgb());
}

void TestPageControlPaint::sheetPaintsItsPageStyle()
{
    PaintWindow fixture(1);
    TOxalTabSheetPlus *page = fixture.page(0);
    page->SetColor(clBlue);
    int painted = 0;
    page->OnPaint = [&painted](TOxalTabSheetPlus *, QPainter &) { ++painted; };
    QImage image = page->grab().toImage();
    QCOMPARE(image.pixel(10, 10), qRgb(0, 0, 255));
    // No exact count, because showing the window may have painted the sheet as well as the grab.
    QVERIFY(painted >= 1);
    page->SetPageStyle(ptGradient);
    image = page->grab().toImage();
    // The gradient runs downwards from the sheet's colour to white, and the inverse style swaps
    // the two ends. The first and last image rows are compared with a tolerance because the end
    // pixels may be rounded.
    QVERIFY(nearColour(image.pixel(10, 0), qRgb(0, 0, 255)));
    QVERIFY(nearColour(image.pixel(10, image.height() - 1), qRgb(255, 255, 255)));
    page->SetPageStyle(ptInverseGradient);
    image = page->grab().toImage();
    QVERIFY(nearColour(image.pixel(10, 0), qRgb(255, 255, 255)));
    QVERIFY(nearColour(image.pixel(10, image.height() - 1), qRgb(0, 0, 255)));
}

QTEST_MAIN(TestPageControlPaint)
#include "tst_PageControlPaint.moc"
