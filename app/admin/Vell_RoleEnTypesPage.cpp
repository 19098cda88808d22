/*
 * Shows and edits rights per action type: whether insertion is allowed, and for change and
 * deletion a number with a flag for own entries only. The rows live in a dataset that Load fills
 * from text lines and Lines turns back into them. The grid is read-only; values change through the
 * panel below it, which works on the current row and blocks the grid and the actions while open.
 * The displayed texts are derived from the numbers by Vell_SetEnTypeTexts, which has to run after
 * a change and moves the cursor, so its callers position the table again. Edited, when set,
 * reports changes to the owner.
 */
#include "Vell_RoleEnTypesPage.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_EnTypeRights.h>
#include <Vell_FormF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The minimum of -1 leaves room for the value that denies the right; zero and above allow it.
TOxalNumEdit *enTypeCountEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TOxalNumEdit(parent);
    edit->setObjectName(name);
    edit->SetDecimals(1);
    edit->SetMinValue(-1);
    edit->SetMaxValue(99999);
    return edit;
}

// In the locale's number form: 2,5 days under the Greek one.
QString enTypeNumber(double num)
{
    // Six significant digits are enough for the edits' range: 99998.5, with its one decimal, still
    // shows in full.
    return QLocale().toString(num, 'g', 6);
}

} // namespace

// Only the sign counts: 0 reads as yes, -1 as no.
QString Vell_EnTypeInsText(double insertNum)
{
    return insertNum >= 0 ? u"Ναί"_s : u"Όχι"_s;
}

// A negative number denies the right and the flag is then ignored; 0 allows it with no number
// shown. Under the Greek locale 2.5 with sameUser 1 gives "2,5 (-)", and 0 with sameUser 1 gives
// "Ναί (-)".
QString Vell_EnTypeChangeText(double num, int sameUser)
{
    if (num < 0)
        return u"Όχι"_s;
    return (num == 0 ? u"Ναί"_s : enTypeNumber(num)) + (sameUser == 1 ? u" (-)"_s : QString());
}

// Holds the stored numbers and flags next to the texts made from them. The FULL fields and
// ENTYPE_PATH stay empty until Vell_SetEnTypeTexts runs.
TOxalDataSet *Vell_NewEnTypeTextsTable(QObject *parent)
{
    auto *table = new TOxalDataSet(parent);
    using T = TOxalFieldType;
    table->addFields({{u"ENTYPE_ID"_s, T::Integer},      {u"ENTYPE_TREECODE"_s, T::String, 12},
                         {u"ENTYPE_PATH"_s, T::String, 250}, {u"INSFULL"_s, T::String, 20},
                         {u"UPDFULL"_s, T::String, 20},      {u"DELFULL"_s, T::String, 20},
                         {u"ENTYPE_INS_NUM"_s, T::Float},   {u"ENTYPE_UPD_NUM"_s, T::Float},
                         {u"ENTYPE_UPD_SAME"_s, T::Integer}, {u"ENTYPE_DEL_NUM"_s, T::Float},
                         {u"ENTYPE_DEL_SAME"_s, T::Integer}});
    table->open();
    return table;
}

// The ROLE text fields are what Vell_SetEnTypeTexts recognises this table by; with them present it
// also reads the role's numbers, such as ROLE_UPD_NUM.
TOxalDataSet *Vell_NewEnTypeCompareTable(QObject *parent)
{
    auto *table = new TOxalDataSet(parent);
    using T = TOxalFieldType;
    table->addFields({{u"ENTYPE_PATH"_s, T::String, 250}, {u"INSFULL"_s, T::String, 20}, {u"UPDFULL"_s, T::String, 20},
                      {u"DELFULL"_s, T::String, 20},      {u"ROLEINSFULL"_s, T::String, 20},
                      {u"ROLEUPDFULL"_s, T::String, 20},  {u"ROLEDELFULL"_s, T::String, 20}});
    Vell_Define_EnTypesRestr(*table);
    return table;
}

