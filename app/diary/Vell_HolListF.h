#pragma once

#include <Vell_FormF.h>

class QAction;
class QFrame;
class QPushButton;
class QToolBar;
class QToolButton;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The base of the two holiday windows: a browsed grid over one client query
// and an editing panel for a new or the current row. The first add, edit or
// delete takes the whole-table lock of the window's logical table, held until
// the window closes; the actions follow the user's rights on that table; the
// changes are written together, in one request, by "Καταγραφή στην Βάση".
class TVell_HolListF : public TVell_FormF
{
    Q_OBJECT
public:
    enum TPanelMode { PanelClosed, PanelNew, PanelCurrent };

    TVell_HolListF(int logicTable, QWidget *parent = nullptr);
    ~TVell_HolListF() override;

    void NewLExecute();
    void EditLExecute();
    void DelLExecute();
    void OkBClick();
    void CancelBClick();
    void StoreLExecute();
    // Reloads the list; with unwritten changes only after the user agrees.
    void RefreshLExecute();
    void PrintLExecute();
    // The list from the database, the panel closed and the window unchanged.
    void ReloadList();
    void FormClose(TOxalCloseAction &Action) override;
    // The region picker's answer (20001) goes to the panel's region.
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void RegionBClick();
    // The panel's region: shown with its full path, 0 for all courts.
    void SetRegion(int id);
    int Region() const { return Region_ID; }

    // Takes the table lock unless this window holds it already.
    bool TakeLock();
    TPanelMode PanelMode() const { return m_panelMode; }
    // The value the print hands the report for a name, on the current row.
    virtual QString ReportValue(const QString &name) const = 0;

    TOxalKbmClientQuery *ListQ;
    // The rows a print walks: the list's statement read afresh, so that the
    // report's scrolling leaves the list where the user had it.
    TOxalKbmClientQuery *PrintQ;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    QToolBar *Tools;
    QFrame *EditPanel;
    QPushButton *OkB;
    QPushButton *CancelB;
    QPushButton *RegionB;
    QToolButton *ClearRegionB;
    QAction *NewL;
    QAction *EditL;
    QAction *DelL;
    QAction *StoreL;
    QAction *RefreshL;
    QAction *PrintL;
    const int LogicTable;
    bool LockWritten = false;
    bool Can_Query = false;
    bool Can_Insert = false;
    bool Can_Update = false;
    bool Can_Delete = false;
    static constexpr int RegionAnswer = 20001;
    static inline const QString RegionCaption = QStringLiteral("Επιλογή Περιοχής");

protected:
    // What each window says of itself.
    virtual QString TableName() const = 0;
    virtual QString IdField() const = 0;
    virtual QString DescrField() const = 0;
    virtual QString UserInsField() const = 0;
    virtual QString UserUpdField() const = 0;
    virtual QStringList ListSQL() const = 0;
    virtual QString RefreshQuestion() const = 0;
    virtual QString TemplateName() const = 0;
    virtual QString ReportName() const = 0;
    // The panel for a new row, and on the current row.
    virtual void PresetNewRow() = 0;
    virtual void ShowCurrentRow() = 0;
    // False, after telling the user, when the panel's values cannot be stored.
    virtual bool CheckPanel() = 0;
    // The panel's values into the row being edited or appended.
    virtual void WritePanel(bool isNew) = 0;
    // False, after telling the user, when the current row may not be edited.
    virtual bool MayEditCurrent() { return true; }
    // The grid's columns over the loaded fields.
    virtual void BuildColumns() = 0;

    struct TCaptions {
        QString newRow;
        QString editRow;
        QString refresh;
    };
    // Builds the panel's frame, the grid and the tool bar around `fields`.
    void BuildWindow(QWidget *fields, const TCaptions &captions);
    // The region's caption and button, for the panel's fields.
    QWidget *BuildRegionRow();
    // The region of new rows: the default country of new records.
    static int DefaultRegion();
    // The list's table and key, for the writes of its changes.
    void PrepareListQuery();
    void ApplyRights();
    void UpdateActions();
    void ShowChanged(bool changed);
    void OpenPanel(TPanelMode mode);
    void ClosePanel();

private:
    void buildActions(const TCaptions &captions);
    QAction *addTool(const QString &name, const QString &caption, void (TVell_HolListF::*step)());

    TPanelMode m_panelMode = PanelClosed;
    int Region_ID = 0;
};
