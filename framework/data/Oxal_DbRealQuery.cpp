/*
 * Runs one SQL statement with named parameters and either loads its rows into the dataset or keeps
 * the number of rows affected. Setting the text parses it into a statement and its names; `open`
 * and `execute` bind the values in the order of those names and leave the choice of transaction to
 * runIn.
 */
#include "Oxal_DbRealQuery.h"

#include "Oxal_DbRealTrans.h"

#include <Oxal_DataSetImage.h>
#include <Oxal_FbError.h>
#include <Oxal_FbQuery.h>
#include <Oxal_TableImage.h>

TOxalDbRealQuery::TOxalDbRealQuery(const QString &name) : m_name(name)
{
    m_dataSet.setObjectName(name);
    m_dataSet.setLogChanges(false);
}

void TOxalDbRealQuery::setSql(const QString &sql)
{
    m_sql = sql;
    parse();
}

void TOxalDbRealQuery::setParamCheck(bool check)
{
    m_paramCheck = check;
    parse();
}

void TOxalDbRealQuery::parse()
{
    m_statement = m_paramCheck ? Oxal_FbNamedParams(m_sql) : TOxalFbNamedSql{m_sql, {}};
    // Values set earlier are lost here, so they must be given after the SQL and the parameter
    // check.
    m_params.clear();
    for (const QString &name : m_statement.names)
        if (!findParam(name))
            m_params.append(TOxalDbParam(name));
}

TOxalDbParam *TOxalDbRealQuery::findParam(const QString &name)
{
    for (TOxalDbParam &param : m_params)
        if (param.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    return nullptr;
}

QList<QVariant> TOxalDbRealQuery::boundValues()
{
    QList<QVariant> values;
    values.reserve(m_statement.names.size());
    // The names A, b, a make two parameters but three values, A's being bound twice.
    for (const QString &name : m_statement.names)
        values.append(findParam(name)->Value());
    return values;
}

template <typename Work>
void TOxalDbRealQuery::runIn(const TOxalFbAttachment &attachment, TOxalDbRealTrans *transaction, Work work)
{
    // If `work` throws, the commit is skipped and `own` rolls back as it is destroyed.
    if (!transaction) {
        TOxalFbTransaction own(attachment);
        work(own);
        own.commit();
        return;
    }
    // A transaction started here stays active afterwards; ending it is left to its holder.
    if (!transaction->isActive())
        transaction->start(attachment);
    work(*transaction->running());
}

void TOxalDbRealQuery::open(const TOxalFbAttachment &attachment, TOxalDbRealTrans *transaction)
{
    TOxalTableImage image;
    runIn(attachment, transaction, [&](TOxalFbTransaction &running) {
        image = Oxal_FbQueryImage(running, m_statement.sql, boundValues());
    });
    // The rows are read before the dataset closes, so a failing statement leaves the old rows in
    // place.
    m_dataSet.close();
    QString error;
    if (!Oxal_LoadDataSetFromImage(m_dataSet, image, &error)) {
        m_dataSet.close();
        throw EOxalFbError(error);
    }
}

void TOxalDbRealQuery::execute(const TOxalFbAttachment &attachment, TOxalDbRealTrans *transaction)
{
    runIn(attachment, transaction, [&](TOxalFbTransaction &running) {
        m_rowsAffected = Oxal_FbExecute(running, m_statement.sql, boundValues());
    });
}
