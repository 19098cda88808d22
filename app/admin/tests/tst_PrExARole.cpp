// The print of one role against a real server of the demo office, offscreen:
// opened from the role card, printed to PDF through the shipped report and
// read back, the access codes in words, the rights rows by kind, the
// department page by the installation's level, the field restrictions and
// a role gone meanwhile.

#include "AdminTestPrint.h"

#include <Oxal_Menus.h>
#include "AdminTestPrintDesk.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AdminKinds.h>
#include <Vell_Fields.h>
#include <Vell_OneRoleF.h>
#include <Vell_PrExARoleF.h>
#include <Vell_SetupAdmin.h>

#include <QCheckBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Role 12 of the demo office, whose name the tests pass in as Γραμματεία. It is read and printed
// here, never changed.
constexpr int PrintedSecretaries = 12;
// Key of the role that initTestCase inserts. The same number and the next one, 97902, also serve
// as RSE_ID of its two rights rows, so both must be free in T_ROLE_SELECTIONS.
constexpr int PrintedTestRole = 97901;
// No statement here inserts this role. goneRolePrintsNothing needs it absent from T_ROLES.
constexpr int MissingRole = 97999;

using TCapturedRolePrint = TAdminCapturedPrint<TVell_PrExARoleF>;

} // namespace

// All tests share one server, one desk and one temporary folder, set up once, while windows and
// level are reset around each test. A test gets its print from makePrint, then either loads the
// data alone with Get_Data and asks the report variables, or prints and searches the text of the
// PDF. The role 97901 holds just two access rows, so that the texts for absent rows can be tested
// as well.
class TestPrExARole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void cardOpensThePrint();
    void secretariesPrinted();
    void traineesActionTypesPrinted();
    void accessTexts_data();
    void accessTexts();
    void rowsByTheKindAsked();
    void categoryTablesByTheirField();
    void deptPageByLevel_data();
    void deptPageByLevel();
    void goneRolePrintsNothing();

private:
    // The caller does not delete the print it gets; cleanup discards it by its window kind.
    TCapturedRolePrint *makePrint(int role, const QString &name);
    QString printed(int role, const QString &name);

    // Declared ahead of the desk that is built on it, so that it is also destroyed after it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Holds the PDF files and is removed with its contents when the test object goes.
    QTemporaryDir m_temporary;
};

void TestPrExARole::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(Admin_OpenPrintDesk(*m_desk, m_temporary));
    // The role comes first, because the two rows below refer to it through RSE_ROLE_ID.
    m_office.execute(u"insert into T_ROLES (ROLE_ID, ROLE_NAME) values (?, 'Τυπωμένος')"_s, {PrintedTestRole});
    // 14 is 2 + 4 + 8, which the print words as "ως η 02,04 και 08". Both accessTexts and
    // deptPageByLevel look for that text.
    m_office.execute(u"insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) values (?, ?, 150102, 14)"_s,
                     {PrintedTestRole, PrintedTestRole});
    // 5 is 1 + 4, printed as the two entries [01] and [04]. No further rows are added, since the
    // "no row" cases of accessTexts depend on their absence.
    m_office.execute(u"insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) values (?, ?, 150109, 5)"_s,
                     {PrintedTestRole + 1, PrintedTestRole});
}

void TestPrExARole::cleanupTestCase()
{
    // The desk goes while the office it was made from is still running; the office is needed once
    // more for the two deletes.
    m_desk.reset();
    m_office.execute(u"delete from T_ROLE_SELECTIONS where RSE_ROLE_ID=?"_s, {PrintedTestRole});
    m_office.execute(u"delete from T_ROLES where ROLE_ID=?"_s, {PrintedTestRole});
}

void TestPrExARole::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // deptPageByLevel raises the level to 900, so it is put back before each test.
    m_desk->info.Appl_Level = 600;
}

void TestPrExARole::cleanup()
{
    // The role card is listed too, because cardOpensThePrint opens one besides the print.
    Test_DiscardWindowsOfKinds({VellKind_OneRole, VellKind_RolePrint});
}

TCapturedRolePrint *TestPrExARole::makePrint(int role, const QString &name)
{
    auto *print = TOxalFormF::CreateMDI<TCapturedRolePrint>(VellKind_RolePrint, 0, true, false);
    // Role 12 gives role12.pdf. Tests printing the same role share that path, so the text must be
    // read right after printing.
    print->PdfFile = m_temporary.filePath(u"role%1.pdf"_s.arg(role));
    // The box is on when a print opens, as cardOpensThePrint checks, so it has to be cleared
    // before a print to file.
    print->prevOn->setChecked(false);
    print->Apply_Role(role, name);
    return print;
}

QString TestPrExARole::printed(int role, const QString &name)
{
    auto *print = makePrint(role, name);
    // A refused print and a print count other than one both end in an empty text, which fails the
    // callers' searches for expected words.
    if (!print->PrintBClick() || print->Printed != 1)
        return {};
    return Admin_PdfText(print->PdfFile);
}

