// The presentation of the case's actions window: header, the five pages of
// the actions grid with their layouts and saved filters, the threads and
// calls grids, the tools and keys, and what the window keeps when it closes.
#include "Vell_YpEnF.h"

#include "Vell_LinkedFiles.h"
#include "Vell_RotatedTabBar.h"
#include "Vell_YpRec.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_Strings.h>
#include <Oxal_cxColumnLook.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The ledger document's kind is read from the database.
constexpr int LedgerKindFromDatabase = -1;

// One page of the actions grid. The hide flags are matched to ypEnFlagColumns purely by position,
// so a change in the order of one list must be made in the other too, or the wrong columns
// disappear.
struct TYpEnPage
{
    const char *tab;
    const char *view;
    std::array<bool, TYpEnF::ColumnFlagCount> hidden;
};

// The columns each page hides, in the order of ypEnFlagColumns.
const std::array<TYpEnPage, TYpEnF::PageCount> &ypEnPages()
{
    // The position in this array is the page number: it sets the tab order and the filter file's
    // number, it is what DefPageIdx stores, and it must agree with the order in PageTable. As an
    // example of the flags, ECONOMICS sets numbers 0 and 1 and so hides EN_INT2 and EN_FNAME,
    // while DOCS sets 2 to 5 and hides ENCALC_DISPINT1, EN_DEBIT, EN_CREDIT and EN_BALANCE.
    static const std::array<TYpEnPage, TYpEnF::PageCount> pages{{
        {"Από Κοινού", "ALL_TOGETHER", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Εξέλιξης", "MAIN", {1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"Οικονομικές", "ECONOMICS", {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"Έγγραφα", "DOCS", {0, 0, 1, 1, 1, 1, 0, 0, 0}},
        {"Λοιπές", "REST", {1, 1, 1, 1, 1, 1, 1, 0, 0}},
    }};
    return pages;
}

const QStringList &ypEnFlagColumns()
{
    // The last two columns are hidden by no page, but they stay in the list because TBChange
    // resets the listed columns before it restores a page's layout.
    static const QStringList columns{u"EN_INT2"_s,  u"EN_FNAME"_s,     u"ENCALC_DISPINT1"_s,
                                     u"EN_DEBIT"_s, u"EN_CREDIT"_s,    u"EN_BALANCE"_s,
                                     u"ENCALC_DISPLG"_s, u"ENCALC_EXTINVID"_s, u"EXTAEI_INVSTATE"_s};
    return columns;
}

// Layouts are stored and looked up under these names, so after a renaming the layouts users
// already have would no longer be found.
const QString YpEnThreadsView = u"THREADS"_s;
const QString YpEnCallsView = u"CALLS"_s;
const QColor YpEnHeaderColour(0xF4, 0xEE, 0xD8);
const QColor YpEnStripColour(0x80, 0x00, 0x00);
// The status label's designed colour, and the colours of open and closing cases.
const QColor YpEnStatusDesigned(0xFF, 0x80, 0xC0);
const QColor YpEnStatusNavy(0x00, 0x00, 0x80);
const QColor YpEnStatusRed(0xFF, 0x00, 0x00);
// Lower bounds of the colour bands, which showStatusLabel tests in rising order: status 0 gets the
// designed colour, 1 to 1979 navy, 1980 to 1999 red, and 2000 or more chooses no colour.
constexpr int YpEnStatusNavyFrom = 1;
constexpr int YpEnStatusRedFrom = 1980;
constexpr int YpEnStatusKeptFrom = 2000;

QLabel *ypEnCaption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(u"font-weight: bold"_s);
    return label;
}

// Makes a grid with a single table view. The grid is the result, and the view comes back through
// the reference, so the caller's member is set as soon as the call returns.
TOxalGrid *ypEnGrid(QWidget *parent, const char *name, TOxalGridDBTableView *&view, const char *viewName)
{
    auto *grid = new TOxalGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    view = new TOxalGridDBTableView;
    view->setObjectName(QString::fromLatin1(viewName));
    grid->addView(view);
    return grid;
}

} // namespace

// Draws text turned counter-clockwise by Angle degrees, with the start of its baseline at X, Y.
// QPainter turns clockwise for positive angles, hence the minus sign: an Angle of 90 makes the
// text read upwards from the point. Clip and transformation are restored at the end, so the
// caller's painter is left as it came.
void Vell_DrawRotatedText(QPainter &Painter, const QString &Text, const QRect &Rect, int Angle, int X, int Y)
{
    Painter.save();
    // The clip is set before the painter is moved and turned, so that Rect is still read in the
    // caller's coordinates.
    Painter.setClipRect(Rect);
    Painter.translate(X, Y);
    Painter.rotate(-Angle);
    Painter.drawText(0, 0, Text);
    Painter.restore();
}

// A page number out of range gives an empty name, which storeCurrentLayout takes as a sign that
// there is nothing to store.
QString TYpEnF::PageViewName(int PageIndex)
{
    return PageIndex >= 0 && PageIndex < PageCount ? QString::fromUtf8(ypEnPages()[std::size_t(PageIndex)].view)
                                                   : QString();
}

