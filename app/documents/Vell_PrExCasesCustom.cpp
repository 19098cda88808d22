// The client outputs of the print of cases: two creditors' Word exports with
// texts and sums from chosen branches of each case's pending actions, and a
// custom report of the cases' pending actions and client orders.

#include "Vell_PrExCases.h"
#include "Vell_PrExClientOutputs.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Colors.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_TextClean.h>
#include <Vell_CasesStartingWith.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Runs the client-specific steps around a Word export or a custom print. Before an export,
// SpecialCustom_WordBClick asks for action type IDs and leaves statements in HelpQ1 and HelpQ2.
// SpecialCustom_WRepScanRecord then runs them with The_Case_ID and puts the results into the
// template's variables. Get_Custom_Data instead fills YpQ, EnergQ and CustomQ1 for the one report
// it knows, with the details indexed and filtered by case.
const QString ClientSection = u"PR_ENERG_THROUGH_CASES"_s;
const QString ShownExport = u"WU0205_62_MIRKEL_SHO"_s;
const QString CustomReport = u"CustomNolvar"_s;

// Unreadable numbers add nothing.
double sumOf(TOxalDataSet &rows, const QString &field)
{
    // Walks the dataset from first() whatever row it stood on, and leaves it at the end. The text
    // is read in the default locale: with a decimal comma, "12,5", "abc" and "3" give 15.5.
    double sum = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        bool read = false;
        const double value = QLocale().toDouble(rows.fieldByName(field).asString().trimmed(), &read);
        sum += read ? value : 0;
    }
    return sum;
}

} // namespace

// The 62 export wins when the template's name holds both.
bool TprYpothF::SpecialCustom_WordBClick()
{
    const QString name = WRepName.toUpper();
    // The key names both the stored ID list and, with "_NewPage" added, the stored page choice, so
    // each export remembers its own answers. For example, "wu0205_63_mirkel" gives MIRKEL_205_63.
    const QString key = name.contains(u"WU0205_62_MIRKEL"_s)   ? u"MIRKEL_205_62"_s
                        : name.contains(u"WU0205_63_MIRKEL"_s) ? u"MIRKEL_205_63"_s
                                                               : QString();
    if (key.isEmpty())
        return true;
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    QString list = ini.ReadString(ClientSection, key, QString());
    Custom_NewPage = ini.ReadBool(ClientSection, key + u"_NewPage"_s, true);
    const bool confirmed = Vell_PrExAskNodeIds(
        list, u"\rCHECKBOX|Αλλαγή Σελίδας ανά Πελάτη|"_s + (Custom_NewPage ? u"1"_s : u"0"_s) + u"|250|1"_s);
    if (confirmed) {
        list = Vell_PrExStoredIdList(Appl_Info->Inp_Arr[1].toString());
        Custom_NewPage = Appl_Info->Inp_Arr[2].toInt() == 1;
        ini.WriteString(ClientSection, key, list);
        ini.WriteBool(ClientSection, key + u"_NewPage"_s, Custom_NewPage);
    }
    // Set before the cancel check, so after a cancel the variable holds the stored choice, because
    // the answers were not read.
    wrep->OxalVarByName(u"PageBreak"_s).SetAsString(Custom_NewPage ? u"\r\f"_s : u" "_s);
    if (!confirmed)
        return false;
    EnTypes_Array = Vell_PrExIdNumbers(list);
    const QString types = Vell_EnTypesStartingWith(EnTypes_Array, u"ET_KODID"_s);
    // With the date box off the condition is empty, and both statements then cover actions of any
    // date.
    const QString dates = EnDateOn->isChecked() ? EnDateED->SQLScript() : QString();
    HelpQ1->setSQL(Vell_PrExCasesOrdersSQL(dates));
    // Without a usable ID there is no condition of branches: no pending
    // actions are looked up.
    HelpQ2->setSQL(types.isEmpty() ? QStringList() : QStringList{Vell_PrExCasesPendingSQL(dates, types)});
    return true;
}

