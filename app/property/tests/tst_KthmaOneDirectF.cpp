// The representative card of the cadastral declarations on the offscreen
// platform against a real server of the demo office: a branch's new
// director and a new attorney stored in the declaration's form, the one
// director a branch may have, and the read-only card of a user without the
// right.

#include "PropertyCardDesk.h"

#include <Oxal_Menus.h>
#include <Vell_KthmaOneDirectF.h>

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Takes the last window the lookup lists. The result is null when no card is open or the cast
// fails, so the tests check it with QVERIFY before using it.
TKthmaOneDirectF *newestCard()
{
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_KthmaOneDirect, cards);
    return cards.isEmpty() ? nullptr : qobject_cast<TKthmaOneDirectF *>(cards.constLast());
}

// Every box typed as a user would, in lower case with accents.
void typeBoxes(TKthmaOneDirectF &card, const QString &surname)
{
    card.Box(31)->setText(surname);
    card.Box(32)->setText(u"Μαρία"_s);
    card.Box(35)->setText(u"Ερμού"_s);
    // The capitals and the trailing blank are deliberate: newDirectorOfABranch expects the blank
    // gone and the capitals kept, while the other typed boxes it reads back come out in upper case
    // without accents.
    card.Box(44)->setText(u"Maria.P@Example.com "_s);
    // Text set from code does not count as typing in Qt, so the card is told of the edit by hand,
    // once, after the last box is filled.
    card.Field_Edited(card.Box(31));
}

} // namespace

// The tests share one office and one desk, opened once for the run. Each test runs between the
// desk's begin and end and reaches its card through newestCard, so no card may be left open from
// the test before.
class TestKthmaOneDirectF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newDirectorOfABranch();
    void newAttorneyHasNoBranch();
    void secondDirectorOfABranchIsRefused();
    void existingCardOpensLocked();
    void deletionRemovesTheRow();

private:
    int branch(const QString &name);
    QVariant value(const QString &sql, const QList<QVariant> &parameters = {});

    // Declared before m_desk, which is opened on it, so it is also destroyed after it.
    TTestOffice m_office;
    TPropertyCardDesk m_desk;
};

void TestKthmaOneDirectF::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so they may count on an open desk.
    QVERIFY2(m_desk.open(m_office), qPrintable(m_office.errorText()));
}

void TestKthmaOneDirectF::cleanupTestCase()
{
    m_desk.desk.reset();
}

void TestKthmaOneDirectF::init()
{
    m_desk.begin();
}

void TestKthmaOneDirectF::cleanup()
{
    // The cards go before the desk's end. A card left open would upset newestCard and the count of
    // one window in existingCardOpensLocked.
    Test_DiscardWindowsOfKinds({VellKind_KthmaOneDirect});
    m_desk.end();
}

QVariant TestKthmaOneDirectF::value(const QString &sql, const QList<QVariant> &parameters)
{
    return TPropertyCardDesk::value(m_office, sql, parameters);
}

int TestKthmaOneDirectF::branch(const QString &name)
{
    // A result that does not convert to a number becomes 0, which is why newDirectorOfABranch
    // checks for a value above 0.
    return value(u"select VC_ID from T_VARCATEG where VC_CATEG = 10302 and VC_PERIG = ?"_s, {name}).toInt();
}

void TestKthmaOneDirectF::newDirectorOfABranch()
{
    const int volos = branch(u"Κατάστημα Βόλου"_s);
    QVERIFY(volos > 0);
    // The id -1 asks for a new card; the real id is read from rec_id after the store.
    Vell_ShowKthmaOneDirect(volos, -1, TKthmaOneDirectF::KindDirector);
    TKthmaOneDirectF *card = newestCard();
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέα Kάρτα Στοιχείων Δ/ντού Κατ/τος"_s);
    // typeBoxes leaves box 40 alone, so finding the same text in the stored row shows that the
    // preset value is saved too.
    QCOMPARE(card->Box(40)->text(), u"ΕΛΛΑΣ"_s);
    QVERIFY(card->InfoL->text().startsWith(u"αφορά Κατ/μα: <b>"_s));
    QVERIFY(card->InfoL->text().contains(u"Κατάστημα Βόλου"_s));
    typeBoxes(*card, u"Παπαδοπούλου"_s);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    QCOMPARE(card->BasCaption(), u"Kάρτα Στοιχείων Δ/ντού Κατ/τος: [%1]"_s.arg(id));
    QVERIFY(card->LockWritten);
    // The values come back in the order of the select, from 0 for the kind to 6 for the insertion
    // time. With no row, value(0) gives an empty list, and the comparisons fail instead of reading
    // out of range.
    const QList<QVariant> row = m_office.query(u"select KTHMA_ANTI_KIND, KTHMA_ANTI_BRANCH, KTHMA_ANTI_A_31, "
                                               "KTHMA_ANTI_A_35, KTHMA_ANTI_A_40, KTHMA_ANTI_A_44, KTHMA_ANTI_WHEN_INS "
                                               "from T_KTHMA_ANTI where KTHMA_ANTI_ID = ?"_s,
                                               {id})
                                    .rows.value(0);
    QCOMPARE(row.value(0).toInt(), TKthmaOneDirectF::KindDirector);
    QCOMPARE(row.value(1).toInt(), volos);
    QCOMPARE(row.value(2).toString(), u"ΠΑΠΑΔΟΠΟΥΛΟΥ"_s);
    QCOMPARE(row.value(3).toString(), u"ΕΡΜΟΥ"_s);
    QCOMPARE(row.value(4).toString(), u"ΕΛΛΑΣ"_s);
    QCOMPARE(row.value(5).toString(), u"Maria.P@Example.com"_s);
    QVERIFY(!row.value(6).isNull());
}

