#pragma once

class TOxalBitBtn;
class TOxalFormF;

// The modal results the windows' buttons close with.
enum TOxalModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A click on `button` closes `form` with the button's modal result, as a
// dialog button does; the base form has no dialog of its own to close.
void Oxal_BindModalButton(TOxalFormF &form, TOxalBitBtn &button, TOxalModalResult result);
