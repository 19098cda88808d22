// The chart-of-accounts editor's window: its queries, the flag's editor,
// the rights, loading the accounts into memory and the show routine.

#include "Vell_LgAccountsF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <Vell_CategTree.h>

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

const QString LgAccountsSection = u"DEF_LGACCOUNTS"_s;
const QString LgAccountsCaption = u"Ορισμός Λογαριασμών"_s;
const QString LgAccountsLayoutFile = u"LGAccountsList.ini"_s;
const QString LgAccountsNoDeeper = u"Δεν επιτρέπεται η δημιουργία βαθύτερου επιπέδου!"_s;
const QString LgAccountsNoNewKod = u"Δεν είναι δυνατή η δημιουργία νέου κωδικού στο επίπεδο αυτό!"_s;
const QString LgAccountsEmptyDescr = u"Κενή Περιγραφή Λογαριασμού δεν έχει νόημα...!"_s;

} // namespace

TLgAccountsF::TLgAccountsF(QWidget *parent)
    : TLgAccountTreeF(parent)
    , VQ(new TOxalKbmClientQuery(this))
    , HelpQ(new TOxalKbmClientQuery(this))
{
    TableID_ForLock = AccountsTable;
    SelectWind_ID = VellKind_LGAccountsPicker;
    Use_Over = true;
    Kod_Over = {u"1F"_s, u"050"_s, u"050"_s, u"0F"_s, u"0F"_s};
    Mess_NoDeeper = LgAccountsNoDeeper;
    Mess_NoNewKod = LgAccountsNoNewKod;
    Empty_field_message = LgAccountsEmptyDescr;
    VQ->setObjectName(u"VQ"_s);
    VQ->setTableName(u"T_LGACCOUNTS"_s);
    VQ->setKeyFields(u"LG_ID"_s);
    HelpQ->setObjectName(u"HelpQ"_s);
    // VQ is assigned with origins because UpdateLExecute resolves its changes back to the table.
    // HelpQ only reads the count for IsNode_Used. Without a data module neither query is assigned.
    if (auto *dm = Oxal_ApplDataModule()) {
        dm->Assign_Queries_WOrigin({VQ});
        dm->Assign_Queries({HelpQ});
    }
    // The second choice is the same character as NoFlag, which ValidateNode writes into an empty
    // flag cell.
    YpL->setItemDelegateForColumn(FLAG_COL, new TVell_CategChoiceDelegate({u"+"_s, u"-"_s}, YpL));
    YpL->setColumnWidth(FLAG_COL, 130);
}

TLgAccountsF::~TLgAccountsF() = default;

// Insert and update are kept in members because YpLEditing needs them later: a node with ID -1 may
// be edited with the insert right, any other with the update right.
void TLgAccountsF::ApplyRights()
{
    bool query = false, insert = false, remove = false;
    Perm_GetRights(AccountsTable, query, insert, m_mayUpdate, remove);
    m_mayInsert = insert;
    // EditL is disabled only when all four rights are missing; a user with just the query right
    // keeps it.
    if (!query && !insert && !remove && !m_mayUpdate)
        EditL->setEnabled(false);
    PrintL->setEnabled(query);
    AddNodeL->setEnabled(insert);
    AddChildL->setEnabled(insert);
    DelNodeL->setEnabled(remove);
    // Dragging moves an account and so changes its tree code, which makes it a matter of the
    // update right.
    Can_Drag = m_mayUpdate;
    YpL->setDragEnabled(m_mayUpdate);
}

// Rows enter RamT with the status RamLoaded, which sets them apart from rows the user adds or
// changes later. Without the globals' copy nothing is appended.
void TLgAccountsF::Fill_RamT()
{
    const TOxalDataSet *accounts = Accounts();
    if (!accounts)
        return;
    for (int row = 0; row < accounts->recordCount(); ++row)
        appendWorkingRow(*accounts, row, RamLoaded);
}

// The write-back query holds the accounts as the database has them, which is
// the globals' copy: it changes only after a store succeeded, so a failed
// store can start again from it and send only what the user changed.
void TLgAccountsF::Fill_CacheTable()
{
    // An open query is only emptied and keeps its fields. The first time, the select opens it for
    // its columns; the accounts themselves are appended from the globals' copy below.
    if (VQ->isActive()) {
        VQ->emptyTable();
    } else {
        VQ->setSQL(u"select LG_ID,LG_DESCR,LG_ATTR,LG_CODE,LG_WHEN_INS,LG_WHEN_UPD,LG_MOVE_TOT,LG_TREEKOD,LG_CAT ,LG_USED "
                   "from T_LGACCOUNTS where %1=%2  and LG_ID=-1 order by %3"_s.arg(u"LG_CAT"_s, QString::number(1),
                                                                                    u"LG_TREEKOD"_s));
        VQ->OxalOpen();
    }
    if (const TOxalDataSet *accounts = Accounts()) {
        // Each pair holds the stored column and its name in the globals' copy. Three names differ:
        // LG_MOVE_TOT, for example, takes its value from LG_BALANCE_TRANSFER.
        const QList<std::pair<QString, QString>> columns = {
            {u"LG_ID"_s, u"LG_ID"_s},           {u"LG_DESCR"_s, u"LG_DESCR"_s},   {u"LG_ATTR"_s, u"LG_ATTR"_s},
            {u"LG_CODE"_s, u"LG_CODE"_s},       {u"LG_WHEN_INS"_s, u"LG_WHEN_INS"_s},
            {u"LG_WHEN_UPD"_s, u"LG_WHEN_UPD"_s}, {u"LG_MOVE_TOT"_s, u"LG_BALANCE_TRANSFER"_s},
            {u"LG_TREEKOD"_s, u"LG_TREECODE"_s}, {u"LG_CAT"_s, u"LG_CATEG"_s}};
        for (int row = 0; row < accounts->recordCount(); ++row) {
            VQ->append();
            for (const auto &[stored, cached] : columns)
                VQ->fieldByName(stored).setValue(accounts->valueAt(row, accounts->fieldIndex(cached)));
            // The pairs give no source for LG_USED, so it gets a constant. This happens before the
            // change log is cleared and therefore does not count as a change.
            VQ->fieldByName(u"LG_USED"_s).setString(NoFlag);
            VQ->post();
        }
    }
    // The rows just appended would otherwise be sent as inserts. With the log empty, only what
    // ApplyRamTChanges writes afterwards is left for the resolve.
    VQ->clearChangeLog();
}

void TLgAccountsF::SaveLExecute()
{
    UpdateLExecute();
}

void Vell_ShowLGAccounts()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TLgAccountsF::WindowKind, 0, open))
        return;
    auto *form = TVell_CategF::CreateCateg<TLgAccountsF>(TLgAccountsF::WindowKind, TVell_CategF::EditCacheMode);
    if (!form)
        return;
    form->IniSection = LgAccountsSection;
    form->ReadPosSize_FromIni();
    form->SetBasCaption(LgAccountsCaption);
    // Without these settings TreeLayoutFile stays empty, and the layout is neither restored here
    // nor stored by FormClose.
    if (Appl_Info && Appl_Info->FilesInfo)
        form->TreeLayoutFile = Appl_Info->FilesInfo->Private_Path + LgAccountsLayoutFile;
    form->ApplyRights();
    // The layout describes nodes of the tree, so the data must be read before it is restored.
    form->Read_Data_WhenOpen();
    if (!form->TreeLayoutFile.isEmpty())
        form->ReStore_TreeLayout(form->TreeLayoutFile);
    form->show();
    form->ShowNodeByID(0);
}
