#include "Vell_MPlacesF.h"

#include "Vell_CategButton.h"
#include "Vell_PlaceFamilies.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridSummary.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_WindLib.h>
#include <Vell_Lookups.h>
#include <Vell_ReportHooks.h>
#include <Oxal_WrappingToolBar.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString PlacesNotSetText = u"Μ.Ο."_s;
const QString PlacesViewName = u"View1"_s;
const QString PlacesPrintQuestion =
    u"Επιλέγξτε Συνοπτική ή Αναλυτική Εκτύπωση<br>των εγγραφών που εμφανίζονται στη Λίστα"_s;
const QString PlacesPrintCancel = u"Ά&κυρο"_s;
const QString PlacesPrintDetailed = u"Αναλυτική"_s;
const QString PlacesPrintSummary = u"^Συνοπτική"_s;
constexpr int PlacesPrintAnswerDetailed = 2;
constexpr int PlacesPrintAnswerSummary = 3;

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TVell_MPlacesF::TVell_MPlacesF(const TVell_PlaceFamily &family, QWidget *parent)
    : TVell_FormF(parent)
    , VQ(new TOxalKbmClientQuery(this))
    , PrQ(new TOxalKbmClientQuery(this))
    , m_family(family)
{
    VQ->setObjectName(u"VQ"_s);
    PrQ->setObjectName(u"PrQ"_s);
    ReportTitle = family.ReportTitle;
    buildWidgets();
    connectWidgets();
}

TVell_MPlacesF::~TVell_MPlacesF() = default;

TOxalAction *TVell_MPlacesF::AddListAction(const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new TOxalAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    ToolBar->addAction(action);
    return action;
}

void TVell_MPlacesF::buildWidgets()
{
    ToolBar = new TOxalWrappingToolBar(this);
    OKL = AddListAction(u"OKL"_s, u"Επιλογή"_s, {});
    NewL = AddListAction(u"NewL"_s, u"Νέα Εγγραφή"_s, QKeySequence(Qt::Key_Insert));
    RefreshL = AddListAction(u"RefreshL"_s, u"Ανανέωση"_s, QKeySequence(Qt::Key_F5));
    MOL = AddListAction(u"MOL"_s, u"M.O."_s, {});
    MOL->setToolTip(u"Κάντε κλικ εδώ αν θέλετε να «καθαρίσετε» το πεδίο\r\nώστε να πάρει την τιμή «Μη Ορισθέν»"_s);
    PrintL = AddListAction(u"PrintL"_s, u"Εκτύπωση"_s, QKeySequence(Qt::ALT | Qt::Key_P));
    PrintL->setToolTip(u"Εκτύπωση των εμφανιζόμενων στη λίστα εγγραφών"_s);
    ExitL = AddListAction(u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));

    auto *searchRow = new QWidget(this);
    auto *searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    KeyAsk = new QLineEdit(searchRow);
    KeyAsk->setObjectName(u"KeyAsk"_s);
    GetB = new QToolButton(searchRow);
    GetB->setObjectName(u"GetB"_s);
    GetB->setText(u"Αναζήτηση"_s);
    searchLayout->addWidget(new QLabel(u"Αναζήτηση:"_s, searchRow));
    searchLayout->addWidget(KeyAsk, 1);
    searchLayout->addWidget(GetB);

    FilterPanel = new QWidget(this);
    FilterPanel->setObjectName(u"FilterPanel"_s);
    new QHBoxLayout(FilterPanel);
    FilterPanel->layout()->setContentsMargins(0, 0, 0, 0);
    FilterPanel->setVisible(false);

    Gr = new TOxalGrid(this);
    Gr->setObjectName(u"Gr"_s);
    View = new TOxalGridDBTableView;
    View->setObjectName(PlacesViewName);
    Gr->addView(View);
    View->setDataSet(VQ);
    View->setEditing(false);
    AddColumn(u"MPL_NAME"_s, m_family.NameCaption);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(searchRow);
    layout->addWidget(FilterPanel);
    layout->addWidget(Gr, 1);
    resize(560, 520);
}

