/*
 * Shows one real estate with the properties linked to it, and keeps the two in step when either
 * side changes. Opening reads RQ and PropsQ together, and Fill_Form puts them into the building
 * fields and the grid. Storing goes through Fill_KBMRec, which gives the record its key and points
 * the listed properties at it, and then through one write-back that ends with the keep-in-step
 * statement. A dropped property takes a shorter path: its link is written at once, without the
 * card's store. The source property of a new card steers reading and filling, so it must be set
 * before the card opens.
 */
#include "Vell_AReasF.h"

#include "Vell_BuildingFields.h"
#include "Vell_PropertyCardSupport.h"
#include "Vell_PropertyDrag.h"

#include <OxalGlobals.h>
#include <Oxal_Menus.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CatVarF.h>
#include <Vell_Routes.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString ReasLayoutFile = u"ONE_REAS_Grids.dat"_s;
// Serves both as the view's object name and as the key under which its layout is stored and
// restored, so the two must stay equal.
const QString ReasViewName = u"View1"_s;
const QString ReasCancel = u"Ά&κυρο"_s;

// The properties of the grid with their owners' names, by a condition on
// the properties.
QString propertiesSql(const QString &condition)
{
    // The left join keeps a property whose owner has no matching person, with an empty name. The
    // condition is appended as it stands; the callers build it from integers.
    return u"select prop_id, SY_LNAME||' '||SY_FNAME Sy_Name, prop_reas, prop_synall, prop_date, prop_type, "
           "prop_owntype, prop_ownpc, prop_landpc, prop_descr, prop_extcode1, prop_landreg, prop_landregstr, "
           "prop_extactioncode, prop_actioncode, prop_coll_sentdate, prop_status, prop_transferred, prop_cv_id, "
           "prop_cv_code, prop_user_ins, prop_user_upd, prop_when_ins, prop_when_upd, prop_when_lupd "
           "from T_PROPERTIES left join T_SYNALL on SY_ID=PROP_SYNALL where "_s +
           condition;
}

} // namespace

TVell_AReasF::TVell_AReasF(QWidget *parent)
    : TVell_OneRecF(parent)
    , PropsQ(new TOxalKbmClientQuery(this))
    , SourceQ(new TOxalKbmClientQuery(this))
    , StatementQ(new TOxalKbmClientQuery(this))
{
    PropsQ->setObjectName(u"PropsQ"_s);
    SourceQ->setObjectName(u"SourceQ"_s);
    StatementQ->setObjectName(u"StatementQ"_s);
    table_id = LockTable;
    PhysTable_prefix = u"REAS_"_s;
    IniSection = u"ONE_REAS"_s;
    DoPrintL->setVisible(false);
    Building = new TVell_BuildingFields(ClientArea());
    Building->setObjectName(u"Building"_s);
    OwnerCardL = RecToolBar->addAction(u"Κάρτα Κατόχου"_s);
    OwnerCardL->setObjectName(u"OwnerCardL"_s);
    PropsGrid = new TOxalGrid(ClientArea());
    PropsGrid->setObjectName(u"PropsGrid"_s);
    PropsView = new TOxalGridDBTableView;
    PropsView->setObjectName(ReasViewName);
    PropsGrid->addView(PropsView);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Building);
    layout->addWidget(new QLabel(u" Ιδιοκτησίες:"_s, ClientArea()));
    layout->addWidget(PropsGrid, 1);
    connect(Building, &TVell_BuildingFields::edited, this, [this](QObject *field) { Field_Edited(field); });
    connect(Building, &TVell_BuildingFields::kindClicked, this, [this] {
        // A disabled kind button still reports clicks through the signal, so the lock is checked
        // here. The picker's answer comes back through CallBack.
        if (!Building->KindB->isEnabled())
            return;
        Vell_SelectVarCateg(u"Επιλογή Είδους"_s, TVell_BuildingFields::KindList, this);
    });
    connect(OwnerCardL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(OwnerCardL->text(), [this] { OwnerCardLExecute(); }); });
    connect(DoEnterEditL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(DoEnterEditL->text(), [this] { EnterEditMode(); }); });
    // Without this Qt would deliver neither dragEnterEvent nor dropEvent to the card.
    setAcceptDrops(true);
    resize(720, 640);
}

QString TVell_AReasF::layoutFile() const
{
    // An empty name comes back when the application's file information is missing; otherwise the
    // file lies in the private path.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + ReasLayoutFile : QString();
}

QString TVell_AReasF::storedCaption(int id) const
{
    return u"[%1] Ακίνητο"_s.arg(id);
}

