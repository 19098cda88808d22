/*
 * Runs the card for one application user, from reading his rows to storing, password change and
 * deletion. Prepare_Read gives the five queries their SQL, Open_Record fetches them together and
 * Fill_Form spreads them over the pages. Pickers for role, department and cash account answer
 * later through CallBack. On a store, Fill_KBMRec validates the input and moves it into RQ and
 * RQ2, DoStoreRecLExecute sends both, and storeSucceeded reads the rights back before it sends the
 * password. rec_id is the key the card works with, while NewWritten_ID is the one its rows are
 * written under.
 */
#include "Vell_AUserF.h"
#include "Vell_UsersRight.h"

#include "Vell_AllRolesF.h"
#include "Vell_AllUsersF.h"
#include "Vell_UserEnTypesPage.h"
#include "Vell_UserFieldsPage.h"
#include "Vell_UserUsage.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <OxalRightsGrid.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_PasswordRules.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int nameMax = 32;
constexpr int loginTextMax = 15;
// One minimum serves both the short login name and the password; validate compares each with it.
constexpr int loginTextMin = Oxal_PasswordMinLength;
constexpr int departmentsList = 7;
constexpr int cashAccountReason = 2;
const QString cancelButton = u"Ά&κυρο"_s;
const QString loginInUseText =
    u"Το Διακριτικό που δώσατε χρησιμοποιείται ήδη από άλλον Χειριστή!\rΣυμπληρώστε κάποιο άλλο && ξαναδοκιμάστε!"_s;

const QString newUserRoleText =
    u"Κατα την Δημιουργία Νέου Χειριστή<br>πρέπει οπωσδήποτε να επιλέξετε έναν Ρόλο στον οποίο θα βασίζονται<br>"
    "τα δικαιώματα πρόσβασης στα δεδομένα και τίς λειτουργίες της εφαρμογής.<br>Στην συνέχεια, μπορείτε εφόσον "
    "χρειάζεται να τροποιποιήσετε σε επίπεδο Χειριστή<br>όσες από τις κληρονομημένες απο τον Ρόλο ρυθμίσεις τυχόν "
    "χρειάζεται.<br><b><u>Παρατηρήσεις:</u></b><br><b>1. </b>Αν απαιτούνται πολλές αλλαγές σε οποιον προϋπάρχοντα "
    "Ρόλο και να βασισθείτε,<br>εξετάστε την πιθανότητα να δημιουργήσετε έναν πρώτα νέο Ρόλο με τις απαιτούμενες "
    "ρυθμίσεις<br>και μετά να αναθέσετε τον νεοκαταχωρούμενο χειριστή σε αυτόν. Έτσι, αν ξαναχρειασθείτε τις<br>τίς "
    "ίδιες ρυθμίσεις και γιά άλλον χειριστή θα τίς έχετε έτοιμες...<br><b>2. </b>Αν ξεκινήσετε να ορίζετε ρυθμίσεις "
    "για τον χειριστή, ΧΩΡΙΣ ΠΡΩΤΑ να έχετε επιλέξει Ρόλο,<br>όταν επιλέξετε Ρόλο, οι Ρυθμίσεις αυτές θα χαθούν..."_s;

const QString deletionWarning =
    u"Γενικώς, Διαγραφή Χειριστή κάνουμε σε πολύ ειδικές περιπτώσεις,<br>συνήθως αν η εγγραφή του χειριστή δεν έχει "
    "χρησιμοποιηθεί καθόλου!<br>  >  Αν ένας χειριστής έχει αποχωρήσει, απλώς αποεπιλέγξτε την ένδειξη ΕΝΕΡΓΟΣ<br>"
    "  >  Αν ένας χειριστής έχει 2πλοκαταχωρηθεί (και χρησιμοποιηθεί εν τω μεταξύ) χρησιμοποιείστε την Συγχώνευση "
    "Εγγραφών (στο Toolbox)<br>Σε κάθε περίπτωση, αν επιχειρήσετε διαγραφή,<br>το σύστημα θα ελέγξει τυχόν "
    "συσχετισμoύς κ αναφορές του υπό διαγραφή ατόμου<br>διαδικασία που - ανάλογα το μέγεθος της βάσης - μπορεί να "
    "είναι χρονοβόρα!"_s;

// Gives 0 when no user information is loaded; fillRecord writes the result as the updating user
// and, for a new row, as the inserting user.
int storingUser()
{
    return User_Info ? User_Info->User_id : 0;
}

// Without application information the level is 0, so the SEL_LEVEL filters in Prepare_Read let
// through just the catalogue entries of level 0 or below, and the department controls stay hidden.
int cardLevel()
{
    return Appl_Info ? Appl_Info->Appl_Level : 0;
}

// Fill_Form reads these marks back by comparing with a plus, so a minus, an empty text or a
// missing row all show as an unticked box.
QString flag(const QCheckBox *box)
{
    return box->isChecked() ? u"+"_s : u"-"_s;
}

