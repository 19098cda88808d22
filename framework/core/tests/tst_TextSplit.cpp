/*
 * Checks three ways of breaking a text into an array whose size the caller has fixed.
 * DELIMSTRING_INTOARRAY stores the parts as text and blanks the places left over,
 * Oxal_DelimStrToIntArray converts them to numbers and leaves such places alone, and
 * Oxal_ExtractNumbers collects runs of digits and returns how many it stored. The arrays are
 * filled beforehand with a known value, so that touched and untouched places can be told apart.
 */
#include "Oxal_TextSplit.h"
#include "Oxal_Types.h"

#include <QtTest>

#include <array>

using namespace Qt::StringLiterals;

class TestTextSplit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void delimStringIntoArray_data();
    void delimStringIntoArray();
    void delimStrToIntArray_data();
    void delimStrToIntArray();
    void delimStrToIntArrayRaisesOnText();
    void extractNumbers_data();
    void extractNumbers();
};

void TestTextSplit::delimStringIntoArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("two parts") << u"a|b"_s << u"|"_s << 3 << 2 << QStringList{u"a"_s, u"b"_s, QString()};
    // A final delimiter opens one more, empty part, so the count is 2. An empty text has no parts
    // and gives 0.
    QTest::newRow("final delimiter") << u"a|"_s << u"|"_s << 3 << 2 << QStringList{u"a"_s, QString(), QString()};
    QTest::newRow("lone delimiter") << u"|"_s << u"|"_s << 3 << 2 << QStringList{QString(), QString(), QString()};
    QTest::newRow("no delimiter") << u"a"_s << u"|"_s << 2 << 1 << QStringList{u"a"_s, QString()};
    QTest::newRow("empty") << QString() << u"|"_s << 2 << 0 << QStringList{QString(), QString()};
    // Parts beyond the last place are dropped, and the count tells the parts stored, not those
    // found.
    QTest::newRow("more parts than places") << u"a|b|c"_s << u"|"_s << 2 << 2 << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("long delimiter") << u"α, β, γ"_s << u", "_s << 4 << 3
                                    << QStringList{u"α"_s, u"β"_s, u"γ"_s, QString()};
    QTest::newRow("empty delimiter keeps the text whole") << u"a|b"_s << QString() << 2 << 1
                                                          << QStringList{u"a|b"_s, QString()};
}

void TestTextSplit::delimStringIntoArray()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(int, places);
    QFETCH(int, count);
    QFETCH(QStringList, parts);
    // The "old" entries must all be gone afterwards, replaced by a part or by an empty string.
    QStringList array(places, u"old"_s);
    QCOMPARE(DELIMSTRING_INTOARRAY(text, delimiter, array), count);
    QCOMPARE(array, parts);
}

void TestTextSplit::delimStrToIntArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint32>>("expected");
    // An empty part uses up no place: the numbers 1, 2 and 3 move together and the fourth place
    // keeps its 9.
    QTest::newRow("empty parts skipped, rest untouched")
        << u"1||2|3|"_s << QList<qint32>{1, 2, 3, 9};
    QTest::newRow("last part converted") << u"4|-5"_s << QList<qint32>{4, -5, 9, 9};
    QTest::newRow("more parts than places") << u"1|2|3|4|5"_s << QList<qint32>{1, 2, 3, 4};
    QTest::newRow("empty") << QString() << QList<qint32>{9, 9, 9, 9};
}

void TestTextSplit::delimStrToIntArray()
{
    QFETCH(QString, text);
    QFETCH(QList<qint32>, expected);
    QList<qint32> numbers(4, 9);
    Oxal_DelimStrToIntArray(text, u"|"_s, numbers);
    QCOMPARE(numbers, expected);
}

// Text that is no number raises an error instead of being skipped like an empty part. The
// fixed-size std::array shows that the target need not be a QList.
void TestTextSplit::delimStrToIntArrayRaisesOnText()
{
    std::array<qint32, 3> numbers{};
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_DelimStrToIntArray(u"1|x"_s, u"|"_s, numbers));
}

void TestTextSplit::extractNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("places");
    QTest::addColumn<QList<qint32>>("expected");
    QTest::newRow("two runs") << u"ab12cd345"_s << 3 << QList<qint32>{12, 345};
    QTest::newRow("leading zeros") << u" 007 "_s << 3 << QList<qint32>{7};
    // A run of digits too large for 32 bits is stored as 0 and still takes its place, so the runs
    // after it keep their order.
    QTest::newRow("run too long") << u"99999999999x1"_s << 3 << QList<qint32>{0, 1};
    QTest::newRow("more runs than places") << u"1 2 3 4"_s << 2 << QList<qint32>{1, 2};
    QTest::newRow("no digits") << u"αβγ"_s << 3 << QList<qint32>{};
    QTest::newRow("empty") << QString() << 3 << QList<qint32>{};
}

void TestTextSplit::extractNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, places);
    QFETCH(QList<qint32>, expected);
    QList<qint32> numbers(places, -1);
    const int count = Oxal_ExtractNumbers(text, numbers);
    // Just the first count places are compared; what the rest hold is left open. The count may not
    // exceed the number of places.
    QCOMPARE(numbers.first(count), expected);
}

QTEST_GUILESS_MAIN(TestTextSplit)
#include "tst_TextSplit.moc"
