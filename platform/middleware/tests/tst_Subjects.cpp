/*
 * Checks how dotted subjects are matched against patterns, and how a list of such patterns decides
 * which subjects a node accepts. The first table tries single patterns with the wildcards * and >,
 * the second a list in which a leading exclamation mark turns a pattern into an exclusion.
 */
#include "Oxal_Subjects.h"

#include <QtTest>

class TestSubjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void patternMatches_data();
    void patternMatches();
    void nodeSubscriptions_data();
    void nodeSubscriptions();
};

void TestSubjects::patternMatches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("matches");
    QTest::newRow("exact") << "MSG.C.N.NEED_UPD" << "MSG.C.N.NEED_UPD" << true;
    QTest::newRow("case counts") << "msg.C.N.NEED_UPD" << "MSG.C.N.NEED_UPD" << false;
    QTest::newRow("star is one part") << "MSG.C.*.*" << "MSG.C.N.NEED_UPD" << true;
    // A star stands for exactly one part: here it takes N, and NEED_UPD is left over.
    QTest::newRow("star not two parts") << "MSG.C.*" << "MSG.C.N.NEED_UPD" << false;
    QTest::newRow("star needs a part") << "MSG.C.*.*" << "MSG.C.N" << false;
    QTest::newRow("rest") << "MSG.C.N.>" << "MSG.C.N.NEED_UPD" << true;
    QTest::newRow("rest of many") << "RES.C.*.N.>" << "RES.C.SRV.N.ALARM_DATA" << true;
    QTest::newRow("rest needs one part") << "MSG.C.N.>" << "MSG.C.N" << false;
    // The > is a wildcard only at the end of a pattern; a star in its place would match this
    // subject.
    QTest::newRow("rest only last") << "MSG.>.N" << "MSG.C.N" << false;
    QTest::newRow("longer subject") << "MSG.C" << "MSG.C.N" << false;
    QTest::newRow("shorter subject") << "MSG.C.N" << "MSG.C" << false;
    QTest::newRow("other node") << "MSG.C.N.>" << "MSG.C.M.NEED_UPD" << false;
    QTest::newRow("empty pattern") << "" << "MSG" << false;
}

void TestSubjects::patternMatches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(bool, matches);
    QCOMPARE(Oxal_SubjectMatches(pattern, subject), matches);
}

void TestSubjects::nodeSubscriptions_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("accepted");
    // The second pattern would take this subject too, but the exclusion of the node's own notices
    // wins.
    QTest::newRow("own notice") << "MSG.VELL_CLUSTER.0A1B2C3D4E.NEED_UPD" << false;
    QTest::newRow("other node's notice") << "MSG.VELL_CLUSTER.FFFFFFFFFF.NEED_UPD" << true;
    QTest::newRow("other cluster") << "MSG.OTHER.FFFFFFFFFF.NEED_UPD" << false;
    // The star takes SRV, the fourth part must be this node, and > takes the rest.
    QTest::newRow("reply to this node") << "RES.VELL_CLUSTER.SRV.0A1B2C3D4E.ALARM_DATA" << true;
    QTest::newRow("reply to another node") << "RES.VELL_CLUSTER.SRV.FFFFFFFFFF.ALARM_DATA" << false;
}

void TestSubjects::nodeSubscriptions()
{
    QFETCH(QString, subject);
    QFETCH(bool, accepted);
    // The product's three subscriptions, in their order.
    const TOxalSubscriptions subscriptions({QStringLiteral("!MSG.VELL_CLUSTER.0A1B2C3D4E.>"),
                                            QStringLiteral("MSG.VELL_CLUSTER.*.*"),
                                            QStringLiteral("RES.VELL_CLUSTER.*.0A1B2C3D4E.>")});
    QCOMPARE(subscriptions.accepts(subject), accepted);
    // Without subscriptions nothing is accepted, whatever the subject.
    QVERIFY(!TOxalSubscriptions().accepts(subject));
}

QTEST_GUILESS_MAIN(TestSubjects)
#include "tst_Subjects.moc"
