// The mini-HTML parser: a text of the labels, notices and status panels
// (much of it from data users typed or files brought in) measured, drawn,
// hit-tested and stripped. Pictures named by file stay unread: the fuzzer
// would open the machine's files.

#include "Tavrion_FuzzSupport.h"

#include <Oxal_HTMLDraw.h>
#include <Oxal_HTMLText.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(Tavrion_FuzzBytes(data, size));
    QImage canvas(320, 120, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const QRect rect(0, 0, 320, 120);
    TOxalHTMLDrawResult result;
    TOxalHTMLDrawParams measuring;
    measuring.measureOnly = true;
    OxalHTMLDraw(painter, text, rect, measuring, result);
    TOxalHTMLDrawParams drawing;
    drawing.point = QPoint(40, 10);
    drawing.hitTest = true;
    drawing.hoverLink = 1;
    drawing.shadowOffset = 1;
    OxalHTMLDraw(painter, text, rect, drawing, result);
    TOxalHTMLDrawParams unwrapped;
    unwrapped.wordWrap = false;
    OxalHTMLDraw(painter, text, rect, unwrapped, result);
    OxalHTMLStrip(text);
    return 0;
}
