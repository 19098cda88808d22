/*
 * Turns column values into text for filter editors, turns typed text back into values, and
 * describes a whole filter as one line. The type of a column is not asked for but taken from its
 * first non-blank source value, which decides how typed text is parsed. Lists of offered values
 * are sorted and freed of duplicates by the data controller's own comparison. The filter line is
 * built recursively, each level joining its conditions and then its groups.
 */
#include "Oxal_GridFilterValues.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace {

// An empty string counts as blank just like a null, so neither is offered as a value nor used to
// tell a column's type.
bool isBlankValue(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// Stops at the first non-blank value and gives an invalid QVariant when the column has none, which
// the parser then treats as text.
QVariant sampleValue(const TOxalGridTableView &view, int column)
{
    for (int row = 0; row < view.sourceRowCount(); ++row) {
        QVariant value = view.sourceValue(row, column);
        if (!isBlankValue(value))
            return value;
    }
    return QVariant();
}

// Tries the view's locale first and the C locale second, so a plain decimal point can be
// understood as well. For an integral column 12 becomes a whole number, while 2.5 fails that
// reading and is kept as a double, not rounded.
std::optional<QVariant> parseNumber(const QString &text, bool integral, const QLocale &locale)
{
    bool ok = false;
    for (const QLocale &reading : {locale, QLocale::c()}) {
        if (integral) {
            const qlonglong number = reading.toLongLong(text, &ok);
            if (ok)
                return QVariant(number);
        }
        const double number = reading.toDouble(text, &ok);
        if (ok)
            return QVariant(number);
    }
    return std::nullopt;
}

// The first valid reading wins: the locale's short form, ISO, then two fixed forms. Both of these
// put the day first, so 5/3/2024 read by d/M/yyyy is 5 March.
std::optional<QVariant> parseDate(const QString &text, const QLocale &locale)
{
    for (QDate date : {locale.toDate(text, QLocale::ShortFormat), QDate::fromString(text, Qt::ISODate),
                       QDate::fromString(text, QStringLiteral("d/M/yyyy")), QDate::fromString(text, QStringLiteral("d.M.yyyy"))})
        if (date.isValid())
            return QVariant(date);
    return std::nullopt;
}

QString columnCaption(const TOxalGridTableView &view, int column)
{
    const TOxalGridColumn &c = *view.column(column);
    // Falls back from caption to field name to component name, so that a column without a caption
    // can still be told apart.
    return c.caption.isEmpty() ? (c.fieldName.isEmpty() ? c.name : c.fieldName) : c.caption;
}

// Quotes depend on the type of the stored value, not on its text, so the string 12 is shown as
// '12' and the number as its plain display text.
QString quotedValue(const TOxalGridTableView &view, int column, const QVariant &value)
{
    const QString text = Oxal_GridFilterValueText(view, column, value);
    return value.typeId() == QMetaType::QString ? QLatin1Char('\'') + text + QLatin1Char('\'') : text;
}

QString conditionText(const TOxalGridTableView &view, const TOxalGridFilter::Condition &condition)
{
    using Op = TOxalGridFilterOperator;
    const QString caption = columnCaption(view, condition.column);
    if (condition.op == Op::Blanks || condition.op == Op::NonBlanks)
        return caption + QLatin1Char(' ') + Oxal_GridFilterOperatorText(condition.op);
    QStringList values;
    for (const QVariant &value : condition.values)
        values << quotedValue(view, condition.column, value);
    QString shown;
    // A range shows its two ends joined by the word for "and", a list goes in parentheses, and
    // other operators show their first value, or nothing if there is none.
    if (condition.op == Op::Between || condition.op == Op::NotBetween)
        shown = values.join(QLatin1Char(' ') + Oxal_GridText(TOxalGridText::FilterAnd) + QLatin1Char(' '));
    else if (condition.op == Op::InList || condition.op == Op::NotInList)
        shown = QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    else
        shown = values.value(0);
    return caption + QLatin1Char(' ') + Oxal_GridFilterOperatorText(condition.op) + QLatin1Char(' ') + shown;
}

// A level's parts joined by its word; a negated level says so before them.
QString levelText(const TOxalGridTableView &view, const TOxalGridFilter &level, bool top)
{
    QStringList parts;
    for (const auto &condition : level.conditions())
        parts << QLatin1Char('(') + conditionText(view, condition) + QLatin1Char(')');
    // An empty group is skipped, as its text would leave a joining word with nothing beside it.
    for (const TOxalGridFilter &group : level.groups())
        if (!group.isEmpty())
            parts << levelText(view, group, false);
    const bool isAnd = level.join() == TOxalGridFilter::And;
    // A negated level puts its word in front and separates the parts by commas, as in NOT OR ((A),
    // (B)), so it needs no further parentheses.
    if (level.isNegated())
        return Oxal_GridText(isAnd ? TOxalGridText::FilterNotAnd : TOxalGridText::FilterNotOr) + QStringLiteral(" (")
               + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString joined
        = parts.join(QLatin1Char(' ') + Oxal_GridText(isAnd ? TOxalGridText::FilterAnd : TOxalGridText::FilterOr) + QLatin1Char(' '));
    // Only a nested level with two or more parts is wrapped. A top level of A and a group of B or
    // C reads (A) AND ((B) OR (C)), while a group of B alone stays (B).
    return top || parts.size() < 2 ? joined : QLatin1Char('(') + joined + QLatin1Char(')');
}

} // namespace

