#pragma once

#include <Vell_FeatureKinds.h>
#include <Vell_FormF.h>

class QAction;
class QKeyEvent;
class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The editor in which the office names its user-defined fields: per group of
// records the existing rows of T_USRLEKT with their Greek and English label,
// in-use flag and restriction flag. Only a user with right 100004 edits; the
// first edit takes the lock of the whole logical table 100004, kept until the
// window closes. A save writes every changed row in one request, keeps the
// common action group (20000) in step with the three action kinds, updates
// the cached labels and tells the other clients to read them again. One
// window per client (kind 700, key 0).
class TUsrDefF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_UsrLekt;
    static constexpr int LabelsTable = 100004;
    static constexpr int DefineRight = 100004;
    // Row states of RamT.
    enum RamStatus { RamStored = 2, RamChanged = 8 };

    explicit TUsrDefF(QWidget *parent = nullptr);
    ~TUsrDefF() override;

    void CustomizeByLevel();
    void Init_Language() override;
    // Every cached label row into RamT and the write query; the grid's
    // columns and stored layout.
    void Init_Tables();
    // The last steps of opening: position, the first group, unchanged,
    // change trapping on.
    void FinishOpening();
    void Tr1FocusedNodeChanged(QTreeWidgetItem *node);
    // Whether an edit may start: the first one takes the table lock.
    bool View1Editing();
    void View1EditChanged();
    bool RamTBeforePost();
    void KataxLExecute();
    // The common action field of every number and date field follows the
    // kinds that use it: their one label, or "Numeric n" when their labels
    // differ or none uses it.
    void Update_Hidden_CaseMovesAll();
    void FormClose(TOxalCloseAction &Action) override;
    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;

    // The group node in effect and the group base it filters on.
    QTreeWidgetItem *LastNode() const { return lastNode; }
    int GroupBase() const { return m_groupBase; }

    TOxalDataSet *RamT;
    TOxalKbmClientQuery *VQ;
    QTreeWidget *Tr1;
    QLabel *BandL;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    QToolButton *DoItB;
    QAction *KataxL;
    QAction *DoExitL;
    bool Allow_Change = false;
    bool LockWritten = false;

private:
    void buildWidgets();
    void buildTree();
    void defineRamT();
    void showChanged(bool changed);
    bool writeChanges();
    void copyChangedRows(TOxalDataSet &target);
    void applyGroup();

    QTreeWidgetItem *lastNode = nullptr;
    int m_groupBase = 0;
};

// Opens the editor, or brings the open one forward.
void Vell_ShowUsrDefine();
