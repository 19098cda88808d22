// The print of users against a real server of the demo office, offscreen:
// opened by its callers with their conditions (and no other), the entries
// they offer, each user's effective rights against his role, the
// differences alone, the access texts painted where they differ, the
// variables of one user, and the reports printed to PDF and read back.

#include "AdminTestPrint.h"

#include <Oxal_Menus.h>
#include "AdminTestPrintDesk.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_ReportTemplate.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AUserF.h>
#include <Vell_AdminKinds.h>
#include <Vell_AllUsersF.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>
#include <Vell_PrExAUserF.h>
#include <Vell_SetupAdmin.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using TCapturedUserPrint = TAdminCapturedPrint<TVell_PrExAUserF>;

} // namespace

// The tests read the demo office's own users and insert nothing, so there are no rows to take away
// at the end. makePrint opens a print for a condition and an entry of its list; a test then loads
// the data and reads the DetQ rows and report variables, or prints and searches the PDF. DetQ
// carries both the user's rights, in USE_ fields, and those of his role, in RSE_ fields. Report
// variables may depend on the current row of DetQ or change which rows it shows, so the order of
// calls matters.
class TestPrExAUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void onlyTheProgramsConditions_data();
    void onlyTheProgramsConditions();
    void entriesByCaller();
    void differencesClauseOnlyWhenAsked();
    void effectiveRightsAgainstTheRole_data();
    void effectiveRightsAgainstTheRole();
    void accessMemosPaintedWhereTheyDiffer();
    void variablesOfOneUser();
    void userCategoryTablesByTagAndNumber();
    void reportsPrinted();
    void nobodySelectedPrintsNothing();

private:
    // Gives 0 when no user has the login.
    int userID(const QString &login);
    // The entry is a row of the print's list, not a report number, and what stands in that row
    // depends on the condition.
    TCapturedUserPrint *makePrint(const QString &condition, int entry);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_temporary;
};

void TestPrExAUser::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(Admin_OpenPrintDesk(*m_desk, m_temporary));
}

void TestPrExAUser::cleanupTestCase()
{
    // Released here, while the office is still running, and not left to the destructor.
    m_desk.reset();
}

void TestPrExAUser::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_desk->info.Appl_Level = 600;
}

void TestPrExAUser::cleanup()
{
    // Three kinds, since entriesByCaller opens a user card and the list of users besides the
    // print.
    Test_DiscardWindowsOfKinds({VellKind_OneUser, VellKind_AllUsers, VellKind_UserPrint});
}

int TestPrExAUser::userID(const QString &login)
{
    // The login is put in upper case before the comparison, so "maria" finds MARIA. value()
    // returns defaults for a missing row, which makes the result 0 without an index error.
    return m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)})
        .rows.value(0).value(0).toInt();
}

TCapturedUserPrint *TestPrExAUser::makePrint(const QString &condition, int entry)
{
    auto *print = TOxalFormF::CreateMDI<TCapturedUserPrint>(VellKind_UserPrint, 0, true, false);
    // Entry 0 gives users0.pdf for whichever report it prints, so a text must be read before the
    // next print from entry 0.
    print->PdfFile = m_temporary.filePath(u"users%1.pdf"_s.arg(entry));
    print->prevOn->setChecked(false);
    // Comes before the row is chosen, because the condition decides the entries: " USR_ID=12"
    // offers the detailed print alone, while "USR_ID>0" has the summary in row 0 and a second
    // entry after it.
    print->Apply_Condition(condition, u"Εκτύπωση"_s);
    print->LB->setCurrentRow(entry);
    // Moving the current row in code is not a click, so the handler is called by hand to take the
    // entry over.
    print->LBClick();
    return print;
}

void TestPrExAUser::onlyTheProgramsConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("active users") << u"USR_ACT='+' and USR_ID>0"_s << true;
    QTest::newRow("all users") << u"USR_ID>0"_s << true;
    // The leading blank belongs to the condition as the callers write it; makePrint is given the
    // same form throughout these tests.
    QTest::newRow("one user") << u" USR_ID=12"_s << true;
    // An allowed beginning is not enough; the text after the number has to be refused too.
    QTest::newRow("one user and more") << u" USR_ID=12 or 1=1"_s << false;
    QTest::newRow("a statement of its own") << u"USR_ID>0; delete from T_USERS"_s << false;
    QTest::newRow("nothing") << QString() << false;
}

