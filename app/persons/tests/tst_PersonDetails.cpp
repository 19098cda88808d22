// The detail rows of a debtor's person card (further phones, addresses,
// identities and properties sharing one query), the automatic rows of the
// basic addresses, the contacts, the calls placed through the telephony
// hooks and recorded by hand, and the coordinates the address map sends
// back: on the offscreen platform against a real server of the demo office,
// behind a recording proxy that counts the ID requests. The card is a
// collection card of window kind 415 that reads the shared statements.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_PersonDetailSQL.h>
#include <Vell_DataMod.h>
#include <Vell_PersonF.h>
#include <Vell_Registry.h>
#include <Vell_TelInfo.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A selection ID for the rights rows of grantDetailRights. DetDemoLegalCustomer has the same value
// but is a person's SY_ID, so the two cannot stand in for each other.
constexpr int DetOpponent = 2;
// SY_IDs of persons the demo office already holds. The contacts test leans on what they are: the
// first two must be linkable natural persons and the third a legal one that the card refuses.
constexpr int DetDemoContact = 16;     // Κωστοπούλου Ελένη
constexpr int DetDemoOtherContact = 18; // Ζαχαρίου Μιχαήλ
constexpr int DetDemoLegalCustomer = 2; // Αφοί Κωνσταντίνου Α.Ε.

// A debtor's card as the collection work shows it: the person with his
// contacts and detail rows, read in one request and written back in one.
class TCollDetailsCard : public TVellPersonF
{
    Q_OBJECT
public:
    // The window kind, not the class, decides whether basic addresses get automatic rows:
    // automaticRowsOnlyOnDebtorsCards opens this same class as 416 and expects none.
    static constexpr int WindowKind = 415;

    explicit TCollDetailsCard(bool natural) : TVellPersonF(natural, KindOpponent) {}

    void Init_Form(int PersonKind) override
    {
        TVellPersonF::Init_Form(PersonKind);
        Use_DetailTables();
    }
    // Only sets the statements; Open_Record sends them together. The detail call fills four
    // queries at once, for the detail rows, the collection phones and two further ones.
    void Prepare_Read() override
    {
        const int id = rec_id.toInt();
        // The arg() binds to the last literal alone, so a percent sign in the shared column list
        // would be left as it is. The ID goes in as an int, which keeps the statement well formed
        // whatever rec_id holds.
        RQ->setSQL(u"select "_s + PersonColumnsSQL() + u",SY_SYSXID_COLL from T_SynAll where sy_id=%1"_s.arg(id));
        Vell_PrepareContactsQuery(*ContactsQ, id);
        Vell_PrepareDetailQueries(*DetQ, *ColltelQ, *DetPlus1Q, *DetPlus2Q, id);
    }
    // The memory tables are detached while GetMulti fills the queries and attached again once the
    // data and field flags are settled, so the grids' tables are built from a complete read.
    void Open_Record() override
    {
        AttachMemTables(false);
        DataModule()->GetMulti(MultiReadTables);
        // With the required flags lifted, a row can be posted locally while some of its columns
        // are still empty, as a new address row is with its SCO_INT2.
        for (TOxalKbmClientQuery *query : {RQ, ContactsQ, DetQ, ColltelQ})
            query->SetAllFieldsAsNoRequired();
        AttachMemTables(true);
    }
    // A new debtor draws his ID here, as the debtor's own card does.
    int Fill_KBMRec() override
    {
        // A new card whose row is already in RQ is edited as well. A second attempt to store it
        // therefore keeps the ID it has instead of drawing another and appending a second person.
        if (open_mode == ModeExisting || !RQ->isEmpty()) {
            RQ->edit();
        } else {
            const int id = DataModule()->Get_NewRec_ID(u"GEN_SY_ID"_s, 1);
            // Anything below 1 means that no ID came. Leaving here, before the append, keeps RQ
            // without a row that has no key.
            if (id < 1)
                return 0;
            // Kept beside the row's own SY_ID. After a store the card's rec_id holds the new
            // person's ID, which newPersonsRowsAreStoredWithHim reads back.
            NewWritten_ID = id;
            RQ->append();
            RQ->fieldByName(u"SY_ID"_s).setInteger(id);
        }
        // When the controls cannot be taken over, the pending append or edit is undone, so no
        // half-filled person stays in RQ. An ID drawn above is then simply used up.
        if (!Basic_Fill_Rec()) {
            RQ->cancel();
            return 0;
        }
        return RQ->post() ? 1 : 0;
    }
    bool IsDeletionPermitted() override { return false; }
    int TryDeletion() override { return 0; }
    // Nothing is written when the detail rows could not get their IDs.
    void Do_DbUpdate() override
    {
        // The origins tell SmartResolve_WOrigin which table each column is written to, so they
        // must be set before it runs. The prefix matters most for the contacts, where the
        // contact's own name (SY_) is shown next to the link's columns (SYCR_): only the link
        // belongs to T_SYNALL_CROSS.
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_SYNALL"_s, u"SY_"_s);
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*ContactsQ, u"T_SYNALL_CROSS"_s, u"SYCR_"_s);
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*DetQ, u"T_SYNALL_COLL"_s, u"SCO_"_s);
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*ColltelQ, u"T_COLL_TELS"_s, u"CTE_"_s);
        // Set to failure first, so that a stop at either step leaves -1. Write_Details must come
        // first in the condition: the && then skips the resolve when it does not return 1. The
        // tests take Update_res == 1 as the sign of a complete store.
        Update_res = -1;
        if (Write_Details() == 1 && DataModule()->SmartResolve_WOrigin(UpdTables))
            Update_res = 1;
    }
    void Init_Grids() override { Init_DetailGrids(); }
};

// One T_SYNALL_COLL row for addDebtor to insert: the type goes to SCO_TYPE and the text to
// SCO_STR1, whatever the kind of row.
struct TDetRow
{
    // The type decides the panel. In these tests 1, 5, 6, 9 and 16 are phones, 21, 22, 23, 29 and
    // 32 addresses, 86 an identity and 101 a property. Of these, 1, 5, 21 and 22 are the automatic
    // ones that can be hidden and that the user may not edit or delete.
    int type;
    QString text;
};

// The recorded arguments of one call through the call hook.
struct TDetCall
{
    // The CTE_ID of a stored collection phone, or 0 when the number came from an edit or from the
    // list of offered numbers.
    int phone;
    int person;
    int timeOutSecs;
    QString typeText;
    QString name;
    QString number;
    bool hidden;
    int way;
};

// Typing as the keyboard does, Greek letters included.
void detType(QWidget *widget, const QString &text)
{
    // Each letter travels as the text of the key event, which is what a line edit inserts, so no
    // key code is needed for it. An empty text sends nothing, which the address test uses to leave
    // a cleared field empty.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

QList<int> detTypes(TOxalDataSet &rows)
{
    // Walks the whole table and so moves its current row; a caller that needs a certain row must
    // locate it afterwards. The result is sorted, so comparisons do not depend on row order, and
    // duplicates are kept.
    QList<int> types;
    for (rows.first(); !rows.eof(); rows.next())
        types.append(rows.fieldByName(u"SCO_TYPE"_s).asInteger());
    std::sort(types.begin(), types.end());
    return types;
}

// What the desktop would have opened as a mail link.
class TDetMailCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
    // QDesktopServices calls the handler by its name through the meta-object, so it has to stay
    // invokable and take a single QUrl.
    Q_INVOKABLE void open(const QUrl &url) { urls.append(url); }
};

// Closes the next lock-holder window once it shows; `shown` says it came.
void detCloseNextHolder(bool &shown)
{
    // The holder window is modal, so the call under test does not return until it closes. A timer
    // gets its turn in the window's own event loop and can close it from there. The flag is held
    // by reference and must outlive the timer, which deletes itself only after it has met the
    // window.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        if (!holder || !holder->isVisible())
            return;
        // Stopped before the window is closed, so that a further tick during the closing cannot
        // handle the same window twice.
        timer->stop();
        timer->deleteLater();
        shown = true;
        holder->CloseWindow();
    });
    timer->start(10);
}

} // namespace

