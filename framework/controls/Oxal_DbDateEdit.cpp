/*
 * Ties a date edit to a dataset field through the two display steps and the store step handed to
 * the binding. Keys that change the text first ask the link for edit state, and editingChange then
 * lifts the read-only flag. The value goes back through updateData, which reads the text, compares
 * it with the field and writes only a difference. A TDateTime of 0 stands for an empty field
 * throughout.
 */
#include "Oxal_DbDateEdit.h"

#include "Oxal_BitBtn.h"
#include "Oxal_DataSet.h"
#include "Oxal_DateTime.h"
#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QKeyEvent>

#include <cmath>

TOxalDbDateEdit::TOxalDbDateEdit(QWidget *parent) : TOxalCustomDateEdit(parent), TOxalFieldBinding(this)
{
    setReadOnly(true);
    setSteps([this] { dataChange(); }, [this] { editingChange(); },
             [this](QString &error) { return updateData(error); });
    connect(this, &QLineEdit::textChanged, this, [this] { userTextChanged(); });
}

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
    const bool active = DataLink()->active();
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
    setReadOnly(!DataLink()->editing());
}

bool TOxalDbDateEdit::isButtonKey(const QKeyEvent *event) const
{
    const TShortCut pressed = Oxal_ShortCutOf(event);
    return pressed != 0
           && (pressed == ShortCuts.BtnClear || pressed == ShortCuts.BtnPopup || pressed == ShortCuts.BtnValidate);
}

bool TOxalDbDateEdit::keyDown(QKeyEvent *event)
{
    // Button shortcuts reach the base class only while the link edits; other keys reach it at any
    // time.
    if (DataLink()->editing() || !isButtonKey(event)) {
        if (TOxalCustomDateEdit::keyDown(event))
            return true;
    }
    if (DataLink()->canModify() && changesTextOnKeyDown(event))
        DataLink()->Edit();
    return false;
}

bool TOxalDbDateEdit::keyPress(QKeyEvent *event)
{
    if (DataLink()->canModify()) {
        if (event->key() == Qt::Key_Escape) {
            // Takes the mark off a rejected text before Reset brings the stored value back.
            SetDateCorrect(true);
            DataLink()->Reset();
            selectAll();
            return true;
        }
        const QString typed = event->text();
        const bool digit = !typed.isEmpty() && typed.at(0).isDigit();
        // Edit state is asked for before the base class gets the key, since the edit is read-only
        // until editingChange runs.
        if (digit || changesTextOnKeyPress(event))
            DataLink()->Edit();
    }
    return TOxalCustomDateEdit::keyPress(event);
}

// The date edit reads the text on leaving; only a valid date is written.
void TOxalDbDateEdit::focusOutEvent(QFocusEvent *event)
{
    TOxalCustomDateEdit::focusOutEvent(event);
    // Opening the calendar takes the focus with the popup reason; that is not leaving the edit, so
    // nothing is written yet.
    if (event->reason() != Qt::PopupFocusReason && DateCorrect())
        DataLink()->UpdateRecord();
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
    return checkWritten(written, error);
}

// The text is read first, so that a date typed and posted without leaving
// the edit is what gets written.
bool TOxalDbDateEdit::updateData(QString &error)
{
    // Kept for the message, because SetDate below replaces what the user typed.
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
    // An unchanged date does not put the dataset into edit state. If the date is equal or the link
    // cannot edit, the stored date is shown again and the step still succeeds.
    if (DataLink()->canModify() && Date() != stored && DataLink()->Edit())
        return writeField(Date(), error);
    SetDate(stored);
    return true;
}
