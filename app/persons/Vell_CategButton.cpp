/*
 * Keeps a category ID and shows its text on a button. Pick only starts the picker through the
 * routes; the button changes when its window passes the answer to SetChoice.
 */
#include "Vell_CategButton.h"

#include <Oxal_FormF.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// The picker's own caption when the button names none.
const QString CategPickerDefaultCaption = u"Επιλογή Κατηγορίας"_s;

} // namespace

TVell_CategButton::TVell_CategButton(int subCategory, const QString &pickerCaption, QWidget *parent)
    : QPushButton(parent)
    , m_subCategory(subCategory)
    , m_pickerCaption(pickerCaption)
{
    SetCategory(0);
}

void TVell_CategButton::SetCategory(int id)
{
    SetChoice(id, Get_VC_Descr(id));
}

void TVell_CategButton::SetChoice(int id, const QString &text)
{
    m_value = id;
    setText(text);
    setToolTip(Get_VC_FullDescr(id));
}

void TVell_CategButton::Pick(TOxalFormF *caller) const
{
    const QString caption = m_pickerCaption.isEmpty() ? CategPickerDefaultCaption : m_pickerCaption;
    // The caption as given goes along too, and stays empty when the default is shown.
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(caption, caller, m_pickerCaption, m_subCategory);
}
