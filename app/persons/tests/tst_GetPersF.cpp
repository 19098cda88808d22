// The person search and its pickers on the offscreen platform against a
// real server of the demo office with a few persons of its own: the search
// modes and their patterns, hostile texts that find nothing, the serial and
// ID rules, the buttons of each caller's flags, the hand-back of a choice,
// the closing on the cards' messages, the access levels, the kind colours,
// the record set of the hits and the cases of a customer.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_GetPersF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneLspF.h>
#include <Vell_Registry.h>
#include <Vell_SetupPersons.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// This ID equals the serial of the next customer on purpose, so a lookup of 12345 shows by its
// result which rule was used: 12345 comes back when it was read as an ID, 12346 when it was read
// as a serial.
constexpr int GpCustomerID = 12345;   // Παπαδημητρίου Ιωάννα, serial 7
constexpr int GpSerialCustomer = 12346; // O'Brien Patrick, serial 12345
constexpr int GpCaseCustomer = 12347; // Τσαγκαράκη Δέσποινα: customer of the user's case
constexpr int GpOwnCustomer = 12348;  // Τσαγκαράκης Μάρκος: inserted by the user
constexpr int GpPublicCustomer = 12349; // Τσαγκαρίδης Όμηρος: public
constexpr int GpOtherCustomer = 12350;  // Τσαγκαρόπουλος Ηλίας: none of these
constexpr int GpOpponent = 12351;       // Τσαγκάρη Αλεξάνδρα: opponent of the user's case
constexpr int GpLinkedContact = 12352;  // Τσαγκαρέλη Ζωή: contact of the case customer
constexpr int GpLooseContact = 12353;   // Τσαγκαρίνη Φωτεινή: linked to nobody's case
constexpr int GpNotary = 12354;         // Μπαλτζάκη Ροδάνθη, notary
constexpr int GpCase = 9101;
// Rows that the demo office brings along; initTestCase does not insert them, so their IDs must
// stay in step with the demo data.
constexpr int GpDemoNotary = 14;
constexpr int GpDemoContact = 16;

// If the quote ended the SQL text, the comparison after it would be true for every row and the
// search would return persons instead of none.
const QString GpHostile = u"x' or '1'='1"_s;

// A window that asked for a person: what each call back brought.
class TGpCaller : public TVell_FormF
{
public:
    // Copies the shared Var_Arr slots at the moment of the call, because the array belongs to
    // Appl_Info and a later choice may overwrite it.
    void CallBack(TOxalFormF *W, int What, void *) override
    {
        TCall call{W, What, {}};
        // Slots 0 to 6 give seven values; notDefinedHandsBackZero compares the whole list, so a
        // change of this range changes its expected values too.
        for (int slot = 0; slot <= 6; ++slot)
            call.values.append(Appl_Info->Var_Arr[std::size_t(slot)]);
        calls.append(call);
    }
    struct TCall
    {
        // Kept for comparing addresses. The picker closes after a choice, so the pointer may
        // dangle once events have run.
        TOxalFormF *window;
        int kind;
        QVariantList values;
    };
    QList<TCall> calls;
};

// Looks the window up by its kind with number 0 and gives null when none is open, which the tests
// check with QVERIFY. The wait ends as soon as the window is exposed; 60 seconds is the limit, and
// its result is dropped on purpose.
TGetPersF *gpOpen(int kind)
{
    auto *form = qobject_cast<TGetPersF *>(Find_WindowForm(kind, 0));
    if (form)
        (void)QTest::qWaitForWindowExposed(form, 60000);
    return form;
}

// Types the text as keys, letter by letter, as a Greek keyboard sends them.
void gpType(QWidget *widget, const QString &text)
{
    // The key code is unknown and the letter travels as the event's text, which is what a line
    // edit inserts. This is how Greek letters get in without a key code of their own.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// Collects the IDs of the hits from the picker's query. A missing SY_ID column gives an empty set,
// and a person listed twice counts once, so a test that cares about repeated rows must look at
// recordCount as well.
QSet<int> gpFound(TGetPersF *form)
{
    QSet<int> ids;
    const int column = form->VQ->fieldIndex(u"SY_ID"_s);
    for (int row = 0; column >= 0 && row < form->VQ->recordCount(); ++row)
        ids.insert(form->VQ->stringAt(row, column).toInt());
    return ids;
}

} // namespace

// The office, workstation, main window and inserted persons live for the whole run and are shared
// by the tests. The message recorder, the calling window and the list of sets are renewed by init,
// together with the settings the tests change.
class TestGetPersF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void searchFindsByItsMode_data();
    void searchFindsByItsMode();
    void hostileTextsFindNothing_data();
    void hostileTextsFindNothing();
    void serialRule_data();
    void serialRule();
    void emptyTextFindsEveryPersonOfTheKind();
    void altKeysChooseTheItem();
    void buttonsFollowTheFlags_data();
    void buttonsFollowTheFlags();
    void singleHitIsChosenAtOnce();
    void reopenedPickerSearchesAfresh();
    void singleHitOpensTheCardWithoutSelect();
    void notDefinedHandsBackZero();
    void cardMessagesClose_data();
    void cardMessagesClose();
    void accessLevelsOfCustomers_data();
    void accessLevelsOfCustomers();
    void anyKindWithOnlyContactsRestricted();
    void anyKindSearchColoursByKind();
    void demoPersonsOpenOnTheirCards_data();
    void demoPersonsOpenOnTheirCards();
    void setButtonMakesASetOfTheHits();
    void casesOfTheCustomer();
    void userNumberFieldThatIsNoNumber();

