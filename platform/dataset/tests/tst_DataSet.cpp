/*
 * Checks the dataset layer through its public calls, mostly on a small people table that the
 * helpers build afresh inside a test. fillPeople() loads the IDs 3, 1, 2, 4 with the ages 40, 35,
 * 52, 35 and then clears the change log, so the rows count as stored; the expected lists below
 * follow from that data. idsInView() walks the view and so moves the cursor. Tests that compare
 * many inputs take their rows from the function of the same name ending in _data.
 */
#include "Oxal_DataColumn.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_RowsOfKey.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// A small people table: ID, NAME, CITY, AGE.
void definePeople(TOxalDataSet &ds)
{
    // The order fixes the field numbers used below: ID is 0, NAME 1, CITY 2 and AGE 3. ID is the
    // only required field, so a row with nothing but an ID can be posted.
    ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer, 0, true);
    ds.addField(QStringLiteral("NAME"), TOxalFieldType::WideString, 40);
    ds.addField(QStringLiteral("CITY"), TOxalFieldType::String, 30);
    ds.addField(QStringLiteral("AGE"), TOxalFieldType::SmallInt);
    // Opening comes last because an open dataset refuses new fields.
    ds.open();
}

// Leaves the new row current, which later steps rely on. A failed check in here returns from this
// helper only; the calling test is marked as failed but goes on. The results of the setters are
// not checked, so a value that is refused shows up later as a wrong cell.
void addPerson(TOxalDataSet &ds, int id, const QString &name, const QString &city, int age)
{
    QVERIFY(ds.append());
    ds.fieldByName(QStringLiteral("ID")).setInteger(id);
    ds.fieldByName(QStringLiteral("NAME")).setString(name);
    ds.fieldByName(QStringLiteral("CITY")).setString(city);
    ds.fieldByName(QStringLiteral("AGE")).setInteger(age);
    QVERIFY2(ds.post(), qPrintable(ds.lastError()));
}

void fillPeople(TOxalDataSet &ds)
{
    definePeople(ds);
    // The IDs are out of order so that the order of addition differs from the order of an ID
    // index. Two rows share the age 35 and two share a city, for ties and repeated keys, and one
    // name begins with a small letter to tell the two kinds of text order apart.
    addPerson(ds, 3, QStringLiteral("Παπαδόπουλος"), QStringLiteral("Αθήνα"), 40);
    addPerson(ds, 1, QStringLiteral("Νικολάου"), QStringLiteral("Πάτρα"), 35);
    addPerson(ds, 2, QStringLiteral("Γεωργίου"), QStringLiteral("Αθήνα"), 52);
    addPerson(ds, 4, QStringLiteral("αλεξίου"), QStringLiteral("Βόλος"), 35);
    // From here on the rows count as read from the database, so a test sees only its own changes
    // in the log.
    ds.clearChangeLog();
}

// The walk starts with first(), which ends a pending edit as any move does. The cursor does not
// return to where it was, so a caller that needs a certain row must move there again.
QList<int> idsInView(TOxalDataSet &ds)
{
    QList<int> ids;
    for (ds.first(); !ds.eof(); ds.next())
        ids.append(ds.fieldByName(QStringLiteral("ID")).asInteger());
    return ids;
}

} // namespace

// Qt Test runs each private slot as a test of its own, in the order of declaration, and pairs a
// slot with its _data function by name. The class has no data members, so nothing carries over
// from one test to the next.
class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    void scaledDecimalTexts_data();
    void scaledDecimalTexts();
    void fieldsAreFoundWithoutRegardToCase();
    void fieldsAddedBetweenLookUpsAreFound();
    void missingFieldThrows();
    void fieldsCannotBeAddedWhileOpen();
    void appendPostAndNavigate();
    void writesNeedEditOrInsertState();
    void cancelRestoresTheRow();
    void insertGoesBeforeTheCurrentRow();
    void deleteMovesToTheNextRow();
    void requiredFieldStopsPost();
    void navigationPostsAModifiedEdit();
    void eventsRunInOrder();
    void guardStopsTheOperation();
    void fieldChangeEventAndCalculatedFields();
    void lookupFieldReadsTheOtherDataSet();
    void valueConversions_data();
    void valueConversions();
    void decimalKeepsExactDigits();
    void locate_data();
    void locate();
    void locateUsesAnIndexAndFindsTheFirstOfTheView();
    void lookupDoesNotMove();
    void indexOrders_data();
    void indexOrders();
    void indexFollowsEditsInsertsAndDeletes();
    void uniqueIndexRefusesADuplicate();
    void bulkAppendsIntoAnActiveUniqueIndex();
    void findKeyAndFindNearest();
    void rangeLimitsTheView();
    void filterLimitsTheView();
    void rowsOfKeyKeepTheirLoadedOrder();
    void sortOnTwoFields();
    void bookmarksSurviveSortingAndGoStale();
    void changeLogRecordsInsertsEditsAndDeletes();
    void changeLogIsEmptiedAfterWriteBack();
    void logOffLeavesRowsStored();
    void copyStructureAndRows();
    void appendRowsFromMatchesFieldsByName();
    void appendRowsFromItself();
    void appendRowsFromConvertsAsAFieldWriteWould_data();
    void appendRowsFromConvertsAsAFieldWriteWould();
    void disabledControlsGetOneReset();
    void signalsOfAppendAndDelete();
    void emptyTableKeepsTheStructure();
};

void TestDataSet::fieldsAreFoundWithoutRegardToCase()
{
    TOxalDataSet ds;
    definePeople(ds);
    QCOMPARE(ds.findField(QStringLiteral("name")), ds.field(1));
    QCOMPARE(ds.findField(QStringLiteral("NaMe")), ds.field(1));
    QCOMPARE(&ds.fieldByName(QStringLiteral("city")), ds.field(2));
    // findField() answers an unknown name with null, whereas fieldByName() throws; callers that
    // are not sure of a name should use the former.
    QCOMPARE(ds.findField(QStringLiteral("nope")), nullptr);
    QCOMPARE(ds.fieldIndex(QStringLiteral("age")), 3);
}

// Look-ups between additions keep the name index in step field by field.
void TestDataSet::fieldsAddedBetweenLookUpsAreFound()
{
    TOxalDataSet ds;
    ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
    // This look-up comes before the second field is added, so the addition has to extend a name
    // index that has already been used.
    QCOMPARE(ds.fieldIndex(QStringLiteral("id")), 0);
    ds.addField(QStringLiteral("Name"), TOxalFieldType::String, 20);
    QCOMPARE(ds.fieldIndex(QStringLiteral("NAME")), 1);
    // The name differs from "Name" only in case, so it is a duplicate: the call gives null and the
    // count stays at 2.
    QCOMPARE(ds.addField(QStringLiteral("nAmE"), TOxalFieldType::String, 20), nullptr);
    QCOMPARE(ds.fieldCount(), 2);
    // After clearing, "Name" gets the index 0 where it had 1 before. An index left over from the
    // old fields would answer 1, or would still find ID.
    ds.clearFields();
    QCOMPARE(ds.fieldIndex(QStringLiteral("ID")), -1);
    ds.addField(QStringLiteral("Name"), TOxalFieldType::String, 20);
    QCOMPARE(ds.fieldIndex(QStringLiteral("name")), 0);
    QCOMPARE(ds.fieldIndex(QStringLiteral("ID")), -1);
}

void TestDataSet::missingFieldThrows()
{
    TOxalDataSet ds;
    definePeople(ds);
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, ds.fieldByName(QStringLiteral("INI_TYPE")));
    // A name inside a field list is checked too. An unknown field is a mistake in the call and
    // throws, while a value that no row has only makes locate() return false.
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, ds.locate(QStringLiteral("NOPE"), 1));
}

