/*
 * Sets up a working desk in two nested layers: startDesk and endDesk bracket the whole run and
 * hold the office, workstation, globals and main window, while prepareTest and endTest bracket one
 * test and hold its message recorder and geocoder. startDesk points process-wide variables such as
 * Appl_Info at members of this object, so endDesk has to clear them before it goes. Test rows are
 * put into the database by SQL, and the product's own windows then open them by ID.
 */
#pragma once

// The desk the tests of the address map work at: the demo user's workstation
// of a real server's demo office with the product's application information,
// globals form, main window and the persons' setup, the rights the cards and
// the map need, a stand-in geocoder, a recorder of the links opened on the
// desktop and of the messages, and the opponents and address rows a test
// adds. A test class derives from it and calls its steps from its own
// init and cleanup slots.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GeoCode.h>
#include <Oxal_LangLib.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_AnAddrmapF.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneAntiF.h>
#include <Vell_Registry.h>
#include <Vell_SetupPersons.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

// The geocoder's stand-in: what it was asked, and the answer it gives.
class TMapGeoService : public TOxalGeoCodeService
{
public:
    TOxalGeoAnswer Geocode(const QString &address) override
    {
        // The address is only noted; the same answer comes back for each call until the test sets
        // another one.
        asked.append(address);
        return answer;
    }
    QStringList asked;
    TOxalGeoAnswer answer;
};

inline TOxalGeoResult mapResult(const QString &address, double lat, double lng)
{
    TOxalGeoResult result;
    result.FormattedAddress = address;
    // Only the address text and the position vary. The type and the components, number 30 in
    // Αθήνα, are fixed and need not agree with the address passed in.
    result.Types = {QStringLiteral("street_address")};
    result.Location = {lat, lng};
    result.LocationType = QStringLiteral("ROOFTOP");
    result.Components = {{QStringLiteral("30"), QStringLiteral("30"), {QStringLiteral("street_number")}}, {QStringLiteral("Αθήνα"), QStringLiteral("Αθήνα"), {QStringLiteral("locality")}}};
    return result;
}

class TAddrMapTestDesk : public QObject
{
protected:
    // From the test's initTestCase, init, cleanup and cleanupTestCase.
    void startDesk();
    // Needs a completed startDesk, since it loads into m_globals from m_station.
    void prepareTest();
    void endTest();
    void endDesk();

    int addPerson(const QString &lastName, const QString &street, const QString &city, const QString &zip);
    // The coordinates are variants and go to the insert as they are, which leaves room for an
    // empty one.
    int addAddressRow(int person, const QVariant &lat, const QVariant &lng);
    TOneAntiF *openCard(int personID);
    TAnAddrmapF *openMap(TOneAntiF *card, int addrID);
    QVariant cell(const QString &sql, const QVariantList &params = {});
    QStringList messageTexts() const;

    // Declared first and so destroyed last, after the workstation that was built on it.
    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    std::unique_ptr<TVell_DM> m_registryDM;
    // Shared with the geocoding setting, so that a test can change the answer and read the
    // questions while the service is in use.
    std::shared_ptr<TMapGeoService> m_geo;
    QList<QUrl> m_opened;
    // The opener that was in place before startDesk, kept so that endDesk can put it back.
    TOxalLinkOpener m_desktopOpener;
};

inline void TAddrMapTestDesk::startDesk()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    // A failed QVERIFY returns from this function only. The calling slot still runs on, with the
    // later members unset.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_station = std::make_unique<TTestWorkstation>(m_office, QStringLiteral("PC-08"));
    QVERIFY(m_station->logInDrainingByHand(QStringLiteral("DEMO"), Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    m_info.FilesInfo->Private_Path = m_dir.filePath(QStringLiteral("Private/"));
    // The folder must exist before the settings file named below can be created in it.
    QDir().mkpath(m_info.FilesInfo->Private_Path);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(QStringLiteral("Private/User_Tavrion.ini"));
    // Set before the globals form and the main window are built, so that their constructors
    // already find the application and the user.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1300, 950);
    m_main->show();
    // The registry takes this module by reference, so the module has to outlive it.
    m_registryDM = std::make_unique<TVell_DM>(m_info, m_station->user);
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, *m_registryDM);
    Vell_SetupPersons(*m_info.Registry);
    // The opener holds a pointer to this desk, so it must be replaced before the desk is
    // destroyed.
    m_desktopOpener = Oxal_SetLinkOpener([this](const QUrl &url) { m_opened.append(url); });
}

