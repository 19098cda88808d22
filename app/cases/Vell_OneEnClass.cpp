/*
 * Holds one action in memory together with the state an undo returns to. EData, EDisp and Subrec
 * are the working values; makeUndoCopies renews the copies of the first two, and RevertToOriginal
 * puts all three back. A new action of a given type passes the insert right, is cleared by
 * InitNewEmpty, receives its type and table, and only then gets its final undo copies. The type
 * lookup leaves extra results in Appl_Info->Var_Arr, so they are read straight after it.
 */
#include "Vell_OneEnClass.h"

#include <OxalGlobals.h>
#include <Oxal_ActionLocks.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_EnTypeRights.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

constexpr int OneEnCaseActionsWindow = 301;
constexpr int OneEnFirstUserDefType = 200;
const QString OneEnNoInsertRight = u"Ανεπαρκή Δικαιώματα για την Εισαγωγή αυτού του Είδους Ενέργειας!"_s;
const QString OneEnCaseWindowClosed =
    u"Η Φόρμα Ενεργειών της Υπόθεσης από όπου προήλθαν τα δεδομένα της Κάρτας έχει Κλείσει!<br>Δεν μπρείτε να "
    "προβείτε σε αναίρεση των Αλλαγών!<br><br>(Μπορείτε όμως να προβείτε σε Καταχώρηση απευθείας στην Βάση)"_s;

// The cached labels of the table's user-defined fields, and the base of
// their IDs.
std::pair<TOxalDataSet *, int> oneEnLabelTable(int tableCode)
{
    TVellGlobF *form = Vell_GlobalsForm();
    if (!form)
        return {nullptr, 0};
    switch (tableCode) {
    case 1024: return {form->URestT, 21000};
    case 2048: return {form->UEconomT, 22000};
    case 4096: return {form->URelFilesT, 23000};
    default: return {nullptr, 0};
    }
}

bool oneEnRestrictsUserFields()
{
    return Vell_ApplInfo && Vell_ApplInfo->Apply_Restriction_ForUsrDefFields;
}

} // namespace

TOneEnClass::TOneEnClass(TOxal_ClientKbm_DM &dm)
    : m_dm(dm),
      m_enshmaMT(std::make_unique<TOxalDataSet>()),
      m_threadMT(std::make_unique<TOxalDataSet>()),
      m_antiMT(std::make_unique<TOxalDataSet>())
{
    Vell_InitEnTypeRoots();
    EData.En_When_LUpd = MagicDate;
}

TOneEnClass::~TOneEnClass() = default;

bool TOneEnClass::stampsTracked() const
{
    return Vell_ApplInfo && Vell_ApplInfo->LocalInfo.Local_EnshmaEn_On;
}

void TOneEnClass::makeUndoCopies()
{
    OrgEData.Assign(EData);
    OrgEDisp.Assign(EDisp);
}

// The returned kind must be kept and given to ReleaseEditLock, because DirectDbUpd may have
// changed by then. The lock is identified by case, table and action ID, so these must be set
// before the call.
int TOneEnClass::LockForEdit(const QString &descr)
{
    const int kind = DirectDbUpd ? TOxalActionLocks::InActionCard : TOxalActionLocks::InActionsWindow;
    if (m_dm.ActionLocks().Lock_YpEnRec(EData.En_Ypoth, EData.DbTblID, EData.En_ID, descr, kind) == -1)
        return -1;
    return kind;
}

void TOneEnClass::ReleaseEditLock(int kind)
{
    m_dm.ActionLocks().Release_YpEnRec(EData.En_Ypoth, EData.DbTblID, EData.En_ID, kind);
}

void TOneEnClass::InitNewEmpty()
{
    const QString invoiceNumber = EDisp.En_InvNum;
    const TDateTime invoiceDate = EDisp.En_InvDate;
    EData = {};
    EDisp = {};
    // The invoice of a script is left as it was.
    EDisp.En_InvNum = invoiceNumber;
    EDisp.En_InvDate = invoiceDate;
    SubRec_Init();
    makeUndoCopies();
    // makeUndoCopies leaves the sub-record out, so its undo copy is taken here, after SubRec_Init
    // has cleared it.
    OrgSubRec = Subrec;
    SkipEnshmaDbUpd = false;
    SkipExternalLG_DbUpd = false;
    DirectDbUpd = false;
    BaseForm_IntWindKind = 0;
    DispForm = nullptr;
    // The queries of the previous action are dropped, so none of their rows can be carried into
    // the new one.
    m_dbUpdQ.reset();
    m_dbEnshmaQ.reset();
    m_antiMT = std::make_unique<TOxalDataSet>();
}

