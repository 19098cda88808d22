// Memory-table files: what is stored reads back, and a store whose write
// fails half-way (here the process may write only a few bytes) keeps the
// previous file whole.

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MemTableFile.h>

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Defines the fields, opens the table and posts the rows. The memo text carries the row's ID, so
// the last of three rows is known by "Σημείωση 3".
void memFileRows(TOxalDataSet &table, int count)
{
    table.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
    table.addField(QStringLiteral("MEMO"), TOxalFieldType::Memo);
    table.open();
    for (int id = 1; id <= count; ++id) {
        table.append();
        table.fieldByName(QStringLiteral("ID")).setInteger(id);
        table.fieldByName(QStringLiteral("MEMO")).setString(QStringLiteral("Σημείωση %1").arg(id));
        table.post();
    }
}

// Writes of the process beyond `bytes` fail while it lives.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_kept);
        // SIGXFSZ ends the process by default. With it ignored, the write returns an error that
        // the store can report.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_kept;
        // Only the soft limit is lowered; an ordinary process may raise it again up to the hard
        // limit, which the destructor needs.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        // The limit goes back before the signal handler, so at no moment can a small limit meet
        // the default, fatal action.
        setrlimit(RLIMIT_FSIZE, &m_kept);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_kept{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

class TstMemTableFile : public QObject
{
    Q_OBJECT

private slots:
    void storedRowsReadBack()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rows.bin"));
        TOxalDataSet stored;
        memFileRows(stored, 3);
        Oxal_StoreMemTableFile(stored, file);
        // No fields are defined here, so the restore has to take them from the file too.
        TOxalDataSet read;
        Oxal_RestoreMemTableFile(read, file);
        QCOMPARE(read.recordCount(), 3);
        read.last();
        QCOMPARE(read.fieldByName(QStringLiteral("MEMO")).asString(), QStringLiteral("Σημείωση 3"));
    }

    void failedWriteKeepsThePreviousFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rows.bin"));
        TOxalDataSet before;
        memFileRows(before, 2);
        Oxal_StoreMemTableFile(before, file);
        TOxalDataSet after;
        // Five rows against two, so the count read back tells which store the file came from.
        memFileRows(after, 5);
        {
            // The limit holds for the whole process, so the block ends it before the file is read
            // back.
            TFileSizeLimit limit(16);
            QVERIFY_THROWS_EXCEPTION(EOxalMemTableFile, Oxal_StoreMemTableFile(after, file));
        }
        TOxalDataSet read;
        Oxal_RestoreMemTableFile(read, file);
        QCOMPARE(read.recordCount(), 2);
        // A failed store must not leave a partly written file beside the old one either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("rows.bin")});
    }
};

QTEST_MAIN(TstMemTableFile)
#include "tst_MemTableFile.moc"
