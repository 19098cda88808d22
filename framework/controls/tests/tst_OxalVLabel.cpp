/*
 * Checks a label that draws its text at an angle, both by its reported origin and by the pixels it
 * paints. The pixel tests force black text on white, grab the label into an image and reduce it to
 * the rectangle of dark pixels. The origin tests also call grab first, because they read TextX and
 * TextY as they stand after a paint. No window is shown, since grab renders a hidden widget too.
 */
#include "ControlsTestSupport.h"
#include "OxalVLabel.h"

using namespace Qt::StringLiterals;

namespace {

// The rows and columns that hold text pixels (dark on a white label).
QRect vlabelInk(const QImage &image)
{
    // Starts as a null rectangle, which the union ignores, so an image without dark pixels returns
    // an empty result and the callers check for that first.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage vlabelImage(TOXALVLabel &label)
{
    // RGB32 has no alpha channel, so the grey test sees plain opaque colours.
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void vlabelBlackOnWhite(TOXALVLabel &label)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(colours);
}

} // namespace

class TestOxalVLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createdUpright();
    void origin_data();
    void origin();
    void risingTextFromTheBottom();
    void fallingTextFromTheTop();
    void angleChangeIsReported();
    void noneKeepsTheGivenOrigin();
};

void TestOxalVLabel::createdUpright()
{
    TOXALVLabel label;
    QCOMPARE(label.size(), QSize(21, 60));
    QCOMPARE(label.TextAngle(), 90);
    QCOMPARE(label.Alignment(), vaBottom);
    QCOMPARE(label.TextX(), 0);
    // Read before any paint: the origin is the full height of 60, without the 3-pixel margin
    // expected after a grab.
    QCOMPARE(label.TextY(), 60);
    QVERIFY(!label.Transparent());
    QCOMPARE(label.font().family(), u"Tahoma"_s);
}

void TestOxalVLabel::origin_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("xIsWidth");
    QTest::addColumn<int>("yFromBottom"); // -1: y counted from the top instead
    QTest::addColumn<int>("y");
    // Read with a height of 120, this row expects x = 0 and y = 120 - 3 = 117. The 270 degree row
    // expects x = 30, the width, and y = 3.
    QTest::newRow("90, bottom") << 90 << int(vaBottom) << false << 3 << 0;
    QTest::newRow("270, top") << 270 << int(vaTop) << true << -1 << 3;
    QTest::newRow("0, bottom") << 0 << int(vaBottom) << false << 3 << 0;
    QTest::newRow("180, top") << 180 << int(vaTop) << true << -1 << 3;
}

void TestOxalVLabel::origin()
{
    QFETCH(int, angle);
    QFETCH(int, alignment);
    QFETCH(bool, xIsWidth);
    QFETCH(int, yFromBottom);
    QFETCH(int, y);
    TOXALVLabel label;
    label.setText(u"Στοιχεία"_s);
    label.resize(30, 120);
    label.SetTextAngle(angle);
    label.SetAlignment(TVertAlignment(alignment));
    label.grab();
    QCOMPARE(label.TextX(), xIsWidth ? 30 : 0);
    QCOMPARE(label.TextY(), yFromBottom >= 0 ? 120 - yFromBottom : y);
}

void TestOxalVLabel::risingTextFromTheBottom()
{
    TOXALVLabel label;
    vlabelBlackOnWhite(label);
    label.setText(u"Στοιχεία"_s);
    label.resize(30, 120);
    const QRect ink = vlabelInk(vlabelImage(label));
    QVERIFY(!ink.isEmpty());
    // QRect::bottom is the last row that holds ink, so the text must end between rows 112 and 117.
    QVERIFY(ink.bottom() <= 120 - 3);
    QVERIFY(ink.bottom() >= 120 - 8);
    // Ink taller than it is wide shows that the text really runs vertically.
    QVERIFY(ink.height() > ink.width());
    QVERIFY(ink.left() <= 4);
    QCOMPARE(label.TextY(), 117);
}

void TestOxalVLabel::fallingTextFromTheTop()
{
    TOXALVLabel label;
    vlabelBlackOnWhite(label);
    label.setText(u"Στοιχεία"_s);
    label.resize(30, 120);
    label.SetTextAngle(270);
    label.SetAlignment(vaTop);
    const QRect ink = vlabelInk(vlabelImage(label));
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.top() >= 3);
    QVERIFY(ink.top() <= 8);
    QVERIFY(ink.height() > ink.width());
    // The origin is at the right edge, x = 30, so the ink must reach at least column 25.
    QVERIFY(ink.right() >= 30 - 5);
    QCOMPARE(label.TextX(), 30);
}

void TestOxalVLabel::angleChangeIsReported()
{
    TOXALVLabel label;
    QList<QPair<int, int>> changes;
    label.OnAngleChange = [&](QObject *sender, int before, int after) {
        // A failed comparison here leaves only the lambda, though the test is still marked as
        // failed.
        QCOMPARE(sender, &label);
        changes.append({before, after});
    };
    label.SetTextAngle(270);
    label.SetTextAngle(270);
    label.SetTextAngle(45);
    // The repeated 270 gives no report, so three calls leave two pairs, the first starting from
    // the default 90.
    QCOMPARE(changes, (QList<QPair<int, int>>{{90, 270}, {270, 45}}));
}

void TestOxalVLabel::noneKeepsTheGivenOrigin()
{
    TOXALVLabel label;
    label.setText(u"Α"_s);
    label.SetAlignment(vaNone);
    label.SetTextX(7);
    label.SetTextY(33);
    label.grab();
    QCOMPARE(label.TextX(), 7);
    QCOMPARE(label.TextY(), 33);
    label.SetAlignment(vaCenter);
    label.grab();
    // Centring replaces the given x of 7 with 0 but leaves y at 33.
    QCOMPARE(label.TextX(), 0);
    QCOMPARE(label.TextY(), 33);
}

QTEST_MAIN(TestOxalVLabel)
#include "tst_OxalVLabel.moc"
