// The general settings window against a real server: opened from the main
// menu read-only, its tree and pages, editing under the logical-table lock
// that a second workstation sees, the document folders through the folder
// hook, and the save into T_DBINI and the application .ini that reaches the
// other workstation; also as the ordinary demo user.
#include "LoginAnswer.h"
#include "ShellTestEnv.h"

#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ButEdit.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Edit.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TableImage.h>
#include <Tavrion_TestWorkstation.h>
#include <OxalGlobals.h>
#include <VellGlobals.h>
#include <Vell_ApplMain.h>
#include <Vell_DataMod.h>
#include <Vell_DocFolders.h>
#include <Vell_GenSettingsF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_LoginF.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int genTestNoticeWaitMs = 60000;
constexpr int genTestLockRow = -9999;

// A second workstation of the office: its own session and settings cache,
// which other workstations' notices refresh on its timer.
struct TGenTestStation
{
    explicit TGenTestStation(const TTestOffice &office) : client(office, u"PC-B"_s) {}
    bool start()
    {
        if (!TOxal_ClientKbm_DM::IsUserID(client.logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())))
            return false;
        client.handNoticesSoon();
        Vell_Load_HelpTables(form, client.dm, 255, u"04.107"_s);
        Vell_Install_HelpTableReloads(client.dm.NoticeHooks, form, client.dm, {}, {});
        return true;
    }

    TTestWorkstation client;
    TVellGlobF form;
};

// What the lock holder windows said, each closed as it shows.
struct TGenTestHolderSeen
{
    int count = 0;
    QString text;
};

void genTestCloseHolderWindows(TGenTestHolderSeen &seen)
{
    TTestWindowDriver::answer<TOxalOneLockF>(TOxalOneLockF::WindKind, [&seen](TOxalOneLockF *window) {
        ++seen.count;
        seen.text = window->HTMLabel1->GetFullHTMLText();
        window->CloseB->click();
        return false;
    });
}

// The folder dialog as the test answers it: the folders it hands out in
// turn, and where each run started.
struct TGenTestFolderDialog
{
    QStringList answers;
    QStringList starts;
    TOxalFolderDialogRunner install()
    {
        return Oxal_SetFolderDialogRunner([this](QString &folder, TSelectDirOpts, QWidget *) {
            starts.append(folder);
            if (answers.isEmpty())
                return false;
            folder = answers.takeFirst();
            return true;
        });
    }
};

// Walks the tree with the keyboard from its top to the node.
void genTestClick(QTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Home);
    for (QTreeWidgetItem *node = tree->topLevelItem(0); node && node != item; node = tree->itemBelow(node))
        QTest::keyClick(tree, Qt::Key_Down);
}

} // namespace

class TestGenSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensReadOnlyFromTheMenu();
    void treeShowsOnePage_data();
    void treeShowsOnePage();
    void editingTakesTheLockAndRefusesTheSecond();
    void saveStoresRowsIniAndReachesTheOther();
    void twelveFoldersAreTheMost();
    void typedFolderIsAddedOnce();
    void removingAsksFirst();
    void newDocumentsFolderOnlyUnderAListedOne_data();
    void newDocumentsFolderOnlyUnderAListedOne();
    void roleBasedLimitsDisableTheTen();
    void demoUserIsToldWhoHoldsTheLock();
    void userWithoutTheRightIsToldWhyAndReadsOnly();

private:
    void logIn(const QString &name, const QString &password);
    TVell_GenSettingsF *openFromMenu();
    TVell_GenSettingsF *openAndEdit();
    void startSecondStation();
    int settingsLocks() const;
    QString storedValue(const QString &section, const QString &key) const;
    QString folder(const QString &name) const;

    std::unique_ptr<TShellTestEnv> m_env;
    std::unique_ptr<TGenTestStation> m_other;
    TGenTestFolderDialog m_dialog;
    TOxalFolderDialogRunner m_previousRunner;
    QTemporaryDir m_folders;
    QList<QList<QVariant>> m_initialSettings;
};

