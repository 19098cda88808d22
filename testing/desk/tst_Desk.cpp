// The program on a real X display with a window manager, as a user meets
// it: the real main window against a real server on a fresh demo office,
// logged in by keys as an ordinary demo user. Every window a main-window
// action opens must be shown, active, inside the screen and on top, in the
// X server's view as well as Qt's, show its controls whole (nothing cut, no
// column narrower than its heading, no tool bar action in the overflow), and
// close with Ctrl+F4; the record windows open once however they are
// reached; Enter in a search field keeps a list of several hits; the diary
// shows its events; the case actions window's series command can be
// reached. Run by desk-test beside it, which provides the display; the
// first argument is the folder for screenshots.

#include "Tavrion_DeskDriver.h"
#include "Tavrion_DeskWatchdog.h"
#include "Tavrion_DeskWindows.h"
#include "Tavrion_XServer.h"

#include <ShellTestEnv.h>
#include <Tavrion_LayoutCheck.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Application.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_MainFormF.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_SchedulerView.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplMainActions.h>
#include <Vell_Diary.h>
#include <Vell_LoginF.h>
#include <Vell_OfficeLocale.h>
#include <Vell_Registry.h>
#include <Vell_YpEnAddSeira.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int OpenTimeoutMs = 10000;
constexpr int ShownTimeoutMs = 5000;
constexpr int LoginTimeoutMs = 30000;
// How long a list must stay after Enter to count as kept.
constexpr int KeptListMs = 1500;
// How long a typed key may take to reach its field, and how often it is sent.
// A Greek letter is not on the display's keymap: xdotool binds a spare key to
// it for each stroke and unbinds it at once, and a client busy with other
// work may read the key only after it was unbound, so a letter is sent again
// until it arrives.
constexpr int KeyArrivalMs = 1000;
constexpr int TypingTries = 8;
// Each phase of the run; a hang anywhere ends it with a message and a failure.
constexpr auto OfficeStartLimit = std::chrono::seconds(180);
constexpr auto StepsLimit = std::chrono::seconds(360);
constexpr auto ShutDownLimit = std::chrono::seconds(60);
// After the program's own loop ended early, how long the steps may take to
// see it.
constexpr int StepsEndTimeoutMs = 30000;

const QString deskUser = u"sofia"_s;
// The demo case of the user's own work, with actions.
const QString deskCaseFile = u"Α-103/2026"_s;
constexpr int deskCustomer = 1;
// The diary's answer to a load request while it waits for the reply.
constexpr int DiaryRequestWaiting = -1;
const QString DayFormat = u"dd.MM.yyyy"_s;

// The main-window actions of the base window that open a window of their
// own; the others come from the action list with their routes.
const QStringList baseWindowActions = {u"DoAboutL"_s, u"DoChangePasswL"_s, u"DoNetwInfoL"_s, u"DoFreeSQLL"_s};
// Actions that show a side panel of the main window rather than a window,
// with the panel's name.
const QHash<QString, QString> panelActions = {{u"DispExtensionsParamsL"_s, u"ExtSettings"_s},
                                              {u"DoToolBoxL"_s, u"ToolBox"_s}};

struct TWindowAction {
    QPointer<QAction> action;
    QString name;
};

QString subjectOf(const QString &name, const QString &caption)
{
    return caption.isEmpty() ? name : u"%1 \"%2\""_s.arg(name, caption);
}

QWidget *mainWindow()
{
    return Appl_Info ? Appl_Info->MainForm : nullptr;
}

class TDeskTest
{
public:
    TDeskTest(TDeskDriver &driver, TShellTestEnv &env) : m_driver(driver), m_env(env) {}

