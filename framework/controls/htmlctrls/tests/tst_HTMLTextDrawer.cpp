/*
 * Draws short tagged strings onto a small in-memory image and checks what the HTML text drawer
 * reports, such as the text size or the link under a point, and which pixels it leaves. Drawing
 * goes through Canvas, which fixes font, colours and resolution, so expected text sizes can be
 * measured with QFontMetrics on the same image. A canvas keeps its ink from one run to the next,
 * so a check that a colour is absent needs a fresh one. The colour parsing test at the end draws
 * nothing.
 */
#include "Oxal_HTMLTextDrawer.h"

#include "ControlPixels.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A white 96 dpi canvas with DejaVu Sans 10 as the base font and black text.
class Canvas
{
public:
    explicit Canvas(QSize size = QSize(300, 120)) : m_image(size, QImage::Format_RGB32)
    {
        // QImage takes its resolution in dots per metre: 96 / 0.0254 is about 3779.5, rounded to
        // 3780. Point sizes scale with it, so without these lines the text could follow the
        // screen's resolution.
        m_image.setDotsPerMeterX(qRound(96 / 0.0254));
        m_image.setDotsPerMeterY(qRound(96 / 0.0254));
        // A new QImage holds uninitialised pixels and inked() looks for anything that is not
        // white, so the ground has to be filled first.
        m_image.fill(Qt::white);
        m_font = QFont(QStringLiteral("DejaVu Sans"));
        m_font.setPointSize(10);
    }

    THtmlInfo run(const QString &text, const QRect &rect, THtmlTextMode mode, QPoint hitPoint = {},
                  int layout = kHtmlTextWrap)
    {
        QPainter painter(&m_image);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        THtmlInfo info;
        Draw_HTMLText(painter, rect, text, hitPoint, QPoint(0, 0), mode, layout, info);
        return info;
    }

    int width(const QString &text, bool bold = false) const
    {
        QFont font = m_font;
        font.setBold(bold);
        return QFontMetrics(font, &m_image).horizontalAdvance(text);
    }
    int lineHeight() const { return QFontMetrics(m_font, &m_image).height(); }

    bool inked(const QRect &area) const { return countNot(m_image, area, qRgb(255, 255, 255)) > 0; }

    int countColour(QRgb colour) const { return ::countColour(m_image, m_image.rect(), colour); }

private:
    QImage m_image;
    QFont m_font;
};

const QRect kWide(0, 0, 300, 120);

} // namespace

class tst_HTMLTextDrawer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainLinkIsHit();
    void linkInsideAnotherTagIsNeverHit();
    void pointBesideLinkLeavesTagValue();
    void wrappedLinkIsHitOnItsNewLine();
    void boldWordThenPlainWord();
    void lineAfterWrapDoesNotStartWithSpace();
    void lettersAcrossTagsWrapAsOneWord();
    void wordWiderThanRectangleBreaksOnceAndOverflows();
    void unknownTagChangesNothing();
    void measuringBreaksAtBrOnly();
    void fontColourAndBackground();
    void imagesOfKnownKindsAreDrawn();
    void fontSizeThatIsNotANumberIsIgnored();
    void strToColor_data();
    void strToColor();
};

void tst_HTMLTextDrawer::plainLinkIsHit()
{
    Canvas canvas;
    const QString text = QStringLiteral("Δείτε <a href=\"target\">εδώ</a> τώρα");
    const int linkX = canvas.width(QStringLiteral("Δείτε ")) + 3;
    const THtmlInfo info = canvas.run(text, kWide, htmHitTest, QPoint(linkX, canvas.lineHeight() / 2));
    QCOMPARE(info.TagValue, QStringLiteral("target"));
}

void tst_HTMLTextDrawer::linkInsideAnotherTagIsNeverHit()
{
    Canvas canvas;
    const QString text = QStringLiteral("<a href=\"target\"><b>εδώ</b></a>");
    // Probes every second pixel across the word, with the bold width because the inner tag makes
    // the letters bold. The target must stay unreported at each point, since the text sits in the
    // b tag and not directly in the link.
    for (int x = 0; x < canvas.width(QStringLiteral("εδώ"), true); x += 2) {
        const THtmlInfo info = canvas.run(text, kWide, htmHitTest, QPoint(x, canvas.lineHeight() / 2));
        QVERIFY2(info.TagValue.isEmpty(), qPrintable(QString::number(x)));
    }
}

void tst_HTMLTextDrawer::pointBesideLinkLeavesTagValue()
{
    Canvas canvas;
    const QString text = QStringLiteral("<a href=\"target\">εδώ</a> και άλλο");
    const THtmlInfo info = canvas.run(text, kWide, htmHitTest, QPoint(canvas.width(QStringLiteral("εδώ και")), 3));
    QVERIFY(info.TagValue.isEmpty());
}

