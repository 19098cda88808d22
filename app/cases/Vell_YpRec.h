#pragma once

#include "Vell_BaseYpRec.h"

#include <Vell_Route.h>
#include <Vell_UserRights.h>

#include <QHash>
#include <QSet>

class QAction;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class TOxalNumEdit;
class QKeySequence;
class QMenu;
class QMimeData;
class TOxalAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TYpRecPages;
class TYpRecCorvaneFr;
class TYpRecTelvarFr;
class TYprecFenmarkFr;

// Opens the card of a case, or brings its open card forward; -1 a new case.
void Vell_ShowCaseCard(int CaseID);

// The card of one case (window kind 300, keyed by the case ID): the main
// customer and the file codes above the pages, on page 1 the customers,
// opponents and handlers with their buttons, the dates, status, short
// description, department, basic category, customer capacity and court,
// and beside the pages the case's pending actions. It reads the case in one
// request and stores it, with its persons, in one write-back.
class TYpRecF : public TBaseYpRecF
{
    Q_OBJECT
public:
    explicit TYpRecF(QWidget *parent = nullptr);
    ~TYpRecF() override;

    static TYpRecF *CreateYpWind(int CaseID);

    void Open_Card() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void Read_Data() override;
    void LockFields(bool Lock) override;
    void Read_Details() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    int Write_Details() override;
    int TryDeletion() override;
    void Fill_Originpanel() override;
    void DoStoreRecLExecute() override;
    void FormClose(TOxalCloseAction &Action) override;
    // Keeps the active page as the one a stored case opens on, and the
    // window's place and size.
    void StoreDefaultPage();

    void DoEnterEditLExecute();
    // The creditor page of the main customer as first read, if any.
    void Make_CreditorPage();
    // Swaps the CIF of two opponents chosen in a dialog, for the cases of
    // the two creditors that keep one.
    void SwapCorvaneAntiInfoLExecute();
    void Read_Fields();
    void ReadMT_Persons();
    // The originator's and responsible's rows before the store; always passes.
    bool Update_MTR_beforeSave();
    bool Is_Okay_WithDept();
    // Writes the four tables in one write-back; true when stored.
    bool Do_DbUpdate();

    QPushButton *MainCustB;
    QLineEdit *ArcLekt1;
    QLineEdit *ArcLekt2;
    QPushButton *ArcLekt1B;
    QPushButton *ArcLekt2B;
    TYpRecPages *PageControl;
    TOxalGrid *CustGrid;
    TOxalGrid *AntiGrid;
    TOxalGrid *UserGrid;
    TOxalGridDBTableView *CustGr;
    TOxalGridDBTableView *AntiGr;
    TOxalGridDBTableView *UserGr;
    QPushButton *AddCustB, *SetMainCustB, *DispCustB, *KindCustB, *RemCustB;
    QPushButton *AddAntiB, *SetMainAntiB, *DispAntiB, *KindAntiB, *RemAntiB;
    QPushButton *AddUserB, *SetMainUserB, *KindUserB, *RemUserB;
    TOxalDateEdit *BegDateEd;
    TOxalDateEdit *EndDateEd;
    QComboBox *StatusCB;
    QLineEdit *ThemaEd;
    QPushButton *DeptB;
    QPushButton *CategB;
    QPushButton *CustStB;
    QPushButton *CourtB;
    QTableWidget *EkkrGr;
    QPushButton *SwapCorvaneAntiB = nullptr;
    TOxalAction *SwapCorvaneAntiInfoL = nullptr;
    // The creditor pages, each empty until made.
    QWidget *CorvanePage = nullptr;
    TYpRecCorvaneFr *CorvaneFrame = nullptr;
    QWidget *TelvarPage = nullptr;
    TYpRecTelvarFr *TelvarFrame = nullptr;
    QWidget *FenmarkPage = nullptr;
    TYprecFenmarkFr *FenmarkFrame = nullptr;
    // Page 2: the lawyers, the user-defined categories and yes/no boxes, the debit way.
    QPushButton *AdikB = nullptr;
    QPushButton *EdikB = nullptr;
    QWidget *DebitWayPanel = nullptr;
    QPushButton *DebitWayB = nullptr;
    // Pages 4 and 5: the notes and the internal notes with their fonts.
    QPlainTextEdit *ParatMemo = nullptr;
    QSpinBox *ParatSizeEd = nullptr;
    QCheckBox *ParatFixedCB = nullptr;
    QPlainTextEdit *InternMemo = nullptr;
    QSpinBox *InternSizeEd = nullptr;
    QCheckBox *InternFixedCB = nullptr;
    // Page 6: originator and responsible, the handlers' shares, the collection dates.
    QWidget *OriginPanel = nullptr;
    QPushButton *OriginB = nullptr;
    TOxalNumEdit *OriginPcEd = nullptr;
    QPushButton *RespB = nullptr;
    TOxalNumEdit *RespPcEd = nullptr;
    TOxalGrid *UserPCGrid = nullptr;
    TOxalGridDBTableView *UserPCGr = nullptr;
    TOxalDateEdit *NextCallEd = nullptr;
    TOxalDateEdit *NotCallEd = nullptr;
    // Page 7: the ratings and the handler assignments.
    QWidget *RatesPanel = nullptr;
    TOxalGrid *RateGrid = nullptr;
    TOxalGridDBTableView *RateGr = nullptr;
    QWidget *CollDatesPanel = nullptr;
    TOxalGrid *HUserGrid = nullptr;
    TOxalGridDBTableView *HUserGr = nullptr;
    QCheckBox *AutoFillCB = nullptr;
    TOxalAction *CloneCaseL;
    TOxalAction *CaseActionsL;
    TOxalAction *AutoDocsL;
    TOxalAction *KthmaDeclL;
    TOxalAction *ToolsL;
    TOxalAction *DefPageL;
    QMenu *ToolsMenu;

