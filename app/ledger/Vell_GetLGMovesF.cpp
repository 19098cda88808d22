/*
 * Collects the criteria for a search of ledger moves and turns them into SQL. Each criterion is a
 * tick box beside a control, and it counts only while ticked. Prepare fills the controls from the
 * ini section and FormClose writes them back under the same keys. The search button checks the
 * typed dates and opens the window of all moves, while SearchSQL builds the statement from the
 * controls as they stand when it is called.
 */
#include "Vell_GetLGMovesF.h"

#include "Vell_AllLGMovesF.h"
#include "Vell_GetLgTypeF.h"
#include "Vell_LGCriteriaControls.h"
#include "Vell_LGMoveRows.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_WindLib.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *newPatternEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// A range counts as empty only when both ends are 0; with one end set it is still a criterion.
bool rangeEmpty(const TOxalDateFromTo &range)
{
    return range.DateFrom() == 0 && range.DateTo() == 0;
}

QString likeCondition(const QString &field, const QLineEdit &edit)
{
    // Both places are filled in one pass, so a per cent sign followed by a digit in the typed
    // pattern is not taken for a place marker.
    return u"%1 like '%2'"_s.arg(field, Oxal_LikePatternUpper(edit.text()));
}

} // namespace

// The pages are built before the connections, because AccountB and UserB are made in
// buildCriteria.
TGetLGMovesF::TGetLGMovesF(QWidget *parent)
    : TVell_FormF(parent)
{
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(buildCriteria(), u"Κριτήρια"_s);
    Pages->addTab(buildSettings(), u"Ρυθμίσεις"_s);
    SearchB = new QPushButton(u"Αναζήτηση"_s, this);
    SearchB->setObjectName(u"SearchB"_s);
    SearchB->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addWidget(SearchB, 0, Qt::AlignRight);
    connect(SearchB, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(SearchB->text(), [this] { DoSearchExecute(); }); });
    connect(AccountB, &QPushButton::clicked, this, &TGetLGMovesF::AccountBClick);
    connect(UserB, &QPushButton::clicked, this, &TGetLGMovesF::UserBClick);
    resize(640, 420);
}

