// Opening what the current row of an action list names: its case, the case's
// actions, the action's card, its persons and its linked document.
#include "Vell_BaseAllEnerg.h"

#include "Vell_ActionRowOpen.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Vell_PersonCards.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QAction>

using namespace Qt::StringLiterals;

void TVell_BaseAllEnergF::MasterLExecute()
{
    // rowInt gives 0 for a closed or empty list, so this one test covers both a missing row and a
    // row without a case.
    if (const int caseID = rowInt(u"EN_YPOTH"_s); caseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(MasterL->text(), caseID);
}

void TVell_BaseAllEnergF::GoToYpEnLExecute()
{
    if (const int caseID = rowInt(u"EN_YPOTH"_s); caseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(GoToYpEnL->text(), caseID, false);
}

void TVell_BaseAllEnergF::OpenEnergLExecute()
{
    Vell_OpenActionCardOf(*GAllEnQ);
}

void TVell_BaseAllEnergF::CustCardLExecute()
{
    if (const int person = rowInt(u"YP_CUST"_s); person > 0)
        Vell_OpenPersonCard(person);
}

void TVell_BaseAllEnergF::AntiCardLExecute()
{
    // Without this check an empty list would also read as 0 and bring up the warning that the case
    // has no opponent. CustCardLExecute needs no such check because it stays silent on 0.
    if (!hasCurrentRow())
        return;
    if (const int person = rowInt(u"YP_ANTI"_s); person > 0)
        Vell_OpenPersonCard(person);
    else
        OxalMessageDlg(u"Δεν έχει ορισθεί Αντίδικος για αυτή την Υπόθεση!"_s, mtaWarning, {u"&ΟΚ"_s}, 1);
}

void TVell_BaseAllEnergF::ThrAntiCardLExecute()
{
    if (!hasCurrentRow())
        return;
    // THR_ANTI is read only while Union_SQL leaves this action visible, that is, when the thread
    // columns were selected. For an action outside any thread it holds the case's opponent, so the
    // same card opens as from AntiCardLExecute.
    if (const int person = rowInt(u"THR_ANTI"_s); person > 0)
        Vell_OpenPersonCard(person);
    else
        OxalMessageDlg(u"Δεν έχει ορισθεί Αντίδικος στην Υπόθεση αυτή!"_s, mtaWarning, {u"&ΟΚ"_s}, 1);
}

void TVell_BaseAllEnergF::OpenEggrLExecute()
{
    // The permission goes along with the row's file, here and for the folder, so both openers are
    // told whether this user may open protected files.
    Vell_OpenActionDocument(Vell_ActionFileOf(*GAllEnQ), Permit_OpenProtectedFile, OpenEggrL->text());
}

void TVell_BaseAllEnergF::OpenFolderLExecute()
{
    Vell_OpenActionFolder(Vell_ActionFileOf(*GAllEnQ), Permit_OpenProtectedFile);
}

void TVell_BaseAllEnergF::OpenLGDocLExecute()
{
    OxalInfoMessage(u"Not Yet Implemented in v.4!"_s);
}
