// Speed of the export of listed actions into the item store: 2,000 actions
// of a hearing type that goes to both the calendar and the tasks (the
// default rule), exported by the window from the click to the last file,
// against the store's own writing of the same 4,000 items with their fields
// already known, in the same run. The window adds look-ups, not file work;
// the goal is a ratio of at most 1.3.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OutLookTools.h>
#include <Oxal_CalendarItems.h>
#include <Oxal_DataSet.h>
#include <Oxal_ItemRestriction.h>
#include <Oxal_ItemRun.h>
#include <Oxal_ItemStore.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Vell_Diary2OL.h>
#include <Vell_SetupCommunication.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Fills a test office with actions, has the export window write them to the item store, reads the
// files back and lets the store write the same items again into another folder. Each round runs in
// that order, because the store's run takes its field values from what the window has just
// written. The office, the listed rows and the message recorder are made once and serve all
// rounds. At the end the ratios of window time to store time are sorted and summed up.
constexpr int Actions = 2000;
constexpr int Rounds = 7; // a round is mostly disk syncs, which vary by a fifth from one to the next
constexpr int FirstAction = 700000;

void fillOffice(TTestOffice &office, int caseId, int user)
{
    // One block inserts all rows on the server, with ids 700000 to 701999. Dates, times and
    // durations vary with i: for i = 5 the action falls five days from today, at 10:30, with a
    // duration of 60; for i = 4 it has no time and a duration of 30.
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_DURATION, EN_STATUS, "
                   "EN_MEMO) values (%2 + :i, 1001, %3, %4, current_date + mod(:i, 300), "
                   "iif(mod(:i, 2) = 0, null, timestamp '1899-12-30 10:30'), mod(:i, 3) * 30, '-', "
                   "'Συζήτηση αγωγής ' || :i); i = i + 1; end end"_s.arg(Actions)
                       .arg(FirstAction)
                       .arg(caseId)
                       .arg(user));
}

std::unique_ptr<TOxalDataSet> listedActions(TTestOffice &office)
{
    // The left joins keep actions whose case has no matching customer or opponent row in T_SYNALL;
    // inner joins would drop them from the list and shrink the export.
    return office.read(u"select EN_CATEG, ET_KODID, EN_DATE, EN_TIME, EN_DURATION, EN_MEMO, EN_USER, EN_DIKAST, "
                       "EN_STATUS, ET_HASSTATUS, CUST.SY_LNAME || ' ' || CUST.SY_FNAME CUST_NAME, "
                       "ANTI.SY_LNAME || ' ' || ANTI.SY_FNAME ANTI_NAME, YP_ARC1, YP_THEMA "
                       "from T_ENERG join T_ENTYPES on EN_CATEG = ET_ID join T_YPOTHES on EN_YPOTH = YP_ID "
                       "left join T_SYNALL CUST on CUST.SY_ID = YP_CUST left join T_SYNALL ANTI on ANTI.SY_ID = YP_ANTI "
                       "where EN_ID >= %1 order by EN_ID"_s.arg(FirstAction));
}

qint64 windowRun(TTestWindowDesk &desk, TOxalDataSet &rows, TOxalMessageRecorder &messages)
{
    // Each round starts without the files of the round before, and the deletion stays outside the
    // measured time.
    QDir(TOutlookConnect::ItemStoreRoot()).removeRecursively();
    desk.info.Registry->Routes.Communication.Vell_ShowDiaryToOutlook.Run(u"=> MsOutlook"_s, nullptr, &rows);
    auto *window = qobject_cast<TDIATOF *>(Find_WindowForm(TDIATOF::WindowKind, 0));
    window->ConnectToL->trigger();
    // Queued ahead, because trigger() runs directly connected slots before it returns and leaves
    // no later moment to supply an answer.
    messages.queueAnswer(2);
    QElapsedTimer timer;
    timer.start();
    window->SendSynToOL->trigger();
    const qint64 elapsed = timer.nsecsElapsed();
    // The elapsed time is already taken, so closing the window does not count.
    Test_DiscardWindowOfKind(TDIATOF::WindowKind);
    return elapsed;
}

