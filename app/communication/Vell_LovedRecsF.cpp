/*
 * Lists the logged-in user's rows of T_LOVEDRECS on two tabs, persons and cases, opens the cards
 * behind them and deletes the ticked ones. Both tabs share the one view: SwitchTab points TheQ,
 * the actions and View1 at the current tab, and Read_Data opens TheQ and rebuilds the columns when
 * NeedColumns is set. Init_Form has to assign the queries and their statements before the first
 * read. On a tab change the old tab's layout is stored first, while its columns still stand in the
 * view.
 */
#include "Vell_LovedRecsF.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_MainRepaintPause.h>
#include <Vell_PersonKindLook.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Section = u"LOVEDRECS"_s;

QAction *lovedAction(QObject *parent, const QString &name, const QString &caption, const QString &hint,
                     const QList<QKeySequence> &keys)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcuts(keys);
    // With this context a shortcut works only while the focus is in this window or its children,
    // so the same keys in another window of the program do not clash with it.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

int loggedInUser() { return User_Info ? User_Info->User_id : 0; }

// The IDs of tick-list lines, as numbers only: a line's comment and any
// piece that is not a number are left out.
QStringList idsOfLines(const QStringList &lines)
{
    static const QRegularExpression comment(u"/\\*.*?\\*/"_s);
    QStringList ids;
    for (QString line : lines) {
        line.remove(comment);
        for (const QString &piece : line.split(u',')) {
            bool isNumber = false;
            const int id = piece.trimmed().toInt(&isNumber);
            if (isNumber)
                ids << QString::number(id);
        }
    }
    return ids;
}

// Runs its work for every character typed into the widget it watches.
class TTypedCharacterFilter : public QObject
{
public:
    // The filter makes itself a child of the widget it watches, so it is deleted along with it and
    // nobody has to keep a pointer to it.
    TTypedCharacterFilter(QWidget *watched, std::function<void()> work) : QObject(watched), m_work(std::move(work))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return yields a control character, which is not printable, so it passes on to the
        // shortcuts of the actions; so do combinations with Ctrl or Alt.
        const bool character = !key->text().isEmpty() && key->text().at(0).isPrint()
                               && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!character)
            return false;
        m_work();
        // The key is swallowed, so the table does not also start its own search by typed letters.
        return true;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void Vell_ShowLovedRecs()
{
    TOxalFormF *open = nullptr;
    // At most one such window is open: creation goes ahead only when there was none to show.
    if (ShowOpenWindow(TLoved1F::WindowKind, 0, open))
        return;
    // The pause lasts to the end of the function and so covers creating, filling and showing the
    // window.
    const TVell_MainRepaintPause pause;
    auto *window = TOxalFormF::CreateMDI<TLoved1F>(TLoved1F::WindowKind, 0, false, false);
    if (!window)
        return;
    window->Init_Form();
    window->show();
    window->BringToFront();
}

