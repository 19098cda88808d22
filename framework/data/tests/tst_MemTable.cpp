/*
 * Checks how an in-memory table gets its fields and rows: field by field through AddAField, whole
 * through OxalLoadFromDataSet, as an empty change table through OxalInitDeltaTable, and record by
 * record through CopyCurRec. The load, layout and copy tests start from one three-row source built
 * by a helper, so their expected values follow from its loop. Each test builds its own tables, so
 * none depends on another having run. The last test is apart from these and checks the text made
 * from a list of key values.
 */
#include <Oxal_CoreLib1.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KeyValuesInfo.h>
#include <Oxal_MemTable.h>

#include <QDate>
#include <QtTest>

namespace {

// A source of three rows: an integer key, a text, a decimal and a read-only
// date, on its last row.
void memTableFillSource(TOxalDataSet &source)
{
    source.addField(QStringLiteral("ID"), TOxalFieldType::Integer, 0, true);
    source.addField(QStringLiteral("NAME"), TOxalFieldType::String, 30);
    TOxalFieldDef amount{QStringLiteral("AMOUNT"), TOxalFieldType::Decimal, 0, 2};
    source.addField(amount);
    // WHEN_DONE gets no value in the loop below, so it is null in each row; copyCurRecByName
    // relies on that null.
    source.addField(QStringLiteral("WHEN_DONE"), TOxalFieldType::Date)->setReadOnly(true);
    source.open();
    for (int id = 1; id <= 3; ++id) {
        source.append();
        source.fieldByName(QStringLiteral("ID")).setInteger(id);
        source.fieldByName(QStringLiteral("NAME")).setString(QStringLiteral("Όνομα %1").arg(id));
        // Row 2 gets 2.25, a value a double holds exactly, so it can be compared after passing
        // through a Float field.
        source.fieldByName(QStringLiteral("AMOUNT")).setString(QStringLiteral("%1.25").arg(id));
        source.post();
    }
    // The cursor ends on position 2. The load test then shows that loading moves it, the layout
    // test that taking only the structure does not.
    source.last();
}

} // namespace

class TstMemTable : public QObject
{
    Q_OBJECT

private slots:
    void addAFieldPlacesByTheCounter()
    {
        // A null result means no field was added. ZEROLIST and PHOTO are both refused and neither
        // uses up an index, so ID gets 0 and NAME gets 1.
        TOxalMemTable table;
        QVERIFY(!table.AddAField(QStringLiteral("ZEROLIST"), TOxalFieldType::Integer, 0, false, TOxalFieldKind::Data));
        TOxalField *id = table.AddAField(QStringLiteral("ID"), TOxalFieldType::Integer, 0, true, TOxalFieldKind::Data);
        QVERIFY(!table.AddAField(QStringLiteral("PHOTO"), TOxalFieldType::Blob, 0, false, TOxalFieldKind::Data));
        TOxalField *name =
            table.AddAField(QStringLiteral("NAME"), TOxalFieldType::WideString, 40, false, TOxalFieldKind::Data);
        QVERIFY(id && name);
        QCOMPARE(id->index(), 0);
        QCOMPARE(name->index(), 1);
        QCOMPARE(table.fieldCount(), 2);
        QVERIFY(id->isRequired());
        QCOMPARE(name->size(), 40);
        QCOMPARE(&name->dataSet(), &table);
    }

