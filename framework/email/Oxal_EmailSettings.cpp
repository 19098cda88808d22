/*
 * Builds the settings dialog in code and moves values between its controls and one e-mail job. The
 * constructor makes the controls, lays them out and connects their signals; ShowInfo then keeps
 * the job's address in AInfo and fills the controls. Trap_changes is false during that filling, so
 * that the program's own changes don't enable DoApplyL. DoApplyLExecute writes the controls back
 * through AInfo, so the job must outlive the dialog's use of it; DoExitLExecute closes without
 * touching it.
 */
#include "Oxal_EmailSettings.h"

#include "Oxal_EmailLib.h"

#include <Oxal_StdCtrls.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString TEmailSettF::DefaultCaption = u"Ρυθμίσεις Αποστολής Email"_s;

namespace {

QLineEdit *settingsEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The range is set before a value arrives, and QSpinBox forces later values into it, so a port
// stays within 0 to 65535 and a group size within 2 to 100.
QSpinBox *settingsNumber(QWidget *parent, const char *name, int lowest, int highest)
{
    auto *number = new QSpinBox(parent);
    number->setObjectName(QString::fromLatin1(name));
    number->setRange(lowest, highest);
    return number;
}

QCheckBox *settingsCheck(QWidget *parent, const char *name, const QString &caption)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

} // namespace

// Each control is created with a parent, so Qt deletes it along with that parent and the raw
// pointers need no delete.
TEmailSettF::TEmailSettF(QWidget *parent)
    : TOxalFormF(parent)
    , HostEd(settingsEdit(this, "HostEd"))
    , PortEd(settingsNumber(this, "PortEd", 0, 65535))
    , USerNameEd(settingsEdit(this, "USerNameEd"))
    , UserPasswEd(settingsEdit(this, "UserPasswEd"))
    , WeWantTLSOn(settingsCheck(this, "WeWantTLSOn", u"Κρυπτογραφημένη σύνδεση (TLS)"_s))
    , OurSendNameEd(settingsEdit(this, "OurSendNameEd"))
    , OurSendEmailEd(settingsEdit(this, "OurSendEmailEd"))
    , OurReplyEmailEd(settingsEdit(this, "OurReplyEmailEd"))
    , OurReplyNameEd(settingsEdit(this, "OurReplyNameEd"))
    , BlockSizeEd(settingsNumber(this, "BlockSizeEd", 2, 100))
    , PriorityCB(new TOxalComboBox(this))
    , AskReadConfOn(settingsCheck(this, "AskReadConfOn", u"Με Επιβεβαίωση Ανάγνωσης"_s))
    , AskDeliveryConfOn(settingsCheck(this, "AskDeliveryConfOn", u"Με Επιβεβαίωση Παράδοσης"_s))
    , SendEmailTestEd(settingsEdit(this, "SendEmailTestEd"))
    , DoApplyL(new QPushButton(u"Εφαρμογή"_s, this))
    , DoExitL(new QPushButton(u"Άκυρο"_s, this))
{
    bool_FreeAfterUse = true;
    PriorityCB->setObjectName(u"PriorityCB"_s);
    DoApplyL->setObjectName(u"DoApplyL"_s);
    DoExitL->setObjectName(u"DoExitL"_s);
    UserPasswEd->setEchoMode(QLineEdit::Password);
    const QStringList priorities{u"Πολύ Χαμηλή"_s, u"Χαμηλή"_s, u"Κανονική"_s, u"Υψηλή"_s, u"Πολύ Υψηλή"_s};
    // The item's number runs from 0, very low, to 4, very high; it is the job's Priority plus 2,
    // so normal is 2 here and 0 in the job.
    for (int i = 0; i < priorities.size(); ++i)
        PriorityCB->AddItem(priorities.at(i), i);
    buildLayout();
    watchEdits();
    connect(DoApplyL, &QPushButton::clicked, this, &TEmailSettF::DoApplyLExecute);
    connect(DoExitL, &QPushButton::clicked, this, &TEmailSettF::DoExitLExecute);
    resize(560, 520);
}

