// The direct SQL module's two queries. The updatable query is a memory
// table, so it has every member of TDataSet and adds its own; the plain
// query is no dataset and serves its members through its own operations.
#include "Oxal_DbConnection.h"
#include "Oxal_DbRttiParts.h"
#include "Oxal_Query.h"
#include "Oxal_QueryUpd.h"
#include "Oxal_Transaction.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptStrings.h>
#include <Oxal_StdClassesParts.h>


namespace {

using TDbQueriesValue = TOxalScriptValue;

// Registers a procedure without arguments. A lambda passed as the operation must capture nothing,
// since it has to convert to a plain function pointer, and T must be named by the caller because
// it can't be deduced from a lambda.
template <class T>
void dbQueriesProcedure(TOxalScriptClass &cls, const char *name, void (*operation)(T &))
{
    cls.addMethod(QStringLiteral("procedure %1").arg(QLatin1StringView(name)), [operation](TOxalScriptCall &call) {
        // The target is resolved before run starts, so a call on a deleted object fails before the
        // operation is tried.
        T &query = OxalDbRtti::self<T>(call);
        OxalScriptData::run([&] { operation(query); });
        return TDbQueriesValue();
    });
}

// The query's parameter, checked at once so that a name the statement lacks
// raises the database's message.
template <class T>
TDbQueriesValue dbQueriesParam(const TOxalScriptCall &call)
{
    T &query = OxalDbRtti::self<T>(call);
    const QString name = call.arg(0).toString();
    // The result is dropped, as the call is there only to raise. The finder returned below
    // swallows exceptions and gives null, so without this line a wrong name would pass unnoticed
    // until the parameter is used.
    OxalScriptData::run([&] { query.ParamByName(name); });
    return OxalDbRtti::paramValue(call, &query, OxalDbRtti::paramFinder(query, name));
}

// Serves a string list as TStrings. The script gets an object backed by two callbacks, not a copy
// of the text: it reads through the getter, and a change reaches the setter as the whole list.
template <class T>
void dbQueriesLines(TOxalScriptClass &cls, const char *name, const QStringList &(T::*read)() const,
                    void (T::*write)(const QStringList &))
{
    cls.addProperty(QStringLiteral("property %1: TStrings").arg(QLatin1StringView(name)), [read, write](TOxalScriptCall &call) {
        T *query = &OxalDbRtti::self<T>(call);
        return TOxalScriptStrings::objectLines(
            *call.script, query, [query, read] { return (query->*read)(); },
            [query, write](const QStringList &lines) { (query->*write)(lines); });
    });
}

// Serves a property that holds another program object; a getter that returns null reads as nil in
// the script.
template <class T, class V>
void dbQueriesObject(TOxalScriptClass &cls, const char *name, const char *type, V *(T::*read)() const,
                     void (T::*write)(V *))
{
    cls.addProperty(
        QStringLiteral("property %1: %2").arg(QLatin1StringView(name), QLatin1StringView(type)),
        [read](TOxalScriptCall &call) { return OxalDbRtti::objectValue(call, (OxalDbRtti::self<T>(call).*read)()); },
        [write](TOxalScriptCall &call) {
            T &query = OxalDbRtti::self<T>(call);
            // Checked before the setter runs: nil becomes a null pointer and clears the link,
            // while an object of another kind raises EInvalidCast and leaves the property
            // unchanged.
            V *value = OxalDbRtti::objectArgument<V>(call, 0);
            OxalScriptData::run([&] { (query.*write)(value); });
            return TDbQueriesValue();
        });
}

// Shared by both queries. It isn't built with OxalDbRtti::property because that calls the setter
// directly, and this write has to go through run so that a failure or an event routine's exception
// reaches the script.
template <class T>
void dbQueriesActive(TOxalScriptClass &cls)
{
    cls.addProperty(
        QStringLiteral("property Active: Boolean"),
        [](TOxalScriptCall &call) { return TDbQueriesValue(OxalDbRtti::self<T>(call).Active()); },
        [](TOxalScriptCall &call) {
            T &query = OxalDbRtti::self<T>(call);
            const bool active = call.arg(0).toBoolean();
            OxalScriptData::run([&] { query.setActive(active); });
            return TDbQueriesValue();
        });
}

void declareQueryUpdMethods(TOxalScriptClass &cls)
{
    using Query = TOxalQueryUpd;
    dbQueriesProcedure<Query>(cls, "Open", [](Query &q) { q.Open(); });
    dbQueriesProcedure<Query>(cls, "Close", [](Query &q) { q.Close(); });
    // Only reads a number, so it is called directly and not through run.
    cls.addMethod(QStringLiteral("function Recordcount: Integer"),
                  [](TOxalScriptCall &call) { return TDbQueriesValue(OxalDbRtti::self<Query>(call).recordCount()); });
    cls.addMethod(QStringLiteral("function ParamByName(v: string): TOxalDbParam"), dbQueriesParam<Query>);
    dbQueriesProcedure<Query>(cls, "Remove_Required_Attr", [](Query &q) { q.Remove_Required_Attr(); });
    dbQueriesProcedure<Query>(cls, "OxalCheckPoint", [](Query &q) { q.OxalCheckPoint(); });
    // No transaction of their own: the query's update transaction stays in force.
    dbQueriesProcedure<Query>(cls, "CurrentData_Insert", [](Query &q) { q.CurrentDataInsertUpdate(nullptr, 1); });
    // Differs from CurrentData_Insert only in the second argument: 2 selects the update where 1
    // selects the insert.
    dbQueriesProcedure<Query>(cls, "CurrentData_Update", [](Query &q) { q.CurrentDataInsertUpdate(nullptr, 2); });
}

void declareQueryUpdProperties(TOxalScriptClass &cls)
{
    using Query = TOxalQueryUpd;
    using OxalDbRtti::property;
    dbQueriesActive<Query>(cls);
    // The setter's parameter type picks the conversion of the script's value: a bool setter gets
    // toBoolean, a QString setter toString, and another type is cast from toInteger. Changing a
    // setter's type thus changes how the script's value is read.
    property(cls, QStringLiteral("property Insert_NullIgnore: Boolean"), &Query::Insert_NullIgnore,
             &Query::setInsert_NullIgnore);
    dbQueriesLines<Query>(cls, "SQL_ReadOnlyFields", &Query::SQL_ReadOnlyFields, &Query::setSQL_ReadOnlyFields);
    property(cls, QStringLiteral("property UpDTable: string"), &Query::UpDTable, &Query::setUpDTable);
    property(cls, QStringLiteral("property KeyFields: string"), &Query::KeyFields, &Query::setKeyFields);
    dbQueriesLines<Query>(cls, "SQL", &Query::SQL, &Query::setSQL);
    // Naming both types keeps T the query itself even if the accessors are declared in a base
    // class; deduction would take the declaring class instead.
    dbQueriesObject<Query, TOxalDbConnection>(cls, "Connection", "TOxalDbConnection", &Query::Connection,
                                               &Query::setConnection);
    dbQueriesObject(cls, "UpdTransaction", "TOxalTransaction", &Query::UpdTransaction, &Query::setUpdTransaction);
    // Declared without a writer, so a script can read the table but not replace it; a query that
    // has none gives nil.
    cls.addProperty(QStringLiteral("property OxalDelta: TOxalMemTable"), [](TOxalScriptCall &call) {
        return OxalDbRtti::objectValue(call, OxalDbRtti::self<Query>(call).OxalDelta());
    });
    property(cls, QStringLiteral("property CrInsSQLOnce: Boolean"), &Query::CrInsSQLOnce, &Query::setCrInsSQLOnce);
    property(cls, QStringLiteral("property CrUpdSQLOnce: Boolean"), &Query::CrUpdSQLOnce, &Query::setCrUpdSQLOnce);
    property(cls, QStringLiteral("property LogAttr: Integer"), &Query::LogAttr, &Query::setLogAttr);
    property(cls, QStringLiteral("property ShowSQLCursor: Boolean"), &Query::ShowSQLCursor, &Query::setShowSQLCursor);
}

// The plain query's operations, each forwarded to the query's own method. Only Post and Edit take
// a longer way, through runRefusable.
void declareQueryRuns(TOxalScriptClass &cls)
{
    using Query = TOxalQuery;
    dbQueriesProcedure<Query>(cls, "Open", [](Query &q) { q.Open(); });
    dbQueriesProcedure<Query>(cls, "execsql", [](Query &q) { q.ExecSQL(); });
    dbQueriesProcedure<Query>(cls, "Close", [](Query &q) { q.Close(); });
    dbQueriesProcedure<Query>(cls, "First", [](Query &q) { q.First(); });
    dbQueriesProcedure<Query>(cls, "Last", [](Query &q) { q.last(); });
    dbQueriesProcedure<Query>(cls, "Next", [](Query &q) { q.Next(); });
    dbQueriesProcedure<Query>(cls, "Prior", [](Query &q) { q.Prior(); });
    dbQueriesProcedure<Query>(cls, "Cancel", [](Query &q) { q.Cancel(); });
    // A refusal is settled by the script's OnPostError routine. If the first Post returns false
    // and the routine leaves daRetry, Post runs again, and a success then ends the loop; daAbort
    // raises EAbort, and daFail raises the refusal's message. It has to stay inside run, which
    // dbQueriesProcedure provides.
    dbQueriesProcedure<Query>(cls, "Post", [](Query &q) { OxalDbRtti::runRefusable(q, &Query::Post); });
    dbQueriesProcedure<Query>(cls, "Append", [](Query &q) { q.Append(); });
    dbQueriesProcedure<Query>(cls, "Insert", [](Query &q) { q.Insert(); });
    // Follows the same loop as Post, with OnEditError as the routine that chooses.
    dbQueriesProcedure<Query>(cls, "Edit", [](Query &q) { OxalDbRtti::runRefusable(q, &Query::Edit); });
    cls.addMethod(QStringLiteral("function Recordcount: Integer"),
                  [](TOxalScriptCall &call) { return TDbQueriesValue(OxalDbRtti::self<Query>(call).RecordCount()); });
}

// The rows behind the query, for members that can't work without them. It raises an error instead
// of returning null, so callers use the reference without a check of their own.
TOxalDataSet &dbQueriesRows(const TOxalScriptCall &call)
{
    TOxalDataSet *rows = OxalDbRtti::self<TOxalQuery>(call).DataSet();
    if (!rows)
        OxalScriptData::databaseError(QStringLiteral("The query has no database library"));
    return *rows;
}

void declareQueryRows(TOxalScriptClass &cls)
{
    using Query = TOxalQuery;
    cls.addMethod(QStringLiteral("function FieldByName(const FieldName: string): TField"), [](TOxalScriptCall &call) {
        // Fetched first, so that a query without rows raises the library message before a field is
        // looked up. The rows are needed again below, where the field is wrapped together with
        // them.
        TOxalDataSet &rows = dbQueriesRows(call);
        TOxalField *field = nullptr;
        // The lambda returns nothing, so the field leaves it through the variable above. A name
        // that makes FieldByName throw ends the call here, before fieldValue is reached.
        OxalScriptData::run([&] { field = OxalDbRtti::self<Query>(call).FieldByName(call.arg(0).toString()); });
        return OxalScriptData::fieldValue(*call.script, rows, field);
    });
    cls.addMethod(QStringLiteral("function ParamByName(const ParamName: string): TOxalDbParam"), dbQueriesParam<Query>);
    cls.addMethod(
        QStringLiteral("function Locate(const KeyFields: string; const KeyValues: Variant; Options: TLocateOptions): Boolean"),
        [](TOxalScriptCall &call) {
            Query &query = OxalDbRtti::self<Query>(call);
            bool found = false;
            // The arguments are converted inside run as well, so a failure in reading the key
            // values or the options is handled like one in the search itself.
            OxalScriptData::run([&] {
                found = query.Locate(call.arg(0).toString(), OxalScriptData::keyValues(call.arg(1)),
                                     OxalScriptData::locateOptions(call.arg(2)));
            });
            return TDbQueriesValue(found);
        });
    // Goes through dbQueriesRows and so raises an error when there are no rows; Bof, Eof and
    // FieldCount below ask the query itself and have no such check.
    cls.addProperty(QStringLiteral("property Fields: TFields"), [](TOxalScriptCall &call) {
        return OxalScriptData::fieldsOf(*call.script, dbQueriesRows(call), "TFields");
    });
    OxalDbRtti::readOnly(cls, QStringLiteral("property Bof: Boolean"), &Query::bof);
    OxalDbRtti::readOnly(cls, QStringLiteral("property Eof: Boolean"), &Query::Eof);
    OxalDbRtti::readOnly(cls, QStringLiteral("property FieldCount: Integer"), &Query::FieldCount);
}

// Registered for the query like the updatable query's, but not served: the
// methods do nothing and answer 0, the properties read 0 and ignore writes.
void declareQueryUnserved(TOxalScriptClass &cls)
{
    // One handler serves as method, getter and setter alike, since they share a signature. The
    // call to self is kept for its check, so that even an unserved member fails on a deleted
    // query.
    const auto none = [](TOxalScriptCall &call) {
        OxalDbRtti::self<TOxalQuery>(call);
        return TDbQueriesValue(0);
    };
    // From the Boolean functions the 0 reads as False, so IsEmpty tells a script nothing about the
    // rows; Recordcount is the member that does.
    for (const char *declaration :
         {"procedure Delete", "procedure GetFieldNames(List: TStrings)", "function FindFirst: Boolean",
          "function FindLast: Boolean", "function FindNext: Boolean", "function FindPrior: Boolean",
          "procedure FreeBookmark(Bookmark: TBookmark)", "function GetBookmark: TBookmark",
          "procedure GotoBookmark(Bookmark: TBookmark)", "function IsEmpty: Boolean", "procedure EnableControls",
          "procedure DisableControls"})
        cls.addMethod(QLatin1StringView(declaration), none);
    // The handler is passed twice because the second one registers a writer; with a single one
    // these would be read-only.
    for (const char *declaration :
         {"property FieldDefs: TFieldDefs", "property Filter: string", "property FilterOptions: TFilterOptions"})
        cls.addProperty(QLatin1StringView(declaration), none, none);
}

void declareQueryProperties(TOxalScriptClass &cls)
{
    using Query = TOxalQuery;
    using OxalDbRtti::property;
    // The filter condition comes from the OnFilterRecord event, bound in declareQueryEvents, since
    // the Filter text is among the unserved properties.
    property(cls, QStringLiteral("property Filtered: Boolean"), &Query::Filtered, &Query::setFiltered);
    dbQueriesActive<Query>(cls);
    dbQueriesLines<Query>(cls, "SQL", &Query::SQL, &Query::setSQL);
    dbQueriesObject<Query, TOxalDbConnection>(cls, "Connection", "TOxalDbConnection", &Query::Connection,
                                               &Query::setConnection);
    dbQueriesObject<Query, TOxalTransaction>(cls, "Transaction", "TOxalTransaction", &Query::Transaction, &Query::setTransaction);
    // Gives nil when the query has no rows object, where dbQueriesRows raises an error, so a
    // script can test for it here.
    cls.addProperty(QStringLiteral("property DataSet: TDataSet"), [](TOxalScriptCall &call) {
        return OxalDbRtti::objectValue(call, OxalDbRtti::self<Query>(call).DataSet());
    });
    OxalDbRtti::readOnly(cls, QStringLiteral("property Qinfo: string"), &Query::Qinfo);
    property(cls, QStringLiteral("property ReadOnly: Boolean"), &Query::ReadOnly, &Query::setReadOnly);
    property(cls, QStringLiteral("property ParamCheck: Boolean"), &Query::ParamCheck, &Query::setParamCheck);
    property(cls, QStringLiteral("property ShowSQLCursor: Boolean"), &Query::ShowSQLCursor, &Query::setShowSQLCursor);
}

} // namespace

