#include "Oxal_SymbolFonts.h"

#include "Oxal_HTMLEscape.h"

#include "HTMLTestCanvas.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList kSymbolFamilies = {u"Wingdings"_s, u"Wingdings 2"_s, u"Wingdings 3"_s, u"Webdings"_s,
                                     u"Symbol"_s};

// Every letter a text of the program may carry in a symbol font: the Latin
// range and the Greek letters of the Windows code page.
QList<QChar> candidateLetters()
{
    QList<QChar> letters;
    for (char16_t unicode = 0x21; unicode <= 0xFF; ++unicode)
        letters += QChar(unicode);
    for (char16_t unicode = 0x0384; unicode <= 0x03CE; ++unicode)
        letters += QChar(unicode);
    return letters;
}

// Whether one of font's families itself, not a fallback, has every character.
bool familiesHave(const QFont &font, const QString &text)
{
    for (const char32_t character : text.toUcs4()) {
        const QStringList families = font.families();
        const bool found = std::any_of(families.cbegin(), families.cend(), [&](const QString &family) {
            return QFontDatabase::families().contains(family)
                && QRawFont::fromFont(QFont(family)).supportsCharacter(character)
                && QFontMetrics(QFont(family)).inFontUcs4(character);
        });
        if (!found)
            return false;
    }
    return true;
}

QString inFace(const QString &family, const QString &text)
{
    return u"<font face=\"%1\">%2</font>"_s.arg(family, text);
}

} // namespace

class TestSymbolFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everySymbolIsShownInAFontThatHasIt_data();
    void everySymbolIsShownInAFontThatHasIt();
    void markedSymbolsOfTheProgram_data();
    void markedSymbolsOfTheProgram();
    void otherTextsStayAsTheyAre_data();
    void otherTextsStayAsTheyAre();
    void captionKeepsItsAccelerator_data();
    void captionKeepsItsAccelerator();
};

void TestSymbolFonts::everySymbolIsShownInAFontThatHasIt_data()
{
    QTest::addColumn<QString>("family");
    for (const QString &family : kSymbolFamilies)
        QTest::newRow(qPrintable(family)) << family;
}

// Straight and through the HTML drawer, each symbol of the table comes out
// as its Unicode character, never as the letter, in a font that has it.
void TestSymbolFonts::everySymbolIsShownInAFontThatHasIt()
{
    QFETCH(QString, family);
    if (!Oxal_SymbolFamilyMissing(family))
        QSKIP("the workstation has the symbol font itself");
    HTMLTestCanvas canvas;
    int symbols = 0;
    for (const QChar letter : candidateLetters()) {
        const QString symbol = Oxal_SymbolCharacter(family, letter);
        if (symbol.isEmpty())
            continue;
        ++symbols;
        const QString what = u"%1 U+%2"_s.arg(family).arg(letter.unicode(), 4, 16, QLatin1Char('0'));
        const TOxalShownSymbols shown = Oxal_ShownSymbols(QFont(family), QString(letter));
        QCOMPARE(shown.text, symbol);
        QVERIFY2(!shown.text.contains(letter), qPrintable(what));
        QVERIFY2(familiesHave(shown.font, shown.text), qPrintable(what + u" in "_s + shown.font.families().join(u", "_s)));
        const QString drawn = canvas.measure(inFace(family, OxalHTMLEscape(QString(letter))), QRect(0, 0, 400, 100)).strippedText;
        QVERIFY2(drawn == symbol, qPrintable(what + u" drawn as "_s + drawn));
    }
    QVERIFY(symbols > 0);
}

