// A label template bent to the sheet's layout in memory.

#include "LabelsTestSupport.h"

#include <Oxal_LabelsLib.h>
#include <Oxal_Report.h>

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Factor from centimetres, in which the settings count, to report units, in which bands and
// objects are placed.
constexpr double U = OxalReportUnitsPerCm;

// Compares with a fixed tolerance of 1e-6 because the expected places are worked out anew here and
// may differ from the report's in the last binary digits. A NaN on either side compares as not
// near.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

bool sameRect(const QRectF &a, const QRectF &b)
{
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.width(), b.width())
           && near(a.height(), b.height());
}

// A file that cannot be opened gives an empty array, which differs from any real SHA-256 hash;
// even an empty file hashes to 32 bytes.
QByteArray fileHash(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(input.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Checks what a prepared report holds after the label settings were applied to its template. Apart
// from the bare template built by hand, a test makes its own TLabelRun, changes LData or the run's
// flags, calls prepare() and then looks up page, band and objects by name. Changes have to come
// before prepare(), which carries them into the report. The slots share no state, so their order
// does not matter.
class TestLabelsLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageBandAndPrinterFollowTheLayout();
    void outlineShowsOnATestSheetOnly();
    void memoCoversTheAreaAlone();
    void identifierBoxPlaces_data();
    void identifierBoxPlaces();
    void barcodeGoesUnderTheText();
    void identifierBoxAndBarcodeKeepTheirPlaces();
    void missingObjectsArePassedOver();
    void theTemplateFileIsNotWritten();
};

void TestLabelsLayout::pageBandAndPrinterFollowTheLayout()
{
    // Settings are in centimetres and page margins in millimetres: 1.5 becomes 15.0 and 0.8
    // becomes 8.0, while the two margins left alone stay at 1 cm, 10.0.
    LabelsTest::TLabelRun run(u"Labels.fr3"_s);
    run.labels.LData.TopMarg = 1.5;
    run.labels.LData.LeftMarg = 0.8;
    QVERIFY(run.prepare());
    QCOMPARE(run.report.PrinterName(), u"Default"_s);
    const TOxalReportPage *page = run.report.FindPage(u"PAGE1"_s);
    QCOMPARE(page->paperWidth, 210.0);
    QCOMPARE(page->paperHeight, 297.0);
    QCOMPARE(page->topMargin, 15.0);
    QCOMPARE(page->leftMargin, 8.0);
    QCOMPARE(page->bottomMargin, 10.0);
    QCOMPARE(page->rightMargin, 10.0);
    run.labels.Calc_Dimensions();
    const TOxalReportBand *band = run.report.FindBand(u"MASTERDATA1"_s);
    // The band is 0.005 cm lower than the computed row, which leaves 0.04 cm unused over a sheet
    // of eight rows.
    QVERIFY(near(band->height, (run.labels.RowHeight - 0.005) * U));
    QCOMPARE(band->columns, 3);
    QVERIFY(near(band->columnWidth, run.labels.ColumnWidth * U));
    QVERIFY(near(band->columnGap, 0.03 * U));

    run.labels.Printer_Name = u"Ετικέτες Ορόφου"_s;
    // The template is loaded again here, so the page and band pointers fetched above are not used
    // past this point.
    QVERIFY(run.prepare());
    QCOMPARE(run.report.PrinterName(), u"Ετικέτες Ορόφου"_s);
}

void TestLabelsLayout::outlineShowsOnATestSheetOnly()
{
    LabelsTest::TLabelRun run(u"Labels.fr3"_s);
    QVERIFY(run.prepare());
    const TOxalReportObject *area = run.report.FindObject(u"LABELAREA"_s);
    QVERIFY(!area->visible);
    QCOMPARE(run.labels.LabelAreaObj, area);
    const double bandHeight = run.report.FindBand(u"MASTERDATA1"_s)->height;
    // The area is as wide as a column but ends 0.03 cm, the row gap, above the band's lower edge:
    // 3.4575 - 0.03 = 3.4275 cm with the default settings.
    QVERIFY(sameRect(area->rect, QRectF(0, 0, run.labels.ColumnWidth * U, bandHeight - 0.03 * U)));
    run.labels.Test_Display = true;
    QVERIFY(run.prepare());
    // Looked up afresh, since the second prepare() loaded the template again and the earlier
    // pointer belongs to the first load.
    QVERIFY(run.report.FindObject(u"LABELAREA"_s)->visible);
}

void TestLabelsLayout::memoCoversTheAreaAlone()
{
    LabelsTest::TLabelRun run(u"Labels.fr3"_s);
    run.labels.LData.FontName = u"DejaVu Serif"_s;
    run.labels.LData.FontSize = 12;
    QVERIFY(run.prepare());
    // Both flags follow from the loaded template; nothing in the test sets them.
    QVERIFY(!run.labels.LData.ID_Info.HasID);
    QVERIFY(!run.labels.LData.BC_Info.HasBarCode);
    const TOxalReportObject *memo = run.report.FindObject(u"MAINMEMO"_s);
    QVERIFY(sameRect(memo->rect, run.report.FindObject(u"LABELAREA"_s)->rect));
    QCOMPARE(memo->font.name, u"DejaVu Serif"_s);
    QCOMPARE(memo->font.size, 12.0);
}

void TestLabelsLayout::identifierBoxPlaces_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRectF>("memo"); // centimetres
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("grey");
    // The label area of the defaults: a column wide, a row high less the
    // band's slack and the row gap.
    const double aw = (21 - 2 - 0.06) / 3;
    // With the default sheet aw is 18.94 / 3 = 6.3133 cm and ah is 3.4275 cm.
    const double ah = 3.4625 - 0.005 - 0.03;
    // A box at the side is 0.4 cm wide and the memo keeps 0.2 cm away from it, so the memo loses
    // 0.6 cm of width. On the right the box therefore starts at 5.9133 cm and the memo ends at
    // 5.7133 cm.
    QTest::newRow("left") << int(aiLabLeft) << QRectF(0.6, 0, aw - 0.6, ah) << QRectF(0, 0, 0.4, ah) << 90 << true;
    QTest::newRow("right") << int(aiLabRight) << QRectF(0, 0, aw - 0.6, ah) << QRectF(aw - 0.4, 0, 0.4, ah) << 90
                           << true;
    // At the bottom the box takes a strip 0.4 cm high directly under the memo, which keeps 3.0275
    // cm, and stops 0.2 cm short of the right edge.
    QTest::newRow("bottom") << int(ailabBottom) << QRectF(0, 0, aw, ah - 0.4) << QRectF(0, ah - 0.4, aw - 0.2, 0.4)
                            << 0 << false;
}

