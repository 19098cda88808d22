// The export of listed actions into the item store's calendar and tasks on
// the offscreen platform, over actions of the test office read as a list
// reads them; the written files are read back by another parser.

#include "CommunicationTestSupport.h"

#include <Tavrion_CalendarRead.h>
#include <Tavrion_DateTyping.h>
#include <Tavrion_LayoutCheck.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <OutLookTools.h>
#include <OxalGauge.h>
#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_IniFiles.h>
#include <Oxal_ItemRestriction.h>
#include <Oxal_ItemStore.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_OL_SelFolder.h>
#include <Oxal_TableImage.h>
#include <Oxal_TimeEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_Diary2OL.h>
#include <Vell_SetupCommunication.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Test actions take ids from here upwards. readActions and cleanup both select on this lower
// bound, so an action added below it would be missed by the list and left in the database.
constexpr int DiaryFirstAction = 874000;
constexpr int HearingType = 1001;   // Δικάσιμος: a hearing with a status, both export bits
constexpr int PhoneType = 1007;     // Τηλεφωνική επικοινωνία: neither bit, no status
constexpr int DocumentType = 1006;  // Υπόμνημα (Word): a related document
constexpr int PersonalType = 981;   // Προσωπικό γεγονός: a free type
const QString Customer = u"Παπαδόπουλος Γιώργος"_s;
const QString Opponent = u"Τράπεζα Αιγαίου"_s;

// Filled by aggregate initialization, so the order of the fields matters and trailing ones may be
// left out: {PhoneType, QDate(2017, 3, 10)} is a phone action without a time, of duration 0, not
// done, with the usual memo.
struct TDiaryRow
{
    int type = PhoneType;
    QDate date{2017, 3, 2};
    // Stays invalid unless given, which means an action without a time.
    QTime time;
    int duration = 0;
    QString status = u"-"_s;
    QString memo = u"Σημείωση"_s;
    bool withUser = true;
};

int countFiles(const QString &directory)
{
    return int(QDir(directory).entryList({u"*.ics"_s}, QDir::Files).size());
}

} // namespace

// A test adds actions to the office, reads them as a list, opens the window over those rows,
// exports and then parses the calendar files written to the item store. The window works on the
// caller's data set, so the rows are kept in m_rows until cleanup has discarded the window.
class TestDiary2OL : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rules_data();
    void rules();
    void subjectPieces_data();
    void subjectPieces();
    void freeTypeHearingDefaultsLatinAndDone();
    void reminderCutOff();
    void typedReminderCutOff_data();
    void typedReminderCutOff();
    void movingToTheChosenCalendar_data();
    void movingToTheChosenCalendar();
    void removalKeepsOtherFiles();
    void removalFailuresAreListed();
    void missingFolderIsRedAndRefused();
    void pickedFoldersBecomeTheDestinations_data();
    void pickedFoldersBecomeTheDestinations();
    void typedPositions_data();
    void typedPositions();
    void reopeningRepointsAndSettingsKept();
    void stopQuestionEndsTheRun();
    void failureEndsTheRunAndKeepsWhatWasWritten();
    void everyPageShowsWhole();

private:
    void addAction(int id, const TDiaryRow &row);
    // The test's actions as a list reads them, with or without the thread
    // opponent's column.
    std::unique_ptr<TOxalDataSet> readActions(bool withThreadAnti, const QString &threadAnti = QString());
    TDIATOF *openOver(TOxalDataSet &rows);
    void exportAll(TDIATOF &window);
    QStringList files(int defaultFolder) const;
    QString read(int defaultFolder, const QString &component, int index = 0) const;
    // The user who runs the tests is also the handler of the actions added with the default
    // withUser.
    QString handlerName() const;

    TTestOffice m_server;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TOxalDataSet> m_rows;
    int m_case = 0;
};

void TestDiary2OL::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // The actions need an existing case: readActions joins on it, and an action without one would
    // drop out of the list.
    const auto cases = m_server.query(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 1);
    m_case = cases.at(0).at(0).toInt();
    m_desk = std::make_unique<TTestWindowDesk>(m_server);
    QVERIFY(m_desk->open(1200, 900));
    // Has to come before the tests, since they open the window through the registry's
    // communication route.
    Vell_SetupCommunication(*m_desk->info.Registry);
}

void TestDiary2OL::cleanupTestCase()
{
    m_desk.reset();
}

void TestDiary2OL::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Without its settings file the window opens with its defaults, whatever an earlier test
    // stored.
    QFile::remove(m_desk->info.FilesInfo->Local_IniFName);
    // An empty item store lets the tests count files from zero.
    QDir(TOutlookConnect::ItemStoreRoot()).removeRecursively();
}

void TestDiary2OL::cleanup()
{
    // The window goes before the rows it reads, and the actions are deleted last.
    Test_DiscardWindowOfKind(TDIATOF::WindowKind);
    m_rows.reset();
    m_messages.reset();
    m_server.execute(u"delete from T_ENERG where EN_ID >= ?"_s, {DiaryFirstAction});
}

