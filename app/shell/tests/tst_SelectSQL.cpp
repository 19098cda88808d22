// The free select-only SQL window against a real server: the word test,
// the hidden password column, statements that would write, the summaries by
// field name, set files and the record sets they make.
#include "LoginAnswer.h"
#include "ShellTestEnv.h"

#include <Tavrion_RouteRecorder.h>
#include <Oxal_Alert.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_TableImage.h>
#include <Vell_BaseMain.h>
#include <Vell_LoginF.h>
#include <Vell_SelectSQLF.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Compared whole with the recorded message, so a change of wording in the window has to be made
// here too.
const QString selectSqlWordsRefused = u"Δεν επιτρέπεται η εκτέλεση SQL με DELETE/INSERT/UPDATE!!!"_s;
const QString selectSqlPasswordRefused = u"Δεν επιτρέπεται η χρήση του πεδίου USR_PASSW...!!!"_s;
const QString selectSqlBadSetFile = u"Σφάλμα στο Αρχείο SQL! Πιθανόν δεν είναι κατάλληλο για αυτή την χρήση!!!"_s;

// Names come in column order and in capitals, so a comparison with a list checks the order of the
// columns as well but not the case in which the server or an alias gives them.
QStringList selectSqlFields(const TOxalGridDBTableView *view)
{
    QStringList fields;
    for (int i = 0; i < view->columnCount(); ++i)
        fields << view->column(i)->fieldName.toUpper();
    return fields;
}

} // namespace

// A test logs in, opens the window, acts through its actions and then looks at the grid, the
// recorded messages and the database. The office is shared by the tests while the program is new
// for each, so rows a test leaves behind are still there for the next one. Message counts start
// from the end of the login.
class TestSelectSQL : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensFromTheMainMenu();
    void writingWordsAreRefused_data();
    void writingWordsAreRefused();
    void usersRunWithoutThePasswordColumn();
    void passwordColumnOfAProcedureIsLeftOut();
    void writingProcedureChangesNothing();
    void summariesByFieldName();
    void keyColumnsOpenTheCards();
    void setKindByItsKey_data();
    void setKindByItsKey();
    void setFileWithoutKeyIsRefused();
    void proposedDescription();
    void filesByExtension();
    void openDialogFilters();
    void setFromAFileAsTheDemoUser();
    void writingSetStatementMakesNoSet();
    void demoQueriesRunOnTheDemoOffice();

private:
    void logInAs(const QString &name, const QString &password);
    TVell_SelectSQLF *open();
    void run(TVell_SelectSQLF &window, const QString &sql);
    QString writeFile(const QString &name, const QString &text);
    // Takes the first cell of the first row, so the statement must return at least one row, as an
    // aggregate does. It asks the test's own server connection, not the window under test.
    int count(const QString &sql);
    // The sets made since the office was set up, past the demo office's own.
    QString madeSets(const QString &columns);

    // One office for the class: each test starts the program afresh on it.
    TTestOffice m_office;
    // Built on the address of m_office. Being declared after it, it is also destroyed before it.
    std::unique_ptr<TShellTestEnv> m_env;
    int m_lastDemoSet = 0;
    // The file dialog runner that openDialogFilters replaced. cleanup puts it back, so this
    // happens even when a failed check ends that test early.
    TOxalFileDialogRunner m_previousRunner;
};

void TestSelectSQL::initTestCase()
{
    QVERIFY(TShellTestEnv::startOffice(m_office));
    // The two procedures get past a test of words, because the statement that calls them is a
    // plain select. SP_TEST_SNEAK inserts a row into T_SNEAK while it is being read, and
    // SP_TEST_PW returns a USR_PASSW column that "select *" does not name. "suspend" is what hands
    // a row to the select.
    m_office.execute(u"create table T_SNEAK (N integer)"_s);
    m_office.execute(u"create procedure SP_TEST_SNEAK returns (N integer) as begin "
                     "insert into T_SNEAK (N) values (1); N = 1; suspend; end"_s);
    m_office.execute(u"create procedure SP_TEST_PW returns (USR_ID integer, USR_PASSW varchar(20)) as begin "
                     "USR_ID = 1; USR_PASSW = 'secret'; suspend; end"_s);
}

