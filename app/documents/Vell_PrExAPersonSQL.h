#pragma once

#include "Vell_SqlText.h"

#include <QString>

// The statements of the print of one person, apart from its window. Each
// joins a record set made on the server (of the person's cases, or of their
// moves), so none repeats the criteria and none runs per case. The set IDs
// reach the server as bound parameters, or as numbers in the one block that
// takes none.

// The person's own row.
TVell_SqlText Vell_PrExAPersonPersonSQL(int personId);
// The cases of the set with their main persons' names and the count of
// opponents; `userColumns` are the user-defined case columns with their
// leading comma, or empty.
TVell_SqlText Vell_PrExAPersonCasesSQL(int caseSetId, const QString &userColumns);
// Every person linked to the cases of the set (handlers apart), with the
// fields a template prints of them.
TVell_SqlText Vell_PrExAPersonPersonsSQL(int caseSetId);
// Every link of the cases of the set, by kind and main flag.
TVell_SqlText Vell_PrExAPersonLinksSQL(int caseSetId);
// One row of the totals of every economic move of the cases of the set: all
// of them, the expenses, the fees and the rest, each debit and credit.
QString Vell_PrExAPersonTotalsSQL(int caseSetId);
