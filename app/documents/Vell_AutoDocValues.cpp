/*
 * Converts document values between their in-memory form, their stored text and their display text.
 * Each public function maps the kind's name to TAutoDocKind through autoDocKindOf and switches on
 * the result, so a new kind needs a branch there and in each conversion. Vell_AutoDocStoredText
 * and Vell_AutoDocRestoredValue are a pair and have to change together. No state is kept between
 * calls.
 */
#include "Vell_AutoDocValues.h"

#include "Vell_AutoDocDefinition.h"

#include <Oxal_CoreLib1.h>
#include <Oxal_DateTime.h>
#include <Oxal_DbIni.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_SafeConvert.h>

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

enum class TAutoDocKind { Text, BigText, Date, Number, Integer, Other };

TAutoDocKind autoDocKindOf(const QString &kind)
{
    if (kind == u"STR"_s)
        return TAutoDocKind::Text;
    if (kind == u"STRBIG"_s)
        return TAutoDocKind::BigText;
    if (kind == u"DATE"_s)
        return TAutoDocKind::Date;
    if (kind == u"FLOAT"_s || kind == u"EXFLOAT"_s)
        return TAutoDocKind::Number;
    if (kind == u"INT"_s)
        return TAutoDocKind::Integer;
    return TAutoDocKind::Other;
}

qint64 autoDocIntegerOf(const QVariant &value)
{
    // Cut towards zero, not rounded: 2.9 gives 2 and -2.9 gives -2.
    return qint64(std::trunc(Oxal_SafeVarToFloat(value)));
}

double autoDocStoredNumber(const QString &text)
{
    // An empty text counts as 0 here and does not reach the converter.
    return text.isEmpty() ? 0 : OxalDecStrToFloat(text);
}

} // namespace

QString Vell_AutoDocLatinUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        // Only the 26 plain Latin letters match, so Greek and accented letters pass unchanged.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

bool Vell_AutoDocKnownKind(const QString &kind)
{
    return autoDocKindOf(kind) != TAutoDocKind::Other;
}

QVariant Vell_AutoDocInitialValue(const QString &kind)
{
    // The variant's type follows the kind: a string for texts, a double for dates and numbers, a
    // qint64 for integers. An unknown kind gives an invalid variant.
    switch (autoDocKindOf(kind)) {
    case TAutoDocKind::Text:
    case TAutoDocKind::BigText: return QString();
    case TAutoDocKind::Date:
    case TAutoDocKind::Number: return 0.0;
    case TAutoDocKind::Integer: return qint64(0);
    case TAutoDocKind::Other: break;
    }
    return {};
}

QString Vell_AutoDocStoredText(const QString &kind, const QVariant &value)
{
    switch (autoDocKindOf(kind)) {
    case TAutoDocKind::Text: return value.toString();
    case TAutoDocKind::BigText:
        // The pair is listed first in the pattern, so "a\r\nb" gets one marker and not two.
        return value.toString().replace(QRegularExpression(u"\r\n|\r|\n"_s), Vell_AutoDocLineBreakMarker);
    case TAutoDocKind::Date: return Oxal_DateToStr(Oxal_SafeVarToDate(value));
    case TAutoDocKind::Number: return Oxal_FloatToOxalDecStr(Oxal_SafeVarToFloat(value));
    case TAutoDocKind::Integer: return QString::number(autoDocIntegerOf(value));
    case TAutoDocKind::Other: break;
    }
    return {};
}

QVariant Vell_AutoDocRestoredValue(const QString &kind, const QString &text)
{
    switch (autoDocKindOf(kind)) {
    case TAutoDocKind::Text: return text;
    // Every marker comes back as "\r\n", so a text stored with a bare "\n" is restored with the
    // two-character break.
    case TAutoDocKind::BigText: return QString(text).replace(Vell_AutoDocLineBreakMarker, u"\r\n"_s);
    case TAutoDocKind::Date: return text.isEmpty() ? 0.0 : Oxal_StrToDate(text);
    case TAutoDocKind::Number: return autoDocStoredNumber(text);
    // The text is read as a decimal number and then cut, so a stored "3_7" is restored as 3.
    case TAutoDocKind::Integer: return qint64(std::trunc(autoDocStoredNumber(text)));
    case TAutoDocKind::Other: break;
    }
    return {};
}

QString Vell_AutoDocDisplayText(const QString &kind, const QVariant &value)
{
    switch (autoDocKindOf(kind)) {
    case TAutoDocKind::Number: return Oxal_FormatFloat(u"###,###,##0.00"_s, Oxal_SafeVarToFloat(value), {});
    case TAutoDocKind::Date: return Oxal_FormatDateTime(u"dd.mm.yyyy"_s, Oxal_SafeVarToDate(value));
    case TAutoDocKind::Integer: return Oxal_FormatFloat(u"###,###,##0"_s, double(autoDocIntegerOf(value)), {});
    // Both text kinds and unknown kinds end here and show the variant's own text.
    default: break;
    }
    return value.toString();
}
