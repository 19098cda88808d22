// The lists of the persons of a record set on the offscreen platform against
// a real server of the test office: the row limit and the reuse of the
// window, pruning by check-marks in place and into a copy, saving a set, the
// cases of the shown persons, the IDs window and the protected close.
#include <Oxal_BitBtn.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_AllAnti.h>
#include <Vell_AllCust.h>
#include <Vell_AllLSP.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Registry.h>
#include <Vell_ShowID.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QApplication>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Most tests build their set under this one ID; addSet removes the old header first, so the tests
// do not depend on running order. rowLimitAndReuse also takes the next ID, 8602.
constexpr int personSetID = 8601;
// Must stay above the limit of 500 that rowLimitAndReuse sets and below the 5000 that init
// restores, so that the list is cut in that test alone.
constexpr int manyCustomers = 800;

// Gives null when no customer list is open, so the tests use it both to reach the window and to
// check that it has closed.
TVell_AllCustF *openCustList()
{
    return qobject_cast<TVell_AllCustF *>(Find_WindowForm(TVell_AllCustF::WindowKind, 0));
}

TVell_AllAntiF *openAntiList()
{
    return qobject_cast<TVell_AllAntiF *>(Find_WindowForm(TVell_AllAntiF::WindowKind, 0));
}

// Reads the rows the list holds, not those on the server, and leaves the data set's cursor past
// the last row.
QList<int> listedPersons(TVellBaseAllPersonsF &list)
{
    QList<int> persons;
    TOxalDataSet &data = *list.GYQ;
    for (data.first(); !data.eof(); data.next())
        persons.append(data.fieldByName(u"SY_ID"_s).asInteger());
    // The order of the rows in the list is not under test; sorting lets the result be compared
    // with personsOfKind and activeMembers, which order by ID.
    std::sort(persons.begin(), persons.end());
    return persons;
}

// Checks the rows whose person is one of `persons`.
void checkPersons(TVellBaseAllPersonsF &list, const QList<int> &persons)
{
    // The loop writes TEMP_SEL, so the check-mark column is asked for before the first row is
    // edited.
    list.TempSel_CreateColumn(list.View1);
    TOxalDataSet &data = *list.GYQ;
    for (data.first(); !data.eof(); data.next()) {
        data.edit();
        // Rows outside `persons` get 0, so earlier marks are cleared as well, and an empty list
        // unchecks the whole set.
        data.fieldByName(u"TEMP_SEL"_s).setInteger(persons.contains(data.fieldByName(u"SY_ID"_s).asInteger()) ? 1 : 0);
        data.post();
    }
}

} // namespace

// The server and the desk live for the whole run, while the message recorder and the recorded case
// lists start afresh for each test. Rows written to the database stay there for the tests that
// follow.
class TestAllPersons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rowLimitAndReuse();
    void chooserBeforeAnySet();
    void chooserReusedForASetOffersToSaveIt();
    void refusals_data();
    void refusals();
    void unsavedResultChangesInPlace_data();
    void unsavedResultChangesInPlace();
    void newSetDeclinedKeepsTheShownOne();
    void newSetTakenIsShown();
    void newSetNameIsQuotedAsTyped();
    void savingKeepsTheHeadersCounts();
    void relatedCasesStatement_data();
    void relatedCasesStatement();
    void relatedCasesOpenTheCaseList();
    void otherPersonsOfferNoCases();
    void hooksGetTheShownSet();
    void idsWindowKeepsTheFirstList();
    void protectedClose_data();
    void protectedClose();
    void escapeClosesTheOpenMenuBeforeTheList();

private:
    // A negative `recs` or `recsAct` stands for the number of members; other values let the header
    // disagree with the detail rows.
    void addSet(int id, int kind, const QList<int> &members, int attr, int recs = -1, int recsAct = -1);
    QList<int> activeMembers(int setID);
    QList<int> personsOfKind(int kind);
    void answerInputDialog(const QList<QVariant> &values);

    // Declared before the desk that is built on it, so it is also destroyed after it.
    TTestOffice m_server;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // The arguments of the calls to the case list route, one entry for each call.
    QList<QVariantList> m_caseLists;
};

