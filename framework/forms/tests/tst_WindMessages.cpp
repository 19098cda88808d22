/*
 * Checks which open forms get a posted application message. accepting() opens a form of a given
 * kind and key and lets it take messages; a test then posts, calls deliver() and compares the
 * pairs in Received, message number first and parameter second. Posting just queues, so deliver()
 * has to run before a result is read.
 */
#include "FormsTestEnv.h"

#include "Oxal_ApplMessages.h"

#include <QThread>
#include <QtTest>

using Received = QList<QPair<int, int>>;

class tst_WindMessages : public QObject
{
    Q_OBJECT

private:
    static TTestForm *accepting(int kind, int key)
    {
        auto *form = TOxalFormF::CreateMDI<TTestForm>(kind, key, true, false);
        form->AcceptMessages = true;
        return form;
    }

    // Dispatches what is queued for objects of the calling thread, so it must run in the thread
    // that owns the forms.
    static void deliver() { QCoreApplication::sendPostedEvents(); }

private Q_SLOTS:
    void reachesEveryAcceptingWindowOfTheKind()
    {
        TFormsTestEnv env;
        TTestForm *first = accepting(411, 1);
        TTestForm *second = accepting(411, 2);
        TTestForm *otherKind = accepting(412, 1);
        // Same kind as first, so its empty list comes from AcceptMessages not being set.
        TTestForm *deaf = TOxalFormF::CreateMDI<TTestForm>(411, 3, true, false);
        Oxal_PostApplMessage(411, 4711, 33179);
        QVERIFY(first->Received.isEmpty());
        deliver();
        QCOMPARE(first->Received, (Received{{33179, 4711}}));
        QCOMPARE(second->Received, (Received{{33179, 4711}}));
        QVERIFY(otherKind->Received.isEmpty());
        QVERIFY(deaf->Received.isEmpty());
    }

    void kindZeroReachesEveryone()
    {
        TFormsTestEnv env;
        TTestForm *first = accepting(411, 1);
        TTestForm *second = accepting(314, 1);
        // Kind 0 addresses both kinds, and the posting form gets its own message too.
        first->Oxal_PostMessage(0, 0, 33188);
        deliver();
        QCOMPARE(first->Received, (Received{{33188, 0}}));
        QCOMPARE(second->Received, (Received{{33188, 0}}));
    }

    void numbersOutsideTheRange_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("received");
        QTest::newRow("33167") << 33167 << false;
        QTest::newRow("33168") << 33168 << true;
        QTest::newRow("33267") << 33267 << true;
        QTest::newRow("33268") << 33268 << false;
        // 33168 + 65536 is 98704, whose low 16 bits are 33168 again, inside the accepted 33168 to
        // 33267.
        QTest::newRow("cut to 16 bits") << 33168 + 0x10000 << true;
    }

    void numbersOutsideTheRange()
    {
        QFETCH(int, message);
        QFETCH(bool, received);
        TFormsTestEnv env;
        TTestForm *form = accepting(411, 1);
        Oxal_PostApplMessage(411, 1, message);
        deliver();
        QCOMPARE(!form->Received.isEmpty(), received);
    }

    void kindAbove65535CannotBeAddressed()
    {
        TFormsTestEnv env;
        TTestForm *form = accepting(70000, 1);
        // 70000 & 0xFFFF is 4464, the kind that a post to 70000 ends up reaching.
        TTestForm *cut = accepting(70000 & 0xFFFF, 1);
        form->Oxal_PostMessage(70000, 9, 33179);
        deliver();
        QVERIFY(form->Received.isEmpty());
        QCOMPARE(cut->Received, (Received{{33179, 9}}));
    }

    void closedWindowReceivesNothing()
    {
        TFormsTestEnv env;
        TTestForm *form = accepting(411, 1);
        Oxal_PostApplMessage(411, 1, 33179);
        // Closed between post and delivery. The form is still read afterwards, so closing must not
        // free it at once.
        QVERIFY(form->CloseWindow());
        QVERIFY(!form->AcceptMessages);
        deliver();
        QVERIFY(form->Received.isEmpty());
    }

    void postedFromAnotherThread()
    {
        TFormsTestEnv env;
        TTestForm *form = accepting(402, 1);
        QThread *thread = QThread::create([] { Oxal_PostApplMessage(402, 55, 33189); });
        thread->start();
        // Waiting makes sure the message is queued before deliver() and the thread has ended
        // before it is deleted.
        QVERIFY(thread->wait(5000));
        delete thread;
        deliver();
        QCOMPARE(form->Received, (Received{{33189, 55}}));
    }
};

QTEST_MAIN(tst_WindMessages)
#include "tst_WindMessages.moc"
