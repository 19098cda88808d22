#include "MenuWindowsWalk.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_WindLib.h>
#include <Tavrion_LayoutCheck.h>
#include <Vell_Routes.h>

// On the demo office and a main window of 1366×768, every window the main
// window opens, every dialog that comes up on the way, and the record cards
// and lists opened from them, show every control whole: no label, field or
// combo box cut, no list one row high, no grid column narrower than its
// heading, no tool bar action hidden behind the overflow button.
class TestWindowLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowsOfTheMainMenu_data();
    void windowsOfTheMainMenu();
    void recordCards_data();
    void recordCards();
    void listsOfSets_data();
    void listsOfSets();

private:
    // What is cut in every window open after `open` ran; the windows are
    // closed again.
    static QStringList cutInWhatOpens(const std::function<void()> &open);
    int firstId(const QString &sql);

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestWindowLayouts::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

void TestWindowLayouts::cleanupTestCase()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestWindowLayouts::cleanup()
{
    m_env->recorder->clear();
}

QStringList TestWindowLayouts::cutInWhatOpens(const std::function<void()> &open)
{
    QSet<QString> found;
    WindowWalk_LookAtWhatOpens(open, [&found](QWidget *window) {
        for (const QString &cut : Tavrion_CutControls(*window))
            found << u"%1: %2"_s.arg(WindowWalk_WindowName(window), cut);
    });
    QStringList cut = found.values();
    cut.sort();
    for (const QString &control : std::as_const(cut))
        qInfo("cut %s", qPrintable(control));
    return cut;
}

int TestWindowLayouts::firstId(const QString &sql)
{
    const std::unique_ptr<TOxalDataSet> rows = m_env->server.read(sql);
    return rows && rows->recordCount() > 0 ? rows->field(0)->asInteger() : 0;
}

void TestWindowLayouts::windowsOfTheMainMenu_data()
{
    WindowWalk_AddMenuRows();
}

void TestWindowLayouts::windowsOfTheMainMenu()
{
    QFETCH(QString, action);
    const QStringList cut = cutInWhatOpens([action] { WindowWalk_Main()->Action(action)->trigger(); });
    QVERIFY2(cut.isEmpty(), qPrintable(u"%1 controls cut, listed above"_s.arg(cut.size())));
}

void TestWindowLayouts::recordCards_data()
{
    QTest::addColumn<QString>("card");
    for (const char *card : {"case card", "case actions", "one case", "person card", "actions of a set", "mass change"})
        QTest::newRow(card) << QString::fromUtf8(card);
}

void TestWindowLayouts::recordCards()
{
    QFETCH(QString, card);
    const TVell_Routes &routes = Vell_ApplInfo->Registry->Routes;
    const int caseId = firstId(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s);
    const int personId = firstId(u"select first 1 YP_CUST from T_YPOTHES order by YP_ID"_s);
    const int actionSetId = firstId(u"select first 1 RST_ID from T_RECSETS where RST_RECTYPE = 7168 order by RST_ID"_s);
    QVERIFY(caseId > 0 && personId > 0 && actionSetId > 0);
    const QStringList cut = cutInWhatOpens(WindowWalk_RecordCardOpener(routes, card, caseId, personId, actionSetId));
    QVERIFY2(cut.isEmpty(), qPrintable(u"%1 controls cut, listed above"_s.arg(cut.size())));
}

void TestWindowLayouts::listsOfSets_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("recordType");
    QTest::newRow("cases") << u"cases"_s << 34;
    QTest::newRow("actions") << u"actions"_s << 7168;
    QTest::newRow("customers") << u"customers"_s << 2;
    QTest::newRow("opponents") << u"opponents"_s << 3;
}

void TestWindowLayouts::listsOfSets()
{
    QFETCH(QString, list);
    QFETCH(int, recordType);
    const TVell_RecordsRoutes &routes = Vell_ApplInfo->Registry->Routes.Records;
    const int setId =
        firstId(u"select first 1 RST_ID from T_RECSETS where RST_RECTYPE = %1 order by RST_ID"_s.arg(recordType));
    QVERIFY(setId > 0);
    const QStringList cut = cutInWhatOpens(WindowWalk_ListOfSetOpener(routes, list, setId));
    QVERIFY2(cut.isEmpty(), qPrintable(u"%1 controls cut, listed above"_s.arg(cut.size())));
}

QTEST_MAIN(TestWindowLayouts)
#include "tst_WindowLayouts.moc"
