#include "HTMLTestCanvas.h"

#include "Oxal_HTMLEscape.h"

#include <QtTest>

class TestHTMLDraw : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyTextIsOneLineHigh_data();
    void emptyTextIsOneLineHigh();
    void threeWordsWrapIntoTwoLines_data();
    void threeWordsWrapIntoTwoLines();
    void wordLongerThanTheLineStaysWhole();
    void boldPartNeverSplitsAWord();
    void wordBehindATagStillWraps();
    void withoutWordWrapOnlyTagsBreakLines();
    void hitTestFindsTheAnchor_data();
    void hitTestFindsTheAnchor();
    void hitTestGivesTheHoverRectangle();
    void anchorsAreCounted();
    void listItemsStandBehindBullets();
    void secondListLevelIndentsFurther();
    void fontSizeFollowsTheTable_data();
    void fontSizeFollowsTheTable();
    void fontColorFollowsTheTable_data();
    void fontColorFollowsTheTable();
    void closingFontRestoresTheBaseFont();
    void entitiesAreReplaced_data();
    void entitiesAreReplaced();
    void ampersandDrawsByThePrefixRule();
    void unclosedTagEndsTheText_data();
    void unclosedTagEndsTheText();
    void hiddenTextTakesNoWidth();
    void sourceLineBreaksBreakLines();
    void placeholderKeepsItsName();
    void indentMovesOnlyRight_data();
    void indentMovesOnlyRight();
    void farPositionsKeepTheLine_data();
    void farPositionsKeepTheLine();
    void paragraphAlignmentCarriesOn();
    void superscriptMakesTheLineTaller();
    void drawingStopsAtTheRectangleBottom();
    void hoverStyleMarksOnlyTheHoveredAnchor();
    void withoutHoverStyleEveryAnchorIsUnderlined();
    void blinkingTextVanishesInTheOffPhase();
    void escapedValuesOpenNoTags();
    void canvasStateIsRestored();
    void decorationsPaint_data();
    void decorationsPaint();
    void fontBackgroundStaysBehindItsText();
    void selectedLeavesColoursAlone();
    void offsetMovesTheFollowingLines();
    void hoverRectangleOfAnAnchorOverTwoLines();
    void secondListItemStartsANewLine();
    void paragraphIndentAndRightAlignment();
    void rotatedTextRuns();
};

void TestHTMLDraw::emptyTextIsOneLineHigh_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("96 dpi") << 96;
    QTest::newRow("192 dpi") << 192;
}

void TestHTMLDraw::emptyTextIsOneLineHigh()
{
    QFETCH(int, dpi);
    HTMLTestCanvas canvas(dpi);
    const TOxalHTMLDrawResult measured = canvas.measure(QString(), QRect(0, 0, 200, 100));
    QCOMPARE(measured.width, 0);
    QCOMPARE(measured.height, canvas.lineHeight());
    const TOxalHTMLDrawResult drawn = canvas.draw(QString(), QRect(0, 0, 200, 100));
    QCOMPARE(drawn.height, canvas.lineHeight());
    QVERIFY(!canvas.inked(canvas.image().rect()));
    if (dpi == 192) {
        HTMLTestCanvas screen(96);
        QVERIFY(canvas.lineHeight() >= 2 * screen.lineHeight() - 2);
    }
}

void TestHTMLDraw::threeWordsWrapIntoTwoLines_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("96 dpi") << 96;
    QTest::newRow("192 dpi") << 192;
}

void TestHTMLDraw::threeWordsWrapIntoTwoLines()
{
    QFETCH(int, dpi);
    HTMLTestCanvas canvas(dpi);
    const int twoWords = canvas.width(QStringLiteral("one two "));
    const QRect rect(0, 0, twoWords + 4, 200);
    QVERIFY(canvas.width(QStringLiteral("one two three")) > rect.width());
    const TOxalHTMLDrawResult result = canvas.measure(QStringLiteral("one two three"), rect);
    QCOMPARE(result.height, 2 * canvas.lineHeight());
    // The blank that ends the first line does not count.
    QCOMPARE(result.width, canvas.width(QStringLiteral("one ")) + canvas.width(QStringLiteral("two "))
                               - canvas.width(QStringLiteral(" ")) + 2);
}

