// The rights pages of the user card.

#include "Vell_AUserF.h"

#include "Vell_CatalogueGrids.h"
#include "Vell_RightsModel.h"
#include "Vell_UserEnTypesPage.h"
#include "Vell_UserOverrides.h"

#include <OxalRightsGrid.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_ControlColors.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_DbIni.h>
#include <VellGlobals.h>
#include <Vell_FieldRestrictions.h>

#include <Oxal_NumEdit.h>

#include <Oxal_BitBtn.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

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
    // Of the four grids that Update_Selvalues_From_Grids passes in, BasGr is the one that ends
    // here. Department and inactivity rows do not come through this function and are stored with
    // kind A.
    return u'T';
}

// Reads the row the set stands on, so the caller must have located it first. The prefix picks the
// table: "RSE_" gives RSE_I_QUERY for a role row, "USE_" gives USE_I_QUERY for a user's own row.
TVell_RightValues rowValues(const TOxalDataSet &rows, const QString &prefix)
{
    const auto value = [&](const char *column) { return rows.fieldByName(prefix + QString::fromLatin1(column)).asInteger(); };
    return {value("I_QUERY"), value("I_INSERT"), value("I_UPDATE"), value("I_DELETE")};
}

// The order query, insert, update, delete is fixed: the grid elements and the column numbers of
// the case-access rows index into it, so 2 means update in both.
std::array<qint32, 4> asArray(const TVell_RightValues &values)
{
    return {values.query, values.insert, values.update, values.remove};
}

} // namespace

// Creates the grids, pages and field tables of the rights tabs, but no rows; those come from
// fillRightsGrids when the data are there. Grids made without a parent are taken over by the tab
// widget or by the layout they are added to.
QWidget *TVell_AUserF::buildRightsPage()
{
    RightsPG = new QTabWidget(PG);
    RightsPG->setObjectName(u"RightsPG"_s);
    BasGr = new TOxalRightsGrid;
    SecGr = new TOxalRightsGrid;
    FuncGr = new TOxalRightsGrid;
    DeptGr = new TOxalRightsGrid;
    DefGr = new TOxalRightsGrid;
    USDGr = new TOxalRightsGrid;
    FilesGr = new TOxalRightsGrid;
    MaxGr = new TOxalRightsGrid;
    EnTypesPage = new TVell_UserEnTypesPage(this, RightsPG);
    EnTypesPage->Edited = [this] { Field_Edited(EnTypesPage); };
    Std_Fld_RestrictT = new TOxalDataSet(this);
    USD_Fld_RestrictT = new TOxalDataSet(this);
    // The standard-field table gets its structure here, whereas the user-defined one is copied
    // from the global table in fillRightsGrids.
    Vell_Define_StdFldRestrTable(*Std_Fld_RestrictT);
    BasGr->setObjectName(u"BasGr"_s);
    SecGr->setObjectName(u"SecGr"_s);
    FuncGr->setObjectName(u"FuncGr"_s);
    DeptGr->setObjectName(u"DeptGr"_s);
    DefGr->setObjectName(u"DefGr"_s);
    USDGr->setObjectName(u"USDGr"_s);
    FilesGr->setObjectName(u"FilesGr"_s);
    MaxGr->setObjectName(u"MaxGr"_s);
    RightsPG->addTab(BasGr, u"Βασικοί Πίνακες"_s);
    RightsPG->addTab(SecGr, u"Βοηθητικοί Πίνακες"_s);
    // FuncGr must exist before this call, because buildFunctionsPage puts it into its layout above
    // the inactivity limit.
    RightsPG->addTab(buildFunctionsPage(), u"Λειτουργίες"_s);
    RightsPG->addTab(DeptGr, u"Τμήματα"_s);
    RightsPG->addTab(DefGr, u"Default Πεδία"_s);
    RightsPG->addTab(USDGr, u"Οριζόμενα Πεδία"_s);
    RightsPG->addTab(EnTypesPage, u"Είδη Ενεργειών"_s);
    RightsPG->addTab(FilesGr, u"Αρχεία Εξυπηρετητή"_s);
    RightsPG->addTab(MaxGr, u"Μέγιστος # Εγγραφών"_s);
    const auto changed = [this](TOxalRightsGrid *sender) { Field_Edited(sender); };
    const QStringList tableColumns = {{}, u"ID"_s, u"Πίνακας"_s, u"Εμφάνιση"_s, u"Εισαγωγή"_s, u"Μεταβολή"_s,
                                      u"Διαγραφή"_s};
    Vell_PrepareRightsGrid(BasGr, tableColumns, 220, false, true, changed);
    Vell_PrepareRightsGrid(SecGr, tableColumns, 220, false, true, changed);
    Vell_PrepareRightsGrid(FuncGr, {{}, u"ID"_s, u"Λειτουργία"_s, u"Δυνατότητα Χρήσης"_s}, 220, false, true, changed);
    Vell_PrepareRightsGrid(DeptGr, {{}, u"ID"_s, u"Προσβασιμότητα"_s, u"Είδος"_s}, 220, false, true, changed);
    Vell_PrepareRightsGrid(DefGr, {{}, u"ID"_s, u"Πεδίο"_s, u"Εμφάνιση"_s, u"Μεταβολή"_s}, 350, false, true, changed);
    Vell_PrepareRightsGrid(USDGr, {{}, u"ID"_s, u"Πεδίο"_s, u"Εμφάνιση"_s, u"Μεταβολή"_s, u"Υποχρεωτικό"_s}, 230, false,
                           true, changed);
    Vell_PrepareRightsGrid(FilesGr, {{}, u"ID"_s, u"Αρχείο"_s, u"Δυνατότητα Χρήσης"_s}, 220, false, true, changed);
    // The colour for differing values is taken from a rights grid, so that the action types mark a
    // deviation from the role as the grids do.
    EnTypesPage->DifferBackground = Oxal_ToQColor(BasGr->DifferBackColor);
    EnTypesPage->PrepareColumns();
    EnTypesPage->RestoreLayout(LayoutFile);
    Vell_PrepareRightsGrid(MaxGr, {{}, u"ID"_s, u"Μέγιστος # Εγγραφών σε Grid"_s, u"LAN"_s, u"WAN"_s}, 300, true, true,
                           changed);
    Vell_Fill_FeesViewItems(m_fees);
    // Leaving a tab ends cell editing in all grids, so no editor stays open on a page that is no
    // longer visible.
    connect(RightsPG, &QTabWidget::currentChanged, this, [this] {
        for (TOxalRightsGrid *grid : Grids())
            grid->EndEditing();
    });
    return RightsPG;
}

