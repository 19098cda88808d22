/*
 * Builds and fills the three criteria grids of the complex case search, for cases, customers and
 * opponents. Init_Grids loads the value lists, adds the criteria and gives each one the next free
 * row counted in m_rows, with headings taking rows of their own. A picked category comes back
 * through Show_CategoryAnswer, which works out the grid and the criterion from the window kind,
 * corrects a department to one the user may access, and has Show_PickedInRow activate the row.
 * Base_Init sets the captions, the settings names and the department badge. Finish_Grids ends the
 * editing that Init_Grids switched on.
 */
#include "Vell_BaseGetYpothF.h"

#include <OxalCrCell.h>
#include <OxalCrGrid.h>
#include <Oxal_MainFormF.h>
#include <Oxal_ApplLib.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int ypothCritGridRowHeight = 17;
constexpr int ypothCritGridCaptionWidth = 172;
// A category answer arrives as this base plus the list number or field ID, so 21305 is customer
// field 1305.
constexpr int ypothCategoryAnswerBase = 20000;
const QString ypothDeptCorrectedText = u"H επιλογή σας σχετικά με το Κριτήριο Αναζήτησης «Τμήμα»\r"
                                  "διορθώθηκε ώστε να αντανακλά τα δικαιώματα πρόσβασής σας!"_s;

bool ypothCategoryAnswerOfUserField(int windowKind, int low, int high)
{
    return windowKind >= low && windowKind <= high;
}

} // namespace

// The pages are created without a parent and pass to the tab widget in addTab. The badge label
// starts with its text and colours; Base_Init decides whether it is shown.
TVell_BaseGetYpothF::TVell_BaseGetYpothF(QWidget *parent)
    : TVell_FormF(parent)
    , Shape1(new QLabel(this))
    , PG(new QTabWidget(this))
    , CasePage(new QWidget)
    , CustPage(new QWidget)
    , AntiPage(new QWidget)
{
    Shape1->setText(u"Τμήμα"_s);
    Shape1->setStyleSheet(u"QLabel { background: #c00000; color: white; padding: 1px 4px; }"_s);
    PG->addTab(CasePage, u"Υποθέσεων"_s);
    PG->addTab(CustPage, u"Πελατών"_s);
    PG->addTab(AntiPage, u"Αντιδίκων"_s);
    CaseGr = makeGrid(CasePage);
    CustGr = makeGrid(CustPage);
    AntiGr = makeGrid(AntiPage);
}

TVell_BaseGetYpothF::~TVell_BaseGetYpothF() = default;

// The page owns the hidden widget, the grid and the layout through Qt parenting, so none of them
// is deleted by hand. The hidden widget stays out of the layout and takes no space.
TOxalCrGrid *TVell_BaseGetYpothF::makeGrid(QWidget *page)
{
    auto *hidden = new QWidget(page);
    hidden->hide();
    auto *grid = new TOxalCrGrid(page);
    grid->HiddenWinControl = hidden;
    grid->PeriodPopupMenu = Oxal_MainPeriodMenu();
    grid->verticalHeader()->setDefaultSectionSize(ypothCritGridRowHeight);
    grid->horizontalHeader()->resizeSection(1, ypothCritGridCaptionWidth);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

void TVell_BaseGetYpothF::Base_Init()
{
    // With no application info available the settings file name stays as it was, instead of a null
    // pointer being followed.
    if (Appl_Info && Appl_Info->FilesInfo)
        DefSettings_FName = Appl_Info->FilesInfo->Private_Path + u"Select_Cases.dat"_s;
    IniSection = u"SELECT_CASES_COMPLEX"_s;
    bool_LocalIni = true;
    SetBasCaption(u"Επιλογή / Αναζήτηση Υποθέσεων (Σύνθετη)"_s);
    // The flag drives the badge only in this method; Checked_Dept asks for the restriction again
    // each time it runs.
    Criterio_Dept = Vell_IsDeptRestricted_Cases();
    Shape1->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\r\nελήφθη επιπλέον υπόψη και το τμήμα που ανήκετε "
                       "τόσο εσείς\r\nόσο και κάθε υπόθεση."_s);
    Shape1->setVisible(Criterio_Dept);
}

