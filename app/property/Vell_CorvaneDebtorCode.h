#pragma once

#include <QString>

// The person column that holds a debtor's code at the servicer (compared
// with the creditor's CVRP_3 and CVRL_3), as the settings name it, once the
// field dictionary knows it as a column of T_SYNALL; empty otherwise, so that
// a setting can never bring anything but a known column into SQL.
QString Vell_CorvaneDebtorCodeColumn();

// The person's debtor code, 0 when he has none or the column is not known.
int Vell_PersonDebtorCode(int personID);
