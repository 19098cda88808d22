#include "Oxal_DbRtti.h"

#include "Oxal_DbConnection.h"
#include "Oxal_DbParam.h"
#include "Oxal_Query.h"
#include "Oxal_QueryUpd.h"
#include "Oxal_Transaction.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptValue.h>

#include <memory>

namespace {

using TDbRttiValue = TOxalScriptValue;

template <class T>
T &dbRttiSelf(const TOxalScriptCall &call)
{
    return *static_cast<T *>(call.self);
}

TDbRttiValue dbRttiNone(TOxalScriptCall &)
{
    return TDbRttiValue(0);
}

// A bookmark handed to a script: valid until the script frees it.
struct TDbRttiBookmark
{
    TOxalBookmark row;
    bool freed = false;
};

template <class T>
void dbRttiProcedure(TOxalScriptClass &cls, const char *name, void (T::*operation)())
{
    cls.addMethod(QStringLiteral("procedure %1").arg(QLatin1StringView(name)), [operation](TOxalScriptCall &call) {
        (dbRttiSelf<T>(call).*operation)();
        return TDbRttiValue(0);
    });
}

template <class T, class R>
void dbRttiFunction(TOxalScriptClass &cls, const char *declaration, R (T::*operation)())
{
    cls.addMethod(QLatin1StringView(declaration), [operation](TOxalScriptCall &call) {
        return TDbRttiValue((dbRttiSelf<T>(call).*operation)());
    });
}

template <class T, class R>
void dbRttiReadOnly(TOxalScriptClass &cls, const char *declaration, R (T::*read)() const)
{
    cls.addProperty(QLatin1StringView(declaration),
                    [read](TOxalScriptCall &call) { return TDbRttiValue((dbRttiSelf<T>(call).*read)()); });
}

void declareDbRttiParam(TOxalScript &script)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalDbParam"), QStringLiteral("TCollectionItem"));
    dbRttiProcedure<TOxalDbParam>(cls, "clear", &TOxalDbParam::Clear);
    cls.addMethod(QStringLiteral("function IsNull: Boolean"),
                  [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<TOxalDbParam>(call).IsNull()); });
    cls.addProperty(
        QStringLiteral("property value: Variant"),
        [](TOxalScriptCall &call) { return OxalScriptData::fromVariant(dbRttiSelf<TOxalDbParam>(call).Value()); },
        [](TOxalScriptCall &call) {
            dbRttiSelf<TOxalDbParam>(call).setValue(OxalScriptData::toVariant(call.arg(0)));
            return TDbRttiValue();
        });
}

void declareDbRttiConnection(TOxalScript &script)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalDbConnection"), QStringLiteral("TComponent"));
    using Connection = TOxalDbConnection;
    cls.addProperty(
        QStringLiteral("property UsedLib: Integer"),
        [](TOxalScriptCall &call) { return TDbRttiValue(int(dbRttiSelf<Connection>(call).UsedLib())); },
        [](TOxalScriptCall &call) {
            dbRttiSelf<Connection>(call).setUsedLib(TOxalDataBaseLib(call.arg(0).toInteger()));
            return TDbRttiValue();
        });
    const auto text = [&cls](const char *name, const QString &(Connection::*read)() const,
                             void (Connection::*write)(const QString &)) {
        cls.addProperty(
            QStringLiteral("property %1: string").arg(QLatin1StringView(name)),
            [read](TOxalScriptCall &call) { return TDbRttiValue((dbRttiSelf<Connection>(call).*read)()); },
            [write](TOxalScriptCall &call) {
                (dbRttiSelf<Connection>(call).*write)(call.arg(0).toString());
                return TDbRttiValue();
            });
    };
    text("DbFile", &Connection::DbFile, &Connection::setDbFile);
    text("DbHost", &Connection::DbHost, &Connection::setDbHost);
    text("DbUserName", &Connection::DbUserName, &Connection::setDbUserName);
    text("DbPassword", &Connection::DbPassword, &Connection::setDbPassword);
    text("DbCharSet", &Connection::DbCharSet, &Connection::setDbCharSet);
    cls.addProperty(
        QStringLiteral("property DbPort: Integer"),
        [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<Connection>(call).DbPort()); },
        [](TOxalScriptCall &call) {
            dbRttiSelf<Connection>(call).setDbPort(int(call.arg(0).toInteger()));
            return TDbRttiValue();
        });
    cls.addProperty(
        QStringLiteral("property Connected: Boolean"),
        [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<Connection>(call).Connected()); },
        [](TOxalScriptCall &call) {
            dbRttiSelf<Connection>(call).setConnected(call.arg(0).toBoolean());
            return TDbRttiValue();
        });
}

