// The base record card on the offscreen platform, driven through a small
// card over the places table of the demo office against a real server: two
// workstations where the locks and the notices need them, one of them behind
// a recording proxy so that the test sees what travelled.

#include <Tavrion_DateTyping.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_OneRecF.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Passed to CreateMDIRec by openCard and to Find_WindowForm by the tests, so a card is looked up
// by this kind together with its record id.
constexpr int OneRecTestKind = 5725;
// The same number becomes the card's table_id, the table whose notices the second station listens
// to, and LOV_TABLEID in the favourites query.
constexpr int OneRecPlacesTable = 25;
// Several tests share this record, so a test that really deletes must insert a row of its own, as
// deletionRemovesTheRecordAndCloses does with 9001.
constexpr int OneRecDemoCourt = 6; // "Ειρηνοδικείο Πειραιώς"

// A court's card: its name, and a date edit that is not stored.
class TOneRecTestCard : public TVell_OneRecF
{
public:
    // Both editors are children of ClientArea(), so Qt deletes them with the card. The object
    // names are set for lookup by name, as the tests do for the actions.
    TOneRecTestCard()
        : NameEd(new QLineEdit(ClientArea()))
        , DateEd(new TOxalDateEdit(ClientArea()))
    {
        NameEd->setObjectName(u"NameEd"_s);
        DateEd->setObjectName(u"DateEd"_s);
        // With this option removed the edit lets the focus go even when its text is no date. That
        // is the state typedDateIsStoredOrRefused needs before it presses store.
        DateEd->SetOptions(DateEd->Options() & ~TDateOptions(doFocusOnError));
        auto *layout = new QVBoxLayout(ClientArea());
        layout->addWidget(NameEd);
        layout->addWidget(DateEd);
        // table_id names the table for favourites, and the prefix is what the base card builds
        // column names from: "MPL_" gives MPL_WHEN_LUPD, which historyOfAStoredRecord checks.
        table_id = OneRecPlacesTable;
        PhysTable_prefix = u"MPL_"_s;
        // textEdited fires for typing and not for setText, so the name that Fill_Form puts in does
        // not mark the card as changed.
        connect(NameEd, &QLineEdit::textEdited, this, [this] { Field_Edited(NameEd); });
        connect(DoEnterEditL, &QAction::triggered, this, [this] { EnterEditMode(); });
        connect(DoSaveLoved, &QAction::triggered, this, [this] { SaveLovedRec(table_id, rec_id.toInt()); });
    }

    // Rights and caption are in place before the base opens the card. The caption depends on
    // open_mode, which therefore has to be settled before this call.
    void Open_Card() override
    {
        CanQuery = CanInsert = CanUpdate = CanDelete = true;
        bas_caption = open_mode == ModeNew ? u"Νέο Δικαστήριο"_s : u"Δικαστήριο"_s;
        TVell_OneRecF::Open_Card();
    }
    // Counts the calls and leaves the work to the base, so a test can tell that a second keystroke
    // did not cause another caption update.
    void Update_Caption() override
    {
        ++captionUpdates;
        TVell_OneRecF::Update_Caption();
    }
    // Locks the name alone; the date edit stays open to typing because it is not part of the
    // stored record.
    void LockFields(bool Lock) override { NameEd->setReadOnly(Lock); }
    // Selects by rec_id. For an unsaved card no row is expected to match, and Fill_Form then shows
    // an empty name. The table name and key field tell RQ what its later changes apply to.
    void Prepare_Read() override
    {
        RQ->setSQL(u"select * from T_MPL where MPL_ID = ?"_s);
        RQ->setParams({rec_id.toInt()});
        RQ->setTableName(u"T_MPL"_s);
        RQ->setKeyFields(u"MPL_ID"_s);
    }
    void Fill_Form() override
    {
        NameEd->setText(RQ->isEmpty() ? QString() : RQ->fieldByName(u"MPL_NAME"_s).asString());
        // This text describes the record in the lock request; lockHolderKeepsTheOtherCardReadOnly
        // finds it there as argument 7.
        LockRec_Descr = NameEd->text();
    }
    // Moves the form into RQ and returns 1 when the row was posted, 0 when the store must not go
    // on. The name is checked before an id is drawn, so a blank name costs no request.
    int Fill_KBMRec() override
    {
        if (NameEd->text().trimmed().isEmpty()) {
            OxalMessageDlg(Empty_Field_message, mkWarning, {OxalCap_Cancel}, 1);
            return 0;
        }
        const int user = DataModule()->LoggedInUserID();
        if (open_mode == ModeNew) {
            const int id = DataModule()->Get_NewRec_ID(u"GEN_MPL_ID"_s, 1);
            // -1 means that no id was obtained. Leaving here, before append, keeps RQ free of a
            // half-filled row.
            if (id == -1)
                return 0;
            // The id is known on the client before the row is written. After a successful store
            // the test finds the same value in both NewWritten_ID and rec_id.
            NewWritten_ID = id;
            RQ->append();
            RQ->fieldByName(u"MPL_ID"_s).setInteger(id);
            RQ->fieldByName(u"MPL_KIND"_s).setInteger(1);
            // The inserting user is written for a new row alone, whereas MPL_USER_UPD below is set
            // on both paths. An update therefore leaves the original inserter in place.
            RQ->fieldByName(u"MPL_USER_INS"_s).setInteger(user);
        } else {
            RQ->edit();
        }
        RQ->fieldByName(u"MPL_NAME"_s).setString(NameEd->text());
        RQ->fieldByName(u"MPL_USER_UPD"_s).setInteger(user);
        return RQ->post() ? 1 : 0;
    }
    // Runs the base step first and then hands over RQ with the name as description. The outcome is
    // read from Update_res, not from a return value.
    void DoStoreRecLExecute() override
    {
        TVell_OneRecF::DoStoreRecLExecute();
        Store_Rec({RQ}, NameEd->text());
    }
    // Hook for locks beyond the card's own. Tests put a throwing function in moreLocks to see how
    // EnterEditMode deals with a failure there.
    void Write_MoreLocks() override
    {
        if (moreLocks)
            moreLocks();
    }
    // A function in `deletion` replaces the SQL entirely, which lets a test throw a chosen server
    // error. Otherwise 1 is returned once ExecSQL comes back, and a refusal leaves as an
    // exception.
    int TryDeletion() override
    {
        if (deletion)
            return deletion();
        TOxalKbmClientQuery query;
        DataModule()->Assign_Queries({&query});
        query.setSQL(u"delete from T_MPL where MPL_ID = ?"_s);
        query.setParams({rec_id.toInt()});
        query.ExecSQL();
        return 1;
    }

