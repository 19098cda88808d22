#pragma once

#include "Oxal_HTMLColor.h"

#include <QtGlobal>

class QString;
class TOxalHTMLSBar;
class TOxalHTMLStatusPanel;

// Progress shown in a status bar while a long pass runs. Every routine that
// lets pending events run does so without the user's input, and no window may
// close meanwhile: the loop that drives the bar keeps its window.

// The status-bar panel that long passes over data drive; none at start-up. A
// panel that is destroyed clears it, so a loop never drives a freed panel.
extern TOxalHTMLStatusPanel *Appl_ProgressPanel;

// Absolute indication, smooth, thresholds 33 and 66 over 0..Max, the four level
// colours as given, and no percentage, gradient, border or stacking.
void Init_StatusProgressStyle(TOxalHTMLStatusPanel *Panel, TOxalColor Level0Color, TOxalColor Level1Color,
                              TOxalColor Level2Color, TOxalColor Level3Color);
// The style with light red, light blue, light green and the button face.
void Init_StatusProgressPanel(TOxalHTMLStatusPanel *Panel);
// Drives Appl_ProgressPanel: -1 leaves a value as it is; a maximum of 0
// becomes 1; the position is capped at the maximum. Then pending events run so
// that the bar repaints.
void Upd_StatusProgress(qint64 Position, qint64 Max);

// A window's own progress in its status bar: InfoIdx names the panel for a
// text (none when negative), PGIdx the progress panel. MaxRecs below 1 gives a
// maximum of 1; AColor 0 takes the default level colour.
void HTMLProgressBar_Init(TOxalHTMLSBar *ASbar, int InfoIdx, int PGIdx, qint64 MaxRecs, const QString &DispStr,
                          bool PercentageOn, TOxalColor AColor);
// The same set-up without letting events run, for a caller that runs them
// in its own way (a window that keeps its break action reachable).
void HTMLProgressBar_Prepare(TOxalHTMLSBar *ASbar, int InfoIdx, int PGIdx, qint64 MaxRecs, const QString &DispStr,
                             bool PercentageOn, TOxalColor AColor);
void HTMLProgressBar_Upd(TOxalHTMLSBar *ASbar, int PGIdx, qint64 NewValue);
void HTMLProgressBar_SetInfo(TOxalHTMLSBar *ASbar, int InfoIdx, const QString &AText);
// Clears the text, resets the position and hides border and percentage.
void HTMLProgressBar_Finish(TOxalHTMLSBar *ASbar, int InfoIdx, int PGIdx);