Q_DECLARE_METATYPE(QList<TDetRow>)

class TestPersonDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init and cleanup around each data row too, not just around each test function,
    // so every row starts with fresh hooks, messages and counters and with no card left open.
    void init();
    void cleanup();
    void cleanupTestCase();
    void sharedStatementsReadTheRowsAndTheMapFlag();
    void automaticRowsShowOnDoubleClick_data();
    void automaticRowsShowOnDoubleClick();
    void newRowsTakeDefaultsAndOneIdBlock();
    void basicAddressKeepsItsAutomaticRow_data();
    void basicAddressKeepsItsAutomaticRow();
    void changeMarkersByControl_data();
    void changeMarkersByControl();
    void automaticRowsOnlyOnDebtorsCards();
    void navigatorDelete_data();
    void navigatorDelete();
    void ctrlDeleteIsIgnoredInTheGrids();
    void automaticRowsCannotBeEdited();
    void dialFromAPhoneEdit_data();
    void dialFromAPhoneEdit();
    void popupItemDialsItsNumber();
    void dialWithoutHooksOrConnection_data();
    void dialWithoutHooksOrConnection();
    void dialOnTheCollectionPage();
    void endCallMessage();
    void collPhonesChangedMessageReadsThemAgain();
    void contacts();
    void contactRemoval_data();
    void contactRemoval();
    void handRecordedCall_data();
    void handRecordedCall();
    void mapCoordinatesAreStoredWithTheCard();
    void mapCoordinatesRefusedWhileLockedOrAbsent();
    void windowsOfOtherFeatures_data();
    void windowsOfOtherFeatures();
    void newPersonsRowsAreStoredWithHim();

private:
    int addDebtor(bool natural, const QString &address1, const QList<TDetRow> &rows);
    int rowID(int person, int type);
    TCollDetailsCard *openCard(int personId, bool natural = true);
    void edit(TVellPersonF *card);
    void store(TVellPersonF *card);
    void grantDetailRights();
    QVariant cell(const QString &sql, const QVariantList &params = {});
    QStringList messageTexts() const;

    TTestOffice m_office;
    // The workstation alone talks through the proxy. The tests' own statements go straight to
    // m_office, so setting up data and checking results does not show among the recorded requests.
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    // Guarded pointers, because a card deletes itself some time after it is closed: cleanup waits
    // for each of them to become null.
    QList<QPointer<TVellPersonF>> m_cards;
    // The registry is built on a reference to this module, so the module has to outlive it.
    std::unique_ptr<TVell_DM> m_registryDM;
    QList<TDetCall> m_calls;
    // Route name and arguments of each window the card asked for, in order. The windows themselves
    // are not opened.
    QList<std::pair<QString, QVariantList>> m_shown;
    int m_cancels = 0;
};

void TestPersonDetails::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-05"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    // Private files and the user's ini file go to a temporary directory that disappears with the
    // test object, so a run neither reads nor changes real settings.
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    QDir().mkpath(m_info.FilesInfo->Private_Path);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    // Both globals point to the same object, and User_Info points into the workstation. They are
    // raw pointers, which is why cleanupTestCase clears them after the objects are gone.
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
    TVell_Routes &routes = m_info.Registry->Routes;
    // These five routes are replaced by recorders, so the card's requests for other features'
    // windows end up in m_shown, where windowsOfOtherFeatures compares them.
    Tavrion_RecordRoutes({&routes.Persons.Vell_ShowLspPicker, &routes.Persons.Vell_OpenPersonCard,
                          &routes.Communication.Vell_ShowTelHistory, &routes.Communication.Vell_ShowCustCaseTelInfo,
                          &routes.Persons.Vell_ShowAddrMap},
                         [this](const QString &route, const QVariantList &args) { m_shown.append({route, args}); });
}

void TestPersonDetails::init()
{
    Init_GlWindArray();
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    // Comes after the user and the help tables have been reloaded, so that the rows it sets in
    // PermT are the last word for the test.
    grantDetailRights();
    TTelephony_Info &telephony = *m_info.Tel_Info;
    // Without a connection hook the card dials at once; dialWithoutHooksOrConnection puts one in.
    // All three hooks are set afresh here because that test also removes the call hook.
    telephony.Connect_toTelServer_Holder = nullptr;
    telephony.Make_A_Call_Holder = [this](qint32 phone, qint32 person, qint32 timeOutSecs, const QString &type,
                                          const QString &name, const QString &number, bool hidden, qint32 way) {
        m_calls.append({phone, person, timeOutSecs, type, name, number, hidden, way});
    };
    telephony.Cancel_A_Call_Holder = [this] { ++m_cancels; };
    m_calls.clear();
    m_shown.clear();
    m_cancels = 0;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Last, so that the requests made by the reloads above are not counted for the test.
    m_proxy->clear();
}

void TestPersonDetails::cleanup()
{
    for (const QPointer<TVellPersonF> &card : std::as_const(m_cards))
        if (card) {
            // Changes a test left unsaved are to be dropped, not stored or asked about, so the
            // flags are set before the window is told to close.
            card->immed_exit = true;
            card->is_changed = false;
            card->CloseWindow();
        }
    // The cards are deleted through the event loop, not inside CloseWindow. The wait lets that
    // happen before the message recorder goes and the next test opens its own cards.
    QTRY_VERIFY(std::all_of(m_cards.cbegin(), m_cards.cend(), [](const auto &card) { return card.isNull(); }));
    m_cards.clear();
    m_messages.reset();
    Init_GlWindArray();
}

void TestPersonDetails::cleanupTestCase()
{
    // Users go before what they use: the registry before its data module, and the workstation,
    // with the connection and the user the others refer to, at the end.
    m_main.reset();
    m_info.Registry.reset();
    m_registryDM.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// Opponents, their collection rows and phones may all be changed.
void TestPersonDetails::grantDetailRights()
{
    TOxalDataSet &rights = *m_globals->PermT;
    for (const int selection : {DetOpponent, 36, 50, 51}) {
        // A selection that already has a row is changed in place and a missing one appended, so no
        // SEL_ID gets a second row, however often init runs.
        if (rights.locate(u"SEL_ID"_s, selection)) {
            rights.edit();
        } else {
            rights.append();
            rights.fieldByName(u"SEL_ID"_s).setInteger(selection);
        }
        for (const char16_t *level : {u"USE_I_QUERY", u"USE_I_INSERT", u"USE_I_UPDATE", u"USE_I_DELETE"})
            rights.fieldByName(QString::fromUtf16(level)).setInteger(1);
        rights.post();
    }
}

QVariant TestPersonDetails::cell(const QString &sql, const QVariantList &params)
{
    // Gives the first column of the first row. No row at all and a NULL in it both come back as a
    // null value, which toInt turns into 0; a caller that must tell them apart has to count rows
    // as well.
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

QStringList TestPersonDetails::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts.append(message.text);
    return texts;
}

// A debtor of his own for each test, with the basic first address (or none)
// and detail rows of the types given.
int TestPersonDetails::addDebtor(bool natural, const QString &address1, const QList<TDetRow> &rows)
{
    // Drawn from GEN_SY_ID, the generator the card itself uses for a new debtor, so the two cannot
    // collide. The generator moves on with each call, which gives each test its own person even
    // though rows of earlier tests stay in the office.
    const int id = cell(u"select gen_id(GEN_SY_ID, 1) from rdb$database"_s).toInt();
    // An empty address1 stores NULL in street, city and post code together, not empty strings. The
    // first phone is the same for everybody, and a legal person has no first name.
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_ADDR1, SY_CITY1, SY_ZIP1, "
                     "SY_TEL1) values (?, 2, ?, ?, ?, ?, ?, ?, '2104172290')"_s,
                     {id, natural ? u"+"_s : u"-"_s, natural ? u"Αναστασίου"_s : u"Ξενοδοχειακή Ρόδου Α.Ε."_s,
                      natural ? u"Πέτρος"_s : QString(), address1.isEmpty() ? QVariant() : QVariant(address1),
                      address1.isEmpty() ? QVariant() : QVariant(u"Πειραιάς"_s),
                      address1.isEmpty() ? QVariant() : QVariant(u"18531"_s)});
    // Each row gets the type text 'Τ' and 5 in SCO_INT2. Tests that check these columns on rows
    // the card made itself must not mistake these values for the card's.
    for (const TDetRow &row : rows)
        m_office.execute(u"insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_INT2) "
                         "values (gen_id(GEN_SCO_ID, 1), ?, ?, 'Τ', ?, 5)"_s,
                         {id, row.type, row.text});
    return id;
}

