/*
 * Common behaviour for the program's grid windows: an optional flat look, a hook for report menu
 * items, final keys for new rows and export texts for grid columns. The look is set up in the
 * constructor, switched on in Create_2ndstep if wanted, and switched off in FormClose before the
 * base class closes the window. Key assignment and the export toggle do not depend on that
 * sequence; they work on the dataset or grid they are given.
 */
#include "Vell_FormF.h"

#include "Vell_ControlsPause.h"

#include <OxalGlobals.h>
#include <OxalStyle.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_HostLib.h>
#include <Oxal_UCSet.h>

#include <QAction>
#include <QFont>
#include <QList>

using namespace Qt::StringLiterals;

namespace {

constexpr int formLastOldWindowsCode = 5009;

// A negative key marks a row that has not yet received its final number; a null key does not count
// as new and is left alone.
bool formIsNewKey(const TOxalField &key)
{
    return !key.isNull() && key.asInteger() < 0;
}

// The rows whose key is negative, in dataset order.
QList<TOxalBookmark> formNewRows(TOxalDataSet &dataSet, const TOxalField &key)
{
    // Bookmarks are gathered before a key is changed, because writing keys during the walk could
    // move rows in a table ordered by them and make the walk skip or repeat some.
    QList<TOxalBookmark> rows;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        if (formIsNewKey(key))
            rows.append(dataSet.bookmark());
    return rows;
}

// The data texts that exports write, by editor.
struct TVellExportText
{
    QStringView editor;
    TVell_FormF::TextHandler data;
};

// Names are compared exactly, including case, with the column's repository item; an editor that is
// not listed here keeps its hook when the texts are toggled.
const TVellExportText formExportTexts[] = {
    {u"ZephTreeVarCAtegEd", &TVell_FormF::cxZephTreeVarCategEd_TableView_GetDataText},
    {u"UserNameEd", &TOxalcxFormF::cxUserNameEd_TableView_GetDataText},
    {u"EnTypeEd", &TVell_FormF::cxEnTypeEd_TableView_GetDataText},
    {u"TreeKod2ndLevelEd", &TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetDataText},
    {u"LgTypeEd", &TVell_FormF::cxLgTypeEd_TableView_GetDataText},
    {u"MplEd", &TVell_FormF::cxMplEd_TableView_GetDataText},
    {u"LgPeriodEd", &TVell_FormF::cxLgPeriodEd_TableView_GetDataText},
    {u"LgDocCategEd", &TVell_FormF::cxLgDocCategEd_TableView_GetDataText},
};

} // namespace

bool Vell_FlatLookWanted(int windowsVersionCode, int painterTag)
{
    // The limit itself still counts as old; a nonzero tag turns the look off whatever the version.
    return windowsVersionCode <= formLastOldWindowsCode && painterTag == 0;
}

TVell_FormF::TVell_FormF(QWidget *parent)
    : TOxalcxGridFormF(parent)
    , KeshStyle1(new TOxalStyle(this))
{
    buildFlatLook();
}

TVell_FormF::~TVell_FormF() = default;

void TVell_FormF::buildFlatLook()
{
    KeshStyle1->setObjectName(u"KeshStyle1"_s);
    TOxalXPSet &settings = *KeshStyle1->XPSettings();
    QFont font(u"Tahoma"_s);
    font.setPixelSize(11);
    settings.SetFont(font);
    settings.SetDimLevel(20);
    settings.SetGrayLevel(10);
    settings.IconWidth = 24;
    settings.UseSystemColors = true;
    // The enum members are bit positions and not masks, so each must be shifted before being
    // combined: member 3 stands for the value 8.
    auto bit = [](int member) { return quint32(1) << member; };
    settings.XPContainers = TOxalXPContainers(bit(xccForm) | bit(xccToolbar) | bit(xccPanel) | bit(xccGroupBox)
                                              | bit(xccTabSheet));
    settings.XPControls = bit(xcToolbar) | bit(xcPanel) | bit(xcGroupBox) | bit(xcPopupMenu) | bit(xcEdit)
                          | bit(xcMemo) | bit(xcCheckBox) | bit(xcRadioButton) | bit(xcButton);
}

