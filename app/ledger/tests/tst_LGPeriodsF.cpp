// The ledger periods window and the new-period dialog on the offscreen
// platform, against a real server of the demo office with a second client
// (giorgos): a new period stored in one statement and seen by the other
// client, a failing step that stores nothing, descriptions stored exactly as
// typed, the lock action, the lock between the clients, the recalculations
// and the rights of a secretary.

#include <Tavrion_LayoutCheck.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_ApplMessages.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LGPeriodsF.h>
#include <Vell_Lookups.h>
#include <Vell_OneLGPerF.h>
#include <Vell_SetupLedger.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Answers are positions among the buttons, counted from 1. The question before a new period offers
// "Ά&κυρο" and "&Ναί", so 2 is yes and 1 is cancel.
constexpr int lgpYes = 2;
// The rename question puts cancel first as well, so the Greek name is button 2 and the English one
// button 3.
constexpr int lgpGreek = 2;
constexpr int lgpEnglish = 3;
constexpr int lgpCustomerAccount = 20; // flagged '+' in the demo chart

// Fills the next new-period dialog and presses "Οκ".
std::unique_ptr<TTestModalStep<TOneLGPerF>> lgpFillDialog(const QString &descr, const QString &english,
                                                          const QDate &begin)
{
    // The step has to exist before the action that opens the dialog, because that call does not
    // return until the dialog is closed. The values are captured by copy, since the step outlives
    // this function. The caller keeps the returned object and reads "seen" to learn whether the
    // dialog came up.
    return std::make_unique<TTestModalStep<TOneLGPerF>>([=](TOneLGPerF &dialog) {
        dialog.DescrEd->setText(descr);
        dialog.EDescrEd->setText(english);
        dialog.BegDateEd->SetDate(Oxal_FromQDate(begin));
        dialog.OkBClick();
    });
}

// Types the text into the next input dialog and accepts it.
std::unique_ptr<TTestModalStep<TSimpleInputForm>> lgpTypeName(const QString &text)
{
    return std::make_unique<TTestModalStep<TSimpleInputForm>>([text](TSimpleInputForm &dialog) {
        // The dialog is searched for its line edit by type. The old name is cleared first, so the
        // result is just the typed text.
        auto *edit = dialog.findChild<QLineEdit *>();
        edit->clear();
        TTestWindowDriver::typeText(edit, text);
        dialog.OkBClick();
    });
}

} // namespace

// Two clients share one server: m_demo owns the windows, and m_other logs in beside it to hold
// locks and receive notices. Being the current client is a global state, so a test that switches
// to m_other must switch back before it uses a window. Changes made in the window stay pending in
// memory until KataxL stores them; renames are the exception.
class TestLGPeriodsF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void mainWindowReachesItsRoute();
    void opensWithTheCachedPeriods();
    void statusNamesAMissingPeriodNotDefined();
    void dialogNeedsADateAndFillsTheEnglishName();
    void dialogKeys_data();
    void dialogKeys();
    void newPeriodIsStoredInOneStep();
    void failingStepStoresNothing();
    void newPeriodDescriptionsAreStoredExactly_data();
    void newPeriodDescriptionsAreStoredExactly();
    void renameWritesAtOnce_data();
    void renameWritesAtOnce();
    void lockActionSkipsTheCurrentPeriod();
    void lockHeldElsewhereChangesNothing();
    void refusedReleaseIsReported();
    void closingAsksBeforeDroppingAChange();
    void recalculationsAskFirst_data();
    void recalculationsAskFirst();
    void secretaryOnlySeesThePeriods();

private:
    TLGPeriodsF *open();
    // A new period through the window's dialog and question.
    void prepareNewPeriod(TLGPeriodsF *window, const QString &descr, const QString &english, const QDate &begin);
    QVariantList periodRow(int id);
    // The previous period comes first and the current one second.
    QVariantList periodCodes();
    // The ID the window drew for its pending new period.
    int pendingPeriod(TLGPeriodsF *window);
    void focusPeriod(TLGPeriodsF *window, int id);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_demo;
    std::unique_ptr<TTestDesk> m_other;
    // What the other client's notice reload applies the periods to.
    TVell_ApplInfo m_otherInfo;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestLGPeriodsF::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // Set before either client logs in, so both start with the same name.
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    // The reload writes the current and previous period into this object, so it has to exist
    // before the first notice arrives.
    m_otherInfo.LG_Info = std::make_unique<TVell_LGInfo>();
    m_other = std::make_unique<TTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    m_other->client.handNoticesSoon();
    // Hooks the reload to the second client's notices, which is how its cached periods follow what
    // the first client stores.
    Vell_Install_HelpTableReloads(m_other->client.dm.NoticeHooks, *m_other->globals, m_other->client.dm);
    m_demo = std::make_unique<TTestWindowDesk>(m_office);
    // The desk with the windows is opened last, after the second client has logged in.
    QVERIFY(m_demo->open(1200, 800));
}

