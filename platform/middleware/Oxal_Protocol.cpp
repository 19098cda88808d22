#include "Oxal_Protocol.h"

#include "Oxal_WireForms.h"

namespace {

using A = TOxalArgType;
using R = TOxalReplyForm;
using C = TOxalCallType;

QList<TOxalFunctionSpec> buildTable()
{
    const QString &advf = OxalService::Advf;
    const QString &set = OxalService::Set;
    // Argument lists in the order the client sends them; see each function's
    // handler for the meaning of the positions.
    return {
        {advf, OxalFunction::Login, C::Wait, {A::Text, A::Text, A::Text, A::Text, A::Text, A::Text, A::Text, A::Integer}, R::Integer},
        {advf, OxalFunction::ServerInfo, C::Wait, {A::Integer, A::Integer}, R::Lines},
        {advf, QStringLiteral("REQUEST_NEWID_BYSEQ"), C::Wait, {A::Text, A::Integer}, R::Integer},
        {advf, QStringLiteral("REQUEST_LOCK"), C::Wait, {A::Text, A::Text, A::Text, A::Integer, A::Text, A::Integer, A::Text, A::Text}, R::LockObject},
        {advf, QStringLiteral("RELEASE_LOCK"), C::Wait, {A::Text, A::Integer, A::Text, A::Constant, A::Text}, R::Integer},
        {advf, OxalFunction::ChangePassword, C::Wait, {A::Text, A::Text}, R::Integer},
        {advf, QStringLiteral("WRITE_LAST_ASYNC"), C::OneWay, {A::Integer, A::Integer, A::Integer, A::Integer, A::Boolean}, R::None},

        {set, QStringLiteral("RECSET_MAKE"), C::Wait, {A::Integer, A::Integer, A::Constant, A::Text, A::Text, A::Text, A::Integer, A::Text}, R::Lines},
        {set, QStringLiteral("RECSET_COPY"), C::Wait, {A::Integer, A::Integer, A::Text, A::Integer, A::Integer, A::Integer}, R::Lines},
        {set, QStringLiteral("RECSET_SET_RECSATTR"), C::Wait, {A::Integer, A::Integer, A::Constant, A::Integer, A::Text, A::Text}, R::Lines},
        {set, QStringLiteral("RECSET_SET_MULTIKEYSRECSATTR"), C::Wait, {A::Integer, A::Integer, A::Constant, A::Integer, A::Text, A::Text}, R::Lines},
        {set, QStringLiteral("RECSET_UNION"), C::Wait, {A::Integer, A::Text, A::Text, A::Integer, A::Constant, A::Text, A::Integer, A::Integer}, R::Lines},
        {set, QStringLiteral("RECSET_INTERSECT"), C::Wait, {A::Integer, A::Text, A::Text, A::Integer, A::Constant, A::Text, A::Integer, A::Integer}, R::Lines},
        {set, QStringLiteral("RECSET_A_MINUS_B"), C::Wait, {A::Integer, A::Integer, A::Integer, A::Text, A::Integer, A::Constant, A::Text, A::Integer, A::Integer}, R::Lines},
        {set, QStringLiteral("RECSET_ENERG_MAKE"), C::Wait, {A::Integer, A::Constant, A::Text, A::Integer, A::Text, A::Text, A::Text}, R::Lines},
        {set, QStringLiteral("RECSET_ENERG_DATA"), C::Async, {A::Integer, A::Constant, A::Text, A::Integer, A::Text, A::Text, A::Text, A::Text}, R::Array},
        {set, QStringLiteral("ALARM_DATA"), C::Async, {A::Text}, R::Array},

        {OxalService::Multi, QStringLiteral("MULTI_PLAINSQL"), C::Wait, {A::Text, A::Text, A::Text, A::Integer, A::Texts}, R::Images},
        {OxalService::Backup, QStringLiteral("DOBACKUP_TYPICAL_ASYNC"), C::Async, {A::Text, A::Text, A::Text, A::Text, A::Text, A::Text, A::Text}, R::Lines},

        // The query services: open a query (SQL, parameter image) into one
        // image; run a statement (the rows it touched); write the deltas of
        // several queries in one transaction (one error table per delta, all
        // empty when everything was stored); run a stored procedure (name,
        // parameter image) into the image of its output.
        {OxalService::Main, OxalFunction::QueryOpen, C::Wait, {A::Text, A::Map}, R::Images},
        {OxalService::Main, OxalFunction::QueryExecute, C::Wait, {A::Text, A::Map}, R::Integer},
        {OxalService::Main, OxalFunction::Resolve, C::Wait, {A::Array}, R::Images},
        {OxalService::Main, OxalFunction::StoredProc, C::Wait, {A::Text, A::Map}, R::Images},
        {OxalService::MainWithOrigin, OxalFunction::QueryOpen, C::Wait, {A::Text, A::Map}, R::Images},
        {OxalService::MainWithOrigin, OxalFunction::QueryExecute, C::Wait, {A::Text, A::Map}, R::Integer},
        {OxalService::MainWithOrigin, OxalFunction::Resolve, C::Wait, {A::Array}, R::Images},

        {OxalService::Transport, OxalFunction::Subscribe, C::Wait, {A::Texts}, R::Integer},
    };
}

bool argMatches(TOxalArgType type, const QCborValue &value)
{
    switch (type) {
    case A::Integer: return value.isInteger() && value.toInteger() >= INT32_MIN && value.toInteger() <= INT32_MAX;
    case A::Constant: return value.isInteger() && value.toInteger() >= 0 && value.toInteger() <= 255;
    case A::Text:
    case A::Texts: return value.isString();
    case A::Boolean: return value.isBool();
    case A::Map: return value.isMap();
    case A::Array: return value.isArray();
    }
    return false;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

const QList<TOxalFunctionSpec> &Oxal_ProtocolTable()
{
    static const QList<TOxalFunctionSpec> table = buildTable();
    return table;
}

const TOxalFunctionSpec *Oxal_FindFunction(const QString &service, const QString &function)
{
    for (const TOxalFunctionSpec &spec : Oxal_ProtocolTable())
        if (spec.function == function && spec.service == service)
            return &spec;
    return nullptr;
}

bool Oxal_ArgsMatch(const TOxalFunctionSpec &spec, const QCborArray &args, QString *error)
{
    const bool variadic = !spec.args.isEmpty() && spec.args.constLast() == A::Texts;
    const qsizetype fixed = variadic ? spec.args.size() - 1 : spec.args.size();
    if (args.size() < fixed || (!variadic && args.size() > fixed))
        return fail(error, QStringLiteral("%1 expects %2 arguments, got %3").arg(spec.function).arg(fixed).arg(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i) {
        const TOxalArgType type = i < fixed ? spec.args.at(i) : A::Texts;
        if (!argMatches(type, args.at(i)))
            return fail(error, QStringLiteral("%1: argument %2 has the wrong type").arg(spec.function).arg(i + 1));
    }
    return true;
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