    QLineEdit *NameEd;
    TOxalDateEdit *DateEd;
    int captionUpdates = 0;
    std::function<int()> deletion;
    std::function<void()> moreLocks;
};

// Closes the next lock-holder window once it shows; `shown` says it came.
void oneRecCloseNextHolder(bool &shown)
{
    // Must be armed before the call that opens the window: a modal window holds that call in its
    // own event loop, where this timer still ticks. `shown` is captured by reference and has to
    // outlive the timer.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        // Until a visible lock-holder window is the active modal one, the tick does nothing and
        // the timer tries again 10 ms later.
        if (!holder || !holder->isVisible())
            return;
        timer->stop();
        // The timer is deleted later rather than at once because this code runs inside its own
        // timeout signal.
        timer->deleteLater();
        shown = true;
        holder->CloseWindow();
    });
    timer->start(10);
}

// Types a text key by key, Greek letters too.
void oneRecType(QWidget *widget, const QString &text)
{
    // The line edit inserts the text carried by the event, so the key code can stay unknown and
    // letters without a Qt key constant still arrive.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

// QtTest runs the slots in the order declared, with init and cleanup around each data row. Each
// test thus starts with an empty request log, a fresh message recorder and no open card.
class TestOneRecF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void actionsOfTheCard_data();
    void actionsOfTheCard();
    void newCardShowsDeleteAndMarksTheFirstChange();
    void existingCardOpensReadOnly();
    void deletingAnUnsavedRecordAsksNothing();
    void declinedDeletionKeepsTheCard_data();
    void declinedDeletionKeepsTheCard();
    void deletionRemovesTheRecordAndCloses();
    void keyViolationOnDeletionIsNotShown();
    void deletionRefusedByTheServerIsShown();
    void lockHolderKeepsTheOtherCardReadOnly();
    void cardThatNeverEditedSendsNoRelease();
    void failedFurtherLockIsShownAndReleased();
    void lockLostAtTheServerIsReportedOnClose();
    void typedDateIsStoredOrRefused_data();
    void typedDateIsStoredOrRefused();
    void refusedFillWritesNothing();
    void storingANewRecordThenUpdatingIt();
    void reload_data();
    void reload();
    void historyOfAStoredRecord();
    void historyOfAnUnsavedRecord();
    void favouritesAreEachUsersOwn();

private:
    // The returned pointer is not owned by the caller. A test that expects the card to close
    // itself keeps it in a QPointer.
    TOneRecTestCard *openCard(TTestWorkstation &station, int recId);
    // Counts from the last clear() of the proxy, and sees just the traffic of m_demo, since the
    // second station talks to the office directly.
    int requestCount(const QString &function) const { return int(m_proxy->requests(function).size()); }
    int placeCount(int id);

    // Members are destroyed in reverse order, so the office, declared first, outlives the proxy
    // and both workstations that depend on it.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_demo;    // behind the proxy
    std::unique_ptr<TTestWorkstation> m_giorgos; // the second session
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Entries turn null as cards are deleted, which is how cleanup knows that they are gone.
    QList<QPointer<TOneRecTestCard>> m_cards;
};

