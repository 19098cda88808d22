// The action record as scripts reach it: a script makes one, types it, fills
// it and sends it to a case's actions window; the user-defined fields it
// shows are read by position.
#include "Vell_ProductScriptModule.h"

#include "Vell_OneEnClass.h"

#include <Oxal_DataSet.h>
#include <Oxal_FormF.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>

#include <QLineEdit>
#include <QString>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Each handler reaches its record through here, so a nil object becomes an error the script can
// report instead of a null dereference. The cast from an untyped pointer is valid only because the
// class is registered with pointers to TOneEnClass itself.
TOneEnClass &recordOf(const TOxalScriptCall &call)
{
    if (!call.self)
        throw TOxalScriptRuntimeError(u"TOneEnClass: nil object"_s, u"EAccessViolation"_s);
    return *static_cast<TOneEnClass *>(call.self);
}

// A position outside the record's user-defined fields is the script's error.
const TOneEnUserDefField &fieldAt(const TOxalScriptCall &call)
{
    const TOneEnClass &record = recordOf(call);
    // The index stays 64 bits wide until it has been checked, so a huge value cannot wrap into the
    // valid range when cast to int. With three fields, 0 to 2 pass while -1 and 3 raise the error.
    const qint64 index = call.arg(0).toInteger();
    if (index < 0 || index >= record.UserDefObjArr_Count())
        throw TOxalScriptRuntimeError(u"List index out of bounds (%1)"_s.arg(index), u"ERangeError"_s);
    return record.UserDefObjArr.at(int(index));
}

// Gives null both for a nil argument and for an object that is not a TOxalFormF, so callers cannot
// tell the two apart.
TOxalFormF *windowArgument(const TOxalScriptCall &call)
{
    return qobject_cast<TOxalFormF *>(OxalScriptObjects::argumentObject(call, 0));
}

TOxalScriptValue createRecord(TOxalScriptCall &call)
{
    // The record is built on the data module, so a script cannot create one while there is none.
    auto *module = Oxal_ApplDataModule();
    if (!module)
        throw TOxalScriptRuntimeError(u"TOneEnClass: no data module"_s, u"Exception"_s);
    auto record = std::make_shared<TOneEnClass>(*module);
    record->InitNewEmpty();
    // The shared pointer goes along as the owner and keeps the record alive as long as the script
    // value. It also lets partOf find that owner again through weak_from_this().
    return TOxalScriptValue::object(record.get(), call.cls, record);
}

// The values are part of their record: a script that keeps them keeps the
// record too, when it is shared (a script's own, a card's).
template <class T>
TOxalScriptValue partOf(TOxalScriptCall &call, T TOneEnClass::*part, const QString &className)
{
    TOneEnClass &record = recordOf(call);
    // Empty when no shared pointer manages the record. The script value then holds a bare pointer,
    // valid only while the record's real owner keeps it.
    const std::shared_ptr<TOneEnClass> owner = record.weak_from_this().lock();
    T *values = &(record.*part);
    // The aliasing constructor makes a pointer that points at the part but counts as a reference
    // to the whole record. A script may thus drop the record and go on using its EData.
    return TOxalScriptValue::object(values, call.script->findClass(className),
                                    owner ? std::shared_ptr<void>(owner, values) : std::shared_ptr<void>());
}

// The editor the card made for a field carries its label ID in its name.
TOxalScriptValue fieldControl(TOxalScriptCall &call)
{
    const TOneEnUserDefField &field = fieldAt(call);
    const TOneEnClass &record = recordOf(call);
    // A field with ID 57 is looked up as "V57". The result is nil while the record has no form, or
    // when the form has no line editor of that name.
    QLineEdit *editor = record.DispForm ? record.DispForm->findChild<QLineEdit *>(u"V"_s + QString::number(field.id))
                                        : nullptr;
    return editor ? TOxalScriptObjects::of(*call.script)->wrap(editor) : TOxalScriptValue::null();
}

