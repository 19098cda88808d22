/*
 * Runs the reminder check from the timer tick to the screen. A tick sends one query and returns;
 * the reply arrives later in Receive_ASyncReply, is loaded into AQ and merged into FMT, the table
 * that lives from check to check, and then the counters, the list window and the popups are
 * brought up to date. FDispMT is a view attached to FMT and holds no reminders of its own. The
 * settings pass between the members and the local settings file, and restoring them also sets the
 * main window's timer.
 */
#include "Vell_Alarm.h"
#include "Vell_AlarmF.h"
#include "Vell_DiaryLoadSql.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_Protocol.h>
#include <Oxal_TableImage.h>
#include <Oxal_WireForms.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>

#include <QCborArray>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString alarmSection = u"ALARM_INFO"_s;
// keyAt() must return its values in this same order, because locate() pairs them by position.
const QString keyFields = u"RSD_RECTYPE;EN_ID"_s;
const QString whenField = u"WHENCATEG"_s;
constexpr qint64 MinuteMsecs = 60000;
constexpr int DefaultTimerDtMin = 10;

TAlarm_Info *theAlarmInfo = nullptr;

TVell_MainWindowHooks *windowHooks()
{
    return Vell_ApplInfo ? &Vell_ApplInfo->MainWindow_Hooks : nullptr;
}

template <class Hook, class... Args>
void runHook(const Hook &hook, Args... args)
{
    if (hook)
        hook(args...);
}

// Runs `work` on the per-user settings file, closing it afterwards only when
// it was opened for this.
template <class Work>
void withLocalIni(Work work)
{
    bool nowOpened = false;
    // When the file can't be opened, `work` is silently skipped and the caller's members keep
    // their values.
    if (!Appl_Info || !Appl_Info->OpenLocalIniIfNeeds(nowOpened) || !Appl_Info->Local_IniFile)
        return;
    work(*Appl_Info->Local_IniFile);
    if (nowOpened)
        Appl_Info->CloseLocalIni();
}

QString trimmedAt(const TOxalDataSet &rows, int row, const QString &field)
{
    const int index = rows.fieldIndex(field);
    return index < 0 ? QString() : rows.stringAt(row, index).trimmed();
}

// Both fields need a "+". A missing column reads as empty, so such a row counts as not done and
// stays a reminder.
bool isDoneAt(const TOxalDataSet &rows, int row)
{
    return trimmedAt(rows, row, u"EN_STATUS"_s) == u"+"_s && trimmedAt(rows, row, u"ET_HASSTATUS"_s) == u"+"_s;
}

QVariantList keyAt(const TOxalDataSet &rows, int row)
{
    return {rows.valueAt(row, rows.fieldIndex(u"RSD_RECTYPE"_s)).toInt(),
            rows.valueAt(row, rows.fieldIndex(u"EN_ID"_s)).toInt()};
}

} // namespace

TAlarm_Info *Vell_AlarmInfo()
{
    return theAlarmInfo;
}

TAlarm_Info::TAlarm_Info()
    : AQ(std::make_unique<TOxalDataSet>())
    , FMT(std::make_unique<TOxalDataSet>())
    , FDispMT(std::make_unique<TOxalDataSet>())
{
    theAlarmInfo = this;
}

TAlarm_Info::~TAlarm_Info()
{
    // m_replyModule is a QPointer and turns null if the module was destroyed first.
    if (m_replyModule)
        m_replyModule->RemoveAsyncReceiver(this);
    FDispMT.reset();
    // An engine constructed later may have taken over the pointer, and then it must stay.
    if (theAlarmInfo == this)
        theAlarmInfo = nullptr;
}

// Keeps the two forms of the span in step; the second is a fraction of a day, so 36 minutes give
// 0.025.
void TAlarm_Info::SetHowMuchBeforeMin(int minutes)
{
    HowMuchBeforeMin = minutes;
    HowMuchBeforeTime = minutes / 1440.0;
}

void TAlarm_Info::SetChosenTypes(const QList<int> &ids)
{
    FTreeCodeLists.clear();
    // IDs of 0 or less are dropped without using up a place, and once the list is full the
    // remaining ones are ignored.
    for (int id : ids)
        if (id > 0 && FTreeCodeLists.size() < MaxChosenTypes)
            FTreeCodeLists << id;
    FIsSplitted = false;
}

