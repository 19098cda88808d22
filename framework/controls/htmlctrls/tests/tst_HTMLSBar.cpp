/*
 * Checks a status bar made of panels: how parts are laid out and hit, what they paint, how texts
 * and animation advance, and where clicks, links and hints go. Most tests open a BarWindow, add
 * panels through addPanel, then call the bar or send it events. Nothing waits for real time: the
 * tests call Tick() themselves and can replace the clock and the lock key states. Painting is
 * checked by counting colours in a grabbed image.
 */
#include "Oxal_DateTime.h"
#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanel.h"
#include "Oxal_HTMLStatusPanels.h"
#include "Oxal_ImageList.h"
#include "Oxal_KeyStates.h"
#include "Oxal_LinkOpener.h"

#include "ControlPixels.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QUrl>

#include <stdexcept>

namespace {

// The expected right edges are calculated from this width, since the last panel fills whatever the
// others leave.
constexpr int kBarWidth = 400;
constexpr int kBarTop = 40;

// A window with a bar across its bottom, shown on the offscreen screen.
class BarWindow
{
public:
    BarWindow()
    {
        m_window.resize(kBarWidth, 60);
        m_bar = new TOxalHTMLSBar(&m_window);
        m_bar->setGeometry(0, kBarTop, kBarWidth, 19);
        // The grip takes room at the right end; without it the last panel reaches the edge of the
        // bar.
        m_bar->SetSizeGrip(false);
        // A fixed font and size keep text widths, and the pixel counts that rest on them,
        // independent of the desktop's settings.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(9);
        m_bar->setFont(font);
        m_window.show();
    }

    TOxalHTMLSBar &bar() { return *m_bar; }
    QWidget &window() { return m_window; }

    // The panel stays with the bar's collection; the pointer is for changing it later. The given
    // width is a request: the last panel is shown wider, so tests that need an exact width add
    // another panel after it.
    TOxalHTMLStatusPanel *addPanel(TOxalHTMLStatusPanelStyle style, int width = 50, const QString &text = {})
    {
        TOxalHTMLStatusPanel *panel = m_bar->Panels().Add();
        panel->SetStyle(style);
        panel->SetWidth(width);
        panel->SetText(text);
        return panel;
    }

    // Paints the bar at once into a 32-bit image without transparency, so that its pixels can be
    // compared directly with qRgb() values.
    QImage image() { return m_bar->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private:
    QWidget m_window;
    // Owned by the window as its child.
    TOxalHTMLSBar *m_bar;
};

// The colour of the dark edge of a lowered part.
QRgb shadow(const QWidget &widget) { return widget.palette().color(QPalette::Dark).rgb(); }

} // namespace

// Each test has its own bar. The link opener and the tool tip belong to the whole program, so the
// tests that touch them put them back or hide them at the end.
class tst_HTMLSBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noPanelsShowOneEmptyPart();
    void lastPanelReachesRightEdge();
    void atMost128PanelsAreShown();
    void clickOutsideEveryPanelReportsMinusOne();
    void panelClicksByButton();
    void timePanelChangesOncePerSecond();
    void datePanelUsesDateFormat();
    void tickCounterWrapsAfterTen();
    void blinkingTextShowsInSecondHalf();
    void animationAdvancesByDelay_data();
    void animationAdvancesByDelay();
    void negativeAnimationDelayIsIgnored();
    void lockKeyPanelsFollowKeyStates();
    void plainTextPanelDrawnByBarUnlessDisabled();
    void progressPanelDrawsGauge();
    void htmlPanelAnchors();
    void actionHintGoesToFirstPanelOrSimpleText();
    void actionHintLeftToOnHint();
    void panelIndexOutsideRaises();
    void imageIndexesFillWithMinusOne();
    void assignCopiesSettings();
    void ownFontEndsSystemFont();
    void simplePanelShowsSimpleText();
    void imagePanelsDrawTheirImages();
    void sizeGripOnlyInResizableWindow();
    void hintOfPanelUnderPointer();
    void flippingReversesPanels();
};

