#include "Vell_AdminListF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QTableView>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TVell_AdminListF::TVell_AdminListF(const QString &KeyField, QWidget *parent)
    : TVell_FormF(parent)
    , VQ(new TOxalKbmClientQuery(this))
    , Grid1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , Buttons(new TOxalWrappingToolBar(this))
    , GridColumn(new QVBoxLayout)
{
    VQ->setObjectName(u"VQ"_s);
    VQ->setKeyFields(KeyField);
    Grid1->setObjectName(u"Grid1"_s);
    View1->setObjectName(u"View1"_s);
    Grid1->addView(View1);
    View1->setDataSet(VQ);
    View1->setEditing(false);
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    Buttons->setOrientation(Qt::Vertical);
    Buttons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    DoExitL = Vell_AddToolAction(this, Buttons, u"DoExitL"_s, u"Έξοδος"_s, [this] { CloseWindow(); });
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { RowChosen(); });
    connect(View1->table(), &QAbstractItemView::activated, this, [this] { RowChosen(); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Buttons);
    GridColumn->addWidget(Grid1, 1);
    layout->addLayout(GridColumn, 1);
    resize(560, 380);
}

QAction *TVell_AdminListF::AddListAction(const QString &name, const QString &caption, std::function<void()> run)
{
    return Vell_AddToolAction(this, Buttons, name, caption, std::move(run));
}

QString TVell_AdminListF::LayoutFile() const
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + m_layoutFile : m_layoutFile;
}

void TVell_AdminListF::Begin_Use(const QString &section, const QString &caption, const QString &layoutName,
                                 const QString &layoutFile)
{
    IniSection = section;
    m_layoutName = layoutName;
    m_layoutFile = layoutFile;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    ReadPosSize_FromIni();
    SetBasCaption(caption);
}

void TVell_AdminListF::Finish_Use(const std::function<void()> &firstRead)
{
    Init_CxGrids({Grid1}, false);
    firstRead();
    ReStore_TableViewLayout(View1, LayoutFile(), LayoutName());
    WidenToTheColumns();
}

// The list opens no narrower than its columns, a stored size included (the
// size it closed at before its columns had names), so that the departments
// and roles at its right read whole; the frame keeps it inside the workspace.
void TVell_AdminListF::WidenToTheColumns()
{
    QTableView *table = View1->table();
    const QHeaderView *columns = table->horizontalHeader();
    const QMargins margins = layout()->contentsMargins();
    int wanted = margins.left() + margins.right() + layout()->spacing() + Buttons->sizeHint().width()
                 + 2 * table->frameWidth() + table->verticalHeader()->sizeHint().width()
                 + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int section = 0; section < columns->count(); ++section)
        if (!columns->isSectionHidden(section))
            wanted += columns->sectionSize(section);
    if (wanted > width())
        SetClientSize(wanted, height());
}

void TVell_AdminListF::ReadRows(const QString &sql)
{
    TOxalWaitCursor waiting;
    VQ->close();
    VQ->setSQL(sql);
    VQ->OxalOpen();
    if (!ColumnsCreated) {
        Create_cxView_Fields(View1, nullptr, {}, true);
        ColumnsCreated = true;
    }
    RecCount = VQ->recordCount();
}

void TVell_AdminListF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    Store_TableViewLayout(View1, LayoutFile(), LayoutName());
    TVell_FormF::FormClose(Action);
}

bool Vell_BringListForward(int kind)
{
    TOxalFormF *open = Find_WindowForm(kind, 0);
    if (open)
        open->BringToFront();
    return open;
}
