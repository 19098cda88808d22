/*
 * Lets the user pick one row from the window's own copy of the globals form's EnshmaTypesT table.
 * Both entry points, modeless and modal, get their window from newPicker(), which makes none while
 * another is open. Choosing a row puts its ID, value and category into the shared
 * Appl_Info->Var_Arr, sets ModalResult and then notifies the calling window; leaving by the exit
 * action does none of this. The window's size and the grid's layout are read during setup and
 * stored again on closing.
 */
#include "Vell_SelectEnshType.h"

#include "Vell_FocusAfterShow.h"
#include "Vell_WindowAction.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>

#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString SelEnshSection = u"SEL_ENSH_TYPES"_s;
const QString SelEnshViewName = u"View1"_s;
const QString SelEnshLayoutFile = u"Sel_Enh_Types.dat"_s;

// The picker of the kind, made and set up, unless one is open already.
TSelEnshTypeF *newPicker(const QString &caption, TOxalFormF *caller)
{
    // With a picker already open the new request is dropped: the modeless entry point then does
    // nothing and the modal one returns 0.
    if (FindOpenWindow(TSelEnshTypeF::WindowKind, 0) > 0)
        return nullptr;
    auto *picker = TOxalFormF::CreateSDI<TSelEnshTypeF>(TSelEnshTypeF::WindowKind, 0, false);
    if (!picker)
        return nullptr;
    // The caller is recorded before the window is shown, since DoSelectLExecute() notifies it
    // through CallBackWind. A null caller is allowed: the kind stays 0 and no notification is
    // sent.
    picker->CallBackWind = caller;
    picker->CallBackWindKind = caller ? caller->internWindKind : 0;
    picker->Init_Form_Once(caption);
    return picker;
}

} // namespace

