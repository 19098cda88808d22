// The case list of a record set on the offscreen platform against a real
// server of the test office: the chooser, the row limit, removed members and
// vanished cases, saving the set, the layout kept between openings, the
// protected close and the right of the mass change.
#include <Oxal_Menus.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditRepository.h>
#include <Oxal_GridHeader.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_AllYp.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Lookups.h>
#include <Vell_MainLooks.h>
#include <Vell_Registry.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The tests share this set ID, and the chooser test also takes the next one, 8402. Reuse works
// because addSet removes the old header before it writes the new one.
constexpr int caseListSetID = 8401;
// A number that no case is expected to have. Its member row finds no case, so the list shows it as
// a row with a null YP_ID.
constexpr int goneCaseID = 987654;

// Gives null when no case list is open, so the tests use it both to reach the window and to wait
// until it has gone.
TVell_AllYpF *openCaseList()
{
    return qobject_cast<TVell_AllYpF *>(Find_WindowForm(TVell_AllYpF::WindowKind, 0));
}

// Answers the next message box with a text area: types the text, then
// presses the button of that number.
void answerMemoBox(const QString &text, int button)
{
    // Call this before the action that opens the box. The modal box keeps the caller waiting in
    // its own event loop, and the zero-delay timer fires inside that loop. Text and button are
    // captured by value because the lambda runs after this function has returned.
    QTimer::singleShot(0, [text, button] {
        auto *box = qobject_cast<TOxalAlertF *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->Memo()->setPlainText(text);
        // Callers count buttons from 1 and Button() counts from 0, so button 2 is Button(1).
        QTest::mouseClick(box->Button(button - 1), Qt::LeftButton);
    });
}

} // namespace

// One server and one desk serve the whole run, while messages, recorded cards and the window are
// renewed for each test. Rows written to the server stay there between tests, so a test writes its
// own set first instead of relying on what another one left.
class TestAllYp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void chooserBeforeAnySet();
    void rowLimit_data();
    void rowLimit();
    void removedAndVanishedMembers();
    void checkMarksShowAsCheckBoxes();
    void statementFollowsTheRowLimit();
    void saving_data();
    void saving();
    void layoutComesBack();
    void protectedClose_data();
    void protectedClose();
    void massAmendNeedsTheRight();
    void codeColumnsShowTheirNames_data();
    void codeColumnsShowTheirNames();

private:
    // Writes a set straight into the tables, with one active detail row per member. The attr value
    // goes to RST_ATTR; the default 0 is the state that saving() expects to become 1.
    void addSet(int id, const QList<int> &members, int attr = 0);
    // Returns the case numbers in ascending order, with 0 for a row whose case has vanished. It
    // moves the list's cursor to the end, so position it again before working on a row.
    QList<int> listedCases(TVell_AllYpF &list);
    // Changes the right on the server and reloads the user, so call it before opening the window
    // that is to be checked.
    void grantMassAmend(bool granted);

    // Declared before the desk, which is built on a reference to it. Members are destroyed in
    // reverse order, so the server outlives the desk.
    TTestOffice m_server;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Case numbers of the demo office in ascending order, filled once. Tests cut slices from it by
    // position.
    QList<int> m_cases;
    // One entry for each request to open a case card, holding the case number. No real card window
    // opens in these tests.
    QList<QVariantList> m_cards;
};

void TestAllYp::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_server);
    QVERIFY(m_desk->open(1200, 900));
    // The product's editors and styles, as the program's main window has them.
    Vell_FillMainLooks(*m_desk->main);
    // Takes the place of the card window in the registry: a request to show a case only leaves its
    // number in m_cards, where the Enter key test counts it.
    m_desk->info.Registry->Routes.Cases.Vell_ShowCaseCard.Fill([this](int caseID) { m_cards.append(QVariantList{caseID}); });
    // The ascending order matters, because slices of m_cases are compared directly with the sorted
    // result of listedCases.
    for (const QVariantList &row : m_server.query(u"select YP_ID from T_YPOTHES order by YP_ID"_s).rows)
        m_cases.append(row.at(0).toInt());
    // The chooser test puts the fourth case in its second set; with fewer cases that slice would
    // be empty and the comparison would prove nothing.
    QVERIFY(m_cases.size() >= 4);
}

