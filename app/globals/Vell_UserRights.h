#pragma once

#include <QList>
#include <QMap>
#include <QString>

class TOxalDataSet;
struct TOxal_UserInfo;

// The logged-in user's rights on one standard field of cases or customers.
struct TStandardFieldObject
{
    QString fld;
    bool permit_show = false;
    bool permit_edit = false;
};

// What the rights step knows of the logged-in user besides PermT: the
// restriction texts of the user and of the role, and the resulting rights on
// the standard fields.
struct TVell_CurrUserRights
{
    QString User_Restriction_ForStdFields;
    QString User_Restriction_EnTypes;
    QString User_Restriction_ForUsrDefFields;
    QString Role_Restriction_ForStdFields;
    QString Role_Restriction_EnTypes;
    QString Role_Restriction_ForUsrDefFields;
    QList<TStandardFieldObject> CurrUser_Std_YpFields;
    QList<TStandardFieldObject> CurrUser_Std_CustFields;
};

// The selects of the rights step, for the user's and the role's IDs.
QString Vell_UserRowSql(int userId);
QString Vell_RoleRightsSql(int roleId);
QString Vell_UserRightsSql(int userId);
QString Vell_RoleRestrictionsSql(int roleId);
QString Vell_UnreadIEmailsSql(int userId);

// Takes the user's row (the first row of Vell_UserRowSql's select). The
// database keeps only a hash of the password: the user's password stays the
// one the login sent, for the change-password check and a silent re-login,
// and the hash is not read.
void Vell_Take_UserRow(const TOxalDataSet &userRow, TOxal_UserInfo &user, TVell_CurrUserRights &rights);
// Takes the role's restriction texts (the first row of Vell_RoleRestrictionsSql's).
void Vell_Take_RoleRestrictions(const TOxalDataSet &roleRow, TVell_CurrUserRights &rights);

// Rebuilds PermT: one row per selection the role holds, with the role's four
// values, overwritten by the user's own row for that selection. A user row
// for a selection the role lacks grants nothing.
void Vell_Fill_PermT(TOxalDataSet &PermT, const TOxalDataSet &roleRights, const TOxalDataSet &userRights);

// The rights on the standard case ("CASE") and customer ("CUST") fields: the
// restrictable fields of the settings list "STD_FLD_RESTRICT_LIST" in DbIniT,
// shown and editable by default for the administrator roles 1 and -2, shown
// only for the others, then the role's lines, then the user's.
void Vell_Calc_CurrUser_StdFields(TVell_CurrUserRights &rights, int role, TOxalDataSet &DbIniT);

// Row limits from the rights: selection ID -> limit, for each of the limit
// selections (120001 ... 120205) that PermT holds; a remote workstation takes
// USE_I_INSERT, a local one USE_I_QUERY. Selections without a row are absent.
QMap<int, int> Vell_MaxRecs_FromRights(const TOxalDataSet &PermT, bool isRemote);
// The limit selections in the order of the limits they carry.
extern const QList<int> Vell_MaxRecsSelections;