// Every list is cleared first, so a second call does not double the entries. The criteria receive
// the addresses of these members, so the lists must live as long as the grids use them.
void TVell_BaseGetYpothF::fillItemLists()
{
    YpStatusList.Clear();
    // The status code is stored as the object value, and its text is looked up from the same code.
    for (const int status : {0, 1910, 1960, 1980})
        YpStatusList.AddObject(Get_VC_Descr(status), status);
    YesNoListExt.Clear();
    YesNoListExt.AddObject(u"Ναί"_s, 1);
    YesNoListExt.AddObject(u"Όχι"_s, 0);
    // The value 2 keeps an unfilled field apart from a plain no, which is 0.
    YesNoListExt.AddObject(u"Μη Συμπληρωμένο"_s, 2);
    // Position and value differ on purpose of the display order: the first entry has value 2, the
    // second 0, the third 1 and the last 3. Read the object value, not the position in the list.
    const auto kinds = [](TOxalStrings &list, const QString &person) {
        list.Clear();
        list.AddObject(person, 2);
        list.AddObject(person + u" (Βασικός)"_s, 0);
        list.AddObject(person + u" (Δευτερεύων)"_s, 1);
        list.AddObject(u"Συσχέτιση μέ"_s, 3);
    };
    kinds(CustList, u"Πελάτης"_s);
    kinds(AntiList, u"Αντίδικος"_s);
    // Numbered differently from the person lists: 0 stands for either role here, whereas there it
    // is the main one.
    UserList.Clear();
    UserList.AddObject(u"Ανεξάρτητα"_s, 0);
    UserList.AddObject(u"Βασικός"_s, 1);
    UserList.AddObject(u"Δευτερεύων"_s, 2);
}

// All three grids are emptied and given GridRoom rows before anything is added, since addHeading
// and addRow write straight into existing rows. Only after the last row is the surplus cut off.
void TVell_BaseGetYpothF::Init_Grids()
{
    fillItemLists();
    for (TOxalCrGrid *grid : {CaseGr, CustGr, AntiGr}) {
        grid->Criteria_SetSize(GridRoom);
        grid->LinkTable_SetSize(GridRoom);
        grid->Criteria_Clear();
        grid->LinkTable_Clear();
        grid->setRowCount(GridRoom);
        // The counter holds the next free row. It must return to zero together with the clearing,
        // or a repeated call would continue below the old rows.
        m_rows[grid] = 0;
        addHeading(grid, u"Βασικά Πεδία"_s);
    }
    addCaseRows();
    addCustRows();
    addAntiRows();
    for (TOxalCrGrid *grid : {CaseGr, CustGr, AntiGr}) {
        grid->setRowCount(m_rows.value(grid));
        grid->TrapChanges = true;
    }
}

// The current cell is given up while TrapChanges is still on, and the flag that Init_Grids set is
// cleared after that.
void TVell_BaseGetYpothF::Finish_Grids()
{
    for (TOxalCrGrid *grid : {CaseGr, CustGr, AntiGr}) {
        grid->setCurrentCell(-1, -1);
        grid->TrapChanges = false;
    }
}

// A full grid drops the heading silently and leaves the counter alone.
void TVell_BaseGetYpothF::addHeading(TOxalCrGrid *grid, const QString &text)
{
    const int row = m_rows.value(grid);
    if (row >= GridRoom)
        return;
    grid->setSpan(row, 0, 1, grid->columnCount());
    grid->Cell(0, row)->setText(text);
    m_rows[grid] = row + 1;
}

// Takes the index straight from a Criterio_Add call, so a failed add, with a negative index,
// passes through without using a row. When the grid is full the criterion still exists but has no
// row, and the same index is returned; the result therefore does not tell whether a row was
// assigned.
int TVell_BaseGetYpothF::addRow(TOxalCrGrid *grid, int idx)
{
    const int row = m_rows.value(grid);
    if (idx < 0 || row >= GridRoom)
        return idx;
    // Headings use rows too, so the row is ahead of the index: the first criterion, index 0, lands
    // on row 1.
    grid->Cell(1, row)->setText(grid->CritArr.at(idx).Descr);
    grid->Criterio_LinkToRow(idx, row);
    grid->Oxal_PrepDisp_ACritElem(idx);
    m_rows[grid] = row + 1;
    return idx;
}