// One office for the class: making a new one takes long on a busy machine.
void TestGenSettings::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(m_env->startServer());
    m_env->knowServer();
    m_initialSettings =
        m_env->server.query(u"select INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE from T_DBINI"_s).rows;
}

void TestGenSettings::cleanupTestCase()
{
    m_env.reset();
}

void TestGenSettings::init()
{
    m_dialog = {};
    m_previousRunner = m_dialog.install();
    for (const char *name : {"docs/sub/deeper", "docs2", "other", "extra"})
        QVERIFY(QDir().mkpath(m_folders.filePath(QString::fromLatin1(name))));
}

// Each test starts the program afresh over the office's settings as they were.
void TestGenSettings::cleanup()
{
    TOxalArrayOfForm open;
    Get_OpenWindowsByKind(TVell_GenSettingsF::WindowKind, open);
    for (TOxalFormF *window : open) {
        window->immed_exit = true;
        window->CloseWindow();
    }
    m_other.reset();
    Vell_ShutDown();
    Init_GlWindArray();
    // The next start's recorder must not be undone by this one's going.
    m_env->recorder.reset();
    Oxal_SetFolderDialogRunner(m_previousRunner);
    m_env->server.execute(u"delete from T_DBINI"_s);
    for (const QList<QVariant> &row : m_initialSettings)
        m_env->server.execute(
            u"insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (?, ?, ?, ?, ?)"_s, row);
}

void TestGenSettings::logIn(const QString &name, const QString &password)
{
    Shell_AnswerLoginWith(name, password);
    QVERIFY(m_env->startUp());
    m_env->recorder->clear();
}

TVell_GenSettingsF *TestGenSettings::openFromMenu()
{
    auto *main = qobject_cast<TVellApplMainF *>(Appl_Info->MainForm);
    if (!main || !main->Action(u"DoApplGenSettingsL"_s))
        return nullptr;
    main->Action(u"DoApplGenSettingsL"_s)->trigger();
    return qobject_cast<TVell_GenSettingsF *>(Find_WindowForm(TVell_GenSettingsF::WindowKind, 0));
}

TVell_GenSettingsF *TestGenSettings::openAndEdit()
{
    TVell_GenSettingsF *window = openFromMenu();
    if (window)
        QTest::keyClick(window->GenTree, Qt::Key_F4);
    return window && window->LockWritten() ? window : nullptr;
}

void TestGenSettings::startSecondStation()
{
    m_other = std::make_unique<TGenTestStation>(m_env->server);
    QVERIFY(m_other->start());
}

int TestGenSettings::settingsLocks() const
{
    return m_env->server
        .query(u"select count(*) from T_LOCK_RECS where LCK_TABLEID = ? and LCK_ROWID = ?"_s,
               {TVell_GenSettingsF::SettingsLockTable, genTestLockRow})
        .rows[0][0]
        .toInt();
}

QString TestGenSettings::storedValue(const QString &section, const QString &key) const
{
    const TOxalTableImage rows = m_env->server.query(
        u"select INI_VALUE from T_DBINI where INI_SECTION = ? and INI_VAR = ?"_s, {section, key});
    return rows.rows.isEmpty() ? u"<none>"_s : rows.rows[0][0].toString();
}

QString TestGenSettings::folder(const QString &name) const
{
    return QFileInfo(m_folders.filePath(name)).canonicalFilePath();
}