void TestHTMLDraw::wordLongerThanTheLineStaysWhole()
{
    HTMLTestCanvas canvas;
    const QString word = QStringLiteral("Αντιδικία");
    const TOxalHTMLDrawResult result = canvas.measure(word, QRect(0, 0, 20, 200));
    QCOMPARE(result.height, canvas.lineHeight());
    QCOMPARE(result.width, canvas.width(word) + 2);
    const TOxalHTMLDrawResult behind = canvas.measure(QStringLiteral("ab ") + word, QRect(0, 0, 20, 200));
    QCOMPARE(behind.height, 2 * canvas.lineHeight());
    QCOMPARE(behind.width, canvas.width(word) + 2);
}

void TestHTMLDraw::boldPartNeverSplitsAWord()
{
    HTMLTestCanvas canvas;
    QFont bold = canvas.font();
    bold.setBold(true);
    const int word = canvas.width(QStringLiteral("ab")) + canvas.metrics(bold).horizontalAdvance(QStringLiteral("cd"))
        + canvas.width(QStringLiteral("ef"));
    // Room for the start of the word only: the bold part and the rest stay with it.
    const TOxalHTMLDrawResult result =
        canvas.measure(QStringLiteral("ab<B>cd</B>ef"), QRect(0, 0, canvas.width(QStringLiteral("ab")) + 3, 200));
    QCOMPARE(result.height, canvas.lineHeight());
    QCOMPARE(result.width, word + 2);
}

void TestHTMLDraw::wordBehindATagStillWraps()
{
    HTMLTestCanvas canvas;
    QFont bold = canvas.font();
    bold.setBold(true);
    const int boldWord = canvas.metrics(bold).horizontalAdvance(QStringLiteral("ab"));
    const QRect rect(0, 0, canvas.width(QStringLiteral("first ")) + boldWord - 2, 200);
    QCOMPARE(canvas.measure(QStringLiteral("first ab"), rect).height, 2 * canvas.lineHeight());
    const TOxalHTMLDrawResult result = canvas.measure(QStringLiteral("first <B>ab</B>"), rect);
    QCOMPARE(result.height, 2 * canvas.lineHeight());
    QCOMPARE(result.width, canvas.width(QStringLiteral("first ")) - canvas.width(QStringLiteral(" ")) + 2);
}

void TestHTMLDraw::withoutWordWrapOnlyTagsBreakLines()
{
    HTMLTestCanvas canvas;
    const QString text = QStringLiteral("a long line of text that passes the edge");
    const QRect rect(0, 0, 60, 200);
    const TOxalHTMLDrawResult measured = canvas.measure(text, rect, false);
    QCOMPARE(measured.height, canvas.lineHeight());
    QCOMPARE(canvas.measure(text + QStringLiteral("<BR>next"), rect, false).height, 2 * canvas.lineHeight());
    TOxalHTMLDrawParams params;
    params.wordWrap = false;
    canvas.draw(text, rect, params);
    // The run ends in an ellipsis inside the rectangle.
    QVERIFY(canvas.inked(QRect(0, 0, 60, canvas.lineHeight())));
    QVERIFY(!canvas.inked(QRect(61, 0, 400, canvas.lineHeight())));
}

void TestHTMLDraw::hitTestFindsTheAnchor_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("96 dpi") << 96;
    QTest::newRow("192 dpi") << 192;
}

void TestHTMLDraw::hitTestFindsTheAnchor()
{
    QFETCH(int, dpi);
    HTMLTestCanvas canvas(dpi);
    const QString text = QStringLiteral("Δες <A href=\"EN_ID|42\">την ενέργεια</A> τώρα");
    const QRect rect(10, 20, 380, 200);
    const int anchorX = rect.left() + 1 + canvas.width(QStringLiteral("Δες ")) + 5;
    const int middle = rect.top() + canvas.lineHeight() / 2;

    TOxalHTMLDrawParams params;
    params.hitTest = true;
    params.point = QPoint(anchorX, middle);
    TOxalHTMLDrawResult hit;
    QVERIFY(canvas.run(text, rect, params, hit));
    QCOMPARE(hit.anchor, QStringLiteral("EN_ID|42"));
    QCOMPARE(hit.mouseLink, 1);
    QVERIFY(!canvas.inked(canvas.image().rect())); // hit testing draws nothing

    params.point = QPoint(anchorX, rect.top() - 1);
    TOxalHTMLDrawResult above;
    QVERIFY(!canvas.run(text, rect, params, above));
    QVERIFY(above.anchor.isEmpty());
    QCOMPARE(above.mouseLink, -1);

    params.point = QPoint(rect.left() + 3, middle);
    TOxalHTMLDrawResult plain;
    QVERIFY(!canvas.run(text, rect, params, plain));
    QVERIFY(plain.anchor.isEmpty());
}

