// The diary's set-up and its settings in the user's Diary.ini.

#include "Vell_Diary.h"
#include "Vell_DiaryRights.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateNavigator.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_IniFiles.h>
#include <Oxal_ItemObjIds.h>
#include <Oxal_SchedulerResources.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_Strings.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <VellGlobals.h>
#include <Vell_DiaryLoadSql.h>
#include <Vell_GetEnergClass.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Handed to Perm_GetRights in readRights, together with the four flags that hold the diary's
// rights.
constexpr int DiaryRightsSelection = 9;
// An Appl_Level of exactly 900 already gets the department choice in KindCB. At 899 the item is
// not in the list, and ChooseWhoConcern then leaves before it rebuilds the shown handlers.
constexpr int MinimumDeptLevel = 900;

using TOptionItems = std::initializer_list<std::pair<const char16_t *, int>>;

// Each pair is the text to show and the number kept as the item's object. The settings store the
// number, so a text can be reworded freely, while a changed number no longer matches what a user's
// Diary.ini holds. Old items are cleared first, so filling again does not double them.
void fillCombo(TOxalComboBox *combo, TOptionItems items)
{
    combo->clear();
    for (const auto &[text, object] : items)
        combo->AddItem(QString::fromUtf16(text), object);
    combo->setCurrentIndex(0);
}

// The filter list's IDs as the settings keep them.
TOxalStrings typeIds(const TOxalTextListBox *list)
{
    // The object of an item is the action type's ID, as ReadSettings added it. On reading, the
    // text is built anew from the ID.
    TOxalStrings ids;
    for (int i = 0; i < list->count(); ++i)
        ids.AddObject(list->item(i)->text(), list->ItemObject(i));
    return ids;
}

} // namespace

// Has to run before ReadSettings, which can select only what the combos already offer. Within it,
// the tables get their fields before anything is attached to them, and the rights and users are in
// place before the editing hooks and opening actions are installed.
void TNewDiaryF::Init_DiaryForm()
{
    fillOptionCombos();
    Pages->setCurrentIndex(0);
    copyAllUsers();
    readRights();
    SetViewArray({View1, View2});
    SetViewNameArray({u"View1"_s, u"View2"_s});
    TheGridIniName = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + u"Diary_Grids.dat"_s
                                                       : QString();
    // A type list of its own for each builder: both are composed only when
    // both are prepared, so one shared list would give the tasks the event
    // filter.
    m_eventsBuilder = std::make_unique<TGet_ZephEnerg_Info>();
    m_tasksBuilder = std::make_unique<TGet_ZephEnerg_Info>();
    VellDiary::MakeEventsTable(*EventsMT);
    VellDiary::MakeTasksTable(*TasksMT);
    VellDiary::MakeUsersTable(*UsersMT);
    // TasksFT is a filtered view of TasksMT, and both grid views show it, so one refreshFilter
    // serves the two. The filter asks IsUser_Displayable, whose answer changes with UserArray, the
    // option boxes and the scheduler's page. Whoever changes one of these has to refresh the
    // filter, as Set_Diary_Resources and TaskFilterChanged do.
    TasksFT->attachTo(*TasksMT);
    TasksFT->open();
    TasksFT->setFilter([this](const TOxalDataSet &task) { return IsUser_Displayable(task.fieldByName(u"EN_USER"_s).asInteger()); });
    TasksFT->setFiltered(true);
    // The derived columns are made on the post itself, so code that edits a row sets only its own
    // fields. Both hooks return true whatever the rules find.
    EventsMT->beforePost = [this](TOxalDataSet &events) {
        RowRules.DeriveEvent(events);
        return true;
    };
    TasksMT->beforePost = [this](TOxalDataSet &tasks) {
        RowRules.DeriveTask(tasks);
        return true;
    };
    Storage->setDataSet(EventsMT);
    Resources->setDataSet(UsersMT, u"USR_ID"_s, u"USR_NAME"_s);
    View1->setDataSet(TasksFT);
    View2->setDataSet(TasksFT);
    RowRules.LoadTypes();
    installDrawingHooks();
    installEditingHooks();
    installOpeningActions();
    installRefresh();
}

