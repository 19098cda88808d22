// The automatic new document: the installation's selection script picks
// the type of a new document for the cases of one customer.

#include "Vell_OneCaseAutoDocsF.h"

#include "Vell_CIMemoScript.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptModules.h>

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

void showScriptError(const TOxalScript &script)
{
    OxalMessageDlg(u"Σφάλμα στο Script:<br>"_s + script.error().text(), mkStop, {Oxal_MsgOKCaption()}, 1);
}

} // namespace

void TOneCaseAutoDocsF::AutoNewAutoDocLExecute()
{
    if (CaseID <= 0 || CustID != ScriptCustomer)
        return;
    if (!RightScriptIsLoaded && !loadScript())
        return;
    prepareScript();
    if (!TheScript.compile() || !TheScript.execute()) {
        showScriptError(TheScript);
        return;
    }
    const TOxalScriptValue chosen = TheScript.call(u"Select_Template"_s);
    if (!TheScript.error().isEmpty()) {
        showScriptError(TheScript);
        return;
    }
    const int typeId = int(chosen.toInteger());
    if (typeId > 0)
        openComposer(AutoNewAutoDocL, false, -1, CaseID, typeId);
}

// The script is read from the application folder only, under its fixed
// name; a missing file may be put there and the action tried again.
bool TOneCaseAutoDocsF::loadScript()
{
    const QString path = (Appl_Info ? Appl_Info->FilesInfo->Appl_Path : QString()) + ScriptFileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        OxalMessageDlg(u"Δεν βρέθηκε το αρχείο:<br>"_s + path, mkWarning, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
    ScriptText = QString::fromUtf8(file.readAll());
    RightScriptIsLoaded = true;
    return true;
}

void TOneCaseAutoDocsF::prepareScript()
{
    TheScript.clear();
    TheScript.setDialect(u"PascalScript"_s);
    Oxal_AddRegisteredModules(TheScript);
    TheScript.addFunction(u"function GET_CASE_FIELDVALUEs(FldName:String):variant"_s,
                          [this](TOxalScriptCall &call) { return caseFieldValue(call.arg(0).toString()); });
    TheScript.addFunction(Vell_CIMemoScriptDeclaration,
                          [this](TOxalScriptCall &call) { return Vell_ScriptFromCIMemo(CaseMemo, call); });
    TheScript.setSource(ScriptText);
}

// A column of the open case, by name; the script never reaches the database.
TOxalScriptValue TOneCaseAutoDocsF::caseFieldValue(const QString &name) const
{
    const TOxalField *field = YpQ->isActive() ? YpQ->findField(name) : nullptr;
    if (!field)
        throw TOxalScriptRuntimeError(u"Δεν υπάρχει το πεδίο %1 στην Υπόθεση"_s.arg(name));
    return OxalScriptData::fromVariant(field->value());
}
