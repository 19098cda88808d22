/*
 * Builds the lines grid and its footers and handles adding, choosing, posting and deleting lines.
 * NewLineLExecute opens an unposted line and asks for an account; the picker's answer reaches
 * lineAccountChosen, which posts the line. That post goes through beforeLinePost, and the
 * dataset's hooks then call computeTotals, whose Balance feeds the notes footer. setUpLinesGrid
 * has to run before the footer can be refreshed, which m_gridReady records.
 */
#include "Vell_LGDocF.h"

#include "Vell_GetLgTypeF.h"
#include "Vell_LineTools.h"

#include <Oxal_Alert.h>
#include <Oxal_DataColumn.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_GridFooter.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_GridSummary.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_cxColumnLook.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>

#include <QGroupBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString LinesLayoutFile = u"FreeLgDoc.dat"_s;
const QString LinesViewName = u"LinesView"_s;
const QString LinesAmountFormat = u"###,##0.00"_s;
const QColor FooterYellow(Qt::yellow);
const QColor FooterMaroon(128, 0, 0);
const QColor FooterNavy(0, 0, 128);

// Replaces null alone, so an amount already in the line survives a change of its account.
void zeroWhenEmpty(TOxalDataSet &row, const QString &field)
{
    TOxalField &f = row.fieldByName(field);
    if (f.isNull())
        f.setInteger(0);
}

// The stored amount of a line without moving to it; 0 when empty.
qint64 centsAt(const TOxalDataSet &rows, int position, int field)
{
    qint64 cents = 0;
    // Parses the text into whole cents rather than adding up fractions, so sums stay exact: 12.50
    // with two decimals becomes 1250. Text that cannot be parsed counts as 0.
    if (rows.isNullAt(position, field) || !Oxal_ParseScaledDecimal(rows.stringAt(position, field), 2, cents))
        return 0;
    return cents;
}

struct TLineColumn {
    const char16_t *name;
    const char16_t *field;
    const char16_t *caption;
    int width;
    bool editing;
};

// The array's order is the order in which the columns are created. LM_DESCR has no field of its
// own: it reads LM_ACCOUNT and shows the account's full description, so it is closed to editing.
const TLineColumn LineColumns[] = {
    {u"LM_ACCOUNT", u"LM_ACCOUNT", u"Λογ/σμός", 200, true},
    {u"LM_DESCR", u"LM_ACCOUNT", u"Περιγραφή Λογαριασμού", 260, false},
    {u"LM_DEBIT", u"LM_DEBIT", u"Χρέωση", 100, true},
    {u"LM_CREDIT", u"LM_CREDIT", u"Πίστωση", 100, true},
    {u"LM_NOTES", u"LM_NOTES", u"Σημειώσεις", 200, true},
};

} // namespace

QWidget *TLGDocF::buildLines()
{
    LinesPanel = new QGroupBox(u"ΚΙΝΗΣΕΙΣ ΛΟΓΑΡΙΑΣΜΩΝ"_s, ClientArea());
    LinesPanel->setObjectName(u"LinesPanel"_s);
    const TVell_LineTools tools =
        Vell_AddLineTools(*this, LinesPanel, u"Εισαγωγή Νέας Κίνησης Λογ/σμού"_s, u"Αφαίρεση Λογ/σμού"_s,
                          [this] { NewLineLExecute(false); }, [this] { DelLineLExecute(); });
    NewLineL = tools.NewLine;
    DelLineL = tools.DelLine;
    LinesGrid = new TOxalGrid(LinesPanel);
    LinesGrid->setObjectName(u"LinesGrid"_s);
    LinesView = new TOxalGridDBTableView;
    LinesView->setObjectName(LinesViewName);
    LinesGrid->addView(LinesView);
    auto *layout = new QVBoxLayout(LinesPanel);
    layout->addWidget(tools.Bar);
    layout->addWidget(LinesGrid, 1);
    return LinesPanel;
}

QString TLGDocF::LayoutFile() const
{
    // The two parts are joined without a separator, so Private_Path must end in one. Without
    // Appl_Info or FilesInfo the name is empty.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + LinesLayoutFile : QString();
}

