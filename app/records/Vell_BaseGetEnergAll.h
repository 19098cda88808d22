#pragma once

#include "Vell_ExtCriteria.h"
#include "Vell_RecordsKinds.h"

#include <OxalCrGridTypes.h>
#include <Oxal_RecSetInfo.h>
#include <Vell_FormF.h>

#include <QString>

#include <functional>

#include <memory>

class QAction;
class QCheckBox;
class QTabWidget;
class QToolBar;
class TGet_ZephEnerg_Info;
class TOxalCrGrid;
class TOxalStrings;
class TOxalTextListBoxWBtn;

// The criteria side of the complex action search: the four criteria grids of
// actions, cases, customers and opponents with their value lists, the list of
// action types the search may be limited to, and the pickers that fill the
// picked-record criteria. The search itself is the subclass's.
class TVell_BaseGetEnergAllF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_GetEnergAll;
    static constexpr int MaxEnTypes = 50;
    static constexpr int DepartmentList = 7;

    explicit TVell_BaseGetEnergAllF(QWidget *parent = nullptr);
    ~TVell_BaseGetEnergAllF() override;

    void Base_Init();
    void Init_Grids();
    void Finish_Grids();
    // The department itself, or the user's own when it lies outside his
    // subtree; the replacement is told when `showMessage` and the case
    // restriction applies.
    int Checked_Dept(int deptID, bool showMessage);
    static QString Get_IntYesNo_AsStr(int value);
    static QString Get_IntEnStatus_AsStr(int value);
    // The office's own fields are keyed by their field ID.
    static bool IsUserFieldRow(const TCritElemCtl &c) { return c.IntID > 0 && c.StrID == QString::number(c.IntID); }

    virtual void ClearSelLExecute();
    virtual void DoUncheckLExecute();
    void DoExitLExecute();
    void AddOneEnCateg();
    void RemOneEnCateg();
    void RemAllEnCateg();

    // The four grids in search order.
    QList<TOxalCrGrid *> Grids() const;
    // Every criterion of the grid with that row key or integer ID; -1 none.
    static int CriterionIndex(TOxalCrGrid *grid, const QString &rowKey);
    // Puts a picked record into the criterion: it becomes active and shown.
    void SetPickedValue(TOxalCrGrid *grid, int idx, int id, const QString &text, const QString &hint = {});
    int EnTypesCount() const;
    // Appends a type to the list with its full description.
    void AddEnType(int typeID);

    QString DefSettings_FName;
    bool Criterio_Dept = false;
    std::unique_ptr<TGet_ZephEnerg_Info> The_GetEnergClass;
    TExtCriteria EXCriteria;
    int RecSetID = 0;
    int RecSetCount = 0;
    TRecSet_InfoType CaseSet_4Select;
    QString LastUserSelName;
    int CustIdx = -1;
    int AntiIdx = -1;
    int DikastIdx = -1;
    TOxalCrGrid *LastAreaGrid = nullptr;
    TOxalCrGrid *LastEpagGrid = nullptr;
    TOxalCrGrid *LastCustStGrid = nullptr;
    TOxalTextListBoxWBtn *EnergListBox = nullptr;
    int LastEncateg = 0;

    std::unique_ptr<TOxalStrings> YpStatusList;
    std::unique_ptr<TOxalStrings> YesNoList;
    std::unique_ptr<TOxalStrings> YesNoListExt;
    std::unique_ptr<TOxalStrings> CustList;
    std::unique_ptr<TOxalStrings> AntiList;
    std::unique_ptr<TOxalStrings> UserList;
    std::unique_ptr<TOxalStrings> EnStatusList;
    std::unique_ptr<TOxalStrings> DocDirectionList;
    // The builder's copy of the type list, kept in step with EnListL.
    std::unique_ptr<TOxalStrings> EnTypes;

    QToolBar *ToolBar1;
    QAction *ClearSelL;
    QAction *DoUncheckL;
    QAction *DoSaveAsL;
    QAction *DoLoadFromL;
    QAction *PrintL;
    QAction *DoCreateRecSetL;
    QAction *DoFindL;
    QAction *DoExitL;
    QCheckBox *UseEnergOn;
    TOxalTextListBoxWBtn *EnListL;
    QCheckBox *SmartUseEkkrOn;
    QCheckBox *EnLimDateOrOn;
    QTabWidget *PG;
    TOxalCrGrid *EnergGr;
    TOxalCrGrid *CaseGr;
    TOxalCrGrid *CustGr;
    TOxalCrGrid *AntiGr;

protected:
    void syncEnTypes();

private:
    void buildWidgets();
    void buildActions();
    void buildValueLists();
    void addEnergRows();
    void addCaseRows();
    void addPersonRows(TOxalCrGrid *grid, const QString &prefix);
    void addUserFieldRows(TOxalCrGrid *grid, int group);
    void layOutRows(TOxalCrGrid *grid);
    int addPicker(TOxalCrGrid *grid, int intID, const QString &rowKey, const QString &caption,
                  const std::function<void(int idx)> &click, TOxalStrings *kinds = nullptr);
    int addCategory(TOxalCrGrid *grid, int list, const QString &rowKey, const QString &caption);
    void openUserPicker(const QString &rowKey);
    void openLspPicker(const QString &caption, int windowKind);
    void openCategoryPicker(TOxalCrGrid *grid, int idx);
    void openCaseSetPicker(int idx);
    void openPriceListPicker(int idx);
    void onTypeListButton(int button);
};

