#include "EkLibreOffice.h"
#include "EkTestSupport.h"

#include "Ek_BaseRTFReport.h"
#include "Ek_FunctionTable.h"
#include "Ek_ValueWriter.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using namespace EkFunctionTable;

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
        file.close();

        QString error;
        const QString text = textAsLibreOfficeReadsIt(file.fileName(), &error);
        QVERIFY2(!text.startsWith(QLatin1Char('<')), qPrintable(error));
        const QStringList lines = text.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 6, qPrintable(text));
        QCOMPARE(lines.at(0), QStringLiteral("Καλημέρα {κόσμε}"));
        QCOMPARE(lines.at(1), QStringLiteral("125-50"));
        QCOMPARE(lines.at(2), QStringLiteral("Λεζάντα"));
        QCOMPARE(lines.at(4), QStringLiteral("έντονα"));
        QVERIFY(text.contains(QStringLiteral("τέλος")));
    }
};

QTEST_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