void TestLabelsLayout::identifierBoxPlaces()
{
    QFETCH(int, position);
    QFETCH(QRectF, memo);
    QFETCH(QRectF, box);
    QFETCH(int, rotation);
    QFETCH(bool, grey);
    LabelsTest::TLabelRun run(u"LabelsWithID.fr3"_s);
    run.labels.LData.ID_Info.Position = LabelID_Position(position);
    QVERIFY(run.prepare());
    QVERIFY(run.labels.LData.ID_Info.HasID);
    const auto inUnits = [](const QRectF &cm) { return QRectF(cm.topLeft() * U, cm.size() * U); };
    QVERIFY(sameRect(run.report.FindObject(u"MAINMEMO"_s)->rect, inUnits(memo)));
    const TOxalReportObject *id = run.report.FindObject(u"IDMEMO"_s);
    QVERIFY(sameRect(id->rect, inUnits(box)));
    QCOMPARE(id->rotation, rotation);
    // A default QColor is invalid and stands for no fill, which is expected of the bottom box.
    QCOMPARE(id->fillColor, grey ? QColor(238, 238, 238) : QColor());
    // The mask drops the vertical flags, which share the same value.
    QCOMPARE(id->alignment & Qt::AlignHorizontal_Mask, grey ? Qt::AlignHCenter : Qt::AlignRight);
}