QWidget *TGetLGMovesF::buildCriteria()
{
    auto *page = new QWidget(this);
    PeriodOn = Vell_NewLGTick(page, u"PeriodOn"_s, u"Οικονομική Περίοδος:"_s);
    PeriodsCB = new TOxalCheckedComboBox(page);
    PeriodsCB->setObjectName(u"PeriodsCB"_s);
    DateOn = Vell_NewLGTick(page, u"DateOn"_s, u"Ημερομηνία:"_s);
    DateE = Vell_NewLGDateRange(page, u"DateE"_s, u"LD_DATE"_s);
    ParastOn = Vell_NewLGTick(page, u"ParastOn"_s, u"Παραστατικό:"_s);
    ParastE = newPatternEdit(page, u"ParastE"_s);
    AccountOn = Vell_NewLGTick(page, u"AccountOn"_s, u"Λογαριασμός:"_s);
    AccountB = new TOxalBitBtn(page);
    AccountB->setObjectName(u"AccountB"_s);
    DocDescrOn = Vell_NewLGTick(page, u"DocDescrOn"_s, u"Αιτιολογία Πράξης:"_s);
    DocReasonE = newPatternEdit(page, u"DocReasonE"_s);
    NotesOn = Vell_NewLGTick(page, u"NotesOn"_s, u"Σχόλια Λογιστικής Κίνησης:"_s);
    NotesE = newPatternEdit(page, u"NotesE"_s);
    UserUpdOn = Vell_NewLGTick(page, u"UserUpdOn"_s, u"Τελευταία Τροποποίηση από:"_s);
    UserB = new TOxalBitBtn(page);
    UserB->setObjectName(u"UserB"_s);
    WhdnUpdOn = Vell_NewLGTick(page, u"WhdnUpdOn"_s, u"Χρονικό Διάστημα Τελευτ.Τροποποίησης:"_s);
    UpdE = Vell_NewLGDateRange(page, u"UpdE"_s, u"LD_WHEN_UPD"_s);
    auto *grid = new QGridLayout(page);
    const QList<std::pair<QCheckBox *, QWidget *>> rows{
        {PeriodOn, PeriodsCB}, {DateOn, DateE},   {ParastOn, ParastE}, {AccountOn, AccountB},
        {DocDescrOn, DocReasonE}, {NotesOn, NotesE}, {UserUpdOn, UserB}, {WhdnUpdOn, UpdE}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    // The eight criteria fill rows 0 to 7; the stretch on row 8 takes the spare height and keeps
    // them together at the top.
    grid->setRowStretch(int(rows.size()), 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TGetLGMovesF::buildSettings()
{
    auto *page = new QWidget(this);
    CaseUDefOn = Vell_NewLGTick(page, u"CaseUDefOn"_s, u"Εμφάνιση και των  Οριζομένων Πεδίων Υποθέσεων"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CaseUDefOn);
    layout->addStretch(1);
    return page;
}

void TGetLGMovesF::Prepare()
{
    SetBasCaption(u"Επιλογή / Αναζήτηση Κινήσεων: "_s);
    // Needed before the reads below, which name only their keys and not the section.
    IniSection = u"GET_LGMOVES"_s;
    ReadPosSize_FromIni();
    Vell_FillLGPeriods(*PeriodsCB);
    const TDateTime today = Oxal_Today();
    // With nothing stored, both ranges start as today to today.
    IniReadDateFromTo(u"DocPeriod"_s, *DateE, today, today, oxalptBetween);
    IniReadDateFromTo(u"UpdatePeriod"_s, *UpdE, today, today, oxalptBetween);
    ParastE->setText(IniReadString(u"Parast"_s, QString()));
    DocReasonE->setText(IniReadString(u"DocReason"_s, QString()));
    NotesE->setText(IniReadString(u"DocDescr"_s, QString()));
    // The periods must already be in the list, filled by Vell_FillLGPeriods above, for the stored
    // ids to find their items.
    PeriodsCB->SetChecked_ByIDStr(IniReadString(u"Periods"_s, QString()));
    for (QCheckBox *box : storedTicks())
        box->setChecked(IniReadBool(box->objectName(), false));
    showAccount(IniReadInteger(u"AccountID"_s, 0));
    showUser(IniReadInteger(u"userID"_s, 0));
}

// The tick boxes kept between openings, each under its own name; the date's
// is not kept.
QList<QCheckBox *> TGetLGMovesF::storedTicks() const
{
    // Prepare and FormClose both walk this list and use the object name as the key, so renaming a
    // box loses its stored tick.
    return {PeriodOn, ParastOn, AccountOn, UserUpdOn, WhdnUpdOn, DocDescrOn, CaseUDefOn, NotesOn};
}

void TGetLGMovesF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteDateFromTo(u"DocPeriod"_s, *DateE);
    IniWriteDateFromTo(u"UpdatePeriod"_s, *UpdE);
    IniWriteString(u"Parast"_s, ParastE->text());
    IniWriteString(u"DocReason"_s, DocReasonE->text());
    // The notes are kept under DocDescr and the reason under DocReason. Prepare reads the same
    // pair, so a key changed on one side must be changed on the other.
    IniWriteString(u"DocDescr"_s, NotesE->text());
    IniWriteString(u"Periods"_s, PeriodsCB->GetChecked_IDStr_Plus());
    for (QCheckBox *box : storedTicks())
        iniWriteBool(box->objectName(), box->isChecked());
    IniWriteInteger(u"AccountID"_s, account_id);
    IniWriteInteger(u"userID"_s, user_id);
    TVell_FormF::FormClose(Action);
}

// Changes the id and the button's text together; setting account_id alone would leave the button
// showing another account than the one searched for.
void TGetLGMovesF::showAccount(int ID)
{
    account_id = ID;
    Vell_BtnShowLGAccount(AccountB, ID, true);
}

void TGetLGMovesF::showUser(int ID)
{
    user_id = ID;
    Vell_BtnShowUser(UserB, ID, true);
}

// Changes nothing itself: the current account goes along as the starting choice, and a new one is
// taken over in CallBack.
void TGetLGMovesF::AccountBClick()
{
    TGetLGAParams params;
    Vell_Set_GetLGAParams(params, {}, TgetLgTypeF::AnyNodeReason, this, u"Επιλογή Λογαριασμού!"_s, account_id);
    Vell_GetLGAccount(params);
}

void TGetLGMovesF::UserBClick()
{
    const QString caption = u"Επιλογή Χειριστή"_s;
    // Any result but 1 leaves both the user and the tick as they were.
    if (Vell_Routes().Persons.Vell_SelectUserModal.Run(caption, this, caption) != 1 || !Appl_Info)
        return;
    showUser(Appl_Info->Var_Arr[0].toInt());
    UserUpdOn->setChecked(true);
}

void TGetLGMovesF::CallBack(TOxalFormF *W, int What, void *P)
{
    // Answers of other kinds go on to the base form. For an account, the id is read from the first
    // shared variable.
    if (What != AccountAnswer || !Appl_Info) {
        TVell_FormF::CallBack(W, What, P);
        return;
    }
    showAccount(Appl_Info->Var_Arr[0].toInt());
    // Choosing an account ticks its criterion, and an answer of 0 clears it.
    AccountOn->setChecked(account_id != 0);
}

// A ticked criterion with nothing chosen is switched off, and the user sees the tick go. A range
// from a date with no end stays ticked, since rangeEmpty wants both ends at 0.
void TGetLGMovesF::untickEmpty()
{
    bool anyPeriod = false;
    for (int i = 0; i < PeriodsCB->ItemCount(); ++i)
        anyPeriod = anyPeriod || PeriodsCB->IsChecked(i);
    if (!anyPeriod)
        PeriodOn->setChecked(false);
    if (rangeEmpty(*DateE))
        DateOn->setChecked(false);
    if (rangeEmpty(*UpdE))
        WhdnUpdOn->setChecked(false);
}

QStringList TGetLGMovesF::SearchSQL()
{
    // Building the statement therefore also changes the form: it must run before the boxes are
    // read below.
    untickEmpty();
    QStringList conditions;
    const auto add = [&conditions](bool on, const QString &condition) {
        if (on && !condition.isEmpty())
            conditions << u'(' + condition + u')';
    };
    add(PeriodOn->isChecked(), Vell_LGPeriodsCondition(*PeriodsCB));
    add(DateOn->isChecked(), DateE->SQLScript());
    // likeCondition returns text even for an empty edit, so for the three pattern criteria the
    // tick alone decides.
    add(ParastOn->isChecked(), likeCondition(u"LD_STRNUM"_s, *ParastE));
    // A tick without an account adds nothing, as untickEmpty does not look at the account.
    add(AccountOn->isChecked() && account_id != 0, Vell_LGAccountCondition(account_id));
    add(DocDescrOn->isChecked(), likeCondition(u"LD_UDOCDESCR"_s, *DocReasonE));
    add(NotesOn->isChecked(), likeCondition(u"LM_UNOTES"_s, *NotesE));
    add(UserUpdOn->isChecked(), u"LD_USER_UPD=%1"_s.arg(user_id));
    add(WhdnUpdOn->isChecked(), UpdE->SQLScript());
    return Vell_LGMoveRowSQL({true, CaseUDefOn->isChecked()}, conditions);
}

bool TGetLGMovesF::DoSearchExecute()
{
    // Stops before the results window is opened when a typed date cannot be read.
    if (!Oxal_TypedDatesReadable(this))
        return false;
    Vell_ShowAllLGMoves();
    return true;
}

void Vell_ShowGetLGMoves()
{
    // An open window keeps the criteria typed in it, as Prepare is not run again.
    if (TOxalFormF *open = Find_WindowForm(TGetLGMovesF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *window = TOxalFormF::CreateMDI<TGetLGMovesF>(TGetLGMovesF::WindowKind, 0, false, false);
    if (!window)
        return;
    // Run before show, so the window appears at its stored place with its stored criteria.
    window->Prepare();
    window->show();
    window->PeriodOn->setFocus();
}
