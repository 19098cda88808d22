/*
 * Checks the lookups of generators, tables and columns by name, and the quoting of identifiers,
 * against one database set up in initTestCase(). The tests share that attachment but open their
 * own transactions, which roll back at the end of their scope. Generator values are not undone by
 * that, so draws from GEN_CASES carry over between tests.
 */
#include "FbTestDatabase.h"

#include "Oxal_FbMetadata.h"

class TstFbMetadata : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_database.prepare());
        m_attachment = m_database.create();
        TFbTestDatabase::run(m_attachment, QStringLiteral("create table T_CASES (CASE_ID integer, TITLE varchar(80), OPENED date)"));
        TFbTestDatabase::run(m_attachment, QStringLiteral("create sequence GEN_CASES"));
        // The quotes keep the name as written, with its small letters and space, where an unquoted
        // name is stored in upper case.
        TFbTestDatabase::run(m_attachment, QStringLiteral("create sequence \"Mixed Gen\""));
    }

    void generatorHandsOutBlocksThatNeverOverlap()
    {
        TOxalFbTransaction transaction(m_attachment);
        // The value returned is the last of the block: 5 stands for 1 to 5, the next call's 10 for
        // 6 to 10, and the single step gives 11. These fixed numbers hold only while no other test
        // draws from GEN_CASES beforehand.
        const std::optional<qint64> first = Oxal_FbNextGeneratorValue(transaction, QStringLiteral("GEN_CASES"), 5);
        const std::optional<qint64> second = Oxal_FbNextGeneratorValue(transaction, QStringLiteral("gen_cases"), 5);
        const std::optional<qint64> single = Oxal_FbNextGeneratorValue(transaction, QStringLiteral("GEN_CASES"));
        QCOMPARE(first, 5);
        QCOMPARE(second, 10);
        QCOMPARE(single, 11);
    }

    void generatorValuesSurviveARollback()
    {
        qint64 before = 0;
        {
            TOxalFbTransaction transaction(m_attachment);
            // The transaction ends here without a commit. If the three values drawn were given
            // back, the next draw of one would not be before + 1.
            before = Oxal_FbNextGeneratorValue(transaction, QStringLiteral("Mixed Gen"), 3).value();
        }
        TOxalFbTransaction transaction(m_attachment);
        QCOMPARE(Oxal_FbNextGeneratorValue(transaction, QStringLiteral("Mixed Gen"), 1), before + 1);
    }

    void unknownGeneratorIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << "GEN_NOWHERE";
        QTest::newRow("sql in the name") << "GEN_CASES, 1) from rdb$database; --";
        QTest::newRow("longer than any name") << QString(32, u'G');
        QTest::newRow("quote in the name") << "GEN_CASES\"";
        QTest::newRow("empty") << "";
        // A name in small letters may find its upper-case form, as gen_cases does above, but an
        // upper-case name must not find one stored in mixed case.
        QTest::newRow("mixed case as upper") << "MIXED GEN";
    }

    void unknownGeneratorIsRefused()
    {
        QFETCH(QString, name);
        TOxalFbTransaction transaction(m_attachment);
        QCOMPARE(Oxal_FbNextGeneratorValue(transaction, name, 5), std::nullopt);
    }

    void findTableAnswersTheStoredName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("as stored") << "T_CASES" << "T_CASES";
        QTest::newRow("lower case") << "t_cases" << "T_CASES";
        QTest::newRow("system table") << "RDB$DATABASE" << "RDB$DATABASE";
        // An empty string in the second column stands for no table found, matching the value_or()
        // in the test.
        QTest::newRow("unknown") << "T_NOWHERE" << "";
        QTest::newRow("sql in the name") << "T_CASES where 1=1" << "";
    }

    void findTableAnswersTheStoredName()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        TOxalFbTransaction transaction(m_attachment);
        QCOMPARE(Oxal_FbFindTable(transaction, name).value_or(QString()), stored);
    }

    void tableColumnsInTheirOrder()
    {
        TOxalFbTransaction transaction(m_attachment);
        QCOMPARE(Oxal_FbTableColumns(transaction, QStringLiteral("T_CASES")),
                 QStringList({"CASE_ID", "TITLE", "OPENED"}));
        // An unknown table gives an empty list and no exception.
        QVERIFY(Oxal_FbTableColumns(transaction, QStringLiteral("T_NOWHERE")).isEmpty());
    }

    void quoteIdentifierDoublesQuotes()
    {
        QCOMPARE(Oxal_FbQuoteIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
    }

private:
    TFbTestDatabase m_database;
    // Declared after the folder, so it is destroyed first and the database is closed before its
    // files are deleted.
    TOxalFbAttachment m_attachment;
};

QTEST_GUILESS_MAIN(TstFbMetadata)
#include "tst_FbMetadata.moc"