void TVell_AReasF::Open_Card()
{
    // Rights, captions and window size are settled before the base class opens the card.
    Perm_GetRights(RightsSelection, CanQuery, CanInsert, CanUpdate, CanDelete);
    Confirm_DelRec = u"Είσθε σίγουροι για την διαγραφή του Ακινήτου;"_s;
    LockRec_Descr = u"Ακίνητο: %1"_s.arg(rec_id.toInt());
    bas_caption = open_mode == ModeNew ? u"Νέο Ακίνητο"_s : storedCaption(rec_id.toInt());
    ReadPosSize_FromIni();
    TVell_OneRecF::Open_Card();
    // A card made from a property offers to store what it took at once.
    if (open_mode == ModeNew && m_sourceProperty > 0)
        Field_Edited(Building);
}

void TVell_AReasF::Prepare_Read()
{
    // The queries are bound to the data module before Open_Record sends them.
    if (TOxal_ClientKbm_DM *dm = DataModule())
        dm->Assign_Queries({PropsQ, SourceQ, StatementQ});
    RQ->setTableName(u"T_REAL_ESTATE"_s);
    RQ->setKeyFields(u"REAS_ID"_s);
    RQ->setSQL(u"select * from T_REAL_ESTATE where REAS_ID=%1"_s.arg(rec_id.toInt()));
    PropsQ->setTableName(u"T_PROPERTIES"_s);
    PropsQ->setKeyFields(u"PROP_ID"_s);
}

// The real estate and its properties in one request; a new card from a
// property reads that property instead, with its building.
void TVell_AReasF::Open_Record()
{
    const bool fromSource = open_mode == ModeNew && m_sourceProperty > 0;
    // The grid's query has two uses: the single source property for a card made from it, and
    // otherwise all properties linked to this real estate.
    PropsQ->setSQL(propertiesSql(fromSource ? u"PROP_ID=%1"_s.arg(m_sourceProperty)
                                            : u"PROP_REAS=%1"_s.arg(rec_id.toInt())));
    QList<TOxalKbmClientQuery *> reads{RQ, PropsQ};
    if (fromSource) {
        SourceQ->setSQL(u"select * from T_PROPERTIES where PROP_ID=%1"_s.arg(m_sourceProperty));
        reads.append(SourceQ);
    }
    DataModule()->GetMulti(reads);
    // Lets rows be posted with columns left empty, as a new record and the partly selected
    // property rows need.
    for (TOxalKbmClientQuery *query : reads)
        query->SetAllFieldsAsNoRequired();
}

void TVell_AReasF::Fill_Form()
{
    if (open_mode == ModeNew && m_sourceProperty > 0)
        fillFromSource();
    else
        Building->Fill(*RQ, PhysTable_prefix, true);
    // A new card has no row yet, so the creditor's ID and code are shown empty.
    const bool stored = RQ->isActive() && !RQ->isEmpty();
    Building->ShowCreditor(stored ? RQ->fieldByName(u"REAS_CV_ID"_s).asString() : QString(),
                           stored ? RQ->fieldByName(u"REAS_CV_CODE"_s).asString() : QString());
    // The columns are made on the first fill, when PropsQ is open and its fields are known; later
    // fills merely attach the dataset again.
    if (!m_gridReady)
        setUpGrid();
    PropsView->setDataSet(PropsQ);
    PropsQ->first();
}

// The property's building, not its ancillary area; the property itself is
// shown unlinked so that storing links it.
void TVell_AReasF::fillFromSource()
{
    Building->Fill(*SourceQ, u"PROP_"_s, false);
    if (PropsQ->isEmpty())
        return;
    PropsQ->first();
    PropsQ->edit();
    // Changes the card's copy, not the base. If the property was linked to 12 and the new real
    // estate gets 40, the row goes to 0 here and Fill_KBMRec later finds 0 unequal to 40 and
    // writes 40.
    PropsQ->fieldByName(u"PROP_REAS"_s).setInteger(0);
    PropsQ->post();
}

void TVell_AReasF::setUpGrid()
{
    // The flag also tells FormClose that there is a layout worth storing.
    m_gridReady = true;
    Init_CxGrids({PropsGrid}, false);
    PropsView->setDataSet(PropsQ);
    const QStringList hidden{u"PROP_REAS"_s};
    Create_cxView_Fields(PropsView, &hidden, {}, true);
    for (int i = 0; i < PropsView->columnCount(); ++i)
        PropsView->column(i)->editing = false;
    PropsView->columnsChanged();
    PropsView->setEditing(false);
    PropsView->setAppending(false);
    PropsView->setInserting(false);
    PropsView->setDeleting(false);
    // Comes after the columns exist, since the stored layout is applied to them.
    ReStore_TableViewLayout(PropsView, layoutFile(), ReasViewName);
}

