/*
 * Builds the widget that edits a criterion's value. CreateValueEditor picks the maker by criterion
 * type, and the maker constructs the editor, sets ParentGrid, sizes its controls to the grid, and
 * fills its lists or connects its button. Making a date or time editor also records its fields in
 * CurrNDate1, CurrNDate2, CurrTime1 and CurrTime2. The period menu depends on them: it opens from
 * PeriodBtnMouseDown and reports back later, when Select_Period_By_Menu passes the recorded fields
 * on. DefaultEditorSelect places the caret or selection once an editor is open.
 */
#include "OxalCrGrid.h"

#include "OxalCrGridDisplay.h"
#include "OxalCrGridEditors.h"
#include "Oxal_BitBtn.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_DatePeriods.h"
#include "Oxal_Edit.h"
#include "Oxal_NDateEdit.h"
#include "Oxal_NumEdit.h"
#include "Oxal_Shape.h"
#include "Oxal_Strings.h"
#include "Oxal_TimeEdit.h"

#include <QHeaderView>
#include <QMenu>

// The grid's makers of the value editors: each sizes its editor to the
// grid's rows and column 2 and gives it the criterion's lists and events.

namespace {

constexpr int crCreateOperatorWidth = 80;
constexpr int crCreateKindWidth = 120;

void crCreateFillCombo(TOxalComboBox *combo, const TOxalStrings *items)
{
    if (!items)
        return;
    // Each text goes in with its object, the number by which Oxal_StrByObject finds the text again
    // for display.
    for (qsizetype i = 0; i < items->Count(); ++i)
        combo->AddItem(items->Strings(i), int(items->Objects(i)));
}

void crCreateKindCombo(TOxalComboBox *combo, const TOxalStrings *items, int width)
{
    crCreateFillCombo(combo, items);
    combo->setGeometry(0, -1, width, 18);
}

void crCreateSetHeight(QWidget *control, int top, int height)
{
    control->setGeometry(control->x(), top, control->width(), height);
}

void crSelectEdit(QLineEdit *edit, bool selectAll, bool caretToLeft)
{
    if (selectAll)
        edit->selectAll();
    else
        edit->setCursorPosition(caretToLeft ? 0 : int(edit->text().size()));
}

} // namespace

int TOxalCrGrid::RowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

int TOxalCrGrid::ValueColumnWidth() const
{
    return columnWidth(2);
}

QWidget *TOxalCrGrid::EditorOwner() const
{
    return HiddenWinControl ? HiddenWinControl : viewport();
}

QWidget *TOxalCrGrid::Oxal_Create_StrEditor()
{
    auto *editor = new TOxalCrit_Str_Editor(EditorOwner());
    editor->ParentGrid = this;
    crCreateSetHeight(editor->FStr1, editor->FStr1->y(), RowHeight());
    // 0, 2 and 4 are the operator codes that Oxal_HowApplyDescr knows; each is stored with its
    // word, since the combo's index would give 0, 1 and 2.
    for (int howApply : {0, 2, 4})
        editor->HowApplyCB->AddItem(Oxal_HowApplyDescr(howApply), howApply);
    editor->HowApplyCB->setGeometry(0, -1, crCreateOperatorWidth, 18);
    editor->HowApplyCB->setCurrentIndex(0);
    // The edit takes what the operator combo and a 2-pixel gap leave: in a 300-pixel column 300 -
    // 80 - 2 = 218.
    editor->FStr1->resize(ValueColumnWidth() - crCreateOperatorWidth - 2, editor->FStr1->height());
    return editor;
}

void TOxalCrGrid::SetUpDatePair(TOxalGrid_PanelBased_Editor *editor, TOxalNDateEdit *first, TOxalNDateEdit *second,
                                TOxalShape *periodButton)
{
    editor->ParentGrid = this;
    crCreateSetHeight(first, -1, RowHeight());
    crCreateSetHeight(second, -1, RowHeight());
    CurrNDate1 = first;
    CurrNDate2 = second;
    // Cleared so that a date editor without times does not keep the time fields of an editor made
    // before. A date-time editor therefore has to call SetUpTimePair after this method, or its
    // times would be lost to the period menu.
    CurrTime1 = nullptr;
    CurrTime2 = nullptr;
    connect(periodButton, &TOxalShape::Pressed, this,
            [this, periodButton](Qt::MouseButton button, const QPoint &at) { PeriodBtnMouseDown(periodButton, button, at); });
}

void TOxalCrGrid::SetUpTimePair(TOxalTimeEdit *first, TOxalTimeEdit *second)
{
    crCreateSetHeight(first, -2, RowHeight());
    crCreateSetHeight(second, -2, RowHeight());
    CurrTime1 = first;
    CurrTime2 = second;
}

