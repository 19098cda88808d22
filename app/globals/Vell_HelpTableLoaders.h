#pragma once

#include <QString>

class TOxalDataSet;
class TVellGlobF;

// One loader per help table: each fills its memory table of the globals form
// from a query already read (by the full load, or by the loader's own read
// when a notice or a window asks for one table). A loader leaves the query
// as it is. A query that lacks a column a designed table maps throws
// TOxalDataSetError; the table then holds what it held at that moment.

void Vell_Load_Roles(TVellGlobF &form, const TOxalDataSet &query);
void Vell_Load_Users(TVellGlobF &form, const TOxalDataSet &query);
// Only the columns the query has; the second index exists when the schema
// version has the external code (the places select reads it then).
void Vell_Load_Places(TVellGlobF &form, const TOxalDataSet &query, const QString &schemaVersion);
// Every column of the query by name; one the table lacks stops the load.
void Vell_Load_EnshmaTypes(TVellGlobF &form, const TOxalDataSet &query);
// Both category loads refill DeptsT with the department list's names.
void Vell_Load_VarCateg(TVellGlobF &form, const TOxalDataSet &query);
// Replaces the rows of one category list with those of `query` (the select
// of Vell_VarCategListSql); the other lists keep theirs.
void Vell_ReLoad_VarCateg(TVellGlobF &form, int list, const TOxalDataSet &query);
void Vell_Load_EnTypes(TVellGlobF &form, const TOxalDataSet &query);
void Vell_Load_LGAccounts(TVellGlobF &form, const TOxalDataSet &query);
void Vell_Load_LGPeriods(TVellGlobF &form, const TOxalDataSet &query);
void Vell_Load_RTScripts(TVellGlobF &form, const TOxalDataSet &query);
void Vell_Load_UsrLekt(TVellGlobF &form, const TOxalDataSet &query);
void Vell_Load_Processes(TVellGlobF &form, const TOxalDataSet &series, const TOxalDataSet &steps);
void Vell_Load_PriceLists(TVellGlobF &form, const TOxalDataSet &lists, const TOxalDataSet &rows);
void Vell_Load_CollCustEnTypes(TVellGlobF &form, const TOxalDataSet &codes, const TOxalDataSet &links);
// Replaces the codes and links of one creditor category with those read.
void Vell_ReLoad_CollCustEnTypes(TVellGlobF &form, int creditor, const TOxalDataSet &codes, const TOxalDataSet &links);
void Vell_Load_CollCaseAggr(TVellGlobF &form, const TOxalDataSet &query);
// All sets, and the built-in set 0 "Default Descriptions" once.
void Vell_Load_UserDefSets(TVellGlobF &form, const TOxalDataSet &sets, const TOxalDataSet &labels);

// Replaces the cached rows of one description set and its labels with those
// read (none when the set was deleted).
void Vell_ReLoad_UserDefSet(TVellGlobF &form, int setId, const TOxalDataSet &sets, const TOxalDataSet &labels);

QString Vell_VarCategListSql(int list);