void TestAllPersons::initTestCase()
{
    // When a check fails here, Qt Test skips the test functions, so none of them runs without a
    // server.
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_server);
    QVERIFY(m_desk->open(1200, 900));
    m_desk->info.Appl_Level = 600;
    // The route is filled with a recorder in place of a real window: a request to show cases
    // leaves its arguments in m_caseLists, where relatedCasesOpenTheCaseList looks for the set ID.
    m_desk->info.Registry->Routes.Records.Vell_ShowCaseListOfSet.FillWithRecorder(
        [this](const QString &, const QVariantList &args) { m_caseLists.append(args); });
    // Enough customers for a set beyond the row limit.
    m_server.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                     "insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SNAME) values "
                     "(gen_id(GEN_SY_ID, 1), 1, '+', 'Παπαδόπουλος', 'Γεώργιος ' || :i, 'ΠΑΠΑΔΟΠΟΥΛΟΣ'); "
                     "i = i + 1; end end"_s.arg(manyCustomers));
    // The tests take their members from the front of these lists; with fewer persons, mid() would
    // quietly return shorter sets and the expected counts would no longer hold.
    QVERIFY(personsOfKind(1).size() >= manyCustomers);
    QVERIFY(personsOfKind(2).size() >= 2);
}

void TestAllPersons::cleanupTestCase()
{
    // The desk works on m_server, so it is taken down here while the server still exists.
    m_desk.reset();
}

void TestAllPersons::init()
{
    Init_GlWindArray();
    // A new recorder starts with no messages, which lets the tests compare count() with exact
    // numbers.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_caseLists.clear();
    // The limits live in the shared desk and rowLimitAndReuse lowers the one for customers to 500,
    // so they are put back before each test.
    m_desk->info.MaxRR.MaxCustGen = 5000;
    m_desk->info.MaxRR.MaxAntiGen = 5000;
}

void TestAllPersons::cleanup()
{
    // Runs even when a failed check has left a test early. A window left open would be found and
    // reused by the next test, which would then see the wrong state in JustCreated and in the
    // panel.
    for (const int kind : {TVell_AllCustF::WindowKind, TVell_AllAntiF::WindowKind, TVell_AllLspF::WindowKind,
                           TShowIDF::WindowKind})
        Test_DiscardWindowOfKind(kind);
    // Released after the windows, so that it is still in place while they are discarded.
    m_messages.reset();
}

// `kind` is the record type of the set, not the SY_KIND of its persons: the tests pass 2 for sets
// made from personsOfKind(1) and 3 for those from personsOfKind(2). `attr` 0 marks a result not
// yet saved, 1 a saved set.
void TestAllPersons::addSet(int id, int kind, const QList<int> &members, int attr, int recs, int recsAct)
{
    // Frees the ID for the new header. Only the header is deleted here; the tests count on the old
    // detail rows going with it, since activeMembers would otherwise return them too.
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {id});
    // With three members and the default counts the header says 3 and 3; with 10 and 8 passed in,
    // it says 10 and 8 although three detail rows follow.
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Πελάτες Αθηνών', ?, ?, ?, ?, ?, ?)"_s,
                     {id, kind, User_Info->User_id, User_Info->User_id, attr, recs < 0 ? members.size() : recs,
                      recsAct < 0 ? members.size() : recsAct});
    // Each member is stored with RSD_ATTR 1, the value by which activeMembers picks the rows that
    // still belong to the set.
    for (int person : members)
        m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, ?, 1)"_s,
                         {id, person, kind});
}

// Asks the server and not the list, so it shows what a command really stored. Ordered by ID, to
// match the member lists taken from personsOfKind.
QList<int> TestAllPersons::activeMembers(int setID)
{
    QList<int> members;
    for (const QVariantList &row : m_server.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ? and "
                                                  "RSD_ATTR = 1 order by RSD_REC"_s,
                                                  {setID})
                                       .rows)
        members.append(row.at(0).toInt());
    return members;
}

// The order by ID makes repeated calls agree: mid(0, 3) names the same three persons wherever a
// test asks for them.
QList<int> TestAllPersons::personsOfKind(int kind)
{
    QList<int> persons;
    for (const QVariantList &row :
         m_server.query(u"select SY_ID from T_SYNALL where SY_KIND = ? order by SY_ID"_s, {kind}).rows)
        persons.append(row.at(0).toInt());
    return persons;
}

// Answers the next input dialog: row r gets values[r - 1], then OK.
void TestAllPersons::answerInputDialog(const QList<QVariant> &values)
{
    // Must be called before the action that opens the dialog, because that action does not return
    // until the dialog is answered. `values` is captured by copy, as the answer is given after
    // this method has returned.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [values](TSimpleInputForm *dialog) {
        // The dialog's rows count from 1 and the list from 0. The kind of input widget decides how
        // the value is entered: {0, true, true} fills a number in row 1 and ticks the boxes in
        // rows 2 and 3.
        for (int row = 1; row <= values.size(); ++row) {
            QWidget *input = dialog->co[row].input;
            if (auto *edit = qobject_cast<TOxalEdit *>(input))
                edit->setText(values.at(row - 1).toString());
            else if (auto *box = qobject_cast<TOxalHTMLCheckBox *>(input))
                box->SetChecked(values.at(row - 1).toBool());
            else if (auto *number = qobject_cast<TOxalNumEdit *>(input))
                number->SetValue(values.at(row - 1).toInt());
        }
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
}

