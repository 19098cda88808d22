// The four merge windows on the offscreen platform against a real server of
// the demo office: the checks and the two questions that stop a merge, the
// customers merged with their cases and case persons, the demo's duplicate
// customer, court and action type, users merged in one transaction that a
// failure takes back whole, the users who always stay, the searches with
// their bound values and their limits, a secretary refused by the database,
// and a reference column that a later table adds.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_MergeDoyDikastF.h>
#include <Vell_MergeEnF.h>
#include <Vell_MergePeF.h>
#include <Vell_MergeTools.h>
#include <Vell_MergeYpothF.h>
#include <Vell_SetupAdmin.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The test's own customers, named after the order they take in the list.
constexpr int MgCustomer12 = 91012;
// Other tests take further ids by adding hundreds to these constants, for example MgCustomer12 +
// 500 = 91512. Since several tests leave their customers behind, a new test needs an offset of its
// own, or its insert meets an existing SY_ID.
constexpr int MgCustomer40 = 91040;
constexpr int MgCustomer7 = 91007;
// Cases 91100 and 91101 serve the customers' merge, 91110 the users' merge and 91120 to 91122 the
// cases' merge.
constexpr int MgFirstCase = 91100;
// Users 9101 to 9103 are merged in one test, and 9106 and 9107 belong to the test of the users who
// stay. User 9103 survives the first one, so its id cannot be inserted again later in the run.
constexpr int MgFirstUser = 9101;
constexpr int MgAthensCourt = 1; // "Πρωτοδικείο Αθηνών"
constexpr int MgTelephone = 1007; // "Τηλεφωνική επικοινωνία"
const QString MgTooFew = u"Απαιτείται η επιλογή τουλάχιστον 2 Εγγραφών!"_s;

} // namespace

// One server and one desk serve the whole run, while windows and recorded messages last for one
// test or data row. Qt Test calls the slots in the order of declaration, and the database keeps
// what a test does not delete. The order therefore matters: listWithoutAMergeSendsNothing inserts
// and removes the three customers that customersMergeIntoTheSelected inserts again, and the latter
// leaves 91040 in T_SYNALL.
class TestMerges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listWithoutAMergeSendsNothing_data();
    void listWithoutAMergeSendsNothing();
    void eachKindCallsItsProcedure_data();
    void eachKindCallsItsProcedure();
    void customersMergeIntoTheSelected();
    void demoCustomerTwiceBecomesOne();
    void searchesBindWhatIsTyped_data();
    void searchesBindWhatIsTyped();
    void usersMergeInOneTransaction();
    void usersWhoAlwaysStay_data();
    void usersWhoAlwaysStay();
    void demoCourtTwiceBecomesOne();
    void eachPlaceKindMovesItsReferences_data();
    void eachPlaceKindMovesItsReferences();
    void windowWorksByKeyboardAndMouse();
    void mergeEndsWithWordAndTheListReadAgain();
    void caseSearchLimits();
    void casesMergeWithTheirPersons();
    void actionTypeOfAPeriod();
    void secretaryIsRefusedByTheDatabase();
    void laterTableIsMovedToo();

private:
    // Form has to offer a static WindowKind and be a QObject class with Q_OBJECT, because the form
    // is looked up by the one and cast by the other.
    template <class Form> Form *open(void (*route)());
    TMergePeF *customersWindow(const QList<int> &ids);
    int count(const QString &sql, const QVariantList &params = {});
    void addCustomer(int id, const QString &lastName);
    void addCase(int id, int customer, const QString &fileCode);
    void addUser(int id, const QString &name);
    void answerYesTwice();

    // Declared before the desk, which is built from it: members are destroyed in reverse order, so
    // the desk goes while the office still exists.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Replaced for each test and data row, so that message counts and positions such as
    // messages().at(0) refer to the current row alone.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestMerges::initTestCase()
{
    // Set before the desk and any window exist, because a default locale is taken over by the
    // QLocale objects constructed after it.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    // The administrator: the users' merge needs the right to delete users.
    QVERIFY(m_desk->open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()));
    Vell_SetupAdmin(*m_desk->info.Registry);
}

// Qt Test runs this before each data row too, not just once for each test function.
void TestMerges::init()
{
    Init_GlWindArray();
    // secretaryIsRefusedByTheDatabase brings in a second workstation and returns at its first
    // failed check, possibly before it switches back. Making the desk current here keeps such a
    // failure out of the next test.
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestMerges::cleanup()
{
    // Runs after a failed test as well. The kinds of all four windows are named, so a test need
    // not say which it opened, and the windows go while the recorder still exists to take a
    // message.
    Test_DiscardWindowsOfKinds({TMergePeF::WindowKind, TMergeDoyDikastF::WindowKind, TMergeYpothF::WindowKind,
                                TMergeEnF::WindowKind});
    m_messages.reset();
}

template <class Form> Form *TestMerges::open(void (*route)())
{
    // The window is shown by the same route function that the application registers for it, then
    // found by its kind and the number 0. The result is null if what is found is not a Form.
    route();
    return qobject_cast<Form *>(Find_WindowForm(Form::WindowKind, 0));
}

// The customers window with the customers in the list, in that order, the
// first one selected.
TMergePeF *TestMerges::customersWindow(const QList<int> &ids)
{
    auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
    // Kind 1 is what addCustomer writes to SY_KIND. The kind is set explicitly because the window
    // remembers the last one used between openings.
    window->SetPersonKind(1);
    for (int id : ids) {
        window->IDEd->setText(QString::number(id));
        // The search by ID leaves the found customer as the current row, which the next call takes
        // into the list. A refused search adds nothing, so a caller that depends on the number of
        // entries compares the list's count itself.
        if (window->Get_Synall(true))
            window->AddCurrentPerson();
    }
    return window;
}

int TestMerges::count(const QString &sql, const QVariantList &params)
{
    // Gives the first column of the first row, so it reads single values such as an id or YP_USER
    // as well as counts. Without a row the result is -1, which no count(*) can give; that is why
    // callers check a looked-up id with > 0.
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.first().first().toInt();
}

void TestMerges::addCustomer(int id, const QString &lastName)
{
    // The last name is bound twice: once for SY_LNAME and once for the search form of the whole
    // name. With "Διπλός" the server's F_SEARCH_FORM gets "Διπλός Δοκιμή", the same order of names
    // as in the merge list.
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SNAME) "
                     "values (?, 1, '+', ?, 'Δοκιμή', F_SEARCH_FORM(? || ' Δοκιμή'))"_s, {id, lastName, lastName});
}

