/*
 * Checks the arithmetic of the tab row: tab widths and overlaps, button places, hit testing and
 * scrolling. The same numbers serve in most tests: a control of 400 x 200, tabs fixed at 60 that
 * overlap by 10 in the default style, so that tab i starts at 2 + 50 * i, and a right edge at 329
 * with the default options. Eight such tabs do not fit, which gives the scroll tests something to
 * scroll. Positions are in the control's own coordinates and expected values are mostly written as
 * sums, so that each part can be traced.
 */
#include "OxalPageControlPlus.h"
#include "OxalTabSheetPlus.h"

#include "PageControlFixture.h"

#include <QFontMetrics>
#include <QTest>

using namespace Qt::StringLiterals;

// Makes the style known to the meta-type system, so that it can be a column of test data and be
// read back with QFETCH.
Q_DECLARE_METATYPE(TTabStyle)

namespace {

// Pages of one fixed tab width, the first active.
QStringList geometryCaptions(int count)
{
    // Captions count from 1 while pages count from 0: "Σελίδα 1" is page 0.
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << u"Σελίδα %1"_s.arg(i + 1);
    return captions;
}

// A fixed width replaces the measured one, which takes the font out of the expected numbers. It
// reaches the pages present at the call, so it has to run after they are added.
void fixGeometryWidths(PageControlWindow &fixture, int width)
{
    for (int i = 0; i < fixture.control().GetPageCount(); ++i)
        fixture.page(i)->SetTabWidth(width);
}

} // namespace

// Slots ending in _data supply the rows for the test of the same name. Each test builds a fresh
// control, so scroll positions and options never carry over.
class TestPageControlGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void overlapByStyle_data();
    void overlapByStyle();
    void captionlessTabMeasuresEightPixelsOfText_data();
    void captionlessTabMeasuresEightPixelsOfText();
    void measuredWidthTakesBoldCaptionAndPicture();
    void fixedTabWidthIgnoresGlyphMarginAndMaximum();
    void tabsEdgeByOptions_data();
    void tabsEdgeByOptions();
    void buttonsWithEveryOption_data();
    void buttonsWithEveryOption();
    void tabRectsOverlapAndFollowTheScroll();
    void slantedLeftPartOfTheActiveTab_data();
    void slantedLeftPartOfTheActiveTab();
    void slantedPartSelectsByMouse();
    void nothingIsHitOutsideTheTabsClientRect();
    void tabCrossingTheEdgeIsHitOnlyWithPartialTabs();
    void totalWidthAndLargestScrollPosition();
    void pixelsScrollTenAStepWithinTheLimits();
    void selectMethodSelectsPages();
    void tabMethodScrollsByWholeTabs();
    void activeTabIsScrolledIntoView();
    void makeVisibleBringsATabWithinTheEdge();
    void narrowingWhileScrolledScrollsOn();
    void tabsRightStopsAtTheEdge();
    void tabByCaption();
};

