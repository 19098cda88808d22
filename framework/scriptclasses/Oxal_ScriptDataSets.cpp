// TDataSet: state, navigation, editing, fields, locate and bookmarks.
#include "Oxal_ScriptData.h"

#include "Oxal_ScriptObjects.h"
#include "Oxal_ScriptStrings.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>

#include <QPointer>

namespace {

using TDataSetsValue = TOxalScriptValue;
using TDataSetsOperation = void (*)(TOxalDataSet &);

// A bookmark handed to a script: a row of one dataset until freed.
struct TDataSetsBookmark
{
    QPointer<TOxalDataSet> dataSet;
    TOxalBookmark row;
    bool freed = false;
};

// A navigation that stopped short of browse state refused to post the edit.
void dataSetsNavigate(TOxalDataSet &dataSet, void (TOxalDataSet::*move)())
{
    if (!dataSet.isActive())
        OxalScriptData::databaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    (dataSet.*move)();
    if (dataSet.state() != TOxalDataSetState::Browse)
        OxalScriptData::databaseError(dataSet.lastError());
}

void dataSetsProcedure(TOxalScriptClass &cls, const char *name, TDataSetsOperation operation)
{
    cls.addMethod(QStringLiteral("procedure %1").arg(QLatin1StringView(name)), [operation](TOxalScriptCall &call) {
        TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
        OxalScriptData::run([&] { operation(dataSet); });
        return TDataSetsValue();
    });
}

// Opening goes through reopen(), so that a dataset that reads its rows from
// elsewhere (a client query) reads them.
void dataSetsOpen(TOxalDataSet &dataSet)
{
    if (dataSet.isActive())
        return;
    dataSet.reopen();
    OxalScriptData::check(dataSet, dataSet.isActive());
}

void dataSetsClose(TOxalDataSet &dataSet)
{
    dataSet.close();
    OxalScriptData::check(dataSet, !dataSet.isActive());
}

void declareDataSetMoves(TOxalScriptClass &cls)
{
    dataSetsProcedure(cls, "Open", dataSetsOpen);
    dataSetsProcedure(cls, "Close", dataSetsClose);
    dataSetsProcedure(cls, "First", [](TOxalDataSet &d) { dataSetsNavigate(d, &TOxalDataSet::first); });
    dataSetsProcedure(cls, "Last", [](TOxalDataSet &d) { dataSetsNavigate(d, &TOxalDataSet::last); });
    dataSetsProcedure(cls, "Next", [](TOxalDataSet &d) { dataSetsNavigate(d, &TOxalDataSet::next); });
    dataSetsProcedure(cls, "Prior", [](TOxalDataSet &d) { dataSetsNavigate(d, &TOxalDataSet::prior); });
    dataSetsProcedure(cls, "Append", [](TOxalDataSet &d) { OxalScriptData::check(d, d.append()); });
    dataSetsProcedure(cls, "Insert", [](TOxalDataSet &d) { OxalScriptData::check(d, d.insert()); });
    dataSetsProcedure(cls, "Edit", [](TOxalDataSet &d) { OxalScriptData::check(d, d.edit()); });
    dataSetsProcedure(cls, "Post", [](TOxalDataSet &d) { OxalScriptData::check(d, d.post()); });
    dataSetsProcedure(cls, "Delete", [](TOxalDataSet &d) { OxalScriptData::check(d, d.deleteRecord()); });
    dataSetsProcedure(cls, "Cancel", [](TOxalDataSet &d) { d.cancel(); });
    dataSetsProcedure(cls, "EnableControls", [](TOxalDataSet &d) { d.enableControls(); });
    dataSetsProcedure(cls, "DisableControls", [](TOxalDataSet &d) { d.disableControls(); });
    dataSetsProcedure(cls, "CheckPoint", [](TOxalDataSet &d) { d.clearChangeLog(); });
}

void declareDataSetFields(TOxalScriptClass &cls)
{
    cls.addMethod(QStringLiteral("function FieldByName(FieldName: string): TField"), [](TOxalScriptCall &call) {
           TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
           TOxalField *field = dataSet.findField(call.arg(0).toString());
           if (!field)
               OxalScriptData::databaseError(QStringLiteral("%1: Field '%2' not found")
                                                 .arg(dataSet.objectName(), call.arg(0).toString()));
           return OxalScriptData::fieldValue(*call.script, dataSet, field);
       })
        .addMethod(QStringLiteral("function FindField(FieldName: string): TField"), [](TOxalScriptCall &call) {
            TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
            return OxalScriptData::fieldValue(*call.script, dataSet, dataSet.findField(call.arg(0).toString()));
        })
        .addMethod(QStringLiteral("procedure GetFieldNames(List: TStrings)"), [](TOxalScriptCall &call) {
            TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
            auto *strings = static_cast<TOxalScriptStrings *>(call.arg(0).objectPointer());
            if (!strings || !strings->store() || !strings->store()->alive())
                OxalScriptObjects::accessViolation(call);
            TOxalScriptStringStore &store = *strings->store();
            store.clear();
            for (int i = 0; i < dataSet.fieldCount(); ++i)
                store.insert(store.count(), dataSet.field(i)->name(), TDataSetsValue::object(nullptr, nullptr));
            return TDataSetsValue();
        })
        .addProperty(QStringLiteral("property Fields: TFields"),
                     [](TOxalScriptCall &call) {
                         return OxalScriptData::fieldsOf(*call.script, OxalScriptData::dataSetOf(call), "TFields");
                     })
        .addProperty(QStringLiteral("property FieldDefs: TFieldDefs"), [](TOxalScriptCall &call) {
            return OxalScriptData::fieldsOf(*call.script, OxalScriptData::dataSetOf(call), "TFieldDefs");
        });
}

void declareDataSetState(TOxalScriptClass &cls)
{
    cls.addProperty(
           QStringLiteral("property Active: Boolean"),
           [](TOxalScriptCall &call) { return TDataSetsValue(OxalScriptData::dataSetOf(call).isActive()); },
           [](TOxalScriptCall &call) {
               TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
               const bool active = call.arg(0).toBoolean();
               OxalScriptData::run([&] { active ? dataSetsOpen(dataSet) : dataSetsClose(dataSet); });
               return TDataSetsValue();
           })
        .addProperty(QStringLiteral("property State: TDataSetState"),
                     [](TOxalScriptCall &call) { return TDataSetsValue(int(OxalScriptData::dataSetOf(call).state())); })
        .addProperty(QStringLiteral("property Bof: Boolean"),
                     [](TOxalScriptCall &call) { return TDataSetsValue(OxalScriptData::dataSetOf(call).bof()); })
        .addProperty(QStringLiteral("property Eof: Boolean"),
                     [](TOxalScriptCall &call) { return TDataSetsValue(OxalScriptData::dataSetOf(call).eof()); })
        .addProperty(QStringLiteral("property RecordCount: Integer"),
                     [](TOxalScriptCall &call) { return TDataSetsValue(OxalScriptData::dataSetOf(call).recordCount()); })
        .addProperty(QStringLiteral("property FieldCount: Integer"),
                     [](TOxalScriptCall &call) { return TDataSetsValue(OxalScriptData::dataSetOf(call).fieldCount()); })
        .addProperty(QStringLiteral("property Modified: Boolean"),
                     [](TOxalScriptCall &call) { return TDataSetsValue(OxalScriptData::dataSetOf(call).isModified()); })
        .addMethod(QStringLiteral("function IsEmpty: Boolean"),
                   [](TOxalScriptCall &call) { return TDataSetsValue(OxalScriptData::dataSetOf(call).isEmpty()); })
        .addMethod(QStringLiteral("function Locate(KeyFields: string; KeyValues: Variant; Options: TLocateOptions): Boolean"),
                   [](TOxalScriptCall &call) {
                       TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
                       bool found = false;
                       OxalScriptData::run([&] {
                           found = dataSet.locate(call.arg(0).toString(), OxalScriptData::keyValues(call.arg(1)),
                                                  OxalScriptData::locateOptions(call.arg(2)));
                       });
                       return TDataSetsValue(found);
                   });
}

TDataSetsBookmark &dataSetsBookmarkOf(const TOxalScriptCall &call, TOxalDataSet &dataSet)
{
    auto *bookmark = static_cast<TDataSetsBookmark *>(call.arg(0).objectPointer());
    if (!bookmark || bookmark->freed || bookmark->dataSet != &dataSet)
        OxalScriptData::databaseError(QStringLiteral("Invalid bookmark"));
    return *bookmark;
}

void declareDataSetBookmarks(TOxalScriptClass &cls, const TOxalScriptClass *bookmarkClass)
{
    cls.addMethod(QStringLiteral("function GetBookmark: TBookmark"), [bookmarkClass](TOxalScriptCall &call) {
           TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
           auto bookmark = std::make_shared<TDataSetsBookmark>();
           bookmark->dataSet = &dataSet;
           bookmark->row = dataSet.bookmark();
           void *pointer = bookmark.get();
           return TDataSetsValue::object(pointer, bookmarkClass, std::move(bookmark));
       })
        .addMethod(QStringLiteral("procedure GotoBookmark(Bookmark: TBookmark)"), [](TOxalScriptCall &call) {
            TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
            const TOxalBookmark row = dataSetsBookmarkOf(call, dataSet).row;
            OxalScriptData::run([&] {
                if (!dataSet.gotoBookmark(row))
                    OxalScriptData::databaseError(QStringLiteral("Record not found"));
            });
            return TDataSetsValue();
        })
        .addMethod(QStringLiteral("function BookmarkValid(Bookmark: TBookmark): Boolean"), [](TOxalScriptCall &call) {
            TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
            const auto *bookmark = static_cast<const TDataSetsBookmark *>(call.arg(0).objectPointer());
            return TDataSetsValue(bookmark && !bookmark->freed && bookmark->dataSet == &dataSet
                                  && dataSet.bookmarkValid(bookmark->row));
        })
        .addMethod(QStringLiteral("procedure FreeBookmark(Bookmark: TBookmark)"), [](TOxalScriptCall &call) {
            dataSetsBookmarkOf(call, OxalScriptData::dataSetOf(call)).freed = true;
            return TDataSetsValue();
        });
}

void declareDataSetTypes(TOxalScript &script)
{
    for (const char *declaration : {
             "TDataSetState = (dsInactive, dsBrowse, dsEdit, dsInsert)",
             "TLocateOption = (loCaseInsensitive, loPartialKey)",
             "TLocateOptions = set of TLocateOption",
             "TFilterOption = (foCaseInsensitive, foNoPartialCompare)",
             "TFilterOptions = set of TFilterOption",
             "TDataSetNotifyEvent = procedure(DataSet: TDataSet)",
             "TFilterRecordEvent = procedure(DataSet: TDataSet; var Accept: Boolean)",
         })
        script.addType(QLatin1StringView(declaration));
    script.addClass(QStringLiteral("EDatabaseError"), QStringLiteral("Exception"));
    script.addFunction(QStringLiteral("procedure Abort"), [](TOxalScriptCall &) -> TDataSetsValue {
        OxalScriptData::raise(QStringLiteral("Operation aborted"), QStringLiteral("EAbort"));
    });
}

} // namespace

namespace OxalScriptData {

TOxalDataSet &dataSetOf(const TOxalScriptCall &call)
{
    return *OxalScriptObjects::target<TOxalDataSet>(call);
}

void declare(TOxalScript &script, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    script.addClass(QStringLiteral("TDataSet"), QStringLiteral("TComponent"));
    declareDataSetTypes(script);
    declareFields(script);
    objects->mapClass(&TOxalDataSet::staticMetaObject, QStringLiteral("TDataSet"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TDataSet"));
    declareDataSetMoves(cls);
    declareDataSetFields(cls);
    declareDataSetState(cls);
    declareDataSetBookmarks(cls, &script.addClass(QStringLiteral("TBookmark")));
    declareFilters(cls, objects);
    declareEvents(cls, objects);
}

} // namespace OxalScriptData
