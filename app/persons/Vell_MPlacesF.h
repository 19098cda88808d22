#pragma once

#include <Vell_FormF.h>

#include <QString>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QToolBar;
class QToolButton;
class TOxalAction;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TVell_CategButton;
struct TVell_PlaceFamily;

// The list of one register of places. The same window is the register
// (opened from the main window: Enter opens the row's card) and the picker
// (opened by another window: Enter hands the row back to it), by its window
// kind. It fills on the first search, refresh or Enter in the search box.
class TVell_MPlacesF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int NotSetID = 0;

    TVell_MPlacesF(const TVell_PlaceFamily &family, QWidget *parent = nullptr);
    ~TVell_MPlacesF() override;

    // The rest of the opening, once the window has its kind.
    virtual void the_init();
    // The list query from the search box and the ticked filters.
    virtual void Do_prepare() = 0;
    void Read_Data();
    void Do_PressEnter();
    void GetBClick();
    void KeyAskChange();
    void OKLExecute();
    void NewLExecute();
    void RefreshLExecute();
    void MOLExecute();
    void PrintLExecute();
    void ExitLExecute();
    QVariant FrepGetValue(const QString &name) const;
    void FormClose(TOxalCloseAction &Action) override;

    const TVell_PlaceFamily &Family() const { return m_family; }
    bool IsRegisterMode() const;
    // The search box's pattern for "MPL_SName like '...'" (quotes doubled).
    QString SearchPattern() const;
    // The statement the print and the export read.
    QString PrintSql() const;

    TOxalKbmClientQuery *VQ;
    TOxalKbmClientQuery *PrQ;
    QLineEdit *KeyAsk;
    QToolButton *GetB;
    QWidget *FilterPanel;
    TOxalGrid *Gr;
    TOxalGridDBTableView *View;
    QToolBar *ToolBar;
    TOxalAction *OKL;
    TOxalAction *NewL;
    TOxalAction *RefreshL;
    TOxalAction *MOL;
    TOxalAction *PrintL;
    TOxalAction *ExitL;
    bool QueryPrepared = false;
    QString ReportFile;
    QString ReportTitle;

protected:
    // A filter: its check box and its category button, in the filter panel;
    // the family connects them to its handlers.
    void AddFilter(QCheckBox *&on, TVell_CategButton *&button, const QString &caption, int subCategory,
                   const QString &pickerCaption);
    // A filter's prefix for "starting with '...'" (quotes doubled).
    static QString FilterPrefix(const TVell_CategButton &button);
    void AddColumn(const QString &fieldName, const QString &caption);
    // The further values a picker of the family hands back, from slot 5.
    virtual void HandBackMore() {}
    // The card of the row; an open one is brought forward.
    virtual void OpenCard(int id, const QString &name) = 0;
    // The empty card of a new row.
    virtual void OpenNewCard() = 0;
    TOxalAction *AddListAction(const QString &name, const QString &caption, const QKeySequence &shortcut);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void connectWidgets();
    void handBack();
    void handBackToCaller();
    void restoreLayout();

    const TVell_PlaceFamily &m_family;
};

// Courts: filters on place (sub-category 1) and court kind (6).
class TMDikastF : public TVell_MPlacesF
{
    Q_OBJECT
public:
    explicit TMDikastF(QWidget *parent = nullptr);

    static TMDikastF *CreateMDIMDikast(int windowKind);
    static TMDikastF *CreateSDIMDikast(int windowKind);

    void the_init() override;
    void Do_prepare() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void PlaceBClick();
    void LevelBClick();
    void PlaceOnClick();
    void LevelOnClick();
    void View1MPL_COUNTRYGetDataText(const QVariant &value, QString &text) const;

    QCheckBox *PlaceOn;
    TVell_CategButton *PlaceB;
    QCheckBox *LevelOn;
    TVell_CategButton *LevelB;

protected:
    void OpenCard(int id, const QString &name) override;
    void OpenNewCard() override;
};

// Tax offices: no filters.
class TAllDOYF : public TVell_MPlacesF
{
    Q_OBJECT
public:
    explicit TAllDOYF(QWidget *parent = nullptr);

    static TAllDOYF *CreateMDI_AllDOY(int windowKind);
    static TAllDOYF *CreateSDI_AllDOY(int windowKind);

    void the_init() override;
    void Do_prepare() override;

protected:
    void OpenCard(int id, const QString &name) override;
    void OpenNewCard() override;
};

// Land registries and cadastral offices: a category filter (sub-category
// 12), the creditor's codes by schema version and a spreadsheet export.
class TMLandRegF : public TVell_MPlacesF
{
    Q_OBJECT
public:
    explicit TMLandRegF(QWidget *parent = nullptr);

    static TMLandRegF *CreateMDIMLandReg(int windowKind);
    static TMLandRegF *CreateSDIMLandReg(int windowKind);

    void the_init() override;
    void Do_prepare() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void CategBClick();
    void CategOnClick();
    void ExpExcelLExecute();
    // The conditions of the search, before they become a WHERE clause.
    QStringList ConditionLines() const;
    // The export's output: the temporary folder + "Made_by_" + the title +
    // "_" + the time + ".xlsx".
    QString ExportFileName(const QDateTime &when) const;

    QCheckBox *CategOn;
    TVell_CategButton *CategB;
    TOxalAction *ExpExcelL;

protected:
    void HandBackMore() override;
    void OpenCard(int id, const QString &name) override;
    void OpenNewCard() override;
};

// The six entry routines: each first brings forward an open window of its
// kind. The pickers answer `caller` through its CallBack.
void Vell_ShowCourts();
void Vell_SelectCourt(const QString &caption, TOxalFormF *caller);
void Vell_ShowTaxOffices();
void Vell_SelectTaxOffice(const QString &caption, TOxalFormF *caller);
void Vell_ShowLandRegs();
void Vell_SelectLandReg(const QString &caption, TOxalFormF *caller);
