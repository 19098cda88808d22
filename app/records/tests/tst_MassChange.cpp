// The mass changes over a set on the offscreen platform against a real
// server of the test office: the options and counts of the change of an
// action set, its one batch over the three action tables, and the hand-over
// of a case set's cases and actions from one handler to another.
#include "UserPickerAnswer.h"

#include <Tavrion_DateTyping.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_FeatureKinds.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_MassChangeUser.h>
#include <Vell_MassEnChange_CustomEn.h>
#include <Vell_Registry.h>
#include <Vell_UserRightsLoad.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Both ids are fixed, so newSet can delete and insert the same two sets before each test, and the
// run helpers can open the dialogs on them without being told which set.
constexpr int actionSetID = 8451;
constexpr int caseSetID = 8452;
constexpr int statusTypeID = 98001;  // an action type with a status
constexpr int plainTypeID = 98002;   // one without

// Table and column names cannot be bound as query parameters, so this name is spliced into the SQL
// text. A record type other than EnergRecType and EconomRecType falls through to the related
// files. generatorOf branches the same way, and the two must stay in step or an action would get
// its id from another table's generator.
const QString tableOf(int recType)
{
    return recType == TVell_MassChangeCustomEnF::EnergRecType    ? u"T_ENERG"_s
           : recType == TVell_MassChangeCustomEnF::EconomRecType ? u"T_ECONOM"_s
                                                                 : u"T_RELFILES"_s;
}

QString generatorOf(int recType)
{
    return recType == TVell_MassChangeCustomEnF::EnergRecType    ? u"GEN_ENERG_ID"_s
           : recType == TVell_MassChangeCustomEnF::EconomRecType ? u"GEN_ECONOM_ID"_s
                                                                 : u"GEN_RELFILES_ID"_s;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test and each data row. A test puts actions or cases into a set through addAction and addMember,
// queues its answers in m_messages, drives the dialog through runEnChange or runHandOver, then
// reads the tables back with its own queries. Server and desk are shared by the whole run, so
// database rows outlive the test that wrote them, and a test has to set the values it later
// compares.
class TestMassChange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void relatedFilesOnlyStillSendsThreeUpdates();
    void handlerOptionNeedsAUser();
    void optionsExcludeEachOther();
    void removedMembersAreLeftAlone();
    void statusReachesTheTypesItSuits_data();
    void statusReachesTheTypesItSuits();
    void firstAnswerStopsEverything();
    void refusedBatchChangesNoTable();
    void typedActionDate_data();
    void typedActionDate();

    void handOverRefused_data();
    void handOverRefused();
    void handOverWithoutActions();
    void handOverFromADate();

private:
    // An action of the first test case, its handler the first user.
    int addAction(int recType, int type, const QDateTime &date, const QDateTime &deadline = {});
    // An attr of 1 makes a live member; 0 marks one as removed from the set, which the dialogs
    // must neither count nor change.
    void addMember(int setID, int rec, int recType, int attr = 1);
    void newSet(int setID, int recType);
    QVariant actionValue(int recType, int id, const QString &column);
    // Opens the action dialog through its show routine and runs the steps
    // inside its modal loop; the dialog is closed afterwards if still open.
    void runEnChange(const std::function<void(TVell_MassChangeCustomEnF *)> &steps);
    void runHandOver(const std::function<void(TMassChangeUserF *)> &steps);
    void pickUser(TOxalBitBtn *button, int userID);

    // Declared before m_desk, which is built on it: members are destroyed in reverse order, so the
    // server outlives the desk even when cleanupTestCase has not run.
    TTestOffice m_server;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // A fresh recorder for each test, so message counts start at zero and no queued answer carries
    // over from the test before.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QList<int> m_cases;
    QList<int> m_users;
    // The user id the picker answer returns. The answer is registered once in initTestCase, so
    // later picks work by changing this field.
    int m_picked = 0;
};

