// The collection's long runs over the demo office of a real server, behind a
// recording proxy: while each run goes, the user presses its command again
// and another command of the window, asks for the window again from the menu
// and tries to close it. Each run then did what one run does, once, and the
// window's commands are as they were. The distribution's commands are pressed
// where the user finds them, in its tool bar's pop-up of those that do not
// fit.

#include "CollectionTestSupport.h"

#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLRadioButton.h>
#include <Tavrion_LongRunProbe.h>
#include <Tavrion_WindowDriver.h>
#include <Vell_CasesPart2Users.h>
#include <Vell_CollCaseSet_Disp.h>
#include <Vell_CollProcess.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int FirstRunCase = 37301;
constexpr int RunCases = 40;
constexpr int RunSetID = 37801;
const QString StoredSetsName = u"Επιμερισμός Εργασιών"_s;
const QString SetsStored = u"Τά Set δημιουργήθηκαν με επιτυχία"_s;

enum class TCollectionRun { ProgressFind, ProgressExport, CaseSetStatistics, DistributionAdd, DistributionStore };


} // namespace

Q_DECLARE_METATYPE(TCollectionRun)

class TestCollectionLongRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void inputMidRunIsDropped_data();
    void inputMidRunIsDropped();

private:
    TTestLongRun open(TCollectionRun run);
    TTestLongRun progressFind();
    TTestLongRun progressExport();
    TTestLongRun caseSetStatistics();
    TVellCasesPartF *openDistribution();
    TTestLongRun distributionAdd();
    TTestLongRun distributionStore();
    QString reads() const;
    int count(const QString &sql);

    TCollectionDesk m_fixture;
    QTemporaryDir m_dir;
    int m_opened = 0;
};

void TestCollectionLongRuns::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-37"_s), qPrintable(m_fixture.office.errorText()));
    Test_MakeCollectionCases(m_fixture.office, FirstRunCase, RunCases, u"ΜΕ-"_s);
    m_fixture.office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_NUMOFRECS, "
                             "RST_NUMOFRECS_ACT, RST_ATTR) values (?, 'Μακρές εργασίες', 34, ?, ?, 1)"_s,
                             {RunSetID, RunCases, RunCases});
    m_fixture.office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                             "select 0, ?, YP_ID, 34, 1 from T_YPOTHES where YP_ID >= ? and YP_ID < ?"_s,
                             {RunSetID, FirstRunCase, FirstRunCase + RunCases});
}

void TestCollectionLongRuns::cleanupTestCase()
{
    m_fixture.desk.reset();
}

void TestCollectionLongRuns::init()
{
    m_fixture.beginTest(FirstRunCase);
}

void TestCollectionLongRuns::cleanup()
{
    Test_DiscardWindowsOfKinds(
        {TVellCollProcessF::WindowKind, TVell_CollCaseSetDispF::WindowKind, TVellCasesPartF::WindowKind});
    m_fixture.messages.reset();
}

QString TestCollectionLongRuns::reads() const
{
    return u"requests %1"_s.arg(m_fixture.proxy->requests().size());
}

int TestCollectionLongRuns::count(const QString &sql)
{
    return m_fixture.office.query(sql, {StoredSetsName}).rows.at(0).at(0).toInt();
}

TTestLongRun TestCollectionLongRuns::open(TCollectionRun run)
{
    switch (run) {
    case TCollectionRun::ProgressFind: return progressFind();
    case TCollectionRun::ProgressExport: return progressExport();
    case TCollectionRun::CaseSetStatistics: return caseSetStatistics();
    case TCollectionRun::DistributionAdd: return distributionAdd();
    case TCollectionRun::DistributionStore: return distributionStore();
    }
    return {};
}

