#pragma once

#include "Vell_PrExF.h"

#include <Oxal_Types.h>

#include <QList>
#include <QPointer>
#include <QString>

class QCheckBox;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalFormF;
class TOxalKbmClientQuery;

// The running totals of one case's moves, over all of them.
struct TExOneYpTotals
{
    double AmCredit = 0;
    double AmDebit = 0;
    double ExCredit = 0;
    double ExDebit = 0;
    double TotCredit = 0;
    double TotDebit = 0;
    double Time = 0;
};

// The export of one case into a Word document or an Excel workbook: its row, its persons and
// handlers, and its moves, all and split by group, with the totals of fees,
// expenses and time. One window per case (kind 318, key the case).
class TExOneYpF : public TVell_PrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 318;
    static constexpr int FeesRight = 100003;

    explicit TExOneYpF(QWidget *parent = nullptr);
    ~TExOneYpF() override;

    void FormClose(TOxalCloseAction &Action) override;
    void Create_WordVars() override;
    bool ExcelBClick() override;
    // Fills the datasets and variables and runs the engine; false when the
    // export did not go through.
    bool WordBClick() override;
    // All but the engine run: what the export hands to the engine.
    bool Gather_Data();
    QList<TOxalDataSet *> ReportDataSets() const;
    QString VarText(const QString &name) const;

    void Init_Case(int caseId, TOxalFormF *calledBy);
    void Fetch_AllPersons();
    QString Make_OneCase_GetMoves_SQL() const;
    void Get_Posa();
    bool VQFilterRecord(const TOxalDataSet &moves, int row) const;
    void Prep_AllMoves();

    int Ypoth_ID = 0;
    QPointer<TOxalFormF> CalledByForm;
    bool See_Amoibes = false;
    TDateTime D1 = 0;
    TDateTime D2 = 0;
    QString DateLim;
    bool posa_calced = false;
    int Cnt = 0;
    TExOneYpTotals Totals;

    QCheckBox *PreviewOn;
    QCheckBox *DateRangeOn;
    TOxalDateEdit *FromDE;
    TOxalDateEdit *ToDE;

    TOxalKbmClientQuery *Yp;
    TOxalKbmClientQuery *CrossQ;
    TOxalKbmClientQuery *PersQ;
    TOxalKbmClientQuery *MovesQ;
    TOxalDataSet *MCust;
    TOxalDataSet *MAnti;
    TOxalDataSet *Cust;
    TOxalDataSet *Anti;
    TOxalDataSet *Adik;
    TOxalDataSet *Edik;
    TOxalDataSet *UserMT;
    TOxalDataSet *AllM;
    TOxalDataSet *ExeM;
    TOxalDataSet *EcoM;
    TOxalDataSet *RelM;
    TOxalDataSet *LoipaM;
    TOxalDataSet *EcoExM;
    TOxalDataSet *EcoAmM;

private:
    void buildOptions();
    bool gatherGuarded();
    void readSettings();
    void writeSettings();
    void readDateRange();
    void setTotalVariables();
    // A report variable of both exports: a Word variable and an Excel value.
    void setReportValue(const QString &name, const QVariant &value);
    void setTimePeriod();
};

// Opens the export window of the case or brings the open one forward.
TExOneYpF *Vell_ShowExOneCase(int caseId, TOxalFormF *calledBy = nullptr);
