#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_FeatureKinds.h>
#include <Vell_PrExF.h>

#include <QDate>

class QCheckBox;
class QComboBox;
class QStackedWidget;
class TOxalBitBtn;
class TOxalCheckedComboBox;
class TOxalDateFromTo;
class TOxalIniFile;
class TOxalKbmClientQuery;

// The ledger prints: the moves of accounts (8001) by period and account with
// the date range and totals handed to the report, and the journal of entries
// (8011): the documents of a range with, for the document the report is at,
// its lines and the cases' moves it created.
class TPrExLgMovesF : public TVell_PrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_PrExLGMoves;
    static constexpr int AccountAnswer = VellKind_LGAccountsPicker;
    enum TLogDateKind { LogInserted = 0, LogChanged = 1, LogDocumentDate = 2 };

    explicit TPrExLgMovesF(QWidget *parent = nullptr);

    void Prepare();
    void LBClick() override;
    bool PrintBClick() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;
    // The data sets of the chosen kind, read; false after the message.
    bool Get_Data();
    QList<TOxalDataSet *> ReportDataSets() const;
    // What the report asks of the window by name.
    QVariant FRepGetValue(const QString &name) override;
    // The statements of the chosen kind: the master, and for 8011 the lines
    // and the moves.
    QStringList MovesSQL();
    QString LogRangeCondition();
    void AccountBClick();

    // The document the journal of entries is at.
    int CurrentDocument = 0;
    int account_id = 0;

    TOxalKbmClientQuery *FrSet;
    TOxalKbmClientQuery *FrSetDet;
    TOxalKbmClientQuery *FrSetEco;
    QStackedWidget *ParamPages;
    TOxalCheckedComboBox *PeriodsCB;
    QCheckBox *PeriodOn;
    QCheckBox *DateOn;
    TOxalDateFromTo *DateE;
    QCheckBox *AccountOn;
    TOxalBitBtn *AccountB;
    QCheckBox *TotalsOn;
    QComboBox *LogDateKindCB;
    TOxalDateFromTo *LogE;

protected:
    bool Gather_ReportData(QList<TOxalDataSet *> &dataSets) override;

private:
    QWidget *buildMovesParams();
    QWidget *buildJournalParams();
    void readSettings(TOxalIniFile &ini);
    void writeSettings(TOxalIniFile &ini);
    void followCurrentDocument();
    bool isJournal() const;
};

// Opens the ledger prints or brings them forward.
void Vell_ShowPrExLGMoves();
