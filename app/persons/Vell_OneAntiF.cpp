/*
 * Runs the opponent's card on top of the shared case-person card, from building its extra controls
 * to reading and storing its data. Prepare_Read only sets the statements; Open_Record sends them
 * as one request and attaches the memory tables, after which Fill_Form can show the result.
 * Storing goes the other way: pending grid edits are posted, Fill_KBMRec moves the form into RQ,
 * and Do_DbUpdate sends the tables and reports through Update_res. MultiReadTables is the state
 * these steps share: an optional query takes part only when it is on that list.
 */
#include "Vell_OneAntiF.h"
#include "Vell_Fields.h"

#include <OxalGlobals.h>
#include <Oxal_CaptionBarButtons.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_PersonCardPages.h>
#include <Vell_PersonDetailSQL.h>
#include <Vell_Routes.h>

#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Fits the shared case list to an opponent: he is matched through the VT_ANTI link, and the other
// party of each case is the customer in YP_CUST.
TVellCaseListKind antiCaseList()
{
    TVellCaseListKind kind;
    kind.CrossKind = TVellbasePersonF::KindOpponent;
    kind.CrossAlias = u"VT_ANTI"_s;
    kind.CrossColumns = u"VT_ANTI.CRY_MAIN,VT_ANTI.CRY_KINDDESCR"_s;
    kind.OtherAlias = u"CUST"_s;
    kind.OtherColumn = u"YP_CUST"_s;
    kind.OtherUserRole = u"CUST"_s;
    kind.AddToSqlHistory = false;
    kind.LimitAdvice = u"Πιθανότατα υπάρχουν και άλλες οι οποίες δεν εμφανίζονται! Προτείνουμε να περιορίσετε "
                       "(ξετσεκάροντας) τις αποδεκτές καταστάσεις των Υποθέσεων..."_s;
    kind.DeletionRefusal = u"Μη αποδεκτή απόπειρα διαγραφής!\rΟ Αντίδικος έχει <b>%1</b> καταγεγραμμένες υποθέσεις"_s;
    kind.RelatedPicker = &TVell_PersonsRoutes::Vell_ShowAntiPicker;
    kind.RelatedCaption = u"Επιλογή Συσχέτισης Αντισυμβαλλομένου"_s;
    return kind;
}

// A pending edit of the rows is posted, so that the store writes it.
void antiPost(TOxalDataSet &rows)
{
    // A closed dataset or one in Browse state is passed over, so callers need not know which
    // tables are open.
    if (rows.isActive() && rows.state() != TOxalDataSetState::Browse)
        rows.post();
}

void antiColors(QLabel &label, const QColor &text, const QColor &background)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, text);
    // An invalid colour, such as QColor(), keeps the background as it is. A valid one also needs
    // the auto-fill, because a label does not paint its Window colour by default.
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        label.setAutoFillBackground(true);
    }
    label.setPalette(palette);
}

} // namespace

TOneAntiF::TOneAntiF(bool natural, int personKind)
    : TVellCasesPersonF(natural, personKind, antiCaseList())
    , CaptionButtons(new TOxalCaptionBarButtons(this))
    , propExistQ(new TOxalKbmClientQuery(this))
    , NOCALLLAB(new QLabel(u"MH OΧΛΗΣΗ"_s))
    , TelCycleL(new TOxalAction(u"Εναλλαγή Τρόπου Εμφάνισης Τηλεφώνων"_s, this))
{
    NoWantedFld = {u"CUST_ISFP"_s, u"ANTI_ISFP"_s, u"EDIK_ISFP"_s, u"YP_CUST"_s, u"YP_ANTI"_s, u"YP_ADIK"_s, u"YP_EDIK"_s};
    GotoOtherL->setObjectName(u"GotoCustL"_s);
    GotoOtherL->setText(u"=> Κάρτα Πελάτη (Βασικού) "_s);
    OneYpEnL->setToolTip(u"Εμφάνιση Ενεργειών\r\nΕπιλεγμένης Υπόθεσης<br>(F2) ή "_s);
    FindSameL->setVisible(true);
    FindSameL->setEnabled(true);
    NOCALLLAB->setObjectName(u"NOCALLLAB"_s);
    antiColors(*NOCALLLAB, Qt::red, QColor());
    NOCALLLAB->hide();
    // Index 0 puts the label above the rest of the client area; the layout also gives it a parent,
    // which then owns it.
    if (auto *column = qobject_cast<QVBoxLayout *>(ClientArea()->layout()))
        column->insertWidget(0, NOCALLLAB);
    TelCycleL->setObjectName(u"TelCycleL"_s);
    TelCycleL->setToolTip(u"Εναλλαγή Τρόπου<br>Εμφάνισης Τηλεφώνων"_s);
    TelCycleL->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    // Alt+C answers only while the focus is inside this card, so several open cards do not compete
    // for it. This context works through the widget the action is added to, hence addAction below.
    TelCycleL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(TelCycleL);
    RecActionList->Add(TelCycleL);
    connect(TelCycleL, &QAction::triggered, this, [this] { TelCycleLExecute(); });
    connect(View3->table(), &QAbstractItemView::doubleClicked, this, [this] { View3DblClick(); });
    Show_EditablePhones(false);
    buildPropertiesShortcut();
}