void TestAllPersons::rowLimitAndReuse()
{
    // 800 members against a limit of 500: the list must stop at 500 rows and say so in a single
    // message.
    addSet(personSetID, 2, personsOfKind(1).mid(0, manyCustomers), 0);
    m_desk->info.MaxRR.MaxCustGen = 500;
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    QVERIFY(list->JustCreated);
    QCOMPARE(list->GYQ->recordCount(), 500);
    QCOMPARE(list->Rec_Ret, 500);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, TVellBaseAllPersonsF::RowLimitText(500));
    QVERIFY(m_messages->last().text.contains(u"(<b>500</b>)"_s));
    // The panel for choosing a set belongs to a list opened with -1; here the set was given, so it
    // stays hidden.
    QVERIFY(!list->SetPanel->isVisible());
    QCOMPARE(list->Caption().trimmed(), u"Κατάλογος Πελατών (Set)"_s);
    // The user's choices stay when the list is asked for another set.
    QVERIFY(list->View1->columnCount() > 2);
    // The name of the field is kept, as the column is looked up again by name after the second set
    // has been loaded.
    const QString hiddenField = list->View1->column(1)->fieldName;
    list->View1->column(1)->visible = false;
    list->View1->columnsChanged();
    // trigger() flips the action, so the check that follows also proves that it was on when the
    // list opened.
    list->ShowSumL->trigger();
    QVERIFY(!list->ShowSumL->isChecked());
    const QList<int> few = personsOfKind(1).mid(0, 3);
    addSet(personSetID + 1, 2, few, 0);
    // Drops the row limit message, so that the count of 0 further down speaks for the second set
    // alone; three rows are well within the limit.
    m_messages->clear();
    Vell_ShowCustListOfSet(personSetID + 1);
    // The same pointer with JustCreated now false shows that the open window was reused, not
    // replaced by a new one.
    QCOMPARE(openCustList(), list);
    QVERIFY(!list->JustCreated);
    QCOMPARE(listedPersons(*list), few);
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(!list->ShowSumL->isChecked());
    QVERIFY(!list->View1->columnByFieldName(hiddenField)->visible);
}

void TestAllPersons::chooserBeforeAnySet()
{
    // -1 opens the list without a set: the panel for choosing one is visible, the query stays
    // closed and saving is disabled.
    Vell_ShowAntiListOfSet(-1);
    TVell_AllAntiF *list = openAntiList();
    QVERIFY(list);
    QVERIFY(list->SetPanel->isVisible());
    QVERIFY(!list->GYQ->isActive());
    QVERIFY(!list->DoSaveSetL->isEnabled());
    // Called directly, so that it runs whether or not its action is enabled; without a chosen set
    // it must give a message and leave the query closed.
    list->DisplayTheSetLExecute();
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει ακόμη Set!"_s);
    QVERIFY(!list->GYQ->isActive());
    const QList<int> opponents = personsOfKind(2).mid(0, 2);
    addSet(personSetID, 3, opponents, 1);
    // The choice is written straight into SelectedSet, with both counts, and the action is enabled
    // by hand, so the test needs no window for choosing. The click must then carry these values
    // over to the Disp_ fields.
    list->SelectedSet.SetID = personSetID;
    list->SelectedSet.Recs = 2;
    list->SelectedSet.Recs_Act = 2;
    list->DisplayTheSetL->setEnabled(true);
    QTest::mouseClick(list->DispSetB, Qt::LeftButton);
    QCOMPARE(list->Disp_SetID, personSetID);
    QCOMPARE(list->Disp_Recs_Act, 2);
    QCOMPARE(listedPersons(*list), opponents);
    QVERIFY(list->DoSaveSetL->isEnabled());
}