// A case of the customer with its customer row and one action.
void TestMerges::addCase(int id, int customer, const QString &fileCode)
{
    // The handler is user 1 and the other parties are 0. A test that needs another handler updates
    // YP_USER afterwards, as usersMergeInOneTransaction does.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ADIK, YP_EDIK, YP_USER, YP_DIKAST, YP_ARC1, "
                     "YP_ARC2, YP_THEMA, YP_BEGDATE) values (?, ?, 0, 0, 0, 1, 0, ?, '', 'Δοκιμή', current_date)"_s,
                     {id, customer, fileCode});
    m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                     "values (gen_id(GEN_CRY_ID, 1), ?, ?, 1, '+')"_s, {id, customer});
    // The action has the type MgTelephone and today's date. In actionTypeOfAPeriod that type is
    // the one merged into, so actions left over from here do not disturb its counts, which concern
    // the other type.
    m_office.execute(u"insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS) "
                     "values (gen_id(GEN_ENERG_ID, 1), 1, 1, ?, ?, 1, current_date, '+')"_s, {MgTelephone, id});
}

void TestMerges::addUser(int id, const QString &name)
{
    // The role is looked up by its name, so the test does not depend on its number. USR_DIAKR is
    // made from the id, for example "m9101", and so differs between the test's users.
    m_office.execute(u"insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_ACT, USR_USER_INS, "
                     "USR_USER_UPD) values (?, ?, ?, (select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι'), "
                     "?, '+', 1, 1)"_s, {id, name, name.toUpper(), u"m%1"_s.arg(id)});
}

void TestMerges::answerYesTwice()
{
    // Answers are button numbers counted from 1: the questions offer "Ά&κυρο" and then "&Ναί", so
    // 2 is yes. Both answers have to be queued before the merge starts, since it asks its two
    // questions within the one call.
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
}

void TestMerges::listWithoutAMergeSendsNothing_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("removeDestination");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("message");
    const QList<int> three{MgCustomer40, MgCustomer12, MgCustomer7};
    QTest::newRow("one entry") << QList<int>{MgCustomer12} << false << QList<int>{} << MgTooFew;
    // Three entries less the removed one leave two, enough for the check on the number of entries.
    // The merge is therefore stopped by the next check, the one for a destination.
    QTest::newRow("the destination removed") << three << true << QList<int>{}
                                             << u"Δεν έχετε επιλέξει από τον Κατάλογο<br>των προς Συγχώνευση Εγγραφών "
                                                "αυτή ΣΤΗΝ ΟΠΟΙΑθα συγχωνευθούν οι υπόλοιπες...<br>Επιλέγξτε και "
                                                "ξαναδοκιμάστε."_s;
    // Esc answers as "Ά&κυρο" does: the first button.
    QTest::newRow("cancel or Esc at the first question") << three << false << QList<int>{1} << QString();
    // The answers 2 and 1 show that agreeing to the first question alone sends nothing.
    QTest::newRow("yes, then cancel or Esc at the second") << three << false << QList<int>{2, 1} << QString();
}

void TestMerges::listWithoutAMergeSendsNothing()
{
    QFETCH(QList<int>, ids);
    QFETCH(bool, removeDestination);
    QFETCH(QList<int>, answers);
    QFETCH(QString, message);
    for (int id : {MgCustomer12, MgCustomer40, MgCustomer7})
        addCustomer(id, u"Ακύρωση"_s);
    // The guard also runs when a failed check returns early. The next data row inserts the same
    // three ids, so customers left behind would make it fail as well.
    const auto drop = qScopeGuard([this] { m_office.execute(u"delete from T_SYNALL where SY_ID in (?, ?, ?)"_s,
                                                            {MgCustomer12, MgCustomer40, MgCustomer7}); });
    TMergePeF *window = customersWindow(ids);
    QCOMPARE(window->MergeList->count(), ids.size());
    // The first entry added becomes the destination by itself, without a call that selects it.
    QCOMPARE(window->MergeList->DestinationID(), ids.first());
    if (removeDestination)
        window->MergeList->RemoveSelected();
    // Counted after the removal, 2 instead of 3 in that row, so that the later comparison shows
    // what the refused merge did to the list and not what the test did.
    const int entries = window->MergeList->count();
    for (int answer : answers)
        m_messages->queueAnswer(answer);
    QVERIFY(!window->MergeBClick());
    // Without queued answers one of the checks speaks, with one message. Otherwise there is a
    // message for each answered question: {1} gives one and {2, 1} gives two.
    QCOMPARE(m_messages->count(), answers.isEmpty() ? 1 : answers.size());
    if (!message.isEmpty()) {
        QCOMPARE(m_messages->last().text, message);
    } else {
        QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
        // escButton counts from 1 like the answers, so 1 is the cancel button. This is what lets
        // the two data rows stand for Esc as well.
        QCOMPARE(m_messages->last().escButton, 1);
    }
    QCOMPARE(window->MergeList->count(), entries);
    QCOMPARE(count(u"select count(*) from T_SYNALL where SY_ID in (?, ?, ?)"_s, {MgCustomer12, MgCustomer40, MgCustomer7}),
             3);
}

void TestMerges::eachKindCallsItsProcedure_data()
{
    // The numbers are the window's person kinds. Each row pairs one with the procedure its merge
    // must call, so a kind wired to another kind's procedure shows up here.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("procedure");
    QTest::newRow("customers") << 1 << u"SP_MERGE_CUST"_s;
    QTest::newRow("opponents") << 2 << u"SP_MERGE_ANTI"_s;
    QTest::newRow("bailiffs") << 64 << u"SP_MERGE_DEP"_s;
    QTest::newRow("external lawyers") << 16 << u"SP_MERGE_EDIK"_s;
    QTest::newRow("opponents' lawyers") << 8 << u"SP_MERGE_ADIK"_s;
    QTest::newRow("notaries") << 32 << u"SP_MERGE_SYMB"_s;
}

void TestMerges::eachKindCallsItsProcedure()
{
    QFETCH(int, kind);
    QFETCH(QString, procedure);
    auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
    window->SetPersonKind(kind);
    QCOMPARE(window->PersonKind(), kind);
    // The entries go straight into the list, and the batch is built but not sent, so no such
    // persons need to exist. Of 5, 3 and 8 the first is the destination, and the others keep their
    // order as the one string '3,8'.
    for (int id : {5, 3, 8})
        window->MergeList->AddEntry(id, QString::number(id));
    QCOMPARE(window->PersonsBatch(), (QStringList{u"!execute procedure %1('3,8', 5, %2);"_s.arg(procedure)
                                                      .arg(m_desk->client.user.User_id)}));
}

