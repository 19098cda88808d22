#pragma once

#include <Vell_FormF.h>

#include <Oxal_Types.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <utility>

class QKeySequence;
class QToolBar;
class TOxalAction;
class TOxalActionList;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// The framework's full record-history text of a record with its five values
// in order: inserted on, inserted by, last change in the database, last
// change by the program, changed by; and a time as that text shows it.
QString Vell_RecordHistoryText(const QStringList &Values);
QString Vell_RecordHistoryTime(TDateTime When);

// The server lock of a card's record, its description cut to what the
// server keeps: true when granted. A refusal has shown the holder; a failed
// request shows its text.
bool Vell_LockCardRecord(TOxal_ClientKbm_DM *dm, int TableID, int RecID, const QString &Descr);
// A refused deletion's text: the card's own refusal and, below it, what the
// server answered.
QString Vell_DeletionRefusedText(const QString &Refusal, const std::exception &Error);
// A release that the server does not confirm shows `NotReleased`.
void Vell_ReleaseCardRecord(TOxal_ClientKbm_DM *dm, int TableID, int RecID, const QString &NotReleased, int Kind);

// The card of one database record, the base of every single-record window
// (persons, courts, tax offices, record sets, cases, users, ...). It opens
// read-only for an existing record or editable for a new one (ID -1), takes
// the server lock of its record when the user edits, marks the first change,
// stores in one write-back, deletes after one or two questions, shows the
// record's history and releases its lock on closing. Beyond its one record
// query RQ it does no database work: every table-specific step is a virtual
// method of the concrete card.
//
// A concrete card sets table_id, PhysTable_prefix and LockRec_Descr, builds
// its controls in ClientArea() in its constructor and is created through
// CreateMDIRec, which runs the record steps and then Open_Card, the rest of
// the opening (rights, captions, the first read).
class TVell_OneRecF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int NewRecordID = -1;
    static constexpr int ModeNew = 2;
    static constexpr int ModeExisting = 1;
    static constexpr int InvalidDateResult = -1000;

    explicit TVell_OneRecF(QWidget *parent = nullptr);
    ~TVell_OneRecF() override;

    // The card as an MDI child of kind WindKind keyed by the record ID, so
    // that a show routine can bring an open card of the record forward; none
    // when 199 windows are open. A failed first read has been shown and
    // leaves the card open and empty.
    template <class Card, class... Args>
    static Card *CreateMDIRec(const QVariant &WindKind, const QVariant &RecID, Args &&...args)
    {
        Card *card = CreateMDI<Card>(WindKind.toInt(), RecID, true, false, std::forward<Args>(args)...);
        if (card) {
            card->Init_RecCard(RecID);
            card->Open_Card_Guarded();
        }
        return card;
    }
    // What CreateMDIRec does once the window exists: binds RQ to the data
    // module, sets the mode by the ID, shows the actions of the mode and loads
    // the framework's texts. It reads nothing.
    void Init_RecCard(const QVariant &RecID);
    void Open_Card_Guarded();

    // False when the user chose to keep his changes and nothing was read.
    bool Reload_Rec();
    // Adds the record to the logged-in user's favourites, with a beep;
    // nothing for an ID of 0 or less.
    void SaveLovedRec(int TableID, int RecID);

    // The concrete cards' store: when Fill_KBMRec posted (Update_res 1),
    // writes the queries back in one request; on success takes the new ID over, marks
    // the card unchanged with StoredCaption, keeps a new record locked and
    // editable, and tells the other clients (action 1 inserted, 8 updated).
    // Update_res ends 1 (written) or -1 (refused, the edits stay). ByOrigin
    // writes each field to the table and column of its origin instead of
    // the query's own table, so that computed columns are left out. Listed
    // statement queries (operation Execute) run in the same request, in
    // their place in the list.
    bool Store_Rec(const QList<TOxalKbmClientQuery *> &Queries, const QString &StoredCaption, bool ByOrigin = false);

    // How Edit_RecordRow left RQ's row.
    enum class TRecordRow { NoID, Appended, Editing };
    // Puts the row of RQ that Fill_KBMRec fills in edit and sets
    // NewWritten_ID to its ID: the stored record's row, or for a new record
    // the row appended at its first store and numbered in IDField with the
    // card's drawn ID. A store the server refused keeps that row, so that
    // storing again writes the one record with the same ID. NoID when the
    // server gave none: nothing was appended.
    TRecordRow Edit_RecordRow(const QString &Generator, const QString &IDField);
    // The one ID of Generator drawn for the card's new record: drawn at the
    // first call and kept for every later store of the same new record.
    // Below 1 when the server gave none.
    int DrawnRecordID(const QString &Generator);
    // The columns the server sets on a write (the times of insertion and
    // change, and who made them) read back into RQ's row after a store,
    // unmarked as changes: the record's history shows what the database holds.
    void Read_ServerSetColumns();

    void FormClose(TOxalCloseAction &Action) override;

    void DoExitLExecute();
    virtual void DorefreshLExecute();
    virtual void DoDeleteLExecute();
    void DorecInfoLExecute();
    virtual void DoStoreRecLExecute();

    // The steps of every card, in this order.
    virtual void Field_Edited(QObject *Sender);
    virtual bool EnterEditMode();
    // A stored card is read-only again, its lock freed, Μεταβολή offered.
    void LeaveEditMode();
    virtual void Read_Data();
    virtual bool IsDeletionPermitted();
    virtual void LockFields(bool Lock) = 0;
    virtual void Prepare_Read() = 0;
    // Fills RQ (and whatever else the card reads with it) once prepared.
    virtual void Open_Record();
    virtual void Read_Details();
    virtual void Fill_Form() = 0;
    // 1 when the controls were posted into RQ, 0 when refused after telling the user.
    virtual int Fill_KBMRec() = 0;
    virtual void Write_MoreLocks();
    virtual int Write_Details();
    // 1 when the record was deleted.
    virtual int TryDeletion() = 0;
    virtual void Make_UserWhen_Fld();
    // The rest of the opening, after the record steps: the concrete card sets
    // its rights and caption, then runs this one, which enables Edit and
    // Delete by the rights and reads the record (a new one editable, an
    // existing one read-only).
    virtual void Open_Card();
    // A card opened under a temporary key of its own (below -99) is a new
    // record, as -1 is: each such card stays apart from the others.
    void TakeTemporaryIDAsNew();

    // The module RQ, the locks and the favourites go through: the program's
    // data module when the card was created.
    TOxal_ClientKbm_DM *DataModule() const { return m_dataModule; }
    // Where the concrete card puts its controls, below the tool bar.
    QWidget *ClientArea() const { return m_clientArea; }

    TOxalActionList *RecActionList;
    QToolBar *RecToolBar;
    TOxalAction *DoRefreshL;
    TOxalAction *DoExitL;
    TOxalAction *DoPrintL;
    TOxalAction *DoDeleteL;
    TOxalAction *DoEnterEditL;
    TOxalAction *DorecInfoL;
    TOxalAction *DoStoreRecL;
    TOxalAction *DoSaveLoved;
    TOxalKbmClientQuery *RQ;

    qint32 table_id = 0;
    qint32 Update_res = 0;
    QVariant NewWritten_ID;
    QVariant rec_id;
    // Whether a stored record tells the other windows of its change.
    bool PublishesStoreNotice = true;
    bool LockWritten = false;
    bool DetExist = false;
    qint32 open_mode = 0;
    bool DoubleConfirm_for_Delete = false;
    bool ReadPrepared = false;
    bool Deleted = false;
    bool CanQuery = false;
    bool CanInsert = false;
    bool CanDelete = false;
    bool CanUpdate = false;
    bool Need_MoreLocks = false;
    bool Rec_Updated_InDb = false;
    qint32 Rec_Update_Kind = 0;
    QString LockRec_Descr;
    QString Del_integrity_message;
    QString Empty_Field_message;
    QString AddEdit_DuplKey_mess;
    QString Confirm_DelRec;
    QString PhysTable_prefix;
    QString FldUserInsID;
    QString FldUserUpdID;
    QString FldWhenIns;
    QString FldWhenUpd;
    QString FldWhenLUpd;

private:
    TOxalAction *addRecAction(const QString &name, const QString &caption, const QKeySequence &shortcut);
    void buildActions();
    void connectActions();
    void runGuarded(TOxalAction *action, void (TVell_OneRecF::*handler)());
    bool askDeletion();
    void deleteRecord();
    void releaseLock();

    TOxal_ClientKbm_DM *m_dataModule = nullptr;
    QWidget *m_clientArea;
    int m_drawnRecordID = 0;
};