    void run()
    {
        if (logIn()) {
            everyWindowActionOpensItsWindow();
            recordWindowsOpenOnce();
            enterKeepsSeveralHits();
            diaryShowsItsEvents();
            seriesCommandIsReachable();
        }
        // Nothing a step left open may hold the end.
        TDeskDriver::onGui([] { Desk_DiscardWindowsSince({mainWindow()}); });
    }

private:
    bool logIn();
    void everyWindowActionOpensItsWindow();
    void openCheckAndClose(const TWindowAction &item);
    void showCheckAndHidePanel(const TWindowAction &item, const QString &panel);
    void recordWindowsOpenOnce();
    void enterKeepsSeveralHits();
    void enterInSearch(const QString &actionName, const QString &typed, bool oneHit);
    void diaryShowsItsEvents();
    struct TDiaryView {
        QDate first, last;
        int events = -1;
        bool loaded = false;
        QString loadedText;
    };
    // Waits until the diary shows as many events as the office holds for
    // the days on screen, and checks it; what it showed.
    TDiaryView diaryEventsMatchOffice(const TDeskWindow &window, const QString &subject, bool officeHasSome = false);
    static TDiaryView diaryView(const TDeskWindow &window);
    static QString periodText(const TDiaryView &view);
    int officeEvents(const TDiaryView &view) const;
    void seriesCommandIsReachable();

    // Opens a window by `open` on the GUI thread and checks it is shown;
    // an empty window when none came.
    TDeskWindow openShown(const QString &subject, const std::function<void()> &open);
    // Types `text` into the focused field until `fieldText` reads it.
    bool typeInto(const QString &subject, const QString &text, const std::function<QString()> &fieldText);
    bool checkShown(const TDeskWindow &window, const QString &subject);
    int deskCase() const;

    TDeskDriver &m_driver;
    TShellTestEnv &m_env;
};

bool TDeskTest::logIn()
{
    const QString subject = u"login"_s;
    TDeskWindow login;
    QPointer<QWidget> notice;
    // The first start tells of the folders it made before it asks for the
    // login; the user reads it and presses Enter.
    TDeskDriver::waitUntil([&] {
        TDeskDriver::onGui([&] {
            auto *form = Find_WindowForm(TVellLoginF::WindowKind, 0);
            login = {form, nullptr, form ? form->BasCaption() : QString()};
            QWidget *modal = QApplication::activeModalWidget();
            notice = modal != form && modal && modal->isVisible() && modal->isActiveWindow() ? modal : nullptr;
        });
        if (notice) {
            m_driver.note(u"answered at start: \"%1\""_s.arg(TDeskDriver::onGui([&notice] {
                return notice ? notice->windowTitle() : QString();
            })));
            Tavrion_XServer::sendKeys({u"Return"_s});
            TDeskDriver::waitOnGui([&notice] { return !notice || !notice->isVisible(); }, ShownTimeoutMs);
        }
        return login.widget && TDeskDriver::onGui([&login] { return login.widget && login.widget->isVisible(); });
    }, LoginTimeoutMs);
    if (!m_driver.check(!login.widget.isNull(), subject, u"the login dialog did not open"_s))
        return false;
    checkShown(login, subject);
    Tavrion_XServer::sendKeys({u"ctrl+a"_s});
    Tavrion_XServer::typeText(deskUser);
    Tavrion_XServer::sendKeys({u"Tab"_s});
    Tavrion_XServer::typeText(TTestOffice::demoPassword());
    const bool typed = TDeskDriver::waitOnGui([&login] {
        auto *form = qobject_cast<TVellLoginF *>(login.widget);
        return form && form->NameEd->text() == deskUser && form->PasswEd->text() == TTestOffice::demoPassword();
    }, ShownTimeoutMs);
    m_driver.check(typed, subject, u"the typed name and password did not reach their fields"_s);
    Tavrion_XServer::sendKeys({u"Return"_s});
    const TDeskWindow main{TDeskDriver::onGui(mainWindow), nullptr, u"main window"_s};
    const bool loggedIn = TDeskDriver::waitOnGui([&login, &main] {
        return (!login.widget || !login.widget->isVisible()) && main.widget && main.widget->isVisible();
    }, LoginTimeoutMs);
    if (!m_driver.check(loggedIn, subject, u"\"%1\" was not let in"_s.arg(deskUser))) {
        TDeskDriver::onGui([] { Desk_DiscardWindowsSince({mainWindow()}); });
        return false;
    }
    return checkShown(main, u"main window"_s);
}