// 12, 40 and 7 in that order, 40 the one that stays: one call with the
// other two in list order; their cases and case rows name 40, a case that
// named 12 and 40 names 40 once, and 12 and 7 are gone.
void TestMerges::customersMergeIntoTheSelected()
{
    addCustomer(MgCustomer12, u"Διπλός"_s);
    addCustomer(MgCustomer40, u"Διπλός"_s);
    addCustomer(MgCustomer7, u"Διπλός"_s);
    addCase(MgFirstCase, MgCustomer12, u"ΣΓ-1"_s);
    addCase(MgFirstCase + 1, MgCustomer7, u"ΣΓ-2"_s);
    // Case 91100 now names both 12 and 40. Simply rewriting 12 to 40 would leave two rows for the
    // same person, which the count of 1 below rules out.
    m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                     "values (gen_id(GEN_CRY_ID, 1), ?, ?, 1, '+')"_s, {MgFirstCase, MgCustomer40});
    // A telephone of customer 7 shows that references outside the cases move too.
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL) values (gen_id(GEN_CTE_ID, 1), ?, '2100000007')"_s,
                     {MgCustomer7});
    TMergePeF *window = customersWindow({MgCustomer12, MgCustomer40, MgCustomer7});
    // The current row decides the destination, not the order of adding: row 1 is customer 40,
    // although 12 was added first.
    window->MergeList->setCurrentRow(1);
    // The id is padded to nine digits here; the users' and places' lists pad to five.
    QCOMPARE(window->MergeList->item(0)->text(), u"000091012  Διπλός Δοκιμή"_s);
    QCOMPARE(window->PersonsBatch(), (QStringList{u"!execute procedure SP_MERGE_CUST('%1,%2', %3, %4);"_s
                                                      .arg(MgCustomer12).arg(MgCustomer7).arg(MgCustomer40)
                                                      .arg(m_desk->client.user.User_id)}));
    answerYesTwice();
    QVERIFY2(window->MergeBClick(), qPrintable(m_messages->last().text));
    // The first question counts all 3 entries, then lists the 2 that will disappear, then the one
    // that stays. The second question repeats this whole text at its end, which the check on
    // message 1 relies on.
    const QString first = m_messages->messages().at(0).text;
    QVERIFY2(first.startsWith(u"Έχετε επιλέξει 3 Εγγραφές προς Συγχώνευση<br>Οι εξής 2 εγγραφές<br>  000091012  Διπλός Δοκιμή<br>  000091007"_s),
             qPrintable(first));
    QVERIFY(first.contains(u"<br>θα συγχωνευθούν στήν:<br><b>  000091040  Διπλός Δοκιμή</b>"_s));
    QVERIFY(first.endsWith(u"</b><br>της οποίας τα Ατομικά Στοιχεία θα κρατηθούν.<br><br>Θα προχωρήσετε;"_s));
    QVERIFY(m_messages->messages().at(1).text.endsWith(u"<br><br>"_s + first));
    QCOMPARE(window->MergeList->count(), 0);
    // A finished merge must leave the list usable for the next one, not just empty.
    QVERIFY(window->MergeList->isEnabled());
    QCOMPARE(count(u"select count(*) from T_SYNALL where SY_ID in (?, ?)"_s, {MgCustomer12, MgCustomer7}), 0);
    QCOMPARE(count(u"select count(*) from T_YPOTHES where YP_ID in (?, ?) and YP_CUST = ?"_s,
                   {MgFirstCase, MgFirstCase + 1, MgCustomer40}), 2);
    QCOMPARE(count(u"select count(*) from T_CROSSYP where CRY_YP = ? and CRY_KIND = 1"_s, {MgFirstCase}), 1);
    // One row for each of the two cases: the moved row of 91101 and the single remaining row of
    // 91100.
    QCOMPARE(count(u"select count(*) from T_CROSSYP where CRY_YP in (?, ?) and CRY_PERSON = ?"_s,
                   {MgFirstCase, MgFirstCase + 1, MgCustomer40}), 2);
    // addCase gave each case one action. Both must still be there, since merging customers moves
    // cases without touching their contents.
    QCOMPARE(count(u"select count(*) from T_ENERG where EN_YPOTH in (?, ?)"_s, {MgFirstCase, MgFirstCase + 1}), 2);
    QCOMPARE(count(u"select CTE_SYNALL from T_COLL_TELS where CTE_TEL = '2100000007'"_s), MgCustomer40);
}

void TestMerges::demoCustomerTwiceBecomesOne()
{
    // The demo has two customers of this name, and the duplicate is the one with an empty SY_AFM.
    // If the demo data lacked it, count would give -1 and the next check would stop the test.
    const int duplicate = count(u"select SY_ID from T_SYNALL where SY_KIND = 1 and SY_LNAME = 'Παπαδόπουλος' "
                                "and SY_AFM is null"_s);
    QVERIFY(duplicate > 0);
    auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
    window->SetPersonKind(1);
    // Lower case and only the start of the first name: the search has to find both records from a
    // partial name.
    window->NameEd->setText(u"παπαδόπουλος νικ"_s);
    QVERIFY(window->Get_Synall(false));
    QCOMPARE(window->SynQ->recordCount(), 2);
    // The column with the number of cases belongs to the detailed result, which the window's
    // SynDetailCB switches.
    QVERIFY(window->SynQ->findField(u"#Νο Υποθέσεων"_s));
    // The demo's own record first, so that it is the one that stays.
    for (int id : {1, duplicate}) {
        QVERIFY(window->SynQ->locate(u"SY_ID"_s, id));
        window->AddCurrentPerson();
    }
    // The duplicate is still the current row, so this adds it a second time. The list must stay at
    // 2 entries, otherwise its id would appear twice in the call.
    window->AddCurrentPerson();
    QCOMPARE(window->MergeList->count(), 2);
    QCOMPARE(window->MergeList->DestinationID(), 1);
    // The cases of both records are added up before the merge. Afterwards customer 1 alone must
    // have that many, so none was lost or left with the duplicate.
    const int cases = count(u"select count(*) from T_YPOTHES where YP_CUST in (1, ?)"_s, {duplicate});
    answerYesTwice();
    QVERIFY2(window->MergeBClick(), qPrintable(m_messages->last().text));
    QCOMPARE(count(u"select count(*) from T_SYNALL where SY_ID = ?"_s, {duplicate}), 0);
    QCOMPARE(count(u"select count(*) from T_YPOTHES where YP_CUST = 1"_s), cases);
    QCOMPARE(count(u"select YP_CUST from T_YPOTHES where YP_ARC1 = 'Α-440/2026'"_s), 1);
    QCOMPARE(count(u"select count(*) from T_SYNALL where SY_AFM = '045123787'"_s), 1);
}

