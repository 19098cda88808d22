#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The framework core shows messages only through this hook. The window layer
// installs the real message box; tests install a recorder (Oxal_MessageRecorder).
//
// Kinds: 0 warning, 1 stop, 2 information, 3 question, any other value no icon.
// A caption that begins with "^" marks the default button. The result is the
// 1-based number of the pressed button.
enum TOxalMessageKind { mkWarning = 0, mkStop = 1, mkInformation = 2, mkQuestion = 3, mkNoIcon = 4 };

struct TOxalMessageRequest {
    QString text;            // mini-HTML; "|" and line breaks become line breaks
    int kind = mkNoIcon;
    QStringList buttons;
    int escButton = 0;       // 0: Esc does nothing
};

using TOxalMessageHandler = std::function<int(const TOxalMessageRequest &)>;

// Installs the handler and returns the one it replaces (an empty one at start).
TOxalMessageHandler Oxal_SetMessageHandler(TOxalMessageHandler handler);

// The framework's own OK and Cancel captions, used by the boxes below that have
// a fixed button. The text table of the framework replaces the defaults.
QString &Oxal_MsgOKCaption();
QString &Oxal_MsgCancelCaption();

int OxalMessageDlg(const QString &text, int kind, const QStringList &buttons, int escButton);
int OxalMessageDlgNoEsc(const QString &text, int kind, const QStringList &buttons);
void OxalInfoMessage(const QString &text);
