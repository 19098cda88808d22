#pragma once

#include "Vell_CommunicationKinds.h"
#include "Vell_DiaryItems.h"

#include <Oxal_OL_Lib.h>
#include <Vell_FormF.h>

#include <QPointer>
#include <QString>

#include <optional>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;
class TOutlookConnect;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalGauge;
class TOxalHTMLabel;
class TOxalItem;
class TOxalItemFolder;
class TOxalItemStore;
class TOxalLongRun;
class TOxalNumEdit;
class TOxalTimeEdit;

// The export of the actions a list shows into the item store's calendar and
// task folders: each action becomes an appointment, a task, both or neither
// by the chosen rule, every item marked so that a later run removes what
// earlier runs wrote before writing again. One window at a time, re-pointed
// at the latest list's actions.
class TDIATOF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_DiaryToOutlook;
    static constexpr const char *Marker = "BRENVALE_ZEPH_APPL";
    static constexpr const char *OldMarker = "RUQ_ZEPH_INFO_SYSTEM";
    static constexpr int CalendarFolder = 9;
    static constexpr int TasksFolder = 13;

    explicit TDIATOF(QWidget *parent = nullptr);
    ~TDIATOF() override;

    void Init_Form();
    void Restore_Local_Settings();
    void Store_Local_Settings();
    void ConnectToLExecute();
    void DefDiaryLExecute();
    void DefTaskLExecute();
    // Looks both chosen folders up and shows them; true when both exist.
    bool OL_Destinations_Are_Ok();
    void Apply_Current_Diakrisi(int rule, bool selectButton);
    void DelPrevLExecute();
    void SendSynToOLExecute();
    void BreakLExecute();
    void FormClose(TOxalCloseAction &Action) override;
    // The rules as the controls give them now.
    TVell_DiaryExportRules CurrentRules() const;
    // A typed position: blanks dropped, one digit 0..5, or none.
    static std::optional<int> ParsePosition(const QString &text);

    QPointer<TOxalDataSet> Q1;
    TOutlookConnect *OL1;
    // The store items are made in; released on every opening, taken from
    // the connection again when needed.
    TOxalItemStore *OLApp = nullptr;
    TOxalItemFolder *DiaryDest = nullptr;
    TOxalItemFolder *TaskDest = nullptr;
    QString DiaryFolderPath;
    QString TaskFolderPath;
    bool DiaryFolderFound = false;
    bool TaskFolderFound = false;
    int Current_Diakrisi = 1;
    bool ThreadAnti_Available = false;
    bool cont = true;
    QPointer<TOxalFormF> ListWindow;

    QToolBar *ToolBar;
    QAction *ConnectToL;
    QAction *SendSynToOL;
    QAction *BreakL;
    QAction *DelPrevL;
    QAction *ExitL;
    TOxalHTMLabel *DiaryHTM;
    TOxalHTMLabel *TaskHTM;
    QPushButton *DefDiaryB;
    QPushButton *DefTaskB;
    QTabWidget *Pages;
    TOxalTimeEdit *Time1;
    TOxalTimeEdit *Time2;
    TOxalNumEdit *Duration1;
    TOxalNumEdit *Duration2;
    QTableWidget *Gr;
    QCheckBox *FullEnTypeOn;
    QCheckBox *TaskRemOn;
    QSpinBox *TaskRem;
    QCheckBox *DiaryRemOn;
    QRadioButton *DaysOn;
    QRadioButton *LeptaOn;
    QSpinBox *DiaryRem;
    TOxalDateEdit *Date1;
    TOxalHTMLabel *DiCurrentLab;
    QRadioButton *DiCaseDefOn;
    QRadioButton *DiCase1On;
    QRadioButton *DiCase2On;
    QRadioButton *DiCase3On;
    QRadioButton *DiCase4On;
    QCheckBox *LatinikaOn;
    QPlainTextEdit *ErrMemo;
    TOxalGauge *Gauge;

private:
    void buildActions();
    QWidget *buildDestinations();
    QWidget *buildTransferPage();
    QWidget *buildMorePage();
    void buildGrid();
    void connectControls();
    void showDestination(TOxalHTMLabel *label, const QString &caption, const QString &path, bool found);
    void showUndefinedDestinations();
    // The picker's choice becomes the destination, shown as found.
    void defineDestination(int kind, const QString &caption, TOxalItemFolder *&folder, QString &path, bool &found,
                           TOxalHTMLabel *label, const QString &labelCaption);
    bool connectStore();
    void positionEdited(QTableWidgetItem *item);
    int position(int row) const;
    QList<QRadioButton *> ruleButtons() const;
    // Asks and removes what earlier runs wrote; false when the window was
    // closed meanwhile.
    bool removePrevious();
    // One removal pass over a folder for one marker.
    void removePass(TOxalLongRun &run, TOxalItemFolder *folder, const QString &marker, bool calendar);
    void exportRows(TOxalLongRun &run, const TVell_DiaryExportRules &rules);
    void exportAction(const TVell_DiaryItemMaker &maker, const TVell_DiaryAction &action);
    void saveItem(TOxalItem &item, TOxalItemFolder *dest, const QString &destPath, bool &passed, bool &move);
    void showProgress(int done, int total);

    bool DiaryPassed = false;
    bool Taskpassed = false;
    // What the last run wrote, which its end shows.
    int m_appointmentsWritten = 0;
    int m_tasksWritten = 0;
    bool DoMoveDiary = false;
    bool DoMoveTask = false;
    QList<int> m_positions;
};

// Opens (or re-points) the export over the list window's actions.
void Vell_ShowDiaryToOutlook(TOxalFormF *Caller, TOxalDataSet *Query);