void TestDataSet::fieldsCannotBeAddedWhileOpen()
{
    TOxalDataSet ds;
    definePeople(ds);
    // The refusal comes back as null with a reason in lastError(), not as an exception.
    QCOMPARE(ds.addField(QStringLiteral("X"), TOxalFieldType::Integer), nullptr);
    QVERIFY(!ds.lastError().isEmpty());
    ds.close();
    QVERIFY(ds.addField(QStringLiteral("X"), TOxalFieldType::Integer));
    QCOMPARE(ds.addField(QStringLiteral("x"), TOxalFieldType::Integer), nullptr); // duplicate
}

void TestDataSet::appendPostAndNavigate()
{
    TOxalDataSet ds;
    fillPeople(ds);
    QCOMPARE(ds.recordCount(), 4);
    QCOMPARE(idsInView(ds), QList<int>({3, 1, 2, 4}));
    ds.last();
    // eof() is true as soon as last() has moved there, without a next() beyond the last row; bof()
    // behaves the same way after first().
    QVERIFY(ds.eof());
    QCOMPARE(ds.position(), 3);
    ds.prior();
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    ds.first();
    QVERIFY(ds.bof());
    // Moving back from the first row is harmless: the position stays 0.
    ds.prior();
    QVERIFY(ds.bof());
    QCOMPARE(ds.position(), 0);
    QVERIFY(ds.setPosition(2));
    QCOMPARE(ds.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Γεωργίου"));
    // Four rows have the positions 0 to 3, so 4 is the first one refused.
    QVERIFY(!ds.setPosition(4));
}

void TestDataSet::writesNeedEditOrInsertState()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.first();
    // In browse state the write is refused and the message names the field.
    QVERIFY(!ds.fieldByName(QStringLiteral("AGE")).setInteger(99));
    QVERIFY(ds.lastError().contains(QStringLiteral("AGE")));
    QCOMPARE(ds.fieldByName(QStringLiteral("AGE")).asInteger(), 40);
    QVERIFY(ds.edit());
    QVERIFY(!ds.fieldByName(QStringLiteral("AGE")).setInteger(70000)); // beyond a small integer
    // A refused value ends neither the edit nor the cell's old value: after both attempts the age
    // is still 40.
    QVERIFY(!ds.fieldByName(QStringLiteral("AGE")).setString(QStringLiteral("abc")));
    QCOMPARE(ds.fieldByName(QStringLiteral("AGE")).asInteger(), 40);
    // A read-only field refuses writes even while the dataset is in edit state, where 41 would
    // otherwise fit.
    ds.field(3)->setReadOnly(true);
    QVERIFY(!ds.fieldByName(QStringLiteral("AGE")).setInteger(41));
}

void TestDataSet::cancelRestoresTheRow()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.first();
    QVERIFY(ds.edit());
    ds.fieldByName(QStringLiteral("NAME")).setString(QStringLiteral("Άλλος"));
    QCOMPARE(ds.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Άλλος"));
    // While editing, a plain read gives the new text and oldValue() gives the text from before the
    // edit began, so both must be held at once.
    QCOMPARE(ds.fieldByName(QStringLiteral("NAME")).oldValue().toString(), QStringLiteral("Παπαδόπουλος"));
    QVERIFY(ds.isModified());
    ds.cancel();
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
    QCOMPARE(ds.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Παπαδόπουλος"));
    // The cancelled edit must leave nothing in the change log, although a field was written.
    QVERIFY(!ds.hasChanges());

    QVERIFY(ds.append());
    ds.fieldByName(QStringLiteral("ID")).setInteger(9);
    ds.cancel();
    QCOMPARE(ds.recordCount(), 4);
    // Cancelling an append goes back to the row that was current before it, here the first one
    // with ID 3, and not to the end of the view.
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 3);
}

void TestDataSet::insertGoesBeforeTheCurrentRow()
{
    TOxalDataSet ds;
    fillPeople(ds);
    // Position 1 holds ID 1. The inserted row takes that position and pushes ID 1 to position 2,
    // where append() would have put the new row last.
    ds.setPosition(1);
    QVERIFY(ds.insert());
    QCOMPARE(ds.rowState(), TOxalRowState::New);
    ds.fieldByName(QStringLiteral("ID")).setInteger(7);
    QVERIFY(ds.post());
    QCOMPARE(ds.position(), 1);
    QCOMPARE(idsInView(ds), QList<int>({3, 7, 1, 2, 4}));
}

void TestDataSet::deleteMovesToTheNextRow()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.setPosition(1);
    // The view 3, 1, 2, 4 loses ID 1, and ID 2 moves up into position 1 and becomes current.
    QVERIFY(ds.deleteRecord());
    QCOMPARE(ds.recordCount(), 3);
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    ds.last();
    QVERIFY(ds.deleteRecord());
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 2); // the new last row
    // Two rows are left, 3 and 2, so these two calls empty the view, and the one after them has
    // nothing to delete and returns false.
    QVERIFY(ds.deleteRecord());
    QVERIFY(ds.deleteRecord());
    QVERIFY(ds.isEmpty());
    QVERIFY(ds.eof() && ds.bof());
    QVERIFY(!ds.deleteRecord());
    // Without a current row the field has no slot to read, and the read gives NULL instead of
    // failing.
    QVERIFY(ds.fieldByName(QStringLiteral("ID")).isNull());
}

void TestDataSet::requiredFieldStopsPost()
{
    TOxalDataSet ds;
    fillPeople(ds);
    QVERIFY(ds.append());
    ds.fieldByName(QStringLiteral("NAME")).setString(QStringLiteral("Χωρίς κωδικό"));
    // A refused post stays in insert state with everything typed so far, so that the missing ID
    // can be filled in and the same row posted again.
    QVERIFY(!ds.post());
    QVERIFY(ds.lastError().contains(QStringLiteral("ID")));
    QCOMPARE(ds.state(), TOxalDataSetState::Insert);
    QCOMPARE(ds.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Χωρίς κωδικό")); // kept
    ds.fieldByName(QStringLiteral("ID")).setInteger(5);
    QVERIFY(ds.post());
    QCOMPARE(ds.recordCount(), 5);
}

void TestDataSet::navigationPostsAModifiedEdit()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("AGE")).setInteger(41);
    // next() posts the modified row before it moves; the age 41 read back afterwards shows that
    // the edit was neither lost nor left open.
    ds.next();
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
    ds.first();
    QCOMPARE(ds.fieldByName(QStringLiteral("AGE")).asInteger(), 41);
    // An append with nothing typed is dropped, as in any data form.
    ds.append();
    ds.first();
    QCOMPARE(ds.recordCount(), 4);
}

void TestDataSet::eventsRunInOrder()
{
    TOxalDataSet ds;
    definePeople(ds);
    QStringList log;
    // The "before" events return whether the operation may go on, so the logging handlers must
    // return true. The "after" events return nothing.
    ds.beforeInsert = [&](TOxalDataSet &) { log << "beforeInsert"; return true; };
    ds.onNewRecord = [&](TOxalDataSet &d) {
        log << "onNewRecord";
        d.fieldByName(QStringLiteral("AGE")).setInteger(18); // a default
    };
    ds.afterInsert = [&](TOxalDataSet &) { log << "afterInsert"; };
    ds.beforePost = [&](TOxalDataSet &) { log << "beforePost"; return true; };
    ds.afterPost = [&](TOxalDataSet &) { log << "afterPost"; };
    ds.afterScroll = [&](TOxalDataSet &) { log << "afterScroll"; };
    ds.beforeEdit = [&](TOxalDataSet &) { log << "beforeEdit"; return true; };
    ds.beforeDelete = [&](TOxalDataSet &) { log << "beforeDelete"; return true; };
    ds.afterDelete = [&](TOxalDataSet &) { log << "afterDelete"; };
    ds.beforeCancel = [&](TOxalDataSet &) { log << "beforeCancel"; return true; };

    // This append, post, edit, cancel and delete produce the whole log compared below.
    ds.append();
    QVERIFY(!ds.isModified()); // defaults of the new-record event do not count as typing
    ds.fieldByName(QStringLiteral("ID")).setInteger(1);
    ds.post();
    QCOMPARE(ds.fieldByName(QStringLiteral("AGE")).asInteger(), 18);
    ds.edit();
    ds.cancel();
    ds.deleteRecord();
    // The scroll event follows afterPost because the new row has become current, but on a delete
    // it comes before afterDelete: the cursor has already moved when that handler runs. Starting
    // and cancelling an edit on the same row scrolls nothing.
    QCOMPARE(log, QStringList({"beforeInsert", "onNewRecord", "afterInsert", "beforePost", "afterPost", "afterScroll",
                               "beforeEdit", "beforeCancel", "beforeDelete", "afterScroll", "afterDelete"}));
}

