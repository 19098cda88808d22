// The document settings window against the test office, offscreen: the
// defaults of an office without the section, the six rows a store writes
// and a second store updates, the folder dialog's quotes, the save action
// shown only while changed, and another workstation taking the stored
// values after its notice.

#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_ButEdit.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_DbIni.h>
#include <Oxal_Edit.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_AllAutoDocTypesF.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSettings.h>
#include <Vell_DikogSettingsF.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_SetupDocuments.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The section of T_DBINI that holds the stored rows. It differs from the window's own IniSection,
// which a test below expects to be DIKOGOGRAFO_SETTINGS.
const QString dikogSection = u"DIKOGR_MAIN"_s;

} // namespace

// The office and the desk live for the whole run, while the section and the message recorder start
// afresh for each test. A setting exists in three places here: the T_DBINI rows, the DbIniT cache
// and Vell_ApplInfo->Dikogr_Info. The tests change the window's fields, store, and then compare
// those places, reading the table through storedRows.
class TestDikogSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void mainWindowRoutesOpenBothWindows();
    void officeWithoutTheSectionShowsTheDefaults();
    void storingWritesTheSixRowsThenUpdatesThem();
    void folderDialogDropsQuotes();
    void otherWorkstationFollowsAfterItsNotice();

private:
    TDikogSettingsF *openSettings();
    void removeSection();
    QMap<QString, QString> storedRows();

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestDikogSettings::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupDocuments(*m_desk->info.Registry);
}

void TestDikogSettings::cleanupTestCase()
{
    m_desk.reset();
}

void TestDikogSettings::init()
{
    Init_GlWindArray();
    // A test here logs a second workstation in within the same process, so the desk is made the
    // current one again before each test.
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    removeSection();
}

void TestDikogSettings::cleanup()
{
    // The windows go before the recorder, so a message raised while they are discarded still has a
    // recorder to land in.
    for (int kind : {VellKind_DikogSettings, VellKind_AutoDocTypes})
        Test_DiscardWindowOfKind(kind);
    m_messages.reset();
}

// The office as one that never stored the section: neither the database
// nor the cache holds its rows.
void TestDikogSettings::removeSection()
{
    m_office.execute(u"delete from T_DBINI where INI_SECTION = ?"_s, {dikogSection});
    Vell_DbIni_DeleteSections(*m_desk->globals->DbIniT, {dikogSection});
    // Applied last, from the cache that has already lost the section; in another order the values
    // stored by an earlier test would stay in memory.
    Vell_Apply_DbIniSettings(*m_desk->globals->DbIniT);
}

QMap<QString, QString> TestDikogSettings::storedRows()
{
    QMap<QString, QString> rows;
    const TOxalTableImage image =
        m_office.query(u"select INI_VAR, INI_VALUE from T_DBINI where INI_SECTION = ?"_s, {dikogSection});
    for (const auto &row : image.rows)
        rows.insert(row.at(0).toString().trimmed(), row.at(1).toString());
    // The map keeps one entry per name, so a repeated name makes it smaller than the row count: 7
    // rows with 6 names give 7 against 6. The marker map returned then has a single entry, and the
    // checks for six rows fail. No rows at all give an empty map.
    return image.rows.size() == rows.size() ? rows : QMap<QString, QString>{{u"duplicate rows"_s, {}}};
}

TDikogSettingsF *TestDikogSettings::openSettings()
{
    // Goes through the registry's route, as the main window does. The text passed becomes the
    // window's caption.
    m_desk->info.Registry->Routes.Documents.Vell_ShowDikogSettings.Run(u"Παράμετροι"_s);
    return Test_ShownWindow<TDikogSettingsF>();
}