// What is typed is upper case, as the login sends it.
void upperCaseWhileTyping(QLineEdit *edit)
{
    // textEdited fires for typing and not for setText, so the setText below does not call this
    // handler again. For the same reason texts loaded by Fill_Form are not converted here.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end, so its place is kept and put back; otherwise a
        // letter typed in the middle of a word would throw the user to its end.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

} // namespace

// The widget pointers in the class have no initial value, so the build methods must all run here,
// before any other method touches the card. FieldsPage and the pages are handed to PG, which takes
// them over as children.
TVell_AUserF::TVell_AUserF(QWidget *parent)
    : TVell_OneRecF(parent)
    , PG(new QTabWidget(ClientArea()))
    , FieldsPage(new TVell_UserFieldsPage)
    , RQ2(new TOxalKbmClientQuery(this))
    , RoleRightsQ(new TOxalKbmClientQuery(this))
    , RoleTextsQ(new TOxalKbmClientQuery(this))
    , HelpQ(new TOxalKbmClientQuery(this))
{
    table_id = UsersTable;
    PhysTable_prefix = u"USR_"_s;
    IniSection = u"ONE_USER"_s;
    RQ2->setObjectName(u"RQ2"_s);
    // RQ2 gets its table and key here once, while RQ gets them in Prepare_Read; both sets are
    // written back by DoStoreRecLExecute.
    RQ2->setTableName(u"T_USER_SELECTIONS"_s);
    RQ2->setKeyFields(u"USE_ID"_s);
    RoleRightsQ->setObjectName(u"RoleRightsQ"_s);
    HelpQ->setObjectName(u"HelpQ"_s);
    PG->setObjectName(u"PG"_s);
    FieldsPage->setObjectName(u"FieldsPage"_s);
    FieldsPage->Edited = [this](QObject *sender) { Field_Edited(sender); };
    m_generalPage = buildGeneralPage();
    PG->addTab(m_generalPage, u"Γενικά Στοιχεία && Κωδικός Πρόσβασης"_s);
    PG->addTab(FieldsPage, u"Πρόσθετα Πεδία"_s);
    PG->addTab(buildRightsPage(), u"Δικαιώματα"_s);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildHead());
    layout->addWidget(PG, 1);
    connect(DoEnterEditL, &QAction::triggered, this, [this] { DoEnterEditLExecute(); });
    connect(DoPrintL, &QAction::triggered, this, [this] { DoPrintLExecute(); });
    resize(640, 560);
}

TVell_AUserF::~TVell_AUserF() = default;

// The limit also applies to text set from code, because QLineEdit cuts what exceeds it. A limit
// shorter than the stored value would therefore show a shortened text, and the next store would
// write that back.
QLineEdit *TVell_AUserF::addEdit(const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    return edit;
}

