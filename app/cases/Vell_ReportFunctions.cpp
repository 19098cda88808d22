// The report function module: each declaration as the templates know it,
// with the routine that answers it, found by the upper-case name the
// report layer hands over.
#include "Vell_ReportFunctions.h"

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_Durations.h>
#include <Oxal_ReportScriptHost.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptError.h>
#include <Oxal_TextClean.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using TReportDispatch = std::function<TOxalScriptValue(const TOxalScriptCall &)>;

// Script integers are narrowed to int here, so IDs and levels must fit that range.
int reportIntArg(const TOxalScriptCall &call, int index)
{
    return int(call.arg(index).toInteger());
}

QString reportTextArg(const TOxalScriptCall &call, int index)
{
    return call.arg(index).toString();
}

// Turns a lookup from ID to text into a handler that reads the first argument only. Most entries
// of the table need nothing more.
TReportDispatch reportByID(QString (*lookup)(int))
{
    return [lookup](const TOxalScriptCall &call) { return TOxalScriptValue(lookup(reportIntArg(call, 0))); };
}

TReportDispatch reportByText(QString (*lookup)(const QString &))
{
    return [lookup](const TOxalScriptCall &call) { return TOxalScriptValue(lookup(reportTextArg(call, 0))); };
}

// Separate from reportByText because the lookup takes a view. The text returned by reportTextArg
// is a temporary that lives until the whole expression ends, so the view stays valid while the
// lookup runs.
TReportDispatch reportByTextView(QString (*lookup)(QStringView))
{
    return [lookup](const TOxalScriptCall &call) { return TOxalScriptValue(lookup(reportTextArg(call, 0))); };
}

// Shared by Get_Kod_Level and Get_TreeCode_Level, two names that templates may use for the same
// number.
TReportDispatch reportTreeLevel()
{
    return [](const TOxalScriptCall &call) { return TOxalScriptValue(Get_TreeCode_Level(reportTextArg(call, 0))); };
}

// Likewise one handler for two names, Get_TreeCode_Descr and Get_ET_Descr_ByTreeCode.
TReportDispatch reportTreeDescr()
{
    return reportByText(Get_ET_Descr_ByTreeCode);
}

// The declaration is both the text registered with the host and the source of the lookup key, so
// renaming a function here changes what templates must call.
struct TReportFunctionEntry
{
    const char *declaration;
    TReportDispatch handler;
};

// The first three are listed under a category of their own.
constexpr int FirstCategoryCount = 3;

// The order carries meaning: Register() picks the category by position, so an entry inserted among
// the first three pushes another one into the second category. Different names may share a lookup,
// as Get_DikastName and Get_DOYName both do with Get_MPL_Descr.
const std::vector<TReportFunctionEntry> &reportFunctionEntries()
{
    static const std::vector<TReportFunctionEntry> entries = {
        {"function Get_UserName(ID:integer):String", reportByID(Get_UserName)},
        {"function Get_VC_Descr(ID:integer):String", reportByID(Get_VC_Descr)},
        {"function Get_VC_FullDescr(ID:integer):String", reportByID(Get_VC_FullDescr)},
        {"function GET_ET_4LevDESCR(id:Integer):string", reportByID(GET_ET_4LevDESCR)},
        {"function Get_DocDirection(D:Integer):string", reportByID(Get_DocDirection)},
        {"function Remove_Cr(s:string):string", reportByTextView(Remove_Cr)},
        {"function Remove_Btwn_Parenthesis(s:string):string", reportByTextView(Remove_Btwn_Parenthesis)},
        {"function Get_yesNo(s:string):string", reportByText(Get_yesNo)},
        {"function Get_DikastName(ID:Integer):string", reportByID(Get_MPL_Descr)},
        {"function Get_DOYName(ID:Integer):string", reportByID(Get_MPL_Descr)},
        {"function Get_ET_Descr(ID:integer):string", reportByID(Get_ET_Descr)},
        {"function Get_ET_DescrFull(ID:integer):string", reportByID(Get_ET_FullDescr)},
        {"function Get_Kod_Level(s:string):Integer", reportTreeLevel()},
        {"function Get_TreeCode_Level(s:string):Integer", reportTreeLevel()},
        {"function Get_TreeCode_Descr(s:string):string", reportTreeDescr()},
        {"function Get_ET_Descr_ByTreeCode(s:string):string", reportTreeDescr()},
        {"function Get_FileName(s:string):string", reportByText(Get_FileName)},
        {"function Get_TreeCode_DWLev(s:string; a:Integer):string",
         [](const TOxalScriptCall &call) {
             return TOxalScriptValue(Get_TreeCode_DWLev(reportTextArg(call, 0), reportIntArg(call, 1)));
         }},
        {"function Get_UserDefName(id:Integer):string",
         [](const TOxalScriptCall &call) { return TOxalScriptValue(Get_UserDefName(reportIntArg(call, 0))); }},
        {"function Get_FormDuration(Duration:extended):string",
         [](const TOxalScriptCall &call) { return TOxalScriptValue(Get_FormDuration(false, call.arg(0).toDouble())); }},
        {"function Get_UsrRecField(ID:Integer; AFLD:string):variant",
         [](const TOxalScriptCall &call) {
             // A data set error is turned into a script runtime error with the same message, so
             // the report layer meets it as a failure of the script call.
             try {
                 // The field's type is known only at run time, hence the conversion from a variant
                 // where the other handlers build the value directly.
                 return OxalScriptData::fromVariant(Get_UsrRecField(reportIntArg(call, 0), reportTextArg(call, 1)));
             } catch (const TOxalDataSetError &error) {
                 throw TOxalScriptRuntimeError(QString::fromUtf8(error.what()));
             }
         }},
        {"function Get_CaseUsers(CaseID,Mode:Integer; Delim:string):string",
         [](const TOxalScriptCall &call) {
             return TOxalScriptValue(Get_CaseUsers(reportIntArg(call, 0), reportIntArg(call, 1), reportTextArg(call, 2)));
         }},
        {"function Get_UserDefUsed(ID:Integer):Boolean",
         [](const TOxalScriptCall &call) { return TOxalScriptValue(Get_UserDefUsed(reportIntArg(call, 0))); }},
        {"function Get_LG_Descr(ID:integer):string", reportByID(Get_LGA_Descr)},
        {"function Get_LG_FullDescr(ID:integer):string", reportByID(Get_LGA_FullDescr)},
        {"function GET_LGPERIOD_DESCR(ID:integer):string", reportByID(GET_LGPERIOD_DESCR)},
        {"function GET_LGDocCateg_Descr(ID:integer):string", reportByID(GET_LGDocCateg_Descr)},
        {"function Get_Usrtable(id:integer):string", reportByID(Get_Usrtable)},
        {"function Get_Fieldtable(fldname:string):string", reportByText(Get_Fieldtable)},
        {"function Get_UsrLektAttr(id,kind:integer):boolean",
         [](const TOxalScriptCall &call) {
             return TOxalScriptValue(Get_UsrLektAttr(reportIntArg(call, 0), reportIntArg(call, 1)));
         }},
        {"function Get_FirstTreeCodePart_ByLevel(ATreeCode:string; ALev:integer):string",
         [](const TOxalScriptCall &call) {
             return TOxalScriptValue(Get_FirstTreeCodePart_ByLevel(reportTextArg(call, 0), reportIntArg(call, 1)));
         }},
    };
    return entries;
}