void TestHTMLDraw::hitTestGivesTheHoverRectangle()
{
    HTMLTestCanvas canvas;
    const QRect rect(0, 0, 300, 100);
    TOxalHTMLDrawParams params;
    params.hitTest = true;
    const int start = 1 + canvas.width(QStringLiteral("go "));
    params.point = QPoint(start + 2, canvas.lineHeight() / 2);
    TOxalHTMLDrawResult result;
    QVERIFY(canvas.run(QStringLiteral("go <a href=\"x\">there</a> now"), rect, params, result));
    QCOMPARE(result.hoverRect.left(), start);
    QCOMPARE(result.hoverRect.width(), canvas.width(QStringLiteral("there")));
    QCOMPARE(result.hoverRect.top(), 0);
    QCOMPARE(result.hoverRect.height(), canvas.lineHeight());
}

void TestHTMLDraw::anchorsAreCounted()
{
    HTMLTestCanvas canvas;
    const TOxalHTMLDrawResult result = canvas.measure(
        QStringLiteral("<A href=\"a\">1</A>, <A href=\"b\">2</A> και <A href=\"c\">3</A>"), QRect(0, 0, 300, 100));
    QCOMPARE(result.anchorCount, 3);
}

void TestHTMLDraw::listItemsStandBehindBullets()
{
    HTMLTestCanvas canvas;
    const QString list = QStringLiteral("<UL><LI>ένα</li><LI>δύο</li></UL>");
    const QRect rect(0, 0, 300, 200);
    const TOxalHTMLDrawResult measured = canvas.measure(list, rect);
    QCOMPARE(measured.height, 4 * canvas.lineHeight());
    QCOMPARE(measured.width, 12 + canvas.width(QStringLiteral("ένα")) + 2);

    canvas.draw(list, rect);
    const int line = canvas.lineHeight();
    QVERIFY(!canvas.inked(QRect(0, 0, 300, line)));          // the empty line of "<UL>"
    for (int item = 1; item <= 2; ++item) {
        const int top = item * line;
        QVERIFY(canvas.inked(QRect(1, top, 11, line)));      // the bullet
        QVERIFY(canvas.inked(QRect(13, top, 40, line)));     // the text behind it
    }
    QVERIFY(!canvas.inked(QRect(0, 3 * line, 300, line)));   // the line of "</UL>"
}

void TestHTMLDraw::secondListLevelIndentsFurther()
{
    HTMLTestCanvas canvas;
    const QString list = QStringLiteral("<UL><UL><LI>x</li></UL></UL>");
    const QRect rect(0, 0, 300, 200);
    QCOMPARE(canvas.measure(list, rect).width, 24 + canvas.width(QStringLiteral("x")) + 2);
    canvas.draw(list, rect);
    const int line = canvas.lineHeight();
    const int top = 2 * line;
    QVERIFY(!canvas.inked(QRect(0, top, 13, line)));
    QVERIFY(canvas.inked(QRect(13, top, 12, line)));         // the "o" of the second level
    QVERIFY(canvas.inked(QRect(25, top, 20, line)));
}

void TestHTMLDraw::fontSizeFollowsTheTable_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("points");
    QTest::newRow("1") << QStringLiteral("<FONT SIZE=\"1\">") << 8;
    QTest::newRow("2") << QStringLiteral("<FONT SIZE=\"2\">") << 10;
    QTest::newRow("3") << QStringLiteral("<FONT size=\"3\">") << 12;
    QTest::newRow("4") << QStringLiteral("<FONT SIZE=\"4\">") << 14;
    QTest::newRow("5") << QStringLiteral("<FONT SIZE=\"5\">") << 16;
    QTest::newRow("9 is itself") << QStringLiteral("<FONT SIZE=\"9\">") << 9;
    QTest::newRow("bare number") << QStringLiteral("<FONT SIZE=4>") << 14;
    QTest::newRow("24 is itself") << QStringLiteral("<FONT SIZE=\"24\">") << 24;
}