void TestMerges::searchesBindWhatIsTyped_data()
{
    QTest::addColumn<bool>("byID");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    // A value of -1 for rows means that the search is refused with this message before anything is
    // read; 0 or more is the size of an opened result.
    QTest::addColumn<QString>("message");
    QTest::newRow("not an ID") << true << u"12a"_s << -1 << u"Το 12a δεν είναι αριθμητικό ID όπως απαιτείται!"_s;
    // 91512 is MgCustomer12 + 500, the customer the test adds. The spaces around it must not make
    // the text count as non-numeric.
    QTest::newRow("an ID") << true << u" 91512 "_s << 1 << QString();
    // With the apostrophe dropped the search runs for "obr", which is not part of "O'Brien", so
    // the result is open but empty. The next row finds the same customer with ? in the place of
    // that character.
    QTest::newRow("a typed apostrophe is left out") << false << u"o'br"_s << 0 << QString();
    QTest::newRow("one character for the apostrophe") << false << u"o?br"_s << 1 << QString();
    // If the text became part of the statement, "or 1=1" would match every customer. As a bound
    // value it is just a name that nobody has, hence 0 rows.
    QTest::newRow("a quote that would end the literal") << false << u"x' or 1=1 --"_s << 0 << QString();
}

void TestMerges::searchesBindWhatIsTyped()
{
    QFETCH(bool, byID);
    QFETCH(QString, typed);
    QFETCH(int, rows);
    QFETCH(QString, message);
    addCustomer(MgCustomer12 + 500, u"O'Brien"_s);
    const auto drop = qScopeGuard([this] { m_office.execute(u"delete from T_SYNALL where SY_ID = ?"_s, {MgCustomer12 + 500}); });
    auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
    window->SetPersonKind(1);
    (byID ? window->IDEd : window->NameEd)->setText(typed);
    // A search without hits still succeeds. Only a refused one returns false, and then the query
    // must stay closed.
    QCOMPARE(window->Get_Synall(byID), rows >= 0);
    QCOMPARE(window->SynQ->isActive(), rows >= 0);
    if (rows >= 0)
        QCOMPARE(window->SynQ->recordCount(), rows);
    QCOMPARE(m_messages->count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_messages->last().text, message);
}

// Three users give two calls in one batch: a failure of the second keeps
// the first user too, and the list; without it both go into the third,
// with their cases' handler rows and their own rights.
void TestMerges::usersMergeInOneTransaction()
{
    for (int i = 0; i < 3; ++i)
        addUser(MgFirstUser + i, u"Χειριστής Συγχώνευσης %1"_s.arg(i));
    addCustomer(MgCustomer12 + 400, u"Χειριστή"_s);
    addCase(MgFirstCase + 10, MgCustomer12 + 400, u"ΣΧ-1"_s);
    // addCase makes user 1 the handler, so the case is given to the first user here; otherwise the
    // merge would have no case to move.
    m_office.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {MgFirstUser, MgFirstCase + 10});
    // The first and the third user both have a handler row (CRY_KIND 512) in the same case. After
    // the merge these would name the same person twice, and one must remain.
    for (int user : {MgFirstUser, MgFirstUser + 2})
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                         "values (gen_id(GEN_CRY_ID, 1), ?, ?, 512, '+')"_s, {MgFirstCase + 10, user});
    // A right of the second user, who is merged away. It has to disappear with its owner, as the
    // count of 0 at the end demands.
    m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, "
                     "USE_I_UPDATE, USE_I_DELETE) values (0, ?, 1, 1, 0, 0, 0)"_s, {MgFirstUser + 1});
    auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
    window->Pages->setCurrentIndex(TMergePeF::UsersPage);
    QVERIFY(window->ReadUsers());
    QVERIFY(window->UsersQ->findField(u"# Ενεργειών"_s));
    // The third user is added first and so becomes the destination. The other two follow in the
    // order in which their calls are expected.
    for (int user : {MgFirstUser + 2, MgFirstUser, MgFirstUser + 1}) {
        QVERIFY(window->UsersQ->locate(u"USR_ID"_s, user));
        window->AddCurrentUser();
    }
    QCOMPARE(window->MergeList->item(0)->text(), u"0%1  Χειριστής Συγχώνευσης 2"_s.arg(MgFirstUser + 2));
    const int me = m_desk->client.user.User_id;
    // Unlike the customers' merge, which sends one call with a list, this gives one call for each
    // user merged away: 9101 into 9103, then 9102 into 9103. That is why a failure can fall
    // between two calls.
    QCOMPARE(window->UsersBatch(),
             (QStringList{u"!execute procedure SP_MERGE_USER('%1', %2, %3);"_s.arg(MgFirstUser).arg(MgFirstUser + 2).arg(me),
                          u"!execute procedure SP_MERGE_USER('%1', %2, %3);"_s.arg(MgFirstUser + 1).arg(MgFirstUser + 2)
                              .arg(me)}));
    m_office.execute(u"create exception E_TEST_MERGE 'Ο χειριστής κρατείται από τη δοκιμή'"_s);
    // The trigger refuses to delete the second user only, so the first call gets through before
    // the batch fails. The id is written into the text because a trigger's definition takes no
    // bound parameters.
    m_office.execute(u"create trigger TRG_TEST_MERGE for T_USERS active before delete position 9 as "
                     "begin if (old.USR_ID = %1) then exception E_TEST_MERGE; end"_s.arg(MgFirstUser + 1));
    m_office.execute(u"grant usage on exception E_TEST_MERGE to trigger TRG_TEST_MERGE"_s);
    {
        // The guard ends with this block, before the second attempt, which can then succeed. The
        // trigger is dropped before the exception because it uses it.
        const auto drop = qScopeGuard([this] {
            m_office.execute(u"drop trigger TRG_TEST_MERGE"_s);
            m_office.execute(u"drop exception E_TEST_MERGE"_s);
        });
        answerYesTwice();
        QVERIFY(!window->MergeBClick());
        QVERIFY2(m_messages->last().text.contains(u"Ο χειριστής κρατείται από τη δοκιμή"_s),
                 qPrintable(m_messages->last().text));
        QCOMPARE(window->MergeList->count(), 3);
        QVERIFY(window->MergeList->isEnabled());
        QCOMPARE(count(u"select count(*) from T_USERS where USR_ID between ? and ?"_s, {MgFirstUser, MgFirstUser + 2}), 3);
        // The first call had succeeded by itself and would have given the case to the third user.
        // Finding the first user here shows that it was taken back together with the failed one.
        QCOMPARE(count(u"select YP_USER from T_YPOTHES where YP_ID = ?"_s, {MgFirstCase + 10}), MgFirstUser);
    }
    // The list kept its three entries and its destination, so the same merge is repeated without
    // choosing the users again.
    answerYesTwice();
    QVERIFY2(window->MergeBClick(), qPrintable(m_messages->last().text));
    QCOMPARE(count(u"select count(*) from T_USERS where USR_ID between ? and ?"_s, {MgFirstUser, MgFirstUser + 2}), 1);
    QCOMPARE(count(u"select YP_USER from T_YPOTHES where YP_ID = ?"_s, {MgFirstCase + 10}), MgFirstUser + 2);
    QCOMPARE(count(u"select count(*) from T_CROSSYP where CRY_YP = ? and CRY_KIND = 512"_s, {MgFirstCase + 10}), 1);
    QCOMPARE(count(u"select count(*) from T_USER_SELECTIONS where USE_USER_ID = ?"_s, {MgFirstUser + 1}), 0);
    // Users also have records of kind 512 in T_SYNALL, tied to them by SY_SERIALID. Those of the
    // merged users must not outlive them.
    QCOMPARE(count(u"select count(*) from T_SYNALL where SY_KIND = 512 and SY_SERIALID in (?, ?)"_s,
                   {MgFirstUser, MgFirstUser + 1}), 0);
    m_office.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {MgFirstCase + 10});
}