void TDeskTest::everyWindowActionOpensItsWindow()
{
    const QList<TWindowAction> items = TDeskDriver::onGui([] {
        QList<TWindowAction> found;
        const TVell_Routes &routes = Vell_ApplInfo->Registry->Routes;
        QStringList names;
        for (const TVellActionDef &def : Vell_ApplMainActionDefs())
            if (def.route.slot && def.route.slot(routes).IsFilled())
                names << def.name;
        for (const QString &name : names + baseWindowActions)
            found << TWindowAction{mainWindow()->findChild<QAction *>(name), name};
        return found;
    });
    int opened = 0;
    for (const TWindowAction &item : items) {
        const bool offered = TDeskDriver::onGui([&item] {
            return item.action && item.action->isEnabled() && item.action->isVisible();
        });
        if (!offered) {
            m_driver.note(u"skipped %1: not offered to %2"_s.arg(item.name, deskUser));
            continue;
        }
        if (panelActions.contains(item.name))
            showCheckAndHidePanel(item, panelActions.value(item.name));
        else
            openCheckAndClose(item);
        ++opened;
    }
    m_driver.note(u"%1 window actions tried"_s.arg(opened));
}

void TDeskTest::showCheckAndHidePanel(const TWindowAction &item, const QString &panel)
{
    TDeskDriver::postToGui([action = item.action] {
        if (action)
            action->trigger();
    });
    QElapsedTimer waited;
    waited.start();
    bool shown = false;
    while (!shown && waited.elapsed() < OpenTimeoutMs) {
        QThread::msleep(50);
        shown = TDeskDriver::onGui([&panel] {
            const auto *widget = mainWindow()->findChild<QWidget *>(panel);
            return widget && widget->isVisible();
        });
    }
    if (!m_driver.check(shown, item.name, u"showed no panel"_s))
        return;
    m_driver.shot(item.name);
    TDeskDriver::onGui([&panel] {
        if (auto *widget = mainWindow()->findChild<QWidget *>(panel))
            if (auto *dock = qobject_cast<QWidget *>(widget->parent()))
                dock->hide();
    });
}

void TDeskTest::openCheckAndClose(const TWindowAction &item)
{
    const QList<QPointer<QWidget>> before = TDeskDriver::onGui(Desk_OpenWindows);
    TDeskDriver::postToGui([action = item.action] {
        if (action)
            action->trigger();
    });
    const TDeskWindow window = Desk_WaitForNewWindow(before, OpenTimeoutMs);
    if (!window.widget) {
        m_driver.fail(item.name, u"opened no window"_s);
        return;
    }
    const QString subject = subjectOf(item.name, window.caption);
    if (checkShown(window, subject))
        m_driver.shot(subject);
    Desk_CloseByKeys(m_driver, window, subject);
    TDeskDriver::onGui([&before] { Desk_DiscardWindowsSince(before); });
}

TDeskWindow TDeskTest::openShown(const QString &subject, const std::function<void()> &open)
{
    const QList<QPointer<QWidget>> before = TDeskDriver::onGui(Desk_OpenWindows);
    TDeskDriver::postToGui(open);
    const TDeskWindow window = Desk_WaitForNewWindow(before, OpenTimeoutMs);
    if (!m_driver.check(!window.widget.isNull(), subject, u"opened no window"_s))
        return {};
    checkShown(window, subject);
    return window;
}

