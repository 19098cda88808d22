#pragma once

class QString;
class TVell_ApplInfo;

// The program's start, in its fixed order: the application information, the
// installation settings, the main window and the data module, the start-up
// box, the connection and the login. Tests drive the same steps.

// "Vell_UserSettings_" + the trimmed installation ID, or "Vell_UserSettings".
QString Vell_LocalFolderName(const QString &installIdStr);
// A template sub-folder ends in "\" unless it is empty.
QString Vell_WithTrailingSeparator(const QString &folder);

// Takes `info` as the run's application information (both globals) and
// creates the user information; sets the program-wide names and port.
void Vell_InstallApplInfo(TVell_ApplInfo *info);
// Reads and writes back the installation settings of the application .ini,
// fixes the paths and creates the main window and the data module.
void Vell_Setup_ApplInfo();
// The whole start: the two steps above, the start-up box, the connection and
// the login. True when the user is logged in and the main window shown;
// false leaves no window and Terminate_Immediately set.
bool Vell_StartUp(TVell_ApplInfo *info);
// The rest of the start once the two steps above ran: the start-up box, the
// connection and the login.
bool Vell_StartUpSteps();
// Frees the windows, the data module and both information objects.
void Vell_ShutDown();
// The program: start, message loop, shut-down; the exit code.
int Vell_RunProgram();
