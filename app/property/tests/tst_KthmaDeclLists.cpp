// The search of cadastral declarations, its list of found declarations and
// the declarations of one case, on the offscreen platform against a real
// server of the demo office, on declarations the tests lay out.

#include "PropertyCardDesk.h"

#include <Tavrion_RouteRecorder.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_StdCtrls.h>
#include <VellGlobals.h>
#include <Vell_KthmaDeclLists.h>
#include <Vell_KthmaSelDeclF.h>
#include <Vell_Routes.h>

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

// Collects the column by its name from every row and sorts it, so comparisons do not depend on the
// order of the query. Duplicates are kept, and a declaration listed twice therefore fails a
// comparison.
QList<int> kthmaIds(const TOxalDataSet &rows, const QString &field = u"KDE_ID"_s)
{
    QList<int> ids;
    for (int row = 0; row < rows.recordCount(); ++row)
        ids.append(rows.valueAt(row, rows.fieldIndex(field)).toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Only the declarations a test laid out, from 59500 on.
QList<int> kthmaOwn(QList<int> ids)
{
    // Drops the declarations the demo office brings along, such as 51001, so that expected lists
    // need not name them. 59500 itself would be kept.
    ids.removeIf([](int id) { return id < 59500; });
    return ids;
}

// Shows the search window and looks it up under key 0. The result is null when no such window is
// found, so each caller checks it before use.
TKthmaSelDeclF *kthmaSearch()
{
    Vell_ShowKthmaSelDecl();
    return qobject_cast<TKthmaSelDeclF *>(Find_WindowForm(VellKind_KthmaSelDecl, 0));
}

// Only looks the list up and starts no search, so it reflects whatever search ran last.
TKthmaAllDeclF *kthmaFound()
{
    return qobject_cast<TKthmaAllDeclF *>(Find_WindowForm(VellKind_KthmaFoundDecls, 0));
}

} // namespace

// Drives the search window the way a user would: clear the criteria, tick some, fill their inputs,
// search, then compare the ids in the list window with those expected. Rows 59501 to 59506 are
// laid out once and shared, and 59507 is added by the last test and stays, so tests over the whole
// table read the expected ids from the database first. Criteria outlive their window, which is why
// each search test begins with ClearAllLExecute. The declarations of one case have a list of their
// own, which is read at opening and again only on request.
class TestKthmaDeclLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textCriteriaMatchWhatTheCardStored_data();
    void textCriteriaMatchWhatTheCardStored();
    void datesOfTitlesAndPayments();
    void branchTakesTheBranchesBelowIt();
    void demoBranchWithPendingCertificates();
    void noCriterionListsEveryDeclarationInOneList();
    void paymentFormsGetExactlyTheFound();
    void emptyListOpensNothing();
    void criteriaComeBackButThePaymentTicks();
    void declarationsOfOneCase();

private:
    QVariant value(const QString &sql, const QList<QVariant> &parameters = {});
    int demoCase();
    void insertDecl(int id, const QString &columns, const QList<QVariant> &values, const QString &columns2 = {},
                    const QList<QVariant> &values2 = {});
    QList<int> search(TKthmaSelDeclF &search);
    void tick(TKthmaSelDeclF &search, const QString &check);

    TTestOffice m_office;
    TPropertyCardDesk m_desk;
};

void TestKthmaDeclLists::initTestCase()
{
    QVERIFY2(m_desk.open(m_office), qPrintable(m_office.errorText()));
    // Streets, titles and payments to search for, all of the demo case.
    for (const auto &[id, street] : {std::pair{59501, u"ΟΔΟΣ ΑΘΗΝΑΣ"_s}, std::pair{59502, u"ΟΔΟΣ ΑΘΗΝΑΣ 12"_s},
                                     std::pair{59503, u"ΕΡΜΟΥ"_s}, std::pair{59504, u"Ο'ΝΕΙΛ"_s}})
        insertDecl(id, u", KDE_B_62"_s, {street});
    // The two differ in both kinds of date: 59505 was printed in March 2024 and has its third
    // title in 2023, while 59506 was printed in May 2024 and has its first title in 2020. A range
    // that takes the one leaves the other out.
    insertDecl(59505, u", KDE_ENTYPO_DATE"_s, {u"2024-03-05"_s}, u", KDE2_C_152_3"_s, {u"2023-06-10"_s});
    insertDecl(59506, u", KDE_ENTYPO_DATE"_s, {u"2024-05-01"_s}, u", KDE2_C_152_1"_s, {u"2020-01-01"_s});
}

