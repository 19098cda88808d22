/*
 * Turns a row's key values into one line of text for messages. Each value is formatted by its
 * stored type and the pieces are joined without a separator, so the integer 7, a null and the
 * double 2.5 give "(7)(2,50)" where the decimal separator is a comma.
 */
#include "Oxal_KeyValuesInfo.h"

#include <Oxal_CoreLib1.h>

#include <QDate>
#include <QDateTime>

#include <exception>

namespace {

QString keyValuesInfoPiece(const QVariant &value)
{
    // Nulls leave before the switch, as a typed null would otherwise be shown as a real value such
    // as "(0)". An empty text that is not null still gives "()".
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool: return u'(' + QString::number(value.toBool() ? 1 : 0) + u')';
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong: return u'(' + QString::number(value.toLongLong()) + u')';
    // Kept apart from the signed types: a value above the signed 64-bit maximum would turn
    // negative through toLongLong.
    case QMetaType::ULongLong: return u'(' + QString::number(value.toULongLong()) + u')';
    case QMetaType::Float:
    case QMetaType::Double:
        // QString::number always writes a point, so the locale's separator is put in afterwards.
        return u'(' + QString::number(value.toDouble(), 'f', 2).replace(u'.', Oxal_LocaleDecimalSeparator()) + u')';
    case QMetaType::QDate: return u'(' + value.toDate().toString(QStringLiteral("dd.MM.yyyy")) + u')';
    case QMetaType::QDateTime: return u'(' + value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")) + u')';
    case QMetaType::QString: return u'(' + value.toString() + u')';
    case QMetaType::QByteArray: return QStringLiteral("(varArray)");
    default: return {};
    }
}

} // namespace

QString Oxal_KeyValuesInfo(const QVariantList &values)
{
    QString text;
    try {
        for (const QVariant &value : values)
            text += keyValuesInfoPiece(value);
    } catch (const std::exception &) {
        // The pieces gathered before the exception stay in the text, so the message still shows
        // part of the key.
        text += QStringLiteral("  Exception!!!!");
    }
    return text;
}
