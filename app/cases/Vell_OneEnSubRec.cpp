/*
 * Works out what an action means to the outside creditor of its case and keeps the answer in
 * Subrec. SubRec_CheckNeeded drives it: it looks up the action code of three fixed creditors
 * through subRecUpdAbout, then gathers the codes of the case customer's own creditor, and derives
 * the two HasA flags from the results. Codes come from two cached tables of the globals form:
 * CrossCCET links a creditor and an action type to a row of CCET, which holds the code text.
 * SubRec_Init clears the results, and without it a second check does nothing.
 */
#include "Vell_OneEnSubRec.h"

#include "Vell_OneEnClass.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The creditors whose customer a case may have, in the order they are
// compared: a customer set for two of them belongs to the first.
constexpr std::array<int, 12> SubRecCreditorOrder = {140, 144, 142, 143, 145, 174, 146, 147, 148, 150, 160, 170};
constexpr int SubRecOsgarCreditor = 142;
constexpr int SubRecTarnwellCreditor = 140;
// Room for the applying codes of one action.
constexpr int SubRecMaxCustSubEnTypes = 100;

struct TSubRecMarker
{
    QString text;
    int resultKind;
};

// Tested in this order: "-ΑΑ" before "-Α", which it contains.
const std::array<TSubRecMarker, 3> SubRecMarkers = {{{u"-Ε"_s, 1}, {u"-ΑΑ"_s, 3}, {u"-Α"_s, 2}}};

int subRecCreditorCustomer(int creditor)
{
    // Without the settings, or without an entry for the creditor, the answer is 0, which callers
    // must take as no customer.
    return Vell_ApplInfo ? Vell_ApplInfo->CollCust.CustomerIDs.value(creditor, 0) : 0;
}

// A cell of a cached table's row by position, without moving its cursor.
QVariant subRecCell(const TOxalDataSet &table, int position, const QString &column)
{
    return table.valueAt(position, table.fieldByName(column).index());
}

std::optional<int> subRecCodeRow(const TOxalDataSet &codes, int codeId)
{
    for (int position = 0; position < codes.recordCount(); ++position)
        if (subRecCell(codes, position, u"CCET_ID"_s).toInt() == codeId)
            return position;
    return std::nullopt;
}

bool subRecLinkMatches(const TOxalDataSet &links, int position, int creditor, int actionType)
{
    return subRecCell(links, position, u"CCCET_EXTCUST"_s).toInt() == creditor
        && subRecCell(links, position, u"CCCET_ENCATEG"_s).toInt() == actionType;
}

bool subRecTablesReady(const TVellGlobF *form)
{
    return form && form->CCET->isActive() && form->CrossCCET->isActive();
}

} // namespace

bool Vell_CreditorActionCode(const QString &custCode, int &actionCode, int &resultKind)
{
    // "15-ΑΑ" gives -15 and kind 3: the marker is cut out and 15 remains. Were "-Α" tried first,
    // "15Α" would remain and fail as a number.
    QString code = Uni_UpperCase(custCode);
    int kind = 0;
    for (const TSubRecMarker &marker : SubRecMarkers) {
        if (code.contains(marker.text)) {
            code.remove(marker.text);
            kind = marker.resultKind;
            break;
        }
    }
    bool isNumber = false;
    const int number = code.trimmed().toInt(&isNumber);
    if (!isNumber)
        return false;
    actionCode = kind == 0 ? number : -number;
    resultKind = kind;
    return true;
}

int Vell_CaseCreditorCode(int customerId)
{
    // Creditors with no customer set also give 0, so without this check a case with no customer
    // would match the first of them.
    if (customerId == 0)
        return 0;
    for (int creditor : SubRecCreditorOrder)
        if (subRecCreditorCustomer(creditor) == customerId)
            return creditor;
    return 0;
}

void TOneEnClass::SubRec_Init()
{
    Subrec = {};
}

bool TOneEnClass::subRecUpdAbout(int creditor, bool &isCreditor, int &actionCode, int &resultKind)
{
    const TVellGlobF *form = Vell_GlobalsForm();
    if (!subRecTablesReady(form))
        return false;
    const TOxalDataSet &links = *form->CrossCCET;
    for (int position = 0; position < links.recordCount(); ++position) {
        // The first link for this creditor and action type decides, and later ones are not looked
        // at. If its CCET row is not found, the method returns false with isCreditor untouched.
        if (!subRecLinkMatches(links, position, creditor, EData.En_Categ))
            continue;
        const std::optional<int> code = subRecCodeRow(*form->CCET, subRecCell(links, position, u"CCCET_CCET"_s).toInt());
        if (!code)
            return false;
        // Set before the code text is parsed, so the creditor counts as involved even when the
        // text is no number and the action code stays as it was.
        isCreditor = true;
        return Vell_CreditorActionCode(subRecCell(*form->CCET, *code, u"CCET_CUSTCODE"_s).toString(), actionCode,
                                       resultKind);
    }
    return false;
}

