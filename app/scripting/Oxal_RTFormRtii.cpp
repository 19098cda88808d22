#include "Oxal_RTFormRtii.h"

#include "Oxal_RTFormF.h"
#include "Oxal_ScriptArgs.h"
#include "Oxal_ScriptIniFile.h"

#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Edit.h>
#include <Oxal_EditWBtn.h>
#include <Oxal_IniFiles.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_StdClassesParts.h>
#include <Oxal_StdCtrls.h>

#include <QScrollArea>

#include <functional>
#include <utility>

namespace {

using TRTValue = TOxalScriptValue;
using TObjectsPtr = std::shared_ptr<TOxalScriptObjects>;

TOxalRTFormF *rtForm(const TOxalScriptCall &call)
{
    return OxalScriptObjects::target<TOxalRTFormF>(call);
}

QString rtText(const TOxalScriptCall &call, int index)
{
    return call.arg(index).toString();
}

int rtInteger(const TOxalScriptCall &call, int index, int absent = 0)
{
    return index < call.count() ? int(call.arg(index).toInteger()) : absent;
}

bool rtFlag(const TOxalScriptCall &call, int index)
{
    return index < call.count() && call.arg(index).toBoolean();
}

TDateTime rtDate(const TOxalScriptCall &call, int index)
{
    return call.arg(index).toDouble();
}

// The controls of an array argument, by position: nil and what is no
// control stay as gaps that the settings skip, so that every control keeps
// its name and default.
QList<QWidget *> rtControls(const TOxalScriptCall &call, int index, const TObjectsPtr &objects)
{
    QList<QWidget *> controls;
    const TOxalScriptValue &array = call.arg(index);
    if (array.kind() != TOxalScriptValue::Kind::Array)
        return controls;
    for (const TOxalScriptValue &item : array.arrayData()->items) {
        void *pointer = item.objectPointer();
        QObject *object = nullptr;
        if (pointer && objects->isGuard(pointer)) {
            object = static_cast<TOxalScriptGuard *>(pointer)->target();
            if (!object)
                throw TOxalScriptRuntimeError(QStringLiteral("Access violation: control %1 of '%2' no longer exists")
                                                  .arg(controls.size() + 1)
                                                  .arg(OxalScriptObjects::memberName(call)),
                                              QStringLiteral("EAccessViolation"));
        }
        controls << qobject_cast<QWidget *>(object);
    }
    return controls;
}

QStringList rtNames(const TOxalScriptCall &call, int index)
{
    QStringList names;
    if (call.arg(index).kind() == TOxalScriptValue::Kind::Array) {
        for (const TOxalScriptValue &item : call.arg(index).arrayData()->items)
            names << item.toString();
    }
    return names;
}

QVariant rtVariant(const TOxalScriptValue &value)
{
    using Kind = TOxalScriptValue::Kind;
    switch (value.kind()) {
    case Kind::Boolean:
        return value.flag();
    case Kind::Integer:
        return value.integer();
    case Kind::Double:
    case Kind::DateTime:
        return value.real();
    case Kind::String:
        return value.text();
    default:
        return QVariant();
    }
}

QVariantList rtVariants(const TOxalScriptCall &call, int index)
{
    QVariantList values;
    if (call.arg(index).kind() == TOxalScriptValue::Kind::Array) {
        for (const TOxalScriptValue &item : call.arg(index).arrayData()->items)
            values << rtVariant(item);
    }
    return values;
}

void declareParts(TOxalScriptClass &cls, const TObjectsPtr &objects)
{
    cls.addProperty(QStringLiteral("property OkB: TOxalBitBtn"),
                    [objects](TOxalScriptCall &call) { return objects->wrap(rtForm(call)->OkB()); })
        .addProperty(QStringLiteral("property CancelB: TOxalBitBtn"),
                     [objects](TOxalScriptCall &call) { return objects->wrap(rtForm(call)->CancelB()); })
        .addProperty(QStringLiteral("property ActPanel: TPanel"),
                     [objects](TOxalScriptCall &call) { return objects->wrap(rtForm(call)->ActPanel()); })
        .addProperty(QStringLiteral("property DataSB: TScrollBox"),
                     [objects](TOxalScriptCall &call) { return objects->wrap(rtForm(call)->DataSB()); })
        .addProperty(
            QStringLiteral("property IniFile: TOxalIniFile"),
            [objects](TOxalScriptCall &call) { return objects->wrap(rtForm(call)->IniFile()); },
            [](TOxalScriptCall &call) {
                TOxalRTFormF *form = rtForm(call);
                form->SetIniFile(OxalScriptObjects::argumentObject(call, 0)
                                     ? OxalScriptArgs::object<TOxalScriptIniFile>(call, 0, "a TOxalIniFile")
                                     : nullptr);
                return TRTValue();
            })
        .addProperty(
            QStringLiteral("property BaseForm: TForm"),
            [objects](TOxalScriptCall &call) { return objects->wrap(rtForm(call)->BaseForm()); },
            [](TOxalScriptCall &call) {
                TOxalRTFormF *form = rtForm(call);
                form->SetBaseForm(OxalScriptObjects::argumentObject(call, 0)
                                      ? OxalScriptArgs::object<QWidget>(call, 0, "a form")
                                      : nullptr);
                return TRTValue();
            })
        .addMethod(QStringLiteral("procedure Create_DataSB"),
                   [](TOxalScriptCall &call) {
                       rtForm(call)->Create_DataSB();
                       return TRTValue();
                   })
        .addMethod(QStringLiteral("procedure Create_Actpanel(Attr: Integer)"), [](TOxalScriptCall &call) {
            rtForm(call)->Create_Actpanel(rtInteger(call, 0));
            return TRTValue();
        });
}

void addIntegerProperty(TOxalScriptClass &cls, const char *name, int TOxalRTFormF::*field)
{
    cls.addProperty(
        QStringLiteral("property %1: Integer").arg(QLatin1String(name)),
        [field](TOxalScriptCall &call) { return TRTValue(rtForm(call)->*field); },
        [field](TOxalScriptCall &call) {
            rtForm(call)->*field = rtInteger(call, 0);
            return TRTValue();
        });
}

void declareLayoutState(TOxalScriptClass &cls)
{
    addIntegerProperty(cls, "LastX", &TOxalRTFormF::LastX);
    addIntegerProperty(cls, "LastY", &TOxalRTFormF::LastY);
    addIntegerProperty(cls, "LabWDiff", &TOxalRTFormF::LabWDiff);
    cls.addProperty(QStringLiteral("property IniSection: string"),
                    [](TOxalScriptCall &call) { return TRTValue(rtForm(call)->IniSection); },
                    [](TOxalScriptCall &call) {
                        rtForm(call)->IniSection = rtText(call, 0);
                        return TRTValue();
                    });
}

// A row member: owner, caption and width, then integers with Attr last.
template <class Control, class... Integers>
using TRowMaker = Control *(TOxalRTFormF::*)(QWidget *, const QString &, int, Integers...);

template <class Control, class... Integers, size_t... Positions>
Control *rtMakeRow(TOxalRTFormF &form, TRowMaker<Control, Integers...> make, QWidget *owner,
                   const TOxalScriptCall &call, std::index_sequence<Positions...>)
{
    return (form.*make)(owner, rtText(call, 1), rtInteger(call, 2), rtInteger(call, int(3 + Positions))...);
}

// The control a row gives back is the script's to free; its row is the owner's.
template <class Control, class... Integers>
void addRowMember(TOxalScriptClass &cls, const TObjectsPtr &objects, const char *declaration,
                  TRowMaker<Control, Integers...> make)
{
    cls.addMethod(QLatin1String(declaration), [objects, make](TOxalScriptCall &call) {
        TOxalRTFormF *form = rtForm(call);
        QWidget *owner = OxalScriptArgs::object<QWidget>(call, 0, "the control that holds the row");
        Control *control = rtMakeRow(*form, make, owner, call, std::index_sequence_for<Integers...>{});
        return objects->adopt(control, false);
    });
}

void declareRows(TOxalScriptClass &cls, const TObjectsPtr &objects)
{
    addRowMember(cls, objects,
                 "function Create_DatePanel(AOwner: TComponent; ACaption: string; AWidth: Integer; "
                 "Attr: Integer = 0): TOxalDateEdit",
                 &TOxalRTFormF::Create_DatePanel);
    addRowMember(cls, objects,
                 "function Create_NumPanel(AOwner: TComponent; ACaption: string; AWidth: Integer; DecNum: Integer; "
                 "Attr: Integer = 0): TOxalNumEdit",
                 &TOxalRTFormF::Create_NumPanel);
    addRowMember(cls, objects,
                 "function Create_EditPanel(AOwner: TComponent; ACaption: string; AWidth: Integer; "
                 "Attr: Integer = 0): TOxalEdit",
                 &TOxalRTFormF::Create_EditPanel);
    addRowMember(cls, objects,
                 "function Create_ComboPanel(AOwner: TComponent; ACaption: string; AWidth: Integer; "
                 "Attr: Integer = 0): TOxalComboBox",
                 &TOxalRTFormF::Create_ComboPanel);
    addRowMember(cls, objects,
                 "function Create_EditWBtnPanel(AOwner: TComponent; ACaption: string; AWidth: Integer; "
                 "Attr: Integer = 0): TOxalEditWBtn",
                 &TOxalRTFormF::Create_EditWBtnPanel);
    addRowMember(cls, objects,
                 "function Create_MemoPanel(AOwner: TComponent; ACaption: string; AWidth, AHeight: Integer; "
                 "Attr: Integer = 0): TOxalMemo",
                 &TOxalRTFormF::Create_MemoPanel);
    cls.addMethod(QStringLiteral("function IsError_InDate_ActControl: Boolean"),
                  [](TOxalScriptCall &call) { return TRTValue(rtForm(call)->IsError_InDate_ActControl()); });
}

// A member that works on the dialog's settings file and section.
using TIniBody = std::function<TRTValue(TOxalIniFile &ini, const QString &section, TOxalScriptCall &call)>;

void addIniMember(TOxalScriptClass &cls, const QString &declaration, TIniBody body)
{
    cls.addMethod(declaration, [body](TOxalScriptCall &call) {
        TOxalRTFormF *form = rtForm(call);
        return Oxal_IniGuarded([&] { return body(form->Ini(), form->IniSection, call); });
    });
}

// A member of the dialog itself that needs its settings file.
void addFormIniMember(TOxalScriptClass &cls, const char *declaration, std::function<void(TOxalRTFormF &)> body)
{
    cls.addMethod(QLatin1String(declaration), [body](TOxalScriptCall &call) {
        TOxalRTFormF *form = rtForm(call);
        return Oxal_IniGuarded([&] {
            body(*form);
            return TRTValue();
        });
    });
}

void declarePlace(TOxalScriptClass &cls)
{
    cls.addMethod(QStringLiteral("procedure ReadPosSizeVars_FromIni(var T, L, CW, CH: Integer)"),
                  [](TOxalScriptCall &call) {
                      int top = 0, left = 0, clientWidth = 0, clientHeight = 0;
                      rtForm(call)->ReadPosSizeVars_FromIni(top, left, clientWidth, clientHeight);
                      call.argRef(0) = TRTValue(top);
                      call.argRef(1) = TRTValue(left);
                      call.argRef(2) = TRTValue(clientWidth);
                      call.argRef(3) = TRTValue(clientHeight);
                      return TRTValue();
                  });
    addFormIniMember(cls, "procedure ReadSize_FromIni", [](TOxalRTFormF &form) { form.ReadSize_FromIni(); });
    addFormIniMember(cls, "procedure ReadPos_FromIni", [](TOxalRTFormF &form) { form.ReadPos_FromIni(); });
    addFormIniMember(cls, "procedure ReadPosSize_FromIni", [](TOxalRTFormF &form) { form.ReadPosSize_FromIni(); });
    addFormIniMember(cls, "procedure WritePosSize_ToIni", [](TOxalRTFormF &form) { form.WritePosSize_ToIni(); });
}

// The plain writers and readers of one type of value, declared as
// "procedure <name>(ident: string; v: <type>)" and
// "function <name>(ident: string; dv: <type>): <type>".
using TValueWrite = std::function<void(TOxalIniFile &, const QString &section, const QString &ident, const TRTValue &)>;
using TValueRead =
    std::function<TRTValue(TOxalIniFile &, const QString &section, const QString &ident, const TRTValue &fallback)>;

void addValueWriter(TOxalScriptClass &cls, const char *name, const char *type, TValueWrite write)
{
    const QString declaration =
        QStringLiteral("procedure %1(ident: string; v: %2)").arg(QLatin1String(name), QLatin1String(type));
    addIniMember(cls, declaration, [write](TOxalIniFile &ini, const QString &s, TOxalScriptCall &c) {
        write(ini, s, rtText(c, 0), c.arg(1));
        return TRTValue();
    });
}

void addValueReader(TOxalScriptClass &cls, const char *name, const char *type, TValueRead read)
{
    const QString declaration =
        QStringLiteral("function %1(ident: string; dv: %2): %2").arg(QLatin1String(name), QLatin1String(type));
    addIniMember(cls, declaration, [read](TOxalIniFile &ini, const QString &s, TOxalScriptCall &c) {
        return read(ini, s, rtText(c, 0), c.arg(1));
    });
}

void declarePlainValues(TOxalScriptClass &cls)
{
    addValueWriter(cls, "IniWriteInteger", "Integer",
                   [](auto &ini, auto &s, auto &k, auto &v) { ini.WriteInteger(s, k, qint32(v.toInteger())); });
    addValueReader(cls, "IniReadInteger", "Integer", [](auto &ini, auto &s, auto &k, auto &d) {
        return TRTValue(ini.ReadInteger(s, k, qint32(d.toInteger())));
    });
    addValueReader(cls, "IniReadDefInteger", "Integer", [](auto &ini, auto &s, auto &k, auto &d) {
        return TRTValue(ini.ReadDefInteger(s, k, qint32(d.toInteger())));
    });
    addValueWriter(cls, "IniWriteString", "string",
                   [](auto &ini, auto &s, auto &k, auto &v) { ini.WriteString(s, k, v.toString()); });
    addValueReader(cls, "IniReadString", "string",
                   [](auto &ini, auto &s, auto &k, auto &d) { return TRTValue(ini.ReadString(s, k, d.toString())); });
    addValueReader(cls, "IniReadDefString", "string", [](auto &ini, auto &s, auto &k, auto &d) {
        return TRTValue(ini.ReadDefString(s, k, d.toString()));
    });
    addValueWriter(cls, "iniWriteFloat", "Double",
                   [](auto &ini, auto &s, auto &k, auto &v) { ini.WriteFloat(s, k, v.toDouble()); });
    addValueReader(cls, "IniReadFloat", "Double",
                   [](auto &ini, auto &s, auto &k, auto &d) { return TRTValue(ini.ReadFloat(s, k, d.toDouble())); });
    addValueWriter(cls, "iniWriteBool", "Boolean",
                   [](auto &ini, auto &s, auto &k, auto &v) { ini.WriteBool(s, k, v.toBoolean()); });
    addValueReader(cls, "IniReadBool", "Boolean",
                   [](auto &ini, auto &s, auto &k, auto &d) { return TRTValue(ini.ReadBool(s, k, d.toBoolean())); });
    addValueReader(cls, "IniReadDefBool", "Boolean", [](auto &ini, auto &s, auto &k, auto &d) {
        return TRTValue(ini.ReadDefboolean(s, k, d.toBoolean()));
    });
}

THowUseRange rtRangeMode(const TOxalScriptCall &call, int index)
{
    const qint64 mode = call.arg(index).toInteger();
    if (mode < oxalptBetween || mode > oxalptIsNull)
        throw TOxalScriptRuntimeError(
            QStringLiteral("%1 is no range mode (0 between, 1 not between, 2 empty)").arg(mode),
            QStringLiteral("ERangeError"));
    return THowUseRange(mode);
}

void declareDates(TOxalScriptClass &cls)
{
    addValueWriter(cls, "IniWriteDate", "TDateTime",
                   [](auto &ini, auto &s, auto &k, auto &v) { ini.WriteDate(s, k, v.toDouble()); });
    addValueReader(cls, "IniReadDate", "TDateTime", [](auto &ini, auto &s, auto &k, auto &d) {
        return TRTValue::dateTime(ini.ReadDate(s, k, d.toDouble()));
    });
    addValueWriter(cls, "IniWriteTime", "TDateTime",
                   [](auto &ini, auto &s, auto &k, auto &v) { ini.WriteTime(s, k, v.toDouble()); });
    addValueReader(cls, "IniReadTime", "TDateTime", [](auto &ini, auto &s, auto &k, auto &d) {
        return TRTValue::dateTime(ini.ReadTime(s, k, d.toDouble()));
    });
    addValueWriter(cls, "IniWriteDateTime", "TDateTime",
                   [](auto &ini, auto &s, auto &k, auto &v) { ini.WriteDateTime(s, k, v.toDouble()); });
    addValueReader(cls, "IniReadDateTime", "TDateTime", [](auto &ini, auto &s, auto &k, auto &d) {
        return TRTValue::dateTime(ini.ReadDateTime(s, k, d.toDouble()));
    });
    addIniMember(cls, QStringLiteral("procedure IniWriteDatePair(ident: string; v1, v2: TDateTime)"),
                 [](TOxalIniFile &ini, const QString &s, TOxalScriptCall &c) {
                     ini.WriteDatePair(s, rtText(c, 0), rtDate(c, 1), rtDate(c, 2));
                     return TRTValue();
                 });
    addIniMember(cls,
                 QStringLiteral("procedure IniReadDatePair(Ident: string; dv1, dv2: TDateTime; var v1, v2: TDateTime)"),
                 [](TOxalIniFile &ini, const QString &s, TOxalScriptCall &c) {
                     TDateTime first = 0, second = 0;
                     ini.ReadDatePair(s, rtText(c, 0), rtDate(c, 1), rtDate(c, 2), first, second);
                     c.argRef(3) = TRTValue::dateTime(first);
                     c.argRef(4) = TRTValue::dateTime(second);
                     return TRTValue();
                 });
    addIniMember(cls, QStringLiteral("procedure IniWriteDateFromTo(Ident: string; AC: TWinControl)"),
                 [](TOxalIniFile &ini, const QString &s, TOxalScriptCall &c) {
                     auto *range = OxalScriptArgs::object<TOxalDateFromTo>(c, 1, "a date range");
                     ini.WriteDateFromTo(s, rtText(c, 0), range->Values());
                     return TRTValue();
                 });
    addIniMember(cls,
                 QStringLiteral("procedure IniReadDateFromTo(Ident: string; AC: TWinControl; dv1, dv2: TDateTime; "
                                "dv3: Integer)"),
                 [](TOxalIniFile &ini, const QString &s, TOxalScriptCall &c) {
                     auto *range = OxalScriptArgs::object<TOxalDateFromTo>(c, 1, "a date range");
                     TOxalDateRangeValues values;
                     ini.ReadDateFromTo(s, rtText(c, 0), values, rtDate(c, 2), rtDate(c, 3), rtRangeMode(c, 4));
                     range->SetDateFrom(values.DateFrom);
                     range->SetDateTo(values.DateTo);
                     range->SetHowUseRange(values.HowUseRange);
                     return TRTValue();
                 });
}

void declareMultiValues(TOxalScriptClass &cls, const TObjectsPtr &objects)
{
    cls.addMethod(
           QStringLiteral("procedure IniWriteMultiVal(Ctrls: array of TObject; Names: array of string; "
                          "UseObjVal: Boolean = False)"),
           [objects](TOxalScriptCall &call) {
               TOxalRTFormF *form = rtForm(call);
               const QList<QWidget *> controls = rtControls(call, 0, objects);
               return Oxal_IniGuarded([&] {
                   form->IniWriteMultiVal(controls, rtNames(call, 1), rtFlag(call, 2));
                   return TRTValue();
               });
           })
        .addMethod(QStringLiteral("procedure IniReadMultiVal(Ctrls: array of TObject; Names: array of string; "
                                  "DefVals: array of Variant; UseObjVal: Boolean = False)"),
                   [objects](TOxalScriptCall &call) {
                       TOxalRTFormF *form = rtForm(call);
                       const QList<QWidget *> controls = rtControls(call, 0, objects);
                       return Oxal_IniGuarded([&] {
                           form->IniReadMultiVal(controls, rtNames(call, 1), rtVariants(call, 2), rtFlag(call, 3));
                           return TRTValue();
                       });
                   });
}

} // namespace

void Oxal_DeclareRTForm(TOxalScript &script)
{
    const TObjectsPtr objects = TOxalScriptObjects::of(script);
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalRTFormF"), QStringLiteral("TForm"));
    OxalStdClasses::addCreate(cls, objects, [](QWidget *owner) { return new TOxalRTFormF(owner); });
    objects->mapClass(&TOxalRTFormF::staticMetaObject, QStringLiteral("TOxalRTFormF"));
    declareLayoutState(cls);
    declareParts(cls, objects);
    declareRows(cls, objects);
    declarePlace(cls);
    declarePlainValues(cls);
    declareDates(cls);
    declareMultiValues(cls, objects);
}