void TestLGPeriodsF::cleanupTestCase()
{
    // Both clients are released before the office, while the server still answers.
    m_demo.reset();
    m_other.reset();
}

void TestLGPeriodsF::init()
{
    // Moves belong to documents and documents to periods, so the rows are deleted in that order.
    m_office.execute(u"delete from T_LGMOVES"_s);
    m_office.execute(u"delete from T_LGDOCS"_s);
    // Periods 1 and 2 are the demo office's own and are reset below; higher IDs come from tests
    // that stored a new period.
    m_office.execute(u"delete from T_LGPERIODS where LGP_ID > 2"_s);
    // Period 1 is closed at the end of 2025, period 2 has no end date, and neither is locked.
    m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '-', LGP_ENDDATE = iif(LGP_ID = 1, '2025-12-31', null)"_s);
    // The year is worked out from the ID: 2024 + 1 gives "Χρήση 2025" and 2024 + 2 gives "Χρήση
    // 2026".
    m_office.execute(u"update T_LGPERIODS set LGP_DESCR = 'Χρήση ' || (2024 + LGP_ID), "
                     "LGP_EDESCR = 'Year ' || (2024 + LGP_ID)"_s);
    // Row 201 keeps the previous period in INT1 and the current one in INT2.
    m_office.execute(u"update T_VARKODS set INT1 = 1, INT2 = 2 where ID = 201"_s);
    Init_GlWindArray();
    // A test that failed halfway may have left the other client current.
    m_demo->makeCurrent();
    // The window opens from cached periods, so the cache is read again after the rows have been
    // put back.
    Vell_ReLoad_LGPeriodsAndCodes(*m_demo->globals, m_demo->client.dm);
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestLGPeriodsF::cleanup()
{
    // Closing the window may itself raise a message, so the recorder goes after it.
    Test_DiscardWindowOfKind(TLGPeriodsF::WindowKind);
    m_messages.reset();
}

TLGPeriodsF *TestLGPeriodsF::open()
{
    Vell_ShowLGPeriods();
    return qobject_cast<TLGPeriodsF *>(Find_WindowForm(TLGPeriodsF::WindowKind, 0));
}

void TestLGPeriodsF::prepareNewPeriod(TLGPeriodsF *window, const QString &descr, const QString &english,
                                      const QDate &begin)
{
    // Both replies are prepared before the trigger: the dialog is filled first, then the question
    // that follows it gets a yes. Afterwards the window holds the lock and a pending new period,
    // but nothing is stored.
    auto dialog = lgpFillDialog(descr, english, begin);
    m_messages->queueAnswer(lgpYes);
    window->NewL->trigger();
    QVERIFY(dialog->seen);
}

// The columns come in a fixed order that the tests index by number: 0 description, 1 English
// description, 2 begin, 3 end, 4 locked. A missing period gives an empty list.
QVariantList TestLGPeriodsF::periodRow(int id)
{
    const TOxalTableImage rows = m_office.query(
        u"select LGP_DESCR, LGP_EDESCR, LGP_BEGDATE, LGP_ENDDATE, LGP_LOCKED from T_LGPERIODS where LGP_ID = ?"_s,
        {id});
    return rows.rows.isEmpty() ? QVariantList() : QVariantList(rows.rows.at(0).begin(), rows.rows.at(0).end());
}

QVariantList TestLGPeriodsF::periodCodes()
{
    const TOxalTableImage rows = m_office.query(u"select INT1, INT2 from T_VARKODS where ID = 201"_s);
    return {rows.rows.at(0).at(0).toInt(), rows.rows.at(0).at(1).toInt()};
}

// The new period is the row whose ramstatus is RowNew. The result is 0 when there is none, which
// no real period uses here.
int TestLGPeriodsF::pendingPeriod(TLGPeriodsF *window)
{
    const QVariant id = window->PerT->lookup(u"ramstatus"_s, {TLGPeriodsF::RowNew}, u"LGP_ID"_s);
    return id.isNull() ? 0 : id.toInt();
}

// Moving the table's cursor must also move the window's focused period, since the actions work on
// that one. A failed check leaves this helper, but the calling test goes on.
void TestLGPeriodsF::focusPeriod(TLGPeriodsF *window, int id)
{
    QVERIFY(window->PerT->locate(u"LGP_ID"_s, id));
    QCOMPARE(window->FocusedPeriod(), id);
}

// The main window's "Οικ.Περίοδοι" runs the route by name.
void TestLGPeriodsF::mainWindowReachesItsRoute()
{
    TVell_Registry &registry = *m_demo->info.Registry;
    // Registers the ledger windows and routes first; the route below is then run the way a menu
    // entry would run it.
    Vell_SetupLedger(registry);
    QVERIFY(registry.HasWindow(TLGPeriodsF::WindowKind));
    registry.Routes.Ledger.Vell_ShowLGPeriods.Run(u"Οικ.Περίοδοι"_s);
    QVERIFY(Test_ShownWindow<TLGPeriodsF>());
    QCOMPARE(m_messages->count(), 0);
}

void TestLGPeriodsF::opensWithTheCachedPeriods()
{
    TLGPeriodsF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().trimmed(), u"Λογιστικές Περίοδοι"_s);
    QCOMPARE(window->PerT->recordCount(), 2);
    QVERIFY(window->PerT->locate(u"LGP_ID"_s, 1));
    QCOMPARE(window->PerT->fieldByName(u"ramstatus"_s).asInteger(), TLGPeriodsF::RowLoaded);
    QCOMPARE(window->PerT->fieldByName(u"_CALCLOCKED"_s).asBoolean(), false);
    QCOMPARE(window->StatusLab->GetFullHTMLText(),
             u"<IND x=\"100\">Τρέχουσα Λογιστική Περίοδος: <IND x=\"280\"><b>Χρήση 2026</b><br>"
             "<IND x=\"100\">Προηγούμενη Λογιστική Περίοδος: <IND x=\"280\"><b>Χρήση 2025</b>"_s);
    // The order counts as well as the names. KataxL is absent because there is nothing to store in
    // a newly opened window.
    QStringList tools;
    for (QAction *action : window->Tools->actions())
        if (action->isVisible())
            tools << action->objectName();
    QCOMPARE(tools, (QStringList{u"DoRecalcALLPeriodsL"_s, u"NewL"_s, u"LockL"_s, u"EditNameL"_s, u"ExitL"_s}));
    QCOMPARE(window->KataxL->shortcut(), QKeySequence(Qt::Key_F12));
    // This recalculation is offered in the popup menu and deliberately not in the toolbar.
    QVERIFY(!window->Tools->actions().contains(window->RecalcPeriodsL));
    QVERIFY(window->PeriodsPM->actions().contains(window->RecalcPeriodsL));
    QVERIFY(!window->HoldsLock());
    QVERIFY(Test_RawColumnHeadings(*window->View1).isEmpty());
    // Sizes are final only once the window is shown, so the cut controls and the height of the
    // label are measured after that.
    QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
    QCOMPARE(Tavrion_CutControls(*window), QStringList());
    // Both lines of the status text can be read.
    QVERIFY(window->StatusLab->height() >= window->StatusLab->HTMLSize().height());
    // Another client's change reaches the open window through the refresh message.
    m_office.execute(u"update T_LGPERIODS set LGP_DESCR = 'Χρήση 2025 (παλαιά)' where LGP_ID = 1"_s);
    // The window reads the cache, so the cache is renewed before the message is posted. Posting
    // returns at once, hence the waiting comparison below.
    Vell_ReLoad_LGPeriodsAndCodes(*m_demo->globals, m_demo->client.dm);
    Oxal_PostApplMessage(TLGPeriodsF::WindowKind, 0, TLGPeriodsF::ReloadMessage);
    QTRY_VERIFY(window->StatusLab->GetFullHTMLText().contains(u"Χρήση 2025 (παλαιά)"_s));
}

