/*
 * Loads the cases of the chosen customer account and lets the user credit each one against
 * expenses and fees. EcoMT holds the credit moves and is what the totals are summed from; the paid
 * columns of PaidCasesQ are only a copy for the case list. Both grids lead to Set_Credits_4ACase,
 * which asks for two amounts, changes the moves through AddEdit_OrDelete_EnEcoMove and then
 * refreshes the remainder text. The two pay types must be set and the cases loaded for the current
 * account before that dialog opens. Sums and comparisons are done in whole cents, so they are
 * exact.
 */
#include "Vell_LGCustCreditG.h"

#include "Vell_LedgerAmounts.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DInput.h>
#include <Oxal_DataColumn.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_cxColumnLook.h>
#include <Vell_ApplInfo.h>
#include <Vell_ControlsPause.h>
#include <Vell_Lookups.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <functional>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// IDs of the root types, which Get_ET_RootSQLTreeCodeByID turns into the code that a move type's
// ET_KODID must start with to count in a balance. They are separate from the pay types that new
// credits are stored under.
constexpr int ExpensesRootType = 50;
constexpr int FeesRootType = 42;

const QString NoCustomerText = u"Δεν έχετε επιλέξει Λογ/σμό πελάτη!"_s;
const QString NoPayTypesText =
    u"Δεν έχετε ορίσει ποιά Είδη Οικονομικών Κινήσεων Υπόθέσεων <br>θα χρησιμοποιούνται για την Πίστωση Έναντι "
    "οφειλόμενων Εξόδων <br>καί τήν Πίστωση έναντι οφειλόμενων Αμοιβών!<br>(ο Ορισμός γίνεται μέσω της Φόρμας "
    "Παράμετροι Λογιστικής»!"_s;

struct TCreditColumn {
    const char16_t *name;
    // Kept apart from the column name because two columns may read the same field, as the file
    // code columns of the credits grid do.
    const char16_t *field;
    const char16_t *caption;
    int width;
};

// The last three columns come out of the query as zero and are filled later by setNewPaid.
const TCreditColumn CaseColumns[] = {
    {u"YP_ID", u"YP_ID", u"ID", 60},
    {u"YP_ARC1", u"YP_ARC1", u"Κωδ.Φακ.Α", 90},
    {u"YP_ARC2", u"YP_ARC2", u"Κωδ.Φακ.Β", 90},
    {u"YP_THEMA", u"YP_THEMA", u"Θέμα", 200},
    {u"ANTI_NAME", u"ANTI_NAME", u"Αντίδικος", 160},
    {u"YP_BEGDATE", u"YP_BEGDATE", u"Ημερ.Έναρξης", 90},
    {u"YP_STATUS", u"YP_STATUS", u"Κατάσταση Υπόθεσης", 120},
    {u"CUST_NAME", u"CUST_NAME", u"Πελάτης", 160},
    {u"EXODA_BAL", u"EXODA_BAL", u"Υπόλ.Εξόδων", 90},
    {u"AMOIBES_BAL", u"AMOIBES_BAL", u"Υπόλ.Αμοιβών", 90},
    {u"YP_BALANCE", u"YP_BALANCE", u"Σύν.Οφειλής", 90},
    {u"EXODA_NEWPAID", u"EXODA_NEWPAID", u"Πίστωση Εξόδων", 90},
    {u"AMOIBES_NEWPAID", u"AMOIBES_NEWPAID", u"Πίστωση Αμοιβών", 90},
    {u"TOTAL_NEWPAID", u"TOTAL_NEWPAID", u"Σύνολο Πίστωσης", 90},
};

// Both CASE_ARC columns are bound to the case ID, since a move carries no file codes;
// setUpCreditsGrid replaces the displayed text with the code looked up by that ID.
const TCreditColumn CreditColumns[] = {
    {u"EN_YPOTH", u"EN_YPOTH", u"ID Υπόθεσης", 80},
    {u"CASE_ARC1", u"EN_YPOTH", u"Κωδ.Φακ.Α", 100},
    {u"CASE_ARC2", u"EN_YPOTH", u"Κωδ.Φακ.Β", 100},
    {u"EN_CATEG", u"EN_CATEG", u"Είδος", 200},
    {u"EN_CREDIT", u"EN_CREDIT", u"Πίστωση", 100},
};