private:
    TGetPersF *showCustomers(int flags);
    TGetPersF *search(TGetPersF *form, int searchBy, const QString &text);
    // Gives the first column of the first row, or an invalid QVariant when the query has no rows.
    // With toInt a missing row therefore reads as 0.
    QVariant cell(const QString &sql, const QVariantList &params = {});
    void addPerson(int id, int kind, const QString &surname, const QString &name, const QString &extra = {});
    QStringList messageTexts() const;

    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TVell_DM> m_registryDM;
    std::unique_ptr<TGpCaller> m_caller;
    // Appl_Info and Vell_ApplInfo point at this very object, and it holds plain pointers to the
    // user's data module, the globals and the main form, so those must outlive its use.
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    int m_user = 0;
    // One entry for each call of the set list route, holding the ID of the set that was made.
    QList<QVariantList> m_setLists;
};

// The order matters: the office must run before the workstation logs in, the login gives the user
// that the globals refer to, and the registry needs its data module and the filled m_info. The
// rows are inserted last because some of them carry the user's ID.
void TestGetPersF::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_station = std::make_unique<TTestWorkstation>(m_office, u"PC-11"_s);
    QVERIFY(m_station->logInDrainingByHand(u"SOFIA"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    // Read after the login. It marks the customer inserted by the user and links the user to the
    // case, on which the access level tests depend.
    m_user = m_station->user.User_id;
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    // The temporary directory exists already but its Private folder does not, and the user's ini
    // file is placed in there.
    QDir().mkpath(m_info.FilesInfo->Private_Path);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    m_main = Test_ShowMainForm(1200, 900);
    // The registry works on a data module of its own, which has to stay alive as long as the
    // registry does; cleanupTestCase releases them in that order.
    m_registryDM = std::make_unique<TVell_DM>(m_info, m_station->user);
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, *m_registryDM);
    Vell_SetupPersons(*m_info.Registry);
    // Takes the place of the window that lists a set: the route just notes the set's ID, so a test
    // can count the sets made and read their members from the database.
    m_info.Registry->Routes.Records.Vell_ShowCustListOfSet.Fill([this](int setID) { m_setLists.append(QVariantList{setID}); });

    // The fax number is what the phone prefix 2101 finds; the serial is what "=7" finds.
    addPerson(GpCustomerID, 1, u"Παπαδημητρίου"_s, u"Ιωάννα"_s, u"SY_SERIALID = 7, SY_FAX = '2101555000'"_s);
    addPerson(GpSerialCustomer, 1, u"O'Brien"_s, u"Patrick"_s,
              u"SY_SERIALID = 12345, SY_AFM = '999888777', SY_ADDR1 = 'Οδός Ελπίδος 3'"_s);
    // Four customers share the beginning Τσαγκαρ, and they differ in one thing each: a case of the
    // user, the inserting user, the public mark, or none of these. One search text therefore shows
    // which access level lets whom through.
    addPerson(GpCaseCustomer, 1, u"Τσαγκαράκη"_s, u"Δέσποινα"_s);
    addPerson(GpOwnCustomer, 1, u"Τσαγκαράκης"_s, u"Μάρκος"_s, u"SY_USER_INS = %1"_s.arg(m_user));
    addPerson(GpPublicCustomer, 1, u"Τσαγκαρίδης"_s, u"Όμηρος"_s, u"SY_PRIVATE = '+'"_s);
    addPerson(GpOtherCustomer, 1, u"Τσαγκαρόπουλος"_s, u"Ηλίας"_s);
    addPerson(GpOpponent, 2, u"Τσαγκάρη"_s, u"Αλεξάνδρα"_s);
    addPerson(GpLinkedContact, 1024, u"Τσαγκαρέλη"_s, u"Ζωή"_s);
    addPerson(GpLooseContact, 1024, u"Τσαγκαρίνη"_s, u"Φωτεινή"_s);
    addPerson(GpNotary, 32, u"Μπαλτζάκη"_s, u"Ροδάνθη"_s);
    // This number is stored apart from the customer's own phone columns, so it can be reached by
    // the collection phones search.
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL) values (9101, ?, '6912345678')"_s,
                     {GpCaseCustomer});
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA) values (?, ?, ?, 'Αγωγή')"_s,
                     {GpCase, GpCaseCustomer, GpOpponent});
    // The kinds 1 and 2 tie the customer and the opponent to the case, 512 ties the logged-in user
    // to it. Without the last row the case would not count as the user's and level 1 would find
    // nobody.
    const QList<std::pair<int, int>> links = {{GpCaseCustomer, 1}, {GpOpponent, 2}, {m_user, 512}};
    // Row IDs are derived from the case: 9101 * 10 = 91010, and the increment before use gives
    // 91011, 91012 and 91013.
    int link = GpCase * 10;
    for (const auto &[person, kind] : links)
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) values (?, ?, ?, ?)"_s,
                         {++link, GpCase, person, kind});
    // The contact is tied to the case customer and not to the case itself. GpLooseContact gets no
    // such row, which is the difference anyKindWithOnlyContactsRestricted looks for.
    m_office.execute(u"insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE) values (9101, ?, ?)"_s,
                     {GpCaseCustomer, GpLinkedContact});
}