void TestSelectSQL::init()
{
    m_env = std::make_unique<TShellTestEnv>(&m_office);
    m_env->knowServer();
    // A step of 0 reads the generator without moving it. Sets that earlier tests made are at or
    // below this number, so what lies above it was made by the running test: with 12 here,
    // madeSets looks at RST_ID 13 and up.
    m_lastDemoSet = count(u"select gen_id(GEN_RST_ID, 0) from rdb$database"_s);
}

void TestSelectSQL::cleanup()
{
    Oxal_SetFileDialogRunner(m_previousRunner);
    m_env.reset();
}

// The answer has to be in place before startUp, which is when the login asks for it. The messages
// of the start are then dropped, so that a test can expect a count of 0 or 1 for its own steps.
void TestSelectSQL::logInAs(const QString &name, const QString &password)
{
    Shell_AnswerLoginWith(name, password);
    QVERIFY(m_env->startUp());
    m_env->recorder->clear();
}

TVell_SelectSQLF *TestSelectSQL::open()
{
    return qobject_cast<TVell_SelectSQLF *>(m_env->driver.open(TVell_SelectSQLF::WindowKind, 0));
}

// Goes through the window's action, as a user's click does, so the checks that hang on the action
// are part of what is tested.
void TestSelectSQL::run(TVell_SelectSQLF &window, const QString &sql)
{
    window.SQLEd->setPlainText(sql);
    window.RunL->trigger();
}

// The name matters to the callers, since LoadFile chooses the page by the extension. The local
// QFile is closed on return, so the text is on disk before the window reads it.
QString TestSelectSQL::writeFile(const QString &name, const QString &text)
{
    const QString path = m_env->dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

int TestSelectSQL::count(const QString &sql)
{
    return m_env->server.query(sql).rows[0][0].toInt();
}

// Gives the text of a query, not its result: count runs it for a single value and server.query for
// whole rows.
QString TestSelectSQL::madeSets(const QString &columns)
{
    return u"select %1 from T_RECSETS where RST_ID > %2"_s.arg(columns).arg(m_lastDemoSet);
}

// The menu offers the window to a user who sees fee actions with their
// amounts, as the demo lawyers do.
void TestSelectSQL::opensFromTheMainMenu()
{
    logInAs(u"giorgos"_s, TTestOffice::demoPassword());
    auto *main = qobject_cast<TVell_BaseMainF *>(Appl_Info->MainForm);
    QAction *action = main->findChild<QAction *>(u"DoFreeSQLL"_s);
    QVERIFY(action);
    action->trigger();
    auto *window = qobject_cast<TVell_SelectSQLF *>(Find_WindowForm(TVell_SelectSQLF::WindowKind, 0));
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Εκτέλεση (ελεύθερων) SQL Ερωτημάτων"_s);
    QCOMPARE(window->PG->currentIndex(), 0);
    QCOMPARE(window->KindCB->count(), 13);
    QCOMPARE(window->KindCB->currentIndex(), 0);
    QCOMPARE(window->RequiredLineEd->text(), u"/* ΥΠΟΘΕΣΕΙΣ(34) */"_s);
    QCOMPARE(m_env->recorder->count(), 0);
    // A second choice from the menu must bring back the open window, not make another.
    action->trigger();
    QCOMPARE(Find_WindowForm(TVell_SelectSQLF::WindowKind, 0), window);
}

// The test looks at the bare text, so harmless reads are refused too: USE_I_UPDATE and USR_UPDATED
// merely contain a word, and "-- insert" stands in a comment. The last row holds both a writing
// word and the password column and expects the message about words, which fixes the order of the
// two tests.
void TestSelectSQL::writingWordsAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::newRow("a column ending in UPDATE") << u"select USE_I_UPDATE from T_USER_SELECTIONS"_s << selectSqlWordsRefused;
    QTest::newRow("delete in lower case") << u"delete from T_DBINI"_s << selectSqlWordsRefused;
    QTest::newRow("insert on a later line") << u"select 1 from RDB$DATABASE\nunion all\nselect 2 from RDB$DATABASE -- insert"_s
                                            << selectSqlWordsRefused;
    QTest::newRow("the password column") << u"select USR_ID, usr_passw from T_USERS"_s << selectSqlPasswordRefused;
    QTest::newRow("writing word before the password") << u"select USR_PASSW, USR_UPDATED from T_USERS"_s
                                                      << selectSqlWordsRefused;
}