void TVell_FormF::Create_2ndstep()
{
    TOxalcxGridFormF::Create_2ndstep();
    FRT_XLS_Template.clear();
    FRT_XLS_ExpPath.clear();
    // The tag is read here and not in the constructor, so a value set on the style in between
    // still counts; a tag that was never set reads as 0 and permits the look.
    if (Vell_FlatLookWanted(Oxal_WindowsVersionCode(), KeshStyle1->property("Tag").toInt()))
        KeshStyle1->SetActive(true);
}

void TVell_FormF::FormClose(TOxalCloseAction &Action)
{
    if (KeshStyle1->Active())
        KeshStyle1->SetActive(false);
    TOxalcxGridFormF::FormClose(Action);
}

// The framework's rule is the product's: a busy window refuses, a changed one
// asks, and a window that closes gets its toggled width and height back.
void TVell_FormF::FormCloseQuery(bool &CanClose)
{
    TOxalcxGridFormF::FormCloseQuery(CanClose);
}

void TVell_FormF::FRT_EventHandler(QObject *) {}

void TVell_FormF::Set_RT_MenuItemOnClick(QAction *Sender)
{
    if (!Sender)
        return;
    // Passing the form as context ends the connection when the form is destroyed. Calling this
    // twice for one action connects it twice, and the handler then runs twice per click.
    connect(Sender, &QAction::triggered, this, [this, Sender] { FRT_EventHandler(Sender); });
}

bool TVell_FormF::PrepareNewRecs(TOxalDataSet *ADataSet, const QString &SeqName, const QString &pkfldname)
{
    if (!ADataSet)
        return false;
    TVell_ControlsPause controlsOff(*ADataSet);
    const TOxalField &key = ADataSet->fieldByName(pkfldname);
    const QList<TOxalBookmark> rows = formNewRows(*ADataSet, key);
    // Nothing to number counts as success, and no IDs are requested.
    if (rows.isEmpty())
        return true;
    TOxal_ClientKbm_DM *dataModule = Oxal_ApplDataModule();
    // The IDs for the whole set are requested in one call and handed out consecutively in dataset
    // order: with three new rows and a first ID of 501 they get 501, 502 and 503. On -1 no row has
    // been touched yet.
    const int first = dataModule ? dataModule->Get_NewRec_ID(SeqName, int(rows.size())) : -1;
    if (first == -1)
        return false;
    int next = first;
    for (const TOxalBookmark &row : rows) {
        ADataSet->gotoBookmark(row);
        ADataSet->edit();
        ADataSet->fieldByName(pkfldname).setValue(next++);
        ADataSet->post();
    }
    return true;
}

void TVell_FormF::Toggle_CxGridView_GetData(TOxalGrid *AGrid, bool OnOff)
{
    // Affects the active view alone, and does nothing without a grid or when that view is not a
    // database table view.
    auto *view = AGrid ? qobject_cast<TOxalGridDBTableView *>(AGrid->activeView()) : nullptr;
    if (!view)
        return;
    for (int i = 0; i < view->columnCount(); ++i) {
        TOxalGridColumn *column = view->column(i);
        const QString editor = column->repositoryItem ? column->repositoryItem->name() : QString();
        // Switching off assigns an empty hook, which also drops a hook set elsewhere on a listed
        // column; it does not bring back an earlier one.
        for (const TVellExportText &entry : formExportTexts)
            if (editor == entry.editor)
                column->onGetDataText =
                    OnOff ? TOxalGridColumn::TextHook(std::bind_front(entry.data, this)) : TOxalGridColumn::TextHook();
    }
}
