/*
 * Turns the rights kept in the application's own tables into SQL grants on one role per user.
 * wantedPrivileges() builds the set a user should have from T_USERS, T_TABLE_RIGHTS and the folded
 * selections, grantedPrivileges() reads the set his role has, and syncPrivileges() grants and
 * revokes the difference. ensure() makes the role first, since the grants name it, and then
 * remembers the version it synced. The mutex guards that memory and stays held over the database
 * work.
 */
#include "Tavrion_TableGrants.h"

#include <Oxal_FbAttachment.h>
#include <Oxal_FbMetadata.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <set>
#include <tuple>

namespace {

// The object types and the grantee type of RDB$USER_PRIVILEGES.
constexpr int RelationObject = 0;
constexpr int ProcedureObject = 5;
constexpr int GeneratorObject = 14;
constexpr int FunctionObject = 15;
constexpr int RoleGrantee = 13;

const QString AllTableRights = QStringLiteral("SIUD");
// A function right is stored in its query column alone: allowed, it grants
// every letter on the tables tied to it.
constexpr int FirstFunctionSelection = 100001;

// object type, object name, privilege letter
using Privilege = std::tuple<int, QString, QString>;
using Privileges = std::set<Privilege>;
using Rows = QList<QList<QVariant>>;

Rows rowsOf(TOxalFbTransaction &transaction, const QString &sql, const QList<QVariant> &parameters = {})
{
    return Oxal_FbQueryImage(transaction, sql, parameters).rows;
}

// What T_TABLE_RIGHTS says of one table.
struct TableRule
{
    QString everyone;
    QList<int> selections;
};

QHash<QString, TableRule> tableRules(TOxalFbTransaction &transaction)
{
    QHash<QString, TableRule> rules;
    for (const QList<QVariant> &row :
         rowsOf(transaction, QStringLiteral("select trim(TRG_TABLE), TRG_SEL_ID, trim(TRG_EVERYONE) from T_TABLE_RIGHTS"))) {
        // Several rows of one table gather in one rule: ORDERS with selection 12, and ORDERS with
        // selection 0 and everyone S, give everyone S and selections {12}. A row with neither
        // still makes a rule, which tableLetters() tells apart from a table without rows.
        TableRule &rule = rules[row.at(0).toString().toUpper()];
        rule.everyone += row.at(2).toString().toUpper();
        if (row.at(1).toInt() != 0)
            rule.selections.append(row.at(1).toInt());
    }
    return rules;
}

// The letters each selection grants: the role's row, replaced as a whole by
// the user's own row for that selection; a user row without a role row
// grants nothing. A table selection grants the letter of each value of 1, a
// function (100001 and above) all four when its query value is 1.
QHash<int, QString> foldedRights(TOxalFbTransaction &transaction, qint64 userId, int roleId)
{
    QHash<int, QString> rights;
    // The test on USE_ID chooses the user's row for all four columns at once, so a null in it
    // counts as not granted instead of falling back to the role's value.
    const Rows rows = rowsOf(transaction, QStringLiteral(
        "select r.RSE_SEL_ID, "
        "iif(u.USE_ID is null, r.RSE_I_QUERY, u.USE_I_QUERY), iif(u.USE_ID is null, r.RSE_I_INSERT, u.USE_I_INSERT), "
        "iif(u.USE_ID is null, r.RSE_I_UPDATE, u.USE_I_UPDATE), iif(u.USE_ID is null, r.RSE_I_DELETE, u.USE_I_DELETE) "
        "from T_ROLE_SELECTIONS r left join T_USER_SELECTIONS u on u.USE_USER_ID = ? and u.USE_SEL_ID = r.RSE_SEL_ID "
        "where r.RSE_ROLE_ID = ?"), {userId, roleId});
    for (const QList<QVariant> &row : rows) {
        const int selection = row.at(0).toInt();
        QString &letters = rights[selection];
        if (selection >= FirstFunctionSelection) {
            if (row.at(1).toInt() == 1)
                letters = AllTableRights;
            continue;
        }
        // Letter i belongs to result column i + 1, so both orders must agree: a row 12, 1, 0, 1, 0
        // gives selection 12 the letters SU.
        for (int i = 0; i < AllTableRights.size(); ++i)
            if (row.at(i + 1).toInt() == 1)
                letters += AllTableRights.at(i);
    }
    return rights;
}

QString tableLetters(const TableRule *rule, const QHash<int, QString> &rights, bool fullRights)
{
    if (!rule)
        return fullRights ? AllTableRights : QStringLiteral("S");
    // This test must stay ahead of the full-rights one, or roles 1 and -2 would get these tables
    // too.
    if (rule->selections.isEmpty() && rule->everyone.isEmpty())
        return {}; // the server's own
    if (fullRights)
        return AllTableRights;
    // Letters may repeat here, as everyone S with selection letters SU gives SSU; the set in
    // wantedPrivileges() keeps one of each.
    QString letters = rule->everyone;
    for (int selection : rule->selections)
        letters += rights.value(selection);
    return letters;
}

void addObjects(Privileges &privileges, TOxalFbTransaction &transaction, const QString &sql, int type,
                const QString &letter)
{
    for (const QList<QVariant> &row : rowsOf(transaction, sql))
        privileges.insert({type, row.at(0).toString(), letter});
}

Privileges wantedPrivileges(TOxalFbTransaction &transaction, qint64 userId)
{
    // An unknown user wants nothing, so syncPrivileges() then revokes whatever grantedPrivileges()
    // finds on his role.
    const Rows user = rowsOf(transaction, QStringLiteral("select USR_ROLE from T_USERS where USR_ID = ?"), {userId});
    if (user.isEmpty())
        return {};
    const int roleId = user.at(0).at(0).toInt();
    const bool fullRights = Tavrion_IsFullRightsRole(roleId);
    const QHash<QString, TableRule> rules = tableRules(transaction);
    const QHash<int, QString> rights = foldedRights(transaction, userId, roleId);

    Privileges privileges;
    for (const QList<QVariant> &row : rowsOf(transaction, QStringLiteral(
             "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"))) {
        const QString table = row.at(0).toString();
        const auto rule = rules.constFind(table);
        for (const QChar letter : tableLetters(rule == rules.constEnd() ? nullptr : &*rule, rights, fullRights))
            privileges.insert({RelationObject, table, QString(letter)});
    }
    addObjects(privileges, transaction, QStringLiteral(
        "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        GeneratorObject, QStringLiteral("G"));
    // Routines inside packages are left out here and below, because Firebird grants execute on the
    // package and not on its members.
    addObjects(privileges, transaction, QStringLiteral(
        "select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and RDB$PACKAGE_NAME is null"), ProcedureObject, QStringLiteral("X"));
    addObjects(privileges, transaction, QStringLiteral(
        "select trim(RDB$FUNCTION_NAME) from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and RDB$PACKAGE_NAME is null"), FunctionObject, QStringLiteral("X"));
    return privileges;
}

Privileges grantedPrivileges(TOxalFbTransaction &transaction, const QString &role)
{
    Privileges privileges;
    // Must yield the same tuples as wantedPrivileges(), hence the trims on the padded catalog
    // columns. Grants on single columns are left out, since they would pass for rights on the
    // whole table. Other letters, such as M for role membership, are not read and so not revoked.
    const Rows rows = rowsOf(transaction, QStringLiteral(
        "select trim(RDB$PRIVILEGE), RDB$OBJECT_TYPE, trim(RDB$RELATION_NAME) from RDB$USER_PRIVILEGES "
        "where RDB$USER = ? and RDB$USER_TYPE = ? and RDB$FIELD_NAME is null "
        "and RDB$PRIVILEGE in ('S', 'I', 'U', 'D', 'G', 'X')"), {role, RoleGrantee});
    for (const QList<QVariant> &row : rows)
        privileges.insert({row.at(1).toInt(), row.at(2).toString(), row.at(0).toString()});
    return privileges;
}

QString privilegeClause(const Privilege &privilege)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("S"), QStringLiteral("select")}, {QStringLiteral("I"), QStringLiteral("insert")},
        {QStringLiteral("U"), QStringLiteral("update")}, {QStringLiteral("D"), QStringLiteral("delete")},
        {QStringLiteral("G"), QStringLiteral("usage")}, {QStringLiteral("X"), QStringLiteral("execute")},
    };
    static const QHash<int, QString> kinds = {
        {RelationObject, QStringLiteral("table")}, {ProcedureObject, QStringLiteral("procedure")},
        {GeneratorObject, QStringLiteral("sequence")}, {FunctionObject, QStringLiteral("function")},
    };
    const auto &[type, name, letter] = privilege;
    // All three parts go into one arg() call, so a percent sign in a name is not taken for a
    // placeholder. The clause fits both grant and revoke.
    return QStringLiteral("%1 on %2 %3").arg(words.value(letter), kinds.value(type), Oxal_FbQuoteIdentifier(name));
}

