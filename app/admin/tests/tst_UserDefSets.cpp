// The description sets of the user-defined case fields on the offscreen
// platform against a real server of the demo office: the demo user edits;
// giorgos (who holds the field editor's right too) is the second
// workstation, which holds the sets' lock when a test needs it, reads the
// sets again when the window's notice reaches him, and stores a set himself.

#include "AdminTestWindows.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_Fields.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_UserDefSetF.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the window of the description sets through its actions and datasets, then checks its
// state and, by direct SQL, what the server stored. Two desks work on one office: m_desk is made
// current before each test, and m_other competes for the lock, receives notices or becomes current
// itself. A new set carries a negative temporary ID until the store gives it a real one. cleanup()
// removes added sets but doesn't bring back deleted ones, so a test that deletes this set has to
// insert it again.
constexpr int banksSet = 38000;

} // namespace

class TestUserDefSets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensWithEverySetAndTheBuiltInOneFixed();
    void twoNewSetsGetDistinctKeysAndTheirOwnEntries();
    void descriptionIsRequiredAndStoredTrimmed();
    void cancelAfterNewKeepsTheSet();
    void deleteNamesTheSetAndRemovesItsEntries();
    void refusedKeysStopTheStore();
    void lockHeldElsewhereRefusesNew();
    void otherClientReadsTheStoredSet();
    void giorgosStoresASet();

private:
    // Shows the window on the desk that is current, so makeCurrent() decides whose client it works
    // with.
    TVell_UserDefSetF *open();
    // "new", a description typed, "OK": the new set's temporary ID.
    int addSet(TVell_UserDefSetF *window, const QString &descr);
    // Stores and expects no message at all, so callers clear the recorder if earlier steps left
    // any. A check that fails in here returns only from this helper; the calling test goes on.
    void store(TVell_UserDefSetF *window);
    int count(const QString &sql, const QList<QVariant> &parameters = {});
    // The IDs of the case fields, whose number is also the number of entries expected in a new
    // set.
    QList<int> caseFields();

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TTestWindowDesk> m_other;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestUserDefSets::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_other = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_other->open(1366, 768, u"GIORGOS"_s));
    m_other->info.Appl_Level = 600;
    m_other->client.handNoticesSoon();
    // The hooks work on the second desk's own globals and client, so a notice from the first desk
    // refreshes the labels that giorgos sees.
    Vell_Install_HelpTableReloads(m_other->client.dm.NoticeHooks, *m_other->globals, m_other->client.dm);
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600;
}

void TestUserDefSets::cleanupTestCase()
{
    m_desk.reset();
    m_other.reset();
}

