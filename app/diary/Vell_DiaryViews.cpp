/*
 * Connects the menus, keys and mouse of the diary window to the scheduler, and keeps the date
 * navigator, grouping checks and task list in step with it. Menu actions and Alt keys lead to the
 * same small methods, which change the scheduler first and then refresh what depends on it. The
 * related-item menus look up the IDs of the selected event or task when an entry is chosen and
 * pass them to OpenRelated. buildViewActions has to run before the keys are used, since it makes
 * DisplayMenu and the grouping actions.
 */
#include "Vell_Diary.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateNavigator.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_SchedulerView.h>
#include <Oxal_StdCtrls.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QActionGroup>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Alt+1 to Alt+3 go to pages. A fourth would take Alt+4 from the department choice, because
// FormKeyDown tests the page keys before its table.
constexpr int ShownPageKeys = 3;

// The keys appear only in the tool tip and no shortcut is set on the action. FormKeyDown does the
// work, so a changed key has to be changed in both places.
QAction *captionedAction(QObject *parent, const QString &caption, const QString &keys)
{
    auto *action = new QAction(caption, parent);
    action->setToolTip(keys.isEmpty() ? caption : caption + u" ("_s + keys + u")"_s);
    return action;
}

} // namespace

void TNewDiaryF::buildViewActions(QToolBar *bar)
{
    DisplayMenu = new QMenu(this);
    DisplayMenu->setObjectName(u"DisplayMenu"_s);
    const std::tuple<QString, QString, TOxalSchedulerViewKind> views[] = {
        {u"Ημερήσια Απεικόνιση"_s, u"Alt+D"_s, TOxalSchedulerViewKind::Day},
        {u"Εβδομαδιαία Απεικόνιση"_s, u"Alt+W"_s, TOxalSchedulerViewKind::Week},
        {u"Απεικόνιση Μηνός"_s, u"Alt+M"_s, TOxalSchedulerViewKind::Month},
        {u"Χρονική Ροή"_s, u"Alt+T"_s, TOxalSchedulerViewKind::TimeLine}};
    for (const auto &[caption, keys, kind] : views) {
        QAction *action = captionedAction(this, caption, keys);
        connect(action, &QAction::triggered, this, [this, kind] {
            Scheduler->setViewKind(kind);
            SyncGroupingChecks();
        });
        bar->addAction(action);
        DisplayMenu->addAction(action);
    }
    DisplayMenu->addSeparator();
    buildGroupingActions(DisplayMenu);
    // The same action objects serve the menu and the toolbar, so one check mark is right in both.
    bar->addActions(GroupingActions->actions());
    DisplayMenu->addSeparator();
    DisplayMenu->addAction(u"Αύξηση Χρονικής Ανάλυσης (Alt+Αριστερό κλικ)"_s, this, [this] { Scheduler->zoomFiner(); });
    DisplayMenu->addAction(u"Μείωση Χρονικής Ανάλυσης (Alt+Δεξιό κλικ)"_s, this, [this] { Scheduler->zoomCoarser(); });
    DisplayMenu->addSeparator();
    DisplayMenu->addAction(u"Ανάπτυξη Όλων"_s, this, [this] { View1->fullExpand(); });
    DisplayMenu->addAction(u"Σύπτυξη  Όλων"_s, this, [this] { View1->fullCollapse(); });
    DisplayMenu->addSeparator();
    DisplayMenu->addAction(u"Μεταφορά σε Ημερομηνία"_s, this, [this] { GoToDateExecute(); });
    DisplayMenu->addAction(u"=> Στην Σημερινή Ημερομηνία"_s, this, [this] { GoToToday(); });
    auto *options = new QToolButton(bar);
    options->setObjectName(u"DisplayOptionsB"_s);
    options->setText(u"..."_s);
    options->setToolTip(u"Επιλογές Απεικόνισης (Alt+Backspace)"_s);
    options->setMenu(DisplayMenu);
    options->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(options);
    // Brings the scheduler's events to eventFilter, where Alt with a click changes the time scale.
    Scheduler->installEventFilter(this);
    // Set before the signal is connected, so this first selection is not sent back to the
    // scheduler it came from.
    DateNavigator->setSelection(Scheduler->firstSelectedDay(), Scheduler->lastSelectedDay());
    connect(DateNavigator, &TOxalDateNavigator::selectionChanged, this,
            [this](const QDate &first, const QDate &last) { Scheduler->setSelectedDays(first, last); });
    connect(Scheduler, &TOxalSchedulerView::visibleResourcesChanged, this, [this] { TaskFilterChanged(); });
    // Does not go through TaskFilterChanged, which returns at once when the option is off:
    // switching it off must also refresh the filter, to bring the hidden tasks back.
    connect(OnlyVisibleUsersTasksOn, &TOxalHTMLCheckBox::OnClick, this, [this] {
        TasksFT->refreshFilter();
        View1->fullExpand();
        SetRecsNum();
    });
}

