// Restriction lines of roles and users read into and written from
// restriction tables, and applied to the labels cache read from a real
// database.

#include <Tavrion_TestOffice.h>
#include <Oxal_DataSet.h>

#include <QtTest>

#include <Oxal_Field.h>
#include <VellGlobals.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_HelpTableLoaders.h>

namespace {

// Common start of the three column names that permits() reads. The label functions get this
// prefix, not the full names, and add the endings themselves.
const QString Permit = QStringLiteral("UL_PERMIT");

int value(TOxalDataSet &t, const char *name)
{
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

// Gives the show, edit and required marks of one label, in that order. An unknown id gives an
// empty list, which can't equal the three values a test expects. Finding the label moves the
// table's current row.
QList<int> permits(TOxalDataSet &t, int id)
{
    if (!t.locate(QStringLiteral("UL_ID"), id))
        return {};
    return {value(t, "UL_PERMIT_SHOW"), value(t, "UL_PERMIT_EDIT"), value(t, "UL_PERMIT_REQ")};
}

// Builds the table for standard fields with columns only; the rows come from
// Vell_StdFldRestr_FromStrings. The integer columns share the prefix FLD_RESTR and there is no
// required column, so these lines have four parts: table, field, show, edit.
void defineStdTable(TOxalDataSet &t)
{
    for (const char *name : {"FLD_TABLE", "FLD_NAME", "FLD_DESCR"})
        t.addField(QString::fromLatin1(name), TOxalFieldType::String, 60);
    for (const char *name : {"FLD_RESTR_SHOW", "FLD_RESTR_EDIT"})
        t.addField(QString::fromLatin1(name), TOxalFieldType::Integer);
}

} // namespace

// The label rows are inserted into the database once, and init() loads them into a new form for
// each test. The tests then change only the form's tables, so the same six rows serve them all and
// no test sees permissions set by another. A label line reads id, show, edit, required, as in
// 5001|1|0|1.
class TestFieldRestrictions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void labelLinesAreReadAsWritten();
    void labelLinesAreCorrectedOnWrite_data();
    void labelLinesAreCorrectedOnWrite();
    void badLabelLinesAreSkipped();
    void standardLines();
    void restrictableListLines_data();
    void restrictableListLines();
    void standardFieldNames_data();
    void standardFieldNames();
    void applyOverlaysUserOnRole();
    void applyWithoutTexts();

private:
    // The record counts expected below rest on the label rows of initTestCase() alone, so stock
    // rows would upset them.
    TTestOffice m_server{TTestOffice::Rows::None};
    std::unique_ptr<TVellGlobF> m_form;
};

void TestFieldRestrictions::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // Values are id, text, in-use mark and detailed-control mark. The ids are spread so that each
    // group table gets something: 1001 and 1002 go to customers, 5001 to UsymbT, 10001 to cases
    // and 21001 to the rest. 10002 is the one label not in use. Adding a row changes the counts in
    // the apply tests.
    const char *labels[] = {"(1001, 'Κωδικός πελάτη', '+', 1)", "(1002, 'Σημείωση πελάτη', '+', 0)",
                            "(5001, 'Συμβολαιογράφος', '+', 1)", "(10001, 'Αριθμός φακέλου', '+', 1)",
                            "(10002, 'Παλιό πεδίο', '-', 1)", "(21001, 'Πεδίο ενέργειας', '+', 0)"};
    for (const char *row : labels)
        m_server.execute(QStringLiteral("insert into T_USRLEKT (UL_ID, UL_DESCR, UL_USED, UL_RESTRICTED) values ") +
                         QString::fromUtf8(row));
}

void TestFieldRestrictions::init()
{
    m_form = std::make_unique<TVellGlobF>();
    Vell_Load_UsrLekt(*m_form, *m_server.read(QStringLiteral("select * from T_USRLEKT order by UL_ID")));
}

// Reading takes the marks as they stand: 1|0|1 stays 1, 0, 1 in the table although a field that
// can't be edited is marked required. The correction belongs to writing, tested below. The label
// not named in the lines stays at zeros.
void TestFieldRestrictions::labelLinesAreReadAsWritten()
{
    Vell_UsrLektRestr_FromStrings(*m_form->UsrLekT, Permit, {QStringLiteral("5001|1|0|1")}, true);
    QCOMPARE(permits(*m_form->UsrLekT, 5001), (QList<int>{1, 0, 1}));
    QCOMPARE(permits(*m_form->UsrLekT, 1001), (QList<int>{0, 0, 0}));
}

