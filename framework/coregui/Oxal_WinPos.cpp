/*
 * Writes a widget's geometry as comma-separated text and applies such text part by part, so the
 * widget changes while the text is still being read.
 */
#include "Oxal_WinPos.h"

#include "Oxal_CoreLib1.h"

#include <QWidget>

QString Oxal_WinPosToStr(const QWidget *window)
{
    return Oxal_WinPosToStr(TOxalWinPos{window->x(), window->y(), window->width(), window->height()});
}

void Oxal_StrToWinPos(const QString &text, QWidget *window)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const auto number = [&parts](int index) {
        // Parts 0 to 2 need a comma after them: "10,20,300" has already moved the window when
        // number(2) finds 3 parts and throws.
        if (index < 3 && parts.size() <= index + 1)
            throw EOxalConvertError(QStringLiteral("Invalid string to winpos conversion"));
        // The last number takes the rest of the text, commas included, as one part.
        return Oxal_StrToInt(index < 3 ? parts.at(index) : parts.mid(3).join(QLatin1Char(',')));
    };
    window->move(number(0), window->y());
    window->move(window->x(), number(1));
    const int clientWidth = number(2);
    if (clientWidth != 0)
        window->resize(clientWidth, window->height());
    const int clientHeight = number(3);
    if (clientHeight != 0)
        window->resize(window->width(), clientHeight);
}
