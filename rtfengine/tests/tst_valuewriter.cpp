/*
 * Checks how single values and RTF fragments become output, without running a template. The
 * writing tests build a Writing, whose report sends its output to a memory buffer, set options on
 * that report, call EkValueWriter or EkRtfStream::insert, and compare the bytes. Values arrive as
 * text with a format code, and the last argument of WriteFormattedValue is RTF that follows the
 * value. Tests whose result depends on separators or date order open an EkLocaleScope first. The
 * fragment tests also compare the report's font, colour and style tables, which insert extends.
 */
#include "EkTestSupport.h"

#include "Ek_BaseRTFReport.h"
#include "Ek_FunctionTable.h"
#include "Ek_ImageFormat.h"
#include "Ek_RtfStream.h"
#include "Ek_ValueWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using namespace EkFunctionTable;

namespace {

// The writer is built on a reference to the report, so report must stay declared before writer.
struct Writing {
    TEkBaseRTFReport report;
    QBuffer out;
    EkValueWriter writer{report};

    Writing()
    {
        out.open(QIODevice::ReadWrite);
        report.setOutput(&out);
    }
    QByteArray written() const { return out.data(); }
};

// The 18 shows in the "fexp" row as eighteen significant digits. Some formats do not use precision
// for decimals: the date and picture tests put an index there.
TEkFieldFormat formatOf(int code, int decimals = 2)
{
    return TEkFieldFormat{code, 18, decimals};
}

} // namespace

