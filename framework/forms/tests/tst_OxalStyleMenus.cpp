/*
 * Tests how TOxalStyle measures and paints menu items, menus, menu bars and tool bars. Most
 * painting tests use TMenusTestPainter, which hands a single QAction to MenueDrawItem on a picture
 * of its own, and compare chosen pixels with shades computed from clBtnFace and clHighlight. Tests
 * of layout, frames and style changes build real menus or bars, activate the painter and, where
 * geometry matters, wait until the window is exposed. Items drawn alone pick up changed settings
 * at the next draw, while sets that decide what is taken need the painter switched off and on.
 */
#include "OxalStyle.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_Menus.h"
#include "Oxal_StdCtrls.h"
#include "Oxal_UCSet.h"

#include <QActionGroup>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A pop-up menu whose item options a test can build.
class TStyleTestMenu : public TOxalPopupMenu
{
public:
    using TOxalPopupMenu::TOxalPopupMenu;
    using TOxalPopupMenu::initStyleOption;
};

QRgb menusTestRgb(TColor color)
{
    return Oxal_ToQColor(color).rgb();
}

// The icon has a single size, so the glyph the painter measures and draws is the one given here.
QIcon menusTestIcon(int size, Qt::GlobalColor color)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A red square of 10 pixels on a clear 16-pixel glyph.
QIcon menusTestShapedIcon()
{
    // A new pixmap has undefined contents, so it is cleared first. The red then covers pixels 3 to
    // 12 both ways and leaves a clear margin of three, through which the background or a shadow
    // can be seen.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter canvas(&pixmap);
    canvas.fillRect(3, 3, 10, 10, Qt::red);
    return QIcon(pixmap);
}

// Uses the menu font from the settings, the one the painter measures items with, so expected
// heights follow the font of the machine.
int menusTestTextHeight(const TOxalStyle &painter)
{
    return QFontMetrics(painter.XPSettings()->Font()).height();
}

// A window with an active painter; items are drawn alone onto a picture.
struct TMenusTestPainter
{
    TMenusTestPainter()
        : painter(new TOxalStyle(&window))
    {
        // Activated at once, because MeasureItem leaves its arguments alone while the painter is
        // inactive.
        painter->SetActive(true);
    }

    // Draws into a rectangle of 200 by 24, to which the pixel positions in the tests refer. The
    // magenta ground matches none of the expected colours, so a spot left unpainted fails a
    // comparison. The last argument of MenueDrawItem is false for an item of a pop-up menu and
    // true for one on a menu bar.
    QImage draw(QAction *item, bool selected)
    {
        QImage image(200, 24, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter canvas(&image);
        painter->MenueDrawItem(item, canvas, QRect(0, 0, 200, 24), selected, false);
        return image;
    }

    QWidget window;
    TOxalStyle *painter;
};

// Looks for an exact match, so blended pixels at the edges of letters do not count.
bool menusTestHasColor(const QImage &image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

bool menusTestBlank(const QImage &image, const QRect &area, QRgb background)
{
    // QRect::bottom() and right() name the last row and column inside the area, hence the
    // comparison with <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                return false;
    return true;
}

TStyleTestMenu *menusTestShown(TStyleTestMenu *menu)
{
    // popup() returns at once, unlike exec(), so the test keeps control while the menu is open. A
    // menu not exposed within a minute gives a null pointer, which fails the caller's QVERIFY.
    menu->popup(QPoint(100, 100));
    if (!QTest::qWaitForWindowExposed(menu, 60000))
        return nullptr;
    return menu;
}

} // namespace

class TestOxalStyleMenus : public QObject
{
    Q_OBJECT

private slots:
    void measure_data();
    void measure();
    void measureNeverLowersWidth();
    void measureOnlyWhileActive();
    void shownMenuMeasures();
    void shownMenuHoldsItsLongestCaption();
    void selectedItem();
    void selectedInShownMenu();
    void disabledItem();
    void idleGlyphDimmed();
    void checkedWithoutGlyph();
    void checkedWithGlyph();
    void shortcutText();
    void lowColorDepth();
    void tag999Item();
    void tag999Menu();
    void ownDrawHandler();
    void laterSubMenusTaken();
    void flatMenuFrame();
    void toolBarDividers();
    void toolBarCaptionsFitTheDrawingFont();
    void toolBarCheckedButton();
    void selectedBarItem();
    void selectedBarItemLowDepth();
    void gradientBackground();
    void toolBarBand();
    void contrastTextColor_data();
    void contrastTextColor();
};

void TestOxalStyleMenus::measure_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("proposed");
    QTest::addColumn<int>("expected");
    // Needed only for the font in its default settings, so it gets no form.
    TOxalStyle painter(nullptr);
    const int text = menusTestTextHeight(painter);
    // An ordinary item is three quarters of the text height taller than its text. nearbyint rounds
    // halves to the even number by default: a text height of 18 gives 13.5, rounded to 14, and so
    // 32, while 14 gives 10.5, rounded to 10, and so 24.
    const int ordinary = text + int(std::nearbyint(text * 0.75));
    // Separators and titles have fixed heights and override the proposal even when it is larger:
    // 40 becomes 4, and 60 becomes the text height plus 2.
    QTest::newRow("separator, low proposal") << 0 << 0 << 1 << 4;
    QTest::newRow("separator, high proposal") << 0 << 0 << 40 << 4;
    QTest::newRow("title, high proposal") << 1 << 0 << 60 << text + 2;
    QTest::newRow("ordinary") << 2 << 0 << 1 << ordinary;
    // For ordinary items the proposal is a lower bound: a larger one is kept.
    QTest::newRow("ordinary, high proposal") << 2 << 0 << 60 << 60;
    // A glyph needs its own height plus 6, that is 40 + 6 = 46 or 8 + 6 = 14, and the larger of
    // this and the text's height wins.
    QTest::newRow("ordinary, tall glyph") << 2 << 40 << 1 << qMax(ordinary, 46);
    QTest::newRow("ordinary, small glyph") << 2 << 8 << 1 << qMax(ordinary, 14);
}

