// The list of action series and the series picker on the offscreen platform
// over the demo office, against a real server: what each lists, the rows of
// the current series with their computed columns, the hand-back of a choice,
// and a series stored and deleted on one workstation reaching the open picker
// and the cache of another (demo and giorgos).

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_ApplMessages.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_DefASeira.h>
#include <Vell_DefSeires.h>
#include <Vell_FormF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_GetSeires.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_Lookups.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// An upper limit for what must travel from one workstation to the other. QTRY checks end as soon
// as their condition holds, so a good run does not take this long.
constexpr int NoticeWaitMs = 60000;
constexpr int PaymentOrder = 1;   // "Διαταγή Πληρωμής", three rows
constexpr int Ordinary = 2;       // "Τακτική Διαδικασία Αγωγής"
constexpr int OldOrdinary = 3;    // inactive

// A window that asks for a series and keeps what it was handed.
class TSeiresCaller : public TVell_FormF
{
public:
    void CallBack(TOxalFormF *W, int What, void *P) override
    {
        // The seven values are copied during the call because Var_Arr is shared by the whole
        // application and may be filled anew afterwards. The kinds are appended, so their number
        // also tells how often the caller was called.
        TVell_FormF::CallBack(W, What, P);
        kinds.append(What);
        handed = QList<QVariant>(Appl_Info->Var_Arr.begin(), Appl_Info->Var_Arr.begin() + 7);
    }
    QList<int> kinds;
    QList<QVariant> handed;
};

QList<int> seriesIDs(const TOxalDataSet &series)
{
    // Keeps the order of the dataset, so comparing the list checks the sorting as well as the
    // content.
    QList<int> ids;
    for (int row = 0; row < series.recordCount(); ++row)
        ids.append(series.valueAt(row, series.fieldIndex(u"PRODEF_ID"_s)).toInt());
    return ids;
}

bool columnShown(const TOxalGridDBTableView &view, const char *field)
{
    // A field that has no column at all counts as not shown, just like a hidden column.
    const TOxalGridColumn *column = view.columnByFieldName(QString::fromLatin1(field));
    return column && column->visible;
}

bool cachedSeriesHas(const TVellGlobF &globals, int id)
{
    // The key is looked up by itself: a valid result means that the row exists, whatever its other
    // fields hold.
    return globals.ProDefT->lookup(u"PRODEF_ID"_s, {id}, u"PRODEF_ID"_s).isValid();
}

int cachedRowsOf(const TVellGlobF &globals, int id)
{
    int rows = 0;
    const TOxalDataSet &cached = *globals.ProDefDetT;
    // Each comparison adds 1 for a row of the series and 0 for any other.
    for (int row = 0; row < cached.recordCount(); ++row)
        rows += cached.valueAt(row, cached.fieldIndex(u"PRODET_PROCESS"_s)).toInt() == id;
    return rows;
}

} // namespace

// Both workstations live in this one process. Windows and caches belong to the desk that was
// current when they were made, so the tests switch desks explicitly, and cleanup returns to demo.
class TestSeires : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pickerCaptionByKind_data();
    void pickerCaptionByKind();
    void listShowsEverySeriesWithItsRows();
    void pickerOffersOnlyActiveSeries();
    void choiceIsHandedToTheCaller();
    void seriesStoredElsewhereReachesTheOpenPicker();

private:
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_demo;
    std::unique_ptr<TTestDesk> m_other;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestSeires::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_other = std::make_unique<TTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    // In these tests giorgos is the one who receives, so the handling of notices is set up on his
    // desk alone.
    m_other->client.handNoticesSoon();
    // As the program does: a reloaded cache tells the open windows.
    Vell_Install_HelpTableReloads(m_other->client.dm.NoticeHooks, *m_other->globals, m_other->client.dm, {},
                                  [](int kind) { Oxal_PostApplMessage(kind, 0, 33179); });
    m_demo = std::make_unique<TTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1200, 900);
    // The program's level: the grids show every column it knows.
    for (TTestDesk *desk : {m_demo.get(), m_other.get()})
        desk->client.info.Appl_Level = 600;
}

void TestSeires::cleanupTestCase()
{
    // The main form goes first and the desks last, with the current desk forgotten in between,
    // while both still exist.
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
    m_other.reset();
}