int TestPersonDetails::rowID(int person, int type)
{
    // Expects the person to have at most one row of the type, as the tests' debtors have. With
    // none it returns 0.
    return cell(u"select SCO_ID from T_SYNALL_COLL where SCO_SYNALL = ? and SCO_TYPE = ?"_s, {person, type}).toInt();
}

TCollDetailsCard *TestPersonDetails::openCard(int personId, bool natural)
{
    // The window kind is fixed here, so a test that needs another kind creates the card itself and
    // adds it to m_cards. The result can be null, and each caller checks it before use.
    auto *card = TVell_OneRecF::CreateMDIRec<TCollDetailsCard>(TCollDetailsCard::WindowKind, personId, natural);
    if (card) {
        m_cards.append(card);
        card->show();
        // The offscreen platform has no window manager to activate a window. Without this the
        // card's edits would not get the keyboard focus that storing and dialling rely on.
        QApplication::setActiveWindow(card->window());
    }
    return card;
}

void TestPersonDetails::edit(TVellPersonF *card)
{
    card->DoEnterEditL->trigger();
    // A failed check inside a helper returns from the helper alone: the test is marked as failed,
    // but its next lines still run.
    QVERIFY(card->IsInEdit);
}

// F12 in the name edit, with the card's window active.
void TestPersonDetails::store(TVellPersonF *card)
{
    // The name edit has to be able to take the focus before the key is sent: its window must be
    // active and its tab page in front, as a widget on a hidden page cannot be focused. Layout()
    // picks the edit that fits a natural or a legal person.
    QApplication::setActiveWindow(card->window());
    QLineEdit *name = card->Layout().edit(u"SY_LNAME"_s);
    card->PG->setCurrentWidget(card->Layout().page);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_F12);
}

void TestPersonDetails::sharedStatementsReadTheRowsAndTheMapFlag()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {{21, u"Ερμού 8"_s}, {29, u"Θερμοπυλών 17"_s}, {9, u"6932118844"_s}});
    // Written straight to the office before the card opens, and to row 29 alone. HAS_GMAP must
    // then be 1 for row 29 and 0 for row 21, which shows that the flag is worked out for each row.
    m_office.execute(u"update T_SYNALL_COLL set SCO_LAT = 37.94, SCO_LNG = 23.64 where SCO_ID = ?"_s, {rowID(id, 29)});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(card->DetQ->recordCount(), 3);
    QVERIFY(card->DetQ->locate(u"SCO_TYPE"_s, 29));
    QCOMPARE(card->DetQ->fieldByName(u"HAS_GMAP"_s).asInteger(), 1);
    QVERIFY(card->DetQ->locate(u"SCO_TYPE"_s, 21));
    QCOMPARE(card->DetQ->fieldByName(u"HAS_GMAP"_s).asInteger(), 0);
    // The three rows of the one query are shared out by type: the phone goes to ScoTelT, the two
    // addresses to ScoAddrT.
    QCOMPARE(detTypes(*card->ScoTelT), QList<int>{9});
    QCOMPARE(detTypes(*card->ScoAddrT), (QList<int>{21, 29}));
    QCOMPARE(card->View2->rowCount(), 2);
}

void TestPersonDetails::automaticRowsShowOnDoubleClick_data()
{
    QTest::addColumn<bool>("onAddresses");
    QTest::newRow("phone panel") << false;
    QTest::newRow("address panel") << true;
}

void TestPersonDetails::automaticRowsShowOnDoubleClick()
{
    QFETCH(bool, onAddresses);
    // Five phones and five addresses, two of each automatic (1 and 5, 21 and 22). Hidden, three of
    // each are left; shown, all five are back. The identity and the property are there to show
    // that the switch does not touch their tables.
    const int id = addDebtor(true, u"Ερμού 8"_s,
                             {{1, u"2104172290"_s}, {5, u"2104172291"_s}, {6, u"2104172292"_s}, {9, u"6932118844"_s},
                              {16, u"6932118845"_s}, {21, u"Ερμού 8"_s}, {22, u"Σταδίου 3"_s}, {23, u"Αθηνάς 2"_s},
                              {29, u"Θερμοπυλών 17"_s}, {32, u"Πύλης 1"_s}, {86, u"ΑΒ335172"_s}, {101, u"Όχημα"_s}});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    card->PG->setCurrentWidget(card->COLL_PAGE);
    QLabel *title = onAddresses ? card->AddrPanelTitle : card->TelPanelTitle;
    // Whether automatic rows are shown at the start is not assumed: if they are, a first double
    // click hides them. One switch serves both panels, so either title must change both tables.
    if (card->Display_Auto)
        QTest::mouseDClick(title, Qt::LeftButton);
    QVERIFY(!card->Display_Auto);
    QCOMPARE(detTypes(*card->ScoTelT), (QList<int>{6, 9, 16}));
    QCOMPARE(detTypes(*card->ScoAddrT), (QList<int>{23, 29, 32}));
    QCOMPARE(card->View1->rowCount(), 3);
    QCOMPARE(card->View2->rowCount(), 3);
    QTest::mouseDClick(title, Qt::LeftButton);
    QVERIFY(card->Display_Auto);
    QCOMPARE(detTypes(*card->ScoTelT), (QList<int>{1, 5, 6, 9, 16}));
    QCOMPARE(detTypes(*card->ScoAddrT), (QList<int>{21, 22, 23, 29, 32}));
    QCOMPARE(card->View2->rowCount(), 5);
    QCOMPARE(detTypes(*card->ScoIdentT), QList<int>{86});
    QCOMPARE(detTypes(*card->ScoPropT), QList<int>{101});
}