void TestAllYp::cleanupTestCase()
{
    // Releases the desk while the server it refers to still exists.
    m_desk.reset();
}

void TestAllYp::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_cards.clear();
    // The desk's info is shared by the whole run and rowLimit changes this value. Setting it again
    // here keeps a limit of 0 or 500 from reaching the next test.
    m_desk->info.MaxRR.MaxCasesGen = 5000;
    m_desk->info.RecSets_WithDeptCateg = false;
}

void TestAllYp::cleanup()
{
    // Qt Test calls cleanup after a failed check too, so a window left open by a test that stopped
    // early does not meet the next one.
    Test_DiscardWindowOfKind(TVell_AllYpF::WindowKind);
    m_messages.reset();
}

void TestAllYp::addSet(int id, const QList<int> &members, int attr)
{
    // Only the header is deleted here. Tests that reuse an ID count on the old detail rows going
    // with it, since they compare the exact members afterwards.
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {id});
    // Record type 34 is the kind of cases. Both counts are written as the full number of members,
    // including numbers that belong to no case.
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Αναζήτηση υποθέσεων', 34, ?, ?, ?, ?, ?)"_s,
                     {id, User_Info->User_id, User_Info->User_id, attr, members.size(), members.size()});
    // RSD_ATTR 1 marks an active member, which is what the list's statement filters on.
    for (int caseID : members)
        m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, 34, 1)"_s,
                         {id, caseID});
}

QList<int> TestAllYp::listedCases(TVell_AllYpF &list)
{
    QList<int> cases;
    TOxalDataSet &data = *list.GYQ;
    // The walk ends at eof and nothing restores the row that was current before.
    for (data.first(); !data.eof(); data.next()) {
        const TOxalField &field = data.fieldByName(u"YP_ID"_s);
        // A vanished case has a null key. It is turned into 0, which sorts before every real
        // number, so an expected list starts with 0 for it.
        cases.append(field.isNull() ? 0 : field.asInteger());
    }
    // The order of rows in the list is not under test here, only which cases it holds.
    std::sort(cases.begin(), cases.end());
    return cases;
}

void TestAllYp::grantMassAmend(bool granted)
{
    // The right hangs on the role and not on the user, so the role is looked up first. The current
    // user must exist on the server, or there is no row 0 to read.
    const int role =
        m_server.query(u"select USR_ROLE from T_USERS where USR_ID = ?"_s, {User_Info->User_id}).rows.at(0).at(0).toInt();
    // Takes the right from every role. After this there is either no row for it or just the one
    // added below, however often the function is called.
    m_server.execute(u"delete from T_ROLE_SELECTIONS where RSE_SEL_ID = 100007"_s);
    if (granted) {
        // Makes sure the selection itself exists before a role row refers to it. Matching on
        // SEL_ID means a second grant updates that row instead of adding another.
        m_server.execute(u"update or insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100007, 'Μαζικές Μεταβολές') "
                         "matching (SEL_ID)"_s);
        // Only the query flag is 1. The insert, update and delete flags stay 0, so the mass change
        // must show on the query right alone.
        m_server.execute(u"insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, "
                         "RSE_I_UPDATE, RSE_I_DELETE) values (gen_id(GEN_RSE_ID, 1), ?, 100007, 1, 0, 0, 0)"_s,
                         {role});
    }
    // The statements above change only the server. The running client needs this reload before a
    // newly opened window can follow the new right.
    Vell_ReLoad_CurrUser(*m_desk->globals, m_desk->client.dm, m_desk->client.user, false, false);
}

