#pragma once

#include "Oxal_ProtocolNames.h"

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
    Array,     // a CBOR array: the deltas of a resolve (Oxal_ResolveDelta), or the blocks of new IDs
    Flag,      // a boolean the client may leave out (last positions only): false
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

// Who sends a function on the client: the routine, or, for a function that
// the protocol has before any client routine needs it, why none does yet.
struct TOxalClientCaller
{
    QString routine;
    QString missingReason;
};

// Which program answers a function: the application server, or the
// telephony server the client reaches on a connection of its own.
enum class TOxalPeer { ApplicationServer, TelephonyServer };

struct TOxalFunctionDef
{
    QString service;
    QString function;
    TOxalCallType call;
    QList<TOxalArgType> args;
    TOxalReplyForm reply;
    TOxalClientCaller caller;
    TOxalPeer peer = TOxalPeer::ApplicationServer;
};

// A message of the telephony server: one a client sends (`code` 0, named by
// the last part of its subject), or an event it sends (named for the log,
// found by the code in its first value). `values` are the types by position.
struct TOxalMessageDef
{
    QString name;
    int code;
    QList<TOxalArgType> values;
};

// The version the query services are called with.
inline const QString OxalQueryServiceVersion = QStringLiteral("kbmMW_1.0");

// The first tavrion-server build that answers the reminders' ALARM_DATA.
inline const QString OxalFirstAlarmDataServerBuild = QStringLiteral("0.1");
// Whether a server's dotted build text is `first` or later, compared number
// by number ("4.10.0" is later than "4.6.0"); a missing number counts as 0,
// and a part is read up to its first character that is no digit.
bool Oxal_ServerBuildAtLeast(const QString &build, const QString &first);

const QList<TOxalFunctionDef> &Oxal_ProtocolTable();
// Null when the protocol has no such function.
const TOxalFunctionDef *Oxal_FindFunction(const QString &service, const QString &function);
// True when `args` have the count and the types that `definition` asks for;
// otherwise `error` names the first offending position.
bool Oxal_ArgsMatch(const TOxalFunctionDef &definition, const QCborArray &args, QString *error = nullptr);
// The same check of arguments kept as their CBOR bytes (an array), without
// decoding what their arrays and maps hold.
bool Oxal_EncodedArgsMatch(const TOxalFunctionDef &definition, const QByteArray &encodedArgs, QString *error = nullptr);
QString Oxal_CallKindText(TOxalCallType call);

const QList<TOxalMessageDef> &Oxal_TelephonyMessages();
// Null when no client message has that name, or no event that code.
const TOxalMessageDef *Oxal_FindTelephonyMessage(const QString &name);
const TOxalMessageDef *Oxal_FindTelephonyEvent(int code);
// True when `values` have the count and the types of `definition`;
// otherwise `error` names the first offending position.
bool Oxal_MessageValuesMatch(const TOxalMessageDef &definition, const QCborArray &values, QString *error = nullptr);
