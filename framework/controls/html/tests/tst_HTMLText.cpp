/*
 * Checks the free functions around the HTML text code: stripping and escaping, colour and number
 * parsing, wrapping and removing tags, gradient drawing and the opening of links. Most tests come
 * as a pair, where the _data function lists inputs with expected results and the function of the
 * same name runs once per row. The functions are called directly and without a drawing canvas,
 * except for the gradient, which paints into a small image. The last test swaps a process-wide
 * link opener and puts the earlier one back.
 */
#include "Oxal_HTMLColor.h"
#include "Oxal_HTMLEscape.h"
#include "Oxal_HTMLGradient.h"
#include "Oxal_HTMLTags.h"
#include "Oxal_HTMLText.h"
#include "Oxal_LinkOpener.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestHTMLText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stripGivesThePlainText_data();
    void stripGivesThePlainText();
    void crToBr();
    void escapeMakesValuesSafe_data();
    void escapeMakesValuesSafe();
    void colorNames_data();
    void colorNames();
    void hexColors_data();
    void hexColors();
    void systemColorsComeFromThePalette();
    void numbersStopAtTheFirstNonDigit_data();
    void numbersStopAtTheFirstNonDigit();
    void letterValues_data();
    void letterValues();
    void wrapPlainTextKeepsTags_data();
    void wrapPlainTextKeepsTags();
    void removeTag();
    void gradientBandsStopOneStepShort();
    void desktopLinks_data();
    void desktopLinks();
    void openerHookSeesWhatWouldOpen();
};

void TestHTMLText::stripGivesThePlainText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    QTest::newRow("tags") << QStringLiteral("<B>Προσοχή</B>: <font color=\"clred\">λάθος</font>")
                          << QStringLiteral("Προσοχή: λάθος");
    // BR and HR both become a carriage return with a line feed, whatever their case.
    QTest::newRow("breaks") << QStringLiteral("a<BR>b<br>c<HR>d") << QStringLiteral("a\r\nb\r\nc\r\nd");
    // Text between a Z pair is dropped along with the tags. Without the closing tag, as two rows
    // below, only the tag goes and the text stays.
    QTest::newRow("hidden lower") << QStringLiteral("a<z>x</z>b") << QStringLiteral("ab");
    QTest::newRow("hidden upper") << QStringLiteral("a<Z>x</Z>b<Z>y</Z>c") << QStringLiteral("abc");
    QTest::newRow("hidden unclosed") << QStringLiteral("a<Z>b") << QStringLiteral("ab");
    // A "<" that no ">" follows is not a tag, so it and the text behind it are kept.
    QTest::newRow("lone <") << QStringLiteral("a<b") << QStringLiteral("a<b");
    // Stripping removes tags but doesn't decode entities, so the result is not yet the text a
    // reader would see.
    QTest::newRow("entities stay") << QStringLiteral("a&amp;b&lt;") << QStringLiteral("a&amp;b&lt;");
    QTest::newRow("empty") << QString() << QString();
}

void TestHTMLText::stripGivesThePlainText()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QCOMPARE(OxalHTMLStrip(html), plain);
}

void TestHTMLText::crToBr()
{
    // Each carriage return becomes a BR and each line feed is just dropped. That is why the lone
    // line feed joins "b" and "c" without a break.
    QCOMPARE(OxalCRToBR(QStringLiteral("a\r\nb\nc\r"), true), QStringLiteral("a<BR>bc<BR>"));
    QCOMPARE(OxalCRToBR(QStringLiteral("a\r\nb\nc\r"), false), QStringLiteral("abc"));
}

void TestHTMLText::escapeMakesValuesSafe_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << QStringLiteral("Παπαδόπουλος") << QStringLiteral("Παπαδόπουλος");
    // The ampersands of the new entities must not be escaped again. Replacing "&" after "<" would
    // turn "&lt;" into "&amp;lt;".
    QTest::newRow("tags") << QStringLiteral("<B>x</B>") << QStringLiteral("&lt;B&gt;x&lt;/B&gt;");
    QTest::newRow("ampersand") << QStringLiteral("A & B") << QStringLiteral("A &amp; B");
    // Backslashes and Greek letters pass through unchanged, so a path stays readable once the
    // brackets are escaped.
    QTest::newRow("file name") << QStringLiteral("C:\\Έγγραφα\\<νέο>.rtf")
                               << QStringLiteral("C:\\Έγγραφα\\&lt;νέο&gt;.rtf");
    QTest::newRow("empty") << QString() << QString();
}

void TestHTMLText::escapeMakesValuesSafe()
{
    QFETCH(QString, value);
    QFETCH(QString, escaped);
    QCOMPARE(OxalHTMLEscape(value), escaped);
}