void TestDataSet::guardStopsTheOperation()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.beforeDelete = [](TOxalDataSet &) { return false; };
    // The guard reads the values being edited, not the stored ones: 120 is refused and 99 is
    // accepted, while the stored age is still 40.
    ds.beforePost = [](TOxalDataSet &d) { return d.fieldByName(QStringLiteral("AGE")).asInteger() < 100; };
    ds.first();
    QVERIFY(!ds.deleteRecord());
    QCOMPARE(ds.recordCount(), 4);
    ds.edit();
    ds.fieldByName(QStringLiteral("AGE")).setInteger(120);
    QVERIFY(!ds.post());
    // A guard that refuses leaves the dataset in edit state, so the value can be corrected and
    // posted without a new edit().
    QCOMPARE(ds.state(), TOxalDataSetState::Edit);
    ds.fieldByName(QStringLiteral("AGE")).setInteger(99);
    QVERIFY(ds.post());
}

void TestDataSet::fieldChangeEventAndCalculatedFields()
{
    TOxalDataSet ds;
    ds.addField(QStringLiteral("PRICE"), TOxalFieldType::Float);
    ds.addField(QStringLiteral("QTY"), TOxalFieldType::Integer);
    // The kind Calculated makes this field writable inside onCalcFields only, as the last check of
    // this test shows.
    TOxalFieldDef total{QStringLiteral("TOTAL"), TOxalFieldType::Float, 0, 0, false, TOxalFieldKind::Calculated};
    ds.addField(total);
    ds.open();
    QStringList changed;
    ds.onFieldChange = [&](TOxalField &f) { changed << f.name(); };
    // Runs again after a data field is written. With PRICE set and QTY still NULL, which reads as
    // 0, the total is 0; once QTY is 4 it becomes 2.5 * 4 = 10.
    ds.onCalcFields = [](TOxalDataSet &d) {
        d.fieldByName(QStringLiteral("TOTAL"))
            .setFloat(d.fieldByName(QStringLiteral("PRICE")).asFloat() * d.fieldByName(QStringLiteral("QTY")).asInteger());
    };
    ds.append();
    ds.fieldByName(QStringLiteral("PRICE")).setFloat(2.5);
    ds.fieldByName(QStringLiteral("QTY")).setInteger(4);
    QCOMPARE(ds.fieldByName(QStringLiteral("TOTAL")).asFloat(), 10.0); // follows while editing
    ds.post();
    QCOMPARE(ds.fieldByName(QStringLiteral("TOTAL")).asFloat(), 10.0);
    // The change event reports the two fields written by the test but not TOTAL, although the
    // calculation writes it.
    QCOMPARE(changed, QStringList({"PRICE", "QTY"}));
    QVERIFY(!ds.fieldByName(QStringLiteral("TOTAL")).setFloat(1)); // only the calculation writes it
}

void TestDataSet::lookupFieldReadsTheOtherDataSet()
{
    TOxalDataSet cities;
    cities.addField(QStringLiteral("C_ID"), TOxalFieldType::Integer);
    cities.addField(QStringLiteral("C_NAME"), TOxalFieldType::WideString, 30);
    cities.open();
    for (auto [id, name] : {std::pair{1, "Αθήνα"}, std::pair{2, "Πάτρα"}}) {
        cities.append();
        cities.field(0)->setInteger(id);
        cities.field(1)->setString(QString::fromUtf8(name));
        cities.post();
    }
    TOxalDataSet people;
    people.addField(QStringLiteral("P_CITY"), TOxalFieldType::Integer);
    TOxalFieldDef cityName{QStringLiteral("CITY_NAME"), TOxalFieldType::WideString, 30, 0, false, TOxalFieldKind::Lookup};
    // P_CITY here is matched with C_ID there, and C_NAME is the value shown. The field keeps a
    // plain pointer to the other dataset, so that one must outlive the reads; here it is declared
    // first and therefore destroyed last.
    people.addField(cityName)->setLookup(&cities, QStringLiteral("P_CITY"), QStringLiteral("C_ID"), QStringLiteral("C_NAME"));
    people.open();
    people.append();
    people.field(0)->setInteger(2);
    people.post();
    people.append();
    // No city has the ID 5, so this second row is the case without a match.
    people.field(0)->setInteger(5);
    people.post();
    // The matching city is the second one. Starting from the first makes a look-up that moved the
    // cursor visible in the position check at the end.
    cities.first();
    people.first();
    QCOMPARE(people.fieldByName(QStringLiteral("CITY_NAME")).asString(), QStringLiteral("Πάτρα"));
    QCOMPARE(people.valueAt(1, 1), QVariant());
    // The current row is still the first one, whose key 2 has a match, so the field is not NULL
    // here.
    QVERIFY(people.field(1)->isNull() == false);
    QCOMPARE(cities.position(), 0); // the lookup does not move the other dataset
}

void TestDataSet::valueConversions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<QVariant>("value");

    // The spaces around a number are ignored.
    QTest::newRow("integer from text") << int(TOxalFieldType::Integer) << QVariant(QStringLiteral(" 42 "))
                                       << QStringLiteral("42") << QVariant(42);
    QTest::newRow("large integer") << int(TOxalFieldType::LargeInt) << QVariant(qint64(1) << 40)
                                   << QStringLiteral("1099511627776") << QVariant(qint64(1) << 40);
    QTest::newRow("float") << int(TOxalFieldType::Float) << QVariant(2.25) << QStringLiteral("2.25") << QVariant(2.25);
    QTest::newRow("boolean from 1") << int(TOxalFieldType::Boolean) << QVariant(1) << QStringLiteral("True")
                                    << QVariant(true);
    QTest::newRow("date") << int(TOxalFieldType::Date) << QVariant(QDate(2017, 3, 1)) << QStringLiteral("2017-03-01")
                          << QVariant(QDate(2017, 3, 1));
    QTest::newRow("date from ISO text") << int(TOxalFieldType::Date) << QVariant(QStringLiteral("1900-01-01"))
                                        << QStringLiteral("1900-01-01") << QVariant(QDate(1900, 1, 1));
    // The text form stops at the seconds, while the value keeps the 250 milliseconds.
    QTest::newRow("time") << int(TOxalFieldType::Time) << QVariant(QTime(13, 5, 7, 250)) << QStringLiteral("13:05:07")
                          << QVariant(QTime(13, 5, 7, 250));
    QTest::newRow("date-time") << int(TOxalFieldType::DateTime) << QVariant(QDateTime(QDate(1899, 12, 30), QTime(23, 59)))
                               << QStringLiteral("1899-12-30T23:59:00")
                               << QVariant(QDateTime(QDate(1899, 12, 30), QTime(23, 59)));
    QTest::newRow("text from number") << int(TOxalFieldType::WideString) << QVariant(7) << QStringLiteral("7")
                                      << QVariant(QStringLiteral("7"));
    // The length is given because the data begins with a zero byte, which would end a plain C
    // string at once.
    QTest::newRow("blob") << int(TOxalFieldType::Blob) << QVariant(QByteArray("\x00\x01", 2))
                          << QString::fromUtf8(QByteArray("\x00\x01", 2)) << QVariant(QByteArray("\x00\x01", 2));
    QTest::newRow("null") << int(TOxalFieldType::Integer) << QVariant() << QString() << QVariant();
    // Blank text given to a number or a date means NULL and is not an error. In a text field an
    // empty text stays a value of its own, as the last row of this table expects.
    QTest::newRow("no text into an integer") << int(TOxalFieldType::Integer) << QVariant(QStringLiteral(" "))
                                             << QString() << QVariant();
    QTest::newRow("no text into a date") << int(TOxalFieldType::Date) << QVariant(QString()) << QString() << QVariant();
    QTest::newRow("no text stays text") << int(TOxalFieldType::String) << QVariant(QStringLiteral(""))
                                        << QString() << QVariant(QStringLiteral(""));
}

