/*
 * Sets up a complete workstation once per test class and gives each test a fresh state on it.
 * Requests run from the workstation through the recording proxy to the test office, while
 * insertAction and cell go to the office directly and leave no trace in the proxy. startDesk must
 * come first, initDesk and cleanupDesk enclose each test, and stopDesk takes the objects down in
 * the order their dependencies demand. The product's global pointers refer to members of the desk
 * for that whole time.
 */
#pragma once

// The desk the action card's tests work at: the demo office's server behind
// a recording proxy, the demo user's workstation with the product's
// application information, globals form, main window and feature registry as
// at start-up, a message recorder, the routes the card takes, and the
// helpers that store actions of the demo case "Ε-302/2026" and open their
// cards.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_ActionLocks.h>
#include <Oxal_Alert.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Vell_Registry.h>
#include <Vell_ShowEnCard.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpEnF.h>

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

#include <initializer_list>
#include <memory>

inline constexpr int CardHearing = 1001;   // a type with status
inline constexpr int CardService = 2;      // a type without status
inline constexpr int CardPhoneCall = 1007; // the demo user may not change these
inline constexpr int CardExpenses = 51;
inline constexpr int CardDocument = 72;
inline const QString CardNoRight = QStringLiteral("Ανεπαρκή Δικαιώματα για την Μεταβολή Ενέργειας αυτού του Είδους !");

// Only 2048 and 4096 are told apart; any other number means T_ENERG. cardKind makes the same
// split, so a new table has to be added to both.
inline QString cardTable(int table)
{
    return table == 2048   ? QStringLiteral("T_ECONOM")
           : table == 4096 ? QStringLiteral("T_RELFILES")
                           : QStringLiteral("T_ENERG");
}

inline int cardKind(int table)
{
    return table == 2048 ? TOneEnEcoF::WindowKind : table == 4096 ? TOneEnDocF::WindowKind : TOneEnRestF::WindowKind;
}

class TOneEnCardDesk : public QObject
{
protected:
    // Called by the test classes' initTestCase, init, cleanup and cleanupTestCase.
    void startDesk();
    void initDesk();
    void cleanupDesk();
    void stopDesk();

    // Returns the new row's ID. The defaults give a status of "+" and no duration.
    int insertAction(int table, int type, const QString &status = QStringLiteral("+"), int duration = 0);
    TOneEnCustomF *openStored(int table, int id);
    TOneEnCustomF *openNew(int type);
    // A stored action's card, in edit mode.
    TOneEnCustomF *editedStored(int table, int type);
    TGetEnTypeF *typePicker() const;
    // The open cards of progress actions.
    QList<TOneEnCustomF *> openCards() const;
    // The first column of the first row, or an invalid QVariant when the query finds nothing,
    // which toInt turns into 0.
    QVariant cell(const QString &sql, const QVariantList &params = {});
    QStringList messageTexts() const;
    void closeCards();
    // Closes every open window of the kinds without asking.
    static void closeWindows(std::initializer_list<int> kinds);
    // Fills the routes the card reaches with recorders of their calls.
    void recordRoutes();

    // Members are destroyed in reverse order, so the proxy, which stopDesk does not reset, still
    // goes before the office it forwards to.
    TTestOffice m_office;
    QTemporaryDir m_dir;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Appl_Info and Vell_ApplInfo both point here between startDesk and stopDesk.
    TVell_ApplInfo m_info;
    std::unique_ptr<TVell_DM> m_registryDM;
    // The routes the card ran, with their arguments.
    QList<QPair<QString, QVariantList>> m_routines;
    int m_case = 0;
    // Raised before use, so the first inserted action gets 70001. It is not reset between tests,
    // which keeps the IDs distinct within a test class.
    int m_nextId = 70000;
    QString m_demoCardScript;
};