// File numbers start from 1: page 0 has YpEn_Filters_1.bin and page 4 has YpEn_Filters_5.bin.
// Saved filters therefore belong to a page's position and not to its view name.
QString TYpEnF::PageFilterFile(int PageIndex)
{
    return u"YpEn_Filters_%1.bin"_s.arg(PageIndex + 1);
}

TOxalDataSet *TYpEnF::PageTable(int PageIndex) const
{
    // The same order as ypEnPages. The array is built on each call, so it holds the members'
    // present pointers, and callers must be ready for null when no valid page is shown.
    const std::array<TOxalDataSet *, PageCount> tables{DispAllEnT, ExelT, EcoT, RelT, RestT};
    return PageIndex >= 0 && PageIndex < PageCount ? tables[std::size_t(PageIndex)] : nullptr;
}

// Builds the header without a parent; buildCallsSheet later puts it into the window's layout, so
// this has to run first.
void TYpEnF::buildHeader()
{
    HeaderPanel = new QWidget;
    HeaderPanel->setObjectName(u"HeaderPanel"_s);
    // A plain child widget does not paint the background colour of its own palette unless this is
    // switched on; the status label and the left strip need it for the same reason.
    HeaderPanel->setAutoFillBackground(true);
    QPalette palette = HeaderPanel->palette();
    palette.setColor(QPalette::Window, YpEnHeaderColour);
    HeaderPanel->setPalette(palette);
    CustLab = headerValue("CustLab");
    UserLab = headerValue("UserLab");
    CourtLab = headerValue("CourtLab");
    AntiLab = headerValue("AntiLab");
    DeptLab = headerValue("DeptLab");
    StatusLab = headerValue("StatusLab");
    StatusLab->setToolTip(u"Status Υπόθεσης"_s);
    StatusLab->setAutoFillBackground(true);
    QPalette status = StatusLab->palette();
    status.setColor(QPalette::Window, YpEnStatusDesigned);
    StatusLab->setPalette(status);
    // Hidden until showStatusLabel has a text and a colour for it.
    StatusLab->setVisible(false);
    CustLab->setToolTip(u"Δεξί κλικ: η κάρτα του πελάτη"_s);
    AntiLab->setToolTip(u"Δεξί κλικ: η κάρτα του αντιδίκου"_s);
    // These two labels are the ones eventFilter watches for; it tells them apart by their pointers
    // and opens the matching person's card.
    CustLab->installEventFilter(this);
    AntiLab->installEventFilter(this);
    auto *grid = new QGridLayout(HeaderPanel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(ypEnCaption(u"Πελάτης (βασικός):"_s), 0, 0);
    grid->addWidget(CustLab, 0, 1);
    grid->addWidget(ypEnCaption(u"Χειριστής:"_s), 0, 2);
    grid->addWidget(UserLab, 0, 3);
    grid->addWidget(ypEnCaption(u"Δικαστήριο:"_s), 0, 4);
    grid->addWidget(CourtLab, 0, 5);
    grid->addWidget(ypEnCaption(u"Αντίδικος (1ος):"_s), 1, 0);
    grid->addWidget(AntiLab, 1, 1);
    grid->addWidget(ypEnCaption(u"Τμήμα Υπόθεσης:"_s), 1, 2);
    grid->addWidget(DeptLab, 1, 3);
    grid->addWidget(StatusLab, 1, 4, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
}

// The colour tells open cases from closing ones; from 2000 on the label
// keeps the colour it has. Its text is white on a dark colour and black on a
// light one, so that it reads on each.
void TYpEnF::showStatusLabel(const QString &text)
{
    StatusLab->setText(text);
    StatusLab->setVisible(true);
    QColor colour;
    if (Case_Status < YpEnStatusNavyFrom)
        colour = YpEnStatusDesigned;
    else if (Case_Status < YpEnStatusRedFrom)
        colour = YpEnStatusNavy;
    else if (Case_Status < YpEnStatusKeptFrom)
        colour = YpEnStatusRed;
    // Starts from the label's present palette, so that with a status of 2000 or more the text
    // colour is judged against the background the label already has.
    QPalette palette = StatusLab->palette();
    if (colour.isValid())
        palette.setColor(QPalette::Window, colour);
    // Lightness runs from 0 to 255. Navy comes to about 64 and gets white text; the designed pink
    // comes to about 191 and gets black.
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    palette.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(Qt::black));
    StatusLab->setPalette(palette);
}

// The text can be selected with the mouse, so that names can be copied from the header. The label
// gets its parent when buildHeader adds it to the grid layout.
QLabel *TYpEnF::headerValue(const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Creates PageControl and its first sheet. buildCallsSheet adds the second sheet to the same
// PageControl and so must come later.
void TYpEnF::buildActionsSheet()
{
    PageControl = new QTabWidget;
    PageControl->setObjectName(u"PageControl"_s);
    PageControl->tabBar()->setVisible(false);
    ActionsSheet = new QWidget;
    ActionsSheet->setObjectName(u"ActionsSheet"_s);
    LeftStrip = new QWidget;
    LeftStrip->setObjectName(u"LeftStrip"_s);
    LeftStrip->setFixedWidth(6);
    LeftStrip->setAutoFillBackground(true);
    QPalette strip = LeftStrip->palette();
    strip.setColor(QPalette::Window, YpEnStripColour);
    LeftStrip->setPalette(strip);
    LeftStrip->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων ενεργειών\r\nελήφθη επιπλέον υπόψη και το τμήμα που "
                          "ανήκετε τόσο εσείς\r\nόσο και η υπόθεση κάθε ενέργειας."_s);
    TB = new TVell_RotatedTabBar;
    TB->setObjectName(u"TB"_s);
    TB->setShape(QTabBar::RoundedWest);
    // A click on a page tab must not take the keyboard focus from the grid, because FormKeyDown
    // opens an action on Enter only while the focus is inside EnGrid.
    TB->setFocusPolicy(Qt::NoFocus);
    for (const TYpEnPage &page : ypEnPages())
        TB->addTab(QString::fromUtf8(page.tab));
    TB->setVisible(false);
    EnGrid = ypEnGrid(ActionsSheet, "EnGrid", EnView, "EnView");
    ThreadGrid = ypEnGrid(ActionsSheet, "ThreadGrid", ThreadView, "ThreadView");
    ThreadSplitter = new QSplitter(Qt::Vertical);
    ThreadSplitter->setObjectName(u"ThreadSplitter"_s);
    ThreadSplitter->addWidget(EnGrid);
    ThreadSplitter->addWidget(ThreadGrid);
    // When the window grows, the actions grid takes four parts of the extra height and the threads
    // grid one.
    ThreadSplitter->setStretchFactor(0, 4);
    ThreadSplitter->setStretchFactor(1, 1);
    auto *row = new QHBoxLayout(ActionsSheet);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(LeftStrip);
    row->addWidget(TB, 0, Qt::AlignTop);
    row->addWidget(ThreadSplitter, 1);
    PageControl->addTab(ActionsSheet, u"Ενέργειες Υπόθεσης"_s);
    // Page changes made while the window is still opening are ignored here.
    // Do_WhatNeed_ForJustOpened selects the starting tab under that flag and then calls TBChange
    // itself, so the first page is set up once.
    connect(TB, &QTabBar::currentChanged, this, [this](int index) {
        if (!IsJustEntered)
            TBChange(index);
    });
}

// Adds the calls sheet and then lays out the whole window, so both HeaderPanel and PageControl
// must exist by now. The calls view gets no table or columns here; PGChange does that when the
// sheet is first shown.
void TYpEnF::buildCallsSheet()
{
    CallsSheet = new QWidget;
    CallsSheet->setObjectName(u"CallsSheet"_s);
    CallsGrid = ypEnGrid(CallsSheet, "CallsGrid", CallsView, "CallsView");
    CallsStatus = new QLabel;
    CallsStatus->setObjectName(u"CallsStatus"_s);
    auto *column = new QVBoxLayout(CallsSheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(CallsGrid, 1);
    column->addWidget(CallsStatus);
    PageControl->addTab(CallsSheet, u"Κλήσεις σε Αντιδίκους"_s);
    // Connected only after both sheets are added, since a tab widget already reports a change when
    // its first tab becomes the current one.
    connect(PageControl, &QTabWidget::currentChanged, this, &TYpEnF::PGChange);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HeaderPanel);
    layout->addWidget(PageControl, 1);
}

// The action is also added to the window itself, so that its shortcut works without a menu or tool
// bar holding it. An empty hint falls back to the caption.
TOxalAction *TYpEnF::newAction(const char *name, const QString &caption, const QString &hint)
{
    auto *action = new TOxalAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint.isEmpty() ? caption : hint);
    addAction(action);
    return action;
}

