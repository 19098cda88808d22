// The card of the other persons (lawyers, notaries, bailiffs, contacts) on
// the offscreen platform against a real server of the demo office, behind a
// recording proxy that counts what travelled: the user-defined fields of the
// kind, the checks before storing, the store under the lock, the access
// rules, the refresh, the label, the natural/legal switch and the deletion
// rules of each kind.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneLspF.h>
#include <Vell_PersonCards.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int LspNotary = 32;
constexpr int LspBailiff = 64;
constexpr int LspContact = 1024;
constexpr int LspExternalLawyer = 16;
constexpr int LspDemoNotary = 14;        // Πετροπούλου Αναστασία
constexpr int LspDemoOtherNotary = 15;   // Χατζηδάκης Εμμανουήλ
constexpr int LspDemoContact = 16;       // Κωστοπούλου Ελένη, not public
constexpr int LspDemoPublicContact = 17; // Ιωαννίδης Στέφανος, public
constexpr int LspPanelStart = 2;
constexpr int LspRowHeight = 21;
constexpr int LspDateGap = 10;

void lspType(QWidget *widget, const QString &text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

class TestOneLspF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void demoPersonsOpenOnTheCard_data();
    void demoPersonsOpenOnTheCard();
    void restrictedFieldIsNeitherShownNorWritten();
    void datesSizeTheTextPanel_data();
    void datesSizeTheTextPanel();
    void unknownYesNoShowsGreyAndIsWrittenStar();
    void requiredCategoryAndNumberAtZeroAreListed();
    void taxNumberCheck_data();
    void taxNumberCheck();
    void sameTaxNumber_data();
    void sameTaxNumber();
    void existingPersonNeverFindsItself();
    void newPersonIsStoredOnceThenUpdated();
    void access_data();
    void access();
    void declinedRefreshKeepsTheEdits();
    void storeKeepsOnlyARealLabel_data();
    void storeKeepsOnlyARealLabel();
    void altKeysGoToTheFilledPages();
    void switchToLegalStoresAndCloses();
    void legalPersonIsStoredWithoutNaturalColumns();
    void pickersChoicesAreShownAndStored();
    void deletion_data();
    void deletion();
    void secondNewPersonOpensNoCard();

private:
    TOneLspF *openCard(int personId);
    TOneLspF *newCard(int kind, bool natural);
    void store(TOneLspF *card);
    void edit(TOneLspF *card);
    void useField(int id, const QString &descr, bool restricted);
    void applyRoleRestrictions(const QString &lines);
    QVariant cell(const QString &sql, const QVariantList &params = {});
    QStringList messageTexts() const;
    int newIdRequests(const QString &generator) const;
    int addPerson(int kind, const QString &surname);

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    QList<QPointer<TOneLspF>> m_cards;
    int m_nextCase = 9000;
};

void TestOneLspF::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-04"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    QDir().mkpath(m_info.FilesInfo->Private_Path);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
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
    Vell_RegisterOtherPersonCards();
}

// Every case starts from the office's caches as a login leaves them.
void TestOneLspF::init()
{
    Init_GlWindArray();
    m_info.Required = TNeeded_Data();
    m_info.UserLogInfo = TUserLog_Info();
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    m_info.Apply_Restriction_ForUsrDefFields = false;
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_proxy->clear();
}

void TestOneLspF::cleanup()
{
    for (const QPointer<TOneLspF> &card : std::as_const(m_cards))
        if (card) {
            card->immed_exit = true;
            card->is_changed = false;
            card->CloseWindow();
        }
    QTRY_VERIFY(std::all_of(m_cards.cbegin(), m_cards.cend(), [](const auto &card) { return card.isNull(); }));
    m_cards.clear();
    m_messages.reset();
    Init_GlWindArray();
}

void TestOneLspF::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// A label of the cache in use, restricted or not; the group tables follow
// with applyRoleRestrictions.
void TestOneLspF::useField(int id, const QString &descr, bool restricted)
{
    TOxalDataSet &labels = *m_globals->UsrLekT;
    QVERIFY(labels.locate(u"UL_ID"_s, id));
    labels.edit();
    labels.fieldByName(u"UL_USED"_s).setString(u"+"_s);
    labels.fieldByName(u"UL_DESCR"_s).setString(descr);
    labels.fieldByName(u"UL_RESTRICTED"_s).setInteger(restricted ? 1 : 0);
    labels.post();
}

