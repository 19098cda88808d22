/*
 * Checks small text helpers against fixed results: making line breaks visible, dropping parts in
 * parentheses or single characters, testing for digits and integers, and padding numbers. The
 * helpers return a new value or a yes or no, and the tests share no state.
 */
#include "Oxal_TextClean.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestTextClean : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineBreaksToMarks();
    void removeBetweenParentheses_data();
    void removeBetweenParentheses();
    void removeCr();
    void removeChars();
    void hasOnlyChars_data();
    void hasOnlyChars();
    void isInteger_data();
    void isInteger();
    void intToStrPad();
};

// A CR LF pair turns into a mark and a space, a lone CR or LF into a mark alone, so the length
// stays the same. LF followed by CR is not a pair and gives two marks.
void TestTextClean::lineBreaksToMarks()
{
    QCOMPARE(Oxal_LineBreaksToMarks(u"a\r\nb\rc\nd"_s), u"a¶ b¶c¶d"_s);
    QCOMPARE(Oxal_LineBreaksToMarks(u"\n\r"_s), u"¶¶"_s);
}

void TestTextClean::removeBetweenParentheses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The blanks on both sides of the parentheses stay, hence the two blanks in the result.
    QTest::newRow("name and place") << u"Νίκος (Αθήνα) Παπάς"_s << u"Νίκος  Παπάς"_s;
    QTest::newRow("nested") << u"a(b(c)d)e"_s << u"ae"_s;
    // The closing parenthesis that comes first cancels the later opening one, so "c" is kept,
    // whereas an opening one with no partner drops the rest.
    QTest::newRow("unmatched closing keeps what follows") << u"a)b(c"_s << u"abc"_s;
    QTest::newRow("unclosed drops the rest") << u"a(bc"_s << u"a"_s;
    QTest::newRow("line break made visible") << u"x\r\n(y)"_s << u"x¶ "_s;
}

void TestTextClean::removeBetweenParentheses()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Remove_Btwn_Parenthesis(text), expected);
}

// Here a CR becomes a mark and three blanks, and a following LF stays as it is.
void TestTextClean::removeCr()
{
    QCOMPARE(Remove_Cr(u"a\r\nb\rc"_s), u"a¶   \nb¶   c"_s);
}

void TestTextClean::removeChars()
{
    QCOMPARE(Oxal_RemoveChars(u"12-34.5"_s, u"-."_s), u"12345"_s);
    QCOMPARE(Oxal_RemoveChars(u"abc"_s, QString()), u"abc"_s);
}

void TestTextClean::hasOnlyChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("expected");
    QTest::newRow("digits") << u"0123456789"_s << QString() << true;
    QTest::newRow("with an extra") << u"12-3"_s << u"-"_s << true;
    QTest::newRow("letter") << u"12a"_s << QString() << false;
    // An empty text has no forbidden character and passes, while Oxal_IsInteger refuses it.
    QTest::newRow("empty") << QString() << QString() << true;
    // The euro sign lies above code 255 and is refused even when listed as an extra; the degree
    // sign, code 176, is accepted.
    QTest::newRow("above 255 never allowed") << u"1€"_s << u"€"_s << false;
    QTest::newRow("Latin-1 extra allowed") << u"1°"_s << u"°"_s << true;
}

void TestTextClean::hasOnlyChars()
{
    QFETCH(QString, text);
    QFETCH(QString, extra);
    QFETCH(bool, expected);
    QCOMPARE(Oxal_HasOnlyChars(text, extra), expected);
}

void TestTextClean::isInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("positive") << u"123"_s << true;
    QTest::newRow("negative") << u"-5"_s << true;
    QTest::newRow("largest") << u"2147483647"_s << true;
    // One more than the largest signed 32-bit value, so digits alone are not enough.
    QTest::newRow("beyond 32 bits") << u"2147483648"_s << false;
    QTest::newRow("fraction") << u"1.5"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("letters") << u"12a"_s << false;
}

void TestTextClean::isInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(Oxal_IsInteger(text), expected);
}

// Blanks go on the left and the minus sign counts towards the width. A number longer than the
// width is returned whole, not cut.
void TestTextClean::intToStrPad()
{
    QCOMPARE(Oxal_IntToStrPad(42, 5), u"   42"_s);
    QCOMPARE(Oxal_IntToStrPad(-42, 4), u" -42"_s);
    QCOMPARE(Oxal_IntToStrPad(12345, 3), u"12345"_s);
}

QTEST_GUILESS_MAIN(TestTextClean)
#include "tst_TextClean.moc"
