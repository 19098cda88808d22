// The set operations window on the offscreen platform against a real server
// of the test office: union, intersection and difference of two saved sets,
// the split of a set into subsets written by the client, the addition of
// typed record IDs, and typed IDs that try to be SQL.
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Vell_DoSetActions.h>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The kind of the tests' own sets: bailiffs, of which the demo office keeps no set.
constexpr int setOpsKind = 7;
// The expected messages are compared as whole strings, so a change of wording in the window has to
// be repeated here.
const QString setOpsTooFew = u"Πρέπει να έχετε επιλέξει τουλάχιστον 2 Set!"_s;
const QString setOpsBoth = u"Πρέπει να επιλέξετε και τα 2 Set!"_s;
const QString setOpsSumDiffers = u"To άθροισμα των εγγραφών των subset δεν συμφωνεί με τις εγγραφές του αρχικού!"_s;
const QString setOpsNoDescr = u"Δεν έχετε συμπληρώσει περιγραφή γιά 1 ή περισσότερα subset"_s;
const QString setOpsBadIds = u"Μη αποδεκτοί χαρακτήρες στα IDs!<br>(επιτρέπονται μόνο αριθμοί,κενά,κόμμα και η παύλα...)"_s;
// The text closes a bracket early and leaves another open. Put between "(" and ")" its brackets
// balance, so counting brackets is not enough to refuse it.
const QString setOpsInjection = u"1,2); delete from T_RECSETS where (1=1"_s;

} // namespace

// The server, the login and the main form are made once for the run. Before each test the sets of
// setOpsKind are deleted, which lets the tests compare whole lists of set IDs.
class TestDoSetActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensOnTheUnionPage();
    void descriptionPanelFollowsThePage_data();
    void descriptionPanelFollowsThePage();
    void descriptionIsOneLineOfAtMost255();
    void kindMenuShowsTheButtonsPrompt_data();
    void kindMenuShowsTheButtonsPrompt();
    void kindMenuOffersTheKinds_data();
    void kindMenuOffersTheKinds();
    void serverOperations_data();
    void serverOperations();
    void unionOfASetWithItself();
    void tooFewSetsRefused_data();
    void tooFewSetsRefused();
    void split();
    void splitRefused_data();
    void splitRefused();
    void subSetRowsFollowTheCount();
    void addTypedIds_data();
    void addTypedIds();
    void typedIdsNeverRunAsSql_data();
    void typedIdsNeverRunAsSql();
    void serverRefusesABracketedStatement_data();
    void serverRefusesABracketedStatement();
    void newSetChoiceIsKept();

private:
    // A saved set of the tests' kind with the members in that order.
    TRecSet_InfoType addSet(int id, const QString &descr, const QList<int> &members);
    // Gives the record IDs in the order of insertion. With activeOnly false it includes the
    // members that are switched off.
    QList<int> members(int setId, bool activeOnly = true);
    // The IDs of the sets of the tests' kind, ascending, so the first new set is also the one with
    // the lowest ID.
    QList<int> storedSets();
    // The sets of the tests' kind stored since `before`.
    QList<int> newSets(const QList<int> &before);
    TVell_SetActionsF *openWindow();
    // The first column of the first row, or an invalid QVariant when nothing matches. toInt()
    // turns that into 0, so a missing row reads as 0.
    QVariant cell(const QString &sql, const QVariantList &params = {});

    // The members below depend on the ones above them. Reverse destruction therefore ends the
    // recorder and the main form before the desk and the server.
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_desk;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestDoSetActions::initTestCase()
{
    // Texts and language come first, because the tests compare messages and button captions word
    // by word.
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestDesk>(m_office, u"PC-91"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1000, 800);
}

void TestDoSetActions::cleanupTestCase()
{
    // Takes things down in the reverse order of initTestCase: the main form first, then the
    // reference to the current desk, and only then the desk itself.
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_desk.reset();
}

void TestDoSetActions::init()
{
    Test_BeginWindowTest(*m_desk, *m_main);
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Leaves no set of the tests' kind on the server, so a check such as "only 9121 is stored"
    // holds whatever ran before. Sets of other kinds stay.
    m_office.execute(u"delete from T_RECSETS where RST_RECTYPE = ?"_s, {setOpsKind});
    // The window keeps choices between openings. Without the file each test starts from the
    // defaults, such as a checked NewSetPlusOn.
    QFile::remove(Appl_Info->FilesInfo->Local_IniFName);
}