// The items the window wrote, as the store reads them back.
std::vector<std::unique_ptr<TOxalItem>> writtenItems(TOxalItemStore &store)
{
    std::vector<std::unique_ptr<TOxalItem>> items;
    // Calendar items come first, then tasks, and storeRun writes them again in this order. The
    // reading back is in neither measured time.
    for (int folder : {TDIATOF::CalendarFolder, TDIATOF::TasksFolder}) {
        for (const QString &file : store.DefaultFolder(folder)->ItemFiles())
            items.push_back(Oxal_ReadItemFile(*store.DefaultFolder(folder), file));
    }
    return items;
}

void copyCommon(const TOxalCalendarItem &from, TOxalCalendarItem &to)
{
    to.BillingInformation = from.BillingInformation;
    to.Subject = from.Subject;
    to.Body = from.Body;
    to.Categories = from.Categories;
}

qint64 storeRun(const QString &root, const std::vector<std::unique_ptr<TOxalItem>> &written)
{
    QDir(root).removeRecursively();
    QElapsedTimer timer;
    timer.start();
    TOxalItemStore store(root);
    // The run is opened before the first Save and committed after the last, both inside the
    // measured time, so the cost of Commit counts for the store too.
    TOxalItemRun run;
    for (const auto &item : written) {
        // The type read back from the file decides which kind is added; an item of neither kind
        // would be passed over.
        if (const auto *from = dynamic_cast<const TOxalAppointment *>(item.get())) {
            std::unique_ptr<TOxalItem> made = store.Add(TOxalItemKind::Appointment);
            // This cast relies on Add returning an object of the kind asked for, as does the one
            // for tasks below.
            auto &to = static_cast<TOxalAppointment &>(*made);
            copyCommon(*from, to);
            to.Location = from->Location;
            to.Start = from->Start;
            to.Duration = from->Duration;
            to.Save();
        } else if (const auto *task = dynamic_cast<const TOxalTask *>(item.get())) {
            std::unique_ptr<TOxalItem> made = store.Add(TOxalItemKind::Task);
            auto &to = static_cast<TOxalTask &>(*made);
            copyCommon(*task, to);
            to.StartDate = task->StartDate;
            to.Complete = task->Complete;
            to.Save();
        }
    }
    run.Commit();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TTestOffice office;
    if (!office.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(office.errorText()));
        return 1;
    }
    TTestWindowDesk desk(office);
    if (!desk.open(1366, 768))
        return 1;
    Vell_SetupCommunication(*desk.info.Registry);
    const auto cases = office.query(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s).rows;
    fillOffice(office, cases.at(0).at(0).toInt(), desk.client.user.User_id);
    // The query runs once, before the rounds, so the window's time covers the export of rows
    // already fetched.
    const std::unique_ptr<TOxalDataSet> rows = listedActions(office);
    TOxalMessageRecorder messages;
    QList<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        Init_GlWindArray();
        const qint64 window = windowRun(desk, *rows, messages);
        TOxalItemStore exported(TOutlookConnect::ItemStoreRoot());
        const std::vector<std::unique_ptr<TOxalItem>> written = writtenItems(exported);
        const qint64 store = storeRun(desk.dir.filePath(u"plain"_s), written);
        // Both times come from the same round, so a slow spell of the disk tends to affect both. A
        // window time of 1,300 ms against 1,000 ms for the store gives 1.30, just at the goal.
        ratios << double(window) / double(store);
        std::printf("round %d: window %.1f ms, store %.1f ms for %zu items, ratio %.2f\n", round + 1, window / 1e6,
                    store / 1e6, written.size(), ratios.last());
    }
    std::sort(ratios.begin(), ratios.end());
    // With seven sorted ratios, Rounds / 2 is 3, the fourth and middle one. An even number of
    // rounds would give the upper of the two middle values instead.
    std::printf("ratio min %.2f median %.2f max %.2f\n", ratios.first(), ratios.at(Rounds / 2), ratios.last());
    return 0;
}
