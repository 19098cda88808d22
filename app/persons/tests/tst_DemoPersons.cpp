/*
 * Starts one demo office for the whole class and then only reads it with SQL, so the slots do not
 * depend on each other's order. Most checks fetch a table in one query and recompute in C++ what a
 * column must hold, using the library functions for tax numbers, name keys, upper case, tree codes
 * and phrases. Others compare fixed IDs, codes and counts written into the tests. Both code trees
 * go through one shared check, and a failing row is printed whole.
 */
#include <Tavrion_TestOffice.h>

#include <QtTest>

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <Oxal_TableImage.h>
#include <Oxal_TaxNumber.h>
#include <Vell_PersonPhrases.h>
#include <Vell_TreeCodes.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

constexpr int TreeCodeLength = 12;

// A null value becomes empty text, so the columns keep their places between the bars in a failure
// message.
QString demoRowText(const QList<QVariant> &row)
{
    QStringList values;
    for (const QVariant &value : row)
        values.append(value.toString());
    return values.join(u" | "_s);
}

// The table and column a user-field ID names: group + type + n.
struct TDemoFieldColumn
{
    // More than one table when a group is shared between tables; empty when the ID falls in no
    // known group, which the caller must test first.
    QStringList tables;
    QString column;
};

// For example 20203 splits into group 20000, type 200 and number 3, which gives EN_USRNUM3 in
// T_ENERG, T_ECONOM and T_RELFILES.
TDemoFieldColumn demoFieldColumn(int id)
{
    // A type missing here yields an empty marker: 1507 would become the column SY7, and the later
    // search for that column then reports the label.
    static const QHash<int, QString> markers{
        {0, u"_USRSTR"_s}, {100, u"_USRBOOL"_s}, {200, u"_USRNUM"_s}, {300, u"_USRCAT"_s}, {400, u"_USRDATE"_s}};
    // Integer division cuts the lower digits off: 21315 gives group 21000 here and type 300 on the
    // next line.
    const int group = id / 1000 * 1000;
    const int type = id % 1000 / 100 * 100;
    const QString marker = markers.value(type) + QString::number(id % 100);
    // Seven groups share the same columns of T_SYNALL, so 1001 and 7001 both name SY_USRSTR1.
    if (group >= 1000 && group <= 7000)
        return {{u"T_SYNALL"_s}, u"SY"_s + marker};
    switch (group) {
    case 10000:
        return {{u"T_YPOTHES"_s}, u"YP"_s + marker};
    case 11000:
        return {{u"T_USERS"_s}, u"USR"_s + marker};
    case 20000:
        return {{u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s}, u"EN"_s + marker};
    case 21000:
        return {{u"T_ENERG"_s}, u"EN"_s + marker};
    case 22000:
        return {{u"T_ECONOM"_s}, u"EN"_s + marker};
    case 23000:
        return {{u"T_RELFILES"_s}, u"EN"_s + marker};
    default:
        // No tables at all, rather than a guessed one: a loop over the empty list would check
        // nothing, so the test demands a filled list before it loops.
        return {};
    }
}

} // namespace

// The demo office as scripts/run makes it: its persons, places, categories,
// action types and user-field labels agree with what the cards and searches
// expect of them.
class TestDemoPersons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void personsOfEveryKind_data();
    void personsOfEveryKind();
    void taxNumbersAreValid();
    void nameKeysAreTheCardsKeys();
    void placesAreCourtsTaxOfficesAndLandRegistries();
    void categoryCodesHaveLevelsAndParents();
    void actionTypeCodesHaveLevelsAndParents();
    void topActionGroups_data();
    void topActionGroups();
    void userFieldLabelsNameColumns();
    void contactsAreLinkedToCustomers();
    void marriedOpponentShowsEveryPhrase();

private:
    // Not a slot, so Qt Test does not run it by itself. A failed check inside it returns from this
    // helper only; the calling slot goes on with its next line.
    void checkTree(const QString &sql);
    TTestOffice m_office;
};