// A list first opened to choose a set, then asked to show one, offers to
// save that set on its tool bar.
void TestAllPersons::chooserReusedForASetOffersToSaveIt()
{
    Vell_ShowCustListOfSet(-1);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    // Hidden while no set is shown. The reused window has to bring the action back, although it
    // was set up without one.
    QVERIFY(!list->DoSaveSetL->isVisible());
    addSet(personSetID, 2, personsOfKind(1).mid(0, 2), 0);
    Vell_ShowCustListOfSet(personSetID);
    QCOMPARE(openCustList(), list);
    QVERIFY(!list->JustCreated);
    QCOMPARE(listedPersons(*list), personsOfKind(1).mid(0, 2));
    QVERIFY(list->DoSaveSetL->isVisible());
    QVERIFY(list->DoSaveSetL->isEnabled());
    // Queued before the trigger, which blocks in the modal box. The timer fires inside the box's
    // own event loop, types the new name and presses button 1, and that lets trigger() return.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<TOxalAlertF *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->Memo()->setPlainText(u"Δύο πελάτες"_s);
        QTest::mouseClick(box->Button(1), Qt::LeftButton);
    });
    list->DoSaveSetL->trigger();
    QCOMPARE(m_server.query(u"select RST_DESCR from T_RECSETS where RST_ID = ?"_s, {personSetID}).rows.at(0).at(0),
             QVariant(u"Δύο πελάτες"_s));
}

void TestAllPersons::refusals_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("allChecked");
    QTest::addColumn<QString>("message");
    QTest::newRow("remove, none checked") << false << false << u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s;
    QTest::newRow("keep, none checked") << true << false << u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s;
    // With all rows checked, removing would leave an empty set and keeping would change nothing,
    // so the two commands refuse with different texts. With none checked they share one text.
    QTest::newRow("remove, all checked") << false << true << u"Δεν μπορείτε να αφαιρέσετε ΟΛΕΣ τις εγγραφές!"_s;
    QTest::newRow("keep, all checked") << true << true << u"Δεν έχει νόημα να κρατήσετε ΟΛΕΣ τις εγγραφές!"_s;
}

void TestAllPersons::refusals()
{
    QFETCH(bool, keep);
    QFETCH(bool, allChecked);
    QFETCH(QString, message);
    const QList<int> members = personsOfKind(1).mid(0, 3);
    addSet(personSetID, 2, members, 0);
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    checkPersons(*list, allChecked ? members : QList<int>{});
    (keep ? list->KeepOnlyNotedL : list->RemoveNotedL)->trigger();
    // No answer was queued: the refusal has to come as a single message, before the question that
    // confirms the count.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    // The server must still hold the three members after a refusal.
    QCOMPARE(activeMembers(personSetID), members);
}

void TestAllPersons::unsavedResultChangesInPlace_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("remove") << false;
    QTest::newRow("keep") << true;
}

void TestAllPersons::unsavedResultChangesInPlace()
{
    QFETCH(bool, keep);
    const QList<int> members = personsOfKind(1).mid(0, 4);
    // The 0 at the end marks an unsaved result, which is changed directly. The tests of a new set
    // pass 1 and are asked two questions more.
    addSet(personSetID, 2, members, 0);
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    // Of the members 0 to 3, numbers 1 and 3 are checked: removing leaves 0 and 2, keeping leaves
    // 1 and 3. Both ways leave two, so the test compares the IDs and not just the count.
    const QList<int> checked = {members.at(1), members.at(3)};
    checkPersons(*list, checked);
    // Queued before the trigger, since the question is asked and answered while the command runs.
    // Buttons count from 1.
    m_messages->queueAnswer(2); // "&ΟΚ"
    (keep ? list->KeepOnlyNotedL : list->RemoveNotedL)->trigger();
    // Only the question of the count: an unsaved result is not offered a copy.
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"<b>2</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>4</b>)"_s));
    const QList<int> remaining = keep ? checked : QList<int>{members.at(0), members.at(2)};
    // The stored members and the rows on screen are compared separately; the set keeps its ID, as
    // no copy was made.
    QCOMPARE(activeMembers(personSetID), remaining);
    QCOMPARE(listedPersons(*list), remaining);
    QCOMPARE(list->Disp_SetID, personSetID);
}

