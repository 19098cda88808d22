#pragma once

#include "Oxal_DbParam.h"

#include <Oxal_DataSet.h>
#include <Oxal_FbNamedParams.h>

#include <QList>
#include <QString>
#include <QStringList>

class TOxalDbRealTrans;
class TOxalFbAttachment;
class TOxalFbTransaction;

// The wrapped query of the Firebird road: the statement with its named
// parameters, and the dataset that holds every row it read. A statement
// runs in the transaction given to it, started when it is not active, or
// else in a transaction of its own that commits at once.
class TOxalDbRealQuery
{
public:
    explicit TOxalDbRealQuery(const QString &name);

    const QString &name() const { return m_name; }
    TOxalDataSet &dataSet() { return m_dataSet; }
    const TOxalDataSet &dataSet() const { return m_dataSet; }
    const QStringList &providerOptions() const { return m_providerOptions; }
    void addProviderOption(const QString &option) { m_providerOptions.append(option); }

    // Parses the parameters anew when the parameter check is on.
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    bool paramCheck() const { return m_paramCheck; }
    void setParamCheck(bool check);

    QList<TOxalDbParam> &params() { return m_params; }
    TOxalDbParam *findParam(const QString &name);

    // Failures (SQL errors, a refused connection) throw EOxalFbError.
    void open(const TOxalFbAttachment &attachment, TOxalDbRealTrans *transaction);
    void execute(const TOxalFbAttachment &attachment, TOxalDbRealTrans *transaction);
    qint64 rowsAffected() const { return m_rowsAffected; }

private:
    void parse();
    QList<QVariant> boundValues();
    template <typename Work>
    void runIn(const TOxalFbAttachment &attachment, TOxalDbRealTrans *transaction, Work work);

    QString m_name;
    TOxalDataSet m_dataSet;
    QStringList m_providerOptions;
    QString m_sql;
    bool m_paramCheck = true;
    TOxalFbNamedSql m_statement;
    QList<TOxalDbParam> m_params;
    qint64 m_rowsAffected = 0;
};
