// The cards of the parties of the cases, customers and opponents, on the
// offscreen platform against a real server of the demo office behind a
// recording proxy that counts what travelled: the customer's origin panel
// and its rights, the tax-number rule, the case list with its limit and
// status filter, the deletion rule, the access by the cases the user
// handles, the opponent's referral bar and do-not-disturb mark, and the
// offer to add a newly stored opponent to an open case card.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_GetPersF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneAntiF.h>
#include <Vell_OneCustF.h>
#include <Vell_PersonCards.h>
#include <Vell_Registry.h>
#include <Vell_MPlacesF.h>
#include <Vell_PlaceFamilies.h>
#include <Vell_SetupPersons.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Several expected captions are spelled out with this ID and name, such as "[16] Κωστοπούλου
// Ελένη", so changing the number means changing those texts as well.
constexpr int PartyDemoPerson = 16;   // Κωστοπούλου Ελένη, a contact
// TPartyCaseCard locks its record under this table number, and lockedCaseReceivesNothing takes the
// second workstation's lock under the same number. The two must agree, or the locks would never
// collide.
constexpr int PartyCaseTable = 34;
// The kind openCaseCards opens its cards under. cleanup closes and counts windows by the same
// constant, so no case card is left over for the next test.
constexpr int PartyCaseCardKind = 300;

// A case card as the cases' own card meets the opponent's offer: a record
// card of kind 300 over one case, locked on the server when it enters edit
// mode, taking an opponent from the opponent picker's hand-back.
class TPartyCaseCard : public TVell_OneRecF
{
    Q_OBJECT
public:
    explicit TPartyCaseCard(const QString &title) : m_title(title) {}

    // The table number and the lock description are set before the base class opens the card, so
    // they are in place for the lock taken when the card enters edit mode.
    void Open_Card() override
    {
        table_id = PartyCaseTable;
        LockRec_Descr = m_title;
        TVell_OneRecF::Open_Card();
    }
    // The card has no fields of its own, so there is nothing to lock or unlock when the edit state
    // changes.
    void LockFields(bool) override {}
    // Only the ID is read: the record has to exist, but the card shows nothing of it besides the
    // title it was given.
    void Prepare_Read() override
    {
        RQ->setSQL(u"select YP_ID from T_YPOTHES where YP_ID=?"_s);
        RQ->setParams({rec_id.toInt()});
    }
    void Fill_Form() override
    {
        // The caption comes from the title, not from the row read. This is how "Υπόθεση 4" gets
        // into the window title that the opponent's offer repeats.
        bas_caption = m_title;
        Update_Caption();
    }
    // This card fills nothing in for a store and has no checks for a deletion; both overrides just
    // answer 0.
    int Fill_KBMRec() override { return 0; }
    int TryDeletion() override { return 0; }
    void CallBack(TOxalFormF *, int What, void *) override
    {
        // Only the opponent hand-back, code 151, is taken, and the opponent's ID is read from slot
        // 0 of the shared Var_Arr. Other codes are ignored, so an unexpected call leaves the list
        // empty.
        if (What == 151)
            addedOpponents.append(Appl_Info->Var_Arr[0].toInt());
    }

    // Gets one entry per hand-back, repeats included. Comparing it with a list of one ID therefore
    // also proves that the opponent was handed over only once.
    QList<int> addedOpponents;

private:
    QString m_title;
};

// Closes the next lock-holder window once it shows; `shown` says it came.
void partyCloseNextHolder(bool &shown)
{
    // The lock-holder window is modal and holds up the code that opened it, so the test can't
    // close it on its next line. A timer started beforehand fires inside the window's own event
    // loop. The caller's flag is held by reference and must outlive the timer.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        // Until a visible lock-holder window is the active modal one, the tick does nothing and
        // the next one, 10 ms later, looks again.
        if (!holder || !holder->isVisible())
            return;
        // The timer stops before the window is closed, so no further tick can meet a window that
        // is already closing. It is freed with deleteLater because this lambda is still running on
        // the timer's own signal.
        timer->stop();
        timer->deleteLater();
        shown = true;
        holder->CloseWindow();
    });
    timer->start(10);
}

// Reads the colour from the button's palette, which is where the tests expect the card to mark
// users and other persons apart.
QColor partyTextColor(const QPushButton *button)
{
    return button->palette().color(QPalette::ButtonText);
}

// Types the text as keys, letter by letter, as a Greek keyboard sends them.
void partyType(QWidget *widget, const QString &text)
{
    // The letter travels in the event's text, which is what a line edit inserts, so the key code
    // can stay unknown. Going by single QChar is enough for Greek letters, each of which is one
    // UTF-16 unit.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

// One server, one logged-in workstation and one main window serve the whole run. init puts
// settings, rights and recorders back before each test and cleanup closes the windows after it.
// Rows written to the database stay, so a test finds its own by the fresh IDs that addPerson and
// addCase return. Most tests write rows through m_office, work the card through the client, and
// then read the result back through m_office.
class TestPartyCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void originCaption_data();
    void originCaption();
    void withoutEconomRightThePanelHidesAndItsColumnsStay();
    void doubleClickOnStoreRunsNothingElse();
    void storeKeepsTheBarAndEndsTheEdit_data();
    void storeKeepsTheBarAndEndsTheEdit();
    void customerTaxNumberRequired_data();
    void customerTaxNumberRequired();
    void caseListLimit_data();
    void caseListLimit();
    void noStatusTickedListsEveryCaseUnordered();
    void deletionRefusedWhileLinked_data();
    void deletionRefusedWhileLinked();
    void deletedCustomerClosesTheCustomerPicker();
    void secondNewCustomerOpensNothing();
    void newPersonRefusedWithoutTheInsertRight_data();
    void newPersonRefusedWithoutTheInsertRight();
    void customerAccessByHandledCases_data();
    void customerAccessByHandledCases();
    void referralBarShowsBothAndTogglesTheList();
    void doNotDisturbMark_data();
    void doNotDisturbMark();
    void readsInOneRequestAndStoresInOneWriteBack();
    void closingANewOpponentOffersTheFirstFourCases();
    void lockedCaseReceivesNothing();
    void pickedOriginatorAndDebitWay_data();
    void pickedOriginatorAndDebitWay();
    void taxOfficeButtonSetsThePickedOffice();
    void demoDebtorsOpenWithTheirCollectionData();
    void standardFieldRightsOfTheCustomers();
    void emailGoesToTheMailProgram_data();
    void emailGoesToTheMailProgram();

private:
    // The kind is 1 for a customer and 2 for an opponent; openCard passes the same numbers on.
    int addPerson(int kind, const QString &lastName, const QString &afm = QString());
    int addCase(int customer, int opponent, int status);
    void linkUser(int caseID);
    template <class Card>
    Card *openCard(int personID);
    TOneAntiF *newStoredOpponent();
    QList<TPartyCaseCard *> openCaseCards(int count);
    void grantRights(int economLevel);
    void store(TVellPersonF *card);
    static QList<QRect> barButtons(const QToolBar *bar);
    int locks(int tableID, int recordID);
    QVariant cell(const QString &sql, const QVariantList &params = {});
    QStringList messageTexts() const;

    // Declared first and so destroyed last: the proxy and the workstation below both depend on
    // this server's port.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    // Records the messages the cards bring up and answers them from a queue of button numbers
    // counted from 1. An answer has to be queued before the action that asks.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Held by value, because the global pointers Appl_Info and Vell_ApplInfo refer to it from
    // initTestCase until cleanupTestCase.
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    // The registry inside m_info is built with a reference to this module. Members are destroyed
    // in reverse order, which would end this one before m_info, so cleanupTestCase drops the
    // registry first.
    std::unique_ptr<TVell_DM> m_registryDM;
    // Route name and arguments of each call to a recorded route, in the order of the calls. init
    // empties it.
    QList<std::pair<QString, QVariantList>> m_shown;
};