void TestDoSetActions::cleanup()
{
    // Runs after a failed check as well, so the next test never finds a half-filled window.
    Test_DiscardWindowOfKind(TVell_SetActionsF::WindowKind);
    m_messages.reset();
}

QVariant TestDoSetActions::cell(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

// Stores the set and returns the description of it that TakeSet() expects, so the tests can hand
// over a set without going through the picker.
TRecSet_InfoType TestDoSetActions::addSet(int id, const QString &descr, const QList<int> &recs)
{
    // RST_ATTR is 1, the value that the sets made by the server operations also carry. Both counts
    // equal the number of members given.
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, "
                     "RST_ATTR, RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, ?, ?, ?, ?, ?, 1, ?, ?)"_s,
                     {id, descr, setOpsKind, User_Info->User_id, User_Info->User_id, User_Info->User_id,
                      int(recs.size()), int(recs.size())});
    // One insert per member, in the order given. RSD_ID is passed as 0 and the numbering is left
    // to the server; members() then relies on that numbering to return the same order.
    for (int rec : recs)
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, ?, 1)"_s,
                         {id, rec, setOpsKind});
    TRecSet_InfoType set;
    set.SetID = id;
    set.SetKind = setOpsKind;
    set.Recs = int(recs.size());
    set.Recs_Act = set.Recs;
    set.Descr = descr;
    // Owner and time exist only in the returned description and are not written to the table. The
    // fixed time keeps captions the same from run to run.
    set.OwnerName = u"Demo"_s;
    set.When_Ins = Oxal_FromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    return set;
}

QList<int> TestDoSetActions::members(int setId, bool activeOnly)
{
    QList<int> recs;
    const QString sql = u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ?"_s
                        + (activeOnly ? u" and RSD_ATTR = 1"_s : QString())
                        // in the order they were added, whatever space the rows took
                        + u" order by RSD_ID"_s;
    for (const QList<QVariant> &row : m_office.query(sql, {setId}).rows)
        recs.append(row.at(0).toInt());
    return recs;
}

QList<int> TestDoSetActions::storedSets()
{
    QList<int> ids;
    for (const QList<QVariant> &row :
         m_office.query(u"select RST_ID from T_RECSETS where RST_RECTYPE = ? order by RST_ID"_s, {setOpsKind}).rows)
        ids.append(row.at(0).toInt());
    return ids;
}

QList<int> TestDoSetActions::newSets(const QList<int> &before)
{
    // Removing the known IDs keeps the ascending order of storedSets(), which split() needs when
    // it takes the first subset by position.
    QList<int> made = storedSets();
    made.removeIf([&](int id) { return before.contains(id); });
    return made;
}

TVell_SetActionsF *TestDoSetActions::openWindow()
{
    // Shows the window or brings the open one forward; either way the pointer returned is the
    // window now shown.
    Vell_ShowSetActions();
    return Test_ShownWindow<TVell_SetActionsF>();
}

void TestDoSetActions::opensOnTheUnionPage()
{
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Λειτουργίες Set Εγγραφών"_s);
    QCOMPARE(window->CurrentPage(), int(TVell_SetActionsF::UnionPage));
    QVERIFY(window->PageRadios.at(0)->isChecked());
    QCOMPARE(window->PG->tabText(0), u"Ένωση"_s);
    QVERIFY(window->PG->isTabVisible(0));
    // Only the tab of the current page is visible. The user changes pages with the radio buttons,
    // not with the tabs.
    for (int page = 1; page < window->PG->count(); ++page)
        QVERIFY(!window->PG->isTabVisible(page));
    QCOMPARE(window->PinakT->recordCount(), 2);
    // The table of the sets to combine shows both rows with their columns.
    const QAbstractItemModel &shown = *window->View1->table()->model();
    // Reads the model behind the table itself, so the rows are checked where the user sees them
    // and not only in the dataset.
    QCOMPARE(shown.rowCount(), 2);
    QCOMPARE(shown.headerData(1, Qt::Horizontal).toString(), u"Περιγραφή"_s);
    QCOMPARE(window->BSetNum->value(), 2);
    QVERIFY(window->NewSetPlusOn->isChecked());
    // The button for a further set stays hidden until a base set is taken. isHidden() asks about
    // the button's own state, whatever its parents do.
    QVERIFY(window->UAddSet->isHidden());
    // A second show brings the same window forward.
    Vell_ShowSetActions();
    // Both calls must give one window; a second one would be a different pointer.
    QCOMPARE(Find_WindowForm(TVell_SetActionsF::WindowKind, 0), window);
}