// Rewrites the path and the right texts of every row from its numbers. The walk leaves the cursor
// past the last row, so a caller that needs a current row must keep its ENTYPE_ID and locate it
// afterwards.
void Vell_SetEnTypeTexts(TOxalDataSet &table)
{
    const bool withRole = table.findField(u"ROLEINSFULL"_s) != nullptr;
    for (table.first(); !table.eof(); table.next()) {
        const auto number = [&table](const QString &field) { return table.fieldByName(field).asFloat(); };
        const auto flag = [&table](const QString &field) { return table.fieldByName(field).asInteger(); };
        // Field names are put together from prefix and right: with "ROLE" and "ROLE_", the right
        // UPD reads ROLE_UPD_NUM and ROLE_UPD_SAME and writes ROLEUPDFULL. Renaming a field in
        // either table breaks this lookup without a compile error.
        const auto setTexts = [&](const QString &textPrefix, const QString &valuePrefix) {
            table.fieldByName(textPrefix + u"INSFULL"_s).setString(Vell_EnTypeInsText(number(valuePrefix + u"INS_NUM"_s)));
            for (const QString right : {u"UPD"_s, u"DEL"_s})
                table.fieldByName(textPrefix + right + u"FULL"_s)
                    .setString(Vell_EnTypeChangeText(number(valuePrefix + right + u"_NUM"_s),
                                                     flag(valuePrefix + right + u"_SAME"_s)));
        };
        table.edit();
        table.fieldByName(u"ENTYPE_PATH"_s).setString(Get_ET_FullDescr(table.fieldByName(u"ENTYPE_ID"_s).asInteger()));
        setTexts(QString(), u"ENTYPE_"_s);
        if (withRole)
            setTexts(u"ROLE"_s, u"ROLE_"_s);
        table.post();
    }
}

