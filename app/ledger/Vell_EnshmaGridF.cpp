/*
 * Runs one statement into one grid and keeps the grid's look between openings. A derived window
 * hands its SQL to OpenQuery, which leaves it in VQ so that RunQuery can run it again. The first
 * run that succeeds sets m_gridReady, makes the columns through SetUpColumns and then lays the
 * stored layout over them; later runs keep the columns as they stand.
 */
#include "Vell_EnshmaGridF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_ApplInfo.h>
#include <Oxal_WrappingToolBar.h>

#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEnshmaGridF::TEnshmaGridF(const QString &layoutFile, QWidget *parent, const QString &viewName)
    : TVell_FormF(parent)
    , VQ(new TOxalKbmClientQuery(this))
    , Tools(new TOxalWrappingToolBar(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , Body(new QVBoxLayout(this))
    , m_layoutFile(layoutFile)
    , m_viewName(viewName)
{
    VQ->setObjectName(u"VQ"_s);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(m_viewName);
    Gr1->addView(View1);
    ToExportGrid = Gr1;
    Body->setContentsMargins(4, 4, 4, 4);
    Body->addWidget(Tools);
    Body->addWidget(Gr1, 1);
}

QString TEnshmaGridF::LayoutFile() const
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + m_layoutFile : QString();
}

bool TEnshmaGridF::OpenQuery(const QString &sql)
{
    VQ->setSQL(sql);
    return RunQuery();
}

bool TEnshmaGridF::RunQuery()
{
    try {
        VQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"&ΟΚ"_s}, 1);
        return false;
    }
    View1->setDataSet(VQ);
    if (!m_gridReady) {
        m_gridReady = true;
        SetUpColumns();
        // The stored layout needs columns to apply to, so it is read after SetUpColumns.
        ReStore_TableViewLayout(View1, LayoutFile(), m_viewName);
    }
    return true;
}

void TEnshmaGridF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // Without a successful run the view has no columns yet, and storing it would replace the kept
    // layout with an empty one.
    if (m_gridReady)
        Store_TableViewLayout(View1, LayoutFile(), m_viewName);
    TVell_FormF::FormClose(Action);
}