// The newSet choice decides only on the addition page, which is why that page has two rows. The
// split page never shows the common description, since each subset brings its own.
void TestDoSetActions::descriptionPanelFollowsThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("newSet");
    QTest::addColumn<bool>("panel");
    QTest::newRow("union") << int(TVell_SetActionsF::UnionPage) << true << true;
    QTest::newRow("intersection") << int(TVell_SetActionsF::IntersectPage) << true << true;
    QTest::newRow("split: each subset has its own") << int(TVell_SetActionsF::SplitPage) << true << false;
    QTest::newRow("A minus B") << int(TVell_SetActionsF::MinusPage) << true << true;
    QTest::newRow("addition to a new set") << int(TVell_SetActionsF::PlusPage) << true << true;
    QTest::newRow("addition to the set itself") << int(TVell_SetActionsF::PlusPage) << false << false;
}

void TestDoSetActions::descriptionPanelFollowsThePage()
{
    QFETCH(int, page);
    QFETCH(bool, newSet);
    QFETCH(bool, panel);
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    // Set before the page is chosen, so the panel has to follow the choice at the moment the page
    // appears.
    window->NewSetPlusOn->setChecked(newSet);
    // A radio button reacts only to presses on its indicator and text. The point near the left
    // edge hits the indicator, where the middle of a wide button may hit nothing.
    QTest::mouseClick(window->PageRadios.at(page), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(window->CurrentPage(), page);
    QVERIFY(window->PG->isTabVisible(page));
    QCOMPARE(window->NewMemoPanel->isVisible(), panel);
}

void TestDoSetActions::descriptionIsOneLineOfAtMost255()
{
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    // The line break must become a blank, leaving 17 characters in one line.
    window->NewDescr->insertPlainText(u"Επιμελητές\nΑθήνας"_s);
    QCOMPARE(window->NewDescr->toPlainText(), u"Επιμελητές Αθήνας"_s);
    // 17 characters and 300 more would make 317; the field has to stop at 255.
    window->NewDescr->insertPlainText(QString(300, u'x'));
    QCOMPARE(window->NewDescr->toPlainText().size(), 255);
}

void TestDoSetActions::kindMenuShowsTheButtonsPrompt_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("union") << int(TVell_SetActionsF::UnionPage) << u"USetbasic"_s << u"Επιλογή Είδους Βασικού Σετ"_s;
    QTest::newRow("intersection") << int(TVell_SetActionsF::IntersectPage) << u"ISetBasic"_s
                                  << u"Επιλογή Είδους Σετ για Κοινή Τομή"_s;
    QTest::newRow("split") << int(TVell_SetActionsF::SplitPage) << u"BSetBasic"_s
                           << u"Επιλογή Είδους Σετ π/Επιμερισμό"_s;
    QTest::newRow("A minus B") << int(TVell_SetActionsF::MinusPage) << u"ASetB"_s
                               << u"Επιλογή Είδους Σετ για Αφαίρεση"_s;
    QTest::newRow("addition") << int(TVell_SetActionsF::PlusPage) << u"PlusSetB"_s
                              << u"Επιλογή Είδους Σετ π/Πρόσθεση Εγγρ."_s;
}

void TestDoSetActions::kindMenuShowsTheButtonsPrompt()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QString, prompt);
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    // The menu needs a current page, because each button belongs to one page and must be visible
    // to take the click.
    window->SelectPage(page);
    QString shown;
    // The menu is dismissed as soon as it shows: no kind, so no picker.
    auto *timer = new QTimer(window);
    // The click below does not return while the menu is open, so the menu has to be closed from a
    // timer. It looks again every 10 ms and does nothing until the menu is visible; a single shot
    // could come too early.
    connect(timer, &QTimer::timeout, window, [&] {
        if (!window->BasicPM->isVisible())
            return;
        timer->stop();
        // The prompt is the first entry of the menu, above the kinds.
        shown = window->BasicPM->actions().constFirst()->text();
        window->BasicPM->close();
    });
    timer->start(10);
    // Found by object name, so renaming one of these buttons in the window breaks the lookup.
    auto *pressed = window->findChild<QPushButton *>(button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    // The lambda refers to local variables of this function, while the timer belongs to the
    // window, which lives on until cleanup. Deleting it here keeps it from firing after those
    // variables are gone.
    delete timer;
    QCOMPARE(shown, prompt);
    // Leaving the menu without choosing a kind is no error and must not raise a message.
    QCOMPARE(m_messages->count(), 0);
}

