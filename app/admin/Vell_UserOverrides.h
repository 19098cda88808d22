#pragma once

#include <QChar>

#include <functional>

class TOxalDataSet;

// The four values of one rights row (query, insert, update, delete).
struct TVell_RightValues
{
    int query = 0;
    int insert = 0;
    int update = 0;
    int remove = 0;

    bool operator==(const TVell_RightValues &) const = default;
};

// The selections whose values are not a kind's own.
inline constexpr int Vell_CaseAccessSelection = 150001;
inline constexpr int Vell_InactivityLimitSelection = 151002;

// The columns a selection's rights use: all four for tables and help tables
// ("T", "S"); query and insert for record limits ("Q", the local and the
// remote count); query, insert and update for case access 150001 (by
// department, status and handler); query and update for the inactivity
// limit 151002 (the flag and the days); the query column for functions and
// the other access selections.
enum TVell_RightColumn { Vell_QueryColumn = 1, Vell_InsertColumn = 2, Vell_UpdateColumn = 4, Vell_DeleteColumn = 8 };
int Vell_RightColumnsInUse(int selectionID, QChar kind);

// One selection of a user against his role: the role's values as base and
// the user's as he is to have them.
struct TVell_UserRight
{
    int userID = 0;
    int selectionID = 0;
    QChar kind;
    TVell_RightValues role;
    TVell_RightValues user;
};

enum class TVell_OverrideChange { None, Deleted, Created, Updated };

// The rule every writer of a user's own rows follows, on a table of his
// T_USER_SELECTIONS rows: when the columns in use all equal the role's, the
// user's row of the selection is deleted; otherwise it is created when
// missing (USE_ID from `nextTempID`, all four values 0) and the columns in
// use are written, a record limit's update and delete as 0. The others keep
// what the row holds.
TVell_OverrideChange Vell_Store_UserRight(TOxalDataSet &userRows, const TVell_UserRight &right,
                                          const std::function<int()> &nextTempID);