// Works on the caller's table when one is given, without taking it over as a child; otherwise it
// creates its own, which the page owns. A given table needs the ENTYPE_ fields and the text fields
// that the page reads and writes.
TVell_RoleEnTypesPage::TVell_RoleEnTypesPage(TVell_FormF *card, QWidget *parent, TOxalDataSet *table)
    : QWidget(parent)
    , EnTypesM(table ? table : Vell_NewEnTypeTextsTable(this))
    , Grid6(new TOxalGrid(this))
    , View6(new TOxalGridDBTableView)
    , m_card(card)
{
    EnTypesM->setObjectName(u"EnTypesM"_s);
    Grid6->setObjectName(u"Grid6"_s);
    View6->setObjectName(u"View6"_s);
    Grid6->addView(View6);
    View6->setDataSet(EnTypesM);
    // No editing in the cells: a value typed there would bypass the rounding of negatives and the
    // refresh of the texts done on OK.
    View6->setEditing(false);
    View6->setAppending(false);
    View6->setInserting(false);
    View6->setDeleting(false);
    auto *tools = new TOxalWrappingToolBar(this);
    EnTypeAddL = tools->addAction(u"Προσθήκη"_s, this, [this] { EnTypeAddLExecute(); });
    EntypeEdL = tools->addAction(u"Μεταβολή"_s, this, [this] { EntypeEdLExecute(); });
    EntypeRemL = tools->addAction(u"Αφαίρεση"_s, this, [this] { EntypeRemLExecute(); });
    EnTypeAddL->setObjectName(u"EnTypeAddL"_s);
    EntypeEdL->setObjectName(u"EntypeEdL"_s);
    EntypeRemL->setObjectName(u"EntypeRemL"_s);
    EnTypeAddL->setToolTip(u"Πρόσθεση Είδους Ενέρεγιας"_s);
    EntypeRemL->setToolTip(u"Αφαίρεση Είδους Ενέργειας"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(Grid6, 1);
    layout->addWidget(buildPanel());
    // The double click calls the method directly and not through the action, so the action's state
    // is checked here; otherwise a locked page could be edited.
    connect(View6->table(), &QAbstractItemView::doubleClicked, this, [this] {
        if (EntypeEdL->isEnabled())
            EntypeEdLExecute();
    });
    // Comes last because it touches the actions and the panel's controls, which must exist by now.
    closePanel();
}

// Creates the controls that openPanel and closePanel switch, so it has to run before either of
// them.
QWidget *TVell_RoleEnTypesPage::buildPanel()
{
    EnTypeEdPanel = new QWidget(this);
    EnTypeEdPanel->setObjectName(u"EnTypeEdPanel"_s);
    auto *layout = new QGridLayout(EnTypeEdPanel);
    TitleLabel = new QLabel(EnTypeEdPanel);
    PathLabel = new QLabel(EnTypeEdPanel);
    InsertEd = enTypeCountEdit(EnTypeEdPanel, u"InsertEd"_s);
    UpdEd = enTypeCountEdit(EnTypeEdPanel, u"UpdEd"_s);
    DelEd = enTypeCountEdit(EnTypeEdPanel, u"DelEd"_s);
    UpdSameOn = new QCheckBox(u"Μόνο για Κινήσεις Eισαγωγής του"_s, EnTypeEdPanel);
    DelSameOn = new QCheckBox(u"Μόνο για Κινήσεις Εισαγωγής του"_s, EnTypeEdPanel);
    OkB = new QPushButton(u"Εντάξει"_s, EnTypeEdPanel);
    UndoB = new QPushButton(u"Άκυρο"_s, EnTypeEdPanel);
    layout->addWidget(TitleLabel, 0, 0, 1, 3);
    layout->addWidget(PathLabel, 1, 0, 1, 3);
    layout->addWidget(new QLabel(u"Eισαγωγή:"_s, EnTypeEdPanel), 2, 0);
    layout->addWidget(InsertEd, 2, 1);
    layout->addWidget(new QLabel(u"Μεταβολή:"_s, EnTypeEdPanel), 3, 0);
    layout->addWidget(UpdEd, 3, 1);
    layout->addWidget(UpdSameOn, 3, 2);
    layout->addWidget(new QLabel(u"Διαγραφή:"_s, EnTypeEdPanel), 4, 0);
    layout->addWidget(DelEd, 4, 1);
    layout->addWidget(DelSameOn, 4, 2);
    layout->addWidget(OkB, 5, 1);
    layout->addWidget(UndoB, 5, 2);
    connect(OkB, &QPushButton::clicked, this, [this] { EnTypeEdOkLExecute(); });
    connect(UndoB, &QPushButton::clicked, this, [this] { EnTypeEdUndoLExecute(); });
    return EnTypeEdPanel;
}

void TVell_RoleEnTypesPage::SetColumnCaptions()
{
    const std::pair<const char *, const char *> captions[] = {
        {"ENTYPE_PATH", "Είδος Ενέργειας"}, {"INSFULL", "Eισαγωγή"}, {"UPDFULL", "Μεταβολή"}, {"DELFULL", "Διαγραφή"}};
    // Columns are found by field name, so their order does not matter and a missing one is
    // skipped.
    for (const auto &[field, caption] : captions) {
        if (TOxalGridColumn *column = View6->columnByFieldName(QString::fromLatin1(field)))
            column->caption = QString::fromUtf8(caption);
    }
}

// Replaces all rows by those of the given lines, one type per line, with blank lines dropped. The
// table is emptied first because reading lines adds to what is there, as appendType relies on. An
// open panel is closed and its values are dropped.
void TVell_RoleEnTypesPage::Load(const QString &lines)
{
    EnTypesM->emptyTable();
    Vell_EnTypesRestr_FromStrings(*EnTypesM, lines.split(u'\n', Qt::SkipEmptyParts));
    Vell_SetEnTypeTexts(*EnTypesM);
    EnTypesM->first();
    closePanel();
}

// Reads the table and not the panel, so values typed into an open panel count only after OK.
QString TVell_RoleEnTypesPage::Lines()
{
    QStringList lines;
    Vell_EnTypesRestr_ToStrings(*EnTypesM, lines);
    return lines.join(u'\n');
}

void TVell_RoleEnTypesPage::SetLocked(bool locked)
{
    // Set before closePanel, which reads it to decide whether the actions come back.
    m_locked = locked;
    closePanel();
}

namespace {

// Without Appl_Info or its FilesInfo the bare file name is used, which the system takes relative
// to the working directory. The path and the name are joined with no separator added.
QString privateFile(const QString &fileName)
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + fileName : fileName;
}

} // namespace