// Runs for one case at a time and fills variables only for the SHO variant of the 62 export.
// HelpQ1 and HelpQ2 must already hold the statements made by SpecialCustom_WordBClick.
void TprYpothF::SpecialCustom_WRepScanRecord()
{
    if (!WRepName.toUpper().contains(ShownExport))
        return;
    const auto text = [this](const char16_t *name, const QString &value) {
        wrep->OxalVarByName(QString::fromUtf16(name)).SetAsString(value);
    };
    HelpQ1->setParams({The_Case_ID});
    HelpQ1->OxalOpen();
    text(u"VarStr1", Vell_PrExMemosOf(*HelpQ1));
    QString pending;
    double sum = 0;
    if (!HelpQ2->SQL().isEmpty()) {
        HelpQ2->setParams({The_Case_ID});
        HelpQ2->OxalOpen();
        pending = Vell_PrExMemosOf(*HelpQ2);
        // EN_USRSTR1 is a text field holding amounts, so it is added up here row by row. sumOf
        // rewinds the rows itself, so reading the memos first does no harm.
        sum = sumOf(*HelpQ2, u"EN_USRSTR1"_s);
    }
    text(u"VarStr2", pending);
    wrep->OxalVarByName(u"VarNum1"_s).SetAsFloat(sum);
    // VarStr3 and VarNum2 are cleared first; otherwise a case without actions would show the
    // values of the case written before it.
    text(u"VarStr3", QString());
    wrep->OxalVarByName(u"VarNum2"_s).SetAsInteger(0);
    // The newest action, whichever order the case's actions are in.
    if (EnergQ->isActive() && !EnergQ->isEmpty()) {
        // Sort kind 1 has the newest action on top, any other kind has it at the bottom.
        if (EnergSort_Kind == 1)
            EnergQ->first();
        else
            EnergQ->last();
        text(u"VarStr3", Remove_Btwn_Parenthesis(EnergQ->fieldByName(u"EN_MEMO"_s).asString()));
        wrep->OxalVarByName(u"VarNum2"_s).SetAsInteger(EnergQ->fieldByName(u"EN_CATEG"_s).asInteger());
        // Back to the first row, so that whatever reads the case's actions next starts at the top.
        EnergQ->first();
    }
}

// Only the custom report of pending actions has data of its own; another
// custom report gets none.
bool TprYpothF::Get_Custom_Data()
{
    if (!Current_Rep_UName.contains(Uni_UpperCase(CustomReport)))
        return true;
    Want_Casememo = true;
    make_CriteriaSQL_For_Energ();
    // The criterion must be set before energCriteriaLines builds the EnergQ statement. It adds the
    // pending condition to the dates and types chosen in the window.
    Custom_Criterio1 = u"((EN_STATUS='-') and (ET_HASSTATUS='+'))"_s;
    const int setId = SetArr[2].SetID;
    EnergQ->setSQL(Vell_PrExCasesEnergSQL(setId, ThreadOn->isChecked(), energCriteriaLines()).Text);
    // The chosen types and dates are dropped here, after EnergQ has its statement, so they do not
    // narrow the client orders that CustomQ1 fetches.
    SQL_Pr_EnergKods.clear();
    SQL_Pr_EnergDates.clear();
    Custom_Criterio1 = u"(EN_CATEG=%1)"_s.arg(PrExClientOrderType);
    CustomQ1->setSQL(Vell_PrExCasesEnergSQL(setId, ThreadOn->isChecked(), energCriteriaLines(), false).Text);
    SH = Vell_PrExCasesCaseSQL(makeAsk());
    // This report has a fixed order by customer, opponent and descending YP_USRNUM1; Sort_Case_SQL
    // is not used.
    YpQ->setSQL(SH + u"\norder by CUST_SNAME asc,ANTI_SNAME asc,YP_USRNUM1 desc"_s);
    HTMLProgressBar_Init(SB, 0, clRed, true, u"Ανάκτηση Υποθέσεων"_s, 10, 0);
    YpQ->OxalOpen();
    HTMLProgressBar_Init(SB, 0, clRed, true, u"Ανάκτηση Λοιπών Δεδομένων"_s, 10, 0);
    Oxal_ApplDataModule()->GetMulti({AntiQ, RestAntiQ, RestCustQ, EnergQ, CustomQ1});
    indexDetails();
    Sort_EnergDataSet();
    // The dataset outlives a single print, so the index is added only when an earlier run has not
    // already done so. It keeps each case's orders together, by date and time.
    if (!CustomQ1->indexNames().contains(u"BY_YPDATE"_s))
        CustomQ1->addIndex(u"BY_YPDATE"_s, u"EN_YPOTH;EN_DATE;EN_TIME"_s);
    CustomQ1->setIndexName(u"BY_YPDATE"_s);
    setDetailFilters(true);
    return true;
}
