#pragma once

#include <Vell_FormF.h>

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <utility>

class QComboBox;
class QKeySequence;
class QLabel;
class QSpacerItem;
class QLineEdit;
class QAction;
class QPoint;
class QSize;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolBar;
class TOneEnClass;
struct TVell_FormScript;
class TOxalAction;
class TOxalButEdit;
class TOxalDateEdit;
class TOxalHTMLabel;
class TOxalNumEdit;
class TOxalScript;
class TOxalTimeEdit;
class TVell_CommonScript;

// The card of one action (window kinds 520, 521, 522, keyed by the action's
// ID): it shows the action record it was given and owns it until it closes.
// An existing action opens read-only, a new one editable and changed from the
// start. Edit mode takes the type's change right and the action lock (kind 2
// when the record is stored directly, else 1), which closing releases. The
// store writes the record into the case's actions window it came from, or
// straight to the database when it was opened on its own (or, after asking,
// when that window has closed meanwhile); a store that is refused keeps the
// card open with the user's values. Undo goes back to the values as loaded
// without a request.
class TOneEnCustomF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int ModeNew = 2;
    static constexpr int ModeExisting = 1;
    // Why the action-type picker was opened.
    static constexpr int ReasonChangeType = 3;
    static constexpr int ReasonDuplicate = 4;
    // The card's own sizes.
    static constexpr int EditorLeft = 110;
    static constexpr int EditorMargin = 20;

    TOneEnCustomF(int windowKind, QWidget *parent);
    ~TOneEnCustomF() override;

    // The steps, in the order the card runs them.
    virtual void ApplyClass2Form();
    virtual void Init_Form();
    virtual void Customize_Form();
    // Called once by the opener, after the record was handed over.
    virtual void Before_Display();
    virtual void SetEnabledVisible();
    bool ApplyForm2Class();
    // Whether the card may be stored; the refusals have been told.
    bool Control_Data();
    // Whether edit mode was granted (type right and action lock).
    bool EnterEditMode();
    void LockFields(bool ReadOnly);
    void Control_Edited(QObject *Sender) override;
    void FormClose(TOxalCloseAction &Action) override;

    void StoreEnLExecute();
    void UndoLExecute();
    void EditLExecute();
    void HasbeenDoneBClick();
    void ThreadCBChange();

    // The card's commands and the answers of its pickers.
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void ChangeEnTypeLExecute();
    void DuplicateLExecute();
    void DoEnshmaLExecute();
    void DoSentInfoLExecute();
    void DisplayFileLExecute();
    void OpenFolderLExecute();
    void AL_SetDateLExecute();
    void AL_SetTimeLExecute();
    void AL_SetUserLExecute();
    void ExtInvStateChosen(int state);
    void MemoLabClick();
    // The text of the memo-length box.
    QString MemoLengthText() const;

    // The status button's state and the texts it shows.
    bool IsDone() const { return m_done; }
    static QString DoneText();
    static QString PendingText();
    // The caption formats of the card's kind, %1 the case ID.
    static QString NewCaptionFormat(int windowKind);
    static QString OldCaptionFormat(int windowKind);
    // The direction text of a related document by EN_INT2; "???" for an unknown one.
    static QString DirectionText(int direction);

    // The common script of every action card; made at set-up.
    static constexpr int CommonScriptKind = 529;
    // What the card declares to its common script.
    static void Declare_CardScript(TOxalScript &script);
    // The card's class as scripts see it, under the product's form class
    // when that is declared already.
    static void Declare_ScriptClass(TOxalScript &script);
    // A button ("TBUTTON") on the user-defined panel, a popup menu
    // ("TPOPUPMENU") or a menu item ("TMENUITEM") of `Owner`, made for the
    // script; their clicks call its Called_by_Host. Null for other types.
    QObject *CreateUserDefControl(const QString &TypeStr, QObject *Owner = nullptr);
    // Replaces the remarks, as an edit of the card.
    void Apply_Changes(const QString &New_Memo);
    std::unique_ptr<TVell_CommonScript> CommonScript;
    // The creditor script of the action's case, run on demand (F9) with the
    // action's values as its variables; the object is the globals form's.
    void Load_and_Run_OneEn_Script();
    std::shared_ptr<TVell_FormScript> BankScript;

    std::shared_ptr<TOneEnClass> RT_EnClass;
    std::shared_ptr<TOneEnClass> BaseEnClass;
    bool Apply_Enshma_Code = false;
    bool LockWritten = false;
    bool Full_See_Amoibes = false;
    bool CanFullEditEnshma = false;
    bool CanLimitEditEnshma = false;
    bool CanBeEdited = false;
    int open_mode = ModeExisting;
    int SelEntypeReason = 0;
    QString New_BasCaption;
    QString Old_BasCaption;
    QString ForLockDescr;
    QString FName_Path;
    QString FName_CFName;
    QString Memo_NewData;

    QToolBar *ToolBar1;
    // Header.
    QWidget *HeaderPanel;
    QSpacerItem *HeaderFloor = nullptr;
    TOxalHTMLabel *CaseLab;
    QLabel *TypeLekt;
    TOxalHTMLabel *Label8;
    QLabel *LGLabel;
    QLabel *EnshmaLab;
    // Dates and remarks.
    QWidget *DatePanel;
    TOxalDateEdit *DateEd;
    TOxalTimeEdit *TimeEd;
    TOxalDateEdit *LimDateEd;
    TOxalTimeEdit *DurationEd;
    TOxalTimeEdit *DurationConfEd;
    QPushButton *HasbeenDoneB;
    QLabel *MemoLab;
    QPlainTextEdit *EnMemoEd;
    // Thread and its opponent.
    QWidget *ThreadPanel;
    QComboBox *ThreadCB;
    QComboBox *AntiCB;
    // Persons, places and the rest.
    QScrollArea *ScrollArea;
    TOxalButEdit *CourtEdB;
    TOxalButEdit *CustStEdB;
    TOxalButEdit *DepEdB;
    TOxalButEdit *SymbEdB;
    QWidget *EdikPanel;
    TOxalButEdit *EdikEdB;
    TOxalButEdit *LandRegEdB;
    TOxalButEdit *UserEdB;
    QLineEdit *UsrStr1Ed;
    QWidget *AmountPanel;
    TOxalNumEdit *DebitEd;
    TOxalNumEdit *CreditEd;
    QWidget *DirectionPanel;
    TOxalButEdit *DirectionEdB;
    QWidget *PathPanel;
    QLabel *PathLab;
    QWidget *FNamePanel;
    TOxalButEdit *FNameEdB;
    QWidget *UsrDefPanel;
    // One editor per user-defined field, in the record's order.
    QList<QWidget *> UsrDefEditors;
    QList<QPointer<QPushButton>> UsrDefScriptButtons; // placed by the card, in a row under the fields

    QMenu *ExtInvStatePM;
    QMenu *DirectionPM;

    TOxalAction *StoreEnL;
    TOxalAction *UndoL;
    TOxalAction *EditL;
    TOxalAction *ExitL;
    TOxalAction *DisplayFileL;
    TOxalAction *DuplicateL;
    TOxalAction *ChangeEnTypeL;
    TOxalAction *CopyTheEnergL;
    TOxalAction *RecInfoL;
    TOxalAction *DoEnshmaL;
    TOxalAction *DoSentInfoL;
    TOxalAction *DoSubFormL;
    TOxalAction *OpenFolderL;
    TOxalAction *OpenLgDocL;
    TOxalAction *StartTimerL;
    TOxalAction *CreateNewDocL;
    TOxalAction *DobankCategL;
    // The quick keys of the date-and-memo panel: court (Alt+I), land
    // registry (Alt+Y), today (Alt+H), now (Alt+V), the logged-in user as
    // handler (Alt+X) and bailiff (Alt+E); they act only while that panel is
    // enabled.
    TOxalAction *AL_SetDikastL;
    TOxalAction *AL_SetLandRegL;
    TOxalAction *AL_SetDateL;
    TOxalAction *AL_SetTimeL;
    TOxalAction *AL_SetUserL;
    TOxalAction *AL_SetDepL;
    // Edit, auxiliary form, bank characterisation, stamps, work timer, change
    // of type, copy to other cases, duplicate, open folder, open file: what an
    // action made by a ledger document, invoiced or fixed by its user string
    // may not do.
    QList<TOxalAction *> GuardedActions;

