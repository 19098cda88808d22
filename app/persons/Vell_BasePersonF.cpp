/*
 * Sets up the record card of one person for its kind and answers questions about the person:
 * whether a number is already taken, whether the user may open the card, how many case links there
 * are. Init_Form stores the kind, picks its constants from basePersonKinds and fills the lists of
 * queries to read and write, so the checks that use the kind come after it. RQ holds the person,
 * ContactsQ the linked contacts, and AccessQ serves the access check. VQ is shared by the short
 * look-ups, each of which replaces the previous result.
 */
#include "Vell_BasePersonF.h"

#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <OxalGlobals.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_PersonSearchSQL.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int BasePersonContactNameLength = 66;

// What each person kind sets on its card.
struct TBasePersonKindSetup
{
    int kind;
    const char16_t *word;
    int tableId;
    int userFieldGroup;
    int pickerKind;
    TOxalDataSet *const TVellGlobF::*userFields;
};

// Record types and user-field groups do not run in step: the notary is type 6 with group 5000, the
// bailiff type 5 with group 6000, so neither can be worked out from the other.
const TBasePersonKindSetup basePersonKinds[] = {
    {TVellbasePersonF::KindCustomer, u"Cust", 1, 1000, 150, &TVellGlobF::UCustT},
    {TVellbasePersonF::KindOpponent, u"Anti", 2, 2000, 151, &TVellGlobF::UAntiT},
    {TVellbasePersonF::KindOpponentLawyer, u"ADIK", 3, 3000, 152, &TVellGlobF::UAdikT},
    {TVellbasePersonF::KindExternalLawyer, u"EDIK", 4, 4000, 155, &TVellGlobF::UEdikT},
    {TVellbasePersonF::KindNotary, u"SYMB", 6, 5000, 153, &TVellGlobF::USymbT},
    {TVellbasePersonF::KindBailiff, u"DEP", 5, 6000, 154, &TVellGlobF::UDepT},
    {TVellbasePersonF::KindContact, u"CONT", 7, 7000, 160, &TVellGlobF::UContT},
};

const TBasePersonKindSetup *basePersonKindSetup(int kind)
{
    for (const TBasePersonKindSetup &setup : basePersonKinds)
        if (setup.kind == kind)
            return &setup;
    return nullptr;
}

const TVell_DeptAccessSettings *basePersonAccess()
{
    return Vell_ApplInfo ? &Vell_ApplInfo->Vell_DeptAccessSettings : nullptr;
}

// The card restricts its persons exactly when the person search does.
bool basePersonAccessControlOn()
{
    return Vell_CurrentPersonAccess().InForce;
}

} // namespace

TVellbasePersonF::TVellbasePersonF(QWidget *parent)
    : TVell_OneRecF(parent)
    , ContactsQ(new TOxalKbmClientQuery(this))
    , AccessQ(new TOxalKbmClientQuery(this))
    , VQ(new TOxalKbmClientQuery(this))
    , DelQ(new TOxalKbmClientQuery(this))
{
    ContactsQ->setObjectName(u"ContactsQ"_s);
    AccessQ->setObjectName(u"AccessQ"_s);
    VQ->setObjectName(u"VQ"_s);
    DelQ->setObjectName(u"DelQ"_s);
    ContactsQ->setTableName(u"T_SYNALL_CROSS"_s);
    ContactsQ->setKeyFields(u"SYCR_ID"_s);
    connect(DoSaveLoved, &QAction::triggered, this, [this] { DoSaveLovedExecute(); });
}

TVellbasePersonF::~TVellbasePersonF() = default;

int TVellbasePersonF::PickerWindowKind(int PersonKind)
{
    const TBasePersonKindSetup *setup = basePersonKindSetup(PersonKind);
    return setup ? setup->pickerKind : 0;
}

bool TVellbasePersonF::NewPersonRefused(int PersonKind)
{
    const TBasePersonKindSetup *setup = basePersonKindSetup(PersonKind);
    if (setup && Perm_InsertAllowed(setup->tableId))
        return false;
    OxalMessageDlg(Oxal_Texts.common.noRightsForAction, mtaWarning, {OxalCap_Cancel}, 1);
    return true;
}

