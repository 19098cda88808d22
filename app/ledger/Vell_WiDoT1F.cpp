/*
 * Builds and runs a five-step card that records a charge or a payment against a case, with a table
 * supplying the labels, person picker and preset move type of each kind. CreateWiDocT1 brings an
 * open card forward or makes one and hands it to setUp, which starts a new document from defaults
 * or fills a stored one from RQ, RDQ and RECQ and locks it. Pickers answer through CallBack,
 * except the payer's, which is modal and handled in PersonBClick. Chosen ids live in members such
 * as account_id and case_movekind; the buttons only display them, so both must change together.
 */
#include "Vell_WiDoT1F.h"

#include "Vell_GetLgTypeF.h"
#include "Vell_LedgerAmounts.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CaseInfoHTML.h>
#include <Vell_GetACaseF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_LedgerDocCategs.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int DescrMaxLength = 60;
constexpr int PaperMaxLength = 14;
constexpr int LineNotesMaxLength = 60;
constexpr int CustomerNotesLength = 50;
constexpr int PickerSelectButton = 1;
constexpr int EconomicPickerReason = 2;
const QString EconomicTypesBranch = u"040000000000"_s;

// What differs between the four kinds.
struct TWiDoT1Kind {
    int kind;
    // The case move type a new document starts with; the user may pick another, and a stored
    // document shows its own.
    int presetMoveType;
    int pickerKind; // the person picker's window kind; 0 the user picker
    // The labels carry no colon here; setUp adds it.
    const char16_t *personLabel;
    const char16_t *amountLabel;
    TWizardDescr personStep;
};

const QList<TWiDoT1Kind> &kinds()
{
    // Built on the first call and kept, so the references kindOf hands out stay valid. The picker
    // kinds are the same numbers CallBack receives as What: a notary's document, 3002, opens
    // picker 153 and its answer arrives as NotaryAnswer. A new kind with its own picker needs a
    // row here and a case there.
    static const QList<TWiDoT1Kind> table = {
        {3001, 54, TWiDoT1F::BailiffAnswer, u"Δικ/κός Επιμελητής", u"Εκτιμώμενη Χρέωση Λογ/σμού του",
         {u"Δικ.Επιμελητής"_s, u"Στοιχεία Δικαστικού Επιμελητή"_s,
          u"Πρέπει να ορίσετε ποιός Δικ.Επιμελητής εμπλέκεται, ποιός Λογ/σμός θα κινηθεί και με τι ποσό..."_s}},
        {3002, 55, TWiDoT1F::NotaryAnswer, u"Συμβολαιογράφος", u"Εκτιμώμενη Χρέωση Λογ/σμού του",
         {u"Συμβολαιογράφος"_s, u"Στοιχεία Συμβολαιογράφου"_s,
          u"Πρέπει να ορίσετε ποιός Συμβολαιογράφος εμπλέκεται, ποιός Λογ/σμός θα κινηθεί και με τι ποσό..."_s}},
        {3003, 56, TWiDoT1F::ExtLawyerAnswer, u"Εξωτ.Δικηγόρος", u"Εκτιμώμενη Χρέωση Λογ/σμού του",
         {u"Εξωτ.Δικηγόρος"_s, u"Στοιχεία Εξωτερικού Δικηγόρου"_s,
          u"Πρέπει να ορίσετε ποιός Εξωτ.Δικηγόρος εμπλέκεται, ποιός Λογ/σμός θα κινηθεί και με τι ποσό..."_s}},
        {TWiDoT1F::PaymentKind, 50, 0, u"Αν η καταβολή έγινε από Συνεργάτη τον", u"Ποσό Kαταβολής",
         {u"Λογ/σμός Λογ/κής"_s, u"Λογαριασμός Λογιστικής"_s,
          u"Πρέπει να ορίσετε ποιός Λογ/σμός Λογιστικής θα κινηθεί (χρεωθεί) και με τι ποσό..."_s}},
    };
    return table;
}

const TWiDoT1Kind &kindOf(int kind)
{
    for (const TWiDoT1Kind &entry : kinds())
        if (entry.kind == kind)
            return entry;
    // A kind outside the table gets the first row, 3001, so callers need no check for a missing
    // entry.
    return kinds().first();
}