void TestHTMLDraw::fontSizeFollowsTheTable()
{
    QFETCH(QString, tag);
    QFETCH(int, points);
    for (const int dpi : {96, 192}) {
        HTMLTestCanvas canvas(dpi);
        const TOxalHTMLDrawResult result = canvas.measure(tag + QStringLiteral("Ab</FONT>"), QRect(0, 0, 400, 300));
        const QFont expected = HTMLTestCanvas::fixedFont(points);
        // A line is never lower than the font it starts with.
        QCOMPARE(result.height, qMax(canvas.lineHeight(), canvas.lineHeight(expected)));
        QCOMPARE(result.width, canvas.metrics(expected).horizontalAdvance(QStringLiteral("Ab")) + 2);
    }
}

void TestHTMLDraw::fontColorFollowsTheTable_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("lower-case hex") << QStringLiteral("#ff0000") << QColor(255, 0, 0);
    QTest::newRow("upper-case hex") << QStringLiteral("#00FF00") << QColor(0, 255, 0);
    QTest::newRow("clRed") << QStringLiteral("clRed") << QColor(255, 0, 0);
    QTest::newRow("clBlue") << QStringLiteral("clBlue") << QColor(0, 0, 255);
    QTest::newRow("clNavy") << QStringLiteral("clnavy") << QColor(0, 0, 128);
    QTest::newRow("unknown name") << QStringLiteral("clSunset") << QColor(0, 0, 0);
}

void TestHTMLDraw::fontColorFollowsTheTable()
{
    QFETCH(QString, value);
    QFETCH(QColor, expected);
    HTMLTestCanvas canvas;
    const QString text = QStringLiteral("<FONT SIZE=\"24\" COLOR=\"%1\">█████</FONT>").arg(value);
    canvas.draw(text, QRect(0, 0, 400, 300));
    QVERIFY(canvas.countPixels(canvas.image().rect(), expected.rgb()) > 50);
}

void TestHTMLDraw::closingFontRestoresTheBaseFont()
{
    HTMLTestCanvas canvas;
    const TOxalHTMLDrawResult result =
        canvas.measure(QStringLiteral("<FONT SIZE=\"5\">big</FONT><BR>small"), QRect(0, 0, 400, 300));
    QCOMPARE(result.height, canvas.lineHeight(HTMLTestCanvas::fixedFont(16)) + canvas.lineHeight());
}

void TestHTMLDraw::entitiesAreReplaced_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("lt gt") << QStringLiteral("&lt;B&gt;") << QStringLiteral("<B>");
    QTest::newRow("nbsp") << QStringLiteral("a&nbsp;b") << QStringLiteral("a b");
    QTest::newRow("amp") << QStringLiteral("a&amp;b") << QStringLiteral("a&&b");
    QTest::newRow("quot") << QStringLiteral("&QUOT;x&quot;") << QStringLiteral("\"x\"");
    QTest::newRow("signs") << QStringLiteral("&sect;&permil;&reg;&copy;&para;&trade;&euro;")
                           << QStringLiteral("§‰®©¶™€");
    QTest::newRow("formed by replacing") << QStringLiteral("&amp;quot;") << QStringLiteral("&\"");
    QTest::newRow("upper-case lt stays") << QStringLiteral("&LT;") << QStringLiteral("&LT;");
}

void TestHTMLDraw::entitiesAreReplaced()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    HTMLTestCanvas canvas;
    QCOMPARE(canvas.measure(text, QRect(0, 0, 400, 300)).strippedText, stripped);
}

void TestHTMLDraw::ampersandDrawsByThePrefixRule()
{
    HTMLTestCanvas canvas;
    const QRect rect(0, 0, 400, 100);
    // "&amp;" draws one "&" ...
    QCOMPARE(canvas.measure(QStringLiteral("Α&amp;Β"), rect).width, canvas.width(QStringLiteral("Α&Β")) + 2);
    // ... but two where the text holds " & ", which turns prefix processing off
    // (each word is a run of its own).
    QCOMPARE(canvas.measure(QStringLiteral("Α & Β&amp;Γ"), rect).width,
             canvas.width(QStringLiteral("Α ")) + canvas.width(QStringLiteral("& "))
                 + canvas.width(QStringLiteral("Β&&Γ")) + 2);
}

