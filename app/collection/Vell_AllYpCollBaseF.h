#pragma once

#include "Vell_AllYpCollSql.h"

#include <Oxal_FbNamedParams.h>
#include <Vell_BaseAllYp.h>

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QScrollArea;
class QSplitter;
class QTabWidget;
class TOxalKbmClientQuery;
class TVell_CollDetailTabs;
class TVell_CollKeptPhones;
class TVell_CollFieldLists;
class TOxalWrappingToolBar;

// The collection workbench without its calling: one row per case and debtor
// of a set with the figures of the composed query, coloured by the no-call
// date and new phones, and below the current row its details (phones,
// promises, economic moves, communications, attempts, all actions), each
// read only when its tab is looked at, once per row.
class TVell_AllYpCollBaseF : public TVell_BaseAllYpF
{
    Q_OBJECT
public:
    enum DetailTab { TelTab, YpoTab, PayTab, EpiTab, TryTab, AllTab, DetailTabs };
    static constexpr int NoCallBackground = 0x000000FF;
    static constexpr int NoCallSelectedText = 0x00FFFFFF;
    static constexpr int NoCallText = 0x00FFFF00;
    static constexpr int NewTelSelectedBackground = 0x00000080;
    static constexpr int NewTelBackground = 0x00A9A7ED;
    static constexpr int ActiveTabColour = 0x00EEC4BB;
    static constexpr int DialledPhoneBackground = 0x00AEFFAE;

    explicit TVell_AllYpCollBaseF(QWidget *parent = nullptr);
    ~TVell_AllYpCollBaseF() override;

    static inline const QString SetsCaption = QStringLiteral("Κατάλογος Υποθέσεων Collection (Set)");
    static inline const QString SetCaption = QStringLiteral("Κατάλογος Υποθέσεων Collection ");

    void Display_A_Set() override;
    void Init_Once_Form();
    void RestoreSettings();
    void StoreSettings();
    // Composes the case query and hands it to GYQ and ACaseQ; false after
    // showing the refusal.
    bool MakeAndAssign_Case_SQL();
    void MakeAndAssign_Detail_SQL();
    void DisplayTheSetLExecute();
    void Customise_Fields();
    void Fill_Current_Detail();
    void Fill_Tels();
    void Fill_Ypo();
    void Fill_Pay();
    void Fill_Epi();
    void Fill_try();
    void Fill_AlmostAll();
    void Fill_OtherCases();
    void Fill_OtherPersons();
    void GYQAfterScroll();
    void DoRefreshOnlyARecLExecute();
    // The refresh after a call report for `phoneId`: mode 1 the phone row,
    // 2 the case row's last call, 3 both in one request.
    void Update_Single_CTE_AndOr_Case(int phoneId);
    // Applies the ticked field lists at once and shows the set again.
    void Force_Reset_And_ReLoad();
    // The field lists read back into the run's choice and the pieces rebuilt.
    void Apply_Fields_Selection();
    void MasterLExecute();
    void GoToYpEnLExecute();
    // The current phone's hand value and notes, asked and stored.
    void SethandValueLExecute();
    // A call the telephony server did not log, recorded on the current phone.
    void InsertACallByHandLExecute();
    virtual void MultiCall_Stop() = 0;

    // The colours of a case row by its no-call date and new phones; an
    // invalid colour leaves the grid's own.
    void RowColours(int row, bool selected, QColor &background, QColor &text) const;
    // During a dialling run a dialled phone is green; invalid otherwise.
    QColor PhoneRowColour(int row, bool selected) const;
    // The figures of the case row written into the details' tab captions.
    void Update_TabCaptions();

    TVell_AllYpCollSql Sql;
    // The moment, in milliseconds, by which kept phones age.
    std::function<qint64()> PhonesClock;
    TOxalKbmClientQuery *ACaseQ;
    // Keeps the cases' figures the case query reads for the window's groups.
    TOxalKbmClientSP *KeepFiguresSP;
    TOxalKbmClientQuery *TelQ;
    // The phones of several rows' debtors in one request, kept for the moves.
    TOxalKbmClientQuery *TelPageQ;
    TOxalKbmClientQuery *YpoQ;
    TOxalKbmClientQuery *PayQ;
    TOxalKbmClientQuery *EpiQ;
    TOxalKbmClientQuery *TryQ;
    TOxalKbmClientQuery *AlmostAllQ;
    TOxalKbmClientQuery *RestCasesQ;
    TOxalKbmClientQuery *RestPersonQ;
    TOxalKbmClientQuery *UpdCTEQ;
    TOxalKbmClientQuery *UpdACaseTelQ;
    TOxalKbmClientQuery *SingleCteUpdQ;
    TOxalGridDBTableView *View1;
    TOxalGridDBTableView *ViewTel;
    TOxalGridDBTableView *ViewYpo;
    TOxalGridDBTableView *ViewPay;
    TOxalGridDBTableView *ViewEpi;
    TOxalGridDBTableView *ViewTry;
    TOxalGridDBTableView *ViewAAll;
    TOxalGridDBTableView *OView;
    TOxalGridDBTableView *OPView;
    QScrollArea *SettScroll;
    QSplitter *DetSplitter;
    QWidget *DetPanel;
    TVell_CollDetailTabs *DetTabs;
    // The commands on the current phone and debtor, above the detail tabs.
    TOxalWrappingToolBar *TelBar;
    QWidget *OtherCasesPanel;
    QWidget *OtherPersonsPanel;
    QLabel *BigTelLabel;
    QLabel *ElapsedLabel;
    TVell_CollFieldLists *FieldLists;
    QAction *DoRefreshOnlyARecL;
    QAction *DispSettingsL;
    QAction *DisplayPlusL;
    QAction *DispOtherCasesL;
    QAction *DispOtherPersonCasesL;
    QAction *SaveGlobSettL;
    QAction *CopyTel2ClipL;
    QAction *SethandValueL;
    QAction *InsertACallByHandL;
    // The filters of the case list and of the phone list: stored as the
    // default, loaded from a file, and the default deleted.
    QMenu *FiltersPM;
    QAction *StoreCaseFilterL;
    QAction *StoreTelFilterL;
    QAction *LoadCaseFilterL;
    QAction *LoadTelFilterL;
    QAction *DeleteCaseFilterL;
    QAction *DeleteTelFilterL;

