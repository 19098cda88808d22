/*
 * Checks when TOxalFolderMonitor reports changes in a real temporary folder through its OnChange
 * signal. A typical test sets the folder and options, switches the monitor on, attaches a
 * QSignalSpy and then writes a file; the spy's wait runs the event loop in which the report
 * arrives. Expected reports get up to 60 seconds, so a slow machine does not fail them, while
 * expected silence is watched for less than a second. No state is shared between tests.
 */
#include "Oxal_FolderMonitor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Append creates a missing file and lengthens an existing one, so a second write changes the size.
// The QFile destructor closes the file and flushes the data before the caller goes on.
void writeWatchedFile(const QString &path, const QByteArray &data = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(data);
}

} // namespace

class tst_FolderMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        TOxalFolderMonitor monitor;
        QVERIFY(!monitor.Active());
        QCOMPARE(monitor.DelayTime(), 0u);
        QCOMPARE(monitor.Filter(), fnFileName | fnDirName | fnSize | fnLastWrite);
        QVERIFY(monitor.MonitorSubtree());
    }

    void noFolderStaysInactive_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty name") << QString();
        QTest::newRow("missing folder") << u"/nonexistent/tavrion/folder"_s;
    }

    void noFolderStaysInactive()
    {
        QFETCH(QString, folder);
        TOxalFolderMonitor monitor;
        monitor.SetFolderName(folder);
        // A start that fails leaves the monitor switched off, so callers have to ask Active()
        // afterwards.
        monitor.SetActive(true);
        QVERIFY(!monitor.Active());
    }

    void tenFilesOneReport()
    {
        QTemporaryDir dir;
        TOxalFolderMonitor monitor;
        monitor.SetFolderName(dir.path());
        // A delay that the ten writes stay within even on a busy machine.
        monitor.SetDelayTime(2000);
        monitor.SetActive(true);
        QVERIFY(monitor.Active());
        QSignalSpy changes(&monitor, &TOxalFolderMonitor::OnChange);
        QElapsedTimer clock;
        // Started before the first write; the 1900 checked below leaves 100 ms of play under the
        // 2000 ms delay.
        clock.start();
        for (int i = 0; i < 10; ++i)
            writeWatchedFile(dir.filePath(u"template%1.rtf"_s.arg(i)));
        QVERIFY(changes.wait(60000));
        QVERIFY(clock.elapsed() >= 1900); // not before the delay; a busy machine only makes it later
        QTest::qWait(700);
        QCOMPARE(changes.count(), 1);
    }

    void withoutDelayEveryChangeReports()
    {
        QTemporaryDir dir;
        TOxalFolderMonitor monitor;
        monitor.SetFolderName(dir.path());
        monitor.SetActive(true);
        QSignalSpy changes(&monitor, &TOxalFolderMonitor::OnChange);
        writeWatchedFile(dir.filePath(u"a.xls"_s));
        QVERIFY(changes.wait(60000));
    }

    void contentChangeOfAFile()
    {
        QTemporaryDir dir;
        // The file exists before the watch starts, so no name changes later: the append only takes
        // it from 1 byte to 5.
        writeWatchedFile(dir.filePath(u"a.rtf"_s));
        TOxalFolderMonitor monitor;
        monitor.SetFolderName(dir.path());
        monitor.SetMonitorSubtree(false);
        monitor.SetActive(true);
        QSignalSpy changes(&monitor, &TOxalFolderMonitor::OnChange);
        writeWatchedFile(dir.filePath(u"a.rtf"_s), "more");
        QVERIFY(changes.wait(60000));
    }

    void subFolders_data()
    {
        QTest::addColumn<bool>("subtree");
        QTest::newRow("watched") << true;
        QTest::newRow("not watched") << false;
    }

    void subFolders()
    {
        QFETCH(bool, subtree);
        QTemporaryDir dir;
        // Made before the watch starts, so that the file inside it is the only thing left to
        // report.
        QVERIFY(QDir(dir.path()).mkdir(u"sub"_s));
        TOxalFolderMonitor monitor;
        monitor.SetFolderName(dir.path());
        monitor.SetMonitorSubtree(subtree);
        monitor.SetActive(true);
        QSignalSpy changes(&monitor, &TOxalFolderMonitor::OnChange);
        writeWatchedFile(dir.filePath(u"sub/inner.rtf"_s));
        // wait returns true as soon as the signal comes and false when the time runs out, so its
        // result must equal subtree.
        QCOMPARE(changes.wait(subtree ? 60000 : 500), subtree);
    }

    void movingTheWatch()
    {
        QTemporaryDir first, second;
        TOxalFolderMonitor monitor;
        monitor.SetFolderName(first.path());
        monitor.SetActive(true);
        monitor.SetFolderName(second.path());
        QVERIFY(monitor.Active());
        QSignalSpy changes(&monitor, &TOxalFolderMonitor::OnChange);
        // The spy cannot tell one folder from the other, so the old folder is tried alone first
        // and must stay silent before the new one is written to.
        writeWatchedFile(first.filePath(u"old.rtf"_s));
        QVERIFY(!changes.wait(400));
        writeWatchedFile(second.filePath(u"new.rtf"_s));
        QVERIFY(changes.wait(60000));
    }

    void inactiveReportsNothing()
    {
        QTemporaryDir dir;
        TOxalFolderMonitor monitor;
        monitor.SetFolderName(dir.path());
        monitor.SetActive(true);
        monitor.SetActive(false);
        QSignalSpy changes(&monitor, &TOxalFolderMonitor::OnChange);
        writeWatchedFile(dir.filePath(u"a.rtf"_s));
        QVERIFY(!changes.wait(400));
    }

    void delayChangedWhileRunning()
    {
        QTemporaryDir dir;
        TOxalFolderMonitor monitor;
        monitor.SetFolderName(dir.path());
        monitor.SetDelayTime(5000);
        monitor.SetActive(true);
        QSignalSpy changes(&monitor, &TOxalFolderMonitor::OnChange);
        writeWatchedFile(dir.filePath(u"a.rtf"_s));
        QTRY_COMPARE(monitor.DelayTime(), 5000u);
        // Gives the change time to reach the monitor, so that the 5000 ms delay is already running
        // when it is cut to 100.
        QTest::qWait(200);
        monitor.SetDelayTime(100);
        QCOMPARE(monitor.DelayTime(), 100u);
        QVERIFY(changes.wait(60000));
    }
};

QTEST_MAIN(tst_FolderMonitor)
#include "tst_FolderMonitor.moc"