void TestDikogSettings::mainWindowRoutesOpenBothWindows()
{
    TDikogSettingsF *settings = openSettings();
    QVERIFY(settings);
    QCOMPARE(settings->BasCaption(), u"Παράμετροι"_s);
    QCOMPARE(settings->IniSection, u"DIKOGOGRAFO_SETTINGS"_s);
    // Retried, because the focus may settle only after events have run.
    QTRY_COMPARE(settings->focusWidget(), settings->DefPathEd->Edit());
    // Running the route again must give the same window, not a second one.
    QCOMPARE(openSettings(), settings);
    QTest::keyClick(settings->ToyEd, Qt::Key_Escape);
    QTRY_VERIFY(!Find_WindowForm(VellKind_DikogSettings, 0));
    m_desk->info.Registry->Routes.Documents.Vell_ShowAutoDocTypes.Run(u"Ορισμός Τύπων"_s);
    auto *list = Test_ShownWindow<TAllAutoDocTypesF>();
    QVERIFY(list);
    QVERIFY(!list->IsPicker());
    // Counted in the database rather than written as a number, so a change of the demo office's
    // types doesn't break the test.
    QCOMPARE(list->VQ->recordCount(),
             m_office.query(u"select count(*) from T_AUTODOC_TYPES"_s).rows.at(0).at(0).toInt());
}

void TestDikogSettings::officeWithoutTheSectionShowsTheDefaults()
{
    TDikogSettingsF *settings = openSettings();
    QVERIFY(settings);
    QCOMPARE(settings->ToyEd->text(), u"του"_s);
    QCOMPARE(settings->kaithsEd->text(), u"και της"_s);
    QCOMPARE(settings->DefPathEd->Text(), QString());
    QCOMPARE(settings->SavePathEd->Text(), QString());
    QCOMPARE(settings->V4DateEd->Date(), Oxal_EncodeDate(2014, 1, 1));
    // The single entry of the combo box; the storing test expects it to be written as TYPE_0.
    QCOMPARE(settings->nameMaskCB->count(), 1);
    QCOMPARE(settings->nameMaskCB->currentText(), u"ID Υπόθεσης - Διακριτικό"_s);
    QVERIFY(!settings->DoSaveL->isVisible());
    // Filling the fields while opening must not count as an edit.
    QVERIFY(!settings->is_changed);
}

void TestDikogSettings::storingWritesTheSixRowsThenUpdatesThem()
{
    TDikogSettingsF *settings = openSettings();
    QVERIFY(settings);
    // The outer spaces are there on purpose: the stored value is expected as "του κ.", trimmed.
    settings->ToyEd->setText(u" του κ. "_s);
    QVERIFY(settings->DoSaveL->isVisible() && settings->DoSaveL->isEnabled());
    settings->SavePathEd->SetText(u"/srv/dikografa"_s);
    settings->V4DateEd->SetDate(Oxal_EncodeDate(2015, 3, 2));
    QTest::keyClick(settings->ToyEd, Qt::Key_F12);
    QVERIFY(!settings->DoSaveL->isVisible());
    QVERIFY(!settings->is_changed);
    const QMap<QString, QString> first = storedRows();
    // Three fields were changed, yet six rows are expected: a store also writes the untouched ones
    // with their defaults, such as the empty template path.
    QCOMPARE(first.size(), 6);
    QCOMPARE(first.value(u"TOY_STR"_s), u"του κ."_s);
    QCOMPARE(first.value(u"KAI_THS_STR"_s), u"και της"_s);
    QCOMPARE(first.value(u"DEFAULT_TEMPL_PATH"_s), QString());
    QCOMPARE(first.value(u"SAVE_AUTODOC_PATH"_s), u"/srv/dikografa"_s);
    QCOMPARE(first.value(u"AUTODOC_NAME_MASK"_s), u"TYPE_0"_s);
    // Dates are stored as text in the order year, month, day: 2 March 2015 becomes 2015.03.02.
    QCOMPARE(first.value(u"AUTODOC_V4_STARTDATE"_s), u"2015.03.02"_s);
    // The settings in memory must follow the store at once, without reopening the window.
    QCOMPARE(Vell_ApplInfo->Dikogr_Info.V4StartDate, Oxal_EncodeDate(2015, 3, 2));
    QCOMPARE(Vell_ApplInfo->Dikogr_Info.Dikogr_Produce_Path, u"/srv/dikografa"_s);

    // The application's .ini settings are written after each store.
    int iniStores = 0;
    Vell_ApplInfo->Store_Appl_IniSettings_Holder = [&iniStores] { ++iniStores; };
    settings->kaithsEd->setText(u"και της κ."_s);
    QVERIFY(settings->DoSaveLExecute());
    // The holder refers to the local counter, so it is cleared before the counter goes out of
    // scope.
    Vell_ApplInfo->Store_Appl_IniSettings_Holder = nullptr;
    QCOMPARE(iniStores, 1);
    const QMap<QString, QString> second = storedRows();
    // Still six: the second store has updated the rows. Had it inserted new ones, storedRows would
    // have returned its marker map.
    QCOMPARE(second.size(), 6);
    QCOMPARE(second.value(u"KAI_THS_STR"_s), u"και της κ."_s);
    QCOMPARE(second.value(u"TOY_STR"_s), u"του κ."_s);
}

