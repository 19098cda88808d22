/*
 * Puts a data-bound edit into the button panel and forwards the binding and edit properties to it,
 * so that the panel itself stores none of them.
 */
#include "Oxal_ButDbEdit.h"

#include "Oxal_DbEdit.h"

TOxalButDbEdit::TOxalButDbEdit(QWidget *parent) : TOxalButEditPanel(new TOxalDbEdit, 0, parent)
{
    // A frameless edit needs less height, so the layout the base constructor made is computed
    // again.
    Edit()->setFrame(false);
    AdjustLayout();
}

// The cast holds because the constructor gives the base a TOxalDbEdit.
TOxalDbEdit *TOxalButDbEdit::Edit() const { return static_cast<TOxalDbEdit *>(editPart()); }
TOxalDataSet *TOxalButDbEdit::DataSource() const { return Edit()->DataSource(); }
QString TOxalButDbEdit::DataField() const { return Edit()->DataField(); }
bool TOxalButDbEdit::ReadOnly() const { return Edit()->ReadOnly(); }
void TOxalButDbEdit::SetReadOnly(bool value) { Edit()->SetReadOnly(value); }
int TOxalButDbEdit::MaxLength() const { return Edit()->MaxLength(); }
void TOxalButDbEdit::SetMaxLength(int value) { Edit()->SetMaxLength(value); }

void TOxalButDbEdit::SetDataSource(TOxalDataSet *dataSet)
{
    if (dataSet != DataSource())
        Edit()->SetDataSource(dataSet);
}

void TOxalButDbEdit::SetDataField(const QString &name)
{
    if (name != DataField())
        Edit()->SetDataField(name);
}

TOxalKodButDbEdit::TOxalKodButDbEdit(QWidget *parent) : TOxalButDbEdit(parent)
{
    addDescription();
}
