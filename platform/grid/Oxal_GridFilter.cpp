#include "Oxal_GridFilter.h"

namespace {

bool isBlank(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty();
}

} // namespace

void TOxalGridFilter::addCondition(int column, TOxalGridFilterOperator op, const QVariantList &values)
{
    m_conditions.append(Condition{column, op, values});
    m_patterns.append(values.isEmpty() ? QRegularExpression() : patternOf(values.first().toString()));
}

void TOxalGridFilter::clear()
{
    m_conditions.clear();
    m_patterns.clear();
}

void TOxalGridFilter::setWildcards(QChar anyRun, QChar oneChar)
{
    m_anyRun = anyRun;
    m_oneChar = oneChar;
    for (int i = 0; i < m_conditions.size(); ++i)
        if (!m_conditions[i].values.isEmpty())
            m_patterns[i] = patternOf(m_conditions[i].values.first().toString());
}

QRegularExpression TOxalGridFilter::patternOf(const QString &text) const
{
    QString pattern;
    for (QChar c : text) {
        if (c == m_anyRun)
            pattern += QStringLiteral(".*");
        else if (c == m_oneChar)
            pattern += QLatin1Char('.');
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

bool TOxalGridFilter::likeMatches(int index, const QVariant &value) const
{
    return !value.isNull() && m_patterns[index].match(value.toString()).hasMatch();
}

bool TOxalGridFilter::conditionHolds(int index, const QVariant &value, const Compare &compare) const
{
    const Condition &condition = m_conditions[index];
    const QVariantList &values = condition.values;
    auto against = [&](int i) { return i < values.size() ? compare(value, values[i]) : 1; };
    auto inList = [&] {
        for (int i = 0; i < values.size(); ++i)
            if (against(i) == 0)
                return true;
        return false;
    };
    auto between = [&] { return values.size() >= 2 && against(0) >= 0 && against(1) <= 0; };
    switch (condition.op) {
    case TOxalGridFilterOperator::Equal: return against(0) == 0;
    case TOxalGridFilterOperator::NotEqual: return against(0) != 0;
    case TOxalGridFilterOperator::Less: return against(0) < 0;
    case TOxalGridFilterOperator::LessOrEqual: return against(0) <= 0;
    case TOxalGridFilterOperator::Greater: return against(0) > 0;
    case TOxalGridFilterOperator::GreaterOrEqual: return against(0) >= 0;
    case TOxalGridFilterOperator::Like: return likeMatches(index, value);
    case TOxalGridFilterOperator::NotLike: return !likeMatches(index, value);
    case TOxalGridFilterOperator::Between: return between();
    case TOxalGridFilterOperator::NotBetween: return !between();
    case TOxalGridFilterOperator::InList: return inList();
    case TOxalGridFilterOperator::NotInList: return !inList();
    case TOxalGridFilterOperator::Blanks: return isBlank(value);
    case TOxalGridFilterOperator::NonBlanks: return !isBlank(value);
    }
    return false;
}

bool TOxalGridFilter::accepts(const CellValue &cell, const Compare &compare) const
{
    if (!isActive())
        return true;
    bool result = m_join == And;
    for (int i = 0; i < m_conditions.size(); ++i) {
        const bool holds = conditionHolds(i, cell(m_conditions[i].column), compare);
        if (m_join == And ? !holds : holds) {
            result = !result;
            break;
        }
    }
    return result != m_negated;
}