void TNewDiaryF::fillOptionCombos()
{
    // The first item is the one selected after filling, so OnlyMe leads the list and agrees with
    // the fallback in WhoConcern.
    fillCombo(KindCB, {{u"Μόνο του Συνδεδεμένου Χειριστή", OnlyMe},
                       {u"Όλων", Everyone},
                       {u"Μόνο των Επιλεγμένων Χειριστών", Chosen}});
    if (Appl_Info && Appl_Info->Appl_Level >= MinimumDeptLevel)
        KindCB->AddItem(u"Βάσει του Τμήματος Υπόθεσης"_s, ByCaseDept);
    fillCombo(RefreshCB, {{u"Χωρίς Αυτόματη Ανανέωση", 0},
                          {u"Κάθε 5 λεπτά", 5},
                          {u"Κάθε 10 λεπτά", 10},
                          {u"Κάθε 15 λεπτά", 15},
                          {u"Κάθε 20 λεπτά", 20},
                          {u"Κάθε 30 λεπτά", 30},
                          {u"Κάθε 45 λεπτά", 45},
                          {u"Κάθε 60 λεπτά", 60}});
    // The objects are days for the pending tasks and minutes for the refresh and duration lists,
    // with 0 for none and 9999 for all. The defaults in ReadSettings (30, 15 and 0) must stay
    // among them.
    fillCombo(PendingTasksCB,
              {{u"Καμμία", 0}, {u"30 ημέρες", 30}, {u"60 ημέρες", 60}, {u"90 ημέρες", 90}, {u"Όλες", 9999}});
    fillCombo(DurLimitCB, {{u"5 λεπτά", 5},
                           {u"10 λεπτά", 10},
                           {u"15 λεπτά", 15},
                           {u"20 λεπτά", 20},
                           {u"30 λεπτά", 30},
                           {u"40 λεπτά", 40},
                           {u"45 λεπτά", 45},
                           {u"1 ώρα", 60},
                           {u"90 λεπτά", 90},
                           {u"2 ώρες", 120}});
}

// The users of the globals without the system accounts. The users table has
// no row of its own for "no handler", which the lists offer as ID 0.
void TNewDiaryF::copyAllUsers()
{
    // Making the table again leaves it empty, so a second call replaces the users instead of
    // adding to them. Without an open users table in the globals only the row for ID 0 results.
    VellDiary::MakeUsersTable(*AllUsersMT);
    if (TVellGlobF *globals = Vell_GlobalsForm(); globals && globals->UserT->isActive())
        AllUsersMT->appendRowsFrom(*globals->UserT);
    const QList<int> systemAccounts = {-1, -11, -21, -2, -12};
    const int idField = AllUsersMT->fieldIndex(u"USR_ID"_s);
    // Goes from the last row to the first: a deletion moves the later rows up, and a forward loop
    // would step over the row after each deleted one. The accounts must go here because
    // Set_Diary_Resources copies this whole table for Everyone.
    for (int row = AllUsersMT->recordCount() - 1; row >= 0; --row)
        if (systemAccounts.contains(AllUsersMT->valueAt(row, idField).toInt()) && AllUsersMT->setPosition(row))
            AllUsersMT->deleteRecord();
    // Adds the row only when the globals brought none for ID 0. It is marked active with "+", so
    // Fill_UserCB does not put the "* " of inactive users before its name.
    if (AllUsersMT->lookup(u"USR_ID"_s, {0}, u"USR_ID"_s).isNull()) {
        AllUsersMT->insert();
        AllUsersMT->fieldByName(u"USR_ID"_s).setInteger(0);
        AllUsersMT->fieldByName(u"USR_NAME"_s).setString(u"Μη Ορισθείς"_s);
        AllUsersMT->fieldByName(u"USR_ACT"_s).setString(u"+"_s);
        AllUsersMT->post();
    }
    AllUsersMT->first();
}

