// The office's two bulk tools on the offscreen platform against a real
// server of the demo office: the outcome percentage set on a branch's cases
// by a subject key (its search form, the cases already set, the empty key,
// the confirmation's figures, the settings kept, the refusal of a user
// without the right), and a user's work handed to an external lawyer (what
// changes, what goes, the users refused, nothing before the lists are read).

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_SetPCByThemF.h>
#include <Vell_SetupAdmin.h>
#include <Vell_UserToEdikF.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int BtLawyer = 12; // "Βασιλείου Αθανάσιος", an external lawyer
// The code by which initTestCase finds the civil branch; the tests then work with its id in
// m_civil.
const QString BtCivil = u"010000000000"_s;

} // namespace

// The tests share one office database, and only the percentages are reset between them. Qt Test
// runs the slots in the order of declaration, and userHandedToTheLawyer deletes a user whom
// nothing puts back, so a slot added after it would find the office without him.
class TestBulkTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void percentBySubject_data();
    void percentBySubject();
    void percentConfirmationAndCancel();
    void percentSettingsComeBack();
    void percentRefusedWithoutTheRight();
    void nothingBeforeTheListsAreRead();
    void protectedUsersAreRefused_data();
    void protectedUsersAreRefused();
    void userHandedToTheLawyer();

private:
    TSetPCByThemF *openPercent();
    TUserToEdikF *openHandOver();
    bool selectRow(TOxalKbmClientQuery &rows, int id);
    int count(const QString &sql, const QVariantList &params = {});
    QList<double> civilPercents();

    // Declared first and so destroyed last, after the desk that was opened on it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Id of the civil branch, 0 until initTestCase has looked it up.
    int m_civil = 0;
};

void TestBulkTools::initTestCase()
{
    // Greek writes a decimal comma, which the confirmation's expected 45,50 relies on.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()));
    // openPercent and openHandOver reach their windows through the administration routes of this
    // registry.
    Vell_SetupAdmin(*m_desk->info.Registry);
    m_civil = count(u"select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = ?"_s, {BtCivil});
}

// Brings the percentages back to one starting point, so the tests do not depend on what an earlier
// one changed: the civil branch's cases are unset, except Α-092/2026, which holds 12.5.
void TestBulkTools::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_office.execute(u"update T_YPOTHES set YP_USRNUM2 = null where YP_PLACE = ? and YP_ARC1 <> 'Α-092/2026'"_s, {m_civil});
    m_office.execute(u"update T_YPOTHES set YP_USRNUM2 = 12.5 where YP_ARC1 = 'Α-092/2026'"_s);
}

void TestBulkTools::cleanup()
{
    Test_DiscardWindowsOfKinds({TSetPCByThemF::WindowKind, TUserToEdikF::WindowKind});
    m_messages.reset();
}

// Runs the route as the program would, then finds the window by its kind; null when none is open.
// The branch is set here, so callers have only the key, the percentage and the tick box to fill
// in.
TSetPCByThemF *TestBulkTools::openPercent()
{
    m_desk->info.Registry->Routes.Administration.Vell_ShowSetPCByTheme.Run(QString());
    auto *window = qobject_cast<TSetPCByThemF *>(Find_WindowForm(TSetPCByThemF::WindowKind, 0));
    if (window)
        window->ShowBranch(m_civil);
    return window;
}

TUserToEdikF *TestBulkTools::openHandOver()
{
    m_desk->info.Registry->Routes.Administration.Vell_ShowUserToEdik.Run(QString());
    return qobject_cast<TUserToEdikF *>(Find_WindowForm(TUserToEdikF::WindowKind, 0));
}

// Selecting means leaving the query's cursor on the row whose first field is the id, and the
// hand-over then works on that current row. When there is no such row the cursor ends past the
// last one.
bool TestBulkTools::selectRow(TOxalKbmClientQuery &rows, int id)
{
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.field(0)->asInteger() == id)
            return true;
    return false;
}

// The first cell of the first row as a number, so it serves for looking up a single id as well as
// for counts. No row gives -1, which cannot be mistaken for a count of 0.
int TestBulkTools::count(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.first().first().toInt();
}

