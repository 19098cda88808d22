// The form-script cache: one script object per window kind, read from the
// globals form's scripts table once and reread only when its row changed.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <VellGlobals.h>
#include <Vell_FormScript.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>

namespace {

// Lowest id the tests use for rows of their own. cleanup() deletes from this id upwards, so a new
// test must take its ids from 310 on, as 311, 312, 320 and 321 do.
constexpr int CaseCardScriptId = 310;

} // namespace

// Script rows travel from T_RT_SCRIPTS into the form's RTScriptsT by a load or a one-row reload,
// and from there into a shared object when a window asks for it. The object's Tag steers this:
// Loaded after reading, Compiled once a window has compiled it, MustReread after a change. A
// marked object is refilled only at the next request, and in place, so those who hold it get the
// new text too.
class TestFormScripts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void slotOfWindowKind_data();
    void slotOfWindowKind();
    void dialectOfStoredLanguage_data();
    void dialectOfStoredLanguage();
    void objectIsSharedAndReadOnce();
    void changedRowIsReadAtTheNextRequest();
    void otherRowsMarkNothing();
    void fullReloadMarksEveryObject();
    void kindWithoutRowGivesNone();
    void heldObjectOutlivesItsDeletedRow();
    void creditorScriptOfItsCode_data();
    void creditorScriptOfItsCode();
    void anyReloadedRowRereadsTheCreditorScripts_data();
    void anyReloadedRowRereadsTheCreditorScripts();

private:
    void storeCaseCardScript(int lang, const QString &source);
    void reloadAll();

    // The order matters: members are destroyed in reverse, so the form goes first, then the
    // connected client, and the server last.
    TTestOffice m_server;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
};

void TestFormScripts::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

// Each test starts with a new login and an empty cache. The client needs the running server, and
// the load at the end needs both the client's data module and the form.
void TestFormScripts::init()
{
    m_client = std::make_unique<TTestWorkstation>(m_server);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
    m_form = std::make_unique<TVellGlobF>();
    reloadAll();
}

// The server lives through all tests, so its script rows are put back here. The tests' own rows
// are deleted, while row 1, the script of the actions window, is only ever rewritten by them and
// gets its Pascal text back.
void TestFormScripts::cleanup()
{
    m_server.execute(QStringLiteral("delete from T_RT_SCRIPTS where RSCR_ID >= %1").arg(CaseCardScriptId));
    m_server.execute(QStringLiteral("update T_RT_SCRIPTS set RSCR_MEMO = 'begin end.', RSCR_LANG = 1 where RSCR_ID = 1"));
    m_form.reset();
    m_client.reset();
}

// Reads the help tables anew, the scripts among them. Besides the first fill in init(), tests call
// it for its effect on objects already handed out: it marks them for rereading.
void TestFormScripts::reloadAll()
{
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"));
}

// Stores (or rewrites) the case card's script and reads its row as a change notice would.
void TestFormScripts::storeCaseCardScript(int lang, const QString &source)
{
    // The category is 100000 plus the window kind, so 100300 belongs to kind 300. Matching on the
    // id lets a test call this twice and rewrite its row. The source is put between single quotes,
    // so it must contain none itself; it is inserted last, so a percent sign with a number in it
    // is left alone.
    m_server.execute(QStringLiteral("update or insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, "
                                    "RSCR_LANG, RSCR_MEMO) values (%1, 100300, 'Default', 'Κάρτα υπόθεσης', %2, '%3') "
                                    "matching (RSCR_ID)")
                         .arg(CaseCardScriptId)
                         .arg(lang)
                         .arg(source));
    Vell_ReLoad_OneScript(*m_form, m_client->dm, CaseCardScriptId);
}

// The slot is an index into the form's array of script objects, and -1 means that the kind has
// none. The code is compared without regard to case but as a whole, so DEFAULTS and the empty code
// find nothing.
void TestFormScripts::slotOfWindowKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("slot");
    QTest::newRow("property card") << 636 << "DEFAULT" << 0;
    QTest::newRow("action card") << 529 << "DEFAULT" << 1;
    QTest::newRow("actions window") << 301 << "DEFAULT" << 2;
    QTest::newRow("case card, lower-case code") << 300 << "default" << 3;
    QTest::newRow("kind without slot") << 302 << "DEFAULT" << -1;
    QTest::newRow("other code") << 300 << "DEFAULTS" << -1;
    QTest::newRow("empty code") << 300 << "" << -1;
}

