// The creditors' Word exports of the print of actions: per action its
// amount, per case its first numbers once, and for one of them the client's
// orders of the case or the type of its first action under chosen branches.

#include "Vell_PrExClientOutputs.h"
#include "Vell_PrExEnerg.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_SafeConvert.h>
#include <Vell_CasesStartingWith.h>
#include <Vell_Lookups.h>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString FirstMirkelExport = u"WU0409_61_MIRKEL"_s;
const QString SecondMirkelExport = u"WU0409_62_MIRKEL"_s;
const QString SecondMirkelKey = u"MIRKEL_409_62"_s;

// An amount typed as text; one that cannot be read counts as 0.
double amountOf(const QString &text)
{
    try {
        return Oxal_Safe_StrToFloat(text.trimmed());
    } catch (const std::exception &) {
        return 0;
    }
}

double numberOr0(const TOxalDataSet &rows, const QString &field)
{
    const TOxalField *found = rows.findField(field);
    return found ? found->asFloat() : 0;
}

} // namespace

bool TPrExEnergF::SpecialCustom_WordBClick()
{
    AHelpList.clear();
    if (!WRepName.toUpper().contains(SecondMirkelExport))
        return true;
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    if (!Vell_PrExAskNodeIds(ini.ReadString(PrExSection, SecondMirkelKey, QString()), QString()))
        return false;
    const QString list = Vell_PrExStoredIdList(Appl_Info->Inp_Arr[1].toString());
    ini.WriteString(PrExSection, SecondMirkelKey, list);
    EnTypes_Array = Vell_PrExIdNumbers(list);
    Entypes_SQl = Vell_EnTypesStartingWith(EnTypes_Array, u"ET_KODID"_s);
    HelpQ1->setSQL(u"select * from T_ENERG where EN_YPOTH = ? and EN_CATEG=%1 order by EN_DATE,EN_TIME"_s
                       .arg(PrExClientOrderType));
    // Without a usable ID there is no condition of branches and no look-up.
    HelpQ2->setSQL(Entypes_SQl.isEmpty()
                       ? QStringList()
                       : QStringList{u"select first 1 EN_CATEG from T_ENERG join T_ENTYPES on ET_ID=EN_CATEG\n"
                                     "where EN_YPOTH=? and "_s
                                     + Entypes_SQl + u"\norder by EN_DATE"_s});
    return true;
}

void TPrExEnergF::SpecialCustom_WRepScanRecord()
{
    const QString name = WRepName.toUpper();
    const bool second = name.contains(SecondMirkelExport);
    if (!second && !name.contains(FirstMirkelExport))
        return;
    const auto number = [this](const QString &variable, double value) { wrep->OxalVarByName(variable).SetAsFloat(value); };
    number(u"VarNum1"_s, amountOf(VQ->fieldByName(u"EN_USRSTR1"_s).asString()));
    const int caseId = VQ->fieldByName(u"EN_YPOTH"_s).asInteger();
    const bool firstOfCase = !AHelpList.contains(caseId);
    AHelpList.insert(caseId);
    number(u"VarNum2"_s, firstOfCase ? numberOr0(*VQ, u"YP_USRNUM1"_s) : 0);
    number(u"VarNum3"_s, firstOfCase ? numberOr0(*VQ, u"YP_USRNUM4"_s) : 0);
    number(u"VarNum4"_s, firstOfCase ? 1 : 0);
    if (!second)
        return;
    HelpQ1->setParams({caseId});
    HelpQ1->OxalOpen();
    QString orders = HelpQ1->isEmpty() ? QString() : Vell_PrExMemosOf(*HelpQ1);
    if (HelpQ1->isEmpty() && !HelpQ2->SQL().isEmpty()) {
        HelpQ2->setParams({caseId});
        HelpQ2->OxalOpen();
        if (!HelpQ2->isEmpty())
            orders = GET_ET_4LevDESCR(HelpQ2->fieldByName(u"EN_CATEG"_s).asInteger());
    }
    wrep->OxalVarByName(u"VarStr1"_s).SetAsString(orders);
}
