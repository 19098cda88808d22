#pragma once

#include "Vell_BaseYpRec.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class TOxalDateEdit;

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

    void DoEnterEditLExecute();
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
    QTabWidget *PageControl;
    QTableView *CustGr;
    QTableView *AntiGr;
    QTableView *UserGr;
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

protected:
    void Show_MainCust(const QString &Name, int ID) override;

private:
    QWidget *buildPersonsPage();
    QWidget *buildPersonList(const QString &title, QTableView *grid, TOxalDataSet *view,
                             const QList<QPushButton *> &buttons);
    void buildHeader(QWidget *header);
    void connectControls();
    void openPicker(const QString &routine, const QString &caption, const QVariantList &more = {});
    void openCustomerPicker(bool forMain);
    void showPersonCard(TOxalDataSet *view);
    void showCustomerCard();
    void showOpponentCard();
    void followGrid(QTableView *grid);
    void arrangeColumns(TOxalDataSet &view, int kind);
    void showLargestFileCode(bool codeA);
    void fillStatusList();
    void showStatus();
    void showCategoryButtons();
    void fillPendingActions();
    void fillRow();
    void afterStore(bool inserted);
    QString storedCaption() const;
    bool askDuplicateArc1();
    bool checkRequired();

    // The case ID drawn for a new case whose write the database refused: the
    // repeated store writes the same row again.
    int m_drawnCaseID = 0;
};