// Inserts a person that is neither public nor the user's own: SY_PRIVATE is '-' and SY_USER_INS is
// 1. A caller that needs otherwise overrides these columns through extra.
void TestGetPersF::addPerson(int id, int kind, const QString &surname, const QString &name, const QString &extra)
{
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PRIVATE, SY_USER_INS) "
                     "values (?, ?, '+', ?, ?, '-', 1)"_s,
                     {id, kind, surname, name});
    // The searches by name compare SY_SNAME, so it is filled by the database's own function from
    // surname, blank and name. A person without it would not be found by name.
    m_office.execute(u"update T_SYNALL set SY_SNAME = F_SEARCH_FORM(SY_LNAME || ' ' || SY_FNAME) where SY_ID = ?"_s,
                     {id});
    // The text becomes part of the statement as it stands, so it must be a list of SQL assignments
    // with its own quotes. It runs after SY_SNAME is computed; a name changed here would leave the
    // search form behind.
    if (!extra.isEmpty())
        m_office.execute(u"update T_SYNALL set %1 where SY_ID = ?"_s.arg(extra), {id});
}

// Brings the shared state back to a known start before each test and each data row, since the
// tests change settings in m_info and leave windows and messages behind.
void TestGetPersF::init()
{
    Init_GlWindArray();
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_info.MainForm = m_main.get();
    // accessLevelsOfCustomers and the contacts test raise these levels, and serialRule and
    // altKeysChooseTheItem switch Use_CustAA. Without fresh defaults their settings would leak
    // into the tests that follow.
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    m_info.PlusInfo = TVell_Plus();
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    // A new recorder starts with no messages, so the tests can compare the whole list of texts and
    // not just the latest one.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_caller = std::make_unique<TGpCaller>();
    m_setLists.clear();
}

void TestGetPersF::cleanup()
{
    // Pickers that a test left open are closed here, also when the test stopped early at a failed
    // check. 153 is the kind under which the notaries' picker opens.
    for (int kind : {TGetPersF::WindowKind, TGetCustF::WindowKind, TGetAntiF::WindowKind, 152, 153, 154, 155, 160})
        Test_CloseWindowOfKind(kind);
    // singleHitOpensTheCardWithoutSelect leaves this card open. The demo persons' cards are closed
    // by their own test.
    if (TOxalFormF *card = Find_WindowForm(TOneLspF::WindowKind, GpNotary)) {
        card->immed_exit = true;
        card->CloseWindow();
    }
    QTRY_VERIFY(!Find_WindowForm(TOneLspF::WindowKind, GpNotary));
    // Destroys the forms that wait for deletion while the calling window still exists, because the
    // pickers were given its address.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_caller.reset();
    m_messages.reset();
}

