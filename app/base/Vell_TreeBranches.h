#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The branches of a code tree that a picker may offer: tree-code prefixes,
// each optionally written with a leading "+" (only what lies below the
// branch's own node) or "-" (the same as none). No branches: the whole tree.
class TVell_TreeBranches
{
public:
    explicit TVell_TreeBranches(const QStringList &branches = {});

    // Whether a 12-character code passes, tried against the branches in
    // their order; `entryLevel` then gets the tree's top level for the
    // branch that took it (one deeper for a "+" branch).
    bool Accepts(const QString &code, int &entryLevel) const;

private:
    QStringList m_prefixes;
    QList<bool> m_belowOnly;
};