// Key by key: the X server may drop a key that xdotool maps anew for a
// letter outside the keyboard's map, when the program reads the new map
// late; a key that did not arrive is sent again.
bool TDeskTest::typeInto(const QString &subject, const QString &text, const std::function<QString()> &fieldText)
{
    QString typed;
    for (const QChar letter : text) {
        typed += letter;
        bool arrived = false;
        for (int tries = 1; !arrived && tries <= TypingTries; ++tries) {
            if (tries > 1)
                m_driver.note(u"%1: \"%2\" typed again, the field read \"%3\""_s.arg(subject, letter,
                                                                                   TDeskDriver::onGui(fieldText)));
            Tavrion_XServer::typeText(letter);
            arrived = TDeskDriver::waitOnGui([&] { return fieldText() == typed; }, KeyArrivalMs);
        }
        if (!arrived)
            return false;
    }
    return true;
}

bool TDeskTest::checkShown(const TDeskWindow &window, const QString &subject)
{
    const QStringList faults = Desk_WaitShown(window, ShownTimeoutMs);
    if (!m_driver.check(faults.isEmpty(), subject, faults.join(u"; "_s)))
        return false;
    const QStringList cut = TDeskDriver::onGui([&window] {
        return window.widget ? Tavrion_CutControls(*window.widget) : QStringList();
    });
    return m_driver.check(cut.isEmpty(), subject, u"shows in part: "_s + cut.join(u"; "_s));
}

int TDeskTest::deskCase() const
{
    return TDeskDriver::onGui([this] {
        const auto rows = m_env.server.read(u"select YP_ID from T_YPOTHES where YP_ARC1 = '%1'"_s.arg(deskCaseFile));
        return rows->isEmpty() ? 0 : rows->fieldByName(u"YP_ID"_s).asInteger();
    });
}

// A record window reached a second time, from another place, is the one
// already open, brought forward: never a second copy, never a hidden one.
void TDeskTest::recordWindowsOpenOnce()
{
    const int caseId = deskCase();
    struct TRecordWindow {
        QString subject;
        std::function<void()> open;
    };
    const QList<TRecordWindow> windows = {
        {u"case card %1"_s.arg(deskCaseFile),
         [caseId] { Vell_ApplInfo->Registry->Routes.Cases.Vell_ShowCaseCard.Run(u"Υπόθεση"_s, caseId); }},
        {u"case actions %1"_s.arg(deskCaseFile),
         [caseId] {
             Vell_ApplInfo->Registry->Routes.Cases.Vell_ShowCaseActions.Run(u"Κινήσεις Υπόθεσης"_s, caseId, false);
         }},
        {u"customer card %1"_s.arg(deskCustomer),
         [] { Vell_ApplInfo->Registry->Routes.Persons.Vell_OpenPersonCard.Run(u"Πελάτης"_s, deskCustomer); }},
    };
    for (const TRecordWindow &record : windows) {
        const QList<QPointer<QWidget>> before = TDeskDriver::onGui(Desk_OpenWindows);
        const TDeskWindow first = openShown(record.subject + u", first"_s, record.open);
        if (!first.widget)
            continue;
        // The second place: the registry's show routine, which scripts and
        // the other subsystems' windows reach it by, over the main window.
        TDeskDriver::onGui([&first] {
            auto *form = qobject_cast<TOxalFormF *>(first.widget);
            mainWindow()->activateWindow();
            if (form)
                Vell_ApplInfo->Registry->ShowWindow(form->internWindKind, form->OxalFormKeyVariant);
        });
        // The show routine ran to its end: a second window would be there now.
        const TDeskWindow second = Desk_WaitForNewWindow(before + QList<QPointer<QWidget>>{first.widget}, 0);
        m_driver.check(second.widget.isNull(), record.subject,
                       u"opened a second window \"%1\" beside the open one"_s.arg(second.caption));
        const int copies = TDeskDriver::onGui([&first] {
            auto *form = qobject_cast<TOxalFormF *>(first.widget);
            TOxalArrayOfForm forms;
            Get_OpenWindowsByKind(form ? form->internWindKind : -1, forms);
            return int(std::count_if(forms.begin(), forms.end(), [form](TOxalFormF *other) {
                return other && other->isVisible() && Oxal_SameWindKey(other->OxalFormKeyVariant, form->OxalFormKeyVariant);
            }));
        });
        m_driver.check(copies == 1, record.subject, u"%1 windows shown for one record"_s.arg(copies));
        if (checkShown(first, record.subject + u", second"_s))
            m_driver.shot(record.subject);
        Desk_CloseByKeys(m_driver, first, record.subject);
        TDeskDriver::onGui([&before] { Desk_DiscardWindowsSince(before); });
    }
}

