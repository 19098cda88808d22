#pragma once

class QString;

// Connecting to the application server and logging the user in.

// True when the server address is incomplete: no host or port 0.
bool Vell_Connect_NeedsDialog();
// Whether the start shows the server-address dialog.
bool Vell_Connect_WantsDialog(bool ctrlHeld);
// The server-address dialog; true when it was confirmed.
bool Vell_Show_ConnectDlg(const QString &caption);
// The start-up step: the address (asking when needed), then the login. True
// when the user is logged in; otherwise Terminate_Immediately is set.
bool Vell_Connect_And_Login();
// The login dialog at start-up and after it the user's data; true when the
// user is logged in.
bool Vell_Login(const QString &caption);
// The reconnect action's login: the user's part only.
bool Vell_ReLogin(const QString &caption);
