#include "Vell_ChronoTimeEd.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpinBox>

namespace {

// Minutes and seconds above 59 carry over in the clock, so the fields take more.
constexpr int chronoFieldMaximum = 9999;

} // namespace

TChronoTimeEd::TChronoTimeEd(QWidget *over, int hours, int minutes, int seconds)
    : QFrame(over->parentWidget(), Qt::FramelessWindowHint)
{
    setFrameShape(QFrame::Box);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    HoursEd = addField(hours);
    MinutesEd = addField(minutes);
    SecondsEd = addField(seconds);
    setGeometry(over->geometry());
    raise();
    show();
    HoursEd->setFocus();
    HoursEd->selectAll();
}

QSpinBox *TChronoTimeEd::addField(int value)
{
    auto *field = new QSpinBox(this);
    field->setRange(0, chronoFieldMaximum);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setValue(value);
    field->installEventFilter(this);
    layout()->addWidget(field);
    return field;
}

void TChronoTimeEd::Confirm()
{
    if (Confirmed)
        Confirmed(HoursEd->value(), MinutesEd->value(), SecondsEd->value());
    deleteLater();
}

bool TChronoTimeEd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Confirm();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        Confirm();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TChronoTimeEd::mouseDoubleClickEvent(QMouseEvent *)
{
    Confirm();
}
