// The saved-set list and picker on the offscreen platform against a real
// server of the test office, logged in as the demo user: which sets it
// offers under its filters, the hand-over of the chosen set, deleting one or
// the checked sets with and without the delete right, restoring and purging
// removed members, and the change of owner.
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_DInput.h>
#include <Oxal_Edit.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TableImage.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_RecSetForm.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_SelectRecSet.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Sets the tests lay out themselves, of kind 7 (bailiffs), which the demo
// office keeps none of.
constexpr int testKind = 7;

} // namespace

// Most tests lay out their own sets with addSet, open the list with openList and trigger the
// window's actions; they then compare three places: the rows shown, the window's data set and the
// server's tables. Message boxes are answered by the recorder and other windows by a driver or a
// timer, and both must be prepared before the action that opens them. The server, client and main
// window are shared, while sets of kind 7 and the window's settings are cleared before each test.
class TestSelectRecSet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void searchResultIsOfferedOnlyOnceSaved();
    void demoOfficeSetsAreListed();
    void theEmptyDateShowsEmpty();
    void descriptionFilter_data();
    void descriptionFilter();
    void publicSetPassesTheOwnerFilters_data();
    void publicSetPassesTheOwnerFilters();
    void departmentRestrictionRemovesAll_data();
    void departmentRestrictionRemovesAll();
    void pickerHandsOverTheChosenSet();
    void deleteChecked_data();
    void deleteChecked();
    void deleteOne_data();
    void deleteOne();
    void restoreOrPurge_data();
    void restoreOrPurge();
    void allActiveSetIsLeftAlone();
    void enablingFollowsTheRow();
    void ownerChange();
    void rename_data();
    void rename();
    void categoryFilterAndChange();
    void rightsOfTheSetSelection();
    void caseSetsWithDepartments();

private:
    int userID(const QString &login);
    // A set of kind 7 with `members` members of which `removed` are taken out.
    void addSet(int id, const QString &description, int creator, int members = 3, int removed = 0, int kind = testKind);
    TVell_SelectSetF *openList(const QString &kinds, int ownerFilter = TVell_BaseSetSelectF::AllSets);
    QList<int> listed(TVell_SelectSetF &window);
    void check(TVell_SelectSetF &window, const QList<int> &ids);
    QList<int> storedSets(int kind = testKind);

    TTestOffice m_server;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Held by value, with the global Appl_Info and Vell_ApplInfo pointing at it, so the globals
    // must be cleared before this object goes.
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    int m_demo = 0;
    int m_giorgos = 0;
};

// Builds the application's surroundings by hand. The order counts: the login fills the client's
// user, the global pointers are then aimed at the client, the globals and the info object, the
// help tables and rights are loaded, and the main window comes last.
void TestSelectRecSet::initTestCase()
{
    OxalAlert_Init_Language(1);
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_client = std::make_unique<TTestWorkstation>(m_server);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(u"DEMO"_s, TTestOffice::demoPassword())));
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Init_Info();
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_client->user;
    Appl_Info->Appl_DataModule = &m_client->dm;
    Appl_Info->Appl_GlobalsForm = m_globals.get();
    Appl_Info->Appl_DisplayLang = 1;
    // The private folder and the settings file lie in a temporary directory, so a run neither
    // reads nor changes the settings of a real user.
    Appl_Info->FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    Appl_Info->FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    QDir().mkpath(m_dir.filePath(u"Private"_s));
    Vell_Load_HelpTables(*m_globals, m_client->dm, 255, u"04.107"_s);
    Vell_ReLoad_CurrUser(*m_globals, m_client->dm, m_client->user, false, false);
    m_main = std::make_unique<TOxalMainFormF>();
    Appl_Info->MainForm = m_main.get();
    m_main->resize(1000, 800);
    m_main->show();
    m_demo = userID(u"demo"_s);
    m_giorgos = userID(u"giorgos"_s);
    QCOMPARE(User_Info->User_id, m_demo);
}

// The main window is destroyed while the global pointers still hold. They are cleared before the
// globals and the client, because User_Info and the info object point into those two.
void TestSelectRecSet::cleanupTestCase()
{
    m_main.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
    m_globals.reset();
    m_client.reset();
}

void TestSelectRecSet::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Sets of other kinds stay: the demo office's own sets are needed by some tests, and
    // caseSetsWithDepartments removes its case sets itself.
    m_server.execute(u"delete from T_RECSETS where RST_RECTYPE = ?"_s, {testKind});
    // departmentRestrictionRemovesAll changes these settings and leaves them changed, so each test
    // begins with the restriction off.
    m_info.Vell_DeptAccessSettings = {};
    // Every test starts from the window's default settings.
    QFile::remove(Appl_Info->FilesInfo->Local_IniFName);
}

void TestSelectRecSet::cleanup()
{
    // The list is looked up under ID 0. A test that failed halfway leaves it open too, and closing
    // it here keeps it from being found by the next one.
    if (TOxalFormF *window = Find_WindowForm(TVell_SelectSetF::WindowKind, 0))
        window->CloseWindow();
    // Runs the pending deferred deletes at once, so the closed window is gone before the recorder
    // is removed and the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

int TestSelectRecSet::userID(const QString &login)
{
    // The stored login is compared in upper case, so the caller may write it in any case. The
    // login must exist, since the first row is taken without a check.
    return m_server.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)}).rows.at(0).at(0).toInt();
}

