// The mass e-mail window on the offscreen platform, against a real server of
// the test office and the local SMTP sink: groups and single messages over a
// record set of persons, the test run, plain text, refused receivers and
// failures on the notes page, the stop button, unsent messages in the item
// store, re-opening over another set, and the settings saved through the
// dialog and on closing. What arrives is read by Python's email package.

#include <Tavrion_MailRead.h>
#include <Tavrion_SmtpSink.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OutLookTools.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_EmailLib.h>
#include <Oxal_EmailPreview.h>
#include <Oxal_EmailSettings.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_IniFiles.h>
#include <Oxal_ItemStore.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Tavrion_WindowDriver.h>
#include <Vell_EmailMassSend.h>
#include <Vell_ItemMarker.h>
#include <Vell_Registry.h>
#include <Vell_SetupCommunication.h>

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The numbers hang together: persons with an address get the IDs 971001 to 971040, the two without
// one get 970999 and 971000, and the one set aside gets 971101. More than 100 persons with an
// address would run into that last ID.
constexpr int MassSetID = 8751;
constexpr int MassSmallSetID = 8752;
constexpr int MassFirstPerson = 971001;
constexpr int MassPersonsWithAddress = 40;
const QString MassReply = u"grammateia@example.com"_s;
const QString MassTest = u"dokimi@example.com"_s;

QString massAddress(int n)
{
    return u"pelatis%1@example.gr"_s.arg(n, 2, 10, QLatin1Char('0'));
}

// Gives null when no window of the kind is found, so callers check the result before using it.
TSepsSendEmailsF *massWindow()
{
    return qobject_cast<TSepsSendEmailsF *>(Find_WindowForm(TSepsSendEmailsF::WindowKind, 0));
}

// A list missing from the read message comes back as an empty array, so the size comparison in the
// test fails instead of the access.
QJsonArray massAddresses(const QJsonObject &read, const QString &list)
{
    return read.value(list).toArray();
}

// The receivers of the envelope, in order.
QStringList massEnvelope(const TTestSmtpMessage &message)
{
    QStringList receivers;
    for (const QJsonValue &receiver : message.record.value(u"rcpt_tos"_s).toArray())
        receivers << receiver.toString();
    return receivers;
}

// The highest position the progress bar reached while the run went on.
struct TMassProgressWatch
{
    // The window must outlive the watch. It does in these tests, because the watch is a local of
    // the test and the window is discarded later, in cleanup(). atPosition is called on each tick,
    // so it can see the same position many times and has to bear that.
    explicit TMassProgressWatch(TSepsSendEmailsF *window, std::function<void(int)> atPosition = {})
    {
        // The connection has the timer as its sender, and the timer is a member, so the captured
        // this cannot be called after the watch is gone.
        QObject::connect(&timer, &QTimer::timeout, [this, window, atPosition] {
            const int position = window->SBar->Panels().Items(1)->Progress().Position();
            highest = std::max(highest, position);
            if (atPosition)
                atPosition(position);
        });
        // An interval of 0 fires on each pass of the event loop. The bar is therefore sampled
        // during the run only when the run itself lets events through.
        timer.start(0);
    }
    QTimer timer;
    int highest = 0;
};

} // namespace

// The office, the desk and the record sets are made once and shared, while each test and each data
// row gets its own recorder, SMTP sink and window. QtTest finds the rows of a test by the _data
// suffix and runs init() and cleanup() around every row.
class TestEmailMassSend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void groupsOfTheBlockSize_data();
    void groupsOfTheBlockSize();
    void singleMessagesSkipPersonsWithoutAddress();
    void directSendSaysWhoWasReached_data();
    void directSendSaysWhoWasReached();
    void testRunGoesToTheTestAddress();
    void plainTextPreviewedAndSentUnchanged();
    void refusedReceiverNoted();
    void stopButtonEndsBeforeTheNextPerson_data();
    void stopButtonEndsBeforeTheNextPerson();
    void unsentMessagesInTheStore();
    void reopeningKeepsTheSettings();
    void settingsSavedAndChoicesKept();
    void passwordWithoutTlsFailsTheRun();
    void demoLetterInThePreview();

