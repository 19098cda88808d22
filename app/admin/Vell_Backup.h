#pragma once

#include "Vell_AdminKinds.h"

#include <Oxal_AsyncReceiver.h>
#include <Vell_FormF.h>

#include <QDateTime>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TOxalHTMLabel;
class TOxal_ClientKbm_DM;

// The request that the application server back up the office's database
// into its own backup folder, and the answer when it comes. The window
// offers no path: the server takes a plain file name inside that folder and
// refuses anything else with its reason.
class TbackupF : public TVell_FormF, public TOxalAsyncReceiver
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_Backup;

    explicit TbackupF(QWidget *parent = nullptr);
    ~TbackupF() override;

    // The server's database and folder, the base name and the stored keys.
    void Init_Backup();
    // Base name, then "__yyyy_mm_dd" and "__hh_nn" as ticked, then ".fbk".
    QString Calc_AutoBackname();
    // Sends the request and waits for its reply, the window busy meanwhile.
    void StartBClick();
    bool WaitsFor(qint64 requestId) const override;
    void Receive_ASyncReply(const TOxalReply &reply) override;
    void FormClose(TOxalCloseAction &Action) override;

    // The base name by the application level: empty outside the known ranges.
    static QString BaseNameOfLevel(int level);

    // Where "now" comes from; empty: the system clock.
    std::function<QDateTime()> Clock;

    TOxalHTMLabel *InfoL;
    QRadioButton *AutoBckNameRB;
    QRadioButton *FreeNameRB;
    QLineEdit *PosEd;
    QLineEdit *BaseNameEd;
    QCheckBox *DateCB;
    QCheckBox *TimeCB;
    QLineEdit *AutoNameEd;
    QLineEdit *FreeNameEd;
    QPushButton *StartB;
    QPushButton *ExitB;

private:
    void buildWindow();
    void connectControls();
    void readSettings();
    void writeSettings();
    void showFailure(const QString &description);
    void showSuccess(const QString &fileName, qint64 seconds);

    // The module may go before the window (a reconnect makes a new one).
    QPointer<TOxal_ClientKbm_DM> m_replyModule;
    qint64 m_pendingId = 0;
    QString m_askedName;
};

void Vell_ShowBackup();