// Editing needs showing, and required needs both. In 5001|1|0|1 the required mark falls because
// edit is 0, which leaves 1|0|0.
void TestFieldRestrictions::labelLinesAreCorrectedOnWrite_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");
    QTest::newRow("required only when shown and editable") << QStringLiteral("5001|1|0|1")
                                                           << QStringLiteral("5001|1|0|0");
    // The show mark wins: edit drops to 0, and show is not raised to 1 to suit it. With the
    // required mark also set, as in the next row, both fall and 0|0|0 remains.
    QTest::newRow("the edit rule comes after the show rule") << QStringLiteral("5001|0|1|0")
                                                             << QStringLiteral("5001|0|0|0");
    QTest::newRow("editable is shown") << QStringLiteral("5001|0|1|1") << QStringLiteral("5001|0|0|0");
    QTest::newRow("all") << QStringLiteral("5001|1|1|1") << QStringLiteral("5001|1|1|1");
}

void TestFieldRestrictions::labelLinesAreCorrectedOnWrite()
{
    QFETCH(QString, line);
    QFETCH(QString, written);
    TOxalDataSet &labels = *m_form->UsrLekT;
    Vell_UsrLektRestr_FromStrings(labels, Permit, {line}, true);
    QStringList lines;
    Vell_UsrLektRestr_ToStrings(labels, Permit, lines);
    // Writing gives a line for each label in the table, also for those the input didn't name, so
    // one line read in still yields six lines out.
    QCOMPARE(lines.size(), labels.recordCount());
    QVERIFY2(lines.contains(written), qPrintable(lines.join(u' ')));
}

// One faulty line must not stop the others: 1001 is still read, with its blanks trimmed. A mark
// that is no number discards its whole line, so 1002|x|1|1 leaves 0, 0, 0 and not 0, 1, 1.
void TestFieldRestrictions::badLabelLinesAreSkipped()
{
    Vell_UsrLektRestr_FromStrings(*m_form->UsrLekT, Permit,
                                  {QStringLiteral("abc|1|1|1"), QString(), QStringLiteral("  1001|1|1|0  "),
                                   QStringLiteral("99999|1|1|1"), QStringLiteral("1002|x|1|1")},
                                  true);
    QCOMPARE(permits(*m_form->UsrLekT, 1001), (QList<int>{1, 1, 0}));
    QCOMPARE(permits(*m_form->UsrLekT, 1002), (QList<int>{0, 0, 0}));
}

void TestFieldRestrictions::standardLines()
{
    TOxalDataSet table;
    defineStdTable(table);
    const QStringList base{QStringLiteral("CASE|YP_KOD|+"), QStringLiteral("CASE|YP_NOTES|-"),
                           QStringLiteral("CUST|SY_AFM|+")};
    // The base list decides which rows exist, so CASE|NOPE adds none. With the default 1, the
    // unnamed SY_AFM comes out as 1|0, shown but not editable. YP_KOD is given as 0|1 and is
    // written as 0|0 by the rule that editing needs showing.
    Vell_StdFldRestr_FromStrings(table, QStringLiteral("FLD_RESTR"), base, 1, true,
                                 {QStringLiteral("CASE|YP_KOD|0|1"), QStringLiteral("CASE|NOPE|1|1")});
    QCOMPARE(table.recordCount(), 2); // the unmarked base line has no row
    QVERIFY(table.locate(QStringLiteral("FLD_NAME"), QStringLiteral("YP_KOD")));
    QCOMPARE(table.fieldByName(QStringLiteral("FLD_DESCR")).asString(), QStringLiteral("YP_KOD"));
    QStringList lines;
    Vell_StdFldRestr_ToStrings(table, QStringLiteral("FLD_RESTR"), lines);
    QCOMPARE(lines, (QStringList{QStringLiteral("CASE|YP_KOD|0|0"), QStringLiteral("CUST|SY_AFM|1|0")}));
    // Without resetting: only the named field changes.
    Vell_StdFldRestr_FromStrings(table, QStringLiteral("FLD_RESTR"), base, -1, true,
                                 {QStringLiteral("CUST|SY_AFM|1|1")});
    // The list still holds the two lines of the first write, so the comparison below also proves
    // that writing replaces the old content and doesn't append to it.
    Vell_StdFldRestr_ToStrings(table, QStringLiteral("FLD_RESTR"), lines);
    QCOMPARE(lines, (QStringList{QStringLiteral("CASE|YP_KOD|0|0"), QStringLiteral("CUST|SY_AFM|1|1")}));
}

