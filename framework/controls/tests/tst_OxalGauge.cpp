/*
 * Checks the gauge's percent arithmetic, the text it chooses to show, and the pixels it paints.
 * The arithmetic tests use a bare gauge and read its state back. The pixel tests put a plain black
 * on white gauge in a window, grab it as an image and compare single pixels or whole images, often
 * with the text switched off so that only the shape remains. The last test counts paint events
 * instead, while the caption changes quickly.
 */
#include "ControlsTestSupport.h"
#include "OxalGauge.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"

using namespace Qt::StringLiterals;

namespace {

// The fixed RGB32 format makes each pixel an opaque value that can be compared directly with qRgb,
// whatever format the grab delivers.
QImage gaugeImage(TOxalGauge &gauge)
{
    return gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A bar without bevels, black on white, in a shown window.
struct TGaugeWindow
{
    // The window stays hidden here. Each test shows it when its own setup is ready.
    TGaugeWindow() : gauge(new TOxalGauge(&window))
    {
        gauge->SetBevel(bshNone);
        gauge->SetProgressBevel(bshNone);
        gauge->SetForeColor(clBlack);
        gauge->SetBackColor(clWhite);
        window.resize(300, 100);
    }
    // Must stay declared before gauge: members are initialised in this order, and the gauge is
    // given the address of this window. As its parent, the window also deletes the gauge.
    QWidget window;
    TOxalGauge *gauge;
};

// Counts from the left edge and stops at the first pixel that is not pure black, so a gap ends the
// count. The result is 0 when the first pixel is not black, and the image width when the whole row
// is.
int gaugeFilledColumns(const QImage &image, int row)
{
    int filled = 0;
    while (filled < image.width() && image.pixel(filled, row) == qRgb(0, 0, 0))
        ++filled;
    return filled;
}

} // namespace

class TestOxalGauge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void createdWithItsDefaults();
    void progressRule();
    void addProgressSteps();
    void emptyRangeShowsNothing();
    void shownText_data();
    void shownText();
    void percentOfALargeRange();
    void barFillsItsShareAndFollowsResizing();
    void textInvertsBothParts();
    void loweredBevelAroundTheBar();
    void pieAndNeedle_data();
    void pieAndNeedle();
    void aCaptionCountingManyStepsPaintsOnceAFrame();
};

void TestOxalGauge::initTestCase()
{
    pinGreekLocale();
}

void TestOxalGauge::createdWithItsDefaults()
{
    TOxalGauge gauge;
    QCOMPARE(gauge.size(), QSize(100, 18));
    QCOMPARE(gauge.Kind(), gkHorizontalBar);
    QCOMPARE(gauge.MinValue(), 0);
    QCOMPARE(gauge.MaxValue(), 100);
    // A new gauge reports -1, which differs from the 0 that Clear leaves behind in progressRule.
    QCOMPARE(gauge.PercentDone(), -1);
    QCOMPARE(gauge.Bevel(), bshNone);
    QCOMPARE(gauge.ProgressBevel(), bshLowered);
    QVERIFY(gauge.ShowText());
    QVERIFY(!gauge.ShowPercentSymbol());
    QCOMPARE(gauge.ForeColor(), clBlack);
    QCOMPARE(gauge.BackColor(), clBtnFace);
}

void TestOxalGauge::progressRule()
{
    TOxalGauge gauge;
    gauge.Prepare(0, 200, u"Εξαγωγή"_s);
    gauge.SetProgress(50);
    QCOMPARE(gauge.PercentDone(), 25);
    // A value outside the range is ignored, not clamped: 250 is above 200, so progress stays at 50
    // and not at 200. The same holds for -1, below the minimum.
    gauge.SetProgress(250);
    QCOMPARE(gauge.Progress(), 50);
    QCOMPARE(gauge.PercentDone(), 25);
    gauge.SetProgress(-1);
    QCOMPARE(gauge.Progress(), 50);
    // 51 of 200 is 25.5 %, and the fraction is cut off. With the maximum lowered to 100, the same
    // progress of 51 gives 51 % without another SetProgress.
    gauge.SetProgress(51);
    QCOMPARE(gauge.PercentDone(), 25);
    gauge.SetMaxValue(100);
    QCOMPARE(gauge.Progress(), 51);
    QCOMPARE(gauge.PercentDone(), 51);
    gauge.Clear();
    QCOMPARE(gauge.Caption(), QString());
    QCOMPARE(gauge.Progress(), 0);
    QCOMPARE(gauge.PercentDone(), 0);
}

void TestOxalGauge::addProgressSteps()
{
    TOxalGauge gauge;
    gauge.Prepare(0, 100, u"Χρεώσεις"_s);
    for (int i = 0; i < 3; ++i)
        gauge.AddProgress(10);
    QCOMPARE(gauge.Progress(), 30);
    QCOMPARE(gauge.PercentDone(), 30);
    // 30 + 71 would be 101, past the maximum, so the whole step is refused. 30 + 70 lands exactly
    // on 100, which is still allowed.
    gauge.AddProgress(71);
    QCOMPARE(gauge.Progress(), 30);
    QCOMPARE(gauge.PercentDone(), 30);
    gauge.AddProgress(70);
    QCOMPARE(gauge.PercentDone(), 100);
}

