// The base of the case lists over a record set, on the offscreen platform
// against a real server of the test office: removing and keeping checked
// rows in the shown set or in a new one, the persons of the shown cases as
// new sets, the row-limit warning and the caption under alternative labels.
#include <Oxal_DateTime.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_BitBtn.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_TableImage.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_BaseAllYp.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Registry.h>
#include <Vell_SelectAltUserDef.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Window kind the list is created under in openList and found again by cleanup, so both have to
// use this same number.
constexpr int testListKind = 9166;
// ID of the one set that addSet builds anew for each test; sets created by the code under test get
// other IDs, which the tests read back from the server or from a recorded call.
constexpr int testSetID = 8601;

// The smallest case list: the active cases of DispSet, one row per case, or
// one per customer and opponent of each case.
class TTestCaseListF : public TVell_BaseAllYpF
{
public:
    static constexpr int WindowKind = testListKind;

    // Read while the SQL is built, so it has to be set before Display_A_Set runs; openList does
    // this.
    bool RowPerPerson = false;

    // Reads the active members of DispSet into GYQ and finishes with AfterListRead of the base.
    // DispSet.SetID and the row limit are taken at the moment of the call, so a changed limit or
    // set shows only after another call.
    void Display_A_Set() override
    {
        GYQ->close();
        // Both forms yield a column SY_ID, so the record has the same fields in either mode;
        // without persons it is a constant 0.
        const QString persons = RowPerPerson ? u", CRY_PERSON SY_ID"_s : u", 0 SY_ID"_s;
        const QString join = RowPerPerson ? u" join T_CROSSYP on CRY_YP=YP_ID and CRY_KIND in (1,2)"_s : QString();
        // The constant TEMP_SEL gives each row a check field that starts at 0. The order by YP_ID
        // matters to the tests: with one row per case, row n of the list is the n-th case of an
        // ascending list of IDs. The two-argument arg call fills %2 and %3 together, which leaves
        // %4 for the set ID.
        GYQ->setSQL(u"select first (%1) 0 TEMP_SEL, YP_ID, YP_CUST, YP_ANTI, YP_ARC1%2 from T_RECSET_DET "
                    "join T_YPOTHES on RSD_REC=YP_ID%3 where RSD_ATTR=1 and RSD_RECSET=%4 order by YP_ID"_s
                        .arg(Vell_ApplInfo->MaxRR.MaxCasesGen)
                        .arg(persons, join)
                        .arg(DispSet.SetID));
        GYQ->OxalOpen();
        // The columns are made from the fields of the opened query, so this comes after OxalOpen,
        // and only once: later calls reuse the columns with the newly read rows.
        if (!YpViewBuilt) {
            Create_cxView_Fields(YpView, &NoWantedFld, {}, true);
            YpViewBuilt = true;
        }
        AfterListRead();
    }
};

} // namespace

// All tests share one server and one desk, while the message recorder, the recorded calls and the
// list window are new for each test. A test typically builds a set with addSet, shows it with
// openList, marks rows with check, queues the answers to the coming messages and then triggers an
// action. The outcome is compared both in the window and in the tables on the server.
class TestBaseAllYp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void refusedWithoutAChoice_data();
    void refusedWithoutAChoice();
    void unflaggedSetChangesInPlace_data();
    void unflaggedSetChangesInPlace();
    void vanishedSetReportsTheFailedUpdate();
    void newSetDeclinedKeepsTheOldOne();
    void newSetTakenIsShown();
    void caseOnTwoRowsCountsOnceAsChecked();
    void personsWithoutExternalLawyers();
    void customersBecomeASetOfKindTwo();
    void rowLimitWarning_data();
    void rowLimitWarning();
    void captionFollowsTheLabelSet();
    void idWindows_data();
    void idWindows();
    void chosenSetWaitsForDisplay();

