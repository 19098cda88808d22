/*
 * Checks that loading the template lists gives the folder monitors their folders and starts those
 * whose automatic refresh is on. Each case writes the paths and switches into the shared FilesInfo
 * first and then calls Load_Templ_IntoMem, which acts on them. The outcome is read from the two
 * monitors on env.main.
 */
#include "FormsTestEnv.h"
#include "OxalGlobals.h"
#include "Oxal_FolderMonitor.h"

#include <QDir>
#include <QtTest>

// A globals form with no tables of its own: only the template lists matter here.
class TTemplateGlobF : public TOxalGlobF
{
public:
    QString Get_UserName_ByID_Method(int) override { return {}; }
    QString Get_RoleName_ByID_Method(int) override { return {}; }
    // Returns false and leaves the output arguments as they were.
    bool Get_FieldDescr_Method(const QString &, QString &, QString &, int &, int &, int &, int &, bool &, int, int) override
    {
        return false;
    }
    QString Get_TaxOffice_ByID_Method(int) override { return {}; }
};

class TestTemplateWatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadingTheListsStartsTheMonitorsThatAreAskedFor();
    void aMonitorWithAFolderKeepsIt();
};

namespace {

// The path ends with a slash, and the monitors are expected to give back exactly the text they
// were set to.
QString makeFolder(const QTemporaryDir &dir, const QString &name)
{
    QDir(dir.path()).mkpath(name);
    return dir.filePath(name) + QLatin1Char('/');
}

} // namespace

void TestTemplateWatch::loadingTheListsStartsTheMonitorsThatAreAskedFor()
{
    TFormsTestEnv env;
    TFiles_Info &files = *Appl_Info->FilesInfo;
    files.RtfTempl_Path = makeFolder(env.dir, QStringLiteral("TemplatesRtf"));
    files.XLSTempl_Path = makeFolder(env.dir, QStringLiteral("TemplatesXLS"));
    files.NeedsTemplRTFFolders = true;
    files.AutoRefresh_Templates_Rtf = true;
    // This monitor still gets its folder, but must not be started.
    files.AutoRefresh_Templates_Xls = false;

    TTemplateGlobF globals;
    globals.Load_Templ_IntoMem();

    QCOMPARE(env.main->RtfFoldMon->FolderName(), files.RtfTempl_Path);
    QVERIFY(env.main->RtfFoldMon->Active());
    QCOMPARE(env.main->XLSFoldMon->FolderName(), files.XLSTempl_Path);
    QVERIFY(!env.main->XLSFoldMon->Active());
}

void TestTemplateWatch::aMonitorWithAFolderKeepsIt()
{
    TFormsTestEnv env;
    TFiles_Info &files = *Appl_Info->FilesInfo;
    const QString other = makeFolder(env.dir, QStringLiteral("Elsewhere"));
    files.RtfTempl_Path = makeFolder(env.dir, QStringLiteral("TemplatesRtf"));
    files.AutoRefresh_Templates_Rtf = true;
    // The monitor has a folder before the lists are loaded. Loading must not replace it with
    // RtfTempl_Path, yet it still starts the monitor.
    env.main->RtfFoldMon->SetFolderName(other);

    TTemplateGlobF globals;
    globals.Load_Templ_IntoMem();

    QCOMPARE(env.main->RtfFoldMon->FolderName(), other);
    QVERIFY(env.main->RtfFoldMon->Active());
}

QTEST_MAIN(TestTemplateWatch)
#include "tst_TemplateWatch.moc"