void TestGenSettings::opensReadOnlyFromTheMenu()
{
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    TVell_GenSettingsF *window = openFromMenu();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Γενικές Ρυθμίσεις Εφαρμογής"_s);
    QCOMPARE(window->IniSection, u"GEN_SETTINGS"_s);
    QVERIFY(!window->LockWritten());
    for (int page = 0; page < TVell_GenSettingsF::PageCount; ++page)
        QVERIFY(!window->Pages->isTabEnabled(page));
    QVERIFY(!window->Pages->tabBar()->isVisible());
    QCOMPARE(window->ShownPage(), int(TVell_GenSettingsF::GP1));
    QVERIFY(!window->SaveL->isVisible());
    QVERIFY(!window->SaveL->isEnabled());
    QVERIFY(window->EditL->isVisible());
    QCOMPARE(window->RootNode->text(0), u"Εφαρμογή"_s);
    QVERIFY(window->RootNode->font(0).bold());
    QCOMPARE(window->RootNode->childCount(), 7);
    QVERIFY(window->RootNode->isExpanded());
    // The editing copy holds every cached section, not only the window's own.
    QVERIFY(window->DbIniQ()->recordCount() > 0);
    QCOMPARE(window->DbIniQ()->recordCount(), Vell_GlobalsForm()->DbIniT->recordCount());
    QCOMPARE(window->OfficeNameMemo->toPlainText(), u"Δικηγορικό Γραφείο Δημητρίου & Συνεργάτες"_s);
    QCOMPARE(window->OfficeKindEd->text(), u"Νομικό Γραφείο"_s);
    QVERIFY(window->CaseBegDateCh->isChecked());
    QCOMPARE(window->DocFolders(), QStringList({u"/srv/tavrion/documents"_s}));
    QVERIFY(window->UseSubFoldCh->isChecked());
    QVERIFY(!window->DisplayTimeInEcoCh->isChecked());
    // A second use of the menu brings the same window forward.
    QCOMPARE(openFromMenu(), window);
    TOxalArrayOfForm open;
    QCOMPARE(Get_OpenWindowsByKind(TVell_GenSettingsF::WindowKind, open), 1);
}

void TestGenSettings::treeShowsOnePage_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("caption");
    QTest::newRow("page 1") << 0 << u"Σελίδα 1"_s;
    QTest::newRow("page 2") << 1 << u"Σελίδα 2"_s;
    QTest::newRow("documents 1") << 2 << u"Έγγραφα 1η"_s;
    QTest::newRow("documents 2") << 3 << u"Έγγραφα 2η"_s;
    QTest::newRow("required") << 4 << u"Έλεγχος Πληρότητος"_s;
    QTest::newRow("owner") << 5 << u"Στοιχεία Κατόχου"_s;
    QTest::newRow("departments") << 6 << u"Τμήματα & Έλεγχος Πρόσβασης"_s;
}

void TestGenSettings::treeShowsOnePage()
{
    QFETCH(int, node);
    QFETCH(QString, caption);
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    TVell_GenSettingsF *window = openFromMenu();
    QVERIFY(window);
    QTreeWidgetItem *item = window->PageNodes.at(node);
    QCOMPARE(item->text(0), caption);
    genTestClick(window->GenTree, window->RootNode);
    QCOMPARE(window->ShownPage(), -1);
    QCOMPARE(window->HeaderL->text(), u"  Εφαρμογή"_s);
    genTestClick(window->GenTree, item);
    QCOMPARE(window->ShownPage(), node);
    QCOMPARE(window->HeaderL->text(), u"  "_s + caption);
    for (int page = 0; page < TVell_GenSettingsF::PageCount; ++page)
        QCOMPARE(window->Pages->isTabVisible(page), page == node);
    QVERIFY(!window->Pages->widget(node)->isEnabled());
}

