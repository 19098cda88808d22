// The option lists of the rights rows, with the status list naming a category
// of the test office's cache, and the roles with full standard-field rights.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_Strings.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Lookups.h>
#include <Vell_RightsModel.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Checks the option lists that the fill functions put into TOxalStrings, where Strings(i) is the
// shown text and Objects(i) its code. One test office, one logged-in client and one loaded globals
// form serve the whole run, and the text of the status list follows a setting in m_info, reached
// through the global pointers that initTestCase sets. The tests pick a list by this enum, whose
// order is the argument order of Vell_Fill_AccessOptionItems; ListCount stays last because it
// sizes the arrays.
enum TAccessList { CasesByDept, CasesByHandler, CasesByStatus, Actions, Customers, Opponents, Contacts, ListCount };

// Gives the text of the first item with that code. A missing code gives a null string, so the
// comparison with the expected text fails.
QString itemOf(const TOxalStrings &items, int code)
{
    for (qsizetype i = 0; i < items.Count(); ++i)
        if (items.Objects(i) == code)
            return items.Strings(i);
    return {};
}

// Keeps the list's own order, so comparing the result checks the sequence and number of the items
// as well as their codes.
QList<qint64> codesOf(const TOxalStrings &items)
{
    QList<qint64> codes;
    for (qsizetype i = 0; i < items.Count(); ++i)
        codes.append(items.Objects(i));
    return codes;
}

} // namespace

class TestRightsModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void accessOptions_data();
    void accessOptions();
    void listsAreRefilledNotAppended();
    void feesLevelsInTheirOrder();
    void fileAccessListStaysEmpty();
    void fullStandardFieldRoles_data();
    void fullStandardFieldRoles();

private:
    std::array<TOxalStrings, ListCount> fillAccessLists();

    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
    TVell_ApplInfo m_info;
};

// A failed QVERIFY returns from here at once. Qt Test then skips the tests but still runs
// cleanupTestCase, which therefore has to cope with pointers that were not yet set.
void TestRightsModel::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_client = std::make_unique<TTestWorkstation>(m_office);
    QVERIFY(m_client->logInAsAdmin());
    m_form = std::make_unique<TVellGlobF>();
    m_info.Init_Info();
    // Both globals point at the member m_info, so what a test changes there is seen by the fill
    // functions. The form stays owned by m_form.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    Appl_Info->Appl_GlobalsForm = m_form.get();
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, u"04.107"_s);
}

void TestRightsModel::cleanupTestCase()
{
    // The globals are cleared before the form is deleted, so that they don't lead to a dead
    // object.
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    m_form.reset();
    m_client.reset();
}

std::array<TOxalStrings, ListCount> TestRightsModel::fillAccessLists()
{
    std::array<TOxalStrings, ListCount> lists;
    Vell_Fill_AccessOptionItems(lists[CasesByDept], lists[CasesByHandler], lists[CasesByStatus], lists[Actions],
                                lists[Customers], lists[Opponents], lists[Contacts]);
    return lists;
}

void TestRightsModel::accessOptions_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("statusLimit");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("codes");
    // A row looks up the text of one code but lists the codes of the whole list, so an added,
    // dropped or moved option fails too.
    QTest::newRow("A by department") << int(CasesByDept) << 1980 << 2 << u"[02] Ως η 01 καί όσες δέν έχουν τμήμα"_s
                                     << QList<qint64>{0, 1, 2};
    QTest::newRow("B by handler") << int(CasesByHandler) << 1980 << 1 << u"[01] Σε Όσες είναι βασικός χειριστής"_s
                                  << QList<qint64>{0, 1, 2};
    QTest::newRow("C by status, the office's limit") << int(CasesByStatus) << 1980 << 1
                                                     << u"[01] Προγενέστερης Κατ/σης από: «Έκλεισε»"_s
                                                     << QList<qint64>{0, 1};
    // The same code under another limit: 1980 names «Έκλεισε» and 1960 «Σε εξέλιξη», which shows
    // that the text follows the setting.
    QTest::newRow("C by status, another limit") << int(CasesByStatus) << 1960 << 1
                                                << u"[01] Προγενέστερης Κατ/σης από: «Σε εξέλιξη»"_s
                                                << QList<qint64>{0, 1};
    QTest::newRow("C ignored") << int(CasesByStatus) << 1980 << 0 << u"[00] Αγνοείται το Κριτήριο"_s
                               << QList<qint64>{0, 1};
    QTest::newRow("D actions") << int(Actions) << 1980 << 7 << u"[07] ως [01] και όσες τον αφορούν ή καταχώρησε"_s
                               << QList<qint64>{0, 1, 3, 5, 7};
    QTest::newRow("E customers") << int(Customers) << 1980 << 13 << u"[013] ως η 01,04 και 08"_s
                                 << QList<qint64>{0, 1, 4, 8, 13};
    QTest::newRow("F opponents") << int(Opponents) << 1980 << 14 << u"[014] ως η 02,04 και 08"_s
                                 << QList<qint64>{0, 2, 4, 8, 14};
    QTest::newRow("G contacts") << int(Contacts) << 1980 << 8 << u"[08] Δημόσιες"_s << QList<qint64>{0, 1, 2, 4, 8};
}

