/*
 * Keeps at most one answered-call strip alive through a guarded pointer. A connected call creates
 * the window if none is open and otherwise only rewrites the label; closing frees the window,
 * which empties the pointer, so the next call builds a new strip. The telephony module's timer
 * reaches the strip through the same pointer.
 */
#include "Vell_TelConnect.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPointer<TTelConnectF> &popup()
{
    static QPointer<TTelConnectF> shown;
    return shown;
}

} // namespace

TTelConnectF::TTelConnectF(QWidget *parent)
    : TVell_FormF(parent)
    , InfoL(new QLabel(this))
{
    setObjectName(u"TelConnectF"_s);
    SetBasCaption(u"ΑΠΑΝΤΗΣΗ ΚΛΗΣΗΣ..."_s);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setFixedSize(StripWidth, StripHeight);
    setAutoFillBackground(true);
    QPalette red = palette();
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::WindowText, Qt::yellow);
    setPalette(red);
    QFont font(u"Tahoma"_s);
    font.setPixelSize(16);
    font.setBold(true);
    InfoL->setObjectName(u"InfoL"_s);
    InfoL->setFont(font);
    InfoL->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(InfoL);
}

void TTelConnectF::FormClose(TOxalCloseAction &Action)
{
    TVell_FormF::FormClose(Action);
    // Set after the base handler so that its choice cannot stand: the form must be freed, or
    // popup() would keep pointing at a closed one.
    Action = caFree;
}

void TTelConnectF::SetCallText(const QString &text)
{
    InfoL->setText(text);
}

void Vell_ShowTelConnected(int, const QString &PersonName, const QString &PhoneNr)
{
    QPointer<TTelConnectF> &shown = popup();
    if (!shown) {
        shown = TOxalFormF::CreateSDI<TTelConnectF>(TTelConnectF::WindowKind, 0, false);
        if (!shown)
            return;
        shown->OpenedAt = QDateTime::currentDateTime();
        shown->move(5, 2);
    }
    shown->SetCallText(PersonName + u"  ("_s + PhoneNr + u')');
    shown->show();
    shown->raise();
}

TTelConnectF *Vell_TelConnectedPopup()
{
    return popup();
}
