#pragma once

#include <QString>

class QWidget;
class TOxalDataSet;
class TOxalField;

// The type of a user-defined field's control.
enum TUsrFieldType { UsrText = 1, UsrCategory = 3, UsrYesNo = 5, UsrNumber = 6, UsrDate = 9 };

// One user-defined field built on a card: its control, caption, column,
// type, the user's rights on it and its field ID.
struct TUserDefFieldObject
{
    QWidget *Ob = nullptr;
    QString Descr;
    QString fld;
    int typos = 0;
    bool restricted = false;
    bool permit_show = false;
    bool permit_edit = false;
    bool permit_req = false;
    int id = 0;
    int len = 0;
};

// The field of the current definition row (UL_ID, UL_DESCR and the rights):
// a field without restriction rights may be seen and edited, and is not required.
TUserDefFieldObject Vell_UsrFieldOfDefinition(const TOxalDataSet &row);
// The stored value shown in the field's control, and taken back; the taking
// answers false when the value counts as empty (a blank text, category 0,
// a grey yes/no, the number 0, no date).
void Vell_ShowUsrFieldValue(const TUserDefFieldObject &field, const TOxalField &column);
bool Vell_TakeUsrFieldValue(const TUserDefFieldObject &field, TOxalField &column);
// Texts, numbers and dates become read-only, yes/no boxes keep their state,
// category buttons are disabled.
void Vell_SetUsrFieldReadOnly(QWidget *control, bool readOnly);
// The category a category button holds, and the one it is given.
int Vell_UsrCategoryOf(const QWidget *button);
void Vell_ShowUsrCategory(QWidget *button, int categoryID, const QString &text);