void TestKthmaOneDirectF::newAttorneyHasNoBranch()
{
    Vell_ShowKthmaOneDirect(0, -1, TKthmaOneDirectF::KindAttorney);
    TKthmaOneDirectF *card = newestCard();
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέα Kάρτα Στοιχείων Πληρεξ. Γραφείου"_s);
    // isHidden tells whether the label itself was hidden, whatever the state of its parents.
    QVERIFY(card->InfoL->isHidden());
    typeBoxes(*card, u"Νικολάου"_s);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    QCOMPARE(card->BasCaption(), u"Kάρτα Στοιχείων Πληρεξ. Γραφείου: [%1]"_s.arg(id));
    // The card was opened with branch 0, and the row must hold null, not 0.
    QVERIFY(value(u"select KTHMA_ANTI_BRANCH from T_KTHMA_ANTI where KTHMA_ANTI_ID = ?"_s, {id}).isNull());
    QCOMPARE(value(u"select KTHMA_ANTI_KIND from T_KTHMA_ANTI where KTHMA_ANTI_ID = ?"_s, {id}).toInt(),
             TKthmaOneDirectF::KindAttorney);
}

void TestKthmaOneDirectF::secondDirectorOfABranchIsRefused()
{
    const int larisa = branch(u"Κατάστημα Λάρισας"_s);
    // Counted before the store, so rows that were already there do not matter. The case relies on
    // the demo data having a director for this branch: the card still opens, and the refusal comes
    // at the store.
    const int before = value(u"select count(*) from T_KTHMA_ANTI"_s).toInt();
    Vell_ShowKthmaOneDirect(larisa, -1, TKthmaOneDirectF::KindDirector);
    TKthmaOneDirectF *card = newestCard();
    QVERIFY(card);
    typeBoxes(*card, u"Δεύτερος"_s);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, -1);
    QCOMPARE(value(u"select count(*) from T_KTHMA_ANTI"_s).toInt(), before);
    // After a refusal the card still counts as changed, so the typed text is not taken for saved.
    QVERIFY(card->is_changed);
}

void TestKthmaOneDirectF::existingCardOpensLocked()
{
    // The attorney kind is passed on purpose for a director's record: the card must take its kind
    // from the stored row, not from the argument.
    Vell_ShowKthmaOneDirect(0, 37071, TKthmaOneDirectF::KindAttorney);
    TKthmaOneDirectF *card = newestCard();
    QVERIFY(card);
    QCOMPARE(card->Kind(), TKthmaOneDirectF::KindDirector);
    QCOMPARE(card->BasCaption(), u"Kάρτα Στοιχείων Δ/ντού Κατ/τος: [37071]"_s);
    QCOMPARE(card->Box(31)->text(), u"ΠΑΠΑΘΑΝΑΣΙΟΥ"_s);
    QVERIFY(!card->Box(31)->isEnabled());
    QVERIFY(card->DoEnterEditL->isEnabled());
    QVERIFY(card->EnterEditMode());
    QVERIFY(card->Box(31)->isEnabled());
    // Showing the same id again, even with another kind, must reuse the open card, so the list
    // holds one window and not two.
    Vell_ShowKthmaOneDirect(0, 37071, TKthmaOneDirectF::KindDirector);
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_KthmaOneDirect, cards);
    QCOMPARE(cards.size(), 1);
}

void TestKthmaOneDirectF::deletionRemovesTheRow()
{
    m_office.execute(u"insert into T_KTHMA_ANTI (KTHMA_ANTI_ID, KTHMA_ANTI_KIND, KTHMA_ANTI_A_31) values (37074, 2, 'ΓΙΑ ΔΙΑΓΡΑΦΗ')"_s);
    Vell_ShowKthmaOneDirect(0, 37074, TKthmaOneDirectF::KindAttorney);
    TKthmaOneDirectF *card = newestCard();
    QVERIFY(card);
    // Queued before the trigger, because the deletion asks its question while the action is still
    // running.
    m_desk.messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_desk.messages->last().text, u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
    QCOMPARE(value(u"select count(*) from T_KTHMA_ANTI where KTHMA_ANTI_ID = 37074"_s).toInt(), 0);
}

QTEST_MAIN(TestKthmaOneDirectF)
#include "tst_KthmaOneDirectF.moc"