void TNewDiaryF::readRights()
{
    Perm_GetRights(DiaryRightsSelection, CanQuery, CanInsert, CanUpdate, CanDelete);
    CanEdit_OthersFreeMoves = Vell_CanEdit_OthersFreeMoves();
}

// Empty when the application's file information is not there; WriteSettings then stores none of
// the diary's own values.
QString TNewDiaryF::DiarySettingsFile() const
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + u"Diary.ini"_s : QString();
}

void TNewDiaryF::ReadSettings()
{
    ReadPosSize_FromIni();
    TOxalIniFile ini(DiarySettingsFile());
    ini.SetCurrentIniSection(IniSection);
    OnlyActOn->SetChecked(ini.SReadDefboolean(u"OnlyActiveUsers"_s, true));
    KindCB->SelectByObjAsInt(ini.SReadDefInteger(u"Who_Concern"_s, OnlyMe), true);
    // Kept as text only; no handler is checked in UserCB here. CheckHandlers takes a list in this
    // form.
    StoredHandlers = ini.SReadDefString(u"SomeUsersID"_s, QString());
    SetDept(ini.SReadDefInteger(u"DeptID"_s, 0));
    RowRules.FreeEventColor = ini.SReadDefInteger(u"FreeEventColor"_s, 16777215);
    FreeEventTextC = ini.SReadDefInteger(u"FreeEventTextC"_s, 32768);
    // The widget's object name is the key in the file, here and in WriteSettings. Renaming a box
    // therefore loses the user's stored choice and brings back the default given beside it.
    const std::pair<TOxalHTMLCheckBox *, bool> boxes[] = {
        {ShowAlwaysUndefUserOn, true}, {AlsoNoCaseMovesOn, true},     {OnlyVisibleUsersTasksOn, true},
        {ShowVerticalSpiral, true},    {AutoLoadOnDisplayOn, true},   {AutoLoadAfterChangeOn, false}};
    for (const auto &[box, fallback] : boxes)
        box->SetChecked(ini.SReadDefboolean(box->objectName(), fallback));
    PendingTasksCB->SelectByObjAsInt(ini.SReadDefInteger(u"PendingOldTasks"_s, 30), true);
    DurLimitCB->SelectByObjAsInt(ini.SReadDefInteger(u"DurLineLimit"_s, 15), true);
    // Taken from the combo after the selection, not from the file, so the limit in use agrees with
    // the one on display.
    DisplayAllText_MinutesLimit = DurLimitCB->ObjSelectedAsInt();
    RefreshCB->SelectByObjAsInt(ini.SReadDefInteger(u"AutoRefresh"_s, 0), true);
    MRow = ini.SReadDefInteger(u"MRow"_s, 1);
    MCol = ini.SReadDefInteger(u"MCol"_s, 1);
    DateNavigator->setMonthGrid(MRow, MCol);
    OIniReadMultiVal(ini, {NogroupOn, DisplayThreadInfoOn}, {}, {true, true}, false);
    const std::pair<TOxalTextListBoxWBtn *, QString> lists[] = {{EventTypesLB, u"EVENT_TYPES"_s},
                                                                {TaskTypesLB, u"TASK_TYPES"_s}};
    for (const auto &[list, key] : lists) {
        list->ListBox()->clear();
        for (int type : readTypeIds(ini, key))
            list->ListBox()->AddItem(Get_ET_FullDescr(type), type);
    }
}