void TestKthmaDeclLists::cleanupTestCase()
{
    m_desk.desk.reset();
}

void TestKthmaDeclLists::init()
{
    m_desk.begin();
}

void TestKthmaDeclLists::cleanup()
{
    Test_DiscardWindowsOfKinds(
        {VellKind_KthmaSelDecl, VellKind_KthmaFoundDecls, VellKind_KthmaCaseDecls, VellKind_KthmaDecl});
    m_desk.end();
}

QVariant TestKthmaDeclLists::value(const QString &sql, const QList<QVariant> &parameters)
{
    return TPropertyCardDesk::value(m_office, sql, parameters);
}

int TestKthmaDeclLists::demoCase()
{
    return value(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'"_s).toInt();
}

// Writes both rows of a declaration of the demo case. Column names go into the statement as text
// and must start with a comma, while the values are bound, one mark for each. With ", KDE_B_62"
// and one value the first statement ends in "(KDE_ID, KDE_CASE, KDE_B_62) values (?, ?, ?)". Names
// and values must agree in number; with neither, only the keys are written.
void TestKthmaDeclLists::insertDecl(int id, const QString &columns, const QList<QVariant> &values,
                                    const QString &columns2, const QList<QVariant> &values2)
{
    const QString marks = QString(u", ?"_s).repeated(int(values.size()));
    m_office.execute(u"insert into T_KTHMA_DECL (KDE_ID, KDE_CASE%1) values (?, ?%2)"_s.arg(columns, marks),
                     QList<QVariant>{id, demoCase()} + values);
    const QString marks2 = QString(u", ?"_s).repeated(int(values2.size()));
    m_office.execute(u"insert into T_KTHMA_DECL2 (KDE2_ID%1) values (?%2)"_s.arg(columns2, marks2),
                     QList<QVariant>{id} + values2);
}

void TestKthmaDeclLists::tick(TKthmaSelDeclF &search, const QString &check)
{
    // The name has to be one the window knows, because the check box is used without a test for
    // null.
    search.Check(check)->SetChecked(true);
}

// Every criterion cleared but those the test ticks after.
QList<int> TestKthmaDeclLists::search(TKthmaSelDeclF &search)
{
    // Takes the criteria as they stand, so callers clear and tick beforehand. A missing list
    // window gives -1, which no expected list contains, so it cannot pass for a search that found
    // nothing.
    search.DoSearchLExecute();
    TKthmaAllDeclF *found = kthmaFound();
    return found ? kthmaIds(*found->VQ) : QList<int>{-1};
}

void TestKthmaDeclLists::textCriteriaMatchWhatTheCardStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("found");
    // The typed text is compared without case or accents, and the street that goes on with " 12"
    // is found as well.
    QTest::newRow("lower case with accents") << u"οδός αθηνάς"_s << QList<int>{59501, 59502};
    // The star takes the first letter and the question mark exactly one, so the pattern fits
    // ΕΡΜΟΥ.
    QTest::newRow("wild card") << u"*ρμ?υ"_s << QList<int>{59503};
    // The quote is dropped from what was typed, so the remaining letters no longer fit the stored
    // Ο'ΝΕΙΛ. The next row shows the way to find it, with a question mark in the place of the
    // quote.
    QTest::newRow("a typed quote is left out") << u"ο'νειλ"_s << QList<int>{};
    QTest::newRow("one character for the quote") << u"ο?νειλ"_s << QList<int>{59504};
    // If the quote closed the literal, the condition '1'='1' would hold for every row and the laid
    // out declarations would all be listed. The empty result shows that the text remained one
    // street name.
    QTest::newRow("a quote cannot end the literal") << u"x' or '1'='1"_s << QList<int>{};
}

void TestKthmaDeclLists::textCriteriaMatchWhatTheCardStored()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, found);
    // Counted before and after, because a search must leave the number of declarations as it was,
    // whatever was typed.
    const int before = value(u"select count(*) from T_KTHMA_DECL"_s).toInt();
    TKthmaSelDeclF *window = kthmaSearch();
    QVERIFY(window);
    // Clearing comes before ticking; in the other order it would wipe the criterion under test.
    window->ClearAllLExecute();
    tick(*window, u"OdosOn"_s);
    window->Input<TOxalEdit>(u"OdosEd"_s)->setText(typed);
    QCOMPARE(kthmaOwn(search(*window)), found);
    QCOMPARE(value(u"select count(*) from T_KTHMA_DECL"_s).toInt(), before);
}