void TestDemoPersons::initTestCase()
{
    // When this fails, Qt Test skips the other slots, so none of them has to ask whether the
    // office is running.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

void TestDemoPersons::personsOfEveryKind_data()
{
    QTest::addColumn<int>("kind");
    // One row per kind, so a kind without persons is reported under its own number.
    for (int kind : {1, 2, 8, 16, 32, 64, 1024, 512})
        QTest::newRow(qPrintable(QString::number(kind))) << kind;
}

void TestDemoPersons::personsOfEveryKind()
{
    QFETCH(int, kind);
    // The second column counts the persons marked '+'. With no person of the kind the sum is null,
    // but then the count of 0 already fails the first check.
    const TOxalTableImage found = m_office.query(
        u"select count(*), sum(iif(SY_ISFP = '+', 1, 0)) from T_SYNALL where SY_KIND = ?"_s, {kind});
    QVERIFY(found.rows.at(0).at(0).toInt() >= 1);
    if (kind == 1 || kind == 2) {
        const int natural = found.rows.at(0).at(1).toInt();
        // At least one person of each sort: with 5 persons the natural ones must number 1 to 4.
        // The other kinds need only one person of either sort.
        QVERIFY2(natural >= 1 && natural < found.rows.at(0).at(0).toInt(), "natural and legal persons both");
    }
}

void TestDemoPersons::taxNumbersAreValid()
{
    const TOxalTableImage persons = m_office.query(u"select SY_ID, SY_AFM from T_SYNALL where SY_AFM is not null"_s);
    // Keeps the loop below from passing on an empty or nearly empty result.
    QVERIFY(persons.rows.size() >= 10);
    for (const QList<QVariant> &row : persons.rows)
        QVERIFY2(Oxal_CheckAFM(row.at(1).toString(), true) == 1, qPrintable(demoRowText(row)));
}

void TestDemoPersons::nameKeysAreTheCardsKeys()
{
    const TOxalTableImage persons = m_office.query(u"select SY_ID, SY_LNAME, SY_FNAME, SY_ISFP, SY_SNAME from T_SYNALL"_s);
    for (const QList<QVariant> &row : persons.rows) {
        QString key;
        // The key comes back through the last argument. The flag is true for "+" alone; any other
        // value, null included, builds the key of a legal person.
        Create_Zeph_NameKey(row.at(1).toString(), row.at(2).toString(), row.at(3).toString() == u"+"_s, key);
        QVERIFY2(row.at(4).toString() == key, qPrintable(demoRowText(row) + u" <> "_s + key));
    }
}

void TestDemoPersons::placesAreCourtsTaxOfficesAndLandRegistries()
{
    // Sorted and without duplicates, so the result can be compared with a fixed list. The row with
    // ID 0 is left out of both queries.
    const TOxalTableImage kinds = m_office.query(u"select distinct MPL_KIND from T_MPL where MPL_ID <> 0 order by 1"_s);
    QList<int> found;
    for (const QList<QVariant> &row : kinds.rows)
        found.append(row.at(0).toInt());
    QCOMPARE(found, (QList<int>{1, 2, 4}));
    const TOxalTableImage places = m_office.query(u"select MPL_ID, MPL_NAME, MPL_SNAME from T_MPL where MPL_ID <> 0"_s);
    for (const QList<QVariant> &row : places.rows)
        QVERIFY2(row.at(2).toString() == Uni_UpperCase(row.at(1).toString()), qPrintable(demoRowText(row)));
    // The city names are stems without their endings, so an inflected form still matches: "Αθην"
    // is found in "Αθηνών". Each of the nine pairs must match exactly one court, and the court's
    // name must begin with the given word.
    for (const QString city : {u"Αθην"_s, u"Πειρα"_s, u"Θεσσαλονίκ"_s})
        for (const QString court : {u"Ειρηνοδικείο"_s, u"Πρωτοδικείο"_s, u"Εφετείο"_s})
            QVERIFY2(m_office.query(u"select 1 from T_MPL where MPL_KIND = 1 and MPL_NAME starting with ? and MPL_NAME containing ?"_s,
                                    {court, city})
                         .rows.size() == 1,
                     qPrintable(court + u' ' + city));
}

// Every code of a tree has 12 characters, a level, and its parent in the same
// list.
void TestDemoPersons::checkTree(const QString &sql)
{
    // The query must give the list number first, the ID second and the code third. Further columns
    // appear only in the failure text.
    const TOxalTableImage items = m_office.query(sql);
    QVERIFY(!items.rows.isEmpty());
    QSet<QString> codes;
    // The list number is part of the entry, so a parent in another list does not count:
    // "1/010000000000" and "2/010000000000" differ. All codes are gathered before the first parent
    // is looked up, so the order of the rows does not matter.
    for (const QList<QVariant> &row : items.rows)
        codes.insert(row.at(0).toString() + u'/' + row.at(2).toString());
    for (const QList<QVariant> &row : items.rows) {
        const QString code = row.at(2).toString();
        QVERIFY2(code.size() == TreeCodeLength && Get_TreeCode_Level(code) > 0, qPrintable(demoRowText(row)));
        // This holds for the top codes as well: whatever Vell_TreeCodeParent returns for them has
        // to be in the same list.
        QVERIFY2(codes.contains(row.at(0).toString() + u'/' + Vell_TreeCodeParent(code)), qPrintable(demoRowText(row)));
    }
}

void TestDemoPersons::categoryCodesHaveLevelsAndParents()
{
    checkTree(u"select VC_CATEG, VC_ID, VC_KOD, VC_USED from T_VARCATEG"_s);
    QCOMPARE(m_office.query(u"select count(*) from T_VARCATEG where VC_USED not in ('+', '-')"_s).rows.at(0).at(0).toInt(), 0);
    // Lists 5 and 9 are not asked for, so the demo office may leave them short or empty.
    for (int list : {1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13})
        QVERIFY2(m_office.query(u"select count(*) from T_VARCATEG where VC_CATEG = ?"_s, {list}).rows.at(0).at(0).toInt() >= 2,
                 qPrintable(QString::number(list)));
    // These three IDs are fixed and have to stay in list 8.
    for (int status : {1910, 1960, 1980})
        QCOMPARE(m_office.query(u"select VC_CATEG from T_VARCATEG where VC_ID = ?"_s, {status}).rows.at(0).at(0).toInt(), 8);
    QCOMPARE(m_office.query(u"select VC_PERIG from T_VARCATEG where VC_CATEG = 1 and VC_KOD = '010000000000'"_s)
                 .rows.at(0).at(0).toString(),
             u"Ελλάδα"_s);
}

void TestDemoPersons::actionTypeCodesHaveLevelsAndParents()
{
    checkTree(u"select ET_CAT, ET_ID, ET_KODID from T_ENTYPES"_s);
    // With a single category, all the entries compared in checkTree belong to list 1.
    QCOMPARE(m_office.query(u"select count(*) from T_ENTYPES where ET_CAT <> 1"_s).rows.at(0).at(0).toInt(), 0);
    // Up to ID 1000 a type must have a nonzero ET_ATTR, with 981 and 982 as the exceptions; types
    // above 1000 may have 0.
    QCOMPARE(m_office.query(u"select count(*) from T_ENTYPES where ET_ATTR = 0 and ET_ID <= 1000 and ET_ID not in (981, 982)"_s)
                 .rows.at(0).at(0).toInt(),
             0);
    // Selects the offenders, so no rows means that neither of the two lies outside the branch 90.
    QCOMPARE(m_office.query(u"select ET_KODID from T_ENTYPES where ET_ID in (981, 982) and ET_KODID not starting with '90'"_s)
                 .rows.size(),
             0);
    const TOxalTableImage codes = m_office.query(u"select ET_ID, ET_CODE from T_ENTYPES where ET_CODE is not null"_s);
    for (const QList<QVariant> &row : codes.rows)
        QVERIFY2(row.at(1).toString() == Uni_UpperCase(row.at(1).toString()), qPrintable(demoRowText(row)));
}

void TestDemoPersons::topActionGroups_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    // These four are the top nodes that the action-type editor shows, in the order of their codes.
    QTest::newRow("case progress") << 1 << u"010000000000"_s;
    QTest::newRow("economic") << 41 << u"040000000000"_s;
    QTest::newRow("related documents") << 71 << u"080000000000"_s;
    QTest::newRow("other actions") << 81 << u"100000000000"_s;
}

