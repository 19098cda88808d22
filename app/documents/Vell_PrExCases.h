#pragma once

#include "Vell_DocumentsKinds.h"
#include "Vell_PrExCasesSQL.h"

#include <Oxal_LabelsLib.h>
#include <Vell_PrExF.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TEkScanInfo;
class TOxalDateFromTo;
class TOxalIniFile;
class TOxalKbmClientQuery;
class TOxalMemTable;
class TOxalReport;

// The print and export of a record set of cases: a report, one Word
// document or several of a fixed number of cases, or a workbook, each case
// with its main and other customers and opponents, its handlers and, for
// kind 0205, its actions chosen by date, type and pending state. The
// details are fetched once for the whole set and follow the case being
// written through row filters. One window (kind 306, key 0); a second call
// points it at the new set.
class TprYpothF : public TVell_PrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_PrExCases;
    static constexpr int MaxEnergKinds = 14;
    static constexpr int StoredEnergKinds = 7;
    static constexpr int EnTypePickerKind = 293;

    explicit TprYpothF(QWidget *parent = nullptr);
    ~TprYpothF() override;

    // The set to print and, from the cases list or the case search, the
    // caller's reason data.
    void Apply_Set(int setId, TOxalFormF *caller);
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void Create_WordVars() override;
    void Init_Form() override;
    void LBClick() override;

    void Init_SortList();
    void SortByBChange();
    // Fetches every dataset the chosen output needs; false when the case
    // statement could not be made or the server refused (the user was told).
    bool Get_Data();
    void Sort_EnergDataSet();

    bool PrintBClick() override;
    bool WordBClick() override;
    bool ExcelBClick() override;

    // The handlers of the case being written: kind 1 the main ones (each
    // after "• "), 2 the others, 3 all, joined by `delim` ("<br>" a line
    // break); the case argument is not used.
    QString GetCaseUsers(int caseId, int kind, const QString &delim);
    // The current case's other opponents: "[ID] surname name" each, a line
    // each or two blanks between.
    QString Get_YpRestAnti(bool byLine);
    bool IsReasonEnerg(const QString &typeCode) const;

    void Add_Energ();
    void RemSingle_Energ();
    void RemAll_Energ();
    // The listed action types' IDs, in list order.
    QList<int> EnergKinds() const;
    bool AddEnergKind(int typeId);

    // The labels page: one label per case of the set or of the typed IDs.
    void Init_Labels_Use();
    QString Get_LabelRep_FName2Use() const;
    QString Get_LabelSettinsg_FName2Use() const;
    void BarCodeAlsoOnClick();
    void LoadLabelSettBClick();
    void LabelEditBClick();
    void PrintEtikBClick();

    void FormClose(TOxalCloseAction &Action) override;

    bool WantDispEnerg = false;
    bool Want_Casememo = true;
    bool Want_CaseIntMemo = true;
    bool Want_CustMemo = false;
    bool Want_AntiMemo = false;
    int EnergSort_Kind = 0;
    int The_Case_ID = 0;
    int The_Cust_ID = 0;
    int The_Anti_ID = 0;
    int EnCount = 0;
    int MaxEnergCnt = 999;
    int YpCnt = 0;
    QDate EnReasonDate1;
    QDate EnReasonDate2;
    QStringList EnreasonH;
    QString fixed_sy_flds;
    QString usr_cust_flds;
    QString usr_anti_flds;
    QString Sort_Case_SQL = QStringLiteral("order by YP_ID");
    QString Sort_Energ_SQL;
    QString SQL_Pr_EnergDates;
    QString SQL_Pr_EnergKods;
    QString Custom_Criterio1;
    bool Criterio_Dept = false;
    QString SH;
    TOxalDataSet *CaseDataSet = nullptr;
    QDateTime PartialNow;
    // The folder the last split export handed to the desktop.
    QString OpenedFolder;
    bool Custom_NewPage = true;
    QList<int> EnTypes_Array;

    QLabel *Shape1;
    QTabWidget *PG;
    QCheckBox *CaseMemoOn;
    QCheckBox *CaseIntMemoOn;
    QCheckBox *CustMemoOn;
    QCheckBox *AntiMemoOn;
    QGroupBox *EnergSortPanel;
    QComboBox *CBEnergSort;
    QCheckBox *EnDateOn;
    TOxalDateFromTo *EnDateED;
    QCheckBox *EnCategOn;
    QListWidget *EnergKindList;
    QToolButton *AddEnergB;
    QToolButton *RemEnergB;
    QToolButton *RemAllEnergB;
    QCheckBox *EkkrOn;
    QComboBox *EkkrCB;
    QCheckBox *ThreadOn;
    QCheckBox *partialOn;
    QSpinBox *PartSizeEd;
    QCheckBox *UseorgValueforSortOn;
    QComboBox *LabPrinterCB;
    QSpinBox *StartEd;
    QCheckBox *BarCodeAlsoOn;
    QRadioButton *CurrentDataOn;
    QRadioButton *GivenIdOn;
    QPlainTextEdit *IDEd;
    QCheckBox *Arc1On;
    QCheckBox *Arc2On;
    QLabel *labelLab;
    QPushButton *PrintEtikB;
    QPushButton *LabelEditB;
    QPushButton *LoadLabelSettB;
    TOxalLabels_Info CaseLabel;

    TOxalKbmClientQuery *YpQ;
    TOxalKbmClientQuery *CustQ;
    TOxalKbmClientQuery *AntiQ;
    TOxalKbmClientQuery *RestCustQ;
    TOxalKbmClientQuery *RestAntiQ;
    TOxalKbmClientQuery *UsersQ;
    TOxalKbmClientQuery *EnergQ;
    TOxalKbmClientQuery *CustomQ1;
    TOxalKbmClientQuery *HelpQ1;
    TOxalKbmClientQuery *HelpQ2;
    TOxalMemTable *PartCaseQ;
    TOxalMemTable *AllAntiQ = nullptr;