void TestFormScripts::slotOfWindowKind()
{
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(int, slot);
    QCOMPARE(TVellGlobF::Get_FS_ArrayIdx_ByForm(kind, code), slot);
}

// Languages 1 to 4 each select a dialect. Any other number, here 0 and 7, leaves the object with
// the one it had, which is BasicScript because the test first loads the script with language 2.
void TestFormScripts::dialectOfStoredLanguage_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("dialect");
    QTest::newRow("pascal") << 1 << "PascalScript";
    QTest::newRow("basic") << 2 << "BasicScript";
    QTest::newRow("c++") << 3 << "C++Script";
    QTest::newRow("jscript") << 4 << "JScript";
    QTest::newRow("none keeps the earlier dialect") << 0 << "BasicScript";
    QTest::newRow("unknown keeps the earlier dialect") << 7 << "BasicScript";
}

void TestFormScripts::dialectOfStoredLanguage()
{
    QFETCH(int, lang);
    QFETCH(QString, dialect);
    // Loading with language 2 first gives the object a known dialect, without which "keeps the
    // earlier dialect" could not be told from a default.
    storeCaseCardScript(2, QStringLiteral("begin end."));
    const std::shared_ptr<TVell_FormScript> object = m_form->Get_Needed_FormScript(300);
    QVERIFY(object);
    QCOMPARE(object->Script.dialect(), QStringLiteral("BasicScript"));
    // The script card stores the row in the cache's table and marks the kind.
    TOxalDataSet &scripts = *m_form->RTScriptsT;
    // The row must be found before edit(), which works on the current row.
    QVERIFY(scripts.locate(QStringLiteral("SCRIPT_ID"), CaseCardScriptId));
    scripts.edit();
    scripts.fieldByName(QStringLiteral("SCRIPT_LANG")).setInteger(lang);
    scripts.fieldByName(QStringLiteral("SCRIPT_SOURCE")).setString(QStringLiteral("begin ShowMessage(1); end."));
    QVERIFY(scripts.post());
    // Marking alone reads nothing: only the Tag changes here.
    m_form->FormScript_IsChanged(300);
    QCOMPARE(object->Tag, int(TVell_FormScript::MustReread));
    // This request does the rereading that the next two checks depend on. It must return the same
    // object, refilled, and not a new one.
    QCOMPARE(m_form->Get_Needed_FormScript(300), object);
    QCOMPARE(object->Script.dialect(), dialect);
    QCOMPARE(object->Script.source(), QStringLiteral("begin ShowMessage(1); end."));
}

// Without a change notice the cache doesn't look at its table again. The row gets a new source,
// yet the second request returns the same object with the old text and the Compiled tag, which
// spares the windows another compile.
void TestFormScripts::objectIsSharedAndReadOnce()
{
    const std::shared_ptr<TVell_FormScript> first = m_form->Get_Needed_FormScript(301);
    QVERIFY(first);
    QCOMPARE(first->Tag, int(TVell_FormScript::Loaded));
    QCOMPARE(first->Script.source(), QStringLiteral("begin end."));
    first->Tag = TVell_FormScript::Compiled; // as the window that compiled it
    // The table changes without a notice: the compiled object is handed out unchanged.
    QVERIFY(m_form->RTScriptsT->locate(QStringLiteral("SCRIPT_ID"), 1));
    m_form->RTScriptsT->edit();
    m_form->RTScriptsT->fieldByName(QStringLiteral("SCRIPT_SOURCE")).setString(QStringLiteral("begin Beep; end."));
    QVERIFY(m_form->RTScriptsT->post());
    const std::shared_ptr<TVell_FormScript> second = m_form->Get_Needed_FormScript(301);
    QCOMPARE(second, first);
    QCOMPARE(second->Tag, int(TVell_FormScript::Compiled));
    QCOMPARE(second->Script.source(), QStringLiteral("begin end."));
}