void TVell_MPlacesF::connectWidgets()
{
    const QList<std::pair<TOxalAction *, void (TVell_MPlacesF::*)()>> handlers = {
        {OKL, &TVell_MPlacesF::OKLExecute},         {NewL, &TVell_MPlacesF::NewLExecute},
        {RefreshL, &TVell_MPlacesF::RefreshLExecute}, {MOL, &TVell_MPlacesF::MOLExecute},
        {PrintL, &TVell_MPlacesF::PrintLExecute},   {ExitL, &TVell_MPlacesF::ExitLExecute}};
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this,
                [this, action, handler] { Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); }); });
    connect(GetB, &QToolButton::clicked, this, [this] { Oxal_GuardedRun(GetB->text(), [this] { GetBClick(); }); });
    connect(KeyAsk, &QLineEdit::textChanged, this, [this] { KeyAskChange(); });
    connect(View->table(), &QTableView::doubleClicked, this,
            [this] { Oxal_GuardedRun(OKL->text(), [this] { Do_PressEnter(); }); });
    KeyAsk->installEventFilter(this);
    View->table()->installEventFilter(this);
}

// Enter in the search box searches; Enter in the list chooses the row.
bool TVell_MPlacesF::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event) && watched == KeyAsk) {
        Oxal_GuardedRun(GetB->text(), [this] { GetBClick(); });
        return true;
    }
    if (isEnter(event) && watched == View->table()) {
        Oxal_GuardedRun(OKL->text(), [this] { Do_PressEnter(); });
        return true;
    }
    return TVell_FormF::eventFilter(watched, event);
}

void TVell_MPlacesF::AddColumn(const QString &fieldName, const QString &caption)
{
    TOxalGridColumn *column = View->createColumn(fieldName);
    column->fieldName = fieldName;
    column->caption = caption;
    column->editing = false;
    column->width = fieldName == u"MPL_NAME"_s ? 280 : 120;
    View->columnsChanged();
}

void TVell_MPlacesF::AddFilter(QCheckBox *&on, TVell_CategButton *&button, const QString &caption, int subCategory,
                               const QString &pickerCaption)
{
    on = new QCheckBox(caption, FilterPanel);
    button = new TVell_CategButton(subCategory, pickerCaption, FilterPanel);
    FilterPanel->layout()->addWidget(on);
    FilterPanel->layout()->addWidget(button);
    FilterPanel->setVisible(true);
}

QString TVell_MPlacesF::FilterPrefix(const TVell_CategButton &button)
{
    return Oxal_SqlDoubleQuotes(Get_VC_RootSQLTreeCodeByID(button.Value()));
}

void TVell_MPlacesF::the_init()
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ, PrQ});
    QueryPrepared = false;
    can_be_maxed = true;
    View->columnsChanged();
    Init_CxGrids({Gr}, false);
    View->footerSummaryItems() = {{0, TOxalGridSummaryKind::Count, TOxalGridSummaryPosition::Footer, u"0"_s, {}}};
    View->setFooterVisible(true);
    View->summariesChanged();
    MOL->setVisible(!IsRegisterMode());
    ReportFile = Vell_ReportPath(IsRegisterMode() ? m_family.RegisterReport : m_family.PickerReport);
    restoreLayout();
}

void TVell_MPlacesF::restoreLayout()
{
    Set_GridIniName(IsRegisterMode() ? m_family.RegisterGridFile : m_family.PickerGridFile);
    SetViewArray({View});
    SetViewNameArray({PlacesViewName});
    Custom_ReStore_Views();
}

bool TVell_MPlacesF::IsRegisterMode() const
{
    return m_family.IsRegisterKind(internWindKind);
}

QString TVell_MPlacesF::SearchPattern() const
{
    return Oxal_LikePatternUpper(KeyAsk->text());
}

