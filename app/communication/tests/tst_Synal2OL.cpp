// The export of persons as contacts into the item store, on the offscreen
// platform against a real server of the test office: the mapping grammar,
// the values of the mapping functions, the identity properties, the mapping
// files of both kinds of opening, the Latin option, the destination folder,
// the removal of earlier exports and the customers list's action. Every
// written card is read back by python3-vobject.

#include "CommunicationTestSupport.h"

#include <Oxal_KbmClientQuery.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OutLookTools.h>
#include <OxalGauge.h>
#include <Oxal_Contact.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_IniFiles.h>
#include <Oxal_ItemStore.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_OL_SelFolder.h>
#include <Tavrion_WindowDriver.h>
#include <Vell_AllCust.h>
#include <Vell_ContactMapping.h>
#include <Vell_Lookups.h>
#include <Vell_Registry.h>
#include <Vell_SetupCommunication.h>
#include <Vell_Synal2OL.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QListWidget>
#include <QPushButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// IDs of the set and its three members, written by initTestCase. The person IDs come back on the
// exported cards, which is how a card is matched to its person.
constexpr int SynSetID = 8741;
constexpr int SynNatural = 960001;
constexpr int SynCompany = 960002;
constexpr int SynOpponent = 960003;
// With the escapes resolved the path has two backslashes, the store's name, one backslash and the
// folder's name. Both names must agree with the store and folder that initTestCase creates.
const QString SynOfficeFolder = u"\\\\Αρχείο Γραφείου\\Πελάτες Γραφείου"_s;

// Each card of the folder as python3-vobject reads it: property name (lower
// case) to its first value as text, N as "family;given;additional".
const char *SynReadCards = R"(
import json, sys, glob, vobject
cards = []
for name in sorted(glob.glob(sys.argv[1] + '/*.vcf')):
    card = vobject.readOne(open(name, encoding='utf-8').read())
    values = {}
    for key, lines in card.contents.items():
        v = lines[0].value
        if key == 'n':
            v = ';'.join([v.family, v.given, v.additional])
        elif isinstance(v, list):
            v = ','.join(v)
        values[key] = str(v)
    cards.append(values)
print(json.dumps(cards))
)";

using TSynCard = QHash<QString, QString>;

// Runs the script with the folder as its only argument and turns the JSON it prints into one hash
// for each card, in the order of the file names. A script that fails or takes over 60 seconds also
// gives an empty list; the warning with its error text tells this from a folder without cards.
QList<TSynCard> synCards(const QString &folder)
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromUtf8(SynReadCards), folder});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    QList<TSynCard> cards;
    for (const QJsonValue &value : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        TSynCard card;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            card.insert(it.key(), it.value().toString());
        cards << card;
    }
    return cards;
}

// The cards of a folder by the person they were made for.
QHash<int, TSynCard> synCardsByPerson(const QString &folder)
{
    // A card without the person's number would be filed under 0, and of two cards for one person
    // only the later would remain. A size of 3 therefore means three cards with different numbers.
    QHash<int, TSynCard> byPerson;
    for (const TSynCard &card : synCards(folder))
        byPerson.insert(card.value(u"x-tavrion-organizationalidnumber"_s).toInt(), card);
    return byPerson;
}

// Null when no export window is open, or when the window found is of another class.
TSYNTOF *synOpenWindow()
{
    return qobject_cast<TSYNTOF *>(Find_WindowForm(TSYNTOF::WindowKind, 0));
}

} // namespace

// Most tests put a mapping text into the window, connect and export the three persons of one set.
// The cards are then read from disk by a separate program, so the result is not judged by the code
// that wrote it. The rest work on the mapping parser or on the window's own tools. The office, the
// desk and the item store are shared, while mapping files, written cards and the chosen
// destination are reset around each test.
class TestSynal2OL : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void mappingGrammar_data();
    void mappingGrammar();
    void storedListsParse();
    void demoOfficeFile();
    void namesFollowThePersonKind();
    void formattedNameLeavesTheMiddleNameOut();
    void functionValues_data();
    void functionValues();
    void identityWhateverTheMapping();
    void unreadableValueIsLogged();
    void unknownKeyWritesNothing();
    void mappingFiles_data();
    void mappingFiles();
    void saveMapping_data();
    void saveMapping();
    void advancedTools_data();
    void advancedTools();
    void latinCapitals();
    void destinationFolder_data();
    void destinationFolder();
    void pickerChoosesTheFolder();
    void stopQuestion_data();
    void stopQuestion();
    void storeFailureEndsTheExport();
    void openingWhileRunningKeepsThePersons();
    void openLoadsAChosenFile();
    void refusedExports_data();
    void refusedExports();
    void removalKeepsOtherCards();
    void customersListOpensTheWindow();
    void closingRefusedWhileRunning();

private:
    // Opens the window over the test set with the mapping text, connects
    // and exports; the window stays open.
    TSYNTOF *exportWith(const QStringList &mapping, bool latin = false);
    QString defaultContacts() const;
    QString officeContacts() const;
    void writeFile(const QString &fileName, const QStringList &lines) const;
    void setDestination(const QString &path) const;
    void clearFolders() const;

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // The root of the item store, inside the desk's own folder. It is written to the settings
    // file, so the window and the test's own store objects work on the same folders.
    QString m_root;
};