void TestUserDefSets::init()
{
    // Runs before the window of each test is opened. A test that wants the second desk switches to
    // it afterwards.
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Every test starts from the demo office's two sets.
void TestUserDefSets::cleanup()
{
    // The window goes while the recorder still exists, so a message raised on the way is recorded
    // and not shown.
    Test_DiscardWindowOfKind(TVell_UserDefSetF::WindowKind);
    m_messages.reset();
    m_office.execute(u"delete from T_USERDEF_SETS where UDS_ID not in (1, 38000)"_s);
    // The delete above went past the client, so the desk's loaded sets are read again; otherwise
    // the next test would start with sets that are gone.
    Vell_ReLoad_AllUserDefSets(*m_desk->globals, m_desk->client.dm);
}

int TestUserDefSets::count(const QString &sql, const QList<QVariant> &parameters)
{
    return m_office.query(sql, parameters).rows.at(0).at(0).toInt();
}

QList<int> TestUserDefSets::caseFields()
{
    QList<int> ids;
    // Both bounds are excluded: 10001 to 10999 count as case fields.
    for (const QList<QVariant> &row :
         m_office.query(u"select UL_ID from T_USRLEKT where UL_ID > 10000 and UL_ID < 11000 order by UL_ID"_s).rows)
        ids.append(row.at(0).toInt());
    return ids;
}

TVell_UserDefSetF *TestUserDefSets::open()
{
    Vell_ShowUserDefSets();
    return Test_ShownWindow<TVell_UserDefSetF>();
}

int TestUserDefSets::addSet(TVell_UserDefSetF *window, const QString &descr)
{
    window->DoNewL->trigger();
    // Taken before the return key ends the entry. It is negative for a new set, and the 0 below
    // tells the caller that the window didn't enter the new-set mode, for example because the lock
    // was refused.
    const int id = window->CurrentSetID();
    if (window->Mode() != TVell_UserDefSetF::NewSet)
        return 0;
    window->DescrEd->clear();
    // Greek letters have no Latin-1 code for QTest::keyClicks, so each one is sent as the text of
    // an unknown key.
    for (const QChar letter : descr)
        QTest::sendKeyEvent(QTest::Click, window->DescrEd, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    // Return works as OK. With a blank description the window reports it and stays in the new-set
    // mode.
    QTest::keyClick(window->DescrEd, Qt::Key_Return);
    return id;
}

void TestUserDefSets::store(TVell_UserDefSetF *window)
{
    QVERIFY(window->DoKataxL->isVisible());
    window->DoKataxL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(!window->is_changed);
    QVERIFY(!window->DoKataxL->isVisible());
}

void TestUserDefSets::opensWithEverySetAndTheBuiltInOneFixed()
{
    TVell_UserDefSetF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u" Εναλλακτικές Ονομασίες γιά Οριζόμενα Πεδία"_s);
    QCOMPARE(window->Tr1->topLevelItemCount(), 1);
    QCOMPARE(window->BandL->text(), u"  Υποθέσεις"_s);
    // The two stored sets, 1 and 38000, and the built-in one with ID 0.
    QCOMPARE(window->SetQ->recordCount(), 3);
    QCOMPARE(window->Mode(), int(TVell_UserDefSetF::Browse));
    QVERIFY(!window->DescrP->isVisible());
    QVERIFY(!window->DoKataxL->isVisible());
    QCOMPARE(Test_RawColumnHeadings(*window->SetsView), QStringList());
    QVERIFY(!window->DetView->columnByFieldName(u"UDSD_SET"_s));
    QVERIFY(!window->DetView->columnByFieldName(u"UDSD_RESTRICTED"_s));

    QVERIFY(window->SetQ->locate(u"UDS_ID"_s, banksSet));
    QCOMPARE(window->DescrEd->text(), u"Περιγραφές τραπεζικών υποθέσεων"_s);
    QCOMPARE(window->DetQ->recordCount(), caseFields().size());
    QVERIFY(window->DetQ->locate(u"UDSD_UDEF"_s, 10001));
    QCOMPARE(window->DetQ->fieldByName(u"UDSD_DESCR"_s).asString(), u"Αριθμός δανειακής σύμβασης"_s);
    QVERIFY(window->DetQ->locate(u"UDSD_UDEF"_s, 10201));
    QCOMPARE(window->DetQ->fieldByName(u"UDSD_DESCR"_s).asString(), u"Υπόλοιπο οφειλής"_s);
    // The set keeps a used flag of its own: here 10102 is off, while a new set takes over "+" from
    // the field itself.
    QVERIFY(window->DetQ->locate(u"UDSD_UDEF"_s, 10102));
    QCOMPARE(window->DetQ->fieldByName(u"UDSD_USED"_s).asString(), u"-"_s);
    QVERIFY(window->DoEditL->isEnabled());
    QVERIFY(window->DoDelL->isEnabled());

    // The built-in set has no entries and can be neither edited nor deleted.
    QVERIFY(window->SetQ->locate(u"UDS_ID"_s, 0));
    QCOMPARE(window->DescrEd->text(), u"Default Descriptions"_s);
    QCOMPARE(window->DetQ->recordCount(), 0);
    QVERIFY(!window->DoEditL->isEnabled());
    QVERIFY(!window->DoDelL->isEnabled());
    // Triggering a disabled action does nothing, so neither the mode nor the lock may change.
    window->DoEditL->trigger();
    QCOMPARE(window->Mode(), int(TVell_UserDefSetF::Browse));
    QVERIFY(!window->LockWritten);
    // A second call must find the window that is already open, not make another.
    Vell_ShowUserDefSets();
    QCOMPARE(Find_WindowForm(TVell_UserDefSetF::WindowKind, 0), window);
}

// Each new set has one entry per case field with its label and used flag;
// storing both together gives every row its own key and every entry its
// set's.
void TestUserDefSets::twoNewSetsGetDistinctKeysAndTheirOwnEntries()
{
    TVell_UserDefSetF *window = open();
    const int first = addSet(window, u"Εμπορικές"_s);
    QVERIFY(first < 0);
    // The lock is taken when the new set is started, not when it is stored.
    QVERIFY(window->LockWritten);
    const QList<int> fields = caseFields();
    QCOMPARE(window->DetQ->recordCount(), fields.size());
    QVERIFY(window->DetQ->locate(u"UDSD_UDEF"_s, 10102));
    QCOMPARE(window->DetQ->fieldByName(u"UDSD_DESCR"_s).asString(), u"Νομική βοήθεια"_s);
    QCOMPARE(window->DetQ->fieldByName(u"UDSD_USED"_s).asString(), u"+"_s);
    // Added before the first set is stored, so two temporary IDs exist side by side and have to
    // differ.
    const int second = addSet(window, u"Εργατικές"_s);
    QVERIFY(second < 0 && second != first);
    QCOMPARE(window->Mode(), int(TVell_UserDefSetF::Browse));
    store(window);

    const TOxalTableImage sets =
        m_office.query(u"select UDS_ID, UDS_DESCR, UDS_WHEN_LUPD from T_USERDEF_SETS where UDS_DESCR in "
                       "('Εμπορικές', 'Εργατικές') order by UDS_DESCR"_s);
    QCOMPARE(sets.rows.size(), 2);
    QSet<int> keys;
    for (const QList<QVariant> &set : sets.rows) {
        const int id = set.at(0).toInt();
        // The temporary negative ID must have been replaced by a key above those of the demo sets.
        QVERIFY(id > banksSet);
        QCOMPARE(set.at(2).toDateTime().date(), QDate(1900, 10, 1));
        keys.insert(id);
        const TOxalTableImage entries = m_office.query(
            u"select d.UDSD_ID, d.UDSD_UDEF, d.UDSD_DESCR, d.UDSD_USED, l.UL_DESCR, l.UL_USED from T_USERDEF_SETDET d "
            "join T_USRLEKT l on l.UL_ID = d.UDSD_UDEF where d.UDSD_SET = ? order by d.UDSD_UDEF"_s, {id});
        QCOMPARE(entries.rows.size(), fields.size());
        for (const QList<QVariant> &entry : entries.rows) {
            keys.insert(entry.at(0).toInt());
            // Label and used flag must equal those of the field in T_USRLEKT, since nobody edited
            // the entries.
            QCOMPARE(entry.at(2), entry.at(4));
            QCOMPARE(entry.at(3), entry.at(5));
        }
    }
    // The set drops duplicates, so its size proves that no key repeats, not even between a set and
    // an entry. With 10 fields it would be 2 + 2 * 10 = 22.
    QCOMPARE(keys.size(), 2 + 2 * fields.size());
    QVERIFY(window->Stored());
    // The entries must follow their set to its new key in the window's own datasets too, or this
    // set would show none.
    QVERIFY(window->SetQ->locate(u"UDS_DESCR"_s, u"Εργατικές"_s));
    QCOMPARE(window->DetQ->recordCount(), fields.size());
}

void TestUserDefSets::descriptionIsRequiredAndStoredTrimmed()
{
    TVell_UserDefSetF *window = open();
    // Spaces alone count as an empty description: one message, and the window stays in the new-set
    // mode with the store action hidden.
    addSet(window, u"   "_s);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Κενή Περιγραφή!"_s);
    QCOMPARE(window->Mode(), int(TVell_UserDefSetF::NewSet));
    QVERIFY(!window->DoKataxL->isVisible());
    window->DescrEd->setText(u"  Ναυτικές  "_s);
    window->OKL->trigger();
    QCOMPARE(window->Mode(), int(TVell_UserDefSetF::Browse));
    // store() expects an empty recorder, and the message about the blank description is still in
    // it.
    m_messages->clear();
    store(window);
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETS where UDS_DESCR = 'Ναυτικές'"_s), 1);
}

void TestUserDefSets::cancelAfterNewKeepsTheSet()
{
    TVell_UserDefSetF *window = open();
    window->DoNewL->trigger();
    QVERIFY(window->DescrP->isVisible());
    QVERIFY(!window->SetsGrid->isEnabled());
    QVERIFY(!window->DoNewL->isEnabled());
    QVERIFY(!window->DoKataxL->isVisible());
    // Cancel drops only the typing of the description. The set stays under its default name and
    // still has to be stored.
    window->CancelL->trigger();
    QCOMPARE(window->Mode(), int(TVell_UserDefSetF::Browse));
    QVERIFY(window->SetsGrid->isEnabled());
    QCOMPARE(window->DescrEd->text(), u"Nέο Εναλλακτικό Σετ Περιγραφών"_s);
    QVERIFY(window->is_changed);
    store(window);
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETS where UDS_DESCR = ?"_s, {u"Nέο Εναλλακτικό Σετ Περιγραφών"_s}),
             1);
}

