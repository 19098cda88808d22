#pragma once

#include "Oxal_DataSetTypes.h"
#include "Oxal_GridTableView.h"

#include <QPointer>

#include <vector>

class TOxalDataSet;
class TOxalDataSetModel;

// A table view over a dataset through its item model: columns bound by field
// name, the focused row and the dataset's current row following each other,
// the navigator's data buttons working on the dataset.
class TOxalGridDBTableView : public TOxalGridTableView
{
    Q_OBJECT

public:
    explicit TOxalGridDBTableView(QWidget *parent = nullptr);
    ~TOxalGridDBTableView() override;

    void setDataSet(TOxalDataSet *dataSet);
    TOxalDataSet *dataSet() const;
    TOxalDataSetModel *dataSetModel() const { return m_model; }
    int sourceRowCount() const override;
    QVariant sourceValue(int sourceRow, int column) const override;
    NumberKind numberKind(int column) const override;

protected:
    bool sourceEditable(int column) const override;
    bool writeSourceValue(int sourceRow, int column, const QVariant &value) override;
    bool insertRecord(bool append) override;
    bool deleteRecord(int sourceRow) override;
    bool dataAction(int button) override;
    void focusedSourceRowChanged(int sourceRow) override;
    int sourceRowToFocus() const override;
    void bindColumns() override;

private:
    int fieldOf(int column) const;
    int modelColumnOfField(int field) const;
    void datasetMoved();

    TOxalDataSetModel *m_model = nullptr;
    std::vector<int> m_fields; // field index of each view column
    TOxalBookmark m_bookmark;
    bool m_following = false;
};