void TestSynal2OL::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupCommunication(*m_desk->info.Registry);
    // A reference, so that the paths set here are the ones the windows use. Both end with a slash
    // because file names are appended to them directly.
    TFiles_Info &files = *m_desk->info.FilesInfo;
    files.Appl_Path = m_desk->dir.filePath(u"Appl/"_s);
    files.Report_path = files.Appl_Path + u"Reports/"_s;
    QVERIFY(QDir().mkpath(files.Report_path));
    m_root = m_desk->dir.filePath(u"Outlook"_s);
    // The root has to be in the settings before a window connects, since the connection takes it
    // from there.
    TOxalIniFile(files.Local_IniFName).WriteString(TOutlookConnect::SettingsSection, TOutlookConnect::RootKey, m_root);
    TOxalItemStore store(m_root);
    store.CreateStore(u"Αρχείο Γραφείου"_s).CreateFolder(u"Πελάτες Γραφείου"_s, TOxalItemKind::Contact);
    const QString person = u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, "
                           "SY_POST_ON, SY_TAYT, SY_EMAIL, SY_HNAME) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // The three persons differ where the mapping decides: SY_ISFP is a plus for the natural
    // persons and a minus for the company, and SY_KIND is 2 for the opponent. QVariant() binds
    // null, so SY_HNAME is null for all three and SY_EMAIL for the opponent, which functionValues
    // relies on.
    m_office.execute(person, {SynNatural, 1, u"+"_s, u"Παπαδόπουλος"_s, u"Γεώργιος"_s, u"Ιωάννης"_s, u"Μαρία"_s,
                              u"+"_s, u"ΑΚ123456"_s, u"g@example.gr"_s, QVariant()});
    m_office.execute(person, {SynCompany, 1, u"-"_s, u"Άλφα Δικηγορική Εταιρεία"_s, u"Ξένη"_s, QString(), QString(),
                              u"-"_s, QVariant(), u"info@alfa.gr"_s, QVariant()});
    m_office.execute(person, {SynOpponent, 2, u"+"_s, u"Νικολάου"_s, u"Ελένη"_s, QVariant(), QVariant(), QString(),
                              u"ΑΒ000111"_s, QVariant(), QVariant()});
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Εξαγωγή', 2, ?, ?, 0, 3, 3)"_s,
                     {SynSetID, User_Info->User_id, User_Info->User_id});
    // One member set aside: every row of the set is exported whatever its attribute.
    for (const auto &[member, attr] : {std::pair{SynNatural, 1}, {SynCompany, 1}, {SynOpponent, 0}})
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, 2, ?)"_s,
                         {SynSetID, member, attr});
}

void TestSynal2OL::cleanupTestCase()
{
    m_desk.reset();
}

void TestSynal2OL::init()
{
    // Each test starts with a fresh recorder, empty contact folders and no chosen destination. The
    // last matters because closing the window writes its folder to the settings, and the next
    // export would otherwise go there.
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    clearFolders();
    setDestination(QString());
}

void TestSynal2OL::cleanup()
{
    Test_DiscardWindowOfKind(TSYNTOF::WindowKind);
    Test_DiscardWindowOfKind(TVell_AllCustF::WindowKind);
    m_messages.reset();
    const TFiles_Info &files = *m_desk->info.FilesInfo;
    // The mapping files of both kinds of opening are removed wherever a test may have put them.
    // One left behind would take the place of the built-in list in the next window.
    for (const QString &name : {files.Appl_Path + u"VellCommon_Syn_2_Ol.txt"_s,
                                files.Report_path + u"VellCommon_Syn_2_Ol.txt"_s,
                                files.Private_Path + u"VellAUser_2_OL.txt"_s,
                                files.Private_Path + u"VellAUser_Syn_2_OL.txt"_s})
        QFile::remove(name);
}

QString TestSynal2OL::defaultContacts() const
{
    return TOxalItemStore(m_root).DefaultFolder(10)->Directory();
}

// The folder must exist, since the result of FindFolder is used without a check. The test that
// removes the folder therefore asks for its path beforehand and creates it again afterwards.
QString TestSynal2OL::officeContacts() const
{
    return TOxalItemStore(m_root).FindFolder(SynOfficeFolder)->Directory();
}

// Lines are joined with a carriage return and line feed, though the tests compare the window's
// text with plain line feeds, so the loading of such files is covered too. The file is closed when
// the function ends. A failed open ends only this helper, but it marks the test as failed.
void TestSynal2OL::writeFile(const QString &fileName, const QStringList &lines) const
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join(u"\r\n"_s).toUtf8());
}

// Writes the setting from which the window takes its destination. destinationFolder reads the same
// section and key back after the window has closed.
void TestSynal2OL::setDestination(const QString &path) const
{
    TOxalIniFile(m_desk->info.FilesInfo->Local_IniFName)
        .WriteString(u"EXPORT_PERSONS_TO_OUTLOOK"_s, u"Contacts_OL_DestFolder"_s, path);
}

void TestSynal2OL::clearFolders() const
{
    // Only the cards go; the folders stay, as the exports need them.
    for (const QString &folder : {defaultContacts(), officeContacts()})
        for (const QString &name : QDir(folder).entryList({u"*.vcf"_s}, QDir::Files))
            QFile::remove(folder + u'/' + name);
}

// The mapping text replaces whatever the window loaded, so the result does not depend on mapping
// files. Connecting comes before sending, because the send action is disabled until then and
// triggering a disabled action does nothing. The result is null only when no window opened;
// whether the export succeeded is for the caller to check.
TSYNTOF *TestSynal2OL::exportWith(const QStringList &mapping, bool latin)
{
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    if (!window)
        return nullptr;
    window->Memo1->setPlainText(mapping.join(u'\n'));
    window->LatinikaOn->setChecked(latin);
    window->ConnectToL->trigger();
    window->SendSynToOL->trigger();
    return window;
}