void addColumns(TOxalGridDBTableView &view, std::span<const TCreditColumn> columns)
{
    for (const TCreditColumn &entry : columns) {
        TOxalGridColumn *column = view.createColumn(QString::fromUtf16(entry.name));
        column->fieldName = QString::fromUtf16(entry.field);
        column->caption = QString::fromUtf16(entry.caption);
        column->width = entry.width;
        // Amounts change only through the dialog, which keeps the moves, the paid columns and the
        // remainder in step.
        column->editing = false;
    }
}

QString moneyText(qint64 cents)
{
    // The double serves display only: 123456 cents is formatted as 1234.56.
    return Oxal_FormatFloat(u"###,##0.00"_s, double(cents) / 100.0, TOxalNumberSeparators());
}

QString dialogAmount(qint64 cents)
{
    // Prefills the dialog's FLOAT fields; the pattern differs from moneyText in having no 0 before
    // the decimal point.
    return Oxal_FormatFloat(u"#,###.00"_s, double(cents) / 100.0, TOxalNumberSeparators());
}

// The block sums each case's moves under the two roots; the account is its
// parameter and the two tree codes enter as quoted literals.
QStringList casesForPaymentSql()
{
    // A balance is debit minus credit, so 300 charged and 100 paid leaves 200 owed. The coalesce
    // turns the null sum of a case without moves into 0, which would otherwise make YP_BALANCE
    // null as well.
    const auto balanceOf = [](int rootType) {
        return QStringList{u"    ,coalesce((select sum(EN_DEBIT-EN_CREDIT) from T_ECONOM join T_ENTYPES on ET_ID=EN_CATEG"_s,
                           u" where EN_YPOTH=:YP_ID and ET_KODID starting with %1),0)"_s.arg(
                               Oxal_SqlStringLiteral(Get_ET_RootSQLTreeCodeByID(rootType)))};
    };
    // The outer loop visits every T_SYNALL row with this ledger account, so the cases of several
    // customers sharing one account are all listed. The left join on ANTI keeps cases that have no
    // opponent.
    QStringList sql{
        u"execute block (LGACC int = ?)"_s,
        u"returns"_s,
        u"("_s,
        u"YP_ID int, yp_cust int, yp_anti int, yp_status int, yp_begdate date, yp_thema varchar(80),"_s,
        u"yp_arc1 varchar(40), yp_arc2 varchar(40),"_s,
        u"cust_name varchar(80), anti_name varchar(80),"_s,
        u"EXODA_BAL emoney_type,"_s,
        u"amoibes_bal emoney_type,"_s,
        u"yp_balance emoney_type, exoda_newpaid emoney_type, amoibes_newpaid emoney_type, total_newpaid emoney_type"_s,
        u")"_s,
        u"as begin"_s,
        u" for select cust.sy_id from T_SYNALL cust where cust.sy_lgAcc=:LGACC into :yp_cust do begin"_s,
        u"   for select yp_id, yp_status, yp_arc1,yp_arc2, yp_thema, yp_begdate"_s,
        u"    ,CUST.SY_LNAME||' '||CUST.SY_FNAME"_s,
        u"    ,YP_ANTI,ANTI.SY_LNAME||' '||ANTI.SY_FNAME"_s,
    };
    // Expenses must come before fees, because the into list below assigns by position: EXODA_BAL
    // first, then AMOIBES_BAL.
    sql << balanceOf(ExpensesRootType) << balanceOf(FeesRootType);
    sql << QStringList{
        u"    from T_YPOTHES join T_SYNALL cust on cust.sy_id=yp_cust"_s,
        u"    left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s,
        u"    where yp_cust=:YP_CUST"_s,
        u"    into :yp_id, :yp_status, :yp_arc1, :yp_arc2, :yp_thema, :yp_begdate"_s,
        u"    ,:CUST_NAME"_s,
        u"    ,:YP_ANTI,:ANTI_NAME"_s,
        u"    ,:EXODA_BAL"_s,
        u"    ,:AMOIBES_BAL"_s,
        u"    do begin"_s,
        u"      YP_BALANCE=:EXODA_BAL+:AMOIBES_BAL;"_s,
        u"      exoda_newpaid=0.0;    amoibes_newpaid=0.0;  total_newpaid=0.0;"_s,
        u"      suspend;"_s,
        u"    end"_s,
        u" end"_s,
        u"end"_s,
    };
    return sql;
}