void TestPageControlGeometry::defaults()
{
    TOxalPageControlPlus control;
    QCOMPARE(control.size(), QSize(300, 250));
    QVERIFY(control.AdaptiveColors());
    QCOMPARE(control.BackgroundColor(), TColor(0xC0C0C0));
    QCOMPARE(control.BackgroundKind(), bkSolid);
    QCOMPARE(control.Indent(), 2);
    QCOMPARE(control.Margin(), 0);
    // The sum of pgBoldActiveTab 2, pgCloseButton 4, pgScrollButtons 64 and pgTopBorder 256.
    // Further tests rely on it: close and scroll buttons are there by default, the tabs popup is
    // not.
    QCOMPARE(int(control.Options()), 326);
    QVERIFY(!control.PartialTabs());
    QCOMPARE(control.ScrollMethod(), smPixels);
    QVERIFY(control.ShowTabs());
    QCOMPARE(control.TabAlignment(), taCenter);
    QCOMPARE(control.TabHeight(), 17);
    QCOMPARE(control.TabMaxWidth(), 0);
    QCOMPARE(control.TabPosition(), tpTop);
    QCOMPARE(control.TabStyle(), tsWhidbey);
    QCOMPARE(control.TopIndent(), 3);
    QCOMPARE(control.ActivePage(), nullptr);
    QCOMPARE(control.HoverButton(), pbNone);
    QCOMPARE(control.DownButton(), pbNone);
    const QImage glyph = control.CloseBtnBitmap();
    QCOMPARE(glyph.size(), QSize(8, 8));
    const char *rows[] = {"##....##", "###..###", ".######.", "..####..",
                          "..####..", ".######.", "###..###", "##....##"};
    // Compares the shape alone: a # must be fully opaque and a dot must not be. The colour is left
    // unchecked.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            QCOMPARE(qAlpha(glyph.pixel(x, y)) == 255, rows[y][x] == '#');
    }
    // A sheet outside any notebook, which is why its page index is -1.
    TOxalTabSheetPlus sheet;
    QCOMPARE(sheet.ActiveTabColor(), clWindow);
    QCOMPARE(sheet.DisplayMode(), tdGlyph);
    QCOMPARE(sheet.ImageIndex(), -1);
    QCOMPARE(sheet.PageIndex(), -1);
    QCOMPARE(sheet.PageStyle(), ptDefault);
    QVERIFY(sheet.PageVisible());
    QVERIFY(sheet.ParentTabFont());
    QCOMPARE(sheet.TabColor(), clWindow);
    QVERIFY(sheet.TabVisible());
    QCOMPARE(sheet.TabWidth(), 0);
    QCOMPARE(sheet.TransparentColor(), clNone);
}

void TestPageControlGeometry::overlapByStyle_data()
{
    QTest::addColumn<TTabStyle>("style");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("overlap");
    QTest::newRow("classic") << tsClassic << 17 << 0;
    QTest::newRow("flat") << tsFlat << 17 << 8;
    QTest::newRow("onenote") << tsOneNote << 17 << 14;
    QTest::newRow("whidbey") << tsWhidbey << 17 << 10;
    QTest::newRow("dexter") << tsDexter << 17 << 11;
    // The second height shows how the overlap depends on it: from 17 to 19 the flat style goes
    // from 8 to 9, half the height rounded down, while Whidbey gains the full 2 pixels, from 10 to
    // 12.
    QTest::newRow("flat at 19") << tsFlat << 19 << 9;
    QTest::newRow("whidbey at 19") << tsWhidbey << 19 << 12;
}

void TestPageControlGeometry::overlapByStyle()
{
    QFETCH(TTabStyle, style);
    QFETCH(int, height);
    QFETCH(int, overlap);
    TOxalPageControlPlus control;
    control.SetTabStyle(style);
    control.SetTabHeight(height);
    QCOMPARE(control.GetTabOverlap(), overlap);
}

void TestPageControlGeometry::captionlessTabMeasuresEightPixelsOfText_data()
{
    QTest::addColumn<TTabStyle>("style");
    QTest::addColumn<int>("width");
    // An empty caption counts as 8 pixels of text. To that come the style's own padding and the
    // margin of 3 on both sides, 6 in all: 8 + 12 + 6 = 26 for classic. OneNote needs 36 more.
    QTest::newRow("classic") << tsClassic << 8 + 12 + 6;
    QTest::newRow("flat") << tsFlat << 8 + 17 + 6;
    QTest::newRow("onenote") << tsOneNote << 8 + 17 + 36 + 6;
    QTest::newRow("whidbey") << tsWhidbey << 8 + 17 + 6;
    QTest::newRow("dexter") << tsDexter << 8 + 17 + 6;
}

