// Copying a stored action into other cases, on the offscreen platform against
// a real server of the test office: the keys typed, the lookups by ID and by
// file code, the finds by customer, the copied and the fixed columns, and the
// one write-back with real IDs.
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_Alert.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Vell_CopyEn2OtherCasesF.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The IDs from this one up to 9 above it belong to the test: init deletes the whole range before
// it inserts its cases, and copies counts within it.
constexpr int CopySource = 9200;   // the case that holds the action
constexpr int CopyPerson = 987650; // its main customer
// The ID of the stored action; copies leaves it out so that only new actions are counted.
constexpr int CopyAction = 99200;
constexpr int CopyTypeHearing = 1001;

} // namespace

class TestCopyEn2OtherCases : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void keysAreSplitAtBlanksAndCommas_data();
    void keysAreSplitAtBlanksAndCommas();
    void copiesCarryTheSourceButNotItsThreadOrSentMarks();
    void keysThatFindTooFewCases_data();
    void keysThatFindTooFewCases();
    void wrongInputIsRefused_data();
    void wrongInputIsRefused();
    void customerFindListsOtherMainCases_data();
    void customerFindListsOtherMainCases();
    void setHoldingTheOwnCaseGetsASecondCopy();

private:
    TCopyEn2OtherCasesF *openWindow();
    int copies();
    QVariant cell(const QString &sql, const QVariantList &params = {});

    // The desk and the main form are built on the office, so it is declared first and destroyed
    // last.
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_desk;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestCopyEn2OtherCases::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestDesk>(m_office, u"PC-31"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1000, 800);
}

void TestCopyEn2OtherCases::cleanupTestCase()
{
    // Taken down in the reverse order of initTestCase: the main form while its desk still exists,
    // then the reference to the current desk, then the desk itself.
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_desk.reset();
}

// Returns the first column of the first row. A query without rows gives an invalid value, which
// toInt turns into 0.
QVariant TestCopyEn2OtherCases::cell(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

// The source case and five others: two share file code A "Γ-1", one is
// closed (status 1990), one has the customer only as a second customer.
void TestCopyEn2OtherCases::init()
{
    Test_BeginWindowTest(*m_desk, *m_main);
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_office.execute(u"delete from T_YPOTHES where YP_ID between ? and ?"_s, {CopySource, CopySource + 9});
    // The case's own customer field gets some existing person. The customer find is tested through
    // the T_CROSSYP rows for CopyPerson below.
    const int customer = cell(u"select min(SY_ID) from T_SYNALL where SY_ID > 0"_s).toInt();
    const QList<QVariantList> cases{{CopySource, u"Α-1"_s, 1910}, {CopySource + 1, u"ΑΒ-12"_s, 1910},
                                    {CopySource + 2, u"Γ-1"_s, 1910}, {CopySource + 3, u"Γ-1"_s, 1990},
                                    {CopySource + 4, u"Δ-7"_s, 1910}, {CopySource + 5, u"Ε-5"_s, 1910}};
    for (const QVariantList &row : cases)
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1, YP_STATUS) "
                         "values (?, ?, 'Διαταγή πληρωμής', ?, ?)"_s, {row[0], customer, row[1], row[2]});
    // The sign goes to CRY_MAIN. CopyPerson is main customer of the source and of cases +1 and +3,
    // a second customer of +5, and not linked to +2 and +4, so a find by main customer can only
    // reach +1 and the closed +3.
    const QList<QVariantList> persons{{CopySource, u"+"_s}, {CopySource + 1, u"+"_s}, {CopySource + 3, u"+"_s},
                                      {CopySource + 5, u"-"_s}};
    for (const QVariantList &row : persons)
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                         "values (gen_id(GEN_CRY_ID, 1), ?, ?, 1, ?)"_s, {row[0], CopyPerson, row[1]});
    // The columns a copy must not carry over are filled with values unlike their reset state,
    // thread 4, EN_INT1 3, EN_INT4 6 and the sent marks "+" with dates, so that a forgotten reset
    // shows. EN_INT2 is 7 as the contrast: it has to be copied.
    m_office.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_MEMO, EN_THREAD, EN_INT1, EN_INT4, EN_INT2, "
                     "EN_COLL_SENT, EN_EXTERNAL_SENT, EN_COLL_SENTDATE, EN_EXTERNAL_SENTDATE, EN_USRSTR2, EN_DATE) "
                     "values (?, ?, ?, 'Συζήτηση στο Πρωτοδικείο', 4, 3, 6, 7, '+', '+', current_timestamp, "
                     "current_timestamp, 'κρυφό', '2026-03-02 10:30:00')"_s,
                     {CopyAction, CopyTypeHearing, CopySource});
}