void TestSynal2OL::mappingGrammar_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<TMoveRec>>("mappings");
    // In the expected records the flag is true when the line names a single property. The first
    // line names two, so it is false with both filled; the second names one, so it is true and the
    // second property is empty. Spaces around the parts are cut and everything is in capitals.
    QTest::newRow("one and two properties, trimmed and upper-cased")
        << QStringList({u" sy_lname , LastName , CompanyName "_s, u"SY_EMAIL,Email1Address"_s})
        << QList<TMoveRec>{{false, u"LASTNAME"_s, u"COMPANYNAME"_s, u"SY_LNAME"_s},
                           {true, u"EMAIL1ADDRESS"_s, QString(), u"SY_EMAIL"_s}};
    QTest::newRow("rem in small letters is a comment, no comma is ignored")
        << QStringList({u"rem SY_LNAME,LastName"_s, u"SY_FNAME"_s, u""_s, u"SY_FNAME,FirstName"_s})
        << QList<TMoveRec>{{true, u"FIRSTNAME"_s, QString(), u"SY_FNAME"_s}};
    // Only the first two commas divide the line. What follows the second belongs to the second
    // property, comma included, so this still counts as a mapping with two properties.
    QTest::newRow("a third comma stays in the second property")
        << QStringList({u"SY_TEL1,HomeTelephoneNumber,Business,X"_s})
        << QList<TMoveRec>{{false, u"HOMETELEPHONENUMBER"_s, u"BUSINESS,X"_s, u"SY_TEL1"_s}};
    // After the first comma come 254 times A, then B and C, 256 characters in all. The cut at 255
    // keeps the B and drops the C.
    QTest::newRow("the rest counts up to 255 characters")
        << QStringList({u"SY_TEL1,"_s + QString(254, u'A') + u"BC"_s})
        << QList<TMoveRec>{{true, QString(254, u'A') + u"B"_s, QString(), u"SY_TEL1"_s}};
    // The lines name User0 to User101. The first 101 mappings, User0 to User100, are kept and the
    // last line is dropped without an error.
    QStringList many;
    for (int i = 0; i < 102; ++i)
        many << u"SY_LNAME,User%1"_s.arg(i);
    QList<TMoveRec> first101;
    for (int i = 0; i < 101; ++i)
        first101 << TMoveRec{true, u"USER%1"_s.arg(i), QString(), u"SY_LNAME"_s};
    QTest::newRow("the 102nd mapping is ignored") << many << first101;
}

void TestSynal2OL::mappingGrammar()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<TMoveRec>, mappings);
    QCOMPARE(Vell_ParseContactMapping(lines), mappings);
}

void TestSynal2OL::storedListsParse()
{
    const QStringList builtIn = Vell_BuiltInContactMapping();
    const QStringList initial = Vell_InitialContactMapping();
    // The sizes count parsed mappings, not lines, so the explanation lines at the head do not
    // enter into them. The built-in list and the initial list are two different ones, with 18 and
    // 22 mappings.
    QCOMPARE(Vell_ParseContactMapping(builtIn).size(), 18);
    QCOMPARE(Vell_ParseContactMapping(initial).size(), 22);
    QCOMPARE(Vell_ParseContactMapping(builtIn).first(),
             (TMoveRec{false, u"LASTNAME"_s, u"COMPANYNAME"_s, u"SY_LNAME"_s}));
    QCOMPARE(initial.last(), u"SY_PARAT,Body"_s);
    // Ten explanation lines open both lists, one of them without "REM".
    for (const QStringList &list : {builtIn, initial}) {
        const QStringList head = list.mid(0, 10);
        QCOMPARE(std::count_if(head.begin(), head.end(), [](const QString &l) { return !l.startsWith(u"REM"_s); }),
                 1);
    }
}

void TestSynal2OL::demoOfficeFile()
{
    // The file is found through TAVRION_SOURCE_DIR, so the test needs that variable to point at
    // the source folder.
    QFile demo(qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/VellCommon_Syn_2_Ol.txt"_s);
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QList<TMoveRec> mappings = Vell_ParseContactMapping(QString::fromUtf8(demo.readAll()).split(u'\n'));
    const QList<TMoveRec> body{{true, u"BODY"_s, QString(), u"SY_PARAT"_s}};
    // The office's file must hold the built-in mappings in the same order and one more at the end,
    // 19 in all. A change to the built-in list therefore has to be made in that file as well.
    QCOMPARE(mappings, Vell_ParseContactMapping(Vell_BuiltInContactMapping()) + body);
}

void TestSynal2OL::namesFollowThePersonKind()
{
    // A line with two properties uses the first for a natural person and the second for a company.
    // NONE as the second leaves the company's first name out.
    TSYNTOF *window = exportWith({u"SY_LNAME,LASTNAME,COMPANYNAME"_s, u"SY_FNAME,FIRSTNAME,NONE"_s});
    QVERIFY(window);
    QCOMPARE(window->Gauge->Caption(), u"Επαφές που εξήχθησαν: 3"_s);
    const QHash<int, TSynCard> cards = synCardsByPerson(defaultContacts());
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards[SynNatural].value(u"n"_s), u"Παπαδόπουλος;Γεώργιος;"_s);
    // The natural person has no organisation. The company, in turn, has an empty N, though a first
    // name is stored for it, and is shown under its company name.
    QVERIFY(!cards[SynNatural].contains(u"org"_s));
    QCOMPARE(cards[SynCompany].value(u"org"_s), u"Άλφα Δικηγορική Εταιρεία"_s);
    QCOMPARE(cards[SynCompany].value(u"n"_s), u";;"_s);
    QCOMPARE(cards[SynCompany].value(u"fn"_s), u"Άλφα Δικηγορική Εταιρεία"_s);
}

