#pragma once

// What the label tests share: the label templates and the 30 addresses of
// this folder, a label run wired as an owner window wires it, and the words
// of a written PDF with their places.

#include <Oxal_DataSet.h>
#include <Oxal_LabelsLib.h>
#include <Oxal_Report.h>

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

namespace LabelsTest {

QString templateFile(const QString &name);
// SURNAME, STREET, ZIP, CITY; 30 rows, each surname once.
std::unique_ptr<TOxalDataSet> addresses();

// A label report over the addresses: "MAIN_DATA" is the address, "ID_DATA"
// the row's number in brackets and "BARCODE_DATA" "LBL" and that number,
// all empty before the starting label.
class TLabelRun
{
public:
    explicit TLabelRun(const QString &templateName);
    // Loads the template and lays it out, as a print does.
    bool prepare();

    TOxalReport report;
    std::unique_ptr<TOxalDataSet> rows;
    TOxalLabels_Info labels;

private:
    QString value(const QString &name) const;
};

struct TPdfWord
{
    QString text;
    int page = 0;
    QRectF box; // millimetres from the paper's corner
};
QList<TPdfWord> pdfWords(const QString &pdf);
// The one barcode of a picture (a label cut out of a page); empty when none reads.
QString readOneBarcode(const QImage &picture);
// The words of that text on the page, in order.
QList<TPdfWord> wordsOn(const QList<TPdfWord> &words, int page);

} // namespace LabelsTest