void TestOneRecF::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    // The proxy needs the office's port, and the first workstation needs the proxy's, hence this
    // order.
    m_demo = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-01"_s);
    m_giorgos = std::make_unique<TTestWorkstation>(m_office, u"PC-02"_s);
    QVERIFY(m_demo->logInDrainingByHand(u"demo"_s, TTestOffice::demoPassword()));
    QVERIFY(m_giorgos->logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    // Appl_Info keeps pointing at the first station's info for the whole run; openCard swaps just
    // the data module inside it.
    Appl_Info = &m_demo->info;
    m_main = Test_ShowMainForm(1000, 700);
}

void TestOneRecF::init()
{
    Init_GlWindArray();
    // A new recorder also drops answers that an earlier test queued but did not use up.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_proxy->clear();
}

void TestOneRecF::cleanup()
{
    for (const QPointer<TOneRecTestCard> &card : std::as_const(m_cards))
        if (card) {
            // Some tests end with unsaved typing in the card, so immed_exit is set before the
            // window is closed.
            card->immed_exit = true;
            card->CloseWindow();
        }
    // Cards are deleted through the event loop, not inside CloseWindow, so this waits. The
    // recorder is released afterwards, which lets it catch messages raised while closing.
    QTRY_VERIFY(std::all_of(m_cards.cbegin(), m_cards.cend(), [](const auto &card) { return card.isNull(); }));
    m_cards.clear();
    m_messages.reset();
    // Without a data module left over, a test has to go through openCard to choose its station.
    Appl_Info->Appl_DataModule = nullptr;
    Init_GlWindArray();
}

void TestOneRecF::cleanupTestCase()
{
    m_main.reset();
    // Appl_Info points into m_demo, so it is cleared before that station is destroyed.
    Appl_Info = nullptr;
    m_giorgos.reset();
    m_demo.reset();
}

TOneRecTestCard *TestOneRecF::openCard(TTestWorkstation &station, int recId)
{
    // Set before the card is created, because the card takes its workstation from here. An already
    // open card stays with its own station, which favouritesAreEachUsersOwn relies on.
    Appl_Info->Appl_DataModule = &station.dm;
    auto *card = TVell_OneRecF::CreateMDIRec<TOneRecTestCard>(OneRecTestKind, recId);
    m_cards.append(card);
    card->show();
    return card;
}

int TestOneRecF::placeCount(int id)
{
    // Asks the office directly, so the check adds nothing to the proxy's log.
    return m_office.query(u"select count(*) from T_MPL where MPL_ID = ?"_s, {id}).rows.at(0).at(0).toInt();
}

void TestOneRecF::actionsOfTheCard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("refresh") << u"DoRefreshL"_s << u"Ανανέωση από την Βάση"_s << u"Ανανέωση από την Βάση"_s
                             << QKeySequence(Qt::Key_F5);
    QTest::newRow("exit") << u"DoExitL"_s << u"Έξοδος"_s << u"Έξοδος"_s << QKeySequence(Qt::Key_Escape);
    QTest::newRow("print") << u"DoPrintL"_s << u"Εκτύπωση"_s << u"Εκτύπωση"_s << QKeySequence(Qt::ALT | Qt::Key_P);
    // The one row whose hint differs from its caption; it also expects no shortcut for deletion.
    QTest::newRow("delete") << u"DoDeleteL"_s << u"Διαγραφή"_s << u"Οριστική Διαγραφή Εγγραφής"_s << QKeySequence();
    QTest::newRow("edit") << u"DoEnterEditL"_s << u"Μεταβολή"_s << u"Μεταβολή"_s << QKeySequence(Qt::Key_F4);
    // The framework's text, whose first letter is a Latin "I".
    QTest::newRow("history") << u"DorecInfoL"_s << u"Iστορικό Εγγραφής"_s << u"Iστορικό Εγγραφής"_s << QKeySequence();
    QTest::newRow("store") << u"DoStoreRecL"_s << u"Καταχώρηση"_s << u"Καταχώρηση"_s << QKeySequence(Qt::Key_F12);
    QTest::newRow("favourites") << u"DoSaveLoved"_s << u"Καταγραφή στις Εγγραφές 1ης Ζήτησης"_s
                                << u"Καταγραφή στις Εγγραφές 1ης Ζήτησης"_s << QKeySequence();
}

