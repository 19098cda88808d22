// The cadastral declaration card on the offscreen platform against a real
// server of the demo office, behind a recording proxy: a new declaration
// stored with both rows in one request, the boxes as the form stores them,
// the data taken from the offices, the bank and the debtors, and the finally
// issued declaration that is neither edited nor deleted until unlocked.

#include "PropertyCardDesk.h"

#include <Tavrion_DateTyping.h>
#include <Tavrion_RecordingProxy.h>

#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ProtocolNames.h>
#include <VellGlobals.h>
#include <Vell_KthmaDeclBoxes.h>
#include <Vell_KthmaOneDeclF.h>
#include <Vell_KthmaSettings.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// Looks up a card without opening one. The key is the id of a stored declaration, or NewRecordID
// for the one that has not been stored yet.
TKthmaOneDeclF *openDeclCard(int key)
{
    return qobject_cast<TKthmaOneDeclF *>(Find_WindowForm(VellKind_KthmaDecl, key));
}

// Counts stored and new cards together, since both are windows of the same kind.
int openDeclCards()
{
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_KthmaDecl, cards);
    return int(cards.size());
}

} // namespace

// Opens cards through newCard or storedCard, works their boxes and actions, then compares the card
// with what the database holds. The desk reaches the server through the proxy, so a test can also
// count the requests a store sends. Questions are answered from a queue that must be filled before
// the call that asks, because that call does not return until it has its answer. Server, proxy and
// desk live for the whole run; the cards are discarded after every test, while the rows stay, so
// each test uses ids of its own.
class TestKthmaOneDeclF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newDeclarationStoresBothRowsInOneRequest();
    void everyBoxReachesItsColumn();
    void storedValuesReadAndStoreAsTheFormHasThem();
    void officeTextSplitsAtTheParentheses_data();
    void officeTextSplitsAtTheParentheses();
    void debtorsFillBoxes122And123_data();
    void debtorsFillBoxes122And123();
    void finallyIssuedIsLockedUntilUnlocked();
    void missingCustomerKeepsTheBoxes();
    void unstoredCardPrintsNothingAndRefusesCopy();
    void oneNewDeclarationAtATime();
    void deletionTakesBothRows();
    void refusedStoreKeepsTheCard();
    void typedReceiveDate_data();
    void typedReceiveDate();
    void keysAndWheelMoveThroughThePages();

private:
    QVariant value(const QString &sql, const QList<QVariant> &parameters = {});
    int demoCase();
    int insertDecl(int id, const QString &columns = {}, const QString &values = {});
    int caseWithOpponents(const QList<std::tuple<QString, QString, QString, bool>> &opponents);
    TKthmaOneDeclF *newCard(int caseId);
    TKthmaOneDeclF *storedCard(int id);

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    TPropertyCardDesk m_desk;
    // One counter serves both cases and persons. It only goes up, so rows from earlier tests never
    // clash with new ones.
    int m_nextPerson = 59100;
};

void TestKthmaOneDeclF::initTestCase()
{
    // The order is fixed: the proxy needs the port of the running server, and the desk is then
    // opened on the port of the proxy.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    QVERIFY2(m_desk.open(m_office, m_proxy->port()), qPrintable(m_office.errorText()));
}

void TestKthmaOneDeclF::cleanupTestCase()
{
    // Taken down in the opposite order, so the desk is gone before the proxy it talks through.
    m_desk.desk.reset();
    m_proxy.reset();
}

void TestKthmaOneDeclF::init()
{
    m_desk.begin();
}

void TestKthmaOneDeclF::cleanup()
{
    Test_DiscardWindowsOfKinds({VellKind_KthmaDecl, VellKind_KthmaSelPlhrex});
    m_desk.end();
}

QVariant TestKthmaOneDeclF::value(const QString &sql, const QList<QVariant> &parameters)
{
    return TPropertyCardDesk::value(m_office, sql, parameters);
}

