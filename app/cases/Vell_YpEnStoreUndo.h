#pragma once

#include <Oxal_DataSetTypes.h>

#include <QList>
#include <QVariant>

#include <memory>
#include <vector>

class TOxalDataSet;
class TOxalKbmClientQuery;

// What one store of a case's actions changes before its write-back, kept so
// that a store that stops anywhere (an ID that could not be drawn, a row
// missing from its update query, a write the database refused) leaves the
// window as it was. The update queries and the invoicing states hold only
// what the store put there: they return to their rows as last stored. The
// rows of the actions and stamp moves hold the user's own changes: only the
// IDs and row states the store gave them are put back.
class TYpEnStoreUndo
{
public:
    explicit TYpEnStoreUndo(const QList<TOxalKbmClientQuery *> &StagingQueries);
    ~TYpEnStoreUndo();
    TYpEnStoreUndo(const TYpEnStoreUndo &) = delete;
    TYpEnStoreUndo &operator=(const TYpEnStoreUndo &) = delete;

    // The current row of `Table` is about to change; its values as they are
    // now are kept the first time only.
    void Note(TOxalDataSet &Table);
    void RollBack();

private:
    struct Staged
    {
        TOxalKbmClientQuery *query;
        std::unique_ptr<TOxalDataSet> rows;
    };
    struct Row
    {
        TOxalDataSet *table;
        TOxalBookmark bookmark;
        QList<QVariant> values;
    };

    std::vector<Staged> m_staged;
    QList<Row> m_rows;
};
