/*
 * Shows a field's text in a line edit and hands the edited text back through the binding's store
 * step. A read-only link stops a key in keyPressEvent; otherwise the keyDown and keyPress hooks
 * ask the link for edit state before the line edit changes anything. editingChange turns that
 * state into Qt's read-only flag, so the flag is also set while the dataset is merely browsed.
 */
#include "Oxal_DbEdit.h"

#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>

namespace {

constexpr int kNoLimit = 32767; // the line edit's own limit

bool isTextField(const TOxalField &field)
{
    const TOxalFieldType type = field.type();
    return type == TOxalFieldType::String || type == TOxalFieldType::WideString || type == TOxalFieldType::FixedChar;
}

// What the edit would hold with the typed character in place of its
// selection.
QString textWith(const QLineEdit &edit, const QString &typed)
{
    // With "12.5" and ".5" selected, typing 3 gives "123"; without a selection the character goes
    // in at the caret.
    QString text = edit.text();
    if (edit.hasSelectedText())
        return text.replace(edit.selectionStart(), edit.selectedText().size(), typed);
    return text.insert(edit.cursorPosition(), typed);
}

// A numeric field takes only what is on its way to a number: a sign in
// front, digits and, for a fraction, one separator; any other field takes
// anything.
bool fieldAccepts(const TOxalField *field, const QString &text)
{
    if (!field)
        return true;
    // Unfinished input must pass, so each part is optional: "", "-" and, for a fraction, "12,"
    // match, while "1.2.3" does not.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d*$"));
    static const QRegularExpression fraction(QStringLiteral("^[+-]?\\d*([.,]\\d*)?$"));
    switch (field->type()) {
    case TOxalFieldType::SmallInt:
    case TOxalFieldType::Integer:
    case TOxalFieldType::LargeInt:
        return whole.match(text).hasMatch();
    case TOxalFieldType::Float:
    case TOxalFieldType::Decimal:
        return fraction.match(text).hasMatch();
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

// Answers with the link's setting and not Qt's flag, which is also on while the link is just not
// editing.
bool TOxalDbEdit::editReadOnly() const { return ReadOnly(); }

void TOxalDbEdit::SetMaxLength(int value)
{
    m_maxLength = qMax(0, value);
    applyMaxLength();
}

// A limit from SetMaxLength wins, then a text field's size, then kNoLimit: with 0 set and a String
// field of size 20, the limit is 20.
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
    // The limit comes first: QLineEdit cuts a text to the limit in force, so a shorter one left
    // from before would truncate the new value.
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
    // Tested before Edit, so a refused character does not put the dataset into edit state.
    if (typed && !fieldAccepts(Field(), textWith(*this, event->text()))) {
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