namespace OxalDbRtti {

// The parent class supplies the table and dataset members, so only the query's own are added here.
void declareQueryUpd(TOxalScript &script, const TObjectsPtr &objects)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalQueryUpd"), QStringLiteral("TOxalMemTable"));
    declareQueryUpdMethods(cls);
    declareQueryUpdProperties(cls);
    // Ties the C++ class to its script name, so that an object of this type reaches scripts as a
    // TOxalQueryUpd.
    objects->mapClass(&TOxalQueryUpd::staticMetaObject, QStringLiteral("TOxalQueryUpd"));
}

// Builds the class from its groups. Served and unserved members are registered separately, so a
// member that starts to be served must also leave the list in declareQueryUnserved, or its name is
// declared twice.
void declareQuery(TOxalScript &script, const TObjectsPtr &objects)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalQuery"), QStringLiteral("TOxalDbObject"));
    declareQueryRuns(cls);
    declareQueryRows(cls);
    declareQueryUnserved(cls);
    declareQueryProperties(cls);
    declareQueryParamLists(cls);
    // The event bindings keep only a weak reference to the objects, so they don't prolong its
    // life.
    declareQueryEvents(cls, objects);
    objects->mapClass(&TOxalQuery::staticMetaObject, QStringLiteral("TOxalQuery"));
}

} // namespace OxalDbRtti
