// The ledger settings window on the offscreen platform over the demo office
// on a real server: the settings shown from the cached settings rows, the
// pickers answering the control that asked, a type listed twice stored
// twice, removing all after the question, and a role without the VAT right
// that may change only the rest.

#include <Tavrion_TestWindows.h>

#include <Oxal_BitBtn.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_TableImage.h>
#include <Vell_DbIniCache.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_GetLgTypeF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LGSettingsF.h>
#include <Vell_Lookups.h>

#include <QAction>
#include <QListWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int lgsVatAccount = 13;
constexpr int lgsCustomers = 2;
constexpr int lgsFeeType = 43;
// The number stands in the list that init stores and is also the one the picker test chooses,
// which is how that test gets a duplicate.
constexpr int lgsExpenseType = 51;
constexpr int lgsPaymentType = 53;
constexpr int lgsAdvanceType = 46;

} // namespace

// One office and one desk serve every test, since starting the server is done once in
// initTestCase. The tests therefore share the stored settings, and init puts back the one list
// they change.
class TestLGSettingsF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheLedgerSettings();
    void accountPickerAnswersTheButtonThatAsked();
    void typeListedTwiceIsStoredTwice();
    void removingAll_data();
    void removingAll();
    void secretaryMayNotChangeTheVat();
    void secondClientFollowsTheStore();

private:
    // Gives null when the window could not be opened, so a caller has to check it before use.
    TLGSettingsF *open(TTestWindowDesk &desk);
    template <class Picker>
    Picker *openPicker();
    QString storedValue(const QString &key);

    // Members are destroyed in reverse order, so the desk, a client of the office, goes before it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestLGSettingsF::initTestCase()
{
    // The program's cluster, on which the changed sections are announced.
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The desk is built from the office, which has to be running by then.
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 800));
}

void TestLGSettingsF::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // The demo office's settings, but for a list with 0 and an unknown type,
    // which are not shown; the window reads them from the cached rows.
    m_office.execute(u"update T_DBINI set INI_VALUE = '43,0,987654,51' where INI_SECTION = 'LG_MAIN' "
                     "and INI_VAR = 'ECOENTYPES_FORLG'"_s);
    // The update above goes straight to the database, so the cached rows are loaded again here.
    // Without this a test would open the window on the list saved by the test before it, such as
    // 43,51,51.
    Vell_DbIni_Load(*m_desk->globals->DbIniT, *m_office.read(Vell_DbIni_SelectAllSql));
    // A fresh recorder for each test makes its count start at zero, which removingAll relies on
    // when it expects one message.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestLGSettingsF::cleanup()
{
    // Tests may leave a picker open behind them. It has to go, because openPicker accepts exactly
    // one window of a kind and would give null to the next test.
    Test_DiscardWindowsOfKinds({TGetEnTypeF::WindowKind, TgetLgTypeF::WindowKind, TLGSettingsF::WindowKind});
    m_messages.reset();
}

TLGSettingsF *TestLGSettingsF::open(TTestWindowDesk &desk)
{
    return Vell_OpenLGSettings(desk.client.dm, *desk.globals);
}

// Gives null when no picker of the kind is open and also when there are several, so a check on the
// result also catches a picker opened twice.
template <class Picker>
Picker *TestLGSettingsF::openPicker()
{
    TOxalArrayOfForm open;
    Get_OpenWindowsByKind(Picker::WindowKind, open);
    return open.size() == 1 ? qobject_cast<Picker *>(open.first()) : nullptr;
}

// Reads the database through the office and not through the desk's cache, so it proves that a
// value was really saved. If the key has no row, or more than one, the result is a text such as "0
// rows", which fails the comparison and says why.
QString TestLGSettingsF::storedValue(const QString &key)
{
    const TOxalTableImage rows =
        m_office.query(u"select INI_VALUE from T_DBINI where INI_SECTION = 'LG_MAIN' and INI_VAR = ?"_s, {key});
    return rows.rows.size() == 1 ? rows.rows.at(0).at(0).toString() : u"%1 rows"_s.arg(rows.rows.size());
}

