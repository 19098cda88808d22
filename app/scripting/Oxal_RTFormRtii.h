#pragma once

class TOxalScript;

// Declares to a script the dialog class TOxalRTFormF (ancestor TForm) with its
// rows, button panel and settings members. The framework control classes its
// rows give back and the settings file it works on must be declared first
// (the application module does both, and calls this last).
void Oxal_DeclareRTForm(TOxalScript &script);