void TestOxalStyleMenus::measure()
{
    QFETCH(int, kind);
    QFETCH(int, glyph);
    QFETCH(int, proposed);
    TMenusTestPainter t;
    TOxalMenuItem item(kind == 0 ? QString() : u"Αναζήτηση υποθέσεων"_s);
    item.setSeparator(kind == 0);
    // An IntValue of 2048 marks the item as a title, which changes how it is measured.
    if (kind == 1)
        item.IntValue = 2048;
    if (glyph > 0)
        item.setIcon(menusTestIcon(glyph, Qt::red));
    int width = 10;
    int height = proposed;
    // Width and height go in as proposals and come back as results.
    t.painter->MeasureItem(&item, width, height, false);
    QTEST(height, "expected");
}

void TestOxalStyleMenus::measureNeverLowersWidth()
{
    TMenusTestPainter t;
    QAction item(u"Άνοιγμα"_s);
    item.setShortcut(QKeySequence(u"Ctrl+O"_s));
    const QFontMetrics metrics(t.painter->XPSettings()->Font());
    int width = 1;
    int height = 1;
    t.painter->MeasureItem(&item, width, height, false);
    // The expected width is that of caption and shortcut together, with three letters W as a
    // reserve, plus 5 pixels. Starting from a width of 1 makes sure that the computed value wins.
    QCOMPARE(width, metrics.horizontalAdvance(u"Άνοιγμα"_s + item.shortcut().toString(QKeySequence::NativeText) +
                                              u"WWW"_s) +
                        5);
    // A width that is already larger stays as it is, so the painter can widen an item but not
    // narrow it.
    width = 1000;
    t.painter->MeasureItem(&item, width, height, false);
    QCOMPARE(width, 1000);
}

void TestOxalStyleMenus::measureOnlyWhileActive()
{
    QWidget window;
    TOxalStyle painter(&window);
    QAction separator;
    separator.setSeparator(true);
    int width = 7;
    int height = 30;
    // The separator would get a height of 4 from an active painter; here both values must come
    // back untouched.
    painter.MeasureItem(&separator, width, height, false);
    QCOMPARE(width, 7);
    QCOMPARE(height, 30);
}