void TLGDocF::setUpLinesGrid()
{
    m_gridReady = true;
    Init_CxGrids({LinesGrid}, false);
    LinesView->setDataSet(RDQ);
    auto *account = new TOxalGridEditItem(TOxalGridEditItem::ButtonEdit, u"LineAccountEd"_s, this);
    connect(account, &TOxalGridEditItem::buttonClicked, this, [this] { PickLineAccount(); });
    for (const TLineColumn &line : LineColumns) {
        TOxalGridColumn *column = LinesView->createColumn(QString::fromUtf16(line.name));
        column->fieldName = QString::fromUtf16(line.field);
        column->caption = QString::fromUtf16(line.caption);
        column->width = line.width;
        column->editing = line.editing;
    }
    TOxalGridColumn *accountColumn = LinesView->columnByName(u"LM_ACCOUNT"_s);
    accountColumn->repositoryItem = account;
    // The field holds the account's number; the display text alone is replaced, so editing and
    // posting still work on the number.
    accountColumn->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        text = value.isNull() ? QString() : Get_LGA_Descr(value.toInt());
    };
    LinesView->columnByName(u"LM_DESCR"_s)->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value,
                                                                 QString &text) {
        text = value.isNull() ? QString() : Get_LGA_FullDescr(value.toInt());
    };
    for (const QString &amount : {u"LM_DEBIT"_s, u"LM_CREDIT"_s})
        Oxal_cxUseItem(*LinesView->columnByName(amount), u"LGPosoEd"_s);
    setUpFooters();
    LinesView->columnsChanged();
    LinesView->onNavigatorButtonClick = [this](int button) { return navigatorButton(button); };
    // Comes last, so that the user's saved layout finds its columns and is not overwritten by the
    // default widths above.
    ReStore_TableViewLayout(LinesView, LayoutFile(), LinesViewName);
}

