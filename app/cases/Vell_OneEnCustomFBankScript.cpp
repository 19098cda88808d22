// The creditor script of an action card: chosen by the creditor the action's
// case works for, run on demand with the action's values as its variables.
#include "Vell_OneEnCustomF.h"

#include "Vell_OneEnClass.h"
#include "Vell_SelSubMenuF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <VellGlobals.h>
#include <Vell_FormScript.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int ChooserOnlyCreditor = 142;
constexpr int ChooserOnManyCreditor = 146;
const QString BankCodeStart = u"{{"_s;
const QString BankCodeEnd = u"}}"_s;
const QString NoBankTreeCode = u"000000000000000000"_s;

struct TCreditorChoice
{
    int code = -1;
    std::shared_ptr<TVell_FormScript> object;
};

// The result-exchange creditors by the sub-record's flags, then the case's
// external creditor when it has a stored script. The globals form hands out
// an object only for a code with a stored row, its source already read.
TCreditorChoice chooseCreditor(TVellGlobF &globals, const TEnSubRecInfo &subrec)
{
    TCreditorChoice choice;
    const int flagged = subrec.Is_Pravik ? int(VellCreditorPravik)
                        : subrec.Is_OtherDepCompany ? int(VellCreditorOtherDepCompany)
                        : subrec.Is_Marrowby ? int(VellCreditorMarrowby)
                                             : -1;
    if (flagged > 0)
        choice = {flagged, globals.Get_Needed_CreditorScript(flagged)};
    const int external = subrec.CCE_ExtCust;
    if (!TVellGlobF::Is_ExternalCreditorScriptCode(external))
        return choice;
    if (std::shared_ptr<TVell_FormScript> object = globals.Get_Needed_CreditorScript(external))
        choice = {external, std::move(object)};
    return choice;
}

// The variables the creditor script reads, declared before it compiles.
const std::pair<const char *, const char *> CreditorVariables[] = {
    {"HOSTFORM_ADDR", "Integer"},       {"BANKCODE", "string"},           {"BANKTREECODE", "string"},
    {"EN_MEMO", "string"},              {"CaseID", "Integer"},            {"Appl_SP_DP_Kata", "Boolean"},
    {"Appl_SP_DP_Ekdosh", "Boolean"},   {"Appl_SP_Succes_EAP", "Boolean"}, {"Appl_SP_Success_Exod", "Boolean"},
    {"Appl_SP_Paradosh_DP", "Boolean"}, {"Appl_SP_Epidosh_DP", "Boolean"}, {"Appl_Pravik_Code", "Integer"},
    {"Appl_Marrowby_Code", "Integer"},  {"EnCateg", "Integer"},           {"FormLeft", "Integer"},
    {"FormTop", "Integer"},             {"ThreadID", "Integer"},          {"ThreadDescr", "string"},
    {"Thread_AntiID", "Integer"},       {"Thread_AntiName", "string"},
};

// The cache has set the dialect and the source; clearing keeps them.
void declareCreditorScript(TVell_FormScript &object)
{
    TOxalScript &engine = object.Script;
    engine.clear();
    object.Objects = TOxalScriptObjects::of(engine);
    Oxal_AddRegisteredModules(engine);
    for (const auto &[name, type] : CreditorVariables)
        engine.addVariable(QString::fromLatin1(name), QString::fromLatin1(type));
}

} // namespace

void TOneEnCustomF::Load_and_Run_OneEn_Script()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!BaseEnClass || !globals)
        return;
    TOneEnClass &action = *BaseEnClass;
    action.EData.En_Memo = EnMemoEd->toPlainText();
    const QPoint at = mapToGlobal(QPoint(0, 0)) + QPoint(20, 20);
    action.SubRec_CheckNeeded();
    const TCreditorChoice choice = chooseCreditor(*globals, action.Subrec);
    BankScript = choice.object;
    if (!BankScript)
        return;
    if (BankScript->Tag == TVell_FormScript::Loaded)
        declareCreditorScript(*BankScript);
    if (choice.code == ChooserOnlyCreditor) {
        chooseBankCode(at);
        return;
    }
    const auto [bankCode, bankTreeCode] = bankCodeOf(choice.code, at);
    setCreditorVariables(bankCode, bankTreeCode, at);
    TOxalScript &engine = BankScript->Script;
    if (BankScript->Tag != TVell_FormScript::Compiled) {
        if (!engine.compile()) {
            OxalInfoMessage(engine.error().message);
            return;
        }
        BankScript->Tag = TVell_FormScript::Compiled;
    }
    engine.execute();
}

