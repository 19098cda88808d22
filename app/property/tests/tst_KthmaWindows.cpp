// The cadastral settings window, the lists of branch directors and of the
// office's attorneys and the attorney picker, on the offscreen platform
// against a real server of the demo office.

#include "PropertyCardDesk.h"

#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <VellGlobals.h>
#include <Vell_KthmaOneDirectF.h>
#include <Vell_KthmaRepLists.h>
#include <Vell_KthmaSelplhrexF.h>
#include <Vell_KthmaSettings.h>
#include <Vell_KthmaSettingsF.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// A window that records the picks handed back to it.
class TPickReceiver : public TOxalFormF
{
public:
    void CallBack(TOxalFormF *, int What, void *) override
    {
        // The picked ID comes in slot 0 of the shared Appl_Info array, not in the arguments, so it
        // is copied while the call runs.
        picks.append({What, Appl_Info->Var_Arr[0].toInt()});
    }
    QList<std::pair<int, int>> picks;
};

template <class Window>
Window *shown()
{
    // Gives null when no window of that kind is found or it has another class, so callers verify
    // the pointer before using it.
    return qobject_cast<Window *>(Find_WindowForm(Window::WindowKind, 0));
}

// Keeps the order of the rows, so a comparison with a list of IDs checks the sorting as well as
// the contents.
QList<int> column(const TOxalDataSet &rows, const QString &field)
{
    QList<int> values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.valueAt(row, rows.fieldIndex(field)).toInt());
    return values;
}

} // namespace

// One office and one desk serve all tests, so a test that changes a setting puts the old value
// back for the next one.
class TestKthmaWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void mainWindowActionsOpenTheWindows();
    void settingsAreChangedUnderTheLock();
    void goneFieldGivesWayToTheFirst();
    void branchWithoutDirectorGetsOne();
    void attorneysListOpensItsCards();
    void pickerOffersAttorneysOnly();

private:
    QVariant value(const QString &sql, const QList<QVariant> &parameters = {});

    // Declared before m_desk, so that destruction, which runs in reverse, takes the desk before
    // the office it works against.
    TTestOffice m_office;
    TPropertyCardDesk m_desk;
};

void TestKthmaWindows::initTestCase()
{
    QVERIFY2(m_desk.open(m_office), qPrintable(m_office.errorText()));
}

void TestKthmaWindows::cleanupTestCase()
{
    m_desk.desk.reset();
}

void TestKthmaWindows::init()
{
    m_desk.begin();
}

void TestKthmaWindows::cleanup()
{
    // Qt Test calls this after a failed test too, so a window left open by an early return is not
    // found by the next test.
    Test_DiscardWindowsOfKinds({VellKind_KthmaSettings, VellKind_KthmaDirectors, VellKind_KthmaAllPlhrex,
                                VellKind_KthmaSelPlhrex, VellKind_KthmaOneDirect});
    m_desk.end();
}

QVariant TestKthmaWindows::value(const QString &sql, const QList<QVariant> &parameters)
{
    return TPropertyCardDesk::value(m_office, sql, parameters);
}

void TestKthmaWindows::mainWindowActionsOpenTheWindows()
{
    const TVell_PropertyRoutes &routes = m_desk.desk->info.Registry->Routes.Property;
    // The texts passed here differ from the captions checked below, which shows that the windows
    // set their own.
    routes.Vell_ShowKthmaSettings.Run(u"Παράμετροι"_s);
    routes.Vell_ShowKthmaDirectors.Run(u"Διευθυντές"_s);
    routes.Vell_ShowKthmaAllPlhrex.Run(u"Πληρεξούσιοι"_s);
    QVERIFY(shown<TKthmaSettingsF>());
    QCOMPARE(shown<TKthmaSettingsF>()->BasCaption(), u"Παράμετροι Κτηματολογίου"_s);
    QVERIFY(shown<TKthmaDirectorsF>());
    QCOMPARE(shown<TKthmaDirectorsF>()->BasCaption(), u"Στοιχεία Δ/ντών Τραπεζ.Κατ/των"_s);
    QVERIFY(shown<TKthmaAllPlhrexF>());
    QCOMPARE(shown<TKthmaAllPlhrexF>()->BasCaption(), u"Στοιχεία Πληρεξουσίων Γραφείου"_s);
}