void TestLGPeriodsF::statusNamesAMissingPeriodNotDefined()
{
    // Two different ways of having no period: 0 says that none is set, and 77 is an ID that no row
    // has. Both must read "Μη ορισθείσα". Just the values in memory are changed.
    m_demo->info.LG_Info->LG_Prev_Period = 0;
    m_demo->info.LG_Info->LG_Curr_Period = 77;
    TLGPeriodsF *window = open();
    QCOMPARE(window->StatusLab->GetFullHTMLText(),
             u"<IND x=\"100\">Τρέχουσα Λογιστική Περίοδος: <IND x=\"280\"><b>Μη ορισθείσα</b><br>"
             "<IND x=\"100\">Προηγούμενη Λογιστική Περίοδος: <IND x=\"280\"><b>Μη ορισθείσα</b>"_s);
}

void TestLGPeriodsF::dialogNeedsADateAndFillsTheEnglishName()
{
    // Created directly and not run modally, so the test can look at the dialog between two presses
    // of the button.
    auto *dialog = TOxalFormF::CreateSDI<TOneLGPerF>(TOneLGPerF::WindowKind, 0, false);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle().trimmed(), u"Δημιουργία Νέας Λογιστικής Περιόδου!"_s);
    QCOMPARE(dialog->DescrEd->maxLength(), 40);
    QCOMPARE(dialog->EDescrEd->maxLength(), 40);
    dialog->show();
    dialog->DescrEd->setText(u"Χρήση 2027"_s);
    dialog->EDescrEd->setText(u"   "_s);
    // Without a date the button does nothing visible: the dialog stays, ModalResult remains 0 and
    // no message appears.
    dialog->OkBClick();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->ModalResult, 0);
    QCOMPARE(m_messages->count(), 0);
    // Emptied first, so a value left by an earlier dialog cannot pass for the one written now.
    Appl_Info->Var_Arr[2] = QVariant();
    dialog->BegDateEd->SetDate(Oxal_FromQDate(QDate(2027, 1, 1)));
    QPointer<TOneLGPerF> watched(dialog);
    dialog->OkBClick();
    QCOMPARE(Appl_Info->Var_Arr[1].toString(), u"Χρήση 2027"_s);
    // The English name was three blanks, which counts as empty, so the Greek description takes its
    // place.
    QCOMPARE(Appl_Info->Var_Arr[2].toString(), u"Χρήση 2027"_s);
    QCOMPARE(Appl_Info->Var_Arr[3].toDate(), QDate(2027, 1, 1));
    // An accepted dialog deletes itself through the event queue; the guarded pointer turns null
    // once that has happened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
}