void TestPageControlGeometry::captionlessTabMeasuresEightPixelsOfText()
{
    QFETCH(TTabStyle, style);
    QFETCH(int, width);
    PageControlWindow fixture({u"x"_s});
    fixture.page(0)->SetCaption(QString());
    fixture.control().SetTabStyle(style);
    fixture.control().SetTabMargin(3);
    QCOMPARE(fixture.control().GetTabWidth(fixture.page(0)), width);
    // The client width is what remains after the overlap: 31 - 10 = 21 for Whidbey.
    QCOMPARE(fixture.control().GetTabClientWidth(fixture.page(0)), width - fixture.control().GetTabOverlap());
}

void TestPageControlGeometry::measuredWidthTakesBoldCaptionAndPicture()
{
    PageControlWindow fixture({u"Εκκρεμότητες"_s});
    TOxalTabSheetPlus *page = fixture.page(0);
    QFont bold = page->TabFont();
    bold.setBold(true);
    // The expected width is measured in bold, as the page is active and pgBoldActiveTab is on by
    // default. Measuring in the plain tab font would come out too small.
    const int text = QFontMetrics(bold).horizontalAdvance(page->Caption());
    QCOMPARE(fixture.control().GetTabWidth(page), text + 17);
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::red);
    page->SetGlyph(glyph);
    // The picture adds its width of 16 and 4 more. Text-only mode drops all 20 although the glyph
    // is still set.
    QCOMPARE(fixture.control().GetTabWidth(page), text + 17 + 20);
    page->SetDisplayMode(tdTextOnly);
    QCOMPARE(fixture.control().GetTabWidth(page), text + 17);
    fixture.control().SetTabMaxWidth(40);
    // The maximum caps the measured total, padding included.
    QCOMPARE(fixture.control().GetTabWidth(page), 40);
}

void TestPageControlGeometry::fixedTabWidthIgnoresGlyphMarginAndMaximum()
{
    PageControlWindow fixture({u"Α"_s});
    TOxalTabSheetPlus *page = fixture.page(0);
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::red);
    page->SetGlyph(glyph);
    page->SetTabWidth(50);
    fixture.control().SetTabMargin(5);
    fixture.control().SetTabMaxWidth(30);
    // A width set on the page wins over all the rest: neither the picture, the margin of 5 nor the
    // maximum of 30 changes the 50.
    QCOMPARE(fixture.control().GetTabWidth(page), 50);
}

void TestPageControlGeometry::tabsEdgeByOptions_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("edge");
    // With no buttons 23 pixels stay free at the right. Each button takes 16 more, the scroll pair
    // 32, so the default of close and scroll buttons ends at 400 - 39 - 32 = 329, the edge the
    // scroll tests count with.
    QTest::newRow("none") << 0 << 400 - 23;
    QTest::newRow("close") << int(pgCloseButton) << 400 - 39;
    QTest::newRow("default") << 326 << 400 - 39 - 32;
    QTest::newRow("every button") << int(pgCloseButton | pgTabsPopup | pgScrollButtons) << 400 - 39 - 16 - 32;
    QTest::newRow("popup only") << int(pgTabsPopup) << 400 - 23 - 16;
}

void TestPageControlGeometry::tabsEdgeByOptions()
{
    QFETCH(int, options);
    QFETCH(int, edge);
    // The fixture has no pages: the edge depends on the control's width and the options, not on
    // the tabs.
    PageControlWindow fixture;
    fixture.control().SetOptions(TPageOptions::fromInt(options));
    QCOMPARE(fixture.control().GetTabsEdge(), edge);
    // The rectangle starts at indent 2 and ends at the edge, so its width is the edge less 2: 327
    // by default.
    QCOMPARE(fixture.control().GetTabsClientRect(), QRect(2, 3, edge - 2, 17));
}

void TestPageControlGeometry::buttonsWithEveryOption_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<int>("top");
    QTest::newRow("tabs at the top") << false << 3;
    // The sum comes to 181, the top of the buttons when the row is at the bottom.
    QTest::newRow("tabs at the bottom") << true << 200 - 17 - 3 + 1 + 8 - 8;
}