void TestPrExAUser::onlyTheProgramsConditions()
{
    QFETCH(QString, condition);
    QFETCH(bool, allowed);
    QCOMPARE(TVell_PrExAUserF::ConditionAllowed(condition), allowed);
    // The check is tried twice, first by itself and then through the function that opens the
    // window, where a refused condition must leave no print behind. init starts each row without
    // windows, so finding none means something.
    Vell_ShowUserPrint(condition, u"Εκτύπωση"_s);
    QCOMPARE(Find_WindowForm(VellKind_UserPrint, 0) != nullptr, allowed);
}

// One user's card offers the detailed print alone; the list both, sorted as chosen.
void TestPrExAUser::entriesByCaller()
{
    const int maria = userID(u"maria"_s);
    Vell_OpenUserCard(maria);
    // Cards are registered under the user's number, unlike the print, which is under key 0.
    auto *card = qobject_cast<TVell_AUserF *>(Find_WindowForm(VellKind_OneUser, maria));
    QVERIFY(card);
    card->DoPrintL->trigger();
    auto *print = qobject_cast<TVell_PrExAUserF *>(Find_WindowForm(VellKind_UserPrint, 0));
    QVERIFY(print && !print->Several());
    QCOMPARE(print->LB->count(), 1);
    QCOMPARE(print->LB->item(0)->text(), u"[9112]  Αναλυτική Εκτύπωση Χειριστή/ών"_s);
    // isVisibleTo asks whether the panel would show along with the print, so the answer does not
    // depend on the print itself being on screen.
    QVERIFY(!print->SortPanel->isVisibleTo(print));
    QVERIFY(print->PartsLB->isVisibleTo(print) && print->OnlyDiffOn->isVisibleTo(print));
    // The blank after the name is part of the caption.
    QCOMPARE(print->BasCaption(), u"Εκτύπωση Χειριστή: %1 - Μαρία Κωνσταντίνου "_s.arg(maria));
    Vell_ShowAllUsers();
    auto *list = qobject_cast<TVell_AllUsersF *>(Find_WindowForm(VellKind_AllUsers, 0));
    QVERIFY(list);
    list->PrintL->trigger();
    // The list takes over the print that the card opened, so the entries, the sorting and the
    // parts below must all have changed in the same window.
    QCOMPARE(Find_WindowForm(VellKind_UserPrint, 0), print);
    QVERIFY(print->Several());
    QCOMPARE(print->BasCaption(), u"Eκτύπωση Ενεργών Χειριστών"_s);
    QCOMPARE(print->LB->count(), 2);
    QCOMPARE(print->LB->item(0)->text(), u"[9111]  Συνοπτική Εκτύπωση Χειριστών"_s);
    QVERIFY(print->SortPanel->isVisibleTo(print));
    QCOMPARE(print->CBSort->count(), 3);
    // For several users the parts and the page break stay hidden while the summary is the entry on
    // offer.
    QVERIFY(!print->PartsLB->isVisibleTo(print) && !print->NewPageOn->isVisibleTo(print));
    // The parts' pop-up ticks and clears them all.
    const auto ticked = [print] {
        // Counts the ticked parts; each comparison adds 0 or 1.
        int count = 0;
        for (int row = 0; row < print->PartsLB->count(); ++row)
            count += print->PartsLB->item(row)->checkState() == Qt::Checked;
        return count;
    };
    // The pop-up's actions are found by their object names, so renaming them breaks these lines.
    print->PartsLB->findChild<QAction *>(u"UnselectAllL"_s)->trigger();
    QCOMPARE(ticked(), 0);
    print->PartsLB->findChild<QAction *>(u"SelectAllL"_s)->trigger();
    // PartCount must match the number of rows in the parts' list, since ticking them all has to
    // give exactly that count.
    QCOMPARE(ticked(), TVell_PrExAUserF::PartCount);
}

