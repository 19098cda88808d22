/*
 * Shows and edits one role: its name and description and, on tabs, the rights it gives.
 * Prepare_Read sets three statements, Open_Record reads them together, and Fill_Form builds the
 * grids once from the catalogue in HelpQ and then puts in the role's values. For storing,
 * Fill_KBMRec takes the values back from the grids into RQ, the role's own record, and RQ2, its
 * rows of four numbers per selection; DoStoreRecLExecute sends both. The row helpers share RQ2's
 * current row and move it, so code that walks RQ2 must mind what it calls.
 */
#include "Vell_OneRoleF.h"

#include "Vell_AllRolesF.h"
#include "Vell_CatalogueGrids.h"
#include "Vell_PrExARoleF.h"
#include "Vell_RightsModel.h"
#include "Vell_RoleEnTypesPage.h"

#include <OxalGlobals.h>
#include <OxalRightsGrid.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_Fields.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int roleNameMax = 32;
constexpr int roleDescrMax = 300;
// One row of RQ2 under this selection serves several elements of the department grid, each of
// which has its own column in it.
constexpr int caseAccess = 150001;
// The row of this selection holds the inactivity check box in its query column and the number of
// days in its update column.
constexpr int inactivityLimit = 151002;

} // namespace

// Builds the frame without data: the grids get their columns here, but their elements only at the
// first Fill_Form, which needs the catalogue read.
TOne_RoleF::TOne_RoleF(QWidget *parent)
    : TVell_OneRecF(parent)
    , PG(new QTabWidget(ClientArea()))
    , BasGr(new TOxalRightsGrid)
    , SecGr(new TOxalRightsGrid)
    , FuncGr(new TOxalRightsGrid)
    , DeptGr(new TOxalRightsGrid)
    , DefGr(new TOxalRightsGrid)
    , USDGr(new TOxalRightsGrid)
    , MaxGr(new TOxalRightsGrid)
    , RQ2(new TOxalKbmClientQuery(this))
    , HelpQ(new TOxalKbmClientQuery(this))
    , Std_Fld_RestrictT(new TOxalDataSet(this))
    , USD_Fld_RestrictT(new TOxalDataSet(this))
{
    table_id = RolesTable;
    PhysTable_prefix = u"ROLE_"_s;
    IniSection = u"ONE_ROLE"_s;
    RQ2->setObjectName(u"RQ2"_s);
    RQ2->setTableName(u"T_ROLE_SELECTIONS"_s);
    RQ2->setKeyFields(u"RSE_ID"_s);
    HelpQ->setObjectName(u"HelpQ"_s);
    PG->setObjectName(u"PG"_s);
    // The grids are named before the pages are made, because notedPage forms its label's name from
    // the grid's: DeptGr gives DeptGrNote.
    BasGr->setObjectName(u"BasGr"_s);
    SecGr->setObjectName(u"SecGr"_s);
    FuncGr->setObjectName(u"FuncGr"_s);
    DeptGr->setObjectName(u"DeptGr"_s);
    DefGr->setObjectName(u"DefGr"_s);
    USDGr->setObjectName(u"USDGr"_s);
    MaxGr->setObjectName(u"MaxGr"_s);
    // The grids were made without a parent; adding them to a tab or to a page's layout gives them
    // their owner.
    PG->addTab(BasGr, u"Βασικοί Πίνακες"_s);
    PG->addTab(SecGr, u"Βοηθητικοί Πίνακες"_s);
    PG->addTab(buildFunctionsPage(), u"Λειτουργίες"_s);
    PG->addTab(notedPage(DeptGr, u"Οι παρακάτω ρυθμίσεις εφαρμόζονται εφόσον έχει ενεργοποιηθεί ο έλεγχος πρόσβασης σε "
                                 "Υποθέσεις && Ενέργειες βάσει Τμημάτων και Χειριστών..."_s),
               u"Τμήματα"_s);
    PG->addTab(notedPage(DefGr, u"Ορίζετε την δυνατότητα εμφάνισης ΚΑΙ/Η μεταβολής των παρακάτω πεδίων..."_s),
               u"Default Πεδία"_s);
    PG->addTab(notedPage(USDGr, u"Ορίζετε την Δυνατότητα Εμφάνισης/Μεταβολής των οριζόμενων πεδίων που έχετε ορίσει ότι "
                                "έχουν Περιορισμό Πρόσβασης (στο Μενού <b>Διαχείριση</b> - Επιλογή <b>Οριζόμενα πεδία "
                                "&& Πίνακες</b>)"_s),
               u"Οριζόμενα Πεδία"_s);
    EnTypesPage = new TVell_RoleEnTypesPage(this, PG);
    // The page knows nothing of the card's edit handling and reports its changes through this
    // callback.
    EnTypesPage->Edited = [this] { Field_Edited(EnTypesPage); };
    PG->addTab(EnTypesPage, u"Είδη Ενεργειών"_s);
    PG->addTab(MaxGr, u"Μέγιστος # Εγγραφών"_s);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildHead());
    layout->addWidget(PG, 1);
    Vell_Fill_FeesViewItems(m_fees);
    const QStringList tableColumns = {{}, u"ID"_s, u"Πίνακας"_s, u"Εμφάνιση"_s, u"Εισαγωγή"_s, u"Μεταβολή"_s,
                                      u"Διαγραφή"_s};
    // Gives a grid its columns and the handler that reports an edit in it to the card. Only the
    // captions, the width of the description column and the showing of the ID differ from grid to
    // grid.
    const auto prepareGrid = [this](TOxalRightsGrid *grid, const QStringList &captions, int descrWidth, bool showID) {
        Vell_PrepareRightsGrid(grid, captions, descrWidth, showID, false, [this](TOxalRightsGrid *sender) {
            Field_Edited(sender);
        });
    };
    prepareGrid(BasGr, tableColumns, 220, false);
    prepareGrid(SecGr, tableColumns, 220, false);
    prepareGrid(FuncGr, {{}, u"ID"_s, u"Λειτουργία"_s, u"Δυνατότητα Χρήσης"_s}, 220, false);
    prepareGrid(DeptGr, {{}, u"ID"_s, u"Προσβασιμότητα"_s, u"Είδος"_s}, 220, false);
    prepareGrid(DefGr, {{}, u"ID"_s, u"Πεδίο"_s, u"Εμφάνιση"_s, u"Μεταβολή"_s}, 350, false);
    prepareGrid(USDGr, {{}, u"ID"_s, u"Πεδίο"_s, u"Εμφάνιση"_s, u"Μεταβολή"_s, u"Υποχρεωτικό"_s}, 230, true);
    prepareGrid(MaxGr, {{}, u"ID"_s, u"Μέγιστος # Εγγραφών σε Grid"_s, u"LAN"_s, u"WAN"_s}, 300, true);
    Vell_Define_StdFldRestrTable(*Std_Fld_RestrictT);
    // An edit begun on one page is ended when another page is shown, in every grid, whichever was
    // left.
    connect(PG, &QTabWidget::currentChanged, this, [this] {
        for (TOxalRightsGrid *grid : Grids())
            grid->EndEditing();
    });
    connect(DoEnterEditL, &QAction::triggered, this, [this] { DoEnterEditLExecute(); });
    CopyRoleL = new QAction(u"Αντιγραφή"_s, this);
    CopyRoleL->setObjectName(u"CopyRoleL"_s);
    CopyRoleL->setToolTip(u"Αντιγραφή Ενός Ρόλου σε Νέα Εγγραφή"_s);
    // Disabled until LockFields releases the card, because a copy overwrites the values being
    // edited.
    CopyRoleL->setEnabled(false);
    RecToolBar->addAction(CopyRoleL);
    connect(CopyRoleL, &QAction::triggered, this, [this] { CopyRoleLExecute(); });
    connect(DoPrintL, &QAction::triggered, this,
            [this] { Vell_ShowRolePrint(rec_id.toInt(), role_NAME->text().trimmed()); });
    resize(600, 560);
}