// The percentages of the civil branch's "αγωγή" cases, by file number.
QList<double> TestBulkTools::civilPercents()
{
    // An unset percentage reads as -1, which makes the state left by init {-1, -1, 12.5}. The
    // order of the files is fixed, as the expected lists go by position, and each file must exist
    // because first() needs a row.
    QList<double> percents;
    for (const QString &file : {u"Α-101/2026"_s, u"Α-091/2026"_s, u"Α-092/2026"_s})
        percents << m_office.query(u"select coalesce(YP_USRNUM2, -1) from T_YPOTHES where YP_ARC1 = ?"_s, {file})
                        .rows.first().first().toDouble();
    return percents;
}

void TestBulkTools::percentBySubject_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("onlyUnset");
    QTest::addColumn<QList<double>>("percents");
    QTest::addColumn<int>("changed");
    // Two of the three matching cases are unset, so two change and 12.5 stays; without the
    // restriction the next row changes all three.
    QTest::newRow("unset only: 12.5 stays") << u"αγωγή"_s << true << QList<double>{45.5, 45.5, 12.5} << 2;
    QTest::newRow("all: 12.5 too") << u"αγωγή"_s << false << QList<double>{45.5, 45.5, 45.5} << 3;
    // This key also lacks the accent of "αγωγή", yet it has to find the same three cases.
    QTest::newRow("any letter case") << u"ΑγΩγΗ"_s << false << QList<double>{45.5, 45.5, 45.5} << 3;
    // Only the first file's subject matches, so one case changes and the other two keep their
    // starting values.
    QTest::newRow("one subject") << u"τροχαίο"_s << false << QList<double>{45.5, -1, 12.5} << 1;
    // The quote must reach the server as part of the key: the update runs without an error and
    // simply matches no case.
    QTest::newRow("a quote is no end") << u"O'Brien"_s << false << QList<double>{-1, -1, 12.5} << 0;
}

void TestBulkTools::percentBySubject()
{
    QFETCH(QString, key);
    QFETCH(bool, onlyUnset);
    QFETCH(QList<double>, percents);
    QFETCH(int, changed);
    TSetPCByThemF *window = openPercent();
    QVERIFY(window);
    window->ThemeKeyEd->setText(key);
    window->PCentEd->SetValue(45.5);
    window->OnlyInZeroOn->setChecked(onlyUnset);
    // Answers count the buttons from 1, and this question offers cancel and then yes, so 2
    // confirms. It is queued first because DoItBClick asks before it returns.
    m_messages->queueAnswer(2);
    QCOMPARE(window->DoItBClick(), changed);
    QCOMPARE(m_messages->last().text, u"Ενημερώθηκαν με επιτυχία <b>%1</b> υποθέσεις"_s.arg(changed));
    QCOMPARE(civilPercents(), percents);
}

// The empty key takes every case of the branch; the question shows the
// percentage as it is written and the count.
void TestBulkTools::percentConfirmationAndCancel()
{
    // Taken from the database and not written as a number, so the test holds whatever number of
    // cases the demo office has in this branch.
    const int branchCases = count(u"select count(*) from T_YPOTHES where YP_PLACE = ? and YP_ID > 0"_s, {m_civil});
    TSetPCByThemF *window = openPercent();
    QCOMPARE(window->BasCaption(), u"Ανάθεση % Έκβασης βάσει Θέματος και Κλάδου"_s);
    window->ThemeKeyEd->clear();
    window->PCentEd->SetValue(45.5);
    window->OnlyInZeroOn->setChecked(false);
    m_messages->queueAnswer(1);
    // A cancelled run returns -1, which keeps it apart from a confirmed run that changed 0 cases.
    QCOMPARE(window->DoItBClick(), -1);
    const TOxalMessageRequest &question = m_messages->last();
    QVERIFY2(question.text.startsWith(u"Πρόκειται να αναθέσετε στο ποσοστό έκβασης το <b>45,50</b><br>"_s),
             qPrintable(question.text));
    QVERIFY(question.text.contains(u"Πρόκειται νά γίνει ενημέρωση <b>%1</b> Υποθέσεων!"_s.arg(branchCases)));
    QVERIFY(question.text.contains(u"(Ανάθεση θα γίνει και σε όσες έχουν ήδη ανατεθιμένο Ποσοστό Έκβασης!)"_s));
    QCOMPARE(question.buttons, (QStringList{OxalCap_DefCancel, OxalCap_Yes}));
    QCOMPARE(question.escButton, 1);
    QCOMPARE(civilPercents(), (QList<double>{-1, -1, 12.5}));
    // The same window is run again, this time with yes. The result must equal the figure the
    // question announced, including the case that already had 12.5.
    m_messages->queueAnswer(2);
    QCOMPARE(window->DoItBClick(), branchCases);
    QCOMPARE(m_office.query(u"select YP_USRNUM2 from T_YPOTHES where YP_ARC1 = 'Α-091/2026'"_s).rows.first().first()
                 .toDouble(), 45.5);
}

