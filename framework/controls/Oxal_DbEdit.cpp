#include "Oxal_DbEdit.h"

#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int kNoLimit = 32767; // the line edit's own limit

bool isTextField(const TOxalField &field)
{
    const TOxalFieldType type = field.type();
    return type == TOxalFieldType::String || type == TOxalFieldType::WideString || type == TOxalFieldType::FixedChar;
}

// The characters a numeric field can take; any other field takes any.
bool fieldAccepts(const TOxalField *field, QChar c)
{
    if (!field)
        return true;
    const bool sign = c == u'+' || c == u'-';
    switch (field->type()) {
    case TOxalFieldType::SmallInt:
    case TOxalFieldType::Integer:
    case TOxalFieldType::LargeInt:
        return c.isDigit() || sign;
    case TOxalFieldType::Float:
    case TOxalFieldType::Decimal:
        return c.isDigit() || sign || c == u'.' || c == u',' || c == u'e' || c == u'E';
    default:
        return true;
    }
}

} // namespace

TOxalDbEdit::TOxalDbEdit(QWidget *parent) : TOxalCustomEdit(parent), TOxalFieldBinding(this)
{
    setReadOnly(true);
    setSteps([this] { dataChange(); }, [this] { editingChange(); },
             [this](QString &error) { return storeText(text(), error); });
    connect(this, &QLineEdit::textChanged, this, [this] { userTextChanged(); });
}

bool TOxalDbEdit::editReadOnly() const { return ReadOnly(); }

void TOxalDbEdit::SetMaxLength(int value)
{
    m_maxLength = qMax(0, value);
    applyMaxLength();
}

void TOxalDbEdit::applyMaxLength()
{
    const TOxalField *field = Field();
    if (m_maxLength > 0)
        setMaxLength(m_maxLength);
    else if (field && isTextField(*field) && field->size() > 0)
        setMaxLength(field->size());
    else
        setMaxLength(kNoLimit);
}

void TOxalDbEdit::dataChange()
{
    applyMaxLength();
    const TOxalField *field = Field();
    setText(field && !field->isNull() ? field->asString() : QString());
}

void TOxalDbEdit::editingChange()
{
    setReadOnly(!DataLink()->editing());
}

void TOxalDbEdit::keyPressEvent(QKeyEvent *event)
{
    if (!ReadOnly()) {
        TOxalCustomEdit::keyPressEvent(event);
        return;
    }
    if (enterAsTab(event))
        event->accept();
    else
        event->ignore();
}

bool TOxalDbEdit::keyDown(QKeyEvent *event)
{
    if (TOxalCustomEdit::keyDown(event))
        return true;
    if (changesTextOnKeyDown(event))
        DataLink()->Edit();
    return false;
}

bool TOxalDbEdit::keyPress(QKeyEvent *event)
{
    if (TOxalCustomEdit::keyPress(event))
        return true;
    if (event->key() == Qt::Key_Escape) {
        DataLink()->Reset();
        selectAll();
        return true;
    }
    const bool typed = typesCharacter(event);
    if (!typed && !changesTextOnKeyPress(event))
        return false;
    if (typed && !fieldAccepts(Field(), event->text().at(0))) {
        QApplication::beep();
        return true;
    }
    DataLink()->Edit();
    return false;
}

// A value the field refuses keeps the focus here, all of it selected.
void TOxalDbEdit::focusOutEvent(QFocusEvent *event)
{
    TOxalCustomEdit::focusOutEvent(event);
    if (DataLink()->UpdateRecord())
        return;
    selectAll();
    setFocus(Qt::OtherFocusReason);
}