void TNewDiaryF::buildGroupingActions(QMenu *menu)
{
    GroupingActions = new QActionGroup(this);
    GroupingActions->setExclusive(true);
    const std::tuple<QString, QString, TOxalSchedulerGrouping> groupings[] = {
        {u"Αυτόματη Ρύθμιση"_s, u"Alt+A"_s, TOxalSchedulerGrouping::Automatic},
        {u"κατά Χειριστή"_s, u"Alt+U"_s, TOxalSchedulerGrouping::ByResource},
        {u"κατά Ημερομηνία"_s, u"Alt+H"_s, TOxalSchedulerGrouping::ByDate},
        {u"Χωρίς Ομαδοποίηση"_s, u"Alt+N"_s, TOxalSchedulerGrouping::None}};
    for (const auto &[caption, keys, grouping] : groupings) {
        QAction *action = captionedAction(GroupingActions, caption, keys);
        action->setCheckable(true);
        // SyncGroupingChecks compares this number with the scheduler's grouping to find the action
        // to check.
        action->setData(int(grouping));
        connect(action, &QAction::triggered, this, [this, grouping] { SetGrouping(grouping); });
        menu->addAction(action);
    }
    SyncGroupingChecks();
}

// The task filter looks at the effective grouping, so it is refreshed after the change.
// TaskFilterChanged may return early, so the record count is updated here as well.
void TNewDiaryF::SetGrouping(TOxalSchedulerGrouping grouping)
{
    Scheduler->setGrouping(grouping);
    SyncGroupingChecks();
    TaskFilterChanged();
    SetRecsNum();
}

// Setting a check does not emit triggered, so this cannot call SetGrouping again.
void TNewDiaryF::SyncGroupingChecks()
{
    for (QAction *action : GroupingActions->actions())
        action->setChecked(action->data().toInt() == int(Scheduler->grouping()));
}

void TNewDiaryF::ChangeResourcesPerPage(int delta)
{
    Scheduler->setResourcesPerPage(Scheduler->resourcesPerPage() + delta);
}

// Pages count from 0. With four handlers to a page, Alt+3 passes page 2 and the first handler
// shown is the one at index 8.
void TNewDiaryF::ShowResourcePage(int page)
{
    Scheduler->setFirstVisibleResource(page * Scheduler->resourcesPerPage());
}

void TNewDiaryF::ChooseWhoConcern(int choice)
{
    KindCB->SelectByObjAsInt(choice, false);
    // The combo may not offer the choice, as with the department below the required level; the
    // shown handlers and their rows are then left as they are.
    if (KindCB->ObjSelectedAsInt() != choice)
        return;
    KindCBChange();
    // Has to follow KindCBChange, which has just emptied the events and tasks.
    LoadForShownHandlers();
}

void TNewDiaryF::GoToDateExecute()
{
    if (!OxalInputDlg(-1, -1, u"Μετακίνηση σε Ημερομηνία:"_s,
                      u"<b>Συμπληρώστε την ημερομηνία στην οποία θέλετε να δείτε το ημερολόγιο..."_s,
                      u"DATE|!Hμερομηνία|||"_s))
        return;
    // The dialog leaves its answer in Inp_Arr, the date as a number. One that gives no valid date
    // is ignored.
    const QDate date = Oxal_ToQDate(Appl_Info->Inp_Arr[1].toDouble());
    if (date.isValid())
        GoToDate(date);
}

