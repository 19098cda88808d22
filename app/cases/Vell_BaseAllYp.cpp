/*
 * Common base of the windows that list cases: a query fills a grid, and the actions work on the
 * list as a whole or on its current row. The constructor builds queries, actions, set panel, menus
 * and grid, then connects the actions. Init_Form_Common() afterwards ties the queries to the
 * application's data module, applies the user's rights and prepares the check-mark selection.
 * Make_CaseColumns() creates the columns, and AfterListRead() belongs after each read, as it
 * styles the footers and warns when the row limit was reached. Jumps to a case or a person go
 * through rowInt(), which gives 0 when there is nothing to open.
 */
#include "Vell_BaseAllYp.h"

#include "Vell_CaseSetPick.h"
#include "Vell_RecSetTexts.h"
#include "Vell_YpEnF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridStyle.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_PersonCards.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The footers of the case lists stand out in yellow.
const TOxalGridStyle &baseAllYpFooterStyle()
{
    // Static because AfterListRead() stores its address in the columns, which use it long after
    // this function has returned.
    static const TOxalGridStyle style{u"YellowFooter"_s, QColor(Qt::yellow), std::nullopt, std::nullopt};
    return style;
}

QAction *baseAllYpAction(QObject *parent, const QString &name, const QString &caption,
                         const QKeySequence &key = {}, const QString &hint = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcut(key);
    // The shortcut works only while the focus is in the widget holding the action or in one of its
    // children, so two open lists don't compete for F5.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

TVell_BaseAllYpF::TVell_BaseAllYpF(QWidget *parent)
    : TGridParamFormF(parent)
{
    bool_autoset_menucaption = true;
    // The query's column of check marks would show a bare 0.
    NoWantedFld << u"TEMP_SEL"_s;
    // The order matters: the set panel takes its button text from an action, the menus insert
    // actions, the grid is bound to GYQ, and connectActions() needs the actions and the panel's
    // button.
    buildQueries();
    buildActions();
    buildSetPanel();
    buildMenus();
    buildGrid();
    connectActions();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(SetPanel);
    layout->addWidget(SettPanel);
    layout->addWidget(YpGr, 1);
    resize(900, 560);
}

TVell_BaseAllYpF::~TVell_BaseAllYpF() = default;

void TVell_BaseAllYpF::buildQueries()
{
    GYQ = new TOxalKbmClientQuery(this);
    GYQ->setObjectName(u"GYQ"_s);
    GQ1 = new TOxalKbmClientQuery(this);
    GQ1->setObjectName(u"GQ1"_s);
}

void TVell_BaseAllYpF::buildActions()
{
    DoReloadL = baseAllYpAction(this, u"DoReloadL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5));
    ExitL = baseAllYpAction(this, u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    PrintL = baseAllYpAction(this, u"PrintL"_s, u"Εκτύπωση"_s);
    MasterL = baseAllYpAction(this, u"MasterL"_s, u"Κάρτα Υπόθεσης"_s);
    DoFindL = baseAllYpAction(this, u"DoFindL"_s, u"Νέα Αναζήτηση"_s, QKeySequence(Qt::CTRL | Qt::Key_Y));
    ExpandL = baseAllYpAction(this, u"ExpandL"_s, u"Ανάπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Plus));
    CollapseL = baseAllYpAction(this, u"CollapseL"_s, u"Σύμπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Minus));
    DoFlatL = baseAllYpAction(this, u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, QKeySequence(Qt::CTRL | Qt::Key_J));
    BestWidthL = baseAllYpAction(this, u"BestWidthL"_s, u"Άριστο Πλάτος Στηλών"_s);
    GoToYpEnL = baseAllYpAction(this, u"GoToYpEnL"_s, u"Κινήσεις Υπόθεσης"_s, QKeySequence(Qt::CTRL | Qt::Key_Return));
    MassAmendL = baseAllYpAction(this, u"MassAmendL"_s, u"Μαζική Μεταβολή Εγγραφών"_s);
    GoToCustL = baseAllYpAction(this, u"GoToCustL"_s, u" => Κάρτα (Βασικού) Πελάτη"_s, QKeySequence(Qt::ALT | Qt::Key_P));
    // setShortcuts replaces the single shortcut given above, so Alt+P is repeated here. The Greek
    // letter serves when a Greek keyboard layout is active.
    GoToCustL->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_P), QKeySequence(u"Alt+Π"_s)});
    GoToAntiL = baseAllYpAction(this, u"GoToAntiL"_s, u" => Κάρτα (Βασικού) Αντιδίκου"_s);
    GoToAntiL->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_A), QKeySequence(u"Alt+Α"_s)});
    ToWordL = baseAllYpAction(this, u"ToWordL"_s, u"Εξαγωγή στο Word"_s);
    ToWordL->setVisible(false);
    DoFindPersonL = baseAllYpAction(this, u"DoFindPersonL"_s, u"Εύρεση Σχετικών Εγγραφών"_s);
    DoSaveSetL = baseAllYpAction(this, u"DoSaveSetL"_s, u"Αποθήκευση Set Εγγραφών"_s);
    ShowSumL = baseAllYpAction(this, u"ShowSumL"_s, u"Εμφάνιση Συνόλων Ομαδοποιήσεων"_s);
    // Qt flips the mark of a checkable action before it emits triggered, so ShowSumLExecute()
    // already reads the new state.
    ShowSumL->setCheckable(true);
    LockWindL = baseAllYpAction(this, u"LockWindL"_s, u"«Προστασία» Παραθύρου "_s);
    Create_CTE_SETL = baseAllYpAction(this, u"Create_CTE_SETL"_s, u"=> Set Τηλεφώνων βάσει επιλεγμένων Υποθέσεων"_s);
    SaveLovedL = baseAllYpAction(this, u"SaveLovedL"_s, u"Καταγραφή στις Εγγραφές 1ης ζήτησης"_s);
    DoSelectSetL = baseAllYpAction(this, u"DoSelectSetL"_s, QString(), QKeySequence(Qt::Key_F9),
                                   u"Επιλογή Set πρός Εμφάνιση"_s);
    DisplayTheSetL = baseAllYpAction(this, u"DisplayTheSetL"_s, u"Εμφάνιση"_s, QKeySequence(Qt::Key_F12));
    DisplayToolsPM = baseAllYpAction(this, u"DisplayToolsPM"_s, QString(), QKeySequence(Qt::CTRL | Qt::Key_F1),
                                     u"Εμφάνιση μενου Εργαλείων"_s);
    Set_ToolsMenuCaption(DisplayToolsPM);
    SelectAltDescrSetL = baseAllYpAction(this, u"SelectAltDescrSetL"_s, QString(), {},
                                         u"Επιλογή του Set Εναλλακτικών Ονομασιών\r\nγια τά οριζόμενα Πεδία των Υποθέσεων"_s);
    const QList<QAction *> all = {DoReloadL, ExitL, PrintL, MasterL, DoFindL, ExpandL, CollapseL, DoFlatL, BestWidthL,
                                  GoToYpEnL, MassAmendL, GoToCustL, GoToAntiL, ToWordL, DoFindPersonL, DoSaveSetL,
                                  ShowSumL, LockWindL, Create_CTE_SETL, SaveLovedL, DoSelectSetL, DisplayTheSetL,
                                  DisplayToolsPM, SelectAltDescrSetL};
    // A shortcut needs its action on a widget. Actions that are not on the tool bar, such as
    // ExpandL and CollapseL, would not react to their keys without this.
    addActions(all);
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->setObjectName(u"ToolBar"_s);
    // DoExportViewL, RemoveNotedL and KeepOnlyNotedL are not created here, so they must already
    // exist when buildActions() runs.
    ToolBar->addActions({DoReloadL, DoFindL, GoToYpEnL, MasterL, PrintL, DoExportViewL, RemoveNotedL, KeepOnlyNotedL,
                         DoSaveSetL, SelectAltDescrSetL, DisplayToolsPM, ExitL});
}