    // The drop of the interest worksheet's file button: refused on a case
    // not yet stored, else the case handed to the worksheet. False when the
    // data is no such drag.
    bool DropWorksheetButton(const QMimeData &Data);

protected:
    void Show_MainCust(const QString &Name, int ID) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *buildPersonsPage();
    QWidget *buildLawyersPage();
    QWidget *buildUserFieldsPage();
    QWidget *buildMemoPage(const QString &title, QPlainTextEdit *&memo, QSpinBox *&size, QCheckBox *&fixed,
                           const char *name);
    QWidget *buildSharesPage();
    QWidget *buildHistoryPage();
    void buildRateColumns();
    void buildCollColumns();
    void followDetailRights(bool lock);
    void pickGridUser(TOxalGridDBTableView *grid, const QString &column, const QString &caption, const QString &key);
    void watchDetailTables();
    void readMemoSettings();
    void storeMemoSettings();
    void showLawyer(QPushButton *button, int id, const QString &name);
    void askLawyerCard(int id);
    void showDebitWay();
    void openOriginPicker(bool originator);
    void takeOriginPick();
    void showOriginRow(int kind, QPushButton *button, TOxalNumEdit *percent);
    void lockMorePages(bool lock);
    QWidget *buildPersonList(const char *field, const QString &title, TOxalGrid *grid,
                             const QList<QPushButton *> &buttons);
    QLabel *fieldLabel(const char *field, const QString &caption);
    QList<QWidget *> fieldControls(const QString &field) const;
    void lockByMode(bool lock);
    void lockByRights(bool lock);
    void buildPersonColumns(TOxalGridDBTableView *grid, TOxalDataSet *view, int kind);
    void colourByState(TOxalGridDBTableView *grid);
    void watchInPlaceEdits(TOxalDataSet *view);
    void buildHeader(QWidget *header);
    TOxalAction *addCaseAction(const QString &name, const QString &caption, const QKeySequence &key);
    void buildCaseActions();
    void buildCifSwap();
    void showCifSwap(bool shown);
    void offerCifSwap();
    void showCreditorData();
    void swapCif(const QString &CifField, int First, int Second);
    template <class Route, class... More>
    void runForStoredCase(const QAction *action, const Route &route, More... more);
    void showDefaultPage();
    void restorePersonLayouts();
    void connectControls();
    template <class Route, class... More>
    void openPicker(const Route &route, const QString &caption, More... more);
    void openPersonPicker(const TVell_Route<void(const QString &, int, TOxalFormF *)> &route, const QString &caption);
    void openCustomerPicker(bool forMain);
    void showPersonCard(TOxalDataSet *view);
    void showCustomerCard();
    void showOpponentCard();
    void followGrid(TOxalGridDBTableView *grid);
    void showLargestFileCode(bool codeA);
    void applyNewCaseDefaults();
    void addDefaultCustomer(int CustomerID);
    void fillStatusList();
    void showStatus();
    void showCategoryButtons();
    void readCaseQueries();
    void fillPendingActions();
    void fillRow();
    void afterStore(bool inserted);
    QString storedCaption() const;
    bool askDuplicateArc1();
    // The originator button asked the person search (else the responsible one).
    bool m_originPicked = true;
    bool m_creditorPageChosen = false;
    TOxalKbmClientQuery *CifSwapQ = nullptr;
    bool checkRequired();

    // The labels of each standard field, and the controls its rights made read-only.
    QHash<QString, QList<QWidget *>> m_fieldLabels;
    QSet<const QWidget *> m_lockedByRight;
    // The user's rights on the standard fields of cases.
    QList<TStandardFieldObject> m_stdFields;
};