void TestDiary2OL::addAction(int id, const TDiaryRow &row)
{
    // A valid time is stored on the fixed day 1899-12-30 and an invalid one as null. With withUser
    // off, the action gets user 0.
    m_server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_DURATION, "
                     "EN_STATUS, EN_MEMO) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {id, row.type, m_case, row.withUser ? m_desk->client.user.User_id : 0, QDateTime(row.date, {}),
                      row.time.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), row.time)) : QVariant(),
                      row.duration, row.status, row.memo});
}

std::unique_ptr<TOxalDataSet> TestDiary2OL::readActions(bool withThreadAnti, const QString &threadAnti)
{
    // The column is left out entirely when not wanted, and not just left empty, because the window
    // decides by its presence whether thread opponents are available.
    const QString thread = withThreadAnti ? u", cast('%1' as varchar(80)) THREADANTI_NAME"_s.arg(threadAnti) : QString();
    // The names are constants cast into columns, so no customer or opponent records are needed.
    // The three texts are put in by one call, which leaves %4 for the following one with the
    // lowest id.
    return m_server.read(u"select EN_CATEG, ET_KODID, EN_DATE, EN_TIME, EN_DURATION, EN_MEMO, EN_USER, EN_DIKAST, "
                         "EN_STATUS, ET_HASSTATUS, cast('%1' as varchar(80)) CUST_NAME, "
                         "cast('%2' as varchar(80)) ANTI_NAME, YP_ARC1, YP_THEMA%3 "
                         "from T_ENERG join T_ENTYPES on EN_CATEG = ET_ID join T_YPOTHES on EN_YPOTH = YP_ID "
                         "where EN_ID >= %4 order by EN_ID"_s.arg(Customer, Opponent, thread)
                             .arg(DiaryFirstAction));
}

TDIATOF *TestDiary2OL::openOver(TOxalDataSet &rows)
{
    m_desk->info.Registry->Routes.Communication.Vell_ShowDiaryToOutlook.Run(u"=> MsOutlook"_s, nullptr, &rows);
    auto *window = Test_ShownWindow<TDIATOF>();
    // The window opens unconnected and its export action is disabled until then, so connecting is
    // part of opening here. Tests about the unconnected state run the route themselves.
    if (window)
        window->ConnectToL->trigger();
    return window;
}

void TestDiary2OL::exportAll(TDIATOF &window)
{
    // Queued before the trigger, because the question is asked while the export runs. The answers
    // count the buttons from 1: 1 cancels and 2 is yes.
    m_messages->queueAnswer(2); // yes, remove what earlier runs wrote
    window.SendSynToOL->trigger();
}

QStringList TestDiary2OL::files(int defaultFolder) const
{
    // The store is opened afresh at each call, so the answer reflects the files now in the folder
    // and not an earlier state.
    const TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
    return store.DefaultFolder(defaultFolder)->ItemFiles();
}

QString TestDiary2OL::read(int defaultFolder, const QString &component, int index) const
{
    const QStringList found = files(defaultFolder);
    // An index past the last file gives an empty text, so the caller's check on the contents fails
    // with a message instead of reading beyond the list.
    return index < found.size() ? Tavrion_ReadCalendarFile(found.at(index), component) : QString();
}

QString TestDiary2OL::handlerName() const
{
    return Get_UserName(m_desk->client.user.User_id);
}

void TestDiary2OL::rules_data()
{
    // Each name begins with the number of the rule it tries. The start is the time the event must
    // carry: the action's own, or 09:00 when it has none. It stays empty where no event is
    // expected, as it is then not looked at.
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("type");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<QString>("start");
    QTest::newRow("1: both bits give both") << 1 << HearingType << QTime() << 1 << 1 << u"09:00:00"_s;
    QTest::newRow("1: neither bit gives none") << 1 << PhoneType << QTime(10, 30) << 0 << 0 << QString();
    QTest::newRow("2: a time gives an event") << 2 << PhoneType << QTime(10, 30) << 1 << 0 << u"10:30:00"_s;
    QTest::newRow("2: no time gives a task") << 2 << PhoneType << QTime() << 0 << 1 << QString();
    QTest::newRow("3: a related document is a task") << 3 << DocumentType << QTime(11, 0) << 0 << 1 << QString();
    QTest::newRow("3: anything else an event") << 3 << PhoneType << QTime() << 1 << 0 << u"09:00:00"_s;
    QTest::newRow("4: a hearing without time an event") << 4 << HearingType << QTime() << 1 << 0 << u"09:00:00"_s;
    QTest::newRow("4: no time nor hearing a task") << 4 << PhoneType << QTime() << 0 << 1 << QString();
    QTest::newRow("5: a type with status a task") << 5 << HearingType << QTime(10, 30) << 0 << 1 << QString();
    QTest::newRow("5: a type without status an event") << 5 << PhoneType << QTime(10, 30) << 1 << 0 << u"10:30:00"_s;
}

