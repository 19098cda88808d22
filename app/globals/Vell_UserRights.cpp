/*
 * Turns the rows read for the logged-in user into rights held in memory. The SQL builders only
 * return text; another caller runs it and hands the resulting datasets back. The Take functions
 * copy restriction texts into TVell_CurrUserRights, from which Vell_Calc_CurrUser_StdFields works
 * out the field rights, so they must run first. Vell_Fill_PermT merges the role's and the user's
 * rights, and Vell_MaxRecs_FromRights reads its limits from that merged table.
 */
#include "Vell_UserRights.h"

#include "Vell_FieldRestrictions.h"

#include "Oxal_ApplLib.h"
#include "Oxal_DataSet.h"
#include "Oxal_DbIni.h"
#include "Oxal_Field.h"
#include "Oxal_LangLib.h"

namespace {

QString text(const TOxalDataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name)).asString();
}

int number(const TOxalDataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name)).asInteger();
}

// An empty text gives one empty line, not an empty list.
QStringList linesOf(const QString &text)
{
    return text.split(u'\n');
}

// Walks the whole table and so leaves its cursor at the end. Only the value 1 grants a right; any
// other number counts as refused.
QList<TStandardFieldObject> fieldsOfTable(TOxalDataSet &t, const QString &table)
{
    QList<TStandardFieldObject> fields;
    for (t.first(); !t.eof(); t.next()) {
        if (text(t, "FLD_TABLE") == table)
            fields.append({text(t, "FLD_NAME"), number(t, "FLD_RESTR_SHOW") == 1, number(t, "FLD_RESTR_EDIT") == 1});
    }
    return fields;
}

} // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to this source.
const QList<int> Vell_MaxRecsSelections = {120001, 120002, 120003, 120004, 120101,
                                           120102, 120202, 120203, 120204, 120205};

QString Vell_UserRowSql(int userId)
{
    return QStringLiteral("select USR_NAME,USR_DIAKR,USR_ROLE,USR_GROUP,USR_RESTRICTED,"
                          "USR_DEFFLDS_RESTRICTED,USR_ENTYPES_RESTRICTED from V_OWN_USER where USR_ID=%1").arg(userId);
}

QString Vell_RoleRightsSql(int roleId)
{
    return QStringLiteral("select * from T_ROLE_SELECTIONS join T_SELECTIONS on RSE_SEL_ID=SEL_ID\n"
                          "where rse_role_id=%1").arg(roleId);
}

QString Vell_UserRightsSql(int userId)
{
    return QStringLiteral("select * from T_USER_SELECTIONS where use_user_id=%1").arg(userId);
}

QString Vell_RoleRestrictionsSql(int roleId)
{
    return QStringLiteral("select ROLE_RESTRICTED,ROLE_DEFFLDS_RESTRICTED,ROLE_ENTYPES_RESTRICTED from T_ROLES "
                          "where ROLE_ID=%1").arg(roleId);
}

// A row whose IEMAILDET_HIDDEN is null is not counted, because in SQL null <> 1 is not true.
QString Vell_UnreadIEmailsSql(int userId)
{
    return QStringLiteral("select count(IEMAILDET_ID) from T_INTEMAILS_DET join T_INTERNAL_EMAILS on "
                          "IEMAIL_ID=IEMAILDET_IEMAIL where (IEMAILDET_USER=%1) and (IEMAILDET_WHEN_READEN is null) "
                          "and (IEMAIL_SENT=1) and (IEMAILDET_HIDDEN<>1)").arg(userId);
}

void Vell_Take_UserRow(const TOxalDataSet &row, TOxal_UserInfo &user, TVell_CurrUserRights &rights)
{
    user.User_Name = text(row, "USR_NAME");
    user.User_Diakr = Uni_UpperCase(text(row, "USR_DIAKR"));
    user.User_Role = number(row, "USR_ROLE");
    user.User_DeptID = number(row, "USR_GROUP");
    rights.User_Restriction_ForUsrDefFields = text(row, "USR_RESTRICTED");
    rights.User_Restriction_ForStdFields = text(row, "USR_DEFFLDS_RESTRICTED");
    rights.User_Restriction_EnTypes = text(row, "USR_ENTYPES_RESTRICTED");
}

void Vell_Take_RoleRestrictions(const TOxalDataSet &row, TVell_CurrUserRights &rights)
{
    rights.Role_Restriction_ForUsrDefFields = text(row, "ROLE_RESTRICTED");
    rights.Role_Restriction_ForStdFields = text(row, "ROLE_DEFFLDS_RESTRICTED");
    rights.Role_Restriction_EnTypes = text(row, "ROLE_ENTYPES_RESTRICTED");
}

