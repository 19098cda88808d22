#pragma once

#include "Oxal_GridTableView.h"

#include <vector>

class TOxalGridRowsModel;

// A table view with rows of its own: the owner sets the record count and
// the cells; a column keeps its cells when columns are moved.
class TOxalGridUnboundTableView : public TOxalGridTableView
{
    Q_OBJECT

public:
    explicit TOxalGridUnboundTableView(QWidget *parent = nullptr);
    ~TOxalGridUnboundTableView() override;

    void setRecordCount(int count);
    int recordCount() const;
    QVariant cellValue(int sourceRow, int column) const;
    bool setCellValue(int sourceRow, int column, const QVariant &value);

    int sourceRowCount() const override;
    QVariant sourceValue(int sourceRow, int column) const override;

protected:
    bool sourceEditable(int column) const override;
    bool writeSourceValue(int sourceRow, int column, const QVariant &value) override;
    bool insertRecord(bool append) override;
    bool deleteRecord(int sourceRow) override;
    bool dataAction(int button) override;

private:
    int storageOf(int column) const;

    TOxalGridRowsModel *m_rows = nullptr;
    mutable std::vector<const TOxalGridColumn *> m_storage; // the column whose cells each storage column holds
};