void TAlarm_Info::RestoreFromIni()
{
    withLocalIni([this](TOxalIniFile &ini) {
        SetHowMuchBeforeMin(ini.ReadDefInteger(alarmSection, u"HowMuchBeforeMin"_s, 5));
        FAlarm_IsEnabled = ini.ReadDefboolean(alarmSection, u"Enabled"_s, false);
        // Any stored value other than 1 is read as 0.
        AlarmKindUser = ini.ReadDefInteger(alarmSection, u"AlarmUserKind"_s, 0) == 1 ? 1 : 0;
        // A period under a minute would ask the server without pause.
        FTimerDt_Msecs = std::max(1, ini.ReadDefInteger(alarmSection, u"TimerDt_Min"_s, DefaultTimerDtMin)) * MinuteMsecs;
        SetChosenTypes(Vell_DiaryParseIDs(ini.ReadDefString(alarmSection, u"EN_TYPES"_s, QString())));
    });
    Display_ThreadsInfo = true;
    FIsSplitted = false;
    // Runs even if the settings file could not be read, so the timer then gets the values already
    // held. The period is set before the timer is switched on or off.
    if (TVell_MainWindowHooks *hooks = windowHooks()) {
        runHook(hooks->Set_AlarmTimerPeriod_Holder, FTimerDt_Msecs);
        runHook(hooks->Enable_AlarmTimer_Holder, FAlarm_IsEnabled);
    }
}

void TAlarm_Info::StoreToIni()
{
    withLocalIni([this](TOxalIniFile &ini) {
        ini.WriteInteger(alarmSection, u"HowMuchBeforeMin"_s, HowMuchBeforeMin);
        ini.WriteBool(alarmSection, u"Enabled"_s, FAlarm_IsEnabled);
        ini.WriteInteger(alarmSection, u"AlarmUserKind"_s, AlarmKindUser);
        // The file holds whole minutes, so a period set in milliseconds is rounded: 90000 is
        // stored as 2.
        ini.WriteInteger(alarmSection, u"TimerDt_Min"_s, int(std::lround(double(FTimerDt_Msecs) / MinuteMsecs)));
        QStringList ids;
        for (int id : std::as_const(FTreeCodeLists))
            ids << QString::number(id);
        ini.WriteString(alarmSection, u"EN_TYPES"_s, ids.join(u','));
    });
}

void TAlarm_Info::attachToModule(TVell_DM &dm)
{
    // Called on every check, so it registers only when the module has changed, moving the
    // registration from the old one to the new.
    if (m_replyModule == &dm)
        return;
    if (m_replyModule)
        m_replyModule->RemoveAsyncReceiver(this);
    m_replyModule = &dm;
    dm.AddAsyncReceiver(this, true);
}

