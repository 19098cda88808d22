// The lookup library on a cache loaded from a real server: texts and the
// slots each routine leaves, tree paths and codes, fixed lists, the two
// person look-ups that ask the server, and the cursor over one creditor's
// links.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <algorithm>

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <VellGlobals.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Lookups.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the lookup routines against a help-table cache that initTestCase fills once from a started
// test server. The routines return a text and leave further values in Appl_Info->Var_Arr, which
// the tests read back through lookupsSlot. That array, the global Appl_Info and the cached tables
// are shared by the whole run, so a test has to fill or check the slots before its next lookup
// overwrites them. Several data functions call the lookups while they build their rows, so they
// too need the loaded cache. Traffic passes through a recording proxy whose request count shows
// which lookups reach the server. The cursor test comes last because it adds rows and reloads
// tables.
QVariant lookupsSlot(int slot)
{
    return Appl_Info->Var_Arr[std::size_t(slot)];
}

// The rows of the data functions that hold a text computed and the text expected.
void lookupsCompareTexts()
{
    // The names fetched here must match the columns "actual" and "expected" of the data functions.
    // A failing QCOMPARE returns from this helper and not from the calling test, so a caller
    // should do nothing after it.
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

} // namespace

// The slots run in the order of their declaration, with each _data function called just before its
// test. A new test that changes server rows or cached tables belongs near the end, since earlier
// ones count on the rows initTestCase loaded.
class TestLookups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void actionTypeSlots_data();
    void actionTypeSlots();
    void treeSlotsOfIdZeroAndMisses_data();
    void treeSlotsOfIdZeroAndMisses();
    void fullPaths_data();
    void fullPaths();
    void pathKeepsTheItemsSlots();
    void byTreeCode_data();
    void byTreeCode();
    void secondLevelDescription();
    void rootCodesAndSubtrees_data();
    void rootCodesAndSubtrees();
    void nearestTreeCode_data();
    void nearestTreeCode();
    void otherTables();
    void fixedLists_data();
    void fixedLists();
    void personsFromTheServer();
    void personsReadByAnOrdinaryUser();
    void customerPriceList_data();
    void customerPriceList();
    void thousandLookupsSendNothing();
    void creditorLinksCursor();

private:
    // Members are destroyed in reverse order, so the server declared first outlives the proxy, the
    // workstation and the form.
    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
};

// The order of the steps matters: server, edge rows, proxy, login, global pointers and last the
// load. Rows inserted after the load would be missing from the cache until a reload.
void TestLookups::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // Edge rows beside the demo office: a type with state 7, one whose level-2
    // ancestor is missing, and a department tree whose root code list 1 also uses.
    m_server.execute(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_KODID, ET_DI_STATE, ET_COLOR, ET_DI_SUBJECT) "
                     "values (120, 'Συζήτηση με αναβολή', '010070020000', 7, 255, 'Αναβολή')"_s);
    // Codes are read in groups of 2, 3, 3, 2 and 2 digits. 010990010000 is 01, 099, 001, so its
    // level-2 ancestor would be 010990000000, for which no row is added.
    m_server.execute(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_KODID) values (121, 'Ορφανό είδος', '010990010000')"_s);
    // IDs 5003 and 5001 share the code 050000000000 and differ in VC_CATEG, so a search by code
    // alone could return either text. 5002 lies under that root in list 7.
    m_server.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) values (5003, 'Εργατικά', '050000000000', 1)"_s);
    m_server.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) values (5001, 'Εμπορικό τμήμα', '050000000000', 7)"_s);
    m_server.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) values (5002, 'Ναυτιλιακές υποθέσεις', '050010000000', 7)"_s);
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_client = std::make_unique<TTestWorkstation>(m_server);
    // Redirected before logIn, so that the workstation talks to the proxy and its requests can be
    // counted.
    m_client->info.Port = m_proxy->port();
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
    m_form = std::make_unique<TVellGlobF>();
    // The lookups take no form or data module as arguments. They depend on these pointers, which
    // must be set before the first lookup and stay valid until cleanupTestCase.
    Appl_Info = &m_client->info;
    Appl_Info->Appl_DataModule = &m_client->dm;
    Appl_Info->Appl_GlobalsForm = m_form.get();
    Appl_Info->Appl_DisplayLang = 1;
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, u"04.107"_s);
}

