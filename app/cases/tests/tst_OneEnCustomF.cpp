// The action card on the offscreen platform against a real server of the
// demo office: opening (captions, read-only or editable, an open card coming
// forward), the status, the date check, durations and the user string, the
// state notices with the guarded actions, the change right and the case lock
// between two workstations, storing through the case's actions window or
// straight to the database, and undo.

#include "OneEnCardDesk.h"

#include <Tavrion_AmountTyping.h>
#include <Tavrion_DateTyping.h>
#include <Tavrion_LayoutCheck.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ButEdit.h>
#include <Oxal_ActionLocks.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLDraw.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LangLib.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Script.h>
#include <Oxal_TableImage.h>
#include <Oxal_TimeEdit.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_CommonScript.h>
#include <Vell_FeatureNotReady.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Vell_ShowEnCard.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpEnF.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int CardScriptId = 313;
const QString CardNoDate = u"Πρέπει να συμπληρώσετε τουλάχιστον μια απο τις 2 ημερομηνίες..."_s;
const QString CardWindowClosed =
    u"Το Παράθυρο μέσω του οποίου ανοίξατε την συγκεκριμένη Κάρτα Ενέργειας έχει κλείσει!<br>Θέλετε η ενέργεια να "
    "καταχωρηθεί απευθείας στην βάση;"_s;

// A record that tells when it is freed.
class TCountedEnClass : public TOneEnClass
{
public:
    TCountedEnClass(TOxal_ClientKbm_DM &dm, bool &freed) : TOneEnClass(dm), m_freed(freed) {}
    ~TCountedEnClass() override { m_freed = true; }

private:
    bool &m_freed;
};

// Closes the lock holder's window that a refused lock shows.
class TCardHolderCloser : public QObject
{
public:
    TCardHolderCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
            if (!holder || !holder->isVisible())
                return;
            ++seen;
            holder->CloseWindow();
        });
        m_timer.start(10);
    }
    int seen = 0;

private:
    QTimer m_timer;
};

} // namespace

class TestOneEnCustomF : public TOneEnCardDesk
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void opensByItsTable_data();
    void opensByItsTable();
    void everyCaptionAndDateIsWhole_data();
    void everyCaptionAndDateIsWhole();
    void newActionOpensEditable_data();
    void newActionOpensEditable();
    void openCardComesForwardAndFreesTheRecord();
    void recordsWithoutACardHereAreFreed_data();
    void recordsWithoutACardHereAreFreed();
    void statusIsKeptFlippedOrNone_data();
    void statusIsKeptFlippedOrNone();
    void bothDatesEmptyStoreNothing_data();
    void bothDatesEmptyStoreNothing();
    void typedActionDate_data();
    void typedActionDate();
    void durationsAndUserString();
    void remarksKeepTheirLength();
    void threadShowsItsOpponent();
    void userFieldEditorsFollowTheirLabels();
    void typedFeeIsStoredAsShown_data();
    void typedFeeIsStoredAsShown();
    void feeHiddenFromTheUserAsksFirst_data();
    void feeHiddenFromTheUserAsksFirst();
    void stampValueShowsWhileStampsAreTracked();
    void stateNoticesGuardTheActions_data();
    void stateNoticesGuardTheActions();
    void invoicedDemoActionShowsItsNotice();
    void invoiceStateShowsItsMarkNotALetter();
    void pickerButtonsShowWhatTheyDo();
    void withoutTheChangeRightTheCardStaysReadOnly();
    void caseLockRefusesASecondWorkstation();
    void storeGoesToTheOpenCaseWindow();
    void closedCaseWindowOffersTheDirectStore();
    void undoBringsTheLoadedValuesBackWithoutARequest();
    void refusedStoreKeepsTheCardOpen();
    void commonScriptDecidesTheStore_data();
    void commonScriptDecidesTheStore();
    void scriptWithoutTheStoreCheckLetsTheCardStore();
    void scriptButtonCallsBackItsOwnCard();
    void scriptThatDoesNotCompileLeavesTheCardWorking_data();
    void scriptThatDoesNotCompileLeavesTheCardWorking();

private:
    void setCardScript(const QString &source, int lang = 1);

    bool m_cardScript = false;
};

void TestOneEnCustomF::initTestCase()
{
    startDesk();
}

void TestOneEnCustomF::init()
{
    initDesk();
}

void TestOneEnCustomF::cleanup()
{
    if (m_cardScript) {
        m_office.execute(u"delete from T_RT_SCRIPTS where RSCR_ID = ?"_s, {CardScriptId});
        Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
        m_cardScript = false;
    }
    cleanupDesk();
}

void TestOneEnCustomF::cleanupTestCase()
{
    stopDesk();
}

void TestOneEnCustomF::opensByItsTable_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::newRow("progress") << 1024 << CardHearing << u"Ενέργεια Υπόθεσης: [%1]"_s;
    QTest::newRow("economic") << 2048 << CardExpenses << u"Οικονομική Κίνηση Υπόθεσης: [%1]"_s;
    QTest::newRow("related file") << 4096 << CardDocument << u"Σύνδεσμος Υπόθεσης: [%1] με Έγγραφο"_s;
}

