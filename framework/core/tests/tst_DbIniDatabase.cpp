// The settings rows on a real embedded database: read T_DBINI into a dataset,
// change it with the settings routines, write the change log back (new rows
// get their IDs from the table's generator in place of the temporary ones)
// and read the table again.

#include "Oxal_DataSet.h"
#include "Oxal_DataSetImage.h"
#include "Oxal_DbIni.h"
#include "Oxal_FbAttachment.h"
#include "Oxal_FbMetadata.h"
#include "Oxal_FbQuery.h"
#include "Oxal_FbRoot.h"
#include "Oxal_FbScript.h"
#include "Oxal_FbTransaction.h"
#include "Oxal_Field.h"
#include "Oxal_TableImage.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The select takes all columns, so the dataset gets its fields from the table itself, and
// writeBack builds its statements from those fields.
const QString SelectAll = QStringLiteral("select * from T_DBINI order by INI_SECTION, INI_VAR");

QString schemaFile()
{
    // TAVRION_SOURCE_DIR must name the folder that contains schema/001_dbini.sql.
    return QDir(qEnvironmentVariable("TAVRION_SOURCE_DIR")).filePath(QStringLiteral("schema/001_dbini.sql"));
}

// Copies the table into an image within a short transaction, which is committed before the dataset
// is filled; from then on the dataset works without the database. The columns come from the image,
// so the index over them is set up after loading.
void readTable(const TOxalFbAttachment &attachment, TOxalDataSet &ds)
{
    TOxalFbTransaction transaction(attachment);
    const TOxalTableImage image = Oxal_FbQueryImage(transaction, SelectAll);
    transaction.commit();
    QString error;
    QVERIFY2(Oxal_LoadDataSetFromImage(ds, image, &error), qPrintable(error));
    ds.addIndex(QStringLiteral("LOGIC_IDX"), QStringLiteral("INI_SECTION;INI_VAR"));
    ds.setIndexName(QStringLiteral("LOGIC_IDX"));
}

// The new rows' temporary IDs become generator values, in memory first.
void assignRealIds(TOxalFbTransaction &transaction, TOxalDataSet &ds)
{
    for (const TOxalChange &change : ds.changes()) {
        // Modified and deleted rows came from the table and already carry real IDs.
        if (change.kind != TOxalChangeKind::Inserted)
            continue;
        const std::optional<qint64> id = Oxal_FbNextGeneratorValue(transaction, QStringLiteral("GEN_INI_ID"));
        QVERIFY(id.has_value());
        // The log entry keeps a bookmark of its row, which makes that row current for the edit
        // below.
        QVERIFY(ds.gotoBookmark(change.row));
        // Guards against replacing a real ID: the counter starts at -100 and goes down, so
        // temporary IDs are -101 or lower.
        QVERIFY(ds.fieldByName(QStringLiteral("INI_ID")).asInteger() < -100);
        ds.edit();
        ds.fieldByName(QStringLiteral("INI_ID")).setLargeInt(*id);
        QVERIFY(ds.post());
    }
}

// The order matters: real IDs first, then one statement per logged change, then the commit, then
// the clearing of the log. All of it shares one transaction, and a failed check returns before the
// commit.
void writeBack(const TOxalFbAttachment &attachment, TOxalDataSet &ds)
{
    TOxalFbTransaction transaction(attachment);
    assignRealIds(transaction, ds);
    QStringList columns;
    // Columns are listed in field order because the values of a change are bound to the question
    // marks by position.
    for (int i = 0; i < ds.fieldCount(); ++i)
        columns.append(ds.field(i)->name());
    const int idColumn = ds.fieldIndex(QStringLiteral("INI_ID"));
    QStringList assignments;
    for (const QString &column : columns)
        assignments.append(column + QStringLiteral(" = ?"));
    // With two columns A and B this would give "insert into T_DBINI (A,B) values (?,?)".
    const QString insert = QStringLiteral("insert into T_DBINI (%1) values (%2)")
                               .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
    const QString update = QStringLiteral("update T_DBINI set %1 where INI_ID = ?").arg(assignments.join(u','));
    // The log is read afresh after assignRealIds, so inserted rows are sent with their generator
    // IDs.
    for (const TOxalChange &change : ds.changes()) {
        switch (change.kind) {
        case TOxalChangeKind::Inserted: Oxal_FbExecute(transaction, insert, change.values); break;
        case TOxalChangeKind::Modified:
            // The original ID is added as the last parameter, for the where clause after the
            // assignments. Exactly one row must be affected; 0 would mean that the ID no longer
            // matches a stored row.
            QCOMPARE(Oxal_FbExecute(transaction, update, change.values + QVariantList{change.originals[idColumn]}), 1);
            break;
        case TOxalChangeKind::Deleted:
            // A deleted row is identified by its original values, with the same demand for one
            // affected row.
            QCOMPARE(Oxal_FbExecute(transaction, QStringLiteral("delete from T_DBINI where INI_ID = ?"),
                                    {change.originals[idColumn]}),
                     1);
            break;
        }
    }
    transaction.commit();
    // Cleared only once the commit is through, so that another write-back would not send the same
    // changes again.
    ds.clearChangeLog();
}

} // namespace