// Writes a set header together with matching member rows. The creator is also stored as holder and
// last changer; tests that need another holder update RST_USER afterwards. An existing set with
// the same ID is replaced.
void TestSelectRecSet::addSet(int id, const QString &description, int creator, int members, int removed, int kind)
{
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {id});
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, "
                     "RST_ATTR, RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, ?, ?, ?, ?, ?, 1, ?, ?)"_s,
                     {id, description, kind, creator, creator, creator, members, members - removed});
    // The first members are the removed ones, with attribute 0. With 5 members and 2 removed,
    // records 1 and 2 get 0 and records 3 to 5 get 1, in line with the header's 5 and 3.
    for (int member = 1; member <= members; ++member)
        m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, ?, ?)"_s,
                         {id, member, kind, member <= removed ? 0 : 1});
}

// Opens the list as a picker for the given kinds, sets its filters to a known state and runs the
// search, so callers start with filled rows. It returns null when no window could be made.
TVell_SelectSetF *TestSelectRecSet::openList(const QString &kinds, int ownerFilter)
{
    TRecSet_InfoType info;
    // An info without a set ID is passed, so no particular set is asked for.
    TVell_SelectSetF *window = Vell_CreateSetPicker(u"(Δοκιμή)"_s, kinds, info);
    if (!window)
        return nullptr;
    // What an earlier test left in the window's settings does not filter this one.
    window->SelectOwnerFilter(ownerFilter);
    window->lastOn->setChecked(false);
    window->NameKeyEd->clear();
    window->SetcategOn->setChecked(false);
    window->show();
    // The search comes after the filters are set, because changing a filter does not by itself
    // refresh the rows.
    window->FindL->trigger();
    return window;
}

// Reads the IDs from the grid rather than from the data set, so the result is what the user sees.
// They are sorted, which makes comparisons independent of the list's own order.
QList<int> TestSelectRecSet::listed(TVell_SelectSetF &window)
{
    QList<int> ids;
    const int column = window.View1->indexOfColumn(window.View1->columnByFieldName(u"RST_ID"_s));
    for (int row = 0; row < window.View1->rowCount(); ++row)
        ids.append(window.View1->value(row, column).toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Ticks rows by writing TEMP_SEL in the window's data set, one edit and post for each matching
// row. IDs that are not listed are passed over silently. The loop ends past the last row, so a
// test that needs a certain current row must locate it afterwards.
void TestSelectRecSet::check(TVell_SelectSetF &window, const QList<int> &ids)
{
    TOxalDataSet &rows = *window.GYQ;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!ids.contains(rows.fieldByName(u"RST_ID"_s).asInteger()))
            continue;
        rows.edit();
        rows.fieldByName(u"TEMP_SEL"_s).setValue(1);
        rows.post();
    }
}

// Asks the server directly, so a row that vanished from the window but not from the table is
// noticed. The IDs come in ascending order, like those of listed.
QList<int> TestSelectRecSet::storedSets(int kind)
{
    QList<int> ids;
    for (const QList<QVariant> &row :
         m_server.query(u"select RST_ID from T_RECSETS where RST_RECTYPE = ? order by RST_ID"_s, {kind}).rows)
        ids.append(row.at(0).toInt());
    return ids;
}

void TestSelectRecSet::searchResultIsOfferedOnlyOnceSaved()
{
    int setID = 0;
    int members = 0;
    // Makes a set from a query, as a search does, and hands back its ID and member count through
    // the last two arguments. It is stored with attribute 0, which keeps it out of the list.
    m_client->dm.RecSet_make(testKind, 0, u"Επιμελητές Αθήνας και Πειραιά"_s,
                             u"select SY_ID from T_SYNALL where SY_KIND = 64"_s, setID, members);
    QVERIFY(setID > 0);
    QCOMPARE(members, 2);
    QCOMPARE(m_server.query(u"select RST_ATTR from T_RECSETS where RST_ID = ?"_s, {setID}).rows[0][0].toInt(), 0);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    QVERIFY(window);
    QVERIFY(!listed(*window).contains(setID));

    // Saving a result: the description the user typed and attribute 1.
    const QString name = u"Επιμελητές για επιδόσεις, Μάρτιος"_s;
    m_server.execute(u"update T_RECSETS set RST_DESCR = ?, RST_ATTR = 1 where RST_ID = ?"_s, {name, setID});
    // The window is already open, so the saved set can appear only after a reload.
    window->DoReloadL->trigger();
    QCOMPARE(listed(*window), QList<int>{setID});
    // The update above writes no RST_UDESCR, so the upper-case copy has to follow the description
    // without the client's help.
    QCOMPARE(m_server.query(u"select RST_UDESCR from T_RECSETS where RST_ID = ?"_s, {setID}).rows[0][0].toString(),
             Uni_UpperCase(name));
    QCOMPARE(window->GYQ->fieldByName(u"RST_NUMOFRECS"_s).asInteger(), 2);
}

void TestSelectRecSet::demoOfficeSetsAreListed()
{
    // Two kinds are passed in one comma-separated text. Sets of both customer kinds must come, and
    // the opponents' set must stay out.
    TVell_SelectSetF *window = openList(u"1,2"_s);
    QVERIFY(window);
    QStringList descriptions;
    TOxalDataSet &rows = *window->GYQ;
    for (rows.first(); !rows.eof(); rows.next())
        descriptions << rows.fieldByName(u"RST_DESCR"_s).asString();
    QVERIFY2(descriptions.contains(u"Πελάτες Αθήνας"_s), qPrintable(descriptions.join(u", ")));
    QVERIFY(descriptions.contains(u"Πελάτες για ευχετήριες κάρτες (PUBLIC)"_s));
    QVERIFY(!descriptions.contains(u"Αντίδικοι σε είσπραξη"_s));
    QVERIFY(window->BasCaption().startsWith(u"Επιλογή Σετ Εγγραφών  "_s));
    QVERIFY(window->BasCaption().endsWith(u"(Δοκιμή)"_s));
    QVERIFY(window->View1->columnByFieldName(u"RST_DESCR"_s));
    QVERIFY(!window->View1->columnByFieldName(u"USR_NAME"_s));
}