void TestMerges::usersWhoAlwaysStay_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("fromTheWindow");
    QTest::newRow("user 1") << 1 << true;
    // User 9107 is both the one to be merged and the sender, which the window cannot show here
    // because its own user is user 1. This row therefore calls the procedure directly.
    QTest::newRow("the user who merges") << MgFirstUser + 6 << false;
}

// Refused by the procedure, whoever sends the call: the window's own user
// is user 1 here, the other call names its sender as the merging user.
void TestMerges::usersWhoAlwaysStay()
{
    QFETCH(int, source);
    QFETCH(bool, fromTheWindow);
    for (int user : {MgFirstUser + 5, MgFirstUser + 6})
        addUser(user, u"Χειριστής Παραμονής %1"_s.arg(user));
    const auto drop = qScopeGuard([this] {
        m_office.execute(u"delete from T_USERS where USR_ID in (?, ?)"_s, {MgFirstUser + 5, MgFirstUser + 6});
    });
    const int users = count(u"select count(*) from T_USERS"_s);
    const QString refusal = u"Ο χειριστής %1 δεν μπορεί να συγχωνευθεί σε άλλον"_s.arg(source);
    if (fromTheWindow) {
        auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
        window->Pages->setCurrentIndex(TMergePeF::UsersPage);
        QVERIFY(window->ReadUsers());
        // User 9106 is added first and is the destination, which leaves user 1 as the one to be
        // merged away.
        for (int user : {MgFirstUser + 5, source}) {
            QVERIFY(window->UsersQ->locate(u"USR_ID"_s, user));
            window->AddCurrentUser();
        }
        answerYesTwice();
        QVERIFY(!window->MergeBClick());
        QVERIFY2(m_messages->last().text.contains(refusal), qPrintable(m_messages->last().text));
        QCOMPARE(window->MergeList->count(), 2);
    } else {
        QString error;
        try {
            // The source goes in as text, since the procedure takes a quoted list of ids. The last
            // parameter names the merging user, and here it equals the source. If nothing were
            // thrown, error would stay empty and the check below would fail.
            m_office.execute(u"execute procedure SP_MERGE_USER(?, ?, ?)"_s,
                             {QString::number(source), MgFirstUser + 5, source});
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
        }
        QVERIFY2(error.contains(refusal), qPrintable(error));
    }
    // The total is compared, and not just the two users, so the refused call may not have removed
    // anyone.
    QCOMPARE(count(u"select count(*) from T_USERS"_s), users);
}

void TestMerges::demoCourtTwiceBecomesOne()
{
    const int duplicate = count(u"select MPL_ID from T_MPL where MPL_NAME = 'ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ'"_s);
    QVERIFY(duplicate > 0);
    const int demoCase = count(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-440/2026'"_s);
    // The actions of the demo case are put on the duplicate, so that the merge has references in
    // T_ENERG to move as well as the one in T_YPOTHES.
    m_office.execute(u"update T_ENERG set EN_DIKAST = ? where EN_YPOTH = ?"_s, {duplicate, demoCase});
    auto *window = open<TMergeDoyDikastF>(&Vell_ShowMergeDoyDikast);
    window->SetPlaceKind(TMergeDoyDikastF::Courts);
    QVERIFY(window->Read_MPL());
    QVERIFY(window->MplQ->findField(u"# Ενεργειών"_s));
    for (int id : {MgAthensCourt, duplicate}) {
        QVERIFY(window->MplQ->locate(u"MPL_ID"_s, id));
        window->AddCurrentPlace();
    }
    QCOMPARE(window->MergeList->item(0)->text(), u"00001  Πρωτοδικείο Αθηνών"_s);
    // Here the source is passed as a plain number, not as a quoted list as for persons and users.
    QCOMPARE(window->PlacesBatch(), (QStringList{u"!execute procedure SP_MERGE_DIKAST(%1, 1, %2);"_s.arg(duplicate)
                                                     .arg(m_desk->client.user.User_id)}));
    answerYesTwice();
    QVERIFY(window->Do_Merge_MPL());
    QVERIFY(m_messages->messages().at(0).text.startsWith(u"Έχετε επιλέξει 2 Εγγραφές Δικαστηρίων προς Συγχώνευση"_s));
    // The choice of the kind of place must be open again once the merge is over.
    QVERIFY(window->KindCB->isEnabled());
    QCOMPARE(count(u"select count(*) from T_MPL where MPL_ID = ?"_s, {duplicate}), 0);
    QCOMPARE(count(u"select YP_DIKAST from T_YPOTHES where YP_ID = ?"_s, {demoCase}), MgAthensCourt);
    // An action without a court would not be counted, since a comparison with null is not true.
    // The update above gave each action of the case a court, so 0 means that all of them moved.
    QCOMPARE(count(u"select count(*) from T_ENERG where EN_YPOTH = ? and EN_DIKAST <> 1"_s, {demoCase}), 0);
}

void TestMerges::eachPlaceKindMovesItsReferences_data()
{
    // kind is the window's own number for a kind of place, while mplKind is the value stored in
    // MPL_KIND. The reference statement has one placeholder, for the id of the place it names, and
    // uses the fixed key 91900 that the test reads and deletes.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mplKind");
    QTest::addColumn<QString>("kindWord");
    QTest::addColumn<QString>("reference");
    QTest::newRow("tax offices") << int(TMergeDoyDikastF::TaxOffices) << 2 << u"Δ.Ο.Υ."_s
                                 << u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_DOY) "
                                    "values (91900, 1, 'Φορολογούμενος', '', ?)"_s;
    QTest::newRow("land registries") << int(TMergeDoyDikastF::LandRegistries) << 4 << u"Υποθηκοφυλακείων"_s
                                     << u"insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_LANDREG) "
                                        "values (91900, 1, ?)"_s;
}

