#pragma once

#include "Vell_DocumentsKinds.h"
#include "Vell_PrExPersonsSQL.h"

#include <Oxal_LabelsLib.h>
#include <Vell_PrExF.h>

#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TOxalKbmClientQuery;
class TOxalReport;

// The print and export of persons: customers, opponents (with the debtor
// list of the collection work), the other side's lawyers, external lawyers,
// notaries, bailiffs and contacts, as a report, a Word document, a workbook,
// contacts of the item store or label sheets. Opened with a record set it
// prints the active rows of that set; opened without one (start mode) it
// prints every person of the kind chosen on its pages that the user may see.
// One window (kind 304, key 0).
class TPEPersF : public TVell_PrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_PrExPersons;
    static constexpr int PageOutlook = 4;
    static constexpr int PageDebtors = 5;
    enum TSortKind { SortByID = 0, SortByName = 1, SortByHomeZip = 2, SortByWorkZip = 3 };

    explicit TPEPersF(QWidget *parent = nullptr);
    ~TPEPersF() override;

    // The kind and set of a call; a set below 1 is start mode.
    void Apply_KindAndSet(int personKind, int setId);
    void PGChange();
    void Make_WhoPersSQL();
    // The status filter of start mode; false when none applies.
    void Make_CaseStatus_SQL();
    // Fetches the persons (and for the debtor list their phones and
    // addresses) for the output under way; false when there is nothing.
    bool Get_Data();

    bool PrintBClick() override;
    bool WordBClick() override;
    bool ExcelBClick() override;
    bool Call_Excel_Function(const QString &field, QVariant &value) override;
    void OLBClick();
    void PrintEtikBClick();
    void LabelEditBClick();
    void LoadLabelSettBClick();
    void Init_Labels_Report();

    void FormCloseQuery(bool &CanClose) override;
    void FormClose(TOxalCloseAction &Action) override;

    int PersonKind = PrExCustomers;
    QString PersonKindStr;
    bool ByStart = false;
    bool Also_Contacted = false;
    int Current_Synall = 0;
    TVell_PrExPersonsAsk CaseStatusAsk;
    TOxalLabels_Info PersLabel;

    QTabWidget *PG;
    QRadioButton *CustAllB;
    QRadioButton *CustSomeB;
    QListWidget *CustLb;
    QRadioButton *AntiAllB;
    QRadioButton *AntiSomeB;
    QListWidget *AntiLB;
    QListWidget *LSPList;
    QCheckBox *AlsoContactOn;
    QLabel *RestrShape;
    QCheckBox *NewpageOn;
    QWidget *PageOut;
    QPushButton *OLB;
    QRadioButton *CurrentSynallON;
    QRadioButton *GivenIdOn;
    QPlainTextEdit *IDEd;
    QCheckBox *FillLabelOn;
    QCheckBox *IDAlsoOn;
    QSpinBox *StartEd;
    QComboBox *LabPrinterCB;
    QPushButton *PrintEtikB;
    QPushButton *LabelEditB;
    QPushButton *LoadLabelSettB;
    QLabel *labelLab;
    QWidget *PAGE_COLLPAR;
    QCheckBox *ThisTelOn;
    QLineEdit *TelKindEd;
    QCheckBox *ThisAddrOn;
    QLineEdit *AddrKindEd;
    TOxalKbmClientQuery *SyQ;
    TOxalKbmClientQuery *TelQ;
    TOxalKbmClientQuery *AddrQ;

protected:
    QVariant FRepGetValue(const QString &name) override;
    void Prepare_LoadedReport(TOxalReport &report) override;
    bool Gather_ReportData(QList<TOxalDataSet *> &dataSets) override;
    TVell_ReportDataSets Named_DataSets() const override;
    // The prepared labels shown; a test keeps them instead.
    virtual bool Show_Labels(TOxalReport &report);

private:
    void buildPersonPages();
    void buildLabelsPage();
    void buildOutlookPage();
    void buildDebtorsPage();
    void fillSorts();
    void readSettings();
    void writeSettings();
    QList<std::pair<QAbstractButton *, bool>> savedOptions() const;
    bool isDebtorList() const;
    bool personRestricted() const;
    TVell_PrExPersonsAsk makeAsk() const;
    void openDebtorDetails();
    void followCurrentPerson();
    QString labelText() const;
    QVariant labelValue(const QString &name) const;
    QList<TOxalDataSet *> outputDataSets() const;

    std::unique_ptr<TOxalReport> m_labelReport;
};

// Opens the print of persons or brings the open one forward, for the kind
// and the set (below 1: start mode).
void Vell_ShowPrExPersons(int personKind, int setId);