void TestCopyEn2OtherCases::cleanup()
{
    Test_DiscardWindowOfKind(TCopyEn2OtherCasesF::WindowKind);
    m_messages.reset();
}

// Init_Copy comes before show, so the window appears with its action and source case already
// known. The tests hold the result in a QPointer because the window goes away by itself after a
// finished copy, and the pointer then turns null.
TCopyEn2OtherCasesF *TestCopyEn2OtherCases::openWindow()
{
    auto *window = TOxalFormF::CreateSDI<TCopyEn2OtherCasesF>(TCopyEn2OtherCasesF::WindowKind, 0, false);
    if (window) {
        window->Init_Copy(1024, CopyAction, CopySource, 0, CopyPerson);
        window->show();
    }
    return window;
}

// Counts the actions in the test's case range apart from the source action. A second action in the
// source case itself is included.
int TestCopyEn2OtherCases::copies()
{
    return cell(u"select count(*) from T_ENERG where EN_YPOTH between ? and ? and EN_ID <> ?"_s,
                {CopySource, CopySource + 9, CopyAction}).toInt();
}

void TestCopyEn2OtherCases::keysAreSplitAtBlanksAndCommas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("comma and blank, blank alone") << u"12, 15 18"_s << QStringList{u"12"_s, u"15"_s, u"18"_s};
    QTest::newRow("two commas in a row") << u"12,,15"_s << QStringList{u"12"_s, u"15"_s};
    QTest::newRow("trailing comma") << u"12,15,"_s << QStringList{u"12"_s, u"15"_s};
    QTest::newRow("file codes keep their case") << u"αβ-12, Γ-1"_s << QStringList{u"αβ-12"_s, u"Γ-1"_s};
    // 120 numbers exceed the limit, so the result must be the first 99, 1 to 99, with the rest
    // dropped.
    QStringList many;
    for (int i = 1; i <= 120; ++i)
        many.append(QString::number(i));
    QTest::newRow("at most 99") << many.join(u' ') << many.mid(0, 99);
}

void TestCopyEn2OtherCases::keysAreSplitAtBlanksAndCommas()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QCOMPARE(Vell_CopyEnKeys(text), keys);
}