// Releases users before what they use: the registry before its data module, and the workstation
// last, since its user and data module are referred to by the others. The global pointers are then
// cleared because their targets go away with the workstation and this object.
void TestGetPersF::cleanupTestCase()
{
    m_main.reset();
    m_info.Registry.reset();
    m_registryDM.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

QVariant TestGetPersF::cell(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

// Lists the texts of the messages in the order they were recorded since init. An empty list means
// that no message was shown in the test so far.
QStringList TestGetPersF::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts.append(message.text);
    return texts;
}

// The customer picker as a case card opens it: the calling window first.
TGetPersF *TestGetPersF::showCustomers(int flags)
{
    // With the second text empty the picker uses its own caption; m_caller receives the CallBack
    // when a person is chosen.
    Vell_Routes().Persons.Vell_ShowCustPicker.Run(QString(), QString(), flags, m_caller.get());
    return gpOpen(TGetCustF::WindowKind);
}

// Sets the mode and the text directly and runs the query through prepare_data, without the Return
// key. A single hit is thus not handed back and the picker stays open for further checks. Null
// means that the mode is not offered or that the text was refused.
TGetPersF *TestGetPersF::search(TGetPersF *form, int searchBy, const QString &text)
{
    if (!form->SelectSearchBy(searchBy))
        return nullptr;
    form->ASKLEKT->setText(text);
    return form->prepare_data() ? form : nullptr;
}

void TestGetPersF::searchFindsByItsMode_data()
{
    QTest::addColumn<int>("searchBy");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QList<int>>("found");
    // When set, the IDs in found must be the entire result. It is false where the demo office's
    // own persons may match as well.
    QTest::addColumn<bool>("only");
    QTest::addColumn<QList<int>>("absent");
    // A text of digits alone, typed in the name mode, is taken as an ID and not as the start of a
    // name.
    QTest::newRow("ID") << 1 << u"12345"_s << u"(T_SYNALL.sy_id=12345)"_s << QList<int>{GpCustomerID} << true
                        << QList<int>{};
    // The star becomes % and another % is added at the end, so ΠΑΠ*ΟΥ gives ΠΑΠ%ΟΥ%, which fits
    // Παπαδημητρίου followed by the first name.
    QTest::newRow("name with a star") << 1 << u"ΠΑΠ*ΟΥ"_s << u"(T_SYNALL.SY_SNAME like 'ΠΑΠ%ΟΥ%')"_s
                                      << QList<int>{GpCustomerID, 1} << false << QList<int>{GpCaseCustomer};
    // The mark in brackets switches the name mode to the phones and is cut off the pattern:
    // [Τ]2101 looks for 2101% in four columns. The customer is found through the fax 2101555000.
    QTest::newRow("phones prefix") << 1 << u"[Τ]2101"_s
                                   << u"((T_SYNALL.SY_TEL1 like '2101%') or (T_SYNALL.SY_TEL2 like '2101%') or "
                                      "(T_SYNALL.SY_FAX like '2101%') or (T_SYNALL.SY_MOBILE like '2101%'))"_s
                                   << QList<int>{GpCustomerID} << false << QList<int>{GpSerialCustomer};
    // The bracket holds a Latin T here and a Greek Tau above; they look alike but are different
    // characters, and both must lead to the phones.
    QTest::newRow("phones prefix, Latin T") << 1 << u"[T]2101"_s << u"(T_SYNALL.SY_FAX like '2101%')"_s
                                            << QList<int>{GpCustomerID} << false << QList<int>{GpSerialCustomer};
    QTest::newRow("collection phones prefix") << 1 << u"[ΤΤ]69"_s << u"(CTE_TEL like '69%')"_s
                                              << QList<int>{GpCaseCustomer} << true << QList<int>{};
    QTest::newRow("tax number item") << 6 << u"999888"_s << u"(T_SYNALL.SY_AFM like '999888%')"_s
                                     << QList<int>{GpSerialCustomer} << true << QList<int>{};
    // The typed text loses its accents and lower case before the comparison, so οδός ελπ becomes
    // ΟΔΟΣ ΕΛΠ% and still finds the stored Οδός Ελπίδος 3.
    QTest::newRow("address item, any case") << 9 << u"οδός ελπ"_s << u"like 'ΟΔΟΣ ΕΛΠ%'"_s
                                            << QList<int>{GpSerialCustomer} << true << QList<int>{};
    // The quote is dropped, which gives a pattern without a place for it. The stored name has a
    // character there, so O'Brien is not found; the next row shows the way to reach him.
    QTest::newRow("a typed quote left out") << 1 << u"o'brien"_s << u"like '"_s + Uni_UpperCase(u"obrien") + u"%'"_s
                                            << QList<int>{} << true << QList<int>{};
    // The question mark becomes _, which stands for exactly one character and so covers the
    // apostrophe.
    QTest::newRow("one character for the quote") << 1 << u"o?brien"_s << u"like '"_s + Uni_UpperCase(u"o_brien")
                                                 << QList<int>{GpSerialCustomer} << true << QList<int>{};
    QTest::newRow("user text field") << 1001 << u"ιδιωτ"_s << u"(SY_UUSRSTR1 like 'ΙΔΙΩΤ%')"_s << QList<int>{1}
                                     << true << QList<int>{};
    // The number is written with two decimals and without a trailing %, so 5000 becomes 5000.00
    // and has to match the full value and not a beginning.
    QTest::newRow("user number field") << 1201 << u"5000"_s << u"(SY_USRNUM1 like '5000.00')"_s << QList<int>{1}
                                       << true << QList<int>{};
}

void TestGetPersF::searchFindsByItsMode()
{
    QFETCH(int, searchBy);
    QFETCH(QString, text);
    QFETCH(QString, condition);
    QFETCH(QList<int>, found);
    QFETCH(bool, only);
    QFETCH(QList<int>, absent);
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    QVERIFY(search(form, searchBy, text));
    // The statement is checked besides the hits, because a different condition could happen to
    // find the same persons.
    QVERIFY2(form->LastStatement().contains(condition), qPrintable(form->LastStatement()));
    const QSet<int> hits = gpFound(form);
    for (int id : found)
        QVERIFY2(hits.contains(id), qPrintable(QString::number(id)));
    for (int id : absent)
        QVERIFY(!hits.contains(id));
    if (only)
        QCOMPARE(hits, QSet<int>(found.cbegin(), found.cend()));
    QCOMPARE(messageTexts(), QStringList());
}

void TestGetPersF::hostileTextsFindNothing_data()
{
    QTest::addColumn<int>("searchBy");
    QTest::addColumn<QString>("text");
    // The same text goes through the name, address, tax number and phone modes, since each builds
    // a condition on other columns.
    QTest::newRow("name") << 1 << GpHostile;
    QTest::newRow("address") << 9 << GpHostile;
    QTest::newRow("tax number") << 6 << GpHostile;
    QTest::newRow("phones prefix") << 1 << u"[Τ]"_s + GpHostile;
    QTest::newRow("a comment") << 1 << u"x' --"_s;
}

// The quote stays inside the pattern: nothing extra is found, nothing fails.
void TestGetPersF::hostileTextsFindNothing()
{
    QFETCH(int, searchBy);
    QFETCH(QString, text);
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    QVERIFY(search(form, searchBy, text));
    QCOMPARE(form->VQ->recordCount(), 0);
    QCOMPARE(messageTexts(), QStringList());
    // After a search without hits the set button answers with one message and makes no set.
    form->GridBClick();
    QCOMPARE(messageTexts(), QStringList{u"Δεν βρέθηκε καμμία Εγγραφή!"_s});
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY(m_setLists.isEmpty());
}

void TestGetPersF::serialRule_data()
{
    QTest::addColumn<bool>("serials");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    // Together with the next row this shows the meaning of the plus sign: it asks for a serial if
    // serials are in use and for an ID otherwise. The equals sign asks for the serial in both
    // settings.
    QTest::newRow("plus without serials is the ID") << false << u"+12345"_s << GpCustomerID;
    QTest::newRow("plus with serials") << true << u"+12345"_s << GpSerialCustomer;
    QTest::newRow("equals without serials") << false << u"=7"_s << GpCustomerID;
    QTest::newRow("equals with serials") << true << u"=7"_s << GpCustomerID;
    // No customer here has the serial 12346, so finding this one proves that plain digits remain
    // an ID even with serials switched on.
    QTest::newRow("a number with serials is the ID") << true << u"12346"_s << GpSerialCustomer;
    // IDs below 1 are raised to 1, so both 0 and -5 find person 1 instead of nothing.
    QTest::newRow("zero is ID 1") << false << u"0"_s << 1;
    QTest::newRow("below zero is ID 1") << false << u"-5"_s << 1;
}

void TestGetPersF::serialRule()
{
    QFETCH(bool, serials);
    QFETCH(QString, text);
    QFETCH(int, found);
    // Must be set before the picker opens, because the form's own flag and the serial entry in its
    // list are expected to be there straight after opening.
    m_info.PlusInfo.Use_CustAA = serials;
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    QCOMPARE(form->UseSpecialAA, serials);
    QCOMPARE(form->KindB->findData(PersonSearchSerial) >= 0, serials);
    QVERIFY(search(form, PersonSearchName, text));
    QCOMPARE(gpFound(form), QSet<int>{found});
}

void TestGetPersF::emptyTextFindsEveryPersonOfTheKind()
{
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    QVERIFY(search(form, PersonSearchName, QString()));
    QVERIFY(form->LastStatement().contains(u"(T_SYNALL.SY_SNAME like '%')"_s));
    // The expected number is counted in the database, so the test does not depend on how many
    // customers the demo office has.
    QCOMPARE(form->VQ->recordCount(), cell(u"select count(*) from T_SYNALL where SY_KIND = 1 and SY_ID > 0"_s).toInt());
}

void TestGetPersF::altKeysChooseTheItem()
{
    // The serial entry is in the list only with this option, and Alt+A below needs it.
    m_info.PlusInfo.Use_CustAA = true;
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    // The name comes last on purpose: it shows that the red style, which marks the other modes,
    // goes away again.
    const QList<std::pair<int, int>> keys = {
        {Qt::Key_6, PersonSearchTaxNumber}, {Qt::Key_0, PersonSearchNameOrContact}, {Qt::Key_A, PersonSearchSerial},
        {Qt::Key_T, PersonSearchCollectionPhones}, {Qt::Key_1, PersonSearchName}};
    for (const auto &[key, code] : keys) {
        QTest::keyClick(form->ASKLEKT, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(form->SearchBy(), code);
        QCOMPARE(form->KindB->styleSheet().contains(u"red"_s), code != PersonSearchName);
    }
}

void TestGetPersF::buttonsFollowTheFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("notSet");
    QTest::addColumn<bool>("card");
    QTest::addColumn<bool>("add");
    // As sums, 14 is 8 + 4 + 2 and 527 is 512 + 14 + 1. Select is missing from 14, which lacks the
    // 1, and present with 1 and 527.
    QTest::newRow("main window's finder") << 14 << false << false << true << true;
    QTest::newRow("a case card's pick") << 1 << true << true << false << false;
    QTest::newRow("pick without the clear button") << 527 << true << false << true << true;
}

// As the main window calls it: caption, flags, no calling window.
void TestGetPersF::buttonsFollowTheFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, select);
    QFETCH(bool, notSet);
    QFETCH(bool, card);
    QFETCH(bool, add);
    Vell_Routes().Persons.Vell_ShowCustPicker.Run(QString(), QString(), flags, nullptr);
    TGetPersF *form = gpOpen(TGetCustF::WindowKind);
    QVERIFY(form);
    QCOMPARE(form->SelectB->isVisible(), select);
    QCOMPARE(form->MOB->isVisible(), notSet);
    QCOMPARE(form->kartB->isVisible(), card);
    QCOMPARE(form->AddB->isVisible(), add);
    QVERIFY(!form->DetB->isVisible());
    QVERIFY(form->CasesB->isVisible());
    QCOMPARE(form->BasCaption(), u"Εύρεση/Επιλογή Πελάτου"_s);
}

