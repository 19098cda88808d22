/*
 * A list window that shows a query's rows in a grid and opens cards from it. The constructor
 * builds the tools and an empty grid; Prepare then sets the caption and settings section and does
 * the first reading. Get_Data serves that reading, the refresh tool and the reload message alike,
 * and the first one that succeeds also creates the columns, which need the opened data. On
 * closing, the window's position and the grid's layout are stored.
 */
#include "Vell_KthmaRepListF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_cxColumnLook.h>
#include <Oxal_ServerError.h>
#include <Vell_ApplInfo.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QTableView>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Serves as the view's object name and as the key its layout is stored and restored under; with
// another name, layouts already stored would not be found.
const QString KthmaListViewName = u"View1"_s;

// The columns of a representative under the captions of the declaration's
// boxes 31 to 44 and of the record's history.
constexpr TKthmaRepListF::TListColumn KthmaListCaptions[] = {
    {u"VC_PERIG", u"Κατ/μα", u""},
    {u"KTHMA_ANTI_ID", u"ID", u""},
    {u"KTHMA_ANTI_A_31", u"Επώνυμο", u""},
    {u"KTHMA_ANTI_A_32", u"Όνομα", u""},
    {u"KTHMA_ANTI_A_33", u"Επώνυμο Πατρός", u""},
    {u"KTHMA_ANTI_A_34", u"Όνομα Πατρός", u""},
    {u"KTHMA_ANTI_A_35", u"Οδός", u""},
    {u"KTHMA_ANTI_A_36", u"Νο", u""},
    {u"KTHMA_ANTI_A_37", u"ΤΚ", u""},
    {u"KTHMA_ANTI_A_38", u"ΟΤΑ", u""},
    {u"KTHMA_ANTI_A_39", u"Νομός", u""},
    {u"KTHMA_ANTI_A_40", u"Χώρα", u""},
    {u"KTHMA_ANTI_A_41", u"Τηλέφωνο", u""},
    {u"KTHMA_ANTI_A_42", u"Κινητό", u""},
    {u"KTHMA_ANTI_A_43", u"Φαξ", u""},
    {u"KTHMA_ANTI_A_44", u"Email", u""},
    {u"KTHMA_ANTI_WHEN_INS", u"Εισαγωγή", u""},
    {u"KTHMA_ANTI_WHEN_UPD", u"Τελ.Ενημ.", u""},
    {u"KTHMA_ANTI_USER_INS", u"Χειρ.Εισαγ.", u""},
    {u"KTHMA_ANTI_USER_UPD", u"Χειρ.Τελ.Εν.", u""},
};

} // namespace