void TestSelectSQL::writingWordsAreRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    run(*window, sql);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, message);
    QCOMPARE(m_env->recorder->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_env->recorder->last().escButton, 0);
    // The query never became active, so the refusal came before the statement was opened.
    QVERIFY(!window->RQ->isActive());
    // Asked after the message count has been checked, so whatever this call reports cannot disturb
    // that count.
    QVERIFY(!window->SQL_is_SelectOnly(sql));
}

// The text does not name USR_PASSW, so the statement is allowed and the column has to be dropped
// from the result. The row count shows that the rows themselves stay complete.
void TestSelectSQL::usersRunWithoutThePasswordColumn()
{
    logInAs(u"demo"_s, TTestOffice::demoPassword());
    TVell_SelectSQLF *window = open();
    run(*window, u"select * from T_USERS"_s);
    QCOMPARE(m_env->recorder->count(), 0);
    QVERIFY(window->RQ->isActive());
    QCOMPARE(window->View->rowCount(), count(u"select count(*) from T_USERS"_s));
    const QStringList fields = selectSqlFields(window->View);
    QVERIFY(fields.contains(u"USR_NAME"_s));
    QVERIFY(!fields.contains(u"USR_PASSW"_s));
}

// Here the column belongs to no table, so leaving it out has to go by the name of the field in the
// result.
void TestSelectSQL::passwordColumnOfAProcedureIsLeftOut()
{
    logInAs(u"demo"_s, TTestOffice::demoPassword());
    TVell_SelectSQLF *window = open();
    run(*window, u"select * from SP_TEST_PW"_s);
    QCOMPARE(m_env->recorder->count(), 0);
    QCOMPARE(window->View->rowCount(), 1);
    QCOMPARE(selectSqlFields(window->View), QStringList{u"USR_ID"_s});
}

// The word test has nothing to find in this statement, so the insert has to be stopped when it
// runs. The error box shows that the attempt failed and the empty T_SNEAK that nothing was kept.
void TestSelectSQL::writingProcedureChangesNothing()
{
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    run(*window, u"select N from SP_TEST_SNEAK"_s);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().kind, int(mtaError));
    QCOMPARE(m_env->recorder->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(count(u"select count(*) from T_SNEAK"_s), 0);
    // The way out through the error must also take back a wait cursor, or the program would go on
    // looking busy.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TestSelectSQL::summariesByFieldName()
{
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    // The values are chosen so that the totals show the format: 1200 + 34 gives 1.234 and 10.25 +
    // 1224.25 gives 1.234,50. The name DEBIT_PPP_DONE also contains PPP_DONE, yet it must get the
    // amount format and not that of the counts.
    run(*window, u"select 'α' as NAME, 1200 as PPP_DONE_CNT, cast(10.25 as numeric(15,2)) as DEBIT_PPP_DONE "
                  "from RDB$DATABASE union all "
                  "select 'β', 34, cast(1224.25 as numeric(15,2)) from RDB$DATABASE"_s);
    QCOMPARE(m_env->recorder->count(), 0);
    TOxalGridDBTableView *view = window->View;
    QCOMPARE(selectSqlFields(view), (QStringList{u"NAME"_s, u"PPP_DONE_CNT"_s, u"DEBIT_PPP_DONE"_s}));
    QCOMPARE(view->footerText(0), u"2"_s);
    QCOMPARE(view->footerText(1), u"1.234"_s);
    QCOMPARE(view->footerText(2), u"1.234,50"_s);
    const QList<TOxalGridSummaryItem> &groups = view->defaultGroupSummaryItems();
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups.at(0).format, u"Τεμ: 0"_s);
    QCOMPARE(groups.at(0).kind, TOxalGridSummaryKind::Count);
    QCOMPARE(groups.at(1).format, u"Τεμ: 0"_s);
    QCOMPARE(groups.at(2).format, u"Σύν: ###,###,##0.00"_s);
    QCOMPARE(groups.at(2).kind, TOxalGridSummaryKind::Sum);
    // Grouping by NAME makes two groups of one row each. Group 1 is 'β', so its footer in column 2
    // is that row's own amount, 1.224,25, and not the total.
    view->groupBy(0);
    QCOMPARE(view->groupCount(), 2);
    QCOMPARE(view->groupFooterText(1, 2), u"Σύν: 1.224,25"_s);
    window->UngroupL->trigger();
    QCOMPARE(view->groupCount(), 0);
}

