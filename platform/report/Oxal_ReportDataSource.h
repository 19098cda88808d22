#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class TOxalDataSet;

// A named data set the report walks row by row.
class TOxalReportDataSource
{
public:
    virtual ~TOxalReportDataSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Throws TOxalReportError when the data set has no such field.
    virtual QVariant value(const QString &field) const = 0;
};

// Over a TOxalDataSet, moved through its own cursor so that its scroll
// events fire: print windows re-filter their details there.
class TOxalReportDataSetSource : public TOxalReportDataSource
{
public:
    TOxalReportDataSetSource(QString name, TOxalDataSet &dataSet)
        : m_name(std::move(name))
        , m_dataSet(dataSet)
    {
    }
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;

private:
    QString m_name;
    TOxalDataSet &m_dataSet;
};

// Rows that only the owner knows (label positions, say): the report asks
// it to move and whether the data has ended; the rows' texts come through
// the report's value callback.
struct TOxalReportUserDataSet
{
    std::function<void()> first;
    std::function<void()> next;
    std::function<bool()> eof;
};

class TOxalReportUserSource : public TOxalReportDataSource
{
public:
    TOxalReportUserSource(QString name, TOxalReportUserDataSet callbacks)
        : m_name(std::move(name))
        , m_callbacks(std::move(callbacks))
    {
    }
    void first() override { m_callbacks.first(); }
    void next() override { m_callbacks.next(); }
    bool eof() const override { return m_callbacks.eof(); }
    QVariant value(const QString &field) const override;

private:
    QString m_name;
    TOxalReportUserDataSet m_callbacks;
};