// A stored action opens read-only, with the edit action offered.
void TestOneEnCustomF::opensByItsTable()
{
    QFETCH(int, table);
    QFETCH(int, type);
    QFETCH(QString, caption);
    TOneEnCustomF *card = openStored(table, insertAction(table, type));
    QVERIFY(card);
    QCOMPARE(card->internWindKind, cardKind(table));
    QCOMPARE(card->BasCaption(), caption.arg(m_case));
    QCOMPARE(card->open_mode, TOneEnCustomF::ModeExisting);
    QVERIFY(!card->IsInEdit);
    QVERIFY(card->EditL->isVisible());
    QVERIFY(card->EditL->isEnabled());
    QCOMPARE(card->EditL->text(), u"Μεταβολή"_s);
    QVERIFY(!card->StoreEnL->isVisible());
    QVERIFY(!card->DatePanel->isEnabled());
    QVERIFY(card->EnMemoEd->isReadOnly());
    QCOMPARE(card->EnMemoEd->toPlainText(), u"Σημείωση"_s);
    QVERIFY(card->CaseLab->GetFullHTMLText().startsWith(u"ΚΩΔ.ΦΑΚ.(Α): <B>Ε-302/2026</B>"_s));
    QVERIFY(card->CaseLab->GetFullHTMLText().contains(u"ΠΕΛ: <B>Τράπεζα Αιγαίου Α.Ε."_s));
    QCOMPARE(card->TypeLekt->text(), Get_ET_FullDescr(type));
    QCOMPARE(card->AmountPanel->isVisibleTo(card), table == 2048);
    QCOMPARE(card->FNamePanel->isVisibleTo(card), table == 4096);
}

void TestOneEnCustomF::everyCaptionAndDateIsWhole_data()
{
    opensByItsTable_data();
}

// At the card's own size, in edit mode with a date in every date edit.
void TestOneEnCustomF::everyCaptionAndDateIsWhole()
{
    QFETCH(int, table);
    QFETCH(int, type);
    TOneEnCustomF *card = openStored(table, insertAction(table, type));
    QVERIFY(card);
    card->LimDateEd->SetDate(Oxal_FromQDate(QDate(2031, 12, 28)));
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    const QStringList cut = Tavrion_CutControls(*card);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

void TestOneEnCustomF::newActionOpensEditable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::newRow("progress") << CardHearing << u"Νέα Ενέργεια Υπόθεσης: [%1]"_s;
    QTest::newRow("economic") << CardExpenses << u"Νέα Οικονομική Κίνηση Υπόθεσης: [%1]"_s;
    QTest::newRow("related file") << CardDocument << u"Νέος Σύνδεσμος της Υπόθεσης [%1] με Έγγραφο"_s;
}

void TestOneEnCustomF::newActionOpensEditable()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    TOneEnCustomF *card = openNew(type);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), caption.arg(m_case));
    QCOMPARE(card->open_mode, TOneEnCustomF::ModeNew);
    QVERIFY(card->IsInEdit);
    QVERIFY(!card->EditL->isVisible());
    QVERIFY(card->StoreEnL->isVisible());
    QVERIFY(card->StoreEnL->isEnabled());
    QCOMPARE(card->StoreEnL->text(), u"Καταχώρηση"_s);
    QVERIFY(card->is_changed);
    QVERIFY(card->DatePanel->isEnabled());
    QVERIFY(!card->EnMemoEd->isReadOnly());
    // A new action takes no lock: nobody else can reach it yet.
    QVERIFY(!card->LockWritten);
}

void TestOneEnCustomF::openCardComesForwardAndFreesTheRecord()
{
    const int id = insertAction(1024, CardHearing);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    bool freed = false;
    auto again = std::make_unique<TCountedEnClass>(m_station->dm, freed);
    QVERIFY(again->LoadDirectly_FromDb(1024, id));
    Vell_ShowEnCard(std::move(again));
    QVERIFY(freed);
    QList<TOxalFormF *> open;
    QCOMPARE(Get_OpenWindowsByKind(TOneEnRestF::WindowKind, open), 1);
    QCOMPARE(open.value(0), card);
    QVERIFY(card->BaseEnClass);
    QCOMPARE(card->BaseEnClass->DispForm.data(), card);
    // Another action of the same number in another table has a card of its own.
    const int economic = insertAction(2048, CardExpenses);
    QVERIFY(openStored(2048, economic));
}

void TestOneEnCustomF::recordsWithoutACardHereAreFreed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("treeCode");
    QTest::addColumn<bool>("told");
    QTest::newRow("free event") << 981 << u"900010000000"_s << true;
    QTest::newRow("free task") << 982 << u"900020000000"_s << true;
    QTest::newRow("unknown table") << 5 << QString() << false;
}

// Free events and tasks belong to the diary's card; without the diary the
// user is told, and the record is freed either way.
void TestOneEnCustomF::recordsWithoutACardHereAreFreed()
{
    QFETCH(int, type);
    QFETCH(QString, treeCode);
    QFETCH(bool, told);
    bool freed = false;
    auto record = std::make_unique<TCountedEnClass>(m_station->dm, freed);
    record->InitNewEmpty();
    record->EData.En_Categ = type;
    record->SetTreeCode(treeCode);
    record->EData.En_ID = m_info.Appl_NextNeg_ID();
    Vell_ShowEnCard(std::move(record));
    QVERIFY(freed);
    QCOMPARE(messageTexts(), told ? QStringList{Vell_FeatureNotReadyText(u"Κάρτα Ελεύθερης Ενέργειας"_s)}
                                  : QStringList());
    QList<TOxalFormF *> open;
    QCOMPARE(Get_OpenWindowsByKind(TOneEnRestF::WindowKind, open), 0);
}

void TestOneEnCustomF::statusIsKeptFlippedOrNone_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("stored");
    QTest::newRow("done, untouched") << CardHearing << u"+"_s << 0 << u"+"_s;
    QTest::newRow("done, one click") << CardHearing << u"+"_s << 1 << u"-"_s;
    QTest::newRow("pending, two clicks") << CardHearing << u"-"_s << 2 << u"-"_s;
    QTest::newRow("type without status") << CardService << u"+"_s << 0 << u"*"_s;
}

