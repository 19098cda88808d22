// The list of stamp purchases on the offscreen platform against a real
// server of the demo office: the range of dates, the refresh that waits for a
// first search and for changed criteria, opening the cards and the settings
// kept between two openings.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <OxalGlobals.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridSummary.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AllEnshDocs.h>
#include <Vell_LedgerKinds.h>
#include <Vell_MainLooks.h>
#include <Vell_OneEnshDoc.h>
#include <Vell_SetupLedger.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each test drives one real list window on a desk shared by the whole run. The fixture seeds three
// purchases once, and m_march keeps the IDs of the two dated March 2020. A test gets its window
// from open(), sets the range, searches and reads the rows back through listed() or the grid.
// Because the list keeps its range between openings, tests that depend on the range set it
// themselves, and cleanup() closes what is still open before the next one starts.
class TestAllEnshDocs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rangeFindsOnlyItsPurchases_data();
    void rangeFindsOnlyItsPurchases();
    void refreshWaitsForTheSearch();
    void purchasesOpenInTheirCards();
    void settingsOutliveTheWindow();
    void escapeClosesTheList_data();
    void escapeClosesTheList();
    void handlerReadsAsName_data();
    void handlerReadsAsName();

private:
    TAllEnshDocF *open();
    QList<int> listed(TAllEnshDocF *list);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QList<int> m_march;
};

// The IDs come from the table's own generator, so the seeded rows cannot clash with purchases
// drawn from it. The looks and the ledger's registration must be in place before the first open(),
// which starts the list through the registry's route.
void TestAllEnshDocs::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    for (const char *day : {"2020-03-05", "2020-03-20", "2020-05-01"}) {
        const int id = m_office.query(u"select gen_id(GEN_ENSHDOC_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
        m_office.execute(u"insert into T_ENSH_DOCS (ENSHDOC_ID, ENSHDOC_DATE, ENSHDOC_NUM, ENSHDOC_DESCR, ENSHDOC_TOTAL) "
                         "values (?, cast(? as date), 'Π', 'Παλιά', 1)"_s,
                         {id, QString::fromLatin1(day)});
        // Of the three days, 2020-03-05 and 2020-03-20 match the prefix and are remembered;
        // 2020-05-01 is there to fall outside the March range.
        if (QByteArray(day).startsWith("2020-03"))
            m_march << id;
    }
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The product's editors and styles, as the program's main window has them.
    Vell_FillMainLooks(*m_desk->main);
    m_desk->info.Appl_Level = 600;
    Vell_SetupLedger(*m_desk->info.Registry);
}

void TestAllEnshDocs::cleanupTestCase()
{
    // The desk goes while the office it was built on still exists.
    m_desk.reset();
}

void TestAllEnshDocs::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
}

void TestAllEnshDocs::cleanup()
{
    // Cards close before the list. The flag immed_exit is set first so that closing does not stop
    // to ask anything.
    for (int kind : {VellKind_OneEnshmaDoc, VellKind_EnshmaDocs}) {
        TOxalArrayOfForm open;
        Get_OpenWindowsByKind(kind, open);
        for (TOxalFormF *window : std::as_const(open)) {
            window->immed_exit = true;
            window->CloseWindow();
        }
    }
    // Deferred deletions wait for an event loop, and none runs between two tests, so they are
    // carried out here. Otherwise a closed window could live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns null when no list window is found, which is why callers check the pointer before using
// it. The result of the wait is dropped on purpose: a window that is not exposed in time is not a
// failure by itself.
TAllEnshDocF *TestAllEnshDocs::open()
{
    m_desk->info.Registry->Routes.Ledger.Vell_ShowEnshmaDocs.Run(u"Αγορές"_s);
    auto *list = qobject_cast<TAllEnshDocF *>(Find_WindowForm(VellKind_EnshmaDocs, 1));
    if (list)
        (void)QTest::qWaitForWindowExposed(list, 60000);
    return list;
}

// Reads by row number and returns the IDs in the dataset's order; no rows give an empty list.
QList<int> TestAllEnshDocs::listed(TAllEnshDocF *list)
{
    QList<int> ids;
    const int id = list->VQ->fieldIndex(u"ENSHDOC_ID"_s);
    for (int row = 0; row < list->VQ->recordCount(); ++row)
        ids << list->VQ->valueAt(row, id).toInt();
    return ids;
}

void TestAllEnshDocs::rangeFindsOnlyItsPurchases_data()
{
    QTest::addColumn<bool>("ranged");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("found");
    // Here -1 means that the expected number is the table's own count, since the demo office may
    // hold purchases besides the seeded ones. The dates are filled in but must have no effect
    // while the box is off.
    QTest::newRow("every purchase") << false << QDate(2020, 3, 1) << QDate(2020, 3, 31) << -1;
    QTest::newRow("March 2020") << true << QDate(2020, 3, 1) << QDate(2020, 3, 31) << 2;
    // Both ends are the same day, so finding the purchase of 20 March shows that the range
    // includes its limits.
    QTest::newRow("a day of March") << true << QDate(2020, 3, 20) << QDate(2020, 3, 20) << 1;
    // handlerReadsAsName() stores a purchase of 2019 and removes it again, so this zero holds in
    // whatever order the tests run.
    QTest::newRow("a year without purchases") << true << QDate(2019, 1, 1) << QDate(2019, 12, 31) << 0;
}

void TestAllEnshDocs::rangeFindsOnlyItsPurchases()
{
    QFETCH(bool, ranged);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, found);
    TAllEnshDocF *list = open();
    QVERIFY(list);
    list->RangeOn->setChecked(ranged);
    list->RangeE->SetDateFrom(Oxal_FromQDate(from));
    list->RangeE->SetDateTo(Oxal_FromQDate(to));
    QVERIFY(list->DoNewSearchLExecute());
    const QList<int> ids = listed(list);
    if (found < 0) {
        QCOMPARE(ids.size(), m_office.query(u"select count(*) from T_ENSH_DOCS"_s).rows.at(0).at(0).toInt());
        return;
    }
    // The size and the membership are checked together: two rows that are both in m_march are the
    // seeded pair. The counts also rely on the demo office having no purchases of its own in these
    // ranges.
    QCOMPARE(ids.size(), found);
    for (int id : ids)
        QVERIFY(m_march.contains(id));
}

