// Every long run of the communication windows, against a real server of the
// test office, the local SMTP sink and the item store: in the middle of the
// run the user presses its start command again and another command of the
// window, asks for the window again through its show route, tries to close
// it (and cancels), and where the run reads another window's data, closes
// that window. Nothing may be sent or written twice, no second run may
// start, and the window's commands must be back as they were.

#include <Oxal_BitBtn.h>
#include <Oxal_TableImage.h>
#include <Tavrion_LongRunProbe.h>
#include <Tavrion_SmtpSink.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <OutLookTools.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_EmailLib.h>
#include <Oxal_IniFiles.h>
#include <Oxal_ItemFolder.h>
#include <Oxal_ItemStore.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Vell_Diary2OL.h>
#include <Vell_EmailMassSend.h>
#include <Vell_Registry.h>
#include <Vell_SetupCommunication.h>
#include <Vell_Synal2OL.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Ids of the test's own rows. Persons take 986001 to 986008, so a range query over them runs from
// FirstPerson to FirstPerson + PersonsInSet - 1.
constexpr int FirstPerson = 986001;
constexpr int PersonsInSet = 8;
constexpr int PersonsSetID = 8861;
constexpr int OtherSetID = 8862;
// Actions take 986100 to 986105. The diary query reads every action from FirstAction up, so a
// further row with a higher id would add to the expected count.
constexpr int FirstAction = 986100;
constexpr int ActionsShown = 6;
constexpr int SourceWindowKind = 98601;
constexpr int TestMessages = 3;
constexpr int Yes = 2;
constexpr int Cancel = 1;
const QString TestAddress = u"dokimi@example.com"_s;

// The commands' states once the tool bars have laid out what was shown or
// hidden: a tool bar places its buttons when its pending layout runs.
TTestCommandStates laidOutStates(TOxalFormF *window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return TTestCommandStates(window);
}

// Flushes the same pending layouts as laidOutStates before comparing, so a button that is merely
// not laid out yet does not count as a changed command.
QStringList changedSince(const TTestCommandStates &before, TOxalFormF *window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return before.changedIn(window);
}

// Wide enough that every tool bar button shows, none in the overflow.
template <class Form>
Form *roomy(Form *window)
{
    // A null window passes straight through, so callers can open, widen and test for failure once.
    if (window)
        window->SetClientSize(1200, 620);
    return window;
}

// Counts plain files directly in the directory. A directory that does not exist gives 0, the same
// as an empty one.
int filesIn(const QString &directory, const QString &pattern)
{
    return int(QDir(directory).entryList({pattern}, QDir::Files).size());
}

// What one row drives: the window of the run, how the run starts, what else
// the user presses meanwhile, how the window is asked for again, and what
// the run produces.
struct TRunCase
{
    // A default-built case, with window and start null, is how the builders report a failed setup;
    // the test function rejects it before it drives anything.
    TOxalFormF *window = nullptr;
    int kind = 0;
    QAction *start = nullptr;
    std::function<void()> pressOther;
    std::function<void()> askAgain;
    // Called after the run has ended, and by the removal cases also during setup to count what the
    // first export wrote.
    std::function<int()> produced;
    // The window whose data the run reads, closed mid-run; none when the
    // run reads only its own.
    QPointer<TOxalFormF> source;
    // The answers to the questions the run asks before it starts.
    QList<int> answers;
};

} // namespace

// For each row, init gives a fresh sink, recorder and empty store, caseFor opens the window and
// describes the run, the test function drives it, and cleanup discards the windows. The office,
// the desk and the database rows are shared by all rows, so a row must leave them as it found
// them.
class TestLongRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aRunTakesNoSecondStartAndGivesTheWindowBack_data();
    void aRunTakesNoSecondStartAndGivesTheWindowBack();

