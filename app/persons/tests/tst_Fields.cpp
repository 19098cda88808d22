// The user-defined field routines over a globals form filled from the demo
// office through a real server, as the demo user (a lawyer: query level 10
// on right 100003), with a few rows of this test's own: opponents' fields 3
// to 5 in use, a description set, 25 yes/no fields of contacts, three users'
// fields and the common action number field 3 in use. Every column list made
// for the office is run in a select on the server.

#include "FieldsTestDesk.h"

#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MCTextListBox.h>
#include <Oxal_ServerError.h>
#include <Oxal_Strings.h>
#include <Oxal_TableImage.h>
#include <Vell_Fields.h>

#include <QComboBox>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Key of the description set inserted in initTestCase(). Calls given this key look for the set's
// own label first and fall back to the standard one; calls given 0 or no set use the standard
// label.
constexpr int fieldsTestSet = 77;

// Folds each item's text and attached number into one "text=number" string, so a single comparison
// checks label, field ID and order together.
QStringList fieldsTestLines(const TOxalStrings &list)
{
    QStringList lines;
    for (qsizetype i = 0; i < list.Count(); ++i)
        lines.append(list.Strings(i) + u'=' + QString::number(list.Objects(i)));
    return lines;
}

} // namespace

// All tests share one office and one logged-in desk, and Qt runs the slots in the order declared
// here. Rows are written to the database only in initTestCase(); the tests themselves only read,
// apart from the query level, which init() sets back.
class TestFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void columnNames_data();
    void columnNames();
    void threadOpponentsReadTheOpponentsRows();
    void groupNamesAndTags_data();
    void groupNamesAndTags();
    void labelAttributesAndUnknownIDs();
    void userRecordFieldsHideThePassword();
    void fieldListsMarkOrSkipUnusedFields();
    void comboDropsDownAtMostTwentyRows_data();
    void comboDropsDownAtMostTwentyRows();
    void listBoxKeepsOnlyHeadingsWithFields();
    void restrictedHiddenFieldIsInNoList();
    void rolesQualifyOrWriteBareColumns();
    void actionListsLineUpWithTypedNulls();
    void sevenFieldsBreakOnceAndEndWithoutComma();
    void askedAndNeededListsMatchWholeIDs();
    void dictionaryFilterIsClearedAfterEveryList();
    void specialListsNeedTheRightForOrigins_data();
    void specialListsNeedTheRightForOrigins();
    void captions_data();
    void captions();
    void setCaptionFillsTheColumnHint();
    void columnCaptionsFromTags();
    void everyDemoListRunsOnTheServer_data();
    void everyDemoListRunsOnTheServer();
    void declarationsAndParametersMatchTheSelect();

private:
    TOxalTableImage select(const QString &sql);

    // Declared before m_desk, which is built on it. Members are destroyed in reverse order, so the
    // desk goes first even if cleanupTestCase() did not reset it.
    TTestOffice m_office;
    std::unique_ptr<TFieldsTestDesk> m_desk;
};