void TestDataSet::valueConversions()
{
    QFETCH(int, type);
    QFETCH(QVariant, input);
    QFETCH(QString, asString);
    QFETCH(QVariant, value);
    TOxalDataSet ds;
    // The size 20 matters to the text types only; the same call serves every type in the table.
    TOxalField *f = ds.addField(QStringLiteral("F"), TOxalFieldType(type), 20);
    ds.open();
    ds.append();
    QVERIFY(f->setValue(input));
    QVERIFY(ds.post());
    QCOMPARE(f->asString(), asString);
    QCOMPARE(f->value(), value);
    // The expected NULL state comes from the expected value: an empty QVariant is null, but one
    // holding an empty text is not.
    QCOMPARE(f->isNull(), value.isNull());
}

void TestDataSet::scaledDecimalTexts_data()
{
    QTest::addColumn<qint64>("scaled");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readBack"); // the reader takes 18 digits at most
    // The number is the value times ten to the power of the scale, so 125050 with scale 2 is
    // 1250.50. Values below one still get a zero before the point, and the decimals are filled up
    // with zeros.
    QTest::newRow("zero") << qint64(0) << 0 << QStringLiteral("0") << true;
    QTest::newRow("zero with decimals") << qint64(0) << 2 << QStringLiteral("0.00") << true;
    QTest::newRow("below one") << qint64(5) << 2 << QStringLiteral("0.05") << true;
    QTest::newRow("negative below one") << qint64(-5) << 2 << QStringLiteral("-0.05") << true;
    QTest::newRow("a fee") << qint64(125050) << 2 << QStringLiteral("1250.50") << true;
    QTest::newRow("negative whole") << qint64(-12) << 0 << QStringLiteral("-12") << true;
    // The smallest 64-bit value has no positive counterpart in the same type, so a formatter that
    // only flips the sign would overflow here. It has 19 digits, one more than the reader takes.
    QTest::newRow("least") << std::numeric_limits<qint64>::min() << 0 << QStringLiteral("-9223372036854775808") << false;
    QTest::newRow("most, 18 decimals") << std::numeric_limits<qint64>::max() << 18
                                       << QStringLiteral("9.223372036854775807") << false;
    QTest::newRow("one in 18 decimals") << qint64(1) << 18 << QStringLiteral("0.000000000000000001") << true;
}

void TestDataSet::scaledDecimalTexts()
{
    QFETCH(qint64, scaled);
    QFETCH(int, scale);
    QFETCH(QString, text);
    QFETCH(bool, readBack);
    // Formatting is checked for every row, reading back only where the digits are few enough;
    // there the round trip has to give the very same integer.
    QCOMPARE(Oxal_FormatScaledDecimal(scaled, scale), text);
    qint64 back = 0;
    if (readBack) {
        QVERIFY(Oxal_ParseScaledDecimal(text, scale, back));
        QCOMPARE(back, scaled);
    }
}

void TestDataSet::decimalKeepsExactDigits()
{
    TOxalDataSet ds;
    TOxalFieldDef def{QStringLiteral("AMOUNT"), TOxalFieldType::Decimal, 18, 2};
    TOxalField *f = ds.addField(def);
    ds.open();
    ds.append();
    QVERIFY(f->setString(QStringLiteral("12345678901234.125")));
    ds.post();
    // The third decimal is rounded: .125 becomes .13 at two decimals. All 16 digits survive, which
    // shows that the text did not pass through a coarser form on its way.
    QCOMPARE(f->asString(), QStringLiteral("12345678901234.13"));
    QCOMPARE(f->imageValue(), QVariant(QStringLiteral("12345678901234.13")));
    ds.edit();
    // The sum is slightly off -0.3 as a double; rounding to two decimals gives exactly -0.30.
    QVERIFY(f->setFloat(-0.1 - 0.2));
    QCOMPARE(f->asString(), QStringLiteral("-0.30"));
    QVERIFY(!f->setString(QStringLiteral("1.2.3")));
    // A comma is taken as the decimal separator too. The refused "1.2.3" just before does not end
    // the edit, so this write still goes through.
    QVERIFY(f->setString(QStringLiteral("7,5")));
    QCOMPARE(f->asFloat(), 7.5);
}

void TestDataSet::locate_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("foundId"); // 0: not found

    // The options travel through the data table as plain integers and are turned back into flags
    // in locate().
    const int ci = int(TOxalLocateOption::CaseInsensitive);
    const int partial = int(TOxalLocateOption::PartialKey);
    QTest::newRow("exact text") << "NAME" << QVariantList{QStringLiteral("Νικολάου")} << 0 << 1;
    QTest::newRow("exact misses other case") << "NAME" << QVariantList{QStringLiteral("ΑΛΕΞΊΟΥ")} << 0 << 0;
    QTest::newRow("case-insensitive") << "name" << QVariantList{QStringLiteral("ΑΛΕΞΊΟΥ")} << ci << 4;
    QTest::newRow("partial") << "NAME" << QVariantList{QStringLiteral("Γεω")} << partial << 2;
    QTest::newRow("partial, case-insensitive") << "NAME" << QVariantList{QStringLiteral("ΑΛΕ")} << (ci | partial) << 4;
    // The IDs 3 and 2 both live there. ID 3 was added first and so comes first in the view.
    QTest::newRow("first of several") << "CITY" << QVariantList{QStringLiteral("Αθήνα")} << 0 << 3;
    QTest::newRow("two fields") << "CITY;AGE" << QVariantList{QStringLiteral("Αθήνα"), 52} << 0 << 2;
    // The text is converted to the field's type before the search. Two rows have the age 35, and
    // ID 1 is the earlier one.
    QTest::newRow("number given as text") << "AGE" << QVariantList{QStringLiteral("35")} << 0 << 1;
    // A value that cannot be converted to the field's type simply matches nothing; there is no
    // error and no exception.
    QTest::newRow("value that fits no row") << "AGE" << QVariantList{QStringLiteral("abc")} << 0 << 0;
    // With fewer values than fields nothing is found, rather than a search on the first field
    // alone.
    QTest::newRow("too few values") << "CITY;AGE" << QVariantList{QStringLiteral("Αθήνα")} << 0 << 0;
}

void TestDataSet::locate()
{
    QFETCH(QString, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(int, foundId);
    // Each search runs once without and once with indexes that could serve it, and both runs must
    // give the same row. An index may only speed a search up, never change its answer.
    for (bool indexed : {false, true}) {
        TOxalDataSet ds;
        fillPeople(ds);
        if (indexed) {
            ds.addIndex(QStringLiteral("BY_CITY_AGE"), QStringLiteral("CITY;AGE"));
            ds.addIndex(QStringLiteral("BY_NAME_CI"), QStringLiteral("NAME"), TOxalIndexOption::CaseInsensitive);
            ds.addIndex(QStringLiteral("BY_NAME"), QStringLiteral("NAME"));
        }
        // The start is the last row, ID 4, so a search that fails has to leave the cursor on 4.
        // Because 4 is also a valid hit in some rows, the returned result is compared separately.
        ds.last();
        const bool found = ds.locate(fields, values, TOxalLocateOptions(options));
        QCOMPARE(found, foundId != 0);
        QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), found ? foundId : 4); // no move when not found
    }
}