// A failed check here keeps every test from running, so the tests may index m_cases and m_users
// without checking their size.
void TestMassChange::initTestCase()
{
    // Set before the server and the desk start, so whatever reads the environment during their
    // start already finds it.
    qputenv("Oxal_ClusterName", "tst_MassChange");
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_server);
    QVERIFY(m_desk->open(1200, 900));
    Test_AnswerUserPicker(*m_desk->info.Registry, m_picked);
    for (const QVariantList &row : m_server.query(u"select YP_ID from T_YPOTHES order by YP_ID"_s).rows)
        m_cases.append(row.at(0).toInt());
    for (const QVariantList &row : m_server.query(u"select USR_ID from T_USERS order by USR_ID"_s).rows)
        m_users.append(row.at(0).toInt());
    // The tests index users up to at(2) and cases up to at(1). Both lists are ordered by id, so an
    // index means the same row throughout the run.
    QVERIFY(m_cases.size() >= 3);
    QVERIFY(m_users.size() >= 3);
    // The two types differ in ET_HASSTATUS, '+' against '-', and statusReachesTheTypesItSuits
    // rests on that difference.
    m_server.execute(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_HASSTATUS) values (?, 'Κατάθεση αγωγής', '+')"_s,
                     {statusTypeID});
    m_server.execute(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_HASSTATUS) values (?, 'Σημείωση φακέλου', '-')"_s,
                     {plainTypeID});
}

void TestMassChange::cleanupTestCase()
{
    // Closes the desk explicitly while the server is still a live member.
    m_desk.reset();
}

void TestMassChange::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_picked = 0;
    // The action set's type is the sum of the three record types, since its members may come from
    // all three action tables.
    newSet(actionSetID, TVell_MassChangeCustomEnF::EnergRecType + TVell_MassChangeCustomEnF::EconomRecType
                            + TVell_MassChangeCustomEnF::RelFilesRecType);
    // The case set takes 34 as its record type, the same number the hand-over tests pass to
    // addMember for each case.
    newSet(caseSetID, 34);
}

// A failed check can end a test with a dialog still open, so both kinds are discarded here. The
// recorder goes last, so a message raised while a window is being discarded still meets it.
void TestMassChange::cleanup()
{
    Test_DiscardWindowOfKind(TVell_MassChangeCustomEnF::WindowKind);
    Test_DiscardWindowOfKind(TMassChangeUserF::WindowKind);
    m_messages.reset();
}

void TestMassChange::newSet(int setID, int recType)
{
    // Only the T_RECSETS row is named here, yet the tests compare exact member counts, such as 1
    // action in removedMembersAreLeftAlone after earlier tests added theirs. The member rows of
    // the former set must therefore go with it.
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {setID});
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR) "
                     "values (?, 'Μαζική μεταβολή', ?, ?, ?, 1)"_s,
                     {setID, recType, User_Info->User_id, User_Info->User_id});
}

// RSD_ID is sent as 0 for every row and never read back; the tests tell members apart by RSD_REC
// and RSD_RECTYPE.
void TestMassChange::addMember(int setID, int rec, int recType, int attr)
{
    m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                     "values (0, ?, ?, ?, ?)"_s,
                     {setID, rec, recType, attr});
}

// Each action starts with known values: first case, first user, status '-', and the sent mark '+'
// with its date. The tests compare against these, so changing one here changes what "untouched"
// means in them. An invalid deadline is stored as null.
int TestMassChange::addAction(int recType, int type, const QDateTime &date, const QDateTime &deadline)
{
    // The id is drawn before the insert so that it can be returned; the tests need it for
    // addMember and actionValue.
    const int id = m_server.query(u"select gen_id(%1, 1) from RDB$DATABASE"_s.arg(generatorOf(recType))).rows.at(0).at(0).toInt();
    m_server.execute(u"insert into %1 (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_LIMDATE, EN_STATUS, "
                     "EN_COLL_SENT, EN_COLL_SENTDATE) values (?, ?, ?, ?, ?, ?, '-', '+', ?)"_s.arg(tableOf(recType)),
                     {id, type, m_cases.at(0), m_users.at(0), date, deadline.isValid() ? QVariant(deadline) : QVariant(),
                      QDateTime(QDate(2026, 5, 4), QTime(10, 0))});
    return id;
}

