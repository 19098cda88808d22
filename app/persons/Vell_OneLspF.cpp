/*
 * Reads, stores and deletes one person's row of T_SYNALL and decides when his card may open.
 * Prepare_Read builds the query that the record's read opens; Fill_KBMRec posts the controls into
 * the rows held by the client, and Do_DbUpdate sends those rows to the server and leaves the
 * outcome in Update_res. IsDeletionPermitted counts the rows that still name the person, and
 * TryDeletion removes him. The counts and the deletion share DelQ, so each closes it before
 * setting its own statement.
 */
#include "Vell_OneLspF.h"
#include "Vell_Fields.h"
#include "Vell_PersonCards.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_Lookups.h>

#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

const QString LspRefused = u"Μη αποδεκτή απόπειρα διαγραφής!\r"_s;

// The actions of the three action tables that name the person in `column`.
QString lspActionCountSQL(const QString &column)
{
    // One arg call puts the column into all three subqueries, but three separate ? remain, so
    // callers pass 3 to countOf. RDB$DATABASE has exactly one row in Firebird, which makes the sum
    // come back as a single row.
    return u"select\n( select count(en_ID) from t_energ where %1=? ) +\n( select count(en_ID) from t_econom where %1=?) "
           "+\n( select count(en_ID) from t_relfiles where %1=?) CNT\nfrom RDB$DATABASE"_s.arg(column);
}

} // namespace

TOneLspF::TOneLspF(bool natural, int personKind)
    : TVellPersonF(natural, personKind)
{
    DoPrintL->setVisible(false);
    DoDeleteL->setVisible(true);
    Visible_pages[PageInternMemo] = INTERNMEMO_PAGE;
}

TOneLspF::~TOneLspF() = default;

TOneLspF *TOneLspF::CreateLSPRec(int WindKind, bool Natural, int PersonKind, int ID)
{
    return CreateMDIRec<TOneLspF>(WindKind, ID, Natural, PersonKind);
}

void TOneLspF::Prepare_Read()
{
    QString sql = u"select "_s + PersonColumnsSQL();
    const QString userColumns = Vell_MakeFieldsSQL(u"T_SYNALL"_s, Personkind_str + u'-', nullptr, {}, {});
    if (!userColumns.isEmpty())
        sql += u","_s + userColumns;
    RQ->setSQL(sql + u"\nfrom T_SynAll where sy_id=?"_s);
    RQ->setParams({rec_id.toInt()});
}

void TOneLspF::Read_Data()
{
    TVellPersonF::Read_Data();
    RQ->SetAllFieldsAsNoRequired();
}

// A write the server refused keeps its inserted row and its ID: storing
// again writes that row, it does not add a second one.
int TOneLspF::Fill_KBMRec()
{
    if (!RQ->isActive())
        RQ->OxalOpen();
    const TRecordRow row = Edit_RecordRow(u"GEN_SY_ID"_s, u"SY_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    if (row == TRecordRow::Appended) {
        // Only a freshly appended row gets these starting values; a repeated store finds the row
        // as Editing and leaves them alone.
        RQ->fieldByName(u"SY_EPAGID"_s).setInteger(0);
        RQ->fieldByName(u"SY_PRIVATE"_s).setString(u"-"_s);
        RQ->fieldByName(u"SY_USER_INS"_s).setInteger(DataModule()->LoggedInUserID());
    }
    if (!Basic_Fill_Rec() || Write_Details() != 1) {
        // Drops the half-filled edit of RQ. Write_Details has run only if Basic_Fill_Rec
        // succeeded.
        RQ->cancel();
        return 0;
    }
    return RQ->post() ? 1 : 0;
}

void TOneLspF::Do_DbUpdate()
{
    // SmartResolve_WOrigin writes by field origin, so the origins are set first: SY_ columns
    // belong to T_SYNALL, the contacts' SYCR_ columns to T_SYNALL_CROSS.
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_SYNALL"_s, u"SY_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*ContactsQ, u"T_SYNALL_CROSS"_s, u"SYCR_"_s);
    // Stands as refused until the write succeeds, so a missing data module or an exception also
    // ends as -1.
    Update_res = -1;
    if (DataModule() && DataModule()->SmartResolve_WOrigin(UpdTables))
        Update_res = 1;
}

void TOneLspF::Init_Grids() {}

int TOneLspF::countOf(const QString &sql, int personID, int placeholders)
{
    DelQ->close();
    DelQ->setSQL(sql);
    // This constructor repeats the value: 3 placeholders and ID 57 give 57, 57, 57. Braces would
    // instead make the two-element list 3, 57.
    DelQ->setParams(QVariantList(placeholders, personID));
    DelQ->OxalOpen();
    const int count = DelQ->fieldByName(u"CNT"_s).asInteger();
    DelQ->close();
    return count;
}

