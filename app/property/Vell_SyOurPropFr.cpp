/*
 * Shows a person's real estate with the properties that tie him to it, and lets the user link
 * properties to real estate and to the creditor's records. Prepare_SQL sets both reads; changes
 * are posted to the client-side rows first and then sent by writeBack through the host's data
 * module. Dropping a property on a real-estate row links the two at once. The creditor link takes
 * two steps: DoAssignCVRPLExecute keeps the property in LinkPropertyID and opens the chooser, and
 * Card_CallBack later stores the choice read from Appl_Info.
 */
#include "Vell_SyOurPropFr.h"

#include "Vell_APropertyF.h"
#include "Vell_AReasF.h"
#include "Vell_AllCVRPF.h"
#include "Vell_CorvaneDebtorCode.h"
#include "Vell_PropertyDrag.h"
#include "Vell_PropertyDragSource.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_CasesPersonF.h>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

TVell_SyTwoGridsKind ourPropKind()
{
    // The last two names are the master's key and the detail column that refers to it.
    return {u"Real Estate (Ακίνητα)"_s, u"Properties (Ιδιοκτησίες)"_s, u"OUR_REAS"_s, u"OUR_PROP"_s, u"REAS_ID"_s,
            u"PROP_REAS"_s};
}

const QString ourPropCancel = u"Ά&κυρο"_s;

// An inactive or empty set, an unknown field and a null all give 0, which is why callers take only
// values above 0 as IDs.
int ourPropInt(const TOxalDataSet &rows, const QString &field)
{
    const TOxalField *value = rows.isActive() && !rows.isEmpty() ? rows.findField(field) : nullptr;
    return value && !value->isNull() ? value->asInteger() : 0;
}

QString ourPropSlot(int slot)
{
    return Appl_Info ? Appl_Info->Var_Arr[std::size_t(slot)].toString() : QString();
}

} // namespace

TSyOurPropFr::TSyOurPropFr(TVellCasesPersonF &host)
    : TVell_SyTwoGridsFr(host, ourPropKind())
{
    setObjectName(u"SyOurPropFr"_s);
    // The read is a free select, so table and key are named here separately.
    MasterQ->setTableName(u"T_REAL_ESTATE"_s);
    MasterQ->setKeyFields(u"REAS_ID"_s);
    DetailQ->setTableName(u"T_PROPERTIES"_s);
    DetailQ->setKeyFields(u"PROP_ID"_s);
    AddRealEstateL = frameAction(u"AddRealEstateL"_s, u"Προσθήκη Νέου Ακινήτου (Real Estate)"_s);
    DoAssignCVRPL = frameAction(u"DoAssignCVRPL"_s, u"Αντιστοίχιση με Corvane"_s,
                                u"Αντιστοίχιση ΕΠΙΛΕΓΜΕΝΗΣ Ιδιοκτησίας μας <br>(και έμμεσα ακινήτου)<br>με Ιδιοκτησία της Corvane"_s);
    ToolBar->addActions({AddRealEstateL, DoAssignCVRPL});
    connect(AddRealEstateL, &QAction::triggered, this, &TSyOurPropFr::AddRealEstateLExecute);
    connect(DoAssignCVRPL, &QAction::triggered, this, &TSyOurPropFr::DoAssignCVRPLExecute);
    connect(DetailView->table(), &QAbstractItemView::doubleClicked, this, &TSyOurPropFr::OpenPropertyCard);
    connect(MasterView->table(), &QAbstractItemView::doubleClicked, this, &TSyOurPropFr::OpenRealEstateCard);
    const auto insertButton = [](int button) {
        return button == TOxalGridNavigator::Insert || button == TOxalGridNavigator::Append;
    };
    // Insert and Append open a card and report the click as handled; for other buttons the handler
    // does nothing and returns false. The detail grid follows the same pattern.
    MasterView->onNavigatorButtonClick = [this, insertButton](int button) {
        if (!insertButton(button))
            return false;
        AddRealEstateLExecute();
        return true;
    };
    DetailView->onNavigatorButtonClick = [this, insertButton](int button) {
        if (!insertButton(button))
            return false;
        NewPropertyCard();
        return true;
    };
    new TVell_PropertyDragSource(DetailView, u"PROP_ID"_s);
    // Set on the viewport because a Qt item view receives its mouse and drag events there, not on
    // the table widget itself. The filter sees the drags that the source above starts from the
    // detail grid.
    MasterView->table()->viewport()->setAcceptDrops(true);
    MasterView->table()->viewport()->installEventFilter(this);
}