// Builds the part above the tabs. These controls lie outside the general page, so LockFields has
// to handle them one by one.
QWidget *TVell_AUserF::buildHead()
{
    auto *head = new QWidget(ClientArea());
    auto *grid = new QGridLayout(head);
    grid->setContentsMargins(0, 0, 0, 0);
    usr_NAME = addEdit(u"usr_NAME"_s, nameMax);
    RoleB = new TOxalBitBtn(head);
    RoleB->setObjectName(u"RoleB"_s);
    DeptLabel = new QLabel(u"Τμήμα:"_s, head);
    DeptB = new TOxalBitBtn(head);
    DeptB->setObjectName(u"DeptB"_s);
    ActOn = new QCheckBox(u"Ενεργός"_s, head);
    ActOn->setObjectName(u"ActOn"_s);
    LawyerOn = new QCheckBox(u"Δικηγόρος"_s, head);
    LawyerOn->setObjectName(u"LawyerOn"_s);
    ConnectOn = new QCheckBox(u"Συνδέεται;"_s, head);
    ConnectOn->setObjectName(u"ConnectOn"_s);
    grid->addWidget(new QLabel(u"Επώνυμο, Όνομα"_s, head), 0, 0);
    grid->addWidget(usr_NAME, 0, 1, 1, 3);
    grid->addWidget(new QLabel(u"Ρόλος:"_s, head), 1, 0);
    grid->addWidget(RoleB, 1, 1);
    grid->addWidget(DeptLabel, 1, 2);
    grid->addWidget(DeptB, 1, 3);
    auto *flags = new QHBoxLayout;
    for (QCheckBox *box : {ActOn, LawyerOn, ConnectOn}) {
        flags->addWidget(box);
        // clicked is raised by the user and not by setChecked, so filling the form does not mark
        // the card as changed.
        connect(box, &QCheckBox::clicked, this, [this, box] { Field_Edited(box); });
    }
    flags->addStretch(1);
    grid->addLayout(flags, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(RoleB, &QPushButton::clicked, this, [this] { RoleBClick(); });
    connect(DeptB, &QPushButton::clicked, this, [this] { DeptBClick(); });
    return head;
}

// Builds the login box and the personal data on one page. LockFields disables the page as a whole,
// so a control added here is locked without further code.
QWidget *TVell_AUserF::buildGeneralPage()
{
    auto *page = new QWidget(PG);
    auto *layout = new QVBoxLayout(page);
    auto *login = new QGroupBox(u"Ταυτοποίηση Χειριστή"_s, page);
    auto *loginForm = new QFormLayout(login);
    DiakrEd = addEdit(u"DiakrEd"_s, loginTextMax);
    upperCaseWhileTyping(DiakrEd);
    PasswOn = new QCheckBox(u"Μεταβολή Κωδικού Πρόσβασης"_s, login);
    PasswOn->setObjectName(u"PasswOn"_s);
    PasswEd = addEdit(u"PasswEd"_s, Oxal_PasswordMaxLength);
    Passw2Ed = addEdit(u"Passw2Ed"_s, Oxal_PasswordMaxLength);
    for (QLineEdit *edit : {PasswEd, Passw2Ed}) {
        edit->setEchoMode(QLineEdit::Password);
        upperCaseWhileTyping(edit);
    }
    loginForm->addRow(u"Διακριτικό:"_s, DiakrEd);
    loginForm->addRow(PasswOn);
    loginForm->addRow(u"Κωδ.Πρόσβασης:"_s, PasswEd);
    loginForm->addRow(u"Κωδ.Πρόσβασης (Επαν/ψη):"_s, Passw2Ed);
    // PasswOnClick comes first so that the two password edits already follow the box when the
    // change is reported.
    connect(PasswOn, &QCheckBox::clicked, this, [this] {
        PasswOnClick();
        Field_Edited(PasswOn);
    });
    auto *person = new QFormLayout;
    SexCB = new QComboBox(page);
    SexCB->setObjectName(u"SexCB"_s);
    // The number beside each text is what USR_SEX holds. Fill_Form looks it up by that number and
    // not by position, so the items may be reordered but their numbers must stay.
    SexCB->addItem(u"Μη Ορισθέν"_s, 0);
    SexCB->addItem(u"Άνδρας"_s, 1);
    SexCB->addItem(u"Γυναίκα"_s, 2);
    // activated is raised by a choice of the user, not by setCurrentIndex, so loading a record
    // does not count as an edit.
    connect(SexCB, &QComboBox::activated, this, [this] { Field_Edited(SexCB); });
    EmailEd = addEdit(u"EmailEd"_s, 60);
    TelCodeEd = addEdit(u"TelCodeEd"_s, 10);
    Addr1Ed = addEdit(u"Addr1Ed"_s, 60);
    City1Ed = addEdit(u"City1Ed"_s, 60);
    Zip1Ed = addEdit(u"Zip1Ed"_s, 60);
    Tel1Ed = addEdit(u"Tel1Ed"_s, 35);
    MobileEd = addEdit(u"MobileEd"_s, 15);
    AmEd = addEdit(u"AmEd"_s, 20);
    FNameEd = addEdit(u"FNameEd"_s, 32);
    LNameEd = addEdit(u"LNameEd"_s, 50);
    LGAccB = new TOxalBitBtn(page);
    LGAccB->setObjectName(u"LGAccB"_s);
    connect(LGAccB, &QPushButton::clicked, this, [this] { LGAccBClick(); });
    auto *names = new QHBoxLayout;
    names->addWidget(FNameEd);
    names->addWidget(LNameEd, 1);
    person->addRow(u"Φύλο:"_s, SexCB);
    person->addRow(u"Τοπικό Email:"_s, EmailEd);
    person->addRow(u"Εσωτ.Τηλ:"_s, TelCodeEd);
    person->addRow(u"Δ/νση:"_s, Addr1Ed);
    person->addRow(u"Πόλη:"_s, City1Ed);
    person->addRow(u"Ταχ.Κωδ:"_s, Zip1Ed);
    person->addRow(u"Τηλέφωνο:"_s, Tel1Ed);
    person->addRow(u"Κινητό:"_s, MobileEd);
    person->addRow(u"Αρ.Μητρώου (για Δικηγόρους):"_s, AmEd);
    person->addRow(u"Όνομα & Επώνυμο για την παραγωγή Δικογράφων:"_s, names);
    person->addRow(u"Λ/σμός Ταμείου:"_s, LGAccB);
    layout->addWidget(login);
    layout->addLayout(person);
    layout->addStretch(1);
    return page;
}

TVell_AUserF *TVell_AUserF::Create_OneUser(int userID)
{
    return CreateMDIRec<TVell_AUserF>(WindowKind, userID);
}

// Settles the open mode and the visible pages before the base opens the card. TakeTemporaryIDAsNew
// must come first, since open_mode is tested right after it.
void TVell_AUserF::Open_Card()
{
    TakeTemporaryIDAsNew();
    if (open_mode == ModeNew)
        DoRefreshL->setVisible(false);
    Perm_GetRights(UsersTable, CanQuery, CanInsert, CanUpdate, CanDelete);
    // Departments need level 900 or more: 899 hides the label, the button and the rights tab, 900
    // shows them. The user-defined fields below are built from the same level.
    const bool departments = cardLevel() > 899;
    DeptLabel->setVisible(departments);
    DeptB->setVisible(departments);
    RightsPG->setTabVisible(RightsPG->indexOf(DeptGr), departments);
    PG->setTabVisible(PG->indexOf(FieldsPage), true);
    if (cardLevel() >= 900)
        if (TVellGlobF *globals = Vell_GlobalsForm())
            FieldsPage->Build(*globals->UUserT, cardLevel());
    PG->setCurrentWidget(m_generalPage);
    // This caption stands for a new card; Fill_Form replaces it with StoredCaption when the record
    // exists.
    bas_caption = u"Νέα Εγγραφή Χειριστή "_s;
    TVell_OneRecF::Open_Card();
    if (open_mode == ModeNew) {
        // Lets the first role be taken over without the question in AssignUser_To_ARole, because a
        // new user has no settings to lose yet. The bold role button is set back to normal in
        // CallBack once a role is assigned.
        m_firstRoleAssignment = true;
        RoleB->setStyleSheet(u"font-weight: bold"_s);
    }
}

QString TVell_AUserF::StoredCaption(int userID) const
{
    return u"Χειριστής: [%1] %2"_s.arg(userID).arg(usr_NAME->text().trimmed());
}

// Writes the user's ID and the application level into the SQL texts, so it has to run again when
// either the ID or the SQL has changed. storeSucceeded does this after a store.
void TVell_AUserF::Prepare_Read()
{
    const int user = rec_id.toInt();
    if (TOxal_ClientKbm_DM *dm = DataModule()) {
        // RQ and RQ2 are the two sets that are written back and are assigned with origins; the
        // other three are just read.
        dm->Assign_Queries_WOrigin({RQ, RQ2});
        dm->Assign_Queries({RoleRightsQ, RoleTextsQ, HelpQ});
    }
    RQ->setTableName(u"T_USERS"_s);
    RQ->setKeyFields(u"USR_ID"_s);
    RQ->setSQL(u"select * from T_USERS where usr_id=%1"_s.arg(user));
    // Rows of selections above the application level are not loaded. The card therefore neither
    // shows them nor removes them when a role change empties RQ2.
    RQ2->setSQL(u"select USE_ID,USE_USER_ID,USE_SEL_ID,USE_I_QUERY,USE_I_INSERT,USE_I_UPDATE,USE_I_DELETE "
                "from T_USER_SELECTIONS join T_SELECTIONS on USE_SEL_ID=SEL_ID "
                "where use_user_id=%1 and SEL_LEVEL<=%2"_s.arg(user).arg(cardLevel()));
    // The role is found through the stored USR_ROLE, so a new user gets no role rows here. A role
    // that is picked but not yet stored needs the SQL of roleRightsSql instead.
    RoleRightsQ->setSQL(u"select RSE_ID,RSE_ROLE_ID,RSE_SEL_ID,RSE_I_QUERY,RSE_I_INSERT,RSE_I_UPDATE,RSE_I_DELETE "
                        "from T_ROLE_SELECTIONS join T_USERS on USR_ROLE=RSE_ROLE_ID "
                        "join T_SELECTIONS on RSE_SEL_ID=SEL_ID where USR_ID=%1 and SEL_LEVEL<=%2"_s.arg(user).arg(cardLevel()));
    RoleTextsQ->setSQL(u"select ROLE_ID,ROLE_RESTRICTED,ROLE_DEFFLDS_RESTRICTED,ROLE_ENTYPES_RESTRICTED "
                       "from T_ROLES join T_USERS on USR_ROLE=ROLE_ID where USR_ID=%1"_s.arg(user));
    HelpQ->setSQL(u"select * from T_SELECTIONS where SEL_LEVEL<=%1 order by SEL_KOD"_s.arg(cardLevel()));
}

// Fetches all five sets in one request. Fill_Form relies on all of them, including the catalogue
// in HelpQ that fills the grids.
void TVell_AUserF::Open_Record()
{
    DataModule()->GetMulti({RQ, RQ2, RoleRightsQ, RoleTextsQ, HelpQ});
    DataModule()->DataSetsFieldsAsNoRequired({RQ, RQ2});
}

// Shows the fetched rows. The grids must have their elements before Apply_Selvalues_to_Grids gives
// them values, and the role button must hold its ID by then, since applyFieldValues reads it.
void TVell_AUserF::Fill_Form()
{
    fillRightsGrids();
    // For a new user RQ is empty, and the two helpers below then give empty texts and zeros
    // instead of reading fields of a missing row.
    const bool found = !RQ->isEmpty();
    const auto text = [this, found](const char *field) {
        return found ? RQ->fieldByName(QString::fromLatin1(field)).asString() : QString();
    };
    const auto number = [this, found](const char *field) {
        return found ? RQ->fieldByName(QString::fromLatin1(field)).asInteger() : 0;
    };
    usr_NAME->setText(text("USR_NAME"));
    RoleB->IntValue = number("USR_ROLE");
    RoleB->setText(RoleB->IntValue ? Get_RoleName_ByID(RoleB->IntValue) : QString());
    DiakrEd->setText(Uni_UpperCase(text("USR_DIAKR")));
    // A stored 2 selects the item carrying 2. A number that no item carries gives -1 and falls
    // back to the first item.
    const int sex = SexCB->findData(number("USR_SEX"));
    SexCB->setCurrentIndex(sex < 0 ? 0 : sex);
    const bool isNew = open_mode == ModeNew;
    LawyerOn->setChecked(text("USR_LAWYER") == u"+"_s);
    // A new user starts as active and allowed to connect, although there is no row yet that says
    // so.
    ActOn->setChecked(isNew || text("USR_ACT") == u"+"_s);
    ConnectOn->setChecked(isNew || text("USR_CONNECT") == u"+"_s);
    Vell_BtnShowVarCateg(DeptB, number("USR_GROUP"), true);
    Vell_BtnShowLGAccount(LGAccB, number("USR_LGACC"), true);
    const std::pair<QLineEdit *, const char *> edits[] = {
        {EmailEd, "USR_EMAIL"}, {TelCodeEd, "USR_TELCODE"}, {Addr1Ed, "USR_ADDR1"}, {City1Ed, "USR_CITY1"},
        {Zip1Ed, "USR_ZIP1"},   {Tel1Ed, "USR_TEL1"},       {MobileEd, "USR_MOBILE"}, {AmEd, "USR_AM"},
        {FNameEd, "USR_FNAME"}, {LNameEd, "USR_LNAME"}};
    for (const auto &[edit, field] : edits)
        edit->setText(text(field));
    FieldsPage->Load(*RQ);
    // The edits show the mask in place of a password. validate compares with the same constant to
    // see whether anything was typed.
    PasswEd->setText(PasswordMask);
    Passw2Ed->setText(PasswordMask);
    // A new user must be given a password, so the box starts ticked; for a stored user it starts
    // clear and the password stays as it is. setChecked does not raise clicked, hence the direct
    // call that follows.
    PasswOn->setChecked(isNew);
    PasswOnClick();
    LockRec_Descr = usr_NAME->text();
    Apply_Selvalues_to_Grids();
    EnTypesPage->LoadAgainstRole(
        RoleTextsQ->isEmpty() ? QString() : RoleTextsQ->fieldByName(u"ROLE_ENTYPES_RESTRICTED"_s).asString(),
        text("USR_ENTYPES_RESTRICTED"));
    if (open_mode == ModeExisting) {
        bas_caption = StoredCaption(rec_id.toInt());
        Update_Caption();
    }
}

// Allows typing a password when the box is ticked and the page is not locked. Locking disables the
// general page and with it PasswOn, so isEnabled carries the lock into this test.
void TVell_AUserF::PasswOnClick()
{
    const bool editable = PasswOn->isChecked() && PasswOn->isEnabled();
    PasswEd->setEnabled(editable);
    Passw2Ed->setEnabled(editable);
}

// Switches the card between reading and editing. The name becomes read-only rather than disabled,
// so its text can still be selected and copied.
void TVell_AUserF::LockFields(bool Lock)
{
    usr_NAME->setReadOnly(Lock);
    for (QWidget *control : {static_cast<QWidget *>(ActOn), static_cast<QWidget *>(LawyerOn),
                             static_cast<QWidget *>(ConnectOn), static_cast<QWidget *>(RoleB),
                             static_cast<QWidget *>(DeptB), m_generalPage})
        control->setEnabled(!Lock);
    FieldsPage->SetLocked(Lock);
    EnTypesPage->SetLocked(Lock);
    for (TOxalRightsGrid *grid : Grids())
        grid->SetEditing(!Lock);
    RestrictNoActAntiOn->setEnabled(!Lock);
    DaysEd->setEnabled(!Lock);
    // Must come after the general page has been switched, because PasswOnClick asks whether
    // PasswOn is enabled. Without it the password edits would keep the state of the earlier mode.
    PasswOnClick();
}

void TVell_AUserF::DoEnterEditLExecute()
{
    LockRec_Descr = usr_NAME->text();
    if (!EnterEditMode())
        return;
    usr_NAME->setFocus();
}

// Opens the picker and returns; the chosen role arrives in CallBack as VellKind_GetRole. The
// department and cash account buttons work the same way with their own numbers.
void TVell_AUserF::RoleBClick()
{
    Vell_SelectRole(this, {});
}

void TVell_AUserF::DeptBClick()
{
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(DeptLabel->text(), this, u"Επιλογή Τμήματος για τον Χειριστή!"_s,
                                                  departmentsList);
}

void TVell_AUserF::LGAccBClick()
{
    TGetLGAParams params;
    params.Branches = {u"20"_s};
    params.Reason = cashAccountReason;
    params.CallingForm = this;
    params.AMess = u"Επιλογή Ταμείου Χειριστή!"_s;
    Vell_Routes().Ledger.Vell_GetLGAccount.Run(u"Λ/σμός Ταμείου"_s, params);
}

// Takes the answers of all pickers. The picked ID lies in slot 0 of Var_Arr, and What tells which
// picker sent it.
void TVell_AUserF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    const int picked = Appl_Info->Var_Arr[0].toInt();
    if (What == VellKind_GetRole) {
        // The lookups the assignment runs reuse the answer slots.
        const QString roleName = Appl_Info->Var_Arr[1].toString();
        // A declined question leaves the button and the grids as they were. AssignUser_To_ARole
        // already puts the ID on the button; the name and the style follow here.
        if (!AssignUser_To_ARole(picked, roleName))
            return;
        RoleB->IntValue = picked;
        RoleB->setText(roleName);
        RoleB->setStyleSheet({});
        Field_Edited(RoleB);
    } else if (What == DepartmentPick) {
        Vell_BtnShowVarCateg(DeptB, picked, true);
        // A value set on a button from code raises no edit signal, so the change has to be
        // reported by hand, as in the other branches.
        Field_Edited(DeptB);
    } else if (What == CashAccountPick) {
        Vell_BtnShowLGAccount(LGAccB, picked, true);
        Field_Edited(LGAccB);
    } else if (What == TGetEnTypeF::WindowKind) {
        EnTypesPage->AddPicked(picked);
    }
}