void TestDemoPersons::topActionGroups()
{
    QFETCH(int, id);
    const TOxalTableImage type = m_office.query(u"select ET_KODID, ET_ATTR from T_ENTYPES where ET_ID = ?"_s, {id});
    // QTEST compares with the "code" column of the current data row.
    QTEST(type.rows.at(0).at(0).toString(), "code");
    QCOMPARE(type.rows.at(0).at(1).toInt(), 1);
}

// A label whose table is not made yet (cases, actions) waits for that table.
void TestDemoPersons::userFieldLabelsNameColumns()
{
    const TOxalTableImage labels = m_office.query(u"select UL_ID from T_USRLEKT"_s);
    int checked = 0;
    for (const QList<QVariant> &row : labels.rows) {
        const int id = row.at(0).toInt();
        const TDemoFieldColumn field = demoFieldColumn(id);
        // The number within a type starts at 1: 20200 would name a column ending in 0 and is
        // refused.
        QVERIFY2(!field.tables.isEmpty() && id % 100 > 0, qPrintable(QString::number(id)));
        for (const QString &table : field.tables) {
            if (m_office.query(u"select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?"_s, {table}).rows.isEmpty())
                continue;
            // Counts pairs of label and table, so one label of group 20000 can add up to three.
            ++checked;
            QVERIFY2(!m_office.query(u"select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ? and RDB$FIELD_NAME = ?"_s,
                                     {table, field.column})
                          .rows.isEmpty(),
                     qPrintable(QString::number(id) + u' ' + table + u'.' + field.column));
        }
    }
    // Without this the test would pass even if each table had been skipped as not made yet.
    QVERIFY(checked >= 10);
    QVERIFY(!m_office.query(u"select 1 from T_USRLEKT where UL_ID between 1000 and 1999"_s).rows.isEmpty());
    QVERIFY(!m_office.query(u"select 1 from T_USRLEKT where UL_ID between 2000 and 2999"_s).rows.isEmpty());
}

