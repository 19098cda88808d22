/*
 * Opens an editor over a value cell, loads it from the row's element and writes its value back.
 * CreateCellEditor picks the editor by row type, FillCellEditor loads the matching slot of Values,
 * and ReadCellEditor ends in Oxal_Get_EditorData, which stores the value, marks the row and tells
 * the owner. The later steps learn how to fill and read an editor from its class, through
 * qobject_cast. Key presses, clicks and cursor moves also pass through here, so that the owner can
 * refuse a cell.
 */
#include "OxalRightsGrid.h"

#include <QMouseEvent>

#include "OxalRightsGridEditors.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_NumEdit.h"
#include "Oxal_StdCtrls.h"
#include "Oxal_Strings.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

// The in-place editors of the rights grid: a check box, a drop-down list, a
// multi-option combo or a record-limit number, by row type. A value goes into
// the editor when it opens and back when it closes (a check box at once);
// only a real change while TrapChanges is on marks the row and is reported.

namespace {

constexpr int riEditCheckBoxWidth = 18;
constexpr int riEditMinDropDown = 20;
constexpr int riEditMaxLimit = 999999;

} // namespace

QWidget *TOxalRightsGrid::CreateCellEditor(QWidget *, int ACol, int ARow)
{
    QWidget *editor = Def_EditorCreate(ACol, ARow);
    // A check box is read on each toggle and not only at closing; a later read finds the same
    // value and reports nothing more.
    if (auto *box = qobject_cast<QCheckBox *>(editor))
        connect(box, &QCheckBox::toggled, this, [this, box, ACol, ARow] { ReadCellEditor(box, ACol, ARow); });
    return editor;
}

QWidget *TOxalRightsGrid::Def_EditorCreate(int ACol, int ARow)
{
    const TRightsElemCtl *element = ElementAt(ARow);
    // A null result means the cell gets no editor: editing is off, the row has no element, or the
    // column is not one of its values.
    if (!FEditing || !element || !IsValueCell(*element, ACol))
        return nullptr;
    if (ShowsCheckBox(*element))
        return CreateCheckBoxEditor();
    if (ShowsList(*element))
        return CreateListEditor(*element);
    if (ShowsMultiOption(*element))
        return Oxal_Create_CheckComboEditor(viewport(), element->CheckedItems);
    if (element->RowType == rrtMaxRecs)
        return CreateLimitEditor();
    return nullptr;
}

QWidget *TOxalRightsGrid::CreateCheckBoxEditor()
{
    auto *box = new TOxalCheckBox(viewport());
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    box->setPalette(palette);
    return box;
}

QWidget *TOxalRightsGrid::CreateListEditor(const TRightsElemCtl &element)
{
    auto *combo = new TOxalComboBox(viewport());
    const TOxalStrings *options = element.ComboItems;
    for (qsizetype i = 0; options && i < options->Count(); ++i)
        combo->AddItem(options->Strings(i), int(options->Objects(i)));
    // The drop-down grows with the list: 35 options ask for 35 visible rows, while a short list
    // keeps the limit of 20.
    combo->setMaxVisibleItems(qMax(riEditMinDropDown, combo->count()));
    return combo;
}

QWidget *TOxalRightsGrid::Oxal_Create_CheckComboEditor(QWidget *AOwner, TOxalStrings *CheckStrings)
{
    auto *editor = new TOxalRights_CheckCombo_Editor(AOwner);
    editor->ParentGrid = this;
    editor->FitToGrid(columnWidth(3), verticalHeader()->defaultSectionSize(), CheckStrings);
    return editor;
}

QWidget *TOxalRightsGrid::CreateLimitEditor()
{
    auto *number = new TOxalNumEdit(viewport());
    number->SetDecimals(0);
    number->SetThousands(true);
    number->SetAcceptNegatives(false);
    number->SetMinValue(0);
    number->SetMaxValue(riEditMaxLimit);
    number->SetAlignment(Qt::AlignRight);
    return number;
}

// A check box sits where the painted one is, centred in its cell.
QRect TOxalRightsGrid::CellEditorRect(const QWidget *editor, const QRect &cellRect) const
{
    if (!qobject_cast<const QCheckBox *>(editor))
        return cellRect;
    const int indicator = editor->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, editor);
    // A 100-pixel cell with a 13-pixel indicator puts the box 43 pixels from the cell's left edge.
    const int left = cellRect.left() + (cellRect.width() - indicator) / 2;
    return {left, cellRect.top(), riEditCheckBoxWidth, cellRect.height()};
}

void TOxalRightsGrid::FillCellEditor(QWidget *editor, int ACol, int ARow)
{
    bool assignText = true;
    Oxal_Fill_EditorData(ACol, ARow, assignText, editor);
    // Opened by mouse, the text gets a caret at its end; opened otherwise it is all selected, so
    // typing replaces it.
    DefaultEditorSelect(editor, ACol, MousePressing(), false, !MousePressing(), ARow);
}

void TOxalRightsGrid::Oxal_Fill_EditorData(int ACol, int ARow, bool &AssignText, QWidget *AEditor)
{
    const TRightsElemCtl *element = ElementAt(ARow);
    if (!element || !IsValueCell(*element, ACol))
        return;
    const qint32 value = element->Values[ACol - 3];
    if (auto *box = qobject_cast<QCheckBox *>(AEditor)) {
        // Without the blocker, loading the box would emit toggled and run ReadCellEditor as if the
        // user had clicked.
        const QSignalBlocker quiet(box);
        box->setChecked(value == 1);
    } else if (auto *combo = qobject_cast<TOxalComboBox *>(AEditor)) {
        combo->SelectByObjAsInt(value, true);
    } else if (auto *checked = qobject_cast<TOxalRights_CheckCombo_Editor *>(AEditor)) {
        checked->FCheckCB->SetChecked_ByInteger(value);
        // Loading may have marked the editor changed, so the marker is reset after it.
        checked->Tag = 0;
    } else if (auto *number = qobject_cast<TOxalNumEdit *>(AEditor)) {
        number->SetValue(value);
        AssignText = false;
    }
}