void TestFields::initTestCase()
{
    // A failed check here leaves the function at once, and Qt then skips the tests. The office
    // must be running before the updates below can be sent.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The rows from here down are written before the desk logs in, because the tests read them
    // through the form's tables, which are checked as filled right after logIn().
    m_office.execute(u"update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Θέση εργασίας' where UL_ID = 2005"_s);
    m_office.execute(u"update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Οδός' where UL_ID = 2003"_s);
    m_office.execute(u"update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Αριθμός' where UL_ID = 2004"_s);
    m_office.execute(u"update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Αμοιβή' where UL_ID = 20203"_s);
    m_office.execute(u"insert into T_USERDEF_SETS (UDS_ID, UDS_DESCR) values (?, 'Τράπεζα')"_s, {fieldsTestSet});
    // 8005 is marked '-' in the set while 2005 is '+' in the standard table. The opposite flags
    // let a test tell which of the two rows an answer came from.
    m_office.execute(u"insert into T_USERDEF_SETDET (UDSD_ID, UDSD_SET, UDSD_UDEF, UDSD_USED, UDSD_DESCR) "
                     "values (9001, ?, 8005, '-', 'Θέση στο νήμα')"_s,
                     {fieldsTestSet});
    m_office.execute(u"insert into T_USERDEF_SETDET (UDSD_ID, UDSD_SET, UDSD_UDEF, UDSD_USED, UDSD_DESCR) "
                     "values (9002, ?, 2001, '+', 'Αριθμός δανείου')"_s,
                     {fieldsTestSet});
    // Adds IDs 7111 to 7125. The combo test expects 25 contact flags in all, so these fifteen join
    // the ten already there and push the list past its twenty visible rows.
    for (int n = 11; n <= 25; ++n)
        m_office.execute(u"insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR) values (?, ?, '+', ?)"_s,
                         {7100 + n, u"SY_USRBOOL%1"_s.arg(n), u"Σήμανση %1"_s.arg(n)});
    // "update or insert" with matching on UL_ID works whether or not the office already has 11001
    // to 11003; a plain insert would fail on a duplicate key.
    for (int n = 1; n <= 3; ++n)
        m_office.execute(u"update or insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR) values (?, ?, '+', ?) "
                         "matching (UL_ID)"_s,
                         {11000 + n, u"USR_USRSTR%1"_s.arg(n), u"Χειριστής %1"_s.arg(n)});
    m_desk = std::make_unique<TFieldsTestDesk>(m_office, u"PC-FIELDS"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    QVERIFY(m_desk->globals->UsrLekT->recordCount() > 400);
    QVERIFY(m_desk->globals->UDSetDetT->recordCount() >= 2);
}

void TestFields::cleanupTestCase()
{
    // The global pointers are cleared before the desk is destroyed, so nothing can reach it
    // through them afterwards. If initTestCase() failed early, m_desk is still null and the reset
    // does nothing.
    Appl_Info = nullptr;
    User_Info = nullptr;
    m_desk.reset();
}

void TestFields::init()
{
    // Runs before each test and each data row. specialListsNeedTheRightForOrigins() lowers the
    // level to 1 or -1, which would otherwise carry over into the tests after it.
    m_desk->makeCurrent();
    m_desk->setQueryLevel(100003, 10);
}

TOxalTableImage TestFields::select(const QString &sql)
{
    return m_office.query(sql);
}

// An ID reads as group * 1000 + type * 100 + number, with types 0 text, 1 yes/no, 2 number, 3
// category and 4 date. So 8303 is group 8, type 3, number 3, which gives SY_USRCAT3, and 10505 has
// type 5 and gives no name.
void TestFields::columnNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("roleGroup");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("searchName");
    QTest::newRow("progress yes/no has no column") << 21105 << 0 << QString() << QString();
    QTest::newRow("progress number") << 21205 << 0 << u"EN_USRNUM5"_s << u"EN_USRNUM5"_s;
    QTest::newRow("progress date") << 21405 << 0 << u"EN_USRDATE5"_s << u"EN_USRDATE5"_s;
    QTest::newRow("common action category") << 20301 << 0 << QString() << QString();
    // Only text columns have a separate search name, with an extra U: SY_USRSTR1 becomes
    // SY_UUSRSTR1. Role group 1000 adds the prefix "CUST."; a role group of 0 or an unknown one
    // such as 3000 adds none.
    QTest::newRow("customer text as customer") << 1001 << 1000 << u"CUST.SY_USRSTR1"_s << u"CUST.SY_UUSRSTR1"_s;
    QTest::newRow("opponent number, no role") << 2210 << 0 << u"SY_USRNUM10"_s << u"SY_USRNUM10"_s;
    QTest::newRow("thread opponent category") << 8303 << 8000 << u"THRANTI.SY_USRCAT3"_s << u"THRANTI.SY_USRCAT3"_s;
    QTest::newRow("case text") << 10002 << 10000 << u"CASE.YP_USRSTR2"_s << u"CASE.YP_UUSRSTR2"_s;
    QTest::newRow("case date, unknown role group") << 10405 << 3000 << u"YP_USRDATE5"_s << u"YP_USRDATE5"_s;
    QTest::newRow("type above the five") << 10505 << 0 << QString() << QString();
    QTest::newRow("users have no columns") << 11001 << 0 << QString() << QString();
}

void TestFields::columnNames()
{
    QFETCH(int, id);
    QFETCH(int, roleGroup);
    QTEST(Vell_UsrFieldName(id, roleGroup), "name");
    QTEST(Vell_UsrFieldUName(id, roleGroup), "searchName");
}