void TestAllPersons::newSetDeclinedKeepsTheShownOne()
{
    const QList<int> members = personsOfKind(1).mid(0, 4);
    // Stored as a saved set, so the command also asks whether to change this set or to make a new
    // one.
    addSet(personSetID, 2, members, 1);
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    checkPersons(*list, {members.at(0), members.at(1)});
    // The answers are used up in the order they are queued: confirm the count, ask for a new set,
    // decline to show it.
    m_messages->queueAnswer(2); // "&ΟΚ"
    m_messages->queueAnswer(3); // "Νέο Set"
    m_messages->queueAnswer(1); // "Οχι"
    // The name is typed between the second and the third message, since the third already quotes
    // it.
    answerInputDialog({u"Πελάτες χωρίς τους ελεγμένους"_s});
    list->RemoveNotedL->trigger();
    QCOMPARE(m_messages->count(), 3);
    // The third button is the one that the queued answer 3 presses, so this check also guards the
    // order the test relies on.
    QCOMPARE(m_messages->messages().at(1).buttons, (QStringList{u"^Ά&κυρο"_s, u"στό &Ίδιο"_s, u"Νέο Set"_s}));
    // The copy gets its ID while the command runs, so it is found by its name. No other test may
    // use the same name, or the size would not be 1.
    const auto created = m_server.query(u"select RST_ID from T_RECSETS where RST_DESCR = ?"_s,
                                        {u"Πελάτες χωρίς τους ελεγμένους"_s}).rows;
    QCOMPARE(created.size(), 1);
    const int copyID = created.at(0).at(0).toInt();
    // Two members remain of the four in the source set, hence 2/4.
    QVERIFY(m_messages->last().text.contains(u"μέ ID %1 και 2/4 εγγραφές"_s.arg(copyID)));
    QCOMPARE(activeMembers(copyID), (QList<int>{members.at(2), members.at(3)}));
    // The shown set is left as it was.
    QCOMPARE(activeMembers(personSetID), members);
    QCOMPARE(list->Disp_SetID, personSetID);
    QCOMPARE(listedPersons(*list), members);
}

void TestAllPersons::newSetTakenIsShown()
{
    const QList<int> members = personsOfKind(1).mid(0, 4);
    addSet(personSetID, 2, members, 1);
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    checkPersons(*list, {members.at(2)});
    m_messages->queueAnswer(2); // "&ΟΚ"
    m_messages->queueAnswer(3); // "Νέο Set"
    m_messages->queueAnswer(2); // "Ναι, Εμφάνισε το Νέο"
    answerInputDialog({u"Μόνο ένας πελάτης"_s});
    list->KeepOnlyNotedL->trigger();
    // Answer 2 to the last question moves the list to the copy, so the ID shown must differ from
    // the source set's.
    QVERIFY(list->Disp_SetID != personSetID);
    QCOMPARE(list->SelectedSet.SetID, list->Disp_SetID);
    QCOMPARE(listedPersons(*list), QList<int>{members.at(2)});
    // One member kept of four gives "1/4"; the blank at the end belongs to the expected text.
    QCOMPARE(list->SetEdit->text(), u"[%1] [# 1/4] Μόνο ένας πελάτης "_s.arg(list->Disp_SetID));
    // The source set keeps its four members even though the list has moved on to the copy.
    QCOMPARE(activeMembers(personSetID), members);
}

// The name the user gives the new set is quoted as typed in the question
// that follows.
void TestAllPersons::newSetNameIsQuotedAsTyped()
{
    const QList<int> members = personsOfKind(1).mid(0, 3);
    addSet(personSetID, 2, members, 1);
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    checkPersons(*list, {members.at(1)});
    m_messages->queueAnswer(2); // "&ΟΚ"
    m_messages->queueAnswer(3); // "Νέο Set"
    m_messages->queueAnswer(1); // "Οχι"
    answerInputDialog({u"Πελάτες <Α> & <Β>"_s});
    list->KeepOnlyNotedL->trigger();
    // The message is shown as HTML, so the typed < > and & must arrive escaped; unescaped, <Α>
    // would be taken for a tag and vanish from the name.
    QVERIFY(m_messages->last().text.startsWith(u"Δημιουργήθηκε το Set<br>«Πελάτες &lt;Α&gt; &amp; &lt;Β&gt;»<br>"_s));
    QCOMPARE(list->Disp_SetID, personSetID);
}

