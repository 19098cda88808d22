// What an action list makes of its set: the checked rows taken out of it or
// kept alone, in the set itself or in a named copy, and new sets of the
// cases and persons its rows name.
#include "Vell_BaseAllEnerg.h"

#include "Vell_ActionTables.h"

#include <Oxal_Alert.h>
#include <Oxal_MessageHook.h>
#include <Vell_NotedSetChange.h>
#include <Vell_RelatedRecSet.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The column of the rows that names the records of a related-records item,
// and the kind of the set they make.
struct TRelatedRecords
{
    QString column;
    int setKind = 0;
};

TRelatedRecords relatedRecordsOf(int tag)
{
    switch (tag) {
    case TVell_BaseAllEnergF::RelatedCases:
        return {u"EN_YPOTH"_s, 34};
    case TVell_BaseAllEnergF::RelatedExtLawyers:
        return {u"EN_EDIK"_s, 5};
    case TVell_BaseAllEnergF::RelatedBailiffs:
        return {u"EN_DEP"_s, 7};
    case TVell_BaseAllEnergF::RelatedNotaries:
        return {u"EN_SYMB"_s, 6};
    default:
        return {};
    }
}

// The distinct non-zero values of the column over the set's active members
// of the three action tables.
QString relatedRecordsSQL(const QString &column, int setID)
{
    QStringList parts;
    for (const TVell_ActionTable &table : Vell_ActionTables())
        parts << u"select distinct %1 from %2 join t_recset_det on RSD_REC=EN_ID where RSD_RECSET=%3 and "
                 "RSD_RECTYPE=%4 and RSD_ATTR<>0 and %1<>0"_s.arg(column, table.name.toLower())
                     .arg(setID)
                     .arg(table.recType);
    return parts.join(u"\r\n union \r\n"_s);
}

} // namespace

void TVell_BaseAllEnergF::GetNotedIDsLExecute()
{
    int noted = 0;
    int unnoted = 0;
    TempSel_Get_Checked_UnChecked(CurrView, Temp_Selection_PK, noted, unnoted, &NotedSH, &UnNotedSH);
    const QString caption = u"(Ενέργειες): ID Τσεκαρισμένων (# %1)"_s.arg(noted);
    Vell_Routes().Records.Vell_ShowIDs.Run(caption, caption, NotedSH);
}

void TVell_BaseAllEnergF::GetUnNotedIDSLExecute()
{
    int noted = 0;
    int unnoted = 0;
    TempSel_Get_Checked_UnChecked(CurrView, Temp_Selection_PK, noted, unnoted, &NotedSH, &UnNotedSH);
    const QString caption = u"(Ενέργειες): ID MH Τσεκαρισμένων (# %1)"_s.arg(unnoted);
    Vell_Routes().Records.Vell_ShowIDs.Run(caption, caption, UnNotedSH);
}

void TVell_BaseAllEnergF::RemoveNotedLExecute()
{
    changeNoted(false);
}

void TVell_BaseAllEnergF::KeepOnlyNotedLExecute()
{
    changeNoted(true);
}

void TVell_BaseAllEnergF::changeNoted(bool keep)
{
    if (!CurrView)
        return;
    TVell_NotedSetChange change;
    change.Form = this;
    change.View = CurrView;
    change.KeyField = QString::fromLatin1(RowKey);
    change.TypedKeys = true;
    change.Query = SetInfoQ;
    change.SetID = DispSet.SetID;
    change.NotedIDs = &NotedSH;
    change.UnNotedIDs = &UnNotedSH;
    change.FollowIn(DispSet, SelectedSet, SetEdit, [this] { DoReloadLExecute(); }, [this] { Display_A_Set(); });
    change.Run(keep);
}

void TVell_BaseAllEnergF::OnRelatedRecords(int tag)
{
    const TRelatedRecords related = relatedRecordsOf(tag);
    if (related.column.isEmpty() || DispSet.SetID <= 0)
        return;
    const int setID = Vell_MakeRelatedRecSet(related.setKind, relatedRecordsSQL(related.column, DispSet.SetID));
    if (setID < 0)
        OxalMessageDlgNoEsc(u"Σφάλμα κατά την Αναζήτηση!"_s, mtaInformation, {u"&ΟΚ"_s});
    if (setID <= 0)
        return;
    QString caption;
    for (QAction *item : PersonPopup->actions())
        if (item->data().toInt() == tag)
            caption = item->text();
    if (tag == RelatedCases)
        Vell_Routes().Records.Vell_ShowCaseListOfSet.Run(caption, setID);
    else
        Vell_Routes().Records.Vell_ShowLspListOfSet.Run(caption, setID, tag);
}
