#pragma once

#include <QString>

// What each built-in collection creditor's own action codes look like: the
// IDs its codes take and how the editor of its codes differs.
struct TVell_CollCreditorRange
{
    int code = 0;
    int firstID = 0;
    int lastID = 0;
    bool possibleResults = false; // the list of possible results is shown
    bool expenseColumn = false;   // "Δημιουργεί Έξοδο" is shown
    // The second code's column caption and search item; empty: hidden.
    QString secondCodeCaption{};
    QString secondCodeSearch{};
    bool orderIDs = false;        // the ID column is the order's code
};

// The creditor's row; none for a code that is no built-in creditor.
const TVell_CollCreditorRange *Vell_CollCreditorRange(int code);