// Two places of the kind made for the test, the first named by a person or
// a property: the merge into the second moves it there.
void TestMerges::eachPlaceKindMovesItsReferences()
{
    QFETCH(int, kind);
    QFETCH(int, mplKind);
    QFETCH(QString, kindWord);
    QFETCH(QString, reference);
    for (int id : {91901, 91902})
        m_office.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_SNAME) values (?, ?, ?, ?)"_s,
                         {id, mplKind, u"Διπλό %1"_s.arg(id), u"ΔΙΠΛΟ %1"_s.arg(id)});
    m_office.execute(reference, {91901});
    // The table, key and column must match the data row's insert statement. Only mplKind 2 is told
    // apart and everything else is read as a property, so a further kind of place needs its own
    // names here.
    const QString table = mplKind == 2 ? u"T_SYNALL"_s : u"T_PROPERTIES"_s;
    const QString key = mplKind == 2 ? u"SY_ID"_s : u"PROP_ID"_s;
    const QString column = mplKind == 2 ? u"SY_DOY"_s : u"PROP_LANDREG"_s;
    // The row that names a place is deleted before the places. The guard holds references to table
    // and key, which is possible because they are declared before it and so outlive it.
    const auto drop = qScopeGuard([&] {
        m_office.execute(u"delete from %1 where %2 = 91900"_s.arg(table, key));
        m_office.execute(u"delete from T_MPL where MPL_ID in (91901, 91902)"_s);
    });
    auto *window = open<TMergeDoyDikastF>(&Vell_ShowMergeDoyDikast);
    window->SetPlaceKind(kind);
    QVERIFY(window->Read_MPL());
    QVERIFY(window->MplQ->findField(mplKind == 2 ? u"# Συναλλ/νων"_s : u"#Ακινήτων"_s));
    // 91902 comes first and stays, while the reference was inserted with 91901. The value read at
    // the end can therefore be 91902 only if the merge moved it.
    for (int id : {91902, 91901}) {
        QVERIFY(window->MplQ->locate(u"MPL_ID"_s, id));
        window->AddCurrentPlace();
    }
    answerYesTwice();
    QVERIFY2(window->Do_Merge_MPL(), qPrintable(m_messages->last().text));
    QVERIFY(m_messages->messages().at(0).text.startsWith(u"Έχετε επιλέξει 2 Εγγραφές %1 προς Συγχώνευση"_s.arg(kindWord)));
    QCOMPARE(count(u"select %1 from %2 where %3 = 91900"_s.arg(column, table, key)), 91902);
    QCOMPARE(count(u"select count(*) from T_MPL where MPL_ID = 91901"_s), 0);
}

// Enter in the name edit searches, a double-click on a row takes it into
// the list, "Αφαίρεση" takes the selected entry out; the kind and the
// counts' box come back when the window opens again.
void TestMerges::windowWorksByKeyboardAndMouse()
{
    addCustomer(MgCustomer12 + 600, u"Ποντίκι"_s);
    const auto drop = qScopeGuard([this] { m_office.execute(u"delete from T_SYNALL where SY_ID = ?"_s, {MgCustomer12 + 600}); });
    auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
    window->SetPersonKind(1);
    window->NameEd->setText(u"ποντίκι"_s);
    QTest::keyClick(window->NameEd, Qt::Key_Return);
    QVERIFY(window->SynQ->isActive());
    QCOMPARE(window->SynQ->recordCount(), 1);
    QTableView *table = window->SynView->table();
    QCOMPARE(table->model()->rowCount(), 1);
    // The signal is emitted directly, which tests the connection to the list without a real mouse
    // event. mergeEndsWithWordAndTheListReadAgain double-clicks with the mouse.
    Q_EMIT table->doubleClicked(table->model()->index(0, 0));
    QCOMPARE(window->MergeList->count(), 1);
    QCOMPARE(window->MergeList->DestinationID(), MgCustomer12 + 600);
    QTest::mouseClick(window->RemoveB, Qt::LeftButton);
    QCOMPARE(window->MergeList->count(), 0);
    window->SetPersonKind(32);
    window->SynDetailCB->setChecked(false);
    // The window is discarded, not just hidden, so that the next one is built anew and has to take
    // its kind and box from what was saved.
    Test_DiscardWindowsOfKinds({TMergePeF::WindowKind});
    window = open<TMergePeF>(&Vell_ShowMergePersons);
    QCOMPARE(window->PersonKind(), 32);
    QVERIFY(!window->SynDetailCB->isChecked());
    // The window would otherwise bring kind 32 and the missing counts into later openings, so both
    // are set back to what the other tests expect.
    window->SetPersonKind(1);
    window->SynDetailCB->setChecked(true);
}

