/*
 * Runs whole reports from case folders and compares the written file byte by byte with the
 * expected one. Each folder becomes a test row; its data is loaded first, then the report is
 * executed into a temporary folder, and the outcome is checked either as an error or as a
 * document. A failure to load the data and a failure of the run end in the same message, so an
 * expected error can describe either.
 */
#include "EkTestSupport.h"

#include "Ek_BraceBalance.h"
#include "Ek_DataFile.h"
#include "Ek_Exceptions.h"
#include "Ek_RTF.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Runs every case folder under cases/: template.rtf with data.json (optional)
// gives expected.rtf, or fails with the message in expected-error.txt.
// A case with existing.rtf starts with that file at the output's place;
// "existingKept" in data.json says whether a failed run must leave it.
class TestConformance : public QObject {
    Q_OBJECT

private:
    static QString casesFolder()
    {
        return qEnvironmentVariable("TAVRION_SOURCE_DIR") + QStringLiteral("/rtfengine/tests/cases");
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a missing expected file fails the
        // comparison with any output that is not empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void runsCase_data()
    {
        QTest::addColumn<QString>("folder");
        const QDir cases(casesFolder());
        const QStringList names = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Without this check a wrong or unset source folder would go by without a single case
        // being run.
        QVERIFY2(!names.isEmpty(), qPrintable(casesFolder()));
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << cases.filePath(name);
    }
    void runsCase()
    {
        QFETCH(QString, folder);
        // Must stand before the report is created, and lasts until the case ends, so that the
        // results do not depend on the machine's locale.
        EkLocaleScope locale(greekLocale());
        const QDir dir(folder);
        EkDataFile data;
        QString dataError;
        // A case without data.json counts as loaded and runs with empty data.
        const bool loaded = !dir.exists(QStringLiteral("data.json")) || data.load(dir.filePath(QStringLiteral("data.json")), dataError);
        const QJsonObject settings = QJsonDocument::fromJson(read(dir.filePath(QStringLiteral("data.json")))).object();

        QTemporaryDir work;
        const QString output = work.filePath(QStringLiteral("out.rtf"));
        const bool hasExisting = dir.exists(QStringLiteral("existing.rtf"));
        if (hasExisting)
            QVERIFY(QFile::copy(dir.filePath(QStringLiteral("existing.rtf")), output));

        // Data that does not fit its fields stops before the run, as the filler does.
        QString failure = dataError;
        if (loaded) {
            TEkRTF report;
            data.applyTo(report);
            report.SetInFile(dir.filePath(QStringLiteral("template.rtf")));
            report.SetOutFile(output);
            try {
                report.Execute(data.dataSets());
            } catch (const EkException &e) {
                failure = e.message();
            }
            // The report's own message and success flag must agree with the exception that did or
            // did not arrive.
            QCOMPARE(report.LastErrMsg(), failure.isEmpty() ? QStringLiteral("No errors.") : failure);
            QCOMPARE(report.ExecuteSuccessful(), failure.isEmpty());
        }

        if (dir.exists(QStringLiteral("expected-error.txt"))) {
            // Trimmed so that the expected message may end with a line break in its file.
            QCOMPARE(failure, QString::fromUtf8(read(dir.filePath(QStringLiteral("expected-error.txt")))).trimmed());
            const bool kept = hasExisting && settings.value(QLatin1String("existingKept")).toBool();
            // After an error there must be no output file, unless the case had one before and asks
            // for it to be kept.
            QCOMPARE(QFile::exists(output), kept);
            if (kept)
                QCOMPARE(read(output), read(dir.filePath(QStringLiteral("existing.rtf"))));
            return;
        }
        QCOMPARE(failure, QString());
        const QByteArray written = read(output);
        EkBraceBalance balance;
        balance.feed(written.constData(), written.size());
        // Depth 0 means that as many groups were closed as were opened.
        QCOMPARE(balance.depth(), 0);
        const QString expectedFile = dir.filePath(QStringLiteral("expected.rtf"));
        // With this variable set, a new case gets its expected file from the present output. An
        // existing expected file is not overwritten.
        if (qEnvironmentVariableIsSet("TAVRION_WRITE_CASES") && !QFile::exists(expectedFile)) {
            QFile out(expectedFile);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // The file is closed at the end of this block, before the comparison below reads it
            // back.
            out.write(written);
        }
        QCOMPARE(written, read(expectedFile));
    }
};

QTEST_APPLESS_MAIN(TestConformance)
#include "tst_conformance.moc"
