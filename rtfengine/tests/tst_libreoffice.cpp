/*
 * Builds RTF documents with the report engine and reads them back through LibreOffice, so the
 * checks fall on the text a reader sees and not on the RTF codes. One test drives EkValueWriter by
 * hand over an open file; the others hand a template and a dataset to TEkRTF, execute it and read
 * the output file. The values mix Greek with Western letters, so that a wrong character set shows
 * up as a wrong letter. Each test skips itself where soffice is not found.
 */
#include "EkLibreOffice.h"
#include "EkTestSupport.h"

#include "Ek_BaseRTFReport.h"
#include "Ek_FunctionTable.h"
#include "Ek_RTF.h"
#include "Ek_ValueWriter.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using namespace EkFunctionTable;

namespace {

// Greek with accents and dialytika, and characters that code page 1253
// lacks: a Latin accented letter, an em dash beside the euro sign it has.
const QString greekValue = QStringLiteral("Πρωτοδικείο Αθηνών — Ϊάκωβος");
const QString westernValue = QStringLiteral("Café 12.500,00 €");

// A court document's parts: a header and a footer, a table, a repeated
// block, nested conditions and a stretch in a second font.
QByteArray courtTemplate(const QByteArray &codePage, const QByteArray &charset)
{
    // Four backslashes here make two in the RTF, which is one backslash of document text, the mark
    // around a command. Court stands in four places (header, first line, table cell, second font),
    // Western in three (footer, table cell, inside the nested IFs) and the amount in two (header,
    // table cell). templateValuesPrintAsGiven counts them, so adding or removing one here changes
    // the numbers expected there.
    return "{\\rtf1\\ansi" + codePage + "\\deff0{\\fonttbl{\\f0\\fswiss" + charset
        + " Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}"
          "{\\header \\pard\\plain \\\\Court\\\\ \\\\FNUM(Amount,2)\\\\\\par}"
          "{\\footer \\pard\\plain \\\\Western\\\\\\par}"
          "\\pard\\plain Court: \\\\Court\\\\\\par "
          "\\trowd\\cellx3500\\cellx7000\\cellx9000\\pard\\intbl \\\\Western\\\\\\cell \\\\Court\\\\\\cell "
          "\\\\FNUM(Amount,2)\\\\\\cell\\row "
          "\\pard \\\\SCAN(People)\\\\\\\\People:NAME\\\\ \\\\FDTM(Day,\"dd.mm.yyyy\")\\\\\\par \\\\ENDSCAN\\\\"
          "\\\\IF(1=1)\\\\\\\\IF(2=2)\\\\\\\\Western\\\\\\\\ENDIF\\\\\\\\ENDIF\\\\\\par "
          "{\\f1 \\\\Court\\\\}\\par }";
}

} // namespace

// Documents made of the engine's value writers open in LibreOffice with the
// texts the writers meant.
class TestLibreOffice : public QObject {
    Q_OBJECT

private slots:
    void writtenValuesReadBack_data()
    {
        QTest::addColumn<int>("options");
        QTest::newRow("binary enhanced metafile") << int(eoGraphicsBinary);
        QTest::newRow("hex windows metafile") << int(eoGraphicsWmfCompatible);
    }
    // Writes the document piece by piece: the head, the font table, five values each followed by
    // its own \par, and a closing word. The order of these writes fixes the line indexes compared
    // at the end.
    void writtenValuesReadBack()
    {
        QFETCH(int, options);
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice is not installed");
        EkLocaleScope locale(greekLocale());
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("p.png"));
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The picture has to be on disk before the value is written, because the FIMG value below
        // is its path and not its pixels.
        QVERIFY(image.save(picture));