void TVell_RoleEnTypesPage::RestoreLayout(const QString &fileName)
{
    ReStore_TableViewLayout(View6, privateFile(fileName), u"View6"_s);
}

// The name "View6" must match the one in RestoreLayout, or the stored layout is not found again.
void TVell_RoleEnTypesPage::StoreLayout(const QString &fileName)
{
    Store_TableViewLayout(View6, privateFile(fileName), u"View6"_s);
}

// Adds no row itself: it opens the picker, handing over the last type picked, and the row is made
// in AddPicked.
void TVell_RoleEnTypesPage::EnTypeAddLExecute()
{
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {}, 0, m_card, u"Επιλογή Είδους Ενέργειας"_s, m_lastType);
    Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(EnTypeAddL->text(), params);
}

// Takes a picked type into the table and opens the panel on it. A type already listed returns
// false: its row becomes the current one, no second row is made and the picker is left open. The
// type is remembered in both cases.
bool TVell_RoleEnTypesPage::AddPicked(int typeID)
{
    m_lastType = typeID;
    if (EnTypesM->locate(u"ENTYPE_ID"_s, typeID))
        return false;
    appendType(typeID);
    Vell_SetEnTypeTexts(*EnTypesM);
    // Refreshing the texts moved the cursor, and openPanel reads the current row.
    EnTypesM->locate(u"ENTYPE_ID"_s, typeID);
    // Lets Undo know that this row is new and has to be deleted.
    m_added = true;
    if (Edited)
        Edited();
    openPanel(u"  Προσθήκη Νέου Είδους Ενέργειας..."_s, u"green"_s);
    CloseOpenWindow(TGetEnTypeF::WindowKind, 0);
    return true;
}

// A new type starts with zeros throughout, so insertion, change and deletion all read "Ναί" with
// no flag. Type 57 gives the line "57|0@0|0@0|0@0|".
void TVell_RoleEnTypesPage::appendType(int typeID)
{
    Vell_EnTypesRestr_FromStrings(*EnTypesM, {u"%1|0@0|0@0|0@0|"_s.arg(typeID)});
}

void TVell_RoleEnTypesPage::EntypeEdLExecute()
{
    if (EnTypesM->isEmpty())
        return;
    // The row existed before, so Undo must leave it in place.
    m_added = false;
    openPanel(u"  Μεταβολή Είδους Ενέργειας..."_s, u"navy"_s);
}

// Copies the current row into the controls; nothing is written until OK. Needs a current row,
// which both callers provide.
void TVell_RoleEnTypesPage::openPanel(const QString &title, const QString &color)
{
    TitleLabel->setText(u"<font color=\"%1\">%2</font>"_s.arg(color, title));
    PathLabel->setText(EnTypesM->fieldByName(u"ENTYPE_PATH"_s).asString());
    InsertEd->SetValue(EnTypesM->fieldByName(u"ENTYPE_INS_NUM"_s).asFloat());
    UpdEd->SetValue(EnTypesM->fieldByName(u"ENTYPE_UPD_NUM"_s).asFloat());
    DelEd->SetValue(EnTypesM->fieldByName(u"ENTYPE_DEL_NUM"_s).asFloat());
    UpdSameOn->setChecked(EnTypesM->fieldByName(u"ENTYPE_UPD_SAME"_s).asInteger() == 1);
    DelSameOn->setChecked(EnTypesM->fieldByName(u"ENTYPE_DEL_SAME"_s).asInteger() == 1);
    for (QWidget *control : std::initializer_list<QWidget *>{InsertEd, UpdEd, DelEd, UpdSameOn, DelSameOn, OkB, UndoB})
        control->setEnabled(true);
    OkB->setVisible(true);
    UndoB->setVisible(true);
    // OK and Undo act on the table's current row, so the user must not be able to move to another
    // one while the panel is open.
    Grid6->setEnabled(false);
    for (QAction *action : {EnTypeAddL, EntypeEdL, EntypeRemL})
        action->setEnabled(false);
    // Only after the enabling above, since a disabled control does not take the focus.
    InsertEd->setFocus();
}

