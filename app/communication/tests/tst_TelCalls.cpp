/*
 * Qt Test program that drives the call history window and the call lookup window as the
 * application would, mostly through the registry's routes, and checks what their datasets, labels
 * and status bars show. It seeds two phones of one person and four calls once, before the desk
 * opens, and the tests share these rows, so the expected counts hold only while no test adds
 * phones or calls to that person. Windows, recorded messages and recorded person cards are renewed
 * around each test, but changes written to the database stay for the tests that follow.
 */
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_TableImage.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestWindows.h>
#include <Vell_CustCaseTelInfo.h>
#include <Vell_FormF.h>
#include <Vell_SetupCommunication.h>
#include <Vell_SingleTelHist.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The call history of one phone record and the lookup of calls by number,
// person and case, over call rows the tests write to a real server of the
// test office.

class TestTelCalls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the first two slots once around the whole run and init and cleanup around each
    // test, including each row of a data-driven one. The tests run in the order declared here.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void historyShowsTheCallsInTimeOrder();
    void historyTakesOnlyTheAnsweredMark();
    void historyRouteShowsItModally();
    void historyReadsAsText();
    void lookupByNumber_data();
    void lookupByNumber();
    void lookupByPerson();
    void lookupOfACaseWithoutOpponents();
    void reopeningKeepsTheOtherKeys();
    void typedKeyPicksItsMode();
    void masterDetailShowsTheCallsOfTheCurrentPhone();
    void personCardOfTheCall();

private:
    // A person of 0 stands for m_person, so m_person must be set before the default is used.
    int addPhone(const QString &number, int person = 0);
    void addCall(int phone, const QString &when, int history);
    TCustCaseTelInfoF *lookup(int mode, const QString &key);

    // Declared before m_desk, which is built on it, so that it is destroyed after it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // The first argument of each recorded call to the person card route, in call order. init()
    // empties it.
    QList<int> m_cardsOpened;
    int m_person = 0;
    int m_phone = 0;
    int m_otherPhone = 0;
};

void TestTelCalls::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // Takes a person who has no phone yet. The look-ups by person expect exactly the two phones
    // and four calls added below, and rows already there would upset those counts.
    m_person = m_office.query(u"select first 1 SY_ID from T_SYNALL where SY_ID > 0 and not exists (select 1 from "
                              "T_COLL_TELS where CTE_SYNALL = SY_ID) order by SY_ID"_s)
                   .rows.at(0).at(0).toInt();
    m_phone = addPhone(u"2103456001"_s);
    m_otherPhone = addPhone(u"2103456002"_s);
    // The three calls of m_phone go in out of time order (2, 1, 3 March), so a window that merely
    // kept the order of insertion would fail the history test.
    addCall(m_phone, u"2026-03-02 10:00:00"_s, 0x4030);
    addCall(m_phone, u"2026-03-01 09:00:00"_s, 0x4060);
    addCall(m_phone, u"2026-03-03 11:00:00"_s, 0x102);
    addCall(m_otherPhone, u"2026-03-04 12:00:00"_s, 0x10);
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600; // the product's, which sees every column
    Vell_SetupCommunication(*m_desk->info.Registry);
    // Recording this route lets a test see which person's card was asked for, by the id passed as
    // first argument.
    Tavrion_RecordRoutes({&m_desk->info.Registry->Routes.Persons.Vell_OpenPersonCard},
                         [this](const QString &, const QVariantList &args) { m_cardsOpened.append(args.at(0).toInt()); });
}

void TestTelCalls::cleanupTestCase()
{
    m_desk.reset();
}

void TestTelCalls::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // A new recorder for each test, so that a message count of 0 or 1 speaks of that test alone.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_cardsOpened.clear();
}

void TestTelCalls::cleanup()
{
    // A call history is keyed by its phone: every one a test opened goes.
    Test_DiscardWindowsOfKinds({TATelHistF::WindowKind, TCustCaseTelInfoF::WindowKind});
    m_messages.reset();
}

// Inserts the phone with an id from the generator and reads it back as the highest id with that
// number. Should a number be added twice, the newer row is the one returned, as long as the
// generator counts upwards.
int TestTelCalls::addPhone(const QString &number, int person)
{
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL) values (gen_id(GEN_CTE_ID, 1), ?, ?)"_s,
                     {person ? person : m_person, number});
    return m_office.query(u"select max(CTE_ID) from T_COLL_TELS where CTE_TEL = ?"_s, {number}).rows.at(0).at(0).toInt();
}

