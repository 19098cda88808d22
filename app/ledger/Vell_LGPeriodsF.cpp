// The periods window: its widgets, the rights of table 29, the rows copied
// from the cached periods with the status text above them, the refresh
// message, closing and the show routine.

#include "Vell_LGPeriodsF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString periodsSection = u"LG_PERIODS"_s;
const QString periodsLayoutFile = u"LgPeriods.dat"_s;
// Prefixes the column names and identifies the layout both on restoring and on storing, so the two
// must use the same text.
const QString periodsViewName = u"View1"_s;
const QString periodsNotDefined = u"Μη ορισθείσα"_s;
const QString periodsLockRefused = u"Η προστασία εγγραφής δεν διεγράφη!!!"_s;

// The Greek description of a cached period, or "not defined".
QString periodsCachedDescr(int id)
{
    // A missing globals form, a cache that is not open and an ID without a row all end in the same
    // text; statusText() passes 0 when it has no ledger info.
    const TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || !globals->LgPerT->isActive())
        return periodsNotDefined;
    const QVariant descr = globals->LgPerT->lookup(u"LGP_ID"_s, {id}, u"LGP_DESCR"_s);
    return descr.isNull() ? periodsNotDefined : descr.toString();
}

QString periodsDateText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toDate().toString(u"dd.MM.yyyy"_s);
}

} // namespace

// Builds the window empty: PerT is opened with its fields but no rows, so the grid can be bound
// before any period is read. Init_Form() must follow before the window is shown, since rights,
// saved layout and rows are set there.
TLGPeriodsF::TLGPeriodsF(QWidget *parent)
    : TVell_FormF(parent)
    , PerT(new TOxalDataSet(this))
    , ExecQ(new TOxalKbmClientQuery(this))
    , RecalcSP(new TOxalKbmClientSP(this))
    , Tools(new TOxalWrappingToolBar(this))
    , StateCaptionLab(new QLabel(u"Ισχύουσα Κατάσταση:"_s, this))
    , StatusLab(new TOxalHTMLabel(this))
    , Grid(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , PeriodsPM(new QMenu(this))
{
    IniSection = periodsSection;
    PerT->setObjectName(u"PerT"_s);
    PerT->addFields({{u"LGP_ID"_s, TOxalFieldType::Integer},
                     {u"LGP_DESCR"_s, TOxalFieldType::WideString, 60},
                     {u"LGP_EDESCR"_s, TOxalFieldType::WideString, 40},
                     {u"LGP_BEGDATE"_s, TOxalFieldType::Date},
                     {u"LGP_ENDDATE"_s, TOxalFieldType::Date},
                     {u"LGP_LOCKED"_s, TOxalFieldType::String, 1},
                     {u"_CALCLOCKED"_s, TOxalFieldType::Boolean, 0, 0, false, TOxalFieldKind::Calculated},
                     {u"ramstatus"_s, TOxalFieldType::Integer}});
    // Turns the stored lock flag into a Boolean for the check box column: "+" gives true, anything
    // else, an empty flag included, gives false.
    PerT->onCalcFields = [](TOxalDataSet &rows) {
        rows.fieldByName(u"_CALCLOCKED"_s).setBoolean(rows.fieldByName(u"LGP_LOCKED"_s).asString() == u"+"_s);
    };
    PerT->open();
    ExecQ->setObjectName(u"ExecQ"_s);
    RecalcSP->setObjectName(u"RecalcSP"_s);
    // Without the data module the window is still built, but ExecQ and RecalcSP are not assigned
    // to one.
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule()) {
        dm->Assign_Queries({ExecQ});
        dm->Assign_SP({RecalcSP});
    }
    buildTools();
    buildGrid();
    StateCaptionLab->setObjectName(u"StateCaptionLab"_s);
    StatusLab->setObjectName(u"StatusLab"_s);
    // The caption stays level with the status text however the window is sized.
    auto *status = new QHBoxLayout;
    status->addWidget(StateCaptionLab, 0, Qt::AlignVCenter);
    status->addWidget(StatusLab, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Tools);
    layout->addLayout(status);
    layout->addWidget(Grid, 1);
    resize(760, 420);
}

TLGPeriodsF::~TLGPeriodsF() = default;

