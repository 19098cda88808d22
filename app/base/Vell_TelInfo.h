#pragma once

#include <Oxal_ApplLib.h>

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One number called for the current person.
struct TToAPersonCall {
    qint32 CTE_ID = 0;         // the phone entry
    qint32 TCD_HIST = 0;       // the call-history row
    qint32 How_Called = 0;
    QString CTE_TYPESTR;       // kind of number
    QString CTE_PhoneNr;
    QString Tel_EnCategTreeCode; // action category chosen for the call
};

// The numbers most recently called for one person, the latest used first.
class TToAPersonsCallsList
{
public:
    static constexpr int GrowBy = 50;

    TToAPersonsCallsList();

    void ZeroData();
    // A call to another person than the last one starts the list afresh; a
    // number already in the list moves to the front with the new category.
    void AddACall(const QString &PersonName, qint32 PersonID, const QString &ATelCategTreeCode,
                  const QString &APhoneNr, const QString &ACTE_TypeStr, qint32 ACallHow, qint32 ACallHist,
                  qint32 acte);

    qint32 LastCalledPersonID() const { return FLastCalled_PersonID; }
    // The entries in use.
    QList<TToAPersonCall> Calls() const { return FLastCalls.mid(0, FLastUsedElem + 1); }

private:
    qint32 FLastCalled_PersonID = 0;
    int FLastUsedElem = -1;
    QList<TToAPersonCall> FLastCalls;
};

struct TOfferCall_RecInfo {
    QString PhoneNr;
    qint32 Found_CTEID = 0;
    qint32 Found_CaseID = 0;
    qint32 Found_SyID = 0;
    QString Found_SyName;
    qint32 Offer_1_Connected_2 = 0;
    bool DisplayOffer_IsPending = false;
    bool DisplayOfferIsOn = false;
};

// The answered call: who answered, the number and the case.
struct TConnectedCall_RecInfo {
    qint32 Sy_ID = 0;
    QString SY_Name;
    QString Sy_TelNr;
    qint32 Case_ID = 0;
    bool Display_Connected_IsPending = false;
};

// The successive dialling of the collection workbench: seconds in the
// current call, the exchange's ID of the call placed (-1 none), and whether
// it runs.
struct TMultiCall_RecInfo {
    qint32 MultiCall_Cnt = 0;
    qint32 Last_PBXCallID = -1;
    bool InMultiCall = false;
};

// The phone record whose calls changed, and its person.
struct TRefresh_TCD_RecInfo {
    qint32 RE_CTE_ID = 0;
    qint32 RE_CTE_SYNALL = 0;
};

// Places a call: the collection phone (0 for none), the person, how long it
// may ring, the phone's type text, the person's name, the number, whether
// the caller's number is hidden, and the way of calling.
using TZeph_Make_A_Call_proc
    = std::function<void(qint32 PhoneID, qint32 PersonID, qint32 TimeOutSecs, const QString &TypeText,
                         const QString &PersonName, const QString &PhoneNr, bool HideCallerID, qint32 CallWay)>;

// Settings and state of the connection to the telephony server.
class TTelephony_Info
{
public:
    static constexpr int DefaultHistoryMax = 200;

    TTelephony_Info();

    // The two lists of action-type roots as lines "SUCC|id" and "FAIL|id".
    void WriteEnTypesToStrings(QStringList &lines) const;
    void ReadEnTypesFromStrings(const QStringList &lines);

    bool UseTelServer = false;
    QString Host;
    QString LineID;
    QString GenWaveFn;
    QString LocalWaveFn;
    bool DisplayConnectedMsg = false;
    bool DisplayCallHistory = false;
    QString LocPre_NoHide_Mob;
    QString LocPre_NoHide_Dist;
    QString LocPre_NoHide_Rest;
    QString LocPre_Hide_Mob;
    QString LocPre_Hide_Dist;
    QString LocPre_Hide_Rest;
    qint32 Answer_NoiseKind = 0;
    qint32 Port = 0;
    qint32 TelZephApplID = 0;
    TApplSrvInfo_Rec A_S_Info;
    std::unique_ptr<QStringList> History; // freed by the application information
    qint32 HistoryMax = DefaultHistoryMax;
    TOxalprocedure Call_Offer_Holder;
    std::function<bool()> Connect_toTelServer_Holder;
    TOxalprocedure Cancel_A_Call_Holder;
    TOxalprocedure Disconnect_FromTelServer_Holder;
    TZeph_Make_A_Call_proc Make_A_Call_Holder;
    qint32 TelServer_Kind = 2;
    qint32 Auto_nonAnswer_ETID = 0;
    QList<qint32> Auto_NonAnswerArr;
    QList<qint32> TelSuccRootID_Arr;
    QList<qint32> TelFailRootID_Arr;
    bool TelCallJob_is_active = false;
    bool TelCallJob_is_running = false;
    bool ErrorBeep_IsPending = false;
    bool DisConnect_from_TelServer_IsPending = false;
    bool Connect_2_TelServer_IsPending = false;
    bool Display_ConnectStatus_IsPending = false;
    bool AutoConnect_2_TelServer = false;
    bool Display_Offer_Calls = false;
    bool AutoRefresh_YpColl = false;
    bool AutoRefresh_SyCard = false;
    TOfferCall_RecInfo Offer_Rec;
    TConnectedCall_RecInfo Connected_Rec;
    TMultiCall_RecInfo Multi_Rec;
    TRefresh_TCD_RecInfo TCD_Rec;
    // Held by the telephony client's receiving thread while it stores an
    // event, and by its timer while it reads and clears one.
    QMutex EventLock;
    // Filled by the open collection workbench: an answered call stops its
    // successive dialling.
    TOxalprocedure MultiCall_Break_Holder;
    std::unique_ptr<TToAPersonsCallsList> LastPersonTelCalls;
};
