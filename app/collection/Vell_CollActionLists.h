#pragma once

#include <QList>
#include <QString>

class TOxalDataSet;

// What the statistics and the progress of case sets read of the collection
// settings: the column of the case field that holds the initial debt, and the
// four lists of action types the office keeps as typed rows. The lists are
// numbers only once they leave here, so no stored text ever reaches SQL.
struct TVell_CollActionLists
{
    QString DebtColumn; // empty: no debt field
    QList<int> Payments;
    QList<int> Promises;
    QList<int> Conversations;
    QList<int> InitialDebts;
};

// Whether the debt field counts only with "OFEILH_FIELD_USE" (the set
// statistics) or whenever "OFEILH_FIELD" names one (the collection progress).
enum class TVell_DebtFieldRule { WhenSwitchedOn, WhenNamed };

// From the settings rows of "COLL_SETTINGS" (a missing key is an empty list);
// EOxalConvertError, naming the key, for a list that holds anything but
// whole numbers separated by commas.
TVell_CollActionLists Vell_ReadCollActionLists(TOxalDataSet &dbIni, TVell_DebtFieldRule rule);

// The whole numbers of a comma list ("12, 40"); EOxalConvertError for any
// other part. Empty parts are skipped.
QList<int> Vell_CommaIntList(const QString &text);

// "(field in (1,2))" from the numbers; an empty list holds for no row, so
// that a list the office left empty selects nothing instead of failing.
QString Vell_InListCondition(const QString &field, const QList<int> &ids);