// Static in effect: it works only on the queries and the ID it is given. Real estate is found
// through the person's properties, so one that none of them refers to does not appear. In both
// reads the address joins street and number, and is null in SQL when either part is null.
void TSyOurPropFr::prepare_Read(TOxalKbmClientQuery &Properties, TOxalKbmClientQuery &RealEstate, int PersonID)
{
    // The left join keeps properties that have no creditor's record yet; their CVRP_ID is null.
    Properties.setSQL(
        u"select PROP_REAS, PROP_ID, PROP_DATE, PROP_TYPE, PROP_OWNTYPE, PROP_CITY, PROP_STREET||' '||PROP_STREETNUM "
        "PROP_ADDR,\nPROP_HOME_M2, PROP_LAND_M2, PROP_WHEN_INS, PROP_WHEN_UPD, PROP_CV_ID, PROP_CV_CODE, CVRP_ID, "
        "PROP_CVRP,\n(select count(PROPBA_ID) from T_PROP_BARH where PROPBA_PROPERTY=PROP_ID) PROPBARH_CNT\n"
        "from T_PROPERTIES left join T_CV_RP on CVRP_ID=PROP_CVRP\nwhere PROP_SYNALL=%1"_s.arg(PersonID));
    RealEstate.setSQL(
        u"select REAS_ID, REAS_TYPE, REAS_STREET||' '||REAS_STREETNUM REAS_ADDR, REAS_CITY, REAS_HOME_M2, "
        "REAS_LAND_M2,\nREAS_WHEN_INS, REAS_WHEN_UPD, REAS_CV_ID, REAS_CV_CODE\nfrom T_REAL_ESTATE\n"
        "where REAS_ID in (select PROP_REAS from T_PROPERTIES where PROP_SYNALL=%1)"_s.arg(PersonID));
}

// Adding a real estate and linking write rows: they follow the card's rights.
void TSyOurPropFr::Init_Frame()
{
    // The base runs first, and the rights flags are read after it.
    TVell_SyTwoGridsFr::Init_Frame();
    AddRealEstateL->setEnabled(CanInsert);
    DoAssignCVRPL->setEnabled(CanUpdate);
}

void TSyOurPropFr::Prepare_SQL()
{
    // The detail query goes first: it holds the properties and the master the real estate.
    prepare_Read(*DetailQ, *MasterQ, personID());
}

int TSyOurPropFr::personID() const
{
    return Host().rec_id.toInt();
}

void TSyOurPropFr::SyOurPropRefreshLExecute()
{
    Refresh_Frame();
}

int TSyOurPropFr::focusedProperty() const
{
    // The focus is read from DetailCopy, while changes go to DetailQ; that is why the linking
    // methods locate the row again by its ID.
    return ourPropInt(*DetailCopy, u"PROP_ID"_s);
}

void TSyOurPropFr::OpenPropertyCard()
{
    if (const int property = focusedProperty(); property > 0)
        Vell_OpenPropertyCard(personID(), property, 0);
}

void TSyOurPropFr::NewPropertyCard()
{
    if (personID() >= 0)
        Vell_OpenPropertyCard(personID(), TVell_OneRecF::NewRecordID, 0);
}