// The father's name the mapping puts in brackets as the middle name stays in
// N; the name a reader shows is the first name and the surname.
void TestSynal2OL::formattedNameLeavesTheMiddleNameOut()
{
    QVERIFY(exportWith({u"SY_LNAME,LASTNAME,COMPANYNAME"_s, u"SY_FNAME,FIRSTNAME,NONE"_s,
                        u"IC_INTO_PARENTHESIS(SY_PNAME),MIDDLENAME"_s}));
    const TSynCard card = synCardsByPerson(defaultContacts())[SynNatural];
    QCOMPARE(card.value(u"fn"_s), u"Γεώργιος Παπαδόπουλος"_s);
    QCOMPARE(card.value(u"n"_s), u"Παπαδόπουλος;Γεώργιος;(Ιωάννης)"_s);
}

void TestSynal2OL::functionValues_data()
{
    QTest::addColumn<QString>("mapping");
    // Natural person, company, opponent; "-" for an empty value written.
    QTest::addColumn<QStringList>("values");
    // The minus default marks a property that is not on the card at all. The double minus in this
    // row is a value the function itself wrote.
    QTest::newRow("IC_NAIOXI") << u"IC_NAIOXI(SY_POST_ON),User1"_s << QStringList{u"Ναί"_s, u"Όχι"_s, u"--"_s};
    QTest::newRow("IC_FIRST_LETTER") << u"IC_FIRST_LETTER(SY_PNAME),User1"_s << QStringList{u"Ι."_s, u"-"_s, u"-"_s};
    QTest::newRow("IC_INTO_PARENTHESIS")
        << u"IC_INTO_PARENTHESIS( SY_MNAME ),User1"_s << QStringList{u"(Μαρία)"_s, u"-"_s, u"-"_s};
    QTest::newRow("GET_VC_DESCR, nothing chosen") << u"GET_VC_DESCR(SY_EPAGID),User1"_s
                                                  << QStringList{u"-"_s, u"-"_s, u"-"_s};
    QTest::newRow("GET_DOYNAME, nothing chosen") << u"GET_DOYNAME(SY_DOY),User1"_s
                                                 << QStringList{u"-"_s, u"-"_s, u"-"_s};
    QTest::newRow("NONE") << u"NONE,User1"_s << QStringList{u"NONE"_s, u"NONE"_s, u"NONE"_s};
    // The opponent's e-mail is null, so the surname written to the same property beforehand stays.
    // This is the one row that shows a null source next to two filled ones.
    QTest::newRow("plain column") << u"SY_EMAIL,User1"_s << QStringList{u"g@example.gr"_s, u"info@alfa.gr"_s, u"Νικολάου"_s};
}

void TestSynal2OL::functionValues()
{
    QFETCH(QString, mapping);
    QFETCH(QStringList, values);
    // The surname goes first into both properties: an empty value replaces
    // it, a null one leaves it.
    QVERIFY(exportWith({u"SY_LNAME,User1"_s, mapping, u"SY_LNAME,User2"_s, u"SY_HNAME,User2"_s}));
    const QHash<int, TSynCard> cards = synCardsByPerson(defaultContacts());
    const int persons[] = {SynNatural, SynCompany, SynOpponent};
    for (int i = 0; i < 3; ++i) {
        const TSynCard &card = cards[persons[i]];
        // An empty value written over the surname leaves no User1 on the card, so the lookup falls
        // back to the minus the data expects. User2 must still be filled, which shows that the
        // null value was skipped.
        QCOMPARE(card.value(u"x-tavrion-user1"_s, u"-"_s), values[i]);
        QVERIFY(!card.value(u"x-tavrion-user2"_s).isEmpty());
    }
    QVERIFY(synOpenWindow()->Memo2->toPlainText().isEmpty());
}

void TestSynal2OL::identityWhateverTheMapping()
{
    // The first mapping sends the e-mail to the categories. The cards must show the description of
    // the person's kind there all the same, so what the window sets itself wins over the mapping.
    QVERIFY(exportWith({u"SY_EMAIL,CATEGORIES"_s, u"SY_LNAME,LASTNAME,COMPANYNAME"_s}));
    const QHash<int, TSynCard> cards = synCardsByPerson(defaultContacts());
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards[SynNatural].value(u"categories"_s), Vell_Get_SynallKindDescr(1, 10));
    QCOMPARE(cards[SynCompany].value(u"categories"_s), Vell_Get_SynallKindDescr(1, 10));
    QCOMPARE(cards[SynOpponent].value(u"categories"_s), Vell_Get_SynallKindDescr(2, 10));
    // Guards the comparison above: two empty descriptions would be equal too.
    QVERIFY(!Vell_Get_SynallKindDescr(2, 10).isEmpty());
    QCOMPARE(cards[SynNatural].value(u"x-tavrion-governmentidnumber"_s), u"ΑΚ123456"_s);
    QCOMPARE(cards[SynOpponent].value(u"x-tavrion-governmentidnumber"_s), u"ΑΒ000111"_s);
    QCOMPARE(cards[SynNatural].value(u"x-tavrion-selectedmailingaddress"_s), u"3"_s);
    QCOMPARE(cards[SynNatural].value(u"x-tavrion-email1addresstype"_s), u"SMTP"_s);
    // The marker is put on the card without any mapping naming it, like the mailing address choice
    // and the address type above.
    QCOMPARE(cards[SynNatural].value(u"x-billing-information"_s), TSYNTOF::Marker);
}