void TestPrExARole::cardOpensThePrint()
{
    Vell_OpenRoleCard(PrintedSecretaries);
    TOxalFormF *card = nullptr;
    QVERIFY(ShowOpenWindow(VellKind_OneRole, PrintedSecretaries, card));
    auto *roleCard = qobject_cast<TOne_RoleF *>(card);
    QVERIFY(roleCard);
    roleCard->DoPrintL->trigger();
    TOxalFormF *print = nullptr;
    // The print is registered under key 0, not under the role number. That is why a second role
    // finds the window already open and takes it over.
    QVERIFY(ShowOpenWindow(VellKind_RolePrint, 0, print));
    QCOMPARE(print->BasCaption(), u"Εκτύπωση Ρόλου: [12] - Γραμματεία"_s);
    auto *rolePrint = qobject_cast<TVell_PrExARoleF *>(print);
    QVERIFY(rolePrint && rolePrint->prevOn->isChecked());
    QCOMPARE(rolePrint->LB->count(), 1);
    QCOMPARE(rolePrint->LB->item(0)->text(), u"[9101] Αναλυτική Εκτύπωση Στοιχείων Ρόλου"_s);
    // A second role takes the open print.
    Vell_ShowRolePrint(PrintedTestRole, u"Τυπωμένος"_s);
    TOxalFormF *again = nullptr;
    QVERIFY(ShowOpenWindow(VellKind_RolePrint, 0, again));
    // Comparing the pointers shows that the window itself was reused; the caption below shows that
    // its role changed.
    QCOMPARE(again, print);
    QCOMPARE(again->BasCaption(), u"Εκτύπωση Ρόλου: [97901] - Τυπωμένος"_s);
}

void TestPrExARole::secretariesPrinted()
{
    const QString text = printed(PrintedSecretaries, u"Γραμματεία"_s);
    QVERIFY2(text.contains(u"Ρόλος: 12 - Γραμματεία"_s), qPrintable(text));
    QVERIFY(text.contains(u"Πελάτες"_s));
    QVERIFY(text.contains(u"Βασικοί Πίνακες 1"_s));
    QVERIFY(text.contains(u"Λειτουργίες 3"_s));
    // Number and title are searched apart, which leaves open what the report puts between them.
    QVERIFY(text.contains(u"[ 9101"_s) && text.contains(u" - Αναλυτική Εκτύπωση Στοιχείων Ρόλου ]"_s));
    QVERIFY(text.contains(u"Σελίδα 1"_s));
}

void TestPrExARole::traineesActionTypesPrinted()
{
    // The number of this role is not fixed here, so it is looked up by name. The size check below
    // must pass before the first row is read.
    const TOxalTableImage role = m_office.query(u"select ROLE_ID from T_ROLES where ROLE_NAME='Ασκούμενοι'"_s);
    QCOMPARE(role.rows.size(), 1);
    auto *print = makePrint(role.rows.at(0).at(0).toInt(), u"Ασκούμενοι"_s);
    QVERIFY(print->PrintBClick());
    QCOMPARE(print->EnTypesM->recordCount(), 2);
    const QString text = Admin_PdfText(print->PdfFile);
    QVERIFY2(text.contains(u"Όχι"_s) && text.contains(u"2 (-)"_s), qPrintable(text));
    // The case code shown but not edited, the case value likewise.
    QVERIFY(text.contains(u"CASE.YP_KOD"_s));
    // locate leaves the cursor on the row it finds, and the two checks below read from there. The
    // values stand in the order of the names joined by the semicolon.
    QVERIFY(print->StdFieldsT->locate(u"FLD_TABLE;FLD_NAME"_s, {u"CASE"_s, u"YP_KOD"_s}));
    QCOMPARE(print->StdFieldsT->fieldByName(u"FLD_RESTR_SHOW"_s).asInteger(), 1);
    QCOMPARE(print->StdFieldsT->fieldByName(u"FLD_RESTR_EDIT"_s).asInteger(), 0);
    QVERIFY(print->UsrFieldsT->locate(u"UL_ID"_s, QVariant(10201)));
    QCOMPARE(print->UsrFieldsT->fieldByName(u"UL_PERMIT_SHOW"_s).asInteger(), 1);
    QCOMPARE(print->UsrFieldsT->fieldByName(u"UL_PERMIT_EDIT"_s).asInteger(), 0);
    // The cursor is still on field 10201, so the label expected in the PDF comes from the loaded
    // data and not from a literal.
    QVERIFY(text.contains(print->UsrFieldsT->fieldByName(u"UL_DESCR"_s).asString()));
}