void declareDbRttiTransaction(TOxalScript &script)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalTransaction"), QStringLiteral("TComponent"));
    dbRttiProcedure<TOxalTransaction>(cls, "Commit", &TOxalTransaction::Commit);
    dbRttiProcedure<TOxalTransaction>(cls, "RollBack", &TOxalTransaction::RollBack);
    dbRttiProcedure<TOxalTransaction>(cls, "StartTransaction", &TOxalTransaction::StartTransaction);
    cls.addMethod(QStringLiteral("function InTransaction: Boolean"),
                  [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<TOxalTransaction>(call).InTransaction()); });
}

// The navigation and editing of the updatable query's own rows.
void declareDbRttiTableMoves(TOxalScriptClass &cls)
{
    using Table = TOxalDataSet;
    dbRttiProcedure<Table>(cls, "First", &Table::first);
    dbRttiProcedure<Table>(cls, "Last", &Table::last);
    dbRttiProcedure<Table>(cls, "Next", &Table::next);
    dbRttiProcedure<Table>(cls, "Prior", &Table::prior);
    dbRttiProcedure<Table>(cls, "Cancel", &Table::cancel);
    cls.addMethod(QStringLiteral("procedure Delete"), [](TOxalScriptCall &call) {
        dbRttiSelf<Table>(call).deleteRecord();
        return TDbRttiValue(0);
    });
    for (const auto &[name, operation] : {std::pair{"Post", &Table::post}, std::pair{"Append", &Table::append},
                                          std::pair{"Insert", &Table::insert}, std::pair{"Edit", &Table::edit}})
        cls.addMethod(QStringLiteral("procedure %1").arg(QLatin1StringView(name)), [operation](TOxalScriptCall &call) {
            (dbRttiSelf<Table>(call).*operation)();
            return TDbRttiValue(0);
        });
    dbRttiProcedure<Table>(cls, "EnableControls", &Table::enableControls);
    dbRttiProcedure<Table>(cls, "DisableControls", &Table::disableControls);
}

void declareDbRttiBookmarks(TOxalScriptClass &cls, const TOxalScriptClass *bookmarkClass)
{
    cls.addMethod(QStringLiteral("function GetBookmark: TBookmark"), [bookmarkClass](TOxalScriptCall &call) {
        auto bookmark = std::make_shared<TDbRttiBookmark>();
        bookmark->row = dbRttiSelf<TOxalDataSet>(call).bookmark();
        void *pointer = bookmark.get();
        return TDbRttiValue::object(pointer, bookmarkClass, std::move(bookmark));
    });
    cls.addMethod(QStringLiteral("procedure GotoBookmark(Bookmark: TBookmark)"), [](TOxalScriptCall &call) {
        const auto *bookmark = static_cast<const TDbRttiBookmark *>(call.arg(0).objectPointer());
        if (bookmark && !bookmark->freed)
            dbRttiSelf<TOxalDataSet>(call).gotoBookmark(bookmark->row);
        return TDbRttiValue(0);
    });
    cls.addMethod(QStringLiteral("procedure FreeBookmark(Bookmark: TBookmark)"), [](TOxalScriptCall &call) {
        if (auto *bookmark = static_cast<TDbRttiBookmark *>(call.arg(0).objectPointer()))
            bookmark->freed = true;
        return TDbRttiValue(0);
    });
}

