// The dispatch-date window against the test office, offscreen: a code typed
// in lower case, on the button, on Enter and at its thirteenth character;
// each refusal (length, no document, no case, an ended case, an active
// pause of dunning) leaves the row and the edit as they were; a pause that
// ended lets the date through; a date already set is changed only when the
// user agrees; the list keeps the last twenty assignments; the date and the
// two switches come back when the window opens again.

#include "EltaTestSupport.h"

#include <Tavrion_DateTyping.h>

#include <Oxal_BaseIniFile.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Vell_DikogEltaSetDate.h>
#include <Vell_EltaCode.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Differs from the date already stored in aDateAlreadySetIsChangedOnlyWhenAgreed, 2 November, so
// the two outcomes can be told apart.
const QDate SetDateDay(2026, 12, 18);
constexpr int SetDateEndedStatus = 1980;

// The three ways to start an assignment. The button works without a switch, while Enter and the
// thirteenth character each need their own to be on.
enum class SetDateTrigger { Button, EnterWithEnterOn, ThirteenthCharacter };

} // namespace

// Lets the enum travel in a QVariant, as the data table and QFETCH require. The macro specialises
// a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SetDateTrigger)

class TestEltaSetDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // Has to run ahead of the tests that change the date or the switches: slots run in the order
    // declared, and the window brings back what was last stored.
    void mainWindowRouteOpensTheWindow();
    void eachTriggerAssignsTheDate_data();
    void eachTriggerAssignsTheDate();
    void enterWithoutItsSwitchAssignsNothing();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void typedDateOfDispatch_data();
    void typedDateOfDispatch();
    void aDateAlreadySetIsChangedOnlyWhenAgreed_data();
    void aDateAlreadySetIsChangedOnlyWhenAgreed();
    void aUserWithoutTheRightChangesNothing();
    void theListKeepsTheLastTwenty();
    void dateAndSwitchesComeBack();

private:
    TDikoELTASetDateF *openWindow();
    QVariant storedDate(int document);
    void addAction(int caseId, int type, int daysAgo);
    QString messageText() const { return m_elta.lastMessage(); }

    // Must stay ahead of m_office, which refers into it.
    EltaTest::TDesk m_elta;
    TTestOffice &m_office = m_elta.office;
    int m_case = 0;
};

void TestEltaSetDate::initTestCase()
{
    QVERIFY2(m_elta.start(), qPrintable(m_elta.office.errorText()));
    m_case = m_elta.caseId;
}

void TestEltaSetDate::cleanupTestCase()
{
    m_elta.stop();
}

void TestEltaSetDate::init()
{
    m_elta.begin();
}

void TestEltaSetDate::cleanup()
{
    m_elta.end(TDikoELTASetDateF::WindowKind);
    // The row of refusalsChangeNothing for an ended case changes the shared case itself. Without
    // this reset every later assignment would be refused. It runs after every row, whether the row
    // passed or failed.
    m_office.execute(u"update T_YPOTHES set YP_STATUS = 1960 where YP_ID = ?"_s, {m_case});
}

// Gives the tests a known start: the window with SetDateDay and both switches off. Tests of the
// defaults or of the stored values run the route themselves, since this would overwrite what they
// check.
TDikoELTASetDateF *TestEltaSetDate::openWindow()
{
    m_elta.desk->info.Registry->Routes.Documents.Vell_ShowEltaSetDate.Run(u"Ημερομηνία ΕΛΤΑ"_s);
    auto *window = Test_ShownWindow<TDikoELTASetDateF>();
    if (!window)
        return nullptr;
    // What an earlier test left stored would trigger on its own.
    window->TheDateEd->SetDate(Oxal_FromQDate(SetDateDay));
    window->AutoFillOn->setChecked(false);
    window->EnterOn->setChecked(false);
    return window;
}

// Reads the row from the database, not from the window. A null date becomes an invalid QVariant,
// so the tests compare with QVariant() for "not set"; a stored timestamp is cut to its day to
// compare equal to a QDate. The document must exist, because the first row is taken without a
// check.
QVariant TestEltaSetDate::storedDate(int document)
{
    const QVariant date =
        m_office.query(u"select ADOC_ELTA_DATE from T_AUTODOCS where ADOC_ID = ?"_s, {document}).rows.at(0).at(0);
    return date.isNull() ? QVariant() : QVariant(date.toDateTime().date());
}

