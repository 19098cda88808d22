// The rights pages of the user card.

#include "Vell_AUserF.h"

#include "Vell_CatalogueGrids.h"
#include "Vell_RightsModel.h"
#include "Vell_UserOverrides.h"

#include <OxalRightsGrid.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>

#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The selection kind whose columns a grid's elements use.
QChar gridKind(const TVell_AUserF &card, const TOxalRightsGrid *grid)
{
    if (grid == card.SecGr)
        return u'S';
    if (grid == card.FuncGr)
        return u'F';
    if (grid == card.MaxGr)
        return u'Q';
    return u'T';
}

TVell_RightValues rowValues(const TOxalDataSet &rows, const QString &prefix)
{
    const auto value = [&](const char *column) { return rows.fieldByName(prefix + QString::fromLatin1(column)).asInteger(); };
    return {value("I_QUERY"), value("I_INSERT"), value("I_UPDATE"), value("I_DELETE")};
}

std::array<qint32, 4> asArray(const TVell_RightValues &values)
{
    return {values.query, values.insert, values.update, values.remove};
}

} // namespace

QWidget *TVell_AUserF::buildRightsPage()
{
    RightsPG = new QTabWidget(PG);
    RightsPG->setObjectName(u"RightsPG"_s);
    BasGr = new TOxalRightsGrid;
    SecGr = new TOxalRightsGrid;
    FuncGr = new TOxalRightsGrid;
    MaxGr = new TOxalRightsGrid;
    BasGr->setObjectName(u"BasGr"_s);
    SecGr->setObjectName(u"SecGr"_s);
    FuncGr->setObjectName(u"FuncGr"_s);
    MaxGr->setObjectName(u"MaxGr"_s);
    RightsPG->addTab(BasGr, u"Βασικοί Πίνακες"_s);
    RightsPG->addTab(SecGr, u"Βοηθητικοί Πίνακες"_s);
    RightsPG->addTab(FuncGr, u"Λειτουργίες"_s);
    RightsPG->addTab(MaxGr, u"Μέγιστος # Εγγραφών"_s);
    const auto changed = [this](TOxalRightsGrid *sender) { Field_Edited(sender); };
    const QStringList tableColumns = {{}, u"ID"_s, u"Πίνακας"_s, u"Εμφάνιση"_s, u"Εισαγωγή"_s, u"Μεταβολή"_s,
                                      u"Διαγραφή"_s};
    Vell_PrepareRightsGrid(BasGr, tableColumns, 220, false, true, changed);
    Vell_PrepareRightsGrid(SecGr, tableColumns, 220, false, true, changed);
    Vell_PrepareRightsGrid(FuncGr, {{}, u"ID"_s, u"Λειτουργία"_s, u"Δυνατότητα Χρήσης"_s}, 220, false, true, changed);
    Vell_PrepareRightsGrid(MaxGr, {{}, u"ID"_s, u"Μέγιστος # Εγγραφών σε Grid"_s, u"LAN"_s, u"WAN"_s}, 300, true, true,
                           changed);
    Vell_Fill_FeesViewItems(m_fees);
    connect(RightsPG, &QTabWidget::currentChanged, this, [this] {
        for (TOxalRightsGrid *grid : Grids())
            grid->EndEditing();
    });
    return RightsPG;
}

QList<TOxalRightsGrid *> TVell_AUserF::Grids() const
{
    return {BasGr, SecGr, FuncGr, MaxGr};
}

QString TVell_AUserF::roleRightsSql(int roleID) const
{
    return u"select RSE_ID,RSE_ROLE_ID,RSE_SEL_ID,RSE_I_QUERY,RSE_I_INSERT,RSE_I_UPDATE,RSE_I_DELETE "
           "from T_ROLE_SELECTIONS join T_SELECTIONS on RSE_SEL_ID=SEL_ID where RSE_ROLE_ID=%1 and SEL_LEVEL<=%2"_s
        .arg(roleID)
        .arg(Appl_Info ? Appl_Info->Appl_Level : 0);
}

// Once per card, from the catalogue in its order.
void TVell_AUserF::fillRightsGrids()
{
    if (m_gridsFilled)
        return;
    Vell_FillCatalogueGrids(*HelpQ, {BasGr, SecGr, FuncGr, MaxGr, &m_fees}, true);
    for (TOxalRightsGrid *grid : Grids())
        Vell_LinkRightsGrid(grid, grid == MaxGr);
    m_gridsFilled = true;
}

void TVell_AUserF::Apply_Selvalues_to_Grids()
{
    for (TOxalRightsGrid *grid : Grids()) {
        for (int i = 0; i < grid->RightsArrUsedCount(); ++i) {
            TRightsElemCtl &element = grid->RightsArr[i];
            if (element.RowType == rrtSection)
                continue;
            const bool inRole = RoleRightsQ->isActive() && RoleRightsQ->locate(u"RSE_SEL_ID"_s, element.SelIntID);
            const TVell_RightValues role = inRole ? rowValues(*RoleRightsQ, u"RSE_"_s) : TVell_RightValues();
            const bool own = RQ2->isActive() && RQ2->locate(u"USE_SEL_ID"_s, element.SelIntID);
            element.BaseValues = asArray(role);
            element.Values = own ? asArray(rowValues(*RQ2, u"USE_"_s)) : element.BaseValues;
            element.RiHasChanged = false;
            grid->Oxal_PrepDisp_ARightElem(i);
        }
        grid->viewport()->update();
    }
}

void TVell_AUserF::Update_Selvalues_From_Grids()
{
    const int user = rec_id.toInt();
    const auto nextTempID = [] { return Appl_Info ? Appl_Info->Appl_NextNeg_ID() : -1; };
    for (TOxalRightsGrid *grid : Grids()) {
        grid->EndEditing();
        const QChar kind = gridKind(*this, grid);
        for (const TRightsElemCtl &element : std::as_const(grid->RightsArr).first(grid->RightsArrUsedCount())) {
            if (element.RowType == rrtSection)
                continue;
            const auto &base = element.BaseValues;
            const auto &values = element.Values;
            Vell_Store_UserRight(*RQ2,
                                 {user, element.SelIntID, kind, {base[0], base[1], base[2], base[3]},
                                  {values[0], values[1], values[2], values[3]}},
                                 nextTempID);
        }
    }
}

bool TVell_AUserF::AssignUser_To_ARole(int roleID, const QString &roleName)
{
    if (!m_firstRoleAssignment
        && OxalMessageDlg(u"Είσθε σίγουροι ότι θέλετε την αντικατάσταση\rτων όποιων ρυθμίσεων με αυτές του ρόλου: "_s
                              + roleName + u"; "_s,
                          mkQuestion, {u"^Ά&κυρο"_s, u"&Ναί"_s}, 1)
               != 2)
        return false;
    m_firstRoleAssignment = false;
    const TOxalSqlCursor cursor;
    for (TOxalRightsGrid *grid : Grids())
        grid->EndEditing();
    RoleRightsQ->close();
    RoleRightsQ->setSQL(roleRightsSql(roleID));
    RoleRightsQ->OxalOpen();
    while (RQ2->isActive() && !RQ2->isEmpty()) {
        RQ2->first();
        RQ2->deleteRecord();
    }
    Apply_Selvalues_to_Grids();
    return true;
}