void TestPersonDetails::newRowsTakeDefaultsAndOneIdBlock()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {{21, u"Ερμού 8"_s}});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    edit(card);
    // Goes through the navigator as a user does, so the card's handling of new rows fills in type,
    // owner and temporary ID between the append and the post.
    const auto appendIn = [](TOxalGridDBTableView *view, const QString &field, const QString &text) {
        // The in-place editor of the appended row writes into its buffer.
        QVERIFY(view->navigator()->trigger(TOxalGridNavigator::Append));
        QVERIFY(view->dataSet()->fieldByName(field).setString(text));
        QVERIFY(view->navigator()->trigger(TOxalGridNavigator::Post));
    };
    appendIn(card->View1, u"SCO_STR1"_s, u"2109998877"_s);
    QCOMPARE(card->ScoTelT->fieldByName(u"SCO_TYPE"_s).asInteger(), 9);
    QCOMPARE(card->ScoTelT->fieldByName(u"SCO_INT2"_s).asInteger(), 5);
    QCOMPARE(card->ScoTelT->fieldByName(u"SCO_SYNALL"_s).asInteger(), id);
    // A new row carries a negative ID until the store replaces it with a drawn one, so unsaved
    // rows can be told apart and cannot clash with stored ones.
    QVERIFY(card->ScoTelT->fieldByName(u"SCO_ID"_s).asInteger() < 0);
    QVERIFY(card->is_changed);
    appendIn(card->View2, u"SCO_STR1"_s, u"Κολοκοτρώνη 5"_s);
    QCOMPARE(card->ScoAddrT->fieldByName(u"SCO_TYPE"_s).asInteger(), 29);
    // The default of 5 belongs to phones; a new address leaves the column empty.
    QVERIFY(card->ScoAddrT->fieldByName(u"SCO_INT2"_s).isNull());
    appendIn(card->View1, u"SCO_STR1"_s, u"6970001122"_s);
    // Cleared right before the store, so the ID requests found below are those of the store
    // itself.
    m_proxy->clear();
    store(card);
    QCOMPARE(card->Update_res, 1);
    const QList<TOxalRequest> requests = m_proxy->requests(OxalFunction::NewId);
    // Two phones and one address lie in different tables of the card, yet their IDs are drawn as
    // one block of 3 from GEN_SCO_ID in a single request.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).args.at(0).toString(), u"GEN_SCO_ID"_s);
    QCOMPARE(requests.at(0).args.at(1).toInteger(), 3);
    // The row of type 21 came with the debtor and is left out. Ordered by ID, the new ones come
    // back in the order they were typed, not table by table: if the block starts at 100, the first
    // phone is 100, the address 101 and the second phone 102.
    const TOxalTableImage stored = m_office.query(
        u"select SCO_ID, SCO_TYPE, SCO_INT2 from T_SYNALL_COLL where SCO_SYNALL = ? and SCO_TYPE <> 21 order by SCO_ID"_s,
        {id});
    QCOMPARE(stored.rows.size(), 3);
    const int first = stored.rows.at(0).at(0).toInt();
    QCOMPARE(stored.rows.at(1).at(0).toInt(), first + 1);
    QCOMPARE(stored.rows.at(2).at(0).toInt(), first + 2);
    QCOMPARE(stored.rows.at(0).at(1).toInt(), 9);
    QCOMPARE(stored.rows.at(1).at(1).toInt(), 29);
    QCOMPARE(stored.rows.at(2).at(2).toInt(), 5);
}

void TestPersonDetails::basicAddressKeepsItsAutomaticRow_data()
{
    QTest::addColumn<bool>("natural");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("stored");    // the basic address and its row exist before
    QTest::addColumn<QStringList>("typed"); // street, city, post code
    QTest::addColumn<QStringList>("row");   // what the automatic row holds after the store, none when deleted
    // With street, city and post code all empty the automatic row has nothing to hold and is
    // deleted; for the empty list the test expects no row at all.
    QTest::newRow("natural, first cleared") << true << true << true << QStringList{QString(), QString(), QString()}
                                            << QStringList();
    // The fourth text of a row is its label, which depends on both the kind of person and the
    // address: a natural person's first and second address and a legal person's first and second
    // each have their own.
    QTest::newRow("natural, first filled")
        << true << true << false << QStringList{u"Αγίου Κωνσταντίνου 12"_s, u"Αθήνα"_s, u"10431"_s}
        << QStringList{u"Αγίου Κωνσταντίνου 12"_s, u"Αθήνα"_s, u"10431"_s, u"[ΟΙΚΙΑ]"_s};
    QTest::newRow("natural, street changed")
        << true << true << true << QStringList{u"Ερμού 10"_s, u"Πειραιάς"_s, u"18531"_s}
        << QStringList{u"Ερμού 10"_s, u"Πειραιάς"_s, u"18531"_s, u"[ΟΙΚΙΑ]"_s};
    QTest::newRow("natural, second filled")
        << true << false << false << QStringList{u"Σταδίου 24"_s, u"Αθήνα"_s, u"10564"_s}
        << QStringList{u"Σταδίου 24"_s, u"Αθήνα"_s, u"10564"_s, u"[ΕΡΓ.]"_s};
    QTest::newRow("legal, first filled")
        << false << true << false << QStringList{u"Λ. Συγγρού 45"_s, u"Αθήνα"_s, u"11743"_s}
        << QStringList{u"Λ. Συγγρού 45"_s, u"Αθήνα"_s, u"11743"_s, u"[ΕΔΡΑ]"_s};
    QTest::newRow("legal, second filled")
        << false << false << false << QStringList{u"Μιχαλακοπούλου 80"_s, u"Αθήνα"_s, u"11528"_s}
        << QStringList{u"Μιχαλακοπούλου 80"_s, u"Αθήνα"_s, u"11528"_s, u"[ΕΠΑΦΗ]"_s};
}

void TestPersonDetails::basicAddressKeepsItsAutomaticRow()
{
    QFETCH(bool, natural);
    QFETCH(bool, first);
    QFETCH(bool, stored);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, row);
    // The first basic address is mirrored in the row of type 21, the second in that of type 22.
    const int type = first ? 21 : 22;
    // The phone of type 9 is there in each case as a bystander: the store may add, change or
    // delete the automatic row, but this one must be left as a single row.
    const int id = addDebtor(natural, stored ? u"Ερμού 8"_s : QString(),
                             stored ? QList<TDetRow>{{type, u"Ερμού 8"_s}, {9, u"6932118844"_s}}
                                    : QList<TDetRow>{{9, u"6932118844"_s}});
    TCollDetailsCard *card = openCard(id, natural);
    QVERIFY(card);
    edit(card);
    const QString suffix = first ? u"1"_s : u"2"_s;
    const QStringList columns{u"SY_ADDR"_s + suffix, u"SY_CITY"_s + suffix, u"SY_ZIP"_s + suffix};
    for (int i = 0; i < columns.size(); ++i) {
        QLineEdit *control = card->Layout().edit(columns.at(i));
        control->setFocus();
        control->selectAll();
        QTest::keyClick(control, Qt::Key_Delete);
        detType(control, typed.at(i));
    }
    // One bit stands for the whole address, 8 for the first and 16 for the second, so typing in
    // three of its fields gives the same value as typing in one.
    QCOMPARE(card->Addr_Change_Attr, first ? 8 : 16);
    store(card);
    QCOMPARE(card->Update_res, 1);
    // The first four columns stand in the order of the expected list: street, city, post code,
    // label. The last two are looked at only for a row that is new.
    const TOxalTableImage rows = m_office.query(
        u"select SCO_STR1, SCO_MSTR1, SCO_SSTR1, SCO_STR2, SCO_TYPESTR, SCO_INT2 from T_SYNALL_COLL "
        "where SCO_SYNALL = ? and SCO_TYPE = ?"_s,
        {id, type});
    QCOMPARE(cell(u"select count(*) from T_SYNALL_COLL where SCO_SYNALL = ? and SCO_TYPE = 9"_s, {id}).toInt(), 1);
    if (row.isEmpty()) {
        QCOMPARE(rows.rows.size(), 0);
        return;
    }
    QCOMPARE(rows.rows.size(), 1);
    for (int i = 0; i < row.size(); ++i)
        QCOMPARE(rows.rows.at(0).at(i).toString(), row.at(i));
    // Checked only when the card made the row itself; otherwise the row still started from the
    // values addDebtor wrote.
    if (!stored) {
        QCOMPARE(rows.rows.at(0).at(4).toString(), u"Δ0"_s);
        QCOMPARE(rows.rows.at(0).at(5).toInt(), 5);
    }
}

void TestPersonDetails::changeMarkersByControl_data()
{
    QTest::addColumn<bool>("natural");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("addressBits");
    QTest::addColumn<int>("phoneBits");
    QTest::newRow("home street") << true << u"SY_ADDR1"_s << 8 << 0;
    QTest::newRow("home post code") << true << u"SY_ZIP1"_s << 8 << 0;
    QTest::newRow("work city") << true << u"SY_CITY2"_s << 16 << 0;
    QTest::newRow("seat city") << false << u"SY_CITY1"_s << 8 << 0;
    QTest::newRow("contact's post code") << false << u"SY_ZIP2"_s << 16 << 0;
    // Phones have bits of their own in a second field: 1 and 2 for the two numbers and 4 for the
    // mobile. The fax and the surname set neither field, though the card still counts as changed.
    QTest::newRow("first phone") << true << u"SY_TEL1"_s << 0 << 1;
    QTest::newRow("second phone, legal") << false << u"SY_TEL2"_s << 0 << 2;
    QTest::newRow("mobile") << true << u"SY_MOBILE"_s << 0 << 4;
    QTest::newRow("fax is no basic phone") << true << u"SY_FAX"_s << 0 << 0;
    QTest::newRow("surname") << true << u"SY_LNAME"_s << 0 << 0;
}