void TDeskTest::enterKeepsSeveralHits()
{
    struct TSearchCase {
        QString action;
        QString typed;
        bool oneHit;
    };
    const QList<TSearchCase> cases = {
        {u"GetCustL"_s, u"Α"_s, false},
        {u"GetAntiL"_s, u"Μ"_s, false},
        {u"GetCustL"_s, u"Αλεξίου"_s, true},
    };
    for (const TSearchCase &search : cases)
        enterInSearch(search.action, search.typed, search.oneHit);
}

// Enter in the search field runs the search; a result of exactly one row
// is taken as a double click on it, several stay listed to choose from.
void TDeskTest::enterInSearch(const QString &actionName, const QString &typed, bool oneHit)
{
    const QString subject = u"%1, Enter on \"%2\""_s.arg(actionName, typed);
    const QList<QPointer<QWidget>> before = TDeskDriver::onGui(Desk_OpenWindows);
    const TDeskWindow picker = openShown(subject, [actionName] {
        if (QAction *action = mainWindow()->findChild<QAction *>(actionName))
            action->trigger();
    });
    const auto cleanUp = qScopeGuard([&before] { TDeskDriver::onGui([&before] { Desk_DiscardWindowsSince(before); }); });
    if (!picker.widget)
        return;
    const auto searchField = [&picker] { return picker.widget ? picker.widget->findChild<QLineEdit *>(u"ASKLEKT"_s) : nullptr; };
    const auto hits = [&picker] {
        const auto *rows = picker.widget ? picker.widget->findChild<TOxalDataSet *>(u"VQ"_s) : nullptr;
        return rows && rows->isActive() ? rows->recordCount() : -1;
    };
    const bool arrived = typeInto(subject, typed, [&] { return searchField() ? searchField()->text() : QString(); });
    if (!m_driver.check(arrived, subject, u"the typed text did not reach the search field"_s))
        return;
    const QList<QPointer<QWidget>> withPicker = TDeskDriver::onGui(Desk_OpenWindows);
    Tavrion_XServer::sendKeys({u"Return"_s});
    if (oneHit) {
        const TDeskWindow card = Desk_WaitForNewWindow(withPicker, OpenTimeoutMs);
        if (m_driver.check(!card.widget.isNull(), subject, u"the one hit was not taken"_s))
            checkShown(card, subject + u", its card"_s);
        return;
    }
    const bool listed = TDeskDriver::waitOnGui([&] { return hits() > 1 || !picker.widget || !picker.widget->isVisible(); },
                                               OpenTimeoutMs);
    if (!m_driver.check(listed && hits() > 1, subject, u"no list of several hits came (%1 rows)"_s.arg(hits())))
        return;
    TDeskWindow taken;
    const bool lost = TDeskDriver::waitUntil([&] {
        taken = Desk_WaitForNewWindow(withPicker, 0);
        return !taken.widget.isNull() || !Desk_ShownFaults(picker).isEmpty() || TDeskDriver::onGui(hits) <= 1;
    }, KeptListMs);
    if (lost)
        m_driver.fail(subject, taken.widget ? u"a row of the %1 hits was taken: \"%2\" opened"_s.arg(hits()).arg(taken.caption)
                                            : u"the list of hits was not kept: %1"_s.arg(Desk_ShownFaults(picker).join(u"; "_s)));
    else
        m_driver.shot(subject);
}