void TestDataSet::locateUsesAnIndexAndFindsTheFirstOfTheView()
{
    TOxalDataSet ds;
    fillPeople(ds);
    // BY_AGE can find the rows of age 35, but it is not the order of the view. The search must
    // still answer with the match that comes first in the view.
    ds.addIndex(QStringLiteral("BY_AGE"), QStringLiteral("AGE"));
    ds.addIndex(QStringLiteral("BY_ID_DESC"), QStringLiteral("ID"), TOxalIndexOption::Descending);
    // Two rows of age 35: in the order of addition ID 1 comes first ...
    QVERIFY(ds.locate(QStringLiteral("AGE"), 35));
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    // ... in descending ID order, ID 4 does.
    ds.setIndexName(QStringLiteral("BY_ID_DESC"));
    QVERIFY(ds.locate(QStringLiteral("AGE"), 35));
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    // The view now runs 4, 3, 2, 1, so the match is at position 0 and the next row is ID 3. The
    // following step checks that the cursor really moved within the view's order.
    QCOMPARE(ds.position(), 0);
    ds.next();
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 3);
}

void TestDataSet::lookupDoesNotMove()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.first();
    // One result field gives the plain value, and several give a list in the order they are named.
    // When no row matches, the result is null.
    QCOMPARE(ds.lookup(QStringLiteral("ID"), {2}, QStringLiteral("NAME")).toString(), QStringLiteral("Γεωργίου"));
    QCOMPARE(ds.lookup(QStringLiteral("ID"), {2}, QStringLiteral("CITY;AGE")),
             QVariant(QVariantList{QStringLiteral("Αθήνα"), 52}));
    QVERIFY(ds.lookup(QStringLiteral("ID"), {99}, QStringLiteral("NAME")).isNull());
    QCOMPARE(ds.position(), 0);
}

void TestDataSet::indexOrders_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("options");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("integer") << "ID" << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("descending") << "ID" << int(TOxalIndexOption::Descending) << QList<int>{4, 3, 2, 1};
    // Code-point order puts lower case after every capital ...
    QTest::newRow("text") << "NAME" << 0 << QList<int>{2, 1, 3, 4};
    // ... unless the index ignores case.
    QTest::newRow("text, case-insensitive") << "NAME" << int(TOxalIndexOption::CaseInsensitive) << QList<int>{4, 2, 1, 3};
    // The ages sort to 35, 35, 40, 52. The two equal ones stay in the order of addition, ID 1
    // before ID 4, so the sort has to be stable.
    QTest::newRow("duplicates keep their order") << "AGE" << 0 << QList<int>{1, 4, 3, 2};
    // Now the city decides between the two rows of age 35: Βόλος comes before Πάτρα, so ID 4 moves
    // ahead of ID 1.
    QTest::newRow("two fields") << "AGE;CITY" << 0 << QList<int>{4, 1, 3, 2};
}

void TestDataSet::indexOrders()
{
    QFETCH(QString, fields);
    QFETCH(int, options);
    QFETCH(QList<int>, ids);
    TOxalDataSet ds;
    fillPeople(ds);
    QVERIFY(ds.addIndex(QStringLiteral("IDX"), fields, TOxalIndexOptions(options)));
    // The index was added as "IDX", so index names are matched without regard to case, like field
    // names.
    QVERIFY(ds.setIndexName(QStringLiteral("idx")));
    QCOMPARE(idsInView(ds), ids);
}

void TestDataSet::indexFollowsEditsInsertsAndDeletes()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.addIndex(QStringLiteral("BY_ID"), QStringLiteral("ID"));
    ds.addIndex(QStringLiteral("BY_AGE"), QStringLiteral("AGE"));
    ds.setIndexName(QStringLiteral("BY_ID"));
    QCOMPARE(idsInView(ds), QList<int>({1, 2, 3, 4}));
    addPerson(ds, 0, QStringLiteral("Πρώτος"), QString(), 20);
    // With BY_ID active, the row with ID 0 is placed at the front when it is posted and the cursor
    // goes with it, although it was added last.
    QCOMPARE(ds.position(), 0);
    ds.locate(QStringLiteral("ID"), 2);
    ds.edit();
    // Changing the key moves the row when it is posted: among 0, 1, 3, 4, 10 it ends at position
    // 4, and the cursor follows it there.
    ds.fieldByName(QStringLiteral("ID")).setInteger(10);
    ds.post();
    QCOMPARE(ds.position(), 4);
    QCOMPARE(idsInView(ds), QList<int>({0, 1, 3, 4, 10}));
    ds.locate(QStringLiteral("ID"), 3);
    ds.deleteRecord();
    // The next row is the one after it in the index order, so deleting ID 3 leaves ID 4 current.
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    QCOMPARE(idsInView(ds), QList<int>({0, 1, 4, 10}));
    // The index that was not active caught up too.
    ds.setIndexName(QStringLiteral("BY_AGE"));
    // In age order the rows are 20, 35, 35 and 52, that is the IDs 0, 1, 4 and 10. The order
    // equals the one by ID, but it now comes from the other index.
    QCOMPARE(idsInView(ds), QList<int>({0, 1, 4, 10}));
    // Many pending rows at once are merged in.
    for (int i = 0; i < 100; ++i)
        addPerson(ds, 100 + i, QString(), QString(), 100 - i);
    // The hundred added ages run from 100 down to 1. After leaving BY_AGE and coming back, the
    // view must begin with 1 and end with 100, around the older ages of 20 to 52.
    ds.setIndexName(QStringLiteral("BY_ID"));
    ds.setIndexName(QStringLiteral("BY_AGE"));
    ds.first();
    QCOMPARE(ds.fieldByName(QStringLiteral("AGE")).asInteger(), 1);
    ds.last();
    QCOMPARE(ds.fieldByName(QStringLiteral("AGE")).asInteger(), 100);
}

void TestDataSet::uniqueIndexRefusesADuplicate()
{
    TOxalDataSet ds;
    fillPeople(ds);
    QVERIFY(ds.addIndex(QStringLiteral("PK"), QStringLiteral("ID"), TOxalIndexOption::Unique));
    QVERIFY(ds.append());
    ds.fieldByName(QStringLiteral("ID")).setInteger(2);
    // The duplicate is found on posting, not when the field is set. The row stays in insert state,
    // so the ID can be changed to 5 and posted.
    QVERIFY(!ds.post());
    QVERIFY(ds.lastError().contains(QStringLiteral("PK")));
    ds.fieldByName(QStringLiteral("ID")).setInteger(5);
    QVERIFY(ds.post());
    // Editing a row may keep its own key.
    ds.edit();
    ds.fieldByName(QStringLiteral("AGE")).setInteger(1);
    QVERIFY(ds.post());
    ds.edit();
    // ID 1 belongs to another row, so this edit is refused, although the post just before, with
    // the row's own key unchanged, was accepted.
    ds.fieldByName(QStringLiteral("ID")).setInteger(1);
    QVERIFY(!ds.post());
    ds.cancel();
    QCOMPARE(ds.recordCount(), 5);
}

void TestDataSet::bulkAppendsIntoAnActiveUniqueIndex()
{
    TOxalDataSet ds;
    definePeople(ds);
    ds.addIndex(QStringLiteral("PK"), QStringLiteral("ID"), TOxalIndexOption::Unique);
    ds.setIndexName(QStringLiteral("PK"));
    constexpr int Count = 3000;
    // 7919 and 3000 have no common factor, so the remainders take each value from 0 to 2999
    // exactly once: 0, 1919, 838 and so on. The largest product, 2999 * 7919, still fits an int.
    for (int i = 0; i < Count; ++i) {
        ds.append();
        ds.field(0)->setInteger((i * 7919) % Count); // every key once, in scrambled order
        QVERIFY2(ds.post(), qPrintable(ds.lastError()));
        // After each post the cursor must be on the row just added, wherever the index has placed
        // it.
        QCOMPARE(ds.field(0)->asInteger(), (i * 7919) % Count);
    }
    for (int key : {0, 1234, Count - 1}) { // duplicates of rows still pending and of merged ones
        ds.append();
        ds.field(0)->setInteger(key);
        QVERIFY(!ds.post());
        // The failed post leaves the dataset in insert state; without the cancel the row would
        // still be pending when the next round begins.
        ds.cancel();
    }
    QCOMPARE(ds.recordCount(), Count);
    // With every key from 0 to 2999 present once, a row's position equals its ID. Both the walk
    // and the search for 2500 depend on that.
    int expected = 0;
    for (ds.first(); !ds.eof(); ds.next())
        QCOMPARE(ds.field(0)->asInteger(), expected++);
    QVERIFY(ds.locate(QStringLiteral("ID"), 2500));
    QCOMPARE(ds.position(), 2500);
}