private:
    void buildHeader();
    void buildDatePanel();
    void buildThreadPanel();
    void buildScrollArea();
    void buildActions();
    void trapEdits();
    TOxalAction *addCardAction(const char *name, const QString &caption, const QKeySequence &shortcut);
    void connectCommands();
    void buildQuickKeys();
    void connectPickers();
    void openTypePicker(int reason, int oldValue);
    void takeChangedType(TOxalFormF *picker);
    void takeDuplicateType(TOxalFormF *picker);
    void takePickedValue(int What);
    bool quickKeysActive() const;
    void watchReadOnlyEdits();
    void showEditHot(TOxalButEdit *edit, bool hot);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showDone(bool done);
    void showStampValue();
    void showFileName();
    void Display_ExtAEI_InvState();
    void showCaseLabel();
    void CreateUpd_UsrDefObjs();
    void showUserDefValues();
    void takeUserDefValues();
    void fillThreadLists();
    void showLedgerNotice(const QString &text);
    void limitMemo();
    bool storeRecord();
    void prepareCommonScript();
    bool commonScriptAllowsStore();
    void calledByHost(QObject *control);
    int usrDefFieldsHeight() const;
    void placeScriptButtons();
    // The creditor script's steps: the chooser writing "{{code}}" and its
    // text into the user string (the code, or empty when cancelled), the
    // bank code and tree code, and the script's variables.
    QString chooseBankCode(const QPoint &at);
    std::pair<QString, QString> bankCodeOf(int creditorCode, const QPoint &at);
    void setCreditorVariables(const QString &bankCode, const QString &bankTreeCode, const QPoint &at);
    bool isEconomic() const;
    bool isRelatedFile() const;

    bool m_done = false;
    // The kind of the action lock held, so that it is released as taken.
    int m_lockKind = 0;
};

