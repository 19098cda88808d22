// The case search builder against a real server of the test office, on a
// small fixture of three cases with their customers, opponents, handlers,
// courts, categories, actions, assignment periods, ratings and creditor
// rows: the statements it composes and the sets of cases the server makes
// of them (checked by their members), the department restriction, the
// criteria places, hostile values (the tables stay intact) and the
// "starting with" routines.
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Strings.h>
#include <Oxal_TableImage.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_CasesStartingWith.h>
#include <Vell_DataMod.h>
#include <Vell_GetCasesClass.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The IDs rise from A to C, and members() sorts what it reads, so each expected list in the tests
// has to name its cases in this order to compare equal.
constexpr int fixCaseA = 9001;
constexpr int fixCaseB = 9002;
constexpr int fixCaseC = 9003;
// The record type of a set of cases: search() hands it to RecSet_make and checks that the set was
// stored under it. The saved set of the fixture is inserted with the same number written out.
constexpr int caseSetKind = 34;

// Categories of the fixture: professions, areas, court levels, departments,
// customer statuses, basic categories and the first category user field of
// cases, customers and opponents; a parent and its child where the subtree
// matters.
constexpr int engineer = 9801, civilEngineer = 9802, doctor = 9803;
// athens is a child of attica by its code in fillFixture(). A search for attica has to find what
// is filed under athens, while crete stands apart from both.
constexpr int attica = 9811, athens = 9812, crete = 9813;
constexpr int firstInstance = 9821, appeal = 9822;
constexpr int deptOne = 9831, deptTwo = 9832;
// Case A carries statusGoodSub, not statusGood, so the status row of namedCriteria_data() passes
// only when the criterion takes in the subtree.
constexpr int statusGood = 9841, statusGoodSub = 9842, statusBad = 9843;
constexpr int basicOne = 9851, basicTwo = 9852;
constexpr int caseCatOne = 9861, caseCatTwo = 9862;
constexpr int custCatOne = 9871, custCatTwo = 9872;
constexpr int antiCatOne = 9881, antiCatTwo = 9882;
constexpr int courtOne = 9901, courtTwo = 9902;
constexpr int obrien = 9501, shipping = 9502, karagiannis = 9503;
constexpr int papadopoulos = 9511, bank = 9512;

using Cases = QList<int>;
using Setup = std::function<void(TGet_ZephCases_Class &)>;

// TDateTime counts days from 30 December 1899, so the number of days from there is the value: 1
// January 1900 gives 2 and 1 January 2026 gives 46023. The result is a whole number, which means
// midnight at the start of that day.
TDateTime dateOf(int year, int month, int dayOfMonth)
{
    return TDateTime(QDate(1899, 12, 30).daysTo(QDate(year, month, dayOfMonth)));
}

// The same day count for the current local date. It serves the one row of actions_data() that
// depends on when the tests run.
TDateTime today()
{
    return TDateTime(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

// Builds a list of action types in which each entry carries its ID twice, as the text and as the
// attached number. No IDs give an empty list.
TOxalStrings typeList(const QList<int> &ids)
{
    TOxalStrings list;
    for (int id : ids)
        list.AddObject(QString::number(id), id);
    return list;
}

} // namespace

// All tests share one server, one login and one fixture, made in initTestCase(), and the one
// builder that Vell_ZephCases() answers. They stay independent because init() clears the settings,
// the parts and the criteria before each run. The fixture rows are not changed after
// fillFixture(); searches add only new sets. A test that alters other shared state has to have it
// reset in init().
class TestGetCasesClass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void noCriterion();
    void caseRestriction_data();
    void caseRestriction();
    void namedCriteria_data();
    void namedCriteria();
    void customerProfessionIsNotTheOpponents();
    void caseIDRange();
    void userFields_data();
    void userFields();
    void actions_data();
    void actions();
    void inclusionByDateAlone();
    void onlyListedKindsSuppressExclusion();
    void collection_data();
    void collection();
    void hostileValues_data();
    void hostileValues();
    void criteriaPlaces();
    void startingWith();

private:
    void fillFixture();
    void logIn();
    // Makes the set of the statement the builder composes and answers its
    // members (empty when the server refused the statement).
    Cases search(TGet_ZephCases_Class &builder);
    Cases searchWith(const Setup &setup);
    Cases members(int setID);
    QList<int> tableRows();
    void clearParts(TGet_ZephCases_Class &builder);

    // Declared before the data module, so it is destroyed after it, as members go in reverse
    // order.
    TTestOffice m_server;
    TVell_ApplInfo m_info;
    TOxal_UserInfo m_user;
    std::unique_ptr<TVell_DM> m_dm;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
    // The IDs of the two users come from the database of the test office, so they are read in
    // fillFixture() and not fixed as constants like the other IDs.
    int m_demo = 0;
    int m_giorgos = 0;
    int m_caseSet = 0;
    // The type lists lent to the builder by address. They are members because a setup function has
    // already returned when search() composes the query; lists local to the setup would be gone by
    // then.
    TOxalStrings m_included;
    TOxalStrings m_excluded;
};

// The steps build on one another: the server must run before the fixture can be written, its port
// goes into the settings, the global pointers are set before the data module and the globals form
// are made, and the login needs all of these.
void TestGetCasesClass::initTestCase()
{
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    // A failure here ends initTestCase(), and Qt Test then skips the test functions, so none of
    // them runs without a server.
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // Filled before logIn(), so that whatever Vell_ReLoad_CurrUser and Vell_Load_HelpTables read
    // from the server already includes the fixture.
    fillFixture();
    m_info.Init_Info();
    m_info.HostName = u"127.0.0.1"_s;
    m_info.Port = m_server.port();
    m_info.IP = u"10.0.0.9"_s;
    m_info.PCName = u"PC-83"_s;
    m_info.LockApplIDStr = u"VARESHv4_CLIENT"_s;
    m_info.BuildStr = u"2026.12"_s;
    m_info.Appl_Kind = 10101;
    m_info.Appl_DisplayLang = 1;
    // QTemporaryDir makes only the top directory; the folder that Private_Path and the ini file
    // name point into has to be made separately.
    QDir().mkpath(m_dir.filePath(u"Private"_s));
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    // Both globals point to the same member object, so a change to m_info in a test, such as the
    // department settings, shows through either of them.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_user;
    m_dm = std::make_unique<TVell_DM>(m_info, m_user);
    m_info.Appl_DataModule = m_dm.get();
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    logIn();
}

