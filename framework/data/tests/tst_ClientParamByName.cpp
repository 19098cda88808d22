/*
 * Feeds statements holding named markers to Oxal_SetClientParamByName and checks what comes back:
 * the returned flag, the rewritten SQL and the list of positional values. Each data row gives a
 * statement with the values its question marks already have, and the test binds the text v under
 * the row's name. The expected list therefore shows v at the places where that name stood.
 */
#include <Oxal_ClientParamByName.h>
#include <Oxal_KbmClientQuery.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// Named parameters bound into the positional ones a client query sends.
class TestClientParamByName : public QObject
{
    Q_OBJECT

private slots:
    void bindsOneNameAtATime_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("boundSql");
        QTest::addColumn<QVariantList>("boundParams");
        QTest::newRow("the only parameter") << u"update T set A = :TXT"_s << QVariantList{} << u"TXT"_s << true
                                            << u"update T set A = ?"_s << QVariantList{u"v"_s};
        QTest::newRow("case does not matter") << u"update T set A = :txt"_s << QVariantList{} << u"TXT"_s << true
                                              << u"update T set A = ?"_s << QVariantList{u"v"_s};
        // The marker stands after the first question mark and before the second, so v goes in at
        // index 1 and {1, 2} becomes {1, v, 2}. Appending it would hand v to ID.
        QTest::newRow("among positional ones")
            << u"update T set B = ?, A = :TXT where ID = ?"_s << QVariantList{1, 2} << u"TXT"_s << true
            << u"update T set B = ?, A = ? where ID = ?"_s << QVariantList{1, u"v"_s, 2};
        // One call fills both markers: v lands before 7 and again after it.
        QTest::newRow("used twice") << u"select :TXT, ? from T where A = :TXT"_s << QVariantList{7} << u"TXT"_s << true
                                    << u"select ?, ? from T where A = ?"_s << QVariantList{u"v"_s, 7, u"v"_s};
        QTest::newRow("other names stay") << u"update T set A = :TXT where ID = :ID"_s << QVariantList{} << u"TXT"_s
                                          << true << u"update T set A = ? where ID = :ID"_s << QVariantList{u"v"_s};
        QTest::newRow("a longer name is another") << u"update T set A = :TXTX"_s << QVariantList{} << u"TXT"_s << false
                                                  << u"update T set A = :TXTX"_s << QVariantList{};
        // Markers inside quotes and comments are left as text. The line break ends the last
        // comment, so only the marker after it is replaced and one value is bound.
        QTest::newRow("quoted and commented") << u"select ':TXT', \":TXT\" /* :TXT */ from T -- :TXT\nwhere A = :TXT"_s
                                              << QVariantList{} << u"TXT"_s << true
                                              << u"select ':TXT', \":TXT\" /* :TXT */ from T -- :TXT\nwhere A = ?"_s
                                              << QVariantList{u"v"_s};
        QTest::newRow("no such parameter") << u"update T set A = ?"_s << QVariantList{1} << u"TXT"_s << false
                                           << u"update T set A = ?"_s << QVariantList{1};
    }
    void bindsOneNameAtATime()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, name);
        QFETCH(bool, bound);
        QFETCH(QString, boundSql);
        QFETCH(QVariantList, boundParams);
        TOxalKbmClientQuery query;
        query.setSQL(sql);
        query.setParams(params);
        QCOMPARE(Oxal_SetClientParamByName(query, name, u"v"_s), bound);
        QCOMPARE(query.SqlText(), boundSql);
        QCOMPARE(query.Params(), boundParams);
    }
};

// The Q_OBJECT class is defined in this source, so its moc output is included after it.
QTEST_MAIN(TestClientParamByName)
#include "tst_ClientParamByName.moc"
