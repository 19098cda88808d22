// The price-list picker as the customer card reaches it through the routes
// that the ledger's setup fills, over the demo office: the list chosen in
// the picker shows on the card's button and marks the card changed; a
// cancelled picker leaves the button as it was.

#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_BitBtn.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Vell_OneCustF.h>
#include <Vell_SelectPriceListF.h>
#include <Vell_SetupLedger.h>

#include <QAction>
#include <QListWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// A single data-driven test drives the whole path: a click on the card's button opens the modal
// picker, a prepared step answers it, and the card is then read. The desk is shared by the rows,
// and each row opens and closes its own card.
class TestPriceListPickers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void customerCardShowsThePickedList_data();
    void customerCardShowsThePickedList();

private:
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
};

void TestPriceListPickers::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 800));
    m_desk->info.Appl_Level = 600;
    // Fills the routes through which the card reaches the picker, so it must come before any
    // card's button is clicked.
    Vell_SetupLedger(*m_desk->info.Registry);
}

void TestPriceListPickers::cleanupTestCase()
{
    m_desk.reset();
}

void TestPriceListPickers::customerCardShowsThePickedList_data()
{
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("changed");
    // In picked, a positive number is a list, 0 the no-list button and -1 Esc. After Esc the
    // button keeps the customer's own list 1 and the card stays unchanged.
    QTest::newRow("the companies' list") << 2 << 2 << u"Τιμοκατάλογος εταιρειών"_s << true;
    QTest::newRow("no list") << 0 << 0 << u"Μ.Ο."_s << true;
    QTest::newRow("cancelled") << -1 << 1 << u"Τιμοκατάλογος ιδιωτών"_s << false;
}

void TestPriceListPickers::customerCardShowsThePickedList()
{
    QFETCH(int, picked);
    QFETCH(int, shown);
    QFETCH(QString, caption);
    QFETCH(bool, changed);
    TOxalMessageRecorder messages;
    constexpr int privateCustomer = 1; // on the private list
    TOneCustF *card = TOneCustF::CreatePersRec(TOneCustF::WindowKind, true, 1, privateCustomer);
    QVERIFY(card);
    card->show();
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    QCOMPARE(card->PriceListB->IntValue, 1);
    // Neither a row nor the -1 of an empty selection, so a step that did not run cannot look like
    // a result.
    int preselected = -2;
    // Must be set up before the click below, because the picker is modal and holds up the test
    // until the step closes it.
    TTestModalStep<TZephSelectPriceListF> step([&](TZephSelectPriceListF &picker) {
        preselected = picker.SelectedRow();
        if (picked < 0) {
            QTest::keyClick(picker.ListBox, Qt::Key_Escape);
        } else if (picked == 0) {
            picker.NoListB->click();
        } else {
            // Lists count from 1 and rows from 0, so picking list 2 selects row 1.
            picker.ListBox->setCurrentRow(picked - 1);
            QTest::keyClick(picker.ListBox, Qt::Key_Return);
        }
    });
    QTest::mouseClick(card->PriceListB, Qt::LeftButton);
    QVERIFY(step.seen);
    QCOMPARE(preselected, 0);
    QCOMPARE(card->PriceListB->IntValue, shown);
    QCOMPARE(card->PriceListB->text(), caption);
    QCOMPARE(card->is_changed, changed);
    card->immed_exit = true;
    card->CloseWindow();
    // Carries out pending deleteLater() calls now, so that nothing of this card lingers into the
    // next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestPriceListPickers)
#include "tst_PriceListPickers.moc"