// Clicks an option on its caption, where a user does.
void clickOption(QRadioButton *option)
{
    // A click without a position lands on the centre of the widget, which on a wide radio button
    // can lie beyond the caption, where the button does not react. A point 12 pixels from the left
    // edge stays on the indicator or the text.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(12, option->height() / 2));
}

// Expects the row to exist, as the first row is taken unchecked. The column name is spliced into
// the text like the table name, while the id is bound.
QVariant TestMassChange::actionValue(int recType, int id, const QString &column)
{
    return m_server.query(u"select %1 from %2 where EN_ID = ?"_s.arg(column, tableOf(recType)), {id}).rows.at(0).at(0);
}

// The answer has to be registered before the dialog is shown, because the show routine returns
// only after the modal loop ends. Running the steps inside that loop also means that widgets must
// be read there and copied out, as the dialog is gone once this returns.
void TestMassChange::runEnChange(const std::function<void(TVell_MassChangeCustomEnF *)> &steps)
{
    bool ran = false;
    TTestWindowDriver::answer<TVell_MassChangeCustomEnF>(TVell_MassChangeCustomEnF::WindowKind,
                                                         [&ran, steps](TVell_MassChangeCustomEnF *dialog) {
                                                             ran = true;
                                                             steps(dialog);
                                                             // A change that succeeds may already have closed the
                                                             // dialog, so the window is looked up first, and the
                                                             // pointer is used only if one is still there.
                                                             if (Find_WindowForm(TVell_MassChangeCustomEnF::WindowKind, 0))
                                                                 dialog->CloseWindow();
                                                             return false;
                                                         });
    Vell_ShowMassEnChange(actionSetID);
    // Without this a dialog that never opened would pass unnoticed. A failed check returns from
    // this helper only; the calling test is marked as failed but runs on.
    QVERIFY(ran);
}

// The counterpart of runEnChange for the case set, with the same order: register the answer, show
// the dialog, then check that the steps ran.
void TestMassChange::runHandOver(const std::function<void(TMassChangeUserF *)> &steps)
{
    bool ran = false;
    TTestWindowDriver::answer<TMassChangeUserF>(TMassChangeUserF::WindowKind, [&ran, steps](TMassChangeUserF *dialog) {
        ran = true;
        steps(dialog);
        if (Find_WindowForm(TMassChangeUserF::WindowKind, 0))
            dialog->CloseWindow();
        return false;
    });
    Vell_ShowMassChangeCaseUser(caseSetID);
    QVERIFY(ran);
}

void TestMassChange::pickUser(TOxalBitBtn *button, int userID)
{
    // Must be set before the click, since the click opens the picker and the answer is taken from
    // this field at once.
    m_picked = userID;
    QTest::mouseClick(button, Qt::LeftButton);
}

