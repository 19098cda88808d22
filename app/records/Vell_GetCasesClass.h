#pragma once

#include "Vell_GetCasesParts.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// One criterion of the case search.
struct TCaseCriterio {
    QString FldName;   // upper-cased; empty for a user-defined field
    int UsrDefID = -1; // the user-defined field's ID; -1 for a named one
    QVariant V1;
    QVariant V2;
    int Kind = 0; // the variant of a person or handler criterion
};

// Turns case criteria into one statement selecting the matching YP_IDs,
// with only the joins the criteria need and the user's case restriction,
// for the server to keep as a set of cases. The complex and the quick case
// search and the person print share the one builder (Vell_ZephCases()).
// Every value goes into the statement through the shared quoting and
// pattern helpers or rebuilt from a number, since it travels as text.
//
// Use: ZeroAll; Add_Crit or Add_CritWithID per criterion; set CAEN_Info and
// CACOLL_Info; Make_Query; read C_Query; clear CAEN_Info's list references
// and their two flags.
class TGet_ZephCases_Class
{
public:
    static constexpr int CritPlaces = 200;

    TGet_ZephCases_Class();
    TGet_ZephCases_Class(const TGet_ZephCases_Class &) = delete;
    TGet_ZephCases_Class &operator=(const TGet_ZephCases_Class &) = delete;

    void Zero_Needs();
    // Leaves the two part objects as they are: each search sets them.
    void ZeroAll();
    // The 200th criterion and every later one are refused with a message.
    void Add_Crit(const QString &AFldName, const QVariant &AVal1, int AKind, const QVariant &AVal2);
    void Add_CritWithID(int aid, const QVariant &AVal1, int AKind, const QVariant &AVal2);
    void Make_Query();
    // The statement, its lines joined by line breaks.
    QString QueryText() const { return C_Query.join(u'\n'); }

    bool FCriterio_Dept = false;
    bool FNeed_User = false;
    bool FNeed_Cust = false;
    bool FNeed_Cust_Status = false;
    bool FNeed_Cust_Epag = false;
    bool FNeed_Cust_Area = false;
    bool FNeed_Anti = false;
    bool FNeed_Anti_Epag = false;
    bool FNeed_Anti_Area = false;
    bool FNeed_Dikast = false;
    bool FNeed_Dikast_Level = false;
    bool FNeed_Dikast_Area = false;
    bool FNeed_Dept = false;
    bool FNeed_BasicCateg = false;
    bool FNeed_AnotherSet = false;

    QStringList C_WhereSQLSH;
    QStringList C_Query;
    QStringList C_JoinSQL;
    std::vector<TCaseCriterio> FCrit;
    int FLastCritUsed = 0;
    TGet_ZephCases_ByEnerg CAEN_Info;
    TGet_ZephCases_ByColl CACOLL_Info;

private:
    bool placeLeft() const;
    void switchOnNeed(const QString &fieldName, const QVariant &value);
    void Derive_Needs();
    void Make_WhereSQL();
    void Make_JoinSQL();
    void addRestriction();
    QString namedCondition(const TCaseCriterio &c) const;
    QString personCondition(const TCaseCriterio &c) const;
    QString categoryCondition(const TCaseCriterio &c) const;
    QString userFieldCondition(const TCaseCriterio &c) const;
    void addUserCategoryJoins();
};

// The one builder of the program.
TGet_ZephCases_Class &Vell_ZephCases();