// The card's own row is left out by its ID, so an unchanged name does not collide with itself. A
// new card carries a temporary ID that no stored row has, so every stored user is compared.
bool TVell_AUserF::heldByAnotherUser(const QString &column, const QString &value)
{
    TOxalKbmClientQuery same;
    DataModule()->Assign_Queries({&same});
    same.setSQL(u"select USR_ID from T_USERS where USR_ID<>? and %1=?"_s.arg(column));
    same.setParams({rec_id.toInt(), value});
    same.OxalOpen();
    return !same.isEmpty();
}

// In the order the user is told; the first failure stops.
bool TVell_AUserF::validate()
{
    if (RoleB->IntValue == 0) {
        OxalMessageDlgNoEsc(Oxal_Texts.user.roleRequired, mkWarning, {cancelButton});
        return false;
    }
    const QString name = usr_NAME->text().trimmed();
    if (name.isEmpty()) {
        OxalMessageDlgNoEsc(u"Κενό πεδίο Ονόματος..."_s, mkStop, {OxalCap_Ok});
        return false;
    }
    // Short name and password lengths matter just for users who may connect; a user without that
    // flag passes with both left empty.
    if (ConnectOn->isChecked()) {
        const bool shortLogin = DiakrEd->text().trimmed().size() < loginTextMin;
        if (PasswOn->isChecked()) {
            // The mask still in the box means that nothing was typed, so it must not be accepted
            // as a new password.
            if (PasswEd->text().trimmed() == PasswordMask) {
                OxalMessageDlg(u"Δεν έχετε Συμπληρώσει Κωδικό Πρόσβασης..."_s, mkStop, {OxalCap_Ok}, 1);
                return false;
            }
            if (PasswEd->text() != Passw2Ed->text()) {
                OxalInfoMessage(Oxal_Texts.user.passwordsDiffer);
                return false;
            }
            // Both edits hold the same text by now, so measuring one of them is enough.
            if (Passw2Ed->text().size() < loginTextMin || shortLogin) {
                OxalInfoMessage(Oxal_Texts.user.nameAndPasswordLength);
                return false;
            }
        } else if (shortLogin) {
            OxalInfoMessage(Oxal_Texts.user.nameAndPasswordLength);
            return false;
        }
    }
    // The trimmed, upper-case name is compared because fillRecord stores exactly this form in
    // USR_UNAME. Names that differ just in case therefore count as the same.
    if (heldByAnotherUser(u"USR_UNAME"_s, Uni_UpperCase(name))) {
        OxalMessageDlgNoEsc(Oxal_Texts.user.fullNameInUse, mkWarning, {cancelButton});
        return false;
    }
    // The server knows a user by his short name: two users with one short
    // name would be told apart by their passwords alone.
    const QString login = DiakrEd->text().trimmed();
    // An empty short name is not compared, since several users who do not connect may have none.
    if (!login.isEmpty() && heldByAnotherUser(u"USR_DIAKR"_s, Uni_UpperCase(login))) {
        OxalMessageDlgNoEsc(loginInUseText, mkWarning, {cancelButton});
        return false;
    }
    return true;
}