private:
    // A set of the test's cases, all active, with its header's attribute.
    void addSet(int id, const QList<int> &cases, int attr = 1);
    TTestCaseListF *openList(int setID, bool rowPerPerson = false);
    void check(TTestCaseListF &list, const QList<int> &rows);
    QList<int> activeMembers(int setID);
    QList<int> listedCases(TTestCaseListF &list);
    // Types the name into the input dialog of the new set's name and confirms.
    void answerNameDialog(const QString &name);

    // Declared before m_desk, which is built on it, so that it is destroyed after the desk.
    TTestOffice m_server;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // All case IDs of the server in ascending order, the same order the list shows them in.
    QList<int> m_cases;
    // The arguments of each recorded call of Vell_ShowCustListOfSet or Vell_ShowIDs, one entry per
    // call; the name of the route is not kept.
    QList<QVariantList> m_custLists;
    // Shared because the handler set up in answerNameDialog keeps its own reference and writes to
    // it after that method has returned.
    std::shared_ptr<QStringList> m_nameDialog = std::make_shared<QStringList>(); // caption, proposed name
};

void TestBaseAllYp::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_server);
    QVERIFY(m_desk->open(1200, 900));
    TVell_RecordsRoutes &records = m_desk->info.Registry->Routes.Records;
    // The recorder takes the place of the windows these two routes would open, so a test can look
    // at what was handed over.
    Tavrion_RecordRoutes({&records.Vell_ShowCustListOfSet, &records.Vell_ShowIDs},
                         [this](const QString &, const QVariantList &args) { m_custLists.append(args); });
    for (const QVariantList &row : m_server.query(u"select YP_ID from T_YPOTHES order by YP_ID"_s).rows)
        m_cases.append(row.at(0).toInt());
    // The tests take up to the first four cases and address them by index 0 to 3.
    QVERIFY(m_cases.size() >= 4);
}

void TestBaseAllYp::cleanupTestCase()
{
    m_desk.reset();
}

void TestBaseAllYp::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_custLists.clear();
    // Set back before each test because rowLimitWarning lowers it to 3 or 4 on the shared desk.
    m_desk->info.MaxRR.MaxCasesGen = 5000;
}

void TestBaseAllYp::cleanup()
{
    // The window goes first, so that the recorder is still there for a message raised while it is
    // being discarded.
    Test_DiscardWindowOfKind(testListKind);
    m_messages.reset();
}

// Replaces the set of this ID. Only the header is deleted here, yet the tests compare the members
// exactly, so they depend on the old detail rows going with it. The attribute goes to the header
// alone; the detail rows are written with attribute 1, which is what the list and activeMembers
// select.
void TestBaseAllYp::addSet(int id, const QList<int> &cases, int attr)
{
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {id});
    // Total and active count are both the number of cases, since no member starts out removed.
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Υποθέσεις δοκιμής', 34, ?, ?, ?, ?, ?)"_s,
                     {id, User_Info->User_id, User_Info->User_id, attr, cases.size(), cases.size()});
    for (int caseID : cases)
        m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, 34, 1)"_s,
                         {id, caseID});
}

// Creates the window and fills it in the order it needs: caption and form setup, then RowPerPerson
// and DispSet, then the display that reads them. Returns null when no window could be created, so
// callers test the result first. The window is not the caller's to delete; cleanup discards it by
// its kind.
TTestCaseListF *TestBaseAllYp::openList(int setID, bool rowPerPerson)
{
    auto *list = TOxalFormF::CreateSDI<TTestCaseListF>(testListKind, 0, false);
    if (!list)
        return nullptr;
    list->SetBasCaption(u"Υποθέσεις Set"_s);
    list->Init_Form_Common();
    list->RowPerPerson = rowPerPerson;
    list->DispSet.SetID = setID;
    list->DispSet.Descr = u"Υποθέσεις δοκιμής"_s;
    list->show();
    list->Display_A_Set();
    return list;
}

