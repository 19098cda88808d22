/*
 * Matches dotted subjects against patterns part by part, and keeps a subscription list that
 * setPatterns splits into including and excluding patterns for accepts to try.
 */
#include "Oxal_Subjects.h"

bool Oxal_SubjectMatches(QStringView pattern, QStringView subject)
{
    if (pattern.isEmpty() || subject.isEmpty())
        return false;
    const QList<QStringView> wanted = pattern.split(QLatin1Char('.'));
    const QList<QStringView> parts = subject.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const QStringView part = wanted.at(i);
        // With "a.>" this is reached at i = 1: "a.b" has 2 parts and matches, "a" has 1 and does
        // not.
        if (part == QLatin1String(">"))
            return i == wanted.size() - 1 && parts.size() > i;
        if (i >= parts.size())
            return false;
        if (part != QLatin1String("*") && part != parts.at(i))
            return false;
    }
    // Refuses subjects with parts left over: "a" does not match "a.b".
    return wanted.size() == parts.size();
}

void TOxalSubscriptions::setPatterns(const QStringList &patterns)
{
    m_patterns = patterns;
    m_including.clear();
    m_excluding.clear();
    for (const QString &pattern : patterns) {
        if (pattern.startsWith(QLatin1Char('!')))
            m_excluding.append(pattern.mid(1));
        else if (!pattern.isEmpty())
            m_including.append(pattern);
    }
}

bool TOxalSubscriptions::accepts(QStringView subject) const
{
    // Exclusions are tried first, so they win wherever they stand in the list.
    for (const QString &pattern : m_excluding)
        if (Oxal_SubjectMatches(pattern, subject))
            return false;
    for (const QString &pattern : m_including)
        if (Oxal_SubjectMatches(pattern, subject))
            return true;
    return false;
}