void TestDikogSettings::folderDialogDropsQuotes()
{
    TDikogSettingsF *settings = openSettings();
    QVERIFY(settings);
    // Takes the dialog's place and answers with a quoted path. The earlier runner is kept and put
    // back before the checks, so a failing check can't leave this one in use.
    const TOxalFolderDialogRunner previous = Oxal_SetFolderDialogRunner([](QString &folder, TSelectDirOpts, QWidget *) {
        folder = u"\"/srv/πρότυπα\""_s;
        return true;
    });
    settings->BrowseFolder(settings->DefPathEd);
    Oxal_SetFolderDialogRunner(previous);
    QCOMPARE(settings->DefPathEd->Text(), u"/srv/πρότυπα"_s);
    QVERIFY(settings->DoSaveLExecute());
    QCOMPARE(storedRows().value(u"DEFAULT_TEMPL_PATH"_s), u"/srv/πρότυπα"_s);
}

void TestDikogSettings::otherWorkstationFollowsAfterItsNotice()
{
    TTestWorkstation giorgos(m_office, u"PC-02"_s);
    QVERIFY(giorgos.logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    // Brings the desk back as the current workstation after the other login, before its settings
    // window is opened.
    m_desk->makeCurrent();
    TVellGlobF giorgosGlobals;
    Vell_Install_HelpTableReloads(giorgos.dm.NoticeHooks, giorgosGlobals, giorgos.dm);
    // Counted before the store, so that messages left from the login aren't taken for the notice;
    // the wait below asks for one more than this.
    const qsizetype arrived = giorgos.dm.messageSubjects().size();
    TDikogSettingsF *settings = openSettings();
    QVERIFY(settings);
    settings->kaithsEd->setText(u"και της κυρίας"_s);
    QVERIFY(settings->DoSaveLExecute());
    // What this workstation had in memory before the notice.
    Vell_ApplInfo->Dikogr_Info.lang_kai_ths = u"και της"_s;
    QVERIFY(giorgos.dm.waitForMessages(int(arrived) + 1));
    // The other workstation drains by hand, so the notice takes effect at this call. Vell_ApplInfo
    // was set back to the old value above, so the new one can't simply be left over from the
    // store.
    giorgos.dm.drain();
    QCOMPARE(DbReadString(*giorgosGlobals.DbIniT, dikogSection, u"KAI_THS_STR"_s, {}), u"και της κυρίας"_s);
    QCOMPARE(Vell_ApplInfo->Dikogr_Info.lang_kai_ths, u"και της κυρίας"_s);
}

QTEST_MAIN(TestDikogSettings)
#include "tst_DikogSettings.moc"