void TestDiary2OL::rules()
{
    QFETCH(int, rule);
    QFETCH(int, type);
    QFETCH(QTime, time);
    QFETCH(int, events);
    QFETCH(int, tasks);
    QFETCH(QString, start);
    // The same day serves for all rows; only the type and the time decide where the action goes.
    addAction(DiaryFirstAction, {type, QDate(2017, 3, 2), time});
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    // The rule is applied after the window opens, so it replaces whatever rule the window started
    // with.
    window->Apply_Current_Diakrisi(rule, true);
    exportAll(*window);
    QCOMPARE(files(TDIATOF::CalendarFolder).size(), events);
    QCOMPARE(files(TDIATOF::TasksFolder).size(), tasks);
    // The closing caption must give the same two counts as the files in the folders.
    QCOMPARE(window->Gauge->Caption(), u"Συναντήσεις που εξήχθησαν: %1, Εργασίες: %2"_s.arg(events).arg(tasks));
    if (events == 1) {
        const QString event = read(TDIATOF::CalendarFolder, u"vevent"_s);
        // For the first row this looks for 2017-03-02 09:00:00+02:00; Athens is two hours ahead of
        // UTC in early March.
        QVERIFY2(event.contains(u"DTSTART=2017-03-02 "_s + start + u"+02:00\n"_s), qPrintable(event));
        QVERIFY2(event.contains(u"X-BILLING-INFORMATION=BRENVALE_ZEPH_APPL\n"_s), qPrintable(event));
    }
    if (tasks == 1) {
        // The file code and the subject keep their own lines.
        const QString task = read(TDIATOF::TasksFolder, u"vtodo"_s);
        QVERIFY2(task.contains(u"\n(Φακ Α: "_s) && task.contains(u"\nΘέμα:"_s), qPrintable(task));
    }
    // Only the first rule, for a type with both bits, gets here: the event and the task made from
    // one action must have the same subject.
    if (events == 1 && tasks == 1) {
        // Takes the text after the first SUMMARY= and cuts it at the end of its line.
        const QString summary = read(TDIATOF::CalendarFolder, u"vevent"_s).section(u"SUMMARY="_s, 1).section(u'\n', 0, 0);
        QVERIFY(!summary.isEmpty());
        QVERIFY2(read(TDIATOF::TasksFolder, u"vtodo"_s).contains(u"SUMMARY="_s + summary + u'\n'), qPrintable(summary));
    }
}

void TestDiary2OL::subjectPieces_data()
{
    // The index in the list is the grid row of a piece, and the value its place in the subject,
    // with 0 leaving it out. In {0, 2, 0, 0, 1} row 4, the handler, comes first and row 1, the
    // customer, second. Rows 2 and 3 are the main opponent and the thread opponent.
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("threadColumn");
    QTest::addColumn<QString>("threadAnti");
    QTest::addColumn<QString>("summary");
    // The placeholder is filled in by the test with the handler's name.
    const QString handler = u"[Χειρ: %1]"_s;
    QTest::newRow("handler first, then customer") << QList<int>{0, 2, 0, 0, 1} << true << QString()
                                                  << handler + u"[Πελ: "_s + Customer + u"]"_s;
    // The thread opponent has place 2, but repeats the main opponent's name, so the name appears
    // only once.
    QTest::newRow("thread opponent equal to the main one") << QList<int>{0, 0, 1, 2, 0} << true << Opponent
                                                           << u"[Β.Αντ: "_s + Opponent + u"]"_s;
    QTest::newRow("another thread opponent") << QList<int>{0, 0, 1, 2, 0} << true << u"Νικολάου Ελένη"_s
                                             << u"[Β.Αντ: "_s + Opponent + u"][Αντ.N: Νικολάου Ελένη]"_s;
    // The thread opponent is placed first, yet without the column the piece yields nothing and the
    // main opponent stands alone.
    QTest::newRow("a list without thread opponents") << QList<int>{0, 0, 2, 1, 0} << false << QString()
                                                     << u"[Β.Αντ: "_s + Opponent + u"]"_s;
    // Customer and handler both ask for place 1; the handler's row is further down the grid, so
    // the customer is dropped.
    QTest::newRow("one position twice: the later wins") << QList<int>{0, 1, 0, 0, 1} << true << QString() << handler;
}

void TestDiary2OL::subjectPieces()
{
    QFETCH(QList<int>, positions);
    QFETCH(bool, threadColumn);
    QFETCH(QString, threadAnti);
    QFETCH(QString, summary);
    addAction(DiaryFirstAction, {PhoneType, QDate(2017, 3, 2), QTime(10, 30)});
    m_rows = readActions(threadColumn, threadAnti);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    // The places are typed into the grid's second column, as a user would do it, before the export
    // reads them.
    for (int row = 0; row < positions.size(); ++row)
        window->Gr->item(row, 1)->setText(QString::number(positions.at(row)));
    window->Apply_Current_Diakrisi(2, true);
    exportAll(*window);
    const QString event = read(TDIATOF::CalendarFolder, u"vevent"_s);
    QVERIFY2(event.contains(u"SUMMARY="_s + summary.arg(handlerName()) + u'\n'), qPrintable(event));
}

