/*
 * Links the workstation to the telephony server: it connects, subscribes under a fresh node id,
 * publishes call requests and turns the events that come back into sounds, pop-ups and person
 * cards. The rest of the program reaches it through function hooks placed in the shared telephony
 * record. Incoming messages store values and raise pending flags under EventLock, or post window
 * messages; the timer tick lowers the flags and does the visible work. A connection must stand
 * before anything is published, and the hooks are withdrawn before the module goes away.
 */
#include "Vell_TelDataMod.h"

#include "Vell_TelConnect.h"
#include "Vell_TelSounds.h"

#include <Oxal_ApplMessages.h>
#include <Oxal_ClientParamByName.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ServerError.h>
#include <Oxal_Types.h>
#include <Vell_ApplInfo.h>
#include <Vell_Routes.h>
#include <Vell_TelInfo.h>

#include <QMutexLocker>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int MsgEndCall = 33188;
constexpr int MsgCollPhonesChanged = 33189;
constexpr int AllWindows = 0;
constexpr int KindCollWorkbench = 314;
constexpr int KindPersonCard = 402;
constexpr int TelephonePanelStatus = 5;
constexpr int ServerKindCalls = 2;
// A call placed as a step of the successive dialling carries more than 1.
constexpr int PlacedSingle = 1;

const QString NoLineText = u"Δεν έχετε συμπληρώσει το νούμερο της τηλεφωνικής συσκευής σας <br>στο τηλεφωνικό κέντρο!"_s;
const QString NoHostText = u"Δεν έχετε συμπληρώσει τις Ρυθμίσεις επικοινωνίας<br>με το τηλεφωνικό κέντρο!"_s;
const QString NoWaveText = u"Δεν έχετε ορίσει το αρχείο ηχητικής ένδειξης<br>για την απάντηση της καλούμενης γραμμής!"_s;
const QString DisconnectedText = u"Έχετε αποσυνδεθεί απο τον Telephony Server, είτε αυτός δεν είναι διαθέσιμος.\r"
                                 "Συνδεθείτε και ξαναδοκιμάστε!"_s;
const QString ThrottleText = u"Μεταξύ κάθε κλήσης πρέπει να μεσολαβεί τουλάχιστον 1\".\rΞαναδοκιμάστε!"_s;
const QString UndefinedHostText = u"Undefined Host Addr for Telephony Server..."_s;
const QString RefusedText = u"Σφάλμα 10061: Ο Server ( στη Διεύθυνση: <b>%1</b> καί Θύρα: <b>%2</b> ) δεν ανταποκρίνεται!<br>"
                            "(Πιθανές Ερμηνείες:<br>Είτε οι παραπάνω παράμετροι σύνδεσης είναι εσφαλμένες,<br>είτε ο "
                            "Appl.Server δεν είναι προσβάσιμος ή σε λειτουργία!)"_s;
const QString TimedOutText = u"Σφάλμα 10060: Εξάντληση Χρονικών ορίων Αναμονής!"_s;
const QString HostNotFoundText = u"Σφάλμα 10049: Δεν βρέθηκε ο αναζητούμενος κεντρικός υπολογιστής (<b>%1</b>)!"_s;
const QString ConnectedHint = u"Σύστημα συνδεδεμένο στον Telephony Server!"_s;
const QString DisconnectedHint = u"Σύστημα αποσυνδεδεμένο από τον Telephony Server!"_s;
// A telephone sign of the DejaVu fonts, in green or maroon.
const QString StatusSign = u"<FONT size=\"11\"><font color=\"%1\"><FONT face=\"DejaVu Sans\" >\u260E</FONT></FONT>"_s;

// Guarded pointer: when the owner deletes the module it reads null again, so Vell_TelDM() returns
// no dangling address and Vell_CreateTelDM may build another.
QPointer<TVell_TelDM> &theModule()
{
    static QPointer<TVell_TelDM> module;
    return module;
}

// Gives an empty record while User_Info is null, so callers read its fields without a test. That
// record is shared, so a write to it would be seen by the other callers.
TOxal_UserInfo &userOrNone()
{
    static TOxal_UserInfo none;
    return User_Info ? *User_Info : none;
}