void TestOneEnCustomF::statusIsKeptFlippedOrNone()
{
    QFETCH(int, type);
    QFETCH(QString, status);
    QFETCH(int, clicks);
    QFETCH(QString, stored);
    const int id = insertAction(1024, type, status);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    const bool hasStatus = type == CardHearing;
    QCOMPARE(!card->HasbeenDoneB->isHidden(), hasStatus);
    // Read-only, the button does nothing.
    card->HasbeenDoneBClick();
    QCOMPARE(card->IsDone(), status == u"+"_s);
    card->EditL->trigger();
    QVERIFY(card->IsInEdit);
    bool done = status == u"+"_s;
    for (int click = 0; click < clicks; ++click) {
        QTest::mouseClick(card->HasbeenDoneB, Qt::LeftButton);
        done = !done;
        QCOMPARE(card->IsDone(), done);
        QCOMPARE(card->HasbeenDoneB->text(), done ? u"Έχει Γίνει"_s : u"Εκκρεμεί"_s);
    }
    card->EnMemoEd->setPlainText(u"Νέα σημείωση"_s);
    QPointer<TOneEnCustomF> alive(card);
    card->StoreEnL->trigger();
    QVERIFY2(messageTexts().isEmpty(), qPrintable(messageTexts().join(u'\n')));
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(cell(u"select EN_STATUS from T_ENERG where EN_ID = ?"_s, {id}).toString(), stored);
    QCOMPARE(cell(u"select EN_MEMO from T_ENERG where EN_ID = ?"_s, {id}).toString(), u"Νέα σημείωση"_s);
    // Closing released the case's lock.
    QCOMPARE(cell(u"select count(*) from T_LOCK_RECS where LCK_ROWID = ?"_s, {m_case}).toInt(), 0);
}

void TestOneEnCustomF::bothDatesEmptyStoreNothing_data()
{
    QTest::addColumn<bool>("deadlineHidden");
    QTest::newRow("no dates") << false;
    QTest::newRow("a deadline in a hidden edit") << true;
}

void TestOneEnCustomF::bothDatesEmptyStoreNothing()
{
    QFETCH(bool, deadlineHidden);
    const int id = insertAction(1024, CardHearing);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    card->EditL->trigger();
    card->DateEd->SetDate(0);
    card->LimDateEd->SetDate(deadlineHidden ? Oxal_Today() + 10 : 0);
    card->LimDateEd->setHidden(deadlineHidden);
    card->EnMemoEd->setPlainText(u"Δεν θα καταχωρηθεί"_s);
    card->StoreEnL->trigger();
    QCOMPARE(messageTexts(), QStringList{CardNoDate});
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(card->LimDateEd->Date(), 0.0);
    QVERIFY(Find_WindowForm(TOneEnRestF::WindowKind, id));
    QCOMPARE(cell(u"select EN_MEMO from T_ENERG where EN_ID = ?"_s, {id}).toString(), u"Σημείωση"_s);
    QVERIFY(!cell(u"select EN_DATE from T_ENERG where EN_ID = ?"_s, {id}).isNull());
}

void TestOneEnCustomF::typedActionDate_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The action's date typed over 01/02/2024, with no deadline, stored from the
// toolbar: the action takes the date, or keeps its own and the card says why,
// the focus back on the date.
void TestOneEnCustomF::typedActionDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    const int id = insertAction(1024, CardHearing);
    const QDate stored = cell(u"select EN_DATE from T_ENERG where EN_ID = ?"_s, {id}).toDate();
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    card->EditL->trigger();
    card->LimDateEd->SetDate(0);
    card->DateEd->SetDate(Oxal_FromQDate(QDate(2024, 2, 1)));
    QVERIFY(Test_TypeDate(card->DateEd, typed, leave));
    QPointer<TOneEnCustomF> alive(card);
    QTest::mouseClick(card->ToolBar1->widgetForAction(card->StoreEnL), Qt::LeftButton);
    if (date.isValid()) {
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(cell(u"select EN_DATE from T_ENERG where EN_ID = ?"_s, {id}).toDate(), date);
        return;
    }
    QTRY_COMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, typed.isEmpty() ? CardNoDate : u"Μη αποδεκτή ημερομηνία"_s);
    QVERIFY(alive);
    QCOMPARE(cell(u"select EN_DATE from T_ENERG where EN_ID = ?"_s, {id}).toDate(), stored);
    if (!typed.isEmpty()) {
        QTRY_VERIFY(card->DateEd->hasFocus());
        QCOMPARE(card->DateEd->text(), typed);
    }
}

void TestOneEnCustomF::durationsAndUserString()
{
    const int id = insertAction(1024, CardHearing, u"+"_s, 90);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    QCOMPARE(card->DurationEd->text(), u"01:30"_s);
    card->EditL->trigger();
    card->UsrStr1Ed->setText(u"ένα"_s);
    QPointer<TOneEnCustomF> alive(card);
    card->StoreEnL->trigger();
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(cell(u"select EN_DURATION from T_ENERG where EN_ID = ?"_s, {id}).toDouble(), 90.0);
    QCOMPARE(cell(u"select EN_USRSTR1 from T_ENERG where EN_ID = ?"_s, {id}).toString(), u"ΕΝΑ"_s);
}

void TestOneEnCustomF::remarksKeepTheirLength()
{
    const int before = m_info.En_Memo_MaxLen;
    const auto restore = qScopeGuard([this, before] { m_info.En_Memo_MaxLen = before; });
    m_info.En_Memo_MaxLen = 12;
    TOneEnCustomF *card = openNew(CardHearing);
    QVERIFY(card);
    card->EnMemoEd->insertPlainText(u"Κατάθεση προτάσεων"_s);
    QCOMPARE(card->EnMemoEd->toPlainText(), u"Κατάθεση προ"_s);
}