void TestUserDefSets::deleteNamesTheSetAndRemovesItsEntries()
{
    TVell_UserDefSetF *window = open();
    QVERIFY(window->SetQ->locate(u"UDS_ID"_s, banksSet));
    // The answer is queued before the trigger because the question is asked during it. The number
    // is the button's place: 1 is cancel, 2 is yes.
    m_messages->queueAnswer(1);
    window->DoDelL->trigger();
    QCOMPARE(m_messages->last().text,
             u"Είσθε σίγουροι γιά την διαγραφή του<br>Σετ Εναλλακτικών Ονομασιών: Περιγραφές τραπεζικών υποθέσεων ;"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    // After a refusal all three sets are there, nothing is marked as changed and no lock was
    // taken.
    QCOMPARE(window->SetQ->recordCount(), 3);
    QVERIFY(!window->is_changed);
    QVERIFY(!window->LockWritten);

    // A set never stored goes with its entries and leaves nothing to write.
    const int fresh = addSet(window, u"Πρόχειρο"_s);
    QVERIFY(window->SetQ->locate(u"UDS_ID"_s, fresh));
    m_messages->queueAnswer(2);
    window->DoDelL->trigger();
    QVERIFY(!window->SetQ->locate(u"UDS_ID"_s, fresh));

    QVERIFY(window->SetQ->locate(u"UDS_ID"_s, banksSet));
    m_messages->queueAnswer(2);
    window->DoDelL->trigger();
    QVERIFY(window->LockWritten);
    QCOMPARE(window->SetQ->recordCount(), 2);
    // The delete questions were recorded too and would fail the check in store().
    m_messages->clear();
    store(window);
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETS where UDS_ID = ?"_s, {banksSet}), 0);
    // The entries of the deleted set must go with it, so that none is left pointing at a missing
    // set.
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETDET where UDSD_SET = ?"_s, {banksSet}), 0);
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETS where UDS_DESCR = 'Πρόχειρο'"_s), 0);
    // Puts back set 38000, which later tests count on. The entries get the keys 38000 + UL_ID -
    // 10000, so field 10102 becomes 38102. Their labels and flags come from T_USRLEKT and not from
    // the demo set, so the opening test, which reads the set's own wording, has to run before this
    // one.
    m_office.execute(u"insert into T_USERDEF_SETS (UDS_ID, UDS_DESCR) values (38000, 'Περιγραφές τραπεζικών υποθέσεων')"_s);
    m_office.execute(u"insert into T_USERDEF_SETDET (UDSD_ID, UDSD_SET, UDSD_UDEF, UDSD_USED, UDSD_DESCR) "
                     "select 38000 + UL_ID - 10000, 38000, UL_ID, UL_USED, UL_DESCR from T_USRLEKT "
                     "where UL_ID > 10000 and UL_ID < 11000"_s);
}

// Without keys from the server nothing is written and the window stays
// changed; once the generator is back the same rows are stored.
void TestUserDefSets::refusedKeysStopTheStore()
{
    TVell_UserDefSetF *window = open();
    const int fresh = addSet(window, u"Χωρίς κλειδιά"_s);
    const int before = count(u"select count(*) from T_USERDEF_SETDET"_s);
    // An increment of 0 reads the generator without moving it. The value is needed because a
    // generator created anew starts at 0 and would hand out keys already in use.
    const qint64 next = m_office.query(u"select gen_id(GEN_UDS_ID, 0) from RDB$DATABASE"_s).rows.at(0).at(0).toLongLong();
    m_office.execute(u"drop generator GEN_UDS_ID"_s);
    window->DoKataxL->trigger();
    QVERIFY(m_messages->count() >= 1);
    QVERIFY(window->is_changed);
    QVERIFY(window->DoKataxL->isVisible());
    QVERIFY(window->SetQ->locate(u"UDS_ID"_s, fresh));
    // The second condition looks for rows that were written with their temporary negative IDs.
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETS where UDS_DESCR = 'Χωρίς κλειδιά' or UDS_ID < 0"_s), 0);
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETDET"_s), before);

    m_office.execute(u"create generator GEN_UDS_ID"_s);
    m_office.execute(u"set generator GEN_UDS_ID to %1"_s.arg(next));
    m_messages->clear();
    // No new input is made: the rows still held by the window must be enough for the second
    // attempt.
    store(window);
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETS where UDS_DESCR = 'Χωρίς κλειδιά'"_s), 1);
}

void TestUserDefSets::lockHeldElsewhereRefusesNew()
{
    // A result of 1 means that the lock was obtained.
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TVell_UserDefSetF::SetsTable), 1);
    TVell_UserDefSetF *window = open();
    bool shown = false;
    // Prepared before the trigger, because the notice about the lock's holder appears while the
    // action runs; shown records that it did.
    Admin_CloseNextLockHolder(shown);
    window->DoNewL->trigger();
    QVERIFY(shown);
    QCOMPARE(window->Mode(), int(TVell_UserDefSetF::Browse));
    // The refused action must not leave a half-made set behind.
    QCOMPARE(window->SetQ->recordCount(), 3);
    QVERIFY(!window->is_changed);
    QCOMPARE(m_other->client.dm.Release_OneLogicTable(TVell_UserDefSetF::SetsTable), 1);
    // Once the lock is free the same window can start a set, without being opened again.
    window->DoNewL->trigger();
    QCOMPARE(window->Mode(), int(TVell_UserDefSetF::NewSet));
}

