#pragma once

#include "Oxal_ButEditPanel.h"

class TOxalDataSet;
class TOxalDbEdit;

// The button edit bound to a field: its edit is a TOxalDbEdit, and the
// panel hands the binding and the edit's properties on to it. The button
// spans the panel's full height.
class TOxalButDbEdit : public TOxalButEditPanel
{
    Q_OBJECT
public:
    explicit TOxalButDbEdit(QWidget *parent = nullptr);

    TOxalDbEdit *Edit() const;
    TOxalDataSet *DataSource() const;
    void SetDataSource(TOxalDataSet *dataSet);
    QString DataField() const;
    void SetDataField(const QString &name);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    int MaxLength() const;
    void SetMaxLength(int value);
};

// The code edit bound to a field, with the description right of the button.
class TOxalKodButDbEdit : public TOxalButDbEdit
{
    Q_OBJECT
public:
    explicit TOxalKodButDbEdit(QWidget *parent = nullptr);

    using TOxalButEditPanel::DescrEdit;
    using TOxalButEditPanel::Descr;
    using TOxalButEditPanel::SetDescr;
    using TOxalButEditPanel::DescrColor;
    using TOxalButEditPanel::SetDescrColor;
    using TOxalButEditPanel::EditWidth;
    using TOxalButEditPanel::SetEditWidth;
    using TOxalButEditPanel::Gap;
    using TOxalButEditPanel::SetGap;
};