// A set whose details were never changed keeps the framework's empty date:
// its column shows nothing, a real date its date.
void TestSelectRecSet::theEmptyDateShowsEmpty()
{
    TVell_SelectSetF *window = openList(u"34"_s);
    QVERIFY(window);
    QVERIFY(window->GYQ->locate(u"RST_DESCR"_s, u"Έλεγχος προθεσμιών: Γιώργος"_s));
    QTableView *table = window->View1->table();
    // The grid may show rows in another order than the data set holds them, so the position of the
    // located set is translated into the row shown.
    const int row = window->View1->shownRowOfData(window->GYQ->position());
    // Takes the text the table displays, not the stored value. The view's column number is mapped
    // to the model's column first, as the two need not agree.
    const auto shown = [&](const QString &field) {
        const int column = window->View1->indexOfColumn(window->View1->columnByFieldName(field));
        return table->model()->index(row, window->View1->gridModel()->modelColumn(column)).data().toString();
    };
    QCOMPARE(shown(u"RST_WHEN_LUPD"_s), QString());
    QVERIFY(!shown(u"RST_WHEN_UPD"_s).isEmpty());
    // The kind is stored as the number 34 but must be shown by its name.
    QCOMPARE(shown(u"RST_RECTYPE"_s), u"Υποθέσεις"_s);
}

void TestSelectRecSet::descriptionFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("sets");
    // The ID must match exactly: 1201, 1202 and 1250 begin with the same digits, and the
    // description of 1250 even contains 125, yet none of them may be listed.
    QTest::newRow("an ID lists only that set") << u"125"_s << QList<int>{125};
    // The typed 12a finds both the set beginning with 12A and the one beginning with 12α, so
    // neither the case nor the alphabet of the letter matters.
    QTest::newRow("a beginning in the search form") << u"12a"_s << QList<int>{1201, 1202};
    // Without a wildcard the text must stand at the beginning; the star lets it stand further on,
    // as in 1250, where the word comes second.
    QTest::newRow("wildcards") << u"*ΕΚΚΡΕΜ"_s << QList<int>{1202, 1250};
    // If the quote closed the text inside the statement, the condition after it would hold for all
    // rows. An empty list shows that the input is searched for as plain text.
    QTest::newRow("a quote ends nothing") << u"x' or '1'='1"_s << QList<int>{};
    QTest::newRow("an ID with a quote is no ID") << u"125' or '1'='1"_s << QList<int>{};
    QTest::newRow("empty: the filter is off") << QString() << QList<int>{125, 1201, 1202, 1250};
}

void TestSelectRecSet::descriptionFilter()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, sets);
    addSet(125, u"Επιμελητές Βορείου Ελλάδος"_s, m_demo);
    addSet(1201, u"12A Κλητεύσεις"_s, m_demo);
    addSet(1202, u"12α εκκρεμότητες"_s, m_giorgos);
    addSet(1250, u"Παλαιές εκκρεμότητες (125)"_s, m_demo);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    QVERIFY(window);
    // Typing into the field must tick its filter box by itself, and an empty text must leave it
    // off. In the empty row the search already made by openList supplies the result.
    window->NameKeyEd->insert(typed);
    QCOMPARE(window->DescrOn->isChecked(), !typed.trimmed().isEmpty());
    if (!typed.isEmpty()) {
        // A changed filter makes the rows shown stale until the next search.
        QVERIFY(window->FindL->isEnabled());
        QVERIFY(!window->DoReloadL->isEnabled());
        window->FindL->trigger();
        QVERIFY(!window->FindL->isEnabled());
        QVERIFY(window->DoReloadL->isEnabled());
    }
    QCOMPARE(listed(*window), sets);
    // Input with quotes must give an empty list and not an error box.
    QCOMPARE(m_messages->count(), 0);
}

void TestSelectRecSet::publicSetPassesTheOwnerFilters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<int>>("sets");
    // Set 301 is created and held by the demo user, 303 is only held and 304 only created by that
    // user, and 302 belongs to the other user but has public in its description. That word carries
    // it through each owner filter.
    QTest::newRow("all") << int(TVell_BaseSetSelectF::AllSets) << QList<int>{301, 302, 303, 304};
    QTest::newRow("created by me") << int(TVell_BaseSetSelectF::CreatedByMe) << QList<int>{301, 302, 304};
    QTest::newRow("held by me") << int(TVell_BaseSetSelectF::HeldByMe) << QList<int>{301, 302, 303};
    QTest::newRow("held or created by me") << int(TVell_BaseSetSelectF::HeldOrCreatedByMe)
                                           << QList<int>{301, 302, 303, 304};
}