// The order matters: the server starts first, the proxy is attached to the server's port, and the
// workstation connects to the proxy's port. That way what the workstation sends passes the proxy
// and can be counted.
void TestPartyCards::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-06"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    // The directory is created before the path of the user's ini file, which lies inside it, is
    // handed out.
    QDir().mkpath(m_info.FilesInfo->Private_Path);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    // The three globals point at members of this object, so cleanupTestCase sets them back to
    // null.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
    m_registryDM = std::make_unique<TVell_DM>(m_info, m_station->user);
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, *m_registryDM);
    // The registry must exist before the persons' part is set up in it, and the routes are
    // replaced only afterwards; otherwise the setup could write over the recorders.
    Vell_SetupPersons(*m_info.Registry);
    TVell_Routes &routes = m_info.Registry->Routes;
    // These five routes only report their name and arguments to m_shown. Routes not listed stay
    // real: the customer picker and the tax-office picker open as actual windows in the tests.
    Tavrion_RecordRoutes({&routes.Cases.Vell_ShowCaseCard, &routes.Cases.Vell_ShowCaseActions,
                          &routes.Documents.Vell_ShowPrExAPerson, &routes.Persons.Vell_ShowPersonSearch,
                          &routes.Persons.Vell_SelectVarCateg},
                         [this](const QString &route, const QVariantList &args) { m_shown.append({route, args}); });
}

// Puts back whatever an earlier test may have changed: access settings, required fields, list
// limits, the do-not-disturb column and the standard field rights. A test sets its own values
// after this and before it opens a card.
void TestPartyCards::init()
{
    Init_GlWindArray();
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    m_info.Required = TNeeded_Data();
    m_info.MaxRR = TMaxRecsRet();
    m_info.Coll_Info = TCollection_Info();
    m_info.Apply_Restriction_ForStdFields = false;
    m_globals->CurrUserRights.CurrUser_Std_CustFields.clear();
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    // Comes after the user's data is reloaded, so these rights are the ones in force. It also
    // undoes tests that lowered a level, such as newPersonRefusedWithoutTheInsertRight.
    grantRights(10);
    m_shown.clear();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Cleared last, so the requests made by the reloads above don't count towards a test.
    m_proxy->clear();
}

// Every window of the test goes, unasked.
void TestPartyCards::cleanup()
{
    const QList<QPointer<QWidget>> windows = [] {
        QList<QPointer<QWidget>> open;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TOxalFormF *>(widget))
                open.append(form);
        return open;
    }();
    // The old recorder goes first. A plain assignment would construct the new one while the old
    // one still exists. The fresh one also carries no answers left in the queue by the test.
    m_messages.reset();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    TOxalArrayOfForm forms;
    // Covers customer cards, opponent cards, the case cards and the picker kinds; 150 is the
    // customer picker. A test that opens windows of another kind has to add it here and in the
    // wait below.
    for (const int kind : {TOneCustF::WindowKind, TOneAntiF::WindowKind, PartyCaseCardKind, 150, 151}) {
        forms.clear();
        Get_OpenWindowsByKind(kind, forms);
        for (TOxalFormF *form : std::as_const(forms)) {
            if (auto *card = qobject_cast<TVell_OneRecF *>(form)) {
                // Both flags are set before the close. With is_changed alone cleared, a newly
                // stored opponent still offers himself to the open case cards, as
                // closingANewOpponentOffersTheFirstFourCases shows.
                card->immed_exit = true;
                card->is_changed = false;
            }
            form->CloseWindow();
        }
    }
    // A window may go only once the event loop runs, so the count is awaited. The next test relies
    // on starting with none, as several tests compare exact window counts.
    for (const int kind : {TOneCustF::WindowKind, TOneAntiF::WindowKind, PartyCaseCardKind, 150, 151})
        QTRY_COMPARE(Get_OpenWindowsByKind(kind, forms), 0);
    m_messages.reset();
    Init_GlWindArray();
}

// Users go before what they use: the main window first, then the registry before the data module
// it refers to, then the globals and the workstation. The global pointers are cleared last.
void TestPartyCards::cleanupTestCase()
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

// Customers, opponents and their detail rows may all be changed; the
// economic view of the customers at the level given.
void TestPartyCards::grantRights(int economLevel)
{
    // Writes straight into the client's rights table in memory. A row is edited if it exists and
    // appended if not, so the method can run repeatedly without adding a second row for a
    // selection.
    TOxalDataSet &rights = *m_globals->PermT;
    // Selection 1 governs customers and 2 opponents, as newPersonRefusedWithoutTheInsertRight
    // shows by withdrawing the insert right of each.
    for (const int selection : {1, 2, 36, 50, 51, TOneCustF::EconomRight}) {
        if (rights.locate(u"SEL_ID"_s, selection)) {
            rights.edit();
        } else {
            rights.append();
            rights.fieldByName(u"SEL_ID"_s).setInteger(selection);
        }
        for (const char16_t *level : {u"USE_I_QUERY", u"USE_I_INSERT", u"USE_I_UPDATE", u"USE_I_DELETE"})
            rights.fieldByName(QString::fromUtf16(level)).setInteger(1);
        // For the economic right, the query level of 1 written just above is replaced by the level
        // asked for. Level 10 shows the customer's origin panel, and level 1 hides it.
        if (selection == TOneCustF::EconomRight)
            rights.fieldByName(u"USE_I_QUERY"_s).setInteger(economLevel);
        rights.post();
    }
}

// Returns the first column of the first row, or an invalid QVariant when there is no row. A caller
// that converts with toInt gets 0 for both a missing row and a null, so a query that must find
// something needs a check such as "> 0".
QVariant TestPartyCards::cell(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

// Gives the texts in the order the messages came, or an empty list while there is no recorder.
QStringList TestPartyCards::messageTexts() const
{
    QStringList texts;
    if (m_messages)
        for (const TOxalMessageRequest &message : m_messages->messages())
            texts.append(message.text);
    return texts;
}

int TestPartyCards::addPerson(int kind, const QString &lastName, const QString &afm)
{
    // Each call advances the generator by one, since rdb$database has exactly one row. The ID is
    // drawn before the insert so that it can be returned to the test.
    const int id = cell(u"select gen_id(GEN_SY_ID, 1) from rdb$database"_s).toInt();
    // Everyone gets the first name Ιωάννης, which the referral test expects in "Αντωνίου Ιωάννης".
    // An empty tax number is stored as null, which is why customerTaxNumberRequired reads it back
    // through coalesce.
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_AFM) values (?, ?, '+', ?, "
                     "'Ιωάννης', ?)"_s,
                     {id, kind, lastName, afm.isEmpty() ? QVariant() : QVariant(afm)});
    return id;
}

// A case of the customer and the opponent (0 for none), linked to both.
int TestPartyCards::addCase(int customer, int opponent, int status)
{
    const int id = cell(u"select gen_id(GEN_YP_ID, 1) from rdb$database"_s).toInt();
    // The archive number contains the case's ID, so it differs from case to case.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1) "
                     "values (?, ?, ?, 'Απαίτηση από σύμβαση', current_date, ?, ?)"_s,
                     {id, customer, opponent, status, u"Τ-%1/2026"_s.arg(id)});
    // A party of 0 gets no link row. addCase(id, 0, 0), for example, writes the case and a single
    // T_CROSSYP row of kind 1, while a case with both parties gets two rows.
    for (const auto &[person, kind] : {std::pair{customer, 1}, std::pair{opponent, 2}})
        if (person > 0)
            m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values "
                             "(gen_id(GEN_CRY_ID, 1), ?, ?, ?, '+')"_s,
                             {id, person, kind});
    return id;
}

void TestPartyCards::linkUser(int caseID)
{
    // The user is linked with kind 512 next to the parties' kinds 1 and 2. CRY_PERSON takes
    // LoggedInUserID here, the number originCaption looks up as SY_SERIALID, not the user's SY_ID.
    m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values "
                     "(gen_id(GEN_CRY_ID, 1), ?, ?, 512, '+')"_s,
                     {caseID, m_station->dm.LoggedInUserID()});
}

