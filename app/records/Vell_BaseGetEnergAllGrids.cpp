// The rows of the four criteria grids, their headings, and the pickers their
// buttons open.
#include "Vell_BaseGetEnergAll.h"

#include "Vell_SelectRecSet.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Strings.h>
#include <OxalCrCell.h>
#include <OxalCrGrid.h>
#include <OxalGlobals.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QDateTime>
#include <QHeaderView>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// Sizes the criteria array and the link table of each grid; layOutRows doubles it for the time it
// needs spare rows for headings.
constexpr int gridCapacity = 150;
constexpr int rowHeight = 17;
constexpr int captionColumnMaxWidth = 150;
constexpr int personPickerFlags = 15;

// The user-field types in the order the grids show them, with their headings.
struct TUserFieldType {
    // Added to a grid's group number to ask for one type of field, so 1000 + 300 = 1300 asks for
    // the customers' category fields. headingBefore divides it by 100 to match the type digit of a
    // field ID, so offsets have to stay multiples of 100 below 1000.
    int offset;
    qint32 editor;
    const char16_t *heading;
};
constexpr TUserFieldType userFieldTypes[] = {
    {0, crtStr, u"Οριζόμενα Αλφαριθμητικά"},        {100, crtComboBox, u"Οριζόμενα Λογικά"},
    {200, crtNum, u"Οριζόμενα Αριθμητικά"},         {300, crtBitBtn, u"Οριζόμενες Κατηγοριοποιήσεις"},
    {400, crtDate, u"Οριζόμενα Ημερολογιακά"},
};

} // namespace

// The criterion is added with an empty handler because its index is known only afterwards; the
// real handler is then bound with that index captured by value. Criteria must therefore keep their
// positions once added, or a button would fill the wrong row. A negative index from the grid is
// returned as it came, with no handler bound. Passing `kinds` switches the editor to the button
// that also offers a kind list.
int TVell_BaseGetEnergAllF::addPicker(TOxalCrGrid *grid, int intID, const QString &rowKey, const QString &caption,
                                      const std::function<void(int idx)> &click, TOxalStrings *kinds)
{
    const int idx = grid->Criterio_AddBitBtn(intID, kinds ? crtBitBtnWithKind : crtBitBtn, caption, {}, rowKey, kinds);
    if (idx >= 0)
        grid->CritArr[idx].OnCriterioBtnClick = [click, idx](QObject *) { click(idx); };
    return idx;
}

// The list number is stored as the criterion's integer ID, and openCategoryPicker reads it back
// from there. Built-in lists and the office's own category fields can so share one handler.
int TVell_BaseGetEnergAllF::addCategory(TOxalCrGrid *grid, int list, const QString &rowKey, const QString &caption)
{
    return addPicker(grid, list, rowKey, caption, [this, grid](int idx) { openCategoryPicker(grid, idx); });
}