// The diary's events are the user's actions of the types it shows as
// events (the display bit TNewDiaryF::EventsBit), dated in the days on
// screen; the actions of the task types stand beside them as tasks. The
// diary must show as many as the office holds for those days, on opening
// (today, when the demo user has none) and after a move a week on, which
// meets the demo user's meeting there.
void TDeskTest::diaryShowsItsEvents()
{
    const QString subject = u"DisplayDiaryL (Ctrl+D)"_s;
    const QList<QPointer<QWidget>> before = TDeskDriver::onGui(Desk_OpenWindows);
    const auto cleanUp = qScopeGuard([&before] { TDeskDriver::onGui([&before] { Desk_DiscardWindowsSince(before); }); });
    Tavrion_XServer::sendKeys({u"ctrl+d"_s});
    const TDeskWindow window = Desk_WaitForNewWindow(before, OpenTimeoutMs);
    if (!m_driver.check(qobject_cast<TNewDiaryF *>(window.widget.data()) != nullptr, subject,
                        window.widget ? u"opened \"%1\", not the diary"_s.arg(window.caption) : u"opened no window"_s))
        return;
    checkShown(window, subject);
    const TDiaryView opening = diaryEventsMatchOffice(window, subject + u", opening"_s);
    TDeskDriver::onGui([&window, &opening] {
        if (auto *diary = qobject_cast<TNewDiaryF *>(window.widget))
            diary->GoToDate(opening.first.addDays(7));
    });
    const bool moved = TDeskDriver::waitOnGui([&] { return diaryView(window).first != opening.first; }, ShownTimeoutMs);
    if (m_driver.check(moved, subject, u"did not move a week on from %1"_s.arg(periodText(opening))))
        diaryEventsMatchOffice(window, subject + u", a week on"_s, true);
    Desk_CloseByKeys(m_driver, window, subject);
}

TDeskTest::TDiaryView TDeskTest::diaryEventsMatchOffice(const TDeskWindow &window, const QString &subject,
                                                        bool officeHasSome)
{
    const TDiaryView shown = TDeskDriver::onGui([&window] { return diaryView(window); });
    const int held = officeEvents(shown);
    if (officeHasSome && !m_driver.check(held > 0, subject,
                                         u"the office holds no events of %1 for %2 to check the diary by"_s.arg(
                                             deskUser, periodText(shown))))
        return shown;
    TDiaryView last;
    const bool same = TDeskDriver::waitOnGui([&] {
        last = diaryView(window);
        return last.loaded && last.events == held;
    }, OpenTimeoutMs);
    if (!m_driver.check(same, subject,
                        u"shows %1 events for %2, the office holds %3 of %4's (the diary's last load: %5)"_s.arg(last.events)
                            .arg(periodText(last))
                            .arg(held)
                            .arg(deskUser, last.loaded ? u"that period"_s : last.loadedText)))
        return last;
    m_driver.note(u"%1: %2 events for %3, as the office holds"_s.arg(subject).arg(held).arg(periodText(last)));
    m_driver.shot(subject);
    return last;
}