void TestDoSetActions::kindMenuOffersTheKinds_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("kinds");
    QTest::newRow("cases") << u"Υποθέσεων"_s << u"34"_s;
    // The seven numbers are all the combinations of 1024, 2048 and 4096: 3072 is the first two,
    // 6144 the last two, 5120 the first and the last, and 7168 all three.
    QTest::newRow("actions") << u"Ενεργειών"_s << u"1024,2048,4096,3072,6144,7168,5120"_s;
    QTest::newRow("customers") << u"Πελατών"_s << u"2"_s;
    QTest::newRow("opponents") << u"Αντιδίκων"_s << u"3"_s;
    QTest::newRow("contacts") << u"Επαφών"_s << u"9"_s;
}

void TestDoSetActions::kindMenuOffersTheKinds()
{
    QFETCH(QString, item);
    QFETCH(QString, kinds);
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    // Kept in a local list, since both iterators of the search must come from the same copy.
    const QList<QAction *> actions = window->BasicPM->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](QAction *a) { return a->text() == item; });
    QVERIFY(found != actions.end());
    // The menu entry carries only a tag. The kinds are compared as one string, so their order
    // counts too.
    QCOMPARE(TVell_SetActionsF::KindsOfMenuTag((*found)->data().toInt()), kinds);
}

void TestDoSetActions::serverOperations_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("expected");
    // With A holding 1 to 5 and B holding 4 to 8, the union has 8 records and not 10, because 4
    // and 5 count once.
    QTest::newRow("union") << int(TVell_SetActionsF::UnionPage) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("intersection") << int(TVell_SetActionsF::IntersectPage) << QList<int>{4, 5};
    QTest::newRow("A minus B") << int(TVell_SetActionsF::MinusPage) << QList<int>{1, 2, 3};
}

void TestDoSetActions::serverOperations()
{
    QFETCH(int, page);
    QFETCH(QList<int>, expected);
    const TRecSet_InfoType a = addSet(9101, u"Επιμελητές Αθήνας"_s, {1, 2, 3, 4, 5});
    // Record 1 is added to B below as a switched-off member. If it took part, the intersection
    // would become 1, 4, 5 and the difference 2, 3, so both rows would fail.
    const TRecSet_InfoType b = addSet(9102, u"Επιμελητές Πειραιά"_s, {4, 5, 6, 7, 8});
    // A removed member of B takes no part.
    m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                     "values (0, 9102, 1, ?, 0)"_s, {setOpsKind});
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    window->SelectPage(page);
    using S = TVell_SetActionsF;
    // Each page takes its sets in roles of its own. On the union page the button for the second
    // set has to appear once the base is taken, and the memo shows one line per set.
    if (page == S::UnionPage) {
        window->TakeSet(S::UnionBase, a);
        QVERIFY(window->UAddSet->isVisible());
        window->TakeSet(S::UnionAdded, b);
        QCOMPARE(window->UMemo->toPlainText().split(u'\n').size(), 2);
    } else if (page == S::IntersectPage) {
        window->TakeSet(S::IntersectBase, a);
        window->TakeSet(S::IntersectAdded, b);
    } else {
        window->TakeSet(S::MinusA, a);
        window->TakeSet(S::MinusB, b);
    }
    window->NewDescr->insertPlainText(u"Κοινοί επιμελητές"_s);
    // Taken just before the operation, so it holds the two sources and newSets() leaves only the
    // result.
    const QList<int> before = storedSets();
    window->DoSetL->trigger();

    const QList<int> after = newSets(before);
    QCOMPARE(after.size(), 1);
    const int made = after.constFirst();
    QList<int> got = members(made);
    // The order of members in the result is left open; only the records themselves are compared.
    std::sort(got.begin(), got.end());
    QCOMPARE(got, expected);
    QCOMPARE(cell(u"select RST_ATTR from T_RECSETS where RST_ID = ?"_s, {made}).toInt(), 1);
    QCOMPARE(cell(u"select RST_DESCR from T_RECSETS where RST_ID = ?"_s, {made}).toString(), u"Κοινοί επιμελητές"_s);
    QCOMPARE(cell(u"select RST_RECTYPE from T_RECSETS where RST_ID = ?"_s, {made}).toInt(), setOpsKind);
    QCOMPARE(m_messages->count(), 1);
    // The expected text is built from the framework's own template, with the new ID and the number
    // of records. The cast to int is needed because size() is wider than the int that the format
    // reads from the variable arguments.
    QCOMPARE(m_messages->last().text,
             QString::asprintf(Oxal_Texts.common.setCreated.toUtf8().constData(), made, int(expected.size())));
    QCOMPARE(m_messages->last().escButton, 0);
    // The page starts again; the sources are untouched.
    QVERIFY(window->USetArr.isEmpty() && window->ISetArr.isEmpty());
    QVERIFY(window->UAddSet->isHidden());
    QVERIFY(window->USetbasic->text().isEmpty() && window->ASetB->text().isEmpty());
    // members() counts only active rows, so B still gives 5 although it has a sixth row, the
    // switched-off record 1.
    QCOMPARE(members(9101).size(), 5);
    QCOMPARE(members(9102).size(), 5);
}