void TestGenSettings::editingTakesTheLockAndRefusesTheSecond()
{
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    TVell_GenSettingsF *window = openFromMenu();
    QVERIFY(window);
    QTest::keyClick(window->GenTree, Qt::Key_F4);
    QVERIFY(window->LockWritten());
    QCOMPARE(settingsLocks(), 1);
    QVERIFY(!window->EditL->isVisible());
    for (int page = 0; page < TVell_GenSettingsF::PageCount; ++page)
        QVERIFY(window->Pages->isTabEnabled(page));
    QVERIFY(!window->SaveL->isVisible());
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::REQ));
    window->CustTaxIDCh->click();
    QVERIFY(window->SaveL->isVisible());
    QVERIFY(window->SaveL->isEnabled());
    QVERIFY(window->Caption().endsWith(u" [*]"_s));

    startSecondStation();
    TVell_GenSettingsF *second = Vell_OpenGenSettings(m_other->client.dm, m_other->form, 1);
    QVERIFY(second);
    TGenTestHolderSeen seen;
    genTestCloseHolderWindows(seen);
    QTest::keyClick(second->GenTree, Qt::Key_F4);
    QTRY_COMPARE(seen.count, 1);
    QVERIFY(seen.text.contains(OxalHTMLEscape(Get_UserName(Vell_DM()->LoggedInUserID()))));
    QVERIFY(!second->LockWritten());
    QVERIFY(second->EditL->isVisible());
    for (int page = 0; page < TVell_GenSettingsF::PageCount; ++page)
        QVERIFY(!second->Pages->isTabEnabled(page));

    // Closing with a change asks first; the lock goes with the window.
    m_env->recorder->queueAnswer(2);
    QVERIFY(window->CloseWindow());
    QCOMPARE(settingsLocks(), 0);
    QTest::keyClick(second->GenTree, Qt::Key_F4);
    QVERIFY(second->LockWritten());
    QCOMPARE(seen.count, 1);
    QCOMPARE(settingsLocks(), 1);
    QVERIFY(second->CloseWindow());
    QCOMPARE(settingsLocks(), 0);
}

void TestGenSettings::saveStoresRowsIniAndReachesTheOther()
{
    m_env->server.execute(u"update T_DBINI set INI_VALUE = '0' where INI_VAR = 'USER_WITHNODEPT_ACCESS'"_s);
    m_env->server.execute(u"insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values "
                          "(gen_id(GEN_INI_ID, 1), 'APPL_DEPT_RESTRICT', 'CHECK_IN_CASE', '1', 'INT')"_s);
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    startSecondStation();
    TVell_GenSettingsF *window = openAndEdit();
    QVERIFY(window);
    const QString office = u"Νομική Εταιρεία Παπαδάκη"_s;
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::OFF));
    window->OfficeNameMemo->setFocus();
    window->OfficeNameMemo->selectAll();
    window->OfficeNameMemo->insertPlainText(office);
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::GP2));
    window->MaxRecsEds.at(0)->SetValue(2500.4);
    window->MaxRecsEds.at(6)->SetValue(0);
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::DOC2));
    window->NewDocPathEd->SetText(folder(u"docs"_s) + u"/"_s);
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::DOC1));
    m_dialog.answers = {folder(u"docs"_s)};
    window->AddFolderB->click();
    QVERIFY(window->SaveL->isEnabled());
    QTest::keyClick(window->GenTree, Qt::Key_F12);

    QCOMPARE(m_env->recorder->count(), 0);
    QVERIFY(!window->SaveL->isEnabled());
    QVERIFY(!window->Caption().contains(u"[*]"_s));
    QCOMPARE(storedValue(u"APPL_OFFICE_INFO"_s, u"OFFICENAME"_s), office);
    QCOMPARE(storedValue(u"APPL_DEPT_RESTRICT"_s, u"USER_WITHNODEPT_ACCESS"_s), u"1"_s);
    QCOMPARE(storedValue(u"APPL_DEPT_RESTRICT"_s, u"CHECK_IN_CASE"_s), u"0"_s);
    QCOMPARE(storedValue(u"APPL_DEPT_RESTRICT"_s, u"CTL_ACCESS_DEPT"_s), u"0"_s);
    QCOMPARE(storedValue(u"APPL_WINDOWS_DOC_PATHLIST"_s, u"ITEMSCOUNT"_s), u"2"_s);
    QCOMPARE(storedValue(u"APPL_WINDOWS_DOC_PATHLIST"_s, u"STR_2"_s), folder(u"docs"_s));
    QCOMPARE(storedValue(u"APPL_WINDOWS_DOC_INFO"_s, u"NEWDOCPATH"_s), folder(u"docs"_s));
    QCOMPARE(Vell_ApplInfo->MaxRR.MaxCasesGen, 2500);
    TOxalIniFile ini(m_env->applIniName());
    QCOMPARE(ini.ReadInteger(u"MAX_NUM_OF_RECS"_s, u"MAX_CNT_YPOTH"_s, -1), 2500);
    QCOMPARE(ini.ReadInteger(u"MAX_NUM_OF_RECS"_s, u"MAX_CNT_CUST"_s, -1), 0);
    QCOMPARE(ini.ReadInteger(u"MAX_NUM_OF_RECS"_s, u"MAX_CNT_SYNALL"_s, -1), Vell_ApplInfo->MaxRR.MaxSynallGen);
    // The own cache holds the stored rows.
    QCOMPARE(DbReadString(*Vell_GlobalsForm()->DbIniT, u"APPL_OFFICE_INFO"_s, u"OfficeName"_s, QString()), office);

    // The other workstation takes the rows on its timer and applies them.
    Vell_ApplInfo->CompanyName.clear();
    QTRY_COMPARE_WITH_TIMEOUT(DbReadString(*m_other->form.DbIniT, u"APPL_OFFICE_INFO"_s, u"OfficeName"_s, QString()),
                              office, genTestNoticeWaitMs);
    QTRY_COMPARE(Vell_ApplInfo->CompanyName, office);
}