void TestPrExARole::accessTexts_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("text");
    // Three settings share this text when the role has no row for them, each behind its own
    // heading. An absent row does not read alike everywhere: customers give an empty text, and
    // fees give full concealment.
    const QString ignored = u"<b>[00] Αγνοείται το Κριτήριο</b>"_s;
    QTest::newRow("opponents 14") << u"ANTI_ACCESS"_s << u"<b>[014] ως η 02,04 και 08</b>"_s;
    QTest::newRow("cases by dept, no row") << u"CASES_BY_DEPT"_s << u"Βάσει Τμήματος: "_s + ignored;
    QTest::newRow("cases by handler, no row") << u"CASES_BY_USER"_s << u"Βάσει Χειριστή Υποθέσεως: "_s + ignored;
    QTest::newRow("cases by status, no row") << u"CASES_BY_STATUS"_s << u"Βάσει Καταστάσεως Υποθέσεως: "_s + ignored;
    QTest::newRow("contacts 5") << u"CONTACT_ACCESS"_s << u"<b>[01] Σχετιζ.με Πελ.Υποθ.του,[04] Καταχώρηση Ιδίου</b>"_s;
    QTest::newRow("customers, no row") << u"CUST_ACCESS"_s << QString();
    QTest::newRow("fees, no row") << u"DISP_AMOIBES"_s << u"<b>Πλήρης Απόκρυψη</b>"_s;
}

void TestPrExARole::accessTexts()
{
    QFETCH(QString, variable);
    QFETCH(QString, text);
    auto *print = makePrint(PrintedTestRole, u"Τυπωμένος"_s);
    // Get_Data is enough here. The variables are answered from the loaded role, so nothing needs
    // to be printed.
    QVERIFY(print->Get_Data());
    QCOMPARE(print->FRepGetValue(variable).toString(), text);
}

void TestPrExARole::rowsByTheKindAsked()
{
    auto *print = makePrint(PrintedSecretaries, u"Γραμματεία"_s);
    QVERIFY(print->Get_Data());
    // Walks from the first row to the last and gathers the kinds met. With no rows the set stays
    // empty and the comparison below fails.
    const auto kindsOfRows = [print] {
        QSet<QString> kinds;
        for (print->RoleDetQ->first(); !print->RoleDetQ->eof(); print->RoleDetQ->next())
            kinds.insert(print->RoleDetQ->fieldByName(u"SEL_TYPE"_s).asString());
        return kinds;
    };
    for (const auto &[variable, answer, kind] : {std::tuple{"GET_TABLES", "1", "T"}, std::tuple{"GET_SECONDARIES", "2", "S"},
                                                 std::tuple{"GET_FUNCTIONS", "3", "F"}, std::tuple{"GET_MAXRECS", "4", "Q"}}) {
        // Asking the variable has an effect: it narrows RoleDetQ to one kind. After GET_TABLES
        // answers 1 only T rows remain, and GET_SECONDARIES must then replace them with S rows, so
        // the rows are read after the question.
        QCOMPARE(print->FRepGetValue(QString::fromLatin1(variable)).toString(), QString::fromLatin1(answer));
        QCOMPARE(kindsOfRows(), QSet<QString>{QString::fromLatin1(kind)});
    }
}

void TestPrExARole::categoryTablesByTheirField()
{
    auto *print = makePrint(PrintedSecretaries, u"Γραμματεία"_s);
    QVERIFY(print->PrintBClick());
    const QString text = Admin_PdfText(print->PdfFile);
    // 1301's field is in use in the demo office, 2301's is not.
    QString tag;
    // The call fills tag as well as returning the label, so it stands in a statement of its own
    // before the expected text is put together.
    const QString label = Vell_UsrFieldDescrAndTag(1301, tag);
    QVERIFY2(text.contains(u"("_s + tag + u") "_s + label), qPrintable(text));
    QVERIFY(!text.contains(u"Οριζόμενη λίστα 1 αντιδίκων"_s));
    QVERIFY(text.contains(u"Βοηθητικοί Πίνακες 2"_s));
}

void TestPrExARole::deptPageByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shown");
    QTest::newRow("600") << 600 << false;
    QTest::newRow("900") << 900 << true;
}

void TestPrExARole::deptPageByLevel()
{
    QFETCH(int, level);
    QFETCH(bool, shown);
    // Must be set before printed() runs; init has already put 600 there.
    m_desk->info.Appl_Level = level;
    const QString text = printed(PrintedTestRole, u"Τυπωμένος"_s);
    // Needed because a failed print gives an empty text, which would satisfy the two checks below
    // at level 600.
    QVERIFY(!text.isEmpty());
    QCOMPARE(text.contains(u"Προσβασιμότητα"_s), shown);
    // The wording of the value 14 appears on the department page alone, so it comes and goes with
    // the page.
    QCOMPARE(text.contains(u"ως η 02,04 και 08"_s), shown);
}

void TestPrExARole::goneRolePrintsNothing()
{
    TOxalMessageRecorder messages;
    // A role that does not exist is accepted at this point; it is the print that finds no records
    // and says so.
    auto *print = makePrint(MissingRole, u"Σβησμένος"_s);
    QVERIFY(!print->PrintBClick());
    QCOMPARE(print->Printed, 0);
    QCOMPARE(messages.last().text, u"Δεν βρέθηκαν εγγραφές για εκτύπωση!"_s);
}

// Builds a QApplication, which the windows need. The moc include below is required because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPrExARole)
#include "tst_PrExARole.moc"