void TestHTMLDraw::unclosedTagEndsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("lone <") << QStringLiteral("abc<");
    QTest::newRow("< and one letter") << QStringLiteral("abc<B");
    QTest::newRow("unclosed tag") << QStringLiteral("abc<FONT size=\"5\" more text");
}

void TestHTMLDraw::unclosedTagEndsTheText()
{
    QFETCH(QString, text);
    HTMLTestCanvas canvas;
    const TOxalHTMLDrawResult result = canvas.measure(text, QRect(0, 0, 400, 100));
    QCOMPARE(result.strippedText, QStringLiteral("abc"));
    QCOMPARE(result.width, canvas.width(QStringLiteral("abc")) + 2);
    QCOMPARE(result.height, canvas.lineHeight());
}

void TestHTMLDraw::hiddenTextTakesNoWidth()
{
    HTMLTestCanvas canvas;
    const QString text = QStringLiteral("ab<Z><FONT SIZE=\"24\">κρυφό</FONT></Z>cd");
    const TOxalHTMLDrawResult result = canvas.measure(text, QRect(0, 0, 400, 300));
    QCOMPARE(result.width, canvas.width(QStringLiteral("ab")) + canvas.width(QStringLiteral("cd")) + 2);
    QVERIFY(result.strippedText.contains(QStringLiteral("κρυφό")));
    // It still raises the line.
    QCOMPARE(result.height, canvas.lineHeight(HTMLTestCanvas::fixedFont(24)));
}

void TestHTMLDraw::sourceLineBreaksBreakLines()
{
    HTMLTestCanvas canvas;
    const TOxalHTMLDrawResult result = canvas.measure(QStringLiteral("α\r\nβ\nγ"), QRect(0, 0, 400, 300));
    QCOMPARE(result.height, 2 * canvas.lineHeight());
    QCOMPARE(result.strippedText, QStringLiteral("α\rβγ"));
}

void TestHTMLDraw::placeholderKeepsItsName()
{
    HTMLTestCanvas canvas;
    QCOMPARE(canvas.measure(QStringLiteral("Αγαπητέ <#ΟΝΟΜΑ>,"), QRect(0, 0, 400, 100)).strippedText,
             QStringLiteral("Αγαπητέ #ΟΝΟΜΑ,"));
}

void TestHTMLDraw::indentMovesOnlyRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::newRow("x=") << QStringLiteral("a<IND x=\"50\">b") << QStringLiteral("a");
    QTest::newRow("x:=") << QStringLiteral("a<IND x:=50>b") << QStringLiteral("a");
    QTest::newRow("after a longer text") << QStringLiteral("abcdefghijklmnop<IND x=\"50\">b")
                                         << QStringLiteral("abcdefghijklmnop");
    QTest::newRow("not a number") << QStringLiteral("a<IND x=\"5o\">b") << QStringLiteral("a");
}

void TestHTMLDraw::indentMovesOnlyRight()
{
    QFETCH(QString, text);
    QFETCH(QString, before);
    HTMLTestCanvas canvas;
    QVERIFY(canvas.width(QStringLiteral("abcdefghijklmnop")) > 50);
    const int moved = canvas.width(before) < 50 && !text.contains(QStringLiteral("5o"))
        ? 50
        : canvas.width(before);
    QCOMPARE(canvas.measure(text, QRect(0, 0, 400, 100)).width, moved + canvas.width(QStringLiteral("b")) + 2);
}

// Positions up to the largest number a tag can name: the text after them
// is laid out where they put it, right of the canvas or left of it.
void TestHTMLDraw::farPositionsKeepTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pastTheRight");
    QTest::newRow("indent") << QStringLiteral("a<IND x=\"99999999999\">b") << true;
    QTest::newRow("offset") << QStringLiteral("<OF x=\"99999999999\">b") << true;
    QTest::newRow("offset to the left") << QStringLiteral("<OF x=\"-99999999999\">b") << false;
}

void TestHTMLDraw::farPositionsKeepTheLine()
{
    QFETCH(QString, text);
    QFETCH(bool, pastTheRight);
    HTMLTestCanvas canvas;
    const TOxalHTMLDrawResult result = canvas.measure(text, QRect(0, 0, 400, 100));
    QVERIFY(result.strippedText.endsWith(QLatin1Char('b')));
    QCOMPARE(result.height, canvas.lineHeight());
    QCOMPARE(result.width > 400, pastTheRight);
}

