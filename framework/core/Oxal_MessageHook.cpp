/*
 * Sends message requests to one program-wide handler. The box functions pack their arguments into
 * a request for show(), which calls the installed handler or, without one, logs the text and picks
 * a button itself. The captions are handed out by reference, so a change reaches later boxes.
 */
#include "Oxal_MessageHook.h"

#include <QDebug>

namespace {

TOxalMessageHandler &currentHandler()
{
    // A function static exists from its first use, even during the start-up of other static
    // objects.
    static TOxalMessageHandler handler;
    return handler;
}

int show(TOxalMessageRequest request)
{
    const TOxalMessageHandler &handler = currentHandler();
    if (!handler) {
        // No window layer yet (a tool or an early failure): keep the text visible.
        qWarning().noquote() << "message:" << request.text;
        // Nobody can press a button here, so Esc is assumed, or button 1 where Esc does nothing.
        return request.escButton > 0 ? request.escButton : 1;
    }
    return handler(request);
}

} // namespace

TOxalMessageHandler Oxal_SetMessageHandler(TOxalMessageHandler handler)
{
    TOxalMessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

QString &Oxal_MsgOKCaption()
{
    static QString caption = QStringLiteral("OK");
    return caption;
}

QString &Oxal_MsgCancelCaption()
{
    static QString caption = QStringLiteral("Άκυρο");
    return caption;
}

int OxalMessageDlg(const QString &text, int kind, const QStringList &buttons, int escButton)
{
    return show({text, kind, buttons, escButton});
}

int OxalMessageDlgNoEsc(const QString &text, int kind, const QStringList &buttons)
{
    return show({text, kind, buttons, 0});
}

void OxalInfoMessage(const QString &text)
{
    show({text, mkNoIcon, {Oxal_MsgOKCaption()}, 1});
}
