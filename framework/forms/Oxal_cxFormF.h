#pragma once

#include "Oxal_FormF.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TOxalGrid;
class TOxalGridColumn;
class TOxalGridDBBandedTableView;
class TOxalGridDBTableView;
class TOxalGridEditItem;
class TOxalGridTableView;
class TOxalGridTreeList;
class TOxalSaveDialog;
struct TOxalGridCellDraw;

// The base of the windows that carry grids. Preparing a view gives it the
// framework's text comparison, a navigator with a fixed set of buttons, hints,
// and per column the display handlers of the shared editor it points to: IDs
// shown as names, dates and times in the application's formats, minutes as
// hours, zero amounts empty, balances in the debit and credit colours.
//
// The virtual hooks let the product's own grid base add its editors and
// field conventions; the column builders call them by field kind or name.
class TOxalcxFormF : public TOxalFormF
{
    Q_OBJECT
public:
    explicit TOxalcxFormF(QWidget *parent = nullptr);
    ~TOxalcxFormF() override;

    // Two texts compare after the language's folding; anything else by the
    // grid's ordinary rule.
    virtual int cxView_DataCompare(const QVariant &V1, const QVariant &V2);
    virtual void Init_cxViewColumns(TOxalGridTableView *AView);
    // The texts of a column's editor for a column that the field dictionary
    // built after the view was prepared: its look (alignments, colours)
    // stays as the builder set it.
    void bindBuiltColumn(TOxalGridColumn *column);
    // The data texts (what exports write) of the ID columns: names when on, IDs when off.
    virtual void Toggle_CxGridView_GetData(TOxalGrid *AGrid, bool OnOff);
    // Every prepared column whose editor the framework does not know.
    virtual void Init_AcxViewCol_ApplLevel(TOxalGridColumn *AColumn);
    virtual void Set_RI_AcxViewCol_Int_ApplLevel(TOxalGridColumn *AColumn, const QString &FldName, int Attr, int UserDefID);
    virtual void Set_RI_AcxViewCol_Dec_ApplLevel(TOxalGridColumn *AColumn, const QString &FldName, int Attr, int UserDefID);
    virtual void Set_RI_AcxViewCol_Date_ApplLevel(TOxalGridColumn *AColumn, const QString &FldName, int Attr, int UserDefID);
    virtual void Set_RI_AcxViewCol_DateWLimits_ApplLevel(TOxalGridColumn *AColumn, const QString &FldName, int Attr,
                                                         int UserDefID);
    virtual void Set_RI_AcxViewCol_Str_ApplLevel(TOxalGridColumn *AColumn, const QString &FldName, int Attr, int UserDefID);
    // True when it has set the column up itself.
    virtual bool Set_RI_AcxViewCol_JustByName_ApplLevel(TOxalGridColumn *AColumn, const QString &FldName);
    virtual void ExtendInit_CxViewColumnsView_Rest_TreeListView(TOxalGridTreeList *ATreeList, int AColIndex);
    virtual void Oxal_cxSetColDefaultWidth(TOxalGridColumn *AColumn);

    void Init_Language() override;