// The notice for row 1 marks the object of kind 301, and the next request refills it. Its Tag then
// goes back to Loaded and not to Compiled, since the new text has not been compiled yet.
void TestFormScripts::changedRowIsReadAtTheNextRequest()
{
    const std::shared_ptr<TVell_FormScript> held = m_form->Get_Needed_FormScript(301);
    QVERIFY(held);
    held->Tag = TVell_FormScript::Compiled;
    m_server.execute(QStringLiteral("update T_RT_SCRIPTS set RSCR_MEMO = 'begin Beep; end.' where RSCR_ID = 1"));
    Vell_ReLoad_OneScript(*m_form, m_client->dm, 1);
    QCOMPARE(held->Tag, int(TVell_FormScript::MustReread));
    QCOMPARE(m_form->Get_Needed_FormScript(301), held);
    QCOMPARE(held->Tag, int(TVell_FormScript::Loaded));
    QCOMPARE(held->Script.source(), QStringLiteral("begin Beep; end."));
}

// Three changes that must leave the object of kind 301 compiled: row 311 has its category but
// another code, row 312 is a creditor's script in category 1, and kind 302 has no slot at all.
void TestFormScripts::otherRowsMarkNothing()
{
    const std::shared_ptr<TVell_FormScript> held = m_form->Get_Needed_FormScript(301);
    QVERIFY(held);
    held->Tag = TVell_FormScript::Compiled;
    m_server.execute(QStringLiteral("insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_LANG, RSCR_MEMO) "
                                    "values (311, 100301, 'OTHER', 1, 'begin end.')"));
    m_server.execute(QStringLiteral("insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_LANG, RSCR_MEMO) "
                                    "values (312, 1, '4142', 1, 'begin end.')"));
    Vell_ReLoad_OneScript(*m_form, m_client->dm, 311);
    Vell_ReLoad_OneScript(*m_form, m_client->dm, 312);
    m_form->FormScript_IsChanged(302);
    QCOMPARE(held->Tag, int(TVell_FormScript::Compiled));
}

// A full load marks the objects even when their rows are the same as before, as they are here.
void TestFormScripts::fullReloadMarksEveryObject()
{
    storeCaseCardScript(1, QStringLiteral("begin end."));
    const std::shared_ptr<TVell_FormScript> caseCard = m_form->Get_Needed_FormScript(300);
    const std::shared_ptr<TVell_FormScript> actions = m_form->Get_Needed_FormScript(301);
    QVERIFY(caseCard && actions);
    caseCard->Tag = TVell_FormScript::Compiled;
    actions->Tag = TVell_FormScript::Compiled;
    reloadAll();
    QCOMPARE(caseCard->Tag, int(TVell_FormScript::MustReread));
    QCOMPARE(actions->Tag, int(TVell_FormScript::MustReread));
}

void TestFormScripts::kindWithoutRowGivesNone()
{
    // Deleting by category and not by id makes sure that no other row can still serve kind 300.
    m_server.execute(QStringLiteral("delete from T_RT_SCRIPTS where RSCR_CATEG = 100300"));
    reloadAll();
    QVERIFY(!m_form->Get_Needed_FormScript(300)); // no case-card script left
    // Kind 302 has no slot, so it gives none whatever rows are stored.
    QVERIFY(!m_form->Get_Needed_FormScript(302));
    storeCaseCardScript(1, QStringLiteral("begin end."));
    QVERIFY(m_form->Get_Needed_FormScript(300)); // the empty slot reads the new row
}

// The cache and the window share ownership of the object. Once the row is gone the cache hands out
// nothing for kind 300, but the pointer taken before the deletion keeps the object and its text
// alive, and it can still be compiled.
void TestFormScripts::heldObjectOutlivesItsDeletedRow()
{
    storeCaseCardScript(1, QStringLiteral("begin end."));
    const std::shared_ptr<TVell_FormScript> held = m_form->Get_Needed_FormScript(300);
    QVERIFY(held);
    m_server.execute(QStringLiteral("delete from T_RT_SCRIPTS where RSCR_ID = %1").arg(CaseCardScriptId));
    reloadAll();
    QVERIFY(!m_form->Get_Needed_FormScript(300));
    QCOMPARE(held->Script.source(), QStringLiteral("begin end.")); // still usable by its window
    QVERIFY(held->Script.compile());
}

