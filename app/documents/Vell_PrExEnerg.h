#pragma once

#include "Vell_DocumentsKinds.h"
#include "Vell_PrExEnergSQL.h"

#include <Vell_PrExF.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;
class TOxalScript;
class TOxalDataSet;
class TOxalKbmClientQuery;
class TOxalReport;

// The print and export of a record set of actions (progress actions,
// economic moves and linked files of any cases): a report grouped by the
// chosen sort, a Word document with, on request, the cases, their persons
// and handlers or each action's history, and a workbook. One window (kind
// 309, key 0); a second call points it at another set.
class TPrExEnergF : public TVell_PrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_PrExEnerg;

    explicit TPrExEnergF(bool threadInfo, QWidget *parent = nullptr);
    ~TPrExEnergF() override;

    void Apply_Set(int setId);
    // Fetches the actions and, when asked, their cases; false on an error,
    // which the user was shown.
    bool Get_Data();
    // The statement of the actions as the last fetch ran it.
    QString LastSQL() const { return m_lastSQL; }

    void Init_Wordvars() override;
    bool PrintBClick() override;
    bool WordBClick() override;
    bool ExcelBClick() override;
    bool Call_Excel_Function(const QString &field, QVariant &value) override;
    // The creditor's invoice workbook: its settings and its script, read
    // from the user's template folder, and the settings asked by the script.
    void Load_CorvaneInv_CustomIni();
    void Save_CorvaneInv_CustomIni();
    void CustomParamsLExecute();
    // Whether the chosen workbook is the creditor's invoice workbook, whose
    // rows every output's data step builds.
    bool InvoiceRowsWanted() const;
    // The case hook of a Word run: the case located in CasesQ, its customers
    // and opponents copied into CustT and AntiT, its handlers filtered.
    bool LocateCase(int caseId);
    void FormClose(TOxalCloseAction &Action) override;

    const bool WeWant_ThreadInfo;
    bool WeWant_LastByCase = false;
    std::array<QString, 3> UserColumns;

    QCheckBox *PagebrOn;
    QCheckBox *CasesAlsoOn;
    QCheckBox *OnlyLastOn;
    QCheckBox *MoreOn;
    QLabel *Shape1;
    TOxalKbmClientQuery *VQ;
    TOxalKbmClientQuery *VQ2;
    TOxalKbmClientQuery *CasesQ;
    TOxalKbmClientQuery *PersonsQ;
    TOxalKbmClientQuery *UsersQ;
    TOxalKbmClientQuery *HelpQ1;
    TOxalKbmClientQuery *HelpQ2;
    // The cases met in one Word export, and the creditors' chosen types.
    QSet<int> AHelpList;
    QList<int> EnTypes_Array;
    QString Entypes_SQl;
    TOxalDataSet *AllPersonsMT;
    TOxalDataSet *CustT;
    TOxalDataSet *AntiT;
    // The creditor's invoice workbook: the chosen workbook's name, its rows
    // (MT2 a second cursor over them), two tables for its script, the
    // script, the settings button and the settings' three lists.
    QString CurrentSheetName;
    TOxalDataSet *MT;
    TOxalDataSet *MT2;
    TOxalDataSet *MTLoan;
    TOxalDataSet *MTBranch;
    std::unique_ptr<TOxalScript> PrintFS;
    QAction *CustomParamsL;
    QToolButton *CustomParamsB;
    QStringList AInv_Loan;
    QStringList AInv_Moves;
    QStringList AInv_ExAm;

protected:
    // The creditors' question before a Word export of theirs; false when it
    // was cancelled, before anything is fetched.
    virtual bool SpecialCustom_WordBClick();
    // The creditors' values of the action being written.
    virtual void SpecialCustom_WRepScanRecord();
    QVariant FRepGetValue(const QString &name) override;
    void Prepare_LoadedReport(TOxalReport &report) override;
    bool Gather_ReportData(QList<TOxalDataSet *> &dataSets) override;
    TVell_ReportDataSets Named_DataSets() const override;

private:
    void buildOptions();
    void readSettings();
    void writeSettings();
    const TVell_PrExEnergSort &currentSort() const;
    void fetchCases(int setId);
    void fetchHistory(int setId);
    void historyFollowsCurrentAction();
    void clearCaseHooks();
    QString groupCaption() const;
    QVariant sheetFieldValue(const QVariant &dataSet, const QVariant &field) const;
    void registerSheetFunctions();
    void buildInvoiceParts();
    void registerInvoiceFunctions();
    void ExTemplLBClick();
    QString invoiceFile(const QString &extension) const;
    void loadInvoiceScript();
    QString invoiceMoveDescr(int type);
    void buildInvoiceRows();

    QString m_lastSQL;
};

// Opens the print of actions or brings the open one forward, over the set;
// the thread columns are asked only when the window is made.
void Vell_ShowPrExEnerg(int setId, bool threadInfo);