// What the diary shows, read on the GUI thread: the days on screen, the
// events drawn in them, and whether its last load took in those days and
// has come.
TDeskTest::TDiaryView TDeskTest::diaryView(const TDeskWindow &window)
{
    TDiaryView view;
    auto *diary = qobject_cast<TNewDiaryF *>(window.widget);
    if (!diary)
        return view;
    const QDateTime start = diary->Scheduler->periodStart();
    const QDateTime end = diary->Scheduler->periodEnd();
    view.first = start.date();
    // The end is the midnight after the last day shown.
    view.last = end.time() == QTime(0, 0) ? end.date().addDays(-1) : end.date();
    view.events = int(std::count_if(diary->Storage->events().cbegin(), diary->Storage->events().cend(),
                                    [&](const TOxalSchedulerEvent &event) {
                                        return event.start < end && event.finish > start;
                                    }));
    const bool replied = diary->Async_Event_Request_Res != DiaryRequestWaiting;
    // The diary loads the whole period of its date navigator, which holds
    // the days on screen.
    view.loaded = replied && diary->LastPeriod_Start.isValid() && diary->LastPeriod_Start <= view.first
                  && diary->LastPeriod_End >= view.last;
    view.loadedText = diary->LastPeriod_Start.isValid()
                          ? u"%1 to %2%3"_s.arg(diary->LastPeriod_Start.toString(DayFormat),
                                                diary->LastPeriod_End.toString(DayFormat),
                                                replied ? QString() : u", not come"_s)
                          : u"none"_s;
    return view;
}

QString TDeskTest::periodText(const TDiaryView &view)
{
    return u"%1 to %2"_s.arg(view.first.toString(DayFormat), view.last.toString(DayFormat));
}

// The office's own rows: the logged-in user's actions in the three action
// tables, of a type the diary shows as an event, dated in the days of `view`.
int TDeskTest::officeEvents(const TDiaryView &view) const
{
    const int user = TDeskDriver::onGui([] { return User_Info ? User_Info->User_id : 0; });
    const auto table = [&view, user](const QString &name) {
        return u"select EN_ID from %1 join T_ENTYPES on EN_CATEG = ET_ID "
               "where bin_and(ET_DISP, %2) = %2 and EN_USER = %3 "
               "and EN_DATE >= date '%4' and EN_DATE < date '%5'"_s.arg(name)
            .arg(TNewDiaryF::EventsBit)
            .arg(user)
            .arg(view.first.toString(Qt::ISODate), view.last.addDays(1).toString(Qt::ISODate));
    };
    const QString sql = u"select count(*) EVENTS from ("_s
                        + QStringList{table(u"T_ENERG"_s), table(u"T_ECONOM"_s), table(u"T_RELFILES"_s)}.join(u" union all "_s)
                        + u")"_s;
    return TDeskDriver::onGui([this, &sql] {
        const auto rows = m_env.server.read(sql);
        return rows->isActive() && !rows->isEmpty() ? rows->fieldByName(u"EVENTS"_s).asInteger() : -1;
    });
}

// The command is reached as a user reaches it: by a button of the window's
// tool bar, or through the tools menu that the tool bar's tools button opens.
void TDeskTest::seriesCommandIsReachable()
{
    const QString subject = u"case actions, \"Πρόσθεση Σειράς Ενεργειών\""_s;
    const int caseId = deskCase();
    const QList<QPointer<QWidget>> before = TDeskDriver::onGui(Desk_OpenWindows);
    const auto cleanUp = qScopeGuard([&before] { TDeskDriver::onGui([&before] { Desk_DiscardWindowsSince(before); }); });
    const TDeskWindow window = openShown(subject, [caseId] {
        Vell_ApplInfo->Registry->Routes.Cases.Vell_ShowCaseActions.Run(u"Κινήσεις Υπόθεσης"_s, caseId, false);
    });
    if (!window.widget)
        return;
    const auto buttonFor = [&window]() -> QPoint {
        auto *command = window.widget->findChild<QAction *>(u"AddSeiraEnL"_s);
        for (QToolBar *bar : window.widget->findChildren<QToolBar *>())
            if (QWidget *button = command ? bar->widgetForAction(command) : nullptr; button && button->isVisible())
                return button->mapToGlobal(button->rect().center());
        return {};
    };
    QPoint place = TDeskDriver::onGui(buttonFor);
    if (place.isNull()) {
        const QPoint tools = TDeskDriver::onGui([&window] {
            auto *button = window.widget->findChild<QToolButton *>(u"ToolsB"_s);
            return button && button->isVisible() ? button->mapToGlobal(button->rect().center()) : QPoint();
        });
        if (!tools.isNull())
            Tavrion_XServer::click(tools);
        TDeskDriver::waitOnGui([&place] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            for (QAction *item : menu ? menu->actions() : QList<QAction *>())
                if (item->objectName() == u"AddSeiraEnL"_s && item->isVisible() && item->isEnabled())
                    place = menu->mapToGlobal(menu->actionGeometry(item).center());
            return !place.isNull();
        }, ShownTimeoutMs);
    }
    if (!m_driver.check(!place.isNull(), subject, u"on no shown tool bar or tools menu of the window"_s)) {
        // The tools menu stays open without it; the next step needs it closed.
        TDeskDriver::onGui([] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        return;
    }
    const QList<QPointer<QWidget>> withWindow = TDeskDriver::onGui(Desk_OpenWindows);
    Tavrion_XServer::click(place);
    const TDeskWindow series = Desk_WaitForNewWindow(withWindow, OpenTimeoutMs);
    if (!m_driver.check(qobject_cast<TYpEnAddSeiraF *>(series.widget.data()) != nullptr, subject,
                        series.widget ? u"opened \"%1\", not the series window"_s.arg(series.caption)
                                      : u"clicking it opened no window"_s))
        return;
    if (checkShown(series, subject))
        m_driver.shot(subject);
}