// Puts ToolsL on the bar, so buildToolsMenu, which creates it, must have run before.
void TYpEnF::buildToolBar()
{
    for (QAction *unused : {static_cast<QAction *>(DoPrintL), static_cast<QAction *>(DorecInfoL),
                            static_cast<QAction *>(DoSaveLoved), static_cast<QAction *>(DoEnterEditL),
                            static_cast<QAction *>(DoDeleteL)})
        unused->setVisible(false);
    for (QAction *noting : TempSelAL->Actions())
        if (noting != DisplaySelectBoxL && noting != DoExportViewL) {
            // Disabled as well as hidden, so that an action shown again later would still not run.
            noting->setEnabled(false);
            noting->setVisible(false);
        }
    auto *caseCard = newAction("MasterL", u"Κάρτα Υπόθεσης"_s);
    caseCard->setShortcut(QKeySequence(Qt::Key_F9));
    connect(caseCard, &QAction::triggered, this, [this] { Vell_ShowCaseCard(rec_id.toInt()); });
    ShowSubTotalsL = newAction("ShowSubTotalsL", u"Εμφάνιση (Υπο)Συνόλων στις Ομαδοποιήσεις"_s);
    ShowSubTotalsL->setCheckable(true);
    // Bound to triggered and not to toggled, so it answers the user's click but not a setChecked
    // from code; readSettings therefore applies the state itself.
    connect(ShowSubTotalsL, &QAction::triggered, this, &TYpEnF::ShowSubTotalsLExecute);
    DoFlatL = newAction("DoFlatL", u"Κατάργηση Ομαδοποιήσεων"_s);
    connect(DoFlatL, &QAction::triggered, this, [this] { DoFlat_cxView(EnView); });
    DoExpandL = newAction("DoExpandL", u"Ανάπτυξη Όλων των Κόμβων"_s);
    connect(DoExpandL, &QAction::triggered, this, [this] { FullExpand_cxView(EnView); });
    DoCollapseL = newAction("DoCollapseL", u"Σύμπτυξη Όλων των Κόμβων"_s);
    connect(DoCollapseL, &QAction::triggered, this, [this] { FullCollapse_cxView(EnView); });
    OpenDocL = newAction("OpenDocL", u"Άνοιγμα Εγγράφου"_s);
    connect(OpenDocL, &QAction::triggered, this, [this] { openCurrentDocument(false); });
    OpenFolderL = newAction("OpenFolderL", u"Άνοιγμα Φακέλου"_s);
    connect(OpenFolderL, &QAction::triggered, this, [this] { openCurrentDocument(true); });
    LgDocL = newAction("LgDocL", u"Παραστατικό Λογιστικής"_s);
    connect(LgDocL, &QAction::triggered, this, [this] {
        TOxalDataSet *table = PageTable(m_page);
        // The row is checked again here because OneDispEnAfterScroll leaves the action's enabled
        // state alone when it finds no row, so the action may still be enabled over an empty
        // table.
        if (table && table->isActive() && !table->isEmpty())
            Vell_Routes().Ledger.Vell_OpenLGDoc.Run(LgDocL->text(), this, table->fieldByName(u"EN_INT1"_s).asInteger(),
                                                    LedgerKindFromDatabase);
    });
    // Off until OneDispEnAfterScroll finds a row that has a document.
    for (QAction *action : {OpenDocL, OpenFolderL, LgDocL})
        action->setEnabled(false);
    RecToolBar->addAction(caseCard);
    RecToolBar->addSeparator();
    for (QAction *action : {static_cast<QAction *>(ShowSubTotalsL), static_cast<QAction *>(DisplaySelectBoxL),
                            static_cast<QAction *>(DoFlatL), static_cast<QAction *>(DoExpandL),
                            static_cast<QAction *>(DoCollapseL), static_cast<QAction *>(DoExportViewL)})
        RecToolBar->addAction(action);
    RecToolBar->addSeparator();
    for (QAction *action : {OpenDocL, OpenFolderL, LgDocL})
        RecToolBar->addAction(action);
    RecToolBar->addAction(ToolsL);
    // The button opens the menu at once; Ctrl+F1 opens it under the mouse.
    if (auto *button = qobject_cast<QToolButton *>(RecToolBar->widgetForAction(ToolsL)))
        button->setPopupMode(QToolButton::InstantPopup);
    RecToolBar->addAction(DoExitL);
}

