#pragma once

#include <Oxal_Strings.h>

#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QWidget;
class TOxalDataSet;
class TOxalNumEdit;
class TOxalRightsGrid;
class TOxalStrings;

// The grids of the selection catalogue on a role or user card.
struct TVell_CatalogueGrids
{
    TOxalRightsGrid *tables = nullptr;      // kind "T"
    TOxalRightsGrid *secondaries = nullptr; // kind "S"
    TOxalRightsGrid *functions = nullptr;   // kind "F", and 100003 as a list over `fees`
    TOxalRightsGrid *limits = nullptr;      // kind "Q", a section per hundred
    TOxalStrings *fees = nullptr;
};

// The catalogue rows in their order, each on the grid of its kind: a code
// that begins or ends with "X" is a module's (attribute 2); a help table of
// a user-defined field's categories gains attribute 1 while its field is
// out of use and, with `fieldLabels`, is described by its field's label.
void Vell_FillCatalogueGrids(TOxalDataSet &catalogue, const TVell_CatalogueGrids &grids, bool fieldLabels);

// Every element on its own row below the header row, its text prepared;
// the record limits' LAN and WAN 60 pixels wide, other grids' value
// columns sharing the width.
void Vell_LinkRightsGrid(TOxalRightsGrid *grid, bool limits);

// A card's rights grid before its rows: the header row of `captions`, the
// mark column 16 pixels, the ID column 40 when shown, the description
// `descrWidth`; pale-yellow odd rows; a module's rows in maroon, unused ones
// in grey; `differ` marks values that differ from their base; every change
// reaches `changed`.
void Vell_PrepareRightsGrid(TOxalRightsGrid *grid, const QStringList &captions, int descrWidth, bool showID,
                            bool differ, const std::function<void(TOxalRightsGrid *)> &changed);

// The access option lists of a department page (A to G of the rights model).
struct TVell_AccessLists
{
    TOxalStrings casesByDept, casesByHandler, casesByStatus, actions, customers, opponents, contacts;
    TVell_AccessLists();
};

// The three rows a department page shows for the one stored row of 150001,
// each with its column there (0 query, 1 insert, 2 update).
struct TVell_CaseAccessRow
{
    int id;
    int column;
};
inline constexpr TVell_CaseAccessRow Vell_CaseAccessRows[] = {{10001, 0}, {10002, 2}, {10003, 1}};
const TVell_CaseAccessRow *Vell_CaseAccessRow(int id);

// The fixed rows of a department page: cases by department, handler and
// status, actions, customers, opponents and contacts under their sections.
void Vell_FillDeptGrid(TOxalRightsGrid *grid, TVell_AccessLists &lists);

// The field pages: each restrictable standard field (`standardFields`, keyed
// "TABLE.FIELD") under a section of its table, each restricted user-defined
// field (`userFields`, attribute 1 when out of use) under a section of its
// record group. An inactive `userFields` adds none.
void Vell_FillFieldGrids(TOxalRightsGrid *standardGrid, TOxalDataSet &standardFields, TOxalRightsGrid *userGrid,
                         TOxalDataSet &userFields);

// The field pages' values back into their tables: each standard field's
// `prefix` + "_SHOW" and "_EDIT" (the role's or the user's columns), each
// user-defined field's "UL_PERMIT_SHOW", "_EDIT" and "_REQ".
void Vell_StdFieldsFromGrid(const TOxalRightsGrid &grid, TOxalDataSet &standardFields, const QString &prefix);
void Vell_UserFieldsFromGrid(const TOxalRightsGrid &grid, TOxalDataSet &userFields);

// The functions page's limit of access to opponents without active cases
// over a number of days: its box and its days on `page`, in a row.
QHBoxLayout *Vell_NewInactivityLimit(QWidget *page, QCheckBox *&box, TOxalNumEdit *&days);