void TestOxalStyleMenus::shownMenuMeasures()
{
    QWidget window;
    auto *menu = new TStyleTestMenu(&window);
    auto *first = menu->addAction(u"Νέα υπόθεση"_s);
    auto *separator = menu->addSeparator();
    auto *title = new TOxalMenuItem(u"Εκτυπώσεις"_s, menu);
    title->IntValue = 2048;
    menu->addAction(title);
    TOxalStyle painter(&window);
    painter.SetActive(true);
    QVERIFY(menusTestShown(menu));
    const int text = menusTestTextHeight(painter);
    // The same heights as in the measure table, but read from the real layout, which shows that a
    // shown menu asks the painter for its measures.
    QCOMPARE(menu->actionGeometry(separator).height(), 4);
    QCOMPARE(menu->actionGeometry(title).height(), text + 2);
    QCOMPARE(menu->actionGeometry(first).height(), text + int(std::nearbyint(text * 0.75)));
    menu->close();
}

// The caption is drawn after the gutter, moved from it by 3 and led by a
// space; the longest one of a menu without shortcuts must still fit.
void TestOxalStyleMenus::shownMenuHoldsItsLongestCaption()
{
    QWidget window;
    auto *menu = new TStyleTestMenu(&window);
    menu->addAction(u"Όλα τα Περιεχόμενα"_s)->setCheckable(true);
    // The doubled ampersand is how a caption writes a literal one. It is drawn as a single
    // character, so the text measured below has just one.
    QAction *longest = menu->addAction(u"=> Αρχείο XLSX (Excel 2007 && Νεώτερο)"_s);
    TOxalStyle painter(&window);
    painter.SetActive(true);
    QVERIFY(menusTestShown(menu));
    const QFontMetrics metrics(painter.XPSettings()->Font());
    // With the default gutter of 24 the caption starts at 27, and its leading blank is measured
    // with it.
    const int drawn = painter.XPSettings()->IconWidth + 3 + metrics.horizontalAdvance(u" => Αρχείο XLSX (Excel 2007 & Νεώτερο)"_s);
    QVERIFY2(menu->actionGeometry(longest).width() >= drawn,
             qPrintable(u"%1 < %2"_s.arg(menu->actionGeometry(longest).width()).arg(drawn)));
    menu->close();
}

void TestOxalStyleMenus::selectedItem()
{
    TMenusTestPainter t;
    QAction item(u"Άνοιγμα"_s);
    const QImage image = t.draw(&item, true);
    const QRgb fill = menusTestRgb(Oxal_LightenColor(clHighlight, 68));
    const QRgb frame = menusTestRgb(clHighlight);
    QCOMPARE(image.pixel(150, 6), fill);
    // The frame leaves row 0 free and runs from row 1 to row 23, over the full width from column 0
    // to 199. Row 0 therefore still shows the menu's own colour.
    QCOMPARE(image.pixel(150, 1), frame);
    QCOMPARE(image.pixel(150, 23), frame);
    QCOMPARE(image.pixel(0, 12), frame);
    QCOMPARE(image.pixel(199, 12), frame);
    QCOMPARE(image.pixel(150, 0), menusTestRgb(Oxal_LightenColor(clBtnFace, 86)));
    const QImage idle = t.draw(&item, false);
    QCOMPARE(idle.pixel(150, 6), menusTestRgb(Oxal_LightenColor(clBtnFace, 86)));
    // Column 5 lies in the gutter, which is lightened by only 16 and so stands out darker than the
    // rest of the item with 86.
    QCOMPARE(idle.pixel(5, 6), menusTestRgb(Oxal_LightenColor(clBtnFace, 16)));
}

void TestOxalStyleMenus::selectedInShownMenu()
{
    QWidget window;
    auto *menu = new TStyleTestMenu(&window);
    menu->addAction(u"Νέα υπόθεση"_s);
    QAction *second = menu->addAction(u"Αναζήτηση"_s);
    TOxalStyle painter(&window);
    painter.SetActive(true);
    QVERIFY(menusTestShown(menu));
    // Selects the item without a pointer, so the grab below shows it highlighted.
    menu->setActiveAction(second);
    const QRect place = menu->actionGeometry(second);
    const QImage image = menu->grab().toImage();
    // Five pixels from the right edge lie beyond the short caption, so the plain fill is read. The
    // frame is again found one row below the top of the item.
    QCOMPARE(image.pixel(place.right() - 5, place.center().y()), menusTestRgb(Oxal_LightenColor(clHighlight, 68)));
    QCOMPARE(image.pixel(place.right() - 5, place.top() + 1), menusTestRgb(clHighlight));
    menu->close();
}