bool TOneLspF::refuseDeletion(const QString &text)
{
    OxalMessageDlg(LspRefused + text, mkWarning, {u"Ά&κυρο"_s}, 1);
    return false;
}

bool TOneLspF::IsDeletionPermitted()
{
    const int id = rec_id.toInt();
    if (PersonCrossCount(id) > 0) {
        OxalMessageDlg(LspRefused + u"Υπάρχουν αναφορές σε Υποθέσεις!"_s, mkInformation, {OxalCap_Ok}, 1);
        return false;
    }
    switch (Personkind) {
    case KindOpponentLawyer:
        if (const int cases = countOf(u"select count(yp_adik) CNT from T_ypothes where yp_adik=?"_s, id, 1); cases > 0)
            return refuseDeletion(u"Ο Αντίδικος Δικηγόρος συνδέεται με <b>%1</b> καταγεγραμμένες υποθέσεις"_s.arg(cases));
        return true;
    case KindExternalLawyer: {
        const QString text = u"Ο Εξωτ.Δικηγόρος συνδέεται με <b>%1</b> καταγεγραμμένες ενέργειες"_s;
        // Cases come first and a hit ends the check, so actions are counted only when no case
        // names him.
        if (const int cases = countOf(u"select count(yp_edik) CNT from T_ypothes where yp_edik=?"_s, id, 1); cases > 0)
            return refuseDeletion(text.arg(cases));
        if (const int actions = countOf(lspActionCountSQL(u"EN_EDIK"_s), id, 3); actions > 0)
            return refuseDeletion(text.arg(actions));
        return true;
    }
    case KindNotary:
        if (const int actions = countOf(lspActionCountSQL(u"EN_SYMB"_s), id, 3); actions > 0)
            return refuseDeletion(u"Ο Συμβολαιογράφος συνδέεται με <b>%1</b>  καταγεγραμμένες ενέργειες"_s.arg(actions));
        return true;
    case KindBailiff:
        if (const int actions = countOf(lspActionCountSQL(u"EN_DEP"_s), id, 3); actions > 0)
            return refuseDeletion(u"Ο Δικ/κός Επιμ/τής συνδέεται με <b>%1</b> καταγεγραμμένες ενέργειες"_s.arg(actions));
        return true;
    case KindContact:
        return true;
    // An unlisted kind is refused without a message.
    default:
        return false;
    }
}

// The picker of the kind no longer shows the deleted person: it closes.
int TOneLspF::TryDeletion()
{
    DelQ->close();
    DelQ->setSQL(u"delete from t_SynAll where Sy_id=?"_s);
    DelQ->setParams({rec_id.toInt()});
    DelQ->ExecSQL();
    TOxalArrayOfForm pickers;
    // Gathered into a separate list first, so closing a picker does not alter what the loop walks
    // over.
    Get_OpenWindowsByKind(PickerWindowKind(Personkind), pickers);
    for (TOxalFormF *picker : std::as_const(pickers))
        picker->CloseWindow();
    return 1;
}

void Vell_NewOtherPerson(int PersonKind)
{
    if (TOneLspF::NewPersonRefused(PersonKind))
        return;
    const QString question = u"<b>Δημιουργία Νέας Εγγραφής %1:</b><br><br>Επιλέξτε το: <b>Ιδιώτης</b> αν πρόκειται για "
                             "Ιδιώτη, ή το: <br><b>Νομικό Πρόσωπο</b> αν πρόκειται για Νομικό Πρόσωπο"_s
                                 .arg(Vell_Get_SynallKindDescr(PersonKind, 3));
    const int answer
        = OxalMessageDlg(question, mkInformation, {u"^&Ιδιώτης"_s, u"&Νομικό Πρόσωπο"_s, u"Άκυρο"_s}, 3);
    if (answer != 1 && answer != 2)
        return;
    // New cards of all five kinds share window kind 410 and ID -1, so an unsaved notary's card
    // also stops a new bailiff's.
    if (Find_WindowForm(TOneLspF::WindowKind, TVell_OneRecF::NewRecordID))
        return;
    TOneLspF::CreateLSPRec(TOneLspF::WindowKind, answer == 1, PersonKind, TVell_OneRecF::NewRecordID);
}

void Vell_RegisterOtherPersonCards()
{
    // The opener captures nothing: it takes the kind from its caller, so one lambda serves the
    // whole list.
    for (const int kind : {TOneLspF::KindOpponentLawyer, TOneLspF::KindExternalLawyer, TOneLspF::KindNotary,
                           TOneLspF::KindBailiff, TOneLspF::KindContact})
        Vell_SetPersonCardOpener(kind, [](int id, bool natural, int personKind) {
            TOxalFormF *open = nullptr;
            if (!ShowOpenWindow(TOneLspF::WindowKind, id, open))
                TOneLspF::CreateLSPRec(TOneLspF::WindowKind, natural, personKind, id);
        });
}