void TLGPeriodsF::buildTools()
{
    Tools->setObjectName(u"Tools"_s);
    Tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    DoRecalcALLPeriodsL = Vell_AddToolAction(this, Tools, u"DoRecalcALLPeriodsL"_s, u"Επαν/σμός Υπολοίπων"_s,
                                             [this] { DoRecalcALLPeriodsLExecute(); });
    DoRecalcALLPeriodsL->setToolTip(u"Επαν/σμός Υπολοίπων ΟΛΩΝ των Περιόδων"_s);
    NewL = Vell_AddToolAction(this, Tools, u"NewL"_s, u"Νέα Περίοδος"_s, [this] { NewLExecute(); });
    LockL = Vell_AddToolAction(this, Tools, u"LockL"_s, u"Οριστικοποίηση"_s, [this] { LockLExecute(); });
    EditNameL = Vell_AddToolAction(this, Tools, u"EditNameL"_s, u"Αλλαγή ΜΟΝΟ του ΟΝΟΜΑΤΟΣ της περιόδου"_s,
                                   [this] { EditNameLExecute(); });
    KataxL = Vell_AddToolAction(this, Tools, u"KataxL"_s, u"Καταγραφή Αλλαγών"_s, [this] { KataxLExecute(); });
    KataxL->setShortcut(QKeySequence(Qt::Key_F12));
    // Hidden at the start; while it is hidden its F12 shortcut does not fire either.
    KataxL->setVisible(false);
    ExitL = Vell_AddToolAction(this, Tools, u"ExitL"_s, u"Έξοδος"_s, [this] { CloseWindow(); });
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    // The current and previous period's recalculation has no tool button:
    // it is offered, with the other one, in the list's menu.
    RecalcPeriodsL = PeriodsPM->addAction(u"Επαν/σμός Υπολοίπων Προηγούμενης & Τρέχουσας Περιόδου"_s);
    RecalcPeriodsL->setObjectName(u"RecalcPeriodsL"_s);
    // This action is made by the menu, not by Vell_AddToolAction(), so it is wired here and runs
    // through Oxal_GuardedRun() under its own text.
    connect(RecalcPeriodsL, &QAction::triggered, this, [this] {
        Oxal_GuardedRun(RecalcPeriodsL->text(), [this] { RecalcPeriodsLExecute(); });
    });
    // The same action object as on the toolbar, so its text and enabled state are common to both
    // places.
    PeriodsPM->addAction(DoRecalcALLPeriodsL);
}

void TLGPeriodsF::buildGrid()
{
    Grid->setObjectName(u"Grid"_s);
    View1->setObjectName(periodsViewName);
    Grid->addView(View1);
    ToExportGrid = Grid;
    m_lockedItem = new TOxalGridEditItem(TOxalGridEditItem::CheckBox, u"LockedEd"_s, this);
    m_lockedItem->setCheckValues(true, false, QVariant());
    m_lockedItem->setAlignment(Qt::AlignCenter);
    struct Column
    {
        QString field, caption;
        int width;
    };
    const QList<Column> columns = {{u"LGP_ID"_s, u"ID"_s, 45},
                                   {u"LGP_DESCR"_s, u"Περιγραφή"_s, 210},
                                   {u"LGP_EDESCR"_s, u"Αγγλική Περιγραφή"_s, 170},
                                   {u"LGP_BEGDATE"_s, u"Έναρξη"_s, 85},
                                   {u"LGP_ENDDATE"_s, u"Λήξη"_s, 85},
                                   {u"_CALCLOCKED"_s, u"Οριστικοποιημένη"_s, 120}};
    for (const Column &wanted : columns) {
        // View1 and LGP_ID, for example, give the column name View1LGP_ID.
        TOxalGridColumn *column = View1->createColumn(periodsViewName + wanted.field);
        column->fieldName = wanted.field;
        column->caption = wanted.caption;
        column->width = wanted.width;
        column->editing = false;
    }
    // Changes only the text shown; the column's value stays a date.
    for (const QString &date : {u"LGP_BEGDATE"_s, u"LGP_ENDDATE"_s})
        View1->columnByFieldName(date)->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value,
                                                               QString &text) { text = periodsDateText(value); };
    View1->columnByFieldName(u"_CALCLOCKED"_s)->repositoryItem = m_lockedItem;
    View1->columnsChanged();
    View1->setDataSet(PerT);
    // The cells take no typing, so a change to a period has to come through the window's actions.
    View1->setEditing(false);
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    // The grid emits the request signal only under this policy. The signal's point is relative to
    // the grid, while popup() wants screen coordinates.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PeriodsPM->popup(Grid->mapToGlobal(at)); });
}

QString TLGPeriodsF::LayoutFile() const
{
    // Both the application info and its file info may be absent; the path is then empty.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + periodsLayoutFile : QString();
}

void TLGPeriodsF::applyRights()
{
    bool remove = false;
    // Three of the rights land in the window's members; the fourth goes to a local that is not
    // used further, as the window has no delete action.
    Perm_GetRights(LogicTable, Can_Query, Can_Insert, Can_Update, remove);
    NewL->setVisible(Can_Insert);
    NewL->setEnabled(Can_Insert);
    // Locking is an update, which the server refuses without that right.
    LockL->setVisible(Can_Update);
    LockL->setEnabled(Can_Update);
    // Unlike the two above, this one stays visible and is only disabled without the right.
    EditNameL->setEnabled(Can_Update);
}

