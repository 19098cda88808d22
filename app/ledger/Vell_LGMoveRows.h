#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class TOxalCheckedComboBox;
class TOxalGridDBTableView;

// The row of one ledger move that the move search, the journal of an account
// and the moves print read: the move, its document, its account, and the
// move's case with its customer and opponent. LM_BALANCE is credit less debit.
struct TVell_LGMoveRowShape {
    // YP_ID and YP_STATUS of the case (the journal reads neither).
    bool CaseKeys = true;
    // The case's user-defined fields that the user may see.
    bool CaseUserFields = false;
};

// The statement, its conditions joined with "and"; an order when given.
QStringList Vell_LGMoveRowSQL(const TVell_LGMoveRowShape &Shape, const QStringList &Conditions,
                              const QString &OrderBy = {});

// The case, customer and opponent columns of a row (the case's key and state
// when asked, its user-defined fields when asked) and their joins on the
// column that names the case.
QStringList Vell_LGCaseColumnsSQL(bool CaseKeys, bool UserFields);
QStringList Vell_LGCaseJoinsSQL(const QString &CaseColumn);
// "where" with the conditions joined by "and", then the order; empty for neither.
QString Vell_SQLWhereOrder(const QStringList &Conditions, const QString &OrderBy);

// "LD_PERIOD in (…)" of the ticked periods, as integers; empty when none or
// every period is ticked.
QString Vell_LGPeriodsCondition(const TOxalCheckedComboBox &Periods);
// The account and every account under it.
QString Vell_LGAccountCondition(int Account);
// The cached periods, each item keeping its ID.
void Vell_FillLGPeriods(TOxalCheckedComboBox &Periods);

// The columns the grids keep out of sight.
const QStringList &Vell_LGMoveHiddenColumns();
// The background of an unselected row of the document kind; invalid when
// the kind has none. The journal also marks 1013 and 1014.
QColor Vell_LGMoveRowColour(int Kind, bool Journal);
// Paints the view's rows by the kind in LD_CATEG.
void Vell_ColourLGMoveRows(TOxalGridDBTableView &View, bool Journal);
