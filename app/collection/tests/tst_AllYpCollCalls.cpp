// Calls from the collection workbench, with the telephony holders recorded
// in place of a telephony client: one debtor of a case of a set of its own,
// with one phone.
#include "CollectionTestSupport.h"

#include <Oxal_BitBtn.h>
#include <Oxal_ControlColors.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_NumEdit.h>
#include <Oxal_TableImage.h>
#include <Oxal_WrappingToolBar.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_WindowDriver.h>
#include <Vell_AllYpCollF.h>
#include <Vell_ApplInfo.h>
#include <Vell_CollDetailTabs.h>
#include <Vell_TelInfo.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int CallsSet = 47300;
constexpr int CallsCase = 47301;
constexpr int CallsDebtor = 47311;
constexpr int CallsPhone = 47321;
const TCallsDebtor CallsDebtorRows{CallsSet, CallsCase, CallsDebtor, CallsPhone, u" 2101234567 "_s};

struct TRecordedDial {
    int phone;
    int person;
    int origin;
    QString kind;
    QString name;
    QString number;
    bool hidden;
    int way;
};

} // namespace

class TestAllYpCollCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void noCallDate_data();
    void noCallDate();
    void withoutTelephonyOnlyMarks();
    void callKeysReachTheirCommands();
    void phoneNumberFitsItsColumn();
    void callCaptionsReadAsText();
    void refusedDialEndsTheCall();
    void runState();
    void handValueAndNotes_data();
    void handValueAndNotes();
    void callByHand_data();
    void callByHand();
    void callLookUpsFromThePhones_data();
    void callLookUpsFromThePhones();

private:
    TVell_AllYpCollF *openOnPhones();
    TTelephony_Info &tel() { return *m_desk->info.Tel_Info; }

    TCollectionDesk m_fixture;
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    std::unique_ptr<TOxalMessageRecorder> &m_messages = m_fixture.messages;
    QList<TRecordedDial> m_dials;
    int m_cancels = 0;
};

void TestAllYpCollCalls::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-49"_s), qPrintable(m_office.errorText()));
    CallsDebtorRows.insert(m_office);
}

void TestAllYpCollCalls::cleanupTestCase()
{
    m_desk.reset();
}

void TestAllYpCollCalls::init()
{
    m_fixture.beginTest(CallsCase + 1000);
    if (!m_desk->info.Tel_Info)
        m_desk->info.Tel_Info = std::make_unique<TTelephony_Info>();
    m_dials.clear();
    m_cancels = 0;
    tel().Multi_Rec = {};
    tel().Make_A_Call_Holder = [this](qint32 phone, qint32 person, qint32 origin, const QString &kind, const QString &name,
                                      const QString &number, bool hidden, qint32 way) {
        m_dials.append({phone, person, origin, kind, name, number, hidden, way});
    };
    tel().Cancel_A_Call_Holder = [this] { ++m_cancels; };
    m_office.execute(u"update T_SYNALL set SY_USRDATE2 = null where SY_ID = ?"_s, {CallsDebtor});
}

void TestAllYpCollCalls::cleanup()
{
    m_fixture.endTest(TVell_AllYpCollF::WindowKind);
    tel().Make_A_Call_Holder = nullptr;
    tel().Cancel_A_Call_Holder = nullptr;
}

TVell_AllYpCollF *TestAllYpCollCalls::openOnPhones()
{
    return Test_OpenWorkbenchOnPhones(m_desk->info, CallsDebtorRows);
}

void TestAllYpCollCalls::noCallDate_data()
{
    QTest::addColumn<QString>("noCall");
    QTest::addColumn<bool>("withField");
    QTest::addColumn<bool>("called");
    QTest::newRow("not before today's end") << u"current_date"_s << true << false;
    QTest::newRow("not before next week") << u"current_date + 7"_s << true << false;
    QTest::newRow("since yesterday") << u"current_date - 1"_s << true << true;
    QTest::newRow("no date") << u"null"_s << true << true;
    QTest::newRow("no no-call field") << u"current_date + 7"_s << false << true;
}