void TestLGPeriodsF::dialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("withDate");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Enter with a date") << int(Qt::Key_Return) << true << true;
    QTest::newRow("Enter without a date") << int(Qt::Key_Return) << false << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true << false;
}

// Enter is "Οκ", which stays open without a date; Escape is "Άκυρο".
void TestLGPeriodsF::dialogKeys()
{
    QFETCH(int, key);
    QFETCH(bool, withDate);
    QFETCH(bool, confirmed);
    TTestModalStep<TOneLGPerF> step([&](TOneLGPerF &dialog) {
        // Typing can start at once, because the dialog opens with the focus in the description.
        QCOMPARE(QApplication::focusWidget(), dialog.DescrEd);
        QCOMPARE(Tavrion_CutControls(dialog), QStringList());
        TTestWindowDriver::typeText(dialog.DescrEd, u"Χρήση 2027"_s);
        if (withDate)
            dialog.BegDateEd->SetDate(Oxal_FromQDate(QDate(2027, 1, 1)));
        QTest::keyClick(dialog.DescrEd, Qt::Key(key));
        // When Enter is refused for want of a date, the dialog is still open and the modal call
        // would not return. Cancelling ends it, and the answer is then false as expected.
        if (dialog.isVisible())
            dialog.CancelBClick();
    });
    const bool answered = Vell_AskNewLGPeriod();
    QVERIFY(step.seen);
    QCOMPARE(answered, confirmed);
}

