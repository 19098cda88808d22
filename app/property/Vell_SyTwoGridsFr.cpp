/*
 * Lays out two grids, one above the other, over two queries that are fetched together for the
 * host's person. Load is the centre: it detaches the lower grid's cursor, lets the derived class
 * set the statements through Prepare_SQL, reads both queries and attaches the cursor again. The
 * lower grid shows DetailCopy, not DetailQ, so the filter narrows what is seen while DetailQ keeps
 * its rows. ApplyMasterFilter keeps the focused upper row's link value in m_masterValue, which the
 * filter compares with each lower row.
 */
#include "Vell_SyTwoGridsFr.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_SqlCursor.h>
#include <Vell_CasesPersonF.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QWidget *twoGridsTitled(const QString &caption, TOxalGrid *grid)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(caption, box);
    title->setStyleSheet(u"font-weight: bold;"_s);
    column->addWidget(title);
    column->addWidget(grid, 1);
    return box;
}

} // namespace

TVell_SyTwoGridsFr::TVell_SyTwoGridsFr(TVellCasesPersonF &host, const TVell_SyTwoGridsKind &kind)
    : TVell_PersonCardPage(host)
    , Kind(kind)
    , MasterQ(new TOxalKbmClientQuery(this))
    , DetailQ(new TOxalKbmClientQuery(this))
    , DetailCopy(new TOxalDataSet(this))
    , MasterGrid(new TOxalGrid)
    , DetailGrid(new TOxalGrid)
    , MasterView(new TOxalGridDBTableView)
    , DetailView(new TOxalGridDBTableView)
    , ToolBar(new TOxalWrappingToolBar(this))
{
    MasterQ->setObjectName(u"MasterQ"_s);
    DetailQ->setObjectName(u"DetailQ"_s);
    DetailCopy->setObjectName(u"DetailCopy"_s);
    MasterView->setObjectName(u"MasterView"_s);
    DetailView->setObjectName(u"DetailView"_s);
    MasterGrid->addView(MasterView);
    DetailGrid->addView(DetailView);
    MasterView->setDataSet(MasterQ);
    DetailView->setDataSet(DetailCopy);
    RefreshL = frameAction(u"RefreshL"_s, u"Ανανέωση από την Βάση"_s);
    MasterFilterL = frameAction(u"MasterFilterL"_s, u"Εμφάνιση ιδιοκτησιών μόνο επιλεγμένου ακινήτου"_s);
    MasterFilterL->setCheckable(true);
    GroupingL = frameAction(u"GroupingL"_s, u"Δυνατότητα Ομαδοποίησης Ιδιοκτησιών"_s);
    GroupingL->setCheckable(true);
    ToolBar->addActions({RefreshL, MasterFilterL, GroupingL});
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(twoGridsTitled(kind.MasterCaption, MasterGrid));
    splitter->addWidget(twoGridsTitled(kind.DetailCaption, DetailGrid));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(splitter, 1);
    connect(RefreshL, &QAction::triggered, this, &TVell_SyTwoGridsFr::Refresh_Frame);
    connect(MasterFilterL, &QAction::toggled, this, &TVell_SyTwoGridsFr::ApplyMasterFilter);
    connect(GroupingL, &QAction::toggled, this, [this](bool on) { DetailView->setGroupByBoxVisible(on); });
    // Moving in the upper grid matters to the lower one only while the filter is on; switching it
    // on later takes the link value afresh.
    connect(MasterQ, &TOxalDataSet::currentChanged, this, [this] {
        if (MasterFilterL->isChecked())
            ApplyMasterFilter();
    });
}

TVell_SyTwoGridsFr::~TVell_SyTwoGridsFr() = default;

QAction *TVell_SyTwoGridsFr::frameAction(const QString &name, const QString &caption, const QString &hint)
{
    QAction *action = Vell_AddToolAction(this, nullptr, name, caption);
    // Without a hint the caption serves as the tooltip.
    action->setToolTip(hint.isEmpty() ? caption : hint);
    return action;
}

