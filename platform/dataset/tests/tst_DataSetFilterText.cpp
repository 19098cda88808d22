#include "Oxal_DataSetFilterText.h"
#include "Oxal_Field.h"

#include <QTest>

// Filter texts as scripts write them, turned into the dataset's predicate.
class TestDataSetFilterText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filterSelectsRows_data();
    void filterSelectsRows();
    void badTextIsRefused_data();
    void badTextIsRefused();
};

namespace {

void addFilterRow(TOxalDataSet &ds, int id, const QString &var, const QVariant &value)
{
    QVERIFY(ds.append());
    ds.fieldByName(QStringLiteral("INI_ID")).setInteger(id);
    ds.fieldByName(QStringLiteral("INI_VAR")).setString(var);
    if (!value.isNull())
        ds.fieldByName(QStringLiteral("INI_VALUE")).setValue(value);
    QVERIFY2(ds.post(), qPrintable(ds.lastError()));
}

// Settings rows: ID, key, value (one of them null).
void fillFilterRows(TOxalDataSet &ds)
{
    ds.addField(QStringLiteral("INI_ID"), TOxalFieldType::Integer);
    ds.addField(QStringLiteral("INI_VAR"), TOxalFieldType::String, 40);
    ds.addField(QStringLiteral("INI_VALUE"), TOxalFieldType::String, 40);
    ds.open();
    addFilterRow(ds, 1, QStringLiteral("ALPHA"), QStringLiteral("Αθήνα"));
    addFilterRow(ds, 2, QStringLiteral("Arta"), QStringLiteral("Άρτα"));
    addFilterRow(ds, 3, QStringLiteral("PREFIX_1"), QStringLiteral("it's"));
    addFilterRow(ds, 4, QStringLiteral("BETA"), QVariant());
    addFilterRow(ds, 5, QStringLiteral("arc"), QStringLiteral("5"));
}

QString filterIds(TOxalDataSet &ds)
{
    QStringList ids;
    for (ds.first(); !ds.eof(); ds.next())
        ids << ds.fieldByName(QStringLiteral("INI_ID")).asString();
    return ids.join(QLatin1Char(','));
}

} // namespace

void TestDataSetFilterText::filterSelectsRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("ids");
    const int none = 0;
    const int caseless = int(TOxalFilterOption::CaseInsensitive);
    const int whole = int(TOxalFilterOption::NoPartialCompare);
    QTest::newRow("partial") << "INI_VAR = 'A*'" << none << "1,2";
    QTest::newRow("partial without case") << "INI_VAR = 'a*'" << caseless << "1,2,5";
    QTest::newRow("no partial compare") << "INI_VAR = 'A*'" << whole << "";
    QTest::newRow("not partial") << "INI_VAR <> 'A*'" << none << "3,4,5";
    QTest::newRow("number") << "INI_ID >= 2 and INI_ID < 4" << none << "2,3";
    QTest::newRow("or and parentheses") << "(INI_ID = 1 or INI_ID = 4) and not INI_VAR = 'BETA'" << none << "1";
    QTest::newRow("null") << "INI_VALUE = null" << none << "4";
    QTest::newRow("not null") << "INI_VALUE <> NULL" << none << "1,2,3,5";
    QTest::newRow("quote inside text") << "INI_VALUE = 'it''s'" << none << "3";
    QTest::newRow("greek without case") << "INI_VALUE = 'αθήνα'" << caseless << "1";
    QTest::newRow("bracketed name") << "[INI_VAR] = 'arc'" << none << "5";
    QTest::newRow("empty text") << "  " << none << "1,2,3,4,5";
}

void TestDataSetFilterText::filterSelectsRows()
{
    QFETCH(QString, text);
    QFETCH(int, options);
    QFETCH(QString, ids);
    TOxalDataSet ds;
    fillFilterRows(ds);
    ds.setFilter(Oxal_FilterFromText(ds, text, TOxalFilterOptions(options)));
    ds.setFiltered(true);
    QCOMPARE(filterIds(ds), ids);
}

void TestDataSetFilterText::badTextIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown field") << "NOPE = 1" << "Field 'NOPE' not found";
    QTest::newRow("unterminated text") << "INI_VAR = 'A" << "Unterminated text";
    QTest::newRow("missing operand") << "INI_VAR =" << "Unexpected end";
    QTest::newRow("missing parenthesis") << "(INI_ID = 1" << "Missing ')'";
    QTest::newRow("no comparison") << "INI_ID" << "A comparison expected";
    QTest::newRow("stray symbol") << "INI_ID = 1 ;" << "Unexpected ';'";
    QTest::newRow("deep nesting") << QString(500, QLatin1Char('(')) + "INI_ID = 1" << "Nested too deeply";
}

void TestDataSetFilterText::badTextIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    TOxalDataSet ds;
    fillFilterRows(ds);
    try {
        Oxal_FilterFromText(ds, text, {});
        QFAIL("the text was accepted");
    } catch (const TOxalFilterTextError &error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(message), error.what());
    }
    QCOMPARE(filterIds(ds), QStringLiteral("1,2,3,4,5"));
}

QTEST_MAIN(TestDataSetFilterText)
#include "tst_DataSetFilterText.moc"