// Every case of the office: an assignment for each start date.
TTestLongRun TestCollectionLongRuns::progressFind()
{
    TVell_CollectionRoutes &routes = m_fixture.desk->info.Registry->Routes.Collection;
    routes.Vell_ShowCollProcess.Run(u"Εξέλιξη"_s);
    auto *window = Test_ShownWindow<TVellCollProcessF>();
    if (!window)
        return {};
    window->NoCustOn->SetChecked(true);
    return {window, window->DoFindLAction, window->ExpToXLSLAction,
            [&routes] { routes.Vell_ShowCollProcess.Run(u"Εξέλιξη"_s); }, [this] { m_fixture.proxy->clear(); },
            [this, window] { return reads() + u", assignments %1"_s.arg(window->DatesM->recordCount()); }};
}

// The workbook of a search's result, opened once made: each export a file
// of its own in the temporary folder.
TTestLongRun TestCollectionLongRuns::progressExport()
{
    TFiles_Info &files = *m_fixture.desk->info.FilesInfo;
    files.XLSTempl_Path = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesXLS/"_s;
    files.Temp_Path = m_dir.path() + u'/';
    m_fixture.desk->info.Registry->Routes.Documents.Vell_OpenRelatedFileLocal.Fill(
        [this](const QString &, const QString &) { ++m_opened; });
    TTestLongRun test = progressFind();
    if (!test.window)
        return {};
    auto *window = qobject_cast<TVellCollProcessF *>(test.window);
    TTestLongRunProbe::pressCommand(window, window->DoFindLAction);
    std::swap(test.start, test.other);
    test.prepare = [this] {
        for (const QString &file : QDir(m_dir.path()).entryList({u"*.xlsx"_s}, QDir::Files))
            QFile::remove(m_dir.filePath(file));
        m_opened = 0;
        m_fixture.proxy->clear();
    };
    test.produced = [this, window] {
        return reads() + u", workbooks %1, opened %2, assignments %3"_s
                             .arg(QDir(m_dir.path()).entryList({u"*.xlsx"_s}, QDir::Files).size())
                             .arg(m_opened)
                             .arg(window->DatesM->recordCount());
    };
    return test;
}

TTestLongRun TestCollectionLongRuns::caseSetStatistics()
{
    TVell_CollectionRoutes &routes = m_fixture.desk->info.Registry->Routes.Collection;
    routes.Vell_ShowCollCaseSetDisp.Run(u"Set"_s);
    auto *window = Test_ShownWindow<TVell_CollCaseSetDispF>();
    if (!window)
        return {};
    window->lastOn->setChecked(false);
    window->SelectOwnerFilter(TVell_BaseSetSelectF::AllSets);
    window->DescrOn->setChecked(false);
    window->Get_Data();
    // The check marks the user puts on the sets to compute.
    TOxalDataSet &rows = *window->GYQ;
    for (rows.first(); !rows.eof(); rows.next()) {
        rows.edit();
        rows.fieldByName(u"TEMP_SEL"_s).setValue(1);
        rows.post();
    }
    rows.first();
    return {window, window->DoGetMoreL, nullptr, [&routes] { routes.Vell_ShowCollCaseSetDisp.Run(u"Set"_s); },
            [this] { m_fixture.proxy->clear(); }, [this] { return reads(); }};
}

// The window on the test's set, with one set of no handler yet.
TVellCasesPartF *TestCollectionLongRuns::openDistribution()
{
    m_fixture.desk->info.Registry->Routes.Collection.Vell_ShowCasesPart2Users.Run(u"Επιμερισμός"_s, RunSetID);
    auto *window = Test_ShownWindow<TVellCasesPartF>();
    if (!window)
        return nullptr;
    window->MultiSetOn->setChecked(false);
    if (!window->DisplaySet())
        return nullptr;
    window->AddSets(1);
    return window;
}

