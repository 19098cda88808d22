/*
 * Puts the ID, caption and tooltip of a chosen record on picker buttons and fills the list of case
 * statuses. Tree-coded and plain records each have a shared routine that receives the lookup as a
 * function pointer. The ID is stored first and the texts are then made from the button's own
 * IntValue, so a call with Vell_BtnKeepValue refreshes what the button already holds. Some lookups
 * leave further results in slots of Appl_Info->Var_Arr, which have to be read before the next
 * lookup.
 */
#include "Vell_PickerButtons.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int PickerButtonsCaseStatuses = 8;
const QString PickerButtonsTreeLine = u"ID: %1   Ιεραρχ.Κωδ: %2"_s;

// Without application information the empty QVariant reads as 0 or as an empty text. The slot
// number is not checked against the array.
QVariant pickerButtonsSlot(int slot)
{
    return Appl_Info ? Appl_Info->Var_Arr[std::size_t(slot)] : QVariant();
}

// After this call the callers must use IntValue and not `ID`, which may be the keep-value mark.
void pickerButtonsTakeID(TOxalBitBtn *button, int ID)
{
    if (ID != Vell_BtnKeepValue)
        button->IntValue = ID;
}

QString pickerButtonsTreeHint(const QString &path, int ID, const QString &code)
{
    return path + u'\r' + PickerButtonsTreeLine.arg(ID).arg(Vell_TreeCodeDisplay(code));
}

// The tree-coded kinds: the short lookup gives the caption and leaves the
// tree code in slot 2; the full lookup gives the path. The "full" form shows
// the path as caption and builds the hint from it. ID 0 shows the not-set
// text of the display language and clears the hint, asked or not.
void pickerButtonsShowTreeItem(TOxalBitBtn *button, int ID, bool withHint, bool fullCaption,
                               QString (*shortLookup)(int), QString (*fullLookup)(int))
{
    if (!button)
        return;
    pickerButtonsTakeID(button, ID);
    // Needed for the full form too, although its caption comes from the other lookup, because this
    // call is the one that fills slot 2.
    const QString descr = shortLookup(button->IntValue);
    if (button->IntValue == 0) {
        button->setText(Vell_NotSetText());
        button->setToolTip(QString());
        return;
    }
    // Taken before the full lookup runs, since that one may use the slots as well.
    const QString code = pickerButtonsSlot(2).toString();
    button->setText(fullCaption ? fullLookup(button->IntValue) : descr);
    // For a set ID the earlier tooltip stays when no hint is asked for.
    if (!withHint)
        return;
    // In the full form the caption already is the path, which saves a second lookup.
    const QString path = fullCaption ? button->text() : fullLookup(button->IntValue);
    button->setToolTip(pickerButtonsTreeHint(path, button->IntValue, code));
}

void pickerButtonsShowPlain(TOxalBitBtn *button, int ID, bool withHint, QString (*lookup)(int))
{
    if (!button)
        return;
    pickerButtonsTakeID(button, ID);
    button->setText(lookup(button->IntValue));
    // Unlike the tree-coded kinds, ID 0 clears the tooltip only when a hint is asked for.
    if (withHint)
        button->setToolTip(button->IntValue != 0 ? button->text() + u"\r( ID: %1 )"_s.arg(button->IntValue) : QString());
}

// A place has no not-set text: ID 0 shows what a missing place shows.
QString pickerButtonsPlace(int ID)
{
    const QString name = Get_MPL_Descr(ID);
    return ID == 0 ? u"???"_s : name;
}

} // namespace

QString Vell_NotSetText()
{
    // Display language 1, or no application information at all, gives the Greek text.
    return Appl_Info && Appl_Info->Appl_DisplayLang != 1 ? u"N.D."_s : u"Μ.Ο."_s;
}

void Vell_BtnShowVarCateg(TOxalBitBtn *button, int ID, bool withHint)
{
    pickerButtonsShowTreeItem(button, ID, withHint, false, Get_VC_Descr, Get_VC_FullDescr);
}

void Vell_BtnShowVarCategFull(TOxalBitBtn *button, int ID, bool withHint)
{
    pickerButtonsShowTreeItem(button, ID, withHint, true, Get_VC_Descr, Get_VC_FullDescr);
}

void Vell_BtnShowEnType(TOxalBitBtn *button, int ID, bool withHint)
{
    pickerButtonsShowTreeItem(button, ID, withHint, false, Get_ET_Descr, Get_ET_FullDescr);
}