// Works in two passes: the role's rows are copied over wholesale, then the user's rows overwrite
// the values of those that match by SEL_ID.
void Vell_Fill_PermT(TOxalDataSet &PermT, const TOxalDataSet &roleRights, const TOxalDataSet &userRights)
{
    static const char *const roleColumns[] = {"RSE_SEL_ID", "RSE_I_QUERY", "RSE_I_INSERT", "RSE_I_UPDATE",
                                              "RSE_I_DELETE", "SEL_DESCR"};
    static const char *const userColumns[] = {"USE_SEL_ID", "USE_I_QUERY", "USE_I_INSERT", "USE_I_UPDATE",
                                              "USE_I_DELETE"};
    // Column positions are looked up by name once, so that the row loops can read by index.
    QList<int> source;
    for (const char *name : roleColumns)
        source.append(roleRights.fieldByName(QString::fromLatin1(name)).index());
    QList<QList<QVariant>> rows;
    for (int position = 0; position < roleRights.recordCount(); ++position) {
        QList<QVariant> values;
        for (int column : source)
            values.append(roleRights.valueAt(position, column));
        rows.append(values);
    }
    PermT.emptyTable();
    // The six values go into PermT's columns 0 to 5, so the order of roleColumns must match the
    // order of PermT's columns.
    PermT.appendStoredRows(rows, {0, 1, 2, 3, 4, 5});

    QList<int> user;
    for (const char *name : userColumns)
        user.append(userRights.fieldByName(QString::fromLatin1(name)).index());
    for (int position = 0; position < userRights.recordCount(); ++position) {
        if (!PermT.locate(QStringLiteral("SEL_ID"), userRights.valueAt(position, user[0])))
            continue;
        PermT.edit();
        // Columns 1 to 4 are the query, insert, update and delete values; SEL_ID and the
        // description stay as the role's row gave them.
        for (int i = 1; i < 5; ++i)
            PermT.field(i)->setValue(userRights.valueAt(position, user[i]));
        PermT.post();
    }
}

void Vell_Calc_CurrUser_StdFields(TVell_CurrUserRights &rights, int role, TOxalDataSet &DbIniT)
{
    // 3 stands for show and edit together, 1 for show only.
    const int defaultBits = role == 1 || role == -2 ? 3 : 1;
    QStringList baseList;
    DbReadStrings(DbIniT, QStringLiteral("STD_FLD_RESTRICT_LIST"), baseList);
    const QStringList userLines = linesOf(rights.User_Restriction_ForStdFields);
    const QStringList roleLines = linesOf(rights.Role_Restriction_ForStdFields);

    TOxalDataSet work;
    Vell_Define_StdFldRestrTable(work);
    // FLD_ROLERESTR receives the role's lines alone, while FLD_RESTR receives the role's and then
    // the user's. The last two calls must keep this order, or the role would override the user.
    Vell_StdFldRestr_FromStrings(work, QStringLiteral("FLD_ROLERESTR"), baseList, defaultBits, true, roleLines);
    Vell_StdFldRestr_FromStrings(work, QStringLiteral("FLD_RESTR"), baseList, defaultBits, false, roleLines);
    Vell_StdFldRestr_FromStrings(work, QStringLiteral("FLD_RESTR"), baseList, -1, false, userLines);

    rights.CurrUser_Std_YpFields = fieldsOfTable(work, QStringLiteral("CASE"));
    rights.CurrUser_Std_CustFields = fieldsOfTable(work, QStringLiteral("CUST"));
}

// With USE_I_QUERY 500 and USE_I_INSERT 100 on the row of 120001, a local workstation gets 500 and
// a remote one 100. Despite the USE_ prefix, the value is the role's unless the user's own row
// replaced it.
QMap<int, int> Vell_MaxRecs_FromRights(const TOxalDataSet &PermT, bool isRemote)
{
    const QString column = isRemote ? QStringLiteral("USE_I_INSERT") : QStringLiteral("USE_I_QUERY");
    QMap<int, int> limits;
    for (int selection : Vell_MaxRecsSelections) {
        const QVariant value = PermT.lookup(QStringLiteral("SEL_ID"), {selection}, column);
        // A selection without a row is left out instead of entered as 0, so the caller can tell
        // "no limit row" from a limit of zero.
        if (value.isValid())
            limits.insert(selection, value.toInt());
    }
    return limits;
}