void TestHTMLDraw::paragraphAlignmentCarriesOn()
{
    HTMLTestCanvas canvas;
    const QRect rect(0, 0, 201, 200);
    canvas.draw(QStringLiteral("<P align=\"center\">ab<BR>ab"), rect);
    const int line = canvas.lineHeight();
    const int expected = 1 + (200 - canvas.width(QStringLiteral("ab"))) / 2;
    for (int row = 0; row < 2; ++row) {
        const int first = canvas.firstInkedColumn(row * line, (row + 1) * line - 1);
        QVERIFY2(qAbs(first - expected) <= 2, qPrintable(QString::number(first)));
    }
}

void TestHTMLDraw::superscriptMakesTheLineTaller()
{
    HTMLTestCanvas canvas;
    const int line = canvas.lineHeight();
    QCOMPARE(canvas.measure(QStringLiteral("m<SUP>2</SUP>"), QRect(0, 0, 400, 100)).height, line + line / 4);
    QCOMPARE(canvas.measure(QStringLiteral("H<sub>2</sub>O"), QRect(0, 0, 400, 100)).height, line + line / 4);
}

void TestHTMLDraw::drawingStopsAtTheRectangleBottom()
{
    HTMLTestCanvas canvas;
    const int line = canvas.lineHeight();
    const QString text = QStringLiteral("a<BR>b<BR>c<BR>d");
    QCOMPARE(canvas.measure(text, QRect(0, 0, 400, line * 3 / 2)).height, 4 * line);
    QCOMPARE(canvas.draw(text, QRect(0, 0, 400, line * 3 / 2)).height, line);
    QCOMPARE(canvas.draw(text, QRect(0, 0, 400, 2 * line)).height, 2 * line);
}

void TestHTMLDraw::hoverStyleMarksOnlyTheHoveredAnchor()
{
    HTMLTestCanvas canvas;
    const QString text = QStringLiteral("<FONT SIZE=\"20\"><A href=\"1\">███</A> <A href=\"2\">███</A></FONT>");
    TOxalHTMLDrawParams params;
    params.hoverStyle = true;
    params.hoverLink = 2;
    params.linkColor = clOxalBlue;
    params.hoverFontColor = clOxalRed;
    canvas.draw(text, QRect(0, 0, 400, 200), params);
    const QFont big = HTMLTestCanvas::fixedFont(20);
    const int first = 1 + canvas.metrics(big).horizontalAdvance(QStringLiteral("███"));
    const QRect firstAnchor(0, 0, first, 200);
    const QRect secondAnchor(first + 2, 0, 400, 200);
    QVERIFY(canvas.countPixels(firstAnchor, qRgb(0, 0, 255)) > 50);
    QCOMPARE(canvas.countPixels(firstAnchor, qRgb(255, 0, 0)), 0);
    QVERIFY(canvas.countPixels(secondAnchor, qRgb(255, 0, 0)) > 50);
    QCOMPARE(canvas.countPixels(secondAnchor, qRgb(0, 0, 255)), 0);
}

void TestHTMLDraw::withoutHoverStyleEveryAnchorIsUnderlined()
{
    const QString text = QStringLiteral("<A href=\"1\">ab</A>  <A href=\"2\">ab</A>");
    HTMLTestCanvas canvas;
    const QFontMetrics fm = canvas.metrics();
    const int underline = canvas.lineHeight() - fm.descent() + fm.underlinePos();
    const int first = 1;
    const int second = 1 + canvas.width(QStringLiteral("ab  "));
    const int length = canvas.width(QStringLiteral("ab"));
    auto underlined = [&](HTMLTestCanvas &drawn, int x) {
        return drawn.countPixels(QRect(x + 1, underline - 1, length - 2, 3), qRgb(0, 0, 255)) >= length - 2;
    };
    TOxalHTMLDrawParams params;
    canvas.draw(text, QRect(0, 0, 400, 100), params);
    QVERIFY(underlined(canvas, first));
    QVERIFY(underlined(canvas, second));

    HTMLTestCanvas hovered;
    params.hoverStyle = true;
    params.hoverLink = 2;
    hovered.draw(text, QRect(0, 0, 400, 100), params);
    QVERIFY(!underlined(hovered, first));
    QVERIFY(underlined(hovered, second));
}

