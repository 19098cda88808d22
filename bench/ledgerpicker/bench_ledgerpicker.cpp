// The ledger-account picker against the action-type picker: a chart of
// 5,000 accounts and 5,000 action types of the same shape (one group of 200
// subgroups with 24 accounts each), each picker timed from its show routine
// to the end of its tree's first paint on the offscreen platform, in the
// same run, the two in turn. Best of three; the goal is a ratio of at most 1.2.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_CategTree.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_GetLgTypeF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Runs = 3;

// One group, 200 subgroups, 24 leaves under each: 5,000 rows.
QString fillBlock(const QString &insert, const QString &group, int firstID)
{
    return u"execute block as declare i integer = 100; declare j integer; declare id integer = %1; begin "
           "%2 values (:id, 'Ομάδα %3', '%3' || '0000000000'); id = id + 1; "
           "while (i < 300) do begin j = 100; "
           "%2 values (:id, 'Υποομάδα ' || :i, '%3' || :i || '0000000'); id = id + 1; "
           "while (j < 124) do begin "
           "%2 values (:id, 'Λογαριασμός ' || :i || '.' || :j, '%3' || :i || :j || '0000'); id = id + 1; j = j + 1; end "
           "i = i + 1; end end"_s.arg(firstID).arg(insert, group);
}

// Milliseconds from `show` to the end of the first paint of the tree of the
// picker of `kind`.
double openAndPaint(int kind, const std::function<void()> &show)
{
    QElapsedTimer timer;
    timer.start();
    show();
    auto *picker = qobject_cast<TVell_CategF *>(Find_WindowForm(kind, 0));
    if (!picker)
        return std::numeric_limits<double>::infinity();
    bool painted = false;
    struct PaintWatch : QObject {
        bool &painted;
        explicit PaintWatch(bool &p) : painted(p) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch(painted);
    QWidget *tree = picker->YpL->viewport();
    tree->installEventFilter(&watch);
    while (!painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    tree->removeEventFilter(&watch);
    QPointer<TVell_CategF> closing(picker);
    picker->CloseWindow();
    while (closing) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ms;
}

// The best of each, the two taken in turn so that both meet the same load
// of the machine.
std::pair<double, double> bestInTurn(const std::function<double()> &first, const std::function<double()> &second)
{
    double fastestFirst = std::numeric_limits<double>::infinity();
    double fastestSecond = fastestFirst;
    for (int i = 0; i < Runs; ++i) {
        fastestFirst = std::min(fastestFirst, first());
        fastestSecond = std::min(fastestSecond, second());
    }
    return {fastestFirst, fastestSecond};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    office.execute(fillBlock(u"insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD)"_s, u"80"_s, 100000));
    office.execute(fillBlock(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_KODID)"_s, u"12"_s, 100000));

    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    TTestWorkstation station(office);
    if (!station.logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())))
        return 1;
    TVell_ApplInfo info;
    info.Init_Info();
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
    TOxalMainFormF main;
    info.MainForm = &main;
    main.resize(1366, 768);
    main.show();

    const auto accounts = [] {
        return openAndPaint(TgetLgTypeF::WindowKind, [] { Vell_GetLGAccount(TGetLGAParams()); });
    };
    const auto types = [] {
        return openAndPaint(TGetEnTypeF::WindowKind, [] { Vell_ShowEnTypePicker(TGetEnTypeParams()); });
    };
    accounts(); // warm the caches of both
    types();
    const auto [ledger, peer] = bestInTurn(accounts, types);
    out << "account picker over " << globals.LGAccT->recordCount() << " accounts: shown and painted in "
        << QString::number(ledger, 'f', 1) << " ms, the action-type picker over " << globals.ETypesT->recordCount()
        << " types " << QString::number(peer, 'f', 1) << " ms, ratio " << QString::number(ledger / peer, 'f', 2)
        << " (goal <= 1.2)" << Qt::endl;
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
    return 0;
}
