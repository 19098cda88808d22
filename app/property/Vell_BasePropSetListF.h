#pragma once

#include <Oxal_RecSetInfo.h>
#include <Oxal_WindLib.h>
#include <Vell_ParamGridForm.h>

#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class TOxalBitBtn;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// What tells the property list from the real-estate list.
struct TVell_PropSetListKind
{
    QString Section;
    QString LayoutFile;
    QString Caption;
    int RecType = 0;
    QString KeyField;
    QStringList Footers;
};

// The base of the two lists over a server-side set of properties or real
// estate: a read-only grid of the set's members, the choice of a saved set,
// saving the shown set, pruning it by check-marks, the sets of related
// records and the choice handed back to a caller.
class TVell_BasePropSetListF : public TGridParamFormF
{
    Q_OBJECT
public:
    static constexpr int RowLimit = 9000;

    TVell_BasePropSetListF(const TVell_PropSetListKind &kind, QWidget *parent = nullptr);
    ~TVell_BasePropSetListF() override;

    // The list's statement over the shown set.
    virtual QStringList ListSQL(int setID, int rowLimit) const = 0;

    // The first-time set-up of a new window: settings and layouts.
    void Init_Form();
    // A negative set ID empties the list for choosing a set.
    void ShowSet(int setID, int count, const QString &caption, TOxalFormF *caller);
    void Display_A_Set();
    void TsekLimits();

    void DoReloadLExecute();
    void DoSelectSetLExecute();
    void DisplayTheSetLExecute();
    void DoSaveSetLExecute();
    void NewSearchLExecute();
    void ChooseLExecute();
    void FindRelRecsLExecute();
    void ShowSumLExecute();
    void GetNotedIDsLExecute();
    void GetUnNotedIDSLExecute();
    void RemoveNotedLExecute();
    void KeepOnlyNotedLExecute();
    void RealEstateCardLExecute();

    void FormClose(TOxalCloseAction &Action) override;
    void FormCloseQuery(bool &CanClose) override;

    // A set of kind `recType` from the IDs that `head` selects of the shown
    // set's active members; its ID, or below 0 after the message.
    int MakeRelatedSet(int recType, const QString &head, int &recs);
    // The focused row's value of the field; 0 without a row.
    int FocusedInt(const QString &field) const;

    const TVell_PropSetListKind Kind;
    TRecSet_InfoType DispSet;
    TRecSet_InfoType SelectedSet;
    int Rec_Ret = 0;
    bool JustCreated = false;
    QStringList NotedSH;
    QStringList UnNotedSH;

    TOxalKbmClientQuery *GYQ;
    TOxalKbmClientQuery *GQ1;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QToolBar *ToolBar;
    QWidget *SetPanel;
    QLineEdit *SetEdit;
    QToolButton *SetEditButton;
    TOxalBitBtn *DispSetB;
    QMenu *RelatedPopup;

    QAction *DoReloadL;
    QAction *NewSearchL;
    QAction *ShowSumL;
    QAction *FindRelRecsL;
    QAction *DoFlatL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *DoSaveSetL;
    QAction *DoSelectSetL;
    QAction *DisplayTheSetL;
    QAction *RealEstateCardL;
    QAction *ChooseL;
    QAction *LockWindL;
    QAction *ExitL;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    // A row activated without a caller: the list's own card.
    virtual void OpenRowCard() = 0;
    QAction *listAction(const QString &name, const QString &caption, const QKeySequence &key = {},
                       const QString &hint = {});
    // Puts the list's own cards on the tool bar, before the choose action.
    void addCards(const QList<QAction *> &cards);

private:
    void buildActions();
    void buildSetPanel();
    void buildGrid();
    void connectActions();
    void rowActivated();
    void changeNoted(bool keep);
    void showIDs(bool noted);
    QString captionOrDefault(const QString &caption) const;
};

// Opens the list of the kind or brings the open one forward, then shows the
// set (a negative ID: the choice of a set).
template <class List>
void Vell_ShowPropSetList(int setID, int count, const QString &caption, TOxalFormF *caller)
{
    TOxalFormF *open = nullptr;
    List *list = nullptr;
    if (ShowOpenWindow(List::WindowKind, 0, open)) {
        list = qobject_cast<List *>(open);
        if (list)
            list->JustCreated = false;
    } else if ((list = TOxalFormF::CreateMDI<List>(List::WindowKind, 0, false, false))) {
        list->JustCreated = true;
        list->Init_Form();
        list->show();
    }
    if (list)
        list->ShowSet(setID, count, caption, caller);
}
