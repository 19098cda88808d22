/*
 * Turns each criterion's stored values into the line of mini-HTML shown for it.
 * Oxal_PrepDisp_ACritElem builds a list of arguments by criterion type, and Oxal_CrGridFormat puts
 * them into the criterion's ValDescrFormat to give ValDescr. The list's order and length have to
 * match the format's placeholders, since they are matched by position alone. Along the way the
 * pass also changes the criterion: it clears IsAct where there is no value to apply, and refreshes
 * DispValStr and Hinttext for some types.
 */
#include "OxalCrGridDisplay.h"

#include "OxalCrGrid.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_DateTime.h"
#include "Oxal_FormatFloat.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_Strings.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The open bounds of a date range; the date-time range takes the framework's.
const QString crDisplayDateFromStart = u"Εξ' Αρχής"_s;
const QString crDisplayDateToEnd = u"Μέχρι Τέλους"_s;
const QString crDisplayDatePattern = u"ddd, dd.mm.yyyy"_s;

struct TCrDisplayTags {
    QString open;
    QString colour;
    QString close;
    QString timeColour;
};

QString crDisplayDate(TDateTime value, const QString &openBound)
{
    return value == 0 ? openBound : Oxal_FormatDateTime(crDisplayDatePattern, value);
}

// Four arguments per value, in the order the formats use them: opening tag, colour, text, closing
// tag.
QStringList crDisplayValue(const TCrDisplayTags &tags, const QString &value)
{
    return {tags.open, tags.colour, value, tags.close};
}

// Date and time of one bound of a date-time range.
QStringList crDisplayDateTimeBound(const TCrDisplayTags &tags, TDateTime value, const QString &openBound)
{
    // The whole part of the value is the day and the fraction the time: 45000.75 gives day 45000
    // and 18:00.
    const QString date = value == 0 ? openBound : Oxal_FormatDateTime(crDisplayDatePattern, std::floor(value));
    const QString time = value == 0 ? QString() : Oxal_FormatDateTime(u"hh:nn"_s, value);
    // An open bound still yields six arguments, with the time empty, so the second bound's
    // arguments keep their places.
    return {tags.open, tags.colour, date, tags.timeColour, time, tags.close};
}

QString crDisplayHint(qint32 id, const QString &text)
{
    return Oxal_CrGridFormat(u"[%d] %s"_s, {QString::number(id), text});
}

} // namespace

QString Oxal_HowApplyDescr(int howApply)
{
    switch (howApply) {
    case 0: return u"Μοιάζει με:"_s;
    case 2: return u"Διαφέρει από:"_s;
    case 4: return u"Είναι Κενό"_s;
    }
    return u"???"_s;
}

QString Oxal_StrByObject(const TOxalStrings *items, int value)
{
    if (!items)
        return {};
    for (qsizetype i = 0; i < items->Count(); ++i) {
        if (items->Objects(i) == value)
            return items->Strings(i);
    }
    return u"???"_s;
}