// The button is built once and hidden. showPropertiesShortcut reaches it as index 0, so another
// button must not be added ahead of it.
void TOneAntiF::buildPropertiesShortcut()
{
    propExistQ->setObjectName(u"propExistQ"_s);
    TmxCaptionButton *shortcut = CaptionButtons->Buttons()->Add();
    shortcut->SetWidth(100);
    shortcut->SetCaption(u"Περιουσιακά Στοιχεία"_s);
    shortcut->SetVisible(false);
    shortcut->SetOnClick([this](QObject *) {
        if (PropertiesPage)
            PG->setCurrentWidget(PropertiesPage);
    });
}

void TOneAntiF::showPropertiesShortcut()
{
    // Without a properties page the query never joined the list and the button stays hidden as
    // built. Otherwise the count decides: 3 shows the button, 0 or an empty result hides it.
    if (!MultiReadTables.contains(propExistQ))
        return;
    const bool any = propExistQ->isActive() && !propExistQ->isEmpty() && propExistQ->fieldCount() > 0
                     && propExistQ->field(0)->asInteger() > 0;
    CaptionButtons->ButtonByIndex(0)->SetVisible(any);
    CaptionButtons->Refresh();
}

TOneAntiF::~TOneAntiF() = default;

TOneAntiF *TOneAntiF::CreatePersRec(int WindKind, bool Natural, int PersonKind, int ID)
{
    return CreateMDIRec<TOneAntiF>(WindKind, ID, Natural, PersonKind);
}

void TOneAntiF::Init_Form(int PersonKind)
{
    TVellCasesPersonF::Init_Form(PersonKind);
    // Kept now because rec_id changes once the record is stored; FormClose compares the two to see
    // that a new opponent was really saved.
    m_openedForNew = rec_id.toInt() == NewRecordID;
    Use_DetailTables();
    // Joining the list here is what makes Prepare_Read write the count statement and Open_Record
    // fetch it.
    if (PropertiesPage) {
        if (DataModule())
            DataModule()->Assign_Queries({propExistQ});
        MultiReadTables.append(propExistQ);
    }
    Confirm_DelRec = u"Έίσθε σίγουροι για την ΟΡΙΣΤΙΚΗ διαγραφή τoυ Αντιδίκου;\rAν Όχι, επιλέξτε το «Άκυρο»"_s;
}

void TOneAntiF::Create_Usr_Fields()
{
    TVellCasesPersonF::Create_Usr_Fields();
    // A repeated call must not add a second bar below the first.
    if (SysxID_Coll_SBar)
        return;
    SysxID_Coll_SBar = new QLabel;
    SysxID_Coll_SBar->setObjectName(u"SysxID_Coll_SBar"_s);
    SysxID_Coll_SBar->setTextFormat(Qt::RichText);
    SysxID_Coll_SBar->setCursor(Qt::PointingHandCursor);
    antiColors(*SysxID_Coll_SBar, Qt::yellow, Qt::red);
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter.
    SysxID_Coll_SBar->installEventFilter(this);
    SysxID_Coll_SBar->hide();
    if (auto *column = qobject_cast<QVBoxLayout *>(ClientArea()->layout()))
        column->addWidget(SysxID_Coll_SBar);
}

// The read list travels as one request of plain statements: the IDs are
// written into them as numbers.
void TOneAntiF::Prepare_Read()
{
    const int id = rec_id.toInt();
    // SY_SYSXID_COLL is added to the person columns because showReferrals and Fill_KBMRec both
    // look for it in RQ.
    QString sql = u"select "_s + PersonColumnsSQL() + u",SY_SYSXID_COLL"_s;
    const QString userColumns = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI-"_s, nullptr, {}, {});
    if (!userColumns.isEmpty())
        sql += u","_s + userColumns;
    // arg works on this last literal alone, so a percent sign in the column list cannot be taken
    // for a placeholder.
    RQ->setSQL(sql + u"\nfrom T_SynAll\nwhere sy_id=%1"_s.arg(id));
    Vell_PrepareContactsQuery(*ContactsQ, id);
    Vell_PrepareDetailQueries(*DetQ, *ColltelQ, *DetPlus1Q, *DetPlus2Q, id);
    if (MultiReadTables.contains(propExistQ))
        propExistQ->setSQL(u"select count(PROP_ID) from T_PROPERTIES where PROP_SYNALL=%1"_s.arg(id));
    if (MultiReadTables.contains(AccessQ))
        prepareAccessQuery(id);
}

