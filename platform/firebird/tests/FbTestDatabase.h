#pragma once

#include "Oxal_FbAttachment.h"
#include "Oxal_FbQuery.h"
#include "Oxal_FbRoot.h"
#include "Oxal_FbTransaction.h"

#include <QTemporaryDir>
#include <QTest>

// A fresh embedded database in a temporary folder, under our own Firebird
// root. Call prepare() from initTestCase(), before anything touches Firebird.
class TFbTestDatabase
{
public:
    bool prepare()
    {
        QString error;
        if (!m_folder.isValid() || !Oxal_FbPrepareRoot(m_folder.path(), &error)) {
            qWarning("cannot prepare the Firebird root: %s", qPrintable(error));
            return false;
        }
        return true;
    }

    QString folder() const { return m_folder.path(); }
    QString path(const QString &name = QStringLiteral("test.fdb")) const { return m_folder.filePath(name); }

    TOxalFbAttachment create(const QString &name = QStringLiteral("test.fdb"))
    {
        QFile::remove(path(name));
        return TOxalFbAttachment::create(path(name));
    }

    // Runs one statement of its own and commits it.
    static void run(const TOxalFbAttachment &attachment, const QString &sql, const QList<QVariant> &parameters = {})
    {
        TOxalFbTransaction transaction(attachment);
        Oxal_FbExecute(transaction, sql, parameters);
        transaction.commit();
    }

private:
    QTemporaryDir m_folder;
};