// Fills the tools menu and makes its action available as ToolsL for the tool bar. Init_PopUpMenu
// is called last, when the menu already has its headings and items.
void TYpEnF::buildToolsMenu()
{
    ToolsPopup = new TOxalPopupMenu(this);
    ToolsPopup->setObjectName(u"ToolsPopup"_s);
    // The menu's own action, so that the tool bar's overflow lists it as a
    // sub-menu when the button does not fit.
    ToolsL = ToolsPopup->menuAction();
    ToolsL->setObjectName(u"ToolsL"_s);
    ToolsL->setToolTip(u"Πρόσθετες Λειτουργίες"_s);
    Set_ToolsMenuCaption(ToolsL);
    ToolsL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    // Added to the window too, so that Ctrl+F1 does not depend on the tool bar button.
    addAction(ToolsL);
    connect(ToolsL, &QAction::triggered, this, [this] { ToolsPopup->popup(QCursor::pos()); });
    const auto heading = [this](const QString &caption) {
        auto *item = new TOxalMenuItem(caption, ToolsPopup);
        item->IntValue = 2048;
        item->setEnabled(false);
        ToolsPopup->addAction(item);
    };
    SaveOptL = newAction("SaveOptL", u"Καταγραφή Προτιμώμενης Default Σελίδας"_s);
    connect(SaveOptL, &QAction::triggered, this, &TYpEnF::SaveOptLExecute);
    SaveFilteringL = newAction("SaveFilteringL", u"Καταγραφή Φίλτρου Τρέχουσας Σελίδας ως Default"_s);
    connect(SaveFilteringL, &QAction::triggered, this, &TYpEnF::SaveFilteringLExecute);
    RemoveFilteringL = newAction("RemoveFilteringL", u"Εκκαθάριση Default Φίλτρου Τρέχουσας Σελίδας"_s);
    connect(RemoveFilteringL, &QAction::triggered, this, &TYpEnF::RemoveFilteringLExecute);
    heading(u"Παράθυρο"_s);
    ToolsPopup->addAction(SaveOptL);
    heading(u"Φίλτρα Εγγραφών"_s);
    ToolsPopup->addAction(SaveFilteringL);
    ToolsPopup->addAction(RemoveFilteringL);
    Init_PopUpMenu(ToolsPopup);
}