void TestLGSettingsF::showsTheLedgerSettings()
{
    TLGSettingsF *window = open(*m_desk);
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Ρυθμίσεις Λογιστικής"_s);
    QCOMPARE(window->VatAccountBtn->IntValue, lgsVatAccount);
    QCOMPARE(window->VatPcEd->Value(), 24.0);
    QCOMPARE(window->CustRootBtn->IntValue, lgsCustomers);
    QCOMPARE(window->EnTypesLB->count(), 2);
    QCOMPARE(window->EnTypesLB->item(0)->text(), Get_ET_FullDescr(lgsFeeType));
    // The stored text is 43,0,987654,51. The two numbers that are not shown are missing from this
    // text too, yet the window below still counts as unchanged.
    QCOMPARE(window->EnTypesText(), u"43,51"_s);
    QCOMPARE(window->ExodaPayBtn->IntValue, lgsPaymentType);
    QCOMPARE(window->AmoibesPayBtn->IntValue, lgsAdvanceType);
    QVERIFY(window->VatAccountBtn->isEnabled());
    QVERIFY(!window->is_changed);
    QVERIFY(!window->DoSaveL->isVisible());
    // Opening again gives back the window already open, not a second one.
    QCOMPARE(Vell_OpenLGSettings(m_desk->client.dm, *m_desk->globals), window);
}

void TestLGSettingsF::accountPickerAnswersTheButtonThatAsked()
{
    TLGSettingsF *window = open(*m_desk);
    window->CustRootBtn->click();
    auto *picker = openPicker<TgetLgTypeF>();
    QVERIFY(picker);
    QCOMPARE(picker->Params.Reason, 2);
    QVERIFY(picker->Params.Branches.isEmpty());
    // The test answers in place of the picker. The chosen number travels in Var_Arr[0], so it has
    // to be set before CallBack, which itself receives only the picker and its kind.
    Appl_Info->Var_Arr[0] = 20;
    window->CallBack(picker, TgetLgTypeF::WindowKind, nullptr);
    QCOMPARE(window->CustRootBtn->IntValue, 20);
    // The other account button keeps its value, so the answer reached only the button that was
    // clicked.
    QCOMPARE(window->VatAccountBtn->IntValue, lgsVatAccount);
    QVERIFY(window->is_changed);
    QVERIFY(window->DoSaveL->isVisible());
}

void TestLGSettingsF::typeListedTwiceIsStoredTwice()
{
    TLGSettingsF *window = open(*m_desk);
    window->AddEnTypeBtn->click();
    auto *picker = openPicker<TGetEnTypeF>();
    QVERIFY(picker);
    QCOMPARE(picker->Params.Reason, 2);
    QCOMPARE(picker->Params.Branches, QStringList{u"040000000000"_s});
    // The picker is deleted some time after the answer, not within CallBack. The guarded pointer
    // turns null at that moment, and waiting for it keeps the later openPicker from finding two
    // pickers.
    const QPointer<TGetEnTypeF> closing(picker);
    Appl_Info->Var_Arr[0] = lgsExpenseType;
    window->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    QTRY_VERIFY(!closing);
    QCOMPARE(window->EnTypesLB->count(), 3);
    // An added row shows the description from Get_ET_Descr, while the loaded row checked in
    // showsTheLedgerSettings shows the one from Get_ET_FullDescr.
    QCOMPARE(window->EnTypesLB->item(2)->text(), Get_ET_Descr(lgsExpenseType));
    window->DoSaveL->trigger();
    // The list was 43,51 and the picker answered 51, so the number is appended and not merged with
    // the one already there.
    QCOMPARE(storedValue(u"ECOENTYPES_FORLG"_s), u"43,51,51"_s);
    QCOMPARE(storedValue(u"VAT_APODOSH_ACCOUNT"_s), u"13"_s);
    // Saving also renews the settings that the running program holds in memory.
    QCOMPARE(m_desk->info.LG_Info->EcoEnTypes_ForLG, u"43,51,51"_s);
    QVERIFY(!window->is_changed);
    QVERIFY(!window->DoSaveL->isVisible());
    QVERIFY(Find_WindowForm(TLGSettingsF::WindowKind, 0));

    // The next picker starts on the type chosen last.
    window->ExodaPayBtn->click();
    picker = openPicker<TGetEnTypeF>();
    QVERIFY(picker);
    // The button itself holds 53, but the picker starts on 51, the answer given to the list above.
    QCOMPARE(picker->Params.OldValue, lgsExpenseType);
}

