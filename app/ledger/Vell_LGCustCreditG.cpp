/*
 * Shows and edits the ledger document of a customer's payment: one cash or bank account, one
 * customer account, an amount, and optional credits that spread the amount over the customer's
 * cases. A card is created by CreateLGDoc, which runs setUp and branches to a new or an existing
 * document. Reading fills the controls while change tracking is off; after that, user edits pass
 * through Field_Edited, which marks the card and refreshes the remainder. Accounts arrive from the
 * picker through CallBack, and changing the customer removes the credits already entered.
 */
#include "Vell_LGCustCreditG.h"

#include "Vell_GetLgTypeF.h"
#include "Vell_LedgerAmounts.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_LedgerDocCategs.h>
#include <Vell_Lookups.h>
#include <Vell_MainRepaintPause.h>
#include <Vell_PickerButtons.h>
#include <Vell_TreeCodes.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int DescrMaxLength = 100;
constexpr int PaperMaxLength = 30;
const QString SeriousErrorText = u"Σοβαρό Σφάλμα!. ΕΠικοινωνείστε με την Brenvale!"_s;
const QString CustomerChangedText = u"Οι πιστώσεις υποθέσεων αφαιρέθηκαν: άλλαξε ο πελάτης."_s;
const QString SpreadExplanation =
    u" Εφόσον το επιθυμείτε, μπορείτε να καταχωρήσετε και σε ποιές υποθέσεις  με χρεωστικό υπόλοιπο βάσει των "
    "κινήσεων υποθέσεων επιμερίζεται το ποσό πληρωμής  (Είτε δεν καταχωρείτε ΚΑΜΜΙΑ σχετική Κίνηση, είτε πρέπει τό "
    "σύνολο των κινήσεων να ισούται με το ποσό πληρωμής)"_s;

// A kind with no category gives an empty caption instead of a failure.
QString kindShortCaption(int kind)
{
    const TVell_LedgerDocCateg *categ = Vell_FindLedgerDocCateg(kind);
    return categ ? QString::fromUtf16(categ->shortCaption) : QString();
}

QLineEdit *newLineEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

TOxalBitBtn *newAccountButton(QWidget *parent, const QString &name)
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    button->setText(Vell_NotSetText());
    return button;
}

QPushButton *newButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Get_LGA_Descr answers through the shared Var_Arr, and slot 2 is read here as the account's tree
// code. Read it straight after the call, since other lookups and the account picker write to the
// same slots.
bool isCashAccount(int account)
{
    Get_LGA_Descr(account);
    const QString code = Appl_Info ? Appl_Info->Var_Arr[2].toString() : QString();
    return code.startsWith(Vell_EnTypeRoots().cashAccounts);
}

} // namespace

TLGCustCreditG::TLGCustCreditG(QWidget *parent)
    : TBaseLGDocF(parent)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    KindLab = new TOxalHTMLabel(ClientArea());
    KindLab->setObjectName(u"KindLab"_s);
    KindLab->setMinimumHeight(22);
    layout->addWidget(KindLab);
    Pages = new QTabWidget(ClientArea());
    Pages->setObjectName(u"Pages"_s);
    // With the tab bar hidden the user cannot switch pages by tab, so the page changes through
    // code.
    Pages->tabBar()->hide();
    PaymentPage = buildPaymentPage();
    CasesPage = buildCasesPage();
    Pages->addTab(PaymentPage, u"Πληρωμή"_s);
    Pages->addTab(CasesPage, u"Υποθέσεις"_s);
    layout->addWidget(Pages, 1);
    EconomMoreColumns = {u"CR_USER"_s, u"UPD_USER"_s};
    connectControls();
    resize(940, 600);
}

QWidget *TLGCustCreditG::buildPaymentPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"PaymentPage"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(buildHeader());
    layout->addWidget(buildAccounts());
    layout->addWidget(buildCredits(), 1);
    return page;
}