// The nine page-dependent columns and which page hides which.
void TYpEnF::setPageColumns()
{
    // Columns and flags are filled together because applyPageFlags uses one index for both. This
    // must be done before the first page is shown.
    m_pageColumns = ypEnFlagColumns();
    for (int page = 0; page < PageCount; ++page)
        m_pageFlags[std::size_t(page)] = ypEnPages()[std::size_t(page)].hidden;
}

// Needs ShowSubTotalsL from buildToolBar and EnView from buildActionsSheet. The default page is
// taken as it stands in the settings; its range is tested where it is used.
void TYpEnF::readSettings()
{
    DefTabIndex = IniReadInteger(u"DefPageIdx"_s, 0);
    ShowSubTotalsL->setChecked(IniReadBool(u"ShowSubTotals"_s, true));
    // setChecked does not raise triggered, so the group footers are brought into line with the
    // setting by hand.
    ShowSubTotalsLExecute();
}

// The first set-up of the grids, in a fixed order: tables, columns, looks and texts, stored
// layouts, then the starting page. Stored layouts can only be put on columns that exist, and
// TBChange needs all of this before it can show a page.
void TYpEnF::Do_WhatNeed_ForJustOpened()
{
    // The five pages share this one view. Its columns are made once, from the fields of this
    // table, and TBChange afterwards only changes the table behind them.
    EnView->setDataSet(DispAllEnT);
    ThreadView->setDataSet(ThreadClonedT);
    const QStringList nonWanted{u"CUST_ISFP"_s, u"ANTI_ISFP"_s, u"EDIK_ISFP"_s, u"DEP_ISFP"_s, u"ADIK_ISFP"_s,
                                u"SYMB_ISFP"_s, u"YP_CUST"_s,   u"YP_ANTI"_s,   u"YP_ADIK"_s,  u"YP_EDIK"_s,
                                u"EN_INT1"_s,   u"EN_INT3"_s,   u"EN_INT4"_s,   u"EN_LG"_s,    u"EN_PRIVATE"_s,
                                u"ET_HASSTATUS"_s, u"PHYS_TABLEID"_s, u"EN_STATUS"_s, u"EN_DATE2"_s, u"ET_KODID"_s,
                                u"TEMP_SEL"_s};
    Create_cxView_Fields(EnView, &nonWanted, {u"EN_DATE"_s}, true);
    const QStringList threadNonWanted{u"THR_CASE"_s};
    Create_cxView_Fields(ThreadView, &threadNonWanted, {u"THR_CASENUM"_s}, true);
    SetViewArray({EnView, ThreadView, CallsView});
    // Names and views are paired by position. The first name stands for whichever page is shown,
    // so TBChange replaces it at each change of page; the other two stay.
    SetViewNameArray({PageViewName(0), YpEnThreadsView, YpEnCallsView});
    if (TOxalGridColumn *stamps = EnView->columnByFieldName(u"HAS_ENSHMOVES"_s)) {
        stamps->caption = u"Ένσημα"_s;
        stamps->width = 22;
    }
    if (TOxalGridColumn *group = EnView->columnByFieldName(u"LEV2CATEG"_s)) {
        group->caption = u"Κατηγορία"_s;
        group->onGetDisplayText = std::bind_front(&TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetDisplayText, this);
        group->onGetFilterDisplayText =
            std::bind_front(&TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetFilterDisplayText, this);
        group->headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        group->footerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // The column holds a code and shows a text, so sorting goes by the text the user sees.
        group->sortByDisplayText = true;
    }
    Init_CxGrids({EnGrid, ThreadGrid, CallsGrid}, false);
    if (TOxalGridColumn *group = EnView->columnByFieldName(u"LEV2CATEG"_s))
        Oxal_cxUseItem(*group, u"TextEdLeft"_s);
    setupActionColumns();
    setupThreadColumns();
    Activate_View_SpecialActions(ThreadView);
    // Button 16 stores the threads layout at once and returns true as handled; other buttons
    // return false.
    ThreadView->onNavigatorButtonClick = [this](int button) {
        if (button != 16)
            return false;
        Store_TableViewLayout(ThreadView, TheGridIniName, YpEnThreadsView);
        return true;
    };
    ReStore_TableViewLayout(ThreadView, TheGridIniName, YpEnThreadsView);
    // Set only after the stored layout has been restored, so that closing a window that did not
    // get this far cannot overwrite it with bare default columns.
    ThreadsShown = true;
    if (DefTabIndex >= 0 && DefTabIndex < PageCount) {
        m_viewName = PageViewName(DefTabIndex);
        // This raises currentChanged only if the tab really changes, and IsJustEntered still mutes
        // it; the call below does the work in both cases.
        TB->setCurrentIndex(DefTabIndex);
    }
    IsJustEntered = false;
    // Called directly because a default page of 0 is already the current tab and would raise no
    // signal. A default out of range comes here too, and TBChange then shows no page of its own.
    TBChange(DefTabIndex);
}

