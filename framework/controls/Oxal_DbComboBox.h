#pragma once

#include <QComboBox>
#include "Oxal_FieldBinding.h"

// The combo box bound to a field: it shows the field's text (in the list,
// or typed in an editable box), lets the user change it only while the link
// can edit (the change puts the dataset into edit state), writes the text
// when the box is left or the dataset posts, and brings the stored value back
// on Escape. ObjID is free for the window's use.
class TOxalDbComboBox : public QComboBox, public TOxalFieldBinding
{
    Q_OBJECT
public:
    explicit TOxalDbComboBox(QWidget *parent = nullptr);


    QString ObjID;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void dataChange();
    void editingChange();
    void userChose();
    bool changesValue(const QKeyEvent *event) const;

};
