// TOxal_KbmMemRecSet in scripts: a record set built row by row and written
// through the server.
#include "Oxal_KbmDbParts.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmMemRecSet.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>

#include <QPointer>

namespace {

using TKbmRecSetValue = TOxalScriptValue;

// What a script's record set points to; Free ends the set, and its data
// module must outlive every use.
struct TKbmRecSetHandle
{
    QPointer<TOxal_ClientKbm_DM> module;
    std::unique_ptr<TOxal_KbmMemRecSet> set;
};

TOxal_KbmMemRecSet &kbmRecSet(const TOxalScriptCall &call)
{
    auto *handle = static_cast<TKbmRecSetHandle *>(call.self);
    if (!handle || !handle->set || !handle->module)
        throw TOxalScriptRuntimeError(QStringLiteral("Access violation: the record set no longer exists"),
                                      QStringLiteral("EAccessViolation"));
    return *handle->set;
}

int kbmRecSetInt(const TOxalScriptCall &call, int index, int fallback)
{
    return index < call.count() ? int(call.arg(index).toInteger()) : fallback;
}

// The header row, edited when there is one and appended otherwise.
void kbmRecSetParams(TOxal_KbmMemRecSet &set, const TOxalScriptCall &call)
{
    TOxalKbmClientQuery &header = set.SetQ();
    OxalScriptData::check(header, header.isEmpty() ? header.append() : header.edit());
    set.SetParams(call.arg(0).toString(), kbmRecSetInt(call, 1, 0), kbmRecSetInt(call, 2, 0), kbmRecSetInt(call, 3, 0),
                  kbmRecSetInt(call, 4, 0), kbmRecSetInt(call, 5, 0), kbmRecSetInt(call, 6, 0));
    set.Fill_SetRecord();
    OxalScriptData::check(header, header.post());
}

} // namespace

namespace OxalKbmDb {

void declareRecSet(TOxalScript &script)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxal_KbmMemRecSet"));
    const TOxalScriptClass *setClass = &cls;
    cls.addMethod(QStringLiteral("constructor create(ADataModule: TOxal_ClientKbm_DM)"), [setClass](TOxalScriptCall &call) {
        auto *module = qobject_cast<TOxal_ClientKbm_DM *>(OxalScriptObjects::argumentObject(call, 0));
        if (!module)
            throw TOxalScriptRuntimeError(QStringLiteral("TOxal_KbmMemRecSet.create needs the data module"),
                                          QStringLiteral("EInvalidCast"));
        auto handle = std::make_shared<TKbmRecSetHandle>();
        handle->module = module;
        OxalScriptData::run([&] { handle->set = std::make_unique<TOxal_KbmMemRecSet>(*module); });
        void *pointer = handle.get();
        return TKbmRecSetValue::object(pointer, setClass, std::move(handle));
    });
    cls.addMethod(QStringLiteral("procedure Free"), [](TOxalScriptCall &call) {
        kbmRecSet(call);
        static_cast<TKbmRecSetHandle *>(call.self)->set.reset();
        return TKbmRecSetValue();
    });
    cls.addMethod(QStringLiteral("procedure SetParams(ADescr: string; ARecType: Integer; Attr: Integer = 0; "
                                 "AUserIns: Integer = 0; ACateg: Integer = 0; AOwner: Integer = 0; ADept: Integer = 0)"),
                  [](TOxalScriptCall &call) {
                      TOxal_KbmMemRecSet &set = kbmRecSet(call);
                      OxalScriptData::run([&] { kbmRecSetParams(set, call); });
                      return TKbmRecSetValue();
                  });
    cls.addMethod(QStringLiteral("procedure Add_DetailRecord(ARec: Integer; ARecType: Integer = 0; AAttr: Integer = 1)"),
                  [](TOxalScriptCall &call) {
                      TOxal_KbmMemRecSet &set = kbmRecSet(call);
                      OxalScriptData::run([&] {
                          set.Add_DetailRecord(kbmRecSetInt(call, 0, 0), kbmRecSetInt(call, 1, 0), kbmRecSetInt(call, 2, 1));
                          OxalScriptData::check(set.DetSetQ(), set.DetSetQ().state() == TOxalDataSetState::Browse);
                      });
                      return TKbmRecSetValue();
                  });
    cls.addMethod(QStringLiteral("function Write2Disk(var AMsg: string): Boolean"), [](TOxalScriptCall &call) {
        TOxal_KbmMemRecSet &set = kbmRecSet(call);
        QString message;
        bool written = false;
        OxalScriptData::run([&] { written = set.Write2Disk(message); });
        call.argRef(0) = TKbmRecSetValue(message);
        return TKbmRecSetValue(written);
    });
    cls.addProperty(QStringLiteral("property SetID: Integer"),
                    [](TOxalScriptCall &call) { return TKbmRecSetValue(kbmRecSet(call).SetID()); });
    cls.addProperty(QStringLiteral("property Recs: Integer"),
                    [](TOxalScriptCall &call) { return TKbmRecSetValue(kbmRecSet(call).Recs()); });
}

} // namespace OxalKbmDb