void TVellbasePersonF::Init_Form(int PersonKind)
{
    PhysTable_prefix = u"SY_"_s;
    Make_UserWhen_Fld();
    Personkind = PersonKind;
    PersonKindDescr = Vell_Get_SynallKindDescr(PersonKind, 1);
    AcceptMessages = true;
    RQ->setTableName(u"T_SYNALL"_s);
    RQ->setKeyFields(u"SY_ID"_s);
    if (TOxal_ClientKbm_DM *dm = DataModule()) {
        dm->Assign_Queries_WOrigin({RQ, ContactsQ});
        dm->Assign_Queries({VQ, DelQ, AccessQ});
    }
    MultiReadTables = {RQ, ContactsQ};
    UpdTables = {RQ, ContactsQ};
    const TBasePersonKindSetup *setup = basePersonKindSetup(PersonKind);
    if (setup) {
        base = setup->userFieldGroup;
        Personkind_str = QString::fromUtf16(setup->word);
        table_id = setup->tableId;
        TVellGlobF *globals = Vell_GlobalsForm();
        UsrDefMem = globals ? globals->*(setup->userFields) : nullptr;
    }
    UseSpecialAA = Vell_ApplInfo
        && ((PersonKind == KindCustomer && Vell_ApplInfo->PlusInfo.Use_CustAA)
            || (PersonKind == KindOpponent && Vell_ApplInfo->PlusInfo.Use_AntiAA));
    DetExist = false;
    const TVell_DeptAccessSettings *access = basePersonAccess();
    const bool controlled = basePersonAccessControlOn();
    // AccessQ joins the card's reads for customers with level bit 1, for opponents with bit 2 or
    // OpponentCardRight, and for contacts whenever access control is in force.
    if (PersonKind == KindCustomer && controlled && (access->Customers & 1))
        MultiReadTables.append(AccessQ);
    else if (PersonKind == KindOpponent && controlled && ((access->Opponents & 2) || access->OpponentCardRight))
        MultiReadTables.append(AccessQ);
    else if (PersonKind == KindContact && controlled)
        MultiReadTables.append(AccessQ);
    // Personkind_str must be set by now: a customer's settings go under "One_Cust" and the grids
    // under "One_Cust_Grids".
    IniSection = u"One_"_s + Personkind_str;
    Set_GridIniName(IniSection + u"_Grids"_s);
}

// The SQL texts name the tables and columns; the values are bound.
int TVellbasePersonF::sameValueOwner(const QString &sql, const QVariant &value, QString &Name)
{
    QString statement = sql;
    QVariantList params{value, Personkind};
    // An existing person would find itself, so its own ID is excluded; in other modes the clause
    // is left out. The parameters bind by position, so the ID must come last, after the value and
    // the kind.
    if (open_mode == ModeExisting) {
        statement += u"\nand SY_ID <> ?"_s;
        params.append(rec_id.toInt());
    }
    VQ->close();
    VQ->setSQL(statement);
    VQ->setParams(params);
    VQ->OxalOpen();
    if (VQ->isEmpty())
        return 0;
    Name = VQ->fieldByName(u"SY_NAME"_s).asString();
    return VQ->fieldByName(u"SY_ID"_s).asInteger();
}

int TVellbasePersonF::Exist_Same_Afm(const QString &Afm, QString &Name)
{
    // A blank number is not searched for, so persons without one do not clash; trimming makes "
    // 123 " search for "123".
    const QString afm = Afm.trimmed();
    if (afm.isEmpty())
        return 0;
    return sameValueOwner(u"select sy_id, sy_Lname||' '||Sy_FName SY_NAME from T_SYNALL where sy_afm=? and sy_kind=?"_s,
                          afm, Name);
}

int TVellbasePersonF::Exist_Same_SerialID(int SerialID, QString &Name)
{
    if (SerialID == 0)
        return 0;
    return sameValueOwner(
        u"select sy_id, sy_Lname||' '||Sy_FName SY_NAME from T_SYNALL where sy_serialid=? and sy_kind=?"_s, SerialID,
        Name);
}

bool TVellbasePersonF::IsPersonAccessible()
{
    if (!basePersonAccessControlOn())
        return true;
    const TVell_DeptAccessSettings &access = *basePersonAccess();
    int level = 0;
    if (Personkind == KindCustomer)
        level = access.Customers;
    else if (Personkind == KindOpponent)
        level = access.Opponents;
    else if (Personkind == KindContact)
        level = access.Contacts;
    // Level 0 means no restriction, and this also covers the kinds not named above, whose level
    // stays 0.
    if (level == 0)
        return true;
    // The level is a set of bits, and one satisfied test is enough. With level 5 (4 + 1) a
    // customer inserted by the logged-in user is accepted here; another goes on to the test of
    // bits 1 and 2, where AccessQ must hold exactly one row. With level 12 (4 + 8) and neither
    // test met, the result is false.
    if ((level & 4) && DataModule() && RQ->fieldByName(u"SY_USER_INS"_s).asInteger() == DataModule()->LoggedInUserID())
        return true;
    if ((level & 8) && RQ->fieldByName(u"SY_PRIVATE"_s).asString() == u"+"_s)
        return true;
    if (level & 3) {
        if (Personkind == KindContact)
            return contactsAccessible();
        return AccessQ->isActive() && AccessQ->recordCount() == 1;
    }
    return false;
}

