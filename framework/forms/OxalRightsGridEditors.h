#pragma once

#include "OxalGridPanelEditors.h"

// The rights grid's panel editors: the multi-option choice is the only one.
using TOxalRights_PanelBased_Editor = TOxalGrid_PanelBased_Editor;

class TOxalRights_CheckCombo_Editor : public TOxalGrid_CheckCombo_Editor
{
    Q_OBJECT
public:
    explicit TOxalRights_CheckCombo_Editor(QWidget *AOwner) : TOxalGrid_CheckCombo_Editor(AOwner) {}
};