// Marks rows by their position in the list, counted from 0, and not by case ID. Every row is
// written, with 1 or 0, so an earlier choice is replaced: {0, 2} on four rows gives 1, 0, 1, 0.
// The cursor is left at the end of the data set.
void TestBaseAllYp::check(TTestCaseListF &list, const QList<int> &rows)
{
    list.TempSel_CreateColumn(list.YpView);
    TOxalDataSet &data = *list.GYQ;
    int row = 0;
    for (data.first(); !data.eof(); data.next(), ++row) {
        data.edit();
        data.fieldByName(u"TEMP_SEL"_s).setInteger(rows.contains(row) ? 1 : 0);
        data.post();
    }
}

// Asks the server and not the window, so it shows what was really stored. Members with attribute 0
// are left out, and the ascending order allows a direct comparison with a slice of m_cases. It
// serves sets of persons as well as sets of cases.
QList<int> TestBaseAllYp::activeMembers(int setID)
{
    QList<int> members;
    for (const QVariantList &row :
         m_server.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ? and RSD_ATTR = 1 order by RSD_REC"_s, {setID}).rows)
        members.append(row.at(0).toInt());
    return members;
}

// Reads the rows held by the window, in list order, and leaves the cursor at the end. With
// RowPerPerson a case would appear once per row.
QList<int> TestBaseAllYp::listedCases(TTestCaseListF &list)
{
    QList<int> cases;
    TOxalDataSet &data = *list.GYQ;
    for (data.first(); !data.eof(); data.next())
        cases.append(data.fieldByName(u"YP_ID"_s).asInteger());
    return cases;
}

void TestBaseAllYp::refusedWithoutAChoice_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("allChecked");
    QTest::addColumn<QString>("message");
    QTest::newRow("remove, none checked") << false << false << u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s;
    QTest::newRow("keep, none checked") << true << false << u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s;
    QTest::newRow("remove, all checked") << false << true << u"Δεν μπορείτε να αφαιρέσετε ΟΛΕΣ τις εγγραφές!"_s;
    QTest::newRow("keep, all checked") << true << true << u"Δεν έχει νόημα να κρατήσετε ΟΛΕΣ τις εγγραφές!"_s;
}

// No answer is queued, because a refusal has to be the only message: a count of 1 shows that no
// confirmation came before or after it. The set on the server must still have all three members.
void TestBaseAllYp::refusedWithoutAChoice()
{
    QFETCH(bool, keep);
    QFETCH(bool, allChecked);
    QFETCH(QString, message);
    const QList<int> cases = m_cases.mid(0, 3);
    addSet(testSetID, cases);
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    check(*list, allChecked ? QList<int>{0, 1, 2} : QList<int>{});
    (keep ? list->KeepOnlyNotedL : list->RemoveNotedL)->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(activeMembers(testSetID), cases);
}

// Both columns hold row positions. For removing, the remaining rows are those not checked, {0, 2}
// leaving {1, 3}; for keeping, they are the checked ones themselves.
void TestBaseAllYp::unflaggedSetChangesInPlace_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QList<int>>("checkedRows");
    QTest::addColumn<QList<int>>("remainingRows");
    QTest::newRow("remove two of four") << false << QList<int>{0, 2} << QList<int>{1, 3};
    QTest::newRow("keep one of four") << true << QList<int>{3} << QList<int>{3};
}

