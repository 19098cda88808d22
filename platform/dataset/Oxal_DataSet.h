#pragma once

#include "Oxal_DataSetTypes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

class TOxalField;
class TOxalDataSetIndex;
class TOxalDataSetLink;
struct TOxalDataSetRows;

// A programming error on a dataset (a field or index that does not exist).
class TOxalDataSetError : public std::runtime_error
{
public:
    explicit TOxalDataSetError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// One row of the change log. Values are in the value forms of the table image,
// one per field. `originals` are the values the row had when it was read
// (for modified and deleted rows); inserted rows have none.
struct TOxalChange
{
    TOxalChangeKind kind = TOxalChangeKind::Inserted;
    TOxalBookmark row;
    QVariantList values;
    QVariantList originals;
};

// One row of the change log as the row slots that hold its values, for a
// writer that reads the cells through the fields' columns: `slot` holds the
// row as it is now, `originalSlot` as it was read (-1 for an inserted row).
struct TOxalChangeSlots
{
    TOxalChangeKind kind = TOxalChangeKind::Inserted;
    TOxalBookmark row;
    int slot = -1;
    int originalSlot = -1;
};

// The in-memory dataset: typed fields, rows kept column by column, a current
// row with the browse, edit and insert states, named indexes, locate, filters,
// ranges, bookmarks and a change log of what was inserted, modified and
// deleted since the log was last cleared.
//
// The rows seen (the view) are all live rows, in the order of the active index
// or else in the order they were added, limited by the range and the filter.
// Positions are 0-based places in that view.
//
// Controls (item models, field links) follow the dataset through its signals;
// disableControls()/enableControls() stop them for a batch, after which they
// get one rowsReset(). The events below are the dataset's own and run always.
//
// Operations that can be refused (post, edit, a field write ...) return false
// and say why in lastError(); what was typed stays in the edit buffer (an
// unknown index name is such a refusal). Naming a field that does not exist
// is a programming error and throws TOxalDataSetError.
class TOxalDataSet : public QObject
{
    Q_OBJECT

public:
    using Event = std::function<void(TOxalDataSet &)>;
    using Guard = std::function<bool(TOxalDataSet &)>; // false stops the operation
    using FieldEvent = std::function<void(TOxalField &)>;
    using Filter = std::function<bool(const TOxalDataSet &)>;

    explicit TOxalDataSet(QObject *parent = nullptr);
    ~TOxalDataSet() override;

    // Structure. Fields are added and removed while the dataset is closed.
    TOxalField *addField(const TOxalFieldDef &def);
    TOxalField *addField(const QString &name, TOxalFieldType type, int size = 0, bool required = false);
    void addFields(std::initializer_list<TOxalFieldDef> defs);
    void clearFields();
    int fieldCount() const { return int(m_fields.size()); }
    TOxalField *field(int index) const { return m_fields[std::size_t(index)].get(); }
    TOxalField *findField(const QString &name) const; // without regard to case; nullptr when absent
    TOxalField &fieldByName(const QString &name) const; // throws TOxalDataSetError when absent
    int fieldIndex(const QString &name) const;
    QList<TOxalFieldDef> fieldDefs() const;
    void copyStructureFrom(const TOxalDataSet &source); // closes this dataset, copies fields and indexes

    void open();
    void close(); // drops the rows and the change log, keeps the fields
    // Closes and opens again; a dataset that reads its rows from elsewhere
    // (a query) reads them anew.
    virtual void reopen();
    bool isActive() const { return m_state != TOxalDataSetState::Inactive; }
    void emptyTable(); // drops the rows and the change log, stays open
    void reserve(int rows);

    // Navigation over the view. Moving posts a modified edit, cancels an
    // unmodified one.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int position() const;
    bool setPosition(int position);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // Editing.
    TOxalDataSetState state() const { return m_state; }
    bool append();
    bool insert(); // before the current row in the order of addition
    bool edit();
    bool post();
    void cancel();
    bool deleteRecord();
    bool isModified() const { return m_modified; }
    TOxalRowState rowState() const; // of the current row; an inserting row is new
    const QString &lastError() const { return m_lastError; }
    // A read-only dataset refuses edit, insert, append and delete.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool canModify() const { return isActive() && !m_readOnly; }

    // Batches: controls stop following changes until the matching enable.
    void disableControls() { ++m_controlsDisabled; }
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

    // Indexes. `fields` are names separated by ";". The index named "" is the
    // order of addition. sortOn() builds (or rebuilds) the index "__SORT" and
    // makes it active.
    bool addIndex(const QString &name, const QString &fields, TOxalIndexOptions options = {});
    bool removeIndex(const QString &name);
    QStringList indexNames() const;
    bool setIndexName(const QString &name);
    QString indexName() const;
    bool sortOn(const QString &fields, TOxalIndexOptions options = {});