void TestOneRecF::actionsOfTheCard()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    TOneRecTestCard *card = openCard(*m_demo, OneRecDemoCourt);
    // The lookup goes by object name, so the `name` column must match the action's objectName
    // exactly.
    auto *action = card->findChild<TOxalAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->toolTip(), hint);
    QCOMPARE(action->shortcut(), shortcut);
    QVERIFY(card->RecToolBar->actions().contains(action));
}

void TestOneRecF::newCardShowsDeleteAndMarksTheFirstChange()
{
    TOneRecTestCard *card = openCard(*m_demo, TVell_OneRecF::NewRecordID);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
    // Delete is offered even though nothing is stored yet; triggering it gives a message. Edit is
    // hidden because a new card is writable at once, and store and refresh wait for a first
    // change.
    QVERIFY(card->DoDeleteL->isVisible());
    QVERIFY(!card->DoEnterEditL->isVisible());
    QVERIFY(!card->DoStoreRecL->isVisible());
    QVERIFY(!card->DoRefreshL->isVisible());
    QVERIFY(!card->NameEd->isReadOnly());
    QCOMPARE(card->Caption(), u" Νέο Δικαστήριο"_s);
    const int updatesBefore = card->captionUpdates;
    QTest::keyClick(card->NameEd, Qt::Key_A);
    QVERIFY(card->is_changed);
    QVERIFY(card->DoStoreRecL->isVisible());
    QVERIFY(card->DoRefreshL->isVisible());
    QCOMPARE(card->Caption(), u" Νέο Δικαστήριο [*]"_s);
    QCOMPARE(card->captionUpdates, updatesBefore + 1);
    QTest::keyClick(card->NameEd, Qt::Key_B);
    // The mark is set on the first change alone: with n updates before, there are n + 1 after A
    // and still n + 1 after B.
    QCOMPARE(card->captionUpdates, updatesBefore + 1);
    QCOMPARE(m_messages->count(), 0);
}

void TestOneRecF::existingCardOpensReadOnly()
{
    TOneRecTestCard *card = openCard(*m_demo, OneRecDemoCourt);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeExisting);
    QCOMPARE(card->NewWritten_ID.toInt(), OneRecDemoCourt);
    QCOMPARE(card->NameEd->text(), u"Ειρηνοδικείο Πειραιώς"_s);
    QVERIFY(card->NameEd->isReadOnly());
    QVERIFY(card->DoRefreshL->isVisible());
    QVERIFY(card->DoEnterEditL->isVisible());
    QVERIFY(!card->DoStoreRecL->isVisible());
    QVERIFY(!card->is_changed);
    // An open card is registered under its kind and record id.
    QCOMPARE(Find_WindowForm(OneRecTestKind, OneRecDemoCourt), card);
    // Typing into a read-only card changes nothing.
    QTest::keyClick(card->NameEd, Qt::Key_A);
    QVERIFY(!card->is_changed);
}

void TestOneRecF::deletingAnUnsavedRecordAsksNothing()
{
    TOneRecTestCard *card = openCard(*m_demo, TVell_OneRecF::NewRecordID);
    // Drops whatever opening the card sent, so that the zero below speaks for the deletion alone.
    m_proxy->clear();
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να διαγράψετε μία ΑΚΑΤΑΧΩΡΗΤΗ ακόμη Εγγραφή!..."_s);
    QVERIFY(card->isVisible());
    QCOMPARE(m_proxy->requests().size(), 0);
}

void TestOneRecF::declinedDeletionKeepsTheCard_data()
{
    QTest::addColumn<bool>("doubleConfirm");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("questions");
    // Answers are button numbers counted from 1: 1 is «Άκυρο» and 2 is «Ναί». The last row, {2,
    // 1}, agrees to the first question and declines the second, hence two questions.
    QTest::newRow("declined at once") << false << QList<int>{1} << 1;
    QTest::newRow("two questions, the first declined") << true << QList<int>{1} << 1;
    QTest::newRow("two questions, the last declined") << true << QList<int>{2, 1} << 2;
}

