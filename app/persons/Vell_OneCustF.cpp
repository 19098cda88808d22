/*
 * Runs the customer's card: the shared case-person card plus a panel for who brought the customer,
 * who is responsible, the way of charging and the price list. Prepare_Read sets UseCustEconom, and
 * Fill_Form and Fill_KBMRec obey it, so the panel is either shown and stored or hidden and left
 * out. The chosen IDs live in the buttons' IntValue: filling puts them there, the pickers replace
 * them, and storing takes them back into RQ. The person and charging pickers answer through
 * CallBack and the shared Var_Arr slots, while the price list picker answers at once. LockFields
 * applies the user's field rights from StdArray on top of the ordinary lock.
 */
#include "Vell_OneCustF.h"
#include "Vell_GetPersF.h"
#include "Vell_Fields.h"
#include "Vell_PickerButtons.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_PersonDetailSQL.h>
#include <Vell_UserRights.h>
#include <Vell_Routes.h>

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int CustUserKind = 512;

// The counterpart of the opponent's settings: the person is matched through the VT_CUST link and
// the other party of each case comes from YP_ANTI.
TVellCaseListKind custCaseList()
{
    TVellCaseListKind kind;
    kind.CrossKind = TVellbasePersonF::KindCustomer;
    kind.CrossAlias = u"VT_CUST"_s;
    kind.CrossColumns = u"VT_CUST.CRY_MAIN"_s;
    kind.OtherAlias = u"ANTI"_s;
    kind.OtherColumn = u"YP_ANTI"_s;
    kind.OtherUserRole = u"ANTI"_s;
    kind.AddToSqlHistory = true;
    kind.LimitAdvice = u"Πιθανότατα υπάρχουν και άλλες οι οποίες δεν εμφανίζονται! Προτείνουμε να περιορίσετε "
                       "(ξεκετσεκάροντας) τις αποδεκτές καταστάσεις των Υποθέσεων..."_s;
    kind.DeletionRefusal = u"Μη αποδεκτή απόπειρα διαγραφής!\rΟ πελάτης διαθέτει %1 καταγεγραμμένες υποθέσεις"_s;
    kind.RelatedPicker = &TVell_PersonsRoutes::Vell_ShowCustPicker;
    kind.RelatedCaption = u"Επιλογή Συσχέτισης Πελάτη"_s;
    return kind;
}

TOxalBitBtn *custButton(const QString &name)
{
    auto *button = new TOxalBitBtn;
    button->setObjectName(name);
    // An auto-default button in a dialog can be pressed by Enter from another field, which would
    // open a picker unasked.
    button->setAutoDefault(false);
    return button;
}

TOxalNumEdit *custPercentEdit(const QString &name)
{
    auto *edit = new TOxalNumEdit;
    edit->setObjectName(name);
    return edit;
}

int custInt(const TOxalKbmClientQuery &query, const QString &field)
{
    // A column that the result does not carry gives 0 here, and an empty text in custText, instead
    // of an error.
    const TOxalField *value = query.findField(field);
    return value ? value->asInteger() : 0;
}

QString custText(const TOxalKbmClientQuery &query, const QString &field)
{
    const TOxalField *value = query.findField(field);
    return value ? value->asString() : QString();
}

// A null of the column becomes 0; a value stays.
void custZeroWhenNull(TOxalKbmClientQuery &query, const QString &field)
{
    TOxalField &value = query.fieldByName(field);
    if (value.isNull())
        value.setInteger(0);
}

} // namespace

void Vell_ShowOriginPerson(TOxalBitBtn *Button, int ID, const QString &Name, int Kind, int SerialID)
{
    // A user is shown by serial number, others by ID: ID 90 with serial 7 reads [7] for kind 512
    // and [90] for another kind. IntValue takes the ID in both cases, since that is what gets
    // stored.
    const bool user = Kind == CustUserKind;
    Button->IntValue = ID;
    Button->setText(u"[%1] %2"_s.arg(user ? SerialID : ID).arg(Name.trimmed()));
    Button->setToolTip(Button->text());
    QPalette palette = Button->palette();
    palette.setColor(QPalette::ButtonText, user ? QColor(128, 0, 0) : QColor(0, 0, 128));
    Button->setPalette(palette);
}