private:
    // The three sending commands of the one mass e-mail window. Each serves as the start of one
    // case, with another sending command pressed against it.
    enum class TMassWay { Direct, Store, Test };
    TRunCase massEmail(TMassWay way);
    TRunCase diaryExport(bool closeList);
    TRunCase diaryRemoval();
    TRunCase contactsExport(bool closePersons);
    TRunCase contactsRemoval();
    TRunCase caseFor(const QString &run);

    TSepsSendEmailsF *openMassEmail();
    TDIATOF *openDiaryExport(bool inSourceWindow);
    TSYNTOF *openContactsExport(bool inSourceWindow);
    // A window that owns the data set, as a list window owns its query.
    TOxalFormF *sourceWindowOf(std::unique_ptr<TOxalDataSet> data);
    int storeFiles(int defaultFolder, const QString &pattern) const;
    void clearStore() const;

    // Declared before m_desk, which is built on it, so the office is destroyed after the desk.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TTestSmtpSink> m_sink;
    // Watches the diary's data set without owning it. The owner is the source window or this test
    // object, and the pointer turns null when that owner deletes the set.
    QPointer<TOxalDataSet> m_diaryActions;
    QString m_root;
};

// A failed check here ends the setup, and Qt Test then runs none of the rows.
void TestLongRuns::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupCommunication(*m_desk->info.Registry);
    TFiles_Info &files = *m_desk->info.FilesInfo;
    // The settings and report paths point into the desk's own directory, so what the windows write
    // through them stays with the test.
    files.IniFName = m_desk->dir.filePath(u"Appl/Tavrion.ini"_s);
    files.Appl_Path = m_desk->dir.filePath(u"Appl/"_s);
    files.Report_path = files.Appl_Path + u"Reports/"_s;
    QVERIFY(QDir().mkpath(files.Report_path));
    m_root = m_desk->dir.filePath(u"Outlook"_s);
    // The same path goes to the settings and into m_root. The counting and clearing below open the
    // store through m_root, so the two must stay equal.
    TOxalIniFile(files.Local_IniFName).WriteString(TOutlookConnect::SettingsSection, TOutlookConnect::RootKey, m_root);

    const QString person = u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_EMAIL) "
                           "values (?, 1, '+', ?, 'Δοκιμή', ?)"_s;
    const QString member = u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                           "values (0, ?, ?, 2, 1)"_s;
    // The first set gets all eight persons and the other only the first of them. A run that moved
    // over to the other set would therefore show as 1 result in place of 8.
    for (const int set : {PersonsSetID, OtherSetID})
        m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                         "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Εργασία', 2, ?, ?, 0, 0, 0)"_s,
                         {set, User_Info->User_id, User_Info->User_id});
    for (int n = 0; n < PersonsInSet; ++n) {
        m_office.execute(person, {FirstPerson + n, u"Πελάτης%1"_s.arg(n + 1), u"pelatis%1@example.gr"_s.arg(n + 1)});
        m_office.execute(member, {PersonsSetID, FirstPerson + n});
    }
    m_office.execute(member, {OtherSetID, FirstPerson});

    // The actions need an existing case to refer to, and the diary query joins on it. Without one
    // the setup stops here instead of reading a missing row.
    const auto cases = m_office.query(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 1);
    // Phone calls with a time: each becomes one appointment by the second rule.
    for (int n = 0; n < ActionsShown; ++n)
        m_office.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_DURATION, "
                         "EN_STATUS, EN_MEMO) values (?, 1007, ?, ?, ?, ?, 30, '-', 'Τηλεφώνημα')"_s,
                         {FirstAction + n, cases.at(0).at(0), m_desk->client.user.User_id,
                          QDateTime(QDate(2017, 3, 2 + n), {}), QDateTime(QDate(1899, 12, 30), QTime(10, 30))});
}

void TestLongRuns::cleanupTestCase()
{
    // Dropped here while the office it was built on is still there.
    m_desk.reset();
}

// Qt Test calls this before each data row, not just once for the test function.
void TestLongRuns::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_sink = std::make_unique<TTestSmtpSink>();
    QVERIFY2(m_sink->isRunning(), qPrintable(m_sink->error()));
    // Files left by an earlier row would be counted again: contacts export leaves 8, while the row
    // after it expects 0.
    clearStore();
}