TLoved1F::TLoved1F(QWidget *parent)
    : TBaseLoveGridF(parent)
    , TB(new QTabBar(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , SyQ(new TOxalKbmClientQuery(this))
    , CaseQ(new TOxalKbmClientQuery(this))
    , UQ1(new TOxalKbmClientQuery(this))
{
    TB->setObjectName(u"TB"_s);
    TB->addTab(u"Συναλλασσόμενοι"_s);
    TB->addTab(u"Υποθέσεις"_s);
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    SyQ->setObjectName(u"SyQ"_s);
    CaseQ->setObjectName(u"CaseQ"_s);
    UQ1->setObjectName(u"UQ1"_s);
    buildActions();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(TB);
    layout->addWidget(Gr1, 1);
    resize(760, 480);
    new TTypedCharacterFilter(View1->table(), [this] { Do_Enter(); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, &TLoved1F::Do_Enter);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged, and TBChange would then read before the queries have their statements.
    connect(TB, &QTabBar::currentChanged, this, &TLoved1F::TBChange);
}

void TLoved1F::buildActions()
{
    // ToPersonL and MasterL share the Return key. This works because SwitchTab keeps only one of
    // them enabled; with both enabled Qt would call the shortcut ambiguous and trigger neither.
    ToPersonL = lovedAction(this, u"ToPersonL"_s, u"Εμφάνιση Κάρτας Ατόμου"_s, {}, {QKeySequence(Qt::Key_Return)});
    MasterL = lovedAction(this, u"MasterL"_s, u"Κάρτα Υπόθεσης"_s, u"Άνοιγμα της Κάρτας"_s,
                          {QKeySequence(Qt::Key_Return)});
    GoToYpEnL = lovedAction(this, u"GoToYpEnL"_s, u"Κινήσεις Υπόθεσης"_s, u"Κατάλογος Κινήσεων "_s,
                            {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(u"Alt+Π"_s)});
    GoToCustL = lovedAction(this, u"GoToCustL"_s, u" => Κάρτα (Βασικού) Πελάτη"_s,
                            u"Εμφανίζει τη Κάρτα του (Βασικού) Πελάτη"_s, {QKeySequence(u"Alt+P"_s)});
    // The two shortcuts differ in their last letter, Latin A and Greek Alpha, so the key works
    // under either keyboard layout.
    GoToAntiL = lovedAction(this, u"GoToAntiL"_s, u" => Κάρτα (Βασικού) Αντιδίκου"_s,
                            u"Εμφανίζει τη Κάρτα του (Βασικού) Αντιδίκου"_s,
                            {QKeySequence(u"Alt+A"_s), QKeySequence(u"Alt+Α"_s)});
    RemoveNotedL->setText(u"Αφαίρεση Επιλεγμένης(ων) Εγγραφής(ὠν) από τον Κατάλογο"_s);
    RemoveNotedL->setToolTip(RemoveNotedL->text());
    const QList<std::pair<QAction *, void (TLoved1F::*)()>> handlers = {
        {refreshL, &TLoved1F::refreshLExecute},   {ToPersonL, &TLoved1F::ToPersonLExecute},
        {MasterL, &TLoved1F::MasterLExecute},     {GoToYpEnL, &TLoved1F::GoToYpEnLExecute},
        {GoToCustL, &TLoved1F::GoToCustLExecute}, {GoToAntiL, &TLoved1F::GoToAntiLExecute},
        {RemoveNotedL, &TLoved1F::RemoveNotedLExecute},
    };
    for (const auto &[action, handler] : handlers) {
        connect(action, &QAction::triggered, this, handler);
        // The window needs the action itself, since with its shortcut context the keys are heard
        // only in a widget that holds the action and in that widget's children.
        addAction(action);
    }
    ToolBar1->addActions({refreshL, DisplaySelectBoxL, MultiSelectL, ToPersonL, MasterL, GoToYpEnL, GoToCustL,
                          GoToAntiL, LockWindL, ExitL});
}

// Prepares the queries and the settings section first, then restores the tab, and reads last. The
// section has to be set before the stored position, tab and lock are read.
void TLoved1F::Init_Form()
{
    Temp_Selection_View = View1;
    Temp_Selection_PK = u"LOV_ID"_s;
    Init_TempSelection();
    ToExportGrid = Gr1;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({SyQ, CaseQ, UQ1});
    Init_CxGrids({Gr1}, false);
    IniSection = Section;
    Make_SQL();
    SetBasCaption(u"ΕΓΓΡΑΦΕΣ σε 1η ΖΗΤΗΣΗ"_s);
    ReadPosSize_FromIni();
    // A stored number outside the tabs is pulled to the nearest one: a negative value opens the
    // persons, a too large one the cases.
    const int tab = std::clamp(IniReadInteger(u"Kind"_s, PersonsTab), int(PersonsTab), int(CasesTab));
    LockWindL->setChecked(IniReadBool(u"Locked"_s, false));
    {
        // Without the blocker, setCurrentIndex would run TBChange, which stores a layout and reads
        // data before the first tab is set up. The inner block ends the silence, so later clicks
        // on the tabs are heard.
        const QSignalBlocker quiet(TB);
        TB->setCurrentIndex(tab);
    }
    // Since the signal was held back, the remembered tab is set and SwitchTab called by hand.
    m_shownTab = tab;
    SwitchTab();
    if (!TheQ->isActive())
        Read_Data();
    View1->table()->setFocus();
}

void TLoved1F::Make_SQL()
{
    // TEMP_SEL is no stored column: the statement delivers it as 0 for each row. The inner join
    // leaves out a marked row whose person no longer exists.
    SyQ->setSQL({u"select 0 TEMP_SEL, LOV_ID, SY_ID, Sy_LName||' '||Sy_FName Sy_Name, Sy_PName, SY_KIND "_s,
                 u"from T_LOVEDRECS join T_SYNALL on LOV_REC=SY_ID"_s,
                 u"where LOV_USER = ? and LOV_TABLEID between 1 and 9"_s});
    // The user is bound once here, and later reads reopen the query with the same parameter.
    SyQ->setParams({loggedInUser()});
    CaseQ->setSQL({u"select 0 TEMP_SEL, LOV_ID,YP_ID, YP_ARC1, YP_ARC2,  C.Sy_LName||' '||C.Sy_FName Cust_Name,"_s,
                   u"A.Sy_LName||' '||A.Sy_FName Anti_Name, YP_status,YP_CUST,YP_ANTI"_s,
                   u"from T_LOVEDRECS join T_YPOTHES on YP_ID=LOV_REC"_s,
                   // The persons' table keeps an empty row 0, which names no one.
                   u"join T_SYNALL C on YP_CUST=C.SY_ID and C.SY_ID<>0 join T_SYNALL A on YP_ANTI=A.SY_ID and A.SY_ID<>0"_s,
                   u"where LOV_USER = ? and LOV_TABLEID=?"_s});
    CaseQ->setParams({loggedInUser(), CasesTableID});
}

// Only redirects, reading nothing: the caller runs Read_Data afterwards. The tab bar has to stand
// on the new tab already, as everything here follows from its index.
void TLoved1F::SwitchTab()
{
    const bool persons = TB->currentIndex() == PersonsTab;
    TheQ = persons ? SyQ : CaseQ;
    NotedRecsFile = Appl_Info->FilesInfo->Private_Path
                    + (persons ? u"NotedSynallRecs.ini"_s : u"NotedCaseRecs.ini"_s);
    ToPersonL->setEnabled(persons);
    ToPersonL->setVisible(persons);
    for (QAction *action : {MasterL, GoToYpEnL, GoToCustL, GoToAntiL}) {
        action->setEnabled(!persons);
        action->setVisible(!persons);
    }
    TableID = persons ? PersonsTableID : CasesTableID;
    View1->setDataSet(TheQ);
}

QString TLoved1F::layoutName(int tab) const
{
    // One layout per tab: the two lists share the view but not its columns.
    return tab == PersonsTab ? u"View1"_s : u"View1_Cases"_s;
}

// Takes the tab as an argument because in TBChange the bar has already moved on while the view
// still shows the old tab.
void TLoved1F::storeLayout(int tab)
{
    TOxalKbmClientQuery *query = tab == PersonsTab ? SyQ : CaseQ;
    // NeedColumns is still set when the tab's read failed before its columns were built. Storing
    // then would save the other tab's columns under this tab's name.
    if (query->isActive() && !NeedColumns)
        Store_TableViewLayout(View1, SettingsFileName(), layoutName(tab));
}

void TLoved1F::TBChange()
{
    storeLayout(m_shownTab);
    m_shownTab = TB->currentIndex();
    SwitchTab();
    // Forces Read_Data to rebuild the columns, because those in the view belong to the other tab's
    // query.
    NeedColumns = true;
    Read_Data();
}

// Opens the current query, and rebuilds the columns only when NeedColumns asks for it; a plain
// refresh keeps the columns as the user arranged them.
void TLoved1F::Read_Data()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    View1->beginUpdate();
    TOxalKbmClientQuery *query = TheQ;
    query->disableControls();
    // The guard runs on each way out, the server error and the early return included, so the
    // cursor, the view and the query are never left locked. It keeps the query it disabled,
    // whatever TheQ points at by then.
    const auto restore = qScopeGuard([this, query] {
        query->enableControls();
        View1->endUpdate();
        QGuiApplication::restoreOverrideCursor();
    });
    try {
        query->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"&ΟΚ"_s}, 1);
        // NeedColumns stays as it was, so a rebuild that was due is made up for by the next
        // successful read.
        return;
    }
    if (!NeedColumns)
        return;
    const bool ticks = Temp_Selection_Column != nullptr;
    Create_cxView_Fields(View1, &NoWantedFld, {}, false);
    // The rebuilt view holds no tick column: it comes back when it was shown.
    Temp_Selection_Column = nullptr;
    AfterOpen_Customize();
    Init_cxViewColumns(View1);
    ReStore_TableViewLayout(View1, SettingsFileName(), layoutName(TB->currentIndex()));
    // Done after the stored layout is restored, so that a layout cannot bring the ID column back
    // into sight. The column itself has to stay, as the removal takes the ticked rows by LOV_ID.
    if (TOxalGridColumn *id = View1->columnByFieldName(u"LOV_ID"_s)) {
        id->caption = u"ID"_s;
        id->hidden = true;
        id->visibleForCustomization = false;
    }
    View1->setEditing(false);
    if (ticks)
        TempSel_CreateColumn(View1);
    View1->columnsChanged();
    NeedColumns = false;
}

