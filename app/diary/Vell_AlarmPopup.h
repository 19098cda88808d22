#pragma once

#include <Oxal_PopupWind.h>

// A notice of the reminders: a summary of many new due actions or one new
// action, whose links open the list of reminders or the action's card.
class TVellPopupAlarmWind : public TOxalPopupWind
{
    Q_OBJECT
public:
    static constexpr int CloseDelayMsecs = 10000;
    static constexpr int SummaryHeight = 110;
    static constexpr int ActionHeight = 130;
    // From this many new actions on, one summary notice.
    static constexpr int SummaryFrom = 5;

    TVellPopupAlarmWind(const QString &caption, const QString &text, int height);

    // "PENDING" opens the list; "EN_ID|table|id" the action's card. Any
    // failure here only leaves the notice as it is.
    void When_Alarm_Notify_Clicked(TOxalPopupWind *Sender, const QString &Href);
};
