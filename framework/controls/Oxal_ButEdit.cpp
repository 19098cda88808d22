#include "Oxal_ButEdit.h"

#include "Oxal_Edit.h"

// The plain button edit's button stands two pixels short of the panel's bottom.
TOxalButEdit::TOxalButEdit(QWidget *parent) : TOxalButEditPanel(new TOxalEdit, 2, parent) {}

TOxalEdit *TOxalButEdit::Edit() const { return static_cast<TOxalEdit *>(editPart()); }
bool TOxalButEdit::ReadOnly() const { return editPart()->isReadOnly(); }
void TOxalButEdit::SetReadOnly(bool value) { editPart()->setReadOnly(value); }

TOxalKodButEdit::TOxalKodButEdit(QWidget *parent) : TOxalButEdit(parent)
{
    addDescription();
}
