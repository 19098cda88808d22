#pragma once

#include <QString>

#include <functional>
#include <span>

class TOxalDataSet;

// How one column of a designed cache table is filled from a query: from the
// query's column `source`, or with the zero value of its type when `source`
// is empty (columns the program's select does not read).
struct TVell_ColumnMap
{
    QString cache;
    QString source;
};

// The three ways a help table takes the rows of a query. The query is read
// from its first row in the order of its view and left as it is.
//
// Designed tables keep their columns: Vell_FillDesignedTable empties (or
// opens) the table and appends the query's rows through the map;
// Vell_AppendMappedRows only appends (the reload of one list or one creditor,
// which deleted its own rows first). A query that lacks a mapped column throws
// TOxalDataSetError.
void Vell_FillDesignedTable(TOxalDataSet &table, const TOxalDataSet &query, std::span<const TVell_ColumnMap> map);
void Vell_AppendMappedRows(TOxalDataSet &table, const TOxalDataSet &query, std::span<const TVell_ColumnMap> map);

// Designed tables filled by name: every column the table and the query share.
void Vell_FillByName(TOxalDataSet &table, const TOxalDataSet &query);

// Open tables take the query's columns and rows; the table's index `indexName`
// on `indexFields` is made again and made current (none when empty).
void Vell_FillOpenTable(TOxalDataSet &table, const TOxalDataSet &query, const QString &indexName = {},
                        const QString &indexFields = {});

// Deletes the rows of the view for which `selected` (given the position)
// holds, or whose integer column `column` holds `value`.
void Vell_DeleteRows(TOxalDataSet &table, const std::function<bool(int position)> &selected);
void Vell_DeleteRowsWhere(TOxalDataSet &table, const QString &column, int value);