// Columns are looked up by field name and skipped when they are not there, so a field missing from
// the table costs only its own settings.
void TYpEnF::setupActionColumns()
{
    if (TOxalGridColumn *state = EnView->columnByFieldName(u"ENCALC_MEMSTATUS"_s)) {
        Oxal_cxUseItem(*state, u"CachedRecStatusEd"_s);
        state->caption = u"S"_s;
        state->width = 24;
        state->bestFitMaxWidth = 24;
        // Width, best fit and customization are all fixed, so the narrow state column stays 24
        // wide and visible whatever the user does with the others.
        state->userSizing = false;
        state->visibleForCustomization = false;
        state->visible = true;
    }
    const QList<std::pair<QString, QString>> persons{{u"EN_DEP"_s, u"ΔΕ (Ένδειξη Δικ.Επ.)"_s},
                                                     {u"EN_EDIK"_s, u"ΕΔ (Ένδειξη Εξ.Δικ.)"_s},
                                                     {u"EN_SYMB"_s, u"Συ (Ένδειξη Συμβ.)"_s}};
    for (const auto &[field, caption] : persons)
        if (TOxalGridColumn *column = EnView->columnByFieldName(field)) {
            column->caption = caption;
            column->width = 22;
            Oxal_cxUseItem(*column, u"IntLogicalNoZeroEd"_s);
            column->onCustomDrawCell = std::bind_front(&TOxalcxFormF::IntLogicalNoZeroEd_CustomDrawCell, this);
            column->filtering = true;
            column->sorting = false;
        }
    SetSemiHidden_cxView_Fields(EnView, {u"DEP_NAME"_s, u"EDIK_NAME"_s, u"SYMB_NAME"_s, u"CR_USER"_s, u"UPD_USER"_s,
                                         u"CR_DATE"_s, u"UPD_DATE"_s},
                                true);
    SetHidden_cxView_Field(EnView, u"EN_ID"_s);
    if (TOxalGridColumn *thread = EnView->columnByFieldName(u"EN_THREAD"_s)) {
        Oxal_cxUseItem(*thread, u"TextEdLeft"_s);
        // The cell keeps its raw value; only the shown text is replaced, through ThreadColumnText.
        thread->onGetDisplayText = [this](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            text = ThreadColumnText(value);
        };
    }
    if (TOxalGridColumn *opponent = EnView->columnByFieldName(u"THR_ANTI"_s)) {
        opponent->caption = u"Αντίδικος Νήματος"_s;
        Oxal_cxUseItem(*opponent, u"TextEdLeft"_s);
        opponent->onGetDisplayText = [this](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            text = ThreadAntiColumnText(value);
        };
    }
    // Captions, widths and handlers are set straight on the column objects, so the view is told
    // once, when all of them are done.
    EnView->columnsChanged();
}

void TYpEnF::setupThreadColumns()
{
    if (TOxalGridColumn *opponent = ThreadView->columnByFieldName(u"THR_ANTI"_s)) {
        Oxal_cxUseItem(*opponent, u"TextEdLeft"_s);
        opponent->onGetDisplayText = [this](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            text = ThreadGridAntiText(value);
        };
    }
    ThreadView->columnsChanged();
}

// The page's table, layout, column flags and filter; the layout of the page
// left is kept first, except on the first showing, when nothing has been
// restored yet that could be kept.
void TYpEnF::TBChange(int PageIndex)
{
    for (const QString &field : {u"ENCALC_DISPLG"_s, u"ENCALC_DISPINT1"_s, u"EN_INT2"_s})
        SetColWidth_cxView_Field(EnView, field, 24, false);
    // Out of range, the view keeps its table and m_page takes the odd number. PageTable then
    // returns null, so the document commands do nothing, and the range tests on m_page keep any
    // layout from being stored.
    if (PageIndex < 0 || PageIndex >= PageCount) {
        m_page = PageIndex;
        Load_Filtering();
        return;
    }
    // Must come before m_viewName changes, or the columns of the page being left would be written
    // under the name of the new one.
    if (m_page >= 0 && m_page < PageCount)
        storeCurrentLayout();
    EnView->setDataSet(PageTable(PageIndex));
    m_page = PageIndex;
    m_viewName = PageViewName(PageIndex);
    ViewNameArr[0] = m_viewName;
    // Clears the marking of all nine page columns first, so that nothing set for the previous page
    // carries over to this one.
    SetSemiHidden_cxView_Fields(EnView, m_pageColumns, false);
    ReStore_TableViewLayout(EnView, TheGridIniName, m_viewName);
    // Applied after the stored layout, so that a layout cannot bring back a column this page
    // hides.
    applyPageFlags(PageIndex);
    // Reads the file by m_page, which therefore has to be set already.
    Load_Filtering();
    // Brings the document commands into line with the new page's current row without waiting for
    // the user to move.
    if (TOxalDataSet *table = PageTable(PageIndex))
        OneDispEnAfterScroll(*table);
}

