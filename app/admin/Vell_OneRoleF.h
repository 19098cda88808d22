#pragma once

#include "Vell_AdminKinds.h"
#include "Vell_CatalogueGrids.h"

#include <Oxal_Strings.h>
#include <Vell_OneRecF.h>

#include <array>

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TOxalDataSet;
class TOxalNumEdit;
class TOxalRightsGrid;
class TVell_RoleEnTypesPage;

// The card of one role (T_ROLES) with its rights rows (T_ROLE_SELECTIONS):
// the four rights on the tables and help tables, the functions, the access
// codes of departments and persons and the record limits, each on a rights
// grid filled once from the catalogue, and the role's restrictions of the
// standard and the user-defined fields, kept as its two texts. A new role gets a row for every
// selection of the catalogue; the role and its rows are written in one
// request, after which the server grants his users what the rows say.
class TOne_RoleF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_OneRole;
    static constexpr int RolesTable = 17;
    static constexpr int ReservedRole = 1;

    explicit TOne_RoleF(QWidget *parent = nullptr);
    ~TOne_RoleF() override;

    void Open_Card() override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    void LockFields(bool Lock) override;
    bool IsDeletionPermitted() override;
    int TryDeletion() override;
    void DoStoreRecLExecute() override;
    void FormClose(TOxalCloseAction &Action) override;
    // The grid layouts' file in the private folder.
    static inline const QString LayoutFile = QStringLiteral("One_Role_Grids.Ini");
    void DoEnterEditLExecute();
    void CopyRoleLExecute();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    // Replaces the rights and field restrictions by those of another role,
    // after asking; its name, description and action types are not copied.
    void CopyRole(int sourceRole, const QString &sourceName);

    // The grids in page order: tables, help tables, functions, access,
    // standard fields, user-defined fields, limits.
    QList<TOxalRightsGrid *> Grids() const;

    QLineEdit *role_NAME;
    QPlainTextEdit *DescrEd;
    QTabWidget *PG;
    TOxalRightsGrid *BasGr;
    TOxalRightsGrid *SecGr;
    TOxalRightsGrid *FuncGr;
    TOxalRightsGrid *DeptGr;
    TOxalRightsGrid *DefGr;
    TOxalRightsGrid *USDGr;
    TVell_RoleEnTypesPage *EnTypesPage;
    TOxalRightsGrid *MaxGr;
    QCheckBox *RestrictNoActAntiOn;
    TOxalNumEdit *DaysEd;
    QAction *CopyRoleL;
    TOxalKbmClientQuery *RQ2;
    TOxalKbmClientQuery *HelpQ;
    // The restrictable standard fields and the restricted user-defined
    // fields, with the role's show, edit (and required) values.
    TOxalDataSet *Std_Fld_RestrictT;
    TOxalDataSet *USD_Fld_RestrictT;

private:
    QWidget *buildHead();
    static QWidget *notedPage(TOxalRightsGrid *grid, const QString &note);
    QWidget *buildFunctionsPage();
    void fillGrids();
    void fillDeptGrid();
    void fillFieldGrids();
    void fieldsIntoGrids(const QString &userFieldsText, const QString &standardFieldsText);
    void fieldsFromGrids();
    void valuesIntoGrids();
    void valuesFromGrids();
    void addMissingRows();
    bool locateRow(int selID) const;
    std::array<int, 4> rowValues(int selID) const;
    void setRowValues(int selID, const std::array<int, 4> &values);
    void storeSucceeded(bool wasNew);
    QString StoredCaption() const;

    TOxalStrings m_fees;
    TVell_AccessLists m_accessLists;
    QStringList m_stdFieldList;
    bool m_gridsFilled = false;
};

// The card of a role, brought forward when open; -1 a new role.
void Vell_OpenRoleCard(int RoleID);