int intAt(const QCborArray &values, qsizetype index)
{
    // An index past the end gives an undefined value, so a short message reads as 0 here and as an
    // empty string in textAt.
    const QCborValue value = values.at(index);
    return value.isInteger() ? int(value.toInteger()) : 0;
}

QString textAt(const QCborArray &values, qsizetype index)
{
    return values.at(index).toString();
}

} // namespace

TVell_TelDM::TVell_TelDM(TVell_ApplInfo &info, TOxal_UserInfo &user, TOxal_ClientKbm_DM *mainDM, QObject *parent)
    : TOxal_ClientKbm_DM(info, user, parent)
    , m_info(info)
    , m_mainDM(mainDM)
{
    // RLQ1 runs over this module's own connection, while GetCTEQ is handed to the main module.
    // Without a main module the phone lookup in Vell_Tel_Make_A_Call is skipped.
    RLQ1 = NewQuery();
    GetCTEQ = new TOxalKbmClientQuery(this);
    GetCTEQ->setSQL(u"select * from T_COLL_TELS  where CTE_TEL=:PHONENUM"_s);
    if (mainDM)
        mainDM->Assign_Queries({GetCTEQ});
    ClientDMTimer()->setInterval(TimerPeriodMs);
    SetRequestTimeoutMs(TelRequestTimeoutMs);
    // Comes last, since from here on the hooks can call into the module.
    fillHooks(true);
}

TVell_TelDM::~TVell_TelDM()
{
    // The hooks capture this, so they must be gone before the object is; a later call through the
    // shared record would otherwise reach freed memory.
    fillHooks(false);
    DoDisconnect();
}

TTelephony_Info &TVell_TelDM::tel() const
{
    return *m_info.Tel_Info;
}

// One list serves both directions: with fill false each holder set here becomes null. A hook added
// here is thus also withdrawn by the destructor.
void TVell_TelDM::fillHooks(bool fill)
{
    TTelephony_Info &t = tel();
    t.Connect_toTelServer_Holder = fill ? std::function<bool()>([this] { return Vell_Tel_Connect_toTelServer(); }) : nullptr;
    t.Disconnect_FromTelServer_Holder = fill ? TOxalprocedure([this] { Vell_Tel_DisconnectServer(); }) : nullptr;
    t.Cancel_A_Call_Holder = fill ? TOxalprocedure([this] { Vell_Tel_Cancel_A_Call(); }) : nullptr;
    t.Make_A_Call_Holder = fill ? TZeph_Make_A_Call_proc([this](qint32 phone, qint32 person, qint32 timeOut,
                                                                const QString &type, const QString &name,
                                                                const QString &number, bool hide, qint32 way) {
        Vell_Tel_Make_A_Call(phone, person, timeOut, type, name, number, hide, way);
    })
                                : nullptr;
    if (!m_mainDM)
        return;
    // The application server announces the telephony server: connect at the
    // next tick when the workstation asks for it.
    m_mainDM->NoticeHooks.TelServer_Reconnect = fill ? std::function<void()>([this] {
        // A notice that arrives while connected, or without the automatic setting, leaves no
        // pending request behind.
        if (!tel().AutoConnect_2_TelServer || IsActive())
            return;
        tel().Connect_2_TelServer_IsPending = true;
        ClientDMTimer()->start();
    })
                                                     : nullptr;
}

bool TVell_TelDM::Apply_Settings_and_LowLevelConnect()
{
    Assign_Queries({RLQ1});
    TheTransport().disconnectFromServer();
    // Taken anew for each connection and before Apply_Appl_Subscriptions, which builds its
    // subjects from it.
    m_nodeId = NewNodeID();
    TheTransport().setCompression(false);
    const TTelephony_Info &t = tel();
    // A blank host makes no network attempt. It yields Other with an empty text, and
    // Vell_TelConnectErrorText tests the host first, so the user reads that the address is
    // undefined.
    const TOxalClientTransport::ConnectResult result =
        t.Host.trimmed().isEmpty() ? TOxalClientTransport::ConnectResult{TOxalClientTransport::ConnectError::Other, {}}
                                   : TheTransport().connectToServer(t.Host, quint16(t.Port), ConnectTimeoutMs);
    if (!result.ok()) {
        OxalMessageDlgNoEsc(Vell_TelConnectErrorText(result, tel().Host, tel().Port), mkStop, {Oxal_MsgOKCaption()});
        return false;
    }
    // The peer forwards this connection's queries under the user's rights.
    if (m_mainDM)
        TheTransport().setSession(m_mainDM->TheTransport().session());
    // Subjects of the previous connection carry the old node id, so they are dropped before the
    // new ones are added. TheTransportConnected then announces the new set, and only after that is
    // the server asked for its data.
    ClearSubscriptions();
    Apply_Appl_Subscriptions();
    TheTransportConnected();
    Get_TelAS_Info();
    ClientDMTimer()->start();
    tel().Display_ConnectStatus_IsPending = true;
    return IsActive();
}