// The merged records leave the result at once, and the user is told the
// merge is done.
void TestMerges::mergeEndsWithWordAndTheListReadAgain()
{
    const QList<int> ids{MgCustomer12 + 700, MgCustomer12 + 701, MgCustomer12 + 702};
    for (int id : ids)
        addCustomer(id, u"Τριπλός"_s);
    const auto drop = qScopeGuard([this, ids] {
        m_office.execute(u"delete from T_SYNALL where SY_ID in (?, ?, ?)"_s, {ids.at(0), ids.at(1), ids.at(2)});
    });
    auto *window = open<TMergePeF>(&Vell_ShowMergePersons);
    window->SetPersonKind(1);
    window->NameEd->setFocus();
    window->NameEd->setText(u"τριπλός"_s);
    QTest::keyClick(window->NameEd, Qt::Key_Return);
    // The result is awaited for up to 60 seconds with events being processed, so the test does not
    // depend on the search ending within the key press.
    QTRY_COMPARE_WITH_TIMEOUT(window->SynQ->recordCount(), 3, 60000);
    QTableView *table = window->SynView->table();
    for (int row = 0; row < 3; ++row) {
        // The cell's place is asked for again in each round, because the mouse events need real
        // coordinates in the viewport. The single click makes the row current before the
        // double-click takes it into the list.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QCOMPARE(window->MergeList->count(), 3);
    // Read before the merge, which empties the list and with it the destination.
    const int kept = window->MergeList->DestinationID();
    answerYesTwice();
    QTest::mouseClick(window->MergeB, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window->MergeList->count(), 0, 60000);
    // Two questions and the closing word make 3. Any further message, such as an error, would
    // change the number.
    QCOMPARE(m_messages->count(), 3);
    QCOMPARE(m_messages->last().text, u"Η Συγχώνευση ολοκληρώθηκε με επιτυχία!"_s);
    // No new search is started here: the window itself has to read the result again, and of the
    // three customers only the kept one is left.
    QCOMPARE(window->SynQ->recordCount(), 1);
    QCOMPARE(window->SynQ->fieldByName(u"SY_ID"_s).asInteger(), kept);
    QCOMPARE(table->model()->rowCount(), 1);
}

// No criterion reads nothing; an ID range ending at 0 is the one case; no
// search returns more than 5000 cases.
void TestMerges::caseSearchLimits()
{
    auto *window = open<TMergeYpothF>(&Vell_ShowMergeCases);
    QVERIFY(!window->GetYpothBClick());
    QCOMPARE(m_messages->last().text, u"Δεν έχετε ενεργοποιήσει ΚΑΝΕΝΑ κριτήριο!"_s);
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY(!window->YpQ->isActive());
    // One block on the server inserts the cases 200000 to 205001. These are 5002, two more than
    // the limit, so a search that finds them all has to be cut off. All ids start at 200000, which
    // lets the guard delete them by that bound.
    m_office.execute(u"execute block as declare i integer = 0; begin while (i < 5002) do begin "
                     "insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ADIK, YP_EDIK, YP_USER, YP_ARC1) "
                     "values (200000 + :i, 1, 0, 0, 0, 1, 'ΟΡΙΟ-' || :i); i = i + 1; end end"_s);
    const auto drop = qScopeGuard([this] { m_office.execute(u"delete from T_YPOTHES where YP_ID >= 200000"_s); });
    window->CriterionCB[TMergeYpothF::ByID]->setChecked(true);
    // Taken literally, a range from 200100 to 0 would be empty. The 0 stands for no upper end
    // given, so exactly case 200100 is expected.
    window->IDFromEd->setText(u"200100"_s);
    window->IDToEd->setText(u"0"_s);
    QVERIFY(window->GetYpothBClick());
    QCOMPARE(window->YpQ->recordCount(), 1);
    QCOMPARE(window->YpQ->fieldByName(u"YP_ID"_s).asInteger(), 200100);
    // The ID criterion has to be switched off, because its edits still hold 200100 and 0 and would
    // narrow the next search to that one case.
    window->CriterionCB[TMergeYpothF::ByID]->setChecked(false);
    window->CriterionCB[TMergeYpothF::ByArc1]->setChecked(true);
    // Typed in lower case with an accent, it has to find the file codes stored as "ΟΡΙΟ-0",
    // "ΟΡΙΟ-1" and so on.
    window->Arc1Ed->setText(u"όριο-"_s);
    QVERIFY(window->GetYpothBClick());
    QCOMPARE(window->YpQ->recordCount(), TMergeYpothF::RowLimit);
}

// Two cases into a third: their actions, threads and persons move, a person
// the case has already is not named twice, and the list is read again.
void TestMerges::casesMergeWithTheirPersons()
{
    addCustomer(MgCustomer12 + 100, u"Υπόθεση"_s);
    for (int i = 0; i < 3; ++i)
        addCase(MgFirstCase + 20 + i, MgCustomer12 + 100, u"ΣΥ-%1"_s.arg(i));
    // The thread belongs to the second case, which is merged away, so it must be found under the
    // first one afterwards.
    m_office.execute(u"insert into T_THREADS (THR_ID, THR_CASE, THR_DESCR, THR_CASENUM) "
                     "values (gen_id(GEN_THR_ID, 1), ?, 'Νήμα', 1)"_s, {MgFirstCase + 21});
    auto *window = open<TMergeYpothF>(&Vell_ShowMergeCases);
    window->CriterionCB[TMergeYpothF::ByArc1]->setChecked(true);
    // The other tests use the prefixes "ΣΓ-" and "ΣΧ-", so this one finds exactly the three cases
    // made above.
    window->Arc1Ed->setText(u"ΣΥ-"_s);
    QVERIFY(window->GetYpothBClick());
    QCOMPARE(window->YpQ->recordCount(), 3);
    // Case 0 is double-clicked twice and must be taken once, which gives 3 records. It also comes
    // second, so the order of adding does not make it the destination.
    for (int i : {1, 0, 2, 0}) {
        QVERIFY(window->YpQ->locate(u"YP_ID"_s, MgFirstCase + 20 + i));
        window->View1DblClick();
    }
    QCOMPARE(window->CasesT->recordCount(), 3);
    // The list of cases is a table, and its current record is the destination. Moving to 91120
    // leaves 91121 and 91122 to be merged, with one call each, in the order they were added.
    QVERIFY(window->CasesT->locate(u"YP_ID"_s, MgFirstCase + 20));
    const int me = m_desk->client.user.User_id;
    QCOMPARE(window->CasesBatch(),
             (QStringList{u"!execute procedure SP_MERGE_CASE(%1, %2, %3);"_s.arg(MgFirstCase + 21).arg(MgFirstCase + 20).arg(me),
                          u"!execute procedure SP_MERGE_CASE(%1, %2, %3);"_s.arg(MgFirstCase + 22).arg(MgFirstCase + 20)
                              .arg(me)}));
    answerYesTwice();
    QVERIFY2(window->MergeBClick(), qPrintable(m_messages->last().text));
    QVERIFY(m_messages->messages().at(0).text.endsWith(u"της οποίας τα Στοιχεία της Κάρτας θα κρατηθούν.<br><br>Θα προχωρήσετε;"_s));
    // The two questions differ in one word here: the second says "Στοιχεία" without the article
    // "τα". The texts are therefore compared separately and not derived from each other.
    QVERIFY(m_messages->messages().at(1).text.endsWith(u"της οποίας Στοιχεία της Κάρτας θα κρατηθούν.<br><br>Θα προχωρήσετε;"_s));
    QCOMPARE(window->CasesT->recordCount(), 0);
    QCOMPARE(window->YpQ->recordCount(), 1);
    QCOMPARE(count(u"select count(*) from T_ENERG where EN_YPOTH = ?"_s, {MgFirstCase + 20}), 3);
    QCOMPARE(count(u"select THR_CASE from T_THREADS where THR_DESCR = 'Νήμα'"_s), MgFirstCase + 20);
    // All three cases named the same customer, so the three rows must shrink to one, while the
    // three actions are all kept.
    QCOMPARE(count(u"select count(*) from T_CROSSYP where CRY_YP = ?"_s, {MgFirstCase + 20}), 1);
    m_office.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {MgFirstCase + 20});
}