// While the window holds the sets' lock the other client can't take it;
// closing after a store tells him, and his labels follow the new set, a
// field added after it keeping its own label.
void TestUserDefSets::otherClientReadsTheStoredSet()
{
    TVell_UserDefSetF *window = open();
    addSet(window, u"Αγροτικές"_s);
    // Changes one label by hand, so that the set's text can be told from the field's own when the
    // other client reads it.
    QVERIFY(window->DetQ->locate(u"UDSD_UDEF"_s, 10001));
    window->DetQ->edit();
    window->DetQ->fieldByName(u"UDSD_DESCR"_s).setString(u"Αριθμός αγροτεμαχίου"_s);
    window->DetQ->post();
    store(window);
    const int id = count(u"select UDS_ID from T_USERDEF_SETS where UDS_DESCR = 'Αγροτικές'"_s);
    bool shown = false;
    Admin_CloseNextLockHolder(shown);
    // Storing doesn't release the lock; the window keeps it until it closes.
    QVERIFY(m_other->client.dm.Lock_OneLogicTable(TVell_UserDefSetF::SetsTable) != 1);
    QVERIFY(shown);

    // Counted before the close, so that a notice arriving quickly isn't missed by the wait below.
    const int before = int(m_other->client.dm.messageSubjects().size());
    QVERIFY(window->CloseWindow());
    // Deferred deletes wait for the event loop, which isn't running here, so they are carried out
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_desk->globals->UDSetsT->locate(u"UDS_ID"_s, id));
    QVERIFY(m_other->client.dm.waitForMessages(before + 1));
    // Field 10006 comes after the store, so the new set has no entry for it and the name lookup
    // has to fall back to the field's own label.
    m_office.execute(u"insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR) values (10006, 'YP_USRSTR6', '+', 'Κωδικός ΚΑΕΚ')"_s);
    // The guard also runs when a check below fails and returns. Otherwise the extra field would
    // stay and change the number of case fields for later tests.
    const auto removeField = qScopeGuard([this] {
        m_office.execute(u"delete from T_USRLEKT where UL_ID = 10006"_s);
        Vell_ReLoad_UsrLekt(*m_other->globals, m_other->client.dm);
    });
    Vell_ReLoad_UsrLekt(*m_other->globals, m_other->client.dm);
    // Get_UserDefName works with the desk that is current, so giorgos' desk has to be current to
    // see his labels.
    m_other->makeCurrent();
    // The reload after the notice needs the event loop, which this macro keeps running while it
    // asks again, for at most 60 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(Get_UserDefName(10001, id), u"Αριθμός αγροτεμαχίου"_s, 60000);
    QCOMPARE(Get_UserDefName(10006, id), u"Κωδικός ΚΑΕΚ"_s);
    m_desk->makeCurrent();
    // Closing the window has released the lock, so the other client obtains it now.
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TVell_UserDefSetF::SetsTable), 1);
    QCOMPARE(m_other->client.dm.Release_OneLogicTable(TVell_UserDefSetF::SetsTable), 1);
}

// The server lets a holder of the field editor's right write the sets.
void TestUserDefSets::giorgosStoresASet()
{
    Init_GlWindArray();
    // From here the window belongs to giorgos' client, so the store is made with his rights and
    // not the demo user's.
    m_other->makeCurrent();
    TVell_UserDefSetF *window = open();
    QVERIFY(window->Allow_Change);
    addSet(window, u"Του Γιώργου"_s);
    store(window);
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETS where UDS_DESCR = 'Του Γιώργου'"_s), 1);
    // The join goes by the description because the key was given by the server and isn't known
    // here.
    QCOMPARE(count(u"select count(*) from T_USERDEF_SETDET d join T_USERDEF_SETS s on s.UDS_ID = d.UDSD_SET "
                   "where s.UDS_DESCR = 'Του Γιώργου'"_s),
             int(caseFields().size()));
    // The window is discarded while its own desk is still current; only then does the first desk
    // take over for cleanup().
    Test_DiscardWindowOfKind(TVell_UserDefSetF::WindowKind);
    m_desk->makeCurrent();
}

// The window consists of widgets, so a full QApplication is needed.
QTEST_MAIN(TestUserDefSets)
#include "tst_UserDefSets.moc"