void TestPageControlGeometry::buttonsWithEveryOption()
{
    QFETCH(bool, bottom);
    QFETCH(int, top);
    PageControlWindow fixture;
    TOxalPageControlPlus &control = fixture.control();
    control.SetOptions(pgCloseButton | pgTabsPopup | pgScrollButtons);
    if (bottom)
        control.SetTabPosition(tpBottom);
    // Listed from right to left: close starts at 380 and leaves 4 pixels free, and each further
    // button starts 16 to the left, down to 332 for the left scroll button.
    const QList<std::pair<TPageButton, int>> buttons = {
        {pbClose, 400 - 20}, {pbPopup, 400 - 36}, {pbScrollRight, 400 - 52}, {pbScrollLeft, 400 - 68}};
    for (const auto &[button, left] : buttons) {
        QCOMPARE(control.GetButtonRect(button), QRect(left, top, 16, 16));
        // Both corners belong to the button: from its left, offsets 0 to 15 hit and 16 does not,
        // so adjoining buttons share no pixel.
        QCOMPARE(control.GetButtonAtPos(QPoint(left, top)), button);
        QCOMPARE(control.GetButtonAtPos(QPoint(left + 15, top + 15)), button);
    }
    // One pixel outside the group on each of three sides: right of close, below it, and left of
    // the last button at 331.
    QCOMPARE(control.GetButtonAtPos(QPoint(400 - 4, top + 8)), pbNone);
    QCOMPARE(control.GetButtonAtPos(QPoint(400 - 20, top + 16)), pbNone);
    QCOMPARE(control.GetButtonAtPos(QPoint(400 - 69, top + 8)), pbNone);
    // Buttons are packed from the right, so the popup alone moves from 364 to 380, the place the
    // close button had.
    control.SetOptions(pgTabsPopup);
    QCOMPARE(control.GetButtonRect(pbPopup).left(), 400 - 4 - 16);
    QCOMPARE(control.GetButtonAtPos(QPoint(400 - 20, top + 8)), pbPopup);
    QCOMPARE(control.GetButtonAtPos(QPoint(400 - 4, top + 8)), pbNone);
}

void TestPageControlGeometry::tabRectsOverlapAndFollowTheScroll()
{
    PageControlWindow fixture(geometryCaptions(3));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    QCOMPARE(control.GetTabRect(0), QRect(2, 3, 60, 17));
    // Each tab starts 50 after the one before, 60 less the overlap of 10.
    QCOMPARE(control.GetTabRect(1), QRect(52, 3, 60, 17));
    QCOMPARE(control.GetTabRect(2), QRect(102, 3, 60, 17));
    fixture.page(1)->SetTabVisible(false);
    // A hidden tab takes no room: tab 2 moves from 102 to 52, while its index stays 2.
    QCOMPARE(control.GetTabRect(2), QRect(52, 3, 60, 17));
    control.SetTabPosition(tpBottom);
    // At the bottom the tab rectangles start at 180, but the client and area rectangles start at
    // 179, one pixel higher. The area takes 21 pixels, down to the control's bottom.
    QCOMPARE(control.GetTabRect(0).top(), 200 - 17 - 3);
    QCOMPARE(control.GetTabsClientRect(), QRect(2, 200 - 3 - 1 - 17, 329 - 2, 17));
    QCOMPARE(control.GetTabsAreaRect(), QRect(0, 200 - 17 - 3 - 1, 400, 21));
    // An index past the last page gives a null rectangle.
    QVERIFY(control.GetTabRect(5).isNull());
}