void TestGenSettings::twelveFoldersAreTheMost()
{
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    TVell_GenSettingsF *window = openAndEdit();
    QVERIFY(window);
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::DOC1));
    window->NoNetworkUseCh->click();
    for (int i = 1; i < TVell_GenSettingsF::MaxDocFolders; ++i)
        m_dialog.answers.append(folder(u"extra"_s) + u"/../docs/./sub"_s);
    for (int i = 1; i < TVell_GenSettingsF::MaxDocFolders; ++i)
        window->AddFolderB->click();
    QCOMPARE(window->DocFolders().size(), TVell_GenSettingsF::MaxDocFolders);
    QCOMPARE(window->DocFolders().last(), folder(u"docs/sub"_s));
    QCOMPARE(m_dialog.starts.first(), u"/"_s);
    window->NoNetworkUseCh->click();
    m_dialog.answers = {folder(u"other"_s)};
    const int dialogs = int(m_dialog.starts.size());
    window->AddFolderB->click();
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, u"Δεν μπορείτε να ορίστε πάνω απο 12 Καταλόγους"_s);
    QCOMPARE(m_env->recorder->last().kind, int(mtaError));
    QCOMPARE(m_env->recorder->last().buttons.size(), 1);
    QCOMPARE(m_dialog.starts.size(), dialogs);
    QCOMPARE(window->DocFolders().size(), TVell_GenSettingsF::MaxDocFolders);
    // Below twelve the dialog opens again, at the network shares.
    window->DocFoldersList->setCurrentRow(0);
    m_env->recorder->queueAnswer(1);
    window->RemoveFolderB->click();
    window->AddFolderB->click();
    QCOMPARE(m_dialog.starts.last(), Vell_FolderDialogStart(false));
    QCOMPARE(window->DocFolders().last(), folder(u"other"_s));
}

void TestGenSettings::typedFolderIsAddedOnce()
{
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    TVell_GenSettingsF *window = openAndEdit();
    QVERIFY(window);
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::DOC1));
    QTest::keyClicks(window->VirtualFolderEd, u"  /srv/tavrion/documents "_s);
    QTest::keyClick(window->VirtualFolderEd, Qt::Key_Return);
    QCOMPARE(window->DocFolders(), QStringList({u"/srv/tavrion/documents"_s}));
    QVERIFY(window->VirtualFolderEd->text().isEmpty());
    QVERIFY(!window->SaveL->isEnabled());
    window->VirtualFolderEd->insert(u" /srv/εικονικός "_s);
    QTest::keyClick(window->VirtualFolderEd, Qt::Key_Return);
    QCOMPARE(window->DocFolders(), QStringList({u"/srv/tavrion/documents"_s, u"/srv/εικονικός"_s}));
    QVERIFY(window->VirtualFolderEd->text().isEmpty());
    QVERIFY(window->SaveL->isEnabled());
    QTest::keyClicks(window->VirtualFolderEd, u"   "_s);
    QTest::keyClick(window->VirtualFolderEd, Qt::Key_Return);
    QCOMPARE(window->DocFolders().size(), 2);
}

