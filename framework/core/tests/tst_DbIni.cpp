/*
 * Exercises the routines that keep typed settings as text rows of a T_DBINI-like table, entirely
 * in memory. Each test builds its own dataset, most through defineDbIniTable, and storeRow seeds
 * rows that look as if they had been loaded rather than written. The Db routines then run on that
 * dataset, and the checks look at the cells, the record count, the row state or the change log.
 * Column names, user ID and the temporary ID counter are globals shared by the tests, so init puts
 * them back before each one runs.
 */
#include "Oxal_DataSet.h"
#include "Oxal_DateTime.h"
#include "Oxal_DbIni.h"
#include "Oxal_Field.h"
#include "Oxal_MessageRecorder.h"

#include <QDate>
#include <QTest>

namespace {

// The globals form's copy of T_DBINI: designed columns, LOGIC_IDX active.
void defineDbIniTable(TOxalDataSet &ds, bool withLastUpdate = false)
{
    // INI_WHEN_LUPD is left out unless asked for, so the tests that use the default show that the
    // routines work without it. The columns and the index are defined before open(), and the index
    // is made active after it.
    ds.addField(QStringLiteral("INI_ID"), TOxalFieldType::Integer);
    ds.addField(QStringLiteral("INI_SECTION"), TOxalFieldType::String, 60);
    ds.addField(QStringLiteral("INI_VAR"), TOxalFieldType::String, 60);
    ds.addField(QStringLiteral("INI_VALUE"), TOxalFieldType::WideString, 300);
    ds.addField(QStringLiteral("INI_DESCR"), TOxalFieldType::String, 60);
    ds.addField(QStringLiteral("INI_WHEN_INS"), TOxalFieldType::DateTime);
    ds.addField(QStringLiteral("INI_WHEN_UPD"), TOxalFieldType::DateTime);
    ds.addField(QStringLiteral("INI_USER_INS"), TOxalFieldType::Integer);
    ds.addField(QStringLiteral("INI_USER_UPD"), TOxalFieldType::Integer);
    ds.addField(QStringLiteral("INI_TYPE"), TOxalFieldType::String, 10);
    ds.addField(QStringLiteral("INI_ATTR"), TOxalFieldType::Integer);
    if (withLastUpdate)
        ds.addField(QStringLiteral("INI_WHEN_LUPD"), TOxalFieldType::DateTime);
    ds.addIndex(QStringLiteral("LOGIC_IDX"), QStringLiteral("INI_SECTION;INI_VAR"));
    ds.open();
    // With this index active the rows run by section and then key, not in the order they were
    // added; emptySectionFindsTheKeyInAnySection depends on that.
    ds.setIndexName(QStringLiteral("LOGIC_IDX"));
}

// Reads from the row the dataset stands on, so a caller must first be on the right row, through
// locate, first or a routine that has just written it.
QString cell(TOxalDataSet &ds, const char *field)
{
    return ds.fieldByName(QString::fromLatin1(field)).asString();
}

// A row as it would come from the database.
void storeRow(TOxalDataSet &ds, int id, const QString &section, const QString &key, const QString &value,
              const QString &type = QStringLiteral("STR"))
{
    // The values go in through the fields, not the Db routines, so nothing is upper-cased on the
    // way. Callers pass section and key in capitals, the form in which the routines store and look
    // them up.
    ds.append();
    ds.fieldByName(QStringLiteral("INI_ID")).setInteger(id);
    ds.fieldByName(QStringLiteral("INI_SECTION")).setString(section);
    ds.fieldByName(QStringLiteral("INI_VAR")).setString(key);
    ds.fieldByName(QStringLiteral("INI_VALUE")).setString(value);
    ds.fieldByName(QStringLiteral("INI_TYPE")).setString(type);
    // User 1 differs from the 7 and 9 that the tests set in DbIni_UserID, so a check can tell a
    // kept inserting user from an overwritten one.
    ds.fieldByName(QStringLiteral("INI_USER_INS")).setInteger(1);
    QVERIFY(ds.post());
    // Emptying the log makes the row count as unchanged. Without this, hasChanges() would be true
    // before a test had done anything, and a later write would not show as a change to an existing
    // row.
    ds.clearChangeLog();
}

} // namespace