// Goes through all source rows on each call, so callers do well to keep the result.
QList<TOxalGridFilterValue> Oxal_GridFilterValues(const TOxalGridTableView &view, int column)
{
    const TOxalGridDataController &controller = view.dataController();
    QVariantList values;
    for (int row = 0; row < view.sourceRowCount(); ++row) {
        QVariant value = view.sourceValue(row, column);
        if (!isBlankValue(value))
            values.append(std::move(value));
    }
    auto before = [&](const QVariant &a, const QVariant &b) { return controller.compareValues(a, b) < 0; };
    std::sort(values.begin(), values.end(), before);
    // std::unique drops only neighbours that are equal, so the sort must come first and use the
    // same comparison. Values 3, 1, blank, 3 end as 1, 3.
    values.erase(std::unique(values.begin(), values.end(),
                             [&](const QVariant &a, const QVariant &b) { return controller.compareValues(a, b) == 0; }),
                 values.end());
    QList<TOxalGridFilterValue> shown;
    shown.reserve(values.size());
    for (const QVariant &value : values)
        shown.append({value, Oxal_GridFilterValueText(view, column, value)});
    return shown;
}

QString Oxal_GridFilterValueText(const TOxalGridTableView &view, int column, const QVariant &value)
{
    // The value stands apart from any row, so -1 is passed in place of a row index.
    return view.filterDisplayTextOf(-1, column, value);
}

QString Oxal_GridFilterOperatorText(TOxalGridFilterOperator op)
{
    switch (op) {
    case TOxalGridFilterOperator::Blanks: return Oxal_GridText(TOxalGridText::FilterBlanks);
    case TOxalGridFilterOperator::NonBlanks: return Oxal_GridText(TOxalGridText::FilterNonBlanks);
    // The text is found by offset: operator number 2 takes the second text after FilterEquals.
    // Both enums must therefore keep the same order, with a new operator added to both at the same
    // place.
    default: return Oxal_GridText(TOxalGridText(int(TOxalGridText::FilterEquals) + int(op))); // listed alike
    }
}

std::optional<QVariant> Oxal_GridFilterParse(const TOxalGridTableView &view, int column, const QString &text,
                                             const QList<TOxalGridFilterValue> &offered)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // Offered texts are matched before any parsing, so a picked item gives back its exact stored
    // value even when its display format could not be parsed.
    for (const TOxalGridFilterValue &value : offered)
        if (value.text == text || value.text == typed)
            return value.value;
    const QVariant sample = sampleValue(view, column);
    // The sample's type picks the parser. A number or date that cannot be read gives nothing,
    // which callers can tell from a valid value.
    switch (sample.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return parseNumber(typed, true, view.locale());
    case QMetaType::Double:
    case QMetaType::Float:
        return parseNumber(typed, false, view.locale());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return parseDate(typed, view.locale());
    default:
        // Text columns, and columns without any non-blank value, take the input untrimmed, so
        // spaces around it are part of the value.
        return QVariant(text);
    }
}

QString Oxal_GridFilterText(const TOxalGridTableView &view, const TOxalGridFilter &filter)
{
    // Starts as the top level, which is never put in parentheses as a whole unless it is negated.
    return levelText(view, filter, true);
}