void TestOneLspF::applyRoleRestrictions(const QString &lines)
{
    m_info.Apply_Restriction_ForUsrDefFields = true;
    Vell_Apply_UsrLektRestrictions(*m_globals, lines, QString());
}

TOneLspF *TestOneLspF::openCard(int personId)
{
    Vell_OpenPersonCard(personId);
    auto *card = qobject_cast<TOneLspF *>(Find_WindowForm(TOneLspF::WindowKind, personId));
    if (card) {
        m_cards.append(card);
        card->show();
    }
    return card;
}

TOneLspF *TestOneLspF::newCard(int kind, bool natural)
{
    m_messages->queueAnswer(natural ? 1 : 2);
    Vell_NewOtherPerson(kind);
    auto *card = qobject_cast<TOneLspF *>(Find_WindowForm(TOneLspF::WindowKind, TVell_OneRecF::NewRecordID));
    if (card) {
        m_cards.append(card);
        card->show();
    }
    return card;
}

// F12 in the name edit, with the card's window active.
void TestOneLspF::store(TOneLspF *card)
{
    QApplication::setActiveWindow(card->window());
    QLineEdit *name = card->Layout().edit(u"SY_LNAME"_s);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_F12);
}

void TestOneLspF::edit(TOneLspF *card)
{
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
}

QVariant TestOneLspF::cell(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

QStringList TestOneLspF::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts.append(message.text);
    return texts;
}

int TestOneLspF::newIdRequests(const QString &generator) const
{
    int count = 0;
    for (const TOxalRequest &request : m_proxy->requests(OxalFunction::NewId))
        if (request.args.at(0).toString() == generator)
            ++count;
    return count;
}

int TestOneLspF::addPerson(int kind, const QString &surname)
{
    const int id = cell(u"select gen_id(GEN_SY_ID, 1) from rdb$database"_s).toInt();
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME) values (?, ?, '+', ?, 'Άννα')"_s,
                     {id, kind, surname});
    return id;
}

void TestOneLspF::demoPersonsOpenOnTheCard_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("caption");
    QTest::newRow("bailiff") << 4 << u"Λαμπρόπουλος Δημήτριος"_s;
    QTest::newRow("opponent's lawyer") << 10 << u"Καραγιάννης Παναγιώτης"_s;
    QTest::newRow("external lawyer") << 12 << u"Βασιλείου Αθανάσιος"_s;
    QTest::newRow("notary") << LspDemoNotary << u"Πετροπούλου Αναστασία"_s;
    QTest::newRow("contact") << LspDemoContact << u"Κωστοπούλου Ελένη"_s;
}

void TestOneLspF::demoPersonsOpenOnTheCard()
{
    QFETCH(int, person);
    QFETCH(QString, caption);
    TOneLspF *card = openCard(person);
    QVERIFY(card);
    QCOMPARE(messageTexts(), QStringList());
    QVERIFY(card->BasCaption().endsWith(u"["_s + QString::number(person) + u"] "_s + caption));
    QVERIFY(card->PG->isVisible());
    QVERIFY(card->Layout().edit(u"SY_LNAME"_s)->text() == caption.section(u' ', 0, 0));
    QVERIFY(!card->Layout().page->isEnabled());
    QVERIFY(!card->DoPrintL->isVisible());
    // A second opening brings the same card forward.
    Vell_OpenPersonCard(person);
    QCOMPARE(Find_WindowForm(TOneLspF::WindowKind, person), card);
}