void TestLabelsLayout::barcodeGoesUnderTheText()
{
    LabelsTest::TLabelRun run(u"LabelsWithBarCode.fr3"_s);
    // Differs from the kind a fresh record has, so the Code128B below must come from the setting.
    run.labels.LData.BC_Info.BarCodeKind = 6;
    QVERIFY(run.prepare());
    QVERIFY(run.labels.LData.BC_Info.HasBarCode);
    const QRectF a = run.report.FindObject(u"LABELAREA"_s)->rect;
    QVERIFY(sameRect(run.report.FindObject(u"MAINMEMO"_s)->rect,
                     QRectF(a.left(), a.top(), a.width(), a.height() - 0.8 * U)));
    const TOxalReportObject *barcode = run.report.FindObject(u"BARCODE"_s);
    // The barcode is 0.7 cm high while the memo gave up 0.8 cm, so 0.1 cm stays free between them.
    // It is inset 0.5 cm on both sides, hence a width of one centimetre less than the area.
    QVERIFY(sameRect(barcode->rect, QRectF(a.left() + 0.5 * U, a.top() + a.height() - 0.7 * U, a.width() - U, 0.7 * U)));
    QCOMPARE(barcode->barcodeKind, TOxalBarcodeKind::Code128B);
    QCOMPARE(barcode->rotation, 0);
}

void TestLabelsLayout::identifierBoxAndBarcodeKeepTheirPlaces()
{
    LabelsTest::TLabelRun run(u"LabelsWithBoth.fr3"_s);
    QVERIFY(run.prepare());
    QVERIFY(run.labels.LData.ID_Info.HasID && run.labels.LData.BC_Info.HasBarCode);
    // With both objects in the template the three are not laid out against the label area; these
    // are plain report units, not centimetres times U.
    QCOMPARE(run.report.FindObject(u"MAINMEMO"_s)->rect, QRectF(5, 5, 100, 50));
    QCOMPARE(run.report.FindObject(u"IDMEMO"_s)->rect, QRectF(150, 5, 20, 60));
    QCOMPARE(run.report.FindObject(u"BARCODE"_s)->rect, QRectF(10, 60, 150, 25));
    QCOMPARE(run.report.FindObject(u"MAINMEMO"_s)->font.name, u"Tahoma"_s);
}

void TestLabelsLayout::missingObjectsArePassedOver()
{
    TOxalReportTemplate bare;
    TOxalReportPage other;
    // The page bears another name than PAGE1, and there is no band or object at all, so every
    // lookup by name comes back empty.
    other.name = u"Other"_s;
    bare.pages.append(other);
    TOxalReport report;
    report.SetTemplate(bare);
    TOxalLabels_Info labels;
    labels.AReport = &report;
    labels.Get_LoadedReport_Attr();
    labels.Apply_To_Report();
    // The page keeps the size and margin it was created with, in millimetres.
    QCOMPARE(report.FindPage(u"Other"_s)->paperWidth, 210.0);
    QCOMPARE(report.FindPage(u"Other"_s)->leftMargin, 10.0);
    QCOMPARE(labels.LabelAreaObj, nullptr);
    QCOMPARE(report.PrinterName(), u"Default"_s);
}

void TestLabelsLayout::theTemplateFileIsNotWritten()
{
    LabelsTest::TLabelRun run(u"LabelsWithID.fr3"_s);
    const QByteArray before = fileHash(run.labels.ReportFName);
    // A changed width and the visible outline make the report in memory differ from the file, so
    // writing the template back would change the hash.
    run.labels.LData.PageW = 14.85;
    run.labels.Test_Display = true;
    QVERIFY(run.prepare());
    QVERIFY(run.report.PrepareReport());
    QCOMPARE(fileHash(run.labels.ReportFName), before);
}

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included below, after the class
// it belongs to.
QTEST_MAIN(TestLabelsLayout)
#include "tst_LabelsLayout.moc"
