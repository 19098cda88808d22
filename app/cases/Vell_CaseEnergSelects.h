#pragma once

#include <QString>
#include <QStringList>

class TOxalKbmClientQuery;

// The user-field groups of the action tables: progress and other actions,
// economic actions, related files.
enum class TVell_EnGroup { Rest = 0, Econom = 1, RelFiles = 2 };

// The fees view of function right 100003: every economic action with its
// amounts; fee actions with their amounts hidden; any other level leaves
// fee actions out.
constexpr int Vell_FeesSeeAll = 10;
constexpr int Vell_FeesSeeHidden = 3;

// Makes the user-field column lists of the three groups for the logged-in
// user, and the action-type roots they depend on; run at every opening of a
// case's actions, since the visible fields follow the user's rights.
void Vell_Prepare_EnergSelectSQL();
// The group's user-field columns with a leading ",", or empty.
QString Vell_EnergSelect_UsrCols(TVell_EnGroup group);
// The group's user-field names.
const QStringList &Vell_UsrFieldLists(TVell_EnGroup group);

// The three action selects of one case: progress and other actions into RQ,
// economic actions into EcoQ (with the fees rule of FeesLevel), related
// files into RelQ; the stamp columns only when stamps are in use.
void Vell_Make_CaseEnergSelects(TOxalKbmClientQuery &RQ, TOxalKbmClientQuery &EcoQ, TOxalKbmClientQuery &RelQ,
                                bool Stamps, int FeesLevel, int CaseID);

// The threads and the opponents of one case into threads and opponents, and,
// when stamps is given, the stamp moves of the case's actions of all three
// tables into it; null when stamps are not read.
void Vell_Make_CaseDetailSelects(int CaseID, TOxalKbmClientQuery &threads, TOxalKbmClientQuery &opponents,
                                 TOxalKbmClientQuery *stamps);