// Copies the controls into the current row of RQ without posting it. Fill_KBMRec gets the row
// ready with Edit_RecordRow beforehand and posts it after the field and action-type texts have
// been added.
void TVell_AUserF::fillRecord(bool isNew)
{
    const QString name = usr_NAME->text().trimmed();
    const auto set = [this](const char *field, const QString &value) {
        RQ->fieldByName(QString::fromLatin1(field)).setString(value);
    };
    const auto setNumber = [this](const char *field, int value) {
        RQ->fieldByName(QString::fromLatin1(field)).setInteger(value);
    };
    set("USR_NAME", name);
    set("USR_UNAME", Uni_UpperCase(name));
    setNumber("USR_ROLE", RoleB->IntValue);
    setNumber("USR_GROUP", DeptB->IntValue);
    setNumber("USR_SEX", SexCB->currentData().toInt());
    set("USR_LAWYER", flag(LawyerOn));
    set("USR_ACT", flag(ActOn));
    set("USR_CONNECT", flag(ConnectOn));
    set("USR_EMAIL", EmailEd->text());
    set("USR_DIAKR", Uni_UpperCase(DiakrEd->text()));
    const std::pair<const char *, QLineEdit *> edits[] = {
        {"USR_ADDR1", Addr1Ed}, {"USR_CITY1", City1Ed},   {"USR_AM", AmEd},         {"USR_TEL1", Tel1Ed},
        {"USR_FNAME", FNameEd}, {"USR_LNAME", LNameEd}, {"USR_MOBILE", MobileEd}, {"USR_ZIP1", Zip1Ed},
        {"USR_TELCODE", TelCodeEd}};
    for (const auto &[field, edit] : edits)
        set(field, edit->text());
    // The updating user is written on each store, the inserting user just for an appended row, so
    // the latter keeps naming whoever created the record.
    setNumber("USR_USER_UPD", storingUser());
    setNumber("USR_LGACC", LGAccB->IntValue);
    FieldsPage->Store(*RQ);
    if (isNew) {
        for (const char *field : {"USR_USRCAT1", "USR_USRCAT2", "USR_USRCAT3", "USR_USRCAT4"})
            setNumber(field, 0);
        setNumber("USR_USER_INS", storingUser());
    }
}

