/*
 * Keeps copies of rows and puts them back when a store has to be undone. The constructor copies
 * the active staging queries whole, Note keeps single rows, and RollBack restores both. Queries
 * and tables are held as plain pointers, so they must outlive the object, and Note must run before
 * the row changes.
 */
#include "Vell_YpEnStoreUndo.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>

TYpEnStoreUndo::TYpEnStoreUndo(const QList<TOxalKbmClientQuery *> &StagingQueries)
{
    for (TOxalKbmClientQuery *query : StagingQueries) {
        if (!query->isActive())
            continue;
        auto rows = std::make_unique<TOxalDataSet>();
        rows->copyFrom(*query);
        m_staged.push_back({query, std::move(rows)});
    }
}

TYpEnStoreUndo::~TYpEnStoreUndo() = default;

void TYpEnStoreUndo::Note(TOxalDataSet &Table)
{
    const TOxalBookmark bookmark = Table.bookmark();
    for (const Row &row : std::as_const(m_rows))
        if (row.table == &Table && row.bookmark == bookmark)
            return;
    Row row{&Table, bookmark, {}};
    for (int i = 0; i < Table.fieldCount(); ++i)
        row.values.append(Table.field(i)->value());
    m_rows.append(row);
}

void TYpEnStoreUndo::RollBack()
{
    for (Staged &staged : m_staged) {
        TOxalKbmClientQuery &query = *staged.query;
        query.cancel();
        query.emptyTable();
        // With logging off, the restored rows are not recorded as new changes; the earlier setting
        // then returns.
        const bool logging = query.logChanges();
        query.setLogChanges(false);
        query.appendRowsFrom(*staged.rows);
        query.setLogChanges(logging);
        query.first();
    }
    for (const Row &row : std::as_const(m_rows)) {
        TOxalDataSet &table = *row.table;
        table.cancel();
        if (!table.gotoBookmark(row.bookmark) || !table.edit())
            continue;
        for (int i = 0; i < table.fieldCount() && i < row.values.size(); ++i) {
            TOxalField &field = *table.field(i);
            // The separate null test tells a null from a zero or empty value that compares equal.
            if (field.value() != row.values.at(i) || field.isNull() != row.values.at(i).isNull())
                field.setValue(row.values.at(i));
        }
        table.post();
    }
    m_rows.clear();
}
