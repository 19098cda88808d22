/*
 * Prints the complete rights of one role. Apply_Role only stores the role; printing then runs
 * PrintBClick, Gather_ReportData and Get_Data, which fetches the role row with its rights rows and
 * turns the role's texts into in-memory tables and access texts before Run_Report gets the data
 * sets. While the report runs, it asks FRepGetValue for values by name. DetKind and the filter on
 * RoleDetQ are shared state: the filter stays off until the access texts are made, because these
 * look up rows of more than one kind.
 */
#include "Vell_PrExARoleF.h"

#include "Vell_AccessTexts.h"
#include "Vell_RightsModel.h"
#include "Vell_RoleEnTypesPage.h"

#include <Oxal_ApplLib.h>
#include <OxalGlobals.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_Strings.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_EnTypeRights.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_Fields.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Lowest application level at which the report shows DEPTPAGE: 900 shows it, 899 hides it.
constexpr int DeptPageLevel = 900;

// Without Appl_Info the level is 0, so the query keeps selections of level 0 or lower and DEPTPAGE
// stays hidden.
int applLevel() { return Appl_Info ? Appl_Info->Appl_Level : 0; }

} // namespace

TVell_PrExARoleF::TVell_PrExARoleF(QWidget *parent)
    : TVell_PrExF(parent)
    , RoleQ(new TOxalKbmClientQuery(this))
    , RoleDetQ(new TOxalKbmClientQuery(this))
    , EnTypesM(Vell_NewEnTypeTextsTable(this))
    , UsrFieldsT(new TOxalDataSet(this))
    , StdFieldsT(new TOxalDataSet(this))
    , ContactsCB(new TOxalCheckedComboBox(OptionsPanel))
{
    RoleQ->setObjectName(u"RoleSet"_s);
    RoleDetQ->setObjectName(u"DetSet"_s);
    EnTypesM->setObjectName(u"EnTypesSet"_s);
    UsrFieldsT->setObjectName(u"RestSet"_s);
    StdFieldsT->setObjectName(u"StdRestSeT"_s);
    // The columns are defined once here; later prints just empty and refill the rows. UsrFieldsT
    // gets its columns by a copy at the first print instead.
    Vell_Define_StdFldRestrTable(*StdFieldsT);
    ContactsCB->setVisible(false);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({RoleQ, RoleDetQ});
    // The filter reads DetKind when it is evaluated, so it is installed once and follows the kind
    // the report is at.
    RoleDetQ->setFilter([this](const TOxalDataSet &row) { return passes(row); });
    Hasreport = true;
    HasWReport = false;
    HasXReport = false;
    HasLabels = false;
    PrExSection = QStringView(Section).toString();
    Init_Form();
    RecSet_InitUse(false);
    SortPanel->setVisible(false);
    LB->addItem(u"[9101] Αναλυτική Εκτύπωση Στοιχείων Ρόλου"_s);
    IniRead_Defaultprinter();
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.ReadWinPosSize(PrExSection, u"Pos"_s, this);
    prevOn->setChecked(ini.ReadBool(PrExSection, u"prevOn"_s, true));
    LB->setCurrentRow(0);
    LBClick();
}

// Runs for a new window and for a reused one. Nothing is fetched here, so the rights printed are
// those stored at the moment of printing.
void TVell_PrExARoleF::Apply_Role(int roleID, const QString &roleName)
{
    RoleID = roleID;
    SetBasCaption(u"Εκτύπωση Ρόλου: [%1] - %2"_s.arg(roleID).arg(roleName));
}

bool TVell_PrExARoleF::passes(const TOxalDataSet &row) const
{
    return row.fieldByName(u"SEL_TYPE"_s).asString() == DetKind
           && Vell_UserCategoryInUse(row.fieldByName(u"SEL_ID"_s).asInteger());
}

// Scans the fetched rows for the selection and returns the first match; column 0, 1 or 2 picks the
// query, insert or update value. found tells a stored 0 from a missing row, which also returns 0.
// The filter must be off, or rows of other kinds would be missed.
qint64 TVell_PrExARoleF::selectionValue(int selection, int column, bool &found) const
{
    static const std::array<QString, 3> columns = {u"RSE_I_QUERY"_s, u"RSE_I_INSERT"_s, u"RSE_I_UPDATE"_s};
    const int selField = RoleDetQ->fieldIndex(u"RSE_SEL_ID"_s);
    const int valueField = RoleDetQ->fieldIndex(columns.at(column));
    for (int row = 0; row < RoleDetQ->recordCount(); ++row)
        if (RoleDetQ->valueAt(row, selField).toInt() == selection) {
            found = true;
            return RoleDetQ->valueAt(row, valueField).toLongLong();
        }
    found = false;
    return 0;
}

void TVell_PrExARoleF::makeAccessTexts()
{
    m_access = Vell_MakeAccessTexts(
        [this](int selection, int column, bool &found) { return selectionValue(selection, column, found); }, *ContactsCB);
}

// The table is emptied because the window is reused and would otherwise keep the previous role's
// rows. The texts come last, as they are made from the loaded rows.
void TVell_PrExARoleF::fillEnTypes()
{
    EnTypesM->emptyTable();
    const QString lines = RoleQ->fieldByName(u"ROLE_ENTYPES_RESTRICTED"_s).asString();
    Vell_EnTypesRestr_FromStrings(*EnTypesM, lines.split(u'\n', Qt::SkipEmptyParts));
    Vell_SetEnTypeTexts(*EnTypesM);
    EnTypesM->first();
}