// Nothing is posted before the new user has his ID: a failed generator
// leaves the card new and changed, with nothing to write.
int TVell_AUserF::Fill_KBMRec()
{
    // Three results are told apart: InvalidDateResult for refused input, 0 when there is no ID or
    // the row could not be posted, and 1 when both sets are ready to send.
    if (!validate())
        return InvalidDateResult;
    const TRecordRow row = Edit_RecordRow(u"GEN_USER_ID"_s, u"USR_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    const int userID = NewWritten_ID.toInt();
    // Brings the grid values into RQ2 under rec_id, which for a new user is still the temporary
    // ID. The loop at the end moves those rows to the final ID.
    Update_Selvalues_From_Grids();
    fillRecord(row == TRecordRow::Appended);
    storeFieldLines();
    RQ->fieldByName(u"USR_ENTYPES_RESTRICTED"_s).setString(EnTypesPage->Lines());
    if (!RQ->post())
        return 0;
    // For example, a new card with temporary ID -120 that was given 57 turns each row with user
    // -120 into one with user 57. For a stored user the IDs already agree and no row is edited.
    for (RQ2->first(); !RQ2->eof(); RQ2->next()) {
        if (RQ2->fieldByName(u"USE_USER_ID"_s).asInteger() != userID) {
            RQ2->edit();
            RQ2->fieldByName(u"USE_USER_ID"_s).setInteger(userID);
            RQ2->post();
        }
    }
    return 1;
}

// The base step prepares the record and leaves its result in Update_res; anything below 1 means
// there is nothing to send. Both sets then go out together through Store_Rec, so the user and his
// rights are stored in one request.
void TVell_AUserF::DoStoreRecLExecute()
{
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res < 1)
        return;
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_USERS"_s, u"USR_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ2, u"T_USER_SELECTIONS"_s, u"USE_"_s);
    if (!Store_Rec({RQ, RQ2}, StoredCaption(NewWritten_ID.toInt()), true))
        return;
    storeSucceeded();
}

