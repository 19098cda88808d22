/*
 * Shows a registered-mail code that the user cannot type but can ask to have removed. A double
 * click sets the armed flag and turns the text red; the trailing button emits RemoveAsked while
 * armed and otherwise explains the double click. The removal itself is left to the receiver of the
 * signal.
 */
#include "Vell_EltaCodeEdit.h"

#include <Oxal_MessageHook.h>

#include <QAction>
#include <QStyle>

using namespace Qt::StringLiterals;

TVell_EltaCodeEdit::TVell_EltaCodeEdit(QWidget *parent)
    : QLineEdit(parent),
      m_removeButton(addAction(style()->standardIcon(QStyle::SP_DialogDiscardButton), QLineEdit::TrailingPosition))
{
    setReadOnly(true);
    setMaxLength(13);
    m_removeButton->setObjectName(u"EltaRemoveButton"_s);
    m_removeButton->setToolTip(u"Αποσύνδεση Κωδικου ΕΛΤΑ απο το Έγγραφο\r\nκαι Επαναφορά του στους διαθέσιμους Κωδικούς"_s);
    connect(m_removeButton, &QAction::triggered, this, &TVell_EltaCodeEdit::buttonPressed);
}

void TVell_EltaCodeEdit::SetArmed(bool armed)
{
    // The flag outlives the signal: the edit stays armed and red until SetArmed(false) is called.
    m_armed = armed;
    setStyleSheet(armed ? u"color: red;"_s : QString());
}

void TVell_EltaCodeEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    SetArmed(true);
}

void TVell_EltaCodeEdit::buttonPressed()
{
    if (m_armed)
        Q_EMIT RemoveAsked();
    else
        OxalInfoMessage(u"Για να μπορέσετε να διαγράψετε τον Κωδικό ΕΛΤΑ κάντε πρώτα 2πλό κλικ πάνω του!"_s);
}
