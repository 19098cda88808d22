#pragma once

#include "Oxal_StdCtrls.h"

class TOxalCellEditGrid;
class TOxalCheckedComboBox;
class TOxalStrings;

// The base of the grids' in-cell editors that hold framework controls on a
// panel. Tag is the change marker: 1 once the user changed a value while the
// grid traps changes.
class TOxalGrid_PanelBased_Editor : public TOxalPanel
{
    Q_OBJECT
public:
    explicit TOxalGrid_PanelBased_Editor(QWidget *AOwner);

    TOxalCellEditGrid *ParentGrid = nullptr;
    bool DataIsValid = true;
    int Tag = 0;

    void OnChangedData();
    // The inner control that takes the focus and the editor selection.
    virtual QWidget *FirstControl() const = 0;

protected:
    // Makes the control mark the editor changed on any change of its value.
    void TrapChangesOf(QWidget *control);
};

// A multi-option choice: one checked combo at the panel's top left.
class TOxalGrid_CheckCombo_Editor : public TOxalGrid_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalGrid_CheckCombo_Editor(QWidget *AOwner);
    QWidget *FirstControl() const override;

    // The combo as wide as the value column and a pixel under the row, with the options.
    void FitToGrid(int width, int rowHeight, const TOxalStrings *options);

    TOxalCheckedComboBox *FCheckCB;
};