    // Display texts. Each gets the column, the view's row, the cell's value
    // and the text the grid made, which it may rewrite; an empty value gives
    // an empty text and a value of the wrong kind leaves the text alone.
    void cxClearFNameEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxIntNumNoZero_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxWhenEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxWhenSecEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxDetWhenEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxDateEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxDatePlusEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxTimeEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxTimeWSecEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxDurationEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxDurMinSecEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnPosoEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxLgPosoEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxUserNameEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxRoleNameEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxDeptNameEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxTreeVarCategEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxRecSetTypeEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxSexEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);

    // Data texts: the name of the row's ID.
    void cxUserNameEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxRoleNameEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxDeptNameEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxTreeVarCategEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxRecSetTypeEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxSexEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);

    // Filter texts: the name of a non-empty value in the filter's list.
    void cxUserNameEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxRoleNameEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxDeptNameEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxTreeVarCategEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                         QString &AText);
    void cxRecSetTypeEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                       QString &AText);
    void cxSexEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);

    // Properties: the cells take the left-aligned text editor.
    TOxalGridEditItem *cxTextEdLeft_TableView_GetProperties(const TOxalGridColumn &Sender, int Row);
    TOxalGridEditItem *cxUserNameEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row);
    TOxalGridEditItem *cxRoleNameEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row);
    TOxalGridEditItem *cxDeptNameEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row);
    TOxalGridEditItem *cxSexEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row);

    // The text of a duration summary (minutes): in a footer the duration, in
    // a group row "[: " + the duration + "]"; no value gives "00:00".
    void cxDurationEdSummary_TableView_GetDisplayText(const QVariant &Value, bool InFooter, QString &AText);

    // Custom drawing: true when the handler drew the cell itself.
    bool EnBalance_CustomDrawCell(const TOxalGridColumn &Sender, TOxalGridCellDraw &ACell);
    bool LgBalance_CustomDrawCell(const TOxalGridColumn &Sender, TOxalGridCellDraw &ACell);
    bool IntLogicalNoZeroEd_CustomDrawCell(const TOxalGridColumn &Sender, TOxalGridCellDraw &ACell);
    // A file-name cell's hint is the whole path.
    QString OnCustom_CellHint(const TOxalGridColumn &Sender, int Row, const QVariant &Value);

    // The columns of the fields named, in that order, first in a data view;
    // each gets its default width, and with VisibleOnly a hidden one keeps its place.
    void Oxal_cxSetColsOrder_fromStart(TOxalGridTableView *AView, const QStringList &StrArr, bool VisibleOnly);

    QString rs_gridtools;

    // --- Registered grids and columns built from dataset fields -----------------
    // Every view of a registered grid gets the view preparation above, the
    // filter wildcards "*" and "?" and the framework's look; Init_CxGrids
    // replaces cxGridArr, Add2CxGrids extends it, InitOnly_CxGrids leaves it.
    void Init_CxGrids(const QList<TOxalGrid *> &GrArr, bool WantNativeStyle);
    void Add2CxGrids(const QList<TOxalGrid *> &GrArr, bool WantNativeStyle);
    void InitOnly_CxGrids(const QList<TOxalGrid *> &GrArr, bool WantNativeStyle);
    // Takes the custom drawing off every column of the registered data views.
    void Finalise_CxGrids();
    void Init_CxTreeLists(const QList<TOxalGridTreeList *> &TreeArr, bool WantNativeStyle);

    // The columns of a view from its dataset's fields and the field dictionary.
    // Creating replaces every column (fields in NonWanted, matched without
    // regard to case, and fields above the application's level left out);
    // updating sets up the columns that are there and adds or removes none.
    // Footers entries are "FIELD" (a count) or "FIELD|code" (1 and 2 count,
    // 5 sums, 9 averages), field names in upper case. AutoUseLockUpd brackets
    // the work with an update of the view.
    void Create_cxView_Fields(TOxalGridDBTableView *View1, const QStringList *NonWanted, const QStringList &Footers,
                              bool AutoUseLockUpd);
    void Update_cxView_Fields(TOxalGridDBTableView *View1, const QStringList &Footers, bool AutoUseLockUpd);
    void CreateUpdate_cxView_Fields(TOxalGridDBTableView *View1, const QStringList *NonWanted, bool IsCreation,
                                    const QStringList &Footers, bool AutoUseLockUpd);
    // The same for a table or a banded view, with the fields described under
    // Alt_UserDef_DescrSet_ID; Footers are upper-cased first, and an entry
    // "_AUTO_NUMSUM" sums every amount and check-box integer without an entry.
    void Create_cxView_Fields_v2(TOxalGridDBTableView *View1, const QStringList *NonWanted, const QStringList &Footers,
                                 bool AutoUseLockUpd);
    void Update_cxView_Fields_v2(TOxalGridDBTableView *View1, const QStringList &Footers, bool AutoUseLockUpd);
    void CreateUpdate_cxView_Fields_v2(TOxalGridDBTableView *View1, const QStringList *NonWanted, bool IsCreation,
                                       const QStringList &Footers, bool AutoUseLockUpd);
    // Columns a window made by hand get the editor the field dictionary gives
    // their fields, and with it their look-up texts: a key shows, sorts,
    // groups and exports as the name it stands for. Their captions and widths
    // stay as the window set them; a field the dictionary lacks keeps its column.
    void Describe_cxView_Columns(TOxalGridDBTableView *View, const QStringList &Fields);
    // The banded views' builder, always inside an update of the view.
    void CreateUpdate_cxBandedView_Fields(TOxalGridDBBandedTableView *View1, const QStringList *NonWanted,
                                          bool IsCreation, const QStringList &Footers);
    // The audit columns (users and times of insert and update, hidden) and
    // the balances, known by their names; true when it set the column up.
    bool Set_RI_AcxViewCol_JustByName(TOxalGridColumn *ACol, const QString &FldName);

    // 0: user-defined fields under their own labels.
    qint32 Alt_UserDef_DescrSet_ID = 0;
    QString rs_average = QStringLiteral("ΜΟ");