QString Vell_TelConnectErrorText(const TOxalClientTransport::ConnectResult &result, const QString &host, int port)
{
    if (host.trimmed().isEmpty())
        return UndefinedHostText;
    switch (result.error) {
    // The host is escaped because the text is HTML. It fills the first placeholder and the port
    // the second, so the order of the two arg calls matters.
    case TOxalClientTransport::ConnectError::Refused: return RefusedText.arg(OxalHTMLEscape(host)).arg(port);
    case TOxalClientTransport::ConnectError::TimedOut: return TimedOutText;
    case TOxalClientTransport::ConnectError::HostNotFound: return HostNotFoundText.arg(OxalHTMLEscape(host));
    case TOxalClientTransport::ConnectError::Other:
    case TOxalClientTransport::ConnectError::None: break;
    }
    return OxalHTMLEscape(result.text);
}

void TVell_TelDM::Apply_Appl_Subscriptions()
{
    const QString &cluster = OxalTelMessage::Cluster;
    // The three patterns cover subjects with this node id in fourth place, messages addressed to
    // this node in third place, and messages for every node. TheTransportMessage acts only on the
    // two MSG kinds.
    Subscribe(u"RES.%1.*.%2.>"_s.arg(cluster, m_nodeId));
    Subscribe(u"MSG.%1.%2%3.>"_s.arg(cluster, OxalTelMessage::NodePrefix, m_nodeId));
    Subscribe(u"MSG.%1.%2.>"_s.arg(cluster, OxalTelMessage::EveryNode));
}

void TVell_TelDM::TheTransportConnected()
{
    AnnounceSubscriptions();
    m_connectedMark = true;
}

void TVell_TelDM::TheTransportConnectionLost()
{
    // Only marks the loss and asks for the status display; no reconnect is started from here.
    m_connectedMark = false;
    tel().Display_ConnectStatus_IsPending = true;
}

void TVell_TelDM::TheTransportException(const TOxalReply &)
{
}

void TVell_TelDM::Get_TelAS_Info()
{
    const TOxalReply reply = Request(OxalService::Advf, OxalFunction::ServerInfo, {m_info.Appl_Kind, m_info.Appl_Level});
    // A failed request leaves an empty text, from which each value below reads as empty or 0, so
    // the data of an earlier server does not linger.
    m_telasInfoText = reply.isError() ? QString() : reply.value.toString();
    const auto value = [this](const QString &name) { return Oxal_LineValue(m_telasInfoText, name).value_or(QString()); };
    TApplSrvInfo_Rec &info = tel().A_S_Info;
    try {
        info.AS_BuildDate = value(u"AS_BUILDDATE"_s).trimmed().isEmpty() ? 0 : Oxal_StrToDate(value(u"AS_BUILDDATE"_s));
    } catch (const EOxalConvertError &) {
        // A date that cannot be read counts as missing, like a blank one, and does not stop the
        // connection.
        info.AS_BuildDate = 0;
    }
    info.AS_BuildStr = value(u"AS_BUILDSTR"_s);
    info.AS_SQLPort = value(u"AS_SQLPORT"_s).trimmed().toInt();
    info.AS_SQLHost = value(u"AS_SQLHOST"_s);
    info.AS_SQLFile = value(u"AS_SQLFILE"_s);
    m_telServerNodeId = value(u"AS_NODEID"_s);
}

void TVell_TelDM::publishTel(const QString &kind, const QCborArray &values)
{
    // Outgoing subjects carry the bare node id of the sender in third place, whereas messages to
    // this node have NodePrefix before it.
    Publish(u"MSG.%1.%2.%3"_s.arg(OxalTelMessage::Cluster, m_nodeId, kind), values);
}

