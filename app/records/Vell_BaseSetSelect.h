#pragma once

#include <Vell_FormF.h>

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolBar;
class TOxalBitBtn;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// The grid window of the saved record sets under filters of owner,
// description or ID, age and category: a set gets a new description, owner,
// category or department, sets are deleted one or checked at a time, and the
// members removed from a set are restored or purged. The set picker and the
// collection's set display derive from it.
class TVell_BaseSetSelectF : public TVell_FormF
{
    Q_OBJECT
public:
    // The owner filter's items by their objects.
    enum OwnerFilter { AllSets = 0, CreatedByMe = 1, HeldByMe = 2, HeldOrCreatedByMe = 3, OfMyDepartment = 4 };
    // The categories of record sets and the departments in the variable categories.
    static constexpr int SetCategoryList = 11;
    static constexpr int DepartmentList = 7;
    static constexpr int SetRightsSelection = 100003;

    explicit TVell_BaseSetSelectF(QWidget *parent = nullptr);
    ~TVell_BaseSetSelectF() override;

    void Init_Form();
    void Apply_Restrictions();
    virtual void Make_SQL();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void Init_Language() override;

    void FindLExecute();
    void DoReloadLExecute();
    void RenameLExecute();
    void DeDelLExecute();
    void RemoveNotedLExecute();
    void DoChangeuserLExecute();
    void DoChangeCategLExecute();
    void ChangeSetInfoLExecute();
    void DoInactiveRecsLExecute();
    void ExitLExecute();
    virtual void SelectARow();

    void NewUserBClick();
    void ChangeBClick();
    void UndoBClick();
    void NewcategBClick();
    void ChangeCategBClick();
    void UndoCategBClick();
    void SetCategBClick();

    // The owner filter's item of that object; false when it is not offered.
    bool SelectOwnerFilter(int object);
    int OwnerFilterObject() const;
    // The new owner as the user picker answers it (shown on NewUserB).
    void TakeNewOwner(int userID);
    // A category as the category picker answers it, on the button that asked.
    void TakeCategory(TOxalBitBtn *button, int categID);
    void Enable_ByRow();
    void MarkFiltersChanged();

    QString TheSetKinds;
    int Special_Attr = 0;
    bool IsNewCase = false;
    bool Need_Restrict = false;
    bool Has_Permition_To_Delete = false;
    bool Has_Permition_To_Rename = false;
    TOxalBitBtn *LastCategBitBtn = nullptr;
    int ToChangeUserSetID = 0;

    TOxalKbmClientQuery *GYQ;
    TOxalKbmClientQuery *UpSetQ;
    TOxalKbmClientQuery *ChangeUserQ;
    TOxalKbmClientQuery *ChangecategQ;
    TOxalKbmClientQuery *UpdSetQ;
    TOxalKbmClientQuery *ChangeSetInfoQ;

    QWidget *LimPanel;
    QComboBox *CB1;
    QLineEdit *NameKeyEd;
    QCheckBox *DescrOn;
    QCheckBox *lastOn;
    QSpinBox *DaysEd;
    QCheckBox *SetcategOn;
    TOxalBitBtn *SetCategB;
    QCheckBox *AutoOn;

    QWidget *Userpanel;
    TOxalBitBtn *OlduserB;
    TOxalBitBtn *NewUserB;
    TOxalBitBtn *ChangeB;
    TOxalBitBtn *UndoB;
    TOxalHTMLabel *InfoHTM;
    TOxalHTMLabel *SetHTM;

    QWidget *CategPanel;
    TOxalBitBtn *OldCategB;
    TOxalBitBtn *NewcategB;
    TOxalBitBtn *ChangeCategB;
    TOxalBitBtn *UndoCategB;
    TOxalHTMLabel *InfoCategHTM;
    TOxalHTMLabel *SetCategHTM;

    QTabWidget *PG;
    QWidget *RESPAGE;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QToolBar *ToolBar;

    QAction *FindL;
    QAction *DoReloadL;
    QAction *DeDelL;
    QAction *RenameL;
    QAction *DoChangeuserL;
    QAction *DoChangeCategL;
    QAction *ChangeSetInfoL;
    QAction *DoInactiveRecsL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *DoFlatL;
    QAction *BestWidthL;
    QAction *ExitL;

protected:
    // The list query from its select lines: the table, the filters and the
    // order that every list of sets shares.
    void setListSql(const QStringList &selectLines);
    // The condition of the owner filter's item (empty for all sets); the
    // public sets pass every item but the department's own.
    virtual QString OwnerCondition(int owner) const;
    // After every successful load of the list.
    virtual void ListOpened() {}
    QString publicPattern() const;
    // The filters of the list kept in the window's settings section, and the
    // owner filter's item under "Which".
    void ReadFilterSettings();
    void WriteFilterSettings();
    // The current row's value of a field; 0 or empty on an empty list.
    int rowInt(const QString &field) const;
    QString rowString(const QString &field) const;
    bool listEmpty() const;
    // Writes the value into the current row as it stands, without a write-back.
    void setRowValue(const QString &field, const QVariant &value);
    // Runs a statement of the list's own; false, after the message, when it failed.
    bool runStatement(TOxalKbmClientQuery &query, const QString &sql, const QVariantList &params);

private:
    void buildQueries();
    void buildActions();
    void buildFilterPanel();
    void buildOwnerPanel();
    void buildCategoryPanel();
    void buildGrid();
    void connectFilters();
    void openList();
    QString setLine() const;
    void deleteSets(const QList<int> &ids, int refused);
    // The checked rows, after those the user may not delete are unchecked;
    // their IDs, and how many were refused.
    QList<int> deletableCheckedSets(int &refused);
    void showUser(TOxalBitBtn *button, int userID);
    void showCategory(TOxalBitBtn *button, int categID);
    void openCategoryPicker(TOxalBitBtn *button);
    void runMembersBatch(const QStringList &lines, const QString &countField, int newCount);
};