// Every case of the list selected and put into the set: a second addition
// of the same selection would find each case in the set already and say so.
TTestLongRun TestCollectionLongRuns::distributionAdd()
{
    TVellCasesPartF *window = openDistribution();
    if (!window)
        return {};
    TVell_CollectionRoutes &routes = m_fixture.desk->info.Registry->Routes.Collection;
    const auto showAgain = [&routes] { routes.Vell_ShowCasesPart2Users.Run(u"Επιμερισμός"_s, RunSetID + 1); };
    const auto prepare = [this, window] {
        QList<int> cases;
        for (int caseID = FirstRunCase; caseID < FirstRunCase + RunCases; ++caseID)
            cases << caseID;
        window->UndoAdd(cases);
        window->View1->table()->selectAll();
        m_fixture.proxy->clear();
    };
    const auto produced = [this, window] {
        return reads() + u", members %1, remarks %2, set %3"_s.arg(window->DetMT->recordCount())
                             .arg(window->RemarksMemo->toPlainText().count(u'>'))
                             .arg(window->TheSet.SetID);
    };
    return {window, window->Add2SetL, window->UndoAdd2SetL, showAgain, prepare, produced, {}};
}

// The filled set stored as a record set of its own, under the name the user
// types into the store's questions.
TTestLongRun TestCollectionLongRuns::distributionStore()
{
    TTestLongRun test = distributionAdd();
    auto *window = qobject_cast<TVellCasesPartF *>(test.window);
    if (!window)
        return {};
    test.prepare();
    TTestLongRunProbe::pressCommand(window, window->Add2SetL);
    test.start = window->UpdateSetsL;
    test.other = window->Add2SetL;
    test.prepare = [this] {
        m_fixture.office.execute(u"delete from T_RECSET_DET where RSD_RECSET in "
                                 "(select RST_ID from T_RECSETS where RST_DESCR starting with ?)"_s,
                                 {StoredSetsName});
        m_fixture.office.execute(u"delete from T_RECSETS where RST_DESCR starting with ?"_s, {StoredSetsName});
        TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [](TSimpleInputForm *dialog) {
            TTestWindowDriver::typeText(dialog->co[1].input, StoredSetsName);
            QTest::mouseClick(dialog->OkB, Qt::LeftButton);
            return false;
        });
        m_fixture.proxy->clear();
    };
    test.produced = [this] {
        return u"sets %1, members %2"_s
            .arg(count(u"select count(*) from T_RECSETS where RST_DESCR starting with ?"_s))
            .arg(count(u"select count(*) from T_RECSET_DET join T_RECSETS on RST_ID = RSD_RECSET "
                       "where RST_DESCR starting with ?"_s));
    };
    test.ownMessages = {SetsStored};
    return test;
}

void TestCollectionLongRuns::inputMidRunIsDropped_data()
{
    QTest::addColumn<TCollectionRun>("run");
    QTest::addColumn<QString>("oneRun");
    QTest::newRow("collection progress: the search")
        << TCollectionRun::ProgressFind << u"requests 36, assignments 34"_s;
    QTest::newRow("collection progress: the workbook")
        << TCollectionRun::ProgressExport << u"requests 0, workbooks 1, opened 1, assignments 34"_s;
    // The request that the figures be kept for the settings, then two per set.
    QTest::newRow("case sets: the statistics") << TCollectionRun::CaseSetStatistics << u"requests 21"_s;
    QTest::newRow("distribution: the cases added to the set")
        << TCollectionRun::DistributionAdd << u"requests 0, members 40, remarks 0, set 37801"_s;
    QTest::newRow("distribution: the sets stored") << TCollectionRun::DistributionStore << u"sets 1, members 40"_s;
}

void TestCollectionLongRuns::inputMidRunIsDropped()
{
    QFETCH(TCollectionRun, run);
    QFETCH(QString, oneRun);
    TTestLongRun test = open(run);
    QVERIFY(test.window);
    // Wide enough that the tool bar shows its commands as buttons.
    QWidget *frame = test.window->parentWidget() ? test.window->parentWidget() : test.window.data();
    frame->showMaximized();
    Test_RunWithUserMidRun(test, *m_fixture.messages, oneRun);
}

QTEST_MAIN(TestCollectionLongRuns)
#include "tst_LongRuns.moc"