// Appl_Info points into the workstation, so it is cleared before the form and the workstation go.
// The steps also work on null pointers, as when initTestCase stopped early.
void TestLookups::cleanupTestCase()
{
    Appl_Info = nullptr;
    m_form.reset();
    m_client.reset();
}

// Each row checks one slot after one lookup, so an action type appears once for each slot of
// interest.
void TestLookups::actionTypeSlots_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("ID 0: the level-0 code") << 0 << u"Μ.Ο."_s << 2 << QVariant(u"00000000000000000"_s);
    QTest::newRow("ID 0: the ID") << 0 << u"Μ.Ο."_s << 0 << QVariant(0);
    // ID 0 and a stored colour of 0 both yield 16704459, while type 1004 keeps its own 15204300.
    QTest::newRow("ID 0: no colour") << 0 << u"Μ.Ο."_s << 5 << QVariant(16704459);
    QTest::newRow("unknown: -1") << 4242 << u"???"_s << 0 << QVariant(-1);
    QTest::newRow("unknown: empty text") << 4242 << u"???"_s << 1 << QVariant(QString());
    QTest::newRow("unknown: state 1") << 4242 << u"???"_s << 7 << QVariant(1);
    QTest::newRow("colour 0") << 1001 << u"Δικάσιμος"_s << 5 << QVariant(16704459);
    QTest::newRow("own colour") << 1004 << u"Αμοιβή παράστασης"_s << 5 << QVariant(15204300);
    // A type with no subject gets its description in slot 4. Type 1003 has a subject and keeps it.
    QTest::newRow("empty subject") << 1001 << u"Δικάσιμος"_s << 4 << QVariant(u"Δικάσιμος"_s);
    QTest::newRow("own subject") << 1003 << u"Επίδοση"_s << 4 << QVariant(u"Επίδοση εγγράφου"_s);
    // The stored state 7 is not passed on: slot 7 holds 1, the same value as for an unknown ID.
    QTest::newRow("state 7") << 120 << u"Συζήτηση με αναβολή"_s << 7 << QVariant(1);
    QTest::newRow("has a status") << 1001 << u"Δικάσιμος"_s << 3 << QVariant(true);
    QTest::newRow("no status") << 1003 << u"Επίδοση"_s << 3 << QVariant(false);
    QTest::newRow("tree code") << 1001 << u"Δικάσιμος"_s << 2 << QVariant(u"010070010000"_s);
    QTest::newRow("new attributes") << 1004 << u"Αμοιβή παράστασης"_s << 8 << QVariant(2);
}

void TestLookups::actionTypeSlots()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(int, slot);
    QFETCH(QVariant, value);
    // Filling the array first exposes a slot the lookup did not write, since "before" is no row's
    // expected value. Otherwise a value left by the previous row could pass.
    Appl_Info->Var_Arr.fill(u"before"_s);
    QCOMPARE(Get_ET_Descr(id), text);
    // Both sides are compared as text, so the int, bool and string values of the rows can share
    // one column. A null and an empty string count as equal here.
    QCOMPARE(lookupsSlot(slot).toString(), value.toString());
    QCOMPARE(lookupsSlot(9).toString(), u"before"_s); // a slot of no column stays
}