void TestPageControlGeometry::slantedLeftPartOfTheActiveTab_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("hit");
    // Tab 0 covers x 2 to 61 and tab 1 starts at 52, so x 52 to 61 belongs to both. While tab 1 is
    // active its slanted left side divides that strip: the part below the slant is its own, the
    // part above is tab 0's.
    QTest::newRow("low in the overlap: the active tab") << QPoint(55, 19) << 1 << 1;
    // This point and the next pin the slant down: at height 12 it passes between x 57 and 59.
    QTest::newRow("just below the slant: the active tab") << QPoint(59, 12) << 1 << 1;
    QTest::newRow("just above the slant: its neighbour") << QPoint(57, 12) << 1 << 0;
    QTest::newRow("high in the overlap: its neighbour") << QPoint(55, 5) << 1 << 0;
    // The same point as in the first row, with the other tab active: tab 0 then keeps the whole
    // strip and tab 1's slant does not count.
    QTest::newRow("neighbour active: the neighbour") << QPoint(55, 19) << 0 << 0;
    QTest::newRow("right of the overlap") << QPoint(70, 5) << 1 << 1;
    // The first tab has no left neighbour to share with, so its lowest left pixel is its own even
    // while another tab is active.
    QTest::newRow("first tab's left") << QPoint(2, 19) << 1 << 0;
}

void TestPageControlGeometry::slantedLeftPartOfTheActiveTab()
{
    QFETCH(QPoint, point);
    QFETCH(int, active);
    QFETCH(int, hit);
    PageControlWindow fixture(geometryCaptions(3));
    fixGeometryWidths(fixture, 60);
    fixture.control().SetActivePageIndex(active);
    QCOMPARE(fixture.control().GetTabAtPos(point), fixture.page(hit));
}

void TestPageControlGeometry::slantedPartSelectsByMouse()
{
    PageControlWindow fixture(geometryCaptions(3));
    fixGeometryWidths(fixture, 60);
    fixture.control().SetActivePageIndex(1);
    // Tab 1 has to be active for its slant to count. The first click, low in the strip, must leave
    // it so, because the second click, high in the strip, can reach tab 0 only then.
    QTest::mouseClick(&fixture.control(), Qt::LeftButton, {}, QPoint(55, 19));
    QCOMPARE(fixture.control().ActivePageIndex(), 1);
    QTest::mouseClick(&fixture.control(), Qt::LeftButton, {}, QPoint(55, 5));
    QCOMPARE(fixture.control().ActivePageIndex(), 0);
}

void TestPageControlGeometry::nothingIsHitOutsideTheTabsClientRect()
{
    PageControlWindow fixture(geometryCaptions(8));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    // The rectangle covers x 2 to 328 and y 3 to 19. These four points lie one pixel outside it,
    // above, below, left and right; at x 329 tab 6 would be there if the edge did not cut it off.
    QCOMPARE(control.GetTabAtPos(QPoint(10, 2)), nullptr);
    QCOMPARE(control.GetTabAtPos(QPoint(10, 20)), nullptr);
    QCOMPARE(control.GetTabAtPos(QPoint(1, 10)), nullptr);
    QCOMPARE(control.GetTabAtPos(QPoint(control.GetTabsEdge(), 10)), nullptr);
    QCOMPARE(control.GetTabAtPos(QPoint(10, 10)), fixture.page(0));
}

void TestPageControlGeometry::tabCrossingTheEdgeIsHitOnlyWithPartialTabs()
{
    PageControlWindow fixture(geometryCaptions(8));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    // Tab 6 spans 302..362, across the edge at 329.
    const QPoint inside(320, 10);
    // The point lies left of the edge, yet by default a tab that does not fit completely cannot be
    // hit at all.
    QCOMPARE(control.GetTabAtPos(inside), nullptr);
    control.SetPartialTabs(true);
    QCOMPARE(control.GetTabAtPos(inside), fixture.page(6));
}

