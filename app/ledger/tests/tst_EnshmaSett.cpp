// The stamp settings on the offscreen platform against a real server of the
// demo office: read-only until editing starts, the four settings stored by
// every role that may open them, the proposal script only by a role that may
// write stored scripts, the cache and the compiled proposal following the
// store here, another workstation following after the window closes, and
// the refresh that asks before it drops changes.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSettings.h>
#include <Vell_EditorFrame.h>
#include <Vell_EnshmaSett.h>
#include <Vell_FormScript.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LedgerKinds.h>
#include <Vell_SetupLedger.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTabWidget>
#include <QScopeGuard>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Runs each test through the real window: the registry route opens it, the test drives its actions
// and controls, and the result is compared with the server's rows, the cached settings and the
// values held in Enshma_Info. One office and one desk serve the whole run, while init clears the
// settings section and gives each test a fresh message recorder. The stored script, the role's
// rights and the logged-in user are not reset by init, so a test that changes rights or user puts
// them back itself. Qt Test runs the slots in the order of their declaration.
const QString settSection = u"ENSHMA_MAIN"_s;
// Must differ from the script the office starts with, or the checks after the store would prove
// nothing.
const QString settNewScript = u"begin\n  Append_By_EnshTy_ID(2, 3);\nend."_s;

} // namespace

class TestEnshmaSett : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensReadOnlyUntilEditing();
    void roleWithoutScriptRightsStoresTheSettingsOnly();
    void scriptWriterStoresTheScriptForEveryClient();
    void lawyersMayWriteTheScript();
    void refreshAsksBeforeDroppingChanges();

private:
    TEnshmaSettF *open();
    void logInAs(const QString &name, const QString &password);
    QString storedScript();
    int storedKeys();

    // Declared before the desk, which is built on it, so that it is destroyed after it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestEnshmaSett::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupLedger(*m_desk->info.Registry);
}

void TestEnshmaSett::cleanupTestCase()
{
    m_desk.reset();
}

void TestEnshmaSett::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // A new recorder for each test lets the tests compare message counts from zero.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // The office as one that never stored the settings.
    m_office.execute(u"delete from T_DBINI where INI_SECTION = ?"_s, {settSection});
    // The SQL above goes straight to the server, so the cache has to lose the section separately;
    // applying it afterwards keeps values of the previous test from lingering.
    Vell_DbIni_DeleteSections(*m_desk->globals->DbIniT, {settSection});
    Vell_Apply_DbIniSettings(*m_desk->globals->DbIniT);
}

// Runs after a failed test too, so a window left open by an early return does not reach the next
// test.
void TestEnshmaSett::cleanup()
{
    Test_DiscardWindowOfKind(VellKind_EnshmaSettings);
    m_messages.reset();
}

TEnshmaSettF *TestEnshmaSett::open()
{
    m_desk->info.Registry->Routes.Ledger.Vell_ShowEnshmaSettings.Run(u"Παράμετροι"_s);
    return Test_ShownWindow<TEnshmaSettF>();
}

// The desk's user becomes another, with his rights.
void TestEnshmaSett::logInAs(const QString &name, const QString &password)
{
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_desk->client.logIn(name, password)));
    m_desk->makeCurrent();
    // Rights are loaded again after the login, so a change made to the role's row beforehand
    // counts for windows opened from here on.
    Vell_ReLoad_CurrUser(*m_desk->globals, m_desk->client.dm, m_desk->client.user, false, false);
}

QString TestEnshmaSett::storedScript()
{
    // Asks the server and not the cache. value(0) gives an empty string when the row is missing,
    // where at(0) would assert.
    return m_office.query(u"select RSCR_MEMO from T_RT_SCRIPTS where RSCR_ID = 2001"_s).rows.value(0).value(0).toString();
}

int TestEnshmaSett::storedKeys()
{
    return m_office.query(u"select count(*) from T_DBINI where INI_SECTION = ?"_s, {settSection}).rows.at(0).at(0).toInt();
}