template <class Card>
Card *TestPartyCards::openCard(int personID)
{
    // The person kind follows from the card's window kind: 1 for the customer card, 2 for the
    // opponent card. The result may be null and a refused card may be destroyed later, so callers
    // check it or hold it in a QPointer.
    Card *card = Card::CreatePersRec(Card::WindowKind, true, Card::WindowKind == TOneCustF::WindowKind ? 1 : 2, personID);
    if (card) {
        card->show();
        QApplication::setActiveWindow(card->window());
    }
    return card;
}

// F12 in the name edit, with the card's window active.
void TestPartyCards::store(TVellPersonF *card)
{
    // The window is activated and the page brought to the front before the focus is set, because
    // Qt gives the focus only to a visible widget in the active window. The key then reaches the
    // card from inside an edit, as it would from a user.
    QApplication::setActiveWindow(card->window());
    QLineEdit *name = card->Layout().edit(u"SY_LNAME"_s);
    card->PG->setCurrentWidget(card->Layout().page);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_F12);
}

// The numbers 512 and 1024 are the originator's kind; 0 stands for a customer without one.
void TestPartyCards::originCaption_data()
{
    QTest::addColumn<int>("originKind");
    QTest::addColumn<bool>("user");
    QTest::addRow("a user: his serial number in maroon") << 512 << true;
    QTest::addRow("a person: his ID in navy") << 1024 << false;
    QTest::addRow("none: [0] in navy") << 0 << false;
}

void TestPartyCards::originCaption()
{
    QFETCH(int, originKind);
    QFETCH(bool, user);
    int origin = 0;
    // The trailing space belongs to the expectation: the caption is the number in brackets, a
    // space and the name, and here the name is empty.
    QString expected = u"[0] "_s;
    if (originKind == 512) {
        // The column stores the user's SY_ID while the caption shows his serial number, so the
        // record is looked up by that number first. For other persons, number and ID are the same,
        // as in [16].
        origin = cell(u"select SY_ID from T_SYNALL where SY_KIND=512 and SY_SERIALID=?"_s,
                      {m_station->dm.LoggedInUserID()})
                     .toInt();
        QVERIFY(origin > 0);
        const QString name = cell(u"select SY_LNAME||' '||SY_FNAME from T_SYNALL where SY_ID=?"_s, {origin}).toString();
        expected = u"[%1] %2"_s.arg(m_station->dm.LoggedInUserID()).arg(name);
    } else if (originKind == 1024) {
        origin = PartyDemoPerson;
        expected = u"[16] Κωστοπούλου Ελένη"_s;
    }
    const int id = addPerson(1, u"Ραφαηλίδης"_s);
    // The responsible person is person 16 in every row, so the second button must read the same
    // whichever originator is tested.
    m_office.execute(u"update T_SYNALL set SY_ORIGINATOR=?, SY_ARM1=? where SY_ID=?"_s, {origin, PartyDemoPerson, id});
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    QVERIFY(!card->OriginPanel->isHidden());
    QCOMPARE(card->originB->text(), expected);
    QCOMPARE(card->originB->toolTip(), expected);
    // The button keeps the SY_ID that is stored, even where its caption shows a user's serial
    // number.
    QCOMPARE(card->originB->IntValue, origin);
    QCOMPARE(partyTextColor(card->originB), user ? QColor(128, 0, 0) : QColor(0, 0, 128));
    QCOMPARE(card->ArmB->text(), u"[16] Κωστοπούλου Ελένη"_s);
}

void TestPartyCards::withoutEconomRightThePanelHidesAndItsColumnsStay()
{
    // Replaces the level 10 that init granted, and must come before the card is opened.
    grantRights(1);
    const int id = addPerson(1, u"Σαββίδης"_s);
    // Written directly to the database, since the card won't show these columns. The values differ
    // from zero so that a store which emptied them would be noticed.
    m_office.execute(u"update T_SYNALL set SY_ORIGINATOR=?, SY_ARM1=?, SY_ORIGINVALUE=12.5, SY_ARM1VALUE=7, "
                     "SY_DEBITWAY=0, SY_PRICELIST=3 where SY_ID=?"_s,
                     {PartyDemoPerson, PartyDemoPerson, id});
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    QVERIFY(card->OriginPanel->isHidden());
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    QLineEdit *name = card->Layout().edit(u"SY_LNAME"_s);
    name->setText(u"Σαββίδης-Λαμπράκης"_s);
    // setText emits no textEdited signal, unlike typing, so the test reports the edit to the card
    // itself.
    card->Field_Edited(name);
    store(card);
    QTRY_COMPARE(cell(u"select SY_LNAME from T_SYNALL where SY_ID=?"_s, {id}).toString(), u"Σαββίδης-Λαμπράκης"_s);
    // The name has already been seen to change, so the store did happen; these columns show that
    // it left the hidden values alone.
    const TOxalTableImage stored = m_office.query(
        u"select SY_ORIGINATOR, SY_ARM1, SY_ORIGINVALUE, SY_ARM1VALUE, SY_PRICELIST from T_SYNALL where SY_ID=?"_s, {id});
    QCOMPARE(stored.rows.at(0).at(0).toInt(), PartyDemoPerson);
    QCOMPARE(stored.rows.at(0).at(1).toInt(), PartyDemoPerson);
    QCOMPARE(stored.rows.at(0).at(2).toDouble(), 12.5);
    QCOMPARE(stored.rows.at(0).at(3).toDouble(), 7.0);
    QCOMPARE(stored.rows.at(0).at(4).toInt(), 3);
}

// The store hides Καταχώρηση and Μεταβολή takes its place: the second
// press of a double click on it, landing where another button now stands,
// runs nothing; the person is stored once and the card stays in front, while
// the picker it was opened from closes on the store behind it.
void TestPartyCards::doubleClickOnStoreRunsNothingElse()
{
    const int id = addPerson(1, u"Παπαθανασίου"_s);
    // The picker is opened before the card and set to close on a store, so there is a window that
    // closes behind the card while the test watches which one stays in front.
    Vell_ShowCustPicker(u"Πελάτες"_s, TGetPersF::ShowSelect, nullptr);
    QPointer<TGetPersF> picker = qobject_cast<TGetPersF *>(Find_WindowForm(150, 0));
    QVERIFY(picker);
    picker->HowCloseLB->setCurrentIndex(TGetPersF::CloseOnStore);
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    card->MdiFrame()->showMaximized();
    QWidget *edit = card->RecToolBar->widgetForAction(card->DoEnterEditL);
    QTRY_VERIFY_WITH_TIMEOUT(edit && edit->isVisible(), 60000);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card->IsInEdit, 60000);
    QLineEdit *name = card->Layout().edit(u"SY_LNAME"_s);
    card->PG->setCurrentWidget(card->Layout().page);
    name->setFocus();
    // With the old name selected, the first typed letter replaces it; otherwise the new text would
    // be added to the old.
    name->selectAll();
    partyType(name, u"Παπαθανασίου-Ρήγα"_s);
    QTRY_VERIFY_WITH_TIMEOUT(card->DoStoreRecL->isVisible(), 60000);
    QWidget *storeButton = card->RecToolBar->widgetForAction(card->DoStoreRecL);
    QTRY_VERIFY_WITH_TIMEOUT(storeButton && storeButton->isVisible(), 60000);
    const QPoint at = storeButton->rect().center();
    // The spot is kept in the toolbar's coordinates, because the store button itself is hidden by
    // the time of the second press.
    const QPoint inBar = storeButton->mapTo(card->RecToolBar, at);

    // Collects every other action of the bar that runs from here on. The store action is left out,
    // as it is meant to run once. The list must still be empty after the second press.
    QStringList ran;
    for (QAction *action : card->RecToolBar->actions())
        if (action != card->DoStoreRecL)
            connect(action, &QAction::triggered, card, [&ran, action] { ran << action->objectName(); });
    QTest::mousePress(storeButton, Qt::LeftButton, {}, at);
    QTest::mouseRelease(storeButton, Qt::LeftButton, {}, at);
    QTRY_COMPARE_WITH_TIMEOUT(cell(u"select SY_LNAME from T_SYNALL where SY_ID=?"_s, {id}).toString(),
                              u"Παπαθανασίου-Ρήγα"_s, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!card->DoStoreRecL->isVisible(), 60000);
    // The second press goes to whatever now stands under the pointer, once
    // the bar has laid its buttons out again.
    QTRY_VERIFY_WITH_TIMEOUT(card->RecToolBar->childAt(inBar) != storeButton, 60000);
    QWidget *under = card->RecToolBar->childAt(inBar);
    QVERIFY(under);
    const QPoint underAt = under->mapFrom(card->RecToolBar, inBar);
    // Built by hand because QTest::mouseDClick would send the whole sequence to a single widget.
    // Here the first press belongs to the store button and the second to whatever took its place.
    QMouseEvent second(QEvent::MouseButtonDblClick, underAt, under->mapToGlobal(underAt), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &second);
    QTest::mouseRelease(under, Qt::LeftButton, {}, underAt);
    QCoreApplication::processEvents();
    QCOMPARE(ran, QStringList());
    QCOMPARE(Find_WindowForm(TOneCustF::WindowKind, id), card);
    // The picker counts as closed whether it is only hidden or already destroyed; the QPointer
    // turns null in the second case.
    QTRY_VERIFY_WITH_TIMEOUT(picker.isNull() || !picker->isVisible(), 60000);
    QCoreApplication::processEvents();
    // Checked after the picker has gone, since its closing is the moment at which another window
    // could come to the front.
    QCOMPARE(m_main->MdiArea()->activeSubWindow(), card->MdiFrame());
    QVERIFY(m_messages->messages().isEmpty());
}