// Stores a call marked unanswered ('-') with direction 2. The time comes as text and is cast on
// the server, and history is a bit mask that the windows turn into words, for example 0x102 into
// "Εισερχόμενη, Σύνδεση".
void TestTelCalls::addCall(int phone, const QString &when, int history)
{
    m_office.execute(u"insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_REPLIED, TCD_INOUT, TCD_HISTORY) "
                     "values (gen_id(GEN_TCD_ID, 1), ?, cast(? as timestamp), '-', 2, ?)"_s,
                     {phone, when, history});
}

// Runs the look-up route and returns the window it left shown. The key is always text and mode
// decides how it is read: as a phone number, a person's id or a case id. Callers check the result
// for null before using it.
TCustCaseTelInfoF *TestTelCalls::lookup(int mode, const QString &key)
{
    m_desk->info.Registry->Routes.Communication.Vell_ShowCustCaseTelInfo.Run(u"Κλήσεις"_s, mode, key);
    return Test_ShownWindow<TCustCaseTelInfoF>();
}

void TestTelCalls::historyShowsTheCallsInTimeOrder()
{
    auto *window = TOxalFormF::CreateSDI<TATelHistF>(TATelHistF::WindowKind, m_phone, true);
    QVERIFY(window);
    window->ShowCalls(m_phone, m_person, u"2103456001"_s, u"Παπαδόπουλος Γιώργος"_s);
    TOxalKbmClientQuery &calls = *window->CallsQ;
    QCOMPARE(calls.recordCount(), 3);
    QList<int> states;
    for (calls.first(); !calls.eof(); calls.next())
        states << calls.fieldByName(u"TCD_HISTORY"_s).asInteger();
    // By time the masks come as 0x4060 (1 March), 0x4030 (2 March) and 0x102 (3 March), while they
    // were inserted as 0x4030, 0x4060, 0x102.
    QCOMPARE(states, (QList<int>{0x4060, 0x4030, 0x102}));
    // Puts the cursor on the newest call, whose mask 0x102 gives the status text expected next.
    calls.last();
    QCOMPARE(window->SB->currentMessage(), u"Εισερχόμενη, Σύνδεση"_s);
    QCOMPARE(window->SB->toolTip(), u"Εισερχόμενη, Σύνδεση"_s);
    QVERIFY(window->InfoHTM->text().contains(u"Καλούμενος: ( %1 )  Παπαδόπουλος Γιώργος"_s.arg(m_person)));
    QVERIFY(!window->View1->columnByFieldName(u"TCD_TEL"_s));
    QVERIFY(!window->View1->columnByFieldName(u"TCD_ID"_s));
}

void TestTelCalls::historyTakesOnlyTheAnsweredMark()
{
    auto *window = TOxalFormF::CreateSDI<TATelHistF>(TATelHistF::WindowKind, m_otherPhone, true);
    QVERIFY(window);
    // With person 0 and an empty name the heading holds the phone number alone, without the part
    // about the person called.
    window->ShowCalls(m_otherPhone, 0, u"2103456002"_s, QString());
    QCOMPARE(window->InfoHTM->text(), u" Τηλέφωνο: <b>2103456002</b>"_s);
    for (int i = 0; i < window->View1->columnCount(); ++i) {
        const TOxalGridColumn *column = window->View1->column(i);
        const bool replied = column->fieldName.compare(u"TCD_REPLIED"_s, Qt::CaseInsensitive) == 0;
        // The answered mark must be both editable and focusable, and every other column neither.
        QVERIFY2(column->editing == replied && column->focusing == replied, qPrintable(column->fieldName));
    }
    // isHidden() looks at the button's own state. isVisible() would also be false whenever a
    // parent is not on screen, so it could not tell the two cases apart.
    QVERIFY(window->SaveB->isHidden());
    TOxalKbmClientQuery &calls = *window->CallsQ;
    calls.edit();
    calls.fieldByName(u"TCD_REPLIED"_s).setString(u"+"_s);
    // Posting changes the window's dataset and brings up the save button. The click on it is what
    // the last check depends on, since that check reads the row back from the server through
    // m_office.
    QVERIFY(calls.post());
    QVERIFY(!window->SaveB->isHidden());
    window->SaveB->click();
    QVERIFY(window->SaveB->isHidden());
    QCOMPARE(m_office.query(u"select TCD_REPLIED from T_COLL_TELCALLS_DONE where TCD_TEL = ?"_s, {m_otherPhone})
                 .rows.at(0).at(0).toString(),
             u"+"_s);
}