// All three updates are sent even though two of the tables have no member in the set: the question
// counts 0, 0 and 2, and the batch still has three lines.
void TestMassChange::relatedFilesOnlyStillSendsThreeUpdates()
{
    const int recType = TVell_MassChangeCustomEnF::RelFilesRecType;
    const QList<int> files = {addAction(recType, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime(9, 0))),
                              addAction(recType, plainTypeID, QDateTime(QDate(2026, 4, 2), QTime(9, 0)))};
    for (int id : files)
        addMember(actionSetID, id, recType);
    QString batch;
    // Answers are button numbers counted from 1. With the buttons cancel and yes, 2 is yes, once
    // for the question and once for the last warning.
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
    runEnChange([&batch](TVell_MassChangeCustomEnF *dialog) {
        clickOption(dialog->SetCollSentOn);
        QTest::mouseClick(dialog->DoB, Qt::LeftButton);
        // Read inside the steps, while the dialog object can still be reached. If there is no
        // query the text stays empty, splits into a single line and fails the size check below.
        batch = dialog->AQ ? dialog->AQ->SqlText() : QString();
    });
    // The question, the last warning and the report of success. The third message needs no queued
    // answer.
    QCOMPARE(m_messages->count(), 3);
    QCOMPARE(m_messages->messages().at(0).text,
             u"Αν συνεχίσετε θα αφαιρέσετε την ένδειξη Αποστολής σε Αναθέτη σε:<br><hr><br><b>0</b> <IND x=\"60\">"
             "Ενέργειες Εξέλιξης<br><b>0</b> <IND x=\"60\">Οικονομικές Ενέργειες<br><b>2</b> <IND x=\"60\">Συνδέσεις "
             "μέ Έγγραφα<br><hr><br>Θα συνεχίσετε;"_s);
    QCOMPARE(m_messages->messages().at(0).buttons, (QStringList{u"^Ά&κυρο"_s, u"&Ναί"_s}));
    QCOMPARE(m_messages->messages().at(0).escButton, 0);
    QVERIFY(m_messages->messages().at(1).text.startsWith(u"<b>Τελευταία Προειδοποίηση!</b>"_s));
    QCOMPARE(m_messages->messages().at(1).escButton, 0);
    QVERIFY(m_messages->last().text.startsWith(u"Η Ενημέρωση της βάσης ολοκληρώθηκε με Επιτυχία!"_s));
    // One statement to a line, in the fixed order T_ENERG, T_ECONOM, T_RELFILES.
    // refusedBatchChangesNoTable depends on that order.
    const QStringList lines = batch.split(u'\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith(u"!update T_ENERG set EN_COLL_SENTDATE=null, EN_COLL_SENT='-' where"_s));
    QVERIFY(lines.at(1).startsWith(u"!update T_ECONOM "_s));
    QVERIFY(lines.at(2).startsWith(u"!update T_RELFILES "_s));
    // addAction stored '+' and a date, so '-' and null can only come from the batch.
    for (int id : files) {
        QCOMPARE(actionValue(recType, id, u"EN_COLL_SENT"_s).toString(), u"-"_s);
        QVERIFY(actionValue(recType, id, u"EN_COLL_SENTDATE"_s).isNull());
    }
    QVERIFY(!Find_WindowForm(TVell_MassChangeCustomEnF::WindowKind, 0));
}

void TestMassChange::typedActionDate_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The new date of the set's actions typed over another and applied: the
// action moves to the typed day, or the message comes with the focus back on
// the date and nothing is asked or changed.
void TestMassChange::typedActionDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    const int recType = TVell_MassChangeCustomEnF::EnergRecType;
    const int id = addAction(recType, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    addMember(actionSetID, id, recType);
    // Only a date that is accepted leads to the two questions. For the other rows no answer is
    // queued, and the single message is checked further down.
    if (date.isValid()) {
        m_messages->queueAnswer(2);
        m_messages->queueAnswer(2);
    }
    QString focusedText;
    bool focused = false;
    runEnChange([&](TVell_MassChangeCustomEnF *dialog) {
        clickOption(dialog->SetEnDateOn);
        // Differs from the stored 1 April on purpose. If the typed text were ignored and the
        // field's former date applied, the action would move to 1 March and the check on the
        // stored day would show it.
        dialog->NewDateEd->SetDate(Oxal_EncodeDate(2026, 3, 1));
        QVERIFY(Test_TypeDate(dialog->NewDateEd, typed, leave));
        QTest::mouseClick(dialog->DoB, Qt::LeftButton);
        if (!date.isValid()) {
            // Focus can come back with a delay, so it is waited for, and this has to happen before
            // the steps end and the dialog is closed.
            focused = QTest::qWaitFor([dialog] { return dialog->NewDateEd->hasFocus(); });
            focusedText = dialog->NewDateEd->text();
        }
    });
    const QDate stored = actionValue(recType, id, u"EN_DATE"_s).toDate();
    if (date.isValid()) {
        QCOMPARE(stored, date);
        QVERIFY(m_messages->last().text.startsWith(u"Η Ενημέρωση της βάσης ολοκληρώθηκε με Επιτυχία!"_s));
        return;
    }
    QCOMPARE(m_messages->count(), 1);
    // An empty field counts as a date not given, while text that is no date is reported as not
    // acceptable. The field keeps the text as typed in both cases.
    QCOMPARE(m_messages->last().text, typed.isEmpty() ? u"Μη Ορισθείσα Ημερομηνία"_s : u"Μη αποδεκτή ημερομηνία"_s);
    QCOMPARE(stored, QDate(2026, 4, 1));
    QVERIFY(focused);
    QCOMPARE(focusedText, typed);
}