void TEmailSettF::buildLayout()
{
    auto *direct = new QGroupBox(u"Γιά απευθείας Αποστολή"_s, this);
    auto *server = new QFormLayout(direct);
    server->addRow(u"Mail SMTP Server:"_s, HostEd);
    server->addRow(u"Mail SMTP Port:"_s, PortEd);
    server->addRow(u"UserName:"_s, USerNameEd);
    server->addRow(u"Password:"_s, UserPasswEd);
    server->addRow(WeWantTLSOn);
    auto *sender = new QFormLayout;
    sender->addRow(u"Όνομα Αποστολέα:"_s, OurSendNameEd);
    sender->addRow(u"Email που εμφανίζεται ως email Αποστολέα:"_s, OurSendEmailEd);
    sender->addRow(u"Email Απάντησης:"_s, OurReplyEmailEd);
    sender->addRow(u"Όνομα Αποδέκτη Απάντησης:"_s, OurReplyNameEd);
    sender->addRow(u"Στην περίπτωση ομαδικής αποστολής, αριθμός αποδεκτών ομάδας:"_s, BlockSizeEd);
    sender->addRow(u"Προτεραιότητα Μηνυμάτων:"_s, PriorityCB);
    sender->addRow(AskReadConfOn);
    sender->addRow(AskDeliveryConfOn);
    auto *test = new QGroupBox(u"Παράμετροι Δοκιμαστικής Αποστολής:"_s, this);
    auto *testRows = new QFormLayout(test);
    testRows->addRow(u"Τα δοκιμαστικά Email να στέλνονται στην διεύθυνση:"_s, SendEmailTestEd);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(DoApplyL);
    buttons->addWidget(DoExitL);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(direct);
    layout->addLayout(sender);
    layout->addWidget(test);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TEmailSettF::watchEdits()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Control_Edited(edit); });
    // valueChanged also fires when the program sets a new value, as ShowInfo does; Trap_changes
    // tells the two cases apart.
    for (QSpinBox *number : {PortEd, BlockSizeEd})
        connect(number, &QSpinBox::valueChanged, this, [this, number] { Control_Edited(number); });
    for (QCheckBox *check : {WeWantTLSOn, AskReadConfOn, AskDeliveryConfOn})
        connect(check, &QCheckBox::toggled, this, [this, check] { Control_Edited(check); });
    connect(PriorityCB, &QComboBox::activated, this, [this] { Control_Edited(PriorityCB); });
}

void TEmailSettF::ShowInfo(TOxalEmailInfo &info)
{
    AInfo = &info;
    Trap_changes = false;
    HostEd->setText(info.Host);
    PortEd->setValue(info.Port);
    USerNameEd->setText(info.UserName);
    UserPasswEd->setText(info.Password);
    WeWantTLSOn->setChecked(info.WeWantTLS);
    OurSendNameEd->setText(info.OurSendName);
    OurSendEmailEd->setText(info.OurSendEmail);
    OurReplyEmailEd->setText(info.OurReplyEmail);
    OurReplyNameEd->setText(info.OurReplyName);
    // A size outside the box's range is shown as its nearest limit: 0 appears as 2, and 2 is what
    // a later apply writes into the job.
    BlockSizeEd->setValue(info.BlockSize);
    // Shifts -2 to 2 onto the item numbers 0 to 4: a Priority of 1 selects item 3.
    PriorityCB->SelectByObjAsInt(info.Priority + 2, false);
    AskReadConfOn->setChecked(info.AskReadConf);
    AskDeliveryConfOn->setChecked(info.AskDeliveryConf);
    SendEmailTestEd->setText(info.SendEmailTest);
    is_changed = false;
    Trap_changes = true;
    // Needed even with Trap_changes off during the filling, since no signal comes when the values
    // are unchanged, and an earlier edit may have left the button enabled.
    DoApplyL->setEnabled(false);
    HostEd->setFocus();
}

void TEmailSettF::Control_Edited(QObject *Sender)
{
    TOxalFormF::Control_Edited(Sender);
    // Enables the button for a user's edit and keeps it disabled during ShowInfo's filling, when
    // Trap_changes is false.
    DoApplyL->setEnabled(Trap_changes);
}

void TEmailSettF::DoApplyLExecute()
{
    // Enter in FormKeyDown calls this directly, without a click, so the disabled button has to be
    // checked here as well.
    if (!AInfo || !DoApplyL->isEnabled())
        return;
    TOxalEmailInfo &info = *AInfo;
    info.Host = HostEd->text().trimmed();
    info.Port = PortEd->value();
    info.UserName = USerNameEd->text().trimmed();
    info.Password = UserPasswEd->text().trimmed();
    info.WeWantTLS = WeWantTLSOn->isChecked();
    info.OurSendName = OurSendNameEd->text().trimmed();
    info.OurSendEmail = OurSendEmailEd->text().trimmed();
    info.OurReplyEmail = OurReplyEmailEd->text().trimmed();
    info.OurReplyName = OurReplyNameEd->text().trimmed();
    info.BlockSize = BlockSizeEd->value();
    // Undoes the shift of ShowInfo: item 3 becomes Priority 1.
    info.Priority = PriorityCB->ObjSelectedAsInt() - 2;
    info.AskReadConf = AskReadConfOn->isChecked();
    info.AskDeliveryConf = AskDeliveryConfOn->isChecked();
    info.SendEmailTest = SendEmailTestEd->text().trimmed();
    is_changed = false;
    ModalResult = ResultOk;
    CloseWindow();
}

void TEmailSettF::DoExitLExecute()
{
    is_changed = false;
    ModalResult = ResultCancel;
    CloseWindow();
}

bool TEmailSettF::FormKeyDown(QKeyEvent *event)
{
    // Keypad Enter carries KeypadModifier, so that one is ignored; with Ctrl, Shift or Alt the key
    // goes to the base class.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return TOxalFormF::FormKeyDown(event);
    if (event->key() == Qt::Key_Escape) {
        DoExitLExecute();
        return true;
    }
    // With the focus on DoExitL the base class gets the Enter key, so it can't apply against the
    // focused button. While DoApplyL is disabled Enter changes nothing, yet the key counts as
    // handled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() != DoExitL) {
        DoApplyLExecute();
        return true;
    }
    return TOxalFormF::FormKeyDown(event);
}
