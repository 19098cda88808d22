/*
 * Shows the list of action series above or beside their rows, on the single tab of a
 * one-per-client window. Loading, the toolbar and the opening of a card come from the base list;
 * this class adds its two leading actions, its columns and the Enter key. Vell_ShowDefSeires
 * drives the start in a fixed order: create, name the views, initialise, load, show. New and
 * existing series are edited in the separate card, never here.
 */
#include "Vell_DefSeires.h"

#include "Vell_DefASeira.h"

#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_WindLib.h>

#include <QAction>
#include <QKeyEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TDefSeiresF::TDefSeiresF(QWidget *parent)
    : TVell_SeiresListF(parent)
    , Pages(new QTabWidget(this))
{
    Pages->setObjectName(u"Pages"_s);
    NewL = AddTool(u"NewL"_s, u"Νέα"_s, {}, nullptr);
    // AddTool is given no handler because NewLExecute belongs to this class, while the handler
    // passed for OpenL is a member of the base list; the connection is made by hand instead.
    connect(NewL, &QAction::triggered, this, &TDefSeiresF::NewLExecute);
    NewL->setToolTip(u"Νέα Ακολουθία Ενεργειών"_s);
    OpenL = AddTool(u"OpenL"_s, u"Άνοιγμα"_s, {}, &TVell_SeiresListF::ShowCardLExecute);
    // Both actions go in front of RefreshL, new first, whatever order AddTool left them in.
    Tools->insertActions(RefreshL, {NewL, OpenL});
    connect(SeriesView->table(), &QTableView::doubleClicked, this, [this] { ShowCardLExecute(); });
    auto *page = new QWidget(Pages);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    Splitter->addWidget(SeriesGrid);
    Splitter->addWidget(RowsGrid);
    pageLayout->addWidget(Splitter);
    Pages->addTab(page, u"Ακολουθίες Ενεργειών"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Tools);
    layout->addWidget(Pages, 1);
}

TDefSeiresF::~TDefSeiresF() = default;

void TDefSeiresF::Init_Language()
{
    TVell_SeiresListF::Init_Language();
    SetBasCaption(u"Ακολουθίες Ενεργειών"_s);
}

void TDefSeiresF::NewLExecute()
{
    Vell_ShowNewSeiraCard(TVell_OneRecF::NewRecordID, TDefASeiraF::ActionSeriesKind);
}

void TDefSeiresF::BuildColumns()
{
    Create_cxView_Fields(SeriesView, nullptr, {}, false);
    // Hiding works on columns that Create_cxView_Fields has just made, and the stored layout comes
    // last so that it is applied over these defaults.
    SetHidden_cxView_Fields(SeriesView, {u"PRODEF_ATTR"_s, u"PRODEF_ENTRYENTYPE"_s, u"PRODEF_CATEG"_s}, true);
    Create_cxView_Fields(RowsView, nullptr, {}, false);
    SetHidden_cxView_Fields(RowsView, {u"PRODET_ATTR"_s, u"PRODET_CATEG"_s, u"PRODET_ID"_s, u"PRODET_PROCESS"_s}, true);
    Custom_ReStore_Views();
}

// Enter opens the current series, as a double click does.
bool TDefSeiresF::FormKeyDown(QKeyEvent *event)
{
    // Enter counts only while the series table has the focus; in the rows table or elsewhere it
    // goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SeriesView->table()->hasFocus()) {
        ShowCardLExecute();
        return true;
    }
    return TVell_SeiresListF::FormKeyDown(event);
}

void Vell_ShowDefSeires()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TDefSeiresF::WindowKind, 0, open))
        return;
    auto *form = TOxalFormF::CreateMDI<TDefSeiresF>(TDefSeiresF::WindowKind, 0, false, false);
    if (!form)
        return;
    // Views and names pair by position, SeriesView with PRODEF and RowsView with PRODET, so the
    // two lists must change together.
    form->SetViewArray({form->SeriesView, form->RowsView});
    form->SetViewNameArray({u"PRODEF"_s, u"PRODET"_s});
    form->Init_AfterCreate(u"SET_PRODEF"_s, u"SetProdef_Grid.ini"_s, u"SPLIT_HEIGHT"_s);
    form->LoadFromCache();
    form->show();
    form->BringToFront();
}