void TestOxalGauge::emptyRangeShowsNothing()
{
    TGaugeWindow w;
    w.gauge->SetShowPercentSymbol(true);
    // With equal limits the range is zero and cannot be divided by. The percent is then 0 and even
    // the caption stays hidden, so the images with and without text must match.
    w.gauge->Prepare(5, 5, u"Εξαγωγή"_s);
    QVERIFY(showAndActivate(w.window));
    QCOMPARE(w.gauge->PercentDone(), 0);
    QCOMPARE(w.gauge->ShownText(), QString());
    const QImage withText = gaugeImage(*w.gauge);
    w.gauge->SetShowText(false);
    QCOMPARE(gaugeImage(*w.gauge), withText);
}

void TestOxalGauge::shownText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("percentSymbol");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("text");
    QTest::newRow("caption and percent") << int(gkHorizontalBar) << true << 40 << u"Εξαγωγή 40%"_s;
    QTest::newRow("caption alone") << int(gkHorizontalBar) << false << 40 << u"Εξαγωγή"_s;
    // At 0 % the caption is dropped along with the percent. The modern pie row is the other
    // special case: it shows the percent without the caption, even with the symbol switched off.
    QTest::newRow("nothing at 0 %") << int(gkHorizontalBar) << true << 0 << QString();
    QTest::newRow("modern pie: the percent") << int(gkModernPie) << false << 40 << u"40%"_s;
    QTest::newRow("needle") << int(gkNeedle) << true << 7 << u"Εξαγωγή 7%"_s;
}

void TestOxalGauge::shownText()
{
    QFETCH(int, kind);
    QFETCH(bool, percentSymbol);
    QFETCH(int, progress);
    QFETCH(QString, text);
    TOxalGauge gauge;
    gauge.SetKind(TGaugeKind(kind));
    gauge.SetShowPercentSymbol(percentSymbol);
    gauge.Prepare(0, 100, u"Εξαγωγή"_s);
    gauge.SetProgress(progress);
    QCOMPARE(gauge.ShownText(), text);
    QVERIFY(!gauge.grab().isNull());
}

void TestOxalGauge::percentOfALargeRange()
{
    TOxalGauge gauge;
    // 1500000000 times 100 does not fit in a 32-bit int, so a percent worked out in plain int
    // would go wrong here.
    gauge.Prepare(0, 2000000000, QString());
    gauge.SetProgress(1500000000);
    QCOMPARE(gauge.PercentDone(), 75);
}

void TestOxalGauge::barFillsItsShareAndFollowsResizing()
{
    TGaugeWindow w;
    w.gauge->SetShowText(false);
    w.gauge->SetProgress(33);
    QVERIFY(showAndActivate(w.window));
    QImage image = gaugeImage(*w.gauge);
    // The gauge is 100 pixels wide and 18 high, so 33 % is 33 columns, and the rows are the top,
    // the middle and the last. At a width of 200 the same progress must fill 66 columns.
    for (int row : {0, 9, 17})
        QCOMPARE(gaugeFilledColumns(image, row), 33);
    QCOMPARE(image.pixel(99, 9), qRgb(255, 255, 255));
    w.gauge->resize(200, 30);
    image = gaugeImage(*w.gauge);
    QCOMPARE(image.size(), QSize(200, 30));
    for (int row : {0, 29})
        QCOMPARE(gaugeFilledColumns(image, row), 66);
    QCOMPARE(image.pixel(199, 29), qRgb(255, 255, 255));
}

void TestOxalGauge::textInvertsBothParts()
{
    TGaugeWindow w;
    w.gauge->setFont(QFont(u"DejaVu Sans"_s, 10, QFont::Bold));
    w.gauge->SetShowPercentSymbol(true);
    w.gauge->Prepare(0, 100, u"Εξαγωγή Επαφών"_s);
    w.gauge->SetProgress(50);
    w.gauge->resize(200, 18);
    QVERIFY(showAndActivate(w.window));
    const QImage withText = gaugeImage(*w.gauge);
    w.gauge->SetShowText(false);
    const QImage plain = gaugeImage(*w.gauge);
    int overFilled = 0;
    int overEmpty = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb before = plain.pixel(x, y);
            const QRgb after = withText.pixel(x, y);
            if (before == after)
                continue;
            // Each pixel touched by the text must be the exact inverse of the plain one, so a
            // grey, smoothed letter edge would fail. The mask leaves the alpha byte out of the
            // comparison.
            QCOMPARE(after & 0xFFFFFF, (before ^ 0xFFFFFF) & 0xFFFFFF);
            // At 50 % of 200 pixels the filled part ends at x = 100. The two counts must both pass
            // 10, as the loop alone would also succeed if no text were painted.
            ++(x < 100 ? overFilled : overEmpty);
        }
    }
    QVERIFY(overFilled > 10);
    QVERIFY(overEmpty > 10);
}