void TestEnshmaSett::opensReadOnlyUntilEditing()
{
    TOxalDataSet &cache = *m_desk->globals->DbIniT;
    // Written before the window opens, which shows them. Only two of the four keys are set, so
    // AmountSameCB below shows its default, unchecked.
    DbWriteBool(cache, settSection, u"ENSH_EN_USER_SAME"_s, true);
    DbWriteFloat(cache, settSection, u"ACCESS_PERIOD"_s, 2.5);
    TEnshmaSettF *settings = open();
    QVERIFY(settings);
    QCOMPARE(settings->BasCaption(), u"Παράμετροι Ένσήμων"_s);
    // The window's own section is not the one that holds the four settings, ENSHMA_MAIN.
    QCOMPARE(settings->IniSection, u"ENSHMA_SETTINGS"_s);
    QCOMPARE(settings->Pages->tabText(0), u"Γενικές Ρυθμίσεις"_s);
    QCOMPARE(settings->Pages->tabText(1), u"Script Αυτόματης Συμπλήρωσης"_s);
    QVERIFY(settings->UserSameCB->isChecked());
    QVERIFY(!settings->AmountSameCB->isChecked());
    QCOMPARE(settings->AgeE->value(), 2.5);
    QCOMPARE(settings->ScriptE->toPlainText(), storedScript());
    QVERIFY(settings->ScriptE->toPlainText().contains(u"Append_By_EnshTy_ID"_s));
    QVERIFY(!settings->UserSameCB->isEnabled());
    QVERIFY(settings->ScriptE->ReadOnly());
    QVERIFY(!settings->DoSaveL->isVisible());
    // setChecked works on a disabled box as well, so this proves that a change made before editing
    // starts is not counted.
    settings->UserSameCB->setChecked(false);
    QVERIFY(!settings->is_changed);
    settings->DoEnterEditL->trigger();
    QVERIFY(settings->UserSameCB->isEnabled());
    QVERIFY(!settings->DoEnterEditL->isEnabled());
    // The value has to differ from the 2.5 loaded above, since a spin box signals only a real
    // change.
    settings->AgeE->setValue(3);
    QVERIFY(settings->is_changed);
    QVERIFY(settings->DoSaveL->isVisible());
}

// A role without the scripts' rights may open the settings but not write
// stored scripts: the demo user's, for this test, without them.
void TestEnshmaSett::roleWithoutScriptRightsStoresTheSettingsOnly()
{
    // The role is taken from the current user, so the demo user must be logged in when this is
    // called. The login comes after the update, because rights already loaded would not show it.
    const auto scriptRights = [this](int granted) {
        m_office.execute(u"update T_ROLE_SELECTIONS set RSE_I_INSERT = ?, RSE_I_UPDATE = ? where RSE_SEL_ID = 100042 "
                         "and RSE_ROLE_ID = ?"_s,
                         {granted, granted, User_Info->User_Role});
        logInAs(u"DEMO"_s, TTestOffice::demoPassword());
    };
    scriptRights(0);
    // A failed check returns from the test at once; the guard still grants the rights again, which
    // lawyersMayWriteTheScript needs.
    const auto back = qScopeGuard([scriptRights] { scriptRights(1); });
    const QString before = storedScript();
    TEnshmaSettF *settings = open();
    QVERIFY(settings);
    QVERIFY(!settings->ScriptWritable());
    QVERIFY(!settings->ScriptHint->isHidden());
    QCOMPARE(settings->ScriptHint->text(), u"Το script αλλάζει μόνο από ρόλο με πλήρη δικαιώματα"_s);
    settings->DoEnterEditL->trigger();
    QVERIFY(settings->ScriptE->ReadOnly());
    settings->AmountSameCB->setChecked(true);
    settings->UseAgeCB->setChecked(true);
    settings->AgeE->setValue(1.5);
    QVERIFY(settings->DoSaveLExecute());
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(!settings->DoSaveL->isVisible());
    // Three controls were changed, yet four rows are expected: the store writes the untouched key
    // too.
    QCOMPARE(storedKeys(), 4);
    TOxalDataSet &cache = *m_desk->globals->DbIniT;
    // Each default is the opposite of the expected value, or 0 for the period, so a key missing
    // from the cache fails the check instead of passing by its default.
    QCOMPARE(DbReadBool(cache, settSection, u"ENSH_ECO_AMOUNT_SAME"_s, false), true);
    QCOMPARE(DbReadBool(cache, settSection, u"USE_ACCESS_PERIOD"_s, false), true);
    QCOMPARE(DbReadBool(cache, settSection, u"ENSH_EN_USER_SAME"_s, true), false);
    QCOMPARE(DbReadFloat(cache, settSection, u"ACCESS_PERIOD"_s, 0), 1.5);
    QCOMPARE(m_desk->info.Enshma_Info.Enshma_Controlled_AccessPeriod, 1.5);
    QVERIFY(m_desk->info.Enshma_Info.EnshEconom_Amount_Same);
    QCOMPARE(storedScript(), before);
    // A second store updates the same four rows.
    settings->AgeE->setValue(0.75);
    QVERIFY(settings->DoSaveLExecute());
    QCOMPARE(storedKeys(), 4);
    QCOMPARE(DbReadFloat(cache, settSection, u"ACCESS_PERIOD"_s, 0), 0.75);
}