void TestDataSet::findKeyAndFindNearest()
{
    TOxalDataSet ds;
    fillPeople(ds);
    // Without an active index there is no key to search, so the call returns false.
    QVERIFY(!ds.findKey({1}));
    ds.addIndex(QStringLiteral("BY_AGE_ID"), QStringLiteral("AGE;ID"));
    ds.setIndexName(QStringLiteral("BY_AGE_ID"));
    // Fewer values than the index has fields compare only the leading ones. The key 35 fits the
    // IDs 1 and 4, and the first in index order wins; adding the ID picks the other one.
    QVERIFY(ds.findKey({35}));
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    QVERIFY(ds.findKey({35, 4}));
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    QVERIFY(!ds.findKey({36}));
    // No row has the age 36. The exact search fails, while the nearest search goes on to the next
    // larger key, 40, which is ID 3.
    QVERIFY(ds.findNearest({36}));
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    QVERIFY(ds.findNearest({60}));
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 2); // past the end: the last row
}

void TestDataSet::rangeLimitsTheView()
{
    TOxalDataSet ds;
    fillPeople(ds);
    // A range needs an active index too, and is refused in the order of addition.
    QVERIFY(!ds.setRange({30}, {40}));
    ds.addIndex(QStringLiteral("BY_AGE"), QStringLiteral("AGE"));
    ds.setIndexName(QStringLiteral("BY_AGE"));
    QVERIFY(ds.setRange({35}, {40}));
    // Both ends belong to the range: the two rows of 35 and the one of 40 are shown, and 52 is
    // left out.
    QCOMPARE(idsInView(ds), QList<int>({1, 4, 3}));
    QVERIFY(!ds.locate(QStringLiteral("ID"), 2)); // outside the range
    addPerson(ds, 5, QString(), QString(), 36);
    // The age 36 lies within the range and joins the three rows in view. The row of 80 added next
    // is stored but not shown, so the count stays at 4.
    QCOMPARE(ds.recordCount(), 4);
    addPerson(ds, 6, QString(), QString(), 80);
    QCOMPARE(ds.recordCount(), 4);
    ds.cancelRange();
    // Lifting the range shows all six rows, including the one that was added out of sight.
    QCOMPARE(ds.recordCount(), 6);
}

void TestDataSet::rowsOfKeyKeepTheirLoadedOrder()
{
    TOxalDataSet ds;
    fillPeople(ds);
    addPerson(ds, 5, QStringLiteral("Ιωάννου"), QStringLiteral("Αθήνα"), 29);
    // Unfiltered, the rows follow no master.
    Oxal_ShowRowsOfKey(ds, QStringLiteral("CITY"), QStringLiteral("Αθήνα"));
    QCOMPARE(ds.recordCount(), 5);
    // This filter accepts every row; it is here only because the function leaves an unfiltered
    // detail alone.
    ds.setFilter([](const TOxalDataSet &) { return true; });
    ds.setFiltered(true);
    Oxal_ShowRowsOfKey(ds, QStringLiteral("CITY"), QStringLiteral("Αθήνα"));
    // In the order of addition, the rows of this city are the IDs 3, 2 and 5. An index that did
    // not keep equal keys in order could give them differently.
    QCOMPARE(idsInView(ds), QList<int>({3, 2, 5}));
    Oxal_ShowRowsOfKey(ds, QStringLiteral("CITY"), QStringLiteral("Βόλος"));
    QCOMPARE(idsInView(ds), QList<int>({4}));
    Oxal_ShowRowsOfKey(ds, QStringLiteral("CITY"), QStringLiteral("Λάρισα"));
    // A key without rows must empty the view; leaving the range of the previous key in place would
    // show another master's rows.
    QVERIFY(ds.isEmpty());
    // A filter still applies within the key's rows.
    ds.setFilter([](const TOxalDataSet &rows) { return rows.fieldByName(QStringLiteral("AGE")).asInteger() > 30; });
    // Of the ages 40, 52 and 29 in this city the filter drops 29, so ID 5 disappears although its
    // key matches.
    Oxal_ShowRowsOfKey(ds, QStringLiteral("CITY"), QStringLiteral("Αθήνα"));
    QCOMPARE(idsInView(ds), QList<int>({3, 2}));
    // Reloaded rows are found again, in their new order.
    ds.setFilter([](const TOxalDataSet &) { return true; });
    // After closing and opening, only the rows added next are shown. ID 7 goes in before ID 6, so
    // the expected order is again the loaded one and not that of the IDs.
    ds.close();
    ds.open();
    addPerson(ds, 7, QString(), QStringLiteral("Αθήνα"), 60);
    addPerson(ds, 6, QString(), QStringLiteral("Αθήνα"), 61);
    Oxal_ShowRowsOfKey(ds, QStringLiteral("CITY"), QStringLiteral("Αθήνα"));
    QCOMPARE(idsInView(ds), QList<int>({7, 6}));
}

void TestDataSet::filterLimitsTheView()
{
    TOxalDataSet ds;
    fillPeople(ds);
    int minimumAge = 36;
    // The filter captures minimumAge by reference, so the limit can change without setting a new
    // filter.
    ds.setFilter([&](const TOxalDataSet &d) { return d.fieldByName(QStringLiteral("AGE")).asInteger() >= minimumAge; });
    QCOMPARE(ds.recordCount(), 4); // not yet filtered
    ds.setFiltered(true);
    QCOMPARE(idsInView(ds), QList<int>({3, 2}));
    // ID 1 has the age 35 and is filtered out, so a search cannot find it either.
    QVERIFY(!ds.locate(QStringLiteral("ID"), 1));
    minimumAge = 50;
    // The dataset cannot notice that a variable used by the filter has changed; the rows are
    // tested again only on request.
    ds.refreshFilter();
    QCOMPARE(idsInView(ds), QList<int>({2}));
    // A row edited out of the filter leaves the view.
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("AGE")).setInteger(10);
    ds.post();
    // The only row in view gets the age 10, below the limit of 50, so posting it leaves an empty
    // view and no current row.
    QVERIFY(ds.isEmpty());
    QVERIFY(ds.fieldByName(QStringLiteral("ID")).isNull());
    // The row edited out of view was hidden, not deleted: switching the filter off shows all four
    // rows again.
    ds.setFiltered(false);
    QCOMPARE(ds.recordCount(), 4);
}

void TestDataSet::sortOnTwoFields()
{
    TOxalDataSet ds;
    fillPeople(ds);
    QVERIFY(ds.sortOn(QStringLiteral("CITY;NAME")));
    // The IDs 2 and 3 share the first city and are ordered by name, followed by Βόλος with ID 4
    // and Πάτρα with ID 1.
    QCOMPARE(idsInView(ds), QList<int>({2, 3, 4, 1}));
    QVERIFY(ds.sortOn(QStringLiteral("AGE;ID"), TOxalIndexOption::Descending));
    // Descending applies to both fields: the ages run 52, 40, 35, 35, and in the tie ID 4 comes
    // before ID 1. The list happens to equal the previous one.
    QCOMPARE(idsInView(ds), QList<int>({2, 3, 4, 1}));
    QCOMPARE(ds.indexName(), QStringLiteral("__SORT"));
    // The sort is held as an index with a reserved name, so choosing no index goes back to the
    // order of addition.
    ds.setIndexName(QString());
    QCOMPARE(idsInView(ds), QList<int>({3, 1, 2, 4}));
}