int TestKthmaOneDeclF::demoCase()
{
    return value(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'"_s).toInt();
}

// A declaration of the demo case with both rows.
int TestKthmaOneDeclF::insertDecl(int id, const QString &columns, const QString &values)
{
    // Columns and values are put into the statement as text, and each must start with a comma, as
    // in ", KDE_ISSUE_DATE" with ", '2024-03-02'". Left empty, they give a declaration with
    // nothing but its keys.
    m_office.execute(u"insert into T_KTHMA_DECL (KDE_ID, KDE_CASE%1) values (?, ?%2)"_s.arg(columns, values),
                     {id, demoCase()});
    // The second row is written as well, even without content, since a declaration consists of
    // both.
    m_office.execute(u"insert into T_KTHMA_DECL2 (KDE2_ID) values (?)"_s, {id});
    return id;
}

// A copy of the demo case with its customer and the opponents given (surname,
// name, father's name, natural person), the first the main one.
int TestKthmaOneDeclF::caseWithOpponents(const QList<std::tuple<QString, QString, QString, bool>> &opponents)
{
    const int caseId = m_nextPerson++;
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_USER, "
                     "YP_PLACE, YP_DIKAST, YP_ADIK, YP_EDIK, YP_USER_INS, YP_USER_UPD) "
                     "select ?, YP_CUST, YP_THEMA, YP_BEGDATE, YP_STATUS, ?, YP_USER, YP_PLACE, YP_DIKAST, YP_ADIK, "
                     "YP_EDIK, 1, 1 from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'"_s,
                     {caseId, u"Κ-%1"_s.arg(caseId)});
    // True for the first opponent only. That one is marked main in the link row and is also
    // entered in the case itself.
    bool main = true;
    for (const auto &[surname, name, father, natural] : opponents) {
        const int person = m_nextPerson++;
        // The tax number is made from the id, so person 59101 gets 100059101: nine digits, and
        // different for each person.
        m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM) "
                         "values (?, 2, ?, ?, ?, ?, ?)"_s,
                         {person, natural ? u"+"_s : u"-"_s, surname, name, father, QString::number(100000000 + person)});
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                         "values (gen_id(GEN_CRY_ID, 1), ?, ?, 2, ?)"_s,
                         {caseId, person, main ? u"+"_s : u"-"_s});
        if (main)
            m_office.execute(u"update T_YPOTHES set YP_ANTI = ? where YP_ID = ?"_s, {person, caseId});
        main = false;
    }
    return caseId;
}

TKthmaOneDeclF *TestKthmaOneDeclF::newCard(int caseId)
{
    // The question whether to create the declaration is asked inside the next call, so its answer
    // has to be waiting. A test that queues more answers does so after this method returns.
    m_desk.messages->queueAnswer(1);
    Vell_NewKthmaDecl(caseId);
    // When a new declaration is already open, this is that same card and not a second one.
    return openDeclCard(TVell_OneRecF::NewRecordID);
}

TKthmaOneDeclF *TestKthmaOneDeclF::storedCard(int id)
{
    // Opens the card in view mode; tests that change boxes call EnterEditMode themselves.
    Vell_ShowKthmaDecl(id);
    return openDeclCard(id);
}