void TestPersonDetails::changeMarkersByControl()
{
    QFETCH(bool, natural);
    QFETCH(QString, column);
    QFETCH(int, addressBits);
    QFETCH(int, phoneBits);
    const int id = addDebtor(natural, u"Ερμού 8"_s, {});
    TCollDetailsCard *card = openCard(id, natural);
    QVERIFY(card);
    edit(card);
    QLineEdit *control = card->Layout().edit(column);
    control->setFocus();
    detType(control, u"5"_s);
    // Compared as whole values and not by testing a bit, so a control that also marked another
    // address or phone would fail.
    QCOMPARE(card->Addr_Change_Attr, addressBits);
    QCOMPARE(card->Tel_Change_Attr, phoneBits);
    QVERIFY(card->is_changed);
}

// Another kind of card keeps no automatic rows, whatever its addresses.
void TestPersonDetails::automaticRowsOnlyOnDebtorsCards()
{
    const int id = addDebtor(true, QString(), {});
    // Opened without openCard, which would use kind 415, so it is added to m_cards by hand for
    // cleanup to close. On a debtor's card the same typing would create a row of type 21.
    auto *card = TVell_OneRecF::CreateMDIRec<TCollDetailsCard>(416, id, true);
    QVERIFY(card);
    m_cards.append(card);
    card->show();
    edit(card);
    QLineEdit *street = card->Natural.edit(u"SY_ADDR1"_s);
    street->setFocus();
    detType(street, u"Κανάρη 3"_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(cell(u"select SY_ADDR1 from T_SYNALL where SY_ID = ?"_s, {id}).toString(), u"Κανάρη 3"_s);
    QCOMPARE(cell(u"select count(*) from T_SYNALL_COLL where SCO_SYNALL = ?"_s, {id}).toInt(), 0);
}

void TestPersonDetails::navigatorDelete_data()
{
    QTest::addColumn<bool>("address");
    QTest::addColumn<int>("type");
    // The answer queued for the question: 1 confirms and 2 cancels, the reverse of the question in
    // contactRemoval. With 0 nothing is queued, as the automatic rows bring a mere notice.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    const QString automatic = u"Η γραμμή αυτή συμπληρώνεται / διαγράφεται αυτόματα!"_s;
    const QString question = u"Eίσθε σίγουροι για την διαγραφή της επιλεγμένης πληροφορίας;"_s;
    QTest::newRow("automatic phone") << false << 1 << 0 << automatic << false;
    QTest::newRow("automatic phone 5") << false << 5 << 0 << automatic << false;
    QTest::newRow("automatic address") << true << 21 << 0 << automatic << false;
    QTest::newRow("second automatic address") << true << 22 << 0 << automatic << false;
    QTest::newRow("phone, cancelled") << false << 9 << 2 << question << false;
    QTest::newRow("phone, confirmed") << false << 9 << 1 << question << true;
    QTest::newRow("address, confirmed") << true << 29 << 1 << question << true;
}

void TestPersonDetails::navigatorDelete()
{
    QFETCH(bool, address);
    QFETCH(int, type);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    // The text is an address even for a phone row, because what can be deleted depends on the type
    // alone. Being the debtor's one detail row, it is also the first row of its view.
    const int id = addDebtor(true, u"Ερμού 8"_s, {{type, u"Ερμού 8"_s}});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    edit(card);
    if (answer > 0)
        m_messages->queueAnswer(answer);
    TOxalGridDBTableView *view = address ? card->View2 : card->View1;
    view->setFocusedRow(0);
    view->navigator()->trigger(TOxalGridNavigator::Delete);
    QCOMPARE(messageTexts(), QStringList{message});
    QCOMPARE(view->rowCount(), deleted ? 0 : 1);
    // A refused or cancelled deletion must leave the card unchanged, not only the row in place.
    QCOMPARE(card->is_changed, deleted);
    // A confirmed deletion removes the row from the grid first and from the office with the store.
    // For the other cases the store proves that the row survives there too.
    store(card);
    QCOMPARE(cell(u"select count(*) from T_SYNALL_COLL where SCO_SYNALL = ?"_s, {id}).toInt(), deleted ? 0 : 1);
}

void TestPersonDetails::ctrlDeleteIsIgnoredInTheGrids()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {{9, u"6932118844"_s}});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    edit(card);
    card->PG->setCurrentWidget(card->COLL_PAGE);
    // Puts the editable grid, View1, in place of the list for dialling; the key would otherwise go
    // to a table that is not shown.
    card->Show_EditablePhones(true);
    card->View1->setFocusedRow(0);
    card->View1->table()->setFocus();
    QTest::keyClick(card->View1->table(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(card->View1->rowCount(), 1);
}

void TestPersonDetails::automaticRowsCannotBeEdited()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {{1, u"2104172290"_s}, {9, u"6932118844"_s}, {21, u"Ερμού 8"_s}});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    // Leaves the focus on the row it finds, and the checks below depend on that: onEditing gets
    // the same arguments each time, so its answer follows the current row of the table. It gives
    // -1 when no row of the type is shown.
    const auto rowOf = [](TOxalGridDBTableView *view, TOxalDataSet *rows, int type) {
        for (int row = 0; row < view->rowCount(); ++row) {
            view->setFocusedRow(row);
            if (rows->fieldByName(u"SCO_TYPE"_s).asInteger() == type)
                return row;
        }
        return -1;
    };
    QVERIFY(rowOf(card->View1, card->ScoTelT, 9) >= 0);
    // Outside edit mode even an ordinary row refuses the in-place editor; after edit() the same
    // row accepts it.
    QVERIFY(!card->View1->onEditing(0, 0));
    edit(card);
    QVERIFY(rowOf(card->View1, card->ScoTelT, 9) >= 0);
    QVERIFY(card->View1->onEditing(0, 0));
    QVERIFY(rowOf(card->View1, card->ScoTelT, 1) >= 0);
    QVERIFY(!card->View1->onEditing(0, 0));
    QVERIFY(rowOf(card->View2, card->ScoAddrT, 21) >= 0);
    QVERIFY(!card->View2->onEditing(0, 0));
}

void TestPersonDetails::dialFromAPhoneEdit_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("dialled");
    // The text is cut at semicolons and commas and each part reduced to its digits: "210
    // 1234567;6971234567" gives 2101234567 and 6971234567. Two or more are offered in a popup,
    // grouped as "210 1234 567", and nothing is dialled yet.
    QTest::newRow("two numbers") << u"SY_TEL1"_s << u"210 1234567;6971234567"_s << false
                                 << QStringList{u"210 1234 567"_s, u"697 1234 567"_s} << QString();
    QTest::newRow("three numbers by comma") << u"SY_TEL1"_s << u"6971234567, 6987654321,2310123456"_s << false
                                            << QStringList{u"697 1234 567"_s, u"698 7654 321"_s, u"231 0123 456"_s}
                                            << QString();
    QTest::newRow("one number") << u"SY_TEL2"_s << u"210 123-4567"_s << false << QStringList() << u"2101234567"_s;
    QTest::newRow("one number, hidden") << u"SY_MOBILE"_s << u"697 1234567"_s << true << QStringList()
                                        << u"6971234567"_s;
    // The empty part after the separator does not count, so one number is left and is dialled
    // without a popup.
    QTest::newRow("one number and a stray separator") << u"SY_TEL1"_s << u"2101234567;"_s << false << QStringList()
                                                      << u"2101234567"_s;
    QTest::newRow("no digits") << u"SY_TEL1"_s << u"-"_s << false << QStringList() << QString();
}

