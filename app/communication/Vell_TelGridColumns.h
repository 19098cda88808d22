#pragma once

class QStatusBar;
class TOxalDataSet;
class TOxalGridDBTableView;

// What the call windows share: the durations and the direction of calls
// shown through the main window's editors, and the state of the current
// call named in the status bar.
void Vell_UseCallEditors(TOxalGridDBTableView &View);
void Vell_ShowCallState(QStatusBar &Bar, const TOxalDataSet &Calls);