void TestBulkTools::percentSettingsComeBack()
{
    TSetPCByThemF *window = openPercent();
    window->ThemeKeyEd->setText(u"αγωγή"_s);
    window->PCentEd->SetValue(30);
    window->OnlyInZeroOn->setChecked(false);
    Test_DiscardWindowsOfKinds({TSetPCByThemF::WindowKind});
    // Opened by the route and not by openPercent, whose ShowBranch would set the branch itself and
    // hide whether it was restored.
    m_desk->info.Registry->Routes.Administration.Vell_ShowSetPCByTheme.Run(QString());
    auto *again = qobject_cast<TSetPCByThemF *>(Find_WindowForm(TSetPCByThemF::WindowKind, 0));
    QVERIFY(again);
    QCOMPARE(again->ThemeKeyEd->text(), u"αγωγή"_s);
    QCOMPARE(again->PCentEd->Value(), 30.0);
    QVERIFY(!again->OnlyInZeroOn->isChecked());
    QCOMPARE(again->DeptID, m_civil);
    QCOMPARE(again->DeptBtn->text(), u"Αστικό τμήμα"_s);
}

// The update runs with the user's own rights: without update on cases the
// server refuses and no case changes.
void TestBulkTools::percentRefusedWithoutTheRight()
{
    // Taken from the role before giorgos logs in, so his session starts without the right to
    // update cases.
    m_office.execute(u"update T_ROLE_SELECTIONS set RSE_I_UPDATE = 0 where RSE_SEL_ID = 34 and RSE_ROLE_ID = "
                     "(select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι')"_s);
    // Restores the right even when a check fails and leaves the function early; the office is
    // shared with the tests that follow.
    const auto restore = qScopeGuard([this] {
        m_office.execute(u"update T_ROLE_SELECTIONS set RSE_I_UPDATE = 1 where RSE_SEL_ID = 34 and RSE_ROLE_ID = "
                         "(select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι')"_s);
    });
    TTestWorkstation giorgos(m_office, u"PC-GIORGOS"_s);
    QVERIFY(giorgos.logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    const std::unique_ptr<TOxalKbmClientQuery> update(giorgos.dm.NewQuery());
    // Sent straight through the user's own query, without the window, so the refusal can only come
    // from the server. The branch id is put into the text, while the subject pattern travels as a
    // parameter.
    update->setSQL(u"update T_YPOTHES set YP_USRNUM2 = 45.50 where (YP_PLACE = %1) and (YP_ID>0) "
                   "and (F_SEARCH_FORM(YP_THEMA) like ?)"_s.arg(m_civil));
    update->setParams({TSetPCByThemF::SubjectPattern(QString())});
    QVERIFY_THROWS_EXCEPTION(EOxalServerError, update->ExecSQL());
    // A second workstation was built above, so the shared desk is made current again.
    m_desk->makeCurrent();
    QCOMPARE(civilPercents(), (QList<double>{-1, -1, 12.5}));
}

void TestBulkTools::nothingBeforeTheListsAreRead()
{
    TUserToEdikF *window = openHandOver();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Μεταφορά από Χειριστή σε Εξωτ.Δικηγόρο"_s);
    // ReadBClick has not been called, so there is no row to work on: the call returns false and
    // raises no box, neither question nor error.
    QVERIFY(!window->AllaxeBClick());
    QCOMPARE(m_messages->count(), 0);
}

void TestBulkTools::protectedUsersAreRefused_data()
{
    QTest::addColumn<bool>("first");
    QTest::newRow("user 1") << true;
    QTest::newRow("the logged-in user") << false;
}

void TestBulkTools::protectedUsersAreRefused()
{
    QFETCH(bool, first);
    // Either the fixed first user or whoever is logged in at the shared desk, here the
    // administrator from initTestCase.
    const int user = first ? TUserToEdikF::FirstUser : m_desk->client.user.User_id;
    TUserToEdikF *window = openHandOver();
    QVERIFY(window->ReadBClick());
    QVERIFY(selectRow(*window->UsersQ, user));
    // A valid lawyer is selected too, so the refusal can only be about the user.
    QVERIFY(selectRow(*window->LawyersQ, BtLawyer));
    QVERIFY(!window->AllaxeBClick());
    QCOMPARE(m_messages->last().text, u"Η συγκεκριμένη εγγραφή δεν μπορεί να διαγραφεί!"_s);
    QCOMPARE(count(u"select count(*) from T_USERS where USR_ID = ?"_s, {user}), 1);
}

void TestBulkTools::userHandedToTheLawyer()
{
    const int nikos = count(u"select USR_ID from T_USERS where USR_NAME = 'Νίκος Παπαδάκης'"_s);
    QVERIFY(nikos > 0);
    // Gives the user a selection row of his own, so that finding none at the end proves a deletion
    // and not that there never was one.
    m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, "
                     "USE_I_UPDATE, USE_I_DELETE) values (gen_id(GEN_USE_ID, 1), ?, 9, 1, 0, 0, 0)"_s, {nikos});
    const int cases = count(u"select count(*) from T_YPOTHES where YP_USER = ?"_s, {nikos});
    // His actions lie in two tables with the same column names. The sum is taken before the
    // hand-over and compared with the lawyer's sum afterwards.
    const int actions = count(u"select count(*) from T_ENERG where EN_USER = ?"_s, {nikos})
                        + count(u"select count(*) from T_ECONOM where EN_USER = ?"_s, {nikos});
    QCOMPARE(cases, 1);
    QCOMPARE(actions, 2);
    TUserToEdikF *window = openHandOver();
    QVERIFY(window->ReadBClick());
    QVERIFY(selectRow(*window->UsersQ, nikos));
    QVERIFY(selectRow(*window->LawyersQ, BtLawyer));
    // Here answer 1 goes ahead, unlike the percentage question, where 1 is cancel.
    m_messages->queueAnswer(1);
    QVERIFY(window->AllaxeBClick());
    // The text sets each party on a line of its own as "(id) name" between carriage returns, so
    // matching those too rules out a longer id or name.
    QVERIFY(m_messages->last().text.contains(u"\r(%1) Νίκος Παπαδάκης\r"_s.arg(nikos)));
    QVERIFY(m_messages->last().text.contains(u"\r(%1) Βασιλείου Αθανάσιος\r"_s.arg(BtLawyer)));
    // Handing over means that the user field drops to 0 and the lawyer's id goes into the lawyer
    // field, for the case here and for its actions below.
    QCOMPARE(count(u"select count(*) from T_YPOTHES where YP_ARC1 = 'Α-093/2026' and YP_USER = 0 and YP_EDIK = ?"_s,
                   {BtLawyer}), 1);
    QCOMPARE(count(u"select count(*) from T_ENERG E join T_YPOTHES Y on Y.YP_ID = E.EN_YPOTH "
                   "where Y.YP_ARC1 = 'Α-093/2026' and E.EN_USER = 0 and E.EN_EDIK = ?"_s, {BtLawyer})
                 + count(u"select count(*) from T_ECONOM E join T_YPOTHES Y on Y.YP_ID = E.EN_YPOTH "
                         "where Y.YP_ARC1 = 'Α-093/2026' and E.EN_USER = 0 and E.EN_EDIK = ?"_s, {BtLawyer}),
             actions);
    // What belongs to the user alone is deleted and not passed on: his cross references of this
    // kind, selections, passwords and finally the user himself.
    QCOMPARE(count(u"select count(*) from T_CROSSYP where CRY_PERSON = ? and CRY_KIND = 512"_s, {nikos}), 0);
    QCOMPARE(count(u"select count(*) from T_USER_SELECTIONS where USE_USER_ID = ?"_s, {nikos}), 0);
    QCOMPARE(count(u"select count(*) from T_USER_PASSWORDS where UPW_USER_ID = ?"_s, {nikos}), 0);
    QCOMPARE(count(u"select count(*) from T_USERS where USR_ID = ?"_s, {nikos}), 0);
    // The window's own list must have dropped him as well, without another ReadBClick, while the
    // lawyer stays selectable.
    QVERIFY(!selectRow(*window->UsersQ, nikos));
    QVERIFY(selectRow(*window->LawyersQ, BtLawyer));
}

QTEST_MAIN(TestBulkTools)
#include "tst_BulkTools.moc"