void TestHTMLDraw::blinkingTextVanishesInTheOffPhase()
{
    const QString text = QStringLiteral("<BLINK>███</BLINK>");
    HTMLTestCanvas off;
    TOxalHTMLDrawParams params;
    params.blinkPhase = false;
    off.draw(text, QRect(0, 0, 400, 100), params);
    QVERIFY(!off.inked(off.image().rect()));
    HTMLTestCanvas on;
    on.draw(text, QRect(0, 0, 400, 100));
    QVERIFY(on.inked(on.image().rect()));
    // "</BLINK>" brings the base colour back.
    HTMLTestCanvas after;
    after.draw(QStringLiteral("<BLINK>a</BLINK>███"), QRect(0, 0, 400, 100), params);
    QVERIFY(after.countPixels(after.image().rect(), qRgb(0, 0, 0)) > 20);
}

void TestHTMLDraw::escapedValuesOpenNoTags()
{
    HTMLTestCanvas canvas;
    const QString value = QStringLiteral("<B>Παπαδόπουλος & Υιοί</B><BR>");
    const TOxalHTMLDrawResult result =
        canvas.measure(QStringLiteral("Πελάτης: ") + OxalHTMLEscape(value), QRect(0, 0, 4000, 100));
    QCOMPARE(result.height, canvas.lineHeight());
    QCOMPARE(result.width, canvas.width(QStringLiteral("Πελάτης: <B>Παπαδόπουλος & Υιοί</B><BR>")) + 2);
}

void TestHTMLDraw::canvasStateIsRestored()
{
    HTMLTestCanvas canvas;
    QPainter painter(&canvas.image());
    const QFont font = HTMLTestCanvas::fixedFont(11);
    painter.setFont(font);
    painter.setPen(Qt::darkGreen);
    painter.setBrush(Qt::yellow);
    TOxalHTMLDrawResult result;
    OxalHTMLDraw(painter, QStringLiteral("<B><FONT COLOR=\"clred\" BGCOLOR=\"clblue\" SIZE=\"5\">x"),
                 QRect(0, 0, 200, 100), {}, result);
    QCOMPARE(painter.font(), font);
    QCOMPARE(painter.pen().color(), QColor(Qt::darkGreen));
    QCOMPARE(painter.brush().color(), QColor(Qt::yellow));
}

void TestHTMLDraw::decorationsPaint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("painted");
    QTest::newRow("shadow") << QStringLiteral("<SH>███</SH>") << QColor(255, 0, 0) << true;
    QTest::newRow("no shadow") << QStringLiteral("███") << QColor(255, 0, 0) << false;
    QTest::newRow("error mark") << QStringLiteral("<e>λάθος</e>") << QColor(255, 0, 0) << true;
    QTest::newRow("highlight") << QStringLiteral("<hi>εύρημα</hi>")
                               << OxalToQColor(OxalSystemColor(scHighlight)) << true;
    QTest::newRow("paragraph background") << QStringLiteral("<P BGCOLOR=\"clyellow\">ab</P>")
                                          << QColor(255, 255, 0) << true;
}

void TestHTMLDraw::decorationsPaint()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(bool, painted);
    HTMLTestCanvas canvas;
    TOxalHTMLDrawParams params;
    params.shadowOffset = 3;
    params.shadowColor = clOxalRed;
    canvas.draw(text, QRect(0, 0, 300, 100), params);
    QCOMPARE(canvas.countPixels(canvas.image().rect(), color.rgb()) > 10, painted);
}

void TestHTMLDraw::fontBackgroundStaysBehindItsText()
{
    HTMLTestCanvas canvas;
    canvas.draw(QStringLiteral("<FONT BGCOLOR=\"clyellow\">ab</FONT>cd<HR>"), QRect(0, 0, 300, 100));
    const int ab = canvas.width(QStringLiteral("ab"));
    const QRgb yellow = qRgb(255, 255, 0);
    QVERIFY(canvas.countPixels(QRect(1, 0, ab, canvas.lineHeight()), yellow) > ab * 5);
    QCOMPARE(canvas.countPixels(QRect(1 + ab + 1, 0, 300, 100), yellow), 0);
    // The rule under the line.
    QVERIFY(canvas.countPixels(QRect(0, canvas.lineHeight(), 300, 1), qRgb(0, 0, 0)) > 250);
}