QList<TWizardDescr> stepsOf(int kind)
{
    // One entry for each page the constructor adds, in the same order. Only the second depends on
    // the kind. Moving a step means moving its page as well, and the person's step is also reached
    // by its index, 1, in connectFields.
    return {{u"Ταυτ/τα Πράξης"_s, u"Βασικά Στοιχεία της Πράξης"_s,
             u"Συμπληρώστε την Ημερομηνία της Πράξης, την Αιτιολογία της και, εφόσον υπάρχει, το Νο του "
             "παραστατικού..."_s},
            kindOf(kind).personStep,
            {u"Επιλογή Υπόθ."_s, u"Σε ποιά Υπόθεση αναφέρεται..."_s,
             u"Μπορείτε να βρείτε/ορίσετε την Υπόθεση που θα ενημερωθεί χρησιμοποιώντας σαν εργαλείο επιλογής τον "
             "αριθμό Φακέλου, το ID ή τους σχετιζόμενους πελάτες/αντιδίκους..."_s},
            {u"Χρέωση Υπόθ."_s, u"Κίνηση (Χρέωση) Υπόθεσης"_s,
             u"Στην επιλεγμένη υπόθεση η κίνηση που θα δημιουργηθεί, θα έχει τα στοιχεία που ορίζετε εδώ. Σημειώστε "
             "ότι το ποσό ενημέρωσης της υπόθεσης μπορεί να είναι και διαφορετικό..."_s},
            {u"Επιβεβαίωση"_s, u"Ανασκόπηση και Επιβεβαίωση των Επιλογών σας"_s,
             u"Ανασκόπηση και Επιβεβαίωση των Επιλογών σας πριν την καταχώρησή τους"_s}};
}

QString kindShortCaption(int kind)
{
    const TVell_LedgerDocCateg *categ = Vell_FindLedgerDocCateg(kind);
    // A category that is not found gives an empty caption, which then also serves as the
    // description of a new document and as its lock text.
    return categ ? QString::fromUtf16(categ->shortCaption) : QString();
}

TOxalBitBtn *newPickerButton(QWidget *parent, const QString &name)
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    button->setText(Vell_NotSetText());
    return button;
}

TOxalNumEdit *newAmountEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TOxalNumEdit(parent);
    edit->setObjectName(name);
    edit->SetDecimals(2);
    edit->SetThousands(true);
    return edit;
}

QLineEdit *newLineEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // 0 sets no limit here. The memo uses it, since its length comes from the application settings
    // and is set later, in setUp.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLabel *newLabel(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

double amountOf(const TOxalField &field)
{
    // The edits take a double while the amounts are counted in cents, so 1250 cents are shown as
    // 12.5.
    return double(Vell_AmountCents(field)) / 100.0;
}

} // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// The five pages are declared before the widgets, so they exist when they are passed as parents;
// keep that order when adding a field.
TWiDoT1F::TWiDoT1F(QWidget *parent)
    : TWiDocF(parent)
    , DocPage(AddStepPage())
    , PersonPage(AddStepPage())
    , CasePage(AddStepPage())
    , MovePage(AddStepPage())
    , ConfirmPage(AddStepPage())
    , DateE(new TOxalDateEdit(DocPage))
    , DescrE(newLineEdit(DocPage, u"DescrE"_s, DescrMaxLength))
    , PaperE(newLineEdit(DocPage, u"PaperE"_s, PaperMaxLength))
    , PeriodCB(new QComboBox(DocPage))
    , PeriodL(newLabel(DocPage, u"PeriodL"_s))
    , LineNotesE(newLineEdit(DocPage, u"LineNotesE"_s, LineNotesMaxLength))
    , PersonL(newLabel(PersonPage, u"PersonL"_s))
    , PersonB(newPickerButton(PersonPage, u"PersonB"_s))
    , AccountL(newLabel(PersonPage, u"AccountL"_s, u"Λογαριασμός του:"_s))
    , AccountB(newPickerButton(PersonPage, u"AccountB"_s))
    , PersonAmountL(newLabel(PersonPage, u"PersonAmountL"_s))
    , PersonAmountE(newAmountEdit(PersonPage, u"PersonAmountE"_s))
    , CaseB(newPickerButton(CasePage, u"CaseB"_s))
    , CaseInfoL(new TOxalHTMLabel(CasePage))
    , MoveKindL(newLabel(MovePage, u"MoveKindL"_s, u"Οικονομική Κίνηση που θα περάσει στην Υπόθεση:"_s))
    , MoveKindB(newPickerButton(MovePage, u"MoveKindB"_s))
    , CaseAmountE(newAmountEdit(MovePage, u"CaseAmountE"_s))
    , CourtB(newPickerButton(MovePage, u"CourtB"_s))
    , LandRegB(newPickerButton(MovePage, u"LandRegB"_s))
    , MemoE(newLineEdit(MovePage, u"MemoE"_s, 0))
    , ConfirmL(new TOxalHTMLabel(ConfirmPage))
{
    DateE->setObjectName(u"DateE"_s);
    PeriodCB->setObjectName(u"PeriodCB"_s);
    CaseInfoL->setObjectName(u"CaseInfoL"_s);
    ConfirmL->setObjectName(u"ConfirmL"_s);
    CaseB->setText(u"Επιλογή Υπόθεσης"_s);
    EconomMoreColumns = {u"CR_USER"_s, u"UPD_USER"_s};
    buildDocPage();
    buildPersonPage();
    buildCasePage();
    buildMovePage();
    (new QVBoxLayout(ConfirmPage))->addWidget(ConfirmL, 1);
    connectFields();
    resize(900, 560);
}