void TestPrExAUser::differencesClauseOnlyWhenAsked()
{
    // The arguments are the condition, the installation's level and whether only differences are
    // wanted. The statement is only built here, so no server is asked.
    const QString all = TVell_PrExAUserF::RightsSql(u" USR_ID=5"_s, 600, false);
    const QString differences = TVell_PrExAUserF::RightsSql(u" USR_ID=5"_s, 600, true);
    // Two blanks follow "where": one from the statement and one from the condition " USR_ID=5".
    QVERIFY(all.contains(u"select USR_ID WHO_ID from t_users where  USR_ID=5"_s));
    QVERIFY(all.contains(u"where SEL_LEVEL<=600 "_s));
    QVERIFY(!all.contains(u"<>RSE_I_QUERY"_s));
    QVERIFY(differences.contains(u"rse_i_delete)<>RSE_I_DELETE)"_s));
    // The order must be the same with and without the differences clause, as
    // effectiveRightsAgainstTheRole compares the rows in sequence.
    QVERIFY(all.endsWith(u"order by UUU.usr_id,SEL_KOD"_s) && differences.endsWith(u"order by UUU.usr_id,SEL_KOD"_s));
    // Sort choice 1 orders by USR_UNAME. This condition has no leading blank, so a single one
    // follows "where".
    QVERIFY(TVell_PrExAUserF::UsersSql(u"USR_ID>0"_s, 1).endsWith(u"where USR_ID>0 order by USR_UNAME"_s));
}

void TestPrExAUser::effectiveRightsAgainstTheRole_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("onlyDifferences");
    QTest::addColumn<QList<int>>("differing");
    QTest::newRow("demo, every row") << u"demo"_s << false << QList<int>{};
    QTest::newRow("demo, differences") << u"demo"_s << true << QList<int>{};
    // In the catalogue's order: the contacts' access, then the contacts' table.
    QTest::newRow("maria, differences") << u"maria"_s << true << QList<int>{150109, 7};
}

void TestPrExAUser::effectiveRightsAgainstTheRole()
{
    QFETCH(QString, login);
    QFETCH(bool, onlyDifferences);
    QFETCH(QList<int>, differing);
    const int user = userID(login);
    TCapturedUserPrint *print = makePrint(u" USR_ID=%1"_s.arg(user), 0);
    // Set before Get_Data, which loads the rows accordingly.
    print->OnlyDiffOn->setChecked(onlyDifferences);
    QVERIFY(print->Get_Data());
    QCOMPARE(print->CurrentUser, user);
    QList<int> rows;
    int same = 0;
    for (print->DetQ->first(); !print->DetQ->eof(); print->DetQ->next()) {
        // A row counts as the same only when all four rights agree; one differing right puts its
        // SEL_ID on the list.
        bool equal = true;
        for (const char *right : {"I_QUERY", "I_INSERT", "I_UPDATE", "I_DELETE"})
            equal = equal && print->DetQ->fieldByName(u"USE_"_s + QString::fromLatin1(right)).asInteger()
                                 == print->DetQ->fieldByName(u"RSE_"_s + QString::fromLatin1(right)).asInteger();
        same += equal;
        if (!equal)
            rows << print->DetQ->fieldByName(u"SEL_ID"_s).asInteger();
    }
    QCOMPARE(rows, differing);
    // With differences alone, no agreeing row may remain, and for demo that leaves no rows at all
    // while Get_Data still succeeds. With every row asked for, some agreeing rows must exist, so
    // an empty result cannot pass.
    if (onlyDifferences)
        QCOMPARE(same, 0);
    else
        QVERIFY(same > 0);
}

