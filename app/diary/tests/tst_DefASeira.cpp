// The card of one action series on the offscreen platform over the demo
// office, against a real server: the check of the whole series before it is
// stored, the rules of the row panel, a new series stored with its rows in one
// request and the cache brought up to date, and the deletion of a series with
// its rows.

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Grid.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_DefASeira.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Action types of the demo office. The texts expected for them are fetched by id at run time, so
// the cases do not depend on their exact paths.
constexpr int Filing = 1002;  // "Κατάθεση δικογράφου"
constexpr int Service = 1003; // "Επίδοση"
constexpr int Fee = 1004;     // "Αμοιβή παράστασης", an economic type
// Above 3, so that cleanup(), which deletes the series with higher ids, removes it after each data
// row and the next one can insert it again.
constexpr int CheckedSeries = 50;

} // namespace

// Most cases fill a new card through its row panel as a user would and then compare three places:
// the card's row table DetQ, the database and the desk's cache. The whole-series check writes its
// rows straight to the database instead, because the panel refuses some of the combinations it
// needs.
class TestDefASeira : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void wholeSeriesCheck_data();
    void wholeSeriesCheck();
    void emptySeriesIsStoredUnasked();
    void rowWithoutDateTargetStays();
    void baseOfTheFirstRowAndOfTheOthers();
    void pickedTypeShowsAmountsOnlyWhenEconomic();
    void newSeriesIsStoredWithItsRows();
    void deletionTakesTheRowsAlong();

private:
    TDefASeiraF *openNew();
    TDefASeiraF *openStored(int id);
    void pickType(TDefASeiraF *card, int type);
    // Adds a row through the panel: the type, the date target, the base when
    // the list offers it; true when the panel closed.
    bool addRow(TDefASeiraF *card, int type, int base);
    QList<QVariant> storedRow(const QString &sql);

    // The desk is built on the office and the main window is shown for the desk, so the
    // declaration order also gives a valid order of destruction, which runs in reverse.
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_demo;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestDefASeira::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_demo = std::make_unique<TTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_demo->client.info.Appl_Level = 600; // the program's: the grids show every column it knows
    m_main = Test_ShowMainForm(1200, 900);
}

void TestDefASeira::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
}

void TestDefASeira::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Runs after each data row as well. The flag is set before CloseWindow because a card whose store
// was refused still holds changes when it is closed here. The recorder goes after the windows, so
// a message raised by closing them is still caught.
void TestDefASeira::cleanup()
{
    TOxalArrayOfForm open;
    Get_OpenWindowsByKind(TDefASeiraF::WindowKind, open);
    for (TOxalFormF *form : std::as_const(open)) {
        form->immed_exit = true;
        form->CloseWindow();
    }
    Test_DiscardWindowOfKind(TGetEnTypeF::WindowKind);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
    // The demo's own three series stay. The detail rows must disappear together with their series:
    // the next data row reuses id 50 and expects to find exactly the rows it inserted.
    m_office.execute(u"delete from T_PROCESS_DEF where PRODEF_ID > 3"_s);
}

// A new card is registered under NewRecordID until it is stored, so that is the id to look for.
// After a store it is found under its real id.
TDefASeiraF *TestDefASeira::openNew()
{
    Vell_ShowNewSeiraCard(TVell_OneRecF::NewRecordID, TDefASeiraF::ActionSeriesKind);
    return qobject_cast<TDefASeiraF *>(Find_WindowForm(TDefASeiraF::WindowKind, TVell_OneRecF::NewRecordID));
}

TDefASeiraF *TestDefASeira::openStored(int id)
{
    return TDefASeiraF::CreateSeiraCard(id);
}

