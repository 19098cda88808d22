#pragma once

#include "Oxal_NoticeHooks.h"

#include <Oxal_ClientTransport.h>
#include <Oxal_Types.h>

#include <QCborArray>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class QTimer;
class TOxalActionLocks;
class TOxalAsyncReceiver;
class TOxalKbmClientQuery;
class TOxalKbmClientSP;
class TOxal_ApplInfo;
struct TOxalTableImage;
struct TOxal_UserInfo;

// The data module that owns the connection to the application server: the
// low-level connect with its error messages, the login and re-login, the node
// ID, the subscriptions, the server information and the reaction to a lost
// or failing connection. The other services of the data layer send their
// requests through Request().
class TOxal_ClientKbm_DM : public QObject
{
    Q_OBJECT
public:
    // Waits this long for a request's reply, as the protocol settles.
    static constexpr int RequestTimeoutMs = 2400 * 1000;
    static constexpr int ConnectTimeoutMs = 30 * 1000;
    // Result codes of the login routines besides a user ID.
    static constexpr int LoginGiveUp = -999;
    static constexpr int LoginTryAgain = -102;

    // Reads the connection settings from `applInfo` and writes the node ID,
    // the server information and the start-up flags back to it; a re-login
    // after a connection failure takes the user's name and password from
    // `userInfo`. Both outlive the module.
    TOxal_ClientKbm_DM(TOxal_ApplInfo &applInfo, TOxal_UserInfo &userInfo, QObject *parent = nullptr);
    ~TOxal_ClientKbm_DM() override;

    TOxalClientTransport &TheTransport() { return m_transport; }
    // How long a request waits for its reply; RequestTimeoutMs unless set.
    void SetRequestTimeoutMs(int ms) { m_requestTimeoutMs = ms; }
    QTimer *ClientDMTimer() const { return m_timer; }

    // Connects with a new node ID unless already connected. A failure shows
    // its message, sets Terminate_Immediately and returns false.
    virtual bool Apply_Settings_and_LowLevelConnect();
    // The product's subscriptions, made after every low-level connect.
    virtual void Apply_Appl_Subscriptions() = 0;
    // Reads the server information into the application information; the
    // server's clock comes back in `AS_Now` (0 when the reply has none).
    // False, after a message, when the request or a value in it failed.
    virtual bool Get_AS_Info(const QVariant &Args, TDateTime &AS_Now);

    // The user's ID, or LoginTryAgain / LoginGiveUp after the refusal boxes.
    // A failed request always gives LoginGiveUp, never a user ID. Without
    // `mayRetry` (the caller's last try) a refused pair offers no retry: the
    // box says that the program ends.
    int Try_Login(const QString &uname, const QString &upassw, bool mayRetry = true);
    int Try_ReLogin(const QString &uname, const QString &upassw, bool mayRetry = true);
    // Which login results count as a logged-in user's ID.
    static bool IsUserID(int loginResult) { return loginResult >= -99; }

    void DoDisconnect();

    void ClearSubscriptions() { m_subscriptions.clear(); }
    void Subscribe(const QString &pattern) { m_subscriptions.append(pattern); }
    const QStringList &Subscriptions() const { return m_subscriptions; }
    bool AnnounceSubscriptions();

    // One request of the protocol table, waited for up to the request
    // time-out (a one-way request is only sent); a request that could not
    // travel goes through the transport exception handling first. Callers
    // reading table images take them `Encoded`, through Oxal_ReplyImages.
    TOxalReply Request(const QString &service, const QString &function, const QCborArray &args,
                       TOxalClientTransport::ReplyValue form = TOxalClientTransport::ReplyValue::Decoded);
    // The same with the arguments already written as CBOR (an array), for a
    // large argument that is cheaper to write straight than as a tree.
    TOxalReply RequestEncoded(const QString &service, const QString &function, const QByteArray &encodedArgs,
                              TOxalClientTransport::ReplyValue form = TOxalClientTransport::ReplyValue::Decoded);
    // The same with the reply's value handed to `readPiece` as it arrives
    // (see TOxalClientTransport::call), for a large result read meanwhile.
    TOxalReply RequestInPieces(const QString &service, const QString &function, const QCborArray &args,
                               const TOxalClientTransport::PieceReader &readPiece);
    // The request in flight, or the last one sent: what a failure report
    // names as the data layer's current step.
    const QString &CurrentStep() const { return m_currentStep; }
    bool Publish(const QString &subject, const QCborArray &values);