// The kind chooses the table: 0 for categories, 27 for ledger accounts, 62 for creditor codes.
// Categories write six slots, the other two kinds write the first three.
void TestLookups::treeSlotsOfIdZeroAndMisses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("written"); // slots 0 to 5; "*" not written
    // The code of ID 0 is 18 zeros for categories but 17 for accounts, so the two must not be
    // compared with each other.
    QTest::newRow("category 0") << 0 << 0 << u"Μ.Ο."_s
                                << QStringList{u"0"_s, u"Μ.Ο."_s, QString(18, u'0'), QString(), u"0"_s, u"0"_s};
    QTest::newRow("category unknown") << 0 << 4242 << u"???"_s
                                      << QStringList{u"-1"_s, u"???"_s, QString(), u"???"_s, u"-1"_s, u"-1"_s};
    // Slot 5 carries the list the category belongs to, here the 7 from VC_CATEG of row 5002.
    QTest::newRow("category found") << 0 << 5002 << u"Ναυτιλιακές υποθέσεις"_s
                                    << QStringList{u"5002"_s, u"Ναυτιλιακές υποθέσεις"_s, u"050010000000"_s,
                                                   QString(), u"0"_s, u"7"_s};
    QTest::newRow("account 0") << 27 << 0 << u"Μ.Ο."_s
                               << QStringList{u"0"_s, u"Μ.Ο."_s, QString(17, u'0'), u"*"_s, u"*"_s, u"*"_s};
    QTest::newRow("account unknown") << 27 << 4242 << u"???"_s
                                     << QStringList{u"-1"_s, u"???"_s, QString(), u"*"_s, u"*"_s, u"*"_s};
    QTest::newRow("account found") << 27 << 2 << u"Πελάτες"_s
                                   << QStringList{u"2"_s, u"Πελάτες"_s, u"300000000000"_s, u"*"_s, u"*"_s, u"*"_s};
    QTest::newRow("creditor code") << 62 << 10002 << u"Υπόσχεση πληρωμής"_s
                                   << QStringList{u"10002"_s, u"Υπόσχεση πληρωμής"_s, u"020010000000"_s, u"*"_s,
                                                  u"*"_s, u"*"_s};
    QTest::newRow("other kind") << 5 << 1 << QString()
                                << QStringList{u"*"_s, u"*"_s, u"*"_s, u"*"_s, u"*"_s, u"*"_s};
}

void TestLookups::treeSlotsOfIdZeroAndMisses()
{
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QStringList, written);
    Appl_Info->Var_Arr.fill(u"*"_s);
    QCOMPARE(Get_TreeItem_Descr(id, kind), text);
    // The asterisk is both the fill value and the mark for an unwritten slot, so one comparison
    // covers both cases.
    for (int slot = 0; slot < written.size(); ++slot)
        QCOMPARE(lookupsSlot(slot).toString(), written[slot]);
}

// The lookups run while the rows are being built, and the test afterwards just compares the stored
// texts.
void TestLookups::fullPaths_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("action type 0") << Get_ET_FullDescr(0) << QString();
    QTest::newRow("unknown action type") << Get_ET_FullDescr(4242) << QString();
    // The code 010070010000 is followed from level 1 down: 01, then 01007, then 01007001, with the
    // three texts joined by a spaced backslash.
    QTest::newRow("level 3") << Get_ET_FullDescr(1001) << u"Εξέλιξη Υπόθεσης \\ Συζητήσεις \\ Δικάσιμος"_s;
    QTest::newRow("level 1") << Get_ET_FullDescr(1) << u"Εξέλιξη Υπόθεσης"_s;
    QTest::newRow("missing ancestor") << Get_ET_FullDescr(121) << u"Εξέλιξη Υπόθεσης \\ ??? \\ Ορφανό είδος"_s;
    QTest::newRow("own delimiter") << Get_ET_FullDescrDelim(1006, u"/"_s) << u"Σχετικά Έγγραφα/Έγγραφα Word/Υπόμνημα (Word)"_s;
    // The root must be sought within the item's own list. By code alone, 05 could also give
    // "Εργατικά" from list 1.
    QTest::newRow("category of list 7, not list 1") << Get_VC_FullDescr(5002)
                                                     << u"Εμπορικό τμήμα \\ Ναυτιλιακές υποθέσεις"_s;
    QTest::newRow("category 0") << Get_VC_FullDescr(0) << QString();
    // From level 2 down this form leaves out the level-1 text and begins with a backslash. At
    // level 2 no space follows that backslash, and a level-1 item returns its own text.
    QTest::newRow("4 levels: level 3") << GET_ET_4LevDESCR(1001) << u"\\ Συζητήσεις \\ Δικάσιμος"_s;
    QTest::newRow("4 levels: level 4") << GET_ET_4LevDESCR(1005) << u"\\ Έξοδα \\ Γεν.Έξοδα \\ Δικαστικό ένσημο"_s;
    QTest::newRow("4 levels: level 2") << GET_ET_4LevDESCR(4) << u"\\Συζητήσεις"_s;
    QTest::newRow("4 levels: level 1") << GET_ET_4LevDESCR(41) << u"Οικονομικά"_s;
    QTest::newRow("4 levels: missing") << GET_ET_4LevDESCR(4242) << QString();
}

