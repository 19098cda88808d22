#pragma once

#include <QCborArray>
#include <QList>
#include <QString>

// The request protocol in one table, read by both ends: the client builds its
// requests from it and the server checks every request against it before a
// handler runs, so that a function cannot drift between the two.

enum class TOxalArgType {
    Integer,   // 32-bit signed integer
    Constant,  // the protocol's one-byte constants: an integer 0..255
    Text,
    Boolean,
    Texts,     // any number of further texts (last position only)
    Map,       // a CBOR map: a parameter image (Oxal_ParamsImage)
    Array,     // a CBOR array: the deltas of a resolve (Oxal_ResolveDelta)
};

enum class TOxalReplyForm {
    Integer,
    Lines,      // one text of NAME=VALUE lines
    LockObject,
    Images,     // an array of memory-table images
    Array,      // an array whose elements have the forms the function names
    None,       // one-way: nothing comes back
};

enum class TOxalCallType { Wait, Async, OneWay };

struct TOxalFunctionSpec
{
    QString service;
    QString function;
    TOxalCallType call;
    QList<TOxalArgType> args;
    TOxalReplyForm reply;
};

namespace OxalService {
inline const QString Advf = QStringLiteral("ADVFSERVICE");
inline const QString Set = QStringLiteral("SET_SERVICE");
inline const QString Multi = QStringLiteral("MULTISERVICE");
inline const QString Backup = QStringLiteral("BACKUP_SERVICE");
inline const QString Main = QStringLiteral("MAINSERVICE");
inline const QString MainWithOrigin = QStringLiteral("MAINSRV_WORIGIN");
inline const QString Transport = QString(); // the transport's own functions
}

namespace OxalFunction {
inline const QString Login = QStringLiteral("REQUEST_LOGIN");
inline const QString ServerInfo = QStringLiteral("REQUEST_AS_INFO");
inline const QString Subscribe = QStringLiteral("SUBSCRIBE");
inline const QString ChangePassword = QStringLiteral("CHANGE_PASSWORD");
inline const QString NewId = QStringLiteral("REQUEST_NEWID_BYSEQ");
inline const QString WriteLast = QStringLiteral("WRITE_LAST_ASYNC");
inline const QString MultiSql = QStringLiteral("MULTI_PLAINSQL");
// The query services' own functions (MAINSERVICE and MAINSRV_WORIGIN).
inline const QString QueryOpen = QStringLiteral("QUERY_OPEN");
inline const QString QueryExecute = QStringLiteral("QUERY_EXECUTE");
inline const QString Resolve = QStringLiteral("RESOLVE");
inline const QString StoredProc = QStringLiteral("SP_EXECUTE");
}

// The version the query services are called with.
inline const QString OxalQueryServiceVersion = QStringLiteral("kbmMW_1.0");

const QList<TOxalFunctionSpec> &Oxal_ProtocolTable();
// Null when the protocol has no such function.
const TOxalFunctionSpec *Oxal_FindFunction(const QString &service, const QString &function);
// True when `args` have the count and the types that `spec` asks for;
// otherwise `error` names the first offending position.
bool Oxal_ArgsMatch(const TOxalFunctionSpec &spec, const QCborArray &args, QString *error = nullptr);
QString Oxal_CallKindText(TOxalCallType call);
