// The creditor's classification of a property: its tagged text, its
// validity rules and the display texts of its code lists.

#include "PropertyTestSupport.h"

#include <Oxal_Types.h>
#include <Vell_CorvanePropClass.h>

#include <QtTest>

using namespace Qt::StringLiterals;

using TValues = QList<std::pair<int, int>>; // category, value

namespace {

void setValues(TCorvanePlus_Prop_Class &prop, const TValues &values)
{
    for (const auto &[categ, value] : values)
        prop.value(categ) = value;
}

TValues valuesOf(const TCorvanePlus_Prop_Class &prop)
{
    TValues values;
    for (int categ = TCorvanePlus_Prop_Class::FirstCateg; categ <= TCorvanePlus_Prop_Class::LastCateg; ++categ)
        values.append({categ, prop.value(categ)});
    return values;
}

// Every category at 0 but the ones given.
TValues allValues(const TValues &set)
{
    TCorvanePlus_Prop_Class prop;
    setValues(prop, set);
    return valuesOf(prop);
}

// The seven required values set, with the coverage and the kind given.
TValues complete(int coverage, int kind)
{
    return {{1, kind}, {2, 42}, {3, coverage}, {4, 1}, {5, 1}, {6, 1}, {7, 142}};
}

const QString CombinationText = u"\rMη αποδεκτός συνδυασμός Καλύματος / Είδος Ακινήτου"_s;

} // namespace

class TestCorvanePropClass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysAndTags_data();
    void keysAndTags();
    void listsStartWithTheirNotSetEntry_data();
    void listsStartWithTheirNotSetEntry();
    void encode_data();
    void encode();
    void read_data();
    void read();
    void readingWithoutRestKeepsTheRest();
    void integerTagOfTextIsAConversionError();
    void encodedTextReadsBack();
    void isValid_data();
    void isValid();
    void rightToBuildUpIsAcceptedByNoCoverage();
    void getDescr_data();
    void getDescr();
};

void TestCorvanePropClass::keysAndTags_data()
{
    QTest::addColumn<int>("categ");
    QTest::addColumn<QString>("tag");
    QTest::newRow("1 kind") << 1 << u"CORVANE_ΕΙΔΟΣ_ΑΚΙΝ"_s;
    QTest::newRow("2 prefecture") << 2 << u"CORVANE_ΝΟΜΟΣ"_s;
    QTest::newRow("3 coverage") << 3 << u"CORVANE_ΚΑΛΥΜΑΤΑ"_s;
    QTest::newRow("4 use, Latin X") << 4 << u"CORVANE_XΡΗΣΗ"_s;
    QTest::newRow("5 kind of use") << 5 << u"CORVANE_ΑΝΑΛ_ΧΡΗΣΗ"_s;
    QTest::newRow("6 ownership") << 6 << u"CORVANE_ΚΥΡΙΟΤΗΤΑ"_s;
    QTest::newRow("7 area") << 7 << u"CORVANE_ΓΕΩ_ΠΕΡΙΟΧΗ"_s;
    QTest::newRow("8 category") << 8 << u"CORVANE_RE_CATEG"_s;
    QTest::newRow("0 outside") << 0 << u"CORVANE_UNDEFINED"_s;
    QTest::newRow("9 outside") << 9 << u"CORVANE_UNDEFINED"_s;
}

void TestCorvanePropClass::keysAndTags()
{
    QFETCH(int, categ);
    QFETCH(QString, tag);
    QCOMPARE(TCorvanePlus_Prop_Class::CategTag(categ), tag);
}

void TestCorvanePropClass::listsStartWithTheirNotSetEntry_data()
{
    QTest::addColumn<int>("categ");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("kinds, no code 3") << 1 << 25 << u"00   - Mη ορισθέν - "_s << u"25  ΔΙΚΑΙΩΜΑ ΥΨΟΥΝ"_s;
    QTest::newRow("prefectures") << 2 << 52 << u"00000   - Mη ορισθέν - "_s << u"00094  ΧΑΝΙΑ"_s;
    QTest::newRow("coverages") << 3 << 8 << u"0000   - Mη ορισθέν - "_s
                               << u"0035  ΟΙΚΟΠΕΔΑ (Άρτια Και Οικοδομήσιμα)"_s;
    QTest::newRow("uses") << 4 << 8 << u"00   - Mη ορισθέν - "_s << u"35  ΟΙΚΟΠΕΔΑ (Άρτια Και Οικοδομήσιμα)"_s;
    QTest::newRow("kinds of use") << 5 << 3 << u"00   - Mη ορισθέν - "_s << u"02  ΕΚΜΕΤΑΛΛΕΥΣΗ"_s;
    QTest::newRow("ownership") << 6 << 4 << u"00   - Mη ορισθέν - "_s << u"03  ΕΠΙΚΑΡΠΙΑ"_s;
    QTest::newRow("areas, Latin B") << 7 << 53 << u"00000   - Mη ορισθέν - "_s << u"00194  ΧΑΝΙΩΝ"_s;
    QTest::newRow("categories") << 8 << 3 << u"0   - N/A - "_s << u"2  Residential"_s;
}

