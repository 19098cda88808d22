#pragma once

#include <QString>

// The groups of user-defined fields and the role words that name them in SQL
// and captions, shared by the field routines and the field editor.

struct TVell_FieldGroup
{
    int base;         // the group's first ID - 1: 1000, 2000, ... 23000
    QString name;     // the Greek group name
    QString english;  // its English variant
    QString tag;      // the short tag shown beside a field's label
};

// The group of an ID by range (8000-8999 reads as the opponents' name with
// its own tag); none outside the groups.
const TVell_FieldGroup *Vell_FieldGroupOfID(int id);
// The group of a base (1000, 2000, ..., 23000); none for any other value.
const TVell_FieldGroup *Vell_FieldGroupOfBase(int base);

struct TVell_FieldRole
{
    QString word;           // upper case, compared exactly
    int sqlGroup;           // the group its columns belong to in SQL
    int captionGroup;       // the group its captions read labels from
    QString captionPrefix;  // before a standard column's caption
    bool actionRole;        // known only to the select-list builder
};

// The role of a word, none for a word not in the table. T_YPENERG is a role
// of captions only (`sqlRoles` false finds it, true does not).
const TVell_FieldRole *Vell_FieldRoleOf(const QString &word, bool sqlRoles);