void TVell_MPlacesF::Read_Data()
{
    const TOxalSqlCursor cursor;
    VQ->close();
    VQ->OxalOpen();
    View->summariesChanged();
    Gr->setFocus();
    View->table()->setFocus();
}

void TVell_MPlacesF::GetBClick()
{
    if (!QueryPrepared) {
        Do_prepare();
        QueryPrepared = true;
    }
    Read_Data();
}

void TVell_MPlacesF::KeyAskChange()
{
    QueryPrepared = false;
}

void TVell_MPlacesF::RefreshLExecute()
{
    if (VQ->SQL().isEmpty())
        VQ->setSQL(m_family.AllRowsSql());
    Read_Data();
}

void TVell_MPlacesF::OKLExecute()
{
    Do_PressEnter();
}

void TVell_MPlacesF::Do_PressEnter()
{
    if (!VQ->isActive() || VQ->isEmpty())
        return;
    const int id = VQ->fieldByName(u"MPL_ID"_s).asInteger();
    if (IsRegisterMode())
        OpenCard(id, VQ->fieldByName(u"MPL_NAME"_s).asString());
    else
        handBack();
}

void TVell_MPlacesF::handBack()
{
    if (CallBackWind && Appl_Info) {
        TVarArr_Type &values = Appl_Info->Var_Arr;
        values[0] = VQ->fieldByName(u"MPL_ID"_s).asInteger();
        values[1] = VQ->fieldByName(u"MPL_NAME"_s).asString();
        values[2] = VQ->fieldByName(u"MPL_COUNTRY"_s).asInteger();
        values[3] = VQ->fieldByName(u"MPL_LEVEL"_s).asInteger();
        values[4] = VQ->fieldByName(u"MPL_CATEG"_s).asInteger();
        HandBackMore();
    }
    handBackToCaller();
}

void TVell_MPlacesF::MOLExecute()
{
    if (CallBackWind && Appl_Info) {
        Appl_Info->Var_Arr[0] = NotSetID;
        Appl_Info->Var_Arr[1] = PlacesNotSetText;
    }
    handBackToCaller();
}

// The caller reads the values at once; a picker without one only closes.
void TVell_MPlacesF::handBackToCaller()
{
    if (TOxalFormF *caller = CallBackWind.data())
        caller->CallBack(this, internWindKind, nullptr);
    CloseWindow();
}

void TVell_MPlacesF::NewLExecute()
{
    OpenNewCard();
}

void TVell_MPlacesF::ExitLExecute()
{
    CloseWindow();
}

QString TVell_MPlacesF::PrintSql() const
{
    return VQ->isActive() ? VQ->SqlText() : m_family.AllRowsSql();
}

void TVell_MPlacesF::PrintLExecute()
{
    TVell_ReportRequest request;
    request.ReportFile = ReportFile;
    request.Title = ReportTitle;
    request.SQL = PrintSql();
    switch (OxalMessageDlg(PlacesPrintQuestion, mkQuestion, {PlacesPrintCancel, PlacesPrintDetailed, PlacesPrintSummary},
                           1)) {
    case PlacesPrintAnswerDetailed:
        request.HiddenPages = {u"PageSimple"_s};
        break;
    case PlacesPrintAnswerSummary:
        request.HiddenPages = {u"PageAnal"_s};
        break;
    default:
        return;
    }
    request.GetValue = [this](const QString &name) { return FrepGetValue(name); };
    // After the question: a second press while it prints would print twice.
    const TOxalLongRun run(this);
    Vell_ShowReport(request);
}

QVariant TVell_MPlacesF::FrepGetValue(const QString &name) const
{
    if (name.compare(u"REP_TITLE"_s, Qt::CaseInsensitive) == 0)
        return ReportTitle;
    return {};
}

void TVell_MPlacesF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    if (m_family.StoreLayoutOnClose)
        Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}
