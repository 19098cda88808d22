#pragma once

class TOxalBitBtn;

// The product's procedures of the record-set naming dialog's rows: by the
// button's name, "DEPTBTN" and "CATEGBTN" show and choose a department
// (variable-category list 7) or a set category (list 11), "OWNERBTN" a user.
void Vell_RecSetForm_ShowBtnValue(TOxalBitBtn *ABtnBtn, int AValue);
// Opens the modal picker of the row on the button's value; true when the
// picker answered a value of 0 or more, which is then in NewValue.
bool Vell_RecSetForm_PickBtnValue(TOxalBitBtn *ABtnBtn, int &NewValue);

// A user and a category on a button, with the hint that tells them apart.
void Vell_RecSetForm_ShowUser(TOxalBitBtn *button, int userID);
void Vell_RecSetForm_ShowCategory(TOxalBitBtn *button, int categID);

// The shared record of the naming dialog with the product's rows: a
// department and a category row, shown and chosen by the procedures above.
void Vell_Install_RecSetFormInfo();
