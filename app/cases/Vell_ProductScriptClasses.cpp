// The program's objects that every script reaches: the application
// information, the windows' classes with the members scripts use, and the
// data module, each answered from the running program.
#include "Vell_ProductScriptModule.h"

#include "Vell_BaseYpRec.h"
#include "Vell_DunmereScriptClass.h"
#include "Vell_OneEnCustomF.h"
#include "Vell_YpEnF.h"
#include "Vell_YpRec.h"

#include <Oxal_ApplLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptObjects.h>
#include <Vell_DataMod.h>
#include <Vell_FormF.h>
#include <Vell_OneRecF.h>

#include <QAction>
#include <QString>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using TObjectsPtr = std::shared_ptr<TOxalScriptObjects>;
using TFolder = QString TFiles_Info::*;

void declareApplInfo(TOxalScript &script)
{
    TOxalScriptClass &cls = script.addClass(u"TVell_ApplInfo"_s, u"TOxal_ApplInfo"_s);
    const std::pair<const char *, TFolder> folders[] = {
        {"APPL_PATH", &TFiles_Info::Appl_Path},         {"TEMP_PATH", &TFiles_Info::Temp_Path},
        {"XLSTEMPL_PATH", &TFiles_Info::XLSTempl_Path}, {"RTFTEMPL_PATH", &TFiles_Info::RtfTempl_Path},
        {"SQL_PATH", &TFiles_Info::Sql_Path},           {"EXENAME", &TFiles_Info::ExeName},
        {"LOCAL_PATH", &TFiles_Info::Local_Path},       {"PRIVATE_PATH", &TFiles_Info::Private_Path},
    };
    for (const auto &[name, folder] : folders) {
        cls.addProperty(u"property %1: string"_s.arg(QLatin1String(name)), [folder](TOxalScriptCall &) {
            return TOxalScriptValue(Appl_Info && Appl_Info->FilesInfo ? (*Appl_Info->FilesInfo).*folder : QString());
        });
    }
    cls.addProperty(u"property CONNECTED_USERID: Integer"_s,
                    [](TOxalScriptCall &) { return TOxalScriptValue(User_Info ? User_Info->User_id : 0); });
    // The members read the program's objects; the value only has to be assigned.
    static char applicationInformation = 0;
    script.addVariable(u"ZephInfo"_s, u"TVell_ApplInfo"_s, TOxalScriptValue::object(&applicationInformation, &cls));
}

void declareDataModule(TOxalScript &script, const TObjectsPtr &objects)
{
    const TOxalScriptClass &cls = script.addClass(u"TVell_DM"_s, u"TOxal_ClientKbm_DM"_s);
    objects->mapClass(&TVell_DM::staticMetaObject, u"TVell_DM"_s);
    TVell_DM *module = Vell_DM();
    // Without a data module (before login) the variable is a nil object.
    script.addVariable(u"Vell_DM"_s, u"TVell_DM"_s,
                       module ? objects->wrap(module) : TOxalScriptValue::object(nullptr, &cls));
}

template <class Window, class Child>
TOxalScriptHandler childOf(const TObjectsPtr &objects, Child *Window::*member)
{
    return [objects, member](TOxalScriptCall &call) {
        Child *child = OxalScriptObjects::target<Window>(call)->*member;
        return child ? objects->wrap(child) : TOxalScriptValue::null();
    };
}

// A property of a class another module declares has that type when the
// module came first, else TObject: declaring the class here would cut it off
// from its ancestors.
QString propertyOf(const TOxalScript &script, const char *name, const char *typeName)
{
    const QString type = QLatin1String(typeName);
    return u"property %1: %2"_s.arg(QLatin1String(name), script.findClass(type) ? type : u"TObject"_s);
}

template <class Value>
TOxalScriptHandler caseValue(Value TYpEnF::*member)
{
    return [member](TOxalScriptCall &call) { return TOxalScriptValue(OxalScriptObjects::target<TYpEnF>(call)->*member); };
}

void declareFormClasses(TOxalScript &script, const TObjectsPtr &objects)
{
    // The framework's grid form is a form: scripts reach the form's members.
    script.addClass(u"TOxalcxGridForm"_s, u"TForm"_s);
    script.addClass(u"TVell_FormF"_s, u"TOxalcxGridForm"_s)
        .addMethod(u"procedure Set_RT_MenuItemOnClick(Sender:TObject);"_s, [](TOxalScriptCall &call) {
            auto *item = qobject_cast<QAction *>(OxalScriptObjects::argumentObject(call, 0));
            if (item)
                OxalScriptObjects::target<TVell_FormF>(call)->Set_RT_MenuItemOnClick(item);
            return TOxalScriptValue();
        });
    TOneEnCustomF::Declare_ScriptClass(script);
    script.addClass(u"TVell_OneRecF"_s, u"TVell_FormF"_s)
        .addProperty(propertyOf(script, "RQ", "TOxalKbmClientQuery"), childOf(objects, &TVell_OneRecF::RQ));
    script.addClass(u"TBaseYpRecF"_s, u"TVell_OneRecF"_s);
    script.addClass(u"TYpRecF"_s, u"TBaseYpRecF"_s);
    script.addClass(u"TYpEnF"_s, u"TVell_OneRecF"_s)
        .addProperty(u"property MAINCUST_ID: Integer"_s, caseValue(&TYpEnF::yp_custid))
        .addProperty(u"property MAINANTI_ID: Integer"_s, caseValue(&TYpEnF::yp_antiid))
        .addProperty(u"property YP_ARC1: string"_s, caseValue(&TYpEnF::yp_arc1))
        .addProperty(u"property YP_ARC2: string"_s, caseValue(&TYpEnF::yp_arc2))
        .addProperty(u"property MAINANTI_NAME: string"_s, caseValue(&TYpEnF::yp_antiname))
        .addProperty(u"property MAINCUST_NAME: string"_s, caseValue(&TYpEnF::yp_custname))
        .addProperty(propertyOf(script, "ECOQ", "TOxalKbmClientQuery"), childOf(objects, &TYpEnF::EcoQ))
        .addProperty(propertyOf(script, "RELQ", "TOxalKbmClientQuery"), childOf(objects, &TYpEnF::RelQ))
        .addProperty(propertyOf(script, "TOOLSPM", "TOxalPopupMenu"), childOf(objects, &TYpEnF::ToolsPopup));
    // Nearest classes first: a window is of its own class before its ancestors'.
    objects->mapClass(&TVell_FormF::staticMetaObject, u"TVell_FormF"_s);
    objects->mapClass(&TVell_OneRecF::staticMetaObject, u"TVell_OneRecF"_s);
    objects->mapClass(&TBaseYpRecF::staticMetaObject, u"TBaseYpRecF"_s);
    objects->mapClass(&TYpRecF::staticMetaObject, u"TYpRecF"_s);
    objects->mapClass(&TYpEnF::staticMetaObject, u"TYpEnF"_s);
}

} // namespace

void TFunctions::declareClasses(TOxalScript &script)
{
    const TObjectsPtr objects = TOxalScriptObjects::of(script);
    declareApplInfo(script);
    declareFormClasses(script, objects);
    Vell_DeclareDunmereClass(script);
    declareDataModule(script, objects);
}