QWidget *TLGCustCreditG::buildHeader()
{
    HeaderPanel = new QWidget(this);
    HeaderPanel->setObjectName(u"HeaderPanel"_s);
    DateE = new TOxalDateEdit(HeaderPanel);
    DateE->setObjectName(u"DateE"_s);
    DescrE = newLineEdit(HeaderPanel, u"DescrE"_s, DescrMaxLength);
    StrNumE = newLineEdit(HeaderPanel, u"StrNumE"_s, PaperMaxLength);
    PeriodCB = new QComboBox(HeaderPanel);
    PeriodCB->setObjectName(u"PeriodCB"_s);
    PeriodLab = new QLabel(HeaderPanel);
    PeriodLab->setObjectName(u"PeriodLab"_s);
    AmountE = new TOxalNumEdit(HeaderPanel);
    AmountE->setObjectName(u"AmountE"_s);
    AmountE->SetDecimals(2);
    AmountE->SetThousands(true);
    // The box and the label share one row because Update_Caption shows the box on a new document
    // and the label on an existing one.
    auto *period = new QHBoxLayout;
    period->addWidget(PeriodCB);
    period->addWidget(PeriodLab);
    period->addStretch(1);
    auto *form = new QFormLayout(HeaderPanel);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(u"Ημερομηνία:"_s, DateE);
    form->addRow(u"Περιγραφή:"_s, DescrE);
    form->addRow(u"Αρ. Παραστατικού:"_s, StrNumE);
    form->addRow(u"Περίοδος:"_s, period);
    form->addRow(u"Ποσό Καταβολής:"_s, AmountE);
    return HeaderPanel;
}

// The panel is not kept in a member, so LockFields has to name the two buttons and two notes
// fields itself; an input added here must be added there too.
QWidget *TLGCustCreditG::buildAccounts()
{
    auto *panel = new QWidget(this);
    CashB = newAccountButton(panel, u"CashB"_s);
    CashNotesE = newLineEdit(panel, u"CashNotesE"_s, NotesLength);
    CustB = newAccountButton(panel, u"CustB"_s);
    CustNotesE = newLineEdit(panel, u"CustNotesE"_s, NotesLength);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"Επιλέγξτε τον Λογαριασμό σας Ταμείου ή Τράπεζας που θα πιστωθεί:"_s, panel));
    layout->addWidget(CashB);
    layout->addWidget(new QLabel(u"Τυχόν Περιγραφή της Κίνησης:"_s, panel));
    layout->addWidget(CashNotesE);
    layout->addWidget(
        new QLabel(u"Επιλέγξτε τον Λογαριασμό Λογιστικής του Πελάτη που Πληρώνει για να Πιστωθεί:"_s, panel));
    layout->addWidget(CustB);
    layout->addWidget(new QLabel(u"Τυχόν Περιγραφή της Κίνησης:"_s, panel));
    layout->addWidget(CustNotesE);
    return panel;
}

QWidget *TLGCustCreditG::buildCredits()
{
    CreditsPanel = new QWidget(this);
    CreditsPanel->setObjectName(u"CreditsPanel"_s);
    auto *explanation = new QLabel(SpreadExplanation, CreditsPanel);
    explanation->setWordWrap(true);
    ShowCasesB = newButton(CreditsPanel, u"ShowCasesB"_s, u"Υπόλοιπα\nΥποθέσεων"_s);
    EditCreditB = newButton(CreditsPanel, u"EditCreditB"_s, u"Μεταβολή Κίνησης Πίστωσης"_s);
    CreditsGrid = new TOxalGrid(CreditsPanel);
    CreditsGrid->setObjectName(u"CreditsGrid"_s);
    View2 = new TOxalGridDBTableView;
    View2->setObjectName(u"View2"_s);
    CreditsGrid->addView(View2);
    RestInfoL = new TOxalHTMLabel(CreditsPanel);
    RestInfoL->setObjectName(u"RestInfoL"_s);
    RestInfoL->setMinimumHeight(22);
    // Starts hidden and takes no room in the layout until there is a text to show.
    RestInfoL->hide();
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ShowCasesB);
    buttons->addWidget(EditCreditB);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addLayout(buttons);
    row->addWidget(CreditsGrid, 1);
    auto *layout = new QVBoxLayout(CreditsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(explanation);
    layout->addLayout(row, 1);
    layout->addWidget(RestInfoL);
    return CreditsPanel;
}