// Adds an action to a case, dated at the start of a day counted back from today. In these tests
// type 1460 begins a pause of dunning and 1470 ends it.
void TestEltaSetDate::addAction(int caseId, int type, int daysAgo)
{
    m_office.execute(u"insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE) "
                     "values (gen_id(GEN_ENERG_ID, 1), 1, 1, ?, ?, 1, ?)"_s,
                     {type, caseId, QDate::currentDate().addDays(-daysAgo).startOfDay()});
}

// The first test: the window opens with its defaults.
void TestEltaSetDate::mainWindowRouteOpensTheWindow()
{
    m_elta.desk->info.Registry->Routes.Documents.Vell_ShowEltaSetDate.Run(u"Ημερομηνία ΕΛΤΑ"_s);
    auto *window = Test_ShownWindow<TDikoELTASetDateF>();
    QVERIFY(window);
    QCOMPARE(Oxal_ToQDate(window->TheDateEd->Date()), QDate::currentDate());
    QVERIFY(!window->AutoFillOn->isChecked());
    QVERIFY(!window->EnterOn->isChecked());
    QCOMPARE(window->BasCaption(), u"Ανάθεση BarCode ΕΛΤΑ σε Συγκεκριμένη Ημερ.Αποστολής"_s);
    QCOMPARE(window->IniSection, u"ELTA_SETDATE"_s);
    QTRY_COMPARE(window->focusWidget(), window->CodeEd);
    QCOMPARE(window->CodeEd->maxLength(), 13);
    QCOMPARE(window->Apply2AutoDocL->toolTip(), u"Ανάθεση Ημερ.ΕΛΤΑ σε Έγγραφο"_s);
    // A second run of the route must return the same window.
    m_elta.desk->info.Registry->Routes.Documents.Vell_ShowEltaSetDate.Run(u"Ημερομηνία ΕΛΤΑ"_s);
    QCOMPARE(Test_ShownWindow<TDikoELTASetDateF>(), window);
    QTest::keyClick(window->CodeEd, Qt::Key_Escape);
    QTRY_VERIFY(!Find_WindowForm(TDikoELTASetDateF::WindowKind, 0));
}

void TestEltaSetDate::eachTriggerAssignsTheDate_data()
{
    QTest::addColumn<SetDateTrigger>("trigger");
    QTest::addColumn<bool>("endedPause");
    QTest::newRow("the button, typed in lower case") << SetDateTrigger::Button << false;
    QTest::newRow("Enter with its switch") << SetDateTrigger::EnterWithEnterOn << false;
    QTest::newRow("the thirteenth character with auto-fill") << SetDateTrigger::ThirteenthCharacter << false;
    QTest::newRow("a pause that ended") << SetDateTrigger::Button << true;
}

void TestEltaSetDate::eachTriggerAssignsTheDate()
{
    QFETCH(SetDateTrigger, trigger);
    QFETCH(bool, endedPause);
    const QString code = Elta_MakeCode(u"RT"_s, 501);
    const int document = EltaTest::addDocument(m_office, code, m_case);
    // A pause begun nine days ago and ended two days ago: the later action is the end, so the date
    // goes through.
    if (endedPause) {
        addAction(m_case, 1460, 9);
        addAction(m_case, 1470, 2);
    }
    TDikoELTASetDateF *window = openWindow();
    QVERIFY(window);
    // Just the switch of the trigger under test is turned on, which keeps one way of assigning
    // from hiding a failure of another.
    window->EnterOn->setChecked(trigger == SetDateTrigger::EnterWithEnterOn);
    window->AutoFillOn->setChecked(trigger == SetDateTrigger::ThirteenthCharacter);
    QTest::keyClicks(window->CodeEd, code.toLower());
    // Checked between typing and pressing: with auto-fill the thirteenth character alone must have
    // stored the date, while for the other two triggers the row must still be empty.
    QCOMPARE(storedDate(document), trigger == SetDateTrigger::ThirteenthCharacter ? QVariant(SetDateDay) : QVariant());
    if (trigger == SetDateTrigger::Button)
        window->Apply2AutoDocL->trigger();
    else if (trigger == SetDateTrigger::EnterWithEnterOn)
        QTest::keyClick(window->CodeEd, Qt::Key_Return);
    QCOMPARE(messageText(), QString());
    QCOMPARE(storedDate(document), QVariant(SetDateDay));
    QCOMPARE(window->LastList->count(), 1);
    // The list shows the code in capitals although it was typed in lower case. The IDs are padded
    // on the left to six and nine places, so document 42 is preceded by four extra blanks.
    QCOMPARE(window->LastList->item(0)->text(),
             QString::asprintf("BarCode: <%s> στο AutoDoc με ID: %6d σε Υπόθεση με ID: %9d", qPrintable(code), document,
                               m_case));
    // The entry also carries the document's ID as data, so it can be identified without reading
    // the text.
    QCOMPARE(window->LastList->item(0)->data(Qt::UserRole).toInt(), document);
    // Emptied and still focused, the edit is ready for the next code without a touch of the mouse.
    QCOMPARE(window->CodeEd->text(), QString());
    QCOMPARE(window->focusWidget(), window->CodeEd);
}