void TestLGPeriodsF::newPeriodIsStoredInOneStep()
{
    // The move of 1000 debit and 400 credit leaves 600 on the customer's account in period 2,
    // which has to turn up as the opening of the new period.
    m_office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_CATEG, LD_PERIOD) values (900, '2026-03-01', 1001, 2)"_s);
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT) "
                     "values (gen_id(GEN_LM_ID, 1), 900, ?, 1000, 400)"_s, {lgpCustomerAccount});
    // The second client loads the old codes first, so the change it sees at the end can come only
    // from a notice. The global info pointer is aimed at its own object, which keeps the reload
    // out of the first client's values.
    m_other->makeCurrent();
    Vell_ApplInfo = &m_otherInfo;
    Vell_ReLoad_LGPeriodsAndCodes(*m_other->globals, m_other->client.dm);
    m_demo->makeCurrent();
    TLGPeriodsF *window = open();
    prepareNewPeriod(window, u"Χρήση 2027"_s, u"Year 2027"_s, QDate(2027, 1, 1));
    QCOMPARE(m_messages->last().text,
             u"Είσθε σίγουροι για τη δημιουργία της Νέας Λογιστικής Περιόδου\rαπό την <b>Παρασκευή, 1 Ιαν 2027</b>"
             "\rμε Περιγραφή: <b>Χρήση 2027</b> \r(Year 2027)"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    QVERIFY(window->HoldsLock());
    QVERIFY(window->is_changed);
    // With a change pending, storing becomes possible and the two actions that would start another
    // change disappear.
    QVERIFY(window->KataxL->isVisible());
    QVERIFY(!window->NewL->isVisible());
    QVERIFY(!window->LockL->isVisible());
    // Nothing reaches the database before the store.
    QCOMPARE(window->PerT->recordCount(), 3);
    // The end date is already set in the window, as checked below, while the database still has
    // none.
    QCOMPARE(periodRow(2).at(3), QVariant());
    focusPeriod(window, 1);
    // Opening a new period also locks the one before the current. Here 2027 becomes current and
    // 2026 previous, so period 1 is the one to be locked.
    QCOMPARE(window->PerT->fieldByName(u"_CALCLOCKED"_s).asBoolean(), true);
    QCOMPARE(window->PerT->fieldByName(u"ramstatus"_s).asInteger(), TLGPeriodsF::RowChanged);
    focusPeriod(window, 2);
    // The current period ends on the day before the new one begins: 1 January 2027 gives 31
    // December 2026.
    QCOMPARE(window->PerT->fieldByName(u"LGP_ENDDATE"_s).asDate(), QDate(2026, 12, 31));
    const int id = pendingPeriod(window);
    QVERIFY(id > 2);

    QPointer<TLGPeriodsF> watched(window);
    // Storing also closes the window, so the pointer may not be used from here on; the earlier
    // values were read before it.
    window->KataxL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
    QCOMPARE(periodRow(2).at(3).toDate(), QDate(2026, 12, 31));
    QCOMPARE(periodRow(2).at(4).toString(), u"-"_s);
    QCOMPARE(periodRow(1).at(4).toString(), u"+"_s);
    QCOMPARE(periodRow(id), (QVariantList{u"Χρήση 2027"_s, u"Year 2027"_s, QDate(2027, 1, 1), QVariant(), u"-"_s}));
    // The roles move up by one: the former current period 2 is now the previous, and the new ID is
    // the current.
    QCOMPARE(periodCodes(), (QVariantList{2, id}));
    QCOMPARE(m_demo->info.LG_Info->LG_Curr_Period, id);
    QCOMPARE(m_demo->info.LG_Info->LG_Prev_Period, 2);
    QCOMPARE(GET_LGPERIOD_DESCR(id), u"Χρήση 2027"_s);
    // The carry of the customer's balance ran with the store.
    QCOMPARE(m_office.query(u"select cast(sum(m.LM_DEBIT) as varchar(20)) from T_LGDOCS d "
                            "join T_LGMOVES m on m.LM_DOC = d.LD_ID where d.LD_PERIOD = ? and d.LD_CATEG = 1002"_s,
                            {id}).rows.at(0).at(0).toString(),
             u"600.00"_s);
    // The window gave the lock back, and the other client learns the new
    // current period from the notice.
    m_other->makeCurrent();
    Vell_ApplInfo = &m_otherInfo;
    // A result of 1 means that the lock was granted, which is possible only if the first client no
    // longer holds it. It is released at once for the tests that follow.
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TLGPeriodsF::LogicTable), 1);
    m_other->client.dm.Release_OneLogicTable(TLGPeriodsF::LogicTable);
    // The notice arrives on its own time, so the value is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(m_otherInfo.LG_Info->LG_Curr_Period, id, 60000);
    QCOMPARE(m_otherInfo.LG_Info->LG_Prev_Period, 2);
    m_demo->makeCurrent();
}