void TestOneRecF::declinedDeletionKeepsTheCard()
{
    QFETCH(bool, doubleConfirm);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    TOneRecTestCard *card = openCard(*m_demo, OneRecDemoCourt);
    card->DoubleConfirm_for_Delete = doubleConfirm;
    // Starts from true so that the later check proves a declined deletion resets the flag, rather
    // than finding its initial value.
    card->Deleted = true;
    for (int answer : answers)
        m_messages->queueAnswer(answer);
    m_proxy->clear();
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->count(), questions);
    const TOxalMessageRequest &first = m_messages->messages().first();
    QCOMPARE(first.text, u"Είστε σίγουροι για την ΟΡΙΣΤΙΚΗ διαγραφή της εγγραφής αυτής;<br>Άν Όχι, επιλέγξτε το «Άκυρο»!"_s);
    QCOMPARE(first.buttons, (QStringList{u"^Ά&κυρο"_s, u"&Ναί"_s}));
    // Esc maps to button 1, so closing the question by keyboard declines the deletion.
    QCOMPARE(first.escButton, 1);
    if (questions == 2) {
        QCOMPARE(m_messages->last().text,
                 u"<b><FONT color=\"clred\">2η και Τελευταία Επιβεβαίωση!!!</FONT></b><br>"_s + first.text);
        QCOMPARE(m_messages->last().buttons, first.buttons);
    }
    QVERIFY(!card->Deleted);
    QVERIFY(card->isVisible());
    QCOMPARE(m_proxy->requests().size(), 0);
    QCOMPARE(placeCount(OneRecDemoCourt), 1);
}

void TestOneRecF::deletionRemovesTheRecordAndCloses()
{
    m_office.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME) values (9001, 1, 'Ειρηνοδικείο Λαυρίου')"_s);
    QPointer<TOneRecTestCard> card = openCard(*m_demo, 9001);
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->count(), 1);
    // The card was not in edit mode, so the deletion itself had to ask for the lock.
    QCOMPARE(requestCount(OxalFunction::RequestLock), 1);
    QTRY_VERIFY(card.isNull());
    QCOMPARE(placeCount(9001), 0);
    // Checked after the card is gone, when the lock taken for the deletion must have been given
    // back exactly once.
    QCOMPARE(requestCount(OxalFunction::ReleaseLock), 1);
}

void TestOneRecF::keyViolationOnDeletionIsNotShown()
{
    TOneRecTestCard *card = openCard(*m_demo, OneRecDemoCourt);
    // Stands in for the SQL: the error is thrown after the user has agreed, at the point where the
    // server would refuse.
    card->deletion = []() -> int {
        throw EOxalServerError(u"violation of PRIMARY or UNIQUE KEY constraint (335544665)"_s);
    };
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->count(), 1); // the question only
    QVERIFY(card->isVisible());
    // The failed deletion must not leave the card set to close.
    QVERIFY(!card->immed_exit);
}

void TestOneRecF::deletionRefusedByTheServerIsShown()
{
    // This station lives just as long as the test, so the card opened on it must be gone before
    // the end.
    TTestWorkstation sofia(m_office, u"PC-03"_s);
    QVERIFY(sofia.logInDrainingByHand(u"sofia"_s, TTestOffice::demoPassword()));
    TOneRecTestCard *card = openCard(sofia, OneRecDemoCourt);
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    // The question comes first, then the warning with the server's refusal.
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(!m_messages->last().text.isEmpty());
    QVERIFY(card->isVisible());
    QCOMPARE(placeCount(OneRecDemoCourt), 1);
    // Closed here instead of in cleanup, which runs after `sofia` has been destroyed.
    card->immed_exit = true;
    card->CloseWindow();
    QTRY_VERIFY(m_cards.last().isNull());
}

void TestOneRecF::lockHolderKeepsTheOtherCardReadOnly()
{
    QPointer<TOneRecTestCard> cardA = openCard(*m_demo, 7);
    QVERIFY(cardA->EnterEditMode());
    QVERIFY(cardA->LockWritten);
    QVERIFY(cardA->IsInEdit);
    QVERIFY(!cardA->NameEd->isReadOnly());
    QVERIFY(!cardA->DoEnterEditL->isVisible());
    const TOxalRequest lock = m_proxy->requests(OxalFunction::RequestLock).constLast();
    QCOMPARE(lock.args.at(7).toString(), u"Πρωτοδικείο Πειραιώς"_s);

    TOneRecTestCard *cardB = openCard(*m_giorgos, 7);
    bool holderShown = false;
    // Armed first, because the refused EnterEditMode below stays inside the lock-holder window
    // until something closes it.
    oneRecCloseNextHolder(holderShown);
    QVERIFY(!cardB->EnterEditMode());
    QVERIFY(holderShown);
    QVERIFY(!cardB->LockWritten);
    QVERIFY(cardB->NameEd->isReadOnly());

    cardA->CloseWindow();
    QTRY_VERIFY(cardA.isNull());
    // The release is confirmed before the second card tries again; otherwise its success could
    // depend on timing.
    QCOMPARE(requestCount(OxalFunction::ReleaseLock), 1);
    QVERIFY(cardB->EnterEditMode());
    QVERIFY(!cardB->NameEd->isReadOnly());
}

