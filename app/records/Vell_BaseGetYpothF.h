#pragma once

#include <Oxal_RecSetInfo.h>
#include <Oxal_Strings.h>
#include <Vell_FormF.h>

#include <QHash>
#include <QString>

class QLabel;
class QTabWidget;
class TOxalCrGrid;
struct TCritElemCtl;

// The complex case search's criteria on the case, its customers and its
// opponents: three criteria grids, their item lists and their pickers. The
// pickers answer the derived window's CallBack, which hands the answers to
// the Show_* routines here.
class TVell_BaseGetYpothF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int GridRoom = 150;
    static constexpr int CaseSetType = 34;
    // The variable-category lists of the fixed category criteria.
    enum TCategList { ListAreas = 1, ListCustStatus = 3, ListProfessions = 4, ListCourtLevels = 6, ListDepts = 7,
                      ListCaseCateg = 10300 };

    explicit TVell_BaseGetYpothF(QWidget *parent = nullptr);
    ~TVell_BaseGetYpothF() override;

    void Base_Init();
    void Init_Grids();
    void Finish_Grids();
    // The department itself, or the user's own when department control
    // applies and the choice lies outside his branch (told when asked).
    int Checked_Dept(int deptID, bool showMessage);

    // The answers of the pickers: the row gets the ID and text and is on.
    void Show_PickedInRow(TOxalCrGrid *grid, int idx, int id, const QString &text);
    // A category picker's answer (window kind 20000 + list); false for a
    // kind that no grid asked.
    bool Show_CategoryAnswer(int windowKind, int id);
    static bool IsUserFieldCriterion(const TCritElemCtl &c);

    bool Criterio_Dept = false;
    QString DefSettings_FName;
    QString LastUserSelName;
    int CustIdx = -1;
    int AntiIdx = -1;
    int DikastIdx = -1;
    TOxalCrGrid *LastAreaGrid = nullptr;
    TOxalCrGrid *LastEpagGrid = nullptr;
    int RecSetID = -1;
    int RecSetCount = 0;
    TOxalStrings YpStatusList;
    TOxalStrings YesNoListExt;
    TOxalStrings CustList;
    TOxalStrings AntiList;
    TOxalStrings UserList;
    TRecSet_InfoType CaseSet_4Select;

    // Shown when the user's department limits the cases found.
    QLabel *Shape1;
    QTabWidget *PG;
    QWidget *CasePage;
    QWidget *CustPage;
    QWidget *AntiPage;
    TOxalCrGrid *CaseGr;
    TOxalCrGrid *CustGr;
    TOxalCrGrid *AntiGr;

protected:
    // The pickers the grids' buttons open.
    void WhenCustomerClick();
    void WhenAntiClick();
    void WhenLspClick(int windowKind);
    void WhenDikastClick();
    void WhenUserClick(const QString &which, const QString &caption);
    void WhenVarCategClick(TOxalCrGrid *grid, const QString &strID);
    void WhenCustPriceListClick();
    void WhenCaseSetClick();

private:
    TOxalCrGrid *makeGrid(QWidget *page);
    void fillItemLists();
    void addCaseRows();
    void addCustRows();
    void addAntiRows();
    void addUserFieldRows(TOxalCrGrid *grid, int group);
    void addHeading(TOxalCrGrid *grid, const QString &text);
    int addRow(TOxalCrGrid *grid, int idx);
    int addCategory(TOxalCrGrid *grid, int list, const QString &caption, const QString &strID);
    int currentIndex(TOxalCrGrid *grid, const QString &strID) const;
    TOxalCrGrid *gridOfCategoryAnswer(int windowKind) const;

    QHash<TOxalCrGrid *, int> m_rows;
};
