/*
 * Drives progress panels from long loops by setting properties of their TProgressStyle, whose hook
 * asks for the repaint, and then letting pending events run. One group works on the shared
 * Appl_ProgressPanel, the other on a panel picked by index in a given status bar. A bar is first
 * prepared, then updated during the loop, and finished at the end.
 */
#include "Oxal_StatusProgress.h"

#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanel.h"
#include "Oxal_HTMLStatusPanels.h"

#include <Oxal_LongRun.h>

#include <QString>

#include <algorithm>
#include <climits>

// While this is null, Upd_StatusProgress returns at once and runs no events either.
TOxalHTMLStatusPanel *Appl_ProgressPanel = nullptr;

namespace {

// Stands in for colour 0, so a caller cannot ask for black level colours.
constexpr TOxalColor kDefaultProgressColor = 0xFBB78E;

// Clamps before narrowing: 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int progressValue(qint64 value) { return int(std::clamp<qint64>(value, INT_MIN, INT_MAX)); }

TProgressStyle &progressOf(TOxalHTMLSBar *bar, int index) { return bar->Panels().Items(index)->Progress(); }

void setLevelColors(TProgressStyle &style, TOxalColor level0, TOxalColor level1, TOxalColor level2,
                    TOxalColor level3)
{
    // Only the starting colours change. The ColorTo partners keep their values, and both callers
    // turn the gradient off.
    style.SetLevel0Color(level0);
    style.SetLevel1Color(level1);
    style.SetLevel2Color(level2);
    style.SetLevel3Color(level3);
}

void setInfoText(TOxalHTMLSBar *bar, int index, const QString &text)
{
    if (index >= 0)
        bar->Panels().Items(index)->SetText(text);
}

} // namespace

void Init_StatusProgressStyle(TOxalHTMLStatusPanel *Panel, TOxalColor Level0Color, TOxalColor Level1Color,
                              TOxalColor Level2Color, TOxalColor Level3Color)
{
    TProgressStyle &style = Panel->Progress();
    style.SetAllColorsLikeFirst(false);
    style.SetIndication(piAbsolute);
    style.SetCompletionSmooth(true);
    style.SetLevel1Perc(33);
    style.SetLevel2Perc(66);
    style.SetMin(0);
    setLevelColors(style, Level0Color, Level1Color, Level2Color, Level3Color);
    style.SetShowPercentage(false);
    style.SetShowGradient(false);
    style.SetShowBorder(false);
    style.SetStacked(false);
}

void Init_StatusProgressPanel(TOxalHTMLStatusPanel *Panel)
{
    Init_StatusProgressStyle(Panel, 0x00B3B3FF, 0x00FFB0B0, 0x0093F7AC, OxalSystemColor(scBtnFace));
}

void Upd_StatusProgress(qint64 Position, qint64 Max)
{
    if (!Appl_ProgressPanel)
        return;
    TProgressStyle &style = Appl_ProgressPanel->Progress();
    // The maximum is settled before the position because the cap below reads it. Comparing first
    // avoids a repaint when a loop passes the same maximum each time.
    if (Max != -1) {
        const int maximum = progressValue(Max == 0 ? 1 : Max);
        if (style.Max() != maximum)
            style.SetMax(maximum);
    }
    if (Position != -1) {
        // Position 150 with a maximum of 100 stores 100. When Max is -1 the cap is the maximum
        // already stored.
        const int position = progressValue(std::min<qint64>(Position, style.Max()));
        if (style.Position() != position)
            style.SetPosition(position);
    }
    TOxalLongRun::DeliverPending();
}

void HTMLProgressBar_Init(TOxalHTMLSBar *ASbar, int InfoIdx, int PGIdx, qint64 MaxRecs, const QString &DispStr,
                          bool PercentageOn, TOxalColor AColor)
{
    HTMLProgressBar_Prepare(ASbar, InfoIdx, PGIdx, MaxRecs, DispStr, PercentageOn, AColor);
    TOxalLongRun::DeliverPending();
}

void HTMLProgressBar_Prepare(TOxalHTMLSBar *ASbar, int InfoIdx, int PGIdx, qint64 MaxRecs, const QString &DispStr,
                             bool PercentageOn, TOxalColor AColor)
{
    if (InfoIdx >= 0) {
        TOxalHTMLStatusPanel *info = ASbar->Panels().Items(InfoIdx);
        info->SetText(DispStr);
        info->SetHint(QString());
    }
    TProgressStyle &style = progressOf(ASbar, PGIdx);
    // The lower limit is applied to the 64-bit count before it is narrowed, so 0 or a negative
    // count gives 1.
    style.SetMax(progressValue(std::max<qint64>(MaxRecs, 1)));
    style.SetPosition(0);
    const TOxalColor color = AColor == 0 ? kDefaultProgressColor : AColor;
    setLevelColors(style, color, color, color, color);
    style.SetShowPercentage(PercentageOn);
    style.SetBorderColor(clOxalRed);
    style.SetShowBorder(true);
    style.SetShowGradient(false);
    style.SetCompletionSmooth(true);
}

void HTMLProgressBar_Upd(TOxalHTMLSBar *ASbar, int PGIdx, qint64 NewValue)
{
    // Unlike Upd_StatusProgress, this neither caps the value at the maximum nor skips an unchanged
    // one.
    progressOf(ASbar, PGIdx).SetPosition(progressValue(NewValue));
    TOxalLongRun::DeliverPending();
}

void HTMLProgressBar_SetInfo(TOxalHTMLSBar *ASbar, int InfoIdx, const QString &AText)
{
    setInfoText(ASbar, InfoIdx, AText);
    TOxalLongRun::DeliverPending();
}

void HTMLProgressBar_Finish(TOxalHTMLSBar *ASbar, int InfoIdx, int PGIdx)
{
    setInfoText(ASbar, InfoIdx, QString());
    TProgressStyle &style = progressOf(ASbar, PGIdx);
    // The maximum and the colours stay until the next preparation. No events are run here, so the
    // repaint waits for the caller's event loop.
    style.SetPosition(0);
    style.SetShowBorder(false);
    style.SetShowPercentage(false);
}
