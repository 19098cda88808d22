/*
 * Checks how a tree code of 18 digits is divided into five levels, whose groups end at characters
 * 3, 7, 11, 15 and 18. TreeCode18_Level finds the depth of a code, and TreeCode18_Prefix cuts it
 * at the end of a given level.
 */
#include "Oxal_TreeCodeLevels.h"

#include <QTest>

// The 18-character codes of the variable categories.
class TestTreeCodeLevels : public QObject
{
    Q_OBJECT

private slots:
    void level18_data();
    void level18();
    void prefix18();
    void prefixOfABadLevelLeavesTheOutput();
};

void TestTreeCodeLevels::level18_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    QTest::newRow("level 1") << "001000000000000000" << 1;
    QTest::newRow("level 2") << "001000100000000000" << 2;
    QTest::newRow("level 3") << "001000100010000000" << 3;
    QTest::newRow("level 4") << "001000100010001000" << 4;
    QTest::newRow("level 5") << "001000100010001001" << 5;
    QTest::newRow("empty is level 1") << "" << 1;
    // A code longer than 18 characters has no level, which is reported as 0.
    QTest::newRow("19 characters") << "0010001000100010010" << 0;
}

void TestTreeCodeLevels::level18()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    QCOMPARE(TreeCode18_Level(code), level);
}

void TestTreeCodeLevels::prefix18()
{
    const QString code = QStringLiteral("001000100010001001");
    const QStringList expected = {"", "001", "0010001", "00100010001", "001000100010001", code};
    for (int level = 0; level <= 5; ++level) {
        // The start value shows that level 0 really sets the output to an empty string.
        QString prefix = QStringLiteral("x");
        TreeCode18_Prefix(code, level, prefix);
        QCOMPARE(prefix, expected[level]);
    }
}

// Levels outside 0 to 5 leave the output variable unchanged, so a caller must give it a sensible
// value first.
void TestTreeCodeLevels::prefixOfABadLevelLeavesTheOutput()
{
    QString result = QStringLiteral("before");
    TreeCode18_Prefix(QStringLiteral("001000100000000000"), -1, result);
    QCOMPARE(result, QStringLiteral("before"));
    TreeCode18_Prefix(QStringLiteral("001000100000000000"), 6, result);
    QCOMPARE(result, QStringLiteral("before"));
}

QTEST_GUILESS_MAIN(TestTreeCodeLevels)
#include "tst_TreeCodeLevels.moc"
