// The copy of boxes from another declaration of the case into the
// declaration card being edited, on the offscreen platform against a real
// server of the demo office.

#include "PropertyCardDesk.h"

#include <Oxal_DateEdit.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <VellGlobals.h>
#include <Vell_KthmaCopyF.h>
#include <Vell_KthmaOneDeclF.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Runs the copy window against one server and two declarations of the demo case: 59701 holds the
// texts to copy, 59702 is blank and receives them. Tests go through openCopy, which shows the
// destination's card, triggers its copy action and puts the window's list on the source; the test
// then presses the copy button or reads the ticks. No test stores the card, so 59702 stays blank
// in the database and the tests do not depend on their order.
class TestKthmaCopyF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void ticksFollowTheStoredNumbers();
    void copiesExactlyTheTickedBoxes();
    void cardNotInEditIsRefused();
    void nothingTickedChangesNothing();

private:
    int demoCase();
    // The destination's card and the copy window on the source's row.
    TKthmaCopyF *openCopy(bool edit, const QString &fields);

    TTestOffice m_office;
    TPropertyCardDesk m_desk;
    // Set by openCopy and valid only within that test, because cleanup discards the window it
    // points to.
    TKthmaOneDeclF *m_card = nullptr;
};

void TestKthmaCopyF::initTestCase()
{
    QVERIFY2(m_desk.open(m_office), qPrintable(m_office.errorText()));
    const int caseId = demoCase();
    // Boxes 64 and 119 are filled although no test ticks them, so a copy that takes too much shows
    // up in the card.
    m_office.execute(u"insert into T_KTHMA_DECL (KDE_ID, KDE_CASE, KDE_B_62, KDE_B_63, KDE_B_64, KDE_DHMOS) "
                     "values (59701, ?, 'ΠΗΓΗΣ', '9', 'ΟΧΙ ΑΥΤΟ', 'ΒΟΛΟΥ')"_s,
                     {caseId});
    m_office.execute(u"insert into T_KTHMA_DECL2 (KDE2_ID, KDE2_C_118, KDE2_C_119, KDE2_C_152_2) "
                     "values (59701, 'ΥΠΟΘΗΚΗ', 'ΟΧΙ ΑΥΤΟ', '2019-04-08')"_s);
    m_office.execute(u"insert into T_KTHMA_DECL (KDE_ID, KDE_CASE) values (59702, ?)"_s, {caseId});
    m_office.execute(u"insert into T_KTHMA_DECL2 (KDE2_ID) values (59702)"_s);
}

void TestKthmaCopyF::cleanupTestCase()
{
    m_desk.desk.reset();
}

void TestKthmaCopyF::init()
{
    m_desk.begin();
}

void TestKthmaCopyF::cleanup()
{
    // A refused copy leaves its window open, so both kinds have to be discarded here before the
    // next test opens its own.
    Test_DiscardWindowsOfKinds({VellKind_KthmaDeclCopy, VellKind_KthmaDecl});
    m_desk.end();
}

