#pragma once

#include <Vell_AdminKinds.h>
#include <Vell_FormF.h>

#include <QStringList>

class QAction;
class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The office's list of the standard case and customer fields that roles and
// users may be kept from seeing or changing ("STD_FLD_RESTRICT_LIST" of the
// settings rows). One row per listed field under its table's node; ticking
// "Αναλυτικός Έλεγχος" puts the field under detailed control. Only a user
// with right 100004 edits; the first edit takes the settings lock (table
// 1000, record 1005), kept until the window closes. The store writes the
// list, tells the other clients and recomputes the logged-in user's rights
// on the standard fields. One window per client (kind 706, key 0).
class TDefStdFieldsCtlF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_DefStdFields;
    static constexpr int DefineRight = 100004;
    static constexpr int SettingsLockTable = 1000;
    static constexpr int SettingsLockRecord = 1005;
    enum RamStatus { RamStored = 2, RamChanged = 8 };

    explicit TDefStdFieldsCtlF(QWidget *parent = nullptr);
    ~TDefStdFieldsCtlF() override;

    // The section's rows into IniQ and one RamT row per line of the list;
    // the grid's columns and stored layout; the right to change.
    void Init_Tables();
    void FinishOpening();
    void Tr1FocusedNodeChanged(QTreeWidgetItem *node);
    // Whether an edit may start: the first one takes the settings lock.
    bool View1Editing();
    void KataxLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    TOxalDataSet *RamT;
    TOxalKbmClientQuery *IniQ;
    QLabel *TopL;
    QTreeWidget *Tr1;
    QLabel *BandL;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    QToolButton *KataxB;
    QAction *KataxL;
    QAction *DoExitL;
    bool Allow_Change = false;
    bool LockWritten = false;

private:
    void buildWidgets();
    void buildTree();
    void defineRamT();
    void readLines();
    void setupColumns();
    bool storeLines();
    void markAllStored();
    void showChanged(bool changed);
    void applyNode();

    QTreeWidgetItem *m_node = nullptr;
    QString m_table;
};

// Opens the window, or brings the open one forward.
void Vell_ShowDefStdFields();