void TVell_TelDM::TELAS_Send_LineID_IsAttached()
{
    const TTelephony_Info &t = tel();
    const TOxal_UserInfo &user = userOrNone();
    // The values travel without names, so their order is part of the protocol and must match what
    // the receiver expects.
    publishTel(OxalTelMessage::Line, {OxalTelMessage::LineCode, t.LineID, user.User_id, user.User_Name, m_info.PCName,
                                      m_info.IP, t.TelZephApplID});
}

// The first query goes through the telephony server, the second through the
// application server: both connections are warm before the first call.
void TVell_TelDM::warmUp()
{
    const auto openAndClose = [](TOxalKbmClientQuery *query, const QString &sql) {
        if (!query)
            return;
        query->close();
        query->setSQL(sql);
        try {
            // A server error is ignored because the rows are not used; only the round trip
            // matters.
            query->OxalOpen();
        } catch (const EOxalServerError &) {
        }
        query->close();
    };
    openAndClose(RLQ1, u"select first 10 * from T_NEW_CALLS order by NCA_ID"_s);
    if (m_mainDM) {
        auto *users = m_mainDM->NewQuery();
        openAndClose(users, u"select USR_ID, USR_NAME from V_USERS_SHARED where USR_ID=0"_s);
        users->deleteLater();
    }
}

bool TVell_TelDM::Vell_Tel_Connect_toTelServer()
{
    // A failed attempt opens a message box, during which timer ticks can still run; the flag keeps
    // ClientDMTimerTimer from starting a second attempt meanwhile. The guard clears it on each way
    // out, exceptions included.
    FInsideTry2Connect = true;
    const auto cleared = qScopeGuard([this] { FInsideTry2Connect = false; });
    // An open connection counts as success, so callers can ask before publishing without repeating
    // the warm-up and the line announcement.
    if (IsActive())
        return true;
    // A failed connection has nothing to warm up or to announce the line on.
    if (!Apply_Settings_and_LowLevelConnect())
        return false;
    warmUp();
    TELAS_Send_LineID_IsAttached();
    return true;
}

bool TVell_TelDM::Vell_Tel_ConnectIfLineSet()
{
    // A blank line id returns false before a connection is tried, so no empty line is announced.
    return !tel().LineID.trimmed().isEmpty() && Vell_Tel_Connect_toTelServer();
}

void TVell_TelDM::Vell_Tel_DisconnectServer()
{
    if (!IsActive())
        return;
    TheTransport().disconnectFromServer();
    m_connectedMark = false;
    tel().Display_ConnectStatus_IsPending = true;
}

bool TVell_TelDM::refuseCall(const QString &text, bool openSettings)
{
    // The message comes before the settings window, so the user knows what to fill in there. The
    // result is always false, and Vell_Tel_Make_A_Call discards it.
    OxalMessageDlg(text, mkStop, {Oxal_MsgOKCaption()}, 1);
    if (openSettings && m_info.Holders_Info.ShowTelSettings_Holder)
        m_info.Holders_Info.ShowTelSettings_Holder();
    return false;
}