void TWiDoT1F::buildDocPage()
{
    auto *form = new QFormLayout(DocPage);
    form->addRow(u"Ημερομηνία:"_s, DateE);
    form->addRow(u"Αιτιολογία/Περιγραφή:"_s, DescrE);
    form->addRow(u"Νο Παρ/κού:"_s, PaperE);
    // The combo box and the label share one row because only one of them is seen: setUpNew hides
    // the label, setUpExisting the combo box.
    auto *period = new QWidget(DocPage);
    auto *periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    periodRow->addWidget(PeriodCB, 1);
    periodRow->addWidget(PeriodL, 1);
    form->addRow(u"Οικον.Περίοδος:"_s, period);
    form->addRow(u"Σχόλια Λογ/κής Κίνησης:"_s, LineNotesE);
}

void TWiDoT1F::buildPersonPage()
{
    auto *form = new QFormLayout(PersonPage);
    form->addRow(PersonL, PersonB);
    form->addRow(AccountL, AccountB);
    form->addRow(PersonAmountL, PersonAmountE);
}

void TWiDoT1F::buildCasePage()
{
    auto *layout = new QVBoxLayout(CasePage);
    layout->addWidget(CaseB);
    layout->addWidget(CaseInfoL, 1);
}

void TWiDoT1F::buildMovePage()
{
    auto *form = new QFormLayout(MovePage);
    form->addRow(MoveKindL, MoveKindB);
    form->addRow(u"Χρέωση Υπόθεσης:"_s, CaseAmountE);
    form->addRow(u"Δικαστήριο:"_s, CourtB);
    form->addRow(u"Υποθ/κείο:"_s, LandRegB);
    form->addRow(u"Memo:"_s, MemoE);
}

void TWiDoT1F::connectFields()
{
    // textEdited is sent for typing, not for setText, so filling the form from code does not count
    // as an edit. Code that changes a field on the user's behalf calls Field_Edited itself. The
    // casts give the list a single element type, which the loop needs.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(DateE), DescrE, PaperE, LineNotesE,
                            static_cast<QLineEdit *>(PersonAmountE), static_cast<QLineEdit *>(CaseAmountE), MemoE})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    connect(PersonAmountE, &QLineEdit::editingFinished, this, &TWiDoT1F::PersonAmountLeft);
    // activated is sent only for a choice made by the user, so the setCurrentIndex inside
    // choosePeriod does not call it again.
    connect(PeriodCB, &QComboBox::activated, this, &TWiDoT1F::choosePeriod);
    // Joins a button to its handler through Oxal_GuardedRun. The caption is read at the click, so
    // it is the text the button shows then, such as the chosen person's name.
    const auto picks = [this](TOxalBitBtn *button, void (TWiDoT1F::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            Oxal_GuardedRun(button->text(), [this, handler] { (this->*handler)(); });
        });
    };
    picks(PersonB, &TWiDoT1F::PersonBClick);
    picks(AccountB, &TWiDoT1F::AccountBClick);
    picks(CaseB, &TWiDoT1F::CaseBClick);
    picks(MoveKindB, &TWiDoT1F::MoveKindBClick);
    picks(CourtB, &TWiDoT1F::CourtBClick);
    picks(LandRegB, &TWiDoT1F::LandRegBClick);
    // "Μεταβολή" that took the lock goes on at the person's step.
    connect(DoEnterEditL, &QAction::triggered, this, [this] {
        if (LockWritten)
            SelectPage(1);
    });
}