void TestPrExAUser::accessMemosPaintedWhereTheyDiffer()
{
    TCapturedUserPrint *print = makePrint(u" USR_ID=%1"_s.arg(userID(u"maria"_s)), 0);
    // The memos are looked at after printing, when the report object exists and its painting has
    // been done.
    QVERIFY(print->PrintBClick());
    QCOMPARE(print->Printed, 1);
    QVERIFY(print->FR4Rep);
    const TOxalReportObject *contacts = print->FR4Rep->FindObject(u"CONTACTACCESSMEMO"_s);
    const TOxalReportObject *customers = print->FR4Rep->FindObject(u"CUSTACCESSMEMO"_s);
    QVERIFY(contacts && customers);
    QCOMPARE(contacts->fillColor, QColor(Qt::yellow));
    // An invalid colour means that no fill was set, which is how a memo stays when user and role
    // agree.
    QVERIFY(!customers->fillColor.isValid());
    QVERIFY(print->UserAccess[Vell_ContactAccess] != print->RoleAccess[Vell_ContactAccess]);
    // Her text holds [04] alone. The role's text must be another one, and that difference is what
    // paints the memo yellow.
    QCOMPARE(print->UserAccess[Vell_ContactAccess], u"<b>[04] Καταχώρηση Ιδίου</b>"_s);
    QCOMPARE(print->UserAccess[Vell_CustAccess], print->RoleAccess[Vell_CustAccess]);
}

void TestPrExAUser::variablesOfOneUser()
{
    const int nikos = m_office.query(u"select USR_ID from T_USERS where USR_NAME = 'Νίκος Παπαδάκης'"_s).rows.at(0).at(0).toInt();
    TCapturedUserPrint *print = makePrint(u" USR_ID=%1"_s.arg(nikos), 0);
    QVERIFY(print->Get_Data());
    QCOMPARE(print->FRepGetValue(u"ACTIVE_ON"_s).toString(), u"Ενεργός:  <b>OXI</b>"_s);
    QCOMPARE(print->FRepGetValue(u"CONNECT_ON"_s).toString(), u"Συνδέεται:  <b>OXI</b>"_s);
    QCOMPARE(print->FRepGetValue(u"SEX_DESCR"_s).toString(), Get_Sex_Descr(1));
    const int group = m_office.query(u"select USR_GROUP from T_USERS where USR_ID = ?"_s, {nikos}).rows.at(0).at(0).toInt();
    // Makes sure the comparison below is not between two empty texts.
    QVERIFY(!Get_VC_FullDescr(group).isEmpty());
    QCOMPARE(print->FRepGetValue(u"DEPT_DESCR"_s).toString(), Get_VC_FullDescr(group));
    // Like the role's print, asking for the functions answers 3 and also narrows DetQ, so the loop
    // below may meet F rows only.
    QCOMPARE(print->FRepGetValue(u"GET_FUNCTIONS"_s).toString(), u"3"_s);
    for (print->DetQ->first(); !print->DetQ->eof(); print->DetQ->next())
        QCOMPARE(print->DetQ->fieldByName(u"SEL_TYPE"_s).asString(), u"F"_s);
}

// A category table of user fields reads "(tag.number) label": the number of
// the table within its group tells the six apart.
void TestPrExAUser::userCategoryTablesByTagAndNumber()
{
    const int demo = userID(u"demo"_s);
    TCapturedUserPrint *print = makePrint(u" USR_ID=%1"_s.arg(demo), 0);
    print->OnlyDiffOn->setChecked(false);
    QVERIFY(print->Get_Data());
    // Lifts the filter by kind, so that the walk meets the category tables whichever kind was
    // shown last.
    print->DetQ->setFiltered(false);
    QStringList seen;
    for (print->DetQ->first(); !print->DetQ->eof(); print->DetQ->next()) {
        const int selection = print->DetQ->fieldByName(u"SEL_ID"_s).asInteger();
        // The six category tables of a group end in 301 to 306. For 1301 the remainder is 301, so
        // it is kept as number 1; 1001 gives 1 and 901 gives 901, so both are passed over.
        if (selection % 1000 < 301 || selection % 1000 > 306)
            continue;
        QString tag;
        const QString label = Vell_UsrFieldDescrAndTag(selection, tag);
        // SEL_DESCR is answered for the row DetQ stands on, so it is asked inside the walk.
        QCOMPARE(print->FRepGetValue(u"SEL_DESCR"_s).toString(),
                 u"("_s + tag + u'.' + QString::number(selection % 1000 - 300) + u") "_s + label);
        seen << QString::number(selection);
    }
    // Without this a walk that met no category table would pass unnoticed. The message shows how
    // many rows there were.
    QVERIFY2(!seen.isEmpty(), qPrintable(QString::number(print->DetQ->recordCount())));
}