void TestSynal2OL::unreadableValueIsLogged()
{
    TSYNTOF *window = exportWith({u"SY_NOSUCH,User1"_s, u"GET_VC_DESCR(SY_NOTHERE),User2"_s, u"SY_LNAME,LastName"_s});
    QVERIFY(window);
    QCOMPARE(synCardsByPerson(defaultContacts()).size(), 3);
    QCOMPARE(synCardsByPerson(defaultContacts())[SynOpponent].value(u"n"_s), u"Νικολάου;;"_s);
    // Two unreadable sources for each of three persons give six lines, and the first two show that
    // the log follows the order of the mapping. The errors stop neither the person nor the export,
    // as the surname mapped last still arrives.
    const QStringList lines = window->Memo2->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.first(), u"Σφάλμα κατά την Λήψη τιμής από SY_NOSUCH"_s);
    QCOMPARE(lines.at(1), u"Σφάλμα κατά την Λήψη τιμής από GET_VC_DESCR(SY_NOTHERE)"_s);
    // The log page comes forward by itself once something was logged, though the advanced tools
    // were not switched on.
    QVERIFY(window->PageControl1->isVisible());
    QCOMPARE(window->PageControl1->currentWidget(), window->Memo2);
}

void TestSynal2OL::unknownKeyWritesNothing()
{
    // An unknown property is treated differently from an unreadable source: nothing is written,
    // nothing is logged and the page with the log stays hidden.
    TSYNTOF *window = exportWith({u"SY_LNAME,NOSUCHKEY"_s, u"SY_FNAME,NONE"_s});
    QVERIFY(window);
    const QHash<int, TSynCard> cards = synCardsByPerson(defaultContacts());
    QCOMPARE(cards[SynNatural].value(u"n"_s), u";;"_s);
    QVERIFY(!cards[SynNatural].contains(u"x-tavrion-nosuchkey"_s));
    QVERIFY(window->Memo2->toPlainText().isEmpty());
    QVERIFY(!window->PageControl1->isVisible());
}

void TestSynal2OL::mappingFiles_data()
{
    QTest::addColumn<bool>("bySet");
    QTest::addColumn<bool>("officeFile");
    QTest::addColumn<bool>("userFile");
    QTest::addColumn<QString>("expected");
    // Two kinds of opening with four combinations of files each, eight rows. Without a file the
    // built-in list is shown, and the user's file wins over the office's.
    for (const bool bySet : {true, false}) {
        const char *opening = bySet ? "set" : "query";
        QTest::addRow("%s: neither", opening) << bySet << false << false << Vell_BuiltInContactMapping().join(u'\n');
        QTest::addRow("%s: the office's", opening) << bySet << true << false << u"SY_LNAME,User1"_s;
        QTest::addRow("%s: the user's", opening) << bySet << false << true << u"SY_LNAME,User2"_s;
        QTest::addRow("%s: the user's wins", opening) << bySet << true << true << u"SY_LNAME,User2"_s;
    }
}

void TestSynal2OL::mappingFiles()
{
    QFETCH(bool, bySet);
    QFETCH(bool, officeFile);
    QFETCH(bool, userFile);
    QFETCH(QString, expected);
    const TFiles_Info &files = *m_desk->info.FilesInfo;
    // The other opening's files are there too and must not be read.
    writeFile((bySet ? files.Report_path : files.Appl_Path) + u"VellCommon_Syn_2_Ol.txt"_s, {u"WRONG,User3"_s});
    writeFile(files.Private_Path + (bySet ? u"VellAUser_Syn_2_OL.txt"_s : u"VellAUser_2_OL.txt"_s),
              {u"WRONG,User4"_s});
    if (officeFile)
        writeFile((bySet ? files.Appl_Path : files.Report_path) + u"VellCommon_Syn_2_Ol.txt"_s, {u"SY_LNAME,User1"_s});
    if (userFile)
        writeFile(files.Private_Path + (bySet ? u"VellAUser_2_OL.txt"_s : u"VellAUser_Syn_2_OL.txt"_s),
                  {u"SY_LNAME,User2"_s});
    // The window keeps a pointer to this data set and does not copy it, as the comparison of Q1
    // shows. The window is therefore discarded at the end of the test, before the data set goes
    // out of scope.
    TOxalDataSet persons;
    if (bySet)
        Vell_ShowPersonsToOutlook(QString(), SynSetID);
    else
        Vell_ShowPersonsToOutlookQ(QString(), &persons);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    QCOMPARE(window->Memo1->toPlainText(), expected);
    QCOMPARE(window->Caption().trimmed(), u"Εξαγωγή Ατομικών Στοιχείων στο MsOutlook"_s);
    if (!bySet)
        QCOMPARE(window->Q1, &persons);
    Test_DiscardWindowOfKind(TSYNTOF::WindowKind);
}

void TestSynal2OL::saveMapping_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("written"); // under the private folder, "" for none
    // The path climbs out of the private folder, so it holds only while that folder lies beside
    // Appl under the desk's folder.
    QTest::newRow("1: the office's file") << 1 << u"../Appl/VellCommon_Syn_2_Ol.txt"_s;
    QTest::newRow("2: the user's file") << 2 << u"VellAUser_2_OL.txt"_s;
    QTest::newRow("3: a chosen file") << 3 << u"chosen.Co_OL"_s;
    QTest::newRow("cancel") << 4 << QString();
}