void TestGetPersF::singleHitIsChosenAtOnce()
{
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    // The blank and the initial are needed: Τσαγκαράκη alone would also fit Τσαγκαράκης Μάρκος,
    // and with two hits there is no single person to hand back.
    gpType(form->ASKLEKT, u"τσαγκαράκη δ"_s);
    QTest::keyClick(form->ASKLEKT, Qt::Key_Return);
    // The hand-back happens within the key press, so it is checked without waiting, while the
    // closing of the window may take some rounds of events.
    QCOMPARE(m_caller->calls.size(), 1);
    const TGpCaller::TCall &call = m_caller->calls.first();
    QCOMPARE(call.kind, TGetCustF::WindowKind);
    QCOMPARE(call.window, form);
    // The first slots carry the ID, the display name and the kind of the person. Slots 5 and 6 are
    // left out of the comparison.
    QCOMPARE(call.values.mid(0, 5), (QVariantList{GpCaseCustomer, u"Τσαγκαράκη Δέσποινα"_s, 1, 0, u"+"_s}));
    QTRY_VERIFY(!Find_WindowForm(TGetCustF::WindowKind, 0));
}

// A picker left open after a search by tax number, opened again by a case
// card, starts from the name: the name typed next finds its customer instead
// of being looked up as a tax number.
void TestGetPersF::reopenedPickerSearchesAfresh()
{
    TGetPersF *form = showCustomers(527);
    QVERIFY(form);
    QTest::keyClick(form->ASKLEKT, Qt::Key_6, Qt::AltModifier);
    QCOMPARE(form->SearchBy(), int(PersonSearchTaxNumber));
    // A tax number that fits no customer, so that nothing is handed back and the picker stays open
    // for the second call.
    gpType(form->ASKLEKT, u"999999999"_s);
    QTest::keyClick(form->ASKLEKT, Qt::Key_Return);
    QVERIFY(m_caller->calls.isEmpty());
    QCOMPARE(Find_WindowForm(TGetCustF::WindowKind, 0), form);

    Vell_Routes().Persons.Vell_ShowCustPicker.Run(QString(), u"Ορισμός (βασικού) Πελάτου"_s, 527, m_caller.get());
    // The route brings back the same form instead of making a second one, so the mode and text of
    // the first search would still be there if they were not reset.
    QCOMPARE(gpOpen(TGetCustF::WindowKind), form);
    QCOMPARE(form->SearchBy(), int(PersonSearchName));
    QCOMPARE(form->ASKLEKT->text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(form->ASKLEKT->hasFocus(), 60000);
    // The keys go to whichever widget has the focus and not to the field by name, which proves
    // that a user can type at once after the picker is opened again.
    gpType(QApplication::focusWidget(), u"τσαγκαράκη δ"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_caller->calls.size(), 1);
    QCOMPARE(m_caller->calls.first().values.first(), QVariant(GpCaseCustomer));
}

// The main window's notaries: no Select button, so the one hit opens its card.
void TestGetPersF::singleHitOpensTheCardWithoutSelect()
{
    // 153 is the window kind of this picker and the number by which it is found below; WhatKind 32
    // is the kind that GpNotary was inserted with.
    Vell_Routes().Persons.Vell_ShowLspPicker.Run(QString(), QString(), 14, 153, nullptr);
    TGetPersF *form = gpOpen(153);
    QVERIFY(form);
    QCOMPARE(form->WhatKind, 32);
    QVERIFY(!form->CasesB->isVisible());
    gpType(form->ASKLEKT, u"μπαλτζ"_s);
    QTest::keyClick(form->ASKLEKT, Qt::Key_Return);
    QTRY_VERIFY(Find_WindowForm(TOneLspF::WindowKind, GpNotary));
    QVERIFY(Find_WindowForm(153, 0));
}

void TestGetPersF::notDefinedHandsBackZero()
{
    Vell_Routes().Persons.Vell_ShowAntiPicker.Run(QString(), u"Αντίδικος"_s, TGetPersF::ShowSelect, m_caller.get());
    TGetPersF *form = gpOpen(TGetAntiF::WindowKind);
    QVERIFY(form);
    QCOMPARE(form->BasCaption(), u"Αντίδικος"_s);
    QVERIFY(form->MOB->isVisible());
    QTest::mouseClick(form->MOB, Qt::LeftButton);
    QCOMPARE(m_caller->calls.size(), 1);
    QCOMPARE(m_caller->calls.first().kind, TGetAntiF::WindowKind);
    // "No person" is a proper choice and reaches the caller too: ID 0 with a text to display, and
    // not an absent call.
    QCOMPARE(m_caller->calls.first().values, (QVariantList{0, u"Μη Ορισθείς"_s, 0, 0, u"+"_s, 0, 0}));
    QTRY_VERIFY(!Find_WindowForm(TGetAntiF::WindowKind, 0));
}

void TestGetPersF::cardMessagesClose_data()
{
    QTest::addColumn<int>("closeWhen");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("closes");
    // closeWhen is the index in HowCloseLB. Index 1 closes on message 33180, index 2 waits for
    // 33181 and index 3 ignores both. Message 33168, sent with kind 0, closes the picker even at
    // index 3.
    QTest::newRow("editing, close on edit") << 1 << 150 << 33180 << true;
    QTest::newRow("editing, close on store") << 2 << 150 << 33180 << false;
    QTest::newRow("stored, close on store") << 2 << 150 << 33181 << true;
    QTest::newRow("stored, never close") << 3 << 150 << 33181 << false;
    // 151 is not the kind this customer picker listens to, so the message that closes it when sent
    // with 150 must leave it open.
    QTest::newRow("another picker's card") << 1 << 151 << 33180 << false;
    QTest::newRow("close, to every window") << 3 << 0 << 33168 << true;
}

void TestGetPersF::cardMessagesClose()
{
    QFETCH(int, closeWhen);
    QFETCH(int, kind);
    QFETCH(int, message);
    QFETCH(bool, closes);
    TGetPersF *form = showCustomers(14);
    QVERIFY(form);
    form->HowCloseLB->setCurrentIndex(closeWhen);
    Oxal_PostApplMessage(kind, 0, message);
    // Delivers the posted message before the checks. Otherwise the cases that expect an open
    // window could pass just because the message had not arrived yet.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (closes) {
        QTRY_VERIFY(!Find_WindowForm(TGetCustF::WindowKind, 0));
        return;
    }
    QVERIFY(Find_WindowForm(TGetCustF::WindowKind, 0));
    // The choice is kept for the next picker of the kind.
    Test_CloseWindowOfKind(TGetCustF::WindowKind);
    form = showCustomers(14);
    QVERIFY(form);
    QCOMPARE(form->HowCloseLB->currentIndex(), closeWhen);
}