void TVell_PrExARoleF::fillFieldRestrictions()
{
    const auto lines = [this](const QString &field) { return RoleQ->fieldByName(field).asString().split(u'\n'); };
    QStringList restrictable;
    TVellGlobF *globals = Vell_GlobalsForm();
    if (globals)
        DbReadStrings(*globals->DbIniT, u"STD_FLD_RESTRICT_LIST"_s, restrictable);
    // Emptied first, so that the defaults of this role are set on every row.
    StdFieldsT->emptyTable();
    // Fields start from default 3 for a role with full standard fields and from 1 for others, and
    // the role's own lines are passed along with it.
    Vell_StdFldRestr_FromStrings(*StdFieldsT, u"FLD_RESTR"_s, restrictable, Vell_IsFullStdFldsRole(RoleID) ? 3 : 1, true,
                                 lines(u"ROLE_DEFFLDS_RESTRICTED"_s));
    StdFieldsT->first();
    // Works on its own copy, so that the role's values are not written into the shared RestricT.
    // The copy is taken at the first print and kept for later ones.
    if (!UsrFieldsT->isActive() && globals)
        UsrFieldsT->copyFrom(*globals->RestricT);
    if (UsrFieldsT->isActive()) {
        Vell_UsrLektRestr_FromStrings(*UsrFieldsT, u"UL_PERMIT"_s, lines(u"ROLE_RESTRICTED"_s), true);
        UsrFieldsT->first();
    }
}

bool TVell_PrExARoleF::Get_Data()
{
    const TOxalSqlCursor cursor;
    // The previous print left the filter on; makeAccessTexts below needs the rows of all kinds.
    RoleDetQ->setFiltered(false);
    RoleQ->close();
    RoleDetQ->close();
    RoleQ->setSQL(u"select * from T_ROLES where ROLE_ID=%1"_s.arg(RoleID));
    // Selections above the user's application level are left out here, so selectionValue reports
    // them as not found.
    RoleDetQ->setSQL(u"select RSE_ID,RSE_ROLE_ID,RSE_SEL_ID,RSE_I_QUERY,RSE_I_INSERT,RSE_I_UPDATE,RSE_I_DELETE, "
                     "T_SELECTIONS.* from t_role_selections join t_selections on rse_sel_id=sel_ID\n"
                     "and rse_role_id=%1 and sel_level<=%2 order by sel_kod "_s.arg(RoleID).arg(applLevel()));
    try {
        Oxal_ApplDataModule()->GetMulti({RoleQ, RoleDetQ});
    } catch (const std::exception &error) {
        OxalInfoMessage(QString::fromUtf8(error.what()));
        return false;
    }
    if (RoleQ->isEmpty()) {
        OxalInfoMessage(QStringView(NothingToPrintText).toString());
        return false;
    }
    // These read the fetched rows, so they come after the empty check and before the filter goes
    // on.
    fillFieldRestrictions();
    fillEnTypes();
    makeAccessTexts();
    // A previous report may have ended on another kind; the next one starts again at the tables.
    DetKind = u"T"_s;
    RoleDetQ->setFiltered(true);
    return true;
}

// The values common to the rights prints are tried first; a null answer means the name is unknown
// there, and the access texts follow, matched by their position in Vell_AccessVariables.
QVariant TVell_PrExARoleF::FRepGetValue(const QString &name)
{
    const QVariant common = Vell_RightsPrintValue(*this, name, *RoleDetQ, DetKind, TVell_CategoryTableName::ByTag);
    if (!common.isNull())
        return common;
    for (int i = 0; i < Vell_AccessTextCount; ++i)
        if (name == QLatin1String(Vell_AccessVariables[i]))
            return m_access.at(i);
    return {};
}

void TVell_PrExARoleF::Prepare_LoadedReport(TOxalReport &report)
{
    report.SetVisible(u"DEPTPAGE"_s, applLevel() >= DeptPageLevel);
    for (const QString &page : {u"RESTRICTPAGE"_s, u"STD_RESTRICTPAGE"_s, u"RESTRICTENTYPES"_s, u"MAXRECSPAGE"_s})
        report.SetVisible(page, true);
}

bool TVell_PrExARoleF::PrintBClick()
{
    TVell_PrExF::PrintBClick();
    QList<TOxalDataSet *> dataSets;
    // The order matters: with no report in FR4_Array nothing is fetched, and with failed or empty
    // data no report is run.
    return !FR4_Array.isEmpty() && Gather_ReportData(dataSets) && Run_Report(dataSets);
}

bool TVell_PrExARoleF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    if (!Get_Data())
        return false;
    dataSets = {RoleQ, RoleDetQ, UsrFieldsT, StdFieldsT, EnTypesM};
    return true;
}

void TVell_PrExARoleF::FormClose(TOxalCloseAction &Action)
{
    {
        TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
        // The inner block ends the ini object before the printer is stored and the base closes the
        // form. The keys are those the constructor reads.
        ini.WriteWinPosSize(PrExSection, u"Pos"_s, this);
        ini.WriteBool(PrExSection, u"prevOn"_s, prevOn->isChecked());
    }
    IniWrite_Defaultprinter();
    TVell_PrExF::FormClose(Action);
}

void Vell_ShowRolePrint(int roleID, const QString &roleName)
{
    TOxalFormF *open = nullptr;
    // Key 0 for all roles keeps this to one window, which Apply_Role then points at the new role.
    if (!ShowOpenWindow(TVell_PrExARoleF::WindowKind, 0, open))
        open = TOxalFormF::CreateMDI<TVell_PrExARoleF>(TVell_PrExARoleF::WindowKind, 0, true, false);
    if (auto *window = qobject_cast<TVell_PrExARoleF *>(open))
        window->Apply_Role(roleID, roleName);
}
