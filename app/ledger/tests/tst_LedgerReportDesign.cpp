// The report designer opened from the ledger's print windows before any
// print, against the test office: every shipped template of their kinds
// lists the data sets the print would hand it and previews with them.

#include "StudyTestSupport.h"

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_MessageRecorder.h>
#include <Oxal_ReportDesignWidgets.h>
#include <Oxal_ReportDesigner.h>
#include <Vell_PrExLgMovesF.h>
#include <Vell_SetupDocuments.h>
#include <Vell_StudApasx.h>
#include <Vell_StudCustEco.h>

#include <QApplication>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

TOxalReportDesigner *openedDesigner()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *designer = qobject_cast<TOxalReportDesigner *>(window); designer && designer->isVisible())
            return designer;
    }
    return nullptr;
}

void clickRow(QListWidget &list, int row)
{
    QListWidgetItem *item = list.item(row);
    QVERIFY(item);
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    QCOMPARE(list.currentRow(), row);
}

} // namespace

class TestLedgerReportDesign : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void templatesPreviewFromTheirWindowsBeforeAnyPrint_data();
    void templatesPreviewFromTheirWindowsBeforeAnyPrint();

private:
    TVell_PrExF *openWindow(const QString &window);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
};

void TestLedgerReportDesign::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600;
    Vell_SetupDocuments(*m_desk->info.Registry);
}

void TestLedgerReportDesign::cleanupTestCase()
{
    m_desk.reset();
}

void TestLedgerReportDesign::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    StudyTest::useDemoTemplates(*m_desk->globals, m_dir.path());
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TVell_PrExF::TemplateEditRight, 1);
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TStudCustEcoF::FeesRight, 10);
}

void TestLedgerReportDesign::cleanup()
{
    delete openedDesigner();
    Test_DiscardWindowsOfKinds({TPrExLgMovesF::WindowKind, TStudCustEcoF::WindowKind, TStudApasxF::WindowKind});
}

TVell_PrExF *TestLedgerReportDesign::openWindow(const QString &window)
{
    if (window == u"moves"_s) {
        auto *form = TOxalFormF::CreateMDI<TPrExLgMovesF>(TPrExLgMovesF::WindowKind, 0, false, false);
        form->Prepare();
        return form;
    }
    if (window == u"customers"_s) {
        auto *form = TOxalFormF::CreateMDI<TStudCustEcoF>(TStudCustEcoF::WindowKind, 1, false, false);
        form->Prepare();
        return form;
    }
    auto *form = TOxalFormF::CreateMDI<TStudApasxF>(TStudApasxF::WindowKind, 1, false, false);
    form->Prepare();
    return form;
}

void TestLedgerReportDesign::templatesPreviewFromTheirWindowsBeforeAnyPrint_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("8001") << u"moves"_s << 0 << u"Vell_8001_01.fr3"_s;
    QTest::newRow("8011") << u"moves"_s << 1 << u"Vell_8011_01.fr3"_s;
    QTest::newRow("0551") << u"customers"_s << 0 << u"Vell_0551_01_CUSTECO.fr3"_s;
    QTest::newRow("0552") << u"customers"_s << 1 << u"Vell_0552_01_ANTIECO.fr3"_s;
    QTest::newRow("0561") << u"time"_s << 0 << u"Vell_0561_01_CATEG.fr3"_s;
    QTest::newRow("0562") << u"time"_s << 1 << u"Vell_0562_01_WORKTIMES.fr3"_s;
    QTest::newRow("0563") << u"time"_s << 2 << u"Vell_0563_01_CUSTCASES.fr3"_s;
}

void TestLedgerReportDesign::templatesPreviewFromTheirWindowsBeforeAnyPrint()
{
    QFETCH(QString, window);
    QFETCH(int, kind);
    QFETCH(QString, file);
    TOxalMessageRecorder messages;
    TVell_PrExF *form = openWindow(window);
    QVERIFY(form);
    clickRow(*form->LB, kind);
    int row = -1;
    for (int entry = 0; entry < form->FR4_Array.size(); ++entry)
        if (QFileInfo(form->FR4_Array.at(entry).FName).fileName() == file)
            row = entry;
    QVERIFY2(row >= 0, qPrintable(file));
    clickRow(*form->LBPr, row);
    QVERIFY(form->PrDesignB->isVisible());
    QTest::mouseClick(form->PrDesignB, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(openedDesigner(), 60000);
    TOxalReportDesigner &designer = *openedDesigner();
    QCOMPARE(QFileInfo(designer.FileName()).fileName(), file);
    for (const TOxalReportPage &page : designer.Template().pages)
        for (const TOxalReportBand &band : page.bands)
            if (!band.dataSetName.isEmpty())
                QVERIFY2(!designer.Fields()->findItems(band.dataSetName, Qt::MatchFixedString).isEmpty(),
                         qPrintable(band.dataSetName));
    QAction *preview = designer.Action(u"PreviewAction"_s);
    QWidget *button = designer.findChild<QToolBar *>(u"DesignTools"_s)->widgetForAction(preview);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(messages.count() == 0, qPrintable(messages.count() ? messages.last().text : QString()));
    QTRY_VERIFY_WITH_TIMEOUT(designer.PreviewPages()->pageCount() > 0, 60000);
}

QTEST_MAIN(TestLedgerReportDesign)
#include "tst_LedgerReportDesign.moc"
