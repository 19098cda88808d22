/*
 * Checks that RTF is read into a QTextDocument and written back without loss, that damaged or
 * oversized input is refused or read in part without harm, and that LibreOffice agrees with both
 * directions. Small RTF bodies are put behind a common head, read, and reduced to a one-line
 * description that covers paragraphs and runs, so a wrong format shows up as a readable text
 * difference. The same description compares a document with its copy after writing and reading
 * again. The two LibreOffice tests work through files in a temporary folder and are skipped where
 * the program is not installed.
 */
#include "EkLibreOffice.h"

#include "Ek_CodePage.h"
#include "Ek_RichText.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// An unset colour must stay distinct from black, because a format without a brush still returns a
// colour. The null string for it keeps the colour out of the description.
QString richTextColorName(const QTextFormat &format, int property)
{
    if (!format.hasProperty(property))
        return QString();
    return format.brushProperty(property).color().name();
}

// The formats of a document in one line: paragraphs joined by " ¶ ", each its
// alignment, indent and background, then its runs as {font/size,flags}text.
QString richTextDescription(const QTextDocument &document)
{
    QStringList blocks;
    // Walks the blocks and, within each, the runs of equal format. An empty paragraph has no runs
    // and ends at the colon, as in "L:".
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat para = block.blockFormat();
        const Qt::Alignment alignment = para.alignment();
        // The flags are tested one after another, and left is what remains when none of the others
        // is set.
        QString text = alignment & Qt::AlignHCenter ? u"C"_s
                       : alignment & Qt::AlignRight ? u"R"_s
                       : alignment & Qt::AlignJustify ? u"J"_s
                                                      : u"L"_s;
        if (para.leftMargin() > 0)
            text += u" li%1"_s.arg(para.leftMargin());
        if (const QString background = richTextColorName(para, QTextFormat::BackgroundBrush); !background.isEmpty())
            text += u" bg"_s + background;
        text += u":"_s;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A run without a font family gives an empty name and one without a size gives 0, so a
            // format the reader forgot to set is visible in the result.
            QString attributes = format.fontFamilies().toStringList().value(0) + u"/"_s +
                                 QString::number(format.fontPointSize());
            if (format.fontWeight() == QFont::Bold)
                attributes += u",b"_s;
            if (format.fontItalic())
                attributes += u",i"_s;
            if (format.fontUnderline())
                attributes += u",u"_s;
            if (const QString fg = richTextColorName(format, QTextFormat::ForegroundBrush); !fg.isEmpty())
                attributes += u",fg"_s + fg;
            if (const QString bg = richTextColorName(format, QTextFormat::BackgroundBrush); !bg.isEmpty())
                attributes += u",bg"_s + bg;
            text += u"{"_s + attributes + u"}"_s + it.fragment().text();
        }
        blocks.append(text);
    }
    return blocks.join(u" ¶ "_s);
}

// Opens the outer group without closing it; users of the head append the body and the last brace.
// Colour 0 is the empty entry, meaning automatic, 1 is red and 2 is blue. Font 0 names no
// character set, so its bytes follow code page 1253 from the head.
const QByteArray RichTextHead = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset161 "
                                "Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n";

// The head's own group comes on top of the given depth, so a depth of 255 makes 256 nested groups.
QByteArray richTextNested(int depth)
{
    return RichTextHead + QByteArray(depth, '{') + "deep" + QByteArray(depth, '}') + '}';
}

} // namespace

