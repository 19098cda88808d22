#pragma once

#include "Oxal_DbObject.h"
#include "Oxal_DbParam.h"

#include <Oxal_DataSet.h>

#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>

class TOxalDbRealQuery;
class TOxalField;

// The statement object of the direct SQL layer: SQL text with ":NAME"
// parameters, opening (every row is read into the dataset) and executing,
// navigation and the dataset events, over one connection and optionally one
// transaction. Set `Connection` first and `Transaction` after: a query that
// gets its connection through its transaction runs each statement in a
// transaction of its own. Editing changes only the rows held here.
//
// Failures of the database (SQL errors, a refused connection) throw
// EOxalFbError; a field the rows lack throws TOxalDataSetError.
class TOxalQuery : public TOxalDbObject
{
    Q_OBJECT

public:
    using Event = TOxalDataSet::Event;
    using Guard = TOxalDataSet::Guard;
    using ErrorEvent = std::function<void(TOxalDataSet &, const QString &error)>;

    explicit TOxalQuery(QObject *owner = nullptr);
    ~TOxalQuery() override;

    void SetConnection(TOxalDbConnection *connection) override;
    void SetTransaction(TOxalTransaction *transaction) override;
    TOxalTransaction *GetTransaction() const override { return FTransaction; }
    void TransactionFreed(TOxalTransaction *transaction) override;
    void setConnection(TOxalDbConnection *connection) { SetConnection(connection); }

    const QStringList &SQL() const { return FSQL; }
    // Closes the query when the text changes.
    void setSQL(const QStringList &lines);

    // A copy of the parameters; assigning one copies its values by name.
    QList<TOxalDbParam> Params() const;
    void setParams(const QList<TOxalDbParam> &params);
    // None without a wrapped query; a name the statement lacks throws EOxalFbError.
    TOxalDbParam *ParamByName(const QString &name);
    int ParamCount() const;

    bool Active() const;
    void setActive(bool active);
    void Open();
    void Close();
    void ReFireSQL();
    void ExecSQL();
    // Runs the statement in the query's transaction, started for it and
    // committed after; a failure rolls it back and is passed on.
    void ExecSQLTransaction();
    void Refresh();
    void RefreshFiltered();
    qint64 RowsAffected() const;

    // None without a wrapped query.
    TOxalDataSet *DataSet() const;
    QList<TOxalField *> Fields() const;
    TOxalField *FieldByName(const QString &name) const;
    int FieldCount() const;
    // -1 without a wrapped query.
    int RecordCount() const;

    void First();
    void Next();
    void Prior();
    void last();
    // Without a wrapped query there are no rows: both ends are reached.
    bool Eof() const;
    bool bof() const;
    TOxalDataSetState State() const;
    bool Edit();
    bool Post();
    bool Append();
    bool Insert();
    void Cancel();
    bool Delete();
    // `keyFields` separated by ";".
    bool Locate(const QString &keyFields, const QVariantList &keyValues, TOxalLocateOptions options = {});

    bool Filtered() const { return FFiltered; }
    void setFiltered(bool filtered);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    bool ParamCheck() const;
    void setParamCheck(bool check);
    bool ShowSQLCursor() const { return FShowSQLCursor; }
    void setShowSQLCursor(bool show) { FShowSQLCursor = show; }
    bool AutoCalcFields = true; // kept for the callers

    QString Qinfo() const;

    // The handlers receive the wrapped dataset. They are looked up when the
    // dataset raises them, so a handler set before the connection counts too.
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Guard BeforeInsert;
    Event AfterInsert;
    Guard BeforeEdit;
    Event AfterEdit;
    Guard BeforePost;
    Event AfterPost;
    Guard BeforeCancel;
    Event AfterCancel;
    Guard BeforeDelete;
    Event AfterDelete, AfterScroll, BeforeRefresh, AfterRefresh, OnCalcFields, OnNewRecord;
    ErrorEvent OnDeleteError, OnEditError, OnPostError;
    TOxalDataSet::Filter OnFilterRecord;

private:
    void makeRealQuery();
    void freeRealQuery();
    void placeEvents();
    void passSql();
    bool readyToRun();
    void openRows();
    void execute();
    bool reportRefusal(bool done, const ErrorEvent &handler);
    void moveOnRows(void (TOxalDataSet::*move)());
    void checkpoint(const char *tag);

    std::unique_ptr<TOxalDbRealQuery> FRealQuery;
    QStringList FSQL;
    // Whether statements run in the transaction's own wrapped transaction.
    bool FTransactionHanded = false;
    bool FShowSQLCursor = false;
    bool FFiltered = false;
    bool FReadOnly = false;
    bool FParamCheck = true;
};