void TVell_BaseAllYpF::connectActions()
{
    const QList<std::pair<QAction *, void (TVell_BaseAllYpF::*)()>> handlers = {
        {DoReloadL, &TVell_BaseAllYpF::DoReloadLExecute},
        {DoSelectSetL, &TVell_BaseAllYpF::DoSelectSetLExecute},
        {GetNotedIDsL, &TVell_BaseAllYpF::GetNotedIDsLExecute},
        {GetUnNotedIDSL, &TVell_BaseAllYpF::GetUnNotedIDSLExecute},
        {RemoveNotedL, &TVell_BaseAllYpF::RemoveNotedLExecute},
        {KeepOnlyNotedL, &TVell_BaseAllYpF::KeepOnlyNotedLExecute},
        {SelectAltDescrSetL, &TVell_BaseAllYpF::SelectAltDescrSetLExecute},
        {GoToYpEnL, &TVell_BaseAllYpF::GoToYpEnLExecute},
        {GoToCustL, &TVell_BaseAllYpF::GoToCustLExecute},
        {GoToAntiL, &TVell_BaseAllYpF::GoToAntiLExecute},
        {DoFindL, &TVell_BaseAllYpF::DoFindLExecute},
        {ShowSumL, &TVell_BaseAllYpF::ShowSumLExecute},
        {BestWidthL, &TVell_BaseAllYpF::BestWidthLExecute},
        {DisplayToolsPM, &TVell_BaseAllYpF::DisplayToolsPMExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    // The lambdas capture this, not the view, and so read YpView at the moment of the click.
    connect(ExpandL, &QAction::triggered, this, [this] { YpView->fullExpand(); });
    connect(CollapseL, &QAction::triggered, this, [this] { YpView->fullCollapse(); });
    connect(DoFlatL, &QAction::triggered, this, [this] { Oxal_MakeView_Flat(YpView); });
    // The button goes through the action rather than calling the handler, so disabling
    // DoSelectSetL also makes the button ineffective.
    connect(SetEditButton, &QToolButton::clicked, DoSelectSetL, &QAction::trigger);
}

void TVell_BaseAllYpF::buildSetPanel()
{
    SetPanel = new QWidget(this);
    SetPanel->setObjectName(u"SetPanel"_s);
    auto *row = new QHBoxLayout(SetPanel);
    row->addWidget(new QLabel(u"Set:"_s, SetPanel));
    SetEdit = new QLineEdit(SetPanel);
    SetEdit->setObjectName(u"SetEdit"_s);
    // The box only mirrors SelectedSet, and showSelectedSet() fills it. Typing here would change
    // the text but not the set.
    SetEdit->setReadOnly(true);
    SetEditButton = new QToolButton(SetPanel);
    SetEditButton->setObjectName(u"SetEditButton"_s);
    DispSetB = new TOxalBitBtn(SetPanel);
    DispSetB->setObjectName(u"DispSetB"_s);
    DispSetB->setText(DisplayTheSetL->text());
    connect(DispSetB, &QPushButton::clicked, DisplayTheSetL, &QAction::trigger);
    Shape1 = new QLabel(SetPanel);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\r\nελήφθη επιπλέον υπόψη και το τμήμα που ανήκετε "
                       "τόσο εσείς\r\nόσο και κάθε υπόθεση."_s);
    Shape1->hide();
    row->addWidget(SetEdit, 1);
    row->addWidget(SetEditButton);
    row->addWidget(DispSetB);
    row->addWidget(Shape1);
}

void TVell_BaseAllYpF::buildMenus()
{
    PersonPopup = new QMenu(this);
    PersonPopup->setObjectName(u"PersonPopup"_s);
    const QList<std::pair<int, QString>> items = {
        {AllCustomers, u"=> Πελάτες (Όλοι)"_s},   {MainCustomers, u"=> Πελάτες (Βασικοί)"_s},
        {AllOpponents, u"=> Αντίδικοι (Όλοι)"_s}, {MainOpponents, u"=> Αντίδικοι (Βασικοί)"_s},
        {ExtLawyers, u"=> Εξωτερικοί Δικηγόροι"_s}, {OppLawyers, u"=> Δικηγόροι Αντιδίκων"_s},
    };
    for (const auto &[tag, caption] : items) {
        QAction *item = PersonPopup->addAction(caption);
        item->setData(tag);
        // One handler serves all the items. The tag is captured by value, so each item keeps its
        // own after the loop has moved on.
        connect(item, &QAction::triggered, this, [this, tag] { OnCasesMenu_GetOther(tag); });
    }
    // The separator is hidden along with the action below it. Code that makes Create_CTE_SETL
    // visible has to show the separator too if the two groups are to stay apart.
    PersonPopup->addSeparator()->setVisible(false);
    PersonPopup->addAction(Create_CTE_SETL);
    Create_CTE_SETL->setVisible(false);
    CaseToolsPM = new QMenu(this);
    CaseToolsPM->setObjectName(u"CaseToolsPM"_s);
    CaseToolsPM->addActions({MassAmendL, ShowSumL, BestWidthL});
}

void TVell_BaseAllYpF::buildGrid()
{
    YpGr = new TOxalGrid(this);
    YpGr->setObjectName(u"YpGr"_s);
    YpView = new TOxalGridDBTableView;
    YpView->setObjectName(u"YpView"_s);
    YpGr->addView(YpView);
    YpView->setDataSet(GYQ);
}

void TVell_BaseAllYpF::Init_Form_Common()
{
    Alt_UserDef_Descr_Caption.clear();
    SelectAltDescrSetL->setText(rs_SelectAlt_UD_DescrSet);
    DoSaveSetL->setEnabled(true);
    DoSaveSetL->setVisible(true);
    // A single ampersand would mark a keyboard mnemonic; doubled, it is shown as one "&".
    SetEditButton->setText(u"&&"_s);
    SetEditButton->setToolTip(DoSelectSetL->toolTip());
    // Without a data module the queries stay unassigned, but the rest of the setup still runs.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GYQ, GQ1});
    Init_CxGrids({YpGr}, false);
    // View and key column are set before Init_TempSelection(), which takes no arguments and has to
    // find them in place.
    Temp_Selection_View = YpView;
    Temp_Selection_PK = u"YP_ID"_s;
    Init_TempSelection();
    ToExportGrid = YpGr;
    // The rights are applied here and not in the constructor, so a window that skips this call
    // would leave both actions as they were built.
    DoExportViewL->setEnabled(Perm_Allowed(ExportRight));
    PrintL->setEnabled(Perm_Allowed(PrintRight));
    // GoToAntiLExecute() reads the opponent's id from the column named here. A list that names it
    // differently must change this after the call, as each call sets it again.
    ANTI_ID_FIELD_NAME = u"YP_ANTI"_s;
}

void TVell_BaseAllYpF::Prepare_Alt_UserDef_Descr_Caption()
{
    const QString descr = Vell_GetUDSetDescr(Alt_UserDef_DescrSet_ID);
    Alt_UserDef_Descr_Caption =
        descr.isEmpty() ? QString() : u"  (Χρήση Εναλλ/κών Περιγραφών: %1-%2)"_s.arg(Alt_UserDef_DescrSet_ID).arg(descr);
}

void TVell_BaseAllYpF::Update_Caption()
{
    // The base form builds the title and the Windows-menu entry from
    // bas_caption: the suffix rides along for that one call.
    const QString plain = bas_caption;
    bas_caption += Alt_UserDef_Descr_Caption;
    TGridParamFormF::Update_Caption();
    // Without this, each further call would append the suffix once more.
    bas_caption = plain;
}

void TVell_BaseAllYpF::Save2Ini_Alt_UDInfo_SetID()
{
    IniWriteInteger(u"UDInfo_SetID"_s, Alt_UserDef_DescrSet_ID);
}

void TVell_BaseAllYpF::TsekLimits()
{
    const int count = GYQ->isActive() ? GYQ->recordCount() : 0;
    // With a limit of 500, a list of exactly 500 rows was probably cut off, while 499 rows are
    // complete. A list that happens to have 500 matches also warns, so the text speaks only of a
    // likelihood. The test for 0 comes first, or an empty list would match a limit of 0.
    if (count == 0 || !Vell_ApplInfo || count != Vell_ApplInfo->MaxRR.MaxCasesGen)
        return;
    OxalMessageDlg(u"Ο αριθμός των επιστραφέντων εγγραφών (<b>%1</b>) είναι ίσος με τον μέγιστο επιτρεπόμενο αριθμό !\r"
                   "Είναι πολύ πιθανό να υπάρχουν και άλλες Εγγραφές οι οποίες δεν εμφανίσθηκαν...\r"
                   "ΣΥΝΙΣΤΑΤΑΙ να χρησιμοποιήσετε αυστηρότερα κριτήρια ώστε να μειωθεί ο αριθμός όσων τα τηρεί\r"
                   "ή να συννενοηθείτε με τον Διαχειριστή για την αύξηση του Ορίου..."_s.arg(count),
                   mtaWarning, {u"&ΟΚ"_s}, 1);
}

void TVell_BaseAllYpF::AfterListRead()
{
    for (int i = 0; i < YpView->columnCount(); ++i)
        YpView->column(i)->footerStyle = &baseAllYpFooterStyle();
    // The styles were written straight into the columns, so the view has to be told. Newly created
    // columns lack the style until this method has run again.
    YpView->columnsChanged();
    TsekLimits();
}

void TVell_BaseAllYpF::DoReloadLExecute()
{
    if (!GYQ->isActive())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    YpView->beginUpdate();
    GYQ->disableControls();
    {
        // Undoes the three steps above in reverse order, even if opening the query throws.
        // Otherwise the grid would stay frozen and the wait cursor would remain.
        const auto restore = qScopeGuard([this] {
            GYQ->enableControls();
            YpView->endUpdate();
            QGuiApplication::restoreOverrideCursor();
        });
        GYQ->close();
        GYQ->OxalOpen();
    }
    // Called after the block has ended, so grid and cursor are back to normal by the time
    // TsekLimits() may open its message.
    AfterListRead();
}

void TVell_BaseAllYpF::showSelectedSet()
{
    SetEdit->setText(Vell_RecSetEditText(SelectedSet));
    SetEdit->setToolTip(Vell_RecSetEditHint(SelectedSet));
}

void TVell_BaseAllYpF::DoSelectSetLExecute()
{
    if (!Vell_PickCaseSet(DoSelectSetL->toolTip(), SelectedSet))
        return;
    DisplayTheSetL->setEnabled(true);
    showSelectedSet();
    // Picking a set does not load it: the grid still holds the earlier rows while the box already
    // names the new set. Refreshing is therefore switched off and DisplayTheSetL switched on.
    DoReloadL->setEnabled(false);
}

int TVell_BaseAllYpF::rowInt(const QString &field) const
{
    // A closed query, an empty list and a missing column all give 0. Callers open something only
    // for values above 0, so they need no checks of their own for these cases.
    if (!GYQ->isActive() || GYQ->isEmpty())
        return 0;
    const TOxalField *f = GYQ->findField(field);
    return f ? f->asInteger() : 0;
}

void TVell_BaseAllYpF::GoToYpEnLExecute()
{
    // The field count is tested before field(0) is touched. A row whose first column is null
    // counts as no row.
    if (!GYQ->isActive() || GYQ->fieldCount() == 0 || GYQ->isEmpty() || GYQ->field(0)->isNull())
        return;
    if (const int caseID = rowInt(u"Yp_id"_s); caseID > 0)
        Vell_ShowCaseActions(caseID);
}

void TVell_BaseAllYpF::GoToCustLExecute()
{
    const int person = rowInt(u"Yp_CUST"_s);
    if (person > 0)
        Vell_OpenPersonCard(person);
}

void TVell_BaseAllYpF::GoToAntiLExecute()
{
    const int person = rowInt(ANTI_ID_FIELD_NAME);
    if (person > 0)
        Vell_OpenPersonCard(person);
}

void TVell_BaseAllYpF::DoFindLExecute()
{
    Vell_Routes().Records.Vell_SelectCases.Run(DoFindL->text());
}

void TVell_BaseAllYpF::ShowSumLExecute()
{
    // The action toggles its own check mark.
    YpView->setGroupFooters(ShowSumL->isChecked());
}

void TVell_BaseAllYpF::BestWidthLExecute()
{
    for (int column = 0; column < YpView->columnCount(); ++column)
        YpView->applyBestFit(column);
}

void TVell_BaseAllYpF::DisplayToolsPMExecute()
{
    // popup() expects screen coordinates, which QCursor::pos() supplies. Opened by Ctrl+F1, the
    // menu thus appears at the mouse pointer and not at the tool bar.
    CaseToolsPM->popup(QCursor::pos());
}

void TVell_BaseAllYpF::FormResize()
{
    QWidget *parent = SetEdit->parentWidget();
    // The 20 covers a gap of 10 before the button and about 10 after it. With a panel 900 wide,
    // the box at x = 40 and a button of 80, the box gets 900-40-80-20 = 760. qMax keeps the width
    // from turning negative in a narrow panel.
    SetEdit->setFixedWidth(qMax(0, parent->width() - SetEdit->x() - DispSetB->width() - 20));
    DispSetB->move(SetEdit->geometry().right() + 10, DispSetB->y());
}

void TVell_BaseAllYpF::resizeEvent(QResizeEvent *event)
{
    TGridParamFormF::resizeEvent(event);
    // Uses SetEdit and DispSetB, so both must have been built before the first resize event
    // arrives.
    FormResize();
}

void TVell_BaseAllYpF::Make_CaseColumns(const QStringList &footers, bool autoUseLockUpd,
                                        const std::function<void()> &lookAfter)
{
    // The new columns replace the check column too.
    Temp_Selection_Column = nullptr;
    // NoWantedFld keeps the TEMP_SEL field out of the columns; fields a list wants to hide must be
    // added to it before this call.
    Create_cxView_Fields_v2(YpView, &NoWantedFld, footers, autoUseLockUpd);
    if (lookAfter)
        lookAfter();
    // The check column comes last, after lookAfter, so a callback that walks the columns meets
    // only those of the query. It is created again only if the user has the boxes switched on.
    if (DisplaySelectBoxL->isChecked())
        TempSel_CreateColumn(YpView);
}
