// The designer asked for from the role and user prints before any print,
// against the test office: the request hands every data set the chosen
// template reads, gathered as the print gathers them.

#include "AdminTestPrintDesk.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_ReportLoader.h>
#include <Oxal_WindLib.h>
#include <Vell_AdminKinds.h>
#include <Vell_ApplInfo.h>
#include <Vell_PrExARoleF.h>
#include <Vell_PrExAUserF.h>
#include <Vell_ReportHooks.h>
#include <Vell_SetupAdmin.h>

#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int DesignedRole = 12; // the demo office's secretaries

} // namespace

class TestAdminReportDesign : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void designerGetsTheDataSetsBeforeAnyPrint_data();
    void designerGetsTheDataSetsBeforeAnyPrint();

private:
    TVell_PrExF *openWindow(const QString &window, int kind);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_temporary;
    QList<TVell_ReportRequest> m_requests;
};

void TestAdminReportDesign::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(Admin_OpenPrintDesk(*m_desk, m_temporary));
}

void TestAdminReportDesign::cleanupTestCase()
{
    m_desk.reset();
}

void TestAdminReportDesign::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_desk->info.Appl_Level = 600;
    m_requests.clear();
    m_desk->info.Holders_Info.DesignReport_Holder = [this](const TVell_ReportRequest &request) {
        m_requests << request;
    };
}

void TestAdminReportDesign::cleanup()
{
    m_desk->info.Holders_Info.DesignReport_Holder = nullptr;
    Test_DiscardWindowsOfKinds({VellKind_RolePrint, VellKind_UserPrint});
}

TVell_PrExF *TestAdminReportDesign::openWindow(const QString &window, int kind)
{
    if (window == u"role"_s) {
        auto *form = TOxalFormF::CreateMDI<TVell_PrExARoleF>(VellKind_RolePrint, 0, true, false);
        form->Apply_Role(DesignedRole, u"Γραμματείς"_s);
        return form;
    }
    auto *form = TOxalFormF::CreateMDI<TVell_PrExAUserF>(VellKind_UserPrint, 0, true, false);
    form->Apply_Condition(u" USR_ID>0"_s, u"Εκτύπωση"_s);
    QListWidgetItem *item = form->LB->item(kind);
    QTest::mouseClick(form->LB->viewport(), Qt::LeftButton, {}, form->LB->visualItemRect(item).center());
    return form;
}

void TestAdminReportDesign::designerGetsTheDataSetsBeforeAnyPrint_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("9101") << u"role"_s << 0 << u"Vell_9101_01.fr3"_s;
    QTest::newRow("9111") << u"users"_s << 0 << u"Vell_9111_01.fr3"_s;
    QTest::newRow("9112") << u"users"_s << 1 << u"Vell_9112_01.fr3"_s;
}

void TestAdminReportDesign::designerGetsTheDataSetsBeforeAnyPrint()
{
    QFETCH(QString, window);
    QFETCH(int, kind);
    QFETCH(QString, file);
    TVell_PrExF *form = openWindow(window, kind);
    QVERIFY(form);
    int row = -1;
    for (int entry = 0; entry < form->FR4_Array.size(); ++entry)
        if (QFileInfo(form->FR4_Array.at(entry).FName).fileName() == file)
            row = entry;
    QVERIFY2(row >= 0, qPrintable(file));
    QTest::mouseClick(form->LBPr->viewport(), Qt::LeftButton, {},
                      form->LBPr->visualItemRect(form->LBPr->item(row)).center());
    QCOMPARE(form->LBPr->currentRow(), row);
    QVERIFY(form->PrDesignB->isVisible());
    QTest::mouseClick(form->PrDesignB, Qt::LeftButton);
    QCOMPARE(m_requests.size(), 1);
    const TVell_ReportRequest &request = m_requests.first();
    QCOMPARE(QFileInfo(request.ReportFile).fileName(), file);
    QVERIFY(request.Rows);
    QMap<QString, TOxalDataSet *> handed{{request.DataSetName.toUpper(), request.Rows}};
    for (const auto &[name, rows] : request.MoreRows)
        handed.insert(name.toUpper(), rows);
    const TOxalReportTemplate report =
        OxalReportLoader::load(request.ReportFile, Appl_Info->FilesInfo->Report_path);
    for (const TOxalReportPage &page : report.pages)
        for (const TOxalReportBand &band : page.bands)
            if (!band.dataSetName.isEmpty()) {
                TOxalDataSet *rows = handed.value(band.dataSetName.toUpper());
                QVERIFY2(rows && rows->isActive() && rows->fieldCount() > 0, qPrintable(band.dataSetName));
            }
}

QTEST_MAIN(TestAdminReportDesign)
#include "tst_AdminReportDesign.moc"