class TestDbIni : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writeUpperCasesAndReadIgnoresCase();
    void newRowsGetTemporaryIdsAndExistingRowsKeepTheirs();
    void writtenForms_data();
    void writtenForms();
    void readsConvertTheStoredForms();
    void absentOrEmptyGivesTheDefault();
    void malformedValueThrows();
    void booleanIsTrueOnlyForOne();
    void readDefIntegerWritesTheDefaultBack();
    void readDefBoolFillsAnEmptyRow();
    void readDefStringLooksBySectionAndKey();
    void emptySectionFindsTheKeyInAnySection();
    void writeStringsShrinksTheList();
    void readStringsReadsTheLines();
    void listRoutinesReportFailures();
    void missingColumnThrows();
    void emptyColumnSettingLeavesTheColumnAlone();
    void lastUpdateIsSetOnNewRowsWhenPresent();
    void memoReadsFoundDefaultOrKeeps();
    void deleteKeyRemovesTheRow();
    void pendingEditIsNotOverwritten();
};

// Qt Test calls this before every test function and every data row. It is needed because tests
// alter these globals: one clears the column names and turns off DbIni_UseID, another changes the
// user, and new rows move the ID counter.
void TestDbIni::init()
{
    DbIni_TypeField = QStringLiteral("INI_TYPE");
    DbIni_AttrField = QStringLiteral("INI_ATTR");
    DbIni_UserInsField = QStringLiteral("INI_USER_INS");
    DbIni_UserUpdField = QStringLiteral("INI_USER_UPD");
    DbIni_UseID = true;
    // The counter is lowered before it is used, so the first new row gets -101 and the second
    // -102.
    DbIni_NextNegID = -100;
    DbIni_UserID = 7;
}

// Section and key are stored in capitals whatever the caller typed, and a read in yet another mix
// of cases finds the same row: "mail"/"Host" is stored as MAIL/HOST and read back as
// "Mail"/"host".
void TestDbIni::writeUpperCasesAndReadIgnoresCase()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    DbWriteString(ds, QStringLiteral("mail"), QStringLiteral("Host"), QStringLiteral("smtp.example.gr"));
    QCOMPARE(ds.recordCount(), 1);
    ds.first();
    QCOMPARE(cell(ds, "INI_SECTION"), QStringLiteral("MAIL"));
    QCOMPARE(cell(ds, "INI_VAR"), QStringLiteral("HOST"));
    QCOMPARE(cell(ds, "INI_TYPE"), QStringLiteral("STR"));
    QCOMPARE(DbReadString(ds, QStringLiteral("Mail"), QStringLiteral("host"), QString()), QStringLiteral("smtp.example.gr"));
}

// Follows the ID and user columns through two inserts and one update. The checks read the current
// row straight after each write, so they also rely on a write leaving the dataset on the row it
// wrote.
void TestDbIni::newRowsGetTemporaryIdsAndExistingRowsKeepTheirs()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 55, QStringLiteral("MAIL"), QStringLiteral("PORT"), QStringLiteral("25"));
    DbWriteString(ds, QStringLiteral("MAIL"), QStringLiteral("HOST"), QStringLiteral("a"));
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_ID")).asInteger(), -101);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_ATTR")).asInteger(), 0);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_USER_INS")).asInteger(), 7);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_USER_UPD")).asInteger(), 7);
    DbWriteInteger(ds, QStringLiteral("MAIL"), QStringLiteral("TIMEOUT"), 30);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_ID")).asInteger(), -102);
    DbIni_UserID = 9;
    // PORT already exists, so this is an update: ID 55 and inserting user 1 stay, the updating
    // user becomes 9, and the type turns from STR to INT along with the value.
    DbWriteInteger(ds, QStringLiteral("MAIL"), QStringLiteral("PORT"), 587);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_ID")).asInteger(), 55);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_USER_INS")).asInteger(), 1);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_USER_UPD")).asInteger(), 9);
    QCOMPARE(cell(ds, "INI_TYPE"), QStringLiteral("INT"));
    QCOMPARE(ds.recordCount(), 3);
    // Two inserts took the counter from -100 to -102; the update of PORT used no number.
    QCOMPARE(DbIni_NextNegID, -102);
}