void TestBaseAllYp::unflaggedSetChangesInPlace()
{
    QFETCH(bool, keep);
    QFETCH(QList<int>, checkedRows);
    QFETCH(QList<int>, remainingRows);
    const QList<int> cases = m_cases.mid(0, 4);
    addSet(testSetID, cases, 0);
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    check(*list, checkedRows);
    m_messages->queueAnswer(2); // "&ΟΚ" of the confirmation
    (keep ? list->KeepOnlyNotedL : list->RemoveNotedL)->trigger();
    // Only the confirmation: a set of attribute 0 is not asked about.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"&ΟΚ"_s}));
    QList<int> remaining;
    for (int row : remainingRows)
        remaining.append(cases.at(row));
    QCOMPARE(activeMembers(testSetID), remaining);
    QCOMPARE(listedCases(*list), remaining);
    // The total stays 4 while only the active count falls, so the edit field reads 2/4 after
    // removing two and 1/4 after keeping one. SelectedSet has to follow DispSet, as the field
    // shows the same figures.
    QCOMPARE(list->DispSet.Recs, 4);
    QCOMPARE(list->DispSet.Recs_Act, int(remaining.size()));
    QCOMPARE(list->SelectedSet.Recs_Act, int(remaining.size()));
    QCOMPARE(list->SetEdit->text(), u"[%1] [# %2/4] Υποθέσεις δοκιμής "_s.arg(testSetID).arg(remaining.size()));
}

void TestBaseAllYp::vanishedSetReportsTheFailedUpdate()
{
    const QList<int> cases = m_cases.mid(0, 3);
    addSet(testSetID, cases);
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    // Another workstation deletes the set while the list shows it.
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {testSetID});
    check(*list, {1});
    // One answer is enough for two messages here: it goes to the confirmation, and the second
    // message is the error. Although the set was created with attribute 1, the question about the
    // same or a new set does not appear.
    m_messages->queueAnswer(2);
    list->RemoveNotedL->trigger();
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().text, u"Σφάλμα κατά την Ενημέρωση του Set!"_s);
    // After the failed update the rows in the window are left as they were, so the list does not
    // show a removal that was never stored.
    QCOMPARE(listedCases(*list), cases);
    QCOMPARE(list->DispSet.SetID, testSetID);
}

// Has to be called before the action is triggered, since the dialog is answered while the trigger
// is still running. Afterwards m_nameDialog holds the caption and then the proposed name, or the
// caption alone if the second input is not a TOxalEdit.
void TestBaseAllYp::answerNameDialog(const QString &name)
{
    m_nameDialog->clear();
    // The name and the pointer are captured by value because the handler runs after this method
    // has ended.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [shown = m_nameDialog, name](TSimpleInputForm *dialog) {
        shown->append(dialog->BasCaption().trimmed());
        if (auto *edit = qobject_cast<TOxalEdit *>(dialog->co[1].input)) {
            shown->append(edit->text());
            edit->setText(name);
        }
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
}

// The middle way out: the new set is created, but the window stays with the old one. Three
// messages come in a fixed order, confirmation, same or new set, show the new one, and the answers
// are queued in that order.
void TestBaseAllYp::newSetDeclinedKeepsTheOldOne()
{
    const QList<int> cases = m_cases.mid(0, 4);
    addSet(testSetID, cases);
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    check(*list, {1, 2});
    m_messages->queueAnswer(2); // OK
    // Answers count the buttons from 1, so 3 is the last of the three captions compared below.
    m_messages->queueAnswer(3); // "Νέο Set"
    m_messages->queueAnswer(1); // "Οχι"
    answerNameDialog(u"Χωρίς τις ελεγμένες"_s);
    list->RemoveNotedL->trigger();
    QCOMPARE(m_messages->count(), 3);
    QCOMPARE(m_messages->messages().at(1).buttons, (QStringList{u"^Ά&κυρο"_s, u"στό &Ίδιο"_s, u"Νέο Set"_s}));
    // The name proposed is the shown set's own.
    QCOMPARE(*m_nameDialog, (QStringList{u"Όνομα Νέου Set Εγγραφών"_s, u"Υποθέσεις δοκιμής"_s}));
    const auto created = m_server.query(u"select RST_ID, RST_NUMOFRECS, RST_NUMOFRECS_ACT from T_RECSETS "
                                        "where RST_DESCR = 'Χωρίς τις ελεγμένες'"_s).rows;
    QCOMPARE(created.size(), 1);
    const int newID = created.at(0).at(0).toInt();
    // Rows 1 and 2 of four were removed, so the new set has cases 0 and 3 active, 2 of 4; the
    // total still counts the removed ones.
    QVERIFY(m_messages->last().text.contains(u"μέ ID %1 και 2/4 εγγραφές"_s.arg(newID)));
    QCOMPARE(activeMembers(newID), (QList<int>{cases.at(0), cases.at(3)}));
    QCOMPARE(activeMembers(testSetID), cases);
    QCOMPARE(list->DispSet.SetID, testSetID);
    QCOMPARE(listedCases(*list), cases);
    // The set is looked up by its description with exactly one hit expected, so it must not stay
    // behind on the shared server.
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {newID});
}

