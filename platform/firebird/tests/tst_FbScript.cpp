/*
 * Checks how a Firebird SQL script is cut into statements and how scripts and folders of scripts
 * run. The split cases work on text alone and compare each statement together with the line it
 * starts on. The others run script files against a newly created database, then read the result
 * back through a new transaction or expect an EOxalFbError. All of them depend on initTestCase,
 * since Qt Test runs no test once that has failed.
 */
#include "FbTestDatabase.h"

#include "Oxal_FbError.h"
#include "Oxal_FbMetadata.h"
#include "Oxal_FbScript.h"
#include "Oxal_TableImage.h"

using Statements = QList<TOxalFbScriptStatement>;

class TstFbScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_database.prepare()); }

    void split_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Statements>("expected");
        // The number beside each statement is the line of the script it starts on, counted from 1;
        // the terminator is not part of the text.
        QTest::newRow("two statements") << "create table A (X integer);\ncreate table B (Y integer);"
                                        << Statements{{"create table A (X integer)", 1}, {"create table B (Y integer)", 2}};
        QTest::newRow("last without terminator") << "select 1 from rdb$database"
                                                 << Statements{{"select 1 from rdb$database", 1}};
        QTest::newRow("terminator in a string") << "insert into A values ('a;b');"
                                                << Statements{{"insert into A values ('a;b')", 1}};
        // The doubled quote stands for one inside the string, so the semicolon after it is still
        // text and must not end the statement.
        QTest::newRow("doubled quote") << "insert into A values ('it''s;');"
                                       << Statements{{"insert into A values ('it''s;')", 1}};
        QTest::newRow("terminator in a quoted name") << "create table \"A;B\" (X integer);"
                                                     << Statements{{"create table \"A;B\" (X integer)", 1}};
        QTest::newRow("comments before and inside") << "-- heading; not a statement\n/* block;\n */\nselect /* ; */ 1 -- ;\nfrom rdb$database;"
                                                    << Statements{{"select /* ; */ 1 -- ;\nfrom rdb$database", 4}};
        QTest::newRow("only comments") << "-- nothing\n/* at all */\n" << Statements{};
        QTest::newRow("set term block")
            << "set term ^ ;\ncreate procedure P as begin exit; end^\nset term ; ^\ncreate table A (X integer);"
            << Statements{{"create procedure P as begin exit; end", 2}, {"create table A (X integer)", 4}};
        QTest::newRow("isql commands dropped") << "SET SQL DIALECT 3;\nSET NAMES UTF8;\ncommit work;\nCOMMIT;\ncreate table A (X integer);"
                                               << Statements{{"create table A (X integer)", 5}};
    }

    void split()
    {
        QFETCH(QString, script);
        QFETCH(Statements, expected);
        QCOMPARE(Oxal_FbSplitScript(script), expected);
    }

    // The trigger in 020 needs the table and the sequence from 010, so running the files in
    // another order would fail, and so would running readme.txt as SQL. The insert gives no
    // CASE_ID: the trigger takes 1 from the sequence and puts the Greek title into capitals.
    void scriptFolderBuildsADatabaseInFileOrder()
    {
        QTemporaryDir schema;
        writeFile(schema.filePath(QStringLiteral("010_tables.sql")),
                  "create table T_CASES (CASE_ID integer not null primary key, TITLE varchar(80));\n"
                  "create sequence GEN_CASES;\n");
        writeFile(schema.filePath(QStringLiteral("020_triggers.sql")),
                  "SET TERM ^ ;\n"
                  "create trigger T_CASES_BI for T_CASES before insert as\n"
                  "begin\n"
                  "  if (new.CASE_ID is null) then new.CASE_ID = next value for GEN_CASES;\n"
                  "  new.TITLE = upper(new.TITLE);\n"
                  "end^\n"
                  "SET TERM ; ^\n"
                  "insert into T_CASES (TITLE) values ('δικη');\n");
        writeFile(schema.filePath(QStringLiteral("readme.txt")), "not a script;");
        TOxalFbAttachment attachment = m_database.create(QStringLiteral("schema.fdb"));
        Oxal_FbRunScriptFolder(attachment, schema.path());
        TOxalFbTransaction transaction(attachment);
        const TOxalTableImage rows = Oxal_FbQueryImage(transaction, QStringLiteral("select CASE_ID, TITLE from T_CASES"));
        QCOMPARE(rows.rows, QList<QList<QVariant>>({{qlonglong(1), QStringLiteral("ΔΙΚΗ")}}));
    }

    void failingStatementNamesFileAndLine()
    {
        QTemporaryDir schema;
        const QString file = schema.filePath(QStringLiteral("bad.sql"));
        writeFile(file, "create table GOOD (X integer);\n\ncreate tabel BAD (X integer);\n");
        TOxalFbAttachment attachment = m_database.create(QStringLiteral("bad.fdb"));
        try {
            Oxal_FbRunScript(attachment, file);
            QFAIL("the bad script ran");
        } catch (const EOxalFbError &error) {
            QVERIFY2(error.message().startsWith(file + QStringLiteral(", line 3: ")), qPrintable(error.message()));
            QVERIFY(error.gdsCode() != 0);
        }
        // The statement before the failing one keeps its effect: a script is not undone as a
        // whole.
        TOxalFbTransaction transaction(attachment);
        QVERIFY(Oxal_FbFindTable(transaction, QStringLiteral("GOOD")));
    }

    void missingScriptIsAnError()
    {
        TOxalFbAttachment attachment = m_database.create(QStringLiteral("none.fdb"));
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, Oxal_FbRunScript(attachment, m_database.path(QStringLiteral("none.sql"))));
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, Oxal_FbRunScriptFolder(attachment, m_database.path(QStringLiteral("none"))));
    }

private:
    // The file is closed when the local QFile goes out of scope, so a script run afterwards reads
    // it complete.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    TFbTestDatabase m_database;
};

QTEST_GUILESS_MAIN(TstFbScript)
#include "tst_FbScript.moc"
