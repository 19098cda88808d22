/*
 * Tests the guard that lets one copy of a program run: a later start finds the socket of the
 * first, hands over its process id and command line, and ends. The test process itself plays the
 * first copy, while a probe program, or a bare socket with hand-made bytes, plays the later one.
 * The guard answers from the event loop of this process, so waits must keep that loop running. A
 * process may hold one guard at a time, so a test has to drop its guard before another is made.
 */
#include "InstCtrl.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// TAVRION_BUILD_DIR must point to the build folder; when it is not set, the path starts at "/bin"
// and the probe is not found there.
QString oneInstanceProbe()
{
    return qEnvironmentVariable("TAVRION_BUILD_DIR") + u"/bin/oxal_oneinstance_probe"_s;
}

struct HandedOver
{
    qint64 processId;
    QString commandLine;
};

// A window of the test process guarded as the first copy of `program`.
struct GuardedWindow
{
    // Declared before the guard, so it exists when the guard receives its address and is destroyed
    // after it.
    QWidget window;
    std::unique_ptr<TOneInstance> guard;
    QList<HandedOver> handed;

    explicit GuardedWindow(const QString &program)
        : guard(std::make_unique<TOneInstance>(&window, program))
    {
        // The handler keeps a pointer to this object, which is sound because the QWidget member
        // keeps the struct from being copied or moved.
        guard->OnNewInstanceLoad = [this](qint64 processId, const QString &commandLine) {
            handed.append({processId, commandLine});
        };
    }
};

// Returns at once, without waiting for the program to start or end; the caller owns the process
// and does the waiting.
std::unique_ptr<QProcess> startProgram(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->start(program, arguments);
    return process;
}

// Waits with the event loop running, so that the guard of this process can
// answer the program meanwhile.
bool waitUntilEnded(const QList<QProcess *> &processes, int timeout = 15000)
{
    return QTest::qWaitFor(
        [&processes] {
            return std::all_of(processes.cbegin(), processes.cend(),
                               [](const QProcess *process) { return process->state() == QProcess::NotRunning; });
        },
        timeout);
}

// Builds a message by hand: 8 bytes of process id (4242), 4 bytes of length, both little-endian,
// then the text. The length is passed separately from the text so that a row can declare a wrong
// one.
QByteArray rawHandOver(quint32 declaredLength, const QByteArray &text)
{
    QByteArray message(12, '\0');
    qToLittleEndian<qint64>(4242, message.data());
    qToLittleEndian<quint32>(declaredLength, message.data() + 8);
    return message + text;
}

} // namespace

