/*
 * Shows the calls of one phone record in a grid and lets the user change a single column,
 * TCD_REPLIED. Vell_ShowTelHistory prepares the window, ShowCalls sets the phone and the heading,
 * and readCalls opens the query and builds the columns the first time. Edits pass through two
 * stages: a post changes the dataset in memory and brings up the save button, and SaveBClick then
 * writes to the database. The grid's layout is restored when the columns are made and stored when
 * the window closes.
 */
#include "Vell_SingleTelHist.h"

#include "Vell_TelGridColumns.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString ViewName = u"View1"_s;
const QString EditableColumn = u"TCD_REPLIED"_s;

} // namespace

TATelHistF::TATelHistF(QWidget *parent)
    : TVell_FormF(parent)
    , InfoHTM(new QLabel(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , CallsQ(new TOxalKbmClientQuery(this))
    , SaveB(new QPushButton(u"ΚΑΤΑΓΡΑΦΗ"_s, this))
    , SB(new QStatusBar(this))
{
    InfoHTM->setObjectName(u"InfoHTM"_s);
    InfoHTM->setTextFormat(Qt::RichText);
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(ViewName);
    Gr1->addView(View1);
    View1->setCellSelection(true);
    CallsQ->setObjectName(u"CallsQ"_s);
    CallsQ->setTableName(u"T_COLL_TELCALLS_DONE"_s);
    CallsQ->setKeyFields(u"TCD_ID"_s);
    SaveB->setObjectName(u"SaveB"_s);
    // The button stays hidden until there is something to save; afterPost brings it up and
    // SaveBClick hides it again.
    SaveB->setVisible(false);
    SB->setObjectName(u"SB"_s);
    auto *top = new QHBoxLayout;
    top->addWidget(InfoHTM, 1);
    top->addWidget(SaveB);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Gr1, 1);
    layout->addWidget(SB);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({CallsQ});
    CallsQ->afterScroll = [this](TOxalDataSet &calls) { Vell_ShowCallState(*SB, calls); };
    // Runs when an edited row is posted to the dataset. The database still has the old value at
    // this point, so the window is marked as changed.
    CallsQ->afterPost = [this](TOxalDataSet &) {
        SaveB->setVisible(true);
        is_changed = true;
        Update_Caption();
    };
    connect(SaveB, &QPushButton::clicked, this, [this] { SaveBClick(); });
    SetClientSize(900, 420);
}

QString TATelHistF::layoutFile() const
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + u"SingleTelHistGridv3.ini"_s
                                             : QString();
}

void TATelHistF::ShowCalls(int PhoneID, int PersonID, const QString &Number, const QString &PersonName)
{
    // The ID must be set before readCalls, which binds it as the query's parameter and uses it
    // again after a refused save.
    CTE_ID = PhoneID;
    CTE_SYNALL = PersonID;
    Tel_Str = Number;
    Synall_Name = PersonName;
    readCalls();
    // The values fill the places in the order of the arg calls: phone ID, number, person ID, name.
    // Number and name are escaped because InfoHTM shows rich text; without a name only the number
    // appears.
    InfoHTM->setText(PersonName.isEmpty()
                         ? u" Τηλέφωνο: <b>%1</b>"_s.arg(Number.toHtmlEscaped())
                         : u" Τηλέφωνο: [%1] <b>%2</b><br> Καλούμενος: ( %3 )  %4"_s.arg(PhoneID)
                               .arg(Number.toHtmlEscaped())
                               .arg(PersonID)
                               .arg(PersonName.toHtmlEscaped()));
}

// The phone record travels as a parameter.
void TATelHistF::readCalls()
{
    // Runs at the first showing and again after a refused save, hence the close at the start and
    // the test that builds the columns just once.
    CallsQ->close();
    CallsQ->setSQL(QStringList{u"select tcd_id, tcd_inout,tcd_tel, tcd_when, tcd_originkind, tcd_user,  tcd_replied,  "_s,
                               u" tcd_call_kind,tcd_isdn_call,tcd_duration, tcd_result, tcd_duration_conn,"_s,
                               u"tcd_history"_s, u"from T_COLL_TELCALLS_DONE where TCD_TEL=? order by TCD_WHEN"_s});
    CallsQ->setParams({CTE_ID});
    CallsQ->OxalOpen();
    View1->setDataSet(CallsQ);
    if (!m_columnsMade)
        buildColumns();
    // Rows are ordered by TCD_WHEN, so the last one is the newest call and the user starts there.
    CallsQ->last();
    // With no call or a single one, last() has nowhere to move, so the status bar is filled
    // directly and does not depend on afterScroll.
    Vell_ShowCallState(*SB, *CallsQ);
}

void TATelHistF::buildColumns()
{
    m_columnsMade = true;
    const QStringList leftOut{u"TCD_ID"_s, u"CTE_ID"_s, u"TCD_TEL"_s};
    Create_cxView_Fields(View1, &leftOut, {}, true);
    for (int i = 0; i < View1->columnCount(); ++i) {
        TOxalGridColumn *column = View1->column(i);
        // The comparison ignores case because the select spells the field "tcd_replied" and the
        // constant is in capitals. Every other column can be neither edited nor given the focus.
        const bool editable = column->fieldName.compare(EditableColumn, Qt::CaseInsensitive) == 0;
        column->editing = editable;
        column->focusing = editable;
    }
    Vell_UseCallEditors(*View1);
    // The stored layout is applied to existing columns, so it has to come after they are created.
    ReStore_TableViewLayout(View1, layoutFile(), ViewName);
    View1->setEditing(true);
}

void TATelHistF::SaveBClick()
{
    // A row still being edited is posted first, or its change would miss the write. If the post is
    // refused, the method ends with the button and the changed mark left as they were.
    if (CallsQ->state() == TOxalDataSetState::Edit && !CallsQ->post())
        return;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm || !dm->SmartResolve({CallsQ})) {
        // Refused: the calls show again as the database keeps them.
        readCalls();
    }
    // Reached after a successful write and after a refused one: in both cases the grid no longer
    // holds unsaved changes.
    is_changed = false;
    Update_Caption();
    SaveB->setVisible(false);
}

void TATelHistF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // Without columns there is no layout worth keeping, and storing one would replace the user's
    // earlier layout.
    if (m_columnsMade)
        Store_TableViewLayout(View1, layoutFile(), ViewName);
    TVell_FormF::FormClose(Action);
}

void Vell_ShowTelHistory(int PhoneID, int PersonID, const QString &Number, const QString &PersonName)
{
    TOxalFormF *open = nullptr;
    // The phone's ID is the key, so each phone record has at most one history window.
    if (ShowOpenWindow(TATelHistF::WindowKind, PhoneID, open))
        return;
    auto *window = TOxalFormF::CreateSDI<TATelHistF>(TATelHistF::WindowKind, PhoneID, true);
    if (!window)
        return;
    window->IniSection = u"SINGLE_TEL_HIST"_s;
    window->ReadPosSize_FromIni();
    window->SetBasCaption(u"Ιστορικό Κλήσεων"_s);
    // The calls are read before ShowModal, which returns only when the window closes.
    window->ShowCalls(PhoneID, PersonID, Number, PersonName);
    window->ShowModal();
}