void TestSelectRecSet::publicSetPassesTheOwnerFilters()
{
    QFETCH(int, filter);
    QFETCH(QList<int>, sets);
    addSet(301, u"Οι δικοί μου επιμελητές"_s, m_demo);
    addSet(302, u"my public list"_s, m_giorgos);
    addSet(303, u"Επιμελητές του Γιώργου, τώρα δικοί μου"_s, m_giorgos);
    addSet(304, u"Δημιουργήθηκε από εμένα για τον Γιώργο"_s, m_demo);
    addSet(305, u"Επιμελητές του Γιώργου"_s, m_giorgos);
    // addSet makes the creator the holder too, so the two mixed cases need their holder changed
    // afterwards.
    m_server.execute(u"update T_RECSETS set RST_USER = ? where RST_ID = 303"_s, {m_demo});
    m_server.execute(u"update T_RECSETS set RST_USER = ? where RST_ID = 304"_s, {m_giorgos});
    TVell_SelectSetF *window = openList(QString::number(testKind), filter);
    QVERIFY(window);
    QCOMPARE(window->OwnerFilterObject(), filter);
    QList<int> expected = sets;
    // Set 305 is neither created nor held by the demo user nor public, so it appears only when no
    // owner filter applies. It is added here because the data row does not name it.
    if (filter == TVell_BaseSetSelectF::AllSets)
        expected.append(305);
    QCOMPARE(listed(*window), expected);
}

void TestSelectRecSet::departmentRestrictionRemovesAll_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("customersRule");
    QTest::addColumn<bool>("allOffered");
    // The entry for all sets disappears only when the control is on, the customers' rule is set
    // and the kinds are customer kinds. Each of the last three rows breaks one of these
    // conditions, and the entry must then stay.
    QTest::newRow("customers under the customers' rule") << u"1,2"_s << 1 << 1 << false;
    QTest::newRow("customers alone under the rule") << u"2"_s << 1 << 1 << false;
    QTest::newRow("customers, control off") << u"1,2"_s << 0 << 1 << true;
    QTest::newRow("customers without a rule") << u"1,2"_s << 1 << 0 << true;
    QTest::newRow("opponents are not under the customers' rule") << u"3"_s << 1 << 1 << true;
}

void TestSelectRecSet::departmentRestrictionRemovesAll()
{
    QFETCH(QString, kinds);
    QFETCH(int, control);
    QFETCH(int, customersRule);
    QFETCH(bool, allOffered);
    TVell_DeptAccessSettings &s = m_info.Vell_DeptAccessSettings;
    s.CTL_ACCESS_DEPT = control;
    s.Customers = customersRule;
    // The demo user works in the civil department.
    const int department = User_Info->User_DeptID;
    // The restriction needs a department, so the user gets the one stored on the server for as
    // long as the window is being opened. The old value is put back before the window is checked,
    // so a failure there cannot pass it on to other tests.
    User_Info->User_DeptID =
        m_server.query(u"select USR_GROUP from T_USERS where USR_ID = ?"_s, {m_demo}).rows.at(0).at(0).toInt();
    QVERIFY(User_Info->User_DeptID != 0);
    TVell_SelectSetF *window = openList(kinds);
    User_Info->User_DeptID = department;
    QVERIFY(window);
    QCOMPARE(window->Need_Restrict, !allOffered);
    QCOMPARE(window->CB1->findData(int(TVell_BaseSetSelectF::AllSets)) >= 0, allOffered);
    QCOMPARE(window->CB1->findText(u"Όλα"_s) >= 0, allOffered);
    // Four owner choices are offered normally, and three when the one for all sets is taken away.
    QCOMPARE(window->CB1->count(), allOffered ? 4 : 3);
}

void TestSelectRecSet::pickerHandsOverTheChosenSet()
{
    addSet(401, u"Επιμελητές Πειραιά"_s, m_demo, 5, 2);
    addSet(402, u"Επιμελητές Αθήνας"_s, m_demo, 4);
    // The holder is changed so that holder and creator differ, which shows whose name the picker
    // hands over.
    m_server.execute(u"update T_RECSETS set RST_USER = ? where RST_ID = 401"_s, {m_giorgos});
    int standing = 0;
    // Registered before the picker is opened, since Vell_PickRecSet returns only once the picker
    // has been answered. The current row is noted before the key is pressed, while the picker is
    // still as it opened.
    TTestWindowDriver::answer<TVell_SelectSetF>(TVell_SelectSetF::WindowKind, [&standing](TVell_SelectSetF *picker) {
        standing = picker->GYQ->fieldByName(u"RST_ID"_s).asInteger();
        // Enter in the list chooses, as a double click does.
        picker->View1->table()->setFocus();
        QTest::keyClick(picker->View1->table(), Qt::Key_Return);
        return false;
    });
    TRecSet_InfoType info;
    info.SetID = 401;
    QVERIFY(Vell_PickRecSet(u"(Επιμελητές)"_s, QString::number(testKind), info));
    // The picker stood on the set it was asked for.
    QCOMPARE(standing, 401);
    QCOMPARE(info.SetID, 401);
    QCOMPARE(info.Descr, u"Επιμελητές Πειραιά"_s);
    // The set has 5 members with 2 taken out, so 5 records and 3 active ones are handed over.
    QCOMPARE(info.Recs, 5);
    QCOMPARE(info.Recs_Act, 3);
    QCOMPARE(info.SetKind, testKind);
    QCOMPARE(info.OwnerID, m_demo);
    QCOMPARE(info.User_Ins, m_demo);
    QCOMPARE(info.User_Upd, m_demo);
    QCOMPARE(info.OwnerName, u"Γιώργος Αντωνίου"_s);
    QVERIFY(info.When_Ins > 0);
    QVERIFY(!Find_WindowForm(TVell_SelectSetF::WindowKind, 0));

    // Leaving through the exit action must give false and keep the caller's info without a set.
    TTestWindowDriver::answer<TVell_SelectSetF>(TVell_SelectSetF::WindowKind, [](TVell_SelectSetF *picker) {
        picker->ExitL->trigger();
        return false;
    });
    TRecSet_InfoType cancelled;
    QVERIFY(!Vell_PickRecSet(QString(), QString::number(testKind), cancelled));
    QCOMPARE(cancelled.SetID, 0);
}