TOneCustF::TOneCustF(bool natural, int personKind)
    : TVellCasesPersonF(natural, personKind, custCaseList())
{
    NoWantedFld = {u"CUST_ISFP"_s, u"ANTI_ISFP"_s, u"EDIK_ISFP"_s, u"YP_CUST"_s};
    GotoOtherL->setObjectName(u"GotoAntiL"_s);
    GotoOtherL->setText(u"Κάρτα Αντιδίκου (Βασικού)"_s);
    OriginPanel = buildOriginPanel();
    // The panel goes below the existing content of the contacts page; the layout gives it its
    // parent.
    if (auto *column = qobject_cast<QVBoxLayout *>(CONTACTS_PAGE->layout()))
        column->addWidget(OriginPanel);
}

TOneCustF::~TOneCustF() = default;

TOneCustF *TOneCustF::CreatePersRec(int WindKind, bool Natural, int PersonKind, int ID)
{
    return CreateMDIRec<TOneCustF>(WindKind, ID, Natural, PersonKind);
}

QWidget *TOneCustF::buildOriginPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"OriginPanel"_s);
    auto *grid = new QGridLayout(panel);
    originB = custButton(u"originB"_s);
    SY_ORGVALUEED = custPercentEdit(u"SY_ORGVALUEED"_s);
    ArmB = custButton(u"ArmB"_s);
    SY_ARMVALUEED = custPercentEdit(u"SY_ARMVALUEED"_s);
    DebitWayB = custButton(u"DebitWayB"_s);
    PriceListB = custButton(u"PriceListB"_s);
    grid->addWidget(new QLabel(u"Συστήσας Πελάτη:"_s), 0, 0);
    grid->addWidget(originB, 0, 1);
    grid->addWidget(new QLabel(u"Ποσοστό:"_s), 0, 2);
    grid->addWidget(SY_ORGVALUEED, 0, 3);
    grid->addWidget(new QLabel(u"Υπεύθυνος Πελάτη:"_s), 1, 0);
    grid->addWidget(ArmB, 1, 1);
    grid->addWidget(new QLabel(u"Ποσοστό:"_s), 1, 2);
    grid->addWidget(SY_ARMVALUEED, 1, 3);
    grid->addWidget(new QLabel(u"Τρόπος Χρέωσης  Πελάτη:"_s), 2, 0);
    grid->addWidget(DebitWayB, 2, 1);
    grid->addWidget(new QLabel(u"Τιμοκατάλογος:"_s), 3, 0);
    grid->addWidget(PriceListB, 3, 1);
    connect(originB, &QPushButton::clicked, this, [this] { originBClick(); });
    connect(ArmB, &QPushButton::clicked, this, [this] { ArmBClick(); });
    connect(DebitWayB, &QPushButton::clicked, this, [this] { DebitWayBClick(); });
    connect(PriceListB, &QPushButton::clicked, this, [this] { PriceListBClick(); });
    // edit is captured by value, because the loop variable is gone by the time the signal fires.
    for (TOxalNumEdit *edit : {SY_ORGVALUEED, SY_ARMVALUEED})
        connect(edit, &TOxalNumEdit::OnChange, this, [this, edit] { Field_Edited(edit); });
    return panel;
}

void TOneCustF::Init_Form(int PersonKind)
{
    // The rights are loaded before the base class initialises, so a LockFields call made from
    // there would already find them.
    if (const TVellGlobF *globals = Vell_GlobalsForm())
        StdArray = globals->CurrUserRights.CurrUser_Std_CustFields;
    TVellCasesPersonF::Init_Form(PersonKind);
    Confirm_DelRec = u"Έίσθε σίγουροι για την ΟΡΙΣΤΙΚΗ διαγραφή τoυ Πελάτη;\rAν Όχι, επιλέξτε το «Άκυρο»"_s;
}