// The handler gets a key instead of an index. Built-in lists pass their name, while user fields
// pass an empty `strID` and get their number as text, 1305 becoming "1305"; currentIndex resolves
// both forms. The criterion itself is added with `strID` as given.
int TVell_BaseGetYpothF::addCategory(TOxalCrGrid *grid, int list, const QString &caption, const QString &strID)
{
    const QString key = strID.isEmpty() ? QString::number(list) : strID;
    return addRow(grid, grid->Criterio_AddBitBtn(list, crtBitBtn, caption,
                                                 [this, grid, key](QObject *) { WhenVarCategClick(grid, key); }, strID,
                                                 nullptr));
}

// The order of these calls is the order on screen, because each addRow takes the next free row.
void TVell_BaseGetYpothF::addCaseRows()
{
    TOxalCrGrid *g = CaseGr;
    addRow(g, g->Criterio_AddS(0, crtInt, u"ID Υπόθεσης:"_s, u"YP_ID"_s));
    addRow(g, g->Criterio_AddS(0, crtStr, u"Κωδ.Φακέλου Α:"_s, u"YP_ARC1"_s));
    addRow(g, g->Criterio_AddS(0, crtStr, u"Κωδ.Φακέλου Β:"_s, u"YP_ARC2"_s));
    addRow(g, g->Criterio_Add(0, crtCheckCombo, u"Status Υπόθεσης:"_s, u"YP_STATUS"_s, {}, nullptr, &YpStatusList, {}));
    addRow(g, g->Criterio_AddS(0, crtDate, u"Ημερ.Έναρξης"_s, u"YP_BEGDATE"_s));
    addRow(g, g->Criterio_AddS(0, crtDate, u"Ημερ.Λήξης"_s, u"YP_ENDDATE"_s));
    addRow(g, g->Criterio_AddS(0, crtStr, u"Θέμα Υπόθεσης:"_s, u"YP_THEMA"_s));
    addCategory(g, ListCaseCateg, u"Βασική Κατηγορ/ση:"_s, u"YP_CATEG"_s);
    addCategory(g, ListDepts, u"Τμήμα Υπόθεσης:"_s, u"YP_PLACE"_s);
    addRow(g, g->Criterio_AddBitBtn(0, crtBitBtnWithKind, u"Πελάτης:"_s, [this](QObject *) { WhenCustomerClick(); },
                                    u"CUST__CRY_PERSON"_s, &CustList));
    addRow(g, g->Criterio_AddBitBtn(0, crtBitBtnWithKind, u"Αντίδικος:"_s, [this](QObject *) { WhenAntiClick(); },
                                    u"ANTI__CRY_PERSON"_s, &AntiList));
    // The name given to the handler, USER_OF_CASE, is not the key of the row, YP_USER; keep both
    // when changing either.
    addRow(g, g->Criterio_AddBitBtn(0, crtBitBtnWithKind, u"Χειριστής Δικηγ:"_s,
                                    [this](QObject *) { WhenUserClick(u"USER_OF_CASE"_s, u"Χειριστής Δικηγ:"_s); },
                                    u"YP_USER"_s, &UserList));
    addRow(g, g->Criterio_AddS(0, crtStr, u"Χαρακτ/σμός Χειριστή:"_s, u"USER__CRY_KINDDESCR"_s));
    addRow(g, g->Criterio_AddBitBtn(0, crtBitBtn, u"Δικαστήριο:"_s, [this](QObject *) { WhenDikastClick(); },
                                    u"YP_DIKAST"_s, nullptr));
    addCategory(g, ListCourtLevels, u"Επίπεδο Δικαστηρίου:"_s, u"MPL_LEVEL"_s);
    addCategory(g, ListAreas, u"Περιοχή Δικαστηρίου:"_s, u"MPL_COUNTRY"_s);
    addCategory(g, ListCustStatus, u"Ιδιότητα Πελάτου:"_s, u"YP_CUSTST"_s);
    // This row and the next share one handler and differ in the window kind they pass, 155 or 152.
    addRow(g, g->Criterio_AddBitBtn(0, crtBitBtn, u"Εξωτ.Δικηγόρος:"_s, [this](QObject *) { WhenLspClick(155); },
                                    u"YP_EDIK"_s, nullptr));
    addRow(g, g->Criterio_AddBitBtn(0, crtBitBtn, u"Δικηγόρος Άλλης Πλευράς:"_s, [this](QObject *) { WhenLspClick(152); },
                                    u"YP_ADIK"_s, nullptr));
    addRow(g, g->Criterio_AddBitBtn(0, crtBitBtn, u"Set Υποθέσεων:"_s, [this](QObject *) { WhenCaseSetClick(); },
                                    u"CASE_RECSET"_s, nullptr));
    addRow(g, g->Criterio_AddS(0, crtStr, u"Παρατηρήσεις:"_s, u"YP_PARAT"_s));
    addRow(g, g->Criterio_AddS(0, crtStr, u"Εσωτ.Παρατηρήσεις:"_s, u"YP_INTERNMEMO"_s));
    addUserFieldRows(g, 10000);
    // Placed after the user fields so that the time stamps close the grid, and added even when the
    // office has no fields of its own.
    addHeading(g, u"Πρόσθετα"_s);
    addRow(g, g->Criterio_AddS(0, crtDateTime, u"Εισαγωγή"_s, u"YP_WHEN_INS"_s));
    addRow(g, g->Criterio_AddS(0, crtDateTime, u"Τελ.Τροπ/ση (Sql)"_s, u"YP_WHEN_UPD"_s));
    addRow(g, g->Criterio_AddS(0, crtDateTime, u"Τελ.Τροπ/ση (Εφαρμ)"_s, u"YP_WHEN_LUPD"_s));
}