void TestSynal2OL::saveMapping()
{
    QFETCH(int, answer);
    QFETCH(QString, written);
    const QString privateFolder = m_desk->info.FilesInfo->Private_Path;
    // Stands in for the file dialog: it sets the file name and returns whether the dialog was
    // accepted. A filter other than the expected one counts as cancelled, and then the chosen file
    // is missing below. The previous runner is put back right after the action, as this one refers
    // to a local variable.
    const auto previous = Oxal_SetFileDialogRunner([&privateFolder](TOxalFileDialog &dialog, QWidget *) {
        dialog.FileName = privateFolder + u"chosen.Co_OL"_s;
        return dialog.Filter == u"Αντιστοιχίες Contacts OutLook (*.Co_OL)|*.Co_OL|Όλα τα Αρχεία|*.*"_s;
    });
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    window->AdvanceOn->setChecked(true);
    window->Memo1->setPlainText(u"SY_LNAME,User1"_s);
    m_messages->queueAnswer(answer);
    window->SaveL->trigger();
    Oxal_SetFileDialogRunner(previous);
    // The answer is the position of a button, so 1 to 3 are the three places to save and 4 is
    // cancel.
    QCOMPARE(m_messages->last().buttons, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"Ά&κυρο"_s}));
    if (written.isEmpty())
        return;
    // The three answers that save share this check, and the file is removed at once. The chosen
    // one is not among the files that cleanup knows.
    QFile file(privateFolder + written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()).trimmed(), u"SY_LNAME,User1"_s);
    file.remove();
}

void TestSynal2OL::advancedTools_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("yes restores the initial list") << 1 << true;
    QTest::newRow("cancel keeps the text") << 2 << false;
}

void TestSynal2OL::advancedTools()
{
    QFETCH(int, answer);
    QFETCH(bool, restored);
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    // Until the advanced tools are switched on the mapping can be read but not changed, and the
    // actions that load, save or restore it are not all on show.
    QVERIFY(window->Memo1->isReadOnly());
    QVERIFY(!window->PageControl1->isVisible() && !window->ToDefaultL->isVisible());
    window->AdvanceOn->setChecked(true);
    QVERIFY(!window->Memo1->isReadOnly());
    QVERIFY(window->PageControl1->isVisible() && window->OpenL->isVisible() && window->SaveL->isVisible());
    window->Memo1->setPlainText(u"SY_LNAME,User1"_s);
    m_messages->queueAnswer(answer);
    window->ToDefaultL->trigger();
    // Restoring brings the initial list of 22 mappings, not the built-in one of 18 that a window
    // without mapping files starts with.
    QCOMPARE(window->Memo1->toPlainText(),
             restored ? Vell_InitialContactMapping().join(u'\n') : u"SY_LNAME,User1"_s);
}

void TestSynal2OL::latinCapitals()
{
    QVERIFY(exportWith({u"SY_LNAME,LASTNAME,COMPANYNAME"_s}, true));
    const QHash<int, TSynCard> cards = synCardsByPerson(defaultContacts());
    // The accent is dropped and the two letters of the Greek diphthong are replaced one by one,
    // which gives OY. In the identity number the Greek capitals turn into Latin letters that look
    // the same while the digits stay.
    QCOMPARE(cards[SynNatural].value(u"n"_s), u"PAPADOPOYLOS;;"_s);
    QCOMPARE(cards[SynNatural].value(u"x-tavrion-governmentidnumber"_s), u"AK123456"_s);
    // Checks each character of the company's name and of the opponent's category instead of a
    // fixed spelling. Spaces and digits pass, as they are below 128 and not lower case.
    for (const QChar c : cards[SynCompany].value(u"org"_s) + cards[SynOpponent].value(u"categories"_s))
        QVERIFY2(c.unicode() < 128 && !c.isLower(), qPrintable(cards[SynCompany].value(u"org"_s)));
}

void TestSynal2OL::destinationFolder_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("inDefault");
    QTest::addColumn<int>("inOffice");
    QTest::newRow("default contacts folder") << QString() << 3 << 0;
    QTest::newRow("the office's folder") << SynOfficeFolder << 0 << 3;
}

void TestSynal2OL::destinationFolder()
{
    QFETCH(QString, destination);
    QFETCH(int, inDefault);
    QFETCH(int, inOffice);
    setDestination(destination);
    TSYNTOF *window = exportWith({u"SY_LNAME,LASTNAME,COMPANYNAME"_s});
    QVERIFY(window);
    // The two counts together show that the contacts were moved and not copied: with the office's
    // folder chosen none stays in the default one.
    QCOMPARE(synCards(defaultContacts()).size(), inDefault);
    QCOMPARE(synCards(officeContacts()).size(), inOffice);
    // With no destination set the window shows the full path of the default folder, and it is this
    // path, not an empty one, that closing writes to the settings.
    const QString shown = destination.isEmpty() ? u"\\\\Προσωπικοί Φάκελοι\\Επαφές"_s : destination;
    QVERIFY(window->ContactsHTM->HTMLText().join(QString()).contains(u"Θέση Επαφών: <b>"_s + shown + u"</b>"_s));
    // The progress must be back at 0 after the export, since a window whose gauge is above 0
    // refuses to close.
    QCOMPARE(window->Gauge->Progress(), 0);
    QVERIFY(window->SendSynToOL->isVisible());
    QVERIFY(!window->BreakL->isVisible());
    // Closing keeps the chosen folder for the next opening.
    Test_CloseWindowOfKind(TSYNTOF::WindowKind);
    // The question mark as the default would show up if the key were missing, so a missing entry
    // is told from a stored one.
    QCOMPARE(TOxalIniFile(m_desk->info.FilesInfo->Local_IniFName)
                 .ReadString(u"EXPORT_PERSONS_TO_OUTLOOK"_s, u"Contacts_OL_DestFolder"_s, u"?"_s),
             shown);
}