// No data is read here: the query gets its text only in Get_Data, so the window stays empty until
// Prepare is called.
TKthmaRepListF::TKthmaRepListF(const QString &layoutFile, QWidget *parent)
    : TVell_FormF(parent)
    , VQ(new TOxalKbmClientQuery(this))
    , Tools(new TOxalWrappingToolBar(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , m_layoutFile(layoutFile)
{
    VQ->setObjectName(u"VQ"_s);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(KthmaListViewName);
    Gr1->addView(View1);
    // Set so that the window's export works on this grid.
    ToExportGrid = Gr1;
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(Tools);
    body->addWidget(Gr1, 1);
    ReloadL = AddTool(u"ReloadL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5), [this] { Get_Data(); });
    EditCardL = AddTool(u"EditCardL"_s, QString(), {}, [this] { EditCardLExecute(); });
    AddTool(u"ExpandL"_s, u"Ανάπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Plus), [this] { FullExpand_cxView(View1); });
    AddTool(u"CollapseL"_s, u"Σύμπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Minus),
            [this] { FullCollapse_cxView(View1); });
    AddTool(u"FlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, QKeySequence(Qt::CTRL | Qt::Key_J),
            [this] { Oxal_MakeView_Flat(View1); });
    AddTool(u"BestFitL"_s, u"Άριστο Πλάτος Στηλών"_s, {}, [this] {
        for (int column = 0; column < View1->columnCount(); ++column)
            View1->applyBestFit(column);
    });
    AddTool(u"ExportL"_s, u"Εξαγωγή"_s, {}, [this] { DoExportViewLExecute(); });
    ExitL = AddTool(u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape), [this] { CloseWindow(); });
    View1->setMultiSelect(true);
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { EditCardLExecute(); });
    resize(900, 480);
}

QAction *TKthmaRepListF::AddTool(const QString &name, const QString &caption, const QKeySequence &key,
                                 std::function<void()> work)
{
    QAction *action = Vell_AddToolAction(this, Tools, name, caption, std::move(work));
    // An empty key sequence leaves the tool without a shortcut.
    action->setShortcut(key);
    return action;
}

// Empty when the program's information is not set up. The file name is appended directly, so the
// private path must end with its separator.
QString TKthmaRepListF::LayoutFile() const
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + m_layoutFile : QString();
}

void TKthmaRepListF::Prepare(const QString &caption, const QString &section)
{
    SetBasCaption(caption);
    // Must precede the reading of position and size, which come from this section.
    IniSection = section;
    // After the window's creation steps, which start it deaf.
    AcceptMessages = true;
    ReadPosSize_FromIni();
    Init_CxGrids({Gr1}, false);
    // The result is not used: when the server refuses, the window stays open without rows and the
    // refresh tool can try again.
    Get_Data();
}

// The statement is asked for anew at each reading, so a change in what DataSql returns takes
// effect at the next refresh. On a refusal the message is shown, the reading is not counted and
// the columns are not touched.
bool TKthmaRepListF::Get_Data()
{
    VQ->setSQL(DataSql());
    try {
        VQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
    ++m_readings;
    View1->setDataSet(VQ);
    // Tested after each successful reading, not only the first attempt, so a window whose first
    // reading failed still gets its columns later. Further readings keep the columns as the user
    // arranged them.
    if (!m_gridReady)
        setUpColumns();
    return true;
}

void TKthmaRepListF::setUpColumns()
{
    m_gridReady = true;
    const QStringList hidden = HiddenColumns();
    Create_cxView_Fields(View1, &hidden, {}, true);
    // A caption whose field is not in the data is passed over, so the table may list more fields
    // than the statement selects.
    for (const TListColumn &shown : Columns())
        if (TOxalGridColumn *column = View1->columnByFieldName(QString::fromUtf16(shown.field))) {
            column->caption = QString::fromUtf16(shown.caption);
            // An empty editor text means the column keeps its default look.
            if (*shown.editor)
                Oxal_cxUseItem(*column, QString::fromUtf16(shown.editor));
        }
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->editing = false;
    View1->columnsChanged();
    View1->setEditing(false);
    ColumnsReady();
    // Comes last, so the user's stored layout is applied to finished columns and overrides the
    // defaults set above.
    ReStore_TableViewLayout(View1, LayoutFile(), KthmaListViewName);
}

// The default captions. The span points into a constant array that lives as long as the program,
// so it may be kept by the caller.
std::span<const TKthmaRepListF::TListColumn> TKthmaRepListF::Columns() const
{
    return KthmaListCaptions;
}

void TKthmaRepListF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    if (wParam == ListsReload) {
        // Marked handled even if the reading fails. The second parameter is not looked at, so this
        // class reloads on each such message, whatever it carries.
        handled = true;
        Get_Data();
        return;
    }
    TVell_FormF::DoAcceptMsg(wParam, lParam, handled);
}

bool TKthmaRepListF::FormKeyDown(QKeyEvent *event)
{
    // Enter opens the card only while the table has the focus; elsewhere it keeps its usual
    // effect.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && View1->table()->hasFocus()) {
        EditCardLExecute();
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

void TKthmaRepListF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // Without columns there is no layout worth keeping, and storing one would replace the user's
    // saved layout after a session in which no reading succeeded.
    if (m_gridReady)
        Store_TableViewLayout(View1, LayoutFile(), KthmaListViewName);
    TVell_FormF::FormClose(Action);
}
