#pragma once

#include <QStringList>

// Dotted message subjects and subscription patterns. In a pattern "*" stands
// for exactly one part and ">" (last) for one or more remaining parts; a
// leading "!" makes the pattern exclude what it matches.
bool Oxal_SubjectMatches(QStringView pattern, QStringView subject);

// One node's subscription list: a subject is taken when some including pattern
// matches it and no excluding pattern does.
class TOxalSubscriptions
{
public:
    TOxalSubscriptions() = default;
    explicit TOxalSubscriptions(const QStringList &patterns) { setPatterns(patterns); }

    void setPatterns(const QStringList &patterns);
    const QStringList &patterns() const { return m_patterns; }
    bool accepts(QStringView subject) const;

private:
    QStringList m_patterns;
    QStringList m_including;
    QStringList m_excluding;
};