TOne_RoleF::~TOne_RoleF() = default;

// A rights grid under the note that tells what its page governs.
QWidget *TOne_RoleF::notedPage(TOxalRightsGrid *grid, const QString &note)
{
    // The page has no parent until it is added to the tabs. The grid must be its direct child,
    // since Open_Card finds the page's tab through the grid's parent widget.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(note, page);
    label->setObjectName(grid->objectName() + u"Note"_s);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addWidget(grid, 1);
    return page;
}

QWidget *TOne_RoleF::buildHead()
{
    auto *head = new QWidget(ClientArea());
    auto *layout = new QHBoxLayout(head);
    layout->setContentsMargins(0, 0, 0, 0);
    role_NAME = new QLineEdit(head);
    role_NAME->setObjectName(u"role_NAME"_s);
    role_NAME->setMaxLength(roleNameMax);
    DescrEd = new QPlainTextEdit(head);
    DescrEd->setObjectName(u"DescrEd"_s);
    DescrEd->setMaximumHeight(48);
    DescrEd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(new QLabel(u"Ρόλος:"_s, head));
    layout->addWidget(role_NAME, 1);
    layout->addWidget(new QLabel(u"Περιγραφή:"_s, head));
    layout->addWidget(DescrEd, 2);
    // textEdited comes from typing alone, so the setText in Fill_Form reports no edit; textChanged
    // of the description comes with setPlainText too.
    connect(role_NAME, &QLineEdit::textEdited, this, [this] { Field_Edited(role_NAME); });
    connect(DescrEd, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the cut text fires this signal again from within. A paste that makes 305
        // characters is cut to 300, the inner call finds nothing more to cut, and so the recursion
        // ends after one level.
        if (DescrEd->toPlainText().size() > roleDescrMax)
            DescrEd->setPlainText(DescrEd->toPlainText().left(roleDescrMax));
        Field_Edited(DescrEd);
    });
    return head;
}