// The writer number selects the case in writtenForms, so the two must be changed together. The
// other columns give the expected INI_TYPE and the exact text of INI_VALUE.
void TestDbIni::writtenForms_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored");

    QTest::newRow("integer") << 0 << "INT" << "-42";
    QTest::newRow("true") << 1 << "ILOGICAL" << "1";
    QTest::newRow("false") << 2 << "ILOGICAL" << "0";
    // The decimal separator in the stored text is an underscore, so 1234.5 becomes 1234_5; a whole
    // number such as 0 has none.
    QTest::newRow("float") << 3 << "FLOAT" << "1234_5";
    QTest::newRow("float zero") << 4 << "FLOAT" << "0";
    QTest::newRow("date") << 5 << "DATE" << "2017.03.01";
    // A zero date or date-time is stored as empty text, while a zero time is a real value,
    // midnight, and is stored as 00:00:00.
    QTest::newRow("no date") << 6 << "DATE" << "";
    QTest::newRow("time") << 7 << "TIME" << "13:05:09";
    QTest::newRow("no time") << 8 << "TIME" << "00:00:00";
    QTest::newRow("date-time") << 9 << "DATETIME" << "2017.03.01 13:05:09";
    QTest::newRow("no date-time") << 10 << "DATETIME" << "";
    // A memo is kept in one cell with its lines joined by CR LF and no line break after the last.
    QTest::newRow("memo") << 11 << "MEMO" << "πρώτη\r\nδεύτερη";
}

void TestDbIni::writtenForms()
{
    QFETCH(int, writer);
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    TOxalDataSet ds;
    defineDbIniTable(ds);
    const QString s = QStringLiteral("S"), k = QStringLiteral("K");
    const TDateTime date = Oxal_EncodeDate(2017, 3, 1);
    const TDateTime time = Oxal_EncodeTime(13, 5, 9, 0);
    // One fresh table and one write per data row. Date and time are TDateTime values, so case 9
    // gets the combined moment by adding them.
    switch (writer) {
    case 0: DbWriteInteger(ds, s, k, -42); break;
    case 1: DbWriteBool(ds, s, k, true); break;
    case 2: DbWriteBool(ds, s, k, false); break;
    case 3: DbWriteFloat(ds, s, k, 1234.5); break;
    case 4: DbWriteFloat(ds, s, k, 0); break;
    case 5: DbWriteDate(ds, s, k, date); break;
    case 6: DbWriteDate(ds, s, k, 0); break;
    case 7: DbWriteTime(ds, s, k, time); break;
    case 8: DbWriteTime(ds, s, k, 0); break;
    case 9: DbWriteDateTime(ds, s, k, date + time); break;
    case 10: DbWriteDateTime(ds, s, k, 0); break;
    case 11: DbWriteMemo(ds, s, k, {QStringLiteral("πρώτη"), QStringLiteral("δεύτερη")}); break;
    }
    // Moves to the written row, which the two cell reads below depend on, and proves that it was
    // stored under S and K.
    QVERIFY(ds.locate(QStringLiteral("INI_SECTION;INI_VAR"), {s, k}));
    QCOMPARE(cell(ds, "INI_TYPE"), kind);
    QCOMPARE(cell(ds, "INI_VALUE"), stored);
}