void TestPersonDetails::dialFromAPhoneEdit()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(bool, hidden);
    QFETCH(QStringList, offered);
    QFETCH(QString, dialled);
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    edit(card);
    card->HideOnCB->setChecked(hidden);
    QLineEdit *phone = card->Natural.edit(column);
    phone->setText(typed);
    phone->setFocus();
    // The call action takes its number from the phone edit that has the focus, so the test waits
    // until the focus has really arrived.
    QTRY_COMPARE(QApplication::focusWidget(), phone);
    card->CallTelL->trigger();
    QStringList shown;
    // The popup keeps a fixed set of items and hides those it does not need, so only the visible
    // ones are what the user is offered.
    for (QAction *item : card->PMTel)
        if (item->isVisible())
            shown.append(item->text());
    QCOMPARE(shown, offered);
    QCOMPARE(card->TelPopup->isVisible(), !offered.isEmpty());
    // An open popup would keep taking mouse and keyboard input from the windows behind it, so it
    // is closed before the test goes on.
    card->TelPopup->hide();
    if (dialled.isEmpty()) {
        QCOMPARE(m_calls.size(), 0);
        return;
    }
    QCOMPARE(m_calls.size(), 1);
    const TDetCall &call = m_calls.constFirst();
    // No stored phone stands behind a number typed in an edit, so phone and type text are empty,
    // while person and name are still handed over.
    QCOMPARE(call.phone, 0);
    QCOMPARE(call.person, id);
    QCOMPARE(call.timeOutSecs, 25);
    QCOMPARE(call.typeText, QString());
    QCOMPARE(call.name, u"Αναστασίου Πέτρος"_s);
    QCOMPARE(call.number, dialled);
    QCOMPARE(call.hidden, hidden);
    QCOMPARE(call.way, 2);
    QVERIFY(card->CallTelEndL->isVisible());
}

void TestPersonDetails::popupItemDialsItsNumber()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    card->LowLevel_Interactive_SingleCall(0, u"210 1234567;6971234567"_s, QString());
    QCOMPARE(m_calls.size(), 0);
    // TelArray holds the bare digits in the same order as the popup's items, so the second item
    // dials the second number and not its grouped caption.
    QCOMPARE(card->TelArray.mid(0, 2), (QStringList{u"2101234567"_s, u"6971234567"_s}));
    card->PMTel[1]->trigger();
    card->TelPopup->hide();
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(m_calls.at(0).number, u"6971234567"_s);
    QCOMPARE(m_calls.at(0).phone, 0);
    QCOMPARE(m_calls.at(0).typeText, QString());
}

void TestPersonDetails::dialWithoutHooksOrConnection_data()
{
    QTest::addColumn<bool>("callHook");
    QTest::addColumn<int>("connects"); // -1 no connection hook, 0 it fails, 1 it connects
    QTest::addColumn<int>("calls");
    QTest::newRow("no call hook") << false << -1 << 0;
    QTest::newRow("connection fails") << true << 0 << 0;
    QTest::newRow("connected") << true << 1 << 1;
}

void TestPersonDetails::dialWithoutHooksOrConnection()
{
    QFETCH(bool, callHook);
    QFETCH(int, connects);
    QFETCH(int, calls);
    TTelephony_Info &telephony = *m_info.Tel_Info;
    if (!callHook)
        telephony.Make_A_Call_Holder = nullptr;
    // The hook keeps a reference to this local variable, which is why it is taken out again at the
    // end of the test; init does the same before the next one.
    int tried = 0;
    if (connects >= 0)
        telephony.Connect_toTelServer_Holder = [&tried, connects] {
            ++tried;
            return connects == 1;
        };
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    card->LowLevel_Interactive_SingleCall(0, u"2101234567"_s, QString());
    QCOMPARE(m_calls.size(), calls);
    // The connection is tried once for a call. When it fails there is neither a call nor a
    // message, and the action for ending a call stays hidden.
    QCOMPARE(tried, connects >= 0 ? 1 : 0);
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(card->CallTelEndL->isVisible(), calls == 1);
    telephony.Connect_toTelServer_Holder = nullptr;
}

void TestPersonDetails::dialOnTheCollectionPage()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    // The number is stored with a blank on each side to show that it is trimmed before dialling.
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR) values "
                     "(gen_id(GEN_CTE_ID, 1), ?, ' 6932118844 ', 'ΚΙΝΗΤΟ')"_s,
                     {id});
    const int phone = cell(u"select CTE_ID from T_COLL_TELS where CTE_SYNALL = ?"_s, {id}).toInt();
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    card->PG->setCurrentWidget(card->COLL_PAGE);
    // While the editable phones are shown the page has no phone chosen for a call, so the action
    // answers with a message. Back in the other mode the same action dials the current row of
    // ColltelQ and passes its CTE_ID and type text along.
    card->Show_EditablePhones(true);
    card->CallTelL->trigger();
    QCOMPARE(messageTexts(), QStringList{u"Από εδώ μπορείτε μόνο να αλλάξετε τα τηλέφωνα!<br>Για κλήση αλλάξτε τον "
                                         "τρόπο εμφάνισης των τηλεφώνων!"_s});
    QCOMPARE(m_calls.size(), 0);
    card->Show_EditablePhones(false);
    QVERIFY(card->TelPanelTitle->text().contains(u"Για χρήση σε Telephone Call"_s));
    card->CallTelL->trigger();
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(m_calls.at(0).phone, phone);
    QCOMPARE(m_calls.at(0).number, u"6932118844"_s);
    QCOMPARE(m_calls.at(0).typeText, u"ΚΙΝΗΤΟ"_s);
}

void TestPersonDetails::endCallMessage()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    bool handled = false;
    // With no call running the message is still taken as handled, but the cancel hook is not
    // reached. After a call the same message runs the hook once and hides the action again.
    card->DoAcceptMsg(33188, id, handled);
    QVERIFY(handled);
    QCOMPARE(m_cancels, 0);
    card->LowLevel_Interactive_SingleCall(0, u"2101234567"_s, QString());
    QVERIFY(card->CallTelEndL->isVisible());
    card->DoAcceptMsg(33188, id, handled);
    QCOMPARE(m_cancels, 1);
    QVERIFY(!card->CallTelEndL->isVisible());
}

void TestPersonDetails::collPhonesChangedMessageReadsThemAgain()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    const QString insert = u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL) values (gen_id(GEN_CTE_ID, 1), ?, ?)"_s;
    m_office.execute(insert, {id, u"2104172290"_s});
    m_office.execute(insert, {id, u"6932118844"_s});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    // The second phone is made current on purpose: after the phones are read again the card must
    // be back on it by its CTE_ID, not on the first row.
    QVERIFY(card->ColltelQ->locate(u"CTE_TEL"_s, u"6932118844"_s));
    const int current = card->ColltelQ->fieldByName(u"CTE_ID"_s).asInteger();
    // Added behind the card's back, so the count stays at 2 until a message with this person's own
    // ID makes the card read again.
    m_office.execute(insert, {id, u"2104110550"_s});
    bool handled = false;
    card->DoAcceptMsg(33189, id + 1, handled);
    QCOMPARE(card->ColltelQ->recordCount(), 2); // another person's calls changed
    card->DoAcceptMsg(33189, id, handled);
    QVERIFY(handled);
    QCOMPARE(card->ColltelQ->recordCount(), 3);
    QCOMPARE(card->View4->rowCount(), 3);
    QCOMPARE(card->ColltelQ->fieldByName(u"CTE_ID"_s).asInteger(), current);
}