private:
    // The window over the set, its job at the sink, with the HTML letter.
    TSepsSendEmailsF *openOn(int setID, const TTestSmtpSink &sink, const QString &password = {});
    void writeJobSettings(const TTestSmtpSink &sink, const QString &password) const;

    // Members are destroyed in reverse order, so the office, on which the desk is built, has to
    // stay declared before the desk.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QString m_root;
};

// Fills the database once for the whole run. A failed check here returns at once, and QtTest then
// runs none of the tests.
void TestEmailMassSend::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupCommunication(*m_desk->info.Registry);
    TFiles_Info &files = *m_desk->info.FilesInfo;
    // Two settings files are in play: IniFName holds the e-mail job and is removed before each
    // test, while Local_IniFName holds the user's own choices and the root of the item store and
    // stays for the whole run.
    files.IniFName = m_desk->dir.filePath(u"Appl/Tavrion.ini"_s);
    QVERIFY(QDir().mkpath(m_desk->dir.filePath(u"Appl"_s)));
    m_root = m_desk->dir.filePath(u"Outlook"_s);
    // unsentMessagesInTheStore opens the store under this same root to count the files the window
    // wrote.
    TOxalIniFile(files.Local_IniFName).WriteString(TOutlookConnect::SettingsSection, TOutlookConnect::RootKey, m_root);
    const QString person = u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_EMAIL) "
                           "values (?, 1, '+', ?, ?, ?)"_s;
    const QString member = u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                           "values (0, ?, ?, 2, ?)"_s;
    for (const int set : {MassSetID, MassSmallSetID})
        m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                         "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Email', 2, ?, ?, 0, 0, 0)"_s,
                         {set, User_Info->User_id, User_Info->User_id});
    for (int n = 1; n <= MassPersonsWithAddress; ++n) {
        // The address is stored with a blank on either side, while the tests expect it bare in
        // envelopes and notes, so the run has to trim what it reads.
        m_office.execute(person, {MassFirstPerson + n - 1, u"Πελάτης%1"_s.arg(n), u"Δοκιμή"_s,
                                  u" %1 "_s.arg(massAddress(n))});
        m_office.execute(member, {MassSetID, MassFirstPerson + n - 1, 1});
        // The small set holds only persons 1 to 3, enough for the tests that need no full group
        // and quick to send.
        if (n <= 3)
            m_office.execute(member, {MassSmallSetID, MassFirstPerson + n - 1, 1});
    }
    // Two without an address among the first ones, one set aside.
    m_office.execute(person, {MassFirstPerson - 2, u"Χωρίς"_s, u"Διεύθυνση"_s, QVariant()});
    // An address of blanks only must be treated like the null one above: both persons are counted
    // by the progress bar and named in the notes, but get no message.
    m_office.execute(person, {MassFirstPerson - 1, u"Κενή"_s, u"Διεύθυνση"_s, u"   "_s});
    m_office.execute(person, {MassFirstPerson + 100, u"Ανενεργός"_s, u"Δοκιμή"_s, u"anenergos@example.gr"_s});
    // The attribute decides who takes part: 1 for the two without an address, as for all the
    // others, and 0 for the person set aside. The members are added last, yet the stop test counts
    // on the two coming first in the run.
    for (const auto &[id, attr] : {std::pair{MassFirstPerson - 2, 1}, {MassFirstPerson - 1, 1}, {MassFirstPerson + 100, 0}})
        m_office.execute(member, {MassSetID, id, attr});
}

void TestEmailMassSend::cleanupTestCase()
{
    // The desk is released here, while the office it was built on is still there.
    m_desk.reset();
}

// The job settings are removed so that a host or password saved by one test cannot reach the next.
// The local file is kept because the store root was written to it only once. Choices saved there
// on closing stay too, so a test that depends on the grouping sets it itself.
void TestEmailMassSend::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // A new recorder starts with no messages and no queued answers, so the counts in a test cover
    // that test alone. It has to exist before the window opens.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    QFile::remove(m_desk->info.FilesInfo->IniFName);
}