void tst_HTMLSBar::noPanelsShowOneEmptyPart()
{
    BarWindow window;
    // A bar without panels still draws a frame. Of its 400 columns the top edge takes 399 in the
    // dark colour, and the last column belongs to the light right side.
    const QImage image = window.image();
    // One lowered part across the whole bar: its top edge runs to the right
    // edge, where the lit side of the frame turns down.
    QCOMPARE(countColour(image, QRect(0, 2, kBarWidth, 1), shadow(window.bar())), kBarWidth - 1);
    QCOMPARE(image.pixel(kBarWidth - 1, 10), window.bar().palette().color(QPalette::Light).rgb());
    // The empty part is no panel, so no point in it has an index.
    QCOMPARE(window.bar().GetPanel(10), -1);
    QCOMPARE(window.bar().GetPanel(kBarWidth - 1), -1);
}

void tst_HTMLSBar::lastPanelReachesRightEdge()
{
    BarWindow window;
    window.addPanel(psText, 50);
    window.addPanel(psText, 30);
    const QRect last = window.bar().PanelRect(1);
    // The first part is 50 wide and a gap of two follows, so the second starts at 52. It asked for
    // 30 but gets 400 - 52 = 348, up to the right edge.
    QCOMPARE(last.left(), 52);
    QCOMPARE(last.left() + last.width(), kBarWidth);
    QCOMPARE(window.bar().GetPanel(kBarWidth - 1), 1);
    const QImage image = window.image();
    QCOMPARE(image.pixel(kBarWidth - 3, 2), shadow(window.bar()));
}

void tst_HTMLSBar::atMost128PanelsAreShown()
{
    BarWindow window;
    // The panels are one pixel wide so that 128 of them fit: with the gap of two, panel 127 starts
    // at 127 * 3 = 381.
    for (int i = 0; i < 130; ++i)
        window.addPanel(psText, 1);
    // The two surplus panels stay in the collection but get an empty rectangle. The last one
    // shown, 127, stretches to the right edge in their place.
    QCOMPARE(window.bar().Panels().Count(), 130);
    QVERIFY(!window.bar().PanelRect(127).isEmpty());
    QVERIFY(window.bar().PanelRect(128).isEmpty());
    QCOMPARE(window.bar().PanelRect(127).left() + window.bar().PanelRect(127).width(), kBarWidth);
    QCOMPARE(window.bar().GetPanel(kBarWidth - 1), 127);
}

void tst_HTMLSBar::clickOutsideEveryPanelReportsMinusOne()
{
    BarWindow window;
    QSignalSpy clicks(&window.bar(), &TOxalHTMLSBar::OnPanelClick);
    QTest::mouseClick(&window.bar(), Qt::LeftButton, {}, QPoint(100, 10));
    // The second part starts at 52 and the first still takes x = 50, as the next test shows, which
    // leaves x = 51 to neither.
    window.addPanel(psText, 50);
    window.addPanel(psText, 50);
    // Between the parts.
    QTest::mouseClick(&window.bar(), Qt::LeftButton, {}, QPoint(51, 10));
    // A click that misses is still reported, with -1 as its index, both on a bar without panels
    // and between two parts.
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(0).at(0).toInt(), -1);
    QCOMPARE(clicks.at(1).at(0).toInt(), -1);
}