// Puts the inactivity limit under the functions grid. RestrictNoActAntiOn and DaysEd are created
// by Vell_NewInactivityLimit, so they can be connected just after that call.
QWidget *TVell_AUserF::buildFunctionsPage()
{
    auto *page = new QWidget(RightsPG);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FuncGr, 1);
    layout->addLayout(Vell_NewInactivityLimit(page, RestrictNoActAntiOn, DaysEd));
    connect(RestrictNoActAntiOn, &QCheckBox::clicked, this, [this] { Field_Edited(RestrictNoActAntiOn); });
    connect(DaysEd, &TOxalNumEdit::OnChange, this, [this] { Field_Edited(DaysEd); });
    return page;
}

// The list for steps that treat all grids alike, such as locking and ending edits. Loading and
// storing values go by smaller groups, since departments and fields keep their values in another
// form.
QList<TOxalRightsGrid *> TVell_AUserF::Grids() const
{
    return {BasGr, SecGr, FuncGr, DeptGr, DefGr, USDGr, FilesGr, MaxGr};
}

// Reads the same columns under the same level limit as Prepare_Read, but by role ID. That is
// needed for a role just picked, which the stored user row does not name yet.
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
    // Fill_Form may run more than once on a card. The elements stay the same then, and
    // Apply_Selvalues_to_Grids gives them their new values.
    if (m_gridsFilled)
        return;
    Vell_FillCatalogueGrids(*HelpQ, {BasGr, SecGr, FuncGr, MaxGr, &m_fees}, true);
    Vell_FillDeptGrid(DeptGr, m_accessLists);
    // Without the globals form the list of standard fields stays empty and the user-defined table
    // is not filled; the later steps test isActive on that table for this reason.
    if (TVellGlobF *globals = Vell_GlobalsForm()) {
        DbReadStrings(*globals->DbIniT, u"STD_FLD_RESTRICT_LIST"_s, m_stdFieldList);
        USD_Fld_RestrictT->copyFrom(*globals->RestricT);
    }
    // Brings the listed standard fields into the table before Vell_FillFieldGrids builds the grid
    // from it. No role lines are given yet; applyFieldValues brings them in.
    Vell_StdFldRestr_FromStrings(*Std_Fld_RestrictT, u"FLD_ROLERESTR"_s, m_stdFieldList, 1, true, {});
    Vell_FillFieldGrids(DefGr, *Std_Fld_RestrictT, USDGr, *USD_Fld_RestrictT);
    // Linking comes after the filling, when the elements are in place; MaxGr is linked with its
    // own setting.
    for (TOxalRightsGrid *grid : Grids())
        Vell_LinkRightsGrid(grid, grid == MaxGr);
    m_gridsFilled = true;
}

