#pragma once

#include "Vell_CommunicationKinds.h"

#include <Vell_FormF.h>

#include <QDateTime>

class QLabel;

// The answered-call pop-up: a red strip at the top left of the screen, on top
// of every window, naming who answered. A second call only changes its text;
// the telephony module closes it after its ticks.
class TTelConnectF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_TelConnect;
    static constexpr int StripWidth = 768;
    static constexpr int StripHeight = 27;

    explicit TTelConnectF(QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;
    void SetCallText(const QString &text);

    QLabel *InfoL;
    int Ticks = 0;
    QDateTime OpenedAt;
};

// Shows the pop-up with the name and the number in parentheses.
void Vell_ShowTelConnected(int PersonID, const QString &PersonName, const QString &PhoneNr);
// The open pop-up, or null.
TTelConnectF *Vell_TelConnectedPopup();