void TVell_TelDM::Vell_Tel_Make_A_Call(qint32 ACTE_ID, qint32 PersonID, qint32 TimeOutSecs, QString CTE_TypeStr,
                                       const QString &Person, const QString &PhoneNr, bool Hide_CallerID,
                                       qint32 Call_Type)
{
    TTelephony_Info &t = tel();
    if (PhoneNr.isEmpty())
        return;
    // The order of the checks decides which message the user sees: line, host, wave file,
    // connection, then interval. Nothing is listed or published until they have passed.
    if (t.LineID.trimmed().isEmpty())
        return void(refuseCall(NoLineText, true));
    if (t.Host.isEmpty())
        return void(refuseCall(NoHostText, true));
    if (t.Answer_NoiseKind == 2 && t.LocalWaveFn.isEmpty())
        return void(refuseCall(NoWaveText, true));
    Vell_Tel_ConnectIfLineSet();
    if (!IsActive())
        return void(refuseCall(DisconnectedText, true));
    const QDateTime now = Clock();
    // Outside a series a full second must lie between requests: 999 ms after the last one is
    // refused, 1000 ms passes. An invalid time means that there was no earlier request.
    if (!t.Multi_Rec.InMultiCall && m_lastCallRequest.isValid() && m_lastCallRequest.msecsTo(now) < 1000)
        return void(refuseCall(ThrottleText, false));
    // A caller without a record id gets one looked up by number. Only a single hit is taken: with
    // two records for the same number ACTE_ID stays 0 and the type stays as passed.
    if (ACTE_ID == 0 && m_mainDM) {
        GetCTEQ->close();
        GetCTEQ->setSQL(u"select * from T_COLL_TELS  where CTE_TEL=:PHONENUM"_s);
        GetCTEQ->setParams({});
        Oxal_SetClientParamByName(*GetCTEQ, u"PHONENUM"_s, PhoneNr);
        GetCTEQ->OxalOpen();
        if (GetCTEQ->recordCount() == 1) {
            ACTE_ID = GetCTEQ->fieldByName(u"CTE_ID"_s).asInteger();
            CTE_TypeStr = GetCTEQ->fieldByName(u"CTE_TYPESTR"_s).asString();
        }
        GetCTEQ->close();
    }
    // Comes before the test of the server kind, so the call is listed even when no request goes
    // out.
    t.LastPersonTelCalls->AddACall(Person, PersonID, QString(), PhoneNr, CTE_TypeStr, Call_Type, 0, ACTE_ID);
    if (t.TelServer_Kind != ServerKindCalls)
        return;
    // Set after the kind test, so only calls that go on to be published count for the one-second
    // interval.
    m_lastCallRequest = now;
    {
        // storeEvent compares these under the same lock. They are set before publishing, so that a
        // quick answer already finds the new person and number.
        QMutexLocker lock(&t.EventLock);
        m_lastCallPerson = PersonID;
        m_lastCallNumber = PhoneNr;
    }
    const TOxal_UserInfo &user = userOrNone();
    const bool hide = Hide_CallerID;
    // The hide flag is sent itself and also selects the three LocPre_ values, which come wholly
    // from the Hide set or wholly from the NoHide set.
    publishTel(OxalTelMessage::MakeCall,
               {user.User_id, PersonID, TimeOutSecs, hide, t.LineID, PhoneNr, m_info.PCName, Person, ACTE_ID,
                hide ? t.LocPre_Hide_Mob : t.LocPre_NoHide_Mob, hide ? t.LocPre_Hide_Dist : t.LocPre_NoHide_Dist,
                hide ? t.LocPre_Hide_Rest : t.LocPre_NoHide_Rest, user.User_Name, Call_Type, t.TelZephApplID, m_nodeId});
}

void TVell_TelDM::Vell_Tel_Cancel_A_Call()
{
    // Connects first if needed; when that fails the cancel request is dropped.
    if (Vell_Tel_Connect_toTelServer())
        publishTel(OxalTelMessage::CancelCall, {tel().LineID});
}

void TVell_TelDM::TheTransportMessage(const TOxalMessage &message)
{
    // The third part of the subject is the addressee, which holds only while neither the cluster
    // name nor the node id contains a dot. Other subjects, and messages without values and so
    // without a code, stop here.
    const QStringList parts = message.subject.split(u'.');
    if (parts.size() < 3 || parts.at(0) != u"MSG"_s || message.values.isEmpty())
        return;
    const int code = intAt(message.values, 0);
    if (parts.at(2) == OxalTelMessage::NodePrefix + m_nodeId)
        storeEvent(code, message.values);
    else if (parts.at(2) == OxalTelMessage::EveryNode && code == OxalTelEvent::Disconnect) {
        {
            QMutexLocker lock(&tel().EventLock);
            tel().DisConnect_from_TelServer_IsPending = true;
        }
        // A QTimer must be started from its own thread, so the start is queued to this object. The
        // flag is already set by then, and the next tick finds it.
        QMetaObject::invokeMethod(this, [this] {
            if (!ClientDMTimer()->isActive())
                ClientDMTimer()->start();
        }, Qt::QueuedConnection);
    }
}