void TestDataSet::bookmarksSurviveSortingAndGoStale()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.locate(QStringLiteral("ID"), 2);
    // The mark stays usable while the view is sorted differently and the cursor is elsewhere,
    // because it names the row's slot and not its position.
    const TOxalBookmark mark = ds.bookmark();
    ds.sortOn(QStringLiteral("NAME"));
    ds.last();
    QVERIFY(ds.gotoBookmark(mark));
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    ds.deleteRecord();
    QVERIFY(!ds.bookmarkValid(mark));
    QVERIFY(!ds.gotoBookmark(mark));
    // A deleted stored row is kept for the change log. Clearing the log gives it up, so the next
    // row may take its slot; the generation number must then tell the old mark from the new row.
    ds.clearChangeLog();
    addPerson(ds, 8, QString(), QString(), 1); // may reuse the freed place
    QVERIFY(!ds.bookmarkValid(mark));
}

void TestDataSet::changeLogRecordsInsertsEditsAndDeletes()
{
    TOxalDataSet ds;
    fillPeople(ds);
    QVERIFY(!ds.hasChanges());

    ds.locate(QStringLiteral("ID"), 1);
    ds.edit();
    ds.fieldByName(QStringLiteral("AGE")).setInteger(36);
    ds.post();
    QCOMPARE(ds.rowState(), TOxalRowState::Changed);
    ds.edit();
    ds.fieldByName(QStringLiteral("AGE")).setInteger(37); // a second edit keeps the first originals
    ds.post();

    addPerson(ds, 5, QStringLiteral("Νέος"), QString(), 20);
    QCOMPARE(ds.rowState(), TOxalRowState::New);
    ds.edit();
    ds.fieldByName(QStringLiteral("AGE")).setInteger(21);
    ds.post();
    // A new row that is edited again stays new, since the database has never seen it. It is logged
    // as one insert with the final age 21.
    QCOMPARE(ds.rowState(), TOxalRowState::New);

    addPerson(ds, 6, QStringLiteral("Προσωρινός"), QString(), 20);
    ds.deleteRecord(); // never reached the database: no trace

    ds.locate(QStringLiteral("ID"), 2);
    ds.edit();
    ds.fieldByName(QStringLiteral("CITY")).setString(QStringLiteral("Λάρισα"));
    ds.post();
    ds.deleteRecord(); // edited, then deleted

    ds.locate(QStringLiteral("ID"), 4);
    ds.edit();
    ds.cancel(); // nothing changes

    // Five rows were touched but three are logged: the new row that was deleted again and the
    // cancelled edit leave nothing behind.
    const QList<TOxalChange> log = ds.changes();
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[0].kind, TOxalChangeKind::Modified);
    QCOMPARE(log[0].values, QVariantList({qint64(1), QStringLiteral("Νικολάου"), QStringLiteral("Πάτρα"), qint64(37)}));
    // The original age is 35, the value as read, and not the 36 posted in between. Integer fields
    // appear in the log as 64-bit values.
    QCOMPARE(log[0].originals, QVariantList({qint64(1), QStringLiteral("Νικολάου"), QStringLiteral("Πάτρα"), qint64(35)}));
    QCOMPARE(log[1].kind, TOxalChangeKind::Inserted);
    QCOMPARE(log[1].values.at(3), QVariant(qint64(21)));
    QVERIFY(log[1].originals.isEmpty());
    QCOMPARE(log[2].kind, TOxalChangeKind::Deleted);
    // A row that was edited and then deleted keeps both sides: the values it last had and the
    // originals as read.
    QCOMPARE(log[2].values.at(2), QVariant(QStringLiteral("Λάρισα")));
    QCOMPARE(log[2].originals.at(2), QVariant(QStringLiteral("Αθήνα")));
    QVERIFY(ds.hasChanges());

    // the same log as the slots whose cells hold those values
    const QList<TOxalChangeSlots> slotLog = ds.changeSlots();
    QCOMPARE(slotLog.size(), log.size());
    for (qsizetype i = 0; i < log.size(); ++i) {
        QCOMPARE(slotLog[i].kind, log[i].kind);
        QCOMPARE(slotLog[i].row, log[i].row);
        // A negative original slot means that the row has no values as read, which is the case for
        // the inserted one.
        QCOMPARE(slotLog[i].originalSlot < 0, log[i].originals.isEmpty());
        for (int f = 0; f < ds.fieldCount(); ++f) {
            QCOMPARE(ds.field(f)->column().imageValueAt(slotLog[i].slot), log[i].values.at(f));
            // The original slot may be used as an index only after this check.
            if (slotLog[i].originalSlot >= 0)
                QCOMPARE(ds.field(f)->column().imageValueAt(slotLog[i].originalSlot), log[i].originals.at(f));
        }
    }
}

void TestDataSet::changeLogIsEmptiedAfterWriteBack()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("AGE")).setInteger(1);
    ds.post();
    ds.next();
    ds.deleteRecord();
    // One changed, one deleted and one added row make 4 - 1 + 1 = 4, so all three kinds of change
    // are in the log when it is cleared.
    addPerson(ds, 9, QString(), QString(), 9);
    ds.clearChangeLog();
    QVERIFY(!ds.hasChanges());
    QVERIFY(ds.changes().isEmpty());
    // The current row is the one just added. It turns from new to stored, and the edited first row
    // does the same while keeping its age of 1.
    QCOMPARE(ds.rowState(), TOxalRowState::Stored);
    ds.first();
    QCOMPARE(ds.rowState(), TOxalRowState::Stored);
    QCOMPARE(ds.fieldByName(QStringLiteral("AGE")).asInteger(), 1);
    QCOMPARE(ds.recordCount(), 4);
}

void TestDataSet::logOffLeavesRowsStored()
{
    TOxalDataSet ds;
    // Switched off before the first row is added. Since fillPeople() clears the log anyway, the
    // row added and the row deleted afterwards are what this test really checks.
    ds.setLogChanges(false);
    fillPeople(ds);
    addPerson(ds, 9, QString(), QString(), 9);
    ds.first();
    ds.deleteRecord();
    QVERIFY(!ds.hasChanges());
}

void TestDataSet::copyStructureAndRows()
{
    TOxalDataSet source;
    fillPeople(source);
    source.addIndex(QStringLiteral("BY_AGE"), QStringLiteral("AGE"));
    source.field(1)->setDisplayLabel(QStringLiteral("Επώνυμο"));
    // The filter leaves the IDs 1 and 4, and the copy is expected to take just these rows, not
    // everything the source holds.
    source.setFilter([](const TOxalDataSet &d) { return d.field(3)->asInteger() == 35; });
    source.setFiltered(true);
    TOxalDataSet copy;
    copy.copyFrom(source);
    QCOMPARE(copy.fieldCount(), 4);
    QCOMPARE(copy.field(1)->displayLabel(), QStringLiteral("Επώνυμο"));
    QCOMPARE(copy.field(0)->isRequired(), true);
    // Besides the fields, the copy takes over the labels, the required flags and the indexes, and
    // it needs no open() of its own.
    QCOMPARE(copy.indexNames(), QStringList({"BY_AGE"}));
    QCOMPARE(idsInView(copy), QList<int>({1, 4})); // the source's view
    QVERIFY(!copy.hasChanges());
    copy.first();
    copy.edit();
    copy.field(3)->setInteger(1);
    copy.post();
    // Both rows in the source's view have the age 35, so this holds whichever of them is current;
    // a shared row would show 1.
    QCOMPARE(source.field(3)->asInteger(), 35); // separate rows
}

