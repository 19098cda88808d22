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

const QString CollNotFound = u"Not Found..."_s;
constexpr int ColumnPrefixLength = 13; // "GET_SY_FIELD_", "GET_VC_DESCR_", "GET_MPL_NAME_"

QString fatherWord()
{
    return Vell_ApplInfo ? Vell_ApplInfo->Dikogr_Info.lang_toy : u"του"_s;
}

QString andMotherWord()
{
    return Vell_ApplInfo ? Vell_ApplInfo->Dikogr_Info.lang_kai_ths : u"και της"_s;
}

bool specialCustomerOrder()
{
    return Vell_ApplInfo && Vell_ApplInfo->SpecialCust.IsDasmire;
}

} // namespace

void TOneAutoDocRules::Calc_By_Function(int row, const QString &name)
{
    m_caseMemo = caseText(u"YP_INTERNMEMO"_s);
    const QString function = name.toUpper();
    locateOpponent(row);
    const QString firstName = opponentText(u"SY_FNAME"_s);
    const QString surname = opponentText(u"SY_LNAME"_s);
    const auto street = [this] { return opponentText(u"SY_ADDR1"_s); };
    const auto city = [this] { return opponentText(u"SY_CITY1"_s); };
    const auto zipCityStreet = [&] { return opponentText(u"SY_ZIP1"_s) + u' ' + city() + u", οδός "_s + street(); };
    QString &result = value(row);
    if (function.startsWith(u"O_H_BYSEX"_s)) {
        const int sex = opponentSex();
        if (sex == 0 || sex == 1)
            result = u"ο"_s;
        else if (sex == 2)
            result = u"η"_s;
    } else if (function.startsWith(u"FULLNAME"_s)) {
        const int sex = opponentSex();
        const bool feminine = sex == 2;
        if (!function.contains(u"_GENIKH"_s) && !function.contains(u"_AITIATIKH"_s))
            result = firstName + u' ' + surname;
        else if (sex == 0)
            result = firstName + u' ' + surname;
        else if (sex != 1 && sex != 2)
            result.clear();
        else if (function.contains(u"_GENIKH"_s))
            result = Get_FName_Genikh(firstName, feminine ? 1 : 0) + u' ' + Get_LName_Genikh(surname, feminine);
        else
            result = Get_FName_Aitiatikh(firstName, feminine) + u' ' + Get_LName_Aitiatikh(surname, feminine);
    } else if (function.startsWith(u"PATRONYMO_MHTRONYMO"_s)) {
        result.clear();
        if (naturalPerson())
            result = u' ' + fatherWord() + u' ' + Get_FName_Genikh(opponentText(u"SY_PNAME"_s), 0) + u' '
                     + andMotherWord() + u' ' + Get_FName_Genikh(opponentText(u"SY_MNAME"_s), 1);
        const QString spouse = opponentText(u"SY_HNAME"_s);
        if (!spouse.isEmpty())
            result += u", συζ. "_s + Get_FullName_Genikh(spouse, false);
    } else if (function.startsWith(u"GET_SY_FIELD_"_s)) {
        result = opponentText(function.mid(ColumnPrefixLength));
    } else if (function.startsWith(u"FULLADDRESS_WITHZIP"_s)) {
        result = zipCityStreet();
    } else if (function.startsWith(u"FULLADDRESS"_s)) {
        result = city() + u", οδός "_s + street();
    } else if (function.startsWith(u"KATOIKOY_MEEDRA"_s)) {
        result = naturalPerson() ? u"κατοίκου"_s : u"με έδρα"_s;
    } else if (function.startsWith(u"KATOIKO_MEEDRA"_s)) {
        result = naturalPerson() ? u"κάτοικο"_s : u"με έδρα"_s;
    } else if (function.startsWith(u"FULLADT"_s)) {
        result = naturalPerson() ? opponentText(u"SY_TAYT"_s) + u" εκδόσεως "_s + opponentText(u"SY_IDENT_ISSUE"_s)
                                 : u" "_s;
    } else if (function == u"DATE"_s) {
        result = Oxal_DateTimeToStr(std::floor(Oxal_Now()));
    } else if (function.startsWith(u"GET_VC_DESCR_"_s)) {
        result = Get_VC_Descr(caseText(function.mid(ColumnPrefixLength)).toInt());
    } else if (function.startsWith(u"GET_MPL_NAME_"_s)) {
        result = Get_MPL_Descr(caseText(function.mid(ColumnPrefixLength)).toInt());
    } else if (!opponentAddressFunction(function, row) && function.startsWith(u"SEARCH_YP_INTERNMEMO"_s)) {
        ForMemoArr = Table_A[row][ColParams].split(u'|').mid(0, 4);
        ForMemoArr.resize(4);
        storeValue(row, OxalScriptData::fromVariant(
                            Vell_GetFromCIMemo(m_caseMemo, ForMemoArr[0], ForMemoArr[1], ForMemoArr[2], ForMemoArr[3])));
    }
}

// The collection addresses of the opponent, with their fallbacks on the
// person's own columns; false when the name is none of them.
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
    if (name.startsWith(u"COLL_FULLADDRESS_BYTYPESTR"_s) || plus) {
        Get_Coll_Addr_ByTypeStrList(person, types, 0, address);
        if (address == CollNotFound)
            address = !plus && specialCustomerOrder() ? street + u", "_s + city + u' ' + zip : zipFirst;
    } else if (name.startsWith(u"COLL_FULLADDRESS"_s)) {
        address = Get_Coll_Addr_ByTypeStr(person, types);
        if (address == CollNotFound)
            address = city + u", οδός "_s + street;
    } else {
        return false;
    }
    value(row) = address;
    return true;
}
