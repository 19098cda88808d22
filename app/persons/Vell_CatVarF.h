#pragma once

#include <Vell_CategF.h>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;
class TOxalKbmClientQuery;

// One list of the variable categories (the rows of T_VARCATEG whose VC_CATEG
// is the list's number): countries, legal forms, departments, case statuses,
// the categorisation values of user-defined fields and the rest. In pick
// mode (window kind = list + 20000) it hands one category to the window that
// asked; in definition mode (window kind = list) it edits the list in memory
// under the logical lock of the list's record-type code and records every
// change in one request, then updates the globals' cache and tells the other
// clients.
class TVell_CatVarF : public TVell_CategF
{
    Q_OBJECT
public:
    static constexpr int PickerKindBase = 20000;
    static constexpr int RefreshMessage = 33182;
    static constexpr int DescrMaxLength = 50;
    enum Columns { ID_COL = 0, DESCR_COL = 1, TREECODE_COL = 2, LEVEL_COL = 3, CODE_COL = 4, UDESCR_COL = 5 };

    explicit TVell_CatVarF(QWidget *parent = nullptr);
    ~TVell_CatVarF() override;

    // The record-type code of a list: the list + 900 for lists 1 to 199, the
    // list itself otherwise. Lock, rights, print and change notice use it.
    static int RecTypeOf(int subCategory);
    // The record-type caption of the list; empty when it has none.
    static QString ListCaption(int subCategory);

    // The set-up of both modes; the list's rows are not read yet.
    void SetupFor(int subCategory);
    int SubCategory() const { return SubCategID; }
    // The rights of the definition window, by the list's record-type code.
    void ApplyDefinitionRights();
    // The node to focus when the window is shown (the modal picker's choice).
    void PreselectOnShow(int ID) { m_preselectedID = ID; }

    // Writes the changes in one request; true when they were stored (or there
    // were none). On failure the rows, the cache and the changed mark stay.
    bool UpdateLExecute();

    bool ValidateNode(QTreeWidgetItem *node) override;
    bool Node_DbInsert(QTreeWidgetItem *node) override;
    bool Node_DbEdit(QTreeWidgetItem *node) override;
    bool Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *newParent) override;
    void NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows) override;
    bool IsNode_Used(QTreeWidgetItem *node) override;
    void Fill_RamT() override;
    void Fill_CacheTable() override;
    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void FormClose(TOxalCloseAction &Action) override;
    void SaveLExecute() override;
    void EditLExecute() override;
    void PrintLExecute() override;
    void IDInfoLExecute() override;

    QString LayoutFile;
    TOxalKbmClientQuery *VQ;
    QWidget *SearchPanel;
    QLineEdit *KeyEd;
    QToolButton *KeyEdLeftB;
    QToolButton *KeyEdRightB;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildSearchPanel();
    bool mayEdit(QTreeWidgetItem *node, int column);
    // Recording, in Vell_CatVarFStore.cpp: each changed working row with the
    // ID it is stored under.
    struct TPendingRow
    {
        int ID;
        int status;
        int storedID;
    };
    QList<TPendingRow> pendingRows(int firstNewID);
    bool writeBackChanges(const QList<TPendingRow> &pending);
    void applyRecordedChanges(const QList<TPendingRow> &pending);
    void applyToCache(const TPendingRow &row);

    std::function<bool(QTreeWidgetItem *, int)> m_baseCanEdit;
    QString m_descrBeforeEdit;
    bool m_mayQuery = true, m_mayInsert = true, m_mayUpdate = true, m_mayDelete = true;
    std::optional<int> m_preselectedID;
};

// The picker of a list, reporting to `caller`; an open picker of the list is
// brought forward instead, its caption and caller unchanged. The picker
// shown, or none.
TVell_CatVarF *Vell_SelectVarCateg(const QString &caption, int subCategory, TOxalFormF *caller);
// The same picker shown modally, focusing `preselectedID` (the first node
// when it is below 1 or gone); ModalResultInt afterwards: the ID chosen, 0 for
// "Μ.Ο.", -999 for none.
int Vell_SelectVarCategModal(const QString &caption, int subCategory, int preselectedID, TOxalFormF *caller);
// The definition window of a list, or the open one brought forward.
TVell_CatVarF *Vell_DefineVarCateg(int subCategory);