void TVell_BaseGetYpothF::addCustRows()
{
    addCategory(CustGr, ListAreas, u"Περιοχή:"_s, u"CUST__PLACE"_s);
    addCategory(CustGr, ListProfessions, u"Επάγγελμα:"_s, u"CUST__EPAG"_s);
    addRow(CustGr, CustGr->Criterio_AddBitBtn(0, crtBitBtn, u"Τιμοκατάλογος:"_s,
                                              [this](QObject *) { WhenCustPriceListClick(); }, u"CUST__PRICELIST"_s,
                                              nullptr));
    // The group number picks the customers' fields; the opponents use 2000 and the cases 10000.
    addUserFieldRows(CustGr, 1000);
}

void TVell_BaseGetYpothF::addAntiRows()
{
    addCategory(AntiGr, ListAreas, u"Περιοχή:"_s, u"ANTI__PLACE"_s);
    addCategory(AntiGr, ListProfessions, u"Επάγγελμα:"_s, u"ANTI__EPAG"_s);
    addRow(AntiGr, AntiGr->Criterio_AddS(0, crtStr, u"Είδος Στοιχείου Collection:"_s, u"ANTI__COLL__STRTYPE"_s));
    addUserFieldRows(AntiGr, 2000);
}

// Only the fields in use, each type under its heading.
void TVell_BaseGetYpothF::addUserFieldRows(TOxalCrGrid *grid, int group)
{
    struct TTypeRows {
        int type;
        int crType;
        QString heading;
    };
    // Each number is an offset to the group: 10000 + 300 = 10300 asks for the category fields of
    // cases. The order here is the order of the sections on screen.
    const TTypeRows types[] = {{0, crtStr, u"Οριζόμενα Αλφαριθμητικά"_s},
                               {100, crtComboBox, u"Οριζόμενα Λογικά"_s},
                               {200, crtNum, u"Οριζόμενα Αριθμητικά"_s},
                               {300, crtBitBtn, u"Οριζόμενες Κατηγοριοποιήσεις"_s},
                               {400, crtDate, u"Οριζόμενα Ημερολογιακά"_s}};
    for (const TTypeRows &t : types) {
        TOxalStrings fields;
        Vell_FillUsrFieldList(fields, group + t.type, QString(), true, true);
        // A type without fields leaves no empty heading behind.
        if (fields.Count() > 0)
            addHeading(grid, t.heading);
        for (qsizetype i = 0; i < fields.Count(); ++i) {
            const int id = int(fields.Objects(i));
            const QString caption = Get_UserDefName(id) + u":"_s;
            // The empty key makes addCategory fall back to the field number for its handler.
            if (t.crType == crtBitBtn)
                addCategory(grid, id, caption, QString());
            else if (t.crType == crtComboBox)
                addRow(grid, grid->Criterio_AddCombo(id, crtComboBox, caption, QString(), &YesNoListExt, nullptr));
            else
                addRow(grid, grid->Criterio_AddS(id, t.crType, caption, QString()));
        }
    }
}