// The reverse of writtenForms, with rows seeded directly so that a mistake shared by writer and
// reader cannot hide. Keys are asked for in small letters although stored in capitals.
void TestDbIni::readsConvertTheStoredForms()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    const QString s = QStringLiteral("S");
    // Blanks around a stored number are accepted, so " 17 " reads as 17.
    storeRow(ds, 1, s, QStringLiteral("I"), QStringLiteral(" 17 "), QStringLiteral("INT"));
    // A number may lack its leading zero: "_25" reads as 0.25.
    storeRow(ds, 2, s, QStringLiteral("F"), QStringLiteral("_25"), QStringLiteral("FLOAT"));
    storeRow(ds, 3, s, QStringLiteral("D"), QStringLiteral("2017.03.01"), QStringLiteral("DATE"));
    storeRow(ds, 4, s, QStringLiteral("T"), QStringLiteral("13:05:09"), QStringLiteral("TIME"));
    storeRow(ds, 5, s, QStringLiteral("DT"), QStringLiteral("2017.03.01 13:05:09"), QStringLiteral("DATETIME"));
    QCOMPARE(DbReadInteger(ds, s, QStringLiteral("i"), 0), 17);
    QCOMPARE(DbReadFloat(ds, s, QStringLiteral("f"), 0), 0.25);
    QCOMPARE(DbReadDate(ds, s, QStringLiteral("d"), 0), Oxal_EncodeDate(2017, 3, 1));
    QCOMPARE(DbReadTime(ds, s, QStringLiteral("t"), 0), Oxal_EncodeTime(13, 5, 9, 0));
    QCOMPARE(DbReadDateTime(ds, s, QStringLiteral("dt"), 0), Oxal_EncodeDate(2017, 3, 1) + Oxal_EncodeTime(13, 5, 9, 0));
    QVERIFY(!ds.hasChanges()); // plain reads never write
}

// Separates a missing row from a row with an empty value. The string read returns the stored empty
// text and uses its default only when the row is absent; the integer and date reads use the
// default for an empty value as well. None of them writes anything.
void TestDbIni::absentOrEmptyGivesTheDefault()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    const QString s = QStringLiteral("S");
    storeRow(ds, 1, s, QStringLiteral("EMPTY"), QString());
    QCOMPARE(DbReadString(ds, s, QStringLiteral("EMPTY"), QStringLiteral("x")), QString()); // present but empty
    QCOMPARE(DbReadString(ds, s, QStringLiteral("ABSENT"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(DbReadInteger(ds, s, QStringLiteral("EMPTY"), 5), 5);
    QCOMPARE(DbReadFloat(ds, s, QStringLiteral("ABSENT"), 2.5), 2.5);
    QCOMPARE(DbReadDate(ds, s, QStringLiteral("EMPTY"), 3.0), 3.0);
    QVERIFY(!ds.hasChanges());
}

// The default does not cover text that cannot be converted. A Greek word read as an integer or as
// a date raises EOxalConvertError, so damaged settings are not silently replaced.
void TestDbIni::malformedValueThrows()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("S"), QStringLiteral("I"), QStringLiteral("δώδεκα"), QStringLiteral("INT"));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, DbReadInteger(ds, QStringLiteral("S"), QStringLiteral("I"), 0));
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, DbReadDate(ds, QStringLiteral("S"), QStringLiteral("I"), 0));
}

// Unlike the number and date reads, the boolean read does not throw on odd text: anything present
// other than "1", here the word "true", gives false. The defaults for WORD and ONE are the
// opposite of the expected result, so falling back to them would fail the test.
void TestDbIni::booleanIsTrueOnlyForOne()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("S"), QStringLiteral("WORD"), QStringLiteral("true"), QStringLiteral("ILOGICAL"));
    storeRow(ds, 2, QStringLiteral("S"), QStringLiteral("ONE"), QStringLiteral("1"), QStringLiteral("ILOGICAL"));
    QCOMPARE(DbReadBool(ds, QStringLiteral("S"), QStringLiteral("WORD"), true), false);
    QCOMPARE(DbReadBool(ds, QStringLiteral("S"), QStringLiteral("ONE"), false), true);
    QCOMPARE(DbReadBool(ds, QStringLiteral("S"), QStringLiteral("ABSENT"), true), true);
}