// Returns the places of the visible buttons only, row by row and from left to right. The order of
// the actions drops out, so swapping one button for another in the same place gives an equal list.
// Two buttons of one row with left edges at 90 and 10 come out as 10, 90.
QList<QRect> TestPartyCards::barButtons(const QToolBar *bar)
{
    QList<QRect> buttons;
    for (QAction *action : bar->actions())
        if (const QWidget *button = bar->widgetForAction(action); button && button->isVisible())
            buttons.append(button->geometry());
    std::sort(buttons.begin(), buttons.end(), [](const QRect &a, const QRect &b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    return buttons;
}

// Counts the server's lock rows for one record, whoever holds them. The tests expect 1 while the
// card is in edit mode and 0 after the store.
int TestPartyCards::locks(int tableID, int recordID)
{
    return cell(u"select count(*) from T_LOCK_RECS where LCK_TABLEID=? and LCK_ROWID=?"_s, {tableID, recordID}).toInt();
}

// Stored with F12 or with its button, the card keeps every button where it
// stood, shows Μεταβολή again where Καταχώρηση stood and reads as stored:
// its fields locked and its record free for the user's other windows.
void TestPartyCards::storeKeepsTheBarAndEndsTheEdit_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addRow("F12 in the name") << true;
    QTest::addRow("a click on Καταχώρηση") << false;
}

void TestPartyCards::storeKeepsTheBarAndEndsTheEdit()
{
    QFETCH(bool, byKey);
    const int id = addPerson(1, u"Μαυρογένης"_s);
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    QWidget *edit = card->RecToolBar->widgetForAction(card->DoEnterEditL);
    QTRY_VERIFY_WITH_TIMEOUT(edit && edit->isVisible() && edit->isEnabled(), 60000);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card->IsInEdit, 60000);
    QLineEdit *name = card->Layout().edit(u"SY_LNAME"_s);
    card->PG->setCurrentWidget(card->Layout().page);
    name->setFocus();
    name->selectAll();
    partyType(name, u"Μαυρογένη"_s);
    QWidget *storeButton = card->RecToolBar->widgetForAction(card->DoStoreRecL);
    QTRY_VERIFY_WITH_TIMEOUT(storeButton && storeButton->isVisible() && storeButton->isEnabled(), 60000);
    // Measured in edit mode, with the store button showing. The same measure after the store must
    // give the same rectangles, one for one.
    const QList<QRect> before = barButtons(card->RecToolBar);
    const QRect storePlace = storeButton->geometry();
    // Makes sure the lock was there to begin with; without this, the 0 expected after the store
    // would prove nothing.
    QCOMPARE(locks(card->table_id, id), 1);

    if (byKey)
        store(card);
    else
        QTest::mouseClick(storeButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(cell(u"select SY_LNAME from T_SYNALL where SY_ID=?"_s, {id}).toString(), u"Μαυρογένη"_s,
                              60000);
    // The database already has the new name, but the card may still be finishing. The bar is
    // measured only once the edit button is back and enabled.
    QTRY_VERIFY_WITH_TIMEOUT(card->DoEnterEditL->isVisible() && edit->isEnabled(), 60000);
    QCOMPARE(barButtons(card->RecToolBar), before);
    QCOMPARE(edit->geometry(), storePlace);
    // A disabled name edit shows that the card has really left edit mode, not just swapped its
    // buttons.
    QVERIFY(!name->isEnabled());
    QCOMPARE(locks(card->table_id, id), 0);
    QCOMPARE(m_main->MdiArea()->activeSubWindow(), card->MdiFrame());
    QVERIFY(m_messages->messages().isEmpty());
}

void TestPartyCards::customerTaxNumberRequired_data()
{
    QTest::addColumn<QString>("afm");
    QTest::addColumn<bool>("refused");
    QTest::addRow("empty") << QString() << true;
    // Not empty, yet refused: the rule looks at more than whether something was typed.
    QTest::addRow("two characters") << u"12"_s << true;
    QTest::addRow("a whole tax number") << u"094014201"_s << false;
}

void TestPartyCards::customerTaxNumberRequired()
{
    QFETCH(QString, afm);
    QFETCH(bool, refused);
    // init clears this requirement before each test, so the other tests can store customers
    // without a tax number.
    m_info.Required.CustTaxID = true;
    const int id = addPerson(1, u"Τσακίρης"_s);
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    QLineEdit *afmEdit = card->Layout().edit(u"SY_AFM"_s);
    afmEdit->setText(afm);
    card->Field_Edited(afmEdit);
    store(card);
    const QString message = u"Δεν έχετε συμπληρώσει το ΑΦΜ Πελάτου!"_s;
    QCOMPARE(messageTexts().contains(message), refused);
    // After a refusal the database must still hold the null from addPerson, which coalesce turns
    // into an empty string. Otherwise it holds the number typed.
    QCOMPARE(cell(u"select coalesce(SY_AFM, '') from T_SYNALL where SY_ID=?"_s, {id}).toString(),
             refused ? QString() : afm);
    // A refused store leaves the edit pending, so the card stays marked as changed; a successful
    // one clears the mark.
    QCOMPARE(card->is_changed, refused);
}

// Each row has three cases. With limit 2, two are listed and the warning comes, since the number
// returned equals the limit. With limit 5, three are listed and nothing is said. A limit of 0
// means no limit.
void TestPartyCards::caseListLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("warned");
    QTest::addRow("no limit") << 0 << 3 << false;
    QTest::addRow("limit reached") << 2 << 2 << true;
    QTest::addRow("limit above the cases") << 5 << 3 << false;
}

