/*
 * Pins down how values are written into a text as tagged elements, read back by type, and
 * separated from the free text around them. The tables feed one element named N to the writer and
 * the reader, and a further test sends several elements through both and then asks for the rest of
 * the text. Numbers use the decimal mark of the default locale, so that locale is set before each
 * run and put back afterwards.
 */
#include "Oxal_ClassInText.h"
#include "Oxal_DateTime.h"
#include "Oxal_Types.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row.
class TestClassInText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void writeTagValue_data();
    void writeTagValue();
    void readTagValue_data();
    void readTagValue();
    void readingFromAPosition();
    void integerThatIsNoIntegerRaises();
    void writtenValuesReadBack();
    void restText_data();
    void restText();
    void zeroFTextsEmptiesAllThree();
};

// Qt Test calls this before every test and every row, so the comma in texts such as "2,50" does
// not depend on the machine's settings.
void TestClassInText::init()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
}

void TestClassInText::cleanup()
{
    // Also runs after a failed row, so the Greek locale does not outlast the test that needed it.
    QLocale::setDefault(QLocale::system());
}

void TestClassInText::writeTagValue_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("addCR");
    QTest::addColumn<QString>("after");
    // The types are held as plain int so that the tables can also carry 4, a type the class does
    // not know.
    const int text = ΤOxalClassInText::TagText, integer = ΤOxalClassInText::TagInteger;
    const int number = ΤOxalClassInText::TagNumber, date = ΤOxalClassInText::TagDate;
    // The carriage return goes in front of the element, even when the text was empty before.
    QTest::newRow("text after a CR") << QString() << text << QVariant(u"abc"_s) << true << u"\r<N>abc</N>"_s;
    QTest::newRow("text trimmed, appended") << u"x"_s << text << QVariant(u" ab c "_s) << false << u"x<N>ab c</N>"_s;
    // With addCR set, a skipped value must not leave a lone carriage return behind. The rows for
    // integer 0 and number 0 ask for the same.
    QTest::newRow("blank text writes nothing") << u"x"_s << text << QVariant(u"  "_s) << true << u"x"_s;
    QTest::newRow("integer") << QString() << integer << QVariant(-42) << false << u"<N>-42</N>"_s;
    QTest::newRow("integer 0 writes nothing") << u"x"_s << integer << QVariant(0) << true << u"x"_s;
    QTest::newRow("number, Greek mark") << QString() << number << QVariant(2.5) << false << u"<N>2,50</N>"_s;
    // The value is rounded to two decimals and written without the grouping mark that Greek number
    // formatting would put in, as in 12.345,68.
    QTest::newRow("number rounded, no thousands") << QString() << number << QVariant(12345.678) << false
                                                  << u"<N>12345,68</N>"_s;
    QTest::newRow("negative number") << QString() << number << QVariant(-0.5) << false << u"<N>-0,50</N>"_s;
    QTest::newRow("number 0 writes nothing") << QString() << number << QVariant(0.0) << true << QString();
    QTest::newRow("date") << QString() << date << QVariant(Oxal_EncodeDate(2017, 4, 3)) << false
                          << u"<N>03.04.2017</N>"_s;
    // A date of 0 means no date, so no element is written for it.
    QTest::newRow("date 0 writes nothing") << QString() << date << QVariant(0.0) << false << QString();
    QTest::newRow("unknown type writes nothing") << QString() << 4 << QVariant(7) << true << QString();
}

void TestClassInText::writeTagValue()
{
    QFETCH(QString, before);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(bool, addCR);
    QFETCH(QString, after);
    QString text = before;
    // The writer changes the text in place, so the comparison covers both what stood there before
    // and what was added.
    ΤOxalClassInText::Write_Tag_Val(text, u"N"_s, type, value, addCR);
    QCOMPARE(text, after);
}

void TestClassInText::readTagValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    const int text = ΤOxalClassInText::TagText, integer = ΤOxalClassInText::TagInteger;
    const int number = ΤOxalClassInText::TagNumber, date = ΤOxalClassInText::TagDate;
    QTest::newRow("text trimmed") << u"x<N> a b </N>y"_s << text << QVariant(u"a b"_s);
    QTest::newRow("first element") << u"<N>1</N><N>2</N>"_s << integer << QVariant(1);
    // A missing element reads as the empty value of the type asked for: 0 for an integer, an empty
    // text for a text.
    QTest::newRow("missing tag as integer") << u"<M>5</M>"_s << integer << QVariant(0);
    QTest::newRow("closing tag missing") << u"<N>abc"_s << text << QVariant(QString());
    // The closing tag counts only after the opening one; here the one at the front must not be
    // paired with the later opening tag.
    QTest::newRow("closing tag only before") << u"</N>x<N>abc"_s << text << QVariant(QString());
    QTest::newRow("number with the Greek mark") << u"<N>2,50</N>"_s << number << QVariant(2.5);
    // Numbers and dates that do not read give 0, unlike integers, which raise an error.
    QTest::newRow("number that doesn't read") << u"<N>abc</N>"_s << number << QVariant(0.0);
    QTest::newRow("date") << u"<N>03.04.2017</N>"_s << date << QVariant(Oxal_EncodeDate(2017, 4, 3));
    QTest::newRow("date that doesn't read") << u"<N>πέμπτη</N>"_s << date << QVariant(0.0);
    // An unknown type gives a variant without a value, even though the element is there.
    QTest::newRow("unknown type") << u"<N>1</N>"_s << 4 << QVariant();
}

