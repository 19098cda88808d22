#include "Oxal_FormF.h"

#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_StatusProgress.h>

#include <Oxal_LongRun.h>

#include <algorithm>
#include <climits>

void TOxalFormF::HTMLProgressBar_Init(TOxalHTMLSBar *ASbar, int InfoIdx, TOxalColor AColor, bool PercentageOn,
                                      const QString &DispStr, qint64 MaxNum, int PGIdx)
{
    ::HTMLProgressBar_Prepare(ASbar, InfoIdx, PGIdx, MaxNum, DispStr, PercentageOn, AColor);
}

void TOxalFormF::HTMLProgressBar_Upd(TOxalHTMLSBar *ASbar, int PGIdx, qint64 NewValue)
{
    ASbar->Panels().Items(PGIdx)->Progress().SetPosition(int(std::clamp<qint64>(NewValue, INT_MIN, INT_MAX)));
    TOxalLongRun::DeliverPending();
}

void TOxalFormF::HTMLProgressBar_Finish(TOxalHTMLSBar *ASbar, int InfoIdx, int PGIdx)
{
    ::HTMLProgressBar_Finish(ASbar, InfoIdx, PGIdx);
}
