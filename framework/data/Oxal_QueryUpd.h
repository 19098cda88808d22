#pragma once

#include "Oxal_DbObject.h"
#include "Oxal_MemTable.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <memory>

class TOxalDbConnection;
class TOxalDbParam;
class TOxalQuery;
class TOxalTransaction;

// The direct SQL layer's cached updatable query. It reads the rows of its
// SELECT into itself (a memory table), lets them be edited like any dataset
// and records every insert, edit and delete in its change delta, one delta
// row per key (`KeyFields`). From the delta and the rows it generates the
// statements that write `UpDTable` back.
//
// Failures of the database on Open pass on as EOxalFbError; a key column the
// rows lack throws TOxalDataSetError from the editing step that needed it.
class TOxalQueryUpd : public TOxalMemTable, public TOxalDbConnectionUser
{
    Q_OBJECT

public:
    explicit TOxalQueryUpd(QObject *owner = nullptr);
    ~TOxalQueryUpd() override;

    TOxalQuery *ReadQuery() const { return FReadQuery.get(); }
    TOxalMemTable *OxalDelta() const { return FOxalDelta.get(); }
    TOxalQuery *UpdQuery() const { return FUpdQuery.get(); }
    TOxalTransaction *ReadTransaction() const { return FTransaction.get(); }

    TOxalDbConnection *Connection() const;
    void SetConnection(TOxalDbConnection *connection) override;
    void setConnection(TOxalDbConnection *connection) { SetConnection(connection); }
    TOxalTransaction *UpdTransaction() const;
    void setUpdTransaction(TOxalTransaction *transaction);

    const QString &UpDTable() const { return FUpDTable; }
    void setUpDTable(const QString &table) { FUpDTable = table.toUpper(); }
    const QString &KeyFields() const { return FKeyFields; }
    void setKeyFields(const QString &keyFields);
    const QStringList &KeyFields_Arr() const { return FKeyFields_Arr; }
    const QVariantList &KeyValues_Arr() const { return FKeyValues_Arr; }
    const QStringList &SQL() const { return FSQL; }
    void setSQL(const QStringList &lines);
    const QStringList &SQL_ReadOnlyFields() const { return FSQL_ReadOnlyFields; }
    void setSQL_ReadOnlyFields(const QStringList &lines);
    bool ShowSQLCursor() const { return FShowSQLCursor; }
    void setShowSQLCursor(bool show);
    int LogAttr() const { return FLogAttr; }
    void setLogAttr(int attributes) { FLogAttr = attributes; }
    bool Insert_NullIgnore() const { return FInsert_NullIgnore; }
    void setInsert_NullIgnore(bool ignore) { FInsert_NullIgnore = ignore; }
    bool CrInsSQLOnce() const { return FCrInsSQLOnce; }
    void setCrInsSQLOnce(bool once) { FCrInsSQLOnce = once; }
    bool CrUpdSQLOnce() const { return FCrUpdSQLOnce; }
    void setCrUpdSQLOnce(bool once) { FCrUpdSQLOnce = once; }

    bool Active() const { return FActive; }
    void setActive(bool active);
    void Open();
    void Close();

    // The SELECT's parameter; none before the query has a connection.
    TOxalDbParam *ParamByName(const QString &name);
    void Remove_Required_Attr();
    void DeltaRemove_Required_Attr();
    // Forgets the recorded changes: the rows as they are count as unchanged.
    void OxalCheckPoint();

    // The rows and their structure, in the layer's own versioned file form.
    // `format` stands for the stream format of the scripts' memory-table
    // calls and has nothing to choose here. Restoring forgets the recorded
    // changes. A file that cannot be written or read throws
    // EOxalMemTableFile; a file that is not one leaves the table as it was.
    void StoreToFile(const QString &fileName, const QObject *format = nullptr) const;
    void RestoreFromFile(const QString &fileName, const QObject *format = nullptr);

    QString KeyValues_Info() const;

    // The generated statement texts (see Oxal_QueryUpdSql.cpp).
    void Make_InsertSQL();
    void Make_InsertAllSQL();
    int Make_UpdateSQL();
    int Make_UpdateAllSQL();
    void Make_DeleteSQL();
    void Make_UpdateInsertSQL();
    const QStringList &SQL_Insert() const { return FSQL_Insert; }
    const QStringList &SQL_update() const { return FSQL_update; }
    const QStringList &SQL_delete() const { return FSQL_delete; }
    const QStringList &SQL_UpdateInsert() const { return FSQL_UpdateInsert; }

