#pragma once

#include <Oxal_ClientKbm_DM.h>

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>

class TOxalKbmClientQuery;
class TTelephony_Info;
class TVell_ApplInfo;

// The one connection to the office's telephony server: a second messaging
// connection beside the main data module's, with its own node ID. It
// announces the workstation's line, asks the server to dial or to drop the
// current call, and receives the server's events. The receiving thread only
// copies an event's values into the telephony information and raises its
// pending flag; the timer acts on them on the main thread. Creation fills
// the connect, disconnect, make-a-call and cancel hooks of the telephony
// information; it does not connect.
class TVell_TelDM : public TOxal_ClientKbm_DM
{
    Q_OBJECT
public:
    static constexpr int TimerPeriodMs = 5000;
    static constexpr int ConnectTimeoutMs = 5000;
    static constexpr int TelRequestTimeoutMs = 600 * 1000;
    // The answered-call pop-up closes at the tick after this many.
    static constexpr int PopupTicks = 9;

    TVell_TelDM(TVell_ApplInfo &info, TOxal_UserInfo &user, TOxal_ClientKbm_DM *mainDM, QObject *parent = nullptr);
    ~TVell_TelDM() override;

    bool Apply_Settings_and_LowLevelConnect() override;
    void Apply_Appl_Subscriptions() override;

    // The hooks' routines.
    bool Vell_Tel_Connect_toTelServer();
    bool Vell_Tel_ConnectIfLineSet();
    void Vell_Tel_DisconnectServer();
    void Vell_Tel_Make_A_Call(qint32 ACTE_ID, qint32 PersonID, qint32 TimeOutSecs, QString CTE_TypeStr,
                              const QString &Person, const QString &PhoneNr, bool Hide_CallerID, qint32 Call_Type);
    void Vell_Tel_Cancel_A_Call();

    void Get_TelAS_Info();
    void TELAS_Send_LineID_IsAttached();
    void Do_Answer_Sound();

    // One tick of the 5-second timer.
    void ClientDMTimerTimer() override;
    // Runs on the transport's receiving thread.
    void TheTransportMessage(const TOxalMessage &message) override;

    bool IsActive() { return TheTransport().isConnected(); }
    const QString &NodeID() const { return m_nodeId; }
    const QString &TelServer_NodeID() const { return m_telServerNodeId; }
    const QString &Telas_Info_Text() const { return m_telasInfoText; }
    bool InsideTry2Connect() const { return FInsideTry2Connect; }
    TOxalKbmClientQuery *GetCTEQ = nullptr;
    TOxalKbmClientQuery *RLQ1 = nullptr;
    // The moment the one-second pause between call requests is measured
    // from; tests move it on instead of waiting.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

protected:
    void TheTransportConnected() override;
    void TheTransportConnectionLost() override;
    // After the login, which always comes first, the transport's failures
    // are not shown: the caller sees its false or empty answer.
    void TheTransportException(const TOxalReply &failed) override;

private:
    TTelephony_Info &tel() const;
    void warmUp();
    void publishTel(const QString &kind, const QCborArray &values);
    bool refuseCall(const QString &text, bool openSettings);
    void fillHooks(bool fill);
    void storeEvent(int code, const QCborArray &values);
    void showStatus();
    void showConnectedCall();

    TVell_ApplInfo &m_info;
    QPointer<TOxal_ClientKbm_DM> m_mainDM;
    QString m_nodeId;
    QString m_telServerNodeId;
    QString m_telasInfoText;
    bool FInsideTry2Connect = false;
    bool m_connectedMark = false;
    QDateTime m_lastCallRequest;
    // The last call request's person and number, for the answered call's
    // pop-up (the answered-call event carries no number of its own).
    qint32 m_lastCallPerson = 0;
    QString m_lastCallNumber;
};

// The one telephony module, or null before the setup made it.
TVell_TelDM *Vell_TelDM();
// Makes the module over the program's data module, once.
void Vell_CreateTelDM(TVell_ApplInfo &info, QObject *owner);

// What a failed connection to the telephony server says: the missing host,
// the refusal, the time-out, the unknown host, or the transport's own text.
QString Vell_TelConnectErrorText(const TOxalClientTransport::ConnectResult &result, const QString &host, int port);

// The Greek names of the set call-state bits in bit order, joined by commas;
// bit 0x1 has none.
QString Vell_TelCallStateText(int bits);
