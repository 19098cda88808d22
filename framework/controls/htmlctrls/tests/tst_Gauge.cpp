/*
 * Checks how a progress gauge is painted, and how the style object behind it computes and stores
 * its settings. Many tests take flatSettings(), change a field or two, paint through drawn() and
 * then compare single pixels or count a colour along a row. The later ones work on TProgressStyle
 * itself: scaling a position, copying, and calling the owner back. The expected numbers follow
 * from the 100 by 16 gauge and must be worked out again if that size changes.
 */
#include "Oxal_Gauge.h"
#include "Oxal_ProgressStyle.h"

#include "ControlPixels.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The same grey in both colour types. TOxalColor keeps red in the low byte, but with three equal
// channels the order does not matter here.
constexpr TOxalColor kBackground = 0xC0C0C0;
const QRgb kBackgroundPixel = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRect kGauge(0, 0, 100, 16);

// Without gradient, text and separators each level is one exact colour, so pixels can be counted.
// Tests switch single features back on in their own copy.
TGaugeSettings flatSettings()
{
    TProgressStyle style;
    style.SetBackGround(kBackground);
    style.SetShowGradient(false);
    style.SetCompletionSmooth(true);
    style.SetShowPercentage(false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    return style.GaugeSettings(font);
}

// The canvas starts white, unlike the grey background, so a pixel the gauge leaves unpainted shows
// up in the comparisons.
QImage drawn(int percentage, const TGaugeSettings &settings)
{
    QImage image(kGauge.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawGauge(painter, kGauge, percentage, settings);
    return image;
}

int countInRow(const QImage &image, int y, QRgb colour)
{
    return countColour(image, QRect(0, y, image.width(), 1), colour);
}

} // namespace

class tst_Gauge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zeroDrawsBackgroundOnly();
    void zeroStillShowsZeroPercent();
    void stackedAtHundredFillsWidthExactly();
    void stackedBelowFirstThresholdDrawsFirstSegmentOnly();
    void singleBarTakesColourOfLevel_data();
    void singleBarTakesColourOfLevel();
    void overHundredIsNotClamped();
    void blocksLeaveSeparators();
    void gradientIsLightestAtEdges();
    void borderFramesGauge();
    void absoluteTextIsPrefixPositionSuffix();
    void percentageOfStyle_data();
    void percentageOfStyle();
    void maxBelowOneStoresOne();
    void assignKeepsTargetColours();
    void allColorsLikeFirstChangesNothing();
    void everyChangeReportsToOwner();
};

void tst_Gauge::zeroDrawsBackgroundOnly()
{
    const QImage image = drawn(0, flatSettings());
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(countInRow(image, y, kBackgroundPixel), image.width());
    const QImage negative = drawn(-5, flatSettings());
    QCOMPARE(negative, image);
}

void tst_Gauge::zeroStillShowsZeroPercent()
{
    TGaugeSettings settings = flatSettings();
    settings.ShowPercentage = true;
    const QImage image = drawn(0, settings);
    // Counts whatever differs from the background, since antialiased text has no single colour.
    // The limit is loose because the shapes depend on font rendering.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        ink += image.width() - countInRow(image, y, kBackgroundPixel);
    QVERIFY(ink > 10);
    // "0%" stands in the middle.
    QCOMPARE(image.pixel(2, 8), kBackgroundPixel);
    QCOMPARE(image.pixel(97, 8), kBackgroundPixel);
}

void tst_Gauge::stackedAtHundredFillsWidthExactly()
{
    TGaugeSettings settings = flatSettings();
    settings.Stacked = true;
    const QImage image = drawn(100, settings);
    // W = 100 - 2 from x = 1: the segments cover x = 1 to 98.
    QCOMPARE(image.pixel(0, 5), kBackgroundPixel);
    QCOMPARE(image.pixel(1, 5), kLime);
    QCOMPARE(image.pixel(98, 5), kRed);
    QCOMPARE(image.pixel(99, 5), kBackgroundPixel);
    // The four colours must add up to 98 columns, so rounding the segment ends may leave neither a
    // gap nor a column too many.
    QCOMPARE(countInRow(image, 5, kLime) + countInRow(image, 5, kYellow) + countInRow(image, 5, qRgb(0xFF, 0xA9, 0x53))
                 + countInRow(image, 5, kRed),
             98);
    QCOMPARE(countInRow(image, 5, kLime), 69);  // round(70% of 98)
}

