/*
 * Builds one control for each user-defined field the user may see and moves values between the
 * controls and a user's record. Build fills m_fields, the list that Load, Store, SetLocked and
 * Columns walk, so before it they find no fields and deal at most with the notes. Changes are
 * reported through Edited, with the changed control as argument; Load keeps its own filling from
 * being reported.
 */
#include "Vell_UserFieldsPage.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_NumEdit.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace {

constexpr int firstText = 11000;
constexpr int firstNumber = 11200;
constexpr int rowHeight = 21;
constexpr int textLabelWidth = 135;
constexpr int textLeft = 145;
constexpr int textWidth = 320;
// Two numbers a row, each in half of the card's width.
constexpr int numberHalf = 300;
constexpr int numberWidth = 85;
constexpr int textMax = 100;

QLabel *fieldLabel(QWidget *page, const QString &text, bool editable)
{
    auto *label = new QLabel(text + u':', page);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!editable)
        label->setStyleSheet(u"color: #808080"_s);
    return label;
}

} // namespace

TVell_UserFieldsPage::TVell_UserFieldsPage(QWidget *parent)
    : QWidget(parent)
    , MemoEd(new QPlainTextEdit(this))
{
    MemoEd->setObjectName(u"MemoEd"_s);
    // textChanged also fires when code sets the text, which is why Load blocks the signals of the
    // notes.
    connect(MemoEd, &QPlainTextEdit::textChanged, this, [this] {
        if (Edited)
            Edited(MemoEd);
    });
}

void TVell_UserFieldsPage::Build(const TOxalDataSet &labels, int level)
{
    // Controls are made once: a later call returns as soon as fields exist. A closed labels table
    // leaves the page unbuilt, so Build can be called again.
    if (!m_fields.isEmpty() || !labels.isActive())
        return;
    int top = 4;
    int numberColumn = 0;
    TOxalDataSet rows;
    // The loop moves through a copy, so the caller's table keeps its current row.
    rows.copyFrom(labels);
    for (rows.first(); !rows.eof(); rows.next()) {
        TField field;
        field.id = rows.fieldByName(u"UL_ID"_s).asInteger();
        const bool restricted = rows.fieldByName(u"UL_RESTRICTED"_s).asInteger() == 1;
        // The permission columns count just for restricted fields; an unrestricted one needs only
        // a level not above the given one.
        if (rows.fieldByName(u"UL_LEVEL"_s).asInteger() > level
            || (restricted && rows.fieldByName(u"UL_PERMIT_SHOW"_s).asInteger() != 1))
            continue;
        field.editable = !restricted || rows.fieldByName(u"UL_PERMIT_EDIT"_s).asInteger() == 1;
        const QString label = rows.fieldByName(u"UL_DESCR"_s).asString();
        // The ID gives the column: 11007 becomes USR_USRSTR7 and 11203 becomes USR_USRNUM3. An ID
        // outside both ranges gets no control.
        if (field.id >= firstText && field.id < firstText + 100) {
            field.column = u"USR_USRSTR%1"_s.arg(field.id - firstText);
            addText(field, label, top);
        } else if (field.id >= firstNumber && field.id < firstNumber + 100) {
            field.column = u"USR_USRNUM%1"_s.arg(field.id - firstNumber);
            field.number = true;
            addNumber(field, label, top, numberColumn);
        }
    }
    // addNumber moves top on after the second number of a row, so a half-filled row is added here.
    // Three numbers alone: top goes from 4 to 25, the third stands at 25, and the notes begin at
    // 25 + 21 + 4 = 50.
    m_fieldsBottom = top + (numberColumn ? rowHeight : 0) + 4;
    // Gives the new controls the lock state set before they existed; it is locked unless SetLocked
    // said otherwise.
    SetLocked(m_locked);
    MemoEd->setGeometry(10, m_fieldsBottom, width() - 20, height() - m_fieldsBottom - 6);
}