void TestAllEnshDocs::refreshWaitsForTheSearch()
{
    TAllEnshDocF *list = open();
    QVERIFY(list);
    // The window carries its own caption, not the shorter text that open() hands to the route.
    QCOMPARE(list->BasCaption(), u"Αγορές Ενσήμων"_s);
    QVERIFY(!list->DoReloadL->isEnabled());
    // Ctrl+K typed in the grid must run the first search, and that search is what enables the
    // refresh.
    QTest::keyClick(list->View1->table(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(list->VQ->isActive());
    QVERIFY(list->DoReloadL->isEnabled());
    const TOxalGridColumn *id = list->View1->columnByFieldName(u"ENSHDOC_ID"_s);
    QVERIFY(id);
    bool counted = false;
    for (const TOxalGridSummaryItem &item : list->View1->footerSummaryItems())
        counted = counted || (list->View1->column(item.column) == id && item.kind == TOxalGridSummaryKind::Count);
    QVERIFY(counted);
    QVERIFY(Test_RawColumnHeadings(*list->View1).isEmpty());
    // Flipping the box, whichever way it stood, makes the criteria differ from those of the last
    // search. A refresh would then repeat a search the window no longer shows, so only a new
    // search is offered.
    list->RangeOn->setChecked(!list->RangeOn->isChecked());
    QVERIFY(!list->DoReloadL->isEnabled());
    QVERIFY(list->DoNewSearchL->isEnabled());
    // A purchase stored meanwhile comes with the refresh of the same search.
    QVERIFY(list->DoNewSearchLExecute());
    const int before = list->VQ->recordCount();
    const int id2 = m_office.query(u"select gen_id(GEN_ENSHDOC_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_ENSH_DOCS (ENSHDOC_ID, ENSHDOC_DATE, ENSHDOC_NUM, ENSHDOC_DESCR) "
                     "values (?, cast('2020-03-10' as date), 'Ν', 'Νέα')"_s, {id2});
    // F5 repeats the search just run. The new row must meet the range in force for the count to
    // rise by exactly one.
    QTest::keyClick(list->View1->table(), Qt::Key_F5);
    QCOMPARE(list->VQ->recordCount(), before + 1);
    // The row is dated in March 2020, so it is taken away to keep that month at its two seeded
    // purchases.
    m_office.execute(u"delete from T_ENSH_DOCS where ENSHDOC_ID = ?"_s, {id2});
}

void TestAllEnshDocs::purchasesOpenInTheirCards()
{
    TAllEnshDocF *list = open();
    QVERIFY(list);
    // Narrowing to 20 March leaves a single row, so Enter can open no other card than that of the
    // ID read here.
    list->RangeOn->setChecked(true);
    list->RangeE->SetDateFrom(Oxal_FromQDate(QDate(2020, 3, 20)));
    list->RangeE->SetDateTo(Oxal_FromQDate(QDate(2020, 3, 20)));
    QVERIFY(list->DoNewSearchLExecute());
    QCOMPARE(list->VQ->recordCount(), 1);
    const int id = list->VQ->fieldByName(u"ENSHDOC_ID"_s).asInteger();
    list->View1->table()->setFocus();
    QTest::keyClick(list->View1->table(), Qt::Key_Return);
    auto *card = qobject_cast<TOneEnshDocF *>(Find_WindowForm(VellKind_OneEnshmaDoc, id));
    QVERIFY(card);
    QCOMPARE(card->NumE->text(), u"Π"_s);
    list->NewDocL->trigger();
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_OneEnshmaDoc, cards);
    QCOMPARE(cards.size(), 2);
    // The array is expected in opening order: the stored purchase's card first, the new one last.
    QCOMPARE(qobject_cast<TOneEnshDocF *>(cards.constLast())->open_mode, int(TVell_OneRecF::ModeNew));
}

void TestAllEnshDocs::settingsOutliveTheWindow()
{
    TAllEnshDocF *list = open();
    QVERIFY(list);
    list->RangeOn->setChecked(true);
    list->RangeE->SetDateFrom(Oxal_FromQDate(QDate(2020, 3, 1)));
    list->RangeE->SetDateTo(Oxal_FromQDate(QDate(2020, 3, 31)));
    list->CloseWindow();
    // Any deletion still pending is finished before the reopening, so the values read below come
    // from the kept settings and not from the first window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    list = open();
    QVERIFY(list);
    QVERIFY(list->RangeOn->isChecked());
    QCOMPARE(Oxal_ToQDate(list->RangeE->DateFrom()), QDate(2020, 3, 1));
    QCOMPARE(Oxal_ToQDate(list->RangeE->DateTo()), QDate(2020, 3, 31));
    // The box is part of what is kept, so it is switched off again for the tests that follow.
    list->RangeOn->setChecked(false);
}

void TestAllEnshDocs::escapeClosesTheList_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("the grid") << u"grid"_s;
    QTest::newRow("the range's box") << u"RangeOn"_s;
    QTest::newRow("the range's first date") << u"date"_s;
}

