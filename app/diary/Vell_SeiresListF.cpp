/*
 * Shows series above and the rows of the current one below, both from private copies of the
 * globals' cache. LoadFromCache replaces the two copies and sets a filter on the rows that asks
 * for the current series whenever it is evaluated, so moving in the upper table only needs a
 * filter refresh. Derived windows supply the kinds, the active flag and the columns through
 * virtual methods, so loading has to wait until construction is over. Init_AfterCreate reads the
 * saved position and lower height, and FormClose writes them back.
 */
#include "Vell_SeiresListF.h"

#include "Vell_DefASeira.h"
#include "Vell_SeiresCache.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Vell_ToolActions.h>
#include <VellGlobals.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QKeySequence>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

TOxalGridDBTableView *seiresView(TOxalGrid *grid, TOxalDataSet *rows, const QString &name)
{
    auto *view = new TOxalGridDBTableView;
    view->setObjectName(name);
    grid->addView(view);
    view->setDataSet(rows);
    view->setEditing(false);
    return view;
}

} // namespace

TVell_SeiresListF::TVell_SeiresListF(QWidget *parent)
    : TVell_FormF(parent)
    , SeriesT(new TOxalDataSet(this))
    , RowsT(new TOxalDataSet(this))
    , SeriesGrid(new TOxalGrid(this))
    , RowsGrid(new TOxalGrid(this))
    , Splitter(new QSplitter(Qt::Vertical, this))
    , Tools(new TOxalWrappingToolBar(this))
    , m_globals(Vell_GlobalsForm())
{
    SeriesT->setObjectName(u"SeriesT"_s);
    RowsT->setObjectName(u"RowsT"_s);
    SeriesGrid->setObjectName(u"SeriesGrid"_s);
    RowsGrid->setObjectName(u"RowsGrid"_s);
    SeriesView = seiresView(SeriesGrid, SeriesT, u"SeriesView"_s);
    RowsView = seiresView(RowsGrid, RowsT, u"RowsView"_s);
    Splitter->setObjectName(u"Splitter"_s);
    Tools->setObjectName(u"Tools"_s);
    Tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    RefreshL = AddTool(u"RefreshL"_s, u"Ανανέωση απο την Βάση"_s, QKeySequence(Qt::Key_F5),
                       &TVell_SeiresListF::LoadFromCache);
    // Esc closes every window already.
    ExitL = AddTool(u"ExitL"_s, u"Έξοδος"_s, {}, nullptr);
    // ExitL was made without a step, so its work is connected here.
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    // The rows are filtered first, so that an override of CurrentChanged already finds the new
    // series' rows.
    connect(SeriesT, &TOxalDataSet::currentChanged, this, [this] {
        filterRows();
        CurrentChanged();
    });
    connect(RowsT, &TOxalDataSet::currentChanged, this, [this] { CurrentChanged(); });
    resize(760, 560);
}

TVell_SeiresListF::~TVell_SeiresListF() = default;

QAction *TVell_SeiresListF::AddTool(const QString &name, const QString &caption, const QKeySequence &key,
                                    void (TVell_SeiresListF::*step)())
{
    // A null step becomes an empty std::function rather than a lambda that would call through a
    // null member pointer.
    QAction *action = Vell_AddToolAction(this, Tools, name, caption,
                                         step ? std::function<void()>([this, step] { (this->*step)(); })
                                              : std::function<void()>());
    action->setShortcut(key);
    return action;
}

void TVell_SeiresListF::Init_AfterCreate(const QString &section, const QString &layoutFile, const QString &splitKey)
{
    IniSection = section;
    m_splitKey = splitKey;
    can_be_maxed = true;
    AcceptMessages = true;
    TheGridIniName = Appl_Info ? Appl_Info->FilesInfo->Private_Path + layoutFile : QString();
    ReadPosSize_FromIni();
    // Read after the position, because the upper size is worked out from the restored height: with
    // a height of 560 and a stored 200 the sizes are 360 and 200. qMax keeps the upper size at 1
    // or more when the stored height exceeds the window's.
    const int lower = IniReadDefInteger(splitKey, 0);
    if (lower > 0)
        Splitter->setSizes({qMax(1, height() - lower), lower});
}

void TVell_SeiresListF::LoadFromCache()
{
    if (!m_globals)
        return;
    // Taken before copying, since the copy replaces the rows this ID is read from.
    const int current = CurrentSeriesID();
    // A table with no fields has never been filled, so BuildColumns runs on the first load only
    // and later loads keep the columns.
    const bool first = SeriesT->fieldCount() == 0;
    Vell_Copy_CachedSeries(*m_globals, KindMask(), ActiveOnly(), *SeriesT);
    Vell_Copy_CachedSeriesRows(*m_globals, *RowsT);
    RowsT->setFilter([this](const TOxalDataSet &rows) {
        return rows.fieldByName(u"PRODET_PROCESS"_s).asInteger() == CurrentSeriesID();
    });
    RowsT->setFiltered(true);
    if (first)
        BuildColumns();
    // Fails for 0 and for a series that has dropped out of the list, and then the first one
    // becomes current.
    if (!SelectSeries(current))
        SeriesT->first();
    // Repeated here whatever signals the copying gave, so the lower grid matches the series that
    // ended up current.
    filterRows();
    CurrentChanged();
}

void TVell_SeiresListF::filterRows()
{
    // The first load fills SeriesT before RowsT is opened, so a change of series can arrive while
    // there are no rows to filter.
    if (!RowsT->isActive())
        return;
    RowsT->refreshFilter();
    RowsT->first();
}

int TVell_SeiresListF::CurrentSeriesID() const
{
    if (!SeriesT->isActive() || SeriesT->isEmpty())
        return 0;
    return SeriesT->fieldByName(u"PRODEF_ID"_s).asInteger();
}

bool TVell_SeiresListF::SelectSeries(int seriesId)
{
    // 0 is the value CurrentSeriesID gives for no series, so it is refused without a search.
    return seriesId != 0 && SeriesT->isActive() && SeriesT->locate(u"PRODEF_ID"_s, seriesId);
}

void TVell_SeiresListF::ShowCardLExecute()
{
    if (const int id = CurrentSeriesID(); id != 0)
        TDefASeiraF::CreateSeiraCard(id);
}

void TVell_SeiresListF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    TVell_FormF::DoAcceptMsg(wParam, lParam, handled);
    if (wParam != VellMsg_SeriesReloaded)
        return;
    handled = true;
    LoadFromCache();
}

void TVell_SeiresListF::FormClose(TOxalCloseAction &Action)
{
    Custom_Store_Views();
    WritePosSize_ToIni();
    // Skipped when Init_AfterCreate gave no key or the splitter doesn't hold two panes; index 1 is
    // the lower pane's height.
    if (!m_splitKey.isEmpty() && Splitter->count() > 1)
        IniWriteInteger(m_splitKey, Splitter->sizes().value(1));
    TVell_FormF::FormClose(Action);
}