void TestDoSetActions::unionOfASetWithItself()
{
    const TRecSet_InfoType a = addSet(9111, u"Επιμελητές Λάρισας"_s, {21, 22, 23, 24, 25});
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    window->TakeSet(TVell_SetActionsF::UnionBase, a);
    window->TakeSet(TVell_SetActionsF::UnionAdded, a);
    // The same ID may stand twice in the list. This satisfies the rule of at least two sets, so
    // the operation runs.
    QCOMPARE(window->USetArr, (QList<int>{9111, 9111}));
    window->DoSetL->trigger();
    const QList<int> after = newSets({9111});
    QCOMPARE(after.size(), 1);
    const int made = after.constFirst();
    // Each record is stored once: five members, not ten.
    QCOMPARE(members(made).size(), 5);
}

void TestDoSetActions::tooFewSetsRefused_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("message");
    QTest::newRow("union of one") << int(TVell_SetActionsF::UnionPage) << setOpsTooFew;
    QTest::newRow("intersection of one") << int(TVell_SetActionsF::IntersectPage) << setOpsTooFew;
    // The difference has fixed places for A and B and therefore a message of its own, while union
    // and intersection share the one about at least two sets.
    QTest::newRow("difference with only A") << int(TVell_SetActionsF::MinusPage) << setOpsBoth;
}

void TestDoSetActions::tooFewSetsRefused()
{
    QFETCH(int, page);
    QFETCH(QString, message);
    const TRecSet_InfoType a = addSet(9121, u"Επιμελητές Πάτρας"_s, {1, 2});
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    window->SelectPage(page);
    using S = TVell_SetActionsF;
    // Gives the page only its first set, in the role that belongs to that page.
    window->TakeSet(page == S::UnionPage ? S::UnionBase : page == S::IntersectPage ? S::IntersectBase : S::MinusA, a);
    window->DoSetL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_messages->last().escButton, 0);
    // A refusal must leave no trace: the source is still the only set of this kind.
    QCOMPARE(storedSets(), QList<int>{9121});
}

