#pragma once

#include <QString>

class QWidget;
class TOxalBitBtn;
class TOxalStrHolder;

// The criteria windows keep what the user last asked for in a string holder,
// one value per named control under the window's section: texts, numbers,
// combo indexes, check and radio states, date ranges, dates and the chosen
// IDs of the category buttons. Containers are walked into; other controls
// are skipped.
enum class TVell_CriteriaMode { Store = 1, Restore = 2, Clear = 3 };

// A category button takes part in the walk: its sub-category, asked of the
// picker, rides on the button.
void Vell_MarkCategoryButton(TOxalBitBtn *button, int subCategory);
int Vell_CategoryButtonList(const QWidget *button);

// Storing first empties the holder and sets its section, so that the holder
// keeps exactly the current values. A text that cannot be stored or restored
// is reported by the control's name and tag, and the walk goes on.
void Vell_ProcessControls(QWidget *root, TOxalStrHolder &holder, const QString &section, TVell_CriteriaMode mode);

// An apostrophe is kept as the three characters <"> in the stored line.
QString Vell_CriteriaTextToStored(const QString &text);
QString Vell_CriteriaTextFromStored(const QString &stored);
