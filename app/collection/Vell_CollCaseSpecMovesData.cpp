// The cases with special moves: the case list of the set, the action search
// over its cases and period, and each case's most important action.
#include "Vell_CollCaseSpecMovesF.h"

#include "Vell_CollCaseList.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_StdCtrls.h>
#include <Vell_ActionTables.h>
#include <Vell_ApplInfo.h>
#include <Vell_BaseAllEnerg.h>
#include <Vell_CategoryColumn.h>
#include <Vell_GetEnergClass.h>

#include <QComboBox>
#include <QHash>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The external criteria of the action search.
constexpr int CaseSetCriterion = 7;
constexpr int InsertedCriterion = 1;
constexpr int ChangedCriterion = 18;
constexpr int EitherCriterion = 37;
// The action columns a case row takes from its most important action.
const QStringList TakenColumns{u"EN_CATEG"_s, u"LEV2CATEG"_s, u"CR_USER"_s,  u"UPD_USER"_s,
                               u"CR_DATE"_s,  u"EN_WHEN_LUPD"_s, u"EN_CREDIT"_s};

void showError(const QString &text)
{
    OxalMessageDlgNoEsc(u"Σφάλμα:<br>"_s + text, mkStop, {Oxal_MsgOKCaption()});
}

} // namespace

// Maps the choice in DateKindCB to the criterion number the action search expects. The entries are
// added in the constructor, and their order there must stay that of the enumerators used here; any
// other index, including -1 for no choice, searches by either date.
int TCollCaseSpecMovesF::dateCriterion() const
{
    switch (DateKindCB->currentIndex()) {
    case InsertedDate: return InsertedCriterion;
    case ChangedDate: return ChangedCriterion;
    default: return EitherCriterion;
    }
}

// Builds the case statement for DispSet, so that must be set first. A limit of 500 gives "select
// first (500)", and a limit of 0 or less leaves the number of rows open. The lead ends in a comma
// and the placeholders begin with one, as Vell_CollCaseListSql requires.
QString TCollCaseSpecMovesF::make_Cases_SQL() const
{
    const int limit = Vell_ApplInfo ? Vell_ApplInfo->MaxRR.MaxCasesColl : 0;
    const QString select = limit > 0 ? u"select first (%1) "_s.arg(limit) : u"select "_s;
    // The placeholders of the case's chosen action, typed as the action columns they stand for.
    const QString placeholders =
        u", -1000 YP_ENAXIA,'                 ' LEV2CATEG,0 EN_CATEG, cast(0 as EMONEY_TYPE) EN_CREDIT,0 CR_USER,"
        "0 UPD_USER, cast('1980-01-01 12:00' as timestamp) CR_DATE, cast('1980-01-01 12:00' as timestamp) EN_WHEN_LUPD"_s;
    return Vell_CollCaseListSql(select + u"\n0 TEMP_SEL,"_s, placeholders, u"CCC_USER"_s, DispSet.SetID);
}

// Loads the cases of DispSet into GYQ. On a server error it reports and returns false, which keeps
// Get_Data_Both from searching for actions.
bool TCollCaseSpecMovesF::Get_Cases()
{
    try {
        GYQ->close();
        GYQ->setSQL(make_Cases_SQL());
        GYQ->OxalOpen();
        // The placeholders are constants to the database, yet rows without
        // an action hold them empty.
        GYQ->SetAllFieldsAsNoRequired();
    } catch (const EOxalServerError &error) {
        showError(error.message());
        return false;
    }
    makeCaseColumns();
    return true;
}

// Makes the grid columns from the fields of the opened query, so it can run only after a
// successful open, and does so once; later displays keep the columns and what the user did to
// them.
void TCollCaseSpecMovesF::makeCaseColumns()
{
    if (m_caseColumnsMade)
        return;
    Create_cxView_Fields(CaseView, nullptr, {u"YP_ID"_s}, true);
    m_caseCategColumn = CaseView->indexOfColumn(CaseView->columnByFieldName(u"EN_CATEG"_s));
    Vell_SetUpCategoryColumn(*this, CaseView);
    for (int i = 0; i < CaseView->columnCount(); ++i)
        CaseView->column(i)->onCustomDrawCell = [this](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            // A case with an action type above 0 is drawn in bold. RankCases clears EN_CATEG
            // first, so a case for which no action was found stays in normal type.
            if (m_caseCategColumn >= 0 && CaseView->value(cell.row, m_caseCategColumn).toInt() > 0)
                cell.font.setBold(true);
            return false;
        };
    // The number is the place of CaseView in the array given to SetViewArray in init_form; EnView
    // is number 0 there.
    Custom_ReStore_AView(1);
    m_caseColumnsMade = true;
}