// Bit 2 of the opponents' level: a case of the person that the user handles,
// an open one unless right 151002 lets him see closed ones as well; the
// right alone: any open case of the person.
void TOneAntiF::prepareAccessQuery(int PersonID)
{
    const TVell_DeptAccessSettings &access = Vell_ApplInfo->Vell_DeptAccessSettings;
    // A bit test, not a comparison: level 3 contains the 2 and asks for the user's own cases,
    // level 5 does not.
    const bool byHandler = access.Opponents & 2;
    const bool right = access.OpponentCardRight;
    if (!byHandler) {
        AccessQ->setSQL(u"select first 1 T_CROSSYP.* from T_CROSSYP join T_YPOTHES on YP_ID=CRY_YP \n"
                        "where CRY_PERSON= %1 and CRY_KIND= %2\nand (YP_STATUS<1980)"_s.arg(PersonID)
                            .arg(int(KindOpponent)));
        return;
    }
    // T_CROSSYP is joined to itself on the case, once for the opponent and once for the user, so a
    // row appears only when both are linked to the same case. T_YPOTHES is joined only when its
    // status has to be tested.
    QString sql = u"select first 1 custanti.*\nfrom t_crossyp custanti join T_crossyp users on users.cry_yp=custanti.cry_yp"_s;
    if (!right)
        sql += u"\njoin t_ypothes on custanti.cry_yp=yp_id"_s;
    // Kind 512 marks the user's link. Without a data module the user ID is 0.
    sql += u"\nwhere users.cry_person=%1  and users.cry_kind=512\nand custanti.CRY_PERSON= %2 and custanti.CRY_KIND= %3"_s
               .arg(DataModule() ? DataModule()->LoggedInUserID() : 0)
               .arg(PersonID)
               .arg(int(KindOpponent));
    if (!right)
        sql += u"\nand (YP_STATUS<1980)"_s;
    AccessQ->setSQL(sql);
}

void TOneAntiF::Read_Data()
{
    // The views are frozen while their tables are emptied and refilled. Every beginUpdate needs
    // its endUpdate, so the exception path thaws them too before passing the error on.
    const QList<TOxalGridDBTableView *> views{View1, View2, View3, View4, View5, View7};
    for (TOxalGridDBTableView *view : views)
        view->beginUpdate();
    // The memory tables let go of the queries before these are closed; Open_Record attaches them
    // again once the new rows are there.
    AttachMemTables(false);
    try {
        TVellCasesPersonF::Read_Data();
    } catch (...) {
        for (TOxalGridDBTableView *view : views)
            view->endUpdate();
        throw;
    }
    for (TOxalGridDBTableView *view : views)
        view->endUpdate();
}

// The whole read list in one request; the memory tables take their rows
// once it is in.
void TOneAntiF::Open_Record()
{
    // The queries may still hold rows of an earlier read, fetched with statements that
    // Prepare_Read has replaced since.
    for (TOxalKbmClientQuery *query : std::as_const(MultiReadTables))
        query->close();
    if (DataModule())
        DataModule()->GetMulti(MultiReadTables);
    RQ->SetAllFieldsAsNoRequired();
    AttachMemTables(true);
    ContactsQ->SetAllFieldsAsNoRequired();
    DetQ->SetAllFieldsAsNoRequired();
    ColltelQ->SetAllFieldsAsNoRequired();
    showPropertiesShortcut();
}

void TOneAntiF::Fill_Form()
{
    // Everything here reads queries that Open_Record has opened; the last two calls also depend on
    // the collection columns and detail queries.
    Fill_StatusList();
    Basic_Fill_Form();
    Set_ExtraPages();
    showNoCall();
    showReferrals();
}

