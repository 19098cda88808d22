#include "Oxal_Protocol.h"

#include "Oxal_CborWalk.h"
#include "Oxal_Frame.h"
#include "Oxal_WireForms.h"
#include "Oxal_ErrorOut.h"

#include <QCborStreamReader>
#include <QStringList>

#include <algorithm>

namespace {

using A = TOxalArgType;
using R = TOxalReplyForm;
using C = TOxalCallType;

TOxalClientCaller by(const char *routine)
{
    return {QString::fromLatin1(routine), {}};
}

QList<TOxalFunctionDef> buildTable()
{
    const QString &advf = OxalService::Advf;
    const QString &set = OxalService::Set;
    // Argument lists in the order the client sends them; see each function's
    // handler for the meaning of the positions.
    return {
        {advf, OxalFunction::Login, C::Wait, {A::Text, A::Text, A::Text, A::Text, A::Text, A::Text, A::Text, A::Integer}, R::Integer, by("TOxal_ClientKbm_DM::Try_Login")},
        {advf, OxalFunction::ServerInfo, C::Wait, {A::Integer, A::Integer}, R::Lines, by("TOxal_ClientKbm_DM::Get_AS_Info")},
        {advf, OxalFunction::NewId, C::Wait, {A::Text, A::Integer}, R::Integer, by("TOxal_ClientKbm_DM::Get_NewRec_ID")},
        // One array of [generator, count] pairs; the first ID of each block.
        {advf, OxalFunction::NewIds, C::Wait, {A::Array}, R::Array, by("TOxal_ClientKbm_DM::Get_NewRec_IDs")},
        {advf, OxalFunction::RequestLock, C::Wait, {A::Text, A::Text, A::Text, A::Integer, A::Text, A::Integer, A::Text, A::Text}, R::LockObject, by("TOxal_ClientKbm_DM::Lock_OneRec")},
        {advf, OxalFunction::ReleaseLock, C::Wait, {A::Text, A::Integer, A::Text, A::Constant, A::Text}, R::Integer, by("TOxal_ClientKbm_DM::Release_OneLock")},
        {advf, OxalFunction::ChangePassword, C::Wait, {A::Text, A::Text}, R::Integer, by("TVell_DM::Change_Password")},
        {advf, OxalFunction::SetUserPassword, C::Wait, {A::Integer, A::Text}, R::Integer, by("TVell_DM::Set_User_Password")},
        {advf, OxalFunction::WriteLast, C::OneWay, {A::Integer, A::Integer, A::Integer, A::Integer, A::Boolean}, R::None, by("TOxal_ClientKbm_DM::UpdDb_for_LastOpenRec")},

        {set, OxalFunction::RecSetMake, C::Wait, {A::Integer, A::Integer, A::Constant, A::Text, A::Text, A::Text, A::Integer, A::Text, A::Flag}, R::Lines, by("TOxal_ClientKbm_DM::RecSet_make_Plus")},
        {set, OxalFunction::RecSetCopy, C::Wait, {A::Integer, A::Integer, A::Text, A::Integer, A::Integer, A::Integer}, R::Lines, by("TOxal_ClientKbm_DM::RecSet_Copy_Plus")},
        {set, OxalFunction::RecSetAttr, C::Wait, {A::Integer, A::Integer, A::Constant, A::Integer, A::Text, A::Text}, R::Lines, by("TOxal_ClientKbm_DM::RecSet_Set_RecsAttr")},
        {set, OxalFunction::RecSetMultiKeysAttr, C::Wait, {A::Integer, A::Integer, A::Constant, A::Integer, A::Text, A::Text}, R::Lines, by("TOxal_ClientKbm_DM::RecSet_Set_MultiKeysRecsAttr")},
        {set, OxalFunction::RecSetUnion, C::Wait, {A::Integer, A::Text, A::Text, A::Integer, A::Constant, A::Text, A::Integer, A::Integer}, R::Lines, by("TOxal_ClientKbm_DM::RecSet_Union_Plus")},
        {set, OxalFunction::RecSetIntersect, C::Wait, {A::Integer, A::Text, A::Text, A::Integer, A::Constant, A::Text, A::Integer, A::Integer}, R::Lines, by("TOxal_ClientKbm_DM::RecSet_Intersect_Plus")},
        {set, OxalFunction::RecSetMinus, C::Wait, {A::Integer, A::Integer, A::Integer, A::Text, A::Integer, A::Constant, A::Text, A::Integer, A::Integer}, R::Lines, by("TOxal_ClientKbm_DM::RecSet_A_minus_B_Plus")},
        {set, OxalFunction::RecSetActionsMake, C::Wait, {A::Integer, A::Constant, A::Text, A::Integer, A::Text, A::Text, A::Text}, R::Lines, by("TVell_DM::RecSetEnerg_make")},
        {set, OxalFunction::RecSetActionsData, C::Async, {A::Integer, A::Constant, A::Text, A::Integer, A::Text, A::Text, A::Text, A::Text}, R::Array, by("TVell_DM::Ask_Async_EnergSetData")},
        {set, OxalFunction::AlarmData, C::Async, {A::Text}, R::Array, by("TVell_DM::Ask_Async_AlarmData")},

        {OxalService::Multi, OxalFunction::MultiSql, C::Wait, {A::Text, A::Text, A::Text, A::Integer, A::Texts}, R::Images, by("TOxal_ClientKbm_DM::GetMulti")},
        {OxalService::Backup, OxalFunction::Backup, C::Async, {A::Text, A::Text, A::Text, A::Text, A::Text, A::Text, A::Text}, R::Lines, by("TOxal_ClientKbm_DM::Get_BackUp")},

        // The query services: open a query (SQL, parameter image) into one
        // image; run a statement (the rows it touched); write the deltas of
        // several queries in one transaction (one error table per delta, all
        // empty when everything was stored); run a stored procedure (name,
        // parameter image) into the image of its output.
        {OxalService::Main, OxalFunction::QueryOpen, C::Wait, {A::Text, A::Map}, R::Images, by("TOxalKbmClientQuery::OxalOpen")},
        {OxalService::Main, OxalFunction::QueryExecute, C::Wait, {A::Text, A::Map}, R::Integer, by("TOxalKbmClientQuery::ExecSQL")},
        {OxalService::Main, OxalFunction::Resolve, C::Wait, {A::Array}, R::Images, by("TOxal_ClientKbm_DM::SmartResolve")},
        {OxalService::Main, OxalFunction::StoredProc, C::Wait, {A::Text, A::Map}, R::Images, by("TOxalKbmClientSP::ExecProc")},
        {OxalService::MainWithOrigin, OxalFunction::QueryOpen, C::Wait, {A::Text, A::Map}, R::Images, by("TOxalKbmClientQuery::OxalOpen")},
        {OxalService::MainWithOrigin, OxalFunction::QueryExecute, C::Wait, {A::Text, A::Map}, R::Integer, by("TOxalKbmClientQuery::ExecSQL")},
        {OxalService::MainWithOrigin, OxalFunction::Resolve, C::Wait, {A::Array}, R::Images, by("TOxal_ClientKbm_DM::SmartResolve_WOrigin")},

        {OxalService::Transport, OxalFunction::Subscribe, C::Wait, {A::Texts}, R::Integer, by("TOxal_ClientKbm_DM::AnnounceSubscriptions")},

        // The telephony stand-in's control: control key, line, the caller's
        // number, 1 offered or 2 answered (the node it reached, 1); control
        // key (the nodes it reached).
        {OxalService::Telsim, OxalFunction::OfferCall, C::Wait, {A::Text, A::Text, A::Text, A::Integer}, R::Integer,
         {{}, QStringLiteral("tests and the demo inject calls; no client window does")}, TOxalPeer::TelephonyServer},
        {OxalService::Telsim, OxalFunction::DisconnectAll, C::Wait, {A::Text}, R::Integer,
         {{}, QStringLiteral("tests and the demo order it; no client window does")}, TOxalPeer::TelephonyServer},
    };
}

QList<TOxalMessageDef> buildTelephonyMessages()
{
    namespace M = OxalTelMessage;
    namespace E = OxalTelEvent;
    return {
        // code 81, line, user ID, user name, workstation, its address, application ID
        {M::Line, 0, {A::Integer, A::Text, A::Integer, A::Text, A::Text, A::Text, A::Integer}},
        // user ID, person, time-out, hide the caller's ID, line, number,
        // workstation, person's name, phone record, the three dial prefixes,
        // user name, call type, application ID, the caller's node
        {M::MakeCall, 0, {A::Integer, A::Integer, A::Integer, A::Boolean, A::Text, A::Text, A::Text, A::Text, A::Integer,
                          A::Text, A::Text, A::Text, A::Text, A::Integer, A::Integer, A::Text}},
        {M::CancelCall, 0, {A::Text}},
        // code, result, two texts
        {QStringLiteral("CALL_FAILED"), E::CallFailed, {A::Integer, A::Integer, A::Text, A::Text}},
        // code, person, phone record
        {QStringLiteral("CALL_RECORD_CHANGED"), E::CallRecordChanged, {A::Integer, A::Integer, A::Integer}},
        // code, 2 single call or 4 successive dialling, the exchange's call ID
        {QStringLiteral("CALL_PLACED"), E::CallPlaced, {A::Integer, A::Integer, A::Integer}},
        // code, number, phone record, person, name, case, 1 offered or 2 answered, application ID
        {QStringLiteral("CALL_OFFERED"), E::CallOffered,
         {A::Integer, A::Text, A::Integer, A::Integer, A::Text, A::Integer, A::Integer, A::Integer}},
        // code, number, phone record, person, name, case
        {QStringLiteral("CALL_CONNECTED"), E::CallConnected, {A::Integer, A::Text, A::Integer, A::Integer, A::Text, A::Integer}},
        {QStringLiteral("DISCONNECT"), E::Disconnect, {A::Integer}},
    };
}

bool argMatches(TOxalArgType type, const QCborValue &value)
{
    switch (type) {
    case A::Integer: return value.isInteger() && value.toInteger() >= INT32_MIN && value.toInteger() <= INT32_MAX;
    case A::Constant: return value.isInteger() && value.toInteger() >= 0 && value.toInteger() <= 255;
    case A::Text:
    case A::Texts: return value.isString();
    case A::Boolean:
    case A::Flag: return value.isBool();
    case A::Map: return value.isMap();
    case A::Array: return value.isArray();
    }
    return false;
}

} // namespace

