#pragma once

#include <Oxal_DataSetTypes.h>
#include <Oxal_ScriptValue.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class TOxalDataSet;
class TOxalField;
class TOxalScript;
class TOxalScriptClass;
class TOxalScriptGuard;
class TOxalScriptObjects;
struct TOxalScriptCall;

// A query parameter as scripts see it (TParam): a name and a value that the
// query sends when it runs.
struct TOxalScriptParam
{
    QString name;
    QVariant value;
};

// Datasets in scripts: TDataSet with its navigation, editing, locate,
// filters, bookmarks and events; TField, TFields, TFieldDefs, TParam and
// EDatabaseError. Modules of the program's own datasets (client queries)
// build their classes on these.
namespace OxalScriptData {

void declare(TOxalScript &script, const std::shared_ptr<TOxalScriptObjects> &objects);
// TFieldType, TField, TFields, TFieldDefs, TFieldDef and TParam.
void declareFields(TOxalScript &script);
// The dataset events (BeforeOpen … OnFilterRecord) on a dataset class.
void declareEvents(TOxalScriptClass &cls, const std::shared_ptr<TOxalScriptObjects> &objects);
// Filter, Filtered, FilterOptions, OnFilterRecord and the Find… walk on a
// dataset class.
void declareFilters(TOxalScriptClass &cls, const std::shared_ptr<TOxalScriptObjects> &objects);
// Calls the routine the script bound to the event `name` of the guard's
// object, with the object first and then `args` (var arguments written
// back); `sender`, when given, takes the object's place. False when the
// routine raised: its error is kept for run().
using TOxalDataEventFire = std::function<bool(QList<TOxalScriptValue> &args, QObject *sender)>;
TOxalDataEventFire eventFire(TOxalScriptGuard &guard, const std::shared_ptr<TOxalScriptObjects> &objects,
                             const QString &name);
// A dataset hook that runs the program's own hook (`previous`) and then the
// script's routine, which gets the dataset that raised it. A Before… hook
// stops its operation when either refuses.
std::function<bool(TOxalDataSet &)> chainBefore(std::function<bool(TOxalDataSet &)> previous, TOxalDataEventFire fire);
std::function<void(TOxalDataSet &)> chainAfter(std::function<void(TOxalDataSet &)> previous, TOxalDataEventFire fire);

// The live dataset of a method or property; a freed one is EAccessViolation.
TOxalDataSet &dataSetOf(const TOxalScriptCall &call);
// Runs a dataset operation for a script: a refusal of the dataset or of
// the server (any std::exception) becomes EDatabaseError with its message,
// and an exception that one of the script's own event handlers raised
// during the operation is raised again here, so that it reaches the
// script's try.
void run(const std::function<void()> &operation);
// Raises a script exception of the class; EDatabaseError.
[[noreturn]] void raise(const QString &message, const QString &className);
[[noreturn]] void databaseError(const QString &message);
// A refused operation of the dataset (false) raises its last error.
void check(const TOxalDataSet &dataSet, bool done);
// An error met inside an operation (what an event handler of the script
// raised): kept for run() to raise again when the operation is over (the
// first one wins), with the class the handler raised it as.
void keepError(const QString &message, const QString &className);

// A TField that dies with its dataset's field list: using it after a
// reopen rebuilt the fields, or after the dataset was freed, is a script error.
TOxalScriptValue fieldValue(const TOxalScript &script, TOxalDataSet &dataSet, TOxalField *field);
// The dataset's TFields or TFieldDefs (className).
TOxalScriptValue fieldsOf(const TOxalScript &script, TOxalDataSet &dataSet, const char *className);
TOxalScriptValue paramValue(const TOxalScript &script, const std::shared_ptr<TOxalScriptParam> &param);

// Script values and dataset values: dates as days since 30 December 1899,
// variant arrays as lists, Null as a null QVariant.
QVariant toVariant(const TOxalScriptValue &value);
TOxalScriptValue fromVariant(const QVariant &value);
// The key values of Locate: one value, or a variant array of several.
QVariantList keyValues(const TOxalScriptValue &value);
// The options of Locate, a set or its mask as an integer: only the two
// lowest bits count (1 case-insensitive, 2 partial key).
TOxalLocateOptions locateOptions(const TOxalScriptValue &options);

} // namespace OxalScriptData