void TestPageControlGeometry::totalWidthAndLargestScrollPosition()
{
    PageControlWindow fixture(geometryCaptions(8));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    // Each tab counts 50, and the last one keeps its full 60, hence the extra 10: 410.
    QCOMPARE(control.GetTabsTotalWidth(), 8 * 50 + 10);
    // The farthest position puts the end of the last tab exactly at the edge: 410 + 2 - 329 = 83.
    QCOMPARE(control.GetMaxScrollPos(), 410 + 2 - 329);
    control.SetScrollMethod(smTab);
    // Scrolling by whole tabs is not limited to that; the limit is the full total.
    QCOMPARE(control.GetMaxScrollPos(), 410);
    control.SetScrollMethod(smPixels);
    // From the end down, so that deleting page 7 leaves index 6 valid.
    for (int i = 7; i >= 6; --i)
        control.DeletePage(fixture.page(i));
    QCOMPARE(control.GetTabsTotalWidth(), 310);
    // Six tabs fit: 310 + 2 - 329 is -17, which must be cut to 0.
    QCOMPARE(control.GetMaxScrollPos(), 0);
    TOxalPageControlPlus empty;
    // Without pages there is no last tab, so the extra 10 must not appear either.
    QCOMPARE(empty.GetTabsTotalWidth(), 0);
}

void TestPageControlGeometry::pixelsScrollTenAStepWithinTheLimits()
{
    PageControlWindow fixture(geometryCaptions(8));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    QVERIFY(control.IsScrolledToStart());
    // A step back at the start has to stay at 0 and not go negative.
    control.ScrollStep(-1);
    QCOMPARE(control.ScrollPos(), 0);
    control.ScrollStep(1);
    QCOMPARE(control.ScrollPos(), 10);
    QCOMPARE(control.GetTabRect(0).left(), 2 - 10);
    for (int i = 0; i < 10; ++i)
        control.ScrollStep(1);
    // Ten more steps would reach 110; the limit is 83. The step back then goes to 73, so a cut-off
    // position need not be a multiple of 10.
    QCOMPARE(control.ScrollPos(), 83);
    QVERIFY(control.IsScrolledToEnd());
    control.ScrollStep(-1);
    QCOMPARE(control.ScrollPos(), 73);
    control.ScrollTabs(-500);
    // The lower limit holds for a direct scroll too, however far it asks to go.
    QCOMPARE(control.ScrollPos(), 0);
    // A click on a scroll button equals one step of 10.
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.GetButtonRect(pbScrollRight).center());
    QCOMPARE(control.ScrollPos(), 10);
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.GetButtonRect(pbScrollLeft).center());
    QCOMPARE(control.ScrollPos(), 0);
}

void TestPageControlGeometry::selectMethodSelectsPages()
{
    PageControlWindow fixture(geometryCaptions(3));
    TOxalPageControlPlus &control = fixture.control();
    control.SetScrollMethod(smSelect);
    // With this method the scroll state follows the active page: at the start when the first page
    // is active, at the end when the last is.
    QVERIFY(control.IsScrolledToStart());
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.GetButtonRect(pbScrollRight).center());
    QCOMPARE(control.ActivePageIndex(), 1);
    // The step changed the active page and left the scroll position alone, since the three tabs
    // fit.
    QCOMPARE(control.ScrollPos(), 0);
    control.ScrollStep(1);
    QCOMPARE(control.ActivePageIndex(), 2);
    QVERIFY(control.IsScrolledToEnd());
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.GetButtonRect(pbScrollRight).center());
    // At the last page another step must neither wrap round nor leave the control without a page.
    QCOMPARE(control.ActivePageIndex(), 2);
    control.ScrollStep(-1);
    QCOMPARE(control.ActivePageIndex(), 1);
}