// Each branch stores its values and raises its flag last.
void TVell_TelDM::storeEvent(int code, const QCborArray &values)
{
    TTelephony_Info &t = tel();
    // Held over the whole switch, so the tick cannot see a raised flag with half-written values.
    // Code added here must not wait for the tick, which needs the same lock.
    QMutexLocker lock(&t.EventLock);
    switch (code) {
    case OxalTelEvent::CallFailed: {
        const int result = intAt(values, 1);
        if (result == OxalTelEvent::ResultNotAnswered || result == OxalTelEvent::ResultCancelled) {
            t.ErrorBeep_IsPending = true;
            Oxal_PostApplMessage(AllWindows, 0, MsgEndCall);
        }
        break;
    }
    case OxalTelEvent::CallRecordChanged:
        t.TCD_Rec.RE_CTE_SYNALL = intAt(values, 1);
        t.TCD_Rec.RE_CTE_ID = intAt(values, 2);
        if (t.AutoRefresh_YpColl)
            Oxal_PostApplMessage(KindCollWorkbench, 0, MsgCollPhonesChanged);
        // The card is addressed by the person id stored just above, so that value must be read
        // before the message is posted.
        if (t.AutoRefresh_SyCard)
            Oxal_PostApplMessage(KindPersonCard, t.TCD_Rec.RE_CTE_SYNALL, MsgCollPhonesChanged);
        break;
    case OxalTelEvent::CallPlaced:
        // A value of 1 leaves Last_PBXCallID alone; with 2 or more the id at index 2 replaces it.
        if (intAt(values, 1) > PlacedSingle)
            t.Multi_Rec.Last_PBXCallID = intAt(values, 2);
        break;
    case OxalTelEvent::CallOffered:
        // An offer for another TelZephApplID, or one that would not be displayed, is dropped
        // before it overwrites Offer_Rec. There is a single record, so a newer accepted offer
        // replaces one not yet shown.
        if (!t.Call_Offer_Holder || !t.Display_Offer_Calls || intAt(values, 7) != t.TelZephApplID)
            break;
        t.Offer_Rec.PhoneNr = textAt(values, 1);
        t.Offer_Rec.Found_CTEID = intAt(values, 2);
        t.Offer_Rec.Found_SyID = intAt(values, 3);
        t.Offer_Rec.Found_SyName = textAt(values, 4);
        t.Offer_Rec.Found_CaseID = intAt(values, 5);
        t.Offer_Rec.Offer_1_Connected_2 = intAt(values, 6);
        t.Offer_Rec.DisplayOffer_IsPending = true;
        break;
    case OxalTelEvent::CallConnected:
        t.Connected_Rec.Sy_ID = intAt(values, 3);
        t.Connected_Rec.SY_Name = textAt(values, 4);
        t.Connected_Rec.Case_ID = intAt(values, 5);
        // The number is the last one requested from here, used only if the person matches. After a
        // call to person 120, an event for 120 gets that number and one for 77 gets an empty
        // string.
        t.Connected_Rec.Sy_TelNr = t.Connected_Rec.Sy_ID == m_lastCallPerson ? m_lastCallNumber : QString();
        // Queued so that the holder does not run inside this handler with the lock held. The
        // series may have ended by then, hence the second test.
        if (t.Multi_Rec.InMultiCall)
            QMetaObject::invokeMethod(this, [this] {
                if (tel().Multi_Rec.InMultiCall && tel().MultiCall_Break_Holder)
                    tel().MultiCall_Break_Holder();
            }, Qt::QueuedConnection);
        t.Connected_Rec.Display_Connected_IsPending = true;
        break;
    default: break;
    }
}

void TVell_TelDM::ClientDMTimerTimer()
{
    // The comparison is strict: with PopupTicks at N, the strip closes on tick N + 1 of its life.
    if (TTelConnectF *popup = Vell_TelConnectedPopup(); popup && ++popup->Ticks > PopupTicks)
        popup->CloseWindow();
    TTelephony_Info &t = tel();
    bool disconnect = false;
    {
        QMutexLocker lock(&t.EventLock);
        // Read and lowered in one step under the lock, so a request that arrives afterwards is
        // kept for the next tick.
        disconnect = std::exchange(t.DisConnect_from_TelServer_IsPending, false);
    }
    // A disconnect wins over a pending connect, which stays set and is tried on a later tick.
    if (disconnect)
        Vell_Tel_DisconnectServer();
    else if (t.Connect_2_TelServer_IsPending && !FInsideTry2Connect) {
        Vell_Tel_Connect_toTelServer();
        // Lowered whether the attempt succeeded or not, so a failure does not repeat its message
        // box at each tick; trying again takes a new request.
        t.Connect_2_TelServer_IsPending = false;
    }
    // Follows the connect and disconnect steps, which raise this flag, so their outcome shows in
    // the same tick.
    if (std::exchange(t.Display_ConnectStatus_IsPending, false))
        showStatus();
    bool offer = false;
    bool beep = false;
    {
        QMutexLocker lock(&t.EventLock);
        offer = std::exchange(t.Offer_Rec.DisplayOffer_IsPending, false);
        beep = std::exchange(t.ErrorBeep_IsPending, false);
    }
    // Runs on the copied flag after the lock is released, so a slow holder does not hold up
    // storeEvent.
    if (offer && t.Call_Offer_Holder)
        t.Call_Offer_Holder();
    if (beep)
        Vell_TelSound({TVell_TelSound::ErrorBeep, {}});
    showConnectedCall();
}