void TestGenSettings::removingAsksFirst()
{
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    TVell_GenSettingsF *window = openAndEdit();
    QVERIFY(window);
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::DOC1));
    m_dialog.answers = {folder(u"docs"_s), folder(u"other"_s)};
    window->AddFolderB->click();
    window->AddFolderB->click();
    window->DocFoldersList->setCurrentRow(1);
    m_env->recorder->queueAnswer(2);
    window->RemoveFolderB->click();
    QCOMPARE(m_env->recorder->last().text,
             u"Θέλετε την αφαίρεση του επιλεγμένου Καταλόγου\r%1;"_s.arg(folder(u"docs"_s)));
    QCOMPARE(window->DocFolders().size(), 3);
    m_env->recorder->queueAnswer(1);
    window->RemoveFolderB->click();
    QCOMPARE(window->DocFolders(), QStringList({u"/srv/tavrion/documents"_s, folder(u"other"_s)}));
    m_env->recorder->queueAnswer(2);
    window->RemoveAllFoldersB->click();
    QCOMPARE(m_env->recorder->last().text, u"Θέλετε την εκκαθάριση όλων των Καταλόγων της Λίστας;"_s);
    QCOMPARE(window->DocFolders().size(), 2);
    m_env->recorder->queueAnswer(1);
    window->RemoveAllFoldersB->click();
    QVERIFY(window->DocFolders().isEmpty());
}

void TestGenSettings::newDocumentsFolderOnlyUnderAListedOne_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the listed folder") << u"docs"_s << true;
    QTest::newRow("two levels below") << u"docs/sub/deeper"_s << true;
    QTest::newRow("below through dots") << u"other/../docs/sub"_s << true;
    QTest::newRow("name that only begins alike") << u"docs2"_s << false;
    QTest::newRow("elsewhere") << u"other"_s << false;
    QTest::newRow("the parent") << QString() << false;
}

void TestGenSettings::newDocumentsFolderOnlyUnderAListedOne()
{
    QFETCH(QString, chosen);
    QFETCH(bool, accepted);
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    TVell_GenSettingsF *window = openAndEdit();
    QVERIFY(window);
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::DOC1));
    m_dialog.answers = {folder(u"docs"_s)};
    window->AddFolderB->click();
    if (window->UseSubFoldCh->isChecked())
        window->UseSubFoldCh->click();
    QVERIFY(!window->UseSubFoldCh->isChecked());
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::DOC2));
    const QString before = window->NewDocPathEd->Text();
    m_dialog.answers = {m_folders.path() + u"/"_s + chosen};
    m_env->recorder->clear();
    window->NewDocPathEd->Button()->click();
    if (accepted) {
        QCOMPARE(m_env->recorder->count(), 0);
        QCOMPARE(window->NewDocPathEd->Text(), Vell_CanonicalFolder(m_folders.path() + u"/"_s + chosen));
    } else {
        QCOMPARE(m_env->recorder->count(), 1);
        QCOMPARE(m_env->recorder->last().text, u"Ο επιλεγής κατάλογος δεν βρίσκεται μεταξύ των αποδεκτών!"_s);
        QCOMPARE(window->NewDocPathEd->Text(), before);
    }
}