void TestEmailMassSend::cleanup()
{
    // The window goes first, while the recorder is still there to take a message that closing
    // might raise.
    Test_DiscardWindowOfKind(TSepsSendEmailsF::WindowKind);
    m_messages.reset();
}

// Has to run before the window is created, since an open window keeps the settings it has. The
// port belongs to the sink of the current test, so it is written anew each time.
void TestEmailMassSend::writeJobSettings(const TTestSmtpSink &sink, const QString &password) const
{
    TOxalIniFile ini(m_desk->info.FilesInfo->IniFName);
    TOxalEmailInfo job;
    job.Host = u"127.0.0.1"_s;
    job.Port = sink.port();
    job.WeWantTLS = false;
    // Without TLS a run with a password fails, which is why the default is an empty one. Only
    // passwordWithoutTlsFailsTheRun passes a password.
    job.Password = password;
    job.OurSendName = u"Δικηγορικό Γραφείο Δημητρίου"_s;
    job.OurSendEmail = u"grafeio@example.com"_s;
    job.OurReplyEmail = MassReply;
    job.OurReplyName = u"Γραμματεία"_s;
    job.SendEmailTest = MassTest;
    // With 40 persons a block of 15 gives messages of 15, 15 and 10, so both full groups and a
    // last partial one are covered.
    job.BlockSize = 15;
    job.WriteSettingsToIni(ini, TSepsSendEmailsF::JobSection, 0);
}

// Gives null if the window did not open, so each test checks the pointer first. The subject and
// letter are set after opening, over whatever the window loaded from the user's file.
TSepsSendEmailsF *TestEmailMassSend::openOn(int setID, const TTestSmtpSink &sink, const QString &password)
{
    writeJobSettings(sink, password);
    m_desk->info.Registry->Routes.Communication.Vell_ShowMassEmail.Run(QString(), nullptr, setID);
    TSepsSendEmailsF *window = massWindow();
    if (!window)
        return nullptr;
    window->SubjectEd->setText(u"Ενημέρωση πελατών"_s);
    window->HTMLMemo->setPlainText(u"<p>Αγαπητέ πελάτη,</p>\n<p>σας ενημερώνουμε.</p>"_s);
    window->TextCB->SelectByObjAsInt(1, false);
    return window;
}

void TestEmailMassSend::groupsOfTheBlockSize_data()
{
    // The kind is the number behind the entry of BlockKindCB. personsList names the header in
    // which the persons must show, and an empty one means they must not show at all.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("personsList");
    QTest::newRow("hidden copies, the office in To") << 3 << QString();
    QTest::newRow("copies, the office in To") << 2 << u"cc"_s;
    QTest::newRow("direct receivers see each other") << 1 << u"to"_s;
}

void TestEmailMassSend::groupsOfTheBlockSize()
{
    QFETCH(int, kind);
    QFETCH(QString, personsList);
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSetID, sink);
    QVERIFY(window);
    window->BlockCB->SelectByObjAsInt(2, false);
    window->BlockKindCB->SelectByObjAsInt(kind, false);
    window->DoSendDirectL->trigger();
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(3);
    QCOMPARE(messages.size(), 3);
    const bool officeInTo = kind != 1;
    // The number runs on across the three messages: 1 to 15, 16 to 30, 31 to 40. A person left
    // out, repeated or out of order breaks the comparison of the envelopes.
    int person = 1;
    for (const auto &[message, size] : {std::pair{messages.at(0), 15}, {messages.at(1), 15}, {messages.at(2), 10}}) {
        QStringList persons;
        for (int i = 0; i < size; ++i)
            persons << massAddress(person++);
        // The block size counts persons only. With the office in To, a full group has 16 receivers
        // in the envelope, the office first.
        QCOMPARE(massEnvelope(message), officeInTo ? QStringList{MassReply} + persons : persons);
        const QJsonObject read = Tavrion_ReadMailFile(message.emlFile);
        const QJsonArray to = massAddresses(read, u"to"_s);
        QCOMPARE(to.size(), officeInTo ? 1 : size);
        if (officeInTo)
            QCOMPARE(to.at(0)[u"address"_s].toString(), MassReply);
        // The raw bytes are searched rather than the parsed lists, so an address of a hidden copy
        // would be found in whatever header or text it slipped into.
        const QByteArray bytes = message.bytes;
        QCOMPARE(bytes.contains(persons.first().toLatin1()), !personsList.isEmpty());
        if (!personsList.isEmpty())
            QCOMPARE(massAddresses(read, personsList).size(), size);
    }
    QVERIFY(!window->Form_Is_Busy);
    QVERIFY(!window->DoBreakL->isVisible());
}

