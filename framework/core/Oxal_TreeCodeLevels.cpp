/*
 * Finds levels and prefixes in tree codes from a table of group ends; the 18-character routines
 * are the general ones with a fixed table.
 */
#include "Oxal_TreeCodeLevels.h"

namespace {

constexpr int Code18Length = 18;
constexpr TOxalTreeCodeGroups Groups18 = {3, 7, 11, 15, 18};

bool zerosFrom(const QString &code, int from)
{
    // A start at or past the end of the code counts as all zeros.
    for (int i = from; i < code.size(); ++i)
        if (code[i] != u'0')
            return false;
    return true;
}

} // namespace

QString Oxal_TreeCodePadded(const QString &code, int length)
{
    return code.size() >= length ? code : code + QString(length - code.size(), u'0');
}

int Oxal_TreeCodeLevelOf(const QString &paddedCode, const TOxalTreeCodeGroups &groups)
{
    // The shallowest level wins: "0010002" padded to 18 has a nonzero digit after position 3 but
    // only zeros after 7, so it is level 2.
    for (int level = 1; level < 5; ++level)
        if (zerosFrom(paddedCode, groups[level - 1]))
            return level;
    return 5;
}

void Oxal_TreeCodePrefix(const QString &code, int level, const TOxalTreeCodeGroups &groups, QString &prefix)
{
    if (level == 0)
        prefix.clear();
    else if (level >= 1 && level <= 5)
        prefix = code.left(groups[level - 1]);
}

int TreeCode18_Level(const QString &code)
{
    // Padding never shortens, so a longer code has to be turned away here.
    if (code.size() > Code18Length)
        return 0;
    return Oxal_TreeCodeLevelOf(Oxal_TreeCodePadded(code, Code18Length), Groups18);
}

void TreeCode18_Prefix(const QString &code, int level, QString &prefix)
{
    Oxal_TreeCodePrefix(code, level, Groups18, prefix);
}