void TAlarm_Info::When_AlarmTimer_IsCalled()
{
    Async_Alarm_Request_res = CheckRunning;
    TVell_DM *dm = Vell_DM();
    if (!dm || !Appl_Info || !Oxal_ServerBuildAtLeast(Appl_Info->A_S_Info.AS_BuildStr, OxalFirstAlarmDataServerBuild))
        return;
    // Registered before the query is sent, so that the receiver is known by the time the reply
    // comes.
    attachToModule(*dm);
    Is1stTry = false;
    FGSQL = Create_FindGet_Alarm_SQL();
    if (Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(u"== Start of FInd/Load AlarmData ====\r"_s + FGSQL + u"\r"_s
                                     + u"=========== End of FInd/Load AlarmData =="_s + u"\r"_s);
    LastCheckTime = Clock ? Clock() : QDateTime::currentDateTime();
    Async_Alarm_Request_ID = dm->Ask_Async_AlarmData(FGSQL);
    // No reply will follow a failed request, so the check is marked as finished here.
    if (Async_Alarm_Request_ID == TVell_DM::RequestFailed)
        Async_Alarm_Request_res = ReplyTaken;
}

bool TAlarm_Info::WaitsFor(qint64 requestId) const
{
    // IDs of 0 or less never match, which covers the state before the first request. After a newer
    // check, the reply to an older one no longer matches either.
    return requestId > 0 && requestId == Async_Alarm_Request_ID;
}

void TAlarm_Info::Receive_ASyncReply(const TOxalReply &reply)
{
    Async_Alarm_Request_res = ReplyTaken;
    if (reply.isError())
        return; // the previous state stays
    // The table image is the second element of the reply. If it can't be read, the reminders and
    // counters of the last check stay, as they do on an error.
    TOxalTableImage image;
    if (!Oxal_TableImageFromCbor(reply.value.toArray().at(1), image) || !Oxal_LoadDataSetFromImage(*AQ, image))
        return;
    Update_AlarmRecs();
    showResult();
    // Only mergeLaterReply() raises New_Cnt, so what the first reply brings is counted but raises
    // no popups.
    if (New_Cnt > 0)
        Show_Popups();
}

void TAlarm_Info::showResult()
{
    TVell_MainWindowHooks *hooks = windowHooks();
    if (hooks)
        runHook(hooks->Set_AlarmCounters_Holder, AfterOn_Cnt, JustOn_Cnt);
    if (TVell_AlarmF *list = Vell_OpenAlarmList())
        list->Show_CheckState();
    else if (hooks)
        runHook(hooks->Show_AlarmCounters_Holder, true);
}

void TAlarm_Info::Update_AlarmRecs()
{
    New_Cnt = JustOn_Cnt = AfterOn_Cnt = 0;
    JustFoundList.clear();
    // FMT becomes active with the first reply and stays the base for the later ones.
    if (!FMT->isActive())
        takeFirstReply();
    else
        mergeLaterReply();
    countRows();
}

void TAlarm_Info::takeFirstReply()
{
    FMT->copyFrom(*AQ);
    if (!FMT->isActive())
        FMT->open();
    FMT->addIndex(u"BYKEY"_s, keyFields);
    // Goes backwards because deleting a row shifts those after it, which would make a forward loop
    // skip rows.
    for (int row = FMT->recordCount() - 1; row >= 0; --row) {
        if (isDoneAt(*FMT, row) && FMT->setPosition(row))
            FMT->deleteRecord();
    }
    FDispMT->attachTo(*FMT);
    FDispMT->open();
    // The filter keeps only rows found after start-up. It is installed but switched off, so the
    // view starts with all rows.
    FDispMT->setFilter([](const TOxalDataSet &rows) { return rows.fieldByName(whenField).asInteger() == FoundLater; });
    FDispMT->setFiltered(false);
    FDispMT->first();
}

void TAlarm_Info::mergeLaterReply()
{
    // Walks only the rows of the reply, so a reminder that the reply no longer contains stays in
    // FMT. A known row is deleted when done and otherwise left as it was, without taking new
    // values.
    for (int row = 0; row < AQ->recordCount(); ++row) {
        const QVariantList key = keyAt(*AQ, row);
        const bool done = isDoneAt(*AQ, row);
        if (FMT->locate(keyFields, key)) {
            if (done)
                FMT->deleteRecord();
        } else if (!done) {
            // A row done before it was ever found is no reminder.
            copyReplyRow(row);
            ++New_Cnt;
            JustFoundList.append({key.at(1).toInt(), key.at(0).toInt()});
        }
    }
}

void TAlarm_Info::copyReplyRow(int replyRow)
{
    FMT->append();
    // Columns are matched by name, so the order may differ between the tables, and those unknown
    // to FMT are skipped. WHENCATEG is left out because the reply's value must not replace
    // FoundLater.
    for (int column = 0; column < AQ->fieldCount(); ++column) {
        const QString name = AQ->field(column)->name();
        if (name.compare(whenField, Qt::CaseInsensitive) == 0)
            continue;
        if (TOxalField *target = FMT->findField(name))
            target->setValue(AQ->valueAt(replyRow, column));
    }
    FMT->fieldByName(whenField).setValue(FoundLater);
    FMT->post();
}

void TAlarm_Info::countRows()
{
    const int when = FMT->fieldIndex(whenField);
    // Without a WHENCATEG column the index is negative and both counters stay 0.
    for (int row = 0; when >= 0 && row < FMT->recordCount(); ++row) {
        if (FMT->valueAt(row, when).toInt() == FoundAtStart)
            ++JustOn_Cnt;
        else
            ++AfterOn_Cnt;
    }
    if (FDispMT->isActive())
        FDispMT->refreshFilter();
}