void TestEmailMassSend::singleMessagesSkipPersonsWithoutAddress()
{
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSetID, sink);
    QVERIFY(window);
    window->BlockCB->SelectByObjAsInt(1, false);
    // Hidden copies are chosen here too, but with single messages the choice must have no effect:
    // the person stands in To, and the office is not in the envelope.
    window->BlockKindCB->SelectByObjAsInt(3, false);
    TMassProgressWatch progress(window);
    window->DoSendDirectL->trigger();
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(MassPersonsWithAddress);
    QCOMPARE(messages.size(), MassPersonsWithAddress);
    QCOMPARE(massEnvelope(messages.first()), QStringList{massAddress(1)});
    const QJsonObject read = Tavrion_ReadMailFile(messages.first().emlFile);
    // Last name comes before first name. The spacing is evened out first, so only the words and
    // their order count.
    QCOMPARE(massAddresses(read, u"to"_s).at(0)[u"name"_s].toString().simplified(), u"Πελάτης1 Δοκιμή"_s);
    QCOMPARE(read.value(u"subject"_s).toString(), u"Ενημέρωση πελατών"_s);
    // The two without an address count; the one set aside is not read.
    QCOMPARE(progress.highest, MassPersonsWithAddress + 2);
}

void TestEmailMassSend::directSendSaysWhoWasReached_data()
{
    QTest::addColumn<int>("grouping");
    QTest::addColumn<int>("messages");
    QTest::newRow("one message each") << 1 << MassPersonsWithAddress;
    QTest::newRow("in groups") << 2 << 3;
}

// The tool bar's "Αποστολή Απευθείας" ends with the count and the addresses
// reached and the names of the persons without an address, in the notes and
// the status line.
void TestEmailMassSend::directSendSaysWhoWasReached()
{
    QFETCH(int, grouping);
    QFETCH(int, messages);
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSetID, sink);
    QVERIFY(window);
    window->BlockCB->SelectByObjAsInt(grouping, false);
    window->BlockKindCB->SelectByObjAsInt(3, false);
    // Clicks the real button instead of triggering the action, so a button missing from the tool
    // bar or hidden fails the test.
    QWidget *button = window->ToolBar->widgetForAction(window->DoSendDirectL);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(sink.waitForMessages(messages).size(), messages);
    // The last message can be at the sink before the window has written its notes, so the notes
    // are read only after the run has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!window->Form_Is_Busy, 60000);
    const QStringList notes = window->ErrMemo->toPlainText().split(u'\n');
    QCOMPARE(notes.size(), 2);
    // The count is of persons, 40 in both rows. In groups the office also receives each message,
    // but it is not counted.
    QVERIFY2(notes.at(0).startsWith(u"Στάλθηκε email σε 40 παραλήπτες: "_s + massAddress(1) + u", "_s + massAddress(2)),
             qPrintable(notes.at(0)));
    QVERIFY(notes.at(0).endsWith(massAddress(MassPersonsWithAddress)));
    QVERIFY(!notes.at(0).contains(u"anenergos"_s));
    // Compared as a whole, so it also shows that the person set aside is not reported as lacking
    // an address.
    QCOMPARE(notes.at(1), u"Χωρίς διεύθυνση email, δεν στάλθηκε σε: Χωρίς Διεύθυνση, Κενή Διεύθυνση"_s);
    QCOMPARE(window->SBar->Panels().Items(TOxalSendEmailF::ProgressInfoPanel)->Text(),
             u"Στάλθηκε email σε 40 παραλήπτες, 2 χωρίς διεύθυνση email"_s);
}