inline void TAddrMapTestDesk::prepareTest()
{
    Init_GlWindArray();
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, QStringLiteral("04.107"));
    TOxalDataSet &rights = *m_globals->PermT;
    // Each of the five rights ends up with all four levels at 1. A row already present is edited;
    // a missing one is appended and gets its SEL_ID first.
    for (const int selection : {1, 2, 36, 50, 51}) {
        if (rights.locate(QStringLiteral("SEL_ID"), selection)) {
            rights.edit();
        } else {
            rights.append();
            rights.fieldByName(QStringLiteral("SEL_ID")).setInteger(selection);
        }
        for (const char16_t *level : {u"USE_I_QUERY", u"USE_I_INSERT", u"USE_I_UPDATE", u"USE_I_DELETE"})
            rights.fieldByName(QString::fromUtf16(level)).setInteger(1);
        rights.post();
    }
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_geo = std::make_shared<TMapGeoService>();
    Oxal_SetGeoCodeService(m_geo);
    Vell_SetAddrMapStartUp(false);
    // The link opener stays installed between tests, so the links of the previous test have to be
    // dropped here.
    m_opened.clear();
}

inline void TAddrMapTestDesk::endTest()
{
    TOxalArrayOfForm forms;
    // Maps are closed before the cards they were opened from.
    for (const int kind : {TAnAddrmapF::WindowKind, TOneAntiF::WindowKind}) {
        forms.clear();
        Get_OpenWindowsByKind(kind, forms);
        for (TOxalFormF *form : std::as_const(forms)) {
            form->immed_exit = true;
            // The changed mark is dropped before CloseWindow, so the close meets a card without
            // unsaved edits.
            if (auto *card = qobject_cast<TVell_OneRecF *>(form))
                card->is_changed = false;
            form->CloseWindow();
        }
        // Closing may finish only in the event loop, so this waits until no window of the kind is
        // left. On a timeout it leaves the function, and the steps below are skipped.
        QTRY_COMPARE(Get_OpenWindowsByKind(kind, forms), 0);
    }
    m_messages.reset();
    Oxal_SetGeoCodeService(nullptr);
    Init_GlWindArray();
}

inline void TAddrMapTestDesk::endDesk()
{
    Oxal_SetLinkOpener(m_desktopOpener);
    // Taken down in reverse order of dependence: the registry before its data module, and the
    // workstation last because the others were given its user and data module. The global pointers
    // are cleared after that, so they are still set while the forms are destroyed.
    m_main.reset();
    m_info.Registry.reset();
    m_registryDM.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

inline QVariant TAddrMapTestDesk::cell(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    // A query without rows gives an invalid variant, which toInt reads as 0.
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

inline QStringList TAddrMapTestDesk::messageTexts() const
{
    QStringList texts;
    // Works only between prepareTest and endTest, while the recorder exists.
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts.append(message.text);
    return texts;
}

inline int TAddrMapTestDesk::addPerson(const QString &lastName, const QString &street, const QString &city, const QString &zip)
{
    // The ID is drawn from the generator before the insert, so that it can be returned without
    // searching for the row.
    const int id = cell(QStringLiteral("select gen_id(GEN_SY_ID, 1) from rdb$database")).toInt();
    m_office.execute(QStringLiteral("insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_ADDR1, SY_CITY1, SY_ZIP1) "
                                    "values (?, 2, '+', ?, 'Νικόλαος', ?, ?, ?)"),
                     {id, lastName, street, city, zip});
    return id;
}

inline int TAddrMapTestDesk::addAddressRow(int person, const QVariant &lat, const QVariant &lng)
{
    const int id = cell(QStringLiteral("select gen_id(GEN_SCO_ID, 1) from rdb$database")).toInt();
    // Only the person and the coordinates differ between rows; type and address texts are
    // constant, so tests can compare against known values.
    m_office.execute(QStringLiteral("insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_MSTR1, "
                     "SCO_SSTR1, SCO_MSTR2, SCO_LAT, SCO_LNG) values (?, ?, 29, 'Άλλη', 'Θερμοπυλών 17', 'Πειραιάς', "
                     "'18545', 'Β όροφος', ?, ?)"),
                     {id, person, lat, lng});
    return id;
}

inline TOneAntiF *TAddrMapTestDesk::openCard(int personID)
{
    TOneAntiF *card = TOneAntiF::CreatePersRec(TOneAntiF::WindowKind, true, 2, personID);
    // A null card is passed on to the test, which has to check it.
    if (card) {
        card->show();
        QApplication::setActiveWindow(card->window());
    }
    return card;
}

inline TAnAddrmapF *TAddrMapTestDesk::openMap(TOneAntiF *card, int addrID)
{
    // A negative number means one of the person's basic addresses: -2 calls BasicAddr_2GMap(2),
    // while the window is still looked up under -2. A positive one is the SCO_ID of an address
    // row.
    if (addrID < 0)
        card->BasicAddr_2GMap(-addrID);
    else
        Vell_ShowAddrMap(addrID, card);
    return qobject_cast<TAnAddrmapF *>(Find_WindowForm(TAnAddrmapF::WindowKind, addrID));
}