void TestLongRuns::cleanup()
{
    // The windows that read go first and the source window last, so no export window outlives the
    // data set it was given.
    for (const int kind : {TSepsSendEmailsF::WindowKind, TDIATOF::WindowKind, TSYNTOF::WindowKind, SourceWindowKind})
        Test_DiscardWindowOfKind(kind);
    // Deletes the set only when openDiaryExport parented it to this object. A set that belongs to
    // a source window goes with that window.
    if (m_diaryActions && m_diaryActions->parent() == this)
        delete m_diaryActions;
    m_sink.reset();
    m_messages.reset();
}

int TestLongRuns::storeFiles(int defaultFolder, const QString &pattern) const
{
    // The temporary store lives until the end of the whole statement, so its folder is still valid
    // while the files are counted.
    return filesIn(TOxalItemStore(m_root).DefaultFolder(defaultFolder)->Directory(), pattern);
}

void TestLongRuns::clearStore() const
{
    // Covers the folders the cases count in, the calendar, 10 for contacts and 16 for unsent mail,
    // and the tasks folder as well. A case that counts in another folder must add it here.
    for (const int folder : {TDIATOF::CalendarFolder, TDIATOF::TasksFolder, 10, 16}) {
        const QString directory = TOxalItemStore(m_root).DefaultFolder(folder)->Directory();
        for (const QString &name : QDir(directory).entryList(QDir::Files))
            QFile::remove(directory + u'/' + name);
    }
}

// Takes over the data in both outcomes. On success the window becomes its parent and deletes it;
// on failure the unique_ptr deletes it on return, and a plain pointer the caller kept is then
// dangling.
TOxalFormF *TestLongRuns::sourceWindowOf(std::unique_ptr<TOxalDataSet> data)
{
    auto *window = TOxalFormF::CreateMDI<TOxalFormF>(SourceWindowKind, 0, true, false);
    if (window)
        data.release()->setParent(window);
    return window;
}

TSepsSendEmailsF *TestLongRuns::openMassEmail()
{
    // The job is written before the window is asked for, with the port of this row's sink, since
    // init makes a new sink each time.
    TOxalIniFile ini(m_desk->info.FilesInfo->IniFName);
    TOxalEmailInfo job;
    job.Host = u"127.0.0.1"_s;
    job.Port = m_sink->port();
    job.WeWantTLS = false;
    job.OurSendEmail = u"grafeio@example.com"_s;
    job.OurReplyEmail = u"grammateia@example.com"_s;
    job.SendEmailTest = TestAddress;
    job.WriteSettingsToIni(ini, TSepsSendEmailsF::JobSection, 0);
    m_desk->info.Registry->Routes.Communication.Vell_ShowMassEmail.Run(QString(), nullptr, PersonsSetID);
    auto *window = roomy(Test_ShownWindow<TSepsSendEmailsF>());
    if (!window)
        return nullptr;
    window->SubjectEd->setText(u"Ενημέρωση πελατών"_s);
    window->HTMLMemo->setPlainText(u"<p>Αγαπητέ πελάτη,</p>"_s);
    window->TextCB->SelectByObjAsInt(1, false);
    window->BlockCB->SelectByObjAsInt(1, false);
    return window;
}

TRunCase TestLongRuns::massEmail(TMassWay way)
{
    TSepsSendEmailsF *window = openMassEmail();
    if (!window)
        return {};
    TRunCase run;
    run.window = window;
    run.kind = TSepsSendEmailsF::WindowKind;
    // Asks with the other set, so the request differs from the job that is running.
    run.askAgain = [this] {
        m_desk->info.Registry->Routes.Communication.Vell_ShowMassEmail.Run(QString(), nullptr, OtherSetID);
    };
    // Copies the window and command pointers into the returned function, which is called long
    // after massEmail has returned.
    const auto press = [window](QAction *command) {
        return [window, command] { TTestLongRunProbe::pressCommand(window, command); };
    };
    switch (way) {
    case TMassWay::Direct:
        run.start = window->DoSendDirectL;
        run.pressOther = press(window->DoSend2OL);
        run.produced = [this] { return int(m_sink->waitForMessages(PersonsInSet).size()); };
        break;
    case TMassWay::Store:
        run.start = window->DoSend2OL;
        run.pressOther = press(window->DoSendDirectL);
        run.produced = [this] { return storeFiles(16, u"*.eml"_s); };
        break;
    case TMassWay::Test:
        // The answer is set up before the start, because the dialog appears only once the test
        // command is pressed. It picks the entry for 1 in the second input and enters 3 messages
        // in the third.
        TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [](TSimpleInputForm *dialog) {
            qobject_cast<TOxalComboBox *>(dialog->co[1].input)->SelectByObjAsInt(1, false);
            qobject_cast<TOxalNumEdit *>(dialog->co[2].input)->SetValue(TestMessages);
            QTest::mouseClick(dialog->OkB, Qt::LeftButton);
            return false;
        });
        run.start = window->DoTestL;
        run.pressOther = press(window->DoSendDirectL);
        run.produced = [this] { return int(m_sink->waitForMessages(TestMessages).size()); };
        break;
    }
    return run;
}

