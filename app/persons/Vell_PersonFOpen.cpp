/*
 * Opens the person card, blank for a new person or filled for a stored one, and keeps its settings
 * between uses. Open_Card first sets up what depends on the kind and the user's rights, then hands
 * over to openNewPerson or openExistingPerson according to rec_id. If access is refused,
 * immed_exit stops the rest of the opening. Settings are read at the end of a completed opening
 * and written back in FormClose, and the log of last-opened persons is updated at the same two
 * points when it is enabled. The field idiot is true for a natural person and false for a legal
 * one.
 */
#include "Vell_PersonF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr int PersonSettingsFontSize = 9;
// Gets the opponent's pages and groups but is not treated alike throughout: PublicOn stays hidden
// for it and personLastOpenedSize gives it 0.
constexpr int PersonKindLikeOpponent = 128;

// The size of the user's last-opened list of the kind.
int personLastOpenedSize(int kind)
{
    // Without application info the size is 0, the same answer as for a kind that has no case
    // below.
    if (!Vell_ApplInfo)
        return 0;
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    switch (kind) {
    case TVellbasePersonF::KindCustomer: return log.Max_LastCust;
    case TVellbasePersonF::KindOpponent: return log.Max_lastAnti;
    case TVellbasePersonF::KindOpponentLawyer: return log.max_lastAdik;
    case TVellbasePersonF::KindExternalLawyer: return log.Max_lastEdik;
    case TVellbasePersonF::KindNotary: return log.Max_lastSymb;
    case TVellbasePersonF::KindBailiff: return log.Max_lastDEP;
    case TVellbasePersonF::KindContact: return log.max_lastepaf;
    default: return 0;
    }
}

bool personLogsOpenings()
{
    return Vell_ApplInfo && Vell_ApplInfo->UserLogInfo.User_DbLog_Enabled && Vell_ApplInfo->UserLogInfo.Last_SynallLog;
}

} // namespace

// A bare column list without SELECT or FROM, so the caller must supply both; the line breaks
// inside it are only white space to SQL.
QString TVellPersonF::PersonColumnsSQL()
{
    return u"SY_ID,SY_SYSXID,SY_KIND,SY_DEPT,SY_SNAME, SY_LNAME,SY_FNAME,SY_PNAME,SY_MNAME,SY_HNAME,SY_GENOS,\r\n"
           "SY_ISFP,SY_PARAT,SY_SEX,SY_EPAGID,SY_TAYT,SY_IDENT_ISSUE, SY_EPAGLEKT,SY_DOY,SY_AFM,SY_ADDR1, SY_ADDR2,"
           "SY_CITY1,SY_CITY2,\r\nSY_COUNTRY,SY_ZIP1,SY_ZIP2,SY_TEL1,SY_TEL2,SY_MOBILE,SY_FAX, SY_USER_INS,"
           "SY_USER_UPD,SY_WHEN_INS,SY_WHEN_UPD, SY_PRIVATE,\r\nSY_EMAIL,SY_COMPTYPEID,SY_CONTACT,SY_ARM1,SY_LGACC,"
           "SY_POST,SY_POST_ON,SY_POST_ZIP,SY_LOGIST,\r\nSY_FINALDATE,SY_SERIALID, SY_INTERNMEMO, SY_WHEN_LUPD"_s;
}

void TVellPersonF::Open_Card()
{
    Init_Form(m_openKind);
    // Has to run before the PageColl visibility is decided further down, because it shows that
    // page for every kind and Open_Card then narrows it to opponents.
    Customise_by_Level();
    MakeLabeLB->setText(QString());
    PublicOn->setVisible(Personkind == KindCustomer || Personkind == KindOpponent || Personkind == KindContact);
    LogTableID = table_id;
    Max_UserLogCnt = personLastOpenedSize(Personkind);
    Perm_GetRights(LogTableID, CanQuery, CanInsert, CanUpdate, CanDelete);
    DoEnterEditL->setEnabled(CanUpdate);
    DoDeleteL->setEnabled(CanDelete);
    // The collection data belong to opponents (and the kind that the card treats alike).
    PG->setTabVisible(PageColl, Personkind == KindOpponent || Personkind == PersonKindLikeOpponent);
    showLayout(m_openNatural);
    Create_Usr_Fields();
    if (rec_id.toInt() == NewRecordID)
        openNewPerson();
    else
        openExistingPerson();
    // A refused card ends here with its settings unread, so FormClose will not write back control
    // values that were never loaded.
    if (immed_exit)
        return;
    TurnprosopoL->setVisible(open_mode == ModeExisting);
    Update_Caption();
    readSettings();
    // Only a card with a positive ID is logged here. FormClose repeats the call with true as the
    // last argument once the card has been stored.
    if (personLogsOpenings() && rec_id.toInt() > 0)
        DataModule()->UpdDb_for_LastOpenRec(LogTableID, rec_id.toInt(), Max_UserLogCnt, false);
}