// A password is sent only for a stored row; a refused one keeps the card
// changed, with both boxes ticked, so that the next store sends it again.
void TVell_AUserF::sendPassword()
{
    // Both boxes are needed: a password typed for a user who may not connect is not sent.
    if (!ConnectOn->isChecked() || !PasswOn->isChecked())
        return;
    QString error;
    if (DataModule() && Vell_Set_User_Password(*DataModule(), rec_id.toInt(), PasswEd->text(), error) == 1) {
        // Clearing the box and restoring the mask keeps the next store from sending the same
        // password again.
        PasswOn->setChecked(false);
        PasswEd->setText(PasswordMask);
        Passw2Ed->setText(PasswordMask);
        PasswOnClick();
        return;
    }
    OxalMessageDlg(u"Ο Κωδικός Πρόσβασης δεν καταχωρήθηκε!"_s, mkWarning, {OxalCap_Ok}, 1);
    is_changed = true;
    Update_Caption();
    DoStoreRecL->setVisible(true);
}

// Brings the card in line with the stored rows, sends the password and refreshes the open lists
// that show users or roles.
void TVell_AUserF::storeSucceeded()
{
    ReadPrepared = false;
    // Builds the SQL from rec_id again. It also replaces the SQL that AssignUser_To_ARole may have
    // put into the role queries, so the role is once more read through the stored user row.
    Prepare_Read();
    ReadPrepared = true;
    RQ2->close();
    RoleRightsQ->close();
    RoleTextsQ->close();
    // RQ and the catalogue in HelpQ are left out: the record on the card stays open and the grids
    // were filled from the catalogue once.
    DataModule()->GetMulti({RQ2, RoleRightsQ, RoleTextsQ});
    Apply_Selvalues_to_Grids();
    sendPassword();
    if (auto *roles = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_AllRoles, 0)))
        roles->DoReadDataLExecute();
    if (auto *users = qobject_cast<TVell_AllUsersF *>(Find_WindowForm(VellKind_AllUsers, 0)))
        users->ReadDataLExecute();
    // When the edited user is the one logged in, his loaded data would be out of date, so they are
    // read again; the department SQL follows, as it is derived from the reloaded department ID.
    if (User_Info && User_Info->User_id == rec_id.toInt()) {
        if (TVellGlobF *globals = Vell_GlobalsForm()) {
            Vell_ReLoad_CurrUser(*globals, *DataModule(), *User_Info, false, false);
            User_Info->User_OmasRootSQL = Get_VC_RootSQLTreeCodeByID(User_Info->User_DeptID);
        }
    }
}