void TestSelectSQL::keyColumnsOpenTheCards()
{
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    QList<QPair<QString, QVariantList>> calls;
    TVell_Routes &routes = Vell_ApplInfo->Registry->Routes;
    // The recorder takes the place of the three routes, so no card opens and each call is kept
    // with its arguments. It has to be set before the actions are triggered.
    Tavrion_RecordRoutes(
        {&routes.Cases.Vell_ShowCaseCard, &routes.Cases.Vell_ShowCaseActions, &routes.Persons.Vell_OpenPersonCard},
        [&calls](const QString &routine, const QVariantList &args) { calls.append({routine, args}); });
    TVell_SelectSQLF *window = open();
    // Adding 1000 keeps the customer's number apart from the case's, so a button that read the
    // wrong column would show up in the recorded arguments. A case 7 would go with customer 1007.
    run(*window, u"select first 1 YP_ID, YP_ID + 1000 as SY_CUST from T_YPOTHES order by YP_ID"_s);
    const int caseId = m_env->server.query(u"select min(YP_ID) from T_YPOTHES"_s).rows[0][0].toInt();
    QVERIFY(window->Found_Yp && window->Found_Cust && !window->Found_Anti);
    QVERIFY(window->OpenCaseL->isEnabled());
    QVERIFY(window->OpenCaseActionsL->isEnabled());
    QVERIFY(window->OpenCustL->isEnabled());
    QVERIFY(!window->OpenAntiL->isEnabled());
    QVERIFY(!window->OpenPersonL->isEnabled());
    window->OpenCaseL->trigger();
    window->OpenCaseActionsL->trigger();
    window->OpenCustL->trigger();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.at(0), (QPair<QString, QVariantList>{u"Vell_ShowCaseCard"_s, {caseId}}));
    QCOMPARE(calls.at(1), (QPair<QString, QVariantList>{u"Vell_ShowCaseActions"_s, {caseId, false}}));
    QCOMPARE(calls.at(2), (QPair<QString, QVariantList>{u"Vell_OpenPersonCard"_s, {caseId + 1000}}));

    // SY_SYNALL is empty and SY_ID holds 5. The button is enabled because the columns are there,
    // but the press must not fall through to the 5. The case button goes off again, which shows
    // that the found columns are worked out anew for each run.
    run(*window, u"select cast(null as integer) as SY_SYNALL, 5 as SY_ID from RDB$DATABASE"_s);
    QVERIFY(window->OpenPersonL->isEnabled());
    QVERIFY(!window->OpenCaseL->isEnabled());
    window->OpenPersonL->trigger();
    QCOMPARE(calls.size(), 3); // the first present column is empty
}