// Sets the role's and the user's values side by side in all grids. It must run again whenever
// RoleRightsQ, RoleTextsQ or RQ2 has been read anew or emptied.
void TVell_AUserF::Apply_Selvalues_to_Grids()
{
    for (TOxalRightsGrid *grid : {BasGr, SecGr, FuncGr, MaxGr}) {
        for (int i = 0; i < grid->RightsArrUsedCount(); ++i) {
            TRightsElemCtl &element = grid->RightsArr[i];
            if (element.RowType == rrtSection)
                continue;
            // A right that the role has no row for takes the default values. locate also moves the
            // set to the row that rowValues then reads, so nothing may come between the two calls.
            const bool inRole = RoleRightsQ->isActive() && RoleRightsQ->locate(u"RSE_SEL_ID"_s, element.SelIntID);
            const TVell_RightValues role = inRole ? rowValues(*RoleRightsQ, u"RSE_"_s) : TVell_RightValues();
            const bool own = RQ2->isActive() && RQ2->locate(u"USE_SEL_ID"_s, element.SelIntID);
            element.BaseValues = asArray(role);
            // Without a row of his own the user shows the role's values. If the role has query 1
            // and there is no own row, both sides hold 1; an own row with query 0 gives base 1 and
            // current 0, a deviation from the role.
            element.Values = own ? asArray(rowValues(*RQ2, u"USE_"_s)) : element.BaseValues;
            // Loading is not an edit, so the mark is cleared before the element is prepared for
            // display.
            element.RiHasChanged = false;
            grid->Oxal_PrepDisp_ARightElem(i);
        }
        grid->viewport()->update();
    }
    applyAccessValues();
    applyFieldValues();
}