void TestDiary2OL::freeTypeHearingDefaultsLatinAndDone()
{
    // The free type builds its subject from the memo and the handler, with two spaces between
    // them, and repeats it as the description. Its 60 minutes must come out as 1:00:00.
    addAction(DiaryFirstAction, {PersonalType, QDate(2017, 3, 2), QTime(18, 0), 60, u"-"_s, u"Οδοντίατρος"_s});
    // This hearing has neither time nor duration, so it shows both defaults: a start at 09:00 and
    // a length of 15 minutes. Its status "+" marks it as done, which matters in the second half of
    // the test.
    addAction(DiaryFirstAction + 1, {HearingType, QDate(2017, 3, 3), QTime(), 0, u"+"_s, u"Αίθουσα 3"_s});
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    window->Apply_Current_Diakrisi(4, true);
    exportAll(*window);
    const QStringList events = files(TDIATOF::CalendarFolder);
    QCOMPARE(events.size(), 2);
    QString personal, hearing;
    for (const QString &file : events) {
        // The two events are told apart by their date, so the order in which the files are listed
        // does not matter.
        const QString text = Tavrion_ReadCalendarFile(file, u"vevent"_s);
        (text.contains(u"2017-03-02"_s) ? personal : hearing) = text;
    }
    const QString memoLine = u"Οδοντίατρος  "_s + handlerName();
    QVERIFY2(personal.contains(u"SUMMARY="_s + memoLine + u'\n'), qPrintable(personal));
    QVERIFY2(personal.contains(u"DESCRIPTION="_s + memoLine + u'\n'), qPrintable(personal));
    QVERIFY2(personal.contains(u"DURATION=1:00:00\n"_s), qPrintable(personal));
    QVERIFY2(hearing.contains(u"DTSTART=2017-03-03 09:00:00+02:00\n"_s), qPrintable(hearing));
    QVERIFY2(hearing.contains(u"DURATION=0:15:00\n"_s), qPrintable(hearing));

    // Done, its type with a status: a completed task; every text in Latin.
    Test_DiscardWindowOfKind(TDIATOF::WindowKind);
    // Removes the first export, so the second one starts from an empty store.
    QDir(TOutlookConnect::ItemStoreRoot()).removeRecursively();
    window = openOver(*m_rows);
    QVERIFY(window);
    // Under this rule the hearing, whose type has a status, becomes a task, while the personal
    // event does not. The first file among the tasks is therefore the hearing.
    window->Apply_Current_Diakrisi(5, true);
    window->LatinikaOn->setChecked(true);
    exportAll(*window);
    const QString task = read(TDIATOF::TasksFolder, u"vtodo"_s);
    QVERIFY2(task.contains(u"STATUS=COMPLETED\n"_s), qPrintable(task));
    const QString summary = task.section(u"SUMMARY="_s, 1).section(u'\n', 0, 0);
    QVERIFY2(summary.contains(u"[PEL: "_s), qPrintable(summary));
    // Latin output is also in capitals: a text equal to its own upper-case form has no small
    // letters left.
    QCOMPARE(summary, summary.toUpper());
    // The range is Unicode's Greek and Coptic block, so a single letter left untranslated fails
    // the check.
    QVERIFY2(!summary.contains(QRegularExpression(u"[\\x{0370}-\\x{03FF}]"_s)), qPrintable(summary));
}

void TestDiary2OL::reminderCutOff()
{
    // The three actions cover the cases around a cut-off of 1 March: one before it, one after it,
    // and one without a time, which the rule turns into a task.
    addAction(DiaryFirstAction, {PhoneType, QDate(2017, 2, 28), QTime(10, 0)});
    addAction(DiaryFirstAction + 1, {PhoneType, QDate(2017, 3, 2), QTime(10, 0)});
    addAction(DiaryFirstAction + 2, {PhoneType, QDate(2017, 3, 10)});
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    window->Apply_Current_Diakrisi(2, true);
    window->DiaryRemOn->setChecked(true);
    window->DaysOn->setChecked(true);
    window->DiaryRem->setValue(1);
    window->TaskRemOn->setChecked(true);
    window->TaskRem->setValue(3);
    // Events up to this day get no reminder. The action of 28 February must come out without a
    // trigger, and the one of 2 March with a trigger one day ahead.
    window->Date1->SetDate(Oxal_FromQDate(QDate(2017, 3, 1)));
    exportAll(*window);
    const QStringList events = files(TDIATOF::CalendarFolder);
    QCOMPARE(events.size(), 2);
    for (const QString &file : events) {
        const QString event = Tavrion_ReadCalendarFile(file, u"vevent"_s);
        if (event.contains(u"2017-02-28"_s))
            QVERIFY2(!event.contains(u"TRIGGER="_s), qPrintable(event));
        else
            QVERIFY2(event.contains(u"TRIGGER=-1 day, 0:00:00\n"_s), qPrintable(event));
    }
    // Three days before the task's day, at the day's start in Athens.
    const QString task = read(TDIATOF::TasksFolder, u"vtodo"_s);
    // Three days before 10 March is 7 March, and its midnight in Athens is 22:00 UTC on 6 March.
    QVERIFY2(task.contains(u"TRIGGER=2017-03-06 22:00:00+00:00\n"_s), qPrintable(task));
}