// Takes the same path as the declined case up to the last question, where answer 2 switches the
// window to the new set. DispSet, the rows and the edit field then belong to the new set with 1 of
// 4 active, while the old set keeps all its members.
void TestBaseAllYp::newSetTakenIsShown()
{
    const QList<int> cases = m_cases.mid(0, 4);
    addSet(testSetID, cases);
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    check(*list, {0});
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(3);
    m_messages->queueAnswer(2); // "Ναι, Εμφάνισε το Νέο"
    answerNameDialog(u"Μόνο η πρώτη"_s);
    list->KeepOnlyNotedL->trigger();
    const auto created = m_server.query(u"select RST_ID from T_RECSETS where RST_DESCR = 'Μόνο η πρώτη'"_s).rows;
    QCOMPARE(created.size(), 1);
    const int newID = created.at(0).at(0).toInt();
    QCOMPARE(list->DispSet.SetID, newID);
    QCOMPARE(listedCases(*list), QList<int>{cases.at(0)});
    QCOMPARE(list->SetEdit->text(), u"[%1] [# 1/4] Μόνο η πρώτη "_s.arg(newID));
    QCOMPARE(activeMembers(testSetID), cases);
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {newID});
}

void TestBaseAllYp::caseOnTwoRowsCountsOnceAsChecked()
{
    // The first demo case has a customer and an opponent: two rows.
    const QList<int> cases = m_cases.mid(0, 2);
    addSet(testSetID, cases);
    TTestCaseListF *list = openList(testSetID, true);
    QVERIFY(list);
    QList<int> rowsOfFirst;
    int row = 0;
    for (list->GYQ->first(); !list->GYQ->eof(); list->GYQ->next(), ++row)
        if (list->GYQ->fieldByName(u"YP_ID"_s).asInteger() == cases.at(0))
            rowsOfFirst.append(row);
    // With fewer than two rows for the case, the counts below could not tell rows from cases.
    QVERIFY(rowsOfFirst.size() >= 2);
    check(*list, {rowsOfFirst.at(0)});
    list->RemoveNotedL->trigger(); // the confirmation is answered "Άκυρο"
    QCOMPARE(m_messages->count(), 1);
    // Both numbers count cases: one checked row of the first case makes 1, and the total is the 2
    // cases of the set, even though the first case alone fills at least two rows.
    QCOMPARE(m_messages->last().text,
             u"Θέλετε να αφαιρέσετε τις <b>1</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>2</b>)"_s);
    QCOMPARE(activeMembers(testSetID), cases);
}

void TestBaseAllYp::personsWithoutExternalLawyers()
{
    QList<int> withoutLawyer;
    for (const QVariantList &r : m_server.query(u"select YP_ID from T_YPOTHES where coalesce(YP_EDIK, 0) = 0"_s).rows)
        withoutLawyer.append(r.at(0).toInt());
    // An empty set would also find nobody, and the test would then say nothing about cases without
    // a lawyer.
    QVERIFY(!withoutLawyer.isEmpty());
    addSet(testSetID, withoutLawyer);
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    list->OnCasesMenu_GetOther(TVell_BaseAllYpF::ExtLawyers);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
    QCOMPARE(m_messages->last().buttons, QStringList{u"&ΟΚ"_s});
}