// "kind" is the position in KindCB, not the number in brackets: ΥΠΟΘΕΣΕΙΣ(34) is position 0. Words
// and number must belong together, so ΑΝΤΙΔΙΚΟΙ(3) gives 2 and ΑΝΤΙΔΙΚΟΙ ΔΙΚΗΓΟΡΟΙ(4) gives 5,
// while ΑΝΤΙΔΙΚΟΙ(4) gives -1. A comment without a key is passed over, and after ΔΙΚΑΣΤΗΡΙΑ(24)
// has decided, ΠΕΛΑΤΕΣ(2) no longer counts.
void TestSelectSQL::setKindByItsKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("opponents' lawyers, not opponents") << u"/* ΑΝΤΙΔΙΚΟΙ ΔΙΚΗΓΟΡΟΙ(4) */\nselect SY_ID from T_SYNALL"_s << 5;
    QTest::newRow("opponents") << u"/* ΑΝΤΙΔΙΚΟΙ(3) */\nselect SY_ID from T_SYNALL"_s << 2;
    QTest::newRow("normalised case and accents") << u"/* Υποθέσεις(34) */\nselect YP_ID from T_YPOTHES"_s << 0;
    QTest::newRow("right after the comment mark") << u"/*ΕΠΑΦΕΣ(9)*/\nselect 1 from RDB$DATABASE"_s << 7;
    QTest::newRow("the first deciding line") << u"/* no kind here */\n/* ΔΙΚΑΣΤΗΡΙΑ(24) */\n/* ΠΕΛΑΤΕΣ(2) */"_s << 12;
    QTest::newRow("code of another kind") << u"/* ΑΝΤΙΔΙΚΟΙ(4) */"_s << -1;
    QTest::newRow("not in a comment line") << u"-- ΥΠΟΘΕΣΕΙΣ(34)\nselect YP_ID from T_YPOTHES"_s << -1;
}

void TestSelectSQL::setKindByItsKey()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    window->SetSQLEd->setPlainText(text);
    // This call does the work that the next lines look at: besides its answer it selects the kind,
    // switches the action and, when no key fits, shows one message.
    QCOMPARE(window->Check_Set_IsOk(), kind >= 0);
    QCOMPARE(window->KindCB->currentIndex(), kind);
    QCOMPARE(window->MakeSetL->isEnabled(), kind >= 0);
    QCOMPARE(m_env->recorder->count(), kind >= 0 ? 0 : 1);
}

// The page still changes to the set's text, so the user can see what was refused, but the TITLE
// line is not taken over as a description.
void TestSelectSQL::setFileWithoutKeyIsRefused()
{
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    window->LoadFile(writeFile(u"nokey.SetSQL"_s, u"/* TITLE Χωρίς είδος */\nselect YP_ID from T_YPOTHES\n"_s));
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, selectSqlBadSetFile);
    QCOMPARE(window->KindCB->currentIndex(), -1);
    QCOMPARE(window->RequiredLineEd->text(), QString());
    QVERIFY(!window->MakeSetL->isEnabled());
    QCOMPARE(window->PG->currentIndex(), 1);
    QVERIFY(window->DescrMemo->toPlainText().isEmpty());
    // Triggered although it is disabled: even then no set may be made.
    window->MakeSetL->trigger();
    QCOMPARE(count(madeSets(u"count(*)"_s)), 0);
}

void TestSelectSQL::proposedDescription()
{
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    // The word TITLE is found in small letters too, and the second line needs no closing mark.
    // Both titles are joined into one description, with the spaces between them kept.
    window->LoadFile(writeFile(u"titled.setsql"_s, u"/* ΠΕΛΑΤΕΣ(2) */\n/* TITLE Οφειλέτες 2025 */\n"
                                                  "/* title  β' εξάμηνο\nselect SY_ID from T_SYNALL\n"_s));
    QCOMPARE(window->KindCB->currentIndex(), 1);
    QCOMPARE(window->DescrMemo->toPlainText(), u"Οφειλέτες 2025   β' εξάμηνο"_s);
    // Without a TITLE line the name of the kind is proposed. It also replaces the description left
    // by the file before.
    window->LoadFile(writeFile(u"plain.SetSQL"_s, u"/* ΑΝΤΙΔΙΚΟΙ ΔΙΚΗΓΟΡΟΙ(4) */\nselect SY_ID from T_SYNALL\n"_s));
    QCOMPARE(window->DescrMemo->toPlainText(), u"Αντίδικοι Δικηγόροι"_s);
    // The limit holds for text set by the program as well as for typing: 300 letters are cut to
    // DescrMaxLength.
    window->DescrMemo->setPlainText(QString(300, u'x'));
    QCOMPARE(window->DescrMemo->toPlainText().size(), TVell_SelectSQLF::DescrMaxLength);
}

