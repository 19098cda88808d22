/*
 * Converts between amount fields, whole cents and text, and works out the VAT within a gross
 * amount. Everything is calculated in scaled integers; floating values are first turned into text
 * of fixed decimals and then parsed.
 */
#include "Vell_LedgerAmounts.h"

#include <Oxal_DataColumn.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_ScaledDecimal.h>

namespace {

constexpr int CentsScale = 2;
constexpr int PercentScale = 4;
constexpr qint64 HundredPercent = 100 * 10000; // 100 at PercentScale

// Half away from zero, as the amounts' own parsing rounds.
qint64 roundedQuotient(__int128 numerator, __int128 denominator)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    const __int128 n = numerator < 0 ? -numerator : numerator;
    const __int128 d = denominator < 0 ? -denominator : denominator;
    // Adding half the divisor before dividing rounds halves up: 5 / 2 becomes (10 + 2) / 4 = 3,
    // and -5 / 2 gives -3.
    const __int128 q = (2 * n + d) / (2 * d);
    return qint64(negative ? -q : q);
}

} // namespace

qint64 Vell_AmountCents(const TOxalField &Field)
{
    if (Field.isNull())
        return 0;
    qint64 cents = 0;
    const QString text = Field.type() == TOxalFieldType::Decimal ? Field.asString()
                                                                 : Oxal_RoundedFixed(Field.asFloat(), CentsScale);
    if (!Oxal_ParseScaledDecimal(text, CentsScale, cents))
        return 0;
    // The sign of a floating value is put back here. Decimal fields keep theirs through the
    // parsing.
    return Field.type() != TOxalFieldType::Decimal && Field.asFloat() < 0 ? -cents : cents;
}

bool Vell_SetAmountCents(TOxalField &Field, qint64 Cents)
{
    return Field.setString(Vell_CentsText(Cents));
}

QString Vell_CentsText(qint64 Cents)
{
    return Oxal_FormatScaledDecimal(Cents, CentsScale);
}

qint64 Vell_VatOfGross(qint64 GrossCents, double Percent)
{
    qint64 percent = 0;
    const QString text = Oxal_RoundedFixed(Percent, PercentScale);
    if (!Oxal_ParseScaledDecimal(text, PercentScale, percent))
        return 0;
    if (Percent < 0)
        percent = -percent;
    // A percentage of -100 would make the divisor zero.
    if (percent + HundredPercent == 0)
        return 0;
    // At 24%, 12400 cents give 240000 × 12400 / 1240000 = 2400. The product is formed in 128 bits,
    // as it may exceed 64.
    return roundedQuotient(__int128(percent) * GrossCents, __int128(percent) + HundredPercent);
}