void TestSymbolFonts::markedSymbolsOfTheProgram_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("shown");
    QTest::newRow("telephone") << u"Wingdings"_s << u"("_s << u"\U0001F57F"_s;
    QTest::newRow("open book") << u"Wingdings"_s << u"&"_s << u"\U0001F56E"_s;
    QTest::newRow("folder") << u"Wingdings"_s << u"0"_s << u"\U0001F5C0"_s;
    QTest::newRow("filled circle") << u"Wingdings"_s << u"l"_s << u"\u25CF"_s;
    QTest::newRow("clock at four, by its Greek letter") << u"Wingdings"_s << u"Ί"_s << u"\U0001F553"_s;
    QTest::newRow("right-pointing triangle") << u"Wingdings 3"_s << u"u"_s << u"\u25BA"_s;
    QTest::newRow("bullet") << u"Symbol"_s << u"·"_s << u"\u2022"_s;
    QTest::newRow("family named in capitals") << u"WINGDINGS 3"_s << u"u"_s << u"\u25BA"_s;
    QTest::newRow("letters without a symbol stay") << u"Wingdings"_s << u" (\u0387"_s << u" \U0001F57F\u0387"_s;
}

void TestSymbolFonts::markedSymbolsOfTheProgram()
{
    QFETCH(QString, family);
    QFETCH(QString, letters);
    QFETCH(QString, shown);
    if (!Oxal_SymbolFamilyMissing(family))
        QSKIP("the workstation has the symbol font itself");
    QCOMPARE(Oxal_ShownSymbols(QFont(family), letters).text, shown);
    HTMLTestCanvas canvas;
    const QString source = u"Διαθεσιμότητα: "_s + inFace(family, letters) + u" Κανονική"_s;
    QCOMPARE(canvas.measure(source, QRect(0, 0, 600, 100)).strippedText, u"Διαθεσιμότητα: "_s + shown + u" Κανονική"_s);
}

void TestSymbolFonts::otherTextsStayAsTheyAre_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("installed family") << inFace(u"DejaVu Sans"_s, u"u&("_s) << u"u&("_s;
    QTest::newRow("no face") << u"<font color=\"clRed\">u</font>"_s << u"u"_s;
    QTest::newRow("after the closing tag")
        << u"a"_s + inFace(u"Wingdings 3"_s, u"u"_s) + u"u<font color=\"clRed\">u</font>"_s << u"a\u25BAuu"_s;
    QTest::newRow("a second face replaces the symbol font")
        << u"<font face=\"Wingdings 3\"><font face=\"DejaVu Sans\">u</font>"_s << u"u"_s;
}

void TestSymbolFonts::otherTextsStayAsTheyAre()
{
    QFETCH(QString, source);
    QFETCH(QString, stripped);
    if (!Oxal_SymbolFamilyMissing(u"Wingdings 3"_s))
        QSKIP("the workstation has the symbol font itself");
    HTMLTestCanvas canvas;
    QCOMPARE(canvas.measure(source, QRect(0, 0, 400, 100)).strippedText, stripped);
    const QFont installed = HTMLTestCanvas::fixedFont();
    const TOxalShownSymbols shown = Oxal_ShownSymbols(installed, u"u&("_s);
    QCOMPARE(shown.text, u"u&("_s);
    QCOMPARE(shown.font, installed);
}

void TestSymbolFonts::captionKeepsItsAccelerator_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("doubled marker is the letter") << u"&&"_s << u"\U0001F56E"_s;
    QTest::newRow("marked letter") << u"&("_s << u"&\U0001F57F"_s;
    QTest::newRow("plain letters") << u"(0"_s << u"\U0001F57F\U0001F5C0"_s;
    QTest::newRow("lone marker at the end") << u"(&"_s << u"\U0001F57F\U0001F56E"_s;
}

void TestSymbolFonts::captionKeepsItsAccelerator()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    if (!Oxal_SymbolFamilyMissing(u"Wingdings"_s))
        QSKIP("the workstation has the symbol font itself");
    QCOMPARE(Oxal_ShownCaption(QFont(u"Wingdings"_s), caption).text, shown);
}

QTEST_MAIN(TestSymbolFonts)
#include "tst_SymbolFonts.moc"