const QList<TOxalFunctionDef> &Oxal_ProtocolTable()
{
    static const QList<TOxalFunctionDef> table = buildTable();
    return table;
}

const TOxalFunctionDef *Oxal_FindFunction(const QString &service, const QString &function)
{
    for (const TOxalFunctionDef &definition : Oxal_ProtocolTable())
        if (definition.function == function && definition.service == service)
            return &definition;
    return nullptr;
}

bool Oxal_ArgsMatch(const TOxalFunctionDef &definition, const QCborArray &args, QString *error)
{
    const bool variadic = !definition.args.isEmpty() && definition.args.constLast() == A::Texts;
    const qsizetype fixed = variadic ? definition.args.size() - 1 : definition.args.size();
    const qsizetype flags = std::count(definition.args.cbegin(), definition.args.cend(), A::Flag);
    if (args.size() < fixed - flags || (!variadic && args.size() > fixed))
        return Oxal_Fail(error, QStringLiteral("%1 expects %2 arguments, got %3").arg(definition.function).arg(fixed).arg(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i) {
        const TOxalArgType type = i < fixed ? definition.args.at(i) : A::Texts;
        if (!argMatches(type, args.at(i)))
            return Oxal_Fail(error, QStringLiteral("%1: argument %2 has the wrong type").arg(definition.function).arg(i + 1));
    }
    return true;
}

namespace {

// The arguments with each array or map in place of an empty one of its
// kind: what Oxal_ArgsMatch looks at, for a fraction of the decoding. The
// containers are jumped over by their item heads, not read.
bool shallowArgs(const QByteArray &encodedArgs, QCborArray &args)
{
    QCborStreamReader head(encodedArgs);
    if (!head.isArray())
        return false;
    const bool definite = head.isLengthKnown();
    quint64 left = definite ? head.length() : 0;
    if (!head.enterContainer())
        return false;
    qsizetype at = head.currentOffset();
    const auto more = [&] {
        return definite ? left > 0 : at < encodedArgs.size() && uchar(encodedArgs.at(at)) != 0xff;
    };
    for (; more(); --left) {
        QCborStreamReader item(encodedArgs.constData() + at, encodedArgs.size() - at);
        if (item.isArray() || item.isMap()) {
            args.append(item.isArray() ? QCborValue(QCborArray()) : QCborValue(QCborMap()));
            at = Oxal_CborItemEnd(encodedArgs, at, OxalMaxCborNesting);
            if (at < 0)
                return false;
            continue;
        }
        // a value cut short is not to be kept: its tree is unsound
        const QCborValue value = QCborValue::fromCbor(item);
        if (item.lastError() != QCborError::NoError)
            return false;
        args.append(value);
        at += item.currentOffset();
    }
    return at + (definite ? 0 : 1) == encodedArgs.size();
}

} // namespace

bool Oxal_EncodedArgsMatch(const TOxalFunctionDef &definition, const QByteArray &encodedArgs, QString *error)
{
    QCborArray args;
    if (!shallowArgs(encodedArgs, args))
        return Oxal_Fail(error, QStringLiteral("%1: the arguments are not well-formed CBOR").arg(definition.function));
    return Oxal_ArgsMatch(definition, args, error);
}

const QList<TOxalMessageDef> &Oxal_TelephonyMessages()
{
    static const QList<TOxalMessageDef> table = buildTelephonyMessages();
    return table;
}

const TOxalMessageDef *Oxal_FindTelephonyMessage(const QString &name)
{
    for (const TOxalMessageDef &definition : Oxal_TelephonyMessages())
        if (definition.code == 0 && definition.name == name)
            return &definition;
    return nullptr;
}

const TOxalMessageDef *Oxal_FindTelephonyEvent(int code)
{
    for (const TOxalMessageDef &definition : Oxal_TelephonyMessages())
        if (definition.code != 0 && definition.code == code)
            return &definition;
    return nullptr;
}

bool Oxal_MessageValuesMatch(const TOxalMessageDef &definition, const QCborArray &values, QString *error)
{
    const TOxalFunctionDef asCall{{}, definition.name, C::OneWay, definition.values, R::None, {}};
    return Oxal_ArgsMatch(asCall, values, error);
}

QString Oxal_CallKindText(TOxalCallType call)
{
    switch (call) {
    case C::Wait: return OxalCallKind::Wait;
    case C::Async: return OxalCallKind::Async;
    case C::OneWay: return OxalCallKind::OneWay;
    }
    return OxalCallKind::Wait;
}

namespace {

QList<int> buildNumbers(const QString &build)
{
    QList<int> numbers;
    for (const QString &part : build.trimmed().split(QLatin1Char('.'))) {
        int digits = 0;
        while (digits < part.size() && part.at(digits).isDigit())
            ++digits;
        numbers.append(part.left(digits).toInt());
    }
    return numbers;
}

} // namespace

bool Oxal_ServerBuildAtLeast(const QString &build, const QString &first)
{
    if (build.trimmed().isEmpty())
        return false;
    const QList<int> have = buildNumbers(build);
    const QList<int> need = buildNumbers(first);
    for (qsizetype i = 0; i < std::max(have.size(), need.size()); ++i) {
        const int a = have.value(i, 0);
        const int b = need.value(i, 0);
        if (a != b)
            return a > b;
    }
    return true;
}