// The total credit of the moves that `wanted` takes by case and type, read
// in place so that the grid's current move stays.
qint64 creditsWhere(const TOxalDataSet &moves, const std::function<bool(int caseID, int type)> &wanted)
{
    // With no open move list there are no credits, so the total is 0 and the field lookups are
    // skipped.
    if (!moves.isActive())
        return 0;
    const int caseField = moves.fieldIndex(u"EN_YPOTH"_s);
    const int typeField = moves.fieldIndex(u"EN_CATEG"_s);
    const int creditField = moves.fieldIndex(u"EN_CREDIT"_s);
    qint64 total = 0;
    for (int row = 0; row < moves.recordCount(); ++row) {
        // A null credit or one that cannot be parsed adds nothing. Parsing the text at scale 2
        // gives cents directly, with no rounding through a double.
        qint64 cents = 0;
        if (wanted(moves.valueAt(row, caseField).toInt(), moves.valueAt(row, typeField).toInt())
            && !moves.isNullAt(row, creditField)
            && Oxal_ParseScaledDecimal(moves.stringAt(row, creditField), 2, cents))
            total += cents;
    }
    return total;
}

int expensesPayType()
{
    // Yields 0 both when the ledger settings are absent and when the type is not set; payTypesSet
    // treats the two alike. It is read afresh on each call, so a changed setting takes effect at
    // once.
    const TVell_LGInfo *info = TBaseLGDocF::LedgerInfo();
    return info ? info->Typical_ExodaPay_EnType : 0;
}

int feesPayType()
{
    const TVell_LGInfo *info = TBaseLGDocF::LedgerInfo();
    return info ? info->Typical_AmoibesPay_EnType : 0;
}

} // namespace

void TLGCustCreditG::setUpCasesGrid()
{
    // The columns must exist before columnByName can be used on them, so each name listed here has
    // to be present in CaseColumns. The stored layout is restored last, once the columns are
    // complete.
    View1->setDataSet(PaidCasesQ);
    addColumns(*View1, CaseColumns);
    Describe_cxView_Columns(View1, {u"YP_STATUS"_s, u"YP_BEGDATE"_s});
    for (const QString &money : {u"EXODA_BAL"_s, u"AMOIBES_BAL"_s, u"YP_BALANCE"_s, u"EXODA_NEWPAID"_s,
                                 u"AMOIBES_NEWPAID"_s, u"TOTAL_NEWPAID"_s})
        Oxal_cxUseItem(*View1->columnByName(money), u"LGPosoEd"_s);
    View1->setEditing(false);
    View1->columnsChanged();
    ReStore_TableViewLayout(View1, LayoutFile(), u"View1"_s);
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { Set_Credits_4ACase(); });
}

void TLGCustCreditG::setUpCreditsGrid()
{
    View2->setDataSet(EcoMT);
    addColumns(*View2, CreditColumns);
    // The lambda keeps its own copy of which, because it runs long after this loop has ended. A
    // case ID not found in m_caseFiles shows as empty text.
    for (int which : {1, 2})
        View2->columnByName(u"CASE_ARC%1"_s.arg(which))->onGetDisplayText =
            [this, which](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
                text = caseFile(value.toInt(), which);
            };
    Describe_cxView_Columns(View2, {u"EN_CATEG"_s});
    Oxal_cxUseItem(*View2->columnByName(u"EN_CREDIT"_s), u"LGPosoEd"_s);
    View2->setEditing(false);
    View2->columnsChanged();
    ReStore_TableViewLayout(View2, LayoutFile(), u"View2"_s);
    connect(View2->table(), &QAbstractItemView::doubleClicked, this, [this] { EditCreditLExecute(); });
}

