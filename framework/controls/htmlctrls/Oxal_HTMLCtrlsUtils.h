#pragma once

class QWidget;
class TOxalField;

// The state of a check box from a flag field: "+" checked, "-" unchecked,
// anything else (empty included) grayed. Only the framework's own check box
// and the HTML check box take it, matched exactly: their subclasses and
// every other control are left alone, and so is everything without a field.
void Set_CheckBoxFromField(QWidget *Box, const TOxalField *Field);