void TVell_TelDM::showStatus()
{
    const auto &show = m_info.MainWindow_Hooks.Show_TelStatus_Holder;
    if (!show)
        return;
    if (IsActive())
        show(ConnectedHint, StatusSign.arg(u"clgreen"_s));
    else
        show(DisconnectedHint, StatusSign.arg(u"clmaroon"_s));
}

void TVell_TelDM::showConnectedCall()
{
    TTelephony_Info &t = tel();
    TConnectedCall_RecInfo call;
    {
        // Copies the record under the lock and works from the copy, since the next event may
        // overwrite it while the sound, strip or card is being opened.
        QMutexLocker lock(&t.EventLock);
        if (!std::exchange(t.Connected_Rec.Display_Connected_IsPending, false))
            return;
        call = t.Connected_Rec;
    }
    Do_Answer_Sound();
    if (t.DisplayConnectedMsg)
        Vell_ShowTelConnected(call.Sy_ID, call.SY_Name, call.Sy_TelNr);
    // A call with person id 0 still gets its sound and strip but opens no card.
    if (call.Sy_ID != 0)
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(u"Κάρτα Προσώπου"_s, call.Sy_ID);
}

void TVell_TelDM::Do_Answer_Sound()
{
    const TTelephony_Info &t = tel();
    // Kind 1 plays the answer beep without a file. Kind 2 passes the local wave file, or GenWaveFn
    // when that is empty. Other kinds stay silent.
    if (t.Answer_NoiseKind == 1)
        Vell_TelSound({TVell_TelSound::AnswerBeep, {}});
    else if (t.Answer_NoiseKind == 2)
        Vell_TelSound({TVell_TelSound::AnswerBeep, t.LocalWaveFn.isEmpty() ? t.GenWaveFn : t.LocalWaveFn});
}

TVell_TelDM *Vell_TelDM()
{
    return theModule();
}

void Vell_CreateTelDM(TVell_ApplInfo &info, QObject *owner)
{
    // One module at a time: a second call changes nothing. Tel_Info must exist, because tel()
    // dereferences it without a test.
    if (theModule() || !info.Tel_Info)
        return;
    theModule() = new TVell_TelDM(info, userOrNone(), Oxal_ApplDataModule(), owner);
}

QString Vell_TelCallStateText(int bits)
{
    static const QStringList names{u"Εισερχόμενη"_s,  u"Αποδοχή"_s,       u"Τόνος Επιλογής"_s,   u"Κλήση"_s,
                                   u"Κουδούνισμα"_s,  u"Κατειλημμένο"_s,  u"Ειδικός Τόνος"_s,    u"Σύνδεση"_s,
                                   u"Σε Εξέλιξη"_s,   u"Σε Αναμονή"_s,    u"Σε Διάσκεψη"_s,      u"Αναμονή για Διάσκεψη"_s,
                                   u"Αναμονή για Μεταβίβαση"_s, u"Τερματισμός"_s, u"Άγνωστη"_s};
    QStringList states;
    // The name at place n belongs to the mask 2 shifted left by n, so the lowest bit has no name.
    // For example 0x110 holds 0x10 and 0x100, places 3 and 7, and gives "Κλήση, Σύνδεση". With no
    // named bit set the result is empty.
    for (int bit = 0; bit < names.size(); ++bit)
        if (bits & (0x2 << bit))
            states << names.at(bit);
    return states.join(u", "_s);
}