void TestLGSettingsF::removingAll_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    // Answers count the buttons from one in the order they are shown: 1 is cancel, which Esc also
    // gives, and 2 is OK.
    QTest::newRow("ok empties the list") << 2 << QString();
    QTest::newRow("cancel keeps it") << 1 << u"43,51"_s;
}

void TestLGSettingsF::removingAll()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    TLGSettingsF *window = open(*m_desk);
    QCOMPARE(window->EnTypesLB->count(), 2);
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    m_messages->queueAnswer(answer);
    window->RemoveAllEnTypesBtn->click();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για την αφαίρεση όλων από την Λίστα Ενεργειών"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"^&ΟΚ"_s}));
    QCOMPARE(m_messages->last().escButton, 1);
    QCOMPARE(window->EnTypesText(), stored);
    QCOMPARE(window->is_changed, answer == 2);
    if (answer == 2) {
        window->DoSaveL->trigger();
        // The row remains with an empty value. Had it been deleted, storedValue would give "0
        // rows" and the comparison would fail.
        QCOMPARE(storedValue(u"ECOENTYPES_FORLG"_s), QString());
    }
}

// A role without the VAT right, as the secretaries' is.
void TestLGSettingsF::secretaryMayNotChangeTheVat()
{
    // The level is lowered just while the window opens, which is when the controls take their
    // state. It is put back before the first check, because a failing check leaves the function at
    // once and the shared desk would stay without the right.
    const QVariant before = Tavrion_SetCachedQueryLevel(*m_desk->globals, TLGSettingsF::VatSettingsRight, 0);
    TLGSettingsF *window = open(*m_desk);
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TLGSettingsF::VatSettingsRight, before.toInt());
    QVERIFY(!window->VatAccountBtn->isEnabled());
    QVERIFY(!window->VatPcEd->isEnabled());
    QVERIFY(window->CustRootBtn->isEnabled());
    QVERIFY(window->AddEnTypeBtn->isEnabled());
    QVERIFY(window->ExodaPayBtn->isEnabled());
    QVERIFY(window->AmoibesPayBtn->isEnabled());
}

// Another workstation hears of the changed section and takes the settings.
void TestLGSettingsF::secondClientFollowsTheStore()
{
    {
        // The inner block ends the second client before the test's own desk is made current again.
        TTestWindowDesk other(m_office.port(), u"PC-OTHER"_s);
        QVERIFY(other.open(1200, 800));
        other.client.handNoticesSoon();
        Vell_Install_HelpTableReloads(other.client.dm.NoticeHooks, *other.globals, other.client.dm);
        // Opening the second desk comes between init and this point, so the first is made current
        // again before its window opens.
        m_desk->makeCurrent();
        TLGSettingsF *window = open(*m_desk);
        m_messages->queueAnswer(2);
        window->EnTypesLB->setCurrentRow(0);
        window->RemoveEnTypeBtn->click();
        QCOMPARE(m_messages->last().text,
                 u"Είσθε σίγουροι για την αφαίρεση του επιλεγμένου Είδους Ενέργειας<br>από την Λίστα Ενεργειών"_s);
        // Row 0 held 43, so 51 is what remains of 43,51.
        QCOMPARE(window->EnTypesText(), u"51"_s);
        QVERIFY(window->DoSaveLExecute());
        // The wait below runs the event loop, in which the notice arrives, so the receiving desk
        // is made current first.
        other.makeCurrent();
        QTRY_COMPARE_WITH_TIMEOUT(other.info.LG_Info->EcoEnTypes_ForLG, u"51"_s, 60000);
        // The setting that was not changed has to come through the reload intact.
        QCOMPARE(other.info.LG_Info->Vat_Update_Account, lgsVatAccount);
    }
    m_desk->makeCurrent();
}

QTEST_MAIN(TestLGSettingsF)
#include "tst_LGSettingsF.moc"