QString TLGCustCreditG::caseFile(int CaseID, int Which) const
{
    const auto found = m_caseFiles.constFind(CaseID);
    if (found == m_caseFiles.constEnd())
        return QString();
    return Which == 1 ? found->first : found->second;
}

bool TLGCustCreditG::payTypesSet()
{
    // Both types are needed even if only one amount will be entered, since the dialog always
    // handles the pair and a 0 type would be written to EN_CATEG.
    if (expensesPayType() != 0 && feesPayType() != 0)
        return true;
    OxalMessageDlgNoEsc(NoPayTypesText, mkWarning, {OxalCap_Ok});
    return false;
}

void TLGCustCreditG::ShowCasesLExecute()
{
    if (cust_account == 0) {
        OxalMessageDlgNoEsc(NoCustomerText, mkWarning, {OxalCap_Ok});
        return;
    }
    // The page changes only after the cases are loaded, so a failed read leaves the user on the
    // payment page with its actions still enabled.
    if (!payTypesSet() || !casesReady())
        return;
    Pages->setCurrentWidget(CasesPage);
    Set_SelectPayCasesStatus(true);
    View1->table()->setFocus();
}

bool TLGCustCreditG::casesReady()
{
    // Rows are reused only if they belong to the current account and the query is still open.
    // After a failed read the query is closed, so the next request tries again.
    return CasesAccount == cust_account && PaidCasesQ->isActive() ? true : Get_Cases4pay();
}

void TLGCustCreditG::CloseCasesLExecute()
{
    Pages->setCurrentWidget(PaymentPage);
    Set_SelectPayCasesStatus(false);
}

void TLGCustCreditG::Set_SelectPayCasesStatus(bool Showing)
{
    // The list must be empty before states are recorded. A second call with Showing true would
    // otherwise record the already disabled actions, and closing the cases would leave them
    // disabled.
    if (Showing && m_heldActions.isEmpty()) {
        for (QAction *action : QList<QAction *>{DoRefreshL, DoDeleteL, DoEnterEditL, DoStoreRecL, DoExitL}) {
            m_heldActions.append({action, action->isEnabled()});
            action->setEnabled(false);
        }
    } else if (!Showing) {
        // Each action returns to its earlier state, so one that was disabled before the list
        // opened stays disabled.
        for (const auto &[action, enabled] : std::as_const(m_heldActions))
            action->setEnabled(enabled);
        m_heldActions.clear();
    }
}

bool TLGCustCreditG::Get_Cases4pay()
{
    const QStringList sql = casesForPaymentSql();
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql.join(u'\n'));
    const TOxalWaitCursor cursor;
    PaidCasesQ->close();
    PaidCasesQ->setSQL(sql);
    // Fills the block's single positional parameter, LGACC.
    PaidCasesQ->setParams({cust_account});
    try {
        PaidCasesQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
    PaidCasesQ->SetAllFieldsAsNoRequired();
    // Set only after a successful open, so that casesReady does not take unread rows for this
    // account's.
    CasesAccount = cust_account;
    rememberCaseFiles();
    // Credits kept from a stored payment show in their cases' columns.
    if (EcoMT->isActive()) {
        const int caseField = EcoMT->fieldIndex(u"EN_YPOTH"_s);
        const int typeField = EcoMT->fieldIndex(u"EN_CATEG"_s);
        // Two moves of the same case and type are harmless here: creditOf returns their joint sum,
        // and writing it twice gives the same value instead of doubling it.
        for (int row = 0; row < EcoMT->recordCount(); ++row) {
            const int caseID = EcoMT->valueAt(row, caseField).toInt();
            const int type = EcoMT->valueAt(row, typeField).toInt();
            setNewPaid(caseID, type, creditOf(caseID, type));
        }
    }
    View1->setDataSet(PaidCasesQ);
    // The row walk and the locate calls above have moved the current row, so the list is put back
    // at its start.
    PaidCasesQ->first();
    return true;
}