void TestBaseAllYp::customersBecomeASetOfKindTwo()
{
    const QList<int> cases = m_cases.mid(0, 3);
    addSet(testSetID, cases);
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    QAction *customers = nullptr;
    // The menu items are told apart by the person kind in their data, so the test does not depend
    // on their captions or order.
    for (QAction *item : list->PersonPopup->actions())
        if (item->data().toInt() == TVell_BaseAllYpF::AllCustomers)
            customers = item;
    QVERIFY(customers);
    customers->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_custLists.size(), 1);
    // The new set is not shown in this window but handed to the recorded route, whose first
    // argument is its ID.
    const int setID = m_custLists.at(0).at(0).toInt();
    QCOMPARE(m_server.query(u"select RST_RECTYPE from T_RECSETS where RST_ID = ?"_s, {setID}).rows.at(0).at(0).toInt(), 2);
    QList<int> expected;
    // The expected persons are worked out directly from the links: customers only, each once
    // however many of the three cases they share, in the order activeMembers returns.
    for (const QVariantList &r : m_server.query(u"select distinct CRY_PERSON from T_CROSSYP where CRY_KIND = 1 and "
                                                "CRY_PERSON > 0 and CRY_YP in (?, ?, ?) order by 1"_s,
                                                {cases.at(0), cases.at(1), cases.at(2)}).rows)
        expected.append(r.at(0).toInt());
    QVERIFY(!expected.isEmpty());
    QCOMPARE(activeMembers(setID), expected);
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {setID});
}

// The number is added to the set's 3 rows to give the limit: 0 makes it 3, which the list reaches,
// and 1 makes it 4, which it does not.
void TestBaseAllYp::rowLimitWarning_data()
{
    QTest::addColumn<int>("limitAboveRows");
    QTest::addColumn<bool>("warned");
    QTest::newRow("exactly the limit") << 0 << true;
    QTest::newRow("one row fewer") << 1 << false;
}

void TestBaseAllYp::rowLimitWarning()
{
    QFETCH(int, limitAboveRows);
    QFETCH(bool, warned);
    const QList<int> cases = m_cases.mid(0, 3);
    addSet(testSetID, cases);
    // Must precede openList, because the limit is written into the SQL when the set is displayed.
    m_desk->info.MaxRR.MaxCasesGen = 3 + limitAboveRows;
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    QCOMPARE(m_messages->count(), warned ? 1 : 0);
    if (warned) {
        QVERIFY(m_messages->last().text.startsWith(u"Ο αριθμός των επιστραφέντων εγγραφών (<b>3</b>) είναι ίσος"_s));
        QCOMPARE(m_messages->last().buttons, QStringList{u"&ΟΚ"_s});
    }
    // Reloading reads and warns again.
    m_messages->clear();
    list->DoReloadL->trigger();
    QCOMPARE(m_messages->count(), warned ? 1 : 0);
}

void TestBaseAllYp::captionFollowsTheLabelSet()
{
    addSet(testSetID, m_cases.mid(0, 2));
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    list->Prepare_Alt_UserDef_Descr_Caption();
    list->Update_Caption();
    QCOMPARE(list->Caption(), u" Υποθέσεις Set"_s);
    // The handler is set before the trigger that opens the picker. If no row has UDS_ID 1, nothing
    // is chosen there and the checks on the ID and caption below fail.
    TTestWindowDriver::answer<TSelect_AltUserDefF>(TSelect_AltUserDefF::WindowKind, [](TSelect_AltUserDefF *picker) {
        if (picker->AltM->locate(u"UDS_ID"_s, 1))
            picker->View1DblClick();
        return false;
    });
    list->SelectAltDescrSetL->trigger();
    QCOMPARE(list->Alt_UserDef_DescrSet_ID, 1);
    QCOMPARE(list->Caption(), u" Υποθέσεις Set  (Χρήση Εναλλ/κών Περιγραφών: 1-Περιγραφές εισπρακτικών υποθέσεων)"_s);
}