void tst_HTMLSBar::panelClicksByButton()
{
    BarWindow window;
    window.addPanel(psText, 50);
    window.addPanel(psText, 50);
    QSignalSpy clicks(&window.bar(), &TOxalHTMLSBar::OnPanelClick);
    QSignalSpy rightClicks(&window.bar(), &TOxalHTMLSBar::OnPanelRightClick);
    QSignalSpy doubleClicks(&window.bar(), &TOxalHTMLSBar::OnPanelDblClick);
    // x = 50 is the last column that still counts for panel 0.
    QTest::mouseClick(&window.bar(), Qt::LeftButton, {}, QPoint(50, 10));
    // Far beyond the requested widths, yet inside panel 1, because the last panel runs to the
    // right edge.
    QTest::mouseClick(&window.bar(), Qt::RightButton, {}, QPoint(300, 10));
    QTest::mouseDClick(&window.bar(), Qt::LeftButton, {}, QPoint(60, 10));
    // The double click sends presses of its own and may raise further clicks, so the first entry
    // is checked and not the count.
    QCOMPARE(clicks.first().at(0).toInt(), 0);
    QCOMPARE(rightClicks.count(), 1);
    QCOMPARE(rightClicks.first().at(0).toInt(), 1);
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(doubleClicks.first().at(0).toInt(), 1);
}

void tst_HTMLSBar::timePanelChangesOncePerSecond()
{
    BarWindow window;
    // A date-time is a number of days, so the time of day is added to the date as a fraction.
    TDateTime now = Oxal_EncodeDate(2026, 12, 15) + Oxal_EncodeTime(10, 20, 30, 0);
    // The clock reads the variable by reference; moving it on in the loop moves the bar's time.
    window.bar().SetClock([&now] { return now; });
    TOxalHTMLStatusPanel *panel = window.addPanel(psTime, 80);
    QStringList shown;
    // Thirty ticks of 100 ms run from 10:20:30.0 to 10:20:32.9 and so may show three different
    // texts.
    for (int tick = 0; tick < 30; ++tick) {
        window.bar().Tick();
        // Texts are kept when they differ from the one before, so a time that jumped back would
        // appear as an extra entry.
        if (shown.isEmpty() || shown.last() != panel->Text())
            shown << panel->Text();
        now += 100.0 / Oxal_MSecsPerDay;
    }
    QCOMPARE(shown, QStringList({QStringLiteral("10:20:30"), QStringLiteral("10:20:31"), QStringLiteral("10:20:32")}));
}

void tst_HTMLSBar::datePanelUsesDateFormat()
{
    BarWindow window;
    window.bar().SetClock([] { return Oxal_EncodeDate(2026, 3, 7) + Oxal_EncodeTime(10, 20, 30, 0); });
    TOxalHTMLStatusPanel *panel = window.addPanel(psDate, 80);
    window.bar().Tick();
    // The format used when none is set: month first, with leading zeros.
    QCOMPARE(panel->Text(), QStringLiteral("03/07/2026"));
    panel->SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    // The text is rebuilt by a tick, now with the new format, in which mm stands for the month.
    window.bar().Tick();
    QCOMPARE(panel->Text(), QStringLiteral("07.03.2026"));
}

void tst_HTMLSBar::tickCounterWrapsAfterTen()
{
    BarWindow window;
    QList<int> counts;
    for (int i = 0; i < 12; ++i) {
        // Read before each tick, so the list starts at 0. The counter runs through eleven values,
        // 0 to 10, and the twelfth reading is 0 again.
        counts << window.bar().TimerCount();
        window.bar().Tick();
    }
    QCOMPARE(counts, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
}

void tst_HTMLSBar::blinkingTextShowsInSecondHalf()
{
    BarWindow window;
    TOxalHTMLStatusPanel *panel = window.addPanel(psHTML, 200, QStringLiteral("<blink>ΠΡΟΣΟΧΗ</blink>"));
    // On white, any pixel of another colour is ink from the text.
    panel->SetColor(0xFFFFFF);
    // Two pixels less on each side keep the frame out of the count.
    const QRect area = window.bar().PanelRect(0).adjusted(2, 2, -2, -2);
    QList<int> inkByCount;
    for (int count = 0; count <= 10; ++count) {
        // The image is taken before the tick, so the position in the list equals the tick counter:
        // the text is hidden from 0 to 5 and visible from 6 to 10.
        inkByCount << countNot(window.image(), area, qRgb(255, 255, 255));
        window.bar().Tick();
    }
    for (int count = 0; count <= 5; ++count)
        QVERIFY2(inkByCount.at(count) == 0, qPrintable(QString::number(count)));
    for (int count = 6; count <= 10; ++count)
        QVERIFY2(inkByCount.at(count) > 20, qPrintable(QString::number(count)));
}

void tst_HTMLSBar::animationAdvancesByDelay_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<QList<int>>("indexes");
    // With no delay each tick moves on by one, and after the third image, index 2, the first
    // follows again.
    QTest::newRow("every tick") << 0 << QList<int>({1, 2, 0, 1, 2, 0});
    // The first tick moves from 0 to 1 at once. Four ticks then pass without change, and the sixth
    // moves on to 2.
    QTest::newRow("every fifth tick") << 4 << QList<int>({1, 1, 1, 1, 1, 2});
}

