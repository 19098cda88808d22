#include "Vell_ScriptingSetup.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>

#include <QtTest>

// The setup entry makes the middleware classes, the direct SQL classes and
// the application module with the script-built dialogs part of every script
// the program prepares, once however often it runs.
class TestScriptingSetup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyScriptReceivesTheMiddlewareModule()
    {
        TOxalScript before;
        Oxal_AddRegisteredModules(before);
        QVERIFY(!before.findClass(QStringLiteral("TOxalKbmClientQuery")));
        QVERIFY(!before.findClass(QStringLiteral("TOxalRTFormF")));
        QVERIFY(!before.findClass(QStringLiteral("TOxalQueryUpd")));

        TVell_ApplInfo info;
        TOxal_UserInfo user;
        TVell_DM dm(info, user);
        TVell_Registry registry(info, dm);
        Vell_ScriptingSetup(registry);
        Vell_ScriptingSetup(registry);
        // The main window's script actions take this route.
        QVERIFY(registry.Routes.Scripting.Vell_ShowApplScript.IsFilled());

        TOxalScript script;
        Oxal_AddRegisteredModules(script);
        for (const char *name : {"TOxalKbmClientQuery", "TOxal_ClientKbm_DM", "TOxal_KbmMemRecSet", "TDataSet", "TField",
                                 "TOxalRTFormF", "TOxalIniFile", "TOxalDateEdit", "TOxal_ApplInfo", "TOxalRT_XlsRep",
                                 "TOxalLabel", "TOxalMainMenu",
                                 "TOxalQueryUpd", "TOxalQuery", "TOxalDbConnection", "TOxalTransaction", "TIndexDefs"})
            QVERIFY2(script.findClass(QLatin1StringView(name)), name);
        script.setSource(QStringLiteral("var Names: TOxalArrayOfString; Q: TOxalQueryUpd; begin if mtaConfirmation = 3 then Appl_Info.FDate(MagicDate); end."));
        QVERIFY2(script.compile(), qPrintable(script.error().text()));
    }
};

QTEST_MAIN(TestScriptingSetup)
#include "tst_ScriptingSetup.moc"