void TestCorvanePropClass::listsStartWithTheirNotSetEntry()
{
    QFETCH(int, categ);
    QFETCH(int, entries);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const TCorvanePlus_Prop_Class prop;
    const TCorvaneCodedList &list = prop.list(categ);
    QCOMPARE(list.size(), entries);
    QCOMPARE(list.first(), (TCorvaneCodedItem{first, 0}));
    QCOMPARE(list.last().text, last);
    for (qsizetype i = 1; i < list.size(); ++i)
        QVERIFY2(list.at(i - 1).code < list.at(i).code, qPrintable(list.at(i).text));
}

void TestCorvanePropClass::encode_data()
{
    QTest::addColumn<TValues>("values");
    QTest::addColumn<bool>("addCr");
    QTest::addColumn<QString>("text");
    const QString coverage = Property_Tagged(u"CORVANE_ΚΑΛΥΜΑΤΑ"_s, u"35"_s);
    QTest::newRow("coverage alone") << TValues{{3, 35}} << false << coverage;
    QTest::newRow("coverage alone, on its line") << TValues{{3, 35}} << true << u"\r"_s + coverage;
    QTest::newRow("all zero") << TValues{} << true << QString();
    QTest::newRow("category order, zeros left out")
        << TValues{{8, 1}, {7, 142}, {4, 1}, {1, 2}} << true
        << u"\r"_s + Property_Tagged(u"CORVANE_ΕΙΔΟΣ_ΑΚΙΝ"_s, u"2"_s) + u"\r"_s +
               Property_Tagged(u"CORVANE_XΡΗΣΗ"_s, u"1"_s) + u"\r"_s +
               Property_Tagged(u"CORVANE_ΓΕΩ_ΠΕΡΙΟΧΗ"_s, u"142"_s) + u"\r"_s +
               Property_Tagged(u"CORVANE_RE_CATEG"_s, u"1"_s);
}

void TestCorvanePropClass::encode()
{
    QFETCH(TValues, values);
    QFETCH(bool, addCr);
    QFETCH(QString, text);
    TCorvanePlus_Prop_Class prop;
    prop.FClassText = u"παλιό"_s;
    setValues(prop, values);
    prop.EncodeTotext(addCr);
    QCOMPARE(prop.FClassText, text);
}

void TestCorvanePropClass::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TValues>("values");
    QTest::addColumn<QString>("rest");
    QTest::newRow("free text around the tags")
        << u"  Εκτίμηση 2024\r"_s + Property_Tagged(u"CORVANE_ΝΟΜΟΣ"_s, u" 42 "_s) + u" και "_s +
               Property_Tagged(u"CORVANE_XΡΗΣΗ"_s, u"2"_s) + u"\r\n"_s
        << allValues({{2, 42}, {4, 2}}) << u"Εκτίμηση 2024\r και"_s;
    QTest::newRow("a tag twice: the first")
        << Property_Tagged(u"CORVANE_ΚΥΡΙΟΤΗΤΑ"_s, u"1"_s) + Property_Tagged(u"CORVANE_ΚΥΡΙΟΤΗΤΑ"_s, u"3"_s)
        << allValues({{6, 1}}) << QString();
    QTest::newRow("Greek X is another tag") << Property_Tagged(u"CORVANE_ΧΡΗΣΗ"_s, u"1"_s) << allValues({})
                                            << QString();
    QTest::newRow("unclosed tag") << u"<CORVANE_ΝΟΜΟΣ>42"_s << allValues({}) << QString();
    QTest::newRow("no tags") << u"σημείωση"_s << allValues({}) << u"σημείωση"_s;
}

void TestCorvanePropClass::read()
{
    QFETCH(QString, text);
    QFETCH(TValues, values);
    QFETCH(QString, rest);
    TCorvanePlus_Prop_Class prop;
    setValues(prop, complete(1, 1));
    prop.FClassText = u"κρατείται"_s;
    prop.ReadFromtext(text, true);
    QCOMPARE(valuesOf(prop), values);
    QCOMPARE(prop.FResttext, rest);
    QCOMPARE(prop.FClassText, u"κρατείται"_s);
}

void TestCorvanePropClass::readingWithoutRestKeepsTheRest()
{
    TCorvanePlus_Prop_Class prop;
    prop.FResttext = u"πριν"_s;
    prop.ReadFromtext(u"μετά "_s + Property_Tagged(u"CORVANE_RE_CATEG"_s, u"2"_s));
    QCOMPARE(prop.FResttext, u"πριν"_s);
    QCOMPARE(prop.RealEstateCategV, 2);
}

