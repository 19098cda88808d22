/*
 * Shows a user's rights on action types beside his role's in one memory table and gives back the
 * lines that are his own. LoadAgainstRole merges both sets of lines into EnTypesM. From then on
 * the UserHasLine bit of DEFSTATUS marks the user's rows: beforePost sets or clears it by
 * comparing the counts, and Lines filters on it. The painting compares the display texts instead.
 */
#include "Vell_UserEnTypesPage.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Vell_EnTypeRights.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Same order as the first three columns in PrepareColumns, which finds the column to paint by its
// index here.
const QStringList UserTexts{u"INSFULL"_s, u"UPDFULL"_s, u"DELFULL"_s};
// Name endings: ENTYPE_ in front gives the user's value, ROLE_ the role's.
const QStringList CountFields{u"INS_NUM"_s, u"UPD_NUM"_s, u"DEL_NUM"_s, u"UPD_SAME"_s, u"DEL_SAME"_s};

} // namespace

TVell_UserEnTypesPage::TVell_UserEnTypesPage(TVell_FormF *card, QWidget *parent)
    : TVell_RoleEnTypesPage(card, parent, Vell_NewEnTypeCompareTable(nullptr))
{
    // The table is created before the page exists, so without a parent; from here the page owns
    // it.
    EnTypesM->setParent(this);
}

void TVell_UserEnTypesPage::PrepareColumns()
{
    const std::pair<QString, QString> shown[] = {
        {u"INSFULL"_s, u"Eισαγωγή"_s},          {u"UPDFULL"_s, u"Μεταβολή"_s},
        {u"DELFULL"_s, u"Διαγραφή"_s},          {u"ENTYPE_PATH"_s, u"Είδος Ενέργειας"_s},
        {u"ROLEINSFULL"_s, u"Eισαγωγή Ρόλου"_s}, {u"ROLEUPDFULL"_s, u"Μεταβολή Ρόλου"_s},
        {u"ROLEDELFULL"_s, u"Διαγραφή Ρόλου"_s}, {u"DEFSTATUS"_s, u"DEFSTATUS"_s},
        {u"ENTYPE_TREECODE"_s, u"Κωδικός"_s}};
    View6->deleteAllColumns();
    for (const auto &[field, caption] : shown) {
        TOxalGridColumn *column = View6->createColumn();
        column->fieldName = field;
        column->caption = caption;
    }
    View6->columnsChanged();
    // The handlers below keep these column numbers by value, so they hold as long as the column
    // order does.
    const int status = View6->indexOfColumn(View6->columnByFieldName(u"DEFSTATUS"_s));
    for (int i = 0; i < UserTexts.size(); ++i) {
        const int roleText = View6->indexOfColumn(View6->columnByFieldName(u"ROLE"_s + UserTexts.at(i)));
        View6->column(i)->onCustomDrawCell = [this, status, roleText](const TOxalGridColumn &, TOxalGridCellDraw &draw) {
            // An equality, not a bit test: 2 (user alone) is bold, 3 (role and user) is not.
            if (View6->value(draw.row, status).toInt() == UserHasLine)
                draw.font.setBold(true);
            if (draw.text != View6->value(draw.row, roleText).toString() && !draw.selected) {
                draw.background = DifferBackground;
                draw.textColor = Qt::black;
            }
            return false;
        };
    }
}

void TVell_UserEnTypesPage::LoadAgainstRole(const QString &roleLines, const QString &userLines)
{
    EnTypesM->emptyTable();
    Vell_Load_EnTypesRestr(*EnTypesM, roleLines, userLines);
    Vell_SetEnTypeTexts(*EnTypesM);
    EnTypesM->first();
    closePanel();
}

QString TVell_UserEnTypesPage::Lines()
{
    // Here the bit is tested, so 2 and 3 pass and 1, the role alone, is left out.
    EnTypesM->setFilter(
        [](const TOxalDataSet &row) { return (row.fieldByName(u"DEFSTATUS"_s).asInteger() & UserHasLine) != 0; });
    EnTypesM->setFiltered(true);
    const QString lines = TVell_RoleEnTypesPage::Lines();
    EnTypesM->setFiltered(false);
    return lines;
}

// A type of the user alone, on top of no line of the role.
void TVell_UserEnTypesPage::appendType(int typeID)
{
    TVell_RoleEnTypesPage::appendType(typeID);
    EnTypesM->locate(u"ENTYPE_ID"_s, typeID);
    EnTypesM->edit();
    EnTypesM->fieldByName(u"DEFSTATUS"_s).setInteger(UserHasLine);
    // Zeros on the role's side give beforePost something to compare with.
    for (const QString &field : CountFields)
        EnTypesM->fieldByName(u"ROLE_"_s + field).setValue(0);
    EnTypesM->post();
}

// The user's line is kept only while it differs from the role's.
void TVell_UserEnTypesPage::beforePost()
{
    bool asRole = true;
    for (const QString &field : CountFields)
        asRole = asRole
                 && EnTypesM->fieldByName(u"ENTYPE_"_s + field).asFloat()
                        == EnTypesM->fieldByName(u"ROLE_"_s + field).asFloat();
    TOxalField &status = EnTypesM->fieldByName(u"DEFSTATUS"_s);
    // The role's bit stays as it is: 3 becomes 1 when the counts agree, and 1 becomes 3 when they
    // differ.
    status.setInteger(asRole ? status.asInteger() & ~UserHasLine : status.asInteger() | UserHasLine);
}