// Returns 1 once the form's values are posted to RQ in memory and 0 otherwise; the database is
// reached only in Do_DbUpdate.
int TOneAntiF::Fill_KBMRec()
{
    if (!RQ->isActive())
        RQ->OxalOpen();
    const TRecordRow row = Edit_RecordRow(u"GEN_SY_ID"_s, u"SY_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    // Starting values for a fresh row only: in an existing row they would replace the user who
    // entered it.
    if (row == TRecordRow::Appended) {
        RQ->fieldByName(u"SY_EPAGID"_s).setInteger(0);
        RQ->fieldByName(u"SY_PRIVATE"_s).setString(u"-"_s);
        RQ->fieldByName(u"SY_USER_INS"_s).setInteger(DataModule()->LoggedInUserID());
    }
    // Null and 0 both mean that the card refers to nobody; the stored value is made 0.
    if (TOxalField &referred = RQ->fieldByName(u"SY_SYSXID_COLL"_s); referred.isNull())
        referred.setInteger(0);
    // Cancelling drops the half-filled row, so RQ is not left in edit after a refusal.
    if (!Basic_Fill_Rec()) {
        RQ->cancel();
        return 0;
    }
    return RQ->post() ? 1 : 0;
}

void TOneAntiF::postPendingEdits()
{
    for (TOxalDataSet *rows : std::initializer_list<TOxalDataSet *>{ScoTelT, ScoAddrT, ColltelQ})
        antiPost(*rows);
}

void TOneAntiF::DoStoreRecLExecute()
{
    // A row still being edited in a grid is not yet part of its table, so it has to be posted
    // before the base class starts storing.
    postPendingEdits();
    TVellCasesPersonF::DoStoreRecLExecute();
}

// Nothing is written when the detail rows could not take their IDs.
void TOneAntiF::Do_DbUpdate()
{
    const TOxalLongRun run(this);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_SYNALL"_s, u"SY_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*ContactsQ, u"T_SYNALL_CROSS"_s, u"SYCR_"_s);
    // Failure is set in advance, so each early return below leaves -1; only the last line turns it
    // into 1.
    Update_res = -1;
    if (Write_Details() != 1)
        return;
    antiPost(*ColltelQ);
    // Ties the columns to their tables by prefix, SCO_ to T_SYNALL_COLL and CTE_ to T_COLL_TELS;
    // this has to be done before the resolve call uses the origins.
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*DetQ, u"T_SYNALL_COLL"_s, u"SCO_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*ColltelQ, u"T_COLL_TELS"_s, u"CTE_"_s);
    if (!DataModule() || !DataModule()->SmartResolve_WOrigin(CardWriteTables()))
        return;
    // A new opponent's phones are read again under his new ID.
    Vell_PrepareDetailQueries(*DetQ, *ColltelQ, *DetPlus1Q, *DetPlus2Q, NewWritten_ID.toInt());
    // Only the phones are opened again, though the call above renews all four statements. The view
    // is frozen so that it does not show the closed query.
    View4->beginUpdate();
    ColltelQ->close();
    ColltelQ->OxalOpen();
    ColltelQ->SetAllFieldsAsNoRequired();
    View4->endUpdate();
    Update_res = 1;
}

void TOneAntiF::Init_Grids()
{
    Init_DetailGrids();
}

int TOneAntiF::CaseLimit() const
{
    return Vell_ApplInfo ? Vell_ApplInfo->MaxRR.MaxCasesEachAnti : 0;
}

void TOneAntiF::TelCycleLExecute()
{
    Show_EditablePhones(!EditablePhonesShown());
}

void Vell_NewOpponent()
{
    if (TOneAntiF::NewPersonRefused(TOneAntiF::KindOpponent))
        return;
    const int answer = OxalMessageDlg(
        u"<b>Δημιουργία Νέας Εγγραφής Αντιδίκου:</b><br><br>Επιλέξτε το: <b>Ιδιώτης</b> αν πρόκειται για Ιδιώτη, ή το: "
        "<br><b>Νομικό Πρόσωπο</b> αν πρόκειται για Νομικό Πρόσωπο"_s,
        mkQuestion, {u"^&Ιδιώτης"_s, u"&Νομικό Πρόσωπο"_s, u"Άκυρο"_s}, 3);
    // Answers count the buttons from 1: 1 opens a natural person's card, 2 a legal person's.
    // Cancel, which is 3, and any other result open nothing.
    if (answer != 1 && answer != 2)
        return;
    // An unsaved card is keyed by NewRecordID, so this search finds one that has not been stored
    // yet.
    if (Find_WindowForm(TOneAntiF::WindowKind, TVell_OneRecF::NewRecordID))
        return;
    TOneAntiF::CreatePersRec(TOneAntiF::WindowKind, answer == 1, TOneAntiF::KindOpponent, TVell_OneRecF::NewRecordID);
}