// The first call finds nothing, returns 30 and also stores it as a new INT row under COLL and
// DAYS. The second passes 99 as its default but gets the stored 30, which shows that the value now
// comes from the row and that no second row is added.
void TestDbIni::readDefIntegerWritesTheDefaultBack()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    QCOMPARE(DbReadDefInteger(ds, QStringLiteral("Coll"), QStringLiteral("Days"), 30), 30);
    QCOMPARE(ds.recordCount(), 1);
    QVERIFY(ds.locate(QStringLiteral("INI_SECTION;INI_VAR"), {QStringLiteral("COLL"), QStringLiteral("DAYS")}));
    QCOMPARE(cell(ds, "INI_TYPE"), QStringLiteral("INT"));
    QCOMPARE(cell(ds, "INI_VALUE"), QStringLiteral("30"));
    QCOMPARE(ds.rowState(), TOxalRowState::New);
    QCOMPARE(DbReadDefInteger(ds, QStringLiteral("COLL"), QStringLiteral("DAYS"), 99), 30); // now present
    QCOMPARE(ds.recordCount(), 1);
}

// A row with an empty value counts as lacking one, so the default is written into that same row.
// ID 8 stays, the type changes from STR to ILOGICAL, and the state is Changed rather than New
// because storeRow had cleared the log.
void TestDbIni::readDefBoolFillsAnEmptyRow()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 8, QStringLiteral("S"), QStringLiteral("FLAG"), QString());
    QCOMPARE(DbReadDefBool(ds, QStringLiteral("S"), QStringLiteral("FLAG"), true), true);
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_ID")).asInteger(), 8);
    QCOMPARE(cell(ds, "INI_VALUE"), QStringLiteral("1"));
    QCOMPARE(cell(ds, "INI_TYPE"), QStringLiteral("ILOGICAL"));
    QCOMPARE(ds.rowState(), TOxalRowState::Changed);
}

void TestDbIni::readDefStringLooksBySectionAndKey()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("OTHER"), QStringLiteral("KEY"), QStringLiteral("elsewhere"));
    // With an empty section the plain read finds the key anywhere ...
    QCOMPARE(DbReadString(ds, QString(), QStringLiteral("KEY"), QString()), QStringLiteral("elsewhere"));
    // ... the writing read looks under the empty section only, and writes there.
    QCOMPARE(DbReadDefString(ds, QString(), QStringLiteral("KEY"), QStringLiteral("default")), QStringLiteral("default"));
    // OTHER/KEY was left alone and a second row was added. The dataset now stands on that new row,
    // whose section is empty.
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(cell(ds, "INI_SECTION"), QString());
    // With the section given, in any letter case, the existing row is found, so the default "d" is
    // neither returned nor written.
    QCOMPARE(DbReadDefString(ds, QStringLiteral("other"), QStringLiteral("key"), QStringLiteral("d")),
             QStringLiteral("elsewhere"));
    QCOMPARE(ds.recordCount(), 2);
}

// Several sections may hold the same key, so the answer to a read without a section depends on the
// active index.
void TestDbIni::emptySectionFindsTheKeyInAnySection()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("ZETA"), QStringLiteral("PORT"), QStringLiteral("2"));
    storeRow(ds, 2, QStringLiteral("ALPHA"), QStringLiteral("PORT"), QStringLiteral("1"));
    // The first in the table's order: the index puts ALPHA first.
    QCOMPARE(DbReadString(ds, QString(), QStringLiteral("port"), QString()), QStringLiteral("1"));
    // Without an index the rows keep the order they were added in, so ZETA comes first and the
    // same read now gives 2.
    ds.setIndexName(QString());
    QCOMPARE(DbReadString(ds, QString(), QStringLiteral("port"), QString()), QStringLiteral("2"));
}