// Both tests are needed: a built-in row such as YP_PLACE carries a list number too, but its key is
// a name, so it fails the second test.
bool TVell_BaseGetYpothF::IsUserFieldCriterion(const TCritElemCtl &c)
{
    return c.IntID > 0 && c.StrID == QString::number(c.IntID);
}

// Text that reads as a whole number, such as "1305", is searched as an integer ID; "YP_PLACE" or
// an empty key is searched as a string key.
int TVell_BaseGetYpothF::currentIndex(TOxalCrGrid *grid, const QString &strID) const
{
    bool isNumber = false;
    const int id = strID.toInt(&isNumber);
    return isNumber ? grid->GetIndexByIntID(id) : grid->GetIndexByStrID(strID);
}

// A null grid or an index outside the used criteria is ignored without notice. Value, text and
// active flag are set before the row is redrawn and the active criteria are gathered, so both
// steps see the new pick.
void TVell_BaseGetYpothF::Show_PickedInRow(TOxalCrGrid *grid, int idx, int id, const QString &text)
{
    if (!grid || idx < 0 || idx >= grid->CritArrUsedCount())
        return;
    TCritElemCtl &c = grid->CritArr[idx];
    c.Int1 = id;
    c.DispValStr = text;
    c.IsAct = true;
    grid->Oxal_PrepDisp_ACritElem(idx);
    grid->Get_ActCriteria();
    grid->InvalidateGrid();
}

int TVell_BaseGetYpothF::Checked_Dept(int deptID, bool showMessage)
{
    // Without a restriction or a known user there is nothing to compare with, so the department is
    // returned unchanged.
    if (!Vell_IsDeptRestricted_Cases() || !User_Info)
        return deptID;
    int allowed = deptID;
    QString prefix;
    bool accessible = true;
    // `allowed` starts as the requested department and is passed in for the check to replace; it
    // is returned only when the check clears `accessible`.
    Vell_Check_DeptAccess(User_Info->User_DeptID, allowed, prefix, accessible);
    if (accessible)
        return deptID;
    // The flag governs the message alone; the replacement is returned either way.
    if (showMessage)
        OxalMessageDlgNoEsc(ypothDeptCorrectedText, mkInformation, {Oxal_MsgOKCaption()});
    return allowed;
}

// Areas are offered in all three grids and professions in two, so the grid that last asked
// decides, and it may still be null. Customer status, court level and department appear only among
// the case rows.
TOxalCrGrid *TVell_BaseGetYpothF::gridOfCategoryAnswer(int windowKind) const
{
    switch (windowKind) {
    case ypothCategoryAnswerBase + ListAreas: return LastAreaGrid;
    case ypothCategoryAnswerBase + ListProfessions: return LastEpagGrid;
    case ypothCategoryAnswerBase + ListCustStatus:
    case ypothCategoryAnswerBase + ListCourtLevels:
    case ypothCategoryAnswerBase + ListDepts: return CaseGr;
    default: break;
    }
    // Base, group and type added up: 20000 + 10000 + 300 = 30300. Both ends count, and the
    // customer and opponent ranges below start one higher, at 21301 and 22301.
    if (ypothCategoryAnswerOfUserField(windowKind, 30300, 30399))
        return CaseGr;
    if (ypothCategoryAnswerOfUserField(windowKind, 21301, 21399))
        return CustGr;
    if (ypothCategoryAnswerOfUserField(windowKind, 22301, 22399))
        return AntiGr;
    return nullptr;
}

// Returns false when no grid claims the window kind or the grid has no such criterion, so the
// caller can tell that nothing was shown.
bool TVell_BaseGetYpothF::Show_CategoryAnswer(int windowKind, int id)
{
    TOxalCrGrid *grid = gridOfCategoryAnswer(windowKind);
    if (!grid)
        return false;
    // Taking the base off gives back the integer ID used when the row was added: 22305 becomes
    // opponent field 2305.
    const int idx = grid->GetIndexByIntID(windowKind - ypothCategoryAnswerBase);
    if (idx < 0)
        return false;
    // Corrected before the row is filled, so the stored ID and the description shown both belong
    // to the permitted department.
    if (windowKind == ypothCategoryAnswerBase + ListDepts)
        id = Checked_Dept(id, true);
    Show_PickedInRow(grid, idx, id, Get_VC_FullDescr(id));
    return true;
}