bool TOneEnClass::Init_OneEnClass_ByEnCateg(int EnCateg)
{
    // Called for its side results: the tree code in Var_Arr[2] and the status flag in Var_Arr[3].
    Get_ET_Descr(EnCateg);
    const QString treeCode = Appl_Info ? Appl_Info->Var_Arr[2].toString() : QString();
    const bool hasStatus = Appl_Info && Appl_Info->Var_Arr[3].toBool();
    // The right is checked before anything is cleared, so a refusal leaves the present record
    // whole.
    if (!Vell_EnType_InsAllowed(treeCode, User_Info ? User_Info->User_id : 0, QDateTime())) {
        OxalInfoMessage(OneEnNoInsertRight);
        return false;
    }
    InitNewEmpty();
    EData.En_Categ = EnCateg;
    SetTreeCode(treeCode);
    EDisp.En_Has_Status = hasStatus ? u"+"_s : u"-"_s;
    // InitNewEmpty copied an empty record; copying again makes an undo return to the new action
    // with its type and table.
    makeUndoCopies();
    return true;
}

void TOneEnClass::SetTreeCode(const QString &treeCode)
{
    EData.En_TreeCode = treeCode;
    const TVellEnergSubTable table = Vell_GetEnergSubTable(treeCode);
    EData.DbTblID = table.recordKind;
    EData.DbTblName = table.tableName;
}

// Rebuilds the list of user-defined fields for the table in EData.DbTblID, so SetTreeCode or a
// load must come first. With no active label table the list, and with it the value arrays, becomes
// empty.
void TOneEnClass::CreateUpd_UserDefObjArr()
{
    UserDefObjArr.clear();
    const auto [labels, base] = oneEnLabelTable(EData.DbTblID);
    if (labels && labels->isActive()) {
        const auto value = [labels](int position, const char *column) {
            return labels->valueAt(position, labels->fieldByName(QString::fromLatin1(column)).index());
        };
        for (int position = 0; position < labels->recordCount(); ++position) {
            TOneEnUserDefField field;
            field.id = value(position, "UL_ID").toInt();
            const int offset = field.id - base;
            // Integer division gives the kind by hundreds: with base 21000, ID 21203 has offset
            // 203, kind 200 and column EN_USRNUM3, while 21401 gives EN_USRDATE1. Other hundreds
            // are skipped.
            field.typos = offset / 100 * 100;
            if (field.typos != OneEnFirstUserDefType && field.typos != 400)
                continue;
            field.restricted = value(position, "UL_RESTRICTED").toInt() == 1;
            const bool shown = value(position, "UL_PERMIT_SHOW").toInt() == 1;
            // A restricted field is left out only while the restriction setting is on; otherwise
            // it is listed with its permits filled in below.
            if (oneEnRestrictsUserFields() && field.restricted && !shown)
                continue;
            field.Descr = value(position, "UL_DESCR").toString();
            field.fld = (field.typos == OneEnFirstUserDefType ? u"EN_USRNUM"_s : u"EN_USRDATE"_s)
                + QString::number(offset - field.typos);
            // Unrestricted fields keep the defaults of the struct: shown, editable and not
            // required.
            if (field.restricted) {
                field.permit_show = shown;
                field.permit_edit = value(position, "UL_PERMIT_EDIT").toInt() == 1;
                field.permit_req = value(position, "UL_PERMIT_REQ").toInt() == 1;
            }
            UserDefObjArr.append(field);
        }
    }
    // Working and undo values get one slot for each listed field, so that a revert brings back an
    // array of matching length.
    EData.UserDefValArr.resize(UserDefObjArr.size());
    OrgEData.UserDefValArr.resize(UserDefObjArr.size());
}

void TOneEnClass::RevertToOriginal()
{
    // When stamps are tracked and the action came from the case's actions window, that window must
    // still be open for the case; otherwise nothing is reverted and the user is told.
    if (stampsTracked() && BaseForm_IntWindKind == OneEnCaseActionsWindow
        && !Find_WindowForm(OneEnCaseActionsWindow, EData.En_Ypoth)) {
        OxalMessageDlgNoEsc(OneEnCaseWindowClosed, mkInformation, {u"Ά&κυρο"_s});
        return;
    }
    EData.Assign(OrgEData);
    EDisp.Assign(OrgEDisp);
    Subrec = OrgSubRec;
}

void TOneEnClass::Get_Disp_Info()
{
    EDisp.UserName = Get_UserName(EData.En_User);
    EDisp.DikastName = Get_MPL_Descr(EData.En_Dikast);
    EDisp.LandRegName = Get_MPL_Descr(EData.En_LandReg);
    EDisp.CustStDescr = Get_VC_Descr(EData.En_CustSt);
    EDisp.EnTypeDescr = Get_ET_Descr(EData.En_Categ);
    // Var_Arr[8] belongs to the Get_ET_Descr call just above, so it is read before the next lookup
    // can replace it.
    EDisp.En_NewAttr = Appl_Info ? Appl_Info->Var_Arr[8].toInt() : 0;
    EDisp.EnTypeFullDescr = Get_ET_FullDescr(EData.En_Categ);
}
