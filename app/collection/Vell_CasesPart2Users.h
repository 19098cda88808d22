#pragma once

#include "Vell_CollectionKinds.h"

#include <Oxal_RecSetInfo.h>
#include <Vell_FormF.h>

#include <QList>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLSBar;
class TOxalKbmClientQuery;

// The distribution of the cases of a saved set among collection handlers:
// the manager adds working sets (each with a handler), puts the selected
// cases into the focused set, then assigns every case to its first set's
// handler from a date in one transaction, or stores every set as a record
// set of its own. Nothing of the sets is kept unless stored.
class TVellCasesPartF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CasesPart;
    enum ValueMode { ValueNone = 0, ValueField = 1, ValueAction = 2 };

    explicit TVellCasesPartF(QWidget *parent = nullptr);

    void Init_Form();
    void ApplySetID(int setID);
    void SetSetDisplayInfo();
    // False when the user cancelled the question about the existing sets.
    bool DisplaySet();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    // The working sets; each returns whether it changed anything.
    void AddSets(int count);
    bool AddUsers(const QString &ids);
    bool AddHandlerSet(int user);
    void SetHandler(int user);
    void Add2Set(const QList<int> &caseIDs);
    void UndoAdd(const QList<int> &caseIDs);
    void RemoveAllFromSet();
    void RemoveFromSet(const QList<int> &caseIDs);
    // Takes the cases out of the case list and out of every set.
    void MasterSetRemove(const QList<int> &caseIDs);
    void RecoverFrom(TDateTime date);
    void FocusSet(int setNumber);
    // A date before today is confirmed by the user first.
    bool ConfirmDate(TDateTime date);
    // Assigns every case to its first set's handler; false when refused.
    bool AssignFrom(TDateTime date);
    bool StoreSets(const QString &baseName, bool addHandler, bool handlerOwns, bool isPublic);
    // The set list of a case, "|" when it is in none.
    QString SetListOf(int caseID) const;
    // "# n Αξία: sum" of the rows of the data, by the value field.
    static QString SumsText(const TOxalDataSet &data, const QList<int> &rows, const QString &valueField);
    void ShowSelectionSums();
    int ValueModeNow() const;
    // What a bulk action disables: the lists and the actions.
    QList<QWidget *> ListControls() const;

    void AddSetsLExecute();
    void AddUsersLExecute();
    void AddUserLExecute();
    void Add2SetLExecute();
    void UndoAdd2SetLExecute();
    void MasterSetRemoveRecsLExecute();
    void RecoverCCCUserLExecute();
    void RemFromSetLExecute();
    void DoAssignCase2UserLExecute();
    void UpdateSetsLExecute();

    TRecSet_InfoType TheSet;
    TOxalKbmClientQuery *CaseQ;
    TOxalKbmClientQuery *ValueQ;
    TOxalKbmClientQuery *RecSetQ;
    TOxalKbmClientQuery *RecDetQ;
    TOxalKbmClientQuery *BatchQ;
    TOxalDataSet *SumMT;
    TOxalDataSet *DetMT;
    TOxalGrid *Grid1;
    TOxalGridDBTableView *View1;
    TOxalGrid *Grid2;
    TOxalGridDBTableView *View2;
    TOxalGrid *Grid3;
    TOxalGridDBTableView *View3;
    QTabWidget *Pages;
    QPlainTextEdit *RemarksMemo;
    QComboBox *CaseValueCB;
    QComboBox *FieldsCB;
    TOxalBitBtn *EntypeB;
    QCheckBox *AutoLoadOn;
    QCheckBox *MultiSetOn;
    // Panel 0 the set, 1 the count and value sum of the selected cases, 3 those
    // of the selected members; a bulk action's progress takes panels 2 and 3.
    TOxalHTMLSBar *SB;
    QToolBar *Tools;
    QAction *SelectSetL;
    QAction *DispSetL;
    QAction *MasterSetRemoveRecsL;
    QAction *RecoverCCCUserL;
    QAction *AddSetsL;
    QAction *AddUsersL;
    QAction *AddUserL;
    QAction *Add2SetL;
    QAction *UndoAdd2SetL;
    QAction *RemFromSetL;
    QAction *DoAssignCase2UserL;
    QAction *UpdateSetsL;
    QAction *DoExitL;
    int MaxSumID = 0;
    int MaxDetID = 0;
    int CurrSUMID = 0;

private:
    QWidget *buildSettingsPage();
    void buildStatusBar();
    void buildActions(class QToolBar *tools);
    QString caseListSql() const;
    void readCaseValues();
    void makeCaseColumns();
    void orderCaseColumns();
    void dropMembers(bool dropSets);
    bool locateCase(int caseID) const;
    double caseValue() const;
    void setCaseList(const QString &list);
    void addMember(int caseID, const QString &list);
    void dropCaseMembers(int caseID);
    void appendSet(int user);
    void changeSetTotals(int setNumber, int countChange, double valueChange);
    void note(const QString &kind, const QString &text);
    QList<int> selectedIDs(TOxalGridDBTableView *view, TOxalDataSet *data) const;
    QString caseValueColumn() const;
    bool userIsAHandler(int user) const;
    void tellSkippedEntries(const QStringList &noUsers, const QStringList &withSets);
    void readSettings();
    void writeSettings();

    bool m_columnsMade = false;
};

// Brings the open window forward (whatever set is passed), or opens it on
// the set (none for an ID of 0 or below).
void Vell_ShowCasesPart2Users(int SetID);