void TestLookups::fullPaths()
{
    lookupsCompareTexts();
}

// A path needs the texts of the ancestors too, yet the slots must afterwards describe the item
// asked for. A caller can therefore read the ID and tree code right after asking for the path.
void TestLookups::pathKeepsTheItemsSlots()
{
    Get_ET_FullDescr(1001);
    QCOMPARE(lookupsSlot(0).toInt(), 1001);
    QCOMPARE(lookupsSlot(1).toString(), u"Δικάσιμος"_s);
    QCOMPARE(lookupsSlot(2).toString(), u"010070010000"_s);
}

void TestLookups::byTreeCode_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The eight digits 01007001 are filled with zeros to 010070010000, the full code of type 1001.
    QTest::newRow("padded before the search") << Get_ET_Descr_ByTreeCode(u"01007001"_s) << u"Δικάσιμος"_s;
    QTest::newRow("report name") << Get_TreeCode_Descr(u"04001"_s) << u"Αμοιβές"_s;
    QTest::newRow("unknown code") << Get_ET_Descr_ByTreeCode(u"EE"_s) << u"???"_s;
    // The next three rows ask for the same code: list 1 gives row 5003, list 7 gives row 5001, and
    // list 8 has no such row.
    QTest::newRow("list 1") << Get_VC_Descr_ByKod(u"05"_s, 1) << u"Εργατικά"_s;
    QTest::newRow("list 7") << Get_VC_Descr_ByKod(u"05"_s, 7) << u"Εμπορικό τμήμα"_s;
    QTest::newRow("another list") << Get_VC_Descr_ByKod(u"05"_s, 8) << u"???"_s;
    // The code is cut back to the wanted level before the search. 010070010000 at level 2 becomes
    // 010070000000, and 040040030100 at level 1 becomes 040000000000.
    QTest::newRow("down to level 2") << Get_TreeCode_DWLev(u"010070010000"_s, 2) << u"Συζητήσεις"_s;
    QTest::newRow("down to level 1") << Get_TreeCode_DWLev(u"040040030100"_s, 1) << u"Οικονομικά"_s;
    QTest::newRow("other kind") << Get_Descr_ByTreeCode(u"01"_s, 3) << QString();
}

void TestLookups::byTreeCode()
{
    lookupsCompareTexts();
}

// The result is passed by reference and has three outcomes. An empty code leaves it alone, a known
// level-2 code sets its text, and a level-2 code without a row is returned itself, as 010990010000
// gives 010990000000.
void TestLookups::secondLevelDescription()
{
    QString result = u"before"_s;
    Get_ET_2ndLevelDescr(QString(), result);
    QCOMPARE(result, u"before"_s);
    Get_ET_2ndLevelDescr(u"010070010000"_s, result);
    QCOMPARE(result, u"Συζητήσεις"_s);
    Get_ET_2ndLevelDescr(u"010990010000"_s, result);
    QCOMPARE(result, u"010990000000"_s);
}

void TestLookups::rootCodesAndSubtrees_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The root code keeps whole level groups and drops the unused ones, so 010070000000 becomes
    // 01007.
    QTest::newRow("level 2") << Get_ET_RootSQLTreeCodeByID(4) << u"01007"_s;
    QTest::newRow("level 3") << Get_ET_RootSQLTreeCodeByID(1001) << u"01007001"_s;
    QTest::newRow("ID 0") << Get_ET_RootSQLTreeCodeByID(0) << QString();
    QTest::newRow("unknown") << Get_ET_RootSQLTreeCodeByID(4242) << QString();
    QTest::newRow("department") << Get_VC_RootSQLTreeCodeByID(5002) << u"05001"_s;
    // The result ends in a zero that belongs to the level-2 group 050. Simply trimming trailing
    // zeros would give 2005 and cover other branches too.
    QTest::newRow("account") << Get_LGA_RootSQLTreeCodeByID(1) << u"20050"_s;
    QTest::newRow("other kind") << Get_RootSQLTreeCodeByID(1, 3) << QString();
    // Turns the bool into text, so that these rows fit the same two string columns.
    const auto yes = [](bool value) { return value ? u"true"_s : u"false"_s; };
    // Item 4 has the root code 01007. 010070010000 begins with it and so does the item's own code,
    // while 010040010000 does not.
    QTest::newRow("under its group") << yes(Is_TreeCode_UnderID(u"010070010000"_s, 4, 16)) << u"true"_s;
    QTest::newRow("the item itself") << yes(Is_TreeCode_UnderID(u"010070000000"_s, 4, 16)) << u"true"_s;
    QTest::newRow("a sibling branch") << yes(Is_TreeCode_UnderID(u"010040010000"_s, 4, 16)) << u"false"_s;
    // An unknown item and item 0 have an empty root code. Every code begins with an empty text, so
    // these cases need an explicit false.
    QTest::newRow("unknown item") << yes(Is_TreeCode_UnderID(u"010070010000"_s, 4242, 16)) << u"false"_s;
    QTest::newRow("item 0") << yes(Is_TreeCode_UnderID(u"010070010000"_s, 0, 16)) << u"false"_s;
    QTest::newRow("other kind") << yes(Is_TreeCode_UnderID(u"010070010000"_s, 4, 3)) << u"false"_s;
}