// A list takes one row per line, STR_1 upwards, plus ITEMSCOUNT with the number of lines. Five
// lines make 6 rows; writing two lines over them leaves 3, so the surplus STR_3 to STR_5 must be
// deleted and not merely left out of the count.
void TestDbIni::writeStringsShrinksTheList()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    QVERIFY(DbWriteStrings(ds, QStringLiteral("recent"), {"a", "b", "c", "d", "e"}));
    QCOMPARE(ds.recordCount(), 6);
    QVERIFY(DbWriteStrings(ds, QStringLiteral("RECENT"), {"x", "y"}));
    QCOMPARE(ds.recordCount(), 3);
    QCOMPARE(DbReadInteger(ds, QStringLiteral("RECENT"), QStringLiteral("ITEMSCOUNT"), -1), 2);
    for (const char *gone : {"STR_3", "STR_4", "STR_5"})
        QVERIFY(!ds.locate(QStringLiteral("INI_VAR"), QString::fromLatin1(gone)));
    QCOMPARE(DbReadString(ds, QStringLiteral("RECENT"), QStringLiteral("STR_1"), QString()), QStringLiteral("x"));
    // Searching by key alone is enough here, as the table holds a single section.
    QVERIFY(ds.locate(QStringLiteral("INI_VAR"), QStringLiteral("ITEMSCOUNT")));
    QCOMPARE(cell(ds, "INI_TYPE"), QStringLiteral("INT"));
}

// The count decides how many lines are read, not the rows that happen to exist. STR_2 is missing,
// so the second line comes back empty and "τρία" keeps its place as the third. The caller's old
// content is replaced, and a section without a count is a success that gives an empty list.
void TestDbIni::readStringsReadsTheLines()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("L"), QStringLiteral("ITEMSCOUNT"), QStringLiteral("3"), QStringLiteral("INT"));
    storeRow(ds, 2, QStringLiteral("L"), QStringLiteral("STR_1"), QStringLiteral("ένα"));
    storeRow(ds, 3, QStringLiteral("L"), QStringLiteral("STR_3"), QStringLiteral("τρία"));
    QStringList list = {QStringLiteral("old")};
    QVERIFY(DbReadStrings(ds, QStringLiteral("l"), list));
    QCOMPARE(list, QStringList({"ένα", "", "τρία"}));
    QVERIFY(DbReadStrings(ds, QStringLiteral("NONE"), list));
    QVERIFY(list.isEmpty());
}

// The list routines do not let a conversion error out as the single-value reads do: they return
// false and show one message naming the routine and the section. The write fails on the same
// unreadable ITEMSCOUNT, because it needs the old count to know which lines to remove.
void TestDbIni::listRoutinesReportFailures()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("L"), QStringLiteral("ITEMSCOUNT"), QStringLiteral("many"), QStringLiteral("INT"));
    // Must exist before the calls it is to record.
    TOxalMessageRecorder recorder;
    QStringList list;
    QVERIFY(!DbReadStrings(ds, QStringLiteral("L"), list));
    QCOMPARE(recorder.last().text, QStringLiteral("Error in DbReadStrings [L]"));
    QVERIFY(!DbWriteStrings(ds, QStringLiteral("L"), {"a"}));
    QCOMPARE(recorder.last().text, QStringLiteral("Error in DbWriteStrings [L]"));
    QCOMPARE(recorder.count(), 2);
}

