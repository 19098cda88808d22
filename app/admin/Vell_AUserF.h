#pragma once

#include "Vell_AdminKinds.h"
#include "Vell_CatalogueGrids.h"

#include <Oxal_Strings.h>
#include <Vell_OneRecF.h>

#include <QSet>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalNumEdit;
class TOxalRightsGrid;
class TVell_UserEnTypesPage;
class TVell_UserFieldsPage;

// The card of one application user (T_USERS): his name, role, department,
// login short name, personal data and user-defined fields, and his own
// rights rows (T_USER_SELECTIONS), written back in one request. The rights
// pages show each right of his role beside his own value; only where they
// differ is a row of his stored. The password
// never reaches a column: the server hashes what the card sends it after the
// row is stored, and the edits only ever show the mask.
class TVell_AUserF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_OneUser;
    static constexpr int UsersTable = 18;
    static constexpr int ProtectedUser = 1;
    static constexpr int DepartmentPick = 20007;
    static constexpr int CashAccountPick = 175;
    static inline const QString PasswordMask = QStringLiteral("********");
    static inline const QString LayoutFile = QStringLiteral("One_User_Grids.Ini");

    explicit TVell_AUserF(QWidget *parent = nullptr);
    ~TVell_AUserF() override;

    // The card of `userID` (a temporary ID below -99 opens a new user).
    static TVell_AUserF *Create_OneUser(int userID);

    void Open_Card() override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    void LockFields(bool Lock) override;
    bool IsDeletionPermitted() override;
    int TryDeletion() override;
    void DoStoreRecLExecute() override;
    void DoDeleteLExecute() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void DoEnterEditLExecute();
    void DoPrintLExecute();
    void RoleBClick();
    void DeptBClick();
    void LGAccBClick();
    void PasswOnClick();

    QTabWidget *PG;
    QLineEdit *usr_NAME;
    TOxalBitBtn *RoleB;
    QLabel *DeptLabel;
    TOxalBitBtn *DeptB;
    QComboBox *SexCB;
    QCheckBox *LawyerOn;
    QCheckBox *ActOn;
    QCheckBox *ConnectOn;
    QLineEdit *DiakrEd;
    QCheckBox *PasswOn;
    QLineEdit *PasswEd;
    QLineEdit *Passw2Ed;
    QLineEdit *EmailEd;
    QLineEdit *TelCodeEd;
    QLineEdit *Addr1Ed;
    QLineEdit *City1Ed;
    QLineEdit *Zip1Ed;
    QLineEdit *Tel1Ed;
    QLineEdit *MobileEd;
    QLineEdit *AmEd;
    QLineEdit *FNameEd;
    QLineEdit *LNameEd;
    TOxalBitBtn *LGAccB;
    TVell_UserFieldsPage *FieldsPage;
    // The rights pages: tables, help tables, functions with the inactivity
    // limit, departments (above level 899), record limits.
    QTabWidget *RightsPG;
    TOxalRightsGrid *BasGr;
    TOxalRightsGrid *SecGr;
    TOxalRightsGrid *FuncGr;
    QCheckBox *RestrictNoActAntiOn;
    TOxalNumEdit *DaysEd;
    TOxalRightsGrid *DeptGr;
    TOxalRightsGrid *DefGr;
    TOxalRightsGrid *USDGr;
    TVell_UserEnTypesPage *EnTypesPage;
    // Prepared like the others; no element is shown on it.
    TOxalRightsGrid *FilesGr;
    TOxalRightsGrid *MaxGr;
    // The restrictable standard fields and the restricted user-defined
    // fields, the role's values beside the user's.
    TOxalDataSet *Std_Fld_RestrictT;
    TOxalDataSet *USD_Fld_RestrictT;
    // The user's own rows, his role's rows, the catalogue.
    TOxalKbmClientQuery *RQ2;
    TOxalKbmClientQuery *RoleRightsQ;
    TOxalKbmClientQuery *RoleTextsQ;
    TOxalKbmClientQuery *HelpQ;

    QList<TOxalRightsGrid *> Grids() const;
    // The role's values as base, the user's own (or the role's) as current.
    void Apply_Selvalues_to_Grids();
    // Every element through the rule of the user's own rows.
    void Update_Selvalues_From_Grids();
    // The picked role's rights become the user's, after asking unless it is
    // a new user's first role; false when the user declined.
    bool AssignUser_To_ARole(int roleID, const QString &roleName);

protected:
    void FormClose(TOxalCloseAction &Action) override;

private:
    QWidget *buildHead();
    QWidget *buildGeneralPage();
    QLineEdit *addEdit(const QString &name, int maxLength);
    bool validate();
    // Whether another user's row holds the value in the column (one of the
    // card's own column names, never typed text).
    bool heldByAnotherUser(const QString &column, const QString &value);
    void fillRecord(bool isNew);
    void sendPassword();
    void storeSucceeded();
    QString StoredCaption(int userID) const;
    QSet<QString> existingTables();
    QWidget *buildRightsPage();
    QWidget *buildFunctionsPage();
    void applyAccessValues();
    void applyFieldValues();
    void storeFieldLines();
    void storeAccessValues(const std::function<int()> &nextTempID);
    void fillRightsGrids();
    QString roleRightsSql(int roleID) const;

    QWidget *m_generalPage = nullptr;
    TOxalStrings m_fees;
    TVell_AccessLists m_accessLists;
    QStringList m_stdFieldList;
    bool m_gridsFilled = false;
    bool m_firstRoleAssignment = false;
    // A new role takes the place of the user's own action-type lines.
};

// The card of a user; -1 a new one. An open card is not looked for: the
// users list does that.
void Vell_OpenUserCard(int UserID);
