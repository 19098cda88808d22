// The ledger documents the user opened last, on the offscreen platform over
// the demo office on a real server: a document opened with logging on is
// listed, newest first, the changed ones alone with "Μέ Καταχώρηση"; a row
// opens its document; the settings keep their range and reach the user's
// settings and the local settings file.

#include <Tavrion_TestWindows.h>

#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LGDocF.h>
#include <Vell_LGDocOpener.h>
#include <Vell_LastLGDocsF.h>
#include <Vell_SetupLedger.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The demo's rent payment (1011) and a general credit (1012).
constexpr int lldRent = 102;
constexpr int lldCredit = 103;

} // namespace

// The tests share one office and one desk. The state that could leak between them is the log
// table, the user's log settings, the local file and the open windows; init and cleanup reset
// these.
class TestLastLGDocs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openedDocumentIsLogged();
    void listsNewestFirst_data();
    void listsNewestFirst();
    void rowOpensItsDocument();
    void settingsKeepTheirRangeAndAreStored();
    void routeOpensOneList();

private:
    // The second argument is 1 for a document that was changed and 0 for one that was only opened.
    void addEntry(int document, int updated);
    QList<int> listed(TVell_LastLGDocsF *window);
    TVell_LastLGDocsF *openList();
    int value(const QString &sql, const QVariantList &params = {});

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_user = 0;
};

void TestLastLGDocs::initTestCase()
{
    // The default locale is set before the desk opens, so that windows created later take it up.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // Fills the registry whose ledger route routeOpensOneList runs.
    Vell_SetupLedger(*m_desk->info.Registry);
    m_user = m_desk->client.user.User_id;
}

void TestLastLGDocs::cleanupTestCase()
{
    // Closes the client while the office is still there; the office goes later, with the test
    // object.
    m_desk.reset();
}

void TestLastLGDocs::init()
{
    // Entries of earlier tests would otherwise appear in the lists, which are compared whole.
    m_office.execute(u"delete from T_LAST_ACCESSED"_s);
    Init_GlWindArray();
    m_desk->makeCurrent();
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    m_desk->info.UserLogInfo = TUserLog_Info();
    // The settings file is closed before it is removed, so that no open object still holds the old
    // values. Otherwise the 700 saved by the settings test could reach a later one.
    m_desk->info.CloseLocalIni();
    QFile::remove(m_desk->info.FilesInfo->Local_IniFName);
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestLastLGDocs::cleanup()
{
    Test_DiscardWindowsOfKinds({TVell_LastLGDocsF::WindowKind, int(VellKind_LGDoc)});
    m_messages.reset();
}

// Gives -1 when the query finds no row, which keeps that case apart from a count of 0.
int TestLastLGDocs::value(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.at(0).at(0).toInt();
}

void TestLastLGDocs::addEntry(int document, int updated)
{
    // Each call draws the next number from the generator, so the order of the calls is the order
    // of the entries. The table number 26 has to be the one the program itself logs;
    // openedDocumentIsLogged checks the same number.
    m_office.execute(u"insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, "
                     "LASTACC_UPDATED) values (gen_id(GEN_LASTACC_ID, 1), ?, 26, ?, ?)"_s,
                     {m_user, document, updated});
}

// Walks the window's own rows and so moves its cursor, which is left at the end and not where it
// was.
QList<int> TestLastLGDocs::listed(TVell_LastLGDocsF *window)
{
    QList<int> documents;
    TOxalKbmClientQuery &rows = *window->LocRQ1;
    for (rows.first(); !rows.eof(); rows.next())
        documents << rows.fieldByName(u"LD_ID"_s).asInteger();
    return documents;
}

// Tests add their entries before calling this. The result is null when no list window is found, so
// callers check it.
TVell_LastLGDocsF *TestLastLGDocs::openList()
{
    Vell_ShowLastLGDocs();
    return qobject_cast<TVell_LastLGDocsF *>(Find_WindowForm(TVell_LastLGDocsF::WindowKind, 0));
}

void TestLastLGDocs::openedDocumentIsLogged()
{
    // init has reset the user's log settings, so the test sets both switches itself before it
    // opens the document.
    m_desk->info.UserLogInfo.User_DbLog_Enabled = true;
    m_desk->info.UserLogInfo.Last_LGDocsLog = true;
    Vell_OpenLGDoc(nullptr, lldRent, -1);
    // The entry may be written after the opening call returns, so the count is polled. It has to
    // be exactly 1, so a document logged twice fails as well.
    QTRY_COMPARE(value(u"select count(*) from T_LAST_ACCESSED where LASTACC_USER = ? and LASTACC_TABLE = 26 "
                       "and LASTACC_REC = ?"_s, {m_user, lldRent}),
                 1);
    TVell_LastLGDocsF *window = openList();
    QVERIFY(window);
    QCOMPARE(listed(window), QList<int>{lldRent});
}

void TestLastLGDocs::listsNewestFirst_data()
{
    QTest::addColumn<bool>("changedOnly");
    QTest::addColumn<QList<int>>("documents");
    // The rent is entered first and the credit second, so the credit leads. Only the rent is
    // marked as changed, so it alone remains in the second case.
    QTest::newRow("every entry") << false << QList<int>{lldCredit, lldRent};
    QTest::newRow("changed only") << true << QList<int>{lldRent};
}

void TestLastLGDocs::listsNewestFirst()
{
    QFETCH(bool, changedOnly);
    addEntry(lldRent, 1);
    addEntry(lldCredit, 0);
    TVell_LastLGDocsF *window = openList();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"ΤΕΛΕΥΤΑΙΕΣ ΑΝΟΙΓΜΕΝΕΣ ΠΡΑΞΕΙΣ ΛΟΓΙΣΤΙΚΗΣ"_s);
    // The box is clicked with the list already open, so the window has to narrow the rows it is
    // showing.
    if (changedOnly)
        window->KataxOn->click();
    QTEST(listed(window), "documents");
}