// Keyed by the name OxalReportFunctionName takes from each declaration. The table is built on
// first use and then kept; a repeated name would replace the earlier handler.
const QHash<QString, TReportDispatch> &reportDispatchers()
{
    static const QHash<QString, TReportDispatch> table = [] {
        QHash<QString, TReportDispatch> byName;
        for (const TReportFunctionEntry &entry : reportFunctionEntries())
            byName.insert(OxalReportFunctionName(QString::fromLatin1(entry.declaration)), entry.handler);
        return byName;
    }();
    return table;
}

} // namespace

// Hands each declaration to the single report script host, with CallMethod as the routine for all
// of them.
void TDEP_FR4Functions::Register()
{
    TOxalReportScriptHost &host = TOxalReportScriptHost::instance();
    int position = 0;
    for (const TReportFunctionEntry &entry : reportFunctionEntries()) {
        // Positions 0 to 2 fall under "VELL_Functions", and from position 3, GET_ET_4LevDESCR,
        // onwards under "VellFunctions". The counter rises after the comparison.
        const QString category = position++ < FirstCategoryCount ? u"VELL_Functions"_s : u"VellFunctions"_s;
        host.addFunction(QString::fromLatin1(entry.declaration), category, &TDEP_FR4Functions::CallMethod);
    }
}

TOxalScriptValue TDEP_FR4Functions::CallMethod(TOxalScriptCall &call)
{
    // The name is used exactly as it arrives, without changing its case, so it must already have
    // the form of the table's keys. A missing key gives an empty std::function and with it an
    // empty result.
    const TReportDispatch handler = reportDispatchers().value(call.name);
    return handler ? handler(call) : TOxalScriptValue();
}

QString Get_FileName(const QString &path)
{
    // The later of the two separators wins, so mixed paths work. In "C:\docs\a.txt" the last one
    // is at 7 and the name starts at 8, giving "a.txt". Without a separator both searches give -1
    // and the whole text is returned; a path ending in a separator gives an empty name.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(separator + 1);
}

QString Get_CaseUsers(int caseId, int kind, const QString &delimiter)
{
    // Without the application information or an installed hook, this fixed text is returned as the
    // result, so the report prints it where the persons would stand and no error is raised.
    if (!Vell_ApplInfo || !Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder)
        return u"Not Defined Vell_Info.Holders_Info.GetCaseUsers_Holder"_s;
    return Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder(caseId, kind, delimiter);
}

bool Get_UserDefUsed(int id)
{
    // The returned name is dropped on purpose: the answer is read afterwards from the shared
    // Var_Arr[1], where "+" means yes. The call must therefore come first, with nothing in between
    // that could change that slot.
    Get_UserDefName(id);
    return Appl_Info && Appl_Info->Var_Arr[1].toString() == u"+";
}

QString Get_Fieldtable(const QString &fieldName)
{
    // The comparison is case-sensitive and expects upper-case names. The prefix is tested before
    // the customer name, so "YP_CUST" belongs to the cases and only the exact "CUST" to the
    // customers.
    if (fieldName == u"CASE" || fieldName.startsWith(u"YP_"))
        return u"Υποθέσεις"_s;
    if (fieldName == u"CUST")
        return u"Πελάτες"_s;
    return u"Άγνωστος Πίνακας"_s;
}