void TestEmailMassSend::testRunGoesToTheTestAddress()
{
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSmallSetID, sink);
    QVERIFY(window);
    window->BlockCB->SelectByObjAsInt(1, false);
    QString title;
    // The answer is set up before the trigger, as the dialog comes up while the action runs. The
    // title is only stored here, because QCOMPARE leaves with a plain return, which does not fit a
    // lambda that returns bool.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&title](TSimpleInputForm *dialog) {
        title = dialog->BasCaption();
        qobject_cast<TOxalComboBox *>(dialog->co[1].input)->SelectByObjAsInt(1, false);
        qobject_cast<TOxalNumEdit *>(dialog->co[2].input)->SetValue(3);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->DoTestL->trigger();
    QCOMPARE(title, u"Δημιουργία/Αποστολή Δοκιμαστικού/ών Email"_s);
    QList<TTestSmtpMessage> messages = sink.waitForMessages(3);
    QCOMPARE(messages.size(), 3);
    for (const TTestSmtpMessage &message : messages) {
        QCOMPARE(massEnvelope(message), QStringList{MassTest});
        const QJsonArray to = massAddresses(Tavrion_ReadMailFile(message.emlFile), u"to"_s);
        QCOMPARE(to.at(0)[u"name"_s].toString(), TOxalEmailInfo::TestReceiverName);
    }
    // The flag outlasts the test run, so the next ordinary run has to clear it. Otherwise the
    // letters for the persons would go to the test address.
    QVERIFY(window->EmailInfo->IsTestEmail);
    window->DoSendDirectL->trigger();
    QVERIFY(!window->EmailInfo->IsTestEmail);
    // The sink counts from its start: 3 test messages and then 3 for the persons of the small set
    // make 6.
    QCOMPARE(sink.waitForMessages(6).size(), 6);
}

void TestEmailMassSend::plainTextPreviewedAndSentUnchanged()
{
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSmallSetID, sink);
    QVERIFY(window);
    window->BlockCB->SelectByObjAsInt(1, false);
    window->Textmemo->setPlainText(u"Αγαπητέ πελάτη,\nσας ενημερώνουμε."_s);
    window->TextCB->SelectByObjAsInt(2, false);
    // toRawText keeps the separators as they are stored. U+2028 shows a line break within one
    // paragraph, where two paragraphs would give U+2029.
    QCOMPARE(window->HV1->document()->toRawText(), u"Αγαπητέ πελάτη,\u2028σας ενημερώνουμε."_s);
    window->DoSendDirectL->trigger();
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(3);
    QCOMPARE(messages.size(), 3);
    const QJsonArray parts = Tavrion_ReadMailFile(messages.first().emlFile).value(u"parts"_s).toArray();
    // One part means that the HTML letter still standing in HTMLMemo is not sent along as an
    // alternative.
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts.at(0)[u"type"_s].toString(), u"text/plain"_s);
    // Mail lines end in CR LF, so the CR is dropped before comparing, and a line end added after
    // the text is trimmed.
    QCOMPARE(parts.at(0)[u"text"_s].toString().remove(u'\r').trimmed(), u"Αγαπητέ πελάτη,\nσας ενημερώνουμε."_s);
}