// The demo's lawyers keep the stamp-proposal script themselves.
void TestEnshmaSett::lawyersMayWriteTheScript()
{
    TEnshmaSettF *settings = open();
    QVERIFY(settings);
    QVERIFY(settings->ScriptWritable());
    QVERIFY(settings->ScriptHint->isHidden());
    settings->DoEnterEditL->trigger();
    QVERIFY(!settings->ScriptE->ReadOnly());
}

void TestEnshmaSett::scriptWriterStoresTheScriptForEveryClient()
{
    // A second workstation with its own globals; the hooks tie its notices to them, and they take
    // effect when the test drains the messages.
    TTestWorkstation giorgos(m_office, u"PC-02"_s);
    QVERIFY(giorgos.logInDrainingByHand(u"GIORGOS"_s, TTestOffice::demoPassword()));
    TVellGlobF giorgosGlobals;
    Vell_Install_HelpTableReloads(giorgos.dm.NoticeHooks, giorgosGlobals, giorgos.dm);
    Vell_ReLoad_OneScript(giorgosGlobals, giorgos.dm, TEnshmaSettF::ScriptID);
    logInAs(TTestOffice::adminUser(), TTestOffice::adminPassword());
    // Both proposals were compiled before the store.
    std::shared_ptr<TVell_FormScript> here = m_desk->globals->OneEnEnshmaScript();
    std::shared_ptr<TVell_FormScript> there = giorgosGlobals.OneEnEnshmaScript();
    QVERIFY(here && there);
    QVERIFY(there->Script.source() != settNewScript);
    // Set by hand, so that a later MustReread can only come from the store or its notice. The held
    // pointers watch the same objects throughout.
    here->Tag = TVell_FormScript::Compiled;
    there->Tag = TVell_FormScript::Compiled;

    TEnshmaSettF *settings = open();
    QVERIFY(settings);
    QVERIFY(settings->ScriptWritable());
    QVERIFY(settings->ScriptHint->isHidden());
    settings->DoEnterEditL->trigger();
    QVERIFY(!settings->ScriptE->ReadOnly());
    settings->ScriptE->setPlainText(settNewScript);
    QVERIFY(settings->is_changed);
    QVERIFY(settings->DoSaveLExecute());
    QCOMPARE(storedScript(), settNewScript);
    QCOMPARE(storedKeys(), 4);
    // The tag is checked before the script is asked for again, as that call may read it anew.
    QCOMPARE(here->Tag, int(TVell_FormScript::MustReread));
    QCOMPARE(m_desk->globals->OneEnEnshmaScript()->Script.source(), settNewScript);

    // Counted before the window closes, since closing sends the notice: with 3 messages here, the
    // wait below is for the 4th.
    const qsizetype arrived = giorgos.dm.messageSubjects().size();
    settings->CloseWindow();
    // Deferred deletions wait for the event loop, so they are carried out here. The settings
    // pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(giorgos.dm.waitForMessages(int(arrived) + 1));
    giorgos.dm.drain();
    m_desk->makeCurrent();
    QCOMPARE(there->Tag, int(TVell_FormScript::MustReread));
    QCOMPARE(giorgosGlobals.OneEnEnshmaScript()->Script.source(), settNewScript);
    // The tests that follow expect the demo user, and init does not log in.
    logInAs(u"DEMO"_s, TTestOffice::demoPassword());
}

void TestEnshmaSett::refreshAsksBeforeDroppingChanges()
{
    DbWriteBool(*m_desk->globals->DbIniT, settSection, u"ENSH_EN_USER_SAME"_s, false);
    TEnshmaSettF *settings = open();
    QVERIFY(settings);
    settings->DoEnterEditL->trigger();
    settings->UserSameCB->setChecked(true);
    // Queued before the trigger, because the question is asked and answered inside it. Answers
    // count the buttons from 1: 1 keeps the changes, 2 drops them and brings back the stored
    // false.
    m_messages->queueAnswer(1);
    settings->DoRefreshL->trigger();
    QCOMPARE(m_messages->last().text, u"Έχετε προβεί στις Παραμέτρους!<br>Αν προβείτε σε ανανέωση, οι αλλαγές αυτές "
                                      "θα ακυρωθούν...<br>Το θέλετε;"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Όχ&ι"_s, u"Ναί, Να Ακυρωθούν"_s}));
    QVERIFY(settings->UserSameCB->isChecked());
    m_messages->queueAnswer(2);
    settings->DoRefreshL->trigger();
    QVERIFY(!settings->UserSameCB->isChecked());
    QVERIFY(!settings->is_changed);
    QCOMPARE(m_messages->count(), 2);
    // With nothing changed the refresh asks nothing, so no answer is queued and the count stays at
    // 2.
    settings->DoRefreshL->trigger();
    QCOMPARE(m_messages->count(), 2);
}

QTEST_MAIN(TestEnshmaSett)
#include "tst_EnshmaSett.moc"
