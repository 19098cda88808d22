#pragma once

#include <QChar>
#include <QString>

#include <memory>

// The two marks a number mask is laid out with. Greek by default.
struct TOxalNumberSeparators
{
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
};

// Delphi's FormatFloat masks ("#,##0.00;-#,##0.00;zero"): the script runtime
// formats with them and the grid's amount editors display with them, so both
// take them from here.
QString Oxal_FormatFloat(const QString &mask, double value, const TOxalNumberSeparators &separators);

struct TOxalFloatMaskSections;

// A mask read once, for formatting many values with it (the cells of a grid
// column): Oxal_FormatFloat reads its mask again on every call. Copies share
// what was read.
class TOxalFloatMask
{
public:
    explicit TOxalFloatMask(const QString &mask = QString());
    const QString &mask() const { return m_mask; }
    QString format(double value, const TOxalNumberSeparators &separators) const;

private:
    QString m_mask;
    std::shared_ptr<const TOxalFloatMaskSections> m_sections; // none for an empty mask
};

// |value| in fixed notation with `decimals` digits after the point ("." as
// the mark), rounded half away from zero on its first 15 significant digits.
QString Oxal_RoundedFixed(double value, int decimals);

// Delphi's general form with `precision` significant digits ("NAN", "INF").
QString Oxal_GeneralFloat(double value, int precision, QChar decimalSeparator);
