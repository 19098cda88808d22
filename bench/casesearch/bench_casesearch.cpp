// A case search over 100,000 cases against the limit of its read: three
// criteria (a range of begin dates, a list of statuses and a pattern on the
// customer's name, about a tenth of the cases matching) composed by the case
// search builder, the set made on the server and the case list's statement
// opened through the server, against one select of the same columns with the
// builder's joins and conditions in place of the set, run directly on the
// embedded database in this process with all rows fetched. The two take turns
// and the best of seven of each counts; the goal is a ratio of at most 1.5.

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_DateTime.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LocalTimeZone.h>
#include <Oxal_TableImage.h>
#include <VellGlobals.h>
#include <Vell_AllYp.h>
#include <Vell_ApplInfo.h>
#include <Vell_GetCasesClass.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <exception>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Runs = 7;
constexpr int Persons = 10000;
constexpr int Cases = 100000;

// Customers, two in five of them shipping companies (with the search form
// of their names as the person card writes it), and the cases with
// their customer and opponent as persons of the case; begin dates over two
// years and four statuses.
void fillOffice(TTestOffice &office)
{
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SNAME) values (gen_id(GEN_SY_ID, 1), "
                   "1, '-', iif(mod(:i, 5) < 2, 'Ναυτιλιακή ', 'Εμπορική ') || :i, 'Α.Ε.', "
                   "iif(mod(:i, 5) < 2, 'ΝΑΥΤΙΛΙΑΚΗ ', 'ΕΜΠΟΡΙΚΗ ') || :i || ' Α.Ε.'); i = i + 1; end end"_s
                       .arg(Persons));
    office.execute(u"execute block as declare i integer = 0; declare first_person integer; declare p integer; "
                   "declare q integer; declare c integer; begin "
                   "select min(SY_ID) from T_SYNALL where SY_LNAME starting with 'Ναυτιλιακή ' or SY_LNAME starting "
                   "with 'Εμπορική ' into :first_person; "
                   "while (i < %1) do begin p = :first_person + mod(:i, %2); q = :first_person + mod(:i * 7 + 3, %2); "
                   "c = gen_id(GEN_YP_ID, 1); "
                   "insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_USER, "
                   "YP_USER_INS, YP_USER_UPD) values (:c, :p, :q, 'Υπόθεση ' || :i, date '2025-01-01' + mod(:i, 730), "
                   "decode(mod(:i, 4), 0, 1910, 1, 1920, 2, 1960, 1980), 'Β-' || :i, 1, 1, 1); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values "
                   "(gen_id(GEN_CRY_ID, 1), :c, :p, 1, '+'); "
                   "insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values "
                   "(gen_id(GEN_CRY_ID, 1), :c, :q, 2, '+'); i = i + 1; end end"_s.arg(Cases)
                       .arg(Persons));
}

void addCriteria(TGet_ZephCases_Class &builder)
{
    builder.ZeroAll();
    builder.Add_Crit(u"YP_BEGDATE"_s, Oxal_FromQDate(QDate(2025, 1, 1)), 0, Oxal_FromQDate(QDate(2025, 12, 31)));
    builder.Add_Crit(u"YP_STATUS"_s, u"1910, 1920"_s, 0, {});
    builder.Add_Crit(u"CUST__NAME"_s, u"ναυτ*"_s, 0, {});
    builder.Make_Query();
}

// The set made on the server and the list read through it; the rows read.
double searchAndList(TOxal_ClientKbm_DM &dm, TOxalKbmClientQuery &list, int &rows)
{
    QElapsedTimer timer;
    timer.start();
    TGet_ZephCases_Class builder;
    addCriteria(builder);
    int setID = 0;
    int recs = 0;
    dm.RecSet_make(34, 0, u"-"_s, builder.QueryText(), setID, recs);
    list.close();
    list.setSQL(TVell_AllYpF::CaseListSQL(setID, 0));
    list.OxalOpen();
    rows = list.recordCount();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The list's columns over the builder's own joins and conditions: its
// statement with the columns in place of the case IDs.
QString bareSelect()
{
    TGet_ZephCases_Class builder;
    addCriteria(builder);
    const QStringList built = builder.QueryText().split(u'\n');
    const qsizetype where = built.indexOf(u"where"_s);
    QStringList columns = TVell_AllYpF::CaseListSQL(0, 0);
    QStringList sql = columns.mid(0, columns.indexOf(u"from T_YPOTHES right join T_RECSET_DET on RSD_REC=YP_ID"_s));
    sql << u"from T_YPOTHES"_s << built.mid(1, where - 1);
    if (!sql.join(u' ').contains(u" T_SYNALL CUST "_s))
        sql << u"left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s;
    sql << u"left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s << u"left join T_SYNALL EDIK on EDIK.SY_ID=YP_EDIK"_s
        << built.mid(where);
    return sql.join(u'\n');
}

} // namespace

int main(int argc, char *argv[])
{
    Oxal_ReadLocalTimeZoneOnce(); // as the client and the server do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    fillOffice(office);

    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    TTestWorkstation station(office);
    if (!station.logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())))
        return 1;
    TVell_ApplInfo info;
    info.Init_Info();
    info.Appl_Level = 600;
    Appl_Info = &info;
    Vell_ApplInfo = &info;
    User_Info = &station.user;
    info.FilesInfo->Private_Path = dir.path() + u"/"_s;
    info.FilesInfo->IniFName = dir.filePath(u"Tavrion.ini"_s);
    info.FilesInfo->Local_IniFName = dir.filePath(u"User_Tavrion.ini"_s);
    TVellGlobF globals;
    info.Appl_GlobalsForm = &globals;
    info.Appl_DataModule = &station.dm;
    Vell_ReLoad_CurrUser(globals, station.dm, station.user, false, false);
    Vell_Load_HelpTables(globals, station.dm, 255, u"04.107"_s);

    TOxalKbmClientQuery list;
    station.dm.Assign_Queries({&list});
    int listed = 0;
    searchAndList(station.dm, list, listed); // warm the engine's caches
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    const QString sql = bareSelect();
    int direct = 0;
    try {
        Tavrion_BenchReadDirectly(attachment, sql, &direct);
    } catch (const std::exception &error) {
        out << "the bare select failed: " << error.what() << "\n" << sql << "\nthe builder's statement:\n"
            << [] { TGet_ZephCases_Class builder; addCriteria(builder); return builder.QueryText(); }() << Qt::endl;
        return 1;
    }
    const auto [server, bare] = Tavrion_BenchBestInTurns<2>(Runs, {
        [&] { return searchAndList(station.dm, list, listed); },
        [&] { return Tavrion_BenchReadDirectly(attachment, sql, &direct); },
    });
    out << "case search over " << Cases << " cases, " << listed << " found (" << direct
        << " by the bare select): set made and list read in " << QString::number(server, 'f', 1)
        << " ms, the bare select directly " << QString::number(bare, 'f', 1) << " ms, ratio "
        << QString::number(server / bare, 'f', 2) << " (goal <= 1.5)" << Qt::endl;
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
    return 0;
}