void declareDbRttiQueryUpd(TOxalScript &script, const TOxalScriptClass *paramClass, const TOxalScriptClass *bookmarkClass)
{
    using Query = TOxalQueryUpd;
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalQueryUpd"), QStringLiteral("TOxalMemTable"));
    dbRttiProcedure<Query>(cls, "Open", &Query::Open);
    dbRttiProcedure<Query>(cls, "Close", &Query::Close);
    declareDbRttiTableMoves(cls);
    cls.addMethod(QStringLiteral("function Recordcount: Integer"),
                  [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<Query>(call).recordCount()); });
    cls.addMethod(QStringLiteral("function ParamByName(v: string): TOxalDbParam"), [paramClass](TOxalScriptCall &call) {
        return TDbRttiValue::object(dbRttiSelf<Query>(call).ParamByName(call.arg(0).toString()), paramClass);
    });
    declareDbRttiBookmarks(cls, bookmarkClass);
    cls.addMethod(QStringLiteral("function Locate(const KeyFields: string; const KeyValues: Variant; Options: Integer): Boolean"),
                  [](TOxalScriptCall &call) {
                      return TDbRttiValue(dbRttiSelf<Query>(call).locate(call.arg(0).toString(),
                                                                           OxalScriptData::keyValues(call.arg(1)),
                                                                           OxalScriptData::locateOptions(call.arg(2))));
                  });
    cls.addMethod(QStringLiteral("function IsEmpty: Boolean"),
                  [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<Query>(call).isEmpty()); });
    dbRttiProcedure<Query>(cls, "Remove_Required_Attr", &Query::Remove_Required_Attr);
    dbRttiProcedure<Query>(cls, "OxalCheckPoint", &Query::OxalCheckPoint);
    for (const auto &[name, mode] : {std::pair{"CurrentData_Insert", 1}, std::pair{"CurrentData_Update", 2}})
        cls.addMethod(QStringLiteral("procedure %1").arg(QLatin1StringView(name)), [mode](TOxalScriptCall &call) {
            dbRttiSelf<Query>(call).CurrentDataInsertUpdate(nullptr, mode);
            return TDbRttiValue(0);
        });
    dbRttiReadOnly<TOxalDataSet>(cls, "property Bof: Boolean", &TOxalDataSet::bof);
    dbRttiReadOnly<TOxalDataSet>(cls, "property Eof: Boolean", &TOxalDataSet::eof);
    dbRttiReadOnly<TOxalDataSet>(cls, "property FieldCount: Integer", &TOxalDataSet::fieldCount);
    cls.addProperty(
        QStringLiteral("property Active: Boolean"), [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<Query>(call).Active()); },
        [](TOxalScriptCall &call) {
            dbRttiSelf<Query>(call).setActive(call.arg(0).toBoolean());
            return TDbRttiValue();
        });
    cls.addProperty(
        QStringLiteral("property Insert_NullIgnore: Boolean"),
        [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<Query>(call).Insert_NullIgnore()); },
        [](TOxalScriptCall &call) {
            dbRttiSelf<Query>(call).setInsert_NullIgnore(call.arg(0).toBoolean());
            return TDbRttiValue();
        });
    for (const auto &[name, read, write] :
         {std::tuple{"UpDTable", &Query::UpDTable, &Query::setUpDTable}, std::tuple{"KeyFields", &Query::KeyFields, &Query::setKeyFields}})
        cls.addProperty(
            QStringLiteral("property %1: string").arg(QLatin1StringView(name)),
            [read](TOxalScriptCall &call) { return TDbRttiValue((dbRttiSelf<Query>(call).*read)()); },
            [write](TOxalScriptCall &call) {
                (dbRttiSelf<Query>(call).*write)(call.arg(0).toString());
                return TDbRttiValue();
            });
}

