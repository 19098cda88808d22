/*
 * Reads the database's recorded version once, then runs the scripts with higher numbers in the
 * order of the list. The list must be ascending, since each script overwrites the recorded version
 * with its own number. With 20 recorded and scripts 10, 20, 30 and 40, it runs 30 and 40; if 40
 * fails, 30 stays recorded and the next call starts at 40.
 */
#include "Tavrion_SchemaUpgrade.h"

#include "Tavrion_Schema.h"

#include <Oxal_FbError.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbScript.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

int recordedNumber(const TOxalFbAttachment &database)
{
    TOxalFbTransaction transaction(database);
    TOxalFbStatement query(transaction, QStringLiteral("select max(DBV_SCHEMA) from T_DBVERSION"));
    query.execute();
    QList<QVariant> row;
    // max() over an empty table still yields a row, holding NULL; its text is empty, so the number
    // is -1 and the upgrade stops here.
    const QString version = query.fetch(row) ? row.at(0).toString() : QString();
    const int number = Tavrion_SchemaNumber(version);
    if (number < 0)
        throw std::runtime_error(QStringLiteral("the database records no schema version this server knows (\"%1\")")
                                     .arg(version).toStdString());
    return number;
}

QString scriptText(const TTavrionSchemaScript &script)
{
    QFile file(script.path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(script.path).toStdString());
    return QString::fromUtf8(file.readAll());
}

void applyScript(const TOxalFbAttachment &database, const TTavrionSchemaScript &script)
{
    const QString name = QFileInfo(script.path).fileName();
    TOxalFbTransaction transaction(database);
    int line = 0;
    try {
        for (const TOxalFbScriptStatement &statement : Oxal_FbSplitScript(scriptText(script))) {
            // Kept outside the try block for the error message; a failure of the version update or
            // the commit is reported with the line of the script's last statement.
            line = statement.line;
            Oxal_FbExecute(transaction, statement.sql);
        }
        Oxal_FbExecute(transaction, QStringLiteral("update T_DBVERSION set DBV_SCHEMA = ?, DBV_WHEN_UPD = current_timestamp"),
                       {Tavrion_SchemaVersionOf(script.number)});
        transaction.commit();
    } catch (const EOxalFbError &error) {
        // Leaving by this throw skips the commit, so the transaction rolls back. An unreadable
        // file's error is not caught here and keeps its own text.
        throw std::runtime_error(QStringLiteral("upgrading the database failed in %1, line %2: %3")
                                     .arg(name).arg(line).arg(error.message()).toStdString());
    }
}

} // namespace

void Tavrion_UpgradeSchema(const TOxalFbAttachment &database, const QList<TTavrionSchemaScript> &scripts)
{
    const int recorded = recordedNumber(database);
    for (const TTavrionSchemaScript &script : scripts)
        if (script.number > recorded)
            applyScript(database, script);
}