// The read list travels as one request of plain statements: the IDs are
// written into them as numbers.
void TOneCustF::Prepare_Read()
{
    const int id = rec_id.toInt();
    QString sql = u"select "_s + PersonColumnsSQL();
    const QString userColumns = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST-"_s, nullptr, {}, {});
    if (!userColumns.isEmpty())
        sql += u","_s + userColumns;
    // The record holds only the IDs of these persons, so subselects bring their names, kinds and
    // serial numbers along in the same row. The alias B keeps the customer's own row apart from
    // the T_SYNALL row that each subselect looks up.
    sql += u", SY_ORIGINATOR,SY_DEBITWAY,SY_ORIGINVALUE,SY_ARM1VALUE, SY_PRICELIST"
           ",(select  SY_LNAME||' '||SY_FNAME from T_SYNALL where SY_ID=B.SY_ORIGINATOR) ORIGIN_NAME "
           ",(select  SY_SERIALID from T_SYNALL where SY_ID=B.SY_ORIGINATOR) ORIGIN_SERIALID "
           ",(select  SY_KIND from T_SYNALL where SY_ID=B.SY_ORIGINATOR) ORIGIN_KIND "
           ",(select SY_LNAME||' '||SY_FNAME from T_SYNALL where SY_ID=B.SY_ARM1) ARM_NAME"
           ",(select SY_KIND from T_SYNALL where SY_ID=B.SY_ARM1) ARM_KIND"
           ",(select SY_SERIALID from T_SYNALL where SY_ID=B.SY_ARM1) ARM_SERIALID"
           "\nfrom T_SynAll B where B.sy_id=%1"_s.arg(id);
    RQ->setSQL(sql);
    // Only this exact level opens the panel; any other hides it. The flag is renewed with each
    // read, before filling and storing rely on it.
    UseCustEconom = Perm_QueryLevel(EconomRight) == EconomLevel;
    OriginPanel->setVisible(UseCustEconom);
    Vell_PrepareContactsQuery(*ContactsQ, id);
    // The case link of the customer alone: both links of the join carry the
    // same columns, which one result cannot hold twice.
    if (MultiReadTables.contains(AccessQ)) {
        // A row comes back only when the logged-in user and the customer are linked to the same
        // case. There is no condition on the status, so closed cases count as well.
        AccessQ->setSQL(u"select first 1 custanti.*\nfrom t_crossyp custanti join T_crossyp users on users.cry_yp=custanti.cry_yp\n"
                        "where users.cry_person=%1  and users.cry_kind=512\n"
                        "and custanti.CRY_PERSON= %2 and custanti.CRY_KIND= %3"_s
                            .arg(DataModule() ? DataModule()->LoggedInUserID() : 0)
                            .arg(id)
                            .arg(int(KindCustomer)));
    }
}

void TOneCustF::Open_Record()
{
    // Closing first drops the rows of an earlier read; the single GetMulti request then runs the
    // statements that Prepare_Read has set.
    for (TOxalKbmClientQuery *query : std::as_const(MultiReadTables))
        query->close();
    if (DataModule())
        DataModule()->GetMulti(MultiReadTables);
    RQ->SetAllFieldsAsNoRequired();
    ContactsQ->SetAllFieldsAsNoRequired();
}

void TOneCustF::Fill_Form()
{
    Basic_Fill_Form();
    Fill_StatusList();
    Set_ExtraPages();
    // The hidden panel is not filled and may hold values of an earlier read. That does no harm, as
    // Fill_KBMRec skips these controls under the same flag.
    if (!UseCustEconom)
        return;
    Vell_ShowOriginPerson(originB, custInt(*RQ, u"SY_ORIGINATOR"_s), custText(*RQ, u"ORIGIN_NAME"_s),
                          custInt(*RQ, u"ORIGIN_KIND"_s), custInt(*RQ, u"ORIGIN_SERIALID"_s));
    Vell_ShowOriginPerson(ArmB, custInt(*RQ, u"SY_ARM1"_s), custText(*RQ, u"ARM_NAME"_s), custInt(*RQ, u"ARM_KIND"_s),
                          custInt(*RQ, u"ARM_SERIALID"_s));
    showDebitWay(custInt(*RQ, u"SY_DEBITWAY"_s));
    // An empty RQ has no row to take a percentage from, so 0 is shown.
    SY_ORGVALUEED->SetValue(RQ->isEmpty() ? 0 : RQ->fieldByName(u"SY_ORIGINVALUE"_s).asFloat());
    SY_ARMVALUEED->SetValue(RQ->isEmpty() ? 0 : RQ->fieldByName(u"SY_ARM1VALUE"_s).asFloat());
    Vell_BtnShowPriceList(PriceListB, custInt(*RQ, u"SY_PRICELIST"_s), true);
}

void TOneCustF::showDebitWay(int ID)
{
    // ID 0 means that nothing is chosen: the lookups are skipped and both texts are cleared.
    DebitWayB->IntValue = ID;
    DebitWayB->setText(ID ? Get_VC_Descr(ID) : QString());
    DebitWayB->setToolTip(ID ? Get_VC_FullDescr(ID) : QString());
}