void TestOneLspF::restrictedFieldIsNeitherShownNorWritten()
{
    useField(5002, u"Εσωτερική σημείωση"_s, true);
    applyRoleRestrictions(u"5002|0|0|0"_s);
    m_office.execute(u"update T_SYNALL set SY_USRSTR2 = 'κρυφό' where SY_ID = ?"_s, {LspDemoNotary});
    TOneLspF *card = openCard(LspDemoNotary);
    QVERIFY(card);
    QVERIFY(!card->findChild<QWidget *>(u"V5002"_s));
    QVERIFY(card->findChild<QLineEdit *>(u"V5001"_s));
    QVERIFY(!card->RQ->findField(u"SY_USRSTR2"_s));
    edit(card);
    lspType(card->findChild<QLineEdit *>(u"V5001"_s), u" Α"_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(cell(u"select SY_USRSTR2 from T_SYNALL where SY_ID = ?"_s, {LspDemoNotary}).toString(), u"κρυφό"_s);
    QCOMPARE(cell(u"select SY_USRSTR1 from T_SYNALL where SY_ID = ?"_s, {LspDemoNotary}).toString(),
             u"Πράξη 4512/2025 Α"_s);
    m_office.execute(u"update T_SYNALL set SY_USRSTR1 = 'Πράξη 4512/2025' where SY_ID = ?"_s, {LspDemoNotary});
}

void TestOneLspF::datesSizeTheTextPanel_data()
{
    QTest::addColumn<int>("dates");
    QTest::addColumn<int>("extra");
    QTest::newRow("one date") << 1 << 25;
    QTest::newRow("two dates") << 2 << 4;
    QTest::newRow("three dates") << 3 << 25;
}

void TestOneLspF::datesSizeTheTextPanel()
{
    QFETCH(int, dates);
    QFETCH(int, extra);
    for (int n = 2; n <= dates; ++n)
        useField(5400 + n, u"Ημερομηνία %1"_s.arg(n), false);
    applyRoleRestrictions(QString());
    TOneLspF *card = openCard(LspDemoNotary);
    QVERIFY(card);
    const int texts = int(std::count_if(card->ObArray.cbegin(), card->ObArray.cend(),
                                        [](const TUserDefFieldObject &field) { return field.typos == 1; }));
    QCOMPARE(texts, 1);
    const int expected = LspPanelStart + texts * LspRowHeight + LspDateGap + dates / 2 * LspRowHeight + extra;
    QCOMPARE(card->StrDateBox_Holder->height(), expected);
    QCOMPARE(card->findChild<TOxalDateEdit *>(u"V5401"_s)->Date() != 0, true);
}

void TestOneLspF::unknownYesNoShowsGreyAndIsWrittenStar()
{
    m_office.execute(u"update T_SYNALL set SY_USRBOOL1 = 'x' where SY_ID = ?"_s, {LspDemoNotary});
    TOneLspF *card = openCard(LspDemoNotary);
    QVERIFY(card);
    auto *box = card->findChild<QCheckBox *>(u"V5101"_s);
    QVERIFY(box);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    edit(card);
    lspType(card->Layout().edit(u"SY_FNAME"_s), u"ς"_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(cell(u"select SY_USRBOOL1 from T_SYNALL where SY_ID = ?"_s, {LspDemoNotary}).toString(), u"*"_s);
    m_office.execute(u"update T_SYNALL set SY_USRBOOL1 = '+', SY_FNAME = 'Αναστασία' where SY_ID = ?"_s,
                     {LspDemoNotary});
}

void TestOneLspF::requiredCategoryAndNumberAtZeroAreListed()
{
    useField(5201, u"Αμοιβή ανά πράξη"_s, true);
    useField(5301, u"Σύλλογος"_s, true);
    applyRoleRestrictions(u"5201|1|1|1\n5301|1|1|1"_s);
    m_office.execute(u"update T_SYNALL set SY_USRNUM1 = 0, SY_USRCAT1 = 0 where SY_ID = ?"_s, {LspDemoNotary});
    TOneLspF *card = openCard(LspDemoNotary);
    QVERIFY(card);
    edit(card);
    lspType(card->Layout().edit(u"SY_FNAME"_s), u"ς"_s);
    const QString before = cell(u"select SY_FNAME from T_SYNALL where SY_ID = ?"_s, {LspDemoNotary}).toString();
    store(card);
    QCOMPARE(messageTexts(),
             QStringList{u"Τα παρακάτω υποχρεωτικά συμπληρώσιμα πεδία είναι κενά!<br>Αμοιβή ανά πράξη<br>Σύλλογος"_s});
    QVERIFY(card->Update_res != 1);
    QVERIFY(card->IsInEdit);
    QCOMPARE(cell(u"select SY_FNAME from T_SYNALL where SY_ID = ?"_s, {LspDemoNotary}).toString(), before);
    m_office.execute(u"update T_SYNALL set SY_USRNUM1 = 120 where SY_ID = ?"_s, {LspDemoNotary});
}

void TestOneLspF::taxNumberCheck_data()
{
    QTest::addColumn<QString>("afm");
    QTest::addColumn<bool>("stored");
    QTest::newRow("check digit wrong") << u"123456784"_s << false;
    QTest::newRow("foreign number") << u"IT0123456789"_s << true;
    QTest::newRow("valid Greek number") << u"123456783"_s << true;
}

void TestOneLspF::taxNumberCheck()
{
    QFETCH(QString, afm);
    QFETCH(bool, stored);
    TOneLspF *card = newCard(LspBailiff, true);
    QVERIFY(card);
    m_messages->clear();
    lspType(card->Layout().edit(u"SY_LNAME"_s), u"Ρήγας"_s);
    lspType(card->Layout().edit(u"SY_AFM"_s), afm);
    store(card);
    if (stored) {
        QCOMPARE(messageTexts(), QStringList());
        QCOMPARE(card->Update_res, 1);
        QCOMPARE(cell(u"select SY_AFM from T_SYNALL where SY_ID = ?"_s, {card->rec_id}).toString(), afm);
        m_office.execute(u"delete from T_SYNALL where SY_ID = ?"_s, {card->rec_id});
        return;
    }
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"Το ΑΦΜ <b>123456784</b> δεν είναι αποδεκτό!"_s));
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
    QCOMPARE(newIdRequests(u"GEN_SY_ID"_s), 0);
}