void TestGetPersF::accessLevelsOfCustomers_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("found");
    // The level is a sum of parts: 1 for customers of the user's cases, 4 for own ones and 8 for
    // public ones, so 13 = 1 + 4 + 8 allows three of the four. Level 0 means no restriction.
    const QList<int> all = {GpCaseCustomer, GpOwnCustomer, GpPublicCustomer, GpOtherCustomer};
    QTest::newRow("no level") << 0 << all;
    QTest::newRow("customers of the user's cases") << 1 << QList<int>{GpCaseCustomer};
    QTest::newRow("cases, own and public") << 13 << QList<int>{GpCaseCustomer, GpOwnCustomer, GpPublicCustomer};
    QTest::newRow("only own") << 4 << QList<int>{GpOwnCustomer};
    QTest::newRow("only public") << 8 << QList<int>{GpPublicCustomer};
    // A level above 0 that holds none of the known parts must find nobody; it must not fall back
    // to showing everyone.
    QTest::newRow("a level that allows no part") << 2 << QList<int>{};
}

void TestGetPersF::accessLevelsOfCustomers()
{
    QFETCH(int, level);
    QFETCH(QList<int>, found);
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 1;
    m_info.Vell_DeptAccessSettings.Customers = level;
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    QCOMPARE(form->RestrShape->isVisible(), level > 0);
    QVERIFY(search(form, PersonSearchName, u"τσαγκαρ"_s));
    QCOMPARE(gpFound(form), QSet<int>(found.cbegin(), found.cend()));
    QCOMPARE(form->Synall_restrict, level);
    // The set of the hits has the very same members.
    form->GridBClick();
    // With no hits there is the message and no set, so the checks on the stored set do not apply.
    if (found.isEmpty()) {
        QCOMPARE(messageTexts(), QStringList{u"Δεν βρέθηκε καμμία Εγγραφή!"_s});
        return;
    }
    QCOMPARE(m_setLists.size(), 1);
    const int set = m_setLists.first().value(0).toInt();
    QCOMPARE(cell(u"select RST_RECTYPE from T_RECSETS where RST_ID = ?"_s, {set}).toInt(), 2);
    // The members are read back from the database, so a set built without the access restriction
    // would show up here even if the list on screen was right.
    const TOxalTableImage members = m_office.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ?"_s, {set});
    QSet<int> inSet;
    for (const QVariantList &row : members.rows)
        inSet.insert(row.at(0).toInt());
    QCOMPARE(inSet, QSet<int>(found.cbegin(), found.cend()));
}