// A failed QVERIFY marks the test as failed and returns from here, so the steps after it do not
// run. The order matters: the office comes before the proxy that needs its port, and the proxy
// before the station.
inline void TOneEnCardDesk::startDesk()
{
    using namespace Qt::StringLiterals;
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    QVERIFY(m_dir.isValid());
    // The ini files named further down lie in this folder.
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The demo user may not change phone calls.
    m_office.execute(u"update T_USERS set USR_ENTYPES_RESTRICTED = '1007|@|-1@0|@' where USR_DIAKR = ?"_s,
                     {Uni_UpperCase(u"demo"_s)});
    // Nor open protected documents, which his role allows.
    m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY) "
                     "select 0, USR_ID, 100013, 0 from T_USERS where USR_DIAKR = ?"_s,
                     {Uni_UpperCase(u"demo"_s)});
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    // The station is given the proxy's port and not the office's, so that its requests are
    // recorded.
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-01"_s);
    // Comes after the changes to the demo user's rows, so that the login and the later loading of
    // his rights find them in place.
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    // The product's code reaches its surroundings through these globals, so they are set before
    // its forms are created.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->IniFName = m_dir.filePath(u"Private/Tavrion.ini"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    // The office's common card script is set aside: the cards are tested
    // without one, and with it where a test sets it again.
    m_demoCardScript = cell(u"select RSCR_MEMO from T_RT_SCRIPTS where RSCR_CATEG = 100529"_s).toString();
    // Deleted only after its text has been kept in m_demoCardScript, from which a test can put it
    // back, and before the tables are loaded below.
    m_office.execute(u"delete from T_RT_SCRIPTS where RSCR_CATEG = 100529"_s);
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
    m_case = cell(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026'"_s).toInt();
    // Without the demo case the lookup gives 0, and the tests would insert actions that belong to
    // no case.
    QVERIFY(m_case > 0);
    m_registryDM = std::make_unique<TVell_DM>(m_info, m_station->user);
    // The registry works on a data module of its own, which has to exist first; recordRoutes
    // follows because it changes the registry's routes.
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, *m_registryDM);
    recordRoutes();
}

inline void TOneEnCardDesk::initDesk()
{
    using namespace Qt::StringLiterals;
    // Each test starts with no windows listed, no messages and no recorded requests or routes, so
    // that what it counts is its own. Clearing the proxy also drops the traffic of startDesk.
    Init_GlWindArray();
    m_info.LocalInfo.Local_EnshmaEn_On = false;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_proxy->clear();
    m_routines.clear();
}

inline void TOneEnCardDesk::cleanupDesk()
{
    using namespace Qt::StringLiterals;
    closeCards();
    // What a card opened from the case's actions window locked stays with
    // that window's rows until the window lets them go.
    m_station->dm.ActionLocks().Release_WindowRows(m_case);
    // Follows closeCards, so that no card is still open when its case's locks are released. The
    // message recorder goes later still and can take what a closing card reports.
    m_messages.reset();
    Init_GlWindArray();
}