TWiDoT1F *TWiDoT1F::CreateWiDocT1(TOxalFormF *Caller, int Kind, int WindKind, int DocID)
{
    TOxalFormF *open = nullptr;
    // Only a stored document can be open already, so a negative ID skips the search. A window that
    // is found is returned as it stands: setUp is not run on it again, which would read the
    // document anew over what the user has typed.
    if (DocID >= 0 && ShowOpenWindow(WindKind, DocID, open))
        return qobject_cast<TWiDoT1F *>(open);
    auto *card = CreateBaseLGDOC<TWiDoT1F>(WindKind, DocID);
    // Without a card there is nothing to set up, and the caller gets the null pointer.
    if (card)
        card->setUp(Caller, Kind);
    return card;
}

TOxalFormF *Vell_CreateWiDocT1(TOxalFormF *Caller, int Kind, int WindKind, int DocID)
{
    return TWiDoT1F::CreateWiDocT1(Caller, Kind, WindKind, DocID);
}

void TWiDoT1F::setUp(TOxalFormF *Caller, int Kind)
{
    // Set before the calls below because setUpNew takes the description and the preset move type
    // from it. For a stored document Fill_Form later replaces it with the category on record.
    ld_categ = Kind;
    Customise_by_LDCateg();
    const TWiDoT1Kind &kind = kindOf(Kind);
    PersonL->setText(QString::fromUtf16(kind.personLabel) + u':');
    PersonAmountL->setText(QString::fromUtf16(kind.amountLabel) + u':');
    SetSteps(stepsOf(Kind));
    setUpRights();
    KindHeaderL->SetHTMLText(
        {u"  <P align=\"right\">Είδος Πράξης: [ %1 ]  %2    </P>"_s.arg(Kind).arg(kindShortCaption(Kind))});
    // Without the application settings, or with a length of 0 there, the memo keeps the limit it
    // was made with.
    if (Vell_ApplInfo && Vell_ApplInfo->En_Memo_MaxLen > 0)
        MemoE->setMaxLength(Vell_ApplInfo->En_Memo_MaxLen);
    LockRec_Descr = kindShortCaption(Kind);
    HelpContext = Kind;
    if (open_mode == ModeNew) {
        CalledBy = Caller;
        setUpNew();
    } else {
        setUpExisting();
    }
    SelectPage(0);
    show();
    DateE->setFocus();
}

void TWiDoT1F::setUpRights()
{
    bool query = false, insert = false, update = false, remove = false;
    // Of the four rights only update and remove are used here, to enable the edit and delete
    // actions. A new document hides both actions afterwards, whatever the rights say.
    Perm_GetRights(LedgerDocsTable, query, insert, update, remove);
    DoEnterEditL->setEnabled(update);
    DoDeleteL->setEnabled(remove);
}

void TWiDoT1F::setUpNew()
{
    LockFields(false);
    bas_caption = u"Νέα Πράξη"_s;
    // The limits come before the period box is filled, because its entries take their texts from
    // DateLimits.
    Prepare_DateLimits(ModeNew, 0);
    DateE->SetDate(Oxal_Today());
    DescrE->setText(kindShortCaption(ld_categ));
    Trap_changes = true;
    Read_Data(false);
    PeriodCB->addItem(DateLimits[0].Descr);
    PeriodCB->setItemData(0, PeriodChoiceColor(0), Qt::ForegroundRole);
    const TVell_LGInfo *ledger = LedgerInfo();
    // The previous period is offered only when the ledger has one. Entry numbers equal DateLimits
    // indexes, 0 the current and 1 the previous, and the same number goes to PeriodChoiceColor and
    // Choose_Period, so entries must not be reordered.
    if (ledger && ledger->LG_Prev_Period != 0) {
        PeriodCB->addItem(DateLimits[1].Descr);
        PeriodCB->setItemData(1, PeriodChoiceColor(1), Qt::ForegroundRole);
    }
    // Filling the box sends no activated signal, so the first period is chosen by hand; this also
    // colours the box.
    choosePeriod(0);
    PeriodL->hide();
    // The member and the button are set together: showMoveKind only displays. For a notary's
    // document, 3002, the move starts as 55.
    case_movekind = kindOf(ld_categ).presetMoveType;
    showMoveKind(case_movekind);
    DoDeleteL->setVisible(false);
    DoEnterEditL->setVisible(false);
    Update_Caption();
}