void tst_HTMLTextDrawer::wrappedLinkIsHitOnItsNewLine()
{
    Canvas canvas;
    const QString text = QStringLiteral("αααα <a href=\"target\">σύνδεσμος</a>");
    // Room for the first word and three of the link's nine letters, so the link has to move to the
    // second line as a whole.
    const QRect narrow(0, 0, canvas.width(QStringLiteral("αααα σύν")), 100);
    const int lineHeight = canvas.lineHeight();
    // One and a half line heights is the middle of the second line: a height of 16 would give y =
    // 24.
    QCOMPARE(canvas.run(text, narrow, htmHitTest, QPoint(4, lineHeight + lineHeight / 2)).TagValue,
             QStringLiteral("target"));
    // The right end of the first line is where the link would start without the wrap, so a hit
    // here would mean its old position was kept.
    QVERIFY(canvas.run(text, narrow, htmHitTest, QPoint(narrow.width() - 4, lineHeight / 2)).TagValue.isEmpty());
}

void tst_HTMLTextDrawer::boldWordThenPlainWord()
{
    Canvas canvas;
    const THtmlInfo info = canvas.run(QStringLiteral("<b>Καλή</b> μέρα"), kWide, htmMeasure);
    const int expected = canvas.width(QStringLiteral("Καλή"), true) + canvas.width(QStringLiteral(" "))
                         + canvas.width(QStringLiteral("μέρα"));
    QCOMPARE(info.Size.width(), expected);
    QCOMPARE(info.Size.height(), canvas.lineHeight());
}

void tst_HTMLTextDrawer::lineAfterWrapDoesNotStartWithSpace()
{
    Canvas canvas;
    const int right = canvas.width(QStringLiteral("aaaa bb"));
    const THtmlInfo info = canvas.run(QStringLiteral("aaaa bbbb"), QRect(0, 0, right, 100), htmDraw);
    const int lineHeight = canvas.lineHeight();
    QCOMPARE(info.Size.height(), 2 * lineHeight);
    // The space before the break still counts towards the width of the first line, which is the
    // wider of the two.
    QCOMPARE(info.Size.width(), canvas.width(QStringLiteral("aaaa ")));
    // The second line starts at the left edge, not one space in.
    QVERIFY(canvas.inked(QRect(0, lineHeight, 2, lineHeight)));
}

void tst_HTMLTextDrawer::lettersAcrossTagsWrapAsOneWord()
{
    Canvas canvas;
    const int firstWord = canvas.width(QStringLiteral("xx "));
    // Leaves room for the "a" alone. A drawer that broke at tag borders would keep it on the first
    // line and push only "b" and "c" down.
    const int right = firstWord + canvas.width(QStringLiteral("a"));
    const THtmlInfo info = canvas.run(QStringLiteral("xx a<b>b</b>c"), QRect(0, 0, right, 100), htmDraw);
    const int lineHeight = canvas.lineHeight();
    QCOMPARE(info.Size.height(), 2 * lineHeight);
    QVERIFY(!canvas.inked(QRect(firstWord, 0, 300 - firstWord, lineHeight)));
    QVERIFY(canvas.inked(QRect(0, lineHeight, right, lineHeight)));
}

void tst_HTMLTextDrawer::wordWiderThanRectangleBreaksOnceAndOverflows()
{
    Canvas canvas;
    const QString wide = QStringLiteral("ωωωωωωωωωωωω");
    // The break falls at the space before the wide word and nowhere inside it, so there are two
    // lines and the reported width exceeds the rectangle's 40 pixels.
    const THtmlInfo info = canvas.run(QStringLiteral("α ") + wide, QRect(0, 0, 40, 100), htmDraw);
    QCOMPARE(info.Size.height(), 2 * canvas.lineHeight());
    QCOMPARE(info.Size.width(), canvas.width(wide));
}

void tst_HTMLTextDrawer::unknownTagChangesNothing()
{
    Canvas plain;
    Canvas tagged;
    const THtmlInfo plainInfo = plain.run(QStringLiteral("ένα δύο"), kWide, htmMeasure);
    const THtmlInfo taggedInfo = tagged.run(QStringLiteral("<q>ένα</q> δύο"), kWide, htmMeasure);
    QCOMPARE(taggedInfo.Size, plainInfo.Size);
}