class tst_OneInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void laterStartHandsOverItsCommandLine()
    {
        GuardedWindow first(oneInstanceProbe());
        QVERIFY(first.guard->IsFirstInstance());
        const auto later = startProgram(oneInstanceProbe(), {u"--open"_s, u"12"_s});
        QVERIFY(later->waitForStarted());
        // Read while the program is still known as running; QProcess reports 0 once it has ended.
        const qint64 laterId = later->processId();
        QVERIFY(waitUntilEnded({later.get()}));
        QCOMPARE(later->exitStatus(), QProcess::NormalExit);
        QCOMPARE(later->exitCode(), 0);
        QVERIFY(later->readAllStandardOutput().isEmpty());
        QTRY_COMPARE(first.handed.size(), 1);
        // Only the end is compared, because the command line begins with the path of the probe.
        QVERIFY2(first.handed.at(0).commandLine.endsWith(u" --open 12"_s), qPrintable(first.handed.at(0).commandLine));
        QCOMPARE(first.handed.at(0).processId, laterId);
        QTRY_COMPARE(first.guard->HandOversUnderWay(), 0);
    }

    void laterStartsAtOnce_data()
    {
        QTest::addColumn<int>("maxNewInstances");
        QTest::addColumn<int>("handedOver");
        // With a limit of 1 the second start is turned away while the first is being handled, so
        // one is handed over; with -1 both are.
        QTest::newRow("one at a time") << 1 << 1;
        QTest::newRow("no limit") << -1 << 2;
    }

    // The first hand-over stays under way while its handler waits for both
    // later starts to end, as a message box would.
    void laterStartsAtOnce()
    {
        QFETCH(int, maxNewInstances);
        QFETCH(int, handedOver);
        GuardedWindow first(oneInstanceProbe());
        first.guard->SetMaxNewInstances(maxNewInstances);
        std::unique_ptr<QProcess> later[2];
        int handled = 0;
        first.guard->OnNewInstanceLoad = [&](qint64, const QString &) {
            ++handled;
            QVERIFY(waitUntilEnded({later[0].get(), later[1].get()}));
        };
        later[0] = startProgram(oneInstanceProbe(), {u"--open"_s, u"1"_s});
        later[1] = startProgram(oneInstanceProbe(), {u"--open"_s, u"2"_s});
        QVERIFY(waitUntilEnded({later[0].get(), later[1].get()}));
        QTRY_COMPARE(handled, handedOver);
        // Gives a surplus hand-over time to arrive, so that the second comparison can catch it.
        QTest::qWait(200);
        QCOMPARE(handled, handedOver);
        // A start that was turned away must end with 0 just like one that was handed over.
        for (const auto &process : later)
            QCOMPARE(process->exitCode(), 0);
        QCOMPARE(first.guard->HandOversUnderWay(), 0);
    }

    void copyOfAnotherSizeRunsOnItsOwn()
    {
        GuardedWindow first(oneInstanceProbe());
        QTemporaryDir folder;
        const QString copy = folder.filePath(u"probe-copy"_s);
        QVERIFY(QFile::copy(oneInstanceProbe(), copy));
        QFile grown(copy);
        QVERIFY(grown.open(QIODevice::Append));
        // One byte more changes the size of the copy, and with it the guard name, while the
        // program still runs. The copy therefore finds no first instance, prints "alone" and ends
        // with 3.
        grown.write("\0", 1);
        grown.close();
        QVERIFY(grown.setPermissions(grown.permissions() | QFile::ExeOwner));
        QCOMPARE_NE(TOneInstance::GuardName(copy), TOneInstance::GuardName(oneInstanceProbe()));
        const auto other = startProgram(copy, {u"--open"_s, u"7"_s});
        QVERIFY(waitUntilEnded({other.get()}));
        QCOMPARE(other->readAllStandardOutput().trimmed(), "alone");
        QCOMPARE(other->exitCode(), 3);
        QVERIFY(first.handed.isEmpty());
    }

    void socketOfACrashedCopyIsTakenOver()
    {
        const auto crashed = startProgram(oneInstanceProbe(), {u"--stay"_s});
        // The printed "alone" shows that the guard of the probe is up, so the kill below hits a
        // copy that owns the socket.
        QVERIFY(crashed->waitForReadyRead(60000));
        QCOMPARE(crashed->readAllStandardOutput().trimmed(), "alone");
        crashed->kill();
        QVERIFY(crashed->waitForFinished());
        // A killed process cannot tidy up, so its socket file remains. The next guard must see
        // that nobody answers there and still become the first instance.
        QVERIFY(QFile::exists(TOneInstance::GuardSocketPath(oneInstanceProbe())));

        GuardedWindow first(oneInstanceProbe());
        QVERIFY(first.guard->IsFirstInstance());
        const auto later = startProgram(oneInstanceProbe(), {u"--open"_s, u"3"_s});
        QVERIFY(waitUntilEnded({later.get()}));
        QCOMPARE(later->exitCode(), 0);
        QTRY_COMPARE(first.handed.size(), 1);
    }

    void ownerMustBeAWindow()
    {
        QObject notAWindow;
        QWidget window;
        QWidget child(&window);
        QVERIFY_THROWS_EXCEPTION(EOxalOneInstanceError, TOneInstance(&notAWindow, oneInstanceProbe()));
        QVERIFY_THROWS_EXCEPTION(EOxalOneInstanceError, TOneInstance(&child, oneInstanceProbe()));
        QVERIFY_THROWS_EXCEPTION(EOxalOneInstanceError, TOneInstance(nullptr, oneInstanceProbe()));
    }

    void oneGuardPerProcess()
    {
        auto first = std::make_unique<GuardedWindow>(oneInstanceProbe());
        QWidget other;
        try {
            TOneInstance second(&other, oneInstanceProbe());
            QFAIL("a second guard was made");
        } catch (const EOxalOneInstanceError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), u"Only one copy of TOneInstance can be used on one application"_s);
        }
        // Destroying the guard frees the place in this process; without this the next one would
        // throw as well.
        first.reset();
        GuardedWindow again(oneInstanceProbe());
        QVERIFY(again.guard->IsFirstInstance());
    }

    void handOverMessages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("accepted");
        const QByteArray greek = u"--open Παπαδόπουλος"_s.toUtf8();
        // The declared length includes the closing zero: 7 plain characters and 12 Greek letters
        // of two bytes make 31, so 32 is declared.
        QTest::newRow("valid") << rawHandOver(greek.size() + 1, greek + '\0') << true;
        QTest::newRow("empty command line") << rawHandOver(1, QByteArray(1, '\0')) << true;
        QTest::newRow("not UTF-8") << rawHandOver(4, QByteArray("a\xff\xfe", 3) + '\0') << false;
        QTest::newRow("no closing zero") << rawHandOver(3, "abc") << false;
        QTest::newRow("zero length") << rawHandOver(0, QByteArray()) << false;
        // Just one byte of text follows, so the refusal has to come from the declared length
        // alone, without waiting for the rest.
        QTest::newRow("over 1 MiB") << rawHandOver((1u << 20) + 2, "x") << false;
        QTest::newRow("more than declared") << rawHandOver(2, QByteArray("a\0b", 3)) << false;
    }

    void handOverMessages()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, accepted);
        GuardedWindow first(oneInstanceProbe());
        QLocalSocket later;
        later.connectToServer(TOneInstance::GuardSocketPath(oneInstanceProbe()));
        QVERIFY(later.waitForConnected());
        later.write(message);
        QVERIFY(later.waitForBytesWritten());
        if (accepted) {
            // An accepted message is answered with "A"; a refused one only sees the connection
            // closed. The short wait there gives a wrongly accepted message time to show up.
            QTRY_VERIFY(later.bytesAvailable() > 0);
            QCOMPARE(later.readAll(), "A");
            QTRY_COMPARE(first.handed.size(), 1);
            QCOMPARE(first.handed.at(0).processId, 4242);
        } else {
            QTRY_COMPARE(later.state(), QLocalSocket::UnconnectedState);
            QTest::qWait(50);
            QVERIFY(first.handed.isEmpty());
        }
        QTRY_COMPARE(first.guard->HandOversUnderWay(), 0);
    }

    // With a limit of 0 the answer "R" comes before anything is sent. The connection may be closed
    // by the time it is read, so the wait accepts either sign.
    void refusedBeyondTheLimit()
    {
        GuardedWindow first(oneInstanceProbe());
        first.guard->SetMaxNewInstances(0);
        QLocalSocket later;
        later.connectToServer(TOneInstance::GuardSocketPath(oneInstanceProbe()));
        QVERIFY(later.waitForConnected());
        QTRY_VERIFY(later.bytesAvailable() > 0 || later.state() == QLocalSocket::UnconnectedState);
        QCOMPARE(later.readAll(), "R");
        QCOMPARE(first.guard->HandOversUnderWay(), 0);
    }
};

QTEST_MAIN(tst_OneInstance)
#include "tst_OneInstance.moc"
