#pragma once

#include <QString>

// The names of the protocol's services and functions, written once: the
// protocol table, the server's handlers and the client's callers all use these.

namespace OxalService {
inline const QString Advf = QStringLiteral("ADVFSERVICE");
inline const QString Set = QStringLiteral("SET_SERVICE");
inline const QString Multi = QStringLiteral("MULTISERVICE");
inline const QString Backup = QStringLiteral("BACKUP_SERVICE");
inline const QString Main = QStringLiteral("MAINSERVICE");
inline const QString MainWithOrigin = QStringLiteral("MAINSRV_WORIGIN");
inline const QString Transport = QString(); // the transport's own functions
// The telephony stand-in's control service: tests and the demo inject calls.
inline const QString Telsim = QStringLiteral("TELSIM");
}

namespace OxalFunction {
// ADVFSERVICE
inline const QString Login = QStringLiteral("REQUEST_LOGIN");
inline const QString ServerInfo = QStringLiteral("REQUEST_AS_INFO");
inline const QString ChangePassword = QStringLiteral("CHANGE_PASSWORD");
inline const QString SetUserPassword = QStringLiteral("SET_USER_PASSWORD");
inline const QString NewId = QStringLiteral("REQUEST_NEWID_BYSEQ");
// Several blocks of new IDs, from several generators, in one request: ours.
inline const QString NewIds = QStringLiteral("REQUEST_NEWIDS_BYSEQS");
inline const QString RequestLock = QStringLiteral("REQUEST_LOCK");
inline const QString ReleaseLock = QStringLiteral("RELEASE_LOCK");
inline const QString WriteLast = QStringLiteral("WRITE_LAST_ASYNC");
// SET_SERVICE
inline const QString RecSetMake = QStringLiteral("RECSET_MAKE");
inline const QString RecSetCopy = QStringLiteral("RECSET_COPY");
inline const QString RecSetAttr = QStringLiteral("RECSET_SET_RECSATTR");
inline const QString RecSetMultiKeysAttr = QStringLiteral("RECSET_SET_MULTIKEYSRECSATTR");
inline const QString RecSetUnion = QStringLiteral("RECSET_UNION");
inline const QString RecSetIntersect = QStringLiteral("RECSET_INTERSECT");
inline const QString RecSetMinus = QStringLiteral("RECSET_A_MINUS_B");
inline const QString RecSetActionsMake = QStringLiteral("RECSET_ENERG_MAKE");
inline const QString RecSetActionsData = QStringLiteral("RECSET_ENERG_DATA");
inline const QString AlarmData = QStringLiteral("ALARM_DATA");
// MULTISERVICE and BACKUP_SERVICE
inline const QString MultiSql = QStringLiteral("MULTI_PLAINSQL");
inline const QString Backup = QStringLiteral("DOBACKUP_TYPICAL_ASYNC");
// The query services' own functions (MAINSERVICE and MAINSRV_WORIGIN);
// the protocol names none, so these are ours.
inline const QString QueryOpen = QStringLiteral("QUERY_OPEN");
inline const QString QueryExecute = QStringLiteral("QUERY_EXECUTE");
inline const QString Resolve = QStringLiteral("RESOLVE");
inline const QString StoredProc = QStringLiteral("SP_EXECUTE");
// The transport's own function
inline const QString Subscribe = QStringLiteral("SUBSCRIBE");
// TELSIM
inline const QString OfferCall = QStringLiteral("OFFER_CALL");
inline const QString DisconnectAll = QStringLiteral("DISCONNECT_ALL");
}

// The telephony server's messages: those a client sends, named by the last
// part of their subject, and the codes of the events it sends back, in the
// first value of each.
namespace OxalTelMessage {
inline const QString Cluster = QStringLiteral("PELT_CLUSTER");
inline const QString Line = QStringLiteral("TEL_MSG");
inline const QString MakeCall = QStringLiteral("MAKE_A_CALL");
inline const QString CancelCall = QStringLiteral("CANCEL_A_CALL");
// The part of an event's subject after the cluster: "TEL_" and the node.
inline const QString NodePrefix = QStringLiteral("TEL_");
inline const QString EveryNode = QStringLiteral("TEL_ALL");
constexpr int LineCode = 81;
}

namespace OxalTelEvent {
constexpr int CallFailed = 101;
constexpr int CallRecordChanged = 102;
constexpr int CallPlaced = 103;
constexpr int CallOffered = 201;
constexpr int CallConnected = 211;
constexpr int Disconnect = 998;
// The results of a failed call: busy or unanswered, and cancelled.
constexpr int ResultNotAnswered = -1001;
constexpr int ResultCancelled = -99;
}
