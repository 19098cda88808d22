/*
 * Turns a definition row into a field description, and moves values between a data-set column and
 * the control built for the field. The type in typos decides both the control class and the way
 * the value is stored, so showing and taking switch over the same five types and must be changed
 * together. Apart from the category case they cast Ob unchecked, so the caller must have set a
 * control that matches typos. A category button carries its ID in a dynamic property, which only
 * the two category functions touch.
 */
#include "Vell_UsrFieldObject.h"

#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_NumEdit.h>
#include <Vell_Lookups.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

const char *const UsrCategoryProperty = "usrCategoryID";

// A yes/no box that keeps its state: no mouse, no keys.
void usrSetCheckReadOnly(QCheckBox &box, bool readOnly)
{
    // The box stays enabled, so it is not greyed like a disabled one; clicks pass it by and it
    // can't take the keyboard focus.
    box.setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    box.setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

} // namespace

TUserDefFieldObject Vell_UsrFieldOfDefinition(const TOxalDataSet &row)
{
    // Ob, fld, typos and len keep their defaults here; the caller sets them before a value is
    // shown or taken.
    TUserDefFieldObject field;
    field.id = row.fieldByName(u"UL_ID"_s).asInteger();
    field.Descr = row.fieldByName(u"UL_DESCR"_s).asString();
    field.restricted = row.fieldByName(u"UL_RESTRICTED"_s).asInteger() == 1;
    if (field.restricted) {
        field.permit_show = row.fieldByName(u"UL_PERMIT_SHOW"_s).asInteger() == 1;
        field.permit_edit = row.fieldByName(u"UL_PERMIT_EDIT"_s).asInteger() == 1;
        field.permit_req = row.fieldByName(u"UL_PERMIT_REQ"_s).asInteger() == 1;
    } else {
        field.permit_show = true;
        field.permit_edit = true;
    }
    return field;
}

void Vell_ShowUsrFieldValue(const TUserDefFieldObject &field, const TOxalField &column)
{
    switch (field.typos) {
    case UsrText:
        static_cast<QLineEdit *>(field.Ob)->setText(column.asString());
        break;
    case UsrCategory: {
        const int id = column.asInteger();
        Vell_ShowUsrCategory(field.Ob, id, Get_VC_Descr(id));
        break;
    }
    case UsrYesNo: {
        // Anything but a plus or a minus, an empty column included, shows as the grey third state.
        const QString flag = column.asString();
        static_cast<QCheckBox *>(field.Ob)->setCheckState(flag == u"+"_s   ? Qt::Checked
                                                          : flag == u"-"_s ? Qt::Unchecked
                                                                           : Qt::PartiallyChecked);
        break;
    }
    case UsrNumber:
        static_cast<TOxalNumEdit *>(field.Ob)->SetValue(column.asFloat());
        break;
    case UsrDate:
        // 0 stands for no date in the control, so a null column is never converted.
        static_cast<TOxalDateEdit *>(field.Ob)->SetDate(column.isNull() ? 0 : Oxal_FromQDate(column.asDate()));
        break;
    }
}

bool Vell_TakeUsrFieldValue(const TUserDefFieldObject &field, TOxalField &column)
{
    switch (field.typos) {
    case UsrText: {
        const QString text = static_cast<QLineEdit *>(field.Ob)->text().trimmed();
        // An empty text is written too, so it replaces the old value even though the answer is
        // false.
        column.setString(text);
        return !text.isEmpty();
    }
    case UsrCategory: {
        const int id = Vell_UsrCategoryOf(field.Ob);
        column.setInteger(id);
        return id != 0;
    }
    case UsrYesNo: {
        const Qt::CheckState state = static_cast<QCheckBox *>(field.Ob)->checkState();
        column.setString(state == Qt::Checked ? u"+"_s : state == Qt::Unchecked ? u"-"_s : u"*"_s);
        return state != Qt::PartiallyChecked;
    }
    case UsrNumber: {
        const double value = static_cast<TOxalNumEdit *>(field.Ob)->Value();
        column.setFloat(value);
        return value != 0;
    }
    case UsrDate: {
        auto *edit = static_cast<TOxalDateEdit *>(field.Ob);
        edit->DoDate();
        if (edit->Date() == 0) {
            // No date is stored as null, which the showing turns back into 0.
            column.clear();
            return false;
        }
        column.setDate(Oxal_ToQDate(edit->Date()));
        return true;
    }
    }
    // Reached only by a type outside the five: the column stays as it was and the value counts as
    // filled.
    return true;
}

void Vell_SetUsrFieldReadOnly(QWidget *control, bool readOnly)
{
    // A null control matches no branch, because qobject_cast of null gives null.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setReadOnly(readOnly);
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        usrSetCheckReadOnly(*box, readOnly);
    else if (control)
        control->setEnabled(!readOnly);
}

int Vell_UsrCategoryOf(const QWidget *button)
{
    // A button that was never given a category has no such property, and the invalid variant reads
    // as 0.
    return button ? button->property(UsrCategoryProperty).toInt() : 0;
}

void Vell_ShowUsrCategory(QWidget *button, int categoryID, const QString &text)
{
    if (!button)
        return;
    button->setProperty(UsrCategoryProperty, categoryID);
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setText(text);
    button->setToolTip(Get_VC_FullDescr(categoryID));
}