QWidget *TLGCustCreditG::buildCasesPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(u"CasesPage"_s);
    CreditCaseB = newButton(page, u"CreditCaseB"_s, u"Πίστωση Υπόθεσης"_s);
    CloseCasesB = newButton(page, u"CloseCasesB"_s, u"✕"_s);
    CloseCasesB->setToolTip(u"Κλείσιμο"_s);
    CasesGrid = new TOxalGrid(page);
    CasesGrid->setObjectName(u"CasesGrid"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    CasesGrid->addView(View1);
    auto *bar = new QHBoxLayout;
    bar->addWidget(CreditCaseB);
    bar->addStretch(1);
    bar->addWidget(CloseCasesB);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addWidget(CasesGrid, 1);
    return page;
}

void TLGCustCreditG::connectControls()
{
    // textEdited fires on the user's typing and not on setText, so filling the form from a record
    // does not mark the card as changed. The activated signal of the period box likewise comes
    // from the user alone.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(DateE), DescrE, StrNumE, static_cast<QLineEdit *>(AmountE),
                            CashNotesE, CustNotesE})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    connect(PeriodCB, &QComboBox::activated, this, &TLGCustCreditG::choosePeriod);
    // Runs a button's handler inside Oxal_GuardedRun, under the caption the button has at the time
    // of the click.
    const auto guarded = [this](QPushButton *button, void (TLGCustCreditG::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            Oxal_GuardedRun(button->text(), [this, handler] { (this->*handler)(); });
        });
    };
    guarded(CashB, &TLGCustCreditG::CashBClick);
    guarded(CustB, &TLGCustCreditG::CustBClick);
    guarded(ShowCasesB, &TLGCustCreditG::ShowCasesLExecute);
    guarded(EditCreditB, &TLGCustCreditG::EditCreditLExecute);
    guarded(CreditCaseB, &TLGCustCreditG::Set_Credits_4ACase);
    guarded(CloseCasesB, &TLGCustCreditG::CloseCasesLExecute);
    // After the card's own edit step: the date takes the focus once unlocked.
    connect(DoEnterEditL, &QAction::triggered, this, [this] {
        if (IsInEdit)
            DateE->setFocus();
    });
}

TLGCustCreditG *TLGCustCreditG::CreateLGDoc(TOxalFormF *Caller, int Kind, int WindKind, int DocID)
{
    TOxalFormF *open = nullptr;
    // A document that is already open is brought up instead of being loaded twice. A negative
    // DocID skips this test, so several new documents can be open together. The cast gives null if
    // the window found is of another class.
    if (DocID >= 0 && ShowOpenWindow(WindKind, DocID, open))
        return qobject_cast<TLGCustCreditG *>(open);
    // Lives until the function returns, so the pause covers both the creation and setUp.
    const TVell_MainRepaintPause paused;
    auto *card = CreateBaseLGDOC<TLGCustCreditG>(WindKind, DocID);
    if (card)
        card->setUp(Caller, Kind);
    return card;
}

TOxalFormF *Vell_CreateLGCustCredit(TOxalFormF *Caller, int Kind, int WindKind, int DocID)
{
    return TLGCustCreditG::CreateLGDoc(Caller, Kind, WindKind, DocID);
}

void TLGCustCreditG::Init_Form()
{
    TBaseLGDocF::Init_Form();
    Init_CxGrids({CasesGrid, CreditsGrid}, false);
    setUpCasesGrid();
    setUpCreditsGrid();
    // Set after both grids are set up: FormClose stores the view layouts only when this is true,
    // so a card closed earlier does not overwrite saved layouts with unprepared ones.
    m_gridsReady = true;
    Pages->setCurrentWidget(PaymentPage);
}

