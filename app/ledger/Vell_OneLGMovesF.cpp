/*
 * Shows the ledger moves of one account, narrowed by period and date. Prepare ties the window to
 * its account and restores the last criteria without searching. SearchSQL turns the ticked
 * criteria into conditions, and search runs the statement in the inherited query VQ. The search
 * and reload actions take turns: an edited criterion enables the search, and a successful run
 * enables the reload again.
 */
#include "Vell_OneLGMovesF.h"

#include "Vell_LGCriteriaControls.h"
#include "Vell_LGMoveRows.h"

#include <Oxal_Alert.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_Lookups.h>

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TOneLGMovesF::TOneLGMovesF(QWidget *parent)
    : TVell_LGMovesGridF(u"OneUserLGMoves_Grid.dat"_s, true, parent)
{
    Body->insertWidget(1, buildCriteria());
    MultiSelectL = addAction(u"MultiSelectL"_s, u"Πολλαπλή Επιλογή"_s, {},
                             [this] { View1->setMultiSelect(MultiSelectL->isChecked()); });
    MultiSelectL->setCheckable(true);
    // There is nothing new to search for until a criterion is edited.
    DoNewSearchL->setEnabled(false);
}

QWidget *TOneLGMovesF::buildCriteria()
{
    auto *bar = new QWidget(this);
    PeriodOn = Vell_NewLGTick(bar, u"PeriodOn"_s, u"Οικονομική Περίοδος:"_s);
    PeriodsCB = new TOxalCheckedComboBox(bar);
    PeriodsCB->setObjectName(u"PeriodsCB"_s);
    DateOn = Vell_NewLGTick(bar, u"DateOn"_s, u"Ημερομηνία:"_s);
    DateE = Vell_NewLGDateRange(bar, u"DateE"_s, u"LD_DATE"_s);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : {static_cast<QWidget *>(PeriodOn), static_cast<QWidget *>(PeriodsCB),
                            static_cast<QWidget *>(DateOn), static_cast<QWidget *>(DateE)})
        layout->addWidget(widget);
    layout->addStretch(1);
    // Each control reports to the same slot, so a criterion added to the bar must be connected
    // too, or its change would leave the search action off.
    for (QCheckBox *box : {PeriodOn, DateOn})
        connect(box, &QCheckBox::toggled, this, &TOneLGMovesF::criteriaEdited);
    connect(PeriodsCB, &TOxalCheckedComboBox::OnChange, this, &TOneLGMovesF::criteriaEdited);
    connect(DateE, &TOxalDateFromTo::OnChangeFrom, this, &TOneLGMovesF::criteriaEdited);
    connect(DateE, &TOxalDateFromTo::OnChangeTo, this, &TOneLGMovesF::criteriaEdited);
    return bar;
}

void TOneLGMovesF::Prepare(int Account)
{
    // Must be set before any search, because SearchSQL limits the moves by it.
    account_id = Account;
    SetBasCaption(u"Ημερολόγιο Λογιστικών Κινήσεων ( %1 )"_s.arg(Get_LGA_Descr(Account)));
    IniSection = u"ONELGMOVES"_s;
    ReadPosSize_FromIni();
    ReadGridSettings();
    // The list is filled here, before the window is shown, and the tick that puts it to use is
    // restored further down.
    Vell_FillLGPeriods(*PeriodsCB);
    const TDateTime today = Oxal_Today();
    IniReadDateFromTo(u"DatePeriod"_s, *DateE, today, today, oxalptBetween);
    DateOn->setChecked(IniReadBool(u"DateOn"_s, false));
    PeriodOn->setChecked(IniReadBool(u"PeriodOn"_s, false));
    // Restoring the dates and ticks above can itself call criteriaEdited, so the actions are set
    // last. Reload is on although nothing was read yet, so it can make the first search.
    DoNewSearchL->setEnabled(false);
    DoReloadL->setEnabled(true);
}

void TOneLGMovesF::criteriaEdited()
{
    DoNewSearchL->setEnabled(true);
    DoReloadL->setEnabled(false);
}

QStringList TOneLGMovesF::SearchSQL()
{
    // With both dates empty there is no range to search by, so the box is unticked and shows the
    // user what really applies. One date alone keeps it ticked.
    if (DateE->DateFrom() == 0 && DateE->DateTo() == 0)
        DateOn->setChecked(false);
    QStringList conditions;
    if (DateOn->isChecked())
        conditions << u'(' + DateE->SQLScript() + u')';
    // A ticked period box with no period chosen adds no condition, which means all periods.
    if (const QString periods = Vell_LGPeriodsCondition(*PeriodsCB); PeriodOn->isChecked() && !periods.isEmpty())
        conditions << u'(' + periods + u')';
    // Added in every case, so the list is never empty. With only the date ticked it holds two
    // conditions, the date's and the account's; each has its own brackets, so an "or" inside one
    // cannot spill into the next.
    conditions << u'(' + Vell_LGAccountCondition(account_id) + u')';
    return Vell_LGMoveRowSQL({false, false}, conditions);
}

void TOneLGMovesF::search()
{
    const TOxalWaitCursor cursor;
    VQ->setSQL(SearchSQL());
    // After a failed query the actions stay as they were, so the user can try again. On success
    // this also undoes the criteriaEdited call made when SearchSQL unticks the date box.
    if (RunQuery()) {
        DoNewSearchL->setEnabled(false);
        DoReloadL->setEnabled(true);
    }
}

void TOneLGMovesF::DoNewSearchLExecute()
{
    // A typed date that cannot be read stops the search, which would otherwise run with another
    // range than the one on screen.
    if (Oxal_TypedDatesReadable(this))
        search();
}

void TOneLGMovesF::DoReloadLExecute()
{
    // Reloading builds the statement anew from the controls, so the same date check applies.
    DoNewSearchLExecute();
}

void TOneLGMovesF::FormClose(TOxalCloseAction &Action)
{
    // The criteria are saved under the names Prepare reads. The chosen periods are not among them,
    // so only the tick comes back.
    IniWriteDateFromTo(u"DatePeriod"_s, *DateE);
    iniWriteBool(u"DateOn"_s, DateOn->isChecked());
    iniWriteBool(u"PeriodOn"_s, PeriodOn->isChecked());
    TVell_LGMovesGridF::FormClose(Action);
}

void Vell_ShowOneLGMoves(int Account)
{
    // Account 0 would be every account: the user without one is told instead.
    if (Account == 0) {
        OxalMessageDlg(u"Δεν έχει ορισθεί Λογαριασμός Λογιστικής (Ταμείου) για τον Χειριστή!"_s, mkInformation,
                       {OxalCap_Ok}, 1);
        return;
    }
    // The account is the window's key, so each account has at most one journal opened from here,
    // while different accounts can be open together.
    if (TOxalFormF *open = Find_WindowForm(TOneLGMovesF::WindowKind, Account)) {
        open->BringToFront();
        return;
    }
    auto *journal = TOxalFormF::CreateMDI<TOneLGMovesF>(TOneLGMovesF::WindowKind, Account, true, false);
    if (!journal)
        return;
    // Comes before show, so the window appears with its caption, position and criteria in place.
    journal->Prepare(Account);
    journal->show();
    journal->BringToFront();
    journal->PeriodOn->setFocus();
}