// The thread's opponent comes from the record's tables; the general thread
// stands for the case's main opponent.
void TestOneEnCustomF::threadShowsItsOpponent()
{
    const int thread = cell(u"select THR_ID from T_THREADS where THR_CASE = ? and THR_CASENUM = 2"_s, {m_case}).toInt();
    const int guarantor = cell(u"select THR_ANTI from T_THREADS where THR_ID = ?"_s, {thread}).toInt();
    const int id = insertAction(1024, CardHearing);
    m_office.execute(u"update T_ENERG set EN_THREAD = ? where EN_ID = ?"_s, {thread, id});
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    QCOMPARE(card->ThreadCB->currentData().toInt(), thread);
    QCOMPARE(card->ThreadCB->currentText(), u"[002]  Εγγυητής"_s);
    QCOMPARE(card->AntiCB->currentData().toInt(), guarantor);
    QCOMPARE(card->BaseEnClass->EDisp.ThreadAntiName, u"Σταυρόπουλος Παναγιώτης"_s);
    QVERIFY(!card->is_changed);
    card->EditL->trigger();
    card->ThreadCB->setCurrentIndex(0);
    Q_EMIT card->ThreadCB->activated(0);
    QCOMPARE(card->AntiCB->currentIndex(), 0);
    QCOMPARE(card->BaseEnClass->EDisp.Thr_Anti, card->BaseEnClass->EDisp.CaseAntiID);
    QCOMPARE(card->BaseEnClass->EDisp.ThreadAntiName, card->BaseEnClass->EDisp.CaseAntiName);
    QVERIFY(card->StoreEnL->isVisible());
    QPointer<TOneEnCustomF> alive(card);
    card->StoreEnL->trigger();
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(cell(u"select EN_THREAD from T_ENERG where EN_ID = ?"_s, {id}).toInt(), 0);
}

void TestOneEnCustomF::userFieldEditorsFollowTheirLabels()
{
    for (int label : {21201, 21202, 21203})
        m_office.execute(u"update or insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) "
                         "values (?, ?, '+', ?, 0, ?) matching (UL_ID)"_s,
                         {label, u"EN_USRNUM%1"_s.arg(label - 21200), u"Πεδίο %1"_s.arg(label), label == 21201 ? 0 : 1});
    const auto removeLabels = qScopeGuard([this] {
        m_office.execute(u"delete from T_USRLEKT where UL_ID between 21201 and 21203"_s);
        Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    });
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    // Shown and read-only; shown, editable and required.
    Vell_Apply_UsrLektRestrictions(*m_globals, u"21202|1|0|0\n21203|1|1|1"_s, QString());
    const int id = insertAction(1024, CardHearing);
    m_office.execute(u"update T_ENERG set EN_USRNUM1 = 12.5, EN_USRNUM2 = 3 where EN_ID = ?"_s, {id});
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    QCOMPARE(card->UsrDefEditors.size(), card->BaseEnClass->UserDefObjArr_Count());
    QVERIFY(card->UsrDefPanel->isVisibleTo(card));
    auto *plain = card->findChild<TOxalNumEdit *>(u"V21201"_s);
    auto *readOnly = card->findChild<TOxalNumEdit *>(u"V21202"_s);
    auto *required = card->findChild<TOxalNumEdit *>(u"V21203"_s);
    QVERIFY(plain && readOnly && required);
    QCOMPARE(plain->Value(), 12.5);
    QCOMPARE(readOnly->Value(), 3.0);
    QCOMPARE(required->Value(), 0.0);
    QVERIFY(!plain->isReadOnly());
    QVERIFY(readOnly->isReadOnly());
    // Two a row: the second field stands in the right half.
    QCOMPARE(plain->y(), readOnly->y());
    QVERIFY(readOnly->x() > plain->x());
    QVERIFY(required->y() > plain->y());
    QStringList labels;
    for (QLabel *label : card->UsrDefPanel->findChildren<QLabel *>())
        labels << label->text();
    for (const QString &label : {u"Πεδίο 21201:"_s, u"Πεδίο 21202:"_s, u"Πεδίο 21203:*"_s})
        QVERIFY2(labels.contains(label), qPrintable(labels.join(u'|')));
    card->EditL->trigger();
    plain->SetValue(40);
    QVERIFY(card->StoreEnL->isVisible());
    QPointer<TOneEnCustomF> alive(card);
    card->StoreEnL->trigger();
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(cell(u"select EN_USRNUM1 from T_ENERG where EN_ID = ?"_s, {id}).toDouble(), 40.0);
}

void TestOneEnCustomF::typedFeeIsStoredAsShown_data()
{
    Test_AddTypedAmountColumns();
    Test_AddTypedAmountRowsOfFixedShape(2);
}

// The debit of a new economic action is typed key by key and the action
// stored from its toolbar: the fee written is the one the edit showed.
void TestOneEnCustomF::typedFeeIsStoredAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cents);
    TOneEnCustomF *card = openNew(43);
    QVERIFY(card);
    const QString memo = u"Αμοιβή %1"_s.arg(QString::fromLatin1(QTest::currentDataTag()));
    card->DateEd->SetDate(Oxal_Today());
    card->EnMemoEd->setPlainText(memo);
    QVERIFY(Test_TypeAmount(card->DebitEd, typed));
    QCOMPARE(card->DebitEd->text(), shown);
    QPointer<TOneEnCustomF> alive(card);
    QTest::mouseClick(card->ToolBar1->widgetForAction(card->StoreEnL), Qt::LeftButton);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(cell(u"select cast(EN_DEBIT * 100 as integer) from T_ECONOM where EN_MEMO = ?"_s, {memo}).toInt(), cents);
}