void TestSeires::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestSeires::cleanup()
{
    for (int kind : {TDefSeiresF::WindowKind, TGetSeiresF::WindowKind, TGetEnTypeF::WindowKind})
        Test_DiscardWindowOfKind(kind);
    // Several cards may be open at once, one for each series, so they are gathered by kind first
    // and closed from that list.
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(TDefASeiraF::WindowKind, cards);
    for (TOxalFormF *card : std::as_const(cards)) {
        // Set before closing because a card may have been left in edit mode, as the list test
        // does.
        card->immed_exit = true;
        card->CloseWindow();
    }
    // Deletes the closed windows before the next test looks for windows of the same kinds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
    // A failed check returns at once and may leave giorgos current, so demo is restored here and
    // not only in the tests.
    m_demo->makeCurrent();
}

void TestSeires::pickerCaptionByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    // The kind chooses both the caption and the series that are listed.
    QTest::newRow("action series") << 1 << u"Επιλογή Ακολουθίας Ενεργειών"_s;
    QTest::newRow("conversion") << 16 << u"Επιλογή Μετατροπής Ενέργειας"_s;
    QTest::newRow("conversion and new ones") << 32 << u"Επιλογή Μετατροπής Ενέργειας κ Πρόσθεσης Νέων"_s;
}

void TestSeires::pickerCaptionByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    // No caller is passed, since this test makes no choice. The picker must open even for kinds 16
    // and 32, where it has nothing to list.
    TGetSeiresF *picker = Vell_ShowGetSeires(kind, 0, 0, nullptr, 0);
    QVERIFY(picker);
    QCOMPARE(picker->windowTitle().trimmed(), caption);
    // The demo office has action series only.
    QCOMPARE(picker->SeriesT->recordCount(), kind == 1 ? 2 : 0);
    Test_DiscardWindowOfKind(TGetSeiresF::WindowKind);
}

void TestSeires::listShowsEverySeriesWithItsRows()
{
    Vell_ShowDefSeires();
    auto *list = Test_ShownWindow<TDefSeiresF>();
    QVERIFY(list);
    // The inactive series 3 is listed here; the picker, tested further down, leaves it out.
    QCOMPARE(seriesIDs(*list->SeriesT), (QList<int>{PaymentOrder, Ordinary, OldOrdinary}));
    QCOMPARE(list->Pages->tabText(0), u"Ακολουθίες Ενεργειών"_s);
    QCOMPARE(list->NewL->toolTip(), u"Νέα Ακολουθία Ενεργειών"_s);
    for (const char *hidden : {"PRODEF_ATTR", "PRODEF_ENTRYENTYPE", "PRODEF_CATEG"})
        QVERIFY2(!columnShown(*list->SeriesView, hidden), hidden);
    for (const char *hidden : {"PRODET_ATTR", "PRODET_CATEG", "PRODET_ID", "PRODET_PROCESS"})
        QVERIFY2(!columnShown(*list->RowsView, hidden), hidden);
    for (const char *shown : {"PRODEF_ID", "PRODEF_NAME", "PRODEF_DESCR", "PRODEF_ACTIVE"})
        QVERIFY2(columnShown(*list->SeriesView, shown), shown);
    for (const char *shown : {"PRODET_SERIAL", "PRODET_ENTYPE", "PRODET_BASE", "ASEKKR_LOG", "SKIP8_LOG"})
        QVERIFY2(columnShown(*list->RowsView, shown), shown);

    // The rows of the payment order, in their order, with pending and August as "+"/"-".
    QVERIFY(list->SelectSeries(PaymentOrder));
    // The reference stays good while the selection moves: the same dataset has 3 rows for the
    // payment order and 4 once the ordinary series is selected.
    const TOxalDataSet &rows = *list->RowsT;
    QCOMPARE(rows.recordCount(), 3);
    const auto column = [&rows](const char *name) { return rows.fieldIndex(QString::fromLatin1(name)); };
    QCOMPARE(rows.valueAt(0, column("PRODET_SERIAL")).toInt(), 1);
    QCOMPARE(rows.valueAt(2, column("PRODET_SERIAL")).toInt(), 3);
    // Each computed column is checked with both signs: "-" then "+" for ASEKKR_LOG in rows 0 and
    // 1, and the same for SKIP8_LOG in rows 1 and 2.
    QCOMPARE(rows.valueAt(0, column("ASEKKR_LOG")).toString(), u"-"_s);
    QCOMPARE(rows.valueAt(1, column("ASEKKR_LOG")).toString(), u"+"_s);
    QCOMPARE(rows.valueAt(1, column("SKIP8_LOG")).toString(), u"-"_s);
    QCOMPARE(rows.valueAt(2, column("SKIP8_LOG")).toString(), u"+"_s);
    QVERIFY(list->SelectSeries(Ordinary));
    QCOMPARE(rows.recordCount(), 4);

    // The inactive series opens on its card, read-only until "Μεταβολή".
    QVERIFY(list->SelectSeries(OldOrdinary));
    list->OpenL->trigger();
    // A card is registered under the ID of its series, so it is looked up by kind and ID.
    auto *card = qobject_cast<TDefASeiraF *>(Find_WindowForm(TDefASeiraF::WindowKind, OldOrdinary));
    QVERIFY(card);
    QCOMPARE(card->NameE->text(), u"Τακτική Διαδικασία (παλαιός ΚΠολΔ)"_s);
    QVERIFY(!card->ActiveCB->isChecked());
    QVERIFY(card->NameE->isReadOnly());
    QVERIFY(!card->AddDetL->isEnabled());
    QCOMPARE(card->DetQ->recordCount(), 2);
    QCOMPARE(card->windowTitle().trimmed(), u"[3] Ακολουθία Ενεργειών: Τακτική Διαδικασία (παλαιός ΚΠολΔ)"_s);
    // The same controls are checked before and after this step, so the change can come only from
    // entering edit mode.
    card->DoEnterEditL->trigger();
    QVERIFY(!card->NameE->isReadOnly());
    QVERIFY(card->AddDetL->isEnabled());
    // The second row counts 8 working days back into the deadline date.
    card->DetQ->setPosition(1);
    // Moving to a row fills the card's fields from it. The sign carries the direction: -8 counts
    // backwards.
    QCOMPARE(card->DateDifE->value(), -8);
    QVERIFY(card->UseHolCB->isChecked());
    QVERIFY(card->IntoLimDateCB->isChecked());
    QCOMPARE(card->BaseCB->currentData().toInt(), 1);
}

