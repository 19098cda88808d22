#pragma once

#include "Vell_PropertyKinds.h"

#include <Vell_ParamGridForm.h>

#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxalNumEdit;

// The property records that the creditor Corvane supplied, whoever the
// debtor: a search window from the main menu (mode 0), or, for one debtor
// code, the choice of a record that a person card links to its property
// (mode 1). The only window that writes into the creditor's tables: the
// skip mark of the selected records.
class TVell_AllCVRPF : public TGridParamFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllCVRP;
    static constexpr int RecSetKind = 66;
    static constexpr int ExportRight = 100040;
    enum TMode { ModeSearch = 0, ModeChoose = 1 };

    explicit TVell_AllCVRPF(QWidget *parent = nullptr);
    ~TVell_AllCVRPF() override;

    // The first-time set-up of a new window.
    void Prepare_Once();
    void Customize_ByMode();
    // The set of the ticked criteria on the server; the set shown changes
    // only when the search found something.
    void Make_RecSet();
    QStringList Make_SQL(int setID) const;
    // The WHERE clause of the ticked criteria, empty when none is ticked.
    QString CriteriaWhere() const;
    void Display_A_Set();
    void Update_Skips(bool On);

    void SearchLExecute();
    void ChooseLExecute();
    void RefreshLExecute();
    void PersonCardLExecute();

    void FormCloseQuery(bool &CanClose) override;
    void FormClose(TOxalCloseAction &Action) override;

    QPointer<TOxalFormF> Caller;
    int Mode = ModeSearch;
    int DebtorCode = 0;
    int ShownSetID = 0;
    int ShownRecs = 0;
    int FoundSetID = 0;
    int FoundRecs = 0;

    QCheckBox *NameCB;
    QLineEdit *NameE;
    QCheckBox *AddrCB;
    QLineEdit *AddrE;
    QCheckBox *CifCB;
    QLineEdit *CifE;
    QCheckBox *CodeCB;
    TOxalNumEdit *CodeE;
    TOxalKbmClientQuery *GQ;
    TOxalKbmClientQuery *SkipQ;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QToolBar *ToolBar;
    QAction *SearchL;
    QAction *RefreshL;
    QAction *ChooseL;
    QAction *SkipOnL;
    QAction *SkipOffL;
    QAction *PersonCardL;
    QAction *ShowSumL;
    QAction *DoFlatL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *LockWindL;
    QAction *ExitL;

private:
    QAction *listAction(const QString &name, const QString &caption, const QKeySequence &key = {},
                        const QString &hint = {});
    void buildActions();
    void buildCriteria();
    void connectActions();
    QStringList selectedIDs(QList<int> &rows) const;
    QString focusedText(const QString &field) const;

    bool m_columnsMade = false;
};

// Opens the list or brings the open one forward, then sets the caller, the
// mode and the code, the caption (none: "Κατάλογος Ιδιοκτησιών Corvane") and
// applies the mode.
void Vell_ShowAllCVRP(TOxalFormF *Caller, const QString &Caption, int Mode, int DebtorCode);