void TestLookups::rootCodesAndSubtrees()
{
    lookupsCompareTexts();
}

// The search climbs one level at a time until a code has a row, and returns that full 12-digit
// code.
void TestLookups::nearestTreeCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("its own row") << u"010070010000"_s << u"010070010000"_s;
    QTest::newRow("level 3 without a row: the level-2 parent") << u"01004002"_s << u"010040000000"_s;
    // 010990010000 exists but is a sibling and must not be chosen. The level-2 code 010990000000
    // has no row, so the search ends at 010000000000.
    QTest::newRow("only the level-1 ancestor") << u"010990020000"_s << u"010000000000"_s;
    // 010070010102 is cut to 010070010100 and then to 010070010000, the first code with a row.
    QTest::newRow("level 5 under a level-3 row") << u"010070010102"_s << u"010070010000"_s;
    QTest::newRow("no ancestor at all") << u"EE0010010000"_s << QString();
}

void TestLookups::nearestTreeCode()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(Get_Nearest_TreeCode(*m_form->ETypesT, u"ET_TREECODE"_s, code), expected);
}

// The lookups share Var_Arr, so each call's slots are checked before the next call that writes
// them.
void TestLookups::otherTables()
{
    QCOMPARE(Get_MPL_Descr(1), u"Πρωτοδικείο Αθηνών"_s);
    QCOMPARE(lookupsSlot(11).toString(), u"PPA"_s);
    QCOMPARE(Get_MPL_Descr(4242), u"???"_s);
    QCOMPARE(lookupsSlot(1).toInt(), -1);
    QCOMPARE(lookupsSlot(11).toString(), QString());
    QCOMPARE(GET_LGPERIOD_DESCR(2), u"Χρήση 2026"_s);
    QCOMPARE(GET_LGPERIOD_DESCR(9), u"???"_s);
    QCOMPARE(Get_PRILI_Descr(0), u"Μ.Ο."_s);
    QCOMPARE(Get_PRILI_Descr(1), u"Τιμοκατάλογος ιδιωτών"_s);
    QCOMPARE(Get_EnshTypeDescr(2), u"ΕΝΣΗ"_s);
    QCOMPARE(lookupsSlot(2).toString(), u"Ένσημο Δ.Σ.Α."_s);
    QCOMPARE(Get_EnshTypeDescr(9), u"???"_s);
    // A miss here leaves the ID asked for in slot 0, where action types and categories put -1.
    QCOMPARE(lookupsSlot(0).toInt(), 9);
    QCOMPARE(lookupsSlot(3).toString(), u"???"_s);

    QCOMPARE(m_form->Comm1T->recordCount(), 18);
    QCOMPARE(Get_CU_Descr(10001), u"Πληρωμή από Πελάτη έναντι Χρεώσεων του"_s);
    QCOMPARE(lookupsSlot(1).toInt(), 1);
    QCOMPARE(lookupsSlot(2).toString(), u"AA01F0000000"_s);
    QCOMPARE(Get_CU_Descr(1002), u"Μεταφορά Προηγ.Περιόδου"_s);
    QCOMPARE(lookupsSlot(1).toInt(), 0);
    QCOMPARE(Get_CU_Descr(5), u"???"_s);
    QCOMPARE(lookupsSlot(1).toInt(), -1);
    // This text ends with a space, while Get_CU_Descr returns the same words for 10001 without
    // one.
    QCOMPARE(GET_LGDocCateg_Descr(10001), u"Πληρωμή από Πελάτη έναντι Χρεώσεων του "_s);
    QCOMPARE(lookupsSlot(1).toInt(), 10);
    // Marks the slot, because a miss in GET_LGDocCateg_Descr leaves it untouched, unlike
    // Get_CU_Descr, which writes -1.
    Appl_Info->Var_Arr[1] = u"before"_s;
    QCOMPARE(GET_LGDocCateg_Descr(5), u"???"_s);
    QCOMPARE(lookupsSlot(1).toString(), u"before"_s);
}

