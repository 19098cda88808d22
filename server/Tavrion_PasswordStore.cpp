/*
 * Reads and writes a user's row in T_USER_PASSWORDS within the caller's transaction, which neither
 * function commits.
 */
#include "Tavrion_PasswordStore.h"

#include <Oxal_FbStatement.h>

QString Tavrion_StoredPasswordHash(TOxalFbTransaction &transaction, qint64 userId)
{
    TOxalFbStatement query(transaction, QStringLiteral("select UPW_HASH from T_USER_PASSWORDS where UPW_USER_ID = ?"));
    query.execute({userId});
    QList<QVariant> row;
    // A missing row and a null hash both come back as an empty string.
    return query.fetch(row) ? row.at(0).toString() : QString();
}

void Tavrion_StorePasswordHash(TOxalFbTransaction &transaction, qint64 userId, const QString &hash)
{
    TOxalFbStatement(transaction, QStringLiteral(
        "update or insert into T_USER_PASSWORDS (UPW_USER_ID, UPW_HASH) values (?, ?) matching (UPW_USER_ID)"))
        .execute({userId, hash});
}
