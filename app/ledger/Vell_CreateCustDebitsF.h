#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include <utility>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QToolBar;
class TOxalBitBtn;
class TOxalDateEdit;
class TOxalDateFromTo;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// The customers' charges carried into the ledger: every chosen economic move
// of a case becomes one debit line on its customer's own ledger account, in a
// document of kind 7001 of the current period, and the move points to that
// line. A second run over moves already posted updates their lines in place;
// a line of a locked period is left as it is and counted apart. One run at a
// time in the whole office: the run holds a record lock for its length.
class TCreateCustDebitsF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CreateCustDebits;
    static constexpr int CustomerPickerKind = 150;
    static constexpr int MaxChargeTypes = 50;
    static constexpr int ChargesKind = 7001;
    // The run's lock: a row of the documents' table that no document has.
    static constexpr int RunLockTable = 26;
    static constexpr int RunLockRow = 0;
    enum TMode { AccountMode = 0, CustomerMode = 1, AnyMode = 2 };

    explicit TCreateCustDebitsF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);
    ~TCreateCustDebitsF() override;

    void FormClose(TOxalCloseAction &Action) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;

    // The charge list and the current period's limits, as at opening.
    void Prepare();
    TMode Mode() const;
    void SetMode(TMode mode);
    // The charge list, at most 50 non-zero IDs in their order.
    static QList<int> ChargeTypesOf(const QString &list);
    // The current period's first and last allowed dates; both invalid when
    // the period is not among the cached ones.
    static std::pair<QDate, QDate> PeriodLimits(int period);

    // The selection's statement; empty, after the user was told, when a
    // criterion is missing.
    QString SelectionSql();
    // Runs the selection; true when it found a row.
    bool Search();
    // Posts every found move; false when nothing could run (the date, the
    // lock) or a posting failed on the way.
    bool CreateCharges();

    int Inserted = 0;
    int Updated = 0;
    int LeftInLockedPeriod = 0;
    QList<int> ChargeTypes;
    QDate PeriodStart;
    QDate PeriodEnd;
    int CustomerID = 0;

    QTabWidget *Pages;
    QLineEdit *RemarkEd;
    TOxalDateEdit *ChargeDateEd;
    TOxalDateFromTo *DateRange;
    QRadioButton *AccountRB;
    QRadioButton *CustomerRB;
    QRadioButton *AnyRB;
    TOxalBitBtn *AccountBtn;
    TOxalBitBtn *CustomerBtn;
    QProgressBar *Progress;
    QPlainTextEdit *ResultMemo;
    QToolBar *ToolBar;
    QAction *SearchL;
    QAction *CreateL;
    QAction *ExitL;
    TOxalKbmClientQuery *SelQ;

private:
    // The three tables of the postings of a chunk, written back together.
    struct TPosting;
    struct TPlannedPosting;
    enum TChunkResult { ChunkStored, ChunkRefused, ChunkStopped };

    void buildActions();
    void buildPages();
    QWidget *buildParameters();
    void readSettings();
    void writeSettings();
    void pickAccount();
    void pickCustomer();
    void customerChosen();
    QString typesCondition() const;
    QString modeCondition();
    bool dateAllowed();
    bool runPostings();
    // The postings of the selection's rows first .. first + count - 1.
    TChunkResult postRows(TPosting &posting, int first, int count);
    static TChunkResult refused(const TPosting &posting, const QString &message);
    std::optional<QString> giveNewKeys(QList<TPlannedPosting> &planned);
    void fillPosting(TPosting &posting, const TPlannedPosting &one);
    void appendDocument(TOxalKbmClientQuery &doc, int id);
    void fillLine(TOxalKbmClientQuery &line, TOxalKbmClientQuery &move, int account, int customer, int caseID);
    void showCounts();

    TOxal_ClientKbm_DM &m_dm;
};

// Opens the window or brings the open one forward.
void Vell_ShowCreateCustDebits();
