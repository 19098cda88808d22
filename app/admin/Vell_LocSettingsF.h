#pragma once

#include "Vell_AdminKinds.h"

#include <Oxal_Types.h>
#include <Vell_FormF.h>

#include <QList>
#include <QStringList>
#include <QVariant>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QTextBrowser;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TOxalBitBtn;
class TOxalButEdit;
class TOxalHTMLCheckBox;
class TOxalHTMLRadioButton;
class TOxalNumEdit;
class TOxalPageControl;
class TOxalTextListBoxWBtn;

// The workstation's own settings, as the user tunes them: colours and the
// main window's background, the defaults of new cases and actions, how new
// documents are made, what opens at start, the files downloaded from the
// server, other preferences and the reminders; one more page summarises the
// office-wide settings. A tree on the left picks the page. The window edits
// the values in memory; saving (F12, offered only while something changed)
// hands them to the settings hook, which writes them to the user's file.
class TLocSettingsF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_LocSettings;
    static constexpr int MaxAlarmTypes = 20;
    static constexpr TColor DefaultWallpaperColor = 14811134;
    static constexpr int DeptButtonLevel = 900;
    // The pages, numbered as the tree's nodes carry them.
    enum Page { DeskPage, WindowsPage, NewCasesPage, NewActionsPage, DocumentsPage, StartPage, LocalFilesPage,
                OtherPage, SummaryPage, AlarmsPage, PageCount };
    // The office versions, as the settings file keeps them.
    enum OfficeVersion { Office95 = 7, Office97 = 8, Office2000 = 9, Office2007 = 10, OpenOffice = 101 };

    explicit TLocSettingsF(QWidget *parent = nullptr);

    void Init_Form();
    void Init_Options();
    void Apply_Info_To_Form();
    void Apply_Form_To_ApplInfo();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void Control_Edited(QObject *Sender) override;
    void FormClose(TOxalCloseAction &Action) override;

    // "DoSaveL": false when no settings hook is installed (nothing saved).
    bool DoSaveL();
    // The format lists follow the checked office version.
    void ApplyOfficeVersionRule();
    void ColorBClick(TOxalBitBtn *button);
    void WallPicBClick();
    void NoWallPicBClick();
    void DefaultWallBClick();
    void TemplatesPathBClick();
    void AlarmTypesButtonClicked(int button);
    int OfficeVersion() const;
    int ShownPage() const;
    QList<int> AlarmTypes() const;

    QToolBar *Tools;
    QAction *SaveL;
    QAction *ExitL;
    QTreeWidget *OptionsTree;
    QList<QTreeWidgetItem *> PageNodes; // by page number
    QLabel *HeaderL;
    TOxalPageControl *Pages;

    // Desk
    TOxalBitBtn *WallColorB;
    TOxalBitBtn *WallPicB;
    TOxalBitBtn *NoWallPicB;
    TOxalBitBtn *DefaultWallB;
    // Windows
    TOxalBitBtn *EditColorB;
    TOxalBitBtn *EditSelColorB;
    QCheckBox *AutoSelectCh;
    TOxalBitBtn *BtnColor1B;
    TOxalBitBtn *BtnColor2B;
    QCheckBox *BtnGradientCh;
    // New cases
    TOxalBitBtn *CourtB;
    TOxalBitBtn *UserB;
    TOxalBitBtn *CustB;
    QLabel *DeptL;
    TOxalBitBtn *DeptB;
    TOxalBitBtn *BasCategB;
    // New actions
    TOxalHTMLRadioButton *CaseUserRb;
    TOxalHTMLRadioButton *ConnUserRb;
    QCheckBox *AutoDateCh;
    QCheckBox *AutoTimeCh;
    // Documents
    QList<TOxalHTMLRadioButton *> OfficeRbs; // in the order of officeVersions()
    QWidget *FormatsPanel;
    QComboBox *DocTypeCB;
    QComboBox *XlsTypeCB;
    QCheckBox *UseWordProtCh;
    QCheckBox *UseExcelProtCh;
    TOxalButEdit *TemplatesPathEd;
    // Start
    QCheckBox *DispEnergCh;
    QCheckBox *DispEkkrCh;
    QCheckBox *DispAlwaysCh;
    TOxalNumEdit *EnDate1Ed;
    TOxalNumEdit *EnDate2Ed;
    TOxalNumEdit *LimDate1Ed;
    TOxalNumEdit *LimDate2Ed;
    // Local files
    TOxalHTMLCheckBox *WarnRemoteFilesCh;
    TOxalNumEdit *MaxLocalFileSizeEd;
    TOxalNumEdit *MaxLocalFileNumEd;
    TOxalHTMLCheckBox *AutoTempDeleteCh;
    // Other
    QCheckBox *PopupEnergCh;
    QCheckBox *ThreadAntiCh;
    QCheckBox *EnshmaCh;
    QCheckBox *DbLogCh;
    QCheckBox *AutoRefreshTemplCh;
    // Summary
    QTextBrowser *SummaryViewer;
    QStringList SummaryLines;
    // Alarms
    QCheckBox *AlarmEnabledCh;
    QComboBox *AlarmUserCB;
    QComboBox *AlarmBeforeCB;
    QComboBox *AlarmPeriodCB;
    TOxalTextListBoxWBtn *AlarmTypesL;

    static const QList<int> &officeVersions();

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildWidgets();
    void buildTree();
    QWidget *buildDeskPage();
    QWidget *buildWindowsPage();
    QWidget *buildNewCasesPage();
    QWidget *buildNewActionsPage();
    QWidget *buildDocumentsPage();
    QWidget *buildStartPage();
    QWidget *buildLocalFilesPage();
    QWidget *buildOtherPage();
    QWidget *buildSummaryPage();
    QWidget *buildAlarmsPage();
    void connectWidgets();
    void showNodePage(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void applyColorsToForm();
    void applyDefaultsToForm();
    void applyDocumentsToForm();
    void applyStartAndFilesToForm();
    void applyAlarmsToForm();
    void applyAlarmsToInfo();
    void showWallPicture(const QString &fileName);
    void offerSave(bool offered);
    void pickDefault(int What);
    void addAlarmType(int typeID);

    int m_lastAlarmType = 0;
};

// The summary of the office-wide settings as HTML into the viewer (its lines
// also into `lines`); the department block shows only above level 899.
void Display_GeneralSettings(QTextBrowser *viewer, QStringList &lines);
// One line of the summary at a level (15 pixels of margin each). A value of
// Vell_SettingHeading makes the caption an underlined sub-heading; an invalid
// value shows as "VarEmpty", an empty text as "<Κενό>".
QString Format_SettingLine(int level, const QString &caption, const QVariant &value);
inline const QVariant Vell_SettingHeading = QVariant::fromValue(nullptr);

// Brings the open window forward or opens one.
void Vell_ShowLocSettings();