void TestAllYpCollCalls::noCallDate()
{
    QFETCH(QString, noCall);
    QFETCH(bool, withField);
    QFETCH(bool, called);
    m_office.execute(u"update T_SYNALL set SY_USRDATE2 = %1 where SY_ID = ?"_s.arg(noCall), {CallsDebtor});
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    if (!withField)
        window->NOCall_FldName.clear();
    window->HideOn->setChecked(true);
    const int messages = m_messages->count();
    window->CallTelL->trigger();
    QCOMPARE(m_dials.size(), called ? 1 : 0);
    QCOMPARE(window->TelQ->fieldByName(u"IS_PASSED_FORCALL"_s).asInteger(), called ? 1 : 0);
    if (!called) {
        const QDate until = window->GYQ->fieldByName(window->NOCall_FldName).asDate();
        QCOMPARE(m_messages->last().text, u"Μη επιτρεπόμενη όχληση μέχρι: "_s
                                              + QLocale(QLocale::Greek).toString(until, u"dddd, dd.MM.yyyy"_s));
        return;
    }
    QCOMPARE(m_messages->count(), messages);
    const TRecordedDial &dial = m_dials.first();
    QCOMPARE(dial.phone, CallsPhone);
    QCOMPARE(dial.person, CallsDebtor);
    QCOMPARE(dial.origin, 25);
    QCOMPARE(dial.kind, u"Τ0 ΟΙΚΙΑΣ"_s);
    QCOMPARE(dial.name, u"Σταθοπούλου Ειρήνη"_s);
    QCOMPARE(dial.number, u"2101234567"_s);
    QVERIFY(dial.hidden);
    QCOMPARE(dial.way, 2);
}

void TestAllYpCollCalls::withoutTelephonyOnlyMarks()
{
    tel().Make_A_Call_Holder = nullptr;
    tel().Cancel_A_Call_Holder = nullptr;
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    window->CallTelL->trigger();
    QCOMPARE(window->TelQ->fieldByName(u"IS_PASSED_FORCALL"_s).asInteger(), 1);
    window->CallTelEndL->trigger();
    QCOMPARE(m_cancels, 0);
}

