// The property list over a set of 9,000 properties, each with two
// encumbrances and a creditor record: the list's load through the server
// into its grid, against the same statement read directly from the embedded
// database in this process. The two in turn, best of three; the goal is a
// ratio of at most 1.5.

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_AllPropF.h>
#include <Vell_SetupProperty.h>

#include <QApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Everything hangs on these counts: property IDs run from 500000 to 508999, and the set shares the
// number 500000 without clashing because its ID lives in another table.
constexpr int Runs = 3;
constexpr int Properties = 9000;
constexpr int FirstID = 500000;
constexpr int SetID = 500000;

// Writes the set's header, then lets one server-side block loop over the properties, so 9,000
// passes cost a single request. Each pass adds one T_CV_RP row, one property, two encumbrances and
// one set entry, 45,000 rows in all.
void fillOffice(TTestOffice &office)
{
    office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_NUMOFRECS, RST_NUMOFRECS_ACT) "
                   "values (%1, 'Bench', 63, %2, %2)"_s.arg(SetID).arg(Properties));
    // The number p ties a pass together: it is the key of the T_CV_RP row and of the property, the
    // property's PROP_CVRP and the set entry's RSD_REC. The type 63 must equal the RST_RECTYPE of
    // the header above. All properties share one person, the lowest positive SY_ID.
    office.execute(u"execute block as declare i integer = 0; declare p integer; begin while (i < %1) do begin "
                   "p = %2 + :i; "
                   "insert into T_CV_RP (CVRP_ID, CVRP_2, CVRP_3) values (:p, 'RP-' || :i, 3710001); "
                   "insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, PROP_TYPE, PROP_STREET, "
                   "PROP_STREETNUM, PROP_CITY, PROP_HOME_M2, PROP_CVRP, PROP_CV_ID, PROP_CV_CODE) values (:p, "
                   "(select min(SY_ID) from T_SYNALL where SY_ID > 0), 37001, current_date, 0, 'Παπαναστασίου', "
                   ":i, 'Λάρισα', 85.5, :p, 'P-' || :i, 'CV-P-' || :i); "
                   "insert into T_PROP_BARH (PROPBA_ID, PROPBA_PROPERTY, PROPBA_AMOUNT) values "
                   "(gen_id(GEN_PROPBA_ID, 1), :p, 1500); "
                   "insert into T_PROP_BARH (PROPBA_ID, PROPBA_PROPERTY, PROPBA_AMOUNT) values "
                   "(gen_id(GEN_PROPBA_ID, 1), :p, 250.75); "
                   "insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                   "values (0, %3, :p, 63, 1); i = i + 1; end end"_s.arg(Properties).arg(FirstID).arg(SetID));
}

} // namespace

int main(int argc, char *argv[])
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    fillOffice(office);
    TTestWindowDesk desk(office);
    if (!desk.open(1366, 768))
        return 1;
    desk.info.Appl_Level = 600;
    Vell_SetupProperty(*desk.info.Registry);
    // The row-limit warning of each load is answered unseen.
    TOxalMessageRecorder messages;
    // This opening lies outside the timed runs, which only call Display_A_Set on the window it
    // leaves behind.
    Vell_ShowAllProp(SetID, Properties, QString(), nullptr);
    // Null both when no such window is found and when it is of another class.
    auto *list = qobject_cast<TVell_AllPropF *>(Find_WindowForm(TVell_AllPropF::WindowKind, 0));
    if (!list)
        return 1;
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    // Built with the window's own RowLimit, so that the direct read is capped at the same number
    // of rows as the list.
    const QString sql = Vell_PropListSQL(SetID, TVell_AllPropF::RowLimit).join(u'\n');
    int direct = 0;
    // Only this untimed read fills the row count, which is printed beside the grid's so that the
    // two can be compared.
    Tavrion_BenchReadDirectly(attachment, sql, &direct); // warm the engine's caches
    // Infinity lets the first run replace the start value.
    double listMs = std::numeric_limits<double>::infinity();
    double directMs = listMs;
    // Taking turns spreads a passing slowdown of the machine over both sides.
    for (int i = 0; i < Runs; ++i) {
        listMs = std::min(listMs, Tavrion_BenchMs([list] { list->Display_A_Set(); }));
        directMs = std::min(directMs, Tavrion_BenchReadDirectly(attachment, sql));
    }
    // The goal is printed, not tested: 300 ms against 200 ms shows 1.50, and the exit code is 0
    // for a higher ratio too.
    out << "property list of " << list->GYQ->recordCount() << " rows through the server into the grid "
        << QString::number(listMs, 'f', 1) << " ms, the statement's " << direct << " rows read directly "
        << QString::number(directMs, 'f', 1) << " ms, ratio " << QString::number(listMs / directMs, 'f', 2)
        << " (goal <= 1.5)" << Qt::endl;
    return 0;
}