void TestOxalStyleMenus::disabledItem()
{
    TMenusTestPainter t;
    QAction item(menusTestIcon(16, Qt::red), u"Διαγραφή"_s);
    item.setEnabled(false);
    // Drawn as selected on purpose: a disabled item must show no trace of the highlight, neither
    // fill nor frame.
    const QImage image = t.draw(&item, true);
    QCOMPARE(image.pixel(150, 6), menusTestRgb(Oxal_LightenColor(clBtnFace, 86)));
    QVERIFY(!menusTestHasColor(image, menusTestRgb(clHighlight)));
    // The glyph is first greyed and then lightened by 40, in this order.
    QCOMPARE(image.pixel(10, 10), menusTestRgb(Oxal_LightenColor(Oxal_GrayColor(clRed, 10), 40)));
}

void TestOxalStyleMenus::idleGlyphDimmed()
{
    TMenusTestPainter t;
    QAction item(menusTestShapedIcon(), u"Εκτύπωση"_s);
    const QImage idle = t.draw(&item, false);
    // An idle glyph is lightened by the default DimLevel of 30, while the clear margin lets the
    // gutter show through.
    QCOMPARE(idle.pixel(10, 10), menusTestRgb(Oxal_LightenColor(clRed, 30)));
    QCOMPARE(idle.pixel(16, 16), menusTestRgb(Oxal_LightenColor(clBtnFace, 16)));
    // A selected glyph has its full colour and casts a shadow. The red square is 10 pixels wide,
    // so when (5, 5) is red it ends at column 14 at the latest, and (16, 16) can only belong to
    // the shadow.
    const QImage selected = t.draw(&item, true);
    QCOMPARE(selected.pixel(5, 5), menusTestRgb(clRed));
    const QRgb shadow = menusTestRgb(Oxal_DarkenColor(Oxal_LightenColor(clHighlight, 68), 50));
    QCOMPARE(selected.pixel(16, 16), shadow);
}

void TestOxalStyleMenus::checkedWithoutGlyph()
{
    TMenusTestPainter t;
    QAction item(u"Μόνο ενεργές"_s);
    item.setCheckable(true);
    item.setChecked(true);
    const QImage image = t.draw(&item, false);
    const QRgb border = menusTestRgb(clHighlight);
    // Without a glyph the check mark gets a small box of its own, from 7 to 16 both ways. Pixel 6
    // is still gutter, (9, 8) is the fill inside the box, and (8, 12) lies on the black tick.
    QCOMPARE(image.pixel(7, 10), border);
    QCOMPARE(image.pixel(16, 10), border);
    QCOMPARE(image.pixel(10, 7), border);
    QCOMPARE(image.pixel(10, 16), border);
    QCOMPARE(image.pixel(6, 10), menusTestRgb(Oxal_LightenColor(clBtnFace, 16)));
    QCOMPARE(image.pixel(9, 8), menusTestRgb(Oxal_LightenColor(clHighlight, 80)));
    QCOMPARE(image.pixel(8, 12), qRgb(0, 0, 0));
    // Without the check there must be no box; as the item is idle, nothing else may bring in the
    // highlight colour.
    item.setChecked(false);
    QVERIFY(!menusTestHasColor(t.draw(&item, false), border));
}

void TestOxalStyleMenus::checkedWithGlyph()
{
    TMenusTestPainter t;
    QAction item(menusTestIcon(16, Qt::red), u"Μόνο ενεργές"_s);
    item.setCheckable(true);
    item.setChecked(true);
    const QImage image = t.draw(&item, false);
    // With a glyph the checked state is shown by a frame around it, with sides at columns 1 and
    // 20, and the glyph keeps its full red instead of being dimmed.
    QCOMPARE(image.pixel(1, 12), menusTestRgb(clHighlight));
    QCOMPARE(image.pixel(20, 12), menusTestRgb(clHighlight));
    QCOMPARE(image.pixel(2, 20), menusTestRgb(Oxal_LightenColor(clHighlight, 80)));
    QCOMPARE(image.pixel(10, 10), menusTestRgb(clRed));
    // No tick is drawn over the glyph. The search stops at the gutter's width of 24, because the
    // caption to its right may contain black.
    QVERIFY(!menusTestHasColor(image.copy(0, 0, 24, 24), qRgb(0, 0, 0)));
}