TDIATOF *TestLongRuns::openDiaryExport(bool inSourceWindow)
{
    // The joins are inner ones, so an action counts only if its category and its case both exist.
    // The two names are constants, which spares the test any party rows.
    std::unique_ptr<TOxalDataSet> actions = m_office.read(
        u"select EN_CATEG, ET_KODID, EN_DATE, EN_TIME, EN_DURATION, EN_MEMO, EN_USER, EN_DIKAST, EN_STATUS, "
        "ET_HASSTATUS, cast('Παπαδόπουλος' as varchar(80)) CUST_NAME, cast('Τράπεζα' as varchar(80)) ANTI_NAME, "
        "YP_ARC1, YP_THEMA from T_ENERG join T_ENTYPES on EN_CATEG = ET_ID join T_YPOTHES on EN_YPOTH = YP_ID "
        "where EN_ID >= %1 order by EN_ID"_s.arg(FirstAction));
    // Taken before the move below, after which actions is empty.
    m_diaryActions = actions.get();
    TOxalFormF *list = inSourceWindow ? sourceWindowOf(std::move(actions)) : nullptr;
    // With no list window the test object becomes the parent, which is also the mark by which
    // cleanup knows it has to delete the set.
    if (!inSourceWindow)
        actions.release()->setParent(this);
    m_desk->info.Registry->Routes.Communication.Vell_ShowDiaryToOutlook.Run(u"=> MsOutlook"_s, list,
                                                                           m_diaryActions.data());
    auto *window = roomy(Test_ShownWindow<TDIATOF>());
    if (!window)
        return nullptr;
    // Connecting belongs to the setup, so the command states noted later are those of a connected
    // window.
    window->ConnectToL->trigger();
    window->Apply_Current_Diakrisi(2, true);
    return window;
}

TRunCase TestLongRuns::diaryExport(bool closeList)
{
    TDIATOF *window = openDiaryExport(closeList);
    if (!window)
        return {};
    TRunCase run;
    run.window = window;
    run.kind = TDIATOF::WindowKind;
    run.start = window->SendSynToOL;
    // openDiaryExport returns only the export window, so the list window is found as the parent of
    // the data set.
    run.source = closeList ? qobject_cast<TOxalFormF *>(m_diaryActions->parent()) : nullptr;
    run.pressOther = [window] {
        TTestLongRunProbe::pressCommand(window, window->DelPrevL);
        TTestLongRunProbe::pressButton(window->DefDiaryB);
        TTestLongRunProbe::pressButton(window->DefTaskB);
    };
    // Reads m_diaryActions when it is called, not now, so the set must still exist at that moment.
    run.askAgain = [this] {
        m_desk->info.Registry->Routes.Communication.Vell_ShowDiaryToOutlook.Run(u"=> MsOutlook"_s, nullptr,
                                                                               m_diaryActions.data());
    };
    run.produced = [this] { return storeFiles(TDIATOF::CalendarFolder, u"*.ics"_s); };
    // No removal of earlier exports: the export itself is the run under test.
    run.answers = {Cancel};
    return run;
}