void TestLGPeriodsF::failingStepStoresNothing()
{
    m_office.execute(u"create exception E_TEST_PERIODS 'refused for the test'"_s);
    // The trigger refuses any update of row 201, the codes of the current and previous period.
    // Inserts and updates of the period rows themselves still go through, so the test can see
    // whether they are taken back.
    m_office.execute(u"create trigger TRG_TEST_VARKODS for T_VARKODS before update as "
                     "begin if (new.ID = 201) then exception E_TEST_PERIODS; end"_s);
    // The trigger uses the exception, so it has to be dropped first.
    const auto dropTrigger = [this] {
        m_office.execute(u"drop trigger TRG_TEST_VARKODS"_s);
        m_office.execute(u"drop exception E_TEST_PERIODS"_s);
    };
    TLGPeriodsF *window = open();
    prepareNewPeriod(window, u"Χρήση 2027"_s, u"Year 2027"_s, QDate(2027, 1, 1));
    const int id = pendingPeriod(window);
    // The question about the new period has already been recorded, so one further message is
    // counted from here.
    const int shown = m_messages->count();
    window->KataxL->trigger();
    QCOMPARE(m_messages->count(), shown + 1);
    QVERIFY2(m_messages->last().text.contains(u"E_TEST_PERIODS"_s) || m_messages->last().text.contains(u"refused"_s),
             qPrintable(m_messages->last().text));
    // No new row, no end date, no lock and the old codes: the steps that would have succeeded must
    // be undone with the one that failed.
    QVERIFY(periodRow(id).isEmpty());
    QCOMPARE(periodRow(2).at(3), QVariant());
    QCOMPARE(periodRow(1).at(4).toString(), u"-"_s);
    QCOMPARE(periodCodes(), (QVariantList{1, 2}));
    QCOMPARE(m_demo->info.LG_Info->LG_Curr_Period, 2);
    // The window stays open with its change still pending, so the user can try again without
    // typing it anew.
    QVERIFY(Find_WindowForm(TLGPeriodsF::WindowKind, 0) == window);
    QVERIFY(window->is_changed);
    QVERIFY(window->HasNewPeriod());
    QVERIFY(window->KataxL->isVisible());
    // With the step mended, the same pending change is stored.
    dropTrigger();
    window->KataxL->trigger();
    // The ID drawn before the failure is used again, as the pending row has not changed.
    QCOMPARE(periodCodes(), (QVariantList{2, id}));
}

void TestLGPeriodsF::newPeriodDescriptionsAreStoredExactly_data()
{
    QTest::addColumn<QString>("descr");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("storedEnglish");
    // Quotes, an apostrophe and a semicolon would break a statement put together from text, so
    // they must come back unchanged.
    QTest::newRow("apostrophes") << u"Χρήση 2027 (Ο'Κ)"_s << u"Year 2027 (O'K) \"a\";"_s << u"Year 2027 (O'K) \"a\";"_s;
    QTest::newRow("blank English") << u"Χρήση 2027"_s << u"  "_s << u"Χρήση 2027"_s;
}

void TestLGPeriodsF::newPeriodDescriptionsAreStoredExactly()
{
    QFETCH(QString, descr);
    QFETCH(QString, english);
    QFETCH(QString, storedEnglish);
    TLGPeriodsF *window = open();
    prepareNewPeriod(window, descr, english, QDate(2027, 1, 1));
    // The ID is read before the store, because storing closes the window.
    const int id = pendingPeriod(window);
    window->KataxL->trigger();
    QCOMPARE(periodRow(id).mid(0, 2), (QVariantList{descr, storedEnglish}));
}

void TestLGPeriodsF::renameWritesAtOnce_data()
{
    // "which" is the button of the language question, and "column" is the place of the same
    // description in periodRow.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    // The text has 45 characters and the limit is 40. The cut falls right after "περιγραφή", so
    // the 40th character is a blank, and the comparison expects it to be kept.
    const QString long45 = u"Χρήση 2026 με μια πολύ μακριά περιγραφή 45χαρ"_s;
    QTest::newRow("apostrophe") << lgpGreek << u"Χρήση 2027 (Ο'Κ)"_s << 0 << u"Χρήση 2027 (Ο'Κ)"_s;
    QTest::newRow("45 characters") << lgpGreek << long45 << 0 << long45.left(40);
    QTest::newRow("English") << lgpEnglish << u"Fiscal year 2026"_s << 1 << u"Fiscal year 2026"_s;
}