void TestMassChange::handlerOptionNeedsAUser()
{
    const int id = addAction(TVell_MassChangeCustomEnF::EnergRecType, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime()));
    addMember(actionSetID, id, TVell_MassChangeCustomEnF::EnergRecType);
    bool stayed = false;
    runEnChange([&stayed](TVell_MassChangeCustomEnF *dialog) {
        // The handler option is ticked when the dialog opens, so applying at once, with no user
        // picked, is enough to reach the refusal.
        QVERIFY(dialog->SetuserOn->isChecked());
        QTest::mouseClick(dialog->DoB, Qt::LeftButton);
        // Taken inside the steps because runEnChange closes any dialog left open; afterwards the
        // window would be missing in either case. Comparing with the pointer makes sure it is the
        // same dialog and not a new one.
        stayed = Find_WindowForm(TVell_MassChangeCustomEnF::WindowKind, 0) == dialog;
    });
    QVERIFY(stayed);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει Χειριστή!"_s);
    QCOMPARE(actionValue(TVell_MassChangeCustomEnF::EnergRecType, id, u"EN_USER"_s).toInt(), m_users.at(0));
}

// No member is added to the set here: the options and the missing date are settled before any
// action matters.
void TestMassChange::optionsExcludeEachOther()
{
    runEnChange([](TVell_MassChangeCustomEnF *dialog) {
        QCOMPARE(dialog->EnStatusCB->count(), 3);
        QCOMPARE(dialog->EnStatusCB->currentIndex(), 0);
        QCOMPARE(dialog->Caption().trimmed(), u"Μεταβολή Χειριστή Ενεργειών"_s);
        QVERIFY(dialog->SetuserOn->isChecked());
        clickOption(dialog->SetEnDateOn);
        QVERIFY(dialog->SetEnDateOn->isChecked());
        QVERIFY(!dialog->SetuserOn->isChecked());
        // Clicking the ticked option again keeps one option chosen.
        dialog->SetEnDateOn->click();
        QVERIFY(dialog->SetEnDateOn->isChecked());
        // Counts over the dialog's own list of options, so an option added to that list later is
        // covered as well.
        int ticked = 0;
        for (QRadioButton *option : dialog->AnArr)
            ticked += option->isChecked() ? 1 : 0;
        QCOMPARE(ticked, 1);
        // No date: the date is asked for, nothing else.
        QTest::mouseClick(dialog->DoB, Qt::LeftButton);
    });
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Μη Ορισθείσα Ημερομηνία"_s);
}

void TestMassChange::removedMembersAreLeftAlone()
{
    const int energ = TVell_MassChangeCustomEnF::EnergRecType;
    const int kept = addAction(energ, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime()));
    const int removed = addAction(energ, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime()));
    addMember(actionSetID, kept, energ);
    // Same type, date and handler as the kept action; only the attr of 0 sets it apart. The
    // question must therefore count 1, not 2, and only the kept action may get the new user.
    addMember(actionSetID, removed, energ, 0);
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
    const int newUser = m_users.at(1);
    runEnChange([this, newUser](TVell_MassChangeCustomEnF *dialog) {
        pickUser(dialog->UserB, newUser);
        // Confirms that the picked id reached the button, so a failure further down points at the
        // change and not at the picker.
        QCOMPARE(dialog->UserB->IntValue, newUser);
        QTest::mouseClick(dialog->DoB, Qt::LeftButton);
    });
    QVERIFY(m_messages->messages().at(0).text.contains(u"<b>1</b> <IND x=\"60\">Ενέργειες Εξέλιξης"_s));
    QCOMPARE(actionValue(energ, kept, u"EN_USER"_s).toInt(), newUser);
    QCOMPARE(actionValue(energ, removed, u"EN_USER"_s).toInt(), m_users.at(0));
}

// Both actions start at '-'. Entry 1 turns the type with a status to '+' and leaves the other at
// '-'; entry 2 leaves the type with a status at '-' and turns the other to '*'. In each row one
// action shows the change and the other shows its limit.
void TestMassChange::statusReachesTheTypesItSuits_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("withStatus");
    QTest::addColumn<QString>("withoutStatus");
    QTest::newRow("done") << 1 << u"+"_s << u"-"_s;
    QTest::newRow("undetermined") << 2 << u"-"_s << u"*"_s;
}