int TestKthmaCopyF::demoCase()
{
    return TPropertyCardDesk::value(m_office, u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'"_s).toInt();
}

TKthmaCopyF *TestKthmaCopyF::openCopy(bool edit, const QString &fields)
{
    Vell_ShowKthmaDecl(59702);
    m_card = qobject_cast<TKthmaOneDeclF *>(Find_WindowForm(VellKind_KthmaDecl, 59702));
    // With edit false the card stays in view mode, which the refusal test needs. A null result
    // means a step of the opening failed, so callers check it first.
    if (!m_card || (edit && !m_card->EnterEditMode()))
        return nullptr;
    m_card->CopyDataL->trigger();
    // The copy window is found under key 0, not under the id of the destination.
    auto *copy = qobject_cast<TKthmaCopyF *>(Find_WindowForm(VellKind_KthmaDeclCopy, 0));
    if (!copy || !copy->VQ->locate(u"KDE_ID"_s, 59701))
        return nullptr;
    copy->Load_Sets(fields);
    return copy;
}

void TestKthmaCopyF::ticksFollowTheStoredNumbers()
{
    // The blank before 63 is tolerated, while "x" and 9999 match no box and do not come back from
    // Save_Sets.
    TKthmaCopyF *copy = openCopy(false, u"62, 63,x,9999"_s);
    QVERIFY(copy);
    QCOMPARE(copy->Save_Sets(), u"62,63"_s);
    QCOMPARE(copy->BasCaption(),
             u"Αντιγραφή Πεδίων από Άλλη Δήλωση (Υπόθεση: %1) στην Δήλωση με ID: 59702"_s.arg(demoCase()));
    QCOMPARE(copy->CopyB->text(), u"Αντιγραφή στην\nΔήλωση 59702"_s);
    QVERIFY(copy->HeaderL->text().startsWith(u"Αφορά Υπόθεση:"_s));
    // The destination is missing from the list, so a declaration cannot be copied onto itself.
    QVERIFY(!copy->VQ->locate(u"KDE_ID"_s, 59702));
}

void TestKthmaCopyF::copiesExactlyTheTickedBoxes()
{
    TKthmaCopyF *copy = openCopy(true, u"1001,62,63,118,152"_s);
    QVERIFY(copy);
    // Entering edit mode alone must not mark the card changed; otherwise the check after the copy
    // would prove nothing.
    QVERIFY(!m_card->is_changed);
    copy->CopyBClick();
    QCOMPARE(m_card->TextBox(u"B_62_ED"_s)->text(), u"ΠΗΓΗΣ"_s);
    QCOMPARE(m_card->TextBox(u"B_63_ED"_s)->text(), u"9"_s);
    QCOMPARE(m_card->TextBox(u"C_118_ED"_s)->text(), u"ΥΠΟΘΗΚΗ"_s);
    QCOMPARE(m_card->OTA_ED->text(), u"ΒΟΛΟΥ"_s);
    // The tick says 152 without a part number, yet the date of box 152_2 has to arrive.
    QVERIFY(m_card->DateBox(u"C_152_2_ED"_s)->Date() > 0);
    QVERIFY(m_card->TextBox(u"B_64_ED"_s)->text().isEmpty());
    QVERIFY(m_card->TextBox(u"C_119_ED"_s)->text().isEmpty());
    QVERIFY(m_card->is_changed);
    // Deferred deletions wait for an event loop that the test does not run, so they are delivered
    // by hand before the window is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(VellKind_KthmaDeclCopy, 0));
}

void TestKthmaCopyF::cardNotInEditIsRefused()
{
    TKthmaCopyF *copy = openCopy(false, u"62"_s);
    QVERIFY(copy);
    copy->CopyBClick();
    QCOMPARE(m_desk.messages->last().text, u"Η <b>Δήλωση Προορισμός (ID: 59702)</b> δεν είναι σε Κατάσταση "
                                            "Μεταβολής!<br>Διορθώστε και ξαναδοκιμάστε!"_s);
    QVERIFY(m_card->TextBox(u"B_62_ED"_s)->text().isEmpty());
    // The window survives a refusal, so its ticks are still there once the card is put in edit
    // mode.
    QVERIFY(Find_WindowForm(VellKind_KthmaDeclCopy, 0));
}

void TestKthmaCopyF::nothingTickedChangesNothing()
{
    TKthmaCopyF *copy = openCopy(true, QString());
    QVERIFY(copy);
    // An empty choice is no error: the window closes as after a copy, and the card stays
    // unchanged.
    copy->CopyBClick();
    QVERIFY(!m_card->is_changed);
    QVERIFY(m_card->TextBox(u"B_62_ED"_s)->text().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(VellKind_KthmaDeclCopy, 0));
}

QTEST_MAIN(TestKthmaCopyF)
#include "tst_KthmaCopyF.moc"