// Only contacts are restricted: the other kinds pass whole, contacts only
// when linked to a person of the user's cases.
void TestGetPersF::anyKindWithOnlyContactsRestricted()
{
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 1;
    m_info.Vell_DeptAccessSettings.Contacts = 1;
    Vell_Routes().Persons.Vell_ShowPersonSearch.Run(QString(), 1275, QString(), 518, nullptr);
    TGetPersF *form = gpOpen(TGetPersF::WindowKind);
    QVERIFY(form);
    QVERIFY(form->RestrShape->isVisible());
    QCOMPARE(form->RestrShape->toolTip(), u"Υφίσταται Περιορισμός Πρόσβασης σε τουλάχιστον ένα είδος Συναλλασσομένων"_s);
    QVERIFY(!form->GridB->isVisible());
    QVERIFY(!form->SelectB->isVisible());
    QVERIFY(search(form, PersonSearchName, QString()));
    const QSet<int> hits = gpFound(form);
    // The customer without a case and the demo notary are not linked to the user either. They
    // still pass, because the restriction concerns contacts alone; GpLinkedContact passes through
    // its link to the case customer.
    for (int id : {GpOtherCustomer, GpOpponent, GpNotary, GpDemoNotary, GpLinkedContact})
        QVERIFY2(hits.contains(id), qPrintable(QString::number(id)));
    for (int id : {GpLooseContact, GpDemoContact})
        QVERIFY2(!hits.contains(id), qPrintable(QString::number(id)));
}

void TestGetPersF::anyKindSearchColoursByKind()
{
    Vell_Routes().Persons.Vell_ShowPersonSearch.Run(QString(), 1275, QString(), 518, nullptr);
    TGetPersF *form = gpOpen(TGetPersF::WindowKind);
    QVERIFY(form);
    QCOMPARE(form->BasCaption(), u"Εύρεση/Επιλογή Συναλλασσόμενου (Ανεξάρτητα Είδους)"_s);
    QVERIFY(search(form, PersonSearchName, u"τσαγκαρ"_s));
    TOxalGridDBTableView *view = form->View1;
    // The columns are looked up by field name, so the test holds whatever their order in the grid.
    const int kindColumn = view->indexOfColumn(view->columnByFieldName(u"SY_KIND"_s));
    const int idColumn = view->indexOfColumn(view->columnByFieldName(u"SY_ID"_s));
    QVERIFY(kindColumn >= 0 && idColumn >= 0);
    QVERIFY(view->column(kindColumn)->visible);
    const QList<std::tuple<int, QColor, QString>> expected = {{GpOtherCustomer, QColor(0, 0, 128), u"Πελάτης"_s},
                                                              {GpOpponent, QColor(128, 0, 0), u"Αντίδικος"_s},
                                                              {GpLinkedContact, QColor(0, 0, 0), u"Επαφή"_s}};
    for (const auto &[id, colour, kindText] : expected) {
        // Stays -1 until the person's row is found, which also ends the loop; the check after it
        // fails if the person is missing.
        int row = -1;
        for (int r = 0; r < view->rowCount() && row < 0; ++r)
            if (view->value(r, idColumn).toInt() == id)
                row = r;
        QVERIFY(row >= 0);
        QCOMPARE(view->displayText(row, kindColumn), kindText);
        // The ID column is asked and not the kind column, which shows that the colour is not
        // limited to the column with the kind's text.
        TOxalGridColumn *column = view->column(idColumn);
        QVERIFY(column->onCustomDrawCell);
        TOxalGridCellDraw draw;
        draw.row = row;
        // The handler returns false and passes its result through the draw's text colour: 0, 0,
        // 128 for a customer, 128, 0, 0 for an opponent and black for a contact.
        QVERIFY(!column->onCustomDrawCell(*column, draw));
        QCOMPARE(draw.textColor, colour);
    }
}

