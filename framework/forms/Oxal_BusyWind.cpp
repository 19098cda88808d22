#include "Oxal_BusyWind.h"

#include "Oxal_ApplLib.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_HTMLabel.h"
#include "Oxal_LongRun.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

QPointer<TOxalBusyFormF> &busyWindow()
{
    static QPointer<TOxalBusyFormF> window;
    return window;
}

// Halves toward zero, as the window's place has always been computed.
void busyCentreOn(QWidget *window, const QRect &area)
{
    const QSize own = window->frameGeometry().size();
    window->move(area.left() + (area.width() - own.width()) / 2, area.top() + (area.height() - own.height()) / 2);
}

} // namespace

TOxalBusyFormF::TOxalBusyFormF()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      HTM1(new TOxalHTMLabel(this))
{
    // It only informs: the window the user works in keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(403, 42);
    setFont(QFont(u"Tahoma"_s, 8));
    setWindowTitle(QGuiApplication::applicationDisplayName() + u": "_s + Oxal_Texts.common.pleaseWait);
    HTM1->setGeometry(rect());
    HTM1->setFont(QFont(u"Tahoma"_s, 9));
    QPalette palette = HTM1->palette();
    palette.setColor(QPalette::WindowText, Oxal_ToQColor(clMaroon));
    HTM1->setPalette(palette);
    HTM1->SetVAlignment(tvaCenter);
    HTM1->SetColor(0xD0F8FB);
}

void TOxalBusyFormF::closeEvent(QCloseEvent *event)
{
    if (isfinished)
        event->accept();
    else
        event->ignore();
}

void Show_BusyWind(const QString &Text)
{
    QPointer<TOxalBusyFormF> &window = busyWindow();
    if (!window)
        window = new TOxalBusyFormF;
    window->isfinished = false;
    window->HTM1->SetHTMLText({Text});
    window->show();
    // Only a shown window knows the size of its frame.
    QWidget *main = Appl_Info ? Appl_Info->MainForm : nullptr;
    busyCentreOn(window, main ? main->frameGeometry() : window->screen()->geometry());
    window->raise();
    // Painted now: the caller goes on with its long step at once.
    TOxalLongRun::PaintPending();
}

void Close_BusyWind()
{
    if (TOxalBusyFormF *window = busyWindow()) {
        window->isfinished = true;
        window->close();
    }
}

TOxalBusyFormF *Oxal_BusyWindow()
{
    return busyWindow();
}
