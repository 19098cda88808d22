/*
 * Builds the rows of the rights grids from the catalogue and field datasets and writes edited
 * field rights back. A grid goes through the functions in order: Vell_PrepareRightsGrid sets its
 * columns, heading row and handlers, a fill function adds elements to RightsArr, and
 * Vell_LinkRightsGrid gives each element a visible row. After editing, the two FromGrid functions
 * carry the values into the datasets. The Attr bits set while filling come back in the colour
 * handler.
 */
#include "Vell_CatalogueGrids.h"

#include "Vell_RightsModel.h"

#include <OxalRightsGrid.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_ControlColors.h>
#include <Oxal_NumEdit.h>
#include <VellGlobals.h>
#include <Vell_Fields.h>

#include <QCheckBox>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int feesSelection = 100003;
constexpr TColor oddRowColor = 0xD5FDFC;
constexpr TColor moduleColor = 0x000080;
constexpr TColor unusedColor = 0x919191;
constexpr TColor cellLinesColor = 0xFEE9C2;

QString limitsSection(int selID)
{
    // The hundreds digit of the ID picks the heading: for 20145, 20145 / 100 is 201 and 201 % 10
    // is 1, so it falls under actions. Digits other than 0 and 1 share the last heading.
    switch ((selID / 100) % 10) {
    case 0: return u"...Υποθέσεων"_s;
    case 1: return u"...Ενεργειών Υποθέσεων"_s;
    }
    return u"...Συναλλασσομένων"_s;
}

QString standardTableCaption(const QString &table)
{
    if (table == u"CASE"_s)
        return u"Υποθέσεις"_s;
    if (table == u"CUST"_s)
        return u"Πελάτες"_s;
    if (table == u"ANTI"_s)
        return u"Αντίδικοι"_s;
    return u"???"_s;
}

} // namespace

void Vell_FillCatalogueGrids(TOxalDataSet &catalogue, const TVell_CatalogueGrids &grids, bool fieldLabels)
{
    // No ID of 0 or above gives -1 when divided by 100, so the first limits row opens a section.
    int limitsGroup = -1;
    for (catalogue.first(); !catalogue.eof(); catalogue.next()) {
        const int id = catalogue.fieldByName(u"SEL_ID"_s).asInteger();
        const QString code = catalogue.fieldByName(u"SEL_KOD"_s).asString();
        const QString type = catalogue.fieldByName(u"SEL_TYPE"_s).asString().toUpper();
        QString descr = catalogue.fieldByName(u"SEL_DESCR"_s).asString();
        // Bit 2 marks codes that begin or end with X in either case; the colour handler paints
        // such rows in moduleColor.
        const int attr = code.startsWith(u'X', Qt::CaseInsensitive) || code.endsWith(u'X', Qt::CaseInsensitive) ? 2 : 0;
        if (type == u"T"_s) {
            grids.tables->AddTableRights(id, descr, attr);
        } else if (type == u"S"_s) {
            if (fieldLabels && Vell_IsUserCategoryTable(id))
                descr = Get_UserDefName(id);
            // Bit 1 marks a category that is not in use. It adds up with bit 2, so an unused row
            // with an X code gets 3.
            grids.secondaries->AddTableRights(id, descr, attr + (Vell_UserCategoryInUse(id) ? 0 : 1));
        } else if (type == u"Q"_s) {
            // A heading is added whenever the group differs from that of the previous limits row:
            // 20110 and 20120 share group 201, and 20201 opens the next. This relies on the
            // catalogue order, since a group that returns later gets its heading again.
            if (id / 100 != limitsGroup) {
                limitsGroup = id / 100;
                grids.limits->AddSection(limitsSection(id), 0);
            }
            grids.limits->AddMaxRecsRow(id, descr, attr);
        } else if (id == feesSelection) {
            // Stands before the test for type F, which would otherwise turn a fees row of that
            // type into a plain check box instead of a choice from grids.fees.
            grids.functions->AddSingleColSelection(id, rdtList, attr, nullptr, grids.fees, descr);
        } else if (type == u"F"_s) {
            grids.functions->AddSingleColSelection(id, rdtCheckBox, attr, nullptr, nullptr, descr);
        }
    }
}

void Vell_LinkRightsGrid(TOxalRightsGrid *grid, bool limits)
{
    // One row more than the elements, because row 0 holds the captions: 3 elements make 4 rows,
    // with element 0 in row 1 and element 2 in row 3. Elements added after this call have no row
    // until it runs again.
    grid->setRowCount(grid->RightsArrUsedCount() + 1);
    for (int i = 0; i < grid->RightsArrUsedCount(); ++i) {
        grid->Right_LinkToRow(i, i + 1);
        grid->Oxal_PrepDisp_ARightElem(i);
    }
    if (limits) {
        grid->setColumnWidth(3, 60);
        grid->setColumnWidth(4, 60);
    } else {
        grid->AdjustColWidths();
    }
}