QWidget *TOne_RoleF::buildFunctionsPage()
{
    auto *page = new QWidget(PG);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The call creates the check box and the number edit and hands them back through its last two
    // arguments, so the connections must come after it.
    layout->addLayout(Vell_NewInactivityLimit(page, RestrictNoActAntiOn, DaysEd));
    layout->addWidget(FuncGr, 1);
    // clicked comes from the user and not from the setChecked in valuesIntoGrids.
    connect(RestrictNoActAntiOn, &QCheckBox::clicked, this, [this] { Field_Edited(RestrictNoActAntiOn); });
    connect(DaysEd, &TOxalNumEdit::OnChange, this, [this] { Field_Edited(DaysEd); });
    return page;
}

// The rights grids that the common steps go through. The page of action types is not among them
// and is loaded, locked and stored by calls of its own.
QList<TOxalRightsGrid *> TOne_RoleF::Grids() const
{
    return {BasGr, SecGr, FuncGr, DeptGr, DefGr, USDGr, MaxGr};
}

void TOne_RoleF::Open_Card()
{
    // A new role arrives under the temporary key that Vell_OpenRoleCard gave it, and this is
    // settled before the base class opens the card.
    TakeTemporaryIDAsNew();
    Perm_GetRights(RolesTable, CanQuery, CanInsert, CanUpdate, CanDelete);
    const int level = Appl_Info ? Appl_Info->Appl_Level : 0;
    // The departments page shows from application level 900 on; without Appl_Info the level counts
    // as 0 and the page is hidden.
    PG->setTabVisible(PG->indexOf(DeptGr->parentWidget()), level >= 900);
    PG->setCurrentIndex(0);
    bas_caption = u"Νέα Εγγραφή Ρόλου "_s;
    TVell_OneRecF::Open_Card();
}

QString TOne_RoleF::StoredCaption() const
{
    return u"Κάρτα Ρόλου: [%1] %2"_s.arg(rec_id.toInt()).arg(role_NAME->text().trimmed());
}

// Only sets the statements; Open_Record runs them. The role ID stands in their text, so they must
// be set again once a new role has its stored ID.
void TOne_RoleF::Prepare_Read()
{
    const int level = Appl_Info ? Appl_Info->Appl_Level : 0;
    if (TOxal_ClientKbm_DM *dm = DataModule())
        dm->Assign_Queries({RQ2, HelpQ});
    RQ->setTableName(u"T_ROLES"_s);
    RQ->setKeyFields(u"ROLE_ID"_s);
    RQ->setSQL(u"select * from t_roles where role_id=%1"_s.arg(rec_id.toInt()));
    // The join is there for the level alone: rows of selections above the application's level stay
    // out of the card, just as HelpQ leaves those selections out of the catalogue.
    RQ2->setSQL(u"select RSE_ID,RSE_ROLE_ID,RSE_SEL_ID,RSE_I_QUERY,RSE_I_INSERT,RSE_I_UPDATE,RSE_I_DELETE "
                "from T_ROLE_SELECTIONS join T_SELECTIONS on RSE_SEL_ID=SEL_ID "
                "where rse_role_id=%1 and SEL_LEVEL<=%2"_s.arg(rec_id.toInt()).arg(level));
    HelpQ->setSQL(u"select * from T_SELECTIONS where SEL_LEVEL<=%1 order by SEL_KOD"_s.arg(level));
}

void TOne_RoleF::Open_Record()
{
    // All three sets must be open before Fill_Form, which builds the grids from HelpQ and fills
    // them from RQ and RQ2.
    DataModule()->GetMulti({RQ, RQ2, HelpQ});
    DataModule()->DataSetsFieldsAsNoRequired({RQ, RQ2});
}

void TOne_RoleF::Fill_Form()
{
    // The elements and columns are made once for the card's life; a later fill replaces only the
    // values.
    if (!m_gridsFilled) {
        fillGrids();
        Init_CxGrids({EnTypesPage->Grid6}, false);
        Create_cxView_Fields(EnTypesPage->View6, nullptr, {}, true);
        SetHidden_cxView_Fields(EnTypesPage->View6,
                                {u"ENTYPE_ID"_s, u"ENTYPE_TREECODE"_s, u"ENTYPE_INS_NUM"_s, u"ENTYPE_UPD_NUM"_s,
                                 u"ENTYPE_UPD_SAME"_s, u"ENTYPE_DEL_NUM"_s, u"ENTYPE_DEL_SAME"_s}, true);
        // Captions and stored layout apply to columns, so both come after Create_cxView_Fields has
        // made them.
        EnTypesPage->SetColumnCaptions();
        EnTypesPage->RestoreLayout(LayoutFile);
        m_gridsFilled = true;
    }
    // RQ has no row for a role not yet stored, and the edits are then cleared.
    role_NAME->setText(RQ->isEmpty() ? QString() : RQ->fieldByName(u"ROLE_NAME"_s).asString());
    DescrEd->setPlainText(RQ->isEmpty() ? QString() : RQ->fieldByName(u"ROLE_DESCR"_s).asString());
    LockRec_Descr = role_NAME->text();
    valuesIntoGrids();
    EnTypesPage->Load(RQ->isEmpty() ? QString() : RQ->fieldByName(u"ROLE_ENTYPES_RESTRICTED"_s).asString());
    // A new role keeps the caption that Open_Card gave it.
    if (open_mode == ModeExisting) {
        bas_caption = StoredCaption();
        Update_Caption();
    }
}

