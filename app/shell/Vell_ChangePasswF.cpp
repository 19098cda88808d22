#include "Vell_ChangePasswF.h"

#include "Vell_DataMod.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_FrameworkTexts.h>

#include "Oxal_HTMLEscape.h"
#include "Oxal_HTMLabel.h"
#include <Oxal_MessageHook.h>
#include <Oxal_LangLib.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString wrongCurrentText = u"Μη αποδεκτός «Τρέχων Κωδικός Πρόσβασης»"_s;
const QString mismatchText = u"Οι νέοι κωδικοί πρόσβασης δεν συμφωνούν μεταξύ τους!"_s;
const QString tooShortText = u"Πρέπει ο Nέος Κωδικός Πρόσβασης\rνα έχει μήκος τουλάχιστον 4 χαρ/ρων!"_s;
const QString storedText = u"Ο νέος σας Κωδικός Πρόσβασης καταχωρήθηκε κανονικά!"_s;
const QString failedBefore = u"Σφάλμα<br>"_s;
const QString failedAfter = u"<Br> Ο νέος σας Κωδικός Πρόσβασης δεν καταχωρήθηκε!\rΙσχύει ακόμη ο προηγούμενος..."_s;

QLineEdit *passwordEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(TChangePasswF::MaxLength);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(u"lineedit-password-character: 9679"_s);
    return edit;
}

} // namespace

TChangePasswF::TChangePasswF(QWidget *parent)
    : TOxalFormF(parent)
    , OldPasswEd(passwordEdit(this))
    , NewPasswEd(passwordEdit(this))
    , NewpasswEd2(passwordEdit(this))
    , InfoL(new TOxalHTMLabel(this))
    , UPDATEICON(new QPushButton(Oxal_Texts.common.changePassword, this))
    , ExitB(new QPushButton(u"Έξοδος"_s, this))
{
    UPDATEICON->setToolTip(u"Αλλαγή Κωδικού "_s);
    ExitB->setToolTip(u"Έξοδος"_s);
    InfoL->setMinimumHeight(80);
    auto *fields = new QFormLayout;
    fields->addRow(new QLabel(u"Τρέχων Κωδικός Πρόσβασης: (*)"_s, this), OldPasswEd);
    fields->addRow(new QLabel(u"Νέος Κωδικός Πρόσβασης: (*)"_s, this), NewPasswEd);
    fields->addRow(new QLabel(u"Νέος Κωδικός Πρόσβασης (Επανάληψη):"_s, this), NewpasswEd2);
    fields->addRow(new QLabel(u"(*)  Απο %1 έως %2 χαρ/ρες. "_s.arg(MinLength).arg(MaxLength), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(UPDATEICON);
    buttons->addWidget(ExitB);
    UPDATEICON->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(InfoL);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(460, 260);

    connect(UPDATEICON, &QPushButton::clicked, this, &TChangePasswF::UPDATEICONClick);
    connect(ExitB, &QPushButton::clicked, this, &TChangePasswF::ExitBClick);
}

QString TChangePasswF::inputRefusal(bool &wrongCurrent) const
{
    wrongCurrent = Uni_UpperCase(OldPasswEd->text()) != Uni_UpperCase(User_Info->User_password);
    if (wrongCurrent)
        return wrongCurrentText;
    if (Uni_UpperCase(NewPasswEd->text()) != Uni_UpperCase(NewpasswEd2->text()))
        return mismatchText;
    if (NewPasswEd->text().trimmed().size() < MinLength)
        return tooShortText;
    return QString();
}

void TChangePasswF::storeNewPassword(const QString &password)
{
    QString error;
    const int code = Vell_DM()->Change_Password(User_Info->User_password, password, error);
    if (code == 1) {
        User_Info->User_password = password;
        OxalInfoMessage(storedText);
        return;
    }
    if (code == TVell_DM::PasswordRefused)
        error = wrongCurrentText;
    else if (code == TVell_DM::PasswordTooShort)
        error = tooShortText;
    OxalInfoMessage(failedBefore + error + failedAfter);
}

void TChangePasswF::UPDATEICONClick()
{
    bool wrongCurrent = false;
    const QString refusal = inputRefusal(wrongCurrent);
    if (wrongCurrent)
        OxalMessageDlg(refusal, mtaWarning, {OxalCap_Cancel}, 1);
    else if (!refusal.isEmpty())
        OxalMessageDlg(refusal, mtaWarning, {u"Ά&κυρο"_s}, 1);
    else
        storeNewPassword(Uni_UpperCase(NewPasswEd->text()));
    CloseWindow();
}

void TChangePasswF::ExitBClick()
{
    CloseWindow();
}

const QString &TChangePasswF::WrongCurrentText() { return wrongCurrentText; }
const QString &TChangePasswF::MismatchText() { return mismatchText; }
const QString &TChangePasswF::TooShortText() { return tooShortText; }
const QString &TChangePasswF::StoredText() { return storedText; }

void TChangePasswF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TOxalFormF::FormClose(Action);
}

void Vell_ShowChangePassw()
{
    TChangePasswF *dialog = TOxalFormF::CreateSDI<TChangePasswF>(TChangePasswF::WindowKind, 0, false);
    if (!dialog)
        return;
    dialog->IniSection = u"CHANGE_PASSW"_s;
    dialog->ReadPosSize_FromIni();
    dialog->SetBasCaption(Oxal_Texts.common.changePassword);
    const QString user = OxalHTMLEscape(User_Info->User_Name);
    dialog->InfoL->SetHTMLText({u"Χρήστης: <b>%1</b><br><br>"_s.arg(user),
                                u"Για να αλλάξετε τον κωδικό πρόσβασης σας πληκτρολογείστε "_s,
                                u"τον τρέχοντα κωδικό σας στο πρώτο πεδίο (αυτόν με τον οποίο μπήκατε στην εφαρμογή)"_s,
                                u"<br>και κατόπιν στα 2 επόμενα τον νέο σας κωδικό."_s});
    dialog->ShowModal();
}