void TestLGPeriodsF::renameWritesAtOnce()
{
    QFETCH(int, which);
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(QString, stored);
    TLGPeriodsF *window = open();
    focusPeriod(window, 2);
    // The language is asked first and the name after it; both answers are ready before the action
    // is triggered.
    m_messages->queueAnswer(which);
    auto input = lgpTypeName(typed);
    window->EditNameL->trigger();
    QVERIFY(input->seen);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"^Ελληνική"_s, u"Αγγλική"_s}));
    QCOMPARE(periodRow(2).at(column).toString(), stored);
    const QString field = column == 0 ? u"LGP_DESCR"_s : u"LGP_EDESCR"_s;
    // One rename has to show in four places: the database, the open window, this client's cache
    // and, after a notice, the cache of the other client.
    QCOMPARE(window->PerT->fieldByName(field).asString(), stored);
    QCOMPARE(m_demo->globals->LgPerT->lookup(u"LGP_ID"_s, {2}, field).toString(), stored);
    // A rename is finished when the dialog closes, so neither the lock nor a pending change
    // remains.
    QVERIFY(!window->HoldsLock());
    QVERIFY(!window->is_changed);
    QTRY_COMPARE_WITH_TIMEOUT(m_other->globals->LgPerT->lookup(u"LGP_ID"_s, {2}, field).toString(), stored, 60000);
}

void TestLGPeriodsF::lockActionSkipsTheCurrentPeriod()
{
    TLGPeriodsF *window = open();
    focusPeriod(window, 2);
    // On the current period the action is ignored without a message and nothing becomes pending.
    window->LockL->trigger();
    QVERIFY(!window->is_changed);
    QCOMPARE(window->PeriodToLock(), 0);
    QVERIFY(window->NewL->isVisible());
    focusPeriod(window, 1);
    window->LockL->trigger();
    QCOMPARE(window->PeriodToLock(), 1);
    // One pending change at a time: once a period is waiting to be locked, the actions for a new
    // period and for another lock are hidden.
    QVERIFY(!window->NewL->isVisible());
    QVERIFY(!window->LockL->isVisible());
    QVERIFY(window->KataxL->isVisible());
    // The database still says unlocked until KataxL is triggered.
    QCOMPARE(periodRow(1).at(4).toString(), u"-"_s);
    window->KataxL->trigger();
    QCOMPARE(periodRow(1).at(4).toString(), u"+"_s);
    // Locking a period leaves the current and previous ones as they were.
    QCOMPARE(periodCodes(), (QVariantList{1, 2}));
    QCOMPARE(m_demo->globals->LgPerT->lookup(u"LGP_ID"_s, {1}, u"LGP_LOCKED"_s).toString(), u"+"_s);
}

void TestLGPeriodsF::lockHeldElsewhereChangesNothing()
{
    TLGPeriodsF *window = open();
    m_other->makeCurrent();
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TLGPeriodsF::LogicTable), 1);
    m_demo->makeCurrent();
    QString text;
    // The text is copied while the dialog exists, since its label is gone once it has closed. It
    // has to name the computer that holds the lock.
    TTestModalStep<TOxalOneLockF> holder([&text](TOxalOneLockF &shown) {
        text = shown.HTMLabel1->GetFullHTMLText();
        shown.CloseWindow();
    });
    // Waits for a dialog that must not come: the lock is taken before the new period is asked for,
    // so its holder is shown instead.
    TTestModalStep<TOneLGPerF> dialog([](TOneLGPerF &shown) { shown.CancelBClick(); });
    window->NewL->trigger();
    QTRY_VERIFY(holder.seen);
    QVERIFY2(text.contains(u"PC-GIORGOS"_s), qPrintable(text));
    QVERIFY(!dialog.seen);
    QVERIFY(!window->HoldsLock());
    QVERIFY(!window->is_changed);
    QVERIFY(window->NewL->isVisible());
    QCOMPARE(window->PerT->recordCount(), 2);
    m_other->makeCurrent();
    // Given back here, or the tests after this one could not take the lock.
    m_other->client.dm.Release_OneLogicTable(TLGPeriodsF::LogicTable);
    m_demo->makeCurrent();
}

// A lock the server no longer holds for this client cannot be given back.
void TestLGPeriodsF::refusedReleaseIsReported()
{
    TLGPeriodsF *window = open();
    focusPeriod(window, 1);
    window->LockL->trigger();
    QVERIFY(window->HoldsLock());
    // The lock's row disappears on the server while the window still believes that it holds it.
    // Closing the window then tries to release it and fails.
    m_office.execute(u"delete from T_LOCK_RECS"_s);
    Test_DiscardWindowOfKind(TLGPeriodsF::WindowKind);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Η προστασία εγγραφής δεν διεγράφη!!!"_s);
    // The pending lock of period 1 was dropped with the window, not stored.
    QCOMPARE(periodRow(1).at(4).toString(), u"-"_s);
}

