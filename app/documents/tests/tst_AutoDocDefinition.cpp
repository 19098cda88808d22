// The generation rule and the definition-text codec of document-template
// types: the start date itself belongs to the earlier generation, missing
// fields become empty cells, the script field carries its line breaks as the
// marker both ways, and the first row without an attribute ends the text.

#include <Vell_AutoDocDefinition.h>

#include <Oxal_DateTime.h>

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString adtSep = Vell_AutoDocFieldSeparator;
const QString adtMark = Vell_AutoDocLineBreakMarker;

// Ends each field with the separator, the last one too, as the encoder does: two fields give two
// separators.
QString adtLine(const QStringList &fields)
{
    QString line;
    for (const QString &field : fields)
        line += field + adtSep;
    return line;
}

} // namespace

// Lets the enumeration travel in the columns of the test data, which carry their values through
// Qt's metatypes.
Q_DECLARE_METATYPE(TVell_AutoDocGeneration)

class TestAutoDocDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generation_data();
    void generation();
    void layoutOfEachGeneration();
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void encodedRowsDecodeToThemselves();
};

// The comparison is strict and uses the time of day as well: the start itself is still Earlier,
// one millisecond after it is Fourth. Dates count in days, so "start - 1" is the day before.
void TestAutoDocDefinition::generation_data()
{
    QTest::addColumn<TDateTime>("inserted");
    QTest::addColumn<TVell_AutoDocGeneration>("expected");
    const TDateTime start = Oxal_EncodeDate(2014, 1, 1);
    QTest::newRow("exactly at the start") << start << TVell_AutoDocGeneration::Earlier;
    QTest::newRow("a second later") << start + Oxal_EncodeTime(0, 0, 1, 0) << TVell_AutoDocGeneration::Fourth;
    QTest::newRow("a millisecond later") << start + Oxal_EncodeTime(0, 0, 0, 1) << TVell_AutoDocGeneration::Fourth;
    QTest::newRow("the day before") << start - 1 << TVell_AutoDocGeneration::Earlier;
    QTest::newRow("years later") << Oxal_EncodeDate(2024, 3, 1) << TVell_AutoDocGeneration::Fourth;
}

// The yes-or-no function must agree with the generation for each date, so both are checked with
// the same start.
void TestAutoDocDefinition::generation()
{
    QFETCH(TDateTime, inserted);
    QFETCH(TVell_AutoDocGeneration, expected);
    const TDateTime start = Oxal_EncodeDate(2014, 1, 1);
    QCOMPARE(Vell_AutoDocGeneration(inserted, start), expected);
    QCOMPARE(Vell_IsAutoDocV4(inserted, start), expected == TVell_AutoDocGeneration::Fourth);
}

// Seven columns in the fourth generation, eight in the earlier one. The script code is the last in
// both, at index 6 or 7, and the codec treats that cell differently from the others. Headers and
// widths match one to one, so a new column needs an entry in both lists.
void TestAutoDocDefinition::layoutOfEachGeneration()
{
    const auto fourth = TVell_AutoDocGeneration::Fourth;
    const auto earlier = TVell_AutoDocGeneration::Earlier;
    QCOMPARE(Vell_AutoDocColumnHeaders(fourth),
             (QStringList{u"Attr"_s, u"Είδος"_s, u"RefCode"_s, u"Περιγραφή"_s, u"Συνάρτηση Πρότασης Τιμής"_s,
                          u"Παράμετροι"_s, u"Script Code"_s}));
    QCOMPARE(Vell_AutoDocColumnWidths(fourth), (QList<int>{30, 70, 90, 200, 400, 150, 150}));
    QCOMPARE(Vell_AutoDocColumnHeaders(earlier),
             (QStringList{u"Επανάληψη"_s, u"Είδος"_s, u"RefCode"_s, u"Περιγραφή"_s, u"Σχετιζόμενα Πεδία"_s,
                          u"Συνάρτηση Πρότασης Τιμής"_s, u"Τιμή"_s, u"Script Code"_s}));
    QCOMPARE(Vell_AutoDocColumnWidths(earlier), (QList<int>{30, 70, 90, 200, 400, 150, 10, 150}));
    QCOMPARE(adtMark, QString(QChar(0x00AB)) + u"L@F"_s + QChar(0x00BB));
}