void TestDoSetActions::split()
{
    // Ten records, 301 to 310. The switched-off record 399 is added to them below and must not
    // reach any subset.
    QList<int> source;
    for (int rec = 301; rec <= 310; ++rec)
        source.append(rec);
    const TRecSet_InfoType set = addSet(9131, u"Επιμελητές προς κατανομή"_s, source);
    // A removed member is not divided.
    m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                     "values (0, 9131, 399, ?, 0)"_s, {setOpsKind});
    // The subsets are filled in the server's order, so the expected slices are cut from what the
    // server returns and not from the source list.
    const QList<int> serverOrder = members(9131);
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    window->SelectPage(TVell_SetActionsF::SplitPage);
    window->TakeSet(TVell_SetActionsF::SplitSource, set);
    // Kept now, because the page clears the button after the split, and the subsets must carry
    // this caption in RST_INFO.
    const QString sourceCaption = window->BSetBasic->text();
    QCOMPARE(sourceCaption, TVell_SetActionsF::SetButtonCaption(set));
    QVERIFY(sourceCaption.startsWith(u"Set ID:  9131 Εγγραφές: 10/10 από "_s));
    window->SetSubSetCount(3);
    // The counts 3, 0 and 7 add up to the 10 active members. The middle row has no records and no
    // description; it must be passed over without a complaint about the missing text.
    const QList<std::pair<int, QString>> rows = {{3, u"  Για τον Γιώργο"_s}, {0, QString()}, {7, u"Για τη Σοφία"_s}};
    TOxalDataSet &pinak = *window->PinakT;
    pinak.first();
    // The cursor moves one row further after each post, so the pairs land in the rows from top to
    // bottom.
    for (const auto &[count, descr] : rows) {
        pinak.edit();
        pinak.fieldByName(u"Pi_RecNum"_s).setInteger(count);
        pinak.fieldByName(u"Pi_Descr"_s).setString(descr);
        pinak.post();
        pinak.next();
    }
    window->DoSetL->trigger();

    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Ο επιμερισμός ολοκληρώθηκε επιτυχώς!"_s);
    const QList<int> sets = newSets({9131});
    // Three rows were filled in but only two sets come out, as the row with 0 records makes none.
    QCOMPARE(sets.size(), 2);
    const int first = sets.at(0);
    // Consecutive IDs show that the row passed over did not use up a number.
    QCOMPARE(sets.at(1), first + 1);
    // The first subset gets the first 3 records, 301 to 303, and the next one the remaining 7,
    // from position 3 on.
    QCOMPARE(members(first), serverOrder.mid(0, 3));
    QCOMPARE(members(first + 1), serverOrder.mid(3, 7));
    // The source keeps everything: ten active members and the switched-off one make 11 rows.
    QCOMPARE(members(9131, false).size(), 11);
    // The columns are read by position below, so keep their order here in step with the indexes of
    // header.at().
    const TOxalTableImage headers = m_office.query(
        u"select RST_ATTR, RST_DESCR, RST_INFO, RST_SQL, RST_NUMOFRECS, RST_NUMOFRECS_ACT, RST_USER, RST_WHEN_LUPD, "
        "RST_CATEG, RST_DEPT from T_RECSETS where RST_ID = ?"_s, {first});
    const QList<QVariant> &header = headers.rows.at(0);
    // Subsets written by the client carry 3 here, unlike the results of the server operations,
    // which carry 1.
    QCOMPARE(header.at(0).toInt(), 3);
    // The description was typed with two leading blanks; they must be trimmed before it is stored.
    QCOMPARE(header.at(1).toString(), u"Για τον Γιώργο"_s);
    QCOMPARE(header.at(2).toString(), u"SubSet of: "_s + sourceCaption);
    // RST_SQL holds a single blank, not an empty text.
    QCOMPARE(header.at(3).toString(), u" "_s);
    QCOMPARE(header.at(4).toInt(), 3);
    QCOMPARE(header.at(5).toInt(), 3);
    QCOMPARE(header.at(6).toInt(), User_Info->User_id);
    // A subset starts with this fixed early date as its last update. Only the date part is
    // compared.
    QCOMPARE(header.at(7).toDateTime().date(), QDate(1900, 10, 1));
    QCOMPARE(header.at(8).toInt(), 0);
    QCOMPARE(header.at(9).toInt(), 0);
    // The page starts again with two empty rows.
    QCOMPARE(window->BSetNum->value(), 2);
    // The three rows of the finished split are replaced by the two that the page starts with.
    QCOMPARE(pinak.recordCount(), 2);
    QVERIFY(window->BSetBasic->text().isEmpty());
}

void TestDoSetActions::splitRefused_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QString>("message");
    // 4 and 5 make 9, one record too few; the next row makes 11, one too many. Both directions
    // must be refused with the same message.
    QTest::newRow("4 and 5 of 10") << QList<int>{4, 5} << QStringList{u"Α"_s, u"Β"_s} << setOpsSumDiffers;
    QTest::newRow("4 and 7 of 10") << QList<int>{4, 7} << QStringList{u"Α"_s, u"Β"_s} << setOpsSumDiffers;
    // The sum is right, 4 and 6 make 10, so the check goes on to the descriptions. One made only
    // of blanks counts as missing.
    QTest::newRow("a subset without description") << QList<int>{4, 6} << QStringList{u"Α"_s, u"   "_s}
                                                  << setOpsNoDescr;
}

void TestDoSetActions::splitRefused()
{
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, descriptions);
    QFETCH(QString, message);
    QList<int> source;
    for (int rec = 401; rec <= 410; ++rec)
        source.append(rec);
    const TRecSet_InfoType set = addSet(9141, u"Επιμελητές Κρήτης"_s, source);
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    window->SelectPage(TVell_SetActionsF::SplitPage);
    window->TakeSet(TVell_SetActionsF::SplitSource, set);
    TOxalDataSet &pinak = *window->PinakT;
    pinak.first();
    for (int row = 0; row < counts.size(); ++row) {
        pinak.edit();
        pinak.fieldByName(u"Pi_RecNum"_s).setInteger(counts.at(row));
        pinak.fieldByName(u"Pi_Descr"_s).setString(descriptions.at(row));
        pinak.post();
        pinak.next();
    }
    // A step of 0 reads the generator without moving it. The same value after the refusal proves
    // that no number was drawn.
    const qint64 generator = cell(u"select gen_id(GEN_RST_ID, 0) from RDB$DATABASE"_s).toLongLong();
    window->DoSetL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(storedSets(), QList<int>{9141});
    QCOMPARE(members(9141).size(), 10);
    // Refused before any set ID was drawn.
    QCOMPARE(cell(u"select gen_id(GEN_RST_ID, 0) from RDB$DATABASE"_s).toLongLong(), generator);
    // Unlike a finished split, a refused one keeps the chosen source, so the user can correct the
    // rows and try again.
    QVERIFY(!window->BSetBasic->text().isEmpty());
}

