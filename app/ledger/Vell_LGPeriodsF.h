#pragma once

#include <Vell_FeatureKinds.h>
#include <Vell_FormF.h>

#include <QDate>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalGridEditItem;
class TOxalHTMLabel;
class TOxalKbmClientQuery;
class TOxalKbmClientSP;

// The ledger periods (kind 181, one per client): the list with the current
// and previous period named above it; a new period or the lock of an old one
// is prepared in the window's own rows under the server's lock on table 29,
// one change per opening, and written by "Καταγραφή Αλλαγών", which then
// closes the window. A rename is written at once; both recalculations of
// balances are left to the database's procedures.
class TLGPeriodsF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_LGPeriods;
    static constexpr int LogicTable = 29;
    static constexpr int ReloadMessage = 33179;
    static constexpr int DescrMaxLen = 40;
    // The window's row states.
    static constexpr int RowLoaded = 2;
    static constexpr int RowChanged = 8;
    static constexpr int RowNew = 1;

    explicit TLGPeriodsF(QWidget *parent = nullptr);
    ~TLGPeriodsF() override;

    void Init_Form();
    // The window's rows from the cached periods, and the status text.
    void Init_Tables();
    void NewLExecute();
    void LockLExecute();
    // Failures of the server are left to the action's error report: the
    // window then keeps its pending change.
    void KataxLExecute();
    void EditNameLExecute();
    void RecalcPeriodsLExecute();
    void DoRecalcALLPeriodsLExecute();

    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void FormClose(TOxalCloseAction &Action) override;
    QString LayoutFile() const;

    // The period of the focused row, 0 for none.
    int FocusedPeriod() const;
    bool HoldsLock() const { return LockWritten; }
    bool HasNewPeriod() const { return m_newPeriod.pending; }
    int PeriodToLock() const { return m_lockPeriod; }

    TOxalDataSet *PerT;
    TOxalKbmClientQuery *ExecQ;
    TOxalKbmClientSP *RecalcSP;
    QToolBar *Tools;
    QLabel *StateCaptionLab;
    TOxalHTMLabel *StatusLab;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    QMenu *PeriodsPM;
    QAction *DoRecalcALLPeriodsL;
    QAction *NewL;
    QAction *LockL;
    QAction *EditNameL;
    QAction *KataxL;
    QAction *ExitL;
    QAction *RecalcPeriodsL;
    bool LockWritten = false;
    bool Can_Query = false;
    bool Can_Insert = false;
    bool Can_Update = false;

private:
    struct TNewPeriod
    {
        bool pending = false;
        int id = 0;
        QString descr;
        QString edescr;
        QDate begin;
    };

    void buildTools();
    void buildGrid();
    void applyRights();
    QString statusText() const;
    bool takeLock();
    bool askYes(const QString &question) const;
    // The window's row of the period, made current; false when there is none.
    bool locatePeriod(int id);
    void setRowValue(int id, const QString &field, const QVariant &value, int rowState);
    void appendNewPeriodRow();
    void endChanges();
    void storeNewPeriod();
    void storeLock();
    QString newPeriodBlock() const;
    void execute(const QString &sql, const QVariantList &params);

    TNewPeriod m_newPeriod;
    int m_lockPeriod = 0;
    TOxalGridEditItem *m_lockedItem = nullptr;
};

// Brings the open window forward, or opens and fills one.
void Vell_ShowLGPeriods();