void TestDiary2OL::typedReminderCutOff_data()
{
    // The shared helpers supply the typed text, whether the edit is left afterwards, and the date
    // it should give, which is invalid for a text that is no date.
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The cut-off typed over one before the action's day: an action up to the
// typed day gets no reminder, an emptied cut-off reminds of every action,
// and one that is no date is refused with the message and the focus back,
// nothing exported.
void TestDiary2OL::typedReminderCutOff()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    addAction(DiaryFirstAction, {PhoneType, QDate(2026, 3, 2), QTime(10, 0)});
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    window->Apply_Current_Diakrisi(2, true);
    window->DiaryRemOn->setChecked(true);
    window->DaysOn->setChecked(true);
    window->DiaryRem->setValue(1);
    window->Date1->SetDate(Oxal_FromQDate(QDate(2026, 3, 1)));
    // The edit's page is brought to the front first, since a control on a hidden page cannot take
    // the keys.
    window->Pages->setCurrentIndex(window->Pages->indexOf(window->Date1->parentWidget()));
    QVERIFY(Test_TypeDate(window->Date1, typed, leave));
    exportAll(*window);
    // An empty text has no valid date either but is accepted, so it is told apart from the refused
    // ones here. The trigger is then expected for the empty cut-off alone.
    if (date.isValid() || typed.isEmpty()) {
        const QString event = read(TDIATOF::CalendarFolder, u"vevent"_s);
        QVERIFY2(event.contains(u"2026-03-02"_s), qPrintable(event));
        QCOMPARE(event.contains(u"TRIGGER="_s), typed.isEmpty());
        return;
    }
    // The refusal may arrive only after further events, so the test waits for the message before
    // it reads the text.
    QTRY_VERIFY(m_messages->count() > 0);
    QCOMPARE(m_messages->last().text, u"Μη αποδεκτή ημερομηνία"_s);
    QVERIFY(files(TDIATOF::CalendarFolder).isEmpty());
    QTRY_VERIFY(window->Date1->hasFocus());
    // The wrong text stays in the edit for the user to correct.
    QCOMPARE(window->Date1->text(), typed);
}

void TestDiary2OL::movingToTheChosenCalendar_data()
{
    QTest::addColumn<QString>("chosen");
    // For the default calendar both counts look at the same folder. For the other store the events
    // must appear only there, with none left behind in the default calendar.
    QTest::addColumn<int>("inDefault");
    QTest::addColumn<int>("inChosen");
    QTest::newRow("the default calendar") << QString() << 2 << 2;
    QTest::newRow("another store's calendar") << u"\\\\Αρχείο Γραφείου\\Δικάσιμοι"_s << 0 << 2;
}

void TestDiary2OL::movingToTheChosenCalendar()
{
    QFETCH(QString, chosen);
    QFETCH(int, inDefault);
    QFETCH(int, inChosen);
    {
        // The block ends this store object before the window opens one of its own over the same
        // directory.
        TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
        store.CreateStore(u"Αρχείο Γραφείου"_s).CreateFolder(u"Δικάσιμοι"_s, TOxalItemKind::Appointment);
    }
    addAction(DiaryFirstAction, {PhoneType, QDate(2017, 3, 2), QTime(10, 0)});
    addAction(DiaryFirstAction + 1, {PhoneType, QDate(2017, 3, 3), QTime(11, 0)});
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    window->DiaryFolderPath = chosen;
    // The path was assigned directly and not picked, so the check is run by hand to make the
    // window look the folder up.
    QVERIFY(window->OL_Destinations_Are_Ok());
    window->Apply_Current_Diakrisi(2, true);
    exportAll(*window);
    QCOMPARE(files(TDIATOF::CalendarFolder).size(), inDefault);
    const TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
    // Asks for the path the window ended up with, so one line serves both rows.
    QCOMPARE(store.FindFolder(window->DiaryFolderPath)->ItemFiles().size(), inChosen);
}

void TestDiary2OL::removalKeepsOtherFiles()
{
    {
        TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
        // The first two markers are ones the window treats as its own, and the third belongs to
        // something else. Each is stored once as an event and once as a task, so both folders
        // start with three files.
        for (const QString marker : {u"RUQ_ZEPH_INFO_SYSTEM"_s, u"BRENVALE_ZEPH_APPL"_s, u"ΑΛΛΟ"_s}) {
            for (TOxalItemKind kind : {TOxalItemKind::Appointment, TOxalItemKind::Task}) {
                std::unique_ptr<TOxalItem> item = store.Add(kind);
                item->BillingInformation = marker;
                item->Save();
            }
        }
    }
    // No actions were added, so the list is empty: removal works from the item store alone.
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    m_messages->queueAnswer(2);
    window->DelPrevL->trigger();
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"^&Ναί"_s}));
    for (int folder : {TDIATOF::CalendarFolder, TDIATOF::TasksFolder}) {
        TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
        // Of the three items in each folder only the one with the foreign marker may remain.
        const TOxalItemRestriction left(*store.DefaultFolder(folder));
        QCOMPARE(left.Count(), 1);
        QCOMPARE(left.Item(0).BillingInformation, u"ΑΛΛΟ"_s);
    }
    QVERIFY(window->ErrMemo->toPlainText().isEmpty());
    // A declined question removes nothing.
    {
        TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
        std::unique_ptr<TOxalItem> item = store.Add(TOxalItemKind::Appointment);
        item->BillingInformation = u"BRENVALE_ZEPH_APPL"_s;
        item->Save();
    }
    // Answer 1 is the cancel button. The two files counted afterwards are the foreign one and the
    // one just added.
    m_messages->queueAnswer(1);
    window->DelPrevL->trigger();
    QCOMPARE(files(TDIATOF::CalendarFolder).size(), 2);
}