void tst_HTMLSBar::animationAdvancesByDelay()
{
    QFETCH(int, delay);
    QFETCH(QList<int>, indexes);
    BarWindow window;
    TOxalImageList images(8, 8);
    // One plain colour per image, so that a pixel tells which index is drawn.
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QPixmap picture(8, 8);
        picture.fill(colour);
        images.Add(picture);
    }
    TOxalHTMLStatusPanel *panel = window.addPanel(psAnimation, 60);
    panel->SetAnimationImages(&images);
    panel->SetAnimated(true);
    panel->SetAnimationDelay(delay);
    QList<int> seen;
    for (int tick = 0; tick < indexes.size(); ++tick) {
        window.bar().Tick();
        seen << panel->AnimIndex();
    }
    QCOMPARE(seen, indexes);
    // The current image is drawn two pixels into the part.
    const QRect part = window.bar().PanelRect(0);
    // The first row ends at index 0 and expects red, the second at index 2 and expects blue.
    const QRgb expected = QColor(QList<QColor>({Qt::red, Qt::green, Qt::blue}).at(seen.last())).rgb();
    // Five pixels in at half height lies inside the 8 by 8 image, clear of the frame and the
    // inset.
    QCOMPARE(window.image().pixel(part.left() + 5, part.top() + part.height() / 2), expected);
}

void tst_HTMLSBar::negativeAnimationDelayIsIgnored()
{
    BarWindow window;
    TOxalHTMLStatusPanel *panel = window.addPanel(psAnimation);
    panel->SetAnimationDelay(3);
    // A negative value is dropped altogether: the earlier delay of 3 stays and is not set to 0.
    panel->SetAnimationDelay(-1);
    QCOMPARE(panel->AnimationDelay(), 3);
}

void tst_HTMLSBar::lockKeyPanelsFollowKeyStates()
{
    BarWindow window;
    TOxalKeyStates keys;
    // Takes the lock states from this object instead of the keyboard, so the test can switch them.
    window.bar().SetKeyStates(&keys);
    TOxalHTMLStatusPanel *num = window.addPanel(psNumLock);
    TOxalHTMLStatusPanel *caps = window.addPanel(psCapsLock);
    TOxalHTMLStatusPanel *scroll = window.addPanel(psScrollLock);
    keys.Set(lkCapsLock, true);
    keys.Set(lkScrollLock, true);
    window.bar().Tick();
    // A lock that is off shows as an empty text.
    QCOMPARE(num->Text(), QString());
    QCOMPARE(caps->Text(), QStringLiteral("CAP"));
    QCOMPARE(scroll->Text(), QStringLiteral("SCRL"));
    // Num lock goes on and caps lock off before one tick, so both directions of the change are
    // covered.
    keys.Set(lkNumLock, true);
    keys.Set(lkCapsLock, false);
    window.bar().Tick();
    QCOMPARE(num->Text(), QStringLiteral("NUM"));
    QCOMPARE(caps->Text(), QString());
}

