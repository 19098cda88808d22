#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

class TOxalFbAttachment;

// The SQL role that carries one user's privileges on the client attachments.
QString Tavrion_ClientRole(qint64 userId);

// The two full-rights roles, 1 and -2, hold every right.
inline bool Tavrion_IsFullRightsRole(int roleId)
{
    return roleId == 1 || roleId == -2;
}

// Keeps each user's SQL role granted exactly what his rights allow: on each
// table what T_TABLE_RIGHTS and his folded rights give (role rows, replaced
// by the user's own row where he has one; a value of 1 grants, a function's
// query value of 1 grants all four), and what
// every statement needs besides (the generators, procedures and functions).
// The full-rights roles 1 and -2 get every table but the server's own.
// Shared by all connections of one server.
class TTavrionTableGrants
{
public:
    explicit TTavrionTableGrants(const QString &clientUser);

    // Brings the role of `userId` up to the rights as they stood at
    // `version`, unless that was done already; on the owner attachment.
    void ensure(const TOxalFbAttachment &owner, qint64 userId, qint64 version);
    // Brings the role of every user who may log in up to the current rights,
    // ahead of their first statements: a grant costs little while few
    // attachments are open, and much under many (each one hears of it).
    void ensureForEveryone(const TOxalFbAttachment &owner);

private:
    QMutex m_mutex;
    QString m_clientUser;
    QHash<qint64, qint64> m_syncedVersions;
};