// Goes through the tab bar and not straight to TBChange, so that the selected tab and the shown
// page cannot drift apart.
void TYpEnF::SelectPage(int PageIndex)
{
    if (PageIndex == TB->currentIndex())
        return;
    TB->setCurrentIndex(PageIndex);
}

// Expects a page in range, which TBChange has checked. For page 2 the list becomes EN_INT2 and
// EN_FNAME.
void TYpEnF::applyPageFlags(int PageIndex)
{
    QStringList hidden;
    for (int i = 0; i < ColumnFlagCount; ++i)
        if (m_pageFlags[std::size_t(PageIndex)][std::size_t(i)])
            hidden << m_pageColumns.at(i);
    SetHidden_cxView_Fields(EnView, hidden, true);
    EnView->columnsChanged();
}

void TYpEnF::storeCurrentLayout()
{
    // With no name there is nowhere to store, and a view without columns would replace a good
    // layout with an empty one.
    if (!m_viewName.isEmpty() && EnView->columnCount() > 0)
        Store_TableViewLayout(EnView, TheGridIniName, m_viewName);
}

void TYpEnF::Load_Filtering()
{
    Load_Filter_Criteria(EnView, PageFilterFile(m_page), {});
}

void TYpEnF::SaveFilteringLExecute()
{
    Save_Filter_Criteria(EnView, PageFilterFile(m_page), {});
}

// The file goes; the filter on screen stays until the page changes.
void TYpEnF::RemoveFilteringLExecute()
{
    // The folder and the name are joined without a separator, so Private_Path has to end with its
    // own.
    const QString path = (Appl_Info ? Appl_Info->FilesInfo->Private_Path : QString()) + PageFilterFile(m_page);
    if (QFile::exists(path))
        QFile::remove(path);
}

// Besides the default page, which readSettings reads back on the next opening, this keeps the
// window's position and size and the current page's filter.
void TYpEnF::SaveOptLExecute()
{
    IniWriteInteger(u"DefPageIdx"_s, m_page);
    WritePosSize_ToIni();
    SaveFilteringLExecute();
}

void TYpEnF::ShowSubTotalsLExecute()
{
    EnView->setGroupFooters(ShowSubTotalsL->isChecked());
}

void TYpEnF::OneDispEnAfterScroll(TOxalDataSet &Table)
{
    // Without a current row the commands keep the state they had, so their handlers test the table
    // again before they read from it.
    if (!Table.isActive() || !AllEnT->isActive() || AllEnT->isEmpty() || Table.isEmpty())
        return;
    const int table = Table.fieldByName(u"PHYS_TABLEID"_s).asInteger();
    // The values of PHYS_TABLEID are the ones UpdQueryOf uses: 2048 is the economic table and 4096
    // the linked files. An economic row whose EN_INT1 is 0 has no ledger document to open, and a
    // linked file whose name is blank counts as having none.
    LgDocL->setEnabled(table == 2048 && Table.fieldByName(u"EN_INT1"_s).asInteger() >= 1);
    OpenDocL->setEnabled(table == 4096 && !Table.fieldByName(u"EN_FNAME"_s).asString().trimmed().isEmpty());
    OpenFolderL->setEnabled(OpenDocL->isEnabled());
}

// Works on the current row of the shown page. One method serves both commands, so that they read
// the file name and the place where it is kept in the same way.
void TYpEnF::openCurrentDocument(bool Folder)
{
    TOxalDataSet *table = PageTable(m_page);
    if (!table || !table->isActive() || table->isEmpty())
        return;
    const QString fileName = table->fieldByName(u"EN_FNAME"_s).asString().trimmed();
    const bool serverKept = table->fieldByName(u"EN_INT3"_s).asInteger() > 0;
    if (Folder) {
        Vell_OpenLinkedFileFolder(fileName, serverKept);
        return;
    }
    if (serverKept) {
        Vell_NotImplemented();
        return;
    }
    const QString owner = Vell_LinkedFileOwner(rec_id.toInt(), yp_arc1, yp_custname);
    Vell_Routes().Documents.Vell_OpenRelatedFile.Run(OpenDocL->text(), fileName, owner);
}

void TYpEnF::PGChange(int Index)
{
    // The sheet is recognised by its widget and not by its tab number, so the order of the sheets
    // does not matter here.
    if (PageControl->widget(Index) != CallsSheet || !Disp_Calls)
        return;
    Calls_ReLoad();
    // The calls are read again on every showing, but the columns are made only the first time, so
    // that later visits keep the arrangement the user has given them.
    if (!m_callsColumnsMade) {
        m_callsColumnsMade = true;
        CallsView->setDataSet(CallsQ);
        setupCallsColumns();
    }
    CallsView->fullExpand();
}