bool exists(TOxalFbTransaction &transaction, const QString &sql, const QList<QVariant> &parameters)
{
    return !rowsOf(transaction, sql, parameters).isEmpty();
}

// The role, and the client user's membership of it, made once; a role is
// known only once it is committed.
void ensureRole(const TOxalFbAttachment &owner, const QString &role, const QString &clientUser)
{
    {
        TOxalFbTransaction transaction(owner);
        if (!exists(transaction, QStringLiteral("select 1 from RDB$ROLES where RDB$ROLE_NAME = ?"), {role}))
            Oxal_FbExecute(transaction, QStringLiteral("create role %1").arg(Oxal_FbQuoteIdentifier(role)));
        transaction.commit();
    }
    TOxalFbTransaction transaction(owner);
    // For a membership the catalog stores privilege M with the role's name in RDB$RELATION_NAME
    // and the member in RDB$USER.
    if (!exists(transaction, QStringLiteral("select 1 from RDB$USER_PRIVILEGES where RDB$USER = ? "
                                            "and RDB$RELATION_NAME = ? and RDB$PRIVILEGE = 'M'"), {clientUser, role}))
        Oxal_FbExecute(transaction, QStringLiteral("grant %1 to %2")
                                        .arg(Oxal_FbQuoteIdentifier(role), Oxal_FbQuoteIdentifier(clientUser)));
    transaction.commit();
}

