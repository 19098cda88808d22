/*
 * Ties a button's click to closing its form with a modal result.
 */
#include "Oxal_ModalButton.h"

#include <Oxal_BitBtn.h>
#include <Oxal_FormF.h>

void Oxal_BindModalButton(TOxalFormF &form, TOxalBitBtn &button, TOxalModalResult result)
{
    button.ModalResult = result;
    // The result is read from the button at the click, so a later change of its ModalResult
    // counts. The form is the connection's context, which ends the connection when the form is
    // destroyed.
    QObject::connect(&button, &QPushButton::clicked, &form, [&form, &button] {
        form.ModalResult = button.ModalResult;
        form.CloseWindow();
    });
}
