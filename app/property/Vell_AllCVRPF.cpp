/*
 * Lists the Corvane properties that match typed criteria, lets the user choose one for a calling
 * window, and marks selected ones as skipped or not. A search first makes a record set of IDs on
 * the server, and the grid is then filled by a second statement over that set, which refreshing
 * runs again. The mode decides the rest: search mode shows the criteria, while choose mode hides
 * them, searches at once by the debtor's code and hands the chosen row back through the shared
 * exchange array. Prepare_Once must run before Customize_ByMode, which may already fill the grid.
 */
#include "Vell_AllCVRPF.h"

#include "Vell_CorvaneDebtorCode.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <OxalStrHlder.h>
#include <Oxal_Types.h>
#include <Vell_PersonCards.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString cvrpSection = u"CVRP_GRID"_s;
const QString cvrpSubTotalsKey = u"ShowSubTotals"_s;
const QString cvrpViewName = u"CVRP_Grid"_s;
const QString cvrpLayoutFile = u"CVRP_List_Grid.dat"_s;
const QString cvrpDefaultCaption = u"Κατάλογος Ιδιοκτησιών Corvane"_s;

// A text criterion ticks itself once its text says something.
void cvrpTickByText(QCheckBox *box, QLineEdit *edit)
{
    // The threshold is two characters after trimming: "a" leaves the box clear and "ab" ticks it.
    // Deleting the text clears it again.
    QObject::connect(edit, &QLineEdit::textChanged, box,
                     [box](const QString &text) { box->setChecked(text.trimmed().size() > 1); });
}

// The code typed so far; 0 until it is a number.
qint64 cvrpCodeOf(const TOxalNumEdit &edit)
{
    // Value() throws while the text is no number, for instance when it is empty, and the callers
    // take the resulting 0 as no code.
    try {
        return qint64(edit.Value());
    } catch (const EOxalConvertError &) {
        return 0;
    }
}

} // namespace