void TestSelectRecSet::deleteChecked_data()
{
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("answers"); // message boxes shown
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("left");
    // Ticking each listed row is refused outright, even with the delete right, so a single box
    // appears and the three sets stay.
    QTest::newRow("all rows, with the right") << true << QList<int>{501, 502, 503} << 1
                                               << u"Δεν μπορείτε να αφαιρέσετε ΟΛΕΣ τις εγγραφές!"_s
                                               << QList<int>{501, 502, 503};
    QTest::newRow("nothing checked") << true << QList<int>{} << 1 << u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s
                                     << QList<int>{501, 502, 503};
    // Two boxes mean that the question was asked first and the outcome reported after it. Without
    // the right, nothing of another user's may go, so the confirmed deletion leaves the sets as
    // they were.
    QTest::newRow("only other users' sets, without the right")
        << false << QList<int>{503} << 2 << u"Δεν έχετε δικαίωμα διαγραφής για κανένα απο τα τσεκαρισμένα Set!"_s
        << QList<int>{501, 502, 503};
    // A mixed choice is carried out in part: the user's own 501 goes, 503 stays, and the message
    // counts the one that was refused.
    QTest::newRow("one own and one other, without the right")
        << false << QList<int>{501, 503} << 2
        << u"Απο τα επιλεγμένα Set για 1 δεν είχατε το δικαίωμα διαγραφής τους!<br>H Διαγραφή των λοιπών ολοκληρώθηκε κανονικά!"_s
        << QList<int>{502, 503};
    QTest::newRow("one own and one other, with the right") << true << QList<int>{501, 503} << 2
                                                           << u"H Διαγραφή ολοκληρώθηκε κανονικά!"_s << QList<int>{502};
}

void TestSelectRecSet::deleteChecked()
{
    QFETCH(bool, deleteRight);
    QFETCH(QList<int>, checked);
    QFETCH(int, answers);
    QFETCH(QString, message);
    QFETCH(QList<int>, left);
    addSet(501, u"Δικοί μου επιμελητές Α"_s, m_demo);
    addSet(502, u"Δικοί μου επιμελητές Β"_s, m_demo);
    addSet(503, u"Επιμελητές του Γιώργου"_s, m_giorgos);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    QVERIFY(window);
    // The right is set directly on the open window, which spares a change of the role's rights on
    // the server.
    window->Has_Permition_To_Delete = deleteRight;
    check(*window, checked);
    m_messages->queueAnswer(2); // "&ΟΚ" to the question
    window->RemoveNotedL->trigger();
    QCOMPARE(m_messages->count(), answers);
    QCOMPARE(m_messages->last().text, message);
    // Rows that end in a refusal before the question have one message, so the wording of the
    // question is checked only where two were shown.
    if (answers == 2)
        QCOMPARE(m_messages->messages().first().text,
                 u"Θέλετε να διαγράψετε τα <b>%1</b> τσεκαρισμένα Set;<br>(από Σύνολο: <b>3</b>)"_s.arg(checked.size()));
    QCOMPARE(storedSets(), left);
    QCOMPARE(listed(*window), left);
    // The members go with their set.
    QCOMPARE(m_server.query(u"select count(*) from T_RECSET_DET where RSD_RECSET between 501 and 503"_s).rows[0][0].toInt(),
             3 * int(left.size()));
}

void TestSelectRecSet::deleteOne_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("left");
    // Answers are counted from 1 in the order of the buttons: 1 is cancel, which Esc also gives,
    // and 2 is OK.
    QTest::newRow("Esc cancels") << 1 << QList<int>{601, 602};
    QTest::newRow("OK deletes") << 2 << QList<int>{602};
}

void TestSelectRecSet::deleteOne()
{
    QFETCH(int, answer);
    QFETCH(QList<int>, left);
    addSet(601, u"Να διαγραφεί"_s, m_demo);
    addSet(602, u"Να μείνει"_s, m_demo);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    // The action works on the current row, so the set is made current first; the other set shows
    // that nothing else is deleted.
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 601));
    m_messages->queueAnswer(answer);
    window->DeDelL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για την διαγραφή του επιλεγμένου Set; (ID: 601)"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&ΟΚ"_s}));
    QCOMPARE(m_messages->last().escButton, 1);
    QCOMPARE(storedSets(), left);
    QCOMPARE(listed(*window), left);
}

void TestSelectRecSet::restoreOrPurge_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("active");
    // The set starts with 10 members, 3 of them removed. Cancel keeps 10 and 7, restoring makes
    // the 3 active again for 10 and 10, and purging drops them for good, leaving 7 and 7.
    QTest::newRow("cancel") << 1 << 10 << 7;
    QTest::newRow("restore") << 2 << 10 << 10;
    QTest::newRow("purge") << 3 << 7 << 7;
}

