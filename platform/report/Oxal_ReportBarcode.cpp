/*
 * Turns a text into bars through libzint and paints them with QPainter. The three public functions
 * share one path: an empty text is answered at once, any other goes through encode(), which sets
 * up a symbol, encodes the data and lays it out as vector rectangles and strings. check() keeps
 * only the error text, moduleCount() only the width, and paint() scales the vector to the target
 * rectangle. No symbol is kept between calls, so each call encodes afresh.
 */
#include "Oxal_ReportBarcode.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

#include <zint.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// libzint picks the subsets A, B and C of Code 128 itself, so the three
// kinds are one symbology; EAN-128 is GS1-128 with its data in "[AI]" form.
int symbology(TOxalBarcodeKind kind)
{
    switch (kind) {
    case TOxalBarcodeKind::Code39Extended:
        return BARCODE_EXCODE39;
    case TOxalBarcodeKind::EAN128A:
    case TOxalBarcodeKind::EAN128B:
        return BARCODE_GS1_128;
    case TOxalBarcodeKind::Code128A:
    case TOxalBarcodeKind::Code128B:
    case TOxalBarcodeKind::Code128C:
        break;
    }
    return BARCODE_CODE128;
}

// Answers null on failure, with libzint's reason in `error`; on success `error` is left as it was,
// which lets check() return it directly.
Symbol encode(TOxalBarcodeKind kind, const QString &text, bool showText, QString &error)
{
    Symbol symbol(ZBarcode_Create());
    symbol->symbology = symbology(kind);
    symbol->show_hrt = showText ? 1 : 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray data = text.toUtf8();
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                       int(data.size()));
    // Results below ZINT_ERROR are success or warnings, and the symbol is still drawn.
    if (result >= ZINT_ERROR) {
        error = QString::fromUtf8(symbol->errtxt);
        return nullptr;
    }
    // Must follow a successful encoding: it builds the rectangles and strings that paint() walks.
    // The 0 is the rotation angle.
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR) {
        error = QString::fromUtf8(symbol->errtxt);
        return nullptr;
    }
    return symbol;
}

} // namespace

QString OxalReportBarcode::check(TOxalBarcodeKind kind, const QString &text)
{
    QString error;
    if (text.isEmpty())
        return QString();
    encode(kind, text, false, error);
    return error;
}

double OxalReportBarcode::moduleCount(TOxalBarcodeKind kind, const QString &text)
{
    QString error;
    const Symbol symbol = text.isEmpty() ? nullptr : encode(kind, text, false, error);
    return symbol ? symbol->width : 0;
}

void OxalReportBarcode::paint(QPainter &painter, const QRectF &rect, const TOxalReportObject &object,
                              const QString &text)
{
    QString error;
    const Symbol symbol = text.isEmpty() ? nullptr : encode(object.barcodeKind, text, object.barcodeShowsText, error);
    if (!symbol || !symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0)
        return;
    // The vector belongs to the symbol, so this reference holds only while `symbol` lives.
    const zint_vector &vector = *symbol->vector;
    // The axes scale separately: a vector 200 wide in a 100 pixel rectangle gives sx 0.5, so a bar
    // at 40, 4 wide, lands 20 from the left and 2 wide.
    const double sx = rect.width() / vector.width;
    const double sy = rect.height() / vector.height;
    const QColor ink = object.font.color;
    for (const zint_vector_rect *bar = vector.rectangles; bar; bar = bar->next)
        painter.fillRect(QRectF(rect.left() + bar->x * sx, rect.top() + bar->y * sy, bar->width * sx,
                                bar->height * sy),
                         ink);
    painter.setPen(ink);
    for (const zint_vector_string *string = vector.strings; string; string = string->next) {
        QFont font(object.font.name);
        // QFont accepts only pixel sizes above zero, hence the floor of 1 for very small
        // rectangles.
        font.setPixelSize(std::max(1, int(string->fsize * sy)));
        painter.setFont(font);
        const QString label = QString::fromUtf8(reinterpret_cast<const char *>(string->text), string->length);
        const double width = std::max<double>(string->width * sx, rect.width());
        // The string's x is its centre; its y its baseline.
        painter.drawText(QRectF(rect.left() + string->x * sx - width / 2, rect.top() + string->y * sy - font.pixelSize(),
                                width, font.pixelSize() * 1.3),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
}