void TestPersonDetails::contacts()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    m_office.execute(u"insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE) values (gen_id(GEN_SYCR_ID, 1), ?, ?)"_s,
                     {id, DetDemoContact});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    card->PG->setCurrentWidget(card->CONTACTS_PAGE);
    QVERIFY(card->View6->columnCount() > 0);
    QVERIFY(!card->View6->columnByFieldName(u"SYCR_MASTER"_s));
    QVERIFY(card->View6->columnByFieldName(u"SY_NAME"_s));
    QCOMPARE(card->View6->rowCount(), 1);
    edit(card);
    // Plays the return of the contacts picker: the chosen person's ID in the first slot of
    // Var_Arr, then CallBack with 160, the same code the card hands to the picker when it opens
    // it. The array is emptied first so that no earlier value is picked up.
    const auto pick = [this, card](int chosen) {
        m_info.Var_Arr.fill(QVariant());
        m_info.Var_Arr[0] = chosen;
        card->CallBack(nullptr, 160, nullptr);
    };
    // Both picks must be refused, one for being a legal person and one for being linked already,
    // so the count stays at 1 until the third pick.
    pick(DetDemoLegalCustomer);
    pick(DetDemoContact);
    QCOMPARE(messageTexts(), (QStringList{u"Δεν επιτρέπεται να συνδέσετε Νομικό Πρόσωπο!..."_s,
                                          u"Το άτομο που επιλέξατε έχει ήδη συσχετισθεί!"_s}));
    QCOMPARE(card->View6->rowCount(), 1);
    pick(DetDemoOtherContact);
    QCOMPARE(card->View6->rowCount(), 2);
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(cell(u"select count(*) from T_SYNALL_CROSS where SYCR_MASTER = ?"_s, {id}).toInt(), 2);
    // E-mail to the chosen contact through the desktop's mail link.
    TDetMailCatcher mail;
    // The handler stands in for the desktop's mail program. It points to a local object and is
    // therefore taken out before the test ends.
    QDesktopServices::setUrlHandler(u"mailto"_s, &mail, "open");
    QVERIFY(card->ContactsQ->locate(u"SYCR_SLAVE"_s, DetDemoOtherContact));
    card->SendContEmaiL->trigger();
    QDesktopServices::unsetUrlHandler(u"mailto"_s);
    QCOMPARE(mail.urls, QList<QUrl>{QUrl(u"mailto:m.zachariou@example.com"_s)});
}

void TestPersonDetails::contactRemoval_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    // Here 1 cancels and 2 confirms, unlike the deletion of a detail row.
    QTest::newRow("cancelled") << 1 << 1;
    QTest::newRow("confirmed") << 2 << 0;
}

void TestPersonDetails::contactRemoval()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    m_office.execute(u"insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE) values (gen_id(GEN_SYCR_ID, 1), ?, ?)"_s,
                     {id, DetDemoContact});
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    card->PG->setCurrentWidget(card->CONTACTS_PAGE);
    QVERIFY(!card->ContRemB->isEnabled());
    edit(card);
    m_messages->queueAnswer(answer);
    QTest::mouseClick(card->ContRemB, Qt::LeftButton);
    QCOMPARE(messageTexts(),
             QStringList{u"Είσθε σίγουροι για την αφαίρεση του συσχετισμού με το άτομο:<br>Κωστοπούλου Ελένη;"_s});
    QCOMPARE(card->View6->rowCount(), left);
    store(card);
    QCOMPARE(cell(u"select count(*) from T_SYNALL_CROSS where SYCR_MASTER = ?"_s, {id}).toInt(), left);
    // Removing a contact deletes the link alone; the person himself must still be in the office
    // after the store.
    QCOMPARE(cell(u"select count(*) from T_SYNALL where SY_ID = ?"_s, {DetDemoContact}).toInt(), 1);
}

void TestPersonDetails::handRecordedCall_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("replied");
    QTest::addColumn<double>("connected");
    // The answer to the question decides what is recorded: 2 a call that was answered, 3 one that
    // was not, 1 nothing at all.
    QTest::newRow("answered") << 2 << u"+"_s << 0.5;
    QTest::newRow("unanswered") << 3 << u"-"_s << 0.0;
    QTest::newRow("cancelled") << 1 << QString() << 0.0;
}

void TestPersonDetails::handRecordedCall()
{
    QFETCH(int, answer);
    QFETCH(QString, replied);
    QFETCH(double, connected);
    const int id = addDebtor(true, u"Ερμού 8"_s, {});
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR) values "
                     "(gen_id(GEN_CTE_ID, 1), ?, '6932118844', 'ΚΙΝΗΤΟ')"_s,
                     {id});
    const int phone = cell(u"select CTE_ID from T_COLL_TELS where CTE_SYNALL = ?"_s, {id}).toInt();
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    card->PG->setCurrentWidget(card->COLL_PAGE);
    m_messages->queueAnswer(answer);
    card->InsertACallByHandL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"Πρόκειται να Καταχωρήσετε Χειροκίνητα"_s));
    // Read without a store before it: the call is written at once, while the card is not even in
    // edit.
    const TOxalTableImage calls = m_office.query(
        u"select TCD_REPLIED, TCD_DURATION_CONN, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_USER from "
        "T_COLL_TELCALLS_DONE where TCD_TEL = ?"_s,
        {phone});
    if (replied.isEmpty()) {
        QCOMPARE(calls.rows.size(), 0);
        return;
    }
    QCOMPARE(calls.rows.size(), 1);
    const QVariantList &call = calls.rows.at(0);
    QCOMPARE(call.at(0).toString(), replied);
    QCOMPARE(call.at(1).toDouble(), connected);
    // Compared with a tolerance because 1/2880, about 0.000347, has no exact binary form and has
    // passed through the database. It is the same for an answered and an unanswered call.
    QVERIFY(qAbs(call.at(2).toDouble() - 1.0 / 2880) < 1e-9);
    QCOMPARE(call.at(3).toInt(), 2);
    QCOMPARE(call.at(4).toInt(), 99);
    QCOMPARE(call.at(5).toInt(), m_station->dm.LoggedInUserID());
    // Recording the call must leave the card on the phone it was recorded for.
    QCOMPARE(card->ColltelQ->fieldByName(u"CTE_ID"_s).asInteger(), phone);
}

void TestPersonDetails::mapCoordinatesAreStoredWithTheCard()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {{21, u"Ερμού 8"_s}, {29, u"Θερμοπυλών 17"_s}});
    const int row = rowID(id, 29);
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    QVERIFY(!card->IsInEdit);
    // The longitude comes before the latitude: 22.9576 ends up in SCO_LNG and 37.9453 in SCO_LAT.
    // The card was only being viewed, so the call also has to bring it into edit, and the values
    // wait there for the store.
    QVERIFY(card->Call_GMapUpd_Proc(row, 22.9576, 37.9453));
    QVERIFY(card->IsInEdit);
    QVERIFY(card->is_changed);
    QVERIFY(cell(u"select SCO_LAT from T_SYNALL_COLL where SCO_ID = ?"_s, {row}).isNull());
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(cell(u"select SCO_LAT from T_SYNALL_COLL where SCO_ID = ?"_s, {row}).toDouble(), 37.9453);
    QCOMPARE(cell(u"select SCO_LNG from T_SYNALL_COLL where SCO_ID = ?"_s, {row}).toDouble(), 22.9576);
    // The card's own statement reads the flag from the stored coordinates.
    TOxalKbmClientQuery det, tels, plus1, plus2;
    // Fresh queries are filled just to get the statement's text, which is then run as a subselect
    // directly on the office. Only the first is used; the other three are needed for the call. By
    // type, row 21 comes first without coordinates and row 29 second with them.
    Vell_PrepareDetailQueries(det, tels, plus1, plus2, id);
    const TOxalTableImage flags
        = m_office.query(u"select SCO_TYPE, HAS_GMAP from ("_s + det.SqlText() + u") order by SCO_TYPE"_s);
    QCOMPARE(flags.rows.size(), 2);
    QCOMPARE(flags.rows.at(0).at(1).toInt(), 0);
    QCOMPARE(flags.rows.at(1).at(1).toInt(), 1);
}

