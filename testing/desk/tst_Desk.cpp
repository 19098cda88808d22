// The program on a real X display with a window manager, as a user meets
// it: the real main window against a real server on a fresh demo office,
// logged in by keys as an ordinary demo user. Every window a main-window
// action opens must be shown, active, inside the screen and on top, in the
// X server's view as well as Qt's, and close with Ctrl+F4; the record
// windows open once however they are reached; Enter in a search field keeps
// a list of several hits; the diary shows its events; the case actions
// window's series command can be reached. Run by desk-test beside it, which
// provides the display; the first argument is the folder for screenshots.

#include "Tavrion_DeskDriver.h"
#include "Tavrion_DeskWindows.h"
#include "Tavrion_XServer.h"

#include <ShellTestEnv.h>

#include <OxalGlobals.h>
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
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int OpenTimeoutMs = 10000;
constexpr int ShownTimeoutMs = 5000;
constexpr int LoginTimeoutMs = 30000;
// How long a list must stay after Enter to count as kept.
constexpr int KeptListMs = 1500;
// The whole run; a hang anywhere ends it with a message and a failure.
constexpr auto GlobalTimeout = std::chrono::seconds(420);

const QString deskUser = u"sofia"_s;
// The demo case of the user's own work, with actions.
const QString deskCaseFile = u"Α-103/2026"_s;
constexpr int deskCustomer = 1;

// The main-window actions of the base window that open a window of their
// own; the others come from the action list with their routes.
const QStringList baseWindowActions = {u"DoAboutL"_s, u"DoChangePasswL"_s, u"DoNetwInfoL"_s, u"DoFreeSQLL"_s};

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

// Ends the process when the run outlives its time, whatever holds it.
class TGlobalTimeout
{
public:
    TGlobalTimeout()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              if (!m_ended.wait_for(lock, GlobalTimeout, [this] { return m_done; })) {
                  std::fprintf(stderr, "FAIL desk test: global time-out of %lld s\n",
                               static_cast<long long>(GlobalTimeout.count()));
                  std::_Exit(3);
              }
          })
    {
    }
    ~TGlobalTimeout()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

class TDeskTest
{
public:
    TDeskTest(TDeskDriver &driver, TShellTestEnv &env) : m_driver(driver), m_env(env) {}

    void run()
    {
        if (!logIn())
            return;
        everyWindowActionOpensItsWindow();
        recordWindowsOpenOnce();
        enterKeepsSeveralHits();
        diaryShowsItsEvents();
        seriesCommandIsReachable();
    }

private:
    bool logIn();
    void everyWindowActionOpensItsWindow();
    void openCheckAndClose(const TWindowAction &item);
    void recordWindowsOpenOnce();
    void enterKeepsSeveralHits();
    void enterInSearch(const QString &actionName, const QString &typed, bool oneHit);
    void diaryShowsItsEvents();
    void seriesCommandIsReachable();

    // Opens a window by `open` on the GUI thread and checks it is shown;
    // an empty window when none came.
    TDeskWindow openShown(const QString &subject, const std::function<void()> &open);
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
        openCheckAndClose(item);
        ++opened;
    }
    m_driver.note(u"%1 window actions tried"_s.arg(opened));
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

bool TDeskTest::checkShown(const TDeskWindow &window, const QString &subject)
{
    const QStringList faults = Desk_WaitShown(window, ShownTimeoutMs);
    return m_driver.check(faults.isEmpty(), subject, faults.join(u"; "_s));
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
        {u"GetCustL"_s, u"Παπαδόπουλος"_s, true},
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
    Tavrion_XServer::typeText(typed);
    const bool arrived = TDeskDriver::waitOnGui([&] { return searchField() && searchField()->text() == typed; },
                                                ShownTimeoutMs);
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

void TDeskTest::diaryShowsItsEvents()
{
    const QString subject = u"DisplayDiaryL (Ctrl+D)"_s;
    const QList<QPointer<QWidget>> before = TDeskDriver::onGui(Desk_OpenWindows);
    const auto cleanUp = qScopeGuard([&before] { TDeskDriver::onGui([&before] { Desk_DiscardWindowsSince(before); }); });
    Tavrion_XServer::sendKeys({u"ctrl+d"_s});
    const TDeskWindow window = Desk_WaitForNewWindow(before, OpenTimeoutMs);
    if (!m_driver.check(!window.widget.isNull(), subject, u"opened no window"_s))
        return;
    checkShown(window, subject);
    struct TShownPeriod {
        QDateTime start, end;
        int events = -1;
    };
    const auto shown = [&window] {
        TShownPeriod period;
        auto *diary = qobject_cast<TNewDiaryF *>(window.widget);
        if (!diary)
            return period;
        period.start = diary->Scheduler->periodStart();
        period.end = diary->Scheduler->periodEnd();
        period.events = int(std::count_if(diary->Storage->events().cbegin(), diary->Storage->events().cend(),
                                          [&period](const TOxalSchedulerEvent &event) {
                                              return event.start < period.end && event.finish > period.start;
                                          }));
        return period;
    };
    const auto periodText = [](const TShownPeriod &period) {
        return u"%1 to %2"_s.arg(period.start.toString(u"dd.MM.yyyy"_s), period.end.toString(u"dd.MM.yyyy"_s));
    };
    TShownPeriod opening;
    TDeskDriver::waitOnGui([&] { return (opening = shown()).events > 0; }, OpenTimeoutMs);
    if (m_driver.check(opening.events > 0, subject, u"no events shown on opening for %1"_s.arg(periodText(opening))))
        m_driver.shot(subject + u", opening"_s);
    TDeskDriver::onGui([&window, &opening] {
        if (auto *diary = qobject_cast<TNewDiaryF *>(window.widget))
            diary->GoToDate(opening.start.date().addDays(7));
    });
    TShownPeriod nextWeek;
    TDeskDriver::waitOnGui([&] {
        nextWeek = shown();
        return nextWeek.start != opening.start && nextWeek.events > 0;
    }, OpenTimeoutMs);
    if (m_driver.check(nextWeek.events > 0 && nextWeek.start != opening.start, subject,
                       u"no events shown a week on, for %1"_s.arg(periodText(nextWeek))))
        m_driver.shot(subject + u", a week on"_s);
    Desk_CloseByKeys(m_driver, window, subject);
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

} // namespace

int main(int argc, char **argv)
{
    TOxalApplication app(argc, argv);
    TDeskDriver driver(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath() + u"/desk-shots"_s);
    if (QGuiApplication::platformName() != u"xcb"_s) {
        std::fprintf(stderr, "FAIL desk test: needs an X display (platform %s)\n", qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    TShellTestEnv env;
    if (!env.startServer())
        return 2;
    env.knowServer();
    const TGlobalTimeout timeout;

    TDeskTest test(driver, env);
    bool finished = false;
    // From the first step of the start on: it may already ask the user.
    std::thread steps([&] {
        test.run();
        TDeskDriver::postToGui([&finished] {
            finished = true;
            QCoreApplication::quit();
        });
    });
    Vell_UseOfficeLocale();
    Vell_InstallApplInfo(env.newApplInfo());
    Vell_Setup_ApplInfo();
    Vell_StartUpSteps();
    if (!finished)
        QApplication::exec();
    steps.join();
    for (const QString &failure : driver.failures())
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    std::fprintf(stdout, "%s: %lld failed checks\n", driver.failures().isEmpty() ? "PASS" : "FAIL",
                 static_cast<long long>(driver.failures().size()));
    return driver.failures().isEmpty() ? 0 : 1;
}