void TestDoSetActions::subSetRowsFollowTheCount()
{
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    // Changing the number is enough to add or remove rows; no button has to be pressed.
    window->BSetNum->setValue(4);
    QCOMPARE(window->PinakT->recordCount(), 4);
    QList<int> ids;
    for (window->PinakT->first(); !window->PinakT->eof(); window->PinakT->next()) {
        ids.append(window->PinakT->fieldByName(u"Pi_ID"_s).asInteger());
        QCOMPARE(window->PinakT->fieldByName(u"Pi_RecNum"_s).asInteger(), 0);
    }
    // Rows that are not yet sets get negative IDs counting down from -1, which cannot be mistaken
    // for stored set IDs.
    QCOMPARE(ids, (QList<int>{-1, -2, -3, -4}));
    window->BSetNum->setValue(1);
    QCOMPARE(window->PinakT->recordCount(), 1);
    window->PinakT->first();
    // Rows are taken away from the end, so the first one, -1, is the one that stays.
    QCOMPARE(window->PinakT->fieldByName(u"Pi_ID"_s).asInteger(), -1);
}

void TestDoSetActions::addTypedIds_data()
{
    QTest::addColumn<bool>("newSet");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a new set") << true << u"12, 13"_s;
    // Line breaks separate IDs as commas do, and a comma left at the end adds no empty ID.
    QTest::newRow("blanks and line breaks") << true << u"12\n13 ,"_s;
    QTest::newRow("into the set, no description asked") << false << u"12,13"_s;
}

void TestDoSetActions::addTypedIds()
{
    QFETCH(bool, newSet);
    QFETCH(QString, typed);
    const TRecSet_InfoType set = addSet(9151, u"Επιμελητές Βόλου"_s, {1, 2, 3});
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    // Chosen before the page opens, since it decides whether the description panel shows there.
    window->NewSetPlusOn->setChecked(newSet);
    window->SelectPage(TVell_SetActionsF::PlusPage);
    window->TakeSet(TVell_SetActionsF::PlusTarget, set);
    // The caption of a set may be cut short on the button, so the tooltip must begin with the full
    // ID and description, closed by a carriage return.
    QVERIFY(window->PlusSetB->toolTip().startsWith(u"ID: 9151 Περιγραφή: Επιμελητές Βόλου\r"_s));
    window->PlusM->setPlainText(typed);
    if (newSet)
        window->NewDescr->insertPlainText(u"Επιμελητές Βόλου και Λαμίας"_s);
    QCOMPARE(window->NewMemoPanel->isVisible(), newSet);
    window->DoSetL->trigger();

    QCOMPARE(m_messages->count(), 1);
    QVERIFY2(m_messages->last().text.startsWith(u"Δημιουργήθηκε καί Καταγράφηκε"_s), qPrintable(m_messages->last().text));
    // init() removed the older sets of this kind, so apart from 9151 the result is the only one
    // and max() finds it.
    const int made = cell(u"select max(RST_ID) from T_RECSETS where RST_RECTYPE = ? and RST_ATTR = 1 and RST_ID <> 9151"_s,
                          {setOpsKind}).toInt();
    QVERIFY(made > 0);
    QList<int> got = members(made);
    std::sort(got.begin(), got.end());
    // The three members of the source come together with the two typed IDs.
    QCOMPARE(got, (QList<int>{1, 2, 3, 12, 13}));
    // Without the new set choice no description is asked for, and the result takes over the one of
    // the source.
    QCOMPARE(cell(u"select RST_DESCR from T_RECSETS where RST_ID = ?"_s, {made}).toString(),
             newSet ? u"Επιμελητές Βόλου και Λαμίας"_s : u"Επιμελητές Βόλου"_s);
    // In both modes the result has an ID of its own and 9151 keeps its three members.
    QCOMPARE(members(9151), (QList<int>{1, 2, 3}));
    // The page keeps what it was given.
    QCOMPARE(window->Plus_SetInfo.SetID, 9151);
    QCOMPARE(window->PlusM->toPlainText(), typed);
}