// Runs after each rebuild, because the handlers and Kind_Col belong to columns that the rebuild
// replaces. On the cases tab Kind_Col becomes null, which also switches the colouring off.
void TLoved1F::AfterOpen_Customize()
{
    Kind_Col = TB->currentIndex() == PersonsTab ? View1->columnByFieldName(u"SY_KIND"_s) : nullptr;
    if (!Kind_Col)
        return;
    Kind_Col->caption = u"Είδος"_s;
    Kind_Col->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        Vell_PersonKindText(value, text);
    };
    Kind_Col->onGetDataText = Kind_Col->onGetDisplayText;
    // All columns get the handler, since the colour follows from the row's kind and not from the
    // column being drawn.
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->onCustomDrawCell = [this](const TOxalGridColumn &column, TOxalGridCellDraw &cell) {
            return View1CustomDrawCell(column, cell);
        };
}

bool TLoved1F::View1CustomDrawCell(const TOxalGridColumn &, TOxalGridCellDraw &ACell)
{
    if (!Kind_Col || TB->currentIndex() != PersonsTab)
        return false;
    // The kind is read from the drawn row and not from the current one, so each row keeps its own
    // colour.
    const QColor colour = Vell_PersonKindColor(View1->value(ACell.row, View1->indexOfColumn(Kind_Col)).toInt());
    Vell_PaintPersonKindCell(ACell, colour, isActiveWindow() || (MdiFrame() && MdiFrame()->isActiveWindow()));
    return false;
}

