#pragma once

#include "Vell_CollectionKinds.h"

#include <Oxal_RecSetInfo.h>
#include <Oxal_Strings.h>
#include <Vell_ExtCriteria.h>
#include <Vell_FormF.h>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class TGet_ZephEnerg_Info;
class TOxalDateFromTo;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxalListBox;

// Whether chosen kinds of action happened in the cases of a saved set within
// a period: every case with the most important of its found actions, by an
// order of importance that the user keeps, and below them the actions found.
class TCollCaseSpecMovesF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CollCaseSpecMoves;
    static constexpr int ProtectedFileRight = 100013;
    static constexpr int MaxTypes = 50;
    // The rank of a case without any found action, and of an action whose
    // type is not in the importance list.
    static constexpr int NoAction = -1000;
    static constexpr int UnrankedType = -999;
    enum TDateKind { InsertedDate = 0, ChangedDate = 1, EitherDate = 2 };
    enum TTypeList { LookForList = 1, ImportanceList = 2 };

    explicit TCollCaseSpecMovesF(QWidget *parent = nullptr);
    ~TCollCaseSpecMovesF() override;

    void init_form();
    void Read_Settings(const QString &fileName);
    void write_Settings(const QString &fileName) const;
    // The set panel shown and cleared (no set), or hidden with the set shown.
    void ShowSetPanel();
    void ApplySet(const TRecSet_InfoType &set);
    void DisplayLExecute();

    QString make_Cases_SQL() const;
    bool Get_Cases();
    QString make_Energ_SQL() const;
    bool Get_Energ();
    void Get_Data_Both();
    // Each case takes its most important found action.
    void RankCases();
    void ApplyMasterDetail();

    // The action types of the lists.
    void AddType(TTypeList list);
    void AddTypeToList(TTypeList list, int typeID);
    void RemoveType(TTypeList list);
    void RemoveAllTypes(TTypeList list);
    void MoveImportance(int step);
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    TOxalKbmClientQuery *GYQ;
    TOxalKbmClientQuery *GAllEnQ;
    TOxalListBox *LB1;
    TOxalListBox *LB2;
    TOxalDateFromTo *DateEd;
    QComboBox *DateKindCB;
    TRecSet_InfoType SelectedSet;
    TRecSet_InfoType DispSet;
    TRecSet_InfoType DispEnergSet;
    std::unique_ptr<TGet_ZephEnerg_Info> The_GetEnergClass;
    TExtCriteria EXCriteria;
    bool Perm_OpenProtected = false;
    bool MasterFilling = false;
    bool JustCreated = false;
    int LastEnType = -1;
    TTypeList AddingTo = LookForList;
    QString Yp_UsrDefSQL;

    QWidget *SetPanel;
    QLineEdit *SetEdit;
    QToolButton *SetEditButton;
    QTabWidget *Pages;
    QWidget *SettingsPage;
    QWidget *DetPanel;
    TOxalGrid *CaseGrid;
    TOxalGridDBTableView *CaseView;
    TOxalGrid *EnGrid;
    TOxalGridDBTableView *EnView;

    QAction *DisplayL;
    QAction *CaseCardL;
    QAction *CaseMovesL;
    QAction *CaseCustCardL;
    QAction *CaseAntiCardL;
    QAction *EnCaseCardL;
    QAction *EnCaseMovesL;
    QAction *EnCustCardL;
    QAction *EnAntiCardL;
    QAction *OpenEnergL;
    QAction *OpenEggrL;
    QAction *OpenFolderL;
    QAction *MasterDetailL;
    QAction *ShowDetL;
    QAction *MoveUpL;
    QAction *MoveDownL;
    QAction *DoExitL;

private:
    QWidget *buildSetPanel();
    QWidget *buildSettingsPage();
    QWidget *buildTypeList(TOxalListBox *list, TTypeList which, const QString &title);
    QWidget *buildGridPage();
    void buildCaseActions(QToolBar *tools);
    void buildActionActions(QToolBar *tools);
    void addGridTools(QToolBar *tools, TOxalGrid *grid, TOxalGridDBTableView *view);
    // The case card, the case's actions and its two persons' cards, for the
    // current row of `rows`, whose case is in `caseField`.
    struct TCaseOpeners
    {
        QString prefix;
        QString cardCaption;
        QString movesCaption;
        QString caseField;
        TOxalKbmClientQuery *rows;
    };
    std::array<QAction *, 4> addCaseOpeners(QToolBar *tools, const TCaseOpeners &openers);
    TOxalListBox *listOf(TTypeList list) const;
    void makeCaseColumns();
    void makeActionColumns();
    void paintFoundCases();
    int dateCriterion() const;

    TOxalStrings m_types;
    bool m_caseColumnsMade = false;
    bool m_actionColumnsMade = false;
    int m_caseCategColumn = -1;
};

// Brings the open window forward or opens it; -1 shows the set panel, a set
// ID shows that set at once.
void Vell_ShowCollCasesSpecMoves(int SetID);