// The plain query serves its own operations; the members it has only by
// name do nothing and answer 0.
void declareDbRttiQuery(TOxalScript &script, const TOxalScriptClass *paramClass)
{
    using Query = TOxalQuery;
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalQuery"), QStringLiteral("TOxalDbObject"));
    dbRttiProcedure<Query>(cls, "Open", &Query::Open);
    dbRttiProcedure<Query>(cls, "execsql", &Query::ExecSQL);
    dbRttiProcedure<Query>(cls, "Close", &Query::Close);
    dbRttiProcedure<Query>(cls, "First", &Query::First);
    dbRttiProcedure<Query>(cls, "Last", &Query::last);
    dbRttiProcedure<Query>(cls, "Next", &Query::Next);
    dbRttiProcedure<Query>(cls, "Prior", &Query::Prior);
    dbRttiProcedure<Query>(cls, "Cancel", &Query::Cancel);
    for (const auto &[name, operation] : {std::pair{"Post", &Query::Post}, std::pair{"Append", &Query::Append},
                                          std::pair{"Insert", &Query::Insert}, std::pair{"Edit", &Query::Edit}})
        cls.addMethod(QStringLiteral("procedure %1").arg(QLatin1StringView(name)), [operation](TOxalScriptCall &call) {
            (dbRttiSelf<Query>(call).*operation)();
            return TDbRttiValue(0);
        });
    cls.addMethod(QStringLiteral("function Recordcount: Integer"),
                  [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<Query>(call).RecordCount()); });
    cls.addMethod(QStringLiteral("function ParamByName(const ParamName: string): TOxalDbParam"),
                  [paramClass](TOxalScriptCall &call) {
                      return TDbRttiValue::object(dbRttiSelf<Query>(call).ParamByName(call.arg(0).toString()), paramClass);
                  });
    cls.addMethod(QStringLiteral("function Locate(const KeyFields: string; const KeyValues: Variant; Options: Integer): Boolean"),
                  [](TOxalScriptCall &call) {
                      return TDbRttiValue(dbRttiSelf<Query>(call).Locate(call.arg(0).toString(),
                                                                           OxalScriptData::keyValues(call.arg(1)),
                                                                           OxalScriptData::locateOptions(call.arg(2))));
                  });
    for (const char *declaration :
         {"procedure Delete", "function FindFirst: Boolean", "function FindLast: Boolean", "function FindNext: Boolean",
          "function FindPrior: Boolean", "function IsEmpty: Boolean", "procedure EnableControls",
          "procedure DisableControls"})
        cls.addMethod(QLatin1StringView(declaration), dbRttiNone);
    dbRttiReadOnly<Query>(cls, "property Bof: Boolean", &Query::bof);
    dbRttiReadOnly<Query>(cls, "property Eof: Boolean", &Query::Eof);
    dbRttiReadOnly<Query>(cls, "property FieldCount: Integer", &Query::FieldCount);
    cls.addProperty(
        QStringLiteral("property Active: Boolean"), [](TOxalScriptCall &call) { return TDbRttiValue(dbRttiSelf<Query>(call).Active()); },
        [](TOxalScriptCall &call) {
            dbRttiSelf<Query>(call).setActive(call.arg(0).toBoolean());
            return TDbRttiValue();
        });
}

} // namespace

void TOxalDb_Functions::declare(TOxalScript &script) const
{
    script.addClass(QStringLiteral("TOwnedCollection"), QStringLiteral("TCollection"));
    script.addClass(QStringLiteral("TDefCollection"), QStringLiteral("TOwnedCollection"));
    script.addClass(QStringLiteral("TIndexDefs"), QStringLiteral("TDefCollection"));
    script.addClass(QStringLiteral("TOxalMemTable"), QStringLiteral("TOxalCustomMemTable"));
    script.addClass(QStringLiteral("TOxalDbObject"), QStringLiteral("TComponent"));
    declareDbRttiConnection(script);
    script.addClass(QStringLiteral("TkbmMemTable"), QStringLiteral("TkbmCustomMemTable"));
    declareDbRttiParam(script);
    const TOxalScriptClass *paramClass = script.findClass(QStringLiteral("TOxalDbParam"));
    const TOxalScriptClass *bookmarkClass = &script.addClass(QStringLiteral("TBookmark"));
    declareDbRttiQueryUpd(script, paramClass, bookmarkClass);
    declareDbRttiQuery(script, paramClass);
    declareDbRttiTransaction(script);
}
