/*
 * Checks how a template is split into copied text and commands, and how values are turned into RTF
 * for the output. The scanner reads the template held by the report and writes text and table row
 * records into the report's command buffer, so each scanning test loads the template, resets the
 * RTF state and creates the buffer before the first search. The value tests instead feed bytes to
 * the report's output, because the font in force there decides how a character is written.
 */
#include "Ek_BaseRTFReport.h"
#include "Ek_CommandScanner.h"
#include "Ek_Exceptions.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// Scans a template and renders what the run would see: the template text
// that is copied, and each command found as <command|formatting>.
QString scan(const QByteArray &rtf, TEkRTFOptions options = eoGraphicsBinary | eoDotAsColon)
{
    TEkBaseRTFReport report;
    report.SetOptions(options);
    report.SetTemplateBuffer(rtf);
    report.LoadTemplate();
    report.resetRtfState();
    EkCommandBuffer &buffer = report.commandBuffer();
    buffer.create();
    // Gives the first text record its start: text runs from the previous record's position to its
    // own.
    buffer.WriteCmBegin(1);
    EkCommandScanner scanner(report);
    for (;;) {
        const QString raw = scanner.FindNextCommand();
        // An empty result alone does not mean the end, as an empty command between two marks gives
        // one too. The search is over when the template is also used up.
        if (raw.isEmpty() && report.TemplateEof())
            break;
        QString command, formatting;
        scanner.DecodeCommandText(raw, command, formatting);
        // Stored as a record of its own, so the command shows up in the result at its place
        // between the copied texts.
        buffer.WriteCmFormattingOnly(QLatin1Char('<') + command + QLatin1Char('|') + formatting + QLatin1Char('>'), report.templatePos());
    }
    buffer.WriteCmEnd(report.templatePos());
    buffer.rewind();
    QString out;
    int pos = 0;
    for (;;) {
        const EkRecordHeader header = buffer.ReadCmHeader(pos);
        if (header.kind == ckEnd)
            break;
        // Positions count from 1 and the end is exclusive. For "x" before a command the span is 1
        // to 2, which gives mid(0, 1).
        if (header.kind == ckText || header.kind == ckGroup)
            out += QString::fromLatin1(rtf.mid(buffer.lastFpnt() - 1, pos - buffer.lastFpnt()));
        if (header.kind == ckFormattingOnly)
            out += buffer.readFormattingOnly();
        else
            buffer.skipPayload();
    }
    return out;
}

} // namespace