void tst_Gauge::stackedBelowFirstThresholdDrawsFirstSegmentOnly()
{
    TGaugeSettings settings = flatSettings();
    settings.Stacked = true;
    const QImage image = drawn(50, settings);
    // Half of 98 is 49: lime covers x = 1 to 49 and x = 50 is already background.
    QCOMPARE(countInRow(image, 5, kLime), 49);
    QCOMPARE(image.pixel(49, 5), kLime);
    QCOMPARE(image.pixel(50, 5), kBackgroundPixel);
    QCOMPARE(countInRow(image, 5, kYellow), 0);
}

// Thresholds are inclusive: 69 is still lime, while 70, 90 and 100 already take the next colour,
// and the whole bar takes it.
void tst_Gauge::singleBarTakesColourOfLevel_data()
{
    QTest::addColumn<int>("percentage");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("below first threshold") << 69 << kLime;
    QTest::newRow("at first threshold") << 70 << kYellow;
    QTest::newRow("at second threshold") << 90 << qRgb(0xFF, 0xA9, 0x53);
    QTest::newRow("full") << 100 << kRed;
}

void tst_Gauge::singleBarTakesColourOfLevel()
{
    QFETCH(int, percentage);
    QFETCH(QRgb, colour);
    const QImage image = drawn(percentage, flatSettings());
    // The bar starts at x = 1, so its length is also the x of its last column. For 69 that is
    // 67.62, rounded to 68, and column 69 is background.
    const int length = qRound(percentage / 100.0 * 98);
    QCOMPARE(image.pixel(1, 5), colour);
    QCOMPARE(image.pixel(length, 5), colour);
    QCOMPARE(image.pixel(length + 1, 5), kBackgroundPixel);
}

void tst_Gauge::overHundredIsNotClamped()
{
    const QImage image = drawn(150, flatSettings());
    // Past the gauge area, up to the canvas edge.
    QCOMPARE(image.pixel(99, 5), kRed);
}

void tst_Gauge::blocksLeaveSeparators()
{
    TGaugeSettings settings = flatSettings();
    settings.CompletionSmooth = false;
    const QImage image = drawn(100, settings);
    // The bar runs from x = 2; separators 2 wide after 8, then every 9.
    QCOMPARE(image.pixel(2, 5), kRed);
    // The first block is x = 2 to 9, its separator 10 and 11. The next separator starts 9 further
    // on, at 19, so the second block is only 7 wide.
    QCOMPARE(image.pixel(9, 5), kRed);
    QCOMPARE(image.pixel(10, 5), kBackgroundPixel);
    QCOMPARE(image.pixel(11, 5), kBackgroundPixel);
    QCOMPARE(image.pixel(12, 5), kRed);
    QCOMPARE(image.pixel(19, 5), kBackgroundPixel);
}

void tst_Gauge::gradientIsLightestAtEdges()
{
    TGaugeSettings settings = flatSettings();
    settings.ShowGradient = true;
    const QImage image = drawn(50, settings);
    // The smooth bar covers rows 1 to 14; its middle is row 8.
    QCOMPARE(image.pixel(10, 1), qRgb(0xE1, 0xFF, 0xE1));
    QCOMPARE(image.pixel(10, 8), kLime);
    // Lime has no red, so the red channel tells how far a row is lightened. It must rise again
    // towards the bottom.
    QVERIFY(qRed(image.pixel(10, 14)) > qRed(image.pixel(10, 9)));
}

void tst_Gauge::borderFramesGauge()
{
    TGaugeSettings settings = flatSettings();
    settings.ShowBorder = true;
    settings.BorderColor = 0x0000FF;
    const QImage image = drawn(0, settings);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(1, 1), kRed);
    QCOMPARE(image.pixel(98, 14), kRed);
    QCOMPARE(image.pixel(50, 8), kBackgroundPixel);
    // The frame survives a full bar with a gradient.
    settings.ShowGradient = true;
    // A full bar is red itself, so the frame turns blue to be told apart when counting.
    settings.BorderColor = 0xFF0000;
    const QImage full = drawn(100, settings);
    QCOMPARE(countInRow(full, 1, qRgb(0, 0, 255)), 98);
    QCOMPARE(countInRow(full, 14, qRgb(0, 0, 255)), 98);
}