void TestCorvanePropClass::integerTagOfTextIsAConversionError()
{
    TCorvanePlus_Prop_Class prop;
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, prop.ReadFromtext(Property_Tagged(u"CORVANE_ΝΟΜΟΣ"_s, u"abc"_s)));
}

void TestCorvanePropClass::encodedTextReadsBack()
{
    TCorvanePlus_Prop_Class written;
    setValues(written, complete(35, 8));
    written.RealEstateCategV = 2;
    written.EncodeTotext(true);
    TCorvanePlus_Prop_Class read;
    read.ReadFromtext(written.FClassText, true);
    QCOMPARE(valuesOf(read), valuesOf(written));
    QCOMPARE(read.FResttext, QString());
}

void TestCorvanePropClass::isValid_data()
{
    QTest::addColumn<TValues>("values");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::newRow("factory, all seven") << complete(4, 14) << true << QString();
    QTest::newRow("factory with a hotel") << complete(4, 13) << false << CombinationText;
    QTest::newRow("ownership missing and a wrong pair")
        << (complete(4, 13) << std::pair{6, 0}) << false << u"Ελλειπής Συμπλήρωση!"_s + CombinationText;
    QTest::newRow("ownership missing, pair fine") << (complete(4, 14) << std::pair{6, 0}) << false
                                                  << u"Ελλειπής Συμπλήρωση!"_s;
    QTest::newRow("category not required") << (complete(1, 10) << std::pair{8, 0}) << true << QString();
    QTest::newRow("dwellings: a flat") << complete(1, 1) << true << QString();
    QTest::newRow("dwellings: an office") << complete(1, 4) << false << CombinationText;
    QTest::newRow("urban: sports") << complete(2, 20) << true << QString();
    QTest::newRow("urban: storage building") << complete(2, 15) << false << CombinationText;
    QTest::newRow("fields: buildable plot") << complete(3, 9) << true << QString();
    QTest::newRow("plots: unbuildable plot") << complete(35, 7) << true << QString();
    QTest::newRow("plots: a flat") << complete(35, 1) << false << CombinationText;
    QTest::newRow("warehouses: house storage") << complete(5, 11) << true << QString();
    QTest::newRow("warehouses: hotel") << complete(5, 13) << false << CombinationText;
    QTest::newRow("other: mixed") << complete(6, 6) << true << QString();
    QTest::newRow("other: office") << complete(6, 4) << false << CombinationText;
    QTest::newRow("unknown coverage checks nothing") << complete(7, 25) << true << QString();
    QTest::newRow("nothing set") << TValues{} << false << u"Ελλειπής Συμπλήρωση!"_s;
}

void TestCorvanePropClass::isValid()
{
    QFETCH(TValues, values);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    TCorvanePlus_Prop_Class prop;
    setValues(prop, values);
    QString errMess = u"παλιό"_s;
    QCOMPARE(prop.IsValid(errMess), valid);
    QCOMPARE(errMess, message);
}

void TestCorvanePropClass::rightToBuildUpIsAcceptedByNoCoverage()
{
    for (int coverage = 1; coverage <= 6; ++coverage) {
        TCorvanePlus_Prop_Class prop;
        setValues(prop, complete(coverage, 25));
        QString errMess;
        QVERIFY2(!prop.IsValid(errMess), qPrintable(QString::number(coverage)));
        QCOMPARE(errMess, CombinationText);
    }
}

void TestCorvanePropClass::getDescr_data()
{
    QTest::addColumn<int>("categ");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("descr");
    QTest::newRow("kind not set") << 1 << 0 << u"00" "  " " - Mη ορισθέν - "_s;
    QTest::newRow("commercial") << 8 << 1 << u"1  Commercial"_s;
    QTest::newRow("category not set") << 8 << 0 << u"0   - N/A - "_s;
    QTest::newRow("Magnesia, prefecture") << 2 << 36 << u"00036  ΜΑΓΝΗΣΙΑ"_s;
    QTest::newRow("Magnesia, area") << 7 << 143 << u"00143  ΜΑΓΝΗΣΙΑΣ"_s;
    QTest::newRow("Evros, Latin B") << 7 << 171 << u"00171  ΕBΡΟΥ"_s;
    QTest::newRow("no kind 3") << 1 << 3 << u"Αγνωστη Τιμή"_s;
    QTest::newRow("category 0") << 0 << 1 << u"Μη Αποδεκτή κατηγορία"_s;
    QTest::newRow("category 9") << 9 << 1 << u"Μη Αποδεκτή κατηγορία"_s;
}

void TestCorvanePropClass::getDescr()
{
    QFETCH(int, categ);
    QFETCH(int, value);
    QFETCH(QString, descr);
    QCOMPARE(TCorvanePlus_Prop_Class().GetDescr(categ, value), descr);
}

QTEST_GUILESS_MAIN(TestCorvanePropClass)
#include "tst_CorvanePropClass.moc"