void syncPrivileges(const TOxalFbAttachment &owner, qint64 userId, const QString &role)
{
    TOxalFbTransaction transaction(owner);
    const Privileges wanted = wantedPrivileges(transaction, userId);
    const Privileges granted = grantedPrivileges(transaction, role);
    const QString grantee = Oxal_FbQuoteIdentifier(role);
    // With S and D granted on ORDERS and S and U wanted, D is revoked, U is granted and S is left
    // alone; equal sets run no grant or revoke.
    for (const Privilege &privilege : granted)
        if (!wanted.count(privilege))
            Oxal_FbExecute(transaction, QStringLiteral("revoke %1 from role %2").arg(privilegeClause(privilege), grantee));
    for (const Privilege &privilege : wanted)
        if (!granted.count(privilege))
            Oxal_FbExecute(transaction, QStringLiteral("grant %1 to role %2").arg(privilegeClause(privilege), grantee));
    transaction.commit();
}

} // namespace

void TTavrionTableGrants::ensureForEveryone(const TOxalFbAttachment &owner)
{
    // The list is read in a block of its own, so that its transaction ends before ensure() opens
    // others. Without the row RV_ID 1 the cross join is empty and no user is synced.
    Rows users;
    {
        TOxalFbTransaction transaction(owner);
        users = rowsOf(transaction, QStringLiteral(
            "select u.USR_ID, v.RV_VERSION from T_USERS u cross join T_RIGHTS_VERSION v "
            "where u.USR_ACT = '+' and u.USR_CONNECT = '+' and v.RV_ID = 1"));
    }
    // m_mutex must not be held here: ensure() locks it for each user, and a QMutex is not
    // recursive.
    for (const QList<QVariant> &user : users)
        ensure(owner, user.at(0).toLongLong(), user.at(1).toLongLong());
}

QString Tavrion_ClientRole(qint64 userId)
{
    return QStringLiteral("TAVRION_U%1").arg(userId);
}

// Upper-cased because the name is later compared with RDB$USER and quoted in the grant, and both
// are case-sensitive.
TTavrionTableGrants::TTavrionTableGrants(const QString &clientUser)
    : m_clientUser(clientUser.toUpper())
{
}

void TTavrionTableGrants::ensure(const TOxalFbAttachment &owner, qint64 userId, qint64 version)
{
    // Held until the end, so two connections of one user do not issue the same grants side by
    // side; the second waits and finds the version recorded.
    QMutexLocker lock(&m_mutex);
    const auto synced = m_syncedVersions.constFind(userId);
    if (synced != m_syncedVersions.constEnd() && *synced == version)
        return;
    const QString role = Tavrion_ClientRole(userId);
    ensureRole(owner, role, m_clientUser);
    syncPrivileges(owner, userId, role);
    // Recorded last: if a step above throws, the next call tries again.
    m_syncedVersions.insert(userId, version);
}