void TestDoSetActions::typedIdsNeverRunAsSql_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("a statement") << setOpsInjection << setOpsBadIds;
    // A range is refused as a whole and is not expanded to 12, 13, 14, 15.
    QTest::newRow("a range") << u"12-15"_s << setOpsBadIds;
    QTest::newRow("a select") << u"select SY_ID from T_SYNALL"_s << setOpsBadIds;
    // These are digits in Unicode, and QChar::isDigit() accepts them. The check has to allow only
    // 0 to 9, or they would reach the statement.
    QTest::newRow("digits of another script") << u"١٢"_s << setOpsBadIds;
    // Blanks and line breaks are allowed characters, so this text passes the character check and
    // needs its own message for having no ID at all.
    QTest::newRow("nothing") << u"  \n "_s << u"Δεν έχετε συμπληρώσει κανένα ID!"_s;
}

void TestDoSetActions::typedIdsNeverRunAsSql()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const TRecSet_InfoType set = addSet(9161, u"Επιμελητές Χανίων"_s, {1, 2});
    // Counts the sets of all kinds, because the typed delete statement names the whole table and
    // not just the tests' kind.
    const QVariant allSets = cell(u"select count(*) from T_RECSETS"_s);
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    window->SelectPage(TVell_SetActionsF::PlusPage);
    window->TakeSet(TVell_SetActionsF::PlusTarget, set);
    window->PlusM->setPlainText(typed);
    // No description was typed although a new set is the default choice. The single message is
    // still about the IDs, so they are checked first.
    window->DoSetL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(cell(u"select count(*) from T_RECSETS"_s), allSets);
    // The refused text stays in the field, where the user can correct it.
    QCOMPARE(window->PlusM->toPlainText(), typed);
}

void TestDoSetActions::serverRefusesABracketedStatement_data()
{
    // An empty list of expected records stands for a refusal in this table, not for a set without
    // members.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QList<int>>("expected");
    // The typed text between a line with "(" and a line with ")", the same form that the row with
    // valid IDs uses.
    QTest::newRow("the typed statement") << u"\n(\n"_s + setOpsInjection + u"\n)"_s << QList<int>{};
    QTest::newRow("a bracketed select") << u"(select SY_ID from T_SYNALL)"_s << QList<int>{};
    QTest::newRow("empty brackets") << u"()"_s << QList<int>{};
    // Commas, blanks and line breaks all separate, and 12 is given twice but must be stored once,
    // which leaves two records.
    QTest::newRow("typed IDs") << u"\n(\n12, 13\n12\n)"_s << QList<int>{12, 13};
}

void TestDoSetActions::serverRefusesABracketedStatement()
{
    QFETCH(QString, statement);
    QFETCH(QList<int>, expected);
    addSet(9171, u"Επιμελητές Ρόδου"_s, {1});
    const int allSets = cell(u"select count(*) from T_RECSETS"_s).toInt();
    int setId = 0;
    int recs = 0;
    // Calls the client's data module directly and so passes by the window's own check of the
    // characters. The server has to refuse by itself. The set ID and the number of records come
    // back through the last two arguments.
    m_desk->client.dm.RecSet_make(setOpsKind, 0, QString(), statement, setId, recs);
    if (expected.isEmpty()) {
        // A refusal is reported as set ID -1, and the number of stored sets must not have changed.
        QCOMPARE(setId, -1);
        QCOMPARE(cell(u"select count(*) from T_RECSETS"_s).toInt(), allSets);
    } else {
        QVERIFY(setId > 0);
        QCOMPARE(recs, int(expected.size()));
        // Compared without sorting, so the records must be stored in the order they were typed.
        QCOMPARE(members(setId), expected);
        QCOMPARE(cell(u"select RST_RECTYPE from T_RECSETS where RST_ID = ?"_s, {setId}).toInt(), setOpsKind);
    }
    // The set stored beforehand is still whole; the delete in the first row would have removed it
    // had it run.
    QCOMPARE(members(9171), QList<int>{1});
}

void TestDoSetActions::newSetChoiceIsKept()
{
    TVell_SetActionsF *window = openWindow();
    QVERIFY(window);
    window->NewSetPlusOn->setChecked(false);
    // Closes the window instead of discarding it as cleanup does, since the choice has to survive
    // an ordinary close. The old pointer is replaced right after.
    Test_CloseWindowOfKind(TVell_SetActionsF::WindowKind);
    window = openWindow();
    QVERIFY(window);
    // The default is checked, so an unchecked box in the new window can only come from the kept
    // choice.
    QVERIFY(!window->NewSetPlusOn->isChecked());
}

QTEST_MAIN(TestDoSetActions)
#include "tst_DoSetActions.moc"