void TestPartyCards::caseListLimit()
{
    QFETCH(int, limit);
    QFETCH(int, shown);
    QFETCH(bool, warned);
    const int customer = addPerson(1, u"Φραγκιαδάκης"_s);
    const int opponent = addPerson(2, u"Μανωλάκης"_s);
    for (int n = 0; n < 3; ++n)
        addCase(customer, opponent, 0);
    // Customers and opponents have separate limits. Both are set, because the loop below puts both
    // cards through the same checks.
    m_info.MaxRR.MaxCasesEachCust = limit;
    m_info.MaxRR.MaxCasesEachAnti = limit;
    TOneCustF *cust = openCard<TOneCustF>(customer);
    TOneAntiF *anti = openCard<TOneAntiF>(opponent);
    QVERIFY(cust && anti);
    for (TVellCasesPersonF *card : std::initializer_list<TVellCasesPersonF *>{cust, anti}) {
        // Cleared for each card, so the count of 0 or 1 refers to this card's list alone.
        m_messages->clear();
        QApplication::setActiveWindow(card->window());
        // The action loads the case list and brings its page to the front. The query and the grid
        // are counted separately, so the rows must have reached the screen too.
        card->DetL->trigger();
        QCOMPARE(card->PG->currentWidget(), card->YpothPage);
        QCOMPARE(card->VQ->recordCount(), shown);
        QCOMPARE(card->CaseView->table()->model()->rowCount(), shown);
        const QString warning = u"Επεστράφησαν ακριβώς τόσες εγγραφές όσες και το μέγιστο όριο (%1)!"_s.arg(limit);
        QCOMPARE(m_messages->count(), warned ? 1 : 0);
        if (warned)
            QVERIFY(m_messages->last().text.startsWith(warning));
    }
    // Each list names the other side: the customer's cases carry the opponent's name and the
    // opponent's the customer's, together with the description of the link's kind.
    QVERIFY(cust->VQ->findField(u"ANTI_NAME"_s));
    QVERIFY(anti->VQ->findField(u"CUST_NAME"_s));
    QVERIFY(anti->VQ->findField(u"CRY_KINDDESCR"_s));
}

void TestPartyCards::noStatusTickedListsEveryCaseUnordered()
{
    const int customer = addPerson(1, u"Ζερβός"_s);
    // Any status other than 0 will do, so the first one in category 8 of the demo data is taken
    // instead of a fixed ID.
    const int closedStatus = cell(u"select first 1 VC_ID from T_VARCATEG where VC_CATEG=8 and VC_ID<>0"_s).toInt();
    QVERIFY(closedStatus > 0);
    addCase(customer, 0, 0);
    addCase(customer, 0, closedStatus);
    addCase(customer, 0, 0);
    TOneCustF *card = openCard<TOneCustF>(customer);
    QVERIFY(card);
    QVERIFY(card->Statlekt->ItemCount() > 1);
    // With nothing ticked the query has neither a status filter nor an ordering, so all three
    // cases come back. It does not mean that no status matches.
    card->Statlekt->SetUnCheckedAll();
    card->DetL->trigger();
    QCOMPARE(card->VQ->recordCount(), 3);
    QVERIFY(!card->Make_SQL().contains(u"order by"_s));
    QVERIFY(!card->Make_SQL().contains(u"yp_status in"_s));
    // Despite its name, this is the number of entries in the status list. The loop ticks the one
    // entry whose ID is closedStatus and unticks the rest.
    const int onlyClosed = card->Statlekt->ItemCount();
    for (int i = 0; i < onlyClosed; ++i)
        card->Statlekt->SetChecked(i, card->Statlekt->ItemID(i) == closedStatus);
    card->DetL->trigger();
    // Of the statuses 0, closedStatus and 0, only the second case matches, and with a filter the
    // query is ordered again.
    QCOMPARE(card->VQ->recordCount(), 1);
    QVERIFY(card->Make_SQL().contains(u"order by yp_id"_s));
}

void TestPartyCards::deletionRefusedWhileLinked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::addRow("customer") << 1
                              << u"Μη αποδεκτή απόπειρα διαγραφής!\rΟ πελάτης διαθέτει 1 καταγεγραμμένες υποθέσεις"_s;
    QTest::addRow("opponent") << 2
                              << u"Μη αποδεκτή απόπειρα διαγραφής!\rΟ Αντίδικος έχει <b>1</b> καταγεγραμμένες υποθέσεις"_s;
}

void TestPartyCards::deletionRefusedWhileLinked()
{
    QFETCH(int, kind);
    QFETCH(QString, refusal);
    const int id = addPerson(kind, u"Κουρής"_s);
    // The person goes on the side of his own kind and the other side stays 0, so each refusal
    // counts exactly one case.
    addCase(kind == 1 ? id : 0, kind == 2 ? id : 0, 0);
    // The casts give both branches the common base type, without which the conditional expression
    // would not compile.
    TVellCasesPersonF *card = kind == 1 ? static_cast<TVellCasesPersonF *>(openCard<TOneCustF>(id))
                                        : static_cast<TVellCasesPersonF *>(openCard<TOneAntiF>(id));
    QVERIFY(card);
    // Answer 2 confirms the deletion; the same answer lets deletedCustomerClosesTheCustomerPicker
    // go through. Two messages are therefore expected, the question and then the refusal.
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().text, refusal);
    QCOMPARE(cell(u"select count(*) from T_SYNALL where SY_ID=?"_s, {id}).toInt(), 1);
    QVERIFY(card->isVisible());
}

void TestPartyCards::deletedCustomerClosesTheCustomerPicker()
{
    const int id = addPerson(1, u"Ξυδάκης"_s);
    Vell_ShowCustPicker(u"Πελάτες"_s, TGetPersF::ShowSelect, nullptr);
    TOxalArrayOfForm pickers;
    // Confirms that the picker really was open, so the final count of 0 means that the deletion
    // closed it.
    QCOMPARE(Get_OpenWindowsByKind(150, pickers), 1);
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(cell(u"select count(*) from T_SYNALL where SY_ID=?"_s, {id}).toInt(), 0);
    QTRY_COMPARE(Get_OpenWindowsByKind(150, pickers), 0);
}

void TestPartyCards::secondNewCustomerOpensNothing()
{
    // The command asks a question with three buttons. Answer 1 opens a new card, while answer 2
    // for a second customer and answer 3 for an opponent open none. The answer is queued first
    // because the question is asked within the call.
    m_messages->queueAnswer(1);
    Vell_NewCustomer();
    TOxalArrayOfForm cards;
    QCOMPARE(Get_OpenWindowsByKind(TOneCustF::WindowKind, cards), 1);
    QCOMPARE(m_messages->last().buttons.size(), 3);
    m_messages->queueAnswer(2);
    Vell_NewCustomer();
    QCOMPARE(Get_OpenWindowsByKind(TOneCustF::WindowKind, cards), 1);
    m_messages->queueAnswer(3);
    Vell_NewOpponent();
    QCOMPARE(Get_OpenWindowsByKind(TOneAntiF::WindowKind, cards), 0);
}

void TestPartyCards::newPersonRefusedWithoutTheInsertRight_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("cardKind");
    // The cast keeps the streamed value an int, the type the column was added with; QTest checks
    // that the two agree.
    QTest::newRow("customer") << 1 << int(TOneCustF::WindowKind);
    QTest::newRow("opponent") << 2 << int(TOneAntiF::WindowKind);
}

// The main window's new-customer and new-opponent commands tell a user who
// may not add such persons so at once, instead of opening a card that only
// the store would refuse.
void TestPartyCards::newPersonRefusedWithoutTheInsertRight()
{
    QFETCH(int, selection);
    QFETCH(int, cardKind);
    TOxalDataSet &rights = *m_globals->PermT;
    // The row is sure to exist, since init has just granted this selection through grantRights.
    QVERIFY(rights.locate(u"SEL_ID"_s, selection));
    rights.edit();
    rights.fieldByName(u"USE_I_INSERT"_s).setInteger(0);
    rights.post();
    // This answer would open a card if the usual question came. The texts must consist of the
    // refusal alone, which proves that the question was not asked at all.
    m_messages->queueAnswer(1);
    if (selection == 1)
        Vell_NewCustomer();
    else
        Vell_NewOpponent();
    QCOMPARE(messageTexts(), QStringList{Oxal_Texts.common.noRightsForAction});
    TOxalArrayOfForm cards;
    QCOMPARE(Get_OpenWindowsByKind(cardKind, cards), 0);
}