void TLGPeriodsF::Init_Form()
{
    SetBasCaption(u"Λογιστικές Περίοδοι"_s);
    ReadPosSize_FromIni();
    // The window starts with no lock held and no change pending; a lock period of 0 means none.
    LockWritten = false;
    m_newPeriod = {};
    m_lockPeriod = 0;
    applyRights();
    Init_CxGrids({Grid}, false);
    ReStore_TableViewLayout(View1, LayoutFile(), periodsViewName);
    Init_Tables();
}

void TLGPeriodsF::Init_Tables()
{
    // The grid is held still while the rows are replaced, so it does not follow each append and
    // post.
    PerT->disableControls();
    PerT->emptyTable();
    if (const TVellGlobF *globals = Vell_GlobalsForm(); globals && globals->LgPerT->isActive()) {
        const TOxalDataSet &cached = *globals->LgPerT;
        for (int row = 0; row < cached.recordCount(); ++row) {
            PerT->append();
            // Copied by name, so the cache may order its fields differently. _CALCLOCKED is left
            // out because onCalcFields derives it from LGP_LOCKED.
            for (const QString &name : {u"LGP_ID"_s, u"LGP_DESCR"_s, u"LGP_EDESCR"_s, u"LGP_BEGDATE"_s,
                                        u"LGP_ENDDATE"_s, u"LGP_LOCKED"_s})
                PerT->fieldByName(name).setValue(cached.valueAt(row, cached.fieldIndex(name)));
            // The 2 of RowLoaded marks a row as it came from the cache, apart from 1 for a new row
            // and 8 for a changed one.
            PerT->fieldByName(u"ramstatus"_s).setInteger(RowLoaded);
            PerT->post();
        }
    }
    PerT->first();
    PerT->enableControls();
    // Built again with the rows, as a reload may bring other period names. The minimum height then
    // follows the text, so that both lines fit.
    StatusLab->SetHTMLText({statusText()});
    StatusLab->setMinimumHeight(StatusLab->HTMLSize().height());
}

QString TLGPeriodsF::statusText() const
{
    const TVell_LGInfo *info = Vell_ApplInfo ? Vell_ApplInfo->LG_Info.get() : nullptr;
    const QString line = u"<IND x=\"100\">%1<IND x=\"280\"><b>%2</b>"_s;
    // The two-argument arg() fills both places in one pass, so a percent sign with a digit in a
    // description is not taken for a place. Descriptions are escaped because the label reads HTML.
    // Without ledger info the ID is 0, and unless the cache has such a row the text is
    // periodsNotDefined.
    return line.arg(u"Τρέχουσα Λογιστική Περίοδος: "_s, OxalHTMLEscape(periodsCachedDescr(info ? info->LG_Curr_Period : 0)))
           + u"<br>"_s
           + line.arg(u"Προηγούμενη Λογιστική Περίοδος: "_s,
                      OxalHTMLEscape(periodsCachedDescr(info ? info->LG_Prev_Period : 0)));
}

int TLGPeriodsF::FocusedPeriod() const
{
    return PerT->isEmpty() ? 0 : PerT->fieldByName(u"LGP_ID"_s).asInteger();
}

bool TLGPeriodsF::locatePeriod(int id)
{
    // 0 stands for no period and is turned away before the search.
    return id != 0 && PerT->locate(u"LGP_ID"_s, id);
}

// A change of another client re-reads the list, but never over a change of
// this window's that is still to be stored.
void TLGPeriodsF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    TVell_FormF::DoAcceptMsg(wParam, lParam, handled);
    if (wParam != ReloadMessage)
        return;
    // Marked as handled even when the reload is held back by a pending change.
    handled = true;
    if (!is_changed)
        Init_Tables();
}

void TLGPeriodsF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    Store_TableViewLayout(View1, LayoutFile(), periodsViewName);
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // The server's lock is given back only if this window took it. Any answer but 1 brings a
    // warning, yet closing goes on.
    if (LockWritten && dm && dm->Release_OneLogicTable(LogicTable) != 1)
        OxalMessageDlg(periodsLockRefused, mkWarning, {Oxal_MsgOKCaption()}, 1);
    // Cleared so that a second pass through here does not release the lock again.
    LockWritten = false;
    TVell_FormF::FormClose(Action);
}

void Vell_ShowLGPeriods()
{
    if (TOxalFormF *open = Find_WindowForm(TLGPeriodsF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<TLGPeriodsF>(TLGPeriodsF::WindowKind, 0, false, false);
    if (!form)
        return;
    form->Init_Form();
    // Set only after Init_Form(), when rights, layout and rows are in place, so a ReloadMessage
    // does not meet an unfilled window.
    form->AcceptMessages = true;
    form->show();
    form->BringToFront();
    form->Grid->setFocus();
}
