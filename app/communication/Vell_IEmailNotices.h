#pragma once

#include <Oxal_PopupWind.h>

// A notice of internal e-mail: a new e-mail of a colleague, or how many are
// unread, with a link to the e-mail's card or to the received folder.
class TVellPopupWind : public TOxalPopupWind
{
    Q_OBJECT
public:
    static constexpr int NewEmailHeight = 100;
    static constexpr int UnreadHeight = 80;
    static constexpr int ReceivedFolder = 1;

    TVellPopupWind(const QString &text, int height);

    // "PENDING" opens the mailbox on the received folder, "ID_" and digits
    // that e-mail's card; anything else does nothing.
    void When_EnIEmail_Clicked(TOxalPopupWind *Sender, const QString &Href);
};

// One notice for each e-mail of the IDs ("(" + IDs joined by ",") that is
// addressed to the current user, then the unread count read again.
void Vell_NotifyNewIEmails(const QString &list);
// The start-up notice of the user's unread e-mails.
void Vell_NotifyUnreadIEmails(int Count);