void TestSelectRecSet::restoreOrPurge()
{
    QFETCH(int, answer);
    QFETCH(int, total);
    QFETCH(int, active);
    addSet(701, u"Επιμελητές προς έλεγχο"_s, m_demo, 10, 3);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 701));
    QVERIFY(window->DoInactiveRecsL->isEnabled());
    m_messages->queueAnswer(answer);
    window->DoInactiveRecsL->trigger();
    const TOxalMessageRequest question = m_messages->messages().first();
    QVERIFY(question.text.startsWith(u"Set ID: <b>701</b><br>Περιγραφή: <b>Επιμελητές προς έλεγχο</b><br>Σύνολο "
                                     "Εγγραφών:<b>10</b> (Ενεργές: <b>7</b>, Αφαιρεθείσες (Κρυφές): <b>3</b>)"_s));
    QCOMPARE(question.buttons, (QStringList{u"Ά&κυρο"_s, u"Επαναφορά"_s, u"^Διαγραφή "_s}));
    QCOMPARE(question.escButton, 1);
    // Cancel ends with the question alone; the other two answers add the message of success.
    QCOMPARE(m_messages->count(), answer == 1 ? 1 : 2);
    if (answer != 1)
        QCOMPARE(m_messages->last().text, u"Η επεξεργασία ολοκληρώθηκε επιτυχώς!"_s);
    const QList<QVariant> header =
        m_server.query(u"select RST_NUMOFRECS, RST_NUMOFRECS_ACT from T_RECSETS where RST_ID = 701"_s).rows[0];
    QCOMPARE(header[0].toInt(), total);
    QCOMPARE(header[1].toInt(), active);
    // Members carry 1 when active and 0 when removed, so the sum of the attribute is the number of
    // active ones. It must agree with the counts in the set's header.
    const QList<QVariant> members = m_server.query(u"select count(*), sum(RSD_ATTR) from T_RECSET_DET where RSD_RECSET = 701"_s).rows[0];
    QCOMPARE(members[0].toInt(), total);
    QCOMPARE(members[1].toInt(), active);
    // The window's current row has to show the new counts without a new search.
    QCOMPARE(window->GYQ->fieldByName(u"RST_NUMOFRECS"_s).asInteger(), total);
    QCOMPARE(window->GYQ->fieldByName(u"RST_NUMOFRECS_ACT"_s).asInteger(), active);
}

void TestSelectRecSet::allActiveSetIsLeftAlone()
{
    addSet(702, u"Όλα ενεργά"_s, m_demo, 4);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 702));
    // With 4 members and none removed there is nothing to restore or purge, so a single box with
    // just a cancel button appears and the members stay.
    window->DoInactiveRecsL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text,
             u"Το Σύνολο των Εγγραφών του Set είναι Ενεργές!<br>Δεν έχει νόημα η επεξεργασία..."_s);
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_server.query(u"select count(*) from T_RECSET_DET where RSD_RECSET = 702"_s).rows[0][0].toInt(), 4);
}

void TestSelectRecSet::enablingFollowsTheRow()
{
    addSet(801, u"Δικό μου"_s, m_demo);
    addSet(802, u"Του Γιώργου"_s, m_giorgos);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    // No general rights are expected here, so whatever is enabled below comes from the user's
    // relation to the current set. This relies on rightsOfTheSetSelection removing the rights it
    // grants.
    QVERIFY(!window->Has_Permition_To_Delete);
    QVERIFY(!window->Has_Permition_To_Rename);
    QVERIFY(!window->ChangeSetInfoL->isVisible());
    // Moving to another row is enough to switch the actions; no search or reload comes between the
    // two rows.
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 802));
    QVERIFY(!window->RenameL->isEnabled());
    QVERIFY(!window->DeDelL->isEnabled());
    QVERIFY(!window->DoInactiveRecsL->isEnabled());
    // The demo user's role is above 1: another user's set keeps its owner.
    QCOMPARE(window->DoChangeuserL->isEnabled(), User_Info->User_Role <= 1);
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 801));
    QVERIFY(window->RenameL->isEnabled());
    QVERIFY(window->DeDelL->isEnabled());
    QVERIFY(window->DoChangeuserL->isEnabled());
    QVERIFY(window->DoChangeCategL->isEnabled());
}

void TestSelectRecSet::ownerChange()
{
    addSet(901, u"Επιμελητές για τον Γιώργο"_s, m_demo);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 901));
    window->DoChangeuserL->trigger();
    QVERIFY(window->Userpanel->isVisible());
    QCOMPARE(window->OlduserB->text(), u"Ελένη Δημητρίου"_s);
    QCOMPARE(window->SetHTM->HTMLText(), QStringList{u"Set: <b>901</b> (Επιμελητές για τον Γιώργο)"_s});
    // Confirming without a new holder must be stopped: the panel stays open and the stored holder
    // is still the old one.
    QTest::mouseClick(window->ChangeB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε ορίσει τον Νέο Κάτοχο Χειριστή του Επιλεγμένου Set!"_s);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QVERIFY(window->Userpanel->isVisible());
    QCOMPARE(m_server.query(u"select RST_USER from T_RECSETS where RST_ID = 901"_s).rows[0][0].toInt(), m_demo);

    // The user picker's answer.
    window->TakeNewOwner(m_giorgos);
    QCOMPARE(window->NewUserB->text(), u"Γιώργος Αντωνίου"_s);
    QTest::mouseClick(window->ChangeB, Qt::LeftButton);
    QVERIFY(!window->Userpanel->isVisible());
    // The change must arrive in three places: the server's row, the window's data set and the name
    // shown in the grid. Row 0 is the right one, as this is the only set of its kind.
    QCOMPARE(m_server.query(u"select RST_USER from T_RECSETS where RST_ID = 901"_s).rows[0][0].toInt(), m_giorgos);
    QCOMPARE(window->GYQ->fieldByName(u"RST_USER"_s).asInteger(), m_giorgos);
    const int column = window->View1->indexOfColumn(window->View1->columnByFieldName(u"RST_USER"_s));
    QCOMPARE(window->View1->displayText(0, column), u"Γιώργος Αντωνίου"_s);
}