protected:
    // The custom report's own data, asked instead of the standard fetch
    // when the chosen report needs custom data; true.
    virtual bool Get_Custom_Data();
    // The creditors' question before a Word export of theirs; false when it
    // was cancelled, before anything is fetched. True for other templates.
    virtual bool SpecialCustom_WordBClick();
    // The creditors' values of the case being written.
    virtual void SpecialCustom_WRepScanRecord();
    // Hands the finished folder of a split export to the desktop.
    virtual void Open_Folder(const QString &folder);
    QVariant FRepGetValue(const QString &name) override;
    void Prepare_LoadedReport(TOxalReport &report) override;
    bool Gather_ReportData(QList<TOxalDataSet *> &dataSets) override;
    TVell_ReportDataSets Named_DataSets() const override;
    void End_ReportRun() override;
    // The prepared labels shown; a test keeps them instead.
    virtual bool Show_Labels(TOxalReport &report);

private:
    void buildOptions();
    QWidget *buildGeneralPage();
    QWidget *buildCriteriaPage();
    QWidget *buildExportPage();
    void readSettings();
    void writeSettings();
    void readEnergKinds();
    QList<std::pair<QAbstractButton *, bool>> savedOptions() const;
    void setDetailFilters(bool on);
    void followCase(TOxalDataSet &cases);
    void refillAllAnti();
    void YpQAfterScroll();
    void updateScriptCounts();
    void make_CriteriaSQL_For_Energ();
    TVell_PrExCasesAsk makeAsk() const;
    void Prepare_TypicalSQL(const TVell_PrExCasesAsk &ask);
    bool fetchStandard(const TVell_PrExCasesAsk &ask);
    void indexDetails();
    QStringList energCriteriaLines() const;
    bool fetchLabelCases();
    void buildLabelsPage();
    void readLabelSettings(const TOxalIniFile &ini);
    void writeLabelSettings(TOxalIniFile &ini);
    void applyLabelLayout(const QString &settingsFile);
    QVariant labelValue(const QString &name) const;
    void fetchEnerg();
    std::optional<QSet<QString>> chosenReportNames() const;
    void wrepScanRecord(TEkScanInfo &info);
    // The datasets of a Word run or a workbook over `cases`.
    QList<TOxalDataSet *> wordDataSets(TOxalDataSet *cases) const;
    bool exportWhole();
    bool exportInParts();
    bool exportPart(int part);
    void endWordRun();

    // The dictionary field of each user-defined sort entry, from 10001 on.
    QList<int> m_userSortFields;
    TOxalReport *m_runReport = nullptr;
    std::unique_ptr<TOxalReport> m_labelReport;
    bool m_fetching = false;
    bool m_detailsFollow = false;
    // While a print gathers its rows: the names its template reads, which
    // are all of the actions' columns it needs.
    std::optional<QSet<QString>> m_reportNames;
};

// Opens the print of cases or brings the open one forward, over the set.
void Vell_ShowPrExCases(int setId, TOxalFormF *caller);