void TestOneLspF::sameTaxNumber_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("asked");
    QTest::newRow("a second notary") << LspNotary << true;
    QTest::newRow("a bailiff") << LspBailiff << false;
}

void TestOneLspF::sameTaxNumber()
{
    QFETCH(int, kind);
    QFETCH(bool, asked);
    const QString afm = cell(u"select SY_AFM from T_SYNALL where SY_ID = ?"_s, {LspDemoOtherNotary}).toString();
    QVERIFY(!afm.isEmpty());
    TOneLspF *card = newCard(kind, true);
    QVERIFY(card);
    m_messages->clear();
    lspType(card->Layout().edit(u"SY_LNAME"_s), u"Νικολάου"_s);
    lspType(card->Layout().edit(u"SY_AFM"_s), afm);
    m_messages->queueAnswer(2);
    store(card);
    if (!asked) {
        QCOMPARE(messageTexts(), QStringList());
        QCOMPARE(card->Update_res, 1);
        m_office.execute(u"delete from T_SYNALL where SY_ID = ?"_s, {card->rec_id});
        return;
    }
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"Υπάρχει ήδη άλλο πρόσωπο με ΑΦΜ <b>%1</b><br>(Χατζηδάκης"_s.arg(afm)));
    QVERIFY(m_messages->last().text.contains(u"[ ID: %1]"_s.arg(LspDemoOtherNotary)));
    QCOMPARE(m_messages->last().buttons, (QStringList{u"&Ναί"_s, u"Ά&κυρο"_s}));
    QVERIFY(card->IsInEdit);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
    QVERIFY(card->DoStoreRecL->isVisible());
    QCOMPARE(newIdRequests(u"GEN_SY_ID"_s), 0);
}

void TestOneLspF::existingPersonNeverFindsItself()
{
    TOneLspF *card = openCard(LspDemoOtherNotary);
    QVERIFY(card);
    edit(card);
    lspType(card->Layout().edit(u"SY_FNAME"_s), u"ς"_s);
    store(card);
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(card->Update_res, 1);
    m_office.execute(u"update T_SYNALL set SY_FNAME = 'Εμμανουήλ' where SY_ID = ?"_s, {LspDemoOtherNotary});
}