// 8005 takes label, used flag and visibility from 2005, but a set is asked
// under 8005 itself.
void TestFields::threadOpponentsReadTheOpponentsRows()
{
    // Both flags start false, so finding them true proves that the call wrote them.
    bool used = false, visible = false;
    Vell_UsrFieldUsedVisible(8005, used, visible);
    QVERIFY(used && visible);
    QCOMPARE(Get_UserDefName(8005), u"Θέση εργασίας"_s);
    // Get_UserDefName() leaves the used flag in Var_Arr[1] as a side result. It has to be read
    // before the next call, which overwrites it, as the '-' two lines below shows.
    QCOMPARE(Appl_Info->Var_Arr[1].toString(), u"+"_s);
    QCOMPARE(Get_UserDefName(8005, fieldsTestSet), u"Θέση στο νήμα"_s);
    QCOMPARE(Appl_Info->Var_Arr[1].toString(), u"-"_s);
    // With a set label found, Var_Arr[5] holds the standard label that it replaces.
    QCOMPARE(Appl_Info->Var_Arr[5].toString(), u"Θέση εργασίας"_s);
    // The set has no row for 2005, so the standard label comes back although a set was asked for.
    QCOMPARE(Get_UserDefName(2005, fieldsTestSet), u"Θέση εργασίας"_s);
    QCOMPARE(Get_UserDefName(2001, fieldsTestSet), u"Αριθμός δανείου"_s);
    QString tag = u"untouched"_s;
    QCOMPARE(Vell_UsrFieldDescrAndTag(8005, tag), u"Θέση εργασίας"_s);
    QCOMPARE(tag, u"\u039D"_s);
    Vell_UsrFieldUsedVisible(8006, used, visible);
    // 8006 stands for 2006, which is not in use. Used and visible are separate answers, so an
    // unused field can still be visible.
    QVERIFY(!used && visible);
    // Unlike the label and flag routines, Get_UsrLektAttr() does not turn 8005 into 2005: it looks
    // up the ID as given.
    QVERIFY(!Get_UsrLektAttr(8005, 1));
    QVERIFY(Get_UsrLektAttr(2005, 1));
}

void TestFields::groupNamesAndTags_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("tag");
    // The tags are written as escapes because Greek and Latin capitals look alike on screen. This
    // one is a Greek sigma followed by a Latin Y, while the bailiffs' tag is Greek throughout.
    QTest::newRow("notaries") << 5001 << u"Συμβολαιογράφοι"_s << u"\u03A3\u0059"_s;
    QTest::newRow("bailiffs") << 6001 << u"Δικαστικοί Επιμελητές"_s << u"\u0394\u0395"_s;
    QTest::newRow("opponents") << 2001 << u"Αντίδικοι"_s << u"\u0041"_s;
    QTest::newRow("opponents' lawyers") << 3001 << u"Δικηγόροι Αντιδίκων"_s << u"\u0041\u0394"_s;
    QTest::newRow("contacts") << 7001 << u"Επαφές"_s << u"\u0045\u03C0"_s;
    QTest::newRow("all actions") << 20201 << u"Ενέργειες Υποθέσεων"_s << u"\u0045\u0059"_s;
    QTest::newRow("economic moves") << 22201 << u"Οικονομικές Κινήσεις Υποθέσεων"_s << u"\u0395\u039F"_s;
    QTest::newRow("cases") << 10001 << u"Υποθέσεις"_s << u"\u03A5"_s;
}

// Compared by code point: the Latin letters of the tags must stay Latin.
void TestFields::groupNamesAndTags()
{
    QFETCH(int, id);
    QFETCH(QString, tag);
    QTEST(Get_Usrtable(id), "group");
    QString found;
    QVERIFY(Vell_UsrFieldDescrAndTag(id, found) != u"???");
    QCOMPARE(found.toUcs4(), tag.toUcs4());
}

void TestFields::labelAttributesAndUnknownIDs()
{
    QCOMPARE(Get_UserDefName(1999), u"???"_s);
    QCOMPARE(Get_Usrtable(9001), QString());
    QCOMPARE(Get_Usrtable(999), QString());
    QString tag = u"kept"_s;
    QCOMPARE(Vell_UsrFieldDescrAndTag(1999, tag), u"???"_s);
    QCOMPARE(tag, u"kept"_s);
    QVERIFY(Get_UsrLektAttr(1201, 1));
    QVERIFY(Get_UsrLektAttr(1201, 2));
    QVERIFY(!Get_UsrLektAttr(1201, 3));
    QVERIFY(!Get_UsrLektAttr(1001, 2));
    QVERIFY(!Get_UsrLektAttr(1001, 4));
    QVERIFY(!Get_UsrLektAttr(1999, 1));
    QCOMPARE(Get_UserDefName(1201), u"Πιστωτικό όριο"_s);
    // visible starts true, so the false expected below can only come from the call.
    bool used = true, visible = true;
    Vell_UsrFieldUsedVisible(1201, used, visible);
    QVERIFY(used && !visible);
}

void TestFields::userRecordFieldsHideThePassword()
{
    const int demo = m_desk->client.user.User_id;
    QCOMPARE(Get_UsrRecField(demo, u"usr_name"_s).toString(), u"Ελένη Δημητρίου"_s);
    QCOMPARE(Get_UsrRecField(demo, u"USR_PASSW"_s).toString(), u"******"_s);
    // There is no user -5, yet the password still reads as stars: the mask does not depend on
    // finding the record. Other columns of a missing user are null, and a column that does not
    // exist throws.
    QCOMPARE(Get_UsrRecField(-5, u"usr_passw"_s).toString(), u"******"_s);
    QVERIFY(Get_UsrRecField(-5, u"USR_NAME"_s).isNull());
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, Get_UsrRecField(demo, u"USR_NO_SUCH"_s));
}