void TestHTMLText::colorNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("color");
    // Colour values hold red in the lowest byte and blue in the third, so red is 0x0000FF and blue
    // is 0xFF0000.
    QTest::newRow("clred") << QStringLiteral("clred") << quint32(0x0000FF);
    QTest::newRow("clblue") << QStringLiteral("clblue") << quint32(0xFF0000);
    QTest::newRow("clgreen") << QStringLiteral("clgreen") << quint32(0x008000);
    QTest::newRow("claqua") << QStringLiteral("claqua") << quint32(0xFFFF00);
    QTest::newRow("clmaroon") << QStringLiteral("clmaroon") << quint32(0x000080);
    QTest::newRow("clsilver") << QStringLiteral("clsilver") << quint32(0xC0C0C0);
    // System colours carry 0xFF in the top byte, where plain colours have zero. The two kinds
    // can't be confused, and the real colour is looked up later.
    QTest::newRow("clbackground") << QStringLiteral("clbackground") << quint32(0xFF000001);
    QTest::newRow("clhighlight") << QStringLiteral("clhighlight") << quint32(0xFF00000D);
    QTest::newRow("clinfobk") << QStringLiteral("clinfobk") << quint32(0xFF000018);
    // An unknown name gives 0, the same value as black, so callers can't tell the two apart.
    QTest::newRow("unknown") << QStringLiteral("clsunset") << quint32(0);
    // Names are matched in lower case only, so the caller must convert them before the lookup.
    QTest::newRow("not lower-cased") << QStringLiteral("clRed") << quint32(0);
}

void TestHTMLText::colorNames()
{
    QFETCH(QString, name);
    QFETCH(quint32, color);
    QCOMPARE(OxalHTMLColor(name), color);
}

void TestHTMLText::hexColors_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<quint32>("color");
    QTest::newRow("red") << QStringLiteral("#FF0000") << quint32(0x0000FF);
    QTest::newRow("green") << QStringLiteral("#00FF00") << quint32(0x00FF00);
    QTest::newRow("blue") << QStringLiteral("#0000FF") << quint32(0xFF0000);
    // The text is in red, green, blue order while the value is reversed: 12, 34, 56 becomes
    // 0x563412.
    QTest::newRow("mixed") << QStringLiteral("#123456") << quint32(0x563412);
    // The last pair has only one digit and counts as 0, while the complete pairs 12 and 34 are
    // kept.
    QTest::newRow("short pair") << QStringLiteral("#12345") << quint32(0x003412);
    // A pair that isn't hexadecimal counts as 0 without spoiling the others: GG gives red 0, and
    // 10 still gives blue 0x10.
    QTest::newRow("bad digit") << QStringLiteral("#GG0010") << quint32(0x100000);
}

void TestHTMLText::hexColors()
{
    QFETCH(QString, value);
    QFETCH(quint32, color);
    QCOMPARE(OxalHTMLHexColor(value), color);
}

void TestHTMLText::systemColorsComeFromThePalette()
{
    const QPalette palette = QGuiApplication::palette();
    QCOMPARE(OxalToQColor(OxalSystemColor(scHighlight)), palette.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(OxalToQColor(OxalSystemColor(scBtnFace)), palette.color(QPalette::Active, QPalette::Button));
    // clNone turns into an invalid QColor, so code that paints with the result must check isValid
    // first.
    QVERIFY(!OxalToQColor(clNone).isValid());
    // From the low byte upwards: FF is red 255, 80 is green 128, and 00 is blue 0.
    QCOMPARE(OxalToQColor(0x0080FF), QColor(255, 128, 0));
}

void TestHTMLText::numbersStopAtTheFirstNonDigit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("complete");
    QTest::newRow("plain") << QStringLiteral("12") << 12 << true;
    // The number read so far is still returned when other characters follow. Only the flag tells
    // that the text wasn't used up.
    QTest::newRow("quote behind") << QStringLiteral("3\">") << 3 << false;
    QTest::newRow("blanks and sign") << QStringLiteral("  -5") << -5 << true;
    // A dollar sign, "0x" or a bare "x" switches to base 16: 1F is 1 * 16 + 15 = 31.
    QTest::newRow("dollar hex") << QStringLiteral("$1F") << 31 << true;
    QTest::newRow("0x hex") << QStringLiteral("0x10") << 16 << true;
    QTest::newRow("x hex") << QStringLiteral("x10") << 16 << true;
    QTest::newRow("no digits") << QStringLiteral("abc") << 0 << false;
    QTest::newRow("empty") << QString() << 0 << false;
}

void TestHTMLText::numbersStopAtTheFirstNonDigit()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, complete);
    // Starts with the opposite of the expected value, so the test fails if the function leaves the
    // flag untouched.
    bool whole = !complete;
    QCOMPARE(OxalHTMLNumber(text, &whole), value);
    QCOMPARE(whole, complete);
}

void TestHTMLText::letterValues_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::newRow("quoted") << QStringLiteral("<IND x=\"20\">") << QStringLiteral("20");
    QTest::newRow("bare") << QStringLiteral("<IND x=20>") << QStringLiteral("20");
    // The letter is found in either case, and ":=" is accepted as well as "=".
    QTest::newRow("assignment") << QStringLiteral("<IND X:=20>") << QStringLiteral("20");
    QTest::newRow("none") << QStringLiteral("<IND>") << QString();
}