// Writes the rows with fixed IDs, so that the tests can name them. The values are chosen to tell
// the cases apart: a criterion usually fits one or two of the three, and the expected lists of the
// data functions follow from the rows here. Changing a value means going through those lists
// again.
void TestGetCasesClass::fillFixture()
{
    // The name is put in upper case before it is compared with USR_DIAKR. The user must exist,
    // since the first row is taken without a check.
    const auto userId = [this](const QString &name) {
        return m_server.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(name)}).rows.at(0).at(0).toInt();
    };
    m_demo = userId(u"demo"_s);
    m_giorgos = userId(u"giorgos"_s);
    // The fixture alone among the cases and actions.
    for (const char *table : {"T_ENERG", "T_ECONOM", "T_RELFILES", "T_RECSET_DET", "T_KTHMA_DECL", "T_YPOTHES"})
        m_server.execute(u"delete from "_s + QString::fromLatin1(table));
    // Each row is ID, kind, code and description. A child continues the significant digits of its
    // parent's code: E30000000000 is attica and E30010000000 is athens below it. For the user
    // fields the kind equals the field ID that userFields_data() searches by: 1301, 2301 and
    // 10301.
    const QList<QList<QVariant>> categories{
        {engineer, 4, u"E10000000000"_s, u"Μηχανικός"_s},     {civilEngineer, 4, u"E10010000000"_s, u"Πολιτικός Μηχανικός"_s},
        {doctor, 4, u"E20000000000"_s, u"Ιατρός"_s},          {attica, 1, u"E30000000000"_s, u"Αττική"_s},
        {athens, 1, u"E30010000000"_s, u"Αθήνα"_s},           {crete, 1, u"E40000000000"_s, u"Κρήτη"_s},
        {firstInstance, 6, u"E50000000000"_s, u"Πρωτοδικείο"_s}, {appeal, 6, u"E60000000000"_s, u"Εφετείο"_s},
        {deptOne, 7, u"E70000000000"_s, u"Αστικό τμήμα"_s},   {deptTwo, 7, u"E80000000000"_s, u"Ποινικό τμήμα"_s},
        {statusGood, 3, u"E90000000000"_s, u"Συνεπής"_s},     {statusGoodSub, 3, u"E90010000000"_s, u"Πολύ συνεπής"_s},
        {statusBad, 3, u"EA0000000000"_s, u"Ασυνεπής"_s},     {basicOne, 10300, u"EB0000000000"_s, u"Αστικές"_s},
        {basicTwo, 10300, u"EC0000000000"_s, u"Ποινικές"_s},  {caseCatOne, 10301, u"ED0000000000"_s, u"Υψηλή"_s},
        {caseCatTwo, 10301, u"EE0000000000"_s, u"Χαμηλή"_s},  {custCatOne, 1301, u"F10000000000"_s, u"Τράπεζες"_s},
        {custCatTwo, 1301, u"F20000000000"_s, u"Ιδιώτες"_s},  {antiCatOne, 2301, u"F30000000000"_s, u"Οφειλέτες"_s},
        {antiCatTwo, 2301, u"F40000000000"_s, u"Εγγυητές"_s}};
    for (const QList<QVariant> &c : categories)
        m_server.execute(u"insert into T_VARCATEG (VC_ID, VC_CATEG, VC_KOD, VC_PERIG) values (?, ?, ?, ?)"_s, c);
    // startingWith() relies on this code: with its trailing zeros cut off, 010130000000 becomes
    // the prefix 01013.
    m_server.execute(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS) "
                     "values (12, 'Προτάσεις', 1, '010130000000', 1, '-')"_s);
    // A court brings its level and its area to the cases that name it in YP_DIKAST. This one, used
    // by case A, lies in athens, so a search by the area attica reaches case A only through the
    // subtree.
    m_server.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_LEVEL, MPL_COUNTRY) values (?, 1, ?, ?, ?)"_s,
                     {courtOne, u"Πρωτοδικείο Αθηνών"_s, firstInstance, athens});
    m_server.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_LEVEL, MPL_COUNTRY) values (?, 1, ?, ?, ?)"_s,
                     {courtTwo, u"Εφετείο Κρήτης"_s, appeal, crete});

    // The name and the first text field are each stored twice, as typed and in the form that
    // F_SEARCH_FORM makes of them on the server. The statement therefore has 14 places for the 12
    // values of a person.
    const QString person = u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_SNAME, SY_EPAGID, SY_COUNTRY, "
                           "SY_SYSXID, SY_PRICELIST, SY_USRSTR1, SY_UUSRSTR1, SY_USRBOOL1, SY_USRNUM1, SY_USRCAT1, SY_USRDATE1) "
                           "values (?, ?, '+', ?, F_SEARCH_FORM(?), ?, ?, ?, ?, ?, F_SEARCH_FORM(?), ?, ?, ?, ?)"_s;
    // The value after profession and area goes to SY_SYSXID and ties a person to another:
    // karagiannis to shipping, and bank to papadopoulos. The "or related" searches depend on these
    // two ties. The next value is the price list, filled for obrien alone.
    const QList<QList<QVariant>> persons{
        {obrien, 1, u"O'Brien"_s, civilEngineer, athens, 0, 7, u"Προνομιούχος"_s, u"+"_s, 100.0, custCatOne, QDate(2026, 1, 10)},
        {shipping, 1, u"Ναυτιλιακή Α.Ε."_s, doctor, crete, 0, 0, u"Κανονικός"_s, u"-"_s, 300.0, custCatTwo, QDate(2026, 6, 1)},
        {karagiannis, 1, u"Καραγιάννης"_s, 0, 0, shipping, 0, QVariant(), QVariant(), QVariant(), 0, QVariant()},
        {papadopoulos, 2, u"Παπαδόπουλος"_s, doctor, crete, 0, 0, u"Οφειλέτης"_s, u"+"_s, 1000.0, antiCatOne, QDate(2026, 2, 1)},
        {bank, 2, u"Τράπεζα Βορρά"_s, engineer, attica, papadopoulos, 0, u"Εγγυητής"_s, u"-"_s, 50.0, antiCatTwo,
         QDate(2026, 7, 1)}};
    // p[2] and p[7] are passed twice, once for the plain column and once for its search form; the
    // order must follow the places in the statement.
    for (const QList<QVariant> &p : persons)
        m_server.execute(person, {p[0], p[1], p[2], p[2], p[3], p[4], p[5], p[6], p[7], p[7], p[8], p[9], p[10], p[11]});
    // The types hang on the opponents, not on the cases: papadopoulos brings his to cases A and C,
    // bank brings its own to case B.
    m_server.execute(u"insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPESTR) values (9551, ?, 'Δ0')"_s, {papadopoulos});
    m_server.execute(u"insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPESTR) values (9552, ?, 'Τ1')"_s, {bank});

    const QString caseRow =
        u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_ARC1, YP_ARC2, YP_PARAT, YP_INTERNMEMO, YP_STATUS, YP_BEGDATE, "
        "YP_ENDDATE, YP_DIKAST, YP_EDIK, YP_ADIK, YP_CUSTST, YP_CATEG, YP_PLACE, YP_USER, YP_USRSTR1, YP_USRBOOL1, "
        "YP_USRNUM1, YP_USRCAT1, YP_USRDATE1, YP_WHEN_INS, YP_WHEN_UPD, YP_WHEN_LUPD) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Case A is the fully filled one. It is in department one and has demo in YP_USER, the user
    // who logs in, which is what caseRestriction() builds on. It is also the only case with a
    // value in YP_WHEN_LUPD.
    m_server.execute(caseRow, {fixCaseA, u"Αγωγή αποζημίωσης"_s, u"Α-100/2026"_s, u"ΦΑΚ-1"_s, u"Επείγον"_s,
                               u"Εσωτερικό σημείωμα"_s, 1910, QDate(2026, 1, 15), QDate(2026, 12, 31), courtOne, 9601, 0,
                               statusGoodSub, basicOne, deptOne, m_demo, u"Προτεραιότητα"_s, u"+"_s, 500.0, caseCatOne,
                               QDate(2026, 2, 1), QDateTime(QDate(2026, 1, 15), QTime(10, 0)),
                               QDateTime(QDate(2026, 1, 20), QTime(10, 0)), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    // YP_USER is 0 here, and the searches for cases without a handler find case B by that. It has
    // no end date, so the end date criterion cannot find it.
    m_server.execute(caseRow, {fixCaseB, u"Μήνυση για απάτη"_s, u"Β-200/2026"_s, u"ΦΑΚ-2"_s, u"Κανονικό"_s, QVariant(),
                               1990, QDate(2026, 2, 20), QVariant(), courtTwo, 0, 0, statusBad, basicTwo, deptTwo, 0,
                               u"Αναμονή"_s, u"-"_s, 50.0, caseCatTwo, QDate(2026, 8, 1),
                               QDateTime(QDate(2026, 2, 20), QTime(11, 0)), QDateTime(QDate(2026, 2, 21), QTime(11, 0)),
                               QVariant()});
    // Case C is left mostly empty: no court, no department, no categories, and nulls in the user
    // fields. It shows whether a criterion wrongly lets through cases that have no value.
    m_server.execute(caseRow, {fixCaseC, u"Διαταγή πληρωμής"_s, u"Γ-300/2026"_s, QVariant(), QVariant(), QVariant(), 1920,
                               QDate(2026, 3, 10), QVariant(), 0, 0, 9602, 0, 0, 0, m_giorgos, QVariant(), QVariant(),
                               QVariant(), 0, QVariant(), QDateTime(QDate(2026, 3, 10), QTime(12, 0)),
                               QDateTime(QDate(2026, 3, 10), QTime(12, 0)), QVariant()});
    // Case B has no handler; the customers' and opponents' roles differ by case.
    const QList<QList<QVariant>> links{
        {9601, fixCaseA, obrien, 1, u"+"_s, QVariant()},         {9602, fixCaseA, papadopoulos, 2, u"+"_s, QVariant()},
        {9603, fixCaseA, m_demo, 512, u"+"_s, u"Υπεύθυνος"_s},   {9604, fixCaseA, m_giorgos, 512, u"-"_s, u"Βοηθός"_s},
        {9605, fixCaseB, shipping, 1, u"+"_s, QVariant()},       {9606, fixCaseB, karagiannis, 1, u"-"_s, QVariant()},
        {9607, fixCaseB, bank, 2, u"+"_s, QVariant()},           {9608, fixCaseC, karagiannis, 1, u"+"_s, QVariant()},
        {9609, fixCaseC, papadopoulos, 2, u"-"_s, QVariant()},   {9610, fixCaseC, m_giorgos, 512, u"+"_s, u"Βοηθός"_s}};
    // The kind is 1 for a customer, 2 for an opponent and 512 for a handler; "+" marks the main
    // one and "-" a secondary one. The same person takes different places: karagiannis is
    // secondary in case B and main in case C, papadopoulos main in A and secondary in C, giorgos
    // secondary in A and main in C.
    for (const QList<QVariant> &l : links)
        m_server.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR) "
                         "values (?, ?, ?, ?, ?, ?)"_s,
                         l);

    // A table name cannot be a bound value, so it is put in with arg() before the five values are
    // bound.
    const QString action = u"insert into %1 (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE) values (?, ?, ?, ?, ?)"_s;
    // Case A gets one action in each of the three tables, case B two actions in T_ENERG alone, and
    // case C none. The "only these kinds" and "none of these kinds" searches need this spread.
    m_server.execute(action.arg(u"T_ENERG"_s), {1, 1001, fixCaseA, m_demo, QDate(2026, 3, 10)});
    m_server.execute(action.arg(u"T_ENERG"_s), {2, 1003, fixCaseB, m_demo, QDate(2026, 5, 20)});
    m_server.execute(action.arg(u"T_ENERG"_s), {3, 1007, fixCaseB, m_demo, QDate(2026, 4, 1)});
    m_server.execute(action.arg(u"T_ECONOM"_s), {11, 1004, fixCaseA, m_demo, QDate(2026, 3, 11)});
    m_server.execute(action.arg(u"T_RELFILES"_s), {21, 1006, fixCaseA, m_demo, QDate(2026, 3, 14)});
    // The only action given an opening time, so the search for actions opened in March finds case
    // A alone.
    m_server.execute(u"update T_ENERG set EN_WHEN_LUPD = ? where EN_ID = 1"_s, {QDateTime(QDate(2026, 3, 20), QTime(8, 0))});

    // Case A is with demo for the first half of the year and with giorgos
    // after it; case B is assigned to nobody for the year; case C never.
    const QString period = u"insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) "
                           "values (?, ?, ?, ?, ?)"_s;
    m_server.execute(period, {9701, fixCaseA, m_demo, QDate(2026, 1, 1), QDate(2026, 6, 30)});
    // A null end date leaves the period open: giorgos still counts as the handler of case A on 1
    // March 2027.
    m_server.execute(period, {9702, fixCaseA, m_giorgos, QDate(2026, 7, 1), QVariant()});
    // User 0 stands for nobody. Case B thus has a period without a handler, where case C has no
    // period at all; a search for nobody has to find both.
    m_server.execute(period, {9703, fixCaseB, 0, QDate(2026, 1, 1), QDate(2026, 12, 31)});
    const QString rating = u"insert into T_CASERATES (CAR_ID, CAR_CASE, CAR_PERSON, CAR_STR1, CAR_DATE) values (?, ?, ?, ?, ?)"_s;
    // The person -1000 marks the rating given by the assigner. Searched that way, case A is found
    // by this code and not by the one in the next row, which demo gave.
    m_server.execute(rating, {9711, fixCaseA, -1000, u"Α"_s, QDate(2026, 2, 1)});
    m_server.execute(rating, {9712, fixCaseA, m_demo, u"Β"_s, QDate(2026, 2, 2)});
    m_server.execute(rating, {9713, fixCaseB, m_giorgos, u"Γ"_s, QDate(2026, 3, 1)});
    const QString collateral = u"insert into T_CUSTOMDNM_LECO (CDNMLECO_ID, CDNMLECO_CASE, CDNMLECO_7) values (?, ?, ?)"_s;
    m_server.execute(collateral, {9721, fixCaseA, u"Υποθήκη ακινήτου"_s});
    m_server.execute(collateral, {9722, fixCaseB, u"Ενέχυρο μετοχών"_s});
    // The stored text itself contains quotes, so hostileValues_data() can tell a quote that is
    // searched for from one that is left out.
    m_server.execute(collateral, {9723, fixCaseC, u"a' or 'b"_s});
    const QString activity =
        u"insert into T_CUSTOMDNM_ACTV (CDNMACTV_ID, CDNMACTV_CASE, CDNMACTV_7, CDNMACTV_12) values (?, ?, ?, ?)"_s;
    m_server.execute(activity, {9731, fixCaseA, QDate(2026, 4, 10), u"Τηλεφωνική όχληση"_s});
    m_server.execute(activity, {9732, fixCaseB, QDate(2026, 5, 5), u"Επιστολή"_s});

    // A saved set of cases A and C, with B taken out of it.
    m_caseSet = 9741;
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (?, 'Εκκρεμείς', 34)"_s, {m_caseSet});
    // The last value decides membership: 1 is in the set, 0 is taken out. The row of case B stays
    // in the table, so a search that looked only for a row of the set would wrongly find case B as
    // well.
    const QList<QList<QVariant>> setRows{{9742, m_caseSet, fixCaseA, 1}, {9743, m_caseSet, fixCaseB, 0}, {9744, m_caseSet, fixCaseC, 1}};
    for (const QList<QVariant> &r : setRows)
        m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_ATTR) values (?, ?, ?, ?)"_s, r);
}