// Chooses a type through the real picker: the card's button opens it, the node is selected by id
// and its action hands the type back. The posted deletion is handled at once, so the picker is
// gone when this returns and a second call opens a new one.
void TestDefASeira::pickType(TDefASeiraF *card, int type)
{
    QTest::mouseClick(card->EnTypeB, Qt::LeftButton);
    auto *picker = qobject_cast<TGetEnTypeF *>(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    QVERIFY(picker);
    picker->ShowNodeByID(type);
    picker->getB->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TestDefASeira::addRow(TDefASeiraF *card, int type, int base)
{
    card->AddDetL->trigger();
    pickType(card, type);
    card->IntoDateCB->setChecked(true);
    // findData gives -1 for a base that the list lacks, and index -1 leaves the box without a
    // choice. Passing 0 as base is therefore how a test asks for "none chosen".
    card->BaseCB->setCurrentIndex(card->BaseCB->findData(base));
    QTest::mouseClick(card->OkDetB, Qt::LeftButton);
    return card->PanelMode() == TDefASeiraF::PanelClosed;
}

// First row of the result, or an empty list when there is none; value(0) on that gives an invalid
// QVariant, which toInt() turns into 0, so a missing row does not index out of range.
QList<QVariant> TestDefASeira::storedRow(const QString &sql)
{
    return m_office.query(sql).rows.value(0);
}

// An answer of 0 means that no question is expected: the store either passes silently or is
// stopped. For the question about a single row, 1 cancels and 2 stores after all.
void TestDefASeira::wholeSeriesCheck_data()
{
    QTest::addColumn<QList<QPoint>>("rows"); // x the serial, y its base, in table order
    QTest::addColumn<int>("answer");         // to a question, if one comes
    QTest::addColumn<QString>("message");    // "%1" the path of the action type; empty: stored unasked
    QTest::addColumn<bool>("stored");
    // The first row may name itself as its base, which is how a series starts: serial 1 with base
    // 1 is valid, while serial 2 with base 2 is refused further down.
    QTest::newRow("a chain of three")
        << QList<QPoint>{{1, 1}, {2, 1}, {3, 2}} << 0 << QString() << true;
    QTest::newRow("a base that no row has")
        << QList<QPoint>{{1, 1}, {2, 5}, {3, 2}} << 0
        << u"Σφάλμα στην ενέργεια Νο: 2<br>(%1):<br>H ενέργεια στην οποία βασίζεται δεν υπάρχει"_s << false;
    QTest::newRow("serial 2 twice, together")
        << QList<QPoint>{{1, 1}, {2, 1}, {2, 1}} << 0 << u"Πάνω απο μιά ενέργειες έχουν Νο Σειράς το: 2"_s << false;
    // The same serial is also tried with another row in between, since a check that compares only
    // neighbouring rows would miss it.
    QTest::newRow("serial 2 twice, apart")
        << QList<QPoint>{{2, 1}, {1, 1}, {2, 1}} << 0 << u"Πάνω απο μιά ενέργειες έχουν Νο Σειράς το: 2"_s << false;
    QTest::newRow("a row based on itself")
        << QList<QPoint>{{1, 1}, {2, 2}} << 0
        << u"Σφάλμα στην ενέργεια Νο: 2<br>(%1):<br>Δεν μπορεί να εξαρτάται απο τον εαυτό της"_s << false;
    // -1 is the base a row keeps when the user continues past the panel's question, so the panel
    // lets it through and the store of the series does not.
    QTest::newRow("no base chosen")
        << QList<QPoint>{{1, 1}, {2, -1}} << 0
        << u"Στην ενέργεια Νο: 2<br>(%1)<br>δέν ορισθεί από ποιά ενέργεια εξαρτάται..."_s << false;
    QTest::newRow("one row, not stored")
        << QList<QPoint>{{1, 1}} << 1
        << u"Δεν έχει νόημα η δημιουργία Ακολουθίας Ενεργειών με μόνο μία ενέργεια!<br>"_s << false;
    QTest::newRow("one row, stored after all")
        << QList<QPoint>{{1, 1}} << 2
        << u"Δεν έχει νόημα η δημιουργία Ακολουθίας Ενεργειών με μόνο μία ενέργεια!<br>"_s << true;
}

// The rows come from the database as another program may have left them; the
// card shows them, and storing a changed name checks the whole series first.
void TestDefASeira::wholeSeriesCheck()
{
    QFETCH(QList<QPoint>, rows);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, stored);
    m_office.execute(u"insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_NAME, PRODEF_ACTIVE, PRODEF_CATEG) "
                     u"values (?, 'Έλεγχος', '+', 1)"_s, {CheckedSeries});
    for (const QPoint &row : std::as_const(rows))
        m_office.execute(u"insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_BASE, PRODET_ENTYPE, "
                         u"PRODET_ATTR) values (?, ?, ?, ?, 4)"_s,
                         {CheckedSeries, row.x(), row.y(), Filing});
    TDefASeiraF *card = openStored(CheckedSeries);
    QVERIFY(card);
    QCOMPARE(card->DetQ->recordCount(), rows.size());
    // The card opens for viewing. Editing is entered first and takes the lock, and the changed
    // name then makes the store action appear; without a change there would be nothing to store
    // and no check to observe.
    card->DoEnterEditL->trigger();
    QVERIFY(card->LockWritten);
    card->NameE->clear();
    TTestWindowDriver::typeText(card->NameE, u"Έλεγχος σειράς"_s);
    QVERIFY(card->DoStoreRecL->isVisible());
    // Queued before the trigger, because the question is asked and answered while the store is
    // still running.
    if (answer)
        m_messages->queueAnswer(answer);
    card->DoStoreRecL->trigger();
    if (message.isEmpty()) {
        QCOMPARE(m_messages->count(), 0);
    } else {
        QCOMPARE(m_messages->count(), 1);
        // Only some texts name the action type. arg() on a text without "%1" would make Qt print a
        // warning, so the others are compared as they are.
        QCOMPARE(m_messages->last().text, message.contains(u"%1") ? message.arg(Get_ET_FullDescr(Filing)) : message);
        if (!answer)
            QCOMPARE(m_messages->last().escButton, 0); // a stop cannot be waved away
    }
    const QString name = storedRow(u"select PRODEF_NAME from T_PROCESS_DEF where PRODEF_ID = %1"_s.arg(CheckedSeries))
                             .value(0)
                             .toString();
    // The name tells whether the store went through: the old one must remain after a refusal, and
    // the card must then still count as changed, so the user's typing is not lost.
    QCOMPARE(name, stored ? u"Έλεγχος σειράς"_s : u"Έλεγχος"_s);
    QCOMPARE(card->is_changed, !stored);
}

// Unlike a series with one row, a series with no rows raises no question. The refused store
// without a name comes first and must leave the demo's three series as they were; the spaces typed
// around the name are gone in the stored value.
void TestDefASeira::emptySeriesIsStoredUnasked()
{
    TDefASeiraF *card = openNew();
    QVERIFY(card);
    QCOMPARE(card->windowTitle().trimmed(), u"Νέα Ακολουθία Ενεργειών"_s);
    QVERIFY(card->ActiveCB->isChecked());
    // Without a name nothing is stored.
    card->DoStoreRecL->trigger();
    QCOMPARE(m_messages->last().text, u"Δεν έχετε συμπληρώσει όνομα!"_s);
    QVERIFY(storedRow(u"select count(*) from T_PROCESS_DEF"_s).value(0).toInt() == 3);
    m_messages->clear();
    TTestWindowDriver::typeText(card->NameE, u"  Χωρίς ενέργειες "_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    const QList<QVariant> row = storedRow(u"select PRODEF_NAME, PRODEF_ACTIVE, PRODEF_CATEG from T_PROCESS_DEF "
                                          u"where PRODEF_ID = %1"_s.arg(card->rec_id.toInt()));
    QCOMPARE(row, (QList<QVariant>{u"Χωρίς ενέργειες"_s, u"+"_s, 1}));
}

// A row needs at least one of the two date targets. The refusal leaves the panel open in its mode
// with the picked type kept, so ticking one box and pressing the button again is enough to add the
// row.
void TestDefASeira::rowWithoutDateTargetStays()
{
    TDefASeiraF *card = openNew();
    card->AddDetL->trigger();
    QCOMPARE(card->PanelMode(), TDefASeiraF::PanelNew);
    QCOMPARE(card->SerialE->value(), 1);
    QCOMPARE(card->EnTypeB->text(), u"-"_s);
    // A new row starts with both copy choices selected, and a row stored without touching them
    // carries them along.
    QCOMPARE(card->CopyLB->ObjSelectedAsInt(), SeiraRowCopyCourt | SeiraRowCopyUser);
    // While the panel is open the card's own actions wait.
    QVERIFY(!card->DoStoreRecL->isEnabled());
    QVERIFY(!card->DetGrid->isEnabled());
    pickType(card, Filing);
    QTest::mouseClick(card->OkDetB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"<b>τουλάχιστον</b>"_s));
    QCOMPARE(card->PanelMode(), TDefASeiraF::PanelNew);
    QCOMPARE(card->DetQ->recordCount(), 0);
    card->IntoLimDateCB->setChecked(true);
    QTest::mouseClick(card->OkDetB, Qt::LeftButton);
    QCOMPARE(card->PanelMode(), TDefASeiraF::PanelClosed);
    QCOMPARE(card->DetQ->recordCount(), 1);
    QVERIFY(card->DoStoreRecL->isEnabled());
}

void TestDefASeira::baseOfTheFirstRowAndOfTheOthers()
{
    TDefASeiraF *card = openNew();
    // The first row of an empty series is its own base, unasked.
    QVERIFY(addRow(card, Filing, 0));
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(card->DetQ->fieldByName(u"PRODET_BASE"_s).asInteger(), 1);
    QCOMPARE(card->BaseCB->count(), 1);
    QCOMPARE(card->BaseCB->itemText(0), u"[  1 ] "_s + Get_ET_Descr(Filing));
    QVERIFY(card->is_changed);

    // Without a base the user is asked: Cancel keeps the panel open.
    m_messages->queueAnswer(1);
    QVERIFY(!addRow(card, Service, 0));
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει από ποιά ενέργεια εξαρτάται!..."_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"^Συνέχισε!"_s}));
    QCOMPARE(card->PanelMode(), TDefASeiraF::PanelNew);
    // The cancelled panel still holds the type and the date target, so pressing the button again
    // is enough. Continuing stores -1 as the base, the value that the check of the whole series
    // refuses later.
    m_messages->queueAnswer(2);
    QTest::mouseClick(card->OkDetB, Qt::LeftButton);
    QCOMPARE(card->PanelMode(), TDefASeiraF::PanelClosed);
    QCOMPARE(card->DetQ->recordCount(), 2);
    QCOMPARE(card->DetQ->fieldByName(u"PRODET_SERIAL"_s).asInteger(), 2);
    QCOMPARE(card->DetQ->fieldByName(u"PRODET_BASE"_s).asInteger(), -1);

    // Row 2 may not count from itself.
    m_messages->clear();
    card->EditDetL->trigger();
    QCOMPARE(card->PanelMode(), TDefASeiraF::PanelCurrent);
    QCOMPARE(card->BaseCB->currentIndex(), -1);
    // The edited row is itself offered in the list, so the choice can be made and has to be
    // refused when the panel is confirmed. The row table keeps -1 until a valid base is accepted.
    card->BaseCB->setCurrentIndex(card->BaseCB->findData(2));
    QTest::mouseClick(card->OkDetB, Qt::LeftButton);
    QCOMPARE(m_messages->last().text, u"Μόνο η 1η ενέργεια στην Ομάδα μπορεί να σχετίζεται με τον εαυτό της!"_s);
    QCOMPARE(card->PanelMode(), TDefASeiraF::PanelCurrent);
    QCOMPARE(card->DetQ->fieldByName(u"PRODET_BASE"_s).asInteger(), -1);
    card->BaseCB->setCurrentIndex(card->BaseCB->findData(1));
    QTest::mouseClick(card->OkDetB, Qt::LeftButton);
    QCOMPARE(card->DetQ->fieldByName(u"PRODET_BASE"_s).asInteger(), 1);

    // Removing a row asks first, naming it.
    m_messages->clear();
    m_messages->queueAnswer(2);
    card->DelDetL->trigger();
    QCOMPARE(m_messages->last().text,
             u"Πρόκειται να αφαιρέσετε την επιλεγμένη αναλυτκή γραμμή:<br>Νο: 2  Είδος: %1.<br>(Εφόσον προχωρήσετε, "
             u"ελέγξτε ότι δεν υπάρχουν γραμμές που να αναφέρονται σε αυτήν)"_s.arg(Get_ET_FullDescr(Service)));
    QCOMPARE(card->DetQ->recordCount(), 1);
    // The list of bases follows the rows: with row 2 removed, only row 1 is left to depend on.
    QCOMPARE(card->BaseCB->count(), 1);
}

// Goes from an economic type back to a plain one on the same open panel, so the amount fields have
// to be hidden again as well as shown.
void TestDefASeira::pickedTypeShowsAmountsOnlyWhenEconomic()
{
    TDefASeiraF *card = openNew();
    card->AddDetL->trigger();
    QVERIFY(!card->DebitE->isVisible());
    pickType(card, Fee);
    QCOMPARE(card->EnTypeB->text(), Get_ET_FullDescr(Fee));
    QVERIFY(card->DebitE->isVisible());
    QVERIFY(card->CreditE->isVisible());
    QVERIFY(!Find_WindowForm(TGetEnTypeF::WindowKind, 0)); // the card closed the picker
    pickType(card, Service);
    QVERIFY(!card->DebitE->isVisible());
    QVERIFY(!card->CreditLbl->isVisible());
}

void TestDefASeira::newSeriesIsStoredWithItsRows()
{
    // An increment of 0 reads the generator without advancing it, so the new series should get
    // this value plus 1. It has to be read before the store, which moves the generator on.
    const int nextID = storedRow(u"select gen_id(GEN_PRODEF_ID, 0) from rdb$database"_s).value(0).toInt() + 1;
    TDefASeiraF *card = openNew();
    TTestWindowDriver::typeText(card->NameE, u"Ασφαλιστικά μέτρα"_s);
    TTestWindowDriver::typeText(card->DescrE, u"Αίτηση και προθεσμία αντίκρουσης"_s);
    QVERIFY(addRow(card, Filing, 0));
    card->AddDetL->trigger();
    pickType(card, Service);
    card->DateDifE->setValue(-10);
    card->PendingCB->setChecked(true);
    card->IntoLimDateCB->setChecked(true);
    card->SkipAugustCB->setChecked(true);
    card->BaseCB->setCurrentIndex(card->BaseCB->findData(1));
    TTestWindowDriver::typeText(card->InfoE, u" Κλήτευση "_s);
    QTest::mouseClick(card->OkDetB, Qt::LeftButton);
    QCOMPARE(card->DetQ->recordCount(), 2);
    // Until the store, the row has a negative placeholder id and points to -1 as its series. Both
    // have to be replaced with real ids, which the checks after the store confirm.
    QVERIFY(card->DetQ->fieldByName(u"PRODET_ID"_s).asInteger() < 0);
    QCOMPARE(card->DetQ->fieldByName(u"PRODET_PROCESS"_s).asInteger(), -1);

    card->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(card->rec_id.toInt(), nextID);
    QCOMPARE(card->windowTitle().trimmed(), u"[%1] Ακολουθία Ενεργειών: Ασφαλιστικά μέτρα"_s.arg(nextID));
    QCOMPARE(storedRow(u"select PRODEF_NAME, PRODEF_DESCR, PRODEF_ACTIVE, PRODEF_CATEG, PRODEF_USER_INS "
                       u"from T_PROCESS_DEF where PRODEF_ID = %1"_s.arg(nextID)),
             (QList<QVariant>{u"Ασφαλιστικά μέτρα"_s, u"Αίτηση και προθεσμία αντίκρουσης"_s, u"+"_s, 1,
                              User_Info->User_id}));
    const TOxalTableImage rows = m_office.query(
        u"select PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_ATTR, PRODET_INFO, "
        u"PRODET_USEHOL, PRODET_ID from T_PROCESS_DET where PRODET_PROCESS = %1 order by PRODET_SERIAL"_s.arg(nextID));
    QCOMPARE(rows.rows.size(), 2);
    // 0xC0004 belongs to a row with only IntoDateCB ticked over the defaults. The second row's
    // 786457 is 0xC0019: the same 0xC0000, with 0x19 for the three boxes ticked there in place of
    // 4.
    QCOMPARE(rows.rows.at(0).mid(0, 6), (QList<QVariant>{nextID, 1, Filing, 1, 0, 0xC0004}));
    QCOMPARE(rows.rows.at(1).mid(0, 8),
             (QList<QVariant>{nextID, 2, Service, 1, -10, 786457, u"Κλήτευση"_s, u"-"_s}));
    QVERIFY(rows.rows.at(1).at(8).toInt() > 0);

    // The card shows the stored rows, is unchanged and stays editable under its lock.
    QVERIFY(!card->is_changed);
    QVERIFY(card->LockWritten);
    // The window has moved from NewRecordID to the stored id, so opening this series again can
    // find the card already on screen.
    QCOMPARE(Find_WindowForm(TDefASeiraF::WindowKind, nextID), card);
    QCOMPARE(card->DetQ->recordCount(), 2);
    for (card->DetQ->first(); !card->DetQ->eof(); card->DetQ->next())
        QVERIFY(card->DetQ->fieldByName(u"PRODET_ID"_s).asInteger() > 0);
    QVERIFY(card->AddDetL->isEnabled());
    // The cache holds the series and its rows.
    TVellGlobF &globals = *m_demo->globals;
    QCOMPARE(globals.ProDefT->lookup(u"PRODEF_ID"_s, {nextID}, u"PRODEF_NAME"_s).toString(), u"Ασφαλιστικά μέτρα"_s);
    QCOMPARE(globals.ProDefDetT->lookup(u"PRODET_PROCESS;PRODET_SERIAL"_s, {nextID, 2}, u"PRODET_DATEDIF"_s).toInt(), -10);

    // A second store of a change edits the same series.
    card->ActiveCB->click();
    card->DoStoreRecL->trigger();
    QCOMPARE(storedRow(u"select count(*), max(PRODEF_ACTIVE) from T_PROCESS_DEF where PRODEF_NAME = 'Ασφαλιστικά μέτρα'"_s),
             (QList<QVariant>{1, u"-"_s}));
    QCOMPARE(globals.ProDefT->lookup(u"PRODEF_ID"_s, {nextID}, u"PRODEF_ACTIVE"_s).toString(), u"-"_s);
}

void TestDefASeira::deletionTakesTheRowsAlong()
{
    TDefASeiraF *card = openNew();
    TTestWindowDriver::typeText(card->NameE, u"Προς διαγραφή"_s);
    QVERIFY(addRow(card, Filing, 0));
    QVERIFY(addRow(card, Service, 1));
    card->DoStoreRecL->trigger();
    // The id is kept in a variable because the card is destroyed by the deletion and cannot be
    // asked for it afterwards.
    const int id = card->rec_id.toInt();
    QCOMPARE(storedRow(u"select count(*) from T_PROCESS_DET where PRODET_PROCESS = %1"_s.arg(id)).value(0).toInt(), 2);
    // The deletion asks first; 2 is the answer that goes ahead. Handling the posted deletion
    // afterwards lets the window search below see that the card is really gone.
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TDefASeiraF::WindowKind, id));
    QCOMPARE(storedRow(u"select count(*) from T_PROCESS_DEF where PRODEF_ID = %1"_s.arg(id)).value(0).toInt(), 0);
    QCOMPARE(storedRow(u"select count(*) from T_PROCESS_DET where PRODET_PROCESS = %1"_s.arg(id)).value(0).toInt(), 0);
    TVellGlobF &globals = *m_demo->globals;
    // The cache needs its own check: rows left in ProDefDetT would still be offered for a series
    // that the database no longer has.
    QVERIFY(!globals.ProDefT->locate(u"PRODEF_ID"_s, id));
    QVERIFY(!globals.ProDefDetT->locate(u"PRODET_PROCESS"_s, id));
}

QTEST_MAIN(TestDefASeira)
#include "tst_DefASeira.moc"
