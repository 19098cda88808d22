#pragma once

#include <Vell_FormF.h>

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

class QColor;
class QKeySequence;
class QToolBar;
class TOxalAction;
class TOxalActionList;
class TOxalDataSet;
class TOxalDateEditCore;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;
struct TVell_LGInfo;

// The dates a document of one ledger period may take.
struct TMinMaxDates {
    QString Descr;
    qint32 PID = 0;
    QDate MinDate = Vell_LedgerEmptyDate();
    QDate MaxDate = Vell_LedgerEmptyDate();
    bool Locked = false;

    // The date type's zero: limits that no date lies within.
    static QDate Vell_LedgerEmptyDate() { return QDate(1899, 12, 30); }
};

// The common card of the ledger document windows: a document row of
// T_LGDOCS, its visible lines and hidden VAT line in T_LGMOVES, and the case
// moves of T_ECONOM that name it in EN_INT1. It reads all of them in one
// request, checks the lines and the period's dates, and stores document,
// lines and moves in one write-back, so that the ledger never holds half a
// document. Each window builds its controls in ClientArea(), fills the
// document row's own columns and calls the store steps (or Store_LGDoc) from
// its store action.
class TBaseLGDocF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int ModeExisting = 1;
    static constexpr int ModeNew = 2;
    static constexpr int LedgerDocsTable = 26;

    explicit TBaseLGDocF(QWidget *parent = nullptr);
    ~TBaseLGDocF() override;

    // The card as an MDI child of the window kind keyed by the document
    // (a negative key makes a new one); Init_Form has run, nothing is read.
    template <class Card, class... Args>
    static Card *CreateBaseLGDOC(int WindKind, int Key, Args &&...args)
    {
        const int key = Key < 0 ? newDocumentKey() : Key;
        Card *card = CreateMDI<Card>(WindKind, key, true, false, std::forward<Args>(args)...);
        if (card) {
            card->Init_Form();
            card->Init_Key(key);
        }
        return card;
    }

    // The steps, in the order the windows override them.
    virtual void Field_Edited(QObject *Sender);
    virtual void Read_Data(bool FillForm);
    virtual bool IsDeletionPermitted();
    virtual void LockFields(bool Lock) = 0;
    virtual void Prepare_Read();
    virtual void Fill_Form() = 0;
    virtual void Write_MoreLocks();
    virtual int TryDeletion();
    virtual int Tsek_LGVar();
    virtual int Fill_LGDOC_Base();
    virtual int Fill_LGDOC_Rest() = 0;
    virtual int Fill_LGMoves();
    virtual void Init_Form();

    int Fill_Econom();
    void Customise_by_LDCateg();
    // Mode 2: the current and previous period into DateLimits; any other
    // mode: the period into UseDateLimits.
    void Prepare_DateLimits(int Mode, int Period);
    // 0 the current, 1 the previous period for a new document; false, back on
    // the current one, for a locked previous period.
    bool Choose_Period(int Index);
    static QColor PeriodChoiceColor(int Index);
    // False after the message: no date, or one outside UseDateLimits.
    bool Tsek_DocDate(const QDate &Date);
    // Tsek_DocDate on the typed date; a refused date takes the focus back.
    bool Tsek_DocDateEdit(TOxalDateEditCore *edit);
    bool EnterEditMode();
    // Why the document may be neither edited nor deleted (a transfer kind
    // or a locked period); empty when it may.
    QString changeRefusal() const;
    bool Reload_Rec();
    void Write_Local_OpenLog();
    void Write_Local_UpdateLog();
    // The ledger's settings of the program; null before they exist.
    static const TVell_LGInfo *LedgerInfo();
    static int VatAccount();

    // The checks before the lines (the window's own; true here).
    virtual bool AreAll_Ok();
    // The whole store: the window's checks, Tsek_LGVar and Write_LGDoc. On
    // success a new document becomes the stored one, held for editing.
    bool Store_LGDoc();
    // The new keys in one request, the document row, the lines, the moves
    // when the kind has them, and the one write-back. On success the card is
    // unchanged and stored, a new document the stored one (existing, under
    // its new key, not yet locked); on failure every row stays as it was.
    bool Write_LGDoc();
    // The field origins of the write list and its one write-back; false
    // after the refusal was shown, with every row as it was in memory.
    bool Resolve_LGDoc();

    void DoExitLExecute();
    void DoRefreshLExecute();
    void DoDeleteLExecute();
    void DoEnterEditLExecute();
    void DorecInfoLExecute();
    virtual void DoStoreRecLExecute();

    void FormClose(TOxalCloseAction &Action) override;

    QWidget *ClientArea() const { return m_clientArea; }
    TOxal_ClientKbm_DM *DataModule() const { return m_dataModule; }

    TOxalActionList *LGDocActionList;
    QToolBar *LGDocToolBar;
    TOxalAction *DoRefreshL;
    TOxalAction *DoExitL;
    TOxalAction *DoDeleteL;
    TOxalAction *DoEnterEditL;
    TOxalAction *DorecInfoL;
    TOxalAction *DoStoreRecL;

    TOxalKbmClientQuery *RQ;
    TOxalKbmClientQuery *RDQ;
    TOxalKbmClientQuery *RDQ2;
    TOxalKbmClientQuery *RECQ;
    TOxalKbmClientQuery *HelpQ;
    TOxalKbmClientQuery *CaseQ;
    TOxalKbmClientQuery *PaidCasesQ;
    // A second cursor over RECQ's rows.
    TOxalDataSet *EcoMT;
    QList<TOxalKbmClientQuery *> LGDocReadTables;
    QList<TOxalKbmClientQuery *> LGDocUpdTables;

    qint32 rec_id = 0;
    qint32 NewWritten_ID = 0;
    qint32 open_mode = 0;
    qint32 ld_categ = 0;
    qint32 table_id = LedgerDocsTable;
    qint32 Update_res = 0;
    bool LockWritten = false;
    bool Can_Do_Edit = true;
    bool IsEdited = false;
    bool Deleted = false;
    bool ReadPrepared = false;
    QString LockRec_Descr;
    // Totals of the visible lines in cents: the base of the hidden VAT line.
    qint64 VATCredit_BaseValue = 0;
    qint64 VatDebit_BaseValue = 0;

    bool Use_LGMoves = true;
    bool Use_HiddenVat = false;
    bool Check_balance = false;
    bool Use_Econom = false;
    bool Use_Ypothes = false;
    // Columns of T_ECONOM outside the "EN_" prefix that the window writes
    // with its moves.
    QStringList EconomMoreColumns;

    qint32 Yp_ID = 0;
    QString yp_descr;
    QString yp_arc1;
    QString yp_arc2;
    qint32 cust_id = 0;
    QString cust_name;
    qint32 anti_id = 0;
    QString anti_name;

    QPointer<TOxalFormF> CalledBy;
    std::array<TMinMaxDates, 2> DateLimits;
    TMinMaxDates UseDateLimits;

private:
    // A block of new IDs drawn ahead for one store: how many, and the first.
    struct TDrawnIDs {
        int Count = 0;
        int First = 0;
    };
    // The new keys of one store: the document's, the lines' and the moves'.
    struct TNewIDs {
        TDrawnIDs Doc;
        TDrawnIDs Lines;
        TDrawnIDs Moves;
    };

    static int newDocumentKey();
    // Every new key the store needs, from the three generators in one
    // request, before any row changes; false after the message.
    bool drawNewIDs();
    // The first of `Count` new IDs: the block drawn ahead when it is of that
    // size, else one drawn now; -1 after the message when none came.
    int newIDs(const QString &Generator, int Count, const TDrawnIDs &Drawn);
    int newLineIDsNeeded();
    void Init_Key(int Key);
    TOxalAction *addAction(const QString &name, const QString &caption, const QKeySequence &shortcut);
    void buildActions();
    void connectActions();
    void takeCaseOfFirstLine();
    void fillHiddenVatLine(int NewID);
    void deleteDocument();
    void writeAccessLog(bool Edited);
    void releaseLock();

    TOxal_ClientKbm_DM *m_dataModule = nullptr;
    QWidget *m_clientArea;
    TNewIDs m_newIDs;
};
