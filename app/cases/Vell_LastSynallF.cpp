/*
 * Lists the persons the current user opened or changed last, with a tab bar that narrows the list
 * by record type. Init_Form restores the saved tab, reads the list and fills the settings page; a
 * later change of tab goes through tabChanged to Read_Data. Make_SQL takes its condition from the
 * tab that is current at that moment, so the tab has to be set before reading. AfterOpen_Customize
 * then gives the columns their captions and texts and hooks the drawing that colours rows by
 * SY_KIND. The settings page works on copies of the shared log settings, which change when
 * SaveSettLExecute runs.
 */
#include "Vell_LastSynallF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_PersonCards.h>
#include <Vell_PersonKindLook.h>
#include <Vell_SelectCasesSettings.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The tabs and the record type of the entries each lists (0: every person).
struct TLastSynallTab {
    QString caption;
    // TabCondition compares this with LASTACC_TABLE from the fourth tab on; the first three tabs
    // have conditions written out there.
    int recordType;
};

// The position in this list is the tab's index, which TabCondition uses and Write_Settings stores,
// so a new order would change the meaning of saved settings. Index and record type differ: tab 3
// lists type 5, and tab 7 lists type 3.
const QList<TLastSynallTab> &lastSynallTabs()
{
    static const QList<TLastSynallTab> tabs{
        {u"Όλοι"_s, 0},       {u"Πελάτες"_s, 1},         {u"Αντίδικοι"_s, 2},
        {u"Δικ.Επιμελητές"_s, 5}, {u"Εξωτ.Δικηγόροι"_s, 4}, {u"Συμβολαιογράφοι"_s, 6},
        {u"Επαφές"_s, 7},     {u"Δικηγ.Αντιδίκων"_s, 3}};
    return tabs;
}

} // namespace

TLastSynallF::TLastSynallF(QWidget *parent)
    : TVellBaseLastGridF(parent)
    , Gr1(LastGr)
    , View1(lastView)
{
    TB = new QTabBar(this);
    TB->setObjectName(u"TB"_s);
    for (const TLastSynallTab &tab : lastSynallTabs())
        TB->addTab(tab.caption);
    // The bar goes above the grid when the grid's parent has a vertical layout; with another
    // layout it stays a plain child of the window, unplaced.
    if (auto *list = qobject_cast<QVBoxLayout *>(LastGr->parentWidget()->layout()))
        list->insertWidget(0, TB);
    DisplaySynallL = new QAction(u"Άνοιγμα Κάρτας"_s, this);
    AddRecordAction(DisplaySynallL);
    connect(DisplaySynallL, &QAction::triggered, this, &TLastSynallF::DisplaySynallLExecute);
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, &TLastSynallF::DisplaySynallLExecute);
    connect(SaveSettL, &QAction::triggered, this, &TLastSynallF::SaveSettLExecute);
    buildSettingsPage();
}

void TLastSynallF::buildSettingsPage()
{
    QFormLayout *form = AddMaximaForm(u"Μέγιστος Αριθμός Τηρούμενων Ανοίγματος/Μεταβολής Εγγραφών ανά Είδος:"_s);
    CustMaxEd = AddMaxEdit(*form, u"CustMaxEd"_s, u"Πελατών:"_s);
    AntiMaxEd = AddMaxEdit(*form, u"AntiMaxEd"_s, u"Αντιδίκων:"_s);
    EdikMaxEd = AddMaxEdit(*form, u"EdikMaxEd"_s, u"Εξωτ.Δικηγόρων:"_s);
    AdikMaxEd = AddMaxEdit(*form, u"AdikMaxEd"_s, u"Δικηγ.Αντιδίκων:"_s);
    DepMaxed = AddMaxEdit(*form, u"DepMaxed"_s, u"Δικ.Επιμελητών:"_s);
    SymbMaxEd = AddMaxEdit(*form, u"SymbMaxEd"_s, u"Συμβολαιογράφων:"_s);
    EpafMaxEd = AddMaxEdit(*form, u"EpafMaxEd"_s, u"Επαφών:"_s);
    LogOn = AddLogOn(u"Τήρηση Ιστορικού Συναλλασσομένων"_s);
    SaveB = AddSaveButton();
}