void TLGCustCreditG::rememberCaseFiles()
{
    TVell_ControlsPause paused(*PaidCasesQ);
    // Entries are added or replaced but not cleared here, so codes of cases read earlier remain
    // available to the credits grid.
    for (PaidCasesQ->first(); !PaidCasesQ->eof(); PaidCasesQ->next())
        m_caseFiles.insert(PaidCasesQ->fieldByName(u"YP_ID"_s).asInteger(),
                           {PaidCasesQ->fieldByName(u"YP_ARC1"_s).asString(),
                            PaidCasesQ->fieldByName(u"YP_ARC2"_s).asString()});
}

qint64 TLGCustCreditG::creditOf(int CaseID, int PayType)
{
    return creditsWhere(*EcoMT, [CaseID, PayType](int caseID, int type) { return caseID == CaseID && type == PayType; });
}

qint64 TLGCustCreditG::CreditsTotal()
{
    return creditsWhere(*EcoMT, [](int, int) { return true; });
}

void TLGCustCreditG::Set_Credits_4ACase()
{
    if (!PaidCasesQ->isActive() || PaidCasesQ->isEmpty())
        return;
    // Works on the current row of PaidCasesQ, so callers must position it first: a double click in
    // the case list does so, and EditCreditLExecute uses locate.
    const int caseID = PaidCasesQ->fieldByName(u"YP_ID"_s).asInteger();
    const qint64 expenses = creditOf(caseID, expensesPayType());
    const qint64 fees = creditOf(caseID, feesPayType());
    const QPoint place = mapToGlobal(QPoint(10, 50));
    // Each field is written as type, label and starting value, with a carriage return between
    // fields. Their order decides the answers: Inp_Arr[1] is expenses and Inp_Arr[2] is fees.
    const QString fields = u"FLOAT|για Έξοδα|"_s + dialogAmount(expenses) + u"||\r"_s + u"FLOAT|για Αμοιβές|"_s
        + dialogAmount(fees) + u"||"_s;
    if (!OxalInputDlg(place.x(), place.y(), u"Επιλογή Υπόθεσης για Πίστωση"_s,
                      u"Ορίστε τα Ποσά Πίστωσης για την Υπόθεση με ID: %1"_s.arg(caseID), fields)
        || !Appl_Info)
        return;
    // Both answers are taken from the shared array before either is applied, because applying one
    // already runs Field_Edited.
    const double expensesAnswer = Appl_Info->Inp_Arr[1].toDouble();
    const double feesAnswer = Appl_Info->Inp_Arr[2].toDouble();
    AddEdit_OrDelete_EnEcoMove(caseID, expensesPayType(), expensesAnswer);
    AddEdit_OrDelete_EnEcoMove(caseID, feesPayType(), feesAnswer);
    Display_RestInfo();
}