void TestKthmaOneDeclF::newDeclarationStoresBothRowsInOneRequest()
{
    const int caseId = demoCase();
    TKthmaOneDeclF *card = newCard(caseId);
    QVERIFY(card);
    QCOMPARE(m_desk.messages->last().text, u"Θέλετε νά δημιουργήσετε Δήλωση Κτηματολογίου για αυτή την Υπόθεση;"_s);
    QCOMPARE(card->BasCaption(), u"Νέα Δήλωση Κτηματολογίου (Υπόθεση: %1)"_s.arg(caseId));
    // Office and customer are filled in from the case before anything is typed.
    QCOMPARE(card->OTA_ED->text(), u"ΛΑΡΙΣΑΣ (41221)"_s);
    QCOMPARE(card->TextBox(u"A_20_ED"_s)->text(), u"099771201"_s);
    QVERIFY(card->InfoL->text().contains(u"Κατάστημα Λάρισας"_s));
    // The data taken from the case already count as a change, so a new card can be stored without
    // typing a single box.
    QVERIFY(card->is_changed);
    QVERIFY(card->DoStoreRecL->isVisible());
    card->TextBox(u"A_31_ED"_s)->setText(u"Παπαδόπουλος"_s);
    card->TextBox(u"A_32_ED"_s)->setText(u"Νίκος"_s);
    // Forgets the requests made while opening, so that the counts below belong to the store alone.
    m_proxy->clear();
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    // A single request carries the rows of both tables; with two, the second could fail and leave
    // half a declaration.
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    // A stored declaration tells no other window of the change.
    QCOMPARE(m_proxy->published().filter(u"NEED_UPD"_s), QStringList());
    const int id = card->rec_id.toInt();
    // The placeholder id has been replaced by a real key, which the caption and the queries below
    // rely on.
    QVERIFY(id >= 51100);
    QCOMPARE(card->BasCaption(), u"Δήλωση Κτηματολογίου [%1] (Υπόθεση: %2)"_s.arg(id).arg(caseId));
    // The card stays open on its new row and now holds a lock on it. The description of the lock
    // is put together from boxes 31 and 32 as they were typed, not in the upper case.
    QVERIFY(card->LockWritten);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeExisting);
    QCOMPARE(value(u"select LCK_DESCR from T_LOCK_RECS where LCK_ROWID = ?"_s, {id}).toString(),
             u"Παπαδόπουλος Νίκος"_s);
    // The join gives a row only when both tables have theirs. Without one, the empty list yields
    // null values and the comparisons fail without a crash.
    const QList<QVariant> row = m_office.query(u"select KDE_CASE, KDE2_ID, KDE_WHEN_INS, KDE_DHMOS from T_KTHMA_DECL "
                                               "join T_KTHMA_DECL2 on KDE2_ID = KDE_ID where KDE_ID = ?"_s,
                                               {id})
                                    .rows.value(0);
    QCOMPARE(row.value(0).toInt(), caseId);
    QCOMPARE(row.value(1).toInt(), id);
    QVERIFY(!row.value(2).isNull());
    QCOMPARE(row.value(3).toString(), u"ΛΑΡΙΣΑΣ (41221)"_s);
    QVERIFY(!card->is_changed);
}

// A box whose control or column the other lacks would fail the store or
// lose its text.
void TestKthmaOneDeclF::everyBoxReachesItsColumn()
{
    const int id = insertDecl(59001);
    TKthmaOneDeclF *card = storedCard(id);
    QVERIFY(card);
    QVERIFY(card->EnterEditMode());
    int boxes = 0;
    // Numbers the text boxes β1, β2 and so on while every date box gets the same day. Different
    // texts make two boxes that share or swap a column visible.
    Vell_KthmaWalkBoxes([&](const TKthmaBoxPlace &place) {
        QWidget *control = card->BoxControl(place);
        // A failed check returns from the lambda only, so the walk goes on to the next box and the
        // test reaches the store.
        QVERIFY2(control, qPrintable(Vell_KthmaBoxControl(place)));
        if (auto *date = qobject_cast<TOxalDateEdit *>(control))
            date->SetDate(Oxal_EncodeDate(2024, 3, 2));
        else
            qobject_cast<QLineEdit *>(control)->setText(u"β%1"_s.arg(++boxes));
    });
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    // The second walk has to count exactly as the first, where the control decided what was a
    // date; here the kind of the box decides. If the two disagreed, the numbers after that box
    // would shift and the comparisons fail.
    boxes = 0;
    Vell_KthmaWalkBoxes([&](const TKthmaBoxPlace &place) {
        const QString table = Vell_KthmaInSecondRow(place.section) ? u"T_KTHMA_DECL2 where KDE2_ID"_s
                                                                   : u"T_KTHMA_DECL where KDE_ID"_s;
        const QVariant stored = value(u"select %1 from %2 = ?"_s.arg(Vell_KthmaBoxColumn(place), table), {id});
        // Only boxes kept as typed hold the small β; in the others the text has turned into upper
        // case, so β7 is stored as Β7.
        if (place.box.kind == TKthmaBoxKind::Date)
            QCOMPARE(stored.toDate(), QDate(2024, 3, 2));
        else
            QCOMPARE(stored.toString(), (place.box.kind == TKthmaBoxKind::AsTyped ? u"β%1"_s : u"Β%1"_s).arg(++boxes));
    });
}

