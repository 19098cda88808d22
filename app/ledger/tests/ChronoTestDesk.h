#pragma once

// What the work-timer tests and their crash probe share: a workstation of
// the demo user logged in to a real server through `port`, with the
// product's application information, the help tables and a shown main
// window, and a private folder given by the caller (so that two programs can
// share one timers file); and the driver of the question box with a text area.

#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Strings.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <memory>

class TChronoTestDesk
{
public:
    TChronoTestDesk(quint16 port, const QString &privateFolder) : station(port, QStringLiteral("PC-TIMERS"))
    {
        info.Init_Info();
        info.Appl_Level = 600;
        info.FilesInfo->Private_Path = privateFolder;
        info.FilesInfo->IniFName = privateFolder + QStringLiteral("Tavrion.ini");
        info.FilesInfo->Local_IniFName = privateFolder + QStringLiteral("User_Tavrion.ini");
        info.ZephFilesInfo->ChronoSaveFName = privateFolder + QStringLiteral("Chrono_TempSaved_Bin_v1.bin");
    }

    bool logIn()
    {
        Oxal_InitFrameworkTexts();
        OxalAlert_Init_Language(1);
        Vell_InitEnTypeRoots();
        if (!station.logInDrainingByHand(QStringLiteral("DEMO"), Uni_UpperCase(QStringLiteral("tavrion-demo"))))
            return false;
        makeCurrent();
        Vell_ReLoad_CurrUser(*globals, station.dm, station.user, false, false);
        Vell_Load_HelpTables(*globals, station.dm, 255, QStringLiteral("04.107"));
        main = Test_ShowMainForm(1200, 900);
        return true;
    }

    void makeCurrent()
    {
        Appl_Info = &info;
        Vell_ApplInfo = &info;
        User_Info = &station.user;
        info.Appl_GlobalsForm = globals.get();
        info.Appl_DataModule = &station.dm;
        if (main)
            info.MainForm = main.get();
    }

    void forget()
    {
        main.reset();
        Appl_Info = nullptr;
        Vell_ApplInfo = nullptr;
        User_Info = nullptr;
    }

    TVell_ApplInfo info;
    TTestWorkstation station;
    std::unique_ptr<TVellGlobF> globals = std::make_unique<TVellGlobF>();
    std::unique_ptr<TOxalMainFormF> main;
};

// Answers the next question box with a text area: the text typed into it
// (when given) and the button pressed, 1-based; `shown`, when given, gets
// the box's text.
inline void Chrono_AnswerMemoBox(int button, const QString &text = {}, bool replaceText = false,
                                 QString *shown = nullptr)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button, text, replaceText, shown] {
        auto *box = qobject_cast<TOxalAlertF *>(QApplication::activeModalWidget());
        if (!box || !box->Memo())
            return;
        if (shown)
            *shown = box->ConvertedMessage();
        if (replaceText)
            box->Memo()->setPlainText(text);
        box->Button(button - 1)->click();
        timer->deleteLater();
    });
    timer->start(10);
}