void TestAllPersons::savingKeepsTheHeadersCounts()
{
    // The header counts ten members, eight of them active; the list never read them.
    addSet(personSetID, 2, personsOfKind(1).mid(0, 3), 0, 10, 8);
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    // Opened with a set ID alone, the list holds 0 here. Writing this value back on saving would
    // wipe the header's counts.
    QCOMPARE(list->Disp_Recs, 0);
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<TOxalAlertF *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->Memo()->setPlainText(u"Πελάτες για ενημέρωση"_s);
        QTest::mouseClick(box->Button(1), Qt::LeftButton);
    });
    list->DoSaveSetL->trigger();
    const auto row = m_server.query(u"select RST_DESCR, RST_ATTR, RST_NUMOFRECS, RST_NUMOFRECS_ACT from T_RECSETS "
                                    "where RST_ID = ?"_s,
                                    {personSetID})
                         .rows.at(0);
    QCOMPARE(row.at(0).toString(), u"Πελάτες για ενημέρωση"_s);
    // Saving turns the attribute from 0 into 1, while the counts stay 10 and 8 and become neither
    // 0 nor 3.
    QCOMPARE(row.at(1).toInt(), 1);
    QCOMPARE(row.at(2).toInt(), 10);
    QCOMPARE(row.at(3).toInt(), 8);
    QVERIFY(m_messages->last().text.startsWith(
        u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>8</b>!"_s.arg(personSetID)));
}

void TestAllPersons::relatedCasesStatement_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("mainPerson");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("inactive");
    QTest::addColumn<QStringList>("tail");
    // Asking for both statuses gives the same statement as asking for neither: no status condition
    // is added, and a main person of 0 adds none either.
    QTest::newRow("both statuses, any customer") << 2 << 0 << true << true << QStringList{};
    QTest::newRow("neither status") << 1 << 0 << false << false << QStringList{};
    // Tag 1 puts the main person into YP_CUST, while tag 4 below puts it into YP_Anti.
    QTest::newRow("main customer") << 1 << 44 << false << false << QStringList{u" and (YP_CUST=44)"_s};
    QTest::newRow("main opponent, active") << 4 << 7 << true << false
                                           << QStringList{u" and (YP_Anti=7)"_s, u" and (YP_STATUS=1910)"_s};
    // A negative main person is treated like 0 and adds no condition.
    QTest::newRow("inactive") << 3 << -5 << false << true << QStringList{u" and (YP_STATUS=1980)"_s};
}

void TestAllPersons::relatedCasesStatement()
{
    QFETCH(int, tag);
    QFETCH(int, mainPerson);
    QFETCH(bool, active);
    QFETCH(bool, inactive);
    QFETCH(QStringList, tail);
    // 12 is the set and 2 the CRY_KIND. With tag 4, main person 7 and active alone, the list holds
    // the joined select, then the YP_Anti condition, then the one for status 1910.
    const QStringList sql = TVellBaseAllPersonsF::RelatedCasesSQL(tag, 12, 2, mainPerson, active, inactive);
    QVERIFY(sql.first().startsWith(u"select distinct CRY_YP from  t_recset_det join T_CROSSYP on RSD_REC=CRY_PERSON "
                                   "join T_YPOTHES on YP_ID=CRY_YP where (RSD_RECSET=12) and (RSD_ATTR=1) and "
                                   "(CRY_KIND=2)"_s));
    // Tags 1 and 3 limit the search to persons marked as main in the case; tags 2 and 4 do not.
    QCOMPARE(sql.first().contains(u"(CRY_MAIN='+')"_s), tag == 1 || tag == 3);
    // The conditions follow as separate entries, so comparing the whole rest also proves that
    // nothing else was added.
    QCOMPARE(sql.mid(1), tail);
}

void TestAllPersons::relatedCasesOpenTheCaseList()
{
    // All opponents go into the set, so the expected cases can be read from T_CROSSYP without
    // joining the set.
    const QList<int> opponents = personsOfKind(2);
    addSet(personSetID, 3, opponents, 0);
    Vell_ShowAntiListOfSet(personSetID);
    TVell_AllAntiF *list = openAntiList();
    QVERIFY(list);
    // No main person and both statuses ticked, so that neither narrows the search. The values are
    // then found in G_CustID, G_Act and G_InAct.
    answerInputDialog({0, true, true});
    // Calls the handler directly and so skips the menu, which escapeClosesTheOpenMenuBeforeTheList
    // opens with the mouse.
    list->OnOtherPopup(TVellBaseAllPersonsF::OpponentCases);
    QCOMPARE(list->G_CustID, 0);
    QCOMPARE(list->G_Act, 1);
    QCOMPARE(list->G_InAct, 1);
    QCOMPARE(m_caseLists.size(), 1);
    // The first recorded argument is the ID of the set of cases just made; value(0) gives 0 when
    // it is absent, which the next check catches.
    const int caseSet = m_caseLists.at(0).value(0).toInt();
    QVERIFY(caseSet > 0);
    QList<int> expected;
    for (const QVariantList &row : m_server.query(u"select distinct CRY_YP from T_CROSSYP where CRY_KIND = 2 and "
                                                  "CRY_YP > 0 order by CRY_YP"_s)
                                       .rows)
        expected.append(row.at(0).toInt());
    // Without this, a database with no such cases would let the comparison pass with two empty
    // lists.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(activeMembers(caseSet), expected);
    // The set of cases gets its own record type, 34, not the 3 of the opponents' set it was made
    // from.
    QCOMPARE(m_server.query(u"select RST_RECTYPE from T_RECSETS where RST_ID = ?"_s, {caseSet}).rows.at(0).at(0).toInt(),
             34);
}

