#include "Vell_PrExARoleF.h"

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

enum TAccessText { CasesByDept, CasesByUser, CasesByStatus, ActionsByDept, CustAccess, AntiAccess, ContactAccess, Fees, AccessCount };

constexpr int CaseAccessSelection = 150001;
constexpr int FeesSelection = 100003;
constexpr int DeptPageLevel = 900;

const std::array<const char *, AccessCount> AccessVariables = {"CASES_BY_DEPT", "CASES_BY_USER", "CASES_BY_STATUS",
                                                               "ENERG_BY_DEPT", "CUST_ACCESS",  "ANTI_ACCESS",
                                                               "CONTACT_ACCESS", "DISP_AMOIBES"};

// The caption of the option stored as `code`; `missing` when no option has it.
QString optionText(const TOxalStrings &items, qint64 code, const QString &missing)
{
    for (qsizetype i = 0; i < items.Count(); ++i)
        if (items.Objects(i) == code)
            return items.Strings(i);
    return missing;
}

QString firstOption(const TOxalStrings &items) { return items.Count() > 0 ? items.Strings(0) : QString(); }

QString bold(const QString &text) { return u"<b>"_s + text + u"</b>"_s; }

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
    , m_access(AccessCount)
{
    RoleQ->setObjectName(u"RoleSet"_s);
    RoleDetQ->setObjectName(u"DetSet"_s);
    EnTypesM->setObjectName(u"EnTypesSet"_s);
    UsrFieldsT->setObjectName(u"RestSet"_s);
    StdFieldsT->setObjectName(u"StdRestSeT"_s);
    Vell_Define_StdFldRestrTable(*StdFieldsT);
    ContactsCB->setVisible(false);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({RoleQ, RoleDetQ});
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

QString TVell_PrExARoleF::selectionValue(int selection, const char *field, bool &found) const
{
    const int selField = RoleDetQ->fieldIndex(u"RSE_SEL_ID"_s);
    const int valueField = RoleDetQ->fieldIndex(QString::fromLatin1(field));
    for (int row = 0; row < RoleDetQ->recordCount(); ++row)
        if (RoleDetQ->valueAt(row, selField).toInt() == selection) {
            found = true;
            return RoleDetQ->valueAt(row, valueField).toString();
        }
    found = false;
    return u"0"_s;
}

// The contacts' options whose codes the stored sum contains, as the role
// card's combo shows them; "[00] Όλες" for none.
QString TVell_PrExARoleF::contactsText(const TOxalStrings &items, int value)
{
    QStringList captions;
    QList<int> ids;
    for (qsizetype i = 0; i < items.Count(); ++i) {
        captions << items.Strings(i);
        ids << int(items.Objects(i));
    }
    ContactsCB->SetItems(captions, ids);
    ContactsCB->SetUnCheckedAll();
    if (value == 0)
        ContactsCB->SetChecked(int(ids.indexOf(0)), true);
    else
        ContactsCB->SetChecked_ByInteger(value);
    return ContactsCB->GetText();
}

void TVell_PrExARoleF::makeAccessTexts()
{
    std::array<TOxalStrings, 7> lists;
    Vell_Fill_AccessOptionItems(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6]);
    bool found = false;
    const std::array<const char *, 3> caseColumns = {"RSE_I_QUERY", "RSE_I_UPDATE", "RSE_I_INSERT"};
    const std::array<QString, 3> casePrefixes = {u"Βάσει Τμήματος: "_s, u"Βάσει Χειριστή Υποθέσεως: "_s,
                                                 u"Βάσει Καταστάσεως Υποθέσεως: "_s};
    for (int i = 0; i < 3; ++i) {
        const qint64 code = selectionValue(CaseAccessSelection, caseColumns[i], found).toLongLong();
        m_access[i] = casePrefixes[i] + bold(optionText(lists[i], code, firstOption(lists[i])));
    }
    const std::array<std::pair<int, int>, 3> singles = {std::pair{150002, 3}, std::pair{150101, 4}, std::pair{150102, 5}};
    for (const auto &[selection, list] : singles) {
        const qint64 code = selectionValue(selection, "RSE_I_QUERY", found).toLongLong();
        m_access[list] = found ? bold(optionText(lists[list], code, firstOption(lists[list]))) : QString();
    }
    m_access[ContactAccess] = bold(contactsText(lists[6], selectionValue(150109, "RSE_I_QUERY", found).toInt()));
    TOxalStrings fees;
    Vell_Fill_FeesViewItems(fees);
    m_access[Fees] = bold(optionText(fees, selectionValue(FeesSelection, "RSE_I_QUERY", found).toLongLong(),
                                     u"Πλήρης Απόκρυψη"_s));
}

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
    Vell_StdFldRestr_FromStrings(*StdFieldsT, u"FLD_RESTR"_s, restrictable, Vell_IsFullStdFldsRole(RoleID) ? 3 : 1, true,
                                 lines(u"ROLE_DEFFLDS_RESTRICTED"_s));
    StdFieldsT->first();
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
    RoleDetQ->setFiltered(false);
    RoleQ->close();
    RoleDetQ->close();
    RoleQ->setSQL(u"select * from T_ROLES where ROLE_ID=%1"_s.arg(RoleID));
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
    fillFieldRestrictions();
    fillEnTypes();
    makeAccessTexts();
    DetKind = u"T"_s;
    RoleDetQ->setFiltered(true);
    return true;
}

