#pragma once

#include <Vell_CategF.h>
#include <Vell_FeatureKinds.h>
#include <Vell_TreeBranches.h>

#include <QPointer>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QToolButton;
class TOxalTextListBox;

// What the action-type picker is asked: the branches of the tree it may
// offer (empty: all; "+" before a branch: only below the branch node), the
// window that gets the choice, why it is opened (0 general, 1 new action of a
// case, 2 economic pickers, 3 change of an action's type, 4 duplicate with a
// new type), the type shown first and the prompt of its caption.
struct TGetEnTypeParams
{
    QStringList Branches;
    QPointer<TVell_FormF> CallingForm;
    int Reason = 0;
    int OldValue = 0;
    QString AMess;
};

void Vell_Set_GetEnTypeParams(TGetEnTypeParams &params, const QStringList &branches, int reason,
                              TVell_FormF *callingForm, const QString &prompt, int oldValue);

// The tree picker of the cached action types (kind 293, one at a time). A
// choice leaves the type's ID in Var_Arr slot 0 and its tree code in slot 1
// and calls the calling form back with kind 293; the calling form closes it.
class TGetEnTypeF : public TVell_CategF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EnTypesPicker;
    enum Columns { ID_COL = 0, DESCR_COL = 1, TREECODE_COL = 2, LEVEL_COL = 3, UDESCR_COL = 4, CODE_COL = 5,
                   HASSTATUS_COL = 6 };
    enum SearchKind { ByDescription = 0, ByID = 1 };

    explicit TGetEnTypeF(QWidget *parent = nullptr);

    void WhenSelectNode() override;
    void Fill_RamT() override;
    void NodeReadPlus(QTreeWidgetItem *node, TOxalDataSet &rows) override;
    void FormClose(TOxalCloseAction &Action) override;
    void PrintLExecute() override;
    void IDInfoLExecute() override;
    void EditLExecute() override;

    void GetID_InfoLExecute();
    void ShowAllPossibleLExecute();
    void KeyEdLeftButtonClick();
    void KeyEdRightButtonClick();
    void printBExecute();
    void LisTOxalEditExecute();
    // Whether a type's tree code passes the branches; sets the entry level
    // by the branch tried.
    bool Vell_EnTypeBranchFilter(const QString &code);

    TGetEnTypeParams Params;
    QString TreeLayoutFile;

    QComboBox *KeyCB;
    QLineEdit *KeyEd;
    QToolButton *KeyEdLeftB;
    QToolButton *KeyEdRightB;
    QToolButton *ShowAllPossibleB;
    QAction *printB;
    QAction *getB;
    QAction *GetID_InfoL;
    QAction *ShowAllPossibleL;

private:
    void buildFindPanel();
    void defineRamT();
    void searchKey(int direction);

    TVell_TreeBranches m_branches;
};

// Brings the open picker forward (its parameters stay), or opens one with
// these; the picker shown, or none when no window could be made.
TGetEnTypeF *Vell_ShowEnTypePicker(const TGetEnTypeParams &params);
// The picker over every branch for a search window that adds the chosen type
// to its list, through the cases' route; `shownFirst` is the type chosen last.
void Vell_PickEnTypeForList(TVell_FormF *caller, const QString &prompt, int shownFirst);
// A button of such a list: 1 adds a type through the picker while the list
// holds fewer than `limit` (else says so, its one button `fullCaption`), 2
// removes the selected type, 3 empties the list after a question. True when
// the list changed at once; an added type comes later, from the picker.
bool Vell_EnTypeListButton(TVell_FormF *caller, TOxalTextListBox &box, int button, int limit,
                           const QString &fullCaption, int shownFirst);