// The value lists come first because the rows take raw pointers out of their unique_ptr members at
// the moment they are added. The order of the add calls is the order on screen, since layOutRows
// later walks the criteria by index.
void TVell_BaseGetEnergAllF::Init_Grids()
{
    buildValueLists();
    for (TOxalCrGrid *grid : Grids()) {
        grid->Criteria_SetSize(gridCapacity);
        grid->LinkTable_SetSize(gridCapacity);
        grid->Criteria_Clear();
        grid->LinkTable_Clear();
        grid->setRowCount(gridCapacity);
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    addEnergRows();
    addCaseRows();
    addPersonRows(CustGr, u"CUST__"_s);
    addPersonRows(AntiGr, u"ANTI__"_s);
    addUserFieldRows(CustGr, 1000);
    addUserFieldRows(AntiGr, 2000);
    addUserFieldRows(CaseGr, 10000);
    // Added after the user fields, not in addCaseRows, so that these three rows close the grid.
    // YP_WHEN_INS must stay the first of them, because headingBefore starts their heading at that
    // key.
    CaseGr->Criterio_AddS(0, crtDateTime, u"Εισαγωγή"_s, u"YP_WHEN_INS"_s);
    CaseGr->Criterio_AddS(0, crtDateTime, u"Τελ.Τροπ/ση (Sql)"_s, u"YP_WHEN_UPD"_s);
    CaseGr->Criterio_AddS(0, crtDateTime, u"Τελ.Τροπ/ση (Εφαρμ)"_s, u"YP_WHEN_LUPD"_s);
    // Runs once all criteria exist: it assigns the rows in one pass and then cuts the grid to the
    // rows used, so a criterion added later would get no row.
    for (TOxalCrGrid *grid : Grids())
        layOutRows(grid);
}

void TVell_BaseGetEnergAllF::addEnergRows()
{
    TOxalCrGrid *g = EnergGr;
    g->Criterio_AddS(0, crtDate, u"Ημερ.Ενέργειας:"_s, u"EN_DATE"_s);
    g->Criterio_AddS(0, crtDate, u"Λήξη Προθεσμίας:"_s, u"EN_LIMDATE"_s);
    g->Criterio_AddS(0, crtTime, u"Ώρα:"_s, u"EN_TIME"_s);
    g->Criterio_AddCombo(0, crtComboBox, u"Εκκρεμεί/Δεν εκκρεμεί:"_s, u"EN_STATUS"_s, EnStatusList.get(), nullptr);
    // The index is ignored here; openUserPicker notes the row key instead, as four rows in two
    // grids share the same user picker.
    addPicker(g, 0, u"EN_USER"_s, u"Χειριστής Ενέργειας:"_s, [this](int) { openUserPicker(u"EN_USER"_s); });
    g->Criterio_AddS(0, crtStrWithOp, u"Κείμενο Παρατηρήσεων:"_s, u"EN_MEMO"_s);
    g->Criterio_AddS(0, crtStrWithOp, u"Μικρό Λεκτικό:"_s, u"EN_USRSTR1"_s);
    g->Criterio_AddS(0, crtStr, u"No Νήματος:"_s, u"EN_THREAD_NUM"_s);
    // List 3 is also offered by YP_CUSTST in the case grid, which is why openCategoryPicker has to
    // note the grid that asked.
    addCategory(g, 3, u"EN_CUSTST"_s, u"Ιδιότητα Πελάτου:"_s);
    // The index is kept in DikastIdx before the picker opens, since the call itself passes no row.
    addPicker(g, 0, u"EN_DIKAST"_s, u"Δικαστήριο Ενέργειας:"_s, [this](int idx) {
        DikastIdx = idx;
        Vell_Routes().Persons.Vell_SelectCourt.Run(u"Επιλογή Δικαστηρίου"_s, this, u"Επιλογή Δικαστηρίου"_s);
    });
    addCategory(g, 6, u"EN_COURT_LEVEL"_s, u"Επίπεδο Δικαστηρίου (Εν):"_s);
    addCategory(g, 1, u"EN_COURT_AREA"_s, u"Περιοχή Δικαστηρίου (Εν):"_s);
    addPicker(g, 0, u"EN_EDIK"_s, u"Εξωτ.Δικηγόρος:"_s,
              [this](int) { openLspPicker(u"Ορισμός Δικηγόρου Αντιδίκου"_s, 155); });
    addPicker(g, 0, u"EN_SYMB"_s, u"Συμβολαιογράφος:"_s,
              [this](int) { openLspPicker(u"Επιλογή Συμβολαιογράφου"_s, 153); });
    addPicker(g, 0, u"EN_DEP"_s, u"Δικ/κός Επιμ/τής:"_s,
              [this](int) { openLspPicker(u"Επιλογή Δικ/κού Επιμελητή"_s, 154); });
    // Has a positive integer ID, yet IsUserFieldRow rejects it because its key is not the text
    // "33".
    addPicker(g, 33, u"EN_LANDREG"_s, u"Υποθ/κείο-Κτημ/κό Γραφείο:"_s, [this](int) {
        Vell_Routes().Persons.Vell_SelectLandReg.Run(u"Επιλογή Υποθηκοφυλακείου"_s, this, u"Επιλογή Υποθηκοφυλακείου"_s);
    });
    g->Criterio_AddS(0, crtNum, u"Χρέωση:"_s, u"EN_DEBIT"_s);
    g->Criterio_AddS(0, crtNum, u"Πίστωση:"_s, u"EN_CREDIT"_s);
    g->Criterio_AddS(0, crtStr, u"Όνομα Αρχείου:"_s, u"EN_FNAME"_s);
    g->Criterio_AddCombo(0, crtComboBox, u"Κατεύθυνση Εγγράφου:"_s, u"EN_INT2"_s, DocDirectionList.get(), nullptr);
    // This key starts the additional-fields heading in headingBefore, so every row added from here
    // to the end of the method appears under it.
    g->Criterio_AddS(0, crtDateTime, u"Εισαγωγή"_s, u"EN_WHEN_INS"_s);
    g->Criterio_AddS(0, crtDateTime, u"Τελ.Τροπ/ση (SQL)"_s, u"EN_WHEN_UPD"_s);
    g->Criterio_AddS(0, crtDateTime, u"Τελ.Τροπ/ση (Εφαρμ)"_s, u"EN_WHEN_LUPD"_s);
    addPicker(g, 0, u"EN_USER_INS"_s, u"Χειριστής Εισαγωγής"_s, [this](int) { openUserPicker(u"EN_USER_INS"_s); });
    addPicker(g, 0, u"EN_USER_UPD"_s, u"Χειριστ.Τελ.Μεταβολής"_s, [this](int) { openUserPicker(u"EN_USER_UPD"_s); });
    g->Criterio_AddCombo(0, crtComboBox, u"Αποστ.σε Αναθέτη:"_s, u"EN_COLL_SENT"_s, YesNoList.get(), nullptr);
    g->Criterio_AddS(0, crtDate, u"Ημερ.Αποστ.σε Αναθέτη:"_s, u"EN_COLL_SENTDATE"_s);
    g->Criterio_AddCombo(0, crtComboBox, u"Αποστ.σε Εξ.Συν/τη:"_s, u"EN_EXTERNAL_SENT"_s, YesNoList.get(), nullptr);
    g->Criterio_AddS(0, crtDate, u"Ημερ.Απ.σε Εξ.Συν/τη:"_s, u"EN_EXTERNAL_SENTDATE"_s);
    g->Criterio_AddS(0, crtDate, u"Ημερ.Μαζ.Επαναποστολής (MGR):"_s, u"EN_MGR_SENTDATE"_s);
}

void TVell_BaseGetEnergAllF::addCaseRows()
{
    TOxalCrGrid *g = CaseGr;
    g->Criterio_AddCombo(0, crtCheckCombo, u"Status Υπόθεσης:"_s, u"YP_STATUS"_s, YpStatusList.get(), nullptr);
    // 10300 equals the case group 10000 plus the category offset 300, but the named key keeps this
    // row from being taken for a user field.
    addCategory(g, 10300, u"YP_CATEG"_s, u"Βασική Κατηγορ/ση:"_s);
    // CustIdx, like AntiIdx below, remembers the row before the picker opens, because neither
    // picker call carries the index.
    addPicker(
        g, 0, u"CASE_CUST"_s, u"Πελάτης:"_s,
        [this](int idx) {
            CustIdx = idx;
            Vell_Routes().Persons.Vell_ShowCustPicker.Run(u"Πελάτης:"_s, QString(), personPickerFlags, this);
        },
        CustList.get());
    addCategory(g, 3, u"YP_CUSTST"_s, u"Ιδιότ.Πελ.στην Υπόθ:"_s);
    addPicker(
        g, 0, u"CASE_ANTI"_s, u"Αντίδικος:"_s,
        [this](int idx) {
            AntiIdx = idx;
            Vell_Routes().Persons.Vell_ShowAntiPicker.Run(u"Αντίδικος:"_s, QString(), personPickerFlags, this);
        },
        AntiList.get());
    addCategory(g, DepartmentList, u"YP_PLACE"_s, u"Τμήμα Υπόθεσης:"_s);
    addPicker(g, 0, u"YP_USER"_s, u"Χειριστής Υπόθεσης:"_s, [this](int) { openUserPicker(u"YP_USER"_s); },
              UserList.get());
    g->Criterio_AddS(0, crtStr, u"Χαρακτηρισμός Χειριστή:"_s, u"USER__CRY_KINDDESCR"_s);
    g->Criterio_AddS(0, crtStr, u"Θέμα Υπόθεσης:"_s, u"YP_THEMA"_s);
    addPicker(g, 0, u"CASE_RECSET"_s, u"Set Υποθέσεων:"_s, [this](int idx) { openCaseSetPicker(idx); });
    g->Criterio_AddS(0, crtDate, u"Ημερ.Έναρξης"_s, u"YP_BEGDATE"_s);
    g->Criterio_AddS(0, crtDate, u"Ημερ.Λήξης"_s, u"YP_ENDDATE"_s);
}

// Both person grids get the same two lists, with keys told apart by the prefix: CUST__PLACE
// against ANTI__PLACE. The price list is added for customers alone.
void TVell_BaseGetEnergAllF::addPersonRows(TOxalCrGrid *grid, const QString &prefix)
{
    addCategory(grid, 1, prefix + u"PLACE"_s, u"Περιοχή:"_s);
    addCategory(grid, 4, prefix + u"EPAG"_s, u"Επάγγελμα:"_s);
    if (grid == CustGr)
        addPicker(grid, 0, u"CUST__PRICELIST"_s, u"Τιμοκατάλογος:"_s, [this](int idx) { openPriceListPicker(idx); });
}

// The office's fields in use, each known by its field ID as integer ID and row key.
void TVell_BaseGetEnergAllF::addUserFieldRows(TOxalCrGrid *grid, int group)
{
    // One query per type, for example 2000 + 400 = 2400 for the opponents' date fields. Going type
    // by type keeps fields of a type next to each other, which headingBefore relies on to print
    // each heading once. A type with no fields adds nothing.
    for (const TUserFieldType &type : userFieldTypes) {
        TOxalStrings fields;
        Vell_FillUsrFieldList(fields, group + type.offset, QString(), true, true);
        for (qsizetype i = 0; i < fields.Count(); ++i) {
            // The list's object value carries the field ID. Using it as both integer ID and key is
            // what makes IsUserFieldRow recognise the row.
            const int id = int(fields.Objects(i));
            const QString caption = fields.Strings(i) + u":"_s;
            if (type.editor == crtComboBox)
                grid->Criterio_AddCombo(id, crtComboBox, caption, QString::number(id), YesNoListExt.get(), nullptr);
            else if (type.editor == crtBitBtn)
                addCategory(grid, id, QString::number(id), caption);
            else
                grid->Criterio_AddS(id, type.editor, caption, QString::number(id));
        }
    }
}

namespace {

// The heading a criterion row starts, or none.
QString headingBefore(const TOxalCrGrid &grid, int idx, int &lastUserType)
{
    const TCritElemCtl &c = grid.CritArr.at(idx);
    if (idx == 0)
        return u"Βασικά Πεδία"_s;
    if (c.StrID == u"YP_WHEN_INS"_s)
        return u"Πρόσθετα Υποθέσεων"_s;
    if (c.StrID == u"EN_WHEN_INS"_s)
        return u"Πρόσθετα Ενεργειών"_s;
    if (!TVell_BaseGetEnergAllF::IsUserFieldRow(c))
        return {};
    // Drops the group and keeps the type digit: 10312 % 1000 = 312, and 312 / 100 = 3, the
    // categories. The same sum works for groups 1000, 2000 and 10000.
    const int type = (c.IntID % 1000) / 100;
    // `lastUserType` belongs to the caller and lasts for one grid, so only the first field of a
    // run brings a heading.
    if (type == lastUserType)
        return {};
    lastUserType = type;
    for (const TUserFieldType &t : userFieldTypes)
        if (t.offset / 100 == type)
            return QString::fromUtf16(t.heading);
    return {};
}

} // namespace

// Row and criterion index drift apart with every heading: criterion 0 sits on row 1 below the
// first heading, and a second heading shifts the later ones by two. Criterio_LinkToRow records the
// pairing, so code must not assume that index equals row.
void TVell_BaseGetEnergAllF::layOutRows(TOxalCrGrid *grid)
{
    int row = 0;
    int lastUserType = -1;
    // Doubled so that there is a row for a heading before every criterion even with a full array;
    // the surplus is cut off after the loop.
    grid->setRowCount(gridCapacity * 2);
    for (int idx = 0; idx < grid->CritArrUsedCount(); ++idx) {
        const QString heading = headingBefore(*grid, idx, lastUserType);
        if (!heading.isEmpty()) {
            grid->setSpan(row, 0, 1, grid->columnCount());
            grid->Cell(0, row)->setText(heading);
            ++row;
        }
        grid->Cell(1, row)->setText(grid->CritArr.at(idx).Descr);
        grid->Criterio_LinkToRow(idx, row);
        grid->Oxal_PrepDisp_ACritElem(idx);
        ++row;
    }
    grid->setRowCount(row);
    grid->horizontalHeader()->resizeSection(1, captionColumnMaxWidth);
    grid->TrapChanges = true;
}

// LastUserSelName is set before the picker opens because the call says nothing about which of the
// user rows asked.
void TVell_BaseGetEnergAllF::openUserPicker(const QString &rowKey)
{
    LastUserSelName = rowKey;
    Vell_Routes().Persons.Vell_SelectUser.Run(u"Επιλογή Χειριστή"_s, this, u"Επιλογή Χειριστή"_s);
}

// The window kind is what separates the three callers: 153, 154 or 155.
void TVell_BaseGetEnergAllF::openLspPicker(const QString &caption, int windowKind)
{
    Vell_Routes().Persons.Vell_ShowLspPicker.Run(caption, caption, personPickerFlags, windowKind, this);
}

// Lists 1, 3 and 4 appear in more than one grid, so the grid that asked is remembered for them.
// The other lists are each offered by a single grid and need no such note. A new row that reuses a
// list in a second grid needs a branch here.
void TVell_BaseGetEnergAllF::openCategoryPicker(TOxalCrGrid *grid, int idx)
{
    const TCritElemCtl &c = grid->CritArr.at(idx);
    const int list = c.IntID;
    if (list == 1)
        LastAreaGrid = grid;
    else if (list == 3)
        LastCustStGrid = grid;
    else if (list == 4)
        LastEpagGrid = grid;
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(c.Descr, this, c.Descr, list);
}

void TVell_BaseGetEnergAllF::openCaseSetPicker(int idx)
{
    // The dialog works on a copy, so cancelling or choosing no set leaves the last choice intact.
    // That last choice is also what the dialog starts from next time.
    TRecSet_InfoType info = CaseSet_4Select;
    if (!Vell_PickRecSet(u"(Υποθέσεις)"_s, u"34"_s, info) || info.SetID <= 0)
        return;
    CaseSet_4Select = info;
    // Set 12 with 40 of 45 records active reads "[12] [# 40/45] " and then its description. The
    // description is filled in last, so a percent sign in it is not taken for a placeholder.
    const QString text = u"[%1] [# %2/%3] %4 "_s.arg(info.SetID).arg(info.Recs_Act).arg(info.Recs).arg(info.Descr);
    const QString hint = u"ID: %1 Κάτοχος: %2 Δημ: %3\rΕγγραφές: %4/%5\r%6"_s.arg(info.SetID)
                             .arg(info.OwnerName, Oxal_ToQDateTime(info.When_Ins).toString(u"dd.MM.yy hh:mm"_s))
                             .arg(info.Recs_Act)
                             .arg(info.Recs)
                             .arg(info.Descr);
    SetPickedValue(CaseGr, idx, info.SetID, text, hint);
}

// The price-list picker is modal and answers with the chosen list, negative when cancelled.
void TVell_BaseGetEnergAllF::openPriceListPicker(int idx)
{
    const int current = CustGr->CritArr.at(idx).Int1;
    // The window's own position plus a small offset, shifted by the main window's position when
    // there is one.
    QPoint at(x() + 10, y() + 70);
    if (TOxalMainFormF *main = Oxal_MainForm())
        at += main->pos();
    const int picked = Vell_Routes().Ledger.Vell_PickPriceList.Run(u"Τιμοκατάλογος"_s, at, current);
    if (picked < 0)
        return;
    // Zero is accepted as a choice and stored with its description, but without a hint; list 5
    // would get the hint "[5]" followed by its description.
    SetPickedValue(CustGr, idx, picked, Get_PRILI_Descr(picked),
                   picked > 0 ? u"[%1] %2"_s.arg(picked).arg(Get_PRILI_Descr(picked)) : QString());
}