void TestFields::fieldListsMarkOrSkipUnusedFields()
{
    TOxalStrings all;
    // A leftover item shows that the fill empties the list first; otherwise it would be the first
    // line.
    all.AddObject(u"παλιό"_s, 5);
    Vell_FillUsrFieldList(all, 2000, u"Όλα"_s, true, false);
    const QStringList lines = fieldsTestLines(all);
    QCOMPARE(lines.first(), u"Όλα=0"_s);
    QVERIFY(lines.contains(u"Αριθμός σύμβασης=2001"_s));
    QVERIFY(lines.contains(u"SY_USRSTR6 (Μη Ενεργό)=2006"_s));
    // The "all" line with ID 0 plus the ten text fields 2001 to 2010. The group type 2000 selects
    // text fields only, so yes/no fields such as 2101 are not listed.
    QCOMPARE(lines.size(), 11);

    TOxalStrings used;
    // With the last flag true, unused fields are left out instead of being marked, and an empty
    // first caption adds no line.
    Vell_FillUsrFieldList(used, 2000, QString(), true, true);
    QCOMPARE(fieldsTestLines(used), (QStringList{u"Αριθμός σύμβασης=2001"_s, u"Εργοδότης=2002"_s, u"Οδός=2003"_s,
                                                 u"Αριθμός=2004"_s, u"Θέση εργασίας=2005"_s}));

    TOxalStrings persons;
    Vell_FillPersonUsrFieldList(persons, 1000, true);
    QCOMPARE(fieldsTestLines(persons), (QStringList{u"Επάγγελμα=1001"_s, u"Κωδικός πελάτη=1002"_s}));
    Vell_FillPersonUsrFieldList(persons, 1000, false);
    // Vell_FillPersonUsrFieldList() appends, unlike the fill above: the two lines of the first
    // call stay, and all ten text fields follow.
    QCOMPARE(persons.Count(), 2 + 10);
}

void TestFields::comboDropsDownAtMostTwentyRows_data()
{
    QTest::addColumn<int>("groupType");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("rows");
    QTest::newRow("25 contact flags") << 7100 << 25 << 20;
    QTest::newRow("3 user fields") << 11000 << 3 << 3;
}

void TestFields::comboDropsDownAtMostTwentyRows()
{
    QFETCH(int, groupType);
    QComboBox combo;
    // If this old item survived the fill, both the item count and the ID at index 0 would be
    // wrong.
    combo.addItem(u"παλιό"_s);
    Vell_FillUsrFieldCombo(combo, groupType, QString(), true, false);
    QTEST(combo.count(), "items");
    QTEST(combo.maxVisibleItems(), "rows");
    QCOMPARE(combo.itemData(0).toInt(), groupType + 1);
}

// Customers have in use two text fields and one of each other type; users
// three text fields and one number.
void TestFields::listBoxKeepsOnlyHeadingsWithFields()
{
    TOxalMCTextListBox box;
    box.AddObject(u"παλιό"_s, 5, 0);
    Vell_FillUsrFieldListBox(box, 1000, true, true);
    // Five type headings, two text fields and one field for each of the other four types make 11
    // rows. The text heading is row 0 with its fields in rows 1 and 2, so the next headings fall
    // on rows 3, 5, 7 and 9.
    QCOMPARE(box.Count(), 5 + 2 + 4);
    const QList<int> headings = {0, 3, 5, 7, 9};
    for (int row = 0; row < box.Count(); ++row)
        QCOMPARE(box.ItemIsHeader(row), headings.contains(row));
    QVERIFY(box.AttrArraySize() >= box.Count());
    // The last flag false appends instead of clearing. The users' rows begin at 11: a heading,
    // three text fields in 12 to 14, then the number heading at 15 and its field at 16.
    Vell_FillUsrFieldListBox(box, 11000, true, false);
    QCOMPARE(box.Count(), 11 + 2 + 4);
    QVERIFY(box.ItemIsHeader(11));
    QVERIFY(box.ItemIsHeader(15));
    // Group 9000 has no fields, so no headings are added even with unused fields allowed, and the
    // count stays at 17.
    Vell_FillUsrFieldListBox(box, 9000, false, false);
    QCOMPARE(box.Count(), 17);
}