void TestLookups::fixedLists_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("man") << Get_Sex_Descr(1) << u"Άνδρας"_s;
    QTest::newRow("woman") << Get_Sex_Descr(2) << u"Γυναίκα"_s;
    QTest::newRow("no sex") << Get_Sex_Descr(0) << u"-"_s;
    QTest::newRow("no direction") << Get_DocDirection(0) << u"Μ.Ο."_s;
    QTest::newRow("incoming") << Get_DocDirection(1) << u"ΕΙΣερχόμενο"_s;
    QTest::newRow("internal") << Get_DocDirection(16) << u"Εσωτερικό"_s;
    QTest::newRow("other direction") << Get_DocDirection(4) << u"???"_s;
    QTest::newRow("yes") << Get_yesNo(u"+"_s) << u"Ναι"_s;
    QTest::newRow("no") << Get_yesNo(u"-"_s) << u"Όχι"_s;
    QTest::newRow("stamp 1") << Get_EnshCategDescr(1) << u"Αγωγόσημο"_s;
    // The Latin letter is joined in separately because it looks just like the Greek omicron.
    // Retyping the word in Greek would make the comparison fail.
    QTest::newRow("stamp 3, with a Latin o") << Get_EnshCategDescr(3) << u"Ταμείου Προν"_s + QChar(u'o') + u"ίας"_s;
    QTest::newRow("unknown stamp") << Get_EnshCategDescr(9) << u"Άγνωστο ??? (9)"_s;
    QTest::newRow("invoice excluded for now") << Get_ExtInv_StateDescr(30) << u"Εξαιρείται ΠΡΟΣΩΡΙΝΑ"_s;
    QTest::newRow("other invoice state") << Get_ExtInv_StateDescr(45) << u"45 ???"_s;
    QTest::newRow("creditor 902") << Get_CollCreditor_Descr(902) << u"Άλλη Εταιρεία Δικ.Επιμ/τών"_s;
    // A creditor without a name of its own gets a text built from its number, as 149 does, but 151
    // is outside the known numbers.
    QTest::newRow("creditor 149") << Get_CollCreditor_Descr(149) << u"Πιστωτής 149"_s;
    QTest::newRow("no such creditor") << Get_CollCreditor_Descr(151) << u"???"_s;
    QTest::newRow("any kind, find") << Vell_Get_SynallKindDescr(-1, 4)
                                    << u"Εύρεση/Επιλογή Συναλλασσόμενου (Ανεξάρτητα Είδους)"_s;
    // Kind and form are matched together: kind -1 has a text for form 4 and none for form 1.
    QTest::newRow("any kind, singular") << Vell_Get_SynallKindDescr(-1, 1) << QString();
    QTest::newRow("customer, find") << Vell_Get_SynallKindDescr(1, 4) << u"Εύρεση/Επιλογή Πελάτου"_s;
    QTest::newRow("notary, find") << Vell_Get_SynallKindDescr(32, 4) << QString();
    QTest::newRow("opponent, new") << Vell_Get_SynallKindDescr(2, 2) << u"Αντίδικος: Νέα Εγγραφή!"_s;
    QTest::newRow("opponent, form 5") << Vell_Get_SynallKindDescr(2, 5) << u"Αντιδίκου"_s;
    QTest::newRow("bailiff, form 5") << Vell_Get_SynallKindDescr(64, 5) << u"Δικ/κός Επιμελητής"_s;
    QTest::newRow("users") << Vell_Get_SynallKindDescr(512, 10) << u"Χειριστές"_s;
    QTest::newRow("contact genitive") << Vell_Get_SynallKindDescr(1024, 3) << u"Επαφής"_s;
    QTest::newRow("unknown kind") << Vell_Get_SynallKindDescr(4, 1) << QString();
    QTest::newRow("unknown form") << Vell_Get_SynallKindDescr(1, 7) << QString();
}