// Runs the steps on a thread of their own beside the program, from the
// first step of its start on, as that may already ask the user.
void runSteps(TDeskDriver &driver, TShellTestEnv &env)
{
    TDeskTest test(driver, env);
    std::atomic<bool> stepsEnded = false;
    bool quitByTest = false;
    std::thread steps([&] {
        test.run();
        stepsEnded = true;
        // exit, not quit: quit closes the windows first, and the main window
        // asks whether to end the program, with no one there to answer.
        TDeskDriver::postToGui([&quitByTest] {
            quitByTest = true;
            QCoreApplication::exit(0);
        });
    });
    Vell_UseOfficeLocale();
    Vell_InstallApplInfo(env.newApplInfo());
    Vell_Setup_ApplInfo();
    Vell_StartUpSteps();
    if (!quitByTest)
        QApplication::exec();
    const bool loopEndedEarly = !stepsEnded;
    if (loopEndedEarly) {
        // The steps still call on this thread; they are served until they end.
        TDeskDriver::waitUntil([&stepsEnded] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            return stepsEnded.load();
        }, StepsEndTimeoutMs);
    }
    steps.join();
    if (loopEndedEarly)
        driver.fail(u"desk test"_s, u"the program's message loop ended before the steps"_s);
}

int report(const TDeskDriver &driver)
{
    for (const QString &failure : driver.failures())
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    std::fprintf(stdout, "%s %s: %lld failed checks\n", qPrintable(driver.elapsed()),
                 driver.failures().isEmpty() ? "PASS" : "FAIL", static_cast<long long>(driver.failures().size()));
    std::fflush(stdout);
    std::fflush(stderr);
    return driver.failures().isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    TOxalApplication app(argc, argv);
    TDeskDriver driver(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath() + u"/desk-shots"_s);
    if (QGuiApplication::platformName() != u"xcb"_s) {
        std::fprintf(stderr, "FAIL desk test: needs an X display (platform %s)\n", qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    TDeskWatchdog watchdog;
    watchdog.expect(u"the office's start"_s, OfficeStartLimit);
    int result = 2;
    {
        TShellTestEnv env;
        if (!env.startServer())
            return 2;
        env.knowServer();
        driver.note(u"the office's server is up"_s);
        watchdog.expect(u"the steps"_s, StepsLimit);
        runSteps(driver, env);
        result = report(driver);
        watchdog.expect(u"the shut-down"_s, ShutDownLimit);
    }
    driver.note(u"shut down"_s);
    return result;
}