void TVell_SyTwoGridsFr::Init_Frame()
{
    // Nothing is loaded in the constructor, because Prepare_SQL is pure virtual here and can reach
    // the derived class only once that is constructed.
    if (TOxal_ClientKbm_DM *dm = Host().DataModule())
        dm->Assign_Queries_WOrigin({MasterQ, DetailQ});
    Load();
}

void TVell_SyTwoGridsFr::Refresh_Frame()
{
    Load();
}

void TVell_SyTwoGridsFr::Load()
{
    const TOxalSqlCursor cursor;
    // The second cursor is released before DetailQ is closed, and attached again after the new
    // read.
    if (DetailCopy->isAttached())
        DetailCopy->detach();
    MasterQ->close();
    DetailQ->close();
    Prepare_SQL();
    if (TOxal_ClientKbm_DM *dm = Host().DataModule())
        dm->GetMulti({MasterQ, DetailQ});
    MasterQ->SetAllFieldsAsNoRequired();
    DetailQ->SetAllFieldsAsNoRequired();
    DetailCopy->attachTo(*DetailQ);
    DetailCopy->open();
    // An empty link value matches nothing, so with the filter on and no upper row the lower grid
    // is empty. Values are compared as text: with "57" above, only lower rows whose link reads
    // "57" pass.
    DetailCopy->setFilter([this](const TOxalDataSet &row) {
        return !m_masterValue.isEmpty() && row.fieldByName(Kind.DetailLink).asString() == m_masterValue;
    });
    // The views take the fields the read brought.
    MasterView->setDataSet(MasterQ);
    DetailView->setDataSet(DetailCopy);
    // Columns are made after the first read, when the fields are known, and kept on later
    // refreshes together with the user's layout.
    if (!m_columnsMade) {
        m_columnsMade = true;
        makeColumns(MasterView, Kind.MasterLayout);
        makeColumns(DetailView, Kind.DetailLayout);
    }
    // The upper query has been read anew, so the link value taken from the earlier rows has to be
    // replaced.
    ApplyMasterFilter();
}

// Read-only columns; the grid's cell selection and its insert button follow
// the card's rights, so that a user who may add sees where he would.
void TVell_SyTwoGridsFr::makeColumns(TOxalGridDBTableView *view, const QString &layout)
{
    Host().Create_cxView_Fields_v2(view, &Host().NoWantedFld, {}, true);
    for (int i = 0; i < view->columnCount(); ++i) {
        view->column(i)->editing = false;
        view->column(i)->focusing = false;
    }
    view->columnsChanged();
    // Restoring comes after the columns exist, as the layout is applied to them.
    ReStore_TableViewLayout(view, Host().TheGridIniName, layout);
    view->setCellSelection(CanUpdate);
    view->setEditing(CanUpdate);
    view->setDeleting(false);
    for (const int button : {TOxalGridNavigator::Insert, TOxalGridNavigator::Append})
        view->navigator()->setButtonEnabled(button, CanInsert);
}

void TVell_SyTwoGridsFr::ApplyMasterFilter()
{
    // A closed or empty upper query, a missing link column and a null link all end in an empty
    // value.
    const TOxalField *link = MasterQ->isActive() && !MasterQ->isEmpty() ? MasterQ->findField(Kind.MasterLink) : nullptr;
    m_masterValue = link && !link->isNull() ? link->asString() : QString();
    // The value above is stored even when the lower cursor is closed; only the filtering itself
    // needs it open.
    if (!DetailCopy->isActive())
        return;
    DetailCopy->setFiltered(MasterFilterL->isChecked());
    // The filter function stays the same while m_masterValue changes, so the rows have to be
    // tested again explicitly.
    DetailCopy->refreshFilter();
}

void TVell_SyTwoGridsFr::Close_Frame()
{
    // A page that was never loaded has no columns, and storing then would overwrite the saved
    // layouts with empty ones.
    if (!m_columnsMade)
        return;
    Store_TableViewLayout(MasterView, Host().TheGridIniName, Kind.MasterLayout);
    Store_TableViewLayout(DetailView, Host().TheGridIniName, Kind.DetailLayout);
}