void TestEltaSetDate::enterWithoutItsSwitchAssignsNothing()
{
    const QString code = Elta_MakeCode(u"RT"_s, 502);
    const int document = EltaTest::addDocument(m_office, code, m_case);
    TDikoELTASetDateF *window = openWindow();
    QVERIFY(window);
    QTest::keyClicks(window->CodeEd, code);
    QTest::keyClick(window->CodeEd, Qt::Key_Return);
    QCOMPARE(storedDate(document), QVariant());
    QCOMPARE(window->CodeEd->text(), code);
    // Enter must not close the window either, as a default button of a dialog might.
    QVERIFY(Find_WindowForm(TDikoELTASetDateF::WindowKind, 0));
}

void TestEltaSetDate::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("message");
    // Must be the same serial as in refusalsChangeNothing, which stores the document; 504 in the
    // second row is a code that no document has.
    const QString code = Elta_MakeCode(u"RT"_s, 503);
    QTest::newRow("twelve characters") << code.left(12) << u"document"_s << u"13 chars Needed!!"_s;
    QTest::newRow("no document holds it") << Elta_MakeCode(u"RT"_s, 504) << u"document"_s
                                          << u"Δεν βρέθηκε έγγραφο με barCode ΕΛΤΑ: %1.!"_s.arg(Elta_MakeCode(u"RT"_s, 504));
    QTest::newRow("the case is gone") << code << u"no case"_s
                                      << u"Δεν βρέθηκε Υπόθεση βάσει του barCode ΕΛΤΑ: %1.!"_s.arg(code);
    QTest::newRow("the case has ended") << code << u"ended"_s << u"Η Υπόθεση που αφορά το Έγγραφο έχει Λήξει!!!"_s;
    QTest::newRow("a pause of dunning is on")
        << code << u"pause"_s << u"Υπάρχει Ενεργός ΠΑΥΣΗ ΟΧΛΗΣΗΣ για την υπόθεση με barCode ΕΛΤΑ: %1.!"_s.arg(code);
    QTest::newRow("a pause resumed after it ended")
        << code << u"pause again"_s << u"Υπάρχει Ενεργός ΠΑΥΣΗ ΟΧΛΗΣΗΣ για την υπόθεση με barCode ΕΛΤΑ: %1.!"_s.arg(code);
}