// Wherever the focus stands in the list, Escape closes it.
void TestAllEnshDocs::escapeClosesTheList()
{
    QFETCH(QString, focused);
    TAllEnshDocF *list = open();
    QVERIFY(list);
    QVERIFY(list->DoNewSearchLExecute());
    // The third case has no name of its own in the list: it is the first line edit found inside
    // the range control.
    QWidget *target = focused == u"grid"_s      ? static_cast<QWidget *>(list->View1->table())
                      : focused == u"RangeOn"_s ? static_cast<QWidget *>(list->RangeOn)
                                                : list->RangeE->findChild<QLineEdit *>();
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(target->hasFocus(), 60000);
    // The key goes to the widget that really holds the focus. A target with a focus proxy reports
    // hasFocus() although its proxy receives the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Find_WindowForm(VellKind_EnshmaDocs, 1), 60000);
}

void TestAllEnshDocs::handlerReadsAsName_data()
{
    QTest::addColumn<bool>("ownPurchase");
    QTest::newRow("the user's own") << true;
    QTest::newRow("the whole office's") << false;
}

// The purchase's handler reads as the card names him, the whole office as
// Μ.Ο., never as a number.
void TestAllEnshDocs::handlerReadsAsName()
{
    QFETCH(bool, ownPurchase);
    // User 0 stands for the whole office. The check below makes sure the first case has a real
    // user, or both cases would test the same thing.
    const int user = ownPurchase ? User_Info->User_id : 0;
    QVERIFY(!ownPurchase || user > 0);
    const int id = m_office.query(u"select gen_id(GEN_ENSHDOC_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_ENSH_DOCS (ENSHDOC_ID, ENSHDOC_DATE, ENSHDOC_NUM, ENSHDOC_DESCR, ENSHDOC_TOTAL, "
                     "ENSHDOC_USER) values (?, cast('2019-06-10' as date), 'Χ', 'Χειριστή', 1, ?)"_s,
                     {id, user});
    // The guard runs on every way out, including the early return of a failed check, so the
    // purchase never outlives this test.
    const auto removePurchase = qScopeGuard([&] { m_office.execute(u"delete from T_ENSH_DOCS where ENSHDOC_ID = ?"_s, {id}); });
    TAllEnshDocF *list = open();
    QVERIFY(list);
    list->RangeOn->setChecked(true);
    list->RangeE->SetDateFrom(Oxal_FromQDate(QDate(2019, 6, 10)));
    list->RangeE->SetDateTo(Oxal_FromQDate(QDate(2019, 6, 10)));
    QTest::keyClick(list->View1->table(), Qt::Key_K, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(listed(list), QList<int>{id}, 60000);
    TOxalGridColumn *column = list->View1->columnByFieldName(u"ENSHDOC_USER"_s);
    QVERIFY(column);
    // The text the grid shows is compared, not the field's value, which is the stored number.
    const QString shown = list->View1->displayText(0, list->View1->indexOfColumn(column));
    QCOMPARE(shown, user ? Get_UserName(user) : u"Μ.Ο."_s);
}

// Supplies main() with a QApplication and runs the private slots. The .moc is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestAllEnshDocs)
#include "tst_AllEnshDocs.moc"