void TestDataSet::appendRowsFromMatchesFieldsByName()
{
    TOxalDataSet source;
    fillPeople(source);
    TOxalDataSet designed;
    designed.addField(QStringLiteral("age"), TOxalFieldType::WideString, 10); // converted
    // Fields are paired by name without regard to case, and their order and types may differ. NAME
    // and CITY have no partner here and are left out, while EXTRA has none in the source and stays
    // NULL.
    designed.addField(QStringLiteral("Id"), TOxalFieldType::LargeInt);
    designed.addField(QStringLiteral("EXTRA"), TOxalFieldType::Integer);
    designed.open();
    QCOMPARE(designed.appendRowsFrom(source), 4);
    designed.first();
    QCOMPARE(designed.field(0)->asString(), QStringLiteral("40"));
    QCOMPARE(designed.field(1)->asLargeInt(), qint64(3));
    QVERIFY(designed.field(2)->isNull());
}

void TestDataSet::appendRowsFromItself()
{
    TOxalDataSet ds;
    fillPeople(ds);
    // The rows to copy must be settled before the first one is added. Reading on until the end of
    // a view that grows with each copy would never finish.
    QCOMPARE(ds.appendRowsFrom(ds), 4);
    QCOMPARE(idsInView(ds), QList<int>({3, 1, 2, 4, 3, 1, 2, 4}));
}

void TestDataSet::appendRowsFromConvertsAsAFieldWriteWould_data()
{
    // There is no column for an expected result: the test writes the same value through a field
    // and takes whatever that gives as the measure.
    QTest::addColumn<int>("from");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("to");
    const auto row = [](const char *name, TOxalFieldType from, const QVariant &value, TOxalFieldType to) {
        QTest::newRow(name) << int(from) << value << int(to);
    };
    row("integer to decimal", TOxalFieldType::Integer, 42, TOxalFieldType::Decimal);
    row("integer to text", TOxalFieldType::Integer, -7, TOxalFieldType::WideString);
    row("large integer to float", TOxalFieldType::LargeInt, qint64(1) << 40, TOxalFieldType::Float);
    row("decimal to integer", TOxalFieldType::Decimal, 12.5, TOxalFieldType::Integer);
    row("float to decimal", TOxalFieldType::Float, 0.125, TOxalFieldType::Decimal);
    row("date to date-time", TOxalFieldType::Date, QDate(2024, 2, 29), TOxalFieldType::DateTime);
    row("date-time to date", TOxalFieldType::DateTime, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)),
        TOxalFieldType::Date);
    row("date-time to text", TOxalFieldType::DateTime, QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 6)),
        TOxalFieldType::WideString);
    row("text to integer", TOxalFieldType::WideString, QStringLiteral(" 17 "), TOxalFieldType::Integer);
    // This text cannot become an integer, so the refused write is the case under test, and the
    // copied cell has to be NULL.
    row("text that is no number", TOxalFieldType::WideString, QStringLiteral("δεκαεπτά"), TOxalFieldType::Integer);
    row("text to date", TOxalFieldType::WideString, QStringLiteral("2020-05-06"), TOxalFieldType::Date);
    row("null", TOxalFieldType::Integer, QVariant(), TOxalFieldType::WideString);
}

// A cell copied between fields of different types ends as writing the
// source's value into the target field ends.
void TestDataSet::appendRowsFromConvertsAsAFieldWriteWould()
{
    QFETCH(int, from);
    QFETCH(QVariant, value);
    QFETCH(int, to);
    TOxalDataSet source;
    source.addField(TOxalFieldDef{QStringLiteral("V"), TOxalFieldType(from), 20, 2});
    source.open();
    source.append();
    QVERIFY(source.field(0)->setValue(value));
    QVERIFY(source.post());
    // Both targets are built by the same function, so their fields cannot differ and a different
    // result can only come from the way the value got in.
    const auto target = [to](TOxalDataSet &ds) {
        ds.addField(TOxalFieldDef{QStringLiteral("V"), TOxalFieldType(to), 30, 2});
        ds.open();
    };
    TOxalDataSet written;
    target(written);
    written.append();
    // A direct write may refuse the value. The cell is then cleared, because a copy of rows is
    // expected to put NULL there and carry on instead of failing.
    const bool fits = written.field(0)->setValue(source.field(0)->value());
    if (!fits)
        written.field(0)->clear();
    QVERIFY(written.post());
    TOxalDataSet copied;
    target(copied);
    QCOMPARE(copied.appendRowsFrom(source), 1);
    copied.first();
    QCOMPARE(copied.field(0)->isNull(), written.field(0)->isNull());
    // The first check compares NULL with NULL; this one compares the cells in their image form,
    // which also has to be equal.
    QCOMPARE(copied.imageValueAt(0, 0), written.imageValueAt(0, 0));
}

void TestDataSet::disabledControlsGetOneReset()
{
    TOxalDataSet ds;
    fillPeople(ds);
    // The spies and the scroll handler are attached after the table is filled, so the counts hold
    // only what happens from here on.
    QSignalSpy resets(&ds, &TOxalDataSet::rowsReset);
    QSignalSpy inserted(&ds, &TOxalDataSet::rowInserted);
    QSignalSpy scrolled(&ds, &TOxalDataSet::currentChanged);
    int scrollEvents = 0;
    ds.afterScroll = [&](TOxalDataSet &) { ++scrollEvents; };
    ds.disableControls();
    // The calls are counted: two calls to disable need two to enable, and the first enable sends
    // nothing.
    ds.disableControls();
    for (int i = 0; i < 10; ++i)
        addPerson(ds, 10 + i, QString(), QString(), i);
    ds.enableControls();
    QCOMPARE(resets.count(), 0); // still one level down
    ds.enableControls();
    QCOMPARE(resets.count(), 1);
    // The ten rows added meanwhile are not announced one by one. The single reset stands for all
    // of them, together with one signal for the current row.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(scrolled.count(), 1);
    // One scroll event per posted row gives 10, sent even while the controls are disabled.
    QCOMPARE(scrollEvents, 10); // the dataset's own events still run
}

void TestDataSet::signalsOfAppendAndDelete()
{
    TOxalDataSet ds;
    fillPeople(ds);
    QSignalSpy resets(&ds, &TOxalDataSet::rowsReset);
    QSignalSpy aboutToInsert(&ds, &TOxalDataSet::rowAboutToBeInserted);
    QSignalSpy aboutToRemove(&ds, &TOxalDataSet::rowAboutToBeRemoved);
    QSignalSpy changed(&ds, &TOxalDataSet::rowChanged);
    addPerson(ds, 5, QString(), QString(), 1);
    QCOMPARE(aboutToInsert.count(), 1);
    // The four rows occupy the positions 0 to 3, so the new one is announced for position 4 before
    // it is there.
    QCOMPARE(aboutToInsert.first().first().toInt(), 4);
    ds.setPosition(1);
    ds.edit();
    ds.field(3)->setInteger(2);
    ds.post();
    // Neither starting the edit nor setting the field sends this signal, and the earlier append
    // did not either: the one count comes from the post.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 1);
    ds.deleteRecord();
    QCOMPARE(aboutToRemove.first().first().toInt(), 1);
    // Changes to single rows are announced as such; a reset would make attached views start over.
    QCOMPARE(resets.count(), 0);
}

void TestDataSet::emptyTableKeepsTheStructure()
{
    TOxalDataSet ds;
    fillPeople(ds);
    ds.addIndex(QStringLiteral("BY_ID"), QStringLiteral("ID"));
    ds.setIndexName(QStringLiteral("BY_ID"));
    ds.emptyTable();
    QVERIFY(ds.isActive());
    QVERIFY(ds.isEmpty());
    QCOMPARE(ds.fieldCount(), 4);
    addPerson(ds, 2, QString(), QString(), 1);
    addPerson(ds, 1, QString(), QString(), 1);
    // ID 2 was added before ID 1, so this order shows that the active index outlived the emptying
    // and still sorts.
    QCOMPARE(idsInView(ds), QList<int>({1, 2}));
}

// Builds a main() with a core application only, so the tests need no display. The include after it
// brings in the meta-object code that a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_DataSet.moc"