// Formatted texts of the database read into a document and written back.
class TestRichText : public QObject {
    Q_OBJECT

private slots:
    // Bodies and the description expected for them. Without other instructions a run is Arial at
    // 12 points. The one space after a control word belongs to the word, so where a space is to be
    // seen in the text there are two.
    void readsTheSubset_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("plain text") << u"L:{Arial/12}plain text"_s;
        QTest::newRow("bold") << QByteArray("\\b on\\b0  off") << u"L:{Arial/12,b}on{Arial/12} off"_s;
        QTest::newRow("italic") << QByteArray("\\i on\\i0  off") << u"L:{Arial/12,i}on{Arial/12} off"_s;
        QTest::newRow("underline") << QByteArray("\\ul on\\ulnone  off") << u"L:{Arial/12,u}on{Arial/12} off"_s;
        QTest::newRow("font") << QByteArray("\\f1 times") << u"L:{Times New Roman/12}times"_s;
        // RTF counts font sizes in half points, so 36 gives 18.
        QTest::newRow("size") << QByteArray("\\fs36 big") << u"L:{Arial/18}big"_s;
        QTest::newRow("colour") << QByteArray("\\cf1 red\\cf0  auto") << u"L:{Arial/12,fg#ff0000}red{Arial/12} auto"_s;
        QTest::newRow("highlight") << QByteArray("\\highlight2 blue") << u"L:{Arial/12,bg#0000ff}blue"_s;
        QTest::newRow("shading") << QByteArray("\\chcbpat1 red") << u"L:{Arial/12,bg#ff0000}red"_s;
        QTest::newRow("left") << QByteArray("\\qc\\ql a") << u"L:{Arial/12}a"_s;
        QTest::newRow("centre") << QByteArray("\\qc a") << u"C:{Arial/12}a"_s;
        QTest::newRow("right") << QByteArray("\\qr a") << u"R:{Arial/12}a"_s;
        QTest::newRow("justify") << QByteArray("\\qj a") << u"J:{Arial/12}a"_s;
        // Indents are in twips and the margin in pixels of 15 twips: 300 / 15 = 20. The largest
        // value gives about 143165577, which the description prints with six digits as
        // 1.43166e+08.
        QTest::newRow("indent") << QByteArray("\\li300 a") << u"L li20:{Arial/12}a"_s;
        QTest::newRow("largest indent") << QByteArray("\\li2147483647 a") << u"L li1.43166e+08:{Arial/12}a"_s;
        QTest::newRow("paragraph background") << QByteArray("\\cbpat2 a") << u"L bg#0000ff:{Arial/12}a"_s;
        // Alignment carries over to the next paragraph until \\pard resets it. The \\par at the
        // very end closes the third paragraph and does not open an empty fourth.
        QTest::newRow("paragraphs and pard") << QByteArray("\\qc one\\par two\\par\\pard three\\par")
                                             << u"C:{Arial/12}one ¶ C:{Arial/12}two ¶ L:{Arial/12}three"_s;
        QTest::newRow("empty paragraph kept") << QByteArray("a\\par\\par b") << u"L:{Arial/12}a ¶ L: ¶ L:{Arial/12}b"_s;
        QTest::newRow("group restores") << QByteArray("{\\b\\i x}y") << u"L:{Arial/12,b,i}x{Arial/12}y"_s;
        QTest::newRow("plain resets") << QByteArray("\\b\\f1\\fs40 x\\plain y") << u"L:{Times New Roman/20,b}x{Arial/12}y"_s;
        QTest::newRow("combined") << QByteArray("\\qr\\li600\\cbpat1\\f1\\fs20\\b\\i\\ul\\cf2\\highlight1 all")
                                  << u"R li40 bg#ff0000:{Times New Roman/10,b,i,u,fg#0000ff,bg#ff0000}all"_s;
        QTest::newRow("greek as hex") << QByteArray("\\'ca\\'e1\\'eb\\'e7\\'ec\\'dd\\'f1\\'e1")
                                      << u"L:{Arial/12}Καλημέρα"_s;
        QTest::newRow("greek raw bytes") << QByteArray("\xca\xe1\xeb\xe7") << u"L:{Arial/12}Καλη"_s;
        QTest::newRow("greek as unicode") << QByteArray("\\u922?\\u945?\\u-3920?x") << u"L:{Arial/12}Κα\uF0B0x"_s;
        QTest::newRow("unicode fallback of two") << QByteArray("\\uc2\\u922\\'ca\\'ca!") << u"L:{Arial/12}Κ!"_s;
        QTest::newRow("unicode without fallback") << QByteArray("\\uc0\\u922 !") << u"L:{Arial/12}Κ!"_s;
        // A code page named later replaces the one of the head; under 1253 the same byte would be
        // a Greek iota.
        QTest::newRow("code page 1252") << QByteArray("\\ansicpg1252 \\'e9") << u"L:{Arial/12}é"_s;
        QTest::newRow("escapes and symbols") << QByteArray("\\\\ \\{\\} a\\tab b\\line c\\~d")
                                             << u"L:{Arial/12}\\ {} a\tb\u2028c\u00A0d"_s;
        // The star marks a destination that a reader may ignore, so an unknown one is dropped with
        // its nested groups.
        QTest::newRow("unknown optional destination") << QByteArray("a{\\*\\unknownthing secret {inner}}b")
                                                      << u"L:{Arial/12}ab"_s;
        QTest::newRow("picture and object") << QByteArray("a{\\pict\\pngblip 89504e47}{\\object\\objemb{\\*\\objdata 0102}}b")
                                            << u"L:{Arial/12}ab"_s;
        QTest::newRow("binary data") << QByteArray("a{\\*\\blipuid x}{\\pict\\bin4 {}}\\}b") << u"L:{Arial/12}ab"_s;
        // The instruction with its link target is left out, and only the result text reaches the
        // document.
        QTest::newRow("field shows its result only")
            << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt shown}}")
            << u"L:{Arial/12}shown"_s;
        QTest::newRow("header and info skipped") << QByteArray("{\\info{\\title t}}{\\header h}{\\stylesheet{\\s0 n;}}x")
                                                 << u"L:{Arial/12}x"_s;
    }
    void readsTheSubset()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QTextDocument first;
        QString error;
        QVERIFY2(Ek_RtfToDocument(RichTextHead + body + '}', first, &error), qPrintable(error));
        // What was read is compared with the expectation first, so a reader error is reported
        // before the writer comes into play.
        const QString described = richTextDescription(first);
        QCOMPARE(described, expected);

        QTextDocument second;
        const QByteArray written = Ek_DocumentToRtf(first);
        QVERIFY2(Ek_RtfToDocument(written, second, &error), qPrintable(error));
        QCOMPARE(richTextDescription(second), described);
        // Writing the copy must give the same bytes again; otherwise a text would change a little
        // each time it is opened and saved.
        QCOMPARE(Ek_DocumentToRtf(second), written);
    }

    // Groups may nest up to 256 deep, the outer one included. A text may be exactly as long as the
    // limit, and one byte more is refused. The very deep unclosed case must end as an ordinary
    // refusal and not exhaust the stack. A text that merely breaks off is still read.
    void refusesWhatItShouldNotRead_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<qsizetype>("maxBytes");
        QTest::addColumn<bool>("read");
        QTest::newRow("256 groups") << richTextNested(255) << EkRichTextDefaultMaxBytes << true;
        QTest::newRow("257 groups") << richTextNested(256) << EkRichTextDefaultMaxBytes << false;
        QTest::newRow("300 groups") << richTextNested(299) << EkRichTextDefaultMaxBytes << false;
        QTest::newRow("deep and unclosed") << RichTextHead + QByteArray(100000, '{') << EkRichTextDefaultMaxBytes << false;
        QTest::newRow("within the column") << richTextNested(3) << richTextNested(3).size() << true;
        QTest::newRow("longer than the column") << richTextNested(3) << richTextNested(3).size() - 1 << false;
        QTest::newRow("not RTF") << QByteArray("Καλημέρα") << EkRichTextDefaultMaxBytes << false;
        QTest::newRow("cut short") << QByteArray("{\\rtf1 abc\\") << EkRichTextDefaultMaxBytes << true;
    }
    void refusesWhatItShouldNotRead()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(qsizetype, maxBytes);
        QFETCH(bool, read);
        QTextDocument document;
        // Earlier content makes both outcomes visible: a refusal must empty the document, and a
        // successful read must replace the old text instead of adding to it.
        document.setPlainText(u"before"_s);
        QString error;
        QCOMPARE(Ek_RtfToDocument(rtf, document, &error, maxBytes), read);
        // The error text is filled exactly when reading fails, so callers can rely on either sign.
        QCOMPARE(error.isEmpty(), read);
        if (!read)
            QVERIFY(document.isEmpty());
        else
            QVERIFY(!document.toPlainText().contains(u"before"_s));
    }

    // Faulty pieces are dropped and the text around them is kept. Only the text is compared here,
    // not the formats.
    void oddInputReadsWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("u without a number") << QByteArray("a\\u b") << u"ab"_s;
        // A control character is left out, and its fallback goes with it.
        QTest::newRow("u of a control character") << QByteArray("a\\u7?b") << u"ab"_s;
        QTest::newRow("hex cut short") << QByteArray("a\\'") << u"a"_s;
        // The two characters after \\' are used up even when they are not hexadecimal digits.
        QTest::newRow("hex not hex") << QByteArray("a\\'zzb") << u"ab"_s;
        // A length beyond the end takes all that remains, including the closing brace.
        QTest::newRow("bin longer than the rest") << QByteArray("a\\bin99999 xyz") << u"a"_s;
        // The first brace already closes the outer group, and what follows the end of the RTF is
        // ignored.
        QTest::newRow("more closing than opening") << QByteArray("a}}}b") << u"a"_s;
        // Skipping a fallback stops at a group brace: abc is lost to the huge count, but the d
        // after the empty group is shown.
        QTest::newRow("huge fallback count") << QByteArray("\\uc99999\\u922 abc{}d") << u"Κd"_s;
        QTest::newRow("negative size and indent") << QByteArray("\\fs-4\\li-300 a") << u"a"_s;
        QTest::newRow("colour and font not in the tables") << QByteArray("\\cf99\\highlight-1\\f77 a") << u"a"_s;
        QTest::newRow("number too long") << QByteArray("\\fs123456789012345678 a") << u"a"_s;
        QTest::newRow("word too long") << QByteArray("\\") + QByteArray(100, 'x') + " a" << u"a"_s;
    }
    void oddInputReadsWithoutHarm()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QTextDocument document;
        QVERIFY(Ek_RtfToDocument(RichTextHead + body + '}', document));
        QCOMPARE(document.toPlainText(), text);
    }

    // Mangled copies of a formatted text never crash the reader or leave the
    // document half filled.
    void survivesMangledInput()
    {
        const QByteArray sample = RichTextHead + "\\qc\\b\\f1 \\'ca\\'e1{\\i\\cf1 x\\u922?}\\par{\\*\\x y}"
                                                 "{\\pict\\bin3 {{{}\\li300\\cbpat2 z\\par}";
        const QByteArray alphabet = "{}\\'?;0123456789abuclfpqr -\n\xca";
        // The fixed seed produces the same sequence on each run, so a failing round can be
        // repeated.
        QRandomGenerator random(148);
        for (int round = 0; round < 3000; ++round) {
            QByteArray mangled = sample;
            // The upper bound is exclusive, so a round overwrites one to five bytes. The alphabet
            // is mostly RTF syntax and digits, which hits the structure more often than random
            // bytes would. The sample itself stays intact, since writing to the copy detaches it.
            for (int change = random.bounded(1, 6); change > 0; --change)
                mangled[random.bounded(int(mangled.size()))] = alphabet.at(random.bounded(int(alphabet.size())));
            QTextDocument document;
            QString error;
            // A refused text leaves an empty document, which then goes through the same round trip
            // below as an accepted one.
            if (!Ek_RtfToDocument(mangled, document, &error))
                QVERIFY2(document.isEmpty(), qPrintable(error));
            QTextDocument again;
            QVERIFY(Ek_RtfToDocument(Ek_DocumentToRtf(document), again));
            QCOMPARE(richTextDescription(again), richTextDescription(document));
        }
    }

    // Each font and colour once, only those in use, Greek in code page 1253
    // and what it lacks as Unicode.
    void writesTablesOnceAndCharacters()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat arial;
        arial.setFontFamilies({u"Arial"_s});
        arial.setFontPointSize(10);
        arial.setForeground(QColor(Qt::red));
        // Copying the first format keeps size and red text. The added background is red as well,
        // so one colour is used in two roles and must still have a single table entry.
        QTextCharFormat tahoma = arial;
        tahoma.setFontFamilies({u"Tahoma"_s});
        tahoma.setBackground(QColor(Qt::red));
        cursor.insertText(u"Αβ"_s, arial);
        cursor.insertText(u" Ж😀"_s, tahoma);
        cursor.insertText(u" {x}\\"_s, arial);
        const QByteArray rtf = Ek_DocumentToRtf(document);
        // One entry for each font, although Arial is used again after Tahoma.
        QCOMPARE(rtf.count("\\fcharset161"), 2);
        QVERIFY(rtf.contains("{\\f0\\fnil\\fcharset161 Arial;}{\\f1\\fnil\\fcharset161 Tahoma;}}"));
        QVERIFY(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;}"));
        QVERIFY(rtf.contains("\\'c1\\'e2"));
        // The character outside the 16-bit range is written as its two surrogates in signed form:
        // D83D is 55357 - 65536 = -10179, and DE00 is 56832 - 65536 = -8704.
        QVERIFY(rtf.contains("\\u1046?\\u-10179?\\u-8704?"));
        // Braces and backslashes of the text are escaped; the last brace here is the one that
        // closes the RTF.
        QVERIFY(rtf.contains(" \\{x\\}\\\\}"));
        QTextDocument back;
        QVERIFY(Ek_RtfToDocument(rtf, back));
        QCOMPARE(back.toPlainText(), u"Αβ Ж😀 {x}\\"_s);
    }

    void plainTextLeavesPicturesOut()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(u"πριν "_s);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        document.addResource(QTextDocument::ImageResource, QUrl(u"p.png"_s), image);
        cursor.insertImage(u"p.png"_s);
        cursor.insertText(u" μετά"_s);
        cursor.insertBlock();
        cursor.insertText(u"δεύτερη"_s);
        // The picture occupies one character in the document. Leaving it out brings the spaces on
        // both sides together, hence two between the words, and a new block becomes a line break.
        QCOMPARE(Ek_DocumentPlainText(document), u"πριν  μετά\nδεύτερη"_s);
        QVERIFY(!Ek_DocumentToRtf(document).contains("pict"));
    }

    void libreOfficeReadsTheGreekWords()
    {
        if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
            QSKIP("LibreOffice is not installed");
        QTextDocument document;
        QString error;
        const EkCodePage greek(1253);
        QVERIFY(Ek_RtfToDocument(RichTextHead + "\\qc\\b " + greek.encode(u"Καλημέρα"_s) + "\\b0  " +
                                     greek.encode(u"σας"_s) + "\\par \\u966?\\u943?\\u955?\\u959?\\u953? \\cf1 " +
                                     greek.encode(u"μου"_s) + "\\par}",
                                 document, &error));
        QTemporaryDir dir;
        QFile file(dir.filePath(u"ours.rtf"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Ek_DocumentToRtf(document));
        // Closing flushes the text to disk before another process opens the file.
        file.close();
        const QString text = textAsLibreOfficeReadsIt(file.fileName(), &error);
        // A result starting with < is treated as a failed conversion, with the reason in the error
        // text.
        QVERIFY2(!text.startsWith(u'<'), qPrintable(error));
        QCOMPARE(text.trimmed(), u"Καλημέρα σας\nφίλοι μου"_s);
    }

    void readsWhatLibreOfficeWrites()
    {
        if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
            QSKIP("LibreOffice is not installed");
        QTemporaryDir dir;
        QFile html(dir.filePath(u"formatted.html"_s));
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write(u"<html><body><p align=\"center\"><b>Έντονα</b> και "
                   "<font color=\"#ff0000\">κόκκινα</font></p><p align=\"right\">δεξιά</p></body></html>"_s.toUtf8());
        html.close();
        QString failure;
        QVERIFY2(runLibreOffice({u"--infilter=HTML (StarWriter)"_s, u"--convert-to"_s, u"rtf"_s, u"--outdir"_s,
                                 dir.path(), html.fileName()},
                                120000, failure),
                 qPrintable(failure));
        // The converter keeps the base name and changes only the ending, so this is the file made
        // from formatted.html.
        QFile rtf(dir.filePath(u"formatted.rtf"_s));
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        QTextDocument document;
        QVERIFY2(Ek_RtfToDocument(rtf.readAll(), document, &failure), qPrintable(failure));
        QTextBlock block = document.begin();
        // Empty paragraphs in front are passed over, since the test is about the text and not
        // about where the converter begins.
        while (block.isValid() && block.text().isEmpty())
            block = block.next();
        QVERIFY(block.isValid());
        QCOMPARE(block.text(), u"Έντονα και κόκκινα"_s);
        QVERIFY(block.blockFormat().alignment() & Qt::AlignHCenter);
        bool bold = false, red = false;
        // How the converter divides the paragraph into runs is not assumed; each word is looked up
        // in whichever run holds it. If a word is not found whole in a run, its flag stays false
        // and the test fails.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (it.fragment().text().contains(u"Έντονα"_s))
                bold = format.fontWeight() == QFont::Bold;
            if (it.fragment().text().contains(u"κόκκινα"_s))
                red = format.foreground().color() == QColor(Qt::red);
        }
        QVERIFY(bold);
        QVERIFY(red);
        // The right-aligned paragraph must follow directly, with no empty one between.
        block = block.next();
        QCOMPARE(block.text(), u"δεξιά"_s);
        QVERIFY(block.blockFormat().alignment() & Qt::AlignRight);
    }
};

// Documents with fonts and images need a GUI application object, which this macro creates before
// the tests run.
QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