// Reached by a double click or a typed character; Return comes in through the shortcuts of the two
// actions instead.
void TLoved1F::Do_Enter()
{
    if (TB->currentIndex() == PersonsTab)
        ToPersonLExecute();
    else
        MasterLExecute();
}

// 0 stands for no record: no query, a closed or empty one, or a null field. The callers open
// nothing on 0, so a case whose customer field is null simply gives no reaction.
int TLoved1F::currentID(const QString &field) const
{
    if (!TheQ || !TheQ->isActive() || TheQ->isEmpty())
        return 0;
    const TOxalField &value = TheQ->fieldByName(field);
    return value.isNull() ? 0 : value.asInteger();
}

void TLoved1F::ToPersonLExecute()
{
    if (const int person = currentID(u"SY_ID"_s))
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(ToPersonL->text(), person);
}

void TLoved1F::MasterLExecute()
{
    if (const int caseId = currentID(u"YP_ID"_s))
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(MasterL->text(), caseId);
}

void TLoved1F::GoToYpEnLExecute()
{
    if (const int caseId = currentID(u"YP_ID"_s))
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(GoToYpEnL->text(), caseId, false);
}

void TLoved1F::GoToCustLExecute()
{
    if (const int customer = currentID(u"YP_CUST"_s))
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(GoToCustL->text(), customer);
}

void TLoved1F::GoToAntiLExecute()
{
    if (const int opponent = currentID(u"YP_ANTI"_s))
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(GoToAntiL->text(), opponent);
}

void TLoved1F::refreshLExecute()
{
    Read_Data();
}

void TLoved1F::RemoveNotedLExecute()
{
    int noted = 0;
    int unnoted = 0;
    // Fills both the counts and the two ID lists. With 3 rows ticked and 7 not, the question below
    // speaks of 3 out of 10.
    TempSel_Get_Checked_UnChecked(View1, u"LOV_ID"_s, noted, unnoted, &NotedSH, &UnNotedSH);
    if (noted == 0) {
        OxalInfoMessage(u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s);
        return;
    }
    const QString question = u"Θέλετε να αφαιρέσετε τις <b>%1</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>%2</b>)"_s
                                 .arg(noted)
                                 .arg(noted + unnoted);
    // The answer is the button's place in the list counted from 1, so 2 is the OK button; changing
    // the order of the buttons means changing this number.
    constexpr int ok = 2;
    if (OxalMessageDlg(question, mtaConfirmation, {u"^Ά&κυρο"_s, u"&ΟΚ"_s}, 1) != ok)
        return;
    Remove_LovedRecs(NotedSH);
    Read_Data();
}

// Deletes in portions so that no statement grows without limit, and returns the number of
// statements run, not of rows deleted.
int TLoved1F::Remove_LovedRecs(const QStringList &idLines)
{
    int statements = 0;
    // The portion counts lines, and one line may hold several IDs. One line more than
    // LinesPerDelete makes two statements, the second with that last line alone, as mid stops at
    // the end of the list.
    for (qsizetype first = 0; first < idLines.size(); first += LinesPerDelete) {
        const QStringList ids = idsOfLines(idLines.mid(first, LinesPerDelete));
        // A portion without any number is skipped, because an empty "in ( )" is not valid SQL.
        if (ids.isEmpty())
            continue;
        // The table is open to every user: only the user's own rows go.
        UQ1->setSQL(u"delete from T_LOVEDRECS where LOV_USER = ? and LOV_ID in ( "_s + ids.join(u',') + u")"_s);
        UQ1->setParams({loggedInUser()});
        UQ1->ExecSQL();
        ++statements;
    }
    return statements;
}

void TLoved1F::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteInteger(u"Kind"_s, TB->currentIndex());
    iniWriteBool(u"Locked"_s, LockWindL->isChecked());
    // The bar and the view agree here, since TBChange has finished any switch, so the current
    // index names the layout on show. It is stored before the base class handles the close.
    storeLayout(TB->currentIndex());
    TBaseLoveGridF::FormClose(Action);
}
