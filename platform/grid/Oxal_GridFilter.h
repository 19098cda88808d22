#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// The operators of the filter, in the order the filter panel lists them.
enum class TOxalGridFilterOperator {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Like,
    NotLike,
    Between,
    NotBetween,
    InList,
    NotInList,
    Blanks,
    NonBlanks,
};

// A view's filter: conditions on columns and groups of them, joined by AND
// or OR, each level possibly negated. Like and not like match the whole
// text, "*" (or the wildcard set) for any run of characters, "?" for one,
// without regard to case. A group without conditions holds no verdict.
class TOxalGridFilter
{
public:
    using Compare = std::function<int(const QVariant &, const QVariant &)>;
    using CellValue = std::function<QVariant(int column)>;

    struct Condition
    {
        int column = -1;
        TOxalGridFilterOperator op = TOxalGridFilterOperator::Equal;
        QVariantList values; // one; two for between; any number for in
    };

    enum Join { And, Or };

    void addCondition(int column, TOxalGridFilterOperator op, const QVariantList &values);
    void addCondition(const Condition &condition) { addCondition(condition.column, condition.op, condition.values); }
    // The new group takes this level's wildcards.
    TOxalGridFilter &addGroup(Join join, bool negated = false);
    void clear();
    bool isEmpty() const;
    const QList<Condition> &conditions() const { return m_conditions; }
    const std::vector<TOxalGridFilter> &groups() const { return m_groups; }
    void setJoin(Join join) { m_join = join; }
    Join join() const { return m_join; }
    void setNegated(bool negated) { m_negated = negated; }
    bool isNegated() const { return m_negated; }
    bool isActive() const { return m_active && !isEmpty(); }
    void setActive(bool active) { m_active = active; }

    void setWildcards(QChar anyRun, QChar oneChar);
    QChar anyRunWildcard() const { return m_anyRun; }
    QChar oneCharWildcard() const { return m_oneChar; }

    bool accepts(const CellValue &cell, const Compare &compare) const;

    // A column's own part of the filter, which its header drop-down sets:
    // the top conditions on the column and the top groups of conditions on
    // it alone.
    bool filtersColumn(int column) const;
    TOxalGridFilter columnFilter(int column) const;
    void removeColumnFilter(int column);
    // Replaces the column's part. A top level that is not a plain AND goes
    // down into a group first, so that the column's part narrows the rest.
    void setColumnFilter(int column, const QList<Condition> &conditions, Join join);
    // The columns were reordered: `follow` gives a column's new index.
    void followColumns(const std::function<int(int)> &follow);
    // The column goes: so do the conditions on it, at every level.
    void forgetColumn(int column);

private:
    bool holds(const CellValue &cell, const Compare &compare) const;
    bool conditionHolds(int index, const QVariant &value, const Compare &compare) const;
    bool likeMatches(int index, const QVariant &value) const;
    QRegularExpression patternOf(const QString &text) const;
    bool isColumnGroup(const TOxalGridFilter &group, int column) const;

    QList<Condition> m_conditions;
    QList<QRegularExpression> m_patterns; // per condition, for like
    std::vector<TOxalGridFilter> m_groups;
    Join m_join = And;
    bool m_negated = false;
    bool m_active = true;
    QChar m_anyRun = QLatin1Char('*');
    QChar m_oneChar = QLatin1Char('?');
};
