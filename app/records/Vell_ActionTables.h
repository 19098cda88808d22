#pragma once

#include <QString>

#include <array>

// The three tables of actions and the sub-table code that their members
// carry in a record set (RSD_RECTYPE).
struct TVell_ActionTable
{
    QString name;
    int recType;
};

const std::array<TVell_ActionTable, 3> &Vell_ActionTables();

// The amount and file-name columns of a union over the action tables: each
// table lacks the others' money or file columns, which come as nulls.
QString Vell_ActionMoneyAndFileColumns(int recType);

// The joins that the shared action columns need beyond the case and its
// persons: the external invoice (economic moves only) and the action's
// external information.
QString Vell_ActionInvoiceJoins(int recType);