// The table has no INI_VALUE, nor the columns named in the globals, so the write throws. The
// dataset must be back in Browse with no rows, meaning that a row begun for the write is given up
// before the exception reaches the caller.
void TestDbIni::missingColumnThrows()
{
    TOxalDataSet ds;
    ds.addField(QStringLiteral("INI_SECTION"), TOxalFieldType::String, 60);
    ds.addField(QStringLiteral("INI_VAR"), TOxalFieldType::String, 60);
    ds.open();
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, DbWriteString(ds, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    QCOMPARE(ds.state(), TOxalDataSetState::Browse); // nothing left half-done
    QCOMPARE(ds.recordCount(), 0);
}

// A cleared column name, or DbIni_UseID set to false, tells the routines not to touch that column,
// so a table with just section, key and value works. No index is defined either, yet the second
// write finds the first row and replaces 3 with 4.
void TestDbIni::emptyColumnSettingLeavesTheColumnAlone()
{
    TOxalDataSet ds;
    ds.addField(QStringLiteral("INI_SECTION"), TOxalFieldType::String, 60);
    ds.addField(QStringLiteral("INI_VAR"), TOxalFieldType::String, 60);
    ds.addField(QStringLiteral("INI_VALUE"), TOxalFieldType::WideString, 300);
    ds.open();
    DbIni_TypeField.clear();
    DbIni_AttrField.clear();
    DbIni_UserInsField.clear();
    DbIni_UserUpdField.clear();
    DbIni_UseID = false;
    DbWriteInteger(ds, QStringLiteral("S"), QStringLiteral("K"), 3);
    DbWriteInteger(ds, QStringLiteral("S"), QStringLiteral("K"), 4);
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(DbReadInteger(ds, QStringLiteral("S"), QStringLiteral("K"), 0), 4);
    // Only the first of the two writes added a row, so the counter moved one step from -100.
    QCOMPARE(DbIni_NextNegID, -101); // counted even without an ID column
}

// When the table has this column, a new row gets the fixed date 1 January 1900 in it, not the
// current time.
void TestDbIni::lastUpdateIsSetOnNewRowsWhenPresent()
{
    TOxalDataSet ds;
    defineDbIniTable(ds, true);
    DbWriteString(ds, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_WHEN_LUPD")).asDate(), QDate(1900, 1, 1));
}

// Covers the three outcomes of a memo read: found, absent with a default list, and absent with a
// null default, which leaves the caller's list as it was.
void TestDbIni::memoReadsFoundDefaultOrKeeps()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("M"), QStringLiteral("TEXT"), QStringLiteral("α\r\nβ\r\n"), QStringLiteral("MEMO"));
    QStringList list = {QStringLiteral("own")};
    const QStringList fallback = {QStringLiteral("default")};
    DbReadMemo(ds, QStringLiteral("M"), QStringLiteral("TEXT"), &fallback, list);
    // The stored text ends with CR LF, and that last line break does not produce an empty third
    // line.
    QCOMPARE(list, QStringList({"α", "β"}));
    DbReadMemo(ds, QStringLiteral("M"), QStringLiteral("ABSENT"), &fallback, list);
    QCOMPARE(list, fallback);
    list = {QStringLiteral("own")};
    DbReadMemo(ds, QStringLiteral("M"), QStringLiteral("ABSENT"), nullptr, list);
    QCOMPARE(list, QStringList({"own"}));
    QVERIFY(!ds.hasChanges());
}

// Deleting ignores letter case, and a key that does not exist is passed over without an error. The
// log therefore holds one entry, for A, and row B remains.
void TestDbIni::deleteKeyRemovesTheRow()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    storeRow(ds, 2, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("2"));
    DbDeleteKey(ds, QStringLiteral("s"), QStringLiteral("a"));
    DbDeleteKey(ds, QStringLiteral("s"), QStringLiteral("nothing"));
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.changes().size(), 1);
    QCOMPARE(ds.changes().first().kind, TOxalChangeKind::Deleted);
}

// A write may arrive while the user is in the middle of editing another row. That edit must be
// kept, not dropped or written over by the new setting.
void TestDbIni::pendingEditIsNotOverwritten()
{
    TOxalDataSet ds;
    defineDbIniTable(ds);
    storeRow(ds, 1, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("INI_VALUE")).setString(QStringLiteral("edited"));
    // This routine takes the value first, then the key, then the section, the reverse of the
    // section-key-value order of the other writers. Swapping two of them still compiles, since all
    // are strings.
    DbWriteTypedValue(ds, QStringLiteral("STR"), false, QStringLiteral("new"), QStringLiteral("B"), QStringLiteral("S"));
    QCOMPARE(ds.recordCount(), 2);
    // The edit of A was never posted by the test, so finding "edited" here shows that the write
    // completed it before adding B.
    QCOMPARE(DbReadString(ds, QStringLiteral("S"), QStringLiteral("A"), QString()), QStringLiteral("edited"));
    QCOMPARE(DbReadString(ds, QStringLiteral("S"), QStringLiteral("B"), QString()), QStringLiteral("new"));
}

QTEST_GUILESS_MAIN(TestDbIni)
#include "tst_DbIni.moc"