void TestPrExAUser::reportsPrinted()
{
    TCapturedUserPrint *summary = makePrint(u"USR_ID>0"_s, 0);
    QCOMPARE(summary->RepIKind, 9111);
    QVERIFY(summary->PrintBClick());
    // Read at once, because the detailed print below is also entry 0 and writes to the same path.
    const QString list = Admin_PdfText(summary->PdfFile);
    QVERIFY2(list.contains(u"Μαρία Κωνσταντίνου"_s) && list.contains(u"Νίκος Παπαδάκης"_s), qPrintable(list));
    QVERIFY(list.contains(u"Ασκούμενοι"_s) && list.contains(u"[ 9111"_s));
    // The summary's window has to go before makePrint creates another one of the same kind and
    // key.
    Test_DiscardWindowsOfKinds({VellKind_UserPrint});
    const int maria = userID(u"maria"_s);
    TCapturedUserPrint *detail = makePrint(u" USR_ID=%1"_s.arg(maria), 0);
    // Row 0 is now report 9112, since the condition for one user offers only the detailed print.
    QCOMPARE(detail->RepIKind, 9112);
    QVERIFY(detail->PrintBClick());
    const QString one = Admin_PdfText(detail->PdfFile);
    QVERIFY2(one.contains(u"Χειριστής: %1 - Μαρία Κωνσταντίνου"_s.arg(maria)), qPrintable(one));
    QVERIFY(one.contains(u"Ενεργός: ΝΑΙ"_s));
    QVERIFY(one.contains(u"Πελάτες"_s) && one.contains(u"Σελίδα 1"_s));
    // The template's code names its kind once.
    QVERIFY(detail->Current_FR4_RepCodeSubCode.startsWith(u"9112"_s));
    // The heading starts with the code as a whole, for which the check above asks only that it
    // begins with 9112.
    QVERIFY2(detail->FRepGetValue(u"REP_INFO"_s).toString().startsWith(u"[ "_s + detail->Current_FR4_RepCodeSubCode + u" - "_s),
             qPrintable(detail->FRepGetValue(u"REP_INFO"_s).toString()));
    // Putting the kind in front of a code that already begins with it would print 91129112.
    QVERIFY(!one.contains(u"91129112"_s));
    // Her court filings: inserted freely, changed by her alone within a day, never deleted.
    QVERIFY(detail->EnTypesM->locate(u"ENTYPE_ID"_s, 1002));
    // The outer parentheses keep the commas between the braces from being taken as further macro
    // arguments.
    QCOMPARE((QStringList{detail->EnTypesM->fieldByName(u"INSFULL"_s).asString(),
                          detail->EnTypesM->fieldByName(u"UPDFULL"_s).asString(),
                          detail->EnTypesM->fieldByName(u"DELFULL"_s).asString()}),
             (QStringList{u"Ναί"_s, u"1 (-)"_s, u"Όχι"_s}));
    QVERIFY(one.contains(u"Κατάθεση δικογράφου"_s));
}

void TestPrExAUser::nobodySelectedPrintsNothing()
{
    TCapturedUserPrint *print = makePrint(u" USR_ID=97999"_s, 0);
    // In place before the print, so that the message is recorded; exactly one is expected.
    TOxalMessageRecorder messages;
    QVERIFY(!print->PrintBClick());
    QCOMPARE(print->Printed, 0);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Δεν βρέθηκαν εγγραφές για εκτύπωση!"_s);
}

// These tests open real windows, so they need the QApplication that this macro creates.
QTEST_MAIN(TestPrExAUser)
#include "tst_PrExAUser.moc"