void TestOxalStyleMenus::shortcutText()
{
    TMenusTestPainter t;
    QAction plain(u"Άνοιγμα"_s);
    QAction withShortcut(u"Άνοιγμα"_s);
    withShortcut.setShortcut(QKeySequence(u"Ctrl+O"_s));
    // The area lies right of the caption, as the first check proves: it is blank for the same
    // caption without a shortcut.
    const QRect shortcutArea(120, 2, 70, 20);
    const QRgb background = menusTestRgb(Oxal_LightenColor(clBtnFace, 86));
    QVERIFY(menusTestBlank(t.draw(&plain, false), shortcutArea, background));
    QVERIFY(!menusTestBlank(t.draw(&withShortcut, false), shortcutArea, background));
}

void TestOxalStyleMenus::lowColorDepth()
{
    TMenusTestPainter t;
    t.painter->SetColorDepth(8);
    // Own colours are needed here, since at this depth the system colours would give white for the
    // selection as well as for the checked areas.
    t.painter->XPSettings()->UseSystemColors = false;
    t.painter->XPSettings()->SelectColor = clRed;
    QAction item(u"Μόνο ενεργές"_s);
    // The selection colour is used without lightening. The box of a checked item is white when
    // idle and silver when selected, as in the 256-colour row of workingColors.
    QCOMPARE(t.draw(&item, true).pixel(150, 6), menusTestRgb(clRed));
    item.setCheckable(true);
    item.setChecked(true);
    QCOMPARE(t.draw(&item, false).pixel(9, 8), menusTestRgb(clWhite));
    QCOMPARE(t.draw(&item, true).pixel(9, 8), menusTestRgb(clSilver));
}