void TestOneRecF::cardThatNeverEditedSendsNoRelease()
{
    QPointer<TOneRecTestCard> card = openCard(*m_demo, 8);
    card->CloseWindow();
    QTRY_VERIFY(card.isNull());
    // No lock was taken, so closing has nothing to release.
    QCOMPARE(requestCount(OxalFunction::ReleaseLock), 0);
    QCOMPARE(m_messages->count(), 0);
}

void TestOneRecF::failedFurtherLockIsShownAndReleased()
{
    QPointer<TOneRecTestCard> card = openCard(*m_demo, 9);
    card->Need_MoreLocks = true;
    // Fails the additional lock after the card's own one, so the first must not be left behind.
    // EnterEditMode turns the exception into a warning and returns false.
    card->moreLocks = [] { throw std::runtime_error("Ο πίνακας των διευθύνσεων δεν κλειδώθηκε"); };
    QVERIFY(!card->EnterEditMode());
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Ο πίνακας των διευθύνσεων δεν κλειδώθηκε"_s);
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(card->NameEd->isReadOnly());
    card->CloseWindow();
    QTRY_VERIFY(card.isNull());
    QCOMPARE(requestCount(OxalFunction::ReleaseLock), 1);
    // The request count shows that a release was sent; this shows that the server's lock row is
    // really gone.
    QCOMPARE(m_office.query(u"select count(*) from T_LOCK_RECS where LCK_ROWID = 9"_s).rows.at(0).at(0).toInt(), 0);
}

void TestOneRecF::lockLostAtTheServerIsReportedOnClose()
{
    QPointer<TOneRecTestCard> card = openCard(*m_demo, 13);
    QVERIFY(card->EnterEditMode());
    // Removes the lock behind the card's back. Closing still goes through, but the release finds
    // nothing to delete and says so.
    m_office.execute(u"delete from T_LOCK_RECS where LCK_ROWID = 13"_s);
    card->CloseWindow();
    QTRY_VERIFY(card.isNull());
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"To κλείδωμα Εγγραφής/Πίνακα δεν διεγράφη!!!"_s);
}

void TestOneRecF::typedDateIsStoredOrRefused_data()
{
    // The shared helper supplies the columns `typed`, `leave` and `date`; the QFETCH names in the
    // test must match them.
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The card's date edit does not take the focus back, so a date left
// unreadable lies outside the focus when the store comes: it is refused all
// the same, with the message, and nothing is sent. An empty date is no date
// of this card's to refuse.
void TestOneRecF::typedDateIsStoredOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    TOneRecTestCard *card = openCard(*m_demo, TVell_OneRecF::NewRecordID);
    oneRecType(card->NameEd, u"Ειρηνοδικείο Κορωπίου"_s);
    // Starts from a valid date, so that whatever the edit holds at the store comes from the typing
    // that follows.
    card->DateEd->SetDate(Oxal_FromQDate(QDate(2024, 2, 1)));
    QVERIFY(Test_TypeDate(card->DateEd, typed, leave));
    m_proxy->clear();
    // Taken before the store, so the wait below is for one message more than had arrived by now.
    const qsizetype arrived = m_giorgos->dm.messageSubjects().size();
    QTest::mouseClick(card->RecToolBar->widgetForAction(card->DoStoreRecL), Qt::LeftButton);
    if (date.isValid() || typed.isEmpty()) {
        QTRY_VERIFY(card->rec_id.toInt() != TVell_OneRecF::NewRecordID);
        QCOMPARE(m_messages->count(), 0);
        // The other workstation hears of the new court now, not in a later test.
        QVERIFY(m_giorgos->dm.waitForMessages(int(arrived) + 1));
        m_giorgos->dm.drain();
        return;
    }
    // An unreadable date has a result of its own, distinct from the 0 of a fill that was refused.
    QCOMPARE(card->Update_res, TVell_OneRecF::InvalidDateResult);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Μη αποδεκτή ημερομηνία"_s);
    QCOMPARE(m_proxy->requests().size(), 0);
    QCOMPARE(card->rec_id.toInt(), TVell_OneRecF::NewRecordID);
    QVERIFY(card->is_changed);
    // The edit does not hold the focus by itself, so it is the refused store that brings it back,
    // with the typed text kept for correction.
    QTRY_VERIFY(card->DateEd->hasFocus());
    QCOMPARE(card->DateEd->text(), typed);
}

void TestOneRecF::refusedFillWritesNothing()
{
    TOneRecTestCard *card = openCard(*m_demo, TVell_OneRecF::NewRecordID);
    m_proxy->clear();
    card->DoStoreRecL->trigger();
    // The 0 that Fill_KBMRec returned for the blank name. No id was drawn either, so the log stays
    // empty.
    QCOMPARE(card->Update_res, 0);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Απόπειρα Καταγραφής κενού πεδίου ενώ απαιτείται η συμπλήρωση του!"_s);
    QCOMPARE(m_proxy->requests().size(), 0);
    QCOMPARE(card->rec_id.toInt(), TVell_OneRecF::NewRecordID);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
}

