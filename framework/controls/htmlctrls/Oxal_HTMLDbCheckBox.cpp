/*
 * Connects the check box state to a dataset field in both directions. The constructor registers
 * DataChange, which reads the field into the state, and UpdateData, which writes the state back.
 * Toggle needs the link's consent to edit before it changes the state, and reports Modified
 * afterwards. Losing the focus asks the link to update the record, and Escape asks it to reset.
 */
#include "Oxal_HTMLDbCheckBox.h"

#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

namespace {

QString firstItem(const QString &list)
{
    // "Yes; Y" gives "Yes", and an empty list gives an empty text.
    return list.section(u';', 0, 0).trimmed();
}

} // namespace

TOxalHTMLDbCheckBox::TOxalHTMLDbCheckBox(QWidget *parent)
    : TOxalCustomHTMLCheckBox(parent),
      TOxalFieldBinding(this),
      m_valueUncheck(QStringLiteral("False")),
      m_valueCheck(QStringLiteral("True")),
      m_valueGray(QStringLiteral("null"))
{
    SetCaption(QStringLiteral("TOxalHTMLDbCheckBox"));
    SetState(cbUnchecked);
    setSteps([this] { DataChange(); }, {}, [this](QString &error) { return UpdateData(error); });
}

void TOxalHTMLDbCheckBox::SetValueChecked(const QString &value)
{
    m_valueCheck = value;
    // The same field text may stand for another state under the new list, so the state is derived
    // from the field again.
    DataChange();
}

void TOxalHTMLDbCheckBox::SetValueUnchecked(const QString &value)
{
    m_valueUncheck = value;
    DataChange();
}

void TOxalHTMLDbCheckBox::SetValueGray(const QString &value)
{
    m_valueGray = value;
    DataChange();
}

bool TOxalHTMLDbCheckBox::ValueMatch(const QString &list, const QString &text)
{
    const QLocale locale;
    const QString wanted = locale.toUpper(text);
    const QStringList items = list.split(u';');
    return std::any_of(items.begin(), items.end(),
                       [&](const QString &item) { return locale.toUpper(item.trimmed()) == wanted; });
}

TCheckBoxState TOxalHTMLDbCheckBox::GetFieldState() const
{
    const TOxalField *field = Field();
    if (!field)
        return cbUnchecked;
    // Tested before the type, so that a NULL Boolean field shows grayed instead of being read as
    // true or false.
    if (field->isNull())
        return cbGrayed;
    if (field->type() == TOxalFieldType::Boolean)
        return field->asBoolean() ? cbChecked : cbUnchecked;
    const QString text = field->asString();
    // The checked list is tried first, so a text found in both lists gives checked. ValueGray is
    // not consulted: whatever matches neither list is grayed anyway.
    if (ValueMatch(m_valueCheck, text))
        return cbChecked;
    if (ValueMatch(m_valueUncheck, text))
        return cbUnchecked;
    return cbGrayed;
}

void TOxalHTMLDbCheckBox::DataChange()
{
    SetState(GetFieldState());
    update();
}

bool TOxalHTMLDbCheckBox::UpdateData(QString &error)
{
    TOxalField *field = Field();
    bool written = true;
    if (field->type() == TOxalFieldType::Boolean) {
        // Grayed is stored as NULL; a field that is NULL already counts as written without being
        // cleared again.
        written = State() == cbGrayed ? field->isNull() || field->clear() : field->setBoolean(Checked());
    } else {
        // Grayed writes the gray text only with AllowGrayed. With the default lists it writes
        // "null" then, and "False" otherwise.
        const TCheckBoxState state = State();
        const QString &list = state == cbChecked                   ? m_valueCheck
                              : state == cbGrayed && AllowGrayed() ? m_valueGray
                                                                   : m_valueUncheck;
        written = field->setString(firstItem(list));
    }
    return checkWritten(written, error);
}

void TOxalHTMLDbCheckBox::Toggle()
{
    if (!DataLink()->Edit())
        return;
    TOxalCustomHTMLCheckBox::Toggle();
    DataLink()->Modified();
}

void TOxalHTMLDbCheckBox::keyPressEvent(QKeyEvent *event)
{
    TOxalCustomHTMLCheckBox::keyPressEvent(event);
    // The press only asks for edit mode; the state turns on the key's release, through
    // spaceReleased and Toggle.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Space)
        DataLink()->Edit();
    else if (event->key() == Qt::Key_Escape)
        DataLink()->Reset();
}

// A change the record refuses keeps the focus here.
void TOxalHTMLDbCheckBox::focusOutEvent(QFocusEvent *event)
{
    if (!DataLink()->UpdateRecord()) {
        // The base handler is skipped, so Focused() is not cleared while the focus is asked back.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    TOxalCustomHTMLCheckBox::focusOutEvent(event);
}