void TestOxalStyleMenus::tag999Item()
{
    QWidget window;
    auto *menu = new TStyleTestMenu(&window);
    QAction *kept = menu->addAction(u"Ρυθμίσεις"_s);
    // An action carries its tag in data(), where widgets and menus use the property "Tag".
    kept->setData(999);
    QAction *drawn = menu->addAction(u"Ρυθμίσεις"_s);
    TOxalStyle painter(&window);
    painter.SetActive(true);
    QVERIFY(menusTestShown(menu));
    // A fresh style of the same kind as the application's serves as the measure for an item the
    // painter should pass through.
    std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    // Both styles get the same option and draw on equal pictures of the menu's size, so the copied
    // item rectangles can be compared pixel by pixel.
    auto render = [menu](QStyle *style, QAction *action) {
        QStyleOptionMenuItem option;
        menu->initStyleOption(&option, action);
        option.rect = menu->actionGeometry(action);
        QImage image(menu->size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter canvas(&image);
        style->drawControl(QStyle::CE_MenuItem, &option, &canvas, menu);
        return image.copy(option.rect);
    };
    QCOMPARE(render(menu->style(), kept), render(base.get(), kept));
    // The second item has the same caption but no tag, so a difference here shows that the painter
    // does draw in this menu.
    QVERIFY(render(menu->style(), drawn) != render(base.get(), drawn));
    QStyleOptionMenuItem option;
    menu->initStyleOption(&option, kept);
    const QSize proposed(60, 18);
    // The tag covers measuring too: the proposed size must give the same result as in the plain
    // style.
    QCOMPARE(menu->style()->sizeFromContents(QStyle::CT_MenuItem, &option, proposed, menu),
             base->sizeFromContents(QStyle::CT_MenuItem, &option, proposed, menu));
    menu->close();
}

void TestOxalStyleMenus::tag999Menu()
{
    QWidget window;
    auto *kept = new TOxalPopupMenu(&window);
    // A tag on the menu itself keeps the whole menu out, so its style is not replaced. The menu
    // bar beside it shows that the painter was active.
    kept->setProperty("Tag", 999);
    kept->addAction(u"Α"_s);
    auto *bar = new TOxalMainMenu(&window);
    bar->addAction(u"Αρχείο"_s);
    TOxalStyle painter(&window);
    painter.SetActive(true);
    QCOMPARE(kept->style(), QApplication::style());
    QVERIFY(bar->style() != QApplication::style());
    painter.SetActive(false);
    QCOMPARE(bar->style(), QApplication::style());
}

void TestOxalStyleMenus::ownDrawHandler()
{
    QWidget window;
    auto *menu = new TStyleTestMenu(&window);
    auto *own = new TOxalMenuItem(u"Ενότητα"_s, menu);
    // The handler fills its whole rectangle with green, so one pixel is enough to tell who drew
    // the item.
    own->SetDrawHandler({150, 20}, [](QPainter &canvas, const QRect &rect, bool) {
        canvas.fillRect(rect, Qt::green);
    });
    menu->addAction(own);
    menu->addAction(u"Άνοιγμα"_s);
    // The geometry is looked up at each call, because the item may be laid out differently once
    // the painter measures it or stops doing so.
    auto ownPixel = [menu, own] {
        const QRect place = menu->actionGeometry(own);
        return menu->grab().toImage().pixel(place.right() - 3, place.center().y());
    };
    TOxalStyle painter(&window);
    painter.SetActive(true);
    QVERIFY(menusTestShown(menu));
    // By default an item's own handler is respected even in a menu the painter has taken.
    QCOMPARE(ownPixel(), qRgb(0, 255, 0));
    menu->close();
    painter.SetActive(false);
    // Changed while the painter is off, so the next activation finds the new value.
    painter.XPSettings()->OverrideOwnerDraw = true;
    painter.SetActive(true);
    QVERIFY(menusTestShown(menu));
    QCOMPARE(ownPixel(), menusTestRgb(Oxal_LightenColor(clBtnFace, 86)));
    menu->close();
    painter.SetActive(false);
    QVERIFY(menusTestShown(menu));
    // The handler must have survived: after switching off, the item is green again.
    QCOMPARE(ownPixel(), qRgb(0, 255, 0));
    menu->close();
}

void TestOxalStyleMenus::laterSubMenusTaken()
{
    QWidget window;
    auto *menu = new TStyleTestMenu(&window);
    menu->addAction(u"Άνοιγμα"_s);
    TOxalStyle painter(&window);
    painter.SetActive(true);
    // Added after activation, so the sub menu still has the application's style. Showing the
    // parent menu is what brings it in, and switching off must release it as well.
    auto *branch = new TOxalMenuItem(u"Πρόσφατα"_s, menu);
    branch->Add(new TOxalMenuItem(u"Υπόθεση 12/2024"_s, branch));
    menu->addAction(branch);
    QVERIFY(branch->menu()->style() == QApplication::style());
    QVERIFY(menusTestShown(menu));
    QVERIFY(branch->menu()->style() == menu->style());
    menu->close();
    painter.SetActive(false);
    QCOMPARE(branch->menu()->style(), QApplication::style());
}

void TestOxalStyleMenus::flatMenuFrame()
{
    QWidget window;
    auto *menu = new TStyleTestMenu(&window);
    menu->addAction(u"Άνοιγμα"_s);
    menu->addAction(u"Κλείσιμο"_s);
    TOxalStyle painter(&window);
    painter.XPSettings()->FlatMenu = true;
    painter.SetActive(true);
    QVERIFY(menusTestShown(menu));
    const QImage image = menu->grab().toImage();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // The flat menu has a thin dark left side and softer right and bottom sides. The last two
    // start away from the corners, so the upper right and lower left pixels keep the plain face
    // colour, which makes the menu look raised.
    QCOMPARE(image.pixel(0, 10), menusTestRgb(Oxal_DarkenColor(clBtnFace, 90)));
    QCOMPARE(image.pixel(right, 0), menusTestRgb(clBtnFace));
    QCOMPARE(image.pixel(0, bottom), menusTestRgb(clBtnFace));
    QCOMPARE(image.pixel(right, bottom / 2), menusTestRgb(Oxal_DarkenColor(clBtnFace, 76)));
    QCOMPARE(image.pixel(right / 2, bottom), menusTestRgb(Oxal_DarkenColor(clBtnFace, 76)));
    // The items start 3 pixels in, leaving room for the frame.
    QCOMPARE(menu->actionGeometry(menu->actions().first()).left(), 3);
    menu->close();
}

// The windows' font is smaller than the system's menu font the painter
// writes captions in: measured in the first, the captions would overlap.
void TestOxalStyleMenus::toolBarCaptionsFitTheDrawingFont()
{
    QWidget window;
    QFont small = window.font();
    // pointSize() is -1 for a font set in pixels, and max() then keeps the size at the smallest
    // valid value of 1.
    small.setPointSize(std::max(1, small.pointSize() - 2));
    window.setFont(small);
    auto *bar = new TOxalToolBar(&window);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *caption = bar->addAction(u"Αποενεργοποίηση Όλων των Κριτηρίων"_s);
    TOxalStyle painter(&window);
    painter.XPSettings()->UseSystemColors = true;
    painter.SetActive(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    const int drawn = QFontMetrics(painter.DrawingFont()).horizontalAdvance(caption->text());
    // Makes sure that the two fonts really differ in width; otherwise the check of the button
    // below could pass without the right font being measured.
    QVERIFY(drawn > QFontMetrics(small).horizontalAdvance(caption->text()));
    QVERIFY(bar->widgetForAction(caption)->sizeHint().width() > drawn);
}

void TestOxalStyleMenus::toolBarDividers()
{
    QWidget window;
    auto *bar = new TOxalToolBar(&window);
    bar->setGeometry(0, 0, 300, 30);
    bar->addAction(menusTestIcon(16, Qt::blue), u"Νέο"_s);
    // A separator without data is only a gap. A data value of 1, set below on the other one, asks
    // for a visible line.
    QAction *blank = bar->addSeparator();
    bar->addAction(menusTestIcon(16, Qt::blue), u"Άνοιγμα"_s);
    QAction *lined = bar->addSeparator();
    lined->setData(1);
    bar->addAction(menusTestIcon(16, Qt::blue), u"Εκτύπωση"_s);
    TOxalStyle painter(&window);
    painter.SetActive(true);
    window.move(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    const TColor barColor = Oxal_FromQColor(bar->palette().color(bar->backgroundRole()));
    // Each separator has a widget of its own in the bar, and its middle pixel lies on the line if
    // there is one.
    auto centre = [bar](QAction *separator) {
        QWidget *divider = bar->widgetForAction(separator);
        return divider->grab().toImage().pixel(divider->width() / 2, divider->height() / 2);
    };
    // The gap shows the bar's colour lightened by 16, while the line is the same colour darkened
    // by 30.
    QCOMPARE(centre(blank), menusTestRgb(Oxal_LightenColor(barColor, 16)));
    QCOMPARE(centre(lined), menusTestRgb(Oxal_DarkenColor(barColor, 30)));
}

void TestOxalStyleMenus::toolBarCheckedButton()
{
    QWidget window;
    auto *bar = new TOxalToolBar(&window);
    bar->setGeometry(0, 0, 300, 30);
    QAction *toggle = bar->addAction(menusTestIcon(16, Qt::blue), u"Φίλτρο"_s);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    TOxalStyle painter(&window);
    painter.SetActive(true);
    window.move(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    // The tool bar creates this button for the action, and the painter takes it along with the
    // bar. It must also be given back, as the last check shows.
    QWidget *button = bar->widgetForAction(toggle);
    const QImage image = button->grab().toImage();
    QCOMPARE(image.pixel(0, image.height() / 2), menusTestRgb(clHighlight));
    // Close to the lower left corner, inside the frame but clear of the glyph, so the plain fill
    // is read.
    QCOMPARE(image.pixel(2, image.height() - 3), menusTestRgb(Oxal_LightenColor(clHighlight, 80)));
    painter.SetActive(false);
    QCOMPARE(button->style(), QApplication::style());
}

void TestOxalStyleMenus::selectedBarItem()
{
    TMenusTestPainter t;
    QAction item(u"Αρχείο"_s);
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter canvas(&image);
    // The last argument draws the item as part of a menu bar, where the frame is narrower than the
    // item to leave room for a shadow.
    t.painter->MenueDrawItem(&item, canvas, QRect(0, 0, 60, 20), true, true);
    canvas.end();
    const QRgb fill = menusTestRgb(Oxal_LightenColor(clHighlight, 68));
    QCOMPARE(image.pixel(0, 10), menusTestRgb(clHighlight));
    QCOMPARE(image.pixel(30, 0), menusTestRgb(clHighlight));
    // The frame's right side is at column 52 of 60. Beyond it the shadow fades from 100 at column
    // 54 to 10 at column 58, and near the top of column 59 the bar's own colour remains.
    QCOMPARE(image.pixel(52, 10), menusTestRgb(clHighlight));
    QCOMPARE(image.pixel(30, 18), fill);
    QCOMPARE(image.pixel(54, 18), menusTestRgb(Oxal_DarkenColor(clBtnFace, 100)));
    QCOMPARE(image.pixel(58, 18), menusTestRgb(Oxal_DarkenColor(clBtnFace, 10)));
    QCOMPARE(image.pixel(59, 2), menusTestRgb(clBtnFace));
}

void TestOxalStyleMenus::selectedBarItemLowDepth()
{
    TMenusTestPainter t;
    t.painter->SetColorDepth(8);
    QAction item(u"Αρχείο"_s);
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter canvas(&image);
    t.painter->MenueDrawItem(&item, canvas, QRect(0, 0, 60, 20), true, true);
    canvas.end();
    // At 256 colours there is no fading shadow. The frame reaches column 57, followed by a solid
    // shadow two pixels wide in a single shade, which leaves the top row free.
    QCOMPARE(image.pixel(57, 10), menusTestRgb(clHighlight));
    QCOMPARE(image.pixel(58, 10), menusTestRgb(Oxal_DarkenColor(clBtnFace, 70)));
    QCOMPARE(image.pixel(59, 19), menusTestRgb(Oxal_DarkenColor(clBtnFace, 70)));
    QCOMPARE(image.pixel(58, 0), menusTestRgb(clBtnFace));
}

void TestOxalStyleMenus::gradientBackground()
{
    TMenusTestPainter t;
    t.painter->XPSettings()->Gradient = true;
    QAction item(u"Άνοιγμα"_s);
    const QImage image = t.draw(&item, false);
    const TColor back = Oxal_LightenColor(clBtnFace, 16);
    // The gradient starts with the gutter's shade at the left and gets lighter by column, but not
    // evenly: 0, 1 and 4 for the first three columns, and 96 at column 199.
    QCOMPARE(image.pixel(0, 5), menusTestRgb(back));
    QCOMPARE(image.pixel(1, 5), menusTestRgb(Oxal_LightenColor(back, 1)));
    QCOMPARE(image.pixel(2, 5), menusTestRgb(Oxal_LightenColor(back, 4)));
    QCOMPARE(image.pixel(199, 5), menusTestRgb(Oxal_LightenColor(back, 96)));
    t.painter->SetColorDepth(8);
    // At 256 colours the gradient setting has no effect, and the plain face colour is used.
    QCOMPARE(t.draw(&item, false).pixel(2, 5), menusTestRgb(clBtnFace));
}

void TestOxalStyleMenus::toolBarBand()
{
    QWidget window;
    auto *bar = new TOxalToolBar(&window);
    bar->setGeometry(0, 0, 300, 30);
    bar->addAction(menusTestIcon(16, Qt::blue), u"Νέο"_s);
    // Read before the painter is active, so the expected shade starts from the bar's own colour.
    const TColor barColor = Oxal_FromQColor(bar->palette().color(bar->backgroundRole()));
    TOxalStyle painter(&window);
    // The bar's background depends on this bit of XPControls. Column 290 of 300 lies well to the
    // right of the only button, so the bare band is read.
    painter.XPSettings()->XPControls &= ~(1u << xcControlbar);
    painter.SetActive(true);
    QVERIFY(bar->grab().toImage().pixel(290, 15) != menusTestRgb(Oxal_LightenColor(barColor, 6)));
    painter.SetActive(false);
    painter.XPSettings()->XPControls |= 1u << xcControlbar;
    painter.SetActive(true);
    QCOMPARE(bar->grab().toImage().pixel(290, 15), menusTestRgb(Oxal_LightenColor(barColor, 6)));
}

void TestOxalStyleMenus::contrastTextColor_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("light red and blue") << Oxal_RGB(200, 0, 160) << clMenuText;
    // A green of 201 counts as light, but the 200 in the last row does not, even with more red and
    // blue beside it. The first row is light without any green.
    QTest::newRow("light green") << Oxal_RGB(0, 201, 0) << clMenuText;
    // On a dark colour the text is not a fixed white but the colour itself, lightened by 90.
    QTest::newRow("dark") << Oxal_RGB(100, 200, 100) << Oxal_LightenColor(Oxal_RGB(100, 200, 100), 90);
}

void TestOxalStyleMenus::contrastTextColor()
{
    QFETCH(quint32, color);
    TMenusTestPainter t;
    QTEST(t.painter->ContrastTextColor(color), "expected");
}

QTEST_MAIN(TestOxalStyleMenus)
#include "tst_OxalStyleMenus.moc"