bool TOneEnClass::SubRec_UpdAboutPravik()
{
    return subRecUpdAbout(VellCreditorPravik, Subrec.Is_Pravik, Subrec.Pravik_ActionCode, Subrec.Pravik_ResKind);
}

bool TOneEnClass::SubRec_UpdAboutOtherDepCompany()
{
    return subRecUpdAbout(VellCreditorOtherDepCompany, Subrec.Is_OtherDepCompany, Subrec.OtherDepCompany_ActionCode,
                          Subrec.OtherDepCompany_ResKind);
}

bool TOneEnClass::SubRec_UpdAboutMarrowby()
{
    return subRecUpdAbout(VellCreditorMarrowby, Subrec.Is_Marrowby, Subrec.Marrowby_ActionCode,
                          Subrec.Marrowby_ResKind);
}

int TOneEnClass::SubRec_GetCust_and_SubEnTypes()
{
    const int creditor = Vell_CaseCreditorCode(EDisp.CaseCustID);
    const TVellGlobF *form = Vell_GlobalsForm();
    if (creditor != 0 && subRecTablesReady(form)) {
        const TOxalDataSet &links = *form->CrossCCET;
        const TOxalDataSet &codes = *form->CCET;
        // The list is emptied only when it can be filled again; with no creditor or closed tables
        // the earlier list stays, while CCE_ExtCust is still updated below.
        Subrec.CustSubEnTypes.clear();
        for (int position = 0; position < links.recordCount(); ++position) {
            if (Subrec.CustSubEnTypes.size() == SubRecMaxCustSubEnTypes)
                break;
            if (!subRecLinkMatches(links, position, creditor, EData.En_Categ))
                continue;
            const std::optional<int> code = subRecCodeRow(codes, subRecCell(links, position, u"CCCET_CCET"_s).toInt());
            // Codes not found in CCET or not marked "+" are passed over and do not count towards
            // the limit.
            if (!code || subRecCell(codes, *code, u"CCET_USED"_s).toString() != u"+"_s)
                continue;
            TExtCustEnType entry;
            entry.CustCode = subRecCell(codes, *code, u"CCET_CUSTCODE"_s).toString();
            entry.Descr = subRecCell(codes, *code, u"CCET_DESCR"_s).toString();
            entry.TreeCode = subRecCell(codes, *code, u"CCET_TREECODE"_s).toString();
            Subrec.CustSubEnTypes.append(entry);
        }
        Subrec.CustSubEnTypes_Readen = true;
    }
    Subrec.CCE_ExtCust = creditor;
    return creditor;
}

void TOneEnClass::SubRec_CheckNeeded()
{
    if (Subrec.Already_Examined)
        return;
    SubRec_UpdAboutPravik();
    SubRec_UpdAboutOtherDepCompany();
    SubRec_UpdAboutMarrowby();
    SubRec_GetCust_and_SubEnTypes();
    // The customer itself is compared, not the creditor code: if one customer is set for both 144
    // and 142, CCE_ExtCust is 144, yet this test still holds.
    const int osgarCustomer = subRecCreditorCustomer(SubRecOsgarCreditor);
    Subrec.HasAFormMeaning = Subrec.Pravik_ActionCode != 0 || Subrec.OtherDepCompany_ActionCode != 0
        || Subrec.Marrowby_ActionCode != 0 || !Subrec.CustSubEnTypes.isEmpty()
        || (osgarCustomer != 0 && EDisp.CaseCustID == osgarCustomer);
    // With exactly one code HasAFormMeaning is true but HasASubMeaning stays false; two or more
    // codes set both.
    if (Subrec.CCE_ExtCust != 0) {
        Subrec.HasASubMeaning = Subrec.CustSubEnTypes.size() > 1;
        if (Subrec.CCE_ExtCust == SubRecTarnwellCreditor)
            Subrec.HasAFormMeaning = true;
    }
    Subrec.Already_Examined = true;
}