void TestCopyEn2OtherCases::copiesCarryTheSourceButNotItsThreadOrSentMarks()
{
    QPointer<TCopyEn2OtherCasesF> window = openWindow();
    QVERIFY(window);
    window->ByIDOn->click();
    window->IDEd->setText(u"%1, %2"_s.arg(CopySource + 1).arg(CopySource + 2));
    // Stepping the generator by 0 reads it without using up a number, so the next ID is this value
    // plus 1. It has to be read before the copy; the two new actions must then have next and next
    // + 1, in the order of their cases.
    const int next = cell(u"select gen_id(GEN_ENERG_ID, 0) from rdb$database"_s).toInt() + 1;
    m_messages->queueAnswer(2);
    window->OKB->click();
    QCOMPARE(m_messages->last().text, u"Η Αντιγραφή της Υπόθεσης<br>ολοκληρώθηκε σε <b>2</b> Υποθέσεις!"_s);
    // The window is deleted only once the event loop runs, so the check waits for it instead of
    // testing at once.
    QTRY_VERIFY(!window);
    const TOxalTableImage rows = m_office.query(
        u"select EN_ID, EN_YPOTH, EN_THREAD, EN_INT1, EN_INT4, EN_INT2, EN_COLL_SENT, EN_EXTERNAL_SENT, "
        "EN_COLL_SENTDATE, EN_EXTERNAL_SENTDATE, EN_USRSTR2, EN_MEMO, EN_CATEG, EN_DATE from T_ENERG "
        "where EN_YPOTH in (?, ?) order by EN_YPOTH"_s, {CopySource + 1, CopySource + 2});
    QCOMPARE(rows.rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QList<QVariant> &row = rows.rows[i];
        QCOMPARE(row[0].toInt(), next + i);
        QCOMPARE(row[1].toInt(), CopySource + 1 + i);
        QCOMPARE(row[2].toInt(), 0);
        QCOMPARE(row[3].toInt(), 0);
        QCOMPARE(row[4].toInt(), 0);
        // Unlike the neighbouring number columns, this one keeps the source's 7.
        QCOMPARE(row[5].toInt(), 7);
        QCOMPARE(row[6].toString(), u"-"_s);
        QCOMPARE(row[7].toString(), u"-"_s);
        QVERIFY(row[8].isNull());
        QVERIFY(row[9].isNull());
        QVERIFY(row[10].toString().isEmpty());
        QCOMPARE(row[11].toString(), u"Συζήτηση στο Πρωτοδικείο"_s);
        QCOMPARE(row[12].toInt(), CopyTypeHearing);
        QCOMPARE(row[13].toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
    }
}

// An empty countMessage means that as many cases were found as keys typed. The two modes differ
// when the numbers disagree: with IDs nothing is copied, with file codes the cases that were found
// still get their copy.
void TestCopyEn2OtherCases::keysThatFindTooFewCases_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("countMessage");
    QTest::addColumn<int>("copied");
    QTest::newRow("IDs: one case missing, nothing copied")
        << u"ByIDOn"_s << u"%1 %2,%3"_s.arg(CopySource + 1).arg(CopySource + 2).arg(CopySource + 8)
        << u"Από τις 3 υποθέσεις που ζητήσατε βρέθηκαν οι 2 !"_s << 0;
    QTest::newRow("file codes: one matches nothing, two copied")
        << u"ByArcAOn"_s << u"αβ-12, Δ-7, ΧΧ-0"_s << u"Από τις 3 υποθέσεις που ζητήσατε βρέθηκαν οι 2 !"_s << 2;
    // The stored code is ΑΒ-12 in capitals, so the match must not depend on the case of the
    // letters. One key finds one case, hence no message about the count.
    QTest::newRow("file code in small letters") << u"ByArcAOn"_s << u"αβ-12"_s << QString() << 1;
    // Finding too many is reported as well: the one key matches cases +2 and +3, and the closed
    // one gets a copy too.
    QTest::newRow("a file code shared by two cases copies into both")
        << u"ByArcAOn"_s << u"γ-1"_s << u"Από τις 1 υποθέσεις που ζητήσατε βρέθηκαν οι 2 !"_s << 2;
    QTest::newRow("a quote in a file code is only text") << u"ByArcAOn"_s << u"Δ-7')or('1'='1"_s
                                                        << u"Από τις 1 υποθέσεις που ζητήσατε βρέθηκαν οι 0 !"_s << 0;
}

void TestCopyEn2OtherCases::keysThatFindTooFewCases()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, countMessage);
    QFETCH(int, copied);
    QPointer<TCopyEn2OtherCasesF> window = openWindow();
    QVERIFY(window);
    window->findChild<QRadioButton *>(mode)->click();
    window->IDEd->setText(text);
    // The count message comes first when there is one, so its answer has to be queued ahead of the
    // confirmation's.
    if (!countMessage.isEmpty())
        m_messages->queueAnswer(1);
    m_messages->queueAnswer(2);
    window->OKB->click();
    if (!countMessage.isEmpty())
        QCOMPARE(m_messages->messages().first().text, countMessage);
    QCOMPARE(copies(), copied);
    // After a copy the last message reports completion, so the confirmation is the one before it,
    // whether or not a count message came first. With a count message that is index 1 of three,
    // without one index 0 of two.
    if (copied > 0)
        QVERIFY(m_messages->messages().at(m_messages->count() - 2).text.startsWith(
            u"Η ενέργεια αυτή θα αντιγραφεί στις ακόλουθες <b>%1</b> υποθέσεις"_s.arg(copied)));
}

void TestCopyEn2OtherCases::wrongInputIsRefused_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Blanks alone count as nothing typed.
    QTest::newRow("no IDs") << u"ByIDOn"_s << u"  "_s << u"Δεν έχετε συμπληρώσει τα IDs!"_s;
    QTest::newRow("a letter among IDs") << u"ByIDOn"_s << u"12, 1a"_s
                                       << u"Εσφαλμένοι χαρακτήρες:<br>Επιτρέπονται μόνο αριθμητικά ψηφία, κόμμα και κενό!"_s;
    QTest::newRow("no file code A") << u"ByArcAOn"_s << QString() << u"Δεν έχετε συμπληρώσει τους Κωδ.Φακέλου Α!"_s;
    QTest::newRow("no file code B") << u"ByArcBOn"_s << QString() << u"Δεν έχετε συμπληρώσει τους Κωδ.Φακέλου Β!"_s;
    QTest::newRow("no set") << u"BySetOn"_s << QString() << u"Δεν έχετε επιλέξει Set!"_s;
}