void TLGCustCreditG::AddEdit_OrDelete_EnEcoMove(int CaseID, int PayType, double Amount)
{
    // A successful locate also makes the move current, and the delete or edit below acts on that
    // row.
    const bool found = EcoMT->locate(u"EN_YPOTH;EN_CATEG"_s, {CaseID, PayType});
    if (std::abs(Amount) < 0.01) {
        if (found)
            EcoMT->deleteRecord();
        setNewPaid(CaseID, PayType, 0);
        Field_Edited(EcoMT);
        return;
    }
    // Rounding matters because a double may fall just short: 19.99 times 100 can come out as
    // 1998.9999999999998, which truncation would turn into 1998 instead of 1999.
    const qint64 cents = std::llround(Amount * 100.0);
    if (found) {
        EcoMT->edit();
    } else {
        EcoMT->append();
        EcoMT->fieldByName(u"CR_USER"_s).setInteger(User_Info ? User_Info->User_id : 0);
        // The key fields are filled before post; case and type together are what locate searches
        // for next time, so a later entry edits this move instead of adding another.
        EcoMT->fieldByName(u"EN_ID"_s).setInteger(Get_NextNegRecID_ByForm());
        EcoMT->fieldByName(u"EN_YPOTH"_s).setInteger(CaseID);
        EcoMT->fieldByName(u"EN_CATEG"_s).setInteger(PayType);
        EcoMT->fieldByName(u"EN_USER"_s).setInteger(0);
    }
    Vell_SetAmountCents(EcoMT->fieldByName(u"EN_CREDIT"_s), cents);
    EcoMT->post();
    setNewPaid(CaseID, PayType, cents);
    Field_Edited(EcoMT);
}

void TLGCustCreditG::setNewPaid(int CaseID, int PayType, qint64 Cents)
{
    // Does nothing when the cases are not loaded or the case is not among them; the move in EcoMT
    // is unaffected. Otherwise the located case becomes the current row.
    if (!PaidCasesQ->isActive() || !PaidCasesQ->locate(u"YP_ID"_s, CaseID))
        return;
    PaidCasesQ->edit();
    const bool expenses = PayType == expensesPayType();
    Vell_SetAmountCents(PaidCasesQ->fieldByName(expenses ? u"EXODA_NEWPAID"_s : u"AMOIBES_NEWPAID"_s), Cents);
    // The total is computed from the row after the changed part is written: with fees at 20.00,
    // setting expenses to 30.00 stores 50.00.
    Vell_SetAmountCents(PaidCasesQ->fieldByName(u"TOTAL_NEWPAID"_s),
                        Vell_AmountCents(PaidCasesQ->fieldByName(u"EXODA_NEWPAID"_s))
                            + Vell_AmountCents(PaidCasesQ->fieldByName(u"AMOIBES_NEWPAID"_s)));
    PaidCasesQ->post();
}

void TLGCustCreditG::EditCreditLExecute()
{
    if (!payTypesSet() || !EcoMT->isActive() || EcoMT->isEmpty())
        return;
    // The dialog reads the case list, not the moves, so the move's case is looked up there and
    // made current. If the list lacks that case, nothing opens.
    const int caseID = EcoMT->fieldByName(u"EN_YPOTH"_s).asInteger();
    if (cust_account == 0 || !casesReady() || !PaidCasesQ->locate(u"YP_ID"_s, caseID))
        return;
    Set_Credits_4ACase();
}

void TLGCustCreditG::Display_RestInfo()
{
    // Without credits there is nothing to match against the payment, so the text is hidden instead
    // of showing the full amount as remaining.
    if (!EcoMT->isActive() || EcoMT->isEmpty()) {
        RestInfoL->hide();
        return;
    }
    const qint64 credits = CreditsTotal();
    const qint64 amount = Amount();
    QString text;
    // For a payment of 100.00, credits of 80.00 show 20.00 remaining, 100.00 shows a full match
    // and 120.00 shows an excess of 20.00.
    if (amount > credits)
        text = u"Υπολοίπονται: <b>%1</b>"_s.arg(moneyText(amount - credits));
    else if (amount == credits)
        text = u"Πλήρης Αντιστοίχιση"_s;
    else
        text = u"Υπέρβαση κατά <b>%1</b>"_s.arg(moneyText(credits - amount));
    RestInfoL->SetHTMLText({text});
    RestInfoL->show();
}

qint64 TLGCustCreditG::Amount() const
{
    // Rounds half a cent away from zero, as integer division drops the remainder: 12.345 is
    // 123450, plus 50 is 123500, giving 1235 cents. Negative values subtract 50 so that -12.345
    // gives -1235.
    const qint64 tenThousandths = AmountE->AsCurrency();
    return (tenThousandths + (tenThousandths < 0 ? -50 : 50)) / 100;
}
