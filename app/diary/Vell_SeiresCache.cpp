/*
 * Keeps the cached series tables current after a change and hands out copies for windows to show.
 * A refresh reloads one series and then posts a message to the list and picker kinds, which make
 * their copies again. Both copy functions follow one path: take the cache's structure, open the
 * copy, append and post row by row, clear the change log and switch the controls back on. The
 * cache is only read while copying.
 */
#include "Vell_SeiresCache.h"

#include "Vell_DefASeira.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <VellGlobals.h>
#include <Vell_FeatureKinds.h>
#include <Vell_HelpTableReloads.h>

using namespace Qt::StringLiterals;

namespace {

// The cached table's columns, none of them required, for rows of the window's own.
void seiresTakeColumns(const TOxalDataSet &cached, TOxalDataSet &copy)
{
    // Stays in force until the calling copy function reaches enableControls at its end, so a
    // return added in between would leave the views switched off.
    copy.disableControls();
    copy.copyStructureFrom(cached);
    for (int i = 0; i < copy.fieldCount(); ++i)
        copy.field(i)->setRequired(false);
}

// Appends row `row` of the cache, column by column.
void seiresAppendRow(const TOxalDataSet &cached, int row, TOxalDataSet &copy)
{
    copy.append();
    // Values go by column index, which holds only while the cache's columns come first in the
    // copy; computed columns have to be added after them.
    for (int i = 0; i < cached.fieldCount(); ++i)
        copy.field(i)->setValue(cached.valueAt(row, i));
}

void seiresFlag(TOxalDataSet &rows, const QString &field, bool on)
{
    rows.fieldByName(field).setString(on ? u"+"_s : u"-"_s);
}

} // namespace

void Vell_Refresh_SeriesCache(int seriesId, int operation)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    auto *dm = Oxal_ApplDataModule();
    if (!globals || !dm)
        return;
    Vell_ReLoad_OneProcess(*globals, *dm, seriesId, operation);
    // Posted after the reload call, because a receiver answers by copying the cached tables again.
    Oxal_PostApplMessage(VellKind_DefSeires, 0, VellMsg_SeriesReloaded);
    Oxal_PostApplMessage(VellKind_GetSeires, 0, VellMsg_SeriesReloaded);
}

void Vell_Copy_CachedSeries(const TVellGlobF &globals, int kindMask, bool activeOnly, TOxalDataSet &series)
{
    const TOxalDataSet &cached = *globals.ProDefT;
    seiresTakeColumns(cached, series);
    series.open();
    const int kind = cached.fieldIndex(u"PRODEF_CATEG"_s);
    const int active = cached.fieldIndex(u"PRODEF_ACTIVE"_s);
    for (int row = 0; row < cached.recordCount(); ++row) {
        // A bit test, not equality: mask 3 lets kinds 1 and 2 through and stops kind 4, and a
        // series of kind 0 is never copied.
        if ((cached.valueAt(row, kind).toInt() & kindMask) == 0)
            continue;
        if (activeOnly && cached.valueAt(row, active).toString() != u"+"_s)
            continue;
        seiresAppendRow(cached, row, series);
        series.post();
    }
    // The appended rows would otherwise stand in the log as changes made in the window.
    series.clearChangeLog();
    series.first();
    series.enableControls();
}

void Vell_Copy_CachedSeriesRows(const TVellGlobF &globals, TOxalDataSet &rows)
{
    const TOxalDataSet &cached = *globals.ProDefDetT;
    seiresTakeColumns(cached, rows);
    rows.addField(u"ASEKKR_LOG"_s, TOxalFieldType::String, 1);
    rows.addField(u"SKIP8_LOG"_s, TOxalFieldType::String, 1);
    rows.open();
    const int attrField = cached.fieldIndex(u"PRODET_ATTR"_s);
    for (int row = 0; row < cached.recordCount(); ++row) {
        seiresAppendRow(cached, row, rows);
        const int attr = cached.valueAt(row, attrField).toInt();
        seiresFlag(rows, u"ASEKKR_LOG"_s, attr & SeiraRowPending);
        seiresFlag(rows, u"SKIP8_LOG"_s, attr & SeiraRowSkipAugust);
        rows.post();
    }
    rows.clearChangeLog();
    rows.enableControls();
}