void TestHTMLDraw::selectedLeavesColoursAlone()
{
    HTMLTestCanvas canvas;
    TOxalHTMLDrawParams params;
    params.selected = true;
    canvas.draw(QStringLiteral("<FONT COLOR=\"clred\" BGCOLOR=\"clyellow\">███</FONT> <A href=\"x\">███</A>"),
                QRect(0, 0, 300, 100), params);
    QCOMPARE(canvas.countPixels(canvas.image().rect(), qRgb(255, 0, 0)), 0);
    QCOMPARE(canvas.countPixels(canvas.image().rect(), qRgb(255, 255, 0)), 0);
    QCOMPARE(canvas.countPixels(canvas.image().rect(), qRgb(0, 0, 255)), 0);
    QVERIFY(canvas.countPixels(canvas.image().rect(), qRgb(0, 0, 0)) > 50);
}

void TestHTMLDraw::offsetMovesTheFollowingLines()
{
    HTMLTestCanvas canvas;
    const int line = canvas.lineHeight();
    canvas.draw(QStringLiteral("<OF x=\"40\">α<BR>β</OF><BR>γ"), QRect(0, 0, 300, 100));
    QVERIFY(qAbs(canvas.firstInkedColumn(0, line - 1) - 41) <= 1);
    QVERIFY(qAbs(canvas.firstInkedColumn(line, 2 * line - 1) - 41) <= 1);
    QVERIFY(canvas.firstInkedColumn(2 * line, 3 * line - 1) < 5);
}

void TestHTMLDraw::hoverRectangleOfAnAnchorOverTwoLines()
{
    HTMLTestCanvas canvas;
    const QRect rect(0, 0, canvas.width(QStringLiteral("δες την ")) + 4, 100);
    TOxalHTMLDrawParams params;
    params.hitTest = true;
    params.point = QPoint(1 + canvas.width(QStringLiteral("δες ")) + 3, canvas.lineHeight() / 2);
    TOxalHTMLDrawResult result;
    QVERIFY(canvas.run(QStringLiteral("δες <A href=\"EN_ID|1\">την ενέργεια</A> τώρα"), rect, params, result));
    QCOMPARE(result.mouseLink, 1);
    // The part on the anchor's last line, from the line's left edge.
    QCOMPARE(result.hoverRect.top(), canvas.lineHeight());
    QCOMPARE(result.hoverRect.left(), 1);
    QCOMPARE(result.hoverRect.width(), canvas.width(QStringLiteral("ενέργεια")));
}

void TestHTMLDraw::secondListItemStartsANewLine()
{
    HTMLTestCanvas canvas;
    // "<UL>" ends the first line; each item then takes a line of its own.
    QCOMPARE(canvas.measure(QStringLiteral("<UL><LI>α<LI>β</UL>"), QRect(0, 0, 300, 200)).height,
             3 * canvas.lineHeight());
}

void TestHTMLDraw::paragraphIndentAndRightAlignment()
{
    HTMLTestCanvas canvas;
    const int line = canvas.lineHeight();
    canvas.draw(QStringLiteral("<P indent=\"30\">α<BR><P align=\"right\" indent=\"0\">ω"), QRect(0, 0, 300, 100));
    QVERIFY(qAbs(canvas.firstInkedColumn(0, line - 1) - 31) <= 1);
    const int right = 300 - canvas.width(QStringLiteral("ω"));
    QVERIFY(qAbs(canvas.firstInkedColumn(line, 2 * line - 1) - right) <= 1);
}

void TestHTMLDraw::rotatedTextRuns()
{
    HTMLTestCanvas canvas;
    canvas.draw(QStringLiteral("<BR><BR><BR><BR><R a=\"90\">██████</R>"), QRect(0, 0, 300, 300));
    // Turned anticlockwise, the run rises from its baseline.
    int top = -1;
    int bottom = -1;
    int right = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (canvas.image().pixel(x, y) != qRgb(255, 255, 255)) {
                top = top < 0 ? y : top;
                bottom = y;
                right = qMax(right, x);
            }
        }
    }
    QVERIFY(top >= 0);
    QVERIFY(bottom - top > 3 * right);
}

QTEST_MAIN(TestHTMLDraw)
#include "tst_HTMLDraw.moc"
