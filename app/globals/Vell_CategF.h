#pragma once

#include "Vell_FormF.h"

#include <QString>

#include <array>
#include <functional>

class QAction;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QMenu;
class QToolBar;
class QTreeWidgetItem;
class TOxalDataSet;
class TVell_CategTree;
enum class TVell_DropPlace;

// The base window of every tree-coded catalogue (action types, variable
// categories, ledger accounts, a creditor's action codes): the editor of such
// a tree and the picker that hands one node to the window that asked. The
// base owns the tree list `YpL`, the in-memory rows `RamT`, the logical-table
// lock, search, sorting, drag and drop, the deletion checks and the pick; a
// descendant names the table and its columns, loads the rows and supplies the
// database steps.
class TVell_CategF : public TVell_FormF
{
    Q_OBJECT
public:
    // Tree-list columns of every category window.
    static constexpr int IDCol = 0;
    static constexpr int TreeCodeCol = 2;
    static constexpr int LevelCol = 3;
    static constexpr int MaxLevel = 5;
    // Row states of RamT.
    enum RamStatus { RamNew = 1, RamLoaded = 2, RamDeleted = 4, RamChanged = 8 };
    enum OpenMode { PickMode = 1, EditCacheMode = 2 };
    // Outcome of the last drop.
    enum MoveStatus { MoveNone = 0, MoveAccepted = 1, MoveRefused = 2 };
    static constexpr int ReloadTreeMessage = 33179;
    static inline const QString RamStatusField = QStringLiteral("ramstatus");
    static constexpr int NothingPicked = -999;

    explicit TVell_CategF(QWidget *parent = nullptr);
    ~TVell_CategF() override;

    // An MDI child (or a stand-alone window for modal use) of the registry,
    // key 0. The caller then sets SelectWind_ID, TableID_ForLock and its own
    // parameters and calls Read_Data_WhenOpen.
    template <class Form, class... Args>
    static Form *CreateCateg(int windKind, int openMode, Args &&...args)
    {
        Form *form = CreateMDI<Form>(windKind, 0, false, false, std::forward<Args>(args)...);
        if (form)
            form->SetOpenMode(openMode);
        return form;
    }
    template <class Form, class... Args>
    static Form *CreateCateg_Modal(int windKind, int openMode, Args &&...args)
    {
        Form *form = CreateSDI<Form>(windKind, 0, false, std::forward<Args>(args)...);
        if (form)
            form->SetOpenMode(openMode);
        return form;
    }
    // A picker reporting to `caller`.
    template <class Form, class... Args>
    static Form *CreateGetCateg(int windKind, TOxalFormF *caller, const QString &caption, Args &&...args)
    {
        Form *form = CreateCateg<Form>(windKind, PickMode, std::forward<Args>(args)...);
        if (form) {
            form->SetBasCaption(caption);
            form->CallBackWind = caller;
        }
        return form;
    }

