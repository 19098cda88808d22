/*
 * Runs the path, file, stream and host helpers against real files and the real machine. Before
 * each test or data row, init makes a new temporary folder, and the write and read members work
 * inside it, so no row sees the files of another. Host values such as the machine name and the
 * addresses differ between machines, so they are compared with what Qt reports or checked for
 * their form.
 */
#include "Oxal_DateTime.h"
#include "Oxal_FileLib.h"
#include "Oxal_HostLib.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestFileHostLib : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void trailingSlash_data();
    void trailingSlash();
    void pathCombine();
    void copyFile();
    void deleteFilesOlderThan();
    void directoryExists();
    void unusedFileName_data();
    void unusedFileName();
    void unusedFileNameTakesADanglingLink();
    void streamText();
    void computerName();
    void localIPs();
    void documentsFolder();
    void fileVersion();
    void windowsVersionCode_data();
    void windowsVersionCode();

private:
    QString write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

    // Held by pointer so that init can swap it: destroying a QTemporaryDir removes the folder with
    // everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileHostLib::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Creates or overwrites a file in the temporary folder and returns its full path. Its parent
// folder must exist already; if the file cannot be opened nothing is written, and the path is
// returned all the same.
QString TestFileHostLib::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(m_dir->filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return file.fileName();
}

// Returns a marker when the file cannot be opened, so a deleted file differs from an empty one in
// a comparison.
QByteArray TestFileHostLib::read(const QString &name) const
{
    QFile file(m_dir->filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestFileHostLib::trailingSlash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Blanks at both ends are trimmed before the slash is added.
    QTest::newRow("blanks around") << "  /tmp/office " << "/tmp/office/";
    QTest::newRow("already there") << "/tmp/office/" << "/tmp/office/";
    QTest::newRow("empty") << "" << "";
    // A single character gets no slash, so "a" stays as it is, like the empty path above.
    QTest::newRow("one character") << "a" << "a";
    QTest::newRow("root") << "/" << "/";
}

void TestFileHostLib::trailingSlash()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(Oxal_IncludeTrailingBackslash(path), expected);
}

void TestFileHostLib::pathCombine()
{
    QCOMPARE(Oxal_PathCombine(QStringLiteral("/srv/docs"), QStringLiteral("a.rtf")), QStringLiteral("/srv/docs/a.rtf"));
    QCOMPARE(Oxal_PathCombine(QStringLiteral("/srv/docs/"), QStringLiteral("a.rtf")), QStringLiteral("/srv/docs/a.rtf"));
}

void TestFileHostLib::copyFile()
{
    const QString source = write(QStringLiteral("source.txt"), "new");
    const QString target = write(QStringLiteral("target.txt"), "old");
    // The last argument means that an existing target is to be kept: with true the old text stays,
    // with false it is replaced.
    Oxal_CopyFile(source, target, true);
    QCOMPARE(read(QStringLiteral("target.txt")), QByteArray("old"));
    Oxal_CopyFile(source, target, false);
    QCOMPARE(read(QStringLiteral("target.txt")), QByteArray("new"));
    // With a source that does not exist, the target must survive, so it may not be removed before
    // the source is known to be there.
    Oxal_CopyFile(m_dir->filePath(QStringLiteral("absent.txt")), target, false);
    QCOMPARE(read(QStringLiteral("target.txt")), QByteArray("new"));
}

void TestFileHostLib::deleteFilesOlderThan()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The first two names are old and fit the mask, new.tmp fits but is recent, and old.keep is
    // old but does not fit. Only a file that meets both conditions may go.
    for (const char *name : {"old1.tmp", "old2.tmp", "new.tmp", "old.keep"}) {
        QFile file(write(QLatin1String(name), "x"));
        // The file must be open for its time to be set. ReadWrite keeps the content, where
        // WriteOnly alone would empty it and break the later comparisons with "x".
        QVERIFY(file.open(QIODevice::ReadWrite));
        const bool old = QByteArray(name).startsWith("old");
        QVERIFY(file.setFileTime(old ? now.addDays(-10) : now, QFileDevice::FileModificationTime));
    }
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.tmp")));
    // The limit is one day back, between the files set ten days back and the one stamped now.
    QVERIFY(Oxal_DeleteFilesOlderThan(m_dir->filePath(QStringLiteral("*.tmp")), Oxal_FromQDateTime(now.addDays(-1))));
    QCOMPARE(read(QStringLiteral("old1.tmp")), QByteArray("<missing>"));
    QCOMPARE(read(QStringLiteral("old2.tmp")), QByteArray("<missing>"));
    QCOMPARE(read(QStringLiteral("new.tmp")), QByteArray("x"));
    QCOMPARE(read(QStringLiteral("old.keep")), QByteArray("x"));
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("folder.tmp"))).exists());
    // A mask that matches nothing counts as success.
    QVERIFY(Oxal_DeleteFilesOlderThan(m_dir->filePath(QStringLiteral("nothing*.x")), Oxal_Now()));
}

