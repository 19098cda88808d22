/*
 * Carries the state of a window's named controls into a string holder and back, or resets it.
 * Vell_ProcessControls sets the section and starts walk, which goes down the widget tree;
 * processOne picks a handler by the control's type, and the handler acts by the mode with the
 * object name as key. Renaming a control therefore cuts it off from the value stored under its old
 * name.
 */
#include "Vell_CriteriaControls.h"

#include <OxalStrHlder.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Edit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Vell_PickerButtons.h>

#include <QComboBox>
#include <QRadioButton>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const char *const categoryListProperty = "VellCategoryList";
const QString storedApostrophe = u"<\">"_s;

void reportFailedText(const QWidget *control)
{
    // A control without a Tag property is reported with 0, as an invalid variant converts to 0.
    OxalInfoMessage(u"%1|%2"_s.arg(control->objectName()).arg(control->property("Tag").toInt()));
}

void processText(TOxalEdit *edit, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    try {
        switch (mode) {
        case TVell_CriteriaMode::Store:
            holder.SHWriteString(edit->objectName(), Vell_CriteriaTextToStored(edit->text()));
            break;
        case TVell_CriteriaMode::Restore:
            edit->setText(Vell_CriteriaTextFromStored(holder.SHReadString(edit->objectName(), QString())));
            break;
        case TVell_CriteriaMode::Clear: edit->clear(); break;
        }
    } catch (const std::exception &) {
        reportFailedText(edit);
    }
}

// Areas keep their decimals; counts and amounts are whole numbers.
void processNumber(TOxalNumEdit *edit, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    // The control's decimals choose between integer and float storage, so storing and restoring
    // must find the same setting. With 0 decimals a value of 12.6 is stored as 13.
    const bool whole = edit->Decimals() == 0;
    switch (mode) {
    case TVell_CriteriaMode::Store:
        if (whole)
            holder.SHWriteInteger(edit->objectName(), qRound(edit->Value()));
        else
            holder.SHWriteFloat(edit->objectName(), edit->Value());
        break;
    case TVell_CriteriaMode::Restore:
        edit->SetValue(whole ? holder.SHReadInteger(edit->objectName(), 0) : holder.SHReadFloat(edit->objectName(), 0));
        break;
    case TVell_CriteriaMode::Clear: edit->SetValue(0); break;
    }
}

void processCombo(QComboBox *combo, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    switch (mode) {
    case TVell_CriteriaMode::Store: holder.SHWriteInteger(combo->objectName(), combo->currentIndex()); break;
    case TVell_CriteriaMode::Restore: combo->setCurrentIndex(holder.SHReadInteger(combo->objectName(), 0)); break;
    case TVell_CriteriaMode::Clear: combo->setCurrentIndex(0); break;
    }
}

void processCheck(TOxalHTMLCheckBox *box, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    switch (mode) {
    case TVell_CriteriaMode::Store: holder.SHWriteInteger(box->objectName(), box->StateExAsInt()); break;
    case TVell_CriteriaMode::Restore: {
        const int state = holder.SHReadInteger(box->objectName(), 0);
        // SetChecked can express only two states, so -1 takes the other call. Of the remaining
        // values 1 checks the box and anything else unchecks it.
        if (state == -1)
            box->SetStateExAsInt(state);
        else
            box->SetChecked(state == 1);
        break;
    }
    case TVell_CriteriaMode::Clear: box->SetChecked(false); break;
    }
}

void processRadio(QRadioButton *radio, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    switch (mode) {
    case TVell_CriteriaMode::Store: holder.SHWriteInteger(radio->objectName(), radio->isChecked() ? 1 : 0); break;
    case TVell_CriteriaMode::Restore: radio->setChecked(holder.SHReadInteger(radio->objectName(), 0) == 1); break;
    case TVell_CriteriaMode::Clear: radio->setChecked(false); break;
    }
}

void processRange(TOxalDateFromTo *range, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    switch (mode) {
    case TVell_CriteriaMode::Store: holder.SHWriteDateFromTo(range->objectName(), range->Values()); break;
    case TVell_CriteriaMode::Restore: {
        TOxalDateRangeValues values;
        holder.SHReadDateFromTo(range->objectName(), values, oxalptBetween, 0, 0);
        range->SetValues(values);
        break;
    }
    case TVell_CriteriaMode::Clear:
        // Clearing sets just the two dates, while a restore hands over the whole set of values.
        range->SetDateFrom(0);
        range->SetDateTo(0);
        break;
    }
}