// The record's own values and the undo copies, each an object of its class.
void addRecordValues(TOxalScriptClass &cls)
{
    cls.addProperty(u"property NewInsertedRec: Boolean"_s,
                    [](TOxalScriptCall &call) { return TOxalScriptValue(recordOf(call).NewInsertedRec); },
                    [](TOxalScriptCall &call) {
                        // The assigned value is the last argument of a setter call.
                        recordOf(call).NewInsertedRec = call.arg(call.count() - 1).toBoolean();
                        return TOxalScriptValue();
                    });
    // Pointers to members let one handler serve both the current values and their copy. The
    // properties get a reader only: a script changes the members of EData but cannot assign a
    // whole new object to it.
    const std::pair<const char *, TOneEnClassData TOneEnClass::*> values[] = {{"EData", &TOneEnClass::EData},
                                                                             {"OrgEData", &TOneEnClass::OrgEData}};
    for (const auto &[name, part] : values)
        cls.addProperty(u"property %1: TOneEnClassData"_s.arg(QLatin1String(name)),
                        [part](TOxalScriptCall &call) { return partOf(call, part, u"TOneEnClassData"_s); });
    // Kept apart from the table above because the parts have another C++ type, and so another
    // instance of partOf.
    const std::pair<const char *, TOneEnClassDisp TOneEnClass::*> shown[] = {{"EDisp", &TOneEnClass::EDisp},
                                                                            {"OrgEDisp", &TOneEnClass::OrgEDisp}};
    for (const auto &[name, part] : shown)
        cls.addProperty(u"property %1: TOneEnClassDisp"_s.arg(QLatin1String(name)),
                        [part](TOxalScriptCall &call) { return partOf(call, part, u"TOneEnClassDisp"_s); });
}

} // namespace

// Declares TOneEnClass to a script: its constructor, its values, the user-defined fields by
// position, and the calls that exchange the record with an actions window. The handlers hold no
// state of their own; they find the record afresh from the call.
void TFunctions::declareActionRecord(TOxalScript &script)
{
    // Comes first, since the properties added below name TOneEnClassData and TOneEnClassDisp as
    // their types and partOf looks both classes up by name.
    declareActionValues(script);
    TOxalScriptClass &cls = script.addClass(u"TOneEnClass"_s, u"TObject"_s);
    addRecordValues(cls);
    cls.addMethod(u"constructor Create;"_s, createRecord)
        .addProperty(u"property UserDefObjArr_ID[Index: Integer]: Integer"_s,
                     [](TOxalScriptCall &call) { return TOxalScriptValue(fieldAt(call).id); })
        .addProperty(u"property UserDefObjArr_FLD[Index: Integer]: string"_s,
                     [](TOxalScriptCall &call) { return TOxalScriptValue(fieldAt(call).fld); })
        .addProperty(u"property UserDefObjArr_OBJ[Index: Integer]: TObject"_s, fieldControl)
        .addMethod(u"function GETUSERDEFOBJ_IDX(ObjID:integer):integer;"_s,
                   [](TOxalScriptCall &call) {
                       // Turns a field's ID into the position that the UserDefObjArr properties
                       // expect. With IDs 12, 40 and 57, asking for 40 gives 1. An unknown ID
                       // gives -1, which fieldAt rejects if the script uses it unchecked.
                       const QList<TOneEnUserDefField> &fields = recordOf(call).UserDefObjArr;
                       const qint64 id = call.arg(0).toInteger();
                       for (int i = 0; i < fields.size(); ++i) {
                           if (fields.at(i).id == id)
                               return TOxalScriptValue(i);
                       }
                       return TOxalScriptValue(-1);
                   })
        .addMethod(u"procedure INIT_ONEENCLASS_BYENCATEG(EnCateg:integer);"_s,
                   [](TOxalScriptCall &call) {
                       recordOf(call).Init_OneEnClass_ByEnCateg(int(call.arg(0).toInteger()));
                       return TOxalScriptValue();
                   })
        .addMethod(u"function  Send_EnClass_2_OneCaseEnerg_Form(AFormF:TVell_FormF):integer;"_s,
                   [](TOxalScriptCall &call) {
                       TOxalFormF *window = windowArgument(call);
                       // A nil or unsuitable window is stopped here, before the record is asked to
                       // send itself.
                       if (!window)
                           throw TOxalScriptRuntimeError(u"Send_EnClass_2_OneCaseEnerg_Form: nil window"_s,
                                                         u"EAccessViolation"_s);
                       return TOxalScriptValue(recordOf(call).Send_EnClass_2_OneCaseEnerg_Form(window));
                   })
        .addMethod(u"procedure AddNew_EnClass_From_OneCaseEnerg_Form(AFormF:TVell_FormF; ADataSet:%1=nil);"_s.arg(
                       script.findClass(u"TDataSet"_s) ? u"TDataSet"_s : u"TObject"_s),
                   [](TOxalScriptCall &call) {
                       TOxalFormF *window = windowArgument(call);
                       // The dataset is optional: left out, nil or of another class, it arrives as
                       // null. The signature names TDataSet only if the script already knows that
                       // class, and TObject otherwise, so the order in which modules are declared
                       // affects the type shown.
                       auto *dataSet = call.count() > 1
                                           ? qobject_cast<TOxalDataSet *>(OxalScriptObjects::argumentObject(call, 1))
                                           : nullptr;
                       recordOf(call).AddNew_EnClass_From_OneCaseEnerg_Form(window, dataSet);
                       return TOxalScriptValue();
                   });
}
