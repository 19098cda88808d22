#pragma once

#include "Vell_BasePersonF.h"

#include <QHash>
#include <QStringList>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;

// The controls of one layout page of the person card: the natural person's
// (IPage) or the legal person's (NPage). The edits are kept by the column
// they show.
struct TPersonLayout
{
    QWidget *page = nullptr;
    QHash<QString, QLineEdit *> edits;
    QPushButton *EpagB = nullptr;
    QPushButton *DoyB = nullptr;
    QPushButton *XoraB = nullptr;
    QPushButton *LgB = nullptr;
    QPushButton *SysxB = nullptr;
    QPushButton *MorfB = nullptr; // legal persons only
    QPushButton *MapB1 = nullptr; // the map of the first and of the second address
    QPushButton *MapB2 = nullptr;
    QWidget *CodeAAPanel = nullptr;
    QLineEdit *CodeAA = nullptr;
    QPushButton *CodeAAB = nullptr;

    QLineEdit *edit(const QString &column) const { return edits.value(column); }
};

// The common card of every person kind, abstract: the concrete cards supply
// the reading SQL, the insert or edit of the record, the write-back and their
// own grids. Shared here: the opening for a kind, the natural and legal
// layouts, moving the record into the controls and back, the checks before
// storing, the store sequence, editing under the lock, the postal label,
// serial numbers, the pickers and their call-backs, and what closing saves;
// besides, the person's contacts, calls through the telephony client and by
// hand, and the detail rows (further addresses, phones, identities and
// properties, the collection phones) of the cards that read them.
class TVellPersonF : public TVellbasePersonF
{
    Q_OBJECT
public:
    // Page indexes of PG.
    enum TPersonPage { PageNatural, PageLegal, PageUserDef, PageNotes, PageContacts, PageInternMemo, PageColl };

    TVellPersonF(bool natural, int personKind, QWidget *parent = nullptr);
    ~TVellPersonF() override;

    // The opening steps once the window exists (rights, layout, user fields,
    // the first read, the access check, the settings).
    void Open_Card() override;
    virtual int Basic_Fill_Form();
    virtual void Customise_by_Level();
    // The concrete card writes its write list in one request and sets Update_res.
    virtual void Do_DbUpdate() = 0;
    virtual void Init_Grids() = 0;
    void DoAcceptMsg(int Message, int lParam, bool &handled) override;

    // ---- detail rows, collection phones and the automatic address rows ----
    // Rows of T_SYNALL_COLL by the range of their type.
    enum TDetailRowType {
        TelFirst = 1, TelAutoLast = 5, TelLast = 16, TelDefault = 9,
        AddrFirst = 21, AddrAuto1 = 21, AddrAuto2 = 22, AddrLast = 32, AddrDefault = 29,
        IdentFirst = 86, IdentLast = 87,
        PropFirst = 101, PropLast = 999,
    };
    // Change markers of the basic addresses and phones.
    enum TChangeBit { TelBit1 = 1, TelBit2 = 2, TelBitMobile = 4, AddrBit1 = 8, AddrBit2 = 16 };

    // The cards that show the detail rows read these with the person (their
    // statements from Vell_PrepareDetailQueries) and write them back with it.
    void Use_DetailTables();
    void AttachMemTables(bool Attach);
    void Refresh_DetailTables();
    // The columns of the detail grids, once the tables are read.
    void Init_DetailGrids();
    void Change_Auto_Fields(QObject *Sender);
    void Fill_Auto_Coll_Tables(int Bits);
    int Write_Details() override;
    bool Call_GMapUpd_Proc(int RowID, double Longitude, double Latitude);
    void BasicAddr_2GMap(int Number);
    // Shows the editable phones (Gr1) or the phones for calling (Gr4).
    void Show_EditablePhones(bool Editable);
    bool EditablePhonesShown() const;
    void Toggle_Display_Auto();

    // ---- contacts ----
    void Init_Contacts_View();
    void ContAddBClick();
    void ContRemBClick();
    void SendContEmaiLExecute();
    void OpenContactLExecute();

    // ---- calls ----
    void CallTelLExecute();
    void CallTelEndLExecute();
    void TelHistLExecute();
    void TelCallsHistLExecute();
    void InsertACallByHandLExecute();
    void LowLevel_Interactive_SingleCall(int PhoneID, const QString &Number, const QString &TypeText);
    void PMTel1Click(int Item);

    bool Basic_Fill_Rec();
    bool Control_data();
    void CreateNameKey(QString &Key) const;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void LockFields(bool Lock) override;
    void FormClose(TOxalCloseAction &Action) override;

    void DoStoreRecLExecute() override;
    void DoEnterEditLExecute();
    void DorefreshLExecute() override;
    void TurnprosopoLExecute();
    void MakeLabeLLExecute(bool WithUser);
    void DoEmailLExecute();
    void FindSameLExecute();
    void CodeAA1PropertiesButtonClick();
    // The picker of the person this one is related to.
    virtual void ISysxBClick();

    // The layout of the card's person: natural or legal.
    const TPersonLayout &Layout() const { return idiot ? Natural : Legal; }

