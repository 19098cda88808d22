#pragma once

class QString;

// The plain box for faults of the framework's own bookkeeping (English text,
// no icon, one OK button), shown through the framework's message hook.
void Oxal_ShowPlainMessage(const QString &text);