void TestEltaSetDate::refusalsChangeNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, setUp);
    QFETCH(QString, message);
    const QString code = Elta_MakeCode(u"RT"_s, 503);
    // No case has the ID -5, so the document is found but its case is not.
    const int document = EltaTest::addDocument(m_office, code, setUp == u"no case"_s ? -5 : m_case);
    if (setUp == u"ended"_s)
        m_office.execute(u"update T_YPOTHES set YP_STATUS = ? where YP_ID = ?"_s, {SetDateEndedStatus, m_case});
    // Covers both rows whose set-up begins with "pause".
    if (setUp.startsWith(u"pause"_s))
        addAction(m_case, 1460, 5);
    // Beginnings 20 and 5 days ago with an end 10 days ago: the latest by date is a beginning, so
    // the pause is on. The newest action was inserted first, so a check that went by the order of
    // insertion would see the end and let the date through.
    if (setUp == u"pause again"_s) {
        addAction(m_case, 1460, 20);
        addAction(m_case, 1470, 10);
    }
    TDikoELTASetDateF *window = openWindow();
    QVERIFY(window);
    window->CodeEd->setText(typed);
    // Called directly for its result: false means that nothing was assigned. One message, and the
    // code left in the edit, let the user correct it.
    QVERIFY(!window->Apply2AutoDocLExecute());
    QCOMPARE(m_elta.messages->count(), 1);
    QCOMPARE(messageText(), message);
    QCOMPARE(storedDate(document), QVariant());
    QCOMPARE(window->CodeEd->text(), typed);
    QCOMPARE(window->LastList->count(), 0);
}

void TestEltaSetDate::typedDateOfDispatch_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The day of dispatch typed over another, the code scanned and the button
// pressed: the document gets the typed day, or the message comes with the
// focus back on the day and the document keeps none.
void TestEltaSetDate::typedDateOfDispatch()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    const QString code = Elta_MakeCode(u"RT"_s, 505);
    const int document = EltaTest::addDocument(m_office, code, m_case);
    TDikoELTASetDateF *window = openWindow();
    QVERIFY(window);
    // The code goes in first and the date second, so the date edit still holds unconfirmed text
    // when the button is pressed in the rows that do not leave it.
    QTest::keyClicks(window->CodeEd, code);
    QVERIFY(Test_TypeDate(window->TheDateEd, typed, leave));
    auto *apply = window->findChild<QToolButton *>(u"Apply2AutoDocB"_s);
    QVERIFY(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
    if (date.isValid()) {
        // Waits, because the click may be worked off through the event loop. The edit held
        // SetDateDay before, so a window that ignored the typing would store that day and fail
        // here.
        QTRY_COMPARE(storedDate(document), QVariant(date));
        QCOMPARE(messageText(), QString());
        return;
    }
    QTRY_COMPARE(messageText(), typed.isEmpty() ? u"Μη Ορισθείσα Ημερομηνία"_s : u"Μη αποδεκτή ημερομηνία"_s);
    QCOMPARE(m_elta.messages->count(), 1);
    QCOMPARE(storedDate(document), QVariant());
    // A refused date must not cost the user the scanned code; it stays while the focus returns to
    // the date.
    QCOMPARE(window->CodeEd->text(), code);
    QTRY_VERIFY(window->TheDateEd->hasFocus());
    QCOMPARE(window->TheDateEd->text(), typed);
}

void TestEltaSetDate::aDateAlreadySetIsChangedOnlyWhenAgreed_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QDate>("kept");
    // Answers are the positions of the buttons counted from 1: 1 is Ά&κυρο, which is also the
    // Escape button, and 2 is ^&Ναί.
    QTest::newRow("Ά&κυρο keeps the old date") << 1 << QDate(2026, 11, 2);
    QTest::newRow("Ναί changes it") << 2 << SetDateDay;
}

void TestEltaSetDate::aDateAlreadySetIsChangedOnlyWhenAgreed()
{
    QFETCH(int, answer);
    QFETCH(QDate, kept);
    const QString code = Elta_MakeCode(u"RT"_s, 505);
    const int document = EltaTest::addDocument(m_office, code, m_case, {}, QDate(2026, 11, 2));
    TDikoELTASetDateF *window = openWindow();
    QVERIFY(window);
    window->CodeEd->setText(code);
    // Queued before the call, since the question is asked and answered inside it.
    m_elta.messages->queueAnswer(answer);
    QCOMPARE(window->Apply2AutoDocLExecute(), answer == 2);
    QCOMPARE(m_elta.messages->count(), 1);
    const TOxalMessageRequest &question = m_elta.messages->last();
    QCOMPARE(question.text, u"Τό Έγγραφο έχει ήδη Ημερ.Ανάθεσης σε ΕΛΤΑ την: %1!<br>Θέλετε να την αλλάξετε;"_s.arg(
                                QLocale().toString(QDate(2026, 11, 2), u"ddd, dd.MM.yyyy"_s)));
    QCOMPARE(question.buttons, (QStringList{u"Ά&κυρο"_s, u"^&Ναί"_s}));
    QCOMPARE(question.escButton, 1);
    QCOMPARE(storedDate(document), QVariant(kept));
    QCOMPARE(window->LastList->count(), answer == 2 ? 1 : 0);
}

