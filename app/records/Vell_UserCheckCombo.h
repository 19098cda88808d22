#pragma once

class TOxalCheckedComboBox;

// Fills a check-list combo with the users of the globals form, in its order:
// "* " before an inactive user, "Μ.Ο." for user 0; an inactive user only
// without the only-active flag, user 0 only with its flag. The drop-down is
// wide with four columns for 70 users or more.
void Vell_FillUserCheckCombo(TOxalCheckedComboBox *combo, bool onlyActive, bool withUserZero);