// Connects, logs in as demo and then loads the rights and the help tables, which need the user's
// ID and the open connection. A failed check leaves only this method, so it is called last in
// initTestCase().
void TestGetCasesClass::logIn()
{
    QVERIFY(m_dm->Apply_Settings_and_LowLevelConnect());
    m_user.User_id = m_dm->Try_Login(u"DEMO"_s, TTestOffice::demoPassword());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_user.User_id));
    Vell_ReLoad_CurrUser(*m_globals, *m_dm, m_user, false, false);
    Vell_Load_HelpTables(*m_globals, *m_dm, 255, u"04.107"_s);
}

// The objects go first and the global pointers after them, so that anything their destructors look
// up through Appl_Info or User_Info is still there.
void TestGetCasesClass::cleanupTestCase()
{
    m_messages.reset();
    m_dm.reset();
    m_globals.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// Qt Test calls this before each test function and before each row of a data-driven one, so a row
// never sees the criteria or settings of the row before it.
void TestGetCasesClass::init()
{
    // The old recorder is destroyed before the next one is made. With the assignment alone, the
    // new one would be constructed while the old one still existed.
    m_messages.reset();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // caseRestriction() switches these settings on and gives the user a department. Left in place,
    // they would narrow the searches of the tests that follow.
    m_info.Vell_DeptAccessSettings = {};
    m_user.User_DeptID = 0;
    clearParts(Vell_ZephCases());
    Vell_ZephCases().ZeroAll();
}

// What a caller sets on the two parts for every search.
void TestGetCasesClass::clearParts(TGet_ZephCases_Class &builder)
{
    // Fresh parts also drop the addresses of m_included and m_excluded, so a later search uses the
    // lists only if its setup lends them again.
    builder.CAEN_Info = TGet_ZephCases_ByEnerg();
    builder.CACOLL_Info = TGet_ZephCases_ByColl();
    m_included = TOxalStrings();
    m_excluded = TOxalStrings();
}

// Reads the cases that belong to a set, leaving out rows whose RSD_ATTR is not 1. Sorting matters
// because the lists are compared element by element; a case stored twice would appear twice and
// fail the comparison.
Cases TestGetCasesClass::members(int setID)
{
    Cases found;
    const TOxalTableImage image =
        m_server.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ? and RSD_ATTR = 1 order by 1"_s, {setID});
    for (const QList<QVariant> &row : image.rows)
        found << row.at(0).toInt();
    return found;
}

// Composes the statement from the criteria already on the builder and lets the server fill a new
// record set from it. The result is read back from the stored set, so the tests check what the
// server made of the statement and not only its text.
Cases TestGetCasesClass::search(TGet_ZephCases_Class &builder)
{
    builder.Make_Query();
    // Both start at -1, so a call that leaves them untouched is taken as no set made.
    int setID = -1;
    int recs = -1;
    m_dm->RecSet_make(caseSetKind, 0, u"-"_s, builder.QueryText(), setID, recs);
    if (setID <= 0)
        return {};
    // QCOMPARE returns without a value when it fails, which does not compile in a function that
    // returns Cases. Inside a lambda it leaves only the lambda: the failure is recorded and the
    // search goes on.
    [&] { QCOMPARE(m_server.query(u"select RST_RECTYPE from T_RECSETS where RST_ID = ?"_s, {setID}).rows.at(0).at(0).toInt(),
                   caseSetKind); }();
    const Cases found = members(setID);
    // The count reported by RecSet_make has to agree with the rows actually stored as members.
    [&] { QCOMPARE(recs, int(found.size())); }();
    return found;
}

// Runs one search from a clean builder. The parts are cleared afterwards, but the composed lines
// stay in C_Query, so a test can look at the statement after this returns, until the next search
// replaces it.
Cases TestGetCasesClass::searchWith(const Setup &setup)
{
    TGet_ZephCases_Class &builder = Vell_ZephCases();
    builder.ZeroAll();
    setup(builder);
    const Cases found = search(builder);
    clearParts(builder);
    return found;
}

// With no criterion the statement still has a condition, (YP_ID>0), so further conditions can be
// added with "and". The three fixture cases are all there is in the table.
void TestGetCasesClass::noCriterion()
{
    TGet_ZephCases_Class &builder = Vell_ZephCases();
    QCOMPARE(search(builder), (Cases{fixCaseA, fixCaseB, fixCaseC}));
    QCOMPARE(builder.C_Query, (QStringList{u"select distinct YP_ID from T_YPOTHES"_s, u"where"_s, u"(YP_ID>0)"_s}));
    // The statements that were run are kept in a data set; its last row must be the one this
    // search composed.
    TOxalDataSet &history = Appl_Info->SQLDInfo->SQLCodeMT();
    history.last();
    QCOMPARE(history.fieldByName(u"SQLCode"_s).asString(), builder.QueryText());
}

// The user is demo in department one. Case A is in that department, B in department two and C in
// none, so the value 2 for the department adds only case C. demo is the main handler of case A
// alone, which is why the last two rows also give just A.
void TestGetCasesClass::caseRestriction_data()
{
    QTest::addColumn<int>("byDept");
    QTest::addColumn<int>("byHandler");
    QTest::addColumn<Cases>("found");
    QTest::newRow("own department") << 1 << 0 << Cases{fixCaseA};
    QTest::newRow("own department or without one") << 2 << 0 << Cases{fixCaseA, fixCaseC};
    QTest::newRow("main handler") << 0 << 1 << Cases{fixCaseA};
    QTest::newRow("department or main handler") << 1 << 1 << Cases{fixCaseA};
}

void TestGetCasesClass::caseRestriction()
{
    QFETCH(int, byDept);
    QFETCH(int, byHandler);
    QFETCH(Cases, found);
    TVell_DeptAccessSettings &s = m_info.Vell_DeptAccessSettings;
    s.CTL_ACCESS_DEPT = 1;
    s.CasesByDept = byDept;
    s.CasesByCaseUser = byHandler;
    // The restriction compares with the department of the logged-in user, which init() has set to
    // 0.
    m_user.User_DeptID = deptOne;
    TGet_ZephCases_Class &builder = Vell_ZephCases();
    QCOMPARE(search(builder), found);
    QVERIFY(builder.FCriterio_Dept);
    // The department join comes first after the select, even in the row that restricts by handler
    // only.
    QCOMPARE(builder.C_Query.at(1), u"left JOIN T_VARCATEG VT_RESTRICT_CASEDEPT on VT_RESTRICT_CASEDEPT.VC_ID=YP_PLACE"_s);
    const QString handlerJoin = u"left join T_CROSSYP VT_CROSS_CASEDEPTUSER_RESTRICT on YP_ID=VT_CROSS_CASEDEPTUSER_RESTRICT."
                                "CRY_YP and VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_KIND=512 "_s;
    // The handler join is expected only when the restriction by handler is on, so a search by
    // department alone does not carry it.
    QCOMPARE(builder.C_Query.contains(handlerJoin), byHandler != 0);
    // The restriction is the first condition, before "(YP_ID>0)".
    const qsizetype where = builder.C_Query.indexOf(u"where"_s);
    // Either alias will do, because the row that restricts by handler alone need not name the
    // department in its condition.
    QVERIFY(builder.C_Query.at(where + 1).contains(u"VT_RESTRICT_CASEDEPT"_s)
            || builder.C_Query.at(where + 1).contains(u"VT_CROSS_CASEDEPTUSER_RESTRICT"_s));
    QCOMPARE(builder.C_Query.at(where + 2), u"and (YP_ID>0)"_s);
}

void TestGetCasesClass::namedCriteria_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("v1");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("v2");
    QTest::addColumn<Cases>("found");
    // Takes the values in the order of Add_Crit's parameters, followed by the cases expected. An
    // empty pair of braces becomes an invalid QVariant, meaning that no second value is given.
    const auto row = [](const char *name, const QString &field, const QVariant &v1, int kind, const QVariant &v2,
                        const Cases &found) { QTest::newRow(name) << field << v1 << kind << v2 << found; };
    row("case IDs", u"YP_ID"_s, fixCaseB, 0, fixCaseC, {fixCaseB, fixCaseC});
    // The pattern is typed in small letters and the stored code has a capital, so this row also
    // checks that case is ignored; the star stands for the rest of the text.
    row("file code 1", u"YP_ARC1"_s, u"α-100*"_s, 0, {}, {fixCaseA});
    // The field name itself is in small letters here and must still be recognised.
    row("file code 2", u"yp_arc2"_s, u"φακ-2"_s, 0, {}, {fixCaseB});
    row("subject", u"YP_THEMA"_s, u"*αποζημ*"_s, 0, {}, {fixCaseA});
    row("remarks", u"YP_PARAT"_s, u"Επεί*"_s, 0, {}, {fixCaseA});
    row("internal memo", u"YP_INTERNMEMO"_s, u"*σημείωμα"_s, 0, {}, {fixCaseA});
    // Several statuses go in as one text with commas: 1910 is case A and 1920 case C.
    row("statuses", u"YP_STATUS"_s, u"1910, 1920"_s, 0, {}, {fixCaseA, fixCaseC});
    row("begun", u"YP_BEGDATE"_s, dateOf(2026, 2, 1), 0, dateOf(2026, 3, 31), {fixCaseB, fixCaseC});
    // The upper bound is the very day on which case A ends, so the range must include its last
    // day.
    row("ended", u"YP_ENDDATE"_s, dateOf(2026, 12, 1), 0, dateOf(2026, 12, 31), {fixCaseA});
    row("inserted", u"YP_WHEN_INS"_s, dateOf(2026, 2, 1), 0, dateOf(2026, 2, 28), {fixCaseB});
    row("updated", u"YP_WHEN_UPD"_s, dateOf(2026, 1, 1), 0, dateOf(2026, 1, 31), {fixCaseA});
    row("opened", u"YP_WHEN_LUPD"_s, dateOf(2026, 2, 25), 0, dateOf(2026, 3, 5), {fixCaseA});
    row("court", u"YP_DIKAST"_s, courtOne, 0, {}, {fixCaseA});
    row("edik", u"YP_EDIK"_s, 9601, 0, {}, {fixCaseA});
    row("adik", u"YP_ADIK"_s, 9602, 0, {}, {fixCaseC});
    row("court level", u"MPL_LEVEL"_s, appeal, 0, {}, {fixCaseB});
    row("court area, subtree", u"MPL_COUNTRY"_s, attica, 0, {}, {fixCaseA});
    row("department", u"YP_PLACE"_s, deptTwo, 0, {}, {fixCaseB});
    row("customer status, subtree", u"YP_CUSTST"_s, statusGood, 0, {}, {fixCaseA});
    row("basic category", u"YP_CATEG"_s, basicTwo, 0, {}, {fixCaseB});
    // For handlers, kind 0 means any, 1 the main one and 2 a secondary one. giorgos is secondary
    // in case A and main in case C, so the three rows give different answers.
    row("any handler", u"YP_USER"_s, m_giorgos, 0, {}, {fixCaseA, fixCaseC});
    row("main handler", u"YP_USER"_s, m_giorgos, 1, {}, {fixCaseC});
    row("secondary handler", u"YP_USER"_s, m_giorgos, 2, {}, {fixCaseA});
    row("no handler, any", u"YP_USER"_s, 0, 0, {}, {fixCaseB});
    row("no handler, main", u"YP_USER"_s, 0, 1, {}, {fixCaseB});
    row("no handler, secondary", u"YP_USER"_s, 0, 2, {}, {fixCaseB});
    row("handler's role", u"USER__CRY_KINDDESCR"_s, u"υπευθ*"_s, 0, {}, {fixCaseA});
    // For customers and opponents the kinds are numbered differently from handlers: 0 is the main
    // one, 1 a secondary one, 2 either, and 3 also takes in related persons.
    row("main customer", u"CUST__CRY_PERSON"_s, karagiannis, 0, {}, {fixCaseC});
    row("secondary customer", u"CUST__CRY_PERSON"_s, karagiannis, 1, {}, {fixCaseB});
    row("any customer", u"CUST__CRY_PERSON"_s, karagiannis, 2, {}, {fixCaseB, fixCaseC});
    // shipping is a customer in case B only; case C comes in through its customer karagiannis, who
    // is tied to shipping.
    row("customer or related", u"CUST__CRY_PERSON"_s, shipping, 3, {}, {fixCaseB, fixCaseC});
    row("main opponent", u"ANTI__CRY_PERSON"_s, papadopoulos, 0, {}, {fixCaseA});
    row("secondary opponent", u"ANTI__CRY_PERSON"_s, papadopoulos, 1, {}, {fixCaseC});
    row("any opponent", u"ANTI__CRY_PERSON"_s, papadopoulos, 2, {}, {fixCaseA, fixCaseC});
    // Cases A and C have papadopoulos himself, while case B has bank, which is tied to him.
    row("opponent or related", u"ANTI__CRY_PERSON"_s, papadopoulos, 3, {}, {fixCaseA, fixCaseB, fixCaseC});
    row("customer name", u"CUST__NAME"_s, u"ναυτ*"_s, 0, {}, {fixCaseB});
    // No star is typed, yet the longer stored name must be found; the file code criterion above is
    // given in full.
    row("opponent name", u"ANTI__NAME"_s, u"τράπεζα"_s, 0, {}, {fixCaseB});
    // The codes are passed between bars and, for several, separated by commas. This one is in
    // small letters and must still match.
    row("collection type", u"ANTI__COLL__STRTYPE"_s, u"|δ0|"_s, 0, {}, {fixCaseA, fixCaseC});
    row("collection types", u"ANTI__COLL__STRTYPE"_s, u"|Δ0|,|Τ1|"_s, 0, {}, {fixCaseA, fixCaseB, fixCaseC});
    // shipping is a doctor and so is papadopoulos, but only shipping is a customer. This row and
    // the next one fail if the two roles are mixed up.
    row("customer profession", u"CUST__EPAG"_s, doctor, 0, {}, {fixCaseB});
    row("opponent profession", u"ANTI__EPAG"_s, doctor, 0, {}, {fixCaseA, fixCaseC});
    row("customer area, subtree", u"CUST__PLACE"_s, attica, 0, {}, {fixCaseA});
    row("opponent area", u"ANTI__PLACE"_s, attica, 0, {}, {fixCaseB});
    row("in a saved set", u"CASE_RECSET"_s, m_caseSet, 0, {}, {fixCaseA, fixCaseC});
    row("customer's price list", u"CUST__PRICELIST"_s, 7, 0, {}, {fixCaseA});
    // A field name that the builder does not know must add no condition, so all the cases come
    // back.
    row("unknown field", u"YP_NOSUCH"_s, 1, 0, {}, {fixCaseA, fixCaseB, fixCaseC});
}

