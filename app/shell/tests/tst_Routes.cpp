#include "ShellTestEnv.h"

#include <Vell_FeatureNotReady.h>
#include <Vell_HolderStates.h>
#include <Vell_Routes.h>
#include <Vell_SetupEntries.h>

#include <QHash>
#include <QSet>

#include <stdexcept>

using namespace Qt::StringLiterals;

class TOxalFormF;

namespace {

// Whether a caller could run `Route` of the persons' group with `Given`: the
// compiler's own check of each call, asked without making one.
template <auto Route, class... Given>
constexpr bool personsRouteTakes = requires(const TVell_PersonsRoutes &routes, const QString &caption, Given... given) {
    (routes.*Route).Run(caption, given...);
};

static_assert(personsRouteTakes<&TVell_PersonsRoutes::Vell_SelectTaxOffice, TOxalFormF *, QString>);
// The arguments the wrong way round, or one missing, do not build.
static_assert(!personsRouteTakes<&TVell_PersonsRoutes::Vell_SelectTaxOffice, QString, TOxalFormF *>);
static_assert(!personsRouteTakes<&TVell_PersonsRoutes::Vell_SelectTaxOffice, TOxalFormF *>);
static_assert(!personsRouteTakes<&TVell_PersonsRoutes::Vell_OpenPersonCard, QString>);

// A misspelt route name is no member at all.
template <class Group>
constexpr bool hasTaxOfficeMisspelt = requires(Group group) { group.Vell_SelectTaxOfice; };
static_assert(!hasTaxOfficeMisspelt<TVell_PersonsRoutes>);

// What the program cannot reach yet: each route and hook that nothing fills
// after the start-up, under the subsystem that will fill it. A subsystem that
// fills one removes its line, so the list only shrinks.
const QList<std::pair<QString, QStringList>> &pendingRoutes()
{
    static const QList<std::pair<QString, QStringList>> pending{};
    return pending;
}

// The hooks that a print window sets only while it writes a Word document.
const QSet<QString> &printingHooks()
{
    static const QSet<QString> hooks{u"LocateCase_ByID_Holder"_s, u"GetCaseUsers_Holder"_s};
    return hooks;
}

// The subsystem each pending route or hook waits for.
QHash<QString, QString> pendingSubsystems()
{
    QHash<QString, QString> subsystems;
    for (const auto &[subsystem, names] : pendingRoutes())
        for (const QString &name : names)
            subsystems.insert(name, subsystem);
    return subsystems;
}

} // namespace

// The routes between the subsystems as the program's start-up leaves them.
class TestRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyRouteOrHookIsFilledOrPending();
    void anEmptyRouteSaysNotYetAndAnswersItsDefault();

private:
    std::unique_ptr<TShellTestEnv> m_env;
};

void TestRoutes::init()
{
    m_env = std::make_unique<TShellTestEnv>();
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
}

void TestRoutes::cleanup()
{
    m_env.reset();
}

void TestRoutes::everyRouteOrHookIsFilledOrPending()
{
    const QHash<QString, QString> pending = pendingSubsystems();
    QSet<QString> names;
    for (const TVell_RouteSlot *route : Vell_ApplInfo->Registry->Routes.AllSlots()) {
        QVERIFY2(!names.contains(route->Name()), qPrintable(route->Name()));
        names << route->Name();
        if (route->IsFilled())
            QVERIFY2(!pending.contains(route->Name()), qPrintable(route->Name() + u" is filled: off the list"_s));
        else
            QVERIFY2(pending.value(route->Name()) == route->Subsystem(),
                     qPrintable(route->Subsystem() + u'.' + route->Name() + u" is empty"_s));
    }
    for (const TVell_HolderState &holder : Vell_HolderStates(*Vell_ApplInfo)) {
        names << holder.Name;
        if (!printingHooks().contains(holder.Name))
            QVERIFY2(holder.Filled != pending.contains(holder.Name), qPrintable(holder.Name));
        else
            QVERIFY2(!holder.Filled, qPrintable(holder.Name + u" is set outside a print"_s));
    }
    QStringList inventory;
    for (const auto &[subsystem, waiting] : pendingRoutes()) {
        for (const QString &name : waiting)
            QVERIFY2(names.contains(name), qPrintable(name + u" is no route or hook"_s));
        inventory << u"%1 (%2): %3"_s.arg(subsystem).arg(waiting.size()).arg(waiting.join(u", "_s));
    }
    qInfo().noquote() << "What the program cannot reach yet:\n" + inventory.join(u'\n');
}

void TestRoutes::anEmptyRouteSaysNotYetAndAnswersItsDefault()
{
    TVell_LedgerRoutes &ledger = Vell_ApplInfo->Registry->Routes.Ledger;
    ledger.Vell_PickPriceList.Clear();
    m_env->recorder->clear(); // the first start's word about the settings folders
    QCOMPARE(Vell_Routes().Ledger.Vell_PickPriceList.Run(u"Τιμολόγια"_s, QPoint(), 5), -1);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, Vell_FeatureNotReadyText(u"Τιμολόγια"_s));
    // A route that fails inside is reported once and answers the same.
    ledger.Vell_PickPriceList.Fill([](QPoint, int) -> int { throw std::runtime_error("Η σύνδεση διακόπηκε"); });
    QCOMPARE(Vell_Routes().Ledger.Vell_PickPriceList.Run(u"Τιμολόγια"_s, QPoint(), 5), -1);
    QCOMPARE(m_env->recorder->count(), 2);
    ledger.Vell_PickPriceList.Fill([](QPoint, int current) { return current + 1; });
    QCOMPARE(Vell_Routes().Ledger.Vell_PickPriceList.Run(u"Τιμολόγια"_s, QPoint(), 5), 6);
    QCOMPARE(m_env->recorder->count(), 2);
}

QTEST_MAIN(TestRoutes)
#include "tst_Routes.moc"