void TestSynal2OL::pickerChoosesTheFolder()
{
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    window->Memo1->setPlainText(u"SY_LNAME,LASTNAME,COMPANYNAME"_s);
    QString caption;
    // The answer to the picker is set up before the click, because the click does not return until
    // the picker is closed. It opens the office's store, takes the first folder in it and presses
    // the select button.
    TTestWindowDriver::answer<TOxalSelOLFolderF>(OxalKind_SelOLFolder, [&caption](TOxalSelOLFolderF *picker) {
        caption = picker->Caption();
        picker->FileLB->setCurrentItem(picker->FileLB->findItems(u"Αρχείο Γραφείου"_s, Qt::MatchExactly).value(0));
        picker->OpenStore();
        picker->FolderLB->setCurrentRow(0);
        QTest::mouseClick(picker->SelectB, Qt::LeftButton);
        return false;
    });
    QTest::mouseClick(window->DoDefContactsL, Qt::LeftButton);
    QVERIFY(caption.contains(u"Επιλογή Θέσης Εξαγωγής Ατομικών Στοιχείων Συναλλασομένων (Επαφές/Contacts)"_s));
    QCOMPARE(window->ContactsFolderPath, SynOfficeFolder);
    // Choosing a folder connects as well: the connect action is off and sending and removing are
    // on, though ConnectToL was never triggered.
    QVERIFY(!window->ConnectToL->isEnabled());
    QVERIFY(window->SendSynToOL->isEnabled() && window->DoDelprevL->isEnabled());
    window->SendSynToOL->trigger();
    QCOMPARE(synCards(officeContacts()).size(), 3);
    QCOMPARE(synCards(defaultContacts()).size(), 0);
}

void TestSynal2OL::stopQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("written");
    QTest::newRow("yes stops after the person at hand") << 1 << 1;
    QTest::newRow("cancel goes on") << 2 << 3;
}

void TestSynal2OL::stopQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, written);
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    window->Memo1->setPlainText(u"SY_LNAME,LASTNAME,COMPANYNAME"_s);
    window->ConnectToL->trigger();
    // Queued before the export starts, because the question comes up while SendSynToOL is still
    // running.
    m_messages->queueAnswer(answer);
    // Set from within the export and checked only after the trigger has returned. If the step with
    // progress 1 never came, it would stay false and the test would fail instead of passing
    // without a question.
    bool stopShown = false;
    // The stop comes at the step after the first person.
    Test_OnceWhen(window, [window] { return window->Gauge->Progress() == 1; }, [window, &stopShown] {
        stopShown = window->BreakL->isVisible();
        window->BreakL->trigger();
    });
    window->SendSynToOL->trigger();
    QVERIFY(stopShown);
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για τη διακοπή της Εξαγωγής στο Outlook;"_s);
    // After yes only the card of the first person is there, so what was already written is kept.
    // After cancel all three follow.
    QCOMPARE(synCards(defaultContacts()).size(), written);
}

void TestSynal2OL::storeFailureEndsTheExport()
{
    setDestination(SynOfficeFolder);
    // The path is taken while the folder exists, since officeContacts could not find it after the
    // removal.
    const QString office = officeContacts();
    // The folder goes away after the first person: moving the second fails.
    const auto restore = qScopeGuard([this] {
        // Makes the folder again for the later tests, also when a check fails early. It does so
        // only in the office's store and only if no folder is left there, so a run in which the
        // folder was never removed changes nothing.
        TOxalItemStore items(m_root);
        for (TOxalItemFolder *store : items.Stores()) {
            if (store->Name() == u"Αρχείο Γραφείου"_s && store->Folders().isEmpty())
                store->CreateFolder(u"Πελάτες Γραφείου"_s, TOxalItemKind::Contact);
        }
    });
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    window->Memo1->setPlainText(u"SY_LNAME,LASTNAME,COMPANYNAME"_s);
    window->ConnectToL->trigger();
    // Runs as soon as the gauge shows the first person done. That person's card goes with the
    // folder, so the one card counted below is the second person's, saved in the default folder
    // before the move failed.
    Test_OnceWhen(window, [window] { return window->Gauge->Progress() == 1; },
                  [office] { QDir(office).removeRecursively(); });
    window->SendSynToOL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"Μεταφορά"_s));
    // The second person's contact stays where it was saved; the third is never made.
    QCOMPARE(synCards(defaultContacts()).size(), 1);
    // After the failure the window must be back in its resting state: gauge at 0, send action on
    // show, stop action hidden. Otherwise it could not be closed, as the last check asks.
    QCOMPARE(window->Gauge->Progress(), 0);
    QVERIFY(window->SendSynToOL->isVisible());
    QVERIFY(!window->BreakL->isVisible());
    QVERIFY(window->CloseWindow());
}

void TestSynal2OL::openingWhileRunningKeepsThePersons()
{
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    window->Memo1->setPlainText(u"SY_LNAME,LASTNAME,COMPANYNAME"_s);
    window->ConnectToL->trigger();
    TOxalDataSet other;
    // The timer fires when the running export lets events through, so the second opening falls
    // into the middle of it. Were the window to take over the other data set, it would keep a
    // pointer to a local variable of this test.
    QTimer::singleShot(0, window, [&other] { Vell_ShowPersonsToOutlookQ(QString(), &other); });
    window->SendSynToOL->trigger();
    // The export keeps its own data set, writes all three cards and leaves the mapping text
    // untouched, though a second opening would normally bring both new persons and a new text.
    QCOMPARE(window->Q1, window->SyQ);
    QCOMPARE(synCards(defaultContacts()).size(), 3);
    QCOMPARE(window->Memo1->toPlainText(), u"SY_LNAME,LASTNAME,COMPANYNAME"_s);
}

