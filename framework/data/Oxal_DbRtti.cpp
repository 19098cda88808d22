// The direct SQL module: its classes in their order, the connection, the
// transaction, the parameter and the memory table's index definitions.
#include "Oxal_DbRtti.h"

#include "Oxal_DbConnection.h"
#include "Oxal_DbObject.h"
#include "Oxal_DbParam.h"
#include "Oxal_DbRttiParts.h"
#include "Oxal_MemTable.h"
#include "Oxal_Transaction.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptStrings.h>
#include <Oxal_StdClasses.h>

#include <QPointer>

namespace {

using TDbRttiValue = TOxalScriptValue;

// What a script's TOxalDbParam points to: the parameter found again at each
// use while its query lives.
struct TDbRttiParam
{
    // Becomes null when the owner is destroyed. It has to be tested before `find` is called, since
    // the lookup may reach into the owner.
    QPointer<QObject> owner;
    OxalDbRtti::TParamFind find;
};

// Resolves the script's object to the live parameter at each call instead of keeping a pointer,
// because parsing a statement anew rebuilds the parameter list. A nil object, a destroyed owner
// and a parameter that is no longer found all end as an access violation in the script. The code
// after each test relies on accessViolation not returning.
TOxalDbParam &dbRttiParamOf(const TOxalScriptCall &call)
{
    const auto *param = static_cast<const TDbRttiParam *>(call.self);
    if (!param || !param->owner)
        OxalScriptObjects::accessViolation(call);
    TOxalDbParam *found = param->find();
    if (!found)
        OxalScriptObjects::accessViolation(call);
    return *found;
}

// What a script's TIndexDefs points to: the definitions of one table.
struct TDbRttiIndexDefs
{
    // Guarded, so a script that keeps the definitions longer than their table meets a null here
    // instead of a dangling pointer.
    QPointer<TOxalCustomMemTable> table;
};

TOxalCustomMemTable &dbRttiIndexDefsTable(const TOxalScriptCall &call)
{
    const auto *defs = static_cast<const TDbRttiIndexDefs *>(call.self);
    if (!defs || !defs->table)
        OxalScriptObjects::accessViolation(call);
    return *defs->table;
}

// Builds the options flag by flag, so bits that match none of the three options are dropped rather
// than carried into the index definition.
TOxalIndexDefOptions dbRttiIndexDefOptions(qint64 bits)
{
    TOxalIndexDefOptions options;
    for (const TOxalIndexDefOption option :
         {TOxalIndexDefOption::Primary, TOxalIndexDefOption::Unique, TOxalIndexDefOption::Descending})
        if (bits & int(option))
            options |= option;
    return options;
}

// Object-valued published properties: the setter takes a nil or an object of
// the right kind, anything else is EInvalidCast.
template <class T, class V>
void dbRttiObjectProperty(TOxalScriptClass &cls, const char *name, const char *type, V *(T::*read)() const,
                          void (T::*write)(V *))
{
    // The member pointers are captured by value because the script calls these functions long
    // after this template has returned.
    cls.addProperty(
        QStringLiteral("property %1: %2").arg(QLatin1StringView(name), QLatin1StringView(type)),
        [read](TOxalScriptCall &call) { return OxalDbRtti::objectValue(call, (OxalDbRtti::self<T>(call).*read)()); },
        [write](TOxalScriptCall &call) {
            T &object = OxalDbRtti::self<T>(call);
            // The argument is converted outside `run`, so a wrong kind of object is reported as a
            // cast error; only the setter itself runs under it.
            V *value = OxalDbRtti::objectArgument<V>(call, 0);
            OxalScriptData::run([&] { (object.*write)(value); });
            return TDbRttiValue();
        });
}

void declareDbRttiConnectionProperties(TOxalScriptClass &cls)
{
    using Connection = TOxalDbConnection;
    using OxalDbRtti::property;
    // A script should write these before it sets Connected: the setters other than DbHost's can
    // close an open connection, and new values reach the database only when the parameters are
    // applied at the next connect.
    property(cls, QStringLiteral("property UsedLib: Integer"), &Connection::UsedLib, &Connection::setUsedLib);
    property(cls, QStringLiteral("property DbFile: string"), &Connection::DbFile, &Connection::setDbFile);
    property(cls, QStringLiteral("property DbPort: Integer"), &Connection::DbPort, &Connection::setDbPort);
    property(cls, QStringLiteral("property DbHost: string"), &Connection::DbHost, &Connection::setDbHost);
    property(cls, QStringLiteral("property DbUserName: string"), &Connection::DbUserName, &Connection::setDbUserName);
    property(cls, QStringLiteral("property DbPassword: string"), &Connection::DbPassword, &Connection::setDbPassword);
    property(cls, QStringLiteral("property DbClientLib: string"), &Connection::DbClientLib, &Connection::setDbClientLib);
    OxalDbRtti::readOnly(cls, QStringLiteral("property DbInfo: string"), &Connection::DbInfo);
    property(cls, QStringLiteral("property DbCharSet: string"), &Connection::DbCharSet, &Connection::setDbCharSet);
    property(cls, QStringLiteral("property UseUnicode: Boolean"), &Connection::UseUnicode, &Connection::setUseUnicode);
    // Connecting can fail on the database: the script gets EDatabaseError.
    cls.addProperty(
        QStringLiteral("property Connected: Boolean"),
        [](TOxalScriptCall &call) { return TDbRttiValue(OxalDbRtti::self<Connection>(call).Connected()); },
        [](TOxalScriptCall &call) {
            // The object and the argument are resolved first, so `run` covers nothing but the
            // connecting or closing itself.
            Connection &connection = OxalDbRtti::self<Connection>(call);
            const bool connected = call.arg(0).toBoolean();
            OxalScriptData::run([&] { connection.setConnected(connected); });
            return TDbRttiValue();
        });
}

void declareDbRttiTransactionMethods(TOxalScriptClass &cls)
{
    // The three procedures share one signature, so a single loop declares them. Each lambda copies
    // its member pointer, since the list it comes from is gone when a script makes the call.
    for (const auto &[name, operation] :
         {std::pair{"Commit", &TOxalTransaction::Commit}, std::pair{"RollBack", &TOxalTransaction::RollBack},
          std::pair{"StartTransaction", &TOxalTransaction::StartTransaction}})
        cls.addMethod(QStringLiteral("procedure %1").arg(QLatin1StringView(name)), [operation](TOxalScriptCall &call) {
            TOxalTransaction &transaction = OxalDbRtti::self<TOxalTransaction>(call);
            OxalScriptData::run([&] { (transaction.*operation)(); });
            return TDbRttiValue();
        });
    cls.addMethod(QStringLiteral("function InTransaction: Boolean"), [](TOxalScriptCall &call) {
        return TDbRttiValue(OxalDbRtti::self<TOxalTransaction>(call).InTransaction());
    });
}

void declareDbRttiTransactionProperties(TOxalScriptClass &cls)
{
    using Transaction = TOxalTransaction;
    using OxalDbRtti::property;
    // Nil is accepted here and leaves the transaction without a connection.
    dbRttiObjectProperty(cls, "Connection", "TOxalDbConnection", &Transaction::Connection, &Transaction::setConnection);
    property(cls, QStringLiteral("property ReadOnly: Boolean"), &Transaction::ReadOnly, &Transaction::setReadOnly);
    property(cls, QStringLiteral("property IsolationLevel: Integer"), &Transaction::IsolationLevel,
             &Transaction::setIsolationLevel);
    property(cls, QStringLiteral("property DefaultCloseAction: Integer"), &Transaction::DefaultCloseAction,
             &Transaction::setDefaultCloseAction);
    OxalDbRtti::readOnly(cls, QStringLiteral("property TransInfo: string"), &Transaction::TransInfo);
    // Kept for the callers, as the transaction keeps them.
    cls.addProperty(QStringLiteral("property Params: TStrings"), [](TOxalScriptCall &call) {
        // The lines object holds no list of its own choosing: one function reads the current
        // Params, the other replaces them whole. Both capture the bare pointer, and the
        // transaction is passed along as the object the lines belong to.
        Transaction *transaction = &OxalDbRtti::self<Transaction>(call);
        return TOxalScriptStrings::objectLines(
            *call.script, transaction, [transaction] { return transaction->Params; },
            [transaction](const QStringList &lines) { transaction->Params = lines; });
    });
    cls.addProperty(
        QStringLiteral("property Active: Boolean"),
        [](TOxalScriptCall &call) { return TDbRttiValue(OxalDbRtti::self<Transaction>(call).Active()); },
        [](TOxalScriptCall &call) {
            // Works like Connected: starting or ending a transaction can fail on the database, so
            // setActive runs under `run`.
            Transaction &transaction = OxalDbRtti::self<Transaction>(call);
            const bool active = call.arg(0).toBoolean();
            OxalScriptData::run([&] { transaction.setActive(active); });
            return TDbRttiValue();
        });
}

} // namespace

