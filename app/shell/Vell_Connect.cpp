#include "Vell_Connect.h"

#include "Vell_ApplInfo.h"
#include "Vell_BaseMain.h"
#include "Vell_ConnectF.h"
#include "Vell_InfoF.h"
#include "Vell_LoginF.h"

#include <Oxal_BusyWind.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_WindLib.h>

#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

constexpr int AllHelpTables = 255;

const QString &loginBusyText()
{
    static const QString text = u"<P align=\"center\">Ανάγνωση Βοηθητικών πινάκων από τον Server</P>"_s;
    return text;
}

bool ctrlHeldNow()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

TVell_BaseMainF *mainWindow()
{
    return qobject_cast<TVell_BaseMainF *>(Appl_Info->MainForm);
}

bool runLoginDialog(const QString &caption, bool reconnect)
{
    CloseOpenWindow(TVellLoginF::WindowKind, 0);
    TVellLoginF *dialog = TOxalFormF::CreateSDI<TVellLoginF>(TVellLoginF::WindowKind, 0, false);
    if (!dialog)
        return false;
    dialog->AcceptMessages = true;
    dialog->IniSection = reconnect ? u"RELOGIN_FORM"_s : u"LOGIN_FORM"_s;
    dialog->SetBasCaption(caption);
    dialog->ChangeReconnect = reconnect;
    dialog->LoadSettings();
    return dialog->ShowModal() == TVellLoginF::ResultOk;
}

// What every login loads for the user; the help tables only at start-up.
void loadUserPart()
{
    const TVell_HoldersInfo &hooks = Vell_ApplInfo->Holders_Info;
    if (hooks.ReLoad_CurrUser_Holder)
        hooks.ReLoad_CurrUser_Holder();
    // The start-up box stays until the user is known.
    CloseOpenWindow(TVell_InfoF::WindowKind, 0);
}

void applyUserRestrictions()
{
    const TVell_HoldersInfo &hooks = Vell_ApplInfo->Holders_Info;
    if (hooks.Get_DeptRootSQL_Holder)
        User_Info->User_OmasRootSQL = hooks.Get_DeptRootSQL_Holder(User_Info->User_DeptID);
    if (Appl_Info->HoldersInfo->CustomizeAppl_ByAttr_Holder)
        Appl_Info->HoldersInfo->CustomizeAppl_ByAttr_Holder();
}

void afterStartupLogin()
{
    const TVell_HoldersInfo &hooks = Vell_ApplInfo->Holders_Info;
    TVell_BaseMainF *main = mainWindow();
    if (main)
        main->Set_Communication_ball(true, TVell_BaseMainF::IdleColor);
    loadUserPart();
    if (main)
        main->show();
    Show_BusyWind(loginBusyText());
    if (hooks.Load_HelpTables_Holder)
        hooks.Load_HelpTables_Holder(AllHelpTables);
    applyUserRestrictions();
    Close_BusyWind();
    if (hooks.Set_MainMenu_Holder)
        hooks.Set_MainMenu_Holder();
    const QString &timers = Vell_ApplInfo->ZephFilesInfo->ChronoSaveFName;
    if (hooks.LoadCurrentChronos_Holder && QFileInfo::exists(timers))
        hooks.LoadCurrentChronos_Holder(timers);
}

} // namespace

bool Vell_Connect_NeedsDialog()
{
    return Appl_Info->Port == 0 || Appl_Info->HostName.isEmpty();
}

bool Vell_Connect_WantsDialog(bool ctrlHeld)
{
    return ctrlHeld || Appl_Info->AskforIP || Vell_Connect_NeedsDialog();
}

bool Vell_Show_ConnectDlg(const QString &caption)
{
    TVell_ConnectF *dialog = TOxalFormF::CreateSDI<TVell_ConnectF>(TVell_ConnectF::WindowKind, 0, false);
    if (!dialog)
        return false;
    dialog->IniSection = u"CONNECT_FORM"_s;
    dialog->ReadPosSize_FromIni();
    dialog->LoadSettings();
    dialog->SetBasCaption(caption);
    return dialog->ShowModal() == 1;
}

bool Vell_Connect_And_Login()
{
    const bool ctrlHeld = ctrlHeldNow();
    Appl_Info->ClientKbm_Restore_Connection_IniSettings();
    const bool confirmed = !Vell_Connect_WantsDialog(ctrlHeld) || Vell_Show_ConnectDlg(u"Ρυθμίσεις Επικοινωνίας"_s);
    if (!confirmed) {
        Appl_Info->Terminate_Immediately = true;
        return false;
    }
    Appl_Info->HostName = Appl_Info->HostName.trimmed();
    if (Appl_Info->Connection_IsDone || Appl_Info->Terminate_Immediately)
        return Appl_Info->Connection_IsDone && !Appl_Info->Terminate_Immediately;
    const bool loggedIn = Vell_Login(Oxal_Texts.common.acceptAccess);
    if (loggedIn)
        Appl_Info->Connection_IsDone = true;
    else
        Appl_Info->Terminate_Immediately = true;
    return loggedIn;
}

bool Vell_Login(const QString &caption)
{
    if (!runLoginDialog(caption, false))
        return false;
    afterStartupLogin();
    return true;
}

bool Vell_ReLogin(const QString &caption)
{
    if (!runLoginDialog(caption, true))
        return false;
    if (TVell_BaseMainF *main = mainWindow())
        main->ConnectionRestored();
    loadUserPart();
    Show_BusyWind(loginBusyText());
    applyUserRestrictions();
    Close_BusyWind();
    return true;
}
