#include "Oxal_GridFilter.h"

#include <algorithm>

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

TOxalGridFilter &TOxalGridFilter::addGroup(Join join, bool negated)
{
    TOxalGridFilter group;
    group.setJoin(join);
    group.setNegated(negated);
    group.setWildcards(m_anyRun, m_oneChar);
    m_groups.push_back(std::move(group));
    return m_groups.back();
}

void TOxalGridFilter::clear()
{
    m_conditions.clear();
    m_patterns.clear();
    m_groups.clear();
}

bool TOxalGridFilter::isEmpty() const
{
    return m_conditions.isEmpty()
           && std::all_of(m_groups.begin(), m_groups.end(), [](const TOxalGridFilter &group) { return group.isEmpty(); });
}

void TOxalGridFilter::setWildcards(QChar anyRun, QChar oneChar)
{
    m_anyRun = anyRun;
    m_oneChar = oneChar;
    for (int i = 0; i < m_conditions.size(); ++i)
        if (!m_conditions[i].values.isEmpty())
            m_patterns[i] = patternOf(m_conditions[i].values.first().toString());
    for (TOxalGridFilter &group : m_groups)
        group.setWildcards(anyRun, oneChar);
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
    return !isActive() || holds(cell, compare);
}

// AND stops at the first part that fails, OR at the first that holds.
bool TOxalGridFilter::holds(const CellValue &cell, const Compare &compare) const
{
    const bool stopAt = m_join == Or;
    bool result = !stopAt;
    for (int i = 0; i < m_conditions.size() && result != stopAt; ++i)
        if (conditionHolds(i, cell(m_conditions[i].column), compare) == stopAt)
            result = stopAt;
    for (std::size_t i = 0; i < m_groups.size() && result != stopAt; ++i)
        if (!m_groups[i].isEmpty() && m_groups[i].holds(cell, compare) == stopAt)
            result = stopAt;
    return result != m_negated;
}

bool TOxalGridFilter::isColumnGroup(const TOxalGridFilter &group, int column) const
{
    return group.m_groups.empty() && !group.m_conditions.isEmpty()
           && std::all_of(group.m_conditions.begin(), group.m_conditions.end(),
                          [column](const Condition &condition) { return condition.column == column; });
}

bool TOxalGridFilter::filtersColumn(int column) const
{
    return !columnFilter(column).isEmpty();
}

TOxalGridFilter TOxalGridFilter::columnFilter(int column) const
{
    TOxalGridFilter part;
    if (m_join != And || m_negated)
        return part;
    for (const Condition &condition : m_conditions)
        if (condition.column == column)
            part.addCondition(condition);
    for (const TOxalGridFilter &group : m_groups)
        if (isColumnGroup(group, column))
            part = group;
    return part;
}

void TOxalGridFilter::removeColumnFilter(int column)
{
    if (m_join != And || m_negated)
        return;
    for (int i = int(m_conditions.size()) - 1; i >= 0; --i)
        if (m_conditions[i].column == column) {
            m_conditions.removeAt(i);
            m_patterns.removeAt(i);
        }
    std::erase_if(m_groups, [&](const TOxalGridFilter &group) { return isColumnGroup(group, column); });
}

void TOxalGridFilter::setColumnFilter(int column, const QList<Condition> &conditions, Join join)
{
    if (!isEmpty() && (m_join != And || m_negated)) {
        TOxalGridFilter whole = *this;
        whole.m_active = true;
        clear();
        m_join = And;
        m_negated = false;
        m_groups.push_back(std::move(whole));
    }
    removeColumnFilter(column);
    if (conditions.size() == 1 || join == And) {
        for (const Condition &condition : conditions)
            addCondition(condition);
        return;
    }
    TOxalGridFilter &group = addGroup(join);
    for (const Condition &condition : conditions)
        group.addCondition(condition);
}

void TOxalGridFilter::followColumns(const std::function<int(int)> &follow)
{
    for (Condition &condition : m_conditions)
        condition.column = follow(condition.column);
    for (TOxalGridFilter &group : m_groups)
        group.followColumns(follow);
}

void TOxalGridFilter::forgetColumn(int column)
{
    for (int i = int(m_conditions.size()) - 1; i >= 0; --i)
        if (m_conditions[i].column == column) {
            m_conditions.removeAt(i);
            m_patterns.removeAt(i);
        }
    for (TOxalGridFilter &group : m_groups)
        group.forgetColumn(column);
}