void TestSeires::pickerOffersOnlyActiveSeries()
{
    TGetSeiresF *picker = Vell_ShowGetSeires(1, 0, 0, nullptr, 0);
    QCOMPARE(seriesIDs(*picker->SeriesT), (QList<int>{PaymentOrder, Ordinary}));
    QVERIFY(picker->SelectSeries(Ordinary));
    QCOMPARE(picker->DescrM->toPlainText(),
             u"Κατάθεση αγωγής, επίδοση, προτάσεις και αντίκρουση κατά τη νέα τακτική διαδικασία"_s);
    QCOMPARE(picker->RowsT->recordCount(), 4);
    // The status line follows the current row of the series: type 1002 in the first row, 1003 once
    // the second is current.
    QCOMPARE(picker->StatusL->text(), Get_ET_FullDescr(1002));
    picker->RowsT->setPosition(1);
    QCOMPARE(picker->StatusL->text(), Get_ET_FullDescr(1003));
    // Series of the cache only: a row the database gained is not listed until the cache has it.
    m_office.execute(u"update T_PROCESS_DEF set PRODEF_ACTIVE = '+' where PRODEF_ID = 3"_s);
    // The statement went straight to the database and the cache was not reloaded, so refreshing
    // still finds two active series.
    picker->RefreshL->trigger();
    QCOMPARE(picker->SeriesT->recordCount(), 2);
    // Put back at once, because the other tests count on series 3 being inactive.
    m_office.execute(u"update T_PROCESS_DEF set PRODEF_ACTIVE = '-' where PRODEF_ID = 3"_s);
}

void TestSeires::choiceIsHandedToTheCaller()
{
    auto *caller = TOxalFormF::CreateMDI<TSeiresCaller>(901, 0, false, false);
    QVERIFY(caller);
    // Of the numbers passed in, 77 comes back as the last of the seven values handed over, while
    // 12 is not among them.
    TGetSeiresF *picker = Vell_ShowGetSeires(1, 12, 77, caller, 0);
    QVERIFY(picker->SelectSeries(PaymentOrder));
    picker->GetL->trigger();
    // The caller learns who is calling from the picker's window kind, and it is called exactly
    // once.
    QCOMPARE(caller->kinds, QList<int>{TGetSeiresF::WindowKind});
    QCOMPARE(caller->handed,
             (QList<QVariant>{PaymentOrder, u"Διαταγή Πληρωμής"_s,
                              u"Έκδοση διαταγής πληρωμής, επίδοσή της στον οφειλέτη και προθεσμία ανακοπής"_s, 1, 0, 0,
                              77}));
    // The picker closes itself after the choice, but its deletion is only posted. It is delivered
    // here so that the lookup can find it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TGetSeiresF::WindowKind, 0));

    // With nothing listed a choice does nothing.
    picker = Vell_ShowGetSeires(16, 12, 77, caller, 0);
    // Without a current series the caller gets no second call and the picker stays open, so the
    // test has to discard it.
    picker->GetL->trigger();
    QCOMPARE(caller->kinds.size(), 1);
    QVERIFY(Find_WindowForm(TGetSeiresF::WindowKind, 0));
    Test_DiscardWindowOfKind(TGetSeiresF::WindowKind);
    // cleanup does not know this window's kind, so the test closes it itself.
    caller->immed_exit = true;
    caller->CloseWindow();
}