void TestAllYp::chooserBeforeAnySet()
{
    addSet(caseListSetID, m_cases.mid(0, 3));
    // With -1 the window opens without a set: the panel for choosing one is visible and the
    // dataset stays closed.
    Vell_ShowCaseListOfSet(-1);
    TVell_AllYpF *list = openCaseList();
    QVERIFY(list);
    QVERIFY(list->JustCreated);
    QVERIFY(list->SetPanel->isVisible());
    QCOMPARE(list->Caption().trimmed(), u"Κατάλογος Υποθέσεων (Set)"_s);
    QVERIFY(!list->GYQ->isActive());
    QVERIFY(!list->DoSaveSetL->isVisible());
    QVERIFY(!list->DoSaveSetL->isEnabled());
    QVERIFY(!list->DisplayTheSetL->isEnabled());
    // Called as a method because the action is disabled here, and a disabled QAction ignores
    // trigger(). This reaches the check inside the method, which must answer with a message and
    // open nothing.
    list->DisplayTheSetLExecute();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει ακόμη Set!"_s);
    QCOMPARE(m_messages->last().buttons, QStringList{Oxal_MsgCancelCaption()});
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY(!list->GYQ->isActive());
    // The set chosen in the panel shows on "Εμφάνιση".
    list->SelectedSet.SetID = caseListSetID;
    list->SelectedSet.Descr = u"Αναζήτηση υποθέσεων"_s;
    list->DisplayTheSetL->setEnabled(true);
    QTest::mouseClick(list->DispSetB, Qt::LeftButton);
    QCOMPARE(list->DispSet.SetID, caseListSetID);
    QCOMPARE(listedCases(*list), m_cases.mid(0, 3));
    QVERIFY(list->DoSaveSetL->isEnabled());
    // Opening again with a set replaces the shown one in the same window.
    addSet(caseListSetID + 1, m_cases.mid(3, 1));
    Vell_ShowCaseListOfSet(caseListSetID + 1);
    // The same pointer proves that the open window was reused. The second set holds only the
    // fourth case, so a list still showing the first set could not pass the comparison below.
    QCOMPARE(openCaseList(), list);
    QVERIFY(!list->JustCreated);
    QVERIFY(!list->SetPanel->isVisible());
    QCOMPARE(listedCases(*list), m_cases.mid(3, 1));
}

void TestAllYp::rowLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("warned");
    // The set has 520 members and the limit is 500, so 500 rows arrive with one warning.
    QTest::newRow("500 of 520") << 500 << 500 << true;
    // A limit of 0 means no limit: all 520 rows arrive and no message appears.
    QTest::newRow("no limit") << 0 << 520 << false;
}

void TestAllYp::rowLimit()
{
    QFETCH(int, limit);
    QFETCH(int, rows);
    QFETCH(bool, warned);
    // Members beyond the demo office's cases stand for cases deleted since.
    QList<int> members = m_cases;
    // Fills the set up to 520 members. With 4 real cases it adds 516 numbers, 500000 to 500515.
    // Members without a case still count, because the list keeps a row for them.
    for (int id = 500000; members.size() < 520; ++id)
        members.append(id);
    addSet(caseListSetID, members);
    // Has to be set before the list opens, since the limit goes into the statement that loads it.
    m_desk->info.MaxRR.MaxCasesGen = limit;
    Vell_ShowCaseListOfSet(caseListSetID);
    TVell_AllYpF *list = openCaseList();
    QVERIFY(list);
    QCOMPARE(list->GYQ->recordCount(), rows);
    QCOMPARE(m_messages->count(), warned ? 1 : 0);
    // The number is fixed in the text because the only data row that warns uses a limit of 500.
    if (warned)
        QVERIFY(m_messages->last().text.contains(u"(<b>500</b>)"_s));
}

// The query carries the rows' check marks; they show as check boxes while
// marking is on, never as a column of bare zeros.
void TestAllYp::checkMarksShowAsCheckBoxes()
{
    addSet(caseListSetID, m_cases.mid(0, 3));
    Vell_ShowCaseListOfSet(caseListSetID);
    TVell_AllYpF *list = openCaseList();
    QVERIFY(list);
    // Collects the editor name of each visible TEMP_SEL column. An empty result means the column
    // is hidden, and "none" means it is visible without an editor, the state that would show bare
    // zeros.
    const auto checkColumns = [list] {
        QStringList editors;
        for (int i = 0; i < list->YpView->columnCount(); ++i) {
            const TOxalGridColumn *column = list->YpView->column(i);
            if (column->visible && column->fieldName.compare(u"TEMP_SEL"_s, Qt::CaseInsensitive) == 0)
                editors << (column->repositoryItem ? column->repositoryItem->name() : u"none"_s);
        }
        return editors;
    };
    QCOMPARE(checkColumns(), QStringList());
    // The action is a toggle: the first trigger shows the column with its check box editor, the
    // second hides it again.
    list->DisplaySelectBoxL->trigger();
    QCOMPARE(checkColumns(), QStringList{u"TempSelectionEd"_s});
    list->DisplaySelectBoxL->trigger();
    QCOMPARE(checkColumns(), QStringList());
}