// Finishes a card that CreateLGDoc has just created. The kind is set before Customise_by_LDCateg,
// and the rights are read before the edit and delete actions are enabled by them. The query and
// insert rights are fetched but not used here.
void TLGCustCreditG::setUp(TOxalFormF *Caller, int Kind)
{
    ld_categ = Kind;
    Customise_by_LDCateg();
    Use_HiddenVat = false;
    Use_Econom = true;
    can_be_maxed = true;
    bool query = false;
    bool insert = false;
    Perm_GetRights(LedgerDocsTable, query, insert, CanUpdate, CanDelete);
    DoEnterEditL->setEnabled(CanUpdate);
    DoDeleteL->setEnabled(CanDelete);
    KindLab->SetHTMLText(
        {u"  <P align=\"right\">Είδος Πράξης: [ %1 ]  %2    </P>"_s.arg(Kind).arg(kindShortCaption(Kind))});
    HelpContext = Kind;
    if (open_mode == ModeNew)
        setUpNew(Caller);
    else
        setUpExisting();
    show();
    QWidget *first = open_mode == ModeNew ? static_cast<QWidget *>(DateE) : static_cast<QWidget *>(CreditsGrid);
    // The focus is set once control is back in the event loop, after show. Passing the widget as
    // context cancels the call if the widget is destroyed first.
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}

// Prepares an empty document. Trap_changes is switched on after the read and the default date, so
// neither counts as a change by the user. Storing is offered at once, unlike on an existing
// document, where Field_Edited offers it on the first change.
void TLGCustCreditG::setUpNew(TOxalFormF *Caller)
{
    LockFields(false);
    Prepare_DateLimits(ModeNew, 0);
    Read_Data(false);
    DateE->SetDate(Oxal_Today());
    CalledBy = Caller;
    Trap_changes = true;
    DoStoreRecL->setVisible(true);
    DoStoreRecL->setEnabled(true);
    PeriodCB->clear();
    const TVell_LGInfo *info = LedgerInfo();
    // The second period is offered when LG_Prev_Period is not 0; without ledger info there is one
    // choice. Entry i of the box stands for DateLimits[i], so the two must keep the same order.
    const int choices = info && info->LG_Prev_Period != 0 ? 2 : 1;
    for (int i = 0; i < choices; ++i) {
        PeriodCB->addItem(DateLimits[std::size_t(i)].Descr);
        PeriodCB->setItemData(i, PeriodChoiceColor(i), Qt::ForegroundRole);
    }
    // Setting the index in code does not emit activated, so the period has to be chosen by the
    // call that follows.
    PeriodCB->setCurrentIndex(0);
    Choose_Period(0); // the first choice is no change of the user's
    Update_Caption();
}

// The record is read first because the date limits need its LD_PERIOD. The fields are then locked,
// and change tracking starts once they are filled.
void TLGCustCreditG::setUpExisting()
{
    Read_Data(true);
    Prepare_DateLimits(ModeExisting, RQ->fieldByName(u"LD_PERIOD"_s).asInteger());
    LockFields(true);
    Write_Local_OpenLog();
    Trap_changes = true;
    Update_Caption();
}

void TLGCustCreditG::Update_Caption()
{
    bas_caption = open_mode == ModeNew ? u"Νέα Πράξη"_s : u"Κάρτα Πράξης [ID: %1]"_s.arg(rec_id);
    LockRec_Descr = u"Λογ.Πράξη (ID: %1)"_s.arg(rec_id);
    const bool choosing = open_mode == ModeNew;
    PeriodCB->setVisible(choosing);
    PeriodLab->setVisible(!choosing);
    // Shows the limits in use, so this method must run after the period has been prepared or
    // chosen.
    PeriodLab->setText(UseDateLimits.Descr);
    TBaseLGDocF::Update_Caption();
}

void TLGCustCreditG::choosePeriod(int Index)
{
    // A choice that is not accepted returns the box to the first entry. The card is marked as
    // edited in both cases.
    if (!Choose_Period(Index))
        PeriodCB->setCurrentIndex(0);
    Field_Edited(PeriodCB);
}