void TestPageControlGeometry::tabMethodScrollsByWholeTabs()
{
    PageControlWindow fixture(geometryCaptions(10));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    control.SetScrollMethod(smTab);
    control.ScrollStep(1);
    // One step is a tab's width without its overlap, 60 - 10 = 50, so a tab starts at the left
    // indent again after each step. Steps back run through the same positions down to 0.
    QCOMPARE(control.ScrollPos(), 50);
    control.ScrollStep(1);
    QCOMPARE(control.ScrollPos(), 100);
    control.ScrollStep(1);
    QCOMPARE(control.ScrollPos(), 150);
    control.ScrollStep(-1);
    QCOMPARE(control.ScrollPos(), 100);
    control.ScrollStep(-1);
    QCOMPARE(control.ScrollPos(), 50);
    control.ScrollStep(-1);
    QCOMPARE(control.ScrollPos(), 0);
}

void TestPageControlGeometry::activeTabIsScrolledIntoView()
{
    PageControlWindow fixture(geometryCaptions(8));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    control.SetActivePageIndex(6);
    QVERIFY(control.IsTabVisible(6));
    // Unscrolled, tab 6 ends at 302 + 60 = 362, so it moves 33 to the left, just far enough to end
    // at the edge of 329.
    QCOMPARE(control.GetTabRect(6).left() + 60, control.GetTabsEdge());
    // A tab off the left is scrolled until it begins at the control's edge.
    control.SetActivePageIndex(0);
    QCOMPARE(control.GetTabRect(0).left(), 0);
    // Unscrolled, tab 0 begins at the indent of 2, so beginning at 0 means that a scroll of 2
    // remains.
    QCOMPARE(control.ScrollPos(), 2);
}

void TestPageControlGeometry::makeVisibleBringsATabWithinTheEdge()
{
    PageControlWindow fixture(geometryCaptions(8));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    QVERIFY(!control.IsTabVisible(6));
    control.MakeVisible(6);
    QVERIFY(control.IsTabVisible(6));
    control.MakeVisible(0);
    // MakeVisible goes all the way back to 0 here, unlike the activation in
    // activeTabIsScrolledIntoView, which stops at 2.
    QCOMPARE(control.ScrollPos(), 0);
}

void TestPageControlGeometry::narrowingWhileScrolledScrollsOn()
{
    PageControlWindow fixture(geometryCaptions(8));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    control.ScrollTabs(30);
    control.resize(380, 200);
    // The control loses 20 pixels and the position grows by the same 20, from 30 to 50.
    QCOMPARE(control.ScrollPos(), 50);
    control.resize(500, 200);
    // At 500 the edge is 500 - 71 = 429. The tabs end at 412 and fit completely, so nothing may
    // remain scrolled.
    QCOMPARE(control.ScrollPos(), 0);
}

void TestPageControlGeometry::tabsRightStopsAtTheEdge()
{
    PageControlWindow fixture(geometryCaptions(8));
    fixGeometryWidths(fixture, 60);
    TOxalPageControlPlus &control = fixture.control();
    // Tabs 0 (active, full width) to 5 fit; tab 6 would pass the edge at 329.
    QCOMPARE(control.GetTabsRight(), 2 + 60 + 5 * 50);
    // What is left of the width after the indent and that right end: 86.
    QCOMPARE(control.GetTabsClientWidth(), 400 - 2 - 312);
}

void TestPageControlGeometry::tabByCaption()
{
    PageControlWindow fixture({u"Στοιχεία"_s, u"Ενέργειες"_s});
    QCOMPARE(fixture.control().GetTabByCaption(u"Ενέργειες"_s, false), fixture.page(1));
    // The flag ignores case, and without it the capitals must not match. Greek letters make sure
    // that folding goes beyond ASCII; a caption that is not there gives null either way.
    QCOMPARE(fixture.control().GetTabByCaption(u"ΕΝΈΡΓΕΙΕΣ"_s, false), nullptr);
    QCOMPARE(fixture.control().GetTabByCaption(u"ενέργειες"_s, true), fixture.page(1));
    QCOMPARE(fixture.control().GetTabByCaption(u"Άλλο"_s, true), nullptr);
}

QTEST_MAIN(TestPageControlGeometry)
#include "tst_PageControlGeometry.moc"
