/*
 * Passes a control's data source, field and read-only state through to its field data link, which
 * holds that state. The control hands its steps to the link through setSteps for the link to call
 * back, while userTextChanged and the key tests deal with typing. When a value is written,
 * storeText and checkWritten turn the outcome into a bool and an error text.
 */
#include "Oxal_FieldBinding.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QKeyEvent>

TOxalFieldBinding::TOxalFieldBinding(QObject *control) : m_link(new TOxalFieldDataLink(control)) {}

TOxalDataSet *TOxalFieldBinding::DataSource() const { return m_link->dataSet(); }
void TOxalFieldBinding::SetDataSource(TOxalDataSet *dataSet) { m_link->setDataSet(dataSet); }
QString TOxalFieldBinding::DataField() const { return m_link->fieldName(); }
void TOxalFieldBinding::SetDataField(const QString &name) { m_link->setFieldName(name); }
TOxalField *TOxalFieldBinding::Field() const { return m_link->field(); }
bool TOxalFieldBinding::ReadOnly() const { return m_link->readOnly(); }
void TOxalFieldBinding::SetReadOnly(bool value) { m_link->setReadOnly(value); }

void TOxalFieldBinding::userTextChanged()
{
    // Text that changes while the link is not editing must not mark it as modified.
    if (m_link->editing())
        m_link->Modified();
}

void TOxalFieldBinding::setSteps(std::function<void()> dataChange, std::function<void()> editingChange,
                                 std::function<bool(QString &error)> updateData)
{
    m_link->onDataChange = std::move(dataChange);
    m_link->onEditingChange = std::move(editingChange);
    m_link->onUpdateData = std::move(updateData);
}

bool TOxalFieldBinding::changesTextOnKeyDown(const QKeyEvent *event)
{
    const bool shiftInsert = event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier);
    return event->key() == Qt::Key_Delete || shiftInsert;
}

bool TOxalFieldBinding::changesTextOnKeyPress(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Paste)
           || event->matches(QKeySequence::Cut);
}

bool TOxalFieldBinding::typesCharacter(const QKeyEvent *event)
{
    const QString typed = event->text();
    // Backspace gives a control character as its text and so fails isPrint; a letter with Ctrl
    // held is a command, not typing.
    return !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

bool TOxalFieldBinding::storeText(const QString &text, QString &error) const
{
    TOxalField *field = Field();
    // A field that is already NULL counts as written, without a call to clear. There must be a
    // field here: the pointer is used untested.
    return checkWritten(text.isEmpty() ? (field->isNull() || field->clear()) : field->setString(text), error);
}

bool TOxalFieldBinding::checkWritten(bool written, QString &error) const
{
    // On success error keeps whatever the caller had in it.
    if (!written)
        error = Field()->dataSet().lastError();
    return written;
}