    static QString NewNodeID();

    // The in-memory locks of the actions being edited (LEnT), on top of the
    // server locks of their cases; made at the first use.
    TOxalActionLocks &ActionLocks();

    // Record locks at the server (Oxal_ClientKbm_Locks.cpp). A lock is
    // granted only on 1; a refusal has shown the holder window, a reply that
    // is not a lock object gives -1. Row -9999 stands for the whole table.
    virtual int Lock_OneRec(int tableid, int rowid, const QString &LckDescr);
    virtual int Release_OneLock(int tableid, int rowid);
    virtual int Lock_OneLogicTable(int tableid);
    virtual int Release_OneLogicTable(int tableid);
    // The table ID stored with a lock for a logical table ID; the product
    // maps some of its IDs, the framework none. Applying it twice must give
    // the same ID as once.
    virtual int Get_InDb_TableID(int id);
    // Deletes every lock row of a node (a workstation's locks left from an
    // earlier connection); the number of rows deleted. EOxalServerError when
    // the statement fails.
    virtual int Delete_StationLocks(const QString &nodeid);

    // Change notices and peer messages to the other clients of the cluster
    // (Oxal_ClientKbm_Notices.cpp); none waits. An empty cluster name means
    // Oxal_ClusterName.
    bool Publish_NeedUpdMsg_ARec(int LogTable, int RecID, int ActionID, const QString &ClusterName = {});
    bool Publish_NeedUpdMsg_ATable(int LogTable, const QString &ClusterName = {});
    // Sections: the condition of Oxal_SectionsCondition.
    bool Publish_NeedUpdMsg_Sections(int LogTable, const QString &Sections, const QString &ClusterName = {});
    bool Send_Peer2Peer_IEmail(int IEmailsTableID, int IEmailID);
    bool Send_Peer2Peer_Msg(int IMesTable, int IMesID);
    // The unread internal e-mail count into IMessEmailInfo.UnReaden_IEmailsCnt,
    // from UnReadenIEmailsQ, whose SQL the product sets after the login; the
    // product extends it. EOxalServerError when the query fails.
    virtual void Check_for_New_IEmails();
    TOxalKbmClientQuery *UnReadenIEmailsQ = nullptr;
    // What the drained notices call.
    TOxalNoticeHooks NoticeHooks;

    // An asynchronous request: its ID at once (-1 when it could not be made);
    // the reply goes later, on the main thread, to the receiver that waits
    // for that ID.
    qint64 Request_Async(const QString &service, const QString &function, const QCborArray &args);
    // True while a reply of an asynchronous request made here has not yet
    // been handed to the receivers: what a caller waits on instead of a time.
    bool AwaitsAsyncReplies() const { return !m_awaitedAsync.isEmpty(); }
    // The database backup into the server's backup folder; its reply lines
    // hold "RES_INT" (0 done), "RES_DESCR" and "DURATION".
    qint64 Get_BackUp(const QString &ASQL_FileBackUpName, const QString &GBak_Params, const QString &ASQL_UserName,
                      const QString &ASQL_UserPassword);
    // A receiver is asked in the order added, one added AsFirst before all
    // the others; it must be removed before it goes.
    void AddAsyncReceiver(TOxalAsyncReceiver *receiver, bool AsFirst = false);
    void RemoveAsyncReceiver(TOxalAsyncReceiver *receiver);
    // Client queries (Oxal_ClientKbm_Queries.cpp). Binding makes a query run
    // through this module; it does not open, close or change its SQL.
    void Assign_Queries(const QList<TOxalKbmClientQuery *> &DArr);
    void Assign_Queries_WOrigin(const QList<TOxalKbmClientQuery *> &DArr);
    void Assign_SP(const QList<TOxalKbmClientSP *> &DArr);
    TOxalKbmClientQuery *NewQuery();
    TOxalKbmClientQuery *NewFormQuery(QObject *AForm);
    // Fills every query in one MULTI_PLAINSQL request, in list order, each
    // with its rows and field definitions and no pending changes. Their SQL
    // texts carry their values literally. EOxalServerError on a failure.
    bool GetMulti(const QList<TOxalKbmClientQuery *> &DataSetArr);
    void DataSetsFieldsAsNoRequired(const QList<TOxalKbmClientQuery *> &DataSetArr);
    // Writes the pending changes of the open queries (and, for the Oxal
    // forms, of queries whose operation is "execute", and of every listed
    // one when AlsoClosed) in one request and one database transaction. True
    // when all of it was stored; the change logs are then cleared. False after
    // the refusal is shown: nothing was stored and the rows keep their edits.
    // EOxalServerError when the request itself fails.
    bool SmartResolve(const QList<TOxalKbmClientQuery *> &PossibleDataSets);
    bool SmartResolve_WOrigin(const QList<TOxalKbmClientQuery *> &PossibleDataSets);
    bool OxalSmartResolve(const QList<TOxalKbmClientQuery *> &PossibleDataSets, bool AlsoClosed);
    bool OxalSmartResolve_WOrigin(const QList<TOxalKbmClientQuery *> &PossibleDataSets, bool AlsoClosed);
    // As the query's own, with the table name exactly as passed.
    static void SetOrigins_ByPrefix(TOxalKbmClientQuery &AQuery, const QString &TblName, const QString &WantedPrefix);
    // The resolve-error event that binding attaches: shows the refused rows.
    void Oxal_Table_ResolveErr(TOxalKbmClientQuery &query, const TOxalTableImage &errors);
    // Deletes the node's login row; errors are ignored.
    void Remove_Login(const QString &NodeID);
    // The pass text that leads every multi-query.
    QString MultiQueryPassText = QStringLiteral("wbwb");