// The IDs of a filter list as the item-ID lists keep them: the count, then
// the IDs ten to a key. A piece that is not an ID is dropped, not the list.
QList<int> TNewDiaryF::readTypeIds(TOxalIniFile &ini, const QString &key)
{
    // Must equal the number of IDs that the saving side puts under one key, or the loop below asks
    // for too few keys.
    constexpr int IdsPerKey = 10;
    const int count = ini.SReadDefInteger(key + u"_ITEMSNUM"_s, 0);
    QList<int> ids;
    // With a count of 23 the keys _1 to _3 are read, as 23 / 10 + 1 = 3. A count of 20 also gives
    // 3, and the extra key falls back to an empty string. Zero, negative and repeated IDs are left
    // out, and the list stops growing at MaxFilterTypes.
    for (int line = 1; line <= count / IdsPerKey + 1; ++line)
        for (int id : Vell_DiaryParseIDs(ini.SReadDefString(key + u'_' + QString::number(line), QString())))
            if (id > 0 && !ids.contains(id) && ids.size() < MaxFilterTypes)
                ids << id;
    return ids;
}

void TNewDiaryF::WriteSettings()
{
    WritePosSize_ToIni();
    const QString fileName = DiarySettingsFile();
    if (fileName.isEmpty())
        return;
    // The folder may not exist on a first run, and the file cannot be created without it.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    TOxalIniFile ini(fileName);
    ini.SetCurrentIniSection(IniSection);
    ini.SWriteBool(u"OnlyActiveUsers"_s, OnlyActOn->Checked());
    // Goes through WhoConcern, so a combo with no valid choice is stored as OnlyMe.
    ini.SWriteInteger(u"Who_Concern"_s, WhoConcern());
    QStringList checked;
    // Written from the boxes checked in UserCB, not from StoredHandlers; handlers 0, 4 and 17
    // become "0,4,17".
    for (int id : CheckedHandlers())
        checked << QString::number(id);
    ini.SWriteString(u"SomeUsersID"_s, checked.join(u','));
    ini.SWriteInteger(u"DeptID"_s, DeptID);
    ini.SWriteInteger(u"FreeEventColor"_s, RowRules.FreeEventColor);
    ini.SWriteInteger(u"FreeEventTextC"_s, FreeEventTextC);
    for (TOxalHTMLCheckBox *box : {ShowAlwaysUndefUserOn, AlsoNoCaseMovesOn, OnlyVisibleUsersTasksOn,
                                   ShowVerticalSpiral, AutoLoadOnDisplayOn, AutoLoadAfterChangeOn})
        ini.SWriteBool(box->objectName(), box->Checked());
    ini.SWriteInteger(u"PendingOldTasks"_s, PendingTasksCB->ObjSelectedAsInt());
    ini.SWriteInteger(u"DurLineLimit"_s, DurLimitCB->ObjSelectedAsInt());
    ini.SWriteInteger(u"AutoRefresh"_s, RefreshCB->ObjSelectedAsInt());
    ini.SWriteInteger(u"MRow"_s, MRow);
    ini.SWriteInteger(u"MCol"_s, MCol);
    OIniWriteMultiVal(ini, {NogroupOn, DisplayThreadInfoOn}, {}, false);
    // Lets Oxal_SaveItemObjIds work on the section already selected in this ini. The functions
    // hold a reference to the local object, so the store must not be kept beyond this method.
    const TOxalIdListStore store{
        [&ini](const QString &key, qint32 value) { ini.SWriteInteger(key, value); },
        [&ini](const QString &key, qint32 fallback) { return ini.SReadInteger(key, fallback); },
        [&ini](const QString &key, const QString &value) { ini.SWriteString(key, value); },
        [&ini](const QString &key) { return ini.SReadString(key, QString()); },
    };
    Oxal_SaveItemObjIds(typeIds(EventTypesLB->ListBox()), u"EVENT_TYPES"_s, store);
    Oxal_SaveItemObjIds(typeIds(TaskTypesLB->ListBox()), u"TASK_TYPES"_s, store);
}