void TestBaseAllYp::idWindows_data()
{
    QTest::addColumn<bool>("checkedOnes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("checked") << true << u"IDs Υποθέσεων (Τσεκαρισμένα)"_s << QList<int>{1};
    QTest::newRow("unchecked") << false << u"IDs Υποθέσεων (Ατσεκάριστα)"_s << QList<int>{0, 2};
}

void TestBaseAllYp::idWindows()
{
    QFETCH(bool, checkedOnes);
    QFETCH(QString, caption);
    QFETCH(QList<int>, rows);
    const QList<int> cases = m_cases.mid(0, 3);
    addSet(testSetID, cases);
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    check(*list, {1});
    (checkedOnes ? list->GetNotedIDsL : list->GetUnNotedIDSL)->trigger();
    QCOMPARE(m_custLists.size(), 1);
    QCOMPARE(m_custLists.at(0).at(0).toString(), caption);
    QStringList shown;
    // What counts in a line is the text after the end of its comment, so each line has to hold
    // one. Empty parts are dropped, so a comma at the end of a line adds no ID.
    for (const QString &line : m_custLists.at(0).at(1).toStringList())
        shown.append(line.mid(line.indexOf(u"*/"_s) + 2).split(u',', Qt::SkipEmptyParts));
    QList<int> ids;
    for (const QString &id : shown)
        ids.append(id.trimmed().toInt());
    QList<int> expected;
    for (int row : rows)
        expected.append(cases.at(row));
    QCOMPARE(ids, expected);
}

void TestBaseAllYp::chosenSetWaitsForDisplay()
{
    addSet(testSetID, m_cases.mid(0, 2));
    TTestCaseListF *list = openList(testSetID);
    QVERIFY(list);
    QVariantList asked;
    // The saved-set picker belongs to the record-set subsystem: it answers
    // with the chosen set's header.
    TVell_Route<bool(const QString &, const QString &, TRecSet_InfoType &)> &picker =
        m_desk->info.Registry->Routes.Records.Vell_PickRecSet;
    // Notes what it was asked with before it overwrites the header, so the ID recorded is the one
    // that came in.
    picker.Fill([&asked](const QString &caption, const QString &kinds, TRecSet_InfoType &set) {
        asked = {caption, kinds, set.SetID};
        set.SetID = 512;
        set.Descr = u"Εκκρεμείς εισπράξεις"_s;
        set.Recs = 10;
        set.OwnerName = u"Γιώργος Αντωνίου"_s;
        set.SetKind = 34;
        set.Recs_Act = 7;
        set.When_Ins = Oxal_FromQDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
        return true;
    });
    list->DoSelectSetL->trigger();
    // The first handler refers to the local variable asked, while the route lives on with the
    // shared desk; it is therefore replaced before this test returns.
    picker.Fill([](const QString &, const QString &, TRecSet_InfoType &) { return false; });
    // The picker is given set ID 0, although the window is showing testSetID.
    QCOMPARE(asked, (QVariantList{u"(Υποθέσεις)"_s, u"34"_s, 0}));
    QCOMPARE(list->SelectedSet.SetID, 512);
    // The choice changes only SelectedSet. The rows still belong to the old DispSet, which is why
    // displaying is enabled and reloading is disabled until the chosen set is displayed.
    QCOMPARE(list->DispSet.SetID, testSetID);
    QCOMPARE(list->SetEdit->text(), u"[512] [# 7/10] Εκκρεμείς εισπράξεις "_s);
    QCOMPARE(list->SetEdit->toolTip(),
             u"ID: 512 Κάτοχος: Γιώργος Αντωνίου Δημ: 05.03.26 09:07\rΕγγραφές: 7/10\rΕκκρεμείς εισπράξεις"_s);
    QVERIFY(list->DisplayTheSetL->isEnabled());
    QVERIFY(!list->DoReloadL->isEnabled());
}

QTEST_MAIN(TestBaseAllYp)
#include "tst_BaseAllYp.moc"