void TestAllYp::removedAndVanishedMembers()
{
    addSet(caseListSetID, {m_cases.at(0), m_cases.at(1), m_cases.at(2), goneCaseID});
    // The member is switched off and not deleted. Its row stays in the table with RSD_ATTR 0, and
    // the list has to leave it out.
    m_server.execute(u"update T_RECSET_DET set RSD_ATTR = 0 where RSD_RECSET = ? and RSD_REC = ?"_s,
                     {caseListSetID, m_cases.at(1)});
    Vell_ShowCaseListOfSet(caseListSetID);
    TVell_AllYpF *list = openCaseList();
    QVERIFY(list);
    // Of four members one is switched off and one has no case, which leaves three rows: 0 for the
    // vanished case and the first and third cases.
    QCOMPARE(listedCases(*list), (QList<int>{0, m_cases.at(0), m_cases.at(2)}));
    // Enter on the vanished case's row opens nothing, on a case its card.
    for (list->GYQ->first(); !list->GYQ->eof() && !list->GYQ->fieldByName(u"YP_ID"_s).isNull(); list->GYQ->next()) {
    }
    // Reaching eof would mean that the vanished case has no row, and the key presses below would
    // then test nothing.
    QVERIFY(!list->GYQ->eof());
    list->YpView->table()->setFocus();
    QTest::keyClick(list->YpView->table(), Qt::Key_Return);
    // The menu action is a second way to the same card, so it must refuse the vanished case just
    // as Enter does.
    list->MasterL->trigger();
    QCOMPARE(m_cards.size(), 0);
    // Moves to a real case, which shows that the silence before came from the row and not from a
    // dead key.
    QVERIFY(list->GYQ->locate(u"YP_ID"_s, m_cases.at(2)));
    QTest::keyClick(list->YpView->table(), Qt::Key_Return);
    QCOMPARE(m_cards.size(), 1);
    QCOMPARE(m_cards.at(0).value(0).toInt(), m_cases.at(2));
    // The case's persons, handlers and fields come along.
    QVERIFY(list->GYQ->findField(u"CUST_NAME"_s));
    QVERIFY(list->GYQ->findField(u"CURRENT_CCC_USER"_s));
    QVERIFY(list->GYQ->findField(u"YP_RESTUSERS"_s));
}

void TestAllYp::statementFollowsTheRowLimit()
{
    // The statement is built by a static function, so no window or set is needed. The limit stands
    // in its first line and the set filter in its last.
    const QStringList limited = TVell_AllYpF::CaseListSQL(77, 500);
    QCOMPARE(limited.first(), u"select first (500)"_s);
    QCOMPARE(limited.last(), u"where RSD_ATTR=1 and RSD_RECSET=77"_s);
    // A limit of 0 drops the "first (n)" clause altogether; Firebird would take "first (0)" as a
    // request for no rows.
    QCOMPARE(TVell_AllYpF::CaseListSQL(77, 0).first(), u"select "_s);
}

void TestAllYp::saving_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("descr");
    QTest::addColumn<int>("attr");
    // Button 2 stores the typed text and raises RST_ATTR from 0 to 1.
    QTest::newRow("saved") << 2 << u"Εκκρεμείς αγωγές 2026"_s << 1;
    // Button 1 must leave the description and the attribute exactly as addSet wrote them, although
    // a new text was typed.
    QTest::newRow("cancelled") << 1 << u"Αναζήτηση υποθέσεων"_s << 0;
}

