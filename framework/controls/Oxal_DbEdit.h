#pragma once

#include "Oxal_Edit.h"
#include "Oxal_FieldBinding.h"

// The framework edit bound to a field of a dataset: it shows the field of the
// current row (NULL as an empty text, a text field's size as the length
// limit), lets the user type only while the link edits (typing puts the
// dataset into edit state), writes the text back when the focus leaves or the
// dataset posts, and brings the stored value back on Escape. A read-only
// link, field or dataset refuses typing.
//
// ReadOnly is the link's: a read-only edit takes no key but Enter as Tab,
// fires no special key and shows ReadOnlyColor once the focus has left.
// Color is the colour shown now; the colour restored on focus loss is the one
// saved when the focus last brought FocusColor.
class TOxalDbEdit : public TOxalCustomEdit, public TOxalFieldBinding
{
    Q_OBJECT
public:
    explicit TOxalDbEdit(QWidget *parent = nullptr);

    // 0: the size of a text field.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);

    int IntValue() const { return m_intValue; }
    void SetIntValue(int value) { m_intValue = value; }

    TColor Color() const override { return CurrentColor(); }
    void SetColor(TColor value) override { showColor(value); }

protected:
    bool editReadOnly() const override;
    void keyPressEvent(QKeyEvent *event) override;
    bool keyDown(QKeyEvent *event) override;
    bool keyPress(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void dataChange();
    void editingChange();
    void applyMaxLength();

    int m_maxLength = 0;
    int m_intValue = 0;
};