void TLastSynallF::Init_Form()
{
    IniSection = u"LAST_SYNALL"_s;
    SetBasCaption(u"ΤΕΛΕΥΤΑΙΑ ΑΝΟΙΓΜΕΝΟΙ ΣΥΝ/ΝΟΙ"_s);
    LayoutFile = Appl_Info->FilesInfo->Private_Path + u"LastSynallGrid.ini"_s;
    LastKeyField = u"SY_ID"_s;
    TVellBaseLastGridF::Init_Form();
    // The saved index may not fit the present tabs: with eight of them, 12 becomes 7 and -1
    // becomes 0.
    TB->setCurrentIndex(std::clamp(IniReadInteger(u"Tab"_s, 0), 0, int(TB->count()) - 1));
    // Grouping is offered on the first tab, where persons of several kinds are mixed; the other
    // tabs each hold a single record type.
    View1->setGroupByBoxVisible(TB->currentIndex() == 0);
    // Connected after the saved tab is set, so that restoring it does not run tabChanged and read
    // the list a second time.
    connect(TB, &QTabBar::currentChanged, this, &TLastSynallF::tabChanged);
    Read_Data();
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    CustMaxEd->setValue(log.Max_LastCust);
    AntiMaxEd->setValue(log.Max_lastAnti);
    EdikMaxEd->setValue(log.Max_lastEdik);
    AdikMaxEd->setValue(log.max_lastAdik);
    DepMaxed->setValue(log.Max_lastDEP);
    SymbMaxEd->setValue(log.Max_lastSymb);
    EpafMaxEd->setValue(log.max_lastepaf);
    LogOn->setChecked(log.Last_SynallLog);
}

// The first tab takes the types 1 to 8, so an entry of type 8 appears there and on no other tab.
// For tab 4 the default branch finds type 4, for tab 5 type 6. An index outside the list would
// give type 0 and not fail, because value() returns an empty entry.
QString TLastSynallF::TabCondition(int tab)
{
    switch (tab) {
    case 0: return u"and (LASTACC_TABLE between 1 and 8)"_s;
    case 1: return u"and (LASTACC_TABLE=1)"_s;
    case 2: return u"and (LASTACC_TABLE=2)"_s;
    default: return u"and ( LASTACC_TABLE=%1 )"_s.arg(lastSynallTabs().value(tab).recordType);
    }
}

void TLastSynallF::Make_SQL()
{
    // The inner join drops entries whose person no longer exists in T_SYNALL. The user's condition
    // comes first because the parts added below all begin with "and".
    QStringList sql{u"select LASTACC_ID,SY_ID,SY_KIND,SY_LNAME||' '||SY_FNAME SY_NAME, LASTACC_WHEN,LASTACC_UPDATED "_s,
                    u"from T_LAST_ACCESSED join T_SYNALL on LASTACC_REC=SY_ID"_s,
                    u"where  (LASTACC_USER=%1) "_s.arg(CurrentUserID())};
    if (KataxOn->isChecked())
        sql << u"and (LASTACC_UPDATED = 1)"_s;
    sql << TabCondition(TB->currentIndex()) << u"order by LASTACC_ID desc"_s;
    LocRQ1->close();
    LocRQ1->setSQL(sql);
}