void TestGetCasesClass::namedCriteria()
{
    QFETCH(QString, field);
    QFETCH(QVariant, v1);
    QFETCH(int, kind);
    QFETCH(QVariant, v2);
    QFETCH(Cases, found);
    QCOMPARE(searchWith([&](TGet_ZephCases_Class &b) { b.Add_Crit(field, v1, kind, v2); }), found);
}

// The kind line of the customers' links comes with the joins that the
// profession brings: the opponent of case B has the profession, its
// customers do not.
void TestGetCasesClass::customerProfessionIsNotTheOpponents()
{
    // obrien is a civil engineer, a child of engineer, so case A is found through the subtree.
    // bank is an engineer as well but stands in case B as the opponent, so case B must stay out.
    QCOMPARE(searchWith([](TGet_ZephCases_Class &b) { b.Add_Crit(u"CUST__EPAG"_s, engineer, 0, {}); }), Cases{fixCaseA});
    // A reference to the lines of the shared builder. The searchWith() call further down rewrites
    // them, so the checks on this statement have to come before it.
    const QStringList &query = Vell_ZephCases().C_Query;
    QVERIFY(query.contains(u"and (CROSS_CUST.CRY_KIND=1)"_s));
    QVERIFY(query.contains(u"join T_CROSSYP CROSS_CUST on YP_ID = CROSS_CUST.CRY_YP"_s));
    // A criterion on customers must not bring in the join for opponents.
    QVERIFY(!query.join(u'\n').contains(u"CROSS_ANTI"_s));
    QCOMPARE(searchWith([](TGet_ZephCases_Class &b) { b.Add_Crit(u"ANTI__PLACE"_s, crete, 0, {}); }), (Cases{fixCaseA, fixCaseC}));
    QVERIFY(Vell_ZephCases().C_Query.contains(u"and (CROSS_ANTI.CRY_KIND=2)"_s));
}

