/*
 * Fits the general category tree to ledger accounts. The constructor tells the base class which
 * fields and columns to work with and declares RamT, the in-memory table of working rows. Rows
 * reach RamT from the globals' dataset through Accounts and appendWorkingRow, and NodeReadPlus
 * adds to a node what is particular to accounts. A derived form supplies the loop that fills RamT
 * and may set TreeLayoutFile, which FormClose uses.
 */
#include "Vell_LgAccountTreeF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MessageHook.h>
#include <VellGlobals.h>
#include <Vell_CategTree.h>
#include <Vell_Routes.h>

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

const QString LgTreeNotStored =
    u"Η εγγραφή δεν έχει ακόμη καταχωρηθεί<br>ή έχει καταχωρηθεί αλλά δεν έχει ανανεωθεί απο την βάση!"_s;
const QString LgTreePrintCaption = u"Εκτύπωση Λογαριασμών Λογιστικής"_s;
// Each name is looked up both in the globals' copy and in RamT, so a field added here must exist
// under the same name in both.
const QStringList LgTreeCopied = {u"LG_ID"_s,        u"LG_DESCR"_s,    u"LG_CATEG"_s,    u"LG_TREECODE"_s,
                                  u"LG_ATTR"_s,      u"LG_CODE"_s,     u"LG_WHEN_INS"_s, u"LG_WHEN_UPD"_s,
                                  u"LG_BALANCE_TRANSFER"_s};

} // namespace

TLgAccountTreeF::TLgAccountTreeF(QWidget *parent)
    : TVell_CategF(parent)
{
    // DescrFldName and AttrFldName serve to look up fields in RamT, so these names must match the
    // fields declared below.
    IDFldName = u"LG_ID"_s;
    TreeCodeFldName = u"LG_TREECODE"_s;
    DescrFldName = u"LG_DESCR"_s;
    AttrFldName = u"LG_ATTR"_s;
    wins_name = u"LG_WHEN_INS"_s;
    wupd_name = u"LG_WHEN_UPD"_s;
    tname = u"T_LGACCOUNTS"_s;
    TreeCodeLen = 12;
    DescrColIdx = DESCR_COL;
    AttrColIdx = ATTR_COL;
    CompareColIdx = DESCR_COL;
    Use_Attr = true;
    RamT->addFields({{u"LG_ID"_s, TOxalFieldType::Integer}, {u"LG_DESCR"_s, TOxalFieldType::String, 80},
                     {u"LG_CATEG"_s, TOxalFieldType::Integer}, {u"LG_TREECODE"_s, TOxalFieldType::String, 18},
                     {u"LG_ATTR"_s, TOxalFieldType::Integer}, {u"LG_BALANCE_TRANSFER"_s, TOxalFieldType::String, 1},
                     {u"LG_CODE"_s, TOxalFieldType::String, 20}, {u"LG_WHEN_INS"_s, TOxalFieldType::DateTime},
                     {u"LG_WHEN_UPD"_s, TOxalFieldType::DateTime}, {RamStatusField, TOxalFieldType::Integer}});
    // The labels follow the order of the Columns enum, whose values serve as column indexes.
    YpL->setHeaderLabels({u"ID"_s, u"Περιγραφή"_s, u"Κωδικός"_s, u"Επίπεδο"_s, u"Ιδιότητα"_s,
                          u"Μεταφορά Υπολοίπου"_s});
    for (int hidden : {int(ID_COL), int(TREECODE_COL), int(LEVEL_COL), int(ATTR_COL)})
        YpL->setColumnHidden(hidden, true);
    YpL->setColumnWidth(DESCR_COL, 340);
    YpL->header()->setSectionsMovable(false);
    resize(620, 560);
}

// The result is null also while the globals' dataset is closed, so callers test it before reading
// rows.
TOxalDataSet *TLgAccountTreeF::Accounts()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    return globals && globals->LGAccT->isActive() ? globals->LGAccT : nullptr;
}

void TLgAccountTreeF::appendWorkingRow(const TOxalDataSet &accounts, int row, int status)
{
    RamT->append();
    for (const QString &name : LgTreeCopied)
        RamT->fieldByName(name).setValue(accounts.valueAt(row, accounts.fieldIndex(name)));
    // An empty flag becomes NoFlag, so the tree and a later store find a value in the working row.
    if (RamT->fieldByName(u"LG_BALANCE_TRANSFER"_s).asString().isEmpty())
        RamT->fieldByName(u"LG_BALANCE_TRANSFER"_s).setString(NoFlag);
    RamT->fieldByName(RamStatusField).setInteger(status);
    RamT->post();
}

void TLgAccountTreeF::NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows)
{
    node->setText(FLAG_COL, rows.fieldByName(u"LG_BALANCE_TRANSFER"_s).asString());
    // A positive attribute marks an account reserved by the application; GetStateIcon gives the
    // same nodes icon index 0 and the others -1.
    if (NodeAttr(node) > 0)
        node->setToolTip(DESCR_COL, u"Δεσμευμένος από την εφαρμογή"_s);
}

int TLgAccountTreeF::GetStateIcon(int attribute)
{
    return attribute > 0 ? 0 : -1;
}

void TLgAccountTreeF::IDInfoLExecute()
{
    GetID_InfoLExecute();
}

void TLgAccountTreeF::GetID_InfoLExecute()
{
    QTreeWidgetItem *node = FocusedNode();
    if (!node)
        return;
    // The test covers any negative ID, not just the -1 by which the editor recognises a new node.
    if (NodeID(node) < 0) {
        OxalMessageDlg(LgTreeNotStored, mkInformation, {u"&ΟΚ"_s}, 1);
        return;
    }
    ShowNodeIDInfo(node, NodeCode(node));
}

void TLgAccountTreeF::PrintLExecute()
{
    printBExecute();
}

void TLgAccountTreeF::printBExecute()
{
    Vell_Routes().Persons.Vell_ShowPrTreeCode.Run(LgTreePrintCaption, AccountsTable);
}

void TLgAccountTreeF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // An empty name means that no layout is kept for this window.
    if (!TreeLayoutFile.isEmpty())
        Store_TreeLayout(TreeLayoutFile);
    TVell_CategF::FormClose(Action);
}