// A contact is reachable through a customer or opponent of a case that
// the user handles.
bool TVellbasePersonF::contactsAccessible()
{
    // The caller has already checked that bit 1 or 2 is set, so the last choice can only mean 2.
    // The bits match KindCustomer and KindOpponent, and level 3 gives the list "1,2".
    const int level = basePersonAccess()->Contacts & 3;
    const QString kinds = level == 3 ? u"1,2"_s : level == 1 ? u"1"_s : u"2"_s;
    AccessQ->close();
    // The kinds are put into the text because one ? cannot bind a list; they come from the three
    // constants above. "first 1" limits the answer to one row, so recordCount is 0 or 1.
    AccessQ->setSQL(u"select first 1 * from t_crossyp custanti join T_crossyp users on users.cry_yp=custanti.cry_yp\n"
                    "join t_synall_cross on sycr_master=custanti.cry_person where users.cry_kind=512\n"
                    "and users.cry_person=? and sycr_slave=? and custanti.CRY_KIND in (%1)"_s.arg(kinds));
    AccessQ->setParams({DataModule() ? DataModule()->LoggedInUserID() : 0, rec_id.toInt()});
    AccessQ->OxalOpen();
    return AccessQ->recordCount() == 1;
}

void TVellbasePersonF::Add_AContact(int ContactID)
{
    if (!ContactsQ->isActive())
        return;
    if (ContactsQ->locate(u"SYCR_SLAVE"_s, ContactID)) {
        OxalMessageDlg(u"Το άτομο που επιλέξατε έχει ήδη συσχετισθεί!"_s, mkInformation, {OxalCap_Ok}, 1);
        return;
    }
    VQ->close();
    VQ->setSQL(u"select * from T_SYNALL where SY_ID=?"_s);
    VQ->setParams({ContactID});
    VQ->OxalOpen();
    if (VQ->isEmpty())
        return;
    ContactsQ->append();
    ContactsQ->fieldByName(u"SYCR_ID"_s).setInteger(Get_NextNegRecID_ByForm());
    ContactsQ->fieldByName(u"SYCR_MASTER"_s).setInteger(rec_id.toInt());
    ContactsQ->fieldByName(u"SYCR_SLAVE"_s).setInteger(ContactID);
    ContactsQ->fieldByName(u"SYCR_USER_INS"_s).setInteger(DataModule() ? DataModule()->LoggedInUserID() : 0);
    const QString name = VQ->fieldByName(u"SY_LNAME"_s).asString() + u' ' + VQ->fieldByName(u"SY_FNAME"_s).asString();
    if (TOxalField *shown = ContactsQ->findField(u"SY_NAME"_s))
        shown->setString(name.left(BasePersonContactNameLength));
    // Person columns that ContactsQ also has are copied into the new row. SYCR_ columns and
    // SY_NAME are skipped so that the copy cannot overwrite the keys and the name set above.
    for (int i = 0; i < VQ->fieldCount(); ++i) {
        const TOxalField &source = *VQ->field(i);
        if (source.name().startsWith(u"SYCR_"_s, Qt::CaseInsensitive) || source.name() == u"SY_NAME"_s)
            continue;
        if (TOxalField *target = ContactsQ->findField(source.name()))
            target->setValue(source.value());
    }
    ContactsQ->post();
    Field_Edited(this);
}

int TVellbasePersonF::PersonCrossCount(int PersonID)
{
    VQ->close();
    VQ->setSQL(u"select count(*) CNT from t_crossyp where cry_person=?"_s);
    VQ->setParams({PersonID});
    VQ->OxalOpen();
    return VQ->fieldByName(u"CNT"_s).asInteger();
}

int TVellbasePersonF::Write_Idiot(bool Natural)
{
    // The update goes to the server through DelQ, not through UpdTables. A result of 0 means
    // either a refusal, which is shown to the user, or no row with this ID; exceptions of other
    // types pass to the caller.
    try {
        DelQ->close();
        DelQ->setSQL(u"update T_SynAll set sy_isfp=? where sy_id=?"_s);
        DelQ->setParams({Natural ? u"+"_s : u"-"_s, rec_id.toInt()});
        return int(DelQ->ExecSQL());
    } catch (const EOxalServerError &) {
        OxalMessageDlg(u"Σφάλμα κατά την Εναλλαγή Νομικού/Φυσικού Προσώπου!"_s, mkWarning, {OxalCap_Ok}, 1);
        return 0;
    }
}

void TVellbasePersonF::DoSaveLovedExecute()
{
    SaveLovedRec(table_id, rec_id.toInt());
}

void TVellbasePersonF::FormClose(TOxalCloseAction &Action)
{
    // Clearing removes pointers only; ContactsQ, AccessQ, VQ and DelQ are children of the form and
    // are deleted with it.
    UpdTables.clear();
    MultiReadTables.clear();
    TVell_OneRecF::FormClose(Action);
}
