#pragma once

#include <QList>

class QWidget;
class TOxalFormF;

// Binds the change signal of each control, whatever its kind, to the form's
// Control_Edited with the control as sender: check boxes (plain and mini-HTML),
// radio buttons, lists, combo boxes, digit, line, button and text edits.
void Oxal_TrapChanges(TOxalFormF &form, const QList<QWidget *> &controls);