// The first column is the control level. Levels 1 and 2 both restrict access, and both kinds of
// person are tried with a case the user handles and one he does not.
void TestPartyCards::customerAccessByHandledCases_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("handled");
    QTest::addRow("customer of a case the user handles") << 1 << 1 << true;
    QTest::addRow("customer of a case of another handler") << 1 << 1 << false;
    QTest::addRow("opponent of a case the user handles") << 1 << 2 << true;
    QTest::addRow("opponent of a case of another handler") << 1 << 2 << false;
    // The person search restricts from 1 up; so does the card.
    QTest::addRow("control 2, customer of another handler") << 2 << 1 << false;
    QTest::addRow("control 2, opponent of another handler") << 2 << 2 << false;
    QTest::addRow("control 2, opponent the user handles") << 2 << 2 << true;
}

void TestPartyCards::customerAccessByHandledCases()
{
    QFETCH(int, control);
    QFETCH(int, kind);
    QFETCH(bool, handled);
    // Set after init has put the defaults back and before the card is opened. With the defaults,
    // the other tests open cards of persons whose cases are not linked to the user.
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = control;
    m_info.Vell_DeptAccessSettings.Customers = 1;
    m_info.Vell_DeptAccessSettings.Opponents = 2;
    const int id = addPerson(kind, u"Πολυχρόνης"_s);
    const int caseID = addCase(kind == 1 ? id : 0, kind == 2 ? id : 0, 0);
    // This link alone separates the two outcomes: the case and its party are the same in both.
    if (handled)
        linkUser(caseID);
    // A refused card destroys itself, so a plain pointer would be left dangling; the QPointer
    // turns null, and that is what the test waits for.
    QPointer<TVellCasesPersonF> card = kind == 1 ? static_cast<TVellCasesPersonF *>(openCard<TOneCustF>(id))
                                                 : static_cast<TVellCasesPersonF *>(openCard<TOneAntiF>(id));
    const QString refusal = u"Δεν επιτρέπεται η πρόσβαση στην συγκεκριμένη καρτέλα!"_s;
    QCOMPARE(messageTexts().contains(refusal), !handled);
    if (handled) {
        QVERIFY(card);
        QVERIFY(!card->PG->isHidden());
    } else {
        QTRY_VERIFY(card.isNull());
    }
}

void TestPartyCards::referralBarShowsBothAndTogglesTheList()
{
    const int referred = addPerson(2, u"Αντωνίου"_s);
    const int id = addPerson(2, u"Βλάχος"_s);
    // The two directions are stored differently: the card's own referral in SY_SYSXID_COLL, the
    // referrals of others to it as rows in T_COLL_SAME whose target is this person.
    m_office.execute(u"update T_SYNALL set SY_SYSXID_COLL=? where SY_ID=?"_s, {referred, id});
    for (const char16_t *name : {u"Βλάχος Ι.", u"Βλάχος Ιωάννης", u"Βλαχος"}) {
        const int other = addPerson(2, QString::fromUtf16(name));
        m_office.execute(u"insert into T_COLL_SAME (CS_ID, CS_SYNALL, CS_SYNALL_TO) values (gen_id(GEN_CS_ID, 1), ?, ?)"_s,
                         {other, id});
    }
    TOneAntiF *card = openCard<TOneAntiF>(id);
    QVERIFY(card);
    QLabel *bar = card->SysxID_Coll_SBar;
    QVERIFY(!bar->isHidden());
    // The text is rich text, so the expected strings include the bold tags. One bar holds both
    // sentences.
    QVERIFY(bar->text().contains(u"Η καρτέλα παραπέμπει στην [ %1 ] <b>Αντωνίου Ιωάννης</b>"_s.arg(referred)));
    QVERIFY(bar->text().contains(u"Η καρτέλα αποτελεί αποδέκτη <b>3</b> άλλων εγγραφών"_s));
    QCOMPARE(bar->toolTip(), u"Κάντε κλικ εδώ για να εμφανισθεί η Λίστα τους..."_s);
    QVERIFY(card->Gr3->isHidden());
    // The first click shows the list and brings its page to the front, and the second hides it.
    // Neither may ask anything, as the message count at the end confirms.
    QTest::mouseClick(bar, Qt::LeftButton);
    QVERIFY(!card->Gr3->isHidden());
    QCOMPARE(card->PG->currentWidget(), card->COLL_PAGE);
    QCOMPARE(card->View3->table()->model()->rowCount(), 3);
    QTest::mouseClick(bar, Qt::LeftButton);
    QVERIFY(card->Gr3->isHidden());
    QCOMPARE(m_messages->count(), 0);
}

// The date is inclusive: a mark set until today still shows today, one until yesterday does not.
// The last two rows store today's date too but name no usable column, so the mark must stay
// hidden.
void TestPartyCards::doNotDisturbMark_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("shown");
    QTest::addRow("yesterday") << u"SY_FINALDATE"_s << -1 << false;
    QTest::addRow("today") << u"SY_FINALDATE"_s << 0 << true;
    QTest::addRow("next month") << u"SY_FINALDATE"_s << 30 << true;
    QTest::addRow("no column named") << QString() << 0 << false;
    QTest::addRow("a column the card does not read") << u"SY_NO_SUCH_DATE"_s << 0 << false;
}

void TestPartyCards::doNotDisturbMark()
{
    QFETCH(QString, column);
    QFETCH(int, days);
    QFETCH(bool, shown);
    // The column to read comes from the settings, so it has to be named before the card is opened.
    m_info.Coll_Info.AntiNoCallFldname = column;
    const int id = addPerson(2, u"Γιαννόπουλος"_s);
    m_office.execute(u"update T_SYNALL set SY_FINALDATE=? where SY_ID=?"_s, {QDate::currentDate().addDays(days), id});
    TOneAntiF *card = openCard<TOneAntiF>(id);
    QVERIFY(card);
    QCOMPARE(!card->NOCALLLAB->isHidden(), shown);
    // The text is the same in every row, even when the mark is hidden; only its visibility depends
    // on the date.
    QCOMPARE(card->NOCALLLAB->text(), u"MH OΧΛΗΣΗ"_s);
}

void TestPartyCards::readsInOneRequestAndStoresInOneWriteBack()
{
    const int id = addPerson(2, u"Δρακόπουλος"_s);
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE) values "
                     "(gen_id(GEN_CTE_ID, 1), ?, '2310551200', 'ΤΗΛ.ΟΙΚΙΑΣ', 5)"_s,
                     {id});
    // Forgets earlier traffic, so the counts below cover the opening of the card alone.
    m_proxy->clear();
    TOneAntiF *card = openCard<TOneAntiF>(id);
    QVERIFY(card);
    // The person and his detail rows, the telephone included, arrive in a single combined request.
    // A query opened separately would show up in the second count.
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::QueryOpen).size(), 0);
    QCOMPARE(card->ColltelQ->recordCount(), 1);
    // The two groups take turns: the card opens with Gr4 visible and Gr1 hidden, and the action
    // swaps them.
    QVERIFY(!card->Gr4->isHidden());
    QVERIFY(card->Gr1->isHidden());
    card->TelCycleL->trigger();
    QVERIFY(!card->Gr1->isHidden());
    QVERIFY(card->Gr4->isHidden());
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    card->ColltelQ->first();
    card->ColltelQ->edit();
    // The detail row is left in edit state without a post, and the store still has to carry the
    // change.
    card->ColltelQ->fieldByName(u"CTE_DESCR"_s).setString(u"Οικία γονέων"_s);
    QLineEdit *name = card->Layout().edit(u"SY_LNAME"_s);
    name->setText(u"Δρακοπούλου"_s);
    card->Field_Edited(name);
    // Only the store may count from here on. The changed name and the changed telephone row must
    // travel together in one write-back.
    m_proxy->clear();
    store(card);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    QCOMPARE(cell(u"select SY_LNAME from T_SYNALL where SY_ID=?"_s, {id}).toString(), u"Δρακοπούλου"_s);
    QCOMPARE(cell(u"select CTE_DESCR from T_COLL_TELS where CTE_SYNALL=?"_s, {id}).toString(), u"Οικία γονέων"_s);
    QVERIFY(!card->is_changed);
}