// The three cards; they differ only in their kind, hence their caption,
// panels and table.
class TOneEnRestF : public TOneEnCustomF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 520;
    explicit TOneEnRestF(QWidget *parent = nullptr) : TOneEnCustomF(WindowKind, parent) {}
};

class TOneEnEcoF : public TOneEnCustomF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 521;
    explicit TOneEnEcoF(QWidget *parent = nullptr) : TOneEnCustomF(WindowKind, parent) {}
};

// The card of a related file adds the direction chooser, the link of an
// existing file from a declared folder and the creation of a new Word
// document or workbook, which stores the action at once.
class TOneEnDocF : public TOneEnCustomF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 522;
    // What the folder pop-up's choice is for.
    static constexpr int FolderLink = 1;
    static constexpr int FolderCreate = 2;
    explicit TOneEnDocF(QWidget *parent = nullptr);

    void WhenDirectionPMItemClicked(QAction *Item);
    // The pop-up's size in pixels.
    QSize Fill_FolderPopup();
    void FNameEdBRightButtonClick();
    void WhenFolderPUpMenuSelected(QAction *Item);
    void CreateNewDocLExecute();
    void Control_Create_New_RelFile(const QString &StartFolder, const QString &Kind);
    // The mask of the files that an action of the type links.
    static QString LinkMaskOfType(const QString &TreeCode);
    // The kind of a new document (".DOC", ".XLS" or empty for none): by the
    // name's extension first, then by the type's group.
    static QString NewDocKindOf(const QString &FileName, const QString &TreeCode);
    // The proposed name: the case ID in front once when the office wants it,
    // in capitals when it wants them.
    static QString ProposedDocName(const QString &Name, int CaseID);

    QMenu *FolderPopUp;
    int FolderPopUpMode = 0;
    QString GivenNewFname_Ext;
    QString NewDocKind;

private:
    void openFolderPopup(const QPoint &rightTop, bool above);
    void showLinkedFile(const QString &FullName);
};