void TestAllPersons::otherPersonsOfferNoCases()
{
    addSet(personSetID, 9, {}, 0);
    // The last argument picks which list is opened and is also the number under which
    // Find_WindowForm finds it; the other lists are looked up with 0.
    Vell_ShowLspListOfSet(personSetID, 1024);
    auto *list = qobject_cast<TVell_AllLspF *>(Find_WindowForm(TVell_AllLspF::WindowKind, 1024));
    QVERIFY(list);
    QCOMPARE(list->Caption().trimmed(), u"Επαφές"_s);
    QCOMPARE(list->LogFldName, u"EPAF"_s);
    QVERIFY(!list->FindRelRecsL->isEnabled());
    // The list's LogFldName serves as the alias of the person table in the statement.
    QVERIFY(TVell_AllLspF::LspListSQL(u"EPAF"_s, 5, 0, {}).contains(u"from T_SYNALL EPAF"_s));
    // The action is disabled, so the handler is called directly to show that it asks for no case
    // list on this kind of list either.
    list->OnOtherPopup(TVellBaseAllPersonsF::CustomerCases);
    QCOMPARE(m_caseLists.size(), 0);
    // For the value 2 no list may open at all.
    Vell_ShowLspListOfSet(personSetID, 2);
    QVERIFY(!Find_WindowForm(TVell_AllLspF::WindowKind, 2));
}

void TestAllPersons::hooksGetTheShownSet()
{
    QList<std::pair<QString, QVariantList>> calls;
    TVell_Routes &routes = m_desk->info.Registry->Routes;
    const std::initializer_list<TVell_RouteSlot *> hooks = {&routes.Documents.Vell_ShowPrExPersons,
                                                            &routes.Communication.Vell_ShowMassEmail,
                                                            &routes.Communication.Vell_ShowPersonsToOutlook};
    // The recorder writes into the local `calls`, which is why the routes must be cleared before
    // this test returns.
    Tavrion_RecordRoutes(hooks, [&calls](const QString &name, const QVariantList &args) { calls.append({name, args}); });
    // A failed QCOMPARE returns at once, so the clearing is left to a scope guard; a route still
    // filled would write into a list that no longer exists.
    const auto forget = qScopeGuard([&] {
        for (TVell_RouteSlot *hook : hooks)
            hook->Clear();
    });
    addSet(personSetID, 3, personsOfKind(2).mid(0, 2), 0);
    Vell_ShowAntiListOfSet(personSetID);
    TVell_AllAntiF *list = openAntiList();
    QVERIFY(list);
    // The rights depend on the user of the test office, so the states of the actions are compared
    // with the rights and not with fixed values.
    const bool mayPrint = Perm_Allowed(TVellBaseAllPersonsF::PrintRight);
    QCOMPARE(list->PrintL->isEnabled(), mayPrint);
    QCOMPARE(list->SendToOutLookL->isEnabled(), mayPrint);
    QCOMPARE(list->DoExportViewL->isEnabled(), Perm_Allowed(TVellBaseAllPersonsF::ExportRight));
    // trigger() does nothing on a disabled action. Enabling these two by hand lets the routes be
    // tested whatever rights the user has.
    list->PrintL->setEnabled(true);
    list->SendToOutLookL->setEnabled(true);
    list->PrintL->trigger();
    list->SendSameEmailL->trigger();
    list->SendToOutLookL->trigger();
    QCOMPARE(calls.size(), 3);
    // The calls are compared by position, in the order of the triggers. Printing passes the set as
    // its second argument after a 2, and the two others pass it second as well.
    QCOMPARE(calls.at(0).second, (QVariantList{2, personSetID}));
    // The cast makes the expected pointer a TOxalFormF one, like the recorded one; with multiple
    // inheritance the address of a base may differ from that of the list.
    QCOMPARE(calls.at(1).second.value(0), Vell_RecordedPointer(static_cast<TOxalFormF *>(list)));
    QCOMPARE(calls.at(1).second.value(1).toInt(), personSetID);
    QCOMPARE(calls.at(2).second.value(1).toInt(), personSetID);
}