void tst_HTMLSBar::plainTextPanelDrawnByBarUnlessDisabled()
{
    BarWindow window;
    TOxalHTMLStatusPanel *panel = window.addPanel(psText, 200, QStringLiteral("ΜΜΜΜΜΜ"));
    window.addPanel(psText, 50);
    int drawn = 0;
    // Counts how often a panel is handed to a handler for drawing. An enabled text panel is drawn
    // without that.
    QObject::connect(&window.bar(), &TOxalHTMLSBar::OnDrawPanel, &window.bar(),
                     [&drawn](TOxalHTMLSBar *, TOxalHTMLStatusPanel *, QPainter &, const QRect &) { ++drawn; });
    window.image();
    QCOMPARE(drawn, 0);
    // Disabling the first panel changes how it is drawn: each paint now raises OnDrawPanel once
    // for it, while the second, still enabled, adds nothing.
    panel->SetEnabled(false);
    window.image();
    QCOMPARE(drawn, 1);

    // A second bar without a handler shows what a disabled panel looks like by default: its text
    // appears in light gray, a colour absent while the panel was enabled.
    BarWindow plain;
    TOxalHTMLStatusPanel *disabled = plain.addPanel(psText, 200, QStringLiteral("ΜΜΜΜΜΜ"));
    const QRect area = plain.bar().PanelRect(0);
    QCOMPARE(countColour(plain.image(), area, qRgb(0xC0, 0xC0, 0xC0)), 0);
    disabled->SetEnabled(false);
    QVERIFY(countColour(plain.image(), area, qRgb(0xC0, 0xC0, 0xC0)) > 10);
}

void tst_HTMLSBar::progressPanelDrawsGauge()
{
    BarWindow window;
    TOxalHTMLStatusPanel *panel = window.addPanel(psProgress, 120);
    window.addPanel(psText, 50);
    // Without gradient and percentage text the filled part is one solid red that can be counted.
    // At the starting position there is none of it.
    panel->Progress().SetShowGradient(false);
    panel->Progress().SetCompletionSmooth(true);
    panel->Progress().SetShowPercentage(false);
    const QRect part = window.bar().PanelRect(0);
    QCOMPARE(countColour(window.image(), part, qRgb(255, 0, 0)), 0);
    panel->Progress().SetPosition(100);
    QVERIFY(countColour(window.image(), part, qRgb(255, 0, 0)) > 100);
}

