#include "Oxal_DbComboBox.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QKeyEvent>
#include <QLineEdit>

TOxalDbComboBox::TOxalDbComboBox(QWidget *parent) : QComboBox(parent), m_link(new TOxalFieldDataLink(this))
{
    setEditable(true);
    m_link->onDataChange = [this] { dataChange(); };
    m_link->onEditingChange = [this] { editingChange(); };
    m_link->onUpdateData = [this](QString &error) { return updateData(error); };
    connect(this, &QComboBox::activated, this, &TOxalDbComboBox::userChose);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (m_link->editing())
            m_link->Modified();
    });
    editingChange();
}

TOxalDataSet *TOxalDbComboBox::DataSource() const { return m_link->dataSet(); }
void TOxalDbComboBox::SetDataSource(TOxalDataSet *dataSet) { m_link->setDataSet(dataSet); }
QString TOxalDbComboBox::DataField() const { return m_link->fieldName(); }
void TOxalDbComboBox::SetDataField(const QString &name) { m_link->setFieldName(name); }
TOxalField *TOxalDbComboBox::Field() const { return m_link->field(); }
bool TOxalDbComboBox::ReadOnly() const { return m_link->readOnly(); }
void TOxalDbComboBox::SetReadOnly(bool value) { m_link->setReadOnly(value); }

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
        lineEdit()->setReadOnly(!m_link->editing());
}

// A choice from the list counts only when the dataset can be edited;
// otherwise the stored value comes back.
void TOxalDbComboBox::userChose()
{
    if (m_link->Edit())
        m_link->Modified();
    else
        dataChange();
}

bool TOxalDbComboBox::updateData(QString &error)
{
    TOxalField *field = Field();
    const QString text = currentText();
    const bool written = text.isEmpty() ? (field->isNull() || field->clear()) : field->setString(text);
    if (!written)
        error = field->dataSet().lastError();
    return written;
}

bool TOxalDbComboBox::changesValue(const QKeyEvent *event) const
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !(event->modifiers() & Qt::AltModifier); // Alt+Down only opens the list
    case Qt::Key_Home:
    case Qt::Key_End:
        return !isEditable();
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))
        return true;
    const QString typed = event->text();
    return !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

void TOxalDbComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_link->Reset();
        if (lineEdit())
            lineEdit()->selectAll();
        event->accept();
        return;
    }
    // Keys that would change the value wait for the dataset's edit state.
    if (changesValue(event) && !m_link->Edit()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
    if (!isEditable() && changesValue(event))
        m_link->Modified();
}

// A value the field refuses keeps the focus here.
void TOxalDbComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || m_link->UpdateRecord())
        return;
    setFocus(Qt::OtherFocusReason);
}