// 1201 is in use but restricted, and the demo user may not see it.
void TestFields::restrictedHiddenFieldIsInNoList()
{
    for (const QString &role : {u"CUST"_s, u"CUST-"_s}) {
        // Finding SY_USRSTR1 proves the list is not simply empty, which would make the checks for
        // the missing column below pass for nothing.
        QVERIFY(Vell_MakeFieldsSQL(u"T_SYNALL"_s, role, nullptr, {}, {}).contains(u"SY_USRSTR1"_s));
        QVERIFY(!Vell_MakeFieldsSQL(u"T_SYNALL"_s, role, nullptr, {}, {}).contains(u"SY_USRNUM1"_s));
        QVERIFY(!Vell_MakeFieldsParamSQL(u"T_SYNALL"_s, role, {}, {}).contains(u"SY_USRNUM1"_s));
    }
    QVERIFY(!Vell_MakeFieldsDeclSQL(u"T_SYNALL"_s, u"CUST"_s, {}, {}).contains(u"SY_USRNUM1"_s));
    // Naming 1201 outright, both as asked and as needed, does not bring the hidden field back.
    QVERIFY(!Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST"_s, nullptr, u"1201"_s, u"1201"_s).contains(u"SY_USRNUM1"_s));
    QVERIFY(!Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {}).contains(u"YP_USRNUM1"_s));
    QVERIFY(Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {}).contains(u"YP_USRSTR1"_s));
}

void TestFields::rolesQualifyOrWriteBareColumns()
{
    // A role ending in '-' writes the plain column name without alias. A normal role qualifies the
    // column and adds the alias ROLE__COLUMN, which declarations and parameters then use as their
    // name.
    const QString bare = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI-"_s, nullptr, u"2001"_s, {});
    QCOMPARE(bare.trimmed(), u"SY_USRSTR1"_s);
    // The trailing comma in the ID list is accepted and adds no column.
    const QString plain = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI"_s, nullptr, u"2001,"_s, {});
    QCOMPARE(plain.trimmed(), u"ANTI.SY_USRSTR1 ANTI__SY_USRSTR1"_s);
    QCOMPARE(Vell_MakeFieldsDeclSQL(u"T_SYNALL"_s, u"ANTI"_s, u"2001"_s, {}).trimmed(),
             u"ANTI__SY_USRSTR1 varchar(80)"_s);
    QCOMPARE(Vell_MakeFieldsParamSQL(u"T_SYNALL"_s, u"ANTI"_s, u"2001"_s, {}).trimmed(), u":ANTI__SY_USRSTR1"_s);
    QCOMPARE(Vell_MakeFieldsParamSQL(u"T_SYNALL"_s, u"ANTI-"_s, u"2001"_s, {}).trimmed(), u":SY_USRSTR1"_s);
    QCOMPARE(Vell_MakeFieldsDeclSQL(u"T_SYNALL"_s, QString(), u"2001"_s, {}), QString());
}

// Economic field 3 is not in use, the common action field 3 is.
void TestFields::actionListsLineUpWithTypedNulls()
{
    // The stale name must be gone afterwards: each call replaces the contents of names, and only
    // real columns enter it, not the typed nulls.
    QStringList names{u"stale"_s};
    const QString economic = Vell_MakeFieldsSQL(u"T_YPENERG"_s, u"ECONOM"_s, &names, {}, {});
    // A column in use for another kind of action but not for this one is written as a null of the
    // right type, so that the lists of the different kinds have the same columns. EN_USRDATE3 is
    // left out altogether.
    QVERIFY2(economic.contains(u"cast(null as EMONEY_TYPE) EN_USRNUM3"_s), qPrintable(economic));
    QVERIFY(economic.contains(u"EN_USRNUM1"_s));
    QVERIFY(economic.contains(u"cast(null as TIMESTAMP) EN_USRDATE1"_s));
    QVERIFY(!economic.contains(u"EN_USRDATE3"_s));
    QCOMPARE(names, (QStringList{u"EN_USRNUM1"_s, u"EN_USRNUM2"_s}));
    const QString progress = Vell_MakeFieldsSQL(u"T_YPENERG"_s, u"REST"_s, &names, {}, {});
    QVERIFY(progress.contains(u"cast(null as TIMESTAMP) EN_USRDATE2"_s));
    QCOMPARE(names, (QStringList{u"EN_USRNUM1"_s, u"EN_USRDATE1"_s}));
    const QString noRole = Vell_MakeFieldsSQL(u"T_YPENERG"_s, QString(), &names, {}, {});
    QVERIFY(!noRole.contains(u"null"_s));
    // With IDs asked for, no nulls are filled in, and 22202, passed as needed, adds no column to
    // this action list.
    const QString asked = Vell_MakeFieldsSQL(u"T_YPENERG"_s, u"ECONOM"_s, nullptr, u"22201"_s, u"22202"_s);
    QCOMPARE(asked.trimmed(), u"EN_USRNUM1"_s);
}