void TVellPersonF::openNewPerson()
{
    Was_an_New_person = true;
    Read_Data();
    Init_Grids();
    open_mode = ModeNew;
    LockFields(false);
    IsInEdit = true;
    bas_caption = Vell_Get_SynallKindDescr(Personkind, 2);
    In_SysxID = 0;
    if (Vell_ApplInfo) {
        const TDefValues &defaults = Vell_ApplInfo->DefUV;
        In_DoyID = defaults.doy_id;
        In_XoraID = defaults.country_id;
        // The default legal form applies to legal persons only, so a natural person's card leaves
        // In_NomikID alone.
        if (!idiot)
            In_NomikID = defaults.nomik_id;
        // Both addresses start with the same default city; a field the layout does not have is
        // skipped.
        for (const char16_t *city : {u"SY_CITY1", u"SY_CITY2"})
            if (QLineEdit *edit = Layout().edit(QString::fromUtf16(city)))
                edit->setText(defaults.city);
    }
    fillLayoutButtons(Layout());
    PG->show();
    // Switched on last, so that filling in the defaults above does not count as a change by the
    // user.
    Trap_changes = true;
}

void TVellPersonF::openExistingPerson()
{
    open_mode = ModeExisting;
    Read_Data();
    Init_Grids();
    // A stored person opens locked; DoEnterEditLExecute unlocks the fields once edit mode is
    // granted.
    LockFields(true);
    DoEnterEditL->setVisible(true);
    Update_Caption();
    // Access is judged after Read_Data, when the record is already loaded. On refusal PG->show()
    // is not reached, and immed_exit is set before closing so that Open_Card can see it.
    if (IsPersonAccessible()) {
        PG->show();
        return;
    }
    OxalMessageDlg(u"Δεν επιτρέπεται η πρόσβαση στην συγκεκριμένη καρτέλα!"_s, mkWarning, {OxalCap_Exit}, 1);
    immed_exit = true;
    CloseWindow();
}

void TVellPersonF::Fill_Form()
{
    Basic_Fill_Form();
}

// What depends on the kind: the pages and actions of the person card that
// every kind shows here; the concrete cards add their own.
void TVellPersonF::Customise_by_Level()
{
    Natural.SysxB->setVisible(true);
    Legal.SysxB->setVisible(true);
    PG->setTabVisible(PageInternMemo, true);
    PG->setTabVisible(PageColl, true);
    const bool opponent = Personkind == KindOpponent || Personkind == PersonKindLikeOpponent;
    Gr5->setVisible(opponent);
    Gr7->setVisible(opponent);
    IdentTitle->setVisible(opponent);
    TelCallsHistL->setVisible(true);
}

// The history action belongs to the collection page; the contacts list is
// built when first shown.
void TVellPersonF::PGChange(int Index)
{
    QWidget *page = PG->widget(Index);
    TelHistL->setEnabled(page == COLL_PAGE);
    // Runs at each switch to the contacts page; this method keeps no check of its own for a
    // repeated call.
    if (page == CONTACTS_PAGE)
        Init_Contacts_View();
}

void TVellPersonF::readSettings()
{
    m_settingsRead = true;
    Display_Auto = IniReadBool(u"Display_Auto"_s, true);
    FontKindCB->setChecked(IniReadBool(u"Font_Kind"_s, false));
    FontSizeEd->setValue(IniReadInteger(u"Font_Size"_s, PersonSettingsFontSize));
    IFontKindCB->setChecked(IniReadBool(u"I_Font_Kind"_s, false));
    IFontSizeEd->setValue(IniReadInteger(u"I_Font_Size"_s, PersonSettingsFontSize));
    HideOnCB->setChecked(IniReadBool(u"HIDEON"_s, false));
    // Comes last, when Display_Auto and the check boxes already hold their stored values.
    Refresh_DetailTables();
}

void TVellPersonF::writeSettings()
{
    iniWriteBool(u"Display_Auto"_s, Display_Auto);
    iniWriteBool(u"Font_Kind"_s, FontKindCB->isChecked());
    IniWriteInteger(u"Font_Size"_s, FontSizeEd->value());
    iniWriteBool(u"I_Font_Kind"_s, IFontKindCB->isChecked());
    IniWriteInteger(u"I_Font_Size"_s, IFontSizeEd->value());
    iniWriteBool(u"HideOn"_s, HideOnCB->isChecked());
}

void TVellPersonF::FormClose(TOxalCloseAction &Action)
{
    // The store action's tag says the card stored at least once.
    if (personLogsOpenings() && DoStoreRecL->property("tag").toInt() == 1 && DataModule())
        DataModule()->UpdDb_for_LastOpenRec(LogTableID, rec_id.toInt(), Max_UserLogCnt, true);
    // True only after readSettings has run, which protects the stored settings when a card closes
    // before its opening is complete.
    if (m_settingsRead)
        writeSettings();
    // A layout that cannot be written is told; the card closes all the same.
    try {
        // If the contacts page was not shown, there is no view and therefore no layout to store.
        if (m_contactsViewMade)
            Store_TableViewLayout(View6, TheGridIniName, u"View6"_s);
    } catch (const std::exception &error) {
        OxalMessageDlg(QString::fromUtf8(error.what()), mkWarning, {OxalCap_Ok}, 1);
    }
    TelArray.clear();
    TVellbasePersonF::FormClose(Action);
}