// Leaving with a pending change asks; leaving stores nothing and gives the
// lock back to the other clients.
void TestLGPeriodsF::closingAsksBeforeDroppingAChange()
{
    TLGPeriodsF *window = open();
    focusPeriod(window, 1);
    window->LockL->trigger();
    // Button 1 cancels the leaving, so the same window remains and still has its pending change.
    m_messages->queueAnswer(1);
    window->ExitL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(Find_WindowForm(TLGPeriodsF::WindowKind, 0), window);
    QCOMPARE(window->PeriodToLock(), 1);
    m_messages->queueAnswer(lgpYes);
    window->ExitL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TLGPeriodsF::WindowKind, 0));
    QCOMPARE(periodRow(1).at(4).toString(), u"-"_s);
    m_other->makeCurrent();
    // The other client can take the lock only if the closing window has released it.
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TLGPeriodsF::LogicTable), 1);
    m_other->client.dm.Release_OneLogicTable(TLGPeriodsF::LogicTable);
    m_demo->makeCurrent();
}

void TestLGPeriodsF::recalculationsAskFirst_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("answer");
    // The number of opening documents, category 1002, found in period 2 afterwards: 1 when the
    // recalculation ran and 0 when it was cancelled.
    QTest::addColumn<int>("openings");
    QTest::newRow("current and previous") << false << lgpYes << 1;
    QTest::newRow("current and previous, cancelled") << false << 1 << 0;
    QTest::newRow("all periods") << true << lgpYes << 1;
    QTest::newRow("all periods, cancelled") << true << 1 << 0;
}

void TestLGPeriodsF::recalculationsAskFirst()
{
    QFETCH(bool, all);
    QFETCH(int, answer);
    QFETCH(int, openings);
    // A debit of 70 in period 1 gives the recalculation something to carry into period 2. init has
    // emptied the documents, so the count starts from 0.
    m_office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_CATEG, LD_PERIOD) values (901, '2025-03-01', 1001, 1)"_s);
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT) "
                     "values (gen_id(GEN_LM_ID, 1), 901, ?, 70, 0)"_s, {lgpCustomerAccount});
    TLGPeriodsF *window = open();
    m_messages->queueAnswer(answer);
    (all ? window->DoRecalcALLPeriodsL : window->RecalcPeriodsL)->trigger();
    QVERIFY2(m_messages->last().text.contains(all ? u"***ΟΛΩΝ***"_s : u"Τρεχούσης Λογιστικής Περιόδου!"_s),
             qPrintable(m_messages->last().text));
    QCOMPARE(m_office.query(u"select count(*) from T_LGDOCS where LD_PERIOD = 2 and LD_CATEG = 1002"_s)
                 .rows.at(0).at(0).toInt(),
             openings);
}

void TestLGPeriodsF::secretaryOnlySeesThePeriods()
{
    TTestDesk sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(sofia.logIn(u"SOFIA"_s, TTestOffice::demoPassword()));
    // Runs the windows under her session but on the main window of the demo desk, so no second
    // desk is needed.
    Test_BeginWindowTest(sofia, *m_demo->main);
    TLGPeriodsF *window = open();
    QCOMPARE(window->PerT->recordCount(), 2);
    QVERIFY(!window->NewL->isVisible());
    QVERIFY(!window->LockL->isVisible());
    QVERIFY(!window->EditNameL->isEnabled());
    // Both actions are triggered directly, past the hidden button and the disabled entry. Neither
    // may open a dialog, show a message or take the lock.
    TTestModalStep<TOneLGPerF> dialog([](TOneLGPerF &shown) { shown.CancelBClick(); });
    window->NewL->trigger();
    window->EditNameL->trigger();
    QVERIFY(!dialog.seen);
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(!window->HoldsLock());
    // Both recalculations are hers, through the server, without an error.
    for (QAction *recalc : {window->RecalcPeriodsL, window->DoRecalcALLPeriodsL}) {
        m_messages->queueAnswer(lgpYes);
        recalc->trigger();
    }
    // Nothing was recorded before the loop, so 2 means one question for each recalculation and no
    // error message.
    QCOMPARE(m_messages->count(), 2);
    // Her desk ends with this function, so the window is closed here and not left to cleanup,
    // which runs after she is gone.
    Test_DiscardWindowOfKind(TLGPeriodsF::WindowKind);
    m_demo->makeCurrent();
}

QTEST_MAIN(TestLGPeriodsF)
#include "tst_LGPeriodsF.moc"
