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

enum class TKind { Text, BigText, Date, Number, Integer, Other };

TKind kindOf(const QString &kind)
{
    if (kind == u"STR"_s)
        return TKind::Text;
    if (kind == u"STRBIG"_s)
        return TKind::BigText;
    if (kind == u"DATE"_s)
        return TKind::Date;
    if (kind == u"FLOAT"_s || kind == u"EXFLOAT"_s)
        return TKind::Number;
    if (kind == u"INT"_s)
        return TKind::Integer;
    return TKind::Other;
}

qint64 integerOf(const QVariant &value)
{
    return qint64(std::trunc(Oxal_SafeVarToFloat(value)));
}

double storedNumber(const QString &text)
{
    return text.isEmpty() ? 0 : OxalDecStrToFloat(text);
}

} // namespace

QString Vell_AutoDocLatinUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

bool Vell_AutoDocKnownKind(const QString &kind)
{
    return kindOf(kind) != TKind::Other;
}

QVariant Vell_AutoDocInitialValue(const QString &kind)
{
    switch (kindOf(kind)) {
    case TKind::Text:
    case TKind::BigText: return QString();
    case TKind::Date:
    case TKind::Number: return 0.0;
    case TKind::Integer: return qint64(0);
    case TKind::Other: break;
    }
    return {};
}

QString Vell_AutoDocStoredText(const QString &kind, const QVariant &value)
{
    switch (kindOf(kind)) {
    case TKind::Text: return value.toString();
    case TKind::BigText:
        return value.toString().replace(QRegularExpression(u"\r\n|\r|\n"_s), Vell_AutoDocLineBreakMarker);
    case TKind::Date: return Oxal_DateToStr(Oxal_SafeVarToDate(value));
    case TKind::Number: return Oxal_FloatToOxalDecStr(Oxal_SafeVarToFloat(value));
    case TKind::Integer: return QString::number(integerOf(value));
    case TKind::Other: break;
    }
    return {};
}

QVariant Vell_AutoDocRestoredValue(const QString &kind, const QString &text)
{
    switch (kindOf(kind)) {
    case TKind::Text: return text;
    case TKind::BigText: return QString(text).replace(Vell_AutoDocLineBreakMarker, u"\r\n"_s);
    case TKind::Date: return text.isEmpty() ? 0.0 : Oxal_StrToDate(text);
    case TKind::Number: return storedNumber(text);
    case TKind::Integer: return qint64(std::trunc(storedNumber(text)));
    case TKind::Other: break;
    }
    return {};
}

QString Vell_AutoDocDisplayText(const QString &kind, const QVariant &value)
{
    switch (kindOf(kind)) {
    case TKind::Number: return Oxal_FormatFloat(u"###,###,##0.00"_s, Oxal_SafeVarToFloat(value), {});
    case TKind::Date: return Oxal_FormatDateTime(u"dd.mm.yyyy"_s, Oxal_SafeVarToDate(value));
    case TKind::Integer: return Oxal_FormatFloat(u"###,###,##0"_s, double(integerOf(value)), {});
    default: break;
    }
    return value.toString();
}