void TestDiary2OL::removalFailuresAreListed()
{
    {
        TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
        // Two items with the same marker are needed: the first is removed normally, and the second
        // disappears before its turn.
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<TOxalItem> item = store.Add(TOxalItemKind::Appointment);
            item->BillingInformation = u"RUQ_ZEPH_INFO_SYSTEM"_s;
            item->Save();
        }
    }
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    // Another program takes the second file away once the first is removed.
    Test_OnceWhen(window, [this] { return files(TDIATOF::CalendarFolder).size() == 1; }, [this] {
        // Runs inside the removal, when one file is left. The window still has that item on its
        // list, so its attempt to delete it fails.
        for (const QString &file : files(TDIATOF::CalendarFolder))
            QFile::remove(file);
    });
    m_messages->queueAnswer(2);
    window->DelPrevL->trigger();
    // An empty text would also split into one line, so the count alone proves nothing and the
    // beginning of the line is checked as well.
    const QStringList lines = window->ErrMemo->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).startsWith(u"Διαγραφή Συμβάντος (RUQ_ZEPH_INFO_SYSTEM): [2]"_s), qPrintable(lines.at(0)));
    // A failure also turns the window to the page that lists it.
    QCOMPARE(window->Pages->currentWidget(), window->ErrMemo);
}

void TestDiary2OL::missingFolderIsRedAndRefused()
{
    // Written before the window opens, so that the window picks up a stored path whose store does
    // not exist.
    TOxalIniFile(m_desk->info.FilesInfo->Local_IniFName)
        .WriteString(u"EXPORT_TO_OUTLOOK"_s, u"Diary_OL_DestFolder"_s, u"\\\\Παλιό\\Ημερολόγιο"_s);
    addAction(DiaryFirstAction, {PhoneType, QDate(2017, 3, 2), QTime(10, 0)});
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    QVERIFY(!window->DiaryFolderFound);
    // The two destinations are judged separately: the tasks still have their default folder, and
    // only the calendar's label turns red.
    QVERIFY(window->TaskFolderFound);
    QCOMPARE(window->DiaryHTM->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(window->TaskHTM->palette().color(QPalette::WindowText), QColor(0, 91, 46));
    QVERIFY(window->DiaryHTM->Text().contains(u"\\\\Παλιό\\Ημερολόγιο"_s));
    // No answer is queued, because the refusal must come before the question about earlier
    // exports.
    window->SendSynToOL->trigger();
    QCOMPARE(m_messages->last().text, u"Εσφαλμένες Θέσεις Εξαγωγής Δεδομένων!"_s);
    QVERIFY(files(TDIATOF::CalendarFolder).isEmpty());
    QVERIFY(files(TDIATOF::TasksFolder).isEmpty());
}

void TestDiary2OL::pickedFoldersBecomeTheDestinations_data()
{
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("caption");
    QTest::newRow("calendar") << true << u"Δικάσιμοι"_s << u"Επιλογή Θέσης Εξαγωγής Συμβάντων (Ημερολόγιο/Diary)"_s;
    QTest::newRow("tasks") << false << u"Προθεσμίες"_s << u"Επιλογή Θέσης Εξαγωγής Εργασιών (Εργασίες/Tasks)"_s;
}

void TestDiary2OL::pickedFoldersBecomeTheDestinations()
{
    QFETCH(bool, calendar);
    QFETCH(QString, folder);
    QFETCH(QString, caption);
    {
        TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
        TOxalItemFolder &office = store.CreateStore(u"Αρχείο Γραφείου"_s);
        office.CreateFolder(u"Δικάσιμοι"_s, TOxalItemKind::Appointment);
        office.CreateFolder(u"Προθεσμίες"_s, TOxalItemKind::Task);
    }
    m_rows = readActions(true);
    // The route is run directly, since openOver would connect the window and this test has to show
    // that picking a folder does so.
    m_desk->info.Registry->Routes.Communication.Vell_ShowDiaryToOutlook.Run(u"=> MsOutlook"_s, nullptr, m_rows.get());
    auto *window = Test_ShownWindow<TDIATOF>();
    QVERIFY(window);
    QString shownCaption;
    int shownKind = 0;
    // Registered before the click, because the click returns only once the picker has been
    // answered. What it showed is kept in variables and compared afterwards.
    TTestWindowDriver::answer<TOxalSelOLFolderF>(OxalKind_SelOLFolder, [&](TOxalSelOLFolderF *picker) {
        shownCaption = picker->TheInfo.WindCaption;
        shownKind = picker->TheInfo.DataKind;
        // A name that is not in the list gives a null item here and no access outside the list.
        picker->FileLB->setCurrentItem(picker->FileLB->findItems(u"Αρχείο Γραφείου"_s, Qt::MatchExactly).value(0));
        picker->OpenStore();
        picker->FolderLB->setCurrentItem(picker->FolderLB->findItems(folder, Qt::MatchExactly).value(0));
        picker->ChooseFolder();
        // If the choice was not accepted the picker is still open; closing it lets the click
        // return, and the checks below then fail instead of the test hanging.
        if (picker->isVisible() && picker->ModalResult == 0)
            picker->CloseWindow();
        return false;
    });
    (calendar ? window->DefDiaryB : window->DefTaskB)->click();
    QCOMPARE(shownCaption, caption);
    // The picker is asked for kind 1 when choosing a calendar and for kind 3 when choosing a task
    // folder.
    QCOMPARE(shownKind, calendar ? 1 : 3);
    const QString path = u"\\\\Αρχείο Γραφείου\\"_s + folder;
    QCOMPARE(calendar ? window->DiaryFolderPath : window->TaskFolderPath, path);
    TOxalHTMLabel *label = calendar ? window->DiaryHTM : window->TaskHTM;
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 91, 46));
    QVERIFY(label->Text().contains(path));
    // Choosing connects, and the other destination is the default folder.
    QVERIFY(window->SendSynToOL->isEnabled());
    QVERIFY(window->DiaryFolderFound && window->TaskFolderFound);
}

