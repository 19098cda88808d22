// The Pascal Script lexer's formats, as a table of texts and the token kind
// expected at a line and column.

#include "HighlightedDocument.h"

#include <Vell_PascalHighlighter.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// Lets the token kind be a column type of the test table, where addColumn and QFETCH handle values
// by their meta type.
Q_DECLARE_METATYPE(TPascalTokenKind)

using TPascalDocument = TTestHighlightedDocument<TPascalHighlighter, TPascalTokenKind, ptTokenKinds>;

class TestPascalHighlighter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatsAtColumns_data();
    void formatsAtColumns();
    void commentClosedOnALaterLineFreesTheRest();
};

void TestPascalHighlighter::formatsAtColumns_data()
{
    // Lines and columns count from 0, and a column names one character: in "x := NIL; End" column
    // 11 is the n of End, since E stands at 10.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<TPascalTokenKind>("kind");

    QTest::newRow("keyword") << u"begin"_s << 0 << 2 << ptKeyword;
    QTest::newRow("keyword in any case") << u"x := NIL; End"_s << 0 << 11 << ptKeyword;
    QTest::newRow("identifier") << u"beginning := 1"_s << 0 << 6 << ptPlain;
    QTest::newRow("brace comment opens") << u"x := 1; { start\n still } y"_s << 0 << 10 << ptComment;
    QTest::newRow("brace comment continued") << u"x := 1; { start\n still } y"_s << 1 << 2 << ptComment;
    QTest::newRow("after the brace comment") << u"x := 1; { start\n still } y"_s << 1 << 9 << ptPlain;
    QTest::newRow("paren-star continued") << u"(* a\nb *) end"_s << 1 << 0 << ptComment;
    QTest::newRow("after paren-star") << u"(* a\nb *) end"_s << 1 << 6 << ptKeyword;
    QTest::newRow("brace does not close paren-star") << u"(* a }\nbegin *)"_s << 1 << 2 << ptComment;
    QTest::newRow("one-line brace") << u"x{a}y"_s << 0 << 2 << ptComment;
    QTest::newRow("after one-line brace") << u"x{a}y"_s << 0 << 4 << ptPlain;
    QTest::newRow("string start") << u"s := 'it''s';"_s << 0 << 5 << ptString;
    // The doubled quote at columns 8 and 9 is part of the string, which runs from column 5 to the
    // closing quote at 11.
    QTest::newRow("doubled quote inside") << u"s := 'it''s';"_s << 0 << 9 << ptString;
    QTest::newRow("string end") << u"s := 'it''s';"_s << 0 << 11 << ptString;
    QTest::newRow("after the string") << u"s := 'it''s';"_s << 0 << 12 << ptPlain;
    QTest::newRow("slashes inside a string") << u"writeln('a // b');"_s << 0 << 12 << ptString;
    QTest::newRow("after a string with slashes") << u"writeln('a // b');"_s << 0 << 16 << ptPlain;
    QTest::newRow("code before a line comment") << u"x := 1; // note"_s << 0 << 5 << ptNumber;
    QTest::newRow("line comment") << u"x := 1; // note"_s << 0 << 8 << ptComment;
    QTest::newRow("line comment end") << u"x := 1; // note"_s << 0 << 14 << ptComment;
    QTest::newRow("line comment opens nothing") << u"// {\nbegin"_s << 1 << 1 << ptKeyword;
    QTest::newRow("char code") << u"c := #13#10;"_s << 0 << 5 << ptCharCode;
    QTest::newRow("second char code") << u"c := #13#10;"_s << 0 << 9 << ptCharCode;
    QTest::newRow("hex char code") << u"c := #$0D;"_s << 0 << 7 << ptCharCode;
    QTest::newRow("hex number") << u"n := $FF;"_s << 0 << 6 << ptNumber;
    // Column 7 is the 2 after the point, so the fraction has to belong to the same number as the
    // 3.
    QTest::newRow("real number") << u"n := 3.25;"_s << 0 << 7 << ptNumber;
    QTest::newRow("digits in a name") << u"Q1.Open;"_s << 0 << 1 << ptPlain;
}

void TestPascalHighlighter::formatsAtColumns()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(TPascalTokenKind, kind);

    // A fresh document for each row keeps the block states of one text from reaching the next.
    TPascalDocument pascal;
    pascal.document.setPlainText(text);
    QCOMPARE(pascal.kindAt(line, column), int(kind));
}

// Closing a comment that spans lines re-colours the lines after it.
void TestPascalHighlighter::commentClosedOnALaterLineFreesTheRest()
{
    TPascalDocument pascal;
    pascal.document.setPlainText(u"{ open\nbegin\nend"_s);
    QCOMPARE(pascal.kindAt(2, 0), int(ptComment));
    pascal.appendToLine(0, u" }"_s);
    QCOMPARE(pascal.kindAt(1, 0), int(ptKeyword));
    QCOMPARE(pascal.kindAt(2, 0), int(ptKeyword));
}

QTEST_MAIN(TestPascalHighlighter)
#include "tst_PascalHighlighter.moc"