void TestGetCasesClass::caseIDRange()
{
    // A second value of 0 beside a first value that is not 0 leaves the range open upwards, and
    // the builder puts 200000000 as its end.
    QCOMPARE(searchWith([](TGet_ZephCases_Class &b) { b.Add_Crit(u"YP_ID"_s, 5, 0, 0); }), (Cases{fixCaseA, fixCaseB, fixCaseC}));
    QVERIFY(Vell_ZephCases().C_Query.contains(u"and (Yp_id between 5 and 200000000)"_s));
    // When both values are 0 the range is not opened: it stays 0 to 0 and finds nothing, instead
    // of every case.
    QCOMPARE(searchWith([](TGet_ZephCases_Class &b) { b.Add_Crit(u"YP_ID"_s, 0, 0, 0); }), Cases{});
    QVERIFY(Vell_ZephCases().C_Query.contains(u"and (Yp_id between 0 and 0)"_s));
    // Cases without a handler by the case's own column, whatever the kind.
    for (int kind : {0, 1, 2}) {
        QCOMPARE(searchWith([kind](TGet_ZephCases_Class &b) { b.Add_Crit(u"YP_USER"_s, 0, kind, {}); }), Cases{fixCaseB});
        QVERIFY(Vell_ZephCases().C_Query.contains(u"and (YP_USER=0)"_s));
    }
}

// The IDs are made up of parts: 1000 for customers, 2000 for opponents and 10000 for cases, plus 0
// for text, 100 for a flag, 200 for a number, 300 for a category and 400 for a date, plus the
// number of the field. So 2201 is the first number field of opponents.
void TestGetCasesClass::userFields_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("v1");
    QTest::addColumn<QVariant>("v2");
    QTest::addColumn<Cases>("found");
    const auto row = [](const char *name, int id, const QVariant &v1, const QVariant &v2, const Cases &found) {
        QTest::newRow(name) << id << v1 << v2 << found;
    };
    row("customer text", 1001, u"προνομ*"_s, {}, {fixCaseA});
    row("customer flag", 1101, u"-"_s, {}, {fixCaseB});
    // obrien has 100, inside 50 to 150, and shipping has 300, outside it.
    row("customer number", 1201, 50.0, 150.0, {fixCaseA});
    row("customer category", 1301, custCatTwo, {}, {fixCaseB});
    row("customer date", 1401, dateOf(2026, 1, 1), dateOf(2026, 1, 31), {fixCaseA});
    row("opponent text", 2001, u"εγγυ*"_s, {}, {fixCaseB});
    row("opponent flag", 2101, u"+"_s, {}, {fixCaseA, fixCaseC});
    row("opponent number", 2201, 500.0, 2000.0, {fixCaseA, fixCaseC});
    row("opponent category", 2301, antiCatTwo, {}, {fixCaseB});
    row("opponent date", 2401, dateOf(2026, 6, 15), dateOf(2026, 7, 15), {fixCaseB});
    row("case text", 10001, u"προτερ*"_s, {}, {fixCaseA});
    row("case flag", 10101, u"-"_s, {}, {fixCaseB});
    row("case flag not filled", 10101, u"*"_s, {}, {});
    row("case number", 10201, 40.0, 60.0, {fixCaseB});
    row("case category", 10301, caseCatOne, {}, {fixCaseA});
    row("case date", 10401, dateOf(2026, 7, 1), dateOf(2026, 8, 31), {fixCaseB});
    // An ID that fits no field adds no condition, like an unknown field name.
    row("unknown ID", 10501, 1, {}, {fixCaseA, fixCaseB, fixCaseC});
}