void TestTelCalls::historyRouteShowsItModally()
{
    bool modal = false;
    QString caption;
    // Starts with a dummy entry, so the final comparison with an empty list fails if the timer
    // never finds the window.
    QStringList raw{u"not shown"_s};
    // The route does not return while its modal window is open, so the inspection is queued first
    // and runs inside the window's own event loop. It has to close the window, or Run() would go
    // on waiting. The results go into locals that are checked afterwards, because a failing
    // QVERIFY in the lambda would leave only the lambda.
    QTimer::singleShot(0, this, [&] {
        if (auto *window = qobject_cast<TATelHistF *>(Find_WindowForm(TATelHistF::WindowKind, m_phone))) {
            modal = window->isModal();
            caption = window->BasCaption();
            raw = Test_RawColumnHeadings(*window->View1);
            window->CloseWindow();
        }
    });
    m_desk->info.Registry->Routes.Communication.Vell_ShowTelHistory.Run(u"Ιστορικό"_s, m_phone, m_person,
                                                                        u"2103456001"_s, u"Π"_s);
    QVERIFY(modal);
    QCOMPARE(caption, u"Ιστορικό Κλήσεων"_s);
    QCOMPARE(raw, QStringList());
}

// A call made by a handler reads as a user reads it: its length in minutes
// and seconds, the handler's name, the kind and the direction in words, the
// headings in Greek and the states of the call in Greek.
void TestTelCalls::historyReadsAsText()
{
    // Another person's phone: the lookups of the other tests keep their rows.
    const int other = m_office.query(u"select max(SY_ID) from T_SYNALL where SY_ID > ?"_s, {m_person}).rows.at(0).at(0).toInt();
    // The person given must not be 0, which addPhone() would take as m_person.
    const int phone = addPhone(u"6944123456"_s, other);
    const QList<QVariant> handler =
        m_office.query(u"select first 1 USR_ID, USR_NAME from T_USERS where USR_ID > 1 order by USR_ID"_s).rows.at(0);
    // Durations are stored as fractions of a day: 95 seconds are 95/86400 and should read 01:35,
    // and 25 seconds should read 00:25. The mask adds up to 0x4130, one bit for each of the four
    // state words expected at the end.
    m_office.execute(u"insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, "
                     "TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN, TCD_HISTORY) values (gen_id(GEN_TCD_ID, 1), ?, "
                     "timestamp '2026-03-05 10:00:00', ?, '+', ?, 2, 2, ?, ?)"_s,
                     {phone, handler.at(0), 95.0 / 86400, 25.0 / 86400, 0x10 | 0x20 | 0x100 | 0x4000});
    QHash<QString, QString> shown;
    QStringList headings;
    QString state;
    // Queued before the route runs, as its modal window blocks this function until the lambda
    // closes it.
    QTimer::singleShot(0, this, [&] {
        auto *window = qobject_cast<TATelHistF *>(Find_WindowForm(TATelHistF::WindowKind, phone));
        if (!window)
            return;
        TOxalGridDBTableView &view = *window->View1;
        TOxalGridModel &model = *view.gridModel();
        for (int column = 0; column < view.columnCount(); ++column) {
            // Translates a grid column to its column in the model; a negative result means it has
            // none there, and the column is skipped.
            const int at = model.modelColumn(column);
            if (at < 0)
                continue;
            const QString field = view.column(column)->fieldName.toUpper();
            // Row 0 is the only call of this new phone. The field names are put in upper case so
            // that the checks below find them however the dataset spells them.
            shown[field] = model.index(0, at).data(Qt::DisplayRole).toString();
            headings << model.headerData(at, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        state = window->SB->currentMessage();
        window->CloseWindow();
    });
    m_desk->info.Registry->Routes.Communication.Vell_ShowTelHistory.Run(u"Ιστορικό"_s, phone, m_person, u"6944123456"_s,
                                                                        u"Π"_s);
    // An empty map means that the lambda returned early without finding the window, which would
    // otherwise show up as a row of puzzling text mismatches.
    QVERIFY2(!shown.isEmpty(), "the history did not open");
    QCOMPARE(shown.value(u"TCD_DURATION"_s), u"01:35"_s);
    QCOMPARE(shown.value(u"TCD_DURATION_CONN"_s), u"00:25"_s);
    QCOMPARE(shown.value(u"TCD_USER"_s), handler.at(1).toString());
    QCOMPARE(shown.value(u"TCD_CALL_KIND"_s), Vell_TelCallKindText(2));
    QCOMPARE(shown.value(u"TCD_INOUT"_s), u"Εξερχόμενο"_s);
    QVERIFY2(!headings.contains(u"ResultCode"_s), qPrintable(headings.join(u", "_s)));
    QCOMPARE(state, u"Κλήση, Κουδούνισμα, Σύνδεση, Τερματισμός"_s);
}

void TestTelCalls::lookupByNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("phones");
    QTest::addColumn<int>("calls");
    // A count of -1 marks a key that the window must refuse. The star counts as a character:
    // "21034*" has six and is refused, while "210345*" has seven and is accepted.
    QTest::newRow("six characters") << u"21034*"_s << -1 << -1;
    // Both seeded numbers start with 210345, so the calls add up to 3 + 1 = 4.
    QTest::newRow("the start of two numbers") << u"210345*"_s << 2 << 4;
    QTest::newRow("one number") << u"2103456001"_s << 1 << 3;
    // The quote must neither break the search nor count as part of the number: the result is the
    // same as for 2103456001.
    QTest::newRow("a quote inside") << u"21'03456001"_s << 1 << 3;
}

void TestTelCalls::lookupByNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, phones);
    QFETCH(int, calls);
    TCustCaseTelInfoF *window = lookup(TCustCaseTelInfoF::ByNumber, typed);
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Σχετιζόμενες Κλήσεις (με Καταγραφή στη Βάση)"_s);
    QVERIFY(window->ByTelOn->isChecked());
    // A refused key gives exactly one message and leaves the phone query unopened, so there are no
    // records to count and the test ends here.
    if (phones < 0) {
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->last().text, u"Πολύ Λίγα Ψηφία"_s);
        QVERIFY(!window->PhoneQ->isActive());
        return;
    }
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(window->PhoneQ->recordCount(), phones);
    QCOMPARE(window->CallQ->recordCount(), calls);
    QVERIFY(window->View2->columnByFieldName(u"# Κλήσεων(incl.Transfer)"_s));
    QVERIFY(!window->View2->columnByFieldName(u"CTE_SYNALL"_s));
    // the last call has the focus
    QCOMPARE(window->CallQ->fieldByName(u"TCD_WHEN"_s).asDateTime().date(), QDate(2026, 3, phones == 2 ? 4 : 3));
}