// Walks the format once, so a percent sign inside an argument is copied and not read again. "[%d]
// %s" with 12 and Paid gives "[12] Paid". A placeholder beyond the last argument becomes empty
// text, and a percent sign before other letters stays as it is.
QString Oxal_CrGridFormat(const QString &format, const QStringList &args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        const QChar conversion = i + 1 < format.size() ? format.at(i + 1) : QChar();
        if (c == u'%' && conversion == u'%') {
            out += u'%';
            ++i;
        } else if (c == u'%' && (conversion == u's' || conversion == u'd')) {
            out += next < args.size() ? args.at(next++) : QString();
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString Oxal_CrGridFormatNumber(const QString &mask, double value)
{
    return Oxal_FormatFloat(mask, value, {Oxal_LocaleDecimalSeparator(), Oxal_LocaleThousandSeparator()});
}

// The formats written out here take four arguments for crtBitBtn and crtCheckCombo and five for
// the types that start with an operator, kind or word; Oxal_PrepDisp_ACritElem has to supply as
// many.
QString TOxalCrGrid::DefaultValDescrFormat(qint32 crType) const
{
    const auto &ranges = Oxal_Texts.dateControls.rangeDescriptionFormats;
    switch (crType) {
    case crtStr:
    case crtStrWithOp: return u" %s «%s<FONT color=\"%s\"> %s </FONT>%s»"_s;
    case crtBitBtn:
    case crtCheckCombo: return u" %s<FONT color=\"%s\">%s </FONT>%s "_s;
    case crtComboBox: return u" %s %s<FONT color=\"%s\">%s </FONT>%s "_s;
    case crtBitBtnWithKind: return u" %s: %s<FONT color=\"%s\">%s </FONT>%s "_s;
    // The framework keeps the range formats by kind: date, integer, date-time, number, time.
    case crtDate: return ranges[0];
    case crtInt: return ranges[1];
    case crtDateTime: return ranges[2];
    case crtNum: return ranges[3];
    case crtTime: return ranges[4];
    }
    return {};
}

void TOxalCrGrid::Oxal_PrepDisp_ACritElem(int idx)
{
    if (!CriterionInUse(idx))
        return;
    TCritElemCtl &c = CritArr[idx];
    const TCrDisplayTags tags{c.IsAct ? TagValActPrev : TagValPrev, TagValColor, c.IsAct ? TagValActAfter : TagValAfter,
                              TagTimeValColor};
    const auto &texts = Oxal_Texts.dateControls;
    QStringList args;
    switch (c.CrType) {
    case crtStr:
    case crtStrWithOp:
        args = QStringList{Oxal_HowApplyDescr(c.CrType == crtStr ? 0 : c.HowApply)} + crDisplayValue(tags, c.Str1);
        // Operator 4, is empty, needs no text; with the others an empty Str1 leaves nothing to
        // look for, so the criterion is switched off.
        if (c.HowApply != 4 && c.Str1.isEmpty())
            c.IsAct = false;
        break;
    case crtDate:
        args = crDisplayValue(tags, crDisplayDate(c.Date1, crDisplayDateFromStart))
             + crDisplayValue(tags, crDisplayDate(c.Date2, crDisplayDateToEnd));
        // One open bound is still a range, from the start or to the end; with both open there is
        // nothing to restrict.
        if (c.Date1 == 0 && c.Date2 == 0)
            c.IsAct = false;
        break;
    case crtDateTime:
        args = crDisplayDateTimeBound(tags, c.Date1, texts.fromStart) + crDisplayDateTimeBound(tags, c.Date2, texts.toEnd);
        if (c.Date1 == 0 && c.Date2 == 0)
            c.IsAct = false;
        break;
    case crtInt:
        // Zero is a real bound for numbers, so here IsAct is left alone, unlike in the date types.
        args = crDisplayValue(tags, Oxal_CrGridFormatNumber(u"###,###,##0"_s, c.Int1))
             + crDisplayValue(tags, Oxal_CrGridFormatNumber(u"###,###,##0"_s, c.Int2));
        break;
    case crtNum:
        args = crDisplayValue(tags, Oxal_CrGridFormatNumber(u"###,###,##0.00"_s, c.Num1))
             + crDisplayValue(tags, Oxal_CrGridFormatNumber(u"###,###,##0.00"_s, c.Num2));
        break;
    case crtTime:
        args = crDisplayValue(tags, Oxal_FormatDateTime(u"HH:NN"_s, c.Date1))
             + crDisplayValue(tags, Oxal_FormatDateTime(u"HH:NN"_s, c.Date2));
        if (c.Date1 == 0 && c.Date2 == 0)
            c.IsAct = false;
        break;
    case crtBitBtn:
        args = crDisplayValue(tags, c.DispValStr);
        c.Hinttext = crDisplayHint(c.Int1, c.DispValStr);
        break;
    case crtBitBtnWithKind:
        args = QStringList{Oxal_StrByObject(c.KindItems, c.HowApply)} + crDisplayValue(tags, c.DispValStr);
        c.Hinttext = crDisplayHint(c.Int1, c.DispValStr);
        break;
    case crtComboBox:
        c.DispValStr = Oxal_StrByObject(c.CheckedItems, c.Int1);
        if (c.KindItems && c.KindItems->Count() > 0)
            args = QStringList{Oxal_StrByObject(c.KindItems, c.HowApply)};
        else
            args = QStringList{texts.isWord + u": "_s};
        args += crDisplayValue(tags, c.DispValStr);
        c.Hinttext = c.DispValStr;
        break;
    case crtCheckCombo:
        // DispValStr is replaced only when nothing is chosen; otherwise the text already stored is
        // shown.
        if (c.Str1.isEmpty()) {
            c.IsAct = false;
            c.DispValStr = texts.noSelection;
        }
        args = crDisplayValue(tags, c.DispValStr);
        break;
    default:
        return;
    }
    c.ValDescr = Oxal_CrGridFormat(c.ValDescrFormat, args);
}

void TOxalCrGrid::Oxal_PrepDisp_CritArr()
{
    for (int i = 0; i < FCritArrUsedCount; ++i)
        Oxal_PrepDisp_ACritElem(i);
}
