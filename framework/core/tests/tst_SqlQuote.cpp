/*
 * Checks that quotes inside a value are doubled, and that the literal is this same text between
 * two outer quotes, so one table serves both helpers.
 */
#include "Oxal_SqlQuote.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestSqlQuote : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void literal_data();
    void literal();
};

void TestSqlQuote::literal_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("inside");
    QTest::newRow("plain") << u"Παπάς"_s << u"Παπάς"_s;
    QTest::newRow("one quote") << u"O'Brien"_s << u"O''Brien"_s;
    // Two quotes become four; with the outer pair the literal has six.
    QTest::newRow("quotes only") << u"''"_s << u"''''"_s;
    QTest::newRow("closing attempt") << u"x' or 1=1 --"_s << u"x'' or 1=1 --"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestSqlQuote::literal()
{
    QFETCH(QString, value);
    QFETCH(QString, inside);
    QCOMPARE(Oxal_SqlDoubleQuotes(value), inside);
    QCOMPARE(Oxal_SqlStringLiteral(value), u'\'' + inside + u'\'');
}

QTEST_GUILESS_MAIN(TestSqlQuote)
#include "tst_SqlQuote.moc"
