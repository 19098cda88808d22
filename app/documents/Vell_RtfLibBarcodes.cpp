// Template functions that draw Code 128 barcode pictures: the postal item
// number, a creditor's 44-character payment code and the office's own
// numbers of cases, persons and collection files. The bars come from the
// report layer's barcode painter; the caption under them is ours.

#include "Vell_RtfLibCall.h"
#include "Vell_RtfLibHandlers.h"

#include <Ek_BaseReport.h>
#include <Oxal_ReportBarcode.h>
#include <Oxal_ReportTemplate.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace VellRtfLib {
namespace {

// The Liberation fonts have the metrics of the fonts the templates were laid
// out for (Arial and Arial Narrow).
struct TBarcodeLook
{
    const char16_t *captionFont;
    int captionPixels;
    int captionMaxHeight;
};

const TBarcodeLook PostalLook{u"Liberation Sans", 27, 60};
const TBarcodeLook PaymentLook{u"Liberation Sans Narrow", 12, 35};
const TBarcodeLook OfficeLook{u"Liberation Sans", 17, 35};

// The symbol of `data` over `bars` of a horizontal picture, with the caption
// under it.
void paintBarcode(QPainter &painter, const QRect &bars, const QString &data, const QString &caption,
                  const TBarcodeLook &look)
{
    QFont font(QString::fromUtf16(look.captionFont));
    font.setPixelSize(look.captionPixels);
    const int captionHeight = std::min(look.captionMaxHeight, int(std::ceil(look.captionPixels * 1.25)));
    TOxalReportObject symbol;
    symbol.kind = TOxalReportObjectKind::Barcode;
    symbol.barcodeKind = TOxalBarcodeKind::Code128A;
    symbol.barcodeShowsText = false;
    // Whole pixels a module, centred in the barcode's width, so that a
    // scanner still reads the bars after the document scales the picture.
    const double modules = OxalReportBarcode::moduleCount(symbol.barcodeKind, data);
    const int moduleWidth = modules > 0 ? std::max(1, int(bars.width() / modules)) : 1;
    const int width = modules > 0 ? int(modules) * moduleWidth : bars.width();
    OxalReportBarcode::paint(painter,
                             QRectF(bars.left() + (bars.width() - width) / 2, bars.top(), width,
                                    bars.height() - captionHeight),
                             symbol, data);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(bars.left(), bars.bottom() + 1 - captionHeight, bars.width(), captionHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter, caption);
}

// A white picture of `pictureSize` with the barcode of `barcodeSize` at its
// top left corner; a quarter turn (angle 90 or 270) turns the drawing, the
// sizes being given already swapped.
QImage barcodePicture(QSize pictureSize, QSize barcodeSize, int angle, const QString &data, const QString &caption,
                      const TBarcodeLook &look)
{
    const bool turned = angle == 90 || angle == 270;
    const QSize flatPicture = turned ? pictureSize.transposed() : pictureSize;
    const QSize flatBarcode = turned ? barcodeSize.transposed() : barcodeSize;
    QImage flat(flatPicture, QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        const int left = turned && angle == 90 ? flatPicture.width() - flatBarcode.width() : 0;
        const int top = turned && angle == 270 ? flatPicture.height() - flatBarcode.height() : 0;
        paintBarcode(painter, QRect(QPoint(left, top), flatBarcode), data, caption, look);
    }
    if (angle == 180)
        return flat.transformed(QTransform().rotate(180));
    if (!turned)
        return flat;
    // Angle 90 reads from the bottom up, angle 270 from the top down.
    return flat.transformed(QTransform().rotate(angle == 90 ? -90 : 90));
}

// "R" and "J" at the start of a creditor's code stand for "4" and "3"; the
// code is filled with "X" to 14 characters.
QString paymentCustomerCode(QString code)
{
    if (code.isEmpty())
        code = u"X"_s;
    if (code.startsWith(u'R'))
        code[0] = u'4';
    else if (code.startsWith(u'J'))
        code[0] = u'3';
    while (code.size() < 14)
        code += u'X';
    return code;
}

struct TOfficeKind
{
    QChar letter;
    int digits;
    QSize picture;
    QSize barcode;
};

const TOfficeKind *officeKind(qint64 kind)
{
    static const TOfficeKind kinds[] = {
        {u'C', 9, {555, 120}, {550, 70}},  {u'P', 9, {555, 555}, {550, 70}},  {u'M', 11, {700, 690}, {640, 70}},
        {u'E', 11, {700, 690}, {640, 70}}, {u'R', 11, {700, 690}, {640, 70}}};
    return kind >= 1 && kind <= 5 ? &kinds[kind - 1] : nullptr;
}

// The number padded with zeros and grouped by three with the thousands
// mark, which then becomes a blank: 123 gives "000 000 123".
QString groupedDigits(qint64 number, int digits, QChar thousands)
{
    const QString plain = QString::number(std::llabs(number)).rightJustified(digits, u'0');
    QString grouped;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0)
            grouped += thousands;
        grouped += plain.at(i);
    }
    if (grouped.contains(u','))
        grouped.replace(u',', u' ');
    else
        grouped.replace(u'.', u' ');
    return number < 0 ? u'-' + grouped : grouped;
}

} // namespace

// The vertical flag counts only when the template gives exactly two arguments.
void postalBarcode(const TVellRtfCall &call)
{
    const bool vertical = call.count() == 2 && call.integer(2) != 0;
    const QString number = call.text(1);
    call.setPicture(vertical ? barcodePicture({122, 656}, {104, 637}, 90, number, number, PostalLook)
                             : barcodePicture({656, 122}, {637, 104}, 0, number, number, PostalLook));
}

// Amounts outside 0 to 9,999,999,999.99 have no twelve digits: no picture.
void paymentBarcode(const TVellRtfCall &call)
{
    const double amount = call.number(2);
    const qint64 cents = std::llround(amount * 100);
    if (amount < 0 || cents >= 1000000000000LL) {
        call.setPicture(QImage());
        return;
    }
    const QString data = paymentCustomerCode(call.text(1)) + u"0000000000"_s +
                         QString::number(cents).rightJustified(12, u'0') + u"00000000"_s;
    const bool vertical = call.count() == 3 && call.integer(3) != 0;
    call.setPicture(vertical ? barcodePicture({110, 590}, {104, 571}, 90, data, data, PaymentLook)
                             : barcodePicture({590, 110}, {571, 104}, 0, data, data, PaymentLook));
}

// Kinds 1 to 5; the angle counts only when the template gives it.
void officeBarcode(const TVellRtfCall &call)
{
    const TOfficeKind *kind = officeKind(call.integer(1));
    if (!kind) {
        call.setPicture(QImage());
        return;
    }
    const int given = call.count() == 3 ? int(call.integer(3)) : 0;
    const int angle = given == 90 || given == 180 || given == 270 ? given : 0;
    const bool turned = angle == 90 || angle == 270;
    const QString text = kind->letter + u' ' +
                         groupedDigits(call.integer(2), kind->digits, call.report().formatSettings().thousandSeparator);
    call.setPicture(barcodePicture(turned ? kind->picture.transposed() : kind->picture,
                                   turned ? kind->barcode.transposed() : kind->barcode, angle, text, text,
                                   OfficeLook));
}

} // namespace VellRtfLib