void TVell_UserFieldsPage::addText(TField field, const QString &label, int &top)
{
    fieldLabel(this, label, field.editable)->setGeometry(0, top, textLabelWidth, rowHeight);
    auto *edit = new QLineEdit(this);
    edit->setMaxLength(textMax);
    edit->setGeometry(textLeft, top, textWidth, rowHeight);
    // textEdited fires for the user's typing and not for setText, so Load can fill this control
    // without blocking signals.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        if (Edited)
            Edited(edit);
    });
    field.control = edit;
    field.control->setObjectName(u"V%1"_s.arg(field.id));
    m_fields.append(field);
    top += rowHeight;
}

void TVell_UserFieldsPage::addNumber(TField field, const QString &label, int &top, int &column)
{
    const int left = column * numberHalf;
    // In a half of 300 the label takes 202, the edit starts at 207 and ends at 292, which leaves 8
    // before the next half.
    fieldLabel(this, label, field.editable)->setGeometry(left, top, numberHalf - 98, rowHeight);
    auto *edit = new TOxalNumEdit(this);
    edit->SetDecimals(2);
    edit->SetThousands(true);
    edit->setGeometry(left + numberHalf - 93, top, numberWidth, rowHeight);
    connect(edit, &TOxalNumEdit::OnChange, this, [this, edit] {
        if (Edited)
            Edited(edit);
    });
    field.control = edit;
    field.control->setObjectName(u"V%1"_s.arg(field.id));
    m_fields.append(field);
    // Switches between the left half (0) and the right (1); top moves on when the row is full.
    column = 1 - column;
    if (column == 0)
        top += rowHeight;
}

void TVell_UserFieldsPage::Load(const TOxalDataSet &user)
{
    for (const TField &field : std::as_const(m_fields)) {
        // With no user, or without the column in his data, the control is cleared, so nothing of
        // the user shown before remains.
        const TOxalField *column = user.isEmpty() ? nullptr : user.findField(field.column);
        if (field.number) {
            auto *edit = static_cast<TOxalNumEdit *>(field.control);
            const QSignalBlocker quiet(edit);
            edit->SetValue(column ? column->asFloat() : 0.0);
        } else {
            static_cast<QLineEdit *>(field.control)->setText(column ? column->asString() : QString());
        }
    }
    const QSignalBlocker quiet(MemoEd);
    const TOxalField *memo = user.isEmpty() ? nullptr : user.findField(u"USR_MEMO"_s);
    MemoEd->setPlainText(memo ? memo->asString() : QString());
}

// Writes into the current record but neither puts it in edit mode nor posts it; the caller does
// both. Disabled fields are written too, with the value they show. Texts are trimmed, the notes
// are not.
void TVell_UserFieldsPage::Store(TOxalDataSet &user) const
{
    for (const TField &field : m_fields) {
        TOxalField &column = user.fieldByName(field.column);
        if (field.number)
            column.setFloat(static_cast<TOxalNumEdit *>(field.control)->Value());
        else
            column.setString(static_cast<QLineEdit *>(field.control)->text().trimmed());
    }
    user.fieldByName(u"USR_MEMO"_s).setString(MemoEd->toPlainText());
}

void TVell_UserFieldsPage::SetLocked(bool locked)
{
    m_locked = locked;
    // Unlocking the page does not open a field the user may not edit.
    for (const TField &field : std::as_const(m_fields))
        field.control->setEnabled(!locked && field.editable);
    // Read-only rather than disabled, so long notes can still be scrolled and copied.
    MemoEd->setReadOnly(locked);
}

// USR_MEMO is not among them, although Store writes it as well.
QStringList TVell_UserFieldsPage::Columns() const
{
    QStringList columns;
    for (const TField &field : m_fields)
        columns << field.column;
    return columns;
}

void TVell_UserFieldsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The notes keep a height of at least 40 however low the page gets; with the fields ending at
    // 50 and a page 90 high, 34 would be left.
    MemoEd->setGeometry(10, m_fieldsBottom, event->size().width() - 20,
                        qMax(40, event->size().height() - m_fieldsBottom - 6));
}