// Writes one select for each action table and joins them with union, so each part must yield the
// same columns in the same order. The rows come from the members of DispEnergSet with the record
// type of that table. The inner join to T_YPOTHES drops members without a matching action or case.
QString TCollCaseSpecMovesF::make_Energ_SQL() const
{
    Vell_InitAllEnergFields();
    QStringList parts;
    for (const TVell_ActionTable &table : Vell_ActionTables()) {
        QStringList sql{u"select 0 TEMP_SEL,"_s, Vell_AllEnergFields()};
        // Added only when there are user-defined fields, since a lone comma would break the
        // statement.
        if (!Yp_UsrDefSQL.isEmpty())
            sql << u","_s + Yp_UsrDefSQL;
        sql << Vell_ActionMoneyAndFileColumns(table.recType) << u",EN_LANDREG"_s
            << u"from %1 right join T_RECSET_DET on RSD_REC=EN_ID"_s.arg(table.name)
            << u"join T_YPOTHES on EN_YPOTH=YP_ID\njoin T_ENTYPES on EN_CATEG=ET_ID\n"
               "join T_SYNALL CUST on YP_CUST=CUST.SY_ID\nleft Join T_SYNALL ANTI on YP_ANTI=ANTI.SY_ID\n"
               "left JOIN T_SYNALL EDIK on EN_EDIK=EDIK.SY_ID\nleft join T_SYNALL DEP on EN_DEP=DEP.SY_ID\n"
               "left join T_THREADS on EN_THREAD=THR_ID\nleft join T_SYNALL SYMB on EN_SYMB=SYMB.SY_ID"_s
            << Vell_ActionInvoiceJoins(table.recType)
            << u"where RSD_RECTYPE=%1 and RSD_RECSET=%2 and RSD_ATTR>0"_s.arg(table.recType).arg(DispEnergSet.SetID);
        parts << sql.join(u'\n');
    }
    return parts.join(u"\nunion\n"_s);
}

// Searches the actions of the set's cases in the chosen period, then loads the set of results into
// GAllEnQ. The search leaves its result on the server under an ID, and make_Energ_SQL reads it
// back through DispEnergSet, so that has to be filled before the statement is built.
bool TCollCaseSpecMovesF::Get_Energ()
{
    EnView->beginUpdate();
    // Resumes the view on each way out, the early returns included.
    const auto resume = qScopeGuard([this] { EnView->endUpdate(); });
    GAllEnQ->close();
    // The search object was given the address of m_types in init_form, so the list is refilled in
    // place from LB1 before each search.
    m_types.Clear();
    for (int i = 0; i < LB1->count(); ++i)
        m_types.AddObject(LB1->item(i)->text(), LB1->ItemObject(i));
    EXCriteria.clear();
    EXCriteria.append({CaseSetCriterion, QString(), DispSet.SetID, {}, {}, {}, {}, true});
    EXCriteria.append({dateCriterion(), QString(), DateEd->DateFrom(), DateEd->DateTo(), {}, {}, {}, true});
    The_GetEnergClass->FUseCriteria[0].Crit_Act = true;
    The_GetEnergClass->Apply_External_Criteria(EXCriteria);
    int recs = 0;
    const int setID = The_GetEnergClass->Get_ResultSet(recs);
    // NoTableLeft is a negative result too but not a failure: the work goes on with set ID 0.
    // Other negative values stop here with the number in the message.
    if (setID < 0 && setID != TGet_ZephEnerg_Info::NoTableLeft) {
        showError(u"Η αναζήτηση των κινήσεων απέτυχε (%1)"_s.arg(setID));
        return false;
    }
    DispEnergSet = TRecSet_InfoType{};
    DispEnergSet.SetID = qMax(setID, 0);
    DispEnergSet.Recs = recs;
    const int limit = Vell_ApplInfo ? Vell_ApplInfo->MaxRR.MaxYpEnergGen : 0;
    try {
        // Stands after the last part of the union, so the limit holds for the joined result and
        // not for each table.
        GAllEnQ->setSQL(make_Energ_SQL() + (limit > 0 ? u"\nrows %1"_s.arg(limit) : QString()));
        GAllEnQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        showError(error.message());
        return false;
    }
    makeActionColumns();
    return true;
}

