#pragma once

#include "Vell_CommunicationKinds.h"

#include <Vell_FormF.h>

#include <QList>

class QAction;
class QLabel;
class QTimer;
class TOxalFormattedEdit;
class TOxalKbmClientQuery;
class TOxalMCTextListBox;

// The receivers' column of a message: "ALL" when every listed user is
// chosen, otherwise each chosen ID followed by a comma, after a leading one,
// so that ",5," finds user 5 and never user 57.
QString Vell_IMessReceivers(const QList<int> &chosen, int listed);

// The window that sends a short message to logged-in colleagues, as an
// alert that pops up on their screens or as a window of formatted text.
class TSendMsgF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SendInstMsg;
    static constexpr int AlertType = 2;
    static constexpr int WindowType = 3;
    // How long the window action rests after a send.
    static constexpr int WindowSendPauseMs = 5000;

    explicit TSendMsgF(QWidget *parent = nullptr);

    // Caption, position and the logged-in users.
    void Init_Form();
    // The logged-in users of the client programs, each with the name.
    void Get_Users();
    // Writes the message of the type and announces it; false when nothing
    // was sent (no text, no receiver, a refused write).
    bool Send_IMsg(int type);
    void Timer1Timer();
    void FormClose(TOxalCloseAction &Action) override;

    // The IDs of the ticked users, in list order.
    QList<int> CheckedUsers() const;

    QLabel *HeaderLab;
    TOxalMCTextListBox *UserLB;
    TOxalFormattedEdit *Memo1;
    QAction *DorefreshL;
    QAction *DoSelectAllL;
    QAction *DoUnSelectAllL;
    QAction *DoSendAlert;
    QAction *DoSendWind;
    QAction *ExitL;
    QTimer *Timer1;
    TOxalKbmClientQuery *VQ;
    TOxalKbmClientQuery *IMessQ;

private:
    void buildLayout();
    void connectActions();
    bool writeMessage(int id, int type, const QString &receivers);
};

// Opens the sending window (or brings the open one forward) for a user with
// the right to send.
void Vell_ShowSendInstMsg();
