// The companion programs kept in the per-user settings are in the main
// menu as soon as the main window shows.
#include "CompanionMenuTitles.h"
#include "ShellTestEnv.h"

#include <Oxal_IniFiles.h>
#include <Vell_RuqMain.h>

using namespace Qt::StringLiterals;

class TestSetprogrAtStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedProgramsAreInTheMenuOnFirstShow();
};

void TestSetprogrAtStart::storedProgramsAreInTheMenuOnFirstShow()
{
    TShellTestEnv env;
    Vell_InstallApplInfo(env.newApplInfo());
    env.recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    Appl_Info->FilesInfo->Local_IniFName = env.dir.filePath(u"User.ini"_s);
    TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName)
        .WriteStrings(u"EXT_APPLS"_s, {u"Αριθμομηχανή|||galculator|||"_s, u"Σημειώσεις|||mousepad|||-n"_s});
    auto *main = qobject_cast<TRuqMainF *>(Appl_Info->MainForm);
    QVERIFY(main);
    QVERIFY(Appl_Info->ProgramsList.isEmpty());
    main->show();
    QCOMPARE(Appl_Info->ProgramsList.size(), 2);
    QCOMPARE(companionMenuTitles(*main), QStringList({u"Αριθμομηχανή"_s, u"Σημειώσεις"_s}));
    QVERIFY(main->MSECTION_EXTAPPL->isVisible());
}

QTEST_MAIN(TestSetprogrAtStart)
#include "tst_SetprogrAtStart.moc"