// The title date is one range over the three titles; the payment tick with
// its range finds what was printed within it.
void TestKthmaDeclLists::datesOfTitlesAndPayments()
{
    TKthmaSelDeclF *window = kthmaSearch();
    QVERIFY(window);
    window->ClearAllLExecute();
    tick(*window, u"KDE2_152_On"_s);
    auto *titles = window->Input<TOxalDateFromTo>(u"KDE2_152_ED"_s);
    // The range covers all of 2023. It takes 59505 by its third title of 2023-06-10, and 59506
    // stays out with its first title of 2020-01-01.
    titles->SetDateFrom(Oxal_EncodeDate(2023, 1, 1));
    titles->SetDateTo(Oxal_EncodeDate(2023, 12, 31));
    QCOMPARE(kthmaOwn(search(*window)), QList<int>{59505});
    window->ClearAllLExecute();
    tick(*window, u"PayOn"_s);
    // Index 1 asks for declarations whose payment form was printed. Within March 2024 that is
    // 59505, printed on the 5th, but not 59506, printed on 1 May.
    window->Input<TOxalComboBox>(u"PayCB"_s)->setCurrentIndex(1);
    tick(*window, u"PayDateOn"_s);
    auto *paid = window->Input<TOxalDateFromTo>(u"PayDate"_s);
    paid->SetDateFrom(Oxal_EncodeDate(2024, 3, 1));
    paid->SetDateTo(Oxal_EncodeDate(2024, 3, 31));
    QCOMPARE(kthmaOwn(search(*window)), QList<int>{59505});
    // Only the choice changes here, while both ticks and the range stay. A declaration not yet
    // printed has no print date that could lie in March, so nothing is found.
    window->Input<TOxalComboBox>(u"PayCB"_s)->setCurrentIndex(0);
    QCOMPARE(kthmaOwn(search(*window)), QList<int>{});
}

void TestKthmaDeclLists::branchTakesTheBranchesBelowIt()
{
    const auto branch = [this](const QString &name) {
        return value(u"select VC_ID from T_VARCATEG where VC_CATEG = 10302 and VC_PERIG = ?"_s, {name}).toInt();
    };
    // The read has no condition, so this is every declaration in the table. The comparisons below
    // hold as long as all of them belong under the branch of Larisa.
    const QList<int> ofTheCase = kthmaIds(*m_office.read(u"select KDE_ID from T_KTHMA_DECL"_s));
    TKthmaSelDeclF *window = kthmaSearch();
    QVERIFY(window);
    const auto byBranch = [&](int id) {
        window->ClearAllLExecute();
        // Stands in for the answer of the category window: the chosen id goes into the shared
        // array first, then CallBack is told which category was answered. The callback ticks the
        // branch criterion itself, which the check after it confirms.
        Appl_Info->Var_Arr[0] = id;
        window->CallBack(nullptr, TKthmaSelDeclF::CategoryAnswerBase + 10302, nullptr);
        // A failed check leaves only this lambda; the test function goes on with its next line.
        QVERIFY(window->Check(u"BranchOn"_s)->Checked());
    };
    // The bank stands above its branches, so choosing it has to find the declarations of the
    // branches below.
    byBranch(branch(u"Corvane Τράπεζα Α.Ε."_s));
    QCOMPARE(search(*window), ofTheCase);
    byBranch(branch(u"Κατάστημα Λάρισας"_s));
    QCOMPARE(search(*window), ofTheCase);
    // Another branch of the same bank finds nothing, so the search goes down the tree but not
    // sideways.
    byBranch(branch(u"Κατάστημα Βόλου"_s));
    QCOMPARE(search(*window), QList<int>{});
    m_office.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) "
                     "values (59590, 'Κλειστό Κατάστημα', '010900000000', 10302, '+')"_s);
    // The branch is chosen while its row exists and deleted before the search runs. The criterion
    // stays ticked with an id that has no row any more, and must then find nothing instead of
    // falling away and listing everything.
    byBranch(59590);
    m_office.execute(u"delete from T_VARCATEG where VC_ID = 59590"_s);
    QCOMPARE(search(*window), QList<int>{});
}