void TSyOurPropFr::OpenRealEstateCard()
{
    if (const int realEstate = ourPropInt(*MasterQ, u"REAS_ID"_s); realEstate > 0)
        Vell_OpenRealEstateCard(realEstate, 0);
}

// Esc means a wholly new real estate, the commonest wish, not a cancel.
void TSyOurPropFr::AddRealEstateLExecute()
{
    // The navigator calls this method directly, past the disabled action, so the right is tested
    // here too.
    if (!AddRealEstateL->isEnabled())
        return;
    const int answer = OxalMessageDlg(u"Προσθήκη Νέου Ακινήτου (Real Estate) από...<br>α)ήδη καταχωρημένη "
                                      "ιδιοκτησία<br>β) Τελείως Νέο Ακίνητο"_s,
                                      mkQuestion, {ourPropCancel, u"Βάσει Ιδιοκτησίας"_s, u"Νέο Ακίνητο"_s}, 3);
    // Answers count the buttons from 1. Answer 2 starts from the focused property and does nothing
    // without one; answer 1 matches neither branch and cancels.
    if (answer == 2) {
        if (const int property = focusedProperty(); property > 0)
            Vell_OpenRealEstateCard(TVell_OneRecF::NewRecordID, property);
    } else if (answer == 3) {
        Vell_OpenRealEstateCard(TVell_OneRecF::NewRecordID, 0);
    }
}

bool TSyOurPropFr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MasterView->table()->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // One cast serves both events, because QDragEnterEvent derives from QDragMoveEvent.
            // Only the dragged data is judged here; the row and the rights are tested at the drop.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (Vell_DraggedPropertyID(drag->mimeData()) > 0)
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            if (drop->mimeData() && DropOnRealEstate(*drop->mimeData(), drop->position().toPoint()))
                drop->acceptProposedAction();
            else
                drop->ignore();
            return true;
        }
    }
    return TVell_SyTwoGridsFr::eventFilter(watched, event);
}

bool TSyOurPropFr::DropOnRealEstate(const QMimeData &Data, const QPoint &ViewportPos)
{
    const int property = Vell_DraggedPropertyID(&Data);
    // rowAt gives -1 below the last row, and such a drop is refused.
    const int modelRow = MasterView->table()->rowAt(ViewportPos.y());
    if (property <= 0 || modelRow < 0 || !CanUpdate)
        return false;
    // By the row's record, not its cells: the key column may be hidden.
    const int row = MasterView->gridModel()->dataRow(modelRow);
    if (row < 0)
        return false;
    // Three row numbers are in play: the grid row under the mouse, the controller's data row and
    // the row in MasterQ. Skipping a step could pick another real estate once the grid's order
    // differs from the query's.
    const int source = MasterView->dataController().sourceRow(row);
    const int realEstate = MasterQ->valueAt(source, MasterQ->fieldIndex(u"REAS_ID"_s)).toInt();
    if (realEstate <= 0)
        return false;
    const QString question = u"Έχετε ζητήσει να συσχετίσετε τήν Ιδιοκτησία με ID:<b>%1</b>    <br>με το Ακίνητο με "
                             "ID:<b>%2</b><br>Θέλετε να συνεχίσετε;"_s.arg(property)
                                 .arg(realEstate);
    // Only the second button, the yes, links.
    if (OxalMessageDlg(question, mkQuestion, {ourPropCancel, u"&Ναί"_s}, 1) == 2)
        LinkPropertyToRealEstate(property, realEstate);
    // True says that the drop was a valid one, even if the user declined or the write failed.
    return true;
}

// Written at once, without carrying the real estate's fields into the
// property: the user asked for the link alone.
bool TSyOurPropFr::LinkPropertyToRealEstate(int PropertyID, int RealEstateID)
{
    // locate also makes the property the current row, which the edit below depends on.
    if (!DetailQ->isActive() || !DetailQ->locate(u"PROP_ID"_s, PropertyID))
        return false;
    DetailQ->edit();
    DetailQ->fieldByName(u"PROP_REAS"_s).setInteger(RealEstateID);
    DetailQ->post();
    const bool written = writeBack({DetailQ});
    // The property now refers to another master row, so the detail is filtered again; the write's
    // result is kept aside and returned afterwards.
    ApplyMasterFilter();
    return written;
}