// The catalogue in its order: each selection on the grid of its kind, the
// record limits under a section per hundred.
void TOne_RoleF::fillGrids()
{
    Vell_FillCatalogueGrids(*HelpQ, {BasGr, SecGr, FuncGr, MaxGr, &m_fees}, false);
    fillDeptGrid();
    fillFieldGrids();
    // The linking waits until every grid has its elements; the flag is true for MaxGr alone.
    for (TOxalRightsGrid *grid : Grids())
        Vell_LinkRightsGrid(grid, grid == MaxGr);
}


// The standard fields of the office's list (shown, not editable, unless the
// role is one of the full-rights roles) and the user-defined fields under
// restriction, each under a section of its table.
void TOne_RoleF::fillFieldGrids()
{
    // The user-defined fields are copied from the globals form. Without that form their table may
    // stay closed, which is why fieldsIntoGrids and fieldsFromGrids ask isActive before they use
    // it.
    if (TVellGlobF *globals = Vell_GlobalsForm()) {
        DbReadStrings(*globals->DbIniT, u"STD_FLD_RESTRICT_LIST"_s, m_stdFieldList);
        USD_Fld_RestrictT->copyFrom(*globals->RestricT);
    }
    // These are the starting values, before any line of the role's own is applied; fieldsIntoGrids
    // works on the same table afterwards.
    Vell_StdFldRestr_FromStrings(*Std_Fld_RestrictT, u"FLD_ROLERESTR"_s, m_stdFieldList,
                                 Vell_IsFullStdFldsRole(rec_id.toInt()) ? 3 : 1, true, {});
    Vell_FillFieldGrids(DefGr, *Std_Fld_RestrictT, USDGr, *USD_Fld_RestrictT);
}

// A role's two restriction texts over the tables, then into the grids.
void TOne_RoleF::fieldsIntoGrids(const QString &userFieldsText, const QString &standardFieldsText)
{
    // Goes over the table that fillFieldGrids began, now with the role's own lines, and passes -1
    // where a starting value was given there.
    Vell_StdFldRestr_FromStrings(*Std_Fld_RestrictT, u"FLD_ROLERESTR"_s, m_stdFieldList, -1, false,
                                 standardFieldsText.split(u'\n'));
    for (int i = 0; i < DefGr->RightsArrUsedCount(); ++i) {
        TRightsElemCtl &element = DefGr->RightsArr[i];
        // The key joins table and field with a dot: A.B looks for FLD_TABLE A and FLD_NAME B.
        // value() gives an empty string when a part is lacking, so a key without a dot is simply
        // not found, and the element keeps its values.
        const QStringList key = element.SelStrID.split(u'.');
        if (element.RowType == rrtSection
            || !Std_Fld_RestrictT->locate(u"FLD_TABLE;FLD_NAME"_s, {key.value(0), key.value(1)}))
            continue;
        element.Values[0] = Std_Fld_RestrictT->fieldByName(u"FLD_ROLERESTR_SHOW"_s).asInteger();
        element.Values[1] = Std_Fld_RestrictT->fieldByName(u"FLD_ROLERESTR_EDIT"_s).asInteger();
    }
    if (!USD_Fld_RestrictT->isActive())
        return;
    Vell_UsrLektRestr_FromStrings(*USD_Fld_RestrictT, u"UL_PERMIT"_s, userFieldsText.split(u'\n'), true);
    for (int i = 0; i < USDGr->RightsArrUsedCount(); ++i) {
        TRightsElemCtl &element = USDGr->RightsArr[i];
        // User-defined fields are found by their number, unlike the standard ones, and carry a
        // third value, whether the field is required.
        if (element.RowType == rrtSection || !USD_Fld_RestrictT->locate(u"UL_ID"_s, element.SelIntID))
            continue;
        element.Values[0] = USD_Fld_RestrictT->fieldByName(u"UL_PERMIT_SHOW"_s).asInteger();
        element.Values[1] = USD_Fld_RestrictT->fieldByName(u"UL_PERMIT_EDIT"_s).asInteger();
        element.Values[2] = USD_Fld_RestrictT->fieldByName(u"UL_PERMIT_REQ"_s).asInteger();
    }
}

