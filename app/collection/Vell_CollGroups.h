#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fixed aggregate groups of collection (T_COLL_CASEAGGR): what each
// group may compute and how its list of action types is kept.

inline constexpr int Vell_CollGroupMaxTypes = 80;
// The kinds of computation, 0 to 4; kind 4 (a value) only for economic groups.
inline constexpr int Vell_CollKindValue = 4;

// Groups 7 to 10, 31 and 32 count economic moves.
bool Vell_CollGroupIsEconomic(int group);
// Groups 3 and 6 join the lists of 1 and 2, and of 4 and 5.
bool Vell_CollGroupIsDerived(int group);
// Groups 21 to 23, 31 and 32: description and first kind free to edit.
bool Vell_CollGroupIsFree(int group);
// The editor's information text of the group's class.
QString Vell_CollGroupInfo(int group);
// The information label of a derived group; empty for the others.
QString Vell_CollDerivedInfo(int group);
// The captions of the kinds 0 to 4.
QStringList Vell_CollKindCaptions();

// The action types of a stored list: the leading positive IDs of its first
// 80 slots (a slot that is no positive number ends the list).
QList<int> Vell_CollGroupTypes(const QString &stored);
// The stored form: the IDs joined by "," (empty for none).
QString Vell_CollGroupTypesText(const QList<int> &types);