void TestSeires::seriesStoredElsewhereReachesTheOpenPicker()
{
    // Giorgos has the picker open on his workstation.
    m_other->makeCurrent();
    // Opened while giorgos is current, so it lists from his cache and has to be reached by his
    // notices.
    TGetSeiresF *picker = Vell_ShowGetSeires(1, 0, 0, nullptr, 0);
    QCOMPARE(picker->SeriesT->recordCount(), 2);
    // Notices may have arrived already, so the wait further down is for one more than this number.
    const int noticesBefore = m_other->client.dm.messageSubjects().size();

    // Demo stores a new series.
    m_demo->makeCurrent();
    Vell_ShowNewSeiraCard(TVell_OneRecF::NewRecordID, TDefASeiraF::ActionSeriesKind);
    // An unstored card is registered under NewRecordID, the key it was opened with.
    auto *card = qobject_cast<TDefASeiraF *>(Find_WindowForm(TDefASeiraF::WindowKind, TVell_OneRecF::NewRecordID));
    QVERIFY(card);
    TTestWindowDriver::typeText(card->NameE, u"Αναγκαστική εκτέλεση"_s);
    card->AddDetL->trigger();
    QTest::mouseClick(card->EnTypeB, Qt::LeftButton);
    auto *types = qobject_cast<TGetEnTypeF *>(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    QVERIFY(types);
    // The type chosen here goes back to the card, whose panel then adds the row with OkDetB.
    types->ShowNodeByID(1003);
    types->getB->trigger();
    card->IntoDateCB->setChecked(true);
    QTest::mouseClick(card->OkDetB, Qt::LeftButton);
    // Queued before storing, because the question comes up while the action runs and nobody is
    // there to answer it.
    m_messages->queueAnswer(2); // one row: stored all the same
    card->DoStoreRecL->trigger();
    // Storing gives the card its real key, which must lie above those of the demo series.
    const int id = card->rec_id.toInt();
    QVERIFY(id > OldOrdinary);

    // The notice comes first; reloading the cache and telling the open picker take further turns
    // of the event loop. The selection is therefore tried again until it succeeds, with demo still
    // the current desk.
    QVERIFY(m_other->client.dm.waitForMessages(noticesBefore + 1, NoticeWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(picker->SelectSeries(id), NoticeWaitMs);
    QCOMPARE(picker->SeriesT->fieldByName(u"PRODEF_NAME"_s).asString(), u"Αναγκαστική εκτέλεση"_s);
    QCOMPARE(picker->RowsT->recordCount(), 1);
    // The picker's row could come from elsewhere, so giorgos's cache is checked as well.
    QCOMPARE(cachedRowsOf(*m_other->globals, id), 1);

    // Demo deletes it: gone from giorgos's cache and picker, and from the database with its row.
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    // Deletes demo's closed card now, so only the cache and the picker of giorgos remain to be
    // waited for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the series is waited for. Its rows are checked without a wait, so they must be gone
    // from the cache by the time the series is.
    QTRY_VERIFY_WITH_TIMEOUT(!cachedSeriesHas(*m_other->globals, id), NoticeWaitMs);
    QCOMPARE(cachedRowsOf(*m_other->globals, id), 0);
    // The picker hears of the reloaded cache through a posted message and may lag behind it, so it
    // gets a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!picker->SelectSeries(id), NoticeWaitMs);
    QCOMPARE(m_office.query(u"select count(*) from T_PROCESS_DEF where PRODEF_ID = %1"_s.arg(id)).rows.at(0).at(0).toInt(),
             0);
    QCOMPARE(
        m_office.query(u"select count(*) from T_PROCESS_DET where PRODET_PROCESS = %1"_s.arg(id)).rows.at(0).at(0).toInt(),
        0);
    // Demo's own cache must have dropped the series too, and by now without any further wait.
    QVERIFY(!cachedSeriesHas(*m_demo->globals, id));
}

QTEST_MAIN(TestSeires)
#include "tst_Seires.moc"
