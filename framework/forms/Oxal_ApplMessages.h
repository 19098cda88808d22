#pragma once

#include <QEvent>

// Notices between windows: a number saying what happened, the window kind
// addressed (0 for every window) and, as a rule, a record ID. They are posted
// to the application object and reach, on the main thread, every open window
// of that kind that accepts messages (TOxalFormF::AcceptMessages).
constexpr int Oxal_FirstWindMessage = 33168; // 32768 + 400
constexpr int Oxal_LastWindMessage = 33267;  // 32768 + 499

class TOxalApplMessageEvent : public QEvent
{
public:
    TOxalApplMessageEvent(int message, int wParam, int lParam);
    static QEvent::Type EventType();

    int message;
    int wParam;
    int lParam;
};

// Queues the notice and returns at once; any thread may post. The message
// number and the window kind are cut to 16 bits.
void Oxal_PostApplMessage(int WParam, int LParam, int Msg);
