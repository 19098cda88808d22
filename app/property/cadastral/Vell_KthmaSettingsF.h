#pragma once

#include "Vell_PropertyKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class QComboBox;
class QPushButton;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;
class TVellGlobF;

// The cadastral settings: which case categorisation fields hold the bank
// branch and the cadastral office, changed under the central settings lock,
// and the definitions of the declaration boxes' category lists 101 to 111.
class TKthmaSettingsF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaSettings;
    static constexpr int SettingsTable = 1000;
    static constexpr int SettingsRecord = 1006;

    TKthmaSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent = nullptr);

    void Init_Form();
    void Read_DbSettings();
    // The tick box: the lock, once, then the lists follow the box.
    void CanChangeOnClick();
    // False, after the refusal was shown, when the section was not stored.
    bool DoItBClick();
    void FormClose(TOxalCloseAction &Action) override;
    bool LockTaken() const { return m_lockTaken; }
    int ChosenBranch() const;
    int ChosenOffice() const;

    QComboBox *BranchLB;
    QComboBox *OfficeLB;
    QCheckBox *CanChangeCB;
    QPushButton *DoItB;
    QList<QPushButton *> DefineButtons;
    TOxalKbmClientQuery *IniQ;

private:
    QWidget *buildDefinitions();
    static void selectField(QComboBox &list, int fieldId);

    TOxal_ClientKbm_DM &m_dm;
    TVellGlobF &m_globals;
    bool m_lockTaken = false;
};

void Vell_ShowKthmaSettings();
