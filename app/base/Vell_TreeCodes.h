#pragma once

#include <QString>
#include <QStringList>

// Tree codes of the hierarchical catalogues (action types, categories, ledger
// accounts, creditors' action codes): fixed-length texts in which each level
// owns a group of upper-case hexadecimal digits, padded with "0". A node's
// code begins with its ancestors' codes, so "lies under" is a prefix test.
//
// 12-character codes: levels end at characters 2, 5, 8, 10 and 12. The
// 18-character codes of the variable categories are the framework's
// (Oxal_TreeCodeLevels.h).

// The level (1-5) of a 12-character code; 0 for an empty or longer code. A
// code of all zeros counts as level 1.
int Get_TreeCode_Level(const QString &code);
// Levels 1-5 give the first 2, 5, 8, 10 or 12 characters, level 0 an empty
// text; any other level leaves `prefix` unchanged.
void Vell_TreeCodePrefix(const QString &code, int level, QString &prefix);
// The prefix at the code's own level: trailing all-zero groups dropped.
QString Vell_TreeCodeOwnPrefix(const QString &code);
// The next sibling at `level` of a full code; empty, after a message, when the
// level's group is exhausted, and empty for a short code or a bad level.
QString Vell_TreeCodeNext(const QString &code, int level);
// The code with the group of `level` set to the first child ("01", "001").
QString Vell_TreeCodeFirst(const QString &code, int level);
// 2, 5, 8, 10 or 12 characters give level 1 to 5; any other length 0.
int Vell_TreeCodeLevelByLen(const QString &prefix);
bool Vell_TreeCodeIsUnder(const QString &code, const QString &ancestor);
// "010010000000" is shown "01 001 000 00 00".
QString Vell_TreeCodeDisplay(const QString &code);
bool Vell_TreeCodeSameRoot(const QString &code, const QString &other);
QString Vell_TreeCodeParent(const QString &code);
// Levels 1-3: the first 2, 5 or 8 characters, padded with "0"; else empty.
QString Vell_TreeCodeHead(const QString &code, int level);
int Vell_TreeCodeLevelLen(int level, int defaultLength);
// The first Vell_TreeCodeLevelLen(level) characters; empty for a bad level.
QString Get_FirstTreeCodePart_ByLevel(const QString &code, int level);

// The fixed action-type groups of the economic moves: the economic branch,
// the expenses and the fees under it.
inline const QString Vell_EconomicGroupCode = QStringLiteral("040000000000");
inline const QString Vell_ExpensesGroupCode = QStringLiteral("040040000000");
inline const QString Vell_FeesGroupCode = QStringLiteral("040010000000");

// The action table that stores actions of a type, by the first-level group
// of the type's tree code.
struct TVellEnergSubTable
{
    int recordKind;     // 1024, 2048, 4096, or -10000 when none
    QString tableName;  // "T_ENERG", "T_ECONOM", "T_RELFILES" or "NOTFOUND_SUB_ENERG_TABLE"
};
TVellEnergSubTable Vell_GetEnergSubTable(const QString &actionTypeCode);

// The root codes of the fixed action-type groups of the active coding, the
// ledger branches of the cash boxes and of the person kinds' pickers, and
// the constants that lists and checks compare against.
struct TVellEnTypeRoots
{
    QString economic;     // "04", kept in T_ECONOM
    QString relatedFiles; // "08", kept in T_RELFILES
    QStringList progress; // "01", "10", "90": the roots kept in T_ENERG
    QString caseProgress; // "01"
    QString fees;         // "04001"
    QString otherActions; // "10"
    QString thirdAction;  // "90"
    QString cashAccounts;         // "20"
    QString bailiffAccounts;      // "35"
    QString notaryAccounts;       // "43"
    QString externalLawyerAccounts; // "40"
    QString contactAccounts;      // "45"
    int level2Length = 0;         // 5
    QString level2Filler;         // "0000000": a level-2 prefix up to 12 characters
    int specialUserID = 0;        // -2
    int systemAuthorID = 0;       // -21
};
const TVellEnTypeRoots &Vell_EnTypeRoots();
// Sets the roots of the 12-character coding; the product's set-up calls it once.
void Vell_InitEnTypeRoots();

// The description of a set of user-defined field names (UDS_DESCR of the
// globals form's table "UDSetsT" by UDS_ID): empty for set 0, "???" when absent.
QString Vell_GetUDSetDescr(int setId);

// Features of older product generations: a message, then 0.
int Vell_NotImplemented();
// Interest worksheets (".TO2") are not opened from the linked-file openers:
// the full name and the companion text of the opener reach nothing yet.
void Vell_OpenTO2File(const QString &FullName, const QString &Companion);