void TCollCaseSpecMovesF::makeActionColumns()
{
    if (m_actionColumnsMade)
        return;
    Create_cxView_Fields(EnView, nullptr, {u"EN_DATE"_s}, true);
    Vell_SetUpCategoryColumn(*this, EnView);
    Custom_ReStore_AView(0);
    m_actionColumnsMade = true;
}

// Runs the whole display: cases first, then their actions, then the ranking that joins the two.
// DispSet is a copy of the selection, so picking another set does not change what the loaded rows
// belong to until the next display.
void TCollCaseSpecMovesF::Get_Data_Both()
{
    DispSet = SelectedSet;
    // A filter left on the case grid would hide cases from the ranking.
    GYQ->setFiltered(false);
    if (DispSet.SetID <= 0) {
        OxalMessageDlgNoEsc(u"Δεν έχετε επιλέξει Set!"_s, mkInformation, {Oxal_MsgOKCaption()});
        return;
    }
    if (!Get_Cases() || !Get_Energ())
        return;
    // YP_ID is the field RankCases locates by for each action. The name is checked because this
    // code runs at every display while the index is to be added once.
    if (GYQ->indexNames().size() <= 1 && !GYQ->indexNames().contains(u"GYQ_IDX"_s))
        GYQ->addIndex(u"GYQ_IDX"_s, u"YP_ID"_s, TOxalIndexOption::Descending);
    RankCases();
}

// Gives each case the values of its most important action. All cases are first reset to NoAction,
// then one pass over the actions replaces a case's values whenever a higher rank turns up. Between
// actions of equal rank the first one read stays.
void TCollCaseSpecMovesF::RankCases()
{
    CaseView->beginUpdate();
    EnView->beginUpdate();
    GYQ->disableControls();
    GAllEnQ->disableControls();
    const auto resume = qScopeGuard([this] {
        GAllEnQ->enableControls();
        GYQ->enableControls();
        EnView->endUpdate();
        CaseView->endUpdate();
    });
    const TOxalBookmark keep = GYQ->bookmark();
    for (GYQ->first(); !GYQ->eof(); GYQ->next()) {
        GYQ->edit();
        // Clearing works because Get_Cases made the fields not required; otherwise the empty
        // values could be refused on post.
        for (const QString &column : TakenColumns)
            GYQ->fieldByName(column).clear();
        GYQ->fieldByName(u"YP_ENAXIA"_s).setInteger(NoAction);
        if (!GYQ->post()) {
            GYQ->cancel();
            return;
        }
    }
    QHash<int, int> importance;
    // The top row of LB2 ranks 0, the next -1, then -2, so a larger number means more important.
    // With types 12, 7, 30 in the list, a case with actions 30, 12 and 7 goes from -2 to 0 and
    // then ignores the -1. Going from the bottom up lets the highest row win when a type is listed
    // twice.
    for (int i = LB2->count() - 1; i >= 0; --i)
        importance.insert(LB2->ItemObject(i), -i);
    const bool filtered = GAllEnQ->isFiltered();
    // The master-detail filter would leave only the actions of one case, so it is off during the
    // pass and put back afterwards.
    GAllEnQ->setFiltered(false);
    for (GAllEnQ->first(); !GAllEnQ->eof(); GAllEnQ->next()) {
        const int rank = importance.value(GAllEnQ->fieldByName(u"EN_CATEG"_s).asInteger(), UnrankedType);
        // An action is passed over when its case is not among the loaded rows, as can happen under
        // the case limit, or when the case already has one at least as important.
        if (!GYQ->locate(u"YP_ID"_s, GAllEnQ->fieldByName(u"EN_YPOTH"_s).asInteger())
            || GYQ->fieldByName(u"YP_ENAXIA"_s).asInteger() >= rank)
            continue;
        GYQ->edit();
        GYQ->fieldByName(u"YP_ENAXIA"_s).setInteger(rank);
        for (const QString &column : TakenColumns)
            GYQ->fieldByName(column).setValue(GAllEnQ->fieldByName(column).value());
        if (!GYQ->post())
            GYQ->cancel();
    }
    GAllEnQ->setFiltered(filtered);
    GAllEnQ->first();
    if (GYQ->bookmarkValid(keep))
        GYQ->gotoBookmark(keep);
    else
        GYQ->first();
}

// Puts the state of the button on the action list; the filter itself, set in the constructor,
// compares each action with the current case.
void TCollCaseSpecMovesF::ApplyMasterDetail()
{
    GAllEnQ->setFiltered(MasterDetailL->isChecked());
    GAllEnQ->refreshFilter();
}