// The way back of fieldsIntoGrids: grid to table, table to lines, lines into one text field of RQ.
// RQ must be in edit, so Fill_KBMRec calls this before its post.
void TOne_RoleF::fieldsFromGrids()
{
    Vell_StdFieldsFromGrid(*DefGr, *Std_Fld_RestrictT, u"FLD_ROLERESTR"_s);
    QStringList lines;
    Vell_StdFldRestr_ToStrings(*Std_Fld_RestrictT, u"FLD_ROLERESTR"_s, lines);
    RQ->fieldByName(u"ROLE_DEFFLDS_RESTRICTED"_s).setString(lines.join(u'\n'));
    // The same list serves both texts; uncleared, the standard fields' lines would enter
    // ROLE_RESTRICTED as well.
    lines.clear();
    if (USD_Fld_RestrictT->isActive()) {
        Vell_UserFieldsFromGrid(*USDGr, *USD_Fld_RestrictT);
        Vell_UsrLektRestr_ToStrings(*USD_Fld_RestrictT, u"UL_PERMIT"_s, lines);
    }
    RQ->fieldByName(u"ROLE_RESTRICTED"_s).setString(lines.join(u'\n'));
}

void TOne_RoleF::fillDeptGrid()
{
    Vell_FillDeptGrid(DeptGr, m_accessLists);
}

// On success RQ2 stands on the row found, and rowValues and setRowValues read and write that
// current row.
bool TOne_RoleF::locateRow(int selID) const
{
    return RQ2->isActive() && RQ2->locate(u"RSE_SEL_ID"_s, selID);
}

// The order is query, insert, update, delete, so index 2 is RSE_I_UPDATE. A missing row reads as
// four zeros, which cannot be told from a stored row of zeros; a caller that must know asks
// locateRow.
std::array<int, 4> TOne_RoleF::rowValues(int selID) const
{
    if (!locateRow(selID))
        return {0, 0, 0, 0};
    return {RQ2->fieldByName(u"RSE_I_QUERY"_s).asInteger(), RQ2->fieldByName(u"RSE_I_INSERT"_s).asInteger(),
            RQ2->fieldByName(u"RSE_I_UPDATE"_s).asInteger(), RQ2->fieldByName(u"RSE_I_DELETE"_s).asInteger()};
}

// Values for a selection without a row are dropped silently, so the rows must exist beforehand;
// addMissingRows and CopyRole see to that.
void TOne_RoleF::setRowValues(int selID, const std::array<int, 4> &values)
{
    if (!locateRow(selID))
        return;
    RQ2->edit();
    RQ2->fieldByName(u"RSE_I_QUERY"_s).setInteger(values[0]);
    RQ2->fieldByName(u"RSE_I_INSERT"_s).setInteger(values[1]);
    RQ2->fieldByName(u"RSE_I_UPDATE"_s).setInteger(values[2]);
    RQ2->fieldByName(u"RSE_I_DELETE"_s).setInteger(values[3]);
    RQ2->post();
}

// An element whose selection has no row keeps its values.
void TOne_RoleF::valuesIntoGrids()
{
    for (TOxalRightsGrid *grid : Grids()) {
        for (int i = 0; i < grid->RightsArrUsedCount(); ++i)
            grid->RightsArr[i].RiHasChanged = false;
    }
    const auto text = [this](const char *field) {
        return RQ->isEmpty() ? QString() : RQ->fieldByName(QString::fromLatin1(field)).asString();
    };
    // The two field grids have no rows in RQ2; their values come from the texts of RQ, and the
    // loop below leaves them out.
    fieldsIntoGrids(text("ROLE_RESTRICTED"), text("ROLE_DEFFLDS_RESTRICTED"));
    for (TOxalRightsGrid *grid : {BasGr, SecGr, FuncGr, DeptGr, MaxGr}) {
        for (int i = 0; i < grid->RightsArrUsedCount(); ++i) {
            TRightsElemCtl &element = grid->RightsArr[i];
            // Several department elements are columns of the one caseAccess row. An element whose
            // access column is 2 looks up row 150001 and shows its values[2], the update number;
            // an ordinary element looks up its own ID.
            const TVell_CaseAccessRow *access = Vell_CaseAccessRow(element.SelIntID);
            const int selID = access ? caseAccess : element.SelIntID;
            if (element.RowType == rrtSection || !locateRow(selID))
                continue;
            const std::array<int, 4> values = rowValues(selID);
            if (access)
                element.Values[0] = values[access->column];
            else if (grid == FuncGr || grid == DeptGr)
                element.Values[0] = values[0];
            else
                element.Values = {values[0], values[1], values[2], values[3]};
            grid->Oxal_PrepDisp_ARightElem(i);
        }
    }
    // The values were written straight into the arrays, so each grid is asked to repaint, the two
    // field grids included.
    for (TOxalRightsGrid *grid : Grids())
        grid->viewport()->update();
    // Without a row for the limit the box is cleared and the days are 0.
    const std::array<int, 4> limit = rowValues(inactivityLimit);
    RestrictNoActAntiOn->setChecked(limit[0] == 1);
    DaysEd->SetValue(limit[2]);
}

