#pragma once

class TVellRtfCall;

// The handlers of the template functions, one a function; the list of
// Vell_RtfLib.cpp binds them to their names and argument counts.
namespace VellRtfLib {

// Flags and codes to text.
void yesNoText(const TVellRtfCall &call);
void ballMark(const TVellRtfCall &call);
void logicMark(const TVellRtfCall &call);
void flagBoolean(const TVellRtfCall &call);
void openOrClosed(const TVellRtfCall &call);
void equalIntegers(const TVellRtfCall &call);

// Lookups in the cached help tables.
void categoryDescr(const TVellRtfCall &call);
void categoryFullDescr(const TVellRtfCall &call);
void categoryDescrByCode(const TVellRtfCall &call);
void userFieldName(const TVellRtfCall &call);
void userFieldUsed(const TVellRtfCall &call);
void userName(const TVellRtfCall &call);
void placeName(const TVellRtfCall &call);
void actionTypeDescr(const TVellRtfCall &call);
void actionTypeLevelsDescr(const TVellRtfCall &call);
void docDirection(const TVellRtfCall &call);
void userColumn(const TVellRtfCall &call);
void placeColumn(const TVellRtfCall &call);

// Arithmetic.
void multiply(const TVellRtfCall &call);
void addAll(const TVellRtfCall &call);
void subtractOthers(const TVellRtfCall &call);
void negate(const TVellRtfCall &call);
void divide(const TVellRtfCall &call);

// Texts and dates.
void carriageReturnsMarked(const TVellRtfCall &call);
void withoutParentheses(const TVellRtfCall &call);
void groupedWithSpaces(const TVellRtfCall &call);
void referenceNumber(const TVellRtfCall &call);
void durationText(const TVellRtfCall &call);
void formattedDate(const TVellRtfCall &call);

// Numbers in words and names of persons.
void numberInWords(const TVellRtfCall &call);
void euroInWords(const TVellRtfCall &call);
void rateInWords(const TVellRtfCall &call);
void nameInCase(const TVellRtfCall &call);
void personNamePhrase(const TVellRtfCall &call);

// Case and person data.
void locateCase(const TVellRtfCall &call);
void caseUsers(const TVellRtfCall &call);
void printedPersonColumn(const TVellRtfCall &call);
void totalsByCustomerOpponent(const TVellRtfCall &call);
void listByCustomerOpponent(const TVellRtfCall &call);
void collectionInitialDebt(const TVellRtfCall &call);
void collectionAddressByTypes(const TVellRtfCall &call);
void priorityAddress(const TVellRtfCall &call);
void amountByCustomerOpponent(const TVellRtfCall &call);
void casesByCustomerOpponent(const TVellRtfCall &call);

// Barcode pictures.
void postalBarcode(const TVellRtfCall &call);
void paymentBarcode(const TVellRtfCall &call);
void officeBarcode(const TVellRtfCall &call);

} // namespace VellRtfLib