void TestOneLspF::newPersonIsStoredOnceThenUpdated()
{
    TOneLspF *card = newCard(LspContact, true);
    QVERIFY(card);
    QVERIFY(!card->PublicOn->isHidden());
    lspType(card->Layout().edit(u"SY_LNAME"_s), u"Μελετίου"_s);
    lspType(card->Layout().edit(u"SY_TAYT"_s), u"ΑΒ 123 456"_s);
    card->PublicOn->setChecked(true);
    m_proxy->clear();
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(newIdRequests(u"GEN_SY_ID"_s), 1);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    const TOxalTableImage row
        = m_office.query(u"select SY_TAYT, SY_PRIVATE, SY_KIND, SY_ISFP from T_SYNALL where SY_ID = ?"_s, {id});
    QCOMPARE(row.rows.size(), 1);
    QCOMPARE(row.rows.at(0).at(0).toString(), u"ΑΒ123456"_s);
    QCOMPARE(row.rows.at(0).at(1).toString(), u"+"_s);
    QCOMPARE(row.rows.at(0).at(2).toInt(), LspContact);
    QCOMPARE(card->Layout().edit(u"SY_TAYT"_s)->text(), u"ΑΒ123456"_s);
    // Stored, the card reads as stored: no lock, Μεταβολή to take it up again.
    QVERIFY(!card->LockWritten);
    QVERIFY(!card->DoStoreRecL->isVisible());
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeExisting);
    QCOMPARE(Find_WindowForm(TOneLspF::WindowKind, id), card);
    QWidget *edit = card->RecToolBar->widgetForAction(card->DoEnterEditL);
    QTRY_VERIFY_WITH_TIMEOUT(edit && edit->isVisible() && edit->isEnabled(), 60000);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card->LockWritten, 60000);
    lspType(card->Layout().edit(u"SY_FNAME"_s), u"Ηλίας"_s);
    QVERIFY(card->DoStoreRecL->isVisible());
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(newIdRequests(u"GEN_SY_ID"_s), 1);
    QCOMPARE(cell(u"select count(*) from T_SYNALL where SY_LNAME = 'Μελετίου'"_s).toInt(), 1);
    QCOMPARE(cell(u"select SY_FNAME from T_SYNALL where SY_ID = ?"_s, {id}).toString(), u"Ηλίας"_s);
}

void TestOneLspF::access_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("person");
    QTest::addColumn<bool>("opens");
    QTest::newRow("control off") << 0 << 8 << LspDemoContact << true;
    QTest::newRow("level 8, public contact") << 1 << 8 << LspDemoPublicContact << true;
    QTest::newRow("level 8, other contact") << 1 << 8 << LspDemoContact << false;
    QTest::newRow("level 0") << 1 << 0 << LspDemoContact << true;
}

void TestOneLspF::access()
{
    QFETCH(int, control);
    QFETCH(int, level);
    QFETCH(int, person);
    QFETCH(bool, opens);
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = control;
    m_info.Vell_DeptAccessSettings.Contacts = level;
    QPointer<TOneLspF> card = openCard(person);
    if (opens) {
        QVERIFY(card);
        QCOMPARE(messageTexts(), QStringList());
        QVERIFY(card->PG->isVisible());
        return;
    }
    QCOMPARE(messageTexts(), QStringList{u"Δεν επιτρέπεται η πρόσβαση στην συγκεκριμένη καρτέλα!"_s});
    QTRY_VERIFY(!Find_WindowForm(TOneLspF::WindowKind, person));
    QTRY_VERIFY(card.isNull() || !card->isVisible());
}

void TestOneLspF::declinedRefreshKeepsTheEdits()
{
    TOneLspF *card = openCard(LspDemoNotary);
    QVERIFY(card);
    edit(card);
    lspType(card->Layout().edit(u"SY_FNAME"_s), u"Χ"_s);
    QVERIFY(card->Caption().endsWith(u" [*]"_s));
    m_messages->queueAnswer(2);
    QTest::keyClick(card->Layout().edit(u"SY_FNAME"_s), Qt::Key_F5);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(card->Layout().edit(u"SY_FNAME"_s)->text(), u"ΑναστασίαΧ"_s);
    QVERIFY(card->is_changed);
    QVERIFY(card->Caption().endsWith(u" [*]"_s));
}

void TestOneLspF::storeKeepsOnlyARealLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a label of several lines") << u"Κα Ελένη Κωστοπούλου\nΑθήνα"_s << u"Κα Ελένη Κωστοπούλου\nΑθήνα"_s;
    QTest::newRow("ten characters") << u"Κωστοπούλ\n"_s << QString();
}

void TestOneLspF::storeKeepsOnlyARealLabel()
{
    QFETCH(QString, label);
    QFETCH(QString, stored);
    TOneLspF *card = openCard(LspDemoContact);
    QVERIFY(card);
    edit(card);
    card->dxMemo1->setPlainText(label);
    QVERIFY(card->is_changed);
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(cell(u"select SY_POST from T_SYNALL where SY_ID = ?"_s, {LspDemoContact}).toString(), stored);
    QCOMPARE(card->dxMemo1->toPlainText(), stored);
}

