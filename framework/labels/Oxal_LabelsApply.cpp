/*
 * Writes the label settings into a loaded report template: printer, paper and margins, the
 * repeating band, the label area, and the places of text, identifier box and barcode.
 * Apply_To_Report looks the named objects up afresh, then works from the page inwards, and one of
 * two helpers divides the area between the text and its companion. Named parts that the template
 * lacks are skipped.
 */
#include "Oxal_LabelsLib.h"

#include <Oxal_Report.h>

#include <QRectF>

using namespace Qt::StringLiterals;

namespace {

constexpr double U = OxalReportUnitsPerCm;
const QString PageName = u"PAGE1"_s;
const QColor IDBoxBackground(238, 238, 238);

// The identifier box beside the text: read upwards, centred, on light grey.
void shapeSideBox(TOxalReportObject &box, const QRectF &rect)
{
    box.rect = rect;
    box.rotation = 90;
    box.alignment = Qt::AlignCenter;
    box.fillColor = IDBoxBackground;
}

// Starts the text at the full area and cuts the box out of it. The box is placed even when there
// is no text object, and a position outside the three cases leaves the box as the template has it.
void placeWithIDBox(TOxalReportObject *memo, TOxalReportObject &box, LabelID_Position position, const QRectF &area)
{
    const double w = TOxalLabels_Info::IDBoxWidth * U;
    const double wg = (TOxalLabels_Info::IDBoxWidth + TOxalLabels_Info::IDBoxGap) * U;
    QRectF text = area;
    switch (position) {
    case aiLabLeft:
        text.setLeft(area.left() + wg);
        shapeSideBox(box, QRectF(area.left(), area.top(), w, area.height()));
        break;
    case aiLabRight:
        // Setting the width keeps the left edge, so the text gives up room on the right, where the
        // box goes.
        text.setWidth(area.width() - wg);
        shapeSideBox(box, QRectF(area.left() + area.width() - w, area.top(), w, area.height()));
        break;
    case ailabBottom:
        text.setHeight(area.height() - w);
        // Below the text the gap is not taken between the two: it shortens the box on the right,
        // which keeps its right-aligned identifier off the label's edge.
        box.rect = QRectF(area.left(), area.top() + area.height() - w,
                          area.width() - TOxalLabels_Info::IDBoxGap * U, w);
        box.rotation = 0;
        box.alignment = Qt::AlignRight | Qt::AlignVCenter;
        box.fillColor = QColor();
        break;
    }
    if (memo)
        memo->rect = text;
}

void placeWithBarCode(TOxalReportObject *memo, TOxalReportObject &barcode, unsigned char kind, const QRectF &area)
{
    const double h = TOxalLabels_Info::BarCodeHeight * U;
    // The extra 0.1 leaves a millimetre between text and barcode.
    if (memo)
        memo->rect = QRectF(area.left(), area.top(), area.width(), area.height() - (TOxalLabels_Info::BarCodeHeight + 0.1) * U);
    // Half a centimetre stays free on each side, so an area 5 cm wide gives a barcode 4 cm wide.
    barcode.rect = QRectF(area.left() + 0.5 * U, area.top() + area.height() - h, area.width() - 1 * U, h);
    barcode.rotation = 0;
    barcode.fillColor = QColor();
    barcode.barcodeKind = TOxalBarcodeKind(kind);
}

} // namespace

void TOxalLabels_Info::Get_LoadedReport_Attr()
{
    // Without a report both pointers become null and both flags false.
    IDObj = AReport ? AReport->FindObject(IDMemoName) : nullptr;
    BarCodeObj = AReport ? AReport->FindObject(BarCodeName) : nullptr;
    LData.ID_Info.HasID = IDObj != nullptr;
    LData.BC_Info.HasBarCode = BarCodeObj != nullptr;
}

void TOxalLabels_Info::Apply_To_Report()
{
    if (!AReport)
        return;
    // Objects found before the template was loaded again are gone.
    Get_LoadedReport_Attr();
    AReport->SetPrinterName(Printer_Name.trimmed().isEmpty() ? u"Default"_s : Printer_Name);
    Calc_Dimensions();
    if (TOxalReportPage *page = AReport->FindPage(PageName)) {
        // Page sizes and margins go from centimetres to millimetres, whereas band and object sizes
        // are multiplied by U.
        page->paperWidth = LData.PageW * 10;
        page->paperHeight = LData.PageH * 10;
        page->topMargin = LData.TopMarg * 10;
        page->bottomMargin = LData.BottomMarg * 10;
        page->leftMargin = LData.LeftMarg * 10;
        page->rightMargin = LData.RightMarg * 10;
    }
    const double bandHeight = (RowHeight - BandSlack) * U;
    if (TOxalReportBand *band = AReport->FindBand(MasterName)) {
        band->height = bandHeight;
        band->columns = LData.Cols;
        band->columnWidth = ColumnWidth * U;
        band->columnGap = LData.SpaceCol * U;
    }
    // The gap between rows comes off the bottom of the area, so the band's height covers one label
    // and the gap after it.
    const QRectF area(0, 0, ColumnWidth * U, bandHeight - LData.SpaceRow * U);
    LabelAreaObj = AReport->FindObject(LabelAreaName);
    if (LabelAreaObj) {
        LabelAreaObj->rect = area;
        LabelAreaObj->visible = Test_Display;
    }
    TOxalReportObject *memo = AReport->FindObject(DataMemoName);
    if (memo) {
        memo->font.name = LData.FontName;
        memo->font.size = LData.FontSize;
    }
    if (IDObj && BarCodeObj)
        return; // the template's own places
    if (IDObj)
        placeWithIDBox(memo, *IDObj, LData.ID_Info.Position, area);
    else if (BarCodeObj)
        placeWithBarCode(memo, *BarCodeObj, LData.BC_Info.BarCodeKind, area);
    else if (memo)
        memo->rect = area;
}