void TOxalCrGrid::SetLabelsHeight(TOxalLabel *first, TOxalLabel *second)
{
    crCreateSetHeight(first, first->y(), RowHeight());
    crCreateSetHeight(second, second->y(), RowHeight());
}

QWidget *TOxalCrGrid::Oxal_Create_DateEditor()
{
    auto *editor = new TOxalCrit_Date_Editor(viewport());
    editor->setGeometry(0, -100, editor->width(), RowHeight());
    SetLabelsHeight(editor->FLab1, editor->FLab2);
    SetUpDatePair(editor, editor->FDate1, editor->FDate2, editor->FPopupBtn);
    return editor;
}

QWidget *TOxalCrGrid::Oxal_Create_DateTimeEditor()
{
    auto *editor = new TOxalCrit_DateTime_Editor(viewport());
    editor->resize(editor->width(), RowHeight());
    SetLabelsHeight(editor->FLab1, editor->FLab2);
    SetUpDatePair(editor, editor->FDate1, editor->FDate2, editor->FPopupBtn);
    SetUpTimePair(editor->FTime1, editor->FTime2);
    return editor;
}

QWidget *TOxalCrGrid::Oxal_Create_TimeEditor()
{
    auto *editor = new TOxalCrit_Time_Editor(viewport());
    editor->ParentGrid = this;
    editor->resize(editor->width(), RowHeight());
    SetLabelsHeight(editor->FLab1, editor->FLab2);
    SetUpTimePair(editor->FTime1, editor->FTime2);
    return editor;
}

QWidget *TOxalCrGrid::SetUpNumberEditor(TOxalCrit_Num_Editor *editor)
{
    editor->ParentGrid = this;
    SetLabelsHeight(editor->FLab1, editor->FLab2);
    for (TOxalNumEdit *number : {editor->FNum1, editor->FNum2}) {
        crCreateSetHeight(number, -1, RowHeight());
        number->SetThousands(true);
    }
    return editor;
}

QWidget *TOxalCrGrid::Oxal_Create_NumEditor()
{
    return SetUpNumberEditor(new TOxalCrit_Num_Editor(viewport()));
}

QWidget *TOxalCrGrid::Oxal_Create_IntEditor()
{
    return SetUpNumberEditor(new TOxalCrit_Int_Editor(viewport()));
}

// With kinds the value list follows the kind combo.
QWidget *TOxalCrGrid::Oxal_Create_ComboBoxEditor(TOxalStrings *KindStrings, TOxalStrings *CheckStrings)
{
    auto *editor = new TOxalCrit_ComboBox_Editor(EditorOwner());
    editor->ParentGrid = this;
    // A missing and an empty kind list are treated alike: the kind combo is hidden and the value
    // combo keeps its own left edge instead of moving 120 pixels right.
    const bool withKinds = KindStrings && KindStrings->Count() > 0;
    if (withKinds)
        crCreateKindCombo(editor->FKindCB, KindStrings, crCreateKindWidth);
    editor->FKindCB->setVisible(withKinds);
    crCreateFillCombo(editor->FComboBox, CheckStrings);
    const int left = editor->FComboBox->x() + (withKinds ? crCreateKindWidth : 0);
    editor->FComboBox->setGeometry(left, 0, 200, RowHeight() - 1);
    return editor;
}

QWidget *TOxalCrGrid::Oxal_Create_BitBtnEditor(const TOxalNotifyEvent &AnEvent)
{
    auto *editor = new TOxalCrit_BitBtn_Editor(EditorOwner());
    editor->ParentGrid = this;
    editor->setGeometry(0, 0, editor->width(), 17);
    editor->FKindCB->hide();
    editor->FBitBtn->setGeometry(0, 0, ValueColumnWidth(), RowHeight());
    ConnectPicker(editor->FBitBtn, AnEvent);
    return editor;
}

QWidget *TOxalCrGrid::Oxal_Create_BitBtnEditor_WKind(TOxalStrings *KindStrings, const TOxalNotifyEvent &AnEvent)
{
    auto *editor = new TOxalCrit_BitBtn_Editor(EditorOwner());
    editor->ParentGrid = this;
    crCreateKindCombo(editor->FKindCB, KindStrings, crCreateKindWidth);
    // The kind combo is 120 wide and 5 pixels stay free, so the button starts at 125 and loses as
    // much width: 175 in a 300-pixel column.
    editor->FBitBtn->setGeometry(125, 0, ValueColumnWidth() - 125, RowHeight());
    ConnectPicker(editor->FBitBtn, AnEvent);
    return editor;
}