void TestGetCasesClass::userFields()
{
    QFETCH(int, id);
    QFETCH(QVariant, v1);
    QFETCH(QVariant, v2);
    QFETCH(Cases, found);
    QCOMPARE(searchWith([&](TGet_ZephCases_Class &b) { b.Add_CritWithID(id, v1, 0, v2); }), found);
    // Checks the join as well for the category field: it goes from the case's own column to the
    // category table under an alias of its own.
    if (id == 10301)
        QVERIFY(Vell_ZephCases().C_Query.contains(u"join T_VARCATEG YPOTH_CAT1 on YP_USRCAT1=YPOTH_CAT1.VC_ID"_s));
}

// Way 1 for the included kinds asks for an action of any of them, and way 2 for cases that have
// nothing but those kinds. Way 1 for the excluded kinds asks for none of them, and way 2 for at
// least one of them missing. The date kinds are 0 for no date, 1 for the action's own date, 2 for
// its last update and 3 for its last opening.
void TestGetCasesClass::actions_data()
{
    QTest::addColumn<QList<int>>("included");
    QTest::addColumn<int>("existWay");
    QTest::addColumn<int>("inclDateKind");
    QTest::addColumn<QList<TDateTime>>("inclDates");
    QTest::addColumn<QList<int>>("excluded");
    QTest::addColumn<int>("noExistWay");
    QTest::addColumn<int>("exclDateKind");
    QTest::addColumn<QList<TDateTime>>("exclDates");
    QTest::addColumn<Cases>("found");
    const QList<TDateTime> none{0, 0};
    const QList<TDateTime> march{dateOf(2026, 3, 1), dateOf(2026, 3, 31)};
    const QList<TDateTime> april{dateOf(2026, 4, 1), dateOf(2026, 4, 30)};
    const QList<TDateTime> may{dateOf(2026, 5, 1), dateOf(2026, 5, 31)};
    // Starts yesterday, so the row still holds when midnight passes between filling the fixture
    // and running the search.
    const QList<TDateTime> lastDays{today() - 1, today()};
    QTest::newRow("one kind") << QList<int>{1001} << 1 << 0 << none << QList<int>{} << 1 << 0 << none << Cases{fixCaseA};
    // No action of the fixture has type 1 itself, so both cases can only be found through the
    // types below it.
    QTest::newRow("a kind and its subtree") << QList<int>{1} << 1 << 0 << none << QList<int>{} << 1 << 0 << none
                                            << Cases{fixCaseA, fixCaseB};
    // 1003 is in T_ENERG for case B and 1004 in T_ECONOM for case A, so the tables must be joined
    // with "or".
    QTest::newRow("kinds of two tables") << QList<int>{1003, 1004} << 1 << 0 << none << QList<int>{} << 1 << 0 << none
                                         << Cases{fixCaseA, fixCaseB};
    QTest::newRow("kind in its month") << QList<int>{1003} << 1 << 1 << may << QList<int>{} << 1 << 0 << none
                                       << Cases{fixCaseB};
    QTest::newRow("kind out of its month") << QList<int>{1001} << 1 << 1 << april << QList<int>{} << 1 << 0 << none
                                           << Cases{};
    QTest::newRow("any action updated lately") << QList<int>{} << 1 << 2 << lastDays << QList<int>{} << 1 << 0 << none
                                               << Cases{fixCaseA, fixCaseB};
    QTest::newRow("any action opened in March") << QList<int>{} << 1 << 3 << march << QList<int>{} << 1 << 0 << none
                                                << Cases{fixCaseA};
    // Case B also has an action of type 1007, so 1003 is not its only kind. Once both are listed,
    // in the next row, case B is found.
    QTest::newRow("no other kind, one missing") << QList<int>{1003} << 2 << 0 << none << QList<int>{} << 1 << 0 << none
                                                << Cases{};
    QTest::newRow("no other kind") << QList<int>{1003, 1007} << 2 << 0 << none << QList<int>{} << 1 << 0 << none
                                   << Cases{fixCaseB};
    // The three actions of case A lie in three tables, and each table has to be checked for kinds
    // outside the list.
    QTest::newRow("no other kind, three tables") << QList<int>{1001, 1004, 1006} << 2 << 0 << none << QList<int>{} << 1
                                                 << 0 << none << Cases{fixCaseA};
    QTest::newRow("none of a kind") << QList<int>{} << 1 << 0 << none << QList<int>{1001} << 1 << 0 << none
                                    << Cases{fixCaseB, fixCaseC};
    QTest::newRow("none of two kinds") << QList<int>{} << 1 << 0 << none << QList<int>{1001, 1003} << 1 << 0 << none
                                       << Cases{fixCaseC};
    // Case A lacks 1003, case B lacks 1001 and case C lacks both, so each of them misses at least
    // one.
    QTest::newRow("one of two kinds missing") << QList<int>{} << 1 << 0 << none << QList<int>{1001, 1003} << 2 << 0
                                              << none << Cases{fixCaseA, fixCaseB, fixCaseC};
    // Case A has all three kinds and is the only one left out.
    QTest::newRow("one of three missing") << QList<int>{} << 1 << 0 << none << QList<int>{1001, 1004, 1006} << 2 << 0
                                          << none << Cases{fixCaseB, fixCaseC};
    // The 1007 action of case B is dated 1 April, the first day of the range, so the lower bound
    // must count as inside.
    QTest::newRow("none of a kind in its month") << QList<int>{} << 1 << 0 << none << QList<int>{1007} << 1 << 1 << april
                                                 << Cases{fixCaseA, fixCaseC};
    QTest::newRow("one kind without another") << QList<int>{1003} << 1 << 0 << none << QList<int>{1001} << 1 << 0 << none
                                              << Cases{fixCaseB};
    // Case B has both kinds: the first condition finds it and the second takes it out, as the two
    // are joined with "and".
    QTest::newRow("one kind with the other") << QList<int>{1003} << 1 << 0 << none << QList<int>{1007} << 1 << 0 << none
                                             << Cases{};
}

void TestGetCasesClass::actions()
{
    QFETCH(QList<int>, included);
    QFETCH(int, existWay);
    QFETCH(int, inclDateKind);
    QFETCH(QList<TDateTime>, inclDates);
    QFETCH(QList<int>, excluded);
    QFETCH(int, noExistWay);
    QFETCH(int, exclDateKind);
    QFETCH(QList<TDateTime>, exclDates);
    QFETCH(Cases, found);
    // The lists are filled in the members and lent by address, because the statement is composed
    // after this function has returned.
    const Cases got = searchWith([&](TGet_ZephCases_Class &b) {
        m_included = typeList(included);
        m_excluded = typeList(excluded);
        TGet_ZephCases_ByEnerg &e = b.CAEN_Info;
        e.FEnCategListIncl = &m_included;
        e.FEnCategListExcl = &m_excluded;
        // Both lists are lent for every row, and the flags tell whether their kinds count. This
        // lets a row with no included kinds still search by date.
        e.FListInclon = !included.isEmpty();
        e.FListExclOn = !excluded.isEmpty();
        e.FYpen_ExistWay = existWay;
        e.FYpen_NoExistWay = noExistWay;
        e.FDateKindIncl = inclDateKind;
        e.FDateIncl = {inclDates[0], inclDates[1]};
        e.FDateKindExcl = exclDateKind;
        e.FDateExcl = {exclDates[0], exclDates[1]};
    });
    QCOMPARE(got, found);
}