void TNewDiaryF::GoToToday()
{
    GoToDate(QDate::currentDate());
}

// The scheduler moves first and the navigator then copies the days it selected, which need not be
// only the date asked for.
void TNewDiaryF::GoToDate(const QDate &date)
{
    // Read before anything moves; afterwards there would be nothing to compare the new period
    // with.
    const QDate shownStart = DateNavigator->visibleStart();
    Scheduler->goToDate(date);
    {
        // Ends with the inner block, so the navigator signals again before PeriodChanged runs.
        const QSignalBlocker blocker(DateNavigator);
        DateNavigator->setSelection(Scheduler->firstSelectedDay(), Scheduler->lastSelectedDay());
    }
    // The navigator, kept quiet so as not to select the days again, did not
    // say that its period moved.
    if (DateNavigator->visibleStart() != shownStart)
        PeriodChanged(DateNavigator->visibleStart(), DateNavigator->visibleEnd());
}

bool TNewDiaryF::FormKeyDown(QKeyEvent *event)
{
    // The keypad flag is removed so that Alt with the keypad's plus and minus works too. The test
    // is for Alt alone: Ctrl+Alt or Alt+Shift goes to the base form.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::AltModifier)
        return TVell_FormF::FormKeyDown(event);
    const int key = event->key();
    if (key >= Qt::Key_1 && key < Qt::Key_1 + ShownPageKeys) {
        ShowResourcePage(key - Qt::Key_1);
        return true;
    }
    // Key_Equal is listed beside Key_Plus because on many keyboards plus needs Shift, and
    // Alt+Shift has already been turned away above.
    const QHash<int, std::function<void()>> keys = {
        {Qt::Key_Plus, [this] { ChangeResourcesPerPage(1); }},
        {Qt::Key_Equal, [this] { ChangeResourcesPerPage(1); }},
        {Qt::Key_Minus, [this] { ChangeResourcesPerPage(-1); }},
        {Qt::Key_4, [this] { ChooseWhoConcern(ByCaseDept); }},
        {Qt::Key_E, [this] { ChooseWhoConcern(Chosen); }},
        {Qt::Key_I, [this] { ChooseWhoConcern(OnlyMe); }},
        {Qt::Key_O, [this] { ChooseWhoConcern(Everyone); }},
        {Qt::Key_D, [this] { Scheduler->setViewKind(TOxalSchedulerViewKind::Day); }},
        {Qt::Key_W, [this] { Scheduler->setViewKind(TOxalSchedulerViewKind::Week); }},
        {Qt::Key_M, [this] { Scheduler->setViewKind(TOxalSchedulerViewKind::Month); }},
        {Qt::Key_T, [this] { Scheduler->setViewKind(TOxalSchedulerViewKind::TimeLine); }},
        {Qt::Key_A, [this] { SetGrouping(TOxalSchedulerGrouping::Automatic); }},
        {Qt::Key_U, [this] { SetGrouping(TOxalSchedulerGrouping::ByResource); }},
        {Qt::Key_H, [this] { SetGrouping(TOxalSchedulerGrouping::ByDate); }},
        {Qt::Key_N, [this] { SetGrouping(TOxalSchedulerGrouping::None); }},
        {Qt::Key_Backspace, [this] { DisplayMenu->popup(mapToGlobal(rect().center())); }},
    };
    const auto found = keys.constFind(key);
    if (found == keys.constEnd())
        return TVell_FormF::FormKeyDown(event);
    (*found)();
    return true;
}

bool TNewDiaryF::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps a click used for zooming from also reaching the scheduler.
    if (watched == Scheduler && altMouseZoom(event))
        return true;
    return TVell_FormF::eventFilter(watched, event);
}

// Answers true only when it has zoomed: left for finer, right for coarser. Other buttons, or Alt
// held with another modifier, pass through as ordinary clicks.
bool TNewDiaryF::altMouseZoom(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->modifiers() != Qt::AltModifier)
        return false;
    if (mouse->button() == Qt::LeftButton)
        Scheduler->zoomFiner();
    else if (mouse->button() == Qt::RightButton)
        Scheduler->zoomCoarser();
    else
        return false;
    return true;
}

