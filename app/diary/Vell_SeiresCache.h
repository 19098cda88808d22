#pragma once

class TOxalDataSet;
class TVellGlobF;

// To the open series lists and pickers: the cached series were read again.
inline constexpr int VellMsg_SeriesReloaded = 33179;

// Brings the current workstation's cache of series up to date after this
// client stored (1 inserted, 8 updated) or deleted (4) the series, and tells
// the open series lists and pickers.
void Vell_Refresh_SeriesCache(int seriesId, int operation);

// Copies of the cached series and their rows that a window shows on its own:
// the series of the kinds that share a bit with `kindMask` (only the active
// ones when asked), and every row, with the computed "+"/"-" columns
// ASEKKR_LOG (pending) and SKIP8_LOG (August not counted).
void Vell_Copy_CachedSeries(const TVellGlobF &globals, int kindMask, bool activeOnly, TOxalDataSet &series);
void Vell_Copy_CachedSeriesRows(const TVellGlobF &globals, TOxalDataSet &rows);
