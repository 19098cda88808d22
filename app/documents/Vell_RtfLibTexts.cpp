// Template functions that clean and regroup texts, format durations and
// dates, write numbers in Greek words and decline names.

#include "Vell_RtfLibCall.h"
#include "Vell_RtfLibHandlers.h"

#include <Ek_BaseReport.h>
#include <Ek_DateFormat.h>
#include <OxalGlobals.h>
#include <Oxal_Declension.h>
#include <Oxal_Durations.h>
#include <Oxal_NumVerbal.h>
#include <Oxal_TextClean.h>
#include <VellGlobals.h>
#include <Vell_PersonPhrases.h>

#include <QDateTime>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace VellRtfLib {
namespace {

constexpr int MaxReferenceLength = 255;

// Template codes: 2 genitive, 4 accusative, anything else nominative.
TOxalVerbalPtosi verbalCase(qint64 code)
{
    return code == 2 ? aptGeniki : code == 4 ? aptAitiatiki : aptOnomastiki;
}

// Template codes: 1 masculine, 2 feminine, anything else neuter.
TOxalVerbalGender verbalGender(qint64 code)
{
    return code == 1 ? ageMasc : code == 2 ? ageFem : ageNetral;
}

// The number-in-words objects live in the globals form, so that their
// settings carry over from call to call as the templates expect.
TVellGlobF &wordsForm()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals)
        throw std::runtime_error("The template functions have no globals form");
    return *globals;
}

bool isZeroDate(const QDateTime &value)
{
    return !value.isValid() || value == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Where the user may not see an amount the report holds a mark instead of
// it (the fees' "@@@"): the mark is written as it stands, not in words.
bool wroteWithheldAmount(const TVellRtfCall &call)
{
    if (call.readsAsNumber(1))
        return false;
    call.setText(call.text(1));
    return true;
}

} // namespace

void carriageReturnsMarked(const TVellRtfCall &call)
{
    call.setText(Remove_Cr(call.text(1)));
}

void withoutParentheses(const TVellRtfCall &call)
{
    call.setText(Remove_Btwn_Parenthesis(call.text(1)));
}

// A blank after every n-th character of the text without its blanks; a group
// size below 1 leaves the text without blanks.
void groupedWithSpaces(const TVellRtfCall &call)
{
    QString text = call.text(1);
    text.remove(u' ');
    const qint64 size = call.integer(2);
    if (size < 1) {
        call.setText(text);
        return;
    }
    QString grouped;
    for (int i = 0; i < text.size(); ++i) {
        grouped += text.at(i);
        if ((i + 1) % size == 0)
            grouped += u' ';
    }
    call.setText(grouped);
}

// A decision or file number: only digits, "-", "." and "/"; no zero before
// the last "/"; no empty part between two "/"; no leading "/".
void referenceNumber(const TVellRtfCall &call)
{
    QString kept;
    for (const QChar c : call.text(1).trimmed())
        if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'/')
            kept += c;
    const qsizetype lastSlash = kept.lastIndexOf(u'/');
    QString text;
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (!(kept.at(i) == u'0' && i < lastSlash))
            text += kept.at(i);
    while (text.contains(u"//"_s))
        text.remove(text.indexOf(u"//"_s), 2);
    if (text == u"/"_s)
        text.clear();
    else if (text.startsWith(u'/'))
        text = text.mid(1, MaxReferenceLength);
    call.setText(text);
}

// Minutes, or seconds when the second argument is non-zero.
void durationText(const TVellRtfCall &call)
{
    const double duration = call.number(1);
    const bool seconds = call.count() >= 2 && call.number(2) != 0;
    call.setText(Get_FormDuration(false, seconds ? duration / 60 : duration));
}

void formattedDate(const TVellRtfCall &call)
{
    const QDateTime value = call.dateTime(1);
    call.setText(isZeroDate(value) ? QString() : EkDateFormat::formatDateTime(call.text(2), value, call.report().formatSettings()));
}

void numberInWords(const TVellRtfCall &call)
{
    if (wroteWithheldAmount(call))
        return;
    TOxalNumVerbal &words = wordsForm().NumVerb;
    words.setValueNumber(call.number(1));
    words.setVerbalType(atyFree);
    words.setPtosi(verbalCase(call.integer(3)));
    words.setGender(verbalGender(call.integer(2)));
    call.setText(words.valueString());
}

void euroInWords(const TVellRtfCall &call)
{
    if (wroteWithheldAmount(call))
        return;
    TOxalNumVerbal &words = wordsForm().EuroVerbal;
    words.setVerbalType(atyEuro);
    words.setPtosi(verbalCase(call.integer(2)));
    words.setValueNumber(call.number(1));
    call.setText(words.valueString());
}

// Gender 2 and the nominative unless given; the case applies to every gender.
void rateInWords(const TVellRtfCall &call)
{
    TOxalNumVerbal &words = wordsForm().EpitokioVerbal;
    words.setVerbalType(atyFree);
    words.setPtosi(verbalCase(call.integerOr(3, 1)));
    words.setGender(verbalGender(call.integerOr(2, 2)));
    words.setValueNumber(call.number(1));
    call.setText(words.valueString());
}

void nameInCase(const TVellRtfCall &call)
{
    call.setText(Get_Name_InPtosi(call.text(1), int(call.integer(2)), int(call.integer(3)), int(call.integer(4))));
}

// Sex code, case, surname, first name, then the optional flags (1 unless
// given), father's, mother's and spouse's names.
void personNamePhrase(const TVellRtfCall &call)
{
    QString phrase;
    Vell_PersonNamePhrase(int(call.integer(1)), int(call.integer(2)), call.text(3), phrase, call.text(8), call.text(7),
                          call.text(6), int(call.integerOr(5, 1)), call.text(4));
    call.setText(phrase);
}

} // namespace VellRtfLib
