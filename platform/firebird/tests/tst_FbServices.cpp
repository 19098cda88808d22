/*
 * Backs up and restores Firebird databases through the service functions and checks the results by
 * attaching to the restored files. initTestCase fills one source database that the tests only read
 * from, and each test writes its backups and targets under file names of its own. Failures are
 * expected as an EOxalFbError that carries a message and a nonzero code.
 */
#include "FbTestDatabase.h"

#include "Oxal_FbError.h"
#include "Oxal_FbServices.h"
#include "Oxal_TableImage.h"

#include <QFileInfo>

class TstFbServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_database.prepare());
        TOxalFbAttachment attachment = m_database.create();
        TFbTestDatabase::run(attachment, QStringLiteral("create table T (ID integer, NOTE blob sub_type text)"));
        // A blob and Greek letters make the row sensitive to more than a lost record: a restore
        // that garbled text or dropped blob contents would show in the comparison.
        TFbTestDatabase::run(attachment, QStringLiteral("insert into T values (?, ?)"), {7, QStringLiteral("σημείωμα")});
    }

    void backupThenRestoreThenOpen()
    {
        const QString backup = m_database.path(QStringLiteral("test.fbk"));
        Oxal_FbBackup(m_database.path(), backup);
        QVERIFY(QFileInfo(backup).size() > 0);

        const QString restored = m_database.path(QStringLiteral("restored.fdb"));
        Oxal_FbRestore(backup, restored);
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(restored);
        TOxalFbTransaction transaction(attachment);
        const TOxalTableImage rows = Oxal_FbQueryImage(transaction, QStringLiteral("select ID, NOTE from T"));
        QCOMPARE(rows.rows, QList<QList<QVariant>>({{qlonglong(7), QStringLiteral("σημείωμα")}}));
    }

    void restoreOverAnExistingFileNeedsReplace()
    {
        const QString backup = m_database.path(QStringLiteral("replace.fbk"));
        const QString target = m_database.path(QStringLiteral("replace.fdb"));
        Oxal_FbBackup(m_database.path(), backup);
        Oxal_FbRestore(backup, target);
        // The first restore created the target, so this one, in the default mode, must refuse it;
        // only then is Replace tried on the same file.
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, Oxal_FbRestore(backup, target));
        Oxal_FbRestore(backup, target, EOxalFbRestoreMode::Replace);
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(target);
        QVERIFY(attachment.isAttached());
    }

    void failuresCarryFirebirdsText_data()
    {
        QTest::addColumn<bool>("isBackup");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("textPart");
        // Qt Test calls this function after initTestCase, so path() is used only once prepare()
        // has run.
        QTest::newRow("backup of a missing database")
            << true << m_database.path(QStringLiteral("missing.fdb")) << m_database.path(QStringLiteral("m.fbk"))
            << "missing.fdb";
        QTest::newRow("backup into a missing folder")
            << true << m_database.path() << m_database.path(QStringLiteral("no/such/folder/x.fbk")) << "x.fbk";
        QTest::newRow("restore of a missing backup")
            << false << m_database.path(QStringLiteral("missing.fbk")) << m_database.path(QStringLiteral("r.fdb"))
            << "missing.fbk";
        // The source exists but is a database, so the failure comes from its contents and not from
        // a missing file.
        QTest::newRow("restore of a file that is no backup")
            << false << m_database.path() << m_database.path(QStringLiteral("r2.fdb")) << "";
    }

    void failuresCarryFirebirdsText()
    {
        QFETCH(bool, isBackup);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, textPart);
        try {
            if (isBackup)
                Oxal_FbBackup(from, to);
            else
                Oxal_FbRestore(from, to);
            QFAIL("the service succeeded");
        } catch (const EOxalFbError &error) {
            // Both checks print the message, since its text is what shows how the service
            // answered.
            QVERIFY2(error.message().contains(textPart), qPrintable(error.message()));
            QVERIFY2(error.gdsCode() != 0, qPrintable(error.message()));
        }
    }

private:
    TFbTestDatabase m_database;
};

QTEST_GUILESS_MAIN(TstFbServices)
#include "tst_FbServices.moc"