void TestFileHostLib::directoryExists()
{
    QVERIFY(DirectoryExists(m_dir->path()));
    QVERIFY(!DirectoryExists(write(QStringLiteral("file"), "x")));
    QVERIFY(!DirectoryExists(m_dir->filePath(QStringLiteral("absent"))));
    const QString link = m_dir->filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(m_dir->path(), link));
    // The second argument tells whether a link to a folder counts as a folder. With false the link
    // is rejected although its target exists.
    QVERIFY(DirectoryExists(link, true));
    QVERIFY(!DirectoryExists(link, false));
}

void TestFileHostLib::unusedFileName_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("expected");
    const QString made = QStringLiteral("Made_by_Tavrion_26_03_02_11_15_07");
    QTest::newRow("free") << QStringList() << made + ".doc" << made + ".doc";
    QTest::newRow("taken once") << QStringList{made + ".doc"} << made + ".doc" << made + "_2.doc";
    QTest::newRow("taken with its second")
        << QStringList{made + ".doc", made + "_2.doc"} << made + ".doc" << made + "_3.doc";
    // Counting starts at 2 and stops at the first free name, so _2 is returned and the existing _3
    // is never reached.
    QTest::newRow("a gap is not filled before the first free counter")
        << QStringList{made + ".doc", made + "_3.doc"} << made + ".doc" << made + "_2.doc";
    QTest::newRow("another extension does not take the name")
        << QStringList{made + ".xlsx"} << made + ".doc" << made + ".doc";
    QTest::newRow("the counter goes before the last extension")
        << QStringList{"report.part1.doc"} << "report.part1.doc" << "report.part1_2.doc";
    QTest::newRow("no extension") << QStringList{"export"} << "export" << "export_2";
    // A leading dot does not start an extension. Taken as one, it would turn the name into
    // _2.export.
    QTest::newRow("hidden file") << QStringList{".export"} << ".export" << ".export_2";
    // The closing slash marks an entry to be created as a folder. A folder blocks the name just as
    // a file does.
    QTest::newRow("a folder takes the name") << QStringList{"folder/"} << "folder" << "folder_2";
    // The last dot of the path is in the folder name. An extension sought in the whole path would
    // put the counter into the folder, as in dated_2.d/export.
    QTest::newRow("a dot in the folder is no extension")
        << QStringList{"dated.d/export"} << "dated.d/export" << "dated.d/export_2";
}

void TestFileHostLib::unusedFileName()
{
    QFETCH(QStringList, present);
    QFETCH(QString, wanted);
    QFETCH(QString, expected);
    for (const QString &name : present) {
        if (name.endsWith(u'/'))
            QVERIFY(QDir(m_dir->path()).mkpath(name));
        else {
            // Creates the parent folder for names such as dated.d/export, since write does not.
            // For a bare name the path is ".", which is there already.
            QVERIFY(QDir(m_dir->path()).mkpath(QFileInfo(name).path()));
            write(name, "earlier");
        }
    }
    const QString unused = Oxal_UnusedFileName(m_dir->filePath(wanted));
    QCOMPARE(unused, m_dir->filePath(expected));
    // Looking for a free name must not alter the files that hold the taken ones.
    for (const QString &name : present)
        if (!name.endsWith(u'/'))
            QCOMPARE(read(name), QByteArray("earlier"));
}

// QFile::exists follows a link and gives false when its target is missing, so that test alone
// would call this name free. The link itself has to count as taken.
void TestFileHostLib::unusedFileNameTakesADanglingLink()
{
    const QString link = m_dir->filePath(QStringLiteral("made.doc"));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere.doc")), link));
    QCOMPARE(Oxal_UnusedFileName(link), m_dir->filePath(QStringLiteral("made_2.doc")));
}

