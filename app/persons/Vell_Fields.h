#pragma once

#include <Vell_FieldCaption.h>

#include <QString>
#include <QVariant>

class QComboBox;
#include <QStringList>
class TOxalGridTableView;
class TOxalMCTextListBox;
class TOxalStrings;

// The office's own fields: numbered spare columns of persons, cases, actions
// and users, each known by one ID = group + type + n (n from 1 to 99) and
// described by one row of T_USRLEKT. These routines turn an ID into its
// column, label, group name and SQL, and fill pickers with the fields; they
// keep no state and read the globals form's caches (UsrLekT, FieldsM,
// UDSetDetT, UserT). Main thread only: they re-filter shared tables and leave
// side values in Var_Arr of the application information.
//
// Groups: 1000 customers, 2000 opponents, 3000 opponents' lawyers, 4000
// external lawyers, 5000 notaries, 6000 bailiffs, 7000 contacts, 8000
// opponents of a thread (read through rows 2001-2999), 10000 cases, 11000
// users, 20000 actions of every kind, 21000 progress actions, 22000 economic
// moves, 23000 related files. Types: 0 text, 100 yes/no, 200 number, 300
// categorisation, 400 date.

inline int Vell_UsrFieldGroup(int id) { return id / 1000 * 1000; }
inline int Vell_UsrFieldType(int id) { return id % 1000 / 100 * 100; }
inline int Vell_UsrFieldNumber(int id) { return id % 100; }
// The ID whose T_USRLEKT row describes the field: a thread's opponents
// (8001-8999) read the opponents' rows.
int Vell_UsrFieldDefinitionID(int id);

// The column of a field: SY_ (groups 1000, 2000, 8000), YP_ (10000) or, for
// number and date fields of actions (20000-23000), EN_USRNUM/EN_USRDATE, with
// the marker of the type and n; empty for any other group or type. `roleGroup`
// 1000, 2000, 8000 and 10000 put "CUST.", "ANTI.", "THRANTI." and "CASE." in
// front. The U form names the upper-case search copy of a text field.
QString Vell_UsrFieldName(int id, int roleGroup);
QString Vell_UsrFieldUName(int id, int roleGroup);

// In use ("+") and visible to the logged-in user (not restricted, or
// restricted and permitted to show); both false without a row or for a type
// digit above 4.
void Vell_UsrFieldUsedVisible(int id, bool &used, bool &visible);

// The label, "???" without a row. With a set, the set's own label of the ID
// as given when the set has one. Var_Arr: 1 the used flag (of the set row
// when it was taken), 2 UL_LEVEL, 5 the field's own UL_DESCR.
QString Get_UserDefName(int id, int setId = 0);
// Kind 1 the row exists, 2 it is restricted, 3 the user may see it; the ID
// as given; false without a row or for any other kind.
bool Get_UsrLektAttr(int id, int kind);
// The Greek name of the ID's group; empty outside the groups.
QString Get_Usrtable(int id);
// The label ("???" without a row, `tag` then untouched) and the group's tag;
// Var_Arr 1 the used flag.
QString Vell_UsrFieldDescrAndTag(int id, QString &tag);
// A column of the user's row in UserT (the name upper-cased); USR_PASSW is
// never given: "******". A user not in the table gives a null value; a name
// the table lacks throws TOxalDataSetError.
QVariant Get_UsrRecField(int userId, const QString &fieldName);

// The ID of a user-field column as the SQL builders read it: group from the
// role (or from the column's prefix), n from the digits of the name, type
// from its marker; 0 for a name without a marker. `actionRoles`: the select
// builder also knows REST, ECONOM, RELFILES and the EN_ prefix.
int Vell_UsrFieldIdOfColumn(const QString &column, const QString &role, bool actionRoles);

// Pickers. The fields group + type + 1 ... + 99 that have a label, each with
// its ID as object, after a first entry (object 0) when one is given; a field
// not in use is left out with `onlyUsed`, else marked " (Μη Ενεργό)".
void Vell_FillUsrFieldList(TOxalStrings &list, int groupType, const QString &firstEntry, bool clearFirst,
                           bool onlyUsed);
// The same as the combo's items (the ID as item data); it drops down as many
// rows as it has items, at most 20.
void Vell_FillUsrFieldCombo(QComboBox &combo, int groupType, const QString &firstEntry, bool clearFirst,
                            bool onlyUsed);
// The five types of the group, each under a heading row that stays only when
// a field follows it.
void Vell_FillUsrFieldListBox(TOxalMCTextListBox &box, int group, bool onlyUsed, bool clearFirst);
// Every field base+1 ... base+99 that has a row (in use, with `onlyUsed`):
// its UL_DESCR with its ID; nothing cleared, nothing marked.
void Vell_FillPersonUsrFieldList(TOxalStrings &list, int groupBase, bool onlyUsed);

// A column's caption from the field dictionary (see TVell_FieldCaption).
TVell_FieldCaption Vell_GetFieldCaption(const QString &reference, int setId);
// The column of a special list field (IDs 1000-8999 by their last three
// digits: 910 tax number ... 999 originator; 10978, 10979, 20901); empty for
// any other ID.
QString Vell_SpecialFieldColumn(int id);
QString Vell_GetSpecialFieldCaption(int id);
// Every column whose Tag is a field ID gets that field's label.
void Vell_SetUsrFieldColumnCaptions(TOxalGridTableView &view, int setId);

// SQL column lists, empty when nothing qualifies. Entries are separated by
// ", " (by "," in the base and special lists) with CR LF after every fifth,
// and never end in a comma. A role qualifies the columns (ROLE.COLUMN
// ROLE__COLUMN); a role ending in "-" keeps its group but writes them bare.
// `asked` and `needed` are comma lists of IDs; an empty `asked` takes every
// field. Only fields in use and visible to the user are listed.
//
// T_YPENERG stands for the three action tables, one role each (REST, ECONOM,
// RELFILES): a field the table does not use but the common action group does
// is written as a typed null, so that the three lists line up; the names of
// the real columns go to `names`.
QString Vell_MakeFieldsSQL(const QString &table, const QString &role, QStringList *names, const QString &asked,
                           const QString &needed);
// COLUMN TYPE (ROLE__COLUMN TYPE with a plain role) and :COLUMN (:ROLE__COLUMN).
QString Vell_MakeFieldsDeclSQL(const QString &table, const QString &role, const QString &asked,
                               const QString &needed);
QString Vell_MakeFieldsParamSQL(const QString &table, const QString &role, const QString &asked,
                                const QString &needed);
// The fixed base columns of T_SYNALL (after the name SY_NAME) or T_YPOTHES.
QString Vell_MakeBaseFieldsSQL(const QString &table, const QString &role);
// At most 80 special field IDs; the originator's and referrer's values and
// names (996-999) only for a user at query level 10 of right 100003.
QString Vell_MakeFieldListSQLByIds(const QString &ids, bool qualify);
