#pragma once

#include "Vell_BaseLGDocF.h"
#include "Vell_LedgerKinds.h"

#include <Vell_FeatureKinds.h>

#include <Oxal_GridStyle.h>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;

// The general ledger document: a header of date, description, paper number
// and period, and free lines, each an account with a debit or a credit and
// notes, under running totals and the balance. Window kind 179 adds a panel
// that shows a chosen case. Reading, the checks and the one write-back are
// the ledger card's.
class TLGDocF : public TBaseLGDocF
{
    Q_OBJECT
public:
    static constexpr int AccountPickerAnswer = VellKind_LGAccountsPicker;
    static constexpr int CasePickerAnswer = 285;
    // Only accounts that are neither groups nor on the first level.
    static constexpr int LineAccountReason = 1;
    static constexpr int CustomerChargesKind = 7001;

    explicit TLGDocF(QWidget *parent = nullptr);

    // The window of a new (ID -1) or stored document of the kind.
    static void CreateLGDoc(TOxalFormF *Caller, int Kind, int WindKind, int ID);

    void LockFields(bool Lock) override;
    void Fill_Form() override;
    int Fill_LGDOC_Rest() override;
    void Field_Edited(QObject *Sender) override;
    void Read_Data(bool FillForm) override;
    bool IsDeletionPermitted() override;
    bool AreAll_Ok() override;
    void Update_Caption() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    // A line at the current place (or appended) and the account picker for it.
    void NewLineLExecute(bool Append);
    void DelLineLExecute();
    void PickLineAccount();
    void SelectCaseBClick();
    QString LayoutFile() const;
    QString BalanceFooterText() const;

    int WindKind = VellKind_LGDoc;
    bool CanUpdate = false;
    bool CanDelete = false;
    // Of the visible lines, in cents; the balance is credit less debit.
    qint64 DebitTotal = 0;
    qint64 CreditTotal = 0;
    qint64 Balance = 0;

    TOxalHTMLabel *KindLab;
    QWidget *HeaderPanel;
    TOxalDateEdit *DateE;
    QLineEdit *DescrE;
    QLineEdit *StrNumE;
    QComboBox *PeriodCB;
    QLabel *PeriodLab;
    QGroupBox *CasePanel;
    QPushButton *SelectCaseB;
    TOxalHTMLabel *CaseInfoLab;
    QGroupBox *LinesPanel;
    QAction *NewLineL;
    QAction *DelLineL;
    TOxalGrid *LinesGrid;
    TOxalGridDBTableView *LinesView;

private:
    void Create_LGDoc(TOxalFormF *Caller, int Kind, int AWindKind, int ID);
    void prepareNew(TOxalFormF *Caller);
    void prepareStored();
    QWidget *buildHeader();
    QWidget *buildCasePanel();
    QWidget *buildLines();
    void connectControls();
    void setUpLinesGrid();
    void setUpFooters();
    void fillPeriodChoice();
    void periodChosen(int Index);
    bool linesEditable() const;
    bool beforeLinePost(TOxalDataSet &lines);
    void lineAccountChosen(int Account);
    void caseChosen(TOxalFormF *Picker);
    void computeTotals();
    bool navigatorButton(int Button);

    bool m_locked = true;
    bool m_gridReady = false;
    TOxalGridStyle m_debitFooter;
    TOxalGridStyle m_creditFooter;
    TOxalGridStyle m_notesFooter;
};