void TestOneEnCustomF::feeHiddenFromTheUserAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("go on") << 2 << true;
}

// A user who sees fees without their amounts is warned that a new fee will
// vanish from his lists once stored.
void TestOneEnCustomF::feeHiddenFromTheUserAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, stored);
    constexpr int feesRight = 100003;
    const QVariant level = Tavrion_SetCachedQueryLevel(*m_globals, feesRight, 3);
    const auto restore = qScopeGuard([this, level] {
        if (level.isNull() && m_globals->PermT->locate(u"SEL_ID"_s, feesRight))
            m_globals->PermT->deleteRecord();
        else if (!level.isNull())
            Tavrion_SetCachedQueryLevel(*m_globals, feesRight, level.toInt());
    });
    TOneEnCustomF *card = openNew(43);
    QVERIFY(card);
    QVERIFY(!card->Full_See_Amoibes);
    const QString memo = u"Αμοιβή %1"_s.arg(answer);
    card->DateEd->SetDate(Oxal_Today());
    card->EnMemoEd->setPlainText(memo);
    card->DebitEd->SetValue(150);
    m_messages->queueAnswer(answer);
    QPointer<TOneEnCustomF> alive(card);
    card->StoreEnL->trigger();
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY(messageTexts().constFirst().startsWith(u"Η ενέργεια που καταχωρείτε, μετά την καταχώρησή της στη Βάση,"_s));
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&ΟΚ"_s}));
    if (stored)
        QTRY_VERIFY(alive.isNull());
    else
        QVERIFY(alive);
    QCOMPARE(cell(u"select count(*) from T_ECONOM where EN_MEMO = ? and EN_DEBIT = 150"_s, {memo}).toInt(),
             stored ? 1 : 0);
}

void TestOneEnCustomF::stampValueShowsWhileStampsAreTracked()
{
    m_info.LocalInfo.Local_EnshmaEn_On = true;
    const int id = cell(u"select ENSHMOVE_ENID from T_ENSH_MOVES where ENSHMOVE_ENTABLE = 1024"_s).toInt();
    QVERIFY(id > 0);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    QVERIFY(card->BaseEnClass->EDisp.EnshmaVal != 0);
    QVERIFY(card->EnshmaLab->isVisibleTo(card));
    QVERIFY(card->EnshmaLab->text().startsWith(u"Ένσημα Αξίας: "_s));
    QVERIFY(!card->DoEnshmaL->isVisible());
    card->EditL->trigger();
    QVERIFY(card->DoEnshmaL->isVisible());
    QVERIFY(card->DoEnshmaL->isEnabled());
}

void TestOneEnCustomF::stateNoticesGuardTheActions_data()
{
    QTest::addColumn<int>("int1");
    QTest::addColumn<QString>("extInvoice");
    QTest::addColumn<QString>("userString");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("made by a ledger document") << 12 << u"0"_s << QString()
                                               << u"Η ΚΙΝΗΣΗ ΕΧΕΙ ΔΗΜΙΟΥΡΓΗΘΕΙ ΜΕΣΩ ΠΡΑΞΗΣ"_s << true;
    QTest::newRow("invoiced") << 0 << u"5"_s << QString() << u"Η ΚΙΝΗΣΗ ΕΧΕΙ ΛΟΓΙΣΤΙΚΟΠΟΙΗΘΕΙ"_s << true;
    QTest::newRow("referred to the ledger") << 0 << u"1"_s << QString() << u"Η ΚΙΝΗΣΗ ΕΧΕΙ ΑΝΑΦΟΡΑ ΣΤΟ ΛΟΓΙΣΤΗΡΙΟ"_s
                                            << false;
    QTest::newRow("fixed by its user string") << 0 << u"0"_s << u"({<ΚΛΕΙΔΩΜΕΝΗ"_s << QString() << true;
    QTest::newRow("a plain action") << 0 << u"0"_s << u"ΑΠΛΗ"_s << QString() << false;
}

void TestOneEnCustomF::stateNoticesGuardTheActions()
{
    QFETCH(int, int1);
    QFETCH(QString, extInvoice);
    QFETCH(QString, userString);
    QFETCH(QString, notice);
    QFETCH(bool, guarded);
    const int id = insertAction(2048, CardExpenses);
    m_office.execute(u"update T_ECONOM set EN_INT1 = ?, EN_USRSTR1 = ? where EN_ID = ?"_s, {int1, userString, id});
    if (extInvoice != u"0"_s)
        m_office.execute(u"insert into T_EXT_INVOICES (EINV_ID, EINV_LAWENID, EINV_STATUS) values (?, ?, ?)"_s,
                         {id, id, extInvoice == u"5"_s ? 2 : 1});
    TOneEnCustomF *card = openStored(2048, id);
    QVERIFY(card);
    QCOMPARE(card->LGLabel->isVisibleTo(card), !notice.isEmpty());
    if (!notice.isEmpty())
        QCOMPARE(card->LGLabel->text(), notice);
    // The header's lines, the notice among them, each read on its own.
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    const QList<QWidget *> lines{card->CaseLab, card->TypeLekt, card->Label8, card->LGLabel, card->EnshmaLab};
    for (QWidget *line : lines)
        for (QWidget *other : lines)
            if (line != other && line->isVisible() && other->isVisible() && line->height() > 3
                && other->height() > 3)
                QVERIFY2(!line->geometry().intersects(other->geometry()),
                         qPrintable(line->objectName() + u" over "_s + other->objectName()));
    QCOMPARE(card->GuardedActions.size(), 10);
    if (guarded) {
        for (TOxalAction *action : std::as_const(card->GuardedActions))
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    } else {
        QVERIFY(card->EditL->isEnabled());
    }
    QCOMPARE(card->OpenLgDocL->isVisible() && card->OpenLgDocL->isEnabled(), int1 > 0);
}