    // Locate moves to the first row of the view whose fields match the values
    // (exactly, or as the options say); false, and no move, when none does.
    bool locate(const QString &fields, const QVariantList &values, TOxalLocateOptions options = {});
    bool locate(const QString &field, const QVariant &value, TOxalLocateOptions options = {});
    // The value (a list for several result fields) of the first matching row,
    // without moving; a null QVariant when none.
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields,
                    TOxalLocateOptions options = {}) const;
    // On the active index: an exact key, or the first row at or after the key.
    bool findKey(const QVariantList &values);
    bool findNearest(const QVariantList &values);
    // On the active index: only rows whose key lies between the two (inclusive;
    // a shorter list compares the leading fields).
    bool setRange(const QVariantList &start, const QVariantList &end);
    void cancelRange();
    bool isRanged() const { return m_ranged; }

    void setFilter(Filter filter);
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }
    void refreshFilter(); // after the filter's own inputs changed

    TOxalBookmark bookmark() const;
    bool bookmarkValid(const TOxalBookmark &bookmark) const;
    bool gotoBookmark(const TOxalBookmark &bookmark);

    // Copies: the source's view rows, fields matched by name; returns the rows added.
    void copyFrom(const TOxalDataSet &source); // structure and rows
    int appendRowsFrom(const TOxalDataSet &source);
    // Bulk load of rows read from the database: each value i goes to the field
    // targetFields[i] (skipped when -1); the rows count as stored and no edit
    // events run. A value that does not fit its field is left NULL and the
    // result is false.
    bool appendStoredRows(const QList<QList<QVariant>> &rows, const QList<int> &targetFields);
    // The same load for a reader that writes the cells itself: each row's
    // slot comes from startStoredRow, its cells are written through the
    // fields' columns, endStoredRow keeps it; finishStoredRows once at the
    // end. Nothing else may touch the dataset in between.
    int startStoredRow();
    void endStoredRow(int slot);
    void finishStoredRows();

    // Change log. Rows added while logging is off count as stored.
    bool logChanges() const { return m_logChanges; }
    void setLogChanges(bool log) { m_logChanges = log; }
    QList<TOxalChange> changes() const; // inserted and modified in order of addition, then deleted
    QList<TOxalChangeSlots> changeSlots() const; // the same, without making the values
    bool hasChanges() const;
    void clearChangeLog(); // after a write-back: every row becomes stored

    // Cells of the view by position, without moving (for models and exports).
    QVariant valueAt(int position, int fieldIndex) const;
    QString stringAt(int position, int fieldIndex) const;
    QVariant imageValueAt(int position, int fieldIndex) const; // value forms of the table image
    bool isNullAt(int position, int fieldIndex) const;
    TOxalBookmark bookmarkAt(int position) const;

    // Storage in bytes: the vectors of every field and row, and the texts and
    // blobs they hold.
    std::size_t memoryUsage() const;

    // Events, as in the classic data-access layer.
    Guard beforeInsert, beforeEdit, beforePost, beforeCancel, beforeDelete;
    Event onNewRecord, afterInsert, afterEdit, afterPost, afterCancel, afterDelete, afterScroll, onCalcFields;
    FieldEvent onFieldChange;

    // Used by TOxalField; not for other callers.
    int writableSlot(const TOxalField &field);
    void fieldWritten(TOxalField &field);
    void failField(const TOxalField &field, const QString &message) const;
    int slotBeforeEdit() const;
    // Used by the links of controls (TOxalDataSetLink); not for other callers.
    void addLink(TOxalDataSetLink *link);
    void removeLink(TOxalDataSetLink *link);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

signals:
    void structureChanged();
    void rowsReset();
    void rowAboutToBeInserted(int position);
    void rowInserted();
    void rowAboutToBeRemoved(int position);
    void rowRemoved();
    void rowChanged(int position);
    void currentChanged();
    void stateChanged(TOxalDataSetState state);
    void fieldValueChanged(int fieldIndex);

