#pragma once

#include "Vell_DiaryKinds.h"

#include <Vell_FormF.h>

#include <QColor>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;
class TOxalKbmClientQuery;
class TOxalNumEdit;

// The deadline calculator: counts a legal deadline from a date, forwards or
// backwards, in calendar or working days, with or without August, skipping
// the holidays of the chosen region, and lists every day it examined. One
// window per client (kind 628, key 0).
class TCalcDatesLim : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CalcDatesLim;
    static constexpr int CourtAnswer = 604;
    static constexpr int RegionAnswer = 20001;
    enum TDirection { Forwards = 1, Backwards = 2 };
    static inline const QColor WeekendColor = QColor(206, 206, 255);
    static inline const QColor HolidayColor = QColor(255, 179, 179);
    static inline const QColor SelectedWeekendColor = QColor(128, 128, 128);

    explicit TCalcDatesLim(QWidget *parent = nullptr);
    ~TCalcDatesLim() override;

    void Init_Language() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;
    // Settings and grid layout as the window was last closed.
    void RestoreSettings();
    void DoCalcBClick();
    void DirectionChanged();
    void WorkingChanged();
    // The region the count honours: the chosen one, else the court's.
    int EffectiveRegion() const;
    int Flags() const;

    TOxalBitBtn *CourtB;
    TOxalBitBtn *RegionB;
    TOxalDateEdit *DateE;
    TOxalNumEdit *DaysE;
    QComboBox *DirectionCB;
    QCheckBox *WorkingCB;
    QCheckBox *NoAugustCB;
    QToolButton *DoCalcB;
    QToolButton *ExportB;
    QLabel *InfoL;
    TOxalHTMLabel *ResultL;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    TOxalDataSet *CalcDatesT;
    TOxalKbmClientQuery *HolidaysQ;

private:
    void buildWidgets();
    void buildColumns();
    void showCourt();
    void showRegion();
    QList<QWidget *> storedControls() const;
};

// Opens the calculator, or brings the open one forward.
void Vell_ShowCalcDateLimits();