    // Writing back (see Oxal_QueryUpdApply.cpp): every delta row, or every
    // row as it stands with `mode` 1 insert, 2 update, 3 update or insert,
    // each as one statement of the write query, in `transaction` when one is
    // given or else in `UpdTransaction`. The answers carry nothing. A failing
    // statement, or a row of the delta that the table no longer holds, shows
    // its message and throws, so that the caller's transaction is not
    // committed.
    bool Apply_Changes(TOxalTransaction *transaction = nullptr);
    bool CurrentDataInsertUpdate(TOxalTransaction *transaction, int mode);

    QStringList OxalDb_LogStringsHolder;

private:
    void placeDeltaKeeper();
    bool deltaOpen() const;
    void Fill_KeyValues(const TOxalDataSet &table);
    bool locateDeltaRow();
    void appendDeltaRow(TOxalChangeKind kind);
    void setDeltaKind(TOxalChangeKind kind, bool copyRow);
    bool keeperBeforeEdit();
    bool keeperBeforePost();
    void keeperAfterPost();
    void keeperBeforeCancel();
    bool keeperBeforeDelete();

    bool isReadOnlyColumn(const QString &name) const;
    QList<const TOxalField *> writableColumns() const;
    QList<const TOxalField *> insertColumns(const TOxalDataSet &nullSource) const;
    QList<const TOxalField *> changedColumns() const;
    QStringList keyLines(const QString &first, const QString &others) const;
    void makeInsertText(const TOxalDataSet &nullSource, const QString &head, QStringList &text,
                        QStringList &builtColumns) const;
    int makeUpdateText(const QList<const TOxalField *> &columns);
    bool insertTextFits(const TOxalDataSet &nullSource) const;
    bool updateInsertTextFits() const;
    bool updateTextFits(const QList<const TOxalField *> &columns) const;

    void requireWriteQuery() const;
    void Apply_DeltaRow();
    void Write_CurrentRow(int mode);
    void writeDeletedRow();
    void writeInsertedRow();
    void writeModifiedRow();
    void writeCurrentInsert();
    void writeCurrentUpdate();
    void writeCurrentUpdateInsert();
    void guardedWrite(void (TOxalQueryUpd::*write)());
    void locateTableRow(const QString &missing);
    void logStatement();
    void logValue(const TOxalDbParam &param);
    void fillParams(const TOxalDataSet &row);
    void execute(bool addValueLines);
    void markTextsNotBuilt();

    std::unique_ptr<TOxalQuery> FReadQuery;
    std::unique_ptr<TOxalMemTable> FOxalDelta;
    QPointer<TOxalDbConnection> FConnection;
    std::unique_ptr<TOxalTransaction> FTransaction;
    QString FUpDTable;
    std::unique_ptr<TOxalQuery> FUpdQuery;
    QString FKeyFields;
    QStringList FKeyFields_Arr;
    QVariantList FKeyValues_Arr;
    QStringList FSQL;
    QStringList FSQL_Insert;
    QStringList FSQL_update;
    QStringList FSQL_delete;
    QStringList FSQL_UpdateInsert;
    // The columns each text was built for.
    QStringList FInsertSQL_Columns;
    QStringList FUpdateSQL_Columns;
    QStringList FUpdateInsertSQL_Columns;
    QStringList FSQL_ReadOnlyFields;
    QStringList FFields_LogValue;
    bool FActive = false;
    bool FCrInsSQLOnce = false;
    bool FCrUpdSQLOnce = false;
    bool FInsertSQL_Created = false;
    bool FUpdateSQL_created = false;
    bool FUpdateInsertSQL_created = false;
    bool FDeleteSQL_Created = false;
    // The delta keeper's pending post: 0 none, 1 an insert, 2 an edit.
    int FLastPostKind_for_MemTable = 0;
    // The delta row of the new row whose post is under way, in the delta's
    // column order; empty when no new row waits to be recorded.
    QVariantList FNewRowValues;
    QPointer<TOxalTransaction> FUpdTransaction;
    int FLogAttr = 0;
    bool FInsert_NullIgnore = false;
    bool FShowSQLCursor = false;
    // Set while the query leaves a connection's list, which lets it go.
    bool FLeavingConnection = false;
};
