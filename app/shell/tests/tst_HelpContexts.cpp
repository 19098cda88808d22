// Every window and dialog that the main window's menus open, and the record
// cards opened from the lists, give a help context that the guide's map
// leads to a page of its own: F1 in any of them opens its page.
#include "HelpDocsCopy.h"
#include "MenuWindowsWalk.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HelpMap.h>

using namespace Qt::StringLiterals;

// Opens windows of the running program, by menu action or by record card, and looks up the help
// context of each form in the guide's map. Both tests hand an opening function to
// unmappedInWhatOpens, which watches what it brings up and returns the forms that the map lacks;
// an empty list passes. No F1 is pressed here: the contexts are compared with the map alone, which
// is read from the guide's source folder and so needs no copy beside the program.
class TestHelpContexts : public QObject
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

private:
    // The windows without a page of their own among those `open` brings up.
    QStringList unmappedInWhatOpens(const std::function<void()> &open) const;
    int firstId(const QString &sql);

    std::unique_ptr<TShellTestEnv> m_env;
    std::unique_ptr<TOxalHelpMap> m_map;
};

void TestHelpContexts::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
    m_map = std::make_unique<TOxalHelpMap>(HelpDocs_SourceFolder());
    QVERIFY(m_map->IsFound());
}

void TestHelpContexts::cleanupTestCase()
{
    // The program shuts down before the environment that it runs in is released.
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestHelpContexts::cleanup()
{
    m_env->recorder->clear();
}

// Reads the first column of the first row. A failed read and an empty result both give 0, which
// recordCards takes as no record.
int TestHelpContexts::firstId(const QString &sql)
{
    const std::unique_ptr<TOxalDataSet> rows = m_env->server.read(sql);
    return rows && rows->recordCount() > 0 ? rows->field(0)->asInteger() : 0;
}

QStringList TestHelpContexts::unmappedInWhatOpens(const std::function<void()> &open) const
{
    // A set, so that a window seen more than once is named once; the order of the names in the
    // result is not fixed.
    QSet<QString> unmapped;
    WindowWalk_LookAtWhatOpens(open, [this, &unmapped](QWidget *window) {
        auto *form = qobject_cast<TOxalFormF *>(window);
        // Reported are only forms with a context other than 0 that the map does not hold. Other
        // widgets and forms with context 0 are passed over.
        if (form && form->HelpContext != 0 && !m_map->Maps(form->HelpContext))
            unmapped << u"%1 (%2)"_s.arg(WindowWalk_WindowName(form)).arg(form->HelpContext);
    });
    return unmapped.values();
}

void TestHelpContexts::windowsOfTheMainMenu_data()
{
    WindowWalk_AddMenuRows();
}

void TestHelpContexts::windowsOfTheMainMenu()
{
    QFETCH(QString, action);
    const QStringList unmapped = unmappedInWhatOpens([action] { WindowWalk_Main()->Action(action)->trigger(); });
    QVERIFY2(unmapped.isEmpty(), qPrintable(u"no help page for "_s + unmapped.join(u", "_s)));
}

void TestHelpContexts::recordCards_data()
{
    QTest::addColumn<QString>("card");
    for (const char *card : {"case card", "case actions", "one case", "person card", "actions of a set", "mass change"})
        QTest::newRow(card) << QString::fromUtf8(card);
}

void TestHelpContexts::recordCards()
{
    QFETCH(QString, card);
    const TVell_Routes &routes = Vell_ApplInfo->Registry->Routes;
    const int caseId = firstId(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s);
    // Ordered by YP_ID like the query above, so the person comes from the same first case.
    const int personId = firstId(u"select first 1 YP_CUST from T_YPOTHES order by YP_ID"_s);
    const int actionSetId = firstId(u"select first 1 RST_ID from T_RECSETS where RST_RECTYPE = 7168 order by RST_ID"_s);
    // Stops before any card is opened with a key of 0, which would mean that the demo data lacks
    // the record.
    QVERIFY(caseId > 0 && personId > 0 && actionSetId > 0);
    const QStringList unmapped =
        unmappedInWhatOpens(WindowWalk_RecordCardOpener(routes, card, caseId, personId, actionSetId));
    QVERIFY2(unmapped.isEmpty(), qPrintable(u"no help page for "_s + unmapped.join(u", "_s)));
}

QTEST_MAIN(TestHelpContexts)
#include "tst_HelpContexts.moc"