    void addAFieldTypes_data()
    {
        // The type travels as an int, so the enum need not be known to Qt's meta-type system; the
        // test casts it back.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("defined");
        QTest::newRow("string") << int(TOxalFieldType::String) << true;
        QTest::newRow("integer") << int(TOxalFieldType::Integer) << true;
        QTest::newRow("boolean") << int(TOxalFieldType::Boolean) << true;
        QTest::newRow("float") << int(TOxalFieldType::Float) << true;
        QTest::newRow("date") << int(TOxalFieldType::Date) << true;
        QTest::newRow("date-time") << int(TOxalFieldType::DateTime) << true;
        QTest::newRow("memo") << int(TOxalFieldType::Memo) << true;
        QTest::newRow("wide string") << int(TOxalFieldType::WideString) << true;
        // From here on the types are ones AddAField refuses, although addField takes some of them,
        // such as the Decimal in the source above.
        QTest::newRow("small integer") << int(TOxalFieldType::SmallInt) << false;
        QTest::newRow("large integer") << int(TOxalFieldType::LargeInt) << false;
        QTest::newRow("decimal") << int(TOxalFieldType::Decimal) << false;
        QTest::newRow("time") << int(TOxalFieldType::Time) << false;
        QTest::newRow("blob") << int(TOxalFieldType::Blob) << false;
    }

