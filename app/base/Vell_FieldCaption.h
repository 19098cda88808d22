#pragma once

#include <QString>

// A column's caption from the field dictionary. References: FIELD;TABLE,
// ROLE__FIELD (the role's prefix before the caption) or FIELD. A user-defined
// field's caption is its label (under a set; "<N>" before it for a thread's
// opponents), and with a set the grids' column hint names the base field and
// its own label. Not found: the reference itself, kind 1, level 100.
struct TVell_FieldCaption
{
    bool Found = false;
    QString Caption;
    QString FullCaption;
    int UserFieldID = 0;
    int Level = 100;
    int Kind = 1;
    int Attributes = 0;
};
