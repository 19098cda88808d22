#include "Oxal_ScriptDialogs.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DInput.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>

#include <QList>

using namespace Qt::StringLiterals;

namespace {

constexpr int ResultCancel = 2;

struct TDialogButton
{
    int bit;         // the button's place in the script's button set
    int modalResult; // what the script gets when it is pressed
    QString caption;
};

// In the order the box shows them; the help button closes nothing and is left out.
QList<TDialogButton> dialogButtons()
{
    return {{0, 6, u"&Ναί"_s},          {1, 7, u"Όχ&ι"_s},          {2, 1, Oxal_MsgOKCaption()},
            {3, ResultCancel, Oxal_MsgCancelCaption()},             {4, 3, u"&Διακοπή"_s},
            {5, 4, u"&Επανάληψη"_s},    {6, 5, u"&Παράβλεψη"_s},    {7, 8, u"Ό&λα"_s},
            {8, 9, u"Όχι σε Όλα"_s},    {9, 10, u"Ναί σε Όλα"_s}};
}

// Esc answers as the script's Cancel would, or No, or the only button.
int escapeButton(const QList<TDialogButton> &shown)
{
    for (const int wanted : {ResultCancel, 7}) {
        for (int i = 0; i < shown.size(); ++i)
            if (shown.at(i).modalResult == wanted)
                return i + 1;
    }
    return shown.size() == 1 ? 1 : 0;
}

int messageDlg(const QString &message, int dialogType, quint64 buttons)
{
    QList<TDialogButton> shown;
    for (const TDialogButton &button : dialogButtons())
        if (buttons & (quint64(1) << button.bit))
            shown.append(button);
    if (shown.isEmpty())
        shown.append(dialogButtons().at(2));
    QStringList captions;
    for (const TDialogButton &button : std::as_const(shown))
        captions.append(captions.isEmpty() ? u"^"_s + button.caption : button.caption);
    // The script's dialog kinds are the box's own, in the same order.
    const int pressed = OxalMessageDlg(message, dialogType, captions, escapeButton(shown));
    return pressed >= 1 && pressed <= shown.size() ? shown.at(pressed - 1).modalResult : ResultCancel;
}

bool inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    if (!Appl_Info || !OxalInputDlg(-1, -1, caption, QString(), u"STR|%1|%2"_s.arg(prompt, value)))
        return false;
    value = Appl_Info->Inp_Arr[1].toString();
    return true;
}

} // namespace

TOxalScriptDialogs Oxal_ProgramScriptDialogs()
{
    TOxalScriptDialogs dialogs;
    dialogs.showMessage = [](const QString &message) { OxalInfoMessage(message); };
    dialogs.messageDlg = messageDlg;
    dialogs.inputQuery = inputQuery;
    return dialogs;
}