namespace {

QStringList textLines(const TOxalDataSet &rows, const char *field)
{
    // A closed or empty set, or one without the column, gives no lines. Empty parts are skipped,
    // so a trailing line break does not yield an empty line.
    const TOxalField *column = rows.isActive() && !rows.isEmpty() ? rows.findField(QString::fromLatin1(field)) : nullptr;
    return column ? column->asString().split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

} // namespace

// The role's lines as base, the user's over the role's as current, so that
// a field his own text does not name shows the role's values.
void TVell_AUserF::applyFieldValues()
{
    // The default for fields that the lines do not name depends on the role, so RoleB must already
    // hold the role's ID when this runs.
    const int defaults = Vell_IsFullStdFldsRole(RoleB->IntValue) ? 3 : 1;
    const QStringList roleStandard = textLines(*RoleTextsQ, "ROLE_DEFFLDS_RESTRICTED");
    Vell_StdFldRestr_FromStrings(*Std_Fld_RestrictT, u"FLD_ROLERESTR"_s, m_stdFieldList, defaults, true, roleStandard);
    // Starts the user's columns from the role's lines, exactly as the pass before filled the
    // role's columns. The next pass lays his own lines over them and passes -1 in place of the
    // default, so the role's values are not reset.
    Vell_StdFldRestr_FromStrings(*Std_Fld_RestrictT, u"FLD_RESTR"_s, m_stdFieldList, defaults, true, roleStandard);
    Vell_StdFldRestr_FromStrings(*Std_Fld_RestrictT, u"FLD_RESTR"_s, m_stdFieldList, -1, true,
                                 textLines(*RQ, "USR_DEFFLDS_RESTRICTED"));
    for (int i = 0; i < DefGr->RightsArrUsedCount(); ++i) {
        TRightsElemCtl &element = DefGr->RightsArr[i];
        // The element's key is a table and a field joined by a dot: "T_X.F_Y" becomes T_X and F_Y
        // for the two-part search. value() gives an empty text when a part is missing, where plain
        // indexing would fail.
        const QStringList key = element.SelStrID.split(u'.');
        if (element.RowType == rrtSection
            || !Std_Fld_RestrictT->locate(u"FLD_TABLE;FLD_NAME"_s, {key.value(0), key.value(1)}))
            continue;
        const auto value = [this](const char *field) {
            return Std_Fld_RestrictT->fieldByName(QString::fromLatin1(field)).asInteger();
        };
        // Standard fields have two settings, show and edit; the two unused places are filled with
        // 0 on both sides so that they never differ.
        element.BaseValues = {value("FLD_ROLERESTR_SHOW"), value("FLD_ROLERESTR_EDIT"), 0, 0};
        element.Values = {value("FLD_RESTR_SHOW"), value("FLD_RESTR_EDIT"), 0, 0};
        element.RiHasChanged = false;
        DefGr->Oxal_PrepDisp_ARightElem(i);
    }
    DefGr->viewport()->update();
    if (!USD_Fld_RestrictT->isActive())
        return;
    const QStringList roleUser = textLines(*RoleTextsQ, "ROLE_RESTRICTED");
    // The same layering for the user-defined fields: role columns, then the user's columns from
    // the same role lines, then his own lines on top. The last flag is off for that third pass
    // alone.
    Vell_UsrLektRestr_FromStrings(*USD_Fld_RestrictT, u"UL_ROLEPERMIT"_s, roleUser, true);
    Vell_UsrLektRestr_FromStrings(*USD_Fld_RestrictT, u"UL_PERMIT"_s, roleUser, true);
    Vell_UsrLektRestr_FromStrings(*USD_Fld_RestrictT, u"UL_PERMIT"_s, textLines(*RQ, "USR_RESTRICTED"), false);
    for (int i = 0; i < USDGr->RightsArrUsedCount(); ++i) {
        TRightsElemCtl &element = USDGr->RightsArr[i];
        if (element.RowType == rrtSection || !USD_Fld_RestrictT->locate(u"UL_ID"_s, element.SelIntID))
            continue;
        const auto value = [this](const char *field) {
            return USD_Fld_RestrictT->fieldByName(QString::fromLatin1(field)).asInteger();
        };
        // Here a third value says whether the field is required, so just the last place stays 0.
        element.BaseValues = {value("UL_ROLEPERMIT_SHOW"), value("UL_ROLEPERMIT_EDIT"), value("UL_ROLEPERMIT_REQ"), 0};
        element.Values = {value("UL_PERMIT_SHOW"), value("UL_PERMIT_EDIT"), value("UL_PERMIT_REQ"), 0};
        element.RiHasChanged = false;
        USDGr->Oxal_PrepDisp_ARightElem(i);
    }
    USDGr->viewport()->update();
}

namespace {

// The user's lines without those his role has already.
QString ownLines(const QStringList &userLines, const QStringList &roleLines)
{
    // With user lines A, B, C and role lines A, C the result is B. Whole lines are compared, so a
    // line that differs from the role's in any character is kept as the user's own. If all lines
    // agree, the text is empty.
    QStringList own;
    for (const QString &line : userLines)
        if (!roleLines.contains(line))
            own << line;
    return own.join(u'\n');
}

} // namespace

// The user's two field texts into the record being posted.
void TVell_AUserF::storeFieldLines()
{
    // What was changed in the grid goes back into the table first, since the lines below are made
    // from the table and not from the grid.
    Vell_StdFieldsFromGrid(*DefGr, *Std_Fld_RestrictT, u"FLD_RESTR"_s);
    QStringList user, role;
    Vell_StdFldRestr_ToStrings(*Std_Fld_RestrictT, u"FLD_RESTR"_s, user);
    Vell_StdFldRestr_ToStrings(*Std_Fld_RestrictT, u"FLD_ROLERESTR"_s, role);
    RQ->fieldByName(u"USR_DEFFLDS_RESTRICTED"_s).setString(ownLines(user, role));
    // With no user-defined fields loaded the stored text is left untouched rather than overwritten
    // with an empty one.
    if (!USD_Fld_RestrictT->isActive())
        return;
    Vell_UserFieldsFromGrid(*USDGr, *USD_Fld_RestrictT);
    // The lists are used a second time, so the lines of the standard fields must not stay in them.
    user.clear();
    role.clear();
    Vell_UsrLektRestr_ToStrings(*USD_Fld_RestrictT, u"UL_PERMIT"_s, user);
    Vell_UsrLektRestr_ToStrings(*USD_Fld_RestrictT, u"UL_ROLEPERMIT"_s, role);
    RQ->fieldByName(u"USR_RESTRICTED"_s).setString(ownLines(user, role));
}

// The case-access rows show the columns of the one row of 150001; the
// inactivity limit is the flag and the days of 151002.
void TVell_AUserF::applyAccessValues()
{
    // Finds the role's and the user's values for one selection, with the same fallback as in
    // Apply_Selvalues_to_Grids: no own row means the role's values.
    const auto values = [this](int selection, TVell_RightValues &role, TVell_RightValues &user) {
        const bool inRole = RoleRightsQ->isActive() && RoleRightsQ->locate(u"RSE_SEL_ID"_s, selection);
        role = inRole ? rowValues(*RoleRightsQ, u"RSE_"_s) : TVell_RightValues();
        const bool own = RQ2->isActive() && RQ2->locate(u"USE_SEL_ID"_s, selection);
        user = own ? rowValues(*RQ2, u"USE_"_s) : role;
    };
    for (int i = 0; i < DeptGr->RightsArrUsedCount(); ++i) {
        TRightsElemCtl &element = DeptGr->RightsArr[i];
        if (element.RowType == rrtSection)
            continue;
        const TVell_CaseAccessRow *access = Vell_CaseAccessRow(element.SelIntID);
        TVell_RightValues role, user;
        // Several grid rows can share the one case-access selection, each showing another column
        // of it. A row with column 2 shows the update value; a row that is no case-access row is
        // looked up by its own ID and shows query.
        values(access ? Vell_CaseAccessSelection : element.SelIntID, role, user);
        const int column = access ? access->column : 0;
        element.BaseValues = {asArray(role)[column], 0, 0, 0};
        element.Values = {asArray(user)[column], 0, 0, 0};
        element.RiHasChanged = false;
        DeptGr->Oxal_PrepDisp_ARightElem(i);
    }
    DeptGr->viewport()->update();
    TVell_RightValues role, user;
    values(Vell_InactivityLimitSelection, role, user);
    // DaysEd reports its changes to Field_Edited. Both controls are silenced until the method
    // ends, so that loading a user does not mark the card as changed.
    const QSignalBlocker quietBox(RestrictNoActAntiOn);
    const QSignalBlocker quietDays(DaysEd);
    RestrictNoActAntiOn->setChecked(user.query == 1);
    DaysEd->SetValue(user.update);
}

// The reverse of applyAccessValues: turns the department grid and the inactivity limit into rows
// of RQ2. Cell editing must have ended before, which Update_Selvalues_From_Grids sees to.
void TVell_AUserF::storeAccessValues(const std::function<int()> &nextTempID)
{
    const int user = rec_id.toInt();
    const auto roleValues = [this](int selection) {
        const bool inRole = RoleRightsQ->isActive() && RoleRightsQ->locate(u"RSE_SEL_ID"_s, selection);
        return inRole ? rowValues(*RoleRightsQ, u"RSE_"_s) : TVell_RightValues();
    };
    TVell_RightValues caseRole = roleValues(Vell_CaseAccessSelection);
    // Starting from the role's values keeps the columns that no grid row shows equal to the
    // role's, so they do not count as a deviation.
    std::array<qint32, 4> caseUser = asArray(caseRole);
    for (const TRightsElemCtl &element : std::as_const(DeptGr->RightsArr).first(DeptGr->RightsArrUsedCount())) {
        if (element.RowType == rrtSection)
            continue;
        if (const TVell_CaseAccessRow *access = Vell_CaseAccessRow(element.SelIntID)) {
            // Collected here and stored once after the loop, as all these rows belong to one
            // selection. With role values 1, 0, 0, 0 and a ticked row for column 2, the user's
            // values become 1, 0, 1, 0.
            caseUser[access->column] = element.Values[0];
            continue;
        }
        TVell_RightValues role = roleValues(element.SelIntID);
        // Just the query value can be set in this grid; the other three are copied from the role
        // so that they do not differ.
        TVell_RightValues own = role;
        own.query = element.Values[0];
        Vell_Store_UserRight(*RQ2, {user, element.SelIntID, u'A', role, own}, nextTempID);
    }
    Vell_Store_UserRight(*RQ2, {user, Vell_CaseAccessSelection, u'A', caseRole,
                                {caseUser[0], caseUser[1], caseUser[2], caseUser[3]}}, nextTempID);
    const TVell_RightValues limitRole = roleValues(Vell_InactivityLimitSelection);
    // The flag travels as query and the days as update, matching what applyAccessValues reads.
    // Insert and delete stay as in the role.
    TVell_RightValues limit = limitRole;
    limit.query = RestrictNoActAntiOn->isChecked() ? 1 : 0;
    limit.update = int(DaysEd->AsInteger());
    Vell_Store_UserRight(*RQ2, {user, Vell_InactivityLimitSelection, u'A', limitRole, limit}, nextTempID);
}

// Passes each shown right to Vell_Store_UserRight with the role's values beside the user's. The
// rows carry rec_id, and Fill_KBMRec corrects it afterwards for a new user.
void TVell_AUserF::Update_Selvalues_From_Grids()
{
    const int user = rec_id.toInt();
    // Supplies temporary negative IDs for rows that have to be added to RQ2.
    const auto nextTempID = [] { return Appl_Info ? Appl_Info->Appl_NextNeg_ID() : -1; };
    // A value still being typed in a cell has to reach the elements first, or the loops below
    // would store the old one.
    for (TOxalRightsGrid *grid : Grids())
        grid->EndEditing();
    for (TOxalRightsGrid *grid : {BasGr, SecGr, FuncGr, MaxGr}) {
        const QChar kind = gridKind(*this, grid);
        for (const TRightsElemCtl &element : std::as_const(grid->RightsArr).first(grid->RightsArrUsedCount())) {
            if (element.RowType == rrtSection)
                continue;
            // These are the role's values that Apply_Selvalues_to_Grids put there, so the role
            // rows need not be searched again.
            const auto &base = element.BaseValues;
            const auto &values = element.Values;
            Vell_Store_UserRight(*RQ2,
                                 {user, element.SelIntID, kind, {base[0], base[1], base[2], base[3]},
                                  {values[0], values[1], values[2], values[3]}},
                                 nextTempID);
        }
    }
    storeAccessValues(nextTempID);
}

// Takes over the role on the card without storing anything; the changes to RQ2 go out with the
// next store. The caller sets the role's name on the button and reports the edit.
bool TVell_AUserF::AssignUser_To_ARole(int roleID, const QString &roleName)
{
    // The first role of a new user skips the question. Otherwise the answer must be 2, the second
    // button; a refusal returns before anything has been touched.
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
    // The role queries are closed, given SQL for the picked role and read again, because their
    // former SQL follows the role stored with the user.
    RoleRightsQ->close();
    RoleTextsQ->close();
    RoleRightsQ->setSQL(roleRightsSql(roleID));
    RoleTextsQ->setSQL(u"select ROLE_ID,ROLE_RESTRICTED,ROLE_DEFFLDS_RESTRICTED,ROLE_ENTYPES_RESTRICTED from T_ROLES "
                       "where ROLE_ID=%1"_s.arg(roleID));
    DataModule()->GetMulti({RoleRightsQ, RoleTextsQ});
    // Must be set before Apply_Selvalues_to_Grids, which picks the defaults for the standard
    // fields by the role on this button.
    RoleB->IntValue = roleID;
    // The empty second text drops the user's own action-type lines, so the page starts from the
    // new role's.
    EnTypesPage->LoadAgainstRole(RoleTextsQ->isEmpty() ? QString()
                                                       : RoleTextsQ->fieldByName(u"ROLE_ENTYPES_RESTRICTED"_s).asString(),
                                 QString());
    // Each deletion shortens the set, so the loop goes back to the first row until none is left.
    // With no own rows in RQ2, the rights looked up there fall back to the new role's values.
    while (RQ2->isActive() && !RQ2->isEmpty()) {
        RQ2->first();
        RQ2->deleteRecord();
    }
    Apply_Selvalues_to_Grids();
    return true;
}