bool TSyOurPropFr::writeBack(const QList<TOxalKbmClientQuery *> &Queries)
{
    TOxal_ClientKbm_DM *dm = Host().DataModule();
    if (!dm)
        return false;
    // The two ADDR fields are put together in the select and match no column, so they are left out
    // of the origins. PROPBARH_CNT and CVRP_ID do not begin with PROP_ and fall outside the
    // prefix.
    MasterQ->SetOrigins_ByPrefixPlus(u"T_REAL_ESTATE"_s, u"REAS_"_s, {u"REAS_ADDR"_s});
    DetailQ->SetOrigins_ByPrefixPlus(u"T_PROPERTIES"_s, u"PROP_"_s, {u"PROP_ADDR"_s});
    try {
        return dm->SmartResolve_WOrigin(Queries);
    } catch (const EOxalServerError &error) {
        // The dialog shows HTML, so the server's text is escaped to keep a "<" in it visible.
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
}

void TSyOurPropFr::DoAssignCVRPLExecute()
{
    const int property = focusedProperty();
    if (property <= 0 || !DoAssignCVRPL->isEnabled())
        return;
    // Kept because the focus may have moved by the time the choice comes back.
    LinkPropertyID = property;
    Vell_ShowAllCVRP(&Host(), u"Σχετικές Ιδιοκτησίες από Corvane"_s, TVell_AllCVRPF::ModeChoose,
                     Vell_PersonDebtorCode(personID()));
}

void TSyOurPropFr::Card_CallBack(TOxalFormF *, int What)
{
    if (What == CreditorRecordsKind)
        CallBack_Receiver();
}

void TSyOurPropFr::CallBack_Receiver()
{
    // Stops when no assignment was begun or when the property is no longer among the rows, for
    // instance after a refresh.
    if (!Appl_Info || LinkPropertyID <= 0 || !DetailQ->isActive() || !DetailQ->locate(u"PROP_ID"_s, LinkPropertyID))
        return;
    // The chooser leaves its result in shared slots: 0 the record, 5 and 6 the real estate's ID
    // and code, 7 and 8 the property's. These numbers have to agree with what it writes.
    const int record = Appl_Info->Var_Arr[0].toInt();
    DetailQ->edit();
    DetailQ->fieldByName(u"PROP_CV_ID"_s).setString(ourPropSlot(7));
    DetailQ->fieldByName(u"PROP_CV_CODE"_s).setString(ourPropSlot(8));
    DetailQ->fieldByName(u"PROP_CVRP"_s).setInteger(record);
    // CVRP_ID comes from the joined table; setting it as well lets the row show the link without
    // another read.
    DetailQ->fieldByName(u"CVRP_ID"_s).setInteger(record);
    DetailQ->post();
    QList<TOxalKbmClientQuery *> changed{DetailQ};
    const int realEstate = ourPropInt(*DetailQ, u"PROP_REAS"_s);
    // The creditor's ID and code also go to the real estate, if the property has one among the
    // loaded rows; otherwise only the property is written.
    if (realEstate > 0 && MasterQ->isActive() && MasterQ->locate(u"REAS_ID"_s, realEstate)) {
        MasterQ->edit();
        MasterQ->fieldByName(u"REAS_CV_ID"_s).setString(ourPropSlot(5));
        MasterQ->fieldByName(u"REAS_CV_CODE"_s).setString(ourPropSlot(6));
        MasterQ->post();
        // Puts the real estate ahead of the property in the list handed to writeBack.
        changed.prepend(MasterQ);
    }
    writeBack(changed);
}