    // New IDs, record sets and the last-opened record (Oxal_ClientKbm_RecSets.cpp).
    // The number `key` of a record-set request's reply lines; a missing or
    // non-numeric value is an error (EOxalServerError), never a zero.
    static int setReplyNumber(const QString &lines, const QString &key);
    // The first of NeededRecsCount consecutive generator values; -1, after a
    // message, on failure.
    int Get_NewRec_ID(const QString &SeqName, int NeededRecsCount);
    // The first IDs of several such blocks, one per (generator, count) pair
    // in their order, drawn in one request; empty, after the message naming
    // the first generator that gave none, on failure.
    QList<int> Get_NewRec_IDs(const QList<std::pair<QString, int>> &Blocks);
    // The same without a message: each block's first as the server drew it,
    // -1 for a block it could not draw, none when the request failed. The
    // caller checks that the block's values fit its keys.
    QList<qint64> Draw_NewRec_IDs(const QList<std::pair<QString, int>> &Blocks);
    static void ShowNewIdFailure(const QString &SeqName);
    // The set operations raise EOxalServerError when the request fails or the
    // reply lacks a value they read (the ones read before it keep theirs).
    void RecSet_make(int ASetType, int ACateg, const QString &ADescr, const QString &ASql, int &RecSetID, int &Recs);
    // With ReadOnlySql the server selects the members in a read-only
    // transaction: a statement that would write fails and makes no set.
    void RecSet_make_Plus(int ASetType, int ACateg, int VisibilityLevel, const QString &ADescr, const QString &ASql,
                          int &RecSetID, int &Recs, bool ReadOnlySql = false);
    void RecSet_Copy(int SourceSetID, int ACateg, bool OnlyAct, const QString &ADescr, int &RecSetID, int &Recs,
                     int &Recs_Act);
    void RecSet_Copy_Plus(int SourceSetID, int ACateg, int VisibilityLevel, bool OnlyAct, const QString &ADescr,
                          int &RecSetID, int &Recs, int &Recs_Act);
    int RecSet_Set_RecsAttr(int SourceSetID, int NewRecAttr, int ACateg, const QString &ADescr, const QString &RecIDs,
                            int &Recs, int &Recs_Act);
    // RecIDs as "type:id" items separated by commas.
    int RecSet_Set_MultiKeysRecsAttr(int SourceSetID, int NewRecAttr, int ACateg, const QString &ADescr,
                                     const QString &RecIDs, int &Recs, int &Recs_Act);
    void RecSet_Union(const QString &TheSets, const QString &ADescr, int SetRecType, int ACateg, int &RecSetID,
                      int &Recs, int &Recs_Act);
    void RecSet_Union_Plus(const QString &TheSets, const QString &ADescr, int SetRecType, int ACateg,
                           int VisibilityLevel, int &RecSetID, int &Recs, int &Recs_Act);
    void RecSet_Intersect(const QString &TheSets, const QString &ADescr, int SetRecType, int ACateg, int &RecSetID,
                          int &Recs, int &Recs_Act);
    void RecSet_Intersect_Plus(const QString &TheSets, const QString &ADescr, int SetRecType, int ACateg,
                               int VisibilityLevel, int &RecSetID, int &Recs, int &Recs_Act);
    void RecSet_A_minus_B(int SetA_ID, int SetB_ID, int SetRecType, int ACateg, const QString &ADescr, int &RecSetID,
                          int &Recs, int &Recs_Act);
    void RecSet_A_minus_B_Plus(int SetA_ID, int SetB_ID, int SetRecType, int ACateg, int VisibilityLevel,
                               const QString &ADescr, int &RecSetID, int &Recs, int &Recs_Act);
    // Tells the server which record the user opened (or changed); waits for nothing.
    void UpdDb_for_LastOpenRec(int RecType, int RecID, int MaxRecs, bool IsEdited);