// A new opponent stored through his card, which stays open.
TOneAntiF *TestPartyCards::newStoredOpponent()
{
    // The card starts with NewRecordID and no row in the database. After the store its rec_id
    // holds the real ID, which the callers read.
    TOneAntiF *card = TOneAntiF::CreatePersRec(TOneAntiF::WindowKind, true, 2, TVell_OneRecF::NewRecordID);
    if (!card)
        return nullptr;
    card->show();
    card->Layout().edit(u"SY_LNAME"_s)->setText(u"Νικολαΐδης"_s);
    card->Layout().edit(u"SY_FNAME"_s)->setText(u"Άγγελος"_s);
    // setText doesn't report an edit as typing does. One report is enough to mark the card
    // changed, and the store takes both names.
    card->Field_Edited(card->Layout().edit(u"SY_LNAME"_s));
    store(card);
    return card;
}

QList<TPartyCaseCard *> TestPartyCards::openCaseCards(int count)
{
    // All the cases belong to one new customer and have no opponent, so there is room for the one
    // being offered.
    const int customer = addPerson(1, u"Σταθόπουλος"_s);
    QList<TPartyCaseCard *> cards;
    for (int n = 1; n <= count; ++n) {
        const int caseID = addCase(customer, 0, 0);
        auto *card = TVell_OneRecF::CreateMDIRec<TPartyCaseCard>(PartyCaseCardKind, caseID, u"Υπόθεση %1"_s.arg(n));
        if (card)
            card->show();
        // A card that could not be created is appended as null, so the positions still match the
        // titles: index 0 is "Υπόθεση 1".
        cards.append(card);
    }
    return cards;
}

void TestPartyCards::closingANewOpponentOffersTheFirstFourCases()
{
    // Six cards for an offer that takes four: the offer must name cases 1 to 4 and keep silent
    // about 5 and 6.
    const QList<TPartyCaseCard *> cases = openCaseCards(6);
    TOneAntiF *card = newStoredOpponent();
    QVERIFY(card);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    m_messages->clear();
    m_messages->queueAnswer(3);
    // With the card marked unchanged, closing brings up the offer alone, and exactly one message
    // is expected.
    card->is_changed = false;
    card->CloseWindow();
    QCOMPARE(m_messages->count(), 1);
    const TOxalMessageRequest &offer = m_messages->last();
    QCOMPARE(offer.buttons, (QStringList{u"Υπόθ: 1)"_s, u"Υπόθ: 2)"_s, u"Υπόθ: 3)"_s, u"Υπόθ: 4)"_s, u"^Ά&κυρο"_s}));
    QVERIFY(offer.text.contains(u"<b>Νικολαΐδης Άγγελος</b>"_s));
    // Makes sure the window title has real content before it is used to build the text expected in
    // the offer.
    QVERIFY(cases.at(3)->windowTitle().contains(u"Υπόθεση 4"_s));
    QVERIFY(offer.text.contains(u"<b>4)</b> "_s + cases.at(3)->windowTitle() + u"<br>"_s));
    QVERIFY(!offer.text.contains(u"Υπόθεση 5"_s));
    // Answer 3 is the third button, "Υπόθ: 3)", and so the card at index 2. Receiving the opponent
    // also puts that card into edit mode.
    QCOMPARE(cases.at(2)->addedOpponents, QList<int>{id});
    QVERIFY(cases.at(2)->IsInEdit);
    for (int n : {0, 1, 3, 4, 5})
        QVERIFY(cases.at(n)->addedOpponents.isEmpty());
}

void TestPartyCards::lockedCaseReceivesNothing()
{
    const QList<TPartyCaseCard *> cases = openCaseCards(2);
    TOneAntiF *card = newStoredOpponent();
    QVERIFY(card);
    const int id = card->rec_id.toInt();
    // A second workstation under another user, connected through the office itself. Its lock has
    // to be foreign to the user who closes the opponent's card.
    TTestWorkstation other(m_office, u"PC-12"_s);
    QVERIFY(other.logInAsAdmin());
    // A result of 1 means that the lock was granted. The description passed matches the title of
    // the second case card.
    QCOMPARE(other.dm.Lock_OneRec(PartyCaseTable, cases.at(1)->rec_id.toInt(), u"Υπόθεση 2"_s), 1);
    bool holderShown = false;
    // Started before the close, because the lock-holder window appears inside CloseWindow and
    // would otherwise keep the test waiting there.
    partyCloseNextHolder(holderShown);
    m_messages->clear();
    m_messages->queueAnswer(2);
    card->is_changed = false;
    card->CloseWindow();
    QVERIFY(holderShown);
    QVERIFY(cases.at(1)->addedOpponents.isEmpty());
    QVERIFY(!cases.at(1)->IsInEdit);
    // Only the hand-over to the case fails; the opponent stays stored.
    QCOMPARE(cell(u"select count(*) from T_SYNALL where SY_ID=? and SY_KIND=2"_s, {id}).toInt(), 1);
    // The lock is given back, since the database is shared with the tests that follow.
    QCOMPARE(other.dm.Release_OneLock(PartyCaseTable, cases.at(1)->rec_id.toInt()), 1);
}

void TestPartyCards::pickedOriginatorAndDebitWay_data()
{
    QTest::addColumn<bool>("origin");
    QTest::addRow("originator") << true;
    QTest::addRow("responsible") << false;
}

// The person search fills the button that opened it; the debit-way picker
// its own button; both are stored with the customer.
void TestPartyCards::pickedOriginatorAndDebitWay()
{
    QFETCH(bool, origin);
    const int id = addPerson(1, u"Μαργαρίτης"_s);
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    TOxalBitBtn *button = origin ? card->originB : card->ArmB;
    // The click only records the route, so no search window opens. It also settles which button
    // the answer is for: the hand-back below names none, so it must come after the click.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).first, u"Vell_ShowPersonSearch"_s);
    QCOMPARE(m_shown.at(0).second.value(0).toInt(), 65535);
    QCOMPARE(m_shown.at(0).second.value(1).toString(),
             origin ? u"Επιλογή Συστήσαντος τον Πελάτη"_s : u"Επιλογή Υπευθύνου για τον Πελάτη"_s);
    auto &slot = Appl_Info->Var_Arr;
    // The test plays the part of the search here. It leaves the person's ID, name and kind in the
    // shared slots and then calls the card back. Kind 1024 is the one shown in navy, as in
    // originCaption.
    slot[0] = PartyDemoPerson;
    slot[1] = u"Κωστοπούλου Ελένη"_s;
    slot[2] = 1024;
    slot[5] = 0;
    card->CallBack(nullptr, TOneCustF::PersonSearchCode, nullptr);
    QCOMPARE(button->text(), u"[16] Κωστοπούλου Ελένη"_s);
    QCOMPARE(partyTextColor(button), QColor(0, 0, 128));
    const int debitWay = cell(u"select first 1 VC_ID from T_VARCATEG where VC_CATEG=10 and VC_ID<>0"_s).toInt();
    QTest::mouseClick(card->DebitWayB, Qt::LeftButton);
    QCOMPARE(m_shown.last().first, u"Vell_SelectVarCateg"_s);
    QCOMPARE(m_shown.last().second.value(2).toInt(), TOneCustF::DebitWayCategory);
    // The slot is reused for the second answer, and the code passed to CallBack tells the card to
    // read it as a debit way instead of a person.
    slot[0] = debitWay;
    card->CallBack(nullptr, TOneCustF::DebitWayCode, nullptr);
    QCOMPARE(card->DebitWayB->IntValue, debitWay);
    QVERIFY(card->is_changed);
    store(card);
    const TOxalTableImage stored
        = m_office.query(u"select SY_ORIGINATOR, SY_ARM1, SY_DEBITWAY from T_SYNALL where SY_ID=?"_s, {id});
    // The picked person must be in the column of the button clicked and nothing in the other. For
    // the originator, column 0 holds 16 and column 1 reads as 0.
    QCOMPARE(stored.rows.at(0).at(origin ? 0 : 1).toInt(), PartyDemoPerson);
    QCOMPARE(stored.rows.at(0).at(origin ? 1 : 0).toInt(), 0);
    QCOMPARE(stored.rows.at(0).at(2).toInt(), debitWay);
}

