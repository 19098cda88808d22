/*
 * Offers the attorneys-in-fact, kind 2 of T_KTHMA_ANTI, as a list to choose one from, and hands
 * the chosen ID to the window that asked. Vell_SelectKthmaPlhrex sets the receiver and reads the
 * list; EditCardLExecute, here the choosing action, answers and closes.
 */
#include "Vell_KthmaSelplhrexF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>

#include <QAction>
#include <QToolBar>

using namespace Qt::StringLiterals;

TKthmaSelplhrexF::TKthmaSelplhrexF(QWidget *parent) : TKthmaRepListF(u"Kthma_SelectPlhrex_Grid.dat"_s, parent)
{
    EditCardL->setText(u"Επιλογή"_s);
    // A picker chooses or leaves; the list's other tools are not its own.
    for (QAction *action : Tools->actions())
        action->setVisible(action == EditCardL || action == ExitL);
    resize(480, 420);
}

QString TKthmaSelplhrexF::DataSql() const
{
    return u"select KTHMA_ANTI_ID,KTHMA_ANTI_A_31,KTHMA_ANTI_A_32 from T_KTHMA_ANTI where KTHMA_ANTI_KIND=2"_s;
}

QStringList TKthmaSelplhrexF::HiddenColumns() const
{
    // Nothing is hidden, as the query names just the three columns to show.
    return {};
}

void TKthmaSelplhrexF::EditCardLExecute()
{
    if (!VQ->isActive() || VQ->isEmpty() || !Appl_Info)
        return;
    // The ID must be in the slot before CallBack runs, since the call itself carries only the
    // window and its kind.
    Appl_Info->Var_Arr[0] = VQ->fieldByName(u"KTHMA_ANTI_ID"_s).asInteger();
    if (CallBackWind)
        CallBackWind->CallBack(this, WindowKind, nullptr);
    // Closing comes last because the receiver is handed this window in the call.
    CloseWindow();
}

void Vell_SelectKthmaPlhrex(TOxalFormF *Receiver)
{
    auto *picker = qobject_cast<TKthmaSelplhrexF *>(Find_WindowForm(TKthmaSelplhrexF::WindowKind, 0));
    if (!picker)
        picker = TOxalFormF::CreateMDI<TKthmaSelplhrexF>(TKthmaSelplhrexF::WindowKind, 0, false, false);
    if (!picker)
        return;
    // An open picker is used again, so the receiver is replaced each time; otherwise the answer
    // would go to the window that asked before.
    picker->CallBackWind = Receiver;
    picker->Prepare(u"Επιλογή Πληρεξουσίου Γραφείου"_s, u"KTHMA_SELECT_PLHREX"_s);
    picker->show();
    picker->BringToFront();
}