void TYpEnF::setupCallsColumns()
{
    Create_cxView_Fields(CallsView, nullptr, {u"TCD_ID"_s}, true);
    for (const QString &field : {u"TCD_DURATION_CONN"_s, u"TCD_DURATION"_s})
        if (TOxalGridColumn *column = CallsView->columnByFieldName(field))
            Oxal_cxUseItem(*column, u"DurMinSecEd"_s);
    if (TOxalGridColumn *direction = CallsView->columnByFieldName(u"TCD_INOUT"_s))
        Oxal_cxUseItem(*direction, u"DocDirectionEd"_s);
    if (TOxalGridColumn *success = CallsView->columnByFieldName(u"SUCC"_s)) {
        Oxal_cxUseItem(*success, u"LogicalEd"_s);
        success->caption = u"Επιτυχής"_s;
        success->width = 50;
    }
    SetHidden_cxView_Fields(CallsView, {u"TCD_ID"_s, u"TCD_HISTORY"_s}, true);
    Add2CxGrids({CallsGrid}, false);
    // Restored after the defaults above, so that the user's stored layout has the last word over
    // them.
    ReStore_TableViewLayout(CallsView, TheGridIniName, YpEnCallsView);
    Activate_View_SpecialActions(CallsView);
    // Stores the layout on button 16, as for the threads; storeLayoutsOnClose covers the actions
    // and threads views but not this one.
    CallsView->onNavigatorButtonClick = [this](int button) {
        if (button != 16)
            return false;
        Store_TableViewLayout(CallsView, TheGridIniName, YpEnCallsView);
        return true;
    };
    CallsView->columnsChanged();
}

// A right-button press on the customer's or the opponent's name.
bool TYpEnF::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first because the cast to a mouse event is valid only for mouse events.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton
        && (watched == CustLab || watched == AntiLab)) {
        ShowHeaderPerson(watched == CustLab ? yp_custid : yp_antiid);
        return true;
    }
    return TVell_OneRecF::eventFilter(watched, event);
}

void TYpEnF::ShowHeaderPerson(int PersonID)
{
    // An ID of 0 or less means that the header shows no person whose card could be opened.
    if (PersonID <= 0)
        return;
    if (OxalMessageDlg(u"Πρόκειται να ανοίξετε τη κάρτα του επιλεγμένου προσώπου.\rΤο επιθυμείτε;"_s, mkInformation,
                       {u"&Ναί"_s, u"Όχ&ι"_s}, 2)
        == 1)
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(bas_caption, PersonID);
}

bool TYpEnF::FormKeyDown(QKeyEvent *event)
{
    // Enter on an action row opens it; on a group row it stays the grid's.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries the keypad modifier, which is masked out so that both
    // Enter keys work alike. With Shift, Ctrl or Alt held the key goes on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && EnGrid->isAncestorOf(focusWidget())
        && EnView->focusedGroup() < 0) {
        OpenEnergeiaL->trigger();
        return true;
    }
    if (event->modifiers() == Qt::AltModifier) {
        const int key = event->key();
        if (key >= Qt::Key_1 && key <= Qt::Key_5) {
            // Alt+1 gives page 0 and Alt+5 page 4. The change runs through the tab bar, just like
            // a click.
            SelectPage(key - Qt::Key_1);
            return true;
        }
        if (key == Qt::Key_Equal) {
            FullExpand_cxView(EnView);
            return true;
        }
        if (key == Qt::Key_Minus) {
            FullCollapse_cxView(EnView);
            return true;
        }
    }
    return TVell_OneRecF::FormKeyDown(event);
}

// Layouts and settings are written while the views still have their tables and columns. Only then
// are the clone tables let go and AllEnT closed, and the lock is given up after that.
void TYpEnF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    iniWriteBool(u"ShowSubTotals"_s, ShowSubTotalsL->isChecked());
    storeLayoutsOnClose();
    AssignCloneTables(false);
    AllEnT->close();
    Delete_YpEn_Lock();
    TVell_OneRecF::FormClose(Action);
}

// A layout that cannot be written is told, and the window closes all the same.
void TYpEnF::storeLayoutsOnClose()
{
    // Both layouts share one try block, so if the first cannot be written the second is not
    // attempted. The error is shown here and goes no further, which lets FormClose carry on to
    // release the tables and the lock.
    try {
        if (m_page >= 0 && m_page < PageCount)
            storeCurrentLayout();
        if (ThreadsShown && ThreadView->columnCount() > 0)
            Store_TableViewLayout(ThreadView, TheGridIniName, YpEnThreadsView);
    } catch (const std::exception &error) {
        OxalMessageDlgNoEsc(QString::fromUtf8(error.what()), mkStop, {OxalCap_Cancel});
    }
}