void TestGenSettings::roleBasedLimitsDisableTheTen()
{
    logIn(TTestOffice::adminUser(), TTestOffice::adminPassword());
    TVell_GenSettingsF *window = openAndEdit();
    QVERIFY(window);
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::GP2));
    QCOMPARE(window->MaxRecsEds.size(), 10);
    QVERIFY(window->ReadMaxRecsFromDbCh->isVisible());
    QVERIFY(window->MaxRecsEds.first()->isEnabled());
    QTest::keyClick(window->ReadMaxRecsFromDbCh, Qt::Key_Space);
    QVERIFY(window->ReadMaxRecsFromDbCh->Checked());
    for (TOxalNumEdit *edit : window->MaxRecsEds)
        QVERIFY(!edit->isEnabled());
    QVERIFY(window->SaveL->isEnabled());
    QTest::keyClick(window->GenTree, Qt::Key_F12);
    QCOMPARE(storedValue(u"APPL_SETTINGS"_s, u"READMAXRECS_FROMDB"_s), u"1"_s);
    QVERIFY(Vell_ApplInfo->MaxRR.ReadMaxRecs_FromDB);
    QTest::keyClick(window->ReadMaxRecsFromDbCh, Qt::Key_Space);
    for (TOxalNumEdit *edit : window->MaxRecsEds)
        QVERIFY(edit->isEnabled());
}

void TestGenSettings::demoUserIsToldWhoHoldsTheLock()
{
    logIn(u"demo"_s, TTestOffice::demoPassword());
    startSecondStation();
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TVell_GenSettingsF::SettingsLockTable), 1);
    TVell_GenSettingsF *window = openFromMenu();
    QVERIFY(window);
    TGenTestHolderSeen seen;
    genTestCloseHolderWindows(seen);
    QTest::keyClick(window->GenTree, Qt::Key_F4);
    QTRY_COMPARE(seen.count, 1);
    QVERIFY(seen.text.contains(u"PC-B"_s));
    QVERIFY(!window->LockWritten());
    QVERIFY(window->EditL->isVisible());
    QVERIFY(!window->Pages->isTabEnabled(TVell_GenSettingsF::OFF));

    QCOMPARE(m_other->client.dm.Release_OneLogicTable(TVell_GenSettingsF::SettingsLockTable), 1);
    QTest::keyClick(window->GenTree, Qt::Key_F4);
    QVERIFY(window->LockWritten());
    genTestClick(window->GenTree, window->PageNodes.at(TVell_GenSettingsF::OFF));
    window->OfficeKindEd->setFocus();
    window->OfficeKindEd->selectAll();
    window->OfficeKindEd->insert(u"Δικηγορική Εταιρεία"_s);
    QTest::keyClick(window->OfficeKindEd, Qt::Key_F12);
    QCOMPARE(m_env->recorder->count(), 0);
    QCOMPARE(storedValue(u"APPL_OFFICE_INFO"_s, u"OFFICEKIND"_s), u"Δικηγορική Εταιρεία"_s);
    QCOMPARE(Vell_ApplInfo->CompanyKind, u"Δικηγορική Εταιρεία"_s);
}

// The secretary may see the office's settings but not change them: the
// server refuses her the editing lock and she is told which right it needs.
void TestGenSettings::userWithoutTheRightIsToldWhyAndReadsOnly()
{
    logIn(u"sofia"_s, TTestOffice::demoPassword());
    TVell_GenSettingsF *window = openFromMenu();
    QVERIFY(window);
    QTest::keyClick(window->GenTree, Qt::Key_F4);
    QCOMPARE(m_env->recorder->count(), 1);
    QVERIFY2(m_env->recorder->last().text.contains(u"100005"_s), qPrintable(m_env->recorder->last().text));
    QVERIFY(!window->LockWritten());
    QVERIFY(window->EditL->isVisible());
    QVERIFY(!window->Pages->isTabEnabled(TVell_GenSettingsF::OFF));
    QCOMPARE(settingsLocks(), 0);
}

QTEST_MAIN(TestGenSettings)
#include "tst_GenSettings.moc"
