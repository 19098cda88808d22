/*
 * Translates a field's flag text into a check box state and hands it to whichever of two check box
 * classes the widget exactly is.
 */
#include "Oxal_HTMLCtrlsUtils.h"

#include "Oxal_Field.h"
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_StdCtrls.h"

#include <typeinfo>

namespace {

// By the C++ type: not every framework control declares a meta-object of its own.
template <class Widget>
Widget *exactly(QWidget *control)
{
    // typeid needs a non-null control here, which the caller checks first; the exact match makes
    // the static_cast valid.
    return typeid(*control) == typeid(Widget) ? static_cast<Widget *>(control) : nullptr;
}

TCheckBoxState flagState(const QString &flag)
{
    if (flag == u"+")
        return cbChecked;
    if (flag == u"-")
        return cbUnchecked;
    return cbGrayed;
}

Qt::CheckState qtState(TCheckBoxState state)
{
    switch (state) {
    case cbChecked: return Qt::Checked;
    case cbUnchecked: return Qt::Unchecked;
    default: return Qt::PartiallyChecked;
    }
}

} // namespace

void Set_CheckBoxFromField(QWidget *Box, const TOxalField *Field)
{
    if (!Field || !Box)
        return;
    const TCheckBoxState state = flagState(Field->asString());
    if (auto *htmlBox = exactly<TOxalHTMLCheckBox>(Box)) {
        htmlBox->SetState(state);
        htmlBox->update();
    } else if (auto *box = exactly<TOxalCheckBox>(Box)) {
        // Set for every flag, so the box is tristate afterwards even when the flag was "+" or "-".
        box->setTristate(true);
        box->setCheckState(qtState(state));
    }
}
