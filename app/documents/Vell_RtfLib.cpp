/*
 * Registers the functions that RTF templates call by name. A constant table pairs each name with
 * its argument limits, handler and result type, and Vell_FillRtfLib walks it once to build the
 * engine's collection. When a template calls a function, a small closure wraps the engine's
 * arguments and result in a TVellRtfCall and passes it to the handler. Handlers return nothing and
 * answer through that object.
 */
#include "Vell_RtfLib.h"

#include "Vell_RtfLibCall.h"
#include "Vell_RtfLibHandlers.h"

#include <Ek_UDF.h>

using namespace Qt::StringLiterals;

namespace {

using THandler = void (*)(const TVellRtfCall &call);

// One template function. Several names may share a handler, as GET_DIKASTNAME and GET_DOYNAME do.
struct TRtfLibRow
{
    // Templates find the function by this text, so changing it breaks the documents that use it;
    // it must stay within Latin-1.
    const char *name;
    quint16 argMin;
    // When this exceeds argMin, the handler has to look at the call's count before it reads an
    // optional argument. ZephBarCode takes 2 to 3, and its handler reads the angle only when the
    // count is 3.
    quint16 argMax;
    THandler handler;
    // Rows that leave this out get the variable type. The three barcode rows name udfrPicture
    // because their handlers answer with setPicture.
    TEkUDFResultType result = udfrTEkReportVariable;
};

// ExtColl_Addr has no computation: a template that calls it gets the
// engine's empty result.
const TRtfLibRow Rows[] = {
    {"IC_NAIOXI", 1, 1, &VellRtfLib::yesNoText},
    {"IC_YPSTATUS", 1, 1, &VellRtfLib::categoryDescr},
    {"IC_BALL", 1, 1, &VellRtfLib::ballMark},
    {"IC_GRLOGIC", 2, 2, &VellRtfLib::logicMark},
    {"GET_USRDEFNAME", 1, 1, &VellRtfLib::userFieldName},
    {"GET_VC_DESCR", 1, 1, &VellRtfLib::categoryDescr},
    {"GET_VC_FULLDESCR", 1, 1, &VellRtfLib::categoryFullDescr},
    {"GET_USERNAME", 1, 1, &VellRtfLib::userName},
    {"GET_DIKASTNAME", 1, 1, &VellRtfLib::placeName},
    {"GET_DOYNAME", 1, 1, &VellRtfLib::placeName},
    {"GET_ET_DESCR", 1, 1, &VellRtfLib::actionTypeDescr},
    {"GET_BOOLEAN", 1, 1, &VellRtfLib::flagBoolean},
    {"GET_DOCDIRECTION", 1, 1, &VellRtfLib::docDirection},
    {"GET_USRRECFIELD", 2, 2, &VellRtfLib::userColumn},
    {"MULT", 2, 2, &VellRtfLib::multiply},
    {"GET_ET_4LevDESCR", 1, 1, &VellRtfLib::actionTypeLevelsDescr},
    {"GET_IS_OPEN", 1, 1, &VellRtfLib::openOrClosed},
    {"Remove_Cr", 1, 1, &VellRtfLib::carriageReturnsMarked},
    {"Get_DikastRecField", 2, 2, &VellRtfLib::placeColumn},
    {"Get_CaseByID", 1, 1, &VellRtfLib::locateCase},
    {"Get_CaseUsers", 3, 3, &VellRtfLib::caseUsers},
    {"Get_UserDefUsed", 1, 1, &VellRtfLib::userFieldUsed},
    {"Rem_Btwn_Parenthesis", 1, 1, &VellRtfLib::withoutParentheses},
    {"AddFloat", 2, 5, &VellRtfLib::addAll},
    {"Get_VC_DescrByKod", 2, 2, &VellRtfLib::categoryDescrByCode},
    {"DurFormat", 1, 2, &VellRtfLib::durationText},
    {"ExtColl_Addr", 2, 2, nullptr},
    {"GetVerbal", 3, 3, &VellRtfLib::numberInWords},
    {"EuroVerbal", 2, 2, &VellRtfLib::euroInWords},
    {"WithSpace", 2, 2, &VellRtfLib::groupedWithSpaces},
    {"GetUpperPtosi", 4, 4, &VellRtfLib::nameInCase},
    {"IsEqualInt", 2, 2, &VellRtfLib::equalIntegers},
    {"EltaBarCode", 1, 4, &VellRtfLib::postalBarcode, udfrPicture},
    {"MirkelYAFilter", 1, 1, &VellRtfLib::referenceNumber},
    {"NegFloat", 1, 1, &VellRtfLib::negate},
    {"SubFloat", 2, 5, &VellRtfLib::subtractOthers},
    {"GETCollOFeiles", 1, 1, &VellRtfLib::collectionInitialDebt},
    {"KavrinBarCode", 2, 5, &VellRtfLib::paymentBarcode, udfrPicture},
    {"Ostrey_GetAddr", 2, 3, &VellRtfLib::priorityAddress},
    {"OSTREY_GetAmount", 3, 3, &VellRtfLib::amountByCustomerOpponent},
    {"OSTREY_GetCases", 3, 3, &VellRtfLib::casesByCustomerOpponent},
    {"EpitokioVerbal", 1, 3, &VellRtfLib::rateInWords},
    {"Coll_FullAddress_ByTypeStr", 2, 3, &VellRtfLib::collectionAddressByTypes},
    {"FDate", 2, 2, &VellRtfLib::formattedDate},
    {"PolyName", 3, 8, &VellRtfLib::personNamePhrase},
    {"ZephBarCode", 2, 3, &VellRtfLib::officeBarcode, udfrPicture},
    {"TotalsByCustAnti", 3, 3, &VellRtfLib::totalsByCustomerOpponent},
    {"ListByCustAnti", 3, 4, &VellRtfLib::listByCustomerOpponent},
    {"Divide", 2, 2, &VellRtfLib::divide},
    {"WGet_PersonFld", 2, 2, &VellRtfLib::printedPersonColumn},
};

} // namespace

void Vell_FillRtfLib(TEkUDFList &list)
{
    // Starting from a new collection means a second call gives the same functions again instead of
    // doubling them.
    list.SetFunctions(TEkUDFCollection(&list));
    for (const TRtfLibRow &row : Rows) {
        TEkUDF *function = list.Functions().Add();
        function->SetName(QString::fromLatin1(row.name));
        function->SetArgMinCount(row.argMin);
        function->SetArgMaxCount(row.argMax);
        function->SetResultType(row.result);
        // By now the name and limits are registered, so a row without a handler is still a known
        // function and merely has no calculation attached.
        if (!row.handler)
            continue;
        // The closure keeps its own copy of the handler pointer and so does not depend on the
        // loop's row.
        function->SetOnCalculate([handler = row.handler](TEkBaseReport *report, const TEkUDFArgs &args, int count,
                                                         const EkValue &result) {
            // The call object lasts only for this statement, so a handler must not keep a
            // reference to it.
            handler(TVellRtfCall(*report, args, count, result));
        });
    }
}
