#pragma once

#include "Oxal_ReportTemplate.h"

#include <QString>

class QPainter;
class QRectF;

// Barcodes through libzint: its vector output is painted with QPainter, so
// that screen, printer and PDF draw the same bars. Code 128A, 128B and 128C
// all reach libzint as Code 128, which picks the subsets A, B and C itself:
// the three draw the same symbol. EAN-128A and B are GS1-128, Code 39
// Extended is libzint's extended Code 39.
namespace OxalReportBarcode {

// Empty when the text can be encoded in that kind; otherwise libzint's reason.
QString check(TOxalBarcodeKind kind, const QString &text);
// The symbol's width in modules (its narrowest bar or space); 0 when the
// text cannot be encoded in that kind. Drawn on whole pixels a module wide,
// a symbol stays readable when its picture is scaled.
double moduleCount(TOxalBarcodeKind kind, const QString &text);
// The symbol stretched over `rect` (device pixels), text under the bars
// when the object shows it; a text it cannot encode paints nothing.
void paint(QPainter &painter, const QRectF &rect, const TOxalReportObject &object, const QString &text);

} // namespace OxalReportBarcode