void TWiDoT1F::setUpExisting()
{
    bas_caption = u"Κάρτα Πράξης [ID: %1]"_s.arg(rec_id);
    LockFields(true);
    // Has to come before the limits, since the document's own period, LD_PERIOD, is read from the
    // row it loads.
    Read_Data(true);
    Prepare_DateLimits(ModeExisting, RQ->fieldByName(u"LD_PERIOD"_s).asInteger());
    PeriodCB->hide();
    PeriodL->setText(UseDateLimits.Descr);
    Trap_changes = true;
    Write_Local_OpenLog();
    Update_Caption();
}

void TWiDoT1F::choosePeriod(int Index)
{
    // A refused period sends the box back to its first entry. The colours below therefore follow
    // currentIndex and not Index, which may no longer be the one shown.
    if (!Choose_Period(Index))
        PeriodCB->setCurrentIndex(0);
    QPalette palette = PeriodCB->palette();
    palette.setColor(QPalette::ButtonText, PeriodChoiceColor(PeriodCB->currentIndex()));
    palette.setColor(QPalette::Text, PeriodChoiceColor(PeriodCB->currentIndex()));
    PeriodCB->setPalette(palette);
}

void TWiDoT1F::LockFields(bool Lock)
{
    // Disabling a page disables all the widgets on it. The case page is left out and only its
    // button is locked, so the case information stays enabled on a locked document.
    for (QWidget *page : {DocPage, PersonPage, MovePage})
        page->setEnabled(!Lock);
    // The case is the document's too: a locked document keeps it.
    CaseB->setEnabled(!Lock);
}

// The person shown: the paying user of a payment, else the bailiff, the
// notary or the external lawyer the move names.
void TWiDoT1F::Fill_Form()
{
    // RQ holds the document, RDQ its ledger line and RECQ the move in the case; one line and one
    // move are shown, the first of each. The category must be read before the person is chosen at
    // the end, because it decides between the paying user and the other three.
    DateE->SetDate(Oxal_FromQDate(RQ->fieldByName(u"LD_DATE"_s).asDate()));
    DescrE->setText(RQ->fieldByName(u"LD_DOCDESCR"_s).asString());
    PaperE->setText(RQ->fieldByName(u"LD_STRNUM"_s).asString());
    ld_categ = RQ->fieldByName(u"LD_CATEG"_s).asInteger();
    RDQ->first();
    PersonAmountE->SetValue(amountOf(RDQ->fieldByName(u"LM_DEBIT"_s)));
    showAccount(RDQ->fieldByName(u"LM_ACCOUNT"_s).asInteger());
    LineNotesE->setText(RDQ->fieldByName(u"LM_NOTES"_s).asString());
    // The case information comes from the ledger line's row, so without a line the label is left
    // as it is.
    if (!RDQ->isEmpty())
        Vell_Fill_CaseInfoHTML(*RDQ, *CaseInfoL);
    RECQ->first();
    CaseAmountE->SetValue(amountOf(RECQ->fieldByName(u"EN_DEBIT"_s)));
    case_movekind = RECQ->fieldByName(u"EN_CATEG"_s).asInteger();
    showMoveKind(case_movekind);
    dep_id = RECQ->fieldByName(u"EN_DEP"_s).asInteger();
    edik_id = RECQ->fieldByName(u"EN_EDIK"_s).asInteger();
    symb_id = RECQ->fieldByName(u"EN_SYMB"_s).asInteger();
    Dikast_ID = RECQ->fieldByName(u"EN_DIKAST"_s).asInteger();
    landreg_id = RECQ->fieldByName(u"EN_LANDREG"_s).asInteger();
    Vell_BtnShowMPL(CourtB, Dikast_ID, true);
    Vell_BtnShowMPL(LandRegB, landreg_id, true);
    MemoE->setText(RECQ->fieldByName(u"EN_MEMO"_s).asString());
    // The names are looked up after the three ids are read. An id of 0 falls through to the next
    // in the chain below: with dep_id 0 and symb_id 12 the button shows the notary's name.
    dep_name = personNameOf(dep_id);
    symb_name = personNameOf(symb_id);
    edik_name = personNameOf(edik_id);
    if (ld_categ == PaymentKind) {
        user_id = RECQ->fieldByName(u"EN_USER"_s).asInteger();
        showPerson(Get_UserName(user_id));
    } else if (dep_id >= 1) {
        showPerson(dep_name);
    } else if (symb_id >= 1) {
        showPerson(symb_name);
    } else {
        showPerson(edik_id > 0 ? edik_name : Vell_NotSetText());
    }
}