void TOne_RoleF::valuesFromGrids()
{
    for (TOxalRightsGrid *grid : {BasGr, SecGr, FuncGr, DeptGr, MaxGr}) {
        for (const TRightsElemCtl &element : std::as_const(grid->RightsArr).first(grid->RightsArrUsedCount())) {
            // The case access elements share one row, which is put together and written once after
            // the loop.
            if (element.RowType == rrtSection || Vell_CaseAccessRow(element.SelIntID))
                continue;
            // Starting from the stored row lets the function and department grids change the query
            // number alone and keep the other three. The record limits use the first two, LAN and
            // WAN, and write 0 in the rest: limits 500 and 200 give {500, 200, 0, 0}.
            std::array<int, 4> values = rowValues(element.SelIntID);
            if (grid == FuncGr || grid == DeptGr)
                values[0] = element.Values[0];
            else if (grid == MaxGr)
                values = {element.Values[0], element.Values[1], 0, 0};
            else
                values = {element.Values[0], element.Values[1], element.Values[2], element.Values[3]};
            setRowValues(element.SelIntID, values);
        }
    }
    // Begins with the stored numbers, so a column whose element is not on the grid keeps its
    // value.
    std::array<int, 4> access = rowValues(caseAccess);
    for (const TVell_CaseAccessRow &row : Vell_CaseAccessRows) {
        const int idx = DeptGr->GetIndexByIntID(row.id);
        if (idx >= 0)
            access[row.column] = DeptGr->RightsArr.at(idx).Values[0];
    }
    setRowValues(caseAccess, access);
    // Only indexes 0 and 2 belong to the inactivity limit; 1 and 3 go back as they were read.
    std::array<int, 4> limit = rowValues(inactivityLimit);
    limit[0] = RestrictNoActAntiOn->isChecked() ? 1 : 0;
    limit[2] = int(DaysEd->AsInteger());
    setRowValues(inactivityLimit, limit);
}

// A new role gets a row of 0 for every selection of the catalogue, in its order.
void TOne_RoleF::addMissingRows()
{
    // The walk is over HelpQ, so the moves of RQ2 made by locateRow do no harm to it. Rows already
    // there, such as those CopyRole added, are kept.
    for (HelpQ->first(); !HelpQ->eof(); HelpQ->next()) {
        const int selID = HelpQ->fieldByName(u"SEL_ID"_s).asInteger();
        if (locateRow(selID))
            continue;
        RQ2->append();
        // The row's key and role ID are provisional here; Fill_KBMRec puts the role's final ID in
        // before the rows are sent.
        RQ2->fieldByName(u"RSE_ID"_s).setInteger(Appl_Info ? Appl_Info->Appl_NextNeg_ID() : -1);
        RQ2->fieldByName(u"RSE_ROLE_ID"_s).setInteger(rec_id.toInt());
        RQ2->fieldByName(u"RSE_SEL_ID"_s).setInteger(selID);
        for (const char *field : {"RSE_I_QUERY", "RSE_I_INSERT", "RSE_I_UPDATE", "RSE_I_DELETE"})
            RQ2->fieldByName(QString::fromLatin1(field)).setInteger(0);
        RQ2->post();
    }
}

// Gives 1 when both sets are ready to be sent, 0 when no ID was given or the post failed, and
// InvalidDateResult for an empty name. The name is checked first, while neither set has been
// touched.
int TOne_RoleF::Fill_KBMRec()
{
    const QString name = role_NAME->text().trimmed();
    if (name.isEmpty()) {
        OxalMessageDlg(u"Απόπειρα Καταγραφής κενού πεδίου ενώ απαιτείται η συμπλήρωση του!"_s, mkStop,
                       {OxalCap_Cancel}, 1);
        role_NAME->setFocus();
        return InvalidDateResult;
    }
    // Edits still open in a cell are ended before valuesFromGrids reads the arrays.
    for (TOxalRightsGrid *grid : Grids())
        grid->EndEditing();
    const TRecordRow row = Edit_RecordRow(u"GEN_ROL_ID"_s, u"ROLE_ID"_s);
    if (row == TRecordRow::NoID)
        return 0; // nothing is sent under a role the server did not number
    const int roleID = NewWritten_ID.toInt();
    const int user = User_Info ? User_Info->User_id : 0;
    if (row == TRecordRow::Appended)
        RQ->fieldByName(u"ROLE_USER_INS"_s).setInteger(user);
    // Must come before valuesFromGrids, because setRowValues writes only to rows that exist.
    if (open_mode == ModeNew)
        addMissingRows();
    valuesFromGrids();
    RQ->fieldByName(u"ROLE_NAME"_s).setString(name);
    RQ->fieldByName(u"ROLE_UNAME"_s).setString(Uni_UpperCase(name));
    RQ->fieldByName(u"ROLE_DESCR"_s).setString(DescrEd->toPlainText());
    RQ->fieldByName(u"ROLE_USER_UPD"_s).setInteger(user);
    fieldsFromGrids();
    RQ->fieldByName(u"ROLE_ENTYPES_RESTRICTED"_s).setString(EnTypesPage->Lines());
    if (!RQ->post())
        return 0;
    // Rows made for a new role still carry its temporary key: with key -5 and new ID 42, each
    // row's -5 becomes 42. For a stored role the IDs already agree and no row is touched.
    for (RQ2->first(); !RQ2->eof(); RQ2->next()) {
        if (RQ2->fieldByName(u"RSE_ROLE_ID"_s).asInteger() != roleID) {
            RQ2->edit();
            RQ2->fieldByName(u"RSE_ROLE_ID"_s).setInteger(roleID);
            RQ2->post();
        }
    }
    return 1;
}