// Box 36 stays as typed, 35 is stored upper case without accents, an emptied
// date is null; a fee that is neither 20 nor 35 clears both buttons and
// stores 0, and a "*" follow-up flag reads cleared and stores "-".
void TestKthmaOneDeclF::storedValuesReadAndStoreAsTheFormHasThem()
{
    const int id = insertDecl(59002, u", KDE_ENTYPO_VALUE, KDE_EKKR_PISTOP, KDE_EKKR_PERIL, KDE_RECEIVE_DATE"_s,
                              u", 12.7, '*', '+', '2024-01-15'"_s);
    TKthmaOneDeclF *card = storedCard(id);
    QVERIFY(card);
    QVERIFY(!card->Pay35On->isChecked());
    QVERIFY(!card->Pay20On->isChecked());
    QVERIFY(!card->PISTOPON->isChecked());
    QVERIFY(card->PERILON->isChecked());
    // A stored declaration opens for reading, with its boxes disabled until edit mode is entered.
    QVERIFY(!card->TextBox(u"A_31_ED"_s)->isEnabled());
    QVERIFY(card->EnterEditMode());
    // Kept as typed does not include the blanks around the text: " 12α " is stored as "12α", with
    // its small letter.
    card->TextBox(u"A_36_ED"_s)->setText(u" 12α "_s);
    card->TextBox(u"A_35_ED"_s)->setText(u"οδός Αθηνάς"_s);
    card->TextBox(u"C_160_2_ED"_s)->setText(u"1/2 εξ αδιαιρέτου"_s);
    // Zero empties the box, so the stored 2024-01-15 has to become null.
    card->RECDATE_ED->SetDate(0);
    QVERIFY(card->is_changed);
    // The tooltip shows the text as it was typed; upper case without accents appears only in the
    // stored value.
    QCOMPARE(card->TextBox(u"A_35_ED"_s)->toolTip(), u"οδός Αθηνάς"_s);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    const QList<QVariant> row =
        m_office.query(u"select KDE_A_36, KDE_A_35, KDE_RECEIVE_DATE, KDE_ENTYPO_VALUE, KDE_EKKR_PISTOP, "
                       "KDE_EKKR_PERIL, KDE2_C_160_2 from T_KTHMA_DECL join T_KTHMA_DECL2 on KDE2_ID = KDE_ID "
                       "where KDE_ID = ?"_s,
                       {id})
            .rows.value(0);
    QCOMPARE(row.value(0).toString(), u"12α"_s);
    QCOMPARE(row.value(1).toString(), u"ΟΔΟΣ ΑΘΗΝΑΣ"_s);
    QVERIFY(row.value(2).isNull());
    QCOMPARE(row.value(3).toDouble(), 0.0);
    QCOMPARE(row.value(4).toString(), u"-"_s);
    QCOMPARE(row.value(5).toString(), u"+"_s);
    QCOMPARE(row.value(6).toString(), u"1/2 εξ αδιαιρέτου"_s);
}

void TestKthmaOneDeclF::officeTextSplitsAtTheParentheses_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("name and code") << u"ΛΑΡΙΣΑΣ (41221)"_s << u"ΛΑΡΙΣΑΣ"_s << u"41221"_s;
    // Without parentheses the whole text is the name, and the code box ends up empty.
    QTest::newRow("no parentheses") << u"ΒΟΛΟΥ"_s << u"ΒΟΛΟΥ"_s << QString();
    // Blanks at the ends and next to the parentheses go, but the one inside the code stays, giving
    // "38 221".
    QTest::newRow("blanks inside") << u" ΝΕΑΣ ΙΩΝΙΑΣ ( 38 221 ) "_s << u"ΝΕΑΣ ΙΩΝΙΑΣ"_s << u"38 221"_s;
}

