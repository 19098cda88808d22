#pragma once

#include "Vell_LgAccountTreeF.h"

#include <Vell_FeatureKinds.h>

class TOxalKbmClientQuery;

// The chart-of-accounts editor (kind 174, one per client): accounts are
// added, re-described, flagged, moved and deleted in memory under the
// server's lock on table 27 until "Καταγραφή Μεταβολών" writes them all in
// one request, brings the globals' copy level and tells the other clients.
class TLgAccountsF : public TLgAccountTreeF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_LGAccounts;
    static constexpr int DescrMaxLen = 42;
    // The one user who may move an account into another group, after a warning.
    static constexpr int GroupMoverID = -1;

    explicit TLgAccountsF(QWidget *parent = nullptr);
    ~TLgAccountsF() override;

    bool ValidateNode(QTreeWidgetItem *node) override;
    bool Node_NormEdited(QTreeWidgetItem *node, int column) override;
    bool Node_DbInsert(QTreeWidgetItem *node) override;
    bool Node_DbEdit(QTreeWidgetItem *node) override;
    bool Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *newParent) override;
    bool YpLEditing(QTreeWidgetItem *node, int column) override;
    bool IsNode_Used(QTreeWidgetItem *node) override;
    void Fill_RamT() override;
    void Fill_CacheTable() override;
    void SaveLExecute() override;

    // After an in-place edit: a valid node goes into memory, a new one that
    // was left empty goes away.
    bool YpLEdited(QTreeWidgetItem *node, int column);
    // "Καταγραφή Μεταβολών": false when nothing was written; the changes then
    // stay in memory, marked, for the next attempt.
    bool UpdateLExecute();
    // Applies the rights of selection 27 to the actions and the editing.
    void ApplyRights();

    TOxalKbmClientQuery *VQ;
    TOxalKbmClientQuery *HelpQ;

private:
    void cutLongDescription(QTreeWidgetItem *node);
    bool movingToOtherGroupAllowed();

    QString m_descrBeforeEdit;
    bool m_mayInsert = false;
    bool m_mayUpdate = false;
};

// Opens the editor or brings the open one forward.
void Vell_ShowLGAccounts();