void TestOneRecF::storingANewRecordThenUpdatingIt()
{
    QList<QPair<int, int>> notices;
    m_giorgos->dm.NoticeHooks.OnRecord(OneRecPlacesTable, [&notices](int id, int action) { notices.append({id, action}); });
    const qsizetype arrived = m_giorgos->dm.messageSubjects().size();
    TOneRecTestCard *card = openCard(*m_demo, TVell_OneRecF::NewRecordID);
    oneRecType(card->NameEd, u"Ειρηνοδικείο Μεγάρων"_s);
    // Not cleared again before the second store, so the request counts further down cover both
    // stores.
    m_proxy->clear();
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(requestCount(OxalFunction::Resolve), 1);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    QCOMPARE(card->NewWritten_ID.toInt(), id);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeExisting);
    // After its first store a new card holds the lock on the record and stays writable, without
    // another EnterEditMode.
    QVERIFY(card->LockWritten);
    QVERIFY(!card->NameEd->isReadOnly());
    QVERIFY(!card->is_changed);
    QVERIFY(!card->DoStoreRecL->isVisible());
    QCOMPARE(card->Caption(), u" Ειρηνοδικείο Μεγάρων"_s);
    // The window moves from the new-record entry to the entry of its real id, so opening that
    // record later can find this card.
    QCOMPARE(Find_WindowForm(OneRecTestKind, id), card);
    QCOMPARE(Find_WindowForm(OneRecTestKind, TVell_OneRecF::NewRecordID), nullptr);
    const TOxalTableImage stored = m_office.query(u"select MPL_NAME, MPL_USER_INS from T_MPL where MPL_ID = ?"_s, {id});
    QCOMPARE(stored.rows.at(0).at(0).toString(), u"Ειρηνοδικείο Μεγάρων"_s);
    QCOMPARE(stored.rows.at(0).at(1).toInt(), m_demo->user.User_id);
    QVERIFY(m_giorgos->dm.waitForMessages(int(arrived) + 1));
    m_giorgos->dm.drain();
    // Notices are compared after drain(), which hands them to the hook. The insert arrives as
    // action 1, and the update below as action 8.
    QCOMPARE(notices, (QList<QPair<int, int>>{{id, 1}}));

    oneRecType(card->NameEd, u" Αττικής"_s);
    QVERIFY(card->DoStoreRecL->isVisible());
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QVERIFY(m_giorgos->dm.waitForMessages(int(arrived) + 2));
    m_giorgos->dm.drain();
    QCOMPARE(notices, (QList<QPair<int, int>>{{id, 1}, {id, 8}}));
    // One lock request for two stores: the update works under the lock obtained by the first.
    QCOMPARE(requestCount(OxalFunction::RequestLock), 1);

    // A reload reads the stored record, not the new one it was.
    card->Reload_Rec();
    QCOMPARE(card->NameEd->text(), u"Ειρηνοδικείο Μεγάρων Αττικής"_s);
    QCOMPARE(card->RQ->recordCount(), 1);
}

void TestOneRecF::reload_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");
    // The 0 is a filler, since no question is asked and no answer queued. Here 1 is «Ναί» and 2 is
    // «Όχι», the reverse of the deletion question.
    QTest::newRow("no changes") << false << 0 << u"Πρωτοδικείο Θεσσαλονίκης"_s;
    QTest::newRow("changes, Ναί") << true << 1 << u"Πρωτοδικείο Θεσσαλονίκης"_s;
    QTest::newRow("changes, Όχι") << true << 2 << u"Πρωτοδικείο Θεσσαλονίκηςx"_s;
}

void TestOneRecF::reload()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    TOneRecTestCard *card = openCard(*m_demo, 10);
    if (changed) {
        QVERIFY(card->EnterEditMode());
        // Puts the cursor at the end, so the typed letter gives «Θεσσαλονίκηςx», as the last row
        // expects.
        card->NameEd->end(false);
        QTest::keyClick(card->NameEd, Qt::Key_X);
        QVERIFY(card->is_changed);
        m_messages->queueAnswer(answer);
    }
    // Drops the requests for opening and locking, leaving those of the reload itself.
    m_proxy->clear();
    card->DoRefreshL->trigger();
    QCOMPARE(m_messages->count(), changed ? 1 : 0);
    if (changed) {
        QCOMPARE(m_messages->last().text,
                 u"Πιθανώς έχετε προβεί σε αλλαγές της κάρτας.\rΑν την ενημερώσετε εκ νέου απο τη βάση οι αλλαγές θα χαθούν!\rΘέλετε την ανανέωση;"_s);
        QCOMPARE(m_messages->last().buttons, (QStringList{u"&Ναί"_s, u"^Όχ&ι"_s}));
        QCOMPARE(m_messages->last().escButton, 2);
    }
    QCOMPARE(card->NameEd->text(), shown);
    // True for 0 (no question) and 1 (agreed). Only 2 keeps the typed text, sends nothing and
    // leaves is_changed set.
    const bool reread = answer != 2;
    QCOMPARE(m_proxy->requests().isEmpty(), !reread);
    QCOMPARE(card->is_changed, !reread);
}