void TestAllYp::saving()
{
    QFETCH(int, button);
    QFETCH(QString, descr);
    QFETCH(int, attr);
    addSet(caseListSetID, m_cases.mid(0, 3));
    Vell_ShowCaseListOfSet(caseListSetID);
    TVell_AllYpF *list = openCaseList();
    QVERIFY(list);
    answerMemoBox(u"Εκκρεμείς αγωγές 2026"_s, button);
    list->DoSaveSetL->trigger();
    // Read from the server, not from the window, so only what was really stored counts.
    const auto row = m_server.query(u"select RST_DESCR, RST_ATTR from T_RECSETS where RST_ID = ?"_s, {caseListSetID}).rows;
    QCOMPARE(row.at(0).at(0).toString(), descr);
    QCOMPARE(row.at(0).at(1).toInt(), attr);
    // The box with the text area is not among the recorded messages, so a cancelled save leaves
    // the count at 0.
    QCOMPARE(m_messages->count(), button == 2 ? 1 : 0);
    if (button == 2)
        QVERIFY(m_messages->last().text.startsWith(
            u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>3</b>!"_s.arg(caseListSetID)));
}

void TestAllYp::layoutComesBack()
{
    addSet(caseListSetID, m_cases.mid(0, 3));
    Vell_ShowCaseListOfSet(caseListSetID);
    TVell_AllYpF *list = openCaseList();
    QVERIFY(list);
    QVERIFY(list->ShowSumL->isChecked());
    QVERIFY(list->YpView->columnCount() > 3);
    // Columns are remembered by field name, because the grid of the reopened window is a new one
    // and is searched by name.
    const QString hiddenField = list->YpView->column(2)->fieldName;
    const QString shownField = list->YpView->column(3)->fieldName;
    list->YpView->column(2)->visible = false;
    // The visible flag is a plain member, so the view has to be told about the change.
    list->YpView->columnsChanged();
    list->ShowSumL->trigger();
    QVERIFY(!list->ShowSumL->isChecked());
    // Closes the way a user does, since what this path stores is what the next opening must bring
    // back.
    list->CloseWindow();
    // Closing may finish only in a later turn of the event loop. The old pointer is not used after
    // this line.
    QTRY_VERIFY(!openCaseList());
    Vell_ShowCaseListOfSet(caseListSetID);
    list = openCaseList();
    QVERIFY(list);
    QVERIFY(!list->ShowSumL->isChecked());
    QVERIFY(list->YpView->columnByFieldName(hiddenField));
    QVERIFY(!list->YpView->columnByFieldName(hiddenField)->visible);
    QVERIFY(list->YpView->columnByFieldName(shownField)->visible);
    QVERIFY(QFile::exists(m_desk->info.FilesInfo->Private_Path + u"CasesList_Grid.dat"_s));
}

void TestAllYp::protectedClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("yes") << 1 << true;
    QTest::newRow("cancel") << 2 << false;
}

void TestAllYp::protectedClose()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    addSet(caseListSetID, m_cases.mid(0, 2));
    Vell_ShowCaseListOfSet(caseListSetID);
    TVell_AllYpF *list = openCaseList();
    QVERIFY(list);
    list->LockWindL->trigger();
    // The answer must be waiting before CloseWindow() asks its question. Answers count from 1, so
    // 1 is yes and 2 is cancel, the button that Esc stands for as well.
    m_messages->queueAnswer(answer);
    list->CloseWindow();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Θέλετε όντως να κλείσει ο Κατάλογος Υποθέσεων;"_s);
    QCOMPARE(m_messages->last().escButton, 2);
    if (closed)
        QTRY_VERIFY(!openCaseList());
    else
        QVERIFY(openCaseList());
    if (!closed) {
        // Triggering the action again lifts the protection. No answer is queued this time, so the
        // window has to close without one.
        list->LockWindL->trigger();
        list->CloseWindow();
        QTRY_VERIFY(!openCaseList());
    }
}

void TestAllYp::massAmendNeedsTheRight()
{
    addSet(caseListSetID, m_cases.mid(0, 2));
    // Starts without the right and then grants it, so the second pass also proves that the reload
    // in grantMassAmend reaches the window.
    for (const bool granted : {false, true}) {
        grantMassAmend(granted);
        Vell_ShowCaseListOfSet(caseListSetID);
        TVell_AllYpF *list = openCaseList();
        QVERIFY(list);
        QCOMPARE(list->MassAmendL->isVisible(), granted);
        QCOMPARE(list->MassAmendL->isEnabled(), granted);
        // The next pass needs a newly created window; with this one still open, the call would
        // only put the set into it again.
        Test_DiscardWindowOfKind(TVell_AllYpF::WindowKind);
    }
    grantMassAmend(false);
}