QString TWiDoT1F::personNameOf(int ID) const
{
    // An inactive HelpQ or an id without a row gives the "not set" text, so the name members can
    // be shown without a further test.
    const QVariant name = HelpQ->isActive() ? HelpQ->lookup(u"SY_ID"_s, {ID}, u"SY_NAME"_s) : QVariant();
    return name.isValid() ? name.toString() : Vell_NotSetText();
}

void TWiDoT1F::showPerson(const QString &Name)
{
    PersonB->setText(Name.isEmpty() ? Vell_NotSetText() : Name);
}

// Keeps the id as well as showing it, unlike showMoveKind, whose callers set case_movekind
// themselves.
void TWiDoT1F::showAccount(int ID)
{
    account_id = ID;
    Vell_BtnShowLGAccount(AccountB, ID, true);
}

void TWiDoT1F::showMoveKind(int ID)
{
    Vell_BtnShowEnType(MoveKindB, ID, true);
}

void TWiDoT1F::PersonBClick()
{
    const TWiDoT1Kind &kind = kindOf(ld_categ);
    // A kind with a person picker ends here: the choice arrives later in CallBack, which passes it
    // to takePerson. A payment has 0 and goes on to the modal user picker below, whose answer is
    // taken on the spot; any result but 1 changes nothing.
    if (kind.pickerKind != 0) {
        const QString caption = kind.personStep.WiHeader;
        Vell_Routes().Persons.Vell_ShowLspPicker.Run(caption, caption, PickerSelectButton, kind.pickerKind, this);
        return;
    }
    const QString caption = u"Επιλογή Πληρωτή"_s;
    if (Vell_Routes().Persons.Vell_SelectUserModal.Run(caption, this, caption) != 1 || !Appl_Info)
        return;
    user_id = Appl_Info->Var_Arr[0].toInt();
    // The name is copied before Get_UserName, because that call puts its own answer in Var_Arr;
    // slot 4 is read only afterwards, for the account.
    const QString name = Appl_Info->Var_Arr[1].toString();
    // The user's own account: the user picker's slots hold his role and group.
    Get_UserName(user_id);
    showAccount(Appl_Info->Var_Arr[4].toInt());
    showPerson(name);
    // This path does not pass through CallBack, which reports the other persons' choice, so the
    // edit is reported here.
    Field_Edited(PersonB);
}

void TWiDoT1F::AccountBClick()
{
    TGetLGAParams params;
    // The answer comes back as AccountAnswer, with the account's id in slot 0.
    Vell_Set_GetLGAParams(params, {}, TgetLgTypeF::AnyNodeReason, this, u"Επιλογή Λογαριασμού!"_s, account_id);
    Vell_GetLGAccount(params);
}

void TWiDoT1F::CaseBClick()
{
    Vell_SelectACase(this, QString());
}

void TWiDoT1F::MoveKindBClick()
{
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {EconomicTypesBranch}, EconomicPickerReason, this, u"Επιλογή Είδους Ενέργειας"_s,
                             case_movekind);
    Vell_ShowEnTypePicker(params);
}

void TWiDoT1F::CourtBClick()
{
    const QString caption = u"Επιλογή Δικαστηρίου"_s;
    Vell_Routes().Persons.Vell_SelectCourt.Run(caption, this, caption);
}