void TestOneEnCustomF::invoicedDemoActionShowsItsNotice()
{
    const int id = cell(u"select EN_ID from T_ECONOM join T_YPOTHES on YP_ID = EN_YPOTH "
                        "where YP_ARC1 = 'Π-202/2025' and EN_CATEG = 43"_s)
                       .toInt();
    QVERIFY(id > 0);
    TOneEnCustomF *card = openStored(2048, id);
    QVERIFY(card);
    QCOMPARE(card->LGLabel->text(), u"Η ΚΙΝΗΣΗ ΕΧΕΙ ΑΝΑΦΟΡΑ ΣΤΟ ΛΟΓΙΣΤΗΡΙΟ"_s);
    QVERIFY(card->Label8->GetFullHTMLText().contains(u"Διαθεσιμότητα για Εξωτ.Τιμολόγηση: "_s));
}

// The header's mark is a letter of a symbol font the workstation may lack:
// the label draws the triangle it stands for.
// The buttons beside the court, capacity, bailiff, notary, lawyer, registry,
// handler, direction and file open their pickers: each shows it on its face.
void TestOneEnCustomF::pickerButtonsShowWhatTheyDo()
{
    TOneEnCustomF *card = openStored(1024, insertAction(1024, CardHearing));
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    for (TOxalButEdit *edit : {card->CourtEdB, card->CustStEdB, card->DepEdB, card->SymbEdB, card->EdikEdB,
                               card->LandRegEdB, card->UserEdB, card->DirectionEdB, card->FNameEdB}) {
        const TOxalBitBtn *button = edit->Button();
        QVERIFY2(!button->text().trimmed().isEmpty() || !button->CurrentImage().isNull(),
                 qPrintable(edit->objectName()));
    }
}

void TestOneEnCustomF::invoiceStateShowsItsMarkNotALetter()
{
    TOneEnCustomF *card = openStored(1024, insertAction(1024, CardHearing));
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    const QString state = Get_ExtInv_StateDescr(0);
    QVERIFY(card->Label8->GetFullHTMLText().contains(state));
    QImage canvas(card->Label8->size(), QImage::Format_ARGB32);
    QPainter painter(&canvas);
    painter.setFont(card->Label8->font());
    TOxalHTMLDrawParams params;
    params.measureOnly = true;
    TOxalHTMLDrawResult shown;
    OxalHTMLDraw(painter, card->Label8->GetFullHTMLText(), QRect(QPoint(0, 0), canvas.size()), params, shown);
    QVERIFY2(shown.strippedText.contains(u"Εξωτ.Τιμολόγηση: \u25BA "_s + state), qPrintable(shown.strippedText));
    QVERIFY2(!shown.strippedText.contains(u"u "_s + state), qPrintable(shown.strippedText));
}

void TestOneEnCustomF::withoutTheChangeRightTheCardStaysReadOnly()
{
    const int id = insertAction(1024, CardPhoneCall);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    card->EditL->trigger();
    QCOMPARE(messageTexts(), QStringList{CardNoRight});
    QVERIFY(!card->IsInEdit);
    QVERIFY(!card->LockWritten);
    QVERIFY(!card->DatePanel->isEnabled());
    QVERIFY(card->EditL->isVisible());
    QCOMPARE(cell(u"select count(*) from T_LOCK_RECS where LCK_ROWID = ?"_s, {m_case}).toInt(), 0);
}

// Card A edits one action straight to the database; another workstation's
// card of another action of the same case is refused by the case's lock.
void TestOneEnCustomF::caseLockRefusesASecondWorkstation()
{
    const int first = insertAction(1024, CardHearing);
    const int second = insertAction(1024, CardService);
    TOneEnCustomF *cardA = openStored(1024, first);
    QVERIFY(cardA);
    cardA->EditL->trigger();
    QVERIFY(cardA->LockWritten);
    QVERIFY(cardA->IsInEdit);
    TTestWorkstation other(m_office, u"PC-02"_s);
    QVERIFY(other.logInDrainingByHand(u"GIORGOS"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    auto record = std::make_unique<TOneEnClass>(other.dm);
    QVERIFY(record->LoadDirectly_FromDb(1024, second));
    Vell_ShowEnCard(std::move(record));
    auto *cardB = qobject_cast<TOneEnCustomF *>(Find_WindowForm(TOneEnRestF::WindowKind, second));
    QVERIFY(cardB);
    {
        TCardHolderCloser closer;
        cardB->EditL->trigger();
        QCOMPARE(closer.seen, 1);
    }
    QVERIFY(!cardB->IsInEdit);
    QVERIFY(!cardB->LockWritten);
    QVERIFY(other.dm.ActionLocks().LEnT().isEmpty());
    cardB->CloseWindow();
    cardA->immed_exit = true;
    cardA->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_station->dm.ActionLocks().LEnT().isEmpty());
    QCOMPARE(cell(u"select count(*) from T_LOCK_RECS where LCK_ROWID = ?"_s, {m_case}).toInt(), 0);
}

void TestOneEnCustomF::storeGoesToTheOpenCaseWindow()
{
    const int id = insertAction(1024, CardHearing);
    TYpEnF *window = Vell_ShowCaseActions(m_case);
    QVERIFY(window);
    TOxalDataSet &rows = *window->DispAllEnT;
    QVERIFY(rows.locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, id}));
    auto record = std::make_unique<TOneEnClass>(m_station->dm);
    record->FillClass_FromBaseForm(window, &rows);
    Vell_ShowEnCard(std::move(record));
    auto *card = qobject_cast<TOneEnCustomF *>(Find_WindowForm(TOneEnRestF::WindowKind, id));
    QVERIFY(card);
    card->EditL->trigger();
    QVERIFY(card->LockWritten);
    card->EnMemoEd->setPlainText(u"Μέσω του παραθύρου"_s);
    QPointer<TOneEnCustomF> alive(card);
    card->StoreEnL->trigger();
    QTRY_VERIFY(alive.isNull());
    QVERIFY(rows.locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, id}));
    QCOMPARE(rows.fieldByName(u"EN_MEMO"_s).asString(), u"Μέσω του παραθύρου"_s);
    QCOMPARE(rows.fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), 8);
    // The window stores it with the case: nothing has been written yet.
    QCOMPARE(cell(u"select EN_MEMO from T_ENERG where EN_ID = ?"_s, {id}).toString(), u"Σημείωση"_s);
}

