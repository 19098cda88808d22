// The print window's record-set panel with the program's own set picker,
// answered as a user would on the offscreen platform against the test
// office: a window opened without a set takes the picked set as its
// starting set too.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_ApplLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Vell_PrExF.h>
#include <Vell_Registry.h>
#include <Vell_SelectRecSet.h>
#include <Vell_SetupCases.h>
#include <Vell_SetupRecords.h>

#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int PickedCasesSet = 99141;

// A print window of cases that prints a record set.
class TCasesSetPrintWindow : public TVell_PrExF
{
public:
    // Applying set 0 opens the window without a set, which the test confirms on the first entry
    // before picking. The kind matches the 34 of the set stored in initTestCase.
    TCasesSetPrintWindow()
    {
        Init_Form();
        RecSet_InitUse(true);
        Apply_Coming_SetID(0);
        PrRecSet_KindS = u"34"_s;
        Set_SelectPlusCaption = u"(Υποθέσεις)"_s;
    }
};

} // namespace

class TestPrExSetPick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pickedSetBecomesAllThreeEntries();

private:
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
};

// The registry of the open desk is filled before a window is made. The stored set is deleted
// first, so a rerun can insert the same ID, and its 3 records are the total the tooltip must show.
void TestPrExSetPick::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 900));
    Vell_SetupCases(*m_desk->info.Registry);
    Vell_SetupRecords(*m_desk->info.Registry);
    m_office.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {PickedCasesSet});
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Υποθέσεις προς εκτύπωση', 34, ?, ?, 1, 3, 3)"_s,
                     {PickedCasesSet, User_Info->User_id, User_Info->User_id});
}

void TestPrExSetPick::cleanupTestCase()
{
    m_desk.reset();
}

void TestPrExSetPick::pickedSetBecomesAllThreeEntries()
{
    const TOxalMessageRecorder messages;
    TCasesSetPrintWindow window;
    QCOMPARE(window.SetArr[0].SetID, 0);
    // The answer is registered before the action is triggered, because the picker opens and closes
    // inside that call. If the set is not found, the picker is left through its exit, so the test
    // goes on and fails at the comparisons instead of waiting on an open window.
    TTestWindowDriver::answer<TVell_SelectSetF>(TVell_SelectSetF::WindowKind, [](TVell_SelectSetF *picker) {
        picker->FindLExecute();
        if (picker->GYQ->locate(u"RST_ID"_s, QVariantList{PickedCasesSet}))
            picker->SelectARow();
        else
            picker->ExitLExecute();
        return false;
    });
    window.SetEd->actions().first()->trigger();
    // Each entry must hold the picked set, not just the first one, while the edit shows the fixed
    // starting-set text instead of the description.
    for (const TRecSet_InfoType &set : window.SetArr) {
        QCOMPARE(set.SetID, PickedCasesSet);
        QCOMPARE(set.Descr, u"Υποθέσεις προς εκτύπωση"_s);
    }
    QCOMPARE(window.SetEd->text(), QString::fromUtf16(TVell_PrExF::StartingSetText));
    QVERIFY(window.SetEd->toolTip().contains(u"Σύνολο: 3"_s));
}

QTEST_MAIN(TestPrExSetPick)
#include "tst_PrExSetPick.moc"