void TNewDiaryF::buildRelatedMenus()
{
    const std::pair<QString, TDiaryRelated> related[] = {{u"=> Βασικό Αντίδικο"_s, TDiaryRelated::Opponent},
                                                         {u"=> Βασικό Πελάτη"_s, TDiaryRelated::Customer},
                                                         {u"=> Κάρτα Υπόθεσης"_s, TDiaryRelated::CaseCard},
                                                         {u"=> Ενέργειες Υπόθεσης"_s, TDiaryRelated::CaseActions}};
    EventMenu = new QMenu(this);
    EventMenu->setObjectName(u"EventMenu"_s);
    TaskMenu = new QMenu(this);
    TaskMenu->setObjectName(u"TaskMenu"_s);
    for (const auto &[caption, what] : related) {
        // The IDs are fetched when the entry is chosen, not when the menu is built, so they belong
        // to the current selection.
        EventMenu->addAction(caption, this, [this, what] { OpenRelated(what, EventRelated()); });
        TaskMenu->addAction(caption, this, [this, what] { OpenRelated(what, TaskRelated()); });
    }
    Scheduler->setAreaMenu(TOxalSchedulerArea::Event, EventMenu);
    for (TOxalGrid *grid : {SummaryGrid, TasksGrid}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // One menu serves both grids, as both show TasksFT and share its current record. The point
        // arrives in the grid's coordinates and has to be mapped to the screen.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint &point) { TaskMenu->popup(grid->mapToGlobal(point)); });
    }
}

// Uses the first of several selected events. The fields are asked for in the order in which the
// result is filled: case, customer, opponent. No selection, or an event that is no longer in
// EventsMT, gives an empty result.
TDiaryRelatedIds TNewDiaryF::EventRelated() const
{
    const QList<qint64> selected = Scheduler->selectedEvents();
    if (selected.isEmpty())
        return {};
    const QVariantList found =
        EventsMT->lookup(u"DI_ID"_s, {selected.constFirst()}, u"EN_YPOTH;YP_CUST;YP_ANTI"_s).toList();
    if (found.size() < 3)
        return {};
    return {found.at(0).toInt(), found.at(1).toInt(), found.at(2).toInt()};
}

// Reads the current record of the filtered tasks, so an empty or closed list has to be ruled out
// first.
TDiaryRelatedIds TNewDiaryF::TaskRelated() const
{
    if (!TasksFT->isActive() || TasksFT->recordCount() == 0)
        return {};
    return {TasksFT->fieldByName(u"EN_YPOTH"_s).asInteger(), TasksFT->fieldByName(u"YP_CUST"_s).asInteger(),
            TasksFT->fieldByName(u"YP_ANTI"_s).asInteger()};
}

// An ID of zero or less opens nothing, which covers free items that have no case or person.
// Customer and opponent open the same kind of card and differ only in the ID.
void TNewDiaryF::OpenRelated(TDiaryRelated what, const TDiaryRelatedIds &ids)
{
    switch (what) {
    case TDiaryRelated::CaseCard:
        if (ids.caseId > 0)
            Vell_Routes().Cases.Vell_ShowCaseCard.Run(u"Κάρτα Υπόθεσης"_s, ids.caseId);
        break;
    case TDiaryRelated::CaseActions:
        if (ids.caseId > 0)
            Vell_Routes().Cases.Vell_ShowCaseActions.Run(u"Ενέργειες Υπόθεσης"_s, ids.caseId, false);
        break;
    case TDiaryRelated::Customer:
        if (ids.customer > 0)
            Vell_Routes().Persons.Vell_OpenPersonCard.Run(u"Καρτέλα Προσώπου"_s, ids.customer);
        break;
    case TDiaryRelated::Opponent:
        if (ids.opponent > 0)
            Vell_Routes().Persons.Vell_OpenPersonCard.Run(u"Καρτέλα Προσώπου"_s, ids.opponent);
        break;
    }
}