inline void TOneEnCardDesk::stopDesk()
{
    using namespace Qt::StringLiterals;
    // Users go before what they use: the registry before its data module, and both before the
    // station whose user they were given. The global pointers are cleared last, since destructors
    // may still read them.
    m_main.reset();
    m_info.Registry.reset();
    m_registryDM.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

inline void TOneEnCardDesk::recordRoutes()
{
    TVell_Routes &routes = m_info.Registry->Routes;
    TVell_PersonsRoutes &persons = routes.Persons;
    // Only the seven routes listed are replaced. The recorder keeps a pointer to this desk, so the
    // routes must not be run after the desk is gone.
    Tavrion_RecordRoutes({&persons.Vell_SelectUser, &persons.Vell_SelectCourt, &persons.Vell_SelectLandReg,
                          &persons.Vell_ShowLspPicker, &persons.Vell_SelectVarCateg, &routes.Documents.Vell_ShowSentInfo,
                          &routes.Documents.Vell_OpenRelatedFile},
                         [this](const QString &route, const QVariantList &args) { m_routines.append({route, args}); });
}

inline void TOneEnCardDesk::closeCards()
{
    closeWindows({TOneEnRestF::WindowKind, TOneEnEcoF::WindowKind, TOneEnDocF::WindowKind, TYpEnF::WindowKind,
                  TGetEnTypeF::WindowKind});
}

inline void TOneEnCardDesk::closeWindows(std::initializer_list<int> kinds)
{
    for (int kind : kinds) {
        QList<TOxalFormF *> open;
        // The windows are collected into a list of their own first, because closing one changes
        // the set of open windows.
        Get_OpenWindowsByKind(kind, open);
        for (TOxalFormF *form : std::as_const(open)) {
            form->immed_exit = true;
            form->CloseWindow();
        }
    }
    // Deferred deletions normally wait for the event loop. Carrying them out here makes sure the
    // closed forms are gone before the next test looks for windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QVariant TOneEnCardDesk::cell(const QString &sql, const QVariantList &params)
{
    using namespace Qt::StringLiterals;
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

inline QStringList TOneEnCardDesk::messageTexts() const
{
    using namespace Qt::StringLiterals;
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts << message.text;
    return texts;
}

inline int TOneEnCardDesk::insertAction(int table, int type, const QString &status, int duration)
{
    using namespace Qt::StringLiterals;
    const int id = ++m_nextId;
    // The table name is put into the text, while the values are bound to the question marks in
    // order: ID, type, case, status, duration. User 1 and the current date are fixed.
    m_office.execute(u"insert into %1 (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, "
                     "EN_MEMO, EN_DURATION) values (?, 1, 1, ?, ?, 1, current_date, ?, 'Σημείωση', ?)"_s
                         .arg(cardTable(table)),
                     {id, type, m_case, status, duration});
    return id;
}

inline TOneEnCustomF *TOneEnCardDesk::openStored(int table, int id)
{
    using namespace Qt::StringLiterals;
    auto record = std::make_unique<TOneEnClass>(m_station->dm);
    // A row that cannot be loaded gives a null card, so a test should check the result before
    // using it.
    if (!record->LoadDirectly_FromDb(table, id))
        return nullptr;
    Vell_ShowEnCard(std::move(record));
    // The record now belongs to the card, so the window is looked up by kind and ID. The result is
    // null when no such window opened.
    return qobject_cast<TOneEnCustomF *>(Find_WindowForm(cardKind(table), id));
}

inline TOneEnCustomF *TOneEnCardDesk::openNew(int type)
{
    using namespace Qt::StringLiterals;
    auto record = std::make_unique<TOneEnClass>(m_station->dm);
    if (!record->Init_OneEnClass_ByEnCateg(type))
        return nullptr;
    // The new action gets a negative ID from the application, which keeps it apart from stored
    // rows with their positive ones.
    record->EData.En_ID = m_info.Appl_NextNeg_ID();
    record->EData.En_Ypoth = m_case;
    record->EDisp.CaseID = m_case;
    record->NewInsertedRec = true;
    record->DirectDbUpd = true;
    // ID and table are copied out before the record is moved away, since it can no longer be read
    // afterwards.
    const int id = record->EData.En_ID;
    const int table = record->EData.DbTblID;
    Vell_ShowEnCard(std::move(record));
    return qobject_cast<TOneEnCustomF *>(Find_WindowForm(cardKind(table), id));
}

inline TOneEnCustomF *TOneEnCardDesk::editedStored(int table, int type)
{
    using namespace Qt::StringLiterals;
    TOneEnCustomF *card = openStored(table, insertAction(table, type));
    // Only the opening is checked. Whether the card really entered edit mode is left to the test,
    // as the user may lack the right to change that type.
    if (card)
        card->EditL->trigger();
    return card;
}

inline TGetEnTypeF *TOneEnCardDesk::typePicker() const
{
    using namespace Qt::StringLiterals;
    // The picker belongs to no record, so it is looked up with ID 0; null means it is not open.
    return qobject_cast<TGetEnTypeF *>(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
}

inline QList<TOneEnCustomF *> TOneEnCardDesk::openCards() const
{
    using namespace Qt::StringLiterals;
    QList<TOxalFormF *> open;
    // Asks for one window kind only, so cards of the 2048 and 4096 tables are not in the list.
    Get_OpenWindowsByKind(TOneEnRestF::WindowKind, open);
    QList<TOneEnCustomF *> cards;
    for (TOxalFormF *form : std::as_const(open))
        if (auto *card = qobject_cast<TOneEnCustomF *>(form))
            cards << card;
    return cards;
}