void TestKthmaDeclLists::demoBranchWithPendingCertificates()
{
    TKthmaSelDeclF *window = kthmaSearch();
    QVERIFY(window);
    window->ClearAllLExecute();
    Appl_Info->Var_Arr[0] =
        value(u"select VC_ID from T_VARCATEG where VC_CATEG = 10302 and VC_PERIG = 'Κατάστημα Λάρισας'"_s).toInt();
    window->CallBack(nullptr, TKthmaSelDeclF::CategoryAnswerBase + 10302, nullptr);
    tick(*window, u"PISTOPON"_s);
    window->Input<TOxalComboBox>(u"PISTOPCB"_s)->setCurrentIndex(0);
    QList<int> demo = search(*window);
    // The opposite cut to kthmaOwn: the declarations laid out by these tests go, and those of the
    // demo office remain.
    demo.removeIf([](int id) { return id >= 59500; });
    QCOMPARE(demo, (QList<int>{51003, 51004}));
}

void TestKthmaDeclLists::noCriterionListsEveryDeclarationInOneList()
{
    TKthmaSelDeclF *window = kthmaSearch();
    QVERIFY(window);
    window->ClearAllLExecute();
    // Read at this moment, not written as a fixed list, since the table grows as tests add rows.
    const QList<int> all = kthmaIds(*m_office.read(u"select KDE_ID from T_KTHMA_DECL"_s));
    QCOMPARE(search(*window), all);
    TKthmaAllDeclF *first = kthmaFound();
    QCOMPARE(first->BasCaption(), u"Δηλώσεις Κτηματολογίου"_s);
    tick(*window, u"OdosOn"_s);
    window->Input<TOxalEdit>(u"OdosEd"_s)->setText(u"ερμου"_s);
    QCOMPARE(kthmaOwn(search(*window)), QList<int>{59503});
    // The second search has to refill the window already open. The same pointer and a count of one
    // together rule out a second list.
    QCOMPARE(kthmaFound(), first);
    TOxalArrayOfForm lists;
    Get_OpenWindowsByKind(VellKind_KthmaFoundDecls, lists);
    QCOMPARE(lists.size(), 1);
}

void TestKthmaDeclLists::paymentFormsGetExactlyTheFound()
{
    QVariantList handed;
    TVell_PropertyRoutes &routes = m_desk.desk->info.Registry->Routes.Property;
    // Puts a recorder in place of the print form, so the call leaves its arguments in the local
    // list.
    Tavrion_RecordRoutes({&routes.Vell_ShowKthmaPayPrint},
                         [&handed](const QString &, const QVariantList &args) { handed = args; });
    TKthmaSelDeclF *window = kthmaSearch();
    QVERIFY(window);
    window->ClearAllLExecute();
    tick(*window, u"PayOn"_s);
    window->Input<TOxalComboBox>(u"PayCB"_s)->setCurrentIndex(1);
    const QList<int> found = search(*window);
    window->PayPrintLExecute();
    // The recorder refers to a local variable of this test, so it has to be off the route before
    // the test returns.
    routes.Vell_ShowKthmaPayPrint.Clear();
    // Had nothing been recorded, both values would read as 0 and fail against 2 and -1.
    QCOMPARE(handed.value(0).toInt(), 2);
    QCOMPARE(handed.value(1).toInt(), -1);
    QVERIFY(window->PaySql().startsWith(u"select KDE_ID from T_KTHMA_DECL"_s));
    // Running the statement offered to the payment forms has to give the same ids as the list on
    // screen, otherwise the forms would print other declarations than those shown.
    QCOMPARE(kthmaIds(*m_office.read(window->PaySql())), found);
    QVERIFY(found.contains(59505) && found.contains(59506) && !found.contains(59501));
}

void TestKthmaDeclLists::emptyListOpensNothing()
{
    TKthmaSelDeclF *window = kthmaSearch();
    QVERIFY(window);
    window->ClearAllLExecute();
    tick(*window, u"OdosOn"_s);
    window->Input<TOxalEdit>(u"OdosEd"_s)->setText(u"ΚΑΜΙΑ ΤΕΤΟΙΑ ΟΔΟΣ"_s);
    QCOMPARE(search(*window), QList<int>{});
    TKthmaAllDeclF *found = kthmaFound();
    // Counted after the search, so that only a message from the four actions could change it. On a
    // list without rows they do nothing and say nothing.
    const int messages = m_desk.messages->count();
    for (QAction *action : {found->EditCardL, found->CaseCardL, found->OpponentL, found->CaseActionsL})
        action->trigger();
    QCOMPARE(m_desk.messages->count(), messages);
    QVERIFY(!Find_WindowForm(VellKind_KthmaDecl, 0));
}