void TVell_AUserF::DoDeleteLExecute()
{
    // The answer is the position of the button counted from 1, so 2 is the one that goes on with
    // the deletion and any other answer leaves the record alone.
    if (OxalMessageDlg(deletionWarning, mkQuestion, {cancelButton, u"Συνεχίζω με Διαγραφή"_s}, 1) == 2)
        TVell_OneRecF::DoDeleteLExecute();
}

// Asks the Firebird system table which of the tables in the usage list exist in this database, so
// that the counting statement can be built from those.
QSet<QString> TVell_AUserF::existingTables()
{
    TOxalKbmClientQuery tables;
    DataModule()->Assign_Queries({&tables});
    const QStringList wanted = Vell_UserUsageTables();
    // One placeholder is made per wanted name: three names give "in (?,?,?)" and three parameters
    // in the same order.
    tables.setSQL(u"select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$RELATION_NAME in ("_s
                  + QStringList(wanted.size(), u"?"_s).join(u","_s) + u')');
    tables.setParams(QVariantList(wanted.begin(), wanted.end()));
    tables.OxalOpen();
    QSet<QString> found;
    for (tables.first(); !tables.eof(); tables.next())
        found.insert(tables.field(0)->asString().trimmed());
    return found;
}

// The protected user is refused before anything is counted: he has made
// most records of the office.
bool TVell_AUserF::IsDeletionPermitted()
{
    if (rec_id.toInt() == ProtectedUser) {
        OxalMessageDlgNoEsc(u"Η συγκεκριμένη εγγραφή δεν μπορεί να διαγραφεί!"_s, mkInformation, {cancelButton});
        return false;
    }
    // Being static, the set is read at the first check and kept while the program runs. A table
    // created in the meantime is not counted until a restart.
    static const QSet<QString> tables = existingTables();
    const TVell_UserUsageStatement statement = Vell_UserUsageStatement(tables);
    if (statement.Sql.isEmpty())
        return true;
    TOxalKbmClientQuery counts;
    DataModule()->Assign_Queries({&counts});
    counts.setSQL(statement.Sql);
    // The statement needs the same user ID at each of its placeholders: with Parameters 3 and user
    // 57 the list is 57, 57, 57.
    counts.setParams(QVariantList(statement.Parameters, rec_id.toInt()));
    counts.OxalOpen();
    const QString lines = Vell_UserUsageLines(counts);
    if (lines.isEmpty())
        return true;
    OxalMessageDlgNoEsc(u"Η Διαγραφή δεν επιτρέπεται:<br> Ο χειριστής συσχετίζεται ως περιεχόμενο ή ιστορικό στίς "
                        "παρακάτω εγγραφές:"_s + lines,
                        mkWarning, {cancelButton});
    return false;
}

// Removes the row from RQ and sends that removal, giving 1 on success and 0 when it was refused.
// An open users list is read again so that it no longer shows the user.
int TVell_AUserF::TryDeletion()
{
    RQ->deleteRecord();
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_USERS"_s, u"USR_"_s);
    if (!DataModule()->SmartResolve_WOrigin({RQ})) {
        // The stored row back under the card, which stays open as it is.
        RQ->OxalOpen();
        return 0;
    }
    Deleted = true;
    if (auto *users = qobject_cast<TVell_AllUsersF *>(Find_WindowForm(VellKind_AllUsers, 0)))
        users->ReadDataLExecute();
    return 1;
}

void TVell_AUserF::DoPrintLExecute()
{
    Vell_Routes().Administration.Vell_ShowUserPrint.Run(
        DoPrintL->text(), u" USR_ID=%1"_s.arg(rec_id.toInt()),
        u"Εκτύπωση Χειριστή: %1 - %2 "_s.arg(rec_id.toInt()).arg(usr_NAME->text()));
}

void TVell_AUserF::FormClose(TOxalCloseAction &Action)
{
    // Counterpart of RestoreLayout in buildRightsPage; both must use the same layout file.
    EnTypesPage->StoreLayout(LayoutFile);
    TVell_OneRecF::FormClose(Action);
}

// Does nothing when the user may not open users. A new card gets a fresh temporary ID as its key,
// which Open_Card turns into the new-record mode.
void Vell_OpenUserCard(int UserID)
{
    if (!Vell_UsersOpenAllowed())
        return;
    const int key = UserID == TVell_OneRecF::NewRecordID && Appl_Info ? Appl_Info->Appl_NextNeg_ID() : UserID;
    if (TVell_AUserF *card = TVell_AUserF::Create_OneUser(key)) {
        card->show();
        card->BringToFront();
        card->usr_NAME->setFocus();
        // The role comes first: its picker opens over the card in front.
        if (card->open_mode == TVell_OneRecF::ModeNew)
            Vell_SelectRole(card, newUserRoleText);
    }
}