void TestOneRecF::historyOfAStoredRecord()
{
    // Two different users and two different times, so a mix-up of the insert and update columns
    // would show in the text.
    m_office.execute(u"update T_MPL set MPL_USER_INS = ?, MPL_USER_UPD = ?, MPL_WHEN_INS = '2024-03-05 09:30:00', "
                     "MPL_WHEN_UPD = '2024-03-06 10:45:00' where MPL_ID = 11"_s,
                     {m_demo->user.User_id, m_giorgos->user.User_id});
    // Set before the history is asked for; with it 09:30:00 on 5 March 2024 appears as 05.03.2024
    // 09:30.
    Appl_Info->WhenFormat = u"dd.mm.yyyy hh:nn"_s;
    TOneRecTestCard *card = openCard(*m_demo, 11);
    card->DorecInfoL->trigger();
    QCOMPARE(m_messages->count(), 1);
    const TOxalMessageRequest &shown = m_messages->last();
    QVERIFY(shown.text.startsWith(u"ID Εγγραφής: 11<hr><br>Εισαγωγή <IND x:=\"120\">: <b>"_s));
    QVERIFY(shown.text.contains(u"05.03.2024 09:30</b>"_s));
    QVERIFY(shown.text.contains(u"Τελ.Μεταβολή (SQL)<IND x:=\"120\">: <b>"_s));
    QVERIFY(shown.text.contains(u"06.03.2024 10:45</b>"_s));
    // The update above does not fill this third time, and a missing value is shown as a dash.
    QVERIFY(shown.text.contains(u"Τελ.Μεταβ.(Εφαρμογή)<IND x:=\"120\">: <b>-</b>"_s));
    QCOMPARE(shown.kind, int(mkInformation));
    QCOMPARE(shown.buttons, QStringList{u"&ΟΚ"_s});
    QCOMPARE(shown.escButton, 0);
    QCOMPARE(card->FldWhenLUpd, u"MPL_WHEN_LUPD"_s);
}

void TestOneRecF::historyOfAnUnsavedRecord()
{
    TOneRecTestCard *card = openCard(*m_demo, TVell_OneRecF::NewRecordID);
    card->DorecInfoL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text,
             u"Η εγγραφή δεν έχει ακόμη καταχωρηθεί<br>ή έχει καταχωρηθεί αλλά δεν έχει ανανεωθεί απο την βάση!"_s);
    QCOMPARE(m_messages->last().kind, int(mkInformation));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
}

void TestOneRecF::favouritesAreEachUsersOwn()
{
    TOneRecTestCard *cardA = openCard(*m_demo, 12);
    TOneRecTestCard *cardB = openCard(*m_giorgos, 12);
    // By now the current data module is the second station's. Two users appear in the result only
    // if each card kept the station it was opened on. The repeated trigger must not add a third
    // row.
    cardA->DoSaveLoved->trigger();
    cardB->DoSaveLoved->trigger();
    cardA->DoSaveLoved->trigger();
    const TOxalTableImage rows = m_office.query(
        u"select LOV_USER from T_LOVEDRECS where LOV_TABLEID = ? and LOV_REC = 12 order by LOV_USER"_s, {OneRecPlacesTable});
    QCOMPARE(rows.rows.size(), 2);
    // The user ids are not fixed in the test, so the smaller and larger are compared in the order
    // of the query.
    QCOMPARE(rows.rows.at(0).at(0).toInt(), qMin(m_demo->user.User_id, m_giorgos->user.User_id));
    QCOMPARE(rows.rows.at(1).at(0).toInt(), qMax(m_demo->user.User_id, m_giorgos->user.User_id));
    m_proxy->clear();
    // A record id of 0 is turned away on the client, before any request; the count over LOV_REC <=
    // 0 confirms it in the table.
    cardA->SaveLovedRec(OneRecPlacesTable, 0);
    QCOMPARE(m_proxy->requests().size(), 0);
    QCOMPARE(m_office.query(u"select count(*) from T_LOVEDRECS where LOV_REC <= 0"_s).rows.at(0).at(0).toInt(), 0);
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(TestOneRecF)
#include "tst_OneRecF.moc"