void TestSynal2OL::openLoadsAChosenFile()
{
    const QString chosen = m_desk->info.FilesInfo->Private_Path + u"office.Co_OL"_s;
    writeFile(chosen, {u"SY_EMAIL,Email2Address"_s});
    // The runner accepts only a dialog for opening. If the action showed another kind, the text
    // would stay as it was and the comparison below would fail.
    const auto previous = Oxal_SetFileDialogRunner([&chosen](TOxalFileDialog &dialog, QWidget *) {
        dialog.FileName = chosen;
        return dialog.Kind == dkOpen;
    });
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    window->AdvanceOn->setChecked(true);
    window->OpenL->trigger();
    Oxal_SetFileDialogRunner(previous);
    QCOMPARE(window->Memo1->toPlainText(), u"SY_EMAIL,Email2Address"_s);
    QFile::remove(chosen);
}

void TestSynal2OL::refusedExports_data()
{
    QTest::addColumn<bool>("withSet");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("message");
    // An opening by query with a null data set is accepted, and the window shows. The refusal
    // comes only with the later actions, which the test triggers one after the other.
    QTest::newRow("no persons") << false << QString()
                                << u"Δεν έχετε επιλέξει κάποιους Συναλλασσόμενους<br>προκειμένου να τους εξάγετε!..."_s;
    // The store of this path exists but has no such folder, so a stored destination that can no
    // longer be found must not fall back to the default folder; both folders are checked to be
    // empty.
    QTest::newRow("a folder that is gone") << true << u"\\\\Αρχείο Γραφείου\\Παλαιοί"_s
                                           << u"Εσφαλμένη Θέση Εξαγωγής Δεδομένων!"_s;
}

void TestSynal2OL::refusedExports()
{
    QFETCH(bool, withSet);
    QFETCH(QString, destination);
    QFETCH(QString, message);
    setDestination(destination);
    if (withSet)
        Vell_ShowPersonsToOutlook(QString(), SynSetID);
    else
        Vell_ShowPersonsToOutlookQ(u"Μεταφορά Πελατών στο OutLook!"_s, nullptr);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    window->ConnectToL->trigger();
    window->SendSynToOL->trigger();
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(synCards(defaultContacts()).size(), 0);
    QCOMPARE(synCards(officeContacts()).size(), 0);
}

void TestSynal2OL::removalKeepsOtherCards()
{
    setDestination(SynOfficeFolder);
    TSYNTOF *window = exportWith({u"SY_LNAME,LASTNAME,COMPANYNAME"_s});
    QVERIFY(window);
    {
        // A contact saved straight through the store, without the window and so without its
        // marker. The block ends the lives of the store and the contact before the window goes on
        // with the same folder.
        TOxalItemStore store(m_root);
        TOxalContact other(*store.FindFolder(SynOfficeFolder));
        other.SetProperty(u"LastName"_s, u"Άλλος"_s);
        other.Save();
    }
    QCOMPARE(synCards(officeContacts()).size(), 4);
    // In this question cancel is the first button and yes the second, the reverse of the stop
    // question. Answer 1 must leave all four cards and answer 2 removes the three exported ones.
    m_messages->queueAnswer(1);
    window->DoDelprevL->trigger();
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"^&Ναί"_s}));
    QCOMPARE(synCards(officeContacts()).size(), 4);
    m_messages->queueAnswer(2);
    window->DoDelprevL->trigger();
    const QList<TSynCard> left = synCards(officeContacts());
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().value(u"n"_s), u"Άλλος;;"_s);
}

void TestSynal2OL::customersListOpensTheWindow()
{
    // The list is opened on the same set, so its data set has the three persons and is handed to
    // the window by the list's own action.
    Vell_ShowCustListOfSet(SynSetID);
    auto *list = qobject_cast<TVell_AllCustF *>(Find_WindowForm(TVell_AllCustF::WindowKind, 0));
    QVERIFY(list);
    list->SendToOutLookL->trigger();
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
    QVERIFY(window->Q1 && window->Q1->isActive());
    QCOMPARE(window->Q1->recordCount(), 3);
    // The window opens unconnected: connecting is possible and sending is not until that has been
    // done. exportWith keeps to this order.
    QVERIFY(window->ConnectToL->isEnabled());
    QVERIFY(!window->SendSynToOL->isEnabled());
}

void TestSynal2OL::closingRefusedWhileRunning()
{
    Vell_ShowPersonsToOutlook(QString(), SynSetID);
    TSYNTOF *window = synOpenWindow();
    QVERIFY(window);
    QCOMPARE(window->ContactsHTM->HTMLText(), QStringList{u"Θέση Επαφών: <b> Μή ορισθείσα</b>"_s});
    // Stands in for a running export by setting the gauge by hand to 1 of 3. The window goes by
    // the progress, so it refuses to close and stays the same window; back at 0 it closes.
    window->Gauge->SetMaxValue(3);
    window->Gauge->SetProgress(1);
    QVERIFY(!window->CloseWindow());
    QCOMPARE(synOpenWindow(), window);
    window->Gauge->SetProgress(0);
    QVERIFY(window->CloseWindow());
}

QTEST_MAIN(TestSynal2OL)
#include "tst_Synal2OL.moc"
