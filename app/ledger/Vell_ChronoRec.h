#pragma once

#include <Oxal_Types.h>

#include <QString>

class QFrame;
class QLabel;
class TOxalChrono;

// The kinds of work timer, kept in the clock's IntValue1.
enum TVell_ChronoKind { ChronoKindPhone = 103, ChronoKindOther = -100, ChronoKindBound = -102 };

// One work timer of the timers window: its panel, its clock (which carries
// the timer's values, see TMChronoF), the break label once made, the case's
// file codes and the date the panel shows. The time counts on a monotonic
// clock: CountedUpTo is the instant (ms) up to which the clock holds it, so
// that a tick late by a busy main thread still adds every second that passed.
struct TChronoRec
{
    QFrame *ThePanel = nullptr;
    TOxalChrono *TheChrono = nullptr;
    QLabel *BrLabel = nullptr;
    QString YpArc1;
    QString YpArc2;
    TDateTime PanelDate = 0;
    qint64 CountedUpTo = 0;
};

// The whole minutes a timer gives its action: hours × 60 + minutes, and the
// seconds as a minute rounded with halves to even (31 seconds and more add one).
int Vell_ChronoMinutes(int hours, int minutes, int seconds);
// The seconds of the timers file and back.
double Vell_ChronoDuration(int hours, int minutes, int seconds);
void Vell_SplitChronoDuration(double duration, int &hours, int &minutes, int &seconds);
