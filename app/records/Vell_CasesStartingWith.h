#pragma once

#include <QList>
#include <QStringList>

class TOxalStrings;

// "Starting with" conditions over tree codes, so that an action type or a
// category selects its whole subtree. Each element reads
// "( Field starting with 'code') "; the elements are joined and wrapped as
// "( ... ) ". Codes go between the quotes through the shared quoting helper.

// One element per non-zero action-type ID, by the type's root code, joined
// by " OR "; empty when no ID is non-zero.
QString Vell_EnTypesStartingWith(const QList<int> &IDs, const QString &Field);
// The same over the item objects of the list; empty for an empty list.
QString Vell_EnTypesStartingWithList(const TOxalStrings &List, const QString &Field);
// The items' texts as codes, joined by " OR "; empty for an empty list.
QString Vell_CodesStartingWith(const QStringList &Codes, const QString &Field);
// "not starting with" per code, joined by " AND "; empty for an empty list.
QString Vell_CodesNotStartingWith(const QStringList &Codes, const QString &Field);
// Clears the three lists and puts the root code of every action-type ID
// (the item objects of IDs) into the list of its action table.
void Vell_SplitEnTypesByTable(const TOxalStrings &IDs, QStringList &Rest, QStringList &Econom, QStringList &RelFiles);