void TestDiary2OL::typedPositions_data()
{
    // The cell starts at 3. A refused text brings the 3 back, while blanks are stripped from an
    // accepted one: "2 " gives 2 and " 0" gives 0.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kept");
    QTest::newRow("a digit above five is refused") << u"7"_s << 3;
    QTest::newRow("a blank is dropped") << u"2 "_s << 2;
    QTest::newRow("a letter is refused") << u"α"_s << 3;
    QTest::newRow("zero leaves the piece out") << u" 0"_s << 0;
    QTest::newRow("two digits are refused") << u"12"_s << 3;
}

void TestDiary2OL::typedPositions()
{
    QFETCH(QString, typed);
    QFETCH(int, kept);
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    QCOMPARE(window->Gr->item(2, 1)->text(), u"3"_s);
    window->Gr->item(2, 1)->setText(typed);
    QCOMPARE(window->Gr->item(2, 1)->text(), QString::number(kept));
    // The rules handed to the export must agree with what the grid shows after the correction.
    QCOMPARE(window->CurrentRules().Positions[2], kept);
    // The first column names the pieces and must not be open to typing.
    QVERIFY(!(window->Gr->item(2, 0)->flags() & Qt::ItemIsEditable));
}

void TestDiary2OL::reopeningRepointsAndSettingsKept()
{
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    QVERIFY(window->ThreadAnti_Available);
    QCOMPARE(window->BasCaption(), u"Μεταφορά Στοιχείων στις Εργασίες/Ημερολόγιο του MsOutlook"_s);
    QVERIFY(!window->ConnectToL->isEnabled());
    QVERIFY(window->SendSynToOL->isEnabled());
    window->LatinikaOn->setChecked(true);
    window->DiCase2On->click();
    // Ticking this box selects rule 3, and both facts are stored: the rule's number under Diakrisi
    // and the box under DiffCase2.
    QCOMPARE(window->Current_Diakrisi, 3);
    window->Gr->item(4, 1)->setText(u"5"_s);
    Test_CloseWindowOfKind(TDIATOF::WindowKind);
    // Read only after the window has closed, since closing is what writes the settings.
    const TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    QVERIFY(ini.ReadBool(u"EXPORT_TO_OUTLOOK"_s, u"useLatin"_s, false));
    QCOMPARE(ini.ReadInteger(u"EXPORT_TO_OUTLOOK"_s, u"Diakrisi"_s, 0), 3);
    // The 5 typed into grid row 4 is stored under the key User.
    QCOMPARE(ini.ReadInteger(u"EXPORT_TO_OUTLOOK"_s, u"User"_s, 0), 5);
    QVERIFY(ini.ReadBool(u"EXPORT_TO_OUTLOOK"_s, u"DiffCase2"_s, false));
    // No folder was picked in this test, so the stored path comes from connecting with the default
    // calendar.
    QVERIFY(!ini.ReadString(u"EXPORT_TO_OUTLOOK"_s, u"Diary_OL_DestFolder"_s, QString()).isEmpty());
    window = openOver(*m_rows);
    QVERIFY(window);
    QVERIFY(window->LatinikaOn->isChecked());
    QVERIFY(window->DiCase2On->isChecked());
    QCOMPARE(window->Gr->item(4, 1)->text(), u"5"_s);
    // Opened from another list: the same window, over that list's rows, and
    // still connected, its store taken from the connection again.
    addAction(DiaryFirstAction, {PhoneType, QDate(2017, 3, 2), QTime(10, 0)});
    // Read without the thread opponent's column, so the window's flag has to change from the first
    // list to this one.
    const std::unique_ptr<TOxalDataSet> other = readActions(false);
    m_desk->info.Registry->Routes.Communication.Vell_ShowDiaryToOutlook.Run(u"=> MsOutlook"_s, nullptr, other.get());
    QCOMPARE(Test_ShownWindow<TDIATOF>(), window);
    QCOMPARE(window->Q1.data(), other.get());
    QVERIFY(!window->ThreadAnti_Available);
    QVERIFY(window->SendSynToOL->isEnabled());
    // The first list was read before the action was added and had no rows, so one file proves that
    // the export used the new list and a working store.
    exportAll(*window);
    QCOMPARE(files(TDIATOF::CalendarFolder).size(), 1);
}