QString TOneEnCustomF::chooseBankCode(const QPoint &at)
{
    const QString code = Vell_SelectSubEnType(at, *BaseEnClass);
    if (!code.isEmpty())
        UsrStr1Ed->setText(BankCodeStart + code + BankCodeEnd + (Appl_Info ? Appl_Info->Inp_Arr[1].toString() : QString()));
    return code;
}

// The user string as the card shows it, where the chooser writes the code.
std::pair<QString, QString> TOneEnCustomF::bankCodeOf(int creditorCode, const QPoint &at)
{
    const QString userText = UsrStr1Ed->text();
    const qsizetype start = userText.indexOf(BankCodeStart);
    const qsizetype end = userText.indexOf(BankCodeEnd);
    if (start >= 0 && end >= 0) {
        const qsizetype from = start + BankCodeStart.size();
        return {userText.mid(from, std::max<qsizetype>(0, end - from)), QString()};
    }
    const QList<TExtCustEnType> &entries = BaseEnClass->Subrec.CustSubEnTypes;
    if (entries.size() == 1)
        return {entries.constFirst().CustCode, entries.constFirst().TreeCode};
    if (entries.size() > 1 && creditorCode == ChooserOnManyCreditor) {
        const QString chosen = chooseBankCode(at);
        if (!chosen.isEmpty())
            return {chosen, QString()};
    }
    return {QString(), NoBankTreeCode};
}

void TOneEnCustomF::setCreditorVariables(const QString &bankCode, const QString &bankTreeCode, const QPoint &at)
{
    TOxalScript &engine = BankScript->Script;
    const TOneEnClass &action = *BaseEnClass;
    const TEnSubRecInfo &subrec = action.Subrec;
    const int pravikCode = subrec.Pravik_ActionCode == 0 && subrec.OtherDepCompany_ActionCode != 0
                               ? subrec.OtherDepCompany_ActionCode
                               : subrec.Pravik_ActionCode;
    // The object itself: an integer variable takes an object as its full
    // reference, where a number would be cut to 32 bits.
    engine.setVariable(u"HOSTFORM_ADDR"_s, TOxalScriptObjects::of(engine)->wrap(this));
    engine.setVariable(u"BANKCODE"_s, bankCode);
    engine.setVariable(u"BANKTREECODE"_s, bankTreeCode);
    engine.setVariable(u"EN_MEMO"_s, action.EData.En_Memo);
    engine.setVariable(u"CaseID"_s, action.EData.En_Ypoth);
    // The sub-record keeps no flags of the special procedures; they stay false.
    for (const char *flag : {"Appl_SP_DP_Kata", "Appl_SP_DP_Ekdosh", "Appl_SP_Succes_EAP", "Appl_SP_Success_Exod",
                             "Appl_SP_Paradosh_DP", "Appl_SP_Epidosh_DP"})
        engine.setVariable(QString::fromLatin1(flag), false);
    engine.setVariable(u"Appl_Pravik_Code"_s, pravikCode);
    engine.setVariable(u"Appl_Marrowby_Code"_s, subrec.Marrowby_ActionCode);
    engine.setVariable(u"EnCateg"_s, action.EData.En_Categ);
    engine.setVariable(u"FormLeft"_s, at.x());
    engine.setVariable(u"FormTop"_s, at.y());
    engine.setVariable(u"ThreadID"_s, action.EData.En_Thread);
    engine.setVariable(u"ThreadDescr"_s, action.EDisp.ThreadDescr);
    engine.setVariable(u"Thread_AntiID"_s, action.EDisp.Thr_Anti);
    engine.setVariable(u"Thread_AntiName"_s, action.EDisp.ThreadAntiName);
}