void TOxalRightsGrid::DefaultEditorSelect(QWidget *AEditor, int, bool, bool CaretToLeft, bool SelectAll, int)
{
    QLineEdit *edit = qobject_cast<TOxalNumEdit *>(AEditor);
    if (auto *checked = qobject_cast<TOxalRights_CheckCombo_Editor *>(AEditor))
        edit = checked->FCheckCB->Edit();
    if (!edit)
        return;
    if (SelectAll)
        edit->selectAll();
    else
        edit->setCursorPosition(CaretToLeft ? 0 : int(edit->text().size()));
}

void TOxalRightsGrid::ReadCellEditor(QWidget *editor, int ACol, int ARow)
{
    Oxal_Get_EditorData(ACol, ARow, editor);
}

void TOxalRightsGrid::Oxal_Get_EditorData(int ACol, int ARow, QWidget *AEditor)
{
    const int idx = ElementOfRow(ARow);
    if (idx < 0 || !IsValueCell(RightsArr.at(idx), ACol))
        return;
    TRightsElemCtl &element = RightsArr[idx];
    qint32 &value = element.Values[ACol - 3];
    const qint32 before = value;
    // The value is stored even when TrapChanges is off; only the mark and the event depend on it.
    value = EditorValue(element, AEditor, before);
    if (auto *checked = qobject_cast<TOxalRights_CheckCombo_Editor *>(AEditor)) {
        element.ValDescr = checked->FCheckCB->GetText();
        // The hint has to be taken from the combo here, as Oxal_PrepDisp_ARightElem sets only the
        // display texts.
        element.HintCaption = checked->FCheckCB->GetHintText();
    }
    if (ShowsList(element) || ShowsMultiOption(element))
        Oxal_PrepDisp_ARightElem(idx);
    // Going from 1 to 0 marks the row; going back to 1 is reported as a change again and
    // RiHasChanged stays true, as the comparison is with the value just before.
    if (TrapChanges && value != before) {
        element.RiHasChanged = true;
        if (OnRightChanged)
            OnRightChanged(this, element.SelIntID, element.SelStrID);
    }
    RowRepaint(ARow);
}

// A record limit outside its range is refused: the value stays.
qint32 TOxalRightsGrid::EditorValue(const TRightsElemCtl &, QWidget *AEditor, qint32 before)
{
    if (auto *box = qobject_cast<QCheckBox *>(AEditor))
        return box->isChecked() ? 1 : 0;
    if (auto *combo = qobject_cast<TOxalComboBox *>(AEditor))
        return combo->ObjSelectedAsInt();
    if (auto *checked = qobject_cast<TOxalRights_CheckCombo_Editor *>(AEditor))
        return checked->FCheckCB->GetChecked_Value();
    if (auto *number = qobject_cast<TOxalNumEdit *>(AEditor)) {
        // The range is tested in 64 bits before narrowing: 999999 is taken, 1000000 leaves the old
        // value.
        const qint64 count = number->AsInteger();
        return count >= 0 && count <= riEditMaxLimit ? qint32(count) : before;
    }
    return before;
}

void TOxalRightsGrid::RowRepaint(int ARow)
{
    // The rectangle covers the viewport's full width, so the change mark in column 0 is redrawn
    // along with the value.
    const QRect first = visualRect(model()->index(ARow, 0));
    viewport()->update(QRect(0, first.top(), viewport()->width(), first.height()));
}

// Space on a check-box cell switches it without opening the editor first.
void TOxalRightsGrid::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    const TRightsElemCtl *element = current.isValid() ? ElementAt(current.row()) : nullptr;
    if (event->key() == Qt::Key_Space && FEditing && !InplaceEditor() && element && ShowsCheckBox(*element)
        && IsValueCell(*element, current.column())) {
        edit(current);
        // The click emits toggled, which stores the new value through ReadCellEditor.
        if (auto *box = qobject_cast<QCheckBox *>(InplaceEditor()))
            box->click();
        return;
    }
    TOxalCellEditGrid::keyPressEvent(event);
}

bool TOxalRightsGrid::CellSelectable(const QModelIndex &index)
{
    // An invalid index, such as a click below the last row, passes; so does every cell when no
    // handler is set.
    return !index.isValid() || !OnSelectCell || OnSelectCell(this, index.column(), index.row());
}

void TOxalRightsGrid::mousePressEvent(QMouseEvent *event)
{
    if (!CellSelectable(indexAt(event->position().toPoint()))) {
        // The press stops here and never reaches the base class, which could move the current
        // cell.
        event->accept();
        return;
    }
    TOxalCellEditGrid::mousePressEvent(event);
}

// A move onto a refused cell leaves the cursor where it is.
QModelIndex TOxalRightsGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = TOxalCellEditGrid::moveCursor(cursorAction, modifiers);
    return CellSelectable(next) ? next : currentIndex();
}

void TOxalRightsGrid::SetFocus()
{
    const QWidget *form = window();
    if (!form->isVisible() || !form->isEnabled())
        return;
    QWidget *editor = InplaceEditor();
    if (editor && editor->isEnabled()) {
        // A panel editor passes the focus to its inner control; any other editor takes it itself.
        auto *panel = qobject_cast<TOxalRights_PanelBased_Editor *>(editor);
        (panel ? panel->FirstControl() : editor)->setFocus();
        return;
    }
    // The call below is QWidget::setFocus, not a recursion.
    if (isVisible() && isEnabled())
        setFocus();
}