void TestSelectSQL::filesByExtension()
{
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    // Starts on the other page, so that the change back to page 0 can be seen as the work of
    // LoadFile.
    window->PG->setCurrentIndex(1);
    window->LoadFile(writeFile(u"query.SQL"_s, u"select YP_ID from T_YPOTHES\n"_s));
    QCOMPARE(window->SQLEd->toPlainText(), u"select YP_ID from T_YPOTHES\n"_s);
    QCOMPARE(window->PG->currentIndex(), 0);
    // An extension the window does not know is passed over in silence: both texts stay as they
    // were and no message appears.
    window->LoadFile(writeFile(u"notes.txt"_s, u"select 1 from RDB$DATABASE"_s));
    QCOMPARE(window->SQLEd->toPlainText(), u"select YP_ID from T_YPOTHES\n"_s);
    QVERIFY(window->SetSQLEd->toPlainText().isEmpty());
    QCOMPARE(m_env->recorder->count(), 0);
}

void TestSelectSQL::openDialogFilters()
{
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    const QString setFile = writeFile(u"cases.SetSQL"_s, u"/* ΥΠΟΘΕΣΕΙΣ(34) */\nselect YP_ID from T_YPOTHES\n"_s);
    QList<TOxalFileDialog> shown;
    // Stands in for the user: it keeps a copy of each dialog as the window prepared it, picks the
    // set file and answers as if confirmed. It refers to the local list "shown", so it must not
    // outlive this test; cleanup replaces it.
    m_previousRunner = Oxal_SetFileDialogRunner([&shown, setFile](TOxalFileDialog &dialog, QWidget *) {
        shown.append(dialog);
        dialog.FileName = setFile;
        return true;
    });
    window->LoadSqlL->trigger();
    window->LoadSetSqlL->trigger();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).Filter, u"Απλά SQL|*.sql|SQL Δημιουργίας Σετ|*.SetSQL|Ολα τα Αρχεία|*.*"_s);
    QCOMPARE(shown.at(0).FilterIndex, 1);
    // The two actions differ in the filter they start on. The first one is given a .SetSQL file
    // here as well, and the extension decides where it goes, not the action.
    QCOMPARE(shown.at(1).FilterIndex, 2);
    QCOMPARE(shown.at(0).InitialDir, Appl_Info->FilesInfo->Sql_Path);
    QCOMPARE(window->PG->currentIndex(), 1);
    QCOMPARE(window->DescrMemo->toPlainText(), u"Υποθέσεις"_s);
}

void TestSelectSQL::setFromAFileAsTheDemoUser()
{
    logInAs(u"demo"_s, TTestOffice::demoPassword());
    TVell_SelectSQLF *window = open();
    window->LoadFile(writeFile(u"cases.SetSQL"_s, u"/* ΥΠΟΘΕΣΕΙΣ(34) */\n/* TITLE Όλες οι υποθέσεις */\n"
                                                 "select YP_ID from T_YPOTHES\n"_s));
    window->MakeSetL->trigger();
    const TOxalTableImage made =
        m_env->server.query(madeSets(u"RST_ID, RST_RECS, RST_RECTYPE, RST_ATTR, RST_DESCR"_s));
    QCOMPARE(made.rows.size(), 1);
    const int cases = count(u"select count(*) from T_YPOTHES"_s);
    // With no cases in the office, an empty set would pass the comparison below.
    QVERIFY(cases > 0);
    QCOMPARE(made.rows[0][1].toInt(), cases);
    // The type stored with the set is the number from the key line, ΥΠΟΘΕΣΕΙΣ(34), and not the
    // position in KindCB.
    QCOMPARE(made.rows[0][2].toInt(), 34);
    QCOMPARE(made.rows[0][3].toInt(), 1);
    QCOMPARE(made.rows[0][4].toString(), u"Όλες οι υποθέσεις"_s);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text,
             u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>%2</b>!"_s
                 .arg(made.rows[0][0].toInt())
                 .arg(cases));
}