        TEkBaseRTFReport report;
        report.SetOptions(TEkRTFOptions(options));
        report.SetLang(1032);
        report.SetUnicodeByDefault(true);
        QFile file(dir.filePath(QStringLiteral("out.rtf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        report.setOutput(&file);
        report.fonts() = QStringList{"{\\f0\\fswiss\\fcharset161 Arial;}"};
        EkValueWriter writer(report);
        report.WriteOutText(QStringLiteral("{\\rtf1\\ansi\\ansicpg1253\\deff0"));
        report.WriteFontTable();
        report.WriteOutText(QStringLiteral("\\pard\\plain "));
        writer.WriteFormattedValue(QStringLiteral("Καλημέρα {κόσμε}"), TEkFieldFormat{NOFORMAT, 18, 2}, QStringLiteral("\\par "));
        writer.WriteFormattedValue(QStringLiteral("125.5"), TEkFieldFormat{FFIXR, 18, 2}, QStringLiteral("\\par "));
        writer.WriteFormattedValue(QStringLiteral("a.doc|Λεζάντα"), TEkFieldFormat{FLNK, 18, 2}, QStringLiteral("\\par "));
        writer.WriteFormattedValue(picture, TEkFieldFormat{FIMG, 18, 2}, QStringLiteral("\\par "));
        writer.WriteFormattedValue(QStringLiteral("{\\rtf1{\\fonttbl{\\f3 Courier New;}}\\f3 έντονα\\par }"),
                                   TEkFieldFormat{FRTF, 18, 2}, QStringLiteral("\\par "));
        report.WriteOutText(QStringLiteral("τέλος}"));
        // Closing flushes what QFile still buffers; LibreOffice opens the file by name and could
        // otherwise read it cut short.
        file.close();

        QString error;
        const QString text = textAsLibreOfficeReadsIt(file.fileName(), &error);
        // A text that begins with '<' is taken as a failed reading, and the reason is then in
        // error. None of the values written above begins with that character.
        QVERIFY2(!text.startsWith(QLatin1Char('<')), qPrintable(error));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Five values and the closing word need at least six lines; checking this first keeps the
        // at() calls below within range.
        QVERIFY2(lines.size() >= 6, qPrintable(text));
        QCOMPARE(lines.at(0), QStringLiteral("Καλημέρα {κόσμε}"));
        // The value went in as 125.5 and comes out with two decimals and a dash where the decimal
        // separator would be.
        QCOMPARE(lines.at(1), QStringLiteral("125-50"));
        // Of the link value "a.doc|Λεζάντα" only the part after the bar is visible text.
        QCOMPARE(lines.at(2), QStringLiteral("Λεζάντα"));
        // Index 3 is the picture's line and is not compared. The inserted RTF ends with a \par of
        // its own before the one passed as suffix, so the closing word is looked for anywhere in
        // the text and not at a fixed line.
        QCOMPARE(lines.at(4), QStringLiteral("έντονα"));
        QVERIFY(text.contains(QStringLiteral("τέλος")));
    }

    // Whatever character set the template's fonts name, or none, every
    // inserted value prints as it was given, in every part of the document,
    // and the amounts and dates in the Greek office's forms.
    void templateValuesPrintAsGiven_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QByteArray>("charset");
        const QByteArray greek("\\ansicpg1253");
        QTest::newRow("greek") << greek << QByteArray("\\fcharset161");
        QTest::newRow("western") << greek << QByteArray("\\fcharset0");
        QTest::newRow("none") << greek << QByteArray();
        // Here neither the head nor the font names a Greek character set, so nothing in the
        // template itself tells how Greek letters are to be read.
        QTest::newRow("none, nor a code page") << QByteArray() << QByteArray();
    }
    void templateValuesPrintAsGiven()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QByteArray, charset);
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
        EkLocaleScope locale(greekLocale());
        QTemporaryDir dir;
        auto people = peopleDataSet({QStringLiteral("Ελένη Ζαΐρη"), QStringLiteral("Renée Müller")});
        TEkRTF report;
        report.CreateVar(QStringLiteral("Court"), greekValue);
        report.CreateVar(QStringLiteral("Western"), westernValue);
        report.CreateVar(QStringLiteral("Amount"), 1234567.5);
        report.CreateVar(QStringLiteral("Day"), QDateTime(QDate(2026, 3, 14), QTime(0, 0)), true);
        report.SetTemplateBuffer(courtTemplate(codePage, charset));
        report.SetOutFile(dir.filePath(QStringLiteral("court.rtf")));
        // Execute is given a bare pointer; people keeps the ownership and has to live until the
        // report has run.
        report.Execute({people.get()});
        QVERIFY2(report.ExecuteSuccessful(), qPrintable(report.LastErrMsg()));

        QString error;
        const QString text = printedTextOf(report.OutFile(), &error);
        QVERIFY2(!text.startsWith(QLatin1Char('<')), qPrintable(error));
        // These counts match the places in courtTemplate, with the header and the footer counted
        // once each. A value damaged in a single place lowers its count, even when the others
        // print well.
        QCOMPARE(text.count(greekValue), 4);
        QCOMPARE(text.count(westernValue), 3);
        QVERIFY2(text.contains(QStringLiteral("Court: ") + greekValue), qPrintable(text));
        // The SCAN block prints one line for each record. Day is a report variable and not a
        // field, so both people get the same date, formed by the pattern dd.mm.yyyy.
        QVERIFY2(text.contains(QStringLiteral("Ελένη Ζαΐρη 14.03.2026")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Renée Müller 14.03.2026")), qPrintable(text));
        // 1234567.5 gets two decimals, and its separators come from the Greek locale: points
        // between thousands and a comma before the decimals.
        QCOMPARE(text.count(QStringLiteral("1.234.567,50")), 2);
    }

    // A memo as the program's edits store it, its lines ending in a line
    // feed alone, keeps its lines in the document as one stored with
    // carriage returns does.
    void memoLinesReadBack()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
        TOxalDataSet notes;
        notes.setObjectName(QStringLiteral("Notes"));
        notes.addField(QStringLiteral("TEXT"), TOxalFieldType::Memo, 0);
        notes.open();
        // The first memo breaks its line with a line feed alone, the second with a carriage return
        // and a line feed; both must give two lines.
        for (const QString &text : {QStringLiteral("Πρώτη γραμμή\nΔεύτερη — Café"), QStringLiteral("Τρίτη\r\nΤέταρτη")}) {
            notes.append();
            notes.field(0)->setString(text);
            notes.post();
        }
        // Appending leaves the dataset on its last record, so it is put back on the first before
        // the report reads it.
        notes.first();
        QTemporaryDir dir;
        TEkRTF report;
        // The brackets around the field mark where each memo starts and ends, so a break added or
        // lost at either edge would show.
        report.SetTemplateBuffer("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fcharset161 Arial;}}"
                                 "\\pard \\\\SCAN(Notes)\\\\[\\\\Notes:TEXT\\\\]\\par \\\\ENDSCAN\\\\}");
        report.SetOutFile(dir.filePath(QStringLiteral("notes.rtf")));
        report.Execute({&notes});
        QVERIFY2(report.ExecuteSuccessful(), qPrintable(report.LastErrMsg()));
        QString error;
        const QString text = textAsLibreOfficeReadsIt(report.OutFile(), &error);
        QVERIFY2(!text.startsWith(QLatin1Char('<')), qPrintable(error));
        // Two memos of two lines make four lines, with the opening bracket on the first line of
        // each and the closing one on its second. What follows the fourth line is not compared.
        QCOMPARE(text.split(QLatin1Char('\n')).mid(0, 4),
                 (QStringList{"[Πρώτη γραμμή", "Δεύτερη — Café]", "[Τρίτη", "Τέταρτη]"}));
    }
};

QTEST_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