QString TVell_PrExARoleF::selectionDescr() const
{
    const int selection = RoleDetQ->fieldByName(u"SEL_ID"_s).asInteger();
    if (!Vell_IsUserCategoryTable(selection))
        return RoleDetQ->fieldByName(u"SEL_DESCR"_s).asString();
    QString tag;
    const QString label = Vell_UsrFieldDescrAndTag(selection, tag);
    return u"("_s + tag + u") "_s + label;
}

QVariant TVell_PrExARoleF::switchKind(const QString &kind, const QString &answer)
{
    DetKind = kind;
    RoleDetQ->refreshFilter();
    RoleDetQ->first();
    return answer;
}

QVariant TVell_PrExARoleF::FRepGetValue(const QString &name)
{
    if (name == u"REP_TITLE"_s)
        return TitleEd->text();
    if (name == u"REP_INFO"_s)
        return u"[ "_s + RepKind + Current_FR4_RepCodeSubCode + u" - "_s + (FR4Rep ? FR4Rep->Name() : QString()) + u" ] "_s;
    if (name == u"SEL_DESCR"_s)
        return selectionDescr();
    const std::array<std::pair<const char *, const char *>, 4> kinds = {
        std::pair{"GET_TABLES", "T"}, std::pair{"GET_SECONDARIES", "S"}, std::pair{"GET_FUNCTIONS", "F"},
        std::pair{"GET_MAXRECS", "Q"}};
    for (int i = 0; i < int(kinds.size()); ++i)
        if (name == QLatin1String(kinds[i].first))
            return switchKind(QString::fromLatin1(kinds[i].second), QString::number(i + 1));
    for (int i = 0; i < AccessCount; ++i)
        if (name == QLatin1String(AccessVariables[i]))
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
    if (FR4_Array.isEmpty() || !Get_Data())
        return false;
    return Run_Report({RoleQ, RoleDetQ, UsrFieldsT, StdFieldsT, EnTypesM});
}

void TVell_PrExARoleF::FormClose(TOxalCloseAction &Action)
{
    {
        TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
        ini.WriteWinPosSize(PrExSection, u"Pos"_s, this);
        ini.WriteBool(PrExSection, u"prevOn"_s, prevOn->isChecked());
    }
    IniWrite_Defaultprinter();
    TVell_PrExF::FormClose(Action);
}

void Vell_ShowRolePrint(int roleID, const QString &roleName)
{
    TOxalFormF *open = nullptr;
    if (!ShowOpenWindow(TVell_PrExARoleF::WindowKind, 0, open))
        open = TOxalFormF::CreateMDI<TVell_PrExARoleF>(TVell_PrExARoleF::WindowKind, 0, true, false);
    if (auto *window = qobject_cast<TVell_PrExARoleF *>(open))
        window->Apply_Role(roleID, roleName);
}
