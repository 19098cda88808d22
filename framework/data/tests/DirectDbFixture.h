#pragma once

#include <Oxal_DbConnection.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbRoot.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <QTemporaryDir>
#include <QTest>

// A fresh embedded database in a temporary folder, under a Firebird root of
// the test's own, for the direct SQL layer. Call prepare() from
// initTestCase(), before anything touches Firebird.
class TDirectDbFixture
{
public:
    bool prepare(const QStringList &ddl)
    {
        QString error;
        if (!m_folder.isValid() || !Oxal_FbPrepareRoot(m_folder.path(), &error)) {
            qWarning("cannot prepare the Firebird root: %s", qPrintable(error));
            return false;
        }
        TOxalFbAttachment attachment = TOxalFbAttachment::create(path());
        for (const QString &statement : ddl)
            run(attachment, statement);
        return true;
    }

    QString path() const { return m_folder.filePath(QStringLiteral("direct.fdb")); }

    // A connection of the Firebird road to the database, not yet connected.
    void setUp(TOxalDbConnection &connection) const
    {
        connection.setUsedLib(UniDAC);
        connection.setDbFile(path());
    }

    // Runs one statement on an attachment of its own and commits it.
    void run(const QString &sql) const { run(TOxalFbAttachment::attach(path()), sql); }

    TOxalTableImage query(const QString &sql) const
    {
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(path());
        TOxalFbTransaction transaction(attachment);
        return Oxal_FbQueryImage(transaction, sql);
    }

private:
    static void run(const TOxalFbAttachment &attachment, const QString &sql)
    {
        TOxalFbTransaction transaction(attachment);
        Oxal_FbExecute(transaction, sql);
        transaction.commit();
    }

    QTemporaryDir m_folder;
};
