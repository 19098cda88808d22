/*
 * Checks that a server error is cut down to the text meant for the user. In an exception message
 * that text follows the exception's name and ends before the line that gives the place; a message
 * without this shape comes back unchanged.
 */
#include "Oxal_ServerErrorText.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestServerErrorText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void userReadsTheExceptionsText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("raised in a trigger")
            << u"exception 13\n-E_LGDOC_LOCKED_PERIOD\n-Η περίοδος είναι κλειδωμένη!\n-At trigger 'TRG_LGDOCS_BD' line: 9, col: 5"_s
            << u"Η περίοδος είναι κλειδωμένη!"_s;
        // A line without a leading dash continues the text before it, so both lines are shown.
        QTest::newRow("a text of two lines")
            << u"exception 2\n-E_TEST\n-Πρώτη γραμμή\nδεύτερη γραμμή\n-At procedure 'P' line: 1, col: 1"_s
            << u"Πρώτη γραμμή\nδεύτερη γραμμή"_s;
        QTest::newRow("no place given") << u"exception 7\n-E_TEST\n-Κείμενο"_s << u"Κείμενο"_s;
        QTest::newRow("not an exception of the rules")
            << u"violation of FOREIGN KEY constraint \"FK_1\" on table \"T_X\""_s
            << u"violation of FOREIGN KEY constraint \"FK_1\" on table \"T_X\""_s;
        // The place line must not be taken for the text; with no text found, the whole message is
        // returned.
        QTest::newRow("a name and no text") << u"exception 3\n-E_TEST\n-At trigger 'T'"_s
                                              << u"exception 3\n-E_TEST\n-At trigger 'T'"_s;
        QTest::newRow("lost connection") << u"connection lost"_s << u"connection lost"_s;
    }
    void userReadsTheExceptionsText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Oxal_ServerErrorForUser(message), shown);
    }
};

QTEST_MAIN(TestServerErrorText)
#include "tst_ServerErrorText.moc"