void tst_Gauge::absoluteTextIsPrefixPositionSuffix()
{
    TGaugeSettings percent = flatSettings();
    percent.ShowPercentage = true;
    TGaugeSettings absolute = percent;
    absolute.IsPercent = false;
    // Position 42 with the suffix % must give the same picture as percent mode at 42. Once the
    // suffix is gone the pictures differ, so absolute mode adds no sign of its own.
    absolute.Position = 42;
    absolute.Suffix = QStringLiteral("%");
    QCOMPARE(drawn(42, absolute), drawn(42, percent));
    absolute.Suffix.clear();
    QVERIFY(drawn(42, absolute) != drawn(42, percent));
}

void tst_Gauge::percentageOfStyle_data()
{
    QTest::addColumn<int>("indication");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("percentage");
    // Percentage mode ignores the range, so 7 stays 7. The other modes scale: 15 in 10 to 30 is 5
    // / 20, or 25. 1 of 8 is 12.5 and goes to the even 12, and an empty range gives 0.
    QTest::newRow("percentage is the position") << int(piPercentage) << 0 << 10 << 7 << 7;
    QTest::newRow("absolute within range") << int(piAbsolute) << 10 << 30 << 15 << 25;
    QTest::newRow("half rounds to even") << int(piNone) << 0 << 8 << 1 << 12;
    QTest::newRow("min equals max") << int(piAbsolute) << 5 << 5 << 9 << 0;
}

void tst_Gauge::percentageOfStyle()
{
    QFETCH(int, indication);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(int, percentage);
    TProgressStyle style;
    style.SetIndication(TProgressIndication(indication));
    style.SetMin(min);
    style.SetMax(max);
    style.SetPosition(position);
    QCOMPARE(style.GaugePercentage(), percentage);
    QCOMPARE(style.GaugeSettings(QFont()).IsPercent, indication == piPercentage);
}

void tst_Gauge::maxBelowOneStoresOne()
{
    TProgressStyle style;
    style.SetMax(0);
    QCOMPARE(style.Max(), 1);
    style.SetMax(-4);
    QCOMPARE(style.Max(), 1);
    // Only the maximum has a lower limit here; a negative position is stored as given.
    style.SetPosition(-3);
    QCOMPARE(style.Position(), -3);
}

void tst_Gauge::assignKeepsTargetColours()
{
    TProgressStyle source;
    source.SetMin(3);
    source.SetMax(9);
    source.SetPosition(5);
    source.SetIndication(piAbsolute);
    source.SetBackGround(0x123456);
    source.SetTextColor(0x654321);
    source.SetLevel0Color(0x111111);
    source.SetShowBorder(true);
    source.SetPrefix(QStringLiteral("Α"));
    TProgressStyle target;
    // Range, position, indication, background and text colour are copied. Level 0, border and
    // prefix differ in the source so that copying them would be noticed.
    target.Assign(source);
    QCOMPARE(target.Min(), 3);
    QCOMPARE(target.Max(), 9);
    QCOMPARE(target.Position(), 5);
    QCOMPARE(target.Indication(), piAbsolute);
    QCOMPARE(target.BackGround(), TOxalColor(0x123456));
    QCOMPARE(target.TextColor(), TOxalColor(0x654321));
    QCOMPARE(target.Level0Color(), TOxalColor(0x00FF00));
    QVERIFY(!target.ShowBorder());
    QVERIFY(target.Prefix().isEmpty());
}

void tst_Gauge::allColorsLikeFirstChangesNothing()
{
    TProgressStyle style;
    // 95 lies above the second threshold, so a bar switched to the first colour would turn lime
    // and fail the comparison.
    style.SetPosition(95);
    const TGaugeSettings before = style.GaugeSettings(QFont());
    style.SetAllColorsLikeFirst(true);
    QCOMPARE(drawn(95, style.GaugeSettings(QFont())), drawn(95, before));
}

void tst_Gauge::everyChangeReportsToOwner()
{
    int changes = 0;
    TProgressStyle style([&changes] { ++changes; });
    style.SetPosition(10);
    style.SetLevel2ColorTo(0x1);
    style.SetSuffix(QStringLiteral(" εγγραφές"));
    QCOMPARE(changes, 3);
    TProgressStyle other;
    // Assign does not run the callback, so the owner learns nothing of the new values from it.
    style.Assign(other);
    QCOMPARE(changes, 3);
}

QTEST_MAIN(tst_Gauge)
#include "tst_Gauge.moc"