void TestKthmaOneDeclF::officeTextSplitsAtTheParentheses()
{
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    QFETCH(QString, code);
    TKthmaOneDeclF *card = newCard(demoCase());
    QVERIFY(card);
    // Plays the answer of the category window: the chosen text is put in the shared array before
    // CallBack, which picks it up and splits it over the two office boxes.
    Appl_Info->Var_Arr[1] = chosen;
    card->CallBack(nullptr, TKthmaOneDeclF::CategoryAnswerBase + Vell_KthmaOfficeCateg(), nullptr);
    QCOMPARE(card->OTA_ED->text(), name);
    QCOMPARE(card->OTA_CODE_ED->text(), code);
}

void TestKthmaOneDeclF::debtorsFillBoxes122And123_data()
{
    using TOpponents = QList<std::tuple<QString, QString, QString, bool>>;
    QTest::addColumn<TOpponents>("opponents");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("box122");
    QTest::addColumn<QString>("box123");
    // A company goes to box 123 and leaves 122 empty. A natural person goes to 122 instead, with
    // the father's name added after "ΤΟΥ".
    QTest::newRow("one company") << TOpponents{{u"Δομική"_s, u"Α.Ε."_s, QString(), false}} << QList<int>{1}
                                 << QString() << u"ΔΟΜΙΚΗ Α.Ε."_s;
    QTest::newRow("one person") << TOpponents{{u"Παππάς"_s, u"Ιωάννης"_s, u"Γεώργιος"_s, true}} << QList<int>{1}
                                << u"ΠΑΠΠΑΣ ΙΩΑΝΝΗΣ ΤΟΥ ΓΕΩΡΓΙΟΥ"_s << QString();
    const TOpponents three{{u"Κώστα"_s, u"Ελένη"_s, u"Νικόλαος"_s, true},
                           {u"Μελέτη"_s, u"Σοφία"_s, u"Δημήτριος"_s, true},
                           {u"Τρίτου"_s, u"Άννα"_s, u"Πέτρος"_s, true}};
    // The first answer agrees to the filling and the second to taking another debtor. The main one
    // lands in 122, the next in 123, and the third appears in neither.
    QTest::newRow("three, two taken") << three << QList<int>{1, 1} << u"ΚΩΣΤΑ ΕΛΕΝΗ ΤΟΥ ΝΙΚΟΛΑΟΥ"_s
                                      << u"ΜΕΛΕΤΗ ΣΟΦΙΑ ΤΟΥ ΔΗΜΗΤΡΙΟΥ"_s;
    // The second answer is 2 here, so only the main debtor is taken and box 123 must come out
    // empty.
    QTest::newRow("three, main only") << three << QList<int>{1, 2} << u"ΚΩΣΤΑ ΕΛΕΝΗ ΤΟΥ ΝΙΚΟΛΑΟΥ"_s << QString();
}

void TestKthmaOneDeclF::debtorsFillBoxes122And123()
{
    using TOpponents = QList<std::tuple<QString, QString, QString, bool>>;
    QFETCH(TOpponents, opponents);
    QFETCH(QList<int>, answers);
    QFETCH(QString, box122);
    QFETCH(QString, box123);
    TKthmaOneDeclF *card = newCard(caseWithOpponents(opponents));
    QVERIFY(card);
    // Both boxes get a text beforehand, so an expected empty box proves that it was cleared and
    // not just left alone.
    card->TextBox(u"C_122_ED"_s)->setText(u"ΠΡΙΝ"_s);
    card->TextBox(u"C_123_ED"_s)->setText(u"ΠΡΙΝ"_s);
    for (int answer : answers)
        m_desk.messages->queueAnswer(answer);
    // Counted after newCard, whose own question would otherwise be included.
    const int before = m_desk.messages->count();
    card->GetcaseAntiBClick();
    // One opponent brings one question, several bring a second one that names their number.
    QCOMPARE(m_desk.messages->count() - before, opponents.size() > 1 ? 2 : 1);
    if (opponents.size() > 1)
        QVERIFY(m_desk.messages->last().text.startsWith(u"Στην Υπόθεση υπάρχουν 3 Αντίδικοι!"_s));
    QCOMPARE(card->TextBox(u"C_122_ED"_s)->text(), box122);
    QCOMPARE(card->TextBox(u"C_123_ED"_s)->text(), box123);
    // The AFM boxes follow the names: filled where a name was written, empty where it was not.
    QCOMPARE(card->TextBox(u"C_122_AFM_ED"_s)->text().isEmpty(), box122.isEmpty());
    QCOMPARE(card->TextBox(u"C_123_AFM_ED"_s)->text().isEmpty(), box123.isEmpty());
}