// The real picker answers the card that opened it, and the card stores it.
void TestPartyCards::taxOfficeButtonSetsThePickedOffice()
{
    constexpr int taxOffice = 3; // Δ.Ο.Υ. Α΄ Αθηνών
    const int id = addPerson(1, u"Σταυρόπουλος"_s);
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    QPushButton *button = card->Layout().DoyB;
    // The page is brought to the front first, so that the button is visible when it is clicked.
    card->PG->setCurrentWidget(card->Layout().page);
    QTest::mouseClick(button, Qt::LeftButton);
    // Held in a QPointer, because the picker destroys itself once it has handed over its choice.
    QPointer<TVell_MPlacesF> picker = qobject_cast<TVell_MPlacesF *>(Find_WindowForm(VellKind_TaxOfficesPicker, 0));
    QVERIFY(picker);
    QCOMPARE(picker->BasCaption(), u"Επιλογή Δ.Ο.Υ."_s);
    // Typed in small letters although the offices are written in capitals, so the search must
    // ignore case to find them.
    picker->KeyAsk->setText(u"δ.ο.υ."_s);
    QTest::keyClick(picker->KeyAsk, Qt::Key_Return);
    const int idColumn = picker->VQ->fieldIndex(u"MPL_ID"_s);
    // Looks for the office by its ID instead of relying on its place in the result. If the loop
    // runs off the end, the check after it fails.
    int row = 0;
    while (row < picker->VQ->recordCount() && picker->VQ->valueAt(row, idColumn).toInt() != taxOffice)
        ++row;
    QVERIFY(row < picker->VQ->recordCount());
    // The row number of the query is used as the grid's row, so this relies on the grid listing
    // the rows in the query's order.
    picker->View->setFocusedRow(row);
    QTest::keyClick(picker->View->table(), Qt::Key_Return);
    QTRY_VERIFY(!picker);
    QCOMPARE(button->text(), u"Δ.Ο.Υ. Α΄ Αθηνών"_s);
    QVERIFY(card->is_changed);
    store(card);
    QCOMPARE(cell(u"select SY_DOY from T_SYNALL where SY_ID=?"_s, {id}).toInt(), taxOffice);
    QCOMPARE(m_messages->count(), 0);
}

void TestPartyCards::demoDebtorsOpenWithTheirCollectionData()
{
    constexpr int demoDebtor = 3; // Γεωργίου Αικατερίνη
    TOneAntiF *card = openCard<TOneAntiF>(demoDebtor);
    QVERIFY(card);
    QVERIFY(card->ColltelQ->recordCount() > 0);
    QVERIFY(card->ScoAddrT->recordCount() > 0);
    QVERIFY(card->SysxID_Coll_SBar->text().contains(u"αποδέκτη <b>1</b>"_s));
    // The referring record is found by its link to debtor 3, so no second demo ID has to be
    // written down here.
    const int second = cell(u"select SY_ID from T_SYNALL where SY_KIND=2 and SY_SYSXID_COLL=?"_s, {demoDebtor}).toInt();
    QVERIFY(second > 0);
    TOneAntiF *referring = openCard<TOneAntiF>(second);
    QVERIFY(referring);
    QVERIFY(referring->SysxID_Coll_SBar->text().contains(u"[ 3 ] <b>Γεωργίου Αικατερίνη</b>"_s));
    QVERIFY(referring->ColltelQ->recordCount() > 0);
    QPointer<TOneAntiF> main = card;
    // The first card has to be gone, otherwise the search for its window at the end would find the
    // old one and not the one the click opens.
    card->CloseWindow();
    QTRY_VERIFY(main.isNull());
    // Answer 1 agrees to the question whether the other person's card should be opened.
    m_messages->queueAnswer(1);
    QTest::mouseClick(referring->SysxID_Coll_SBar, Qt::LeftButton);
    QCOMPARE(m_messages->last().text, u"Πρόκειται να ανοίξετε τη κάρτα του επιλεγμένου προσώπου.\rΤο επιθυμείτε;"_s);
    QVERIFY(Find_WindowForm(TOneAntiF::WindowKind, demoDebtor));
}

// The price list may be seen but not changed, the internal notes not seen.
void TestPartyCards::standardFieldRightsOfTheCustomers()
{
    m_info.Apply_Restriction_ForStdFields = true;
    // Each entry gives the column, whether it may be seen and whether it may be changed. The price
    // list button is therefore shown but disabled, while the notes are hidden and read-only.
    m_globals->CurrUserRights.CurrUser_Std_CustFields = {{u"SY_PRICELIST"_s, true, false}, {u"SY_INTERNMEMO"_s, false, false}};
    const int id = addPerson(1, u"Καλογεράκης"_s);
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    QVERIFY(!card->PriceListB->isHidden());
    QVERIFY(!card->PriceListB->isEnabled());
    QVERIFY(card->InternMemo->isHidden());
    QVERIFY(card->InternMemo->isReadOnly());
    // The originator has no entry in the list and so is not restricted.
    QVERIFY(card->originB->isEnabled());
    // Entering edit mode and applying the rights must not count as a change by the user.
    QVERIFY(!card->is_changed);
}

void TestPartyCards::emailGoesToTheMailProgram_data()
{
    QTest::addColumn<bool>("mailProgram");
    QTest::newRow("the workstation's mail program takes it") << true;
    QTest::newRow("no mail program") << false;
}

// The card's "Αποστολή Email" hands the person's address to the mail
// program, and says so when the workstation has none.
void TestPartyCards::emailGoesToTheMailProgram()
{
    QFETCH(bool, mailProgram);
    const int id = addPerson(1, u"Ταχυδρομίδης"_s);
    m_office.execute(u"update T_SYNALL set SY_EMAIL = 'tachydromidis@example.gr' where SY_ID = ?"_s, {id});
    QStringList opened;
    // Replaces the handler that opens links. The new one notes the address and answers whether a
    // program took it, so no real mail program is started.
    const TOxalCheckedLinkOpener previous = Oxal_SetCheckedLinkOpener([&opened, mailProgram](const QUrl &url) {
        opened << url.toString();
        return mailProgram;
    });
    // The previous handler is put back even when a failed check leaves the test early. Otherwise
    // later code would call a lambda whose list no longer exists.
    const auto restore = qScopeGuard([&previous] { Oxal_SetCheckedLinkOpener(previous); });
    TOneCustF *card = openCard<TOneCustF>(id);
    QVERIFY(card);
    QWidget *button = card->RecToolBar->widgetForAction(card->DoEmailL);
    QVERIFY(button && button->isVisible());
    // Counted before the click, so the check below allows for messages that came while the card
    // was opening.
    const int messages = m_messages->count();
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{u"mailto:tachydromidis@example.gr"_s}, 60000);
    QCOMPARE(m_messages->count(), messages + (mailProgram ? 0 : 1));
    if (!mailProgram)
        QVERIFY2(m_messages->last().text.contains(u"Δεν βρέθηκε πρόγραμμα ηλεκτρονικού ταχυδρομείου"_s),
                 qPrintable(m_messages->last().text));
}

// Runs the test slots with a QApplication, which the widgets need. The moc file has to be included
// after it, because the classes with Q_OBJECT are declared in this source file and not in a
// header.
QTEST_MAIN(TestPartyCards)
#include "tst_PartyCards.moc"