void tst_HTMLSBar::htmlPanelAnchors()
{
    BarWindow window;
    window.addPanel(psHTML, 150, QStringLiteral("<a href=\"ΥΠΟΘΕΣΗ:12\">Υπόθεση</a>"));
    window.addPanel(psHTML, 150, QStringLiteral("<a href=\"http://tavrion.gr\">Σελίδα</a>"));
    QList<QUrl> opened;
    // Collects the addresses that would be opened, so no browser starts during the test.
    const TOxalLinkOpener previous = Oxal_SetLinkOpener([&opened](const QUrl &url) { opened << url; });
    QSignalSpy anchors(&window.bar(), &TOxalHTMLSBar::OnAnchorClick);
    // Eight pixels into the part lies on the link's text; 140 pixels in, used further down, is
    // past the end of it.
    const QPoint onFirst(window.bar().PanelRect(0).left() + 8, 10);
    QCOMPARE(window.bar().AnchorAt(onFirst), QStringLiteral("ΥΠΟΘΕΣΗ:12"));
    QTest::mouseClick(&window.bar(), Qt::LeftButton, {}, onFirst);
    QTest::mouseClick(&window.bar(), Qt::LeftButton, {}, QPoint(window.bar().PanelRect(1).left() + 8, 10));
    QTest::mouseClick(&window.bar(), Qt::LeftButton, {}, QPoint(window.bar().PanelRect(0).left() + 140, 10));
    // Put back before the checks, because a failing QCOMPARE leaves the function and the opener
    // would then refer to a list that is gone.
    Oxal_SetLinkOpener(previous);
    // Each link goes one way: the web address to the opener, the other text to OnAnchorClick. The
    // third click, beside the text, goes nowhere.
    QCOMPARE(anchors.count(), 1);
    QCOMPARE(anchors.first().at(0).toString(), QStringLiteral("ΥΠΟΘΕΣΗ:12"));
    QCOMPARE(opened, QList<QUrl>({QUrl(QStringLiteral("http://tavrion.gr"))}));

    QSignalSpy entered(&window.bar(), &TOxalHTMLSBar::OnAnchorEnter);
    QSignalSpy left(&window.bar(), &TOxalHTMLSBar::OnAnchorExit);
    // Moving onto the link gives the hand cursor and one enter signal; moving off it inside the
    // same panel restores the arrow and gives one exit signal.
    QTest::mouseMove(&window.bar(), onFirst);
    QCOMPARE(window.bar().cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&window.bar(), QPoint(window.bar().PanelRect(0).left() + 140, 10));
    QCOMPARE(window.bar().cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
    // The exit signal carries an empty text, not the link that was left.
    QVERIFY(left.first().at(0).toString().isEmpty());
}

void tst_HTMLSBar::actionHintGoesToFirstPanelOrSimpleText()
{
    BarWindow window;
    // Hints are refused until SetAutoHint(true) is called.
    QVERIFY(!window.bar().ShowActionHint(QStringLiteral("Άνοιγμα")));
    window.bar().SetAutoHint(true);
    QVERIFY(window.bar().ShowActionHint(QStringLiteral("Άνοιγμα")));
    // Without panels the hint has no panel to go to and becomes the simple text; once panels
    // exist, the first one takes it.
    QCOMPARE(window.bar().SimpleText(), QStringLiteral("Άνοιγμα"));
    TOxalHTMLStatusPanel *first = window.addPanel(psText);
    window.addPanel(psText);
    QVERIFY(window.bar().ShowActionHint(QStringLiteral("Αποθήκευση")));
    QCOMPARE(first->Text(), QStringLiteral("Αποθήκευση"));
    // Hints of the window's actions arrive as status tips.
    QStatusTipEvent tip(QStringLiteral("Εκτύπωση"));
    // Sent to the window and not to the bar, so the bar has to pick up the tips of its window.
    QCoreApplication::sendEvent(&window.window(), &tip);
    QCOMPARE(first->Text(), QStringLiteral("Εκτύπωση"));
}

void tst_HTMLSBar::actionHintLeftToOnHint()
{
    BarWindow window;
    TOxalHTMLStatusPanel *first = window.addPanel(psText, 50, QStringLiteral("πριν"));
    window.bar().SetAutoHint(true);
    // The spy counts as a listener on OnHint. With one connected the bar passes the hint on,
    // returns false and leaves the panel's text alone.
    QSignalSpy hints(&window.bar(), &TOxalHTMLSBar::OnHint);
    QVERIFY(!window.bar().ShowActionHint(QStringLiteral("Άνοιγμα")));
    QCOMPARE(hints.count(), 1);
    QCOMPARE(first->Text(), QStringLiteral("πριν"));
}

void tst_HTMLSBar::panelIndexOutsideRaises()
{
    BarWindow window;
    window.addPanel(psText);
    // With one panel, 0 is the only valid index. Both sides of the range raise an exception
    // instead of giving a null pointer.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, window.bar().Panels().Items(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, window.bar().Panels().Items(-1));
}

void tst_HTMLSBar::imageIndexesFillWithMinusOne()
{
    BarWindow window;
    TOxalHTMLStatusPanel *panel = window.addPanel(psImageList);
    // Setting position 2 in an empty list makes it three long, and the skipped positions 0 and 1
    // are filled with -1.
    panel->SetImageIndexes(2, 7);
    QCOMPARE(panel->ImageCount(), 3);
    QCOMPARE(panel->GetImageIndexes(0), -1);
    QCOMPARE(panel->GetImageIndexes(2), 7);
    // Reading past the end also gives -1, so -1 alone does not tell an unset position from a
    // missing one.
    QCOMPARE(panel->GetImageIndexes(3), -1);
    panel->ClearImageIndexes();
    QCOMPARE(panel->ImageCount(), 0);
}

void tst_HTMLSBar::assignCopiesSettings()
{
    BarWindow window;
    TOxalHTMLStatusPanel *source = window.addPanel(psProgress, 77, QStringLiteral("κείμενο"));
    source->SetHint(QStringLiteral("υπόδειξη"));
    source->SetColor(0x123456);
    source->Progress().SetPosition(40);
    // The one setting here that Assign does not carry over: the target keeps its own 0, as checked
    // last.
    source->SetKind(3);
    TOxalHTMLStatusPanel *target = window.addPanel(psText);
    // The target begins as a text panel of width 50, so each value compared below must have come
    // from the source.
    target->Assign(*source);
    QCOMPARE(target->Text(), QStringLiteral("κείμενο"));
    QCOMPARE(target->Width(), 77);
    QCOMPARE(target->Style(), psProgress);
    QCOMPARE(target->Hint(), QStringLiteral("υπόδειξη"));
    QCOMPARE(target->Color(), TOxalColor(0x123456));
    QCOMPARE(target->Progress().Position(), 40);
    QCOMPARE(target->Kind(), 0);
}

void tst_HTMLSBar::ownFontEndsSystemFont()
{
    TOxalHTMLSBar bar;
    QVERIFY(bar.UseSystemFont());
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(15);
    // Setting a font with the ordinary widget call is enough to switch the system font off.
    bar.setFont(font);
    QVERIFY(!bar.UseSystemFont());
    // Switching it on again also replaces the font set before; the flag is not all that changes.
    bar.SetUseSystemFont(true);
    QVERIFY(bar.UseSystemFont());
    QVERIFY(bar.font() != font);
}

void tst_HTMLSBar::simplePanelShowsSimpleText()
{
    BarWindow window;
    window.addPanel(psText, 50, QStringLiteral("Α"));
    // Set while the panels are still shown, so the first image must not contain this text yet.
    window.bar().SetSimpleText(QStringLiteral("ΜΜΜΜΜΜΜΜΜΜΜΜ"));
    const QImage panels = window.image();
    window.bar().SetSimplePanel(true);
    const QImage simple = window.image();
    QVERIFY(panels != simple);
    const QRgb text = window.bar().palette().color(QPalette::WindowText).rgb();
    // The panel's single letter sits at the left, well before x = 60. Text in this area can only
    // come from the long simple text.
    QVERIFY(countColour(simple, QRect(60, 3, 100, 14), text) > 20);
    QCOMPARE(countColour(panels, QRect(60, 3, 100, 14), text), 0);
}

void tst_HTMLSBar::imagePanelsDrawTheirImages()
{
    BarWindow window;
    // At 6 by 6, an image drawn in full gives exactly 36 pixels of its colour.
    TOxalImageList images(6, 6);
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green)}) {
        QPixmap picture(6, 6);
        picture.fill(colour);
        images.Add(picture);
    }
    window.bar().SetImages(&images);
    TOxalHTMLStatusPanel *image = window.addPanel(psImage, 60);
    image->SetImageIndex(1);
    TOxalHTMLStatusPanel *list = window.addPanel(psImageList, 60);
    list->SetImageIndexes(0, 0);
    list->SetImageIndexes(1, 1);
    // Keeps the image list panel from being the last one, which would be stretched.
    window.addPanel(psText);
    const QImage shown = window.image();
    QCOMPARE(countColour(shown, window.bar().PanelRect(0), qRgb(0, 255, 0)), 36);
    QCOMPARE(countColour(shown, window.bar().PanelRect(0), qRgb(255, 0, 0)), 0);
    QCOMPARE(countColour(shown, window.bar().PanelRect(1), qRgb(255, 0, 0)), 36);
    QCOMPARE(countColour(shown, window.bar().PanelRect(1), qRgb(0, 255, 0)), 36);
    // Two pixels in, vertically centred, then two more before the next image.
    const QRect part = window.bar().PanelRect(1);
    // One pixel of frame and two of inset put the first image at left + 3. Six pixels of image and
    // two of space put the next at left + 11. The height is centred inside the frame.
    QCOMPARE(shown.pixel(part.left() + 1 + 2, part.top() + 1 + (part.height() - 2 - 6) / 2), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(part.left() + 1 + 10, part.top() + 1 + (part.height() - 2 - 6) / 2), qRgb(0, 255, 0));
}