void TVell_AReasF::LockFields(bool Lock)
{
    Building->SetLocked(Lock);
}

void TVell_AReasF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    // The picker leaves the chosen kind in the first slot of the shared exchange array, so it has
    // to be read here, before another window writes there.
    if (What == KindPickerAnswer)
        Building->SetKind(Appl_Info->Var_Arr[0].toInt());
    Field_Edited(W);
}

void TVell_AReasF::OwnerCardLExecute()
{
    // The person opened is the owner of the focused property; an empty list does nothing.
    if (PropsQ->isActive() && !PropsQ->isEmpty())
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(OwnerCardL->text(),
                                                      PropsQ->fieldByName(u"PROP_SYNALL"_s).asInteger());
}

void TVell_AReasF::DoStoreRecLExecute()
{
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res != 1)
        return;
    const int id = NewWritten_ID.toInt();
    RQ->SetOrigins_ByPrefix(u"T_REAL_ESTATE"_s, PhysTable_prefix);
    PropsQ->SetOrigins_ByPrefix(u"T_PROPERTIES"_s, u"PROP_"_s);
    // PropsQ carries the changed links, and StatementQ stands last so that the properties are
    // linked before their fields are brought into step.
    if (!Store_Rec({RQ, PropsQ, StatementQ}, storedCaption(id), true))
        return;
    // Cleared before Read_Data, so that Open_Record selects the properties by their link to this
    // real estate and no longer by the source's ID. A failed store returns earlier and keeps the
    // source.
    m_sourceProperty = 0;
    Read_Data();
    bas_caption = storedCaption(id);
    Update_Caption();
}