void TestDemoPersons::contactsAreLinkedToCustomers()
{
    // The inner joins give a row only where both ends of the link exist as persons. The master's
    // kind is fetched for the failure text; the check is on the linked person, who must be a
    // natural person of kind 1024.
    const TOxalTableImage links = m_office.query(
        u"select m.SY_KIND, s.SY_KIND, s.SY_ISFP from T_SYNALL_CROSS join T_SYNALL m on m.SY_ID = SYCR_MASTER "
        "join T_SYNALL s on s.SY_ID = SYCR_SLAVE"_s);
    QVERIFY(links.rows.size() >= 3);
    for (const QList<QVariant> &row : links.rows) {
        QVERIFY2(row.at(1).toInt() == 1024 && row.at(2).toString() == u"+"_s, qPrintable(demoRowText(row)));
    }
    QVERIFY(!m_office.query(u"select 1 from T_SYNALL_COLL join T_SYNALL on SY_ID = SCO_SYNALL where SY_KIND = 2"_s).rows.isEmpty());
    QVERIFY(!m_office.query(u"select 1 from T_COLL_TELS join T_SYNALL on SY_ID = CTE_SYNALL where SY_KIND = 2"_s).rows.isEmpty());
}

// The married woman opponent: parents, spouse, a "Δ0" address and an "ΑΔΤ"
// identity, so that every person phrase of the documents has something to say.
void TestDemoPersons::marriedOpponentShowsEveryPhrase()
{
    // The expected texts below belong to this one person, so a change to her demo data has to be
    // made in both places.
    const std::unique_ptr<TOxalDataSet> persons = m_office.read(u"select * from T_SYNALL where SY_ID = 3"_s);
    QCOMPARE(persons->recordCount(), 1);
    const auto column = [&persons](const char *name) {
        return persons->fieldByName(QString::fromLatin1(name)).asString();
    };
    QString phrase;
    // The result goes into phrase, which the three calls share. Each comparison is with the whole
    // text, so each call has to replace what the previous one left.
    Vell_PersonNamePhrase(persons->fieldByName(u"SY_SEX"_s).asInteger(), 2, column("SY_LNAME"), phrase,
                          column("SY_HNAME"), column("SY_MNAME"), column("SY_PNAME"), 1 + 4 + 8 + 16,
                          column("SY_FNAME"));
    QCOMPARE(phrase, u"Γεωργίου Αικατερίνης του Ιωάννη και της Ελένης, συζ. Ανδρέα"_s);
    // Person 3 and "Δ0" stand both in this query and in the call that follows; they have to be
    // changed together.
    const std::unique_ptr<TOxalDataSet> addresses = m_office.read(
        u"select * from T_SYNALL_COLL where SCO_SYNALL = 3 and SCO_TYPE between 21 and 29 and SCO_TYPESTR = 'Δ0'"_s);
    Vell_PersonAddressPhrase(2, 3, 2, phrase, 1 + 2 + 4 + 32, *addresses, *persons, u"Δ0"_s, 0);
    QCOMPARE(phrase, u"κατοίκου 18531 Πειραιάς, Ερμού 8"_s);
    const std::unique_ptr<TOxalDataSet> identities =
        m_office.read(u"select * from T_SYNALL_COLL where SCO_SYNALL = 3 and SCO_TYPESTR = 'ΑΔΤ'"_s);
    Vell_PersonIdentityPhrase(2, 3, u"ΑΔΤ"_s, phrase, *identities, *persons);
    QCOMPARE(phrase, u"ΑΒ335172 εκδόσεως Τ.Α. Πειραιά"_s);
}

QTEST_MAIN(TestDemoPersons)
#include "tst_DemoPersons.moc"