void TestCopyEn2OtherCases::wrongInputIsRefused()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QPointer<TCopyEn2OtherCasesF> window = openWindow();
    QVERIFY(window);
    window->findChild<QRadioButton *>(mode)->click();
    window->IDEd->setText(text);
    window->OKB->click();
    // No answer is queued, as the refusal must be the only message. The window stays open with the
    // typed text unchanged, so that it can be corrected, and no action has been written.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QVERIFY(window);
    QCOMPARE(window->IDEd->text(), text);
    QCOMPARE(copies(), 0);
}

void TestCopyEn2OtherCases::customerFindListsOtherMainCases_data()
{
    QTest::addColumn<bool>("onlyActive");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("only active") << true << QString() << QString::number(CopySource + 1);
    // The text already typed is trimmed and kept, one blank follows, and the found IDs are joined
    // by commas: " 77 " becomes "77 9201,9203".
    QTest::newRow("closed too, after what was typed")
        << false << u" 77 "_s << u"77 %1,%2"_s.arg(CopySource + 1).arg(CopySource + 3);
}

void TestCopyEn2OtherCases::customerFindListsOtherMainCases()
{
    QFETCH(bool, onlyActive);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QPointer<TCopyEn2OtherCasesF> window = openWindow();
    QVERIFY(window);
    window->ByIDOn->click();
    // Visibility is asked relative to the window, so the result depends on the chosen mode and not
    // on whether the window itself is on screen. In ID mode the customer find is offered and the
    // set button is not.
    QVERIFY(window->GetOtherCB->isVisibleTo(window));
    QVERIFY(!window->SetB->isVisibleTo(window));
    window->OnlyActOn->setChecked(onlyActive);
    window->IDEd->setText(typed);
    window->GetOtherCB->click();
    QCOMPARE(window->IDEd->text(), expected);
    QCOMPARE(m_messages->count(), 0);
}

// The set's removed row (attribute 0) gets no copy; the action's own case,
// being in the set, gets a second one.
void TestCopyEn2OtherCases::setHoldingTheOwnCaseGetsASecondCopy()
{
    constexpr int set = 9201;
    m_office.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {set});
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE) values (?, 'Χαρτοφυλάκιο Α', 34)"_s, {set});
    // Each row holds a case and its attribute in the set: the source case and +4 are active, +5
    // has been removed.
    const QList<QVariantList> rows{{CopySource, 1}, {CopySource + 4, 1}, {CopySource + 5, 0}};
    for (const QVariantList &row : rows)
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_ATTR) "
                         "values (gen_id(GEN_RSD_ID, 1), ?, ?, ?)"_s, {set, row[0], row[1]});
    QPointer<TCopyEn2OtherCasesF> window = openWindow();
    QVERIFY(window);
    window->BySetOn->click();
    QVERIFY(!window->IDEd->isVisibleTo(window));
    QVERIFY(window->SetB->isVisibleTo(window));
    // The set is filled in directly instead of being picked with SetB. Recs_Act has to agree with
    // the two active rows above, because the confirmation is expected to name 2 cases.
    window->CaseSet.SetID = set;
    window->CaseSet.Recs_Act = 2;
    window->CaseSet.Descr = u"Χαρτοφυλάκιο Α"_s;
    m_messages->queueAnswer(2);
    window->OKB->click();
    QCOMPARE(m_messages->messages().first().text,
             u"Η ενέργεια αυτή θα αντιγραφεί στις <b>2</b> υποθέσεις\rτου Set: Χαρτοφυλάκιο Α <br>Θέλετε να προχωρήσετε;"_s);
    QCOMPARE(m_messages->last().text, u"Η Αντιγραφή της Υπόθεσης<br>ολοκληρώθηκε σε <b>2</b> Υποθέσεις!"_s);
    // The two are the stored action itself and its copy.
    QCOMPARE(cell(u"select count(*) from T_ENERG where EN_YPOTH = ?"_s, {CopySource}).toInt(), 2);
    QCOMPARE(cell(u"select count(*) from T_ENERG where EN_YPOTH = ?"_s, {CopySource + 4}).toInt(), 1);
    QCOMPARE(cell(u"select count(*) from T_ENERG where EN_YPOTH = ?"_s, {CopySource + 5}).toInt(), 0);
    QTRY_VERIFY(!window);
}

QTEST_MAIN(TestCopyEn2OtherCases)
#include "tst_CopyEn2OtherCases.moc"