// A creditor's row is found by the code 4000 plus the creditor number, so 142 looks for 4142 and
// 901 for 4901. A stored row is not enough: 148 has its row 4148 but no script object, so it gets
// none. For 144 only the neighbouring code 4145 is stored, and that must not match.
void TestFormScripts::creditorScriptOfItsCode_data()
{
    QTest::addColumn<int>("creditor");
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<bool>("found");
    QTest::newRow("external creditor") << 142 << "4142" << true;
    QTest::newRow("own-company flag") << 901 << "4901" << true;
    QTest::newRow("code without a script object") << 148 << "4148" << false;
    QTest::newRow("creditor without a stored row") << 144 << "4145" << false;
}

void TestFormScripts::creditorScriptOfItsCode()
{
    QFETCH(int, creditor);
    QFETCH(QString, storedCode);
    QFETCH(bool, found);
    m_server.execute(QStringLiteral("insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_LANG, RSCR_MEMO) "
                                    "values (320, 1, '%1', 2, 'begin Beep; end.')")
                         .arg(storedCode));
    Vell_ReLoad_OneScript(*m_form, m_client->dm, 320);
    const std::shared_ptr<TVell_FormScript> object = m_form->Get_Needed_CreditorScript(creditor);
    QCOMPARE(bool(object), found);
    // The comparison above has already failed if an object was expected, so a null pointer here is
    // the expected result and there is nothing more to check.
    if (!object)
        return;
    QCOMPARE(object->Tag, int(TVell_FormScript::Loaded));
    QCOMPARE(object->Script.dialect(), QStringLiteral("BasicScript"));
    QCOMPARE(object->Script.source(), QStringLiteral("begin Beep; end."));
    // A second request returns the same object, as with window scripts.
    QCOMPARE(m_form->Get_Needed_CreditorScript(creditor), object);
}

void TestFormScripts::anyReloadedRowRereadsTheCreditorScripts_data()
{
    QTest::addColumn<bool>("fullLoad");
    QTest::newRow("one row's notice") << false;
    QTest::newRow("full load") << true;
}

// Creditor scripts are marked more broadly than window scripts: a notice for any row marks them,
// even one for row 1, which belongs to the actions window. The script of creditor 170 is therefore
// marked although its own row was not the one reloaded.
void TestFormScripts::anyReloadedRowRereadsTheCreditorScripts()
{
    QFETCH(bool, fullLoad);
    m_server.execute(QStringLiteral("insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_LANG, RSCR_MEMO) "
                                    "values (321, 1, '4170', 1, 'begin end.')"));
    Vell_ReLoad_OneScript(*m_form, m_client->dm, 321);
    const std::shared_ptr<TVell_FormScript> held = m_form->Get_Needed_CreditorScript(170);
    QVERIFY(held);
    held->Tag = TVell_FormScript::Compiled;
    // This changes the server only; the form's table keeps the old source until row 321 is read
    // again.
    m_server.execute(QStringLiteral("update T_RT_SCRIPTS set RSCR_MEMO = 'begin Beep; end.' where RSCR_ID = 321"));
    if (fullLoad)
        reloadAll();
    else
        Vell_ReLoad_OneScript(*m_form, m_client->dm, 1); // another row: its code may have been a creditor's
    QCOMPARE(held->Tag, int(TVell_FormScript::MustReread));
    // The notice for row 1 brought in that row alone. Without reading 321 here, the request below
    // would refill the object from the old text still in the form's table. A full load has already
    // fetched it.
    if (!fullLoad)
        Vell_ReLoad_OneScript(*m_form, m_client->dm, 321);
    QCOMPARE(m_form->Get_Needed_CreditorScript(170)->Script.source(), QStringLiteral("begin Beep; end."));
}

QTEST_MAIN(TestFormScripts)
#include "tst_FormScripts.moc"
