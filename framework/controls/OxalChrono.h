#pragma once

#include "Oxal_NotifyEvent.h"
#include "Oxal_Types.h"

#include <QLabel>

// An hours:minutes:seconds counter that its owner's timer advances by calling
// newtime; the work timers show one per timer.
class TOxalChrono : public QLabel
{
    Q_OBJECT
public:
    explicit TOxalChrono(QWidget *parent = nullptr);

    int ChrHour() const { return m_hours; }
    void SetChrHour(int value);
    int ChrMinute() const { return m_minutes; }
    // Whole hours of the value go into the hours.
    void SetChrMinute(int value);
    int ChrSecond() const { return m_seconds; }
    // Whole minutes of the value go into the minutes, and on into the hours.
    void SetChrSecond(int value);
    bool ChrShowSecs() const { return m_showSecs; }
    void SetChrShowSecs(bool value);
    bool ChrShowFrmHours() const { return m_showFrmHours; }
    void SetChrShowFrmHours(bool value);
    int ChrStepSecs = 1;
    bool Active = true;

    QString StrValue1;
    QString StrValue2;
    int IntValue1 = 0;
    int IntValue2 = 0;
    int IntValue3 = 0;
    int IntValue4 = 0;
    int IntValue5 = 0;
    int IntValue6 = 0;
    TDateTime When1 = 0;
    TDateTime When2 = 0;

    TOxalNotifyEvent AfterNewTime;
    TOxalNotifyEvent AfterChangeMin;

    // One tick: the step is added while Active; the time is shown again either way.
    void newtime(QObject *sender);

private:
    void carrySeconds();
    void carryMinutes();
    void display();

    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    bool m_showSecs = true;
    bool m_showFrmHours = false;
};
