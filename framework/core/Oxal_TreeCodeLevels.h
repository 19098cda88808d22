#pragma once

#include <QString>

#include <array>

// Tree codes are fixed-length texts in which each of five levels owns a group
// of upper-case hexadecimal digits, padded with "0"; a node's code begins with
// its ancestors' codes. The framework's variable categories use 18-character
// codes (groups of 3, 4, 4, 4 and 3); the product's catalogues build their
// 12-character codes on the same helpers.

// Where the group of each level ends, levels 1 to 5.
using TOxalTreeCodeGroups = std::array<int, 5>;

// The code padded on the right with "0" to `length`; a longer code is kept.
QString Oxal_TreeCodePadded(const QString &code, int length);
// The level (1-5) of a padded code: the first level after whose group only
// zeros follow.
int Oxal_TreeCodeLevelOf(const QString &paddedCode, const TOxalTreeCodeGroups &groups);
// Levels 1-5 give the code up to that level's group end, level 0 an empty
// text; any other level leaves `prefix` unchanged.
void Oxal_TreeCodePrefix(const QString &code, int level, const TOxalTreeCodeGroups &groups, QString &prefix);

// The level (0-5) of an 18-character code; 0 for a longer code, and an empty
// code counts as level 1.
int TreeCode18_Level(const QString &code);
void TreeCode18_Prefix(const QString &code, int level, QString &prefix);
