#pragma once

class QString;

// Says that a feature the window offers is not in this version yet; every
// control whose feature has nothing behind it yet answers with this instead
// of doing nothing.
void Vell_FeatureNotReady(const QString &feature);
// The text of that message, for `feature` as the control names it.
QString Vell_FeatureNotReadyText(const QString &feature);