void TestOxalGauge::loweredBevelAroundTheBar()
{
    TGaugeWindow w;
    w.gauge->SetProgressBevel(bshLowered);
    w.gauge->SetShowText(false);
    w.gauge->SetProgress(100);
    QVERIFY(showAndActivate(w.window));
    const QImage image = gaugeImage(*w.gauge);
    const QRgb shadow = Oxal_ToQColor(clBtnShadow).rgb();
    const QRgb highlight = Oxal_ToQColor(clBtnHighlight).rgb();
    // The bevel is one pixel wide around the 100 by 18 gauge. Shadow runs along the top and left,
    // highlight along the right and bottom, and the corners (99, 0) and (0, 17) belong to the
    // highlight. The full bar starts just inside, at (1, 1), and ends at (98, 16).
    QCOMPARE(image.pixel(0, 0), shadow);
    QCOMPARE(image.pixel(0, 16), shadow);
    QCOMPARE(image.pixel(98, 0), shadow);
    QCOMPARE(image.pixel(99, 0), highlight);
    QCOMPARE(image.pixel(99, 17), highlight);
    QCOMPARE(image.pixel(0, 17), highlight);
    QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(98, 16), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(99, 16), highlight);
}

void TestOxalGauge::pieAndNeedle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QList<QPoint>>("filled");
    QTest::addColumn<QList<QPoint>>("empty");
    QTest::newRow("pie, a quarter from twelve o'clock")
        << int(gkPie) << 25 << QList<QPoint>{{30, 10}, {25, 15}} << QList<QPoint>{{10, 10}, {10, 30}, {30, 30}};
    QTest::newRow("pie, three quarters")
        << int(gkPie) << 75 << QList<QPoint>{{30, 10}, {30, 30}, {10, 30}} << QList<QPoint>{{10, 10}};
    QTest::newRow("needle upright at half") << int(gkNeedle) << 50 << QList<QPoint>{{20, 20}, {20, 35}}
                                            << QList<QPoint>{{10, 30}, {30, 30}};
}

void TestOxalGauge::pieAndNeedle()
{
    QFETCH(int, kind);
    QFETCH(int, progress);
    QFETCH(QList<QPoint>, filled);
    QFETCH(QList<QPoint>, empty);
    TGaugeWindow w;
    w.gauge->SetKind(TGaugeKind(kind));
    w.gauge->SetShowText(false);
    // An odd side gives an exact centre pixel, (20, 20), so each pie test point lies well inside
    // one quarter: (30, 10) is upper right, and (10, 10) is upper left, the last quarter to fill.
    w.gauge->resize(41, 41);
    w.gauge->SetProgress(progress);
    QVERIFY(showAndActivate(w.window));
    const QImage image = gaugeImage(*w.gauge);
    for (const QPoint &at : filled)
        QCOMPARE(image.pixel(at), qRgb(0, 0, 0));
    for (const QPoint &at : empty)
        QCOMPARE(image.pixel(at), qRgb(255, 255, 255));
}

// A run that writes its count into the caption at each of thousands of
// short steps, letting the events in at each: the gauge paints far fewer
// times than the caption changes, and the last caption is painted at the end.
void TestOxalGauge::aCaptionCountingManyStepsPaintsOnceAFrame()
{
    TGaugeWindow shown;
    struct PaintCount : QObject {
        TOxalGauge *gauge = nullptr;
        int paints = 0;
        QString painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                ++paints;
                painted = gauge->ShownText();
            }
            // Returning false lets the event go on to the gauge, so counting does not stop the
            // painting.
            return false;
        }
    } count;
    count.gauge = shown.gauge;
    shown.gauge->Prepare(0, 100, QString());
    // Progress must be above 0, because at 0 % ShownText is empty and the last caption could never
    // be seen.
    shown.gauge->SetProgress(50);
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, 60000));
    // Installed only once the window is exposed, so the first paints are not counted.
    shown.gauge->installEventFilter(&count);
    constexpr int Steps = 2000;
    for (int step = 1; step <= Steps; ++step) {
        shown.gauge->SetCaption(u" # %1"_s.arg(step));
        // Gives the gauge a chance to paint at every step. Without it, pending updates could merge
        // and the count would stay low for any gauge.
        QCoreApplication::processEvents();
    }
    QVERIFY2(count.paints < Steps / 2, qPrintable(QString::number(count.paints)));
    // The last caption may still be waiting for its paint when the loop ends, so this waits for
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(count.painted, u" # %1"_s.arg(Steps), 60000);
}

QTEST_MAIN(TestOxalGauge)
#include "tst_OxalGauge.moc"