// The server refuses the write of a role that may only see the documents;
// the data layer shows the refusal.
void TestEltaSetDate::aUserWithoutTheRightChangesNothing()
{
    const QString code = Elta_MakeCode(u"RT"_s, 506);
    const int document = EltaTest::addDocument(m_office, code, m_case);
    const QString documentsRight = u"update T_ROLE_SELECTIONS set RSE_I_UPDATE = ? where RSE_SEL_ID = 39 and "
                                   "RSE_ROLE_ID = (select USR_ROLE from T_USERS where USR_ID = ?)"_s;
    const int user = m_elta.desk->client.user.User_id;
    // Takes the update right from the role of the signed-in user, directly in the database.
    m_office.execute(documentsRight, {0, user});
    TDikoELTASetDateF *window = openWindow();
    QVERIFY(window);
    window->CodeEd->setText(code);
    // The result is kept and the right given back before anything is checked: a failing check
    // returns at once and would leave the tests after it without the right.
    const bool stored = window->Apply2AutoDocLExecute();
    m_office.execute(documentsRight, {1, user});
    QVERIFY(!stored);
    QCOMPARE(m_elta.messages->count(), 1);
    QCOMPARE(storedDate(document), QVariant());
    QCOMPARE(window->LastList->count(), 0);
    QCOMPARE(window->CodeEd->text(), code);
}

void TestEltaSetDate::theListKeepsTheLastTwenty()
{
    TDikoELTASetDateF *window = openWindow();
    QVERIFY(window);
    QList<int> documents;
    // Serials 600 to 620 make 21 assignments, one more than the list holds. The entry of 600 drops
    // out, 601 moves to the top, and 620 stands last at index 19.
    for (int serial = 600; serial < 621; ++serial) {
        const QString code = Elta_MakeCode(u"RT"_s, serial);
        documents << EltaTest::addDocument(m_office, code, m_case);
        window->CodeEd->setText(code);
        QVERIFY(window->Apply2AutoDocLExecute());
    }
    QCOMPARE(window->LastList->count(), 20);
    QCOMPARE(window->LastList->item(0)->data(Qt::UserRole).toInt(), documents.at(1));
    QCOMPARE(window->LastList->item(19)->data(Qt::UserRole).toInt(), documents.last());
    QVERIFY(window->LastList->item(19)->text().contains(Elta_MakeCode(u"RT"_s, 620)));
}

void TestEltaSetDate::dateAndSwitchesComeBack()
{
    TDikoELTASetDateF *window = openWindow();
    QVERIFY(window);
    window->AutoFillOn->setChecked(true);
    window->EnterOn->setChecked(true);
    const QString settings = window->SettingsFileName();
    Test_CloseWindowOfKind(TDikoELTASetDateF::WindowKind);
    QVERIFY(!Find_WindowForm(TDikoELTASetDateF::WindowKind, 0));
    // On disk, for the next start of the program.
    QVERIFY(TOxalBaseIniFile(settings).ReadBool(u"ELTA_SETDATE"_s, u"AutoFillOn"_s, false));
    // The route is run directly because openWindow would set the date and switch both boxes off,
    // hiding what was restored.
    m_elta.desk->info.Registry->Routes.Documents.Vell_ShowEltaSetDate.Run(u"Ημερομηνία ΕΛΤΑ"_s);
    window = Test_ShownWindow<TDikoELTASetDateF>();
    QVERIFY(window);
    QCOMPARE(Oxal_ToQDate(window->TheDateEd->Date()), SetDateDay);
    QVERIFY(window->AutoFillOn->isChecked());
    QVERIFY(window->EnterOn->isChecked());
    // The window stores its switches, so they are turned off again before it closes.
    window->AutoFillOn->setChecked(false);
    window->EnterOn->setChecked(false);
}

QTEST_MAIN(TestEltaSetDate)
#include "tst_EltaSetDate.moc"