    void addAFieldTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, defined);
        TOxalMemTable table;
        // This call adds no field, as the placement test shows, so the count checked below is 1 or
        // 0 by the tested type alone.
        table.AddAField(QStringLiteral("ZEROLIST"), TOxalFieldType::Integer, 0, false, TOxalFieldKind::Data);
        TOxalField *field =
            table.AddAField(QStringLiteral("F"), TOxalFieldType(type), 10, false, TOxalFieldKind::Calculated);
        QCOMPARE(field != nullptr, defined);
        QCOMPARE(table.fieldCount(), defined ? 1 : 0);
        if (field) {
            QCOMPARE(int(field->type()), type);
            QCOMPARE(field->kind(), TOxalFieldKind::Calculated);
        }
    }

    void loadFromDataSetCopiesStructureAndRows()
    {
        TOxalDataSet source;
        memTableFillSource(source);
        TOxalMemTable table;
        table.OxalLoadFromDataSet(source);
        // The source stood on its last row and is at its start after the load, so a caller that
        // needs its old place has to keep it.
        QVERIFY(source.bof());
        // Loading must not leave the source's controls disabled, or whatever displays it would
        // stay frozen.
        QVERIFY(!source.controlsDisabled());
        QCOMPARE(table.fieldCount(), 4);
        QCOMPARE(table.recordCount(), 3);
        QCOMPARE(table.position(), 0);
        QCOMPARE(table.state(), TOxalDataSetState::Browse);
        // A load keeps Decimal as it is, while OxalInitDeltaTable turns the same field into Float.
        QCOMPARE(table.fieldByName(QStringLiteral("AMOUNT")).type(), TOxalFieldType::Decimal);
        QCOMPARE(table.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Όνομα 1"));
        // The read-only mark of the source is not carried over, otherwise the date could not be
        // set in the copy.
        QVERIFY(!table.fieldByName(QStringLiteral("WHEN_DONE")).isReadOnly());
        QVERIFY(table.edit());
        QVERIFY(table.fieldByName(QStringLiteral("WHEN_DONE")).setDate(QDate(2024, 5, 2)));
    }

    void initDeltaTableLayout()
    {
        TOxalDataSet source;
        memTableFillSource(source);
        TOxalMemTable delta;
        delta.OxalInitDeltaTable(source);
        QVERIFY(delta.isActive());
        QCOMPARE(delta.recordCount(), 0);
        QStringList names;
        // Names are gathered by index, so the comparison also checks the order: the source's
        // fields first, the added OXAL_IRECI last.
        for (int index = 0; index < delta.fieldCount(); ++index)
            names.append(delta.field(index)->name());
        QCOMPARE(names, (QStringList{"ID", "NAME", "AMOUNT", "WHEN_DONE", "OXAL_IRECI"}));
        QCOMPARE(delta.fieldByName(QStringLiteral("AMOUNT")).type(), TOxalFieldType::Float);
        QCOMPARE(delta.fieldByName(QStringLiteral("NAME")).size(), 30);
        QVERIFY(delta.fieldByName(QStringLiteral("ID")).isRequired());
        QVERIFY(!delta.fieldByName(QStringLiteral("WHEN_DONE")).isReadOnly());
        // OXAL_IRECI has no counterpart in the source and is required, so whoever fills a change
        // table sets it, as copyCurRecByName does before posting.
        const TOxalField &kind = delta.fieldByName(QStringLiteral("OXAL_IRECI"));
        QCOMPARE(kind.type(), TOxalFieldType::SmallInt);
        QVERIFY(kind.isRequired());
        // Only the structure is read here, so the source keeps its place on the third row.
        QCOMPARE(source.position(), 2);
    }

    void copyCurRecByName()
    {
        TOxalDataSet source;
        memTableFillSource(source);
        TOxalMemTable table;
        table.OxalLoadFromDataSet(source);
        // Position 1 is the second row, hence the expected 2, "Όνομα 2" and 2.25.
        table.setPosition(1);
        TOxalMemTable delta;
        delta.OxalInitDeltaTable(table);
        QVERIFY(delta.append());
        // Set before the copy and still 4 after it: CopyCurRec leaves a target column alone when
        // its own table has no field of that name.
        delta.fieldByName(QStringLiteral("OXAL_IRECI")).setInteger(4);
        // The copy goes into the record that append opened; the caller posts it afterwards.
        table.CopyCurRec(delta);
        QVERIFY(delta.post());
        QCOMPARE(delta.fieldByName(QStringLiteral("ID")).asInteger(), 2);
        QCOMPARE(delta.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Όνομα 2"));
        QCOMPARE(delta.fieldByName(QStringLiteral("AMOUNT")).asFloat(), 2.25);
        // A null is copied as a null and not as some default date.
        QVERIFY(delta.fieldByName(QStringLiteral("WHEN_DONE")).isNull());
        QCOMPARE(delta.fieldByName(QStringLiteral("OXAL_IRECI")).asInteger(), 4);
    }

    void copyCurRecLackingColumnThrows()
    {
        TOxalMemTable table;
        table.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
        table.open();
        TOxalMemTable target;
        // The reverse of the case above: here the copied table has a field, ID, that the target
        // lacks, and this is an error, not a value silently dropped.
        target.addField(QStringLiteral("OTHER"), TOxalFieldType::Integer);
        target.open();
        target.append();
        QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, table.CopyCurRec(target));
    }

    void keyValuesInfo_data()
    {
        // Asked for at run time, so the expected text of the float holds under any locale: with a
        // comma, 2.5 gives (2,50).
        const QString mark = Oxal_LocaleDecimalSeparator();
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QVariantList{} << QString();
        QTest::newRow("whole and date") << QVariantList{7, QDate(2017, 3, 1)} << "(7)(01.03.2017)";
        // 2 to the power of 40 does not fit in 32 bits, so a conversion through int would show
        // here.
        QTest::newRow("64-bit") << QVariantList{qint64(1) << 40} << "(1099511627776)";
        QTest::newRow("Boolean") << QVariantList{true, false} << "(1)(0)";
        QTest::newRow("float") << QVariantList{2.5} << "(2" + mark + "50)";
        // Only the date part of a date-time is shown.
        QTest::newRow("date-time") << QVariantList{QDateTime(QDate(2020, 12, 31), QTime(23, 59))} << "(31.12.2020)";
        QTest::newRow("text") << QVariantList{QStringLiteral("ΑΒΓ")} << "(ΑΒΓ)";
        // Bytes are not printed; a fixed word takes their place.
        QTest::newRow("bytes") << QVariantList{QByteArray("xy")} << "(varArray)";
        // A null leaves no empty pair of brackets behind, so the text can have fewer parts than
        // the list has values.
        QTest::newRow("null adds nothing") << QVariantList{QVariant(), 3} << "(3)";
    }

    void keyValuesInfo()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, text);
        QCOMPARE(Oxal_KeyValuesInfo(values), text);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TstMemTable)
#include "tst_MemTable.moc"
