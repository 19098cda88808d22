#pragma once

#include "Vell_BaseGetYpothF.h"
#include "Vell_RecordsKinds.h"

#include <OxalStrHlder.h>

#include <QDate>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TOxalBitBtn;
class TOxalDateEdit;
class TOxalDateFromTo;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// The complex case search: the criteria grids of its base, the kinds of
// action a case must have or lack, its collection assignments, ratings and
// one creditor's tables. A search makes a server-side set of the hits and
// opens the case card for one, or what the action asks for more; the
// criteria come back on the next opening and can be kept in files.
class TVell_GetYpothF : public TVell_BaseGetYpothF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CaseSearch;
    static constexpr int MaxActionTypes = 50;
    static constexpr int EnTypePickerKind = 293;
    static constexpr int UserPickerKind = 111;
    // What a search opens for more than one case.
    enum TFindWhat { FindList, FindColl, FindPartToUsers, FindSpecMoves, FindCreateSet, FindPrint };

    explicit TVell_GetYpothF(QWidget *parent = nullptr);
    ~TVell_GetYpothF() override;

    // Above how many cases the user is asked before the window opens.
    static int AskAbove(TFindWhat what);
    static bool MustAsk(TFindWhat what, int count) { return count > AskAbove(what); }

    void Rest_Init();
    // Becomes the open case search when none is.
    void RegisterAsOpen();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    bool Get_IfEnergUsed();
    bool Get_IfCollUsed(bool force);
    void Create_RecSet();
    void DoFindLExecute(TFindWhat what);
    // What more than one hit opens, after the question when there are many.
    void Open_Found(TFindWhat what);
    void DoPrintLExecute();
    void ClearLExecute();
    void DoUncheckLExecute();
    void GoSimpleLExecute();
    void Display_Activated();
    void Store_Criteria(const QString &afn);
    void Restore_Criteria(const QString &afn);
    void SaveLExecute();
    void LoadLExecute();

    void AddEnCateg(QListWidget *list);
    void RemOneEnCateg(QListWidget *list);
    void RemAllEnCateg(QListWidget *list);
    // False when the list is full (the user is told) or the type is no type.
    bool AddActionType(QListWidget *list, int typeID);
    static QList<int> ActionTypes(const QListWidget *list);
    void Refresh_EnPanels();

    QListWidget *EnergListBox = nullptr;
    // The action-reason tree codes and period the print of cases marks the
    // actions by; empty until a caller hands them over.
    QStringList EnreasonH;
    QDate En_Pr_ReasonDate1;
    QDate En_Pr_ReasonDate2;
    int LastEncateg = 0;
    QStringList Memo;
    TOxalStrHolder IniH;
    TOxalStrHolder ColH;

    QWidget *EnergPage;
    QWidget *CollPage;
    QComboBox *ExistCB;
    TOxalDateFromTo *ExistDateEd;
    QCheckBox *YFFindOn;
    QListWidget *YFindL;
    QComboBox *HowHandleExistCB;
    QWidget *En2Panel;
    QComboBox *NoExistCB;
    TOxalDateFromTo *NoExistDateEd;
    QCheckBox *YNoFFindOn;
    QListWidget *YNoFindL;
    QComboBox *HowHandleNoExistCB;

    QGroupBox *AnathesiOn;
    TOxalBitBtn *AnathesiuserB;
    QRadioButton *CrCollTargetDateOn;
    TOxalDateEdit *AnathesitargetDateEd;
    QRadioButton *CrCollDatesOn;
    QCheckBox *AnathesiDate1On;
    TOxalDateFromTo *AnathesiDate1Ed;
    QCheckBox *AnathesiDate2On;
    TOxalDateFromTo *AnathesiDate2Ed;
    QGroupBox *CaseRateOn;
    QLineEdit *RateCodesEd;
    QComboBox *CaseRateWayCB;
    TOxalBitBtn *RateUserB;
    QCheckBox *LECO_COLTYPE_ON;
    QLineEdit *LECO_COLTYPE_ED;
    QCheckBox *ACTV_Comment_On;
    QLineEdit *ACTV_Comment_ED;
    QCheckBox *ACTV_Date_On;
    TOxalDateFromTo *ACTV_Date_ED;

    QList<TOxalHTMLabel *> SBar;
    TOxalKbmClientQuery *VQ;

    QAction *ClearL;
    QAction *DoUncheckL;
    QAction *LoadL;
    QAction *SaveL;
    QAction *DoPrintL;
    QAction *DoCreateSetL;
    QAction *DoFindL;
    QAction *FindCollL;
    QAction *collcasespecmovesL;
    QAction *DoPartCases2UsersL;
    QAction *GoSimpleL;
    QAction *DoExitL;

private:
    void buildActions();
    void buildEnergPage();
    QWidget *buildEnergPanel(const QString &caption, QComboBox *&dateKind, TOxalDateFromTo *&range, QCheckBox *&use,
                             QListWidget *&list, QComboBox *&how);
    void buildCollPage();
    void buildStatusBar();
    void fillCombos();
    void feedGrid(TOxalCrGrid *grid);
    void feedActions();
    void feedCollection();
    int firstCaseOfSet();
    void createSet();
    bool confirmLarge(TFindWhat what);
    void storeGrid(TOxalCrGrid *grid, const QString &tag);
    void writeActionPage();
    void writeCollectionPage();
    void readActionPage();
    void readCollectionPage();
    void restoreGrid(TOxalCrGrid *grid, const QStringList &lines);
    bool askCriteriaFile(bool saving, QString &fileName);

    // The action types of the two lists, lent to the builder for a search.
    TOxalStrings m_inclTypes;
    TOxalStrings m_exclTypes;
};

// Opens the complex case search or brings it forward.
void Vell_ShowCaseSearch();
// The open case search, or none.
TVell_GetYpothF *Vell_OpenCaseSearch();