class TestCommandScanner : public QObject {
    Q_OBJECT

private slots:
    void findsCommands_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("seen");
        QTest::newRow("plain") << QByteArray("{\\rtf1 a\\\\name\\\\b}") << "{\\rtf1 a<name|>b}";
        QTest::newRow("hex marks") << QByteArray("x\\'5cname\\'5Cy") << "x<name|>y";
        // Control words and braces inside a command are taken out of its name and handed back as
        // formatting, even when the braces do not balance, as in the next row.
        QTest::newRow("bold inside") << QByteArray("\\\\na{\\b me}\\\\") << "<name|{\\b }>";
        QTest::newRow("split runs") << QByteArray("\\\\na}{\\rtlch me\\\\") << "<name|}{\\rtlch >";
        // Square brackets protect the blanks of a name and are dropped themselves; blanks outside
        // them go.
        QTest::newRow("brackets keep blanks") << QByteArray("\\\\[net amount] + 1\\\\") << "<net amount+1|>";
        QTest::newRow("blanks go") << QByteArray("\\\\ a + b \\\\") << "<a+b|>";
        QTest::newRow("empty command") << QByteArray("a\\\\\\\\b") << "a<|>b";
        // A paragraph mark outside quotes ends the attempt, and the opening mark is copied as
        // plain text.
        QTest::newRow("broken by paragraph") << QByteArray("\\\\na\\par me\\\\") << "\\\\na\\par me\\\\";
        // Marks within the picture group are left alone, and the search resumes after its closing
        // brace.
        QTest::newRow("inside picture") << QByteArray("{\\pict \\\\x\\\\}\\\\y\\\\") << "{\\pict \\\\x\\\\}<y|>";
        QTest::newRow("inside field") << QByteArray("{\\field \\\\x\\\\}") << "{\\field \\\\x\\\\}";
        QTest::newRow("backslash star is text") << QByteArray("a\\\\*b") << "a\\\\*b";
        QTest::newRow("typographic quotes") << QByteArray("\\\\F(\\ldblquote a b\\rdblquote )\\\\") << "<F(\xe2\x80\x9c" "a b\xe2\x80\x9d)|>";
        // Within quotes a paragraph mark does not break the command. It moves to the formatting
        // and the string closes up to "ab".
        QTest::newRow("quoted paragraph") << QByteArray("\\\\F(\"a\\par b\")\\\\") << "<F(\"ab\")|\\par >";
        QTest::newRow("quoted mark") << QByteArray("\\\\F(\"a\\\\b\")\\\\") << "<F(\"a\\b\")|>";
        QTest::newRow("guillemets") << QByteArray("\\\\F(\xab x \xbb)\\\\") << "<F(\xc2\xab x \xc2\xbb)|>";
        QTest::newRow("unicode fallback dropped") << QByteArray("\\\\a\\u945?\\\\") << "<a\xce\xb1|>";
        QTest::newRow("uc0 keeps fallback") << QByteArray("\\\\\\uc0 a\\u945?\\\\") << "<a\xce\xb1?|\\uc0 >";
        // A negative code is not decoded: the control word goes to the formatting and its fallback
        // stays in the command.
        QTest::newRow("negative unicode is formatting") << QByteArray("\\\\a\\u-945?\\\\") << "<a?|\\u-945>";
        // Byte E1 is the Greek alpha because the Greek code page applies when nothing else is set.
        QTest::newRow("hex letter") << QByteArray("\\\\\\'e1\\\\") << "<\xce\xb1|>";
    }
    void findsCommands()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, seen);
        QCOMPARE(scan(rtf), seen);
    }

    void formFieldsWithTheOption()
    {
        // The same field without this option is copied as text, as the "inside field" row shows.
        QCOMPARE(scan("{\\field \\\\x\\\\}", eoProcessFormFields), QStringLiteral("{\\field <x|>}"));
    }

    void tableRows()
    {
        TEkBaseRTFReport report;
        report.SetTemplateBuffer("\\intbl a\\pard b\\trowd c\\pard d\\row e");
        report.LoadTemplate();
        report.resetRtfState();
        report.commandBuffer().create();
        EkCommandScanner scanner(report);
        // The template has no command, so this one search reads it to the end and leaves its
        // records in the buffer.
        QCOMPARE(scanner.FindNextCommand(), QString());
        EkCommandBuffer &buffer = report.commandBuffer();
        buffer.rewind();
        QList<int> kinds;
        int pos = 0;
        // No end record was written, so the loop runs to the end of the buffer.
        while (!buffer.atEnd()) {
            kinds.append(buffer.ReadCmHeader(pos).kind);
            buffer.skipPayload();
        }
        // \pard closes a row opened by \intbl only; after \trowd only \row closes it.
        QCOMPARE(kinds, (QList<int>{ckRowStart, ckText, ckRowEnd, ckText, ckRowStart, ckText, ckRowEnd, ckText}));
    }

    void tablesAreReadOnce()
    {
        TEkBaseRTFReport report;
        report.SetTemplateBuffer("{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1 Symbol;}}"
                                 "{\\colortbl;\\blue3\\red1\\green2;}{\\info{\\title T}}x}");
        report.LoadTemplate();
        report.resetRtfState();
        report.commandBuffer().create();
        EkCommandScanner scanner(report);
        scanner.FindNextCommand();
        // The template's character sets stay; a font without one gets the Greek one.
        QCOMPARE(report.fonts(), (QStringList{"{\\f0\\fswiss\\fcharset0 Arial;}", "{\\f1\\fcharset161 Symbol;}"}));
        // The leading ";" is the automatic colour. The other entry comes back in the order red,
        // green, blue whatever order the template used.
        QCOMPARE(static_cast<QStringList>(report.colors()), (QStringList{";", "\\red1\\green2\\blue3;"}));
        QCOMPARE(report.docInfo(), QStringList{"{\\title T}"});
    }

    void paragraphRule()
    {
        TEkBaseRTFReport report;
        report.SetTemplateBuffer("a\\par \\\\IF(x)\\\\{\\b }\\par b\\par c \\\\ENDIF\\\\\\par d");
        report.LoadTemplate();
        report.resetRtfState();
        report.commandBuffer().create();
        EkCommandScanner scanner(report);
        QCOMPARE(scanner.FindNextCommand(), QStringLiteral("IF(x)"));
        // The paragraph holds no visible text besides the command, so its formatting is returned
        // and its mark is swallowed.
        QCOMPARE(scanner.ReadCommandParagraph(), QStringLiteral("{\\b }"));
        // Counted from 1, position 26 is the "b" just after the "\par " that was swallowed.
        QCOMPARE(report.templatePos(), 26);
        QCOMPARE(scanner.FindNextCommand(), QStringLiteral("ENDIF"));
        // Visible text before it in the same paragraph keeps the paragraph mark.
        QCOMPARE(scanner.ReadCommandParagraph(), QString());
    }

    // A value is written in the code page of the font in use where it goes,
    // and what that code page lacks as \u with a fallback.
    void txt2rtf_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QString>("rtf");
        const QByteArray greekDefault = "{\\rtf1\\ansi\\deff0";
        const QString alpha(QChar(0x03B1));
        const QString eAcute(QChar(0x00E9));
        QTest::newRow("escapes") << greekDefault << "{a}\\b" << false << "\\{a\\}\\\\b";
        // Tab, vertical tab, form feed and carriage return become \tab, \line, \page and \par; a
        // line feed passes unchanged.
        QTest::newRow("controls") << greekDefault << "a\tb\vc\fd\re\nf" << false << "a\\tab b\\line c\\page d\\par e\nf";
        QTest::newRow("greek in a greek font") << greekDefault << alpha << false << "\\'E1";
        QTest::newRow("greek with unicode by default") << greekDefault << alpha << true << "{\\uc1 \\u945 \\'E1}";
        QTest::newRow("guillemet") << greekDefault << QString(QChar(0x00AB)) << false << "\\'AB";
        QTest::newRow("euro and dashes in a greek font") << greekDefault << u"€—–"_s << false << "\\'80\\'97\\'96";
        // The Greek code page lacks this letter, so the fallback is 3F, a question mark.
        QTest::newRow("e acute in a greek font") << greekDefault << eAcute << false << "{\\uc1 \\u233 \\'3F}";
        QTest::newRow("e acute in a western font") << greekDefault + "\\f1 " << eAcute << false << "\\'E9";
        QTest::newRow("greek in a western font") << greekDefault + "\\f1 " << alpha << false << "{\\uc1 \\u945 \\'3F}";
        QTest::newRow("greek in a symbol font") << greekDefault + "\\f2 " << alpha << false << "{\\uc1 \\u945 \\'E1}";
        // The closing brace restores \f1, so the Greek font of the inner group no longer counts.
        QTest::newRow("group gives its font back") << greekDefault + "\\f1 {\\f0 x}" << alpha << false << "{\\uc1 \\u945 \\'3F}";
        QTest::newRow("plain goes to the default font") << greekDefault + "\\f1 x\\plain " << alpha << false << "\\'E1";
        // The four bytes after "\bin4 " are exactly "\f1 ", so they are data and font 0 stays in
        // force.
        QTest::newRow("binary data is not read") << greekDefault + "\\f0 \\bin4 \\f1 " << alpha << false << "\\'E1";
        QTest::newRow("no font named") << QByteArray("{\\rtf1\\ansi ") << alpha << false << "{\\uc1 \\u945 \\'E1}";
        QTest::newRow("high code unit") << greekDefault << QString(QChar(0xFB01)) << true << "{\\uc1 \\u-1279 \\'3F}";
    }
    void txt2rtf()
    {
        QFETCH(QByteArray, written);
        QFETCH(QString, text);
        QFETCH(bool, unicode);
        QFETCH(QString, rtf);
        TEkBaseRTFReport report;
        report.fonts() = QStringList{"{\\f0\\fswiss\\fcharset161 Arial;}", "{\\f1\\froman\\fcharset0 Times New Roman;}",
                                     "{\\f2\\ftech\\fcharset2 Symbol;}"};
        report.SetUnicodeByDefault(unicode);
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        report.setOutput(&output);
        // Must come before txt2rtf, which depends on the font these bytes leave in force.
        report.writeOutBytes(written.constData(), written.size());
        QCOMPARE(report.txt2rtf(text), rtf);
    }

    // The output reaches the file in pieces of any size: a font word or a
    // picture's binary data cut between two of them counts all the same.
    void fontFollowedAcrossPieces_data()
    {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<QString>("rtf");
        QTest::newRow("font word cut") << QByteArrayList{"{\\rtf1\\deff0\\f", "1 x"} << "\\'E9";
        // If the cut font word were lost, the western default font 1 would apply and the result
        // would be \'E9.
        QTest::newRow("font number cut") << QByteArrayList{"{\\rtf1\\deff1\\f", "0", " x"} << "{\\uc1 \\u233 \\'3F}";
        // The six data bytes are "\f" from the first piece and "0 {}" from the second. Read as RTF
        // they would switch to the Greek font.
        QTest::newRow("binary data cut") << QByteArrayList{"{\\rtf1\\deff0\\f1 \\bin6 \\f", "0 {}", "x"} << "\\'E9";
    }
    void fontFollowedAcrossPieces()
    {
        QFETCH(QByteArrayList, pieces);
        QFETCH(QString, rtf);
        TEkBaseRTFReport report;
        report.fonts() = QStringList{"{\\f0\\fswiss\\fcharset161 Arial;}", "{\\f1\\froman\\fcharset0 Times New Roman;}"};
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        report.setOutput(&output);
        for (const QByteArray &piece : std::as_const(pieces))
            report.writeOutBytes(piece.constData(), piece.size());
        QCOMPARE(report.txt2rtf(QString(QChar(0x00E9))), rtf);
    }

    void westernCodePageGivesTheFallback()
    {
        TEkBaseRTFReport report;
        report.setCodePage(1252);
        QCOMPARE(report.txt2rtf(QString(QChar(0x00E9))), QStringLiteral("{\\uc1 \\u233 \\'E9}"));
    }

    void createFileName()
    {
        TEkBaseRTFReport report;
        const QString name = report.CreateFileName(QString(), QStringLiteral("doc"), QStringLiteral("rtf"));
        QVERIFY(name.startsWith(QLatin1String("doc")));
        QVERIFY(name.endsWith(QLatin1String(".rtf")));
        // Equal arguments must still give two different names.
        QVERIFY(report.CreateFileName(QString(), QStringLiteral("x")) != report.CreateFileName(QString(), QStringLiteral("x")));
        try {
            report.CreateFileName(QStringLiteral("/no/such/folder"), QStringLiteral("x"));
            QFAIL("no error");
        } catch (const EkException &e) {
            QCOMPARE(e.message(), QStringLiteral("CreateFileName: directory /no/such/folder does not exist"));
        }
    }
};

QTEST_APPLESS_MAIN(TestCommandScanner)
#include "tst_commandscanner.moc"
