#pragma once

#include "Vell_CommunicationKinds.h"

#include <Vell_FormF.h>

class QLabel;
class QTextEdit;
class TOxalDataSet;

// One received message shown as a window: the sender across the top and the
// text below, read-only.
class TAnRTF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_InstMessage;
    static constexpr int PlainTextType = 1;

    explicit TAnRTF(QWidget *parent = nullptr);

    // The message row's text (plain for type 1, RTF otherwise), caption and
    // sender's line.
    void ShowMessage(const TOxalDataSet &message, const QString &sender);

    QLabel *Label1;
    QTextEdit *Memo1;

private:
    void loadText(int type, const QString &text, const QByteArray &rtf);
};

// Shows each message of the ID list ("(" + IDs + ")") that is addressed to
// the current user: an alert in the information box, any other type as a
// window; then the count of unread internal e-mails is read again.
void Vell_ShowInstMessages(const QString &list);