    int LoggedInUserID() const;

Q_SIGNALS:
    // Terminate_Immediately is set: the main window should close.
    void TerminateRequested();
    // The server connection broke without being asked to; it is logged in
    // again after a retry of a failed request.
    void ConnectionLost();
    void ConnectionRestored();

protected:
    // A record-set request whose reply is lines; EOxalServerError when it
    // fails or answers anything else.
    QString setRequest(const QString &function, const QCborArray &args);
    // Every subject of this cluster's nodes except this node's own, and the
    // replies addressed to this node, in the product's order.
    void Subscribe_ClusterMessages(const QString &cluster);

    // Runs on the transport's receiving thread: queue, never touch windows.
    // A subclass that overrides it calls DoDisconnect() in its destructor, so
    // that no message arrives while it is half destroyed.
    virtual void TheTransportMessage(const TOxalMessage &message);
    virtual void TheTransportConnected();
    virtual void TheTransportConnectionLost();
    // A request failed on its way: before start-up is done the program ends;
    // afterwards the user may retry (reconnect and log in again) or leave.
    virtual void TheTransportException(const TOxalReply &failed);
    // Drains the queued notices on the main thread, every line present in
    // arrival order; the e-mails and the messages of one tick go together.
    virtual void ClientDMTimerTimer();
    // The refresh dispatch of drained notices; by default the reloads of
    // NoticeHooks by table ID.
    virtual void Do_Asked_Table_Refresh(int ATable);
    virtual void Do_Asked_Rec_Refresh(int ATable, int ARecID, int AnAction);
    virtual void Do_Asked_Section_Refresh(int ATable, const QString &WhereSections);

private:
    TOxalReply send(const QString &service, const QString &function, TOxalRequest request,
                    TOxalClientTransport::ReplyValue form, const TOxalClientTransport::PieceReader &readPiece = {});
    TOxalReply waitFor(const TOxalRequest &request, TOxalClientTransport::ReplyValue form,
                       const TOxalClientTransport::PieceReader &readPiece);
    void bind(const QList<TOxalKbmClientQuery *> &queries, const QString &service);
    bool resolve(const QList<TOxalKbmClientQuery *> &queries, bool alsoClosed, bool withExecute, const QString &service);
    int setAttrRequest(const QString &function, int setId, int newAttr, const QString &descr, const QString &recIds,
                       int &recs, int &recsAct);

    int login(const QString &uname, const QString &upassw, int firstLogin, bool mayRetry);
    int loginResult(const TOxalReply &reply);
    void terminate();
    QString connectFailureText(const TOxalClientTransport::ConnectResult &result) const;
    bool publishNotice(const QString &cluster, const QString &kind, const QCborArray &values);
    void queueNotice(const TOxalMessage &message);
    void queueAsyncReply(const TOxalMessage &message);
    void handOverAsyncReplies();
    bool takeQueuedLine(QStringList &queue, QString &line);
    void drainUpdates();
    void drainMessages();

    TOxal_ApplInfo &m_applInfo;
    TOxal_UserInfo &m_userInfo;
    TOxalClientTransport m_transport;
    QStringList m_subscriptions;
    QTimer *m_timer;
    bool m_handlingFailure = false;
    int m_requestTimeoutMs = RequestTimeoutMs;
    QString m_currentStep;
    // Filled on the receiving thread, emptied on the main thread.
    QMutex m_queueLock;
    QStringList UpdSH;
    QStringList MsgSH;
    QList<TOxalReply> m_asyncReplies;
    QList<TOxalAsyncReceiver *> m_asyncReceivers;
    QSet<qint64> m_awaitedAsync; // main thread only
    std::unique_ptr<TOxalActionLocks> m_actionLocks;
};

// The program's data module: null before the start-up made one, or where a
// test gave the program none.
TOxal_ClientKbm_DM *Oxal_ApplDataModule();