void TestPersonDetails::mapCoordinatesRefusedWhileLockedOrAbsent()
{
    const int id = addDebtor(true, u"Ερμού 8"_s, {{29, u"Θερμοπυλών 17"_s}, {9, u"6932118844"_s}});
    const int row = rowID(id, 29);
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    // A second workstation, connected past the proxy, holds the lock on the person, so the card
    // cannot enter edit when the map sends its values.
    TTestWorkstation other(m_office, u"PC-11"_s);
    QVERIFY(other.logInAsAdmin());
    QCOMPARE(other.dm.Lock_OneRec(card->table_id, id, u"Αναστασίου"_s), 1);
    bool holderShown = false;
    // Must be armed before the call below, which stays inside the modal holder window until
    // somebody closes it.
    detCloseNextHolder(holderShown);
    QVERIFY(!card->Call_GMapUpd_Proc(row, 22.9576, 37.9453));
    QVERIFY(holderShown);
    QVERIFY(!card->IsInEdit);
    QVERIFY(!card->is_changed);
    QVERIFY(card->DetQ->locate(u"SCO_ID"_s, row));
    QVERIFY(card->DetQ->fieldByName(u"SCO_LAT"_s).isNull());
    // The lock is released so that the next two refusals have their own reasons: a phone row takes
    // no coordinates, and the other ID belongs to no row of the card.
    QCOMPARE(other.dm.Release_OneLock(card->table_id, id), 1);
    m_messages->clear();
    QVERIFY(!card->Call_GMapUpd_Proc(rowID(id, 9), 22.9576, 37.9453));
    QVERIFY(!card->Call_GMapUpd_Proc(999999, 22.9576, 37.9453));
    QVERIFY(!card->is_changed);
}

void TestPersonDetails::windowsOfOtherFeatures_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("routine"); // none when nothing opens
    QTest::addColumn<QString>("message");
    const QString refused = u"Από εδώ μπορείτε μόνο να αλλάξετε τα τηλέφωνα!<br>Για την λειτουργία που επιλέξατε<br>"
                            "αλλάξτε τον τρόπο εμφάνισης των τηλεφώνων!"_s;
    QTest::newRow("contacts picker") << u"add contact"_s << u"Vell_ShowLspPicker"_s << QString();
    QTest::newRow("contact's card") << u"open contact"_s << u"Vell_OpenPersonCard"_s << QString();
    QTest::newRow("phone history") << u"history"_s << u"Vell_ShowTelHistory"_s << QString();
    QTest::newRow("history, editable phones") << u"history on editable"_s << QString() << refused;
    QTest::newRow("history off the page") << u"history off the page"_s << QString() << QString();
    QTest::newRow("call by hand, editable phones") << u"hand call on editable"_s << QString() << refused;
    QTest::newRow("person's calls") << u"calls"_s << u"Vell_ShowCustCaseTelInfo"_s << QString();
    QTest::newRow("map of an address row") << u"row map"_s << u"Vell_ShowAddrMap"_s << QString();
    QTest::newRow("map of the home address") << u"home map"_s << u"Vell_ShowAddrMap"_s << QString();
    QTest::newRow("map of the work address") << u"work map"_s << u"Vell_ShowAddrMap"_s << QString();
}

void TestPersonDetails::windowsOfOtherFeatures()
{
    QFETCH(QString, step);
    QFETCH(QString, routine);
    QFETCH(QString, message);
    const int id = addDebtor(true, u"Ερμού 8"_s, {{29, u"Θερμοπυλών 17"_s}});
    m_office.execute(u"insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE) values (gen_id(GEN_SYCR_ID, 1), ?, ?)"_s,
                     {id, DetDemoContact});
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR) values "
                     "(gen_id(GEN_CTE_ID, 1), ?, '6932118844', 'ΚΙΝΗΤΟ')"_s,
                     {id});
    const int phone = cell(u"select CTE_ID from T_COLL_TELS where CTE_SYNALL = ?"_s, {id}).toInt();
    TCollDetailsCard *card = openCard(id);
    QVERIFY(card);
    // Turned into the base class pointer first, so that it is recorded as the same type the routes
    // are given and the two values can be compared.
    const QVariant self = Vell_RecordedPointer(static_cast<TOxalFormF *>(card));
    QVariantList args;
    // The phone actions look at the page in front, so most steps start from here. For "history off
    // the page" the test leaves it again and expects neither a window nor a message.
    card->PG->setCurrentWidget(card->COLL_PAGE);
    if (step == u"add contact"_s) {
        edit(card);
        QTest::mouseClick(card->ContAddB, Qt::LeftButton);
        args = {QString(), 1, 160, self};
    } else if (step == u"open contact"_s) {
        card->OpenContactL->trigger();
        args = {DetDemoContact};
    } else if (step == u"history"_s) {
        card->TelHistL->trigger();
        args = {phone, id, u"6932118844"_s, u"Αναστασίου Πέτρος"_s};
    } else if (step == u"history on editable"_s) {
        card->Show_EditablePhones(true);
        card->TelHistL->trigger();
    } else if (step == u"history off the page"_s) {
        card->PG->setCurrentWidget(card->Natural.page);
        card->TelHistL->trigger();
    } else if (step == u"hand call on editable"_s) {
        card->Show_EditablePhones(true);
        card->InsertACallByHandL->trigger();
    } else if (step == u"calls"_s) {
        card->TelCallsHistL->trigger();
        args = {2, QString::number(id)};
    } else if (step == u"row map"_s) {
        card->View2->setFocusedRow(0);
        QVERIFY(card->View2->navigator()->trigger(TOxalGridNavigator::CustomActions));
        args = {rowID(id, 29), self};
    } else {
        // The basic addresses' page is open to clicks while the card edits.
        edit(card);
        card->PG->setCurrentWidget(card->Natural.page);
        QTest::mouseClick(step == u"home map"_s ? card->Natural.MapB1 : card->Natural.MapB2, Qt::LeftButton);
        // The basic addresses have no row ID to hand to the map, so -1 stands for the first and -2
        // for the second, where a detail row passes its own SCO_ID.
        args = {step == u"home map"_s ? -1 : -2, self};
    }
    QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (routine.isEmpty()) {
        QCOMPARE(m_shown.size(), 0);
        // For the refused call by hand this shows that nothing was recorded behind the message.
        QCOMPARE(cell(u"select count(*) from T_COLL_TELCALLS_DONE where TCD_TEL = ?"_s, {phone}).toInt(), 0);
        return;
    }
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).first, routine);
    QCOMPARE(m_shown.at(0).second, args);
}

// Rows typed into a new debtor's card, before he has an ID, are his once stored.
void TestPersonDetails::newPersonsRowsAreStoredWithHim()
{
    // A new person's card opens in edit by itself, so edit() is not called.
    TCollDetailsCard *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    QVERIFY(card->IsInEdit);
    detType(card->Natural.edit(u"SY_LNAME"_s), u"Νεοφύτου"_s);
    detType(card->Natural.edit(u"SY_ADDR1"_s), u"Κανάρη 3"_s);
    QVERIFY(card->View1->navigator()->trigger(TOxalGridNavigator::Append));
    QVERIFY(card->ScoTelT->fieldByName(u"SCO_STR1"_s).setString(u"2109998877"_s));
    QVERIFY(card->View1->navigator()->trigger(TOxalGridNavigator::Post));
    store(card);
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    const TOxalTableImage rows = m_office.query(
        u"select SCO_TYPE, SCO_STR1, SCO_STR2 from T_SYNALL_COLL where SCO_SYNALL = ? order by SCO_TYPE"_s, {id});
    // Two rows though only one was typed as a detail: the phone, and the automatic row of type 21
    // made from the typed street. Both were created while the person had no ID, so finding them
    // under the new one shows that the store gave it to them.
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(rows.rows.at(0).at(1).toString(), u"2109998877"_s);
    QCOMPARE(rows.rows.at(1).at(0).toInt(), 21);
    QCOMPARE(rows.rows.at(1).at(2).toString(), u"[ΟΙΚΙΑ]"_s);
}

// Supplies main() with a QApplication. The classes with Q_OBJECT live in this source file, so its
// moc output has to be included here, after their definitions.
QTEST_MAIN(TestPersonDetails)
#include "tst_PersonDetails.moc"