void TestOneEnCustomF::closedCaseWindowOffersTheDirectStore()
{
    const int id = insertAction(1024, CardHearing);
    TYpEnF *window = Vell_ShowCaseActions(m_case);
    QVERIFY(window);
    QVERIFY(window->DispAllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, id}));
    auto record = std::make_unique<TOneEnClass>(m_station->dm);
    record->FillClass_FromBaseForm(window, window->DispAllEnT);
    Vell_ShowEnCard(std::move(record));
    QPointer<TOneEnCustomF> card = qobject_cast<TOneEnCustomF *>(Find_WindowForm(TOneEnRestF::WindowKind, id));
    QVERIFY(card);
    card->EditL->trigger();
    card->EnMemoEd->setPlainText(u"Απευθείας στη βάση"_s);
    window->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TYpEnF::WindowKind, m_case));
    m_messages->queueAnswer(1);
    card->StoreEnL->trigger();
    QCOMPARE(messageTexts(), QStringList{CardWindowClosed});
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    QVERIFY(card);
    QCOMPARE(cell(u"select EN_MEMO from T_ENERG where EN_ID = ?"_s, {id}).toString(), u"Σημείωση"_s);
    m_messages->queueAnswer(2);
    card->StoreEnL->trigger();
    QTRY_VERIFY(card.isNull());
    QCOMPARE(cell(u"select EN_MEMO from T_ENERG where EN_ID = ?"_s, {id}).toString(), u"Απευθείας στη βάση"_s);
}

void TestOneEnCustomF::undoBringsTheLoadedValuesBackWithoutARequest()
{
    const int id = insertAction(1024, CardHearing, u"-"_s, 45);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    const TDateTime loadedDate = card->DateEd->Date();
    card->EditL->trigger();
    card->EnMemoEd->setPlainText(u"Αλλαγμένη"_s);
    card->DateEd->SetDate(loadedDate + 3);
    card->DurationEd->SetValue(2.0 / 24);
    QTest::mouseClick(card->HasbeenDoneB, Qt::LeftButton);
    QVERIFY(card->is_changed);
    QVERIFY(card->StoreEnL->isVisible());
    m_proxy->clear();
    m_messages->queueAnswer(1);
    card->UndoL->trigger();
    QCOMPARE(messageTexts().size(), 1);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"&Ναί"_s, u"Όχ&ι"_s}));
    QCOMPARE(card->EnMemoEd->toPlainText(), u"Σημείωση"_s);
    QCOMPARE(card->DateEd->Date(), loadedDate);
    QCOMPARE(card->DurationEd->text(), u"00:45"_s);
    QVERIFY(!card->IsDone());
    QVERIFY(!card->is_changed);
    QVERIFY(!card->StoreEnL->isVisible());
    QVERIFY(m_proxy->requests().isEmpty());
    // The card is still in edit mode: the next edit shows the store again.
    card->EnMemoEd->setPlainText(u"Ξανά"_s);
    QVERIFY(card->StoreEnL->isVisible());
}

// The direct store refuses an action that reached invoicing meanwhile: the
// card stays open with what the user typed.
void TestOneEnCustomF::refusedStoreKeepsTheCardOpen()
{
    const int id = insertAction(2048, CardExpenses);
    TOneEnCustomF *card = openStored(2048, id);
    QVERIFY(card);
    card->EditL->trigger();
    card->EnMemoEd->setPlainText(u"Μετά το τιμολόγιο"_s);
    m_office.execute(u"insert into T_EXT_INVOICES (EINV_ID, EINV_LAWENID, EINV_STATUS) values (?, ?, 1)"_s, {id, id});
    card->StoreEnL->trigger();
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY(messageTexts().constFirst().startsWith(u"Η Εγγραφή στο μεσοδιάστημα"_s));
    QCOMPARE(Find_WindowForm(TOneEnEcoF::WindowKind, id), card);
    QCOMPARE(card->EnMemoEd->toPlainText(), u"Μετά το τιμολόγιο"_s);
    QVERIFY(card->is_changed);
    QCOMPARE(cell(u"select EN_MEMO from T_ECONOM where EN_ID = ?"_s, {id}).toString(), u"Σημείωση"_s);
}

// The common script of every action card, as the script card stores it.
void TestOneEnCustomF::setCardScript(const QString &source, int lang)
{
    m_office.execute(u"update or insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, "
                     "RSCR_MEMO) values (?, 100529, 'DEFAULT', 'Κάρτα ενέργειας', ?, ?) matching (RSCR_ID)"_s,
                     {CardScriptId, lang, source});
    Vell_ReLoad_OneScript(*m_globals, m_station->dm, CardScriptId);
    m_cardScript = true;
}

void TestOneEnCustomF::commonScriptDecidesTheStore_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("1 stores") << u"1"_s << true;
    QTest::newRow("0 keeps the card open") << u"0"_s << false;
    QTest::newRow("2 keeps the card open") << u"2"_s << false;
}