private:
    void prepareNavigator(TOxalGridTableView *view);
    // A view sorts again while it is torn down, which may be after this
    // window: its comparison then takes the grid's ordinary rule.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    void bindColumn(TOxalGridColumn *column);

    // --- Grid tools: exports, editing, navigator and refresh -----------------
public:
    QString rs_moregridactions;
    QString rs_SelectAlt_UD_DescrSet;
    QString rs_DefineExportFile;

    // Exports the grid's active view in the mode (1 xls, 2 html, 3 xml, 5 text,
    // 7 xlsx; any other writes nothing): to expfile, or, with a dialog and an
    // expfile empty or "@" + a proposed name, to the file the user picks.
    void Export_CxGrid(TOxalGrid *AGrid, int expmode, const QString &expfile, bool alsocollapsed, bool alsodeselected,
                       TOxalSaveDialog *ADial);
    // Exports under a name made of the clock in the temporary folder and opens the file.
    void ExportAndOpen_CxGrid(TOxalGrid *AGrid, int expmode, const QString &expfile, bool alsocollapsed,
                              bool alsodeselected, TOxalSaveDialog *ADial);
    // Where the automatic export names read the time; Oxal_Now unless set.
    void SetExportClock(std::function<TDateTime()> clock);

    // In-place editing on or off; nothing when the view already is so. The
    // key and the audit columns stay read-only; FieldNames: ["*"] all other
    // columns editable, ["!", names...] all but the names, else the names only.
    void Oxal_MakeAView_Editable(TOxalGridDBTableView *AView, bool IsEditable, bool CanInsert, bool CanEdit,
                                 bool CanDelete, const QStringList &FieldNames);
    // Rows may be added and deleted, but no cell is edited in place.
    void Oxal_MakeAView_SemiEditable(TOxalGridDBTableView *AView, bool IsEditable, bool CanInsert, bool CanEdit,
                                     bool CanDelete);
    // Codes: 1 the Edit button and editing, 2 Delete and deleting, 3 Append and appending.
    void Oxal_CxNavBtns_ShowHide(const QList<TOxalGridTableView *> &VArr, const QList<int> &ShowBtns,
                                 const QList<int> &HideBtns);
    // An empty VArr brackets every view of ViewArr.
    void Oxal_cxViews_BeginEndUpdate(const QList<TOxalGridTableView *> &VArr, bool IsBegin);
    // Runs the active view's dataset again and stands on the record it stood on.
    void cxGrid_SimpleRefresh_wLocate(TOxalGrid *AGrid);
    // The navigator's custom-actions button (16) and what a click on it does.
    void Activate_View_SpecialActions(TOxalGridDBTableView *AView);
    void Click_OnView_SpecialActions(QObject *Sender, int AButtonIndex, bool &ADone);

private:
    // The grid layer's texts in the language (1 Greek, 2 English); others leave them.
    void Init_GridToolTexts(int language);
    bool writeGridExport(TOxalGrid *grid, int expmode, const QString &fileName, bool alsocollapsed, bool alsodeselected);
    bool askExportFile(TOxalSaveDialog &dialog, int expmode, const QString &expfile, QString &fileName);
    std::function<TDateTime()> m_exportClock;
};