int TVell_AReasF::Fill_KBMRec()
{
    // Checked before Edit_RecordRow, so that a refused card draws no key.
    if (Building->Kind() == 0) {
        OxalInfoMessage(u"Ασυμπλήρωτο Είδος Περιουσιακού Στοιχείου!"_s);
        return 0;
    }
    const int user = DataModule()->LoggedInUserID();
    // Gives the row to write: an existing one, or one appended under a new key. NoID means that no
    // key could be had, and the store ends there.
    const TRecordRow row = Edit_RecordRow(u"GEN_REAS_ID"_s, u"REAS_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    if (row == TRecordRow::Appended)
        RQ->fieldByName(u"REAS_USER_INS"_s).setInteger(user);
    // Read after Edit_RecordRow, because a new card has its number from that point on.
    const int id = NewWritten_ID.toInt();
    LockRec_Descr = u"Ακίνητο: %1"_s.arg(id);
    Building->Write(*RQ, PhysTable_prefix);
    RQ->fieldByName(u"REAS_USER_UPD"_s).setInteger(user);
    RQ->fieldByName(u"REAS_WHEN_LUPD"_s).setDateTime(Vell_PropertyEmptyDate());
    if (!RQ->post()) {
        OxalMessageDlg(RQ->lastError(), mkWarning, {Oxal_MsgOKCaption()}, 1);
        RQ->cancel();
        return 0;
    }
    for (PropsQ->first(); !PropsQ->eof(); PropsQ->next()) {
        // Properties already linked stay untouched, so only new links enter the write-back.
        if (PropsQ->fieldByName(u"PROP_REAS"_s).asInteger() == id)
            continue;
        PropsQ->edit();
        PropsQ->fieldByName(u"PROP_REAS"_s).setInteger(id);
        PropsQ->post();
    }
    Vell_PrepareKeepInStep(*StatementQ, id, 2);
    return 1;
}

// Asks the base and not the grid, because properties may have been linked from elsewhere since the
// card was read. One linked property is enough to refuse.
bool TVell_AReasF::IsDeletionPermitted()
{
    TOxalKbmClientQuery count;
    DataModule()->Assign_Queries({&count});
    count.setSQL(u"select count(*) from T_PROPERTIES where PROP_REAS=%1"_s.arg(rec_id.toInt()));
    count.OxalOpen();
    const int properties = count.isEmpty() ? 0 : count.field(0)->asInteger();
    if (properties == 0)
        return true;
    OxalInfoMessage(u"Αδύνατη η διαγραφή:<br>Αναφέρονται σε αυτό %1 ιδιοκτησίες"_s.arg(properties));
    return false;
}

int TVell_AReasF::TryDeletion()
{
    const int result =
        Vell_DeletePropertyRow(*DataModule(), u"delete from T_REAL_ESTATE where REAS_id=%1"_s.arg(rec_id.toInt()));
    // Deleted follows the result strictly: anything but 1 leaves the card as not deleted.
    Deleted = result == 1;
    return result;
}

void TVell_AReasF::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepting here is what makes Qt go on to send the drop.
    if (Vell_DraggedPropertyID(event->mimeData()) > 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TVell_AReasF::dropEvent(QDropEvent *event)
{
    if (event->mimeData() && DropProperty(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool TVell_AReasF::DropProperty(const QMimeData &data)
{
    const int propertyId = Vell_DraggedPropertyID(&data);
    if (propertyId <= 0)
        return false;
    // A negative ID means the real estate is not stored yet, so there is no row to link to. The
    // drop still counts as handled, because it did carry a property.
    if (rec_id.toInt() < 0) {
        OxalMessageDlgNoEsc(u"Δεν μπορείτε να υπάγετε ιδιοκτησία σε ακαταχώρητο ακίνητο!<br>"
                            "καταχωρήστε το και ξαναδοκιμάστε..."_s,
                            mkStop, {ReasCancel});
        return true;
    }
    const QString question =
        u"Έχετε ζητήσει να συσχετίσετε τήν Ιδιοκτησία με ID:<b>%1</b>    <br>με το Ακίνητο με ID:<b>%2</b><br>"
        "Ολα τα πεδία που υπάρχουν στο Ακίνητο θα ενημερώσουν τα αντίστοιχα τους στην ιδιοκτησία<br>"
        "Θέλετε να συνεχίσετε;"_s.arg(propertyId).arg(rec_id.toInt());
    // Answers count from 1, so 2 is the yes. Any other answer leaves the property as it was.
    if (OxalMessageDlg(question, mkQuestion, {ReasCancel, u"&Ναί"_s}, 1) == 2)
        attachProperty(propertyId);
    return true;
}

// The link and the fields it brings go in one request; the grid then shows
// the property among the others.
bool TVell_AReasF::attachProperty(int propertyId)
{
    const int id = rec_id.toInt();
    TOxalKbmClientQuery link;
    DataModule()->Assign_Queries({&link});
    // Goes before StatementQ in the request, so the property already belongs to the real estate
    // when the keep-in-step statement runs.
    link.setSQL(u"update T_PROPERTIES set PROP_REAS=%1 where PROP_ID=%2"_s.arg(id).arg(propertyId));
    link.setTransactionOperation(TOxalKbmClientQuery::TTransactionOperation::Execute);
    Vell_PrepareKeepInStep(*StatementQ, id, 2);
    try {
        // On a false result or a server error the grid is left as it was.
        if (!DataModule()->OxalSmartResolve({&link, StatementQ}, false))
            return false;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
    // The condition is set again, since the list may have been read by another one.
    PropsQ->setSQL(propertiesSql(u"PROP_REAS=%1"_s.arg(id)));
    PropsQ->OxalOpen();
    PropsQ->SetAllFieldsAsNoRequired();
    PropsView->setDataSet(PropsQ);
    return true;
}

void TVell_AReasF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // Skipped when the grid was not set up, as a view without columns would overwrite the stored
    // layout.
    if (m_gridReady)
        Store_TableViewLayout(PropsView, layoutFile(), ReasViewName);
    TVell_OneRecF::FormClose(Action);
}

void Vell_OpenRealEstateCard(int RealEstateID, int SourcePropertyID)
{
    // Each new card takes its own negative key, so several can be open at once; under one shared
    // key the next request would just bring the first card forward.
    const int key = RealEstateID < 0 && Appl_Info ? Appl_Info->Appl_NextNeg_ID() : RealEstateID;
    TOxalFormF *open = nullptr;
    // An open card comes forward as it is, and the source property is not passed on to it.
    if (ShowOpenWindow(TVell_AReasF::WindowKind, key, open))
        return;
    auto *card = TOxalFormF::CreateMDI<TVell_AReasF>(TVell_AReasF::WindowKind, key, true, false);
    if (!card)
        return;
    // Must come before Open_Card_Guarded, because opening reads the source to choose its queries
    // and its fill.
    card->SetSourceProperty(SourcePropertyID);
    // The window's own negative key is not the record's ID: a new card is initialised with
    // NewRecordID.
    card->Init_RecCard(key < 0 ? TVell_OneRecF::NewRecordID : key);
    card->Open_Card_Guarded();
    card->show();
    // The frame's activation focuses the window itself first.
    QTimer::singleShot(0, card->Building->KindB, [card] { card->Building->KindB->setFocus(); });
}