void TOxalCrGrid::ConnectPicker(TOxalButton *button, const TOxalNotifyEvent &AnEvent)
{
    // With no handler the click does nothing. The lambda keeps its own copy of the handler, so a
    // later change to the criterion's OnCriterioBtnClick does not reach an open editor; the
    // handler gets the button as its sender.
    if (AnEvent)
        connect(button, &QPushButton::clicked, this, [button, AnEvent] { AnEvent(button); });
}

QWidget *TOxalCrGrid::Oxal_Create_CheckComboEditor(TOxalStrings *CheckStrings)
{
    auto *editor = new TOxalCrit_CheckCombo_Editor(viewport());
    editor->ParentGrid = this;
    editor->FitToGrid(ValueColumnWidth(), RowHeight(), CheckStrings);
    return editor;
}

QWidget *TOxalCrGrid::CreateValueEditor(const TCritElemCtl &c)
{
    switch (c.CrType) {
    case crtStr:
    case crtStrWithOp: {
        auto *editor = static_cast<TOxalCrit_Str_Editor *>(Oxal_Create_StrEditor());
        editor->InternalCrType = c.CrType;
        // A plain text criterion has no choice of operator: the combo is shrunk to no width and
        // stays on its first item, code 0.
        if (c.CrType == crtStr)
            editor->HowApplyCB->resize(0, editor->HowApplyCB->height());
        return editor;
    }
    case crtDate: return Oxal_Create_DateEditor();
    case crtDateTime: return Oxal_Create_DateTimeEditor();
    case crtInt: return Oxal_Create_IntEditor();
    case crtNum: return Oxal_Create_NumEditor();
    case crtBitBtn: return Oxal_Create_BitBtnEditor(c.OnCriterioBtnClick);
    case crtComboBox: return Oxal_Create_ComboBoxEditor(c.KindItems, c.CheckedItems);
    case crtCheckCombo: return Oxal_Create_CheckComboEditor(c.CheckedItems);
    case crtTime: return Oxal_Create_TimeEditor();
    case crtBitBtnWithKind: return Oxal_Create_BitBtnEditor_WKind(c.KindItems, c.OnCriterioBtnClick);
    }
    return nullptr;
}

void TOxalCrGrid::PeriodBtnMouseDown(TOxalShape *sender, Qt::MouseButton, const QPoint &at)
{
    if (!PeriodPopupMenu)
        return;
    // The menu outlives each press, so earlier connections are dropped first; otherwise the third
    // press would apply the chosen period three times. Connecting again on each press also takes
    // in actions added to the menu since.
    for (const QMetaObject::Connection &connection : m_periodConnections)
        disconnect(connection);
    m_periodConnections.clear();
    for (QAction *item : PeriodPopupMenu->actions()) {
        m_periodConnections.append(
            connect(item, &QAction::triggered, this, [this, item] { Select_Period_By_Menu(item); }));
    }
    // popup returns at once and the choice comes later through the triggered signal; the press
    // position is the button's own and has to be mapped to the screen.
    PeriodPopupMenu->popup(sender->mapToGlobal(at));
}

void TOxalCrGrid::Select_Period_By_Menu(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    // The dates are null after ClearCurrentPairs, and a choice made then is dropped. The times may
    // be null, as they are for a date-only editor.
    if (!item || !CurrNDate1 || !CurrNDate2)
        return;
    Set_DatePair_ByPeriodMenu(CurrNDate1, CurrNDate2, CurrTime1, CurrTime2, item);
}

void TOxalCrGrid::ClearCurrentPairs()
{
    CurrNDate1 = nullptr;
    CurrNDate2 = nullptr;
    CurrTime1 = nullptr;
    CurrTime2 = nullptr;
}

void TOxalCrGrid::DefaultEditorSelect(QWidget *AEditor, int, int, bool SelectAll, bool CaretToLeft, bool)
{
    if (!AEditor)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(AEditor)) {
        crSelectEdit(edit, SelectAll, CaretToLeft);
        return;
    }
    auto *editor = qobject_cast<TOxalGrid_PanelBased_Editor *>(AEditor);
    if (!editor)
        return;
    // A time editor ignores what was asked: the caret goes to the left with nothing selected.
    if (qobject_cast<TOxalCrit_Time_Editor *>(editor)) {
        SelectAll = false;
        CaretToLeft = true;
    }
    // The panel is not a line edit itself, so its first control is used; if that is not one
    // either, nothing is selected.
    if (auto *edit = qobject_cast<QLineEdit *>(editor->FirstControl()))
        crSelectEdit(edit, SelectAll, CaretToLeft);
}