void processDate(TOxalDateEdit *edit, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    switch (mode) {
    case TVell_CriteriaMode::Store: holder.SHWriteDate(edit->objectName(), edit->Date()); break;
    case TVell_CriteriaMode::Restore: edit->SetDate(holder.SHReadDate(edit->objectName(), 0)); break;
    case TVell_CriteriaMode::Clear: edit->SetDate(0); break;
    }
}

void processCategory(TOxalBitBtn *button, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    switch (mode) {
    case TVell_CriteriaMode::Store: holder.SHWriteInteger(button->objectName(), button->IntValue); break;
    case TVell_CriteriaMode::Restore:
        // The ID has to be on the button before the display call, which is given Vell_BtnKeepValue
        // in place of an ID.
        button->IntValue = holder.SHReadInteger(button->objectName(), 0);
        Vell_BtnShowVarCateg(button, Vell_BtnKeepValue, true);
        break;
    case TVell_CriteriaMode::Clear:
        button->IntValue = 0;
        Vell_BtnShowVarCateg(button, Vell_BtnKeepValue, false);
        // Emptied so that no hint from an earlier choice stays on a button whose value is now 0.
        button->setToolTip(QString());
        break;
    }
}

// True when the control was one of the kinds kept; containers are not.
bool processOne(QWidget *control, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    // The first cast that fits wins, so where one of these types derives from another, the derived
    // one has to be asked first, or its value would be handled as that of its base. A TOxalBitBtn
    // counts only when it is marked with a sub-category above 0.
    if (auto *range = qobject_cast<TOxalDateFromTo *>(control))
        processRange(range, holder, mode);
    else if (auto *number = qobject_cast<TOxalNumEdit *>(control))
        processNumber(number, holder, mode);
    else if (auto *date = qobject_cast<TOxalDateEdit *>(control))
        processDate(date, holder, mode);
    else if (auto *text = qobject_cast<TOxalEdit *>(control))
        processText(text, holder, mode);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        processCombo(combo, holder, mode);
    else if (auto *check = qobject_cast<TOxalHTMLCheckBox *>(control))
        processCheck(check, holder, mode);
    else if (auto *radio = qobject_cast<QRadioButton *>(control))
        processRadio(radio, holder, mode);
    else if (auto *button = qobject_cast<TOxalBitBtn *>(control); button && Vell_CategoryButtonList(button) > 0)
        processCategory(button, holder, mode);
    else
        return false;
    return true;
}

void walk(QWidget *container, TOxalStrHolder &holder, TVell_CriteriaMode mode)
{
    // Direct children only, because the recursion reaches the deeper levels; a full search here
    // would visit nested controls repeatedly.
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A handled control is not entered, so the inner parts of a composite such as a combo box
        // are not stored on their own. A widget without a name has no key: it is only walked
        // through, even when its type is one of those kept.
        if (child->objectName().isEmpty() || !processOne(child, holder, mode))
            walk(child, holder, mode);
    }
}

} // namespace

void Vell_MarkCategoryButton(TOxalBitBtn *button, int subCategory)
{
    // The number is a dynamic property, so the button class needs no member for it; marking with 0
    // takes the button out of the walk again.
    button->setProperty(categoryListProperty, subCategory);
}

int Vell_CategoryButtonList(const QWidget *button)
{
    // An unmarked button yields an invalid variant, which reads as 0.
    return button->property(categoryListProperty).toInt();
}

void Vell_ProcessControls(QWidget *root, TOxalStrHolder &holder, const QString &section, TVell_CriteriaMode mode)
{
    // Only storing empties the holder. A restore needs its values, and Clear resets the controls
    // but leaves the stored values, so they can still be restored afterwards.
    if (mode == TVell_CriteriaMode::Store)
        holder.Clear();
    holder.Section = section;
    walk(root, holder, mode);
}

QString Vell_CriteriaTextToStored(const QString &text)
{
    // Replaces in a copy, as replace changes its string in place: d'Or becomes d<">Or, and
    // Vell_CriteriaTextFromStored turns it back.
    return QString(text).replace(u'\'', storedApostrophe);
}

QString Vell_CriteriaTextFromStored(const QString &stored)
{
    return QString(stored).replace(storedApostrophe, u"'"_s);
}