void TestEmailMassSend::refusedReceiverNoted()
{
    TTestSmtpSinkOptions options;
    // Refuses the second of three receivers in one group, so the test shows that the message still
    // goes to those before and after it.
    options.refuse = {massAddress(2)};
    TTestSmtpSink sink(options);
    TSepsSendEmailsF *window = openOn(MassSmallSetID, sink);
    QVERIFY(window);
    window->BlockCB->SelectByObjAsInt(2, false);
    window->BlockKindCB->SelectByObjAsInt(1, false);
    // Starts on another page, so that ending on the notes page shows the run switched to it.
    window->Pages->setCurrentIndex(TOxalSendEmailF::PreviewPage);
    window->DoSendDirectL->trigger();
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(1);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(massEnvelope(messages.first()), (QStringList{massAddress(1), massAddress(3)}));
    const QStringList notes = window->ErrMemo->toPlainText().split(u'\n');
    // Only the address and the SMTP reply code are compared, as the rest of the line is the
    // server's own wording.
    QVERIFY2(notes.first().startsWith(massAddress(2) + u": 550"_s), qPrintable(notes.first()));
    QCOMPARE(notes.mid(1), QStringList{u"Στάλθηκε email σε 2 παραλήπτες: "_s + massAddress(1) + u", "_s + massAddress(3)});
    QCOMPARE(window->Pages->currentIndex(), int(TOxalSendEmailF::NotesPage));
}

void TestEmailMassSend::stopButtonEndsBeforeTheNextPerson_data()
{
    QTest::addColumn<int>("grouping");
    QTest::addColumn<double>("delay");
    QTest::addColumn<int>("expected");
    QTest::newRow("single messages, slow server") << 1 << 1.0 << 5;
    // Stopped at position 7, the group has collected only 5 of its 15 persons, and those 5 still
    // go out as one message.
    QTest::newRow("groups, the pending one sent") << 2 << 0.0 << 1;
}

void TestEmailMassSend::stopButtonEndsBeforeTheNextPerson()
{
    QFETCH(int, grouping);
    QFETCH(double, delay);
    QFETCH(int, expected);
    TTestSmtpSinkOptions options;
    options.delaySeconds = delay;
    TTestSmtpSink sink(options);
    TSepsSendEmailsF *window = openOn(MassSetID, sink);
    QVERIFY(window);
    window->BlockCB->SelectByObjAsInt(grouping, false);
    window->BlockKindCB->SelectByObjAsInt(1, false);
    bool refusedToClose = false;
    // Persons 1 and 2 have no address: the fifth with one is the seventh.
    TMassProgressWatch progress(window, [window, &refusedToClose](int position) {
        // Closing is tried during the run and must be refused with the same window still there.
        // The flag ends the attempts once one was refused, since the timer may see position 3 many
        // times.
        if (position == 3 && window->Form_Is_Busy && !refusedToClose)
            refusedToClose = !window->CloseWindow() && massWindow() == window;
        // The person at position 7 is still sent, and the stop takes effect before the eighth. The
        // action is visible only during a run, which keeps later ticks from triggering it again.
        if (position == 7 && window->DoBreakL->isVisible())
            window->DoBreakL->trigger();
    });
    window->DoSendDirectL->trigger();
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(expected);
    QCOMPARE(messages.size(), expected);
    QStringList sent;
    for (const TTestSmtpMessage &message : messages)
        sent << massEnvelope(message);
    // Joining the envelopes gives the same list for five single messages and for one group,
    // because the direct kind leaves the office out.
    QCOMPARE(sent, (QStringList{massAddress(1), massAddress(2), massAddress(3), massAddress(4), massAddress(5)}));
    QCOMPARE(progress.highest, 7);
    QVERIFY(refusedToClose);
    QVERIFY(!window->Form_Is_Busy);
    QVERIFY(!window->DoBreakL->isVisible() && !window->DoBreakL->isEnabled());
}

