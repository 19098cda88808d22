/*
 * Provides the common frame of the windows that list actions: the queries, the commands, the set
 * panel, the settings pages and the menu of related records. The constructor builds these parts
 * and connects them, and Common_Init applies the user's rights and prepares the menus. GAllEnQ
 * holds the listed rows, and the reload, the limit warning and the row readers all work on it.
 * CurrView may be null, so the view commands test it each time they run. Choosing a set only fills
 * SelectedSet; the rows on screen stay until the set is displayed.
 */
#include "Vell_BaseAllEnerg.h"

#include "Vell_EnergFieldChooser.h"
#include "Vell_SelectRecSet.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>
#include <Vell_RecSetTexts.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The shortcut works only while the focus is in the widget that holds the action or in one of its
// children, so several open lists can use the same keys without clashing. An action without a hint
// shows its caption as the tooltip.
QAction *allEnergAction(QObject *parent, const QString &name, const QString &caption, const QKeySequence &key = {},
                        const QString &hint = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

TVell_BaseAllEnergF::TVell_BaseAllEnergF(QWidget *parent)
    : TGridParamFormF(parent)
{
    GAllEnQ = new TOxalKbmClientQuery(this);
    GAllEnQ->setObjectName(u"GAllEnQ"_s);
    GQ1 = new TOxalKbmClientQuery(this);
    GQ1->setObjectName(u"GQ1"_s);
    SetInfoQ = new TOxalKbmClientQuery(this);
    SetInfoQ->setObjectName(u"SetInfoQ"_s);
    NoWantedFld = {u"CUST_ISFP"_s, u"ANTI_ISFP"_s, u"EDIK_ISFP"_s,    u"DEP_ISFP"_s,  u"ADIK_ISFP"_s, u"SYMB_ISFP"_s,
                   u"EN_INT1"_s,   u"EN_INT3"_s,   u"EN_INT4"_s,      u"EN_LG"_s,     u"EN_THREAD"_s, u"EN_PRIVATE"_s,
                   u"ET_HASSTATUS"_s, u"EN_STATUS"_s, u"EN_DATE2"_s, u"ET_KODID"_s, u"TEMP_SEL"_s};
    // The actions come first because the set panel copies the texts of DoSelectSetL and
    // DisplayTheSetL. The connections come last because they need the buttons and the popup menu
    // as well.
    buildActions();
    buildSetPanel();
    buildSettPanel();
    buildPersonPopup();
    connectActions();
}

TVell_BaseAllEnergF::~TVell_BaseAllEnergF() = default;

void TVell_BaseAllEnergF::buildActions()
{
    DoReloadL = allEnergAction(this, u"DoReloadL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5));
    DoExitL = allEnergAction(this, u"DoExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    MasterL = allEnergAction(this, u"MasterL"_s, u"Κάρτα Υπόθεσης"_s, QKeySequence(Qt::ALT | Qt::Key_Return));
    GoToYpEnL = allEnergAction(this, u"GoToYpEnL"_s, u"Κινήσεις Υπόθεσης"_s, QKeySequence(Qt::CTRL | Qt::Key_Return));
    OpenEnergL = allEnergAction(this, u"OpenEnergL"_s, u"Άνοιγμα Κάρτας Ενέργειας"_s);
    OpenEggrL = allEnergAction(this, u"OpenEggrL"_s, u"Άνοιγμα Εγγράφου"_s);
    OpenFolderL = allEnergAction(this, u"OpenFolderL"_s, u"Άνοιγμα Φακέλου"_s);
    OpenLGDocL = allEnergAction(this, u"OpenLGDocL"_s, u"Εμφάνιση Πράξης"_s);
    // Starts hidden, unlike the other commands that open something from the row.
    OpenLGDocL->setVisible(false);
    CustCardL = allEnergAction(this, u"CustCardL"_s, u"=> Κάρτα Πελάτη"_s);
    AntiCardL = allEnergAction(this, u"AntiCardL"_s, u"=> Κάρτα (Βασικού) Αντιδίκου"_s);
    ThrAntiCardL = allEnergAction(this, u"ThrAntiCardL"_s, u"=> Κάρτα Αντιδίκου Νήματος"_s, {}, u"=> Κάρτα Αντιδίκου Νήματος"_s);
    DoFindL = allEnergAction(this, u"DoFindL"_s, u"Νέα Αναζήτηση"_s, QKeySequence(Qt::CTRL | Qt::Key_K));
    ExpandL = allEnergAction(this, u"ExpandL"_s, u"Ανάπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Plus));
    CollapseL = allEnergAction(this, u"CollapseL"_s, u"Σύμπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Minus));
    DoFlatL = allEnergAction(this, u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, QKeySequence(Qt::CTRL | Qt::Key_J));
    BestWidthL = allEnergAction(this, u"BestWidthL"_s, u"Άριστο Πλάτος Στηλών"_s);
    ShowSumL = allEnergAction(this, u"ShowSumL"_s, u"Εμφάνιση Συνόλων Ομαδοποιήσεων"_s);
    ShowSumL->setCheckable(true);
    DisplayThreadsL = allEnergAction(this, u"DisplayThreadsL"_s, u"Εμφάνιση Αντιδίκων Νήματος Ενέργειας"_s);
    DisplayThreadsL->setCheckable(true);
    DispSettingsL = allEnergAction(this, u"DispSettingsL"_s, u"Εμφάνιση Ρυθμίσεων"_s, QKeySequence(Qt::ALT | Qt::Key_M));
    DisplayToolsL = allEnergAction(this, u"DisplayToolsL"_s, QString(), QKeySequence(Qt::CTRL | Qt::Key_F1),
                                   u"Εμφάνιση μενου Εργαλείων "_s);
    // The action was created without a caption, and it gets its text here.
    Set_ToolsMenuCaption(DisplayToolsL);
    DoSelectSetL = allEnergAction(this, u"DoSelectSetL"_s, QString(), QKeySequence(Qt::Key_F9), u"Επιλογή Set (F9)"_s);
    DisplayTheSetL = allEnergAction(this, u"DisplayTheSetL"_s, u"Εμφάνιση"_s);
    DoSaveSetL = allEnergAction(this, u"DoSaveSetL"_s, u"Αποθήκευση Set Εγγραφών"_s);
    PrintL = allEnergAction(this, u"PrintL"_s, u"Εκτύπωση"_s);
    SendToOutLookL = allEnergAction(this, u"SendToOutLookL"_s, u"=> MsOutlook"_s);
    MassAmendL = allEnergAction(this, u"MassAmendL"_s, u"Μαζ. Επεξ/σία Εγγραφών"_s);
    FindRelRecsL = allEnergAction(this, u"FindRelRecsL"_s, u"Εύρεση Σχετικών Εγγραφών"_s);
    // Adding the actions to the window is what makes their shortcuts work, since their context is
    // tied to the widget holding them. A new action with a key has to be listed here too.
    addActions({FindRelRecsL, DoReloadL, DoExitL, MasterL, GoToYpEnL, OpenEnergL, OpenEggrL, OpenFolderL, OpenLGDocL, CustCardL,
                AntiCardL, ThrAntiCardL, DoFindL, ExpandL, CollapseL, DoFlatL, BestWidthL, ShowSumL, DisplayThreadsL,
                DispSettingsL, DisplayToolsL, DoSelectSetL, DisplayTheSetL, DoSaveSetL, PrintL, SendToOutLookL,
                MassAmendL});
    EnToolsPM = new QMenu(this);
    EnToolsPM->setObjectName(u"EnToolsPM"_s);
    EnToolsPM->addSection(u"Εργαλεία Καταλόγου Ενεργειών"_s);
}

void TVell_BaseAllEnergF::buildSetPanel()
{
    SetPanel = new QWidget(this);
    SetPanel->setObjectName(u"SetPanel"_s);
    auto *row = new QHBoxLayout(SetPanel);
    row->addWidget(new QLabel(u"Set:"_s, SetPanel));
    SetEdit = new QLineEdit(SetPanel);
    SetEdit->setObjectName(u"SetEdit"_s);
    // The text comes from showSelectedSet and is not typed, so it cannot drift away from
    // SelectedSet.
    SetEdit->setReadOnly(true);
    SetEditButton = new QToolButton(SetPanel);
    SetEditButton->setObjectName(u"SetEditButton"_s);
    SetEditButton->setText(u"..."_s);
    SetEditButton->setToolTip(DoSelectSetL->toolTip());
    DispSetB = new TOxalBitBtn(SetPanel);
    DispSetB->setObjectName(u"DispSetB"_s);
    DispSetB->setText(DisplayTheSetL->text());
    row->addWidget(SetEdit, 1);
    row->addWidget(SetEditButton);
    row->addWidget(DispSetB);
    // The panel starts hidden, so a list that lets the user choose a set has to show it.
    SetPanel->hide();
    // A narrow coloured strip that tells the user the rows were also limited by department.
    // Common_Init decides whether it shows.
    Shape1 = new QLabel(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFixedWidth(4);
    Shape1->setStyleSheet(u"background-color: maroon;"_s);
    Shape1->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων ενεργειών\r\nελήφθη επιπλέον υπόψη και το τμήμα που ανήκετε "
                       "τόσο εσείς\r\nόσο και η υπόθεση κάθε ενέργειας."_s);
    Shape1->hide();
}

void TVell_BaseAllEnergF::buildSettPanel()
{
    // A list with settings of its own adds its pages beside the chooser's.
    SettPages = new QTabWidget(SettPanel);
    SettPages->setObjectName(u"SettPages"_s);
    FieldChooser = new TVell_EnergFieldChooser(SettPages);
    // The label belongs to the chooser; this is only a second pointer to it and must not be
    // deleted on its own.
    FldInfoLab = FieldChooser->FldInfoLab;
    // The chooser knows nothing of the list: it calls back, and the list resets and reloads
    // itself.
    FieldChooser->OnApplyNow = [this] { Force_Reset_And_ReLoad(); };
    SettPages->addTab(FieldChooser, u"Διαθέσιμα Πεδία"_s);
    SettImageCloseB = new QToolButton(SettPanel);
    SettImageCloseB->setObjectName(u"SettImageCloseB"_s);
    SettImageCloseB->setText(u"×"_s);
    auto *layout = new QHBoxLayout(SettPanel);
    layout->addWidget(SettPages, 1);
    layout->addWidget(SettImageCloseB, 0, Qt::AlignTop);
    // Closing only hides the panel, so the pages and what was set on them are kept for the next
    // time.
    connect(SettImageCloseB, &QToolButton::clicked, SettPanel, &QWidget::hide);
    // Wide enough for the chooser's tabs and a field's caption.
    SettPanel->setMinimumWidth(320);
    // The column chooser shows on demand.
    SettPanel->hide();
}

void TVell_BaseAllEnergF::buildPersonPopup()
{
    PersonPopup = new QMenu(this);
    PersonPopup->setObjectName(u"PersonPopup"_s);
    // Each entry pairs a tag with its caption, and the tag is all that OnRelatedRecords receives
    // to tell the kinds apart. A further kind needs a line here and its handling there.
    const QList<std::pair<int, QString>> items = {
        {RelatedCases, u"=> Υποθέσεις"_s},
        {RelatedExtLawyers, u"=> Εξωτερικοί Δικηγόροι"_s},
        {RelatedBailiffs, u"=> Δικαστικοί Επιμελητές"_s},
        {RelatedNotaries, u"=> Συμβολαιογράφοι"_s},
    };
    for (const auto &[tag, caption] : items) {
        QAction *item = PersonPopup->addAction(caption);
        // The tag is stored in the item as well, so code that holds only the action can still read
        // it.
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { OnRelatedRecords(tag); });
    }
}

void TVell_BaseAllEnergF::connectActions()
{
    using F = TVell_BaseAllEnergF;
    // Handlers without arguments are connected from this table; the checked flag that triggered
    // sends is dropped. Commands that need only a line or two follow below as lambdas.
    const QList<std::pair<QAction *, void (F::*)()>> handlers = {
        {DoReloadL, &F::DoReloadLExecute},       {DoSelectSetL, &F::DoSelectSetLExecute},
        {DisplayTheSetL, &F::DisplayTheSetLExecute}, {DoSaveSetL, &F::DoSaveSetLExecute},
        {DisplayThreadsL, &F::DisplayThreadsLExecute}, {DoFindL, &F::DoFindLExecute},
        {MasterL, &F::MasterLExecute},           {GoToYpEnL, &F::GoToYpEnLExecute},
        {OpenEnergL, &F::OpenEnergLExecute},     {CustCardL, &F::CustCardLExecute},
        {AntiCardL, &F::AntiCardLExecute},       {ThrAntiCardL, &F::ThrAntiCardLExecute},
        {OpenEggrL, &F::OpenEggrLExecute},       {OpenFolderL, &F::OpenFolderLExecute},
        {OpenLGDocL, &F::OpenLGDocLExecute},     {DispSettingsL, &F::DispSettingsLExecute},
        {GetNotedIDsL, &F::GetNotedIDsLExecute}, {GetUnNotedIDSL, &F::GetUnNotedIDSLExecute},
        {RemoveNotedL, &F::RemoveNotedLExecute}, {KeepOnlyNotedL, &F::KeepOnlyNotedLExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(SendToOutLookL, &QAction::triggered, this, [this] {
        Vell_Routes().Communication.Vell_ShowDiaryToOutlook.Run(SendToOutLookL->text(), this, GAllEnQ);
    });
    // CurrView is read when the command runs and not when it is connected, so the command follows
    // a change of the current view.
    connect(ExpandL, &QAction::triggered, this, [this] {
        if (CurrView)
            CurrView->fullExpand();
    });
    connect(CollapseL, &QAction::triggered, this, [this] {
        if (CurrView)
            CurrView->fullCollapse();
    });
    connect(DoFlatL, &QAction::triggered, this, [this] {
        if (CurrView)
            Oxal_MakeView_Flat(CurrView);
    });
    connect(BestWidthL, &QAction::triggered, this, [this] {
        // The loop condition tests CurrView first, so without a view the loop ends before a column
        // is counted.
        for (int column = 0; CurrView && column < CurrView->columnCount(); ++column)
            CurrView->applyBestFit(column);
    });
    connect(ShowSumL, &QAction::triggered, this, [this] {
        if (CurrView)
            CurrView->setGroupFooters(ShowSumL->isChecked());
    });
    connect(FindRelRecsL, &QAction::triggered, this, [this] { PersonPopup->popup(QCursor::pos()); });
    connect(DisplayToolsL, &QAction::triggered, this, [this] { EnToolsPM->popup(QCursor::pos()); });
    // The buttons trigger the actions and do not call the handlers, so a disabled action also
    // stops its button. DisplayTheSetL relies on this before a set is chosen.
    connect(SetEditButton, &QToolButton::clicked, DoSelectSetL, &QAction::trigger);
    connect(DispSetB, &QPushButton::clicked, DisplayTheSetL, &QAction::trigger);
}

void TVell_BaseAllEnergF::Common_Init()
{
    // Only this exact level turns the flag on; a different level, even a higher one, leaves it
    // off.
    UseCustEconom = Perm_QueryLevel(FeesRight) == FeesQueryLevel;
    // The row key is set before Init_TempSelection, further down, prepares the marking of rows.
    Temp_Selection_PK = QString::fromLatin1(RowKey);
    CheckListsFilled = false;
    DoExportViewL->setEnabled(Perm_Allowed(ExportRight));
    Permit_OpenProtectedFile = Perm_Allowed(ProtectedFileRight);
    Shape1->setVisible(Vell_IsDeptRestricted_Cases());
    Init_PopUpMenu(EnToolsPM);
    Init_PopUpMenu(PersonPopup);
    Init_TempSelection();
    // Without a data module the step is skipped, and SetInfoQ stays unassigned.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({SetInfoQ});
}

void TVell_BaseAllEnergF::TsekLimits()
{
    // Without application info there is no limit to compare with, so the check is left out.
    if (Vell_ApplInfo)
        Warn_IfAtLimit(Vell_ApplInfo->MaxRR.MaxYpEnergGen);
}

void TVell_BaseAllEnergF::Warn_IfAtLimit(int limit)
{
    // An inactive query counts as 0 rows, and 0 rows never warn. With a limit of 500, exactly 500
    // rows bring the warning and 499 do not. A limit of 0, meaning none, cannot match either,
    // since the count is at least 1 by then.
    const int count = GAllEnQ->isActive() ? GAllEnQ->recordCount() : 0;
    if (count == 0 || count != limit)
        return;
    OxalMessageDlg(u"Ο αριθμός των επιστραφέντων εγγραφών (<b>%1</b>) είναι ίσος με τον μέγιστο επιτρεπόμενο αριθμό !\r"
                   "Είναι πολύ πιθανό να υπάρχουν και άλλες Εγγραφές οι οποίες δεν εμφανίσθηκαν...\r"
                   "ΣΥΝΙΣΤΑΤΑΙ να χρησιμοποιήσετε αυστηρότερα κριτήρια ώστε να μειωθεί ο αριθμός όσων τα τηρεί\r"
                   "ή να συννενοηθείτε με τον Διαχειριστή για την αύξηση του Ορίου..."_s.arg(count),
                   mtaWarning, {u"&ΟΚ"_s}, 1);
}

void TVell_BaseAllEnergF::DoReloadLExecute()
{
    // Without an open query there is nothing to read again; the first reading belongs to the
    // display of a set.
    if (!GAllEnQ->isActive())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (CurrView)
        CurrView->beginUpdate();
    GAllEnQ->disableControls();
    {
        const TOxalLongRun run(this);
        // Declared after the long run, the guard is released before it, also when opening throws.
        // It undoes the steps in reverse: controls first, then the view, then the cursor.
        const auto restore = qScopeGuard([this] {
            GAllEnQ->enableControls();
            if (CurrView)
                CurrView->endUpdate();
            QGuiApplication::restoreOverrideCursor();
        });
        // The same statement is run again without being rebuilt, so a newly chosen set has no
        // effect here.
        GAllEnQ->close();
        GAllEnQ->OxalOpen();
    }
    // Called after the block, so a warning appears over the refreshed rows and with the normal
    // cursor.
    TsekLimits();
}

void TVell_BaseAllEnergF::showSelectedSet()
{
    SetEdit->setText(Vell_RecSetEditText(SelectedSet));
    SetEdit->setToolTip(Vell_RecSetEditHint(SelectedSet));
}

void TVell_BaseAllEnergF::DoSelectSetLExecute()
{
    // The picker works on a copy, so cancelling leaves SelectedSet and the panel as they were.
    TRecSet_InfoType picked = SelectedSet;
    if (!Vell_PickRecSet(u"(Ενέργειες Υποθέσεων)"_s, QString::fromLatin1(ActionSetKinds), picked))
        return;
    SelectedSet = picked;
    // A choice now exists, so the display command and its button become usable.
    DisplayTheSetL->setEnabled(true);
    showSelectedSet();
    // A reload would reopen the query of the set shown before.
    DoReloadL->setEnabled(false);
}

void TVell_BaseAllEnergF::DoFindLExecute()
{
    Vell_Routes().Records.Vell_ShowGetEnergAll.Run(DoFindL->text());
}

bool TVell_BaseAllEnergF::hasCurrentRow() const
{
    // The order matters: emptiness is asked only of an open query.
    return GAllEnQ->isActive() && !GAllEnQ->isEmpty();
}

int TVell_BaseAllEnergF::rowInt(const QString &field) const
{
    // A missing row and a missing field both give 0, so a caller can take 0 as nothing to open but
    // cannot tell the two cases apart.
    const TOxalField *f = hasCurrentRow() ? GAllEnQ->findField(field) : nullptr;
    return f ? f->asInteger() : 0;
}

QString TVell_BaseAllEnergF::rowText(const QString &field) const
{
    // Follows the same rule as rowInt, with an empty text in place of 0.
    const TOxalField *f = hasCurrentRow() ? GAllEnQ->findField(field) : nullptr;
    return f ? f->asString() : QString();
}