void TestSelectRecSet::rename_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The apostrophe must be stored as typed, without ending the text in the statement that writes
    // it.
    QTest::newRow("OK writes the description") << true << u"Επιμελητές του O'Brien"_s << u"Επιμελητές του O'Brien"_s;
    QTest::newRow("cancel keeps it") << false << u"Άλλη περιγραφή"_s << u"Παλαιά περιγραφή"_s;
}

void TestSelectRecSet::rename()
{
    QFETCH(bool, confirm);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    addSet(951, u"Παλαιά περιγραφή"_s, m_demo);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 951));
    QString caption;
    QString shownText;
    // The lambda fills the local variables by reference, which works because the dialog is
    // answered inside the trigger below, while they still exist. They are compared only
    // afterwards.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&](TSimpleInputForm *dialog) {
        caption = dialog->BasCaption();
        // If the input is not an edit field, the cast gives null and shownText stays empty, so the
        // later comparison fails instead of the test crashing.
        auto *edit = qobject_cast<TOxalEdit *>(dialog->co[1].input);
        if (edit) {
            shownText = edit->text();
            edit->setText(typed);
        }
        QTest::mouseClick(confirm ? dialog->OkB : dialog->UndoB, Qt::LeftButton);
        return false;
    });
    window->RenameL->trigger();
    QCOMPARE(caption.trimmed(), u"Αλλαγή Περιγραφής Set Εγγραφών"_s);
    QCOMPARE(shownText, u"Παλαιά περιγραφή"_s);
    QCOMPARE(m_server.query(u"select RST_DESCR from T_RECSETS where RST_ID = 951"_s).rows[0][0].toString(), stored);
    // The window's row must agree with the stored description in both cases, after OK and after
    // cancel.
    QCOMPARE(window->GYQ->fieldByName(u"RST_DESCR"_s).asString(), stored);
}

void TestSelectRecSet::categoryFilterAndChange()
{
    // The office's set categories: 1101 with 1102 below it, and 1103.
    addSet(961, u"Εισπρακτικά Α"_s, m_demo);
    addSet(962, u"Δάνεια"_s, m_demo);
    addSet(963, u"Γενικά"_s, m_demo);
    // One set is put in each category: the parent, its child and an unrelated one.
    m_server.execute(u"update T_RECSETS set RST_CATEG = 1101 where RST_ID = 961"_s);
    m_server.execute(u"update T_RECSETS set RST_CATEG = 1102 where RST_ID = 962"_s);
    m_server.execute(u"update T_RECSETS set RST_CATEG = 1103 where RST_ID = 963"_s);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    QCOMPARE(listed(*window), (QList<int>{961, 962, 963}));

    // The category picker answers through CallBack, for the button that asked.
    QTest::mouseClick(window->SetCategB, Qt::LeftButton);
    Appl_Info->Var_Arr[0] = 1101;
    window->CallBack(nullptr, 20011, nullptr);
    QCOMPARE(window->SetCategB->IntValue, 1101);
    QVERIFY(window->SetcategOn->isChecked());
    QVERIFY(window->FindL->isEnabled());
    window->FindL->trigger();
    // Filtering by 1101 also takes in the category below it, so 962 with 1102 is listed while 963
    // with 1103 is not.
    QCOMPARE(listed(*window), (QList<int>{961, 962}));

    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 962));
    window->DoChangeCategL->trigger();
    QVERIFY(window->CategPanel->isVisible());
    QCOMPARE(window->OldCategB->IntValue, 1102);
    QCOMPARE(window->OldCategB->text(), Oxal_Get_VC_FullDescr(1102));
    QTest::mouseClick(window->NewcategB, Qt::LeftButton);
    // The same reason code now has to reach the new-category button. The filter button must keep
    // its 1101, which shows that the two answers are not mixed up.
    Appl_Info->Var_Arr[0] = 1103;
    window->CallBack(nullptr, 20011, nullptr);
    QCOMPARE(window->NewcategB->IntValue, 1103);
    QCOMPARE(window->SetCategB->IntValue, 1101);
    QTest::mouseClick(window->ChangeCategB, Qt::LeftButton);
    QVERIFY(!window->CategPanel->isVisible());
    QCOMPARE(m_server.query(u"select RST_CATEG from T_RECSETS where RST_ID = 962"_s).rows[0][0].toInt(), 1103);
    // Set 962 no longer fits the filter for 1101, yet no new search was made, so it is still the
    // current row and carries the new category.
    QCOMPARE(window->GYQ->fieldByName(u"RST_CATEG"_s).asInteger(), 1103);
}

