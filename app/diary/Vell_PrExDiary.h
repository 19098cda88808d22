#pragma once

#include "Vell_DiaryKinds.h"
#include "Vell_MonthGrid.h"

#include <Vell_FormF.h>

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QMenu;
class QPagedPaintDevice;
class QToolButton;
class TNewDiaryF;
class TOxalDataSet;
class QLabel;

// One printed page: the report pages it holds and the group headings on it.
struct TDiaryPrintedPage
{
    QStringList sections;
    QStringList headings;
};

// The print of the diary: what the diary has loaded, for a period inside
// what its date navigator shows, grouped by handler or by date. It copies
// the diary's events and tasks, keeps one row per handler and per date and
// filters the copies per group while the print runs. One window per client
// (kind 188, key 0); it reads the diary that called it last.
class TPrZephDiaryF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_PrExDiary;
    enum TReportKind { Joined = 9801, Separate = 9802 };
    enum TGrouping { ByHandler = 1, ByDate = 2 };
    enum TPeriod { MaxPeriod = 1, WholeMonths = 2, SelectedMonth = 3, SelectedWeek = 4 };

    explicit TPrZephDiaryF(QWidget *parent = nullptr);
    ~TPrZephDiaryF() override;

    void FormClose(TOxalCloseAction &Action) override;

    void SetDiary(TNewDiaryF *diary);
    // The navigator's periods, the month calendar and the period menu anew.
    void RefreshPeriods();
    void SetPeriod(TPeriod period);
    int ReportKind() const;
    void SelectReportKind(int kind);
    int Grouping() const;

    // Copies the diary's tables and lists their handlers and dates.
    void Get_Data();
    // The filters follow the current handler (by handler) or date (by date).
    void SetCurrentHandler(int user);
    void SetCurrentDate(const QDate &day);
    // What the report asks for; an empty value for a name it does not know.
    QString FrepGetValue(const QString &name) const;
    // Checks the period and prints or previews; false when refused.
    bool PrintBClick();
    // The print onto any paged device; the printer or a PDF file.
    bool PrintTo(QPagedPaintDevice &device);

    // Widgets.
    QListWidget *KindLB;
    QLineEdit *TitleE;
    QComboBox *SortKindCB;
    QCheckBox *DispCustOn;
    QCheckBox *DispAntiOn;
    QCheckBox *DispUsrStr1On;
    QCheckBox *NewPageOn;
    QCheckBox *PrintTasksOn;
    QCheckBox *PrintEventsOn;
    QCheckBox *TasksNewPageOn;
    QCheckBox *PreviewOn;
    QDateEdit *FromDE;
    QDateEdit *ToDE;
    QToolButton *PeriodB;
    QMenu *PeriodMenu;
    QComboBox *PrinterCB;
    QLabel *StatusL;

    // Copies and lists.
    TOxalDataSet *FrEvents;
    TOxalDataSet *FrTasks;
    QList<int> Users;
    QList<QDate> Dates;

    // The navigator's periods.
    QDate MonthsStart;
    QDate MonthsEnd;
    QDate RealStart;
    QDate RealEnd;
    QDate SelectedDate;
    TVell_MonthGrid Calendar;
    QString MonthDescr;
    // The calendar row the report stands on, 0 to 6.
    int CalendarRow = 0;
    int EventsCnt = 0;
    int TasksCnt = 0;
    // The pages of the last print.
    QList<TDiaryPrintedPage> LastPages;

private:
    void buildWindow();
    QWidget *buildOptions();
    void buildPeriodMenu();
    void refreshPeriodCaptions();
    void kindChanged();
    void readSettings();
    void writeSettings();
    void installFilters();
    void countPassing();
    bool inPrintPeriod(const QDate &day) const;
    bool eventPasses(const TOxalDataSet &events) const;
    bool taskPasses(const TOxalDataSet &tasks) const;
    void preview();

    QPointer<TNewDiaryF> m_diary;
    int m_currentUser = 0;
    QDate m_currentDate;
    bool m_filtersOn = false;
};

// Opens the diary's print window or brings the open one to the diary.
void Vell_ShowDiaryPrint(TNewDiaryF *diary);