void TestHTMLText::letterValues()
{
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QCOMPARE(OxalHTMLLetterValue(tag, QLatin1Char('x')), value);
}

void TestHTMLText::wrapPlainTextKeepsTags_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("hiText");
    QTest::addColumn<bool>("doCase");
    QTest::addColumn<QString>("wrapped");
    // The match runs over the plain text "abc", so the new tag opens before "a" and closes after
    // "c". It overlaps the bold tag instead of nesting in it.
    QTest::newRow("across a bold tag") << QStringLiteral("<B>ab</B>c") << QStringLiteral("abc") << true
                                       << QStringLiteral("<B><hi>ab</B>c</hi>");
    QTest::newRow("every occurrence") << QStringLiteral("aXa") << QStringLiteral("a") << true
                                      << QStringLiteral("<hi>a</hi>X<hi>a</hi>");
    QTest::newRow("case matters") << QStringLiteral("Ab ab") << QStringLiteral("ab") << true
                                  << QStringLiteral("Ab <hi>ab</hi>");
    // The comparison ignores case, but the text inside the new tags keeps its original spelling.
    QTest::newRow("case ignored") << QStringLiteral("Αβ αβ") << QStringLiteral("αβ") << false
                                  << QStringLiteral("<hi>Αβ</hi> <hi>αβ</hi>");
    QTest::newRow("no match") << QStringLiteral("abc") << QStringLiteral("x") << true << QStringLiteral("abc");
}

void TestHTMLText::wrapPlainTextKeepsTags()
{
    QFETCH(QString, html);
    QFETCH(QString, hiText);
    QFETCH(bool, doCase);
    QFETCH(QString, wrapped);
    QCOMPARE(OxalHTMLWrapPlainText(html, hiText, QStringLiteral("hi"), doCase ? Qt::CaseSensitive : Qt::CaseInsensitive),
             wrapped);
}

void TestHTMLText::removeTag()
{
    // The opening and closing tags are matched without regard to case. Other tags stay exactly as
    // written, even where their own case differs.
    QCOMPARE(OxalHTMLRemoveTag(QStringLiteral("<B><HI>ab</B>c</hi> <e>d</E>"), QStringLiteral("hi")),
             QStringLiteral("<B>ab</B>c <e>d</E>"));
}

void TestHTMLText::gradientBandsStopOneStepShort()
{
    QImage image(64, 128, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // 128 rows in 64 steps give two rows per band. Band k has k / 64 of the way to the end colour,
    // so the last one, with k = 63, stops one step before full red.
    OxalDrawGradient(painter, clOxalBlack, 0x0000FF, false, QRect(0, 0, 64, 128), 64, clNone);
    painter.end();
    QCOMPARE(image.pixel(10, 0), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(10, 1), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(10, 2), qRgb(4, 0, 0));      // 1 * 255 / 64 = 3.98
    QCOMPARE(image.pixel(10, 127), qRgb(251, 0, 0));  // 63 * 255 / 64 = 251.02
    for (int x = 0; x < 64; ++x)
        QCOMPARE(image.pixel(x, 64), image.pixel(0, 64));
}

void TestHTMLText::desktopLinks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("http") << QStringLiteral("http://example.com/") << true;
    // The scheme is compared without case and has to stand at the start. "EN_ID|mailto:x" is
    // refused although it contains an allowed scheme.
    QTest::newRow("https upper") << QStringLiteral("HTTPS://example.com/") << true;
    QTest::newRow("mailto") << QStringLiteral("mailto:grammateia@example.gr") << true;
    QTest::newRow("internal") << QStringLiteral("EN_ID|7") << false;
    // Only web and mail addresses count as desktop links. Local files, network shares and scripts
    // are refused, so text in a document can't start them.
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("smb") << QStringLiteral("smb://server/share") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("mailto inside") << QStringLiteral("EN_ID|mailto:x") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestHTMLText::desktopLinks()
{
    QFETCH(QString, target);
    QFETCH(bool, desktop);
    QCOMPARE(Oxal_IsDesktopLink(target), desktop);
}

void TestHTMLText::openerHookSeesWhatWouldOpen()
{
    QList<QUrl> opened;
    // The hook records addresses instead of opening them, so no browser or mail program starts
    // during the test. It refers to the local list and must not outlive it.
    const TOxalLinkOpener previous = Oxal_SetLinkOpener([&](const QUrl &url) { opened.append(url); });
    // An opener must already be installed by default, and it is needed again at the end.
    QVERIFY(previous);
    QVERIFY(Oxal_OpenDesktopLink(QStringLiteral("mailto:a@b.gr")));
    QVERIFY(!Oxal_OpenDesktopLink(QStringLiteral("file:///tmp/x")));
    // Holds only the mail address: the refused file link returned false and never reached the
    // hook.
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:a@b.gr"))});
    // Puts the earlier opener back before the list that the hook refers to goes out of scope.
    Oxal_SetLinkOpener(previous);
}

// Provides the GUI application that the palette test reads its colours from.
QTEST_MAIN(TestHTMLText)
#include "tst_HTMLText.moc"
