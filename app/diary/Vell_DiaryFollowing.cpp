/*
 * Keeps the loaded events and tasks in step with an action that was stored or deleted, without a
 * new load. Update_ByEnergForm compares what the action's type showed before and after the change,
 * drops the row where it no longer belongs and stores it where it does. Rows are found by record
 * table and action ID together, and storeActionRow edits the one found or appends a new one. Task
 * changes also refresh the filtered table behind the lists.
 */
#include "Vell_Diary.h"

#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <VellGlobals.h>
#include <Vell_DiaryRows.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnClassData.h>
#include <Vell_TreeCodes.h>

using namespace Qt::StringLiterals;

namespace {

// The display kind of an action type from the cached types; 0 when unknown.
int displayKindOf(int type)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    // Without the cached types the kind is 0, which has neither display bit, so Update_ByEnergForm
    // then changes no row.
    if (!globals || !globals->ETypesT->isActive())
        return 0;
    return globals->ETypesT->lookup(u"ET_ID"_s, {type}, u"ET_DISP"_s).toInt();
}

// Plus and minus pass through just for types that have a status; anything else becomes an
// asterisk.
QString dispStatusOf(const TOneEnClassData &data, const TOneEnClassDisp &disp)
{
    if (disp.En_Has_Status != u"+"_s)
        return u"*"_s;
    return data.En_Status == u"+"_s || data.En_Status == u"-"_s ? data.En_Status : u"*"_s;
}

void setWhen(TOxalField &field, TDateTime value)
{
    // A zero value means no date. Converted, it would be stored as a real day.
    if (value == 0)
        field.clear();
    else
        field.setDateTime(Oxal_ToQDateTime(value));
}

} // namespace

void TNewDiaryF::Update_ByEnergForm(const TOneEnClass &record)
{
    // A type changed from 0x10000 to 0x20000 loses its event row and gains a task row. A type with
    // both bits is stored in both tables.
    const int newKind = displayKindOf(record.EData.En_Categ);
    const int oldKind = displayKindOf(record.OrgEData.En_Categ);
    const int tableId = record.EData.DbTblID;
    const int actionId = record.EData.En_ID;
    if ((oldKind & EventsBit) && !(newKind & EventsBit))
        Delete_Event(tableId, actionId);
    if ((oldKind & TasksBit) && !(newKind & TasksBit))
        Delete_Task(tableId, actionId);
    if (newKind & EventsBit)
        Update_Events(record);
    if (newKind & TasksBit)
        Update_Tasks(record);
}

void TNewDiaryF::Update_Events(const TOneEnClass &record)
{
    if (storeActionRow(*EventsMT, record, VellDiary::FreeEventType))
        SetRecsNum();
}

void TNewDiaryF::Update_Tasks(const TOneEnClass &record)
{
    // The lists show TasksFT, so its filter must run again before the new or changed task can
    // appear or vanish there.
    if (storeActionRow(*TasksMT, record, VellDiary::FreeTaskType)) {
        TasksFT->refreshFilter();
        SetRecsNum();
    }
}