void TestMassChange::statusReachesTheTypesItSuits()
{
    QFETCH(int, entry);
    QFETCH(QString, withStatus);
    QFETCH(QString, withoutStatus);
    const int econom = TVell_MassChangeCustomEnF::EconomRecType;
    const int typed = addAction(econom, statusTypeID, QDateTime(QDate(2026, 4, 1), QTime()));
    const int plain = addAction(econom, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime()));
    addMember(actionSetID, typed, econom);
    addMember(actionSetID, plain, econom);
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
    runEnChange([entry](TVell_MassChangeCustomEnF *dialog) {
        clickOption(dialog->SetEnStatusOn);
        dialog->EnStatusCB->setCurrentIndex(entry);
        QTest::mouseClick(dialog->DoB, Qt::LeftButton);
    });
    QVERIFY(m_messages->messages().at(0).text.contains(u"<br>(γιά όσες ενέργειες έχει νόημα βάσει Είδους Ενέργειας)"_s));
    QCOMPARE(actionValue(econom, typed, u"EN_STATUS"_s).toString(), withStatus);
    QCOMPARE(actionValue(econom, plain, u"EN_STATUS"_s).toString(), withoutStatus);
}

void TestMassChange::firstAnswerStopsEverything()
{
    const int energ = TVell_MassChangeCustomEnF::EnergRecType;
    const int id = addAction(energ, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime(9, 30)));
    addMember(actionSetID, id, energ);
    m_messages->queueAnswer(2); // the first question: yes
    m_messages->queueAnswer(1); // the last warning: the default, cancel
    runEnChange([](TVell_MassChangeCustomEnF *dialog) {
        clickOption(dialog->SetEnDateOn);
        dialog->NewDateEd->SetDate(Oxal_EncodeDate(2026, 6, 15));
        QTest::mouseClick(dialog->DoB, Qt::LeftButton);
    });
    // Two messages mean the run ended at the warning, with no report after it. The stored value is
    // compared with its time, 9:30, so even a change of the time alone would be noticed.
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->messages().at(0).text,
             u"Αν συνεχίσετε θα ορίσετε ως Ημερομηνία Ενέργειας<br>την: <b>15.06.2026</b> <hr><br>Θα συνεχίσετε;"_s);
    QCOMPARE(actionValue(energ, id, u"EN_DATE"_s).toDateTime(), QDateTime(QDate(2026, 4, 1), QTime(9, 30)));
}

// The batch updates T_ENERG before T_ECONOM, so by the time the trigger refuses the second table
// the first has been updated. Finding the old handler in both tables shows that the batch is
// undone as a whole.
void TestMassChange::refusedBatchChangesNoTable()
{
    const int energ = TVell_MassChangeCustomEnF::EnergRecType;
    const int econom = TVell_MassChangeCustomEnF::EconomRecType;
    const int first = addAction(energ, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime()));
    const int second = addAction(econom, plainTypeID, QDateTime(QDate(2026, 4, 1), QTime()));
    addMember(actionSetID, first, energ);
    addMember(actionSetID, second, econom);
    // The database refuses any new handler on the economic actions.
    m_server.execute(u"create exception E_TST_ECONOM_LOCKED 'Οι οικονομικές ενέργειες είναι κλειδωμένες'"_s);
    // Created after the exception it names and dropped before it. The condition lets through
    // updates that keep the handler, and "is distinct from" also gives a plain yes or no when one
    // side is null.
    m_server.execute(u"create trigger TST_ECONOM_REFUSE for T_ECONOM active before update position 9 as begin "
                     "if (new.EN_USER is distinct from old.EN_USER) then exception E_TST_ECONOM_LOCKED; end"_s);
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
    bool stayed = false;
    const int newUser = m_users.at(1);
    runEnChange([this, newUser, &stayed](TVell_MassChangeCustomEnF *dialog) {
        pickUser(dialog->UserB, newUser);
        QTest::mouseClick(dialog->DoB, Qt::LeftButton);
        stayed = Find_WindowForm(TVell_MassChangeCustomEnF::WindowKind, 0) == dialog;
    });
    // Removed before the first check of this test, since a failed check returns at once and would
    // leave the trigger refusing handler changes in the tests that follow.
    m_server.execute(u"drop trigger TST_ECONOM_REFUSE"_s);
    m_server.execute(u"drop exception E_TST_ECONOM_LOCKED"_s);
    QVERIFY(stayed);
    QCOMPARE(m_messages->last().text, u"Δεν επετεύχθη η τροποποίηση εγγραφών!"_s);
    QCOMPARE(actionValue(energ, first, u"EN_USER"_s).toInt(), m_users.at(0));
    QCOMPARE(actionValue(econom, second, u"EN_USER"_s).toInt(), m_users.at(0));
}