// The lock is taken once; a second client is refused while it is held.
void TestKthmaWindows::settingsAreChangedUnderTheLock()
{
    Vell_ShowKthmaSettings();
    TKthmaSettingsF *window = shown<TKthmaSettingsF>();
    QVERIFY(window);
    QCOMPARE(window->ChosenBranch(), 10302);
    QCOMPARE(window->ChosenOffice(), 10303);
    // The choices stay disabled until the click on CanChangeCB has taken the lock.
    QVERIFY(!window->BranchLB->isEnabled());
    window->CanChangeCB->click();
    QVERIFY(window->LockTaken());
    QVERIFY(window->OfficeLB->isEnabled());
    TTestWorkstation other(m_office, u"PC-02"_s);
    QVERIFY(other.logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    // The login of the second workstation comes in between, so the desk is made current again
    // before its window is used further.
    m_desk.desk->makeCurrent();
    // Starts as 1, the result of a successful lock, so the check below also fails if the call
    // inside the lambda does not run.
    int refused = 1;
    const QString holder = TPropertyCardDesk::lockHolderText([&other, &refused] {
        refused = other.dm.Lock_OneRec(TKthmaSettingsF::SettingsTable, TKthmaSettingsF::SettingsRecord, u"Άλλος"_s);
    });
    QVERIFY(refused != 1);
    QVERIFY(holder.contains(u"PC-07"_s));
    window->OfficeLB->setCurrentIndex(window->OfficeLB->findData(10302));
    QVERIFY(window->DoItBClick());
    // Read from the database rather than from the window, to prove that the choice was stored; the
    // next check covers the value the program itself reads.
    QCOMPARE(value(u"select INI_VALUE from T_DBINI where INI_SECTION = 'KTHMA_MAIN' and INI_VAR = 'OFFICE_USED_CATEG'"_s)
                 .toString()
                 .trimmed(),
             u"10302"_s);
    QCOMPARE(Vell_KthmaOfficeCateg(), 10302);
    // A second store puts 10303 back, the value this test found at its start.
    window->OfficeLB->setCurrentIndex(window->OfficeLB->findData(10303));
    QVERIFY(window->DoItBClick());
    window->immed_exit = true;
    window->CloseWindow();
    // Succeeds only if closing the window gave the lock back; the same call was refused above. The
    // release that follows leaves no lock behind.
    QCOMPARE(other.dm.Lock_OneRec(TKthmaSettingsF::SettingsTable, TKthmaSettingsF::SettingsRecord, u"Άλλος"_s), 1);
    QCOMPARE(other.dm.Release_OneLock(TKthmaSettingsF::SettingsTable, TKthmaSettingsF::SettingsRecord), 1);
}

void TestKthmaWindows::goneFieldGivesWayToTheFirst()
{
    TOxalDataSet &cache = *m_desk.desk->globals->DbIniT;
    DbWriteInteger(cache, Vell_KthmaSection, Vell_KthmaOfficeKey, 10304);
    Vell_ShowKthmaSettings();
    TKthmaSettingsF *window = shown<TKthmaSettingsF>();
    // Put back before the first check, because a failing QVERIFY returns at once and would leave
    // 10304 to the later tests.
    DbWriteInteger(cache, Vell_KthmaSection, Vell_KthmaOfficeKey, 10303);
    QVERIFY(window);
    QVERIFY(window->OfficeLB->count() > 0);
    // findData gives -1 for a value that is not in the list, so 10304 is not offered and the first
    // entry is selected in its place.
    QCOMPARE(window->OfficeLB->findData(10304), -1);
    QCOMPARE(window->OfficeLB->currentIndex(), 0);
}

// Opening a branch without a director makes its card; the store reloads the
// directors, not the attorneys.
void TestKthmaWindows::branchWithoutDirectorGetsOne()
{
    Vell_ShowKthmaDirectors();
    Vell_ShowKthmaAllPlhrex();
    TKthmaDirectorsF *directors = shown<TKthmaDirectorsF>();
    TKthmaAllPlhrexF *attorneys = shown<TKthmaAllPlhrexF>();
    QVERIFY(directors && attorneys);
    const int volos =
        value(u"select VC_ID from T_VARCATEG where VC_CATEG = 10302 and VC_PERIG = 'Κατάστημα Βόλου'"_s).toInt();
    QCOMPARE(directors->VQ->recordCount(), 3);
    QVERIFY(directors->VQ->locate(u"VC_ID"_s, volos));
    // A null name in the joined row is what marks the branch as having no director yet.
    QVERIFY(directors->VQ->fieldByName(u"KTHMA_ANTI_A_31"_s).isNull());
    const int directorsRead = directors->Readings();
    const int attorneysRead = attorneys->Readings();
    directors->EditCardLExecute();
    // A card not stored yet is found under -1, while the card of an existing attorney is found
    // under its own ID, such as 37073.
    auto *card = qobject_cast<TKthmaOneDirectF *>(Find_WindowForm(VellKind_KthmaOneDirect, -1));
    QVERIFY(card);
    QCOMPARE(card->Branch(), volos);
    card->Box(31)->setText(u"Οικονόμου"_s);
    // The text was set by code, so the edit handler is called by hand to let the card take the
    // change.
    card->Field_Edited(card->Box(31));
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    // The reload may come after the store has returned, hence the wait. Exactly one more reading
    // is expected, and the attorneys' count is compared after it has arrived.
    QTRY_COMPARE(directors->Readings(), directorsRead + 1);
    QCOMPARE(attorneys->Readings(), attorneysRead);
    QVERIFY(directors->VQ->locate(u"VC_ID"_s, volos));
    // The name was entered as Οικονόμου and comes back in capitals without the accent.
    QCOMPARE(directors->VQ->fieldByName(u"KTHMA_ANTI_A_31"_s).asString(), u"ΟΙΚΟΝΟΜΟΥ"_s);
}

void TestKthmaWindows::attorneysListOpensItsCards()
{
    Vell_ShowKthmaAllPlhrex();
    TKthmaAllPlhrexF *attorneys = shown<TKthmaAllPlhrexF>();
    QVERIFY(attorneys);
    QCOMPARE(column(*attorneys->VQ, u"KTHMA_ANTI_ID"_s), (QList<int>{37072, 37073}));
    // EditCardLExecute takes no ID: it opens the card of the current row, so the row is located
    // first.
    QVERIFY(attorneys->VQ->locate(u"KTHMA_ANTI_ID"_s, 37073));
    attorneys->EditCardLExecute();
    QVERIFY(Find_WindowForm(VellKind_KthmaOneDirect, 37073));
    attorneys->AddNewL->trigger();
    auto *card = qobject_cast<TKthmaOneDirectF *>(Find_WindowForm(VellKind_KthmaOneDirect, -1));
    QVERIFY(card);
    QCOMPARE(card->Kind(), TKthmaOneDirectF::KindAttorney);
}

void TestKthmaWindows::pickerOffersAttorneysOnly()
{
    TPickReceiver receiver;
    Vell_SelectKthmaPlhrex(&receiver);
    TKthmaSelplhrexF *picker = shown<TKthmaSelplhrexF>();
    QVERIFY(picker);
    QCOMPARE(picker->BasCaption(), u"Επιλογή Πληρεξουσίου Γραφείου"_s);
    QCOMPARE(column(*picker->VQ, u"KTHMA_ANTI_ID"_s), (QList<int>{37072, 37073}));
    QVERIFY(picker->VQ->locate(u"KTHMA_ANTI_ID"_s, 37072));
    picker->EditCardLExecute();
    // The closed picker is deleted through a posted event and no event loop runs here, so the
    // event is delivered by hand; otherwise the last check could still find the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One pick and no more: the kind of the picker as What, with the ID of the row that was
    // current.
    QCOMPARE(receiver.picks, (QList<std::pair<int, int>>{{TKthmaSelplhrexF::WindowKind, 37072}}));
    QVERIFY(!shown<TKthmaSelplhrexF>());
}

QTEST_MAIN(TestKthmaWindows)
#include "tst_KthmaWindows.moc"
