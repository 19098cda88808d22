// TOxalKbmClientQuery in scripts: a TDataSet whose SQL, with its ":NAME"
// parameters, runs on the application server.
#include "Oxal_KbmDbParams.h"
#include "Oxal_KbmDbParts.h"
#include "Oxal_ScriptArgs.h"

#include <Oxal_KbmClientQuery.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_ScriptStrings.h>

#include <QHash>
#include <QScopeGuard>

namespace {

using TKbmQueryValue = TOxalScriptValue;

// The named parameters of one query, kept as its child: a script's TParam
// stays the same object for a name while the query lives.
class TKbmQueryParams : public QObject
{
public:
    explicit TKbmQueryParams(TOxalKbmClientQuery &query) : QObject(&query) {}

    std::shared_ptr<TOxalScriptParam> param(const QString &name)
    {
        std::shared_ptr<TOxalScriptParam> &param = m_params[name.toUpper()];
        if (!param)
            param = std::make_shared<TOxalScriptParam>(TOxalScriptParam{name.toUpper(), {}});
        return param;
    }

private:
    QHash<QString, std::shared_ptr<TOxalScriptParam>> m_params;
};

TKbmQueryParams &kbmQueryParams(TOxalKbmClientQuery &query)
{
    for (QObject *child : query.children()) {
        if (auto *params = dynamic_cast<TKbmQueryParams *>(child))
            return *params;
    }
    return *new TKbmQueryParams(query);
}

TOxalKbmClientQuery &kbmQuery(const TOxalScriptCall &call)
{
    return *OxalScriptObjects::target<TOxalKbmClientQuery>(call);
}

// Runs `operation` with the ":NAME" parameters sent positionally; the query
// keeps the text the script gave it.
void kbmQueryWithParams(TOxalKbmClientQuery &query, const std::function<void()> &operation)
{
    const TOxalKbmDbStatement statement = Oxal_KbmDbPositional(query.SqlText());
    if (statement.names.isEmpty()) {
        OxalScriptData::run(operation);
        return;
    }
    QVariantList values;
    TKbmQueryParams &params = kbmQueryParams(query);
    for (const QString &name : statement.names)
        values << params.param(name)->value;
    const QStringList text = query.SQL();
    const QVariantList earlier = query.Params();
    query.setSQL(statement.sql);
    query.setParams(values);
    const auto restore = qScopeGuard([&] {
        query.setSQL(text);
        query.setParams(earlier);
    });
    OxalScriptData::run(operation);
}

void kbmQueryOpen(TOxalKbmClientQuery &query)
{
    if (!query.isActive())
        kbmQueryWithParams(query, [&query] { query.OxalOpen(); });
}

// A list of field names given as an array of strings; null gives none.
QStringList kbmQueryNames(const TOxalScriptValue &value)
{
    QStringList names;
    if (value.kind() == TOxalScriptValue::Kind::Array) {
        for (const TOxalScriptValue &item : value.arrayData()->items)
            names << item.toString();
    }
    return names;
}

void declareQueryRuns(TOxalScriptClass &cls)
{
    cls.addMethod(QStringLiteral("procedure Open"), [](TOxalScriptCall &call) {
           kbmQueryOpen(kbmQuery(call));
           return TKbmQueryValue();
       })
        .addProperty(
            QStringLiteral("property Active: Boolean"),
            [](TOxalScriptCall &call) { return TKbmQueryValue(kbmQuery(call).isActive()); },
            [](TOxalScriptCall &call) {
                TOxalKbmClientQuery &query = kbmQuery(call);
                if (call.arg(0).toBoolean())
                    kbmQueryOpen(query);
                else
                    OxalScriptData::run([&query] { OxalScriptData::check(query, (query.close(), !query.isActive())); });
                return TKbmQueryValue();
            })
        .addMethod(QStringLiteral("procedure ExecAndCommit"), [](TOxalScriptCall &call) {
            TOxalKbmClientQuery &query = kbmQuery(call);
            kbmQueryWithParams(query, [&query] { query.ExecSQL(); });
            return TKbmQueryValue();
        })
        .addMethod(QStringLiteral("function Recordcount: Integer"),
                   [](TOxalScriptCall &call) { return TKbmQueryValue(kbmQuery(call).OxalRTRecordcount()); })
        .addMethod(QStringLiteral("procedure Remove_Required_Attr"), [](TOxalScriptCall &call) {
            kbmQuery(call).SetAllFieldsAsNoRequired();
            return TKbmQueryValue();
        });
}

void declareQueryParams(TOxalScript &script, TOxalScriptClass &cls)
{
    const auto paramByName = [](TOxalScriptCall &call) {
        TOxalKbmClientQuery &query = kbmQuery(call);
        const QString name = call.arg(0).toString();
        if (!Oxal_KbmDbParamNames(query.SqlText()).contains(name.toUpper()))
            OxalScriptData::databaseError(QStringLiteral("%1: Parameter '%2' not found").arg(query.objectName(), name));
        return OxalScriptData::paramValue(*call.script, kbmQueryParams(query).param(name));
    };
    cls.addMethod(QStringLiteral("function ParamByName(v: string): TParam"), paramByName)
        .addProperty(QStringLiteral("property SQL: TStrings"), [](TOxalScriptCall &call) {
            TOxalKbmClientQuery *query = &kbmQuery(call);
            return TOxalScriptStrings::objectLines(
                *call.script, query, [query] { return query->SQL(); },
                [query](const QStringList &lines) { query->setSQL(lines); });
        })
        .addProperty(QStringLiteral("property Params: TParams"), [](TOxalScriptCall &call) {
            kbmQuery(call);
            // The parameters answer through the query's own guard.
            return TKbmQueryValue::object(call.self, call.script->findClass(QStringLiteral("TParams")));
        });
    script.addClass(QStringLiteral("TParams"))
        .addProperty(QStringLiteral("property Count: Integer"),
                     [](TOxalScriptCall &call) { return TKbmQueryValue(Oxal_KbmDbParamNames(kbmQuery(call).SqlText()).size()); })
        .addProperty(QStringLiteral("property Items[Index: Integer]: TParam; default"),
                     [](TOxalScriptCall &call) {
                         TOxalKbmClientQuery &query = kbmQuery(call);
                         const QStringList names = Oxal_KbmDbParamNames(query.SqlText());
                         const qint64 index = call.arg(0).toInteger();
                         if (index < 0 || index >= names.size())
                             OxalScriptData::databaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
                         return OxalScriptData::paramValue(*call.script, kbmQueryParams(query).param(names.at(index)));
                     })
        .addMethod(QStringLiteral("function ParamByName(Value: string): TParam"), paramByName);
}

void declareQueryOrigins(TOxalScriptClass &cls)
{
    cls.addMethod(QStringLiteral("procedure SetOrigin(TblName: string; ExclFlds: TOxalArrayOfString)"),
                  [](TOxalScriptCall &call) {
                      kbmQuery(call).SetOrigins(call.arg(0).toString(), kbmQueryNames(call.arg(1)));
                      return TKbmQueryValue();
                  })
        .addMethod(QStringLiteral("procedure SetOrigin_ByPrefix(TblName, WantedPrefix: string)"),
                   [](TOxalScriptCall &call) {
                       kbmQuery(call).SetOrigins_ByPrefix(call.arg(0).toString(), call.arg(1).toString());
                       return TKbmQueryValue();
                   })
        .addMethod(QStringLiteral("procedure SetOrigin_ByPrefixPlus(TblName, WantedPrefix: string; ExclFlds: TOxalArrayOfString)"),
                   [](TOxalScriptCall &call) {
                       kbmQuery(call).SetOrigins_ByPrefixPlus(call.arg(0).toString(), call.arg(1).toString(),
                                                              kbmQueryNames(call.arg(2)));
                       return TKbmQueryValue();
                   })
        .addMethod(QStringLiteral("procedure SetOrigin_ByPrefix_Complex(TblName, WantedPrefix: string; "
                                  "ExclFlds: TOxalArrayOfString = nil; MoreFlds: TOxalArrayOfString = nil)"),
                   [](TOxalScriptCall &call) {
                       kbmQuery(call).SetOrigins_ByPrefix_Complex(
                           call.arg(0).toString(), call.arg(1).toString(),
                           call.count() > 2 ? kbmQueryNames(call.arg(2)) : QStringList(),
                           call.count() > 3 ? kbmQueryNames(call.arg(3)) : QStringList());
                       return TKbmQueryValue();
                   });
    for (const auto &[name, read, write] :
         {std::tuple{"UpDTable", &TOxalKbmClientQuery::TableName, &TOxalKbmClientQuery::setTableName},
          std::tuple{"KeyFields", &TOxalKbmClientQuery::KeyFields, &TOxalKbmClientQuery::setKeyFields}})
        cls.addProperty(
            QStringLiteral("property %1: string").arg(QLatin1StringView(name)),
            [read](TOxalScriptCall &call) { return TKbmQueryValue((kbmQuery(call).*read)()); },
            [write](TOxalScriptCall &call) {
                (kbmQuery(call).*write)(call.arg(0).toString());
                return TKbmQueryValue();
            });
}

} // namespace

namespace OxalKbmDb {

void declareQuery(TOxalScript &script, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    objects->mapClass(&TOxalKbmClientQuery::staticMetaObject, QStringLiteral("TOxalKbmClientQuery"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalKbmClientQuery"), QStringLiteral("TDataSet"));
    declareQueryRuns(cls);
    declareQueryParams(script, cls);
    declareQueryOrigins(cls);
}

QList<TOxalKbmClientQuery *> queriesOf(const TOxalScriptCall &call, int argument)
{
    return OxalScriptArgs::arrayOf<TOxalKbmClientQuery>(call, argument, "a client query");
}

} // namespace OxalKbmDb