void TWiDoT1F::LandRegBClick()
{
    const QString caption = u"Επιλογή Υποθηκοφυλακείου"_s;
    Vell_Routes().Persons.Vell_SelectLandReg.Run(caption, this, caption);
}

void TWiDoT1F::PersonAmountLeft()
{
    // Copies only into a case amount of 0, so a different amount for the case is not overwritten.
    // Leaving the field with 150 fills an empty case amount with 150; changing it to 180 later
    // leaves the case at 150. A person amount of 0 is not copied.
    if (CaseAmountE->Value() == 0 && PersonAmountE->Value() != 0) {
        CaseAmountE->SetValue(PersonAmountE->Value());
        Field_Edited(CaseAmountE);
    }
}

void TWiDoT1F::CallBack(TOxalFormF *W, int What, void *P)
{
    // The answers are read from Appl_Info, so without it the call goes to the base class, as do
    // the codes this window does not know.
    if (!Appl_Info) {
        TWiDocF::CallBack(W, What, P);
        return;
    }
    const int id = Appl_Info->Var_Arr[0].toInt();
    switch (What) {
    case NotaryAnswer:
    case BailiffAnswer:
    case ExtLawyerAnswer:
        takePerson(What);
        break;
    case AccountAnswer:
        showAccount(id);
        break;
    case CaseAnswer:
        // The case is read from the picker's current row and not from Var_Arr, so the sender must
        // be that picker, with an open query that is not empty. The cast gives null for another
        // window or none.
        if (auto *picker = qobject_cast<TGetACaseF *>(W); picker && picker->CaseQ->isActive() && !picker->CaseQ->isEmpty())
            takeCase(*picker->CaseQ);
        break;
    case MoveTypeAnswer:
        case_movekind = id;
        showMoveKind(id);
        // The picker is still inside its own call here, so closing waits for the event loop. With
        // W as the timer's context, the call is dropped if the window is destroyed first.
        if (W)
            QTimer::singleShot(0, W, [W] { W->CloseWindow(); });
        break;
    case CourtAnswer:
        Dikast_ID = id;
        Vell_BtnShowMPL(CourtB, id, true);
        return;
    case LandRegAnswer:
        landreg_id = id;
        Vell_BtnShowMPL(LandRegB, id, true);
        return;
    default:
        TWiDocF::CallBack(W, What, P);
        return;
    }
    Field_Edited(this);
}

void TWiDoT1F::takePerson(int What)
{
    const int id = Appl_Info->Var_Arr[0].toInt();
    const QString name = Appl_Info->Var_Arr[1].toString();
    // CallBack passes only the three person codes, so the last branch is the external lawyer. Slot
    // 0 holds the id, slot 1 the name and slot 3 the person's account, which replaces any account
    // chosen before.
    if (What == BailiffAnswer) {
        dep_id = id;
        dep_name = name;
    } else if (What == NotaryAnswer) {
        symb_id = id;
        symb_name = name;
    } else {
        edik_id = id;
        edik_name = name;
    }
    showPerson(name);
    showAccount(Appl_Info->Var_Arr[3].toInt());
}

void TWiDoT1F::takeCase(const TOxalDataSet &CaseRow)
{
    const auto text = [&CaseRow](const QString &field) { return CaseRow.fieldByName(field).asString(); };
    // The values are copied into members because the row belongs to the picker's query and moves
    // or goes with it.
    Yp_ID = CaseRow.fieldByName(u"YP_ID"_s).asInteger();
    yp_descr = text(u"YP_THEMA"_s);
    yp_arc1 = text(u"YP_ARC1"_s);
    yp_arc2 = text(u"YP_ARC2"_s);
    cust_id = CaseRow.fieldByName(u"YP_CUST"_s).asInteger();
    cust_name = text(u"CUST_NAME"_s);
    anti_id = CaseRow.fieldByName(u"YP_ANTI"_s).asInteger();
    anti_name = text(u"ANTI_NAME"_s);
    Vell_Fill_CaseInfoHTML(CaseRow, *CaseInfoL);
    // Choosing a case replaces whatever the notes held with the customer's name, cut to 50
    // characters, within the 60 the field takes.
    LineNotesE->setText(cust_name.left(CustomerNotesLength));
}
