/*
 * Takes the start date and percent of a new interest rate on a panel that is built closed inside
 * another widget. Open swaps the caller's listed widgets for the panel and Close swaps them back,
 * both through showOpen. TakeRate reads the two fields and refuses bad input with a message, but
 * it does not close the panel; that is left to whoever called it.
 */
#include "Vell_NewRatePanel.h"

#include "Vell_InterestRates.h"

#include <Oxal_Alert.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TVell_NewRatePanel::TVell_NewRatePanel(QWidget *parent, const QList<QWidget *> &hiddenWhileOpen)
    : QFrame(parent)
    , NewDate(new TOxalDateEdit(this))
    , NewRate(new TOxalNumEdit(this))
    , UndoB(new QPushButton(u"Άκυρο"_s, this))
    , OkB(new QPushButton(u"ΟΚ"_s, this))
    , m_hiddenWhileOpen(hiddenWhileOpen)
{
    setObjectName(u"NewPanel"_s);
    setFrameShape(QFrame::StyledPanel);
    NewDate->setObjectName(u"NewDate"_s);
    NewDate->setToolTip(u"Η ημερομηνία έναρξης \r\nτου υπό πρόσθεση επιτοκίου"_s);
    // Tab goes on to the rate; the date's buttons stay a click away.
    NewDate->SetOptions(NewDate->Options() & ~TDateOptions(doButtonTabStop));
    NewRate->setObjectName(u"NewRate"_s);
    NewRate->SetDecimals(4);
    NewRate->setToolTip(u"Το ποσοστό του υπό πρόσθεση επιτοκίου"_s);
    UndoB->setObjectName(u"UndoB"_s);
    OkB->setObjectName(u"OkB"_s);
    connect(UndoB, &QPushButton::clicked, this, &TVell_NewRatePanel::Close);
    auto *form = new QFormLayout;
    form->addRow(u"Ημερομηνία. Έναρξ.Επιτοκίου:"_s, NewDate);
    form->addRow(u"Επιτόκιο"_s, NewRate);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(UndoB);
    buttons->addWidget(OkB);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Starts closed, which also makes the listed widgets visible, so they must exist before the
    // panel is built.
    showOpen(false);
}

void TVell_NewRatePanel::showOpen(bool open)
{
    setVisible(open);
    for (QWidget *widget : m_hiddenWhileOpen)
        widget->setVisible(!open);
}

void TVell_NewRatePanel::Open()
{
    // The starting rate is exactly the limit TakeRate refuses, so a rate left untouched cannot be
    // taken by mistake.
    NewRate->SetValue(0.001);
    showOpen(true);
    NewDate->setFocus();
}

void TVell_NewRatePanel::Close()
{
    showOpen(false);
}

bool TVell_NewRatePanel::TakeRate(QDate &from, double &percent)
{
    from = Oxal_TypedDate(NewDate);
    percent = NewRate->Value();
    // The limit itself fails: 0.0010 is refused, while 0.0011, the next step at four decimals,
    // passes. Both outputs are already written by then, so callers must not use them after false.
    if (from.isValid() && percent > 0.001)
        return true;
    OxalMessageDlg(u"Δεν έχετε συμπληρώσει σωστά τα πεδία Ημερομηνίας & Επιτοκίου!"_s, mkWarning,
                   {Oxal_MsgCancelCaption()}, 1);
    // The focus goes back to the date only when the date is at fault; for a bad rate it is not
    // moved here.
    if (!from.isValid())
        Oxal_FocusDate(NewDate);
    return false;
}
