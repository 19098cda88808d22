#include "Vell_BaseAllPersons.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_NotedSetChange.h>
#include <Vell_RecSetSave.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

constexpr int personsActiveStatus = 1910;
constexpr int personsInactiveStatus = 1980;

bool personsTagOfOpponents(int tag)
{
    return tag == TVellBaseAllPersonsF::MainOpponentCases || tag == TVellBaseAllPersonsF::OpponentCases;
}

} // namespace

void TVellBaseAllPersonsF::DoSaveSetLExecute()
{
    if (!DoSaveSetL->isEnabled() || Disp_SetID <= 0)
        return;
    QString descr;
    Vell_SaveShownRecSet(*GQ1, Disp_SetID, Disp_Recs, Disp_Recs_Act, descr);
}

QStringList TVellBaseAllPersonsF::RelatedCasesSQL(int tag, int setID, int synallKind, int mainPerson, bool active,
                                                  bool inactive)
{
    const QString head = u"select distinct CRY_YP from  t_recset_det join T_CROSSYP on RSD_REC=CRY_PERSON join "
                         "T_YPOTHES on YP_ID=CRY_YP where (RSD_RECSET=%1) and (RSD_ATTR=1) and (CRY_KIND=%2)"_s
                             .arg(setID)
                             .arg(synallKind);
    QStringList sql;
    if (tag == MainOpponentCases)
        sql << head + u" and (CRY_MAIN='+') and (CRY_YP>0)"_s;
    else if (tag == MainCustomerCases)
        sql << head + u" and (CRY_MAIN='+')  and (CRY_YP>0)"_s;
    else
        sql << head + u"  and (CRY_YP>0)"_s;
    if (mainPerson > 0)
        sql << (personsTagOfOpponents(tag) ? u" and (YP_CUST=%1)"_s : u" and (YP_Anti=%1)"_s).arg(mainPerson);
    if (active != inactive)
        sql << u" and (YP_STATUS=%1)"_s.arg(active ? personsActiveStatus : personsInactiveStatus);
    return sql;
}

bool TVellBaseAllPersonsF::askCaseFilter(int tag, int &mainPerson)
{
    const bool ofOpponents = personsTagOfOpponents(tag);
    int &remembered = ofOpponents ? G_CustID : G_AntiID;
    const QString personLine = ofOpponents ? u"INT|ID Βασικού πελάτου (Αν 0, αγνείται)|"_s
                                           : u"INT|ID Βασικού Αντιδίκου (Αν 0, αγνείται)|"_s;
    const QString fields = personLine + QString::number(remembered) + u"||\r"_s + u"CHECKBOX|Ενεργείς|"_s +
                           QString::number(G_Act) + u"||\r"_s + u"CHECKBOX|Μη Ενεργείς|"_s +
                           QString::number(G_InAct) + u"||"_s;
    if (!OxalInputDlg(-1, -1, u"Χαρακτηριστικά Υποθέσεων"_s, QString(), fields))
        return false;
    remembered = Appl_Info->Inp_Arr[1].toInt();
    G_Act = Appl_Info->Inp_Arr[2].toInt();
    G_InAct = Appl_Info->Inp_Arr[3].toInt();
    mainPerson = remembered;
    return true;
}

void TVellBaseAllPersonsF::OnOtherPopup(int tag)
{
    if (!Kind.CaseTags.contains(tag))
        return;
    int mainPerson = 0;
    if (!askCaseFilter(tag, mainPerson))
        return;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    const QStringList sql = RelatedCasesSQL(tag, Disp_SetID, Display_Synall_Kind, mainPerson, G_Act == 1, G_InAct == 1);
    int setID = -1;
    int recs = 0;
    dm->RecSet_make(CaseSetKind, 0, u"-"_s, sql.join(u'\n'), setID, recs);
    Vell_Routes().Records.Vell_ShowCaseListOfSet.Run(OtherPopup->title(), setID);
}

void TVellBaseAllPersonsF::changeNoted(bool keep)
{
    TVell_NotedSetChange change;
    change.Form = this;
    change.View = View1;
    change.KeyField = u"SY_ID"_s;
    change.Query = GQ1;
    change.SetID = Disp_SetID;
    change.NotedIDs = &NotedSH;
    change.UnNotedIDs = &UnNotedSH;
    change.SameSetChanged = [this](int recs, int recsAct) {
        Disp_Recs = recs;
        Disp_Recs_Act = recsAct;
        DoReloadLExecute();
    };
    change.ShowNewSet = [this](int setID, int recs, int recsAct, const QString &name) {
        SelectedSet = TRecSet_InfoType();
        SelectedSet.SetID = setID;
        SelectedSet.Recs = recs;
        SelectedSet.Recs_Act = recsAct;
        SelectedSet.Descr = name;
        Disp_SetID = setID;
        Disp_Recs = recs;
        Disp_Recs_Act = recsAct;
        showChosenSet(u"ID: %1 Εγγραφές: %2/%3\r%4"_s.arg(setID).arg(recsAct).arg(recs).arg(name));
        Display_A_Set();
    };
    change.Run(keep);
}

void TVellBaseAllPersonsF::RemoveNotedLExecute()
{
    changeNoted(false);
}

void TVellBaseAllPersonsF::KeepOnlyNotedLExecute()
{
    changeNoted(true);
}

void TVellBaseAllPersonsF::showIDs(const QStringList &ids, bool noted)
{
    const QString caption = u"IDs %1 (%2)"_s.arg(SetKindDescr, noted ? u"Τσεκαρισμένα"_s : u"Ατσεκάριστα"_s);
    Vell_Routes().Records.Vell_ShowIDs.Run(caption, caption, ids);
}

void TVellBaseAllPersonsF::GetNotedIDsLExecute()
{
    int noted = 0;
    int unnoted = 0;
    TempSel_Get_Checked_UnChecked(View1, Temp_Selection_PK, noted, unnoted, &NotedSH, nullptr);
    showIDs(NotedSH, true);
}

void TVellBaseAllPersonsF::GetUnNotedIDSLExecute()
{
    int noted = 0;
    int unnoted = 0;
    TempSel_Get_Checked_UnChecked(View1, Temp_Selection_PK, noted, unnoted, nullptr, &UnNotedSH);
    showIDs(UnNotedSH, false);
}
