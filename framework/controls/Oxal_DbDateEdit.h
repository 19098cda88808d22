#pragma once

#include "Oxal_DateEdit.h"
#include "Oxal_FieldBinding.h"

// The date edit bound to a date or date-time field: it shows the field of the
// current row (NULL as an empty text), stays read-only until the link edits
// (a digit, Backspace, Delete, Shift+Insert, cut or paste puts the dataset
// into edit state), writes a valid date back when the focus leaves or the
// dataset posts (an emptied text clears the field), and shows the stored date
// again on Escape. An invalid text is never written: it stays in the error
// colour when the edit is left; a post brings the last valid date back in the
// error colour and fails with the reason.
class TOxalDbDateEdit : public TOxalCustomDateEdit, public TOxalFieldBinding
{
    Q_OBJECT
public:
    explicit TOxalDbDateEdit(QWidget *parent = nullptr);


protected:
    bool keyDown(QKeyEvent *event) override;
    bool keyPress(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void dataChange();
    void editingChange();
    bool updateData(QString &error);
    bool writeField(TDateTime value, QString &error);
    TDateTime fieldDate() const;
    bool isButtonKey(const QKeyEvent *event) const;

};