TVell_AllCVRPF::TVell_AllCVRPF(QWidget *parent)
    : TGridParamFormF(parent)
    , NameCB(new QCheckBox(u"Όνομα:"_s))
    , NameE(new QLineEdit)
    , AddrCB(new QCheckBox(u"Δ/νση Ακινήτου:"_s))
    , AddrE(new QLineEdit)
    , CifCB(new QCheckBox(u"CIF:"_s))
    , CifE(new QLineEdit)
    , CodeCB(new QCheckBox(u"Sorvin Code ID:"_s))
    , CodeE(new TOxalNumEdit)
    , GQ(new TOxalKbmClientQuery(this))
    , SkipQ(new TOxalKbmClientQuery(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
{
    IniSection = cvrpSection;
    GQ->setObjectName(u"GQ"_s);
    SkipQ->setObjectName(u"SkipQ"_s);
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    View1->setDataSet(GQ);
    // The order counts: the criteria's search button takes its caption and click from SearchL, and
    // connectActions needs both the actions and the edits.
    buildActions();
    buildCriteria();
    connectActions();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(SettPanel);
    layout->addWidget(Gr1, 1);
    resize(1000, 560);
}

TVell_AllCVRPF::~TVell_AllCVRPF() = default;

QAction *TVell_AllCVRPF::listAction(const QString &name, const QString &caption, const QKeySequence &key,
                                    const QString &hint)
{
    QAction *action = Vell_AddToolAction(this, nullptr, name, caption);
    // Without a hint of its own the action shows its caption as the tooltip.
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcut(key);
    return action;
}

void TVell_AllCVRPF::buildActions()
{
    SearchL = listAction(u"SearchL"_s, u"Αναζήτηση"_s, QKeySequence(Qt::CTRL | Qt::Key_Y));
    RefreshL = listAction(u"RefreshL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5));
    // Stays disabled until Display_A_Set has shown a first list.
    RefreshL->setEnabled(false);
    ChooseL = listAction(u"ChooseL"_s, u"Επιλογή Ιδιοκτησίας"_s);
    SkipOnL = listAction(u"SkipOnL"_s, u"+ Αγνοείται"_s, {},
                         u"Τσεκάρει το ΑΓΝΟΕΙΤΑΙ <br>για τις επιλεγμένες Ιδιοκτησίες της Corvane"_s);
    SkipOffL = listAction(u"SkipOffL"_s, u"- Αγνοείται"_s, {},
                          u"ΞεΤσεκάρει το ΑΓΝΟΕΙΤΑΙ <br>για τις επιλεγμένες Ιδιοκτησίες της Corvane"_s);
    PersonCardL = listAction(u"PersonCardL"_s, u" => Κάρτα (Βασικού) Αντιδίκου"_s, QKeySequence(Qt::ALT | Qt::Key_A));
    ShowSumL = listAction(u"ShowSumL"_s, u"Εμφάνιση Συνόλων Ομαδοποιήσεων"_s);
    ShowSumL->setCheckable(true);
    DoFlatL = listAction(u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, QKeySequence(Qt::CTRL | Qt::Key_J));
    ExpandL = listAction(u"ExpandL"_s, u"Ανάπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Plus));
    CollapseL = listAction(u"CollapseL"_s, u"Σύμπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Minus));
    LockWindL = listAction(u"LockWindL"_s, u"«Προστασία» Παραθύρου "_s, {},
                           u"Το παράθυρο κλείνει<br>μόνο μετά από δική σας επιβεβαίωση"_s);
    LockWindL->setCheckable(true);
    ExitL = listAction(u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->setObjectName(u"ToolBar"_s);
    // SearchL is left out, as its button stands in the criteria panel. MultiSelectL and
    // DoExportViewL are not made here.
    ToolBar->addActions({RefreshL, ChooseL, MultiSelectL, SkipOnL, SkipOffL, PersonCardL, ShowSumL, DoFlatL, ExpandL,
                         CollapseL, DoExportViewL, LockWindL, ExitL});
}

void TVell_AllCVRPF::buildCriteria()
{
    auto *grid = new QGridLayout(SettPanel);
    const QList<std::pair<QCheckBox *, QWidget *>> rows{{NameCB, NameE}, {AddrCB, AddrE}, {CifCB, CifE}, {CodeCB, CodeE}};
    int row = 0;
    for (const auto &[box, edit] : rows) {
        grid->addWidget(box, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    NameCB->setObjectName(u"NameCB"_s);
    NameE->setObjectName(u"NameE"_s);
    AddrCB->setObjectName(u"AddrCB"_s);
    AddrE->setObjectName(u"AddrE"_s);
    CifCB->setObjectName(u"CifCB"_s);
    CifE->setObjectName(u"CifE"_s);
    CodeCB->setObjectName(u"CodeCB"_s);
    CodeE->setObjectName(u"CodeE"_s);
    CodeE->SetDecimals(0);
    auto *searchB = new QPushButton(SearchL->text(), SettPanel);
    searchB->setObjectName(u"SearchB"_s);
    // The button, the shortcut and Enter in an edit all trigger the one action, so they share a
    // single path.
    connect(searchB, &QPushButton::clicked, SearchL, &QAction::trigger);
    // After the loop row is 4, so the button spans the height of the four criteria.
    grid->addWidget(searchB, 0, 2, row, 1);
    grid->setColumnStretch(1, 1);
}

void TVell_AllCVRPF::connectActions()
{
    cvrpTickByText(NameCB, NameE);
    cvrpTickByText(AddrCB, AddrE);
    cvrpTickByText(CifCB, CifE);
    // Any positive code ticks its box, even one digit, unlike the two characters the text criteria
    // ask for.
    connect(CodeE, &QLineEdit::textChanged, CodeCB, [this] { CodeCB->setChecked(cvrpCodeOf(*CodeE) > 0); });
    for (QLineEdit *edit : {NameE, AddrE, CifE, static_cast<QLineEdit *>(CodeE)})
        connect(edit, &QLineEdit::returnPressed, SearchL, &QAction::trigger);
    connect(SearchL, &QAction::triggered, this, &TVell_AllCVRPF::SearchLExecute);
    connect(RefreshL, &QAction::triggered, this, &TVell_AllCVRPF::RefreshLExecute);
    connect(ChooseL, &QAction::triggered, this, &TVell_AllCVRPF::ChooseLExecute);
    connect(PersonCardL, &QAction::triggered, this, &TVell_AllCVRPF::PersonCardLExecute);
    connect(SkipOnL, &QAction::triggered, this, [this] { Update_Skips(true); });
    connect(SkipOffL, &QAction::triggered, this, [this] { Update_Skips(false); });
    connect(ShowSumL, &QAction::toggled, this, [this](bool on) { View1->setGroupFooters(on); });
    connect(DoFlatL, &QAction::triggered, this, [this] { Oxal_MakeView_Flat(View1); });
    connect(ExpandL, &QAction::triggered, this, [this] { View1->fullExpand(); });
    connect(CollapseL, &QAction::triggered, this, [this] { View1->fullCollapse(); });
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] {
        // The mode is asked at the click, because the same window may be switched between
        // searching and choosing.
        if (Mode == ModeChoose)
            ChooseLExecute();
    });
}

void TVell_AllCVRPF::Prepare_Once()
{
    // Both queries are bound to the data module before any search can use them.
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GQ, SkipQ});
    Init_CxGrids({Gr1}, false);
    Temp_Selection_View = View1;
    Temp_Selection_PK = u"CVRP_ID"_s;
    Init_TempSelection();
    ToExportGrid = Gr1;
    DoExportViewL->setEnabled(Perm_Allowed(ExportRight));
    DoExportViewL->setVisible(Perm_Allowed(ExportRight));
    ReadPosSize_FromIni();
    View1->setFooterVisible(true);
    ShowSumL->setChecked(IniReadDefBool(cvrpSubTotalsKey, true));
    // Set directly as well, because toggled is not sent when the stored value equals the action's
    // present state.
    View1->setGroupFooters(ShowSumL->isChecked());
    // The file, the view and its name are registered together here; Custom_ReStore_Views and
    // Custom_Store_Views rely on them later.
    Set_GridIniName(cvrpLayoutFile);
    SetViewArray({View1});
    SetViewNameArray({cvrpViewName});
    can_be_maxed = true;
}

void TVell_AllCVRPF::Customize_ByMode()
{
    // Any other mode leaves criteria, panel and list as they are.
    if (Mode != ModeSearch && Mode != ModeChoose)
        return;
    Clear_CtrlsValues({NameE, AddrE, CifE, CodeE});
    // Clearing the texts is not enough: a box ticked by hand over an empty edit gets no text
    // change and would stay ticked.
    for (QCheckBox *box : {NameCB, AddrCB, CifCB, CodeCB})
        box->setChecked(false);
    const bool choosing = Mode == ModeChoose;
    // When choosing, the panel is hidden, since the criteria come from the caller.
    SettPanel->setVisible(!choosing);
    ChooseL->setVisible(choosing);
    ChooseL->setEnabled(choosing);
    if (!choosing)
        return;
    CodeE->SetValue(DebtorCode);
    // Set outright and not left to the edit's signal. With a DebtorCode of 0 no criterion remains,
    // so the search takes in every property that joins a person.
    CodeCB->setChecked(DebtorCode > 0);
    SearchLExecute();
}

// The name and address patterns are the search form of the typed text with
// its quotes doubled, the CIF a literal as typed; the code is a number and
// the person's column a known one, so nothing typed can change the statement.
QString TVell_AllCVRPF::CriteriaWhere() const
{
    QStringList conditions;
    if (NameCB->isChecked())
        conditions.append(u"(SY_SNAME like '%1')"_s.arg(Oxal_LikePatternUpper(NameE->text().trimmed())));
    // The column passes through the uppercase function because the pattern is in upper case too.
    if (AddrCB->isChecked())
        conditions.append(
            u"(FKESH_ANSI_GR_UPPERCASE(CVRP_12) like '%1')"_s.arg(Oxal_LikePatternUpper(AddrE->text().trimmed())));
    // No wildcards are added, so the whole value must match unless the user types them.
    if (CifCB->isChecked())
        conditions.append(u"(CVRP_4 like %1)"_s.arg(Oxal_SqlStringLiteral(CifE->text().trimmed())));
    const QString column = Vell_CorvaneDebtorCodeColumn();
    if (CodeCB->isChecked())
        conditions.append(u"(%1=%2)"_s.arg(column).arg(cvrpCodeOf(*CodeE)));
    // An empty result leaves the statement of Make_RecSet without a condition.
    if (conditions.isEmpty())
        return {};
    Oxal_MakeItWhereSQL(conditions);
    return conditions.join(u'\n');
}

void TVell_AllCVRPF::SearchLExecute()
{
    // A ticked box over an empty text is cleared, so it cannot filter by nothing. A single letter
    // ticked by hand does count, since only emptiness is tested here.
    for (const auto &[box, edit] : {std::pair{NameCB, NameE}, std::pair{AddrCB, AddrE}, std::pair{CifCB, CifE}})
        if (edit->text().trimmed().isEmpty())
            box->setChecked(false);
    if (cvrpCodeOf(*CodeE) <= 0)
        CodeCB->setChecked(false);
    Make_RecSet();
    if (FoundSetID > 0)
        Display_A_Set();
}

void TVell_AllCVRPF::Make_RecSet()
{
    TOxalWaitCursor wait;
    const QString column = Vell_CorvaneDebtorCodeColumn();
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // Reset before the attempt, so that a missing column, a missing data module and a server error
    // all end in the same -1 and the same message.
    FoundSetID = -1;
    FoundRecs = 0;
    if (!column.isEmpty() && dm) {
        // Distinct, because a property whose code fits more than one person would otherwise come
        // up repeatedly. The criteria follow on a line of their own, or not at all.
        const QString sql = u"select distinct CVRP_ID from T_CV_RP join T_SYNALL on %1=CVRP_3\n"_s.arg(column)
                            + CriteriaWhere();
        try {
            dm->RecSet_make(RecSetKind, 0, QString(), sql, FoundSetID, FoundRecs);
        } catch (const EOxalServerError &) {
            FoundSetID = -1;
        }
    }
    if (FoundSetID < 0) {
        OxalInfoMessage(u"Σφάλμα κατά την Αναζήτηση!"_s);
        return;
    }
    // Returns before ShownSetID is changed, so an earlier list stays the one shown.
    if (FoundRecs == 0) {
        OxalInfoMessage(u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
        return;
    }
    // The shown set follows the found one only after a search with results; Display_A_Set and
    // refreshing work from the shown set.
    ShownSetID = FoundSetID;
    ShownRecs = FoundRecs;
}

QStringList TVell_AllCVRPF::Make_SQL(int setID) const
{
    // The criteria are not repeated, since the set already holds the matching IDs. TEMP_SEL starts
    // at 0 in each row and serves the temporary selection.
    return {u"select "_s,
            u"0 TEMP_SEL,"_s,
            u"SY_ID, SY_LNAME||' '||SY_FNAME SY_NAME, SY_PNAME, SY_MNAME "_s,
            u",T_CV_RP.*"_s,
            u"from T_CV_RP join T_SYNALL on %1=CVRP_3"_s.arg(Vell_CorvaneDebtorCodeColumn()),
            u"join T_RECSET_DET on RSD_REC=CVRP_ID"_s,
            u"where RSD_ATTR=1 and RSD_RECSET=%1"_s.arg(setID)};
}

void TVell_AllCVRPF::Display_A_Set()
{
    if (ShownSetID <= 0 || Vell_CorvaneDebtorCodeColumn().isEmpty())
        return;
    TOxalWaitCursor wait;
    View1->beginUpdate();
    // Ends the update on every way out, an exception from the query included; otherwise the view
    // would stay frozen.
    const auto restore = qScopeGuard([this] { View1->endUpdate(); });
    GQ->close();
    GQ->setSQL(Make_SQL(ShownSetID));
    GQ->setParams({});
    GQ->OxalOpen();
    // Columns need the opened query's fields, so they are made at the first display and kept
    // afterwards. The stored layout is applied once they exist, and later searches keep the user's
    // arrangement.
    if (!m_columnsMade) {
        m_columnsMade = true;
        const QStringList noWanted{u"TEMP_SEL"_s};
        Create_cxView_Fields(View1, &noWanted, {u"CVRP_ID"_s}, true);
        View1->setEditing(false);
        Custom_ReStore_Views();
    }
    View1->columnsChanged();
    RefreshL->setEnabled(true);
}

void TVell_AllCVRPF::RefreshLExecute()
{
    // Reads the same set again: changed values appear, but properties that have come to match the
    // criteria since then need a new search.
    if (GQ->isActive())
        Display_A_Set();
}

QString TVell_AllCVRPF::focusedText(const QString &field) const
{
    // A missing field and a null value both give an empty text, so callers need not test for
    // either.
    const TOxalField *value = GQ->findField(field);
    return value && !value->isNull() ? value->asString() : QString();
}

void TVell_AllCVRPF::ChooseLExecute()
{
    if (!GQ->isActive() || GQ->isEmpty() || !Appl_Info)
        return;
    // The caller reads the result by slot: 0 is the ID, 1 the person's name and 3 to 8 the texts
    // listed below. Slot 2 is not written here.
    TVarArr_Type &exchange = Appl_Info->Var_Arr;
    exchange[0] = GQ->fieldByName(u"CVRP_ID"_s).asInteger();
    exchange[1] = focusedText(u"SY_NAME"_s);
    const QList<std::pair<std::size_t, QString>> texts{{3, u"CVRP_3"_s},  {4, u"CVRP_4"_s},  {5, u"CVRP_7"_s},
                                                       {6, u"CVRP_8"_s},  {7, u"CVRP_26"_s}, {8, u"CVRP_27"_s}};
    for (const auto &[slot, field] : texts)
        exchange[slot] = focusedText(field);
    // The caller is told before the window closes, because it receives this window as an argument
    // and the slots are freshly filled.
    if (Caller)
        Caller->CallBack(this, WindowKind, this);
    CloseWindow();
}

void TVell_AllCVRPF::PersonCardLExecute()
{
    if (GQ->isActive() && !GQ->isEmpty())
        Vell_OpenPersonCard(GQ->fieldByName(u"SY_ID"_s).asInteger());
}

// The IDs of the selected rows (the focused one without multiple
// selection) in the order of selection, as numbers read from the rows.
QStringList TVell_AllCVRPF::selectedIDs(QList<int> &rows) const
{
    // The row numbers go back through the parameter in the same order as the IDs, so Update_Skips
    // can change the very rows whose IDs it sent.
    rows = View1->selectedSourceRows();
    if (rows.isEmpty() && GQ->isActive() && !GQ->isEmpty())
        rows.append(GQ->position());
    // The column is looked up once, and the values are read by row number without moving the
    // current row.
    const int key = GQ->fieldIndex(u"CVRP_ID"_s);
    QStringList ids;
    for (const int row : std::as_const(rows))
        ids.append(QString::number(GQ->valueAt(row, key).toLongLong()));
    return ids;
}

void TVell_AllCVRPF::Update_Skips(bool On)
{
    if (!GQ->isActive() || GQ->isEmpty())
        return;
    QList<int> rows;
    const QStringList ids = selectedIDs(rows);
    if (ids.isEmpty())
        return;
    // The mark is text, not a flag: "+" for skipped and "-" for not, both in the base and in the
    // rows.
    const QString mark = On ? u"+"_s : u"-"_s;
    View1->beginUpdate();
    const auto restore = qScopeGuard([this] { View1->endUpdate(); });
    SkipQ->close();
    // With IDs 7 and 9 and On set, the statement gives both the value '+' through "in (7,9)". The
    // ID list must not be empty, which the check above ensures.
    SkipQ->setSQL(u"update T_CV_RP set CVRP_SKIP='%1' where CVRP_ID in (%2)"_s.arg(mark, ids.join(u',')));
    SkipQ->setParams({});
    try {
        // The base comes first; after a server error the method returns and the rows on screen
        // keep their former marks.
        SkipQ->ExecSQL();
    } catch (const EOxalServerError &error) {
        OxalInfoMessage(error.message());
        return;
    }
    // The loop moves the current row, so its place is kept and set again at the end.
    const int position = GQ->position();
    for (const int row : std::as_const(rows)) {
        GQ->setPosition(row);
        GQ->edit();
        GQ->fieldByName(u"CVRP_SKIP"_s).setString(mark);
        GQ->post();
    }
    // The base already has these values; left in the log they would count as changes still to be
    // written.
    GQ->clearChangeLog();
    GQ->setPosition(position);
}

void TVell_AllCVRPF::FormCloseQuery(bool &CanClose)
{
    TGridParamFormF::FormCloseQuery(CanClose);
    // No question is asked if the base class has refused, if the exit is immediate, or if the user
    // has not protected the window.
    if (!CanClose || immed_exit || !LockWindL->isChecked())
        return;
    // Here the yes is the first button, so just an answer of 1 closes the list.
    CanClose = OxalMessageDlg(u"Θέλετε όντως να κλείσει ο Κατάλογος;"_s, mkQuestion, {u"&Ναί"_s, u"^Ά&κυρο"_s}, 2)
               == 1;
}

void TVell_AllCVRPF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // Columns exist once a list has been shown. Without them, storing would replace the saved
    // layout with an empty one.
    if (View1->columnCount() > 0)
        Custom_Store_Views();
    GQ->close();
    TGridParamFormF::FormClose(Action);
}

void Vell_ShowAllCVRP(TOxalFormF *Caller, const QString &Caption, int Mode, int DebtorCode)
{
    TOxalFormF *open = nullptr;
    TVell_AllCVRPF *list = nullptr;
    // There is a single list window, under key 0. A later call takes it over with its own caller,
    // mode, code and caption.
    if (ShowOpenWindow(TVell_AllCVRPF::WindowKind, 0, open)) {
        list = qobject_cast<TVell_AllCVRPF *>(open);
    } else if ((list = TOxalFormF::CreateMDI<TVell_AllCVRPF>(TVell_AllCVRPF::WindowKind, 0, false, false))) {
        // Run once per window, right after its creation; an open window found above has been
        // through it already.
        list->Prepare_Once();
        list->show();
    }
    if (!list)
        return;
    list->Caller = Caller;
    list->Mode = Mode;
    list->DebtorCode = DebtorCode;
    list->SetBasCaption(Caption.isEmpty() ? cvrpDefaultCaption : Caption);
    // Last, because it reads Mode and DebtorCode and in choose mode starts the search itself.
    list->Customize_ByMode();
}
