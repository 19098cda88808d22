#pragma once

#include "Vell_BaseAllEnerg.h"
#include "Vell_ExtCriteria.h"
#include "Vell_RecordsKinds.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QToolBar;
class TGet_ZephEnerg_Info;
class TOxalCheckedComboBox;
class TOxalComboBox;
class TOxalDateFromTo;
class TOxalHTMLCheckBox;
class TOxalStrings;
class TOxalTextListBoxWBtn;
class TVell_CategButton;

// The list "Κατάλογος Ενεργειών Περιόδου" of the actions that fall into a
// period: by action date, optionally by deadline, optionally with everything
// still pending, of chosen action types, for the logged-in user, everyone,
// chosen users or the cases of a department. The search makes a server-side
// set that the window shows as an action list. Opened by hand (criteria as
// last left, no search) or in its automatic form (dates from the automatic
// display's day counts, searching at once); one such window at a time.
class TCurrEnergF : public TVell_BaseAllEnergF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CurrEnerg;
    static constexpr int MaxEnTypes = 50;
    static constexpr int EnTypePickerReason = 293;
    static constexpr int DeptCategory = 7;
    // Above this application level the cases' department may be chosen.
    static constexpr int DeptChoiceLevel = 899;
    enum TWhoConcern { OnlyMe = 1, Everyone = 2, ChosenUsers = 3, CaseDept = 4 };

    explicit TCurrEnergF(QWidget *parent = nullptr);
    ~TCurrEnergF() override;

    void Init_Form_Once();
    void Restore_CommonSettings();
    void TsekLimits() override;
    void Display_A_Set() override;
    void Force_Reset_And_ReLoad() override;
    // The statement of the search set's actions.
    QString Make_SQL();
    void DoFindLExecute() override;
    void KindCBChange();
    void OnlyActOnClick();
    void CaseDeptBClick();
    void EkkrOnClick();
    void EnListLListBoxButtonClicked(int button);
    void Date_Edited();
    void Control_Edited(QObject *Sender) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void TopPanelResize();
    void FormClose(TOxalCloseAction &Action) override;

    // The one condition on the dates that the search adds.
    QString PeriodLine();
    TWhoConcern WhoConcern() const;

    bool IsAutoMode = false;
    QString bas_bas_caption;
    QString EnTypesIniSection;
    QString RestoredIDs;
    int RecSetID = -1;
    int LastEncateg = 0;
    std::unique_ptr<TOxalStrings> EnTypes; // the builder's copy of EnListL
    std::unique_ptr<TGet_ZephEnerg_Info> The_GetEnergClass;
    TExtCriteria EXCriteria;
    QStringList PLusSQL;

    QWidget *TopPanel;
    TOxalDateFromTo *ADate;
    TOxalHTMLCheckBox *LimUseOn;
    TOxalDateFromTo *ALimDate;
    TOxalComboBox *KindCB;
    TOxalCheckedComboBox *UserCB;
    TVell_CategButton *CaseDeptB;
    TOxalHTMLCheckBox *EkkrOn;
    TOxalHTMLCheckBox *EnLimDateOrOn;
    TOxalTextListBoxWBtn *EnListL;
    TOxalHTMLCheckBox *OnlyActOn;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QToolBar *ToolBar1;

protected:
    void DisplayTheSetLExecute() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTopPanel();
    void buildTypesPage();
    void buildGrid();
    void buildToolBar();
    void connectControls();
    // Runs a settings step under the section of the column choice.
    void inFieldsSection(const std::function<void()> &step);
    void restoreEnTypes();
    void storeEnTypes();
    void syncEnTypes();
    void addEnType(int typeID);
    void showWhoCaption();
    void buildColumns();
    // The ticked users' IDs joined by ",", read from the combo's items.
    QString checkedUserIDs() const;
    // The user line or criterion of the choice; false when the search must stop.
    bool applyWhoConcern();
    void closeList();
    bool columnsBuilt = false;
};

// Opens the list by hand, or brings the open one forward unchanged.
void Vell_ShowCurrEnerg();
// Opens it in its automatic form and searches at once, or brings the open
// one forward unchanged.
void Vell_AutoShowCurrEnerg();

