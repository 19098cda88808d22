/*
 * Runs the command-line filler as a separate process on a small template and a JSON dataset, once
 * for each data row, and checks what it leaves behind. A row sets only the second person's age: a
 * fitting one must give exit code 0, no error text and an output file, a wrong one code 1, the
 * exact message and no file. Input and output share one temporary directory, so each run first
 * clears the output of the one before.
 */
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// The command-line filler as a caller sees it: its exit code, its error
// text and the output file it leaves.
class TestFiller : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    static QString filler() { return qEnvironmentVariable("TAVRION_BUILD_DIR") + QStringLiteral("/bin/rtf_fill"); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // The age goes in as raw JSON, so the caller supplies the quotes of a string: 41 stays a
    // number, while "abc" arrives with its quotes. It lands in the second record, which is why the
    // expected errors name row 2.
    static QByteArray data(const QByteArray &age)
    {
        return R"({"datasets": [{"name": "People", "fields": [{"name": "NAME"}, {"name": "AGE", "type": "integer"}],
                   "rows": [["Άννα", 30], ["Βασίλης", )" + age + "]]}]}";
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists(filler()))
            QSKIP("rtf_fill is built with the benchmarks (TAVRION_BUILD_BENCH)");
        QVERIFY(m_dir.isValid());
    }

    void run_data()
    {
        QTest::addColumn<QByteArray>("age");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("fitting data") << QByteArray("41") << 0 << QString();
        QTest::newRow("text for an integer") << QByteArray("\"abc\"") << 1
                                             << QStringLiteral("Dataset People, row 2, field AGE: \"abc\" does not fit its type (integer)");
        QTest::newRow("fraction for an integer") << QByteArray("4.5") << 1
                                                 << QStringLiteral("Dataset People, row 2, field AGE: 4.5 does not fit its type (integer)");
    }

    void run()
    {
        QFETCH(QByteArray, age);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        const QString templateFile = write(QStringLiteral("template.rtf"),
                                           "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "
                                           "\\\\SCAN(People)\\\\\\\\A:NAME\\\\ \\\\A:AGE\\\\\\par \\\\ENDSCAN\\\\}");
        const QString dataFile = write(QStringLiteral("data.json"), data(age));
        const QString output = m_dir.filePath(QStringLiteral("out.rtf"));
        // The data rows share m_dir, so a file left by the fitting row would fail the last check
        // of a row that expects none.
        QFile::remove(output);
        QProcess process;
        process.start(filler(), {templateFile, dataFile, output});
        QVERIFY(process.waitForFinished(60000));
        // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()).trimmed(), error);
        QCOMPARE(QFile::exists(output), error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFiller)
#include "tst_filler.moc"