class TestValueWriter : public QObject {
    Q_OBJECT

private slots:
    // Values come in with a decimal point even under the Greek locale; only the result has Greek
    // separators. The two "r" formats mark the decimals in their own way: 125 gives "125=", while
    // 125.5 gives "125-50". Text that is no number, blanks included, comes back unchanged.
    void numberFormats_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("ffixr whole") << int(FFIXR) << "125" << "125=";
        QTest::newRow("ffixr fraction") << int(FFIXR) << "125.5" << "125-50";
        QTest::newRow("ffix") << int(FFIX) << "1234.567" << "1234,57";
        QTest::newRow("fnum") << int(FNUM) << "1234567.5" << "1.234.567,50";
        QTest::newRow("fnumr") << int(FNUMR) << "1234" << "1.234=";
        QTest::newRow("fexp") << int(FEXP) << "1234.5" << "1,23450000000000000E+03";
        QTest::newRow("fcur") << int(FCUR) << "3.5" << "3,50\u00a0€";
        QTest::newRow("not a number") << int(FFIX) << "abc" << "abc";
        QTest::newRow("blank stays") << int(FFIX) << "  " << "  ";
    }
    void numberFormats()
    {
        QFETCH(int, code);
        QFETCH(QString, value);
        QFETCH(QString, text);
        EkLocaleScope locale(greekLocale());
        Writing w;
        QCOMPARE(w.writer.FormatNumberText(value, formatOf(code)), text);
    }

    // Only the digits of a zero are left out; the language word and the RTF that follows the value
    // are still written.
    void clearZero()
    {
        Writing w;
        w.report.SetOptions(w.report.Options() | eoNumericFormatClearZero);
        w.writer.WriteFormattedValue(QStringLiteral("0"), formatOf(FFIX), QStringLiteral("\\b0 "));
        QCOMPARE(w.written(), QByteArray("\\lang0 \\b0 "));
    }

    // Braces in a value are escaped so that they cannot open or close groups, and a carriage
    // return becomes \par. The language word carries the number given to SetLang.
    void textValues()
    {
        Writing w;
        w.report.SetLang(1032);
        w.writer.WriteFormattedValue(QStringLiteral("a{b}\r"), formatOf(NOFORMAT), QStringLiteral("\\i "));
        QCOMPARE(w.written(), QByteArray("\\lang1032 a\\{b\\}\\par \\i "));
    }

    void booleans()
    {
        Writing w;
        w.report.SetTrueValue(QStringLiteral("ΝΑΙ"));
        w.report.SetFalseValue(QStringLiteral("ΟΧΙ"));
        w.writer.WriteFormattedValue(QStringLiteral("true"), formatOf(FBOOL), QString());
        w.writer.WriteFormattedValue(QStringLiteral("x"), formatOf(FBOOL), QString());
        QCOMPARE(w.written(), QByteArray("\\lang0 {\\uc1 \\u925 \\'CD\\u913 \\'C1\\u921 \\'C9}\\lang0 {\\uc1 \\u927 \\'CF\\u935 \\'D7\\u921 \\'C9}"));
    }

    // The text before the bar is the address and the text after it the caption. Without a bar the
    // address serves as both; with nothing before the bar both come out empty.
    void hyperlinks_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("caption") << "a.doc|Caption"
                                 << QByteArray("{\\field{\\*\\fldinst {\\lang0 HYPERLINK \"a.doc\" }}{\\fldrslt \\lang0 Caption}}");
        QTest::newRow("address only") << "a.doc"
                                      << QByteArray("{\\field{\\*\\fldinst {\\lang0 HYPERLINK \"a.doc\" }}{\\fldrslt \\lang0 a.doc}}");
        QTest::newRow("leading bar") << "|x" << QByteArray("{\\field{\\*\\fldinst {\\lang0 HYPERLINK \"\" }}{\\fldrslt \\lang0 }}");
    }
    void hyperlinks()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, rtf);
        Writing w;
        w.writer.WriteFormattedValue(value, formatOf(FLNK), QString());
        QCOMPARE(w.written(), rtf);
    }

    void dateTimeFormat()
    {
        EkLocaleScope locale(greekLocale());
        Writing w;
        TEkFieldFormat format = formatOf(FDTM);
        // For FDTM, precision is the index of the pattern in the report's command buffer, and the
        // pattern is stored with its quotes. The Greek scope reads 5/10 as 5 October; read month
        // first, the result would begin with 10/05.
        format.precision = w.report.commandBuffer().AddCmString(QStringLiteral("\"dd/mm/yyyy hh:nn\""));
        w.writer.WriteFormattedValue(QStringLiteral("5/10/2017 14:03:09"), format, QString());
        QCOMPARE(w.written(), QByteArray("\\lang0 05/10/2017 14:03"));
    }

    // A picture that cannot be loaded does not raise: the message is printed in its place and the
    // following RTF still comes after it.
    void missingPicture()
    {
        Writing w;
        w.writer.WriteFormattedValue(QStringLiteral("/no/such.png"), formatOf(FIMG), QStringLiteral("\\b0 "));
        QCOMPARE(w.written(), QByteArray("#Can't load file /no/such.png\\b0 "));
    }

    // The options, not the type of the file, choose the output: a metafile of the WMF kind with
    // eoGraphicsWmfCompatible, otherwise EMF, as binary or as hex digits.
    void pictures_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("options");
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("png binary emf") << "png" << int(eoGraphicsBinary) << QByteArray("\\emfblip");
        QTest::newRow("jpeg hex emf") << "jpg" << 0 << QByteArray("\\emfblip");
        QTest::newRow("bmp wmf") << "bmp" << int(eoGraphicsWmfCompatible | eoGraphicsBinary) << QByteArray("\\wmetafile8");
    }
    void pictures()
    {
        QFETCH(QString, suffix);
        QFETCH(int, options);
        QFETCH(QByteArray, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.") + suffix);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file));
        Writing w;
        w.report.SetOptions(TEkRTFOptions(options));
        int seenIndex = -1;
        w.report.OnImageFormat = [&](int index, TEkImageFormat &format) {
            seenIndex = index;
            QCOMPARE(format.SizeX(), quint16(40));
            format.SetBorderType(ekbrSingle, 1, 99);
        };
        TEkFieldFormat format = formatOf(FIMG);
        // For FIMG, precision is the index passed to OnImageFormat. The handler runs before the
        // header is written, so the border it sets appears there, its width of 1 as \brdrw20.
        format.precision = 7;
        w.writer.WriteFormattedValue(file, format, QStringLiteral("\\b "));
        const QByteArray out = w.written();
        QCOMPARE(seenIndex, 7);
        QVERIFY(out.startsWith("{\\pict\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw"));
        QVERIFY(out.contains(kind + "\\brdrs\\brdrw20\\brdrcf1"));
        QVERIFY(out.endsWith("\r}\\b "));
        // Hex data follow the space that ends the header, and an EMF begins with the byte 01,
        // hence the " 0".
        QVERIFY(out.contains(options & eoGraphicsBinary ? "\\bin" : " 0"));
        // The border colour index was beyond the palette: colour 0, black.
        QCOMPARE(static_cast<QStringList>(w.report.colors()), (QStringList{";", "\\red0\\green0\\blue0;"}));
    }

    // Fonts are matched by their definition, not by number: the fragment's \f5 is the report's
    // Arial and becomes \f1, while Courier is new and becomes \f2. \plain returns to the default
    // font, so the fragment's \deff5 is written out after it as \f1. The header tables themselves
    // are not copied.
    void fragmentsMergeTheirTables()
    {
        Writing w;
        w.report.fonts() = QStringList{"{\\f0\\froman Times;}", "{\\f1\\fswiss Arial;}"};
        const QByteArray fragment = "{\\rtf1\\ansi\\deff5{\\fonttbl{\\f5\\fswiss Arial;}{\\f6\\fmodern Courier;}}"
                                    "{\\colortbl;\\red255\\green0\\blue0;}"
                                    "\\plain\\f6\\cf1 x\\f5 y\\par }";
        EkRtfStream::insert(w.report, w.out, fragment, false);
        QCOMPARE(w.written(), QByteArray("{\\plain\\f1\\f2\\cf1 x\\f1 y\\par }"));
        QCOMPARE(w.report.fonts(), (QStringList{"{\\f0\\froman Times;}", "{\\f1\\fswiss Arial;}", "{\\f2\\fmodern Courier;}"}));
        QCOMPARE(static_cast<QStringList>(w.report.colors()), (QStringList{";", "\\red255\\green0\\blue0;"}));
    }

    // The last \par is overwritten, not cut out: its five bytes, space included, become five
    // carriage returns, which RTF readers ignore.
    void fragmentWithoutLastParagraph()
    {
        Writing w;
        EkRtfStream::insert(w.report, w.out, "{\\rtf1 a\\par b\\par }", true);
        // The dropped \\rtf1 leaves a carriage return for its delimiter.
        QCOMPARE(w.written(), QByteArray("{\ra\\par b\r\r\r\r\r}"));
    }

    // Inside a table row, a row of the fragment would end the outer one. Its row words are
    // therefore dropped, \cell becomes \line, and \pard is followed by \intbl to stay in the cell.
    void fragmentInsideATableRow()
    {
        Writing w;
        w.report.FInTable = true;
        EkRtfStream::insert(w.report, w.out, "{\\rtf1\\trowd\\cellx100 a\\cell\\row\\pard b}", false);
        QCOMPARE(w.written(), QByteArray("{a\\line\\pard\\intbl b}"));
    }

    // Copying stops at the symbol \|, so neither the "b" nor the closing brace is written.
    void fragmentEndsAtAnUnknownSymbol()
    {
        Writing w;
        EkRtfStream::insert(w.report, w.out, "{\\rtf1 a\\|b}", false);
        QCOMPARE(w.written(), QByteArray("{\ra"));
    }

    // Normal is already in the report and keeps number 0. Head takes the next free number, so \s3
    // becomes \s1 both in the table and in the text.
    void fragmentStylesAreRenumbered()
    {
        Writing w;
        w.report.styles() = QStringList{"{\\s0 Normal;}"};
        EkRtfStream::insert(w.report, w.out, "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s3\\sbasedon0 Head;}}\\s3 t}", false);
        QCOMPARE(w.written(), QByteArray("{\\s1 t}"));
        QCOMPARE(w.report.styles(), (QStringList{"{\\s0 Normal;}", "{\\s1\\sbasedon0 Head;}"}));
    }
};

// No application object is made here, so a test that needs one, for instance for an event loop,
// does not belong in this program.
QTEST_APPLESS_MAIN(TestValueWriter)
#include "tst_valuewriter.moc"
