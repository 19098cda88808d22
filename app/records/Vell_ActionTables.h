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
