// The persons' long runs against a real server, with a user who pokes at the
// window while it works: the start command again, another command, the
// window asked for again and a close answered "Άκυρο". The address map is to
// ask the geocoder once and the opponent's card to store him once, and each
// to give its window back as it found it.
#include "AddrMapTestDesk.h"

#include <Tavrion_LongRunProbe.h>

#include <Oxal_Menus.h>
#include <Oxal_LongRun.h>
#include <Vell_OneRecF.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString longRunCloseQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;
constexpr int longRunAnswerCancel = 1;
// "Ιδιώτης", when the menu asks what kind of opponent to make.
constexpr int longRunAnswerNatural = 1;
const QString longRunOpponent = u"Καραμανλής-Δοκιμαστής"_s;

} // namespace

class TestPersonsLongRuns : public TAddrMapTestDesk
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startDesk(); }
    void init() { prepareTest(); }
    void cleanup();
    void cleanupTestCase() { endDesk(); }
    void runsHoldTheirWindow_data();
    void runsHoldTheirWindow();

private:
    // The run's window, ready for its start command.
    TVell_FormF *prepare(const QString &run);
    QAction *startCommand(const QString &run, TVell_FormF *window) const;
    QList<TTestLongRunProbe::Poke> pokes(const QString &run, TVell_FormF *window);
    // What the two runs of a row sent or wrote, one each, and what is left open.
    QString product(const QString &run);
    QPointer<TAnAddrmapF> m_map;
};

void TestPersonsLongRuns::cleanup()
{
    endTest();
    m_office.execute(u"delete from T_SYNALL where SY_LNAME = ?"_s, {longRunOpponent});
}

void TestPersonsLongRuns::runsHoldTheirWindow_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("address map search") << u"geocode"_s << QList<int>{longRunAnswerCancel}
                                        << u"asked 2, results 1"_s;
    QTest::newRow("opponent card store") << u"store"_s << QList<int>{longRunAnswerNatural, longRunAnswerCancel}
                                         << u"stored 2, cards 2"_s;
}

TVell_FormF *TestPersonsLongRuns::prepare(const QString &run)
{
    if (run == u"geocode"_s) {
        const int person = addPerson(u"Ζαφειρίου"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
        const int row = addAddressRow(person, 37.9453, 22.9576);
        TOneAntiF *card = openCard(person);
        m_map = card ? openMap(card, row) : nullptr;
        m_geo->answer = {TOxalGeoStatus::OK, {mapResult(u"Θερμοπυλών 17, Πειραιάς 185 45"_s, 37.9461, 22.9588)}};
        return m_map;
    }
    TOneAntiF *card = TOneAntiF::CreatePersRec(TOneAntiF::WindowKind, true, TOneAntiF::KindOpponent,
                                               TVell_OneRecF::NewRecordID);
    if (!card)
        return nullptr;
    card->show();
    QLineEdit *name = card->Layout().edit(u"SY_LNAME"_s);
    name->setText(longRunOpponent);
    card->Field_Edited(name);
    return card;
}

QAction *TestPersonsLongRuns::startCommand(const QString &run, TVell_FormF *window) const
{
    if (run == u"geocode"_s)
        return qobject_cast<TAnAddrmapF *>(window)->DoFindL;
    return qobject_cast<TVell_OneRecF *>(window)->DoStoreRecL;
}

QList<TTestLongRunProbe::Poke> TestPersonsLongRuns::pokes(const QString &run, TVell_FormF *window)
{
    const QPointer<TVell_FormF> guard(window);
    QAction *start = startCommand(run, window);
    std::function<void()> another;
    std::function<void()> askAgain;
    if (auto *map = qobject_cast<TAnAddrmapF *>(window)) {
        another = [map] { TTestLongRunProbe::pressCommand(map, map->DoUndoL); };
        askAgain = [map] { Vell_ShowAddrMap(map->SCO_ID, map->CallBackWind); };
    } else {
        auto *card = qobject_cast<TVell_OneRecF *>(window);
        another = [card] { TTestLongRunProbe::pressCommand(card, card->DoExitL); };
        askAgain = [] { Vell_NewOpponent(); };
    }
    return {{u"start again"_s, [guard, start] { TTestLongRunProbe::pressCommand(guard, start); }},
            {u"another command"_s, another},
            {u"asked again"_s, askAgain},
            {u"close"_s, [guard] { guard->close(); }}};
}

QString TestPersonsLongRuns::product(const QString &run)
{
    if (run == u"geocode"_s) {
        return u"asked %1, results %2"_s.arg(m_geo->asked.size()).arg(m_map ? m_map->LocT->recordCount() : -1);
    }
    TOxalArrayOfForm cards;
    return u"stored %1, cards %2"_s
        .arg(cell(u"select count(*) from T_SYNALL where SY_LNAME = ?"_s, {longRunOpponent}).toInt())
        .arg(Get_OpenWindowsByKind(TOneAntiF::WindowKind, cards));
}

void TestPersonsLongRuns::runsHoldTheirWindow()
{
    QFETCH(QString, run);
    QFETCH(QList<int>, answers);
    QFETCH(QString, expected);
    // A run with nobody poking tells how the window's commands are left; the
    // search runs again on its map, the store on a second new opponent.
    TVell_FormF *reference = prepare(run);
    QVERIFY(reference);
    QVERIFY(QTest::qWaitForWindowExposed(reference, 60000));
    QApplication::setActiveWindow(reference->window());
    TTestLongRunProbe::pressCommand(reference, startCommand(run, reference));
    QTRY_VERIFY(!TOxalLongRun::Holds(reference));
    const TTestCommandStates after(reference);

    TVell_FormF *window = run == u"geocode"_s ? reference : prepare(run);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
    QApplication::setActiveWindow(window->window());
    const QPointer<TVell_FormF> guard(window);
    m_messages->clear();
    for (int answer : std::as_const(answers))
        m_messages->queueAnswer(answer);
    TTestLongRunProbe probe(window, pokes(run, window));
    TTestLongRunProbe::pressCommand(window, startCommand(run, window));
    QTRY_VERIFY(!guard || !TOxalLongRun::Holds(guard));
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    QVERIFY(guard && guard->isVisible());
    QCOMPARE(after.changedIn(window), QStringList());
    QCOMPARE(messageTexts().filter(longRunCloseQuestion).size(), 1);
    QCOMPARE(product(run), expected);
}

QTEST_MAIN(TestPersonsLongRuns)
#include "tst_LongRuns.moc"