void TestFields::sevenFieldsBreakOnceAndEndWithoutComma()
{
    // The list breaks after every fifth column, so seven fields give five on the first line and
    // two on the second. "ANTI__" occurs only in the alias, once per field, and so counts the
    // columns.
    const QString list = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI"_s, nullptr, u"2001,2002,2003,2004,2005,2101,2401"_s, {});
    QCOMPARE(list.count(u"\r\n"_s), 1);
    const QString firstLine = list.left(list.indexOf(u"\r\n"_s));
    QCOMPARE(firstLine.count(u"ANTI__"_s), 5);
    QVERIFY(firstLine.endsWith(u", "_s));
    QCOMPARE(list.count(u"ANTI__"_s), 7);
    QVERIFY(!list.trimmed().endsWith(u','));
    QVERIFY(list.trimmed().endsWith(u"ANTI__SY_USRDATE1"_s));
    // Exactly five fields still end with the line break, but the comma before it must be gone or
    // the select would not parse.
    const QString five = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI"_s, nullptr, u"2001,2002,2003,2004,2005"_s, {});
    QVERIFY(five.endsWith(u"\r\n"_s));
    QVERIFY(!five.trimmed().endsWith(u','));
}

// "1001," occurs inside "11001,": an ID is asked only by itself.
void TestFields::askedAndNeededListsMatchWholeIDs()
{
    // 21002 likewise contains 1002, so a plain text search would wrongly return both customer text
    // fields.
    QCOMPARE(Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST"_s, nullptr, u"11001,21002"_s, {}), QString());
    // The result joins both lists: 1101 is asked for and 1002 is needed. 1001 is in use but named
    // in neither, so it stays out.
    const QString needed = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST"_s, nullptr, u"1101"_s, u"1002"_s);
    QVERIFY(needed.contains(u"CUST__SY_USRBOOL1"_s));
    QVERIFY(needed.contains(u"CUST__SY_USRSTR2"_s));
    QVERIFY(!needed.contains(u"CUST__SY_USRSTR1"_s));
}

void TestFields::dictionaryFilterIsClearedAfterEveryList()
{
    // FieldsM is one dataset shared by all the list builders. A filter left on it would hide rows
    // from whichever routine reads it next, so both the filter state and the row count are checked
    // after the calls.
    TOxalDataSet &dictionary = *m_desk->globals->FieldsM;
    const int rows = dictionary.recordCount();
    Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST"_s, nullptr, {}, {});
    QVERIFY(!dictionary.isFiltered());
    QCOMPARE(dictionary.recordCount(), rows);
    Vell_MakeFieldsDeclSQL(u"T_YPOTHES"_s, QString(), {}, {});
    Vell_MakeFieldsParamSQL(u"T_YPOTHES"_s, QString(), {}, {});
    QVERIFY(!dictionary.isFiltered());
    QCOMPARE(dictionary.recordCount(), rows);
}

void TestFields::specialListsNeedTheRightForOrigins_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<bool>("qualify");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("list");
    // Originator columns are written only at query level 10; at level 1, or -1 for no right, the
    // ID is dropped without an error and the list is empty.
    QTest::newRow("originator without level 10") << u"999"_s << false << 1 << QString();
    QTest::newRow("originator's value without right") << u"997,996"_s << true << -1 << QString();
    QTest::newRow("originator with level 10")
        << u"999"_s << false << 10
        << u"SY_ORIGINATOR,\r\nCUSTORIG.SY_LNAME||' '||CUSTORIG.SY_FNAME CUST__ORIGIN_NAME "_s;
    QTest::newRow("customer's tax number and city, qualified")
        << u"1910, 0,1912"_s << true << 1 << u"CUST.SY_AFM CUST__SY_AFM,\r\nCUST.SY_CITY1 CUST__SY_CITY1 "_s;
    QTest::newRow("customer's originator, no name")
        << u"1999,1998"_s << true << 10 << u"CUST.SY_ORIGINATOR CUST__SY_ORIGINATOR,\r\nCUST.SY_ARM1 CUST__SY_ARM1 "_s;
    QTest::newRow("thread opponent and case handler")
        << u"8911,10978,20901"_s << true << 1
        << u"THRANTI.SY_ADDR1 THRANTI__SY_ADDR1,\r\nYP_USER,PRILIDET_VALUE "_s;
    QTest::newRow("unknown IDs") << u"5,1914,abc"_s << true << 10 << QString();
}

void TestFields::specialListsNeedTheRightForOrigins()
{
    QFETCH(int, level);
    QFETCH(QString, ids);
    QFETCH(bool, qualify);
    // Replaces the level 10 that init() has just set, and must come before the list is built.
    m_desk->setQueryLevel(100003, level);
    QTEST(Vell_MakeFieldListSQLByIds(ids, qualify), "list");
}