void TOne_RoleF::DoStoreRecLExecute()
{
    // Anything below 1 in Update_res means that the record is not ready, and nothing is sent.
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res < 1)
        return;
    // Read before Store_Rec, since storeSucceeded needs to know what the card was when the store
    // began.
    const bool wasNew = open_mode == ModeNew;
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_ROLES"_s, u"ROLE_"_s);
    // RQ2 reads through a join, but its RSE_ fields belong to T_ROLE_SELECTIONS, the one table its
    // rows are written to.
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ2, u"T_ROLE_SELECTIONS"_s, u"RSE_"_s);
    // Has the form of StoredCaption, but with NewWritten_ID, the ID the rows were given, in place
    // of rec_id.
    const QString caption = u"Κάρτα Ρόλου: [%1] %2"_s.arg(NewWritten_ID.toInt()).arg(role_NAME->text().trimmed());
    if (Store_Rec({RQ, RQ2}, caption, true))
        storeSucceeded(wasNew);
}

// The rows read again under the stored ID; an open roles list and the
// logged-in user's own rights follow at once.
void TOne_RoleF::storeSucceeded(bool wasNew)
{
    // The statements are built again because they hold the role ID as text. RQ2 is then closed and
    // reopened, so that the stored rows with their real keys take the place of those posted under
    // provisional ones.
    ReadPrepared = false;
    Prepare_Read();
    ReadPrepared = true;
    RQ2->close();
    RQ2->OxalOpen();
    valuesIntoGrids();
    if (wasNew)
        Update_Caption();
    if (auto *list = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_AllRoles, 0)))
        list->DoReadDataLExecute();
    if (User_Info && User_Info->User_Role == rec_id.toInt()) {
        if (TVellGlobF *globals = Vell_GlobalsForm())
            Vell_ReLoad_CurrUser(*globals, *DataModule(), *User_Info, false, false);
    }
}

void TOne_RoleF::DoEnterEditLExecute()
{
    if (!EnterEditMode())
        return;
    role_NAME->setFocus();
}

// The description is made read-only and not disabled, so a long text can still be scrolled and
// selected on a locked card.
void TOne_RoleF::LockFields(bool Lock)
{
    role_NAME->setEnabled(!Lock);
    CopyRoleL->setEnabled(!Lock);
    EnTypesPage->SetLocked(Lock);
    DescrEd->setReadOnly(Lock);
    RestrictNoActAntiOn->setEnabled(!Lock);
    DaysEd->setEnabled(!Lock);
    for (TOxalRightsGrid *grid : Grids())
        grid->SetEditing(!Lock);
}

// The reserved role goes never, whatever its users.
bool TOne_RoleF::IsDeletionPermitted()
{
    if (rec_id.toInt() == ReservedRole) {
        OxalMessageDlg(u"Ο συγκεκριμένος Ρόλος είναι δεσμευμένος από το σύστημα\rκαι δεν επιτρέπεται η διαγραφή του!"_s,
                       mkInformation, {OxalCap_Cancel}, 1);
        return false;
    }
    // A query of its own, so the card's sets keep their rows and positions while the role's users
    // are counted.
    TOxalKbmClientQuery count;
    DataModule()->Assign_Queries({&count});
    count.setSQL(u"select count(USR_ID) from T_USERS where USR_ROLE=%1"_s.arg(rec_id.toInt()));
    count.OxalOpen();
    const int users = count.isEmpty() ? 0 : count.valueAt(0, 0).toInt();
    if (users == 0)
        return true;
    OxalMessageDlg(u"Δεν επιτρέπεται η διαγγραφή τού Ρόλου:<br><b>%D</b>Χειριστές είναι ανατεθειμένοι σε αυτόν!"_s
                       .replace(u"%D"_s, QString::number(users)),
                   mkWarning, {OxalCap_Cancel}, 1);
    return false;
}

int TOne_RoleF::TryDeletion()
{
    // The row is deleted in the local set first and the deletion then sent; just RQ is handed
    // over, and the rows of RQ2 take no part in the call.
    RQ->deleteRecord();
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_ROLES"_s, u"ROLE_"_s);
    if (!DataModule()->SmartResolve_WOrigin({RQ})) {
        // The stored row back under the card, which stays open as it is.
        RQ->OxalOpen();
        return 0;
    }
    Deleted = true;
    if (auto *list = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_AllRoles, 0)))
        list->DoReadDataLExecute();
    return 1;
}