void TestAllPersons::idsWindowKeepsTheFirstList()
{
    Vell_ShowIDs(u"IDs Πελάτες (Τσεκαρισμένα)"_s, {u"/* 00001 */ 11,12"_s});
    auto *window = qobject_cast<TShowIDF *>(Find_WindowForm(TShowIDF::WindowKind, 0));
    QVERIFY(window);
    // While the window is open, a second call must change neither its text nor its title.
    Vell_ShowIDs(u"IDs Πελάτες (Ατσεκάριστα)"_s, {u"/* 00001 */ 13"_s});
    QCOMPARE(Find_WindowForm(TShowIDF::WindowKind, 0), window);
    QCOMPARE(window->Memo1->toPlainText(), u"/* 00001 */ 11,12"_s);
    QCOMPARE(window->Caption().trimmed(), u"IDs Πελάτες (Τσεκαρισμένα)"_s);
    // The list's checked IDs reach the window through the records' route.
    window->CloseWindow();
    // The old window has to be gone before the second half, or it would be found again with its
    // first text. Closing may need the event loop, hence the wait.
    QTRY_VERIFY(!Find_WindowForm(TShowIDF::WindowKind, 0));
    // The list reaches the window through this route, so it is filled with the real function here.
    m_desk->info.Registry->Routes.Records.Vell_ShowIDs.Fill(&Vell_ShowIDs);
    const QList<int> members = personsOfKind(1).mid(0, 3);
    addSet(personSetID, 2, members, 0);
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    checkPersons(*list, {members.at(1)});
    list->GetNotedIDsL->trigger();
    window = qobject_cast<TShowIDF *>(Find_WindowForm(TShowIDF::WindowKind, 0));
    QVERIFY(window);
    QCOMPARE(list->NotedSH.size(), 1);
    // One checked person gives one text that ends in the person's ID. The blank in front keeps 15
    // from matching the end of 115.
    QVERIFY(list->NotedSH.at(0).endsWith(u' ' + QString::number(members.at(1))));
    QCOMPARE(window->Memo1->toPlainText(), list->NotedSH.at(0));
    QCOMPARE(window->Caption().trimmed(), u"IDs Πελάτες (Τσεκαρισμένα)"_s);
}

void TestAllPersons::protectedClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("yes") << 1 << true;
    QTest::newRow("cancel") << 2 << false;
}

void TestAllPersons::protectedClose()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    addSet(personSetID, 2, personsOfKind(1).mid(0, 2), 0);
    Vell_ShowCustListOfSet(personSetID);
    TVell_AllCustF *list = openCustList();
    QVERIFY(list);
    // Switches the protection on; the same trigger further down switches it off again.
    list->LockWindL->trigger();
    m_messages->queueAnswer(answer);
    list->CloseWindow();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Θέλετε όντως να κλείσει ο Κατάλογος;"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"&Ναί"_s, u"^Ά&κυρο"_s}));
    if (closed) {
        // The window may go only once the event loop has run, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(!openCustList());
        return;
    }
    QVERIFY(openCustList());
    // With the protection off the list must close without a question; no second answer is queued
    // for it.
    list->LockWindL->trigger();
    list->CloseWindow();
    QTRY_VERIFY(!openCustList());
}

// Escape pressed in the menu that a tool bar button of the list opens (the
// related records' menu) closes the menu alone; the next one closes the list.
void TestAllPersons::escapeClosesTheOpenMenuBeforeTheList()
{
    addSet(personSetID, 3, personsOfKind(2), 0);
    Vell_ShowAntiListOfSet(personSetID);
    TVell_AllAntiF *list = openAntiList();
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list, 60000));
    QVERIFY(list->FindRelRecsL->isEnabled());
    QWidget *button = list->ToolBar->widgetForAction(list->FindRelRecsL);
    QVERIFY(button);
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 60000);
    bool menuShown = false;
    QTimer poll;
    // An open menu may hold up the mouse click in its own event loop, so Escape has to come from a
    // timer that runs inside that loop. Polling copes with a menu that appears late, and stopping
    // the timer first sends the key just once.
    connect(&poll, &QTimer::timeout, this, [&poll, &menuShown] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            menuShown = true;
            poll.stop();
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    poll.start(20);
    QTest::mouseClick(button, Qt::LeftButton);
    // Both flag and timer are locals captured by reference, so the test waits here for the menu to
    // have been seen and then closed.
    QTRY_VERIFY_WITH_TIMEOUT(menuShown, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 60000);
    // The first Escape must have reached the menu alone: the same list is still open.
    QCOMPARE(openAntiList(), list);
    // The offscreen platform leaves no window active once the menu went.
    list->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list->window(), 60000));
    // A click into the table gives the list a focus widget, which the second Escape needs as its
    // target.
    QTest::mouseClick(list->View1->table()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), 60000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!openAntiList(), 60000);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAllPersons)
#include "tst_AllPersons.moc"