// The file codes of the credited cases come in the same request as the
// document; they are shown only.
void TLGCustCreditG::Prepare_Read()
{
    TBaseLGDocF::Prepare_Read();
    LGDocReadTables << CaseQ;
}

// The SQL of CaseQ is set before the base reads, because Prepare_Read puts CaseQ among the tables
// of that read. The file codes are then kept by case ID. View2 gets its data after the read, and
// the remainder is worked out last, from the loaded credits.
void TLGCustCreditG::Read_Data(bool FillForm)
{
    CaseQ->close();
    CaseQ->setSQL(u"select YP_ID, YP_ARC1, YP_ARC2 from T_YPOTHES where YP_ID in "
                  "(select EN_YPOTH from T_ECONOM where EN_INT1=%1)"_s.arg(rec_id));
    TBaseLGDocF::Read_Data(FillForm);
    m_caseFiles.clear();
    // An inactive CaseQ leaves the map empty, so codes from an earlier read do not linger.
    if (CaseQ->isActive())
        for (CaseQ->first(); !CaseQ->eof(); CaseQ->next())
            m_caseFiles.insert(CaseQ->fieldByName(u"YP_ID"_s).asInteger(),
                               {CaseQ->fieldByName(u"YP_ARC1"_s).asString(), CaseQ->fieldByName(u"YP_ARC2"_s).asString()});
    View2->setDataSet(EcoMT);
    Display_RestInfo();
}

// Copies the document's header into the controls and takes the kind from the record, then lets
// Pick_Credits place its lines.
void TLGCustCreditG::Fill_Form()
{
    DateE->SetDate(Oxal_FromQDate(RQ->fieldByName(u"LD_DATE"_s).asDate()));
    DescrE->setText(RQ->fieldByName(u"LD_DOCDESCR"_s).asString());
    StrNumE->setText(RQ->fieldByName(u"LD_STRNUM"_s).asString());
    ld_categ = RQ->fieldByName(u"LD_CATEG"_s).asInteger();
    Pick_Credits();
}

// Splits the document's lines between the cash side and the customer side. No lines clears both
// sides; a count other than 0 or 2 shows the error and leaves the controls as they are.
void TLGCustCreditG::Pick_Credits()
{
    if (RDQ->isEmpty()) {
        showAccount(CashB, cash_account, 0);
        showAccount(CustB, cust_account, 0);
        CashNotesE->clear();
        CustNotesE->clear();
        return;
    }
    if (RDQ->recordCount() != 2) {
        OxalMessageDlg(SeriousErrorText, mkInformation, {OxalCap_Ok}, 1);
        return;
    }
    RDQ->first();
    const bool cashFirst = isCashAccount(RDQ->fieldByName(u"LM_ACCOUNT"_s).asInteger());
    for (int line = 0; line < 2; ++line) {
        const bool cash = (line == 0) == cashFirst;
        showAccount(cash ? CashB : CustB, cash ? cash_account : cust_account,
                    RDQ->fieldByName(u"LM_ACCOUNT"_s).asInteger());
        (cash ? CashNotesE : CustNotesE)->setText(RDQ->fieldByName(u"LM_NOTES"_s).asString());
        AmountE->SetValue(double(Vell_AmountCents(RDQ->fieldByName(u"LM_CREDIT"_s))) / 100.0);
        RDQ->next();
    }
}

// Takes the account member by reference, so the stored ID and the button's text change together.
void TLGCustCreditG::showAccount(TOxalBitBtn *Button, qint32 &Account, int ID)
{
    Account = ID;
    Vell_BtnShowLGAccount(Button, ID, true);
}

void TLGCustCreditG::LockFields(bool Lock)
{
    for (QWidget *area : {HeaderPanel, CreditsPanel, static_cast<QWidget *>(CashB), static_cast<QWidget *>(CustB),
                          static_cast<QWidget *>(CashNotesE), static_cast<QWidget *>(CustNotesE)})
        area->setEnabled(!Lock);
}

