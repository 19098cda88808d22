/*
 * Rebuilds lists from parsed items instead of passing the incoming text on, so that only numbers
 * or quoted literals reach the SQL.
 */
#include "Vell_SqlValueLists.h"

#include <Oxal_LangLib.h>
#include <Oxal_SqlQuote.h>

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

using namespace Qt::StringLiterals;

std::optional<QString> Vell_WholeNumberList(const QVariant &value)
{
    QStringList numbers;
    for (const QString &item : value.toString().split(u',')) {
        bool ok = false;
        const qint64 number = item.trimmed().toLongLong(&ok);
        // One bad item rejects the whole list: "3, 007" gives "3,7", but "1,,2" and an empty text
        // give nothing.
        if (!ok)
            return std::nullopt;
        numbers << QString::number(number);
    }
    return numbers.join(u',');
}

QString Vell_QuotedCodeList(const QString &codes)
{
    static const QRegularExpression separators(u"[|,]"_s);
    QStringList literals;
    // "|Δ0|,|Τ1|" splits at both signs, and the empty parts between them are skipped.
    for (const QString &code : codes.split(separators, Qt::SkipEmptyParts)) {
        const QString trimmed = code.trimmed();
        if (!trimmed.isEmpty())
            literals << Oxal_SqlStringLiteral(Uni_UpperCase(trimmed));
    }
    return literals.join(u',');
}

bool Vell_IsSignFlag(const QVariant &value)
{
    const QString flag = value.toString();
    return flag == u"+"_s || flag == u"-"_s || flag == u"*"_s;
}