void TestAutoDocDefinition::decode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TVell_AutoDocGeneration>("generation");
    QTest::addColumn<QList<QStringList>>("rows");
    const auto fourth = TVell_AutoDocGeneration::Fourth;
    const auto earlier = TVell_AutoDocGeneration::Earlier;
    QTest::newRow("full line") << adtLine({u"1"_s, u"STR"_s, u"ANTI"_s, u"Αντίδικος"_s, u"#POLYMORFNAME"_s, u"2|1"_s,
                                           u"a__b"_s})
                               << fourth
                               << QList<QStringList>{{u"1"_s, u"STR"_s, u"ANTI"_s, u"Αντίδικος"_s, u"#POLYMORFNAME"_s,
                                                      u"2|1"_s, u"a__b"_s}};
    // The row is filled up to the width of its generation: three fields give eight cells here,
    // while the next case gets seven.
    QTest::newRow("fewer fields give empty cells")
        << adtLine({u"0"_s, u"DATE"_s, u"D"_s}) << earlier
        << QList<QStringList>{{u"0"_s, u"DATE"_s, u"D"_s, {}, {}, {}, {}, {}}};
    QTest::newRow("a line without its last separator")
        << u"0"_s + adtSep + u"INT"_s << fourth << QList<QStringList>{{u"0"_s, u"INT"_s, {}, {}, {}, {}, {}}};
    QTest::newRow("extra fields dropped")
        << adtLine({u"0"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s}) << fourth
        << QList<QStringList>{{u"0"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s}};
    // Just the script cell is translated: its marker becomes a single line feed, while the same
    // marker in the fourth cell stays as text.
    QTest::newRow("markers of the script field become line feeds")
        << adtLine({u"0"_s, u"STR"_s, u"K"_s, u"x"_s + adtMark + u"y"_s, {}, {}, u"a"_s + adtMark + u"b"_s}) << fourth
        << QList<QStringList>{{u"0"_s, u"STR"_s, u"K"_s, u"x"_s + adtMark + u"y"_s, {}, {}, u"a\nb"_s}};
    // In this layout the script is the eighth cell, so the marker in the seventh is left alone.
    // Taking the index of the other generation would translate the wrong cell.
    QTest::newRow("the earlier generation's eighth field")
        << adtLine({u"0"_s, {}, {}, {}, {}, {}, u"v"_s + adtMark, adtMark + u"s"_s}) << earlier
        << QList<QStringList>{{u"0"_s, {}, {}, {}, {}, {}, u"v"_s + adtMark, u"\ns"_s}};
    QTest::newRow("empty lines skipped")
        << u"\r\n"_s + adtLine({u"1"_s}) + u"\r\n\r\n"_s + adtLine({u"2"_s}) + u"\r\n"_s << fourth
        << QList<QStringList>{{u"1"_s, {}, {}, {}, {}, {}, {}}, {u"2"_s, {}, {}, {}, {}, {}, {}}};
    QTest::newRow("empty text") << QString() << fourth << QList<QStringList>{};
}

void TestAutoDocDefinition::decode()
{
    QFETCH(QString, text);
    QFETCH(TVell_AutoDocGeneration, generation);
    QFETCH(QList<QStringList>, rows);
    QCOMPARE(Vell_AutoDocDecode(text, generation), rows);
}

void TestAutoDocDefinition::encode_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<TVell_AutoDocGeneration>("generation");
    QTest::addColumn<QString>("text");
    const auto fourth = TVell_AutoDocGeneration::Fourth;
    const auto earlier = TVell_AutoDocGeneration::Earlier;
    // CR LF has to be replaced as a pair: "a\r\nb\nc" gives two markers, not three.
    QTest::newRow("CR LF and a lone LF each become the marker")
        << QList<QStringList>{{u"0"_s, u"STR"_s, u"K"_s, u"d"_s, {}, {}, u"a\r\nb\nc"_s}} << fourth
        << adtLine({u"0"_s, u"STR"_s, u"K"_s, u"d"_s, {}, {}, u"a"_s + adtMark + u"b"_s + adtMark + u"c"_s});
    QTest::newRow("line breaks outside the script field stay")
        << QList<QStringList>{{u"0"_s, {}, {}, u"x\ny"_s, {}, {}, {}}} << fourth
        << adtLine({u"0"_s, {}, {}, u"x\ny"_s, {}, {}, {}});
    // CR LF stands between the lines and not after the last one, and both rows are padded to the
    // eight cells of their generation.
    QTest::newRow("lines joined by CR LF, short rows padded")
        << QList<QStringList>{{u"0"_s}, {u"1"_s, u"INT"_s}} << earlier
        << adtLine({u"0"_s, {}, {}, {}, {}, {}, {}, {}}) + u"\r\n"_s + adtLine({u"1"_s, u"INT"_s, {}, {}, {}, {}, {}, {}});
    // Here the row without an attribute is the first one, so nothing is written at all, although
    // the row after it is filled.
    QTest::newRow("an empty second row ends the text")
        << QList<QStringList>{{{}, u"STR"_s}, {u"0"_s, u"STR"_s, u"K"_s}} << fourth << QString();
    // The text stops at the first empty attribute and does not skip it: the first row is written,
    // and the third is lost although it has one.
    QTest::newRow("rows after an empty attribute are dropped")
        << QList<QStringList>{{u"0"_s, u"A"_s}, {{}, u"B"_s}, {u"1"_s, u"C"_s}} << fourth
        << adtLine({u"0"_s, u"A"_s, {}, {}, {}, {}, {}});
    // The test is for an empty text, not for the number zero; otherwise definitions with attribute
    // 0 would end the text.
    QTest::newRow("attribute 0 counts as filled")
        << QList<QStringList>{{u"0"_s}} << fourth << adtLine({u"0"_s, {}, {}, {}, {}, {}, {}});
}

void TestAutoDocDefinition::encode()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(TVell_AutoDocGeneration, generation);
    QFETCH(QString, text);
    QCOMPARE(Vell_AutoDocEncode(rows, generation), text);
}

void TestAutoDocDefinition::encodedRowsDecodeToThemselves()
{
    // Rows survive the round trip when they have all seven cells, a filled attribute and line
    // feeds in the script. A short row would come back padded, and CR LF in the script would come
    // back as a line feed.
    const QList<QStringList> rows{{u"1"_s, u"STR"_s, u"ANTI"_s, u"Όνομα"_s, u"#POLYMORFNAME__2__1"_s, {}, u"x\ny"_s},
                                  {u"16"_s, u"INT"_s, u"LAWYER"_s, u"Δικηγόρος"_s, {}, {}, {}}};
    const auto fourth = TVell_AutoDocGeneration::Fourth;
    QCOMPARE(Vell_AutoDocDecode(Vell_AutoDocEncode(rows, fourth), fourth), rows);
}

// Runs without an application object, which these functions on texts and dates do not need.
QTEST_APPLESS_MAIN(TestAutoDocDefinition)
#include "tst_AutoDocDefinition.moc"