void TestTelCalls::lookupByPerson()
{
    TCustCaseTelInfoF *window = lookup(TCustCaseTelInfoF::ByPerson, QString::number(m_person));
    QVERIFY(window);
    QVERIFY(window->BypersonOn->isChecked());
    QCOMPARE(qRound(window->PersonKeyEd->Value()), m_person);
    QCOMPARE(window->PhoneQ->recordCount(), 2);
    QCOMPARE(window->CallQ->recordCount(), 4);
    // The caption depends on the mode: here the first grid is said to select by phone, in a
    // look-up by case by person.
    QCOMPARE(window->MasterDetOn->text(), u"Εμφάνιση στο 2ο Grid μόνο των κλήσεων του εκάστοτε επιλεγμένου Τηλ στο 1ο"_s);
    // Both grids head their columns in Greek, none by its database name.
    QCOMPARE(Test_RawColumnHeadings(*window->View1) + Test_RawColumnHeadings(*window->View2), QStringList());
}

void TestTelCalls::lookupOfACaseWithoutOpponents()
{
    const auto cases = m_office.query(u"select first 1 YP_ID, YP_THEMA from T_YPOTHES where YP_ANTI is not null order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 1);
    const int caseId = cases.at(0).at(0).toInt();
    // Removes the case's links of kind 2, so that the look-up has no phones to find. The deletion
    // stays in the database for the rest of the run.
    m_office.execute(u"delete from T_CROSSYP where CRY_YP = ? and CRY_KIND = 2"_s, {caseId});
    TCustCaseTelInfoF *window = lookup(TCustCaseTelInfoF::ByCase, QString::number(caseId));
    QVERIFY(window);
    QVERIFY(window->ByCaseOn->isChecked());
    QCOMPARE(window->PhoneQ->recordCount(), 0);
    QCOMPARE(window->CallQ->recordCount(), 0);
    // Even with both grids empty the window must still describe the case, beginning with its id
    // and subject.
    QVERIFY2(window->InfoHTML->text().startsWith(u"(%1) Θέμα: "_s.arg(caseId)), qPrintable(window->InfoHTML->text()));
    QVERIFY(window->InfoHTML->text().contains(u"<br>Ημερ.Έναρξης:"_s));
    QCOMPARE(window->MasterDetOn->text(), u"Εμφάνιση στο 2ο Grid μόνο των κλήσεων του εκάστοτε επιλεγμένου Ατόμου στο 1ο"_s);
}

// After a look-up by person the collector types a number and presses
// "Αναζήτηση": the look-up is by that number.
void TestTelCalls::typedKeyPicksItsMode()
{
    TCustCaseTelInfoF *window = lookup(TCustCaseTelInfoF::ByPerson, QString::number(m_person));
    QVERIFY(window);
    QCOMPARE(window->PhoneQ->recordCount(), 2);
    window->TelKeyEd->clear();
    window->TelKeyEd->setFocus();
    QTest::keyClicks(window->TelKeyEd, u"2103456002"_s);
    // Typing alone moves the tick to the number mode; the search itself has not run yet.
    QVERIFY(window->ByTelOn->isChecked());
    auto *tools = window->findChild<QToolBar *>();
    QVERIFY(tools);
    // Clicks the real toolbar button instead of triggering the action, so the test also proves
    // that the button is there and visible. widgetForAction() gives null for an action that is not
    // on the toolbar.
    QWidget *find = tools->widgetForAction(window->DoFindL);
    QVERIFY(find && find->isVisible());
    QTest::mouseClick(find, Qt::LeftButton);
    // Waits up to a minute with events running for the search to take over the new mode; only then
    // are the record counts worth reading.
    QTRY_COMPARE_WITH_TIMEOUT(window->Current_Mode, int(TCustCaseTelInfoF::ByNumber), 60000);
    QCOMPARE(window->PhoneQ->recordCount(), 1);
    QCOMPARE(window->PhoneQ->fieldByName(u"CTE_ID"_s).asInteger(), m_otherPhone);
    QCOMPARE(window->CallQ->recordCount(), 1);
}

void TestTelCalls::reopeningKeepsTheOtherKeys()
{
    TCustCaseTelInfoF *first = lookup(TCustCaseTelInfoF::ByPerson, QString::number(m_person));
    QVERIFY(first);
    TCustCaseTelInfoF *second = lookup(TCustCaseTelInfoF::ByNumber, u"2103456002"_s);
    // The second look-up must reuse the open window. That is why the person's key from the first
    // is still in its edit below.
    QCOMPARE(second, first);
    QCOMPARE(qRound(second->PersonKeyEd->Value()), m_person);
    QCOMPARE(second->TelKeyEd->text(), u"2103456002"_s);
    QCOMPARE(second->CallQ->recordCount(), 1);
    // Typing in a key edit ticks its mode.
    lookup(TCustCaseTelInfoF::ByPerson, QString::number(m_person));
    // The look-up by person just before has moved the mode away from the number, so the tick
    // checked next can only come from this keystroke.
    QTest::keyClicks(second->TelKeyEd, u"9"_s);
    QVERIFY(second->ByTelOn->isChecked());
}

void TestTelCalls::masterDetailShowsTheCallsOfTheCurrentPhone()
{
    TCustCaseTelInfoF *window = lookup(TCustCaseTelInfoF::ByPerson, QString::number(m_person));
    QVERIFY(window);
    // From here the call grid follows the current phone: 3 calls for m_phone, 1 for m_otherPhone,
    // and all 4 again once the box is cleared.
    window->MasterDetOn->setChecked(true);
    QVERIFY(window->PhoneQ->locate(u"CTE_ID"_s, m_phone));
    QCOMPARE(window->CallQ->recordCount(), 3);
    // The status bar follows too. The text is that of mask 0x102, the newest call of m_phone, and
    // after the move to the other phone that of its only call, 0x10.
    QCOMPARE(window->SB->currentMessage(), u"Εισερχόμενη, Σύνδεση"_s);
    QVERIFY(window->PhoneQ->locate(u"CTE_ID"_s, m_otherPhone));
    QCOMPARE(window->CallQ->recordCount(), 1);
    QCOMPARE(window->SB->currentMessage(), u"Κλήση"_s);
    window->MasterDetOn->setChecked(false);
    QCOMPARE(window->CallQ->recordCount(), 4);
}

void TestTelCalls::personCardOfTheCall()
{
    TCustCaseTelInfoF *window = lookup(TCustCaseTelInfoF::ByNumber, u"2103456001"_s);
    QVERIFY(window);
    window->GotoPersonL->trigger();
    // Exactly one card is asked for, by the id of the phone's owner and not by that of the phone
    // or the call.
    QCOMPARE(m_cardsOpened, QList<int>{m_person});
}

// Since the class is declared in a .cpp file, its moc output has to be included after it, or the
// Q_OBJECT parts would be undefined at link time.
QTEST_MAIN(TestTelCalls)
#include "tst_TelCalls.moc"
