/*
 * Shows a cached data set in a modal grid, where a double click picks a row, above two check boxes
 * whose state is kept between uses. Vell_SelectAltUserDefSet creates the window, copies the
 * caller's record into Int_AltInfo, calls init_form for settings, data and layout, and waits. The
 * record has to be in place before init_form, which looks for its SetID. The answer travels back
 * through Int_AltInfo while the window closes.
 */
#include "Vell_SelectAltUserDef.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <VellGlobals.h>

#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString altUserDefSection = u"SELECT_USERDEF_SET"_s;
const QString altUserDefViewName = u"View1"_s;
const QString altUserDefRememberKey = u"RememberSetOn"_s;
const QString altUserDefRegetKey = u"RegetDataOn"_s;

} // namespace

TSelect_AltUserDefF::TSelect_AltUserDefF(QWidget *parent)
    : TVell_FormF(parent)
    , AltM(new TOxalDataSet(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
{
    bool_FreeAfterUse = true;
    IniSection = altUserDefSection;
    AltM->setObjectName(u"AltM"_s);
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    auto *bottom = new QWidget(this);
    RememberSetOn = new QCheckBox(
        u"Καταγραφή του Set περιγραφών που θα επιλέγξετε, ως το default γιά τίς επόμενες εμφανίσεις του παραθύρου"_s,
        bottom);
    RememberSetOn->setObjectName(u"RememberSetOn"_s);
    RegetDataOn = new QCheckBox(
        u"Επανάληψη της Λήψης Δεδομένων από τήν βάση ώστε να προστεθούν ή αφαιρεθούν οι αναγκαίες στήλες"_s, bottom);
    RegetDataOn->setObjectName(u"RegetDataOn"_s);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->addWidget(RememberSetOn);
    bottomLayout->addWidget(RegetDataOn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Gr1, 1);
    layout->addWidget(bottom);
    DoExitL = new QAction(this);
    DoExitL->setObjectName(u"DoExitL"_s);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    // Lets Esc work while the focus is in a child such as the grid, not only on the window itself.
    DoExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(DoExitL);
    connect(DoExitL, &QAction::triggered, this, &TSelect_AltUserDefF::DoExitLExecute);
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, &TSelect_AltUserDefF::View1DblClick);
    resize(640, 360);
}

QString TSelect_AltUserDefF::LayoutFile() const
{
    // Both pointers are tested before the path is read; when either is null the file name is
    // empty.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + u"Select_AltUDSets.dat"_s
                                             : QString();
}

void TSelect_AltUserDefF::init_form()
{
    ReadPosSize_FromIni();
    RememberSetOn->setChecked(IniReadDefBool(altUserDefRememberKey, false));
    RegetDataOn->setChecked(IniReadDefBool(altUserDefRegetKey, false));
    // Without the globals form the data set stays unattached, and the opening below is skipped.
    if (TVellGlobF *globals = Vell_GlobalsForm())
        AltM->attachTo(*globals->UDSetsT);
    // The cursor opens only while the cached table itself is open.
    if (!AltM->isActive() && AltM->isAttached() && AltM->attachedSource()->isActive())
        AltM->open();
    Init_CxGrids({Gr1}, false);
    View1->setDataSet(AltM);
    Create_cxView_Fields(View1, nullptr, {}, true);
    // The grid serves for choosing only, so every way of changing rows through it is turned off.
    View1->setEditing(false);
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    View1->setCellSelection(false);
    View1->setGroupByBoxVisible(false);
    // Done after the columns are created and the options set, so that the user's stored layout is
    // applied last.
    ReStore_TableViewLayout(View1, LayoutFile(), altUserDefViewName);
    // Starts on the set the caller has now; if that ID is not found, the cursor goes to the first
    // row.
    if (AltM->isActive() && !AltM->locate(u"UDS_ID"_s, Int_AltInfo.SetID))
        AltM->first();
    SetBasCaption(u"Επιλογή Περιγραφών γιά Οριζόμενα πεδία Υποθέσεων"_s);
}

void TSelect_AltUserDefF::View1DblClick()
{
    // With no row to take, the double click is ignored and the window stays open.
    if (!AltM->isActive() || AltM->isEmpty())
        return;
    // The answer is complete before CloseWindow is called, because the caller's copy is taken
    // during the closing.
    Int_AltInfo.SetID = AltM->fieldByName(u"UDS_ID"_s).asInteger();
    Int_AltInfo.RememberSetOn = RememberSetOn->isChecked();
    Int_AltInfo.ForceRegetDataOn = RegetDataOn->isChecked();
    ModalResult = ResultOk;
    CloseWindow();
}

void TSelect_AltUserDefF::DoExitLExecute()
{
    ModalResult = ResultCancel;
    CloseWindow();
}

void TSelect_AltUserDefF::FormClose(TOxalCloseAction &Action)
{
    // Any closing without ResultOk is turned into a cancel, so that callers have just two results
    // to tell apart.
    if (ModalResult != ResultOk)
        ModalResult = ResultCancel;
    // Position, check boxes and grid layout are stored after a cancel as well as after a choice.
    WritePosSize_ToIni();
    iniWriteBool(altUserDefRememberKey, RememberSetOn->isChecked());
    iniWriteBool(altUserDefRegetKey, RegetDataOn->isChecked());
    Store_TableViewLayout(View1, LayoutFile(), altUserDefViewName);
    TVell_FormF::FormClose(Action);
}

bool Vell_SelectAltUserDefSet(TAlt_UDef_SetDescr &info)
{
    auto *picker = TOxalFormF::CreateSDI<TSelect_AltUserDefF>(TSelect_AltUserDefF::WindowKind, 0, false);
    if (!picker)
        return false;
    picker->Int_AltInfo = info;
    picker->init_form();
    // The closing handler writes to this local by reference; it is still alive then, because
    // ShowModal waits inside this function.
    TAlt_UDef_SetDescr chosen;
    // The window frees itself on closing: its answer is copied while it closes.
    QObject::connect(picker, &TOxalFormF::closedForModal, picker, [picker, &chosen] { chosen = picker->Int_AltInfo; });
    if (picker->ShowModal() != TSelect_AltUserDefF::ResultOk)
        return false;
    info = chosen;
    return true;
}