void TestDiary2OL::stopQuestionEndsTheRun()
{
    // Five actions on successive days, all events under rule 2, leave four still to do when the
    // run is stopped.
    for (int i = 0; i < 5; ++i)
        addAction(DiaryFirstAction + i, {PhoneType, QDate(2017, 3, 2 + i), QTime(10, 0)});
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    window->Apply_Current_Diakrisi(2, true);
    // The stop comes at the step after the first action.
    bool stopShown = false;
    // Works because the run lets events through between actions: the zero timer sees progress 1
    // and triggers the stop from inside the export. Whether the action was visible is noted now,
    // as it is hidden again once the run ends.
    Test_OnceWhen(window, [window] { return window->Gauge->Progress() == 1; }, [window, &stopShown] {
        stopShown = window->BreakL->isVisible();
        window->BreakL->trigger();
    });
    // Answers are used in the order they are queued, so the one about earlier exports must come
    // before the one about stopping.
    m_messages->queueAnswer(2); // remove earlier exports
    m_messages->queueAnswer(2); // stop
    window->SendSynToOL->trigger();
    QVERIFY(stopShown);
    QCOMPARE(m_messages->last().text, u"Θέλετε να διακόψετε την διαδικασία;"_s);
    QCOMPARE(files(TDIATOF::CalendarFolder).size(), 1);
    QVERIFY(!window->BreakL->isVisible());
    QVERIFY(window->SendSynToOL->isVisible());
    // A stopped run also sets the gauge back, ready for the next export.
    QCOMPARE(window->Gauge->Progress(), 0);
}

void TestDiary2OL::failureEndsTheRunAndKeepsWhatWasWritten()
{
    {
        TOxalItemStore store(TOutlookConnect::ItemStoreRoot());
        store.CreateStore(u"Αρχείο Γραφείου"_s).CreateFolder(u"Δικάσιμοι"_s, TOxalItemKind::Appointment);
    }
    // Without a time the first action becomes a task and so avoids the missing calendar. The
    // second is the first to need it and fails, and the third must not be reached.
    addAction(DiaryFirstAction, {PhoneType, QDate(2017, 3, 2)});
    addAction(DiaryFirstAction + 1, {PhoneType, QDate(2017, 3, 3), QTime(10, 0)});
    addAction(DiaryFirstAction + 2, {PhoneType, QDate(2017, 3, 4), QTime(11, 0)});
    m_rows = readActions(true);
    TDIATOF *window = openOver(*m_rows);
    QVERIFY(window);
    window->DiaryFolderPath = u"\\\\Αρχείο Γραφείου\\Δικάσιμοι"_s;
    // The folder still exists at this point, so the destination is accepted and the failure comes
    // later, while writing.
    QVERIFY(window->OL_Destinations_Are_Ok());
    window->Apply_Current_Diakrisi(2, true);
    // The chosen folder goes away behind the window's back.
    QVERIFY(QDir(window->DiaryDest->Directory()).removeRecursively());
    exportAll(*window);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QVERIFY2(m_messages->last().text.contains(u"Δικάσιμοι"_s), qPrintable(m_messages->last().text));
    // The task of the first action stays; the run stopped at the second.
    QCOMPARE(files(TDIATOF::TasksFolder).size(), 1);
    QVERIFY(!window->BreakL->isVisible());
    QVERIFY(window->SendSynToOL->isVisible());
    // The busy state must be cleared after a failure too, or the window would stay locked.
    QVERIFY(!window->Form_Is_Busy);
}

void TestDiary2OL::everyPageShowsWhole()
{
    // Gives the main window the size at which the pages are checked for cut-off controls.
    m_desk->main->resize(1366, 768);
    m_rows = readActions(true);
    // Run without openOver, because the first checks are about the window before it connects.
    m_desk->info.Registry->Routes.Communication.Vell_ShowDiaryToOutlook.Run(u"=> MsOutlook"_s, nullptr, m_rows.get());
    TDIATOF *window = Test_ShownWindow<TDIATOF>();
    QVERIFY(window);
    // Not connected yet: no folder is named.
    QVERIFY(window->ConnectToL->isEnabled());
    QVERIFY(!window->SendSynToOL->isEnabled());
    QCOMPARE(window->DiaryHTM->Text(), u"Θέση Ημερ:  Μή ορισθείσα"_s);
    QCOMPARE(window->TaskHTM->Text(), u"Θέση Εργασιών:  Μή ορισθείσα"_s);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Time1));
    for (int page = 0; page < window->Pages->count(); ++page) {
        // Each page is brought to the front before it is measured, since a page that is not shown
        // has not been laid out for the user. The heading goes into the message so that a failure
        // names its page.
        window->Pages->setCurrentIndex(page);
        const QStringList cut = Tavrion_CutControls(*window);
        QVERIFY2(cut.isEmpty(), qPrintable(window->Pages->tabText(page) + u": "_s + cut.join(u"; "_s)));
    }
    QTest::keyClick(window->Time1, Qt::Key_Escape);
    // Closing may leave the window to be deleted later by the event loop. That deletion is forced
    // here, so the search that follows does not find a window about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TDIATOF::WindowKind, 0));
}

QTEST_MAIN(TestDiary2OL)
#include "tst_Diary2OL.moc"