// The users are positions in m_users, not ids, and -1 means that no user is picked. The first
// three rows leave the actions out, so the missing date cannot be what stops them.
void TestMassChange::handOverRefused_data()
{
    QTest::addColumn<int>("oldUser");
    QTest::addColumn<int>("newUser");
    QTest::addColumn<bool>("alsoActions");
    QTest::addColumn<QString>("message");
    const QString users = u"Σφάλμα στον ορισμό των Χειριστών!"_s;
    QTest::newRow("no old handler") << -1 << 1 << false << users;
    QTest::newRow("no new handler") << 0 << -1 << false << users;
    QTest::newRow("the same handler") << 0 << 0 << false << users;
    QTest::newRow("actions without a date")
        << 0 << 1 << true << u"Εφόσον θέλετε να αλλάξετε και τον Χειριστή των Ενεργειών, Ορίστε την Ημερομηνία!"_s;
}

void TestMassChange::handOverRefused()
{
    QFETCH(int, oldUser);
    QFETCH(int, newUser);
    QFETCH(bool, alsoActions);
    QFETCH(QString, message);
    addMember(caseSetID, m_cases.at(0), 34);
    // Gives the case a known handler, so the last check can tell that the refused hand-over left
    // it alone.
    m_server.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {m_users.at(0), m_cases.at(0)});
    bool stayed = false;
    runHandOver([&, this](TMassChangeUserF *dialog) {
        if (oldUser >= 0)
            pickUser(dialog->OldUserB, m_users.at(oldUser));
        if (newUser >= 0)
            pickUser(dialog->NewUSerB, m_users.at(newUser));
        // Set in every row because the box is ticked when the dialog opens, as
        // handOverWithoutActions checks.
        dialog->AlsoEnergOn->setChecked(alsoActions);
        // The button is found by its object name, so renaming it in the form breaks the hand-over
        // tests at run time and not at compile time.
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"DoItLB"_s), Qt::LeftButton);
        stayed = Find_WindowForm(TMassChangeUserF::WindowKind, 0) == dialog;
    });
    QVERIFY(stayed);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().escButton, 0);
    QCOMPARE(m_server.query(u"select YP_USER from T_YPOTHES where YP_ID = ?"_s, {m_cases.at(0)}).rows.at(0).at(0).toInt(),
             m_users.at(0));
}