void TLastSynallF::AfterOpen_Customize()
{
    // Columns are looked up by field name and may be missing, so each one is tested before it is
    // changed.
    if (TOxalGridColumn *when = View1->columnByFieldName(u"LASTACC_WHEN"_s)) {
        when->caption = u"Πότε"_s;
        when->onGetDisplayText = [this](const TOxalGridColumn &c, int row, const QVariant &v, QString &text) {
            cxWhenEd_TableView_GetDisplayText(c, row, v, text);
        };
    }
    if (TOxalGridColumn *user = View1->columnByFieldName(u"LASTACC_USER"_s)) {
        user->caption = u"Χειριστής"_s;
        user->onGetDisplayText = [this](const TOxalGridColumn &c, int row, const QVariant &v, QString &text) {
            cxUserNameEd_TableView_GetDisplayText(c, row, v, text);
        };
    }
    if (TOxalGridColumn *updated = View1->columnByFieldName(u"LASTACC_UPDATED"_s))
        updated->caption = u"Με Αλλαγή"_s;
    // Looked up again after each opening, so the pointer belongs to the present columns; it is
    // null when the field is not shown, and View1CustomDrawCell allows for that.
    Kind_Col = View1->columnByFieldName(u"SY_KIND"_s);
    if (Kind_Col) {
        Kind_Col->caption = u"Είδος"_s;
        Kind_Col->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            Vell_PersonKindText(value, text);
        };
        // The same handler serves both texts, so the column gives the kind's name, not its number,
        // whichever of the two the grid asks for.
        Kind_Col->onGetDataText = Kind_Col->onGetDisplayText;
    }
    // The hook is set on every column, since the colour belongs to the whole row and not just to
    // the kind's cell.
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->onCustomDrawCell = [this](const TOxalGridColumn &c, TOxalGridCellDraw &cell) {
            return View1CustomDrawCell(c, cell);
        };
}

// The colour of the row's person kind; the drawing itself stays the grid's.
bool TLastSynallF::View1CustomDrawCell(const TOxalGridColumn &, TOxalGridCellDraw &ACell)
{
    // The kind is read from the row being drawn, not from the current record of LocRQ1. Without a
    // kind column the colour is an invalid QColor.
    const QColor colour =
        Kind_Col ? Vell_PersonKindColor(View1->value(ACell.row, View1->indexOfColumn(Kind_Col)).toInt()) : QColor();
    // The form counts as active when either it or its MDI frame is; a form without a frame is
    // judged by itself.
    Vell_PaintPersonKindCell(ACell, colour, isActiveWindow() || (MdiFrame() && MdiFrame()->isActiveWindow()));
    return false;
}

void TLastSynallF::tabChanged()
{
    // Has to follow the same rule as Init_Form, which sets the box for the restored tab before
    // this slot is connected.
    View1->setGroupByBoxVisible(TB->currentIndex() == 0);
    Read_Data();
}

void TLastSynallF::DisplaySynallLExecute()
{
    if (HasCurrentRow())
        Vell_OpenPersonCard(LocRQ1->fieldByName(u"SY_ID"_s).asInteger());
}

// The counterpart of the loading in Init_Form: each maximum goes back to the field it came from,
// and the whole set is stored once at the end. A new maximum needs a line in both places.
void TLastSynallF::SaveSettLExecute()
{
    TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    log.Max_LastCust = CustMaxEd->value();
    log.Max_lastAnti = AntiMaxEd->value();
    log.Max_lastEdik = EdikMaxEd->value();
    log.max_lastAdik = AdikMaxEd->value();
    log.Max_lastDEP = DepMaxed->value();
    log.Max_lastSymb = SymbMaxEd->value();
    log.max_lastepaf = EpafMaxEd->value();
    log.Last_SynallLog = LogOn->isChecked();
    Vell_Store_LastSynallLogSettings();
}

void TLastSynallF::Write_Settings()
{
    IniWriteInteger(u"Tab"_s, TB->currentIndex());
}

void Vell_ShowLastPersons()
{
    TOxalFormF *open = nullptr;
    // A list already open is reused, and its tab and settings page stay as the user left them.
    if (ShowOpenWindow(TLastSynallF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TLastSynallF>(TLastSynallF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->Init_Form();
    window->show();
}