// Every change marks the card and shows its store; the remainder follows
// the amount and the credits.
void TLGCustCreditG::Field_Edited(QObject *Sender)
{
    // Taken before the base call, which may change is_changed; afterwards the first edit could no
    // longer be told from later ones.
    const bool first = Trap_changes && !is_changed;
    TBaseLGDocF::Field_Edited(Sender);
    if (first) {
        DoStoreRecL->setVisible(true);
        DoStoreRecL->setEnabled(true);
    }
    Display_RestInfo();
}

// The current account goes along as the old value, so the picker opens on it. The button is
// remembered because the picker's answer does not say which of the two accounts was asked for.
void TLGCustCreditG::CashBClick()
{
    TGetLGAParams params;
    Vell_Set_GetLGAParams(params, {}, TgetLgTypeF::AnyNodeReason, this, u"Επιλογή Λογαριασμού μας!"_s, cash_account);
    m_askingButton = CashB;
    Vell_GetLGAccount(params);
}

void TLGCustCreditG::CustBClick()
{
    TGetLGAParams params;
    Vell_Set_GetLGAParams(params, {}, TgetLgTypeF::AnyNodeReason, this, u"Επιλογή Λογαριασμού Πελάτη!"_s, cust_account);
    m_askingButton = CustB;
    Vell_GetLGAccount(params);
}

void TLGCustCreditG::CallBack(TOxalFormF *W, int What, void *P)
{
    // Handles an account answer only while a button is waiting for one; other calls go to the
    // base.
    if (What != AccountAnswer || !Appl_Info || !m_askingButton) {
        TBaseLGDocF::CallBack(W, What, P);
        return;
    }
    const int id = Appl_Info->Var_Arr[0].toInt();
    // Clears the waiting button as it is read, so a second answer is not applied to the same
    // account.
    TOxalBitBtn *button = std::exchange(m_askingButton, nullptr);
    if (button == CashB) {
        showAccount(CashB, cash_account, id);
        Field_Edited(CashB);
    } else {
        takeCustomer(id);
    }
}

// The credits belong to the former customer's cases: they go, and the list
// is read again for the new customer.
void TLGCustCreditG::takeCustomer(int ID)
{
    // Compared before showAccount overwrites cust_account. Choosing the same customer again still
    // marks the card but keeps the credits.
    const bool changed = ID != cust_account;
    showAccount(CustB, cust_account, ID);
    Field_Edited(CustB);
    if (!changed)
        return;
    // Read before dropCredits empties the table, so the notice appears only if credits were
    // actually removed. It is written after Field_Edited has run Display_RestInfo.
    const bool hadCredits = EcoMT->isActive() && !EcoMT->isEmpty();
    dropCredits();
    if (hadCredits) {
        RestInfoL->SetHTMLText({CustomerChangedText});
        RestInfoL->show();
    }
}

// Forgets the account the case list was read for, closes that list and deletes the credits. The
// credits table itself stays open, ready for new entries.
void TLGCustCreditG::dropCredits()
{
    CasesAccount = 0;
    PaidCasesQ->close();
    if (!EcoMT->isActive())
        return;
    while (!EcoMT->isEmpty()) {
        // Going back to the first record before each deletion means the loop does not depend on
        // where the cursor lands afterwards.
        EcoMT->first();
        EcoMT->deleteRecord();
    }
}

// Both views share this one file and are told apart by the names View1 and View2. Without
// Appl_Info or its file paths the name is empty.
QString TLGCustCreditG::LayoutFile() const
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + u"LG_PayCust"_s : QString();
}

// The layouts are stored while the views still have their data; the credits table is closed next,
// and the base finishes the closing.
void TLGCustCreditG::FormClose(TOxalCloseAction &Action)
{
    if (m_gridsReady) {
        Store_TableViewLayout(View1, LayoutFile(), u"View1"_s);
        Store_TableViewLayout(View2, LayoutFile(), u"View2"_s);
    }
    if (EcoMT->isActive())
        EcoMT->close();
    TBaseLGDocF::FormClose(Action);
}
