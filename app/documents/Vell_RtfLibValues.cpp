// Template functions that turn flags, codes and IDs into texts from the
// globals form's cache, and do small arithmetic: none asks the server.

#include "Vell_RtfLibCall.h"
#include "Vell_RtfLibHandlers.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_FrameworkTexts.h>
#include <VellGlobals.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace VellRtfLib {

void yesNoText(const TVellRtfCall &call)
{
    // A missing argument reads as an empty text, matches neither flag and so gives the single
    // blank, not an empty result.
    if (call.isPlus(1))
        call.setText(Oxal_Texts.common.yes);
    else if (call.isMinus(1))
        call.setText(Oxal_Texts.common.no);
    else
        call.setText(u" "_s);
}

void ballMark(const TVellRtfCall &call)
{
    call.setText(call.isPlus(1) ? u"\u2022"_s : u" "_s);
}

// The marks of a symbol font by style, for "+", "-" and anything else.
void logicMark(const TVellRtfCall &call)
{
    struct Marks { const char16_t *plus, *minus, *other; };
    static const Marks styles[] = {{u"l", u" ", u" "}, {u"\u03CC", u" ", u"\u03CA"}, {u"\u03CE", u"\u00A8", u"\u03CA"}};
    // A missing style reads as 0 and uses the first row of marks. Style 2 with "-" gives U+00A8,
    // while style 5 has no row and must leave before the array is indexed.
    const qint64 style = call.integer(2);
    if (style < 0 || style > 2) {
        call.setText(QString());
        return;
    }
    const Marks &marks = styles[style];
    const char16_t *mark = call.isPlus(1) ? marks.plus : call.isMinus(1) ? marks.minus : marks.other;
    call.setText(QString::fromUtf16(mark));
}

void flagBoolean(const TVellRtfCall &call)
{
    call.setBoolean(call.isPlus(1));
}

// A field's "Ok" is written with a Greek capital Omicron, a value's in Latin.
void openOrClosed(const TVellRtfCall &call)
{
    if (call.isPlus(1))
        call.setText(call.isField(1) ? u"\u039F\u03BA"_s : u"Ok"_s);
    else if (call.isMinus(1))
        call.setText(u"Εκκρ"_s);
    else
        call.setText(QString());
}

void equalIntegers(const TVellRtfCall &call)
{
    // Both sides are compared as integers, and a missing one counts as 0, so a lone argument of 0
    // gives true.
    call.setBoolean(call.integer(1) == call.integer(2));
}

void categoryDescr(const TVellRtfCall &call)
{
    call.setText(Get_VC_Descr(int(call.integer(1))));
}

void categoryFullDescr(const TVellRtfCall &call)
{
    call.setText(Get_VC_FullDescr(int(call.integer(1))));
}

void categoryDescrByCode(const TVellRtfCall &call)
{
    call.setText(Get_VC_Descr_ByKod(call.text(1), int(call.integer(2))));
}

void userFieldName(const TVellRtfCall &call)
{
    call.setText(Get_UserDefName(int(call.integer(1))));
}

// The lookup leaves the field's used flag in the first slot.
void userFieldUsed(const TVellRtfCall &call)
{
    // The returned name is not needed, but the call has to come first: Var_Arr is shared, and
    // without it slot 1 would still hold whatever an earlier call left there.
    Get_UserDefName(int(call.integer(1)));
    call.setBoolean(Appl_Info && Appl_Info->Var_Arr[1].toString() == u"+"_s);
}

void userName(const TVellRtfCall &call)
{
    call.setText(Get_UserName(int(call.integer(1))));
}

void placeName(const TVellRtfCall &call)
{
    call.setText(Get_MPL_Descr(int(call.integer(1))));
}

void actionTypeDescr(const TVellRtfCall &call)
{
    call.setText(Get_ET_Descr(int(call.integer(1))));
}

void actionTypeLevelsDescr(const TVellRtfCall &call)
{
    call.setText(GET_ET_4LevDESCR(int(call.integer(1))));
}

void docDirection(const TVellRtfCall &call)
{
    call.setText(Get_DocDirection(int(call.integer(1))));
}

void userColumn(const TVellRtfCall &call)
{
    // The value goes out by its own type, so a numeric column reaches the result as a number and
    // not as its text.
    call.setTyped(Get_UsrRecField(int(call.integer(1)), call.text(2)));
}

// A column the places table lacks fails the run, as the engine reports it.
void placeColumn(const TVellRtfCall &call)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    // This test comes before the column is looked at, so while the table is closed even an unknown
    // column name gives an empty text and no failure.
    if (!globals || !globals->MplT->isActive()) {
        call.setText(QString());
        return;
    }
    // Upper-casing lets the template write the column name in any letter case.
    const QString column = call.text(2).toUpper();
    // The field returned is not used; the call is made for its failure on an unknown name, before
    // the lookup runs.
    globals->MplT->fieldByName(column);
    call.setTyped(globals->MplT->lookup(u"MPL_ID"_s, {int(call.integer(1))}, column));
}

void multiply(const TVellRtfCall &call)
{
    // A missing factor reads as 0 and makes the product 0.
    call.setNumber(call.number(1) * call.number(2));
}

void addAll(const TVellRtfCall &call)
{
    // The loop runs to count(), so the number of terms is up to the template; with none the result
    // is 0.
    double sum = 0;
    for (int n = 1; n <= call.count(); ++n)
        sum += call.number(n);
    call.setNumber(sum);
}

void subtractOthers(const TVellRtfCall &call)
{
    // The first argument is the starting value and the others are taken from it in turn: 10, 3 and
    // 2 give 5. A single argument comes back unchanged.
    double rest = call.number(1);
    for (int n = 2; n <= call.count(); ++n)
        rest -= call.number(n);
    call.setNumber(rest);
}

void negate(const TVellRtfCall &call)
{
    call.setNumber(-call.number(1));
}

void divide(const TVellRtfCall &call)
{
    const double divisor = call.number(2);
    // A zero divisor gives 0 instead of an infinity or NaN in the document. A missing divisor
    // reads as 0 and ends the same way, and the dividend is then not read at all.
    call.setNumber(divisor == 0 ? 0 : call.number(1) / divisor);
}

} // namespace VellRtfLib
