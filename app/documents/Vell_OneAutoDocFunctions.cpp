// The built-in functions of the parameter rows: names, addresses, phrases
// and lookups of the row's opponent and of the case.

#include "Vell_OneAutoDocRules.h"

#include <Oxal_CoreLib1.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Declension.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_ScriptData.h>
#include <Vell_ApplInfo.h>
#include <Vell_CIMemo.h>
#include <Vell_DocLookups.h>
#include <Vell_Lookups.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString CollAddressNotFound = u"Not Found..."_s;
constexpr int ColumnPrefixLength = 13; // "GET_SY_FIELD_", "GET_VC_DESCR_", "GET_MPL_NAME_"

QString officeFatherWord()
{
    return Vell_ApplInfo ? Vell_ApplInfo->Dikogr_Info.lang_toy : u"του"_s;
}

QString officeAndMotherWord()
{
    return Vell_ApplInfo ? Vell_ApplInfo->Dikogr_Info.lang_kai_ths : u"και της"_s;
}

bool specialCustomerOrder()
{
    return Vell_ApplInfo && Vell_ApplInfo->SpecialCust.IsDasmire;
}

// The two parts of a name with one blank between them; a company, which has
// no first name, gets no blank in front.
QString joinedName(const QString &firstName, const QString &surname)
{
    if (firstName.isEmpty() || surname.isEmpty())
        return firstName + surname;
    return firstName + u' ' + surname;
}

} // namespace

// The name is tested against the prefixes in the order of the functions'
// table, the first it begins with deciding; the three groups share none.
void TOneAutoDocRules::Calc_By_Function(int row, const QString &name)
{
    m_caseMemo = caseText(u"YP_INTERNMEMO"_s);
    const QString function = name.toUpper();
    locateOpponent(row);
    if (!opponentNameFunction(function, row) && !opponentAddressFunction(function, row))
        caseFunction(function, row);
}

// The opponent's names, article and identity; false when the name is none
// of them.
bool TOneAutoDocRules::opponentNameFunction(const QString &name, int row)
{
    QString &result = value(row);
    if (name.startsWith(u"O_H_BYSEX"_s)) {
        const int sex = opponentSex();
        if (sex == 0 || sex == 1)
            result = u"ο"_s;
        else if (sex == 2)
            result = u"η"_s;
    } else if (name.startsWith(u"FULLNAME"_s)) {
        result = opponentFullName(name);
    } else if (name.startsWith(u"PATRONYMO_MHTRONYMO"_s)) {
        result = opponentParents();
    } else if (name.startsWith(u"GET_SY_FIELD_"_s)) {
        result = opponentText(name.mid(ColumnPrefixLength));
    } else if (name.startsWith(u"KATOIKOY_MEEDRA"_s)) {
        result = naturalPerson() ? u"κατοίκου"_s : u"με έδρα"_s;
    } else if (name.startsWith(u"KATOIKO_MEEDRA"_s)) {
        result = naturalPerson() ? u"κάτοικο"_s : u"με έδρα"_s;
    } else if (name.startsWith(u"FULLADT"_s)) {
        result = naturalPerson() ? opponentText(u"SY_TAYT"_s) + u" εκδόσεως "_s + opponentText(u"SY_IDENT_ISSUE"_s)
                                 : u" "_s;
    } else {
        return false;
    }
    return true;
}

// Undeclined without a sex (0), declined for a man (1) or a woman (2),
// empty for any other code; undeclined when no case is asked for.
QString TOneAutoDocRules::opponentFullName(const QString &name) const
{
    const QString firstName = opponentText(u"SY_FNAME"_s);
    const QString surname = opponentText(u"SY_LNAME"_s);
    const bool genitive = name.contains(u"_GENIKH"_s);
    const int sex = opponentSex();
    if ((!genitive && !name.contains(u"_AITIATIKH"_s)) || sex == 0)
        return joinedName(firstName, surname);
    if (sex != 1 && sex != 2)
        return {};
    const bool feminine = sex == 2;
    if (genitive)
        return joinedName(Get_FName_Genikh(firstName, feminine ? 1 : 0), Get_LName_Genikh(surname, feminine));
    return joinedName(Get_FName_Aitiatikh(firstName, feminine), Get_LName_Aitiatikh(surname, feminine));
}

// A natural person's father and mother in the genitive, then any spouse.
QString TOneAutoDocRules::opponentParents() const
{
    QString parents;
    if (naturalPerson())
        parents = u' ' + officeFatherWord() + u' ' + Get_FName_Genikh(opponentText(u"SY_PNAME"_s), 0) + u' '
                  + officeAndMotherWord() + u' ' + Get_FName_Genikh(opponentText(u"SY_MNAME"_s), 1);
    const QString spouse = opponentText(u"SY_HNAME"_s);
    if (!spouse.isEmpty())
        parents += u", συζ. "_s + Get_FullName_Genikh(spouse, false);
    return parents;
}

// Today, the descriptions of the case's IDs and the case's memo.
void TOneAutoDocRules::caseFunction(const QString &name, int row)
{
    if (name == u"DATE"_s) {
        value(row) = Oxal_DateTimeToStr(std::floor(Oxal_Now()));
    } else if (name.startsWith(u"GET_VC_DESCR_"_s)) {
        value(row) = Get_VC_Descr(caseText(name.mid(ColumnPrefixLength)).toInt());
    } else if (name.startsWith(u"GET_MPL_NAME_"_s)) {
        value(row) = Get_MPL_Descr(caseText(name.mid(ColumnPrefixLength)).toInt());
    } else if (name.startsWith(u"SEARCH_YP_INTERNMEMO"_s)) {
        ForMemoArr = Table_A[row][ColParams].split(u'|').mid(0, 4);
        ForMemoArr.resize(4);
        storeValue(row, OxalScriptData::fromVariant(
                            Vell_GetFromCIMemo(m_caseMemo, ForMemoArr[0], ForMemoArr[1], ForMemoArr[2], ForMemoArr[3])));
    }
}

// The opponent's own address, and the collection addresses with their
// fallbacks on it; false when the name is none of them.
bool TOneAutoDocRules::opponentAddressFunction(const QString &name, int row)
{
    const int person = opponentText(u"SY_ID"_s).toInt();
    const QString types = Uni_UpperCase(Table_A[row][ColParams]);
    const QString street = opponentText(u"SY_ADDR1"_s);
    const QString city = opponentText(u"SY_CITY1"_s);
    const QString zip = opponentText(u"SY_ZIP1"_s);
    const QString zipFirst = zip + u' ' + city + u", οδός "_s + street;
    const bool plus = name.startsWith(u"COLL_FULLADDRESSPLUS_BYTYPESTR"_s);
    QString address;
    if (name.startsWith(u"FULLADDRESS_WITHZIP"_s)) {
        address = zipFirst;
    } else if (name.startsWith(u"FULLADDRESS"_s)) {
        address = city + u", οδός "_s + street;
    } else if (name.startsWith(u"COLL_FULLADDRESS_BYTYPESTR"_s) || plus) {
        Get_Coll_Addr_ByTypeStrList(person, types, 0, address);
        if (address == CollAddressNotFound)
            address = !plus && specialCustomerOrder() ? street + u", "_s + city + u' ' + zip : zipFirst;
    } else if (name.startsWith(u"COLL_FULLADDRESS"_s)) {
        address = Get_Coll_Addr_ByTypeStr(person, types);
        if (address == CollAddressNotFound)
            address = city + u", οδός "_s + street;
    } else {
        return false;
    }
    value(row) = address;
    return true;
}
