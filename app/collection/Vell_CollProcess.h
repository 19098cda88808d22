#pragma once

#include "Vell_CollectionKinds.h"

#include <Oxal_Types.h>
#include <Vell_FormF.h>

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QTabWidget;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalDateFromTo;
class TOxalEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLCheckBox;
class TOxalHTMLRadioButton;
class TOxalKbmClientQuery;
class TOxalNumEdit;
class TOxalStrHolder;
struct TRecSet_InfoType;
struct TVell_CollActionLists;

// How the payments of each batch of a creditor's cases came in: the cases
// chosen by customer, customer IDs or set, start dates, subject, department
// and category form assignments by start date (and subject), and each
// assignment shows its amount and its payments day by day, with their share
// of the amount and running totals. The criteria live in parameter files;
// the result goes to a workbook from a template.
class TVellCollProcessF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CollProcess;
    static constexpr int CustomerPicked = 150;
    static constexpr int DepartmentPicked = 20007;
    static constexpr int BasicCategoryPicked = 30300;
    static constexpr int DepartmentList = 7;
    static constexpr int BasicCategoryList = 10300;

    explicit TVellCollProcessF(QWidget *parent = nullptr);
    ~TVellCollProcessF() override;

    void Init_Form();
    // Loads the file's criteria (defaults for what it lacks); a missing file
    // gives the defaults.
    void LoadParams(const QString &fileName);
    // Writes every criterion to the file; false, after the message, when it
    // could not be written.
    bool SaveParams(const QString &fileName);
    // Save-as to the name: an existing file only after the user agrees.
    bool SaveParamsAs(const QString &fileName);
    void DoLoadLExecute();
    void DoSaveLExecute();
    void DoSaveAsLExecute();
    // Computes the assignments; false when the criteria or the settings are
    // not usable or the server refused a query.
    bool DoFindL();
    // The workbook of the result; false, after the reason, when it failed.
    bool ExpToXLSL();
    QString ExportFileName() const;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;
    void ShowCaseSet(const TRecSet_InfoType &set);
    void MarkChanged();
    // Both date edits take the text typed into them.
    void TakeTypedDates();

    QString LoadedFile;
    QString DefPath;
    QString TemplateName;

    TOxalEdit *DescrEd;
    TOxalHTMLRadioButton *CustOn;
    TOxalBitBtn *CustB;
    TOxalHTMLRadioButton *CustIDOn;
    TOxalEdit *CustIDED;
    TOxalHTMLRadioButton *CaseSetOn;
    TOxalBitBtn *CaseSetB;
    TOxalHTMLRadioButton *NoCustOn;
    TOxalHTMLCheckBox *DateOn;
    TOxalDateFromTo *Date1;
    TOxalHTMLCheckBox *ThemaOn;
    TOxalEdit *ThemaEd;
    TOxalHTMLCheckBox *GroupByThemaOn;
    TOxalHTMLCheckBox *DeptOn;
    TOxalBitBtn *DeptB;
    TOxalHTMLCheckBox *BasicCategOn;
    TOxalBitBtn *BasicCategB;
    TOxalNumEdit *PrevDaysEd;
    TOxalNumEdit *ProcDaysEd;

    TOxalDataSet *DatesM;
    TOxalDataSet *MainMT;
    TOxalDataSet *DetMT;
    TOxalKbmClientQuery *GQ;
    TOxalKbmClientQuery *PaidQ;
    TOxalKbmClientQuery *EarlierQ;
    TOxalKbmClientQuery *StepsQ;

    QTabWidget *Pages;
    QWidget *ParamsPage;
    QWidget *ResultsPage;
    TOxalGrid *DetGrid;
    TOxalGridDBTableView *DatesView;
    TOxalGrid *FactsGrid;
    TOxalGridDBTableView *FactsView;
    TOxalGrid *BlockGrid;
    TOxalGridDBTableView *StepsView;
    QLabel *StatusPanel0;
    QLabel *StatusPanel1;

    QAction *DoLoadL;
    QAction *DoSaveL;
    QAction *DoSaveAsL;
    QAction *DoFindLAction;
    QAction *ExpToXLSLAction;
    QAction *ExitL;

private:
    QWidget *buildParamsPage();
    QWidget *buildResultsPage();
    void buildActions();
    void buildTables();
    void connectChanges();
    QList<QWidget *> criteriaControls() const;
    QStringList criteriaKeys() const;
    void writeCriteria(TOxalStrHolder &holder);
    void readCriteria(TOxalStrHolder &holder);
    void showPickedCategory(TOxalBitBtn *button, TOxalHTMLCheckBox *use, int id);
    void filterDetails();

    // The computation's steps (Vell_CollProcessFind.cpp).
    struct TConditions;
    bool buildConditions(TConditions &conditions);
    QString assignmentsSql(const TConditions &conditions, const TVell_CollActionLists &lists) const;
    QString initialDebtsSql(const TConditions &conditions, const TVell_CollActionLists &lists) const;
    QStringList paymentSqls(const TConditions &conditions, const TVell_CollActionLists &lists, TDateTime date,
                            const QString &subject) const;
    bool readAssignments(const TConditions &conditions, const TVell_CollActionLists &lists);
    bool addInitialDebts(const TConditions &conditions, const TVell_CollActionLists &lists);
    bool processAssignment(const TConditions &conditions, const TVell_CollActionLists &lists);
    void addFact(int assignment, const QString &descr, const QVariant &value);

    bool m_loading = false;
    bool m_computing = false;
    int m_factCounter = 0;
};

// Brings the open window forward or opens it with the default parameter file.
void Vell_ShowCollProcess();