void TestSelectSQL::writingSetStatementMakesNoSet()
{
    logInAs(TTavrionTestServer::adminUser(), TTavrionTestServer::adminPassword());
    TVell_SelectSQLF *window = open();
    // The key is right and the statement has no writing word, so the set gets as far as the
    // server. The insert inside the procedure must then fail the whole step, leaving neither a row
    // in T_SNEAK nor a record in T_RECSETS.
    window->LoadFile(writeFile(u"sneak.SetSQL"_s, u"/* ΥΠΟΘΕΣΕΙΣ(34) */\nselect N from SP_TEST_SNEAK\n"_s));
    window->MakeSetL->trigger();
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, u"Σφάλμα κατά τον Υπολογισμό/Δημιουργία τoυ Set!"_s);
    QCOMPARE(m_env->recorder->last().kind, int(mtaError));
    QCOMPARE(count(u"select count(*) from T_SNEAK"_s), 0);
    QCOMPARE(count(madeSets(u"count(*)"_s)), 0);

    // The word test holds for the set's own statement as well.
    window->SetSQLEd->setPlainText(u"/* ΥΠΟΘΕΣΕΙΣ(34) */\nselect YP_ID from T_YPOTHES where YP_ID > 0 -- update"_s);
    window->MakeSetL->trigger();
    // Looks at the last message and not at the count, because the error of the first attempt is
    // still recorded.
    QCOMPARE(m_env->recorder->last().text, selectSqlWordsRefused);
    QCOMPARE(count(madeSets(u"count(*)"_s)), 0);
}

void TestSelectSQL::demoQueriesRunOnTheDemoOffice()
{
    logInAs(u"demo"_s, TTestOffice::demoPassword());
    // The samples are read from the source tree, so TAVRION_SOURCE_DIR has to be set for this
    // test; without it the path would start at the root of the disk.
    const QDir samples(qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/SQLScripts"_s);
    TVell_SelectSQLF *window = open();
    window->LoadFile(samples.filePath(u"Cases_Customers_Opponents.sql"_s));
    window->RunL->trigger();
    QCOMPARE(m_env->recorder->count(), 0);
    // One row for each case: a join that repeated or lost cases would change the count.
    QCOMPARE(window->View->rowCount(), count(u"select count(*) from T_YPOTHES"_s));
    QVERIFY(window->Found_Yp && window->Found_Cust && window->Found_Anti);

    window->LoadFile(samples.filePath(u"Customers_With_Cases.SetSQL"_s));
    QCOMPARE(window->KindCB->currentText(), u"Πελάτες"_s);
    QCOMPARE(window->DescrMemo->toPlainText(), u"Πελάτες με υποθέσεις στο γραφείο"_s);
    window->MakeSetL->trigger();
    QCOMPARE(m_env->recorder->count(), 1);
    QVERIFY2(m_env->recorder->last().text.startsWith(u"Δημιουργήθηκε"_s), qPrintable(m_env->recorder->last().text));
    // Persons are counted once however many cases they have, so the set must not hold a customer
    // twice. Reading RST_RECS through count works because this test makes one set.
    QCOMPARE(count(madeSets(u"RST_RECS"_s)),
             count(u"select count(distinct CRY_PERSON) from T_CROSSYP where CRY_KIND = 1"_s));
    // Guards the comparison above, which would also hold if both sides were 0.
    QVERIFY(count(madeSets(u"RST_RECS"_s)) > 0);
}

QTEST_MAIN(TestSelectSQL)
#include "tst_SelectSQL.moc"