// Debit and credit sum their lines; the notes show the balance.
void TLGDocF::setUpFooters()
{
    m_debitFooter = {u"LGDocDebitFooter"_s, FooterYellow, FooterMaroon, std::nullopt};
    m_creditFooter = {u"LGDocCreditFooter"_s, FooterYellow, FooterNavy, std::nullopt};
    QFont bold = font();
    bold.setBold(true);
    m_notesFooter = {u"LGDocNotesFooter"_s, FooterYellow, FooterNavy, bold};
    // The columns keep pointers to these styles, so they are members of the form and not locals;
    // this also lets computeTotals recolour the notes footer later.
    const std::pair<const char16_t *, TOxalGridStyle *> footers[] = {
        {u"LM_DEBIT", &m_debitFooter}, {u"LM_CREDIT", &m_creditFooter}, {u"LM_NOTES", &m_notesFooter}};
    for (const auto &[name, style] : footers) {
        TOxalGridColumn *column = LinesView->columnByName(QString::fromUtf16(name));
        column->footerStyle = style;
        column->footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    for (const char16_t *name : {u"LM_DEBIT", u"LM_CREDIT"})
        LinesView->footerSummaryItems().append({LinesView->indexOfColumn(LinesView->columnByName(QString::fromUtf16(name))),
                                                TOxalGridSummaryKind::Sum, TOxalGridSummaryPosition::Footer,
                                                LinesAmountFormat, {}});
    // Count is just a carrier here: the callback replaces its text with the balance.
    LinesView->footerSummaryItems().append(
        {LinesView->indexOfColumn(LinesView->columnByName(u"LM_NOTES"_s)), TOxalGridSummaryKind::Count,
         TOxalGridSummaryPosition::Footer, u"0"_s,
         [this](const TOxalGridSummaryItem &, const QVariant &, QString &text) { text = BalanceFooterText(); }});
    LinesView->summariesChanged();
    LinesView->setFooterVisible(true);
}

QString TLGDocF::BalanceFooterText() const
{
    return u"Υπόλοιπο: ( "_s
        + Oxal_FormatFloat(LinesAmountFormat, double(Balance) / 100.0, TOxalNumberSeparators()) + u")"_s;
}

void TLGDocF::computeTotals()
{
    DebitTotal = 0;
    CreditTotal = 0;
    if (RDQ->isActive()) {
        const int debit = RDQ->fieldIndex(u"LM_DEBIT"_s);
        const int credit = RDQ->fieldIndex(u"LM_CREDIT"_s);
        for (int row = 0; row < RDQ->recordCount(); ++row) {
            DebitTotal += centsAt(*RDQ, row, debit);
            CreditTotal += centsAt(*RDQ, row, credit);
        }
    }
    Balance = CreditTotal - DebitTotal;
    // The colour follows the sign in the formatted text: debits of 10000 and credits of 2500 give
    // -7500, a minus and maroon, while 0 stays navy.
    m_notesFooter.textColor = BalanceFooterText().contains(u'-') ? FooterMaroon : FooterNavy;
    if (m_gridReady) {
        LinesView->summariesChanged();
        LinesView->footer()->update();
    }
}

bool TLGDocF::navigatorButton(int Button)
{
    // True tells the caller that the button was dealt with here; the other buttons are left to it.
    switch (Button) {
    case TOxalGridNavigator::Insert: NewLineLExecute(false); return true;
    case TOxalGridNavigator::Append: NewLineLExecute(true); return true;
    case TOxalGridNavigator::Delete: DelLineLExecute(); return true;
    default: return false;
    }
}

void TLGDocF::NewLineLExecute(bool Append)
{
    if (!linesEditable())
        return;
    // An open line must be posted before another is begun. One without an account is refused by
    // beforeLinePost, so empty lines do not pile up.
    if (RDQ->state() != TOxalDataSetState::Browse && !RDQ->post())
        return;
    if (!(Append ? RDQ->append() : RDQ->insert()))
        return;
    PickLineAccount();
}

void TLGDocF::PickLineAccount()
{
    if (!linesEditable())
        return;
    TGetLGAParams params;
    // Passes the line's present account to the picker, or -1 when there is no row at all. A line
    // just being inserted into an empty set does have fields to read, hence the state test.
    Vell_Set_GetLGAParams(params, {}, LineAccountReason, this, QString(),
                          RDQ->isEmpty() && RDQ->state() == TOxalDataSetState::Browse
                              ? -1
                              : RDQ->fieldByName(u"LM_ACCOUNT"_s).asInteger());
    Vell_GetLGAccount(params);
}

// The account goes into the current line, which is then posted: the grid
// shows a line only once it is posted, and the user types its amount there.
void TLGDocF::lineAccountChosen(int Account)
{
    // A line already in editing or insertion is used as it is. From browsing, the current row is
    // put into edit first, and an empty set or a refused edit ends the call.
    if (!linesEditable() || (RDQ->state() == TOxalDataSetState::Browse && (RDQ->isEmpty() || !RDQ->edit())))
        return;
    RDQ->fieldByName(u"LM_ACCOUNT"_s).setInteger(Account);
    zeroWhenEmpty(*RDQ, u"LM_DEBIT"_s);
    zeroWhenEmpty(*RDQ, u"LM_CREDIT"_s);
    // Marked before the post, so the card counts as changed even if the post is refused.
    Field_Edited(RDQ);
    if (!RDQ->post())
        return;
    LinesView->setFocusedColumn(LinesView->indexOfColumn(LinesView->columnByName(u"LM_DEBIT"_s)));
    // Once the picker has closed and handed the focus back.
    QTimer::singleShot(0, LinesView, [this] { LinesView->setFocus(); });
}

void TLGDocF::DelLineLExecute()
{
    if (!linesEditable() || (RDQ->state() == TOxalDataSetState::Browse && RDQ->isEmpty()))
        return;
    if (OxalMessageDlg(u"Είσθε σίγουροι για τη διαγραφή της γραμμής;"_s, mkQuestion, {u"&Ναί"_s, u"^Ά&κυρο"_s}, 2)
        != 1)
        return;
    // A line that was not yet posted is dropped by cancel; a posted one is deleted, and the
    // afterDelete hook then renews the totals and marks the card.
    if (RDQ->state() == TOxalDataSetState::Insert)
        RDQ->cancel();
    else
        RDQ->deleteRecord();
}

// A line without an account is not posted, and says nothing: it stays in
// editing until it gets one or its edit is cancelled.
bool TLGDocF::beforeLinePost(TOxalDataSet &lines)
{
    if (lines.fieldByName(u"LM_ACCOUNT"_s).asInteger() == 0)
        return false;
    // A new line gets a temporary negative key; a line that has a key keeps it.
    TOxalField &id = lines.fieldByName(u"LM_ID"_s);
    if (id.asInteger() == 0)
        id.setInteger(Get_NextNegRecID_ByForm());
    // Typed amounts stay; nulls become 0 so that the row is posted with numbers in these five
    // fields.
    for (const QString &field : {u"LM_DEBIT"_s, u"LM_CREDIT"_s, u"LM_CURRENCY"_s, u"LM_SYNALL"_s, u"LM_YPOTH"_s})
        zeroWhenEmpty(lines, field);
    return true;
}