void Vell_BtnShowEnTypeFull(TOxalBitBtn *button, int ID, bool withHint)
{
    pickerButtonsShowTreeItem(button, ID, withHint, true, Get_ET_Descr, Get_ET_FullDescr);
}

void Vell_BtnShowLGAccount(TOxalBitBtn *button, int ID, bool withHint)
{
    pickerButtonsShowTreeItem(button, ID, withHint, false, Get_LGA_Descr, Get_LGA_FullDescr);
}

void Vell_BtnShowMPL(TOxalBitBtn *button, int ID, bool withHint)
{
    pickerButtonsShowPlain(button, ID, withHint, pickerButtonsPlace);
}

void Vell_BtnShowPriceList(TOxalBitBtn *button, int ID, bool withHint)
{
    pickerButtonsShowPlain(button, ID, withHint, Get_PRILI_Descr);
}

void Vell_BtnShowUser(TOxalBitBtn *button, int ID, bool withHint)
{
    if (!button)
        return;
    pickerButtonsTakeID(button, ID);
    // No user chosen is no unknown user: the criteria and the cards read it as "not set".
    button->setText(button->IntValue == 0 ? Vell_NotSetText() : Get_UserName(button->IntValue));
    if (!withHint)
        return;
    if (button->IntValue == 0) {
        button->setToolTip(QString());
        return;
    }
    // Slot 3 comes from the Get_UserName() call above and is the category ID of the user's
    // department; no other lookup may come between the two.
    const QString department = Get_VC_FullDescr(pickerButtonsSlot(3).toInt());
    button->setToolTip(button->text() + u"\r(ID: %1   Τμήμα: %2"_s.arg(button->IntValue).arg(department));
}

void Vell_BtnShowPerson(TOxalBitBtn *button, int ID, int hintMode)
{
    if (!button)
        return;
    pickerButtonsTakeID(button, ID);
    button->setText(Get_SY_Descr(button->IntValue));
    // Mode 0 or an unset person clears the tooltip and mode 1 writes name and ID; another mode
    // changes the caption but keeps the tooltip.
    if (hintMode == 0 || button->IntValue == 0)
        button->setToolTip(QString());
    else if (hintMode == 1)
        button->setToolTip(button->text() + u"\r(ID: %1)"_s.arg(button->IntValue));
}

void Vell_BtnShowLastPerson(TOxalBitBtn *button, int hintMode)
{
    // Depends on the latest person lookup having left its ID in slot 0 and its name in slot 1, so
    // it has to be called before another lookup.
    const int ID = pickerButtonsSlot(0).toInt();
    const QString name = pickerButtonsSlot(1).toString();
    if (ID == 0 || hintMode == 0)
        Vell_BtnSetValue(button, ID, name, QString());
    else if (hintMode == 1)
        Vell_BtnSetValue(button, ID, name, name + u"\r( ID: %1)"_s.arg(ID));
}

void Vell_BtnSetValue(TOxalBitBtn *button, int ID, const QString &caption, const QString &hint)
{
    if (!button)
        return;
    pickerButtonsTakeID(button, ID);
    button->setText(caption);
    // The text "!=" asks to keep the present tooltip, whereas an empty hint clears it.
    if (hint != u"!="_s)
        button->setToolTip(hint);
}

void Vell_FillCaseStatusList(TVell_TextIdList &list)
{
    list.clear();
    // Added before the table is checked, so the list offers the not-set choice with ID 0 even when
    // the categories are not open.
    list.append({Vell_NotSetText(), 0});
    const TOxalGlobF *globals = Oxal_GlobalsForm();
    const TOxalDataSet *categories = globals ? globals->VCategT : nullptr;
    if (!categories || !categories->isActive())
        return;
    const int idColumn = categories->fieldIndex(u"VC_ID"_s);
    const int listColumn = categories->fieldIndex(u"VC_CATEG"_s);
    const int codeColumn = categories->fieldIndex(u"VC_TREECODE"_s);
    QList<std::pair<QString, int>> statuses;
    for (int row = 0; row < categories->recordCount(); ++row)
        if (categories->valueAt(row, listColumn).toInt() == PickerButtonsCaseStatuses)
            statuses.append({categories->stringAt(row, codeColumn), categories->valueAt(row, idColumn).toInt()});
    // Pairs are ordered by tree code and, for equal codes, by ID: ("02", 5) and ("01", 9) list ID
    // 9 before ID 5.
    std::sort(statuses.begin(), statuses.end());
    for (const auto &[code, ID] : statuses)
        list.append({Get_VC_Descr(ID), ID});
}
