#include "Oxal_ApplParts.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_ImageList.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptObjects.h>

// Appl_Info of scripts answers from the program's application information as
// it is at the time of each call.
namespace {
namespace applInfo {

using TInfoValue = TOxalScriptValue;

TOxal_ApplInfo &info()
{
    if (!Appl_Info)
        throw TOxalScriptRuntimeError(QStringLiteral("The application information is not available"));
    return *Appl_Info;
}

TInfoValue workArrayElement(const TOxalScriptCall &call)
{
    const qint64 index = call.arg(0).toInteger();
    TOxal_ApplInfo &application = info();
    if (index < 0 || index >= qint64(application.Var_Arr.size()))
        throw TOxalScriptRuntimeError(
            QStringLiteral("Var_Arr index out of bounds (%1); it runs from 0 to %2")
                .arg(index)
                .arg(application.Var_Arr.size() - 1),
            QStringLiteral("ERangeError"));
    return OxalScriptData::fromVariant(application.Var_Arr[size_t(index)]);
}

TInfoValue formattedDate(const TOxalScriptCall &call)
{
    const TDateTime date = call.arg(0).toDouble();
    if (date == 0)
        return TInfoValue(QString());
    const QString format = call.count() > 1 ? call.arg(1).toString() : QString();
    return TInfoValue(Oxal_FormatDateTime(format.isEmpty() ? info().DateFormat : format, date));
}

using TFolderField = QString TFiles_Info::*;

void addFolder(TOxalScriptClass &cls, const char *name, TFolderField field)
{
    cls.addProperty(QStringLiteral("property %1: string").arg(QLatin1String(name)), [field](TOxalScriptCall &) {
        const TFiles_Info *files = info().FilesInfo.get();
        return TInfoValue(files ? files->*field : QString());
    });
}

void declareFolders(TOxalScriptClass &cls)
{
    const std::pair<const char *, TFolderField> folders[] = {
        {"FI_APPL_PATH", &TFiles_Info::Appl_Path},          {"FI_TEMP_PATH", &TFiles_Info::Temp_Path},
        {"FI_XLSTEMPL_PATH", &TFiles_Info::XLSTempl_Path},  {"FI_RTFTEMPL_PATH", &TFiles_Info::RtfTempl_Path},
        {"FI_SQL_PATH", &TFiles_Info::Sql_Path},            {"FI_EXENAME", &TFiles_Info::ExeName},
        {"FI_LOCAL_PATH", &TFiles_Info::Local_Path},        {"FI_PRIVATE_PATH", &TFiles_Info::Private_Path},
    };
    for (const auto &[name, field] : folders)
        addFolder(cls, name, field);
}

void declareMembers(TOxalScriptClass &cls, const OxalAppl::TObjectsPtr &objects)
{
    cls.addMethod(QStringLiteral("function Appl_NextNeg_ID: Integer"),
                  [](TOxalScriptCall &) { return TInfoValue(info().Appl_NextNeg_ID()); })
        .addMethod(QStringLiteral("function Var_Arr(index: Integer): Variant"), workArrayElement)
        .addMethod(QStringLiteral("function FDate(ADate: TDateTime; Fmt: string = ''): string"), formattedDate)
        .addProperty(QStringLiteral("property Appl_MainImageList: TCustomImageList"),
                     [objects](TOxalScriptCall &) { return objects->wrap(info().Appl_MainImageList); })
        .addProperty(QStringLiteral("property Appl_BigImageList: TCustomImageList"),
                     [objects](TOxalScriptCall &) { return objects->wrap(info().Appl_BigImageList); })
        .addProperty(QStringLiteral("property AU_USER_ID: Integer"),
                     [](TOxalScriptCall &) { return TInfoValue(User_Info ? User_Info->User_id : 0); });
    declareFolders(cls);
}

} // namespace applInfo
} // namespace

void OxalAppl::declareApplInfo(TOxalScript &script, const TObjectsPtr &objects)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxal_ApplInfo"), QStringLiteral("TObject"));
    applInfo::declareMembers(cls, objects);
    // The members read the program's object; the value only has to be assigned.
    static char applicationInformation = 0;
    script.addVariable(QStringLiteral("Appl_Info"), QStringLiteral("TOxal_ApplInfo"),
                       TOxalScriptValue::object(&applicationInformation, &cls));
}