// Exports first so that there is something to remove, then turns the same case into a removal. The
// count of calendar files carries over, and now has to reach 0.
TRunCase TestLongRuns::diaryRemoval()
{
    TRunCase run = diaryExport(false);
    auto *window = qobject_cast<TDIATOF *>(run.window);
    if (!window)
        return {};
    // Answers the question about earlier exports, as the answers of diaryExport do for a driven
    // run.
    m_messages->queueAnswer(Cancel);
    window->SendSynToOL->trigger();
    // Counted as soon as trigger returns, so the export must be complete by then. Without this
    // check a removal from an empty store would also end at 0 and prove nothing.
    if (run.produced() != ActionsShown)
        return {};
    run.start = window->DelPrevL;
    run.pressOther = [window] {
        TTestLongRunProbe::pressCommand(window, window->SendSynToOL);
        TTestLongRunProbe::pressButton(window->DefDiaryB);
    };
    run.answers = {Yes};
    return run;
}

TSYNTOF *TestLongRuns::openContactsExport(bool inSourceWindow)
{
    if (inSourceWindow) {
        std::unique_ptr<TOxalDataSet> persons = m_office.read(
            u"select SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_TAYT from T_SYNALL "
            "where SY_ID between %1 and %2 order by SY_ID"_s.arg(FirstPerson).arg(FirstPerson + PersonsInSet - 1));
        // Kept before the move, and used only after sourceWindowOf has succeeded, since on failure
        // the set is already deleted.
        TOxalDataSet *query = persons.get();
        if (!sourceWindowOf(std::move(persons)))
            return nullptr;
        m_desk->info.Registry->Routes.Communication.Vell_ShowPersonsToOutlookQ.Run(QString(), QString(), query);
    } else {
        // This way hands over only the id of the set, so there is no outside window to close
        // during the run.
        m_desk->info.Registry->Routes.Communication.Vell_ShowPersonsToOutlook.Run(QString(), nullptr, PersonsSetID);
    }
    auto *window = roomy(Test_ShownWindow<TSYNTOF>());
    if (!window)
        return nullptr;
    window->Memo1->setPlainText(u"SY_LNAME,LASTNAME,COMPANYNAME"_s);
    window->ConnectToL->trigger();
    return window;
}

TRunCase TestLongRuns::contactsExport(bool closePersons)
{
    TSYNTOF *window = openContactsExport(closePersons);
    if (!window)
        return {};
    TRunCase run;
    run.window = window;
    run.kind = TSYNTOF::WindowKind;
    run.start = window->SendSynToOL;
    // The list query's owner is reached through Q1. If the parent is no form the cast gives null,
    // and the test then adds no closing step.
    run.source = closePersons ? qobject_cast<TOxalFormF *>(window->Q1->parent()) : nullptr;
    run.pressOther = [window] {
        TTestLongRunProbe::pressCommand(window, window->DoDelprevL);
        TTestLongRunProbe::pressButton(window->DoDefContactsL);
    };
    run.askAgain = [this] {
        m_desk->info.Registry->Routes.Communication.Vell_ShowPersonsToOutlook.Run(QString(), nullptr, OtherSetID);
    };
    run.produced = [this] { return storeFiles(10, u"*.vcf"_s); };
    return run;
}

TRunCase TestLongRuns::contactsRemoval()
{
    TRunCase run = contactsExport(false);
    auto *window = qobject_cast<TSYNTOF *>(run.window);
    if (!window)
        return {};
    // Triggered without a queued answer, unlike the diary, just as contactsExport lists no answers
    // for its run.
    window->SendSynToOL->trigger();
    // The eight contacts must be there before the removal, or the expected 0 would say nothing.
    if (run.produced() != PersonsInSet)
        return {};
    run.start = window->DoDelprevL;
    run.pressOther = [window] { TTestLongRunProbe::pressCommand(window, window->SendSynToOL); };
    run.answers = {Yes};
    return run;
}

// Opens the window as well as describing the run, so it must be called after init. An unknown name
// gives the empty case, which fails the row.
TRunCase TestLongRuns::caseFor(const QString &run)
{
    if (run == u"mass direct")
        return massEmail(TMassWay::Direct);
    if (run == u"mass store")
        return massEmail(TMassWay::Store);
    if (run == u"mass test")
        return massEmail(TMassWay::Test);
    if (run == u"diary export")
        return diaryExport(false);
    if (run == u"diary export, list closed")
        return diaryExport(true);
    if (run == u"diary removal")
        return diaryRemoval();
    if (run == u"contacts export")
        return contactsExport(false);
    if (run == u"contacts export, persons closed")
        return contactsExport(true);
    if (run == u"contacts removal")
        return contactsRemoval();
    return {};
}