void TestFileHostLib::streamText()
{
    // The buffer is handed over without being opened, so both helpers must cope with a closed
    // device. The Greek text also checks that the bytes written are read back in the same
    // encoding.
    QBuffer stream;
    Oxal_StrToStream(QStringLiteral("Αθήνα, πολύ μεγάλο κείμενο"), stream);
    QCOMPARE(Oxal_StreamToStr(stream), QStringLiteral("Αθήνα, πολύ μεγάλο κείμενο"));
    // A shorter text replaces a longer one whole, without its old tail.
    Oxal_StrToStream(QStringLiteral("Πάτρα"), stream);
    QCOMPARE(Oxal_StreamToStr(stream), QStringLiteral("Πάτρα"));
    // Now the caller opens the stream. After the write it must still be open and stand at position
    // 0, so that readAll returns the whole text.
    QVERIFY(stream.open(QIODevice::ReadWrite));
    Oxal_StrToStream(QStringLiteral("abc"), stream);
    QCOMPARE(stream.pos(), 0);
    QCOMPARE(stream.readAll(), QByteArray("abc"));
}

void TestFileHostLib::computerName()
{
    QCOMPARE(Oxal_GetComputerName(), QSysInfo::machineHostName());
}

void TestFileHostLib::localIPs()
{
    const QString joined = Oxal_GetLocalIPs(QStringLiteral(", "));
    // Splitting an empty string gives a list with one empty entry, which would fail as an address.
    // A machine with no suitable address must pass with an empty list.
    const QStringList addresses = joined.isEmpty() ? QStringList() : joined.split(QStringLiteral(", "));
    for (const QString &address : addresses) {
        const QHostAddress parsed(address);
        QCOMPARE(parsed.protocol(), QAbstractSocket::IPv4Protocol);
        QVERIFY2(!parsed.isLoopback(), qPrintable(address));
    }
    // Asking again with another separator shows that it is used as given and only between
    // addresses, with none at the end.
    QCOMPARE(Oxal_GetLocalIPs(QStringLiteral("|")), addresses.join(QLatin1Char('|')));
}

void TestFileHostLib::documentsFolder()
{
    const QString folder = Oxal_GetDocumentsFolder();
    QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(!folder.endsWith(QLatin1Char('/')));
}

void TestFileHostLib::fileVersion()
{
    // The version reported for the running program is the one set on QCoreApplication, so a known
    // value goes in first. Its four parts are all different, which would reveal a swapped order.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.78.2.117"));
    // Starting values that differ from every expected part. Later major is set to 9 again, to show
    // that a failed call leaves it alone.
    quint16 major = 9, minor = 9, release = 9, build = 9;
    QVERIFY(Oxal_GetFileVersion(QCoreApplication::applicationFilePath(), major, minor, release, build));
    QCOMPARE((QList<int>{major, minor, release, build}), (QList<int>{4, 78, 2, 117}));
    QCOMPARE(Oxal_GetFileVersionStr(QCoreApplication::applicationFilePath()), QStringLiteral("4.78.2.117"));
    const QString other = write(QStringLiteral("other.exe"), "MZ");
    major = 9;
    QVERIFY(!Oxal_GetFileVersion(other, major, minor, release, build));
    QCOMPARE(major, quint16(9));
    // The text form has no way to report failure, so a file without a version reads as four zeros.
    QCOMPARE(Oxal_GetFileVersionStr(other), QStringLiteral("0.0.0.0"));
}

void TestFileHostLib::windowsVersionCode_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("nt");
    QTest::addColumn<int>("code");
    // There is no single formula: 3.51 gives 3 * 1000 + 51 = 3051, while 5.1 gives 5 * 1000 + 1 *
    // 10 = 5010.
    QTest::newRow("3.51") << 3 << 51 << true << 3051;
    QTest::newRow("95") << 4 << 0 << false << 3950;
    QTest::newRow("98") << 4 << 10 << false << 3980;
    QTest::newRow("ME") << 4 << 90 << false << 3990;
    // The same 4.5 appears twice to show that the nt flag decides: with it any other 4.x is 4000,
    // without it the version is unknown and gives -1.
    QTest::newRow("NT 4 other") << 4 << 5 << true << 4000;
    QTest::newRow("4 other, not NT") << 4 << 5 << false << -1;
    QTest::newRow("2000") << 5 << 0 << true << 5000;
    QTest::newRow("XP") << 5 << 1 << true << 5010;
    QTest::newRow("Vista") << 6 << 0 << true << 6000;
    QTest::newRow("7") << 6 << 1 << true << 6010;
    QTest::newRow("8 and later") << 6 << 2 << true << -1;
    QTest::newRow("10") << 10 << 0 << true << -1;
}

void TestFileHostLib::windowsVersionCode()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, nt);
    QFETCH(int, code);
    QCOMPARE(Oxal_WindowsVersionCodeOf(major, minor, nt), code);
    // Takes nothing from the row, so the same -1 is expected each time.
    QCOMPARE(Oxal_WindowsVersionCode(), -1);
}

QTEST_GUILESS_MAIN(TestFileHostLib)
#include "tst_FileHostLib.moc"