// The columns that hold the key of a help table or of another record: the
// list shows, exports and sorts the name that the case card shows, never
// the number.
void TestAllYp::codeColumnsShowTheirNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    QTest::newRow("customer's capacity") << u"YP_CUSTST"_s << u"Ιδιότητα Πελάτη"_s;
    QTest::newRow("handler") << u"YP_USER"_s << u"Χειριστής"_s;
    QTest::newRow("court") << u"YP_DIKAST"_s << u"Δικαστήριο"_s;
    QTest::newRow("status") << u"YP_STATUS"_s << u"Κατάσταση"_s;
    QTest::newRow("category") << u"YP_CATEG"_s << u"Κατηγορία"_s;
}

void TestAllYp::codeColumnsShowTheirNames()
{
    QFETCH(QString, field);
    QFETCH(QString, caption);
    // The expected name comes from the same help table lookups the client offers, so the test
    // holds no fixed names of the demo data.
    const QHash<QString, std::function<QString(int)>> names = {
        {u"YP_CUSTST"_s, [](int id) { return Get_VC_Descr(id); }},
        {u"YP_USER"_s, [](int id) { return Get_UserName(id); }},
        {u"YP_DIKAST"_s, [](int id) { return Get_MPL_Descr(id); }},
        {u"YP_STATUS"_s, [](int id) { return Get_VC_Descr(id); }},
        {u"YP_CATEG"_s, [](int id) { return Get_VC_Descr(id); }},
    };
    addSet(caseListSetID, m_cases);
    Vell_ShowCaseListOfSet(caseListSetID);
    TVell_AllYpF *list = openCaseList();
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->YpView->rowCount(), m_cases.size(), 60000);
    int column = -1;
    for (int i = 0; i < list->YpView->columnCount(); ++i)
        if (list->YpView->column(i)->fieldName == field)
            column = i;
    QVERIFY(column >= 0);
    QCOMPARE(list->YpView->column(column)->caption, caption);
    QStringList shown;
    int named = 0;
    for (int row = 0; row < list->YpView->rowCount(); ++row) {
        // value() is the stored key and displayText() is what the user sees. The test compares the
        // second with the lookup of the first.
        const int id = list->YpView->value(row, column).toInt();
        const QString text = list->YpView->displayText(row, column);
        if (id)
            QCOMPARE(text, names.value(field)(id));
        else
            QVERIFY2(text != u"0"_s, "an empty choice shows as a code");
        // Counts the rows that have both a key and a name. Without this count a column of blanks
        // would pass the loop.
        named += id && !text.isEmpty() ? 1 : 0;
        shown << text;
    }
    QVERIFY2(named > 0, "no case of the demo office has this field set");

    // The field name is part of the file name, so the data rows do not write over each other's
    // export.
    const QString file = m_desk->dir.filePath(u"cases-%1.txt"_s.arg(field));
    list->Export_CxGrid(list->YpGr, 5, file, true, true, nullptr);
    QFile exported(file);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(exported.readAll());
    for (const QString &text : std::as_const(shown))
        QVERIFY2(written.contains(text), qPrintable(text));

    // A click on the heading sorts by the names.
    auto *header = list->YpGr->findChild<TOxalGridHeader *>();
    QVERIFY(header);
    // Header sections and view columns are numbered separately. The position of the column in
    // sectionColumns() is the section to click.
    const int section = list->YpView->sectionColumns().indexOf(column);
    QVERIFY(section >= 0);
    // Aims at the middle of the heading, away from the edges where a press would resize the
    // column. A section at 200 with a width of 80 is clicked at 240.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() / 2));
    QStringList sorted;
    // Uses the client's own text comparison. The plain QString order goes by character codes and
    // would judge accented Greek names differently.
    const auto byName = [](const QString &a, const QString &b) { return Uni_CompareText(a, b) < 0; };
    // The lambda runs again on every try, so it clears the list and reads all rows anew until the
    // order is right or a minute has passed.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            sorted.clear();
            for (int row = 0; row < list->YpView->rowCount(); ++row)
                sorted << list->YpView->displayText(row, column);
            // Either direction is accepted, and equal names next to each other do not break the
            // order.
            return std::is_sorted(sorted.cbegin(), sorted.cend(), byName)
                || std::is_sorted(sorted.crbegin(), sorted.crend(), byName);
        }(),
        60000);
}

QTEST_MAIN(TestAllYp)
#include "tst_AllYp.moc"