// Needs an empty drafts folder at the start, as the counts are absolute. A test that stores
// messages under the same root earlier in the run would upset them.
void TestEmailMassSend::unsentMessagesInTheStore()
{
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSmallSetID, sink);
    QVERIFY(window);
    window->BlockCB->SelectByObjAsInt(1, false);
    // Puts a draft of another export, with its own key, into the folder the window uses. It must
    // be neither counted nor marked as one of the window's messages.
    TOxalEmailInfo other;
    other.UseEmailLib = 2;
    other.OL_Create();
    other.Connect();
    other.OL_SetFolder_4NewEmail();
    other.OLKeyVal = u"ANOTHER_EXPORT"_s;
    other.OurSendEmail = u"grafeio@example.com"_s;
    other.OL_NewEmail();
    other.AMsg_CommonInit();
    other.AddReceiver(u"allos@example.gr"_s, {}, 1);
    other.ApplyReceivers();
    other.SendSave();
    other.Disconnect();
    const QString drafts = TOxalItemStore(m_root).DefaultFolder(16)->Directory();
    // Reads the folder anew at each call, so the counts before and after a run can differ.
    const auto unsent = [&drafts] { return QDir(drafts).entryList({u"*.eml"_s}, QDir::Files); };
    QCOMPARE(unsent().size(), 1);

    window->DoSend2OL->trigger();
    // One foreign draft and three from the small set make 4, and nothing goes to the server.
    QCOMPARE(unsent().size(), 4);
    QCOMPARE(sink.messages().size(), 0);
    m_messages->queueAnswer(2);
    window->DoSend2OL->trigger();
    QVERIFY(m_messages->count() >= 1);
    // The question speaks of 3 earlier messages, not 4, so the foreign draft is told apart by its
    // key.
    QVERIFY2(m_messages->messages().first().text.contains(u"των 3 προηγούμενων"_s),
             qPrintable(m_messages->messages().first().text));
    // Still 4 after the second run: three more on top of the old ones would make 7.
    QCOMPARE(unsent().size(), 4);
    int marked = 0;
    for (const QString &name : unsent()) {
        QFile file(drafts + u'/' + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("X-Unsent: 1"));
        marked += bytes.contains(Vell_ItemMarker.toLatin1()) ? 1 : 0;
    }
    QCOMPARE(marked, 3);
}

void TestEmailMassSend::reopeningKeepsTheSettings()
{
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSetID, sink);
    QVERIFY(window);
    // Changes the host on disk behind the open window. If opening over another set read the file
    // again, the host check and the sending below would fail.
    TOxalIniFile(m_desk->info.FilesInfo->IniFName).WriteString(TSepsSendEmailsF::JobSection, u"Host"_s, u"smtp.allo.gr"_s);
    m_desk->info.Registry->Routes.Communication.Vell_ShowMassEmail.Run(QString(), nullptr, MassSmallSetID);
    QCOMPARE(massWindow(), window);
    QVERIFY(!window->JustCreated);
    QCOMPARE(window->TheRecSetID, MassSmallSetID);
    QCOMPARE(window->EmailInfo->Host, u"127.0.0.1"_s);
    window->BlockCB->SelectByObjAsInt(1, false);
    window->DoSendDirectL->trigger();
    // Three messages rather than 40 show that the new set is used, and their arrival at the sink
    // shows that the old host and port are.
    QCOMPARE(sink.waitForMessages(3).size(), 3);
}