void Vell_PrepareRightsGrid(TOxalRightsGrid *grid, const QStringList &captions, int descrWidth, bool showID,
                            bool differ, const std::function<void(TOxalRightsGrid *)> &changed)
{
    grid->UseDifferColor = differ;
    grid->ColorOdd = oddRowColor;
    grid->TrapChanges = true;
    // The columns have to exist before their widths and visibility are set. The settings below
    // reach column 2, so at least three captions are expected.
    grid->setColumnCount(int(captions.size()));
    grid->setColumnWidth(0, 16);
    grid->setColumnWidth(1, 40);
    grid->setColumnHidden(1, !showID);
    grid->setColumnWidth(2, descrWidth);
    grid->setStyleSheet(u"QTableView { gridline-color: %1; }"_s.arg(Oxal_ToQColor(cellLinesColor).name()));
    if (const TVellGlobF *globals = Vell_GlobalsForm())
        grid->SetChangedImage(globals->ChangedPicture);
    // The ID and the description are the element's name, not a value.
    grid->OnSelectCell = [](TOxalRightsGrid *, int col, int) { return col != 1 && col != 2; };
    // Bit 2 is tested first, so an element with both bits (Attr 3) is shown in moduleColor. With
    // neither bit the colours stay as they came in.
    grid->OnChangeColors = [](TOxalRightsGrid *sender, qint32, TColor &descr, TColor &id, int idx) {
        const int attr = sender->RightsArr.at(idx).Attr;
        if (attr & 2)
            descr = id = moduleColor;
        else if (attr & 1)
            descr = id = unusedColor;
    };
    // The callback is captured by copy because the handler runs long after the reference parameter
    // has gone.
    grid->OnRightChanged = [changed](TOxalRightsGrid *sender, qint32, const QString &) { changed(sender); };
    // Leaves only the caption row, so this has to run before Vell_LinkRightsGrid and not after it.
    // The grid takes ownership of the items.
    grid->setRowCount(1);
    for (int col = 0; col < captions.size(); ++col)
        grid->setItem(0, col, new QTableWidgetItem(captions.at(col)));
}

TVell_AccessLists::TVell_AccessLists()
{
    // Filled at construction, so Vell_FillDeptGrid can hand the lists to a grid straight away.
    Vell_Fill_AccessOptionItems(casesByDept, casesByHandler, casesByStatus, actions, customers, opponents, contacts);
}