// Without the economic view the panel's columns keep what was read.
int TOneCustF::Fill_KBMRec()
{
    // As in the opponent's card, the result is 1 only when the row has been posted to RQ; nothing
    // is sent to the database yet.
    if (!RQ->isActive())
        RQ->OxalOpen();
    const TRecordRow row = Edit_RecordRow(u"GEN_SY_ID"_s, u"SY_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    // The inserting user and the other starting values belong to a fresh row alone; an existing
    // one keeps its own.
    if (row == TRecordRow::Appended) {
        RQ->fieldByName(u"SY_EPAGID"_s).setInteger(0);
        RQ->fieldByName(u"SY_PRIVATE"_s).setString(u"-"_s);
        RQ->fieldByName(u"SY_USER_INS"_s).setInteger(DataModule()->LoggedInUserID());
    }
    // The IDs come from the buttons' IntValue, never from their captions, which may show a serial
    // number instead.
    if (UseCustEconom) {
        RQ->fieldByName(u"SY_ORIGINATOR"_s).setInteger(originB->IntValue);
        RQ->fieldByName(u"SY_ARM1"_s).setInteger(ArmB->IntValue);
        RQ->fieldByName(u"SY_DEBITWAY"_s).setInteger(DebitWayB->IntValue);
        RQ->fieldByName(u"SY_PRICELIST"_s).setInteger(PriceListB->IntValue);
        RQ->fieldByName(u"SY_ORIGINVALUE"_s).setFloat(SY_ORGVALUEED->Value());
        RQ->fieldByName(u"SY_ARM1VALUE"_s).setFloat(SY_ARMVALUEED->Value());
    }
    // This runs with or without the panel, so a new customer stored by a user who cannot see it
    // gets 0 in these four columns and not null.
    for (const char16_t *column : {u"SY_ORIGINATOR", u"SY_DEBITWAY", u"SY_ORIGINVALUE", u"SY_ARM1VALUE"})
        custZeroWhenNull(*RQ, QString::fromUtf16(column));
    // The cancel also takes back the panel's values written just above.
    if (!Basic_Fill_Rec()) {
        RQ->cancel();
        return 0;
    }
    return RQ->post() ? 1 : 0;
}

void TOneCustF::Do_DbUpdate()
{
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_SYNALL"_s, u"SY_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*ContactsQ, u"T_SYNALL_CROSS"_s, u"SYCR_"_s);
    // Failure is the preset: without a data module, or when the resolve call refuses, -1 remains
    // for the caller to see.
    Update_res = -1;
    if (DataModule() && DataModule()->SmartResolve_WOrigin(CardWriteTables()))
        Update_res = 1;
}

// There is nothing to prepare here, unlike in the opponent's card, which sets up its detail grids
// at this point.
void TOneCustF::Init_Grids() {}

int TOneCustF::CaseLimit() const
{
    return Vell_ApplInfo ? Vell_ApplInfo->MaxRR.MaxCasesEachCust : 0;
}

void TOneCustF::LockFields(bool Lock)
{
    // Remembered before the controls are touched, so that locking a card cannot by itself make the
    // record count as changed.
    const bool changed = is_changed;
    TVellCasesPersonF::LockFields(Lock);
    for (QWidget *control : std::initializer_list<QWidget *>{originB, ArmB, DebitWayB, PriceListB})
        control->setEnabled(!Lock);
    SY_ORGVALUEED->setReadOnly(Lock);
    SY_ARMVALUEED->setReadOnly(Lock);
    // The field rights apply only to an existing record, with the restriction switched on and at
    // least one right listed. In all other cases the plain lock above stands.
    if (open_mode != ModeExisting || !Vell_ApplInfo || !Vell_ApplInfo->Apply_Restriction_ForStdFields
        || StdArray.isEmpty())
        return;
    lockStdFields(Lock);
    // Only locking puts the flag back, with the caption redrawn to match it; unlocking leaves both
    // as they are.
    if (Lock) {
        is_changed = changed;
        Update_Caption();
    }
}

void TOneCustF::lockStdFields(bool Lock)
{
    for (const TStandardFieldObject &right : std::as_const(StdArray)) {
        // Upper case makes the comparison independent of how the right was written. Rights for
        // other fields are passed over here.
        const QString field = right.fld.toUpper();
        if (field == u"SY_INTERNMEMO"_s) {
            InternMemo->setVisible(right.permit_show);
            // Editing needs both the right and an unlocked card: a user with permit_edit still
            // gets a read-only memo while Lock is true.
            InternMemo->setReadOnly(!right.permit_edit || Lock);
        } else if (field == u"SY_PRICELIST"_s) {
            PriceListB->setVisible(right.permit_show);
            // This replaces the plain enabling done in LockFields and therefore has to run after
            // it; otherwise unlocking would enable the button for a user without the right.
            PriceListB->setEnabled(right.permit_edit && !Lock);
        }
    }
}