    QTabWidget *PG;
    QWidget *IPage;
    QWidget *NPage;
    QScrollArea *UserDefPage;
    QWidget *ParPage;
    QWidget *CONTACTS_PAGE;
    QWidget *INTERNMEMO_PAGE;
    QWidget *COLL_PAGE;
    TPersonLayout Natural;
    TPersonLayout Legal;
    QComboBox *ISexEd;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *InternMemo;
    QPlainTextEdit *dxMemo1;
    QCheckBox *EtiketOn;
    QLineEdit *SortZipB;
    QPushButton *MakeLabeLB;
    QCheckBox *PublicOn;
    QSpinBox *FontSizeEd;
    QCheckBox *FontKindCB;
    QSpinBox *IFontSizeEd;
    QCheckBox *IFontKindCB;
    TOxalAction *TurnprosopoL;
    TOxalAction *DoEmailL;
    TOxalAction *FindSameL;
    QPushButton *LastGetLG_BitBtn = nullptr;
    // The pages of Alt+1 to Alt+7; the concrete cards fill the fifth to seventh.
    std::array<QWidget *, 7> Visible_pages{};
    QStringList TelArray;
    bool Display_Auto = true;
    int Addr_Change_Attr = 0;
    int Tel_Change_Attr = 0;

    TOxalKbmClientQuery *DetQ;
    TOxalKbmClientQuery *ColltelQ;
    TOxalKbmClientQuery *DetPlus1Q;
    TOxalKbmClientQuery *DetPlus2Q;
    TOxalDataSet *ScoTelT;
    TOxalDataSet *ScoAddrT;
    TOxalDataSet *ScoIdentT;
    TOxalDataSet *ScoPropT;
    TOxalGrid *Gr1, *Gr2, *Gr3, *Gr4, *Gr5, *Gr6, *Gr7;
    TOxalGridDBTableView *View1, *View2, *View3, *View4, *View5, *View6, *View7;
    QLabel *TelPanelTitle;
    QLabel *AddrPanelTitle;
    QLabel *IdentTitle;
    QCheckBox *HideOnCB;
    QPushButton *ContAddB;
    QPushButton *ContRemB;
    QPushButton *ContCopylabelB;
    QPushButton *ContEmailB;
    QPushButton *ContOpenB;
    QMenu *TelPopup;
    std::array<QAction *, 5> PMTel{};
    TOxalAction *CallTelL;
    TOxalAction *CallTelEndL;
    TOxalAction *TelHistL;
    TOxalAction *InsertACallByHandL;
    TOxalAction *TelCallsHistL;
    TOxalAction *SendContEmaiL;
    TOxalAction *OpenContactL;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Fill_Form() override;
    // The columns every person card reads.
    static QString PersonColumnsSQL();

private:
    void buildPages();
    QWidget *buildLayoutPage(TPersonLayout &layout, bool natural);
    QWidget *addressWithMap(TPersonLayout &layout, QLineEdit *edit, bool natural, bool first);
    QWidget *buildNotesPage();
    QWidget *buildInternMemoPage();
    void buildActions();
    void connectLayout(TPersonLayout &layout);
    void showLayout(bool natural);
    void openNewPerson();
    void openExistingPerson();
    void readSettings();
    void writeSettings();
    void fillLayout(const TPersonLayout &layout);
    void fillLayoutButtons(const TPersonLayout &layout);
    void showRelatedPerson(const QString &Text);
    void writeLayout(const TPersonLayout &layout);
    QString storedCaption() const;
    // What the lock tells others: surname and first name, cut to 80.
    QString lockDescription() const;
    void afterStore();
    bool askDuplicate(const QString &Question);
    void openCategoryPicker(int Group, int Current, const QString &Caption);
    void openLedgerPicker(QPushButton *Button);
    void askOpenRelatedPerson();
    bool chosenIsNatural(int PersonID);
    void applyMemoFont(QPlainTextEdit *Memo, QCheckBox *Kind, QSpinBox *Size);
    void postPickerMessage(int Message);
    // Details, contacts and calls.
    QWidget *buildCollPage();
    void buildDetailTables();
    void buildDetailGrids();
    void buildContacts();
    void buildCallActions();
    void watchDetailTable(TOxalDataSet *Table, TOxalGridDBTableView *View, int Kind);
    void setDetailDefaults(TOxalDataSet &Rows, int Kind);
    bool detailRowEditable(TOxalGridDBTableView *View, int Kind) const;
    bool deleteDetailRow(TOxalGridDBTableView *View, int Kind);
    void lockDetailGrids(bool Lock);
    void autoAddressRow(int Type, int Bit, const QString &Label);
    bool drawNewIDs(TOxalKbmClientQuery &Query, const QString &KeyField, const QString &Generator);
    void PGChange(int Index);
    void reReadCollTels();
    QString personName() const;
    bool refusedOnEditablePhones(const QString &Text);
    void placeCall(int PhoneID, const QString &TypeText, const QString &Number);

    struct TDetailRights
    {
        bool Query = false, Insert = false, Update = false, Delete = false;
    };
    TDetailRights m_telRights, m_addrRights, m_propRights;
    bool m_contactsViewMade = false;
    bool m_detailColumnsMade = false;

    bool m_settingsRead = false;
    const bool m_openNatural;
    const int m_openKind;
};
