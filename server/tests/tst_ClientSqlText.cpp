/*
 * Feeds SQL texts to Tavrion_RunsDynamicStatement and expects true where the words EXECUTE and
 * STATEMENT follow each other as code, and false where they stand only in literals, quoted names,
 * remarks or longer words; it works on the text alone, so no server is started.
 */
#include <Tavrion_ClientSqlText.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// The text is read as the database reads it: what a comment or literal
// holds runs nothing, what a comment splits still runs.
class TestClientSqlText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dynamicStatementIsFound_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("dynamic");
        QTest::newRow("plain") << u"execute block as begin execute statement 'x'; end"_s << true;
        QTest::newRow("mixed case, tab") << u"EXECUTE BLOCK AS BEGIN ExEcUtE\tStAtEmEnT 'x'; END"_s << true;
        // A remark separates words as a blank does, so this still reads as the statement.
        QTest::newRow("split by a block remark") << u"execute/**/statement 'x'"_s << true;
        QTest::newRow("split by a line remark") << u"execute -- now\r\nstatement 'x'"_s << true;
        // The literal ends at the quote after the s, not at the doubled one, and what follows it
        // is code again.
        QTest::newRow("after a literal with a quote") << u"select 'it''s' from R; execute statement 'x'"_s << true;
        QTest::newRow("after a quoted name") << u"select \"A\"\"B\" from R; execute statement 'x'"_s << true;
        QTest::newRow("in a literal") << u"select 'execute statement' from R"_s << false;
        // The doubled quote belongs to the literal; taking it as the end would expose the two
        // words as code.
        QTest::newRow("in a literal's doubled quote") << u"select 'a'' execute statement' from R"_s << false;
        QTest::newRow("in an alternative literal") << u"select q'{execute statement}' from R"_s << false;
        QTest::newRow("in a line remark") << u"select 1 from R -- execute statement"_s << false;
        QTest::newRow("in a block remark") << u"select 1 /* execute statement */ from R"_s << false;
        QTest::newRow("quoted names") << u"select \"EXECUTE\" \"STATEMENT\" from R"_s << false;
        QTest::newRow("a procedure") << u"execute procedure P_STATEMENT"_s << false;
        QTest::newRow("longer names") << u"select EXECUTED, STATEMENTS from R"_s << false;
        // With no closing quote the literal runs to the end of the text, so the words stay inside
        // it.
        QTest::newRow("an unclosed literal") << u"select 'execute statement"_s << false;
    }

    void dynamicStatementIsFound()
    {
        QFETCH(QString, sql);
        QFETCH(bool, dynamic);
        QCOMPARE(Tavrion_RunsDynamicStatement(sql), dynamic);
    }
};

QTEST_GUILESS_MAIN(TestClientSqlText)
#include "tst_ClientSqlText.moc"