void TOne_RoleF::FormClose(TOxalCloseAction &Action)
{
    // A card closed before its first fill has no columns yet, and storing then would replace the
    // saved layout with nothing useful.
    if (m_gridsFilled)
        EnTypesPage->StoreLayout(LayoutFile);
    TVell_OneRecF::FormClose(Action);
}

void TOne_RoleF::CopyRoleLExecute()
{
    // Only opens the choice; the role picked comes back through CallBack.
    Vell_SelectRole(this, {});
}

void TOne_RoleF::CallBack(TOxalFormF *W, int What, void *P)
{
    // What tells which picker answered. The picked ID lies in Var_Arr[0], and for a role its name
    // in Var_Arr[1].
    TVell_OneRecF::CallBack(W, What, P);
    if (What == VellKind_GetRole && Appl_Info)
        CopyRole(Appl_Info->Var_Arr[0].toInt(), Appl_Info->Var_Arr[1].toString());
    else if (What == TGetEnTypeF::WindowKind && Appl_Info)
        EnTypesPage->AddPicked(Appl_Info->Var_Arr[0].toInt());
}

// Replaces the rights on the card with those of another role; the name, the description and the
// action types stay the card's own. Only the card's local sets and grids change, and the database
// follows when the card is stored.
void TOne_RoleF::CopyRole(int sourceRole, const QString &sourceName)
{
    // The answer is the number of the button, so 2 is Yes; every other answer leaves the card as
    // it was.
    if (OxalMessageDlg(u"Είσθε σίγουροι ότι θέλετε την αντικατάσταση\rτων όποιων ρυθμίσεων με αυτές του ρόλου: "_s
                           + sourceName + u"; "_s,
                       mkQuestion, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1) != 2)
        return;
    TOxalKbmClientQuery texts;
    TOxalKbmClientQuery rows;
    DataModule()->Assign_Queries({&texts, &rows});
    texts.setSQL(u"select ROLE_RESTRICTED,ROLE_DEFFLDS_RESTRICTED from T_ROLES where ROLE_ID=%1"_s.arg(sourceRole));
    rows.setSQL(u"select * from t_role_selections where rse_role_id=%1"_s.arg(sourceRole));
    DataModule()->GetMulti({&texts, &rows});
    for (TOxalRightsGrid *grid : Grids())
        grid->EndEditing();
    // All rows go to 0 first, so a selection that the source role lacks ends at 0 and not at its
    // former value. setRowValues locates the row the loop stands on, so the walk goes on
    // undisturbed as long as a selection has one row.
    for (RQ2->first(); !RQ2->eof(); RQ2->next())
        setRowValues(RQ2->fieldByName(u"RSE_SEL_ID"_s).asInteger(), {0, 0, 0, 0});
    for (rows.first(); !rows.eof(); rows.next()) {
        const int selID = rows.fieldByName(u"RSE_SEL_ID"_s).asInteger();
        // On a new role RQ2 may still be empty; each selection then gets its row here, because
        // setRowValues would otherwise drop the values.
        if (!locateRow(selID)) {
            RQ2->append();
            RQ2->fieldByName(u"RSE_ID"_s).setInteger(Appl_Info ? Appl_Info->Appl_NextNeg_ID() : -1);
            RQ2->fieldByName(u"RSE_SEL_ID"_s).setInteger(selID);
            RQ2->fieldByName(u"RSE_ROLE_ID"_s).setInteger(rec_id.toInt());
            RQ2->post();
        }
        setRowValues(selID, {rows.fieldByName(u"RSE_I_QUERY"_s).asInteger(), rows.fieldByName(u"RSE_I_INSERT"_s).asInteger(),
                             rows.fieldByName(u"RSE_I_UPDATE"_s).asInteger(), rows.fieldByName(u"RSE_I_DELETE"_s).asInteger()});
    }
    // The order matters: valuesIntoGrids also fills the field grids from RQ, the card's own texts,
    // so the source's texts must be laid over them afterwards. The repaint it asked for runs only
    // later, and shows the final values.
    valuesIntoGrids();
    if (!texts.isEmpty())
        fieldsIntoGrids(texts.fieldByName(u"ROLE_RESTRICTED"_s).asString(),
                        texts.fieldByName(u"ROLE_DEFFLDS_RESTRICTED"_s).asString());
    Field_Edited(this);
}

void Vell_OpenRoleCard(int RoleID)
{
    // Each new role is a card of its own, under a temporary key.
    if (RoleID == TVell_OneRecF::NewRecordID && Appl_Info)
        RoleID = Appl_Info->Appl_NextNeg_ID();
    TOxalFormF *open = nullptr;
    // Cards are told apart by role ID, so a role already open comes forward instead of getting a
    // second card.
    if (ShowOpenWindow(TOne_RoleF::WindowKind, RoleID, open))
        return;
    if (TOne_RoleF *card = TVell_OneRecF::CreateMDIRec<TOne_RoleF>(TOne_RoleF::WindowKind, RoleID)) {
        card->show();
        card->BringToFront();
        card->role_NAME->setFocus();
    }
}