// A missing or empty mark reads as "-", not restricted. A field name standing alone gets the table
// CASE if it is a case field such as YP_CUST; for SY_AFM the table stays empty and is not guessed.
void TestFieldRestrictions::restrictableListLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("read"); // table, field, restricted
    QTest::newRow("case field alone") << QStringLiteral("YP_CUST")
                                      << QStringList{QStringLiteral("CASE"), QStringLiteral("YP_CUST"), QStringLiteral("-")};
    QTest::newRow("other field alone") << QStringLiteral("SY_AFM")
                                       << QStringList{QString(), QStringLiteral("SY_AFM"), QStringLiteral("-")};
    QTest::newRow("empty mark") << QStringLiteral("CASE|YP_KOD|")
                                << QStringList{QStringLiteral("CASE"), QStringLiteral("YP_KOD"), QStringLiteral("-")};
    QTest::newRow("two parts") << QStringLiteral("CUST|SY_AFM")
                               << QStringList{QStringLiteral("CUST"), QStringLiteral("SY_AFM"), QStringLiteral("-")};
    QTest::newRow("marked, blanks around")
        << QStringLiteral(" CUST|SY_INTERNMEMO|+ ")
        << QStringList{QStringLiteral("CUST"), QStringLiteral("SY_INTERNMEMO"), QStringLiteral("+")};
    QTest::newRow("parts beyond the third") << QStringLiteral("CASE|YP_ANTI|+|x|y|z|1|2|3|4|5")
                                            << QStringList{QStringLiteral("CASE"), QStringLiteral("YP_ANTI"), QStringLiteral("+")};
}

void TestFieldRestrictions::restrictableListLines()
{
    QFETCH(QString, line);
    const TVell_StdFieldLine read = Vell_ReadStdFieldLine(line);
    // The three parts are joined into one list so that a single comparison against the data column
    // covers them and a failure shows them together.
    QTEST((QStringList{read.table, read.field, read.restricted}), "read");
}

// Four pairs of table and field have fixed Greek texts. The table counts as much as the field:
// YP_CUST has its text under CASE but not under CUST.
void TestFieldRestrictions::standardFieldNames_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("descr");
    QTest::newRow("customers") << QStringLiteral("CASE") << QStringLiteral("YP_CUST") << QStringLiteral("Πελάτης(ες)");
    QTest::newRow("handlers") << QStringLiteral("CASE") << QStringLiteral("YP_USER") << QStringLiteral("Χειριστής(ές)");
    QTest::newRow("opponents") << QStringLiteral("CASE") << QStringLiteral("YP_ANTI") << QStringLiteral("Αντίδικος(οι)");
    QTest::newRow("remarks") << QStringLiteral("CUST") << QStringLiteral("SY_INTERNMEMO")
                             << QStringLiteral("Εσωτερικές Παρατηρήσεις");
    // Only the pair is replaced; without a dictionary a field keeps its name.
    QTest::newRow("customers of another table") << QStringLiteral("CUST") << QStringLiteral("YP_CUST")
                                                << QStringLiteral("YP_CUST");
}

void TestFieldRestrictions::standardFieldNames()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QTEST(Vell_GetStdFieldDescr(table, field), "descr");
}

// The role's lines are applied first and the user's over them. 1001 is in both texts and ends with
// the user's 1, 1, 1; 10001 is only in the role's and keeps 1, 1, 0; 5001 is in neither and stays
// at zeros.
void TestFieldRestrictions::applyOverlaysUserOnRole()
{
    Vell_Apply_UsrLektRestrictions(*m_form, QStringLiteral("1001|1|0|0\r\n10001|1|1|0"),
                                   QStringLiteral("1001|1|1|1"));
    QCOMPARE(permits(*m_form->UsrLekT, 1001), (QList<int>{1, 1, 1}));
    QCOMPARE(permits(*m_form->UsrLekT, 10001), (QList<int>{1, 1, 0}));
    QCOMPARE(permits(*m_form->UsrLekT, 5001), (QList<int>{0, 0, 0}));
    // The labels table must be left unfiltered after the group tables are filled, or later users
    // of the cache would miss labels.
    QVERIFY(!m_form->UsrLekT->isFiltered());
    QCOMPARE(m_form->UsrLekT->recordCount(), 6);
    QCOMPARE(m_form->UCustT->recordCount(), 2);
    QCOMPARE(m_form->USymbT->recordCount(), 1);
    QCOMPARE(m_form->UCaseT->recordCount(), 1); // 10002 is not in use
    QCOMPARE(m_form->URestT->recordCount(), 1);
    // The group table carries the merged marks, not the role's 1, 0, 0.
    QCOMPARE(permits(*m_form->UCustT, 1001), (QList<int>{1, 1, 1}));
}

// Empty texts are valid input and grant nothing. The list of restricted labels depends on the
// database marks, not on the permissions, so it is filled all the same; 1002 and 21001 stay out
// because their control mark is 0, 10002 because it is not in use.
void TestFieldRestrictions::applyWithoutTexts()
{
    Vell_Apply_UsrLektRestrictions(*m_form, QString(), QString());
    for (int id : {1001, 1002, 5001, 10001, 10002, 21001})
        QCOMPARE(permits(*m_form->UsrLekT, id), (QList<int>{0, 0, 0}));
    // Under detailed control and in use: 1001, 5001, 10001.
    QCOMPARE(m_form->RestricT->recordCount(), 3);
}

QTEST_GUILESS_MAIN(TestFieldRestrictions)
#include "tst_FieldRestrictions.moc"