void TestEmailMassSend::settingsSavedAndChoicesKept()
{
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSetID, sink);
    QVERIFY(window);
    QVERIFY(!window->DoSaveL->isVisible());
    TTestWindowDriver::answer<TEmailSettF>(TEmailSettF::WindowKind, [](TEmailSettF *dialog) {
        // The typed letter is a real key entry, which setText alone is not. The text is then
        // replaced by the value to store, with blanks around it that must be gone in the file.
        TTestWindowDriver::typeText(dialog->HostEd, u"x"_s);
        dialog->HostEd->setText(u" smtp.grafeio.gr "_s);
        dialog->UserPasswEd->setText(u"Μυστικό-2026"_s);
        dialog->WeWantTLSOn->setChecked(true);
        QTest::mouseClick(dialog->DoApplyL, Qt::LeftButton);
        return false;
    });
    window->DoSettingsL->trigger();
    QVERIFY(window->is_changed);
    QVERIFY(window->DoSaveL->isVisible() && window->DoSaveL->isEnabled());
    // Unsaved settings: closing asks, and the default answer keeps the window.
    m_messages->queueAnswer(1);
    QVERIFY(!window->CloseWindow());
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"Μαζική Αποστολή Email"_s));
    QCOMPARE(massWindow(), window);
    window->DoSaveL->trigger();
    QVERIFY(!window->is_changed);
    QVERIFY(!window->DoSaveL->isVisible());
    const TOxalIniFile settings(m_desk->info.FilesInfo->IniFName);
    QCOMPARE(settings.ReadString(u"EMAIL"_s, u"Host"_s, {}), u"smtp.grafeio.gr"_s);
    const QString stored = settings.ReadString(u"EMAIL"_s, u"Password"_s, {});
    QVERIFY2(stored.startsWith(u"enc1:"_s), qPrintable(stored));
    // The whole file is searched for the UTF-8 bytes of the password, so a plain copy under any
    // other key would be found as well.
    QFile file(m_desk->info.FilesInfo->IniFName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(u"Μυστικό-2026"_s.toUtf8()));

    // These choices are made after saving and do not count as unsaved settings, so the window must
    // close this time.
    window->BlockCB->SelectByObjAsInt(1, false);
    window->TextCB->SelectByObjAsInt(2, false);
    window->SubjectEd->setText(u"Νέα διεύθυνση γραφείου"_s);
    QVERIFY(window->CloseWindow());
    // Deferred deletes are not carried out by merely going on in the test, so they are sent by
    // hand. The window pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const TOxalIniFile user(m_desk->info.FilesInfo->Local_IniFName);
    QCOMPARE(user.ReadInteger(u"SendEmails"_s, u"SendBlock"_s, 0), 1);
    QCOMPARE(user.ReadInteger(u"SendEmails"_s, u"TextKind"_s, 0), 2);
    QCOMPARE(user.ReadString(u"SendEmails"_s, u"SubjectEd"_s, {}), u"Νέα διεύθυνση γραφείου"_s);
    // The choices belong to the user's file and must stay out of the one with the job settings.
    QVERIFY(!settings.ValueExists(u"SendEmails"_s, u"SubjectEd"_s));
}

void TestEmailMassSend::passwordWithoutTlsFailsTheRun()
{
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSmallSetID, sink, u"Μυστικό"_s);
    QVERIFY(window);
    QVERIFY(!window->EmailInfo->WeWantTLS);
    window->DoSendDirectL->trigger();
    const QString notes = window->ErrMemo->toPlainText();
    QVERIFY2(notes.contains(u"χωρίς κρυπτογράφηση"_s), qPrintable(notes));
    QCOMPARE(window->Pages->currentIndex(), int(TOxalSendEmailF::NotesPage));
    QVERIFY(m_messages->count() >= 1);
    QVERIFY(m_messages->last().text.contains(u"χωρίς κρυπτογράφηση"_s));
    // No connection at all shows that the run is refused before the server is contacted, not after
    // a failed login.
    QCOMPARE(sink.connectionCount(), 0);
    QVERIFY(!window->Form_Is_Busy);
}

void TestEmailMassSend::demoLetterInThePreview()
{
    TTestSmtpSink sink;
    TSepsSendEmailsF *window = openOn(MassSmallSetID, sink);
    QVERIFY(window);
    // The variable has to point to the source tree. When it is unset the path starts at /schema
    // and the letter is not found there.
    const QString letter = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/documents/Ενημέρωση_Πελατών.html"_s;
    window->Load_HTMLFiles(letter);
    QCOMPARE(window->LoadedHTMLFN, letter);
    const QString shown = window->HV1->document()->toPlainText();
    QVERIFY2(shown.startsWith(u"Αγαπητέ πελάτη,"_s), qPrintable(shown));
    QVERIFY(shown.contains(u"Δικηγορικό Γραφείο Δημητρίου"_s));
    // The memo holds the HTML source, so this shows that the loaded letter refers to no pictures.
    QVERIFY(!window->HTMLMemo->toPlainText().contains(u"src="_s));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included below it.
QTEST_MAIN(TestEmailMassSend)
#include "tst_EmailMassSend.moc"