void tst_HTMLTextDrawer::measuringBreaksAtBrOnly()
{
    Canvas canvas;
    // At 20 pixels these words would wrap if they were drawn. Measuring ignores the rectangle's
    // width and reports the one line in full.
    const QRect narrow(0, 0, 20, 100);
    const THtmlInfo oneLine = canvas.run(QStringLiteral("πολλές λέξεις εδώ"), narrow, htmMeasure);
    QCOMPARE(oneLine.Size.height(), canvas.lineHeight());
    QCOMPARE(oneLine.Size.width(), canvas.width(QStringLiteral("πολλές λέξεις εδώ")));
    const THtmlInfo twoLines = canvas.run(QStringLiteral("πολλές<br>λέξεις"), narrow, htmMeasure);
    QCOMPARE(twoLines.Size.height(), 2 * canvas.lineHeight());
}

void tst_HTMLTextDrawer::fontColourAndBackground()
{
    Canvas canvas;
    canvas.run(QStringLiteral("<font color=\"#FF0000\">ΜΜΜ</font> <background color=\"lime\">ΜΜΜ</background>"), kWide,
               htmDraw);
    // Smoothed glyph edges blend with the ground, so the check asks for more than 10 pixels of the
    // pure colour and not for an exact count. Red comes from letters, lime (00FF00) from the
    // ground behind them.
    QVERIFY(canvas.countColour(qRgb(255, 0, 0)) > 10);
    QVERIFY(canvas.countColour(qRgb(0, 255, 0)) > 10);
}

void tst_HTMLTextDrawer::imagesOfKnownKindsAreDrawn()
{
    QTemporaryDir folder;
    QImage picture(8, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString bmp = folder.filePath(QStringLiteral("p.bmp"));
    // The same picture with an upper-case suffix. Its own base name keeps the two files apart
    // where the file system ignores case.
    const QString upper = folder.filePath(QStringLiteral("q.BMP"));
    QVERIFY(picture.save(bmp, "BMP"));
    QVERIFY(picture.save(upper, "BMP"));

    Canvas canvas;
    const THtmlInfo info = canvas.run(QStringLiteral("α<img src=\"%1\"> β").arg(bmp), kWide, htmMeasure);
    // Drawn in every mode, at the pen position when the tag closes.
    QCOMPARE(canvas.countColour(qRgb(0, 0, 255)), 8 * 30);
    QCOMPARE(info.Size.height(), 30);

    Canvas other;
    other.run(QStringLiteral("<img src=\"%1\">").arg(upper), kWide, htmDraw);
    // The file exists and holds a valid picture, so no blue at all means the suffix is matched by
    // case. The first canvas could not show this, as it already has 240 blue pixels.
    QCOMPARE(other.countColour(qRgb(0, 0, 255)), 0);
}

void tst_HTMLTextDrawer::fontSizeThatIsNotANumberIsIgnored()
{
    Canvas plain;
    Canvas sized;
    const THtmlInfo plainInfo = plain.run(QStringLiteral("κείμενο"), kWide, htmMeasure);
    const THtmlInfo sizedInfo = sized.run(QStringLiteral("<font size=\"μεγάλο\">κείμενο</font>"), kWide, htmMeasure);
    QCOMPARE(sizedInfo.Size, plainInfo.Size);
}

void tst_HTMLTextDrawer::strToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TOxalColor>("color");
    // TOxalColor keeps red in its lowest byte, the reverse of the HTML order: #ff8000 is red FF,
    // green 80, blue 00 and becomes 0x0080FF.
    QTest::newRow("lower-case digits") << QStringLiteral("#ff8000") << TOxalColor(0x0080FF);
    QTest::newRow("upper-case digits") << QStringLiteral("#00FF00") << TOxalColor(0x00FF00);
    QTest::newRow("name in any case") << QStringLiteral("ReD") << TOxalColor(0x0000FF);
    QTest::newRow("darkseagreen") << QStringLiteral("darkseagreen") << TOxalColor(0x8BBC8F);
    QTest::newRow("lightgrey") << QStringLiteral("lightgrey") << TOxalColor(0xD3D3D3);
    QTest::newRow("transparent") << QStringLiteral("transparent") << TOxalColor(0xFFFFFF);
    // clNone marks text that is no known colour: "lightgrey" is known, "grey" on its own is not.
    QTest::newRow("other grey spelling") << QStringLiteral("grey") << clNone;
    QTest::newRow("neither") << QStringLiteral("κόκκινο") << clNone;
    QTest::newRow("empty") << QString() << clNone;
}

void tst_HTMLTextDrawer::strToColor()
{
    QFETCH(QString, text);
    QFETCH(TOxalColor, color);
    QCOMPARE(Html_StrToColor(text), color);
}

QTEST_MAIN(tst_HTMLTextDrawer)
#include "tst_HTMLTextDrawer.moc"
