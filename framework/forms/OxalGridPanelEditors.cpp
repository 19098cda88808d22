/*
 * Lets framework controls on a panel serve as in-cell editors and records whether the user changed
 * them. Signals from the inner control end in OnChangedData, which sets Tag only while the parent
 * grid traps changes, so ParentGrid must be set before an edit can count.
 */
#include "OxalGridPanelEditors.h"

#include "OxalCellEditGrid.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_Strings.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TOxalGrid_PanelBased_Editor::TOxalGrid_PanelBased_Editor(QWidget *AOwner)
    : TOxalPanel(AOwner)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

void TOxalGrid_PanelBased_Editor::OnChangedData()
{
    // Tag latches at 1; whoever loads a value resets it.
    if (Tag == 0 && ParentGrid && ParentGrid->TrapChanges)
        Tag = 1;
}

void TOxalGrid_PanelBased_Editor::TrapChangesOf(QWidget *control)
{
    if (auto *combo = qobject_cast<TOxalComboBox *>(control))
        connect(combo, &QComboBox::currentIndexChanged, this, &TOxalGrid_PanelBased_Editor::OnChangedData);
    else if (auto *checked = qobject_cast<TOxalCheckedComboBox *>(control))
        connect(checked, &TOxalCheckedComboBox::OnChange, this, &TOxalGrid_PanelBased_Editor::OnChangedData);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textChanged, this, &TOxalGrid_PanelBased_Editor::OnChangedData);
}

TOxalGrid_CheckCombo_Editor::TOxalGrid_CheckCombo_Editor(QWidget *AOwner)
    : TOxalGrid_PanelBased_Editor(AOwner)
    , FCheckCB(new TOxalCheckedComboBox(this))
{
    setObjectName(u"CheckedCombo_Panel"_s);
    FCheckCB->setGeometry(0, 0, FCheckCB->width(), 19);
    TrapChangesOf(FCheckCB);
    setFocusProxy(FCheckCB);
}

QWidget *TOxalGrid_CheckCombo_Editor::FirstControl() const { return FCheckCB; }

void TOxalGrid_CheckCombo_Editor::FitToGrid(int width, int rowHeight, const TOxalStrings *options)
{
    // An 18-pixel row gives a combo 17 pixels high, starting one pixel above the panel.
    FCheckCB->setGeometry(0, -1, width, rowHeight - 1);
    if (!options)
        return;
    // The options are added without clearing the combo first, so this runs once per editor.
    for (qsizetype i = 0; i < options->Count(); ++i)
        FCheckCB->AddItem(options->Strings(i), int(options->Objects(i)));
}
