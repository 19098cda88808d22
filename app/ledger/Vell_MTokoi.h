#pragma once

#include "Vell_InterestPeriods.h"
#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class TVell_NewRatePanel;
class QPushButton;
class QTableWidget;
class TEkRTF;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;
class TOxalKbmClientQuery;
class TOxalNumEdit;

// The statutory default interest on one amount between two dates: the
// interval cut at every change of rate, each period's interest, the total and
// the amount with it, and the same written into a Word document through an
// RTF template. It also keeps the default-interest rates (kind 1 of Tokoi).
class TMTokoiF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MTokoi;
    static constexpr int RatesKind = 1;

    explicit TMTokoiF(QWidget *parent = nullptr);
    ~TMTokoiF() override;

    // The rates of kind 1, oldest first, the last one current.
    void LoadRates();
    // False, after the message, when a date is empty or no date.
    bool CalcClick();
    // Computes, then writes the document into the temporary folder and opens
    // it; false, after telling the user, when the template is missing or the
    // run failed.
    bool WordBClick();
    void AddNewClick();
    void OkBClick();
    void UndoBClick();
    void DelOldClick();
    void UseDecOnClick();
    void FormClose(TOxalCloseAction &Action) override;

    TOxalNumEdit *Oldvalue;
    TOxalDateEdit *FromDate;
    TOxalDateEdit *UpDate;
    QCheckBox *UseDecOn;
    QPushButton *Calc;
    QPushButton *WordB;
    QPushButton *AddNew;
    QPushButton *DelOld;
    TVell_NewRatePanel *NewPanel;
    TOxalDateEdit *NewDate;
    TOxalNumEdit *NewRate;
    QPushButton *OkB;
    QPushButton *UndoB;
    TOxalKbmClientQuery *RatesQ;
    TOxalDataSet *MT;
    TOxalGrid *RatesGrid;
    TOxalGridDBTableView *RatesView;
    QTableWidget *ResultGrid;
    TOxalHTMLabel *ResultLabel;
    TOxalDataSet *DeT;
    double TotTok = 0;
    QString numformat;

private:
    QWidget *buildInputs();
    QWidget *buildRates();
    QWidget *buildNewRatePanel();
    void buildRatesColumns();
    QList<TVell_InterestRate> rates() const;
    bool takePeriod(QDate &start, QDate &end);
    void clearResults();
    void addResultRow(const TVell_InterestPeriod &period, qint64 interestCents);
    void showTotals(qint64 amountCents, qint64 totalCents);
    void setWordVariables();
    QString formatted(double value) const;

    std::unique_ptr<TEkRTF> wrep;
    // The dates of the last computation, which the document names.
    QDate m_start;
    QDate m_end;
};

void Vell_ShowMTokoi();