TSelEnshTypeF::TSelEnshTypeF(QWidget *parent)
    : TVell_FormF(parent)
    , VT(new TOxalDataSet(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
{
    bool_FreeAfterUse = true;
    VT->setObjectName(u"VT"_s);
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Gr1, 1);
    DoSelectL = Vell_AddWindowAction(this, "DoSelectL", u"Επιλογή"_s, QKeySequence(Qt::Key_Return));
    DoSelectL->setToolTip(u"Επιλογή Τρέχοντος Είδους Ενσήμων"_s);
    DoExpandAllL = Vell_AddWindowAction(this, "DoExpandAllL", u"Ανάπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Plus));
    DoCollapseAllL =
        Vell_AddWindowAction(this, "DoCollapseAllL", u"Σύμπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Minus));
    DoFlatL = Vell_AddWindowAction(this, "DoFlatL", u"Κατάργηση Ομαδοποιήσεων"_s, QKeySequence(Qt::CTRL | Qt::Key_J));
    DoExitL = Vell_AddWindowAction(this, "DoExitL", u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    connect(DoSelectL, &QAction::triggered, this, &TSelEnshTypeF::DoSelectLExecute);
    connect(DoExpandAllL, &QAction::triggered, this, &TSelEnshTypeF::DoExpandAllLExecute);
    connect(DoCollapseAllL, &QAction::triggered, this, &TSelEnshTypeF::DoCollapseAllLExecute);
    connect(DoFlatL, &QAction::triggered, this, &TSelEnshTypeF::DoFlatLExecute);
    connect(DoExitL, &QAction::triggered, this, &TSelEnshTypeF::DoExitLExecute);
    // A double click and Enter on a row both activate it.
    connect(View1->table(), &QAbstractItemView::activated, this, &TSelEnshTypeF::DoSelectLExecute);
    resize(560, 420);
}

QString TSelEnshTypeF::LayoutFile() const
{
    // The file name is appended as it is, so Private_Path has to bring its own trailing separator.
    // Without Appl_Info or its FilesInfo the path is empty, and both restoring and storing the
    // layout receive that empty path.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + SelEnshLayoutFile : QString();
}

void TSelEnshTypeF::Init_Form_Once(const QString &Caption)
{
    SetBasCaption(Caption);
    // The section is named before the position and size are read, and it stays set for
    // FormClose(), which writes them back.
    IniSection = SelEnshSection;
    ReadPosSize_FromIni();
    // The grid works on VT and not on the globals' table, so moving through the rows here does not
    // move that table's current row.
    if (TVellGlobF *globals = Vell_GlobalsForm())
        VT->copyFrom(*globals->EnshmaTypesT);
    // Without a globals form nothing is copied, so VT may still be closed at this point and is
    // opened before the grid gets it.
    if (!VT->isActive())
        VT->open();
    Init_CxGrids({Gr1}, false);
    View1->setDataSet(VT);
    const QStringList hidden{u"ENSHTY_UDESCR"_s, u"ENSHTY_SDESCR"_s};
    Create_cxView_Fields(View1, &hidden, {}, true);
    // The grid is there only for choosing a row, so every way of changing the data through it is
    // switched off.
    View1->setEditing(false);
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    View1->setCellSelection(false);
    // The stored layout is applied after the columns have been created, because it needs columns
    // to act on.
    ReStore_TableViewLayout(View1, LayoutFile(), SelEnshViewName);
    VT->first();
    Vell_FocusAfterShow(View1->table());
}

void TSelEnshTypeF::DoSelectLExecute()
{
    // Without a current row there is nothing to hand over; the window stays open, and Var_Arr and
    // ModalResult keep their values.
    if (!VT->isActive() || VT->isEmpty() || !Appl_Info)
        return;
    // Slots 0, 1 and 2 carry the ID, value and category. Other code uses the same array
    // (userFieldUsed() reads slot 1 after its lookup), so a caller should take the values out
    // before making further calls.
    Appl_Info->Var_Arr[0] = VT->fieldByName(u"ENSHTY_ID"_s).asInteger();
    Appl_Info->Var_Arr[1] = VT->fieldByName(u"ENSHTY_VALUE"_s).asFloat();
    Appl_Info->Var_Arr[2] = VT->fieldByName(u"ENSHTY_CATEG"_s).asInteger();
    ModalResult = 1;
    // The callback comes last, so that the caller's handler already finds the three slots and
    // ModalResult filled in.
    if (CallBackWind)
        CallBackWind->CallBack(this, WindowKind, nullptr);
}

void TSelEnshTypeF::DoExpandAllLExecute()
{
    FullExpand_cxView(View1);
}

void TSelEnshTypeF::DoCollapseAllLExecute()
{
    FullCollapse_cxView(View1);
}

void TSelEnshTypeF::DoFlatLExecute()
{
    Oxal_MakeView_Flat(View1);
}

void TSelEnshTypeF::DoExitLExecute()
{
    CloseWindow();
}

void TSelEnshTypeF::FormClose(TOxalCloseAction &Action)
{
    // Size and layout are stored on closing whether or not a row was chosen, and before the base
    // class handles the close.
    WritePosSize_ToIni();
    Store_TableViewLayout(View1, LayoutFile(), SelEnshViewName);
    TVell_FormF::FormClose(Action);
}

void Vell_ShowSelEnshType(const QString &Caption, TOxalFormF *Caller)
{
    // This returns without waiting for a choice; the caller learns of it through CallBack().
    if (TSelEnshTypeF *picker = newPicker(Caption, Caller))
        picker->show();
}

int Vell_ShowSelEnshTypeModal(const QString &Caption, TOxalFormF *Caller)
{
    TSelEnshTypeF *picker = newPicker(Caption, Caller);
    // The 0 returned when no picker could be made differs from the 1 that DoSelectLExecute() puts
    // into ModalResult for a choice.
    if (!picker)
        return 0;
    picker->SetDialogFrame();
    return picker->ShowModal();
}