// Alt+T calls the current phone and Alt+I opens its history, whatever the
// check-mark commands of the lists would make of the same keys.
void TestAllYpCollCalls::callKeysReachTheirCommands()
{
    QStringList histories;
    Tavrion_RecordRoutes({&m_desk->info.Registry->Routes.Communication.Vell_ShowTelHistory},
                         [&histories](const QString &, const QVariantList &args) {
                             histories.append(args.value(2).toString());
                         });
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    window->activateWindow();
    QApplication::setActiveWindow(window->window());
    QVERIFY(QTest::qWaitForWindowActive(window->window(), 60000));
    window->setFocus();
    QTest::keyClick(window, Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(m_dials.size(), 1, 60000);
    QCOMPARE(m_dials.first().phone, CallsPhone);
    QTest::keyClick(window, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(histories.size(), 1, 60000);
    QCOMPARE(histories.first().trimmed(), u"2101234567"_s);
    m_desk->info.Registry->Routes.Communication.Vell_ShowTelHistory.Clear();
}

// The phones' list shows a number of ten digits whole.
void TestAllYpCollCalls::phoneNumberFitsItsColumn()
{
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    TOxalGridDBTableView &phones = *window->ViewTel;
    TOxalGridColumn *number = phones.columnByFieldName(u"CTE_TEL"_s);
    QVERIFY(number);
    const int shown = phones.table()->columnWidth(phones.gridModel()->modelColumn(phones.indexOfColumn(number)));
    QVERIFY2(shown >= phones.table()->fontMetrics().horizontalAdvance(u"2101234567"_s) + 8, qPrintable(QString::number(shown)));
}

// The call actions' hints break their lines with markup; the menus and
// buttons that show their captions print none.
void TestAllYpCollCalls::callCaptionsReadAsText()
{
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    for (QAction *action : {window->CallTelL, window->CallTelEndL, window->MultiCallL, window->MultiToNextL,
                            window->DispAntiCallsL, window->DispCaseCallsL, window->TelHistL})
        QVERIFY2(!action->text().contains(u'<'), qPrintable(action->text()));
    QCOMPARE(window->MultiCallL->text(), u"Κλήση όλων των Τηλεφώνων του Ατόμου"_s);
}

void TestAllYpCollCalls::refusedDialEndsTheCall()
{
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    window->MultiCall_Start();
    bool handled = false;
    window->DoAcceptMsg(TVell_AllYpCollF::CallEndedMessage, 0, handled);
    QVERIFY(handled);
    QCOMPARE(m_cancels, 1);
    QVERIFY(!tel().Multi_Rec.InMultiCall);
}

void TestAllYpCollCalls::runState()
{
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    window->MultiCallL->trigger();
    QCOMPARE(m_messages->last().text, u"Not Ready yet!"_s);
    QVERIFY(!tel().Multi_Rec.InMultiCall);
    // Without a run the tick changes nothing, nor without a window.
    m_desk->info.MainWindow_Hooks.Coll_MultiCall_Tick_Holder();
    QCOMPARE(tel().Multi_Rec.MultiCall_Cnt, 0);
    QCOMPARE(m_cancels, 0);

    window->MultiCall_CurrentPhone = u"2101234567"_s;
    window->MultiCall_SecondsLimit = 3;
    window->MultiCall_Start();
    // The dialled phone is green during the run.
    QVERIFY(!window->PhoneRowColour(0, true).isValid());
    window->CallTelL->trigger();
    QCOMPARE(window->PhoneRowColour(0, true), QColor(Qt::green));
    QCOMPARE(window->PhoneRowColour(0, false), Oxal_ToQColor(TVell_AllYpCollBaseF::DialledPhoneBackground));
    for (int tick = 1; tick <= 5; ++tick) {
        m_desk->info.MainWindow_Hooks.Coll_MultiCall_Tick_Holder();
        QCOMPARE(m_cancels, qMax(0, tick - 2));
    }
    QCOMPARE(window->MultiCallLabel->text(), u" <b>2101234567</b> 5 secs"_s);
    // An answered call ends the run and keeps the label.
    window->MultiCall_Break();
    QVERIFY(!tel().Multi_Rec.InMultiCall);
    QVERIFY(window->MultiCallLabel->isVisibleTo(window));
    m_desk->info.MainWindow_Hooks.Coll_MultiCall_Tick_Holder();
    QCOMPARE(m_cancels, 3);
    // A row change stops a run.
    window->MultiCall_Start();
    window->GYQ->first();
    window->GYQAfterScroll();
    QVERIFY(!tel().Multi_Rec.InMultiCall);
    QCOMPARE(tel().Multi_Rec.MultiCall_Cnt, 0);

    Test_CloseWindowOfKind(TVell_AllYpCollF::WindowKind);
    m_desk->info.MainWindow_Hooks.Coll_MultiCall_Tick_Holder();
}

void TestAllYpCollCalls::handValueAndNotes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("notes");
    QTest::newRow("work phone") << 7 << u"τηλ. εργασίας"_s;
    QTest::newRow("a quote") << 2 << u"O'Brien"_s;
}

void TestAllYpCollCalls::handValueAndNotes()
{
    QFETCH(int, value);
    QFETCH(QString, notes);
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    QString subtitle;
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&, value, notes](TSimpleInputForm *dialog) {
        subtitle = dialog->PromptLabel->GetFullHTMLText();
        qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->SetValue(value);
        qobject_cast<TOxalEdit *>(dialog->co[2].input)->setText(notes);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    QVERIFY(Test_PressToolBarAction(window->TelBar, window->SethandValueL));
    QCOMPARE(subtitle, u" (2101234567) Σταθοπούλου Ειρήνη"_s);
    const auto stored = m_office.query(u"select CTE_HAND_VALUE, CTE_NOTES from T_COLL_TELS where CTE_ID = ?"_s, {CallsPhone}).rows;
    QCOMPARE(stored.at(0), (QList<QVariant>{value, notes}));
    QCOMPARE(window->TelQ->fieldByName(u"CTE_HAND_VALUE"_s).asInteger(), value);
    QCOMPARE(window->TelQ->fieldByName(u"CTE_NOTES"_s).asString(), notes);
}

void TestAllYpCollCalls::callByHand_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("replied");
    QTest::addColumn<double>("connected");
    QTest::newRow("answered") << 2 << u"+"_s << 0.5;
    QTest::newRow("unanswered") << 3 << u"-"_s << 0.0;
    QTest::newRow("cancelled") << 1 << QString() << 0.0;
}