void TestRightsModel::accessOptions()
{
    QFETCH(int, list);
    QFETCH(int, statusLimit);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, codes);
    // The limit has to be set before the fill. The settings go back to their defaults before the
    // first QCOMPARE, because a failed one returns and would leave the limit to the next row.
    m_info.Vell_DeptAccessSettings.ACCESS_CASES_YPSTATUS_LIM = statusLimit;
    const auto lists = fillAccessLists();
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    QCOMPARE(itemOf(lists[list], code), text);
    QCOMPARE(codesOf(lists[list]), codes);
}

void TestRightsModel::listsAreRefilledNotAppended()
{
    // The same lists go through both passes: the contacts have five codes (0, 1, 2, 4, 8), so
    // appending would give 10.
    std::array<TOxalStrings, ListCount> lists;
    for (int pass = 0; pass < 2; ++pass)
        Vell_Fill_AccessOptionItems(lists[CasesByDept], lists[CasesByHandler], lists[CasesByStatus], lists[Actions],
                                    lists[Customers], lists[Opponents], lists[Contacts]);
    QCOMPARE(lists[Contacts].Count(), 5);
    TOxalStrings fees;
    // An entry from before must go as well: three levels remain, where appending would give four.
    fees.AddObject(u"παλιό"_s, 99);
    Vell_Fill_FeesViewItems(fees);
    QCOMPARE(fees.Count(), 3);
}

void TestRightsModel::feesLevelsInTheirOrder()
{
    TOxalStrings fees;
    Vell_Fill_FeesViewItems(fees);
    // The order is part of the check: full view first, hidden last. The outer parentheses keep the
    // macro from splitting the braces at their commas.
    QCOMPARE(codesOf(fees), (QList<qint64>{10, 3, 0}));
    QCOMPARE(fees.Lines(), (QStringList{u"Πλήρης Εμφάνιση"_s, u"Εμφάνιση (χωρίς ποσά) ΜΟΝΟ στην μεμονωμένη υπόθεση"_s,
                                        u"Πλήρης Απόκρυψη"_s}));
}

void TestRightsModel::fileAccessListStaysEmpty()
{
    TOxalStrings files;
    // Starts with one entry, so the test tells a cleared list from one that was left untouched.
    files.AddObject(u"αρχείο"_s, 1);
    Vell_Fill_FileAccessItems(files);
    QCOMPARE(files.Count(), 0);
}

void TestRightsModel::fullStandardFieldRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("full");
    // Roles 1 and -2 are the full ones. The rows -1 and 12 show that neither a negative nor a
    // positive number is enough by itself.
    QTest::newRow("the administrators'") << 1 << true;
    QTest::newRow("the system's -2") << -2 << true;
    QTest::newRow("another system role") << -1 << false;
    QTest::newRow("none") << 0 << false;
    QTest::newRow("an office role") << 12 << false;
}

void TestRightsModel::fullStandardFieldRoles()
{
    QFETCH(int, role);
    QFETCH(bool, full);
    QCOMPARE(Vell_IsFullStdFldsRole(role), full);
}

// Runs on a QCoreApplication, so these tests can't create widgets.
QTEST_GUILESS_MAIN(TestRightsModel)
#include "tst_RightsModel.moc"
