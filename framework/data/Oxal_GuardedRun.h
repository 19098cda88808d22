#pragma once

#include <QString>

#include <functional>

// The client's error boundary. A failed request, a lost connection or a
// refused write inside an event handler, a timer slot or a notice reload is
// an exception of the data layer; it must never reach Qt's event loop, which
// cannot pass it on. Handlers run their work through Oxal_GuardedRun: the
// failure is shown in the framework's message box with the step and the data
// layer's current request, the work is abandoned, and every window keeps what
// the user typed (nothing is closed or reset).

// Runs `work`; false after the failure was shown.
bool Oxal_GuardedRun(const QString &step, const std::function<void()> &work);

// The message box of a failure of `step`; the data module's current request
// is added when there is one.
void Oxal_ShowFailure(const QString &step, const QString &message);

// The last resort for an exception that no guarded runner caught: one log
// line (to the failures log when the product set one, and to standard error)
// and the message box.
void Oxal_ReportUnexpected(const QString &where, const QString &message);