void TestClassInText::readTagValue()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QCOMPARE(ΤOxalClassInText::Read_Tag_Val(text, u"N"_s, type), value);
}

void TestClassInText::readingFromAPosition()
{
    // Each element is 8 characters long, so the second begins at index 8. A search from 1 has
    // passed the first opening tag and finds the 2; a search from 9 has passed both and gives 0.
    const QString text = u"<N>1</N><N>2</N>"_s;
    QCOMPARE(ΤOxalClassInText::Read_Tag_Val(text, u"N"_s, ΤOxalClassInText::TagInteger, 1), QVariant(2));
    QCOMPARE(ΤOxalClassInText::Read_Tag_Val(text, u"N"_s, ΤOxalClassInText::TagInteger, 9), QVariant(0));
}

void TestClassInText::integerThatIsNoIntegerRaises()
{
    // Malformed integers are not read as far as they go: "1,5" must raise, not give 1.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError,
                             ΤOxalClassInText::Read_Tag_Val(u"<N>1,5</N>"_s, u"N"_s, ΤOxalClassInText::TagInteger));
}

// What a descendant stores in a memo column must read back as it was.
void TestClassInText::writtenValuesReadBack()
{
    // The blank at the end is there on purpose: the last check expects the rest of the text
    // without it and without the carriage returns written before the elements.
    QString text = u"σημείωση "_s;
    ΤOxalClassInText::Write_Tag_Val(text, u"ΠΟΣΟ"_s, ΤOxalClassInText::TagNumber, 1234.5, true);
    ΤOxalClassInText::Write_Tag_Val(text, u"ΗΜΕΡ"_s, ΤOxalClassInText::TagDate, Oxal_EncodeDate(2024, 12, 31), true);
    ΤOxalClassInText::Write_Tag_Val(text, u"ΟΝΟΜΑ"_s, ΤOxalClassInText::TagText, u"Παπαδόπουλος"_s, true);
    QCOMPARE(ΤOxalClassInText::Read_Tag_Val(text, u"ΠΟΣΟ"_s, ΤOxalClassInText::TagNumber), QVariant(1234.5));
    QCOMPARE(ΤOxalClassInText::Read_Tag_Val(text, u"ΗΜΕΡ"_s, ΤOxalClassInText::TagDate),
             QVariant(Oxal_EncodeDate(2024, 12, 31)));
    QCOMPARE(ΤOxalClassInText::Read_Tag_Val(text, u"ΟΝΟΜΑ"_s, ΤOxalClassInText::TagText), QVariant(u"Παπαδόπουλος"_s));
    QCOMPARE(ΤOxalClassInText::GetRestText(text), u"σημείωση"_s);
}

void TestClassInText::restText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rest");
    QTest::newRow("between elements") << u"x<A>1</A>y"_s << u"xy"_s;
    QTest::newRow("no elements") << u" plain "_s << u"plain"_s;
    // Taking the elements out leaves carriage returns around "abc", and those at the ends are
    // trimmed away; the next row shows that one between letters stays.
    QTest::newRow("CRs at the ends") << u"\r<A>1</A>\rabc\r<B>2</B>"_s << u"abc"_s;
    QTest::newRow("CR inside kept") << u"a\rb<A>1</A>"_s << u"a\rb"_s;
    // The name in the closing tag is not compared with the opening one, so </B> ends the content
    // of <A>.
    QTest::newRow("any closing tag ends the content") << u"<A>1</B>z"_s << u"z"_s;
    // Without a closing tag everything from the opening tag on is lost, leaving only "k".
    QTest::newRow("unclosed element drops the rest") << u"k<A>1"_s << u"k"_s;
}

void TestClassInText::restText()
{
    QFETCH(QString, text);
    QFETCH(QString, rest);
    QCOMPARE(ΤOxalClassInText::GetRestText(text), rest);
}

void TestClassInText::zeroFTextsEmptiesAllThree()
{
    ΤOxalClassInText object;
    // All three fields are filled first, since fields that were still empty would pass the check
    // even if nothing were cleared.
    object.FClassText = u"a"_s;
    object.FResttext = u"b"_s;
    object.FAlltext = u"c"_s;
    object.ZeroFTexts();
    QVERIFY(object.FClassText.isEmpty() && object.FResttext.isEmpty() && object.FAlltext.isEmpty());
}

// No window system is needed, as this main creates only a core application.
QTEST_GUILESS_MAIN(TestClassInText)
#include "tst_ClassInText.moc"