void TestLookups::fixedLists()
{
    lookupsCompareTexts();
}

void TestLookups::personsFromTheServer()
{
    // Drops the requests recorded so far, so the counts below start at zero.
    m_proxy->clear();
    // The company is asked for first on purpose, so that its contact in slot 5 is there to be seen
    // unchanged after the natural person.
    QCOMPARE(Get_SY_Descr(2), u"Αφοί Κωνσταντίνου Α.Ε. "_s);
    QCOMPARE(lookupsSlot(5).toString(), u"Μαρία Κωνσταντίνου"_s);
    QCOMPARE(Get_SY_Descr(1), u"Παπαδόπουλος Νικόλαος"_s);
    QCOMPARE(lookupsSlot(1).toString(), u"+"_s);
    QCOMPARE(lookupsSlot(2).toInt(), 1);
    QCOMPARE(lookupsSlot(3).toString(), u"Πατησίων 112"_s);
    QCOMPARE(lookupsSlot(4).toString(), u"Αθήνα  11257"_s);
    QCOMPARE(lookupsSlot(5).toString(), u"Μαρία Κωνσταντίνου"_s); // a natural person has no contact
    QCOMPARE(m_proxy->requests().size(), 2);

    QCOMPARE(Get_SY_Descr(999), u"???"_s);
    for (int slot : {0, 1, 3, 4, 5})
        QCOMPARE(lookupsSlot(slot).toString(), QString());
    // A miss empties the text slots but does not write slot 2, which still holds the 1 of person
    // 1.
    QCOMPARE(lookupsSlot(2).toInt(), 1);
    QCOMPARE(Get_SY_Descr(0), u"Μ.Ο."_s);
    QCOMPARE(Get_SY_Descr(-4), u"Μ.Ο."_s);
    // The third request is the one for 999. IDs of zero and below are answered without asking the
    // server.
    QCOMPARE(m_proxy->requests().size(), 3);
}

// The persons table is read by every user, not only the administrator.
void TestLookups::personsReadByAnOrdinaryUser()
{
    TTestWorkstation demo(m_server);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(demo.logIn(u"demo"_s, TTestOffice::demoPassword())));
    auto *adminDataModule = Appl_Info->Appl_DataModule;
    Appl_Info->Appl_DataModule = &demo.dm;
    const QString name = Get_SY_Descr(1);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // Appl_Info pointing at a local workstation that is being destroyed.
    Appl_Info->Appl_DataModule = adminDataModule;
    QCOMPARE(name, u"Παπαδόπουλος Νικόλαος"_s);
}

// The customer leads to a price list and the list to a value for the action type. Type 1001 costs
// 150 for customer 1 but 220 for customer 6.
void TestLookups::customerPriceList_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<int>("actionType");
    QTest::addColumn<double>("value");
    QTest::newRow("hearing on the private list") << 1 << 1001 << 150.0;
    QTest::newRow("filing on the private list") << 1 << 1002 << 80.0;
    QTest::newRow("a type without a price bit") << 1 << 1003 << 0.0;
    QTest::newRow("appearance on the private list") << 1 << 1004 << 200.0;
    QTest::newRow("hearing on the companies' list") << 6 << 1001 << 220.0;
    QTest::newRow("a customer without a list") << 2 << 1001 << 0.0;
    QTest::newRow("no such customer") << 999 << 1001 << 0.0;
}

void TestLookups::customerPriceList()
{
    QFETCH(int, customer);
    QFETCH(int, actionType);
    QFETCH(double, value);
    // QCOMPARE allows doubles a relative difference, so an expected 0.0 is met by zero alone.
    QCOMPARE(Get_CustomerPriceListValue(customer, actionType), value);
}