void TestGetPersF::demoPersonsOpenOnTheirCards_data()
{
    QTest::addColumn<int>("person");
    QTest::newRow("bailiff") << 4;
    QTest::newRow("opponent's lawyer") << 10;
    QTest::newRow("external lawyer") << 12;
    QTest::newRow("notary") << GpDemoNotary;
    QTest::newRow("contact") << GpDemoContact;
}

// The main window's search of all persons: no Select button, so a double
// click opens the person's card, and the search stays open.
void TestGetPersF::demoPersonsOpenOnTheirCards()
{
    QFETCH(int, person);
    Vell_Routes().Persons.Vell_ShowPersonSearch.Run(QString(), 1275, QString(), 518, nullptr);
    TGetPersF *form = gpOpen(TGetPersF::WindowKind);
    QVERIFY(form);
    QVERIFY(search(form, PersonSearchName, QString()));
    for (int demo = 1; demo <= 18; ++demo)
        QVERIFY2(gpFound(form).contains(demo), qPrintable(QString::number(demo)));
    // The double click acts on the current record, so the query must be moved to the person first.
    QVERIFY(form->VQ->locate(u"SY_ID"_s, person));
    form->View1DblClick();
    // The card deletes itself some time after CloseWindow. The QPointer turns null at that point,
    // which gives the last check something to wait for.
    QPointer<TOxalFormF> card = Find_WindowForm(TOneLspF::WindowKind, person);
    QVERIFY(card);
    QVERIFY(Find_WindowForm(TGetPersF::WindowKind, 0));
    card->immed_exit = true;
    card->CloseWindow();
    QTRY_VERIFY(card.isNull());
}

void TestGetPersF::setButtonMakesASetOfTheHits()
{
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    // Before the first search the button does nothing at all, unlike after a search without hits,
    // where it shows a message.
    form->GridBClick();
    QVERIFY(m_setLists.isEmpty());
    QCOMPARE(messageTexts(), QStringList());
    QVERIFY(search(form, PersonSearchCollectionPhones, u"6912"_s));
    QCOMPARE(gpFound(form), QSet<int>{GpCaseCustomer});
    form->GridBClick();
    QCOMPARE(m_setLists.size(), 1);
    const int set = m_setLists.first().value(0).toInt();
    // A count of exactly 1 means that the customer is in the set and was not entered twice.
    QCOMPARE(cell(u"select count(*) from T_RECSET_DET where RSD_RECSET = ? and RSD_REC = ?"_s, {set, GpCaseCustomer})
                 .toInt(),
             1);
    // The distinct keeps a person who is matched through several rows from entering the set more
    // than once.
    QVERIFY(form->SetFind_SQL.join(u'\n').startsWith(u"select distinct SY_ID from T_SYNALL"_s));
}

void TestGetPersF::casesOfTheCustomer()
{
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    QVERIFY(search(form, PersonSearchName, u"τσαγκαράκη δ"_s));
    QVERIFY(!form->CasePanelShown());
    // The button is a switch: the first click opens the panel and loads the cases of the current
    // person, the second one hides it again.
    QTest::mouseClick(form->CasesB, Qt::LeftButton);
    QVERIFY(form->CasePanelShown());
    QVERIFY(form->CaseQ->isActive());
    // The case has three rows in T_CROSSYP, for the customer, the opponent and the user, yet it
    // must be listed once.
    QCOMPARE(form->CaseQ->recordCount(), 1);
    QCOMPARE(form->CaseQ->fieldByName(u"YP_ID"_s).asInteger(), GpCase);
    QCOMPARE(form->CaseQ->fieldByName(u"ANTI_NAME"_s).asString(), u"Τσαγκάρη Αλεξάνδρα"_s);
    QTest::mouseClick(form->CasesB, Qt::LeftButton);
    QVERIFY(!form->CasePanelShown());
}

void TestGetPersF::userNumberFieldThatIsNoNumber()
{
    TGetPersF *form = showCustomers(1);
    QVERIFY(form);
    QVERIFY(form->SelectSearchBy(1201));
    form->ASKLEKT->setText(u"πολλά"_s);
    // A text that cannot be read as a number is refused with one message and no search. The query
    // is then either closed or empty, so the set button has nothing to work on.
    QVERIFY(!form->prepare_data());
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(!form->VQ->isActive() || form->VQ->isEmpty());
    form->GridBClick();
    QVERIFY(m_setLists.isEmpty());
}

QTEST_MAIN(TestGetPersF)
#include "tst_GetPersF.moc"