void TestAllYpCollCalls::callByHand()
{
    QFETCH(int, button);
    QFETCH(QString, replied);
    QFETCH(double, connected);
    m_office.execute(u"delete from T_COLL_TELCALLS_DONE where TCD_TEL = ?"_s, {CallsPhone});
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    m_messages->queueAnswer(button);
    const int before = m_messages->count();
    QVERIFY(Test_PressToolBarAction(window->TelBar, window->InsertACallByHandL));
    QVERIFY2(m_messages->count() == before + 1, qPrintable(m_messages->last().text));
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"Με Απάντηση"_s, u"Αναπάντητη"_s}));
    const auto rows = m_office.query(u"select TCD_REPLIED, TCD_DURATION, TCD_CALL_KIND, TCD_DURATION_CONN, TCD_INOUT, TCD_USER, "
                                     "cast(TCD_WHEN as date) from T_COLL_TELCALLS_DONE where TCD_TEL = ?"_s,
                                     {CallsPhone})
                          .rows;
    if (replied.isEmpty()) {
        QVERIFY(rows.isEmpty());
        return;
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toString(), replied);
    QCOMPARE(rows.at(0).at(1).toDouble(), 1.0 / 2880);
    QCOMPARE(rows.at(0).at(2).toInt(), 99);
    QCOMPARE(rows.at(0).at(3).toDouble(), connected);
    QCOMPARE(rows.at(0).at(4).toInt(), 2);
    QCOMPARE(rows.at(0).at(5).toInt(), m_desk->client.user.User_id);
    QCOMPARE(rows.at(0).at(6).toDate(), QDate::currentDate());
    QCOMPARE(window->TelQ->fieldByName(u"CTE_ID"_s).asInteger(), CallsPhone);
}

void TestAllYpCollCalls::callLookUpsFromThePhones_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("looked");
    QTest::newRow("the debtor's calls") << u"DispAntiCallsL"_s << 2 << CallsDebtor;
    QTest::newRow("the case's calls") << u"DispCaseCallsL"_s << 3 << CallsCase;
}

void TestAllYpCollCalls::callLookUpsFromThePhones()
{
    QFETCH(QString, action);
    QFETCH(int, mode);
    QFETCH(int, looked);
    QVariantList asked;
    TVell_RouteSlot &lookUp = m_desk->info.Registry->Routes.Communication.Vell_ShowCustCaseTelInfo;
    Tavrion_RecordRoutes({&lookUp}, [&asked](const QString &, const QVariantList &args) { asked = args; });
    const auto restore = qScopeGuard([&lookUp] { lookUp.Clear(); });
    TVell_AllYpCollF *window = openOnPhones();
    QVERIFY(window);
    QVERIFY(Test_PressToolBarAction(window->TelBar, window->findChild<QAction *>(action)));
    QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 60000);
    QCOMPARE(asked, (QVariantList{mode, QString::number(looked)}));
}

QTEST_MAIN(TestAllYpCollCalls)
#include "tst_AllYpCollCalls.moc"