void TestGetCasesClass::inclusionByDateAlone()
{
    const Cases got = searchWith([this](TGet_ZephCases_Class &b) {
        b.CAEN_Info.FEnCategListIncl = &m_included;
        b.CAEN_Info.FEnCategListExcl = &m_excluded;
        // Only the date is set, while the lists are lent empty and their flags stay off. Any
        // action of April then counts, and the only one is that of 1 April in case B.
        b.CAEN_Info.FDateKindIncl = 1;
        b.CAEN_Info.FDateIncl = {dateOf(2026, 4, 1), dateOf(2026, 4, 30)};
    });
    QCOMPARE(got, Cases{fixCaseB});
    const QStringList &query = Vell_ZephCases().C_Query;
    // The three action tables give one subquery each: the first opens with EXISTS in capitals and
    // the other two follow with "or exists". The comparison minds capitals, so the two counts do
    // not overlap.
    QCOMPARE(query.filter(u"EXISTS ("_s, Qt::CaseSensitive).size(), 1);
    QCOMPARE(query.filter(u"or exists ("_s).size(), 2);
    QVERIFY(query.contains(u"select * from T_RELFILES join T_ENTYPES on EN_CATEG=ET_ID where EN_YPOTH=YP_ID"_s));
    // Without both lists lent, the actions take no part.
    QCOMPARE(searchWith([](TGet_ZephCases_Class &b) {
                 // The same April range as above. Here it must change nothing, because the cleared
                 // parts have no lists.
                 b.CAEN_Info.FDateKindIncl = 1;
                 b.CAEN_Info.FDateIncl = {dateOf(2026, 4, 1), dateOf(2026, 4, 30)};
             }),
             (Cases{fixCaseA, fixCaseB, fixCaseC}));
}

// Case B has exactly the kinds 1003 and 1007, so "only these kinds" finds it. Excluding 1007 as
// well would take it out again; finding it shows that the exclusion is not applied beside way 2.
void TestGetCasesClass::onlyListedKindsSuppressExclusion()
{
    const Cases got = searchWith([this](TGet_ZephCases_Class &b) {
        m_included = typeList({1003, 1007});
        m_excluded = typeList({1007});
        b.CAEN_Info.FEnCategListIncl = &m_included;
        b.CAEN_Info.FEnCategListExcl = &m_excluded;
        b.CAEN_Info.FListInclon = b.CAEN_Info.FListExclOn = true;
        b.CAEN_Info.FYpen_ExistWay = 2;
    });
    QCOMPARE(got, Cases{fixCaseB});
    const QString query = Vell_ZephCases().QueryText();
    // One NOT EXISTS and two "and not exists" make one subquery for each of the three tables, all
    // of them from the inclusion. An exclusion composed as well would raise these counts.
    QCOMPARE(query.count(u"NOT EXISTS ("_s), 1);
    QCOMPARE(query.count(u"and not exists ("_s), 2);
}

// The rows store functions that run later, after this method has returned. The inner lambdas
// therefore copy what they use; references to the parameters would be dangling by then.
void TestGetCasesClass::collection_data()
{
    QTest::addColumn<std::function<void(TGet_ZephCases_ByColl &)>>("setup");
    QTest::addColumn<Cases>("found");
    using Coll = std::function<void(TGet_ZephCases_ByColl &)>;
    const auto onDay = [](int user, TDateTime target) {
        return Coll([=](TGet_ZephCases_ByColl &c) {
            c.FAnathesiFindOn = true;
            c.FFindAnathesiWay = 1;
            c.FAnathesiUserID = user;
            c.FtargetDate = target;
        });
    };
    // Way 2 looks at when a period starts or ends, where way 1 asks who had the case on a given
    // day. Each date pair carries its own switch, so one of them can stay off.
    const auto byDates = [](int user, TDatePairPlus from, TDatePairPlus upTo) {
        return Coll([=](TGet_ZephCases_ByColl &c) {
            c.FAnathesiFindOn = true;
            c.FFindAnathesiWay = 2;
            c.FAnathesiUserID = user;
            c.FAnathesiFrom = from;
            c.FAnathesiUpto = upTo;
        });
    };
    // The way is 0 for a rating by anyone, 1 for one by the assigner and 2 for one by the user
    // given; the first two rows of each kind pass 0 as the user.
    const auto rated = [](int way, int user, const QString &codes) {
        return Coll([=](TGet_ZephCases_ByColl &c) {
            c.FCaseRateFindOn = true;
            c.FFindCaseRateWay = way;
            c.FCaseRateUserID = user;
            c.FRateCodesStr = codes;
        });
    };
    const auto collateral = [](const QString &types) {
        return Coll([=](TGet_ZephCases_ByColl &c) {
            c.FENMARKEKK_Info.Leco_CollateralType_on = true;
            c.FENMARKEKK_Info.leco_CollateralType = types;
        });
    };
    // Each half is switched on only when it has a value, an empty comment or a start date of 0
    // leaving it off.
    const auto activity = [](const QString &comments, TDateTime from, TDateTime upTo) {
        return Coll([=](TGet_ZephCases_ByColl &c) {
            c.FENMARKEKK_Info.actv_comment_on = !comments.isEmpty();
            c.FENMARKEKK_Info.actv_Comment = comments;
            c.FENMARKEKK_Info.actv_date_on = from != 0;
            c.FENMARKEKK_Info.actv_DateFrom = from;
            c.FENMARKEKK_Info.actv_DateUpTo = upTo;
        });
    };
    const TDatePairPlus off;
    QTest::newRow("handler on a day") << onDay(m_demo, dateOf(2026, 3, 1)) << Cases{fixCaseA};
    QTest::newRow("handler on a day of an open period") << onDay(m_giorgos, dateOf(2027, 3, 1)) << Cases{fixCaseA};
    QTest::newRow("handler not on that day") << onDay(m_giorgos, dateOf(2026, 3, 1)) << Cases{};
    QTest::newRow("nobody on a day") << onDay(0, dateOf(2026, 3, 1)) << Cases{fixCaseB, fixCaseC};
    // By 1 March 2027 the period of case B has ended and counts as nobody again. Case A stays out,
    // since the period of giorgos has no end.
    QTest::newRow("nobody after a period ended") << onDay(0, dateOf(2027, 3, 1)) << Cases{fixCaseB, fixCaseC};
    QTest::newRow("handler from dates") << byDates(m_giorgos, {true, dateOf(2026, 6, 1), dateOf(2026, 7, 31)}, off)
                                        << Cases{fixCaseA};
    // demo's period ends on 30 June, the last day of the range, so the upper bound must be
    // included.
    QTest::newRow("handler up to dates") << byDates(m_demo, off, {true, dateOf(2026, 6, 1), dateOf(2026, 6, 30)})
                                         << Cases{fixCaseA};
    // Case A drops out because demo's period ends inside the range. Case B has only a period of
    // user 0 and case C has none, so both count as nobody's.
    QTest::newRow("nobody up to dates") << byDates(0, off, {true, dateOf(2026, 6, 1), dateOf(2026, 6, 30)})
                                        << Cases{fixCaseB, fixCaseC};
    QTest::newRow("rated by anyone") << rated(0, 0, u"|a|"_s) << Cases{fixCaseA};
    QTest::newRow("rated by anyone, two codes") << rated(0, 0, u"|Α|,|Γ|"_s) << Cases{fixCaseA, fixCaseB};
    QTest::newRow("rated by the assigner") << rated(1, 0, u"|Α|"_s) << Cases{fixCaseA};
    QTest::newRow("not so by the assigner") << rated(1, 0, u"|Β|"_s) << Cases{};
    QTest::newRow("rated by the handler") << rated(2, m_demo, u"|Β|"_s) << Cases{fixCaseA};
    // giorgos did give a rating, but to case B and with another code; user and code must match in
    // the same row.
    QTest::newRow("not so by the handler") << rated(2, m_giorgos, u"|Α|"_s) << Cases{};
    QTest::newRow("collateral") << collateral(u"Υποθήκη*"_s) << Cases{fixCaseA};
    // Bars separate the patterns and any one of them is enough. The blank one in the middle must
    // be skipped.
    QTest::newRow("collaterals") << collateral(u"Υποθήκη*| |*μετοχ*"_s) << Cases{fixCaseA, fixCaseB};
    // Only blanks are left between the bars, so there is no pattern at all and the switch alone
    // must not narrow the search.
    QTest::newRow("collateral blank") << collateral(u" | "_s) << Cases{fixCaseA, fixCaseB, fixCaseC};
    QTest::newRow("activity comment") << activity(u"Τηλεφ*"_s, 0, 0) << Cases{fixCaseA};
    QTest::newRow("activity date") << activity(QString(), dateOf(2026, 5, 1), dateOf(2026, 5, 31)) << Cases{fixCaseB};
    // The comment fits case B, whose activity is dated 5 May and so falls outside April. Comment
    // and date both have to hold.
    QTest::newRow("activity comment and date") << activity(u"Επιστ*"_s, dateOf(2026, 4, 1), dateOf(2026, 4, 30)) << Cases{};
}

