#include "Oxal_ClassInText.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_DateTime.h"
#include "Oxal_SafeConvert.h"
#include "Oxal_SqlDateCondition.h"
#include "Oxal_Types.h"

#include <QVariant>

namespace {

QString elementText(const QString &text, const QString &tagName, qsizetype startPos)
{
    const QString opening = u'<' + tagName + u'>';
    const QString closing = QStringLiteral("</") + tagName + u'>';
    const qsizetype openAt = text.indexOf(opening, qMax<qsizetype>(startPos, 0));
    if (openAt < 0)
        return {};
    const qsizetype closeAt = text.indexOf(closing, openAt + 1);
    if (closeAt < 0)
        return {};
    const qsizetype valueAt = openAt + opening.size();
    return closeAt > valueAt ? text.mid(valueAt, closeAt - valueAt).trimmed() : QString();
}

qint32 elementInteger(const QString &value)
{
    if (value.isEmpty())
        return 0;
    bool ok = false;
    const qint32 number = value.toInt(&ok);
    if (!ok)
        throw EOxalConvertError(u'\'' + value + QStringLiteral("' is not a valid integer value"));
    return number;
}

double elementNumber(const QString &value)
{
    try {
        return Oxal_Safe_StrToFloat(value);
    } catch (const EOxalConvertError &) {
        return 0;
    }
}

// The written form of a value, empty when nothing is to be written.
QString writtenValue(int tagType, const QVariant &value)
{
    switch (tagType) {
    case ΤOxalClassInText::TagText:
        return value.toString().trimmed();
    case ΤOxalClassInText::TagInteger: {
        const qint64 number = value.toLongLong();
        return number == 0 ? QString() : QString::number(number);
    }
    case ΤOxalClassInText::TagNumber: {
        const double number = value.toDouble();
        if (number == 0)
            return {};
        QString written = Oxal_FloatToSQLStrDec(2, diFirebird, number);
        return written.replace(u'.', Oxal_LocaleDecimalSeparator());
    }
    case ΤOxalClassInText::TagDate: {
        const TDateTime date = value.toDouble();
        return date == 0 ? QString() : Oxal_FormatDateTime(QStringLiteral("dd.mm.yyyy"), date);
    }
    }
    return {};
}

} // namespace

QString ΤOxalClassInText::GetRestText(const QString &text)
{
    QString rest;
    bool inTag = false;
    bool closingTag = false;
    bool inContent = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'<') {
            inTag = true;
            closingTag = i + 1 < text.size() && text.at(i + 1) == u'/';
        } else if (c == u'>' && inTag) {
            inTag = false;
            inContent = !closingTag;
        } else if (!inTag && !inContent) {
            rest += c;
        }
    }
    return trimControlEnds(rest);
}

QString ΤOxalClassInText::trimControlEnds(QString text)
{
    for (qsizetype i = 0; i < text.size() && text.at(i) < u' '; ++i)
        text[i] = u' ';
    for (qsizetype i = text.size() - 1; i >= 0 && text.at(i) < u' '; --i)
        text[i] = u' ';
    return text.trimmed();
}

QVariant ΤOxalClassInText::Read_Tag_Val(const QString &text, const QString &tagName, int tagType, qsizetype startPos)
{
    const QString value = elementText(text, tagName, startPos);
    switch (tagType) {
    case TagText: return value;
    case TagInteger: return elementInteger(value);
    case TagNumber: return elementNumber(value);
    case TagDate: return Oxal_Safe_StrToDate(value);
    }
    return {};
}

void ΤOxalClassInText::Write_Tag_Val(QString &text, const QString &tagName, int tagType, const QVariant &value,
                                     bool addCRBef)
{
    const QString written = writtenValue(tagType, value);
    if (written.isEmpty())
        return;
    if (addCRBef)
        text += u'\r';
    text += u'<' + tagName + u'>' + written + QStringLiteral("</") + tagName + u'>';
}

void ΤOxalClassInText::ZeroFTexts()
{
    FClassText.clear();
    FResttext.clear();
    FAlltext.clear();
}