    // The settings panel's controls, by their keys of "CASES_GRID_COLL".
    QCheckBox *AutoCaseOn;
    QCheckBox *HideOn;
    QCheckBox *AutoNewTelOn;
    QCheckBox *HiddenCaseRefreshOn;
    QSpinBox *Day_Diff_ED;
    QSpinBox *MultiSecEd;
    QSpinBox *MobMultiSecEd;
    QSpinBox *MultiTimeDiffEd;
    QCheckBox *PreferCityOn;
    QCheckBox *PreferMobOn;
    QCheckBox *MultiSort1On;
    QCheckBox *MultiSort2On;
    QCheckBox *SkipMobOn;
    QCheckBox *SkipZeroOn;
    QCheckBox *CustOn;
    QCheckBox *CopyAbleCellsOn;
    QCheckBox *CaseAgeOn;
    QCheckBox *LastEnergOn;
    QComboBox *LastEnergCB;
    QCheckBox *OnlyForTheseCustOn;
    QCheckBox *UserAnathOn;
    QCheckBox *DispCurrTelOn;
    QCheckBox *AlsoRelFilesOn;
    QCheckBox *OnlyCCCUSEROn;
    QCheckBox *OtherPersonsOnlyMainOn;
    QCheckBox *AddCnt_3_6_On;
    // The customers of the other-cases filter: the ID of each item as its data.
    QListWidget *CustList;
    QPushButton *AddCustB;
    QPushButton *RemCustB;
    QPushButton *RemAllCustB;
    void AddCustomer(int id, const QString &name);
    void RemoveAllCustomersExecute();

    // The no-call column of the case view ("ANTI__" + the debtors' field),
    // empty without one.
    QString NOCall_FldName;
    bool JustCreated = false;
    bool FillingMainList = false;
    bool HiddenCaseRefresh = false;
    std::array<bool, DetailTabs> DetailFilled{};

protected:
    // The current debtor's kept phones are dropped: after a change to them
    // they are read anew when shown again.
    void ForgetShownPhones();
    // An action of the window, its hint as tip and, read as one line, as text.
    QAction *WorkbenchAction(const QString &name, const QString &hint, const QKeySequence &key = {});
    void FormClose(TOxalCloseAction &Action) override;
    void FormCloseQuery(bool &CanClose) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    struct TGroupStyle {
        QColor text;
        bool bold = false;
    };
    // The group, computation and caption of an aggregate column; a group of
    // 0 for any other column.
    struct TAggrColumn {
        int group = 0;
        int kind = 0;
        QString caption;
    };
    TAggrColumn aggrColumn(const QString &column) const;
    static TGroupStyle groupStyle(const TAggrColumn &aggr);
    void customiseCaseColumn(int index);
    // The phone view's captions, hidden columns and colours, and its layout
    // and default filter, once its columns are made.
    void setUpPhoneView();
    void arrangePanels();
    // The details shown at their last height, or hidden keeping it.
    void showDetails(bool on);
    static constexpr int SettingsBandHeight = 260;
    static constexpr int DetailsLeastHeight = 100;
    int m_detHeight = 180;
    void buildDetailQueries();
    void buildWorkbenchActions();
    void buildDetails();
    void buildSettingsPanel();
    void buildFilterMenu();
    void buildCustomerList(QWidget *parent);
    void customersChanged();
    void restoreCustomers(const QString &ids);
    void bindQueries();
    QList<QWidget *> storedControls() const;
    void switchesFromControls();
    bool openDetail(TOxalKbmClientQuery &query, const QString &sql, const QVariantMap &values,
                    TOxalGridDBTableView &view, const QString &footer, const std::function<void()> &setUp = {});
    // The detail view over `query` as `load` fills it (false: nothing to
    // show); a refusal of the server is shown and leaves it closed.
    bool showDetail(TOxalKbmClientQuery &query, TOxalGridDBTableView &view, const QString &footer,
                    const std::function<void()> &setUp, const std::function<bool()> &load);
    const TOxalFbNamedSql &positionalDetail(const QString &sql);
    // Reads and keeps the phones of `debtor` and of the rows around.
    void readPhonePage(int debtor);
    QList<int> phonePageDebtors(int debtor) const;
    int rowInteger(const QString &field) const;
    void storeClosingSettings();
    void showElapsed(qint64 ms);
    // The current phone as the big panel shows it: " 210 1234 567 ".
    QString bigPhoneText() const;

    // The detail and side views whose columns are made from their queries.
    QSet<const TOxalGridDBTableView *> m_builtViews;
    // The detail texts in their positional form, made once for all the
    // moves through the rows.
    QHash<QString, TOxalFbNamedSql> m_positionalDetails;
    std::unique_ptr<TVell_CollKeptPhones> m_keptPhones;
    QElapsedTimer m_clock;
    bool m_caseViewBuilt = false;
    bool m_commonDone = false;
};
