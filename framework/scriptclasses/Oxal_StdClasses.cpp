#include "Oxal_StdClasses.h"

#include "Oxal_ScriptData.h"
#include "Oxal_ScriptObjects.h"
#include "Oxal_ScriptStrings.h"
#include "Oxal_StdClassesParts.h"

#include <Oxal_ColorNames.h>
#include <Oxal_Colors.h>
#include <Oxal_Script.h>

void TOxalStdClasses_Module::declare(TOxalScript &script) const
{
    const std::shared_ptr<TOxalScriptObjects> objects = TOxalScriptObjects::of(script);
    OxalStdClasses::declareTypes(script);
    OxalScriptStrings::declare(script);
    OxalStdClasses::declareComponents(script, objects);
    OxalStdClasses::declareForms(script, objects);
    OxalStdClasses::declareStdCtrls(script, objects);
    OxalStdClasses::declareMenus(script, objects);
    OxalScriptData::declare(script, objects);
}

TOxalScriptValue Oxal_ScriptObject(TOxalScript &script, QObject *object)
{
    return TOxalScriptObjects::of(script)->wrap(object);
}

namespace OxalStdClasses {

void declareTypes(TOxalScript &script)
{
    for (const char *declaration : {
             "TColor = Integer",
             "TModalResult = Integer",
             "TNotifyEvent = procedure(Sender: TObject)",
             "TAlign = (alNone, alTop, alBottom, alLeft, alRight, alClient)",
             "TCloseAction = (caNone, caHide, caFree, caMinimize)",
             "TCloseEvent = procedure(Sender: TObject; var Action: TCloseAction)",
             "TCloseQueryEvent = procedure(Sender: TObject; var CanClose: Boolean)",
             "TPosition = (poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, "
             "poDesktopCenter, poMainFormCenter, poOwnerFormCenter)",
             "TFormBorderStyle = (bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)",
             "TBorderIcon = (biSystemMenu, biMinimize, biMaximize, biHelp)",
             "TBorderIcons = set of TBorderIcon",
             "TScrollStyle = (ssNone, ssHorizontal, ssVertical, ssBoth)",
             "TComboBoxStyle = (csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)",
             "TFontStyle = (fsBold, fsItalic, fsUnderline, fsStrikeOut)",
             "TFontStyles = set of TFontStyle",
         })
        script.addType(QLatin1String(declaration));
    for (const QString &name : Oxal_ColorNames()) {
        TColor color = 0;
        Oxal_IdentToColor(name, color);
        script.addConstant(name, TOxalScriptValue(qint64(color)));
    }
    for (const char *name : {"EInvalidOperation", "EListError", "EMenuError"})
        script.addClass(QLatin1String(name), QStringLiteral("Exception"));
}

} // namespace OxalStdClasses
