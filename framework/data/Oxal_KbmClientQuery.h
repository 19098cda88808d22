#pragma once

#include <Oxal_DataSet.h>

#include <QByteArrayView>
#include <QStringList>
#include <QVariant>

#include <functional>

class QCborStreamWriter;
class TOxal_ClientKbm_DM;
struct TOxalReply;
struct TOxalResolveDelta;
struct TOxalTableImage;

using TOxalArrayOfString = QStringList;

// A dataset whose SQL runs on the application server. Bound to a data module
// (TOxal_ClientKbm_DM::Assign_Queries), it opens with its positional `?`
// parameters, and its edits are written back by the module's resolve
// operations: by `TableName` and `KeyFields`, or by each field's origin
// ("TABLE.FIELD"; fields without one are left alone).
class TOxalKbmClientQuery : public TOxalDataSet
{
    Q_OBJECT
public:
    enum class TTransactionOperation { Resolve, Execute };
    // Called with the server's error table (KBMMW_ERRORMESSAGE,
    // KBMMW_ERRORDATA) when a write-back of this query was refused.
    using TResolveErrorEvent = std::function<void(TOxalKbmClientQuery &query, const TOxalTableImage &errors)>;

    explicit TOxalKbmClientQuery(QObject *parent = nullptr);
    ~TOxalKbmClientQuery() override;

    virtual const QStringList &SQL() const { return m_sql; }
    virtual void setSQL(const QStringList &statement) { m_sql = statement; }
    void setSQL(const QString &statement) { setSQL(QStringList{statement}); }
    QString SqlText() const { return SQL().join(QLatin1Char('\n')); }
    const QVariantList &Params() const { return m_params; }
    void setParams(const QVariantList &values) { m_params = values; }

    const QString &TableName() const { return m_tableName; }
    void setTableName(const QString &table) { m_tableName = table; }
    // Field names separated by ";".
    const QString &KeyFields() const { return m_keyFields; }
    void setKeyFields(const QString &fields) { m_keyFields = fields; }
    TTransactionOperation TransactionOperation() const { return m_operation; }
    void setTransactionOperation(TTransactionOperation operation) { m_operation = operation; }

    // What binding sets.
    TOxal_ClientKbm_DM *Client() const { return m_client; }
    void setClient(TOxal_ClientKbm_DM *client) { m_client = client; }
    const QString &QueryService() const { return m_service; }
    void setQueryService(const QString &service) { m_service = service; }
    const QString &QueryServiceVersion() const { return m_serviceVersion; }
    void setQueryServiceVersion(const QString &version) { m_serviceVersion = version; }
    const QString &SessionName() const { return m_sessionName; }
    void setSessionName(const QString &name) { m_sessionName = name; }
    TResolveErrorEvent OnResolveError;

    // How long the last open or multi-query that filled this query took, as
    // a fraction of a day.
    double Duration() const { return m_duration; }

    // Opens the query on the server (closing it first); EOxalServerError when
    // it is not bound or the server refuses.
    void OxalOpen();
    void reopen() override { OxalOpen(); }
    // Runs the statement with its parameters; the rows it touched.
    qint64 ExecSQL();
    int OxalRTRecordcount() const { return recordCount(); }
    void SetAllFieldsAsNoRequired();

    // Field origins; nothing happens on a closed query. An empty `TblName`
    // takes the query's own TableName; the table name is upper-cased.
    // Exclusions compare names exactly.
    void SetOrigins(const QString &TblName, const TOxalArrayOfString &ExclFlds);
    void SetOrigins_ByPrefix(const QString &TblName, const QString &WantedPrefix);
    void SetOrigins_ByPrefixPlus(const QString &TblName, const QString &WantedPrefix, const TOxalArrayOfString &ExclFlds);
    // Here an empty `TblName` stays empty; `MoreFlds` (compared without
    // regard to case) get origins although they lack the prefix.
    void SetOrigins_ByPrefix_Complex(const QString &TblName, const QString &WantedPrefix,
                                     const TOxalArrayOfString &ExclFlds, const TOxalArrayOfString &MoreFlds);
    // The data fields for which `wanted` holds get `table` + "." + their
    // name as origin, the others none (the table as given).
    void SetOriginsWhere(const QString &table, const std::function<bool(const QString &fieldName)> &wanted);

    // Used by the data module: the whole content from an image (the change
    // log empty), and what a write-back of this query sends.
    void LoadImage(const TOxalTableImage &image, double duration);
    // The same from an image read straight from a reply's bytes; false, with
    // the reason, instead of throwing.
    bool LoadImageFromBytes(QByteArrayView image, double duration, QString *error);
    // The pending changes (or the statement to execute) as the delta the
    // write-back sends, written straight from the rows' cells. A write-back
    // by origin stores only the fields that name one: `OnlyWithOrigin` leaves
    // the others (joined and computed columns) out of the delta.
    void WriteDelta(QCborStreamWriter &writer, bool OnlyWithOrigin = false) const;

private:
    QString defaultTable(const QString &table) const;

    QStringList m_sql;
    QVariantList m_params;
    QString m_tableName;
    QString m_keyFields;
    TTransactionOperation m_operation = TTransactionOperation::Resolve;
    TOxal_ClientKbm_DM *m_client = nullptr;
    QString m_service;
    QString m_serviceVersion;
    QString m_sessionName;
    double m_duration = 0;
};