void TestOneLspF::altKeysGoToTheFilledPages()
{
    TOneLspF *card = openCard(LspDemoNotary);
    QVERIFY(card);
    edit(card);
    QApplication::setActiveWindow(card->window());
    QWidget *focus = card->Layout().edit(u"SY_LNAME"_s);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(card->PG->currentWidget(), card->ParPage);
    QTest::keyClick(focus, Qt::Key_5, Qt::AltModifier);
    QCOMPARE(card->PG->currentWidget(), card->ParPage);
    QTest::keyClick(focus, Qt::Key_6, Qt::AltModifier);
    QCOMPARE(card->PG->currentWidget(), card->INTERNMEMO_PAGE);
    QTest::keyClick(focus, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(card->PG->currentWidget(), card->IPage);
}

void TestOneLspF::switchToLegalStoresAndCloses()
{
    const int id = addPerson(LspNotary, u"Σταθοπούλου"_s);
    QPointer<TOneLspF> card = openCard(id);
    QVERIFY(card);
    QVERIFY(card->TurnprosopoL->isVisible());
    m_messages->queueAnswer(1);
    card->TurnprosopoL->trigger();
    QCOMPARE(messageTexts(), QStringList{u"Μετατροπή Φυσικού Προσώπου σε Νομικό:\rΠληροφορίες που δεν ταιριάζουν<br>"
                                         "στον νέο τύπο θα απωλεσθούν!<br>Θα συνεχίσετε;"_s});
    QCOMPARE(cell(u"select SY_ISFP from T_SYNALL where SY_ID = ?"_s, {id}).toString(), u"-"_s);
    QTRY_VERIFY(card.isNull());
}

void TestOneLspF::legalPersonIsStoredWithoutNaturalColumns()
{
    const int id = addPerson(LspNotary, u"Συμβολαιογραφείο Λάμπρου"_s);
    m_office.execute(u"update T_SYNALL set SY_ISFP = '-', SY_PNAME = 'Ιωάννης', SY_MNAME = 'Μαρία', SY_SEX = 2, "
                     "SY_CONTACT = 'Λάμπρου Άννα' where SY_ID = ?"_s,
                     {id});
    TOneLspF *card = openCard(id);
    QVERIFY(card);
    QVERIFY(!card->idiot);
    QVERIFY(card->PG->isTabVisible(TVellPersonF::PageLegal));
    QVERIFY(!card->PG->isTabVisible(TVellPersonF::PageNatural));
    QCOMPARE(card->Layout().edit(u"SY_CONTACT"_s)->text(), u"Λάμπρου Άννα"_s);
    edit(card);
    lspType(card->Layout().edit(u"SY_LNAME"_s), u" Ο.Ε."_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage row = m_office.query(
        u"select SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_CONTACT, SY_ISFP from T_SYNALL where SY_ID = ?"_s,
        {id});
    QCOMPARE(row.rows.at(0).at(0).toString(), u"Συμβολαιογραφείο Λάμπρου Ο.Ε."_s);
    for (int column = 1; column <= 3; ++column)
        QCOMPARE(row.rows.at(0).at(column).toString(), QString());
    QCOMPARE(row.rows.at(0).at(4).toInt(), 0);
    QCOMPARE(row.rows.at(0).at(5).toString(), u"Λάμπρου Άννα"_s);
    QCOMPARE(row.rows.at(0).at(6).toString(), u"-"_s);
}

// What a picker hands back: the row in Var_Arr and the picker's kind as the code.
void TestOneLspF::pickersChoicesAreShownAndStored()
{
    const int id = addPerson(LspBailiff, u"Επιλογίδης"_s);
    TOneLspF *card = openCard(id);
    QVERIFY(card);
    edit(card);
    const auto pick = [this, card](int code, int chosen, const QString &text) {
        m_info.Var_Arr.fill(QVariant());
        m_info.Var_Arr[0] = chosen;
        m_info.Var_Arr[1] = text;
        card->CallBack(nullptr, code, nullptr);
    };
    pick(606, 3, u"Δ.Ο.Υ. Αθηνών"_s);
    QCOMPARE(card->Natural.DoyB->text(), u"Δ.Ο.Υ. Αθηνών"_s);
    QVERIFY(card->Callback_Used);
    pick(20001, 102, u"Ελλάδα"_s);
    QCOMPARE(card->Natural.XoraB->text(), u"Ελλάδα"_s);
    pick(151, id, u"Επιλογίδης"_s);
    QCOMPARE(messageTexts(), QStringList{u"Δεν μπορείτε να συσχετίσετε τον Συναλλασσόμενο με τον εαυτό του!"_s});
    QVERIFY(!card->Callback_Used);
    pick(151, LspDemoNotary, u"[ 14 ] Πετροπούλου Αναστασία"_s);
    QCOMPARE(card->Legal.SysxB->text(), u"[ 14 ] Πετροπούλου Αναστασία"_s);
    pick(99999, 1, u"άγνωστο"_s);
    QVERIFY(!card->Callback_Used);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage row
        = m_office.query(u"select SY_DOY, SY_COUNTRY, SY_SYSXID from T_SYNALL where SY_ID = ?"_s, {id});
    QCOMPARE(row.rows.at(0).at(0).toInt(), 3);
    QCOMPARE(row.rows.at(0).at(1).toInt(), 102);
    QCOMPARE(row.rows.at(0).at(2).toInt(), LspDemoNotary);
}

void TestOneLspF::deletion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cases");
    QTest::addColumn<int>("economic");
    QTest::addColumn<bool>("caseLink");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("notary on no action") << LspNotary << 0 << 0 << false << QString();
    QTest::newRow("notary on two economic moves")
        << LspNotary << 0 << 2 << false
        << u"Μη αποδεκτή απόπειρα διαγραφής!\rΟ Συμβολαιογράφος συνδέεται με <b>2</b>  καταγεγραμμένες ενέργειες"_s;
    QTest::newRow("external lawyer on one case and five actions")
        << LspExternalLawyer << 1 << 5 << false
        << u"Μη αποδεκτή απόπειρα διαγραφής!\rΟ Εξωτ.Δικηγόρος συνδέεται με <b>1</b> καταγεγραμμένες ενέργειες"_s;
    QTest::newRow("contact linked to a case") << LspContact << 0 << 0 << true
                                              << u"Μη αποδεκτή απόπειρα διαγραφής!\rΥπάρχουν αναφορές σε Υποθέσεις!"_s;
}

void TestOneLspF::deletion()
{
    QFETCH(int, kind);
    QFETCH(int, cases);
    QFETCH(int, economic);
    QFETCH(bool, caseLink);
    QFETCH(QString, refusal);
    const int id = addPerson(kind, u"Διαγραφόπουλος"_s);
    const QString column = kind == LspNotary ? u"EN_SYMB"_s : u"EN_EDIK"_s;
    const int caseId = ++m_nextCase;
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_EDIK) values (?, ?)"_s,
                     {caseId, kind == LspExternalLawyer && cases > 0 ? id : 0});
    for (int n = 0; n < economic; ++n)
        m_office.execute(u"insert into T_ECONOM (EN_ID, EN_YPOTH, %1) values (?, ?, ?)"_s.arg(column),
                         {caseId * 10 + n, caseId, id});
    if (caseLink)
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) values (?, ?, ?, 1024)"_s,
                         {caseId, caseId, id});
    QPointer<TOneLspF> card = openCard(id);
    QVERIFY(card);
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    const int left = cell(u"select count(*) from T_SYNALL where SY_ID = ?"_s, {id}).toInt();
    if (refusal.isEmpty()) {
        QCOMPARE(messageTexts().size(), 1);
        QCOMPARE(left, 0);
        QTRY_VERIFY(card.isNull());
        return;
    }
    QCOMPARE(messageTexts().size(), 2);
    QCOMPARE(messageTexts().at(1), refusal);
    QCOMPARE(left, 1);
    QVERIFY(card);
}

void TestOneLspF::secondNewPersonOpensNoCard()
{
    TOneLspF *card = newCard(LspNotary, true);
    QVERIFY(card);
    QVERIFY(m_messages->last().text.startsWith(u"<b>Δημιουργία Νέας Εγγραφής Συμβολαιογράφου:</b>"_s));
    QCOMPARE(m_messages->last().buttons, (QStringList{u"^&Ιδιώτης"_s, u"&Νομικό Πρόσωπο"_s, u"Άκυρο"_s}));
    m_messages->queueAnswer(2);
    Vell_NewOtherPerson(LspBailiff);
    TOxalArrayOfForm open;
    QCOMPARE(Get_OpenWindowsByKind(TOneLspF::WindowKind, open), 1);
    QCOMPARE(open.at(0), card);
    QVERIFY(card->IPage->isVisibleTo(card->PG) || card->PG->isTabVisible(TVellPersonF::PageNatural));
}

QTEST_MAIN(TestOneLspF)
#include "tst_OneLspF.moc"