// Returns false and changes nothing while the table is not open, so the callers then leave the
// counts alone.
bool TNewDiaryF::storeActionRow(TOxalDataSet &table, const TOneEnClass &record, int freeType)
{
    const TOneEnClassData &data = record.EData;
    const TOneEnClassDisp &disp = record.EDisp;
    if (!table.isActive())
        return false;
    if (table.locate(u"RSD_RECTYPE;EN_ID"_s, {data.DbTblID, data.En_ID})) {
        table.edit();
    } else {
        // The key and the case's fields are filled just for a new row. An edited row keeps the
        // customer, opponent, case number and archive codes it already has.
        table.append();
        table.fieldByName(u"EN_ID"_s).setInteger(data.En_ID);
        table.fieldByName(u"RSD_RECTYPE"_s).setInteger(data.DbTblID);
        table.fieldByName(u"CUST_NAME"_s).setString(disp.CaseCustName);
        table.fieldByName(u"ANTI_NAME"_s).setString(disp.CaseAntiName);
        table.fieldByName(u"YP_CUST"_s).setInteger(disp.CaseCustID);
        table.fieldByName(u"YP_ANTI"_s).setInteger(disp.CaseAntiID);
        table.fieldByName(u"EN_YPOTH"_s).setInteger(data.En_Ypoth);
        table.fieldByName(u"YP_ARC1"_s).setString(disp.CaseARc1);
        table.fieldByName(u"YP_ARC2"_s).setString(disp.CaseArc2);
    }
    table.fieldByName(u"EN_STATUS"_s).setString(data.En_Status);
    table.fieldByName(u"ENCALC_DISPSTATUS"_s).setString(dispStatusOf(data, disp));
    table.fieldByName(u"THR_ANTI"_s).setInteger(disp.Thr_Anti);
    table.fieldByName(u"THREADANTI_NAME"_s).setString(disp.ThreadAntiName);
    table.fieldByName(u"THR_DESCR"_s).setString(disp.ThreadDescr);
    table.fieldByName(u"EN_DIKAST"_s).setInteger(data.En_Dikast);
    table.fieldByName(u"EN_CATEG"_s).setInteger(data.En_Categ);
    setWhen(table.fieldByName(u"EN_DATE"_s), data.En_Date);
    table.fieldByName(u"EN_TIME"_s).setDateTime(Oxal_ToQDateTime(Vell_StoredActionTime(data.En_Date, data.En_Time)));
    setWhen(table.fieldByName(u"EN_LIMDATE"_s), data.En_LimDate);
    // The days beyond the first and the remaining duration are kept apart in the record and joined
    // into the row's single value.
    table.fieldByName(u"EN_DURATION"_s).setFloat(Vell_JoinDuration(data.Duration_Days_OverADay, data.En_Duration));
    table.fieldByName(u"EN_MEMO"_s).setString(data.En_Memo);
    table.fieldByName(u"EN_USER"_s).setInteger(data.En_User);
    table.fieldByName(u"EN_LANDREG"_s).setInteger(data.En_LandReg);
    table.fieldByName(u"YP_PLACE"_s).setInteger(0);
    // Reduced to a yes or no text: 3 gives "1", while 0 or a negative number gives "0".
    table.fieldByName(u"ENCALC_DISPINT1"_s).setString(data.En_Int1 >= 1 ? u"1"_s : u"0"_s);
    table.fieldByName(u"EN_INT2"_s).setInteger(data.En_Int2);
    table.fieldByName(u"EXTAEI_INVSTATE"_s).setInteger(disp.En_ExtAEI_InvState);
    QString level2;
    Vell_TreeCodePrefix(data.En_TreeCode, 2, level2);
    table.fieldByName(u"LEV2CATEG"_s).setString(level2);
    // Events pass the free event type and tasks the free task type. For other types the subject
    // field is left as it stands.
    if (data.En_Categ == freeType)
        table.fieldByName(u"EN_DI_SUBJECT"_s).setString(data.En_Di_Subject);
    return table.post();
}

// A closed table or a row that is not loaded is no error: the action may lie outside the loaded
// period.
void TNewDiaryF::Delete_Event(int tableId, int actionId)
{
    if (EventsMT->isActive() && EventsMT->locate(u"RSD_RECTYPE;EN_ID"_s, {tableId, actionId})) {
        EventsMT->deleteRecord();
        SetRecsNum();
    }
}

void TNewDiaryF::Delete_Task(int tableId, int actionId)
{
    if (TasksMT->isActive() && TasksMT->locate(u"RSD_RECTYPE;EN_ID"_s, {tableId, actionId})) {
        // The row is removed from the full table, so the filtered one must be refreshed before
        // SetRecsNum counts it.
        TasksMT->deleteRecord();
        TasksFT->refreshFilter();
        SetRecsNum();
    }
}
