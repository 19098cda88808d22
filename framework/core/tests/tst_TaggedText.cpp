/*
 * Checks reading and writing of values held in text as <name>value</name> blocks. Two ways of
 * writing are compared with their expected texts: Set_TagStrValue changes a block where it stands
 * and removes it for an empty value, whereas Oxal_SetTagValue cuts the block out and writes it at
 * the end, even when the value is empty. Both setters change the caller's string in place.
 */
#include "Oxal_TaggedText.h"
#include "Oxal_Types.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestTaggedText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void getValue_data();
    void getValue();
    void setStrValue_data();
    void setStrValue();
    void setStrValueKeepsLongTextAfterTheBlock();
    void setValue_data();
    void setValue();
    void floatValues();
};

void TestTaggedText::getValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trimmed value") << u"x<A> 12 </A>y"_s << u"A"_s << u"12"_s;
    QTest::newRow("missing tag") << u"x<A> 12 </A>y"_s << u"B"_s << QString();
    QTest::newRow("no closing tag") << u"<A>12"_s << u"A"_s << QString();
    // Both tags are present but in the wrong order, which counts as no block at all and gives an
    // empty string.
    QTest::newRow("closing before opening") << u"</A>x<A>"_s << u"A"_s << QString();
    QTest::newRow("first block") << u"<A>1</A><A>2</A>"_s << u"A"_s << u"1"_s;
    QTest::newRow("Greek name") << u"<ΑΡ1>3</ΑΡ1>"_s << u"ΑΡ1"_s << u"3"_s;
}

// The two getters are run on the same rows because they must agree, including on trimmed blanks
// and on taking the first of several blocks.
void TestTaggedText::getValue()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    QCOMPARE(Get_TagStrValue(text, tag), expected);
    QCOMPARE(Oxal_GetTagValue(text, tag), expected);
}

void TestTaggedText::setStrValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("replaced in place") << u"<A>1</A><B>2</B>"_s << u"5"_s << u"<A>5</A><B>2</B>"_s;
    QTest::newRow("removed") << u"<A>1</A><B>2</B>"_s << QString() << u"<B>2</B>"_s;
    QTest::newRow("text around kept") << u"x<A>1</A>y"_s << u"22"_s << u"x<A>22</A>y"_s;
    // A tag without its partner is taken out and its surrounding text kept, then a whole block is
    // appended: "x<A>y" first becomes "xy", then "xy<A>3</A>".
    QTest::newRow("stray opening tag") << u"x<A>y"_s << u"3"_s << u"xy<A>3</A>"_s;
    QTest::newRow("stray closing tag removed") << u"x</A>y"_s << QString() << u"xy"_s;
    QTest::newRow("appended") << u"x"_s << u"3"_s << u"x<A>3</A>"_s;
    QTest::newRow("nothing to remove") << u"x"_s << QString() << u"x"_s;
    QTest::newRow("tags in the wrong order") << u"a</A>b<A>c"_s << u"3"_s << u"abc<A>3</A>"_s;
}

void TestTaggedText::setStrValue()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    Set_TagStrValue(text, u"A"_s, value);
    QCOMPARE(text, expected);
}

// A tail of 5003 characters follows the block, so a copy limited to some fixed length would cut it
// off and fail here.
void TestTaggedText::setStrValueKeepsLongTextAfterTheBlock()
{
    const QString tail = QString(5000, u'τ') + u"end"_s;
    QString text = u"<A>1</A>"_s + tail;
    Set_TagStrValue(text, u"A"_s, u"2"_s);
    QCOMPARE(text, u"<A>2</A>"_s + tail);
    Set_TagStrValue(text, u"A"_s, QString());
    QCOMPARE(text, tail);
}

void TestTaggedText::setValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // The line break right after the old block goes with it, so no empty line stays where the
    // block was.
    QTest::newRow("block and its line break moved to the end")
        << u"<ΑΡ1>3</ΑΡ1>\nrest"_s << u"7"_s << u"rest<ΑΡ1>7</ΑΡ1>"_s;
    QTest::newRow("appended") << u"x"_s << u"7"_s << u"x<ΑΡ1>7</ΑΡ1>"_s;
    QTest::newRow("empty value still written") << u"<ΑΡ1>3</ΑΡ1>"_s << QString() << u"<ΑΡ1></ΑΡ1>"_s;
}

void TestTaggedText::setValue()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    Oxal_SetTagValue(text, u"ΑΡ1"_s, value);
    QCOMPARE(text, expected);
}

void TestTaggedText::floatValues()
{
    // The number is written with the decimal sign of the default locale, so the Greek one is set
    // to make the expected text certain: 1.5 gives "1,500", with three decimals.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QString text;
    Oxal_SetTagFloatValue(text, u"N"_s, 1.5);
    QCOMPARE(text, u"<N>1,500</N>"_s);
    QCOMPARE(Oxal_GetTagFloatValue(text, u"N"_s), 1.5);
    QCOMPARE(Oxal_GetTagFloatValue(text, u"M"_s), 0.0);
    // A missing tag reads as 0, but a block whose content is no number raises an error.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Oxal_GetTagFloatValue(u"<N>x</N>"_s, u"N"_s));
    QLocale::setDefault(QLocale::system());
}

QTEST_GUILESS_MAIN(TestTaggedText)
#include "tst_TaggedText.moc"