void tst_HTMLSBar::sizeGripOnlyInResizableWindow()
{
    BarWindow window;
    window.bar().SetSizeGrip(true);
    window.addPanel(psText, 50);
    const int withGrip = window.bar().PanelRect(0).width();
    // The grip takes its room from the last panel, and a point on it belongs to no panel.
    QVERIFY(withGrip < kBarWidth);
    QCOMPARE(window.bar().GetPanel(kBarWidth - 2), -1);
    // A window of fixed size cannot be resized, so a grip would have no use there.
    window.window().setFixedSize(window.window().size());
    // Off and on again, so that the bar settles the grip anew for the changed window. The panel
    // then has the full width although the grip is asked for.
    window.bar().SetSizeGrip(false);
    window.bar().SetSizeGrip(true);
    QCOMPARE(window.bar().PanelRect(0).width(), kBarWidth);
}

void tst_HTMLSBar::hintOfPanelUnderPointer()
{
    BarWindow window;
    window.addPanel(psText, 50)->SetHint(QStringLiteral("Ημερομηνία"));
    window.addPanel(psHTML, 50, QStringLiteral("<a href=\"ΣΤΟΧΟΣ\">ΜΜΜ</a>"));
    // Lets a link show its target as the hint; the second panel has no hint text of its own.
    window.bar().SetAnchorHint(true);
    // Sends the tool tip event directly instead of hovering and waiting, and gives an empty text
    // when no tip is visible.
    const auto hintAt = [&window](const QPoint &point) {
        QHelpEvent help(QEvent::ToolTip, point, window.bar().mapToGlobal(point));
        QCoreApplication::sendEvent(&window.bar(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hintAt(QPoint(10, 10)), QStringLiteral("Ημερομηνία"));
    QCOMPARE(hintAt(QPoint(window.bar().PanelRect(1).left() + 6, 10)), QStringLiteral("ΣΤΟΧΟΣ"));
    // The tool tip is shared by the whole program and must not stay visible after this test.
    QToolTip::hideText();
}

void tst_HTMLSBar::flippingReversesPanels()
{
    BarWindow window;
    window.addPanel(psText, 100, QStringLiteral("πρώτο"));
    window.addPanel(psTime, 60, QStringLiteral("δεύτερο"));
    window.addPanel(psHTML, 50, QStringLiteral("τρίτο"));
    window.bar().FlipChildren();
    const TOxalHTMLStatusPanels &panels = window.bar().Panels();
    QCOMPARE(panels.Items(0)->Text(), QStringLiteral("τρίτο"));
    QCOMPARE(panels.Items(0)->Style(), psHTML);
    // The former last panel asked for 50 but is given the width it was shown with: 400 - 100 - 60
    // = 240. The other two keep 60 and 100, so the bar stays filled.
    QCOMPARE(panels.Items(0)->Width(), kBarWidth - 160);
    QCOMPARE(panels.Items(1)->Text(), QStringLiteral("δεύτερο"));
    QCOMPARE(panels.Items(2)->Text(), QStringLiteral("πρώτο"));
    QCOMPARE(panels.Items(2)->Width(), 100);
    window.bar().SetSimplePanel(true);
    // With the simple text showing, flipping does nothing; a second flip would otherwise have
    // brought the first panel back to the front.
    window.bar().FlipChildren();
    QCOMPARE(panels.Items(0)->Text(), QStringLiteral("τρίτο"));
}

// The widgets need the QApplication created here, and the generated moc code follows the class it
// belongs to.
QTEST_MAIN(tst_HTMLSBar)
#include "tst_HTMLSBar.moc"
