/*
 * Makes new record sets of the persons tied to the shown cases, and switches the labels of the
 * user-defined fields. A menu tag becomes a select and a set kind, Vell_MakeRelatedRecSet turns
 * these into a set, and a list chosen by the tag shows it under the menu item's text.
 */
#include "Vell_BaseAllYp.h"

#include "Vell_RelatedRecSet.h"
#include "Vell_SelectAltUserDef.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_MessageHook.h>
#include <Vell_Fields.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The persons of the set's active cases by the menu item's tag, and the kind
// of the set they make.
struct TBaseAllYpPersons
{
    QString sql;
    int setKind = 0;
};

TBaseAllYpPersons baseAllYpPersons(int tag, int setId)
{
    // %1 is the set, %2 the person kind, %3 the optional main-person test. Each chained arg()
    // fills the lowest number left: MainOpponents on set 57 gives RSD_RECSET=57, CRY_KIND=2 and
    // the CRY_MAIN test, with set kind 3.
    const QString crossYp = u"select distinct CRY_PERSON from  t_recset_det join T_CROSSYP on RSD_REC=CRY_YP where "
                            "(RSD_RECSET=%1) and RSD_ATTR=1 and (CRY_KIND=%2) %3and (CRY_PERSON>0)"_s;
    const QString onlyMain = u"and (CRY_MAIN='+') "_s;
    switch (tag) {
    case TVell_BaseAllYpF::AllCustomers:
        return {crossYp.arg(setId).arg(1).arg(QString()), 2};
    case TVell_BaseAllYpF::MainCustomers:
        return {crossYp.arg(setId).arg(1).arg(onlyMain), 2};
    case TVell_BaseAllYpF::AllOpponents:
        return {crossYp.arg(setId).arg(2).arg(QString()), 3};
    case TVell_BaseAllYpF::MainOpponents:
        return {crossYp.arg(setId).arg(2).arg(onlyMain), 3};
    case TVell_BaseAllYpF::OppLawyers:
        return {u"select distinct YP_ADIK from  t_recset_det join T_YPOTHES on RSD_REC=YP_ID where (RSD_RECSET=%1) "
                "and (RSD_ATTR=1) and (YP_ADIK>0)"_s.arg(setId), 4};
    case TVell_BaseAllYpF::ExtLawyers:
        return {u"select distinct YP_EDIK from t_recset_det join T_YPOTHES on RSD_REC=YP_ID where (RSD_RECSET=%1) "
                "and (RSD_ATTR=1) and YP_EDIK>0"_s.arg(setId), 5};
    default:
        // An unknown tag yields an empty statement, on which OnCasesMenu_GetOther returns before a
        // set is made.
        return {};
    }
}

void baseAllYpShowPersonList(int tag, int setId, const QString &caption)
{
    // Both lawyer tags share the last list, so the tag goes along to tell them apart.
    if (tag == TVell_BaseAllYpF::AllCustomers || tag == TVell_BaseAllYpF::MainCustomers)
        Vell_Routes().Records.Vell_ShowCustListOfSet.Run(caption, setId);
    else if (tag == TVell_BaseAllYpF::AllOpponents || tag == TVell_BaseAllYpF::MainOpponents)
        Vell_Routes().Records.Vell_ShowAntiListOfSet.Run(caption, setId);
    else
        Vell_Routes().Records.Vell_ShowLspListOfSet.Run(caption, setId, tag);
}

} // namespace

void TVell_BaseAllYpF::OnCasesMenu_GetOther(int tag)
{
    const TBaseAllYpPersons persons = baseAllYpPersons(tag, DispSet.SetID);
    if (persons.sql.isEmpty())
        return;
    const int setId = Vell_MakeRelatedRecSet(persons.setKind, persons.sql);
    // A negative ID is reported, zero ends the call silently, and a positive one goes on to the
    // list.
    if (setId < 0)
        OxalMessageDlg(u"Σφάλμα κατά την Εκτέλεση!"_s, mtaError, {u"&ΟΚ"_s}, 1);
    if (setId <= 0)
        return;
    QString caption;
    for (QAction *item : PersonPopup->actions())
        if (item->data().toInt() == tag)
            caption = item->text();
    baseAllYpShowPersonList(tag, setId, caption);
}

void TVell_BaseAllYpF::SelectAltDescrSetLExecute()
{
    if (!Vell_SelectAltUserDefSet(Alt_UDInfo))
        return;
    Alt_UserDef_DescrSet_ID = Alt_UDInfo.SetID;
    Prepare_Alt_UserDef_Descr_Caption();
    Update_Caption();
    Vell_SetUsrFieldColumnCaptions(*YpView, Alt_UserDef_DescrSet_ID);
    if (Alt_UDInfo.RememberSetOn)
        Save2Ini_Alt_UDInfo_SetID();
    if (Alt_UDInfo.ForceRegetDataOn) {
        // The flag must be cleared before Display_A_Set, or the descendant would keep the old
        // columns.
        YpViewBuilt = false;
        Display_A_Set();
    }
}