void TestLastLGDocs::rowOpensItsDocument()
{
    addEntry(lldCredit, 0);
    TVell_LastLGDocsF *window = openList();
    QVERIFY(window);
    QCOMPARE(listed(window), QList<int>{lldCredit});
    // Reading the list has moved the cursor, but with a single row there is no other document that
    // could be opened.
    window->GotoDocL->trigger();
    // No message may appear on the way, whether an error or a question.
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(Find_WindowForm(VellKind_LGDoc, lldCredit));
}

// The spin box takes no length outside 100 to 2000; "Καταγραφή" writes both
// values to the user's settings and the local file.
void TestLastLGDocs::settingsKeepTheirRangeAndAreStored()
{
    // Set before the list opens, because the window fills its controls from these settings.
    m_desk->info.UserLogInfo.Max_LastLGDocs = 300;
    m_desk->info.UserLogInfo.Last_LGDocsLog = true;
    TVell_LastLGDocsF *window = openList();
    QVERIFY(window);
    QCOMPARE(window->MaxEd->value(), 300);
    window->DoSettingsL->trigger();
    // The settings page has to be in front before the button on it gets the mouse click below.
    QCOMPARE(window->PG->currentIndex(), window->SetPageIdx);
    // A value out of range is moved to the nearest limit and not refused: 50 becomes 100, and 5000
    // becomes 2000.
    window->MaxEd->setValue(50);
    QCOMPARE(window->MaxEd->value(), TVell_LastLGDocsF::MinEntries);
    window->MaxEd->setValue(5000);
    QCOMPARE(window->MaxEd->value(), TVell_LastLGDocsF::MaxEntries);
    // Differs from the starting 300 and from both limits, so finding 700 later can only come from
    // this entry.
    window->MaxEd->setValue(700);
    window->LogOn->setChecked(false);
    QTest::mouseClick(window->SaveB, Qt::LeftButton);
    QCOMPARE(m_desk->info.UserLogInfo.Max_LastLGDocs, 700);
    QVERIFY(!m_desk->info.UserLogInfo.Last_LGDocsLog);
    // Closing the program's own object first lets the new one read what really reached the file.
    m_desk->info.CloseLocalIni();
    TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    // The fallback values, -1 here and true below, are not the expected ones, so a key missing
    // from the file fails the test.
    QCOMPARE(ini.ReadInteger(u"LASTACC_LOG_SETTINGS"_s, u"MaxLogLGDocs"_s, -1), 700);
    QCOMPARE(ini.ReadBool(u"LASTACC_LOG_SETTINGS"_s, u"LogLgDocs"_s, true), false);
}

void TestLastLGDocs::routeOpensOneList()
{
    m_desk->info.Registry->Routes.Ledger.Vell_ShowLastLGDocs.Run(u"Κινήσεις Λογιστικής"_s);
    // The second run has to find the list already open; the count below would otherwise be 2.
    m_desk->info.Registry->Routes.Ledger.Vell_ShowLastLGDocs.Run(u"Κινήσεις Λογιστικής"_s);
    TOxalArrayOfForm open;
    QCOMPARE(Get_OpenWindowsByKind(TVell_LastLGDocsF::WindowKind, open), 1);
}

QTEST_MAIN(TestLastLGDocs)
#include "tst_LastLGDocs.moc"
