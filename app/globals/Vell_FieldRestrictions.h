#pragma once

#include <QString>
#include <QStringList>

class TOxalDataSet;
class TVellGlobF;

// Field restrictions of roles and users, one text line per field:
//   user-defined field: UL_ID "|" show "|" edit "|" required (digits 0 or 1);
//   standard field:     table "|" field "|" show "|" edit.
// A restriction table has UL_ID (or FLD_TABLE, FLD_NAME, FLD_DESCR) and the
// integer columns <prefix>_SHOW, _EDIT (and _REQ for user-defined fields).
// Callers read the role's lines first and the user's after, into the same
// columns, so that a field the user's text names takes the user's values.
// Bad lines are skipped; a field the table lacks is ignored.

void Vell_UsrLektRestr_FromStrings(TOxalDataSet &table, const QString &prefix, const QStringList &lines,
                                   bool clearFirst);
// The values are corrected on the way out: hidden is never editable, editable
// is always shown, and only a shown and editable field can be required.
void Vell_UsrLektRestr_ToStrings(TOxalDataSet &table, const QString &prefix, QStringList &lines);

// One line of the office's list of restrictable standard fields
// ("STD_FLD_RESTRICT_LIST": table "|" field "|" "+" or "-"), as read: at most
// ten parts; a line of one part is a field without table, and such a field
// whose name begins with "YP_" belongs to "CASE"; an empty or missing third
// part reads as "-".
struct TVell_StdFieldLine
{
    QString table;
    QString field;
    QString restricted;
};
TVell_StdFieldLine Vell_ReadStdFieldLine(const QString &line);

// The name under which lists of restrictable fields show a standard field:
// the field dictionary's description, except for the case's customers,
// handlers and opponents and the customer's internal remarks, whose
// dictionary names are those of single columns.
QString Vell_GetStdFieldDescr(const QString &table, const QString &field);

// `baseList` is the list of restrictable fields (table "|" field "|" mark,
// only "+" lines count); with `fillWhenEmpty` an empty table gets one row per
// restrictable field. `defaultBits` (bit 0 show, bit 1 edit) is set on every
// row first unless it is -1.
// The open, empty table of the standard fields: FLD_TABLE, FLD_NAME, FLD_DESCR
// and the show and edit columns of the prefixes FLD_RESTR and FLD_ROLERESTR.
void Vell_Define_StdFldRestrTable(TOxalDataSet &table);
void Vell_StdFldRestr_FromStrings(TOxalDataSet &table, const QString &prefix, const QStringList &baseList,
                                  int defaultBits, bool fillWhenEmpty, const QStringList &lines);
void Vell_StdFldRestr_ToStrings(TOxalDataSet &table, const QString &prefix, QStringList &lines);

// Applies the logged-in user's restrictions (the role's text, then the
// user's) to the labels cache and copies its rows into RestricT (under
// detailed control and in use) and the per-group label tables.
void Vell_Apply_UsrLektRestrictions(TVellGlobF &form, const QString &roleText, const QString &userText);
