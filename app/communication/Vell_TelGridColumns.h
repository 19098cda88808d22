#pragma once

class QStatusBar;
class TOxalDataSet;
class TOxalGridDBTableView;

// What the call windows share: the durations of calls in minutes and
// seconds, their direction and kind in words and their handler by name, and
// the state of the current call named in the status bar.
void Vell_UseCallEditors(TOxalGridDBTableView &View);
void Vell_ShowCallState(QStatusBar &Bar, const TOxalDataSet &Calls);
