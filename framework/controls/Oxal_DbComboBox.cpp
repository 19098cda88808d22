#include "Oxal_DbComboBox.h"

#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QKeyEvent>
#include <QLineEdit>

TOxalDbComboBox::TOxalDbComboBox(QWidget *parent) : QComboBox(parent), TOxalFieldBinding(this)
{
    setEditable(true);
    setSteps([this] { dataChange(); }, [this] { editingChange(); },
             [this](QString &error) { return storeText(currentText(), error); });
    connect(this, &QComboBox::activated, this, &TOxalDbComboBox::userChose);
    connect(this, &QComboBox::editTextChanged, this, [this] { userTextChanged(); });
    editingChange();
}

void TOxalDbComboBox::dataChange()
{
    const TOxalField *field = Field();
    const QString text = field && !field->isNull() ? field->asString() : QString();
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text));
}

void TOxalDbComboBox::editingChange()
{
    if (lineEdit())
        lineEdit()->setReadOnly(!DataLink()->editing());
}

// A choice from the list counts only when the dataset can be edited;
// otherwise the stored value comes back.
void TOxalDbComboBox::userChose()
{
    if (DataLink()->Edit())
        DataLink()->Modified();
    else
        dataChange();
}

bool TOxalDbComboBox::changesValue(const QKeyEvent *event) const
{
    if (changesTextOnKeyDown(event) || changesTextOnKeyPress(event))
        return true;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !(event->modifiers() & Qt::AltModifier); // Alt+Down only opens the list
    case Qt::Key_Home:
    case Qt::Key_End:
        return !isEditable();
    default:
        return typesCharacter(event);
    }
}

void TOxalDbComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        DataLink()->Reset();
        if (lineEdit())
            lineEdit()->selectAll();
        event->accept();
        return;
    }
    // Keys that would change the value wait for the dataset's edit state.
    if (changesValue(event) && !DataLink()->Edit()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
    if (!isEditable() && changesValue(event))
        DataLink()->Modified();
}

// A value the field refuses keeps the focus here.
void TOxalDbComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || DataLink()->UpdateRecord())
        return;
    setFocus(Qt::OtherFocusReason);
}
