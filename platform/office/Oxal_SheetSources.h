#pragma once

#include "Oxal_SheetReport.h"

#include <Oxal_DataSetTypes.h>

#include <QPointer>

// What a band walks: a table held in memory or a live data set, both read
// at their current row.
class TOxalSheetSource
{
public:
    explicit TOxalSheetSource(const QString &name) : m_name(name) {}
    virtual ~TOxalSheetSource() = default;

    const QString &name() const { return m_name; }
    // The column of a field whatever its case; -1 when it has none.
    virtual int column(const QString &field) const = 0;
    virtual QString fieldName(int column) const = 0;
    // At the current row; null past the last one.
    virtual QVariant value(int column) const = 0;
    virtual void first() = 0;
    virtual bool atEnd() const = 0;
    virtual void next() = 0;
    // After its band: where the rows of other bands read it.
    virtual void rest() {}
    // Whether its rows follow the scroll of another: a data set narrowed by a
    // filter or by a range on its index.
    virtual bool followsScroll() const { return false; }

private:
    QString m_name;
};

// A table: read at its first row outside its band.
class TOxalSheetTableSource : public TOxalSheetSource
{
public:
    TOxalSheetTableSource(const QString &name, const TOxalSheetTable &table) : TOxalSheetSource(name), m_table(table) {}

    int column(const QString &field) const override;
    QString fieldName(int column) const override { return m_table.fields.value(column); }
    QVariant value(int column) const override;
    void first() override { m_row = 0; }
    bool atEnd() const override { return m_row >= m_table.rows.size(); }
    void next() override { ++m_row; }
    void rest() override { m_row = 0; }

private:
    const TOxalSheetTable &m_table;
    qsizetype m_row = 0;
};

// A data set walked through its cursor, its controls still while it moves,
// and put back on its row (which fires its afterScroll again) at the end.
class TOxalSheetDataSetSource : public TOxalSheetSource
{
public:
    TOxalSheetDataSetSource(const QString &name, TOxalDataSet *dataSet);
    ~TOxalSheetDataSetSource() override;

    int column(const QString &field) const override;
    QString fieldName(int column) const override;
    QVariant value(int column) const override;
    void first() override;
    bool atEnd() const override;
    void next() override;
    bool followsScroll() const override;

private:
    bool hasRows() const;

    QPointer<TOxalDataSet> m_dataSet;
    TOxalBookmark m_start;
    bool m_moved = false;
};
