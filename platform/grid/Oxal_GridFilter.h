#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <functional>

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

// A view's filter: conditions on columns, joined by AND or OR, possibly
// negated. Like and not like match the whole text, "*" (or the wildcard set)
// for any run of characters, "?" for one, without regard to case.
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
    void clear();
    bool isEmpty() const { return m_conditions.isEmpty(); }
    const QList<Condition> &conditions() const { return m_conditions; }
    void setJoin(Join join) { m_join = join; }
    Join join() const { return m_join; }
    void setNegated(bool negated) { m_negated = negated; }
    bool isNegated() const { return m_negated; }
    bool isActive() const { return m_active && !m_conditions.isEmpty(); }
    void setActive(bool active) { m_active = active; }

    void setWildcards(QChar anyRun, QChar oneChar);
    QChar anyRunWildcard() const { return m_anyRun; }
    QChar oneCharWildcard() const { return m_oneChar; }

    bool accepts(const CellValue &cell, const Compare &compare) const;

private:
    bool conditionHolds(int index, const QVariant &value, const Compare &compare) const;
    bool likeMatches(int index, const QVariant &value) const;
    QRegularExpression patternOf(const QString &text) const;

    QList<Condition> m_conditions;
    QList<QRegularExpression> m_patterns; // per condition, for like
    Join m_join = And;
    bool m_negated = false;
    bool m_active = true;
    QChar m_anyRun = QLatin1Char('*');
    QChar m_oneChar = QLatin1Char('?');
};
