// The SQL lexer's formats, as a table of texts and the token kind expected
// at a line and column, with the table names and functions it was given.

#include "HighlightedDocument.h"

#include <Vell_SqlHighlighter.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// Lets the token kind be a column type of the test table, for addColumn and QFETCH.
Q_DECLARE_METATYPE(TSqlTokenKind)

using TSqlDocument = TTestHighlightedDocument<TSqlHighlighter, TSqlTokenKind, stTokenKinds>;

// Each test builds its own document with a highlighter attached and asks for the kind at one
// position, so no names or text pass from one test to the next.
class TestSqlHighlighter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatsAtColumns_data();
    void formatsAtColumns();
    void namesGivenLaterColourTheShownText();
    void blockCommentClosedLaterFreesTheRest();
};

// Lines and columns count from 0. In "select * from T_USERS -- όλοι" the star is at 7, the table
// name runs from 14 to 20 and the comment starts at 22.
void TestSqlHighlighter::formatsAtColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<TSqlTokenKind>("kind");

    const QString comment = u"select * from T_USERS -- όλοι"_s;
    QTest::newRow("keyword") << comment << 0 << 2 << stKeyword;
    QTest::newRow("star") << comment << 0 << 7 << stPlain;
    QTest::newRow("table name") << comment << 0 << 16 << stTableName;
    QTest::newRow("comment mark") << comment << 0 << 22 << stComment;
    QTest::newRow("Greek in the comment") << comment << 0 << 27 << stComment;
    QTest::newRow("keyword in any case") << u"SeLeCt 1 FROM t_users"_s << 0 << 9 << stKeyword;
    QTest::newRow("table name in any case") << u"SeLeCt 1 FROM t_users"_s << 0 << 14 << stTableName;
    // The underscore continues the name, so T_USERS must match as a whole word and not as the
    // start of a longer one.
    QTest::newRow("longer name is no table") << u"from T_USERS_OLD"_s << 0 << 6 << stPlain;
    QTest::newRow("table before its column") << u"T_USERS.USR_ID"_s << 0 << 0 << stTableName;
    QTest::newRow("column after its table") << u"T_USERS.USR_ID"_s << 0 << 9 << stPlain;
    QTest::newRow("minus is no comment") << u"a - b"_s << 0 << 4 << stPlain;
    // Column 9 is the second dash inside the quotes. The string closes at 11, so "from" at 13 must
    // be a keyword again and not part of a comment.
    QTest::newRow("comment marks in a string") << u"select '--x' from T"_s << 0 << 9 << stString;
    QTest::newRow("after the string") << u"select '--x' from T"_s << 0 << 13 << stKeyword;
    // The string opens at 10, holds the doubled quote at 13 and 14, and closes at 16, which leaves
    // "and" at 18 outside it.
    QTest::newRow("doubled quote") << u"where A = 'it''s' and"_s << 0 << 14 << stString;
    QTest::newRow("after doubled quote") << u"where A = 'it''s' and"_s << 0 << 18 << stKeyword;
    QTest::newRow("quoted name") << u"select \"Ονομα\" from T"_s << 0 << 9 << stQuotedName;
    // The quoted name ends at 12. Had the dashes inside it opened a comment, the "c" at 15 would
    // be coloured as one.
    QTest::newRow("comment marks in a quoted name") << u"select \"a--b\", c"_s << 0 << 15 << stPlain;
    QTest::newRow("number") << u"where X > 3.25"_s << 0 << 12 << stNumber;
    QTest::newRow("digits in a name") << u"select A1 from T"_s << 0 << 8 << stPlain;
    QTest::newRow("built-in function") << u"select count(*) from T"_s << 0 << 8 << stFunction;
    QTest::newRow("added function") << u"FKESH_ANSI_GR_UPPERCASE(SY_NAME)"_s << 0 << 3 << stFunction;
    QTest::newRow("argument of the function") << u"FKESH_ANSI_GR_UPPERCASE(SY_NAME)"_s << 0 << 25 << stPlain;
    // The dollar sign at 8 belongs to the name. Otherwise TABLE would start a word of its own at
    // 9.
    QTest::newRow("dollar inside a name") << u"from MON$TABLE"_s << 0 << 9 << stPlain;
    QTest::newRow("block comment opens") << u"select /* a\nb */ from"_s << 0 << 9 << stComment;
    QTest::newRow("block comment continued") << u"select /* a\nb */ from"_s << 1 << 0 << stComment;
    // The comment closes at columns 2 and 3 of the second line, and "from" starts at 5.
    QTest::newRow("after the block comment") << u"select /* a\nb */ from"_s << 1 << 6 << stKeyword;
    // An opening mark inside a line comment must not carry over to the next line.
    QTest::newRow("line comment opens nothing") << u"-- /*\nselect"_s << 1 << 1 << stKeyword;
}

void TestSqlHighlighter::formatsAtColumns()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(TSqlTokenKind, kind);

    TSqlDocument sql;
    // "T" is also the beginning of T_USERS, so the table rows need the longer name to be matched
    // whole.
    sql.highlighter.SetTableNames({u"T_USERS"_s, u"T"_s});
    sql.highlighter.AddFunctionNames({u"FKESH_ANSI_GR_UPPERCASE"_s});
    sql.document.setPlainText(text);
    QCOMPARE(sql.kindAt(line, column), int(kind));
}

// The names come after the text is shown: it is coloured again, and a new
// list of tables replaces the old.
void TestSqlHighlighter::namesGivenLaterColourTheShownText()
{
    TSqlDocument sql;
    sql.document.setPlainText(u"select F_UP(X) from T_YPOTHES"_s);
    // Column 22 lies inside T_YPOTHES, which starts at 20 and is still an unknown name here.
    QCOMPARE(sql.kindAt(0, 22), int(stPlain));
    sql.highlighter.SetTableNames({u"T_YPOTHES"_s});
    sql.highlighter.AddFunctionNames({u"F_UP"_s});
    QCOMPARE(sql.kindAt(0, 22), int(stTableName));
    QCOMPARE(sql.kindAt(0, 8), int(stFunction));
    // SetTableNames replaces the whole list, so T_YPOTHES turns plain again. Function names are
    // kept apart from it, and F_UP stays coloured.
    sql.highlighter.SetTableNames({u"T_USERS"_s});
    QCOMPARE(sql.kindAt(0, 22), int(stPlain));
    QCOMPARE(sql.kindAt(0, 8), int(stFunction));
}

void TestSqlHighlighter::blockCommentClosedLaterFreesTheRest()
{
    TSqlDocument sql;
    sql.document.setPlainText(u"/* open\nselect\nfrom"_s);
    // With no closing mark, the comment state passes from line to line down to the last.
    QCOMPARE(sql.kindAt(2, 0), int(stComment));
    sql.appendToLine(0, u" */"_s);
    QCOMPARE(sql.kindAt(1, 0), int(stKeyword));
    QCOMPARE(sql.kindAt(2, 0), int(stKeyword));
}

QTEST_MAIN(TestSqlHighlighter)
#include "tst_SqlHighlighter.moc"