void TOneCustF::openPersonSearch(TOxalBitBtn *Button, const QString &Caption)
{
    // Both person buttons get their answer under the same code, so the one that asked is
    // remembered here; CallBack fills whichever was set last.
    Cust_SelectAllKindPerson = Button;
    // All sixteen low bits are set, so users, kind 512, can be chosen along with the other kinds.
    constexpr int everyPersonKind = 0xFFFF;
    Vell_Routes().Persons.Vell_ShowPersonSearch.Run(Caption, everyPersonKind, Caption, TGetPersF::ShowSelect, this);
}

void TOneCustF::originBClick()
{
    openPersonSearch(originB, u"Επιλογή Συστήσαντος τον Πελάτη"_s);
}

void TOneCustF::ArmBClick()
{
    openPersonSearch(ArmB, u"Επιλογή Υπευθύνου για τον Πελάτη"_s);
}

void TOneCustF::DebitWayBClick()
{
    // The choice is not available on return from this call; it arrives in CallBack under
    // DebitWayCode.
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(u"Τρόπος Χρέωσης Πελάτη:"_s, this, u"Τρόπος Χρέωσης Πελάτη:"_s, int(DebitWayCategory));
}

// The modal picker answers with the chosen list, -1 when cancelled.
void TOneCustF::PriceListBClick()
{
    // A disabled button sends no click, so this matters when the method is called directly.
    if (!PriceListB->isEnabled())
        return;
    // The button's top left corner in screen coordinates, which tells the picker where to open.
    const QPoint at = PriceListB->mapToGlobal(QPoint(0, 0));
    const int chosen = Vell_Routes().Ledger.Vell_PickPriceList.Run(PriceListB->toolTip(), at, PriceListB->IntValue);
    // Only a negative answer leaves the button alone; 0 is taken as a choice and shown like any
    // other.
    if (chosen < 0)
        return;
    Vell_BtnShowPriceList(PriceListB, chosen, true);
    // The button was changed from code, so the card has to be told that it was edited.
    Field_Edited(PriceListB);
}

void TOneCustF::CallBack(TOxalFormF *W, int What, void *P)
{
    // The base class goes first. When it has taken the answer, Callback_Used is set and the slots
    // must not be read a second time.
    TVellCasesPersonF::CallBack(W, What, P);
    if (Callback_Used || !Appl_Info)
        return;
    const auto &slot = Appl_Info->Var_Arr;
    // Slots 0, 1, 2 and 5 carry the ID, name, kind and serial number. The answer counts only if a
    // button is waiting for it, and Callback_Used then marks it as taken.
    if (What == PersonSearchCode && Cust_SelectAllKindPerson) {
        Vell_ShowOriginPerson(Cust_SelectAllKindPerson, slot[0].toInt(), slot[1].toString(), slot[2].toInt(),
                              slot[5].toInt());
        Callback_Used = true;
    } else if (What == DebitWayCode) {
        showDebitWay(slot[0].toInt());
        Callback_Used = true;
    }
}

void Vell_NewCustomer()
{
    if (TOneCustF::NewPersonRefused(TOneCustF::KindCustomer))
        return;
    const int answer = OxalMessageDlg(
        u"<b>Δημιουργία Νέας Εγγραφής Πελάτη:</b><br><br>Επιλέξτε το: <b>Ιδιώτης</b> αν πρόκειται για Ιδιώτη, ή το: "
        "<br><b>Νομικό Πρόσωπο</b> αν πρόκειται για Νομικό Πρόσωπο"_s,
        mkWarning, {u"^&Ιδιώτης"_s, u"&Νομικό Πρόσωπο"_s, OxalCap_Cancel}, 3);
    // Answers 1 and 2 are the two kinds of person, and 1 becomes the Natural flag below. Cancel or
    // a closed dialog ends here with no card opened.
    if (answer != 1 && answer != 2)
        return;
    // At most one unsaved customer card is wanted at a time; it is recognised by NewRecordID, the
    // key it has until it is stored.
    if (Find_WindowForm(TOneCustF::WindowKind, TVell_OneRecF::NewRecordID))
        return;
    TOneCustF::CreatePersRec(TOneCustF::WindowKind, answer == 1, TOneCustF::KindCustomer, TVell_OneRecF::NewRecordID);
}
