#pragma once

#include "Vell_RecordsKinds.h"

#include <Oxal_RecSetInfo.h>
#include <Oxal_cxFormF.h>

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The record-set operations: saved sets of one kind are united, intersected
// or subtracted by the server, a set is split on the client into named
// subsets for several handlers, and typed record IDs are added to a set.
// Each page keeps its own choices; a run changes only its own page.
class TVell_SetActionsF : public TOxalcxFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SetActions;
    enum TPage { UnionPage = 0, IntersectPage = 1, SplitPage = 2, MinusPage = 3, PlusPage = 4 };
    // Which choice a picked set fills.
    enum TSetSlot { UnionBase, UnionAdded, IntersectBase, IntersectAdded, SplitSource, MinusA, MinusB, PlusTarget };

    // One subset while the split is written.
    struct TSubSetRec
    {
        int roof_cnt = 0; // running total of records up to and including this subset
        int set_id = 0;
        int numofrecs = 0;
        QString Set_Descr;
    };

    explicit TVell_SetActionsF(QWidget *parent = nullptr);
    ~TVell_SetActionsF() override;

    // What the show routine does once the window exists.
    void Prepare();
    void FormClose(TOxalCloseAction &Action) override;

    void SelectPage(int page);
    int CurrentPage() const;
    // The kinds a kind-menu item offers to the set picker.
    static QString KindsOfMenuTag(int tag);
    // The button caption of a chosen set.
    static QString SetButtonCaption(const TRecSet_InfoType &set);
    static QString SetMemoLine(const TRecSet_InfoType &set);
    // Takes a set as if the picker had chosen it for the slot.
    void TakeSet(TSetSlot slot, const TRecSet_InfoType &set);
    // The number of subset rows (BSetNum).
    void SetSubSetCount(int count);
    void DoSetLExecute();

    TRecSet_InfoType Epim_SetInfo;
    TRecSet_InfoType UnionBas_SetInfo;
    TRecSet_InfoType InteBas_SetInfo;
    TRecSet_InfoType MinusA_SetInfo;
    TRecSet_InfoType MinusB_SetInfo;
    TRecSet_InfoType Plus_SetInfo;
    QString UBas_SetKindStr;
    QString IBas_SetKindStr;
    QString Minus_SetA_KindStr;
    QString Plus_SetKindStr;
    QString SetKind_Descr;
    QList<int> USetArr;
    QList<int> ISetArr;
    QString Asked_ByPM_basicSet_KindStr;
    int Local_Neg = 0;

    QList<QRadioButton *> PageRadios;
    QTabWidget *PG;
    QWidget *NewMemoPanel;
    QPlainTextEdit *NewDescr;
    QMenu *BasicPM;
    QAction *DoSetL;
    QPushButton *DoSetB;

    TOxalBitBtn *USetbasic;
    QPushButton *UAddSet;
    QPlainTextEdit *UMemo;
    TOxalBitBtn *ISetBasic;
    QPushButton *IAddSet;
    QPlainTextEdit *IMemo;
    TOxalBitBtn *BSetBasic;
    QSpinBox *BSetNum;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    TOxalDataSet *PinakT;
    TOxalBitBtn *ASetB;
    TOxalBitBtn *BSETB;
    TOxalBitBtn *PlusSetB;
    QPlainTextEdit *PlusM;
    QCheckBox *NewSetPlusOn;

    TOxalKbmClientQuery *OldQ;
    TOxalKbmClientQuery *DestSetQ;
    TOxalKbmClientQuery *DestDSetQ;

private:
    QWidget *buildUnionPage(QWidget *parent, TOxalBitBtn *&base, QPushButton *&add, QPlainTextEdit *&memo);
    QWidget *buildSplitPage(QWidget *parent);
    QWidget *buildMinusPage(QWidget *parent);
    QWidget *buildPlusPage(QWidget *parent);
    void buildKindMenu();
    void connectWidgets();
    void updateDescriptionPanel();
    void pickWithKindMenu(TOxalBitBtn *button, const QString &prompt, const QString &pickerCaption, TSetSlot slot);
    void pickOfKinds(const QString &pickerCaption, const QString &kinds, TSetSlot slot);
    QString typedDescription() const;

    void takeMultiBase(const TRecSet_InfoType &set, TOxalBitBtn *button, QPlainTextEdit *memo, QPushButton *add,
                       QList<int> &ids, QString &kinds);
    void resetMultiPage(TOxalBitBtn *button, QPlainTextEdit *memo, QPushButton *add, QList<int> &ids);
    void takeSplitSource(const TRecSet_InfoType &set);
    void takePlusTarget(const TRecSet_InfoType &set);

    void runMulti(bool unite);
    void runMinus();
    void runSplit();
    void runPlus();
    bool splitRowsAreSound();
    bool writeSubSets(const QList<TSubSetRec> &subsets);
    bool storeSubSets(const QList<TSubSetRec> &subsets);
    void resetSplitPage();
    // Runs one set request; its new set ID, or -1 when the request failed.
    int serverSet(const std::function<void(int &setId, int &recs, int &active)> &request, int &active);
    static bool typedIdsAreSound(const QString &typed);
};

// Brings the open window forward or opens it.
void Vell_ShowSetActions();
