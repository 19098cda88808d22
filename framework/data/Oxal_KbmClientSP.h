#pragma once

#include <Oxal_DataSet.h>

#include <QVariant>

class TOxal_ClientKbm_DM;

// A stored procedure of the database run through the application server
// (bound with TOxal_ClientKbm_DM::Assign_SP). Its output (every row of a
// selectable procedure, the one row of an executable one) fills the dataset.
class TOxalKbmClientSP : public TOxalDataSet
{
    Q_OBJECT
public:
    using TOxalDataSet::TOxalDataSet;

    const QString &ProcedureName() const { return m_procedure; }
    void setProcedureName(const QString &name) { m_procedure = name; }
    // The input values in the procedure's order.
    const QVariantList &Params() const { return m_params; }
    void setParams(const QVariantList &values) { m_params = values; }

    TOxal_ClientKbm_DM *Client() const { return m_client; }
    void setClient(TOxal_ClientKbm_DM *client) { m_client = client; }
    const QString &QueryService() const { return m_service; }
    void setQueryService(const QString &service) { m_service = service; }
    const QString &QueryServiceVersion() const { return m_serviceVersion; }
    void setQueryServiceVersion(const QString &version) { m_serviceVersion = version; }

    // EOxalServerError when it is not bound, the database has no such
    // procedure or the procedure fails.
    void ExecProc();

private:
    QString m_procedure;
    QVariantList m_params;
    TOxal_ClientKbm_DM *m_client = nullptr;
    QString m_service;
    QString m_serviceVersion;
};
