#pragma once

#include "Vell_InterestWorksheet.h"
#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

#include <memory>

class QCheckBox;
class TVell_NewRatePanel;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;
class TEkRTF;
class TOxalAction;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;
class TOxalKbmClientQuery;
class TOxalNumEdit;
struct TVell_ReportRequest;
struct TVell_WorksheetCaseLink;

// The interest worksheet: up to 300 debts and payments, each with its own
// dates, counted or not and bearing interest or not, computed together over
// the rates of the kind chosen by a tab, in euros and drachmas. The lines
// are kept in ".TO2" files (older ".TOK" files are read), printed through a
// report and written into Word through RTF templates; the window also keeps
// the rates of each kind.
class TMTokoiPlF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MTokoiPlus;
    enum Column { ColLine, ColCounts, ColBears, ColDebt, ColPayment, ColStart, ColEnd, ColRemarks, ColumnCount };

    explicit TMTokoiPlF(QWidget *parent = nullptr);
    ~TMTokoiPlF() override;

    // The rates of the active tab's kind, the last one current.
    void Select_KInd();
    int ActiveKind() const;
    QString ActiveKindCaption() const;

    // The accepted lines, each at its row; false after telling the user of
    // the first faulty row.
    bool TsekLinesHG();
    // Validates and computes every counted line into MaT, DeT and the totals.
    bool Ypologise();

    void ClearLExecute();
    void DoSameDateLExecute();
    void SortLExecute();
    void SetMultiLExecute();
    void DelOneLExecute();
    void SaveLExecute();
    void LoadLExecute();
    void PrintLExecute();
    void ToWordLExecute();
    bool Do_Saving(const QString &fileName);
    // Reads a ".TO2" or ".TOK" file into the (cleared) worksheet.
    void Read_TokoiFile(const QString &fileName);
    // Empties columns 1 to 7 of every line and the notes.
    void ClearAll();
    // Fills rows from the repeated-amounts dialog's answers; false, after
    // telling the user, when one is refused.
    bool FillRepeated(const QDate &first, int repetitions, int firstRow, int months, double amount);

    // The case card hands a case to the worksheet: the worksheet keeps none.
    void ConnectToYpothes(int CaseID, int CustomerID, TOxalFormF *CaseCard, const QString &FileCodeB,
                          const QString &FileCodeA, const QString &OpponentName, const QString &CustomerName,
                          const QString &Description, int OpponentID);

    void AddNewClick();
    void OkBClick();
    void UndoBClick();
    void DelOldClick();

    // What a drag of the file button carries: the button's name and the
    // window's kind and key.
    QMimeData *FileDragData() const;
    // True, after telling the user, when the file last read or saved lies in
    // none of the declared document folders; the drag goes on either way.
    bool WarnOutsideDeclaredFolders() const;
    QString CellText(int line, int column) const;
    void SetCellText(int line, int column, const QString &text);
    // The report request the print hands the report layer.
    TVell_ReportRequest PrintRequest() const;
    QVariant ReportValue(const QString &name) const;

    void Create_2ndstep() override;
    void FormClose(TOxalCloseAction &Action) override;

    QToolBar *ToolBar;
    TOxalAction *ClearL, *DoSameDateL, *SortL, *SetMultiL, *DelOneL, *SaveL, *LoadL, *PrintL, *ToWordL, *DoExitL;
    QTableWidget *Grid;
    QTabBar *KindTabs;
    TOxalKbmClientQuery *RatesQ;
    TOxalDataSet *MT;
    TOxalGrid *RatesGrid;
    TOxalGridDBTableView *RatesView;
    QPushButton *AddNew;
    QPushButton *DelOld;
    TVell_NewRatePanel *NewPanel;
    TOxalDateEdit *NewDate;
    TOxalNumEdit *NewRate;
    QPushButton *OkB;
    QPushButton *UndoB;
    QCheckBox *AnalB;
    QCheckBox *AutoCurrOn;
    QCheckBox *UseDecOn;
    QPlainTextEdit *NotesMemo;
    QPushButton *ConnectB_MTokoi;
    TOxalHTMLabel *TotalsLabel;
    TOxalDataSet *MaT;
    TOxalDataSet *DeT;

    // What the last validation accepted, and the last computation gave.
    QList<TVell_WorksheetLine> Lines;
    int usedlines = 0;
    TVell_WorksheetTotals Totals;
    bool AutoCurrency = false;
    bool UseDecimals = false;
    // The debts' form: "#.00", "#", or empty for the general form before
    // the first computation.
    QString hgformat;
    QString ConnectionText = QStringLiteral(" -");
    QString WorksheetFile;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    QWidget *buildGrid();
    QWidget *buildRates();
    QWidget *buildNewRatePanel();
    QWidget *buildSettings();
    QWidget *buildFileBar();
    void defineResultTables();
    void createReportVariables();
    void numberLines();
    // A cell set as it stands, not as typed: only its drawing's forms apply.
    void putCell(int line, int column, const QString &text);
    void cellChanged(QTableWidgetItem *item);
    void normaliseCell(int line, int column);
    void paintAmounts(int line);
    void paintAllAmounts();
    void autoCurrencyChanged();
    bool readLine(int line, bool &stop);
    bool refuseRow(int line, bool &stop);
    void fillResults(const TVell_WorksheetResult &result);
    void showTotals();
    void setWordVariables(const QString &templateName);
    QString outputName(const QString &extension) const;
    bool askClearing();
    void startFileDrag();
    void showFileName();
    void moveRow(int from, int to);

    std::unique_ptr<TEkRTF> wrep;
    bool m_normalising = false;
    QPoint m_dragStart;
};

// Opens the worksheet (one at most); with a file, reads it into the
// worksheet, asking first when the worksheet is open already.
void Vell_ShowMTokoiPlus(const QString &FileName = QString(), const QString &ConnectionText = QString());

// The case card's drop of the worksheet's file button.
void Vell_MTokoiConnectToYpothes(const TVell_WorksheetCaseLink &Link);