// The demo's "Τηλεφωνήματα" into "Τηλεφωνική επικοινωνία" for the last
// hundred days: the older call keeps its type, and both types stay.
void TestMerges::actionTypeOfAPeriod()
{
    const int calls = count(u"select ET_ID from T_ENTYPES where ET_LEKT = 'Τηλεφωνήματα'"_s);
    auto *window = open<TMergeEnF>(&Vell_ShowMergeEnTypes);
    window->PeriodCB->setChecked(true);
    // The period starts 100 days back: of the demo's two calls it contains the recent one and
    // leaves out the older one.
    window->PeriodRange->SetDateFrom(Oxal_FromQDate(QDate::currentDate().addDays(-100)));
    window->PeriodRange->SetDateTo(Oxal_FromQDate(QDate::currentDate()));
    QVERIFY(window->ReadBClick());
    // Without a recursive flag findItems looks at the top level only, where the groups are. If the
    // group is not there, value(0) gives null and the next check stops the test before it is used.
    QTreeWidgetItem *others = window->TypesTree->findItems(u"Λοιπές Ενέργειες"_s, Qt::MatchExactly, TMergeEnF::DescrColumn)
                                  .value(0);
    QVERIFY(others);
    for (int row = 0; row < others->childCount(); ++row) {
        QTreeWidgetItem *node = others->child(row);
        // Within the period the calls' type counts its recent call alone.
        if (node->text(TMergeEnF::IDColumn).toInt() == calls)
            QCOMPARE(node->text(TMergeEnF::CountColumn), u"1"_s);
        if (node->text(TMergeEnF::IDColumn).toInt() == MgTelephone || node->text(TMergeEnF::IDColumn).toInt() == calls)
            window->AddType(node);
    }
    QCOMPARE(window->MergeList->count(), 2);
    // Unlike the lists of persons and places, this one has no destination until an entry is
    // selected.
    QVERIFY(!window->MergeList->HasDestination());
    // The types were added in the order of the tree, which the test does not assume, so the row to
    // select is found by its id.
    for (int row = 0; row < 2; ++row)
        if (window->MergeList->EntryID(row) == MgTelephone)
            window->MergeList->setCurrentRow(row);
    // Only the start is compared: the conditions for the period follow the last "and". Without
    // them the older call would be changed as well.
    QVERIFY(window->MergeStatement(MgTelephone, {calls}).startsWith(
        u"update T_ENERG set en_categ=%1 where EN_CATEG in (%2) and "_s.arg(MgTelephone).arg(calls)));
    answerYesTwice();
    QVERIFY2(window->MergeBClick(), qPrintable(m_messages->last().text));
    QVERIFY2(m_messages->messages().at(0).text.contains(u"<b>(Για το Διάστημα: "_s), qPrintable(m_messages->messages().at(0).text));
    // The remaining one is the older call outside the period.
    QCOMPARE(count(u"select count(*) from T_ENERG where EN_CATEG = ?"_s, {calls}), 1);
    QCOMPARE(count(u"select count(*) from T_ENTYPES where ET_ID in (?, ?)"_s, {calls, MgTelephone}), 2);
    QVERIFY(window->TypesTree->topLevelItemCount() > 0);
}

// The procedures run with the caller's rights: the secretaries may not
// delete customers, so the database refuses the merge whole.
void TestMerges::secretaryIsRefusedByTheDatabase()
{
    addCustomer(MgCustomer12 + 200, u"Γραμματεία"_s);
    addCustomer(MgCustomer40 + 200, u"Γραμματεία"_s);
    // A second workstation with its own login, so that the call runs with the secretary's rights
    // and not with those of the desk's administrator.
    TTestWorkstation sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(sofia.logInDrainingByHand(u"sofia"_s, TTestOffice::demoPassword()));
    // The lambda is called on the spot, so setting up and sending the batch form one expression
    // for the macro, and the batch is gone before the desk becomes current again. The call is sent
    // without the window, so the refusal can only come from the server.
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, [&] {
        TOxalKbmClientQuery batch;
        sofia.dm.Assign_Queries({&batch});
        batch.setSQL(QStringList{Vell_MergeCallLine(u"SP_MERGE_CUST"_s, QList<int>{MgCustomer12 + 200},
                                                    MgCustomer40 + 200, sofia.user.User_id)});
        batch.ExecSQL();
    }());
    m_desk->makeCurrent();
    // Both customers must still be there: a refusal halfway may not leave the merge partly done.
    QCOMPARE(count(u"select count(*) from T_SYNALL where SY_ID in (?, ?)"_s, {MgCustomer12 + 200, MgCustomer40 + 200}), 2);
}

// A table that names customers adds its column to the list of references
// and is moved by the next merge; no client may change that list.
void TestMerges::laterTableIsMovedToo()
{
    m_office.execute(u"create table T_TEST_MERGE_NAMES (TMN_ID integer not null primary key, TMN_PERSON integer)"_s);
    // One row names the kind of record, the table and the column. The merge procedure is not
    // changed here; this row alone has to make it move the new column.
    m_office.execute(u"insert into T_MERGE_REFS (MRF_KIND, MRF_TABLE, MRF_COLUMN) "
                     "values ('PERSON', 'T_TEST_MERGE_NAMES', 'TMN_PERSON')"_s);
    addCustomer(MgCustomer12 + 300, u"Νεότερος"_s);
    addCustomer(MgCustomer40 + 300, u"Νεότερος"_s);
    m_office.execute(u"insert into T_TEST_MERGE_NAMES values (1, ?)"_s, {MgCustomer12 + 300});
    // 91340 is added first and stays, so the row that names 91312 must name 91340 afterwards.
    TMergePeF *window = customersWindow({MgCustomer40 + 300, MgCustomer12 + 300});
    answerYesTwice();
    QVERIFY2(window->MergeBClick(), qPrintable(m_messages->last().text));
    QCOMPARE(count(u"select TMN_PERSON from T_TEST_MERGE_NAMES where TMN_ID = 1"_s), MgCustomer40 + 300);
    TOxalKbmClientQuery change;
    // The query runs through the desk's login, which is the administrator, so the refusal holds
    // even for that user. The test's own statements go through m_office, which was able to insert
    // the row.
    m_desk->client.dm.Assign_Queries({&change});
    change.setSQL(u"delete from T_MERGE_REFS where MRF_TABLE = 'T_TEST_MERGE_NAMES'"_s);
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, change.ExecSQL());
    // The new table and its row in T_MERGE_REFS stay in the database, so merges of persons in a
    // test added after this one would include that table too.
    QCOMPARE(count(u"select count(*) from T_MERGE_REFS where MRF_TABLE = 'T_TEST_MERGE_NAMES'"_s), 1);
}

QTEST_MAIN(TestMerges)
#include "tst_Merges.moc"