void TestLookups::thousandLookupsSendNothing()
{
    m_proxy->clear();
    int found = 0;
    for (int i = 0; i < 1000; ++i) {
        const QString texts[] = {Get_ET_Descr(1001), Get_ET_FullDescr(1005), Get_VC_FullDescr(5002), Get_MPL_Descr(1),
                                 Get_CU_Descr(3000), Get_PRILI_Descr(1), Get_LGA_Descr(3),
                                 Get_ET_Descr_ByTreeCode(u"010070010000"_s)};
        found += int(std::count(std::begin(texts), std::end(texts), u"???"_s)) == 0 ? 1 : 0;
    }
    QCOMPARE(found, 1000);
    // Asked before the requests are counted, so the price list value must come from the cache too.
    QVERIFY(Get_PriceListValue(1, 1001));
    QCOMPARE(m_proxy->requests().size(), 0);
}

// FltCrossCCET shows the rows of CrossCCET that match the two filter fields of the form. The test
// changes the filter, then the rows beneath it, then reloads everything.
void TestLookups::creditorLinksCursor()
{
    TOxalDataSet &links = *m_form->FltCrossCCET;
    QVERIFY(links.isAttached() && links.isActive());
    m_form->CCCET_ID_ForFiltering = 10005;
    m_form->CCCET_EXTCUST_ForFiltering = 140;
    // The filter values are plain fields of the form, so the cursor has to be told to apply them
    // again after a change.
    links.refreshFilter();
    QCOMPARE(links.recordCount(), 1);
    QCOMPARE(links.fieldByName(u"CCCET_ENCATEG"_s).asInteger(), 36001);

    // Of the three new links, just this one matches code 10005 and creditor 140. Link 3 differs in
    // the code and link 4 in the creditor.
    m_server.execute(u"insert into T_COLL_CROSSCUST_ET (CCCET_ID, CCCET_CATEG, CCCET_ET, CCCET_CCET) values (2, 140, 1001, 10005)"_s);
    m_server.execute(u"insert into T_COLL_CROSSCUST_ET (CCCET_ID, CCCET_CATEG, CCCET_ET, CCCET_CCET) values (3, 140, 1002, 10006)"_s);
    m_server.execute(u"insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, CCET_DESCR) values (3, 141, '01', 'Επίσκεψη')"_s);
    m_server.execute(u"insert into T_COLL_CROSSCUST_ET (CCCET_ID, CCCET_CATEG, CCCET_ET, CCCET_CCET) values (4, 141, 1003, 10005)"_s);
    Vell_ReLoad_CollCustEnTypes(*m_form, m_client->dm, 140);
    Vell_ReLoad_CollCustEnTypes(*m_form, m_client->dm, 141);
    QVERIFY(links.isActive());
    QCOMPARE(links.recordCount(), 2);
    QList<int> types;
    for (links.first(); !links.eof(); links.next()) {
        QCOMPARE(links.fieldByName(u"CCCET_EXTCUST"_s).asInteger(), 140);
        types.append(links.fieldByName(u"CCCET_ENCATEG"_s).asInteger());
    }
    // Sorted first, so that the check does not depend on the order in which the cursor delivers
    // the rows.
    std::sort(types.begin(), types.end());
    QCOMPARE(types, (QList<int>{1001, 36001}));
    QCOMPARE(m_form->CrossCCET->recordCount(), 11);

    // An edit through the cursor is the cache's row.
    QVERIFY(links.locate(u"CCCET_ID"_s, 2) && links.edit());
    links.fieldByName(u"CCCET_ACTIVE"_s).setString(u"-"_s);
    QVERIFY(links.post());
    QCOMPARE(m_form->CrossCCET->lookup(u"CCCET_ID"_s, {2}, u"CCCET_ACTIVE"_s).toString(), u"-"_s);

    // The full load detaches and attaches it again, filter and all.
    Vell_Load_HelpTables(*m_form, m_client->dm, 127, u"04.107"_s);
    QVERIFY(links.isAttached() && links.isActive());
    // The form still holds 10005 and 140, so the same two links must pass the filter after the
    // reload.
    QCOMPARE(links.recordCount(), 2);
}

QTEST_MAIN(TestLookups)
#include "tst_Lookups.moc"
