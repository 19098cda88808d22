// Label sheets written as PDF and read back: the starting label, the test
// sheet with its outlines and the barcode.

#include "LabelsTestSupport.h"
#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_LabelsLib.h>

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Label positions of the default sheet (3 × 8, margins 1 cm), 1-based, in
// millimetres from the paper's corner.
QPointF positionCorner(int position)
{
    const double columnWidth = (210 - 20 - 0.6) / 3;
    const double rowHeight = 277.0 / 8;
    const int index = position - 1;
    return QPointF(10 + (index % 3) * (columnWidth + 0.3), 10 + (index / 3) * (rowHeight - 0.05));
}

// The position a word's box starts in.
int positionOf(const QRectF &box)
{
    for (int position = 24; position >= 1; --position) {
        const QPointF corner = positionCorner(position);
        if (box.left() >= corner.x() - 0.5 && box.top() >= corner.y() - 0.5)
            return position;
    }
    return 0;
}

constexpr double DotsPerMm = 150 / 25.4;

// Dark pixels on the bottom edge of position 1's outline (the label area
// ends the row gap above the next row), at 150 dots per inch, where no
// text reaches.
int outlinePixels(const QImage &page)
{
    const double bottom = (positionCorner(4).y() - 0.3) * DotsPerMm;
    const double left = positionCorner(1).x() * DotsPerMm;
    int dark = 0;
    for (int x = int(left) + 20; x < int(left) + 120; ++x) {
        for (int y = int(bottom) - 2; y <= int(bottom) + 2; ++y)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

// The label at that position of a page picture at 300 dots per inch.
QImage labelPicture(const QImage &page, int position, double heightMm)
{
    const double dotsPerMm = 300 / 25.4;
    const QPointF corner = positionCorner(position) * dotsPerMm;
    return page.copy(QRectF(corner, QSizeF(63, heightMm) * dotsPerMm).toRect());
}

} // namespace

class TestLabelsPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startingLabelLeavesThePositionsBeforeItEmpty();
    void testSheetStopsAfterOneSheetWithOutlines();
    void realRunShowsNoOutlines();
    void barcodeReadsBack();

private:
    QString writePdf(LabelsTest::TLabelRun &run, const QString &name);
    QTemporaryDir m_dir;
};

QString TestLabelsPrint::writePdf(LabelsTest::TLabelRun &run, const QString &name)
{
    const QString pdf = m_dir.filePath(name);
    if (!run.prepare() || !run.report.ExportToPdf(pdf, u"Tavrion"_s, u"Ετικέτες"_s)) {
        qWarning() << run.report.ErrorText();
        return QString();
    }
    return pdf;
}

void TestLabelsPrint::startingLabelLeavesThePositionsBeforeItEmpty()
{
    LabelsTest::TLabelRun run(u"Labels.fr3"_s);
    run.labels.StartLabel = 5;
    const QString pdf = writePdf(run, u"start5.pdf"_s);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(ReportTest::pdfPageCount(pdf), 2); // 4 empty and 30 addresses
    const QList<LabelsTest::TPdfWord> firstPage = LabelsTest::wordsOn(LabelsTest::pdfWords(pdf), 1);
    QVERIFY(!firstPage.isEmpty());
    for (const LabelsTest::TPdfWord &word : firstPage)
        QVERIFY2(positionOf(word.box) >= 5, qPrintable(word.text));
    QCOMPARE(firstPage.first().text, u"Παπαδόπουλος"_s);
    QCOMPARE(positionOf(firstPage.first().box), 5);
    const QRectF second = ReportTest::pdfWordBox(pdf, u"Νικολάου"_s);
    QCOMPARE(positionOf(second), 6);
}

void TestLabelsPrint::testSheetStopsAfterOneSheetWithOutlines()
{
    LabelsTest::TLabelRun run(u"Labels.fr3"_s);
    run.labels.Test_Display = true;
    const QString pdf = writePdf(run, u"test.pdf"_s);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(ReportTest::pdfPageCount(pdf), 1);
    const QString text = ReportTest::pdfPageText(pdf, 1);
    QVERIFY(text.contains(u"Τσακίρης"_s));   // row 20
    QVERIFY(text.contains(u"Ξενάκης"_s));    // row 24
    QVERIFY(!text.contains(u"Πετρίδης"_s));  // row 25
    QVERIFY(outlinePixels(ReportTest::pdfPagePicture(pdf, 1, 150, true)) > 50);
}

void TestLabelsPrint::realRunShowsNoOutlines()
{
    LabelsTest::TLabelRun run(u"Labels.fr3"_s);
    const QString pdf = writePdf(run, u"real.pdf"_s);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(ReportTest::pdfPageCount(pdf), 2);
    QVERIFY(ReportTest::pdfPageText(pdf, 2).contains(u"Γιαννακόπουλος"_s)); // row 30
    QCOMPARE(outlinePixels(ReportTest::pdfPagePicture(pdf, 1, 150, true)), 0);
}

void TestLabelsPrint::barcodeReadsBack()
{
    LabelsTest::TLabelRun run(u"LabelsWithBarCode.fr3"_s);
    run.labels.LData.BC_Info.BarCodeKind = 4; // Code 39 Extended
    run.labels.StartLabel = 2;
    run.labels.Test_Display = true;
    run.labels.LData.Rows = 1; // one row: three positions, two labels
    const QString pdf = writePdf(run, u"barcode.pdf"_s);
    QVERIFY(!pdf.isEmpty());
    const QImage page = ReportTest::pdfPagePicture(pdf, 1, 300, true);
    QCOMPARE(LabelsTest::readOneBarcode(labelPicture(page, 1, 277)), QString());
    QCOMPARE(LabelsTest::readOneBarcode(labelPicture(page, 2, 277)), u"LBL1"_s);
    QCOMPARE(LabelsTest::readOneBarcode(labelPicture(page, 3, 277)), u"LBL2"_s);
}

QTEST_MAIN(TestLabelsPrint)
#include "tst_LabelsPrint.moc"