void TestGetCasesClass::collection()
{
    using Coll = std::function<void(TGet_ZephCases_ByColl &)>;
    QFETCH(Coll, setup);
    QFETCH(Cases, found);
    QCOMPARE(searchWith([&](TGet_ZephCases_Class &b) { setup(b.CACOLL_Info); }), found);
}

void TestGetCasesClass::hostileValues_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Cases>("found");
    // Were the typed quote to end the text in the statement, the "or" part would be true for every
    // case. The expected result is empty, since no subject reads like that.
    QTest::newRow("subject") << Setup([](TGet_ZephCases_Class &b) { b.Add_Crit(u"YP_THEMA"_s, u"x' or '1'='1"_s, 0, {}); })
                             << Cases{};
    QTest::newRow("status list")
        << Setup([](TGet_ZephCases_Class &b) { b.Add_Crit(u"YP_STATUS"_s, u"1910) or (1=1"_s, 0, {}); }) << Cases{};
    // The quote makes the first code different from the stored one, so cases A and C are not
    // found, while the second code still works and finds case B.
    QTest::newRow("collection codes")
        << Setup([](TGet_ZephCases_Class &b) { b.Add_Crit(u"ANTI__COLL__STRTYPE"_s, u"|Δ0'|,|Τ1|"_s, 0, {}); })
        << Cases{fixCaseB};
    QTest::newRow("rating codes") << Setup([](TGet_ZephCases_Class &b) {
        b.CACOLL_Info.FCaseRateFindOn = true;
        b.CACOLL_Info.FRateCodesStr = u"|A') or ('1'='1|"_s;
    }) << Cases{};
    // Case C holds exactly this text, yet it is not found: the quotes are dropped from the
    // pattern, which then no longer fits. The next row reaches it with a question mark in place of
    // each quote.
    QTest::newRow("collateral text, its typed quotes left out") << Setup([](TGet_ZephCases_Class &b) {
        b.CACOLL_Info.FENMARKEKK_Info.Leco_CollateralType_on = true;
        b.CACOLL_Info.FENMARKEKK_Info.leco_CollateralType = u"a' or 'b"_s;
    }) << Cases{};
    QTest::newRow("collateral text, one character for each quote") << Setup([](TGet_ZephCases_Class &b) {
        b.CACOLL_Info.FENMARKEKK_Info.Leco_CollateralType_on = true;
        b.CACOLL_Info.FENMARKEKK_Info.leco_CollateralType = u"a? or ?b"_s;
    }) << Cases{fixCaseC};
    QTest::newRow("customer name, its typed quote left out")
        << Setup([](TGet_ZephCases_Class &b) { b.Add_Crit(u"CUST__NAME"_s, u"O'Brien"_s, 0, {}); }) << Cases{};
    QTest::newRow("customer name, one character for its quote")
        << Setup([](TGet_ZephCases_Class &b) { b.Add_Crit(u"CUST__NAME"_s, u"O?Brien"_s, 0, {}); }) << Cases{fixCaseA};
    QTest::newRow("flag") << Setup([](TGet_ZephCases_Class &b) { b.Add_CritWithID(10101, u"+' or '1'='1"_s, 0, {}); })
                          << Cases{};
    // Rebuilt from the number it reads as: 0 to 1e9.
    QTest::newRow("number as text")
        << Setup([](TGet_ZephCases_Class &b) { b.Add_CritWithID(10201, u"0) or (1=1"_s, 0, u"1e9"_s); })
        << Cases{fixCaseA, fixCaseB};
}

// Counts the rows of the tables to be compared before and after a search. T_RECSETS and
// T_RECSET_DET cannot be among them, because each search stores a new set there.
QList<int> TestGetCasesClass::tableRows()
{
    QList<int> counts;
    for (const char *table : {"T_YPOTHES", "T_SYNALL", "T_CROSSYP", "T_SYNALL_COLL", "T_CASERATES", "T_CROSSCASE_COLL",
                              "T_CUSTOMDNM_LECO", "T_CUSTOMDNM_ACTV", "T_ENERG", "T_VARCATEG"})
        counts << m_server.query(u"select count(*) from "_s + QString::fromLatin1(table)).rows.at(0).at(0).toInt();
    return counts;
}

void TestGetCasesClass::hostileValues()
{
    QFETCH(Setup, setup);
    QFETCH(Cases, found);
    const QList<int> before = tableRows();
    // The search comes between the two counts, so rows lost or added by the value typed in would
    // show in the comparison that follows.
    QCOMPARE(searchWith(setup), found);
    QCOMPARE(tableRows(), before);
}

void TestGetCasesClass::criteriaPlaces()
{
    TGet_ZephCases_Class &builder = Vell_ZephCases();
    // init() has emptied the builder, so these calls fill the places from the first to the last:
    // there are 199.
    for (int i = 0; i < 199; ++i)
        builder.Add_Crit(u"YP_ID"_s, fixCaseA, 0, fixCaseC);
    QCOMPARE(m_messages->count(), 0);
    // The call with no place left must show a message and leave the criteria as they are.
    builder.Add_Crit(u"YP_STATUS"_s, u"1990"_s, 0, {});
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Criteria Places excausted!"_s);
    // Criteria given by ID share the same places, so this one is refused too, with a second
    // message.
    builder.Add_CritWithID(10101, u"-"_s, 0, {});
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(builder.FLastCritUsed, 199);
    // A full builder still has to work. All its ranges run from case A to case C, so repeating
    // them changes nothing in the result.
    QCOMPARE(search(builder), (Cases{fixCaseA, fixCaseB, fixCaseC}));
    QCOMPARE(builder.C_Query.filter(u"Yp_id between"_s).size(), 199);
    QVERIFY(!builder.QueryText().contains(u"YP_STATUS"_s));
}

void TestGetCasesClass::startingWith()
{
    // IDs of 0 are skipped, and the code of type 12 loses its trailing zeros: 010130000000 becomes
    // 01013. With no ID left the text is empty, as the next line checks, so there is no empty pair
    // of brackets.
    QCOMPARE(Vell_EnTypesStartingWith({12, 0, 0}, u"ET_KODID"_s), u"( ( ET_KODID starting with '01013')  ) "_s);
    QCOMPARE(Vell_EnTypesStartingWith({0, 0}, u"ET_KODID"_s), QString());
    QCOMPARE(Vell_EnTypesStartingWithList(typeList({12, 1004}), u"F"_s),
             u"( ( F starting with '01013')  OR ( F starting with '04001001')  ) "_s);
    QCOMPARE(Vell_EnTypesStartingWithList(TOxalStrings(), u"F"_s), QString());
    // The quote inside a code is doubled, which is how SQL writes a quote within a text.
    QCOMPARE(Vell_CodesStartingWith({u"01"_s, u"0'4"_s}, u"F"_s),
             u"( ( F starting with '01')  OR ( F starting with '0''4')  ) "_s);
    // The negated form joins with AND: a code must avoid all the prefixes, whereas with OR nearly
    // every code would pass.
    QCOMPARE(Vell_CodesNotStartingWith({u"01"_s, u"04"_s}, u"F"_s),
             u"( ( F not starting with '01')  AND ( F not starting with '04')  ) "_s);
    QCOMPARE(Vell_CodesNotStartingWith({}, u"F"_s), QString());
    // The list starts with an entry of its own, which must be gone afterwards: the split replaces
    // what the lists held and does not add to it.
    QStringList rest{u"x"_s}, econom, files;
    // 1004 goes to the list for T_ECONOM and 1006 to the one for T_RELFILES, the tables where the
    // fixture has them. 1001 and 1007 belong to neither and stay in the rest, in the order given.
    Vell_SplitEnTypesByTable(typeList({1001, 1004, 1006, 1007}), rest, econom, files);
    QCOMPARE(rest, (QStringList{u"01007001"_s, u"10001"_s}));
    QCOMPARE(econom, QStringList{u"04001001"_s});
    QCOMPARE(files, QStringList{u"08001001"_s});
}

// The test class is declared in this source file, so the code that moc makes for its Q_OBJECT has
// to be included at the end, after the class is complete.
QTEST_MAIN(TestGetCasesClass)
#include "tst_GetCasesClass.moc"