void TestKthmaDeclLists::criteriaComeBackButThePaymentTicks()
{
    TKthmaSelDeclF *window = kthmaSearch();
    QVERIFY(window);
    window->ClearAllLExecute();
    for (const QString &check : {u"OdosOn"_s, u"ReadyOn"_s, u"PayOn"_s, u"PayDateOn"_s, u"LastUserOn"_s})
        tick(*window, check);
    window->Input<TOxalEdit>(u"OdosEd"_s)->setText(u"ΕΡΜΟΥ"_s);
    window->Input<TOxalComboBox>(u"ReadyCB"_s)->setCurrentIndex(1);
    window->Input<TOxalComboBox>(u"PayCB"_s)->setCurrentIndex(1);
    window->UserUpdB->IntValue = 1;
    // Discarding the window is what puts the memory to the test: the next one is a new object, and
    // what it shows must have been kept outside the old one.
    Test_DiscardWindowsOfKinds({VellKind_KthmaSelDecl});
    window = kthmaSearch();
    QVERIFY(window);
    QVERIFY(window->Check(u"OdosOn"_s)->Checked());
    QCOMPARE(window->Input<TOxalEdit>(u"OdosEd"_s)->text(), u"ΕΡΜΟΥ"_s);
    QVERIFY(window->Check(u"ReadyOn"_s)->Checked());
    QCOMPARE(window->Input<TOxalComboBox>(u"ReadyCB"_s)->currentIndex(), 1);
    QCOMPARE(window->Input<TOxalComboBox>(u"PayCB"_s)->currentIndex(), 1);
    // The choice of the payment list comes back but not its tick, so a reopened search is not
    // narrowed by payments until the user asks for it again.
    QVERIFY(!window->Check(u"PayOn"_s)->Checked());
    QVERIFY(!window->Check(u"PayDateOn"_s)->Checked());
    QVERIFY(window->Check(u"LastUserOn"_s)->Checked());
    QCOMPARE(window->UserUpdB->IntValue, 1);
}

void TestKthmaDeclLists::declarationsOfOneCase()
{
    const int caseId = demoCase();
    // Opens the list through the registered route, while the later calls use the function
    // directly. Both lead to the one window kept under the id of the case.
    m_desk.desk->info.Registry->Routes.Property.Vell_ShowCaseKthmaDecls.Run(u"Δηλώσεις"_s, caseId);
    auto *list = qobject_cast<TKthmaACaseDeclsF *>(Find_WindowForm(VellKind_KthmaCaseDecls, caseId));
    QVERIFY(list);
    QCOMPARE(list->BasCaption(), u"Σύνταξη Δηλώσεων Κτηματολογίου Υπόθεσης: [%1] (Ε-303/2026 CV-2026-001)"_s.arg(caseId));
    QVERIFY(list->Header->GetFullHTMLText().contains(u"ID Υπόθεσης:  <B>%1 </B>"_s.arg(caseId)));
    QVERIFY(list->Header->GetFullHTMLText().contains(u"Αναστασίου Θεόδωρος"_s));
    const QList<int> before = kthmaIds(*list->VQ);
    QVERIFY(before.contains(51001) && before.contains(51002));
    QCOMPARE(list->Readings(), 1);
    // Added behind the back of the open list, with nothing but its keys.
    insertDecl(59507, QString(), {});
    Vell_ShowCaseKthmaDecls(caseId);
    // Showing the same case again does not read anew, so the count stays at 1 and the new
    // declaration is missing until the reload action is triggered.
    QCOMPARE(list->Readings(), 1);
    QVERIFY(!kthmaIds(*list->VQ).contains(59507));
    list->ReloadL->trigger();
    QVERIFY(kthmaIds(*list->VQ).contains(59507));
    // Zero stands for no case. It gets a window of its own under key 0, with placeholder texts in
    // header and caption, and its actions, the new declaration among them, stay silent.
    Vell_ShowCaseKthmaDecls(0);
    auto *none = qobject_cast<TKthmaACaseDeclsF *>(Find_WindowForm(VellKind_KthmaCaseDecls, 0));
    QVERIFY(none);
    QVERIFY(none->Header->GetFullHTMLText().contains(u"Δεν έχει Επιλεγεί Υπόθεση"_s));
    QCOMPARE(none->BasCaption(), u"Σύνταξη Δηλώσεων Κτηματολογίου Υπόθεσης: [Μη Ορισθείσα] ( )"_s);
    const int messages = m_desk.messages->count();
    none->EditCardL->trigger();
    none->CaseCardL->trigger();
    none->NewDeclL->trigger();
    QCOMPARE(m_desk.messages->count(), messages);
}

QTEST_MAIN(TestKthmaDeclLists)
#include "tst_KthmaDeclLists.moc"
