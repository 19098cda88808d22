#include "Oxal_DbDateEdit.h"

#include "Oxal_BitBtn.h"
#include "Oxal_DataSet.h"
#include "Oxal_DateTime.h"
#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QKeyEvent>

#include <cmath>

TOxalDbDateEdit::TOxalDbDateEdit(QWidget *parent) : TOxalCustomDateEdit(parent), m_link(new TOxalFieldDataLink(this))
{
    setReadOnly(true);
    m_link->onDataChange = [this] { dataChange(); };
    m_link->onEditingChange = [this] { editingChange(); };
    m_link->onUpdateData = [this](QString &error) { return updateData(error); };
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_link->editing())
            m_link->Modified();
    });
}

TOxalDataSet *TOxalDbDateEdit::DataSource() const { return m_link->dataSet(); }
void TOxalDbDateEdit::SetDataSource(TOxalDataSet *dataSet) { m_link->setDataSet(dataSet); }
QString TOxalDbDateEdit::DataField() const { return m_link->fieldName(); }
void TOxalDbDateEdit::SetDataField(const QString &name) { m_link->setFieldName(name); }
TOxalField *TOxalDbDateEdit::Field() const { return m_link->field(); }
bool TOxalDbDateEdit::ReadOnly() const { return m_link->readOnly(); }
void TOxalDbDateEdit::SetReadOnly(bool value) { m_link->setReadOnly(value); }

TDateTime TOxalDbDateEdit::fieldDate() const
{
    const TOxalField *field = Field();
    if (!field || field->isNull())
        return 0;
    if (field->type() == TOxalFieldType::Date)
        return Oxal_FromQDate(field->asDate());
    return Oxal_FromQDateTime(field->asDateTime());
}

// The buttons work only on an open dataset.
void TOxalDbDateEdit::dataChange()
{
    const bool active = m_link->active();
    if (ClearButton())
        ClearButton()->setEnabled(active);
    if (ValidateButton())
        ValidateButton()->setEnabled(active);
    if (PopupButton())
        PopupButton()->setEnabled(active && (Options() & doCanPopup));
    const TDateTime value = fieldDate();
    if (value != 0)
        SetDate(value);
    else
        setText(QString());
}

// The clear and drop-down buttons do nothing on a read-only edit, so they
// work only while the link edits.
void TOxalDbDateEdit::editingChange()
{
    setReadOnly(!m_link->editing());
}

bool TOxalDbDateEdit::isButtonKey(const QKeyEvent *event) const
{
    const TShortCut pressed = Oxal_ShortCutOf(event);
    return pressed != 0
           && (pressed == ShortCuts.BtnClear || pressed == ShortCuts.BtnPopup || pressed == ShortCuts.BtnValidate);
}

bool TOxalDbDateEdit::keyDown(QKeyEvent *event)
{
    if (m_link->editing() || !isButtonKey(event)) {
        if (TOxalCustomDateEdit::keyDown(event))
            return true;
    }
    const bool shiftInsert = event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier);
    if (m_link->canModify() && (event->key() == Qt::Key_Delete || shiftInsert))
        m_link->Edit();
    return false;
}

bool TOxalDbDateEdit::keyPress(QKeyEvent *event)
{
    if (m_link->canModify()) {
        if (event->key() == Qt::Key_Escape) {
            SetDateCorrect(true);
            m_link->Reset();
            selectAll();
            return true;
        }
        const QString typed = event->text();
        const bool digit = !typed.isEmpty() && typed.at(0).isDigit();
        if (digit || event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Paste)
            || event->matches(QKeySequence::Cut))
            m_link->Edit();
    }
    return TOxalCustomDateEdit::keyPress(event);
}

// The date edit reads the text on leaving; only a valid date is written.
void TOxalDbDateEdit::focusOutEvent(QFocusEvent *event)
{
    TOxalCustomDateEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && DateCorrect())
        m_link->UpdateRecord();
}

bool TOxalDbDateEdit::writeField(TDateTime value, QString &error)
{
    TOxalField *field = Field();
    bool written = true;
    if (value == 0)
        written = field->isNull() || field->clear();
    else if (field->type() == TOxalFieldType::Date)
        written = field->setDate(Oxal_ToQDate(std::floor(value)));
    else
        written = field->setDateTime(Oxal_ToQDateTime(value));
    if (!written)
        error = field->dataSet().lastError();
    return written;
}

// The text is read first, so that a date typed and posted without leaving
// the edit is what gets written.
bool TOxalDbDateEdit::updateData(QString &error)
{
    const QString typed = text();
    DoDate();
    if (!DateCorrect()) {
        SetDate(Date());
        SetDateCorrect(false);
        selectAll();
        setFocus(Qt::OtherFocusReason);
        error = QStringLiteral("'%1' is not a valid date").arg(typed);
        return false;
    }
    const TDateTime stored = fieldDate();
    if (m_link->canModify() && Date() != stored && m_link->Edit())
        return writeField(Date(), error);
    SetDate(stored);
    return true;
}