// Qt Test calls this before init, when there is no sink or window for the rows, so they carry only
// a name. Each name must match one in caseFor exactly.
void TestLongRuns::aRunTakesNoSecondStartAndGivesTheWindowBack_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("produced");
    QTest::newRow("mass e-mail sent directly: one message a person") << u"mass direct"_s << PersonsInSet;
    QTest::newRow("mass e-mail into the store: one unsent file a person") << u"mass store"_s << PersonsInSet;
    QTest::newRow("mass e-mail test run: the test messages once") << u"mass test"_s << TestMessages;
    QTest::newRow("diary export: one appointment an action") << u"diary export"_s << ActionsShown;
    // The run ends at its next step, before it reads the gone list's actions.
    QTest::newRow("diary export, its list closed: nothing read after") << u"diary export, list closed"_s << 0;
    QTest::newRow("diary removal: nothing left, nothing written anew") << u"diary removal"_s << 0;
    QTest::newRow("contacts export: one contact a person") << u"contacts export"_s << PersonsInSet;
    QTest::newRow("contacts export, the persons window closed: nothing read after")
        << u"contacts export, persons closed"_s << 0;
    QTest::newRow("contacts removal: nothing left, nothing written anew") << u"contacts removal"_s << 0;
}

void TestLongRuns::aRunTakesNoSecondStartAndGivesTheWindowBack()
{
    QFETCH(QString, run);
    QFETCH(int, produced);
    const TRunCase driven = caseFor(run);
    QVERIFY(driven.window && driven.start);
    // A guarded pointer, so that a window deleted during the run shows as null at the check below
    // instead of being used.
    QPointer<TOxalFormF> window = driven.window;
    // Taken after the setup and before the start, so it holds the idle commands the run has to
    // give back.
    const TTestCommandStates before = laidOutStates(window);
    // Drops what the setup left in the recorder before this run's own answers are queued.
    m_messages->clear();
    for (const int answer : driven.answers)
        m_messages->queueAnswer(answer);
    // The steps refer to window and driven by reference. Both are declared before the probe, so
    // they outlive it.
    QList<TTestLongRunProbe::Poke> pokes{
        {u"start again"_s, [&] { TTestLongRunProbe::pressCommand(window, driven.start); }},
        {u"another command"_s, driven.pressOther},
        {u"asked for again"_s, driven.askAgain},
        {u"close cancelled"_s, [&] {
             // Queued right before the close that asks, so that a question at the start of the run
             // cannot take this answer.
             m_messages->queueAnswer(Cancel);
             window->CloseWindow();
         }},
    };
    // Added last, because in the diary case asking again still passes the set that dies with this
    // window. The step holds its own copy of the guarded pointer.
    if (driven.source)
        pokes.append({u"source closed"_s, [source = driven.source] { source->CloseWindow(); }});
    // Set up before the start, so it is already watching when the run begins.
    TTestLongRunProbe probe(window, pokes);

    TTestLongRunProbe::pressCommand(window, driven.start);
    // Proves that a run was really met. Otherwise the later checks could pass on a run that never
    // started. This wait and the next give up after Qt Test's default of five seconds.
    QTRY_VERIFY(probe.foundRunning());
    QTRY_VERIFY(!TOxalLongRun::AnyRunning());

    // Every step must have been carried out; a run that ended too early for some of them fails
    // here.
    QCOMPARE(probe.done.size(), pokes.size());
    QVERIFY2(window, "the window went away");
    // Asking again must have left this very window registered under its kind, not a new one in its
    // place.
    QCOMPARE(Find_WindowForm(driven.kind, 0), window.data());
    QCOMPARE(driven.produced(), produced);
    const QStringList changed = changedSince(before, window);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u"; "_s)));
    // Closing may delete the window only later from the event loop, so its end is waited for
    // rather than checked at once.
    if (driven.source)
        QTRY_VERIFY(!driven.source);
}

// The class is declared in this source file, so the moc output has to be included below for its
// signals and slots code to be compiled.
QTEST_MAIN(TestLongRuns)
#include "tst_LongRuns.moc"
