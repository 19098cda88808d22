#pragma once

#include <QPushButton>

class TOxalFormF;

// A button that holds a variable category of one sub-category: it shows the
// category's description, has its path as hint, and opens the category
// picker with its value; the picker answers the window's CallBack with the
// reason 20000 + the sub-category, which hands the choice back here.
class TVell_CategButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int PickerReasonBase = 20000;

    TVell_CategButton(int subCategory, const QString &pickerCaption, QWidget *parent = nullptr);

    int Value() const { return m_value; }
    int SubCategory() const { return m_subCategory; }
    int PickerReason() const { return PickerReasonBase + m_subCategory; }
    // The stored value, shown by its description.
    void SetCategory(int id);
    // What the picker handed back: the ID and the text it shows.
    void SetChoice(int id, const QString &text);
    // The category picker, answering `caller`.
    void Pick(TOxalFormF *caller) const;

private:
    int m_subCategory;
    QString m_pickerCaption;
    int m_value = 0;
};