void TestFields::captions_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("userField");
    // A thread opponent's column reports the opponents' ID 2001, not 8001, and only the caption
    // carries the thread's prefix.
    QTest::newRow("thread opponent's field") << u"THRANTI__SY_USRSTR1"_s << true << u"<N>Αριθμός σύμβασης"_s << 2001;
    QTest::newRow("customer's field, no prefix") << u"cust__sy_usrstr1"_s << true << u"Επάγγελμα"_s << 1001;
    // A reference is either ROLE__COLUMN or COLUMN;TABLE, in upper or lower case. A column paired
    // with the wrong table is not found, and the reference itself then comes back in capitals as
    // the caption.
    QTest::newRow("action field by name and table") << u"EN_USRNUM3;T_YPENERG"_s << true << u"Αμοιβή"_s << 20203;
    QTest::newRow("case field, whole ID") << u"YP_USRSTR1"_s << true << u"Αριθμός κατάθεσης"_s << 10001;
    QTest::newRow("standard column with role") << u"ANTI__SY_AFM"_s << true << u"Α:Α.Φ.Μ."_s << 0;
    QTest::newRow("standard column, thread") << u"THRANTI__SY_AFM"_s << true << u"<N>Α.Φ.Μ."_s << 0;
    // An unknown role does not stop the lookup; the column is found and its caption simply gets no
    // prefix.
    QTest::newRow("unknown role") << u"XYZ__SY_AFM"_s << true << u"Α.Φ.Μ."_s << 0;
    QTest::newRow("wrong table") << u"SY_AFM;T_YPOTHES"_s << false << u"SY_AFM;T_YPOTHES"_s << 0;
    QTest::newRow("unknown column") << u"no_such"_s << false << u"NO_SUCH"_s << 0;
}

void TestFields::captions()
{
    QFETCH(QString, reference);
    const TVell_FieldCaption caption = Vell_GetFieldCaption(reference, 0);
    QTEST(caption.Found, "found");
    QTEST(caption.Caption, "caption");
    QCOMPARE(caption.FullCaption, caption.Caption);
    QTEST(caption.UserFieldID, "userField");
    if (!caption.Found) {
        // These defaults apply only when nothing was found, so a caller can still use the result
        // without testing Found first.
        QCOMPARE(caption.Kind, 1);
        QCOMPARE(caption.Level, 100);
        QCOMPARE(caption.Attributes, 0);
    }
}

void TestFields::setCaptionFillsTheColumnHint()
{
    const TVell_FieldCaption caption = Vell_GetFieldCaption(u"ANTI__SY_USRSTR1"_s, fieldsTestSet);
    QCOMPARE(caption.Caption, u"Αριθμός δανείου"_s);
    // The hint is a global that every caption call rewrites: it holds the column and original
    // title when a set's label replaces them, and is empty again after the call with set 0. It
    // must be read before the next call.
    QCOMPARE(Oxal_cxFieldHint, u"Πεδίο Βάσης: ANTI__SY_USRSTR1\rΑρχικός Τίτλος: Αριθμός σύμβασης"_s);
    Vell_GetFieldCaption(u"ANTI__SY_USRSTR1"_s, 0);
    QVERIFY(Oxal_cxFieldHint.isEmpty());
    QCOMPARE(Vell_GetSpecialFieldCaption(2910), u"Α:Α.Φ.Μ."_s);
    QCOMPARE(Vell_GetSpecialFieldCaption(2914), QString());
    QCOMPARE(Vell_GetSpecialFieldCaption(3910), QString());
}

void TestFields::columnCaptionsFromTags()
{
    TOxalGridDBTableView view;
    TOxalGridColumn *field = view.createColumn(u"A"_s);
    field->Tag = 8005;
    field->caption = u"SY_USRSTR5"_s;
    TOxalGridColumn *plain = view.createColumn(u"B"_s);
    plain->caption = u"Επώνυμο"_s;
    // The field ID is taken from the column's Tag. The second column has none set, so its caption
    // must stay as it is.
    Vell_SetUsrFieldColumnCaptions(view, fieldsTestSet);
    QCOMPARE(field->caption, u"Θέση στο νήμα"_s);
    QCOMPARE(plain->caption, u"Επώνυμο"_s);
}