void TestOneEnCustomF::commonScriptDecidesTheStore()
{
    QFETCH(QString, answer);
    QFETCH(bool, stored);
    setCardScript(u"var Prepared: Integer;\n"
                  "procedure RT_Prepare_EnForm; begin Prepared := Prepared + 1; end;\n"
                  "function RT_EnFormData_IsOk: Integer; begin Result := %1; end;\n"
                  "begin end."_s.arg(answer));
    QPointer<TOneEnCustomF> card = openNew(CardHearing);
    QVERIFY(card);
    QVERIFY(card->CommonScript && card->CommonScript->exists());
    QCOMPARE(card->CommonScript->script()->variable(u"Prepared"_s).toInteger(), 1);
    const int id = card->BaseEnClass->EData.En_ID;
    card->DateEd->SetDate(Oxal_Today());
    card->EnMemoEd->setPlainText(u"Με το σενάριο"_s);
    card->StoreEnL->trigger();
    if (stored) {
        QTRY_VERIFY(card.isNull());
        return;
    }
    QCOMPARE(Find_WindowForm(TOneEnRestF::WindowKind, id), card.data());
    QCOMPARE(card->EnMemoEd->toPlainText(), u"Με το σενάριο"_s);
    QVERIFY(card->is_changed);
    QCOMPARE(messageTexts(), QStringList());
}

// Refusing every store for a script that only adds buttons would leave the
// office unable to store any action while that script is in use.
void TestOneEnCustomF::scriptWithoutTheStoreCheckLetsTheCardStore()
{
    setCardScript(u"var Prepared: Integer;\n"
                  "procedure RT_Prepare_EnForm; begin Prepared := Prepared + 1; end;\n"
                  "begin end."_s);
    QPointer<TOneEnCustomF> card = openNew(CardHearing);
    QVERIFY(card);
    QVERIFY(card->CommonScript && card->CommonScript->exists());
    QCOMPARE(card->CommonScript->script()->variable(u"Prepared"_s).toInteger(), 1);
    card->DateEd->SetDate(Oxal_Today());
    card->StoreEnL->trigger();
    QTRY_VERIFY(card.isNull());
    QCOMPARE(messageTexts(), QStringList());
}

void TestOneEnCustomF::scriptButtonCallsBackItsOwnCard()
{
    setCardScript(u"procedure RT_Prepare_EnForm;\n"
                  "var B: TButton;\n"
                  "begin\n"
                  "  B := TButton(CreateUserDefControl('TButton'));\n"
                  "  B.Name := 'FillB';\n"
                  "  B.Caption := 'Τυπικό κείμενο';\n"
                  "  if CreateUserDefControl('TLabel') <> nil then B.Caption := 'λάθος';\n"
                  "end;\n"
                  "procedure Called_by_Host(Sender: Integer; AName: string);\n"
                  "begin TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes('Από ' + AName); end;\n"
                  "function RT_EnFormData_IsOk: Integer; begin Result := 1; end;\n"
                  "begin end."_s);
    TOneEnCustomF *first = openNew(CardHearing);
    TOneEnCustomF *second = openNew(CardService);
    QVERIFY(first && second);
    auto *firstButton = first->UsrDefPanel->findChild<QPushButton *>(u"FillB"_s);
    auto *secondButton = second->UsrDefPanel->findChild<QPushButton *>(u"FillB"_s);
    QVERIFY(firstButton && secondButton);
    QCOMPARE(firstButton->text(), u"Τυπικό κείμενο"_s); // an unknown type made nothing
    // One compiled script serves both cards: each click reaches its own card.
    QCOMPARE(first->CommonScript->script(), second->CommonScript->script());
    const QString secondMemo = second->EnMemoEd->toPlainText();
    QTest::mouseClick(firstButton, Qt::LeftButton);
    QCOMPARE(first->EnMemoEd->toPlainText(), u"Από FillB"_s);
    QCOMPARE(second->EnMemoEd->toPlainText(), secondMemo);
    QVERIFY(first->StoreEnL->isVisible()); // counts as an edit
    QTest::mouseClick(secondButton, Qt::LeftButton);
    QCOMPARE(second->EnMemoEd->toPlainText(), u"Από FillB"_s);
}

void TestOneEnCustomF::scriptThatDoesNotCompileLeavesTheCardWorking_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("position");
    QTest::newRow("syntax error") << u"procedure RT_Prepare_EnForm;\nbegin\n  x := ;\nend;\nbegin end."_s << 1
                                  << u"Θέση: 3:"_s;
    QTest::newRow("other language") << u"sub RT_Prepare_EnForm\nend sub"_s << 2 << u"Θέση: "_s;
}

void TestOneEnCustomF::scriptThatDoesNotCompileLeavesTheCardWorking()
{
    QFETCH(QString, source);
    QFETCH(int, lang);
    QFETCH(QString, position);
    setCardScript(source, lang);
    QPointer<TOneEnCustomF> card = openNew(CardHearing);
    QVERIFY(card);
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY2(messageTexts().constFirst().contains(u"\n"_s + position), qPrintable(messageTexts().constFirst()));
    card->DateEd->SetDate(Oxal_Today());
    const QString memo = u"Χωρίς σενάριο: "_s + QString::fromLatin1(QTest::currentDataTag());
    card->EnMemoEd->setPlainText(memo);
    card->StoreEnL->trigger();
    QTRY_VERIFY(card.isNull());
    QCOMPARE(messageTexts().size(), 1); // told once, at opening
    QCOMPARE(cell(u"select count(*) from T_ENERG where EN_YPOTH = ? and EN_MEMO = ?"_s, {m_case, memo})
                 .toInt(),
             1);
}

QTEST_MAIN(TestOneEnCustomF)
#include "tst_OneEnCustomF.moc"
