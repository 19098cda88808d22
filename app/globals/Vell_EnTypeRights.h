#pragma once

#include <QString>
#include <QStringList>

class QDateTime;
class TOxalDataSet;
class TVellGlobF;

// Per-type rights: whether the logged-in user may insert an action of a type,
// or change or delete one, by the restriction row of the type's nearest
// tree-code ancestor in the globals form's EnTypesRestrT. The rows come from
// restriction lines "type ID|insert|change|delete", each part "number@flag"
// ("_" as the decimal mark; an empty number is 1, an empty flag 0): days since
// the action was made (0 meaning no limit, a negative count forbids) and 1 for
// "the creator only"; a negative insert number forbids inserting.

// Defines the columns of a restriction table and opens it.
void Vell_Define_EnTypesRestr(TOxalDataSet &table);
// Adds the rows of the role's lines (DEFSTATUS 1), then of the user's (a new
// row DEFSTATUS 2, one the role named 3; only the values in force change). A
// line that cannot be read is reported and the next one is read.
void Vell_Load_EnTypesRestr(TOxalDataSet &table, const QString &roleLines, const QString &userLines);
// The cards' reader and writer of restriction lines, over a table with
// ENTYPE_ID, ENTYPE_TREECODE and the five ENTYPE_ value columns: a line edits
// the row of its type or appends one with the type's tree code (the table is
// opened when closed; the caller empties it when it wants these lines only);
// the lines are written back one per row, in table order, each ending in "|".
void Vell_EnTypesRestr_FromStrings(TOxalDataSet &table, const QStringList &lines);
void Vell_EnTypesRestr_ToStrings(TOxalDataSet &table, QStringList &lines);
// Rebuilds the globals form's table from the logged-in user's role and user
// texts; every load of the action types calls it, the rows take their tree
// codes from there.
void Vell_Apply_EnTypesRestr(TVellGlobF &form);

// The creator and the creation time of the action; an insert passes the
// current user and no time.
bool Vell_EnType_InsAllowed(const QString &treeCode, int userID, const QDateTime &created);
bool Vell_EnType_UpdAllowed(const QString &treeCode, int creatorID, const QDateTime &created);
bool Vell_EnType_DelAllowed(const QString &treeCode, int creatorID, const QDateTime &created);