    // The virtual steps, in slot order.
    virtual bool ValidateNode(QTreeWidgetItem *node);
    virtual bool Node_DbInsert(QTreeWidgetItem *node);
    virtual bool Node_DbEdit(QTreeWidgetItem *node);
    virtual bool Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *newParent);
    virtual QString Get_NewcategKod(const QString &parentPrefix);
    virtual bool Node_NormEdited(QTreeWidgetItem *node, int column);
    virtual void WhenSelectNode();
    virtual int GetStateIcon(int attribute);
    virtual bool CanBeDeleted(QTreeWidgetItem *node);
    virtual void NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows);
    virtual bool IsNode_Used(QTreeWidgetItem *node);
    virtual void Fill_RamT() = 0;
    virtual void Fill_CacheTable();
    virtual void Fill_List_FromRamT();
    virtual bool SelectRamTFilter(const TOxalDataSet &rows) const;
    virtual bool DefineRamTFilter(const TOxalDataSet &rows) const;
    virtual void Init_NewNode_Values(QTreeWidgetItem *node);

    void Create_2ndstep() override;
    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void FormClose(TOxalCloseAction &Action) override;

    void SetOpenMode(int mode);
    int OpenModeValue() const { return open_mode; }
    void Read_Data_WhenOpen();
    void ShowNodeByID(int ID);
    bool Find_KeyOccur(const QString &key, bool numeric, int direction, int column, bool exact);
    void ForgetLastFound() { LastFoundNodeBySearch = nullptr; }
    // Mode 1 insert, 2 edit, 3 move; any other mode answers false.
    bool UpdateDb(int mode, QTreeWidgetItem *node, QTreeWidgetItem *parent);
    // False when RamT holds no row of the ID.
    bool DbDelNode(int ID);
    // The code with its group at `level` replaced by Kod_Over of the level.
    QString Zeph_GetOverKey(int level, const QString &code) const;
    // The tree-list column widths kept in a layout file.
    void Store_TreeLayout(const QString &fileName) const;
    void ReStore_TreeLayout(const QString &fileName);
    void widenDescriptionToItsTexts();

    // Whether an inline editor may open on the node's column (default: not
    // in pick mode, never on the ID, code and level columns, nor on the
    // description of a node whose attribute is above 0); the first edit
    // takes the table lock.
    virtual bool YpLEditing(QTreeWidgetItem *node, int column);
    // The logical-table lock, taken once at the first change; false when
    // the server refused it.
    virtual bool TakeTableLock();

    // The working row of the ID as the current one, whatever the filter
    // shows; ShowFilteredRows puts the filter back.
    bool LocateWorkingRow(int ID);
    void ShowFilteredRows();
    // A stored current working row becomes changed; a new one stays new.
    void MarkWorkingRowChanged();
    // The node's working row and the node take the code, its level and the
    // level's image; false when the row is missing or refused.
    bool MoveNodeToCode(QTreeWidgetItem *node, const QString &code);
    // The working row of a new node: the next free code under the node's
    // parent, a temporary ID and the descendant's columns written by `fill`
    // into the current row; the node then shows the ID and the code. False,
    // after the no-new-code message, when the branch has no free code, and
    // when the row is refused.
    bool InsertNewWorkingRow(QTreeWidgetItem *node, const std::function<void()> &fill);
    // Takes away, later, the new nodes that never reached the working rows:
    // the inline editor that reported the edit still refers to the node.
    void DropUnwrittenNewNodes();

    // The steps of a store over the unfiltered working rows (Vell_CategFStore.cpp).
    // New rows that still have a temporary ID take consecutive IDs of one
    // request to `generator`, in the rows' order, and their nodes show them;
    // they get both times, changed rows the change time. Rows that kept an ID
    // from a store that failed later keep it, so that they are written once.
    // False, after the data module's message, when no ID could be drawn.
    bool DrawNewRamTIDs(const QString &generator);
    // Writes the columns of a working row into a row of another table.
    using TRamTRowWriter = std::function<void(const TOxalDataSet &from, TOxalDataSet &to, bool inserting)>;
    // Brings `table`, keyed by `keyField`, level with the new, changed and
    // deleted working rows. With a `missingRow` text (its %1 the ID) a row
    // the table lacks or refuses raises TOxalDataSetError; without one such
    // rows are passed over.
    void ApplyRamTChanges(TOxalDataSet &table, const QString &keyField, const TRamTRowWriter &write,
                          const QString &missingRow = {});
    // The same for any rows that keep a row-state column, keyed by `rowsKey`.
    static void ApplyRowChanges(TOxalDataSet &rows, const QString &rowsKey, TOxalDataSet &table,
                                const QString &keyField, const TRamTRowWriter &write, const QString &missingRow = {});
    // After a store: new and changed rows become stored, deleted ones go.
    void SettleRamT();
    static void SettleRows(TOxalDataSet &rows, const QString &rowsKey);

    // Action handlers.
    virtual void AddNodeLExecute();
    virtual void AddChildLExecute();
    void DelNodeLExecute();
    void RefreshLExecute();
    void FullExpandLExecute();
    void FullCollapseLExecute();
    void ExpandNodeLExecute();
    void GetLExecute();
    void Get_MOLExecute();
    void CloseLExecute();
    virtual void SaveLExecute();
    virtual void EditLExecute();
    virtual void PrintLExecute();
    virtual void IDInfoLExecute();

    // A node's values, as the list shows them.
    static int NodeID(const QTreeWidgetItem *node);
    static int NodeLevel(const QTreeWidgetItem *node);
    static QString NodeCode(const QTreeWidgetItem *node);
    int NodeAttr(const QTreeWidgetItem *node) const;
    QString NodeDescr(const QTreeWidgetItem *node) const;
    QTreeWidgetItem *FocusedNode() const;
    // The information box of a node: its description, its ID and the tree
    // code `treeCode` in display form.
    void ShowNodeIDInfo(const QTreeWidgetItem *node, const QString &treeCode) const;
    QTreeWidgetItem *FindNodeByID(int ID) const;

    TVell_CategTree *YpL;
    QLabel *HeaderL;
    QToolBar *ToolBar;
    QMenu *TreeMenu;
    QAction *AddNodeL;
    QAction *AddChildL;
    QAction *DelNodeL;
    QAction *RefreshL;
    QAction *FullExpandL;
    QAction *FullCollapseL;
    QAction *ExpandNodeL;
    QAction *GetL;
    QAction *Get_MOL;
    QAction *SaveL;
    QAction *EditL;
    QAction *PrintL;
    QAction *IDInfoL;
    QAction *AutoSortL;
    QAction *CloseL;

    TOxalDataSet *RamT;
    QString tname, IDFldName, TreeCodeFldName, DescrFldName, AttrFldName, usedname, UDescrFldName, eperigname;
    QString uins_name, uupd_name, wins_name, wupd_name, wlupd_name;
    int TreeCodeLen = 12;
    int EntryLevel = 1;
    int DescrColIdx = 1;
    int AttrColIdx = -1;
    int CompareColIdx = -1;
    int TableID_ForLock = 0;
    int EditWind_ID = 0;
    int SelectWind_ID = 0;
    bool LockWritten = false;
    bool norm_edit = true;
    bool update_db = true;
    bool Can_Drag = true;
    bool Use_Attr = false;
    bool Use_Over = false;
    std::array<QString, MaxLevel> Kod_Over;
    QString DeFilterStr;
    QString Drag_Root;
    int TriedMoveStatus = MoveNone;
    QTreeWidgetItem *ANode_WhisIsMoved = nullptr;
    QTreeWidgetItem *ANode_OldParent = nullptr;
    QTreeWidgetItem *LastFoundNodeBySearch = nullptr;
    bool YpLEdited_Pending = false;
    QString Mess_NoDeeper, Mess_NoNewKod, Del_integrity_message, Empty_field_message, Mess_DbErr_refresh;
    bool IsFillingTreeList = false;
    int SubCategID = 0;
    int Max_DbID = 0;
    int Temp_MaxID = 0;
    bool in_Dragging = false;
    bool IsInValidate = false;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

    int open_mode = 0;

private:
    void buildWidgets();
    void buildActions();
    void connectWidgets();
    QAction *newAction(const QString &caption, const QKeySequence &key, void (TVell_CategF::*handler)());
    void applyModeLook();
    void applyRamTFilter();
    void useTreeCodeIndex();
    void showChangedState();
    void addNewNode(QTreeWidgetItem *parent, int level, const QString &code);
    void nodeEdited(QTreeWidgetItem *node, int column);
    void nodeDropped(QTreeWidgetItem *node, QTreeWidgetItem *target, TVell_DropPlace place);
    bool moveRefused(QTreeWidgetItem *node, QTreeWidgetItem *target, TVell_DropPlace place);
    void putBackMovedNode(int oldIndex);
    void headerClicked(int column);
    void focusNode(QTreeWidgetItem *node);
    QTreeWidgetItem *searchNext(QTreeWidgetItem *from, bool forwards) const;
    void releaseLockAndReloadPicker();
};
