#pragma once

// What the report tests share: the data sets they print from "data.csv"
// files, and the readers of what they write: poppler-utils for PDFs and
// zxing-cpp for barcodes in page pictures.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class TOxalDataSet;

namespace ReportTest {

// "NAME;AMOUNT:float" over rows separated by ";"; fields are texts unless
// typed (integer, float, date).
std::unique_ptr<TOxalDataSet> readCsv(const QString &fileName);

// Writes a fixture file; a test fails when it can't.
void writeFile(const QString &fileName, const QByteArray &content);
// The file's bytes; empty when it can't be read.
QByteArray readFile(const QString &fileName);

// The program's standard output; empty when it failed.
QString run(const QString &program, const QStringList &arguments);
int pdfPageCount(const QString &pdf);
QString pdfPageText(const QString &pdf, int page);
// The page as pdftohtml's XML: its texts with <b> around bold runs.
QString pdfPageXml(const QString &pdf, int page);
// The box of the first word with that text, in millimetres from the paper's corner.
QRectF pdfWordBox(const QString &pdf, const QString &word);
QImage pdfPagePicture(const QString &pdf, int page, int dotsPerInch, bool gray);
// The mean difference of two pictures of one size, 0 to 1; 1 when their sizes differ.
double pictureDifference(const QImage &a, const QImage &b);
QStringList readBarcodes(const QImage &picture);

} // namespace ReportTest
