#include "Tavrion_DatabaseSetup.h"

#include "Tavrion_DatabaseLocation.h"
#include "Tavrion_EngineCheck.h"
#include "Tavrion_PasswordHash.h"
#include "Tavrion_PasswordStore.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_Schema.h"
#include "Tavrion_SchemaUpgrade.h"
#include "Tavrion_ServerOptions.h"

#include <Oxal_FbAttachment.h>
#include <Oxal_FbError.h>
#include <Oxal_FbMetadata.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbRoot.h>
#include <Oxal_FbScript.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_LangLib.h>
#include <Oxal_PasswordRules.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_TableImage.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>
#include <Oxal_ErrorOut.h>

namespace {

const QString AdminName = QStringLiteral("ADMIN");
constexpr int AdminId = 1;
constexpr int AdminRoleId = 1;

// The catalogue was laid before the role existed. A schema folder of an
// earlier build has no rule for the rows yet: its upgrade gives them.
void giveFullRights(TOxalFbTransaction &transaction, int roleId)
{
    const QString fill = QStringLiteral("PR_FILL_ROLE_SELECTIONS");
    if (Oxal_FbQueryImage(transaction, QStringLiteral("select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?"),
                          {fill}).rows.isEmpty())
        return;
    Oxal_FbExecute(transaction, QStringLiteral("execute procedure %1(?)").arg(fill), {roleId});
}

void addFirstAdministrator(const TOxalFbAttachment &database, const TTavrionServerOptions &options)
{
    const QString hash = Tavrion_HashPassword(Tavrion_LoginText(options.adminPassword));
    if (hash.isEmpty())
        throw std::runtime_error("the first administrator's password could not be hashed");
    TOxalFbTransaction transaction(database);
    Oxal_FbExecute(transaction, QStringLiteral(
        "insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME, ROLE_USER_INS, ROLE_USER_UPD) values (?, ?, ?, ?, ?)"),
        {AdminRoleId, AdminName, AdminName, AdminId, AdminId});
    giveFullRights(transaction, AdminRoleId);
    Oxal_FbExecute(transaction, QStringLiteral(
        "insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_ACT, USR_CONNECT, "
        "USR_USER_INS, USR_USER_UPD) values (?, ?, ?, ?, ?, '+', '+', ?, ?)"),
        {AdminId, AdminName, AdminName, AdminRoleId, Tavrion_LoginText(AdminName), AdminId, AdminId});
    Tavrion_StorePasswordHash(transaction, AdminId, hash);
    Oxal_FbExecute(transaction, QStringLiteral("set generator GEN_USER_ID to %1").arg(AdminId));
    Oxal_FbExecute(transaction, QStringLiteral("set generator GEN_ROL_ID to %1").arg(AdminRoleId));
    const QString version = Tavrion_SchemaVersion(options.schemaFolder);
    Oxal_FbExecute(transaction, QStringLiteral("insert into T_DBVERSION (DBV_SCHEMA, DBV_DATA) values (?, ?)"),
                   {version, version});
    transaction.commit();
}

void createDatabase(const TTavrionServerOptions &options)
{
    TOxalFbAttachment database = TOxalFbAttachment::create(options.database, 8192, options.owner, options.forcedWrites);
    for (const TTavrionSchemaScript &script : Tavrion_SchemaScripts(options.schemaFolder))
        Oxal_FbRunScript(database, script.path);
    addFirstAdministrator(database, options);
    database.detach();
}

// A Firebird server checks the clients' user and password against its own
// security database; the embedded engine needs no such user.
void setUpClientUser(const TOxalFbAttachment &database, const TTavrionServerOptions &options)
{
    TOxalFbTransaction transaction(database);
    Oxal_FbExecute(transaction, QStringLiteral("create or alter user %1 password %2")
                                    .arg(Oxal_FbQuoteIdentifier(options.clientUser.toUpper()),
                                         Oxal_SqlStringLiteral(options.clientPassword)));
    transaction.commit();
}

void removeStaleNodes(const TOxalFbAttachment &database)
{
    TOxalFbTransaction transaction(database);
    Oxal_FbExecute(transaction, QStringLiteral("delete from T_LOGINS"));
    Oxal_FbExecute(transaction, QStringLiteral("delete from T_LOCK_RECS"));
    transaction.commit();
}

} // namespace

TOxalFbAttachment Tavrion_AttachForRequest(const QString &database, const TOxalFbLogin &login)
{
    try {
        return TOxalFbAttachment::attach(database, login);
    } catch (const EOxalFbError &error) {
        const QString &why = error.isLoginRefused() ? TavrionDatabaseRefusesLogin : TavrionDatabaseOutOfReach;
        throw ETavrionRequestError(QStringLiteral("%1: %2").arg(why, error.message()));
    }
}

QString Tavrion_LoginText(const QString &text)
{
    return Uni_UpperCase(text);
}

bool Tavrion_PrepareEngine(const TTavrionServerOptions &options, QString *error)
{
    const QString parent = options.firebirdRootParent.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                               : options.firebirdRootParent;
    return Oxal_FbPrepareRoot(parent, error);
}

bool Tavrion_PrepareDatabase(const TTavrionServerOptions &options, QString *error)
{
    const TTavrionDatabaseLocation location = TTavrionDatabaseLocation::parse(options.database);
    const bool missing = location.isEmbedded() && !QFileInfo::exists(location.file);
    if (missing && options.adminPassword.isEmpty())
        return Oxal_Fail(error, QStringLiteral("creating the database %1 needs the first administrator's password in "
                                          "TAVRION_ADMIN_PASSWORD").arg(options.database));
    if (missing && !Oxal_PasswordLengthFits(options.adminPassword))
        return Oxal_Fail(error, QStringLiteral("the first administrator's password in TAVRION_ADMIN_PASSWORD needs "
                                          "%1 to %2 characters, as the login dialog takes")
                                    .arg(Oxal_PasswordMinLength).arg(Oxal_PasswordMaxLength));
    try {
        if (missing)
            createDatabase(options);
    } catch (const std::exception &e) {
        QFile::remove(location.file); // a half-made database would pass for a whole one at the next start
        return Oxal_Fail(error, QString::fromUtf8(e.what()));
    }
    try {
        const TOxalFbAttachment database = TOxalFbAttachment::attach(options.database, options.owner);
        Tavrion_CheckNativeFunctionsRefused(database);
        if (!location.isEmbedded())
            setUpClientUser(database, options);
        Tavrion_UpgradeSchema(database, Tavrion_SchemaScripts(options.schemaFolder));
        removeStaleNodes(database);
    } catch (const EOxalFbError &e) {
        return Oxal_Fail(error, e.message());
    } catch (const std::exception &e) {
        return Oxal_Fail(error, QString::fromUtf8(e.what()));
    }
    return true;
}
