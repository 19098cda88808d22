/*
 * Checks how named parameters in SQL text become positional question marks, with the names listed
 * in the order of those marks. Each data row gives a text, the expected result and the expected
 * names; no database is involved. The rows cover the places where a colon must stay as it is:
 * texts, quoted names, comments and procedural code.
 */
#include "Oxal_FbNamedParams.h"

#include <QTest>

class TstFbNamedParams : public QObject
{
    Q_OBJECT

private slots:
    void turnsNames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("one") << "select * from T where ID = :ID" << "select * from T where ID = ?"
                             << QStringList{"ID"};
        // Each use gets its own mark and its own entry, spelled as in the text. V and v are thus
        // listed separately, and matching them to one value is left to the caller.
        QTest::newRow("used twice") << "select * from T where A = :V or B = :v"
                                    << "select * from T where A = ? or B = ?" << QStringList{"V", "v"};
        // The name ends at the first character that cannot belong to it, here the comma and the
        // bracket, while digits and underscores are part of it.
        QTest::newRow("next to signs") << "insert into T values(:A,:B_2)" << "insert into T values(?,?)"
                                       << QStringList{"A", "B_2"};
        QTest::newRow("in a text") << "select ':X' from T where A = :A" << "select ':X' from T where A = ?"
                                   << QStringList{"A"};
        // The doubled quote does not end the text, so :X is still inside it, and :Y after the real
        // end is replaced.
        QTest::newRow("doubled quote") << "select 'it''s :X' || :Y from T" << "select 'it''s :X' || ? from T"
                                       << QStringList{"Y"};
        QTest::newRow("quoted name") << "select \"A:B\" from T where C = :C" << "select \"A:B\" from T where C = ?"
                                     << QStringList{"C"};
        // The comment ends at the line break, so :A on the next line counts again.
        QTest::newRow("line comment") << "select 1 -- :X\nfrom T where A = :A" << "select 1 -- :X\nfrom T where A = ?"
                                      << QStringList{"A"};
        QTest::newRow("block comment") << "select /* :X */ A from T where A = :A"
                                       << "select /* :X */ A from T where A = ?" << QStringList{"A"};
        // Without its end mark the comment reaches to the end of the statement, and nothing in it
        // is replaced.
        QTest::newRow("unclosed comment") << "select A /* :X" << "select A /* :X" << QStringList{};
        QTest::newRow("time text") << "select * from T where H = '10:30'" << "select * from T where H = '10:30'"
                                   << QStringList{};
        // Only the inputs in the head are parameters. After AS, :P and :x refer to the block's own
        // variables and have to reach the database unchanged.
        QTest::newRow("execute block body")
            << "execute block (P integer = :P) returns (R integer) as declare x integer; begin x = :P; R = :x; suspend; end"
            << "execute block (P integer = ?) returns (R integer) as declare x integer; begin x = :P; R = :x; suspend; end"
            << QStringList{"P"};
        // Upper-case keywords are recognised too, and a block with no inputs yields no names
        // although its body contains :x.
        QTest::newRow("execute block without inputs")
            << "EXECUTE BLOCK RETURNS (R integer) AS DECLARE x integer = 2; BEGIN R = :x; SUSPEND; END"
            << "EXECUTE BLOCK RETURNS (R integer) AS DECLARE x integer = 2; BEGIN R = :x; SUSPEND; END"
            << QStringList{};
        // In a definition the colons belong to the procedure's or trigger's own code, so the whole
        // text passes through untouched.
        QTest::newRow("procedure definition")
            << "create or alter procedure P (A integer) as begin A = :A + 1; end"
            << "create or alter procedure P (A integer) as begin A = :A + 1; end" << QStringList{};
        QTest::newRow("trigger definition")
            << "recreate trigger TR for T before insert as begin new.A = :B; end"
            << "recreate trigger TR for T before insert as begin new.A = :B; end" << QStringList{};
        // A colon followed by a space starts no name.
        QTest::newRow("a lone colon") << "select 1 from T where A = : B" << "select 1 from T where A = : B"
                                      << QStringList{};
    }

    void turnsNames()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        const TOxalFbNamedSql named = Oxal_FbNamedParams(sql);
        QCOMPARE(named.sql, expected);
        QCOMPARE(named.names, names);
    }
};

QTEST_GUILESS_MAIN(TstFbNamedParams)
#include "tst_FbNamedParams.moc"