private:
    QList<int> resolveFields(const QString &names) const;
    int allocateSlot();
    void releaseSlot(int slot);
    void resizeColumns(std::size_t capacity);
    void announceField(int fieldIndex);
    void copyRow(int from, int to);
    void clearRow(int slot);
    void calculate(int slot);
    bool checkBrowseMode();
    bool writeLinks();
    bool checkRequired();
    bool checkUnique(int exceptSlot);
    bool fail(const QString &message);
    void setState(TOxalDataSetState state);
    void resetRows();
    bool beginInsert(int before);
    void resyncCurrent(int preferredPosition);
    void addStoredRow(int slot);
    void finishLoad();
    QVariantList rowValues(int slot) const;

    const std::vector<int> &view() const;
    void invalidateView();
    int positionOfSlot(int slot) const;
    void moveTo(int position);
    void setCurrent(int slot, int position);
    // A found row made current: off both ends, the listeners told of the move.
    void jumpTo(int slot, int position);
    void scrolled(int oldSlot);
    bool passes(int slot) const;
    int insertionPosition(int slot, std::size_t physical) const;

    TOxalDataSetIndex *findIndex(const QString &name) const;
    TOxalDataSetIndex *indexForLookup(const QList<int> &fields, TOxalLocateOptions options) const;
    bool fillProbe(const QList<int> &fields, const QVariantList &values) const;
    int findSlot(const QList<int> &fields, const QVariantList &values, TOxalLocateOptions options) const;
    bool rowMatchesProbe(int slot, const QList<int> &fields, TOxalLocateOptions options) const;
    void linkRow(int slot, std::size_t physical, bool placeNow);
    void unlinkRow(int slot);
    void postInsert();
    void postEdit();

    bool emitting() const { return m_controlsDisabled == 0 && m_listeners > 0; }

    std::vector<std::unique_ptr<TOxalField>> m_fields;
    std::vector<std::unique_ptr<TOxalDataSetIndex>> m_indexes;
    TOxalDataSetIndex *m_activeIndex = nullptr;

    // The fields' cells and the rows with their states: the dataset's own, or
    // those of the table it is attached to.
    std::shared_ptr<TOxalDataSetRows> m_store;

    mutable std::vector<int> m_filteredView;
    mutable bool m_viewValid = false;
    bool m_filtered = false;
    Filter m_filter;
    bool m_ranged = false;
    int m_rangeSlots[2] = {-1, -1};
    int m_rangeFieldCounts[2] = {0, 0};

    TOxalDataSetState m_state = TOxalDataSetState::Inactive;
    int m_bufferSlot = -1;      // the row being edited or inserted
    mutable int m_probeSlot = -1; // values searched for by locate and ranges
    int m_currentSlot = -1;
    mutable int m_position = -1;
    mutable bool m_positionValid = true;
    mutable int m_activeSlot = -1; // the slot fields read and write
    int m_insertBefore = -1; // the row an insert goes before, -1 to append
    bool m_eof = true;
    bool m_bof = true;
    bool m_modified = false;
    bool m_inCalculation = false;
    bool m_scrollDeferred = false;
    bool m_logChanges = true;
    int m_controlsDisabled = 0;
    bool m_readOnly = false;
    std::vector<TOxalDataSetLink *> m_links;
    int m_listeners = 0;
    mutable QString m_lastError;
    mutable QString m_resolvedNames;
    mutable QList<int> m_resolvedFields;
    // Field positions by name, as given and case-folded, rebuilt when the
    // field list has changed since: windows look fields up by name per row.
    mutable QHash<QString, int> m_fieldsByName;
    mutable QHash<QString, int> m_fieldsByFoldedName;
    mutable quint64 m_fieldsByNameGeneration = ~quint64(0);
    mutable std::size_t m_fieldsByNameCount = 0;
    void indexFieldNames() const;
    void indexAddedField();

    // ---- attached cursors ----
public:
    // Makes this dataset a second cursor over `source`'s rows: the same
    // fields, cells and row states, with its own current row, edit buffer,
    // filter, range and indexes (the source's are copied). A change through
    // any cursor of the table shows in all of them and in their models.
    // Closing the source closes its cursors; they open again only while it
    // is open. False (lastError) for the dataset itself or one that has
    // cursors of its own.
    bool attachTo(TOxalDataSet &source);
    // Back to a dataset of its own, closed and without fields.
    void detach();
    bool isAttached() const;
    TOxalDataSet *attachedSource() const; // the table whose rows it shows, or nullptr

private:
    bool hasCursors() const;
    void releaseCursorSlots();
    void leaveStore();
    void shareRowChanges();
    void followSharedRows();

    // ---- open, close and scroll notifications ----
public:
    // Each runs before its operation, which it stops by answering false
    // (lastError() then says so): opening, closing, and moving to another
    // row by navigation, locate, key search or bookmark.
    Guard beforeOpen, beforeClose, beforeScroll;
    Event afterOpen, afterClose;
    // Changes whenever a field is added or the fields go, so that a holder
    // of a TOxalField can tell that its field no longer exists.
    quint64 fieldListGeneration() const { return m_fieldListGeneration; }

private:
    bool mayScroll();

    quint64 m_fieldListGeneration = 0;
};
