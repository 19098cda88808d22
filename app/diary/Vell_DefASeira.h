#pragma once

#include "Vell_DiaryKinds.h"

#include <Vell_OneRecF.h>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TOxalCheckListBox;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;

// The bits of a series row's PRODET_ATTR.
enum TVellSeiraRowBit {
    SeiraRowPending = 0x1,        // the new action is marked pending
    SeiraRowFromLimDate = 0x2,    // counted from the base action's deadline date
    SeiraRowIntoDate = 0x4,       // the computed date becomes the action's date
    SeiraRowIntoLimDate = 0x8,    // ... and/or its deadline date
    SeiraRowSkipAugust = 0x10,    // August is not counted
    SeiraRowCopyMemo = 0x10000,   // copied from the base action: notes,
    SeiraRowCopyWording = 0x20000, // wording,
    SeiraRowCopyUser = 0x40000,   // handler,
    SeiraRowCopyCourt = 0x80000,  // court,
    SeiraRowCopyBailiff = 0x100000, // bailiff,
    SeiraRowCopyLawyer = 0x200000,  // external lawyer,
    SeiraRowCopyCustSt = 0x400000,  // customer's capacity
};

// The card of one action series (kind 629, keyed by the series ID): its
// header, and its rows edited one at a time in a panel below the grid. The
// whole series is checked before it is stored, and the series and its rows
// are written in one request; the globals' cache of series follows, and the
// other clients are told.
class TDefASeiraF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_DefASeira;
    static constexpr int ActionSeriesKind = 1;
    static constexpr int EnTypeAnswer = 293;
    enum TPanelMode { PanelClosed, PanelNew, PanelCurrent };

    explicit TDefASeiraF(int kind = ActionSeriesKind, QWidget *parent = nullptr);
    ~TDefASeiraF() override;

    // Brings the open card of the series forward, or opens it read-only.
    static TDefASeiraF *CreateSeiraCard(int seriesId);

    void CallBack(TOxalFormF *W, int What, void *P) override;
    void Read_Data() override;
    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    void Open_Card() override;
    void DoStoreRecLExecute() override;
    void FormClose(TOxalCloseAction &Action) override;

    // The rows as a whole; false after telling the user why not.
    bool Check_Seira_AsTotal();
    // The panel's "Εντάξει": checks and posts the row; false when the panel stays.
    bool Set_DetRec();
    void AddDetLExecute();
    void EditDetLExecute();
    void DelDetLExecute();
    void CancelDetBClick();
    void EnTypeBClick();
    // The panel's action type, with debit and credit shown for an economic one.
    void SetPanelType(int typeId);
    TPanelMode PanelMode() const { return m_panelMode; }

    TOxalKbmClientQuery *DetQ;
    // A second cursor over the rows, in their order, for the checks.
    TOxalDataSet *DetV;
    QLineEdit *NameE;
    QLineEdit *DescrE;
    QCheckBox *ActiveCB;
    TOxalGrid *DetGrid;
    TOxalGridDBTableView *DetView;
    QAction *AddDetL;
    QAction *EditDetL;
    QAction *DelDetL;
    QFrame *DetPanel;
    QPushButton *EnTypeB;
    QSpinBox *SerialE;
    QSpinBox *DateDifE;
    QCheckBox *UseHolCB;
    QLineEdit *InfoE;
    QCheckBox *PendingCB;
    QCheckBox *FromLimDateCB;
    QCheckBox *IntoDateCB;
    QCheckBox *IntoLimDateCB;
    QCheckBox *SkipAugustCB;
    TOxalCheckListBox *CopyLB;
    QComboBox *BaseCB;
    QLabel *DebitLbl;
    QDoubleSpinBox *DebitE;
    QLabel *CreditLbl;
    QDoubleSpinBox *CreditE;
    QPushButton *OkDetB;
    QPushButton *CancelDetB;

private:
    QWidget *buildHeader();
    QWidget *buildRows();
    QWidget *buildPanel();
    QWidget *buildChecks(QWidget *parent);
    void connectChanges();
    void fillBaseList();
    void showCurrentRow();
    void presetNewRow();
    void openPanel(TPanelMode mode);
    void closePanel();
    void updateRowActions();
    void suspendCardActions(bool suspend);
    int panelAttr() const;
    QString rowTypePath() const;
    void refreshCache(int operation);
    QString storedCaption() const;

    const int m_kind;
    TPanelMode m_panelMode = PanelClosed;
    int m_panelType = 0;
    // Kept as read (a new series: its kind, 0 and 0); the card does not edit them.
    int m_categ = 0;
    int m_defAttr = 0;
    int m_entryType = 0;
    QList<QAction *> m_suspended;
};

// Opens a card for a new series of the kind (key -1, kind 1 for an action
// series), or brings forward the card open under the key.
void Vell_ShowNewSeiraCard(int key, int kind);