// Qt calls this once, before init() runs for the first row, so the lists are built with the desk
// and query level left by whatever ran before.
void TestFields::everyDemoListRunsOnTheServer_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("from");
    // Joins the person table to itself on the same ID, so the aliases CUST, ANTI and THRANTI all
    // exist in one statement. ADIK and CONT are selected from a single aliased table instead.
    const QString persons = u"T_SYNALL CUST left join T_SYNALL ANTI on ANTI.SY_ID = CUST.SY_ID "
                            "left join T_SYNALL THRANTI on THRANTI.SY_ID = CUST.SY_ID"_s;
    for (const QString &role : {u"CUST"_s, u"ANTI"_s, u"THRANTI"_s, u"ADIK"_s, u"CONT"_s}) {
        const QString from = role == u"CUST" || role == u"ANTI" || role == u"THRANTI"
                                 ? persons
                                 : u"T_SYNALL "_s + role;
        QTest::addRow("persons as %s", qPrintable(role)) << Vell_MakeFieldsSQL(u"T_SYNALL"_s, role, nullptr, {}, {})
                                                         << from;
        QTest::addRow("base columns as %s", qPrintable(role)) << Vell_MakeBaseFieldsSQL(u"t_synall"_s, role)
                                                              << u"T_SYNALL "_s + role;
    }
    QTest::newRow("persons, bare") << Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"CUST-"_s, nullptr, {}, {}) << u"T_SYNALL"_s;
    QTest::newRow("cases") << Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {}) << u"T_YPOTHES"_s;
    QTest::newRow("case base columns") << Vell_MakeBaseFieldsSQL(u"T_YPOTHES"_s, QString()) << u"T_YPOTHES"_s;
    QTest::newRow("case base columns as YP") << Vell_MakeBaseFieldsSQL(u"T_YPOTHES"_s, u"YP"_s)
                                             << u"T_YPOTHES YP"_s;
    // The lists are asked for under T_YPENERG but run against a different table for each role:
    // T_ENERG, T_ECONOM and T_RELFILES.
    QTest::newRow("progress actions") << Vell_MakeFieldsSQL(u"T_YPENERG"_s, u"REST"_s, nullptr, {}, {})
                                      << u"T_ENERG"_s;
    QTest::newRow("economic moves") << Vell_MakeFieldsSQL(u"T_YPENERG"_s, u"ECONOM"_s, nullptr, {}, {})
                                    << u"T_ECONOM"_s;
    QTest::newRow("related files") << Vell_MakeFieldsSQL(u"T_YPENERG"_s, u"RELFILES"_s, nullptr, {}, {})
                                   << u"T_RELFILES"_s;
    // Neither generated list ends in a comma, so the separator between them is added by hand. The
    // joins supply the aliases the special columns refer to, and those on originator and CUSTARM1
    // are left joins, so customers without a match still appear.
    QTest::newRow("special fields")
        << Vell_MakeFieldListSQLByIds(u"1910,1911,1912,1913,1996,1997,1998,1999,2910,8913"_s, true)
               + u",\r\n"_s + Vell_MakeFieldListSQLByIds(u"10978,10979"_s, false)
        << u"T_SYNALL CUST join T_SYNALL ANTI on ANTI.SY_ID = CUST.SY_ID join T_SYNALL THRANTI on THRANTI.SY_ID = "
           "CUST.SY_ID left join T_SYNALL CUSTORIG on CUSTORIG.SY_ID = CUST.SY_ORIGINATOR left join T_SYNALL "
           "CUSTARM1 on CUSTARM1.SY_ID = CUST.SY_ARM1 cross join T_YPOTHES"_s;
}

// The lists of the demo office, as the demo user sees them, select on a real
// server through the client: each must hold something and be valid SQL.
void TestFields::everyDemoListRunsOnTheServer()
{
    QFETCH(QString, columns);
    QFETCH(QString, from);
    QVERIFY(!columns.trimmed().isEmpty());
    TOxalKbmClientQuery query;
    // The query has to be attached to the client's data module before it is opened, since that is
    // its way to the server.
    m_desk->client.dm.Assign_Queries({&query});
    query.setSQL(u"select first 3 "_s + columns + u"\r\nfrom "_s + from);
    // Catching the server's error lets the failure show the full SQL text beside the message.
    try {
        query.OxalOpen();
    } catch (const EOxalServerError &error) {
        QFAIL(qPrintable(error.message() + u"\n"_s + query.SqlText()));
    }
    QVERIFY(query.fieldCount() >= 1);
}

// Puts the three lists into one block: declarations as the returned columns, the select, and the
// parameters as its targets. The server rejects the block if their number differs, which shows
// that the three builders choose the same fields.
void TestFields::declarationsAndParametersMatchTheSelect()
{
    for (const QString &role : {QString(), u"CUST"_s}) {
        const QString table = role.isEmpty() ? u"T_YPOTHES"_s : u"T_SYNALL"_s;
        const QString from = role.isEmpty() ? table : table + u' ' + role;
        const QString select = Vell_MakeFieldsSQL(table, role, nullptr, {}, {});
        // All four pieces go into one arg() call, which replaces the markers in a single pass, so
        // a percent sign inside a list is not taken for a marker.
        const QString block = u"execute block returns (\r\n%1) as begin\r\nfor select %2 from %3 into %4 do suspend;\r\nend"_s
                                  .arg(Vell_MakeFieldsDeclSQL(table, role, {}, {}), select, from,
                                       Vell_MakeFieldsParamSQL(table, role, {}, {}));
        const TOxalTableImage rows = m_office.query(block);
        QVERIFY2(!rows.rows.isEmpty(), qPrintable(block));
        // Commas plus one equals the number of columns only while no column expression contains a
        // comma of its own.
        QCOMPARE(rows.fields.size(), select.count(u',') + 1);
    }
}

// Starts the test with an application object, which the QComboBox in the combo test requires.
QTEST_MAIN(TestFields)
#include "tst_Fields.moc"