// Both tests work on one database file, and Qt Test runs them in the order declared: the second
// needs the nine rows stored by the first.
class TestDbIniDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip();
    void secondRunUpdatesAndDeletes();

private:
    // Declared before the attachment on purpose-relevant grounds: members are destroyed in reverse
    // order, so the attachment goes before the folder holding its database is removed.
    QTemporaryDir m_folder;
    TOxalFbAttachment m_attachment;
};

void TestDbIniDatabase::initTestCase()
{
    QString error;
    // The root folder is prepared before the database is created in it; if the folder itself is
    // invalid, the preparation is skipped.
    QVERIFY2(m_folder.isValid() && Oxal_FbPrepareRoot(m_folder.path(), &error), qPrintable(error));
    m_attachment = TOxalFbAttachment::create(m_folder.filePath(QStringLiteral("settings.fdb")));
    Oxal_FbRunScript(m_attachment, schemaFile());
    DbIni_UserID = 3;
}

void TestDbIniDatabase::roundTrip()
{
    TOxalDataSet ds;
    readTable(m_attachment, ds);
    QVERIFY(ds.isEmpty());
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_VALUE")).origin(), QStringLiteral("T_DBINI.INI_VALUE"));

    // Set here because this class has no init() to reset it; assignRealIds expects the temporary
    // IDs to start below -100.
    DbIni_NextNegID = -100;
    DbWriteString(ds, QStringLiteral("mail"), QStringLiteral("Host"), QStringLiteral("smtp.γραφείο.gr"));
    DbWriteBool(ds, QStringLiteral("mail"), QStringLiteral("UseTLS"), true);
    QCOMPARE(DbReadDefInteger(ds, QStringLiteral("Coll"), QStringLiteral("Days"), 30), 30);
    QVERIFY(DbWriteStrings(ds, QStringLiteral("Recent"), {"α", "β", "γ", "δ", "ε"}));
    // Two MAIL rows, the COLL/DAYS default written back by the read, and five list lines with
    // their ITEMSCOUNT: 2 + 1 + 6 = 9.
    QCOMPARE(ds.changes().size(), 9);
    writeBack(m_attachment, ds);

    // A new dataset, so the checks see what the database returned and not what was left in memory.
    TOxalDataSet again;
    readTable(m_attachment, again);
    QCOMPARE(again.recordCount(), 9);
    QCOMPARE(DbReadString(again, QStringLiteral("Mail"), QStringLiteral("host"), QString()), QStringLiteral("smtp.γραφείο.gr"));
    QVERIFY(DbReadBool(again, QStringLiteral("MAIL"), QStringLiteral("USETLS"), false));
    QCOMPARE(DbReadInteger(again, QStringLiteral("COLL"), QStringLiteral("DAYS"), 0), 30);
    QVERIFY(again.locate(QStringLiteral("INI_SECTION;INI_VAR"), {QStringLiteral("MAIL"), QStringLiteral("HOST")}));
    QVERIFY(again.fieldByName(QStringLiteral("INI_ID")).asInteger() > 0);
    QCOMPARE(again.fieldByName(QStringLiteral("INI_USER_INS")).asInteger(), 3);
    QCOMPARE(again.fieldByName(QStringLiteral("INI_ATTR")).asInteger(), 0);
    QCOMPARE(again.fieldByName(QStringLiteral("INI_WHEN_LUPD")).asDate(), QDate(1900, 1, 1));
}

void TestDbIniDatabase::secondRunUpdatesAndDeletes()
{
    TOxalDataSet ds;
    readTable(m_attachment, ds);
    // A user other than the 3 of the first run, so that the inserting and updating users can be
    // told apart at the end.
    DbIni_UserID = 4;
    // Going from five lines to two changes ITEMSCOUNT, STR_1 and STR_2 and deletes the other
    // three, so the write-back runs both its update and its delete.
    QVERIFY(DbWriteStrings(ds, QStringLiteral("RECENT"), {"ω", "ψ"}));
    DbWriteString(ds, QStringLiteral("MAIL"), QStringLiteral("HOST"), QStringLiteral("mail.example.gr"));
    DbDeleteKey(ds, QStringLiteral("MAIL"), QStringLiteral("USETLS"));
    writeBack(m_attachment, ds);

    TOxalDataSet again;
    readTable(m_attachment, again);
    // The rows left are MAIL/HOST, COLL/DAYS, ITEMSCOUNT, STR_1 and STR_2.
    QCOMPARE(again.recordCount(), 5); // 9 - STR_3..STR_5 - USETLS
    QStringList recent;
    QVERIFY(DbReadStrings(again, QStringLiteral("RECENT"), recent));
    QCOMPARE(recent, QStringList({"ω", "ψ"}));
    QVERIFY(again.locate(QStringLiteral("INI_SECTION;INI_VAR"), {QStringLiteral("MAIL"), QStringLiteral("HOST")}));
    QCOMPARE(again.fieldByName(QStringLiteral("INI_VALUE")).asString(), QStringLiteral("mail.example.gr"));
    QCOMPARE(again.fieldByName(QStringLiteral("INI_USER_INS")).asInteger(), 3);
    QCOMPARE(again.fieldByName(QStringLiteral("INI_USER_UPD")).asInteger(), 4);
}

QTEST_GUILESS_MAIN(TestDbIniDatabase)
#include "tst_DbIniDatabase.moc"