void TestMassChange::handOverWithoutActions()
{
    const int energ = TVell_MassChangeCustomEnF::EnergRecType;
    const int caseID = m_cases.at(0);
    const int action = addAction(energ, plainTypeID, QDateTime(QDate(2026, 9, 1), QTime()));
    addMember(caseSetID, caseID, 34);
    // A removed member with the same old handler as the live one: only its attr keeps it out, so
    // the label must speak of 1 case and not 2.
    addMember(caseSetID, m_cases.at(1), 34, 0);
    m_server.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID in (?, ?)"_s, {m_users.at(0), caseID, m_cases.at(1)});
    QString count;
    runHandOver([&, this](TMassChangeUserF *dialog) {
        // Copied while the dialog is open and checked after it has closed.
        count = dialog->CountLab->Text();
        pickUser(dialog->OldUserB, m_users.at(0));
        pickUser(dialog->NewUSerB, m_users.at(2));
        QVERIFY(dialog->AlsoEnergOn->isChecked());
        dialog->AlsoEnergOn->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"DoItLB"_s), Qt::LeftButton);
    });
    QVERIFY2(count.startsWith(u"H Αλλαγή θα εφαρμοσθεί σε  1  υποθέσεις"_s), qPrintable(count));
    QCOMPARE(m_messages->last().text, u"Η Διαδικασία Ολοκληρώθηκε Επιτυχώς!"_s);
    QCOMPARE(m_server.query(u"select YP_USER from T_YPOTHES where YP_ID = ?"_s, {caseID}).rows.at(0).at(0).toInt(),
             m_users.at(2));
    // The removed member's case and the action keep their handler.
    QCOMPARE(m_server.query(u"select YP_USER from T_YPOTHES where YP_ID = ?"_s, {m_cases.at(1)}).rows.at(0).at(0).toInt(),
             m_users.at(0));
    QCOMPARE(actionValue(energ, action, u"EN_USER"_s).toInt(), m_users.at(0));
    // Puts the shared case back to its first handler. The hand-over tests also set YP_USER
    // themselves before they start, so one that stops early does not upset the next.
    m_server.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {m_users.at(0), caseID});
}

void TestMassChange::handOverFromADate()
{
    const int energ = TVell_MassChangeCustomEnF::EnergRecType;
    const int relfiles = TVell_MassChangeCustomEnF::RelFilesRecType;
    const int caseID = m_cases.at(0);
    // The three actions mark the edges of a hand-over from 1 February 2026. The one of 31 January
    // at 18:00 stays, the one of 1 February at 8:00 moves, so the day itself is included. The
    // related file dated 5 January moves too, because its deadline of 1 March lies after the date.
    const int before = addAction(energ, plainTypeID, QDateTime(QDate(2026, 1, 31), QTime(18, 0)));
    const int onTheDay = addAction(energ, plainTypeID, QDateTime(QDate(2026, 2, 1), QTime(8, 0)));
    const int dueLater = addAction(relfiles, plainTypeID, QDateTime(QDate(2026, 1, 5), QTime()),
                                   QDateTime(QDate(2026, 3, 1), QTime()));
    addMember(caseSetID, caseID, 34);
    m_server.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {m_users.at(0), caseID});
    // Clears the case's links of kind 512 first, so that exactly one exists, the old handler's.
    // One row with the new user afterwards then means the link was replaced and not added beside
    // the old one.
    m_server.execute(u"delete from T_CROSSYP where CRY_YP = ? and CRY_KIND = 512"_s, {caseID});
    m_server.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                     "values (gen_id(GEN_CRY_ID, 1), ?, ?, 512, '-')"_s,
                     {caseID, m_users.at(0)});
    runHandOver([this](TMassChangeUserF *dialog) {
        pickUser(dialog->OldUserB, m_users.at(0));
        pickUser(dialog->NewUSerB, m_users.at(1));
        // The box for the actions is left ticked as the dialog opens, which makes this date
        // required.
        dialog->Date1->SetDate(Oxal_EncodeDate(2026, 2, 1));
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"DoItLB"_s), Qt::LeftButton);
    });
    QCOMPARE(m_messages->last().text, u"Η Διαδικασία Ολοκληρώθηκε Επιτυχώς!"_s);
    QCOMPARE(actionValue(energ, before, u"EN_USER"_s).toInt(), m_users.at(0));
    QCOMPARE(actionValue(energ, onTheDay, u"EN_USER"_s).toInt(), m_users.at(1));
    QCOMPARE(actionValue(relfiles, dueLater, u"EN_USER"_s).toInt(), m_users.at(1));
    const auto handlers =
        m_server.query(u"select CRY_PERSON from T_CROSSYP where CRY_YP = ? and CRY_KIND = 512"_s, {caseID}).rows;
    // Has to come before the next check: it ends the test when no row is found, so at(0) is never
    // reached on an empty list.
    QCOMPARE(handlers.size(), 1);
    QCOMPARE(handlers.at(0).at(0).toInt(), m_users.at(1));
    m_server.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {m_users.at(0), caseID});
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included below, after the class.
QTEST_MAIN(TestMassChange)
#include "tst_MassChange.moc"