// Only switches the controls and writes nothing to the table. The edits keep their last values,
// greyed out, and the actions return only when the page is not locked.
void TVell_RoleEnTypesPage::closePanel()
{
    TitleLabel->setText(u"<font color=\"grey\">  Εμφάνιση...</font>"_s);
    for (QWidget *control : std::initializer_list<QWidget *>{InsertEd, UpdEd, DelEd, UpdSameOn, DelSameOn})
        control->setEnabled(false);
    OkB->setVisible(false);
    UndoB->setVisible(false);
    Grid6->setEnabled(true);
    for (QAction *action : {EnTypeAddL, EntypeEdL, EntypeRemL})
        action->setEnabled(!m_locked);
}

// A positive insert count is stored 0; any negative count -1.
void TVell_RoleEnTypesPage::EnTypeEdOkLExecute()
{
    // -0.5 becomes -1, while 2.5 stays as it is.
    const auto counted = [](double value) { return value < 0 ? -1.0 : value; };
    EnTypesM->edit();
    EnTypesM->fieldByName(u"ENTYPE_INS_NUM"_s).setFloat(InsertEd->Value() < 0 ? -1.0 : 0.0);
    EnTypesM->fieldByName(u"ENTYPE_UPD_NUM"_s).setFloat(counted(UpdEd->Value()));
    EnTypesM->fieldByName(u"ENTYPE_DEL_NUM"_s).setFloat(counted(DelEd->Value()));
    EnTypesM->fieldByName(u"ENTYPE_UPD_SAME"_s).setInteger(UpdSameOn->isChecked() ? 1 : 0);
    EnTypesM->fieldByName(u"ENTYPE_DEL_SAME"_s).setInteger(DelSameOn->isChecked() ? 1 : 0);
    // Called while the row is still in edit and already has the panel's values.
    beforePost();
    EnTypesM->post();
    // Kept because the refresh of the texts runs through the whole table and loses the row.
    const int id = EnTypesM->fieldByName(u"ENTYPE_ID"_s).asInteger();
    Vell_SetEnTypeTexts(*EnTypesM);
    EnTypesM->locate(u"ENTYPE_ID"_s, id);
    if (Edited)
        Edited();
    closePanel();
}

// A type just added goes again.
void TVell_RoleEnTypesPage::EnTypeEdUndoLExecute()
{
    // The added row is still the current one, because the grid has been disabled since the panel
    // opened.
    if (m_added)
        EnTypesM->deleteRecord();
    m_added = false;
    closePanel();
}

void TVell_RoleEnTypesPage::EntypeRemLExecute()
{
    if (EnTypesM->isEmpty())
        return;
    // The name is looked up from the type's number, so the question names the row that
    // deleteRecord will remove.
    const QString path = Get_ET_FullDescr(EnTypesM->fieldByName(u"ENTYPE_ID"_s).asInteger());
    // The result 2 stands for the second button, OK; with any other answer the row stays.
    if (OxalMessageDlg(u"Είσθε σίγουροι για την αφαίρεση του επιλεγμένου Είδους Ενέργειας<br>« <b>"_s + path
                           + u"</b> » ;"_s,
                       mkQuestion, {u"Ά&κυρο"_s, u"^&ΟΚ"_s}, 1) != 2)
        return;
    EnTypesM->deleteRecord();
    if (Edited)
        Edited();
}
