#include "Oxal_ApplRtii.h"

#include "Oxal_ApplParts.h"
#include "Oxal_RTFormRtii.h"
#include "Oxal_ScriptIniFile.h"

#include <Oxal_ApplLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptObjects.h>

void OxalAppl::declareConstants(TOxalScript &script)
{
    const std::pair<const char *, int> kinds[] = {
        {"mtaWarning", mkWarning},         {"mtaError", mkStop},    {"mtaInformation", mkInformation},
        {"mtaConfirmation", mkQuestion},   {"mtaCustom", mkNoIcon},
    };
    for (const auto &[name, kind] : kinds)
        script.addConstant(QLatin1String(name), TOxalScriptValue(kind));
    script.addConstant(QStringLiteral("MagicDate"), TOxalScriptValue::dateTime(MagicDate));
}

void TOxal_Appl_Functions::declare(TOxalScript &script) const
{
    const OxalAppl::TObjectsPtr objects = TOxalScriptObjects::of(script);
    OxalAppl::declareConstants(script);
    OxalAppl::declareFunctions(script, objects);
    OxalAppl::declareFileFunctions(script);
    OxalAppl::declareListsEditsAndMenus(script, objects);
    OxalAppl::declareApplInfo(script, objects);
    OxalAppl::declareCustomDateEditAndMemo(script, objects);
    OxalAppl::declareXlsReport(script, objects);
    OxalAppl::declareDateEdit(script, objects);
    OxalAppl::declareComboBox(script, objects);
    OxalAppl::declareEditsAndButton(script, objects);
    Oxal_DeclareIniFileClass(script);
    OxalAppl::declareLabel(script, objects);
    Oxal_DeclareRTForm(script);
}