void TestKthmaOneDeclF::finallyIssuedIsLockedUntilUnlocked()
{
    const int id = insertDecl(59003, u", KDE_IS_FINAL_ISSUED, KDE_ISSUE_DATE"_s, u", '+', '2024-03-02'"_s);
    TKthmaOneDeclF *card = storedCard(id);
    QVERIFY(card);
    // A final declaration cannot be edited, but the unlock action is offered in its place.
    QVERIFY(!card->DoEnterEditL->isEnabled());
    QVERIFY(card->DoUnLockL->isVisible());
    QVERIFY(card->DoUnLockL->isEnabled());
    QVERIFY(card->FinalOn->isChecked());
    // No answer is queued, because the refusal comes as a message without a question. The row must
    // still be there afterwards.
    card->DoDeleteL->trigger();
    QCOMPARE(m_desk.messages->last().text, u"Δεν επιτρέπεται η Διαγραφή Οριστικοποιημένης Δήλωσης"_s);
    QCOMPARE(value(u"select count(*) from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toInt(), 1);
    m_desk.messages->queueAnswer(1);
    card->DoUnLockL->trigger();
    const QList<TOxalMessageRequest> &shown = m_desk.messages->messages();
    // Two messages came from the unlocking, the question first and then the result, so the
    // question is the last but one.
    QVERIFY(shown.at(shown.size() - 2).text.endsWith(u"Κτηματολογίου!<br>Είσθε Σίγουροι;"_s));
    QCOMPARE(shown.last().text, u"Η διαδικασία ολοκληρώθηκε επιτυχώς!"_s);
    // Unlocking writes to the database at once, without a store of the card: the issue date goes
    // and the flag turns to "-".
    QVERIFY(value(u"select KDE_ISSUE_DATE from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).isNull());
    QCOMPARE(value(u"select KDE_IS_FINAL_ISSUED from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toString(), u"-"_s);
    // The open card follows the unlocking by itself; it is not opened again.
    QVERIFY(card->DoEnterEditL->isEnabled());
    QVERIFY(!card->DoUnLockL->isVisible());
}

void TestKthmaOneDeclF::missingCustomerKeepsTheBoxes()
{
    TKthmaOneDeclF *card = newCard(demoCase());
    QVERIFY(card);
    // Works on a copy of the case, whose customer is changed to an id that finds no data, and then
    // hands it back to the card.
    TKthmaDeclCase gone = card->Case();
    gone.customerId = 999999;
    card->SetCase(gone);
    // A text unlike the prefilled one shows whether the failed lookup touched the box. Box 20
    // still has its value from the opening.
    card->TextBox(u"A_15_ED"_s)->setText(u"ΠΡΟΗΓΟΥΜΕΝΗ"_s);
    m_desk.messages->queueAnswer(1);
    card->CustBClick();
    QCOMPARE(m_desk.messages->last().text, u"Δεν βρέθηκαν Στοιχεία για τον Πελάτη της Δήλωσης!"_s);
    QCOMPARE(card->TextBox(u"A_15_ED"_s)->text(), u"ΠΡΟΗΓΟΥΜΕΝΗ"_s);
    QCOMPARE(card->TextBox(u"A_20_ED"_s)->text(), u"099771201"_s);
}

// The print actions of an unstored declaration do nothing at all: no
// message, not even that the print is not there.
void TestKthmaOneDeclF::unstoredCardPrintsNothingAndRefusesCopy()
{
    TKthmaOneDeclF *card = newCard(demoCase());
    QVERIFY(card);
    const int before = m_desk.messages->count();
    card->DoPreviewL->trigger();
    card->DoPrintL->trigger();
    card->PrintEntypoPlhromhsL->trigger();
    QCOMPARE(m_desk.messages->count(), before);
    // Copying, unlike printing, does explain itself: the user is told to store the declaration
    // first.
    card->CopyDataL->trigger();
    QCOMPARE(m_desk.messages->last().text, u"Καταχωρείστε πρώτα την Εγγραφή και μετά δοκιμάστε ξανά!.."_s);
}

void TestKthmaOneDeclF::oneNewDeclarationAtATime()
{
    TKthmaOneDeclF *first = newCard(demoCase());
    QVERIFY(first);
    const int asked = m_desk.messages->count();
    // The question is asked and answered before the open card is found again, which is why the
    // count rises by one. The second case is then given up, and the card keeps the first.
    QCOMPARE(newCard(caseWithOpponents({{u"Άλλος"_s, u"Οφειλέτης"_s, QString(), true}})), first);
    QCOMPARE(m_desk.messages->count(), asked + 1);
    QCOMPARE(openDeclCards(), 1);
    QCOMPARE(first->Case().caseId, demoCase());
    QVERIFY(storedCard(51001));
    // Showing the same declaration twice gives one card, so with the new one there are two in all.
    QVERIFY(storedCard(51001));
    QCOMPARE(openDeclCards(), 2);
}

void TestKthmaOneDeclF::deletionTakesBothRows()
{
    const int id = insertDecl(59004);
    TKthmaOneDeclF *card = storedCard(id);
    QVERIFY(card);
    // The deletion goes ahead on answer 2, whereas the other questions in these tests are accepted
    // with 1.
    m_desk.messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_desk.messages->last().text, u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
    QCOMPARE(value(u"select count(*) from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toInt(), 0);
    QCOMPARE(value(u"select count(*) from T_KTHMA_DECL2 where KDE2_ID = ?"_s, {id}).toInt(), 0);
}

void TestKthmaOneDeclF::typedReceiveDate_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The date of receipt typed over 01/02/2024 in a new declaration, stored
// from the toolbar: stored as typed (an emptied one as none), or refused
// with the message, nothing written and the focus back on the date.
void TestKthmaOneDeclF::typedReceiveDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    TKthmaOneDeclF *card = newCard(demoCase());
    QVERIFY(card);
    card->TextBox(u"A_31_ED"_s)->setText(u"Παπαδόπουλος"_s);
    // A known date to type over, so that a box that ignored the typing would store 2024-02-01 and
    // be noticed.
    card->RECDATE_ED->SetDate(Oxal_FromQDate(QDate(2024, 2, 1)));
    const int before = value(u"select count(*) from T_KTHMA_DECL"_s).toInt();
    // Removes the question asked by newCard, since the counts below expect 0 or exactly 1.
    m_desk.messages->clear();
    QVERIFY(Test_TypeDate(card->RECDATE_ED, typed, leave));
    // Clicks the button itself and does not call the store directly, so the date box is met in the
    // state that typing left it in.
    QTest::mouseClick(card->RecToolBar->widgetForAction(card->DoStoreRecL), Qt::LeftButton);
    // An emptied box is accepted like a valid date. The expected date is then invalid, which
    // equals what a null column reads as.
    if (date.isValid() || typed.isEmpty()) {
        QTRY_COMPARE(card->Update_res, 1);
        QCOMPARE(m_desk.messages->count(), 0);
        QCOMPARE(value(u"select KDE_RECEIVE_DATE from T_KTHMA_DECL where KDE_ID = ?"_s, {card->rec_id}).toDate(), date);
        return;
    }
    // One message and no more: a date refused both on leaving the box and on storing would give
    // two.
    QTRY_COMPARE(m_desk.messages->count(), 1);
    QCOMPARE(m_desk.messages->last().text, u"Μη αποδεκτή ημερομηνία"_s);
    QCOMPARE(card->Update_res, TVell_OneRecF::InvalidDateResult);
    QCOMPARE(value(u"select count(*) from T_KTHMA_DECL"_s).toInt(), before);
    // The card is still new and keeps the refused text letter for letter, so the user can correct
    // it.
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
    QTRY_VERIFY(card->RECDATE_ED->hasFocus());
    QCOMPARE(card->RECDATE_ED->text(), typed);
}

// An invalid date in the focused date box refuses the store; a write-back
// the database refuses (the case went meanwhile) leaves the new card changed,
// new and unkeyed.
void TestKthmaOneDeclF::refusedStoreKeepsTheCard()
{
    const int caseId = caseWithOpponents({{u"Προσωρινός"_s, u"Οφειλέτης"_s, QString(), true}});
    TKthmaOneDeclF *card = newCard(caseId);
    QVERIFY(card);
    const int before = value(u"select count(*) from T_KTHMA_DECL"_s).toInt();
    // The focus is set first because the store is to meet a date still being typed, not one the
    // box has already finished with.
    card->RECDATE_ED->setFocus();
    // Neither day 45 nor month 13 exists.
    card->RECDATE_ED->setText(u"45.13.2024"_s);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, TVell_OneRecF::InvalidDateResult);
    // Empties the date so that the second store gets past this check and reaches the database.
    card->RECDATE_ED->SetDate(0);
    m_office.execute(u"delete from T_CROSSYP where CRY_YP = ?"_s, {caseId});
    m_office.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {caseId});
    card->DoStoreRecLExecute();
    // A refusal by the database gives -1, so it can be told apart from the refused date above.
    QCOMPARE(card->Update_res, -1);
    QVERIFY(card->is_changed);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
    // Still the placeholder id, so another attempt would again store it as a new declaration.
    QCOMPARE(card->rec_id.toInt(), TVell_OneRecF::NewRecordID);
    QCOMPARE(value(u"select count(*) from T_KTHMA_DECL"_s).toInt(), before);
}

// Alt+2 shows page 2; the wheel over the tabs scrolls that page instead of
// changing it.
void TestKthmaOneDeclF::keysAndWheelMoveThroughThePages()
{
    TKthmaOneDeclF *card = storedCard(51001);
    QVERIFY(card);
    // Keys and layout need a window that is really shown; the wait is at most one minute.
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    card->activateWindow();
    // The digit is the index of the page, counted from 0, so Alt+2 gives index 2. The first page
    // has no digit here and is reached with the backquote key below.
    QTest::keyClick(card->TextBox(u"A_15_ED"_s), Qt::Key_2, Qt::AltModifier);
    QCOMPARE(card->Pages->currentIndex(), 2);
    auto *scroll = qobject_cast<QScrollArea *>(card->Pages->currentWidget());
    QVERIFY(scroll);
    // Makes the card low enough for the page not to fit. The events are then processed so that the
    // scroll bar has its new range before it is read.
    card->resize(900, 300);
    QCoreApplication::processEvents();
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // A vertical angle of -120 is one notch of the wheel towards the user, placed over the tabs
    // and not over the page.
    QWheelEvent down(QPointF(5, 5), card->Pages->tabBar()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(card->Pages->tabBar(), &down);
    // Left to itself a tab bar changes the current tab on the wheel, so both the scrolled page and
    // the unchanged index have to be checked.
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
    QCOMPARE(card->Pages->currentIndex(), 2);
    QTest::keyClick(card->TextBox(u"B_62_ED"_s), Qt::Key_QuoteLeft, Qt::AltModifier);
    QCOMPARE(card->Pages->currentIndex(), 0);
}

QTEST_MAIN(TestKthmaOneDeclF)
#include "tst_KthmaOneDeclF.moc"
