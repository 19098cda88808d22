/*
 * Strips the sign from each branch text once, at construction, and then tests codes against the
 * stored prefixes; the prefix list and the below-only list are filled together and share their
 * index.
 */
#include "Vell_TreeBranches.h"

#include "Vell_TreeCodes.h"

namespace {

constexpr int TreeBranchesCodeLength = 12;

} // namespace

TVell_TreeBranches::TVell_TreeBranches(const QStringList &branches)
{
    for (const QString &branch : branches) {
        const bool signedBranch = branch.startsWith(u'+') || branch.startsWith(u'-');
        m_belowOnly.append(branch.startsWith(u'+'));
        m_prefixes.append(Vell_TreeCodeOwnPrefix(signedBranch ? branch.mid(1) : branch));
    }
}

bool TVell_TreeBranches::Accepts(const QString &code, int &entryLevel) const
{
    // Here, as when no branch matches, entryLevel keeps the caller's value.
    if (m_prefixes.isEmpty())
        return true;
    for (qsizetype i = 0; i < m_prefixes.size(); ++i) {
        const QString own = m_prefixes.at(i).leftJustified(TreeBranchesCodeLength, u'0');
        // With "+04" the code 040000000000 equals the padded prefix and is passed over, while
        // 040010000000 is taken with entry level 2.
        if (!code.startsWith(m_prefixes.at(i)) || (m_belowOnly.at(i) && code == own))
            continue;
        entryLevel = Get_TreeCode_Level(own) + (m_belowOnly.at(i) ? 1 : 0);
        return true;
    }
    return false;
}