namespace OxalDbRtti {

// Uses the registry of the calling script, the same one in which the declare functions map Qt
// classes to script classes.
TOxalScriptValue objectValue(const TOxalScriptCall &call, QObject *object)
{
    return TOxalScriptObjects::of(*call.script)->wrap(object);
}

// Makes a script value for one parameter of `owner`. The lookup is tried once at the start, so a
// missing parameter becomes a nil of class TOxalDbParam that the script can test. Otherwise the
// value shares ownership of a small holder, which finds the parameter again at each use.
TOxalScriptValue paramValue(const TOxalScriptCall &call, QObject *owner, TParamFind find)
{
    if (!find())
        return TDbRttiValue::object(nullptr, call.script->findClass(QStringLiteral("TOxalDbParam")));
    auto param = std::make_shared<TDbRttiParam>(TDbRttiParam{owner, std::move(find)});
    // Taken before the call below, because arguments have no fixed order of evaluation and `param`
    // may already have been moved from.
    void *pointer = param.get();
    return TDbRttiValue::object(pointer, call.script->findClass(QStringLiteral("TOxalDbParam")), std::move(param));
}

// The memory table's index definitions: the kbmMemTable pack's classes that
// the table descends from, with what scripts use of them.
void declareTables(TOxalScript &script, const TObjectsPtr &objects)
{
    // A class names its parent by name, so each one here is declared after the class it descends
    // from.
    script.addClass(QStringLiteral("TOwnedCollection"), QStringLiteral("TCollection"));
    script.addClass(QStringLiteral("TDefCollection"), QStringLiteral("TOwnedCollection"));
    script.addClass(QStringLiteral("TIndexDefs"), QStringLiteral("TDefCollection"))
        .addMethod(QStringLiteral("procedure Add(const Name, Fields: string; Options: Integer)"), [](TOxalScriptCall &call) {
            // Acts on the table itself, so an index added through any TIndexDefs value of that
            // table belongs to the table and not to the value.
            dbRttiIndexDefsTable(call).addIndexDef(
                {call.arg(0).toString(), call.arg(1).toString(), dbRttiIndexDefOptions(call.arg(2).toInteger())});
            return TDbRttiValue();
        });
    script.addClass(QStringLiteral("TkbmCustomMemTable"), QStringLiteral("TDataSet"));
    TOxalScriptClass &table = script.addClass(QStringLiteral("TkbmMemTable"), QStringLiteral("TkbmCustomMemTable"));
    table.addMethod(QStringLiteral("procedure CreateTable"), [](TOxalScriptCall &call) {
        TOxalCustomMemTable &memTable = self<TOxalCustomMemTable>(call);
        // CreateTable answers with a result instead of throwing; the result goes to `check`
        // together with the table it concerns.
        OxalScriptData::check(memTable, memTable.CreateTable());
        return TDbRttiValue();
    });
    // Looked up once, after TIndexDefs has been added above, and captured by the getter, which
    // then needs no search by name at each read.
    const TOxalScriptClass *indexDefsClass = script.findClass(QStringLiteral("TIndexDefs"));
    table.addProperty(
        QStringLiteral("property IndexDefs: TIndexDefs"),
        [indexDefsClass](TOxalScriptCall &call) {
            // Each read makes a new holder with only a guarded reference to the table. Two reads
            // give two holders, but both lead to the same definitions.
            auto defs = std::make_shared<TDbRttiIndexDefs>(TDbRttiIndexDefs{&self<TOxalCustomMemTable>(call)});
            void *pointer = defs.get();
            return TDbRttiValue::object(pointer, indexDefsClass, std::move(defs));
        },
        [](TOxalScriptCall &call) {
            TOxalCustomMemTable &memTable = self<TOxalCustomMemTable>(call);
            // In T2.IndexDefs := T1.IndexDefs the argument is a holder that refers to T1. T1's
            // definitions are fetched through it and given to T2, and the holder itself is not
            // kept. Nil, or a holder whose table is gone, is an access violation.
            const auto *defs = static_cast<const TDbRttiIndexDefs *>(call.arg(0).objectPointer());
            if (!defs || !defs->table)
                OxalScriptObjects::accessViolation(call);
            memTable.setIndexDefs(defs->table->IndexDefs());
            return TDbRttiValue();
        });
    script.addClass(QStringLiteral("TOxalCustomMemTable"), QStringLiteral("TkbmMemTable"));
    script.addClass(QStringLiteral("TOxalMemTable"), QStringLiteral("TOxalCustomMemTable"));
    // The mapping ties the Qt class to its script class, so that a wrapped table gets the methods
    // and properties declared for it.
    objects->mapClass(&TOxalCustomMemTable::staticMetaObject, QStringLiteral("TOxalCustomMemTable"));
    objects->mapClass(&TOxalMemTable::staticMetaObject, QStringLiteral("TOxalMemTable"));
}

// Scripts drive the connection through its published properties alone.
void declareConnection(TOxalScript &script, const TObjectsPtr &objects)
{
    // Declared as a component, and before the queries, because the direct query is built on this
    // base.
    script.addClass(QStringLiteral("TOxalDbObject"), QStringLiteral("TComponent"));
    objects->mapClass(&TOxalDbObject::staticMetaObject, QStringLiteral("TOxalDbObject"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalDbConnection"), QStringLiteral("TComponent"));
    declareDbRttiConnectionProperties(cls);
    declareConnectionEvents(cls, objects);
    objects->mapClass(&TOxalDbConnection::staticMetaObject, QStringLiteral("TOxalDbConnection"));
}

// Every member goes through dbRttiParamOf, so a script variable that holds a parameter follows the
// parameter's current state and raises an access violation once its query is gone.
void declareParam(TOxalScript &script)
{
    script.addClass(QStringLiteral("TOxalDbParam"), QStringLiteral("TCollectionItem"))
        .addMethod(QStringLiteral("procedure clear"),
                   [](TOxalScriptCall &call) {
                       dbRttiParamOf(call).Clear();
                       return TDbRttiValue();
                   })
        .addMethod(QStringLiteral("function IsNull: Boolean"),
                   [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiParamOf(call).IsNull()); })
        // What tells the items of a parameter list apart.
        .addProperty(QStringLiteral("property Name: string"),
                     [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiParamOf(call).Name()); })
        .addProperty(
            QStringLiteral("property value: Variant"),
            [](TOxalScriptCall &call) { return OxalScriptData::fromVariant(dbRttiParamOf(call).Value()); },
            [](TOxalScriptCall &call) {
                // The parameter's type decides what is stored: on a blob, the text abc is kept as
                // its three bytes and reads back as bytes, while a memo keeps text.
                dbRttiParamOf(call).setValue(OxalScriptData::toVariant(call.arg(0)));
                return TDbRttiValue();
            });
}

// Needs the connection class declared earlier, since the Connection property names it as its type.
void declareTransaction(TOxalScript &script, const TObjectsPtr &objects)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalTransaction"), QStringLiteral("TComponent"));
    declareDbRttiTransactionMethods(cls);
    declareDbRttiTransactionProperties(cls);
    declareTransactionEvents(cls, objects);
    objects->mapClass(&TOxalTransaction::staticMetaObject, QStringLiteral("TOxalTransaction"));
}

} // namespace OxalDbRtti

void TOxalDb_Functions::declare(TOxalScript &script) const
{
    // The queries are datasets and components: their classes come first.
    if (!script.findClass(QStringLiteral("TDataSet")))
        script.addModule(TOxalStdClasses_Module());
    // Fetched once and handed to the functions below, so that all their class mappings land in one
    // registry.
    const OxalDbRtti::TObjectsPtr objects = TOxalScriptObjects::of(script);
    // The order of these calls matters. Event types precede the classes with events, the parameter
    // precedes its lists, and the connection step, which also adds TOxalDbObject, precedes the
    // queries and the transaction. A new class belongs after its parent and after the types its
    // properties name.
    OxalDbRtti::declareEventTypes(script);
    OxalDbRtti::declareTables(script, objects);
    OxalDbRtti::declareConnection(script, objects);
    OxalDbRtti::declareParam(script);
    OxalDbRtti::declareParamLists(script);
    OxalDbRtti::declareQueryUpd(script, objects);
    OxalDbRtti::declareQuery(script, objects);
    OxalDbRtti::declareTransaction(script, objects);
}