// The result points into Vell_CaseAccessRows and is not to be deleted; it is null for an ID
// without a row there, so callers must test it.
const TVell_CaseAccessRow *Vell_CaseAccessRow(int id)
{
    for (const TVell_CaseAccessRow &row : Vell_CaseAccessRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

void Vell_FillDeptGrid(TOxalRightsGrid *grid, TVell_AccessLists &lists)
{
    grid->AddSection(u"...σε Υποθέσεις"_s, 0);
    grid->AddSingleColSelection(10001, rdtList, 0, nullptr, &lists.casesByDept, u"Βάσει Τμήματος"_s);
    grid->AddSingleColSelection(10002, rdtList, 0, nullptr, &lists.casesByHandler, u"Βάσει Χειριστή Υπόθεσης"_s);
    grid->AddSingleColSelection(10003, rdtList, 0, nullptr, &lists.casesByStatus, u"Βάσει Κατάστασης"_s);
    grid->AddSection(u"...σε Ενέργειες"_s, 0);
    grid->AddSingleColSelection(150002, rdtList, 0, nullptr, &lists.actions, u"Προσβασιμότητα σε"_s);
    grid->AddSection(u"...σε Συναλλασσόμενους"_s, 0);
    grid->AddSingleColSelection(150101, rdtList, 0, nullptr, &lists.customers, u"Πελάτες"_s);
    grid->AddSingleColSelection(150102, rdtList, 0, nullptr, &lists.opponents, u"Αντιδίκους"_s);
    // A multi-option row takes its list in the fourth argument, where the rdtList rows pass null,
    // and leaves the fifth null.
    grid->AddSingleColSelection(150109, rdtMultiOption, 0, &lists.contacts, nullptr, u"Επαφές"_s);
}

void Vell_StdFieldsFromGrid(const TOxalRightsGrid &grid, TOxalDataSet &standardFields, const QString &prefix)
{
    for (const TRightsElemCtl &element : std::as_const(grid.RightsArr).first(grid.RightsArrUsedCount())) {
        // The key is the "table.field" text made in Vell_FillFieldGrids: "CASE.ABC" splits into
        // CASE and ABC. Using value() gives an empty part when one is lacking, so such an element
        // is simply not located and is skipped.
        const QStringList key = element.SelStrID.split(u'.');
        if (element.RowType == rrtSection
            || !standardFields.locate(u"FLD_TABLE;FLD_NAME"_s, {key.value(0), key.value(1)}))
            continue;
        standardFields.edit();
        // The prefix selects the pair of columns: with prefix P the values go to P_SHOW and
        // P_EDIT, value 0 being show and value 1 edit.
        standardFields.fieldByName(prefix + u"_SHOW"_s).setInteger(element.Values[0]);
        standardFields.fieldByName(prefix + u"_EDIT"_s).setInteger(element.Values[1]);
        standardFields.post();
    }
}

void Vell_UserFieldsFromGrid(const TOxalRightsGrid &grid, TOxalDataSet &userFields)
{
    for (const TRightsElemCtl &element : std::as_const(grid.RightsArr).first(grid.RightsArrUsedCount())) {
        // User fields are found by their number, not by a text key. A field no longer in the
        // dataset is skipped before edit, so no other row is overwritten.
        if (element.RowType == rrtSection || !userFields.locate(u"UL_ID"_s, element.SelIntID))
            continue;
        userFields.edit();
        userFields.fieldByName(u"UL_PERMIT_SHOW"_s).setInteger(element.Values[0]);
        userFields.fieldByName(u"UL_PERMIT_EDIT"_s).setInteger(element.Values[1]);
        userFields.fieldByName(u"UL_PERMIT_REQ"_s).setInteger(element.Values[2]);
        userFields.post();
    }
}

void Vell_FillFieldGrids(TOxalRightsGrid *standardGrid, TOxalDataSet &standardFields, TOxalRightsGrid *userGrid,
                         TOxalDataSet &userFields)
{
    // One heading per table, whatever order the office listed its fields in.
    QStringList tables;
    for (standardFields.first(); !standardFields.eof(); standardFields.next())
        if (const QString table = standardFields.fieldByName(u"FLD_TABLE"_s).asString(); !tables.contains(table))
            tables << table;
    // The dataset is walked once more for each table, and the sections follow the order of first
    // appearance: rows for CASE, CUST, CASE give two sections, with both CASE fields in the first.
    for (const QString &table : std::as_const(tables)) {
        standardGrid->AddSection(u"Πίνακας: "_s + standardTableCaption(table), 0);
        for (standardFields.first(); !standardFields.eof(); standardFields.next()) {
            if (standardFields.fieldByName(u"FLD_TABLE"_s).asString() != table)
                continue;
            const QString field = standardFields.fieldByName(u"FLD_NAME"_s).asString();
            // Standard fields have no number here, hence the ID 0; the "table.field" text is their
            // only key. Its form must stay in step with the split in Vell_StdFieldsFromGrid.
            standardGrid->AddFieldRights(0, standardFields.fieldByName(u"FLD_DESCR"_s).asString(), 0,
                                         table + u'.' + field);
        }
    }
    // With the user fields closed, only the standard grid is filled.
    if (!userFields.isActive())
        return;
    QString group;
    for (userFields.first(); !userFields.eof(); userFields.next()) {
        const int id = userFields.fieldByName(u"UL_ID"_s).asInteger();
        // Unlike the standard fields, these are grouped by a change of table from row to row, so
        // the dataset has to come sorted by table for each heading to appear once.
        if (Get_Usrtable(id) != group) {
            group = Get_Usrtable(id);
            userGrid->AddSection(u"Πίνακας: "_s + group, 0);
        }
        const bool used = userFields.fieldByName(u"UL_USED"_s).asString() == u"+"_s;
        // An unused field stays in the grid with Attr 1, which the colour handler shows in
        // unusedColor.
        userGrid->AddFieldReqRights(id, userFields.fieldByName(u"UL_Descr"_s).asString(), used ? 0 : 1, {});
    }
}

// The page owns the two controls, which are handed back through the reference parameters. The
// layout is returned without a parent, so the caller has to add it to the page's own layout.
QHBoxLayout *Vell_NewInactivityLimit(QWidget *page, QCheckBox *&box, TOxalNumEdit *&days)
{
    auto *limit = new QHBoxLayout;
    box = new QCheckBox(u"Περιορισμός Πρόσβασης σε Αντιδίκους χωρίς Ενεργείς Υποθέσεις άνω των # ημερών:"_s, page);
    box->setObjectName(u"RestrictNoActAntiOn"_s);
    days = new TOxalNumEdit(page);
    days->setObjectName(u"DaysEd"_s);
    // Whole days from 0 to 99999.
    days->SetDecimals(0);
    days->SetMinValue(0);
    days->SetMaxValue(99999);
    limit->addWidget(box);
    limit->addWidget(days);
    limit->addStretch(1);
    return limit;
}