void TestSelectRecSet::rightsOfTheSetSelection()
{
    // The demo lawyers' role gets the update and delete rights of the sets.
    const int role = m_server.query(u"select USR_ROLE from T_USERS where USR_ID = ?"_s, {m_demo}).rows.at(0).at(0).toInt();
    m_server.execute(u"update or insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100003, 'Set Εγγραφών') "
                     "matching (SEL_ID)"_s);
    m_server.execute(u"update or insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, "
                     "RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE) values (gen_id(GEN_RSE_ID, 1), ?, 100003, 1, 0, 1, 1) "
                     "matching (RSE_ROLE_ID, RSE_SEL_ID)"_s,
                     {role});
    // The rights are reloaded before the list is opened, since the window is expected to have them
    // from its opening on.
    Vell_ReLoad_CurrUser(*m_globals, m_client->dm, m_client->user, false, false);
    addSet(971, u"Του Γιώργου"_s, m_giorgos);
    TVell_SelectSetF *window = openList(QString::number(testKind));
    // The result is kept in a variable and checked only after the rights are removed. A failing
    // check returns at once, and rights left behind would upset enablingFollowsTheRow and the
    // other tests that count on having none.
    const bool granted = window->Has_Permition_To_Delete && window->Has_Permition_To_Rename;
    m_server.execute(u"delete from T_ROLE_SELECTIONS where RSE_SEL_ID = 100003"_s);
    Vell_ReLoad_CurrUser(*m_globals, m_client->dm, m_client->user, false, false);
    QVERIFY(granted);
    // The set belongs to another user, so these actions can be enabled only through the granted
    // rights. They stay enabled although the rights were withdrawn after the window was opened.
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 971));
    QVERIFY(window->RenameL->isEnabled());
    QVERIFY(window->DeDelL->isEnabled());
    QVERIFY(window->DoInactiveRecsL->isEnabled());
}

void TestSelectRecSet::caseSetsWithDepartments()
{
    // Case sets of the civil department (the demo user's), of the criminal
    // one, and a public one of the criminal department.
    const int civil = m_server.query(u"select USR_GROUP from T_USERS where USR_ID = ?"_s, {m_demo}).rows.at(0).at(0).toInt();
    const int criminal =
        m_server.query(u"select USR_GROUP from T_USERS where USR_ID = ?"_s, {m_giorgos}).rows.at(0).at(0).toInt();
    // These sets are of kind 34, which init does not clear, so leftovers from an earlier run are
    // removed here.
    m_server.execute(u"delete from T_RECSETS where RST_ID between 981 and 983"_s);
    addSet(981, u"Αστικές υποθέσεις"_s, m_giorgos, 2, 0, 34);
    addSet(982, u"Ποινικές υποθέσεις"_s, m_giorgos, 2, 0, 34);
    addSet(983, u"Ποινικές, για όλους PUBLIC"_s, m_giorgos, 2, 0, 34);
    m_server.execute(u"update T_RECSETS set RST_DEPT = ? where RST_ID = 981"_s, {civil});
    m_server.execute(u"update T_RECSETS set RST_DEPT = ? where RST_ID in (982, 983)"_s, {criminal});
    // The department and the switch for department sets are changed only while the list is being
    // opened, and both are put back before the first check, so a failure cannot carry them into
    // another test.
    const int department = User_Info->User_DeptID;
    User_Info->User_DeptID = civil;
    m_info.RecSets_WithDeptCateg = true;
    TVell_SelectSetF *window = openList(u"34"_s, TVell_BaseSetSelectF::OfMyDepartment);
    m_info.RecSets_WithDeptCateg = false;
    User_Info->User_DeptID = department;
    QVERIFY(window->IsNewCase);
    QVERIFY(window->ChangeSetInfoL->isVisible());
    QCOMPARE(window->OwnerFilterObject(), int(TVell_BaseSetSelectF::OfMyDepartment));
    const QList<int> shown = listed(*window);
    QVERIFY(shown.contains(981));
    // Set 983 belongs to the other department but has PUBLIC in its description, which lets it
    // through; 982 of the same department has no such word and stays out.
    QVERIFY(shown.contains(983));
    QVERIFY(!shown.contains(982));

    // One dialog changes the description, and the set's data stay.
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, 981));
    // The trigger below does not return while the dialog is open, so the dialog is operated from a
    // timer that fires in the dialog's own event loop. As a child of the window, the timer is
    // deleted with it.
    auto *timer = new QTimer(window);
    connect(timer, &QTimer::timeout, timer, [timer] {
        // The timer may fire before the dialog is up; it then does nothing and tries again 10 ms
        // later.
        auto *form = qobject_cast<TOxal_RecSetForm *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        // Stopped before the click, so that no further tick presses the button of a dialog that is
        // already closing.
        timer->stop();
        form->FMemo->setPlainText(u"Αστικές υποθέσεις 2026"_s);
        QTest::mouseClick(form->OKBtn, Qt::LeftButton);
    });
    timer->start(10);
    window->ChangeSetInfoL->trigger();
    const QList<QVariant> row = m_server.query(u"select RST_DESCR, RST_USER, RST_USER_UPD, RST_DEPT, RST_WHEN_LUPD "
                                               "from T_RECSETS where RST_ID = 981"_s).rows.at(0);
    QCOMPARE(row[0].toString(), u"Αστικές υποθέσεις 2026"_s);
    // The holder and the department must survive the dialog, while the last changer becomes the
    // demo user, who made the change.
    QCOMPARE(row[1].toInt(), m_giorgos);
    QCOMPARE(row[2].toInt(), m_demo);
    QCOMPARE(row[3].toInt(), civil);
    QCOMPARE(row[4].toDateTime().date(), QDate(1900, 10, 1));
    QCOMPARE(window->GYQ->fieldByName(u"RST_DESCR"_s).asString(), u"Αστικές υποθέσεις 2026"_s);
}

QTEST_MAIN(TestSelectRecSet)
#include "tst_SelectRecSet.moc"
