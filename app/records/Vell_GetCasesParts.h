#pragma once

#include <Oxal_Types.h>

#include <QStringList>

#include <array>

class TOxalStrings;

struct TDatePair {
    TDateTime DateFrom = 0;
    TDateTime DateUpTo = 0;
};

struct TDatePairPlus {
    bool DateOn = false;
    TDateTime DateFrom = 0;
    TDateTime DateUpTo = 0;
};

// The case search's conditions on the case's actions: kinds of action that
// must exist and kinds that must not, each within a date range. The lines
// rely on the where holder's rules for "#" lines to form their sub-selects.
class TGet_ZephCases_ByEnerg
{
public:
    // Lent by the caller for one search (item objects are action-type IDs);
    // the caller clears both and the two flags after the statement is made.
    TOxalStrings *FEnCategListIncl = nullptr;
    TOxalStrings *FEnCategListExcl = nullptr;
    bool FListInclon = false;
    bool FListExclOn = false;
    // 0 none, 1 EN_DATE, 2 UPD_DATE, 3 EN_WHEN_LUPD.
    int FDateKindIncl = 0;
    int FDateKindExcl = 0;
    // 1 actions of other kinds may exist too; 2 none of another kind may.
    int FYpen_ExistWay = 1;
    // 1 none of the listed kinds may exist; 2 at least one must be missing.
    int FYpen_NoExistWay = 1;
    QStringList FReasonRootTreeCodes_Rest;
    QStringList FReasonRootTreeCodes_Econom;
    QStringList FReasonRootTreeCodes_RelFiles;
    QStringList FExcludeRootTreeCodes_Rest;
    QStringList FExcludeRootTreeCodes_Econom;
    QStringList FExcludeRootTreeCodes_RelFiles;
    QStringList SQLCode;
    QStringList EnergR;
    QStringList EcoR;
    QStringList RelR;
    TDatePair FDateIncl;
    TDatePair FDateExcl;

    void Create_SQL();

private:
    // The root codes of each action table, in the order T_ENERG, T_ECONOM,
    // T_RELFILES.
    using TableCodes = std::array<const QStringList *, 3>;
    TableCodes reasonCodes() const;
    TableCodes excludeCodes() const;
    void addInclusion();
    void addOnlyListedKinds(const QString &dates);
    void addExclusion();
    void addEachListedKindMissing(const QString &dates);
};

// Creditor tables that the collateral and activity criteria read.
struct TFENMARKEKKCollInfo {
    bool Leco_CollateralType_on = false;
    bool actv_comment_on = false;
    bool actv_date_on = false;
    QString leco_CollateralType; // values separated by "|"
    QString actv_Comment;        // values separated by "|"
    TDateTime actv_DateFrom = 0;
    TDateTime actv_DateUpTo = 0;
};

// The case search's conditions on collection assignments, case ratings and
// one creditor's collateral and activity tables.
class TGet_ZephCases_ByColl
{
public:
    bool FAnathesiFindOn = false;
    int FAnathesiUserID = 0;
    TDateTime FtargetDate = 0;
    TDatePairPlus FAnathesiFrom;
    TDatePairPlus FAnathesiUpto;
    int FFindAnathesiWay = 1; // 1 by target date, 2 by assignment dates
    bool FCaseRateFindOn = false;
    int FCaseRateUserID = 0;
    QString FRateCodesStr; // "|A|,|B|"
    int FFindCaseRateWay = 0; // 0 whoever rated, 1 the assigner, 2 the handler
    QStringList SQLCode;
    TFENMARKEKKCollInfo FENMARKEKK_Info;

    void Create_SQL();

private:
    void addAssignmentByTargetDate();
    void addAssignmentByDates();
    void addRating();
    void addCollateral();
    void addActivity();
};
