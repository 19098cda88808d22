#pragma once

#include "Vell_CollectionKinds.h"

#include <Vell_FormF.h>

#include <QList>
#include <QMap>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The collection settings: which case field holds the initial debt, which
// debtor field forbids calls until a date, which customer stands for each
// creditor firm, and the action types and computations of each aggregate
// group. Opened read-only; "Έναρξη Μεταβολής" takes the settings' lock and
// makes it editable until it closes.
class TCollSettF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CollSettings;
    static constexpr int SettingsRight = 100018;
    static constexpr int LockTable = 1000;
    static constexpr int LockRecord = 1002;
    static constexpr int GroupsTable = 201;

    explicit TCollSettF(QWidget *parent = nullptr);

    void Init_Form();
    void Read_Settings();
    // Writes the controls into IniQ, CCAQ and the application information.
    bool Write_Settings_ToMem();
    // Shows the action types of the current group.
    void Select_Categ();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    void RefreshLExecute();
    void AddLExecute();
    void RemoveLExecute();
    void EditLExecute();
    // False when the server refused (the refusal was shown).
    bool SaveLExecute();
    void EditGroup();
    // The group's row of CCAQ is current afterwards; false when there is none.
    bool LocateGroup(int group);
    int CurrentGroup() const;
    // Marks the window changed and offers the save.
    void MarkChanged();

    TOxalKbmClientQuery *IniQ;
    TOxalKbmClientQuery *RQ1;
    TOxalKbmClientQuery *CCAQ;
    TOxalDataSet *MemT;
    TOxalGrid *Grid1;
    TOxalGridDBTableView *View1;
    TOxalGrid *Grid2;
    TOxalGridDBTableView *View2;
    QTabWidget *Pages;
    QWidget *OtherPage;
    QCheckBox *OfeilhOn;
    QComboBox *OfeilhCB;
    QCheckBox *NoCallOn;
    QComboBox *NoCallCB;
    QLabel *DerivedLab;
    // One button per creditor firm, by creditor code; IntValue the customer ID.
    QMap<int, TOxalBitBtn *> CreditorBtns;
    QAction *RefreshL;
    QAction *AddL;
    QAction *RemoveL;
    QAction *EditL;
    QAction *SaveL;
    QAction *ExitL;
    bool LockTaken = false;
    int LastEnType = 0;

private:
    void buildActions(QWidget *bar);
    QWidget *buildGroupsPage();
    QWidget *buildOtherPage();
    void buildCreditorButtons(QWidget *page, class QGridLayout *grid);
    void setEditing(bool editing);
    void readFields();
    void makeGroupColumns();
    void readGroups();
    void readGroupTypes();
    void readCreditors();
    void showCreditor(TOxalBitBtn *button, int customer, const QString &name);
    void pickCreditor(int code);
    void writeFields();
    void writeGroupTypes();
    void writeCreditors();
    void reloadGroupsCache();
    QList<int> groupTypes(int group);
    void appendType(int type, int group);

    int m_pickingCreditor = 0;
    int m_nextKey = 0;
    bool m_reading = false;
};

// Brings the open settings forward, or opens them.
void Vell_ShowCollSettings();
