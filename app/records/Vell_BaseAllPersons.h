#pragma once

#include <Oxal_RecSetInfo.h>
#include <Vell_ParamGridForm.h>

#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class TOxalBitBtn;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// What tells one person list from another: where it keeps its settings,
// how it is titled and which persons and sets it is about.
struct TVell_PersonListKind
{
    QString Section;
    QString ViewName;
    QString LayoutFile;
    QString Caption;
    QString KindDescr;
    QString Alias; // the table alias and the user-field prefix
    int SetRecType = 0;
    int SynallKind = 0; // the persons' role in the case-person links
    int PrintKind = 0;
    // The sets offered in the set picker.
    QString PickKinds;
    // Which of the related-cases items the list offers; none for the lists of other persons.
    QList<int> CaseTags;
    // Whether the marker of the user's department shows beside the set.
    bool DeptMarker = false;
};

// The base of the lists of the persons of a record set: choosing and showing
// a set, pruning it by check-marks, saving it, finding the cases of its
// persons, printing, mass e-mail and export to Outlook. A descendant gives
// the statement over the set's active members and its own row limit.
class TVellBaseAllPersonsF : public TGridParamFormF
{
    Q_OBJECT
public:
    static constexpr int ExportRight = 100040;
    static constexpr int PrintRight = 100041;
    static constexpr int CaseSetKind = 34;
    static constexpr int CaseSearchWindowKind = 165;
    // The related-cases items by tag.
    enum CaseTag { MainOpponentCases = 1, OpponentCases = 2, MainCustomerCases = 3, CustomerCases = 4 };

    TVellBaseAllPersonsF(const TVell_PersonListKind &kind, QWidget *parent = nullptr);
    ~TVellBaseAllPersonsF() override;

    virtual void Make_SQL() = 0;
    virtual void TsekLimits() = 0;
    void Init_Form_Common();
    void Display_A_Set();

    // The first-time set-up of a new window: settings and layouts.
    void Init_Form();
    // Shows the chooser for a negative ID, else the set of that ID.
    void ShowSet(int setID);

    void DoReloadLExecute();
    void DoSelectSetLExecute();
    void DisplayTheSetLExecute();
    void DoSaveSetLExecute();
    void MasterLExecute();
    void PrintLExecute();
    void SendSameEmailLExecute();
    void SendToOutLookLExecute();
    void FindRelRecsLExecute();
    void OnOtherPopup(int tag);
    void GetNotedIDsLExecute();
    void GetUnNotedIDSLExecute();
    void RemoveNotedLExecute();
    void KeepOnlyNotedLExecute();
    void ShowSumLExecute();

    void FormClose(TOxalCloseAction &Action) override;
    void FormCloseQuery(bool &CanClose) override;

    // The statement of the related cases of a set's persons, line by line.
    static QStringList RelatedCasesSQL(int tag, int setID, int synallKind, int mainPerson, bool active, bool inactive);
    // The statement of the customers' or opponents' list over a set, line by
    // line; the alias names the table and the user fields' prefix.
    static QStringList PartyListSQL(const QString &alias, int setID, int rowLimit, const QString &userFields);
    // The warning when a list stopped at its row limit, with the count.
    static QString RowLimitText(int count);

    const TVell_PersonListKind Kind;
    int Disp_SetID = 0;
    int Disp_Recs = 0;
    int Disp_Recs_Act = 0;
    int SetRecType = 0;
    QString SetKindDescr;
    int Rec_Ret = 0;
    TRecSet_InfoType SelectedSet;
    int G_CustID = 0;
    int G_AntiID = 0;
    int G_Act = 0;
    int G_InAct = 0;
    int Display_Synall_Kind = 0;
    bool JustCreated = false;
    QStringList NotedSH;
    QStringList UnNotedSH;
    QStringList NoWantedFld;

    TOxalKbmClientQuery *GYQ;
    TOxalKbmClientQuery *GQ1;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QToolBar *ToolBar;
    QWidget *SetPanel;
    QLineEdit *SetEdit;
    QToolButton *SetEditButton;
    TOxalBitBtn *DispSetB;
    QLabel *Shape1;
    QMenu *OtherPopup;

    QAction *DoReloadL;
    QAction *ExitL;
    QAction *PrintL;
    QAction *MasterL;
    QAction *DoSaveSetL;
    QAction *DoSelectSetL;
    QAction *DisplayTheSetL;
    QAction *FindRelRecsL;
    QAction *ShowSumL;
    QAction *LockWindL;
    QAction *SendSameEmailL;
    QAction *SendToOutLookL;
    QAction *DoFlatL;
    QAction *ExpandL;
    QAction *CollapseL;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The row-limit warning for the list's own limit.
    void checkRowLimit(int limit);

private:
    void buildActions();
    void buildSetPanel();
    void buildGrid();
    void buildOtherPopup();
    void connectActions();
    void showChosenSet(const QString &hint);
    void changeNoted(bool keep);
    void showIDs(const QStringList &ids, bool noted);
    bool askCaseFilter(int tag, int &mainPerson);
    void layoutSetPanel();
};
